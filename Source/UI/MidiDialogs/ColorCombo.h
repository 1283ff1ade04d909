#pragma once
// A drop-down list of colour swatches with texts: each item is a record of its colour and text
// that inserts itself into the Qt combo box as an icon filled with the colour beside the text.
// The box owns the records it was given until they are removed or it goes.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/String.h"

#include <list>
#include <memory>
#include <vector>

namespace vq {

class CColorCombo : public CComboBox
{
    DECLARE_DYNAMIC(CColorCombo)

public:
    static constexpr int kSwatchSize = 50;

    class ColorComboItem : public VQQtComboBoxItem
    {
    public:
        ColorComboItem(COLORREF color, const CString& strText) : m_color(color), m_strText(strText) {}
        void InsertSelf(QComboBox* pComboBox, int nIndex) const override;
        COLORREF m_color;
        CString m_strText;
    };

    CColorCombo();
    ~CColorCombo() override;

    // The new item's index, or -1 when the box could not take it.
    int AddItem(COLORREF color, const CString& strText);
    int InsertItem(int nIndex, COLORREF color, const CString& strText);
    // An index outside the list removes nothing.
    void RemoveItem(int nIndex);
    // Null outside the list.
    const ColorComboItem* GetItem(int nIndex) const;
    // The height of the box's client area less its selection field's.
    static int GetBorder(CComboBox* pBox);

    bool PreCreateWindow(tagCREATESTRUCTA& cs) override;
    void MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct) override;

private:
    // The records in the order they were given, and the record of each row: the box's own item
    // data keeps its indexes when rows are inserted or removed before them.
    std::list<std::unique_ptr<ColorComboItem>> m_items;
    std::vector<const ColorComboItem*> m_rows;
};

} // namespace vq
