/*
 * Fills two linked combo boxes with unit types and component names and keeps the pair accepted
 * with OK. The row in the type list decides which components the name list shows, so the types
 * have to be filled first. OnOK stores the choice in members before it tells the owner, which can
 * then read it through the getters. With no owner the dialog works alone and the notifications are
 * skipped.
 */
#include "Playback/AudioUnits/AudioUnitSelectDialog.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacOthers/System/MacAudioComponent.h"
#include "Playback/AudioUnits/AudioUnitsPlaybackSetupDialog.h"

#include "ui_AudioUnitSelectDialog.h"

#include <QtWidgets/QComboBox>

namespace vq {

namespace {

using SelectForm = VQQtDialogUIImpl<Ui::CAudioUnitSelectDialog>;

} // namespace

CAudioUnitSelectDialog::CAudioUnitSelectDialog(CAudioUnitsPlaybackSetupDialog* pOwner)
    : CDialog(kDialogID, pOwner), m_pOwner(pOwner)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CAudioUnitSelectDialog::~CAudioUnitSelectDialog() = default;

VQQtDialog* CAudioUnitSelectDialog::CreateQtDialog()
{
    auto* pUI = new SelectForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CAudioUnitSelectDialog* pForm = pUI->Ui();
    SetControlID(pForm->unitTypeComboBox, kIdTypeCombo, 0);
    SetControlID(pForm->unitNameComboBox, kIdNameCombo, 0);
    // Qt sends this signal for changes made by code as well as by the user, and sends -1 when no
    // entry is current. The check ignores -1, so emptying the list does not refill the names.
    // Using this as context ends the connection with the dialog.
    QObject::connect(pForm->unitTypeComboBox, &QComboBox::currentIndexChanged, this, [this](int nIndex) {
        if (nIndex >= 0)
            OnUnitTypeComboSelEndOk();
    });
    return pDialog;
}

bool CAudioUnitSelectDialog::Create(const char* lpszTemplateName, CWnd* pParentWnd)
{
    // The parent given here replaces the constructor's owner. A null parent or one of another
    // class leaves m_pOwner null.
    m_pOwner = dynamic_cast<CAudioUnitsPlaybackSetupDialog*>(pParentWnd);
    // Without a template name the number 20720 itself travels in the pointer, as MFC does with
    // resource IDs. It must not be read as text.
    const char* pszTemplate = lpszTemplateName != nullptr
                                  ? lpszTemplateName
                                  : reinterpret_cast<const char*>(static_cast<uintptr_t>(kDialogID));
    if (!CDialog::Create(pszTemplate, m_pOwner))
        return false;
    if (m_hWnd != nullptr) {
        m_hWnd->hide();
        m_hWnd->setWindowFlags(Qt::Sheet);
    }
    return true;
}

void CAudioUnitSelectDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdTypeCombo, m_typeCombo);
    DDX_Control(pDX, kIdNameCombo, m_nameCombo);
}

bool CAudioUnitSelectDialog::OnInitDialog()
{
    // The base goes first because the fill methods return early while the combo boxes have no
    // window.
    const bool bResult = CDialog::OnInitDialog();
    FillUnitTypeCombo();
    FillUnitNameCombo();
    return bResult;
}

uint32_t CAudioUnitSelectDialog::GetUnitType(int nIndex)
{
    // Rows must match the order in FillUnitTypeCombo: row 0 is the music device, and another row,
    // or -1 for no selection, gives 0.
    return nIndex == 0 ? kAudioUnitType_MusicDevice : 0;
}

CString CAudioUnitSelectDialog::GetUnitTypeName(uint32_t nType)
{
    return nType == kAudioUnitType_MusicDevice ? CString::LoadString_(kIdsMusicDevice) : CString();
}

void CAudioUnitSelectDialog::FillUnitTypeCombo()
{
    if (m_typeCombo.m_hWnd == nullptr)
        return;
    m_typeCombo.ResetContent();
    m_typeCombo.AddString(GetUnitTypeName(kAudioUnitType_MusicDevice).GetString());
    m_typeCombo.SetCurSel(0);
}

void CAudioUnitSelectDialog::FillUnitNameCombo()
{
    if (m_nameCombo.m_hWnd == nullptr)
        return;
    m_nameCombo.ResetContent();
    const uint32_t nType = GetUnitType(m_typeCombo.GetCurSel());
    const uint32_t nCount = CMacAudioComponent::Count(nType, 0, 0, 0, 0);
    // Names go in by component index, the number that OnOK later takes from the selected row.
    for (uint32_t i = 0; i < nCount; ++i)
        m_nameCombo.AddString(CMacAudioComponent(i, nType, 0, 0, 0, 0).GetName().c_str());
}

void CAudioUnitSelectDialog::OnOK()
{
    // Both values are stored before the base ends the dialog and the owner is called, so OnSheetOk
    // sees the new choice.
    m_nSelectedType = GetUnitType(m_typeCombo.GetCurSel());
    m_nSelectedIdx = m_nameCombo.GetCurSel();
    CDialog::OnOK();
    if (m_pOwner != nullptr)
        m_pOwner->OnSheetOk();
}

void CAudioUnitSelectDialog::OnCancel()
{
    CDialog::OnCancel();
    if (m_pOwner != nullptr)
        m_pOwner->OnSheetCancel();
}

void CAudioUnitSelectDialog::OnUnitTypeComboSelEndOk()
{
    // The standard list comes first; the owner may then change it by its own rules, and the
    // repaint shows the outcome.
    FillUnitNameCombo();
    if (m_pOwner != nullptr) {
        m_pOwner->OnUnitTypeChanged();
        if (m_nameCombo.m_hWnd != nullptr)
            m_nameCombo.m_hWnd->update();
    }
}

} // namespace vq
