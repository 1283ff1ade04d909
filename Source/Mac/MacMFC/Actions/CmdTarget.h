#pragma once
// Command targets and their message maps. Every object that answers commands (windows,
// documents, templates, the application) derives from CCmdTarget; each class binds message
// numbers, notification codes and id ranges to its member functions in a static table, and
// a lookup walks the class's table and then those of its bases.

#include "Mac/MacMFC/Object.h"

#include <cstdint>

namespace vq {

class CCmdTarget;
class CCmdUI;
class CFrameWnd;
class CMenu;
class CView;
class CWnd;
struct tagMSG;
struct tagNMHDR;

// A handler as the tables store it. Each entry's signature code says the real shape, and
// the handler is only ever called back through that shape.
using AFX_PMSG = void (CCmdTarget::*)();

// Handler shape codes. The window's own message handling decodes the window-message shapes
// (up to 52); the command routing calls AfxSig_Void and the command shapes from 53 on.
enum AfxSig : uint64_t
{
    AfxSig_End = 0,

    AfxSig_Bool_Dc = 1,
    AfxSig_Bool_Bool = 2,
    AfxSig_Bool_WndUU = 5,
    AfxSig_Bool_HelpInfo = 7,
    AfxSig_Brush_DcWndU = 8,
    AfxSig_Brush_DcU = 9,
    AfxSig_Int_UListBoxU = 10,
    AfxSig_Int_WndUU = 12,
    AfxSig_Int_CreateStruct = 13,
    AfxSig_Result_WParamLParam = 14,
    AfxSig_Void = 16,
    AfxSig_Void_U = 17,
    AfxSig_Void_BoolU = 18,
    AfxSig_Void_UUU = 21,
    AfxSig_Void_UIntInt = 22,
    AfxSig_Void_UWnd = 23,
    AfxSig_Void_ULParam = 27,
    AfxSig_Void_BoolWndWnd = 28,
    AfxSig_Void_Menu = 30,
    AfxSig_Void_Wnd = 32,
    AfxSig_Void_UWndBool = 38,
    AfxSig_Void_UUScrollBar = 39,
    AfxSig_Void_IntItem = 43,
    AfxSig_Int_IntCompareItem = 44,
    AfxSig_U_Point = 45,
    AfxSig_Void_BoolNcCalcSize = 47,
    AfxSig_Void_WindowPos = 48,
    AfxSig_Void_UPoint = 50,
    AfxSig_Bool_UShortPoint = 52,

    AfxSig_Cmd = 53,          // void ()
    AfxSig_CmdBool = 54,      // bool (); the result decides whether routing goes on
    AfxSig_CmdId = 55,        // void (unsigned id)
    AfxSig_CmdIdBool = 56,    // bool (unsigned id)
    AfxSig_Notify = 57,       // void (tagNMHDR*, int64_t* result)
    AfxSig_NotifyBool = 58,   // bool (tagNMHDR*, int64_t* result)
    AfxSig_NotifyId = 59,     // void (unsigned id, tagNMHDR*, int64_t* result)
    AfxSig_NotifyIdBool = 60, // bool (unsigned id, tagNMHDR*, int64_t* result)
    AfxSig_CmdUI = 61,        // void (CCmdUI*)
    AfxSig_CmdUIId = 62,      // void (CCmdUI*, unsigned id)
    AfxSig_CmdExtra = 63,     // void (void* extra)
    AfxSig_CmdExtraBool = 64, // bool (void* extra)
};

struct AFX_MSGMAP_ENTRY
{
    uint32_t nMessage; // 0 in the terminating entry
    uint32_t nCode;    // notification code; kCodeUpdateCommandUI for update entries
    uint32_t nID;      // first id of the range
    uint32_t nLastID;  // last id of the range, inclusive
    uint64_t nSig;     // AfxSig; 0 ends the table
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* pBaseMap; // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled instead of calling the handler when a caller only asks whether one exists.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// What a notification carries to the command routing as its extra pointer.
struct AFX_NOTIFY
{
    int64_t* pResult;
    tagNMHDR* pNMHDR;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    static constexpr uint32_t kMsgCommand = 0x0111;
    static constexpr uint32_t kMsgNotify = 0x004E;
    static constexpr uint32_t kMsgReflectedCommand = 0xBD11;
    static constexpr uint32_t kCodeUpdateCommandUI = 0xFFFFFFFF;
    // The code OnCmdMsg is given for a command-UI update query.
    static constexpr int kCodeUpdateQuery = -1;

