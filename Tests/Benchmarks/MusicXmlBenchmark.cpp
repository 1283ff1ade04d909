// The MusicXML export of the 16 x 400 score of the score benchmarks (25,600 notes), loaded and
// laid out before the clock starts: the time of one export into memory, the peak heap it takes
// above the laid-out score, and the size of the document it writes. Then the import of that
// document into the score of a new document: its time, and the peak heap it takes beyond what
// the imported score keeps.

#include "Exchange/MusicXml/Import/MusicXMLImport.h"
#include "Exchange/MusicXml/ZAZtoMusicXML.h"
#include "Exchange/Xml/XMLCreator.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Support/BenchmarkMusic.h"
#include "Support/TestScoreDocument.h"

#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>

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
    void* p = std::malloc(std::max<std::size_t>(nSize, 1));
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

void* operator new[](std::size_t nSize)
{
    return operator new(nSize);
}

void operator delete[](void* p) noexcept
{
    operator delete(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

constexpr int kStaves = 16;
constexpr int kMeasures = 400;

void BM_ExportMusicXml(benchmark::State& state)
{
    vq::test::WholeScoreBuilder whole;
    vq::test::BenchmarkMusic::Write(whole, kStaves, kMeasures);
    vq::CScore& score = whole.Score();
    score.CreateAllChunkRectangles();
    int64_t peak = 0;
    int64_t length = 0;
    for (auto _ : state) {
        const int64_t before = g_nHeld.load();
        g_nPeak.store(before);
        vq::CZAZtoMusicXML exporter(&score, vq::CString("unused.musicxml"));
        vq::CXMLCreator xml;
        exporter.Write(xml, 0);
        length = xml.GetLength();
        benchmark::DoNotOptimize(xml.GetData());
        peak = std::max(peak, g_nPeak.load() - before);
    }
    state.counters["notes"] = static_cast<double>(vq::test::BenchmarkMusic::NotesOf(kStaves, kMeasures));
    state.counters["file_bytes"] = static_cast<double>(length);
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
    state.counters["peak_per_file_byte"] =
        static_cast<double>(peak) / static_cast<double>(std::max<int64_t>(1, length));
}
BENCHMARK(BM_ExportMusicXml)->Unit(benchmark::kMillisecond)->Iterations(5);

// The plain score (0), or the score with a syllable under every stem and a slur over every
// measure beside its beamed eighths (1).
void BM_ImportMusicXml(benchmark::State& state)
{
    std::string file;
    {
        vq::test::WholeScoreBuilder whole;
        const bool bSung = state.range(0) != 0;
        vq::test::BenchmarkMusic::Write(whole, kStaves, kMeasures, {.bLyrics = bSung});
        vq::CScore& score = whole.Score();
        score.CreateAllChunkRectangles();
        vq::CZAZtoMusicXML exporter(&score, vq::CString("unused.musicxml"));
        vq::CXMLCreator xml;
        exporter.Write(xml, 0);
        file.assign(xml.GetData(), static_cast<size_t>(xml.GetLength()));
    }
    int64_t extra = 0;
    bool bImported = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<vq::test::TestScoreDocument>();
        auto score = std::make_unique<vq::CScore>();
        score->CreateScoreEmpty(document.get());
        const int64_t before = g_nHeld.load();
        g_nPeak.store(before);
        state.ResumeTiming();
        {
            vq::CMusicXMLImport importer(score.get(), nullptr);
            vq::CScoreOperator op(nullptr, nullptr, document->GetIDGen());
            bImported =
                importer.ImportBytes(&op, reinterpret_cast<const uint8_t*>(file.data()), file.size()) && bImported;
        }
        state.PauseTiming();
        // What the import took at its peak beyond what the imported score keeps.
        extra = std::max(extra, g_nPeak.load() - g_nHeld.load());
        score.reset();
        document.reset();
        state.ResumeTiming();
    }
    if (!bImported)
        state.SkipWithError("the import failed");
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["extra_peak_heap_bytes"] = static_cast<double>(extra);
    state.counters["extra_peak_per_file_byte"] = static_cast<double>(extra) / static_cast<double>(file.size());
}
BENCHMARK(BM_ImportMusicXml)->ArgName("sung")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
