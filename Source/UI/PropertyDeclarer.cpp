/*
 * Declares property pages row by row, so that callers name properties and controls without working
 * out rectangles. m_nTop is the top of the current row: Page and Group reset it, and the item
 * methods place their controls there and then call NextRow. Each item method creates the property
 * before the control that shows it. Outside a table a row has a label column and a control column;
 * between Table and EndTable, m_columnParts divides the row into cells instead.
 */
#include "UI/PropertyDeclarer.h"

#include "Mac/MacMFC/GDI/GdiTools.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"

#include <algorithm>
#include <list>

namespace vq {

namespace {

// Outside a table, labels run from 10 to 240 and controls start at 250, which leaves a gap of one
// margin between them.
constexpr int kMargin = 10;
constexpr int kMiddle = 250;
// Room for a group's title and border around its rows.
constexpr int kGroupFrame = 30;

} // namespace

void CPropertyDeclarer::Page(uint32_t nTitleID)
{
    m_owner.CreatePage(nTitleID);
    m_nTop = 0;
}

// The caller must count the rows in advance, since the height is fixed here and does not grow with
// the items. Rows start again at 0 because their positions are counted from the top of the group.
void CPropertyDeclarer::Group(uint32_t nTitleID, int nRows)
{
    m_owner.CreateGroup(nTitleID, CRect(0, 0, kPageWidth, nRows * kRowHeight + kGroupFrame));
    m_nTop = 0;
}

void CPropertyDeclarer::Group(const CString& strTitle, int nRows)
{
    m_owner.CreateGroup(strTitle, CRect(0, 0, kPageWidth, nRows * kRowHeight + kGroupFrame));
    m_nTop = 0;
}

CRect CPropertyDeclarer::LabelRect() const
{
    return CRect(kMargin, m_nTop, kMiddle - kMargin, m_nTop + kRowHeight);
}

CRect CPropertyDeclarer::ControlRect() const
{
    return CRect(kMiddle, m_nTop, kPageWidth - kMargin, m_nTop + kRowHeight);
}

// Inside a table the label goes into column 0 of the current row, which is why controls there
// start at column 1.
void CPropertyDeclarer::Label(uint32_t nCaptionID)
{
    if (nCaptionID != kNoLabel)
        m_owner.ItemStatic(nCaptionID, m_columnParts.empty() ? LabelRect() : Cell(0, m_nTop), 0, 0, 0);
}

// The parts are relative widths, not pixels. An empty list leaves table mode off, because the
// other methods test m_columnParts for emptiness.
void CPropertyDeclarer::Table(const std::vector<int>& columnParts)
{
    m_columnParts = columnParts;
    m_nTableTop = m_nTop;
    // The header row comes first.
    m_nTop += kRowHeight;
    m_nNextColumn = 1;
}

void CPropertyDeclarer::ColumnLabel(uint32_t nCaptionID, int nColumn)
{
    // Uses the remembered header row, so column labels may be declared even after rows have been
    // added.
    if (!m_columnParts.empty())
        m_owner.ItemStatic(nCaptionID, Cell(nColumn, m_nTableTop), 0, 0, 0);
}

void CPropertyDeclarer::TableRow()
{
    m_nTop += kRowHeight;
    m_nNextColumn = 1;
}

void CPropertyDeclarer::EndTable()
{
    // Clearing the parts is what ends table mode; m_nTop stays where it is.
    m_columnParts.clear();
}

// Shares the width between the margins in proportion to the parts. With parts 2, 1, 1 and a usable
// width of 400, column 1 runs from 10 + 400 * 2 / 4 = 210 to 10 + 400 * 3 / 4 = 310. A column's
// right edge and its neighbour's left edge come from the same sum, so rounding leaves no gaps. A
// column past the last one gets zero width at the right margin.
CRect CPropertyDeclarer::Cell(int nColumn, int nTop) const
{
    int nParts = 0;
    int nBefore = 0;
    for (size_t i = 0; i < m_columnParts.size(); ++i) {
        if (static_cast<int>(i) < nColumn)
            nBefore += m_columnParts[i];
        nParts += m_columnParts[i];
    }
    const int nWidth = kPageWidth - 2 * kMargin;
    const int nPart =
        nColumn < static_cast<int>(m_columnParts.size()) ? m_columnParts[static_cast<size_t>(nColumn)] : 0;
    const int nLeft = kMargin + nWidth * nBefore / std::max(nParts, 1);
    const int nRight = kMargin + nWidth * (nBefore + nPart) / std::max(nParts, 1);
    return CRect(nLeft, nTop, nRight, nTop + kRowHeight);
}

CRect CPropertyDeclarer::NextControlRect()
{
    if (m_columnParts.empty())
        return ControlRect();
    // Each call uses up a column, so a method must call this just once per control and keep the
    // result.
    return Cell(m_nNextColumn++, m_nTop);
}

void CPropertyDeclarer::Check(uint32_t nID, bool bFromStore, bool bDefault, uint32_t nCaptionID)
{
    m_owner.CreateItem_bool(nID, bFromStore, bDefault);
    m_owner.ItemCheck(nCaptionID,
                      m_columnParts.empty() ? CRect(kMargin, m_nTop, kPageWidth - kMargin, m_nTop + kRowHeight)
                                            : NextControlRect(),
                      SWndDescr::kRoleValue);
    NextRow();
}

void CPropertyDeclarer::Check(uint32_t nID, bool bFromStore, bool bDefault, const CString& strCaption)
{
    m_owner.CreateItem_bool(nID, bFromStore, bDefault);
    m_owner.ItemCheck(strCaption,
                      m_columnParts.empty() ? CRect(kMargin, m_nTop, kPageWidth - kMargin, m_nTop + kRowHeight)
                                            : NextControlRect(),
                      SWndDescr::kRoleValue);
    NextRow();
}

void CPropertyDeclarer::Combo(uint32_t nID, bool bFromStore, int32_t nDefault, const std::vector<uint32_t>& entryIDs,
                              uint32_t nLabelID)
{
    m_owner.CreateItem_int(nID, bFromStore, nDefault);
    // Takes the fixed control column even while a table is open, unlike FontCombo, which takes the
    // next cell.
    m_owner.ItemCombo(entryIDs, ControlRect(), SWndDescr::kRoleValue, false);
    Label(nLabelID);
    NextRow();
}

void CPropertyDeclarer::ComboTexts(uint32_t nID, bool bFromStore, int32_t nDefault, const std::vector<CString>& entries,
                                   uint32_t nLabelID)
{
    m_owner.CreateItem_int(nID, bFromStore, nDefault);
    m_owner.ItemCombo(entries, ControlRect(), SWndDescr::kRoleValue, false);
    Label(nLabelID);
    NextRow();
}

const std::vector<CString>& CPropertyDeclarer::Fonts()
{
    // One look at the installed families serves every font list of a declaration run.
    if (!m_bFontsRead) {
        std::list<CString> families;
        FontFill(families);
        m_fonts.assign(families.begin(), families.end());
        // A separate flag, not an empty list, marks the work as done, so finding no fonts does not
        // cause another look.
        m_bFontsRead = true;
    }
    return m_fonts;
}

void CPropertyDeclarer::FontCombo(uint32_t nID, bool bFromStore, const CString& strDefault, uint32_t nLabelID)
{
    m_owner.CreateItem_string(nID, bFromStore, strDefault, false);
    m_owner.ItemCombo(Fonts(), NextControlRect(), SWndDescr::kRoleValue, true);
    Label(nLabelID);
    NextRow();
}

void CPropertyDeclarer::Edit(uint32_t nID, bool bFromStore, int32_t nDefault, int32_t nMin, int32_t nMax,
                             uint32_t nLabelID)
{
    m_owner.CreateItem_int(nID, bFromStore, nDefault);
    Label(nLabelID);
    m_owner.ItemEdit(ControlRect(), SWndDescr::kRoleValue, kWndNone, nMin, nMax);
    NextRow();
}

void CPropertyDeclarer::SpinEdit(uint32_t nID, bool bFromStore, int32_t nDefault, int32_t nMin, int32_t nMax,
                                 uint32_t nLabelID)
{
    m_owner.CreateItem_int(nID, bFromStore, nDefault);
    // Label does not use up a column, so several of these can share a table row; all but one
    // should then pass kNoLabel, or their labels would land in the same cell.
    Label(nLabelID);
    const CRect control = NextControlRect();
    // The spin takes a square at the right end. With a row height of 20, a control from 250 to 490
    // gives an edit up to 470 and a spin from there to 490.
    const int nSpinLeft = control.right - kRowHeight;
    m_owner.ItemEdit(CRect(control.left, control.top, nSpinLeft, control.bottom), SWndDescr::kRoleValue, kWndSpin, nMin,
                     nMax, CRect(nSpinLeft, control.top, control.right, control.bottom));
    NextRow();
}

void CPropertyDeclarer::Spin(uint32_t nID, bool bFromStore, int32_t nDefault, int32_t nMin, int32_t nMax)
{
    m_owner.CreateItem_int(nID, bFromStore, nDefault);
    m_owner.ItemSpin(ControlRect(), SWndDescr::kRoleValue, nMin, nMax);
    NextRow();
}

void CPropertyDeclarer::Slider(uint32_t nID, bool bFromStore, int32_t nDefault, int32_t nMin, int32_t nMax,
                               const CString& strFormat, uint32_t nLabelID)
{
    m_owner.CreateItem_int(nID, bFromStore, nDefault);
    Label(nLabelID);
    const CRect control = ControlRect();
    // The last two row heights of width are kept for the static that goes with the slider.
    const int nTextLeft = control.right - 2 * kRowHeight;
    m_owner.ItemSlider(CRect(control.left, control.top, nTextLeft, control.bottom), nMin, nMax, SWndDescr::kRoleValue,
                       kWndStatic, CRect(nTextLeft, control.top, control.right, control.bottom), strFormat);
    NextRow();
}

void CPropertyDeclarer::Colour(uint32_t nID, bool bFromStore, uint32_t nDefault, const CString& strLabel,
                               uint32_t nButtonID)
{
    m_owner.CreateItem_dword(nID, bFromStore, nDefault);
    if (!strLabel.IsEmpty())
        m_owner.ItemStatic(strLabel, LabelRect(), 0, 0, 0);
    const CRect control = ControlRect();
    // The row holds a button and, one margin to its right, a static two row heights wide. The
    // button has the value role and the static the auxiliary one.
    const int nSwatchLeft = control.right - 2 * kRowHeight;
    m_owner.ItemButton(nButtonID, CRect(control.left, control.top, nSwatchLeft - kMargin, control.bottom),
                       SWndDescr::kRoleValue);
    m_owner.ItemStatic(CString(), CRect(nSwatchLeft, control.top, control.right, control.bottom), SWndDescr::kRoleAux,
                       0, 0);
    NextRow();
}

} // namespace vq
