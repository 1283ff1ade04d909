// The groups that write events of their own into a score's mirror: an accelerando's tempo ramp,
// a fermata's slower tempo, a stem's velocities as modulation; and a note deleted from a chord
// taking its MIDI note with it.

#include "MIDI/Groups/MidiTempoGroups.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/MirroredScore.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace vq;
using namespace vq::test;

using TimedBPM = std::pair<int64_t, uint32_t>;

// The tempos the groups wrote into one tempo measure, as (absolute time, beats per minute).
std::vector<TimedBPM> GroupTempos(const CMidiMeasure* pTempoMeasure)
{
    std::vector<TimedBPM> out;
    for (CMidiTempo* pTempo : EventsOf<CMidiTempo>(pTempoMeasure)) {
        if (pTempo->GetAutomaticOwner())
            out.emplace_back(pTempo->GetAbsTime(), pTempo->GetBPM());
    }
    return out;
}

std::vector<TimedBPM> GroupTempos(CMidiPart* pPart)
{
    std::vector<TimedBPM> out;
    for (const CMidiMeasure* pMeasure = pPart->GetTempoTrack()->GetFirstMeasure(); pMeasure;
         pMeasure = pMeasure->GetNextMeasure()) {
        const std::vector<TimedBPM> some = GroupTempos(pMeasure);
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

// Runs every marked measure of every part, as the layout does after an edit.
void Recalculate(CMidi& midi)
{
    for (int i = 0; i < midi.GetNumParts(); ++i)
        midi.GetPart(i)->GetRecalculator().RecalculateDirtyMeasures(true);
}

CStemChunk* FermataChord(ScoreBuilder& grid, int nRow, int32_t x, ZAZ_DURATION nValue, int nPercent)
{
    CStemChunk* pStem = grid.Chord(nRow, 0, x, 0, nValue, 0, {kC4});
    pStem->SetFermataDirect(1);
    pStem->SetParamDirect(kStemParamFermataValue, nPercent);
    return pStem;
}

CStemChunk* LoadedStem(MirroredScore& mirrored, int nRow, int nColumn, int nIndex = 0)
{
    CMeasure* pMeasure = mirrored.score->GetParts()[0]->GetSystemManager()->GetSystemRef(nColumn)->GetMeasureRef(nRow);
    int n = 0;
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        if (pVE && n++ == nIndex)
            return dynamic_cast<CStemChunk*>(pVE->GetNextStem(nullptr));
    }
    return nullptr;
}

// The switch that keeps the velocity-as-modulation groups, on a global properties owner.
class VelocityAsModSwitch : public IPropertiesOwner
{
public:
    explicit VelocityAsModSwitch(bool bOn)
    {
        InitializeProperties(false);
        InitializeHiddenProperties(false);
        CreateItem_bool(CDurationChunk::kVelocityAsModSetting, false, bOn);
        CreateItem_int(CDurationChunk::kFermataValueSetting, false, CDurationChunk::kDefaultFermataValue);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~VelocityAsModSwitch() override { CGProperties::getInstance().m_pApp = m_pPrevious; }
    void Set(bool bOn) { SetHiddenPropertyValue_bool(CDurationChunk::kVelocityAsModSetting, bOn); }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// An accelerando from tick 0 to 1200 over three 4/4 systems at 100 beats per minute, from 100 %
// to 150 %: a point every tenth of the span, each system writing its own, the last point giving
// back the base tempo. New values reach the ramp, and undo gives back the file.
TEST(MidiTempoGroupsTest, AccelerandoRampsOverThreeSystems)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 3);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
    grid.Chord(0, 1, 1000, 0, CDurationChunk::kWhole, 0, {kD4});
    grid.Chord(0, 2, 1000, 0, CDurationChunk::kHalf, 0, {kE4});
    auto* pSpan = grid.Spanning<CAccelerandoChunkData>(0, 0, 999, 2, 1001, CAccelerandoChunkData::kAccelerando);
    ASSERT_NE(pSpan, nullptr);
    pSpan->SetBeginValue(100);
    pSpan->SetEndValue(150);
    builder.Score().SetDefaultTempoDirect(CDurationChunk::kQuarter, 0, 100);
    auto mirrored = LoadMirrored(builder);
    CMidi& midi = mirrored->Midi();
    ASSERT_EQ(midi.GetDivision(), 120);
    ASSERT_EQ(midi.GetDefaultTempoEvent()->GetBPM(), 100u);
    CMidiPart* pPart = midi.GetPart(0);
    ASSERT_EQ(pPart->GetNumSystems(), 3);

    const std::vector<std::vector<TimedBPM>> expected = {
        {{120, 105}, {240, 111}, {360, 116}, {480, 122}},
        {{600, 127}, {720, 133}, {840, 138}, {960, 144}},
        {{1080, 150}, {1200, 100}},
    };
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(GroupTempos(pPart->GetSystem(i)->GetTempoMeasure()), expected[i]) << "system " << i;

    auto* pLoaded = dynamic_cast<CAccelerandoChunkData*>(
        FindChunk<CAccelerandoChunk>(ScoreMeasure(*mirrored, 0, 0))->GetLongChunkData());
    ASSERT_NE(pLoaded, nullptr);
    ASSERT_NE(pLoaded->GetCorrespondingMidiAccelerando(), nullptr);
    const Bytes before = SmfBytes(midi);
    CScoreOperator& op = mirrored->document->Operator();
    op.BeginOperation(0);
    pLoaded->ChangeBeginEndValues(&op, 100, 200);
    op.FinishOperation();
    Settle(*mirrored);
    const std::vector<TimedBPM> ramp = GroupTempos(pPart);
    ASSERT_EQ(ramp.size(), 10u);
    EXPECT_EQ(ramp[8], TimedBPM(1080, 200));
    EXPECT_EQ(ramp[9], TimedBPM(1200, 100));
    EXPECT_EQ(SmfBytes(midi), SmfBytes(LoadMirrored(SaveScore(*mirrored->score))->Midi()))
        << "the mirror plays as a fresh conversion";
    ASSERT_TRUE(mirrored->document->UndoManager().Undo());
    Settle(*mirrored);
    EXPECT_EQ(SmfBytes(midi), before);
}

// A fermata on a quarter note at 120 beats per minute holds the percentage of the tempo while
// the note sounds and gives the tempo back at its end; 0 % writes nothing. Recalculating again
// changes nothing, and taking the fermata away takes its tempos.
TEST(MidiTempoGroupsTest, FermataHoldsThePercentageOfTheTempo)
{
    struct Case
    {
        const char* name;
        int nPercent;
        std::vector<TimedBPM> tempos;
    };
    const Case cases[] = {
        {"50 %", 50, {{0, 60}, {120, 120}}},
        {"25 %", 25, {{0, 30}, {120, 120}}},
        {"0 %", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeScoreBuilder builder;
        ScoreBuilder& grid = builder.AddPart(1, 1);
        FermataChord(grid, 0, 1000, CDurationChunk::kQuarter, c.nPercent);
        grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kD4});
        builder.Score().SetDefaultTempoDirect(CDurationChunk::kQuarter, 0, 120);
        auto mirrored = LoadMirrored(builder);
        CMidi& midi = mirrored->Midi();
        CStemChunk* pStem = LoadedStem(*mirrored, 0, 0);
        ASSERT_NE(pStem, nullptr);
        ASSERT_NE(pStem->GetCorrespondingMidiFermata(), nullptr);
        EXPECT_EQ(pStem->GetCorrespondingMidiFermata()->GetCorrespondingScoreDurationChunk(), pStem);
        EXPECT_EQ(GroupTempos(midi.GetPart(0)), c.tempos);

        const Bytes once = SmfBytes(midi);
        pStem->GetCorrespondingMidiFermata()->MarkAllForRecalculation();
        Recalculate(midi);
        EXPECT_EQ(SmfBytes(midi), once) << "recalculated twice";

        pStem->SetFermataDirect(0);
        Recalculate(midi);
        EXPECT_EQ(pStem->GetCorrespondingMidiFermata(), nullptr);
        EXPECT_TRUE(GroupTempos(midi.GetPart(0)).empty());
    }
}

