// Inserting ties: which note a tie reaches, tying a whole chord, and the clean-up of ties that
// recognition left with one note; every edit saves and reloads to the same bytes.

#include "Score/Symbols/Notes/ArcheInfo.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using vq::CNoteChunk;
using vq::CStemChunk;
using vq::CTieChunkData;
using vq::test::ScoreBuilder;

constexpr uint32_t kMiddle = 0x88004;
constexpr uint32_t kLow = 0x88002;
constexpr uint32_t kHigh = 0x88006;
constexpr unsigned int kInsert = 0x10;
constexpr unsigned int kMultipleTie = 16415;

CNoteChunk* NoteAt(const CStemChunk* pStem, uint32_t nPosition)
{
    for (CNoteChunk* pNote : pStem->GetNotes()) {
        if (pNote->GetPosition() == nPosition)
            return pNote;
    }
    return nullptr;
}

TEST(NoteTiesTest, StaffWalksFindTheVoiceAcrossMeasures)
{
    ScoreBuilder score(1, 3);
    CStemChunk* pFirst = score.Chord(0, 0, 1000, 1, 5, 0, {kMiddle});
    score.Chord(0, 1, 1000, 0, 5, 0, {kMiddle});
    CStemChunk* pLast = score.Chord(0, 2, 2000, 1, 5, 0, {kMiddle});
    vq::CStaff* pStaff = score.Staff(0);
    EXPECT_EQ(pStaff->FindNextStemInVoice(pFirst, 1), pLast);
    EXPECT_EQ(pStaff->FindPrevStemInVoice(pLast, 1), pFirst);
    EXPECT_EQ(pStaff->FindNextStemInVoice(nullptr, 1), pFirst);
    EXPECT_EQ(pStaff->FindNextStemInVoice(pLast, 1), nullptr);
    EXPECT_EQ(pStaff->FindNextStemInVoice(pFirst, 4), nullptr);
}

// The candidate is the nearest next note at the same position in the note's voice or any
// other, not yet tied to, at most into the system after next at an x not after the note's.
TEST(NoteTiesTest, TheCandidateIsTheNearestUntiedNoteWithinReach)
{
    struct Case
    {
        const char* name;
        int column;
        int32_t position;
        int voice;
        uint32_t note;
        bool tiedTo;
        bool found;
    };
    const Case cases[] = {
        {"same voice, next measure", 1, 500, 0, kMiddle, false, true},
        {"other voice", 0, 3000, 2, kMiddle, false, true},
        {"other position", 0, 3000, 0, kHigh, false, false},
        {"already tied to", 1, 500, 0, kMiddle, true, false},
        {"two systems on, before the note's x", 2, 900, 0, kMiddle, false, true},
        {"two systems on, after the note's x", 2, 1100, 0, kMiddle, false, false},
    };
    for (const Case& c : cases) {
        ScoreBuilder score(1, 3);
        CNoteChunk* pNote = score.Chord(0, 0, 1000, 0, 5, 0, {kMiddle})->GetFirstNote();
        CStemChunk* pOther = score.Chord(0, c.column, c.position, c.voice, 5, 0, {c.note});
        if (c.tiedTo)
            score.Tie(0, score.Chord(0, 0, 200, 0, 5, 0, {kMiddle})->GetFirstNote(), pOther->GetFirstNote());
        EXPECT_EQ(pNote->FindTiePairCandidate(), c.found ? pOther->GetFirstNote() : nullptr) << c.name;
        EXPECT_EQ(pNote->CanInsertTie(), c.found) << c.name;
    }
    // Of two candidates the earlier one wins, whatever the voice.
    ScoreBuilder score(1, 2);
    CNoteChunk* pNote = score.Chord(0, 0, 1000, 0, 5, 0, {kMiddle})->GetFirstNote();
    score.Chord(0, 1, 300, 0, 5, 0, {kMiddle});
    CStemChunk* pNearer = score.Chord(0, 0, 5000, 3, 5, 0, {kMiddle});
    EXPECT_EQ(pNote->FindTiePairCandidate(), pNearer->GetFirstNote());
}

