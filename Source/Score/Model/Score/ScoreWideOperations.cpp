// Edits of the whole score: each is handed to every part in score order, inside one named
// operation where the edit names one.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreWalk.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

namespace vq {

namespace {

// The default tempo of cut time: a half note (note value 3), no dot, 60 per minute.
constexpr int kCutTimeTempoNote = 3;
constexpr int kCutTimeTempoBPM = 60;

} // namespace

// The walk does not stop at the first part that reports a change, so each part gets the factor;
// the result is true if at least one changed, and false for a score without parts.
bool CScore::NormalizeVelocity(CScoreOperator* pOperator, double factor)
{
    // Declared before the walk so that it outlives it: the return value is worked out while the
    // scope is still open, which keeps the edits of all parts inside one operation. The other
    // methods here that hold a scope rely on the same order.
    COperationScope scope(pOperator, kChangeVelocityName);
    return AnyIn(m_parts, [&](CPart& part) { return part.NormalizeVelocity(pOperator, factor); });
}

// Carries the same operation name as NormalizeVelocity; ClearTempo and NormalizeTempo share one in
// the same way.
bool CScore::ClearVelocity(CScoreOperator* pOperator)
{
    COperationScope scope(pOperator, kChangeVelocityName);
    return AnyIn(m_parts, [&](CPart& part) { return part.ClearVelocity(pOperator); });
}

bool CScore::NormalizeTempo(CScoreOperator* pOperator, double factor)
{
    COperationScope scope(pOperator, kEditTempoName);
    return AnyIn(m_parts, [&](CPart& part) { return part.NormalizeTempo(pOperator, factor); });
}

bool CScore::ClearTempo(CScoreOperator* pOperator)
{
    COperationScope scope(pOperator, kEditTempoName);
    return AnyIn(m_parts, [&](CPart& part) { return part.ClearTempo(pOperator); });
}

void CScore::ChangeAllHearpins(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nKind)
{
    COperationScope scope(pOperator, kDynamicsPropertiesName);
    EveryIn(m_parts, [&](CPart& part) { part.ChangeAllHearpins(pOperator, nBegin, nEnd, nKind); });
}

// Uses the operation name of ChangeAllHearpins too, so the name alone does not tell the two edits
// apart.
void CScore::ChangeAllCrescendos(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nKind)
{
    COperationScope scope(pOperator, kDynamicsPropertiesName);
    EveryIn(m_parts, [&](CPart& part) { part.ChangeAllCrescendos(pOperator, nBegin, nEnd, nKind); });
}

void CScore::ChangeAllSlurs(CScoreOperator* pOperator, int nValue, bool bOn)
{
    COperationScope scope(pOperator, kSlurPropertiesName);
    EveryIn(m_parts, [&](CPart& part) { part.ChangeAllSlurs(pOperator, nValue, bOn); });
}

void CScore::ChangeAllTrillsProp(CScoreOperator* pOperator, int nValue)
{
    COperationScope scope(pOperator, kTrillPropertiesName);
    EveryIn(m_parts, [&](CPart& part) { part.ChangeAllTrillsProp(pOperator, nValue); });
}

void CScore::ChangeAllAccelDescelValues(CScoreOperator* pOperator, int nBegin, int nEnd, int nKind)
{
    COperationScope scope(pOperator, kAccelDescelPropertiesName);
    EveryIn(m_parts, [&](CPart& part) { part.ChangeAllAccelDescelValues(pOperator, nBegin, nEnd, nKind); });
}

void CScore::ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind)
{
    COperationScope scope(pOperator, kDynamicSymbolPropertiesName);
    EveryIn(m_parts, [&](CPart& part) { part.ChangeAllDynamicSymbolsVolumes(pOperator, nVolume, nKind); });
}

void CScore::ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind)
{
    COperationScope scope(pOperator, kTempoPropertiesName);
    EveryIn(m_parts, [&](CPart& part) { part.ChangeAllTempos(pOperator, nValue, nKind); });
}

void CScore::RemoveUselessClefs(CScoreOperator* pOperator, CProgressInterface* pProgress)
{
    COperationScope scope(pOperator, kRemoveUselessClefsName);
    // One step is announced per part, and the visit below makes one step after each part: with
    // three parts, a begin of 3, three steps and one end. A null progress skips the reporting but
    // not the edit.
    if (pProgress)
        pProgress->BeginSubproces(static_cast<int>(m_parts.size()));
    EveryIn(m_parts, [&](CPart& part) {
        part.RemoveUselessClefs(pOperator);
        if (pProgress)
            pProgress->Step();
    });
    if (pProgress)
        pProgress->EndSubproces();
}

