/*
 * Calls a menu list box's mouse handlers directly and compares three things: the rows the
 * QListWidget shows selected, the row the box reports, and what a recording owner was told. Each
 * test starts with Fill, which ties the box to the widget and the owner and, if there are rows,
 * measures the row height. Pointer positions are multiples of that height, so they hold for
 * whatever font or style is in use.
 */
#include "UI/MenuListBox.h"

#include "Mac/MacMFC/Window/Wnd.h"
#include "UI/Dialogs/General/DialogUndoRedo.h"

#include <gtest/gtest.h>

#include <QtWidgets/QListWidget>

#include <vector>

namespace vq::test {

namespace {

class RecordingUndoRedo : public CDialogUndoRedo
{
public:
    struct Move
    {
        uint32_t nFlags;
        CPoint point;
    };

    explicit RecordingUndoRedo(const CMenuListBox& list) : m_list(list) {}

    // Keeps flags and point as they arrive; for a row, the point is (-1, row) and not a position.
    void OnMouseMove(uint32_t nFlags, CPoint point) override { m_moves.push_back({nFlags, point}); }
    // The notification carries no row, so the list is asked during the call: the record shows what
    // the owner would read at that moment.
    void OnLbnSelchangeListUndoredo() override { m_chosen.push_back(m_list.GetNumOfSelected()); }

    const CMenuListBox& m_list;
    std::vector<Move> m_moves;
    std::vector<int> m_chosen;
};

// A step list of the undo dialog's shape: several rows selectable at once, five in view.
class MenuListBoxTest : public ::testing::Test
{
protected:
    static constexpr int kID = 1021;
    static constexpr int kVisibleRows = 5;

    MenuListBoxTest() : m_pWidget(new QListWidget(&m_form)), m_owner(m_list)
    {
        // Lets rows 0 to n be selected together; with Qt's default mode each selected row would
        // replace the one before.
        m_pWidget->setSelectionMode(QAbstractItemView::MultiSelection);
        m_pWidget->setUniformItemSizes(true);
        // Fill looks the widget up by this id, so it has to be set first.
        CWnd::SetControlID(m_pWidget, kID, 0);
        m_dialog.Attach(&m_form);
    }

    void Fill(int nRows)
    {
        ASSERT_TRUE(m_list.SubclassDlgItem(kID, &m_dialog));
        m_list.SetOwner(&m_owner);
        for (int i = 0; i < nRows; ++i)
            m_pWidget->addItem(QStringLiteral("Step %1").arg(i));
        m_form.resize(200, 400);
        m_form.show();
        if (nRows > 0) {
            m_nRowHeight = m_pWidget->visualItemRect(m_pWidget->item(0)).height();
            // Five rows plus the frame above and below leave a viewport of exactly five rows, so
            // 20 rows scroll no further than top row 15.
            m_pWidget->setFixedHeight(kVisibleRows * m_nRowHeight + 2 * m_pWidget->frameWidth());
        }
    }

    std::vector<int> Highlighted() const
    {
        std::vector<int> rows;
        for (int i = 0; i < m_pWidget->count(); ++i)
            if (m_pWidget->item(i)->isSelected())
                rows.push_back(i);
        return rows;
    }

    static std::vector<int> Rows(int nFirst, int nLast)
    {
        std::vector<int> rows;
        for (int i = nFirst; i <= nLast; ++i)
            rows.push_back(i);
        return rows;
    }

