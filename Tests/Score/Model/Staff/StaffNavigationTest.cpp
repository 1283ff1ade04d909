// A staff's walks across its measure slots, its ossia staves (counted, found, made and tidied)
// and the grand-staff test.

#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreTestObjects.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Checks how a staff finds its neighbours: ossia rows above and below it, chunks and measures
// along its slots, and staves joined to it as a grand staff. Ossias are rows of the same grid, so
// making one shifts the position of the staves beneath it, and pointers taken earlier are more
// reliable than row numbers. Most calls pass a null operator and edit directly; one test creates
// ossias through an operator to check undo. The tag below marks the chunks that make a measure
// count as carrying an ossia.
constexpr uint32_t kOssiaPiece = ZAZTag("oss~");

TEST(StaffNavigationTest, TopOssiasAreIndexedFromTheTopAndAFourthGoesDirectlyAbove)
{
    // Three ossias inserted at row 0 push the two normal staves to rows 3 and 4, five rows in all.
    ScoreBuilder grid(2, 2);
    for (int i = 0; i < 3; ++i)
        grid.OssiaRow(0, STAFF_OSSIA_ABOVE);
    CStaff* pNormal = grid.Staff(3);
    CMeasure* pModel = pNormal->GetMeasureRef(0);
    // Only slot 0 of the model staff gets these distances. Both slots of the new ossia must show
    // 1000 and 500 later, so the first measure serves as the pattern for the whole row.
    pModel->SetFavouriteDistances(nullptr, 1000, 1100, 500);

    EXPECT_EQ(pNormal->GetTopOssiasCount(), 3);
    EXPECT_EQ(pNormal->GetBottomOssiasCount(), 0);
    EXPECT_EQ(pNormal->GetTopOssia(0), grid.Staff(0));
    EXPECT_EQ(pNormal->GetTopOssia(2), grid.Staff(2));
    EXPECT_EQ(pNormal->GetTopOssia(3), nullptr);
    // An ossia has no ossias of its own: the count is -1, not 0, and both lookup and creation give
    // null.
    EXPECT_EQ(grid.Staff(1)->GetTopOssiasCount(), -1);
    EXPECT_EQ(grid.Staff(1)->GetTopOssia(0), nullptr);
    EXPECT_EQ(grid.Staff(1)->GetCreateTopOssia(nullptr, 0, pNormal), nullptr);
    // Only normal staves are numbered here, so row 3 is number 0 despite the three rows above it.
    EXPECT_EQ(pNormal->GetNumberNoOssia(), 0);
    EXPECT_EQ(grid.Staff(0)->GetNumberNoOssia(), -1);

    // Index 1 would leave a gap, as there is no bottom ossia 0 yet. The call refuses and adds no
    // row.
    EXPECT_EQ(pNormal->GetCreateBottomOssia(nullptr, 1, pNormal), nullptr);
    EXPECT_EQ(grid.Manager().GetNumOfStaffs(), 5);

    // Index 3 is the next free one, so a staff is made. It takes row 3, directly above the normal
    // staff, which moves to row 4.
    CStaff* pFourth = pNormal->GetCreateTopOssia(nullptr, 3, pNormal);
    ASSERT_NE(pFourth, nullptr);
    EXPECT_EQ(grid.Manager().GetNumOfStaffs(), 6);
    EXPECT_EQ(pFourth->GetStaffType(), STAFF_OSSIA_ABOVE);
    EXPECT_EQ(pFourth->GetPosition(), 3);
    EXPECT_EQ(pNormal->GetPosition(), 4);
    EXPECT_EQ(pNormal->GetTopOssia(3), pFourth);
    for (size_t slot = 0; slot < 2; ++slot) {
        const CMeasure* pMeasure = pFourth->GetMeasureRef(slot);
        ASSERT_NE(pMeasure, nullptr);
        EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance), 1000);
        EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance), 500);
    }

    // The last staff of the grid gets its bottom ossia on a new last row.
    CStaff* pLast = grid.Staff(5);
    CStaff* pBelow = pLast->GetCreateBottomOssia(nullptr, 0, pLast);
    ASSERT_NE(pBelow, nullptr);
    EXPECT_EQ(pBelow->GetPosition(), 6);
    EXPECT_EQ(pLast->GetBottomOssia(0), pBelow);
    EXPECT_EQ(pLast->GetNextStaff(), pBelow);
    EXPECT_EQ(pBelow->GetNextStaff(), nullptr);
    EXPECT_EQ(grid.Staff(0)->GetPrevStaff(), nullptr);
    EXPECT_TRUE(grid.ReloadsStable());
}

