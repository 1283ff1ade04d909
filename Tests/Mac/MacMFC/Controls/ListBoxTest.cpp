#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/VQQtListBoxDelegate.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <gtest/gtest.h>

#include <QtGui/QPixmap>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QWidget>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace vq::test_listbox {

// The dialog that owns the list: it records the owner-draw calls the list hands on.
class OwnerWnd : public CWnd
{
public:
    struct Drawn
    {
        int nIDCtl;
        tagDRAWITEMSTRUCT record;
        bool bHasDC;
    };

    void OnDrawItem(int nIDCtl, tagDRAWITEMSTRUCT* lpDrawItemStruct) override
    {
        m_drawn.push_back({nIDCtl, *lpDrawItemStruct, lpDrawItemStruct->hDC != nullptr});
    }

    std::vector<Drawn> m_drawn;
};

// A form with one list widget bound to a CListBox the way a dialog binds it. Every signal a
// dialog connects to is watched: changes made from code must fire none of them.
class ListBoxControlTest : public ::testing::Test
{
protected:
    static constexpr int kID = 410;

    ListBoxControlTest()
        : m_pWidget(new QListWidget(&m_dialogWidget)),
          m_selectionChanged(m_pWidget, &QListWidget::itemSelectionChanged),
          m_currentRowChanged(m_pWidget, &QListWidget::currentRowChanged),
          m_currentItemChanged(m_pWidget, &QListWidget::currentItemChanged)
    {
        CWnd::SetControlID(m_pWidget, kID, 0);
        m_dialog.Attach(&m_dialogWidget);
    }

    void SetUp() override { ASSERT_TRUE(m_list.SubclassDlgItem(kID, &m_dialog)); }

    void TearDown() override
    {
        if (m_bExpectNoSignals) {
            EXPECT_EQ(m_selectionChanged.count(), 0);
            EXPECT_EQ(m_currentRowChanged.count(), 0);
            EXPECT_EQ(m_currentItemChanged.count(), 0);
        }
        EXPECT_FALSE(m_pWidget->signalsBlocked());
    }

    void Fill(std::initializer_list<const char*> texts)
    {
        for (const char* pszText : texts)
            ASSERT_GE(m_list.AddString(pszText), 0) << pszText;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int nRow = 0; nRow < m_pWidget->count(); ++nRow)
            texts.push_back(m_pWidget->item(nRow)->text().toStdString());
        return texts;
    }

    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int nRow = 0; nRow < m_pWidget->count(); ++nRow) {
            if (m_pWidget->item(nRow)->isSelected())
                rows.push_back(nRow);
        }
        return rows;
    }

    QWidget m_dialogWidget;
    QListWidget* m_pWidget;
    QSignalSpy m_selectionChanged;
    QSignalSpy m_currentRowChanged;
    QSignalSpy m_currentItemChanged;
    bool m_bExpectNoSignals = true;
    OwnerWnd m_dialog;
    CListBox m_list;
};

TEST_F(ListBoxControlTest, FormBindingGivesTheListKindAndHasStringsStyle)
{
    EXPECT_EQ(m_list.GetDlgCtrlID(), kID);
    EXPECT_NE(m_list.GetStyle() & CListBox::kStyleHasStrings, 0u);
    ControlID identity;
    ASSERT_EQ(GetControlID(m_pWidget, &identity), 0);
    EXPECT_EQ(identity.kind, kControlKindListBox);
}

TEST_F(ListBoxControlTest, SortedAddStringInsertsAfterEqualTextsInByteOrder)
{
    struct Case
    {
        const char* pszNew;
        int nExpectedRow;
    };
    const Case cases[] = {{"c", 1}, {"d", 2}, {"D", 0}, {"a", 0}, {"e", 2}, {"b", 1}, {"", 0}};
    for (const Case& c : cases) {
        m_pWidget->clear();
        m_list.ModifyStyle(0, CListBox::kStyleSort);
        Fill({"b", "d"});
        EXPECT_EQ(m_list.AddString(c.pszNew), c.nExpectedRow) << '"' << c.pszNew << '"';
        EXPECT_EQ(Texts()[static_cast<size_t>(c.nExpectedRow)], c.pszNew) << '"' << c.pszNew << '"';
    }
}

