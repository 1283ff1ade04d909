// What a chord and its notes answer about themselves and their event: notes by letter, sound and
// place, the notes an arpeggio spreads, the accidentals in force on each staff, the edges where
// recognition found them, and the undoable changes of value, fermata and stem.

#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Notes/ArcheInfo.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Positions count one per staff step around E at 0x88000: C is two below it, F one above, G two
// and B four. Adding or subtracting 1 in the tests therefore moves a note to the neighbouring
// letter.
constexpr uint32_t kC5 = 0x87FFE; // middle C under treble
constexpr uint32_t kE5 = 0x88000;
constexpr uint32_t kG5 = 0x88002;
constexpr uint32_t kB5 = 0x88004;
constexpr uint32_t kF5 = 0x88001;

// Copies the note pointers as they stand at the call. The copy does not follow later moves or
// sorting, so tests take a new one after such a change.
std::vector<CNoteChunk*> NotesOf(const CStemChunk* pStem)
{
    return {pStem->GetNotes().begin(), pStem->GetNotes().end()};
}

TEST(ChordQueriesTest, AChordFindsItsNotesByPlaceLetterAndSound)
{
    ScoreBuilder score(1, 1);
    score.Clef(0, 0, CLEF_TREBLE).Key(0, 0, 1);
    CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 4, 1, {kG5, kC5, kF5});
    // Sounding pitches depend on clef and key, so this pass has to run before the chord is asked
    // for notes by sound.
    score.Manager().SetupClefsAndSignatures();
    const std::vector<CNoteChunk*> notes = NotesOf(pStem);
    ASSERT_EQ(notes.size(), 3u);
    // The notes were given as G, C, F but are kept from low to high, so index 0 is C, 1 is F and 2
    // is G.
    EXPECT_EQ(pStem->FindNote(kF5), notes[1]);
    EXPECT_EQ(pStem->FindNoteWithMusicPitch(notes[2]->GetMusicPitch()), notes[2]);
    // One above G is the letter A, which the chord lacks; the search must not settle for the
    // nearest note.
    EXPECT_EQ(pStem->FindNoteWithMusicPitch(notes[2]->GetMusicPitch() + 1), nullptr);
    EXPECT_EQ(pStem->FindNoteWithMidiPitch(60), notes[0]);
    EXPECT_EQ(pStem->FindNoteWithMidiPitch(66), notes[1]) << "F sharp by the key";
    EXPECT_EQ(pStem->FindNoteWithMidiPitch(65), nullptr);

    // The notes in order, for a chord; none for a rest.
    std::vector<CNoteBaseChunk*> walked;
    // Null asks for the first note, and null comes back after the last one, which ends the loop.
    for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote; pNote = pStem->GetNextNote(pNote))
        walked.push_back(pNote);
    EXPECT_EQ(walked, (std::vector<CNoteBaseChunk*>{notes[0], notes[1], notes[2]}));
    // The rest takes voice 1 at the same position, so it joins the chord's event and can be found
    // there below.
    CRestChunk* pRest = score.Rest(0, 0, 1000, 1, 4);
    EXPECT_EQ(pRest->GetNextNote(nullptr), nullptr);
    EXPECT_EQ(notes[0]->GetDurationDots(), 1);
    EXPECT_EQ(notes[0]->GetDynamics(), nullptr) << "no dynamic mark in force";

    // Each voice slot by the priority it is drawn with.
    CVerticalEventChunk* pEvent = pStem->GetVE();
    EXPECT_EQ(pEvent->GetStemByDrawPriority(pStem->GetDrawPriority()), pStem);
    EXPECT_EQ(pEvent->GetStemByDrawPriority(pRest->GetDrawPriority()), pRest);
    // No voice of this event has priority 9, and the answer is null rather than some other voice.
    EXPECT_EQ(pEvent->GetStemByDrawPriority(9), nullptr);
}

