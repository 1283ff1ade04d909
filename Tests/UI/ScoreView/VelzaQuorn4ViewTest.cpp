// The score view in a score window, offscreen: a score from the builder drawn page by page on
// the grey ground beside the rulers, the status bar, the update hints, the waiting text, the
// page-picture cache against uncached painting, and a picture for review.

#include "UI/ScoreView/VelzaQuorn4View.h"

#include "ImageEditor/ImageSets.h"
#include "ImageEditor/MultiPageFiles.h"
#include "ImageEditor/Pdf/PdfPages.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Hint.h"
#include "Mac/MacMFC/Actions/ActionCallbacks.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/AssociatedImage.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/DravikFace.h"
#include "Support/EventLoop.h"
#include "Support/FrameFixture.h"
#include "Support/ImageBuilder.h"
#include "Support/MusicPage.h"
#include "Support/ProgramSettings.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreViewPaintCheck.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/EMFFrame.h"
#include "UI/EMFSplitter.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QToolButton>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// The rulers cover this many pixels at the top and left of the viewport, so every conversion from
// content to viewport coordinates below adds it on both axes.
constexpr int kBand = CVelzaQuorn4View::kRulerBand;
// Colours are compared as whole 32-bit values, alpha included; this is why Grab converts to ARGB32
// and the constants carry 0xFF in the top byte.
constexpr QRgb kGrey = 0xFFCCCCCC;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Two parts: two staves of four measures with a tied note over the first bar line, and one
// staff of two measures; letter-wide pages.
struct TwoPartFixture
{
    // The chords must exist before the tie, since the tie is made from the note pointers looked up
    // in them. The steps run from the parts to the page templates, and Finish closes the
    // description.
    TwoPartFixture()
    {
        auto& first = builder.AddPart(2, 4, "Upper");
        for (int i = 0; i < 4; ++i)
            first.Width(i, 15000);
        first.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        // The tie crosses the bar line because the first chord is in measure 0 and the second at
        // position 0 of measure 1. Both have pitch 0x88004, as a tie joins two notes of the same
        // pitch.
        CStemChunk* pBefore = first.Chord(0, 0, 24576, 0, 4, 0, {0x88004});
        CStemChunk* pAfter = first.Chord(0, 1, 0, 0, 4, 0, {0x88004});
        pTieBegin = pBefore->GetNotes().GetNoteOnPos(0);
        pTieEnd = pAfter->GetNotes().GetNoteOnPos(0);
        first.Tie(0, pTieBegin, pTieEnd);
        auto& second = builder.AddPart(1, 2, "Lower");
        second.Width(0, 15000).Width(1, 15000);
        // The sides are in the 8.5 to 11 ratio of a Letter page: 77724 / 8.5 and 100584 / 11 both
        // give 9144.
        builder.PageTemplate(0, 77724, 100584);
        builder.PageTemplate(1, 77724, 100584);
        builder.Finish();
    }
    WholeScoreBuilder builder;
    // Both pointers lead into the builder's own score. The window shows a clone of it, so a test
    // that needs the tied note on screen has to look it up in the document with FirstTiedNote.
    CNoteChunk* pTieBegin = nullptr;
    CNoteChunk* pTieEnd = nullptr;
};

