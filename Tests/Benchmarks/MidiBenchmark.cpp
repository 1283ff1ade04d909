// The MIDI model's grid at the size of a large score: one part of 16 tracks by 5,000 systems.
// Reports the time to build it, to mark every measure (in system order and in reverse) and run
// the recalculation pass, and to turn 10,000 times into measure:beat:tick texts and back; then
// the events: 5,000 inserted into one measure in time order and in random order, and every event
// of a 16 by 2,000 grid walked with GetNextEvent; the tempo in force looked up at 10,000 times
// over 10,000 tempo changes, and 100,000 meta and system events written and read back; and a
// model of 50,000 notes (16 tracks by 500 systems, one note in ten tied over a barline, a default
// program change per track) built through InsertEvent and SetNoteLength, walked event by event,
// and removed. Then the score-to-MIDI conversion of loaded scores: 8 staves by 50, 200 and 800
// systems with a part of drums, and the 16 x 400 score of the score benchmark beside its load;
// warm (a loaded score converted again and again) and cold (the first conversion after a load).
// And the MIDI clipboard: a part of 16 tracks by 50 and 200 measures with every event flagged
// copied, and that copy pasted in each of the three modes at the start of a part of its size.
// Not a test: it reports figures.

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Groups/MidiRecalculator.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiClipboard.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Score/Score.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Support/BenchmarkMusic.h"
#include "Support/DravikFace.h"
#include "Support/FileMidiDocument.h"

