// The skinned drop-down combo box through its messages: opened by its parts, an item chosen in
// the drop-down's list, cancelled with Escape and a right press, scrolled by its scroll codes
// and up and down buttons; its parts' ids from its own; and the resource cache.

#include "UI/Console/MCComboBox.h"

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "UI/Console/MCResManager.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

// The ids of the parts are computed from this one as twice the id plus an offset: for 100 the
// static part has 202, the list 204, the up button 206 and the down button 207.
constexpr int kBoxId = 100;

// A parent window that keeps the combo box's notifications (code, id).
class ComboParent : public CWnd
{
public:
    explicit ComboParent(QWidget* pWidget) : CWnd(pWidget) {}
    int64_t WindowProc(uint32_t message, uint64_t wParam, int64_t lParam) override
    {
        // The upper half of wParam holds the notification code, the lower 16 bits the id of the
        // control. The message then goes on to the base class, so recording changes nothing in its
        // handling.
        if (message == kWmCommand)
            m_notes.emplace_back(static_cast<uint32_t>(wParam >> 16), static_cast<int>(wParam & 0xFFFF));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<uint32_t, int>> m_notes;
};

class MCComboBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_widget.resize(300, 200);
        ASSERT_TRUE(m_box.Create(3, CRect(10, 10, 110, 30), &m_parent, kBoxId)) << "a drop-down list";
        for (int i = 0; i < 20; ++i)
            m_box.AddString(("item " + std::to_string(i)).c_str());
        m_box.SetCurSel(10);
        // Drops whatever the set-up itself sent, so that a test compares only what its own steps
        // cause.
        m_parent.m_notes.clear();
    }
    // What the box's static part tells it when pressed.
    void PressStatic() { AfxCallWndProc(&m_box, m_box.m_hWnd, kWmCommand, 2 * kBoxId + 2, 0); }

    // Order matters: the parent wraps the widget and the box is created in the parent. Members are
    // destroyed in reverse, so the box goes first and the widget last.
    QWidget m_widget;
    ComboParent m_parent{&m_widget};
    CMCComboBox m_box;
};

TEST_F(MCComboBoxTest, ItsPartsTakeIdsFromItsOwn)
{
    EXPECT_FALSE(m_box.IsEditable());
    ASSERT_NE(m_box.GetStatic(), nullptr);
    EXPECT_EQ(m_box.GetEdit(), nullptr);
    EXPECT_EQ(m_box.GetStatic()->GetDlgCtrlID(), 2 * kBoxId + 2);
    EXPECT_EQ(m_box.GetDropDown().GetList().GetDlgCtrlID(), 2 * kBoxId + 4);
    // A new id is passed on to the parts at once: 2 * 7 + 2 = 16 and 2 * 7 + 4 = 18.
    m_box.SetDlgCtrlID(7);
    EXPECT_EQ(m_box.GetDlgCtrlID(), 7);
    EXPECT_EQ(m_box.GetStatic()->GetDlgCtrlID(), 16);
    EXPECT_EQ(m_box.GetDropDown().GetList().GetDlgCtrlID(), 18);
    m_box.SetDlgCtrlID(kBoxId);

    QWidget other;
    CWnd otherParent(&other);
    CMCComboBox editable;
    // Style 1 gives a box with an edit and an unroll button in place of the static part. Their
    // offsets are 1 and 3, hence 11 and 13 for id 5.
    ASSERT_TRUE(editable.Create(1, CRect(0, 0, 80, 20), &otherParent, 5));
    EXPECT_TRUE(editable.IsEditable());
    ASSERT_NE(editable.GetEdit(), nullptr);
    EXPECT_EQ(editable.GetEdit()->GetDlgCtrlID(), 11);
    ASSERT_NE(editable.GetUnrollButton(), nullptr);
    EXPECT_EQ(editable.GetUnrollButton()->GetDlgCtrlID(), 13);
    EXPECT_EQ(editable.GetPopUnrollWndWidth(), 80) << "the box's own width";
    editable.SetPopUnrollWndWidth(120);
    EXPECT_EQ(editable.GetPopUnrollWndWidth(), 120);
}