// Opening the window is split from SetUp so that a derived fixture can write files, register
// commands or change settings first and then call Open with its own score. PrepareScore is the
// hook for changes to the document's copy. TearDown copes with a SetUp that stopped before Open.
class ScoreViewTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 640;

    void SetUp() override { Open(m_fixture.builder.Score()); }

    // Opens a score window on a copy of the score; what the views post is recorded instead of
    // run.
    void Open(CScore& source)
    {
        // A failed ASSERT in here leaves only this method, but gtest then skips the test body.
        // Tests can therefore use m_pView and m_pImagePane without checking them again.
        LoadDravikFace();
        // The list is static and outlives each test, so it is emptied here; otherwise the counts
        // of posted commands would include those of earlier tests.
        s_posted.clear();
        m_previousCallbacks = AfxGetActionCallbacks();
        // Only the posting entry of the copy is replaced, so the other callbacks go on working as
        // before.
        AFX_ACTION_CALLBACKS callbacks = m_previousCallbacks;
        // The lambda captures nothing, so it writes to the static list, which it can reach without
        // the fixture object.
        callbacks.pfnPostAction = [](unsigned int nID) { s_posted.push_back(nID); };
        AfxSetActionCallbacks(callbacks);
        // Tells TearDown that m_previousCallbacks holds something. A derived SetUp can fail before
        // Open, and restoring then would install callbacks that were never saved.
        m_bCallbacksSet = true;

        // The document gets its copy of the builder's score, as a clone of a part would.
        m_pDocument = new CVelzaQuorn4Doc;
        // The clone is made for this document and handed over to it, so the builder's score stays
        // as it was built and is not touched by what the tests do in the window.
        m_pDocument->SetScore(std::unique_ptr<CScore>(source.Clone(m_pDocument, nullptr)));
        ASSERT_NE(m_pDocument->GetScore(), nullptr);
        m_pDocument->SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        // The hook runs on the clone, before the layout and before the frame exists. Page images
        // tied here are therefore already in the score when the window opens and chooses its
        // panes.
        PrepareScore(*m_pDocument->GetScore());
        // The null part means every part is laid out, so the pages exist before the first view
        // asks for them.
        m_pDocument->GetScore()->RearrangePages(nullptr);

        CCreateContext context;
        // The frame is told the view class and the document through the context and makes its
        // panes from them; the test does not construct a view itself.
        context.m_pNewViewClass = RUNTIME_CLASS(CVelzaQuorn4View);
        context.m_pCurrentDoc = m_pDocument;
        m_pFrame = new CEMFFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Score", CFrameWnd::kFwsAddToTitle, CRect(0, 0, kWidth, kHeight),
                                     &m_mdi.Main(), &context));
        m_mdi.Area().addSubWindow(static_cast<QMdiSubWindow*>(m_pFrame->m_hWnd));
        m_pFrame->InitialUpdateFrame(m_pDocument, true);
        ASSERT_NE(m_pFrame->GetSplitter(), nullptr);
        // Row 0 of the splitter is the image pane and row 1 the score pane. Both are the same
        // class, so mixing up the rows would still pass the casts; the pane index tells them
        // apart.
        m_pImagePane = dynamic_cast<CVelzaQuorn4View*>(m_pFrame->GetSplitter()->GetPane(0, 0));
        m_pView = dynamic_cast<CVelzaQuorn4View*>(m_pFrame->GetSplitter()->GetPane(1, 0));
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NE(m_pImagePane, nullptr);
        // Events posted while the window was made are delivered before the refresh, and those the
        // refresh causes after it, so a test starts with a settled window.
        QCoreApplication::processEvents();
        m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintRefresh, nullptr);
        QCoreApplication::processEvents();
    }
    // What a fixture adds to the document's score before the window opens.
    virtual void PrepareScore(CScore&) {}
    // The order matters. The cache switch is static and would stay off for later tests. The window
    // goes next, and its callbacks are put back last, so that what it posts while closing is still
    // recorded and not run.
    void TearDown() override
    {
        CVelzaQuorn4View::SetPageCacheEnabled(true);
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        // Objects released with deleteLater need this explicit call, because processEvents outside
        // a running event loop does not deliver deferred deletes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_bCallbacksSet)
            AfxSetActionCallbacks(m_previousCallbacks);
    }

    // Grabbing paints the viewport at once, so this call is also what moves the page-draw counters
    // that the cache tests read. Taking the viewport and not the whole area leaves out the scroll
    // bars.
    QImage Grab() const
    {
        auto* pArea = static_cast<VQQtScrollArea*>(m_pView->m_hWnd);
        return pArea->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // A missing bar or pane gives an empty string, so the comparison in the test fails with a
    // readable message and no null pointer is followed.
    QString PaneText(int nPane) const
    {
        CStatusBarMac* pBar = m_pFrame->MacGetStatusBar();
        return pBar != nullptr && pBar->GetPaneButton(nPane) != nullptr ? pBar->GetPaneButton(nPane)->text()
                                                                        : QString();
    }
    // Where a content point (logical pixels) shows in the viewport.
    QPoint OnScreen(int x, int y) const
    {
        // Content point (100, 50) with the view scrolled to (40, 10) shows at (kBand + 60, kBand +
        // 40).
        const CPoint scroll = m_pView->GetScrollPosition();
        return QPoint(kBand + x - scroll.x, kBand + y - scroll.y);
    }

    static inline std::vector<unsigned int> s_posted;
    // Holds a value only while m_bCallbacksSet is true.
    AFX_ACTION_CALLBACKS m_previousCallbacks;
    bool m_bCallbacksSet = false;
    // Declared before the settings, the main window and the score, so the variable is set before
    // they are built and restored after they are gone.
    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    ProgramSettings m_settings;
    MdiFixture m_mdi;
    TwoPartFixture m_fixture;
    // The fixture does not delete the document, frame or views; TearDown destroys the frame's
    // window and then delivers the deferred deletes.
    CVelzaQuorn4Doc* m_pDocument = nullptr;
    CEMFFrame* m_pFrame = nullptr;
    CVelzaQuorn4View* m_pView = nullptr;
    CVelzaQuorn4View* m_pImagePane = nullptr;
};

