#pragma once
// One control declared for a property item: what the properties dialog binds to the item, and
// what the older creation path builds from it.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <vector>

namespace vq {

// Control kinds of the declarations; for edit fields and sliders also the kind of their
// companion control at the control id + 1.
enum WndType : uint32_t
{
    kWndNone = 0,
    kWndStatic = 1,
    kWndButton = 2,
    kWndCheck = 3,
    kWndRadio = 4,
    kWndEdit = 6,
    kWndSpin = 7,
    kWndDoubleSpin = 8,
    kWndCombo = 9,
    kWndSlider = 10,
};

struct SWndDescr
{
    // The role a declaration gives its control.
    static constexpr uint32_t kRoleValue = 1;
    static constexpr uint32_t kRoleAux = 2;
    // Auxiliary controls have the item's id plus this bit.
    static constexpr uint32_t kAuxIDBit = 0x4000;
    // The id of a control without role; a static without role has id 0.
    static constexpr uint32_t kNoControlID = 0xFFFF;
    // A static of this style is a swatch painted in its colour.
    static constexpr uint32_t kStaticStyleSwatch = 1;

    uint32_t nKind = kWndNone;
    WndType companion = kWndNone;
    bool bSorted = false;
    int32_t nRadioValue = 0;
    int32_t nMin = 0;
    int32_t nMax = 0;
    double dMin = 0.0;
    double dMax = 0.0;
    // Caption, companion caption, slider value format or combo entries, by kind.
    std::vector<CString> texts;
    CRect rect{};
    CRect rect2{};
    uint32_t nControlID = 0;
    uint32_t nStaticStyle = 0;
    uint32_t nStaticColor = 0;
    int32_t nPage = 0;
};

} // namespace vq
