#pragma once
// A property set with one item of each kind that writes a record into a property block, for the
// block's tests and its fuzz entry point.

#include "Mac/MacMFC/Properties/PMGenerator.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace vq::test {

inline tagLOGFONTA MakeFont(const char* pszFace)
{
    tagLOGFONTA font{};
    font.lfHeight = -12;
    font.lfWidth = 0;
    font.lfEscapement = 1;
    font.lfOrientation = 2;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 0;
    font.lfStrikeOut = 1;
    font.lfCharSet = 2;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 4;
    font.lfQuality = 5;
    font.lfPitchAndFamily = 6;
    std::strncpy(font.lfFaceName, pszFace, sizeof(font.lfFaceName) - 1);
    return font;
}

// One item of each kind that writes a record, declared with the given values.
struct Values
{
    bool b;
    int32_t i;
    uint32_t dw;
    double d;
    const char* s;
    const char* p;
    const char* face;
    int64_t l;
    std::vector<uint8_t> a;
};

inline void Declare(CPropertiesManager& set, const Values& v)
{
    CPMGenerator generator;
    generator.SetPM(&set);
    generator.CreateItem_bool(1, false, v.b);
    generator.CreateItem_int(2, false, v.i);
    generator.CreateItem_dword(3, false, v.dw);
    generator.CreateItem_double(4, false, v.d);
    generator.CreateItem_string(5, false, v.s, false);
    generator.CreateItem_filepath(6, false, v.p);
    generator.CreateItem_font(7, false, MakeFont(v.face));
    generator.CreateItem_int64(8, false, v.l);
    generator.CreateItem_binary(9, false, v.a);
    generator.CreateItem_command(10, 32872);
}

} // namespace vq::test