TEST_F(ScoreViewTest, OpensAtHundredPercentAndPaintsThePageBesideTheRulers)
{
    ASSERT_NE(m_pView->GetContext(), nullptr);
    const double z = m_pView->GetZoom();
    // GetZoom is not the percentage the user sees: at 100 % on the status bar it is 100 divided by
    // the zoom factor, so a factor of 1.25 would give 80.
    EXPECT_NEAR(z, 100 / m_pView->GetZoomFactor(), 1e-9);
    EXPECT_EQ(m_pView->GetPaneIndex(), 1);
    EXPECT_EQ(m_pImagePane->GetPaneIndex(), 0);
    EXPECT_EQ(m_pView->GetOtherPane(), m_pImagePane);
    EXPECT_EQ(m_pImagePane->GetOtherPane(), m_pView);
    EXPECT_EQ(m_pView->GetDrumPatternBanner(), nullptr) << "no drum banner over two staves";
    EXPECT_DOUBLE_EQ(m_pImagePane->GetZoom(), z) << "both panes at one zoom";
    EXPECT_EQ(m_pView->GetLineSize(), CSize(static_cast<int>(z * 36), static_cast<int>(z * 36)));

    const QImage image = Grab();
    const CPoint scroll = m_pView->GetScrollPosition();
    // The page starts at the layout origin, scaled by the zoom and cut to whole pixels, after the
    // ruler band and less the scroll. With an origin of 50, a zoom of 80 and no scroll it would be
    // 40 pixels past the band.
    const int nPageLeft = kBand + static_cast<int>(CScoreDC::kLayoutOrigin * z / 100) - scroll.x;
    const int nPageTop = kBand + static_cast<int>(CScoreDC::kLayoutOrigin * z / 100) - scroll.y;
    // The samples keep a few pixels away from the page's edge on either side, so a rounding
    // difference of one pixel in the edge does not change the result.
    EXPECT_EQ(image.pixel(nPageLeft - 6, nPageTop + 100), kGrey) << "the ground left of the page";
    EXPECT_EQ(image.pixel(nPageLeft + 30, nPageTop - 6), kGrey) << "the ground above the page";
    EXPECT_EQ(image.pixel(nPageLeft + 30, nPageTop + 10), kWhite) << "the paper";
    EXPECT_NE(image.pixel(nPageLeft + 30, 5), kGrey) << "the top ruler covers the band";

    // The staff lines lie where the layout pass put them.
    CScoreDC& dc = m_pView->GetContext()->GetDC();
    // Both lists are checked before their first entries are used, as an empty layout would
    // otherwise be read out of bounds.
    ASSERT_FALSE(dc.GetPages().empty());
    ASSERT_FALSE(dc.GetPages()[0].staves.empty());
    const CDCStaffInfo& staff = dc.GetPages()[0].staves[0];
    int nDarkRows = 0;
    for (int line = 0; line < 5; ++line) {
        // The staff's x still has to be scaled by the zoom, while its top and line distance are
        // used as they stand, already in pixels. The 200 moves the sample well into the staff from
        // its left end.
        const QPoint at = OnScreen(static_cast<int>(staff.x * z / 100) + 200, staff.top + line * staff.lineDistance);
        // A line counts once when its own row or the row above is dark, which allows for rounding.
        // One that falls outside the image or under the ruler is not counted, so the total of five
        // also shows that the whole staff is in view.
        if (at.y() > kBand && at.y() < image.height() && at.x() < image.width())
            nDarkRows += IsDark(image.pixel(at)) || IsDark(image.pixel(at.x(), at.y() - 1)) ? 1 : 0;
    }
    EXPECT_EQ(nDarkRows, 5);
}

TEST_F(ScoreViewTest, StatusBarShowsPartPageAndZoom)
{
    // The page count is taken from the layout, not written down, so the expected text follows a
    // change in how the score breaks into pages. Part and page are shown counting from 1.
    const int nPages = static_cast<int>(m_pDocument->GetScore()->GetParts()[0]->GetPages().size());
    ASSERT_GT(nPages, 0);
    EXPECT_EQ(PaneText(CVelzaQuorn4View::kPanePart), QStringLiteral(" Part 1 / 2"));
    EXPECT_EQ(PaneText(CVelzaQuorn4View::kPanePage), QStringLiteral(" Page 1 / %1").arg(nPages));
    EXPECT_EQ(PaneText(CVelzaQuorn4View::kPaneZoom), QStringLiteral("100%"));
}

// A translation of the part format far longer than any fixed buffer.
class LongPartTranslator : public QTranslator
{
public:
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        // Matching on the source text alone changes this one format. The null string returned for
        // the rest means "no translation", and Qt falls back to the source text.
        if (QString::fromLatin1(sourceText) == QStringLiteral(" Part %d / %d"))
            return QString(190, QLatin1Char('x')) + QStringLiteral(" %d / %d");
        return QString();
    }
};

TEST_F(ScoreViewTest, ALongTranslatedPartFormatIsShownWhole)
{
    LongPartTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The two numbers are shown as they are passed, without adding one: 2 and 7 give " 2 / 7".
    // With the 190 letters in front the pane must hold 196 characters.
    m_pView->StatusBarPart(2, 7);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(PaneText(CVelzaQuorn4View::kPanePart), QString(190, QLatin1Char('x')) + QStringLiteral(" 2 / 7"));
}

// The first note of the document's score that is tied to a next one.
CNoteChunk* FirstTiedNote(CScore& score)
{
    // The search goes through the rectangle pool, so a chunk without a rectangle would not be
    // found. Creating them again also means that rectangle pointers should be taken after this
    // call.
    score.CreateAllChunkRectangles();
    CStaffRect::Pool& pool = score.GetStaffRects();
    // The loop covers the pool's whole capacity. A slot with no chunk or with another kind of
    // symbol gives null from the cast and is passed over. "First" is the order of the pool, which
    // need not be the order of the music.
    for (int32_t i = 0; i < pool.GetCapacity(); ++i) {
        auto* pNote = dynamic_cast<CNoteChunk*>(pool[i].GetChunk());
        if (pNote != nullptr && pNote->GetNextTiedNote() != nullptr)
            return pNote;
    }
    return nullptr;
}

// A MIDI note played from a score note, linked to it as the mirror links them, while it lives.
struct PlayedNote
{
    // The link is taken off again in the destructor because this note lives in the test body,
    // while the score lives on until TearDown closes the window.
    explicit PlayedNote(CNoteChunk* pChunk) { note.SetCorrespondingScoreNote(pChunk); }
    ~PlayedNote() { note.SetCorrespondingScoreNote(nullptr); }
    // The location is made from the address of the member, so the PlayedNote has to outlive the
    // locations and hints made from it.
    CMidiLocation At() { return CMidiLocation(&note, 1); }
    CMidiNote note{0, 60, 100, 0, 120};
};

