/*
 * Exercises edits on a track's notes and measures: moving, transposing, pitch ranges, generated
 * drum measures, instrument locks and voice changes. The base fixture builds one part of three
 * systems, and the tests work on the measures of its track 1. Edits that support undo are run
 * through a helper that also undoes and redoes them, while the voice and lock tests use a document
 * without history and link MIDI notes to heads from a score builder. Those links are cleared
 * before a test ends, because the score builder goes away before the fixture's document.
 */
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Setup/DrumData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/MidiTestInstruments.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;

// The events of a measure as "kind:value@offset+length" (a note's pitch and length, a
// controller's number), note ends left out.
std::vector<std::string> Contents(const CMidiMeasure& measure)
{
    std::vector<std::string> items;
    for (const CMidiTrackEvent* pEvent : measure.GetEvents()) {
        // Events that are neither notes nor controllers are passed over, so a test can compare the
        // list without counting note ends.
        if (const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent))
            items.push_back("note:" + std::to_string(pNote->GetPitch()) + "@" + std::to_string(pNote->GetTime()) + "+"
                            + std::to_string(pNote->GetDuration()));
        else if (const auto* pControl = dynamic_cast<const CMidiControlEvent*>(pEvent))
            items.push_back("control:" + std::to_string(pControl->GetControllerNumber()) + "@"
                            + std::to_string(pControl->GetTime()));
    }
    return items;
}

class MidiTrackEdits : public ::testing::Test
{
protected:
    explicit MidiTrackEdits(bool bWithHistory = true) : document(bWithHistory)
    {
        // Three systems and one track besides the tempo track, which is track 0; the note tests
        // therefore use index 1 for both track and measure.
        pPart = document.AddPart(3, 1);
        pTrack = pPart->GetTrack(1);
        pInstrument = test::MakeLockedInstrument(document, 0, 0);
    }
    CMidiMeasure* Measure(unsigned int nSystem) const { return pPart->GetSystem(nSystem)->GetMeasure(1); }
    CMidiNote* AddNote(unsigned int nSystem, int64_t nOffset, int64_t nDuration, int nPitch)
    {
        // The offset counts from the start of the measure and not of the part. The measure takes
        // the raw pointer, and the tests do not delete it.
        auto* pNote = new CMidiNote(document.Midi().GenID(), nPitch, 100, nOffset, nDuration);
        Measure(nSystem)->InsertEvent(pNote);
        pNote->SetInstrument(pInstrument);
        return pNote;
    }

    MidiTestDocument document;
    CMidiPart* pPart = nullptr;
    CMidiTrack* pTrack = nullptr;
    CMidiInstrument* pInstrument = nullptr;
};

TEST_F(MidiTrackEdits, MovingANoteAloneKeepsItsLengthAndTies)
{
    const int64_t nMeasure = Measure(0)->GetMeasureDuration();
    CMidiNote* pHead = AddNote(0, nMeasure - 40, 10, 60);
    // The note starts 40 ticks before the barline, so a length of 100 is split into 40 in this
    // measure and a tied note of 60 in the next.
    ASSERT_TRUE(pTrack->SetNoteLength(pHead, 100));
    CMidiNote* pTail = pHead->GetNextTiedNote();
    ASSERT_NE(pTail, nullptr);

    // The new time counts from the start of the part. The head now ends at 60, well before the
    // barline, yet stays tied: this move neither joins nor splits notes.
    pTrack->MoveNotePreserveTies(pHead, 20);
    EXPECT_EQ(pHead->GetMeasure(), Measure(0));
    EXPECT_EQ(pHead->GetTime(), 20);
    EXPECT_EQ(pHead->GetDuration(), 40) << "the length stays";
    EXPECT_EQ(pHead->GetNextTiedNote(), pTail) << "the tie stays";
    EXPECT_EQ(Measure(0)->GetEvents().front(), pHead) << "sorted to its new place";

    // Two measures plus 5 lands in the third measure at offset 5, so the move hands the tail to
    // another measure and empties the second one.
    pTrack->MoveNotePreserveTies(pTail, 2 * nMeasure + 5);
    EXPECT_EQ(pTail->GetMeasure(), Measure(2));
    EXPECT_EQ(pTail->GetTime(), 5);
    EXPECT_EQ(pTail->GetDuration(), 60);
    EXPECT_EQ(pTail->GetPrevTiedNote(), pHead);
    EXPECT_TRUE(Contents(*Measure(1)).empty());

    // A null note is ignored, and a move to the present time leaves the note where it is.
    pTrack->MoveNotePreserveTies(nullptr, 0);
    pTrack->MoveNotePreserveTies(pTail, 2 * nMeasure + 5);
    EXPECT_EQ(pTail->GetTime(), 5) << "already there";
}

