#pragma once
// The drawing context that score symbols draw through. The model only calls it; the drawing
// subsystem gives the operations their bodies, and tests record the calls. Every operation here
// draws nothing by default.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <vector>

namespace vq {

class CTextData;

class CScoreDC
{
public:
    virtual ~CScoreDC() = default;

    // Set while printing: symbols that do not belong on paper test it.
    virtual bool IsPrinting() const { return false; }
    // Selects the colour for the colour flags (1 selected, 16 hidden, 64 text), a voice (-1:
    // none) and an explicit colour (0: the default of the flags).
    virtual void SetDefaultColor(unsigned int, int, uint32_t) {}
    // Pops the last n colour changes.
    virtual void RestoreColor(int) {}

    virtual void DrawProgramChangeSign(int, int32_t) {}
    // The lines of a text with the left edge at x and the top at an extended pitch.
    virtual void DrawTextData(int, int32_t, const CTextData&) {}
    virtual void DrawExpressionSymbol(int, int32_t, const CString&) {}
    virtual void DrawBreathSymbol(int, int32_t) {}
    // One glyph of the notation font for a pedal kind.
    virtual void DrawPedalSymbol(int, int32_t, int) {}
    // x start, clip left, clip right, x end, base and top extended pitches.
    virtual void DrawLongPedalN(int, int, int, int, int32_t, int32_t) {}
    // The same, with the x of each change relative to clip left.
    virtual void DrawLongPedalMultiV(int, int, int, int, int32_t, int32_t, const std::vector<int>&) {}
};

} // namespace vq
