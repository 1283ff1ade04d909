// The MIDI model's grid at the size of a large score: one part of 16 tracks by 5,000 systems.
// Reports the time to build it, to mark every measure (in system order and in reverse) and run
// the recalculation pass, and to turn 10,000 times into measure:beat:tick texts and back. Not a
// test: it reports figures.

#include "MIDI/Midi.h"
#include "MIDI/MidiDocument.h"
#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiPart.h"
#include "MIDI/MidiSystem.h"
#include "MIDI/MidiTrack.h"
#include "Score/File/ScoreIdGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace vq;

constexpr int kTracks = 16;
constexpr int kSystems = 5000;

class BenchDocument : public IMidiDocument
{
public:
    BenchDocument() { m_midi.CreateMidi(this); }
    ~BenchDocument() { m_midi.CreateMidi(nullptr); }

    CScoreIdGenerator* GetIDGen() override { return &m_ids; }
    CScoreIdGenerator* GetInstrumentCounter() override { return nullptr; }
    CScoreOperator* GetOperator() override { return nullptr; }
    CInstrumentList* GetInstrumentList() override { return nullptr; }
    CMidi* GetMidi() override { return &m_midi; }
    void UpdateMidiViews(uint32_t, CObject*) override {}
    bool HasScore() const override { return false; }
    bool IsRecordChecked() const override { return false; }
    int GetInstrumentNameSet() const override { return 0; }

    // The tempo track and 15 more, with a measure in every cell.
    CMidiPart* BuildPart()
    {
        CMidiPart* pPart = m_midi.InsertNewPart(0);
        for (int t = 1; t < kTracks; ++t)
            pPart->AppendTrack(new CMidiTrack(m_midi.GenID(), pPart, false));
        for (int s = 0; s < kSystems; ++s)
            pPart->AppendNewSystem(true);
        return pPart;
    }

private:
    CScoreIdGenerator m_ids;
    CMidi m_midi;
};

std::vector<CMidiMeasure*> MeasuresInSystemOrder(CMidiPart* pPart)
{
    std::vector<CMidiMeasure*> measures;
    measures.reserve(size_t(kTracks) * kSystems);
    for (CMidiSystem* pSystem = pPart->GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        for (int t = 0; t < pSystem->GetNumMeasures(); ++t)
            measures.push_back(pSystem->GetMeasure(unsigned(t)));
    }
    return measures;
}

void BuildGrid(benchmark::State& state)
{
    for (auto _ : state) {
        BenchDocument document;
        benchmark::DoNotOptimize(document.BuildPart());
    }
    state.counters["measures"] = kTracks * kSystems;
}
BENCHMARK(BuildGrid)->Unit(benchmark::kMillisecond);

void MarkAndRecalculate(benchmark::State& state, bool bReverse)
{
    BenchDocument document;
    CMidiPart* pPart = document.BuildPart();
    std::vector<CMidiMeasure*> measures = MeasuresInSystemOrder(pPart);
    if (bReverse)
        std::reverse(measures.begin(), measures.end());
    // Unlocked systems make the pass recompute the start times once.
    pPart->GetFirstSystem()->SetLockToTimeSignature(false);
    for (auto _ : state) {
        for (CMidiMeasure* pMeasure : measures)
            pMeasure->MarkForRecalculation(false);
        pPart->GetRecalculator().RecalculateDirtyMeasures(true);
    }
    state.counters["measures"] = double(measures.size());
}
BENCHMARK_CAPTURE(MarkAndRecalculate, system_order, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MarkAndRecalculate, reverse_order, true)->Unit(benchmark::kMillisecond);

void TimesToTextAndBack(benchmark::State& state)
{
    BenchDocument document;
    CMidiPart* pPart = document.BuildPart();
    const int64_t nTotal = pPart->GetTotalTicks();
    for (auto _ : state) {
        int64_t nSum = 0;
        for (int i = 0; i < 10000; ++i) {
            const int64_t nTime = nTotal * i / 10000 + i % 120;
            nSum += pPart->GetTimeForString(pPart->GetStringForTime(nTime)) - nTime;
        }
        if (nSum != 0)
            state.SkipWithError("a time did not come back from its text");
    }
    state.counters["conversions"] = 10000;
}
BENCHMARK(TimesToTextAndBack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
