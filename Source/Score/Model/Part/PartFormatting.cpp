// The part's formatting passes over every system or measure, and the unification of its
// signatures, clefs and spaces.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/ScoreWalk.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Time/PlaybackOrder.h"

#include <algorithm>
#include <numeric>

namespace vq {

namespace {

// These parameter numbers index SetFavouriteSystemParam and agree with the set-up code, which also
// uses 0 for the distance above and 1 for the left indent.
constexpr int kParamAbove = 0;
constexpr int kParamLeftIndent = 1;
constexpr int kParamRightIndent = 2;
// Must equal the number of StepProgress calls in UnifyScore, or the progress bar ends short of or
// beyond its range.
constexpr int kUnifySteps = 6;

// Visits the columns in order and hands each its index; a null manager gives no visits and an
// empty column is skipped. The count is read again on every turn.
template <class Visit>
void EveryPartSystem(CSystemManager* pManager, Visit visit)
{
    for (size_t column = 0; pManager && column < pManager->GetNumOfSystems(); ++column) {
        if (CSystem* pSystem = pManager->GetSystemRef(static_cast<int>(column)))
            visit(*pSystem, column);
    }
}

// Goes column by column and, within a column, row by row, so all staves of one column are visited
// before the next column starts.
template <class Visit>
void EveryPartMeasure(CSystemManager* pManager, Visit visit)
{
    EveryPartSystem(pManager, [&](CSystem& system, size_t) {
        for (size_t row = 0; row < system.GetNumMeasures(); ++row) {
            if (CMeasure* pMeasure = system.GetMeasureRef(static_cast<int>(row)))
                visit(*pMeasure);
        }
    });
}

void StepProgress(CProgressInterface* pProgress)
{
    if (pProgress)
        pProgress->Step();
}

} // namespace

void CPart::Repunctuate(CScoreOperator* pOperator)
{
    if (m_pManager)
        m_pManager->Punctuate(pOperator);
}

// Gives nIndent to column 0 and sets the other left indents and all the right ones to 0, so
// earlier indents are overwritten.
void CPart::SetupIdents(CScoreOperator* pOperator, int32_t nIndent)
{
    EveryPartSystem(m_pManager.get(), [&](CSystem& system, size_t column) {
        system.SetFavouriteSystemParam(pOperator, kParamLeftIndent, column == 0 ? nIndent : 0);
        system.SetFavouriteSystemParam(pOperator, kParamRightIndent, 0);
    });
}

void CPart::SetupSpacing(CScoreOperator* pOperator, int32_t nAbove, int32_t nTop, int32_t nBottom)
{
    EveryPartSystem(m_pManager.get(),
                    [&](CSystem& system, size_t) { system.SetFavouriteSystemParam(pOperator, kParamAbove, nAbove); });
    // SetFavouriteDistances takes all three distances at once, so the measure's own line distance
    // is read back and passed in unchanged.
    EveryPartMeasure(m_pManager.get(), [&](CMeasure& measure) {
        measure.SetFavouriteDistances(pOperator, nTop, nBottom,
                                      measure.GetFavouriteMeasureParam(CMeasure::kLineDistance));
    });
}

void CPart::SetupLineDistances(CScoreOperator* pOperator, int32_t nLineDistance)
{
    // The counterpart of SetupSpacing: here top and bottom are read back and only the line
    // distance changes.
    EveryPartMeasure(m_pManager.get(), [&](CMeasure& measure) {
        measure.SetFavouriteDistances(pOperator, measure.GetFavouriteMeasureParam(CMeasure::kTopDistance),
                                      measure.GetFavouriteMeasureParam(CMeasure::kBottomDistance), nLineDistance);
    });
}

void CPart::RecalculateObjects()
{
    if (m_pManager)
        EveryStaff(*m_pManager, [](CStaff& staff) { staff.RecalculateLongSymbols(); });
}

// Runs the passes in a fixed order inside one operation. A pass that is switched off still
// advances the progress, so the six steps always add up.
void CPart::UnifyScore(CScoreOperator* pOperator, CProgressInterface* pProgress, const CUnifyScoreSettings& settings,
                       CSystem* pSystem)
{
    if (!m_pManager)
        return;
    if (pOperator)
        pOperator->BeginOperation(kUnifyScoreName);
    if (pProgress)
        pProgress->BeginSubproces(kUnifySteps);
    m_pManager->RemoveDuplicateSignatures(pOperator, pProgress);
    StepProgress(pProgress);
    RemoveUselessClefs(pOperator);
    StepProgress(pProgress);
    if (settings.bUnifyKeys) {
        if (settings.bKeysFromFirstMeasure)
            m_pManager->UnifyKeySignatures_BasedOnFirstMeasure(pOperator);
        else
            m_pManager->UnifyKeySignatures_BasedOnFirstStaff(pOperator);
    }
    StepProgress(pProgress);
    if (settings.bUnifyTimes)
        m_pManager->UnifyTimeSignatures_BasedOnFirstSystem(pOperator);
    StepProgress(pProgress);
    if (settings.bUnifyClefs)
        m_pManager->UnifyClefSigns_BasedOnFirstMeasure(pOperator, settings.nClefOption == 1);
    StepProgress(pProgress);
    if (settings.bUnifySpaces) {
        // Without a chosen system the first column is the reference, even when the settings ask
        // for the chosen one.
        const CSystem* pReference = settings.bSpacesFromFirstSystem || !pSystem ? m_pManager->GetSystemRef(0) : pSystem;
        m_pManager->UnifySpaces_BasedOnSystem(pOperator, pReference);
    }
    StepProgress(pProgress);
    if (pProgress)
        pProgress->EndSubproces();
    if (pOperator)
        pOperator->FinishOperation();
    // Pages are laid out once, after the operation is finished, and not after each pass.
    RearrangePages();
}

// Folds the staves' divisions into their least common multiple: staves needing 4 and 6 give 12. A
// part without a manager or staves gives 1.
int CPart::CalculateOptimalDurationDivision() const
{
    int division = 1;
    if (m_pManager) {
        EveryStaff(*m_pManager, [&division](const CStaff& staff) {
            // Raising a staff's result to at least 1 matters, since a single 0 would turn the
            // whole multiple into 0.
            division = std::lcm(division, std::max(staff.CalculateOptimalDurationDivision(), 1));
        });
    }
    return division;
}

void CPart::SetupPlaybackOrder(CPlaybackOrder& order) const
{
    CPlaybackOrderGenerator(m_pManager.get()).Generate(order);
}

} // namespace vq