TEST_F(ScoreViewTest, PlaybackHintLightsATieChainAsOneAndPutsItOut)
{
    CNoteChunk* pBegin = FirstTiedNote(*m_pDocument->GetScore());
    ASSERT_NE(pBegin, nullptr);
    CNoteChunk* pEnd = pBegin->GetNextTiedNote();
    ASSERT_NE(pEnd, nullptr);
    // Taken before either hint and compared after both, so it shows that the generation rose
    // somewhere over the pair.
    const uint64_t nGeneration = m_pView->GetVisualGeneration();

    PlayedNote playedEnd(pEnd);
    PlayedNote playedBegin(pBegin);
    // The chain is lit through its last note and put out through its first. A view that followed
    // ties in one direction only, or marked just the note it was given, would fail one of the
    // checks.
    CPlayHighlight on(playedEnd.At(), true);
    EXPECT_EQ(on.GetScoreNote(), pEnd) << "the score note of the playing MIDI note";
    m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintPlayHighlight, &on);
    EXPECT_TRUE(pBegin->IsHighlighted());
    EXPECT_TRUE(pEnd->IsHighlighted());
    CPlayHighlight off(playedBegin.At(), false);
    m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintPlayHighlight, &off);
    EXPECT_FALSE(pBegin->IsHighlighted());
    EXPECT_FALSE(pEnd->IsHighlighted());
    EXPECT_GT(m_pView->GetVisualGeneration(), nGeneration) << "cached page pictures are stale";
    // Without a chunk nothing happens.
    CPlayHighlight empty(CMidiLocation(), true);
    // There is no state to check here: the default location has no note, and the view has to
    // accept a hint that leads to no score note.
    m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintPlayHighlight, &empty);
}

TEST_F(ScoreViewTest, ALongOperationShowsPleaseWaitInsteadOfThePages)
{
    // The flag is on for just one grab. It is cleared before the checks so that the last one can
    // see the page come back at the same point.
    m_pDocument->SetDuringOperation(true);
    const QImage busy = Grab();
    m_pDocument->SetDuringOperation(false);
    const double z = m_pView->GetZoom();
    const CPoint scroll = m_pView->GetScrollPosition();
    const int nPageLeft = kBand + static_cast<int>(CScoreDC::kLayoutOrigin * z / 100) - scroll.x;
    const int nPageTop = kBand + static_cast<int>(CScoreDC::kLayoutOrigin * z / 100) - scroll.y;
    EXPECT_EQ(busy.pixel(nPageLeft + 30, nPageTop + 10), kGrey) << "no page while busy";
    int nInk = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 80; ++x)
            nInk += IsDark(busy.pixel(x, y)) ? 1 : 0;
    // More than ten dark pixels are asked for, so a few stray ones in the corner do not pass for
    // text.
    EXPECT_GT(nInk, 10) << "the waiting text at the corner";
    EXPECT_EQ(Grab().pixel(nPageLeft + 30, nPageTop + 10), kWhite) << "the page again afterwards";
}

TEST_F(ScoreViewTest, CachedAndUncachedPaintsAgreeOverAScript)
{
    // The steps each change one thing the page pictures depend on: scroll position, zoom, playback
    // highlight, hover highlight and colour setting. Comparing after each names the step at which
    // a kept picture went out of date.
    const ScoreViewPaintCheck check(*m_pView);
    EXPECT_TRUE(check.Compare("opened"));
    m_pView->SetScrollPosition(CPoint(40, 130));
    EXPECT_TRUE(check.Compare("scrolled"));
    m_pView->ZoomIn();
    EXPECT_TRUE(check.Compare("zoomed in"));
    CNoteChunk* pNote = FirstTiedNote(*m_pDocument->GetScore());
    ASSERT_NE(pNote, nullptr);
    PlayedNote played(pNote);
    CPlayHighlight on(played.At(), true);
    m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintPlayHighlight, &on);
    EXPECT_TRUE(pNote->IsHighlighted());
    EXPECT_TRUE(check.Compare("hint 1 on"));
    CPlayHighlight off(played.At(), false);
    m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintPlayHighlight, &off);
    EXPECT_TRUE(check.Compare("hint 1 off"));
    // The note was found through the pool, so it has at least one rectangle and front() is valid.
    // The pointer leads into the pool and is taken after FirstTiedNote has made the rectangles
    // anew.
    CStaffRect* pRect = &(*pNote->GetRectPool())[pNote->GetRectIndexes().front()];
    m_pView->GetContext()->Hilight(pRect, true, false);
    EXPECT_TRUE(check.Compare("hover highlight"));
    m_pView->GetContext()->Hilight(pRect, false, false);
    m_pView->OnRangeZoom(CScrollZoomView::kCmdZoom100);
    EXPECT_TRUE(check.Compare("back at 100 %"));
    // This change goes through the program settings and not through the view, so the painting has
    // to notice it by itself. It is set back afterwards because the setting is not part of the
    // window.
    m_settings.SetPropertyValue_bool(CScoreContext::kPropPrintColors, true);
    EXPECT_TRUE(check.Compare("print colours"));
    m_settings.SetPropertyValue_bool(CScoreContext::kPropPrintColors, false);
}

