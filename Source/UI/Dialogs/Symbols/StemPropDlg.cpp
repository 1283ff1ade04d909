/*
 * Edits the record of a note or rest in place: the dialog inherits the record's fields, and
 * DoDataExchange moves values between them and the controls. CreateQtDialog builds the form, sets
 * the ranges and gives the widgets the ids by which the exchange addresses them. OnInitDialog
 * keeps the opening parameters, then disables or hides what does not apply. A save compares the
 * parameters with the kept ones to fill aChanged, so OnInitDialog must have run before it.
 */
#include "UI/Dialogs/Symbols/StemPropDlg.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "UI/Dialogs/Symbols/SymbolDataExchange.h"

#include "ui_StemPropDlg.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace vq {

namespace {

using StemForm = VQQtDialogUIImpl<Ui::CStemPropDlg>;

// The names of the parameter rows: staccato, tenuto, fermata, accents.
constexpr std::array<uint32_t, StemDialogFields::kRows> kRowNames{63010, 63011, 63012, 63013};
// "Turn accidentals:" and "Mordent accidental:": the two ornaments whose accidentals the last row sets.
constexpr uint32_t kIdsTurnAccidentals = 52038;
constexpr uint32_t kIdsMordentAccidental = 52039;
// The items of the choices: breve to 128th, the noteheads, left and right, the accidentals.
constexpr int kDurations = 9;
// These counts bound ExchangeChoice: with 6 noteheads, values 0 to 5 name an item and any other
// value opens with no choice.
constexpr int kNoteheads = 6;
constexpr int kHalfBeams = 2;
constexpr int kAccidentals = 4;

struct RowWidgets
{
    QLabel* pName;
    VQQtSpinBox* pValue;
    QCheckBox* pApplyToAll;
    QCheckBox* pSave;
};

// The order is that of kRowNames and aParam, and kFermataRow indexes it too; moving a row here
// means moving it in those as well.
std::array<RowWidgets, StemDialogFields::kRows> Rows(Ui::CStemPropDlg& form)
{
    return {{{form.labelParam0, form.spinBoxParam0, form.checkApplyAll0, form.checkSave0},
             {form.labelParam1, form.spinBoxParam1, form.checkApplyAll1, form.checkSave1},
             {form.labelParam2, form.spinBoxParam2, form.checkApplyAll2, form.checkSave2},
             {form.labelParam3, form.spinBoxParam3, form.checkApplyAll3, form.checkSave3}}};
}

} // namespace

CStemPropDlg::CStemPropDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // The callback captures this and builds the Qt dialog when it is called, not here, so m_pForm
    // stays null until then.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CStemPropDlg::~CStemPropDlg() = default;

VQQtDialog* CStemPropDlg::CreateQtDialog()
{
    auto* pUI = new StemForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CStemPropDlg* pForm = pUI->Ui();
    // Kept for OnInitDialog, which needs the widgets themselves and not their ids.
    m_pForm = pForm;
    // The ranges before the first exchange, which would cut a value to a spin box's 0..99.
    pForm->spinBoxDots->setRange(0, kMaxDots);
    SetControlID(pForm->comboDuration, kIdDuration, 0);
    // The spin box and its line edit get separate ids; DoDataExchange reads and writes the text
    // through the edit's id.
    SetControlID(pForm->spinBoxDots, kIdDotsSpin, 0);
    SetControlID(pForm->spinBoxDots->GetRelatedLineEdit(), kIdDots, 0);
    SetControlID(pForm->comboNotehead, kIdNotehead, 0);
    SetControlID(pForm->checkSimilar, kIdApplyToSimilar, 0);
    SetControlID(pForm->checkSelected, kIdApplyToSelected, 0);
    SetControlID(pForm->comboHalfBeam, kIdHalfBeam, 0);
    SetControlID(pForm->comboUp, kIdUpAccidental, 0);
    SetControlID(pForm->comboDown, kIdDownAccidental, 0);
    const auto rows = Rows(*pForm);
    for (int row = 0; row < kRows; ++row) {
        const RowWidgets& widgets = rows[static_cast<size_t>(row)];
        widgets.pName->setText(
            QString::fromUtf8(CString::LoadString_(kRowNames[static_cast<size_t>(row)]).GetString()));
        widgets.pValue->setRange(kMinParam, kMaxParam);
        // Row 2 gets spin box 1186, edit 1182, apply check 1192 and save check 1196. The edit ids
        // 1180 to 1183 end right before the spin boxes' 1184, so a fifth row would collide.
        SetControlID(widgets.pValue, kIdParamSpin + row, 0);
        SetControlID(widgets.pValue->GetRelatedLineEdit(), kIdParam + row, 0);
        SetControlID(widgets.pApplyToAll, kIdApplyToAll + row, 0);
        SetControlID(widgets.pSave, kIdSave + row, 0);
    }
    pForm->labelOrnament->setText(QString::fromUtf8(CString::LoadString_(kIdsTurnAccidentals).GetString())
                                  + QLatin1Char('\n')
                                  + QString::fromUtf8(CString::LoadString_(kIdsMordentAccidental).GetString()));
    // The widgets die with the Qt dialog; clearing the pointer keeps it from dangling, and
    // OnInitDialog tests it for null.
    QObject::connect(pDialog, &QObject::destroyed, this, [this] { m_pForm = nullptr; });
    return pDialog;
}

