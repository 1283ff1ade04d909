/*
 * Checks the splitter window and the Qt splitter widget under it: creation, pane ids, splitting,
 * activation order, row deletion and orientation. Most tests run on a rig that owns a host widget,
 * a parent window and a splitter; the splitter makes its panes from a runtime class, and those
 * panes register in a static list. The rig's destructor empties that list, so one test's panes
 * never reach the next. Tests that depend on real heights must show the host first, because the
 * split ratio comes from the laid-out size.
 */
#include "Mac/MacMFC/Splitter/SplitterWnd.h"

#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Splitter/VQQtSplitter.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>

namespace vq::test_splitter {

// A pane window with a plain widget of its own; every pane made is kept for deletion.
class TestPane : public CWnd
{
    DECLARE_DYNCREATE(TestPane)

public:
    // The function-local static is built on first use, so it is ready whenever the first pane
    // registers itself.
    static std::vector<TestPane*>& Made()
    {
        static std::vector<TestPane*> s_made;
        return s_made;
    }
    TestPane() { Made().push_back(this); }

    // The widget is made without a parent and takes only its size from the rectangle; its position
    // is ignored.
    bool CreateMacView(QWidget*, const CRect& rect, uint32_t, const char*, uint32_t) override
    {
        m_hControlWidget = new QWidget;
        m_hControlWidget->resize(rect.Width(), rect.Height());
        return true;
    }
};
IMPLEMENT_DYNCREATE(TestPane, CWnd)

// A pane class whose windows cannot be made.
class FailingPane : public CWnd
{
    // It adds no window creation of its own, so the inherited one runs, and the failure test
    // relies on that not succeeding.
    DECLARE_DYNCREATE(FailingPane)
};
IMPLEMENT_DYNCREATE(FailingPane, CWnd)

// The splitter of the tests: scroll flags from the style, and an active pane set by the test.
class TestSplitter : public CSplitterWnd
{
public:
    void SetScrollStyle(uint32_t dwStyle) override
    {
        m_bHasHScroll = (dwStyle & kHScrollStyle) != 0 ? 1 : 0;
        m_bHasVScroll = (dwStyle & kVScrollStyle) != 0 ? 1 : 0;
    }

    // With no active pane the stored row is -1, GetPane finds nothing and the result is null.
    // IsChildPane also fills in the row and column for the caller.
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr) override
    {
        CWnd* pPane = GetPane(m_activeRow, m_activeCol);
        return IsChildPane(pPane, pRow, pCol) ? pPane : nullptr;
    }

    // Only the position is recorded and the window argument is ignored, so a test can read back
    // which pane the splitter chose.
    void SetActivePane(int row, int col, CWnd*) override
    {
        m_activeRow = row;
        m_activeCol = col;
    }

    int m_activeRow = -1;
    int m_activeCol = -1;
};

// A splitter in a host window, with the panes it made deleted at the end.
struct SplitterRig
{
    static constexpr int kHostWidth = 300;
    static constexpr int kHostHeight = 400;

    SplitterRig()
    {
        m_host.resize(kHostWidth, kHostHeight);
        m_parent.Attach(&m_host);
        m_context.m_pNewViewClass = RUNTIME_CLASS(TestPane);
    }

    // The order matters: the splitter gives up its windows while the pane objects still exist,
    // then the objects are deleted, then the static list is cleared so that the next rig does not
    // delete them again.
    ~SplitterRig()
    {
        m_splitter.MacDestroy();
        for (TestPane* pPane : TestPane::Made())
            delete pPane;
        TestPane::Made().clear();
    }

    // Allows two rows and nMaxCols columns. The text written to stderr is kept in m_warnings, so a
    // test can compare it and the test log stays quiet.
    bool CreateDynamic(uint32_t dwStyle = 0x50300001, int nMaxCols = 1)
    {
        testing::internal::CaptureStderr();
        const bool bCreated = m_splitter.Create(&m_parent, 2, nMaxCols, tagSIZE{10, 10}, &m_context, dwStyle);
        m_warnings = testing::internal::GetCapturedStderr();
        return bCreated;
    }

    bool CreateStaticGrid(int nRows, int nCols)
    {
        // This return comes before the capture starts, so a failed creation does not leave stderr
        // captured.
        if (!m_splitter.CreateStatic(&m_parent, nRows, nCols))
            return false;
        testing::internal::CaptureStderr();
        bool bCreated = true;
        // After the first failure the && stops further CreateView calls, though the loops run on
        // to the end.
        for (int row = 0; row < nRows; ++row)
            for (int col = 0; col < nCols; ++col)
                bCreated =
                    bCreated && m_splitter.CreateView(row, col, RUNTIME_CLASS(TestPane), tagSIZE{50, 50}, &m_context);
        testing::internal::GetCapturedStderr();
        return bCreated;
    }

