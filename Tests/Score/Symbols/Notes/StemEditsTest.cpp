// Edits of a chord: creating it, moving its notes across the middle line and between staves,
// splitting it into two voices, articulation marks and noteheads; each leaves a score that
// saves and reloads to the same bytes.

#include "Score/Page/StaffRect.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using vq::CNoteChunk;
using vq::CStemChunk;
using vq::CVerticalEventChunk;
using vq::test::ScoreBuilder;

// Lists the positions in the order the stem holds its notes and does not sort them, so the
// comparisons below check note order as well as pitch. In these position words one step up the
// staff adds 1, 0x88004 is the middle line, and the bits above the low word tell which staff the
// note is written on.
std::vector<uint32_t> Positions(const CStemChunk* pStem)
{
    std::vector<uint32_t> positions;
    for (const CNoteChunk* pNote : pStem->GetNotes())
        positions.push_back(pNote->GetPosition());
    return positions;
}

// Slot 0 of the event already holds a stem and slot 1 a rest, so the two calls take different
// paths. The first must hand back the stem that is there, and the second must put a new stem where
// the rest was.
TEST(StemEditsTest, CreateReusesAStemAndReplacesARest)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pHeld = score.Chord(0, 0, 1000, 0, 4, 0, {0x88004});
    score.Rest(0, 0, 1000, 1, 4);
    CVerticalEventChunk* pVE = score.Event(0, 0, 1000);
    // Asks for value 5 while the held stem was built with value 4: the stem already in the slot
    // decides the result, not the value asked for.
    EXPECT_EQ(CStemChunk::Create(nullptr, pVE, 0, 5), pHeld);
    CStemChunk* pNew = CStemChunk::Create(nullptr, pVE, 1, 5);
    ASSERT_NE(pNew, nullptr);
    // The event itself has to answer with the new stem. A stem that was returned while the slot
    // still held the rest would fail here.
    EXPECT_EQ(pVE->GetVoiceChunk(1), pNew);
    EXPECT_EQ(pNew->GetDuration(), 5);
    pNew->CreateNote(score.Generator().GetNewID())->SetPositionDirect(0x88002);
    EXPECT_TRUE(score.ReloadsStable()) << "created";
}

// Moves a chord by staff positions and by staves at once, then compares the stem's direction with
// the one it had before. Two staves are built so that staff 0 has one below it to move to.
TEST(StemEditsTest, MovingNotes)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> notes;
        // A positive steps value moves notes up, as in 0x88000 + 4 = 0x88004. A shift of 1 moves
        // them one staff down and leaves the low word alone: 0x88000 becomes 0x18000, and 0x208006
        // on the staff above becomes 0x88006.
        int steps, shift;
        std::vector<uint32_t> expected;
        // Tells whether the direction changes, not which way the stem points. Notes at 0x88000 and
        // 0x88002 moved by 4 end on and above the middle line and turn the stem; moved by 1, notes
        // stay under the line and it keeps its side.
        bool flipped;
    };
    const Case cases[] = {
        {"upper note crosses the middle line", {0x88000, 0x88002}, 4, 0, {0x88004, 0x88006}, true},
        {"stays below", {0x88000, 0x88001}, 1, 0, {0x88001, 0x88002}, false},
        {"own staff to below", {0x88000}, 0, 1, {0x18000}, false},
        {"above to own staff", {0x208006}, 0, 1, {0x88006}, false},
    };
    for (const Case& c : cases) {
        ScoreBuilder score(2, 1);
        CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 4, 0, {});
        for (uint32_t position : c.notes)
            pStem->CreateNote(score.Generator().GetNewID())->SetPositionDirect(position);
        // The notes were added one at a time after the chord was built empty, so they are put in
        // order before the direction is read and the move is made.
        pStem->SortNotes();
        // Has to be read before the move, which may turn the stem.
        const bool bWasDown = pStem->IsStemDown();
        pStem->MassPitchChange(nullptr, c.steps, c.shift);
        EXPECT_EQ(Positions(pStem), c.expected) << c.name;
        EXPECT_EQ(pStem->IsStemDown() != bWasDown, c.flipped) << c.name;
        EXPECT_TRUE(score.ReloadsStable()) << c.name;
    }
}

