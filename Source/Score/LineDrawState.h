#pragma once
// What an editing view tells the lines and staves it draws, and the view switch that decides
// whether hidden symbols are laid out at all. Printing without a view passes no state.

#include <cstdint>

namespace vq {

class CZAZStaff;
class CZAZSystem;

struct CLineDrawState
{
    // Print preview or printing through the view.
    bool bPrinting = false;
    bool bNudgeMode = false;
    bool bHiddenSymbolsMode = false;
    bool bVelocityLane = false;
    bool bTempoLane = false;
    // The staff the view edits, drawn as active.
    const CZAZStaff* pActiveStaff = nullptr;
};

// The palettes' "show hidden symbols" option: hidden symbols get rectangles only while it is on.
bool ShowHiddenSymbols();
void SetShowHiddenSymbols(bool bShow);

} // namespace vq
