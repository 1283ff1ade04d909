#include "Playback/AudioUnits/AudioUnitsPlaybackSetupDialog.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacOthers/System/MacAudioComponent.h"
#include "Playback/AudioUnits/AudioUnitsDevice.h"
#include "Playback/AudioUnits/AudioUnitsHost.h"
#include "Playback/AudioUnits/AudioUnitsPluginsModel.h"

#include "ui_AudioUnitsPlaybackSetupDialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <array>

namespace vq {

namespace {

using SetupForm = VQQtDialogUIImpl<Ui::CAudioUnitsPlaybackSetupDialog>;

struct UnitType
{
    uint32_t nCode;
    unsigned int nTextId;
};

// The instrument first, then the effect types.
constexpr std::array<UnitType, 4> kUnitTypes = {{
    {kAudioUnitType_MusicDevice, 50041},
    {kAudioUnitType_MusicEffect, 50042},
    {kAudioUnitType_FormatConverter, 50047},
    {kAudioUnitType_Effect, 50048},
}};

// Shared by every dialog, so that each layout pass changes the size.
int s_nLayoutToggle = 0;

QPushButton* AddAction(QDialogButtonBox* pBox, const char* pszText, const char* pszName)
{
    QPushButton* pButton = pBox->addButton(QCoreApplication::translate("CAudioUnitsPlaybackSetupDialog", pszText),
                                           QDialogButtonBox::ActionRole);
    pButton->setObjectName(QString::fromLatin1(pszName));
    return pButton;
}

// The first entry equal to the text, -1 when none is.
int FindExact(const CComboBox& combo, const CString& strText)
{
    const auto* pCombo = qobject_cast<const QComboBox*>(combo.m_hWnd);
    return pCombo != nullptr ? pCombo->findText(QString::fromUtf8(strText.GetString()), Qt::MatchExactly) : -1;
}

} // namespace

CAudioUnitsPlaybackSetupDialog* CAudioUnitsPlaybackSetupDialog::sm_instance = nullptr;

CAudioUnitsPlaybackSetupDialog::CAudioUnitsPlaybackSetupDialog(CAudioUnitsDevice* pDevice, CWnd* pParent)
    : CDialog(kDialogID, pParent), m_pDevice(pDevice), m_sheet(this)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
    sm_instance = this;
}

CAudioUnitsPlaybackSetupDialog::~CAudioUnitsPlaybackSetupDialog()
{
    if (sm_instance == this)
        sm_instance = nullptr;
}