#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <tuple>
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
    void UpdateAllViews(uint32_t, CObject*) override {}
    bool HasScore() const override { return false; }
    bool IsRecordChecked() const override { return false; }
    int GetInstrumentNameSet() const override { return 0; }

    // The tempo track and 15 more, with a measure in every cell.
    CMidiPart* BuildPart(int nSystems = kSystems)
    {
        CMidiPart* pPart = m_midi.InsertNewPart(0);
        for (int t = 1; t < kTracks; ++t)
            pPart->AppendTrack(new CMidiTrack(m_midi.GenID(), pPart, false));
        for (int s = 0; s < nSystems; ++s)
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

constexpr int kEventsPerMeasure = 5000;

CMidiControlEvent* MakeControl(uint32_t id, int64_t nOffset)
{
    auto* pEvent = new CMidiControlEvent(id);
    pEvent->SetControllerNumber(7);
    pEvent->SetValue(int(id % 128));
    pEvent->SetTimes(nOffset, nOffset);
    return pEvent;
}

// Offsets of a busy measure as a file gives them: several events at most ticks.
void InsertIntoOneMeasure(benchmark::State& state, bool bRandom)
{
    std::vector<int64_t> offsets;
    for (int i = 0; i < kEventsPerMeasure; ++i)
        offsets.push_back(i / 3);
    if (bRandom)
        std::shuffle(offsets.begin(), offsets.end(), std::mt19937(80));
    for (auto _ : state) {
        state.PauseTiming();
        auto* pMeasure = new CMidiMeasure(1);
        std::vector<CMidiControlEvent*> events;
        for (int i = 0; i < kEventsPerMeasure; ++i)
            events.push_back(MakeControl(uint32_t(i + 2), offsets[size_t(i)]));
        state.ResumeTiming();
        for (CMidiControlEvent* pEvent : events)
            pMeasure->InsertEvent(pEvent);
        state.PauseTiming();
        delete pMeasure;
        state.ResumeTiming();
    }
    state.counters["events"] = kEventsPerMeasure;
}
BENCHMARK_CAPTURE(InsertIntoOneMeasure, time_order, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InsertIntoOneMeasure, random_order, true)->Unit(benchmark::kMillisecond);

constexpr int kWalkSystems = 2000;
constexpr int kEventsPerCell = 4;

void WalkEveryEvent(benchmark::State& state)
{
    BenchDocument document;
    CMidiPart* pPart = document.BuildPart(kWalkSystems);
    uint32_t id = 1000000;
    for (int t = 0; t < kTracks; ++t) {
        for (CMidiMeasure* p = pPart->GetTrack(unsigned(t))->GetFirstMeasure(); p; p = p->GetNextMeasure()) {
            for (int e = 0; e < kEventsPerCell; ++e)
                p->InsertEvent(MakeControl(id++, e * 120));
        }
    }
    int64_t nWalked = 0;
    for (auto _ : state) {
        nWalked = 0;
        for (int t = 0; t < kTracks; ++t) {
            const CMidiTrack* pTrack = pPart->GetTrack(unsigned(t));
            for (CMidiTrackEvent* pEvent = pTrack->GetNextEvent(nullptr); pEvent; pEvent = pTrack->GetNextEvent(pEvent))
                ++nWalked;
        }
        benchmark::DoNotOptimize(nWalked);
    }
    if (nWalked != int64_t(kTracks) * kWalkSystems * kEventsPerCell)
        state.SkipWithError("the walk missed events");
    state.counters["events"] = double(nWalked);
}
BENCHMARK(WalkEveryEvent)->Unit(benchmark::kMillisecond);

constexpr int kTempoSystems = 2000;
constexpr int kTempoChanges = 10000;

// A tempo track of 10,000 tempo changes over 2,000 systems, asked for the tempo in force at
// 10,000 rising times, as playback and the time displays ask.
void LastTempoForRisingTimes(benchmark::State& state)
{
    BenchDocument document;
    CMidiPart* pPart = document.BuildPart(kTempoSystems);
    uint32_t id = 2000000;
    const int nPerSystem = kTempoChanges / kTempoSystems;
    for (CMidiSystem* pSystem = pPart->GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        for (int e = 0; e < nPerSystem; ++e) {
            auto* pTempo = new CMidiTempo(id++);
            pTempo->SetBPM(60 + e);
            pTempo->SetTimes(e * 96, e * 96);
            pSystem->GetTempoMeasure()->InsertEvent(pTempo);
        }
    }
    CMidi* pMidi = pPart->GetMidi();
    const int64_t nTotal = pPart->GetTotalTicks();
    for (auto _ : state) {
        int nFound = 0;
        for (int i = 1; i <= kTempoChanges; ++i)
            nFound += pMidi->GetLastTempoForTime(nTotal * i / kTempoChanges) != nullptr;
        if (nFound != kTempoChanges)
            state.SkipWithError("a time found no tempo");
    }
    state.counters["lookups"] = kTempoChanges;
}
BENCHMARK(LastTempoForRisingTimes)->Unit(benchmark::kMillisecond);

constexpr int kMetaEvents = 100000;

// 100,000 meta and system events of every kind written to one buffer and read back with the
// framing a file gives them.
void WriteAndReadMetaEvents(benchmark::State& state)
{
    std::vector<std::unique_ptr<CMidiTrackEvent>> events;
    for (int i = 0; i < kMetaEvents; ++i) {
        switch (i % 6) {
        case 0: {
            auto p = std::make_unique<CMidiMetaText>(uint32_t(i + 1), CMidiMetaEvent::kMarker);
            p->SetText("Verse");
            events.push_back(std::move(p));
            break;
        }
        case 1: {
            auto p = std::make_unique<CMidiMetaKeySignature>(uint32_t(i + 1));
            p->SetKey(i % 15 - 7);
            events.push_back(std::move(p));
            break;
        }
        case 2: {
            auto p = std::make_unique<CMidiTempo>(uint32_t(i + 1));
            p->SetBPM(40 + i % 200);
            events.push_back(std::move(p));
            break;
        }
        case 3: {
            auto p = std::make_unique<CMidiSysExEvent>(uint32_t(i + 1));
            p->SetData({0x7E, 0x7F, 0x09, 0x01, 0xF7});
            events.push_back(std::move(p));
            break;
        }
        case 4: {
            auto p = std::make_unique<CMidiMetaNumber>(uint32_t(i + 1), -1, CMidiMetaEvent::kSequenceNumber);
            p->SetValue(uint32_t(i & 0xFFFF));
            events.push_back(std::move(p));
            break;
        }
        default:
            events.push_back(std::make_unique<CMidiMetaSMPTE>(uint32_t(i + 1)));
            break;
        }
    }
    int nRead = 0;
    for (auto _ : state) {
        CMidiFileHelper file(0, nullptr);
        for (const auto& pEvent : events) {
            if (!pEvent->Write(file, kMidiPlayTime))
                state.SkipWithError("a write failed");
        }
        const int nLength = file.GetOffset();
        file.SetOffset(0);
        nRead = 0;
        while (file.GetOffset() < nLength) {
            uint8_t header[2] = {0, 0};
            file.ReadBytes(1, header);
            const bool bMeta = header[0] == CMidiTrackEvent::kMeta;
            if (bMeta)
                file.ReadBytes(1, header + 1);
            const int nBody = static_cast<int>(file.ReadVariableLength());
            std::unique_ptr<CMidiTrackEvent> pEvent(COpMidiEventIns::CreateMidiEvent(1, header[0], header[1]));
            const int nEnd = file.GetOffset() + nBody;
            const bool bOk = bMeta ? static_cast<CMidiMetaEvent&>(*pEvent).Read(nBody, file)
                                   : static_cast<CMidiSysExEvent&>(*pEvent).Read(nBody, file);
            if (!bOk) {
                state.SkipWithError("a read failed");
                break;
            }
            file.SetOffset(nEnd);
            ++nRead;
        }
    }
    if (nRead != kMetaEvents)
        state.SkipWithError("events were lost");
    state.counters["events"] = kMetaEvents;
}
BENCHMARK(WriteAndReadMetaEvents)->Unit(benchmark::kMillisecond);
constexpr int kNoteSystems = 500;
constexpr int kNotesPerCell = 6;
constexpr int kNoteSpacing = 80;

// Every track but the tempo track gets a default program change and kNotesPerCell notes per
// measure; every tenth note runs 60 ticks past its barline. The first notes of the chains.
std::vector<CMidiNote*> BuildNotes(BenchDocument& document, CMidiPart* pPart, CMidiInstrument& instrument)
{
    std::vector<CMidiNote*> notes;
    CMidi* pMidi = pPart->GetMidi();
    int nCount = 0;
    for (int t = 0; t < kTracks; ++t) {
        CMidiTrack* pTrack = pPart->GetTrack(unsigned(t));
        auto* pProgram = new CMidiProgramChange(pMidi->GenID());
        pProgram->SetDefault(true);
        pTrack->GetFirstMeasure()->InsertEvent(pProgram);
        pProgram->SetInstrument(&instrument);
        for (CMidiMeasure* p = pTrack->GetFirstMeasure(); p; p = p->GetNextMeasure()) {
            const int64_t nMeasure = p->GetMeasureDuration();
            for (int n = 0; n < kNotesPerCell; ++n) {
                const bool bTied = ++nCount % 10 == 0 && p->GetNextMeasure();
                const int64_t nOffset = bTied ? nMeasure - 30 : n * kNoteSpacing;
                auto* pNote = new CMidiNote(pMidi->GenID(), 40 + n, 90, nOffset, 0);
                p->InsertEvent(pNote);
                pNote->SetInstrument(&instrument);
                pTrack->SetNoteLength(pNote, bTied ? 90 : kNoteSpacing / 2);
                notes.push_back(pNote);
            }
        }
    }
    (void)document;
    return notes;
}

void RemoveNotes(const std::vector<CMidiNote*>& notes)
{
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
        CMidiNote* pNote = *it;
        if (CMidiNote* pTied = pNote->GetNextTiedNote())
            pTied->RemoveSelfFromMeasure(pTied->GetMeasure(), true);
        pNote->RemoveSelfFromMeasure(pNote->GetMeasure(), true);
    }
}

