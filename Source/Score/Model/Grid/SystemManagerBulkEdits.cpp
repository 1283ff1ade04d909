// Part-wide edits over every staff or every system of the grid: the tidying of doubled
// barlines, beaming the selection, and the passes the part hands on unchanged.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Model/Score/ScoreWalk.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include <algorithm>

namespace vq {

namespace {

// Runs edits that reach across one part's whole grid. Apart from the barline and beam passes, the
// methods do little more than hand one call to the staves, systems or measures through shared walk
// helpers, which keeps the real work in those elements. The barline pass looks at neighbouring
// systems and removes barlines, so the list of systems shrinks while it runs. The beam pass
// decides staff by staff whether beams come off or are made. Those two and the key pass based on
// the first staff open an operation scope; the other methods pass the operator on without opening
// one.
constexpr uint32_t kSystemManagerBulkEditsClefTag = ZAZTag("clef");
constexpr uint32_t kKeyTag = ZAZTag("kysg");
constexpr uint32_t kTimeTag = ZAZTag("tmsg");
constexpr uint32_t kStemTag = ZAZTag("stem");
constexpr uint32_t kTabStemTag = ZAZTag("tstm");

// A left repeat after a clef change moves onto the begin barline in the form that keeps the
// begin barline's own look.
int RepeatBeginType(int nType)
{
    switch (nType) {
    case BARLINE_DOUBLE:
        return BARLINE_LEFT_REPEAT_DOUBLE;
    case BARLINE_ENDING:
        return BARLINE_LEFT_REPEAT_ENDING;
    // A begin barline that closes one repeat and now also opens the next becomes the double
    // repeat, so neither half is lost.
    case BARLINE_RIGHT_REPEAT:
        return BARLINE_DOUBLE_REPEAT;
    // A type with no case above ends up as the plain left repeat.
    default:
        return BARLINE_LEFT_REPEAT;
    }
}

} // namespace

// Works on systems that hold no vertical event at all, such as a narrow bar with only a signature
// between two barlines. With a clef inside, a left repeat at the end moves to the begin barline.
// Otherwise, with a key or time signature inside or a key in the next system, the begin barline is
// removed and the end barline takes over its type. A grid with fewer than two systems has no
// neighbours to compare and is left alone.
void CSystemManager::ManageDoubledBarlines(CScoreOperator* pOperator)
{
    if (m_systems.size() < 2)
        return;
    COperationScope scope(pOperator, 0);
    // By index over the live list: a removed barline takes a system out of it.
    for (size_t column = 0; column + 1 < m_systems.size(); ++column) {
        CSystem* pSystem = m_systems[column];
        CSystem* pPrev = column > 0 ? m_systems[column - 1] : nullptr;
        // The system before is tested too, because it is the one this system would be joined to.
        if (pSystem->HasRepeatLastMeasure() || (pPrev && pPrev->HasRepeatLastMeasure()))
            continue;
        CExistanceMap existance;
        pSystem->FillExistance(existance);
        if (existance.Get(CVerticalEventChunk::kTag) > 0)
            continue;
        CBarlineChunk* pBegin = pSystem->GetBegBarline();
        CBarlineChunk* pEnd = pSystem->GetEndBarline();
        // The clef case stands ahead of the test for a previous system, so it also works at column
        // 0, where the cases below give up.
        if (existance.Get(kSystemManagerBulkEditsClefTag) > 0) {
            // Remove is the last condition, so the begin barline changes its type only once the
            // removal of the end barline has succeeded.
            if (pEnd && pBegin && pEnd->GetType() == BARLINE_LEFT_REPEAT && pEnd->Remove(pOperator, true))
                pBegin->SetProperty(pOperator, BARLINE_PARAM_TYPE, RepeatBeginType(pBegin->GetType()));
            continue;
        }
        // Removing the begin barline needs a system in front to join. A set pPrev also means that
        // column is at least 1, so stepping the unsigned index back after a removal cannot wrap
        // below zero.
        if (!pPrev || !pBegin || !pEnd)
            continue;
        // The loop bound keeps one system in reserve, so this index is valid: the last system is
        // only ever looked at as a neighbour.
        CSystem* pNext = m_systems[column + 1];
        const bool bKey = existance.Get(kKeyTag) > 0;
        const bool bTime = existance.Get(kTimeTag) > 0;
        // With neither signature here, a key signature in the next system still counts as a change
        // at this spot; a time signature there does not.
        if (!bKey && !bTime) {
            CExistanceMap next;
            pNext->FillExistance(next);
            if (next.Get(kKeyTag) == 0)
                continue;
            pNext->ShowKeySignatureChanges(pOperator);
            pSystem->ShowKeySignatureChanges(pOperator);
        } else {
            if (bKey) {
                pNext->ShowKeySignatureChanges(pOperator);
                pSystem->ShowKeySignatureChanges(pOperator);
            }
            if (bTime) {
                pNext->ShowTimeSignatureChanges(pOperator);
                pSystem->ShowTimeSignatureChanges(pOperator);
            }
        }
        // The type is copied while the begin barline still exists, since the end barline is the
        // one that stays. With three systems and a removal at column 1, the list drops to two,
        // column comes back to 1, and 1 + 1 < 2 fails, which ends the loop.
        pEnd->SetProperty(pOperator, BARLINE_PARAM_TYPE, pBegin->GetType());
        // The system joins the one before it: the same index now holds the system after it.
        if (pBegin->Remove(pOperator, true))
            --column;
    }
}

void CSystemManager::BeamNotes(CScoreOperator* pOperator)
{
    // Opened before the walk, so the edits of all the staves fall inside one scope.
    COperationScope scope(pOperator, 0);
    EveryStaff(*this, [pOperator](CStaff& staff) {
        // A staff without a selected stem of either kind is left out entirely, the clean-up at the
        // end included.
        if (!staff.HasSelected(kStemTag) && !staff.HasSelected(kTabStemTag))
            return;
        // Stems that shared one beam only come off it; any other selection is beamed anew.
        if (!staff.UnBeamNotes(pOperator)) {
            // Ordinary notes are beamed first in every voice and grace notes after them, so one
            // call handles one voice and one kind of note.
            for (bool bGrace : {false, true}) {
                for (int voice = 0; voice < CStaff::kVoices; ++voice)
                    staff.BeamNotes(pOperator, voice, bGrace);
            }
        }
        // Both clean-up calls run whichever way the staff went, after beams were taken off as well
        // as after beaming anew.
        staff.UnBeamSingleNotes(pOperator);
        staff.RemoveUnusedLongs(pOperator);
    });
}

void CSystemManager::UnifyKeySignatures_BasedOnFirstStaff(CScoreOperator* pOperator)
{
    COperationScope scope(pOperator, 0);
    EverySystem(*this, [pOperator](CSystem& system) { system.UnifyKeySignatures_BasedOnFirstStaff(pOperator); });
}

bool CSystemManager::FlipStems(CScoreOperator* pOperator)
{
    return AnyStaff(*this, [pOperator](CStaff& staff) { return staff.FlipStems(pOperator); });
}

void CSystemManager::SplitVoices(CScoreOperator* pOperator)
{
    EveryStaff(*this, [pOperator](CStaff& staff) { staff.SplitVoices(pOperator); });
}

void CSystemManager::SwapStems(CScoreOperator* pOperator)
{
    EveryStaff(*this, [pOperator](CStaff& staff) { staff.SwapStems(pOperator); });
}

void CSystemManager::HalfBeamDirection(CScoreOperator* pOperator)
{
    EveryStaff(*this, [pOperator](CStaff& staff) { staff.HalfBeamDirection(pOperator); });
}

void CSystemManager::DeleteSelectedArticulations(CScoreOperator* pOperator)
{
    EveryMeasure(*this, [pOperator](CMeasure& measure) { measure.DeleteSelectedArticulations(pOperator); });
}

void CSystemManager::InsertArticulationToSelectedStems(CScoreOperator* pOperator, int nArticulation, bool bFlag)
{
    EveryMeasure(
        *this, [&](CMeasure& measure) { measure.InsertArticulationToSelectedStems(pOperator, nArticulation, bFlag); });
}

void CSystemManager::SetNoteheadsInSelected(CScoreOperator* pOperator, uint8_t nNotehead)
{
    EveryMeasure(*this, [&](CMeasure& measure) { measure.SetNoteheadsInSelected(pOperator, nNotehead); });
}

void CSystemManager::CorrectLongSymbols(CScoreOperator* pOperator)
{
    EveryStaff(*this, [pOperator](CStaff& staff) { staff.CorrectLongSymbols(pOperator); });
}

void CSystemManager::SetupClefsKeysInFirstHiddenMeasures(CScoreOperator* pOperator)
{
    EveryStaff(*this, [pOperator](CStaff& staff) { staff.SetupClefKeyInFirstHiddenMeasure(pOperator); });
}

void CSystemManager::UnifyKeySignatures_BasedOnFirstMeasure(CScoreOperator* pOperator)
{
    EveryStaff(*this, [pOperator](CStaff& staff) { staff.UnifyKeySignatures_BasedOnFirstMeasure(pOperator); });
}

void CSystemManager::UnifyClefSigns_BasedOnFirstMeasure(CScoreOperator* pOperator, bool bBeginningsOnly)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.UnifyClefSigns_BasedOnFirstMeasure(pOperator, bBeginningsOnly); });
}