TEST_F(ListBoxControlTest, UnsortedAddStringAppendsAndInsertStringChecksItsIndex)
{
    Fill({"b", "a"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"b", "a"}));

    struct Case
    {
        int nIndex;
        int nExpected;
    };
    const Case cases[] = {{-2, -1}, {3, -1}, {-1, 2}, {0, 0}, {4, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(m_list.InsertString(c.nIndex, "x"), c.nExpected) << "index " << c.nIndex;
    EXPECT_EQ(m_list.GetCount(), 5);
}

TEST_F(ListBoxControlTest, FindStringSearchesFromTheStartRowForTheWholeCaseSensitiveText)
{
    Fill({"x", "y", "x"});
    struct Case
    {
        int nStart;
        const char* pszText;
        int nExpected;
    };
    const Case cases[] = {{2, "x", 2},  {-1, "X", -1}, {-1, "x ", -1}, {-1, "x", 0}, {1, "x", 2},     {0, "y", 1},
                          {2, "y", -1}, {-2, "x", -1}, {3, "x", -1},   {4, "x", -1}, {0, nullptr, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(m_list.FindString(c.nStart, c.pszText), c.nExpected)
            << "start " << c.nStart << " text " << (c.pszText != nullptr ? c.pszText : "(null)");
    }
}

TEST_F(ListBoxControlTest, FindStringExactIgnoresCaseWrapsAndNeedsHasStrings)
{
    Fill({"x", "y"});
    struct Case
    {
        int nStart;
        const char* pszText;
        int nExpected;
    };
    const Case cases[] = {{1, "X", 0}, {0, "Y", 1}, {-1, "x", 0}, {1, "z", -1}, {0, nullptr, -1}, {5, "y", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(m_list.FindStringExact(c.nStart, c.pszText), c.nExpected)
            << "start " << c.nStart << " text " << (c.pszText != nullptr ? c.pszText : "(null)");
    }
    m_list.ModifyStyle(CListBox::kStyleHasStrings, 0);
    EXPECT_EQ(m_list.FindStringExact(1, "X"), -1);
}

TEST_F(ListBoxControlTest, SelectStringMakesTheFoundRowCurrentOrClearsIt)
{
    Fill({"a", "b"});
    EXPECT_EQ(m_list.SelectString(-1, "b"), 1);
    EXPECT_EQ(m_list.GetCurSel(), 1);
    EXPECT_EQ(m_list.SelectString(-1, "zz"), -1);
    EXPECT_EQ(m_list.GetCurSel(), -1);
    EXPECT_EQ(m_list.SelectString(-2, "a"), -1);
}

TEST_F(ListBoxControlTest, CurrentSelectionOfSingleAndMultipleSelectionLists)
{
    EXPECT_EQ(m_list.SetCurSel(0), -1) << "empty list";
    Fill({"a", "b"});
    EXPECT_EQ(m_list.SetCurSel(1), 0);
    EXPECT_EQ(m_list.GetCurSel(), 1);
    EXPECT_EQ(m_list.SetCurSel(5), 0);
    EXPECT_EQ(m_pWidget->currentRow(), -1);
    EXPECT_EQ(m_list.GetCurSel(), -1);

    m_pWidget->setSelectionMode(QAbstractItemView::MultiSelection);
    EXPECT_EQ(m_list.SetSel(0), 1);
    EXPECT_EQ(m_list.SetSel(1), 1);
    EXPECT_EQ(m_list.GetSelCount(), 2);
    EXPECT_EQ(m_list.GetCurSel(), -1) << "two selected items";
}

TEST_F(ListBoxControlTest, SetSelAndSelItemRangeOnAMultipleSelectionList)
{
    m_pWidget->setSelectionMode(QAbstractItemView::MultiSelection);
    EXPECT_EQ(m_list.SetSel(-1), 1) << "all of an empty list";
    Fill({"a", "b", "c", "d", "e"});

    EXPECT_EQ(m_list.SelItemRange(true, 3, 10), 8);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4}));
    EXPECT_EQ(m_list.SelItemRange(true, 2, 1), 0);
    EXPECT_EQ(m_list.SelItemRange(false, -3, 3), 7);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4}));

    struct Case
    {
        int nIndex;
        int nExpected;
    };
    const Case cases[] = {{-2, -1}, {5, -1}, {0, 1}, {-1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(m_list.SetSel(c.nIndex, true), c.nExpected) << "index " << c.nIndex;
    EXPECT_EQ(m_list.GetSelCount(), 5);
    EXPECT_EQ(m_list.GetSel(2), 1);
    EXPECT_EQ(m_list.GetSel(5), -1);

    int rows[8] = {-7, -7, -7, -7, -7, -7, -7, -7};
    EXPECT_EQ(m_list.GetSelItems(3, rows), 3);
    EXPECT_EQ((std::vector<int>(rows, rows + 4)), (std::vector<int>{0, 1, 2, -7}));
    EXPECT_EQ(m_list.GetSelItems(0, rows), 0);
}

TEST_F(ListBoxControlTest, ScrollingAndCaretNeverReachTheDialog)
{
    for (int n = 0; n < 50; ++n)
        m_list.AddString(std::to_string(n).c_str());
    m_dialogWidget.resize(200, 100);
    m_pWidget->resize(200, 100);
    EXPECT_EQ(m_list.SetTopIndex(40), 0);
    EXPECT_EQ(m_list.SetTopIndex(99), 0);
    EXPECT_EQ(m_list.GetCaretIndex(), -1);
    EXPECT_EQ(m_list.SetCaretIndex(7), 0);
    EXPECT_EQ(m_list.GetCaretIndex(), 7);
}

TEST_F(ListBoxControlTest, DeleteStringAndResetContent)
{
    EXPECT_EQ(m_list.DeleteString(0), -1) << "empty list";
    Fill({"a", "b", "c"});
    EXPECT_EQ(m_list.DeleteString(3), -1);
    EXPECT_EQ(m_list.DeleteString(static_cast<unsigned int>(-1)), -1);
    EXPECT_EQ(m_list.DeleteString(1), 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "c"}));
    m_list.ResetContent();
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(ListBoxControlTest, TextCopiesNeverWritePastTheGivenSize)
{
    Fill({"abcdef", "\xC3\xA9t\xC3\xA9"});
    struct Case
    {
        int nRow;
        int nSize;
        int nExpected;
        const char* pszExpected; // null: the buffer stays untouched
    };
    const Case cases[] = {{0, 0, 0, nullptr},
                          {0, -5, 0, nullptr},
                          {0, 1, 0, ""},
                          {0, 4, 3, "abc"},
                          {0, 7, 6, "abcdef"},
                          {0, 20, 6, "abcdef"},
                          {1, 7, 5, "\xC3\xA9t\xC3\xA9"},
                          {1, 3, 2, "\xC3\xA9"},
                          {2, 20, -1, nullptr},
                          {-1, 20, -1, nullptr}};
    for (const Case& c : cases) {
        char buffer[32];
        std::memset(buffer, '#', sizeof(buffer));
        EXPECT_EQ(m_list.GetText(c.nRow, buffer, c.nSize), c.nExpected) << "row " << c.nRow << " size " << c.nSize;
        if (c.pszExpected == nullptr) {
            EXPECT_EQ(buffer[0], '#') << "row " << c.nRow << " size " << c.nSize;
        } else {
            EXPECT_STREQ(buffer, c.pszExpected) << "row " << c.nRow << " size " << c.nSize;
            const size_t nUsed = std::strlen(c.pszExpected) + 1;
            EXPECT_EQ(buffer[nUsed], '#') << "row " << c.nRow << " size " << c.nSize;
        }
    }
    EXPECT_EQ(m_list.GetTextLen(1), 5);
    EXPECT_EQ(m_list.GetTextLen(2), -1);
    CString text("kept");
    m_list.GetText(5, text);
    EXPECT_STREQ(text, "kept");
    m_list.GetText(0, text);
    EXPECT_STREQ(text, "abcdef");
}

