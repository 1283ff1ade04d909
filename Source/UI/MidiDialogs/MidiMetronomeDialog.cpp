/*
 * Keeps a working copy of CMidiRecState's metronome values in the dialog's members, filled by the
 * constructor and written back in OnOK. CreateQtDialog builds the Qt form, gives its widgets the
 * control ids that DoDataExchange and GetDlgItem work with, and connects the signals to the
 * handlers. Device and channel together decide whether the two pitch lists show percussion, so a
 * change of either refills both lists through FillPitchCombos. Handlers can also run because code
 * changes a control, so they test for attached controls and the refill protects the stored
 * pitches. Metronome and step mode exclude each other, as do synchronised start and a lead-in.
 */
#include "UI/MidiDialogs/MidiMetronomeDialog.h"

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/MidiEngine.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Playback/Engine/MidiRecState.h"
#include "Score/Setup/MidiInstruments.h"
#include "UI/Console/TrPlayCtrls.h"

#include "ui_CMidiMetronomeDialog.h"

namespace vq {

namespace {

using MetronomeForm = VQQtDialogUIImpl<Ui::CMidiMetronomeDialog>;

// Item 0 of a pitch list stands for this pitch and the items run downwards from it; SelectPitch
// depends on that order.
constexpr int kHighestPitch = 127;
constexpr int kLetterLabels = 1;

// Finds the device by its internal number, the same number the port list carries as item data. A
// number that matches no device counts as not percussion, so the pitch lists are then built as for
// a melodic channel. nChannel is zero-based, like m_nChannel.
bool IsPercussion(int nDevice, int nChannel)
{
    for (const CMidiOutDev& device : CMidiInstrumentManager::GetInstance().GetDevices())
        if (static_cast<int>(device.GetInternalDeviceNumber()) == nDevice)
            return device.IsPercussionChannel(nChannel);
    return false;
}

} // namespace

CMidiMetronomeDialog::CMidiMetronomeDialog(CWnd* pParent)
    : CDialog(kDialogID, pParent), m_bMetronome(CMidiRecState::IsMetronome() ? 1 : 0),
      m_bPrimary(CMidiRecState::IsMetronomePrimary() ? 1 : 0),
      m_bSecondary(CMidiRecState::IsMetronomeSecondary() ? 1 : 0), m_bSynchro(CMidiRecState::IsSynchroStart() ? 1 : 0),
      m_nLeadIn(CMidiRecState::GetLeadInMeasures(kRecordRealTime)),
      m_nPrimaryVolume(CMidiRecState::GetMetronomePrimaryVolume()),
      m_nSecondaryVolume(CMidiRecState::GetMetronomeSecondaryVolume()),
      m_nChannel(CMidiRecState::GetMetronomeChannel()), m_nDevice(CMidiRecState::GetMetronomeDevice()),
      m_nPrimaryPitch(CMidiRecState::GetMetronomePrimaryPitch()),
      m_nSecondaryPitch(CMidiRecState::GetMetronomeSecondaryPitch())
{
    // The Qt dialog is not built here; the callback builds it later, when the base class asks for
    // it. It captures this, so the object must still exist at that moment.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiMetronomeDialog::~CMidiMetronomeDialog() = default;

VQQtDialog* CMidiMetronomeDialog::CreateQtDialog()
{
    auto* pUI = new MetronomeForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiMetronomeDialog* f = pUI->Ui();
    // Filled before the signals are connected: the first item added to an empty QComboBox becomes
    // current and emits currentIndexChanged. The texts run from 1 to 16 while the index runs from
    // 0 to 15, so a stored channel of 9 is shown as "10".
    for (int i = 1; i <= 16; ++i)
        f->comboBoxMIDIChannel->addItem(QString::number(i));
    // Each spin box appears twice, once for itself and once for its inner line edit, because
    // DoDataExchange attaches the spin control and reads the number through separate ids. A widget
    // added to the form needs an entry here before an exchange by id can reach it.
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {f->checkBoxMetronome, kIdMetronome},
        {f->checkBoxSynchro, kIdSynchro},
        {f->checkBoxStep, kIdStep},
        {f->comboBoxMIDIPort, kIdPort},
        {f->comboBoxMIDIChannel, kIdChannel},
        {f->spinBoxLeadInMeas, kIdLeadInSpin},
        {f->spinBoxLeadInMeas->GetRelatedLineEdit(), kIdLeadInEdit},
        {f->checkBoxPrimaryBeat, kIdPrimaryOn},
        {f->comboBoxPrimaryPitch, kIdPrimaryPitch},
        {f->spinBoxPrimaryVolume, kIdPrimaryVolumeSpin},
        {f->spinBoxPrimaryVolume->GetRelatedLineEdit(), kIdPrimaryVolumeEdit},
        {f->checkBoxSecondaryBeat, kIdSecondaryOn},
        {f->comboBoxSecondaryPitch, kIdSecondaryPitch},
        {f->spinBoxSecondaryVolume, kIdSecondaryVolumeSpin},
        {f->spinBoxSecondaryVolume->GetRelatedLineEdit(), kIdSecondaryVolumeEdit},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // The number exchanges in DoDataExchange check no range, so these limits are what holds the
    // volumes and the lead-in to 0 to 127.
    for (VQQtSpinBox* pSpin : {f->spinBoxLeadInMeas, f->spinBoxPrimaryVolume, f->spinBoxSecondaryVolume})
        pSpin->setRange(0, 127);
    // QCheckBox emits clicked for user actions and not for setChecked, so a handler can set the
    // other box from code without starting that box's handler in turn.
    QObject::connect(f->checkBoxMetronome, &QCheckBox::clicked, pDialog, [this] { OnCheckMetronomeOn(); });
    QObject::connect(f->checkBoxSynchro, &QCheckBox::clicked, pDialog, [this] { OnCheckSynchroOn(); });
    QObject::connect(f->checkBoxStep, &QCheckBox::clicked, pDialog, [this] { OnCheckStepOn(); });
    QObject::connect(f->comboBoxMIDIPort, &QComboBox::currentIndexChanged, pDialog, [this] { OnSelchangeComboPort(); });
    QObject::connect(f->comboBoxMIDIChannel, &QComboBox::currentIndexChanged, pDialog,
                     [this] { OnSelchangeComboChannel(); });
    QObject::connect(f->comboBoxPrimaryPitch, &QComboBox::currentIndexChanged, pDialog,
                     [this] { OnSelchangeComboPrimaryPitch(); });
    QObject::connect(f->comboBoxSecondaryPitch, &QComboBox::currentIndexChanged, pDialog,
                     [this] { OnSelchangeComboSecondPitch(); });
    // The value must be stored before UpdateEditLeadIn runs, because that method decides by
    // m_nLeadIn whether to clear the synchronised start.
    QObject::connect(f->spinBoxLeadInMeas, &QSpinBox::valueChanged, pDialog, [this](int nValue) {
        m_nLeadIn = nValue;
        UpdateEditLeadIn();
    });
    QObject::connect(f->spinBoxPrimaryVolume, &QSpinBox::valueChanged, pDialog,
                     [this](int nValue) { m_nPrimaryVolume = nValue; });
    QObject::connect(f->spinBoxSecondaryVolume, &QSpinBox::valueChanged, pDialog,
                     [this](int nValue) { m_nSecondaryVolume = nValue; });
    return pDialog;
}

// Serves both directions: members to controls when the dialog opens, controls to members when OnOK
// calls UpdateData(true). Device and pitches have no value exchange here because they are item
// data rather than list positions; SelectedData reads them instead. The channel is its own list
// index, so DDX_CBIndex is enough for it.
void CMidiMetronomeDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdStep, m_btnStep);
    DDX_Control(pDX, kIdSecondaryVolumeSpin, m_spinSecondaryVolume);
    DDX_Control(pDX, kIdPrimaryVolumeSpin, m_spinPrimaryVolume);
    DDX_Control(pDX, kIdLeadInSpin, m_spinLeadIn);
    DDX_Control(pDX, kIdSecondaryVolumeEdit, m_editSecondaryVolume);
    DDX_Control(pDX, kIdPrimaryVolumeEdit, m_editPrimaryVolume);
    DDX_Control(pDX, kIdLeadInEdit, m_editLeadIn);
    DDX_Control(pDX, kIdSecondaryPitch, m_cbSecondaryPitch);
    DDX_Control(pDX, kIdPrimaryPitch, m_cbPrimaryPitch);
    DDX_Control(pDX, kIdChannel, m_cbChannel);
    DDX_Control(pDX, kIdSynchro, m_btnSynchro);
    DDX_Control(pDX, kIdSecondaryOn, m_btnSecondaryOn);
    DDX_Control(pDX, kIdPrimaryOn, m_btnPrimaryOn);
    DDX_Control(pDX, kIdMetronome, m_btnMetronome);
    DDX_Control(pDX, kIdPort, m_cbPort);
    DDX_Check(pDX, kIdMetronome, m_bMetronome);
    DDX_Check(pDX, kIdPrimaryOn, m_bPrimary);
    DDX_Check(pDX, kIdSecondaryOn, m_bSecondary);
    DDX_Check(pDX, kIdSynchro, m_bSynchro);
    DDX_Check(pDX, kIdStep, m_bStep);
    DDX_Text(pDX, kIdLeadInEdit, m_nLeadIn);
    DDX_Text(pDX, kIdPrimaryVolumeEdit, m_nPrimaryVolume);
    DDX_Text(pDX, kIdSecondaryVolumeEdit, m_nSecondaryVolume);
    DDX_CBIndex(pDX, kIdChannel, m_nChannel);
}

