/*
 * Fills a checked list with the MIDI output devices and, on Apply or OK, saves the setup pages,
 * turns the checked rows into a device mask and a stored list of names, and opens those devices.
 * Rows follow m_vOutDevs shifted by one, because its first entry gets no row; filling and applying
 * both depend on that shift. A row carries its device id as item data, and the check marks and the
 * choice of settings page are worked out from it. One soundfont page serves four devices, so
 * selecting another of them saves the page and binds it anew.
 */
#include "UI/MidiDialogs/MidiDeviceDialog.h"

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Playback/Setup/FluidSynthPlaybackSetupWidget.h"
#include "Playback/Setup/PlaybackSetupWidget.h"
#include "UI/VelzaQuorn4App.h"

#include "ui_CMidiDeviceDlg.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <cstring>

namespace vq {

namespace {

using DeviceForm = VQQtDialogUIImpl<Ui::CMidiDeviceDlg>;

constexpr const char* kDevicesSection = "Midi Devs";
constexpr const char* kOutputNamesEntry = "OutDevNames";

// The two property ids that bind the shared soundfont page to one device.
struct SoundfontIds
{
    uint32_t nSettings;
    uint32_t nSoundfonts;
};
// Indexed by device kind, so it needs kLastSoundfont + 1 entries in kind order: kind 1 has
// settings 8380 and soundfonts 8379.
constexpr SoundfontIds kSoundfontIds[] = {{8364, 8363}, {8380, 8379}, {8382, 8381}, {8384, 8383}};

// Every page of the stack that loads and saves its values.
template <class F>
void ForEachSetupPage(Ui::CMidiDeviceDlg* pForm, F&& f)
{
    if (pForm == nullptr)
        return;
    for (int i = 0; i < pForm->settingsWidget->count(); ++i) {
        // A page without the interface fails the cast and is passed over, so plain pages can sit
        // in the stack.
        if (auto* pPage = dynamic_cast<IPlaybackSetupWidget*>(pForm->settingsWidget->widget(i)))
            f(*pPage);
    }
}

} // namespace

CMidiDeviceDialog::CMidiDeviceDialog(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // The devices are listed here, before any window exists; OnInitDialog shows this list without
    // asking for it again.
    m_vOutDevs = CMidiOutDev::EnumerateDevices();
    m_nOutDevMask = GetInternalOutputDeviceMaskFromSettings();
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiDeviceDialog::~CMidiDeviceDialog() = default;

uint32_t CMidiDeviceDialog::GetInternalOutputDeviceMaskFromSettings()
{
    return GetOutputDeviceMaskFromSettings();
}

bool CMidiDeviceDialog::GetSoundfontPropertyIds(int nKind, uint32_t& nSettings, uint32_t& nSoundfonts)
{
    // An unknown kind leaves both outputs untouched, so the caller has to look at the result
    // before using them.
    if (nKind < 0 || nKind > kLastSoundfont)
        return false;
    nSettings = kSoundfontIds[nKind].nSettings;
    nSoundfonts = kSoundfontIds[nKind].nSoundfonts;
    return true;
}

VQQtDialog* CMidiDeviceDialog::CreateQtDialog()
{
    auto* pUI = new DeviceForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiDeviceDlg* f = pUI->Ui();
    SetControlID(f->listOutput, kIdList, 0);
    // The hidden box keeps its place, so that the header lines up with the list's boxes.
    QSizePolicy policy = f->checkBox->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    f->checkBox->setSizePolicy(policy);
    f->checkBox->hide();
    // Passing this as the context object ends the connections when the dialog object goes, so the
    // lambdas can't run on a dead dialog.
    QObject::connect(f->btnRefresh, &QPushButton::clicked, this, [this] { OnRefreshMidiDevices(); });
    QObject::connect(f->listOutput, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeListOutput(); });
    if (QPushButton* pApply = f->buttonBox->button(QDialogButtonBox::Apply))
        QObject::connect(pApply, &QPushButton::clicked, this, [this] { OnApply(); });
    auto* pFilter = new LambdaEventFilter(f->widget);
    // The tab stop follows the header, which moves when the widget is resized. Returning false
    // lets the resize go on to the widget.
    pFilter->RegisterLambdaFilter(QEvent::Resize, [this](QObject*, QEvent*) {
        AdjustTabStops();
        return false;
    });
    f->widget->installEventFilter(pFilter);
    return pDialog;
}

Ui::CMidiDeviceDlg* CMidiDeviceDialog::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CMidiDeviceDlg*>(pDialog->GetUI()->GetForm());
}

void CMidiDeviceDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdList, m_lbOutput);
}

uint32_t CMidiDeviceDialog::EnumerateDevices()
{
    m_vOutDevs = CMidiOutDev::EnumerateDevices();
    // The mask comes from the stored names, so a refresh drops check marks that were not applied
    // yet.
    m_nOutDevMask = GetInternalOutputDeviceMaskFromSettings();
    return m_nOutDevMask;
}

bool CMidiDeviceDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The pages load before the list is filled, because filling it selects a row and may bind the
    // soundfont page to that row's device.
    ForEachSetupPage(Form(), [](IPlaybackSetupWidget& page) { page.Load(); });
    m_lbOutput.SetupCustomDrawing();
    UpdateDeviceLists();
    return true;
}

void CMidiDeviceDialog::UpdateDeviceLists()
{
    // Entry 0 is left out. An empty vector gives -1 and a single entry gives 0, so the loop
    // doesn't run; 40 devices give 31 rows, from entries 1 to 31.
    const int nDevices = std::min(static_cast<int>(m_vOutDevs.size()) - 1, kMaxRows);
    for (int k = 1; k <= nDevices; ++k) {
        const CMidiOutDev& device = m_vOutDevs[static_cast<size_t>(k)];
        // Row letters run from 'A' for k = 1 to 'Y' for k = 25; from 26 on they all read 'Z'.
        const char cLetter = k < 26 ? static_cast<char>(64 + k) : 'Z';
        const char* pszName = device.GetCaps().szPname;
        CString strRow;
        // The tab divides port letter and name. SetCurrentSettingsWidget splits the row at it
        // again, so the two formats must change together.
        strRow.Format("%c\t%s", cLetter, std::strstr(pszName, "Soundfont") != nullptr ? "Soundfont" : pszName);
        const int nRow = m_lbOutput.AddString(strRow);
        // The id is widened with its sign, and readers narrow it the same way, so a negative id
        // would come back unchanged.
        m_lbOutput.SetItemData(nRow, static_cast<uint64_t>(static_cast<int64_t>(device.GetID())));
    }
    for (int i = 0; i < m_lbOutput.GetCount(); ++i) {
        const auto nID = static_cast<int32_t>(static_cast<int64_t>(m_lbOutput.GetItemData(i)));
        m_lbOutput.SetChecked(i, CMidiDev::IsInInternalDeviceMask(nID, m_nOutDevMask));
    }
    if (m_lbOutput.GetCount() > 0)
        m_lbOutput.SetCurSel(0);
    // Also needed for an empty list: with no selection it shows the empty page and hides the
    // label.
    SetCurrentSettingsWidget();
}

bool CMidiDeviceDialog::IsDeviceSelected(int nKind) const
{
    const int nSel = m_lbOutput.GetCurSel();
    // The kind is compared with the row's device id, which works because the software devices use
    // their kind as id.
    return nSel >= 0 && static_cast<int64_t>(m_lbOutput.GetItemData(nSel)) == nKind;
}

void CMidiDeviceDialog::OnSelchangeListOutput()
{
    SetCurrentSettingsWidget();
}

void CMidiDeviceDialog::SetCurrentSettingsWidget()
{
    Ui::CMidiDeviceDlg* f = Form();
    if (f == nullptr)
        return;
    int nSoundfont = -1;
    for (int k = 0; k <= kLastSoundfont; ++k) {
        if (IsDeviceSelected(k))
            nSoundfont = k;
    }
    if (nSoundfont >= 0) {
        f->settingsWidget->setCurrentIndex(kSoundfontPage);
        // What the page shows of the device before is kept first.
        if (m_nShownSoundfont >= 0)
            f->pageSoundfont->Save();
        f->pageSoundfont->SetPropertyIds(kSoundfontIds[nSoundfont].nSettings, kSoundfontIds[nSoundfont].nSoundfonts);
        // Stays set while another page is shown. Going from soundfont 0 to the plug-in and then to
        // soundfont 2 still saves the page for 0 before it is bound to 2.
        m_nShownSoundfont = nSoundfont;
    } else {
        f->settingsWidget->setCurrentIndex(IsDeviceSelected(kPluginDevice) ? kPluginPage : kEmptyPage);
    }
    const int nSel = m_lbOutput.GetCurSel();
    if (nSel < 0) {
        f->labelSettings->hide();
        return;
    }
    CString strRow;
    m_lbOutput.GetText(nSel, strRow);
    const QStringList parts = QString::fromUtf8(strRow.GetString()).split(QLatin1Char('\t'));
    // "A", tab, "Soundfont" becomes "Soundfont (Port A)". The two-argument arg() replaces both
    // places in one pass, so a "%2" within a device name is not taken for a place marker.
    f->labelSettings->setText(parts.size() >= 2 ? QStringLiteral("%1 (Port %2)").arg(parts[1], parts[0]) : QString());
    f->labelSettings->show();
}

