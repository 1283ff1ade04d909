// Loading, cloning and saving a large score: one part of 16 staves by 400 measures, four
// quarter notes a staff and measure, with clef, key and time at the start. Reports the time
// and the peak heap of each step per note; also the playing order of a 400-system part full of
// repeats and jumps and the spacing of every system of such a score. Not a test: it reports figures (and fails only when
// the round trip does not give the same bytes).

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Time/PlaybackOrder.h"
#include "Support/ScoreBuilder.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> g_nHeld{0};
std::atomic<int64_t> g_nPeak{0};

void Count(int64_t nBytes)
{
    const int64_t held = g_nHeld.fetch_add(nBytes) + nBytes;
    int64_t peak = g_nPeak.load();
    while (held > peak && !g_nPeak.compare_exchange_weak(peak, held)) {
    }
}

} // namespace

void* operator new(std::size_t nSize)
{
    void* p = std::malloc(nSize ? nSize : 1);
    if (!p)
        throw std::bad_alloc();
    Count(static_cast<int64_t>(malloc_usable_size(p)));
    return p;
}

void operator delete(void* p) noexcept
{
    if (!p)
        return;
    Count(-static_cast<int64_t>(malloc_usable_size(p)));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

using namespace vq;
using vq::test::Bytes;

constexpr int kStaves = 16;
constexpr int kMeasures = 400;
constexpr int kNotes = kStaves * kMeasures * 4;

Bytes BuildScore()
{
    test::WholeScoreBuilder whole;
    test::ScoreBuilder& grid = whole.AddPart(kStaves, kMeasures, "Big");
    grid.Time(0, 4, 4);
    for (int row = 0; row < kStaves; ++row) {
        grid.Clef(row, 0, 1).Key(row, 0, 1);
        for (int column = 0; column < kMeasures; ++column) {
            for (int beat = 0; beat < 4; ++beat)
                grid.Chord(row, column, beat * CDurationChunk::kTicksPerWhole / 4, 0, CDurationChunk::kQuarter, 0,
                           {static_cast<uint32_t>(0x100 + beat)});
        }
    }
    return whole.Save();
}

const Bytes& Stream()
{
    static const Bytes stream = BuildScore();
    return stream;
}

// Time per note, and the peak heap above what was held before the step, per note.
void Report(benchmark::State& state, int64_t nPeak)
{
    state.SetItemsProcessed(state.iterations() * kNotes);
    state.counters["peak_bytes_per_note"] = static_cast<double>(nPeak) / kNotes;
    state.counters["ns_per_note"] = benchmark::Counter(
        static_cast<double>(kNotes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void StartPeak()
{
    g_nPeak.store(g_nHeld.load());
}

void BM_Load(benchmark::State& state)
{
    int64_t peak = 0;
    int64_t held = 0;
    for (auto _ : state) {
        const int64_t before = g_nHeld.load();
        StartPeak();
        test::LoadedScore loaded = test::LoadScore(Stream());
        if (!loaded.bLoaded)
            state.SkipWithError("the score did not load");
        peak = std::max(peak, g_nPeak.load() - before);
        // What the loaded model keeps, before it goes.
        held = g_nHeld.load() - before;
    }
    Report(state, peak);
    state.counters["held_bytes_per_note"] = static_cast<double>(held) / kNotes;
}

void BM_ClonePart(benchmark::State& state)
{
    test::LoadedScore loaded = test::LoadScore(Stream());
    CPart* pPart = loaded.score->GetParts().front();
    int64_t peak = 0;
    for (auto _ : state) {
        const int64_t before = g_nHeld.load();
        StartPeak();
        std::unique_ptr<CPart> copy(pPart->Clone(loaded.score.get()));
        if (!copy)
            state.SkipWithError("the part did not clone");
        peak = std::max(peak, g_nPeak.load() - before);
    }
    Report(state, peak);
}

void BM_SaveToMemory(benchmark::State& state)
{
    test::LoadedScore loaded = test::LoadScore(Stream());
    int64_t peak = 0;
    for (auto _ : state) {
        const int64_t before = g_nHeld.load();
        StartPeak();
        CZAZSaver saver(CString(""));
        loaded.score->Save(saver, false);
        benchmark::DoNotOptimize(saver.GetLength());
        peak = std::max(peak, g_nPeak.load() - before);
    }
    Report(state, peak);
}

void BM_SaveToDisk(benchmark::State& state)
{
    test::LoadedScore loaded = test::LoadScore(Stream());
    QTemporaryDir dir;
    const CString path((dir.path() + "/big.zaz").toStdString());
    for (auto _ : state) {
        CZAZSaver saver(path);
        loaded.score->Save(saver, false);
        if (!saver.SaveToDisk())
            state.SkipWithError("the score was not written");
    }
    Report(state, 0);
}

// A full layout pass: every part's pages and every line's rectangles.
void BM_Layout(benchmark::State& state)
{
    test::LoadedScore loaded = test::LoadScore(Stream());
    for (auto _ : state) {
        loaded.score->RearrangePages(nullptr);
        for (CZAZPage* pPage : loaded.score->GetPages())
            pPage->CreateRectangles();
    }
    Report(state, 0);
}

constexpr int kTimeSystems = 400;
constexpr int kTimeStaves = 16;
constexpr uint32_t kMiddleLine = 0x88004;

// Sections of eight systems, each repeated with two endings, a segno near the start, a To Coda,
// a D.S. al Coda and a coda towards the end.
void BM_PlaybackOrder(benchmark::State& state)
{
    test::ScoreBuilder score(1, kTimeSystems);
    for (int b = 0; b + 8 <= kTimeSystems; b += 8) {
        score.Barline(b, BARLINE_LEFT_REPEAT);
        score.Ending(b + 6, 1, false);
        score.Ending(b + 7, 2, true);
        score.Ending(b + 8, 0, true);
    }
    score.Jump(3, REPEAT_SEGNO).Jump(300, REPEAT_TO_CODA).Jump(390, REPEAT_DS_AL_CODA).Jump(390, REPEAT_CODA);
    CPlaybackOrder order;
    for (auto _ : state)
        CPlaybackOrderGenerator(&score.Manager()).Generate(order);
    state.counters["entries"] = order.GetCount();
}

void BM_Spacing(benchmark::State& state)
{
    test::ScoreBuilder score(kTimeStaves, kTimeSystems);
    score.Time(0, 4, 4);
    for (int column = 0; column < kTimeSystems; ++column) {
        for (int row = 0; row < kTimeStaves; ++row) {
            score.Meter(row, column, 4, 4);
            for (int beat = 0; beat < 4; ++beat)
                score.Chord(row, column, 1000 + beat * 8000 + row * 10, 0, CDurationChunk::kQuarter, 0, {kMiddleLine});
        }
    }
    for (auto _ : state) {
        for (int column = 0; column < kTimeSystems; ++column)
            score.System(column)->Punctuate(nullptr);
    }
}

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClonePart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spacing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CProgressInterface::sWorkSyncAndDontShowProgress = true;

    // The model held after a load, per note (the stream read is made before), and the round trip.
    Stream();
    const int64_t before = g_nHeld.load();
    test::LoadedScore loaded = test::LoadScore(Stream());
    const int64_t held = g_nHeld.load() - before;
    const std::optional<Bytes> again = loaded.Save();
    const bool bSame = loaded.bLoaded && again && *again == Stream();
    std::printf("%d notes, stream of %zu bytes; the loaded model holds %.0f bytes per note; round trip %s\n", kNotes,
                Stream().size(), static_cast<double>(held) / kNotes, bSame ? "byte-identical" : "DIFFERS");
    if (!bSame)
        return EXIT_FAILURE;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
