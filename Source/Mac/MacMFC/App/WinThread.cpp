/*
 * Puts the application's thread object on top of Qt's event loop: Run enters the loop, while idle
 * refresh, message translation and thread-message dispatch are entry points that Run does not call
 * itself. A message without a window ends in the message maps of the object AfxGetThread returns,
 * and one with a window climbs the window tree. Only a message that pre-translation declines is
 * dispatched. The pump, filter and exception hooks give fixed answers until a subclass overrides
 * them.
 */
#include "Mac/MacMFC/App/WinThread.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/WinApi/NotImplemented.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtWidgets/QApplication>

namespace vq {

namespace {

// Where the warnings of this class say they come from.
constexpr const char* kWarnSource = "Source/Mac/MacMFC/Threads/WinThread";
constexpr int kWarnLineConstructor = 57;
constexpr int kWarnLineDestructor = 82;
constexpr int kWarnLineIdleTimer = 530;

// A new thread object starts with no last message and with the cursor position of this moment.
void ResetThreadMessageState()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_nMsgLast = 0;
    GetCursorPos(&pState->m_ptCursorLast);
}

// The idle update for one window and everything below it.
void SendIdleUpdate(CWnd* pWnd)
{
    // The window is addressed on its own because the descendants' call reaches only the windows
    // below it.
    AfxCallWndProc(pWnd, pWnd->m_hWnd, CWinThread::kMsgIdleUpdateCmdUI, 1, 0);
    pWnd->SendMessageToDescendants(CWinThread::kMsgIdleUpdateCmdUI, 1, 0, true, true);
}

using ThreadMessageHandler = void (CCmdTarget::*)(uint64_t, int64_t);

} // namespace

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() : CWinThread(nullptr, nullptr) {}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, void* pParam)
    : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(1), m_pThreadParams(pParam),
      m_pfnThreadProc(pfnThreadProc)
{
    ResetThreadMessageState();
    ReportNotImplemented(kWarnSource, kWarnLineConstructor);
}

CWinThread::~CWinThread()
{
    ReportNotImplemented("tags: event loop message timer", kWarnSource, kWarnLineDestructor);
}

bool CWinThread::CreateThread(uint32_t, uint32_t, void*)
{
    return false;
}

bool CWinThread::InitInstance()
{
    return false;
}

int CWinThread::Run()
{
    QApplication::exec();
    return 1;
}

bool CWinThread::PreTranslateMessage(tagMSG* pMsg)
{
    return AfxInternalPreTranslateMessage(pMsg);
}

bool CWinThread::PumpMessage()
{
    return false;
}

// A frame's m_nShowDelay is a show command used once: 0 hides the frame, a positive value goes to
// ShowWindow, and -1 means nothing is pending. A hidden frame with delay 5 is updated, shown with
// 5 and set to -1; a hidden frame already at -1 gets no update.
bool CWinThread::OnIdle(int32_t lCount)
{
    if (lCount > 0)
        return false;

    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr)
        SendIdleUpdate(pMainWnd);

    for (CFrameWnd* pFrame = CFrameWnd::GetFirstFrame(); pFrame != nullptr; pFrame = pFrame->GetNextFrame()) {
        // The main window had its update above; a frame without a handle keeps its delay for a
        // later pass.
        if (pFrame == pMainWnd || pFrame->m_hWnd == nullptr)
            continue;
        if (pFrame->m_nShowDelay == 0)
            pFrame->ShowWindow(0);
        if (pFrame->IsWindowVisible() || pFrame->m_nShowDelay >= 0) {
            SendIdleUpdate(pFrame);
            // Showing comes after the update, so the frame appears with its command states
            // refreshed.
            if (pFrame->m_nShowDelay > 0)
                pFrame->ShowWindow(pFrame->m_nShowDelay);
        }
        pFrame->m_nShowDelay = -1;
    }
    return lCount < 0;
}

bool CWinThread::IsIdleMessage(tagMSG*)
{
    return false;
}

int CWinThread::ExitInstance()
{
    return 0;
}

int64_t CWinThread::ProcessWndProcException(CException*, const tagMSG*)
{
    return 0;
}

bool CWinThread::ProcessMessageFilter(int, tagMSG*)
{
    return false;
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != nullptr)
        return m_pActiveWnd;
    if (m_pMainWnd != nullptr)
        return m_pMainWnd;
    return CWnd::GetActiveWindow();
}

// While m_bAutoDelete is set, as the constructor leaves it, the object must come from new and must
// not be touched after this call.
void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

bool CWinThread::DispatchThreadMessage(tagMSG* pMsg)
{
    return DispatchThreadMessageEx(pMsg);
}

// Searches from the most derived class's map towards the bases and stops at the first match, so a
// derived handler hides a base one. The handler returns nothing; true means only that one was
// found.
VQ_MSG_DISPATCH bool CWinThread::DispatchThreadMessageEx(tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return false;
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr; pMap = pMap->pBaseMap) {
        const AFX_MSGMAP_ENTRY* pEntry = nullptr;
        if (pMsg->message >= kFirstRegisteredMessage) {
            // A registered message's entry carries its number as the entry's id.
            for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p != nullptr && p->nSig != AfxSig_End; ++p) {
                // Message 0xC012 matches an entry whose nMessage is 0xC000 and whose nID is
                // 0xC012.
                if (p->nMessage == kFirstRegisteredMessage && p->nID == pMsg->message) {
                    pEntry = p;
                    break;
                }
            }
        } else {
            pEntry = AfxFindMessageEntry(pMap->lpEntries, pMsg->message, 0, 0);
        }
        if (pEntry != nullptr) {
            (this->*AfxFromMsgHandler<ThreadMessageHandler>(pEntry->pfn))(pMsg->wParam, pMsg->lParam);
            return true;
        }
    }
    return false;
}

int64_t CWinThread::MacProcessMessage(tagMSG* pMsg)
{
    // A consumed message must not be dispatched as well, or it would be handled twice.
    if (AfxInternalPreTranslateMessage(pMsg))
        return 0;
    TranslateMessage(pMsg);
    return DispatchMessage(pMsg);
}

bool CWinThread::InstallIdleTimer()
{
    ReportNotImplemented(kWarnSource, kWarnLineIdleTimer);
    return true;
}

CWinThread* AfxGetThread()
{
    return AfxGetApp();
}

bool AfxInternalPreTranslateMessage(tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return false;
    CWinThread* pThread = AfxGetThread();
    if (pMsg->hwnd == nullptr)
        return pThread != nullptr && pThread->DispatchThreadMessageEx(pMsg);

    CWnd* pMainWnd = pThread != nullptr ? pThread->GetMainWnd() : AfxGetMainWnd();
    return CWnd::WalkPreTranslateTree(pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr, pMsg);
}

} // namespace vq
