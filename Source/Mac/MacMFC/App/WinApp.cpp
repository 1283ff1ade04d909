/*
 * Ties the framework's application object to Qt: it creates or borrows the QApplication, publishes
 * itself as the current application and registers callbacks for message boxes, the wait cursor and
 * the profile names. Document work goes to a document manager, and without one the calls answer as
 * for an application with no documents. InitInstance installs the file-open filter and the idle
 * timer, Run drives the event loop, ExitInstance saves the settings, and the destructor frees what
 * is owned. Opening a file for the system and closing at exit are posted as tasks, to run after
 * the current handler.
 */
#include "Mac/MacMFC/App/WinApp.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/App/CommandLineInfo.h"
#include "Mac/MacMFC/App/DocManager.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/App/RecentFileList.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Converter.h"
#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/WindowFunctions.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtGui/QFileOpenEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <memory>

namespace vq {

namespace {

constexpr const char* kRecentFileSection = "Recent File List";
constexpr const char* kRecentFileEntryFormat = "File%d";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kPreviewPagesEntry = "PreviewPages";

// AFX_APP_CALLBACKS takes plain function pointers, so these thunks pass the calls on to the
// application object. DoMessageBox and DoWaitCursor are virtual, so an override in a derived class
// is reached.
int DoMessageBoxThunk(CWinApp* pApp, const char* lpszPrompt, unsigned int nType, unsigned int nIDPrompt)
{
    return pApp->DoMessageBox(lpszPrompt, nType, nIDPrompt);
}

void DoWaitCursorThunk(CWinApp* pApp, int nCode)
{
    pApp->DoWaitCursor(nCode);
}

// The pointers lead into the application's own strings, so they hold only until SetRegistryKey
// changes them or the object goes.
void GetProfileNamesThunk(const CWinApp* pApp, const char** ppszRegistryKey, const char** ppszAppName)
{
    *ppszRegistryKey = pApp->GetRegistryKey();
    *ppszAppName = pApp->GetAppName();
}

// Null means that an application exists already and is not owned here. QApplication keeps a
// reference to argc and uses argv, so both must outlive it.
QApplication* MakeApplicationWhenMissing(int& argc, char** argv)
{
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    return new QApplication(argc, argv);
}

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(const char* lpszAppName, int& argc, char** argv)
    : m_pDocManager(nullptr), m_pRecentFileList(nullptr), m_pCmdInfo(nullptr), m_nNumPreviewPages(0), m_dwPolicies(0),
      m_nCmdShow(1), m_pOwnedQApplication(MakeApplicationWhenMissing(argc, argv)), m_pFileOpenFilter(nullptr),
      m_strAppName(lpszAppName != nullptr ? lpszAppName : "")
{
    AfxGetModuleState()->m_pCurrentWinApp = this;
    // Until SetRegistryKey is called, settings go under Qt's organisation name.
    m_strRegistryKey = CString(QCoreApplication::organizationName());
    AfxSetAppCallbacks(AFX_APP_CALLBACKS{&DoMessageBoxThunk, &DoWaitCursorThunk, &GetProfileNamesThunk});
    AfxInstallWindowLayer();
}

CWinApp::~CWinApp()
{
    // Each pointer is nulled right after its delete, so code reached from the later deletes finds
    // null and not a dead object. InitApplication clears pStaticDocManager when it hands that
    // manager over, so no manager is deleted twice.
    delete m_pDocManager;
    m_pDocManager = nullptr;
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    delete CDocManager::pStaticList;
    CDocManager::pStaticList = nullptr;
    delete CDocManager::pStaticDocManager;
    CDocManager::pStaticDocManager = nullptr;
    delete m_pCmdInfo;
    m_pCmdInfo = nullptr;
    if (m_pFileOpenFilter != nullptr) {
        // The filter's lambda holds this, so the filter must not outlast the object. The null test
        // covers a borrowed QApplication that has already ended.
        if (QCoreApplication* pQApp = QCoreApplication::instance())
            pQApp->removeEventFilter(m_pFileOpenFilter);
        delete m_pFileOpenFilter;
        m_pFileOpenFilter = nullptr;
    }

    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    // Another application object may have become current since; its entry stays.
    if (pModuleState->m_pCurrentWinApp == this)
        pModuleState->m_pCurrentWinApp = nullptr;
    // The process-wide caches end with the process's application; an application object
    // that only borrowed a QApplication leaves them to their owner.
    if (m_pOwnedQApplication) {
        // The owned QApplication is a member and ends after this body, so it still exists while
        // the caches are freed.
        CCursor::FreeCursors();
        CConverter::CleanUp();
    }
}

// Names and the settings store.

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    // A null key is stored as an empty one. The profile name is empty until this first copies the
    // application name to it.
    m_strRegistryKey = lpszRegistryKey != nullptr ? lpszRegistryKey : "";
    m_strProfileName = m_strAppName;
}

void CWinApp::SetRegistryKey(unsigned int nIDRegistryKey)
{
    CString strKey;
    strKey.LoadStringA(nIDRegistryKey);
    if (strKey.GetLength() > kMaxRegistryKeyChars)
        strKey = strKey.Left(kMaxRegistryKeyChars);
    SetRegistryKey(strKey.GetString());
}

void* CWinApp::GetAppRegistryKey()
{
    return nullptr;
}

void* CWinApp::GetSectionKey(const char*)
{
    return nullptr;
}

int CWinApp::GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault)
{
    // Like the other profile calls, builds a CAppProfile on the spot and caches nothing, so a key
    // changed by SetRegistryKey counts from the next call on.
    return CAppProfile(m_strRegistryKey, m_strAppName).GetProfileInt(lpszSection, lpszEntry, nDefault);
}