TEST_F(ListBoxControlTest, ItemDataKeepsSixtyFourBitsAndReadsOtherStoredTypes)
{
    Fill({"a", "b"});
    const uint64_t nValue = 0x123456789ABCDEF0ull;
    EXPECT_EQ(m_list.SetItemData(0, nValue), 0);
    EXPECT_EQ(m_list.GetItemData(0), nValue);
    EXPECT_EQ(m_list.SetItemData(2, 1), -1);
    EXPECT_EQ(m_list.GetItemData(2), static_cast<uint64_t>(-1));
    EXPECT_EQ(m_list.GetItemData(1), 0u) << "no data stored";
    m_pWidget->item(1)->setData(Qt::UserRole, 77);
    EXPECT_EQ(m_list.GetItemData(1), 77u);
    int object = 0;
    EXPECT_EQ(m_list.SetItemDataPtr(1, &object), 0);
    EXPECT_EQ(m_list.GetItemDataPtr(1), &object);
}

TEST_F(ListBoxControlTest, WithoutStringsTheTextArgumentIsKeptAsItemData)
{
    int objects[3] = {};
    m_list.SetHasStrings(false);
    m_list.ModifyStyle(0, CListBox::kStyleSort);
    for (int& object : objects)
        m_list.AddString(reinterpret_cast<const char*>(&object));
    for (int nRow = 0; nRow < 3; ++nRow) {
        EXPECT_EQ(m_list.GetItemDataPtr(nRow), &objects[nRow]) << "row " << nRow;
        EXPECT_TRUE(m_pWidget->item(nRow)->text().isEmpty()) << "row " << nRow;
    }
}

