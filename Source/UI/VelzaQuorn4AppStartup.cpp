// The application object's life: construction, start-up, shut-down and destruction.

#include "UI/VelzaQuorn4App.h"

#include "ImageEditor/Gear.h"
#include "ImageEditor/MultiPageFiles.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiClipboard.h"
#include "MIDI/PlaybackHost.h"
#include "Mac/MacMFC/Actions/ShellMenuCallbacks.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/IO/File.h"
#include "Mac/MacMFC/Threads/GlobalEventFilter.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacOthers/System/Gui/FontSubstitutes.h"
#include "Mac/MacOthers/System/Gui/MacServices.h"
#include "Mac/MacOthers/System/MacPreferences.h"
#include "Playback/Devices/NativeSoundsDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Preferences/DialogPropertiesManager.h"
#include "Score/Drawing/DravikFont.h"
#include "Score/Model/Selection/Clipboard.h"
#include "Score/Setup/MidiInstruments.h"
#include "UI/Console/MidiConsole.h"
#include "UI/Dialogs/General/AboutDlg.h"
#include "UI/Dialogs/General/LanguageSettingsDlg.h"
#include "UI/Dialogs/Images/GearWidgetQuery.h"
#include "UI/Dialogs/Images/ImageInfoDlg.h"
#include "UI/Dialogs/Images/ThresholdDlg.h"
#include "UI/Dialogs/Score/DialogDocumentPageSetup.h"
#include "UI/Dialogs/Score/DialogPaste.h"
#include "UI/EMFFrame.h"
#include "UI/MainFrame.h"
#include "UI/Menus/MenuCollection.h"
#include "UI/MidiViews/MidiBaseFrame.h"
#include "UI/MidiViews/MidiControllersView.h"
#include "UI/MidiViews/MidiEventList.h"
#include "UI/MidiViews/MidiFormView.h"
#include "UI/MidiViews/MidiFrame.h"
#include "UI/MidiViews/MidiKaraokeFrame.h"
#include "UI/MidiViews/MidiKaraokeView.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/MidiViews/MidiParamEdit.h"
#include "UI/MidiViews/MidiPianoRoll.h"
#include "UI/MidiViews/MidiScrView.h"
#include "UI/MidiViews/MidiViewBase.h"
#include "UI/ScoreView/ScrollZoomView.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/Setup/GuchMainDlg.h"
#include "UI/Startup/MainThreadHandOver.h"
#include "UI/Themes/ApplicationTheme.h"
#include "UI/Themes/Theme.h"
#include "UI/UiLogging.h"
#include "UI/VelzaQuorn4Doc.h"
#include "UI/VelzaQuornMultiDocTemplate.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontDatabase>
#include <QtGui/QIcon>
#include <QtGui/QKeySequence>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSplashScreen>

