/*
 * Shows the trill level on a slider with a number beside it, and stores it as the default on
 * request. CreateQtDialog, run through the callback set in the constructor, builds the form and
 * assigns the ids that DoDataExchange uses. OnOK first brings the widgets' values into the fields,
 * then acts on them.
 */
#include "UI/Dialogs/Symbols/TrillPropDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "UI/Dialogs/Symbols/SymbolDataExchange.h"

#include "ui_TrillPropDlg.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include <algorithm>

namespace vq {

namespace {

using TrillForm = VQQtDialogUIImpl<Ui::CTrillPropDlg>;

} // namespace

CTrillPropDlg::CTrillPropDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CTrillPropDlg::~CTrillPropDlg() = default;

VQQtDialog* CTrillPropDlg::CreateQtDialog()
{
    auto* pUI = new TrillForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CTrillPropDlg* pForm = pUI->Ui();
    pForm->slider1->setRange(kMinLevel, kMaxLevel);
    SetControlID(pForm->slider1, kIdSlider, 0);
    SetControlID(pForm->labelValue, kIdValue, 0);
    SetControlID(pForm->check1, kIdApplyToAll, 0);
    SetControlID(pForm->applyToLib, kIdSaveAsDefault, 0);
    // The number beside the slider follows it, also when the exchange moves it.
    QLabel* pValue = pForm->labelValue;
    // The label is the connection's context object, so Qt drops the connection when the label goes
    // and the captured pointer is not used after that.
    QObject::connect(pForm->slider1, &QSlider::valueChanged, pValue, [pValue](int nValue) { pValue->setNum(nValue); });
    return pDialog;
}

void CTrillPropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (!pDX->m_bSave)
        nLevel = std::clamp(nLevel, kMinLevel, kMaxLevel);
    DDX_Slider(pDX, kIdSlider, nLevel);
    // Loading level 1 leaves a slider that already stands at 1 unmoved, and valueChanged is not
    // emitted, so the number is also written directly. Nothing is read back from the label on
    // saving.
    if (!pDX->m_bSave)
        DDX_Text(pDX, kIdValue, nLevel);
    ExchangeCheck(pDX, kIdApplyToAll, bApplyToAll);
    ExchangeCheck(pDX, kIdSaveAsDefault, bSaveAsDefault);
}

// A failed exchange keeps the dialog open with nothing stored. Without a settings object the
// default is skipped, but the dialog still closes with OK.
void CTrillPropDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // New trills take their level from this setting.
    if (IPropertiesOwner* pSettings = bSaveAsDefault ? CGProperties::getInstance().m_pApp : nullptr)
        pSettings->SetHiddenPropertyValue_int(kDefaultProperty, nLevel);
    EndDialog(kIdOk);
}

} // namespace vq