TEST_F(MidiTrackEdits, PitchRangeAndNoteLookup)
{
    EXPECT_EQ(Measure(0)->GetLowestPitch(), -1);
    AddNote(0, 0, 10, 60);
    AddNote(0, 10, 10, 72);
    // A note of length 0 ends the scan of its measure, so the pitch 40 that follows never lowers
    // the minimum.
    AddNote(0, 20, 0, 50);
    AddNote(0, 30, 10, 40);
    AddNote(2, 0, 10, 80);
    // The stored ranges are refreshed only now; the track's 60 to 80 joins measures 0 and 2, and
    // the empty measure's -1 must not count as a pitch.
    pTrack->UpdateMinMaxPitch();
    EXPECT_EQ(Measure(0)->GetLowestPitch(), 60) << "the scan stops at the note without length";
    EXPECT_EQ(Measure(0)->GetHighestPitch(), 72);
    EXPECT_EQ(Measure(1)->GetLowestPitch(), -1) << "no notes";
    EXPECT_EQ(pTrack->GetLowestPitch(), 60);
    EXPECT_EQ(pTrack->GetHighestPitch(), 80);

    CMidiNote* pFound = Measure(0)->FindNoteForTimePitchVoice(10, 72);
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->GetPitch(), 72);
    // Time and pitch must both match: pitch 60 lies at offset 0, so asking for it at 10 finds
    // nothing.
    EXPECT_EQ(Measure(0)->FindNoteForTimePitchVoice(10, 60), nullptr);
    EXPECT_EQ(Measure(1)->FindNoteForTimePitchVoice(0, 80), nullptr);
}

TEST_F(MidiTrackEdits, TranspositionMovesWrittenChainHeadsAndUndoes)
{
    const int64_t nMeasure = Measure(0)->GetMeasureDuration();
    CMidiNote* pLow = AddNote(0, 0, 10, 60);
    CMidiNote* pTied = AddNote(0, nMeasure - 10, 10, 64);
    // Ten ticks fit before the barline, so the other 20 become a tied continuation in the next
    // measure.
    ASSERT_TRUE(pTrack->SetNoteLength(pTied, 30));
    CMidiNote* pHigh = AddNote(1, 100, 10, 120);
    // The edit is left applied when the helper returns, which is why the pitches below are the
    // transposed ones.
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& op) {
            op.BeginOperation(1);
            pTrack->OpTranspose(&op, 12, false);
            op.FinishOperation();
        },
        "every note");
    EXPECT_EQ(pLow->GetPitch(), 72);
    EXPECT_EQ(pTied->GetPitch(), 76);
    EXPECT_EQ(pTied->GetNextTiedNote()->GetPitch(), 76) << "the continuation follows its first note";
    // 120 + 12 would be 132, above the highest MIDI pitch, so it stops at 127.
    EXPECT_EQ(pHigh->GetPitch(), 127) << "kept within the range";

    pLow->Select();
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& op) {
            op.BeginOperation(1);
            // The last argument limits the edit to selected notes: only the low note goes from 72
            // to 70, and the tied one stays at 76.
            pTrack->OpTranspose(&op, -2, true);
            op.FinishOperation();
        },
        "the selected note");
    EXPECT_EQ(pLow->GetPitch(), 70);
    EXPECT_EQ(pTied->GetPitch(), 76);
}

