#pragma once
// A list of colour swatches with texts, one row an item, drawn by the list itself: the MIDI
// selection dialog lists its voices or channels in it. The list owns a record of each row (its
// colour and text) and keeps no strings of its own.

#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/String.h"

#include <list>
#include <memory>

namespace vq {

// The row of a swatch and its text: as high as the window's font, as wide as the text beside
// a square swatch and a small gap; nothing without a font.
void MeasureSwatchRow(const CWnd& wnd, const CString* pText, tagMEASUREITEMSTRUCT* lpMeasureItemStruct);

class CColorListBox : public CListBox
{
    DECLARE_DYNAMIC(CColorListBox)

public:
    struct Item
    {
        COLORREF color;
        CString text;
    };

    CColorListBox();
    ~CColorListBox() override;

    // The row's index; -1 when the list is not bound to its widget.
    int AddItem(COLORREF color, const CString& strText);
    int InsertItem(int nIndex, COLORREF color, const CString& strText);
    // What the row deletion answers (the rows left, or -1); an index outside the list removes
    // nothing.
    int RemoveItem(int nIndex);
    // Null outside the list.
    const Item* GetItem(int nIndex) const;
    // Switches a list a form made to rows without strings, drawn here.
    void MakeOwnerDrawn();

    void OnDestroy() override;
    void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct) override;
    void MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct) override;

private:
    std::list<std::unique_ptr<Item>> m_records;
};

} // namespace vq
