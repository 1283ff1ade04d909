// Edits of vertical events: voice slots, splitting and joining, lyric lines, the room check of
// a move and the merging paste. Every edited score must save and reload to the same bytes.

#include "Score/Symbols/Notes/MidiPitchesList.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using vq::CDurationChunk;
using vq::CLyricSyllabe;
using vq::CRestChunk;
using vq::CStemChunk;
using vq::CVerticalEventChunk;
using vq::test::ScoreBuilder;

// Checks what edits of a vertical event do to its four voice slots, its lyric lines and its
// position, and what pasting a copy into a later measure leaves behind. Scores are built in memory
// with ScoreBuilder, the edit is called on the event, and the result is read back from the slots,
// the chunks and the measure that holds the event. ReloadsStable then saves and loads the edited
// score, so a slot, count or link that an edit left inconsistent can show up there even when the
// getters look right. Comparing all four slots at once also catches a chunk in the wrong slot.
std::array<const CDurationChunk*, 4> Slots(const CVerticalEventChunk* pVE)
{
    return {pVE->GetVoiceChunk(0), pVE->GetVoiceChunk(1), pVE->GetVoiceChunk(2), pVE->GetVoiceChunk(3)};
}

TEST(VerticalEventEditsTest, VoiceSlots)
{
    ScoreBuilder score(1, 1);
    CStemChunk* p0 = score.Chord(0, 0, 1000, 0, 4, 0, {0x88004});
    CStemChunk* p1 = score.Chord(0, 0, 1000, 1, 4, 0, {0x88002});
    CVerticalEventChunk* pVE = score.Event(0, 0, 1000);

    auto* pRest = new CRestChunk(score.Generator().GetNewID(), 4, 0);
    int voice = -1;
    // With -1 the event picks the first free slot and writes it back: the chords hold 0 and 1, so
    // voice becomes 2. On success the event takes over the rest.
    ASSERT_TRUE(pVE->InsertStem(pRest, voice));
    EXPECT_EQ(voice, 2);
    int taken = 1;
    auto* pSpare = new CRestChunk(score.Generator().GetNewID(), 4, 0);
    // An occupied slot is refused, not replaced. The event has not taken the chunk, so the caller
    // still owns it and has to delete it.
    EXPECT_FALSE(pVE->InsertStem(pSpare, taken));
    delete pSpare;
    EXPECT_TRUE(score.ReloadsStable()) << "inserted";

    // Moving into an occupied slot swaps the two: p0 goes from 0 to 2 and the rest from 2 to 0,
    // and the voice stored in each chunk follows.
    pVE->ChangeStemVoice(p0, 2, 0);
    EXPECT_EQ(Slots(pVE), (std::array<const CDurationChunk*, 4>{pRest, p1, p0, nullptr}));
    EXPECT_EQ(pRest->GetVoice(), 0);
    EXPECT_EQ(p0->GetVoice(), 2);

    // RemoveStem only empties the slot; p1 stays alive until RemoveSelf below, and the
    // neighbouring slots do not close up.
    pVE->RemoveStem(p1);
    EXPECT_EQ(Slots(pVE), (std::array<const CDurationChunk*, 4>{pRest, nullptr, p0, nullptr}));
    p1->RemoveSelf(true);
    EXPECT_TRUE(pVE->IsComplete());
    EXPECT_TRUE(score.ReloadsStable()) << "removed";

    // The two moves open gaps, so the slots read null, rest, null, p0. Compressing then packs them
    // to the front in the same order.
    pVE->ChangeStemVoice(p0, 3, 2);
    pVE->ChangeStemVoice(pRest, 1, 0);
    pVE->CompressStems();
    EXPECT_EQ(Slots(pVE), (std::array<const CDurationChunk*, 4>{pRest, p0, nullptr, nullptr}));
    // The chunks keep their voices until the next reorder.
    EXPECT_EQ(pRest->GetVoice(), 1);
    EXPECT_EQ(p0->GetVoice(), 3);
}

