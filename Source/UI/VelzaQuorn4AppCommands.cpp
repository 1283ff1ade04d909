// The application's commands: new and open, the display formats of MIDI times and velocities,
// the preferences, the About box, the online help, the reset to factory settings and the
// language.

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Mac/MacOthers/System/AppleScript.h"
#include "ResourceTables/CommandIds.h"
#include "UI/Dialogs/General/AboutDlg.h"
#include "UI/Dialogs/General/DownloadManualDlg.h"
#include "UI/Links.h"
#include "UI/UnhandledMenuItems.h"
#include "UI/VelzaQuorn4App.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace vq {

namespace {

using AppUpdate = void (CVelzaQuorn4App::*)(CCmdUI*);
using AppHandler = void (CVelzaQuorn4App::*)();

struct AppCommand
{
    uint32_t nID;
    AppHandler pfnHandler;
    // Null: always enabled.
    AppUpdate pfnUpdate;
};

using A = CVelzaQuorn4App;

void PrintSetup(CVelzaQuorn4App* pApp)
{
    pApp->CWinApp::OnFilePrintSetup();
}

constexpr AppCommand kAppCommands[] = {
    {cmd::kFileNew, &A::OnFileNew, nullptr},
    {cmd::kFileOpen, &A::OnFileOpen, nullptr},
    {cmd::kFileOpenZaz, &A::OnFileOpenZaz, nullptr},
    {cmd::kFileOpenImage, &A::OnFileOpenImage, nullptr},
    {cmd::kFileOpenRecentZaz, &A::OnFileOpenRecentZaz, &A::OnUpdateFileOpenRecentZaz},
    {cmd::kFileOpenMidiConvert, &A::OnFileOpenMidiConvert, nullptr},
    {cmd::kRecognition, &A::OnRecognition, &A::OnUpdateRecognition},
    {cmd::kFilePrintSetup, nullptr, nullptr},
    {cmd::kAcquire, &A::OnAcquire, &A::OnUpdateAcquire},
    {cmd::kSelectScanner, &A::OnSelectScanner, &A::OnUpdateSelectScanner},
    {cmd::kScanSI, &A::OnScanSI, &A::OnUpdateScanSI},
    {cmd::kScanUI, &A::OnScanUI, &A::OnUpdateScanUI},
    {cmd::kOptionsTimeFormatSBT, &A::OnOptionsTimeFormatSBT, &A::OnUpdateOptionsTimeFormatSBT},
    {cmd::kOptionsTimeFormatTick, &A::OnOptionsTimeFormatTick, &A::OnUpdateOptionsTimeFormatTick},
    {cmd::kOptionsVelocityFormatNumeric, &A::OnOptionsVelocityFormatNumeric, &A::OnUpdateOptionsVelocityFormatNumeric},
    {cmd::kOptionsVelocityFormatPercentage, &A::OnOptionsVelocityFormatPercentage,
     &A::OnUpdateOptionsVelocityFormatPercentage},
    {cmd::kFileNewMidi, &A::OnFileNewMidi, nullptr},
    {cmd::kOptionsSettings, &A::OnOptionsSettings, nullptr},
    {cmd::kAppAbout, &A::OnAppAbout, nullptr},
    {cmd::kDiscoverVelzaQuorn, &A::OnDiscoverVelzaQuorn, nullptr},
    {cmd::kHelpUsingVelzaQuornOnline, &A::OnHelpUsingVelzaQuornOnline, nullptr},
    {cmd::kHelpTableOfContentsOnline, &A::OnHelpTableOfContentsOnline, nullptr},
    {cmd::kHelpSearchByKeywordOnline, &A::OnHelpSearchByKeywordOnline, nullptr},
    {cmd::kHelpIndexOnline, &A::OnHelpIndexOnline, nullptr},
    {cmd::kHelpKeyboardShortcutsOnline, &A::OnHelpKeyboardShortcutsOnline, nullptr},
    {cmd::kHelpGettingStartedOnline, &A::OnHelpGettingStartedOnline, nullptr},
    {cmd::kHelpQuickReferenceGuideOnline, &A::OnHelpQuickReferenceGuideOnline, nullptr},
    {cmd::kHelpOnline, &A::OnHelpOnline, nullptr},
    {cmd::kHelpUpdates, &A::OnHelpUpdates, nullptr},
    {cmd::kResetToFactorySettings, &A::OnResetToFactorySettings, nullptr},
    {cmd::kChangeLanguage, &A::OnChangeLanguage, nullptr},
    {cmd::kOpenAudioMidiSetup, &A::OnOpenAudioMidiSetup, nullptr},
    {cmd::kDevelopmentBuild, &A::OnDevelopmentBuild, nullptr},
};

// Hidden settings of the open commands and the display formats.
constexpr uint32_t kPropOpenFileType = 177;
constexpr uint32_t kPropScannerOptions = 208;
constexpr uint32_t kScanThroughScannerUI = 0x8;
constexpr uint32_t kPropLastScorePath = 265;
constexpr uint32_t kPropLastScoreFolder = 266;
constexpr uint32_t kPropLastMidiFolder = 267;
constexpr uint32_t kPropTimeFormat = 1282;
constexpr uint32_t kPropVelocityFormat = 1283;

constexpr uint32_t kFlagNewMidi = 0x20000;

// Template bits: the score window, then the MIDI overview.
constexpr int kScoreTemplate = 1;
constexpr int kMidiOverviewTemplate = 2;

IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

int HiddenInt(uint32_t nID)
{
    IPropertiesOwner* pSettings = Settings();
    return pSettings != nullptr ? pSettings->GetHiddenPropertyValue_int(nID) : 0;
}

void SetHiddenInt(uint32_t nID, int nValue)
{
    if (IPropertiesOwner* pSettings = Settings())
        pSettings->SetHiddenPropertyValue_int(nID, nValue);
}

CString HiddenText(uint32_t nID)
{
    IPropertiesOwner* pSettings = Settings();
    return pSettings != nullptr ? pSettings->GetHiddenPropertyValue_string(nID) : CString();
}

void Check(CCmdUI* pCmdUI, bool bOn)
{
    if (pCmdUI != nullptr)
        pCmdUI->SetCheck(bOn ? 1 : 0);
}

void Disable(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->Enable(0);
}

QWidget* MainWidget()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? pMain->m_hWnd : nullptr;
}

