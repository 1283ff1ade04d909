#pragma once
// The Win32 drawing records and constants that the device context, the GDI objects and the
// code written against them exchange. Layouts follow the Windows records field for field.

#include <cstdint>

namespace vq {

// 0x00BBGGRR; the top byte is 255 minus the alpha, so a plain RGB value is opaque.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

struct tagLOGFONTA
{
    static constexpr int kFaceNameSize = 256;

    int32_t lfHeight; // device pixels; the sign is not used for the Qt font
    int32_t lfWidth;  // 0: natural width; otherwise the average character width
    int32_t lfEscapement;
    int32_t lfOrientation; // tenths of a degree
    int32_t lfWeight;
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    char lfFaceName[kFaceNameSize]; // UTF-8, NUL-terminated
};
static_assert(sizeof(tagLOGFONTA) == 284, "the font record is stored and compared as 284 bytes");

struct tagLOGPEN
{
    uint32_t lopnStyle;
    struct
    {
        int32_t x;
        int32_t y;
    } lopnWidth;
    COLORREF lopnColor;
};

struct tagLOGBRUSH
{
    uint32_t lbStyle;
    COLORREF lbColor;
    uint64_t lbHatch;
};
static_assert(sizeof(tagLOGBRUSH) == 16, "GetLogBrush reports the record's size");

struct tagTEXTMETRICA
{
    int32_t tmHeight;
    int32_t tmAscent;
    int32_t tmDescent;
    int32_t tmInternalLeading;
    int32_t tmExternalLeading;
    int32_t tmAveCharWidth;
    int32_t tmMaxCharWidth;
    int32_t tmWeight;
    int32_t tmOverhang;
    int32_t tmDigitizedAspectX;
    int32_t tmDigitizedAspectY;
    uint8_t tmFirstChar;
    uint8_t tmLastChar;
    uint8_t tmDefaultChar;
    uint8_t tmBreakChar;
    uint8_t tmItalic;
    uint8_t tmUnderlined;
    uint8_t tmStruckOut;
    uint8_t tmPitchAndFamily;
    uint8_t tmCharSet;
};

struct tagABC
{
    int32_t abcA;
    int32_t abcB;
    int32_t abcC;
};

struct tagABCFLOAT
{
    float abcfA;
    float abcfB;
    float abcfC;
};

struct tagBITMAP
{
    int32_t bmType;
    int32_t bmWidth;
    int32_t bmHeight;
    int32_t bmWidthBytes;
    uint16_t bmPlanes;
    uint16_t bmBitsPixel;
    void* bmBits;
};

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;

// Stock objects.
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_VAR_FONT = 12;
constexpr int DEFAULT_GUI_FONT = 17;

// Font record values.
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t SYMBOL_CHARSET = 2; // the notation-glyph path of text output
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;

// Region kinds and combination modes.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment. TA_CENTER contains the TA_RIGHT bit, TA_BASELINE the TA_BOTTOM bit.
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_RIGHT = 2;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_BOTTOM = 8;
constexpr uint32_t TA_BASELINE = 24;
constexpr uint32_t TA_UPDATECP = 1;

// DrawText formats.
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;

// ExtTextOut options.
constexpr uint32_t ETO_OPAQUE = 2;
constexpr uint32_t ETO_CLIPPED = 4;

// Raster operations of SetROP2.
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;

// Device capabilities.
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

} // namespace vq
