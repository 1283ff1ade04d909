// Every row of the record-kind table goes the roads it names: its factory makes an object of
// its tag, the score that holds every kind saves a record of it, the record loop reads each of
// those records back, and a kind that can be deleted on its own is deleted through the model's
// own removal, which undo and redo take back to the saved bytes through the atoms of its road.
// A kind left out of the factory, the loader or an undo road fails here by its tag.

#include "Score/File/RecordKinds.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/MultiOperation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Support/EveryRecordScore.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace vq {
namespace {

using test::Bytes;
using test::OperationTestDocument;

std::string Label(const RecordKind& kind)
{
    return ZAZTagText(kind.tag) + " " + kind.className;
}

// The objects of every part, containers with their contents, as the writer walks them.
std::vector<CScoreObject*> ObjectsOf(CScore& score)
{
    CScoreObjectList list;
    for (CPart* pPart : score.GetParts())
        pPart->AddToList(list);
    std::vector<CScoreObject*> objects(list.begin(), list.end());
    list.RemoveAll();
    return objects;
}

std::map<uint32_t, int> CountByTag(const std::vector<CScoreObject*>& objects)
{
    std::map<uint32_t, int> counts;
    for (const CScoreObject* pObject : objects)
        ++counts[pObject->GetTag()];
    return counts;
}

std::map<uint32_t, int> RecordsByTag(const Bytes& stream)
{
    std::map<uint32_t, int> counts;
    for (const auto& [tag, id] : test::RecordTagsAndIds(stream))
        ++counts[tag];
    return counts;
}

void BuildEveryKind(OperationTestDocument& document)
{
    test::AddEveryRecordKindPart(document.Builder());
    document.Finish();
}

// Whether the atom, or one inside it, is of the class.
template <class Atom>
bool Contains(const COperation* pOperation)
{
    if (dynamic_cast<const Atom*>(pOperation))
        return true;
    if (const auto* pMulti = dynamic_cast<const CMultiOperation*>(pOperation)) {
        for (const auto& pInner : pMulti->GetOperations()) {
            if (Contains<Atom>(pInner.get()))
                return true;
        }
    }
    return false;
}

// Whether a recorded deletion went through the deletion atom of the road; the kinds with atoms
// of their own are not asked.
bool WentThroughRoad(RecordRoad road, const COperation* pStep)
{
    switch (road) {
    case RecordRoad::kMeasureChunk:
        return Contains<COpMeasureChunkDel>(pStep);
    case RecordRoad::kSimpleChunk:
        return Contains<COpSimpleMeasureChunkDel>(pStep);
    case RecordRoad::kSpan:
        return Contains<COpLongChunkDel>(pStep);
    case RecordRoad::kSpanMarker:
        return Contains<COpLongChunkEndDel>(pStep);
    case RecordRoad::kDurationChunk:
        return Contains<COpStemDel>(pStep);
    case RecordRoad::kNote:
        return Contains<COpNoteDel>(pStep);
    default:
        return true;
    }
}

// The model's own removal of one object, as the editor asks for it.
bool RemoveObject(CScoreObject* pObject, CScoreOperator& op)
{
    if (auto* pChunk = dynamic_cast<CChunk*>(pObject))
        return pChunk->Remove(&op, nullptr);
    if (auto* pSpan = dynamic_cast<CLongChunkData*>(pObject))
        return pSpan->Remove(&op, nullptr);
    ADD_FAILURE() << "neither a chunk nor a span";
    return false;
}

bool HasRecord(const Bytes& stream, uint32_t tag, uint32_t id)
{
    const auto records = test::RecordTagsAndIds(stream);
    return std::find(records.begin(), records.end(), std::make_pair(tag, id)) != records.end();
}

// Deletes the last object of the kind in the score of every kind (the one bound to the fewest
// others) through the model's removal, in one undo step.
void ExpectDeletionUndoes(const RecordKind& kind)
{
    OperationTestDocument document;
    BuildEveryKind(document);
    CScoreObject* pObject = nullptr;
    for (CScoreObject* pCandidate : ObjectsOf(document.Builder().Score())) {
        if (pCandidate->GetTag() == kind.tag)
            pObject = pCandidate;
    }
    ASSERT_NE(pObject, nullptr) << "the score holds no object of the kind";
    const uint32_t id = pObject->GetID();
    const Bytes before = document.Save();
    CUndoManager& undo = document.UndoManager();
    document.Operator().BeginOperation(0);
    EXPECT_TRUE(RemoveObject(pObject, document.Operator())) << "the removal was refused";
    document.Operator().FinishOperation();
    const Bytes after = document.Save();
    EXPECT_FALSE(HasRecord(after, kind.tag, id)) << "the object was not removed";
    ASSERT_EQ(undo.GetUndoStackLength(), 1) << "the removal recorded nothing";
    EXPECT_TRUE(WentThroughRoad(kind.road, undo.GetLastOperation()))
        << "the deletion did not go the road the table names";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(undo.Undo());
        const Bytes undone = document.Save();
        EXPECT_TRUE(HasRecord(undone, kind.tag, id)) << "undo did not make the object again";
        EXPECT_EQ(undone, before) << "undo did not give the saved bytes back";
        ASSERT_TRUE(undo.Redo());
        EXPECT_EQ(document.Save(), after) << "redo did not delete it again";
    }
}

