#include "Mac/MacMFC/Properties/Dialog/PropertiesItemCtrl.h"

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"

#include <cstring>

namespace vq {

namespace {

constexpr int kPenSolid = 0;
constexpr COLORREF kBlack = 0x00000000;
constexpr int kFaceHeight = -12;
constexpr int kFaceWeight = 400;
constexpr uint8_t kDefaultCharSet = 1;
constexpr const char* kFaceFont = "Geneva";

// The whole control filled with the brush colour and outlined by a one-pixel pen.
void FillSwatch(CWnd& wnd, CDC* pDC, COLORREF crFill, COLORREF crOutline)
{
    CRect rect;
    wnd.GetClientRect(&rect);
    CBrush brush;
    brush.CreateSolidBrush(crFill);
    CPen pen;
    pen.CreatePen(kPenSolid, 1, crOutline);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&rect);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

} // namespace

IMPLEMENT_DYNAMIC(CPropertiesItemCtrl, CStatic)

// The paint message of this framework carries the painting context, so it goes to OnDraw as
// the static control's does.
BEGIN_MESSAGE_MAP(CPropertiesItemCtrl, CStatic)
VQ_ON_WM(0x000F, ::vq::AfxSig_Void_Dc, void, (::vq::CDC*), OnDraw)
END_MESSAGE_MAP()

CPropertiesItemCtrl::CPropertiesItemCtrl(int32_t nColor, CPropertyItem* pItem) : m_nColor(nColor), m_pItem(pItem) {}

CPropertiesItemCtrl::~CPropertiesItemCtrl() = default;

void CPropertiesItemCtrl::OnDraw(CDC* pDC)
{
    SetHandlerResult(false);
    if (pDC == nullptr)
        return;
    if (m_nColor != kNoColor) {
        const auto crColor = static_cast<COLORREF>(m_nColor);
        FillSwatch(*this, pDC, crColor, crColor);
        return;
    }
    if (m_pItem == nullptr)
        return;
    if (m_pItem->GetType() == CPropertyItem::kTypeDword) {
        FillSwatch(*this, pDC, static_cast<CPropertyItem_dword*>(m_pItem)->GetTempValue(), kBlack);
        return;
    }
    if (m_pItem->GetType() == CPropertyItem::kTypeFont && m_hWnd != nullptr) {
        CFont font;
        font.CreateFont(kFaceHeight, 0, 0, 0, kFaceWeight, 0, 0, 0, kDefaultCharSet, 0, 0, 0, 0, kFaceFont);
        CFont* pOldFont = pDC->SelectObject(&font);
        pDC->SetTextColor(kBlack);
        // The face name comes from stored records, which need not end it within the field.
        const tagLOGFONTA& lf = static_cast<CPropertyItem_font*>(m_pItem)->GetTempValue();
        pDC->TextOut(0, 0, CString(lf.lfFaceName, static_cast<int>(strnlen(lf.lfFaceName, sizeof(lf.lfFaceName)))));
        pDC->SelectObject(pOldFont);
    }
}

} // namespace vq
