// What the editing controller hands out besides its pages: a picture of a rectangle on the
// clipboard, the timer it answers, the rebuilt rectangles of the tempo overlay, highlights of a
// measure's symbols, and the links between paired drag handles that the edited staff shows in
// nudge mode.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/GDI/Clipboard.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/DravikFace.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::WholeScoreBuilder;

// A view that is never painting and counts what the controller asks of it.
class CountingView : public IScoreContextView
{
public:
    bool IsImagePane() const override { return false; }
    // There is no drawing context to lend, so the controller has to cope with null here.
    CDC* GetDrawingContext() override { return nullptr; }
    void ReleaseDrawingContext(CDC*) override {}
    bool IsPainting() const override { return false; }
    // Counts every request but keeps just the latest rectangle, so a test that reads m_lastArea
    // should look at it right after the call it is about.
    void InvalidateContent(const tagRECT& rect) override
    {
        ++m_nInvalidated;
        m_lastArea = rect;
    }
    // Shares the counter with InvalidateContent but leaves m_lastArea alone, since a full repaint
    // names no area.
    void RepaintAll(bool) override { ++m_nInvalidated; }
    void BumpVisualGeneration() override { ++m_nGeneration; }
    void UpdateAllViews() override { ++m_nUpdates; }
    // Keeps the identifiers in order of arrival, so a test can compare the whole list and notice
    // an extra one.
    void KillViewTimer(unsigned int nID) override { m_killed.push_back(nID); }

    int m_nInvalidated = 0;
    CRect m_lastArea{0, 0, 0, 0};
    int m_nGeneration = 0;
    int m_nUpdates = 0;
    std::vector<unsigned int> m_killed;
};

// "Print colors" off, "Show active staff" off.
class PlainSettings : public IPropertiesOwner
{
public:
    // Installs itself after its two items exist, so nobody can look up a setting that is not there
    // yet.
    PlainSettings()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropPrintColors, false, false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, false);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~PlainSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    // Borrowed, possibly null, and put back by the destructor.
    IPropertiesOwner* m_pPrevious = nullptr;
};

// No program settings: the score colours at their defaults, "Print colors" off.
class DefaultSettings
{
public:
    // The old owner is saved in the initializer list, which runs before the body sets the pointer
    // to null.
    DefaultSettings() : m_pPrevious(CGProperties::getInstance().m_pApp)
    {
        CGProperties::getInstance().m_pApp = nullptr;
    }
    ~DefaultSettings() { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// One part of two staves over two measures, clefs, and a note of the upper staff tied over
// the bar line; one page.
struct TiedScore
{
    // Chords must exist before the tie, which joins their notes, and the rectangles come last
    // because they depend on the arranged pages.
    TiedScore()
    {
        auto& grid = builder.AddPart(2, 2);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS);
        CStemChunk* pBefore = grid.Chord(0, 0, 24576, 0, 4, 0, {0x88004});
        CStemChunk* pAfter = grid.Chord(0, 1, 0, 0, 4, 0, {0x88004});
        // Joins note 0 of each chord. Both chords were given the same note value, one in measure 0
        // and one in measure 1.
        grid.Tie(0, pBefore->GetNotes().GetNoteOnPos(0), pAfter->GetNotes().GetNoteOnPos(0));
        // The first measure of the upper staff, which holds the treble clef that the highlight
        // tests look for.
        pMeasure = grid.Measure(0, 0);
        builder.PageTemplate(0, 77724, 100584);
        builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        pScore = &builder.Finish();
        pScore->RearrangePages(nullptr);
        pScore->CreateAllChunkRectangles();
    }

    WholeScoreBuilder builder;
    CScore* pScore = nullptr;
    CMeasure* pMeasure = nullptr;
};

TEST(ScoreContextOutput, CopyBitmapFromSelectionPutsThePrintedRectangleOnTheClipboard)
{
    // The music face has to be loaded before anything is drawn, as the ink count below includes
    // symbols.
    test::LoadDravikFace();
    DefaultSettings settings;
    TiedScore fixture;
    CountingView view;
    CScoreContext context(fixture.pScore, nullptr, &view);
    context.SetZoom(2.0);
    ASSERT_TRUE(context.Validate_Correct());
    const CRect page = context.GetDC().GetPageWithShadowRect(0);
    // Guards the later sizes: the selection is half the page wide and would be meaningless on an
    // empty rectangle.
    ASSERT_GT(page.Width(), 40);

    // Corners given the wrong way round name the same rectangle.
    CRect selection(page.left + page.Width() / 2, page.top + 90, page.left, page.top);
    // Left and right are swapped, as are top and bottom. For a page 800 wide the corners span 400
    // by 90 once put in order, which is the size expected of the picture.
    context.CopyBitmapFromSelection(&selection);
    // The copying flag covers the call alone, while the printing and monochrome settings can still
    // be read from the controller's DC afterwards.
    EXPECT_FALSE(context.IsCopyingBitmap());
    EXPECT_TRUE(context.GetDC().IsPrinting()) << "the picture is drawn as for printing";
    EXPECT_TRUE(context.GetDC().IsMonochrome()) << "without \"Print colors\" in black";

    // The caller owns the pixmap it gets. The second request further down must return an object of
    // its own, since both pointers delete theirs.
    std::unique_ptr<QPixmap> pPixmap(static_cast<QPixmap*>(GetClipboardData(kClipboardImage)));
    ASSERT_NE(pPixmap, nullptr);
    // A fixed 32-bit format lets the loop compare whole pixels and read the alpha value whatever
    // the pixmap used inside.
    const QImage image = pPixmap->toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.size(), QSize(page.Width() / 2, 90));
    int nPaper = 0;
    int nInk = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            // Paper is opaque pure white and ink is opaque and dark. Smoothed edges in between
            // count as neither, and the alpha test keeps transparent black from passing as ink.
            nPaper += rgb == 0xFFFFFFFF ? 1 : 0;
            nInk += qAlpha(rgb) == 255 && qGray(rgb) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(nPaper, image.width() * image.height() / 2) << "the page's paper";
    EXPECT_GT(nInk, 20) << "staff lines and symbols";

