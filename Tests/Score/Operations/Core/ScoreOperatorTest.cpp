/*
 * Tests the operator that runs atoms inside nested transactions and hands the finished result to
 * the undo history. BeginOperation raises the depth, ExecuteAtom applies an atom and keeps it if
 * it succeeded, and the finish that closes the outermost level turns the kept atoms into one undo
 * step. CancelOperation takes the changes back and closes all levels at once. The operator works
 * on a document, history and id generator owned by the caller, and the history needs its document
 * set before use. The last two may be null.
 */
#include "Score/Operations/Core/ScoreOperator.h"

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Operations/Core/MultiOperation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Support/ToyOperations.h"

#include <gtest/gtest.h>

#include <functional>

namespace vq::test {
namespace {

constexpr uint32_t kOuterName = 44000;
constexpr uint32_t kInnerName = 41745;
// No toy object has this id, so an atom aimed at it fails to resolve and is refused.
constexpr uint32_t kMissingChunk = 99;

// The old value is passed in by the caller, so a chain of atoms has to name the value the event
// holds at each step, as in 7 to 8 and then 8 to 9.
std::unique_ptr<ToyValueAtom> EventAtom(int nOld, int nNew, uint32_t nJoinKind = COperation::kJoinNone)
{
    return std::make_unique<ToyValueAtom>(ToyValueAtom::IDsOf(ToyIDs::kEvent), 1, nOld, nNew, nJoinKind);
}

class ScoreOperatorTest : public ::testing::Test
{
protected:
    ScoreOperatorTest() { history.SetDocument(&doc); }

    int Live() const { return LiveToyOperations() - leakCheck.nAtStart; }