TEST_F(MCComboBoxTest, OpeningPlacesTheCurrentItemInTheMiddleAndChoosingNotifies)
{
    CMCPopUnrollWnd& drop = m_box.GetDropDown();
    PressStatic();
    ASSERT_TRUE(drop.IsOpen());
    // Nine rows of twenty: the current item 10 in the middle row, the top index 6.
    EXPECT_EQ(drop.GetTopIndex(), 6);
    EXPECT_EQ(drop.GetPlacement().Height(), 9 * drop.GetItemHeight() + 2);
    EXPECT_EQ(drop.GetPlacement().Width(), m_box.GetPopUnrollWndWidth() + drop.GetScrollWidth());
    int nMin = -1, nMax = -1;
    drop.GetScrollBar().GetScrollRange(&nMin, &nMax);
    // The range is that of the top index, not of the items: with 9 of 20 rows shown, the last
    // possible top is 20 - 9 = 11.
    EXPECT_EQ(std::make_pair(nMin, nMax), std::make_pair(0, 11));
    EXPECT_EQ(drop.GetScrollBar().GetScrollPos(), 6);

    // A press on item 12 of the list.
    drop.GetList().SetCurSel(12);
    AfxCallWndProc(&drop, drop.m_hWnd, kWmNotify, 2 * kBoxId + 4, CMCListBox::kItemPressed);
    EXPECT_FALSE(drop.IsOpen());
    EXPECT_EQ(m_box.GetCurSel(), 12);
    EXPECT_STREQ(m_box.GetText().GetString(), "item 12");
    // The change is told before the end of the selection. The notes were last cleared in the
    // set-up, so the exact list also shows that opening sends nothing.
    EXPECT_EQ(m_parent.m_notes,
              (std::vector<std::pair<uint32_t, int>>{{kCbnSelChange, kBoxId}, {kCbnSelEndOk, kBoxId}}));
}

TEST_F(MCComboBoxTest, EscapeAndARightPressCancelAndRestoreTheSelection)
{
    CMCPopUnrollWnd& drop = m_box.GetDropDown();
    for (int nWay = 0; nWay < 2; ++nWay) {
        m_parent.m_notes.clear();
        PressStatic();
        ASSERT_TRUE(drop.IsOpen());
        // Moves the list's selection away from 10, so that finding 10 in the box afterwards proves
        // the cancel did not take over item 3.
        drop.GetList().SetCurSel(3); // hot tracking under the mouse
        if (nWay == 0)
            drop.OnKeyDown(27, 1, 0);
        else
            drop.OnRButtonDown(0, CPoint(5, 5));
        EXPECT_FALSE(drop.IsOpen()) << nWay;
        EXPECT_EQ(m_box.GetCurSel(), 10) << nWay;
        EXPECT_EQ(m_parent.m_notes, (std::vector<std::pair<uint32_t, int>>{{kCbnSelEndCancel, kBoxId}})) << nWay;
    }
    // Losing activation hides it too, without a notification.
    PressStatic();
    // Cleared after the opening, so that the empty list speaks for the loss of activation alone.
    m_parent.m_notes.clear();
    drop.OnActivate(0, nullptr, false);
    EXPECT_FALSE(drop.IsOpen());
    EXPECT_TRUE(m_parent.m_notes.empty());
}