int64_t CWinApp::GetProfileInt64(const char* lpszSection, const char* lpszEntry, int64_t nDefault)
{
    return CAppProfile(m_strRegistryKey, m_strAppName).GetProfileInt64(lpszSection, lpszEntry, nDefault);
}

CString CWinApp::GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault)
{
    return CAppProfile(m_strRegistryKey, m_strAppName).GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

int CWinApp::GetProfileBinary(const char* lpszSection, const char* lpszEntry, uint8_t** ppData, uint32_t* pBytes)
{
    return CAppProfile(m_strRegistryKey, m_strAppName).GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}

int CWinApp::WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue)
{
    return CAppProfile(m_strRegistryKey, m_strAppName).WriteProfileInt(lpszSection, lpszEntry, nValue);
}

int CWinApp::WriteProfileInt64(const char* lpszSection, const char* lpszEntry, int64_t nValue)
{
    return CAppProfile(m_strRegistryKey, m_strAppName).WriteProfileInt64(lpszSection, lpszEntry, nValue);
}

int CWinApp::WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue)
{
    return CAppProfile(m_strRegistryKey, m_strAppName).WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

int CWinApp::WriteProfileBinary(const char* lpszSection, const char* lpszEntry, const uint8_t* pData, uint32_t nBytes)
{
    return CAppProfile(m_strRegistryKey, m_strAppName).WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes);
}

void CWinApp::LoadStdProfileSettings(unsigned int nMaxMRU)
{
    // Zero leaves a present list alone; another value replaces it with one read from the settings.
    // Set the registry key first, because the values are read under the names in force now.
    if (nMaxMRU > 0) {
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(0, kRecentFileSection, kRecentFileEntryFormat,
                                                static_cast<int>(nMaxMRU), kRecentFileDisplayLength);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    // Zero is also the default on reading, so it is not written.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, m_nNumPreviewPages);
}

// Documents.

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetNextDocTemplate(pos) : nullptr;
}

int CWinApp::GetOpenDocumentCount()
{
    return m_pDocManager != nullptr ? m_pDocManager->GetOpenDocumentCount() : 0;
}

void CWinApp::CloseAllDocuments(bool bEndSession)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::RegisterShellFileTypes(bool bCompat)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->RegisterShellFileTypes(bCompat);
}

void CWinApp::UnregisterShellFileTypes()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->UnregisterShellFileTypes();
}