TEST(ChordQueriesTest, TheArpeggioSpreadsTheNotesInsideItsLimits)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pUpper = score.Chord(0, 0, 1000, 0, 4, 0, {kC5, kE5, kG5, kB5});
    CStemChunk* pLower = score.Chord(0, 0, 1000, 1, 4, 0, {kC5 - 3, kC5 - 1});
    EXPECT_EQ(pUpper->GetTopArpeggioNote(), nullptr) << "no arpeggio";
    EXPECT_FALSE(pUpper->GetFirstNote()->IsInArpeggio());
    // Both limits count as inside. The upper voice gives C, E and G; of the lower voice kC5 - 1
    // lies on the bottom limit and kC5 - 3 falls outside.
    CArpeggioChunk* pArpeggio = score.Arpeggio(0, 0, 1000, kG5, kC5 - 1);
    const std::vector<CNoteChunk*> upper = NotesOf(pUpper);
    EXPECT_EQ(pUpper->GetTopArpeggioNote(), upper[2]) << "B lies above the top limit";
    EXPECT_EQ(pUpper->GetBottomArpeggioNote(), upper[0]);
    EXPECT_FALSE(upper[3]->IsInArpeggio());
    EXPECT_EQ(pLower->GetBottomArpeggioNote(), NotesOf(pLower)[1]);
    // The arpeggio looks across both voices of the event: its top note comes from the upper voice
    // and its bottom note from the lower one.
    EXPECT_EQ(pArpeggio->GetTopNote(), upper[2]);
    EXPECT_EQ(pArpeggio->GetBottomNote(), NotesOf(pLower)[1]);
    // A limit with an arpeggio linked beyond it does not count.
    ScoreBuilder grand(2, 1);
    CStemChunk* pTreble = grand.Chord(0, 0, 1000, 0, 4, 0, {kC5, kB5 + 2});
    grand.Chord(1, 0, 1000, 0, 4, 0, {kC5});
    CArpeggioChunk* pTop = grand.Arpeggio(0, 0, 1000, kB5, kB5);
    CArpeggioChunk* pBottom = grand.Arpeggio(1, 0, 1000, kC5, kC5);
    // Each arpeggio covers a single position. Linking them opens the bottom limit of the upper
    // one, so C below it counts, while its top limit stays closed and kB5 + 2 is left out.
    pTop->ConnectDownToDirect(pBottom, true);
    EXPECT_FALSE(pTreble->GetLastNote()->IsInArpeggio()) << "above the top limit, nothing linked above";
    EXPECT_TRUE(pTreble->GetFirstNote()->IsInArpeggio()) << "below the bottom limit, the staff below linked";
}

