// Staves turning between notation and tablature, and chords and tablature stems pasted or merged
// across them: the sounding pitches, values and beams stay.

#include "Score/Page/StaffRect.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using vq::CDurationChunk;
using vq::CStemChunk;
using vq::CTabulatureNoteChunk;
using vq::CTabulatureStemChunk;
using vq::CVerticalEventChunk;
using vq::test::ReloadScoreStream;
using vq::test::ScoreBuilder;

// A multiset ignores the order of the notes yet keeps count, so two strings sounding the same
// pitch still count as two.
std::multiset<int> TabPitches(const CTabulatureStemChunk* pStem)
{
    std::multiset<int> pitches;
    for (const CTabulatureNoteChunk* pNote : pStem->GetNotes())
        pitches.insert(pNote->GetMidiPitch());
    return pitches;
}

// Anything that isn't a notation stem, a null pointer included, gives an empty set. A conversion
// that left a tablature stem behind therefore fails the comparison with the expected pitches.
std::multiset<int> ChordPitches(const CDurationChunk* pChunk)
{
    std::multiset<int> pitches;
    if (const auto* pStem = dynamic_cast<const CStemChunk*>(pChunk)) {
        for (const vq::CNoteChunk* pNote : pStem->GetNotes())
            pitches.insert(pNote->GetMidiPitch(false));
    }
    return pitches;
}

TEST(TabulatureConversionTest, BeamedStemsKeepTheirBeamThroughSaveAndLoad)
{
    ScoreBuilder score(1, 1);
    score.Tablature(0, 0);
    CTabulatureStemChunk* pFirst = score.TabStem(0, 0, 0, 0, 5, 0, {{0, 3}});
    CTabulatureStemChunk* pMiddle = score.TabStem(0, 0, 8000, 0, 5, 0, {{1, 2}});
    CTabulatureStemChunk* pLast = score.TabStem(0, 0, 16000, 0, 5, 0, {{2, 0}});
    ASSERT_TRUE(pFirst && pMiddle && pLast);
    score.Beam(0, {pFirst, pMiddle, pLast});
    // The command depends on the stem's place in the beam, so three stems are the fewest that show
    // first, inside and last.
    EXPECT_EQ(pFirst->GetSubCommand1(nullptr), CTabulatureStemChunk::kBeamFirstCommand);
    EXPECT_EQ(pMiddle->GetSubCommand1(nullptr), CTabulatureStemChunk::kBeamInsideCommand);
    EXPECT_EQ(pLast->GetSubCommand1(nullptr), CTabulatureStemChunk::kBeamLastCommand);

    const auto saved = ReloadScoreStream(score.Save());
    ASSERT_TRUE(saved.has_value());
    // The first reload may rewrite the stream, so it is the reloaded form that has to come back
    // unchanged from a second pass.
    EXPECT_EQ(ReloadScoreStream(*saved), saved);
    auto grid = vq::test::LoadGrid(*saved);
    ASSERT_TRUE(grid->IsValid());
    // Counting the stems keeps the check inside the loop from passing for want of any beamed stem.
    int beamed = 0;
    for (vq::CScoreObject* pObject : grid->loaded.list) {
        if (auto* pStem = dynamic_cast<CTabulatureStemChunk*>(pObject); pStem && pStem->GetBeam()) {
            ++beamed;
            EXPECT_EQ(pStem->GetBeam()->GetNumStems(), 3u);
        }
    }
    EXPECT_EQ(beamed, 3);
}

// A beam that holds notation stems again takes its end heights from them, whatever heights
// it had before.
TEST(TabulatureConversionTest, ABeamConvertedBackTakesItsHeightsFromItsStems)
{
    ScoreBuilder score(1, 1);
    score.Tablature(0, 0);
    CTabulatureStemChunk* pFirst = score.TabStem(0, 0, 0, 0, 5, 0, {{0, 3}});
    CTabulatureStemChunk* pLast = score.TabStem(0, 0, 8000, 0, 5, 0, {{4, 1}});
    ASSERT_TRUE(pFirst && pLast);
    vq::CBeamChunkData* pBeam = score.Beam(0, {pFirst, pLast});
    // Both ends get the same far-off height, 48 steps over 0x88000, so that a height left
    // untouched is easy to tell from one taken from the stems.
    constexpr int32_t kStale = 0x8803000;
    pBeam->SetLeftPitchExDirect(kStale);
    pBeam->SetRightPitchExDirect(kStale);
    CVerticalEventChunk* pFirstVE = pFirst->GetVE();
    CVerticalEventChunk* pLastVE = pLast->GetVE();
    // The sounding pitches are stored while the clef is still tablature. The conversion after the
    // clef change needs them, as strings and frets mean nothing on a notation staff.
    pFirstVE->StoreMidiPitches();
    pLastVE->StoreMidiPitches();
    score.Measure(0, 0)->GetBeginingClef()->SetClefType(nullptr, vq::CLEF_TREBLE);
    pFirstVE->Tabulature_Convert(nullptr, false);
    // Half converted, the beam still holds a tablature stem and keeps its heights.
    EXPECT_EQ(pBeam->GetLeftPitchEx(), kStale);
    pLastVE->Tabulature_Convert(nullptr, false);
    const int32_t left = pBeam->GetLeftPitchEx();
    const int32_t right = pBeam->GetRightPitchEx();
    EXPECT_FALSE(left == kStale && right == kStale);
    // Asking the beam to take its heights from the stems once more must change nothing, which
    // shows the conversion had already done so.
    pBeam->GetPitchesFromStems(nullptr);
    EXPECT_EQ(pBeam->GetLeftPitchEx(), left);
    EXPECT_EQ(pBeam->GetRightPitchEx(), right);
}

