#pragma once
// The shapes in which the program's property sets declare their items: a check box, a choice
// list, a number with a spin box, a colour with its button and swatch, a font list. Each call
// declares one item and its controls on the owner's current set, and places the controls in the
// next row of the current group (a page is 500 dialog units wide, a row 20 high); the pages of
// the preferences dialog lay their widgets out themselves, so the rectangles are only data.

#include "Mac/MacMFC/Properties/WndDescr.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <vector>

namespace vq {

class IPropertiesOwner;

class CPropertyDeclarer
{
public:
    static constexpr int kPageWidth = 500;
    static constexpr int kRowHeight = 20;
    // "Change", the caption of a colour's button.
    static constexpr uint32_t kIdsChange = 52004;
    // A caption or label string id of 0 declares no label.
    static constexpr uint32_t kNoLabel = 0;

    explicit CPropertyDeclarer(IPropertiesOwner& owner) : m_owner(owner) {}

    IPropertiesOwner& Owner() { return m_owner; }

    void Page(uint32_t nTitleID);
    // A group with room for the given number of rows.
    void Group(uint32_t nTitleID, int nRows);
    void Group(const CString& strTitle, int nRows);

    // A bool item shown by a check box with the caption (an empty one for an empty text).
    void Check(uint32_t nID, bool bFromStore, bool bDefault, uint32_t nCaptionID);
    void Check(uint32_t nID, bool bFromStore, bool bDefault, const CString& strCaption);
    // An int item shown by a combo box whose entries are the texts of the string ids, or the
    // texts, in order; the value is the index of the chosen entry.
    void Combo(uint32_t nID, bool bFromStore, int32_t nDefault, const std::vector<uint32_t>& entryIDs,
               uint32_t nLabelID);
    void ComboTexts(uint32_t nID, bool bFromStore, int32_t nDefault, const std::vector<CString>& entries,
                    uint32_t nLabelID);
    // A string item shown by a sorted combo box of the installed font families.
    void FontCombo(uint32_t nID, bool bFromStore, const CString& strDefault, uint32_t nLabelID);
    // An int item shown by an edit field that takes numbers in the range.
    void Edit(uint32_t nID, bool bFromStore, int32_t nDefault, int32_t nMin, int32_t nMax, uint32_t nLabelID);
    // An int item shown by an edit field with a spin button at id + 1 over the range.
    void SpinEdit(uint32_t nID, bool bFromStore, int32_t nDefault, int32_t nMin, int32_t nMax, uint32_t nLabelID);
    // An int item shown by an integer spin box over the range.
    void Spin(uint32_t nID, bool bFromStore, int32_t nDefault, int32_t nMin, int32_t nMax);
    // An int item shown by a slider over the range, with a value text at id + 1 in the format.
    void Slider(uint32_t nID, bool bFromStore, int32_t nDefault, int32_t nMin, int32_t nMax, const CString& strFormat,
                uint32_t nLabelID);
    // A colour (0x00BBGGRR) edited through a button of that caption and shown on a swatch at
    // id + 0x4000; an empty label declares none.
    void Colour(uint32_t nID, bool bFromStore, uint32_t nDefault, const CString& strLabel,
                uint32_t nButtonID = kIdsChange);
    // A static label on the current item, in the left half of its row (in a table: the
    // row's first cell).
    void Label(uint32_t nCaptionID);

    // A table of rows under a header row: the columns' widths are in parts of the page. In a
    // table a declaration's label takes the row's first cell and its control the next free
    // cell, so that the items of one row (a font, its style checks, its size) stand side by
    // side; TableRow goes to the next row, EndTable back to a row a declaration.
    void Table(const std::vector<int>& columnParts);
    // A static label on the current item in the header row's cell of the column.
    void ColumnLabel(uint32_t nCaptionID, int nColumn);
    void TableRow();
    void EndTable();

    // The halves of the current row.
    CRect LabelRect() const;
    CRect ControlRect() const;

private:
    void NextRow()
    {
        if (m_columnParts.empty())
            m_nTop += kRowHeight;
    }
    const std::vector<CString>& Fonts();
    // The cell of a table column in the row at the top.
    CRect Cell(int nColumn, int nTop) const;
    // Where the current declaration's control goes: the control half of its row, or in a
    // table the next free cell.
    CRect NextControlRect();

    IPropertiesOwner& m_owner;
    int m_nTop = 0;
    // The table's column widths in parts of the page, empty outside a table.
    std::vector<int> m_columnParts;
    int m_nTableTop = 0;
    int m_nNextColumn = 1;
    std::vector<CString> m_fonts;
    bool m_bFontsRead = false;
};

} // namespace vq
