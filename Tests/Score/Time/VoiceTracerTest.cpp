// Which slot each chord takes after the tracer has looked at the neighbouring events, the
// default order of the voices, the cost of far-apart pitch ranges and the MIDI pitch lists.

#include "Score/Time/VoiceTracer.h"
#include "Score/Symbols/Notes/MidiPitchesList.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vq::CStemChunk;
using vq::CVerticalEventChunk;
using vq::CVoicesStruct;
using vq::CVoiceStruct;
using vq::CVoiceTracer;
using vq::VoicePerm;
using vq::test::ScoreBuilder;

constexpr int32_t kDown = -1792;

VoicePerm Trace(CVerticalEventChunk* pVE)
{
    int perm[4];
    EXPECT_TRUE(CVoiceTracer().ReorderVoices(pVE, perm));
    return {perm[0], perm[1], perm[2], perm[3]};
}

TEST(VoiceTracerTest, DefaultPermPutsHighestTopNotesFirst)
{
    ScoreBuilder score(1, 1);
    score.Chord(0, 0, 1000, 0, 4, 0, {0x80003});
    score.Chord(0, 0, 1000, 1, 4, 0, {0x8000A});
    score.Chord(0, 0, 1000, 2, 4, 0, {0x80007});
    int perm[4];
    CVoiceTracer::GenerateDefaultPerm(score.Event(0, 0, 1000), perm);
    EXPECT_EQ(VoicePerm({perm[0], perm[1], perm[2], perm[3]}), VoicePerm({1, 2, 0, 3}));
}

// A chord after a two-voice event: first the voice that ended first, then the same stem
// direction, then the closer pitch range.
TEST(VoiceTracerTest, ChordFollowsTheBestReferenceVoice)
{
    struct Voice
    {
        int value;
        int32_t height;
        uint32_t note;
    };
    struct Case
    {
        const char* name;
        Voice upper, lower, chord;
        int expectedSlot;
    };
    const Case cases[] = {
        {"ended first", {3, 1792, 0x88006}, {4, 1792, 0x88006}, {4, 1792, 0x88006}, 1},
        {"ended first, other order", {4, 1792, 0x88006}, {3, 1792, 0x88006}, {4, 1792, 0x88006}, 0},
        {"stem direction", {4, 1792, 0x88006}, {4, kDown, 0x88006}, {4, kDown, 0x88006}, 1},
        {"closer pitch", {4, 1792, 0x8800A}, {4, 1792, 0x88001}, {4, 1792, 0x88002}, 1},
        {"closer pitch above", {4, 1792, 0x8800A}, {4, 1792, 0x88001}, {4, 1792, 0x88009}, 0},
    };
    for (const Case& c : cases) {
        ScoreBuilder score(1, 1);
        score.Meter(0, 0, 4, 4);
        score.Chord(0, 0, 1000, 0, c.upper.value, 0, {c.upper.note})->SetHeightDirect(c.upper.height);
        score.Chord(0, 0, 1000, 1, c.lower.value, 0, {c.lower.note})->SetHeightDirect(c.lower.height);
        CStemChunk* pChord = score.Chord(0, 0, 9000, 0, c.chord.value, 0, {c.chord.note});
        pChord->SetHeightDirect(c.chord.height);
        score.Measure(0, 0)->SetupTimePositions(false);
        CVerticalEventChunk* pVE = score.Event(0, 0, 9000);
        pVE->ReorderVoices(nullptr, false);
        EXPECT_EQ(pVE->FindStem(pChord), c.expectedSlot) << c.name;
        EXPECT_EQ(pChord->GetVoice(), c.expectedSlot) << c.name;
        EXPECT_TRUE(score.ReloadsStable()) << c.name;
    }
}

TEST(VoiceTracerTest, PermanentVoiceAndFirstEventKeepTheirSlots)
{
    ScoreBuilder score(1, 1);
    score.Chord(0, 0, 1000, 0, 4, 0, {0x88006});
    score.Chord(0, 0, 1000, 1, 4, 0, {0x88000});
    CStemChunk* pFixed = score.Chord(0, 0, 9000, 2, 4, 0, {0x88000});
    pFixed->SetPermanentVoice(2);
    score.Measure(0, 0)->SetupTimePositions(false);
    EXPECT_EQ(Trace(score.Event(0, 0, 9000)), VoicePerm({0, 1, 2, 3}));
    // Nothing before the first event: it keeps its order.
    EXPECT_EQ(Trace(score.Event(0, 0, 1000)), VoicePerm({0, 1, 2, 3}));
}

TEST(VoiceTracerTest, GraceEventIsTracedAgainstTheNextEvent)
{
    ScoreBuilder score(1, 1);
    score.Chord(0, 0, 9000, 0, 4, 0, {0x8800A});
    score.Chord(0, 0, 9000, 1, 4, 0, {0x88000});
    CStemChunk* pGrace = score.Chord(0, 0, 8000, 0, 5, 0, {0x88001}, vq::kGraceAcciaccatura);
    score.Measure(0, 0)->SetupTimePositions(false);
    CVerticalEventChunk* pVE = pGrace->GetVE();
    pVE->ReorderVoices(nullptr, false);
    EXPECT_EQ(pVE->FindStem(pGrace), 1);
}

