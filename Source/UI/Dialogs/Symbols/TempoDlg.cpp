/*
 * Edits a metronome mark whose fields the dialog inherits. The constructor presets them,
 * CreateQtDialog prepares ranges and control ids, and DoDataExchange then carries the values to
 * the controls and back.
 */
#include "UI/Dialogs/Symbols/TempoDlg.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "UI/Dialogs/Symbols/SymbolDataExchange.h"

#include "ui_TempoDlg.h"

#include <algorithm>

namespace vq {

namespace {

using TempoForm = VQQtDialogUIImpl<Ui::CTempoDlg>;

} // namespace

CTempoDlg::CTempoDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // A new mark starts as a new score's default tempo: a quarter at 120.
    nBeatUnit = kQuarter;
    // Both presets lie within the ranges set in CreateQtDialog, so a new mark opens without being
    // clamped.
    nDots = 0;
    nBPM = kNewScoreBPM;
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CTempoDlg::~CTempoDlg() = default;

VQQtDialog* CTempoDlg::CreateQtDialog()
{
    auto* pUI = new TempoForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CTempoDlg* pForm = pUI->Ui();
    // The ranges before the first exchange, which would cut 200 to a spin box's default 99.
    pForm->spinBoxDots->setRange(0, kMaxDots);
    pForm->spinBoxBPM->setRange(kMinBPM, kMaxBPM);
    SetControlID(pForm->combo1, kIdBeatUnit, 0);
    SetControlID(pForm->spinBoxDots, kIdDotsSpin, 0);
    // The exchange uses the line edit's id, not the spin box's; the same holds for the beats per
    // minute.
    SetControlID(pForm->spinBoxDots->GetRelatedLineEdit(), kIdDots, 0);
    SetControlID(pForm->spinBoxBPM, kIdBPMSpin, 0);
    SetControlID(pForm->spinBoxBPM->GetRelatedLineEdit(), kIdBPM, 0);
    return pDialog;
}

void CTempoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The values start at 1, the items at 0: a quarter, 4, selects item 3, and item 3 is saved as
    // 4. A unit of 0 or 10 selects nothing.
    ExchangeChoice(pDX, kIdBeatUnit, kLastUnit - kFirstUnit + 1, nBeatUnit, kFirstUnit);
    // Stored values are pulled into range for display, 250 becoming 200; typed ones are left to
    // the DDV checks.
    if (!pDX->m_bSave) {
        nDots = std::clamp(nDots, 0, kMaxDots);
        nBPM = std::clamp(nBPM, kMinBPM, kMaxBPM);
    }
    DDX_Text(pDX, kIdDots, nDots);
    DDV_MinMaxInt(pDX, nDots, 0, kMaxDots);
    DDX_Text(pDX, kIdBPM, nBPM);
    DDV_MinMaxInt(pDX, nBPM, kMinBPM, kMaxBPM);
}

} // namespace vq
