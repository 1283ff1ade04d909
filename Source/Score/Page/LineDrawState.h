#pragma once
// What an editing view tells the lines and staves it draws, and the view switch that decides
// whether hidden symbols are laid out at all. Printing without a view passes no state.

#include <cstdint>

namespace vq {

class CScoreContext;
class CZAZPage;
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
    // Staves drawn active besides it: every one (no active staff shown), or those of one line
    // (while the system dialogs are open).
    bool bAllStavesActive = false;
    const CZAZSystem* pActiveLine = nullptr;
    // The page and line the view edits; over that line the view may ask for the highlight of
    // the line (while the system dialogs are open), its spacing marks, and the staff-property
    // buttons (in properties mode).
    const CZAZPage* pCurrentPage = nullptr;
    CZAZSystem* pCurrentLine = nullptr;
    bool bSystemHighlight = false;
    bool bSpacing = false;
    bool bPropertiesMode = false;
    // The staff the view edits; in nudge mode it shows the links between its drag handles.
    CZAZStaff* pCurrentStaff = nullptr;
    // The editing controller behind the view, which a page brings up to date before it reads
    // the current page and line from it.
    CScoreContext* pContext = nullptr;
};

// The palettes' "show hidden symbols" option: hidden symbols get rectangles only while it is on.
bool ShowHiddenSymbols();
void SetShowHiddenSymbols(bool bShow);

} // namespace vq