TEST(VerticalEventEditsTest, JoiningAndSwapping)
{
    ScoreBuilder score(1, 1);
    CStemChunk* p0 = score.Chord(0, 0, 1000, 0, 4, 0, {0x88004});
    CStemChunk* p1 = score.Chord(0, 0, 1000, 1, 4, 0, {0x88000});
    score.Chord(0, 0, 1000, 2, 3, 0, {0x88002});
    CVerticalEventChunk* pVE = score.Event(0, 0, 1000);
    CVerticalEventChunk* pOther = score.Event(0, 0, 5000);
    score.Rest(0, 0, 5000, 0, 4);
    score.Rest(0, 0, 5000, 1, 4);
    // Three voices here and two there would need five slots, and an event has four.
    EXPECT_FALSE(pVE->CanBeJoinedWith(pOther));

    p0->Select();
    p1->Select();
    pVE->SwapStems(nullptr);
    EXPECT_EQ(p0->GetDrawPriority(), 2);
    EXPECT_EQ(p1->GetDrawPriority(), 1);

    int used[4] = {0, 0, 0, 7};
    // The chords of voices 0 and 1 share the value 4 and merge into p0, which then holds both
    // notes; voice 2 has the value 3 and stays apart. The array gets 1 for the slots still filled,
    // 0 and 2, while the 7 shows that the entry of an empty slot is left as it was.
    pVE->AutoJoinVoices(nullptr, used);
    EXPECT_EQ(pVE->GetVoicesCount(false), 2);
    EXPECT_EQ(p0->GetNotes().GetCount(), 2u);
    EXPECT_EQ((std::array<int, 4>{used[0], used[1], used[2], used[3]}), (std::array<int, 4>{1, 0, 1, 7}));
    // Two voices and two rests now fit into four slots, so the join refused above is allowed.
    EXPECT_TRUE(pVE->CanBeJoinedWith(pOther));

    // The selected chord goes; the target is then full and the rest stays.
    pOther->MoveSelectedTo(nullptr, pVE);
    // p0 is unselected so that the next move takes the chord in slot 2 alone and leaves p0 behind.
    p0->Unselect();
    pVE->GetVoiceChunk(2)->Select();
    pVE->MoveSelectedTo(nullptr, pOther);
    EXPECT_EQ(pOther->GetVoicesCount(false), 3);
    EXPECT_EQ(pVE->GetVoicesCount(false), 1);
    // Three voices join the one left behind and fill all four slots. Slot 0 is taken on both
    // sides, so a moved voice must be able to land in another slot than its own. An event without
    // voices no longer counts as complete.
    pOther->MoveAllTo(nullptr, pVE);
    EXPECT_EQ(pVE->GetVoicesCount(false), 4);
    EXPECT_FALSE(pOther->IsComplete());
    EXPECT_TRUE(score.ReloadsStable()) << "joined";
}

TEST(VerticalEventEditsTest, UnconnectSelectedPlacesTheNewEventBetweenNeighbours)
{
    ScoreBuilder score(1, 1);
    score.Rest(0, 0, 8192, 0, 4);
    score.Rest(0, 0, 24576, 0, 4);
    score.Chord(0, 0, 16384, 0, 4, 0, {0x88004});
    CStemChunk* pSecond = score.Chord(0, 0, 16384, 1, 4, 0, {0x88000});
    score.Chord(0, 0, 16384, 2, 4, 0, {0x88002});
    pSecond->Select();
    // The selected chord leaves for a new event of its own and the other two stay. The new
    // position 15473 lies 911 before the old one and still after the rest at 8192, so the chord
    // does not pass its neighbour.
    score.Event(0, 0, 16384)->UnconnectSelected(nullptr);
    ASSERT_NE(pSecond->GetVE(), nullptr);
    EXPECT_EQ(pSecond->GetVE()->GetLogicalPos(), 15473);
    EXPECT_EQ(score.Event(0, 0, 16384)->GetVoicesCount(false), 2);
    EXPECT_TRUE(score.ReloadsStable()) << "unconnected";
}