void OpenLink(CVelzaQuorn4App* pApp, const CString& strAddress)
{
    pApp->ShowWWWAddress(static_cast<const char*>(strAddress));
}

} // namespace

void CVelzaQuorn4App::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    for (const AppCommand& command : kAppCommands) {
        VQQtAction::ExecuteFn fnExecute;
        if (command.pfnHandler != nullptr) {
            fnExecute = VQQtActionManager::CreateCallback(command.nID, command.pfnHandler);
        } else {
            fnExecute = [](CObject* pObject) {
                if (auto* pApp = dynamic_cast<CVelzaQuorn4App*>(pObject))
                    PrintSetup(pApp);
            };
        }
        pManager->RegisterAction<CVelzaQuorn4App>(command.nID, std::move(fnExecute), command.pfnUpdate);
    }
    for (const UnhandledMenuItem& item : GetUnhandledMenuItems())
        pManager->RegisterAction<CVelzaQuorn4App>(
            item.nID, [](CObject*) {}, &A::OnUpdateUnhandled);
}

void CVelzaQuorn4App::OnUpdateUnhandled(CCmdUI* pCmdUI)
{
    DisableUnhandledMenuItem(pCmdUI);
}

void CVelzaQuorn4App::OnFileNew()
{
    if (CDocTemplate* pTemplate = GetTemplate(kScoreTemplate))
        pTemplate->OpenDocumentFile(nullptr, true);
}

void CVelzaQuorn4App::OnFileNewMidi()
{
    m_nAppFlags |= kFlagNewMidi;
    if (CDocTemplate* pTemplate = GetTemplate(kMidiOverviewTemplate))
        pTemplate->OpenDocumentFile(nullptr, true);
}

void CVelzaQuorn4App::OnFileOpen()
{
    const bool bMidiView = IsMidiView(GetActiveView());
    const CString strFolder = HiddenText(bMidiView ? kPropLastMidiFolder : kPropLastScoreFolder);
    uint32_t nSelected = VQQtFileDialog::kAllFiles;
    switch (HiddenInt(kPropOpenFileType)) {
    case 1:
        nSelected = 2;
        break;
    case 2:
        nSelected = 4;
        break;
    case 3:
        nSelected = 8;
        break;
    default:
        break;
    }
    const QStringList paths =
        VQQtFileDialog::OpenMany(31, nSelected, QString::fromUtf8(static_cast<const char*>(strFolder)));
    for (const QString& path : paths)
        OpenDocumentFile(path.toUtf8().constData());
}

