// The measure's work across voices: automatic beams by beat groups, the beams a regeneration
// keeps, stem directions, joining and splitting selected voices, removing a voice, the beam
// questions over runs of chunks, pitch lists and the measures ties reach.

#include "Score/Symbols/Notes/MidiPitchesList.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using vq::CBeamChunkData;
using vq::CDurationChunk;
using vq::CMeasure;
using vq::CStemChunk;
using vq::CVerticalEventChunk;
using vq::test::ScoreBuilder;

// Builds one event per letter at consecutive positions: '8' an eighth, '4' a quarter, 'r' an
// eighth rest, 'g' a grace eighth. Graces take no time.
std::vector<CDurationChunk*> Rhythm(ScoreBuilder& score, int nColumn, const std::string& rhythm)
{
    std::vector<CDurationChunk*> chunks;
    // The position is raised before each use, so the first event lands at 1000 and the eighth at
    // 4500. All events share staff 0 and voice 0.
    int32_t position = 500;
    for (const char c : rhythm) {
        position += 500;
        if (c == 'r')
            chunks.push_back(score.Rest(0, nColumn, position, 0, 5));
        else
            chunks.push_back(score.Chord(0, nColumn, position, 0, c == '4' ? 4 : 5, 0, {0x88004},
                                         c == 'g' ? vq::kGraceAcciaccatura : vq::kGraceNone));
    }
    // Runs after the last insertion, so the times cover the whole row. The beat groups, and the
    // time ranges that SetupBeams compares, rest on them.
    score.Measure(0, nColumn)->SetupTimePositions(false);
    return chunks;
}

// One letter per chunk naming its beam in order of appearance, '.' for none.
std::string Beams(const std::vector<CDurationChunk*>& chunks)
{
    std::map<const CBeamChunkData*, char> names;
    std::string result;
    for (const CDurationChunk* pChunk : chunks) {
        const CBeamChunkData* pBeam = pChunk->GetBeam();
        // names.size() is read before the insertion, so the first beam gets 'a' and the next 'b'.
        // A beam met again keeps its letter: "aa.b.b" shows one beam reaching over a rest, which
        // itself has none.
        if (pBeam && !names.count(pBeam))
            names.emplace(pBeam, static_cast<char>('a' + names.size()));
        result += pBeam ? names[pBeam] : '.';
    }
    return result;
}

TEST(MeasureBeamingTest, AutoBeamsFollowTheBeatGroups)
{
    // In 2/2 a group holds four eighths, so "8888" is one beam. In "8848r8" the quarter closes
    // beam a, and the two eighths around the rest still share b. In "88gg88" the graces get a beam
    // of their own and also part the eighths before them from those after, so c is a new beam and
    // not more of a.
    const struct
    {
        const char* name;
        int numerator, denominator; // 0: no time signature
        const char* rhythm;
        const char* expected;
    } cases[] = {
        {"4/4 in pairs", 4, 4, "88888888", "aabbccdd"},
        {"6/8 in threes", 6, 8, "888888", "aaabbb"},
        {"2/2 by halves", 2, 2, "8888", "aaaa"},
        {"a quarter ends the run, a rest does not", 2, 2, "8848r8", "aa.b.b"},
        {"a lone eighth", 4, 4, "8r4", "..."},
        {"graces apart", 2, 2, "88gg88", "aabbcc"},
        {"no time signature", 0, 0, "888888", "aabbcc"},
    };
    for (const auto& c : cases) {
        ScoreBuilder score(1, 1);
        // A numerator of 0 leaves the system without a signature. Six eighths then go in pairs,
        // where 6/8 would put them in threes.
        if (c.numerator)
            score.System(0)->SetTimeSignature(nullptr, c.numerator, c.denominator);
        const std::vector<CDurationChunk*> chunks = Rhythm(score, 0, c.rhythm);
        score.Measure(0, 0)->AutoBeamStems(nullptr);
        EXPECT_EQ(Beams(chunks), c.expected) << c.name;
        EXPECT_TRUE(score.ReloadsStable()) << c.name;
    }
}