TEST(VerticalEventEditsTest, LyricLines)
{
    ScoreBuilder score(1, 1);
    score.Rest(0, 0, 1000, 0, 4);
    score.Lyric(0, 0, 1000, 0, "la").Lyric(0, 0, 1000, 1, "lo");
    CVerticalEventChunk* pVE = score.Event(0, 0, 1000);
    ASSERT_TRUE(pVE->InsertLyricLine(nullptr, 0));
    ASSERT_EQ(pVE->GetLyricLineCount(), 3u);
    EXPECT_TRUE(pVE->GetLyric(0).GetText().IsEmpty());
    EXPECT_EQ(pVE->GetLyric(1).GetText(), "la");
    EXPECT_EQ(pVE->GetLyric(2).GetText(), "lo");
    EXPECT_TRUE(score.ReloadsStable()) << "inserted line";
    pVE->RemoveLyricLine(nullptr, 0);
    pVE->RemoveLyricLine(nullptr, 9);
    ASSERT_EQ(pVE->GetLyricLineCount(), 2u);
    EXPECT_EQ(pVE->GetLyric(0).GetText(), "la");

    // A full event cannot push its last line past the record's count.
    for (uint32_t line = 0; line <= CVerticalEventChunk::kMaxLyricLine; ++line)
        pVE->SetLyricLineDirect(CLyricSyllabe(vq::CString("x"), ' ', line), line);
    // Comparing whole saves shows that the refused insert moved no line, which its return value
    // alone would not.
    const auto before = score.Save();
    EXPECT_FALSE(pVE->InsertLyricLine(nullptr, 3));
    EXPECT_EQ(score.Save(), before);
}

TEST(VerticalEventEditsTest, RoomCheck)
{
    // A 0 in prev, next or clef means that the score has no such neighbour. The event stands at
    // "at" and is asked to go to "target".
    struct Case
    {
        const char* name;
        int32_t prev, at, next, clef, target;
        bool allowed;
        // The place the check hands back: the target itself when the move is allowed, otherwise
        // the limit it ran into, as 12000 - 500 = 11500 for a target of 11900. With neighbours
        // only 800 apart the limits 10500 and 10300 cross, and the event's own 10400 comes back.
        int32_t corrected;
    };
    // Notehead width 400: a neighbour keeps 500 away.
    const Case cases[] = {
        {"alone, to the start", 0, 16000, 0, 0, 0, false, 1},
        {"alone, anywhere", 0, 16000, 0, 0, 30000, true, 30000},
        {"past the next", 10000, 11000, 12000, 0, 11900, false, 11500},
        {"past the previous", 10000, 11000, 12000, 0, 10100, false, 10500},
        {"within", 10000, 11000, 12000, 0, 11400, true, 11400},
        {"no room, right", 10000, 10400, 10800, 0, 10450, false, 10400},
        {"no room, left", 10000, 10400, 10800, 0, 10350, false, 10400},
        {"past a clef", 0, 15000, 0, 20000, 25000, false, 19500},
    };
    for (const Case& c : cases) {
        ScoreBuilder score(1, 1);
        // The unit 356 gives the notehead width of 400 that the distances in the table rest on.
        score.LaidOut(0, 0, 356, 0);
        if (c.prev)
            score.Rest(0, 0, c.prev, 0, 4);
        if (c.next)
            score.Rest(0, 0, c.next, 0, 4);
        if (c.clef)
            score.Clef(0, 0, 1, c.clef);
        score.Rest(0, 0, c.at, 0, 4);
        // No row expects -7, so a check that leaves its output unwritten fails, even where the
        // move is allowed.
        int corrected = -7;
        EXPECT_EQ(score.Event(0, 0, c.at)->CanBeMovedTo(c.target, &corrected), c.allowed) << c.name;
        EXPECT_EQ(corrected, c.corrected) << c.name;
    }
}