    // No rectangle, no picture: the clipboard keeps the last one.
    context.CopyBitmapFromSelection(nullptr);
    std::unique_ptr<QPixmap> pSame(static_cast<QPixmap*>(GetClipboardData(kClipboardImage)));
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(pSame->size(), pPixmap->size());
}

TEST(ScoreContextOutput, OnlyTimerFourIsAnsweredByUpdatingTheViewsOnce)
{
    TiedScore fixture;
    CountingView view;
    CScoreContext context(fixture.pScore, nullptr, &view);
    for (const unsigned int nID : {1u, 5u})
        context.Timer(nID);
    EXPECT_TRUE(view.m_killed.empty()) << "the view's own timers are not the controller's";
    // The auto-scroll and the end of a tablature number update no view.
    for (const unsigned int nID : {2u, 7u})
        context.Timer(nID);
    // These timers may well be killed, so just the view updates are checked for them.
    EXPECT_EQ(view.m_nUpdates, 0);
    // Drops whatever timers 2 and 7 left behind, so the comparison below sees timer four alone.
    view.m_killed.clear();
    context.Timer(CScoreContext::kTimerUpdateViews);
    EXPECT_EQ(view.m_nUpdates, 1);
    // The timer is killed as it is answered, exactly once, which makes it a single shot rather
    // than a repeating update.
    EXPECT_EQ(view.m_killed, std::vector<unsigned int>{CScoreContext::kTimerUpdateViews});
}

TEST(ScoreContextOutput, TheTempoHintRebuildsTheRectanglesOfTheCurrentPage)
{
    TiedScore fixture;
    CountingView view;
    CScoreContext context(fixture.pScore, nullptr, &view);
    context.SetZoom(1.0);
    ASSERT_TRUE(context.Validate_Correct());
    // Built again after the validation so that the staves start out ready, which the loop below
    // confirms. Without that, finding them not ready later would prove nothing.
    fixture.pScore->CreateAllChunkRectangles();
    const CZAZSystem* pLine = context.GetCurrentSystem();
    ASSERT_NE(pLine, nullptr);
    for (const CZAZStaff* pStaff : pLine->GetStaves())
        ASSERT_TRUE(pStaff->AreRectsReady());
    // Remembered after the setup, which may have raised the count itself.
    const int nGeneration = view.m_nGeneration;

    context.RecreateSystemRectanglesForTempoController();
    // Every staff of the line is checked, not just the current one, because the whole line has to
    // be laid out again.
    for (const CZAZStaff* pStaff : pLine->GetStaves())
        EXPECT_FALSE(pStaff->AreRectsReady()) << "laid out again at the next paint";
    EXPECT_GT(view.m_nGeneration, nGeneration) << "page pictures are stale";
}