void CSystemManager::RemoveDuplicateSignatures(CScoreOperator* pOperator, CProgressInterface* pProgress)
{
    // The announced total is the number of staves, to match the one Step per staff in the walk
    // below; a change to either must keep them equal. Without a progress object the same edits run
    // unreported.
    if (pProgress)
        pProgress->BeginSubproces(GetNumOfStaffs());
    EveryStaff(*this, [&](CStaff& staff) {
        staff.RemoveDuplicateSignatures(pOperator);
        if (pProgress)
            pProgress->Step();
    });
    if (pProgress)
        pProgress->EndSubproces();
}

void CSystemManager::RemoveIncompleteSymbols(CScoreOperator* pOperator)
{
    // All the systems finish before the first staff starts, so the staves work on systems that
    // have already had their own pass.
    EverySystem(*this, [pOperator](CSystem& system) { system.RemoveIncompleteSymbols(pOperator); });
    EveryStaff(*this, [pOperator](CStaff& staff) { staff.RemoveIncompleteSymbols(pOperator); });
}

void CSystemManager::ClearSelection()
{
    EverySystem(*this, [](CSystem& system) { system.ClearSelection(); });
}

void CSystemManager::FindSelectedChunks(CSelection& selection)
{
    EverySystem(*this, [&selection](CSystem& system) { system.FindSelectedChunks(selection); });
}