TEST(TabulatureConversionTest, BothWaysKeepPitchesValuesDotsAndBeams)
{
    ScoreBuilder score(1, 1);
    score.Tablature(0, 0);
    CTabulatureStemChunk* pChord = score.TabStem(0, 0, 0, 0, 5, 1, {{0, 3}, {2, 2}, {5, 0}});
    CTabulatureStemChunk* pSecond = score.TabStem(0, 0, 0, 1, 3, 0, {{1, 0}});
    CTabulatureStemChunk* pNext = score.TabStem(0, 0, 8000, 0, 5, 0, {{3, 1}});
    ASSERT_TRUE(pChord && pSecond && pNext);
    vq::CBeamChunkData* pBeam = score.Beam(0, {pChord, pNext});
    // The pitches are noted before the conversion, which replaces the stems; afterwards the test
    // reaches the chunks through their events and not through the old stem pointers.
    const std::multiset<int> chordPitches = TabPitches(pChord);
    const std::multiset<int> nextPitches = TabPitches(pNext);
    CVerticalEventChunk* pVE = pChord->GetVE();
    CVerticalEventChunk* pNextVE = pNext->GetVE();
    pVE->StoreMidiPitches();
    pNextVE->StoreMidiPitches();

    // Back to notation: chords sounding the same pitches, the second voice pointing down.
    score.Measure(0, 0)->GetBeginingClef()->SetClefType(nullptr, vq::CLEF_TREBLE);
    pVE->Tabulature_Convert(nullptr, false);
    pNextVE->Tabulature_Convert(nullptr, false);
    // The voices keep their slots, so the new chords are looked up by voice number in the same
    // event.
    auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0));
    auto* pLower = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(1));
    ASSERT_TRUE(pStem && pLower);
    EXPECT_EQ(pStem->GetDuration(), 5);
    EXPECT_EQ(pStem->GetNumDots(), 1);
    EXPECT_EQ(ChordPitches(pStem), chordPitches);
    EXPECT_EQ(pLower->GetDuration(), 3);
    // A negative product means the two stems point in opposite directions, and a zero height would
    // fail as well. The 64-bit factor keeps the product from overflowing.
    EXPECT_LT(int64_t{pLower->GetOwnHeight()} * pStem->GetOwnHeight(), 0);
    EXPECT_EQ(ChordPitches(pNextVE->GetVoiceChunk(0)), nextPitches);
    // The beam must be the very same object, now holding the new stems in place of the old, and
    // still two of them.
    EXPECT_EQ(pStem->GetBeam(), pBeam);
    EXPECT_EQ(pNextVE->GetVoiceChunk(0)->GetBeam(), pBeam);
    EXPECT_EQ(pBeam->GetNumStems(), 2u);

    // And to tablature again: the organiser gives every note its own string.
    pVE->StoreMidiPitches();
    score.Measure(0, 0)->GetBeginingClef()->SetClefType(nullptr, vq::CLEF_TABULATURE);
    // Only the first event is turned back, so the beam now joins a tablature stem to a notation
    // one and must hold both.
    pVE->Tabulature_Convert(nullptr, true);
    auto* pTab = dynamic_cast<CTabulatureStemChunk*>(pVE->GetVoiceChunk(0));
    ASSERT_NE(pTab, nullptr);
    EXPECT_EQ(TabPitches(pTab), chordPitches);
    EXPECT_EQ(pTab->GetBeam(), pBeam);
    std::vector<CTabulatureNoteChunk*> notes;
    // This gathers the notes of both voices, three and one, so strings must differ across the
    // whole event: four notes need four strings.
    pVE->Tabulature_GetAllNotes(notes);
    std::set<int> strings;
    for (const CTabulatureNoteChunk* pNote : notes)
        strings.insert(pNote->GetString());
    EXPECT_EQ(strings.size(), notes.size());

    const auto saved = ReloadScoreStream(score.Save());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(ReloadScoreStream(*saved), saved);
}

