// A tablature staff taking over the rhythm of the ordinary staff that plays the same notes.

#include "Score/Symbols/Notes/UnifyTABDurations.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using vq::CTabulatureStemChunk;
using vq::CUnifyTABDurations;
using vq::MidiPitchesList;
using vq::test::ScoreBuilder;

constexpr uint32_t kE4 = 0x88000;

// Pitch lists of notes outside any event, which sound their position.
struct Lists
{
    // The pitch lists get plain pointers to these notes, so a Lists object has to outlive the
    // lists it made. Growing the vector moves only the owning pointers, not the notes.
    std::vector<std::unique_ptr<vq::CNoteChunk>> notes;

    std::unique_ptr<MidiPitchesList> Make(std::initializer_list<int> pitches)
    {
        auto pList = std::make_unique<MidiPitchesList>();
        for (int pitch : pitches) {
            // Ids run on from the number of notes made so far, so they stay distinct across all
            // lists of one object.
            notes.push_back(std::make_unique<vq::CNoteChunk>(static_cast<uint32_t>(notes.size() + 1), pitch, 0));
            pList->Add(notes.back().get());
        }
        pList->Sort();
        return pList;
    }
};

// Pitches an octave apart count as equal, and some misses are allowed: one in three (47 against
// 60) and two in six, but not two in three or three in six. Of two notes against one, the upper
// decides, 47 against 59. Three against four fail even though the lower three are identical.
TEST(UnifyTABDurationsTest, EventsMatchByPitchClasses)
{
    struct Case
    {
        const char* name;
        std::initializer_list<int> tab;
        std::initializer_list<int> staff;
        bool match;
    };
    const Case cases[] = {
        {"octaves", {40}, {52}, true},
        {"semitone", {40}, {41}, false},
        {"two against one, upper end", {40, 47}, {59}, true},
        {"three, one differs", {40, 44, 47}, {52, 56, 60}, true},
        {"three, two differ", {40, 44, 47}, {52, 57, 60}, false},
        {"six, two differ", {40, 45, 50, 55, 59, 64}, {40, 45, 50, 56, 60, 64}, true},
        {"six, three differ", {40, 45, 50, 55, 59, 64}, {40, 46, 51, 56, 59, 64}, false},
        {"three against four", {40, 44, 47}, {40, 44, 47, 50}, false},
        {"both empty", {}, {}, true},
    };
    for (const Case& c : cases) {
        Lists lists;
        auto a = lists.Make(c.tab);
        auto b = lists.Make(c.staff);
        EXPECT_EQ(CUnifyTABDurations::CheckCompatybility(*a, *b), c.match) << c.name;
        // A successful check has a side effect: it links the two lists.
        EXPECT_EQ(a->GetLinked() == b.get(), c.match) << c.name;
        // A linked list matches nothing more.
        auto other = lists.Make(c.tab);
        // The second check runs only after a match. The other list has the same pitches as the
        // first, so only the existing link can make it fail.
        EXPECT_FALSE(c.match && CUnifyTABDurations::CheckCompatybility(*a, *other)) << c.name;
    }
}

TEST(UnifyTABDurationsTest, MeasuresMatchAcrossOneMissingEvent)
{
    Lists lists;
    CUnifyTABDurations::MeasureLists tab;
    CUnifyTABDurations::MeasureLists staff;
    for (int i = 0; i < 8; ++i) {
        staff.push_back(lists.Make({40 + i}));
        tab.push_back(lists.Make({52 + i}));
        // The extra event becomes tab[4], and the later tablature events sit one place behind
        // their partners. Its pitch 70 is two octaves above staff[6] at 46, yet it must stay
        // unlinked.
        if (i == 3)
            tab.push_back(lists.Make({70}));
    }
    EXPECT_TRUE(CUnifyTABDurations::CheckCompatybility(tab, staff));
    EXPECT_EQ(tab[4]->GetLinked(), nullptr);
    CUnifyTABDurations::MeasureLists empty;
    EXPECT_TRUE(CUnifyTABDurations::CheckCompatybility(empty, staff));
}

// Row 0 plays quavers on E; row 1 holds the same events as tablature crotchets, on E where the
// measure's mask says so and on F elsewhere.
class UnifyScore
{
public:
    // Takes one mask per measure, with bit i for event i. Stems and chords grow in step, so event
    // i of a column has index 8 * column + i in both vectors.
    explicit UnifyScore(std::initializer_list<unsigned> masks) : score(2, static_cast<int>(masks.size()))
    {
        int column = 0;
        for (unsigned mask : masks) {
            score.Tablature(1, column);
            for (int i = 0; i < 8; ++i) {
                const int32_t position = i * 4096;
                vq::CStemChunk* pChord = score.Chord(0, column, position, 0, 5, 0, {kE4});
                // A cleared bit raises the note by a semitone, just enough to change its pitch
                // class and prevent a match.
                const int pitch = pChord->GetFirstNote()->GetMidiPitch(false) + ((mask >> i) & 1 ? 0 : 1);
                const int fret = pitch - score.Measure(1, column)->GetMidiPitchForTabulature(0, 0);
                // The tablature stem starts with duration 4 against 5 on the ordinary staff, so a
                // 5 read later shows that the stem took over the rhythm.
                stems.push_back(score.TabStem(1, column, position, 0, 4, 0, {{0, fret}}));
                chords.push_back(pChord);
            }
            ++column;
        }
    }
    // The tablature staff, which is changed, comes first, and the staff that gives the rhythm
    // second.
    bool Unify() { return unifier.Unify(score.Staff(1), score.Staff(0)); }