TEST_F(ListBoxControlTest, ItemGeometry)
{
    Fill({"a", "b"});
    m_pWidget->resize(200, 200);
    EXPECT_EQ(m_list.SetItemHeight(0, 30), 1);
    EXPECT_EQ(m_list.SetItemHeight(5, 30), -1);
    EXPECT_EQ(m_pWidget->item(0)->sizeHint(), QSize(10, 30));
    tagRECT rect{};
    EXPECT_EQ(m_list.GetItemRect(0, &rect), 0);
    const QRect visual = m_pWidget->visualItemRect(m_pWidget->item(0));
    EXPECT_EQ(rect.left, visual.left());
    EXPECT_EQ(rect.bottom, visual.bottom());
    EXPECT_EQ(m_list.GetItemHeight(0), visual.height());
    EXPECT_EQ(m_list.SetItemHeight(0, -1), 1);
    EXPECT_FALSE(m_pWidget->item(0)->data(Qt::SizeHintRole).isValid());

    bool bOutside = true;
    const QRect second = m_pWidget->visualItemRect(m_pWidget->item(1));
    EXPECT_EQ(m_list.ItemFromPoint(CPoint(second.center().x(), second.center().y()), bOutside), 1u);
    EXPECT_FALSE(bOutside);
    EXPECT_EQ(static_cast<int>(m_list.ItemFromPoint(CPoint(5, 190), bOutside)), -1);
}

TEST_F(ListBoxControlTest, TabStopsAndTabSeparatedFields)
{
    const int stops[] = {10, 20, 30};
    EXPECT_FALSE(m_list.SetTabStops(3, stops));
    EXPECT_EQ(m_list.GetNumTabStops(), 3);
    int out[4] = {0, 0, 0, -1};
    m_list.GetTabStops(4, out);
    EXPECT_EQ(out[0], 0) << "more than stored copies nothing";
    m_list.GetTabStops(2, out);
    EXPECT_EQ((std::vector<int>(out, out + 4)), (std::vector<int>{10, 20, 0, -1}));

    struct Case
    {
        const char* pszText;
        int nField;
        const char* pszExpected;
    };
    const Case cases[] = {{"a\tb\tc", 0, "a"}, {"a\tb\tc", 1, "b"},   {"a\tb\tc", 2, "c"}, {"a\tb\tc", 3, ""},
                          {"\t\tz", 1, ""},    {"plain", 0, "plain"}, {"plain", 1, ""}};
    for (const Case& c : cases) {
        EXPECT_STREQ(CListBox::GetTabValue(CString(c.pszText), c.nField), c.pszExpected)
            << "field " << c.nField << " of " << c.pszText;
    }
}

TEST(ListBoxColumnIds, ConvertBothWaysForTenColumns)
{
    EXPECT_EQ(CListBox::ColumnIndexToColumnId(0), 0x74616230u);
    EXPECT_EQ(CListBox::ColumnIndexToColumnId(9), 0x74616239u);
    EXPECT_EQ(CListBox::ColumnIndexToColumnId(10), static_cast<uint32_t>(-1));
    EXPECT_EQ(CListBox::ColumnIndexToColumnId(-1), static_cast<uint32_t>(-1));
    EXPECT_EQ(CListBox::ColumnIdToColumnIndex(0x74616235u), 5);
    EXPECT_EQ(CListBox::ColumnIdToColumnIndex(0x7461622Fu), -1);
    EXPECT_EQ(CListBox::ColumnIdToColumnIndex(0x7461623Au), -1);
}