TEST(TabulatureConversionTest, PastesAcrossStavesKeepPitchAndMergesShareSlots)
{
    ScoreBuilder score(2, 1);
    score.Tablature(1, 0);
    // A chord onto tablature: slots 0 and 1 only, sounding what it sounded.
    CStemChunk* pChord = score.Chord(0, 0, 0, 0, 4, 0, {0x88000, 0x88003});
    ASSERT_NE(pChord, nullptr);
    pChord->GetVE()->StoreMidiPitches();
    const std::multiset<int> pitches = ChordPitches(pChord);
    // The paste records each copy under the identifier of its source, which is how the new
    // tablature stem is found from the old chord.
    std::map<uint32_t, vq::CScoreObject*> map;
    ASSERT_NE(pChord->GetVE()->PasteCopyOfSelf(score.Measure(1, 0), nullptr, &map, 0), nullptr);
    ASSERT_EQ(map.count(pChord->GetID()), 1u);
    auto* pTab = dynamic_cast<CTabulatureStemChunk*>(map[pChord->GetID()]);
    ASSERT_NE(pTab, nullptr);
    EXPECT_EQ(TabPitches(pTab), pitches);

    // The tablature stem back onto the notation staff sounds the same.
    pTab->StoreMidiPitches();
    CDurationChunk* pBack = pTab->PasteCopyOfSelfToVerticalEventChunk(score.Event(0, 0, 20000), 1, nullptr);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(ChordPitches(pBack), pitches);

    // Two tablature stems of one slot meeting in one event merge; the emptied one goes.
    CTabulatureStemChunk* pHere = score.TabStem(1, 0, 10000, 0, 4, 0, {{0, 1}});
    CTabulatureStemChunk* pThere = score.TabStem(1, 0, 10100, 0, 5, 0, {{3, 2}});
    ASSERT_TRUE(pHere && pThere);
    CVerticalEventChunk* pMoving = pThere->GetVE();
    pMoving->MoveAllTo(nullptr, pHere->GetVE());
    EXPECT_EQ(pHere->GetNotes().size(), 2u);
    EXPECT_EQ(pHere->GetDuration(), 5);
    EXPECT_FALSE(pMoving->HasStems());
}

TEST(TabulatureConversionTest, RemovingAFretNumberTakesNoMoreThanItHeld)
{
    ScoreBuilder score(1, 1);
    score.Tablature(0, 0);
    CTabulatureStemChunk* pChord = score.TabStem(0, 0, 0, 0, 4, 0, {{0, 3}, {1, 2}});
    CTabulatureStemChunk* pAlone = score.TabStem(0, 0, 0, 1, 4, 0, {{4, 0}});
    CTabulatureStemChunk* pSingle = score.TabStem(0, 0, 9000, 0, 4, 0, {{2, 2}});
    ASSERT_TRUE(pChord && pAlone && pSingle);
    // The event is kept here because the checks after each removal must not go through a note or
    // stem that may be gone.
    CVerticalEventChunk* pVE = pChord->GetVE();
    vq::CStaffRect rect;

    // One of several notes: only the note goes, whatever rectangle was hit.
    rect.SetChunk(pChord->GetFirstNote());
    // Removal goes as far up as it leaves something empty: the note, then its stem, then the
    // event. The chord has a second note, so it stops at the first.
    EXPECT_TRUE(pChord->GetFirstNote()->Remove(nullptr, &rect));
    ASSERT_EQ(pChord->GetNotes().size(), 1u);
    // The only note of a stem beside another voice: the stem goes, the event stays.
    rect.SetChunk(pAlone->GetFirstNote());
    EXPECT_TRUE(pAlone->GetFirstNote()->Remove(nullptr, &rect));
    EXPECT_EQ(pVE->GetVoiceChunk(1), nullptr);
    EXPECT_EQ(pVE->GetVoiceChunk(0), pChord);
    // The only note of the only voice: the whole event goes.
    const size_t before = score.Measure(0, 0)->GetChunks().GetCount();
    rect.SetChunk(pSingle->GetFirstNote());
    EXPECT_TRUE(pSingle->GetFirstNote()->Remove(nullptr, &rect));
    EXPECT_EQ(score.Measure(0, 0)->GetChunks().GetCount(), before - 1);
}

} // namespace