// Opens no operation scope of its own, unlike the property edits above; the operator is handed to
// the parts as it came. The tuplet and text style edits below do the same.
void CScore::ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests)
{
    EveryIn(m_parts, [&](CPart& part) { part.ChangeAllStemsProperty(pOperator, nParam, nValue, bStems, bRests); });
}

void CScore::ChangeAllTupletsText(CScoreOperator* pOperator, int nFirst, int nSecond, const CString& strText)
{
    EveryIn(m_parts, [&](CPart& part) { part.ChangeAllTupletsText(pOperator, nFirst, nSecond, strText); });
}

void CScore::AutoTuplets(CScoreOperator* pOperator, const CString& strPattern, int nFirst, int nSecond, int nVoice,
                         const CString& strText, int nGroupRule)
{
    EveryIn(m_parts, [&](CPart& part) {
        part.AutoTuplets(pOperator, strPattern, nFirst, nSecond, nVoice, strText, nGroupRule);
    });
}

void CScore::RemoveTextStyle(CScoreOperator* pOperator, int nStyle)
{
    EveryIn(m_parts, [&](CPart& part) { part.RemoveTextStyle(pOperator, nStyle); });
}

void CScore::SetTextStyleToSelectedTexts(CScoreOperator* pOperator, int nStyle)
{
    EveryIn(m_parts, [&](CPart& part) { part.SetTextStyleToSelectedTexts(pOperator, nStyle); });
}

void CScore::RecalculateAllVEs()
{
    EveryIn(m_parts, [](CPart& part) { part.RecalculateAllVEs(); });
}

void CScore::UnhighlightAll()
{
    EveryIn(m_parts, [](CPart& part) { part.UnhighlightAll(); });
}

// Goes through the grids rather than the parts, so a part without a system manager is passed over.
// The next two methods walk the same way.
void CScore::SetupTimePositions()
{
    EveryManager(m_parts, [](CSystemManager& manager) { manager.SetupTimePositions(); });
}

void CScore::RenumberBarlines()
{
    EveryManager(m_parts, [](CSystemManager& manager) { manager.RenumberBarlines(); });
}

void CScore::SetupClefsAndSignatures()
{
    EveryManager(m_parts, [](CSystemManager& manager) { manager.SetupClefsAndSignatures(); });
}

// A plain loop rather than AnyManager, because a question can stop at the first grid that has an
// ossia, while the walk would ask the rest too.
bool CScore::HasOssia() const
{
    for (const CPart* pPart : m_parts) {
        if (const CSystemManager* pManager = pPart->GetSystemManager(); pManager && pManager->HasOssia())
            return true;
    }
    return false;
}

bool CScore::HasAssociatedImages() const
{
    for (const CPart* pPart : m_parts) {
        if (pPart->HasAssociatedImages())
            return true;
    }
    return false;
}

// Stops at the first part that fails, so the parts after it are not validated in that call. A
// score without parts counts as valid.
bool CScore::ValidateImages() const
{
    for (const CPart* pPart : m_parts) {
        if (!pPart->ValidateImages())
            return false;
    }
    return true;
}

void CScore::SetTempoAutomaticalyFor_2_2(CScoreOperator* pOperator)
{
    // Only the first system of the first part decides. Each step of the chain may come out null
    // (no parts, no grid, no system, no time signature), and a null anywhere leaves the tempo as
    // it is.
    const CPart* pPart = m_parts.empty() ? nullptr : m_parts.front();
    const CSystemManager* pManager = pPart ? pPart->GetSystemManager() : nullptr;
    const CSystem* pSystem = pManager ? pManager->GetFirstSystem() : nullptr;
    const CTimeSignatureChunk* pTime = pSystem ? pSystem->GetTimeSignature() : nullptr;
    if (!pTime || pTime->GetNumerator() != 2)
        return;
    // A numerator of 2 is not enough: 2/4 leaves here, while 2/2 goes on, and so does a
    // denominator stored as 0.
    if (pTime->GetDenominator() != 2 && pTime->GetDenominator() != 0)
        return;
    // Sixty half notes per minute last as long as 120 quarter notes per minute.
    SetDefaultTempo(pOperator, kCutTimeTempoNote, 0, kCutTimeTempoBPM);
}