TEST_F(MidiTrackEdits, DrumMeasuresComeFromThePattern)
{
    const int64_t nMeasure = Measure(0)->GetMeasureDuration();
    const int64_t nBeat = nMeasure / 4;
    CDrumData drums;
    drums.m_nBeats = 4;
    // Inside the lambda nBeat is the beat's number in the pattern and hides the outer nBeat, which
    // is a length in ticks.
    const auto event = [](uint8_t nBeat, uint16_t nPosition, uint16_t nDuration, uint8_t nKey) {
        CDrumEvent e;
        e.m_nBeat = nBeat;
        e.m_nPosition = nPosition;
        e.m_nDuration = nDuration;
        e.m_nKey = nKey;
        e.m_nVelocity = 90;
        return e;
    };
    drums.AddEvent(event(1, 0, 500, 36));
    // Position and duration are thousandths of a beat. This event starts at 3.5 beats, tick 420,
    // and its 2000 would last 240 ticks; only 60 are left before the measure ends at 480.
    drums.AddEvent(event(3, 500, 2000, 38));
    // At the measure's end: the pass ends there, and the event after it is not reached.
    drums.AddEvent(event(4, 0, 500, 42));
    drums.AddEvent(event(0, 0, 500, 46));
    // A note written by hand, which the regeneration must remove: it is missing from the expected
    // contents.
    AddNote(0, 0, 10, 60);

    Measure(0)->UpdateDrumTrack(&drums);
    EXPECT_EQ(Contents(*Measure(0)),
              (std::vector<std::string>{
                  "control:10@0", "control:7@0", "note:36@" + std::to_string(nBeat) + "+" + std::to_string(nBeat / 2),
                  "note:38@" + std::to_string(3 * nBeat + nBeat / 2) + "+" + std::to_string(nBeat / 2)}))
        << "the first measure keeps pan and volume; the long note is cut at the end";
    CMidiInstrument* pPercussion = document.GetInstrumentList()->GetPercussionInstrument();
    // Generated events use the list's shared percussion instrument and not the one the fixture
    // gave its own notes.
    EXPECT_EQ(dynamic_cast<CMidiEvent*>(Measure(0)->GetEvent(0))->GetInstrument(), pPercussion);

    Measure(1)->UpdateDrumTrack(&drums);
    EXPECT_EQ(Contents(*Measure(1)).size(), 2u) << "a later measure has no controllers of its own";

    // Without a pattern the measure stays empty, the first one too; the kept controllers are
    // deleted (the sanitizer preset would report them otherwise).
    Measure(0)->UpdateDrumTrack(nullptr);
    Measure(1)->UpdateDrumTrack(nullptr);
    EXPECT_TRUE(Measure(0)->GetEvents().empty());
    EXPECT_TRUE(Measure(1)->GetEvents().empty());

    // The track regenerates only as the part's automatic drum track.
    AddNote(2, 0, 10, 60);
    // Track 1 is not the automatic drum track, so the call leaves the hand-written note in place.
    pTrack->UpdateDrumTrack(pPart->GetSystem(2));
    EXPECT_EQ(Contents(*Measure(2)).size(), 1u);
}

class MidiNoteVoices : public MidiTrackEdits
{
protected:
    // Without history the operator is used directly, with no begin and finish around the calls.
    MidiNoteVoices() : MidiTrackEdits(false) {}
};

