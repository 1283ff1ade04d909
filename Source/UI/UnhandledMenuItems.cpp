/*
 * Holds a fixed table that pairs command ids with a short text on what would handle them, and the
 * update function that disables such an item. The table is a compile-time constant of ids and
 * string literals, and GetUnhandledMenuItems hands out a read-only view of it. A row disables
 * nothing by itself: the caller has to walk the view and connect DisableUnhandledMenuItem with
 * each id. Neither function keeps state, so they can be called in any order and as often as
 * needed. To add an item, add a row; the length follows from the initialiser.
 */
#include "UI/UnhandledMenuItems.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "ResourceTables/CommandIds.h"

#include <array>

namespace vq {

namespace {

// The image editor, the floating palettes, the symbol locator and the line-width tool are not
// part of the program, printing is not connected, and no window handles the track items. Select
// and File Settings are the MIDI views' while one is active; their row here keeps them disabled
// in every other window.
constexpr std::array kUnhandledMenuItems{
    UnhandledMenuItem{cmd::kFilePrint, "the views' printing, which no command reaches"},
    UnhandledMenuItem{cmd::kImageToolBrush, "the page-image editor"},
    UnhandledMenuItem{cmd::kImageCrop, "the page-image editor"},
    UnhandledMenuItem{cmd::kImageDeskew, "the page-image editor"},
    UnhandledMenuItem{cmd::kImageInvert, "the page-image editor"},
    UnhandledMenuItem{cmd::kImageToolLine, "the page-image editor"},
    UnhandledMenuItem{cmd::kPenBlack, "the page-image editor"},
    UnhandledMenuItem{cmd::kPenWhite, "the page-image editor"},
    UnhandledMenuItem{cmd::kRotateAny, "the page-image editor"},
    UnhandledMenuItem{cmd::kRotateLeft, "the page-image editor"},
    UnhandledMenuItem{cmd::kRotateRight, "the page-image editor"},
    UnhandledMenuItem{cmd::kImageToolSelection, "the page-image editor"},
    UnhandledMenuItem{cmd::kConvertToBW, "the page-image editor"},
    UnhandledMenuItem{cmd::kImageDeletePage, "the page-image editor"},
    UnhandledMenuItem{cmd::kImageOpaque, "the page-image editor"},
    UnhandledMenuItem{cmd::kImageTransparent, "the page-image editor"},
    UnhandledMenuItem{cmd::kMidiSelect, "a MIDI view, active"},
    UnhandledMenuItem{cmd::kFileSettings, "a MIDI view, active"},
    UnhandledMenuItem{cmd::kTrackSettings, "the track settings and solo"},
    UnhandledMenuItem{cmd::kTrackSolo, "the track settings and solo"},
    UnhandledMenuItem{cmd::kPaletteNotes, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteArticulations, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteClefs, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteBarlines, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteTempo, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteTextAndTools, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteDynamics, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteShowAll, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteHideAll, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteReset, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteRecycle, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteStateDefault, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteState1, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteState2, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteState3, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteState4, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteState5, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteState6, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteState7, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteState8, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteState9, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteState10, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteSaveState, "the floating palettes"},
    UnhandledMenuItem{cmd::kPaletteManageStates, "the floating palettes"},
    UnhandledMenuItem{cmd::kLocatorAddImages, "the symbol locator"},
    UnhandledMenuItem{cmd::kLocatorOpen, "the symbol locator"},
    UnhandledMenuItem{cmd::kLocatorRemove, "the symbol locator"},
    UnhandledMenuItem{cmd::kLocatorSyncNow, "the symbol locator"},
    UnhandledMenuItem{cmd::kLocatorCleanUp, "the symbol locator"},
    UnhandledMenuItem{cmd::kLocatorDelete, "the symbol locator"},
    UnhandledMenuItem{cmd::kLocatorHelp, "the symbol locator"},
    UnhandledMenuItem{cmd::kLineWidth1, "the line-width tool"},
    UnhandledMenuItem{cmd::kLineWidth2, "the line-width tool"},
    UnhandledMenuItem{cmd::kLineWidth3, "the line-width tool"},
    UnhandledMenuItem{cmd::kLineWidth4, "the line-width tool"},
    UnhandledMenuItem{cmd::kLineWidth5, "the line-width tool"},
    UnhandledMenuItem{cmd::kLineWidth7, "the line-width tool"},
    UnhandledMenuItem{cmd::kLineWidth10, "the line-width tool"},
    UnhandledMenuItem{cmd::kLineWidth15, "the line-width tool"},
    UnhandledMenuItem{cmd::kLineWidth20, "the line-width tool"},
    UnhandledMenuItem{cmd::kLineWidth30, "the line-width tool"},
    UnhandledMenuItem{cmd::kLineWidth50, "the line-width tool"},
};

} // namespace

// The span points into the constant array, which lives for the whole run, so callers may keep it
// and have nothing to free. The texts are string literals and live as long, and none of them is
// null. Rows come in the order written above. Nothing sorts them or looks for an id entered twice,
// so a new row must be checked against the existing ones by hand.
std::span<const UnhandledMenuItem> GetUnhandledMenuItems()
{
    return kUnhandledMenuItems;
}

// One function serves all rows, because the item to disable comes with pCmdUI and the id is not
// needed. It does not look at the active window or document, so the result is the same wherever
// the item is shown.
void DisableUnhandledMenuItem(CCmdUI* pCmdUI)
{
    // A null pointer is ignored. Otherwise the item is disabled at each update, whatever state it
    // had before.
    if (pCmdUI != nullptr)
        pCmdUI->Enable(0);
}

} // namespace vq