TEST(VerticalEventEditsTest, PasteCarriesOverMeasuresAndMerges)
{
    ScoreBuilder score(1, 3);
    for (int column = 0; column < 3; ++column)
        score.LaidOut(0, column, 356, 0);
    score.Chord(0, 0, 30000, 0, 4, 0, {0x88004});
    score.Lyric(0, 0, 30000, 0, "la");
    CVerticalEventChunk* pSource = score.Event(0, 0, 30000);
    std::map<uint32_t, vq::CScoreObject*> map;
    // The offset is added to the source's position and carried over the measures: 30000 + 40000 =
    // 70000, less two measures of 32768, leaves 4464 in column 2.
    CVerticalEventChunk* pCopy = pSource->PasteCopyOfSelf(score.Measure(0, 0), nullptr, &map, 40000);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetMeasure(), score.Measure(0, 2));
    EXPECT_EQ(pCopy->GetLogicalPos(), 4464);
    // The map leads from the id of a source object to its copy, for the event and for the voice
    // inside it.
    EXPECT_EQ(map[pSource->GetID()], pCopy);
    EXPECT_EQ(map[pSource->GetVoiceChunk(0)->GetID()], pCopy->GetVoiceChunk(0));
    EXPECT_EQ(pCopy->GetLyric(0).GetText(), "la");
    // 30000 + 80000 = 110000 lies beyond the three measures, which end at 98304, so there is no
    // place to paste and null comes back.
    EXPECT_EQ(pSource->PasteCopyOfSelf(score.Measure(0, 0), nullptr, &map, 80000), nullptr);
    EXPECT_TRUE(score.ReloadsStable()) << "pasted";

    // Less than a notehead from an event: the pasted voices join it, the copy goes.
    score.Rest(0, 1, 10200, 1, 4);
    // 30000 + 12968 - 32768 = 10200, exactly where the rest stands. The chord has voice 0 and the
    // rest voice 1, so they do not compete for a slot. The returned pointer is the event that was
    // already there, and a caller has to go on with that one.
    CVerticalEventChunk* pMerged = pSource->PasteCopyOfSelf(score.Measure(0, 0), nullptr, &map, 12968);
    ASSERT_NE(pMerged, nullptr);
    EXPECT_EQ(pMerged, score.Event(0, 1, 10200));
    EXPECT_EQ(pMerged->GetVoicesCount(false), 2);
    EXPECT_EQ(score.Measure(0, 1)->GetNumVEs(), 1);
    EXPECT_TRUE(score.ReloadsStable()) << "merged";
}

TEST(VerticalEventEditsTest, RemovalAndDeletion)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pChord = score.Chord(0, 0, 1000, 0, 4, 0, {0x88004});
    score.Rest(0, 0, 1000, 1, 4);
    score.Chord(0, 0, 5000, 0, 4, 0, {0x88004});
    pChord->Select();
    CVerticalEventChunk* pVE = score.Event(0, 0, 1000);
    // Tag 0 asks for a selection of any kind, while a type's tag narrows the question to that
    // type; only the chord is selected here.
    EXPECT_TRUE(pVE->HasSelected(0));
    EXPECT_FALSE(pVE->HasSelected(CRestChunk::kTag));
    pVE->DeleteSelected(nullptr);
    EXPECT_EQ(pVE->GetVoicesCount(false), 1);
    EXPECT_TRUE(score.ReloadsStable()) << "deleted chord";
    pVE->GetVoiceChunk(1)->Select();
    // The rest was still in slot 1, since deleting the chord shifts nothing. Deleting the last
    // voice takes the event out of the measure too, so pVE must not be used from here on and the
    // count is read from the measure.
    pVE->DeleteSelected(nullptr);
    EXPECT_EQ(score.Measure(0, 0)->GetNumVEs(), 1);
    EXPECT_TRUE(score.ReloadsStable()) << "deleted event";
}

