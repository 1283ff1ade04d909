/*
 * Drives tempo and lyric edits through a score and a MIDI model linked to it, then compares both
 * sides. The first test links a whole score and follows its default tempo; the others share a
 * fixture that ties two systems and their staff measures together by hand. There an edit called on
 * the MIDI side is carried out in the score, as a metronome mark or a syllable, and a tempo event
 * follows its mark. One lyric case runs on an unlinked measure, where the edit has to make a MIDI
 * event instead. The fixture cuts its links while both models still exist.
 */
#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/Score.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/MidiTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

using test::MidiTestDocument;

TEST(MidiScoreTempo, TheScoresDefaultTempoSetsTheMirrorsTempo)
{
    test::WholeScoreBuilder whole;
    whole.AddPart(1, 1);
    CScore& score = whole.Finish();
    MidiTestDocument document;
    CMidi& midi = document.Midi();
    midi.SetNewCorrespondingScore(&score);
    CMidiTempo* pTempo = midi.GetDefaultTempoEvent();
    ASSERT_NE(pTempo, nullptr);

    // Sixty half notes a minute are 120 quarters a minute, and 60,000,000 microseconds divided by
    // 120 give the 500000 that the event stores per quarter.
    score.SetDefaultTempoDirect(CDurationChunk::kHalf, 0, 60);
    EXPECT_EQ(pTempo->GetBPM(), 120u);
    EXPECT_EQ(pTempo->GetTempo(), 500000);
    // One dot makes the unit one and a half quarters, so 60 of them a minute are 60 * 1.5 = 90
    // quarters.
    score.SetDefaultTempoDirect(CDurationChunk::kQuarter, 1, 60);
    EXPECT_EQ(pTempo->GetBPM(), 90u) << "a dotted quarter";
    // With the link cut, the next change of the score would give 100 if it still arrived; the
    // event staying at 90 shows that it does not.
    midi.SetNewCorrespondingScore(nullptr);
    score.SetDefaultTempoDirect(CDurationChunk::kQuarter, 0, 100);
    EXPECT_EQ(pTempo->GetBPM(), 90u) << "an unlinked model keeps its tempo";
}

class MidiScoreLinked : public ::testing::Test
{
protected:
    MidiScoreLinked() : builder(1, 2), document(false)
    {
        // The score's edits reach a mirror once a conversion has run in the process, as it has
        // whenever a document links its mirror; this mirror is linked by hand.
        CScore2Midi converter;
        // Two systems with one staff track, to match the builder's one row and two columns. The
        // systems are linked as well as their measures, and the teardown undoes both in the
        // opposite order.
        pPart = document.AddPart(2, 1);
        for (int s = 0; s < 2; ++s) {
            pPart->GetSystem(unsigned(s))->SetCorrespondingScoreSystem(builder.System(s));
            Measure(s)->SetCorrespondingScoreMeasure(builder.Measure(0, s));
        }
    }
    ~MidiScoreLinked() override
    {
        for (int s = 0; s < 2; ++s) {
            Measure(s)->SetCorrespondingScoreMeasure(nullptr);
            pPart->GetSystem(unsigned(s))->SetCorrespondingScoreSystem(nullptr);
        }
        // The switch is static and outlives the test, so the value found at the start is put back
        // for whatever test runs next in the process.
        CScore2Midi::m_bOn = m_bConverterWasOn;
    }
    // Index 1 is the staff's measure; index 0 of a system is its tempo measure, where the tempo
    // events below are expected.
    CMidiMeasure* Measure(int nSystem) const { return pPart->GetSystem(unsigned(nSystem))->GetMeasure(1); }

    // Members are initialised in the order they are declared and before the constructor's body, so
    // the switch is read here before the body makes its converter.
    const bool m_bConverterWasOn = CScore2Midi::m_bOn;
    // The score outlives the MIDI model: the model's notes name the staves' instruments.
    test::ScoreBuilder builder;
    MidiTestDocument document;
    CMidiPart* pPart = nullptr;
};

TEST_F(MidiScoreLinked, ATempoInsertedIntoAScoresSystemIsAHiddenMetronomeMark)
{
    CTempoMarkChunk* pBefore =
        dynamic_cast<CTempoMarkChunk*>(builder.Measure(0, 1)->GetFirstChunk(CTempoMarkChunk::kTag));
    ASSERT_EQ(pBefore, nullptr);
    // The mirror's tempo comes with the conversion of the mark, in the system's tempo measure.
    CMidiTempo* pTempo = CMidiTempo::OpInsert(&document.Operator(), Measure(1), 0, 500000);
    ASSERT_NE(pTempo, nullptr);
    // The insertion names the staff's measure, yet the event has to end up in the tempo measure of
    // the same system.
    EXPECT_EQ(pTempo->GetMeasure(), pPart->GetSystem(1)->GetMeasure(0));
    EXPECT_EQ(pTempo->GetBPM(), 120u);
    auto* pMark = dynamic_cast<CTempoMarkChunk*>(builder.Measure(0, 1)->GetFirstChunk(CTempoMarkChunk::kTag));
    ASSERT_NE(pMark, nullptr);
    int32_t nValue = 0;
    int32_t nDots = 0;
    int32_t nCount = 0;
    pMark->GetData(nValue, nDots, nCount);
    EXPECT_EQ(nValue, CDurationChunk::kQuarter);
    EXPECT_EQ(nDots, 0);
    EXPECT_EQ(nCount, 120);
    EXPECT_TRUE(pMark->IsHidden());
    EXPECT_TRUE(Measure(1)->GetEvents().empty()) << "nothing on the MIDI side";
}

