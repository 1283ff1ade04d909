/*
 * Builds a QLabel for a static control and takes its alignment from the low style bits. At run
 * time the style is read again: the notify bit decides whether a click goes to the parent as a
 * command, and the type bits decide whether OnDraw paints a frame. Owner drawing arrives through
 * OnChildNotify and ends in the virtual DrawItem.
 */
#include "Mac/MacMFC/Controls/Static.h"

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"

#include <QtWidgets/QLabel>

namespace vq {

namespace {

constexpr uint32_t kBlack = 0x00000000;

} // namespace

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BEGIN_MESSAGE_MAP(CStatic, CWnd)
ON_WM_LBUTTONDOWN()
VQ_ON_WM(0x000F, ::vq::AfxSig_Void_Dc, void, (::vq::CDC*), OnDraw)
END_MESSAGE_MAP()

CStatic::CStatic()
{
    m_nControlKind = kControlKindStatic;
}

CStatic::~CStatic()
{
    DestroyWindow();
}

bool CStatic::Create(const char* lpszText, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

bool CStatic::CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t dwStyle, const char* lpszWindowName, uint32_t)
{
    auto* pLabel = new QLabel(QString::fromUtf8(lpszWindowName != nullptr ? lpszWindowName : ""), hWndOwner);
    // The mask removes the other style bits first: 0x0101 gives 1, centred, with the notify bit
    // ignored. Types not listed keep QLabel's default alignment.
    switch (dwStyle & kSsTypeMask) {
    case kSsLeft:
        pLabel->setAlignment(Qt::AlignLeft);
        break;
    case kSsCenter:
        pLabel->setAlignment(Qt::AlignHCenter);
        break;
    case kSsRight:
        pLabel->setAlignment(Qt::AlignRight);
        break;
    default:
        break;
    }
    m_hControlWidget = pLabel;
    m_nControlKind = kControlKindStatic;
    return true;
}

void CStatic::DrawItem(tagDRAWITEMSTRUCT*) {}

// A draw request carries its record's address in lParam and stops here, so the base class does not
// see it; other messages pass on.
bool CStatic::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    if (message == kMsgDrawItem) {
        DrawItem(reinterpret_cast<tagDRAWITEMSTRUCT*>(lParam));
        return true;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CStatic::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    if ((GetStyle() & kSsNotify) == 0) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // The id fills the low 16 bits, so -1 is sent as 0xFFFF. The high half, where Windows puts the
    // notification code, stays zero.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(kMsgCommand, static_cast<uint32_t>(GetDlgCtrlID()) & 0xFFFF,
                             reinterpret_cast<int64_t>(m_hWnd));
}

void CStatic::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // The whole type field is compared, not single bits, because types are numbers: 3 shares bits
    // with 7 but is no black frame.
    if ((GetStyle() & kSsTypeMask) != kSsBlackFrame) {
        SetHandlerResult(false);
        return;
    }
    CRect rect;
    GetClientRect(&rect);
    CBrush brush(kBlack);
    pDC->FrameRect(&rect, &brush);
}

} // namespace vq