bool CMidiMetronomeDialog::OnInitDialog()
{
    // The base call comes first because the member controls used below are attached by the data
    // exchange it runs.
    CDialog::OnInitDialog();
    m_spinSecondaryVolume.SetBuddy(GetDlgItem(kIdSecondaryVolumeEdit));
    m_spinPrimaryVolume.SetBuddy(GetDlgItem(kIdPrimaryVolumeEdit));
    m_spinLeadIn.SetBuddy(GetDlgItem(kIdLeadInEdit));
    m_cbSecondaryPitch.ResetContent();
    m_cbPrimaryPitch.ResetContent();
    m_cbPort.ResetContent();
    const CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    FillDeviceCombo(manager, manager.GetDeviceMask(), m_cbPort, kLetterLabels, false, false);
    // Items are matched by their data, the internal device number, since a position in the list
    // says nothing about the device. Without a match the selection stays as the filling left it.
    for (int i = 0; i < m_cbPort.GetCount(); ++i) {
        if (static_cast<int>(m_cbPort.GetItemData(i)) == m_nDevice) {
            m_cbPort.SetCurSel(i);
            break;
        }
    }
    // Without an enabled device the stored one stays.
    m_nDevice = SelectedData(m_cbPort, m_nDevice);
    // Must follow the choice of the device, since m_nDevice helps decide which kind of pitch names
    // the lists get.
    FillPitchCombos();
    return true;
}