TEST(StaffNavigationTest, CreatingAnOssiaIsOneUndoStep)
{
    OperationTestDocument doc;
    doc.Builder().AddPart(2, 3);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& d, CScoreOperator& op) {
            CStaff* pStaff = d.Staff(1);
            // A failed ASSERT_NE leaves only this lambda, not the test, and needs it to return
            // void.
            ASSERT_NE(pStaff->GetCreateTopOssia(&op, 0, pStaff), nullptr);
            ASSERT_NE(pStaff->GetCreateBottomOssia(&op, 0, pStaff), nullptr);
        },
        "ossia above and below");
    EXPECT_EQ(doc.Manager()->GetNumOfStaffs(), 4);
}

TEST(StaffNavigationTest, ManageOssiaStaffShowsPiecesAndEmptiesTheRest)
{
    ScoreBuilder grid(1, 3);
    grid.OssiaRow(0, STAFF_OSSIA_ABOVE);
    CStaff* pOssia = grid.Staff(0);
    grid.Clef(0, 0, CLEF_TREBLE).Rest(0, 0, 100, 0, 4);
    // Each measure starts with the visibility opposite to the expected one: 0 and 2 are shown and
    // must be hidden, while 1 holds the piece and must be shown. A call that did nothing would
    // fail in all three.
    grid.Measure(0, 0)->Show(nullptr, true);
    grid.Measure(0, 2)->Show(nullptr, true);
    grid.Place<test::TestSimpleChunk>(0, 1, 200, kOssiaPiece);
    grid.Measure(0, 1)->Show(nullptr, false);

    EXPECT_TRUE(pOssia->ManageOssiaStaff(nullptr));
    EXPECT_FALSE(grid.Measure(0, 0)->IsShown());
    // Emptying spares the clef: the rest goes, and the clef is the one chunk left.
    ASSERT_EQ(grid.Measure(0, 0)->GetChunks().GetCount(), 1u);
    EXPECT_EQ((*grid.Measure(0, 0)->GetChunks().begin())->GetTag(), CClefChunk::kTag);
    EXPECT_TRUE(grid.Measure(0, 1)->IsShown());
    EXPECT_FALSE(grid.Measure(0, 2)->IsShown());

    // Without any ossia piece the staff no longer carries an ossia.
    grid.Measure(0, 1)->RemoveChunk(grid.Measure(0, 1)->GetFirstChunk(kOssiaPiece), true, nullptr);
    EXPECT_FALSE(pOssia->ManageOssiaStaff(nullptr));
    EXPECT_FALSE(grid.Measure(0, 1)->IsShown());
    // A normal staff answers true without any piece, so false is kept for ossia rows that no
    // longer carry one.
    EXPECT_TRUE(grid.Staff(1)->ManageOssiaStaff(nullptr));
}