    CCmdTarget();
    ~CCmdTarget() override;

    // Looks the command up in this class's map and then in its bases'. The code's high 16
    // bits name the message (a command when 0) and its low 16 bits the notification code;
    // kCodeUpdateQuery asks for the update entry. True when a handler was found.
    virtual bool OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual const AFX_MSGMAP* GetMessageMap() const;
    virtual void InstallHandlers();
    virtual void RemoveHandlers();
    virtual void SetHandlerResult(bool bHandled);
    virtual bool GetHandlerResult();
    virtual bool IsUsingTextInput();

    // Delivers a command message (wParam: notification code in the high, id in the low 16
    // bits) to this object's command entries. True when a handler took it.
    bool ProcessCommand(const tagMSG* pMsg);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    static bool IsExtendedKey(unsigned int nVirtKey);

    static CView* GetRoutingView();
    static CView* GetRoutingView_();
    static CFrameWnd* GetRoutingFrame();
    static CFrameWnd* GetRoutingFrame_();
    void* CreateTrackingArea();
    void OnInitMenuPopup(CMenu* pPopupMenu, unsigned int nIndex, bool bSysMenu);
    void AddMacHandlerInfo(void* pHandlerInfo);
    void RemoveMacHandlerInfo(void* pHandlerInfo);

    // The window that holds the mouse lock while it runs modally; null when none does.
    static CWnd* m_pMac_MouseLocker;

    static const AFX_MSGMAP messageMap;

protected:
    static const AFX_MSGMAP_ENTRY _messageEntries[];
};

// The first entry before the end of the table with this message and code whose range holds
// the id; null when there is none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, uint32_t nMsg, uint32_t nCode,
                                            uint32_t nID);

// Calls the handler in the shape its signature code names, or, with handler information,
// only reports it. Returns whether the command counts as handled.
bool _AfxDispatchCmdMsg(CCmdTarget* pTarget, unsigned int nID, int nCode, AFX_PMSG pfn, void* pExtra, uint64_t nSig,
                        AFX_CMDHANDLERINFO* pHandlerInfo);

// Handlers are called through CCmdTarget member pointers. In a class whose first base is QObject
// (dialogs, sliders, scroll bars) the object starts before its CCmdTarget part; the call is
// well-defined, but the sanitizer's type check compares the adjusted object with CCmdTarget and
// rejects it. Only the functions that make those calls leave that one check out.
#define VQ_MSG_DISPATCH __attribute__((no_sanitize("vptr")))

// Handlers go into the tables as AFX_PMSG and come back out in the shape their entry names;
// a pointer to member converted and converted back is the original one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
template <class Shape>
inline AFX_PMSG AfxToMsgHandler(Shape pfn)
{
    return reinterpret_cast<AFX_PMSG>(pfn);
}

template <class Shape>
inline Shape AfxFromMsgHandler(AFX_PMSG pfn)
{
    return reinterpret_cast<Shape>(pfn);
}
#pragma GCC diagnostic pop

} // namespace vq

// In the class declaration of every class with a map of its own.
#define DECLARE_MESSAGE_MAP()                                                                                          \
public:                                                                                                                \
    static const ::vq::AFX_MSGMAP messageMap;                                                                          \
    const ::vq::AFX_MSGMAP* GetMessageMap() const override;

// The entries between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP name handlers of ThisClass
// without qualification; each entry macro checks the handler against its shape.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const ::vq::AFX_MSGMAP* theClass::GetMessageMap() const                                                            \
    {                                                                                                                  \
        return &theClass::messageMap;                                                                                  \
    }                                                                                                                  \
    const ::vq::AFX_MSGMAP theClass::messageMap = [] {                                    \
        using ThisClass [[maybe_unused]] = theClass;                                      \
        using TheBaseClass = baseClass;                                                   \
        static const ::vq::AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, ::vq::AfxSig_End, nullptr                                                                          \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    return ::vq::AFX_MSGMAP{&TheBaseClass::messageMap, &_messageEntries[0]};                                           \
    }                                                                                                                  \
    ();