bool CMidiDeviceDialog::OnApply()
{
    // Override cursors stack up, so each one set needs its restore; no path may return between
    // here and restoreOverrideCursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ForEachSetupPage(Form(), [](IPlaybackSetupWidget& page) { page.Save(); });
    m_nOutDevMask = 0;
    // At least one device stays in use: with nothing checked, the first row is checked before the
    // mask is built.
    if (m_lbOutput.GetCheckedCount() == 0 && m_lbOutput.GetCount() > 0)
        m_lbOutput.SetChecked(0, true);
    CString strNames;
    for (int i = 0; i < m_lbOutput.GetCount(); ++i) {
        if (!m_lbOutput.GetChecked(i))
            continue;
        const auto nID = static_cast<int32_t>(static_cast<int64_t>(m_lbOutput.GetItemData(i)));
        m_nOutDevMask |= CMidiDev::GetInternalDeviceMask(nID);
        // Row i belongs to entry i + 1, so row 0 stores the name of m_vOutDevs[1].
        if (static_cast<size_t>(i + 1) < m_vOutDevs.size()) {
            // The device's own name is stored, not the row's text, which may be shortened to
            // "Soundfont". Each name ends with a newline.
            strNames += m_vOutDevs[static_cast<size_t>(i + 1)].GetCaps().szPname;
            strNames += "\n";
        }
    }
    CAppProfile::Current().WriteProfileString(kDevicesSection, kOutputNamesEntry, strNames.GetString());
    bool bOpened = true;
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    // Without a manager, one is created after the names are stored, and bOpened stays true. An
    // existing manager is handed the new mask instead.
    if (CMidiInstrumentManager::m_pInstance == nullptr) {
        CMidiInstrumentManager::GetInstance();
        if (pApp != nullptr)
            pApp->OnDevSetChanged();
    } else {
        bOpened = CMidiInstrumentManager::m_pInstance->OpenDevices(m_vOutDevs, m_nOutDevMask);
        if (bOpened && pApp != nullptr)
            pApp->OnDevSetChanged();
    }
    // Restored before the message box, so the user doesn't answer it under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!bOpened) {
        // Every failure is told; the plug-in row keeps its own advice.
        const QString text =
            IsDeviceSelected(kPluginDevice)
                ? QCoreApplication::translate("CMidiDeviceDialog",
                                              "The plug-in you selected didn\u2019t work for some reason. Pleased try "
                                              "another plug-in. There are lots of them out there.")
                : QString::fromUtf8(CString::LoadString_(kIdsDevicesNotOpened).GetString());
        AfxMessageBox(text.toUtf8().constData(), 0);
    }
    return bOpened;
}

void CMidiDeviceDialog::OnOK()
{
    // The result is not used: the dialog closes even when opening failed, and OnApply has shown
    // the message by then.
    OnApply();
    CDialog::OnOK();
}

void CMidiDeviceDialog::OnRefreshMidiDevices()
{
    // The rows must go first, because UpdateDeviceLists only appends.
    m_lbOutput.ResetContent();
    EnumerateDevices();
    UpdateDeviceLists();
}

void CMidiDeviceDialog::AdjustTabStops()
{
    Ui::CMidiDeviceDlg* f = Form();
    // A resize can come before the list is bound to its widget; there is nothing to align then.
    if (f == nullptr || m_lbOutput.m_hWnd == nullptr)
        return;
    const int nStop = f->labelName->x();
    m_lbOutput.SetTabStops(1, &nStop);
}

} // namespace vq
