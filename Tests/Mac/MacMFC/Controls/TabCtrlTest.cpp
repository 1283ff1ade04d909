/*
 * Covers the tab, tool bar and tool tip wrappers, many of whose operations only give an empty or
 * failing answer. A tab change is followed from the Qt widget into the window object, where a
 * subclass counts it and keeps its notification header. Tool tip texts go in through OnAddTool,
 * which takes the address of a record as an integer, and are found again by content through
 * MacFindToolText.
 */
#include "Mac/MacMFC/Controls/TabCtrl.h"
#include "Mac/MacMFC/Controls/ToolBarCtrl.h"
#include "Mac/MacMFC/Controls/ToolTipCtrl.h"
#include "Mac/MacMFC/String.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

#include <cstring>

namespace vq::test_tab {

// Counts the tab changes that reach the window object.
class CountingTabCtrl : public CTabCtrl
{
public:
    // Stores the header before handing on to the base class, so the normal handling still runs
    // after the change is recorded.
    void OnControlValueFieldChanged() override
    {
        ++m_nChanges;
        m_lastHeader = MacSelChangeHeader();
        CTabCtrl::OnControlValueFieldChanged();
    }
    int m_nChanges = 0;
    tagNMHDR m_lastHeader{};
};

class TabCtrlTest : public ::testing::Test
{
protected:
    TabCtrlTest() { m_parent.Attach(&m_parentWidget); }
    ~TabCtrlTest() override { m_parent.Detach(); }

    QWidget m_parentWidget;
    CWnd m_parent;
};

TEST_F(TabCtrlTest, ATabChangeNotifiesWithTheSelectionChangeCode)
{
    CountingTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(0x50000000, CRect(0, 0, 200, 100), &m_parent, 70));
    auto* pWidget = qobject_cast<QTabWidget*>(tabs.m_hWnd);
    ASSERT_NE(pWidget, nullptr);
    pWidget->addTab(new QWidget, QStringLiteral("Score"));
    pWidget->addTab(new QWidget, QStringLiteral("Parts"));
    const int nAfterAdding = tabs.m_nChanges; // the first tab becoming current counts as a change

    pWidget->setCurrentIndex(1);
    EXPECT_EQ(tabs.m_nChanges, nAfterAdding + 1);
    // The header's code is unsigned, so -551 appears as 4294967296 - 551, which is 0xFFFFFDD9. The
    // next check reads the same bits as a signed number.
    EXPECT_EQ(tabs.m_lastHeader.code, 0xFFFFFDD9u);
    EXPECT_EQ(static_cast<int32_t>(tabs.m_lastHeader.code), -551);
    EXPECT_EQ(tabs.m_lastHeader.idFrom, 70u);
    EXPECT_EQ(tabs.m_lastHeader.hwndFrom, pWidget);

    pWidget->setCurrentIndex(1); // no change, no notification
    EXPECT_EQ(tabs.m_nChanges, nAfterAdding + 1);
}

TEST_F(TabCtrlTest, ItemOperationsGoToTheShim)
{
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(0x50000000, CRect(0, 0, 200, 100), &m_parent, 71));
    // The 0 returned here does not mean that a tab now sits at index 0: the widget's count is
    // still 0 at the end.
    EXPECT_EQ(tabs.InsertItem(0x1, 0, "Score", -1, 0), 0);
    EXPECT_EQ(tabs.GetItemState(0, 0xFF), 0u);
    EXPECT_FALSE(tabs.SetItemState(0, 0xFF, 1));
    EXPECT_EQ(qobject_cast<QTabWidget*>(tabs.m_hWnd)->count(), 0);
}