TEST_F(ScoreViewTest, AMouseMoveThatChangesNothingDrawsNoPage)
{
    // The first grab fills the page pictures. The count is then required to be above zero, since
    // an unchanged count would prove nothing if the counter never moved.
    Grab();
    const int nDraws = m_pView->GetPageDraws();
    ASSERT_GT(nDraws, 0);
    m_pView->OnMouseMove(0, CPoint(200, 200));
    m_pView->Invalidate(false);
    Grab();
    EXPECT_EQ(m_pView->GetPageDraws(), nDraws) << "the pages came from their pictures";
    // The counterpart to the check above: once the generation changes, the same grab has to draw,
    // which shows that the pictures are tied to the generation.
    m_pView->BumpVisualGeneration();
    Grab();
    EXPECT_GT(m_pView->GetPageDraws(), nDraws) << "a drawn-state change draws them again";
}

// A relayout of one part keeps the page pictures where it changed nothing drawn; one that
// checks everything draws the pages again.
TEST_F(ScoreViewTest, ARelayoutThatMovedNothingDrawsNoPage)
{
    const ScoreViewPaintCheck check(*m_pView);
    EXPECT_TRUE(check.Compare("opened"));
    // The comparison also paints without the cache, so one ordinary grab follows it before the
    // counters are read.
    Grab();
    const int nDraws = m_pView->GetPageDraws();
    const int nAreas = m_pView->GetPageAreaDraws();
    CScore& score = *m_pDocument->GetScore();
    // Only the first part is laid out, and with the check limited to what moved. Nothing did, so
    // neither the count of pages nor that of page areas may rise.
    score.RearrangePages(score.GetParts()[0], SpanCheck::kMovedOnly);
    m_pView->Invalidate(false);
    Grab();
    EXPECT_EQ(m_pView->GetPageDraws(), nDraws) << "a page drawn again";
    EXPECT_EQ(m_pView->GetPageAreaDraws(), nAreas) << "an area drawn again";
    EXPECT_TRUE(check.Compare("laid out again"));
    // A null part with the default check covers every part and has to draw again, even though the
    // layout comes out the same.
    score.RearrangePages(nullptr);
    m_pView->Invalidate(false);
    Grab();
    EXPECT_GT(m_pView->GetPageDraws(), nDraws) << "a relayout of every part kept the pictures";
}

TEST_F(ScoreViewTest, TheScorePaneAloneStartsTheHandToolOnce)
{
    QCoreApplication::processEvents();
    // Two views were created, yet the command is expected once: the image pane must not post it. A
    // second initial update of the score pane must not post it again either.
    EXPECT_EQ(std::count(s_posted.begin(), s_posted.end(), CVelzaQuorn4View::kCmdHandTool), 1);
    m_pView->OnInitialUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(s_posted.begin(), s_posted.end(), CVelzaQuorn4View::kCmdHandTool), 1);
}

TEST_F(ScoreViewTest, ActivationRefreshesAndEnablesTheStatusBarItems)
{
    CStatusBarMac* pBar = m_pFrame->MacGetStatusBar();
    ASSERT_NE(pBar, nullptr);
    // A missing pane makes the result false for either state, so a bar without its panes cannot
    // satisfy one of the two checks by chance.
    const auto itemsEnabled = [pBar](bool bEnabled) {
        for (int i = 0; i < CStatusBarMac::kCommandPaneCount; ++i) {
            if (pBar->GetPane(i) == nullptr || pBar->GetPane(i)->isEnabled() != bEnabled)
                return false;
        }
        return true;
    };
    m_pView->OnActivateView(false, m_pImagePane, m_pView);
    EXPECT_TRUE(itemsEnabled(false));
    // The marker text can only disappear if activation writes the pane again, which is how the
    // refresh is seen.
    pBar->SetPaneText(CVelzaQuorn4View::kPanePart, "stale", true);
    m_pView->OnActivateView(true, m_pView, m_pImagePane);
    EXPECT_TRUE(itemsEnabled(true));
    EXPECT_EQ(PaneText(CVelzaQuorn4View::kPanePart), QStringLiteral(" Part 1 / 2")) << "every view refreshed";
}

TEST_F(ScoreViewTest, TimersReachTheControllerWhichAnswersTimerFourOnce)
{
    CStatusBarMac* pBar = m_pFrame->MacGetStatusBar();
    ASSERT_NE(pBar, nullptr);
    pBar->SetPaneText(CVelzaQuorn4View::kPanePart, "stale", true);
    // The minute timer must leave the marker text alone, so the later change is due to the second
    // timer, whose id belongs to the controller.
    m_pView->OnTimer(CVelzaQuorn4View::kTimerMinute);
    EXPECT_EQ(PaneText(CVelzaQuorn4View::kPanePart), QStringLiteral("stale"));
    m_pView->OnTimer(CScoreContext::kTimerUpdateViews);
    EXPECT_EQ(PaneText(CVelzaQuorn4View::kPanePart), QStringLiteral(" Part 1 / 2"));
}

