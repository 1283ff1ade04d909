/*
 * Exercises the undo and redo history with toy operations on a toy document, where one event's
 * integer value shows which step is in force. Edits go through the operator, which bundles an atom
 * into a step for the history; Undo and Redo then move steps between the two stacks. The tests
 * also compare the document's modified flag with the last save, the listed step names and the
 * handling of a step that has no inverse. A fixture test works on one document, history and
 * operator, so the order of its calls decides the expected numbers.
 */
#include "Score/Operations/Core/UndoManager.h"

#include "ResourceTables/CommandIds.h"
#include "Score/Operations/Core/MultiOperation.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Support/ToyOperations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

// Both ids serve as step names; the listing test expects the quoted words back for them.
constexpr uint32_t kAlignSymbols = 41745;    // "Align symbols"
constexpr uint32_t kShowHideMeasure = 44000; // "Show / hide measure"

class UndoManagerTest : public ::testing::Test
{
protected:
    UndoManagerTest() { history.SetDocument(&doc); }

    // One step that sets the event's value from what it is to the given value.
    void Edit(int nValue, uint32_t nName = kAlignSymbols)
    {
        op.BeginOperation(nName);
        // The old value is read while the atom is built, so it reflects the edits and undos
        // already run: with the value undone to 2, Edit(9) records a change from 2 to 9.
        EXPECT_TRUE(op.ExecuteAtom(
            std::make_unique<ToyValueAtom>(ToyValueAtom::IDsOf(ToyIDs::kEvent), 1, doc.score.Event()->value, nValue)));
        op.FinishOperation();
    }
    int Value() { return doc.score.Event()->value; }

    // Subtracting the count in leakCheck leaves the toy operations that appeared since the fixture
    // was built.
    int Live() const { return LiveToyOperations() - leakCheck.nAtStart; }

    // Declared first, hence destroyed last, after the history has gone and released its steps.
    LiveToyOperationsCheck leakCheck;
    ToyDocument doc;
    CUndoManager history;
    CScoreOperator op{&doc, &history, nullptr};
};

TEST_F(UndoManagerTest, ANewEditAfterUndoDropsTheUndoneSteps)
{
    // The values double as step numbers: three undos from 5 leave 2, with two steps to undo and
    // three to redo.
    for (int v = 1; v <= 5; ++v)
        Edit(v);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(history.Undo());
    EXPECT_EQ(Value(), 2);
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.GetRedoStackLength(), 3);

    Edit(9);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo());
    // Two steps survived the undos and Edit(9) adds one. With one toy atom to a step, the live
    // count must be three as well.
    EXPECT_EQ(history.GetUndoStackLength(), 3);
    EXPECT_EQ(history.GetRedoStackLength(), 0);
    EXPECT_EQ(Live(), 3) << "the three undone steps are destroyed";
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(Value(), 2);
}

TEST_F(UndoManagerTest, UndoingEveryStepReachesTheStart)
{
    for (int v = 1; v <= 3; ++v)
        Edit(v);
    while (history.CanUndo())
        EXPECT_TRUE(history.Undo());

    EXPECT_EQ(Value(), 0);
    EXPECT_FALSE(history.Undo());
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.GetUndoStackLength(), 0);
    EXPECT_EQ(history.GetRedoStackLength(), 3);
    EXPECT_EQ(history.GetLastOperation(), nullptr);

    // Nothing is on the undo side here, so Redo has to begin with the first step and not with the
    // one after it.
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(Value(), 1) << "redo from the start executes the first step";
    EXPECT_NE(history.GetLastOperation(), nullptr);
}

TEST_F(UndoManagerTest, RedoFindsAnObjectReplacedUnderItsId)
{
    Edit(4);
    EXPECT_TRUE(history.Undo());
    // The event is deleted and re-created under its old id, as undoing a deletion does; the old
    // object is kept alive so that a stale pointer cannot land on its successor's address.
    std::unique_ptr<ToyChunk> pOld = TakeToyByID(doc.score.Measure()->chunks, ToyIDs::kEvent);
    doc.score.Measure()->AddChunk(ToyIDs::kEvent);
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(Value(), 4);
}