TEST_F(TabCtrlTest, ToolBarCreatesAndAnswersEmptyStrings)
{
    CToolBarCtrl toolbar;
    ASSERT_TRUE(toolbar.Create(0x50000000, CRect(0, 0, 200, 30), &m_parent, 72));
    // Filled beforehand so that the test can tell an emptied string from one that was never
    // written.
    CString str("stale");
    EXPECT_EQ(toolbar.GetString(0, str), 0);
    EXPECT_EQ(str, "");
    EXPECT_EQ(toolbar.AddBitmap(4, 300u), 0);
    EXPECT_EQ(toolbar.AddString(5), 0);
}

TEST(ToolTipCtrlTest, CreationFailsAndQueriesAnswerEmpty)
{
    QWidget parentWidget;
    CWnd parent;
    parent.Attach(&parentWidget);
    CToolTipCtrl tip;
    EXPECT_FALSE(tip.Create(&parent));
    EXPECT_FALSE(tip.CreateEx(&parent, 0, 0x8));
    // The failed creations leave no window behind, so the queries below run on an unbound object
    // and still have to answer.
    EXPECT_EQ(tip.m_hWnd, nullptr);
    CString str("stale");
    tip.GetText(str, &parent, 3);
    EXPECT_EQ(str, "");
    tagTOOLINFOA record{};
    record.cbSize = 99;
    EXPECT_FALSE(tip.HitTest(&parent, CPoint(1, 2), &record));
    EXPECT_EQ(record.cbSize, 99u); // untouched when nothing was hit
    EXPECT_EQ(tip.GetMaxTipWidth(), 0);
    EXPECT_EQ(tip.GetTipBkColor(), 0u);
    parent.Detach();
}

TEST(ToolTipCtrlTest, AddToolKeepsItsOwnCopyOfEachText)
{
    // No window is created for this tool tip; keeping the texts does not depend on one.
    CToolTipCtrl tip;
    char szCaller[32] = "Insert rest";
    tagTOOLINFOA ti{};
    ti.cbSize = CToolTipCtrl::kToolInfoSize;
    ti.lpszText = szCaller;
    tip.OnAddTool(0, reinterpret_cast<int64_t>(&ti));

    const char* pszKept = tip.MacFindToolText("Insert rest");
    ASSERT_NE(pszKept, nullptr);
    EXPECT_NE(pszKept, szCaller);
    // Overwriting the caller's buffer shows that the kept text does not alias it.
    std::strcpy(szCaller, "Changed");
    EXPECT_STREQ(pszKept, "Insert rest");
    EXPECT_EQ(ti.lpszText, szCaller); // the caller's record is not changed

    // The same text again shares the first copy.
    char szAgain[] = "Insert rest";
    // This buffer has another address but equal content, so sharing has to compare the characters
    // and not the pointers. The first copy also has to stay where it is, since pszKept is compared
    // again.
    ti.lpszText = szAgain;
    tip.OnAddTool(0, reinterpret_cast<int64_t>(&ti));
    EXPECT_EQ(tip.MacFindToolText("Insert rest"), pszKept);

    // Callback markers, null texts and texts of a resource instance are not copied.
    struct Case
    {
        const char* pszName;
        char* pszText;
        void* hinst;
    };
    char szResource[] = "From resource";
    // The callback value is a marker and not an address of characters, so reading it as text would
    // be invalid. A non-null hinst alone keeps a readable text from being copied.
    const Case cases[] = {
        {"callback", CToolTipCtrl::kTextCallback, nullptr},
        {"null", nullptr, nullptr},
        {"resource", szResource, reinterpret_cast<void*>(1)},
    };
    for (const Case& c : cases) {
        tagTOOLINFOA other{};
        other.lpszText = c.pszText;
        other.hinst = c.hinst;
        tip.OnAddTool(0, reinterpret_cast<int64_t>(&other));
        EXPECT_EQ(other.lpszText, c.pszText) << c.pszName;
    }
    EXPECT_EQ(tip.MacFindToolText("From resource"), nullptr);
    // A zero parameter means no record at all and has to be ignored.
    tip.OnAddTool(0, 0);
}

} // namespace vq::test_tab