// Two fermatas at one time on two staves share one tempo event at each end.
TEST(MidiTempoGroupsTest, FermatasAtOneTimeShareTheirTempoEvents)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 1);
    FermataChord(grid, 0, 1000, CDurationChunk::kQuarter, 50);
    FermataChord(grid, 1, 1000, CDurationChunk::kQuarter, 25);
    builder.Score().SetDefaultTempoDirect(CDurationChunk::kQuarter, 0, 120);
    auto mirrored = LoadMirrored(builder);
    const std::vector<TimedBPM> tempos = GroupTempos(mirrored->Midi().GetPart(0));
    ASSERT_EQ(tempos.size(), 2u);
    EXPECT_EQ(tempos[0].first, 0);
    EXPECT_TRUE(tempos[0].second == 60u || tempos[0].second == 30u) << tempos[0].second;
    EXPECT_EQ(tempos[1], TimedBPM(120, 120));
}

// A fermata that ends inside a longer one hands over to the longer one's slow tempo; the longer
// one gives back the normal tempo.
TEST(MidiTempoGroupsTest, FermataEndingInsideALongerOneKeepsItsTempo)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 1);
    FermataChord(grid, 0, 1000, CDurationChunk::kWhole, 50);
    grid.Rest(1, 0, 1000, 0, CDurationChunk::kQuarter);
    FermataChord(grid, 1, 2000, CDurationChunk::kQuarter, 50);
    builder.Score().SetDefaultTempoDirect(CDurationChunk::kQuarter, 0, 120);
    auto mirrored = LoadMirrored(builder);
    EXPECT_EQ(GroupTempos(mirrored->Midi().GetPart(0)),
              (std::vector<TimedBPM>{{0, 60}, {120, 60}, {240, 60}, {480, 120}}));
    CMidiFermata* pShort = LoadedStem(*mirrored, 1, 0, 1)->GetCorrespondingMidiFermata();
    ASSERT_NE(pShort, nullptr);
    ASSERT_NE(pShort->GetEndTempo(), nullptr);
    EXPECT_EQ(pShort->GetEndTempo()->GetAbsTime(), 240);
    EXPECT_EQ(pShort->GetEndTempo()->GetBPM(), 60u);
}

