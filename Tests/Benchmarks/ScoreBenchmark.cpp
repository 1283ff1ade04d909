// Loading, laying out, cloning and saving a large score: one part of 16 staves by 400 measures
// (and, for loading and layout, 4 x 100 to 64 x 400 to show the cost per note stays flat) of the
// benchmark music (Support/BenchmarkMusic.h). Reports the time, the
// peak heap and the pages first touched of each step per note, warm (memory used by earlier
// iterations) and cold (a fresh child process per iteration, as a user's open is); also the
// playing order of a 400-system part full of repeats and jumps and the spacing of every system
// of such a score. Not a test: it reports figures (and fails only when the round trip does not
// give the same bytes).

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ScoreObjectPool.h"
#include "Score/File/ZAZFuzzEntry.h"
#include "Score/File/ZAZLoadSaveFuzzEntry.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Time/PlaybackOrder.h"
#include "Support/BenchmarkMusic.h"
#include "Support/BenchmarkRun.h"
#include "Support/DravikFace.h"
#include "Support/Zaz1xMusic.h"
#include "TestsDir.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

std::atomic<int64_t> g_nHeld{0};
std::atomic<int64_t> g_nPeak{0};
// Off for a run timed against another program: the program itself does not count.
bool g_bCounting = true;

void Count(int64_t nBytes)
{
    if (!g_bCounting)
        return;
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
    if (g_bCounting)
        Count(static_cast<int64_t>(malloc_usable_size(p)));
    return p;
}