// Four notes split into two pairs. The upper pair stays on the original stem in slot 0 and the
// lower pair goes to a new stem in slot 1, so a pointer to the old stem remains good after the
// split but then holds only half the chord.
TEST(StemEditsTest, SplitVoiceLeavesUpperHalfUpAndLowerHalfDown)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 4, 1, {0x88000, 0x88002, 0x88004, 0x88006});
    pStem->SetHeightDirect(-1792);
    pStem->SplitVoice(nullptr);
    CVerticalEventChunk* pVE = pStem->GetVE();
    ASSERT_EQ(pVE->GetVoicesCount(false), 2);
    // The cast gives null if slot 1 is empty or holds something other than a stem, and the
    // assertion after it stops the test before the pointer is used.
    auto* pLower = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(1));
    ASSERT_NE(pLower, nullptr);
    EXPECT_EQ(Positions(pStem), (std::vector<uint32_t>{0x88004, 0x88006}));
    EXPECT_EQ(Positions(pLower), (std::vector<uint32_t>{0x88000, 0x88002}));
    EXPECT_FALSE(pStem->IsStemDown());
    EXPECT_TRUE(pLower->IsStemDown());
    // The chord was built with one dot, and the new stem must carry it too, or the two voices
    // would differ in length.
    EXPECT_EQ(pLower->GetNumDots(), 1);
    EXPECT_TRUE(score.ReloadsStable()) << "split";

    // An odd chord stays whole.
    CStemChunk* pOdd = score.Chord(0, 0, 9000, 0, 4, 0, {0x88000, 0x88002, 0x88004});
    pOdd->SplitVoice(nullptr);
    // Three notes have no equal halves, so the split does nothing and the event still has one
    // voice.
    EXPECT_EQ(pOdd->GetVE()->GetVoicesCount(false), 1);
}

// Mordent, inverted mordent and turn exclude one another: inserting one clears the byte of the one
// before. The flag picks the sign stored, -1 when true and 1 when false, as bytes 3 and 6 show.
TEST(StemEditsTest, ArticulationsAndNoteheads)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 4, 0, {0x88000, 0x88004});
    pStem->InsertArticulation(nullptr, vq::kArticulationMordent, true);
    pStem->InsertArticulation(nullptr, vq::kArticulationInvertedMordent, false);
    // The mordent went in first, and the inverted mordent has now taken its place: byte 5 is back
    // to 0 and byte 6 holds 1.
    EXPECT_EQ(pStem->GetArticulation().bytes[5], 0);
    EXPECT_EQ(pStem->GetArticulation().bytes[6], 1);
    pStem->InsertArticulation(nullptr, vq::kArticulationTurn, true);
    EXPECT_EQ(pStem->GetArticulation().bytes[3], -1);
    EXPECT_EQ(pStem->GetArticulation().bytes[6], 0);
    pStem->InsertArticulation(nullptr, vq::kArticulationMordent, false);
    EXPECT_EQ(pStem->GetArticulation().bytes[3], 0);
    // This type does not follow the sign rule above: with the flag true its byte holds 3, not -1.
    pStem->InsertArticulation(nullptr, static_cast<vq::ArticulationType>(7), true);
    EXPECT_EQ(pStem->GetArticulation().bytes[7], 3);
    pStem->ChangeHalfBeamDirection(nullptr);
    EXPECT_EQ(pStem->GetHalfBeamDirection(), 0u);

    CStemChunk* pOther = score.Chord(0, 0, 9000, 0, 4, 0, {0x88000, 0x88002});
    // The note passed in belongs to pStem, not to the chord being changed. The first note of
    // pOther, at the same 0x88000, takes type 3, while its note at 0x88002 keeps type 0.
    pOther->MassSetNoteheads(nullptr, pStem->GetFirstNote(), 3);
    EXPECT_EQ(pOther->GetFirstNote()->GetNoteheadType(), 3);
    EXPECT_EQ(pOther->GetLastNote()->GetNoteheadType(), 0);
    // With a null note the change is not tied to one note. The check reads the last note, which a
    // change made to the first note alone would miss.
    pStem->MassSetNoteheads(nullptr, nullptr, 2);
    EXPECT_EQ(pStem->GetLastNote()->GetNoteheadType(), 2);
    EXPECT_TRUE(score.ReloadsStable()) << "marked";
}

