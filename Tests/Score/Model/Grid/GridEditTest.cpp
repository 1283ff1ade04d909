// Edits of the whole grid: emptying columns, clearing a part down to one cell, the layout a new
// staff takes from its model, and the error marks a change of meter sets.

#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using vq::CMeasure;
using vq::CSystemManager;
using vq::CTimeSignatureChunk;
using vq::test::LoadGrid;
using vq::test::ScoreBuilder;

// The chords here share one pitch, since the checks look at measures, barlines and meters and
// never at a note.
constexpr uint32_t kMiddle = 0x88004;

// The 3/4 and the key sit in the middle one of three columns, and barline 2 closes it, because
// barline n stands to the left of column n. So the test sees what the emptied column keeps and
// what the next one inherits.
TEST(GridEditTest, RemoveContentsEmptiesTheColumnAndLetsTheEarlierMeterRunOn)
{
    ScoreBuilder score(2, 3);
    score.Time(0, 4, 4).Time(1, 3, 4).Key(0, 1, 2).Barline(2, vq::BARLINE_DOUBLE);
    score.Clef(0, 0, vq::CLEF_TREBLE).Clef(0, 1, vq::CLEF_BASS);
    score.Chord(0, 1, 1000, 0, 4, 0, {kMiddle});
    score.Rest(1, 1, 1000, 0, 2);
    // The two rows get opposite visibility, so setting all measures to one state would fail one of
    // the checks below.
    score.Measure(0, 1)->Show(nullptr, false);
    score.Measure(1, 1)->Show(nullptr, true);
    score.Measure(1, 1)->SetRepeatLastMeasureDirect(true);
    // The pointer is taken before the edit and compared by identity. Columns 1 and 2 were under
    // the 3/4 and must afterwards return this very chunk of column 0.
    CTimeSignatureChunk* pFourFour = score.System(0)->GetTimeSignature();

    score.System(1)->RemoveContents(nullptr);
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(score.Measure(row, 1)->GetChunks().IsEmpty()) << row;
        EXPECT_FALSE(score.Measure(row, 1)->GetRepeatLastMeasure()) << row;
    }
    // Emptying keeps what is shown, the key and the barlines' types.
    EXPECT_TRUE(score.Measure(1, 1)->IsShown());
    EXPECT_FALSE(score.Measure(0, 1)->IsShown());
    EXPECT_TRUE(score.Measure(0, 1)->IsKeySignatureFirst());
    EXPECT_EQ(score.GetBarline(2)->GetProperty(vq::BARLINE_PARAM_TYPE), vq::BARLINE_DOUBLE);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(score.System(column)->GetTimeSignature(), pFourFour) << column;
    // The clef change is gone: the bass clef no longer reaches the next measure.
    ASSERT_NE(score.Measure(0, 2)->GetBeginingClef(), nullptr);
    EXPECT_EQ(score.Measure(0, 2)->GetBeginingClef()->GetClefType(), vq::CLEF_TREBLE);
    EXPECT_EQ(score.Manager().CheckGrid(), CSystemManager::GridError::None);
}

// The remaining system keeps column 0's width of 5000 but ends at the last barline of the old
// grid. The meters go altogether, even the 4/4 of column 0.
TEST(GridEditTest, RemoveAllButOneLeavesAnEmptyCellBetweenTheOuterBarlines)
{
    ScoreBuilder score(3, 4);
    score.Time(0, 4, 4).Time(2, 2, 4).Key(2, 3, 1).Barline(4, vq::BARLINE_DOUBLE).Width(0, 5000);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            score.Chord(row, column, 1000, 0, 4, 0, {kMiddle});
    }
    // The surviving cell is selected on purpose, so the check for an unselected measure fails if
    // the edit skips it.
    score.Measure(0, 0)->SelectMeasure();
    // Index 4 is the last of five barlines. It has to be fetched now, because a grid of one system
    // has just barlines 0 and 1.
    vq::CBarlineChunk* pFinal = score.GetBarline(4);

    score.Manager().RemoveAllButOne(nullptr);
    CSystemManager& manager = score.Manager();
    ASSERT_EQ(manager.GetNumOfStaffs(), 1);
    ASSERT_EQ(manager.GetNumOfSystems(), 1u);
    EXPECT_EQ(manager.CheckGrid(), CSystemManager::GridError::None);
    const CMeasure* pLeft = score.Measure(0, 0);
    EXPECT_TRUE(pLeft->GetChunks().IsEmpty());
    EXPECT_FALSE(pLeft->IsMeasureSelected());
    EXPECT_EQ(score.System(0)->GetTimeSignature(), nullptr);
    EXPECT_EQ(score.System(0)->GetFavouriteWidth(), 5000);
    EXPECT_EQ(score.System(0)->GetEndBarline(), pFinal);
    EXPECT_EQ(pFinal->GetProperty(vq::BARLINE_PARAM_TYPE), vq::BARLINE_DOUBLE);

    const auto loaded = LoadGrid(score.Save());
    EXPECT_TRUE(loaded->IsValid());
}

// A normal staff takes the ossia staves above it along; when they reach the top the part must
// still keep a staff.
TEST(GridEditTest, RemoveAllButOneKeepsAStaffUnderAnOssiaAtTheTop)
{
    ScoreBuilder score(2, 2);
    CSystemManager& manager = score.Manager();
    // The last argument is the row, so the ossia staff lands above the two normal staves. The next
    // call gives that row its measures.
    manager.InsertNewStaff(0, vq::STAFF_OSSIA_ABOVE, 0);
    manager.InsertNewMeasuresToStaff(0, nullptr, &score.Generator());
    ASSERT_EQ(manager.GetNumOfStaffs(), 3);

    manager.RemoveAllButOne(nullptr);
    ASSERT_EQ(manager.GetNumOfStaffs(), 1);
    // Keeping row 0 merely by its position would leave the ossia staff; the staff that stays must
    // be a normal one.
    EXPECT_FALSE(score.Staff(0)->IsOssia());
    EXPECT_EQ(manager.CheckGrid(), CSystemManager::GridError::None);
}

