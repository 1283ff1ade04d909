/*
 * Keeps the rows of a combo box in step with the records behind them. InsertItem hands a new
 * record to the base box, then files it twice: m_rows holds plain pointers in row order for
 * GetItem, and m_items owns the records. RemoveItem undoes this from the row back to the record.
 * The window style is forced before creation, and row measuring is shared with the list box
 * through MeasureSwatchRow.
 */
#include "UI/MidiDialogs/ColorCombo.h"

#include "Mac/MacMFC/GDI/QtColor.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "UI/MidiDialogs/ColorListBox.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace vq {

IMPLEMENT_DYNAMIC(CColorCombo, CComboBox)

namespace {

constexpr int32_t kStyleOwnerDrawFixed = 0x10;
constexpr int32_t kStyleOwnerDrawVariable = 0x20;
constexpr int32_t kStyleListKind = 0x3;
constexpr int32_t kStyleDropDownList = 0x3;

} // namespace

void CColorCombo::ColorComboItem::InsertSelf(QComboBox* pComboBox, int nIndex) const
{
    if (pComboBox == nullptr)
        return;
    QImage swatch(kSwatchSize, kSwatchSize, QImage::Format_RGB32);
    swatch.fill(ToQColor(m_color));
    // The QVariant is empty, so the Qt row carries no link to its record; GetItem finds the record
    // by position in m_rows.
    pComboBox->insertItem(nIndex, QIcon(QPixmap::fromImage(swatch)), QString::fromUtf8(m_strText.GetString()),
                          QVariant());
}

CColorCombo::CColorCombo() = default;

// The records go with the box; the widget is destroyed by the base afterwards.
CColorCombo::~CColorCombo() = default;

bool CColorCombo::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    // The kind bits are cleared before they are set, so whatever kind was asked for gives the same
    // result: 0x22 comes out as 0x13, a fixed-height owner-drawn drop-down list.
    cs.style &= ~(static_cast<int32_t>(kStyleHasStrings) | kStyleOwnerDrawVariable | kStyleListKind);
    cs.style |= kStyleOwnerDrawFixed | kStyleDropDownList;
    return CComboBox::PreCreateWindow(cs);
}

int CColorCombo::AddItem(COLORREF color, const CString& strText)
{
    return InsertItem(GetCount(), color, strText);
}

int CColorCombo::InsertItem(int nIndex, COLORREF color, const CString& strText)
{
    // Rows emptied by other means than RemoveItem keep their records until the box goes.
    if (m_rows.size() > static_cast<size_t>(GetCount()))
        m_rows.resize(static_cast<size_t>(GetCount()));
    auto pItem = std::make_unique<ColorComboItem>(color, strText);
    // Until the box accepts the row, pItem is the sole owner, so a negative answer frees the
    // record on return and leaves both containers untouched.
    const int nRow = InsertString(nIndex, pItem.get());
    if (nRow < 0)
        return nRow;
    // The row the box answered decides the slot, not nIndex. The clamp covers a box with more rows
    // than records: row 5 with three records is filed at position 3.
    m_rows.insert(m_rows.begin() + std::min<ptrdiff_t>(nRow, static_cast<ptrdiff_t>(m_rows.size())), pItem.get());
    m_items.push_back(std::move(pItem));
    return nRow;
}

const CColorCombo::ColorComboItem* CColorCombo::GetItem(int nIndex) const
{
    // Both counts are checked because the box and m_rows can differ in length.
    if (nIndex < 0 || nIndex >= GetCount() || nIndex >= static_cast<int>(m_rows.size()))
        return nullptr;
    return m_rows[static_cast<size_t>(nIndex)];
}

void CColorCombo::RemoveItem(int nIndex)
{
    const ColorComboItem* pItem = GetItem(nIndex);
    if (pItem == nullptr)
        return;
    // The row goes first and the owning entry last, so the record outlives everything that points
    // to it.
    DeleteString(static_cast<unsigned int>(nIndex));
    m_rows.erase(m_rows.begin() + nIndex);
    m_items.remove_if([pItem](const std::unique_ptr<ColorComboItem>& pOwned) { return pOwned.get() == pItem; });
}

int CColorCombo::GetBorder(CComboBox* pBox)
{
    if (pBox == nullptr)
        return 0;
    CRect client;
    pBox->GetClientRect(&client);
    // Index -1 asks for the height of the selection field: a client height of 24 with a field of
    // 20 gives 4.
    return client.Height() - pBox->GetItemHeight(-1);
}

void CColorCombo::MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct)
{
    const auto* pItem = lpMeasureItemStruct != nullptr
                            ? reinterpret_cast<const ColorComboItem*>(lpMeasureItemStruct->itemData)
                            : nullptr;
    MeasureSwatchRow(*this, pItem != nullptr ? &pItem->m_strText : nullptr, lpMeasureItemStruct);
}

} // namespace vq
