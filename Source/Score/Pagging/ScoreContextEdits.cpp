// The controller's edits of stems, chords and articulations, the deletion of the selection and
// the clipboard's entry points. Every edit is one undo step under its own name; model setters
// that open steps of their own join it.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Clipboard.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"

#include <functional>
#include <unordered_set>

namespace vq {

namespace {

// Names of the undo steps.
constexpr uint32_t kStepBeamNotes = 44016;
constexpr uint32_t kStepChangeArticulation = 44041;
constexpr uint32_t kStepDeleteArticulation = 44042;
constexpr uint32_t kStepDeleteSelection = 44043;
constexpr uint32_t kStepInsertAccidental = 44046;
constexpr uint32_t kStepChangeDots = 44085;
constexpr uint32_t kStepFlipStems = 44092;
constexpr uint32_t kStepSplitVoices = 44099;
constexpr uint32_t kStepVerticalAlignment = 44136;
constexpr uint32_t kStepSwapStems = 44155;
constexpr uint32_t kStepDeleteFermata = 44161;
constexpr uint32_t kStepInsertFermata = 44162;
constexpr uint32_t kStepHalfBeamDirection = 44197;
constexpr uint32_t kStepDeleteArticulations = 44199;

// The sign carries the side of the fermata. Zero is the third value SetFermata gets here:
// DelFermata passes it to remove the mark.
constexpr int kFermataAbove = 1;
constexpr int kFermataBelow = -1;

// The height of a point of the tempo controller lane without its staff selector bits, and the
// positions inside a measure where a point may stand.
constexpr uint32_t kEditsRubatoHeightMask = 0xD0FFFFFF;
// Both bounds are inclusive: a point at 1 or 32767 is accepted, one at 0 or 32768 is not.
constexpr int32_t kEditsFirstInsidePosition = 1;
constexpr int32_t kEditsLastInsidePosition = 32767;

// One run of consecutive command numbers, both ends included. nKind belongs to nFirst and counts
// up by one with each further command. nByte is the index of the stem's articulation byte that a
// deletion sets to zero; rows with the same nByte, such as sforzando and sforzato at 9, share that
// byte, so deleting either one clears it.
struct ArticulationRow
{
    unsigned int nFirst;
    unsigned int nLast;
    int nKind;
    int nByte;
};

// The palette's articulation commands; tremolo 16443 to 16446 gives kinds 5 to 8.
constexpr ArticulationRow kArticulations[] = {
    {16434, 16434, kArticulationStaccato, 0}, {16435, 16435, kArticulationTenuto, 4},
    {16437, 16437, kArticulationAccent, 1},   {16438, 16438, kArticulationSoftAccent, 2},
    {16443, 16446, kArticulationTremolo1, 7}, {16549, 16549, kArticulationDownBow, 8},
    {16550, 16550, kArticulationUpBow, 8},    {16517, 16517, kArticulationSforzando, 9},
    {16516, 16516, kArticulationSforzato, 9}, {16548, 16548, kArticulationTurn, 3},
    {16441, 16441, kArticulationMordent, 5},  {16442, 16442, kArticulationInvertedMordent, 6},
};

// The flags are read from the palettes at each call, so a changed setting applies from the next
// edit on.
uint64_t EditPaletteFlags()
{
    return CEMFPalettes::GetInstance()->m_nFlags;
}

} // namespace

// Finds the row whose range holds the command and adds the distance from its start to the kind.
// Command 16445 lies in 16443 to 16446, so it gives kind 5 + 2 = 7 and byte 7. An unlisted command
// gives staccato with byte -1; the kind alone does not show the miss, so a caller that indexes
// with the byte must test it for being negative.
CScoreContext::ArticulationOfCommand CScoreContext::ArticulationForCommand(unsigned int nCommand)
{
    for (const ArticulationRow& row : kArticulations) {
        if (nCommand >= row.nFirst && nCommand <= row.nLast)
            return {row.nKind + static_cast<int>(nCommand - row.nFirst), row.nByte};
    }
    return {kArticulationStaccato, -1};
}

// Shared opening of the selection commands. A non-null result means that the step nName is open
// and the caller must call FinishOperation; null means that no step is left open and the caller
// just returns. bOpenFirst decides whether the validation runs inside the step or before it.
CSystemManager* CScoreContext::BeginSelectionCommand(uint32_t nName, bool bOpenFirst)
{
    if (m_pOperator == nullptr)
        return nullptr;
    if (bOpenFirst) {
        m_pOperator->BeginOperation(nName);
        ValidateIfStale();
    } else {
        ValidateIfStale();
        m_pOperator->BeginOperation(nName);
    }
    CSystemManager* pManager = m_pCurrentPart != nullptr ? m_pCurrentPart->GetSystemManager() : nullptr;
    // The step was opened before the part was looked up, so it has to be closed again here to keep
    // begin and finish paired for callers that return on null.
    if (pManager == nullptr)
        m_pOperator->FinishOperation();
    return pManager;
}

// A count of zero or less does nothing. Callers use it after FinishOperation, once the model has
// its final state.
void CScoreContext::RearrangeAndRevalidate(int nTimes)
{
    for (int i = 0; i < nTimes; ++i)
        RearrangePages();
}

void CScoreContext::BeamNotes()
{
    CSystemManager* pManager = BeginSelectionCommand(kStepBeamNotes, true);
    if (pManager == nullptr)
        return;
    pManager->BeamNotes(m_pOperator);
    m_pOperator->FinishOperation();
    RearrangeAndRevalidate(2);
    CancelSelectionRect(true);
}

// The result is the manager's answer, and false also when the command could not start. The pages
// are rearranged and the selection rectangle is cancelled whatever the manager answers.
bool CScoreContext::FlipStems()
{
    CSystemManager* pManager = BeginSelectionCommand(kStepFlipStems, true);
    if (pManager == nullptr)
        return false;
    const bool bFlipped = pManager->FlipStems(m_pOperator);
    m_pOperator->FinishOperation();
    RearrangeAndRevalidate(1);
    CancelSelectionRect(true);
    return bFlipped;
}

void CScoreContext::SplitVoices()
{
    CSystemManager* pManager = BeginSelectionCommand(kStepSplitVoices, true);
    if (pManager == nullptr)
        return;
    pManager->SplitVoices(m_pOperator);
    m_pOperator->FinishOperation();
    CancelSelectionRect(true);
}

void CScoreContext::VerticalAlignment()
{
    // The manager is needed here just as a test. A non-null result also proves that m_pCurrentPart
    // is set, which is why the part is used below without a check of its own.
    if (BeginSelectionCommand(kStepVerticalAlignment, false) == nullptr)
        return;
    m_pCurrentPart->VerticalAlignment(m_pOperator);
    m_pOperator->FinishOperation();
    CancelSelectionRect(true);
}

void CScoreContext::SwapStems()
{
    CSystemManager* pManager = BeginSelectionCommand(kStepSwapStems, false);
    if (pManager == nullptr)
        return;
    pManager->SwapStems(m_pOperator);
    m_pOperator->FinishOperation();
    CancelSelectionRect(true);
}

void CScoreContext::HalfBeamDirection()
{
    CSystemManager* pManager = BeginSelectionCommand(kStepHalfBeamDirection, false);
    if (pManager == nullptr)
        return;
    pManager->HalfBeamDirection(m_pOperator);
    m_pOperator->FinishOperation();
    CancelSelectionRect(true);
}

// Serves as a command of its own and as the selected branch of DelStemArticulation, where its step
// opens inside the caller's and joins it. Unlike the commands above, it does not cancel the
// selection rectangle.
void CScoreContext::DeleteSelectedArticulations()
{
    CSystemManager* pManager = BeginSelectionCommand(kStepDeleteArticulations, false);
    if (pManager == nullptr)
        return;
    pManager->DeleteSelectedArticulations(m_pOperator);
    m_pOperator->FinishOperation();
}

// A selected stem passes the articulation on to all selected stems; an unselected one, or a
// selected one without a reachable system manager, is changed alone. The model's flag means above,
// so bBelow is inverted in both calls.
void CScoreContext::AddStemArticulation(CStemChunk* pStem, unsigned int nCommand, bool bBelow)
{
    if (pStem == nullptr || m_pOperator == nullptr)
        return;
    const auto nKind = static_cast<ArticulationType>(ArticulationForCommand(nCommand).nKind);
    m_pOperator->BeginOperation(kStepChangeArticulation);
    CSystemManager* pManager = m_pCurrentPart != nullptr ? m_pCurrentPart->GetSystemManager() : nullptr;
    if (pStem->IsSelected() && pManager != nullptr)
        pManager->InsertArticulationToSelectedStems(m_pOperator, nKind, !bBelow);
    else
        pStem->InsertArticulation(m_pOperator, nKind, !bBelow);
    m_pOperator->FinishOperation();
}

void CScoreContext::DelStemArticulation(CStemChunk* pStem, unsigned int nCommand)
{
    if (pStem == nullptr || m_pOperator == nullptr)
        return;
    // A local copy is edited, and the stem changes when SetArticulation writes it back. For
    // command 16435 byte 4 becomes zero and the other bytes keep their values, so the stem's other
    // articulations survive.
    CStemArticulation articulation = pStem->GetArticulation();
    const int nByte = ArticulationForCommand(nCommand).nByte;
    // The byte is -1 for an unlisted command. Without this test the cast to size_t would turn it
    // into a huge index.
    if (nByte >= 0)
        articulation.bytes[static_cast<size_t>(nByte)] = 0;
    m_pOperator->BeginOperation(kStepDeleteArticulation);
    // A selected stem stands for the whole selection, and then every articulation goes.
    if (pStem->IsSelected()) {
        ValidateIfStale();
        DeleteSelectedArticulations();
    } else {
        pStem->SetArticulation(m_pOperator, articulation);
    }
    m_pOperator->FinishOperation();
}

void CScoreContext::AddFermata(CDurationChunk* pChunk, bool bBelow)
{
    if (pChunk == nullptr || m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kStepInsertFermata);
    pChunk->SetFermata(m_pOperator, bBelow ? kFermataBelow : kFermataAbove);
    m_pOperator->FinishOperation();
}

void CScoreContext::DelFermata(CDurationChunk* pChunk)
{
    if (pChunk == nullptr || m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kStepDeleteFermata);
    pChunk->SetFermata(m_pOperator, 0);
    m_pOperator->FinishOperation();
}

// Runs in a fixed order inside one step: the dots, then the automatic beams, then the spacing of
// the whole system. The two follow-ups each depend on their own palette flag, so either may run
// without the other.
void CScoreContext::ChangeNumDots(CDurationChunk* pChunk, int nChange)
{
    if (pChunk == nullptr || m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kStepChangeDots);
    const int nBefore = pChunk->GetNumDots();
    // The count before and after is compared, and pMeasure stays null when they are equal. That
    // null also stands for a chunk without a measure, so the two tests below cover both cases.
    pChunk->ChangeDots(m_pOperator, nChange, true);
    // Dots held at their bound change nothing: no beams or spacing are redone, and the empty
    // step leaves no trace.
    CMeasure* pMeasure = pChunk->GetNumDots() != nBefore ? pChunk->GetParentMeasure() : nullptr;
    if (pMeasure != nullptr && (EditPaletteFlags() & CEMFPalettes::kFlagAutoBeams) != 0)
        pMeasure->RegenerateAutoBeams(m_pOperator);
    if (pMeasure != nullptr && pMeasure->GetSystem() != nullptr
        && (EditPaletteFlags() & CEMFPalettes::kFlagAutoPunctuation) != 0)
        pMeasure->GetSystem()->Punctuate(m_pOperator);
    m_pOperator->FinishOperation();
}

// The accidental is changed even if the note has no parent or measure; the spacing alone is then
// skipped. There is no comparison with the old accidental, so with the palette flag set the system
// is spaced again on each call.
void CScoreContext::ChangeAccidental(CNoteChunk* pNote, unsigned char nAccidental)
{
    if (pNote == nullptr || m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kStepInsertAccidental);
    pNote->ChangeAccidental(m_pOperator, nAccidental);
    CDurationChunk* pStem = pNote->GetParent();
    CMeasure* pMeasure = pStem != nullptr ? pStem->GetParentMeasure() : nullptr;
    if (pMeasure != nullptr && pMeasure->GetSystem() != nullptr
        && (EditPaletteFlags() & CEMFPalettes::kFlagAutoPunctuation) != 0)
        pMeasure->GetSystem()->Punctuate(m_pOperator);
    m_pOperator->FinishOperation();
}

void CScoreContext::DeleteSelected()
{
    if (m_pScore == nullptr || m_pOperator == nullptr)
        return;
    // The bars the deletion reaches, by id: it may take whole systems with their measures.
    const auto everyMeasure = [this](const std::function<void(CMeasure&)>& visit) {
        // The walk starts from the score's parts each time it is called and reads the counts anew
        // at each turn. The second walk therefore holds no system or measure pointer from before
        // the deletion.
        for (CPart* pPart : m_pScore->GetParts()) {
            CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
            for (size_t column = 0; pManager != nullptr && column < pManager->GetNumOfSystems(); ++column) {
                const CSystem* pSystem = pManager->GetSystemRef(static_cast<int>(column));
                for (size_t row = 0; pSystem != nullptr && row < pSystem->GetNumMeasures(); ++row) {
                    if (CMeasure* pMeasure = pSystem->GetMeasureRef(static_cast<int>(row)))
                        visit(*pMeasure);
                }
            }
        }
    };
    std::unordered_set<uint32_t> reached;
    // The selection must be read before DeleteSelected, since deleted symbols can no longer show
    // which measures they stood in. A measure counts when it is selected itself or holds something
    // selected.
    everyMeasure([&reached](CMeasure& measure) {
        if (measure.IsMeasureSelected() || measure.HasSelected(0))
            reached.insert(measure.GetID());
    });
    m_pOperator->BeginOperation(kStepDeleteSelection);
    m_pScore->DeleteSelected(m_pOperator);
    // Visits the measures that still exist. If ids 4 and 5 were collected and the system with 5
    // was deleted, only 4 is found and handled. This runs before FinishOperation, so undoing the
    // deletion also undoes what was done to the emptied measures.
    everyMeasure([this, &reached](CMeasure& measure) {
        if (reached.count(measure.GetID()) != 0)
            RestInEmptiedMeasure(&measure);
    });
    m_pOperator->FinishOperation();
    DeleteTemporarySelection();
    CancelSelectionRect(true);
}

// The target's tag decides the kind of paste, and it is tested before each static_cast because the
// cast checks nothing itself. A vertical event gives a measure and a position in it; a barline
// gives a system manager and a system index.
void CScoreContext::Paste(CChunk* pTarget, bool bOption)
{
    CClipboard* pClipboard = m_pView != nullptr ? m_pView->GetClipboard() : nullptr;
    if (IsInPrintPreview() || pTarget == nullptr || pClipboard == nullptr || m_pOperator == nullptr)
        return;
    if (pTarget->GetTag() == CVerticalEventChunk::kTag) {
        auto* pVE = static_cast<CVerticalEventChunk*>(pTarget);
        CMeasure* pMeasure = pVE->GetMeasure();
        // Leaves before BeginOperation, so no step has to be closed.
        if (pMeasure == nullptr)
            return;
        m_pOperator->BeginOperation(CClipboard::kPasteName);
        pClipboard->Paste(pMeasure, static_cast<unsigned long>(pVE->GetLogicalPos()), m_pOperator, bOption);
        // The cleanup after the paste stays inside the paste's step, so both are undone together.
        if (CSystemManager* pManager = pMeasure->GetSystemManager())
            pManager->RemoveIncompleteSymbols(m_pOperator);
        m_pOperator->FinishOperation();
    } else if (pTarget->GetTag() == CBarlineChunk::kTag) {
        auto* pBarline = static_cast<CBarlineChunk*>(pTarget);
        // After the part's last system the barline has none on its right: the paste goes
        // after the one on its left.
        CSystem* pNext = pBarline->GetRightSystem();
        CSystem* pPrev = pBarline->GetLeftSystem();
        // Between systems 3 and 4 the right one gives index 4. After a last system 7 there is no
        // right one, and the left gives 7 + 1 = 8, one past the end.
        if (pNext != nullptr && pNext->GetSystemManager() != nullptr) {
            pClipboard->Paste(pNext->GetSystemManager(), static_cast<unsigned long>(pNext->GetIndex()), m_pOperator,
                              bOption);
        } else if (pPrev != nullptr && pPrev->GetSystemManager() != nullptr) {
            pClipboard->Paste(pPrev->GetSystemManager(), static_cast<unsigned long>(pPrev->GetIndex() + 1), m_pOperator,
                              bOption);
        } else {
            return;
        }
    }
    if (m_pView != nullptr)
        m_pView->RecalculateTexts();
    RearrangeAndRevalidate(2);
}

// Pastes at a point on the screen. ValidateIfStale comes before the test of m_pCurrentStaff, so
// the staff is looked at after the layout was brought up to date, and a failed validation ends the
// paste.
void CScoreContext::Paste(CPointEx point, bool bOption)
{
    CClipboard* pClipboard = m_pView != nullptr ? m_pView->GetClipboard() : nullptr;
    if (IsInPrintPreview() || pClipboard == nullptr || m_pOperator == nullptr || !ValidateIfStale()
        || m_pCurrentStaff == nullptr)
        return;
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    // The point is converted to the page's frame first, and its score x is what the staff searches
    // with. A point that meets no measure ends the paste before a step is opened.
    if (!m_pCurrentStaff->FindMeasureForScreenX(ToPageFrame(point).score.x, pMeasure, nInside, false)
        || pMeasure == nullptr)
        return;
    // nInside is an offset found from the screen position, while the clipboard wants a logical
    // position, hence the conversion.
    const int32_t nPosition = LogicalPosInMeasure(pMeasure, nInside);
    m_pOperator->BeginOperation(CClipboard::kPasteName);
    pClipboard->Paste(pMeasure, static_cast<unsigned long>(nPosition), m_pOperator, bOption);
    m_pOperator->FinishOperation();
    if (m_pView != nullptr)
        m_pView->RecalculateTexts();
    RearrangeAndRevalidate(2);
}

void CScoreContext::InsertTempoRubatoForTempoController(int x, int nPitchEx)
{
    ValidateIfStale();
    // The mask is applied in unsigned arithmetic and the result turned back to signed for the
    // comparison with the lane's bounds, which are themselves allowed heights. A height outside
    // them returns before anything is inserted or rebuilt.
    const auto nHeight = static_cast<int32_t>(static_cast<uint32_t>(nPitchEx) & kEditsRubatoHeightMask);
    if (nHeight < CTempoRubatoChunk::kLaneLow || nHeight > CTempoRubatoChunk::kLaneHigh)
        return;
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    // A missing operator or a miss in the search skips the insertion alone; the refresh at the end
    // still runs.
    if (m_pOperator != nullptr && FindSymbolMeasure(x, true, pMeasure, nInside)) {
        const int32_t nPosition = LogicalPosInMeasure(pMeasure, nInside);
        if (nPosition >= kEditsFirstInsidePosition && nPosition <= kEditsLastInsidePosition) {
            pMeasure->Show(m_pOperator, true);
            // Create may give null, and then there is nothing to hide. The height is converted to
            // a permill value before it is stored, and the new id comes from the same operator
            // that performs the edit.
            if (CTempoRubatoChunk* pPoint =
                    CTempoRubatoChunk::Create(m_pOperator, pMeasure, nPosition, m_pOperator->GetNewID(),
                                              CTempoRubatoChunk::GetPermillForPitch(nHeight)))
                pPoint->SetHidden(m_pOperator, true);
        }
    }
    // Runs whether or not a point was inserted. The beginning tempo is updated through the manager
    // of the first system, then the current system's rectangles are created, so they are built
    // after that update.
    if (m_pCurrentSystem != nullptr) {
        if (CSystem* pFirst = m_pCurrentSystem->GetFirstSystem(); pFirst != nullptr && pFirst->GetSystemManager())
            pFirst->GetSystemManager()->UpdateBeginningTempo();
        m_pCurrentSystem->CreateRectangles(false);
    }
}

} // namespace vq