TEST(VerticalEventEditsTest, PaletteCommands)
{
    struct Case
    {
        const char* name;
        bool grace;
        int voices;
        unsigned int flags, command, modifiers;
        bool expected;
    };
    // The quarter rows with three and four voices differ in the count alone: a fourth voice fits,
    // a fifth does not. The ritenuto row passes on a full event, so that command needs no free
    // slot.
    const Case cases[] = {
        {"forced", false, 1, 0x10, 16403, 1, false},
        {"quarter with room", false, 3, 0x10, 16403, 0, true},
        {"quarter when full", false, 4, 0x10, 16403, 0, false},
        {"rest on a grace", true, 1, 0x10, 16425, 0, false},
        {"grace eighth", true, 1, 0x10, 16404, 0, true},
        {"grace quarter falls through", true, 1, 0x10, 16403, 0, false},
        {"lyric on a grace", true, 1, 0x10, 16530, 0, false},
        {"lyric", false, 1, 0x10, 16530, 0, true},
        {"ritenuto", false, 4, 0x10, 16526, 0, true},
        {"not inserting", false, 1, 0x1000, 16403, 0, true},
        {"nothing", false, 1, 0x40, 16403, 0, false},
    };
    for (const Case& c : cases) {
        ScoreBuilder score(1, 1);
        for (int voice = 0; voice < c.voices; ++voice)
            score.Chord(0, 0, 1000, voice, 5, 0, {0x88004}, c.grace ? vq::kGraceAcciaccatura : vq::kGraceNone);
        // The grace kind has to match the one given to the chords, so that the lookup names the
        // event they are in.
        CVerticalEventChunk* pVE = score.Event(0, 0, 1000, c.grace ? vq::kGraceAcciaccatura : vq::kGraceNone);
        EXPECT_EQ(pVE->IsOperationRealizable(nullptr, c.flags, c.command, c.modifiers), c.expected) << c.name;
    }
}

TEST(VerticalEventEditsTest, SelectedStemsTakeTheEdit)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pChosen = score.Chord(0, 0, 1000, 0, 4, 0, {0x88004});
    CStemChunk* pLeft = score.Chord(0, 0, 1000, 1, 4, 0, {0x88000});
    pChosen->Select();
    CVerticalEventChunk* pVE = score.Event(0, 0, 1000);
    // The second chord shares the event but is not selected, so it tells an edit of the selection
    // from an edit of the whole event. The pitch change adds 2 to the position: 0x88004 becomes
    // 0x88006.
    pVE->SetNoteheadsInSelected(nullptr, 2);
    pVE->InsertArticulationToSelectedStems(nullptr, vq::kArticulationStaccato, false);
    pVE->MassPitchChange(nullptr, 2, 0);
    EXPECT_EQ(pChosen->GetFirstNote()->GetNoteheadType(), 2);
    EXPECT_EQ(pChosen->GetArticulation().bytes[0], 1);
    EXPECT_EQ(pChosen->GetFirstNote()->GetPosition(), 0x88006u);
    EXPECT_EQ(pLeft->GetFirstNote()->GetNoteheadType(), 0);
    EXPECT_EQ(pLeft->GetFirstNote()->GetPosition(), 0x88000u);
    EXPECT_TRUE(score.ReloadsStable()) << "edited";
    pVE->DeleteSelectedArticulations(nullptr);
    EXPECT_EQ(pChosen->GetArticulation().bytes[0], 0);
}