VQQtDialog* CAudioUnitsPlaybackSetupDialog::CreateQtDialog()
{
    auto* pUI = new SetupForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CAudioUnitsPlaybackSetupDialog* pForm = pUI->Ui();
    QPushButton* pDefault = AddAction(pForm->buttonBox, "Default Plugins", "defaultPluginsButton");
    auto* pShowEditor = new QPushButton(QString::fromUtf8(CString::LoadString_(kIdsShowEditor).GetString()));
    pShowEditor->setObjectName(QStringLiteral("showEditorButton"));
    pForm->buttonBox->addButton(pShowEditor, QDialogButtonBox::ActionRole);
    QPushButton* pAdd = AddAction(pForm->horizontalButtonBox, "Add", "addButton");
    QPushButton* pChange = AddAction(pForm->horizontalButtonBox, "Change", "changeButton");
    QPushButton* pMoveUp = AddAction(pForm->horizontalButtonBox, "Move Up", "moveUpButton");
    QPushButton* pMoveDown = AddAction(pForm->horizontalButtonBox, "Move Down", "moveDownButton");
    QPushButton* pRemove = AddAction(pForm->horizontalButtonBox, "Remove", "removeButton");
    QPushButton* pApply = pForm->buttonBox->button(QDialogButtonBox::Apply);

    SetControlID(pForm->listWidget, kIdList, 0);
    SetControlID(pForm->checkBox, kIdVelocityCheck, 0);
    SetControlID(pAdd, kIdAdd, 0);
    SetControlID(pChange, kIdChange, 0);
    SetControlID(pMoveUp, kIdMoveUp, 0);
    SetControlID(pMoveDown, kIdMoveDown, 0);
    SetControlID(pRemove, kIdRemove, 0);
    SetControlID(pApply, kIdApply, 0);
    SetControlID(pShowEditor, kIdShowEditor, 0);

    struct Click
    {
        QPushButton* pButton;
        void (CAudioUnitsPlaybackSetupDialog::*pfn)();
    };
    const Click clicks[] = {
        {pAdd, &CAudioUnitsPlaybackSetupDialog::OnAddClicked},
        {pChange, &CAudioUnitsPlaybackSetupDialog::OnChangeClicked},
        {pMoveUp, &CAudioUnitsPlaybackSetupDialog::OnMoveUpClicked},
        {pMoveDown, &CAudioUnitsPlaybackSetupDialog::OnMoveDownClicked},
        {pRemove, &CAudioUnitsPlaybackSetupDialog::OnRemoveClicked},
        {pApply, &CAudioUnitsPlaybackSetupDialog::OnApplyClicked},
        {pShowEditor, &CAudioUnitsPlaybackSetupDialog::OnShowEditorClicked},
        {pDefault, &CAudioUnitsPlaybackSetupDialog::OnDefaultPluginsClicked},
    };
    for (const Click& click : clicks) {
        const auto pfn = click.pfn;
        QObject::connect(click.pButton, &QPushButton::clicked, this, [this, pfn] { (this->*pfn)(); });
    }
    QObject::connect(pForm->listWidget, &QListWidget::itemSelectionChanged, this, [this] { OnPluginsListSelChange(); });
    return pDialog;
}

void CAudioUnitsPlaybackSetupDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdList, m_list);
    DDX_Control(pDX, kIdAdd, m_btnAdd);
    DDX_Control(pDX, kIdChange, m_btnChange);
    DDX_Control(pDX, kIdMoveUp, m_btnMoveUp);
    DDX_Control(pDX, kIdMoveDown, m_btnMoveDown);
    DDX_Control(pDX, kIdRemove, m_btnRemove);
    DDX_Control(pDX, kIdApply, m_btnApply);
    DDX_Control(pDX, kIdShowEditor, m_btnShowEditor);
    DDX_Check(pDX, kIdVelocityCheck, m_nVelocityCheck);
}

bool CAudioUnitsPlaybackSetupDialog::OnInitDialog()
{
    PrefsToPlugins();
    CDialog::OnInitDialog();
    if (m_sheet.m_hWnd == nullptr)
        m_sheet.Create(nullptr, this);
    m_bModified = false;
    PluginsToList();
    EnableControls();
    return true;
}

void CAudioUnitsPlaybackSetupDialog::OnOK()
{
    if (m_bModified)
        OnApplyClicked();
    if (m_bModified)
        return;
    CDialog::OnOK();
}

// The plug-ins in use are read in the form the host reads them: the main instrument first, the
// other entries in name order.
void CAudioUnitsPlaybackSetupDialog::PrefsToPlugins()
{
    m_plugins.clear();
    CAudioUnitsPluginsModel inUse(CAudioUnitsPluginsModel::kInUseProperty, nullptr);
    inUse.LoadFromProperties();
    for (int i = 0; i < inUse.Count(); ++i) {
        const CAudioUnitsPluginsModel::AUPlugin* pPlugin = inUse.GetAUPlugin(i);
        m_plugins.push_back(
            CAudioUnitsHost::PluginToString(pPlugin->m_nType, pPlugin->m_nSubType, pPlugin->m_nManufacturer));
    }
}

