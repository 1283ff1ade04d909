// The editing controller's paging and navigation over a score of several pages and parts, the
// Go To dialog's use, which staves are drawn active, and the graphic-controller overlay's mode
// with the palettes' tool around it.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::test {
namespace {

// Two parts on letter pages: the first of two staves over enough measures for several lines
// on several pages, the second of one staff over two.
constexpr int kMeasures = 40;

// The score belongs to the builder and pScore is a plain pointer to it, so both live and die
// together here.
struct PagedScore
{
    // The order matters: parts and their page templates first, then Finish for the score, and
    // RearrangePages last to spread the measures over pages and lines. Before that last step there
    // is no layout to page through.
    PagedScore()
    {
        // Each part is filled in completely before the next AddPart call, so the reference is not
        // used once the builder has grown.
        auto& first = builder.AddPart(2, kMeasures, "Upper");
        first.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).FirstMeasureNumber(1);
        auto& second = builder.AddPart(1, 2, "Lower");
        second.FirstMeasureNumber(1);
        // Both sides are letter size in the same unit: 77724 / 8.5 and 100584 / 11 each give 9144
        // to the inch. Each part has its own template.
        builder.PageTemplate(0, 77724, 100584);
        builder.PageTemplate(1, 77724, 100584);
        builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        pScore = &builder.Finish();
        pScore->RearrangePages(nullptr);
    }
    WholeScoreBuilder builder;
    CScore* pScore = nullptr;
};

// Makes itself the program's settings for as long as it lives. Objects of this kind must be
// destroyed in the reverse order of their creation, or a dead owner would be put back.
class NavigationSettings : public IPropertiesOwner
{
public:
    NavigationSettings()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropPrintColors, false, false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, true);
        // The old owner has to be read before the next line overwrites it, since the destructor
        // restores from this copy.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~NavigationSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    // Borrowed and not deleted here. It may be null if no settings were installed before.
    IPropertiesOwner* m_pPrevious = nullptr;
};

class ScoreContextNavigation : public ::testing::Test
{
protected:
    // Gives the controller a zoom and a first validation, then checks the layout that the tests
    // rely on when they index pages, lines and staves directly. If the layout changes so that one
    // of these fails, the test stops here instead of reading past the end of a vector.
    void SetUp() override
    {
        m_context.SetZoom(1.0);
        ASSERT_TRUE(m_context.Validate_Correct());
        CPart* pFirst = m_fixture.pScore->GetParts()[0];
        ASSERT_GE(pFirst->GetNumberOfPages(), 2) << "the first part spans pages";
        ASSERT_GE(pFirst->GetFirstPage()->GetSystems().size(), 2u) << "a page holds lines";
        ASSERT_EQ(pFirst->GetFirstPage()->GetSystems()[0]->GetStaves().size(), 2u) << "a line shows both staves";
        ASSERT_EQ(m_fixture.pScore->GetParts().size(), 2u);
    }
    // Counts the pages of the whole score across its parts, not those of the current part.
    int Pages() const { return static_cast<int>(m_fixture.pScore->GetPages().size()); }
    // Where the controller is: part, page, line.
    std::string Where()
    {
        // Validation comes first because a move may leave raw indexes that are out of range.
        // Calling this can therefore change the controller, and a test that wants to see a stale
        // index must read the index directly.
        m_context.ValidateIfStale();
        return std::to_string(m_context.GetCurrentPartIndex()) + "/" + std::to_string(m_context.GetCurrentPageIndex())
               + "/" + std::to_string(m_context.GetCurrentSystemIndex());
    }
    // Gives the same text form as Where(), but worked out from the score alone, so the two can be
    // compared. nPage is zero-based and counts through the whole score. A page with 5 lines as
    // index 0 of the first part gives "0/0/4".
    std::string LastLineOf(int nPage) const
    {
        const CZAZPage* pPage = m_fixture.pScore->GetPages()[static_cast<size_t>(nPage)];
        const int nPart = m_fixture.pScore->GetPartNum(pPage->GetPart());
        return std::to_string(nPart) + "/" + std::to_string(nPage) + "/"
               + std::to_string(static_cast<int>(pPage->GetSystems().size()) - 1);
    }

    // The declaration order is a dependency order. The settings are in force before the controller
    // is built, and the score and the view exist before their pointers are passed to it.
    // Destruction runs backwards, so the controller goes first.
    NavigationSettings m_settings;
    ScopedPalettes m_palettes;
    PagedScore m_fixture;
    ContextCanvasView m_view;
    CScoreContext m_context{m_fixture.pScore, nullptr, &m_view};
};