TEST(ChordQueriesTest, TheAccidentalsInForceComeFromTheStaffOfTheNotes)
{
    ScoreBuilder score(1, 1);
    score.Clef(0, 0, CLEF_TREBLE).Key(0, 0, 1);
    CStemChunk* pFirst = score.Chord(0, 0, 1000, 0, 4, 0, {kF5, kE5});
    CStemChunk* pSecond = score.Chord(0, 0, 10000, 0, 4, 0, {kF5});
    // The chord was given as F, E but is kept from low to high, so the last note is F and gets the
    // natural, and the first is E and gets the flat.
    pFirst->GetLastNote()->SetParamDirect(CNoteChunk::kParamAccidental, NotePitch::kNatural);
    pFirst->GetFirstNote()->SetParamDirect(CNoteChunk::kParamAccidental, NotePitch::kFlat);
    score.Manager().SetupClefsAndSignatures();
    CVerticalEventChunk* pEvent = pFirst->GetVE();
    // The addresses are compared, so the event must hand out its own table and not an equal copy.
    EXPECT_EQ(&pEvent->GetAccidentalModifiers(CVisitingVe::kStaffOwn), &pEvent->GetAccidentalsAfter());
    EXPECT_EQ(&pEvent->GetAccidentalModifiers(CVisitingVe::kStaffAbove), &pEvent->GetAccidentalsAfter())
        << "no staff above: the event's own";
    const int letterE = pFirst->GetFirstNote()->GetMusicPitch();
    const int letterF = pFirst->GetLastNote()->GetMusicPitch();
    // One sharp in the key raises F, so the table before the event holds 1 for it. The natural on
    // this chord turns that into 0 afterwards, and the flat sets E to -1.
    EXPECT_EQ(pEvent->GetAccidentalsBefore().GetForLetterPitch(letterF), 1) << "the key's sharp";
    EXPECT_EQ(pEvent->GetAccidentalsAfter().GetForLetterPitch(letterF), 0) << "the natural";
    EXPECT_EQ(pEvent->GetAccidentalsAfter().GetForLetterPitch(letterE), -1);

    // The stem writes the accidentals of its notes on the staff asked for, nothing else.
    CAccidentalModifiers table;
    pFirst->SetupAccidentalsModifiers(table, CVisitingVe::kStaffBelow);
    EXPECT_EQ(table, CAccidentalModifiers()) << "no note on the staff below";
    // Into an empty table the stem writes E as -1. F reads 0 whether or not its natural was
    // written, so the E entry is the one that shows the work.
    pFirst->SetupAccidentalsModifiers(table, CVisitingVe::kStaffOwn);
    EXPECT_EQ(table.GetForLetterPitch(letterE), -1);
    EXPECT_EQ(table.GetForLetterPitch(letterF), 0);

    // A later note without an accidental of its own sounds and shows the one in force.
    CNoteChunk* pLater = pSecond->GetFirstNote();
    EXPECT_EQ(pLater->GetModifiedAccidental(), 0) << "the natural is in force";
    EXPECT_EQ(pFirst->GetFirstNote()->GetModifiedAccidental(), NotePitch::kFlat) << "its own";
    CAccidentalModifiers flatF;
    // The letter pitch splits into octave and letter by 7, the same way GetForLetterPitch
    // addresses the table.
    flatF.Set(letterF / 7, letterF % 7, -1);
    // The result depends on the table passed in and is also stored in the note, so
    // GetMusicAccidental answers -1 next. CalculateMusicPitches works from the event's tables
    // again and puts back the natural, 0.
    EXPECT_EQ(pLater->CalculateMusicAccidental(flatF), -1);
    EXPECT_EQ(pLater->GetMusicAccidental(), -1);
    pSecond->CalculateMusicPitches(CVisitingVe::kStaffOwn);
    EXPECT_EQ(pLater->GetMusicAccidental(), 0) << "the pass's table again";

    // A drum clef has no accidentals in force.
    ScoreBuilder drums(1, 1);
    drums.Clef(0, 0, CLEF_PERCUSSION);
    CStemChunk* pDrum = drums.Chord(0, 0, 1000, 0, 4, 0, {kF5});
    // The note has an explicit sharp, so the empty tables below come from the percussion clef and
    // not from a lack of accidentals.
    pDrum->GetFirstNote()->SetParamDirect(CNoteChunk::kParamAccidental, NotePitch::kSharp);
    drums.Manager().SetupClefsAndSignatures();
    CAccidentalModifiers none;
    pDrum->SetupAccidentalsModifiers(none, CVisitingVe::kStaffOwn);
    EXPECT_EQ(none, CAccidentalModifiers());
    EXPECT_EQ(pDrum->GetVE()->GetAccidentalsAfter(), CAccidentalModifiers());
}

TEST(ChordQueriesTest, ANoteTakesBackTheSoundItsLetterAndAlterationCached)
{
    ScoreBuilder score(1, 1);
    score.Clef(0, 0, CLEF_TREBLE).Key(0, 0, 1);
    CNoteChunk* pNote = score.Chord(0, 0, 1000, 0, 4, 0, {kF5})->GetFirstNote();
    score.Manager().SetupClefsAndSignatures();
    ASSERT_EQ(pNote->GetMidiPitch(false), 66);
    // The place moved without the caches following (a copy's place on another staff).
    pNote->SetPositionDirect(kC5);
    // Works back from the cached pitch to the place, so the note returns from C to F and its sound
    // does not change.
    pNote->SetPitchFromMusicPitch(nullptr);
    EXPECT_EQ(pNote->GetPosition(), kF5);
    EXPECT_EQ(pNote->GetMidiPitch(false), 66);
}