TEST_F(MidiScoreLinked, ALinkedTempoMovesWithItsMark)
{
    CScoreOperator& op = document.Operator();
    CTempoMarkChunk* pMark = CTempoMarkChunk::Create(&op, builder.Measure(0, 0), 0, 4711);
    ASSERT_NE(pMark, nullptr);
    // Event and mark are made separately and bound by hand, so the test covers the move alone and
    // not the conversion of a mark.
    auto* pTempo = new CMidiTempo(document.Midi().GenID());
    pPart->GetSystem(0)->GetMeasure(0)->InsertEvent(pTempo);
    pTempo->SetCorrespondingScoreObject(pMark);
    ASSERT_EQ(pTempo->GetCorrespondingScoreTempo(), pMark);

    // The first system starts at 0, so the second one's start is also the length of the first. Ten
    // times that lies far past the end of the two systems.
    const int64_t nSecond = pPart->GetSystem(1)->GetStartTime();
    pTempo->OpChangeTime(&op, nSecond);
    EXPECT_EQ(pMark->GetParentMeasureObject(), builder.Measure(0, 1));
    EXPECT_EQ(pTempo->GetMeasure(), pPart->GetSystem(1)->GetMeasure(0)) << "the mirror follows its mark";
    // A time beyond the part's systems moves nothing.
    pTempo->OpChangeTime(&op, 10 * nSecond);
    EXPECT_EQ(pMark->GetParentMeasureObject(), builder.Measure(0, 1));
    pTempo->DetachCorrespondingScoreObject();
}

TEST_F(MidiScoreLinked, ALyricGoesToTheNearestVerticalEvent)
{
    CStemChunk* pChord = builder.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {0x0400});
    ASSERT_NE(pChord, nullptr);
    CScoreOperator& op = document.Operator();
    // Offset 10 is not the chord's own time; the chord is simply the nearest event. The trailing
    // hyphen is split off the text and becomes the syllable's separator.
    CMidiLyricText::OpInsertToNearestVE(&op, Measure(0), 10, CString("la-"));
    const CLyricSyllabe first = pChord->GetVE()->GetLyric(0);
    EXPECT_EQ(std::string(first.GetText().GetString()), "la");
    EXPECT_EQ(first.GetSeparator(), '-');

    // A measure without events gets one, holding a whole rest.
    CMidiLyricText::OpInsertToNearestVE(&op, Measure(1), 0, CString("do"));
    auto* pMade = dynamic_cast<CVerticalEventChunk*>(builder.Measure(0, 1)->GetFirstChunk(CVerticalEventChunk::kTag));
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(std::string(pMade->GetLyric(0).GetText().GetString()), "do");
    ASSERT_NE(pMade->GetVoiceChunk(0), nullptr);
    EXPECT_EQ(pMade->GetVoiceChunk(0)->GetDuration(), CDurationChunk::kWhole);

    // Without a score measure the lyric is a MIDI event.
    Measure(1)->SetCorrespondingScoreMeasure(nullptr);
    MidiTestDocument history;
    CMidiPart* pFilePart = history.AddPart(1, 1);
    CMidiMeasure* pFileMeasure = pFilePart->GetSystem(0)->GetMeasure(1);
    test::ExpectUndoRedoDump(
        history,
        [&](CScoreOperator& edit) {
            EXPECT_NE(CMidiLyricText::OpInsertToNearestVE(&edit, pFileMeasure, 30, CString("mi")), nullptr);
        },
        "a file's lyric");
    // The event is searched for in the measure again, because the helper undoes and redoes the
    // insertion and the test wants what the measure holds afterwards.
    CMidiLyricText* pLyric = nullptr;
    for (CMidiTrackEvent* pEvent : pFileMeasure->GetEvents()) {
        if (auto* pFound = dynamic_cast<CMidiLyricText*>(pEvent))
            pLyric = pFound;
    }
    ASSERT_NE(pLyric, nullptr);
    EXPECT_EQ(std::string(pLyric->GetText().GetString()), "mi");
}

} // namespace
} // namespace vq