TEST_F(ScoreContextNavigation, MovesBetweenLinesPagesAndParts)
{
    // Also the zero-based index of the second part's first page: with 3 pages in the first part,
    // indexes 0 to 2 are its own and 3 starts the next.
    const int nFirstPartPages = m_fixture.pScore->GetParts()[0]->GetNumberOfPages();
    EXPECT_EQ("0/0/0", Where());
    EXPECT_FALSE(m_context.HasPrevSystem());
    EXPECT_FALSE(m_context.HasPrevPage());
    EXPECT_FALSE(m_context.HasPrevPart());
    // Each step is tried even though its Has... test says no. A step without a target must leave
    // the position as it was.
    m_context.ChangeToPrevSystem();
    m_context.ChangeToPrevPage();
    m_context.ChangeToPrevPart();
    EXPECT_EQ("0/0/0", Where()) << "nothing before the first line";

    m_context.ChangeToNextSystem();
    EXPECT_EQ("0/0/1", Where());
    EXPECT_FALSE(m_view.m_scrolls.empty()) << "the line is brought into sight";
    EXPECT_EQ(2, m_view.m_nScrollKind);

    // From the first line of a page back to the last line of the page before.
    m_context.ChangeToNextPage();
    EXPECT_EQ("0/1/0", Where());
    m_context.ChangeToPrevSystem();
    EXPECT_EQ(LastLineOf(0), Where());

    // The next part starts on its first page; the previous part is entered at its last page.
    m_context.ChangeToNextPart();
    EXPECT_EQ("1/" + std::to_string(nFirstPartPages) + "/0", Where());
    EXPECT_FALSE(m_context.HasNextPart());
    m_context.ChangeToPrevSystem();
    EXPECT_EQ(LastLineOf(nFirstPartPages - 1), Where()) << "the line before may be in the previous part";
    // Entering the previous part as a part lands on the first line of its last page, whereas
    // stepping back by one line, just above, lands on that page's last line.
    m_context.ChangeToNextPart();
    m_context.ChangeToPrevPart();
    EXPECT_EQ("0/" + std::to_string(nFirstPartPages - 1) + "/0", Where());

    // The last line of the score: nothing after it.
    m_context.GoTo(kGoToPage, Pages());
    // GoTo counts from 1, so Pages() was the last page. The index 1000 is far beyond any line
    // there and relies on validation to bring it down to the last one.
    m_context.SetCurrentSystemIndex(1000);
    // The Has... tests below are to see the clamped line, not 1000.
    m_context.ValidateIfStale();
    EXPECT_FALSE(m_context.HasNextSystem());
    EXPECT_FALSE(m_context.HasNextPage());
    const std::string last = Where();
    m_context.ChangeToNextSystem();
    m_context.ChangeToNextPage();
    m_context.ChangeToNextPart();
    EXPECT_EQ(last, Where());
    EXPECT_TRUE(m_context.IsCurrentPageLast());
    // The index within the part differs from the one within the score: the second part's first
    // page is 0 here but follows the first part's pages there.
    EXPECT_EQ(m_context.GetNumberOfPagesInPart() - 1, m_context.GetCurrentPageIndexInPart());

    // Plain stepping is unbounded until the next validation clamps it.
    m_context.NextPage();
    m_context.NextPage();
    // Two steps from Pages() - 1 give Pages() + 1, which is read directly because Where() would
    // validate first.
    EXPECT_EQ(Pages() + 1, m_context.GetCurrentPageIndex());
    EXPECT_TRUE(m_context.IsStale());
    m_context.ValidateIfStale();
    EXPECT_EQ(Pages() - 1, m_context.GetCurrentPageIndex());
    m_context.GoTo(kGoToPage, 1);
    // GoTo(kGoToPage, 1) is index 0. Stepping back from it stays at 0 even without a validation,
    // unlike stepping forward.
    m_context.PrevPage();
    EXPECT_EQ(0, m_context.GetCurrentPageIndex());
}

