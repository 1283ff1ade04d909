// The controller's structure edits under the current position: systems, staves, ossias and
// parts inserted and removed, each one undo step, with the tests that enable them.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/NewPartChoice.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Symbols/Spans/OssiaChunkData.h"

#include <algorithm>

namespace vq {

namespace {

// Names of the undo steps.
constexpr uint32_t kStepInsertSystemBelow = 44001;
constexpr uint32_t kStepInsertSystemAbove = 44002;
constexpr uint32_t kStepDeleteSystem = 44003;
constexpr uint32_t kStepInsertStaffAbove = 44005;
constexpr uint32_t kStepInsertStaffBelow = 44006;
constexpr uint32_t kStepInsertOssiaAbove = 44137;
constexpr uint32_t kStepInsertOssiaBelow = 44138;
constexpr uint32_t kStepDeleteOssia = 44139;

// A new staff shows in every line to the right.
constexpr int32_t kWholeLine = 0x7FFFFFFF;
// An ossia span covers the whole measure.
constexpr int32_t kMeasureEnd = 32768;

} // namespace

// Maps a view point to context coordinates and makes what lies there current. The page is switched
// before FindActiveOnPage, which searches the current page. The caller gets the converted point
// back for its own x lookup.
CPointEx CScoreContext::HitPoint(const CPoint& point)
{
    ValidateIfStale();
    const CPointEx hit = ToContextPoint(point);
    const int nPage = m_nCurrentPage;
    SwitchPage(hit);
    // A changed page clears the layout mark, so the next ValidateIfStale call does its work again
    // instead of taking the old layout as valid.
    if (nPage != m_nCurrentPage)
        m_nValidatedLayout = 0;
    FindActiveOnPage(hit, false, 0);
    return hit;
}

// Adds one system before or after the whole current line, not next to a single system in it.
// Everything that can fail is tested before BeginOperation, so a refused call leaves no empty undo
// step.
void CScoreContext::InsertSystem(bool bBelow)
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentSystem == nullptr || m_pCurrentPart == nullptr)
        return;
    CSystem* pEdge = bBelow ? m_pCurrentSystem->GetLastSystem() : m_pCurrentSystem->GetFirstSystem();
    CSystemManager* pManager = pEdge != nullptr ? pEdge->GetSystemManager() : nullptr;
    if (pManager == nullptr)
        return;
    m_pOperator->BeginOperation(bBelow ? kStepInsertSystemBelow : kStepInsertSystemAbove);
    // Inserting below goes past the line's last system, above takes the place of its first. For a
    // line holding systems 4 to 7 the new index is 8 below and 4 above.
    const int nIndex = pEdge->GetIndex() + (bBelow ? 1 : 0);
    CSystem* pNew = pManager->InsertNewSystem(m_pOperator, nIndex, !bBelow);
    if (pNew != nullptr) {
        pEdge->CopyPropertiesTo(pNew, m_pOperator, true, false);
        // The signatures stand at the start of the line, which the new system now is.
        if (!bBelow)
            pEdge->MoveSignaturesTo(m_pOperator, pNew);
        // The new system is sized to the page's inner width; without a current page it keeps the
        // width it was created with.
        if (m_pCurrentPage != nullptr)
            pNew->Resize(m_pOperator, m_pCurrentPage->GetInsideWidth());
        ReorderVoicesOfPart(m_pCurrentPart, m_pOperator);
    }
    m_pOperator->FinishOperation();
}

void CScoreContext::InsertSystemBelow()
{
    InsertSystem(true);
}

void CScoreContext::InsertSystemAbove()
{
    InsertSystem(false);
}

// Removes every system of the current line, from its first to its last, in one undo step. Pages
// are rearranged only after the step is closed.
void CScoreContext::RemoveSystem()
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentSystem == nullptr || m_pCurrentPart == nullptr)
        return;
    CSystem* pSystem = m_pCurrentSystem->GetFirstSystem();
    CSystem* pLast = m_pCurrentSystem->GetLastSystem();
    CSystemManager* pManager = pSystem != nullptr ? pSystem->GetSystemManager() : nullptr;
    if (pManager == nullptr)
        return;
    m_pOperator->BeginOperation(kStepDeleteSystem);
    while (pSystem != nullptr) {
        // The successor is looked up while pSystem still has its index; after Remove that index no
        // longer leads to it.
        CSystem* pNext = pManager->GetSystemRef(pSystem->GetIndex() + 1);
        // The last system of a part is emptied, never removed.
        if (pManager->GetNumOfSystems() == 1)
            pSystem->RemoveContents(m_pOperator);
        // With one system left the loop has just emptied it and stops. A part of three systems on
        // a single line loses the first two, and the third stays without contents.
        if (pManager->GetNumOfSystems() < 2)
            break;
        const bool bLast = pSystem == pLast;
        pSystem->Remove(m_pOperator);
        if (bLast)
            break;
        pSystem = pNext;
    }
    ReorderVoicesOfPart(m_pCurrentPart, m_pOperator);
    m_pOperator->FinishOperation();
    RearrangePages();
}