TEST(ScoreContextOutput, AMeasureHighlightsEachSymbolOfOneAreaThroughTheController)
{
    PlainSettings settings;
    TiedScore fixture;
    CountingView view;
    CScoreContext context(fixture.pScore, nullptr, &view);
    context.SetZoom(1.0);
    ASSERT_TRUE(context.Validate_Correct());
    fixture.pScore->CreateAllChunkRectangles();
    // The pointer stays null if the measure has no clef, and the check after the loop stops the
    // test before it is used.
    CChunk* pClef = nullptr;
    for (CMeasureChunk* pChunk : fixture.pMeasure->GetChunks()) {
        if (pChunk->GetTag() == CClefChunk::kTag)
            pClef = pChunk;
    }
    ASSERT_NE(pClef, nullptr);
    // With a single area, the clef's state depends on one rectangle and the test need not care
    // about their order.
    ASSERT_EQ(pClef->GetRectIndexes().size(), 1u);

    fixture.pMeasure->HighlightStaffRects(&context, true);
    EXPECT_TRUE(pClef->IsHighlighted());
    EXPECT_GT(view.m_nInvalidated, 0) << "outside a paint each area is asked to repaint";
    fixture.pMeasure->HighlightStaffRects(&context, false);
    EXPECT_FALSE(pClef->IsHighlighted());
    // Without a controller the call does nothing. The clef was switched off just before, so
    // staying off shows that the request to switch on was ignored.
    fixture.pMeasure->HighlightStaffRects(nullptr, true);
    EXPECT_FALSE(pClef->IsHighlighted());
}

TEST(ScoreContextOutput, AHighlightOutsideAPaintRepaintsWhereTheSymbolShows)
{
    PlainSettings settings;
    TiedScore fixture;
    CountingView view;
    CScoreContext context(fixture.pScore, nullptr, &view);
    context.SetZoom(2.0);
    ASSERT_TRUE(context.Validate_Correct());
    fixture.pScore->CreateAllChunkRectangles();
    CChunk* pClef = nullptr;
    for (CMeasureChunk* pChunk : fixture.pMeasure->GetChunks()) {
        if (pChunk->GetTag() == CClefChunk::kTag)
            pClef = pChunk;
    }
    ASSERT_NE(pClef, nullptr);
    // The chunk holds indexes into a shared pool, and the controller wants the rectangle itself.
    // The clef's first area is used.
    CStaffRect* pArea = &(*pClef->GetRectPool())[pClef->GetRectIndexes().front()];
    context.Hilight(pArea, true, false);

    // The clef stands at the start of the upper staff's lines.
    const CScoreDC& dc = context.GetDC();
    ASSERT_FALSE(dc.GetPages().empty());
    ASSERT_FALSE(dc.GetPages()[0].staves.empty());
    const CDCStaffInfo& staff = dc.GetPages()[0].staves[0];
    const CRect& area = view.m_lastArea;
    // The staff's x is in hundredths at zoom 1, so it is multiplied by the zoom of 2.0 and divided
    // by 100: 1500 becomes 30. The top and the line distance are used as they are.
    const int nStaffLeft = static_cast<int>(staff.x * 2.0 / 100);
    const int nStaffTop = staff.top;
    // Five staff lines have four gaps between them: a top of 100 and a distance of 16 put the
    // bottom line at 164.
    const int nStaffBottom = staff.top + 4 * staff.lineDistance;
    EXPECT_TRUE(dc.GetPageWithShadowRect(0).PtInRect(area.CenterPoint()))
        << area.left << "," << area.top << " " << area.right << "," << area.bottom;
    // These four checks ask for an overlap with the start of the staff, not an exact rectangle.
    // The 60 leaves room for the clef's inset and a margin.
    EXPECT_LE(area.left, nStaffLeft + 60);
    EXPECT_GE(area.right, nStaffLeft);
    EXPECT_LT(area.top, nStaffBottom);
    EXPECT_GT(area.bottom, nStaffTop);
}