TEST(NoteTiesTest, AChordTiesEveryNoteThatCanBeTied)
{
    ScoreBuilder score(1, 2);
    CStemChunk* pChord = score.Chord(0, 0, 20000, 0, 5, 0, {kLow, kMiddle, kHigh});
    CStemChunk* pNext = score.Chord(0, 1, 1000, 0, 5, 0, {kLow, kHigh});
    EXPECT_TRUE(pChord->IsOperationRealizable(nullptr, kInsert, kMultipleTie, 0));
    pChord->InsertMultiTie(nullptr, false);
    EXPECT_EQ(NoteAt(pChord, kLow)->GetNextTiedNote(), NoteAt(pNext, kLow));
    EXPECT_EQ(NoteAt(pChord, kHigh)->GetNextTiedNote(), NoteAt(pNext, kHigh));
    EXPECT_EQ(NoteAt(pChord, kMiddle)->GetTie(1), nullptr);
    // A note under the middle line ties below, one above it ties above.
    EXPECT_EQ(NoteAt(pChord, kLow)->GetTie(1)->GetDirection(), 1);
    EXPECT_EQ(NoteAt(pChord, kHigh)->GetTie(1)->GetDirection(), 0);
    EXPECT_EQ(NoteAt(pChord, kLow)->GetTie(1)->GetPieces().size(), 2u);
    EXPECT_FALSE(pChord->CanInsertMultiTie());
    EXPECT_FALSE(pChord->IsOperationRealizable(nullptr, kInsert, kMultipleTie, 0));
    EXPECT_TRUE(score.ReloadsStable());

    // Tied notes refuse another tie at either end, and nothing changes.
    const auto before = score.Save();
    EXPECT_EQ(NoteAt(pChord, kLow)->TieWith(nullptr, NoteAt(pNext, kHigh), false), nullptr);
    EXPECT_EQ(NoteAt(pChord, kMiddle)->TieWith(nullptr, NoteAt(pNext, kLow), false), nullptr);
    EXPECT_EQ(NoteAt(pChord, kMiddle)->TieWith(nullptr, pNext, false), nullptr);
    EXPECT_EQ(score.Save(), before);

    pChord->DeleteMultiTie(nullptr);
    pChord->InsertMultiTie(nullptr, true);
    EXPECT_EQ(NoteAt(pChord, kLow)->GetTie(1)->GetDirection(), 0);
    EXPECT_EQ(NoteAt(pChord, kHigh)->GetTie(1)->GetDirection(), 1);
    EXPECT_TRUE(score.ReloadsStable());
}

// A tie left with one note does not stay behind when that note is tied anew: it would keep
// pointing at a note that no longer knows it.
TEST(NoteTiesTest, TyingANoteLetsItsLooseTieGo)
{
    ScoreBuilder score(1, 1);
    CNoteChunk* pFrom = score.Chord(0, 0, 1000, 0, 5, 0, {kMiddle})->GetFirstNote();
    CNoteChunk* pTo = score.Chord(0, 0, 9000, 0, 5, 0, {kMiddle})->GetFirstNote();
    auto* pLoose = new CTieChunkData(score.Generator().GetNewID());
    score.Staff(0)->AddLongSymbol(pLoose);
    pLoose->AssociateDirect(0, pFrom);
    CTieChunkData* pTie = pFrom->TieWith(nullptr, pTo, false);
    ASSERT_NE(pTie, nullptr);
    EXPECT_EQ(score.Staff(0)->GetLongSymbols().size(), 1u);
    EXPECT_EQ(score.Staff(0)->GetLongSymbols().front(), pTie);
    EXPECT_EQ(pFrom->GetNextTiedNote(), pTo);
    EXPECT_TRUE(score.ReloadsStable());
}

