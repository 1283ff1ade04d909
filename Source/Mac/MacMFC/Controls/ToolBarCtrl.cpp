/*
 * Carries the Windows toolbar interface over to messages sent to the window handle, with an empty
 * QWidget in the toolbar's place. Create leads to OnCreate, which announces the size of a button
 * record before other toolbar calls can follow. Bitmap and settings calls pack their arguments
 * into a local record and send its address. GetString sends its message twice, first for the
 * length and then for the text.
 */
#include "Mac/MacMFC/Controls/ToolBarCtrl.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <QtWidgets/QWidget>

#include <vector>

namespace vq {

namespace {

constexpr int32_t kToolBarClassBit = 0x1000;
constexpr uint32_t kTbAddBitmap = 0x0413;
constexpr uint32_t kTbSaveRestore = 0x041A;
constexpr uint32_t kTbButtonStructSize = 0x041E;
constexpr uint32_t kTbGetString = 0x045C;
constexpr uintptr_t kResourceTypeBitmap = 2;

// The bitmap record of a toolbar's add-bitmap message.
struct TBADDBITMAP
{
    void* hInst;
    uint64_t nID;
};

// The settings-store record of a toolbar's save and restore messages.
struct TBSAVEPARAMS
{
    CMacPreferences* hkr;
    const char* pszSubKey;
    const char* pszValueName;
};

// Carries a number inside a pointer, the Windows convention for naming a resource by id. The
// result must not be read as text.
const char* ResourceName(uintptr_t nID)
{
    return reinterpret_cast<const char*>(nID);
}

} // namespace

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

BEGIN_MESSAGE_MAP(CToolBarCtrl, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CToolBarCtrl::CToolBarCtrl() = default;

CToolBarCtrl::~CToolBarCtrl()
{
    DestroyWindow();
}

bool CToolBarCtrl::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    AfxEndDeferRegisterClass(kToolBarClassBit);
    return CWnd::Create("ToolbarWindow32", nullptr, dwStyle, rect, pParentWnd, nID);
}

bool CToolBarCtrl::CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    const bool bResult = Create(dwStyle, rect, pParentWnd, nID);
    if (bResult)
        ModifyStyleEx(0, dwExStyle, 0);
    return bResult;
}

bool CToolBarCtrl::CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t, const char*, uint32_t)
{
    // The toolbar shows nothing of its own; a plain widget holds its place.
    m_hControlWidget = new QWidget(hWndOwner);
    m_nControlKind = kControlKindWidget;
    return true;
}

// A -1 from the base class is passed on and nothing is sent, because creation has failed.
// Otherwise the record size goes out once, and 0 lets creation continue.
int CToolBarCtrl::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    ::vq::SendMessage(m_hWnd, kTbButtonStructSize, kButtonRecordSize, 0);
    return 0;
}

void CToolBarCtrl::DrawItem(tagDRAWITEMSTRUCT*) {}

bool CToolBarCtrl::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    if (message == kMsgDrawItem) {
        DrawItem(reinterpret_cast<tagDRAWITEMSTRUCT*>(lParam));
        return true;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

int CToolBarCtrl::AddBitmap(int nNumButtons, uint32_t nBitmapID)
{
    // The id is used twice: to find the module that holds the bitmap, and in the record, which
    // tells the control which bitmap to take from it.
    TBADDBITMAP record{AfxFindResourceHandle(ResourceName(nBitmapID), ResourceName(kResourceTypeBitmap)), nBitmapID};
    return static_cast<int>(::vq::SendMessage(m_hWnd, kTbAddBitmap, static_cast<uint64_t>(nNumButtons),
                                              reinterpret_cast<int64_t>(&record)));
}

int CToolBarCtrl::AddBitmap(int, CBitmap*)
{
    return 0;
}

int CToolBarCtrl::AddString(uint32_t)
{
    return 0;
}

// Saving and restoring share one message and differ only in wParam, 1 here and 0 in RestoreState.
// The record borrows the caller's pointers, so they must stay valid for the call.
void CToolBarCtrl::SaveState(CMacPreferences* hKeyRoot, const char* lpszSubKey, const char* lpszValueName)
{
    TBSAVEPARAMS params{hKeyRoot, lpszSubKey, lpszValueName};
    ::vq::SendMessage(m_hWnd, kTbSaveRestore, 1, reinterpret_cast<int64_t>(&params));
}

void CToolBarCtrl::RestoreState(CMacPreferences* hKeyRoot, const char* lpszSubKey, const char* lpszValueName)
{
    TBSAVEPARAMS params{hKeyRoot, lpszSubKey, lpszValueName};
    ::vq::SendMessage(m_hWnd, kTbSaveRestore, 0, reinterpret_cast<int64_t>(&params));
}

int CToolBarCtrl::GetString(int nString, CString& str) const
{
    // Only 16 bits are left for the index, because the upper part of wParam carries the buffer
    // size in the second call.
    const auto nIndex = static_cast<uint64_t>(static_cast<uint32_t>(nString) & 0xFFFF);
    const int64_t nLength = ::vq::SendMessage(m_hWnd, kTbGetString, nIndex, 0);
    // On this failure str keeps its old text.
    if (nLength == -1)
        return -1;
    // The buffer holds the length the control reported and a closing zero, and the control is
    // told that size, so the fetched text cannot run past it.
    std::vector<char> buffer(static_cast<size_t>(nLength > 0 ? nLength : 0) + 1, '\0');
    // For string 3 with a reported length of 5 the buffer has 6 bytes, and wParam becomes
    // 0x00060003. A length of 0 still gives a buffer of one byte.
    const uint64_t wParam = (static_cast<uint64_t>(buffer.size()) << 16) | nIndex;
    const auto nResult =
        static_cast<int>(::vq::SendMessage(m_hWnd, kTbGetString, wParam, reinterpret_cast<int64_t>(buffer.data())));
    // Ends the text even if the control filled the whole buffer, since the assignment below reads
    // up to a zero.
    buffer.back() = '\0';
    str = buffer.data();
    return nResult;
}

} // namespace vq