namespace vq {

namespace {

// What the MIDI model asks of the program: the console, every document's time positions, and
// whether the plug-in device plays.
class CProgramPlaybackHost : public IPlaybackHost
{
public:
    void UpdateConsole(int64_t nHint) override { CMidiConsole::UpdateData(nullptr, nHint, nullptr); }
    void SetupTimePositionsInAllDocs() override
    {
        // The application is looked up at each call, so a request that comes while there is none
        // is ignored.
        if (auto* pApp = dynamic_cast<CVelzaQuorn4App*>(AfxGetApp()))
            pApp->SetupTimePositionsInAllDocs();
    }
    // New devices: the console is made again, on the active document's model.
    void ReopenConsole() override
    {
        CMidiConsole* pConsole = CMidiConsole::m_pInstance;
        if (pConsole == nullptr)
            return;
        CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        // Found before the console closes, so that closing can't change which document counts as
        // active.
        auto* pDocument = pMain != nullptr ? dynamic_cast<CVelzaQuorn4Doc*>(pMain->GetActiveDocument()) : nullptr;
        // Has to be cleared before Close, which would otherwise run with the flag as the console
        // had it. pConsole is not used again after Close.
        pConsole->m_bAskConvertOnClose = false;
        pConsole->Close();
        // Without an active document of this class the old console is closed and no new one is
        // made.
        if (pDocument != nullptr)
            pDocument->OnMidiConsole();
    }
    bool IsPluginDeviceOpen() const override
    {
        // The plug-in device counts as open as soon as the player has a device object for it.
        return CNativeSoundsPlayer::GetInstance()->GetDevice(CNativeSoundsDevice::kAudioUnits) != nullptr;
    }
    // The consoles' buttons follow playback at once.
    void UpdatePlaybackConsoles(CMidi* pMidi, int64_t nHint) override
    {
        // The small console is part of the main window and is given the document of the playing
        // model. The separate console is updated through its static method, without a document.
        if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pMainFrame->GetMiniConsole().OnUpdateData(DocumentOf(pMidi), nHint, nullptr);
        CMidiConsole::UpdateData(nullptr, nHint, nullptr);
    }
    // Both consoles follow the playing position.
    void OnPlaybackPeriod(CMidi* pMidi) override
    {
        if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pMainFrame->GetMiniConsole().OnPeriod(pMidi);
        CMidiConsole::OnPeriod(pMidi);
    }
    // Goes from the model to its MIDI document and from there to the program's document. A null
    // model gives null, which is passed on to the small console as it is.
    static CVelzaQuorn4Doc* DocumentOf(CMidi* pMidi)
    {
        return pMidi != nullptr ? CVelzaQuorn4Doc::FromMidiDocument(pMidi->GetDocument()) : nullptr;
    }
    void UpdateCommandStates() override
    {
        if (VQQtActionManager* pActions = VQQtActionManager::Get())
            pActions->UpdateCommandUI();
    }
};

// Holds no state of its own. InitInstance hands out its address and ExitInstance takes it back; as
// a global it outlives the application's run in between.
CProgramPlaybackHost g_playbackHost;

constexpr int kIdOk = 1;
constexpr unsigned int kRecentFiles = 4;
constexpr uint32_t kMaxModulePath = 4096;

// What the menus asked of the shell before the application object installed its own answers.
AFX_SHELL_MENU_CALLBACKS& PreviousShellCallbacks()
{
    // A static and not a member, so the constructor can fill it and the destructor can read it
    // through the same function.
    static AFX_SHELL_MENU_CALLBACKS s_callbacks;
    return s_callbacks;
}

} // namespace

// The folder of the running program without a slash at the end. It stays empty until InitInstance
// fills it.
CString sExeDir;

// Set first thing in the constructor and cleared at the end of the destructor. Static functions
// such as FindMidiDocument depend on it and test it for null.
CVelzaQuorn4App* CVelzaQuorn4App::s_application = nullptr;

// Prepares what must exist before any window does: clipboards, theme, shell menu callbacks and the
// event filter. The palette is read in the initializer list, before the theme is made, so that the
// destructor can put the earlier one back.
CVelzaQuorn4App::CVelzaQuorn4App(int& argc, char** argv)
    : CWinApp(kAppName, argc, argv), m_pClipboard(std::make_unique<CClipboard>()),
      m_pMidiClipboard(std::make_unique<CMidiClipboard>()), m_pHandOver(std::make_unique<MainThreadHandOver>()),
      m_previousPalette(QGuiApplication::palette())
{
    // Comes before the rest, so that code called from the steps below already finds the
    // application.
    s_application = this;
    AfxGetModuleState()->m_pCurrentWinApp = this;
    // The clipboard gets its options dialog as a function, so it can ask the user without knowing
    // the dialog class.
    m_pClipboard->SetOptionsDialog([](CClipboard& clipboard) { return CDialogPaste::RunFor(clipboard); });
    DisableAutomaticWindowTabbing();
    QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(kWindowIcon)));
    m_pTheme = CreateApplicationTheme();
    // Texts in the faces the program names are drawn in their stand-ins.
    InstallFontSubstitutes();
    InstallPropertiesDialog();
    InstallMidiParamEditors();
    // Saved before the new set is installed, for the destructor to restore. The new set starts as
    // a copy of it, so a callback not assigned below keeps its earlier answer.
    PreviousShellCallbacks() = AfxGetShellMenuCallbacks();
    AFX_SHELL_MENU_CALLBACKS callbacks = PreviousShellCallbacks();
    callbacks.pfnGetContextMenuStyleSheet = [] {
        // The application is looked up when a menu asks, not captured here. Without an application
        // or a theme the style sheet is empty.
        const CVelzaQuorn4App* pApp = GetInstance();
        return pApp != nullptr && pApp->GetTheme() != nullptr ? pApp->GetTheme()->GetContextMenuStyleSheet()
                                                              : QString();
    };
    // A menu id without a node of its own gives an empty node.
    callbacks.pfnCreateMenuNode = [](uint32_t nMenuID) { return CreateMenuNode(nMenuID).value_or(CMenu::MenuNode{}); };
    callbacks.pfnSetMenuBar = [](uint32_t nIDResource) {
        // No main window exists yet when this is installed, so it is looked up at each call. A
        // call that comes before InitInstance has set the window is ignored; the two callbacks
        // below work the same way.
        if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pMainFrame->SetMenuBar(nIDResource);
    };
    callbacks.pfnSetActionHoverTooltip = [](uint32_t nID) {
        if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pMainFrame->SetActionHoverTooltip(nID);
    };
    callbacks.pfnSetStatusBar = [](CStatusBarMac* pStatusBar) {
        if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pMainFrame->SetStatusBar(pStatusBar);
    };
    AfxSetShellMenuCallbacks(callbacks);
    m_pGlobalEventFilter = std::make_unique<GlobalEventFilter>();
    // On the application object, a Qt event filter sees the events for every object in the main
    // thread. RemoveTaskFilter has to take it off before the filter object goes.
    QCoreApplication::instance()->installEventFilter(m_pGlobalEventFilter.get());
    // The last step: other threads can hand work over only when the rest of the construction is
    // done.
    m_pHandOver->SetRunning(true);
}