    QWidget m_form;
    QListWidget* m_pWidget;
    CWnd m_dialog;
    CMenuListBox m_list;
    RecordingUndoRedo m_owner;
    int m_nRowHeight = 0;
};

} // namespace

TEST_F(MenuListBoxTest, AMoveHighlightsFromTheFirstRowToTheRowUnderThePointer)
{
    Fill(20);
    ASSERT_GT(m_nRowHeight, 0);
    struct Case
    {
        const char* pszName;
        int nTopRow;
        int nY; // in rows of the visible part, scaled below
        int nOffset;
        int nRow;
    };
    // With row height h, the second case points at 3h + h - 1, the last pixel of row 3. Scrolled
    // by five, the second visible row is 5 + 1 = 6; 40 rows down is held at the last row, 19.
    const Case cases[] = {
        {"first row", 0, 0, 0, 0},
        {"fourth row, lower edge", 0, 3, -1 + m_nRowHeight, 3},
        {"below the last row", 0, 40, 0, 19},
        {"scrolled by five", 5, 1, 1, 6},
        {"scrolled to the end", 15, 4, 1, 19},
    };
    // The highlight is not reset between cases: going from row 19 back to row 6 also shows that
    // rows 7 to 19 are dropped.
    for (const Case& c : cases) {
        m_pWidget->scrollToItem(m_pWidget->item(c.nTopRow), QAbstractItemView::PositionAtTop);
        ASSERT_EQ(c.nTopRow, m_list.GetTopIndex()) << c.pszName;
        m_owner.m_moves.clear();
        m_list.OnMouseMove(0x0001, CPoint(7, c.nY * m_nRowHeight + c.nOffset));
        EXPECT_EQ(c.nRow, m_list.GetNumOfSelected()) << c.pszName;
        EXPECT_EQ(Rows(0, c.nRow), Highlighted()) << c.pszName;
        ASSERT_EQ(1u, m_owner.m_moves.size()) << c.pszName;
        EXPECT_EQ(0x0001u, m_owner.m_moves[0].nFlags) << c.pszName;
        EXPECT_EQ(CPoint(-1, c.nRow), m_owner.m_moves[0].point) << c.pszName;
    }
    EXPECT_TRUE(m_owner.m_chosen.empty()) << "a move chooses nothing";
}

TEST_F(MenuListBoxTest, AboveTheListTheHighlightGoesAndAReleaseTakesNoStep)
{
    Fill(10);
    m_list.OnMouseMove(0, CPoint(5, 2 * m_nRowHeight + 1));
    ASSERT_EQ(Rows(0, 2), Highlighted());

    // Above the first row the owner gets flags 0 and point (0, 0), although the move itself
    // carried 0x0001.
    m_list.OnMouseMove(0x0001, CPoint(5, -3));
    EXPECT_TRUE(Highlighted().empty());
    ASSERT_EQ(2u, m_owner.m_moves.size());
    EXPECT_EQ(0u, m_owner.m_moves[1].nFlags);
    EXPECT_EQ(CPoint(0, 0), m_owner.m_moves[1].point);
    EXPECT_EQ(2, m_list.GetNumOfSelected()) << "a move above keeps the row";

    // Letting go there backs out: the owner is told, with no row to undo to.
    m_list.OnLButtonUp(0, CPoint(5, -3));
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(std::vector<int>{CMenuListBox::kNoRow}, m_owner.m_chosen);
}

TEST_F(MenuListBoxTest, AReleaseOnARowChoosesItAndAPressChangesNothing)
{
    Fill(10);
    m_pWidget->setCurrentRow(3);
    // setCurrentRow also selects the row; clearing leaves row 3 current but unlit, so a press that
    // reached the widget's own handling would show in either.
    m_pWidget->clearSelection();
    m_list.OnLButtonDown(0x0001, CPoint(5, 4 * m_nRowHeight + 1));
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(3, m_pWidget->currentRow());
    EXPECT_EQ(0, m_list.GetNumOfSelected());

    // No move came before, so the release itself has to light rows 0 to 4.
    m_list.OnLButtonUp(0, CPoint(5, 4 * m_nRowHeight + 1));
    EXPECT_EQ(Rows(0, 4), Highlighted());
    EXPECT_EQ(std::vector<int>{4}, m_owner.m_chosen) << "five steps";
}

TEST_F(MenuListBoxTest, AnEmptyListReportsNoRow)
{
    Fill(0);
    // Its rows have no height: once a division by zero.
    m_list.OnMouseMove(0, CPoint(5, 12));
    ASSERT_EQ(1u, m_owner.m_moves.size());
    EXPECT_EQ(CPoint(-1, CMenuListBox::kNoRow), m_owner.m_moves[0].point);
    m_list.OnLButtonUp(0, CPoint(5, 12));
    EXPECT_EQ(std::vector<int>{CMenuListBox::kNoRow}, m_owner.m_chosen);
}

} // namespace vq::test