TEST(VerticalEventEditsTest, CopyMarksFollowTheVoices)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pChord = score.Chord(0, 0, 1000, 0, 4, 0, {0x88004});
    CRestChunk* pRest = score.Rest(0, 0, 1000, 1, 4);
    CVerticalEventChunk* pVE = score.Event(0, 0, 1000);
    EXPECT_FALSE(pVE->SelectedToCopy());
    pChord->Select();
    // The call marks as well as answers: once the chord is selected it returns true and the event
    // itself counts as marked.
    EXPECT_TRUE(pVE->SelectedToCopy());
    EXPECT_TRUE(pVE->IsToCopy());
    // With true the voice is marked alone and the chord loses its earlier mark; with false, below,
    // the voice is added to those already marked.
    pVE->ToCopyVoice(1, true);
    EXPECT_FALSE(pChord->IsToCopy());
    EXPECT_TRUE(pRest->IsToCopy());
    pVE->ToCopyVoice(0, false);
    EXPECT_TRUE(pChord->IsToCopy());
    EXPECT_TRUE(pRest->IsToCopy());
}

} // namespace

namespace {

// A pasted event whose chord is beamed or tied keeps its own place next to an event that a
// free chord would join.
TEST(VerticalEventEditsTest, BoundPasteIsNeverMerged)
{
    // A beam and a tie are tried separately, because either one alone has to prevent the merge.
    for (const bool bBeam : {true, false}) {
        ScoreBuilder score(1, 3);
        for (int column = 0; column < 3; ++column)
            score.LaidOut(0, column, 356, 0);
        CStemChunk* pSource = score.Chord(0, 0, 30000, 0, 5, 0, {0x88004});
        CStemChunk* pNext = score.Chord(0, 0, 34000, 0, 5, 0, {0x88004});
        if (bBeam)
            score.Beam(0, {pSource, pNext});
        else
            score.Tie(0, pSource->GetFirstNote(), pNext->GetFirstNote());
        score.Rest(0, 1, 10200, 1, 4);
        std::map<uint32_t, vq::CScoreObject*> map;
        // The copy lands at 30000 + 12968 - 32768 = 10200, right on the rest's event, and still
        // the measure ends up with two events.
        CVerticalEventChunk* pCopy = pSource->GetVE()->PasteCopyOfSelf(score.Measure(0, 0), nullptr, &map, 12968);
        ASSERT_NE(pCopy, nullptr) << bBeam;
        EXPECT_NE(pCopy, score.Event(0, 1, 10200)) << bBeam;
        EXPECT_EQ(score.Measure(0, 1)->GetNumVEs(), 2) << bBeam;
        EXPECT_TRUE(score.ReloadsStable()) << bBeam;
    }
}

TEST(VerticalEventEditsTest, BeamsAndSlursInEdits)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pFirst = score.Chord(0, 0, 1000, 0, 5, 0, {0x88004});
    CStemChunk* pSecond = score.Chord(0, 0, 5000, 1, 5, 0, {0x88000});
    score.Beam(0, {pFirst, pSecond});
    // The events hold one voice each, in different slots, so room is not the obstacle; the beam
    // between them is.
    EXPECT_FALSE(score.Event(0, 0, 1000)->CanBeJoinedWith(score.Event(0, 0, 5000)));

    // The slur runs from 500 to 5500 and so spans the chords at 1000 and 5000.
    score.Slur(0, 0, 500, 0, 5500);
    ASSERT_EQ(pFirst->GetNumSlurs(), 1u);
    pFirst->Select();
    // Slurs go together with the articulations. Only pFirst is selected, yet the slur is removed
    // as a whole, so pSecond has to drop its link as well; the beam is the one long symbol left.
    score.Event(0, 0, 1000)->DeleteSelectedArticulations(nullptr);
    EXPECT_EQ(pFirst->GetNumSlurs(), 0u);
    EXPECT_EQ(pSecond->GetNumSlurs(), 0u);
    EXPECT_EQ(score.Staff(0)->GetLongSymbols().size(), 1u);
    EXPECT_TRUE(score.ReloadsStable()) << "slur deleted";
}

} // namespace
