/*
 * Puts a QTabWidget behind the Windows tab control. A change of the current tab runs from Qt's
 * currentChanged signal, or from the mapped value-changed message, into
 * OnControlValueFieldChanged, which sends the parent a notification. Item calls take another path:
 * they fill a tab item record and send it to the window handle as a message, so the window has to
 * be created first.
 */
#include "Mac/MacMFC/Controls/TabCtrl.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <QtWidgets/QTabWidget>

namespace vq {

namespace {

constexpr int32_t kTabClassBit = 0x0100;
constexpr uint32_t kTcmGetItem = 0x1305;
constexpr uint32_t kTcmSetItem = 0x1306;
constexpr uint32_t kTcmInsertItem = 0x1307;

} // namespace

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BEGIN_MESSAGE_MAP(CTabCtrl, CWnd)
ON_WM_DESTROY()
VQ_ON_WM(CTabCtrl::kMsgValueFieldChanged, ::vq::AfxSig_Void, void, (), OnControlValueFieldChanged)
END_MESSAGE_MAP()

CTabCtrl::CTabCtrl()
{
    m_nControlKind = kControlKindTabs;
}

CTabCtrl::~CTabCtrl()
{
    DestroyWindow();
}

bool CTabCtrl::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    // The class bit is handed over before a window of that class is requested. Its result is not
    // checked; CWnd::Create alone decides success.
    AfxEndDeferRegisterClass(kTabClassBit);
    return CWnd::Create("SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}

bool CTabCtrl::CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t, const char*, uint32_t)
{
    m_hControlWidget = new QTabWidget(hWndOwner);
    m_nControlKind = kControlKindTabs;
    return true;
}

void CTabCtrl::SetControlAction()
{
    // The tab widget serves as the connection's context because CTabCtrl is not a QObject, so the
    // link ends with the widget. The test of m_nControlActions comes before the base call and
    // keeps the signal from being connected again once that count is above zero.
    if (auto* pTabs = qobject_cast<QTabWidget*>(m_hWnd); pTabs != nullptr && m_nControlActions <= 0)
        QObject::connect(pTabs, &QTabWidget::currentChanged, pTabs, [this](int) { OnControlValueFieldChanged(); });
    CWnd::SetControlAction();
}

tagNMHDR CTabCtrl::MacSelChangeHeader() const
{
    return tagNMHDR{m_hWnd, static_cast<uint32_t>(GetDlgCtrlID()), kTcnSelChange};
}

// The base class handles the change first, then the parent is told. The header lives on this stack
// frame, so the parent may use its address only during the call. It names the control and the
// event but not the new tab, and without a parent nothing is sent.
void CTabCtrl::OnControlValueFieldChanged()
{
    CWnd::OnControlValueFieldChanged();
    tagNMHDR header = MacSelChangeHeader();
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(kMsgNotify, header.idFrom, reinterpret_cast<int64_t>(&header));
}

void CTabCtrl::OnDestroy()
{
    CWnd::OnDestroy();
}

void CTabCtrl::DrawItem(tagDRAWITEMSTRUCT*) {}

bool CTabCtrl::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    if (message == kMsgDrawItem) {
        DrawItem(reinterpret_cast<tagDRAWITEMSTRUCT*>(lParam));
        return true;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// The mask tells the receiver which state bits are wanted. A result of 0 can mean that the request
// failed or that none of the bits is set.
uint32_t CTabCtrl::GetItemState(int nItem, uint32_t dwMask) const
{
    tagTCITEMA item{};
    item.mask = kTcifState;
    item.dwStateMask = dwMask;
    if (::vq::SendMessage(m_hWnd, kTcmGetItem, static_cast<uint64_t>(nItem), reinterpret_cast<int64_t>(&item)) == 0)
        return 0;
    return item.dwState;
}

// The mask selects the bits that count and dwState gives their values: mask 0x3 with state 0x1
// asks for bit 0 on and bit 1 off.
bool CTabCtrl::SetItemState(int nItem, uint32_t dwMask, uint32_t dwState)
{
    tagTCITEMA item{};
    item.mask = kTcifState;
    item.dwState = dwState;
    item.dwStateMask = dwMask;
    return ::vq::SendMessage(m_hWnd, kTcmSetItem, static_cast<uint64_t>(nItem), reinterpret_cast<int64_t>(&item)) != 0;
}

int CTabCtrl::InsertItem(int nItem, tagTCITEMA* pTabCtrlItem)
{
    return static_cast<int>(::vq::SendMessage(m_hWnd, kTcmInsertItem, static_cast<uint64_t>(nItem),
                                              reinterpret_cast<int64_t>(pTabCtrlItem)));
}

int CTabCtrl::InsertItem(uint32_t nMask, int nItem, const char* lpszItem, int nImage, int64_t lParam)
{
    tagTCITEMA item{};
    // nMask must name the fields that count, since text, image and lParam are filled in
    // regardless. The cast drops const only because the record's text pointer is not const.
    item.mask = nMask;
    item.pszText = const_cast<char*>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

} // namespace vq