bool CWinApp::DoPromptFileName(CString& fileName, unsigned int nIDSTitle, uint32_t lFlags, bool bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    if (m_pDocManager == nullptr) {
        fileName.Empty();
        return false;
    }
    return m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

bool CWinApp::InitLibId()
{
    return true;
}

bool CWinApp::Register()
{
    return true;
}

bool CWinApp::Unregister()
{
    return false;
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName)
{
    return m_pDocManager != nullptr ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(const char* lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

bool CWinApp::InitApplication()
{
    // A static manager is adopted, or deleted when this object already has one. Either way the
    // static pointer is cleared; after an adoption the destructor would otherwise delete the same
    // manager twice.
    if (CDocManager::pStaticDocManager != nullptr) {
        if (m_pDocManager == nullptr)
            m_pDocManager = CDocManager::pStaticDocManager;
        else
            delete CDocManager::pStaticDocManager;
        CDocManager::pStaticDocManager = nullptr;
    }
    // With no manager, clearing bStaticInit makes a CMultiDocTemplate built from now on call
    // LoadTemplate in its constructor.
    if (m_pDocManager != nullptr)
        m_pDocManager->AddDocTemplate(nullptr);
    else
        CDocManager::bStaticInit = 0;

    // The whole system keeps its own files below the default user folder.
    const CString strUserDir = GetDefaultUserDir("");
    if (!strUserDir.IsEmpty())
        CreateDirectoryRecursively(strUserDir);

    LoadSysPolicies();
    return true;
}

bool CWinApp::SaveAllModified()
{
    return m_pDocManager == nullptr || m_pDocManager->SaveAllModified();
}

int CWinApp::DoMessageBox(const char* lpszPrompt, unsigned int nType, unsigned int)
{
    QWidget* pParent = VQQtFileDialog::PromptParent();
    if (pParent == nullptr) {
        if (CWnd* pMainWnd = AfxGetMainWnd())
            pParent = pMainWnd->m_hWnd;
    }
    return CMessageBoxResponder::Show(pParent, lpszPrompt, m_strAppName.GetString(),
                                      CMessageBoxResponder::WithDefaultIcon(nType));
}

void CWinApp::DoWaitCursor(int) {}

bool CWinApp::OnDDECommand(char* lpszCommand)
{
    return m_pDocManager != nullptr && m_pDocManager->OnDDECommand(lpszCommand);
}

void CWinApp::WinHelp(uint64_t, unsigned int) {}

void CWinApp::HtmlHelp(uint64_t, unsigned int) {}

void CWinApp::WinHelpInternal(uint64_t, unsigned int) {}

void CWinApp::OnFilePrintSetup() {}

void CWinApp::OnFileNew() {}

void CWinApp::OnFileOpen() {}

void CWinApp::OnContextHelp() {}

void CWinApp::OnHelp() {}

void CWinApp::OnHelpIndex() {}

void CWinApp::OnHelpFinder() {}

void CWinApp::OnHelpUsing() {}

bool CWinApp::InitInstance()
{
    InstallHandlers();
    return InstallIdleTimer();
}

int CWinApp::ExitInstance()
{
    // Settings are saved here and not in the destructor, which frees the recent-file list without
    // writing it. An override must call this version to keep them.
    RemoveHandlers();
    SaveStdProfileSettings();
    return 0;
}

int CWinApp::Run()
{
    if (m_pMainWnd == nullptr)
        return 0;
    return CWinThread::Run();
}

bool CWinApp::OnIdle(int32_t lCount)
{
    // Idle work runs in two rounds. At a count of 0 or less the base class and then the templates
    // get their turn, and true asks for another round; at 1 only the base class runs, and false
    // ends the idle period. Higher counts do nothing.
    if (lCount <= 0) {
        CWinThread::OnIdle(lCount);
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos != nullptr) {
            if (CDocTemplate* pTemplate = GetNextDocTemplate(pos))
                pTemplate->OnIdle();
        }
        return true;
    }
    if (lCount == 1)
        CWinThread::OnIdle(1);
    return false;
}

int64_t CWinApp::ProcessWndProcException(CException*, const tagMSG*)
{
    return 0;
}

void* CWinApp::LoadAppLangResourceDLL()
{
    return nullptr;
}

void CWinApp::OnAppExit()
{
    // Closing is posted, so the exit command's own handler returns before the window closes. The
    // main window is looked up when the task runs, as it may have gone by then; Qt deletes the
    // posted event.
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([]() {
                                    if (CWnd* pMainWnd = AfxGetMainWnd())
                                        if (pMainWnd->m_hWnd != nullptr)
                                            pMainWnd->m_hWnd->close();
                                }),
                                Qt::NormalEventPriority);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr)
        pCmdUI->Enable(false);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

bool CWinApp::OnOpenRecentFile(unsigned int nID)
{
    // Sixteen commands stand for a list that is usually shorter; an id beyond the list's end
    // names no entry.
    if (m_pRecentFileList == nullptr || nID < kCmdFileMruFirst)
        return true;
    // Ids map to slots as UpdateMenu gave them out: kCmdFileMruFirst + 2 is index 2. A smaller id
    // was turned away above, since the unsigned difference would wrap.
    const int nIndex = static_cast<int>(nID - kCmdFileMruFirst);
    if (nIndex >= m_pRecentFileList->GetSize())
        return true;
    // A copy, because operator[] returns the slot itself, and Add or Remove would change it while
    // the path is in use.
    const CString strPath = (*m_pRecentFileList)[nIndex];
    if (strPath.IsEmpty())
        return true;
    // A path that cannot be opened leaves the list; the command counts as handled either way.
    if (OpenDocumentFile(strPath.GetString()) == nullptr)
        m_pRecentFileList->Remove(nIndex);
    return true;
}

bool CWinApp::LoadSysPolicies()
{
    return true;
}

void CWinApp::InstallHandlers()
{
    CCmdTarget::InstallHandlers();
    // A second call reaches the base class again but adds no second filter, so one request from
    // the system opens a file once.
    if (m_pFileOpenFilter != nullptr)
        return;
    m_pFileOpenFilter = new LambdaEventFilter;
    m_pFileOpenFilter->RegisterLambdaFilter(QEvent::FileOpen, [this](QObject*, QEvent* pEvent) {
        const QByteArray fileName = static_cast<QFileOpenEvent*>(pEvent)->file().toUtf8();
        // Opening waits for a later pass of the event loop, after the event is consumed.
        QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([this, fileName]() {
                                        OpenDocumentFile(fileName.constData());
                                    }),
                                    Qt::NormalEventPriority);
        pEvent->accept();
        return true;
    });
    QCoreApplication::instance()->installEventFilter(m_pFileOpenFilter);
}