// The rectangle picks which part of the chord answers. With no rectangle the chord gives the
// commands for its value and dots; with a marks rectangle it gives the mark on that side, and the
// dot command falls to 0.
TEST(StemEditsTest, PaletteCommands)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 5, 2, {0x88004});
    // One mark goes in with the flag true and one with it false, so the two rectangles below have
    // different marks to find.
    pStem->InsertArticulation(nullptr, vq::kArticulationTenuto, true);
    pStem->InsertArticulation(nullptr, vq::kArticulationStaccato, false);
    vq::CStaffRect above;
    above.m_nKindFlags = vq::kRectMarksAbove;
    vq::CStaffRect below;
    below.m_nKindFlags = vq::kRectMarksBelow;
    EXPECT_EQ(pStem->GetMainCommand(&above), 16435);
    EXPECT_EQ(pStem->GetMainCommand(&below), 16434);
    EXPECT_EQ(pStem->GetMainCommand(nullptr), 16404);
    EXPECT_EQ(pStem->GetSubCommand3(nullptr), 16433);
    EXPECT_EQ(pStem->GetSubCommand3(&above), 0);

    struct Case
    {
        unsigned int flags, command, modifiers;
        bool expected;
    };
    // Delete needs the mark to be present: 16435 is on the chord and is accepted, while 16437 can
    // be inserted but not deleted, and 16415 fails because the chord has no ties. Command 16999 is
    // refused by insert and delete, yet the voice tool takes it, and so does a modifier of 1 with
    // no tool at all.
    const Case cases[] = {
        {0x10, 16437, 0, true},  {0x10, 16432, 0, true},  {0x10, 16999, 0, false},
        {0x40, 16435, 0, true},  {0x40, 16437, 0, false}, {0x40, 16415, 0, false},
        {0x40, 16999, 0, false}, {0x400, 16999, 0, true}, {0, 16999, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pStem->IsOperationRealizable(nullptr, c.flags, c.command, c.modifiers), c.expected)
            << c.flags << " " << c.command;
}