void operator delete(void* p) noexcept
{
    if (!p)
        return;
    if (g_bCounting)
        Count(-static_cast<int64_t>(malloc_usable_size(p)));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

// The score object pool and the huge-page blocks are taken aligned. The allocator takes room
// for the alignment besides, which a large block leaves untouched (or gives back to the heap):
// what counts is the size asked for.
namespace {

std::mutex g_alignedMutex;

std::unordered_map<void*, std::size_t>& AlignedSizes()
{
    static auto* pSizes = new std::unordered_map<void*, std::size_t>;
    return *pSizes;
}

} // namespace

void* operator new(std::size_t nSize, std::align_val_t alignment)
{
    const auto nAlign = static_cast<std::size_t>(alignment);
    const std::size_t nRounded = (std::max<std::size_t>(nSize, 1) + nAlign - 1) / nAlign * nAlign;
    void* p = std::aligned_alloc(nAlign, nRounded);
    if (!p)
        throw std::bad_alloc();
    if (g_bCounting) {
        const std::lock_guard<std::mutex> lock(g_alignedMutex);
        AlignedSizes()[p] = nRounded;
    }
    Count(static_cast<int64_t>(nRounded));
    return p;
}

void operator delete(void* p, std::align_val_t) noexcept
{
    if (!p)
        return;
    std::size_t nSize = 0;
    if (g_bCounting) {
        const std::lock_guard<std::mutex> lock(g_alignedMutex);
        const auto found = AlignedSizes().find(p);
        if (found != AlignedSizes().end()) {
            nSize = found->second;
            AlignedSizes().erase(found);
        }
    }
    Count(-static_cast<int64_t>(nSize));
    std::free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t alignment) noexcept
{
    operator delete(p, alignment);
}

namespace {

using namespace vq;
using vq::test::Bytes;

// The score of a benchmark: staves by measures of the benchmark music; the default is 16 x 400.
constexpr int kStaves = 16;
constexpr int kMeasures = 400;

int64_t NotesOf(const benchmark::State& state)
{
    return test::BenchmarkMusic::NotesOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

Bytes BuildScore(int nStaves, int nMeasures)
{
    return test::BenchmarkMusic::Stream(nStaves, nMeasures);
}

const Bytes& Stream(int nStaves = kStaves, int nMeasures = kMeasures)
{
    static std::map<std::pair<int, int>, Bytes> streams;
    auto found = streams.find({nStaves, nMeasures});
    if (found == streams.end())
        found = streams.emplace(std::make_pair(nStaves, nMeasures), BuildScore(nStaves, nMeasures)).first;
    return found->second;
}

const Bytes& StreamOf(const benchmark::State& state)
{
    return Stream(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// Minor page faults so far: each is a page of memory the process touches for the first time.
int64_t PagesTouched()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// User and system time of the process so far: on a shared machine the cold figures' wall time
// includes waiting for a core.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Time per note, and the peak heap above what was held before the step, per note.
void Report(benchmark::State& state, int64_t nPeak, int64_t nPages = 0)
{
    const auto notes = static_cast<double>(NotesOf(state));
    state.SetItemsProcessed(state.iterations() * NotesOf(state));
    state.counters["peak_bytes_per_note"] = static_cast<double>(nPeak) / notes;
    state.counters["pages_per_knote"] =
        1000.0 * static_cast<double>(nPages) / notes
        / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["ns_per_note"] =
        benchmark::Counter(notes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void StartPeak()
{
    g_nPeak.store(g_nHeld.load());
}

// What the heap holds before a step, once the score object pool has given back the empty
// regions an earlier score left: a step that took those unseen would count less than it uses.
int64_t HeldBeforeStep()
{
    CScoreObjectPool::GiveBackEmptyRegions();
    return g_nHeld.load();
}

// A full layout pass: every part's pages and every line's rectangles.
void LayOut(CScore& score)
{
    score.RearrangePages(nullptr);
    for (CZAZPage* pPage : score.GetPages())
        pPage->CreateRectangles();
}

// Warm: the memory a load takes was taken and given back by the iterations before.
void BM_Load(benchmark::State& state)
{
    const Bytes& stream = StreamOf(state);
    int64_t peak = 0;
    int64_t held = 0;
    int64_t pages = 0;
    for (auto _ : state) {
        const int64_t before = HeldBeforeStep();
        const int64_t pagesBefore = PagesTouched();
        StartPeak();
        test::LoadedScore loaded = test::LoadScore(stream);
        if (!loaded.bLoaded)
            state.SkipWithError("the score did not load");
        peak = std::max(peak, g_nPeak.load() - before);
        // What the loaded model keeps, before it goes.
        held = g_nHeld.load() - before;
        pages += PagesTouched() - pagesBefore;
        state.PauseTiming();
        loaded = test::LoadedScore{};
        CScoreObjectPool::GiveBackEmptyRegions();
        state.ResumeTiming();
    }
    Report(state, peak, pages);
    state.counters["held_bytes_per_note"] = static_cast<double>(held) / static_cast<double>(NotesOf(state));
}

// The same number of quarters written by the older generation's program: the whole open of
// such a file (import, connecting, finishing), per note, beside BM_Load's per note.
void BM_Zaz1xImport(benchmark::State& state)
{
    const auto nStaves = static_cast<int>(state.range(0));
    const auto nBars = static_cast<int>(state.range(1));
    static const Bytes stream = test::zaz1x::Write(test::zaz1x::MakeQuarters(nStaves, nBars), 298);
    for (auto _ : state) {
        test::LoadedScore loaded = test::LoadScore(stream);
        if (!loaded.bLoaded)
            state.SkipWithError("the score did not load");
        state.PauseTiming();
        loaded = test::LoadedScore{};
        state.ResumeTiming();
    }
    const double notes = 4.0 * nStaves * nBars;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(notes));
    state.counters["ns_per_note"] =
        benchmark::Counter(notes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ClonePart(benchmark::State& state)
{
    test::LoadedScore loaded = test::LoadScore(StreamOf(state));
    CPart* pPart = loaded.score->GetParts().front();
    int64_t peak = 0;
    for (auto _ : state) {
        const int64_t before = HeldBeforeStep();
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
    test::LoadedScore loaded = test::LoadScore(StreamOf(state));
    int64_t peak = 0;
    for (auto _ : state) {
        const int64_t before = HeldBeforeStep();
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
    test::LoadedScore loaded = test::LoadScore(StreamOf(state));
    QTemporaryDir dir;
    const CString path((dir.path() + "/big.zaz").toStdString());
    for (auto _ : state) {
        CZAZSaver saver(path, CZAZSaver::WriteThrough{});
        loaded.score->Save(saver, false);
        if (!saver.SaveToDisk())
            state.SkipWithError("the score was not written");
    }
    Report(state, 0);
}

// A layout pass of a score laid out before: what a redraw after an edit costs at most.
void BM_Layout(benchmark::State& state)
{
    test::LoadedScore loaded = test::LoadScore(StreamOf(state));
    LayOut(*loaded.score);
    int64_t pages = 0;
    for (auto _ : state) {
        const int64_t pagesBefore = PagesTouched();
        LayOut(*loaded.score);
        pages += PagesTouched() - pagesBefore;
    }
    Report(state, 0, pages);
}

// Cold: what a user's open costs. Each iteration is a child process that loads the score from a
// file and lays it out once, in memory the process has not used before; it reports
// its figures on one line.
struct ColdFigures
{
    double loadSeconds = 0;
    double layoutSeconds = 0;
    double loadPages = 0;
    double layoutPages = 0;
    double maxResidentKB = 0;
    double peakLoadBytes = 0;
    double heldBytes = 0;
    double loadCpuSeconds = 0;
    double layoutCpuSeconds = 0;
    double peakLayoutBytes = 0;
};

constexpr const char* kColdChild = "--cold-child=";

int RunColdChild(const char* pszPath)
{
    ColdFigures figures;
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };

    const int64_t before = HeldBeforeStep();
    StartPeak();
    int64_t pages = PagesTouched();
    double cpu = CpuSeconds();
    const auto t0 = now();
    // As a document opens a file: the loader reads it as the load goes.
    test::LoadedScore loaded{std::make_unique<test::TestScoreDocument>(), std::make_unique<CScore>(), false};
    {
        CZAZLoader loader(CString(pszPath), nullptr);
        loaded.bLoaded = loader.LoadFromDisk() && loaded.score->CreateScore(loaded.document.get(), loader);
    }
    const auto t1 = now();
    figures.loadCpuSeconds = CpuSeconds() - cpu;
    figures.loadPages = static_cast<double>(PagesTouched() - pages);
    figures.peakLoadBytes = static_cast<double>(g_nPeak.load() - before);
    figures.heldBytes = static_cast<double>(g_nHeld.load() - before);
    if (!loaded.bLoaded)
        return EXIT_FAILURE;
    pages = PagesTouched();
    cpu = CpuSeconds();
    const int64_t beforeLayout = HeldBeforeStep();
    StartPeak();
    const auto t2 = now();
    LayOut(*loaded.score);
    const auto t3 = now();
    figures.peakLayoutBytes = static_cast<double>(g_nPeak.load() - beforeLayout);
    figures.layoutCpuSeconds = CpuSeconds() - cpu;
    figures.layoutPages = static_cast<double>(PagesTouched() - pages);
    figures.loadSeconds = seconds(t0, t1);
    figures.layoutSeconds = seconds(t2, t3);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    figures.maxResidentKB = static_cast<double>(usage.ru_maxrss);
    std::printf("%.9f %.9f %.0f %.0f %.0f %.0f %.0f %.6f %.6f %.0f\n", figures.loadSeconds, figures.layoutSeconds,
                figures.loadPages, figures.layoutPages, figures.maxResidentKB, figures.peakLoadBytes, figures.heldBytes,
                figures.loadCpuSeconds, figures.layoutCpuSeconds, figures.peakLayoutBytes);
    std::fflush(stdout);
    // The process ends here: the model's teardown is not part of an open.
    std::_Exit(EXIT_SUCCESS);
}

// A user's open (the load with its layout) and save of a file to another.
int OpenLayOutAndSave(const char* pszIn, const char* pszOut)
{
    test::TestScoreDocument document;
    CScore score;
    CZAZLoader loader(CString(pszIn), nullptr);
    if (!loader.LoadFromDisk() || !score.CreateScore(&document, loader))
        return EXIT_FAILURE;
    // The document's save.
    CZAZSaver saver{CString(pszOut), CZAZSaver::WriteThrough{}};
    score.Save(saver, false);
    if (!saver.SaveToDisk())
        return EXIT_FAILURE;
    std::_Exit(EXIT_SUCCESS);
}

std::optional<ColdFigures> RunColdOnce(const QString& path)
{
    const std::string command = "'" + QCoreApplication::applicationFilePath().toStdString() + "' " + kColdChild + "'"
                                + path.toStdString() + "'";
    FILE* pPipe = popen(command.c_str(), "r");
    if (!pPipe)
        return std::nullopt;
    ColdFigures f;
    const int read = std::fscanf(pPipe, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &f.loadSeconds, &f.layoutSeconds,
                                 &f.loadPages, &f.layoutPages, &f.maxResidentKB, &f.peakLoadBytes, &f.heldBytes,
                                 &f.loadCpuSeconds, &f.layoutCpuSeconds, &f.peakLayoutBytes);
    const int status = pclose(pPipe);
    if (read != 10 || status != 0)
        return std::nullopt;
    return f;
}

// Load plus first layout in a fresh process; the iteration's time is the two together.
void BM_ColdLoadAndLayout(benchmark::State& state)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QString("/cold-%1x%2.zaz").arg(state.range(0)).arg(state.range(1));
    if (!QFile::exists(path)) {
        QFile file(path);
        const Bytes& stream = StreamOf(state);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char*>(stream.data()), static_cast<qint64>(stream.size()))
                   != static_cast<qint64>(stream.size())) {
            state.SkipWithError("the stream was not written");
            return;
        }
    }
    ColdFigures sum;
    double worstResident = 0;
    for (auto _ : state) {
        const std::optional<ColdFigures> f = RunColdOnce(path);
        if (!f) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(f->loadSeconds + f->layoutSeconds);
        sum.loadSeconds += f->loadSeconds;
        sum.layoutSeconds += f->layoutSeconds;
        sum.loadCpuSeconds += f->loadCpuSeconds;
        sum.layoutCpuSeconds += f->layoutCpuSeconds;
        sum.loadPages += f->loadPages;
        sum.layoutPages += f->layoutPages;
        sum.peakLoadBytes = std::max(sum.peakLoadBytes, f->peakLoadBytes);
        sum.peakLayoutBytes = std::max(sum.peakLayoutBytes, f->peakLayoutBytes);
        sum.heldBytes = f->heldBytes;
        worstResident = std::max(worstResident, f->maxResidentKB);
    }
    const double notes = static_cast<double>(NotesOf(state));
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["load_ns_per_note"] = 1e9 * sum.loadSeconds / runs / notes;
    state.counters["layout_ns_per_note"] = 1e9 * sum.layoutSeconds / runs / notes;
    state.counters["load_cpu_ns_per_note"] = 1e9 * sum.loadCpuSeconds / runs / notes;
    state.counters["layout_cpu_ns_per_note"] = 1e9 * sum.layoutCpuSeconds / runs / notes;
    state.counters["load_pages_per_knote"] = 1000.0 * sum.loadPages / runs / notes;
    state.counters["layout_pages_per_knote"] = 1000.0 * sum.layoutPages / runs / notes;
    state.counters["peak_bytes_per_note"] = sum.peakLoadBytes / notes;
    state.counters["layout_peak_bytes_per_note"] = sum.peakLayoutBytes / notes;
    state.counters["held_bytes_per_note"] = sum.heldBytes / notes;
    state.counters["max_rss_bytes_per_note"] = 1024.0 * worstResident / notes;
}

// Every committed fuzz input through both fuzz entries, as a fuzzer runs them.
void BM_FuzzCorpus(benchmark::State& state)
{
    std::vector<QByteArray> inputs;
    for (QDirIterator it(VQ_TESTS_DIR "/Score/File/Corpus", QDir::Files); it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            inputs.push_back(file.readAll());
    }
    for (auto _ : state) {
        for (const QByteArray& input : inputs) {
            const auto* pData = reinterpret_cast<const uint8_t*>(input.constData());
            const auto nSize = static_cast<size_t>(input.size());
            if (!test::FuzzZAZStream(pData, nSize) || !test::FuzzZAZLoadAndSave(pData, nSize))
                state.SkipWithError("an input broke an invariant");
        }
    }
    state.counters["inputs_per_second"] =
        benchmark::Counter(static_cast<double>(inputs.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The default score, and the sizes that show whether the cost per note stays flat.
void DefaultSize(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->Args({kStaves, kMeasures});
}

void Scaling(benchmark::internal::Benchmark* pBenchmark)
{
    for (const auto& size :
         {std::make_pair(4, 100), std::make_pair(16, 400), std::make_pair(16, 1600), std::make_pair(64, 400)})
        pBenchmark->Args({size.first, size.second});
}

// Long enough for several iterations of the default score: the first one pays for memory the
// process has not used yet, which the cold benchmark measures on its own.
constexpr double kMinSeconds = 2.0;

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

BENCHMARK(BM_Load)->Apply(Scaling)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout)->Apply(Scaling)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdLoadAndLayout)->Apply(Scaling)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zaz1xImport)->Apply(DefaultSize)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClonePart)->Apply(DefaultSize)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToMemory)->Apply(DefaultSize)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToDisk)->Apply(DefaultSize)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FuzzCorpus)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackOrder)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spacing)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const bool bOpenLayOutSave = argc == 4 && std::strcmp(argv[1], "--open-lay-out-save") == 0;
    g_bCounting = !bOpenLayOutSave;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    // Measured as the program lays out: with the notation face it registers at start-up.
    if (vq::test::LoadDravikFace().isEmpty()) {
        std::fprintf(stderr, "The notation face does not register\n");
        return EXIT_FAILURE;
    }
    if (argc == 2 && std::strncmp(argv[1], kColdChild, std::strlen(kColdChild)) == 0)
        return RunColdChild(argv[1] + std::strlen(kColdChild));
    // What Tools/compare-musescore3.py times against another program: the 16 x 400 score
    // written to a file, and a whole open, layout and save of a file as one process.
    if (argc == 3 && std::strcmp(argv[1], "--write-score") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        const Bytes& stream = Stream();
        return file.open(QIODevice::WriteOnly)
                       && file.write(reinterpret_cast<const char*>(stream.data()), static_cast<qint64>(stream.size()))
                              == static_cast<qint64>(stream.size())
                   ? EXIT_SUCCESS
                   : EXIT_FAILURE;
    }
    if (bOpenLayOutSave)
        return OpenLayOutAndSave(argv[2], argv[3]);

    // The model held after a load, per note (the stream read is made before), the round trip,
    // and the music itself: a score that is not music is not measured.
    Stream();
    const int64_t before = HeldBeforeStep();
    test::LoadedScore loaded = test::LoadScore(Stream());
    const int64_t held = g_nHeld.load() - before;
    const std::optional<Bytes> again = loaded.Save();
    const bool bSame = loaded.bLoaded && again && *again == Stream();
    const test::MusicFaults faults = test::CheckBenchmarkMusic(*loaded.score);
    LayOut(*loaded.score);
    std::string why;
    const bool bEveryBar = test::EveryBarOnItsPage(*loaded.score, &why);
    std::printf("%d x %d: %lld notes, %zu pages, stream of %zu bytes; the loaded model holds %.0f bytes per note; "
                "round trip %s\n",
                kStaves, kMeasures, static_cast<long long>(faults.nNotes), loaded.score->GetPages().size(),
                Stream().size(), static_cast<double>(held) / static_cast<double>(faults.nNotes),
                bSame ? "byte-identical" : "DIFFERS");
    if (!faults.IsMusic()) {
        std::printf("Not music: %lld notes off their staff, %lld events past their measure (first: %s)\n",
                    static_cast<long long>(faults.nOffStaff), static_cast<long long>(faults.nPastMeasure),
                    faults.first.c_str());
        return EXIT_FAILURE;
    }
    if (!bEveryBar)
        std::printf("Not every bar is on its page: %s\n", why.c_str());
    if (!bSame || !bEveryBar)
        return EXIT_FAILURE;

    return vq::test::RunBenchmarks(argc, argv);
}
