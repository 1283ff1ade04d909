// The sorted lists a span command takes its ends from: which symbols each kind takes, the staff
// filter, the left-to-right order through the part, and the extents of the events behind them.

#include "Score/Model/Chunks/ChunkListManager.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <vector>

namespace vq {
namespace {

using test::ScoreBuilder;

constexpr ZAZ_DURATION kQuarter = CDurationChunk::kQuarter;

// Two staves over two systems: a stem and a rest on the upper staff in each system, in reverse
// order of time, a stem on the lower staff, and a text.
struct Mixture
{
    // Must stay the first member: members are initialised in the order of declaration, and the
    // initialisers below place their symbols through the grid.
    ScoreBuilder grid{2, 2};
    // Stands at 8000 in the second system, while the rest below stands at 20000 in the first.
    // Sorting by position alone would put this stem before the rest, so the order of systems has
    // to count first.
    CStemChunk* pLate = grid.Chord(0, 1, 8000, 0, kQuarter, 0, {0x88000, 0x88004});
    CRestChunk* pRest = grid.Rest(0, 0, 20000, 1, kQuarter);
    CStemChunk* pEarly = grid.Chord(0, 0, 4000, 0, kQuarter, 0, {0x88002});
    CStemChunk* pLower = grid.Chord(1, 0, 100, 0, kQuarter, 0, {0x88000});
    CMeasureChunk* pText = grid.Place<CTextChunk>(0, 0, 500);

