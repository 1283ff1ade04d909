/*
 * Finds the handler for a command in a target's message maps and calls it. The search starts at
 * the map of the object's own class and follows the base maps, and the first matching entry
 * decides. OnCmdMsg serves routed commands, update queries and notifications, while ProcessCommand
 * starts from a raw message and lets windows take it through their window procedure. Both rely on
 * _AfxDispatchCmdMsg, which uses the entry's signature to cast the handler back to its real type
 * and to interpret the extra pointer.
 */
#include "Mac/MacMFC/Actions/CmdTarget.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "ResourceTables/CommandIds.h"

namespace vq {

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CWnd* CCmdTarget::m_pMac_MouseLocker = nullptr;

// The closing entry needs both marks: AfxFindMessageEntry stops at the AfxSig_End signature,
// ProcessCommand at message 0.
const AFX_MSGMAP_ENTRY CCmdTarget::_messageEntries[] = {{0, 0, 0, 0, AfxSig_End, nullptr}};

// The null base map ends the walk through the classes.
const AFX_MSGMAP CCmdTarget::messageMap = {nullptr, &CCmdTarget::_messageEntries[0]};

namespace {

// The document-close commands leave the cursor alone: the window may be gone by now.
constexpr unsigned int kIdCloseDocument = 20991;
constexpr unsigned int kIdFileClose = cmd::kFileClose;

// After a command ran on a window, the window shows the cursor that fits the new state.
void RefreshCursorAfterCommand(CCmdTarget* pTarget, unsigned int nID)
{
    // Must come before pTarget is touched, since the check below already calls into the object.
    if (nID == kIdCloseDocument || nID == kIdFileClose)
        return;
    constexpr uint32_t kHitClient = 1;
    // While a window holds the mouse capture the cursor is left as it is.
    if (pTarget->IsKindOf(RUNTIME_CLASS(CWnd)) && CWnd::GetCapture() == nullptr) {
        auto* pWnd = static_cast<CWnd*>(pTarget);
        pWnd->OnSetCursor(pWnd, kHitClient, 0);
    }
}

uint32_t HighWord(uint64_t nValue)
{
    return static_cast<uint32_t>((nValue >> 16) & 0xFFFF);
}

uint32_t LowWord(uint64_t nValue)
{
    return static_cast<uint32_t>(nValue & 0xFFFF);
}

// The result of an update handler: true unless it asked for the route to go on. The request
// is used up here, so the next target starts without it.
bool TakeUpdateResult(CCmdUI* pCmdUI)
{
    const bool bContinue = pCmdUI->m_bContinueRouting != 0;
    pCmdUI->m_bContinueRouting = 0;
    return !bContinue;
}

} // namespace

CCmdTarget::CCmdTarget() = default;

CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return &CCmdTarget::messageMap;
}

bool CCmdTarget::OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    uint32_t nMsg = kMsgCommand;
    uint32_t nLookupCode = kCodeUpdateCommandUI;
    // Any other code carries the message in its high word and the notification code in its low
    // word: 0x004E0003 looks for message 0x4E with code 3. A plain code such as 3 has a zero high
    // word and counts as a command.
    if (nCode != kCodeUpdateQuery) {
        const uint32_t nFullCode = static_cast<uint32_t>(nCode);
        nMsg = HighWord(nFullCode);
        if (nMsg == 0)
            nMsg = kMsgCommand;
        nLookupCode = LowWord(nFullCode);
    }

    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr; pMap = pMap->pBaseMap) {
        // The first match ends the search even if its handler returns false, so an entry of a
        // derived class hides a base entry for the same message, code and ID.
        if (const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap->lpEntries, nMsg, nLookupCode, nID))
            return _AfxDispatchCmdMsg(this, nID, nCode, pEntry->pfn, pExtra, pEntry->nSig, pHandlerInfo);
    }
    return false;
}

void CCmdTarget::InstallHandlers() {}

void CCmdTarget::RemoveHandlers() {}

void CCmdTarget::SetHandlerResult(bool) {}

// Nothing is stored: SetHandlerResult drops its argument, so this stays false even after
// SetHandlerResult(true).
bool CCmdTarget::GetHandlerResult()
{
    return false;
}

bool CCmdTarget::IsUsingTextInput()
{
    return false;
}

bool CCmdTarget::ProcessCommand(const tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return false;
    // The command message packs the code above the ID: 0x00010064 is code 1 for command 100.
    const uint32_t nCode = HighWord(pMsg->wParam);
    const uint32_t nID = LowWord(pMsg->wParam);

    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr; pMap = pMap->pBaseMap) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nMessage != 0; ++pEntry) {
            if (pEntry->nMessage != kMsgCommand || pEntry->nCode != nCode || nID < pEntry->nID || nID > pEntry->nLastID)
                continue;
            // A window takes the whole message through its window procedure.
            if (IsKindOf(RUNTIME_CLASS(CWnd))) {
                auto* pWnd = static_cast<CWnd*>(this);
                AfxCallWndProc(pWnd, pWnd->m_hWnd, pMsg->message, pMsg->wParam, pMsg->lParam);
                return true;
            }
            if (pEntry->pfn == nullptr)
                return false;
            // Neither extra data nor a handler record is passed, so the handler really runs, and
            // an entry with an update signature merely counts as answered.
            return _AfxDispatchCmdMsg(this, nID, static_cast<int>(nCode), pEntry->pfn, nullptr, pEntry->nSig, nullptr);
        }
    }
    return false;
}