// A tie that recognition left with its end note only finds the note before; one left with its
// begin note finds the note after; a tie that finds nothing goes. A chord with a tie then ties
// its other notes.
TEST(NoteTiesTest, RecognitionTiesFindTheirPartnersOrGo)
{
    ScoreBuilder score(1, 2);
    CStemChunk* pBefore = score.Chord(0, 0, 1000, 0, 5, 0, {kLow, kHigh});
    CStemChunk* pChord = score.Chord(0, 0, 9000, 0, 5, 0, {kLow, kMiddle, kHigh});
    CStemChunk* pAfter = score.Chord(0, 1, 1000, 0, 5, 0, {kMiddle});
    auto loose = [&](CNoteChunk* pNote, int nEnd) {
        auto* pTie = new CTieChunkData(score.Generator().GetNewID());
        score.Staff(0)->AddLongSymbol(pTie);
        pTie->AssociateDirect(nEnd, pNote);
        return pTie;
    };
    CTieChunkData* pIncoming = loose(NoteAt(pChord, kLow), 1);
    CTieChunkData* pOutgoing = loose(NoteAt(pChord, kMiddle), 0);
    loose(NoteAt(pAfter, kMiddle), 0);

    pChord->GetVE()->PostRecog_ManageTies(nullptr);
    pAfter->GetVE()->PostRecog_ManageTies(nullptr);
    EXPECT_EQ(pIncoming->GetBeginNote(), NoteAt(pBefore, kLow));
    EXPECT_EQ(pOutgoing->GetEndNote(), NoteAt(pAfter, kMiddle));
    EXPECT_EQ(NoteAt(pBefore, kHigh)->GetNextTiedNote(), NoteAt(pChord, kHigh));
    EXPECT_EQ(NoteAt(pAfter, kMiddle)->GetTie(1), nullptr);
    EXPECT_EQ(score.Staff(0)->GetLongSymbols().size(), 3u);
    EXPECT_TRUE(score.ReloadsStable());
}

// A recognised arc end matches a notehead within reach of its rectangle, the far side of the
// bend counting twice; of two matching noteheads the nearer one wins.
TEST(NoteTiesTest, RecognisedArcEndsFindTheirNotehead)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 5, 0, {kLow, kHigh});
    // Noteheads of 20 x 10 pixels with centres (110, 105) and (110, 145).
    NoteAt(pStem, kHigh)->SetRecogRectDirect(vq::CRecogRect(0, vq::CRect(100, 100, 120, 110)));
    NoteAt(pStem, kLow)->SetRecogRectDirect(vq::CRecogRect(0, vq::CRect(100, 140, 120, 150)));
    struct Case
    {
        const char* name;
        int orientation;
        vq::CPoint point;
        bool matches;
        int distance;
    };
    const Case cases[] = {
        {"at the centre", 0, {110, 105}, true, 0},
        {"right of the head, bending up", 0, {130, 105}, true, 400},
        {"above the head counts twice when bending up", 0, {110, 100}, true, 100},
        {"below the head counts once when bending up", 0, {110, 110}, true, 25},
        {"below the head counts twice when bending down", 1, {110, 110}, true, 100},
        {"too far right", 0, {222, 105}, false, 0},
        {"left of the reach", 0, {39, 105}, false, 0},
        {"too far above when bending up", 0, {110, 87}, false, 0},
        {"far only by the doubled height", 0, {218, 89}, false, 0},
    };
    CNoteChunk* pHigh = NoteAt(pStem, kHigh);
    for (const Case& c : cases) {
        vq::CArcheInfo arc{c.orientation, c.point, {0, 0}};
        int distance = -1;
        EXPECT_EQ(pHigh->Recog_IsNoteHeadForTie(arc, true, distance), c.matches) << c.name;
        if (c.matches) {
            EXPECT_EQ(distance, c.distance) << c.name;
        }
    }
    // The second point with the flag clear; the lower notehead is nearer.
    int distance = 0;
    vq::CArcheInfo arc{1, {0, 0}, {112, 138}};
    EXPECT_EQ(pStem->Recog_FindNoteHeadForTie(arc, false, distance), NoteAt(pStem, kLow));
    EXPECT_EQ(distance, 4 + 49);
    arc.second = {500, 500};
    EXPECT_EQ(pStem->Recog_FindNoteHeadForTie(arc, false, distance), nullptr);
    EXPECT_EQ(distance, 2147483647);

    int sum = 5;
    int count = 1;
    score.Chord(0, 0, 3000, 1, 5, 0, {kMiddle})->CalcRecogNoteheadWidth(sum, count);
    pStem->CalcRecogNoteheadWidth(sum, count);
    EXPECT_EQ(sum, 45);
    EXPECT_EQ(count, 3);
}

} // namespace