    // Members are destroyed in reverse order. The leak check comes first so that it outlives the
    // history and the operations kept there, and the operator comes last because it points at the
    // three members before it.
    LiveToyOperationsCheck leakCheck;
    ToyDocument doc;
    CUndoManager history;
    CScoreIdGenerator ids;
    CScoreOperator op{&doc, &history, &ids};
};

TEST_F(ScoreOperatorTest, TransactionsBecomeStepsOnlyWhenTheyHoldAnAtom)
{
    struct Case
    {
        const char* name;
        std::function<void(CScoreOperator&)> script;
        int entries;
        uint32_t entryName;
        bool modified;
        int eventValue;
    };
    // What counts is whether an atom was accepted, not whether a value moved: 0 to 0 still makes a
    // step and marks the document modified, while a refused atom leaves neither trace.
    const Case cases[] = {
        {"nested: one step named by the outer begin",
         [](CScoreOperator& o) {
             o.BeginOperation(kOuterName);
             o.BeginOperation(kInnerName);
             EXPECT_TRUE(o.ExecuteAtom(EventAtom(0, 5)));
             o.FinishOperation();
             EXPECT_EQ(o.GetDepth(), 1) << "the inner finish only closes its level";
             o.FinishOperation();
         },
         1, kOuterName, true, 5},
        {"empty: no step, not modified",
         [](CScoreOperator& o) {
             o.BeginOperation(kOuterName);
             o.FinishOperation();
         },
         0, 0, false, 0},
        {"every atom refused: no step, not modified",
         [](CScoreOperator& o) {
             o.BeginOperation(kOuterName);
             EXPECT_FALSE(o.ExecuteAtom(std::make_unique<ToyValueAtom>(ToyValueAtom::IDsOf(kMissingChunk), 1, 0, 5)));
             o.FinishOperation();
         },
         0, 0, false, 0},
        {"an atom that changes nothing is still a step",
         [](CScoreOperator& o) {
             o.BeginOperation(kOuterName);
             EXPECT_TRUE(o.ExecuteAtom(EventAtom(0, 0)));
             o.FinishOperation();
         },
         1, kOuterName, true, 0},
    };
    for (const Case& c : cases) {
        ToyDocument caseDoc;
        CUndoManager caseHistory;
        caseHistory.SetDocument(&caseDoc);
        {
            // The inner scope ends the operator before the history is examined, so the step must
            // belong to the history by then.
            CScoreOperator caseOp(&caseDoc, &caseHistory, nullptr);
            c.script(caseOp);
            EXPECT_EQ(caseOp.GetDepth(), 0) << c.name;
        }
        EXPECT_EQ(caseHistory.GetUndoStackLength(), c.entries) << c.name;
        // An empty history has no last operation whose name could be read.
        if (c.entries > 0) {
            EXPECT_EQ(caseHistory.GetLastOperation()->GetNameID(), c.entryName) << c.name;
        }
        EXPECT_EQ(caseDoc.modified, c.modified) << c.name;
        EXPECT_EQ(caseDoc.score.Event()->value, c.eventValue) << c.name;
    }
}

TEST_F(ScoreOperatorTest, CancelRestoresTheModelAtAnyDepth)
{
    for (int nDepth : {1, 2, 3}) {
        ToyDocument caseDoc;
        CUndoManager caseHistory;
        caseHistory.SetDocument(&caseDoc);
        CScoreOperator caseOp(&caseDoc, &caseHistory, nullptr);
        // Starting values other than 0 tell a true restore from a reset to the default.
        caseDoc.score.Event()->value = 7;
        caseDoc.score.Note()->value = 1;

        for (int i = 0; i < nDepth; ++i)
            caseOp.BeginOperation(kOuterName);
        EXPECT_TRUE(caseOp.ExecuteAtom(EventAtom(7, 8)));
        EXPECT_TRUE(caseOp.ExecuteAtom(std::make_unique<ToyValueAtom>(
            ToyValueAtom::IDsOf(ToyIDs::kEvent, ToyIDs::kStem, ToyIDs::kNote), 3, 1, 2)));
        EXPECT_TRUE(caseOp.ExecuteAtom(EventAtom(8, 9)));
        // Taking the atoms back in reverse brings the event from 9 to 8 to 7. In forward order the
        // last write would be 8, so the two event atoms around the note atom also check the order.
        caseOp.CancelOperation();

        EXPECT_EQ(caseDoc.score.Event()->value, 7) << "depth " << nDepth;
        EXPECT_EQ(caseDoc.score.Note()->value, 1) << "depth " << nDepth;
        EXPECT_EQ(caseOp.GetDepth(), 0) << "depth " << nDepth;
        EXPECT_EQ(caseHistory.GetUndoStackLength(), 0) << "depth " << nDepth;
        EXPECT_FALSE(caseDoc.modified) << "depth " << nDepth;

        // The callers that opened the outer levels still finish them; those finishes must not
        // drive the depth below 0, or every later edit of the document would be lost.
        for (int i = 1; i < nDepth; ++i)
            caseOp.FinishOperation();
        EXPECT_EQ(caseOp.GetDepth(), 0) << "depth " << nDepth;
        // The cancelled levels must leave nothing behind: this new transaction starts from 7 and
        // yields exactly one step.
        caseOp.BeginOperation(kInnerName);
        EXPECT_TRUE(caseOp.ExecuteAtom(EventAtom(7, 10)));
        caseOp.FinishOperation();
        EXPECT_EQ(caseHistory.GetUndoStackLength(), 1) << "depth " << nDepth;
        EXPECT_EQ(caseDoc.score.Event()->value, 10) << "depth " << nDepth;
    }
}

TEST_F(ScoreOperatorTest, FinishWithoutAnOpenTransactionChangesNothing)
{
    op.FinishOperation();
    op.FinishOperation();
    EXPECT_EQ(op.GetDepth(), 0);
    op.CancelOperation();
    EXPECT_EQ(op.GetDepth(), 0);

    // Had the stray finishes taken the depth to -2, this begin would reach just -1 and the edit
    // would not become a step.
    op.BeginOperation(kOuterName);
    EXPECT_TRUE(op.ExecuteAtom(EventAtom(0, 3)));
    op.FinishOperation();
    EXPECT_EQ(history.GetUndoStackLength(), 1);
    EXPECT_TRUE(doc.modified);
}

TEST_F(ScoreOperatorTest, RefusedAtomsAreDestroyedAndChangeNothing)
{
    EXPECT_FALSE(op.ExecuteAtom(EventAtom(0, 4))) << "no open transaction";
    // ExecuteAtom takes ownership even when it refuses, so the atom has to be gone as soon as the
    // call returns.
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(doc.score.Event()->value, 0);

    op.BeginOperation(kOuterName);
    EXPECT_FALSE(op.ExecuteAtom(std::make_unique<ToyValueAtom>(ToyValueAtom::IDsOf(kMissingChunk), 1, 0, 4)));
    EXPECT_EQ(Live(), 0);
    // A null atom is refused like any other and leaves the open transaction usable.
    EXPECT_FALSE(op.ExecuteAtom(nullptr));
    op.FinishOperation();
    EXPECT_EQ(history.GetUndoStackLength(), 0);
}

TEST_F(ScoreOperatorTest, WithoutAnUndoManagerChangesApplyAndNothingIsKept)
{
    CScoreOperator direct(&doc, nullptr, nullptr);
    EXPECT_FALSE(direct.HasUndoManager());
    direct.BeginOperation(kOuterName);
    EXPECT_TRUE(direct.ExecuteAtom(EventAtom(0, 6)));
    direct.FinishOperation();

    EXPECT_EQ(doc.score.Event()->value, 6);
    // The value has changed, yet the modified flag stays clear, because without a history no step
    // is recorded.
    EXPECT_FALSE(doc.modified);
    // With no history to take them, the finished transaction's atoms are freed by the operator.
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(direct.GetNewID(), 1u) << "an operator without a generator counts for itself";
    EXPECT_EQ(direct.GetNewID(), 2u);
    // The fixture's generator is untouched, which shows that the ids 1 and 2 came from the
    // operator's own counter.
    EXPECT_EQ(ids.GetCounter(), 0u);
}

TEST_F(ScoreOperatorTest, NewIDsComeFromTheGivenGenerator)
{
    EXPECT_TRUE(op.HasUndoManager());
    EXPECT_EQ(op.GetNewID(), 1u);
    EXPECT_EQ(op.GetNewID(), 2u);
    // The counter holds the last id given out, not the next one.
    EXPECT_EQ(ids.GetCounter(), 2u);
}

TEST_F(ScoreOperatorTest, ADragIsOneAtomAndUndoesToTheValueBeforeIt)
{
    op.BeginOperation(kOuterName);
    // Each atom starts where the one before ended, from 0 to 1 up to 4 to 5, so all five fold into
    // a single atom from 0 to 5.
    for (int v = 0; v < 5; ++v)
        EXPECT_TRUE(op.ExecuteAtom(EventAtom(v, v + 1, COperation::kJoinMeasureChunkMove)));
    op.FinishOperation();

    auto* pStep = dynamic_cast<CMultiOperation*>(history.GetLastOperation());
    ASSERT_NE(pStep, nullptr);
    // Asserted rather than expected, since reading the front of an empty list below would be
    // undefined.
    ASSERT_EQ(pStep->GetCount(), 1u);
    const auto& atom = dynamic_cast<const ToyValueAtom&>(*pStep->GetOperations().front());
    EXPECT_EQ(atom.m_nOld, 0);
    EXPECT_EQ(atom.m_nNew, 5);
    EXPECT_EQ(doc.score.Event()->value, 5);

    // One undo has to cross the whole drag: it goes from 5 straight to 0, not to the intermediate
    // 4.
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(doc.score.Event()->value, 0);
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(doc.score.Event()->value, 5);
}

} // namespace
} // namespace vq::test
