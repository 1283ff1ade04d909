/*
 * Paints a button by copying one of four bitmaps into the rectangle of a draw request.
 * LoadBitmaps, or AutoLoad for a dialog item, must supply the up bitmap first, since sizing and
 * drawing both fall back on it. DrawItem chooses the bitmap afresh from the item state on each
 * call.
 */
#include "Mac/MacMFC/Controls/BitmapButton.h"

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace vq {

namespace {

constexpr uint32_t kOdsSelected = 0x0001;    // ODS_SELECTED
constexpr uint32_t kOdsDisabled = 0x0004;    // ODS_DISABLED
constexpr uint32_t kOdsFocus = 0x0010;       // ODS_FOCUS
constexpr uint32_t kRopSrcCopy = 0x00CC0020; // SRCCOPY

} // namespace

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

CBitmapButton::CBitmapButton() = default;

CBitmapButton::~CBitmapButton() = default;

// The old bitmaps go first, so a repeated call never mixes two sets. If the up bitmap fails, the
// other three stay empty; if another one fails, the rest are still loaded and only the result
// tells of it.
bool CBitmapButton::LoadBitmaps(const char* lpszBitmapResource, const char* lpszBitmapResourceSel,
                                const char* lpszBitmapResourceFocus, const char* lpszBitmapResourceDisabled)
{
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();

    if (!m_bitmap.LoadBitmapA(lpszBitmapResource))
        return false;
    bool bAllLoaded = true;
    if (lpszBitmapResourceSel != nullptr && !m_bitmapSel.LoadBitmapA(lpszBitmapResourceSel))
        bAllLoaded = false;
    if (lpszBitmapResourceFocus != nullptr && !m_bitmapFocus.LoadBitmapA(lpszBitmapResourceFocus))
        bAllLoaded = false;
    if (lpszBitmapResourceDisabled != nullptr && !m_bitmapDisabled.LoadBitmapA(lpszBitmapResourceDisabled))
        bAllLoaded = false;
    return bAllLoaded;
}

// The dialog item must be bound before its text can be read. An item with the text "Play" loads
// "PlayU", "PlayD", "PlayF" and "PlayX".
bool CBitmapButton::AutoLoad(uint32_t nID, CWnd* pParent)
{
    if (!SubclassDlgItem(nID, pParent))
        return false;
    CString strText;
    GetWindowText(strText);
    // Whether every bitmap loaded does not matter: the up bitmap alone makes the button.
    LoadBitmaps(strText + "U", strText + "D", strText + "F", strText + "X");
    if (!m_bitmap.IsValid())
        return false;
    SizeToContent();
    return true;
}

// Fixes the widget to the size of the up bitmap, so the other bitmaps should share that size.
// Without a real widget or an up bitmap nothing happens.
void CBitmapButton::SizeToContent()
{
    if (IsPseudoWindowHandle(m_hWnd) || !m_bitmap.IsValid())
        return;
    const CSize size = m_bitmap.GetSize();
    m_hWnd->setFixedSize(size.cx, size.cy);
}

void CBitmapButton::DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    const uint32_t nState = lpDrawItemStruct->itemState;
    CBitmap* pBitmap = &m_bitmap;
    // The order ranks the states: selected, then focus, then disabled. With a state of 0x0011 the
    // selected bitmap is drawn, or the focus bitmap if no selected one was loaded; the up bitmap
    // serves when nothing fits.
    if ((nState & kOdsSelected) != 0 && m_bitmapSel.IsValid())
        pBitmap = &m_bitmapSel;
    else if ((nState & kOdsFocus) != 0 && m_bitmapFocus.IsValid())
        pBitmap = &m_bitmapFocus;
    else if ((nState & kOdsDisabled) != 0 && m_bitmapDisabled.IsValid())
        pBitmap = &m_bitmapDisabled;

    CDC memDC;
    memDC.CreateCompatibleDC(nullptr);
    CBitmap* pOld = memDC.SelectObject(pBitmap);
    if (pOld == nullptr)
        return;
    const tagRECT& rect = lpDrawItemStruct->rcItem;
    // The copy starts at the bitmap's top left corner and does not scale.
    if (lpDrawItemStruct->hDC != nullptr)
        lpDrawItemStruct->hDC->BitBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, &memDC, 0, 0,
                                      kRopSrcCopy);
    // Putting the previous bitmap back keeps the member bitmap from staying selected in a device
    // context that is about to go away.
    memDC.SelectObject(pOld);
}

} // namespace vq