void NotesBuild(benchmark::State& state)
{
    size_t nNotes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto pDocument = std::make_unique<BenchDocument>();
        CMidiPart* pPart = pDocument->BuildPart(kNoteSystems);
        CMidiInstrument instrument(1);
        state.ResumeTiming();
        const std::vector<CMidiNote*> notes = BuildNotes(*pDocument, pPart, instrument);
        state.PauseTiming();
        nNotes = notes.size();
        RemoveNotes(notes);
        pDocument.reset();
        state.ResumeTiming();
    }
    state.counters["notes"] = double(nNotes);
}
BENCHMARK(NotesBuild)->Unit(benchmark::kMillisecond);

void NotesWalk(benchmark::State& state)
{
    BenchDocument document;
    CMidiPart* pPart = document.BuildPart(kNoteSystems);
    CMidiInstrument instrument(1);
    const std::vector<CMidiNote*> notes = BuildNotes(document, pPart, instrument);
    int64_t nWalked = 0;
    for (auto _ : state) {
        nWalked = 0;
        for (int t = 0; t < kTracks; ++t) {
            const CMidiTrack* pTrack = pPart->GetTrack(unsigned(t));
            for (CMidiTrackEvent* pEvent = pTrack->GetNextEvent(nullptr); pEvent; pEvent = pTrack->GetNextEvent(pEvent))
                ++nWalked;
        }
        benchmark::DoNotOptimize(nWalked);
    }
    state.counters["events"] = double(nWalked);
    RemoveNotes(notes);
}
BENCHMARK(NotesWalk)->Unit(benchmark::kMillisecond);