TEST_F(UndoManagerTest, TheDocumentIsModifiedExactlyAwayFromTheLastSave)
{
    // E: an edit, S: save, U: undo, R: redo; after each, 1 when the document counts as modified.
    struct Case
    {
        const char* name;
        const char* actions;
        // Character i is the flag expected right after action i. In "ESUEU" the second edit drops
        // the redo tail that held the save, so the last undo reaches the loaded state and still
        // counts as modified.
        const char* modified;
    };
    const Case cases[] = {
        {"save then undo asks again", "ESU", "101"},
        {"redo back to the save is clean", "ESUR", "1010"},
        {"undo back to the loaded state is clean", "EEUU", "1110"},
        {"a save point dropped with the redo tail is never clean again", "ESUEU", "10111"},
        {"saving after undo makes that position clean", "EEUSRU", "111010"},
    };
    for (const Case& c : cases) {
        // A document, history and operator of its own keeps the save point of one case out of the
        // next.
        ToyDocument caseDoc;
        CUndoManager caseHistory;
        caseHistory.SetDocument(&caseDoc);
        CScoreOperator caseOp(&caseDoc, &caseHistory, nullptr);
        int nValue = 0;
        for (size_t i = 0; c.actions[i] != '\0'; ++i) {
            switch (c.actions[i]) {
            case 'E':
                caseOp.BeginOperation(kAlignSymbols);
                caseOp.ExecuteAtom(std::make_unique<ToyValueAtom>(ToyValueAtom::IDsOf(ToyIDs::kEvent), 1,
                                                                  caseDoc.score.Event()->value, ++nValue));
                caseOp.FinishOperation();
                break;
            case 'S':
                caseHistory.MarkCleanPosition();
                break;
            case 'U':
                EXPECT_TRUE(caseHistory.Undo()) << c.name;
                break;
            case 'R':
                EXPECT_TRUE(caseHistory.Redo()) << c.name;
                break;
            }
            EXPECT_EQ(caseDoc.modified, c.modified[i] == '1') << c.name << ", after action " << i + 1;
        }
    }
}

TEST_F(UndoManagerTest, AStepWithoutInverseIsNotUndone)
{
    class NoInverse : public COperation
    {
    public:
        bool Execute() override { return true; }
        std::unique_ptr<COperation> CreateInverted() override { return nullptr; }
    };
    Edit(1);
    // The history now holds the edit and this step. Undo must fail and leave both in place, and
    // adding null must not count as a step.
    history.AddOperation(std::make_unique<NoInverse>());
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.GetUndoStackLength(), 2);
    history.AddOperation(nullptr);
    EXPECT_EQ(history.GetUndoStackLength(), 2);
}

struct ListSink : IUndoListSink
{
    void ResetContent() override { lines.clear(); }
    void AddString(const char* pszText) override { lines.emplace_back(pszText); }
    // The initial entry shows whether the list is reset before it is filled, even for a command
    // that lists nothing.
    std::vector<std::string> lines{"stale"};
};

TEST_F(UndoManagerTest, ListsTheNamesThatUndoAndRedoWouldReach)
{
    Edit(1, kAlignSymbols);
    Edit(2, kShowHideMeasure);
    Edit(3, kAlignSymbols);
    history.Undo();

    struct Case
    {
        uint32_t command;
        std::vector<std::string> expected;
    };
    // Undo names run from the newest step back: step 2, then step 1. Step 3 was undone and is the
    // one name for redo.
    const Case cases[] = {
        {CUndoManager::kUndoCommandID, {"Show / hide measure", "Align symbols"}},
        {CUndoManager::kRedoCommandID, {"Align symbols"}},
        {cmd::kFileOpen, {}},
    };
    for (const Case& c : cases) {
        ListSink sink;
        history.UpdateContentsList(sink, c.command);
        EXPECT_EQ(sink.lines, c.expected) << "command " << c.command;
    }
}

TEST_F(UndoManagerTest, ListsAtMostAThousandNames)
{
    // Five steps more than the limit; they need a name but no atoms, so they are added straight to
    // the history.
    for (int i = 0; i < CUndoManager::kMaxListedEntries + 5; ++i)
        history.AddOperation(std::make_unique<CMultiOperation>(kAlignSymbols));
    ListSink sink;
    history.UpdateContentsList(sink, CUndoManager::kUndoCommandID);
    EXPECT_EQ(sink.lines.size(), static_cast<size_t>(CUndoManager::kMaxListedEntries));
}

} // namespace
} // namespace vq::test
