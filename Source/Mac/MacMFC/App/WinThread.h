#pragma once
// The framework's thread object. There is exactly one: the application object, whose message
// loop is Qt's event loop. It keeps the main window, runs the idle step that refreshes the
// command states of control bars and frames, and dispatches thread messages through its map.

#include "Mac/MacMFC/Actions/CmdTarget.h"

#include <cstdint>

namespace vq {

class CException;
class CWnd;
struct tagMSG;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)

public:
    using AFX_THREADPROC = uint32_t (*)(void* pParam);

    // The message that refreshes command states during idle time.
    static constexpr uint32_t kMsgIdleUpdateCmdUI = 0x0363;
    // Message numbers from here on are registered messages.
    static constexpr uint32_t kFirstRegisteredMessage = 0xC000;

    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, void* pParam);
    ~CWinThread() override;

    // No thread is ever started through this class.
    bool CreateThread(uint32_t dwCreateFlags = 0, uint32_t nStackSize = 0, void* lpSecurityAttrs = nullptr);

    virtual bool InitInstance();
    // Runs Qt's event loop; TRUE whatever the loop returned.
    virtual int Run();
    virtual bool PreTranslateMessage(tagMSG* pMsg);
    virtual bool PumpMessage();
    // Count > 0: nothing. Otherwise sends the idle update to the main window and the frames
    // (applying their show delays); answers whether more idle work is wanted (count < 0).
    virtual bool OnIdle(int32_t lCount);
    virtual bool IsIdleMessage(tagMSG* pMsg);
    virtual int ExitInstance();
    virtual int64_t ProcessWndProcException(CException* e, const tagMSG* pMsg);
    virtual bool ProcessMessageFilter(int code, tagMSG* lpMsg);
    // The active window when set, else the main window, else the platform's active window.
    virtual CWnd* GetMainWnd();
    virtual void Delete();

    bool DispatchThreadMessage(tagMSG* pMsg);
    bool DispatchThreadMessageEx(tagMSG* pMsg);
    int64_t MacProcessMessage(tagMSG* pMsg);
    // No idle timer exists on this platform; idle work runs when a dialog initialises.
    bool InstallIdleTimer();

    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    int m_bAutoDelete;
    void* m_pThreadParams;
    AFX_THREADPROC m_pfnThreadProc;
};

// The application's thread object; null without an application.
CWinThread* AfxGetThread();

// A message without window goes to the thread's own map; others walk the pre-translation
// chain from the message's window up to the main window.
bool AfxInternalPreTranslateMessage(tagMSG* pMsg);

} // namespace vq