// While the switch is on a stem's velocities become one modulation-wheel value at its start,
// the truncated average times 16383 / 128; rests get none; the switch off takes the groups away.
TEST(MidiTempoGroupsTest, VelocitiesAsModulation)
{
    VelocityAsModSwitch setting(true);
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    CStemChunk* pChord = grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kC4, kG4});
    const int velocities[] = {64, 96};
    int i = 0;
    for (CNoteBaseChunk* pNote = pChord->GetNextNote(nullptr); pNote; pNote = pChord->GetNextNote(pNote))
        pNote->SetBaseVelocityDirect(velocities[i++]);
    grid.Rest(0, 0, 1000, 0, CDurationChunk::kQuarter);
    auto mirrored = LoadMirrored(builder);
    CMidiMeasure* pMeasure = ScoreMeasure(*mirrored, 0, 0)->GetCorrespondingMidiMeasure();
    std::vector<CMidiControlEvent*> wheels;
    for (CMidiControlEvent* pEvent : EventsOf<CMidiControlEvent>(pMeasure)) {
        if (pEvent->GetControllerNumber() == 1)
            wheels.push_back(pEvent);
    }
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_EQ(wheels[0]->GetValue(), 10239);
    EXPECT_EQ(wheels[0]->GetTime(), mirrored->Midi().GetDivision());
    EXPECT_NE(wheels[0]->GetInstrument(), nullptr);
    CStemChunk* pStem = LoadedStem(*mirrored, 0, 0, 1);
    ASSERT_NE(pStem, nullptr);
    EXPECT_EQ(pStem->GetCorrespondingMidiVelocityAsMod()->GetModulationEvent(), wheels[0]);

    setting.Set(false);
    mirrored->score->SetupTimePositions();
    Recalculate(mirrored->Midi());
    EXPECT_EQ(pStem->GetCorrespondingMidiVelocityAsMod(), nullptr);
    EXPECT_TRUE(EventsOf<CMidiControlEvent>(pMeasure).empty());
}