    void ShowHost()
    {
        m_host.show();
        // Ratios are measured against this height, so the tests wait until the splitter really
        // fills the 400 pixels of the host.
        test::PumpEventsUntil([this]() { return m_splitter.GetSplitterWidget()->height() == kHostHeight; });
    }

    // Members are destroyed in reverse order, so the host widget outlives the parent window
    // attached to it and the splitter inside it.
    QWidget m_host;
    CWnd m_parent;
    CCreateContext m_context;
    TestSplitter m_splitter;
    std::string m_warnings;
};

// Deriving from the rig gives each test a new splitter and runs the rig's cleanup even when an
// ASSERT leaves the test early.
class SplitterWndTest : public ::testing::Test, public SplitterRig
{};

TEST_F(SplitterWndTest, CreateBuildsTwoRowsWithTheTopOneCollapsed)
{
    ASSERT_TRUE(CreateDynamic());
    ShowHost();
    EXPECT_EQ(m_splitter.GetRowCount(), 2);
    EXPECT_EQ(m_splitter.GetColumnCount(), 1);
    EXPECT_EQ(m_splitter.GetTopViewHeight(), 0);
    EXPECT_EQ(m_splitter.GetSplitterWidget()->count(), 2);
    EXPECT_EQ(m_splitter.GetScrollStyle(), 0x00300000u);
    // The splitter carries 0xE900 within its parent, and pane (0,0) carries the same id within the
    // splitter. The lookups start from different windows, so the two do not clash.
    EXPECT_EQ(m_parent.GetDlgItem(0xE900), &m_splitter);

    CWnd* pBottom = m_splitter.GetPane(1, 0);
    ASSERT_NE(pBottom, nullptr);
    EXPECT_EQ(pBottom->GetDlgCtrlID(), 0xE910);
    // With the top row collapsed, the bottom pane must have more than half of the host, that is
    // over 200 pixels.
    EXPECT_GT(pBottom->m_hWnd->height(), kHostHeight / 2);

    int cyCur = 0;
    int cyMin = 0;
    m_splitter.GetRowInfo(0, cyCur, cyMin);
    // The minimum and the ideal size both match the 10 that CreateDynamic passes in its size
    // argument.
    EXPECT_EQ(cyMin, 10);
    EXPECT_EQ(cyCur, -1);
    EXPECT_EQ(m_splitter.m_pRowInfo[0].nIdealSize, 10);

    // Each view warns that the native splitter view is missing.
    const std::string warning = "NOT_IMPLEMENTED_WARN: HIView API at Source/Mac/MacMFC/Controls/SplitterWnd:400\n";
    // Two copies are expected because both rows get a view at creation, the collapsed top one
    // included.
    EXPECT_EQ(m_warnings, warning + warning);
}

TEST_F(SplitterWndTest, CreateFailsAndDestroysTheSplitterWhenAViewCannotBeMade)
{
    m_context.m_pNewViewClass = RUNTIME_CLASS(FailingPane);
    // A failed creation must leave neither a window nor a pane behind, not a splitter that is half
    // built.
    EXPECT_FALSE(CreateDynamic());
    EXPECT_EQ(m_splitter.m_hWnd, nullptr);
    EXPECT_EQ(m_splitter.GetPane(0, 0), nullptr);
}

TEST_F(SplitterWndTest, PanesAreKnownByTheirIds)
{
    ASSERT_TRUE(CreateStaticGrid(2, 3));
    struct Case
    {
        int row;
        int col;
        int nID;
    };
    // An id is 0xE900 plus 16 times the row plus the column: row 1, column 2 gives 0xE900 + 0x10 +
    // 2 = 0xE912.
    const Case cases[] = {{0, 0, 0xE900}, {0, 2, 0xE902}, {1, 0, 0xE910}, {1, 2, 0xE912}};
    for (const Case& c : cases) {
        EXPECT_EQ(m_splitter.IdFromRowCol(c.row, c.col), c.nID);
        CWnd* pPane = m_splitter.GetPane(c.row, c.col);
        ASSERT_NE(pPane, nullptr) << c.row << "," << c.col;
        EXPECT_EQ(pPane->GetDlgCtrlID(), c.nID);
        int row = -1;
        int col = -1;
        EXPECT_TRUE(m_splitter.IsChildPane(pPane, &row, &col));
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
    }
    int row = 0;
    int col = 0;
    // The outputs start at 0 so that the -1 values below prove that a failed lookup resets them
    // instead of leaving them alone.
    EXPECT_FALSE(m_splitter.IsChildPane(&m_parent, &row, &col));
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);
    EXPECT_FALSE(m_splitter.IsChildPane(nullptr, &row, &col));
}