void CAudioUnitsPlaybackSetupDialog::PluginsToList()
{
    for (const CString& strText : m_plugins) {
        uint32_t nType = 0;
        uint32_t nSubType = 0;
        uint32_t nManufacturer = 0;
        if (!CAudioUnitsHost::StringToPlugin(strText, nType, nSubType, nManufacturer))
            return;
        if (CMacAudioComponent::Count(nType, nSubType, nManufacturer, 0, 0) == 0)
            continue;
        const CString strName(CMacAudioComponent(0, nType, nSubType, nManufacturer, 0, 0).GetName().c_str());
        m_list.AddString(strName.GetString());
        m_names[strName] = strText;
    }
}

void CAudioUnitsPlaybackSetupDialog::ListToPlugins()
{
    m_plugins.clear();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString strRow;
        m_list.GetText(i, strRow);
        const auto it = m_names.find(strRow);
        if (!strRow.IsEmpty() && it != m_names.end())
            m_plugins.push_back(it->second);
    }
}

// Stored in the form the host reads: the first row as the main instrument, the effects after it
// as plain entries.
void CAudioUnitsPlaybackSetupDialog::PluginsToPrefs()
{
    using Plugin = CNativePluginsModel::Plugin;
    CAudioUnitsPluginsModel inUse(CAudioUnitsPluginsModel::kInUseProperty, nullptr);
    for (size_t i = 0; i < m_plugins.size(); ++i) {
        uint32_t nType = 0;
        uint32_t nSubType = 0;
        uint32_t nManufacturer = 0;
        if (!CAudioUnitsHost::StringToPlugin(m_plugins[i], nType, nSubType, nManufacturer))
            continue;
        const CString strName(CMacAudioComponent(0, nType, nSubType, nManufacturer, 0, 0).GetName().c_str());
        // An effect left in the first row is no instrument to play.
        const uint8_t nFlags = i == 0 && nType == kAudioUnitType_MusicDevice ? Plugin::kMain | Plugin::kInstrument : 0;
        inUse.AddPlugin(
            std::make_unique<CAudioUnitsPluginsModel::AUPlugin>(strName, nFlags, nType, nSubType, nManufacturer));
    }
    inUse.SaveToProperties();
}

void CAudioUnitsPlaybackSetupDialog::EnableControls()
{
    if (m_list.m_hWnd == nullptr)
        return;
    const int nSel = m_list.GetCurSel();
    const int nCount = m_list.GetCount();
    const bool bDevice = m_pDevice != nullptr;
    m_btnChange.EnableWindow(nSel != -1);
    m_btnRemove.EnableWindow(nSel >= 0);
    m_btnApply.EnableWindow(bDevice && m_bModified);
    m_btnShowEditor.EnableWindow(bDevice && !m_bModified && nSel != -1);
    m_btnMoveUp.EnableWindow(nSel >= 2);
    m_btnMoveDown.EnableWindow(nSel > 0 && nCount != -1 && nSel + 1 < nCount);
    const bool bOpen = bDevice && nSel >= 0 && m_pDevice->IsEditorOpen(static_cast<uint32_t>(nSel));
    m_btnShowEditor.SetWindowText(CString::LoadString_(bOpen ? kIdsHideEditor : kIdsShowEditor).GetString());
    if (QWidget* pWidget = m_hWnd) {
        const QSize size = pWidget->size();
        const int nStep = (s_nLayoutToggle++ % 2 == 0) ? 1 : -1;
        pWidget->resize(size.width() + nStep, size.height() + nStep);
    }
}

bool CAudioUnitsPlaybackSetupDialog::IsChoosingInstrument() const
{
    return m_list.GetCount() <= 0 || m_nChangeIndex == 0;
}

uint32_t CAudioUnitsPlaybackSetupDialog::GetUnitType(int nIndex) const
{
    int nTable = nIndex;
    if (nIndex == -1) {
        const int nSel = m_sheet.m_typeCombo.m_hWnd != nullptr ? m_sheet.m_typeCombo.GetCurSel() : -1;
        if (nSel < 0)
            return 0;
        nTable = IsChoosingInstrument() ? nSel : nSel + 1;
    }
    return nTable >= 0 && nTable < static_cast<int>(kUnitTypes.size()) ? kUnitTypes[static_cast<size_t>(nTable)].nCode
                                                                       : 0;
}