TEST(ListBoxUnbound, EveryOperationAnswersFailure)
{
    CListBox list;
    char buffer[8] = "#";
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.AddString("a"), -1);
    EXPECT_EQ(list.InsertString(0, "a"), -1);
    EXPECT_EQ(list.GetText(0, buffer, 8), -1);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(list.SetCurSel(0), -1);
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_EQ(list.SetSel(-1), -1);
    EXPECT_EQ(list.FindString(-1, "a"), -1);
    EXPECT_EQ(list.SelectString(-1, "a"), -1);
    tagRECT r{};
    EXPECT_FALSE(list.Create(0, r, nullptr, 1)) << "a list box cannot be made in code";
}

TEST_F(ListBoxControlTest, OwnerDrawingHandsEachRowToTheDialog)
{
    m_bExpectNoSignals = false;
    m_list.SetupCustomDrawing();
    ASSERT_NE(qobject_cast<VQQtListBoxDelegate*>(m_pWidget->itemDelegate()), nullptr);
    Fill({"a", "b"});
    m_list.SetItemData(1, 0xBEEF);
    m_pWidget->item(1)->setCheckState(Qt::Checked);
    m_pWidget->item(0)->setSelected(true);
    m_pWidget->resize(200, 100);

    QPixmap canvas(200, 100);
    m_pWidget->render(&canvas);

    ASSERT_GE(m_dialog.m_drawn.size(), 2u);
    for (const OwnerWnd::Drawn& drawn : m_dialog.m_drawn) {
        const tagDRAWITEMSTRUCT& record = drawn.record;
        EXPECT_EQ(drawn.nIDCtl, kID);
        EXPECT_EQ(record.CtlType, 2u);
        EXPECT_EQ(record.CtlID, static_cast<uint32_t>(kID));
        EXPECT_EQ(record.itemAction, 1u);
        EXPECT_TRUE(drawn.bHasDC);
        const QRect visual = m_pWidget->visualItemRect(m_pWidget->item(static_cast<int>(record.itemID)));
        if (record.itemID == 0) {
            EXPECT_EQ(record.itemState, 1u);
            EXPECT_EQ(record.rcItem.left, visual.left());
        } else {
            EXPECT_EQ(record.itemState, 0u);
            EXPECT_EQ(record.itemData, 0xBEEFu);
            EXPECT_GT(record.rcItem.left, visual.left()) << "the check box stands left of the drawn area";
        }
        EXPECT_EQ(record.rcItem.right, visual.right());
    }

    // A second set-up replaces the delegate without leaving the widget a dead one.
    m_list.SetupCustomDrawing();
    m_dialog.m_drawn.clear();
    m_pWidget->render(&canvas);
    EXPECT_GE(m_dialog.m_drawn.size(), 2u);
}

TEST(ListBoxOwnerDrawing, AListThatOutlivesItsListBoxStillPaints)
{
    QWidget form;
    auto* pWidget = new QListWidget(&form);
    CWnd::SetControlID(pWidget, 1, 0);
    pWidget->addItem("a");
    pWidget->resize(100, 50);
    {
        CListBox list;
        ASSERT_TRUE(list.SubclassWindow(pWidget));
        list.SetupCustomDrawing();
    }
    ASSERT_NE(pWidget->itemDelegate(), nullptr);
    EXPECT_EQ(qobject_cast<VQQtListBoxDelegate*>(pWidget->itemDelegate()), nullptr);
    QPixmap canvas(100, 50);
    pWidget->render(&canvas);
}

TEST_F(ListBoxControlTest, OwnerDrawMessagesAreRoutedToTheListsHandlers)
{
    tagDRAWITEMSTRUCT record{};
    record.itemID = 3;
    int64_t nResult = 99;
    EXPECT_TRUE(m_list.OnChildNotify(0x002B, 0, static_cast<int64_t>(reinterpret_cast<intptr_t>(&record)), &nResult));
    ASSERT_EQ(m_dialog.m_drawn.size(), 1u);
    EXPECT_EQ(m_dialog.m_drawn[0].record.itemID, 3u);
    EXPECT_EQ(nResult, 99) << "drawing writes no result";
    EXPECT_TRUE(m_list.OnChildNotify(0x0039, 0, 0, &nResult));
    EXPECT_EQ(nResult, 0);
}

} // namespace vq::test_listbox