TEST_F(ScoreContextNavigation, GoToAndItsDialog)
{
    // Values for GoTo count from 1 while the controller's indexes count from 0, so part 2 is index
    // 1.
    m_context.GoTo(kGoToPart, 2);
    EXPECT_EQ(1, m_context.GetCurrentPartIndexInScore());
    // Measure 2 exists in both parts, so a search through the whole score would have ended in the
    // first one.
    m_context.GoTo(kGoToMeasure, 2);
    EXPECT_EQ(1, m_context.GetCurrentPartIndexInScore()) << "the measure of the current part";
    const std::string inSecond = Where();
    // No move for part 0 and n + 1, nor for a measure no line shows.
    for (const auto& [kind, nValue] :
         {std::pair{kGoToPart, 0}, std::pair{kGoToPart, 3}, std::pair{kGoToMeasure, 99}, std::pair{kGoToMeasure, 0}}) {
        // Cleared on each pass, so that an empty list afterwards speaks for this call alone.
        m_view.m_scrolls.clear();
        m_context.GoTo(kind, nValue);
        EXPECT_EQ(inSecond, Where()) << kind << " " << nValue;
        EXPECT_TRUE(m_view.m_scrolls.empty());
    }
    // Back to the first part, because measure 40 exists there and the second part has just two
    // measures.
    m_context.GoTo(kGoToPart, 1);
    m_context.GoTo(kGoToMeasure, kMeasures);
    ASSERT_NE(m_context.GetCurrentSystem(), nullptr);
    EXPECT_EQ(m_context.GetCurrentSystem(), m_fixture.pScore->GetParts()[0]->FindMeasureByNumber(kMeasures))
        << "the line that shows the last measure";
    // Makes sure the check above means something: if one line held measures 1 and 40, standing
    // still would have passed.
    EXPECT_NE(m_context.GetCurrentSystem(), m_fixture.pScore->GetParts()[0]->FindMeasureByNumber(1));

    // The dialog gets the current values and the limits, and goes where the user chose.
    m_context.GoTo(kGoToPage, 2);
    // The view plays the user here. It keeps what the dialog was opened with in m_asked and
    // replies with m_answer when m_bGoToOK is set.
    m_view.m_bGoToOK = true;
    m_view.m_answer.kind = kGoToPage;
    m_view.m_answer.aValue[kGoToPage] = Pages();
    m_view.m_answer.bNewWindow = false;
    m_context.GoTo();
    // Current values are passed in the dialog's counting from 1: the first part is 1 and page
    // index 1 is 2.
    EXPECT_EQ(1, m_view.m_asked.aValue[kGoToPart]);
    EXPECT_EQ(2, m_view.m_asked.aValue[kGoToPage]);
    EXPECT_EQ(2, m_view.m_asked.aUpper[kGoToPart]);
    EXPECT_EQ(Pages(), m_view.m_asked.aUpper[kGoToPage]);
    EXPECT_EQ(1, m_view.m_asked.aLower[kGoToMeasure]);
    // The measure limit is that of the current part, 40, not the 2 measures of the other part.
    EXPECT_EQ(kMeasures, m_view.m_asked.aUpper[kGoToMeasure]);
    EXPECT_EQ(Pages() - 1, m_context.GetCurrentPageIndex());
    // A new window that could not be made: nothing moves.
    m_view.m_answer.bNewWindow = true;
    m_view.m_answer.aValue[kGoToPage] = 1;
    m_context.GoTo();
    EXPECT_EQ(Pages() - 1, m_context.GetCurrentPageIndex());
    // A new window: its controller goes there.
    ContextCanvasView other;
    // A second controller on the same score, with a view of its own, keeps its own position. That
    // is why one can move while the other stays.
    CScoreContext target(m_fixture.pScore, nullptr, &other);
    target.SetZoom(1.0);
    // Starts on index 2 so that ending on index 0 proves a move. Page 3 exists, as the first part
    // has at least two pages and the second at least one.
    target.GoTo(kGoToPage, 3);
    m_view.m_pNewWindow = &target;
    m_context.GoTo();
    EXPECT_EQ(0, target.GetCurrentPageIndex());
    EXPECT_EQ(Pages() - 1, m_context.GetCurrentPageIndex());
    // Cancelled: nothing.
    m_view.m_bGoToOK = false;
    // The answer still names page 1 and a new window, so this shows that cancelling outweighs
    // whatever the answer holds.
    m_context.GoTo();
    EXPECT_EQ(Pages() - 1, m_context.GetCurrentPageIndex());
}