TEST_F(ScoreViewTest, AHoveredSymbolDrawsNoPageAtEveryPaint)
{
    CNoteChunk* pNote = FirstTiedNote(*m_pDocument->GetScore());
    ASSERT_NE(pNote, nullptr);
    ASSERT_TRUE(m_pView->GetContext()->ValidateIfStale());
    // The layout is validated first, and the rectangle is looked up after that, so the pointer
    // belongs to the current pass.
    m_pView->GetContext()->SetHilightRect(&(*pNote->GetRectPool())[pNote->GetRectIndexes().front()]);
    // Two grabs let the highlight be applied and painted before the counters are read.
    Grab();
    Grab();
    EXPECT_TRUE(pNote->IsHighlighted());
    const int nDraws = m_pView->GetPageDraws();
    const uint64_t nGeneration = m_pView->GetVisualGeneration();
    // Each paint sets the hover highlight again. If that raised the generation, every paint would
    // make its own pictures stale and the cache would never be used while the mouse is on a
    // symbol.
    for (int i = 0; i < 3; ++i) {
        m_pView->Invalidate(false);
        Grab();
    }
    EXPECT_EQ(m_pView->GetVisualGeneration(), nGeneration) << "highlighting it again changes no page";
    EXPECT_EQ(m_pView->GetPageDraws(), nDraws);
}

// One part of one percussion staff.
struct DrumFixture
{
    // Both conditions for the banner are met here: the score has a single staff, and that staff
    // has a percussion clef. The two-part score of the base fixture has neither.
    DrumFixture()
    {
        auto& part = builder.AddPart(1, 2, "Drums");
        part.Width(0, 15000).Width(1, 15000);
        part.Clef(0, 0, CLEF_PERCUSSION);
        builder.PageTemplate(0, 77724, 100584);
        builder.Finish();
    }
    WholeScoreBuilder builder;
};

class DrumBannerTest : public ScoreViewTest
{
protected:
    // The base SetUp is not called, because it would open the two-part score.
    void SetUp() override
    {
        // The percussion-map command exists, so that the banner's button can follow it.
        VQQtActionManager::Get()->RegisterAction<CVelzaQuorn4View>(CVelzaQuorn4View::kCmdPercussionMap,
                                                                   [](CObject*) {});
        Open(m_drums.builder.Score());
    }
    DrumFixture m_drums;
};

TEST_F(DrumBannerTest, OnePercussionStaffShowsTheBannerOverTheScorePane)
{
    QWidget* pBanner = m_pView->GetDrumPatternBanner();
    ASSERT_NE(pBanner, nullptr);
    EXPECT_EQ(m_pImagePane->GetDrumPatternBanner(), nullptr);
    auto* pArea = static_cast<VQQtScrollArea*>(m_pView->m_hWnd);
    // The banner is a child of the viewport, so it lies over the score and goes away with the
    // pane.
    EXPECT_EQ(pBanner->parentWidget(), pArea->viewport());
    EXPECT_FALSE(pBanner->isHidden());
    EXPECT_EQ(pBanner->objectName(), QStringLiteral("CDrumPatternBanner"));

    auto* pOpen = pBanner->findChild<QPushButton*>(QStringLiteral("btnOpenMap"));
    auto* pSave = pBanner->findChild<QPushButton*>(QStringLiteral("btnSavePattern"));
    auto* pCancel = pBanner->findChild<QPushButton*>(QStringLiteral("btnCancel"));
    ASSERT_NE(pOpen, nullptr);
    ASSERT_NE(pSave, nullptr);
    ASSERT_NE(pCancel, nullptr);
    EXPECT_EQ(pOpen->text(), QStringLiteral("Open Map"));
    EXPECT_EQ(pSave->text(), QStringLiteral("Save Pattern"));
    EXPECT_EQ(pCancel->text(), QStringLiteral("Cancel"));

    // "Open Map" follows its command's state and runs it.
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(CVelzaQuorn4View::kCmdPercussionMap);
    ASSERT_NE(pAction, nullptr);
    int nTriggered = 0;
    // The count is taken on the command's action and not on the button, so it shows that the click
    // reaches the command.
    QObject::connect(pAction, &QAction::triggered, pBanner, [&nTriggered]() { ++nTriggered; });
    pAction->setEnabled(false);
    EXPECT_FALSE(pOpen->isEnabled());
    // Enabling comes before the click because Qt ignores click() on a disabled button.
    pAction->setEnabled(true);
    EXPECT_TRUE(pOpen->isEnabled());
    pOpen->click();
    EXPECT_EQ(nTriggered, 1);
    // No command makes drum patterns yet: the button cannot be pressed.
    if (VQQtActionManager::Get()->GetAction(CVelzaQuorn4View::kCmdSaveDrumPattern) == nullptr) {
        EXPECT_FALSE(pSave->isEnabled());
    }

    pCancel->click();
    // Cancel hides the banner and does not delete it, so the pointer can still be used here.
    EXPECT_TRUE(pBanner->isHidden());
}