TEST(StaffNavigationTest, WalksCrossMeasuresAndStopAtAnEmptySlot)
{
    // Column 1 holds a measure without notes, which the walks must pass; the end of the test swaps
    // it for an empty slot, which must stop them.
    ScoreBuilder grid(1, 4);
    CStemChunk* pFirst = grid.Chord(0, 0, 100, 0, 4, 0, {0x88000});
    CStemChunk* pGrace = grid.Chord(0, 0, 200, 0, 5, 0, {0x88000}, kGraceAcciaccatura);
    CStemChunk* pThird = grid.Chord(0, 2, 300, 1, 4, 0, {0x88000});
    CStemChunk* pLast = grid.Chord(0, 3, 400, 0, 4, 0, {0x88000});
    const CStaff& staff = *grid.Staff(0);
    CVerticalEventChunk* pFirstVE = pFirst->GetVE();
    CVerticalEventChunk* pGraceVE = pGrace->GetVE();

    EXPECT_EQ(staff.GetNextVE(nullptr), pFirstVE);
    EXPECT_EQ(staff.GetPrevVE(pFirstVE), nullptr);
    EXPECT_EQ(staff.GetNextVE(pFirstVE), pGraceVE);
    EXPECT_EQ(staff.GetNextNoGraceVE(pFirstVE), pThird->GetVE());
    EXPECT_EQ(staff.GetPrevNoGraceVE(pThird->GetVE()), pFirstVE);
    EXPECT_EQ(staff.GetPrevVE(pThird->GetVE()), pGraceVE);
    EXPECT_EQ(staff.FindNextStemInVoice(pFirst, 1), pThird);
    // The stem just before pLast is pThird in voice 1, so the search in voice 0 goes on back to
    // the grace stem; unlike the NoGrace walks, it does not skip grace notes.
    EXPECT_EQ(staff.FindPrevStemInVoice(pLast, 0), pGrace);
    EXPECT_EQ(staff.GetNextStem(pFirst), pGrace);
    EXPECT_EQ(staff.FindNextStemInVoice(nullptr, 4), nullptr);
    EXPECT_EQ(staff.GetNextMeasure(nullptr), grid.Measure(0, 0));
    EXPECT_EQ(staff.GetNextMeasure(grid.Measure(0, 3)), nullptr);
    EXPECT_EQ(staff.GetPrevMeasure(grid.Measure(0, 0)), nullptr);
    EXPECT_TRUE(staff.ContainsVoice(1));
    EXPECT_FALSE(staff.ContainsVoice(4));
    // Stems hang on their vertical events, so this walk does not find them by tag even though
    // three more follow.
    EXPECT_EQ(staff.GetNextChunk(pFirstVE, CStemChunk::kTag), nullptr);
    EXPECT_EQ(staff.GetPrevChunk(pLast->GetVE(), CVerticalEventChunk::kTag), pThird->GetVE());
    EXPECT_FALSE(staff.HasSelected(0));
    pThird->Select();
    EXPECT_TRUE(staff.HasSelected(0));

    for (int column = 0; column < 4; ++column) {
        grid.Measure(0, column)->Show(nullptr, column == 2);
        // Shown and laid out are separate states. Column 2 is shown but not laid out, so it should
        // be visible without being visible yet.
        grid.Measure(0, column)->SetLaidOut(false);
    }
    EXPECT_EQ(staff.GetFirstVisibleMeasure(), grid.Measure(0, 2));
    EXPECT_TRUE(staff.HasShouldBeVisibleMeasure());
    EXPECT_FALSE(staff.HasVisibleMeasure());
    grid.Measure(0, 2)->Show(nullptr, false);
    EXPECT_FALSE(staff.HasShouldBeVisibleMeasure());

    // An empty slot ends the walk, though later slots hold stems.
    CMeasure* pTaken = grid.Staff(0)->RemoveMeasureAtPos(1, true);
    EXPECT_EQ(staff.GetNextStem(pGrace), nullptr);
    EXPECT_EQ(staff.GetNextVE(pGraceVE), nullptr);
    // With the measure back in slot 1 the walk reaches column 2 again; the later slots had kept
    // their places.
    grid.Staff(0)->SetMeasure(1, pTaken);
    EXPECT_EQ(staff.GetNextVE(pGraceVE), pThird->GetVE());
}

TEST(StaffNavigationTest, GrandStaffConnection)
{
    ScoreBuilder grid(4, 1);
    grid.GrandStaff(0, 2);
    // Row 3 is left without bracketing, so it belongs to no grand staff in the first round.
    grid.Staff(3)->SetBracketing(nullptr, 0);
    struct Case
    {
        int from;
        int to;
        bool expected;
    };
    // The order of the two staves does not matter, and a staff is connected with itself.
    const Case cases[] = {{0, 2, true}, {2, 0, true}, {1, 0, true}, {1, 1, true}, {0, 3, false}, {3, 2, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid.Staff(c.from)->IsGrandStaffConnectedWith(grid.Staff(c.to)), c.expected)
            << c.from << " to " << c.to;
    }
    grid.GrandStaff(0, 1);
    grid.GrandStaff(2, 3);
    // All four staves are now in a grand staff, but in two different ones. Rows 1 and 2 are direct
    // neighbours and still not connected.
    EXPECT_FALSE(grid.Staff(0)->IsGrandStaffConnectedWith(grid.Staff(2)));
    EXPECT_FALSE(grid.Staff(2)->IsGrandStaffConnectedWith(grid.Staff(1)));
}

} // namespace
} // namespace vq
