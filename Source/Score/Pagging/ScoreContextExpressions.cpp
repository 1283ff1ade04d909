// The controller's expression, guitar-chord and MIDI-symbol edits and the automatic beams and
// spacing of the selected measures, each one undo step; the dialogs they run are the view's.

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpGuitarChordAtoms.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"

#include <string>
#include <vector>

namespace vq {

namespace {

// Names of the undo steps.
constexpr uint32_t kStepInsertGuitarChord = 44066;
constexpr uint32_t kStepMidiProperties = 44164;
constexpr uint32_t kStepInsertExpression = 44189;
constexpr uint32_t kStepChangeExpression = 44190;
constexpr uint32_t kStepApplyAutoBeams = 44194;
constexpr uint32_t kStepApplyAutoSpace = 44195;

// The lane height of a rubato point without its staff selector bits.
constexpr uint32_t kExpressionsRubatoHeightMask = 0xD0FFFFFF;

// "Please use EDIT > Select All. Then apply."
constexpr unsigned int kIdsSelectAllFirst = 44196;
constexpr int kDialogOK = 1;

} // namespace

// Changes the given expression, or inserts a new one at x when pChunk is null. The dialog runs
// before any operation begins, so cancelling it or leaving the text empty adds no undo step.
void CScoreContext::InsertExpression(int x, int, CExpressionChunk* pChunk)
{
    if (m_pOperator == nullptr || m_pView == nullptr)
        return;
    ValidateIfStale();
    std::string strText = pChunk != nullptr ? std::string(pChunk->GetUncommonName().GetString()) : std::string();
    if (m_pView->RunExpressionDialog(strText) != kDialogOK || strText.empty())
        return;
    // An existing expression stays in its own measure; the screen position is looked up only when
    // there is none. nInside is filled by that lookup and used only for a new chunk.
    CMeasure* pMeasure = pChunk != nullptr ? dynamic_cast<CMeasure*>(pChunk->GetParentMeasureObject()) : nullptr;
    int32_t nInside = 0;
    if (pMeasure == nullptr
        && (m_pCurrentStaff == nullptr || !m_pCurrentStaff->FindMeasureForScreenX(x, pMeasure, nInside, true)))
        return;
    if (pMeasure == nullptr)
        return;
    if (pChunk != nullptr) {
        m_pOperator->BeginOperation(kStepChangeExpression);
    } else {
        m_pOperator->BeginOperation(kStepInsertExpression);
        pChunk = CExpressionChunk::Create(m_pOperator, pMeasure, LogicalPosInMeasure(pMeasure, nInside),
                                          m_pOperator->GetNewID());
    }
    // Creation can fail, but the operation is finished either way. The length is checked after the
    // text is set, so that it is the new text that is measured.
    if (pChunk != nullptr) {
        pMeasure->Show(m_pOperator, true);
        pChunk->SetUncommonName(m_pOperator, CString(strText.c_str()));
        pChunk->CheckLen();
    }
    m_pOperator->FinishOperation();
}

void CScoreContext::ChangeGuitarChord(CGuitarChordChunk* pChunk, int, bool bHidden, bool bExisting)
{
    if (pChunk == nullptr || m_pOperator == nullptr || m_pView == nullptr)
        return;
    // The dialog edits a copy: of the chord itself, or of the last chord the dialog made.
    CGuitarChunkData data = pChunk->GetData();
    int nSetting = pChunk->GetDisplayMode();
    // The dialog works on data and nSetting only. Until the atom below is recorded the chord is
    // untouched, so cancelling needs no restoring.
    if (m_pView->RunGuitarChordDialog(bExisting ? pChunk : nullptr, data, nSetting) != kDialogOK)
        return;
    m_pOperator->BeginOperation(kStepInsertGuitarChord);
    pChunk->SetHidden(m_pOperator, bHidden);
    // Chord data and display mode travel in one atom, so they are changed and undone together.
    RecordAtom(*m_pOperator, std::make_unique<COpGuitarChordChunkChange>(pChunk, data, nSetting));
    m_pOperator->FinishOperation();
    RearrangePages();
}

void CScoreContext::MidiProperties()
{
    if (m_pHilightRect == nullptr || m_pView == nullptr || m_pScore == nullptr || m_pScore->GetDocument() == nullptr
        || m_pOperator == nullptr)
        return;
    auto* pChunk = dynamic_cast<CMidiChunk*>(m_pHilightRect->GetChunk());
    // The operation has to be open before the editor is called, because the editor is the one to
    // end it. A true result means it has taken that over, and this method must not close the step
    // again.
    m_pOperator->BeginOperation(kStepMidiProperties);
    // The MIDI event editor finishes or cancels the step; without an event to edit the step
    // is cancelled here.
    if (pChunk == nullptr || !m_pView->EditMidiEvent(pChunk, m_pOperator))
        m_pOperator->CancelOperation();
}

// The default for a view without an event editor: it cancels the operation it was handed. A view
// that overrides this takes over the duty to finish or cancel it.
void IScoreContextView::EditMidiTrackEvent(CMidi*, CMidiTrackEvent*, CScoreOperator* pOperator, bool)
{
    if (pOperator != nullptr)
        pOperator->CancelOperation();
}

void CScoreContext::ProgramChange(int x)
{
    if (m_pView == nullptr)
        return;
    CMidi* pMidi = nullptr;
    CScoreOperator* pOperator = nullptr;
    bool bCreated = false;
    // The call fills in the MIDI data, the operator to use and whether the event was newly made.
    // Later steps must use this pOperator and not m_pOperator.
    CMidiTrackEvent* pEvent = MirrorProgramChangeAt(m_pScore, m_pCurrentStaff, x, pMidi, pOperator, bCreated);
    if (pEvent == nullptr) {
        // An operator without an event means that a step may already be open, so it is cancelled
        // before leaving.
        if (pOperator != nullptr)
            pOperator->CancelOperation();
        return;
    }
    m_pView->EditMidiTrackEvent(pMidi, pEvent, pOperator, !bCreated);
    RearrangePages();
    ValidateIfStale();
}

void CScoreContext::DeleteMidiChunk(CMidiChunk* pChunk)
{
    if (pChunk == nullptr || m_pView == nullptr || m_pScore == nullptr || m_pScore->GetDocument() == nullptr)
        return;
    m_pView->DeleteMidiEvent(pChunk, m_pOperator);
}

void CScoreContext::ApplyAutoBeamsToSelectedMeasures()
{
    if (m_pScore == nullptr || m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kStepApplyAutoBeams);
    // A false result brings up the hint to select everything first. The operation is still
    // finished below, as it was already begun.
    if (!m_pScore->ApplyAutoBeamsInSelectedMeasures(m_pOperator) && m_pView != nullptr)
        m_pView->ShowMessage(kIdsSelectAllFirst, 0);
    m_pScore->RearrangePages(nullptr);
    m_pScore->RearrangePages(nullptr);
    // Finished only after both layouts, so the operation is open while the pages are rearranged.
    m_pOperator->FinishOperation();
}

void CScoreContext::ApplyAutoSpaceToSelectedMeasures()
{
    if (m_pScore == nullptr || m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kStepApplyAutoSpace);
    if (!m_pScore->ApplyAutoSpaceInSelectedMeasures(m_pOperator) && m_pView != nullptr)
        m_pView->ShowMessage(kIdsSelectAllFirst, 0);
    m_pScore->RearrangePages(nullptr);
    m_pScore->RearrangePages(nullptr);
    m_pOperator->FinishOperation();
}

// Replaces the rubato points between two times on the staff's line with new ones of a single
// height. It begins no operation, so the caller must hold one open; the result says whether
// anything changed.
bool CScoreContext::UpdateTempoRubatoForTempoController(int nFrom, int nPitch, int nTo)
{
    if (m_pCurrentStaff == nullptr || m_pOperator == nullptr)
        return false;
    const auto inRange = [nFrom, nTo](int64_t t) {
        // The start is left out and the target included, in either direction. From 100 to 200
        // takes 101 to 200; from 200 to 100 takes 100 to 199. Drag steps that follow on from each
        // other thus do not handle the joint twice, and equal ends match nothing.
        return nFrom < nTo ? (nFrom < t && t <= nTo) : (nTo <= t && t < nFrom);
    };
    // A chunk's time is its place on the line: its measure's start plus its own position.
    std::vector<CMeasureChunk*> oldPoints;
    // Points and events are gathered first and changed afterwards, since removing or creating
    // chunks would alter the lists being walked.
    std::vector<std::pair<CMeasure*, int32_t>> events;
    int64_t nMeasureStart = 0;
    for (CMeasure* pMeasure : m_pCurrentStaff->GetMeasures()) {
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (!inRange(nMeasureStart + pChunk->GetCurrentPos()))
                continue;
            if (pChunk->GetTag() == CTempoRubatoChunk::kTag)
                oldPoints.push_back(pChunk);
            else if (pChunk->GetTag() == ZAZTag("vert"))
                events.emplace_back(pMeasure, pChunk->GetLogicalPos());
        }
        // After measures 1000 and 800 wide, a chunk at 300 in the third one has the time 2100.
        nMeasureStart += pMeasure->GetCurrentWidth();
    }
    for (CMeasureChunk* pPoint : oldPoints)
        pPoint->Remove(m_pOperator, nullptr);
    // The staff selector bits are masked off first, so the same height gives the same permill
    // whichever staff it was picked on.
    const int32_t nPermill = CTempoRubatoChunk::GetPermillForPitch(
        static_cast<int32_t>(static_cast<uint32_t>(nPitch) & kExpressionsRubatoHeightMask));
    bool bCreated = false;
    // Each time slot in the range gets one point at its own logical position, so the tempo changes
    // where notes or rests stand. The points are hidden.
    for (const auto& [pMeasure, nPosition] : events) {
        if (CTempoRubatoChunk* pPoint =
                CTempoRubatoChunk::Create(m_pOperator, pMeasure, nPosition, m_pOperator->GetNewID(), nPermill)) {
            pPoint->SetHidden(m_pOperator, true);
            bCreated = true;
        }
    }
    // Removing old points counts as a change even if no new one could be made, so the controller
    // rectangles are worked out again in that case too.
    const bool bChanged = !oldPoints.empty() || bCreated;
    if (bChanged)
        m_pCurrentStaff->CalculateGrctControllersTempoRectangles();
    return bChanged;
}

} // namespace vq