CString CAudioUnitsPlaybackSetupDialog::GetUnitTypeName(uint32_t nType)
{
    for (const UnitType& type : kUnitTypes)
        if (type.nCode == nType)
            return CString::LoadString_(type.nTextId);
    return CString();
}

void CAudioUnitsPlaybackSetupDialog::FillUnitTypeCombo()
{
    CComboBox& combo = m_sheet.m_typeCombo;
    if (combo.m_hWnd == nullptr)
        return;
    combo.ResetContent();
    if (IsChoosingInstrument()) {
        combo.AddString(GetUnitTypeName(kUnitTypes[0].nCode).GetString());
    } else {
        for (size_t i = 1; i < kUnitTypes.size(); ++i)
            combo.AddString(GetUnitTypeName(kUnitTypes[i].nCode).GetString());
    }
    combo.SetCurSel(0);
}

void CAudioUnitsPlaybackSetupDialog::FillUnitNameCombo()
{
    CComboBox& combo = m_sheet.m_nameCombo;
    if (combo.m_hWnd == nullptr)
        return;
    combo.ResetContent();
    const uint32_t nType = GetUnitType(-1);
    const uint32_t nCount = CMacAudioComponent::Count(nType, 0, 0, 0, 0);
    for (uint32_t i = 0; i < nCount; ++i)
        combo.AddString(CMacAudioComponent(i, nType, 0, 0, 0, 0).GetName().c_str());
}

void CAudioUnitsPlaybackSetupDialog::SelectDefaultUnitType()
{
    const int nSel = m_list.GetCurSel();
    if (nSel < 0 || m_sheet.m_typeCombo.m_hWnd == nullptr)
        return;
    CString strRow;
    m_list.GetText(nSel, strRow);
    const auto it = m_names.find(strRow);
    uint32_t nType = 0;
    uint32_t nSubType = 0;
    uint32_t nManufacturer = 0;
    if (it == m_names.end() || !CAudioUnitsHost::StringToPlugin(it->second, nType, nSubType, nManufacturer))
        return;
    const int nFound = FindExact(m_sheet.m_typeCombo, GetUnitTypeName(nType));
    if (nFound >= 0)
        m_sheet.m_typeCombo.SetCurSel(nFound);
}

void CAudioUnitsPlaybackSetupDialog::SelectDefaultUnitName()
{
    const int nSel = m_list.GetCurSel();
    if (nSel < 0 || m_sheet.m_nameCombo.m_hWnd == nullptr)
        return;
    CString strRow;
    m_list.GetText(nSel, strRow);
    const int nFound = FindExact(m_sheet.m_nameCombo, strRow);
    if (nFound >= 0)
        m_sheet.m_nameCombo.SetCurSel(nFound);
}

void CAudioUnitsPlaybackSetupDialog::RunSheet()
{
    FillUnitTypeCombo();
    SelectDefaultUnitType();
    FillUnitNameCombo();
    SelectDefaultUnitName();
    if (VQQtDialog* pSheet = m_sheet.GetQtDialog())
        pSheet->exec();
}

void CAudioUnitsPlaybackSetupDialog::OpenSheet()
{
    RunSheet();
}

void CAudioUnitsPlaybackSetupDialog::OnAddClicked()
{
    m_nChangeIndex = -1;
    RunSheet();
}

void CAudioUnitsPlaybackSetupDialog::OnChangeClicked()
{
    m_nChangeIndex = m_list.GetCurSel();
    RunSheet();
}

void CAudioUnitsPlaybackSetupDialog::OnUnitTypeChanged()
{
    FillUnitNameCombo();
}