TEST(ChordQueriesTest, RecognitionEdgesSpanTheNotesThatWereFound)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 4, 0, {kC5, kE5, kG5});
    CRestChunk* pRest = score.Rest(0, 0, 1000, 1, 4);
    CVerticalEventChunk* pEvent = pStem->GetVE();
    // Without recognised notes the left and top edges are INT32_MAX and the right and bottom edges
    // are 0. Any real edge wins against these when minimum and maximum are taken, so callers must
    // not read them as positions.
    EXPECT_EQ(pStem->GetRecogPosLeft(), INT32_MAX);
    EXPECT_EQ(pStem->GetRecogPosBottom(), 0);
    EXPECT_EQ(pEvent->GetRecogPosTop(), INT32_MAX);
    EXPECT_EQ(pEvent->GetRecogPosRight(), 0);
    const std::vector<CNoteChunk*> notes = NotesOf(pStem);
    notes[0]->SetRecogRectDirect(CRecogRect(1, CRect(100, 50, 110, 58)));
    notes[2]->SetRecogRectDirect(CRecogRect(1, CRect(96, 30, 106, 38)));
    // The left edge is the smaller of 100 and 96, the right the larger of 110 and 106; top is 30
    // and bottom 58. The middle note has no rectangle and does not count.
    EXPECT_EQ(pStem->GetRecogPosLeft(), 96);
    EXPECT_EQ(pStem->GetRecogPosRight(), 110);
    EXPECT_EQ(pStem->GetRecogPosTop(), 30);
    EXPECT_EQ(pStem->GetRecogPosBottom(), 58);
    EXPECT_EQ(pRest->GetRecogPosLeft(), INT32_MAX) << "a rest recognition did not find";
    // The event takes the outermost edges over its voices, and the unrecognised rest must not
    // disturb them.
    EXPECT_EQ(pEvent->GetRecogPosLeft(), 96);
    EXPECT_EQ(pEvent->GetRecogPosBottom(), 58);
}

TEST(ChordQueriesTest, RecognisedVoicesAreDrawnLeftToRightAsOnThePage)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pVoice0 = score.Chord(0, 0, 1000, 0, 4, 0, {kE5});
    CStemChunk* pVoice1 = score.Chord(0, 0, 1000, 1, 4, 0, {kC5});
    CRestChunk* pVoice2 = score.Rest(0, 0, 1000, 2, 4);
    CStemChunk* pVoice3 = score.Chord(0, 0, 1000, 3, 4, 0, {kG5});
    CVerticalEventChunk* pEvent = pVoice0->GetVE();
    ASSERT_EQ(pVoice3->GetVE(), pEvent);
    pVoice0->GetFirstNote()->SetRecogRectDirect(CRecogRect(1, CRect(120, 50, 130, 58)));
    pVoice1->GetFirstNote()->SetRecogRectDirect(CRecogRect(1, CRect(96, 60, 106, 68)));
    pVoice3->GetFirstNote()->SetRecogRectDirect(CRecogRect(1, CRect(96, 30, 106, 38)));

    // Ranks the voices by left edge, starting from 10. Voices 1 and 3 both begin at 96, voice 0 at
    // 120, and voice 2 has no edge, which gives the order 1, 3, 0, 2.
    pEvent->SetupDravingPriorityByRecognition();
    // Equal edges keep the lower slot first; a voice recognition did not place goes last.
    EXPECT_EQ(pVoice1->GetDrawPriority(), 10);
    EXPECT_EQ(pVoice3->GetDrawPriority(), 11);
    EXPECT_EQ(pVoice0->GetDrawPriority(), 12);
    EXPECT_EQ(pVoice2->GetDrawPriority(), 13);
    EXPECT_EQ(pEvent->GetStemByDrawPriority(10), pVoice1);

    // Only occupied slots are ranked.
    ScoreBuilder two(1, 1);
    CStemChunk* pLow = two.Chord(0, 0, 1000, 0, 4, 0, {kC5});
    CStemChunk* pHigh = two.Chord(0, 0, 1000, 2, 4, 0, {kG5});
    pLow->GetFirstNote()->SetRecogRectDirect(CRecogRect(1, CRect(140, 60, 150, 68)));
    pHigh->GetFirstNote()->SetRecogRectDirect(CRecogRect(1, CRect(100, 30, 110, 38)));
    pLow->GetVE()->SetupDravingPriorityByRecognition();
    // Slots 0 and 2 are taken here with left edges 140 and 100. The empty slot between them uses
    // up no number, so the priorities are 10 and 11 without a gap.
    EXPECT_EQ(pHigh->GetDrawPriority(), 10);
    EXPECT_EQ(pLow->GetDrawPriority(), 11);
}

