// Painting a page of a large score through the editing controller, as the score view does:
// one page of a part of 16 staves by 400 measures offscreen, at 100 dpi and at the view's
// 100 % (the default screen calibration), cold (the first paint after a layout pass, with a
// new controller and so empty font caches), warm (a full redraw of the page with the fonts
// kept) and as the blit of the page's cached picture; and the re-layout after a one-note edit
// near measure 1,000 of a part of 2 staves by 1,200 measures, from the end of the edit to a
// valid controller; span symbols entered over a selection (see BM_SlurOverTwoNotes); notes
// entered and changed through the controller (see BM_NoteEntry). Not a test: it reports figures.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/BenchmarkMusic.h"
#include "Support/BenchmarkRun.h"
#include "Support/DravikFace.h"
#include "Support/Screenshot.h"

#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace vq;

// The zoom of 100 dots to the inch, and the zoom the view opens with: 100 % with a measured
// calibration line of 4.3 inches.
constexpr double kZoom100Dpi = 10000.0 / 9144.0;
constexpr double kZoomView100 = 100.0 / (4.3 * 0.291 * 72.0);

// The entered note's place: the staff's middle line.
const uint32_t kMiddleLine = test::BenchmarkMusic::OnStaff(4);

class ImageView : public IScoreContextView
{
public:
    bool IsImagePane() const override { return false; }
    CDC* GetDrawingContext() override { return nullptr; }
    void ReleaseDrawingContext(CDC*) override {}
    bool IsPainting() const override { return false; }
    void InvalidateContent(const tagRECT&) override {}
    void RepaintAll(bool) override {}
    void BumpVisualGeneration() override {}
};

// The benchmark music on the default pages (letter, with the default margins), laid out.
void FillScore(test::WholeScoreBuilder& whole, int nStaves, int nMeasures)
{
    test::BenchmarkMusic::Write(whole, nStaves, nMeasures, {.pszName = "Big"});
}

std::unique_ptr<test::WholeScoreBuilder> BuildScore(int nStaves, int nMeasures)
{
    auto pWhole = std::make_unique<test::WholeScoreBuilder>();
    FillScore(*pWhole, nStaves, nMeasures);
    return pWhole;
}

test::WholeScoreBuilder& Big()
{
    static std::unique_ptr<test::WholeScoreBuilder> s_pScore = BuildScore(16, 400);
    return *s_pScore;
}

// Draws a page (the first by default) into the image whole, as the view redraws a page whose
// layout changed; the page's rectangle in logical pixels.
CRect DrawFirstPage(CScoreContext& context, QImage& image, int nPage = 0)
{
    const CRect page = context.GetDC().GetPageWithShadowRect(nPage);
    image.fill(Qt::transparent);
    CDC dc(nullptr, new QPainter(&image), nullptr);
    dc.SetViewportOrg(CPoint(-page.left, -page.top));
    context.DrawScore(&dc, page);
    return page;
}

QImage PageImage(CScoreContext& context, int nPage = 0)
{
    context.Validate_Correct();
    const CRect page = context.GetDC().GetPageWithShadowRect(nPage);
    return QImage(page.Width(), page.Height(), QImage::Format_ARGB32_Premultiplied);
}

