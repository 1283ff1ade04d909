// The fixed pop-up menus: the Zoom menu of the score window and the status bar, the score
// view's and the magnifier's context menus, and the palette, voice, line-width and symbol
// locator menus that no menu of the program shows yet.

#include "UI/Menus/MenuTables.h"

namespace vq {

PopupMenuTable BuildPopupMenuTable()
{
    using namespace menu_rows;
    PopupMenuTable table;
    table[22502] = Popup("001", {Item(32876, "Go To...")});
    table[63576] = Popup("&Palettes", {
                                          Item(16384, "&Notes\tF2"),
                                          Item(16387, "&Articulations\tF3"),
                                          Item(16386, "&Clefs and signatures\tF4"),
                                          Item(16385, "&Barlines && Repeats\tF5"),
                                          Item(16389, "&Tempo\tF6"),
                                          Item(16390, "Text and Too&ls\tF7"),
                                          Item(16388, "&Dynamics\tF8"),
                                          Separator(),
                                          Item(32897, "Sh&ow All"),
                                          Item(32898, "&Hide All"),
                                          Item(32877, "R&eset"),
                                          Item(99, "Rec&ycle"),
                                      });
    table[63577] = Popup("&Zoom", {
                                      Item(40270, "8%"),
                                      Item(40271, "10%"),
                                      Item(40272, "12%"),
                                      Item(40273, "14%"),
                                      Item(40274, "16%"),
                                      Item(40275, "20%"),
                                      Item(40276, "25%"),
                                      Item(40277, "33%"),
                                      Item(40278, "50%"),
                                      Item(40279, "100%"),
                                      Item(40280, "200%"),
                                      Item(40281, "400%"),
                                      Item(40282, "800%"),
                                      Item(40283, "1600%"),
                                      Item(40284, "Fit page width"),
                                      Item(40285, "Fit page height"),
                                  });
    // The pop-up id is also the command of its first item; the two are separate name spaces.
    table[64754] = Popup("&Set Voice", {
                                           Item(64754, "Voice 1"),
                                           Item(64755, "Voice 2"),
                                           Item(64756, "Voice 3"),
                                           Item(64757, "Voice 4"),
                                       });
    table[847] = Popup("&Line Width", {
                                          Item(950, "1"),
                                          Item(951, "2"),
                                          Item(952, "3"),
                                          Item(953, "4"),
                                          Item(954, "5"),
                                          Item(955, "7"),
                                          Item(956, "10"),
                                          Item(957, "15"),
                                          Item(958, "20"),
                                          Item(959, "30"),
                                          Item(960, "50"),
                                      });
    table[64332] = Popup("Reset Palettes", {
                                               Item(64313, "Default"),
                                               Item(64314, "State 1"),
                                               Item(64315, "State 2"),
                                               Item(64316, "State 3"),
                                               Item(64317, "State 4"),
                                               Item(64318, "State 5"),
                                               Item(64319, "State 6"),
                                               Item(64320, "State 7"),
                                               Item(64321, "State 8"),
                                               Item(64322, "State 9"),
                                               Item(64323, "State 10"),
                                               Separator(),
                                               Item(64311, "&Save current state..."),
                                               Item(64312, "&Manage states..."),
                                           });
    table[64758] = Popup("&Symbol Locator", {
                                                Item(64268, "Add New Images..."),
                                                Item(64269, "Open..."),
                                                Item(64270, "Remove..."),
                                                Separator(),
                                                Item(64271, "Sync Now"),
                                                Separator(),
                                                Popup("Local Database",
                                                      {
                                                          Item(64272, "Clean Up...\tCtrl+N"),
                                                          Item(64273, "Delete..."),
                                                      }),
                                                Item(64275, "Help"),
                                            });
    table[380] = Popup("Scan View Window", {
                                               Item(288, "&Show"),
                                               Separator(),
                                               Item(64776, "&Image View"),
                                               Item(64777, "&Zaz View"),
                                               Separator(),
                                               Item(285, "Zoom &Normal"),
                                               Item(286, "Zoom &50%"),
                                               Item(287, "Zoom &25%"),
                                           });
    return table;
}

} // namespace vq