void CSystemManager::RenumberTextStylesInChunks(CScoreOperator* pOperator, const std::multimap<int, int>& styleMap)
{
    EverySystem(*this, [&](CSystem& system) { system.RenumberTextStylesInChunks(pOperator, styleMap); });
}

void CSystemManager::Punctuate(CScoreOperator* pOperator)
{
    EverySystem(*this, [pOperator](CSystem& system) { system.Punctuate(pOperator); });
}

// The batch only chooses the method: a system it has timed takes PunctuateTimed, and one it does
// not know still gets the ordinary spacing instead of being passed over.
void CSystemManager::Punctuate(CScoreOperator* pOperator, const CColumnTimingBatch& timed)
{
    EverySystem(*this, [pOperator, &timed](CSystem& system) {
        if (timed.HasTimed(&system))
            system.PunctuateTimed(pOperator);
        else
            system.Punctuate(pOperator);
    });
}

void CSystemManager::SetupRecogPosInMeasures(int32_t nOffset)
{
    EverySystem(*this, [nOffset](CSystem& system) { system.SetupRecogPosInMeasures(nOffset); });
}

bool CSystemManager::ApplyAutoSpaceInSelectedMeasures(CScoreOperator* pOperator)
{
    // The lambda's result doubles as the answer to the caller: true means a system was spaced. One
    // selected measure is enough for its whole system to be spaced.
    return AnySystem(*this, [pOperator](CSystem& system) {
        if (!system.HasSelectedMeasures())
            return false;
        system.Punctuate(pOperator);
        return true;
    });
}

// Reports true even for an empty grid, whereas the variant for selected measures tells whether
// there was anything to do.
bool CSystemManager::ApplyAutoSpaceInAllMeasures(CScoreOperator* pOperator)
{
    Punctuate(pOperator);
    return true;
}

// Sums the counts of the systems. VerticalAlignment relies on the exact number, because a sum of 1
// splits and anything above 1 joins: one hit in each of two systems gives 2 and therefore a join.
int CSystemManager::CalculateNumVEsWithSelection() const
{
    int count = 0;
    EverySystem(*this, [&count](CSystem& system) { count += system.CalculateNumVEsWithSelection(); });
    return count;
}

// The column range decides which systems are asked, while nRow is handed on for each system to
// apply.
void CSystemManager::FindAllChunks(CSelection& selection, int nFirst, int nLast, int nRow)
{
    EverySystemInRange(*this, nFirst, nLast, [&](CSystem& system) { system.FindAllChunks(selection, nRow); });
}

void CSystemManager::FindAllMeasures(CSelection& selection, int nFirst, int nLast, int nRow)
{
    EverySystemInRange(*this, nFirst, nLast, [&](CSystem& system) { system.FindAllMeasures(selection, nRow); });
}

} // namespace vq
