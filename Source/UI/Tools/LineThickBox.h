#pragma once
// An owner-drawn drop-down of line thicknesses: each entry shows a black bar as thick as its
// value, up to 10 pixels, and the value as a number. The dialog that uses it adds the entries
// with their thickness in pixels as item data.

#include "Mac/MacMFC/Controls/ComboBox.h"

namespace vq {

class CLineThickBox : public CComboBox
{
public:
    static constexpr int kItemHeight = 16;
    static constexpr int kMaxBarHeight = 10;
    static constexpr int kBarLeftInset = 7;
    static constexpr int kBarRightInset = 21;
    static constexpr int kNumberRightInset = 14;
    static constexpr int kNumberRaise = 7;

    CLineThickBox();
    ~CLineThickBox() override;

    void MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct) override;
    void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct) override;
};

} // namespace vq
