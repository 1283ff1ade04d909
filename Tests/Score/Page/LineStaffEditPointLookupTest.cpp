// A line staff finds its drag handles by where they were drawn, by key and by kind, draws them,
// and moves the handles of every selected symbol together as one undo step.
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/OperationTestDocument.h"
#include "Support/RecordingScoreDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;

constexpr int32_t kNoteKind = 6;
constexpr int32_t kStemKind = 5;

// One staff over two measures on one line of a letter page, with three quarter chords of one
// note each in the first measure.
struct ChordLine
{
    static constexpr uint32_t kPositions[3] = {0x88004, 0x88002, 0x88006};

    ChordLine()
    {
        test::ScoreBuilder& grid = doc.Builder().AddPart(1, 2);
        grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        for (int i = 0; i < 3; ++i)
            pStems[i] = grid.Chord(0, 0, 16384 * i, 0, 4, 0, {kPositions[i]});
        doc.Builder().PageTemplate(0, 77724, 100584);
        doc.Finish();
        doc.Builder().Score().RearrangePages(nullptr);
        Line().CreateRectangles(false);
    }
    CZAZSystem& Line() { return *doc.Builder().Part(0).GetFirstPage()->GetSystems().front(); }
    CZAZStaff& Staff() { return *Line().GetFirstNonOssiaStaff(); }
    CEditShapePoint::Pool& Pool() { return *Staff().GetEditPointPool(); }
    CNoteChunk* Note(int i) { return pStems[i]->GetFirstNote(); }
    void SelectChord(int i)
    {
        pStems[i]->Select();
        Note(i)->Select();
    }
    CEditShapePoint* NotePoint(int i)
    {
        Staff().GetEditPoints();
        const auto& held = Note(i)->GetEditShapePointIndexes();
        return held.size() == 1 ? &Pool()[held.front()] : nullptr;
    }

    OperationTestDocument doc;
    CStemChunk* pStems[3] = {};
};

TEST(LineStaffEditPointLookupTest, FindsAHandleWithinThreeUnitsOfWhereItWasDrawn)
{
    ChordLine line;
    CZAZStaff& staff = line.Staff();
    const std::vector<int>& listed = staff.GetEditPoints();
    ASSERT_GE(listed.size(), 3u);
    // Every handle far away, but the first two listed drawn two units apart.
    for (size_t i = 0; i < listed.size(); ++i) {
        line.Pool()[listed[i]].m_nDrawnX = 1000 * static_cast<int32_t>(i + 1);
        line.Pool()[listed[i]].m_nDrawnY = 50000;
    }
    CEditShapePoint& first = line.Pool()[listed[0]];
    CEditShapePoint& second = line.Pool()[listed[1]];
    first.m_nDrawnX = 100;
    first.m_nDrawnY = 200;
    second.m_nDrawnX = 102;
    second.m_nDrawnY = 200;

    struct Case
    {
        int32_t x;
        int32_t y;
        const CEditShapePoint* pExpected;
    };
    const Case cases[] = {
        {100, 200, &first},  {97, 197, &first},
        {103, 203, &first},  {96, 200, nullptr},
        {100, 196, nullptr}, {100, 204, nullptr},
        {101, 200, &first},  {105, 203, &second},
        {106, 200, nullptr}, {1000 * 3, 50000 + 3, &line.Pool()[listed[2]]},
    };
    for (const Case& c : cases)
        EXPECT_EQ(staff.FindEditShapePoint(CPoint(c.x, c.y)), c.pExpected) << c.x << ", " << c.y;
}

TEST(LineStaffEditPointLookupTest, FindsAHandleByKeyOrByMoveTypeAndIndex)
{
    ChordLine line;
    CZAZStaff& staff = line.Staff();
    for (int i = 0; i < 3; ++i) {
        CEditShapePoint* pPoint = line.NotePoint(i);
        ASSERT_NE(pPoint, nullptr) << "chord " << i;
        const EditShapeKey key{line.Note(i)->GetID(), kESMoveVertical, kNoteKind};
        EXPECT_EQ(pPoint->GetKey(), key) << "chord " << i;
        EXPECT_EQ(staff.FindEditShapePoint(key), pPoint) << "chord " << i;
        EXPECT_EQ(staff.FindEditShapePoint(EditShapeKey{key.nChunkKey, kESMoveFree, kNoteKind}), nullptr);
        EXPECT_EQ(staff.FindEditShapePoint(EditShapeKey{key.nChunkKey, kESMoveVertical, kStemKind}), nullptr);
    }
    EXPECT_EQ(staff.FindEditShapePoint(EditShapeKey{0, kESMoveVertical, kNoteKind}), nullptr);

    // By move type and index: the first listed handle of that kind.
    CEditShapePoint* pFirstNote = nullptr;
    for (int index : staff.GetEditPoints()) {
        if (line.Pool()[index].GetChunkIndex() == kNoteKind) {
            pFirstNote = &line.Pool()[index];
            break;
        }
    }
    ASSERT_NE(pFirstNote, nullptr);
    EXPECT_EQ(staff.FindEditShapePoint(kESMoveVertical, kNoteKind), pFirstNote);
    EXPECT_EQ(staff.FindEditShapePoint(kESMoveFree, kNoteKind), nullptr);
    CEditShapePoint* pStemPoint = staff.FindEditShapePoint(pFirstNote->GetMoveType(), kStemKind);
    ASSERT_NE(pStemPoint, nullptr);
    EXPECT_EQ(pStemPoint->GetChunkIndex(), kStemKind);
    EXPECT_NE(dynamic_cast<CStemChunk*>(pStemPoint->GetChunk()), nullptr);
}