// Turns the selection into the number attached to the item. With nothing selected the index is
// negative and nDefault comes back, so callers pass the current member to keep it unchanged.
int CMidiMetronomeDialog::SelectedData(const CComboBox& combo, int nDefault)
{
    const int nIndex = combo.GetCurSel();
    return nIndex >= 0 ? static_cast<int>(combo.GetItemData(nIndex)) : nDefault;
}

void CMidiMetronomeDialog::SelectPitch(CComboBox& combo, int nPitch)
{
    // The lists run from high to low, so pitch 127 is at index 0 and pitch 42 at index 127 - 42 =
    // 85. This holds for lists with one item for each pitch and for nPitch from 0 to 127.
    combo.SetCurSel(kHighestPitch - nPitch);
}

void CMidiMetronomeDialog::FillPitchCombos()
{
    const bool bPercussion = IsPercussion(m_nDevice, m_nChannel);
    // Refilling must not read the emptied lists back into the pitches.
    const int nPrimary = m_nPrimaryPitch;
    const int nSecondary = m_nSecondaryPitch;
    m_cbPrimaryPitch.ResetContent();
    m_cbSecondaryPitch.ResetContent();
    CMidiInstruments::CreatePitchCombo(&m_cbPrimaryPitch, bPercussion, kDrumSet);
    CMidiInstruments::CreatePitchCombo(&m_cbSecondaryPitch, bPercussion, kDrumSet);
    // Clearing and filling can emit currentIndexChanged, whose handlers store whatever item is
    // current at that moment. The saved values replace anything they left behind.
    m_nPrimaryPitch = nPrimary;
    m_nSecondaryPitch = nSecondary;
    SelectPitch(m_cbPrimaryPitch, nPrimary);
    SelectPitch(m_cbSecondaryPitch, nSecondary);
    // Selecting an item can run the same handlers once more, so the saved pitches are put back a
    // second time and have the last word.
    m_nPrimaryPitch = nPrimary;
    m_nSecondaryPitch = nSecondary;
}

void CMidiMetronomeDialog::OnSelchangeComboPort()
{
    // The signal can arrive before the data exchange has attached the controls. Both are tested
    // because the handler reads the port list and then refills the pitch lists.
    if (m_cbPort.m_hWnd == nullptr || m_cbPrimaryPitch.m_hWnd == nullptr)
        return;
    m_nDevice = SelectedData(m_cbPort, m_nDevice);
    FillPitchCombos();
}