// Pitch ranges on the staves above and below lie far apart; the substitute note before the
// first event stands at the top of the range. Neither may wrap the cost.
TEST(VoiceTracerTest, FarApartRangesCostTheCap)
{
    ScoreBuilder score(2, 1);
    CStemChunk* pAbove = score.Chord(0, 0, 1000, 0, 4, 0, {0x208004});
    CStemChunk* pBelow = score.Chord(0, 0, 1000, 1, 4, 0, {0x18004});
    const CVoiceStruct above(pAbove);
    const CVoiceStruct below(pBelow);
    EXPECT_EQ(above.Dist(below), CVoiceStruct::kMaxDist);
    EXPECT_EQ(below.Dist(above), CVoiceStruct::kMaxDist);
    EXPECT_EQ(above.Dist(above), 0);

    CVoicesStruct reference;
    reference.CreatePreviousVoicesStruct(pAbove->GetVE());
    ASSERT_NE(reference.GetVoice(0), nullptr);
    EXPECT_EQ(reference.GetVoice(0)->m_nHiPitch, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(reference.GetVoice(0)->Dist(below), CVoiceStruct::kMaxDist);
    EXPECT_EQ(reference.GetVE()->GetID(), 0u);
}

TEST(MidiPitchesListTest, OnePitchInTwoVoicesIsOneEntityShortestFirst)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pQuarter = score.Chord(0, 0, 1000, 0, 4, 0, {0x88004, 0x88006});
    CStemChunk* pEighth = score.Chord(0, 0, 1000, 1, 5, 0, {0x88004});
    const auto list = score.Event(0, 0, 1000)->GenerateMidiPitchesList();
    ASSERT_EQ(list->GetEntities().size(), 2u);
    const auto& same = *list->GetEntities()[0];
    ASSERT_EQ(same.GetNotes().size(), 2u);
    EXPECT_EQ(same.GetNotes()[0], pEighth->GetFirstNote());
    EXPECT_EQ(same.GetNotes()[1], pQuarter->GetFirstNote());
    EXPECT_LT(same.GetMidiPitch(), list->GetEntities()[1]->GetMidiPitch());
}

} // namespace

// A chord bound to the lower voice by a beam, or tied through from it, stays in that voice
// although its pitch lies next to the upper one.
TEST(VoiceTracerTest, BeamsAndTiesKeepTheVoice)
{
    enum Link
    {
        kNone,
        kBeam,
        kTieThrough,
        kTieFromOnly
    };
    const struct
    {
        const char* name;
        Link link;
        int expectedSlot;
    } cases[] = {
        {"free", kNone, 0}, {"beam", kBeam, 1}, {"tied through", kTieThrough, 1}, {"tied from only", kTieFromOnly, 0}};
    for (const auto& c : cases) {
        ScoreBuilder score(1, 1);
        score.Meter(0, 0, 4, 4);
        score.Chord(0, 0, 1000, 0, 5, 0, {0x88008});
        CStemChunk* pLower = score.Chord(0, 0, 1000, 1, 5, 0, {0x88001});
        pLower->SetHeightDirect(kDown);
        CStemChunk* pChord = score.Chord(0, 0, 5000, 0, 5, 0, {0x88007});
        CStemChunk* pAfter = score.Chord(0, 0, 9000, 1, 5, 0, {0x88007});
        if (c.link == kBeam)
            score.Beam(0, {pLower, pChord});
        if (c.link == kTieThrough || c.link == kTieFromOnly)
            score.Tie(0, pLower->GetFirstNote(), pChord->GetFirstNote());
        if (c.link == kTieThrough)
            score.Tie(0, pChord->GetFirstNote(), pAfter->GetFirstNote());
        score.Measure(0, 0)->SetupTimePositions(false);
        CVerticalEventChunk* pVE = score.Event(0, 0, 5000);
        pVE->ReorderVoices(nullptr, false);
        EXPECT_EQ(pVE->FindStem(pChord), c.expectedSlot) << c.name;
        EXPECT_TRUE(score.ReloadsStable()) << c.name;
    }
}

// Whatever the tracer decides, a beam ends with all its stems in one voice.
TEST(VoiceTracerTest, ReorderingBringsTheBeamAlong)
{
    ScoreBuilder score(1, 1);
    score.Meter(0, 0, 4, 4);
    CStemChunk* pFirst = score.Chord(0, 0, 1000, 0, 5, 0, {0x88004});
    CStemChunk* pSecond = score.Chord(0, 0, 5000, 1, 5, 0, {0x88004});
    pSecond->SetPermanentVoice(1);
    score.Beam(0, {pFirst, pSecond});
    score.Measure(0, 0)->SetupTimePositions(false);
    score.Event(0, 0, 5000)->ReorderVoices(nullptr, true);
    EXPECT_EQ(pFirst->GetVoice(), pSecond->GetVoice());
    EXPECT_EQ(score.Event(0, 0, 1000)->GetVoiceChunk(pFirst->GetVoice()), pFirst);
    EXPECT_TRUE(score.ReloadsStable()) << "beam";
}

// A slur with a voice of its own follows its first chord to the slot the tracer gives it.
TEST(VoiceTracerTest, SlurFollowsItsFirstChord)
{
    ScoreBuilder score(1, 1);
    CStemChunk* pChord = score.Chord(0, 0, 5000, 1, 5, 0, {0x88004});
    score.Chord(0, 0, 9000, 1, 5, 0, {0x88004});
    vq::CSlurChunkData* pSlur = score.Slur(0, 0, 4500, 0, 9500);
    pSlur->SetVoiceDirect(1);
    pSlur->Reassociate();
    ASSERT_EQ(pChord->GetSlur(0), pSlur);
    score.Measure(0, 0)->SetupTimePositions(false);
    score.Event(0, 0, 5000)->ReorderVoices(nullptr, true);
    EXPECT_EQ(pChord->GetVoice(), 0);
    EXPECT_EQ(pSlur->GetVoice(), 0);
    EXPECT_TRUE(score.ReloadsStable());
}