CVelzaQuorn4App::~CVelzaQuorn4App()
{
    // The main window goes with the application, before anything it may still reach.
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        delete pMainFrame;
    // Set to null right after the window is deleted, so that the clean-up below and the callbacks
    // don't find a dangling pointer.
    m_pMainWnd = nullptr;
    // Needs the filter object, so it must come before the reset of m_pGlobalEventFilter. After a
    // normal exit ExitInstance has already called it, and the second call changes nothing more.
    RemoveTaskFilter();
    m_pClipboard.reset();
    m_pMidiClipboard.reset();
    m_pGlobalEventFilter.reset();
    m_deferredFileOpens.clear();
    m_pTheme.reset();
    QApplication::setPalette(m_previousPalette);
    // The callbacks set up by the constructor end here, after the window and the theme they refer
    // to are gone.
    AfxSetShellMenuCallbacks(PreviousShellCallbacks());
    // Cleared only if it still points to this object, so another application object that has
    // registered itself since is left alone. The same holds for the settings pointer below.
    if (s_application == this)
        s_application = nullptr;
    if (CGProperties::getInstance().m_pApp == this)
        CGProperties::getInstance().m_pApp = nullptr;
}

// Fills the edition and the language into the pattern. The language name is inserted as it comes,
// so a picture must exist for it or the pixmap is empty.
QString CVelzaQuorn4App::SplashPath(const QString& languageShortName)
{
    QString path = QString::fromLatin1(kSplashPattern);
    path.replace(QLatin1String("{edition}"), QLatin1String(kEdition));
    path.replace(QLatin1String("{language}"), languageShortName);
    return path;
}