bool CStemPropDlg::OnInitDialog()
{
    // Copied before the base call and so before the exchange clamps aParam: a record value of 200
    // is shown as 127 and counts as changed on save.
    m_aOpened = aParam;
    CDialog::OnInitDialog();
    if (m_pForm == nullptr)
        return true;
    // Whole notes and breves have no notehead to choose; a rest has no notehead, half beam or
    // ornament, and of the parameters only the fermata.
    for (QWidget* pWidget :
         {static_cast<QWidget*>(m_pForm->labelNotehead), static_cast<QWidget*>(m_pForm->comboNotehead),
          static_cast<QWidget*>(m_pForm->checkSimilar), static_cast<QWidget*>(m_pForm->checkSelected)})
        pWidget->setEnabled(bNoteheadOffered);
    for (QWidget* pWidget :
         {static_cast<QWidget*>(m_pForm->labelHalfBeam), static_cast<QWidget*>(m_pForm->comboHalfBeam),
          static_cast<QWidget*>(m_pForm->labelOrnament), static_cast<QWidget*>(m_pForm->labelUp),
          static_cast<QWidget*>(m_pForm->comboUp), static_cast<QWidget*>(m_pForm->labelDown),
          static_cast<QWidget*>(m_pForm->comboDown)})
        pWidget->setEnabled(!bRest);
    const auto rows = Rows(*m_pForm);
    // Hiding affects the display alone: DoDataExchange does not test bRest and still passes
    // through the hidden rows.
    for (int row = 0; row < kRows; ++row) {
        const RowWidgets& widgets = rows[static_cast<size_t>(row)];
        const bool bShown = !bRest || row == kFermataRow;
        for (QWidget* pWidget : {static_cast<QWidget*>(widgets.pName), static_cast<QWidget*>(widgets.pValue),
                                 static_cast<QWidget*>(widgets.pApplyToAll), static_cast<QWidget*>(widgets.pSave)})
            pWidget->setVisible(bShown);
    }
    return true;
}

// Runs in both directions: m_bSave false fills the controls from the fields, true reads them back.
// Clamping is done on loading, so a damaged record opens within range (9 dots show as 6), while on
// saving the DDV calls check what the user typed.
void CStemPropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeChoice(pDX, kIdDuration, kDurations, nDurationIndex);
    if (!pDX->m_bSave)
        nDots = std::clamp(nDots, 0, kMaxDots);
    DDX_Text(pDX, kIdDots, nDots);
    DDV_MinMaxInt(pDX, nDots, 0, kMaxDots);
    ExchangeChoice(pDX, kIdNotehead, kNoteheads, nNotehead);
    ExchangeCheck(pDX, kIdApplyToSimilar, bApplyToSimilar);
    ExchangeCheck(pDX, kIdApplyToSelected, bApplyToSelected);
    ExchangeChoice(pDX, kIdHalfBeam, kHalfBeams, nHalfBeam);
    for (int row = 0; row < kRows; ++row) {
        const auto index = static_cast<size_t>(row);
        if (!pDX->m_bSave)
            aParam[index] = std::clamp(aParam[index], kMinParam, kMaxParam);
        DDX_Text(pDX, kIdParam + row, aParam[index]);
        DDV_MinMaxInt(pDX, aParam[index], kMinParam, kMaxParam);
        // ExchangeCheck needs a bool reference, so a local carries the element in and its result
        // back.
        bool bApplyToAll = aApplyToAll[index];
        ExchangeCheck(pDX, kIdApplyToAll + row, bApplyToAll);
        aApplyToAll[index] = bApplyToAll;
        bool bSave = aSave[index];
        ExchangeCheck(pDX, kIdSave + row, bSave);
        aSave[index] = bSave;
        // Judged by value, not by whether the edit was touched: opened at 10 and saved at 12 gives
        // true, typed over and set back to 10 gives false.
        if (pDX->m_bSave)
            aChanged[index] = aParam[index] != m_aOpened[index];
    }
    ExchangeChoice(pDX, kIdUpAccidental, kAccidentals, nUpAccidental);
    ExchangeChoice(pDX, kIdDownAccidental, kAccidentals, nDownAccidental);
}

} // namespace vq
