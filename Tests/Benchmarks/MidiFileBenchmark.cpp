// Standard MIDI Files made in memory and read into a document: 10,000 and 100,000 notes on 16
// tracks (the time per note should stay flat), 5,000 controller events at one tick and in one
// measure against the same events spread over 100 measures (filing events into one measure, or
// at one offset in it, must not grow quadratically), the merged iterator walking every event of 8 and of 64 tracks (its cost per
// event at 64 tracks within a few times that at 8), and ten notes held over 5,000, 10,000 and
// 20,000 measures of 1/64 under a melody (the time per measure should stay flat: a tied chain
// grows in linear time); the 100,000-note file also read by libsmf when it is installed, the
// yardstick of the reader (its smf_load alone; aim: ours at most 1.5 times it). Not a test: it reports figures.

#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Walk/MidiFlatIterator.h"
#include "Support/FileMidiDocument.h"
#include "Support/SmfBuilder.h"

#include <benchmark/benchmark.h>

#ifdef VQ_HAVE_LIBSMF
#include <smf.h>
#endif

#include <map>
#include <memory>

namespace {

using namespace vq;
using namespace vq::test;

using BenchDocument = FileMidiDocument;

// A format-1 file of a tempo track and the given tracks, each with its share of the notes, one
// after another an eighth apart.
Bytes NotesFile(int nNotes, int nTracks)
{
    Bytes file = Cat({SmfHeader(1, nTracks + 1, 96), SmfTrack(Cat({Meta(0, 0x51, {7, 0xA1, 0x20}), EndOfTrack()}))});
    for (int t = 0; t < nTracks; ++t) {
        Bytes events;
        const uint8_t nChannel = static_cast<uint8_t>(t % 16);
        for (int n = 0; n < nNotes / nTracks; ++n) {
            const uint8_t nPitch = static_cast<uint8_t>(40 + (n * 7 + t) % 48);
            for (const Bytes& event :
                 {Ev(0, {uint8_t(0x90 | nChannel), nPitch, 90}), Ev(48, {uint8_t(0x80 | nChannel), nPitch, 0})})
                events.insert(events.end(), event.begin(), event.end());
        }
        file = Cat({file, SmfTrack(Cat({events, EndOfTrack()}))});
    }
    return file;
}

// 5,000 controller events at one tick (no measures), in one measure, or spread over 100 measures.
Bytes ControllerFile(int nMeasures)
{
    constexpr int kEvents = 5000;
    Bytes events;
    const int64_t nSpan = int64_t(nMeasures) * 384;
    int64_t nLast = 0;
    for (int i = 0; i < kEvents; ++i) {
        const int64_t nTime = nSpan * i / kEvents;
        const Bytes event = Ev(uint64_t(nTime - nLast), {0xB0, 7, uint8_t(i % 128)});
        events.insert(events.end(), event.begin(), event.end());
        nLast = nTime;
    }
    return Cat({SmfHeader(0, 1, 96), SmfTrack(Cat({events, EndOfTrack()}))});
}

// A chord of ten notes in measures of 1/64 at 96 ticks a quarter, held to the last tick of the
// given measure under a melody of a short note every other measure: every held note becomes a
// chain of that many tied pieces, and the melody gives the file the size that pays for them.
Bytes LongNotesFile(int nMeasures)
{
    constexpr int kNotes = 10;
    constexpr uint64_t kTicksPerMeasure = 6;
    Bytes events = Meta(0, 0x58, {1, 6, 24, 8});
    for (int n = 0; n < kNotes; ++n)
        events = Cat({events, Ev(0, {0x90, uint8_t(48 + n), 64})});
    uint64_t nLast = 0;
    for (int m = 0; m < nMeasures; m += 2) {
        const uint8_t nPitch = uint8_t(72 + m % 12);
        const Bytes note =
            Cat({Ev(kTicksPerMeasure * uint64_t(m) - nLast, {0x91, nPitch, 80}), Ev(3, {0x81, nPitch, 0})});
        events.insert(events.end(), note.begin(), note.end());
        nLast = kTicksPerMeasure * uint64_t(m) + 3;
    }
    const uint64_t nEnd = kTicksPerMeasure * uint64_t(nMeasures) - 1;
    for (int n = 0; n < kNotes; ++n)
        events = Cat({events, Ev(n == 0 ? nEnd - nLast : 0, {0x80, uint8_t(48 + n), 64})});
    return Cat({SmfHeader(0, 1, 96), SmfTrack(Cat({events, EndOfTrack()}))});
}

const Bytes& NotesFileOf(const benchmark::State& state)
{
    static std::map<int, Bytes> files;
    const int nNotes = static_cast<int>(state.range(0));
    auto found = files.find(nNotes);
    if (found == files.end())
        found = files.emplace(nNotes, NotesFile(nNotes, 16)).first;
    return found->second;
}

void ReportNotes(benchmark::State& state)
{
    state.counters["per_note"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = double(NotesFileOf(state).size());
}

// The read alone, as libsmf's below: the empty document is made and the read one destroyed
// outside the timed region.
void ReadNotes(benchmark::State& state)
{
    const Bytes& file = NotesFileOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto pDoc = std::make_unique<BenchDocument>();
        state.ResumeTiming();
        CMidiFileReader reader(static_cast<int>(file.size()), file.data());
        const bool bRead = reader.ReadFromMemory(&pDoc->Midi());
        state.PauseTiming();
        pDoc.reset();
        if (!bRead) {
            state.SkipWithError("read failed");
            break;
        }
        state.ResumeTiming();
    }
    ReportNotes(state);
}

#ifdef VQ_HAVE_LIBSMF
// The same file read by libsmf into its own model of tracks and events. Only the read is timed:
// libsmf's teardown takes time quadratic in the events of a track (far longer than the read at
// 100,000 notes), which says nothing of how fast it reads.
void ReadNotesLibsmf(benchmark::State& state)
{
    const Bytes& file = NotesFileOf(state);
    for (auto _ : state) {
        smf_t* pSmf = smf_load_from_memory(file.data(), static_cast<int>(file.size()));
        state.PauseTiming();
        if (pSmf == nullptr) {
            state.SkipWithError("libsmf did not read the file");
            break;
        }
        smf_delete(pSmf);
        state.ResumeTiming();
    }
    ReportNotes(state);
}
#endif

// Cold: the first read of a process, in memory it has not used before; each means a cold figure
// only when run alone in a fresh process (--benchmark_filter=ReadNotes/cold or ReadNotesLibsmf/cold).
BENCHMARK(ReadNotes)->Name("ReadNotes/cold")->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadNotes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
#ifdef VQ_HAVE_LIBSMF
BENCHMARK(ReadNotesLibsmf)->Name("ReadNotesLibsmf/cold")->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadNotesLibsmf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
#endif

void ReadControllers(benchmark::State& state)
{
    const Bytes file = ControllerFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BenchDocument doc;
        CMidiFileReader reader(static_cast<int>(file.size()), file.data());
        if (!reader.ReadFromMemory(&doc.Midi()))
            state.SkipWithError("read failed");
    }
}
BENCHMARK(ReadControllers)->Arg(0)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void ReadLongNotes(benchmark::State& state)
{
    const Bytes file = LongNotesFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BenchDocument doc;
        CMidiFileReader reader(static_cast<int>(file.size()), file.data());
        if (!reader.ReadFromMemory(&doc.Midi()) || reader.HasWarning())
            state.SkipWithError("read failed");
    }
    state.counters["per_measure"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 20,000 measures less the one the grid cap keeps for the note's end.
BENCHMARK(ReadLongNotes)->Arg(5000)->Arg(10000)->Arg(19999)->Unit(benchmark::kMillisecond);

void FlatWalk(benchmark::State& state)
{
    const int nTracks = static_cast<int>(state.range(0));
    const Bytes file = NotesFile(500 * nTracks, nTracks);
    BenchDocument doc;
    CMidiFileReader reader(static_cast<int>(file.size()), file.data());
    if (!reader.ReadFromMemory(&doc.Midi())) {
        state.SkipWithError("read failed");
        return;
    }
    int64_t nEvents = 0;
    for (auto _ : state) {
        CMidiFlatIterator it(true, &doc.Midi(), false);
        it.Reset(kMidiPlayTime, -1);
        while (it.MoveNext())
            ++nEvents;
    }
    state.counters["per_event"] =
        benchmark::Counter(double(nEvents), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FlatWalk)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