void CAudioUnitsPlaybackSetupDialog::OnSheetOk()
{
    m_sheet.ShowWindow(0);
    const uint32_t nType = GetUnitType(-1);
    const int nName = m_sheet.m_nameCombo.m_hWnd != nullptr ? m_sheet.m_nameCombo.GetCurSel() : -1;
    if (nName < 0)
        return;
    const CMacAudioComponent component(static_cast<uint32_t>(nName), nType, 0, 0, 0, 0);
    if (component.Get() == nullptr)
        return;
    const CString strText = CAudioUnitsHost::PluginToString(nType != 0 ? nType : component.GetType(),
                                                            component.GetSubType(), component.GetManufacturer());
    const CString strName(component.GetName().c_str());
    m_names[strName] = strText;
    if (m_nChangeIndex < 0) {
        m_list.AddString(strName.GetString());
    } else {
        m_list.InsertString(m_nChangeIndex, strName.GetString());
        m_list.DeleteString(static_cast<unsigned int>(m_nChangeIndex + 1));
        m_list.SetCurSel(m_nChangeIndex);
    }
    m_bModified = true;
    EnableControls();
}

void CAudioUnitsPlaybackSetupDialog::OnSheetCancel()
{
    m_sheet.ShowWindow(0);
}

void CAudioUnitsPlaybackSetupDialog::ExchangeListItems(int nFrom, int nTo)
{
    CString strRow;
    m_list.GetText(nFrom, strRow);
    m_list.DeleteString(static_cast<unsigned int>(nFrom));
    m_list.InsertString(nTo, strRow.GetString());
}

void CAudioUnitsPlaybackSetupDialog::OnMoveUpClicked()
{
    const int nSel = m_list.GetCurSel();
    if (nSel >= 2) {
        ExchangeListItems(nSel - 1, nSel);
        m_list.SetCurSel(nSel - 1);
        // A new order is a change to store.
        m_bModified = true;
    }
    EnableControls();
}

void CAudioUnitsPlaybackSetupDialog::OnMoveDownClicked()
{
    const int nSel = m_list.GetCurSel();
    if (nSel > 0 && nSel + 1 < m_list.GetCount()) {
        ExchangeListItems(nSel, nSel + 1);
        m_list.SetCurSel(nSel + 1);
        m_bModified = true;
    }
    EnableControls();
}

void CAudioUnitsPlaybackSetupDialog::OnRemoveClicked()
{
    const int nSel = m_list.GetCurSel();
    if (nSel >= 0) {
        m_list.DeleteString(static_cast<unsigned int>(nSel));
        m_bModified = true;
    }
    EnableControls();
}

void CAudioUnitsPlaybackSetupDialog::OnApplyClicked()
{
    ListToPlugins();
    PluginsToPrefs();
    if (m_pDevice != nullptr) {
        m_pDevice->Finalize();
        m_pDevice->Initialize();
    }
    m_bModified = false;
    EnableControls();
}

void CAudioUnitsPlaybackSetupDialog::OnShowEditorClicked()
{
    const int nSel = m_list.GetCurSel();
    if (m_pDevice != nullptr && nSel >= 0) {
        const auto nUnit = static_cast<uint32_t>(nSel);
        if (m_pDevice->IsEditorOpen(nUnit))
            m_pDevice->CloseEditor(nUnit);
        else
            m_pDevice->OpenEditor(nUnit, nullptr);
    }
    EnableControls();
}

void CAudioUnitsPlaybackSetupDialog::OnPluginWindowHidden()
{
    EnableControls();
}

void CAudioUnitsPlaybackSetupDialog::OnPluginsListSelChange()
{
    EnableControls();
}

void CAudioUnitsPlaybackSetupDialog::OnDefaultPluginsClicked()
{
    m_plugins.clear();
    const std::vector<CString> defaults = CAudioUnitsHost::GetDefaultPlugins();
    if (!defaults.empty())
        m_plugins.push_back(defaults.front());
    m_list.ResetContent();
    PluginsToList();
    m_bModified = true;
    EnableControls();
}

} // namespace vq