void CVelzaQuorn4App::OnFileOpenZaz()
{
    SetHiddenInt(kPropOpenFileType, 6);
    OnFileOpen();
}

void CVelzaQuorn4App::OnFileOpenImage()
{
    SetHiddenInt(kPropOpenFileType, 3);
    OnFileOpen();
}

void CVelzaQuorn4App::OnFileOpenRecentZaz()
{
    const CString strPath = HiddenText(kPropLastScorePath);
    if (!strPath.IsEmpty())
        OpenDocumentFile(strPath);
}

void CVelzaQuorn4App::OnUpdateFileOpenRecentZaz(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->Enable(HiddenText(kPropLastScorePath).IsEmpty() ? 0 : 1);
}

void CVelzaQuorn4App::OnFileOpenMidiConvert()
{
    m_nAppFlags |= kFlagConvertNextMidi;
    SetHiddenInt(kPropOpenFileType, 2);
    OnFileOpen();
    // Left by a cancelled choice or a file that opened no MIDI window, the request would
    // convert whatever MIDI file is opened next.
    m_nAppFlags &= ~kFlagConvertNextMidi;
}

// Scanning and recognition are not offered.
void CVelzaQuorn4App::OnRecognition() {}
void CVelzaQuorn4App::OnUpdateRecognition(CCmdUI* pCmdUI)
{
    Disable(pCmdUI);
}
void CVelzaQuorn4App::OnAcquire() {}
void CVelzaQuorn4App::OnUpdateAcquire(CCmdUI* pCmdUI)
{
    Disable(pCmdUI);
}
void CVelzaQuorn4App::OnSelectScanner() {}
void CVelzaQuorn4App::OnUpdateSelectScanner(CCmdUI* pCmdUI)
{
    OnUpdateAcquire(pCmdUI);
}

void CVelzaQuorn4App::OnScanSI()
{
    if (IPropertiesOwner* pSettings = Settings()) {
        const uint32_t nOptions = pSettings->GetHiddenPropertyValue_dword(kPropScannerOptions);
        pSettings->SetHiddenPropertyValue_dword(kPropScannerOptions, nOptions & ~kScanThroughScannerUI);
    }
}

void CVelzaQuorn4App::OnUpdateScanSI(CCmdUI* pCmdUI)
{
    IPropertiesOwner* pSettings = Settings();
    const bool bScannerUI =
        pSettings != nullptr
        && (pSettings->GetHiddenPropertyValue_dword(kPropScannerOptions) & kScanThroughScannerUI) != 0;
    if (pCmdUI != nullptr)
        pCmdUI->SetRadio(bScannerUI ? 0 : 1);
}

void CVelzaQuorn4App::OnScanUI()
{
    if (IPropertiesOwner* pSettings = Settings()) {
        const uint32_t nOptions = pSettings->GetHiddenPropertyValue_dword(kPropScannerOptions);
        pSettings->SetHiddenPropertyValue_dword(kPropScannerOptions, nOptions | kScanThroughScannerUI);
    }
}

void CVelzaQuorn4App::OnUpdateScanUI(CCmdUI* pCmdUI)
{
    IPropertiesOwner* pSettings = Settings();
    const bool bScannerUI =
        pSettings != nullptr
        && (pSettings->GetHiddenPropertyValue_dword(kPropScannerOptions) & kScanThroughScannerUI) != 0;
    if (pCmdUI != nullptr)
        pCmdUI->SetRadio(bScannerUI ? 1 : 0);
}

namespace {

// Writes the display format and redraws every view of every document; a format already set
// redraws nothing.
void SetDisplayFormat(CVelzaQuorn4App* pApp, uint32_t nID, int nValue)
{
    if (HiddenInt(nID) == nValue)
        return;
    SetHiddenInt(nID, nValue);
    pApp->UpdateAllDocs(0, nullptr);
}

} // namespace