TEST(LineStaffEditPointLookupTest, DrawsEveryListedHandle)
{
    ChordLine line;
    test::RecordingScoreDC dc;
    line.Staff().DrawEditShapePoints(&dc);
    // Position, extended pitch, move type, index in the symbol: the noteheads, spaced a quarter
    // apart, the stem ends beside them (down from the middle line and above, up below it), the two
    // handles of each event, the barline half way along the indented line and the closing one at
    // its end.
    const std::vector<std::string> expected = {
        "DrawEditShapePoint(7205, 0x8800400, 1, 6)",  "DrawEditShapePoint(12652, 0x8800200, 1, 6)",
        "DrawEditShapePoint(18099, 0x8800600, 1, 6)", "DrawEditShapePoint(6863, 0x87ffd00, 1, 5)",
        "DrawEditShapePoint(12995, 0x8800900, 1, 5)", "DrawEditShapePoint(17757, 0x87fff00, 1, 5)",
        "DrawEditShapePoint(6863, 0x801200, 2, 1)",   "DrawEditShapePoint(6863, 0x7ff600, 2, 1)",
        "DrawEditShapePoint(12310, 0x801200, 2, 1)",  "DrawEditShapePoint(12310, 0x7ff600, 2, 1)",
        "DrawEditShapePoint(17757, 0x801200, 2, 1)",  "DrawEditShapePoint(17757, 0x7ff600, 2, 1)",
        "DrawEditShapePoint(28651, 0x800800, 2, 4)",  "DrawEditShapePoint(57302, 0x800800, 2, 2)"};
    EXPECT_EQ(dc.calls, expected);
}

// Only the handles of selected symbols move, each by the same offset, in one undo step.
TEST(LineStaffEditPointLookupTest, MultiMoveMovesTheHandlesOfSelectedSymbolsOnly)
{
    ChordLine line;
    CZAZStaff& staff = line.Staff();
    line.SelectChord(0);
    line.SelectChord(2);
    ASSERT_TRUE(line.NotePoint(0)->ReadyForMultiMove());
    ASSERT_FALSE(line.NotePoint(1)->ReadyForMultiMove());
    test::ExpectUndoRedoBytes(
        line.doc,
        [&](OperationTestDocument&, CScoreOperator& op) {
            staff.DoMultiMoveBy(&op, 0, 2 * 256, kNoteKind, kESMoveVertical);
        },
        "multi move");
    EXPECT_EQ(line.Note(0)->GetPosition(), ChordLine::kPositions[0] + 2);
    EXPECT_EQ(line.Note(1)->GetPosition(), ChordLine::kPositions[1]);
    EXPECT_EQ(line.Note(2)->GetPosition(), ChordLine::kPositions[2] + 2);
    EXPECT_EQ(line.doc.UndoManager().GetUndoStackLength(), 1);

    // Another kind of handle, or another move type, moves nothing.
    const int32_t steps = line.doc.UndoManager().GetUndoStackLength();
    line.doc.Operator().BeginOperation(0);
    staff.DoMultiMoveBy(&line.doc.Operator(), 0, 2 * 256, kStemKind + 100, kESMoveVertical);
    staff.DoMultiMoveBy(&line.doc.Operator(), 0, 2 * 256, kNoteKind, kESMoveFree);
    line.doc.Operator().FinishOperation();
    EXPECT_EQ(line.doc.UndoManager().GetUndoStackLength(), steps);
    EXPECT_EQ(line.Note(0)->GetPosition(), ChordLine::kPositions[0] + 2);
}

// A drag of a selected symbol's handle moves every selected handle of its kind on the staff by
// the same offset; an unselected symbol's handle moves alone.
TEST(LineStaffEditPointLookupTest, DragOfASelectedHandleMovesTheSelection)
{
    ChordLine line;
    line.SelectChord(0);
    line.SelectChord(2);
    CEditShapePoint* pPoint = line.NotePoint(2);
    line.doc.Operator().BeginOperation(0);
    pPoint->MovePointTo(pPoint->GetX() + 50, pPoint->GetY() - 256, &line.doc.Operator());
    line.doc.Operator().FinishOperation();
    EXPECT_EQ(line.Note(0)->GetPosition(), ChordLine::kPositions[0] - 1);
    EXPECT_EQ(line.Note(1)->GetPosition(), ChordLine::kPositions[1]);
    EXPECT_EQ(line.Note(2)->GetPosition(), ChordLine::kPositions[2] - 1);

    CEditShapePoint* pAlone = line.NotePoint(1);
    line.doc.Operator().BeginOperation(0);
    pAlone->MovePointTo(pAlone->GetX(), pAlone->GetY() + 3 * 256, &line.doc.Operator());
    line.doc.Operator().FinishOperation();
    EXPECT_EQ(line.Note(1)->GetPosition(), ChordLine::kPositions[1] + 3);
    EXPECT_EQ(line.Note(0)->GetPosition(), ChordLine::kPositions[0] - 1);
}

} // namespace
} // namespace vq