// Passes 1 where EndWaitCursor passes -1, so the two calls belong in pairs.
void CCmdTarget::BeginWaitCursor()
{
    AfxCallAppDoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    AfxCallAppDoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor() {}

bool CCmdTarget::IsExtendedKey(unsigned int nVirtKey)
{
    // Navigation and editing keys, the numeric keypad except its decimal key, F1 to F8, F13
    // and Num Lock.
    return (nVirtKey >= 33 && nVirtKey <= 40) || nVirtKey == 45 || nVirtKey == 46 || (nVirtKey >= 96 && nVirtKey <= 109)
           || (nVirtKey >= 111 && nVirtKey <= 119) || nVirtKey == 124 || nVirtKey == 144;
}

CView* CCmdTarget::GetRoutingView()
{
    return nullptr;
}

CView* CCmdTarget::GetRoutingView_()
{
    return nullptr;
}

CFrameWnd* CCmdTarget::GetRoutingFrame()
{
    return nullptr;
}

CFrameWnd* CCmdTarget::GetRoutingFrame_()
{
    return nullptr;
}

void* CCmdTarget::CreateTrackingArea()
{
    return nullptr;
}

void CCmdTarget::OnInitMenuPopup(CMenu*, unsigned int, bool) {}

void CCmdTarget::AddMacHandlerInfo(void*) {}

void CCmdTarget::RemoveMacHandlerInfo(void*) {}

// The ID range includes both ends, and the first match wins, so a single ID with its own handler
// has to stand before a range that contains it. The list must be closed by an AfxSig_End entry.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, uint32_t nMsg, uint32_t nCode,
                                            uint32_t nID)
{
    for (; lpEntry->nSig != AfxSig_End; ++lpEntry) {
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

// nSig must describe the handler's true signature, because calling a member function through a
// wrong pointer type is undefined behaviour.
VQ_MSG_DISPATCH bool _AfxDispatchCmdMsg(CCmdTarget* pTarget, unsigned int nID, int /*nCode*/, AFX_PMSG pfn,
                                        void* pExtra, uint64_t nSig, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // With a record to fill this is only a lookup: the target and handler are noted, nothing runs,
    // and true means that a handler exists.
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return true;
    }

    // Both views of pExtra are made up front, but only the one that fits the signature may be
    // dereferenced.
    auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    bool bResult = true;
    switch (nSig) {
    case AfxSig_Void:
        (pTarget->*pfn)();
        return true;

    // Same call as for AfxSig_Void, but it goes on to the cursor refresh at the end. bResult stays
    // true, so a handler without a result counts as having handled the command.
    case AfxSig_Cmd:
        (pTarget->*pfn)();
        break;
    case AfxSig_CmdBool:
        bResult = (pTarget->*AfxFromMsgHandler<bool (CCmdTarget::*)()>(pfn))();
        break;
    case AfxSig_CmdId:
        (pTarget->*AfxFromMsgHandler<void (CCmdTarget::*)(unsigned int)>(pfn))(nID);
        break;
    case AfxSig_CmdIdBool:
        bResult = (pTarget->*AfxFromMsgHandler<bool (CCmdTarget::*)(unsigned int)>(pfn))(nID);
        break;
    case AfxSig_CmdExtra:
        (pTarget->*AfxFromMsgHandler<void (CCmdTarget::*)(void*)>(pfn))(pExtra);
        break;
    case AfxSig_CmdExtraBool:
        bResult = (pTarget->*AfxFromMsgHandler<bool (CCmdTarget::*)(void*)>(pfn))(pExtra);
        break;

    // For these four signatures pExtra has to point to an AFX_NOTIFY. The handler's answer travels
    // through pResult; the returned bool only says whether the notification was handled.
    case AfxSig_Notify:
        (pTarget->*AfxFromMsgHandler<void (CCmdTarget::*)(tagNMHDR*, int64_t*)>(pfn))(pNotify->pNMHDR,
                                                                                      pNotify->pResult);
        return true;
    case AfxSig_NotifyBool:
        return (pTarget->*AfxFromMsgHandler<bool (CCmdTarget::*)(tagNMHDR*, int64_t*)>(pfn))(pNotify->pNMHDR,
                                                                                             pNotify->pResult);
    case AfxSig_NotifyId:
        (pTarget->*AfxFromMsgHandler<void (CCmdTarget::*)(unsigned int, tagNMHDR*, int64_t*)>(pfn))(
            nID, pNotify->pNMHDR, pNotify->pResult);
        return true;
    case AfxSig_NotifyIdBool:
        return (pTarget->*AfxFromMsgHandler<bool (CCmdTarget::*)(unsigned int, tagNMHDR*, int64_t*)>(pfn))(
            nID, pNotify->pNMHDR, pNotify->pResult);

    // Without a record there is nothing to update; the query counts as answered. This holds
    // for ranges too, whose handlers would otherwise be handed a record that is not there.
    case AfxSig_CmdUI:
        if (pCmdUI == nullptr)
            return true;
        (pTarget->*AfxFromMsgHandler<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        return TakeUpdateResult(pCmdUI);
    case AfxSig_CmdUIId:
        if (pCmdUI == nullptr)
            return true;
        (pTarget->*AfxFromMsgHandler<void (CCmdTarget::*)(CCmdUI*, unsigned int)>(pfn))(pCmdUI, nID);
        return TakeUpdateResult(pCmdUI);

    // An unknown signature calls nothing and reports the command as not handled.
    default:
        return false;
    }

    // Reached by the command signatures alone, also when the handler returned false. Updates and
    // notifications have returned above, so refreshing command states does not disturb the cursor.
    RefreshCursorAfterCommand(pTarget, nID);
    return bResult;
}

} // namespace vq
