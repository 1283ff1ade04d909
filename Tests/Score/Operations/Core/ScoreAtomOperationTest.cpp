/*
 * Exercises how a score atom turns its stored ids into object pointers, and when two atoms count
 * as the same kind. An atom keeps seven ids, from the part down to the sub-sub-chunk, next to a
 * parallel array of pointers. Execute on the score probe does nothing but walk the ids through the
 * document's score, so its result is that of the lookup. The pointers act as a cache that can be
 * filled again from the ids, which lets an atom outlast the objects it names.
 */
#include "Score/Operations/Core/ScoreAtomOperation.h"

#include "MIDI/Operations/MidiAtomOperation.h"
#include "Support/ToyOperations.h"

#include <gtest/gtest.h>

#include <functional>

namespace vq::test {
namespace {

using IDArray = CScoreAtomOperation::IDArray;

// Resolves its ids in the document's score, as every score atom does before it changes anything.
class ProbeScoreAtom : public CScoreAtomOperation
{
public:
    ProbeScoreAtom(const IDArray& ids, int nDepth, uint32_t nJoinKind = kJoinNone)
    {
        m_nIDs = ids;
        SetChunkDepth(nDepth);
        SetJoinKind(nJoinKind);
    }
    bool Execute() override { return ResolvePointers(); }
    std::unique_ptr<COperation> CreateInverted() override { return nullptr; }
    // Gives the cached pointer without a lookup, so it shows what the last resolve or setter left
    // in the slot.
    CScoreObject* Object(int nSlot) const { return m_pObjects[static_cast<size_t>(nSlot)]; }
};

// Can carry the same join kind as a score atom but has another base class, which lets a test show
// that equal kinds alone do not make two atoms match.
class ProbeMidiAtom : public CMidiAtomOperation
{
public:
    ProbeMidiAtom(uint32_t nJoinKind) { SetJoinKind(nJoinKind); }
    bool Execute() override { return true; }
    std::unique_ptr<COperation> CreateInverted() override { return nullptr; }
};

// The letters are listed in the order of the id slots: part, system, staff, measure, chunk,
// sub-chunk, sub-sub-chunk. The id arrays below depend on that order.
constexpr uint32_t P = ToyIDs::kPart, Y = ToyIDs::kSystem, S = ToyIDs::kStaff, M = ToyIDs::kMeasure, E = ToyIDs::kEvent,
                   T = ToyIDs::kStem, N = ToyIDs::kNote;

TEST(ScoreAtomOperationTest, FindPointersFollowsTheIdsAsFarAsTheyAreUsed)
{
    struct Case
    {
        const char* name;
        IDArray ids;
        int depth;
        std::function<void(ToyScore&)> change; // applied to the score before resolving
        bool expected;
    };
    const auto none = [](ToyScore&) {};
    // Depth counts the levels below the measure that are looked up. With the stem emptied, depth 3
    // fails on the missing note while depth 2 passes; chunk 99 likewise fails at depth 1 and
    // passes at depth 0. An id of 0 means nothing to look up, yet a measure named with system id 0
    // fails, since measures are found through their system.
    const Case cases[] = {
        {"an atom on the score itself looks nothing up",
         {0, 0, 0, 0, 0, 0, 0},
         0,
         [](ToyScore& s) { s.parts.clear(); },
         true},
        {"a note through its event and stem", {P, Y, S, M, E, T, N}, 3, none, true},
        {"a note its stem no longer holds",
         {P, Y, S, M, E, T, N},
         3,
         [](ToyScore& s) { s.Stem()->subChunks.clear(); },
         false},
        {"depth 2 stops at the stem", {P, Y, S, M, E, T, N}, 2, [](ToyScore& s) { s.Stem()->subChunks.clear(); }, true},
        {"a sub-chunk id of 0 ends the walk", {P, Y, S, M, E, 0, N}, 3, none, true},
        {"chunk depth 0 stops at the measure", {P, Y, S, M, 99, 0, 0}, 0, none, true},
        {"a chunk the measure lacks", {P, Y, S, M, 99, 0, 0}, 1, none, false},
        {"a measure named without its system", {P, 0, S, M, 0, 0, 0}, 0, none, false},
        {"a part the score lacks", {99, 0, 0, 0, 0, 0, 0}, 0, none, false},
        {"a staff the part lacks", {P, Y, 99, 0, 0, 0, 0}, 0, none, false},
        {"a system the part lacks", {P, 99, S, 0, 0, 0, 0}, 0, none, false},
        {"a measure the system lacks", {P, Y, S, 99, 0, 0, 0}, 0, none, false},
        {"a staff id of 0 is not looked up", {P, Y, 0, M, E, 0, 0}, 1, none, true},
    };
    for (const Case& c : cases) {
        // The changes edit the score in place, so each case starts from a new document.
        ToyDocument doc;
        c.change(doc.score);
        ProbeScoreAtom atom(c.ids, c.depth);
        atom.SetDocument(&doc);
        EXPECT_EQ(atom.Execute(), c.expected) << c.name;
        // A failed walk must also leave the pointers marked invalid, so that a later user cannot
        // take a half-filled set for a complete one.
        EXPECT_EQ(atom.ArePointersValid(), c.expected) << c.name;
    }

    ProbeScoreAtom orphan({P, Y, S, M, E, 0, 0}, 1);
    orphan.SetDocument(nullptr);
    EXPECT_FALSE(orphan.Execute()) << "an atom without a document has no score";
}

TEST(ScoreAtomOperationTest, ResolvesAgainAfterTheObjectWasReplacedUnderItsId)
{
    ToyDocument doc;
    ProbeScoreAtom atom({P, Y, S, M, E, T, N}, 3);
    atom.SetDocument(&doc);
    ASSERT_TRUE(atom.Execute());
    EXPECT_EQ(atom.Object(CScoreAtomOperation::kSubSubChunkSlot), doc.score.Note());

    // The event is deleted and re-created under its old ids, as undo of a deletion does; the old
    // object stays alive so that its successor cannot take its address.
    std::unique_ptr<ToyChunk> pOld = TakeToyByID(doc.score.Measure()->chunks, E);
    doc.score.Measure()->AddChunk(E)->AddSub(T)->AddSub(N);
    // The ids survive this call, so the next Execute walks them again and reaches the new event
    // and note instead of the old ones.
    atom.InvalidatePointers();
    ASSERT_TRUE(atom.Execute());
    EXPECT_EQ(atom.Object(CScoreAtomOperation::kChunkSlot), doc.score.Event());
    EXPECT_EQ(atom.Object(CScoreAtomOperation::kSubSubChunkSlot), doc.score.Note());

    // Unlike a mere need to resolve again, this also empties the slots, so no stale address can be
    // read from them.
    atom.RemovePointers();
    EXPECT_FALSE(atom.ArePointersValid());
    EXPECT_EQ(atom.Object(CScoreAtomOperation::kChunkSlot), nullptr);
}

TEST(ScoreAtomOperationTest, RecordsLiveObjectsIntoTheirSlots)
{
    ToyDocument doc;
    ProbeScoreAtom atom({0, 0, 0, 0, 0, 0, 0}, 2);
    atom.SetPart(doc.score.Part());
    atom.SetChunk(CScoreAtomOperation::kChunkSlot, doc.score.Event());
    atom.SetChunk(CScoreAtomOperation::kSubChunkSlot, doc.score.Stem());
    atom.SetChunk(CScoreAtomOperation::kSubSubChunkSlot, nullptr);
    atom.SetChunk(CScoreAtomOperation::kStaffSlot, doc.score.Stem()); // not a chunk slot: ignored

    // The setters take over the id of the object they are given and nothing from its parents, so
    // system, staff and measure stay 0. A null chunk is recorded as id 0, and the pointers count
    // as valid without any Execute.
    EXPECT_EQ(atom.GetIDs(), (IDArray{P, 0, 0, 0, E, T, 0}));
    EXPECT_TRUE(atom.ArePointersValid());
    EXPECT_EQ(atom.Object(CScoreAtomOperation::kSubChunkSlot), doc.score.Stem());

    // A second id set, such as a target measure, is filled without touching the atom's own.
    IDArray target{};
    CScoreAtomOperation::ObjectArray objects{};
    atom.SetPart(doc.score.Part(), target, objects);
    EXPECT_EQ(target[CScoreAtomOperation::kPartSlot], P);
    EXPECT_EQ(objects[CScoreAtomOperation::kPartSlot], doc.score.Part());
}

TEST(ScoreAtomOperationTest, SameKindNeedsAJoinKindAndEqualIds)
{
    constexpr uint32_t kDrag = COperation::kJoinMeasureChunkMove;
    const ProbeScoreAtom base({P, Y, S, M, E, 0, 0}, 1, kDrag);
    struct Case
    {
        const char* name;
        // A reference lets one table hold atoms of both bases without slicing; the probes must
        // therefore outlive the table.
        const CAtomOperation& other;
        bool expected;
    };
    const ProbeScoreAtom same({P, Y, S, M, E, 0, 0}, 1, kDrag);
    const ProbeScoreAtom otherChunk({P, Y, S, M, ToyIDs::kOther, 0, 0}, 1, kDrag);
    const ProbeScoreAtom otherKind({P, Y, S, M, E, 0, 0}, 1, COperation::kJoinStemHeight);
    const ProbeMidiAtom midi(kDrag);
    const Case cases[] = {
        {"same kind and ids", same, true},
        {"another chunk", otherChunk, false},
        {"another join kind", otherKind, false},
        {"an atom of the other base", midi, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base.IsTheSameKind(c.other), c.expected) << c.name;

    const ProbeScoreAtom never({P, Y, S, M, E, 0, 0}, 1, COperation::kJoinNone);
    // Compared with itself the atom has equal ids and an equal kind, so nothing but the rule for
    // kind 0 can make this false.
    EXPECT_FALSE(never.IsTheSameKind(never)) << "kind 0 never matches";
}

} // namespace
} // namespace vq::test