// Adds a normal staff next to the current one in its line. The voices are reordered inside the
// same step, so undo takes back both together.
void CScoreContext::InsertStaff(bool bBelow)
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    CZAZSystem* pLine = m_pCurrentStaff->GetLine();
    if (pLine == nullptr)
        return;
    m_pOperator->BeginOperation(bBelow ? kStepInsertStaffBelow : kStepInsertStaffAbove);
    pLine->AddStaff(m_pOperator, m_pCurrentStaff, bBelow, STAFF_NORMAL, kWholeLine);
    ReorderVoicesOfPart(m_pCurrentPart, m_pOperator);
    m_pOperator->FinishOperation();
    RearrangePages();
}

void CScoreContext::InsertStaffAbove()
{
    InsertStaff(false);
}

void CScoreContext::InsertStaffBelow()
{
    InsertStaff(true);
}

// Ossias do not count, so a line with one normal staff and two ossias answers false: its only real
// staff has to stay.
bool CScoreContext::CanRemoveStaff()
{
    if (!ValidateIfStale() || m_pCurrentSystem == nullptr)
        return false;
    const auto& staves = m_pCurrentSystem->GetStaves();
    return std::count_if(staves.begin(), staves.end(), [](const CZAZStaff* p) { return !p->IsOssia(); }) > 1;
}

void CScoreContext::RemoveStaff()
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    m_pCurrentStaff->Remove(m_pOperator);
    RearrangePages();
}

// Adds an ossia staff beside the staff under the point and opens a span in the one measure that
// was hit. A point outside any measure changes nothing.
void CScoreContext::InsertOssia(const CPoint& point, bool bAbove)
{
    if (m_pOperator == nullptr)
        return;
    const CPointEx hit = HitPoint(point);
    if (m_pCurrentStaff == nullptr)
        return;
    const int32_t x = ToPageFrame(hit).score.x;
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (!m_pCurrentStaff->FindMeasureForScreenX(x, pMeasure, nInside, false) || pMeasure == nullptr
        || pMeasure->GetSystem() == nullptr)
        return;
    // HitPoint may have cleared the layout mark on a page switch, so the layout is validated again
    // and the staff is read afresh from the member rather than kept from before.
    ValidateIfStale();
    CZAZStaff* pLineStaff = m_pCurrentStaff;
    CZAZSystem* pLine = pLineStaff != nullptr ? pLineStaff->GetLine() : nullptr;
    if (pLine == nullptr || pLineStaff->GetStaff() == nullptr)
        return;
    m_pOperator->BeginOperation(bAbove ? kStepInsertOssiaAbove : kStepInsertOssiaBelow);
    // Next to an ossia the new one is of the same kind: above a bottom ossia comes another one.
    const int nKind = pLineStaff->IsOssia() ? static_cast<int>(pLineStaff->GetStaff()->GetStaffType())
                                            : (bAbove ? STAFF_OSSIA_ABOVE : STAFF_OSSIA_BELOW);
    // The position is passed relative to the staff's left edge: a hit at x 3500 on a staff
    // starting at 1000 gives 2500. InsertStaff passes kWholeLine here instead.
    CStaff* pNew = pLine->AddStaff(m_pOperator, pLineStaff, !bAbove, nKind, x - pLineStaff->GetStaffRect().left);
    // The new staff's measure is found through the system index of the measure that was hit, since
    // both belong to the same system.
    CMeasure* pTarget =
        pNew != nullptr ? pNew->GetMeasureRef(static_cast<size_t>(pMeasure->GetSystem()->GetIndex())) : nullptr;
    if (pTarget != nullptr) {
        // The span starts and ends in the same measure, from position 0 to kMeasureEnd, so it
        // covers just that one.
        COssiaChunkData::Create(m_pOperator, pTarget, 0, pTarget, kMeasureEnd);
        if (!pTarget->IsShown())
            pTarget->Show(m_pOperator, true);
    }
    m_pOperator->FinishOperation();
    RearrangePages();
}

bool CScoreContext::CanRemoveOssia()
{
    return ValidateIfStale() && m_pCurrentStaff != nullptr && m_pCurrentStaff->IsOssia();
}