TEST_F(SplitterWndTest, ReopeningTheTopPaneGivesItItsShareCappedAt95Percent)
{
    ASSERT_TRUE(CreateDynamic());
    ShowHost();
    struct Case
    {
        int nHeight;
        double ratio;
    };
    // The share is the height over the 400 pixels of the splitter: 100 gives 0.25 and 380 gives
    // exactly 0.95. A height of 500 would give 1.25 and is cut to 0.95, so the bottom pane never
    // vanishes; 0 closes the top pane.
    const Case cases[] = {{100, 0.25}, {200, 0.5}, {380, 0.95}, {500, 0.95}, {4000, 0.95}, {0, 0.0}};
    for (const Case& c : cases) {
        m_splitter.SplitRow(c.nHeight);
        // The tolerance of 0.02 is 8 pixels in 400.
        EXPECT_NEAR(m_splitter.GetSplitterWidget()->GetSplitRatio(), c.ratio, 0.02) << "height " << c.nHeight;
    }
    m_splitter.ReopenTopView(200);
    EXPECT_GT(m_splitter.GetTopViewHeight(), 180);
    m_splitter.CloseTopView();
    EXPECT_EQ(m_splitter.GetTopViewHeight(), 0);
}

TEST_F(SplitterWndTest, ReopeningWithoutHeightKeepsTheSplit)
{
    ASSERT_TRUE(CreateDynamic());
    ShowHost();
    m_splitter.ReopenTopView(100);
    const QList<int> sizesBefore = m_splitter.GetSplitterWidget()->sizes();
    m_host.hide();
    // At height 0 no share can be worked out, since it would mean dividing by zero. The call must
    // then leave the pane sizes as they were.
    m_splitter.GetSplitterWidget()->resize(kHostWidth, 0);
    ASSERT_EQ(m_splitter.GetSplitterWidget()->height(), 0);
    m_splitter.ReopenTopView(100);
    EXPECT_EQ(m_splitter.GetSplitterWidget()->sizes(), sizesBefore);
}

TEST_F(SplitterWndTest, ActivateNextWrapsAcrossColumnsAndRows)
{
    ASSERT_TRUE(CreateStaticGrid(3, 2));
    struct Case
    {
        int row;
        int col;
        bool bPrev;
        int nextRow;
        int nextCol;
    };
    // Forward from (0,1) runs past the last column and lands on (1,0); from the last pane (2,1) it
    // goes round to (0,0). Backward is the mirror image: (0,0) goes to (2,1), and (1,0) to (0,1).
    const Case cases[] = {
        {0, 0, false, 0, 1}, {0, 1, false, 1, 0}, {2, 1, false, 0, 0},
        {0, 0, true, 2, 1},  {1, 0, true, 0, 1},  {2, 1, true, 2, 0},
    };
    for (const Case& c : cases) {
        m_splitter.m_activeRow = c.row;
        m_splitter.m_activeCol = c.col;
        EXPECT_TRUE(m_splitter.CanActivateNext(c.bPrev));
        // The splitter reports its choice through SetActivePane, which overwrites the two fields
        // set just above.
        m_splitter.ActivateNext(c.bPrev);
        EXPECT_EQ(m_splitter.m_activeRow, c.nextRow) << "from " << c.row << "," << c.col << (c.bPrev ? " back" : "");
        EXPECT_EQ(m_splitter.m_activeCol, c.nextCol) << "from " << c.row << "," << c.col << (c.bPrev ? " back" : "");
    }

    m_splitter.m_activeRow = -1;
    EXPECT_FALSE(m_splitter.CanActivateNext());
    m_splitter.ActivateNext();
    EXPECT_EQ(m_splitter.m_activeRow, -1) << "nothing happens without an active pane";
}

TEST_F(SplitterWndTest, DeletingARowRenumbersThePanesBelow)
{
    ASSERT_TRUE(CreateStaticGrid(3, 1));
    CWnd* pRow0 = m_splitter.GetPane(0, 0);
    CWnd* pRow1 = m_splitter.GetPane(1, 0);
    CWnd* pRow2 = m_splitter.GetPane(2, 0);
    // The active pane is put in the row to be deleted, which forces the splitter to move the
    // activation.
    m_splitter.m_activeRow = 0;
    m_splitter.m_activeCol = 0;

    m_splitter.DeleteRow(0);

    EXPECT_EQ(m_splitter.GetRowCount(), 2);
    EXPECT_EQ(m_splitter.GetPane(0, 0), pRow1);
    EXPECT_EQ(m_splitter.GetPane(1, 0), pRow2);
    EXPECT_EQ(m_splitter.GetPane(2, 0), nullptr);
    // The pane object can still be read here: deleting the row destroys only its window, and the
    // rig deletes the object later.
    EXPECT_EQ(pRow0->m_hWnd, nullptr) << "the deleted pane's window is gone";
    // The 1 is the row number at the time of the move. The pane itself is at row 0 by now, but the
    // recorded number is not shifted.
    EXPECT_EQ(m_splitter.m_activeRow, 1) << "the active pane moved to the next row before the deletion";
}