// A new automatic beam takes its end heights from its stems.
TEST(MeasureBeamingTest, AutoBeamTakesItsHeightsFromItsStems)
{
    ScoreBuilder score(1, 1);
    score.System(0)->SetTimeSignature(nullptr, 2, 2);
    const std::vector<CDurationChunk*> chunks = Rhythm(score, 0, "88");
    score.Measure(0, 0)->AutoBeamStems(nullptr);
    CBeamChunkData* pBeam = chunks[0]->GetBeam();
    ASSERT_NE(pBeam, nullptr);
    // Read before the heights are worked out again below. If the automatic beam had not already
    // taken them from its stems, the second computation would give other values.
    const int32_t left = pBeam->GetLeftPitchEx();
    const int32_t right = pBeam->GetRightPitchEx();
    pBeam->GetPitchesFromStems(nullptr);
    EXPECT_EQ(pBeam->GetLeftPitchEx(), left);
    EXPECT_EQ(pBeam->GetRightPitchEx(), right);
}

// The second eighth already has a beam of its own. The new beam skips it without ending there:
// stems 0, 2 and 3 share one beam, named a because stem 0 comes first, and the old beam in between
// reads b.
TEST(MeasureBeamingTest, BeamedStemIsPassedOver)
{
    ScoreBuilder score(1, 1);
    score.System(0)->SetTimeSignature(nullptr, 2, 2);
    const std::vector<CDurationChunk*> chunks = Rhythm(score, 0, "8888");
    score.Beam(0, {chunks[1]});
    score.Measure(0, 0)->AutoBeamStems(nullptr);
    EXPECT_EQ(Beams(chunks), "abaa");
    EXPECT_TRUE(score.ReloadsStable());
}

// Three beams are set by hand: one over the graces, one from the last eighth into the next
// measure, one over the three eighths between. Only the last is made anew. With no time signature
// the eighths go in pairs, so stems 2 and 3 are joined; stem 4 would pair with stem 5, but that
// one keeps its beam across the barline, so stem 4 stays alone.
TEST(MeasureBeamingTest, RegenerationKeepsBeamsAcrossBarlinesAndGraceBeams)
{
    ScoreBuilder score(1, 2);
    const std::vector<CDurationChunk*> first = Rhythm(score, 0, "gg8888");
    const std::vector<CDurationChunk*> second = Rhythm(score, 1, "88");
    CBeamChunkData* pGrace = score.Beam(0, {first[0], first[1]});
    CBeamChunkData* pAcross = score.Beam(0, {first[5], second[0]});
    score.Beam(0, {first[2], first[3], first[4]});
    score.Measure(0, 0)->RegenerateAutoBeams(nullptr);
    // Comparing pointers shows that the beams are the same objects and not new ones over the same
    // stems.
    EXPECT_EQ(first[0]->GetBeam(), pGrace);
    EXPECT_EQ(first[5]->GetBeam(), pAcross);
    EXPECT_EQ(Beams(first), "aabb.c");
    EXPECT_TRUE(score.ReloadsStable());
}

// Both measures hold the same six eighths, so their times match one to one. The target starts
// without beams and ends with the source's grouping, including the gap at the fourth eighth.
TEST(MeasureBeamingTest, SetupBeamsTakesTheSourceTimeRanges)
{
    ScoreBuilder source(1, 1);
    const std::vector<CDurationChunk*> model = Rhythm(source, 0, "888888");
    source.Beam(0, {model[0], model[1], model[2]});
    source.Beam(0, {model[4], model[5]});
    ScoreBuilder score(1, 1);
    const std::vector<CDurationChunk*> chunks = Rhythm(score, 0, "888888");
    score.Measure(0, 0)->SetupBeams(nullptr, source.Measure(0, 0));
    EXPECT_EQ(Beams(chunks), "aaa.bb");
    EXPECT_TRUE(score.ReloadsStable());
}

