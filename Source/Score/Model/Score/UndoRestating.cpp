/*
 * Feeds the operator atoms built from the values a staff, system or measure holds at that moment,
 * so the object itself keeps its state while the operator receives the atoms. The values are read
 * from the live object, so these functions have to run while it still has them.
 */
#include "Score/Model/Score/UndoRestating.h"

#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Operations/ScoreAtoms/OpStaffVoiceInstr.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"

#include <memory>

namespace vq {

namespace {

// Parameters are numbered from 0 to kLockToTimeSignature, hence the + 1. A parameter numbered
// above it would not be restated.
constexpr int kSystemParams = CSystem::kLockToTimeSignature + 1;

} // namespace

void RestateStaff(CScoreOperator& op, CStaff& staff)
{
    op.ExecuteAtom(std::make_unique<COpStaffBracketing>(&staff, 0, staff.GetBracketing()));
    // The begin and finish enclose the drum set atom alone; the atoms before and after it stay
    // outside the nested step.
    op.BeginOperation(CStaff::kDrumSetOperationName);
    op.ExecuteAtom(std::make_unique<COpStaffDrumSet>(&staff, 0, staff.GetDrumSet()));
    op.FinishOperation();
    op.ExecuteAtom(std::make_unique<COpStaffNameAbbr>(
        &staff, 0, StaffNameAbbrTraits::Value{staff.GetName(), staff.GetAbbreviation()}));
    op.ExecuteAtom(std::make_unique<COpStaffTemplate>(&staff, 0, staff.GetTemplateIndex()));
    // The voice number is passed as the atom's index, so each voice's program is restated
    // separately.
    for (int voice = 0; voice < CStaff::kVoices; ++voice) {
        op.ExecuteAtom(std::make_unique<COpStaffVoiceInstr>(&staff, voice, StaffVoiceInstrTraits::Read(staff, voice)));
    }
}

void RestateSystem(CScoreOperator& op, CSystem& system)
{
    op.ExecuteAtom(std::make_unique<COpSystemResize>(&system, 0, system.GetFavouriteWidth()));
    for (int param = 0; param < kSystemParams; ++param) {
        op.ExecuteAtom(std::make_unique<COpSystemFavSysParam>(&system, param, system.GetFavouriteSystemParam(param)));
    }
    op.ExecuteAtom(std::make_unique<COpSystemSetMultiRest>(&system, 0, system.GetMultiRest()));
}

void RestateMeasure(CScoreOperator& op, CMeasure& measure)
{
    op.ExecuteAtom(std::make_unique<COpMeasureRecogRect>(&measure, 0, measure.GetRecogRect()));
    for (int param = 0; param < CMeasure::kParamCount; ++param) {
        op.ExecuteAtom(std::make_unique<COpMeasureParam>(&measure, param, measure.GetFavouriteMeasureParam(param)));
    }
    op.ExecuteAtom(std::make_unique<COpMeasureMakeRepeatLast>(&measure, 0, measure.GetRepeatLastMeasure()));
    // The atom takes a hidden flag while the measure reports whether it is shown, hence the
    // negation: a shown measure passes false.
    op.ExecuteAtom(std::make_unique<COpHideMeasure>(&measure, 0, !measure.IsShown()));
}

} // namespace vq