    ScoreBuilder score;
    CUnifyTABDurations unifier;
    std::vector<CTabulatureStemChunk*> stems;
    std::vector<vq::CStemChunk*> chords;
};

TEST(UnifyTABDurationsTest, OnlyMeasuresLinkedWellEnoughTakeTheRhythm)
{
    // Six of eight, five of eight, all eight.
    UnifyScore unify({0x3f, 0x1f, 0xff});
    EXPECT_TRUE(unify.unifier.CheckForUnify(unify.score.Staff(1), unify.score.Staff(0)));
    ASSERT_TRUE(unify.Unify());
    for (size_t i = 0; i < unify.stems.size(); ++i) {
        // The first measure qualifies, but its events 6 and 7 have no partner and keep their
        // duration. The second, events 8 to 15, keeps all of its own, even the five that match.
        // The third starts at 16.
        const bool unified = i < 6 || i >= 16;
        EXPECT_EQ(unify.stems[i]->GetDuration(), unified ? 5 : 4) << i;
    }
    // Too few matching measures: nothing changes.
    UnifyScore apart({0x00, 0x00, 0xff});
    // One matching measure in three is not enough, so even the last one, which matches fully,
    // stays as it was.
    EXPECT_FALSE(apart.Unify());
    EXPECT_EQ(apart.stems.back()->GetDuration(), 4);
}

TEST(UnifyTABDurationsTest, StemsUnderOneTripletAndBeamShareOneOfEach)
{
    UnifyScore unify({0xff});
    unify.score.Beam(0, {unify.chords[2], unify.chords[3], unify.chords[4]});
    // The markers stand 10 units outside chords 2 and 4. The copy on the tablature is expected one
    // unit outside its stems, at 8191 and 16385, so the offsets are not carried over.
    unify.score.Tuplet(0, 0, 2 * 4096 - 10, 0, 4 * 4096 + 10);
    ASSERT_EQ(unify.chords[3]->GetNumTuplets(), 1u);
    ASSERT_TRUE(unify.Unify());
    vq::CTupletChunkData* pTuplet = unify.stems[2]->GetTuplet(0);
    ASSERT_NE(pTuplet, nullptr);
    EXPECT_EQ(pTuplet->GetStems().size(), 3u);
    // The same pointer on the first and last stem shows one shared tuplet rather than one per
    // stem; the beam is compared likewise below.
    EXPECT_EQ(unify.stems[4]->GetTuplet(0), pTuplet);
    EXPECT_EQ(pTuplet->GetBeginEnd()->GetLogicalPos(), 2 * 4096 - 1);
    EXPECT_EQ(pTuplet->GetEndEnd()->GetLogicalPos(), 4 * 4096 + 1);
    EXPECT_EQ(pTuplet->GetActual(), 3);
    EXPECT_EQ(unify.stems[1]->GetNumTuplets(), 0u);
    ASSERT_NE(unify.stems[2]->GetBeam(), nullptr);
    EXPECT_EQ(unify.stems[4]->GetBeam(), unify.stems[2]->GetBeam());
    EXPECT_EQ(unify.stems[2]->GetBeam()->GetNumStems(), 3u);
    EXPECT_EQ(unify.stems[5]->GetBeam(), nullptr);
}

// Stem 0 finds slot 1 empty and follows its chord there. Stem 1 finds the rest, so it stays in
// slot 0, with the rest still in place and its single note kept.
TEST(UnifyTABDurationsTest, SecondVoiceTakesTheNoteOnlyWhereTheSlotIsFree)
{
    UnifyScore unify({0xff});
    // The ordinary staff plays the first two events in its second voice; the tablature's
    // second event has a rest there.
    for (int i = 0; i < 2; ++i) {
        vq::CVerticalEventChunk* pVE = unify.chords[static_cast<size_t>(i)]->GetVE();
        pVE->ChangeStemVoice(unify.chords[static_cast<size_t>(i)], 1, 0);
    }
    ASSERT_NE(unify.score.Rest(1, 0, 4096, 1, 4), nullptr);
    ASSERT_TRUE(unify.Unify());
    EXPECT_EQ(unify.stems[0]->GetVE()->FindStem(unify.stems[0]), 1);
    EXPECT_EQ(unify.stems[1]->GetVE()->FindStem(unify.stems[1]), 0);
    EXPECT_EQ(unify.stems[1]->GetVE()->GetVoiceChunk(1)->GetTag(), vq::CRestChunk::kTag);
    EXPECT_EQ(unify.stems[1]->GetNotes().size(), 1u);
}

} // namespace
