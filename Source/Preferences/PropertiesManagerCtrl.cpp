/*
 * Paints a title bar: a filled, outlined rectangle with the text of the list's current row on top.
 * The list is read at each painting and no copy of the title is kept, so a new selection shows
 * once the control is painted again.
 */
#include "Preferences/PropertiesManagerCtrl.h"

#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GdiTypes.h"

namespace vq {

namespace {

// A COLORREF holds blue in its high byte, so 0x800000 is a half-bright blue and not a red.
constexpr COLORREF kTitleBack = 0x800000;
constexpr COLORREF kTitleText = 0xFFFFFF;
constexpr COLORREF kOutline = 0x000000;
constexpr int kPenSolid = 0;
constexpr int kTextLeft = 9;
constexpr int kTextTop = 8;

} // namespace

IMPLEMENT_DYNAMIC(CPropertiesManagerCtrl, CStatic)

// The paint message carries the painting context; it goes to OnDraw as a static control's does.
BEGIN_MESSAGE_MAP(CPropertiesManagerCtrl, CStatic)
VQ_ON_WM(0x000F, ::vq::AfxSig_Void_Dc, void, (::vq::CDC*), OnDraw)
END_MESSAGE_MAP()

CPropertiesManagerCtrl::CPropertiesManagerCtrl() = default;

CPropertiesManagerCtrl::~CPropertiesManagerCtrl() = default;

void CPropertiesManagerCtrl::OnDraw(CDC* pDC)
{
    SetHandlerResult(false);
    if (pDC == nullptr || m_pList == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    CBrush brush;
    brush.CreateSolidBrush(kTitleBack);
    CPen pen;
    pen.CreatePen(kPenSolid, 1, kOutline);
    // The old brush and pen are put back before the local ones go out of scope, since a GDI object
    // must not be deleted while selected.
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&rect);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    const int nRow = m_pList->GetCurSel();
    // With no row selected the bar stays, without text.
    if (nRow < 0)
        return;
    CString strTitle;
    m_pList->GetText(nRow, strTitle);
    CFont* pOldFont = nullptr;
    if (CFont* pFont = GetFont())
        pOldFont = pDC->SelectObject(pFont);
    pDC->SetTextColor(kTitleText);
    pDC->SetBkColor(kTitleBack);
    pDC->TextOut(kTextLeft, kTextTop, strTitle);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

} // namespace vq