// Deleting one note of a chord deletes its MIDI note: the mirror plays as a fresh conversion;
// undo and redo give back the files of before and after.
TEST(MidiTempoGroupsTest, DeletedNoteTakesItsMidiNote)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kHalf, 0, {kC4, kG4});
    auto mirrored = LoadMirrored(builder);
    CMidiMeasure* pMeasure = ScoreMeasure(*mirrored, 0, 0)->GetCorrespondingMidiMeasure();
    ASSERT_EQ(EventsOf<CMidiNote>(pMeasure).size(), 2u);
    const Bytes before = SmfBytes(mirrored->Midi());
    CStemChunk* pStem = LoadedStem(*mirrored, 0, 0);
    auto* pTop = static_cast<CNoteChunk*>(pStem->GetNextNote(pStem->GetNextNote(nullptr)));
    CScoreOperator& op = mirrored->document->Operator();
    op.BeginOperation(0);
    ASSERT_TRUE(pTop->Remove(&op, nullptr));
    op.FinishOperation();
    Settle(*mirrored);
    const std::vector<CMidiNote*> notes = EventsOf<CMidiNote>(pMeasure);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->GetPitch(), 60);
    const Bytes after = SmfBytes(mirrored->Midi());
    EXPECT_EQ(after, SmfBytes(LoadMirrored(SaveScore(*mirrored->score))->Midi()));
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(mirrored->document->UndoManager().Undo()) << round;
        Settle(*mirrored);
        EXPECT_EQ(SmfBytes(mirrored->Midi()), before) << "undo " << round;
        ASSERT_TRUE(mirrored->document->UndoManager().Redo()) << round;
        Settle(*mirrored);
        EXPECT_EQ(SmfBytes(mirrored->Midi()), after) << "redo " << round;
    }
}

} // namespace

namespace {

// A save writes the mirror's channel volumes and the drum part's pan; a load gives the volumes
// to the new mirror and the pan to the score.
TEST(MidiTempoGroupsTest, SaveWritesTheMirrorsMix)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kC4});
    CControlEvChunk::Create(nullptr, grid.Measure(0, 0), grid.Generator().GetNewID(), 0, 0, 10, 30 << 7);
    builder.Score().SetDrumPart(&builder.Part(0));
    auto mirrored = LoadMirrored(builder);
    mirrored->Midi().SetLVol(90, 3);
    mirrored->Midi().SetRVol(80, 3);
    auto reloaded = LoadMirrored(SaveScore(*mirrored->score));
    EXPECT_EQ(reloaded->Midi().GetLVol(3), 90u);
    EXPECT_EQ(reloaded->Midi().GetRVol(3), 80u);
    EXPECT_EQ(reloaded->Midi().GetLVol(4), static_cast<uint32_t>(CScore::kUnsetVolume));
    EXPECT_EQ(reloaded->score->GetPercussionPan(), 30);
    EXPECT_EQ(reloaded->score->GetPercussionVolume(), CScore::kDefaultPercussionVolume);
}

} // namespace