TEST(MeasureBeamingTest, StemDirectionsAndVoices)
{
    ScoreBuilder score(1, 1);
    // The higher note is in voice 0 and the lower in voice 1 on one event; voice 2 stands alone on
    // a second event at 9000.
    CStemChunk* pUpper = score.Chord(0, 0, 1000, 0, 4, 0, {0x88006});
    CStemChunk* pLower = score.Chord(0, 0, 1000, 1, 4, 0, {0x88001});
    score.Chord(0, 0, 9000, 2, 4, 0, {0x88003});
    CMeasure* pMeasure = score.Measure(0, 0);
    EXPECT_EQ(pMeasure->GetVoicesCount(), 3);
    // Voices sharing the staff go by their voice, wherever their notes lie, and stay so.
    EXPECT_TRUE(pUpper->IsStemDown());
    EXPECT_FALSE(pLower->IsStemDown());
    for (int run = 0; run < 2; ++run) {
        pMeasure->AutoStemDirs(nullptr);
        EXPECT_FALSE(pUpper->IsStemDown()) << run;
        EXPECT_TRUE(pLower->IsStemDown()) << run;
        // Alone on its event, voice 2 gets its stem up.
        EXPECT_FALSE(static_cast<CStemChunk*>(score.Event(0, 0, 9000)->GetVoiceChunk(2))->IsStemDown()) << run;
    }

    // The selected upper voice splits off and joins again.
    pUpper->Select();
    // This chunk has no other voice on its event, so the split finds nothing to part there. Only
    // the event at 1000 divides, and the count goes from 2 to 3, not 4.
    score.Event(0, 0, 9000)->GetVoiceChunk(2)->Select();
    pMeasure->VerticalAlignment_split(nullptr);
    EXPECT_EQ(pMeasure->GetNumVEs(), 3);
    EXPECT_NE(pUpper->GetVE(), pLower->GetVE());
    EXPECT_TRUE(score.ReloadsStable()) << "split";
    // Left out of the join, which is meant for the two chunks at 1000. Both of those must be
    // selected now, while the split took the upper one alone.
    score.Event(0, 0, 9000)->GetVoiceChunk(2)->Unselect();
    pLower->Select();
    pUpper->Select();
    pMeasure->VerticalAlignment_join(nullptr);
    EXPECT_EQ(pUpper->GetVE(), pLower->GetVE());
    EXPECT_TRUE(score.ReloadsStable()) << "joined";

    // Voice 2 was the only voice of the event at 9000, so that event goes with it and the joined
    // one remains.
    pMeasure->RemoveVoice(nullptr, 2);
    EXPECT_EQ(pMeasure->GetNumVEs(), 1);
    EXPECT_TRUE(score.ReloadsStable()) << "voice removed";
}

// The second index is one past the run's end. The beam covers chunks 1 to 3, so 0 to 1 looks at
// chunk 0 alone and finds none, while 0 to 2 reaches chunk 1.
TEST(MeasureBeamingTest, BeamQuestionsOverARun)
{
    ScoreBuilder score(1, 1);
    std::vector<CDurationChunk*> chunks = Rhythm(score, 0, "88888");
    score.Beam(0, {chunks[1], chunks[2], chunks[3]});
    EXPECT_FALSE(vq::AnyHasBeam(chunks, 0, 1));
    EXPECT_TRUE(vq::AnyHasBeam(chunks, 0, 2));
    EXPECT_EQ(vq::GetSameBeam(chunks, 1, 3), chunks[1]->GetBeam());
    // From 1 to 2 there is one chunk, and a run of one gives null although it is beamed. The next
    // run fails because chunk 0 has no beam.
    EXPECT_EQ(vq::GetSameBeam(chunks, 1, 2), nullptr);
    EXPECT_EQ(vq::GetSameBeam(chunks, 0, 2), nullptr);
    // The run must hold the whole beam: 1 to 3 leaves out its last stem, 1 to 4 fits it exactly,
    // and 1 to 9 goes past the five chunks and is refused.
    EXPECT_FALSE(vq::IsSingleBeam(chunks, 1, 3));
    EXPECT_TRUE(vq::IsSingleBeam(chunks, 1, 4));
    EXPECT_FALSE(vq::IsSingleBeam(chunks, 1, 9));
}

