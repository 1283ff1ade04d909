/*
 * Maps the low eight bits of a font code into the face's character range: 0x130 gives U+F030.
 */
#include "Score/Drawing/DravikFont.h"

namespace vq {

QString CDravikFont::aszDravikToQString(int nCode)
{
    return QString(QChar(static_cast<char16_t>(kGlyphBase + (nCode & 0xFF))));
}

} // namespace vq