void NotesRemove(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto pDocument = std::make_unique<BenchDocument>();
        CMidiPart* pPart = pDocument->BuildPart(kNoteSystems);
        CMidiInstrument instrument(1);
        const std::vector<CMidiNote*> notes = BuildNotes(*pDocument, pPart, instrument);
        state.ResumeTiming();
        RemoveNotes(notes);
        state.PauseTiming();
        pDocument.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(NotesRemove)->Unit(benchmark::kMillisecond);

using ConversionDocument = test::MirrorKeepingDocument;

// A loaded score with its time positions set, and its mirror; the mirror goes first. The
// converter is made as a document makes it: without one the conversion leaves the notes out.
struct ConversionScore
{
    const CScore2Midi converter;
    std::unique_ptr<ConversionDocument> pDocument = std::make_unique<ConversionDocument>();
    std::unique_ptr<CScore> pScore = std::make_unique<CScore>();
    bool bLoaded = false;
    explicit ConversionScore(const test::Bytes& bytes)
    {
        auto pLoader = test::MakeLoader(bytes);
        bLoaded = pScore->CreateScore(pDocument.get(), *pLoader);
        pScore->SetupTimePositions();
    }
    ~ConversionScore()
    {
        pDocument->GetMidi()->ClearMidi();
        pDocument->GetMidi()->SetNewCorrespondingScore(nullptr);
    }
    bool Convert() { return CScore2Midi::Convert(pScore.get(), pDocument->GetMidi()); }
};

// The notes a conversion gave the mirror.
int64_t MidiNotesOf(ConversionScore& score)
{
    int64_t nNotes = 0;
    CMidi* pMidi = score.pDocument->GetMidi();
    for (int p = 0; p < pMidi->GetNumParts(); ++p) {
        CMidiPart* pPart = pMidi->GetPart(p);
        for (unsigned int t = 0; t < unsigned(pPart->GetNumTracks(false)); ++t) {
            const CMidiTrack* pTrack = pPart->GetTrack(t);
            for (CMidiTrackEvent* pEvent = pTrack->GetNextEvent(nullptr); pEvent; pEvent = pTrack->GetNextEvent(pEvent))
                nNotes += dynamic_cast<CMidiNote*>(pEvent) != nullptr;
        }
    }
    return nNotes;
}

// Staves by systems of the benchmark music, and, when asked, a part of one staff of drums.
test::Bytes BuildConversionScore(int nStaves, int nSystems, bool bDrums)
{
    test::WholeScoreBuilder whole;
    test::BenchmarkMusic::Write(whole, nStaves, nSystems, {.pszName = "Band"});
    if (bDrums)
        test::BenchmarkMusic::Write(whole, 1, nSystems, {.pszName = "Drums", .nClef = CLEF_PERCUSSION});
    return whole.Save();
}

const test::Bytes& ConversionStream(int nStaves, int nSystems, bool bDrums)
{
    static std::map<std::tuple<int, int, bool>, test::Bytes> streams;
    const auto key = std::make_tuple(nStaves, nSystems, bDrums);
    auto found = streams.find(key);
    if (found == streams.end())
        found = streams.emplace(key, BuildConversionScore(nStaves, nSystems, bDrums)).first;
    return found->second;
}

const test::Bytes& ConversionStreamOf(const benchmark::State& state)
{
    return ConversionStream(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
}

double ConversionNotes(const benchmark::State& state)
{
    const int nSystems = int(state.range(1));
    return double(test::BenchmarkMusic::NotesOf(int(state.range(0)), nSystems)
                  + (state.range(2) ? test::BenchmarkMusic::NotesOf(1, nSystems) : 0));
}

// The clipboard's part: 16 tracks by the measures, each measure of every track but the tempo
// track with kNotesPerCell notes of one instrument (every tenth tied over its barline), in a
// document with an undo history as the program's are.
struct ClipboardBenchPart
{
    test::FileMidiDocument document{true};
    CMidiPart* pPart = nullptr;

    explicit ClipboardBenchPart(int nMeasures)
    {
        CMidi& midi = document.Midi();
        pPart = midi.InsertNewPart(0);
        for (int t = 1; t < kTracks; ++t)
            pPart->AppendTrack(new CMidiTrack(midi.GenID(), pPart, false));
        for (int s = 0; s < nMeasures; ++s)
            pPart->AppendNewSystem(true);
        CMidiInstrument* pInstrument = document.GetInstrumentList()->MakeInstrument();
        pInstrument->SetLock(true);
        int nCount = 0;
        for (int t = 1; t < kTracks; ++t) {
            CMidiTrack* pTrack = pPart->GetTrack(unsigned(t));
            for (CMidiMeasure* p = pTrack->GetFirstMeasure(); p; p = p->GetNextMeasure()) {
                for (int n = 0; n < kNotesPerCell; ++n) {
                    const bool bTied = ++nCount % 10 == 0 && p->GetNextMeasure();
                    auto* pNote = new CMidiNote(midi.GenID(), 40 + n, 90,
                                                bTied ? p->GetMeasureDuration() - 30 : n * kNoteSpacing, 0);
                    p->InsertEvent(pNote);
                    pNote->SetInstrument(pInstrument);
                    pTrack->SetNoteLength(pNote, bTied ? 90 : kNoteSpacing / 2);
                }
            }
        }
    }
};

void ClipboardCopy(benchmark::State& state)
{
    ClipboardBenchPart source(int(state.range(0)));
    source.pPart->ToCopyAll(true, true);
    for (auto _ : state) {
        CMidiClipboard clipboard;
        if (!clipboard.CopyPart(source.pPart))
            state.SkipWithError("nothing copied");
        benchmark::DoNotOptimize(clipboard.GetLength());
    }
    state.counters["notes"] = double((kTracks - 1) * kNotesPerCell * state.range(0));
}
BENCHMARK(ClipboardCopy)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void ClipboardPaste(benchmark::State& state)
{
    const int nMeasures = int(state.range(0));
    const auto nMode = static_cast<MidiPasteMode>(state.range(1));
    ClipboardBenchPart source(nMeasures);
    source.pPart->ToCopyAll(true, true);
    CMidiClipboard clipboard;
    if (!clipboard.CopyPart(source.pPart)) {
        state.SkipWithError("nothing copied");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto pTarget = std::make_unique<ClipboardBenchPart>(nMeasures);
        state.ResumeTiming();
        if (!clipboard.Paste(pTarget->pPart, 1, 0, 1, nMode, false, false))
            state.SkipWithError("not pasted");
        state.PauseTiming();
        pTarget.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ClipboardPaste)
    ->ArgsProduct({{50, 200}, {kMidiPasteMerge, kMidiPasteReplace, kMidiPasteInsert}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void ReportConversion(benchmark::State& state)
{
    const double notes = ConversionNotes(state);
    state.counters["ns_per_note"] =
        benchmark::Counter(notes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ScoreConversion(benchmark::State& state)
{
    ConversionScore score(ConversionStreamOf(state));
    if (!score.bLoaded)
        state.SkipWithError("the score did not load");
    for (auto _ : state) {
        if (!score.Convert())
            state.SkipWithError("the conversion failed");
    }
    ReportConversion(state);
}

// The first conversion of a score just loaded: the mirror's memory is new.
void ScoreConversionCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ConversionScore score(ConversionStreamOf(state));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!score.Convert())
            state.SkipWithError("the conversion failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    ReportConversion(state);
}

// The load the conversion is measured against.
void ScoreLoad(benchmark::State& state)
{
    const test::Bytes& stream = ConversionStreamOf(state);
    for (auto _ : state) {
        auto pScore = std::make_unique<ConversionScore>(stream);
        if (!pScore->bLoaded)
            state.SkipWithError("the score did not load");
        state.PauseTiming();
        pScore.reset();
        state.ResumeTiming();
    }
    ReportConversion(state);
}

void ConversionSizes(benchmark::internal::Benchmark* pBenchmark)
{
    for (int nSystems : {50, 200, 800})
        pBenchmark->Args({8, nSystems, 1});
    pBenchmark->Args({16, 400, 0});
}

BENCHMARK(ScoreConversion)->Apply(ConversionSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(ScoreConversionCold)->Apply(ConversionSizes)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ScoreLoad)->Args({16, 400, 0})->Unit(benchmark::kMillisecond);

// Notation in playback: 8 staves by 200 systems of the benchmark music, with (or without) a mark
// on every stem and a slur and a crescendo over every measure; every measure recalculated, and
// one measure after an edit.
test::Bytes BuildPlaybackScore(bool bMarks)
{
    test::WholeScoreBuilder whole;
    test::BenchmarkMusic::Write(whole, 8, 200, {.pszName = "Band", .bMarks = bMarks});
    return whole.Save();
}

struct PlaybackScore : ConversionScore
{
    explicit PlaybackScore(bool bMarks) : ConversionScore(Stream(bMarks))
    {
        Convert();
        for (CPart* pPart : pScore->GetParts()) {
            CSystemManager* pManager = pPart->GetSystemManager();
            for (int i = 0; i < pManager->GetNumOfStaffs(); ++i)
                pManager->GetStaffRef(i)->CheckLongSymbols();
        }
    }
    static const test::Bytes& Stream(bool bMarks)
    {
        static const test::Bytes plain = BuildPlaybackScore(false);
        static const test::Bytes marked = BuildPlaybackScore(true);
        return bMarks ? marked : plain;
    }
    CMidiPart* Part() { return pDocument->GetMidi()->GetPart(0); }
};

// Every measure of every track marked with its groups, then one pass, as a full recalculation.
void RecalculateEveryMeasureOf(CMidiPart* pPart)
{
    for (unsigned int t = 1; t < unsigned(pPart->GetNumTracks(false)); ++t) {
        for (CMidiMeasure* pMeasure = pPart->GetTrack(t)->GetFirstMeasure(); pMeasure;
             pMeasure = pMeasure->GetNextMeasure())
            pMeasure->MarkForRecalculation(true);
    }
    pPart->GetRecalculator().RecalculateDirtyMeasures(true);
}

void RecalculateEveryMeasure(benchmark::State& state)
{
    PlaybackScore score(state.range(0) != 0);
    CMidiPart* pPart = score.Part();
    for (auto _ : state) {
        RecalculateEveryMeasureOf(pPart);
    }
}
BENCHMARK(RecalculateEveryMeasure)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The aim is a ratio, and this machine's speed changes from one second to the next: the two
// scores are recalculated in turn, so that both passes of a pair see the same machine. Each timed
// pass follows an untimed one of the same score, which leaves the caches as a run of that score
// alone would. Reported: each score's mean, the ratio of the totals and the median ratio of a
// pair.
void RecalculateMarkedAgainstPlain(benchmark::State& state)
{
    PlaybackScore plain(false);
    PlaybackScore marked(true);
    std::vector<double> ratios;
    double plainSeconds = 0;
    double markedSeconds = 0;
    const auto timedPass = [](PlaybackScore& score) {
        RecalculateEveryMeasureOf(score.Part());
        const auto start = std::chrono::steady_clock::now();
        RecalculateEveryMeasureOf(score.Part());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        const double p = timedPass(plain);
        const double m = timedPass(marked);
        plainSeconds += p;
        markedSeconds += m;
        ratios.push_back(m / p);
    }
    std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
    const auto n = double(state.iterations());
    state.counters["plain_ms"] = plainSeconds / n * 1e3;
    state.counters["marked_ms"] = markedSeconds / n * 1e3;
    state.counters["ratio"] = markedSeconds / plainSeconds;
    state.counters["pair_ratio_median"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}
BENCHMARK(RecalculateMarkedAgainstPlain)->MinTime(3)->Unit(benchmark::kMillisecond);

// The first recalculation of every measure of a mirror just made.
void RecalculateEveryMeasureCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto pScore = std::make_unique<PlaybackScore>(state.range(0) != 0);
        CMidiPart* pPart = pScore->Part();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        RecalculateEveryMeasureOf(pPart);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        pScore.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(RecalculateEveryMeasureCold)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void RecalculateOneMeasure(benchmark::State& state)
{
    PlaybackScore score(state.range(0) != 0);
    CMidiPart* pPart = score.Part();
    CMidiMeasure* pMeasure = pPart->GetTrack(4)->GetMeasureAtPos(100);
    for (auto _ : state) {
        pMeasure->MarkForRecalculation(true);
        pPart->GetRecalculator().RecalculateDirtyMeasures(true);
    }
}
BENCHMARK(RecalculateOneMeasure)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Loading a score measures texts through the device context.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Measured as the program lays out: with the notation face it registers at start-up.
    if (vq::test::LoadDravikFace().isEmpty()) {
        std::fprintf(stderr, "The notation face does not register\n");
        return EXIT_FAILURE;
    }
    // The load runs its work on this thread, as the score benchmark's does.
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scores the conversions and recalculations measure, and how many notes the conversion of
    // the largest gives its mirror: reported once the benchmarks have run, so that each of them
    // starts in a process that made nothing before it, as it does on its own. Made first, these
    // scores left their freed heap behind: a small conversion then found its memory touched
    // already (15 page faults for 12,800 notes where a fresh process takes 1,400), and a large
    // one kept faulting in its later rounds, which in a fresh process it does not.
    for (const auto& [nStaves, nSystems, bDrums] : {std::make_tuple(8, 50, true), std::make_tuple(8, 200, true),
                                                    std::make_tuple(8, 800, true), std::make_tuple(16, 400, false)}) {
        const std::string what =
            std::to_string(nStaves) + " x " + std::to_string(nSystems) + (bDrums ? " + drums" : "");
        if (!test::ReportBenchmarkScore(what.c_str(), ConversionStream(nStaves, nSystems, bDrums)))
            return 1;
    }
    if (!test::ReportBenchmarkScore("8 x 200 plain", PlaybackScore::Stream(false))
        || !test::ReportBenchmarkScore("8 x 200 marked", PlaybackScore::Stream(true)))
        return 1;
    {
        ConversionScore score(ConversionStream(16, 400, false));
        if (!score.bLoaded || !score.Convert())
            return 1;
        std::printf("16 x 400 converted: %lld MIDI notes\n", static_cast<long long>(MidiNotesOf(score)));
    }
    return 0;
}
