// MIDI to notation at the size of a large piece: 16 tracks by 100, 400 and 1,600 measures of
// eight eighths (12,800, 51,200 and 204,800 notes), played with up to ten ticks of jitter, read
// from memory and taken through the convert command's work: quantisation at a sixteenth and the
// conversion into a laid-out score, which separates the voices measure by measure as it goes.
// The quantisation is reported apart, the whole as the benchmark's time, and the first round of
// the process (cold) apart from the last (warm), each also in the CPU time of the converting
// thread, which a loaded machine stretches less than the time on the clock.
// One measure of the large piece's score written again after a MIDI view changed its notes.
// Not a test: it reports figures.

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Score/Score.h"
#include "Support/FileMidiDocument.h"
#include "Support/MirroredScore.h"
#include "Support/SmfBuilder.h"
#include "Support/TestScoreDocument.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include <time.h>

namespace {

using namespace vq;
using namespace vq::test;

constexpr int kBenchTracks = 16;
constexpr int kDivision = 480;
constexpr int kEighth = kDivision / 2;
constexpr int kJitter = 10;

// A format 1 file: a tempo track with 4/4, then every track a line of eighths over a scale, its
// notes played early or late by the seeded jitter.
Bytes JitteredPiece(int nMeasures)
{
    std::mt19937 random(116);
    std::uniform_int_distribution<int> jitter(-kJitter, kJitter);
    Bytes tracks = SmfTrack(Cat({Meta(0, 0x58, {4, 2, 24, 8}), Meta(0, 0x51, {0x07, 0xA1, 0x20}), EndOfTrack()}));
    for (int t = 0; t < kBenchTracks; ++t) {
        const auto channel = static_cast<uint8_t>(t % 9);
        struct Message
        {
            int64_t tick;
            uint8_t status;
            uint8_t pitch;
        };
        std::vector<Message> messages;
        for (int i = 0; i < nMeasures * 8; ++i) {
            const auto pitch = static_cast<uint8_t>(48 + (t * 3 + i) % 24);
            const int64_t start = std::max<int64_t>(0, int64_t(i) * kEighth + jitter(random));
            const int64_t end = int64_t(i + 1) * kEighth + jitter(random) - 1;
            messages.push_back({start, static_cast<uint8_t>(0x90 | channel), pitch});
            messages.push_back({std::max(start + 1, end), static_cast<uint8_t>(0x80 | channel), pitch});
        }
        std::stable_sort(messages.begin(), messages.end(),
                         [](const Message& a, const Message& b) { return a.tick < b.tick; });
        Bytes events;
        int64_t now = 0;
        for (const Message& m : messages) {
            const Bytes event = Ev(static_cast<uint64_t>(m.tick - now), {m.status, m.pitch, 80});
            events.insert(events.end(), event.begin(), event.end());
            now = m.tick;
        }
        tracks = Cat({tracks, SmfTrack(Cat({events, EndOfTrack()}))});
    }
    return Cat({SmfHeader(1, kBenchTracks + 1, kDivision), tracks});
}

double Milliseconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// The CPU time of this thread, in milliseconds.
double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

void MidiToScore(benchmark::State& state)
{
    const Bytes file = JitteredPiece(static_cast<int>(state.range(0)));
    double quantise = 0;
    // The first round in the process runs cold (caches, allocator); the last one warm.
    double cold = 0;
    double warm = 0;
    double coldCpu = 0;
    double warmCpu = 0;
    for (auto _ : state) {
        FileMidiDocument document;
        CMidiFileReader reader(static_cast<int>(file.size()), file.data());
        if (!reader.ReadFromMemory(&document.Midi())) {
            state.SkipWithError("the piece does not read");
            return;
        }
        CMidi& midi = document.Midi();
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = ThreadCpuMilliseconds();
        CNoteSnapping snapping;
        snapping.SetTolerance(kDivision / 4 / 3);
        snapping.SnapBeginEnd(&midi, kDivision / 4, kDivision / 4);
        quantise = Milliseconds(start);
        CMidi2Score::PrepareMidi(&midi, true, nullptr);
        TestScoreDocument scoreDocument;
        CScore score;
        score.CreateScoreEmpty(&scoreDocument);
        CMidi2Score converter(&midi);
        if (converter.CreateDocument(&score) != 1) {
            state.SkipWithError("the conversion fails");
            return;
        }
        warm = Milliseconds(start);
        warmCpu = ThreadCpuMilliseconds() - startCpu;
        if (cold == 0) {
            cold = warm;
            coldCpu = warmCpu;
        }
        state.SetIterationTime(warm / 1000.0);
    }
    state.counters["notes"] = double(kBenchTracks * 8 * state.range(0));
    state.counters["cold_ms"] = cold;
    state.counters["warm_ms"] = warm;
    state.counters["cold_cpu_ms"] = coldCpu;
    state.counters["warm_cpu_ms"] = warmCpu;
    state.counters["quantise_ms"] = quantise;
}

BENCHMARK(MidiToScore)->Arg(100)->Arg(400)->Arg(1600)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The piece converted as the command converts it, saved, and opened again with its mirror, as
// the score window the conversion opens holds it.
std::unique_ptr<MirroredScore> ConvertedPiece(int nMeasures)
{
    const Bytes file = JitteredPiece(nMeasures);
    FileMidiDocument document;
    CMidiFileReader reader(static_cast<int>(file.size()), file.data());
    if (!reader.ReadFromMemory(&document.Midi()))
        return nullptr;
    CMidi& midi = document.Midi();
    CNoteSnapping snapping;
    snapping.SetTolerance(kDivision / 4 / 3);
    snapping.SnapBeginEnd(&midi, kDivision / 4, kDivision / 4);
    CMidi2Score::PrepareMidi(&midi, true, nullptr);
    TestScoreDocument scoreDocument;
    CScore score;
    score.CreateScoreEmpty(&scoreDocument);
    CMidi2Score converter(&midi);
    if (converter.CreateDocument(&score) != 1)
        return nullptr;
    return LoadMirrored(SaveScore(score));
}

// One measure in the middle of a track whose note a MIDI view changed (pitch and length),
// written again into the score: the re-conversion alone; the layout's steps and the undo that
// gives the next round its measure back are not timed.
void ReconvertOneMeasure(benchmark::State& state)
{
    const int nMeasures = static_cast<int>(state.range(0));
    const std::unique_ptr<MirroredScore> mirrored = ConvertedPiece(nMeasures);
    if (mirrored == nullptr) {
        state.SkipWithError("the piece does not convert");
        return;
    }
    const auto middle = [&mirrored, nMeasures]() -> CMidiMeasure* {
        CMidiTrack* pTrack = mirrored->Midi().GetPart(0)->GetTrack(kBenchTracks / 2);
        return pTrack != nullptr ? pTrack->GetMeasureAtPos(nMeasures / 2) : nullptr;
    };
    const int64_t quarter = mirrored->Midi().GetDivision();
    double slowestCpu = 0;
    for (auto _ : state) {
        CMidiMeasure* pMeasure = middle();
        if (pMeasure == nullptr || EventsOf<CMidiNote>(pMeasure).size() < 2) {
            state.SkipWithError("no notes in the middle measure");
            return;
        }
        CMidiNote* pNote = EventsOf<CMidiNote>(pMeasure)[1];
        pNote->SetPitch(pNote->GetPitch() + 1);
        pNote->SetDurations(quarter, quarter);
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = ThreadCpuMilliseconds();
        CMidi2Score::ReconvertMeasures({pMeasure}, &mirrored->document->Operator());
        state.SetIterationTime(Milliseconds(start) / 1000.0);
        slowestCpu = std::max(slowestCpu, ThreadCpuMilliseconds() - startCpu);
        Settle(*mirrored);
        if (!mirrored->document->UndoManager().Undo()) {
            state.SkipWithError("the re-conversion left no step");
            return;
        }
        Settle(*mirrored);
    }
    state.counters["notes"] = double(kBenchTracks * 8 * nMeasures);
    state.counters["slowest_cpu_ms"] = slowestCpu;
}

BENCHMARK(ReconvertOneMeasure)->Arg(400)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