TEST(SplitterWnd, SplitColumnNeedsRoomAndNoHorizontalScrollBars)
{
    struct Case
    {
        const char* name;
        uint32_t dwStyle;
        int cxCurrent;
        bool bSplit;
    };
    const Case cases[] = {
        {"horizontal scroll bars", 0x50300001, 500, false},
        {"no room", 0x50000001, 100, false},
        {"room and no scroll bars", 0x50000001, 500, true},
    };
    for (const Case& c : cases) {
        // Each case needs its own rig, hence TEST and not the fixture; a column added in one case
        // must not carry over to the next.
        SplitterRig rig;
        ASSERT_TRUE(rig.CreateDynamic(c.dwStyle, 2)) << c.name;
        TestSplitter& splitter = rig.m_splitter;
        // The host is not shown here, so the width that SplitColumn checks is set by hand.
        splitter.m_pColInfo[0].nCurSize = c.cxCurrent;

        testing::internal::CaptureStderr();
        EXPECT_EQ(splitter.SplitColumn(200), c.bSplit) << c.name;
        testing::internal::GetCapturedStderr();

        EXPECT_EQ(splitter.GetColumnCount(), c.bSplit ? 2 : 1) << c.name;
        EXPECT_EQ(splitter.GetPane(0, 1) != nullptr, c.bSplit) << c.name;
        // A new column needs a pane in every row, so both rows are checked. A refused split must
        // create none.
        EXPECT_EQ(splitter.GetPane(1, 1) != nullptr, c.bSplit) << c.name;
        if (c.bSplit) {
            // Splitting 500 at 200 leaves 198 for the first column and 295 for the second,
            // together 493, so 7 go to neither.
            EXPECT_EQ(splitter.m_pColInfo[0].nIdealSize, 198) << c.name;
            EXPECT_EQ(splitter.m_pColInfo[1].nIdealSize, 295) << c.name;
        }
    }
}

TEST(VQQtSplitter, RatioGivesTheFirstPaneItsShareOfTheExtent)
{
    struct Case
    {
        Qt::Orientation orientation;
        float ratio;
    };
    const Case cases[] = {
        {Qt::Vertical, 0.25f},
        {Qt::Vertical, 0.0f},
        {Qt::Vertical, 0.95f},
        {Qt::Horizontal, 0.5f},
    };
    for (const Case& c : cases) {
        VQQtSplitter splitter(c.orientation);
        // The splitter becomes the parent of the widgets added to it and deletes them.
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        splitter.resize(400, 400);
        splitter.show();
        test::PumpEventsUntil([&splitter]() { return splitter.isVisible(); });
        splitter.SetSplitRatio(c.ratio);
        EXPECT_NEAR(splitter.GetSplitRatio(), c.ratio, 0.02) << "ratio " << c.ratio;
        if (c.ratio == 0.0f) {
            // A ratio of 0 must close the pane entirely; the tolerance above would let a few
            // pixels through.
            EXPECT_EQ(splitter.sizes().value(0), 0);
        }
    }
    VQQtSplitter empty;
    // Without panes there is no extent to divide by, and the ratio is then 1.0.
    EXPECT_EQ(empty.GetSplitRatio(), 1.0);
}

TEST(VQQtSplitter, ChangingOrientationReversesThePanes)
{
    VQQtSplitter splitter(Qt::Vertical);
    auto* pFirst = new QWidget;
    auto* pSecond = new QWidget;
    splitter.addWidget(pFirst);
    splitter.addWidget(pSecond);
    // The two enumerations run opposite to each other: Qt::Vertical stacks the panes and is
    // reported as kHorizontal.
    EXPECT_EQ(splitter.GetOrientation(), VQQtSplitter::kHorizontal);

    splitter.ChangeOrientation(VQQtSplitter::kHorizontal);
    EXPECT_EQ(splitter.widget(0), pFirst) << "the same orientation changes nothing";

    splitter.ChangeOrientation(VQQtSplitter::kVertical);
    EXPECT_EQ(splitter.orientation(), Qt::Horizontal);
    EXPECT_EQ(splitter.GetOrientation(), VQQtSplitter::kVertical);
    ASSERT_EQ(splitter.count(), 2);
    // A real change also swaps the panes, so changing back, as below, restores the first order.
    EXPECT_EQ(splitter.widget(0), pSecond);
    EXPECT_EQ(splitter.widget(1), pFirst);

    splitter.ChangeOrientation(VQQtSplitter::kHorizontal);
    EXPECT_EQ(splitter.widget(0), pFirst);
}

} // namespace vq::test_splitter
