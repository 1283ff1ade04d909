#pragma once
// What the text symbols read of the score's text styles. The score owns the styles; a text
// chunk reaches them through the finder the score installs, and draws in the first style's
// colour (or the default colour) while there is none.

#include <cstdint>

namespace vq {

class CChunk;

class ITextStyles
{
public:
    virtual ~ITextStyles() = default;
    virtual int GetTextStyleCount() const = 0;
    virtual uint32_t GetTextStyleColor(int nStyle) const = 0;
};

using TextStylesFinder = const ITextStyles* (*)(const CChunk& chunk);

// Null removes the finder.
void SetTextStylesFinder(TextStylesFinder pFinder);
const ITextStyles* FindTextStyles(const CChunk& chunk);

} // namespace vq