void BM_PagePaintCold(benchmark::State& state)
{
    const double dZoom = state.range(0) == 0 ? kZoom100Dpi : kZoomView100;
    CScore& score = Big().Score();
    ImageView view;
    for (auto _ : state) {
        state.PauseTiming();
        score.RearrangePages(nullptr);
        auto pContext = std::make_unique<CScoreContext>(&score, nullptr, &view);
        pContext->SetZoom(dZoom);
        state.ResumeTiming();
        QImage image = PageImage(*pContext);
        DrawFirstPage(*pContext, image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_PagePaintWarm(benchmark::State& state)
{
    const double dZoom = state.range(0) == 0 ? kZoom100Dpi : kZoomView100;
    CScore& score = Big().Score();
    ImageView view;
    CScoreContext context(&score, nullptr, &view);
    context.SetZoom(dZoom);
    QImage image = PageImage(context);
    DrawFirstPage(context, image);
    for (auto _ : state) {
        DrawFirstPage(context, image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_PageBlitCached(benchmark::State& state)
{
    const double dZoom = state.range(0) == 0 ? kZoom100Dpi : kZoomView100;
    CScore& score = Big().Score();
    ImageView view;
    CScoreContext context(&score, nullptr, &view);
    context.SetZoom(dZoom);
    QImage page = PageImage(context);
    DrawFirstPage(context, page);
    QImage target(page.width() + 40, page.height() + 40, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QPoint(20, 20), page);
        painter.end();
        benchmark::DoNotOptimize(target.bits());
    }
}

// A one-note edit near measure 1,000, then the layout and the controller valid again.
void BM_RelayoutAfterOneNoteEdit(benchmark::State& state)
{
    static std::unique_ptr<test::WholeScoreBuilder> s_pLong = BuildScore(2, 1200);
    CScore& score = s_pLong->Score();
    ImageView view;
    CScoreContext context(&score, nullptr, &view);
    context.SetZoom(kZoomView100);
    context.Validate_Correct();
    CPart& part = s_pLong->Part(0);
    for (auto _ : state) {
        // The edit itself is the caller's; what follows it is measured.
        score.InvalidateLayout();
        score.RearrangePages(&part);
        context.Validate_Correct();
        benchmark::DoNotOptimize(context.GetCurrentPage());
    }
}

// Span symbols entered over a selection, each with its undo step recorded: a slur over two
// notes of measure 390 of the 16 x 400 part to a valid controller, and the tuplet of every
// similar group applied over a staff of 400 measures, each holding a beamed group of three
// eighths. Warm: the same controller again; cold: a new controller (empty caches) each time.
class SpanDocument : public IOperationDocument
{
public:
    SpanDocument(int nStaves, int nMeasures, bool bGroups)
    {
        m_undo.SetDocument(this);
        if (!bGroups) {
            FillScore(m_whole, nStaves, nMeasures);
            return;
        }
        test::ScoreBuilder& grid = m_whole.AddPart(nStaves, nMeasures, "Groups");
        grid.Time(0, 4, 4);
        grid.Clef(0, 0, CLEF_TREBLE);
        for (int column = 0; column < nMeasures; ++column) {
            grid.Meter(0, column, 4, 4);
            std::vector<CDurationChunk*> group;
            for (int i = 0; i < 3; ++i)
                group.push_back(grid.Chord(0, column, 1 + 4096 * i, 0, static_cast<ZAZ_DURATION>(kEighth), 0,
                                           {test::BenchmarkMusic::OnStaff(2 * i)}));
            grid.Beam(0, {group[0], group[1], group[2]});
            grid.Chord(0, column, 16384, 0, CDurationChunk::kHalf, 0, {kMiddleLine});
        }
        CScore& score = m_whole.Finish();
        score.SetupTimePositions();
        m_whole.Part(0).GetSystemManager()->Punctuate(nullptr);
        score.RearrangePages(nullptr);
    }
    IScoreLookup* GetOperationScore() override { return &m_whole.Score(); }
    IMidiLookup* GetOperationMidi() override { return nullptr; }
    void SetModified(bool) override {}

    static constexpr int kEighth = CDurationChunk::kQuarter + 1;
    test::WholeScoreBuilder m_whole;
    CUndoManager m_undo;
    CScoreOperator m_operator{this, &m_undo, m_whole.Document().GetIDGen()};
};

class YesView : public ImageView
{
public:
    int AskCheckedQuestion(const CString&, const CString&, const CString&, bool& bChecked) override
    {
        bChecked = false;
        return kAnswerYes;
    }
};

std::unique_ptr<CScoreContext> SpanContext(SpanDocument& document, IScoreContextView& view, int nMeasure)
{
    auto pContext = std::make_unique<CScoreContext>(&document.m_whole.Score(), &document.m_operator, &view);
    pContext->SetZoom(kZoomView100);
    pContext->Validate_Correct();
    pContext->GoTo(kGoToMeasure, nMeasure);
    pContext->Validate_Correct();
    return pContext;
}

void BM_SlurOverTwoNotes(benchmark::State& state)
{
    static SpanDocument s_document(16, 400, false);
    constexpr int kMeasure = 390;
    ImageView view;
    std::unique_ptr<CScoreContext> pContext = SpanContext(s_document, view, kMeasure);
    CMeasure* pMeasure = s_document.m_whole.Part(0).GetSystemManager()->GetSystemRef(kMeasure - 1)->GetMeasureRef(0);
    CSelection selection;
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        if (pVE != nullptr && pVE->GetVoiceChunk(0) != nullptr && selection.GetChunkList().size() < 2)
            selection.AddChunk(pVE->GetVoiceChunk(0));
    }
    for (auto _ : state) {
        if (state.range(0) == 1) {
            state.PauseTiming();
            pContext = SpanContext(s_document, view, kMeasure);
            state.ResumeTiming();
        }
        pContext->InsertSlur(&selection, false);
        benchmark::DoNotOptimize(pContext->GetCurrentPage());
        state.PauseTiming();
        if (!s_document.m_undo.Undo())
            state.SkipWithError("the slur made no step");
        pContext->ValidateIfStale();
        state.ResumeTiming();
    }
}

void BM_AutoTupletsOverAStaff(benchmark::State& state)
{
    static SpanDocument s_document(1, 400, true);
    YesView view;
    std::unique_ptr<CScoreContext> pContext = SpanContext(s_document, view, 1);
    CDurString durations;
    for (int i = 0; i < 3; ++i)
        durations.Add(false, SpanDocument::kEighth, 0);
    for (auto _ : state) {
        if (state.range(0) == 1) {
            state.PauseTiming();
            pContext = SpanContext(s_document, view, 1);
            state.ResumeTiming();
        }
        pContext->AutoTuplets(durations, 3, 2, 0, CString("3"), 0);
        benchmark::DoNotOptimize(pContext->GetCurrentPage());
        state.PauseTiming();
        if (!s_document.m_undo.Undo())
            state.SkipWithError("no tuplet was applied");
        s_document.m_whole.Score().SetupTimePositions();
        pContext->ValidateIfStale();
        state.ResumeTiming();
    }
}

// Notes entered through the controller with automatic beams and spacing on, each with its undo
// step, to a valid controller and the shown page's picture drawn again as the view's page cache
// does it (only the area the relayout changed, when that is known): a quarter into measure 390
// of staff 8 of the 16 x 400 part, into its last measure (400) and into measure 1,000 of staff 2
// of a 2 x 1,200 part, its undo, and 100 selected stems changed by ChangeSelectedStems (one step
// each). Warm: the same controller again; cold: a new one. BM_FirstNoteEntry times the first
// entry of the process after the page was drawn: a cold figure only when run alone in a fresh
// process (--benchmark_filter=BM_FirstNoteEntry).
struct EntryPlace
{
    int nStaves;
    int nMeasures;
    int nRow;
    int nMeasure;
};

// The places by the benchmarks' first argument: 0 measure 390 of 16 x 400, 1 measure 1,000 of
// 2 x 1,200, 2 the last measure of 16 x 400.
EntryPlace EntryPlaceOf(int64_t nPlace)
{
    switch (nPlace) {
    case 1:
        return {2, 1200, 1, 1000};
    case 2:
        return {16, 400, 7, 400};
    default:
        return {16, 400, 7, 390};
    }
}

SpanDocument& EntryDocumentOf(const EntryPlace& place)
{
    static SpanDocument s_big(16, 400, false);
    static std::unique_ptr<SpanDocument> s_pLong;
    if (place.nStaves == 16)
        return s_big;
    if (s_pLong == nullptr)
        s_pLong = std::make_unique<SpanDocument>(place.nStaves, place.nMeasures, false);
    return *s_pLong;
}

CMeasure* EntryMeasure(SpanDocument& document, const EntryPlace& place)
{
    return document.m_whole.Part(0).GetSystemManager()->GetSystemRef(place.nMeasure - 1)->GetMeasureRef(place.nRow);
}

// The controller shows the measure with the staff current; the page-frame x of a quarter note
// at an eighth past the measure's middle, where no event stands yet. The shown page has the
// areas a paint of it makes, the other pages none, as in a window.
std::unique_ptr<CScoreContext> EntryContext(SpanDocument& document, IScoreContextView& view, const EntryPlace& place,
                                            int& x)
{
    std::unique_ptr<CScoreContext> pContext = SpanContext(document, view, place.nMeasure);
    CMeasure* pMeasure = EntryMeasure(document, place);
    // The page line that shows the measure.
    for (CZAZPage* pPage : document.m_whole.Score().GetPages()) {
        for (const CZAZSystem* pLine : pPage->GetSystems()) {
            for (const CZAZStaff* pStaff : pLine->GetStaves()) {
                if (std::find(pStaff->GetMeasures().begin(), pStaff->GetMeasures().end(), pMeasure)
                    != pStaff->GetMeasures().end())
                    pPage->CreateRectangles();
            }
        }
    }
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag && !pChunk->GetRectIndexes().empty()) {
            pContext->SetCurrentFromRect(&(*pChunk->GetRectPool())[pChunk->GetRectIndexes().front()]);
            break;
        }
    }
    CZAZStaff* pStaff = pContext->GetCurrentStaff();
    int64_t nX = pStaff->GetStaffRect().left;
    for (CMeasure* pOther : pStaff->GetMeasures()) {
        if (pOther == pMeasure)
            break;
        nX += pOther->GetCurrentWidth();
    }
    nX += pMeasure->GetCurrentBeginZoneWidth() + pMeasure->GetCurrentInsideWidth() * 5 / 8;
    x = static_cast<int>(nX) + pStaff->GetLineDistance() * 9 / 8;
    return pContext;
}

// The page the controller shows, drawn again as the view's page cache does after a relayout:
// only the area of the columns it changed where that is known, else the whole page. Answers
// whether only an area was drawn.
bool RedrawCurrentPage(CScoreContext& context, QImage& image, uint32_t& nDrawnLayout)
{
    const int nPage = context.GetCurrentPage()->GetScorePageIndex();
    const CRect page = context.GetDC().GetPageWithShadowRect(nPage);
    CRect changed;
    const bool bArea = !image.isNull() && context.GetChangedPageArea(nDrawnLayout, nPage, changed);
    if (bArea) {
        CDC dc(nullptr, new QPainter(&image), nullptr);
        dc.SetViewportOrg(CPoint(-page.left, -page.top));
        context.RedrawPageArea(&dc, page, changed);
    } else {
        if (image.isNull())
            image = PageImage(context, nPage);
        DrawFirstPage(context, image, nPage);
    }
    nDrawnLayout = context.GetScore()->GetLayoutCounter();
    benchmark::DoNotOptimize(image.bits());
    return bArea;
}

void SetEntryModes()
{
    CEMFPalettes::GetInstance()->m_nFlags |=
        CEMFPalettes::kFlagInsert | CEMFPalettes::kFlagAutoBeams | CEMFPalettes::kFlagAutoPunctuation;
}

// Arguments: the place (see EntryPlaceOf), cold.
void BM_NoteEntry(benchmark::State& state)
{
    const EntryPlace place = EntryPlaceOf(state.range(0));
    SpanDocument& document = EntryDocumentOf(place);
    SetEntryModes();
    ImageView view;
    int x = 0;
    std::unique_ptr<CScoreContext> pContext = EntryContext(document, view, place, x);
    // The page as shown before the entry, as a window's page cache holds it.
    QImage image;
    uint32_t nDrawnLayout = 0;
    RedrawCurrentPage(*pContext, image, nDrawnLayout);
    double editSeconds = 0;
    double drawSeconds = 0;
    double spansChecked = 0;
    double areaRedraws = 0;
    for (auto _ : state) {
        if (state.range(1) == 1) {
            state.PauseTiming();
            pContext = EntryContext(document, view, place, x);
            image = QImage();
            RedrawCurrentPage(*pContext, image, nDrawnLayout);
            state.ResumeTiming();
        }
        const int32_t nSteps = document.m_undo.GetUndoStackLength();
        const auto start = std::chrono::steady_clock::now();
        pContext->CreateVEAndStem(x, CDurationChunk::kQuarter, kMiddleLine, 0, false, 0, false);
        pContext->RearrangePages();
        pContext->ValidateIfStale();
        const auto laidOut = std::chrono::steady_clock::now();
        spansChecked += static_cast<double>(document.m_whole.Part(0).GetSystemManager()->GetSpansCheckedLast());
        areaRedraws += RedrawCurrentPage(*pContext, image, nDrawnLayout) ? 1 : 0;
        const auto drawn = std::chrono::steady_clock::now();
        editSeconds += std::chrono::duration<double>(laidOut - start).count();
        drawSeconds += std::chrono::duration<double>(drawn - laidOut).count();
        state.PauseTiming();
        if (document.m_undo.GetUndoStackLength() != nSteps + 1 || !document.m_undo.Undo()) {
            state.SkipWithError("the note made no step");
        }
        pContext->RearrangePages();
        pContext->ValidateIfStale();
        RedrawCurrentPage(*pContext, image, nDrawnLayout);
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["edit_layout_ms"] = 1e3 * editSeconds / n;
    state.counters["redraw_ms"] = 1e3 * drawSeconds / n;
    state.counters["spans_checked"] = spansChecked / n;
    // The share of entries after which only the changed area was drawn again.
    state.counters["area_redraws"] = areaRedraws / n;
}

void BM_NoteEntryUndo(benchmark::State& state)
{
    const EntryPlace place = EntryPlaceOf(state.range(0));
    SpanDocument& document = EntryDocumentOf(place);
    SetEntryModes();
    ImageView view;
    int x = 0;
    std::unique_ptr<CScoreContext> pContext = EntryContext(document, view, place, x);
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(1) == 1)
            pContext = EntryContext(document, view, place, x);
        pContext->CreateVEAndStem(x, CDurationChunk::kQuarter, kMiddleLine, 0, false, 0, false);
        pContext->RearrangePages();
        pContext->ValidateIfStale();
        state.ResumeTiming();
        if (!document.m_undo.Undo())
            state.SkipWithError("nothing to undo");
        pContext->RearrangePages();
        pContext->ValidateIfStale();
        benchmark::DoNotOptimize(pContext->GetCurrentPage());
    }
}

// 100 stems of staff 8 from measure 301 on, each changed to an eighth in its own step.
void BM_ChangeSelectedStems(benchmark::State& state)
{
    const EntryPlace place{16, 400, 7, 301};
    SpanDocument& document = EntryDocumentOf(place);
    SetEntryModes();
    ImageView view;
    int x = 0;
    std::unique_ptr<CScoreContext> pContext = EntryContext(document, view, place, x);
    std::vector<CStemChunk*> stems;
    for (int nMeasure = place.nMeasure; stems.size() < 100; ++nMeasure) {
        for (CMeasureChunk* pChunk : EntryMeasure(document, {16, 400, 7, nMeasure})->GetChunks()) {
            auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
            if (pVE != nullptr && stems.size() < 100)
                stems.push_back(dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)));
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) == 1)
            pContext = EntryContext(document, view, place, x);
        for (CStemChunk* pStem : stems)
            pStem->Select();
        const int32_t nSteps = document.m_undo.GetUndoStackLength();
        state.ResumeTiming();
        pContext->ChangeSelectedStems(SpanDocument::kEighth, 0, false, false);
        pContext->RearrangePages();
        pContext->ValidateIfStale();
        benchmark::DoNotOptimize(pContext->GetCurrentPage());
        state.PauseTiming();
        if (document.m_undo.GetUndoStackLength() != nSteps + 100)
            state.SkipWithError("not one step per stem");
        while (document.m_undo.GetUndoStackLength() > nSteps)
            document.m_undo.Undo();
        document.m_whole.Part(0).ClearSelection();
        pContext->RearrangePages();
        pContext->ValidateIfStale();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SlurOverTwoNotes)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AutoTupletsOverAStaff)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PagePaintCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PagePaintWarm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageBlitCached)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayoutAfterOneNoteEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteEntry)
    ->ArgNames({"place", "cold"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
// The first entry of the process into the last measure of 16 x 400, after its page was drawn.
BENCHMARK(BM_NoteEntry)->Name("BM_FirstNoteEntry")->Args({2, 0})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NoteEntryUndo)
    ->ArgNames({"place", "cold"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_ChangeSelectedStems)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    vq::test::LoadDravikFace();
    {
        // The scores measured: none that is not music, none with a bar off its page.
        SpanDocument groups(1, 400, true);
        std::unique_ptr<test::WholeScoreBuilder> pLong = BuildScore(2, 1200);
        if (!test::ReportBenchmarkScore("16 x 400", Big().Score())
            || !test::ReportBenchmarkScore("2 x 1,200", pLong->Score())
            || !test::ReportBenchmarkScore("1 x 400 of beamed groups", groups.m_whole.Score()))
            return EXIT_FAILURE;
    }
    if (const QString path = test::ScreenshotPath(); !path.isEmpty()) {
        // The first and the last page of 16 x 400 as the view draws them, for a look at the
        // music and at bar 400.
        ImageView view;
        CScoreContext context(&Big().Score(), nullptr, &view);
        context.SetZoom(kZoom100Dpi);
        QImage first = PageImage(context);
        DrawFirstPage(context, first);
        const int nLast = static_cast<int>(Big().Score().GetPages().size()) - 1;
        QImage last = PageImage(context, nLast);
        DrawFirstPage(context, last, nLast);
        if (!test::SaveSideBySide(first, last, path))
            return EXIT_FAILURE;
    }
    return vq::test::RunBenchmarks(argc, argv);
}
