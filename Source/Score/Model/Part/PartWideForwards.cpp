// Score-wide edits as a part and its system manager pass them on: the manager reaches every
// staff in row order, or every measure of every staff for edits the staff has no loop for.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/ScoreWalk.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Page/ZAZPage.h"

namespace vq {

// The result is gathered by AnyStaff from the bool each staff returns, so it tells the caller
// whether some staff reported true, not which one. The three methods that follow work the same
// way.
bool CSystemManager::NormalizeVelocity(CScoreOperator* pOperator, double factor)
{
    return AnyStaff(*this, [&](CStaff& staff) { return staff.NormalizeVelocity(pOperator, factor); });
}

bool CSystemManager::ClearVelocity(CScoreOperator* pOperator)
{
    return AnyStaff(*this, [&](CStaff& staff) { return staff.ClearVelocity(pOperator); });
}

bool CSystemManager::NormalizeTempo(CScoreOperator* pOperator, double factor)
{
    return AnyStaff(*this, [&](CStaff& staff) { return staff.NormalizeTempo(pOperator, factor); });
}

bool CSystemManager::ClearTempo(CScoreOperator* pOperator)
{
    return AnyStaff(*this, [&](CStaff& staff) { return staff.ClearTempo(pOperator); });
}

// This and the following edits return nothing: the range, the values and the operator are passed
// to each staff unchanged, so any check on them is left to the staff.
void CSystemManager::ChangeAllHearpins(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.ChangeAllHearpins(pOperator, nBegin, nEnd, nSubType); });
}

void CSystemManager::ChangeAllCrescendos(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.ChangeAllCrescendos(pOperator, nBegin, nEnd, nSubType); });
}

void CSystemManager::ChangeAllSlurs(CScoreOperator* pOperator, int nValue, bool bOn)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.ChangeAllSlurs(pOperator, nValue, bOn); });
}

// Carries no value besides the operator; what the default is gets decided in each staff.
void CSystemManager::DefaultVoices(CScoreOperator* pOperator)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.DefaultVoices(pOperator); });
}

void CSystemManager::ChangeAllTrillsProp(CScoreOperator* pOperator, int nValue)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.ChangeAllTrillsProp(pOperator, nValue); });
}

void CSystemManager::ChangeAllAccelDescelValues(CScoreOperator* pOperator, int nBegin, int nEnd, int nSubType)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.ChangeAllAccelDescelValues(pOperator, nBegin, nEnd, nSubType); });
}

void CSystemManager::ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.ChangeAllDynamicSymbolsVolumes(pOperator, nVolume, nKind); });
}

void CSystemManager::ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.ChangeAllTempos(pOperator, nValue, nKind); });
}

// bStems and bRests travel together with the parameter and its value, so one pass can address
// stems, rests or both.
void CSystemManager::ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.ChangeAllStemsProperty(pOperator, nParam, nValue, bStems, bRests); });
}

void CSystemManager::ChangeAllArpeggioProperties(CScoreOperator* pOperator, uint8_t nValue)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.ChangeAllArpeggioProperties(pOperator, nValue); });
}

void CSystemManager::ChangeAllTupletsText(CScoreOperator* pOperator, int nFirst, int nSecond, const CString& strText)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.ChangeAllTupletsText(pOperator, nFirst, nSecond, strText); });
}

// All seven arguments reach each staff as they came, and each staff is handled on its own: no
// result of one staff is passed to the next.
void CSystemManager::AutoTuplets(CScoreOperator* pOperator, const CString& strPattern, int nFirst, int nSecond,
                                 int nVoice, const CString& strText, int nGroupRule)
{
    EveryStaff(*this, [&](CStaff& staff) {
        staff.AutoTuplets(pOperator, strPattern, nFirst, nSecond, nVoice, strText, nGroupRule);
    });
}

// Also the second step of CPart::UnifyScore, which reaches it through the part's method of the
// same name.
void CSystemManager::RemoveUselessClefs(CScoreOperator* pOperator)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.RemoveUselessClefs(pOperator); });
}

// Works measure by measure because the staff offers no loop for it; a new edit of this kind needs
// EveryMeasure and not EveryStaff.
void CSystemManager::RemoveTextStyle(CScoreOperator* pOperator, int nStyle)
{
    EveryMeasure(*this, [&](CMeasure& measure) { measure.RemoveTextStyle(pOperator, nStyle); });
}

// Every measure is visited, selected texts or not; picking out the selected ones is left to the
// measure.
void CSystemManager::SetTextStyleToSelectedTexts(CScoreOperator* pOperator, int nStyle)
{
    EveryMeasure(*this, [&](CMeasure& measure) { measure.SetTextStyleToSelectedTexts(pOperator, nStyle); });
}

void CSystemManager::MassPitchChange(CScoreOperator* pOperator, int a, int b)
{
    EveryStaff(*this, [&](CStaff& staff) { staff.MassPitchChange(pOperator, a, b); });
}

// Takes no operator, so this pass has no way to record anything for undo through one.
void CSystemManager::RecalculateAllVEs()
{
    EveryStaff(*this, [](CStaff& staff) { staff.RecalculateAllVEs(); });
}

// Both walks are needed: the staves cover what hangs on the rows, the systems what hangs on the
// columns.
void CSystemManager::UnhighlightAll()
{
    EveryStaff(*this, [](CStaff& staff) { staff.UnhighlightAll(); });
    EveryIn(m_systems, [](CSystem& system) { system.UnhighlightAll(); });
}

// Goes over the columns alone, as the staves have no part in this pass.
void CSystemManager::SetupTimePositions()
{
    EveryIn(m_systems, [](CSystem& system) { system.SetupTimePositions(); });
}