// Which palette commands a notehead, its accidental and a rest take, by tool (0x10 insert, 0x40
// delete, 0x100 erase, 0x400 voice, 0x100000 properties, 0x10000 empty command) and the state of
// the symbol.
TEST(StemEditsTest, NoteAndRestPaletteCommands)
{
    ScoreBuilder score(1, 1);
    // a: free, tie and glissando candidates ahead; b: tied on to c, under an arpeggio;
    // c: a glissando on to d.
    CNoteChunk* a = score.Chord(0, 0, 1000, 0, 4, 0, {0x88004})->GetFirstNote();
    CNoteChunk* b = score.Chord(0, 0, 5000, 0, 4, 0, {0x88004})->GetFirstNote();
    CNoteChunk* c = score.Chord(0, 0, 9000, 0, 4, 0, {0x88004})->GetFirstNote();
    CNoteChunk* d = score.Chord(0, 0, 13000, 0, 4, 0, {0x88006})->GetFirstNote();
    // The tie leaves b's incoming end free, so b is still a tie candidate for a although it is
    // tied on to c.
    score.Tie(0, b, c);
    score.Glissando(0, c, d);
    // Both ends of the arpeggio's range are 0x88004, which covers just the one note b at this
    // event.
    score.Arpeggio(0, 0, 5000, 0x88004, 0x88004);
    vq::CRestChunk* plain = score.Rest(0, 0, 1000, 1, 4);
    // Built with six dots and given a fermata, so that inserting another dot is refused while
    // deleting a dot or the fermata is accepted. The plain rest has neither and gives the opposite
    // answers.
    vq::CRestChunk* full = score.Rest(0, 0, 5000, 1, 5, 6);
    full->SetFermataDirect(1);
    vq::CStaffRect accidental;
    accidental.m_nKindFlags = vq::kRectAccidental;
    // Keeps its default kind flags, in contrast to the accidental rectangle. The same note a gives
    // different answers for the two: a plain delete is taken on the accidental and refused on the
    // head.
    vq::CStaffRect head;

    struct Case
    {
        const char* label;
        vq::CChunk* chunk;
        vq::CStaffRect* rect;
        unsigned int flags, command, modifiers;
        bool expected;
    };
    // Deleting a tie, glissando, dot or fermata depends on the symbol having one. Deleting the
    // flat or the cluster is accepted on a, which was given no accidental, and a rest takes the
    // delete of 16430 although its own value is 16425. A modifier of 1 is accepted on the
    // accidental and on a rest even without a tool, but refused on the head even with one.
    const Case cases[] = {
        {"forced on the head", a, &head, 0x10, 16416, 1, false},
        {"forced on the accidental", a, &accidental, 0, 0, 1, true},
        {"insert sharp", a, &head, 0x10, 16416, 0, true},
        {"insert natural", a, &head, 0x10, 16420, 0, true},
        {"insert tie with a candidate", a, &head, 0x10, 16414, 0, true},
        {"insert tie, tied already", b, &head, 0x10, 16414, 0, false},
        {"insert glissando with a candidate", a, &head, 0x10, 16557, 0, true},
        {"insert glissando, one already", c, &head, 0x10, 16557, 0, false},
        {"insert arpeggio", a, &head, 0x10, 16556, 0, true},
        {"insert arpeggio, one already", b, &head, 0x10, 16556, 0, false},
        {"insert a note value", a, &head, 0x10, 16404, 0, false},
        {"insert, empty command", a, &head, 0x10010, 0, 0, true},
        {"delete on the accidental", a, &accidental, 0x40, 0, 0, true},
        {"delete on the head", a, &head, 0x40, 0, 0, false},
        {"delete cluster", a, &head, 0x40, 16409, 0, true},
        {"delete flat", a, &head, 0x40, 16418, 0, true},
        {"delete tie", b, &head, 0x40, 16414, 0, true},
        {"delete tie, none", a, &head, 0x40, 16414, 0, false},
        {"delete glissando", c, &head, 0x40, 16557, 0, true},
        {"delete glissando, none", a, &head, 0x40, 16557, 0, false},
        {"erase a note", a, &head, 0x100, 0, 0, false},
        {"properties of a note", a, &head, 0x100000, 0, 0, true},
        {"forced rest", plain, nullptr, 0, 16999, 1, true},
        {"insert the rest's own value", plain, nullptr, 0x10, 16425, 0, false},
        {"insert another rest value", plain, nullptr, 0x10, 16426, 0, true},
        {"insert a dot", plain, nullptr, 0x10, 16432, 0, true},
        {"insert a dot at six", full, nullptr, 0x10, 16433, 0, false},
        {"insert fermata", plain, nullptr, 0x10, 16439, 0, true},
        {"insert triplet", plain, nullptr, 0x10, 16499, 0, true},
        {"insert tuplet 16561", plain, nullptr, 0x10, 16561, 0, true},
        {"insert tuplet 16504", plain, nullptr, 0x10, 16504, 0, false},
        {"insert a note value on a rest", plain, nullptr, 0x10, 16404, 0, false},
        {"delete the rest", plain, nullptr, 0x40, 0, 0, true},
        {"delete a rest value", plain, nullptr, 0x40, 16430, 0, true},
        {"delete a dot, none", plain, nullptr, 0x40, 16432, 0, false},
        {"delete a dot", full, nullptr, 0x40, 16433, 0, true},
        {"delete fermata, none", plain, nullptr, 0x40, 16439, 0, false},
        {"delete fermata", full, nullptr, 0x40, 16439, 0, true},
        {"erase a rest", plain, nullptr, 0x100, 16999, 0, true},
        {"voice tool on a rest", plain, nullptr, 0x400, 16999, 0, true},
        {"properties of a rest", plain, nullptr, 0x100000, 0, 0, true},
        {"no tool", plain, nullptr, 0, 0, 0, false},
    };
    // Notes and rests share one table because the call goes through their common base CChunk. The
    // rests are asked with a null rectangle.
    for (const Case& k : cases)
        EXPECT_EQ(k.chunk->IsOperationRealizable(k.rect, k.flags, k.command, k.modifiers), k.expected) << k.label;
}

// A candidate must come next in the same voice, be a stem and match in both value and dots. Pitch
// plays no part: the match is found at 0x88002 for a stem at 0x88004.
TEST(StemEditsTest, LongTremoloCandidateIsTheNextLikeStemOfTheVoice)
{
    struct Case
    {
        const char* name;
        int value, dots, slot;
        bool rest;
        bool found;
    };
    const Case cases[] = {
        {"same value", 3, 0, 0, false, true},  {"other value", 4, 0, 0, false, false},
        {"other dots", 3, 1, 0, false, false}, {"other voice", 3, 0, 1, false, false},
        {"a rest next", 3, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        ScoreBuilder score(1, 1);
        CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 3, 0, {0x88004});
        // Fills whichever voice the second symbol does not use. In the "other voice" case the
        // chord goes to slot 1, so the stem's own voice meets this rest at 5000.
        score.Rest(0, 0, 5000, 1 - c.slot, 4);
        if (c.rest)
            score.Rest(0, 0, 5000, c.slot, c.value);
        else
            score.Chord(0, 0, 5000, c.slot, c.value, c.dots, {0x88002});
        CStemChunk* pFound = pStem->GetLongTremoloCandidate();
        EXPECT_EQ(pFound != nullptr, c.found) << c.name;
        // The insert command must agree with the search: it is offered exactly when a candidate
        // was found.
        EXPECT_EQ(pStem->IsOperationRealizable(nullptr, 0x10, 16564, 0), c.found) << c.name;
    }
}