// The order matters throughout: settings are reset before they are read, the language is settled
// before the windows are built, templates come before the main window, and waiting files come
// last. False is returned only if the main window can't be loaded.
bool CVelzaQuorn4App::InitInstance()
{
    CWinApp::InitInstance();
    // Filled with zeros, so a failed call leaves an empty string and not random bytes.
    char szModule[kMaxModulePath] = {};
    GetModuleFileName(nullptr, szModule, kMaxModulePath);
    sExeDir = szModule;
    // For "/a/b/prog" the last slash is at 4 and the first 4 characters give "/a/b". A path
    // without a slash gives an empty folder.
    const int nSlash = sExeDir.ReverseFind('/');
    sExeDir = nSlash >= 0 ? sExeDir.Left(nSlash) : CString();

    QSplashScreen splash(
        QPixmap(SplashPath(CLanguageManager::GetLanguageShortname(m_languageManager.GetSelectedLanguage()))));
    splash.show();
    // The event loop does not run yet, so the splash is painted only because the events are
    // handled here. A request to open a file that arrives now finds no main window and is put in
    // the waiting list.
    QCoreApplication::processEvents();

    // Must come before the settings are loaded and the language is looked at below, or this start
    // would still use the old values.
    HandleResetToFactorySettings();
    VerifyFontVersion();
    LoadStdProfileSettings(kRecentFiles);
    // From here on the property dialogs and the profile functions reach the application's
    // settings.
    CGProperties::getInstance().m_pApp = this;

    // AnyLanguage means that no language has been chosen, which is also the state after a factory
    // reset. The splash makes way for the dialog and comes back with the picture for the new
    // choice.
    if (m_languageManager.GetSelectedLanguage() == QLocale::AnyLanguage) {
        splash.hide();
        CLanguageSettingsDlg dialog(m_languageManager, nullptr);
        dialog.DoModal();
        splash.setPixmap(
            QPixmap(SplashPath(CLanguageManager::GetLanguageShortname(m_languageManager.GetSelectedLanguage()))));
        splash.show();
    }
    // The texts in the code are English and need no translator. It is installed before the
    // property set-up, the templates and the main window, so that texts made there are translated
    // already.
    if (m_languageManager.GetSelectedLanguage() != QLocale::English)
        m_languageManager.InstallTranslator(QCoreApplication::instance());

    InitializeProperties();
    InitializeHiddenProperties();
    CGuchMainDlg::MarkLastChordUnset();
    // The imaging library asks the user through these dialogs.
    SetThresholdAsker(&AskThreshold);
    SetGearImageInfoPresenter(&CImageInfoDlg::ShowGearInfo);
    // It fits and scrolls its images in the windows this query measures.
    InstallGearWidgetQuery();

    // The zoom commands register with the first use of the action manager, below.
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegScrollZoomView,
                                               &CScrollZoomView::RegisterActions);
    // Only function pointers are stored here, one for each class. They must all be in place before
    // the first call of VQQtActionManager::Get, or a class would come too late to register its
    // commands.
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegEMFFrame, &CEMFFrame::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegVelzaQuorn4App,
                                               &CVelzaQuorn4App::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegMainFrame, &CMainFrame::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegVelzaQuorn4Doc,
                                               &CVelzaQuorn4Doc::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegVelzaQuorn4View,
                                               &CVelzaQuorn4View::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegMidiScrView, &CMidiScrView::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegMidiFormView, &CMidiFormView::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegMidiViewBase, &CMidiViewBase::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegMidiEventList, &CMidiEventList::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegMidiPianoRoll, &CMidiPianoRoll::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegMidiOverView, &CMidiOverView::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegMidiControllersView,
                                               &CMidiControllersView::RegisterActions);
    VQQtActionManager::SetRegistrationFunction(VQQtActionManager::kRegMidiKaraokeView,
                                               &CMidiKaraokeView::RegisterActions);
    // Without templates MatchDocTemplate finds nothing and no file can be opened, so this must be
    // done before the waiting files are processed.
    CreateDocTemplates();

    auto* pMainFrame = new CMainFrame;
    QCoreApplication::processEvents();
    // On failure the window is deleted here, because the destructor knows only m_pMainWnd, which
    // is not set yet. MFC ends the program when InitInstance returns false.
    if (!pMainFrame->LoadFrame(kMainFrameID, kMainFrameStyle, nullptr, nullptr)) {
        delete pMainFrame;
        return false;
    }
    m_pMainWnd = pMainFrame;

    // The new object is not kept here: it is reached through m_pInstance, both two steps below and
    // in ExitInstance, which deletes it.
    if (CMidiPlayback::m_pInstance == nullptr)
        new CMidiPlayback;
    // The software sound devices are the timer core's first output devices.
    SetPlaybackHost(&g_playbackHost);
    CNativeSoundsPlayer::RegisterProcedures();
    CMidiPlayback::m_pInstance->LoadDLL();
    CMidiInstruments::InitializeCustomInstrNames();
    // The output devices open now, not with the first Play: an audio output that has only just
    // opened takes a moment before what it is given sounds, and the opening of the first Play
    // after the start was lost in it while its notes lit.
    CMidiInstrumentManager::GetInstance();

    // The combination is taken so that nothing else reacts to it; it does nothing.
    InstallShortcut(
        QKeySequence(QObject::tr("Ctrl+Shift+D"), QKeySequence::NativeText), pMainFrame, [] {},
        Qt::WidgetWithChildrenShortcut);

    pMainFrame->RestoreGeometry();
    // Lets the window appear before splash.finish waits for it.
    QCoreApplication::processEvents();
    // The splash closes once the main window shows. Qt's finish waits (up to a second) for the
    // window to be exposed, so it is called only now that the window is shown.
    splash.finish(pMainFrame);

    const int nStarts = GetHiddenPropertyValue_int(kPropStartCount);
    SetHiddenPropertyValue_int(kPropStartCount, nStarts + 1);
    // Tested after the increase, so a stored 0 counts as start 1 and the message comes when the
    // new count is a multiple of kCongratulationsEvery, which must therefore not be 0.
    const int nCount = GetHiddenPropertyValue_int(kPropStartCount);
    if (nCount % kCongratulationsEvery == 0) {
        CString strCount;
        strCount.Format("%d", nCount);
        CString strText;
        AfxFormatString1(strText, kIdsCongratulations, strCount.GetString());
        AfxMessageBox(strText.GetString(), kMbIconInformation);
    }

    {
        // The dialog is modal and holds the start up until it is closed. Its own block destroys it
        // before the next windows appear.
        CAboutDlg about(0, nullptr);
        about.DoModal();
    }

    if (GetPropertyValue_bool(kPropShowTaskWindow)) {
        // The task runs later from the event loop, when the window may be gone. The lock then
        // gives an empty pointer, the cast gives null and nothing is shown; otherwise spFrame
        // keeps the window alive through both calls.
        const std::weak_ptr<CWnd> wpFrame = pMainFrame->GetWeakPtr();
        // Posted ahead of the waiting files at the same priority, so it runs first.
        // OpenDocumentFile closes the task window before it opens a file; the other way round the
        // task window would come up over a file just opened.
        QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([wpFrame] {
                                        const std::shared_ptr<CWnd> spFrame = wpFrame.lock();
                                        auto* pFrame = dynamic_cast<CMainFrame*>(spFrame.get());
                                        if (pFrame == nullptr)
                                            return;
                                        pFrame->OnShowWelcomeScreen();
                                        pFrame->OnShowTaskWindow();
                                    }),
                                    Qt::NormalEventPriority);
    }

    if (VQQtActionManager* pManager = VQQtActionManager::Get())
        pManager->UpdateCommandUI();
    // Comes at the end because OpenDocumentFile goes on only when the main window exists. Before
    // that, each path would just be put back in the list.
    ProcessDeferredDocumentFileOpens();
    return true;
}

