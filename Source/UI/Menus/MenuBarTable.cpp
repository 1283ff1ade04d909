// The menu bars: 128 with no document open, 129 over a score window, 130 over a page image,
// 271 over a karaoke window, 20483 over a MIDI event list, 20752 and 20753 over MIDI frames.
// Each bar holds its own copy of the menus it shares with others.

#include "UI/Menus/MenuTables.h"

namespace vq {

namespace {

using namespace menu_rows;
using Rows = std::vector<CMenu::MenuNode>;

CMenu::MenuNode DocumentFileMenu()
{
    return Popup("&File", {
                              Item(57601, "&Open..."),
                              Item(57602, "&Close"),
                              Item(32899, "Task Window..."),
                              Separator(),
                              Item(57616, "Recent ZAZ Files"),
                              Separator(),
                              Item(57665, "Quit VelzaQuorn 64"),
                          });
}

CMenu::MenuNode LanguageEditMenu()
{
    return Popup("&Edit", {Item(64779, "&Change language")});
}

CMenu::MenuNode WindowMenu()
{
    return Popup("&Window", {
                                Item(32899, "Task Window..."),
                                Separator(),
                                Item(57650, "&Cascade"),
                                Popup("&Tile",
                                      {
                                          Item(57651, "&Horizontally"),
                                          Item(57652, "&Vertically"),
                                          Item(57649, "&Smart"),
                                      }),
                                Item(64309, "Tabbed View"),
                            });
}

Rows ViewSwitchingItems()
{
    return {
        Item(33133, "&Overview"),
        Item(33134, "&Karaoke View"),
        Item(33131, "&Piano Roll"),
        Item(33132, "&Event List"),
    };
}

Rows SnapItems()
{
    return {
        Item(22401, "Nothing"),   Item(22402, "Whole"),
        Item(22403, "Half"),      Item(22406, "Quarter"),
        Item(22404, "Eighth"),    Item(22405, "Eighth Triplet"),
        Item(22407, "Sixteenth"), Item(22408, "Sixteenth Triplet"),
        Item(22409, "32nd"),      Item(22410, "32nd Triplet"),
    };
}

CMenu::MenuNode OnlineHelpMenu()
{
    return Popup("VelzaQuorn Online Help", {
                                               Item(648007, "Table of Contents"),
                                               Item(648008, "Search by keyword"),
                                               Item(648009, "Index"),
                                               Item(648010, "Keyboard shortcuts"),
                                               Item(648011, "Getting started"),
                                           });
}

// The playback menu of the bars without a score or MIDI window.
CMenu::MenuNode ShortPlaybackMenu()
{
    return Popup("Playback", {
                                 Item(22433, "Playback &Setup..."),
                                 Item(22444, "MIDI Panic"),
                                 Separator(),
                                 Item(22445, "Jukebox..."),
                             });
}

// The playback menu of the MIDI frame and the karaoke window; only their titles differ.
CMenu::MenuNode MidiPlaybackMenu(const char* pszTitle)
{
    return Popup(pszTitle, {
                               Item(32881, "Set Play &Range..."),
                               Separator(),
                               Item(32869, "&Play\tSpace"),
                               Item(32870, "&Stop"),
                               Item(32871, "&Rewind\t,"),
                               Separator(),
                               Item(32872, "&Playback console..."),
                               Item(32935, "Floating &Mini-Console..."),
                               Item(22433, "Playback &Setup..."),
                               Item(22444, "MIDI Panic"),
                               Separator(),
                               Item(22445, "Jukebox..."),
                           });
}

Rows NoDocumentBar()
{
    return {
        Popup("&File",
              {
                  Item(57601, "&Open..."),
                  Item(32899, "Task Window..."),
                  Separator(),
                  Item(57616, "Recent ZAZ Files"),
                  Separator(),
                  Item(57665, "Quit VelzaQuorn 64"),
              }),
        LanguageEditMenu(),
        ShortPlaybackMenu(),
    };
}

Rows ScoreWindowBar()
{
    return {
        DocumentFileMenu(),
        LanguageEditMenu(),
        Popup("&View", Join({{
                                 Item(32899, "Task Window..."),
                                 Popup("Show",
                                       {
                                           Item(32918, "Active Staff"),
                                           Item(32960, "Error Measures"),
                                           Popup("Part Names",
                                                 {
                                                     Item(63585, "1st System Abbreviations"),
                                                     Item(63580, "Part Names and Abbreviations"),
                                                     Item(63581, "Part Names Only"),
                                                     Item(63582, "Part Abbreviations Only"),
                                                     Item(63583, "Part Numbers"),
                                                     Item(63584, "Do Not Show"),
                                                 }),
                                           Item(63591, "Measure Numbers"),
                                           Item(64310, "Margins"),
                                           Popup("Chord Symbols",
                                                 {
                                                     Item(63592, "Show chord name and frets"),
                                                     Item(63593, "Show chord name only"),
                                                     Item(63595, "None"),
                                                     Separator(),
                                                     Item(63594, "Align to selected"),
                                                 }),
                                           Item(33159, "&Hidden Symbols"),
                                           Popup("Lyric",
                                                 {
                                                     Item(63543, "Show"),
                                                     Item(63544, "Don't show or print"),
                                                 }),
                                       }),
                                 Item(32814, "&Associate Image Files..."),
                                 Separator(),
                                 Item(32808, "&Next Page"),
                                 Item(32807, "&Previous Page"),
                                 Item(32876, "&Go To..."),
                                 Separator(),
                                 PopupOf("&Zoom", 63577),
                                 Separator(),
                             },
                             ViewSwitchingItems()})),
        Popup("&Playback",
              {
                  Item(32881, "Set Play &Range..."),
                  Separator(),
                  Item(32869, "Play-Pause\tSpace"),
                  Item(32870, "Stop"),
                  Item(32871, "Rewind\t,"),
                  Separator(),
                  Item(32872, "Playback Console..."),
                  Item(32935, "Floating &Mini-Console..."),
                  Separator(),
                  Item(22433, "Playback &Setup..."),
                  Item(22446, "Percussion Map..."),
                  Item(22444, "MIDI Panic"),
                  Separator(),
                  Item(22445, "Jukebox..."),
              }),
        WindowMenu(),
    };
}

Rows PageImageBar(const QString& strAboutText)
{
    return {
        Popup("&File",
              {
                  Popup("&New",
                        {
                            Item(57600, "New E&NF..."),
                            Item(32923, "New &MIDI"),
                        }),
                  Item(57601, "&Open..."),
                  Item(57602, "&Close"),
                  Item(32899, "Task Window..."),
                  Separator(),
                  Popup("&Scan Music",
                        {
                            Item(32867, "&Acquire..."),
                            Item(32868, "&Select Scanner..."),
                            Popup("Choose &Interface",
                                  {
                                      Item(32949, "&VelzaQuorn's"),
                                      Item(32950, "Apple Image Capture"),
                                  }),
                        }),
                  Item(32863, "&Recognize..."),
                  Separator(),
                  Item(57607, "&Print..."),
                  Separator(),
                  Item(57616, "Recent ZAZ Files"),
                  Separator(),
                  Item(57665, "Quit VelzaQuorn 64"),
              }),
        Popup("&Edit",
              {
                  Item(57643, "&Undo"),
                  Item(57644, "&Redo"),
                  Separator(),
                  Item(57635, "Cu&t"),
                  Item(57634, "&Copy"),
                  Item(57637, "&Paste"),
                  Item(57632, "&Delete"),
                  Item(57642, "Select &All"),
                  Separator(),
                  Item(32805, "&Crop"),
                  Item(32771, "&Invert"),
                  Popup("&Rotate",
                        {
                            Item(142, "&Left"),
                            Item(143, "&Right"),
                            Item(141, "&Any..."),
                        }),
                  Item(365, "Delete Pa&ge"),
                  Separator(),
                  Item(371, "&Selection"),
                  Item(372, "&Line"),
                  Item(373, "&Brush"),
                  Item(374, "&Deskew"),
                  Separator(),
                  Popup("Selection &Mode",
                        {
                            Item(32801, "&Opaque"),
                            Item(32797, "&Transparent"),
                        }),
                  Popup("&Pen Color",
                        {
                            Item(32798, "&Black"),
                            Item(32802, "&White"),
                        }),
                  Separator(),
                  Item(34107, "Convert To B/W"),
              }),
        Popup("&View",
              {
                  Item(32815, "Image &Information..."),
                  Separator(),
                  Item(32808, "&Next Page"),
                  Item(32807, "&Previous Page"),
                  Separator(),
                  // A page image zooms in twelve steps, not in the score's sixteen.
                  Popup("&Zoom",
                        {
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
                        }),
              }),
        WindowMenu(),
        ShortPlaybackMenu(),
        Popup("&Help",
              {
                  Item(356, "VelzaQuorn music-scanning software..."),
                  OnlineHelpMenu(),
                  Item(336, "Check for &Updates..."),
                  Item(64526, "Revert to Factory Settings..."),
                  ItemWithText(57664, strAboutText),
              }),
    };
}

Rows MidiWithoutViewSwitchingBar()
{
    return {
        DocumentFileMenu(),
        LanguageEditMenu(),
        Popup("&View",
              {
                  Item(32899, "Task Window..."),
                  Item(22400, "Sync&hronize"),
                  Item(33216, "Show Actual Playback"),
                  Separator(),
                  Item(33224, "ZAZ View"),
              }),
        Popup("&Options",
              {
                  Popup("Snap to", SnapItems()),
                  Item(22418, "&File Settings..."),
                  Item(22419, "T&rack..."),
              }),
        WindowMenu(),
    };
}

Rows MidiFrameBar()
{
    return {
        DocumentFileMenu(),
        LanguageEditMenu(),
        Popup("&View", Join({{
                                 Item(32899, "Task Window..."),
                                 Item(32940, "Show &Track 0"),
                                 Item(22400, "Sync&hronize"),
                                 Item(33216, "Show Actual Playback"),
                                 Separator(),
                                 Item(33224, "ZAZ View"),
                                 Separator(),
                             },
                             ViewSwitchingItems()})),
        Popup("&Options",
              {
                  Popup("&Snap to", SnapItems()),
                  Item(22418, "&File Settings..."),
                  Item(32924, "S&huttle on"),
              }),
        MidiPlaybackMenu("&Playback"),
        WindowMenu(),
    };
}

Rows KaraokeBar()
{
    return {
        DocumentFileMenu(),
        Popup("&View", Join({{
                                 Item(32899, "Task Window..."),
                                 Item(22400, "Sync&hronize"),
                                 Separator(),
                             },
                             ViewSwitchingItems()})),
        Popup("&Options",
              {
                  Popup("&Colors",
                        {
                            Item(57406, "&Background..."),
                            Item(57407, "&Current lyric..."),
                            Item(57408, "&Lyric text..."),
                        }),
                  Popup("&Text size",
                        {
                            Item(57394, "Lar&gest"),
                            Item(57395, "&Larger"),
                            Item(57396, "&Medium"),
                            Item(57397, "&Smaller"),
                            Item(57398, "Sm&allest"),
                        }),
                  Popup("&Ball frequency",
                        {
                            Item(57399, "Quarter"),
                            Item(57400, "Eighth"),
                            Item(57401, "Sixteenth"),
                        }),
                  Popup("&Scrolling",
                        {
                            Item(57403, "&Lyrics..."),
                            Item(57404, "&Ball"),
                        }),
                  Item(57402, "Show &dashes"),
              }),
        MidiPlaybackMenu("Playback"),
        WindowMenu(),
    };
}

Rows MidiEventListBar(const QString& strAboutText)
{
    return {
        DocumentFileMenu(),
        Popup("&Edit",
              {
                  Item(64779, "&Change language"),
                  Separator(),
                  Item(22458, "S&elect..."),
                  Item(57642, "Select A&ll"),
                  Separator(),
                  Item(22465, "&Velocity/Duration..."),
                  Popup("Durations",
                        {
                            Item(22416, "Tick Number"),
                            Item(22417, "Measure:Beat:Tick"),
                        }),
                  Popup("Velocities",
                        {
                            Item(22414, "Value 0-127"),
                            Item(22415, "Percent"),
                        }),
                  Separator(),
                  Item(22464, "Pro&gram Change..."),
                  Separator(),
                  Item(32890, "Convert MIDI to &ZAZ..."),
              }),
        Popup("&View", Join({{
                                 Item(32899, "Task Window..."),
                                 Item(22400, "Sync&hronize"),
                                 Item(33216, "Show Actual Playback"),
                                 Separator(),
                                 Item(33224, "ZAZ View"),
                                 Separator(),
                             },
                             ViewSwitchingItems()})),
        Popup("&Options",
              {
                  Popup("&Snap to", SnapItems()),
                  Item(22418, "&File Settings..."),
                  Item(22419, "T&rack..."),
                  Item(32924, "S&huttle on"),
              }),
        Popup("Playback",
              {
                  Item(32881, "Set Play &Range..."),
                  Separator(),
                  Item(32869, "&Play\tSpace"),
                  Item(32870, "&Stop"),
                  Item(32871, "Rewind\t,"),
                  Separator(),
                  Item(22455, "&Solo"),
                  Separator(),
                  Item(32872, "Play&back console..."),
                  Item(32935, "Floating &Mini-Console..."),
                  Item(22433, "Playback &Setup..."),
                  Item(22444, "MIDI Panic"),
                  Separator(),
                  Item(22445, "Jukebox..."),
              }),
        WindowMenu(),
        Popup("&Help",
              {
                  Item(356, "VelzaQuorn music-scanning software..."),
                  OnlineHelpMenu(),
                  Item(336, "Check for &Updates..."),
                  Separator(),
                  Item(64526, "Revert to Factory Settings..."),
                  ItemWithText(57664, strAboutText),
              }),
    };
}

} // namespace

MenuBarTable BuildMenuBarTable(const QString& strAboutText)
{
    MenuBarTable table;
    table[128] = NoDocumentBar();
    table[129] = ScoreWindowBar();
    table[130] = PageImageBar(strAboutText);
    table[271] = KaraokeBar();
    table[20483] = MidiEventListBar(strAboutText);
    table[20752] = MidiWithoutViewSwitchingBar();
    table[20753] = MidiFrameBar();
    return table;
}

} // namespace vq
