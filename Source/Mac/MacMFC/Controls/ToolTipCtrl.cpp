/*
 * Turns tool-tip calls into window messages sent to m_hWnd, packing a tool's owner window and id
 * into a zero-filled tagTOOLINFOA when the message concerns one tool. Getters return whatever the
 * message answers, so a zero-filled record or buffer decides the result when nothing is written
 * back. OnAddTool is where texts enter m_mapString: it swaps the caller's text pointer for a kept
 * copy before calling the default procedure. Those copies stay in the map until the destructor
 * frees them, so pointers handed out earlier stay valid for the control's lifetime.
 */
#include "Mac/MacMFC/Controls/ToolTipCtrl.h"

#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <cstring>

namespace vq {

namespace {

constexpr uint32_t kTtmActivate = 0x0401;
constexpr uint32_t kTtmAddTool = 0x0404;
constexpr uint32_t kTtmNewToolRect = 0x0406;
constexpr uint32_t kTtmGetToolInfo = 0x0408;
constexpr uint32_t kTtmHitTest = 0x040A;
constexpr uint32_t kTtmGetText = 0x040B;
constexpr uint32_t kTtmUpdateTipText = 0x040C;
constexpr uint32_t kTtmSetTipBkColor = 0x0413;
constexpr uint32_t kTtmSetTipTextColor = 0x0414;
constexpr uint32_t kTtmGetDelayTime = 0x0415;
constexpr uint32_t kTtmGetTipBkColor = 0x0416;
constexpr uint32_t kTtmGetTipTextColor = 0x0417;
constexpr uint32_t kTtmSetMaxTipWidth = 0x0418;
constexpr uint32_t kTtmGetMaxTipWidth = 0x0419;
constexpr uint32_t kTtmSetMargin = 0x041A;
constexpr uint32_t kTtmGetMargin = 0x041B;
constexpr uint32_t kTtmPop = 0x041C;
constexpr uint32_t kTtmUpdate = 0x041D;

// The hit-test record of the tool-tip messages.
struct TTHITTESTINFOA
{
    QWidget* hwnd;
    tagPOINT pt;
    tagTOOLINFOA ti;
};

template <typename T>
int64_t AsParam(T* pRecord)
{
    return reinterpret_cast<int64_t>(pRecord);
}

// The braces zero the fields not set here, so a message that needs a text or a rectangle must have
// it added by the caller. A null window gives a null hwnd.
tagTOOLINFOA ToolRecord(CWnd* pWnd, uint64_t nIDTool)
{
    tagTOOLINFOA ti{};
    ti.cbSize = CToolTipCtrl::kToolInfoSize;
    ti.hwnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    ti.uId = nIDTool;
    return ti;
}

} // namespace

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BEGIN_MESSAGE_MAP(CToolTipCtrl, CWnd)
END_MESSAGE_MAP()

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl()
{
    // The window goes first, while the kept texts still exist, since tools may still point at
    // them.
    DestroyWindow();
    POSITION pos = m_mapString.GetStartPosition();
    while (pos != nullptr) {
        CString strKey;
        void* pValue = nullptr;
        m_mapString.GetNextAssoc(pos, strKey, pValue);
        // The map holds untyped pointers and does not free them, so each value is deleted here as
        // the char array that MacKeepToolText allocated, before RemoveAll drops the entries.
        delete[] static_cast<char*>(pValue);
    }
    m_mapString.RemoveAll();
}

bool CToolTipCtrl::Create(CWnd*, uint32_t)
{
    return false;
}

bool CToolTipCtrl::CreateEx(CWnd* pParentWnd, uint32_t dwStyle, uint32_t dwStyleEx)
{
    // Create is virtual, so a derived class that overrides it decides whether the extended style
    // is applied. With this class's own Create the result is false and the style step is skipped.
    const bool bResult = Create(pParentWnd, dwStyle);
    if (bResult)
        ModifyStyleEx(0, dwStyleEx, 0);
    return bResult;
}

bool CToolTipCtrl::DestroyToolTipCtrl()
{
    DestroyWindow();
    // The object must have been allocated with new, and the caller must not touch it after this
    // call. The destructor runs DestroyWindow once more.
    delete this;
    return true;
}

void CToolTipCtrl::DrawItem(tagDRAWITEMSTRUCT*) {}

bool CToolTipCtrl::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    // A draw request ends here with true and leaves pResult unwritten; other messages go on to the
    // base class.
    if (message == kMsgDrawItem) {
        DrawItem(reinterpret_cast<tagDRAWITEMSTRUCT*>(lParam));
        return true;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, uint64_t nIDTool) const
{
    // Zero-filled so that an unanswered message yields an empty string.
    char szText[kTextBufferSize] = {};
    tagTOOLINFOA ti = ToolRecord(pWnd, nIDTool);
    ti.lpszText = szText;
    ::vq::SendMessage(m_hWnd, kTtmGetText, 0, AsParam(&ti));
    // The last byte is forced to a terminator in case the answer filled the buffer: with 256
    // bytes, str receives at most 255 characters.
    szText[kTextBufferSize - 1] = '\0';
    str = szText;
}

bool CToolTipCtrl::GetToolInfo(tagTOOLINFOA* lpToolInfo, CWnd* pWnd, uint64_t nIDTool) const
{
    if (lpToolInfo == nullptr)
        return false;
    FillInToolInfo(*lpToolInfo, pWnd, nIDTool);
    return ::vq::SendMessage(m_hWnd, kTtmGetToolInfo, 0, AsParam(lpToolInfo)) != 0;
}

bool CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, tagTOOLINFOA* lpToolInfo) const
{
    TTHITTESTINFOA hti{};
    hti.hwnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    hti.pt = pt;
    hti.ti.cbSize = kToolInfoSize;
    if (::vq::SendMessage(m_hWnd, kTtmHitTest, 0, AsParam(&hti)) == 0)
        return false;
    if (lpToolInfo != nullptr) {
        *lpToolInfo = tagTOOLINFOA{};
        lpToolInfo->cbSize = kToolInfoSize;
    }
    return true;
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, uint64_t nIDTool, const tagRECT* lpRect)
{
    tagTOOLINFOA ti = ToolRecord(pWnd, nIDTool);
    // Without a rectangle the record keeps its zeroed one, 0, 0, 0, 0.
    if (lpRect != nullptr)
        ti.rect = *lpRect;
    ::vq::SendMessage(m_hWnd, kTtmNewToolRect, 0, AsParam(&ti));
}

