/*
 * Copies the font fields one by one in both directions, so a style can go through a font dialog
 * and come back; the two functions must cover the same fields, or a setting would be lost on the
 * way.
 */
#pragma once
// A text style's font part as the framework's font record and back, for the font dialogs: the
// style keeps its name and attributes.

#include "Mac/MacMFC/GdiTypes.h"
#include "Score/Setup/ETextStyleMgr.h"

#include <cstring>

namespace vq {

// The record is a separate copy, so edits to it reach the style when WriteLogFont is called.
inline tagLOGFONTA LogFontOf(const tagETextStyle& style)
{
    tagLOGFONTA font{};
    font.lfHeight = style.height;
    font.lfWidth = style.width;
    font.lfEscapement = style.escapement;
    font.lfOrientation = style.orientation;
    font.lfWeight = style.weight;
    font.lfItalic = style.italic;
    font.lfUnderline = style.underline;
    font.lfStrikeOut = style.strikeOut;
    font.lfCharSet = style.charSet;
    font.lfOutPrecision = style.outPrecision;
    font.lfClipPrecision = style.clipPrecision;
    font.lfQuality = style.quality;
    font.lfPitchAndFamily = style.pitchAndFamily;
    // Equal array sizes let both memcpy calls move a whole face name without overrunning either
    // side.
    static_assert(sizeof font.lfFaceName == sizeof style.faceName);
    std::memcpy(font.lfFaceName, style.faceName, sizeof font.lfFaceName);
    return font;
}

// The colour comes separately because the font record has none; pass style.colour to keep it.
inline void WriteLogFont(tagETextStyle& style, const tagLOGFONTA& font, COLORREF colour)
{
    style.height = font.lfHeight;
    style.width = font.lfWidth;
    style.escapement = font.lfEscapement;
    style.orientation = font.lfOrientation;
    style.weight = font.lfWeight;
    style.italic = font.lfItalic;
    style.underline = font.lfUnderline;
    style.strikeOut = font.lfStrikeOut;
    style.charSet = font.lfCharSet;
    style.outPrecision = font.lfOutPrecision;
    style.clipPrecision = font.lfClipPrecision;
    style.quality = font.lfQuality;
    style.pitchAndFamily = font.lfPitchAndFamily;
    std::memcpy(style.faceName, font.lfFaceName, sizeof style.faceName);
    // Forces a terminator: a face name that fills the array loses its last byte.
    style.faceName[sizeof style.faceName - 1] = '\0';
    style.colour = colour;
}

} // namespace vq
