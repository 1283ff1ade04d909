#include "UI/Tools/LineThickBox.h"

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "UI/Themes/Theme.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cstdint>

namespace vq {

namespace {

constexpr uint32_t kStateSelected = 0x0001;
constexpr uint32_t kStateFocused = 0x0010;
constexpr int kTransparent = 1;
// Text centred on the given x, its top at the given y.
constexpr uint32_t kAlignCentreTop = 6;
constexpr COLORREF kBlack = 0x000000;

} // namespace

CLineThickBox::CLineThickBox() = default;

CLineThickBox::~CLineThickBox() = default;

void CLineThickBox::MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct)
{
    if (lpMeasureItemStruct != nullptr)
        lpMeasureItemStruct->itemHeight = kItemHeight;
}

void CLineThickBox::DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr || lpDrawItemStruct->hDC == nullptr)
        return;
    CDC* pDC = lpDrawItemStruct->hDC;
    const tagRECT& item = lpDrawItemStruct->rcItem;
    const int nThickness = static_cast<int32_t>(static_cast<uint32_t>(lpDrawItemStruct->itemData));

    const int nSaved = pDC->SaveDC();
    // The context's saved states are not kept, so what the entry changes is put back by hand:
    // the next entry drawn on the same context must not write in the selection's text colour.
    const COLORREF crOldText = pDC->GetTextColor();
    if ((lpDrawItemStruct->itemState & kStateFocused) != 0)
        pDC->DrawFocusRect(&item);
    COLORREF crBackground = pDC->GetBkColor();
    if ((lpDrawItemStruct->itemState & kStateSelected) != 0) {
        crBackground = CTheme::GetColorRef(CTheme::PaletteRole::Highlight);
        pDC->SetTextColor(CTheme::GetColorRef(CTheme::PaletteRole::HighlightedText));
    }
    const int nOldMode = pDC->SetBkMode(kTransparent);
    pDC->FillSolidRect(&item, crBackground);
    const uint32_t nOldAlign = pDC->SetTextAlign(kAlignCentreTop);
    if (nThickness > 0) {
        const int nMiddle = (item.top + item.bottom) >> 1;
        const int nHeight = std::min(nThickness, kMaxBarHeight);
        const int nTop = nMiddle - nHeight / 2;
        const tagRECT bar{item.left + kBarLeftInset, nTop, item.right - kBarRightInset, nTop + nHeight};
        pDC->FillSolidRect(&bar, kBlack);
        const QByteArray number = QByteArray::number(nThickness);
        pDC->TextOut(item.right - kNumberRightInset, nMiddle - kNumberRaise, number.constData(),
                     static_cast<int>(number.size()));
    }
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOldText);
    pDC->RestoreDC(nSaved);
}

} // namespace vq