void CMidiMetronomeDialog::OnSelchangeComboChannel()
{
    if (m_cbChannel.m_hWnd == nullptr || m_cbPrimaryPitch.m_hWnd == nullptr)
        return;
    // The new channel must be stored before the refill, which passes m_nChannel to IsPercussion.
    // Moving to or from a percussion channel changes the names in the lists while the chosen
    // pitches stay.
    m_nChannel = m_cbChannel.GetCurSel();
    FillPitchCombos();
}

void CMidiMetronomeDialog::OnSelchangeComboPrimaryPitch()
{
    // A list that is being emptied has no current item; the test keeps such a signal from touching
    // the stored pitch.
    if (m_cbPrimaryPitch.m_hWnd != nullptr && m_cbPrimaryPitch.GetCurSel() >= 0)
        m_nPrimaryPitch = SelectedData(m_cbPrimaryPitch, m_nPrimaryPitch);
}

void CMidiMetronomeDialog::OnSelchangeComboSecondPitch()
{
    if (m_cbSecondaryPitch.m_hWnd != nullptr && m_cbSecondaryPitch.GetCurSel() >= 0)
        m_nSecondaryPitch = SelectedData(m_cbSecondaryPitch, m_nSecondaryPitch);
}

void CMidiMetronomeDialog::OnCheckMetronomeOn()
{
    // The member is flipped rather than read from the box, so the two must agree before the click;
    // UpdateMetroOn then writes the member back to the box.
    m_bMetronome = m_bMetronome != 0 ? 0 : 1;
    UpdateMetroOn();
    // Switching on clears step mode, but switching off does not set it, so both can be off. From
    // metronome 1 and step 0, a click on step gives 0 and 1, and a second click on step gives 0
    // and 0.
    if (m_bMetronome != 0) {
        m_bStep = 0;
        UpdateStepOn();
    }
}

void CMidiMetronomeDialog::OnCheckStepOn()
{
    m_bStep = m_bStep != 0 ? 0 : 1;
    UpdateStepOn();
    if (m_bStep != 0) {
        m_bMetronome = 0;
        UpdateMetroOn();
    }
}

void CMidiMetronomeDialog::OnCheckSynchroOn()
{
    m_bSynchro = m_bSynchro != 0 ? 0 : 1;
    UpdateSynchroOn();
    if (m_bSynchro != 0)
        m_nLeadIn = 0;
}

void CMidiMetronomeDialog::UpdateEditLeadIn()
{
    // A lead-in of 0 leaves the synchronised start as it is; any other value, such as 2, switches
    // it off.
    if (m_nLeadIn != 0) {
        m_bSynchro = 0;
        UpdateSynchroOn();
    }
}

void CMidiMetronomeDialog::UpdateSynchroOn()
{
    if (m_btnSynchro.m_hWnd != nullptr)
        m_btnSynchro.SetCheck(m_bSynchro);
}

void CMidiMetronomeDialog::UpdateMetroOn()
{
    if (m_btnMetronome.m_hWnd != nullptr)
        m_btnMetronome.SetCheck(m_bMetronome);
}

void CMidiMetronomeDialog::UpdateStepOn()
{
    if (m_btnStep.m_hWnd != nullptr)
        m_btnStep.SetCheck(m_bStep);
}

void CMidiMetronomeDialog::OnOK()
{
    // If the exchange fails, the dialog stays open and no setting has been stored yet.
    if (!UpdateData(true))
        return;
    // These three are not covered by the data exchange, so they are taken from the lists while the
    // controls still exist, before the base OnOK ends the dialog.
    m_nDevice = SelectedData(m_cbPort, m_nDevice);
    m_nPrimaryPitch = SelectedData(m_cbPrimaryPitch, m_nPrimaryPitch);
    m_nSecondaryPitch = SelectedData(m_cbSecondaryPitch, m_nSecondaryPitch);
    CMidiRecState::SetMetronome(m_bMetronome != 0);
    CMidiRecState::SetMetronomePrimary(m_bPrimary != 0);
    CMidiRecState::SetMetronomeSecondary(m_bSecondary != 0);
    CMidiRecState::SetSynchroStart(m_bSynchro != 0);
    CMidiRecState::SetLeadInMeasures(m_nLeadIn);
    CMidiRecState::SetMetronomePrimaryVolume(m_nPrimaryVolume);
    CMidiRecState::SetMetronomeSecondaryVolume(m_nSecondaryVolume);
    CMidiRecState::SetMetronomePrimaryPitch(m_nPrimaryPitch);
    CMidiRecState::SetMetronomeSecondaryPitch(m_nSecondaryPitch);
    CMidiRecState::SetMetronomeChannel(m_nChannel);
    CMidiRecState::SetMetronomeDevice(m_nDevice);
    CDialog::OnOK();
}

} // namespace vq