// Ties link measures 0, 1 and 2; measure 3 repeats the pitch without a tie, so that an equal pitch
// alone does not extend the region.
TEST(MeasureBeamingTest, PitchListsAndTiedRegion)
{
    ScoreBuilder score(1, 4);
    CStemChunk* pFrom = score.Chord(0, 0, 30000, 0, 4, 0, {0x88004, 0x88006});
    CStemChunk* pMiddle = score.Chord(0, 1, 1000, 0, 2, 0, {0x88004});
    CStemChunk* pLast = score.Chord(0, 2, 1000, 0, 4, 0, {0x88004});
    score.Chord(0, 3, 1000, 0, 4, 0, {0x88004});
    score.Tie(0, pFrom->GetFirstNote(), pMiddle->GetFirstNote());
    score.Tie(0, pMiddle->GetFirstNote(), pLast->GetFirstNote());

    std::vector<vq::NoteMidiPitch> pitches;
    score.Measure(0, 0)->CreateNoteMidiPitchList(pitches);
    ASSERT_EQ(pitches.size(), 2u);
    EXPECT_EQ(pitches[0].pNote, pFrom->GetFirstNote());
    EXPECT_EQ(pitches[0].nMidiPitch, pFrom->GetFirstNote()->GetMidiPitch(false));
    std::vector<std::unique_ptr<vq::MidiPitchesList>> lists;
    score.Measure(0, 0)->GeneratePitchesList(lists);
    // The list of pitches has an entry per note, but here the chord gives a single list whose two
    // entities are its notes.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->GetEntities().size(), 2u);

    EXPECT_EQ(score.Measure(0, 1)->GetPrevTiedMeasure(), score.Measure(0, 0));
    EXPECT_EQ(score.Measure(0, 1)->GetNextTiedMeasure(), score.Measure(0, 2));
    EXPECT_EQ(score.Measure(0, 3)->GetNextTiedMeasure(), nullptr);
    CMeasure* pFirst = nullptr;
    CMeasure* pLastMeasure = nullptr;
    // Both ends come back through the reference arguments. Starting from measure 0, the region
    // follows both ties and stops at measure 2.
    score.Measure(0, 0)->GetTiedRegion(pFirst, pLastMeasure);
    EXPECT_EQ(pFirst, score.Measure(0, 0));
    EXPECT_EQ(pLastMeasure, score.Measure(0, 2));
}

} // namespace

namespace {

TEST(MeasureBeamingTest, VoiceOrderAndCopyMarks)
{
    ScoreBuilder score(2, 1);
    score.Clef(0, 0, vq::CLEF_TREBLE, 0);
    // Voices 2 and 3 are used while 0 and 1 are free. AutoVoices closes the gap and keeps their
    // order, so 2 becomes 0 and 3 becomes 1.
    CStemChunk* pChord = score.Chord(0, 0, 5000, 2, 4, 0, {0x88004});
    vq::CRestChunk* pRest = score.Rest(0, 0, 5000, 3, 4);
    score.Measure(0, 0)->SetupTimePositions(false);
    score.Measure(0, 0)->AutoVoices(nullptr);
    EXPECT_EQ(pChord->GetVoice(), 0);
    EXPECT_EQ(pRest->GetVoice(), 1);
    EXPECT_TRUE(score.ReloadsStable()) << "ordered";

    // Nothing moves in a tablature staff.
    score.Tablature(1, 0);
    CDurationChunk* pTab = score.Rest(1, 0, 5000, 2, 4);
    score.Measure(1, 0)->AutoVoices(nullptr);
    EXPECT_EQ(pTab->GetVoice(), 2);

    // Voice 1 is the rest only because AutoVoices has renumbered it. The measure's beginning clef
    // is marked along with it.
    score.Measure(0, 0)->ToCopyVoice(1, true);
    EXPECT_TRUE(pRest->IsToCopy());
    EXPECT_FALSE(pChord->IsToCopy());
    EXPECT_TRUE(score.Measure(0, 0)->GetBeginingClef()->IsToCopy());
    // The call takes the voices as an array and a count. It sets the marks anew: the rest marked
    // above loses its mark.
    const int voices[] = {0};
    score.Measure(0, 0)->ToCopyVoices(voices, 1, true, true);
    EXPECT_TRUE(pChord->IsToCopy());
    EXPECT_FALSE(pRest->IsToCopy());
}

} // namespace