TEST_F(ScoreContextNavigation, AreasAndPagesUnderThePointBecomeCurrent)
{
    // Pages one under the other.
    m_fixture.pScore->SwitchToView(1);
    // Painting after the change of view brings the page rectangles read next in line with the new
    // arrangement.
    PaintOnce(m_context);
    // The page under a point.
    const CRect second = m_context.GetDC().GetPages()[1].rect;
    // The search uses the score point alone, so the other point can stay at the origin.
    CPointEx onSecond{CPoint(), second.CenterPoint()};
    ASSERT_EQ(1, m_context.GetDC().FindPageForPoint(onSecond.score))
        << second.left << " " << second.top << " " << second.right << " " << second.bottom;
    EXPECT_TRUE(m_context.FindActivePage(onSecond));
    EXPECT_EQ(1, m_context.GetCurrentPageIndex());
    // The result tells whether the current page changed, not whether the point lies on a page.
    EXPECT_FALSE(m_context.FindActivePage(onSecond)) << "already current";
    CPointEx nowhere{CPoint(), CPoint(-5000, -5000)};
    EXPECT_FALSE(m_context.FindActivePage(nowhere));
    EXPECT_EQ(1, m_context.GetCurrentPageIndex());

    // An area of the second part's staff: only when any part will do.
    const int nSecondPart = m_fixture.pScore->GetParts()[0]->GetNumberOfPages();
    CZAZStaff* pOther = m_fixture.pScore->GetPages()[static_cast<size_t>(nSecondPart)]->GetSystems()[0]->GetStaves()[0];
    ASSERT_FALSE(pOther->GetBarlineRects().empty());
    // The staff lists its barline areas as indexes into the rectangle pool, hence the lookup. The
    // check above keeps front() from being called on an empty list.
    CStaffRect* pArea = &(*pOther->GetRectPool())[pOther->GetBarlineRects().front()];
    CRect visible(0, 0, 300, 200);
    // With both flags set, an area of another part is ignored: neither the page nor the scroll
    // position moves. The same area is accepted below with both flags off.
    m_context.ShowStaffRect(pArea, true, &visible, true);
    EXPECT_EQ(1, m_context.GetCurrentPageIndex());
    EXPECT_TRUE(m_view.m_scrolls.empty());
    m_context.ShowStaffRect(pArea, false, &visible, false);
    EXPECT_EQ(nSecondPart, m_context.GetCurrentPageIndex());
    EXPECT_EQ(1, m_context.GetCurrentPartIndex());
    EXPECT_EQ(pOther, m_context.GetCurrentStaff());
    ASSERT_EQ(1u, m_view.m_scrolls.size()) << "the staff is brought into sight";
    // Already in sight: no scroll.
    const CPoint corner = m_view.m_scrolls.back();
    // A window of the same 300 by 200 size, placed where the view was just asked to scroll. The
    // view's own scroll position is set to match, so the staff should already be inside it.
    CRect shown(corner.x, corner.y, corner.x + 300, corner.y + 200);
    m_view.m_scroll = corner;
    m_context.ShowStaffRect(pArea, false, &shown, false);
    EXPECT_EQ(1u, m_view.m_scrolls.size());
}