void CWinApp::RemoveHandlers() {}

void CWinApp::OnAppActivated()
{
    SetHandlerResult(false);
}

void CWinApp::HideApplication()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->ShowWindow(0);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    // The result says whether start-up should go on: false ends it after printing or registering,
    // even when those succeed.
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // OnFileNew, empty in this class, runs only when no handler takes the command. Success is
        // judged by whether a main window exists afterwards.
        if (!OnCmdMsg(kCmdFileNew, 0, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName.GetString()) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        m_nCmdShow = 0;
        if (OpenDocumentFile(rCmdInfo.m_strFileName.GetString()) != nullptr) {
            // Lent to the print command for its duration. It must be null again afterwards,
            // because the destructor deletes m_pCmdInfo and this object belongs to the caller.
            m_pCmdInfo = &rCmdInfo;
            if (m_pMainWnd != nullptr)
                m_pMainWnd->OnCmdMsg(kCmdFilePrintDirect, 0, nullptr, nullptr);
            m_pCmdInfo = nullptr;
        }
        return false;
    case CCommandLineInfo::FileDDE:
        m_nCmdShow = 0;
        return true;
    case CCommandLineInfo::AppRegister:
        Register();
        return false;
    case CCommandLineInfo::AppUnregister:
        Unregister();
        return false;
    default:
        return true;
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo&) {}

void CWinApp::EnableShellOpen() {}

bool CWinApp::GetSysPolicyValue(uint32_t dwPolicyID, bool* pbValue)
{
    // False means only that there was no place for the answer. The answer itself is true when any
    // bit of the mask is set: policies 4 with mask 6 give true.
    if (pbValue == nullptr)
        return false;
    *pbValue = (m_dwPolicies & dwPolicyID) != 0;
    return true;
}

QIcon* CWinApp::LoadStandardIcon(unsigned int nIconID) const
{
    // The warning picture serves an id other than 16, 32 and 64.
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxWarning;
    switch (nIconID) {
    case 16:
        pixmap = QStyle::SP_MessageBoxCritical;
        break;
    case 32:
        pixmap = QStyle::SP_MessageBoxQuestion;
        break;
    case 64:
        pixmap = QStyle::SP_MessageBoxInformation;
        break;
    default:
        break;
    }
    return new QIcon(QApplication::style()->standardIcon(pixmap));
}

bool CWinApp::CreatePrinterDC(CDC&)
{
    return false;
}

void CWinApp::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    pManager->RegisterAction<CWinApp>(kCmdAppExit, VQQtActionManager::CreateCallback(kCmdAppExit, &CWinApp::OnAppExit));
    // Only the first id has an update handler, as UpdateMenu builds the whole block of entries
    // from that one call; the other ids, up to and including kCmdFileMruLast, need just the
    // command.
    pManager->RegisterAction<CWinApp>(kCmdFileMruFirst,
                                      VQQtActionManager::CreateCallback(kCmdFileMruFirst, &CWinApp::OnOpenRecentFile),
                                      &CWinApp::OnUpdateRecentFileMenu);
    for (unsigned int nID = kCmdFileMruFirst + 1; nID <= kCmdFileMruLast; ++nID)
        pManager->RegisterAction<CWinApp>(nID, VQQtActionManager::CreateCallback(nID, &CWinApp::OnOpenRecentFile));
}

CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

} // namespace vq