// Removes the single ossia span under the point, and the staff with it once no span is left to
// keep it.
void CScoreContext::RemoveOssia(const CPoint& point)
{
    if (m_pOperator == nullptr)
        return;
    ValidateIfStale();
    const CPointEx hit = HitPoint(point);
    if (m_pCurrentStaff == nullptr || !m_pCurrentStaff->IsOssia() || m_pCurrentStaff->GetStaff() == nullptr)
        return;
    const int32_t x = ToPageFrame(hit).score.x;
    // IsPointInOssia yields the id of the span at that offset, with 0 for none. The span is
    // resolved before the step begins, so a miss records nothing.
    const uint32_t nID = m_pCurrentStaff->IsPointInOssia(x - m_pCurrentStaff->GetStaffRect().left);
    CStaff* pStaff = m_pCurrentStaff->GetStaff();
    CLongChunkData* pSpan = nID != 0 ? pStaff->FindLongChunkByID(nID) : nullptr;
    if (pSpan == nullptr)
        return;
    m_pOperator->BeginOperation(kStepDeleteOssia);
    pSpan->Remove(m_pOperator, nullptr);
    // The staff keeps the measures that still hold an ossia piece; with none left it goes.
    if (!pStaff->ManageOssiaStaff(m_pOperator))
        pStaff->Remove(m_pOperator);
    m_pOperator->FinishOperation();
    RearrangePages();
}

// Moves the position to the first page, system and staff of a part; an index out of range leaves
// it untouched. Only the system and staff indices are reset here, so both callers follow with a
// cleared layout mark and ValidateIfStale. The score must not be null.
void CScoreContext::MakePartCurrent(int nIndex)
{
    const auto& parts = m_pScore->GetParts();
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= parts.size())
        return;
    m_pCurrentPart = parts[static_cast<size_t>(nIndex)];
    m_nCurrentPart = nIndex;
    m_pCurrentPage = m_pCurrentPart->GetFirstPage();
    m_nCurrentPage = std::max(0, GetPageIndexInScore(m_pCurrentPage));
    m_nCurrentSystem = 0;
    m_nCurrentStaff = 0;
}

// The new part takes the index of the current one, which moves down by one. A current part that is
// not found counts as index 0.
void CScoreContext::InsertPartAbove()
{
    if (m_pScore != nullptr)
        InsertPart(std::max(0, m_pScore->GetPartNum(m_pCurrentPart)));
}

void CScoreContext::InsertPartBelow()
{
    if (m_pScore != nullptr)
        InsertPart(std::max(0, m_pScore->GetPartNum(m_pCurrentPart)) + 1);
}

// Asks for the new part's setup and inserts it only when the dialog returns 1; the new part then
// becomes the current one.
void CScoreContext::InsertPart(int nIndex)
{
    if (m_pScore == nullptr || m_pOperator == nullptr)
        return;
    ValidateIfStale();
    NewPartChoice choice;
    if (m_pView != nullptr && m_pView->RunNewPartDialog(m_pScore, choice) == 1) {
        m_pScore->InsertPart(nIndex, m_pOperator, choice.pageInfo, choice.scoreSetup, choice.systemSetup,
                             choice.templates);
        MakePartCurrent(nIndex);
    }
    // A cancelled dialog still brings the current line into sight.
    m_nValidatedLayout = 0;
    ValidateIfStale();
    ShowCurrentSystem(0, nullptr);
}

// A score keeps at least one part, so deleting needs two or more.
bool CScoreContext::CanDeletePart() const
{
    return m_pScore != nullptr && m_pScore->GetParts().size() >= 2;
}

void CScoreContext::DeletePart()
{
    if (m_pOperator == nullptr)
        return;
    ValidateIfStale();
    if (!CanDeletePart() || m_pCurrentPart == nullptr)
        return;
    // The index is read while the part is still in the score. Deleting part 3 then makes part 2
    // current, and deleting part 0 leaves index 0 current.
    const int nIndex = std::max(0, m_pScore->GetPartNum(m_pCurrentPart));
    m_pScore->DeletePart(m_pCurrentPart, m_pOperator);
    // Deleting the first part makes the new first one current, any other its predecessor.
    MakePartCurrent(std::max(nIndex, 1) - 1);
    // The current system and staff may still belong to the deleted part, so the mark is cleared to
    // have them worked out anew before the line is shown.
    m_nValidatedLayout = 0;
    ValidateIfStale();
    ShowCurrentSystem(0, nullptr);
}

} // namespace vq
