// The fixed pop-up menus: the Zoom menu of the score window and the status bar, the score
// view's and the magnifier's context menus, and the palette, voice, line-width and symbol
// locator menus that no menu of the program shows yet.

#include "ResourceTables/CommandIds.h"
#include "UI/Menus/MenuTables.h"

namespace vq {

// The ids are the numbers handed to CreateMenuNode or stored by PopupOf, so renumbering an entry
// means changing its users too. The titles and rows are translated during this call and stay in
// that language for as long as the table is kept.
PopupMenuTable BuildPopupMenuTable()
{
    using namespace menu_rows;
    // Each assignment below adds one entry. An id used twice would overwrite the earlier menu
    // without a message.
    PopupMenuTable table;
    // The title is passed to the translator like any other, and the single row shares its command
    // with the Go To row of the score's View menu.
    table[22502] = Popup("001", {Item(cmd::kGoto, "Go To...")});
    // A single ampersand marks a mnemonic, so the doubled one in "&Barlines && Repeats\tF5" is
    // needed to show a real ampersand. The row reads "Barlines & Repeats" with B as its mnemonic
    // and F5 in the shortcut column.
    table[63576] = Popup("&Palettes", {
                                          Item(cmd::kPaletteNotes, "&Notes\tF2"),
                                          Item(cmd::kPaletteArticulations, "&Articulations\tF3"),
                                          Item(cmd::kPaletteClefs, "&Clefs and signatures\tF4"),
                                          Item(cmd::kPaletteBarlines, "&Barlines && Repeats\tF5"),
                                          Item(cmd::kPaletteTempo, "&Tempo\tF6"),
                                          Item(cmd::kPaletteTextAndTools, "Text and Too&ls\tF7"),
                                          Item(cmd::kPaletteDynamics, "&Dynamics\tF8"),
                                          Separator(),
                                          Item(cmd::kPaletteShowAll, "Sh&ow All"),
                                          Item(cmd::kPaletteHideAll, "&Hide All"),
                                          Item(cmd::kPaletteReset, "R&eset"),
                                          Item(cmd::kPaletteRecycle, "Rec&ycle"),
                                      });
    // The score bar refers to this entry by its id, so the rows appear there without being listed
    // again. Fourteen percentages and two fit commands make the sixteen rows. The first twelve
    // also stand in the page image bar as a separate copy, so a change to one of them belongs in
    // both places, while the last four concern this menu alone.
    table[63577] = Popup("&Zoom", {
                                      Item(cmd::kZoom8, "8%"),
                                      Item(cmd::kZoom10, "10%"),
                                      Item(cmd::kZoom12, "12%"),
                                      Item(cmd::kZoom14, "14%"),
                                      Item(cmd::kZoom16, "16%"),
                                      Item(cmd::kZoom20, "20%"),
                                      Item(cmd::kZoom25, "25%"),
                                      Item(cmd::kZoom33, "33%"),
                                      Item(cmd::kZoom50, "50%"),
                                      Item(cmd::kZoom100, "100%"),
                                      Item(cmd::kZoom200, "200%"),
                                      Item(cmd::kZoom400, "400%"),
                                      Item(cmd::kZoom800, "800%"),
                                      Item(cmd::kZoom1600, "1600%"),
                                      Item(cmd::kZoomFitPageWidth, "Fit page width"),
                                      Item(cmd::kZoomFitPageHeight, "Fit page height"),
                                  });
    // The pop-up id is also the command of its first item; the two are separate name spaces.
    table[64754] = Popup("&Set Voice", {
                                           Item(cmd::kSetVoice1, "Voice 1"),
                                           Item(cmd::kSetVoice2, "Voice 2"),
                                           Item(cmd::kSetVoice3, "Voice 3"),
                                           Item(cmd::kSetVoice4, "Voice 4"),
                                       });
    // The widths are not evenly spaced: after 5 come 7, 10, 15, 20, 30 and 50, which makes eleven
    // rows. A row's position therefore does not give its width, as the sixth row is 7, and code
    // that handles the choice has to go by the command id.
    table[847] = Popup("&Line Width", {
                                          Item(cmd::kLineWidth1, "1"),
                                          Item(cmd::kLineWidth2, "2"),
                                          Item(cmd::kLineWidth3, "3"),
                                          Item(cmd::kLineWidth4, "4"),
                                          Item(cmd::kLineWidth5, "5"),
                                          Item(cmd::kLineWidth7, "7"),
                                          Item(cmd::kLineWidth10, "10"),
                                          Item(cmd::kLineWidth15, "15"),
                                          Item(cmd::kLineWidth20, "20"),
                                          Item(cmd::kLineWidth30, "30"),
                                          Item(cmd::kLineWidth50, "50"),
                                      });
    // The default and ten numbered states come first, and the separator sets them apart from the
    // two rows that save and manage states. The numbered rows are fixed in code, so offering an
    // eleventh state needs a new command as well as a new row.
    table[64332] = Popup("Reset Palettes", {
                                               Item(cmd::kPaletteStateDefault, "Default"),
                                               Item(cmd::kPaletteState1, "State 1"),
                                               Item(cmd::kPaletteState2, "State 2"),
                                               Item(cmd::kPaletteState3, "State 3"),
                                               Item(cmd::kPaletteState4, "State 4"),
                                               Item(cmd::kPaletteState5, "State 5"),
                                               Item(cmd::kPaletteState6, "State 6"),
                                               Item(cmd::kPaletteState7, "State 7"),
                                               Item(cmd::kPaletteState8, "State 8"),
                                               Item(cmd::kPaletteState9, "State 9"),
                                               Item(cmd::kPaletteState10, "State 10"),
                                               Separator(),
                                               Item(cmd::kPaletteSaveState, "&Save current state..."),
                                               Item(cmd::kPaletteManageStates, "&Manage states..."),
                                           });
    // The Local Database sub-menu has its children inline and a zero id, unlike the score bar's
    // Zoom entry, so it needs no table entry of its own. Its shortcut text follows the tab just as
    // in a top-level row.
    table[64758] = Popup("&Symbol Locator", {
                                                Item(cmd::kLocatorAddImages, "Add New Images..."),
                                                Item(cmd::kLocatorOpen, "Open..."),
                                                Item(cmd::kLocatorRemove, "Remove..."),
                                                Separator(),
                                                Item(cmd::kLocatorSyncNow, "Sync Now"),
                                                Separator(),
                                                Popup("Local Database",
                                                      {
                                                          Item(cmd::kLocatorCleanUp, "Clean Up...\tCtrl+N"),
                                                          Item(cmd::kLocatorDelete, "Delete..."),
                                                      }),
                                                Item(cmd::kLocatorHelp, "Help"),
                                            });
    // The zoom rows use the kZoomWnd commands and not the kZoom commands of entry 63577. Reusing
    // those here would tie the rows to the same actions as the main Zoom menu.
    table[380] = Popup("Scan View Window", {
                                               Item(cmd::kZoomWndShow, "&Show"),
                                               Separator(),
                                               Item(cmd::kZoomWndImageView, "&Image View"),
                                               Item(cmd::kZoomWndZazView, "&Zaz View"),
                                               Separator(),
                                               Item(cmd::kZoomWndNormal, "Zoom &Normal"),
                                               Item(cmd::kZoomWnd50, "Zoom &50%"),
                                               Item(cmd::kZoomWnd25, "Zoom &25%"),
                                           });
    // The finished table is kept as a constant by its one caller in the menu collection. Lookups
    // there return copies of single entries, so adding rows to a fetched menu leaves the table
    // unchanged for the next request.
    return table;
}

} // namespace vq
