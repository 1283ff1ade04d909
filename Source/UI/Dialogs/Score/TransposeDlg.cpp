/*
 * Shows the transposition settings and exchanges them with public members, which the caller sets
 * before and reads after the run. The constructor only stores a callback that builds the form.
 * Once built, the form's controls are reached by id, both in the data exchange and in
 * UpdateEnabled, which runs at start-up and on each kind or range toggle. Values that select a
 * radio or list entry are held to valid choices on loading, since a caller may restore them
 * unchecked from saved settings.
 */
#include "UI/Dialogs/Score/TransposeDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include "ui_TransposeDlg.h"

#include <QtCore/QObject>
#include <QtWidgets/QAbstractButton>

#include <algorithm>
#include <iterator>

namespace vq {

namespace {

using TransposeForm = VQQtDialogUIImpl<Ui::CTransposeDlg>;

// The key list runs from seven flats to seven sharps, so a key is stored in it as fifths + 7.
constexpr int kMaxFifths = 7;

// Position of a clef in the combo: clef 12 gives 9, because the choices skip 10 and 11. A clef
// that is not offered gives 0, the first entry.
int ClefIndex(int nClef)
{
    const auto* pFound =
        std::find(std::begin(CTransposeDlg::kClefChoices), std::end(CTransposeDlg::kClefChoices), nClef);
    return pFound != std::end(CTransposeDlg::kClefChoices)
               ? static_cast<int>(pFound - std::begin(CTransposeDlg::kClefChoices))
               : 0;
}

} // namespace

CTransposeDlg::CTransposeDlg(CScoreContext* pContext, const CSelection* pSelection, bool bSelection, CWnd* pParent)
    : CDialog(kDialogID, pParent), m_bSelection(bSelection), m_pContext(pContext)
{
    // Both the selection and the flag are needed for the presets; otherwise the range stays the
    // entire score and the measures stay 1 to 1.
    if (pSelection != nullptr && bSelection) {
        m_nFrom = pSelection->FindFirstSelectedMeasureNumber();
        m_nThrough = pSelection->FindLastSelectedMeasureNumber();
        m_nRange = kSelectedArea;
    }
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

// Key and clef are taken independently: one the measure lacks leaves its member as it was. Call it
// before the dialog runs, as the combos are filled from these members.
void CTransposeDlg::ResetKeyAndClef(const CMeasure* pMeasure)
{
    if (pMeasure == nullptr)
        return;
    if (const CKeySignatureChunk* pKey = pMeasure->GetKeySignature())
        m_nKey = pKey->GetMidiValue();
    if (const CClefChunk* pClef = pMeasure->GetBeginingClef())
        m_nClef = pClef->GetClefType();
}

VQQtDialog* CTransposeDlg::CreateQtDialog()
{
    auto* pUI = new TransposeForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CTransposeDlg* pForm = pUI->Ui();
    // The ids tie the widgets to the exchange. Each radio group must keep consecutive ids in this
    // order, because the kind and range are computed as an offset from the group's first id.
    const std::pair<QWidget*, int> controls[] = {
        {pForm->radioByClef, kIdByClef},
        {pForm->radioToKey, kIdToKey},
        {pForm->radioByInterval, kIdByInterval},
        {pForm->radioUp, kIdUp},
        {pForm->radioDown, kIdDown},
        {pForm->comboKey, kIdKey},
        {pForm->comboClef, kIdClef},
        {pForm->editHalfSteps, kIdHalfSteps},
        {pForm->editOctaves, kIdOctaves},
        {pForm->radioEntire, kIdEntireScore},
        {pForm->radioSelected, kIdSelectedArea},
        {pForm->radioMeasures, kIdMeasures},
        {pForm->editFrom, kIdFrom},
        {pForm->editThrough, kIdThrough},
        {pForm->comboPart, kIdPart},
        {pForm->comboVoice, kIdVoice},
        {pForm->comboStrategy, kIdStrategy},
        {pForm->checkEnharmonic, kIdEnharmonic},
        {pForm->checkAdjustStems, kIdAdjustStems},
        {pForm->checkSymbols, kIdSymbols},
        {pForm->checkAskChord, kIdAskChord},
        {pForm->checkMoveRests, kIdMoveRests},
    };
    for (const auto& [pWidget, nID] : controls)
        SetControlID(pWidget, nID, 0);
    // The staves of the part the view shows, after the choice of all of them.
    pForm->comboPart->addItem(QObject::tr("All"));
    // Without a context, part or manager the loop below does not run and "All" stays the only
    // staff choice.
    const CPart* pPart = m_pContext != nullptr ? m_pContext->GetCurrentPart() : nullptr;
    const CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
    for (int i = 0; pManager != nullptr && i < pManager->GetNumOfStaffs(); ++i) {
        if (const CStaff* pStaff = pManager->GetStaffRef(i))
            pForm->comboPart->addItem(QString::fromUtf8(pStaff->GetName().GetString()));
    }
    QAbstractButton* const radios[] = {pForm->radioByClef, pForm->radioToKey,    pForm->radioByInterval,
                                       pForm->radioEntire, pForm->radioSelected, pForm->radioMeasures};
    // A click toggles two radios of a group, so the handler can run twice; that does no harm, as
    // it recomputes every state from the radios. The direction radios are left out because no
    // field depends on them.
    for (QAbstractButton* pRadio : radios)
        QObject::connect(pRadio, &QAbstractButton::toggled, pDialog, [this] { UpdateEnabled(); });
    return pDialog;
}

bool CTransposeDlg::OnInitDialog()
{
    // The base call comes first: as in MFC, it runs the loading exchange that checks the radios
    // UpdateEnabled reads.
    CDialog::OnInitDialog();
    if (CWnd* pSelected = GetDlgItem(kIdSelectedArea))
        pSelected->EnableWindow(m_bSelection);
    UpdateEnabled();
    return true;
}

void CTransposeDlg::UpdateEnabled()
{
    // The kind as an offset: 0 by clef, 1 to a key, 2 by interval. With 1, the key combo and the
    // direction are enabled, while the clef, half steps, octaves and strategy are disabled.
    const int nType = GetCheckedRadioButton(kIdByClef, kIdByInterval) - kIdByClef;
    const bool bMeasures = GetCheckedRadioButton(kIdEntireScore, kIdMeasures) == kIdMeasures;
    const std::pair<int, bool> states[] = {
        {kIdClef, nType == 0},     {kIdKey, nType == 1}, {kIdHalfSteps, nType == 2},
        {kIdOctaves, nType != 1},  {kIdUp, nType != 0},  {kIdDown, nType != 0},
        {kIdStrategy, nType == 2}, {kIdFrom, bMeasures}, {kIdThrough, bMeasures},
    };
    for (const auto& [nID, bEnabled] : states) {
        if (CWnd* pControl = GetDlgItem(nID))
            pControl->EnableWindow(bEnabled);
    }
}

void CTransposeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (pDX->m_bSave) {
        // When no radio of the group is checked, the id returned is below the first one and the
        // member keeps its value. The direction has no such test and falls back to 0, up.
        const int nType = GetCheckedRadioButton(kIdByClef, kIdByInterval);
        if (nType >= kIdByClef)
            m_nType = nType - kIdByClef;
        m_nDirection = GetCheckedRadioButton(kIdUp, kIdDown) == kIdDown ? 1 : 0;
        const int nRange = GetCheckedRadioButton(kIdEntireScore, kIdMeasures);
        if (nRange >= kIdEntireScore)
            m_nRange = nRange - kIdEntireScore;
    } else {
        CheckRadioButton(kIdByClef, kIdByInterval, kIdByClef + std::clamp(m_nType, 0, 2));
        CheckRadioButton(kIdUp, kIdDown, m_nDirection != 0 ? kIdDown : kIdUp);
        // A selected area asked for without a selection loads as the entire score, since
        // OnInitDialog disables that radio.
        const int nRange = m_nRange == kSelectedArea && !m_bSelection ? kEntireScore : std::clamp(m_nRange, 0, 2);
        CheckRadioButton(kIdEntireScore, kIdMeasures, kIdEntireScore + nRange);
    }
    // The shift and its reverse run in both directions of the exchange: 3 flats, -3, is entry 4
    // and comes back as -3. Loading therefore also clamps the member itself.
    int nKey = std::clamp(m_nKey, -kMaxFifths, kMaxFifths) + kMaxFifths;
    DDX_CBIndex(pDX, kIdKey, nKey);
    m_nKey = nKey - kMaxFifths;
    int nClef = ClefIndex(m_nClef);
    DDX_CBIndex(pDX, kIdClef, nClef);
    // Written on save only, so that loading leaves a clef outside the list in the member instead
    // of replacing it with the first choice. The clamp covers an index of -1, a combo with nothing
    // selected.
    if (pDX->m_bSave)
        m_nClef = kClefChoices[std::clamp(nClef, 0, static_cast<int>(std::size(kClefChoices)) - 1)];
    DDX_Text(pDX, kIdHalfSteps, m_nHalfSteps);
    DDX_Text(pDX, kIdOctaves, m_nOctaves);
    DDX_Text(pDX, kIdFrom, m_nFrom);
    DDX_Text(pDX, kIdThrough, m_nThrough);
    DDX_CBIndex(pDX, kIdPart, m_nPart);
    DDX_CBIndex(pDX, kIdVoice, m_nVoice);
    // Clamped before the exchange so that a restored value such as 5 selects the last strategy, 2.
    m_nStrategy = std::clamp(m_nStrategy, 0, kStrategies - 1);
    DDX_CBIndex(pDX, kIdStrategy, m_nStrategy);
    const std::pair<int, bool*> checks[] = {
        {kIdEnharmonic, &m_bEnharmonic}, {kIdAdjustStems, &m_bAdjustStems}, {kIdSymbols, &m_bSymbols},
        {kIdAskChord, &m_bAskChord},     {kIdMoveRests, &m_bMoveRests},
    };
    // DDX_Check works on an int, so each bool passes through a local one and any nonzero state
    // reads back as true.
    for (const auto& [nID, pValue] : checks) {
        int nChecked = *pValue ? 1 : 0;
        DDX_Check(pDX, nID, nChecked);
        *pValue = nChecked != 0;
    }
}

} // namespace vq
