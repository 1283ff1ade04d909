// Re-conversion on a score's mirror: a MIDI note's pitch and length changed behind the score and
// its measure converted again give the notation of the changed notes, keeping how the note was
// drawn and how loud it is written: the score the builder makes with the changed note, a mirror
// that plays as a fresh conversion and one undo step; measures without a score measure change
// nothing.

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/MidiPlayDump.h"
#include "Support/MirroredScore.h"
#include "Support/NotationDump.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

// C D E2 | G1 in 4/4, or with a quarter F and a quarter rest for the E.
std::unique_ptr<MirroredScore> Tune(bool bF = false)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4});
    grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kD4});
    if (bF) {
        // Drawn as the E was: another head and an accent.
        CStemChunk* pStem = grid.Chord(0, 0, 3000, 0, CDurationChunk::kQuarter, 0, {kF4});
        pStem->GetFirstNote()->SetNotehead(nullptr, 2);
        pStem->InsertArticulation(nullptr, kArticulationAccent, true);
        grid.Rest(0, 0, 4000, 0, CDurationChunk::kQuarter);
    } else {
        grid.Chord(0, 0, 3000, 0, CDurationChunk::kHalf, 0, {kE4});
    }
    grid.Chord(0, 1, 1000, 0, CDurationChunk::kWhole, 0, {kG4});
    return LoadMirrored(builder);
}

// The bytes of a score saved again after it is opened, its columns spaced as the program
// spaces them after an edit: the ids are those a file's load gives, in save order.
Bytes Reopened(const Bytes& saved)
{
    LoadedScore loaded = LoadScore(saved);
    EXPECT_TRUE(loaded.bLoaded);
    for (CPart* pPart : loaded.score->GetParts())
        pPart->GetSystemManager()->Punctuate(nullptr);
    return loaded.Save().value_or(Bytes());
}

TEST(Midi2ScoreReconvertTest, AChangedNoteIsWrittenAgainAsOneStep)
{
    auto mirrored = Tune();
    Settle(*mirrored);
    CMidiTrack* pTrack = mirrored->Midi().GetPart(0)->GetTrack(1);
    CMidiMeasure* pMeasure = pTrack->GetFirstMeasure();
    std::vector<CMidiNote*> notes = EventsOf<CMidiNote>(pMeasure);
    ASSERT_EQ(notes.size(), 3u);
    // The E is drawn with another head and an accent, which its next notation keeps.
    auto* pWritten = dynamic_cast<CNoteChunk*>(notes[2]->GetCorrespondingScoreNote());
    ASSERT_NE(pWritten, nullptr);
    pWritten->SetNotehead(nullptr, 2);
    static_cast<CStemChunk*>(pWritten->GetParent())->InsertArticulation(nullptr, kArticulationAccent, true);
    const CStemArticulation accent = static_cast<CStemChunk*>(pWritten->GetParent())->GetArticulation();
    const Bytes before = SaveScore(*mirrored->score);
    // The half note E becomes a quarter F.
    const int64_t quarter = mirrored->Midi().GetDivision();
    notes[2]->SetPitch(65);
    notes[2]->SetDurations(quarter, quarter);
    CMidi2Score::ReconvertMeasures({pMeasure}, &mirrored->document->Operator());
    Settle(*mirrored);
    const CStaff& staff = *mirrored->score->GetParts()[0]->GetSystemManager()->GetStaffRef(0);
    EXPECT_EQ(DumpStaffNotation(staff), "clef 1 v0: 0 4:60 1 4:62 2 4:65 3 r4\nclef 1 v0: 0 2:67\n");
    // The MIDI notes are made again from the new notation: the F is read from the score.
    const CStemChunk* pF = nullptr;
    for (const CMeasureChunk* pChunk : ScoreMeasure(*mirrored, 0, 0)->GetChunks()) {
        const auto* pVE =
            pChunk->GetTag() == CVerticalEventChunk::kTag ? static_cast<const CVerticalEventChunk*>(pChunk) : nullptr;
        if (const auto* pStem = pVE ? dynamic_cast<const CStemChunk*>(pVE->GetVoiceChunk(0)) : nullptr;
            pStem && pStem->GetFirstNote()->GetMidiPitch(false) == 65)
            pF = pStem;
    }
    ASSERT_NE(pF, nullptr);
    EXPECT_EQ(pF->GetFirstNote()->GetNoteheadType(), 2);
    EXPECT_EQ(pF->GetArticulation().bytes, accent.bytes);
    const Bytes after = SaveScore(*mirrored->score);
    EXPECT_EQ(Reopened(after), Reopened(SaveScore(*Tune(true)->score)))
        << "the score is the one the builder makes with the new note";
    EXPECT_EQ(DumpMidiPlayOrder(mirrored->Midi(), false), DumpMidiPlayOrder(LoadMirrored(after)->Midi(), false))
        << "the mirror plays as a fresh conversion";
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(mirrored->document->UndoManager().Undo()) << round;
        Settle(*mirrored);
        EXPECT_EQ(SaveScore(*mirrored->score), before) << "undo " << round;
        EXPECT_EQ(DumpMidiPlayOrder(mirrored->Midi(), false), DumpMidiPlayOrder(LoadMirrored(before)->Midi(), false))
            << "undo " << round;
        ASSERT_TRUE(mirrored->document->UndoManager().Redo()) << round;
        Settle(*mirrored);
        EXPECT_EQ(SaveScore(*mirrored->score), after) << "redo " << round;
    }
}

TEST(Midi2ScoreReconvertTest, MeasuresWithoutAScoreMeasureChangeNothing)
{
    auto mirrored = Tune();
    CMidiMeasure* pMeasure = mirrored->Midi().GetPart(0)->GetTrack(1)->GetFirstMeasure();
    CMeasure* pScoreMeasure = pMeasure->GetCorrespondingScoreMeasure();
    pMeasure->SetCorrespondingScoreMeasure(nullptr);
    const Bytes before = SaveScore(*mirrored->score);
    const Bytes midi = SmfBytes(mirrored->Midi());
    CMidi2Score::ReconvertMeasures({pMeasure}, &mirrored->document->Operator());
    CMidi2Score::ReconvertMeasures({}, &mirrored->document->Operator());
    EXPECT_EQ(SaveScore(*mirrored->score), before);
    EXPECT_EQ(SmfBytes(mirrored->Midi()), midi);
    EXPECT_EQ(mirrored->document->UndoManager().GetUndoStackLength(), 0);
    pMeasure->SetCorrespondingScoreMeasure(pScoreMeasure);
}

} // namespace
} // namespace vq::test