// After recognition an event answers for all its chords: the rectangle they cover, the widths
// of their noteheads, the notehead a tie arc ends on, and the order of each chord's notes.
TEST(ChordQueriesTest, ARecognisedEventGathersItsChords)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pVoice0 = score.Chord(0, 0, 1000, 0, 4, 0, {kE5, kG5});
    CStemChunk* pVoice1 = score.Chord(0, 0, 1000, 1, 4, 0, {kC5});
    score.Rest(0, 0, 1000, 2, 4);
    CStemChunk* pVoice3 = score.Chord(0, 0, 1000, 3, 4, 0, {kB5});
    CVerticalEventChunk* pEvent = pVoice0->GetVE();
    ASSERT_EQ(pVoice3->GetVE(), pEvent);
    const CArcheInfo arc{0, {101, 60}, {0, 0}};
    // Sum and count start above zero to show that the event adds to what the caller passes in;
    // with nothing recognised they must stay at 3 and 1.
    int sum = 3;
    int count = 1;
    int distance = 0;
    EXPECT_FALSE(pEvent->GetRecogRectUnion().HasRect());
    pEvent->CalcRecogNoteheadWidth(sum, count);
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(pEvent->Recog_FindNoteHeadForTie(arc, true, distance), nullptr);
    // With no match the distance is set to INT32_MAX, overwriting the caller's 0, so a later real
    // match compares as nearer.
    EXPECT_EQ(distance, INT32_MAX);

    // The G of the first chord was not recognised; the last chord's B sits where the C does.
    pVoice0->GetFirstNote()->SetRecogRectDirect(CRecogRect(1, CRect(120, 50, 130, 58)));
    pVoice1->GetFirstNote()->SetRecogRectDirect(CRecogRect(1, CRect(96, 60, 106, 68)));
    pVoice3->GetFirstNote()->SetRecogRectDirect(CRecogRect(1, CRect(96, 60, 106, 68)));
    const CRecogRect rect = pEvent->GetRecogRectUnion();
    EXPECT_EQ(rect.GetPage(), 1);
    // The union spans x from 96 to 130 and y from 50 to 68, covering the E at the right and the
    // two equal rectangles at the left.
    EXPECT_EQ(rect.GetRect(), CRect(96, 50, 130, 68));
    pEvent->CalcRecogNoteheadWidth(sum, count);
    // Three noteheads have rectangles, each 10 wide: 3 + 3 * 10 = 33, and the count goes from 1 to
    // 4. The G and the rest add nothing.
    EXPECT_EQ(sum, 33);
    EXPECT_EQ(count, 4);
    // The E of the first chord matches too, but further away; of the two equal ones the
    // lower slot wins.
    int first = 0;
    ASSERT_NE(pVoice0->Recog_FindNoteHeadForTie(arc, true, first), nullptr);
    EXPECT_EQ(pEvent->Recog_FindNoteHeadForTie(arc, true, distance), pVoice1->GetFirstNote());
    EXPECT_EQ(distance, 64);
    EXPECT_GT(first, distance);

    // A note placed without its chord following is put back in order; the rest has nothing to do.
    pVoice0->GetFirstNote()->SetPositionDirect(kB5);
    // The moved note is now higher than G yet still first in the list, so the order really is
    // stale before the recalculation.
    ASSERT_EQ(pVoice0->GetFirstNote()->GetPosition(), kB5);
    pEvent->PostRecogRecalculation();
    const std::vector<CNoteChunk*> notes = NotesOf(pVoice0);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->GetPosition(), kG5);
    EXPECT_EQ(notes[1]->GetPosition(), kB5);
}