void CScore::Scale(CScoreOperator* pOperator, int nPercent)
{
    // The scaling works on a copy, so the score's own styles stay untouched until the atom below
    // receives the finished table.
    CETextStyleMgr styles = m_textStyles;
    // Starts after the default styles, which therefore keep their size at any percentage.
    for (int n = CETextStyleMgr::kNumDefaultStyles; n < styles.GetSize(); ++n) {
        tagETextStyle& style = styles.GetAt(n);
        // The product is taken in 64 bits so that a large height cannot overflow before the
        // division. The division drops the fraction toward zero: a height of -15 at 50 percent
        // gives -750 / 100 = -7, and -1 at 50 percent becomes 0.
        style.height = static_cast<int32_t>(static_cast<int64_t>(style.height) * nPercent / 100);
    }
    RecordOrApply<COpScoreTextStylesChange>(pOperator, true, this, 0, styles);
    EveryIn(m_parts, [&](CPart& part) { part.Scale(pOperator, nPercent); });
}

void CScore::ChangePageTemplatesInAllParts(CScoreOperator* pOperator, const CPageInfoManager& templates, bool bReformat,
                                           CProgressInterface* pProgress)
{
    if (pProgress)
        pProgress->BeginSubproces(static_cast<int>(m_parts.size()));
    EveryIn(m_parts, [&](CPart& part) {
        // Starts from the part's own templates, so whatever else they hold survives; the four
        // positions and the mode are all that is replaced.
        CPageInfoManager own = part.GetPageTemplates();
        for (PagePosition position : {kPageCenter, kPageFront, kPageLeft, kPageRight})
            own.SetPageAtPosition(position, templates.GetPageAtPosition(position));
        // The layout kind chosen with the templates goes with them: without it a part would lay
        // the new templates out the old way.
        own.SetMode(templates.GetMode());
        // The part gets the same progress object while the outer count is running, so anything it
        // reports comes before this part's step.
        part.SetPageTemplates(pOperator, own, bReformat, pProgress);
        if (pProgress)
            pProgress->Step();
    });
    if (pProgress)
        pProgress->EndSubproces();
}

void CScore::ChangeAllArpeggioProperties(CScoreOperator* pOperator, uint8_t nValue)
{
    EveryManager(m_parts, [&](CSystemManager& manager) { manager.ChangeAllArpeggioProperties(pOperator, nValue); });
}

// This score is the source and stays unchanged; the target is the one edited. With a null target
// the method returns before pMap is touched, so the caller must not expect it to be filled then.
void CScore::MergeSelfVoicesInto(CScore* pTarget, CScoreOperator* pOperator, int* pMap) const
{
    if (!pTarget)
        return;
    // The merge is done on a copy of the target's voices, and the atom then carries the complete
    // merged set with pTarget as its object, not this score. MergeSelfTextStylesInto follows the
    // same pattern.
    CVoices voices = pTarget->m_voices;
    voices.AddNonExistVoices(m_voices, pMap);
    RecordOrApply<COpScoreVoicesChange>(pOperator, true, pTarget, 0, voices);
}

void CScore::MergeSelfTextStylesInto(CScore* pTarget, CScoreOperator* pOperator, std::multimap<int, int>& map) const
{
    if (!pTarget)
        return;
    CETextStyleMgr styles = pTarget->m_textStyles;
    styles.AddNonExistTextStyles(m_textStyles, map);
    RecordOrApply<COpScoreTextStylesChange>(pOperator, true, pTarget, 0, styles);
}

// Calls SelectedToCopy on every part, not just up to the first that answers true. The count is
// kept in a captured local because EveryIn drops what a visit returns.
int CScore::SelectedPartsToCopy()
{
    int nMarked = 0;
    EveryIn(m_parts, [&](CPart& part) { nMarked += part.SelectedToCopy() ? 1 : 0; });
    return nMarked;
}

// Gives the first part in score order that answers IsToCopy, even if several do, and null if none
// does. It does not call SelectedToCopy itself.
CPart* CScore::GetPartWithSelection() const
{
    for (CPart* pPart : m_parts) {
        if (pPart->IsToCopy())
            return pPart;
    }
    return nullptr;
}

void CScore::CalculateSelf(CScoreDC& dc)
{
    EveryIn(m_parts, [&](CPart& part) { part.CalculateSelf(dc); });
    // Comes once, after the last part has been calculated with the same dc, and also runs when the
    // score has no parts.
    dc.FinishCalculations();
}

} // namespace vq