TEST(RecordKindsTest, EveryKindGoesTheRoadsItsRowNames)
{
    OperationTestDocument built;
    // Loaded objects are counted against the saved records: the staves carry the name events a
    // load would give them.
    built.Builder().WithNameEvents();
    BuildEveryKind(built);
    const Bytes saved = built.Save();
    ASSERT_FALSE(saved.empty());
    const std::map<uint32_t, int> records = RecordsByTag(saved);
    const test::LoadedScore loaded = test::LoadScore(saved);
    ASSERT_TRUE(loaded.bLoaded);
    const std::map<uint32_t, int> loadedObjects = CountByTag(ObjectsOf(*loaded.score));

    for (const RecordKind& kind : GetRecordKinds()) {
        SCOPED_TRACE(Label(kind));
        const auto countOf = [&kind](const std::map<uint32_t, int>& counts) {
            const auto found = counts.find(kind.tag);
            return found == counts.end() ? 0 : found->second;
        };

        // Create: the factory makes the kind's own class, which the record loop makes too.
        if (kind.create) {
            std::unique_ptr<CScoreObject> pMade(kind.create(7, kind.nLoadSubType));
            ASSERT_NE(pMade, nullptr);
            EXPECT_EQ(pMade->GetTag(), kind.tag);
            EXPECT_EQ(pMade->GetID(), 7u);
            std::unique_ptr<CScoreObject> pLoaded(CScoreObjectList::CreateObjectForTag(kind.tag, 7));
            ASSERT_NE(pLoaded, nullptr);
            EXPECT_EQ(typeid(*pLoaded), typeid(*pMade));
        } else {
            EXPECT_TRUE(!kind.IsSaved() || kind.tag == CScore::kTag) << "a saved kind without a factory";
        }

        // Save: a saved kind has a record in the score of every kind, a never-saved one none.
        if (kind.IsSaved()) {
            EXPECT_GE(countOf(records), 1) << "no record of the kind was saved";
        } else {
            EXPECT_EQ(countOf(records), 0);
        }

        // Load: every record of the kind comes back as an object of it.
        if (kind.create) {
            EXPECT_EQ(countOf(loadedObjects), countOf(records)) << "records of the kind were not loaded";
        }

        // Delete and undo: structure goes with the grid edits, never-saved kinds with owners.
        if (kind.road != RecordRoad::kStructure && kind.road != RecordRoad::kNeverSaved)
            ExpectDeletionUndoes(kind);
    }
}

// Every row is found by its tag, and a tag of no row (one byte off a row's, or nothing like one)
// finds none, whichever slot of the lookup it falls on.
TEST(RecordKindsTest, EveryTagFindsItsOwnRowAndNoOtherTagFindsOne)
{
    std::vector<uint32_t> tags;
    for (const RecordKind& kind : GetRecordKinds()) {
        EXPECT_EQ(FindRecordKind(kind.tag), &kind) << Label(kind);
        tags.push_back(kind.tag);
    }
    std::vector<uint32_t> strangers = {0, 0xffffffffu, ZAZTag("zzzz"), ZAZTag("    ")};
    for (uint32_t tag : tags) {
        for (int shift = 0; shift < 32; shift += 8)
            strangers.push_back(tag ^ (uint32_t{0x20} << shift));
    }
    for (uint32_t tag : strangers) {
        if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
            EXPECT_EQ(FindRecordKind(tag), nullptr) << ZAZTagText(tag);
        }
    }
}

} // namespace
} // namespace vq