// Other code counts on this order: kScoreViewBits, kMidiViewBits and the masks given to
// GetTemplate. A template added before karaoke would move karaoke to 32, outside 0x1E, and one
// added before the score would become the fallback of MatchDocTemplate. The manager owns the
// templates, as in MFC; the members only keep them at hand for GetMidiTemplate.
void CVelzaQuorn4App::CreateDocTemplates()
{
    // The order of registration is the order of every template search and gives each template
    // its bit: score 1, MIDI overview 2, piano roll 4, event list 8, karaoke 16.
    m_pScoreTemplate = CVelzaQuornMultiDocTemplate::CreateScoreTemplate();
    AddDocTemplate(m_pScoreTemplate);
    // The four MIDI templates share one document class and differ in frame or view, so the
    // template chosen decides how the same kind of file is shown.
    m_pMidiOverviewTemplate = new CMultiExtDocTemplate(kIdMidiTemplate, RUNTIME_CLASS(CVelzaQuorn4Doc),
                                                       RUNTIME_CLASS(CMidiBaseFrame), RUNTIME_CLASS(CMidiOverView));
    AddDocTemplate(m_pMidiOverviewTemplate);
    m_pPianoRollTemplate = new CMultiExtDocTemplate(kIdMidiTemplate, RUNTIME_CLASS(CVelzaQuorn4Doc),
                                                    RUNTIME_CLASS(CMidiFrame), RUNTIME_CLASS(CMidiPianoRoll));
    AddDocTemplate(m_pPianoRollTemplate);
    m_pEventListTemplate = new CMultiExtDocTemplate(kIdMidiTemplate, RUNTIME_CLASS(CVelzaQuorn4Doc),
                                                    RUNTIME_CLASS(CMidiBaseFrame), RUNTIME_CLASS(CMidiEventList));
    AddDocTemplate(m_pEventListTemplate);
    m_pKaraokeTemplate = new CMultiExtDocTemplate(kIdKaraokeTemplate, RUNTIME_CLASS(CVelzaQuorn4Doc),
                                                  RUNTIME_CLASS(CMidiKaraokeFrame), RUNTIME_CLASS(CMidiKaraokeView));
    AddDocTemplate(m_pKaraokeTemplate);
}