TEST(ScoreContextOutput, APageBringsTheControllerUpToDateBeforeReadingItsCurrentLine)
{
    TiedScore fixture;
    CountingView view;
    CScoreContext context(fixture.pScore, nullptr, &view);
    context.SetZoom(1.0);
    ASSERT_TRUE(context.Validate_Correct());
    context.SetSystemDlgMode(true, false);
    // A move of the current line leaves the controller stale until something validates it.
    context.SetCurrentSystemIndex(0);
    // Setting the index that was already current is enough to make the controller stale, so the
    // position itself does not change in this test.
    ASSERT_TRUE(context.IsStale());

    CZAZPage* pPage = fixture.builder.Part(0).GetFirstPage();
    ASSERT_NE(pPage, nullptr);
    test::RecordingScoreDC dc;
    // The page is laid out with the same DC it is drawn with, before the draw call.
    pPage->CalculateSelf(dc);
    CLineDrawState state;
    state.bSystemHighlight = true;
    // The page reaches the controller through this pointer while drawing. With the system
    // highlight on it needs the current line, so it has to validate first.
    state.pContext = &context;
    pPage->Draw(dc, &state, nullptr);
    // No call in the test validated the controller after it became stale, so the draw call must
    // have done it.
    EXPECT_FALSE(context.IsStale());
    EXPECT_EQ(context.GetCurrentPage(), pPage);
    EXPECT_EQ(context.GetCurrentSystem(), pPage->GetSystems().front());
}

// Logs the links between handles with the line staff that was current when each was drawn.
class LinkRecorder : public test::RecordingScoreDC
{
public:
    using CScoreDC::DrawEditShapePointConnection;
    // Replaces the drawing with a log entry. Naming the base's overloads in the class keeps them
    // callable, since this override would otherwise hide them.
    void DrawEditShapePointConnection(int32_t x1, int32_t nPitchEx1, int32_t x2, int32_t nPitchEx2) override
    {
        m_links.push_back(std::to_string(x1) + "," + std::to_string(nPitchEx1) + "-" + std::to_string(x2) + ","
                          + std::to_string(nPitchEx2));
    }
    std::vector<std::string> m_links;
};

TEST(ZAZStaffNudgeMode, TheEditedStaffLinksItsPairedHandles)
{
    TiedScore fixture;
    CZAZPage* pPage = fixture.builder.Part(0).GetFirstPage();
    ASSERT_NE(pPage, nullptr);
    CZAZSystem* pLine = pPage->GetSystems().front();
    CZAZStaff* pUpper = pLine->GetStaves()[0];
    CZAZStaff* pLower = pLine->GetStaves()[1];

    // Each row combines the mode with a current staff. Links are expected just when both fit:
    // nudge mode on, and the tied upper staff current.
    struct Case
    {
        const char* name;
        bool bNudge;
        CZAZStaff* pCurrent;
        bool bLinks;
    };
    const Case cases[] = {
        {"nudge mode on the tied staff", true, pUpper, true},
        {"nudge mode on the other staff", true, pLower, false},
        {"no nudge mode", false, pUpper, false},
    };
    for (const Case& c : cases) {
        // A new recorder for each row, so links from one draw cannot count for the next.
        LinkRecorder dc;
        pPage->CalculateSelf(dc);
        CLineDrawState state;
        state.bNudgeMode = c.bNudge;
        state.pCurrentStaff = c.pCurrent;
        pPage->Draw(dc, &state, nullptr);
        EXPECT_EQ(!dc.m_links.empty(), c.bLinks) << c.name;
        if (c.bLinks) {
            EXPECT_TRUE(pUpper->AreEditPointsReady()) << "the handles were made to draw their links";
            // A tie has two handles and each draws its link to the other, so one pair gives two
            // entries and the total stays even.
            EXPECT_EQ(dc.m_links.size() % 2, 0u) << "each partner draws the link";
        }
    }
}

} // namespace
} // namespace vq