// From here on the part's side: each method passes its arguments to the manager's method of the
// same name. A part without a manager answers false here, the same as when no staff reported true.
bool CPart::NormalizeVelocity(CScoreOperator* pOperator, double factor)
{
    return m_pManager && m_pManager->NormalizeVelocity(pOperator, factor);
}

bool CPart::ClearVelocity(CScoreOperator* pOperator)
{
    return m_pManager && m_pManager->ClearVelocity(pOperator);
}

bool CPart::NormalizeTempo(CScoreOperator* pOperator, double factor)
{
    return m_pManager && m_pManager->NormalizeTempo(pOperator, factor);
}

bool CPart::ClearTempo(CScoreOperator* pOperator)
{
    return m_pManager && m_pManager->ClearTempo(pOperator);
}

// The void forwards do nothing at all without a manager, so callers need not check for one first.
void CPart::ChangeAllHearpins(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType)
{
    if (m_pManager)
        m_pManager->ChangeAllHearpins(pOperator, nBegin, nEnd, nSubType);
}

void CPart::ChangeAllCrescendos(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType)
{
    if (m_pManager)
        m_pManager->ChangeAllCrescendos(pOperator, nBegin, nEnd, nSubType);
}

void CPart::ChangeAllSlurs(CScoreOperator* pOperator, int nValue, bool bOn)
{
    if (m_pManager)
        m_pManager->ChangeAllSlurs(pOperator, nValue, bOn);
}

void CPart::DefaultVoices(CScoreOperator* pOperator)
{
    if (m_pManager)
        m_pManager->DefaultVoices(pOperator);
}

void CPart::ChangeAllTrillsProp(CScoreOperator* pOperator, int nValue)
{
    if (m_pManager)
        m_pManager->ChangeAllTrillsProp(pOperator, nValue);
}

void CPart::ChangeAllAccelDescelValues(CScoreOperator* pOperator, int nBegin, int nEnd, int nSubType)
{
    if (m_pManager)
        m_pManager->ChangeAllAccelDescelValues(pOperator, nBegin, nEnd, nSubType);
}

// nVolume and nKind keep their order through part, manager and staff; as both are plain integers,
// a swap at any level would compile unnoticed.
void CPart::ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind)
{
    if (m_pManager)
        m_pManager->ChangeAllDynamicSymbolsVolumes(pOperator, nVolume, nKind);
}

void CPart::ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind)
{
    if (m_pManager)
        m_pManager->ChangeAllTempos(pOperator, nValue, nKind);
}

void CPart::ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests)
{
    if (m_pManager)
        m_pManager->ChangeAllStemsProperty(pOperator, nParam, nValue, bStems, bRests);
}

void CPart::ChangeAllTupletsText(CScoreOperator* pOperator, int nFirst, int nSecond, const CString& strText)
{
    if (m_pManager)
        m_pManager->ChangeAllTupletsText(pOperator, nFirst, nSecond, strText);
}

// nFirst, nSecond, nVoice and nGroupRule are all int, so their order has to match the manager's
// declaration exactly.
void CPart::AutoTuplets(CScoreOperator* pOperator, const CString& strPattern, int nFirst, int nSecond, int nVoice,
                        const CString& strText, int nGroupRule)
{
    if (m_pManager)
        m_pManager->AutoTuplets(pOperator, strPattern, nFirst, nSecond, nVoice, strText, nGroupRule);
}

// Called by UnifyScore inside its own operation, which is why no operation is opened here.
void CPart::RemoveUselessClefs(CScoreOperator* pOperator)
{
    if (m_pManager)
        m_pManager->RemoveUselessClefs(pOperator);
}

void CPart::RemoveTextStyle(CScoreOperator* pOperator, int nStyle)
{
    if (m_pManager)
        m_pManager->RemoveTextStyle(pOperator, nStyle);
}

// Depends on the current selection, so it has to run before anything calls ClearSelection.
void CPart::SetTextStyleToSelectedTexts(CScoreOperator* pOperator, int nStyle)
{
    if (m_pManager)
        m_pManager->SetTextStyleToSelectedTexts(pOperator, nStyle);
}

void CPart::MassPitchChange(CScoreOperator* pOperator, int a, int b)
{
    if (m_pManager)
        m_pManager->MassPitchChange(pOperator, a, b);
}

// Like UnhighlightAll below, it works without an operator and changes nothing through the undo.
void CPart::RecalculateAllVEs()
{
    if (m_pManager)
        m_pManager->RecalculateAllVEs();
}

void CPart::UnhighlightAll()
{
    if (m_pManager)
        m_pManager->UnhighlightAll();
}

// Scales the columns and the page templates by the same percentage, so that music and page keep
// their proportion. The two go to the operator as separate edits, with no common operation opened
// here.
void CPart::Scale(CScoreOperator* pOperator, int nPercent)
{
    if (m_pManager)
        EverySystem(*m_pManager, [&](CSystem& system) { system.Scale(pOperator, nPercent); });
    // The scaling is done on a copy and then set through SetPageTemplates. Scaling m_pageTemplates
    // directly would bypass the recording, and undo would have no earlier value to return to.
    CPageInfoManager templates = m_pageTemplates;
    templates.Scale(nPercent);
    SetPageTemplates(pOperator, templates);
}

// Goes through the pages and not the manager, so it covers the pages that exist now; after a new
// layout it has to run again.
void CPart::CalculateSelf(CScoreDC& dc)
{
    EveryPage(*this, [&](int, CZAZPage& page) { page.CalculateSelf(dc); });
}

} // namespace vq