TEST_F(MCComboBoxTest, ScrollCodesMoveTheListWithinItsRange)
{
    CMCPopUnrollWnd& drop = m_box.GetDropDown();
    PressStatic();
    ASSERT_EQ(drop.GetTopIndex(), 6);
    struct Case
    {
        uint32_t nCode;
        int nPos;
        int nTop;
    };
    // Each row starts where the one before ended, so their order cannot be changed freely. From 6,
    // one up gives 5 and one down 6. A page is 8 rows: 6 + 8 is held at 11, then 11 - 8 = 3, and 3
    // - 8 is held at 0. Codes 7 and 6 go to the end and the start, 5 and 4 to the given position,
    // with 40 held at 11. Code 9 moves nothing.
    const Case cases[] = {
        {0, 0, 5},  {1, 0, 6}, {3, 0, 11}, {3, 0, 11},  {2, 0, 3},  {2, 0, 0},
        {7, 0, 11}, {6, 0, 0}, {5, 4, 4},  {4, 40, 11}, {9, 0, 11},
    };
    for (const Case& c : cases) {
        // Packs the position above the low 16 bits, which carry the code.
        AfxCallWndProc(&drop, drop.m_hWnd, kWmVScroll, (static_cast<uint64_t>(c.nPos) << 16) | c.nCode, 0);
        EXPECT_EQ(drop.GetTopIndex(), c.nTop) << "code " << c.nCode << " at " << c.nPos;
    }
    // The up and down buttons step one row and are enabled only where there is more.
    drop.SetUseBtnUpDown(true);
    ASSERT_NE(drop.GetUpButton(), nullptr);
    // The list stands at its last top index from the table above, so the down button has nowhere
    // to go. One step up then leaves rows on both sides, and both buttons become enabled.
    AfxCallWndProc(&drop, drop.m_hWnd, kWmCommand, 2 * kBoxId + 7, 0);
    EXPECT_EQ(drop.GetTopIndex(), 11) << "not past the end";
    EXPECT_FALSE(drop.GetDownButton()->m_hWnd->isEnabled());
    AfxCallWndProc(&drop, drop.m_hWnd, kWmCommand, 2 * kBoxId + 6, 0);
    EXPECT_EQ(drop.GetTopIndex(), 10);
    EXPECT_TRUE(drop.GetUpButton()->m_hWnd->isEnabled());
    EXPECT_TRUE(drop.GetDownButton()->m_hWnd->isEnabled());
    drop.Close(true);
}

TEST_F(MCComboBoxTest, CopiesAnotherBoxsItemsAndSelection)
{
    QComboBox sourceWidget;
    CComboBox source;
    ASSERT_TRUE(source.Attach(&sourceWidget));
    CWnd::SetControlID(&sourceWidget, 9, 0);
    for (const char* psz : {"A", "B", "C"})
        source.AddString(psz);
    source.SetItemData(2, 77);
    source.SetCurSel(2);
    // The copy replaces the box's own 20 items, as the count of 3 shows, and brings item data and
    // selection along.
    m_box.CopyData(&source);
    EXPECT_EQ(m_box.GetCount(), 3);
    EXPECT_EQ(m_box.GetItemData(2), 77u);
    EXPECT_EQ(m_box.GetCurSel(), 2);
    EXPECT_STREQ(m_box.GetText().GetString(), "C");
    EXPECT_EQ(m_box.FindStringExact(-1, "B"), 1);
    // The widget is a local object, so the wrapper lets go of it before either is destroyed.
    source.Detach();
}

TEST(MCResManagerTest, CachesWhatLoadsAndKeepsNothingForAMissingImage)
{
    CMCResManager cache;
    CSize size(0, 0);
    CBitmap* pBitmap = cache.GetBitmap(761, &size);
    ASSERT_NE(pBitmap, nullptr);
    EXPECT_GT(size.cx, 0);
    // The same pointer comes back, so the image belongs to the cache and the caller must not
    // delete it. The size argument may be left out.
    EXPECT_EQ(cache.GetBitmap(761), pBitmap) << "the cached one";
    EXPECT_EQ(cache.GetBitmap(151), nullptr);
    cache.Clear();
    // Compared with null and not with the earlier pointer, since a newly loaded image may lie at
    // another address or at the same one.
    EXPECT_NE(cache.GetBitmap(761), nullptr);
}

} // namespace
} // namespace vq