// Asks the same question in two ways, through DrawStaffAsActive for each staff and through the
// state prepared for painting, and expects one answer from both.
TEST_F(ScoreContextNavigation, WhichStavesAreDrawnActive)
{
    CZAZSystem* pLine = m_context.GetCurrentSystem();
    CZAZStaff* pCurrent = pLine->GetStaves()[0];
    CZAZStaff* pSameLine = pLine->GetStaves()[1];
    CZAZStaff* pOtherLine = m_context.GetCurrentPage()->GetSystems()[1]->GetStaves()[0];
    ASSERT_EQ(m_context.GetCurrentStaff(), pCurrent);
    bool bCapsLock = false;
    static bool* s_pCapsLock = nullptr;
    // The hook is a lambda without captures, so it reaches the local flag through a static
    // pointer. Changing bCapsLock in the loop is then enough to switch the lock.
    s_pCapsLock = &bCapsLock;
    CEMFPalettes::Hooks hooks;
    hooks.pfnIsKeyDown = [](int nVirtKey) { return nVirtKey == CEMFPalettes::kKeyCapsLock && *s_pCapsLock; };
    CEMFPalettes::InstallHooks(hooks);

    struct Case
    {
        const char* name;
        bool bShowActive;
        bool bOverlay;
        bool bLocked;
        bool bSystemDialog;
        uint32_t nMode;
        bool bPreview;
        // current staff, same line, other line
        bool expected[3];
    };
    // The rows also fix which condition wins. Show active staff off makes all three staves active,
    // but adding the lock leaves the current staff alone. The lock likewise narrows the system
    // dialog's whole line to one staff, and print preview outweighs both overlay and lock.
    const Case cases[] = {
        {"one active staff", true, false, false, false, 0x10, false, {true, false, false}},
        {"show active staff off", false, false, false, false, 0x10, false, {true, true, true}},
        {"overlay", true, true, false, false, 0x10, false, {false, false, false}},
        {"overlay, show active staff off", false, true, false, false, 0x10, false, {false, false, false}},
        {"locked", true, false, true, false, 0x10, false, {true, false, false}},
        {"locked, show active staff off", false, false, true, false, 0x10, false, {true, false, false}},
        {"system dialog", true, false, false, true, 0x10, false, {true, true, false}},
        {"system dialog, locked", true, false, true, true, 0x10, false, {true, false, false}},
        {"hand tool", true, false, false, false, 0x200000, false, {true, true, true}},
        {"zoom tool", true, false, false, false, 0x800, false, {true, true, true}},
        {"print preview with an overlay", true, true, true, false, 0x10, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        // Every switch is set for every row, so no row inherits a condition from the one before.
        m_settings.SetPropertyValue_bool(CScoreContext::kPropShowActiveStaff, c.bShowActive);
        m_context.SetOverlaysVisible(c.bOverlay, false);
        bCapsLock = c.bLocked;
        m_context.SetSystemDlgMode(c.bSystemDialog, false);
        CScoreContext::SetPaletteMode(c.nMode);
        m_view.m_bPreview = c.bPreview;
        const CZAZStaff* staves[3] = {pCurrent, pSameLine, pOtherLine};
        CLineDrawState state;
        // Filled after the switches are set, because the state is to reflect this row's
        // conditions.
        m_context.FillLineDrawState(state, false);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.expected[i], m_context.DrawStaffAsActive(staves[i]))
                << c.name << ", staff " << i << " of line " << staves[i]->GetLine() << ", current "
                << m_context.GetCurrentSystem();
            // A staff counts as drawn active if all are, if it is the one named, or if its line is
            // named. The null check keeps a staff without a line from matching when no line is
            // set. In the system dialog row the line matches staves 0 and 1 but not 2.
            const bool bDrawn = state.bAllStavesActive || state.pActiveStaff == staves[i]
                                || (state.pActiveLine != nullptr && staves[i]->GetLine() == state.pActiveLine);
            EXPECT_EQ(c.expected[i], bDrawn) << c.name << ", the paint's state, staff " << i;
        }
    }
    s_pCapsLock = nullptr;
}

TEST_F(ScoreContextNavigation, TheOverlaysModeAndDataNibbles)
{
    // nByte packs a row's input: the low four bits are the mode to set and the high four the kind
    // of data. The other fields are what the controller should then report.
    struct Case
    {
        uint8_t nByte;
        uint8_t nMode;
        bool bInvisible, bBackground, bFilled, bLine, bFront, bVelocity, bTempo;
    };
    const Case cases[] = {
        {0x00, 0, true, false, false, false, false, false, false},
        {0x11, 1, false, true, false, false, false, true, false},
        {0x12, 2, false, false, true, false, true, true, false},
        {0x23, 3, false, false, false, true, true, false, true},
        {0x20, 0, true, false, false, false, false, false, true},
    };
    CScoreContext::SetPaletteMode(0x10);
    for (const Case& c : cases) {
        // A fresh controller for each row starts without data, so a row with a zero high half
        // needs no call to clear it.
        CScoreContext context(m_fixture.pScore, nullptr, &m_view);
        // For 0x12 this sets mode 2, and the velocity call below adds 0x10. Setting the data must
        // not disturb the mode, which is checked next.
        context.GrCtSetMode(c.nByte & 0x0F);
        if ((c.nByte & 0xF0) == 0x10)
            context.GrCtSetVelocity();
        if ((c.nByte & 0xF0) == 0x20)
            context.GrCtSetTempo();
        const std::string name = "byte " + std::to_string(c.nByte);
        EXPECT_EQ(c.nMode, context.GrCtGetMode()) << name;
        // The data is returned in its place in the high half, 0x10 or 0x20, not shifted down to 1
        // or 2.
        EXPECT_EQ(c.nByte & 0xF0, context.GrCtGetData()) << name;
        EXPECT_EQ(c.bInvisible, context.GrCtIsInvisible()) << name;
        EXPECT_EQ(c.bBackground, context.GrCtIsBackground()) << name;
        EXPECT_EQ(c.bFilled, context.GrCtIsForeground()) << name;
        EXPECT_EQ(c.bLine, context.GrCtIsForegroundTransparent()) << name;
        EXPECT_EQ(c.bFront, context.GrCtIsForegroundAny()) << name;
        EXPECT_EQ(c.bVelocity, context.GrCtIsVelocity()) << name;
        EXPECT_EQ(c.bTempo, context.GrCtIsTempo()) << name;
        // Being able to choose velocity means just that it is not chosen already. With tempo set,
        // as in 0x23, velocity can still be chosen.
        EXPECT_EQ(!c.bVelocity, context.GrCtCanVelocity()) << name;
        EXPECT_EQ(!c.bTempo, context.GrCtCanTempo()) << name;
        // One kind of data at a time; unsetting clears whichever is set and keeps the mode.
        context.GrCtSetVelocity();
        context.GrCtSetTempo();
        EXPECT_TRUE(context.GrCtIsTempo() && !context.GrCtIsVelocity()) << name;
        context.GrCtUnsetVelocity();
        EXPECT_EQ(0, context.GrCtGetData()) << name;
        EXPECT_EQ(c.nMode, context.GrCtGetMode()) << name;
        EXPECT_EQ(0, context.GrCtGetAddHeightVelocity());
        EXPECT_EQ(0, context.GrCtGetAddHeightTempo());
    }
    // The rows above used controllers of their own, so the fixture's one is still in its starting
    // state.
    EXPECT_FALSE(m_context.IsGrCtVisible());
    m_context.SetOverlaysVisible(false, true);
    EXPECT_TRUE(m_context.IsGrCtVisible());
    EXPECT_TRUE(m_context.ShouldShowGrCtCursor());
}