// The handler of an entry, given its result type and parenthesised argument list.
#define VQ_MSGMAP_HANDLER(result, args, memberFxn)                                                                     \
    ::vq::AfxToMsgHandler(                                                                                             \
        static_cast<result(::vq::CCmdTarget::*) args>(static_cast<result(ThisClass::*) args>(&ThisClass::memberFxn)))

// Any entry; the window-message macros are built on it too.
#define VQ_MSGMAP_ENTRY(message, code, firstId, lastId, sig, result, args, memberFxn)                                  \
    {static_cast<uint32_t>(message), static_cast<uint32_t>(code), static_cast<uint32_t>(firstId),                      \
     static_cast<uint32_t>(lastId),  static_cast<uint64_t>(sig),  VQ_MSGMAP_HANDLER(result, args, memberFxn)},

#define ON_COMMAND(id, memberFxn)                                                                                      \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgCommand, 0, id, id, ::vq::AfxSig_Cmd, void, (), memberFxn)
#define ON_COMMAND_EX(id, memberFxn)                                                                                   \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgCommand, 0, id, id, ::vq::AfxSig_CmdIdBool, bool, (unsigned int), memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgCommand, 0, id, idLast, ::vq::AfxSig_CmdId, void, (unsigned int), memberFxn)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                                     \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgCommand, 0, id, idLast, ::vq::AfxSig_CmdIdBool, bool, (unsigned int),        \
                    memberFxn)
#define ON_COMMAND_EXTRA(id, memberFxn)                                                                                \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgCommand, 0, id, id, ::vq::AfxSig_CmdExtra, void, (void*), memberFxn)
#define ON_COMMAND_EXTRA_EX(id, memberFxn)                                                                             \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgCommand, 0, id, id, ::vq::AfxSig_CmdExtraBool, bool, (void*), memberFxn)

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                            \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgCommand, ::vq::CCmdTarget::kCodeUpdateCommandUI, id, id, ::vq::AfxSig_CmdUI, \
                    void, (::vq::CCmdUI*), memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                              \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgCommand, ::vq::CCmdTarget::kCodeUpdateCommandUI, id, idLast,                 \
                    ::vq::AfxSig_CmdUIId, void, (::vq::CCmdUI*, unsigned int), memberFxn)

// Control notifications that arrive as commands, and those a control sends back to itself.
#define ON_CONTROL(notifyCode, id, memberFxn)                                                                          \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgCommand, notifyCode, id, id, ::vq::AfxSig_Cmd, void, (), memberFxn)
#define ON_CONTROL_RANGE(notifyCode, id, idLast, memberFxn)                                                            \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgCommand, notifyCode, id, idLast, ::vq::AfxSig_CmdId, void, (unsigned int),   \
                    memberFxn)
#define ON_CONTROL_REFLECT(notifyCode, memberFxn)                                                                      \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgReflectedCommand, notifyCode, 0, 0, ::vq::AfxSig_Cmd, void, (), memberFxn)
#define ON_CONTROL_REFLECT_EX(notifyCode, memberFxn)                                                                   \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgReflectedCommand, notifyCode, 0, 0, ::vq::AfxSig_CmdBool, bool, (), memberFxn)

#define ON_NOTIFY(notifyCode, id, memberFxn)                                                                           \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgNotify, notifyCode, id, id, ::vq::AfxSig_Notify, void,                       \
                    (::vq::tagNMHDR*, int64_t*), memberFxn)
#define ON_NOTIFY_EX(notifyCode, id, memberFxn)                                                                        \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgNotify, notifyCode, id, id, ::vq::AfxSig_NotifyBool, bool,                   \
                    (::vq::tagNMHDR*, int64_t*), memberFxn)
#define ON_NOTIFY_RANGE(notifyCode, id, idLast, memberFxn)                                                             \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgNotify, notifyCode, id, idLast, ::vq::AfxSig_NotifyId, void,                 \
                    (unsigned int, ::vq::tagNMHDR*, int64_t*), memberFxn)
#define ON_NOTIFY_EX_RANGE(notifyCode, id, idLast, memberFxn)                                                          \
    VQ_MSGMAP_ENTRY(::vq::CCmdTarget::kMsgNotify, notifyCode, id, idLast, ::vq::AfxSig_NotifyIdBool, bool,             \
                    (unsigned int, ::vq::tagNMHDR*, int64_t*), memberFxn)