TEST(ChordQueriesTest, ABeamKeepsItsStemsInOrderWhenAChordMoves)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pFirst = score.Chord(0, 0, 1000, 0, 5, 0, {kC5});
    CStemChunk* pSecond = score.Chord(0, 0, 9000, 0, 5, 0, {kE5});
    CBeamChunkData* pBeam = score.Beam(0, {pFirst, pSecond});
    ASSERT_EQ(pBeam->GetStems(), (std::vector<CDurationChunk*>{pFirst, pSecond}));
    // The first chord moves from 1000 to 20000, beyond the second at 9000. The measure then sorts
    // its chunks, and the chord's OnPositionChange follows; the beam's order is read once these
    // steps are done.
    pFirst->GetVE()->SetLogicalPos(20000);
    score.Measure(0, 0)->SortChunks();
    pFirst->OnPositionChange();
    EXPECT_EQ(pBeam->GetStems(), (std::vector<CDurationChunk*>{pSecond, pFirst}));
}

TEST(ChordQueriesTest, MarksAboveAndBelowCountTheFermata)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 4, 0, {kC5});
    EXPECT_FALSE(pStem->HasTopArticulation());
    EXPECT_FALSE(pStem->HasBottomArticulation());
    // -1 places the fermata above and 1 below. There is one fermata value, so the later call takes
    // the mark away from the top.
    pStem->SetFermataDirect(-1);
    EXPECT_TRUE(pStem->HasTopArticulation());
    // The articulation itself still reports nothing above; the stem adds the fermata to its own
    // answer.
    EXPECT_FALSE(pStem->GetArticulation().HasTopArticulation());
    pStem->SetFermataDirect(1);
    EXPECT_FALSE(pStem->HasTopArticulation());
    EXPECT_TRUE(pStem->HasBottomArticulation());
}

// Value, fermata and a note's stem change as one undo step each.
TEST(ChordQueriesTest, ValueFermataAndStemChangesUndo)
{
    OperationTestDocument doc;
    ScoreBuilder& part = doc.Builder().AddPart(1, 1);
    part.Chord(0, 0, 1000, 0, 4, 0, {kC5, kG5});
    part.Chord(0, 0, 1000, 1, 4, 0, {kE5});
    doc.Finish();
    // Looks the voice up in the document at each use, so the test keeps no chunk pointer across an
    // undo or redo that might replace the chunk.
    const auto stem = [](OperationTestDocument& d, int nVoice) {
        return d.Find<CVerticalEventChunk>(d.Measure(0, 0))->GetVoiceChunk(nVoice);
    };
    // The change is still in force after the helper returns, as the value 5 read next shows, so
    // each later step builds on the one before.
    test::ExpectUndoRedoBytes(
        doc, [&](OperationTestDocument& d, CScoreOperator& op) { stem(d, 0)->SetDuration(&op, 5); }, "value");
    EXPECT_EQ(stem(doc, 0)->GetDuration(), 5);
    test::ExpectUndoRedoBytes(
        doc, [&](OperationTestDocument& d, CScoreOperator& op) { stem(d, 0)->SetFermata(&op, -1); }, "fermata");
    EXPECT_EQ(stem(doc, 0)->GetFermata(), -1);
    test::ExpectUndoRedoBytes(
        doc,
        [&](OperationTestDocument& d, CScoreOperator& op) {
            auto* pFrom = static_cast<CStemChunk*>(stem(d, 0));
            // The last note of voice 0 is G. It leaves that chord with C alone and joins E in
            // voice 1, which gives the counts 1 and 2 below.
            EXPECT_TRUE(pFrom->GetLastNote()->ChangeStem(&op, stem(d, 1)));
        },
        "stem");
    EXPECT_EQ(static_cast<CStemChunk*>(stem(doc, 0))->GetNotes().GetCount(), 1u);
    EXPECT_EQ(static_cast<CStemChunk*>(stem(doc, 1))->GetNotes().GetCount(), 2u);
    CRestChunk rest(99, 4, 0);
    EXPECT_FALSE(static_cast<CStemChunk*>(stem(doc, 1))->GetFirstNote()->ChangeStem(nullptr, &rest))
        << "a rest holds no notes";
}

