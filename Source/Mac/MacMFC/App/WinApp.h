#pragma once
// The single application object: the framework's main thread with its main window, the owner
// of the document manager and the recent-file list, the keeper of the names under which
// settings are stored, and the framework's part of start-up, idle processing and shut-down.
//
// The application object stands for the process's QApplication. When it is constructed before
// any QApplication exists it makes that QApplication and owns it; when one exists already (a
// test program makes its own) it works on that one, so that its state can be used and thrown
// away without ending the Qt session.

#include "Mac/MacMFC/App/WinThread.h"
#include "Mac/MacMFC/Position.h"
#include "Mac/MacMFC/String.h"
#include "ResourceTables/CommandIds.h"

#include <cstdint>
#include <memory>

class QApplication;
class QIcon;

namespace vq {

class CCmdUI;
class CCommandLineInfo;
class CDC;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class LambdaEventFilter;

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)

public:
    // Application-level commands.
    static constexpr unsigned int kCmdAppExit = cmd::kAppExit;
    static constexpr unsigned int kCmdFileMruFirst = cmd::kFileMruFirst;
    static constexpr unsigned int kCmdFileMruLast = cmd::kFileMruLast;
    static constexpr unsigned int kCmdFileNew = cmd::kFileNew;
    static constexpr unsigned int kCmdFilePrintDirect = cmd::kFilePrintDirect;

    static constexpr int kRecentFileDisplayLength = 30;
    static constexpr int kMaxRegistryKeyChars = 255;

    CWinApp(const char* lpszAppName, int& argc, char** argv);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    const char* GetAppName() const { return m_strAppName.GetString(); }
    const char* GetRegistryKey() const { return m_strRegistryKey.GetString(); }
    const char* GetProfileName() const { return m_strProfileName.GetString(); }

    void SetRegistryKey(const char* lpszRegistryKey);
    void SetRegistryKey(unsigned int nIDRegistryKey);
    // Always null here: no registry keys open on this platform.
    void* GetAppRegistryKey();
    void* GetSectionKey(const char* lpszSection);

    // Profile functions over the settings store of the registry key and application name.
    int GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault);
    int64_t GetProfileInt64(const char* lpszSection, const char* lpszEntry, int64_t nDefault);
    CString GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault = nullptr);
    int GetProfileBinary(const char* lpszSection, const char* lpszEntry, uint8_t** ppData, uint32_t* pBytes);
    int WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);
    int WriteProfileInt64(const char* lpszSection, const char* lpszEntry, int64_t nValue);
    int WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);
    int WriteProfileBinary(const char* lpszSection, const char* lpszEntry, const uint8_t* pData, uint32_t nBytes);

    void LoadStdProfileSettings(unsigned int nMaxMRU = 4);
    void SaveStdProfileSettings();

    // Documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount();
    void CloseAllDocuments(bool bEndSession);
    void RegisterShellFileTypes(bool bCompat = false);
    void UnregisterShellFileTypes();
    bool DoPromptFileName(CString& fileName, unsigned int nIDSTitle, uint32_t lFlags, bool bOpenFileDialog,
                          CDocTemplate* pTemplate);

    virtual bool InitLibId();
    virtual bool Register();
    virtual bool Unregister();
    virtual CDocument* OpenDocumentFile(const char* lpszFileName);
    virtual void AddToRecentFileList(const char* lpszPathName);
    virtual bool InitApplication();
    virtual bool SaveAllModified();
    virtual int DoMessageBox(const char* lpszPrompt, unsigned int nType, unsigned int nIDPrompt);
    virtual void DoWaitCursor(int nCode);
    virtual bool OnDDECommand(char* lpszCommand);
    virtual void WinHelp(uint64_t dwData, unsigned int nCmd = 1);
    virtual void HtmlHelp(uint64_t dwData, unsigned int nCmd = 0x000F);
    virtual void WinHelpInternal(uint64_t dwData, unsigned int nCmd = 1);
    virtual void OnFilePrintSetup();
    virtual void OnFileNew();
    virtual void OnFileOpen();
    virtual void OnContextHelp();
    virtual void OnHelp();
    virtual void OnHelpIndex();
    virtual void OnHelpFinder();
    virtual void OnHelpUsing();
    bool InitInstance() override;
    int ExitInstance() override;
    // Runs the event loop when there is a main window; 0 at once without one.
    int Run() override;
    bool OnIdle(int32_t lCount) override;
    int64_t ProcessWndProcException(CException* e, const tagMSG* pMsg) override;
    virtual void* LoadAppLangResourceDLL();
    virtual void OnAppExit();
    virtual void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    virtual bool OnOpenRecentFile(unsigned int nID);
    virtual bool LoadSysPolicies();
    // Installs the file-open handler on the application.
    void InstallHandlers() override;
    void RemoveHandlers() override;
    virtual void OnAppActivated();

    void HideApplication();
    bool ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    void EnableShellOpen();
    bool GetSysPolicyValue(uint32_t dwPolicyID, bool* pbValue);
    // A new icon of the style's standard pixmap; the caller deletes it.
    QIcon* LoadStandardIcon(unsigned int nIconID) const;
    bool CreatePrinterDC(CDC& dc);

    // Registers the application-level commands with the action manager.
    static void RegisterActions();

    CDocManager* m_pDocManager;
    CRecentFileList* m_pRecentFileList;
    CCommandLineInfo* m_pCmdInfo;
    int m_nNumPreviewPages;
    uint32_t m_dwPolicies;
    int m_nCmdShow;

private:
    // Made only when no QApplication existed at construction.
    std::unique_ptr<QApplication> m_pOwnedQApplication;
    LambdaEventFilter* m_pFileOpenFilter;
    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strProfileName;
};

// The current application object; null when none exists.
CWinApp* AfxGetApp();

} // namespace vq