void CVelzaQuorn4App::HandleResetToFactorySettings()
{
    // The request is read as 0 if the entry is missing, so an ordinary start changes nothing.
    if (GetProfileInt(kResetSection, kResetEntry, 0) == 0)
        return;
    // The language manager is told as well, so that InitInstance asks for the language again in
    // this same start.
    m_languageManager.SetSelectedLanguage(QLocale::AnyLanguage);
    CMacPreferences preferences(kOrganisation, kAppName);
    preferences.Clear();
    // The page layout is a file of its own, which clearing the preferences does not touch. A
    // failed removal is thrown as a pointer, as in MFC, and the handler has to free it with
    // Delete; the start then goes on.
    try {
        CFile::Remove(CDialogDocumentPageSetup::CreateFullFileName(false).GetString());
    } catch (CException* pException) {
        // Most often there was no page-layout file to delete.
        pException->Delete();
    }
}

// Makes the font at kDravikResource available to this process alone, without installing it on the
// system. It has to run before anything is drawn with that font.
bool CVelzaQuorn4App::VerifyFontVersion()
{
    QFontDatabase::addApplicationFont(QString::fromLatin1(kDravikResource));
    return true;
}

void CVelzaQuorn4App::InstallHandlers()
{
    CWinApp::InstallHandlers();
}

// Undoes InitInstance from the outside in: first no more events or calls from other threads come
// in, then the playback object goes before the instruments and devices it may use. Deleting is
// fine where an instance was not made, since delete accepts null.
int CVelzaQuorn4App::ExitInstance()
{
    RemoveTaskFilter();
    delete CMidiPlayback::m_pInstance;
    delete CMidiInstrumentManager::m_pInstance;
    CNativeSoundsPlayer::GetInstance()->DeleteDevices();
    // Withdrawn only after playback and devices are gone, so that they still have their host while
    // they shut down.
    SetPlaybackHost(nullptr);
    return CWinApp::ExitInstance();
}

// Called by both ExitInstance and the destructor, so it must stand being run twice. The filter and
// the Qt application are tested for null; m_pHandOver is not, so it must not be reset before the
// destructor's call.
void CVelzaQuorn4App::RemoveTaskFilter()
{
    if (m_pGlobalEventFilter != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(m_pGlobalEventFilter.get());
    // Callers still waiting for the user-interface thread are released with an error.
    m_pHandOver->SetRunning(false);
}

// Only the choice is changed here. The translator is installed in InitInstance alone, so the
// windows keep their language until the next start. If the dialog is left without OK, there is no
// message.
void CVelzaQuorn4App::OnChangeLanguage()
{
    CLanguageSettingsDlg dialog(m_languageManager, nullptr);
    if (dialog.DoModal() == kIdOk)
        AfxMessageBox(QObject::tr("The language change will take effect after restart.").toUtf8().constData(), kMbOk);
}

} // namespace vq