// The stems under a hairpin list it, and the hairpin lists them, until either goes.
TEST(ChordQueriesTest, StemsAndTheirDynamicsSpansListEachOther)
{
    ScoreBuilder score(1, 2);
    CStemChunk* pFirst = score.Chord(0, 0, 10000, 0, 4, 0, {kC5});
    CStemChunk* pSecond = score.Chord(0, 1, 10000, 0, 4, 0, {kE5});
    CStemChunk* pOutside = score.Chord(0, 1, 30000, 0, 4, 0, {kE5});
    // The hairpin runs from 1000 in the first measure to 20000 in the second. The stems at 10000
    // in either measure lie under it, and the one at 30000 lies past its end.
    auto* pHairpin = score.Spanning<CHairpinChunkData>(0, 0, 1000, 1, 20000, 1);
    ASSERT_NE(pHairpin, nullptr);
    // The stems are collected by this call. A repeat has to recognise those already listed, or the
    // links would double.
    pHairpin->CheckMeasures();
    EXPECT_EQ(pHairpin->GetStems(), (std::vector<CStemChunk*>{pFirst, pSecond}));
    EXPECT_EQ(pFirst->GetDynamicsSpans(), (std::vector<CDynamicCommonChunkData*>{pHairpin}));
    EXPECT_TRUE(pOutside->GetDynamicsSpans().empty());
    pHairpin->CheckMeasures();
    EXPECT_EQ(pHairpin->GetStems().size(), 2u) << "checked again, taken once";
    pSecond->RemoveSelf(true);
    EXPECT_EQ(pHairpin->GetStems(), (std::vector<CStemChunk*>{pFirst}));
    // Cutting the link from the stem's side must clear the hairpin's list as well, since either
    // list may be read alone.
    pFirst->DeassociateDynamics(pHairpin);
    EXPECT_TRUE(pHairpin->GetStems().empty());
    // Linked again so that deleting the hairpin has an entry to clear from the stem.
    pFirst->AssociateDynamics(pHairpin);
    // The staff gives the hairpin up without deleting it, so the test deletes it itself. Removal
    // comes first, or the staff would still hold a pointer to a deleted span.
    ASSERT_TRUE(score.Staff(0)->RemoveLongSymbol(pHairpin));
    delete pHairpin;
    EXPECT_TRUE(pFirst->GetDynamicsSpans().empty());
}

TEST(ChordQueriesTest, TablatureStemsAndTiesAnswerTheirParts)
{
    ScoreBuilder score(1, 2);
    score.Tablature(0, 0);
    CTabulatureStemChunk* pTab = score.TabStem(0, 0, 1000, 0, 4, 0, {{0, 3}, {2, 5}});
    ASSERT_NE(pTab, nullptr);
    // The second note is taken as the target, so a search that stopped at the first note would
    // fail.
    CTabulatureNoteChunk* pSecond = pTab->GetNotes()[1];
    EXPECT_EQ(pTab->GetNoteOnPitch(pSecond->GetPitch()), pSecond);
    EXPECT_EQ(pTab->GetNoteOnPitch(pSecond->GetPitch() + 1), nullptr);
    EXPECT_EQ(pTab->GetNextNote(pTab->GetNotes()[0]), pSecond);
    EXPECT_EQ(pTab->GetVE()->GetUpEnd(), pTab->GetUpEnd(false)) << "the event asks the stem's own top line";
    // An ID noted on the stem must be recognised when it is asked for again by number; no beam
    // with ID 77 is made here.
    pTab->AddLongChunkID(77);
    EXPECT_TRUE(pTab->NamesBeam_Load(77));

    CNoteChunk* pBegin = score.Chord(0, 1, 1000, 0, 4, 0, {kC5})->GetFirstNote();
    CNoteChunk* pEnd = score.Chord(0, 1, 20000, 0, 4, 0, {kC5})->GetFirstNote();
    CTieChunkData* pTie = score.Tie(0, pBegin, pEnd);
    ASSERT_NE(pTie, nullptr);
    pTie->CheckMeasures();
    // Pieces are read after CheckMeasures, and front() and back() need at least one, so an empty
    // list stops the test here. With a single piece both name the same one.
    ASSERT_FALSE(pTie->GetPieces().empty());
    EXPECT_EQ(pTie->GetFirstMeasureAssociacion(), pTie->GetPieces().front());
    EXPECT_EQ(pTie->GetLastMeasureAssociacion(), pTie->GetPieces().back());
}

} // namespace
} // namespace vq
