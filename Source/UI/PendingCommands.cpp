/*
 * Keeps two fixed tables of commands that have to appear disabled and gives read access to them.
 * The first holds commands that have handlers but lack a target, and it is the one
 * IsPendingCommand searches. The second holds menu items that no class handles yet, and it is
 * reachable only through its own getter. DisablePendingCommand is the shared update step, which
 * greys out whatever command it is given without consulting either table.
 */
#include "UI/PendingCommands.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "ResourceTables/CommandIds.h"
#include "UI/EMFFrame.h"

#include <algorithm>
#include <array>

namespace vq {

namespace {

// The array size is deduced from the entries, so adding or removing a line needs no count to be
// changed. An id listed here is reported by IsPendingCommand, so the entry has to go once the
// command's target exists. The text beside each id names what the command is waiting for; the
// lookup compares ids and ignores it.
constexpr std::array kPendingCommands{
    // The program has no web site: every address of the online help is empty.
    PendingCommand{cmd::kHelpTableOfContentsOnline, "an address of the online help"},
    PendingCommand{cmd::kHelpSearchByKeywordOnline, "an address of the online help"},
    PendingCommand{cmd::kHelpIndexOnline, "an address of the online help"},
    PendingCommand{cmd::kHelpKeyboardShortcutsOnline, "an address of the online help"},
    PendingCommand{cmd::kHelpGettingStartedOnline, "an address of the online help"},
    PendingCommand{cmd::kHelpQuickReferenceGuideOnline, "an address of the online help"},
    PendingCommand{cmd::kHelpOnline, "an address of the online help"},
    PendingCommand{cmd::kHelpUpdates, "an address of the online help"},
    PendingCommand{cmd::kDiscoverVelzaQuorn, "an address of the online help"},
    PendingCommand{cmd::kOpenAudioMidiSetup, "the audio and MIDI set-up of the sound devices"},
    PendingCommand{cmd::kNewMidiView, "the MIDI views of a score document"},
    PendingCommand{cmd::kFilePrintSetup, "the score view's printing of its pages"},
    // The tab bar stands where a main tool bar would, and the frames' status bars are widgets of
    // their own, not control bars the switch could find; the MIDI tool bar is not made.
    PendingCommand{cmd::kViewToolbar, "a main tool bar to show and hide"},
    PendingCommand{cmd::kViewStatusBar, "a status bar the frame can hide"},
    PendingCommand{cmd::kViewMidiToolbar, "the MIDI tool bar"},
    PendingCommand{CEMFFrame::kCmdOpacitySlider, "the page image drawn over the score"},
};

// Items of menus that belong to windows and tools still to come: no class handles them yet, so
// the application holds them, disabled, and the items show their own texts.
constexpr std::array kCommandsOfWindowsToCome{
    PendingCommand{cmd::kFilePrint, "the score view's printing of its pages"},
    PendingCommand{cmd::kImageToolBrush, "the page-image editor"},
    PendingCommand{cmd::kImageCrop, "the page-image editor"},
    PendingCommand{cmd::kImageDeskew, "the page-image editor"},
    PendingCommand{cmd::kImageInvert, "the page-image editor"},
    PendingCommand{cmd::kImageToolLine, "the page-image editor"},
    PendingCommand{cmd::kPenBlack, "the page-image editor"},
    PendingCommand{cmd::kPenWhite, "the page-image editor"},
    PendingCommand{cmd::kRotateAny, "the page-image editor"},
    PendingCommand{cmd::kRotateLeft, "the page-image editor"},
    PendingCommand{cmd::kRotateRight, "the page-image editor"},
    PendingCommand{cmd::kImageToolSelection, "the page-image editor"},
    PendingCommand{cmd::kConvertToBW, "the page-image editor"},
    PendingCommand{cmd::kImageDeletePage, "the page-image editor"},
    PendingCommand{cmd::kImageOpaque, "the page-image editor"},
    PendingCommand{cmd::kImageTransparent, "the page-image editor"},
    PendingCommand{cmd::kMidiSelect, "the MIDI event list and editors"},
    PendingCommand{cmd::kFileSettings, "the MIDI event list and editors"},
    PendingCommand{cmd::kTrackSettings, "the MIDI event list and editors"},
    PendingCommand{cmd::kTrackSolo, "the MIDI event list and editors"},
    PendingCommand{cmd::kPaletteNotes, "the floating palettes"},
    PendingCommand{cmd::kPaletteArticulations, "the floating palettes"},
    PendingCommand{cmd::kPaletteClefs, "the floating palettes"},
    PendingCommand{cmd::kPaletteBarlines, "the floating palettes"},
    PendingCommand{cmd::kPaletteTempo, "the floating palettes"},
    PendingCommand{cmd::kPaletteTextAndTools, "the floating palettes"},
    PendingCommand{cmd::kPaletteDynamics, "the floating palettes"},
    PendingCommand{cmd::kPaletteShowAll, "the floating palettes"},
    PendingCommand{cmd::kPaletteHideAll, "the floating palettes"},
    PendingCommand{cmd::kPaletteReset, "the floating palettes"},
    PendingCommand{cmd::kPaletteRecycle, "the floating palettes"},
    PendingCommand{cmd::kPaletteStateDefault, "the floating palettes"},
    PendingCommand{cmd::kPaletteState1, "the floating palettes"},
    PendingCommand{cmd::kPaletteState2, "the floating palettes"},
    PendingCommand{cmd::kPaletteState3, "the floating palettes"},
    PendingCommand{cmd::kPaletteState4, "the floating palettes"},
    PendingCommand{cmd::kPaletteState5, "the floating palettes"},
    PendingCommand{cmd::kPaletteState6, "the floating palettes"},
    PendingCommand{cmd::kPaletteState7, "the floating palettes"},
    PendingCommand{cmd::kPaletteState8, "the floating palettes"},
    PendingCommand{cmd::kPaletteState9, "the floating palettes"},
    PendingCommand{cmd::kPaletteState10, "the floating palettes"},
    PendingCommand{cmd::kPaletteSaveState, "the floating palettes"},
    PendingCommand{cmd::kPaletteManageStates, "the floating palettes"},
    PendingCommand{cmd::kLocatorAddImages, "the symbol locator"},
    PendingCommand{cmd::kLocatorOpen, "the symbol locator"},
    PendingCommand{cmd::kLocatorRemove, "the symbol locator"},
    PendingCommand{cmd::kLocatorSyncNow, "the symbol locator"},
    PendingCommand{cmd::kLocatorCleanUp, "the symbol locator"},
    PendingCommand{cmd::kLocatorDelete, "the symbol locator"},
    PendingCommand{cmd::kLocatorHelp, "the symbol locator"},
    PendingCommand{cmd::kLineWidth1, "the line-width tool"},
    PendingCommand{cmd::kLineWidth2, "the line-width tool"},
    PendingCommand{cmd::kLineWidth3, "the line-width tool"},
    PendingCommand{cmd::kLineWidth4, "the line-width tool"},
    PendingCommand{cmd::kLineWidth5, "the line-width tool"},
    PendingCommand{cmd::kLineWidth7, "the line-width tool"},
    PendingCommand{cmd::kLineWidth10, "the line-width tool"},
    PendingCommand{cmd::kLineWidth15, "the line-width tool"},
    PendingCommand{cmd::kLineWidth20, "the line-width tool"},
    PendingCommand{cmd::kLineWidth30, "the line-width tool"},
    PendingCommand{cmd::kLineWidth50, "the line-width tool"},
};

} // namespace

// The span refers to the table itself, which has static storage, so it stays valid for the whole
// run and callers need not copy it. The entries are constant and cannot be changed through it.
std::span<const PendingCommand> GetPendingCommands()
{
    return kPendingCommands;
}

// Kept apart from GetPendingCommands because these ids have no handler of their own: a caller that
// wants both groups has to walk both spans. The view lasts as long as the program, like that of
// the other getter.
std::span<const PendingCommand> GetCommandsOfWindowsToCome()
{
    return kCommandsOfWindowsToCome;
}

// Answers for the first table only. cmd::kFilePrintSetup gives true, but cmd::kFilePrint stands in
// the second table and gives false, as does an id found in neither. False therefore does not mean
// that the command is ready for use.
bool IsPendingCommand(uint32_t nID)
{
    // A linear search is enough for a table this short, and it leaves the entries free to stand in
    // groups by subject instead of sorted by id. A duplicate entry would do no harm, since the
    // search stops at the first match.
    return std::any_of(kPendingCommands.begin(), kPendingCommands.end(),
                       [nID](const PendingCommand& command) { return command.nID == nID; });
}

// Does not check which command it is given, so the caller decides where it applies, for instance
// by asking IsPendingCommand first. It sets only the enabled state and leaves the item's text and
// check mark alone.
void DisablePendingCommand(CCmdUI* pCmdUI)
{
    // A null pCmdUI is accepted and does nothing.
    if (pCmdUI != nullptr)
        pCmdUI->Enable(0);
}

} // namespace vq