TEST(GridEditTest, NewStaffTakesTheModelsLayoutScaledForOssiaStaves)
{
    struct Case
    {
        vq::STAFF_TYPE model;
        vq::STAFF_TYPE added;
        int32_t top;
        int32_t bottom;
        int32_t line;
    };
    // From a normal to an ossia staff the outer distances shrink to a quarter and the line
    // distance to three quarters: 1000, 2000 and 600 become 250, 500 and 450. The other way
    // multiplies by 4 and by 4/3, giving 4000, 8000 and 800. Two ossia staves keep the values,
    // even when one is above and one below.
    const Case cases[] = {
        {vq::STAFF_NORMAL, vq::STAFF_NORMAL, 1000, 2000, 600},
        {vq::STAFF_NORMAL, vq::STAFF_OSSIA_ABOVE, 250, 500, 450},
        {vq::STAFF_OSSIA_BELOW, vq::STAFF_NORMAL, 4000, 8000, 800},
        {vq::STAFF_OSSIA_ABOVE, vq::STAFF_OSSIA_BELOW, 1000, 2000, 600},
    };
    for (const Case& c : cases) {
        ScoreBuilder score(1, 2);
        score.Staff(0)->SetStaffType(c.model);
        for (int column = 0; column < 2; ++column) {
            CMeasure* pModel = score.Measure(0, column);
            pModel->SetFavouriteDistances(nullptr, 1000, 2000, 600);
            // The lyric position and the line count differ by column, so a copy from the wrong
            // column's model would be caught.
            pModel->SetFavouriteMeasureParamDirect(CMeasure::kLyricPosition, 0x08700000 + column);
            pModel->SetFavouriteMeasureParamDirect(CMeasure::kLineCount, 1 + column);
            pModel->SetFavouriteMeasureParamDirect(CMeasure::kBottomLineStep, 32772);
            pModel->SetFavouriteMeasureParamDirect(CMeasure::kHiddenLines, 1);
        }
        // The staff goes into row 1, under its model, and gets its measures from the second call,
        // which finds it by its ID. Both must run before Measure(1, column) has a cell to return.
        vq::CStaff* pNew = score.Manager().InsertNewStaff(0, c.added, 1);
        score.Manager().CreateMeasuresForNewStaff(nullptr, pNew->GetID(), score.Staff(0));
        for (int column = 0; column < 2; ++column) {
            const CMeasure* pMeasure = score.Measure(1, column);
            ASSERT_NE(pMeasure, nullptr);
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance), c.top) << c.model << c.added;
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomDistance), c.bottom) << c.model << c.added;
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance), c.line) << c.model << c.added;
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLyricPosition), 0x08700000 + column);
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount), 1 + column);
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep), 32772);
            // The hidden lines and the visibility stay the new measure's own.
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kHiddenLines), 0);
            EXPECT_FALSE(pMeasure->IsShown());
        }
    }

    // With visibility, the shown state and the repeat mark go along too.
    ScoreBuilder score(2, 1);
    score.Measure(0, 0)->SetRepeatLastMeasureDirect(true);
    score.Measure(0, 0)->CopyPropertiesTo(score.Measure(1, 0), nullptr, true, false);
    EXPECT_TRUE(score.Measure(1, 0)->IsShown());
    EXPECT_TRUE(score.Measure(1, 0)->GetRepeatLastMeasure());
}

// Two staves of one column: four quarters above, three below.
TEST(GridEditTest, ANewMeterMarksTheMeasuresThatDoNotFillIt)
{
    struct Case
    {
        int32_t numerator;
        bool locked;
        bool topError;
        bool bottomError;
    };
    // Unlocked, the column's longest voice is the measure: a shorter staff marks the column.
    const Case cases[] = {{3, true, true, false}, {4, true, false, true}, {3, false, true, true}};
    // Against 3/4 the four quarters above are too long and the three below fit; against 4/4 the
    // lower staff is one short. In the unlocked 3/4 case the longest voice lasts four quarters, so
    // the upper staff differs from the meter and the lower one from the column.
    for (const Case& c : cases) {
        ScoreBuilder score(2, 1);
        for (int beat = 0; beat < 4; ++beat) {
            score.Chord(0, 0, 1000 * beat, 0, 4, 0, {kMiddle});
            if (beat < 3)
                score.Chord(1, 0, 1000 * beat, 0, 4, 0, {kMiddle});
        }
        score.System(0)->SetFavouriteSystemParamDirect(vq::CSystem::kLockToTimeSignature, c.locked ? 1 : 0);
        // The lock and the time positions have to be in place before the meter arrives, because
        // the marks are checked right after AssociateToSystem, without another setup call.
        score.System(0)->SetupTimePositions();
        auto* pTime = new CTimeSignatureChunk(score.Generator().GetNewID());
        pTime->Set(c.numerator, 4, false);
        pTime->AssociateToSystem(score.System(0), true);
        EXPECT_EQ(score.Measure(0, 0)->HasError(), c.topError) << c.numerator << c.locked;
        EXPECT_EQ(score.Measure(1, 0)->HasError(), c.bottomError) << c.numerator << c.locked;
    }
}

} // namespace