// The first part's first page has a scanned image; setting 8373 chooses the panes.
class PaneChoiceTest : public ScoreViewTest, public ::testing::WithParamInterface<int>
{
protected:
    // The file and the setting have to be in place before Open: Open calls PrepareScore, which
    // ties the file, and the window then reads the setting to choose its panes.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A scanned page of 10 x 20 pixels of ink at 300 dpi.
        m_strScan = m_dir.path() + QStringLiteral("/scan.tif");
        ASSERT_EQ(SaveImageAs(m_strScan.toUtf8().constData(),
                              ImageBuilder(10, 20, kImgBlackWhite).Block(0, 0, 10, 20, 1).Dpi(300, 300).Build(),
                              kSaveTiffGroup4),
                  kImgOk);
        m_settings.SetPropertyValue_int(CVelzaQuorn4View::kPropPanes, GetParam());
        Open(m_fixture.builder.Score());
    }
    void TearDown() override
    {
        // The window is closed before the setting is put back, so it does not see the change.
        // Putting it back keeps the parameter of this run out of later tests.
        ScoreViewTest::TearDown();
        m_settings.SetPropertyValue_int(CVelzaQuorn4View::kPropPanes, CVelzaQuorn4View::kPanesBoth);
    }
    void PrepareScore(CScore& score) override
    {
        // The association index and the page within the file both count from 0 here.
        ASSERT_TRUE(
            score.GetParts()[0]->GetImages().SetAssociation(0, m_strScan.toStdString(), 0, CString(), CString()));
    }

    // The directory is removed when the fixture is destroyed, which is after TearDown has closed
    // the window that shows the scan.
    QTemporaryDir m_dir;
    QString m_strScan;
};

TEST_P(PaneChoiceTest, AScoreWithImagesOpensWithThePanesTheSettingNames)
{
    ASSERT_TRUE(m_pDocument->GetScore()->HasAnyValidAssociation());
    CEMFSplitter* pSplitter = m_pFrame->GetSplitter();
    const int nExpected = GetParam();
    // The panes are switched through events after the window has opened, hence the wait. The check
    // follows separately, so a timeout reports the split type that was found.
    PumpEventsUntil([pSplitter, nExpected]() { return pSplitter->GetSplitType() == nExpected; }, 2000);
    EXPECT_EQ(pSplitter->GetSplitType(), nExpected);
}

INSTANTIATE_TEST_SUITE_P(Setting8373, PaneChoiceTest,
                         ::testing::Values(CVelzaQuorn4View::kPanesBoth, CVelzaQuorn4View::kPanesImagesOnly,
                                           CVelzaQuorn4View::kPanesScoreOnly));

// Scanned pages written by the imaging library and tied to the score's first pages: a grey LZW
// TIFF at 150 dpi (fitted to the page) and the second page of a Group 4 TIFF at 300 dpi.
class PageImagesScreenshot : public ScoreViewTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_strGrey = m_dir.path() + QStringLiteral("/scan.tif");
        m_strPages = m_dir.path() + QStringLiteral("/pages.tif");
        std::vector<ImgPtr> grey;
        // Both scans are the same size on paper: 1240 / 150 and 2480 / 300 are 8.27 inches wide,
        // 1754 / 150 and 3508 / 300 are 11.69 inches high. Only the resolution differs.
        grey.push_back(ImageBuilder(1240, 1754, kImgGrey)
                           .Bimodal(2, 40, 215, 20, 0.001)
                           .ScorePage(6, 0, 30)
                           .Dpi(150, 150)
                           .Build());
        ASSERT_EQ(SaveImagesAs(QFile::encodeName(m_strGrey).constData(), std::move(grey), kSaveTiffLzw), 0);
        std::vector<ImgPtr> pages;
        // Three pages are written and only the middle one is tied, so a wrong page index would
        // show a page drawn with 10 or 12 in place of 11.
        for (int i = 0; i < 3; ++i)
            pages.push_back(
                ImageBuilder(2480, 3508, kImgBlackWhite).ScorePage(10 + i, 0.0005, 1).Dpi(300, 300).Build());
        ASSERT_EQ(SaveImagesAs(QFile::encodeName(m_strPages).constData(), std::move(pages), 4), 0);
        m_settings.SetPropertyValue_int(CVelzaQuorn4View::kPropPanes, CVelzaQuorn4View::kPanesBoth);
        Open(m_fixture.builder.Score());
    }
    void PrepareScore(CScore& score) override
    {
        CAssociatedImage& images = score.GetParts()[0]->GetImages();
        ASSERT_TRUE(images.SetAssociation(0, m_strGrey.toStdString(), 0, CString(), CString()));
        // Index 1 in the file is the second of its three pages, tied to the score's second page.
        ASSERT_TRUE(images.SetAssociation(1, m_strPages.toStdString(), 1, CString(), CString()));
    }
    QTemporaryDir m_dir;
    QString m_strGrey;
    QString m_strPages;
};

TEST_F(PageImagesScreenshot, ThePaneShowsTheTiedPages)
{
    // This check stands before the skip, so writing and tying the files is still tested when no
    // picture is asked for.
    ASSERT_TRUE(m_pDocument->GetScore()->HasAnyValidAssociation());
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    CEMFSplitter* pSplitter = m_pFrame->GetSplitter();
    PumpEventsUntil([pSplitter]() { return pSplitter->GetSplitType() == CVelzaQuorn4View::kPanesBoth; }, 2000);
    m_pFrame->m_hWnd->resize(1100, 800);
    // The splitter gives the upper pane its height while events are handled. A grab before that
    // would show the score alone.
    PumpEventsUntil([this]() { return m_pFrame->GetSplitter()->GetTopViewHeight() > 0; });
    QCoreApplication::processEvents();
    const QImage window = m_pFrame->m_hWnd->grab().toImage();
    EXPECT_TRUE(window.save(strPath, "PNG")) << strPath.toStdString();
}