// A beamed stem turns only with its whole beam, from the beam's first stem.
TEST(StemEditsTest, FlippingABeamedStemTurnsTheBeamFromItsFirstStem)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pFirst = score.Chord(0, 0, 1000, 0, 5, 0, {0x88004});
    CStemChunk* pSecond = score.Chord(0, 0, 5000, 0, 5, 0, {0x88006});
    vq::CBeamChunkData* pBeam = score.Beam(0, {pFirst, pSecond});
    // Both end pitches are taken once, before either flip, and serve as the reference for both.
    // This works because the flip of the second stem must leave them unchanged.
    const int32_t left = pBeam->GetLeftPitchEx();
    const int32_t right = pBeam->GetRightPitchEx();
    // The second stem goes first: after a flip from the first stem the beam would already have
    // moved, and this check could no longer tell that nothing happened.
    pSecond->Flip(nullptr, false);
    EXPECT_EQ(pBeam->GetLeftPitchEx(), left);
    EXPECT_EQ(pBeam->GetRightPitchEx(), right);
    pFirst->Flip(nullptr, false);
    EXPECT_NE(pBeam->GetLeftPitchEx(), left);
    EXPECT_NE(pBeam->GetRightPitchEx(), right);
    EXPECT_TRUE(score.ReloadsStable());
}

} // namespace

namespace {

// The first note of the chord is tied from a selected note, so the move passes it over and shifts
// only the other one, from 0x88002 to 0x88006.
TEST(StemEditsTest, NoteTiedFromASelectedNoteIsLeftToTheTie)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pBefore = score.Chord(0, 0, 1000, 0, 4, 0, {0x88000});
    CStemChunk* pStem = score.Chord(0, 0, 9000, 0, 4, 0, {0x88000, 0x88002});
    score.Tie(0, pBefore->GetFirstNote(), pStem->GetFirstNote());
    // The selection is on the note at the far end of the tie, in the earlier chord. No note of the
    // chord being moved is selected.
    pBefore->GetFirstNote()->Select();
    pStem->MassPitchChange(nullptr, 4, 0);
    EXPECT_EQ(Positions(pStem), (std::vector<uint32_t>{0x88000, 0x88006}));
    // The note at 0x88000 lies four steps under the middle line and the one at 0x88006 two steps
    // over it, so the farther note keeps the stem up.
    EXPECT_FALSE(pStem->IsStemDown());
    EXPECT_TRUE(score.ReloadsStable()) << "moved";
}

TEST(StemEditsTest, BeamPlaceAndTieCommands)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pA = score.Chord(0, 0, 1000, 0, 5, 0, {0x88004});
    CStemChunk* pB = score.Chord(0, 0, 5000, 0, 5, 0, {0x88004});
    CStemChunk* pC = score.Chord(0, 0, 9000, 0, 5, 0, {0x88004});
    CStemChunk* pFree = score.Chord(0, 0, 13000, 0, 5, 0, {0x88004});
    score.Beam(0, {pA, pB, pC});
    score.Tie(0, pA->GetFirstNote(), pB->GetFirstNote());
    vq::CStaffRect above;
    above.m_nKindFlags = vq::kRectMarksAbove;
    // The command follows the stem's place in the beam: 16410 for the first, 16411 for one inside,
    // 16412 for the last. A stem without a beam gives 0, and so does a beamed one asked about its
    // marks rectangle.
    EXPECT_EQ(pA->GetSubCommand1(nullptr), 16410);
    EXPECT_EQ(pB->GetSubCommand1(nullptr), 16411);
    EXPECT_EQ(pC->GetSubCommand1(nullptr), 16412);
    EXPECT_EQ(pA->GetSubCommand1(&above), 0);
    EXPECT_EQ(pFree->GetSubCommand1(nullptr), 0);
    EXPECT_TRUE(pA->IsOperationRealizable(nullptr, 0x40, 16415, 0));
    // Ties are deleted from the chord they start at. The tie only ends at pB, so pB has nothing to
    // delete.
    EXPECT_FALSE(pB->IsOperationRealizable(nullptr, 0x40, 16415, 0));
    // The argument picks the direction: false looks back along the incoming tie, true looks ahead
    // along the outgoing one.
    EXPECT_EQ(pB->GetProperlyTiedStem(false), pA);
    EXPECT_EQ(pA->GetProperlyTiedStem(true), pB);
    EXPECT_EQ(pC->GetProperlyTiedStem(false), nullptr);
    pA->DeleteMultiTie(nullptr);
    EXPECT_FALSE(pA->CanDeleteMultiTie());
    // End 0 is the incoming side, so this checks that the tie let go of its far note too, not just
    // of the chord it was deleted from.
    EXPECT_EQ(pB->GetFirstNote()->GetTie(0), nullptr);
    EXPECT_TRUE(score.ReloadsStable());
}