    // Nine elements in mixed order: the five symbols, one note from each of two chords, and the
    // events of those chords. Each manager has to pick its own kind out of them.
    std::list<CChunk*> Chunks() const
    {
        std::list<CChunk*> chunks{pLate, pRest, pText, pEarly, pLower};
        for (CChunk* pNote :
             {static_cast<CChunk*>(pLate->GetFirstNote()), static_cast<CChunk*>(pEarly->GetFirstNote())})
            chunks.push_back(pNote);
        chunks.push_back(pLate->GetVE());
        chunks.push_back(pEarly->GetVE());
        return chunks;
    }
};

template <class Manager>
std::vector<const void*> Elements(const Manager& manager)
{
    // Plain addresses let lists of different element types be compared with one kind of expected
    // list, by identity and order.
    return {manager.GetList().begin(), manager.GetList().end()};
}

TEST(ChunkListManagerTest, EachKindTakesItsTagsAndSortsOneStaffLeftToRight)
{
    Mixture m;
    const std::list<CChunk*> chunks = m.Chunks();

    CDurationChunkListManager durations;
    // The two stems above, the rest and the lower stem count as durations; the text, the notes and
    // the events are passed over.
    EXPECT_EQ(durations.GetFromList(chunks), 4u);
    // The return value is the number of elements left, not the number removed: the lower stem goes
    // and three remain.
    EXPECT_EQ(durations.RemoveIfNotInStaff(m.grid.Staff(0)), 3u);
    durations.SortChunks();
    EXPECT_EQ(Elements(durations), (std::vector<const void*>{m.pEarly, m.pRest, m.pLate}));

    CStemListManager stems;
    EXPECT_EQ(stems.GetFromList(chunks), 3u);
    EXPECT_EQ(stems.RemoveIfNotInStaff(m.grid.Staff(1)), 1u);
    EXPECT_EQ(stems.GetFirstStem(), m.pLower);

    CVeListManager events;
    EXPECT_EQ(events.GetFromList(chunks), 2u);
    // The events went in with the later one first, so the first and last event are right only
    // after sorting.
    events.SortChunks();
    EXPECT_EQ(events.GetFirstVe(), m.pEarly->GetVE());
    EXPECT_EQ(events.GetLastVe(), m.pLate->GetVE());

    CNoteChunkListManager notes;
    EXPECT_EQ(notes.GetFromList(chunks), 2u);
    notes.SortChunks();
    EXPECT_EQ(notes.GetFirstChunk(), m.pEarly->GetFirstNote());
}

TEST(ChunkListManagerTest, NotesOfOneChordSortLowestFirstAndStayWithTheirEvent)
{
    Mixture m;
    CNoteChunkListManager notes;
    std::list<CChunk*> chunks;
    const CNoteChunksStorageType& chord = m.pLate->GetNotes();
    // Counts down from the last note so that the chord goes in reversed and sorting has work to
    // do. The test comes before the decrement, which keeps the unsigned index from wrapping below
    // 0.
    for (size_t n = chord.GetCount(); n-- > 0;)
        chunks.push_back(chord.GetNoteOnPos(n));
    chunks.push_back(m.pEarly->GetFirstNote());
    ASSERT_EQ(notes.GetFromList(chunks), 3u);
    notes.SortChunks();
    std::vector<uint32_t> positions;
    for (const CNoteChunk* pNote : notes.GetList())
        positions.push_back(pNote->GetPosition());
    // Time goes before pitch: 0x88002 belongs to the earlier chord and comes first, although it is
    // higher than 0x88000. Only within one chord does the lowest note lead.
    EXPECT_EQ(positions, (std::vector<uint32_t>{0x88002, 0x88000, 0x88004}));

    int low = 0;
    int high = 0;
    notes.FindMinMaxPitchs(low, high);
    EXPECT_EQ(low, 0x88000);
    EXPECT_EQ(high, 0x88004);
    // Drops the note of the earlier chord and returns the two that remain, still in sorted order.
    EXPECT_EQ(notes.RemoveIfNotInVe(m.pLate->GetVE()), 2u);
    EXPECT_EQ(notes.GetFirstChunk()->GetPosition(), 0x88000u);
}

TEST(ChunkListManagerTest, AnElementWithoutAMeasureIsOnNoStaff)
{
    ScoreBuilder grid(1, 1);
    // Never placed in a measure. The list still takes it, as picking goes by kind, but the staff
    // filter finds no staff for it and drops it.
    CStemChunk loose(1, kQuarter, 0);
    CStemListManager stems;
    ASSERT_EQ(stems.GetFromList({&loose}), 1u);
    EXPECT_EQ(stems.RemoveIfNotInStaff(grid.Staff(0)), 0u);
    EXPECT_TRUE(stems.IsEmpty());
}

TEST(ChunkListManagerTest, ExtentsComeFromTheEventsAndHaveNeutralValuesWhenEmpty)
{
    CVeListManager empty;
    // Greater numbers are higher pitches, so 0 is neutral for a maximum and INT32_MAX for a
    // minimum. An event without occupants gives the same pair below.
    EXPECT_EQ(empty.GetTopPitchEx(), 0);
    EXPECT_EQ(empty.GetBottomPitchEx(), INT32_MAX);

    ScoreBuilder grid(1, 1);
    CVerticalEventChunk* pBare = grid.Event(0, 0, 100);
    EXPECT_EQ(pBare->GetUpEnd(), 0);
    EXPECT_EQ(pBare->GetDownEnd(), INT32_MAX);

    CStemChunk* pHigh = grid.Chord(0, 0, 8000, 0, kQuarter, 0, {0x88008});
    CStemChunk* pLow = grid.Chord(0, 0, 16000, 0, kQuarter, 0, {0x87ffc});
    // Put at the same position as the low stem, so both share one event, whose extent must cover
    // the two of them.
    CRestChunk* pRest = grid.Rest(0, 0, 16000, 1, kQuarter);
    CVerticalEventChunk* pShared = pLow->GetVE();
    EXPECT_EQ(pShared->GetUpEnd(), std::max(pLow->GetUpEnd(false), pRest->GetUpEnd(false)));
    EXPECT_EQ(pShared->GetDownEnd(), std::min(pLow->GetDownEnd(false), pRest->GetDownEnd(false)));

    CDurationChunkListManager durations;
    durations.GetFromList({pHigh, pLow, pRest});
    // The list asks the events and not the symbols themselves, so its extents are the widest among
    // the two events behind the three symbols.
    EXPECT_EQ(durations.GetTopPitchEx(), std::max(pHigh->GetVE()->GetUpEnd(), pShared->GetUpEnd()));
    EXPECT_EQ(durations.GetBottomPitchEx(), std::min(pHigh->GetVE()->GetDownEnd(), pShared->GetDownEnd()));
}

TEST(ChunkListManagerTest, AnEventGivesItsSelectedOrAllOccupantsInSlotOrder)
{
    ScoreBuilder grid(1, 1);
    // The rest is placed first but in slot 2, and the stem later in slot 0. The full list below
    // starts with the stem, so slots decide the order and not the time of placing.
    CRestChunk* pRest = grid.Rest(0, 0, 100, 2, kQuarter);
    CStemChunk* pStem = grid.Chord(0, 0, 100, 0, kQuarter, 0, {0x88000});
    pRest->Select();
    CSelection selected;
    pStem->GetVE()->FindSelectedChunks(selected);
    EXPECT_EQ(selected.GetChunkList(), (std::list<CChunk*>{pRest}));
    CSelection all;
    pStem->GetVE()->FindAllChunks(all);
    EXPECT_EQ(all.GetChunkList(), (std::list<CChunk*>{pStem, pRest}));
    // Collecting the occupants fills the chunk list only; their measure is not selected along with
    // them.
    EXPECT_TRUE(all.GetMeasures().empty());
}

} // namespace
} // namespace vq