// A page of music the program drew, written as a Letter PDF, converted to TIFF through the PDF
// pages and tied to the score's first page as the association dialog ties a TIFF (its first
// image page); a damaged PDF fails with the conversion's message and writes nothing.
class PdfPagesScreenshot : public ScoreViewTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString pdf = m_dir.path() + QStringLiteral("/page.pdf");
        m_strTiff = m_dir.path() + QStringLiteral("/page.tif");
        {
            QPdfWriter writer(pdf);
            // The resolution is set before the painter starts, so the viewport read below is the
            // printable area in dots at 300 per inch.
            writer.setResolution(300);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            QPainter painter(&writer);
            const QImage page = DrawMusicPage(6).grey;
            const QRect area = painter.viewport();
            // The picture is enlarged or reduced to fit the area with its proportions kept, and
            // starts at the top left corner. When the block ends the painter closes before the
            // writer, which completes the file for the conversion below.
            painter.drawImage(QRect(area.topLeft(), page.size().scaled(area.size(), Qt::KeepAspectRatio)), page);
        }
        // Message boxes are recorded while this object lives, so a failing conversion does not
        // stop the run on a dialog. The empty list shows that it reported nothing.
        ScriptedMessageBoxResponder boxes;
        ASSERT_TRUE(ConvertPdfToTiff(QFile::encodeName(pdf).constData(), QFile::encodeName(m_strTiff).constData()));
        EXPECT_TRUE(boxes.Boxes().empty());
        m_settings.SetPropertyValue_int(CVelzaQuorn4View::kPropPanes, CVelzaQuorn4View::kPanesBoth);
        Open(m_fixture.builder.Score());
    }
    // The last argument counts the image pages from 1, unlike the page index of SetAssociation,
    // which counts from 0.
    void PrepareScore(CScore& score) override { score.AssociateImage(0, 0, m_strTiff.toStdString(), 1); }
    QTemporaryDir m_dir;
    QString m_strTiff;
};

TEST_F(PdfPagesScreenshot, TheConvertedPageShowsBesideTheScore)
{
    ASSERT_TRUE(m_pDocument->GetScore()->HasAnyValidAssociation());
    CEMFSplitter* pSplitter = m_pFrame->GetSplitter();
    PumpEventsUntil([pSplitter]() { return pSplitter->GetSplitType() == CVelzaQuorn4View::kPanesBoth; }, 2000);
    EXPECT_EQ(pSplitter->GetSplitType(), CVelzaQuorn4View::kPanesBoth);
    // A damaged PDF: the conversion's message, and no file.
    const QString damaged = m_dir.path() + QStringLiteral("/damaged.pdf");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file has a valid header, but its object is never closed and no cross-reference table
        // or trailer follows.
        file.write("%PDF-1.4\n1 0 obj << /Type /Catalog >>");
    }
    const QString target = m_dir.path() + QStringLiteral("/damaged.tif");
    ScriptedMessageBoxResponder boxes;
    EXPECT_FALSE(ConvertPdfToTiff(QFile::encodeName(damaged).constData(), QFile::encodeName(target).constData()));
    // The count is asserted before the first box is read, and it also shows that a failure is
    // reported once.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "PDF to Tiff conversion failed.");
    EXPECT_FALSE(QFile::exists(target));

    const QString strPath = ScreenshotPath();
    // The skip comes after the checks of the damaged file, so they run whether or not a picture is
    // asked for.
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    m_pFrame->m_hWnd->resize(1100, 800);
    PumpEventsUntil([this]() { return m_pFrame->GetSplitter()->GetTopViewHeight() > 0; });
    QCoreApplication::processEvents();
    const QImage window = m_pFrame->m_hWnd->grab().toImage();
    EXPECT_TRUE(window.save(strPath, "PNG")) << strPath.toStdString();
}

TEST_F(ScoreViewTest, WithoutImagesTheScoreOpensAlone)
{
    QCoreApplication::processEvents();
    // The fixture ties no image and leaves the pane setting alone, so this is the case in which
    // the score has nothing to show in the upper pane.
    EXPECT_EQ(m_pFrame->GetSplitter()->GetSplitType(), CVelzaQuorn4View::kPanesScoreOnly);
}

TEST_F(ScoreViewTest, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    // This score has no images and opens with one pane, so both have to be asked for. The wait
    // lets the upper one get its height before the grab.
    m_pFrame->GetSplitter()->ShowNormalizet2Views();
    PumpEventsUntil([this]() { return m_pFrame->GetSplitter()->GetTopViewHeight() > 0; });
    QCoreApplication::processEvents();
    // The window's status bar is shown by the main frame it is handed to; here it is drawn
    // under the window.
    const QImage window = m_pFrame->m_hWnd->grab().toImage();
    CStatusBarMac* pBar = m_pFrame->MacGetStatusBar();
    ASSERT_NE(pBar, nullptr);
    // The bar is not laid out by a main frame here, so it gets the window's width and the height
    // it asks for by itself.
    pBar->resize(window.width(), pBar->sizeHint().height());
    const QImage bar = pBar->grab().toImage();
    QImage both(window.width(), window.height() + bar.height(), QImage::Format_RGB32);
    // The pixels of a new QImage are not initialised, so the canvas is filled first. Its height is
    // the sum of both parts: 640 and 22 would make 662, with the bar starting at row 640.
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, window);
        painter.drawImage(0, window.height(), bar);
    }
    EXPECT_TRUE(both.save(strPath, "PNG")) << strPath.toStdString();
}

} // namespace
} // namespace vq::test