void CToolTipCtrl::UpdateTipText(const char* lpszText, CWnd* pWnd, uint64_t nIDTool)
{
    tagTOOLINFOA ti = ToolRecord(pWnd, nIDTool);
    // The cast is needed because the record's text field is not const. The pointer is the caller's
    // own, not a kept copy, so it must stay valid during the send.
    ti.lpszText = const_cast<char*>(lpszText);
    ::vq::SendMessage(m_hWnd, kTtmUpdateTipText, 0, AsParam(&ti));
}

void CToolTipCtrl::UpdateTipText(uint32_t nIDText, CWnd* pWnd, uint64_t nIDTool)
{
    CString str;
    str.LoadStringA(nIDText);
    // The cast selects the text overload. The loaded string is a local, so its characters live
    // until this call returns.
    UpdateTipText(static_cast<const char*>(str), pWnd, nIDTool);
}

int CToolTipCtrl::GetDelayTime(uint32_t dwDuration) const
{
    return static_cast<int>(::vq::SendMessage(m_hWnd, kTtmGetDelayTime, dwDuration, 0));
}

void CToolTipCtrl::GetMargin(tagRECT* lprc) const
{
    ::vq::SendMessage(m_hWnd, kTtmGetMargin, 0, AsParam(lprc));
}

int CToolTipCtrl::GetMaxTipWidth() const
{
    return static_cast<int>(::vq::SendMessage(m_hWnd, kTtmGetMaxTipWidth, 0, 0));
}

uint32_t CToolTipCtrl::GetTipBkColor() const
{
    return static_cast<uint32_t>(::vq::SendMessage(m_hWnd, kTtmGetTipBkColor, 0, 0));
}

uint32_t CToolTipCtrl::GetTipTextColor() const
{
    return static_cast<uint32_t>(::vq::SendMessage(m_hWnd, kTtmGetTipTextColor, 0, 0));
}

void CToolTipCtrl::Pop()
{
    ::vq::SendMessage(m_hWnd, kTtmPop, 0, 0);
}

void CToolTipCtrl::SetMargin(const tagRECT* lprc)
{
    ::vq::SendMessage(m_hWnd, kTtmSetMargin, 0, reinterpret_cast<int64_t>(lprc));
}