// Deleting a stem of a two-stem beam takes the beam and the stem's ties with it; a longer beam
// keeps its other stems.
TEST(StemEditsTest, RemovingABeamedStem)
{
    for (const size_t stems : {2u, 3u}) {
        ScoreBuilder score(1, 1);
        std::vector<CStemChunk*> chords;
        for (size_t i = 0; i < stems; ++i)
            chords.push_back(score.Chord(0, 0, 1000 + 4000 * static_cast<int32_t>(i), 0, 5, 0, {0x88004}));
        vq::CBeamChunkData* pBeam = score.Beam(0, {chords[0], chords[1]});
        if (stems == 3)
            pBeam->AssociateDirect(chords[2]);
        score.Tie(0, chords[0]->GetFirstNote(), chords[1]->GetFirstNote());
        // With three stems this removes the middle one, so the beam has to close up around the
        // first and the last. The checks that follow go through the first chord and the staff, not
        // through the removed stem.
        EXPECT_TRUE(chords[1]->Remove(nullptr, nullptr));
        EXPECT_EQ(chords[0]->GetFirstNote()->GetTie(1), nullptr) << stems;
        EXPECT_EQ(chords[0]->GetBeam() != nullptr, stems == 3) << stems;
        // The staff's list holds the beam and the tie before the removal. Two stems leave it
        // empty; three leave one entry, the beam.
        EXPECT_EQ(score.Staff(0)->GetLongSymbols().size(), stems == 3 ? 1u : 0u) << stems;
        EXPECT_TRUE(score.ReloadsStable()) << stems;
    }
}

} // namespace

namespace {

// Five stems with beams on {0, 1} and {3, 4} leave stem 2 free between them. It joins the later
// beam, the earlier one, or links both into a single beam of five.
TEST(StemEditsTest, BeamingWithNeighbours)
{
    using Connect = void (CStemChunk::*)(vq::CScoreOperator*);
    const struct
    {
        const char* name;
        Connect connect;
        std::vector<size_t> firstBeam; // members of the first stem's beam afterwards
    } cases[] = {
        {"next", &CStemChunk::ConnectWithNextBeam, {0, 1}},
        {"previous", &CStemChunk::ConnectWithPrevBeam, {0, 1, 2}},
        {"both", &CStemChunk::ConnectWithBothBeams, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        ScoreBuilder score(1, 1);
        std::vector<CStemChunk*> stems;
        for (int32_t i = 0; i < 5; ++i)
            stems.push_back(score.Chord(0, 0, 1000 + 4000 * i, 0, 5, 0, {0x88004}));
        score.Beam(0, {stems[0], stems[1]});
        score.Beam(0, {stems[3], stems[4]});
        (stems[2]->*c.connect)(nullptr);
        // Read after the connection, since joining two beams may leave the stems on a different
        // beam object than before.
        const vq::CBeamChunkData* pBeam = stems[0]->GetBeam();
        ASSERT_NE(pBeam, nullptr) << c.name;
        std::vector<size_t> members;
        for (size_t i = 0; i < stems.size(); ++i) {
            if (stems[i]->GetBeam() == pBeam)
                members.push_back(i);
        }
        EXPECT_EQ(members, c.firstBeam) << c.name;
        // The member list covers the first beam only. In the "next" case stem 2 is not in it, so
        // this check is what shows that it was not left without a beam.
        EXPECT_NE(stems[2]->GetBeam(), nullptr) << c.name;
        EXPECT_EQ(stems[3]->GetBeam(), stems[4]->GetBeam()) << c.name;
        EXPECT_TRUE(score.ReloadsStable()) << c.name;
    }
}

} // namespace