void CVelzaQuorn4App::OnOptionsTimeFormatSBT()
{
    SetDisplayFormat(this, kPropTimeFormat, 0);
}
void CVelzaQuorn4App::OnUpdateOptionsTimeFormatSBT(CCmdUI* pCmdUI)
{
    Check(pCmdUI, HiddenInt(kPropTimeFormat) == 0);
}
void CVelzaQuorn4App::OnOptionsTimeFormatTick()
{
    SetDisplayFormat(this, kPropTimeFormat, 1);
}
void CVelzaQuorn4App::OnUpdateOptionsTimeFormatTick(CCmdUI* pCmdUI)
{
    Check(pCmdUI, HiddenInt(kPropTimeFormat) == 1);
}
void CVelzaQuorn4App::OnOptionsVelocityFormatNumeric()
{
    SetDisplayFormat(this, kPropVelocityFormat, 1);
}
void CVelzaQuorn4App::OnUpdateOptionsVelocityFormatNumeric(CCmdUI* pCmdUI)
{
    Check(pCmdUI, HiddenInt(kPropVelocityFormat) == 1);
}
void CVelzaQuorn4App::OnOptionsVelocityFormatPercentage()
{
    SetDisplayFormat(this, kPropVelocityFormat, 0);
}
void CVelzaQuorn4App::OnUpdateOptionsVelocityFormatPercentage(CCmdUI* pCmdUI)
{
    Check(pCmdUI, HiddenInt(kPropVelocityFormat) == 0);
}

void CVelzaQuorn4App::OnCDWriter() {}

void CVelzaQuorn4App::OnOptionsSettings()
{
    UserPropertiesDialog(nullptr, false, -1);
}

void CVelzaQuorn4App::OnAppAbout()
{
    CAboutDlg dialog(0, nullptr);
    dialog.DoModal();
}

void CVelzaQuorn4App::OnDiscoverVelzaQuorn()
{
    ShowWWWAddress(63027U);
}

void CVelzaQuorn4App::OnHelpUsingVelzaQuornOnline()
{
    CDownloadManualDlg dialog(nullptr);
    dialog.DoModal();
}

void CVelzaQuorn4App::OnHelpQuickReferenceGuideOnline()
{
    ShowWWWAddress(64216U);
}

void CVelzaQuorn4App::OnHelpOnline()
{
    ShowWWWAddress(1178U);
}

void CVelzaQuorn4App::OnHelpUpdates()
{
    OpenLink(this, CLinks::Updates());
}

void CVelzaQuorn4App::OnHelpTableOfContentsOnline()
{
    OpenLink(this, CLinks::OnlineHelpTableOfContents());
}
void CVelzaQuorn4App::OnHelpSearchByKeywordOnline()
{
    OpenLink(this, CLinks::OnlineHelpSearchByKeyword());
}
void CVelzaQuorn4App::OnHelpIndexOnline()
{
    OpenLink(this, CLinks::OnlineHelpIndex());
}
void CVelzaQuorn4App::OnHelpKeyboardShortcutsOnline()
{
    OpenLink(this, CLinks::OnlineHelpKeyboardShortcuts());
}
void CVelzaQuorn4App::OnHelpGettingStartedOnline()
{
    OpenLink(this, CLinks::OnlineHelpMainPage());
}

void CVelzaQuorn4App::OnResetToFactorySettings()
{
    const QByteArray caption = QObject::tr("Reset to Factory Settings").toUtf8();
    const QByteArray question = QObject::tr("This will reset all your preferences to default settings.\n\n"
                                            "Are you sure you want to proceed?")
                                    .toUtf8();
    constexpr int kCancel = 2;
    if (MessageBoxA(MainWidget(), question.constData(), caption.constData(), 49) == kCancel)
        return;
    WriteProfileInt(kResetSection, kResetEntry, 1);
    const QByteArray notice = QObject::tr("You must restart the application for the changes to take effect.").toUtf8();
    MessageBoxA(MainWidget(), notice.constData(), caption.constData(), 64);
}

void CVelzaQuorn4App::OnOpenAudioMidiSetup()
{
    CAppleScript script;
    script.DoScript("run application \"Audio MIDI Setup\"\r tell application \"Audio MIDI Setup\" to activate");
}

void CVelzaQuorn4App::OnDevelopmentBuild()
{
    MessageBoxA(MainWidget(), "This build is ONLY for development purposes. PLEASE DO NOT MAKE IT PUBLIC AVAILABLE!",
                "Development Build", 48);
}

} // namespace vq