int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    return static_cast<int>(::vq::SendMessage(m_hWnd, kTtmSetMaxTipWidth, 0, iWidth));
}

void CToolTipCtrl::SetTipBkColor(uint32_t clr)
{
    ::vq::SendMessage(m_hWnd, kTtmSetTipBkColor, clr, 0);
}

void CToolTipCtrl::SetTipTextColor(uint32_t clr)
{
    ::vq::SendMessage(m_hWnd, kTtmSetTipTextColor, clr, 0);
}

void CToolTipCtrl::Update()
{
    ::vq::SendMessage(m_hWnd, kTtmUpdate, 0, 0);
}

void CToolTipCtrl::Activate(bool) {}

bool CToolTipCtrl::AddTool(CWnd*, const char*, const tagRECT*, uint64_t)
{
    return false;
}

bool CToolTipCtrl::AddTool(CWnd*, uint32_t, const tagRECT*, uint64_t)
{
    return false;
}

void CToolTipCtrl::DelTool(CWnd*, uint64_t) {}

void CToolTipCtrl::RelayEvent(tagMSG*) {}

void CToolTipCtrl::SetDelayTime(uint32_t) {}

void CToolTipCtrl::SetDelayTime(uint32_t, int) {}

void CToolTipCtrl::FillInToolInfo(tagTOOLINFOA&, CWnd*, uint64_t) const {}

const char* CToolTipCtrl::MacFindToolText(const char* lpszText) const
{
    void* pValue = nullptr;
    // The null test comes first because the lookup needs a real string as key. Texts are matched
    // by content, so two buffers that both hold "Open" find the same copy.
    if (lpszText == nullptr || !m_mapString.Lookup(lpszText, pValue))
        return nullptr;
    return static_cast<const char*>(pValue);
}

const char* CToolTipCtrl::MacKeepToolText(const char* lpszText)
{
    // Reusing the kept copy matters for ownership as well as memory: replacing an entry's value
    // would lose the old array, to which earlier tools may still point. The text must not be null,
    // because a failed lookup leads straight to strlen; OnAddTool checks this beforehand.
    if (const char* pszKept = MacFindToolText(lpszText))
        return pszKept;
    // The map's key lookup does not hand out its own key, so the control keeps a copy of its
    // own as the entry's value.
    const size_t nLength = std::strlen(lpszText);
    // One extra byte holds the terminator: "Open" has length 4 and takes 5 bytes, and the copy
    // below includes that last byte.
    auto* pszCopy = new char[nLength + 1];
    std::memcpy(pszCopy, lpszText, nLength + 1);
    m_mapString.SetAt(lpszText, pszCopy);
    return pszCopy;
}

int64_t CToolTipCtrl::OnAddTool(uint64_t wParam, int64_t lParam)
{
    const auto* pToolInfo = reinterpret_cast<const tagTOOLINFOA*>(lParam);
    // There is no record to copy, so the message passes through unchanged.
    if (pToolInfo == nullptr)
        return DefWindowProc(kTtmAddTool, wParam, lParam);
    // Working on a copy leaves the caller's record, and its text pointer, as they were.
    tagTOOLINFOA ti = *pToolInfo;
    // A text is copied when it is a real character pointer. With hinst set, Windows lets the field
    // hold a string resource id, and kTextCallback is the marker -1; reading either as characters
    // would fail.
    if (ti.hinst == nullptr && ti.lpszText != nullptr && ti.lpszText != kTextCallback)
        ti.lpszText = const_cast<char*>(MacKeepToolText(ti.lpszText));
    return DefWindowProc(kTtmAddTool, wParam, AsParam(&ti));
}

int64_t CToolTipCtrl::OnDisableModal(uint64_t, int64_t)
{
    ::vq::SendMessage(m_hWnd, kTtmActivate, 0, 0);
    return 0;
}

// wParam is passed on as the activation flag, so zero deactivates the tips and nonzero activates
// them, whereas OnDisableModal always sends zero.
int64_t CToolTipCtrl::OnEnable(uint64_t wParam, int64_t)
{
    ::vq::SendMessage(m_hWnd, kTtmActivate, wParam, 0);
    return 0;
}

int64_t CToolTipCtrl::OnWindowFromPoint(uint64_t, int64_t)
{
    return 0;
}

} // namespace vq
