/*
 * Draws and measures rows made of a colour swatch and a text, and owns the records they are drawn
 * from. InsertItem stores the address of a record as the data of its row; GetItem, DrawItem and
 * MeasureItem cast that data back, so a record must live as long as its row. RemoveItem and
 * OnDestroy therefore drop rows before records. MeasureSwatchRow stands outside the class so that
 * other windows with the same row layout can use it.
 */
#include "UI/MidiDialogs/ColorListBox.h"

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "UI/Themes/Theme.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QWidget>

#include <cstdlib>

namespace vq {

IMPLEMENT_DYNAMIC(CColorListBox, CListBox)

namespace {

constexpr uint32_t kStateSelected = 0x01;
constexpr uint32_t kStateFocus = 0x10;
// Single line, vertically centred, left-aligned, ampersands as they are.
constexpr uint32_t kTextFormat = 0x224;

// The fallback serves while no theme exists. A COLORREF holds blue in its high byte, so 0x996633
// is red 0x33, green 0x66, blue 0x99.
COLORREF RoleColor(CTheme::PaletteRole role, COLORREF fallback)
{
    return CTheme::Get() != nullptr ? CTheme::GetColorRef(role) : fallback;
}

} // namespace

CColorListBox::CColorListBox() = default;

CColorListBox::~CColorListBox() = default;

void CColorListBox::MakeOwnerDrawn()
{
    SetHasStrings(false);
    SetupCustomDrawing();
}

int CColorListBox::AddItem(COLORREF color, const CString& strText)
{
    // Index -1 is the list box convention for appending at the end.
    return InsertItem(-1, color, strText);
}

int CColorListBox::InsertItem(int nIndex, COLORREF color, const CString& strText)
{
    auto pItem = std::make_unique<Item>(Item{color, strText});
    const int nRow = InsertString(nIndex, reinterpret_cast<const char*>(pItem.get()));
    if (nRow < 0)
        return nRow;
    // The row's data is the record, whether or not the list keeps strings.
    SetItemDataPtr(nRow, pItem.get());
    // Moving the pointer into the list leaves the record at the same address, so the row data set
    // above stays valid.
    m_records.push_back(std::move(pItem));
    return nRow;
}

const CColorListBox::Item* CColorListBox::GetItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return static_cast<const Item*>(GetItemDataPtr(nIndex));
}

int CColorListBox::RemoveItem(int nIndex)
{
    const Item* pItem = GetItem(nIndex);
    if (pItem == nullptr)
        return kErr;
    // From here on pItem serves just as a key: the row is deleted, then the record with that
    // address is freed.
    const int nResult = DeleteString(static_cast<unsigned int>(nIndex));
    m_records.remove_if([pItem](const std::unique_ptr<Item>& pRecord) { return pRecord.get() == pItem; });
    return nResult;
}

void CColorListBox::OnDestroy()
{
    // Rows are emptied while their records still exist, and both before the base handles the
    // destruction.
    ResetContent();
    m_records.clear();
    CListBox::OnDestroy();
}

void CColorListBox::DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr || lpDrawItemStruct->hDC == nullptr)
        return;
    const auto* pItem = reinterpret_cast<const Item*>(lpDrawItemStruct->itemData);
    // An item ID of -1 is how an owner-drawn list asks for drawing when it has no row to show.
    if (static_cast<int>(lpDrawItemStruct->itemID) < 0 || pItem == nullptr)
        return;
    CDC& dc = *lpDrawItemStruct->hDC;
    const bool bLit = (lpDrawItemStruct->itemState & (kStateSelected | kStateFocus)) != 0;
    const COLORREF frame =
        bLit ? RoleColor(CTheme::PaletteRole::Highlight, 0x996633) : RoleColor(CTheme::PaletteRole::Base, 0xFFFFFF);
    const COLORREF text = bLit ? RoleColor(CTheme::PaletteRole::HighlightedText, 0xFFFFFF)
                               : RoleColor(CTheme::PaletteRole::Text, 0x000000);
    // Pen and brush share one colour, so the rectangle fills the whole row without a visible
    // outline.
    CPen framePen(PS_SOLID, 0, frame);
    CBrush frameBrush(frame);
    CPen* pInitialPen = dc.SelectObject(&framePen);
    CBrush* pInitialBrush = dc.SelectObject(&frameBrush);
    const COLORREF previousText = dc.SetTextColor(text);
    CRect row(lpDrawItemStruct->rcItem);
    dc.Rectangle(&row);

    const int nPreviousMode = dc.SetBkMode(TRANSPARENT);
    CRect swatch = row;
    swatch.DeflateRect(2, 2);
    // The width is taken from the height to make a square: a row 20 high and starting at 0 gives a
    // swatch from 2 to 18, and the text starts at 19.
    swatch.right = swatch.left + swatch.Height();
    CBrush swatchBrush(pItem->color);
    // The initial pen returns before the swatch is drawn, so its outline does not take the frame
    // colour.
    dc.SelectObject(pInitialPen);
    dc.SelectObject(&swatchBrush);
    dc.Rectangle(&swatch);
    // The brushes are locals, so the initial one must be back in the DC before they are destroyed.
    dc.SelectObject(pInitialBrush);

    CRect textRect = row;
    textRect.left = swatch.right + 1;
    CFont* pFont = GetFont();
    CFont* pOldFont = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    dc.DrawText(pItem->text, &textRect, kTextFormat);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
    dc.SetBkMode(nPreviousMode);
    dc.SetTextColor(previousText);
}

void MeasureSwatchRow(const CWnd& wnd, const CString* pText, tagMEASUREITEMSTRUCT* lpMeasureItemStruct)
{
    CFont* pFont = wnd.GetFont();
    if (lpMeasureItemStruct == nullptr || pFont == nullptr)
        return;
    tagLOGFONTA font{};
    pFont->GetLogFont(&font);
    // lfHeight is negative when a font is given by character height, so the sign is dropped: -13
    // gives a row 13 high.
    lpMeasureItemStruct->itemHeight = static_cast<uint32_t>(std::abs(font.lfHeight));
    if (pText != nullptr && wnd.m_hWnd != nullptr) {
        const int nText = wnd.m_hWnd->fontMetrics().horizontalAdvance(QString::fromUtf8(pText->GetString()));
        // The height counts here as the width of the square swatch: height 13 and a text 40 wide
        // give 13 + 40 + 3 = 56. Without a text or a widget, itemWidth keeps the value it came
        // with.
        lpMeasureItemStruct->itemWidth = lpMeasureItemStruct->itemHeight + static_cast<uint32_t>(nText) + 3;
    }
}

void CColorListBox::MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct)
{
    const auto* pItem =
        lpMeasureItemStruct != nullptr ? reinterpret_cast<const Item*>(lpMeasureItemStruct->itemData) : nullptr;
    MeasureSwatchRow(*this, pItem != nullptr ? &pItem->text : nullptr, lpMeasureItemStruct);
}

} // namespace vq