// Under the document's global lock a note that comes into the score locks the first instrument
// its track uses (by id) that is not locked yet, one at a time; the atom keeps the id for undo.
TEST_F(MidiNoteVoices, ANewNoteLocksItsTracksNextFreeInstrumentUnderTheGlobalLock)
{
    test::ScoreBuilder builder(1, 1);
    CStemChunk* pChord = builder.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {0x0400});
    ASSERT_NE(pChord, nullptr);
    auto* pScoreNote = dynamic_cast<CNoteChunk*>(pChord->GetNextNote(nullptr));
    ASSERT_NE(pScoreNote, nullptr);
    CMidiNote* pMidi = AddNote(0, 0, 10, 60);
    CMidiInstrument* pFirst = document.GetInstrumentList()->MakeInstrument();
    CMidiInstrument* pSecond = document.GetInstrumentList()->MakeInstrument();
    // Instruments that only controllers use stay free under the global lock.
    for (CMidiInstrument* pUsed : {pSecond, pFirst}) {
        auto* pControl = new test::TestChannelEvent(document.Midi().GenID(), CMidiTrackEvent::kControlChange, 5);
        pControl->SetInstrument(pUsed);
        Measure(0)->InsertEvent(pControl);
    }
    constexpr uint32_t kNone = COpNoteIns::kNoInstrument;
    document.Midi().SetGlobalLock(true);
    EXPECT_EQ(COpNoteIns::LockTrackInstrument(pScoreNote), kNone) << "no MIDI note yet";
    // The MIDI note is the way from the score note to its track; without it there is no instrument
    // to look for.
    pScoreNote->SetCorrespondingMidiNote(pMidi);
    document.Midi().SetGlobalLock(false);
    // The note's own instrument is locked, so the search must go past it to those the controllers
    // use.
    pInstrument->SetLock(true);
    EXPECT_EQ(COpNoteIns::LockTrackInstrument(pScoreNote), kNone) << "without the global lock";
    EXPECT_FALSE(pFirst->GetLock());
    document.Midi().SetGlobalLock(true);
    EXPECT_EQ(COpNoteIns::LockTrackInstrument(pScoreNote), pFirst->GetID());
    EXPECT_TRUE(pFirst->GetLock());
    EXPECT_FALSE(pSecond->GetLock());
    EXPECT_EQ(COpNoteIns::LockTrackInstrument(pScoreNote), pSecond->GetID());
    EXPECT_EQ(COpNoteIns::LockTrackInstrument(pScoreNote), kNone) << "all locked";
    // The builder's score goes at the end of this body, before the fixture's document, so the link
    // is cut while both notes exist.
    pScoreNote->SetCorrespondingMidiNote(nullptr);
}

TEST_F(MidiNoteVoices, AVoiceChangeMovesTheScoreNoteHead)
{
    test::ScoreBuilder builder(1, 1);
    // Two heads in voice 0 and one in voice 1 at the same place set up the first case, where the
    // target voice already has a stem.
    CStemChunk* pChord = builder.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {0x0400, 0x0800});
    CStemChunk* pOther = builder.Chord(0, 0, 0, 1, CDurationChunk::kQuarter, 0, {0x0600});
    ASSERT_NE(pChord, nullptr);
    ASSERT_NE(pOther, nullptr);
    CVerticalEventChunk* pVE = pChord->GetVE();
    auto* pFirst = dynamic_cast<CNoteChunk*>(pChord->GetNextNote(nullptr));
    ASSERT_NE(pFirst, nullptr);
    CMidiNote* pMidi = AddNote(0, 0, 10, 60);
    pFirst->SetCorrespondingMidiNote(pMidi);
    CScoreOperator& op = document.Operator();

    // To the stem that voice 1 has already.
    pMidi->OpChangeVoice(&op, 1);
    // The head joins the existing stem, which now carries two; that is why the next change has to
    // split it.
    EXPECT_EQ(pFirst->GetParent(), pOther);
    EXPECT_EQ(pMidi->GetVoice(), 1);
    // The same voice again changes nothing.
    pMidi->OpChangeVoice(&op, 1);
    EXPECT_EQ(pFirst->GetParent(), pOther);

    // To voice 2, free: the stem of two heads keeps the other, a new stem takes this one.
    pMidi->OpChangeVoice(&op, 2);
    CDurationChunk* pNew = pFirst->GetParent();
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, pOther);
    // The new stem enters the same vertical event under voice 2 and copies the quarter length, so
    // the head keeps its time and duration.
    EXPECT_EQ(pNew->GetVoice(), 2);
    EXPECT_EQ(pVE->GetVoiceChunk(2), pNew);
    EXPECT_EQ(pNew->GetDuration(), CDurationChunk::kQuarter);

    // A stem of one head turns voice itself.
    pMidi->OpChangeVoice(&op, 3);
    // With a single head there is nothing to split off, so the parent stays the same object and
    // only its voice changes.
    EXPECT_EQ(pFirst->GetParent(), pNew);
    EXPECT_EQ(pNew->GetVoice(), 3);
    EXPECT_EQ(pMidi->GetVoice(), 3);

    // A note without a score partner has no voice to change.
    CMidiNote* pLoose = AddNote(1, 0, 10, 60);
    // The call must do nothing for a note without a score head, and must not create one for it
    // either.
    pLoose->OpChangeVoice(&op, 2);
    EXPECT_EQ(pLoose->GetCorrespondingScoreNote(), nullptr);
    pFirst->SetCorrespondingMidiNote(nullptr);
}

} // namespace
} // namespace vq