TEST_F(ScoreContextNavigation, TheOverlayInFrontTakesTheToolAndGivesItBack)
{
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    // The hand tool, no command: the lanes going to the back and away keep it.
    palettes.m_nFlags = CEMFPalettes::kFlagHand | CEMFPalettes::kFlagAutoBeams;
    // Plants another tool in the history while the hand is in use. A return that simply took the
    // last entry would bring back 16505 instead of the hand.
    palettes.GetStates().AddState(EMF_LAST_STATE{0x10, 16505, 0, 0, 0});
    m_context.GrCtSetMode(1);
    m_context.GrCtSetMode(0);
    EXPECT_EQ(CEMFPalettes::kFlagHand | CEMFPalettes::kFlagAutoBeams, palettes.m_nFlags);
    EXPECT_EQ(0u, palettes.GetActiveCommand());
    // In front and back: the hand comes back, not an older tool.
    m_context.GrCtSetMode(2);
    // Going in front drops the hand flag but keeps the automatic beams flag, which is not a tool.
    EXPECT_EQ(CEMFPalettes::kFlagAutoBeams, palettes.m_nFlags);
    m_context.GrCtSetMode(0);
    EXPECT_EQ(CEMFPalettes::kFlagHand | CEMFPalettes::kFlagAutoBeams, palettes.m_nFlags);
    EXPECT_EQ(0u, palettes.GetActiveCommand());

    // A tool in select mode: 2 and 3 leave nothing ticked, 0 brings tool and mode back.
    palettes.UpdateCommandsState(16404);
    // A second command group, active together with 16404, so the test can tell whether both are
    // restored.
    palettes.UpdateCommandsState(16410);
    palettes.Flags(static_cast<int>(CEMFPalettes::kModeMask), 0x100);
    // Taken after the setup, so that the three mode changes below account for exactly three
    // redraws.
    const int nRedraws = m_view.m_nCursorRedraws;
    m_context.GrCtSetMode(2);
    EXPECT_EQ(0u, palettes.IsCommandActive(16400, 16578));
    EXPECT_EQ(0u, palettes.m_nFlags & CEMFPalettes::kModeMask);
    // Going from 2 to 3 must not save the now empty tool state over the one saved on the way in,
    // or mode 0 below would have nothing to bring back.
    m_context.GrCtSetMode(3);
    EXPECT_EQ(0u, palettes.IsCommandActive(16400, 16578));
    EXPECT_EQ(0u, palettes.m_nFlags & CEMFPalettes::kModeMask);
    m_context.GrCtSetMode(0);
    EXPECT_EQ(16404u, palettes.GetActiveCommand());
    EXPECT_EQ(16410u, palettes.IsCommandActive(16410, 16412));
    EXPECT_EQ(0x100u, palettes.m_nFlags & CEMFPalettes::kModeMask);
    EXPECT_EQ(nRedraws + 3, m_view.m_nCursorRedraws);
}

} // namespace
} // namespace vq::test
