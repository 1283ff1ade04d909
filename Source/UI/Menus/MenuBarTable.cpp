// The menu bars: 128 with no document open, 129 over a score window, 130 over a page image,
// 271 over a karaoke window, 20483 over a MIDI event list, 20752 and 20753 over MIDI frames.
// Each bar holds its own copy of the menus it shares with others.

#include "ResourceTables/CommandIds.h"
#include "UI/Menus/MenuTables.h"

namespace vq {

namespace {

using namespace menu_rows;
using Rows = std::vector<CMenu::MenuNode>;

// Five bars take this File menu: 129, 271, 20483, 20752 and 20753, so a row added here appears in
// all of them. Bars 128 and 130 spell out their own File menus, and a row meant for every bar has
// to be added there as well. Each call builds fresh nodes and returns them by value, so one bar
// can alter its copy without touching another.
CMenu::MenuNode DocumentFileMenu()
{
    // The whole literal is the key the translator looks up, with its ampersand and dots. Changing
    // even the mnemonic letter makes an existing translation miss, and Qt then falls back to the
    // source text, so the row would show English in a translated menu bar.
    return Popup("&File", {
                              Item(cmd::kFileOpen, "&Open..."),
                              Item(cmd::kFileClose, "&Close"),
                              Item(cmd::kShowTaskWindow, "Task Window..."),
                              Separator(),
                              Item(cmd::kFileMruFirst, "Recent ZAZ Files"),
                              Separator(),
                              Item(cmd::kAppExit, "Quit VelzaQuorn 64"),
                          });
}

// Bars 128, 129, 20752 and 20753 use this one-row Edit menu. The event list bar has real editing
// commands and repeats the language row at the head of its own Edit menu instead, so a change to
// the row's text or command has to be made in both places.
CMenu::MenuNode LanguageEditMenu()
{
    return Popup("&Edit", {Item(cmd::kChangeLanguage, "&Change language")});
}

// Every bar except 128 ends up with this menu. Its Task Window row carries the same command as the
// row in the File menus, and in most View menus too. These rows must keep the same command id,
// because that is what ties them to one action and keeps their state alike.
CMenu::MenuNode WindowMenu()
{
    // Mnemonics need to be distinct only within one level of a menu. The outer rows use C and T,
    // and the nested Tile menu uses H, V and S, so a new row here must avoid C and T but may reuse
    // H.
    return Popup("&Window", {
                                Item(cmd::kShowTaskWindow, "Task Window..."),
                                Separator(),
                                Item(cmd::kWindowCascade, "&Cascade"),
                                Popup("&Tile",
                                      {
                                          Item(cmd::kWindowTileHorz, "&Horizontally"),
                                          Item(cmd::kWindowTileVert, "&Vertically"),
                                          Item(cmd::kWindowArrange, "&Smart"),
                                      }),
                                Item(cmd::kTabbedView, "Tabbed View"),
                            });
}

// Returns bare rows rather than a pop-up, because they sit directly in the View menu of bars 129,
// 271, 20483 and 20753 after rows that differ from bar to bar. Join puts them at the end of that
// list.
Rows ViewSwitchingItems()
{
    // The rows bring no separator of their own. Each caller closes its first part with one, so
    // adding a separator at the top here would draw two in a row in all four menus.
    return {
        Item(cmd::kMidiOverview, "&Overview"),
        Item(cmd::kMidiKaraoke, "&Karaoke View"),
        Item(cmd::kMidiPianoroll, "&Piano Roll"),
        Item(cmd::kMidiEventlist, "&Event List"),
    };
}

// Returns the children without a title, since the bars word it differently: 20752 uses "Snap to"
// with no mnemonic, while 20753 and 20483 use "&Snap to". The vector becomes the child list of
// that pop-up as it stands, so no Join is needed.
Rows SnapItems()
{
    // The rows are set two to a source line, but the menu shows one column. It reads left to right
    // and then down: Nothing, Whole, Half, Quarter, Eighth, Eighth Triplet and so on, ten rows in
    // all. A row inserted in the right-hand column therefore lands between its left neighbour and
    // the start of the next line.
    return {
        Item(cmd::kSnapNothing, "Nothing"),     Item(cmd::kSnapWhole, "Whole"),
        Item(cmd::kSnapHalf, "Half"),           Item(cmd::kSnapQuarter, "Quarter"),
        Item(cmd::kSnapEighth, "Eighth"),       Item(cmd::kSnapEighthTriplet, "Eighth Triplet"),
        Item(cmd::kSnapSixteenth, "Sixteenth"), Item(cmd::kSnapSixteenthTriplet, "Sixteenth Triplet"),
        Item(cmd::kSnap32nd, "32nd"),           Item(cmd::kSnap32ndTriplet, "32nd Triplet"),
    };
}

// Nested as the second row in the Help menus of bars 130 and 20483. The Help menus themselves are
// written out in each bar because they differ slightly: 20483 has a separator before the factory
// settings row and 130 does not.
CMenu::MenuNode OnlineHelpMenu()
{
    return Popup("VelzaQuorn Online Help", {
                                               Item(cmd::kHelpTableOfContentsOnline, "Table of Contents"),
                                               Item(cmd::kHelpSearchByKeywordOnline, "Search by keyword"),
                                               Item(cmd::kHelpIndexOnline, "Index"),
                                               Item(cmd::kHelpKeyboardShortcutsOnline, "Keyboard shortcuts"),
                                               Item(cmd::kHelpGettingStartedOnline, "Getting started"),
                                           });
}

// The playback menu of the bars without a score or MIDI window.
CMenu::MenuNode ShortPlaybackMenu()
{
    // All three commands also appear in the longer playback menus, so they stay reachable when the
    // user moves from bar 128 or 130 to a score or MIDI window. Dropping one here removes it from
    // those two bars without affecting the others.
    return Popup("Playback", {
                                 Item(cmd::kMidiDevices, "Playback &Setup..."),
                                 Item(cmd::kMidiPanic, "MIDI Panic"),
                                 Separator(),
                                 Item(cmd::kJukebox, "Jukebox..."),
                             });
}

// The playback menu of the MIDI frame and the karaoke window; only their titles differ.
CMenu::MenuNode MidiPlaybackMenu(const char* pszTitle)
{
    // The title must be an untranslated source text, because Popup translates it. A title that had
    // already been translated would be looked up a second time and not be found. In "&Play\tSpace"
    // the part after the tab is the shortcut, set in its own column by menu convention. It belongs
    // to the same lookup key as the label.
    return Popup(pszTitle, {
                               Item(cmd::kPlayRange, "Set Play &Range..."),
                               Separator(),
                               Item(cmd::kPlayOnOff, "&Play\tSpace"),
                               Item(cmd::kStop, "&Stop"),
                               Item(cmd::kRewind, "&Rewind\t,"),
                               Separator(),
                               Item(cmd::kMidiConsole, "&Playback console..."),
                               Item(cmd::kViewMiniConsole, "Floating &Mini-Console..."),
                               Item(cmd::kMidiDevices, "Playback &Setup..."),
                               Item(cmd::kMidiPanic, "MIDI Panic"),
                               Separator(),
                               Item(cmd::kJukebox, "Jukebox..."),
                           });
}

// With no document open there is nothing to close or arrange, so this File menu has no Close row
// and the bar has no Window menu. The remaining File rows repeat those of DocumentFileMenu and
// have to be kept in step with it by hand.
Rows NoDocumentBar()
{
    // The order of the outer list is the order of the menus in the bar: CreateMenuCollection walks
    // it from front to back and returns one menu for each entry. The entries here and in the other
    // bars must be pop-ups, since a top-level node with a nonzero id is read there as a reference
    // to a pop-up table entry.
    return {
        Popup("&File",
              {
                  Item(cmd::kFileOpen, "&Open..."),
                  Item(cmd::kShowTaskWindow, "Task Window..."),
                  Separator(),
                  Item(cmd::kFileMruFirst, "Recent ZAZ Files"),
                  Separator(),
                  Item(cmd::kAppExit, "Quit VelzaQuorn 64"),
              }),
        LanguageEditMenu(),
        ShortPlaybackMenu(),
    };
}

// The Playback menu is written out instead of coming from MidiPlaybackMenu, because it adds the
// percussion map row and words several shared commands differently, such as "Play-Pause" for
// kPlayOnOff. A command added to the MIDI playback menus does not reach this one by itself.
Rows ScoreWindowBar()
{
    // The View menu is joined from ten rows of its own and the four view-switching rows, fourteen
    // in all, with separators counted. Its Zoom entry holds no children, only the id 63577, which
    // names an entry of the pop-up menu table. That id is a plain number, so the compiler does not
    // notice if the table entry is renumbered.
    return {
        DocumentFileMenu(),
        LanguageEditMenu(),
        Popup("&View",
              Join({{
                        Item(cmd::kShowTaskWindow, "Task Window..."),
                        Popup("Show",
                              {
                                  Item(cmd::kShowActiveStaff, "Active Staff"),
                                  Item(cmd::kShowErrors, "Error Measures"),
                                  Popup("Part Names",
                                        {
                                            Item(cmd::kFirstSystemAbbreviations, "1st System Abbreviations"),
                                            Item(cmd::kPartNamesAndAbbreviations, "Part Names and Abbreviations"),
                                            Item(cmd::kPartNamesOnly, "Part Names Only"),
                                            Item(cmd::kPartAbbreviationsOnly, "Part Abbreviations Only"),
                                            Item(cmd::kPartNumbers, "Part Numbers"),
                                            Item(cmd::kDoNotShow, "Do Not Show"),
                                        }),
                                  Item(cmd::kShowMeasureNumbers, "Measure Numbers"),
                                  Item(cmd::kShowMargins, "Margins"),
                                  Popup("Chord Symbols",
                                        {
                                            Item(cmd::kShowChordNameAndFret, "Show chord name and frets"),
                                            Item(cmd::kShowChordNameOnly, "Show chord name only"),
                                            Item(cmd::kShowChordNone, "None"),
                                            Separator(),
                                            Item(cmd::kChordAlignToSelected, "Align to selected"),
                                        }),
                                  Item(cmd::kEmfModeHidden, "&Hidden Symbols"),
                                  Popup("Lyric",
                                        {
                                            Item(cmd::kLyricShow, "Show"),
                                            Item(cmd::kLyricHide, "Don't show or print"),
                                        }),
                              }),
                        Item(cmd::kImageAssociate, "&Associate Image Files..."),
                        Separator(),
                        Item(cmd::kNextPage, "&Next Page"),
                        Item(cmd::kPrevPage, "&Previous Page"),
                        Item(cmd::kGoto, "&Go To..."),
                        Separator(),
                        PopupOf("&Zoom", 63577),
                        Separator(),
                    },
                    ViewSwitchingItems()})),
        Popup("&Playback",
              {
                  Item(cmd::kPlayRange, "Set Play &Range..."),
                  Separator(),
                  Item(cmd::kPlayOnOff, "Play-Pause\tSpace"),
                  Item(cmd::kStop, "Stop"),
                  Item(cmd::kRewind, "Rewind\t,"),
                  Separator(),
                  Item(cmd::kMidiConsole, "Playback Console..."),
                  Item(cmd::kViewMiniConsole, "Floating &Mini-Console..."),
                  Separator(),
                  Item(cmd::kMidiDevices, "Playback &Setup..."),
                  Item(cmd::kMasterPercussionMap, "Percussion Map..."),
                  Item(cmd::kMidiPanic, "MIDI Panic"),
                  Separator(),
                  Item(cmd::kJukebox, "Jukebox..."),
              }),
        WindowMenu(),
    };
}

// The about text comes in as a finished string, already translated and joined with the program's
// name. It goes through ItemWithText, which stores it as it is, whereas Item would look it up in
// the translator. This bar and the event list bar are the two that have a Help menu and so need
// the parameter.
Rows PageImageBar(const QString& strAboutText)
{
    // The Zoom rows are spelled out here because PopupOf can refer only to a whole table entry and
    // not to part of one. They use the same kZoom commands as entry 63577, from 8% to 400%. A step
    // added or renamed in that range has to be changed in both lists.
    return {
        Popup("&File",
              {
                  Popup("&New",
                        {
                            Item(cmd::kFileNew, "New &Score..."),
                            Item(cmd::kFileNewMidi, "New &MIDI"),
                        }),
                  Item(cmd::kFileOpen, "&Open..."),
                  Item(cmd::kFileClose, "&Close"),
                  Item(cmd::kShowTaskWindow, "Task Window..."),
                  Separator(),
                  Popup("&Scan Music",
                        {
                            Item(cmd::kAcquire, "&Acquire..."),
                            Item(cmd::kSelectScanner, "&Select Scanner..."),
                            Popup("Choose &Interface",
                                  {
                                      Item(cmd::kScanSI, "&VelzaQuorn's"),
                                      Item(cmd::kScanUI, "Apple Image Capture"),
                                  }),
                        }),
                  Item(cmd::kRecognition, "&Recognize..."),
                  Separator(),
                  Item(cmd::kFilePrint, "&Print..."),
                  Separator(),
                  Item(cmd::kFileMruFirst, "Recent ZAZ Files"),
                  Separator(),
                  Item(cmd::kAppExit, "Quit VelzaQuorn 64"),
              }),
        Popup("&Edit",
              {
                  Item(cmd::kEditUndo, "&Undo"),
                  Item(cmd::kEditRedo, "&Redo"),
                  Separator(),
                  Item(cmd::kEditCut, "Cu&t"),
                  Item(cmd::kEditCopy, "&Copy"),
                  Item(cmd::kEditPaste, "&Paste"),
                  Item(cmd::kEditClear, "&Delete"),
                  Item(cmd::kEditSelectAll, "Select &All"),
                  Separator(),
                  Item(cmd::kImageCrop, "&Crop"),
                  Item(cmd::kImageInvert, "&Invert"),
                  Popup("&Rotate",
                        {
                            Item(cmd::kRotateLeft, "&Left"),
                            Item(cmd::kRotateRight, "&Right"),
                            Item(cmd::kRotateAny, "&Any..."),
                        }),
                  Item(cmd::kImageDeletePage, "Delete Pa&ge"),
                  Separator(),
                  Item(cmd::kImageToolSelection, "&Selection"),
                  Item(cmd::kImageToolLine, "&Line"),
                  Item(cmd::kImageToolBrush, "&Brush"),
                  Item(cmd::kImageDeskew, "&Deskew"),
                  Separator(),
                  Popup("Selection &Mode",
                        {
                            Item(cmd::kImageOpaque, "&Opaque"),
                            Item(cmd::kImageTransparent, "&Transparent"),
                        }),
                  Popup("&Pen Color",
                        {
                            Item(cmd::kPenBlack, "&Black"),
                            Item(cmd::kPenWhite, "&White"),
                        }),
                  Separator(),
                  Item(cmd::kConvertToBW, "Convert To B/W"),
              }),
        Popup("&View",
              {
                  Item(cmd::kImageInfo, "Image &Information..."),
                  Separator(),
                  Item(cmd::kNextPage, "&Next Page"),
                  Item(cmd::kPrevPage, "&Previous Page"),
                  Separator(),
                  // A page image zooms in twelve steps, not in the score's sixteen.
                  Popup("&Zoom",
                        {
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
                        }),
              }),
        WindowMenu(),
        ShortPlaybackMenu(),
        Popup("&Help",
              {
                  Item(cmd::kDiscoverVelzaQuorn, "VelzaQuorn music-scanning software..."),
                  OnlineHelpMenu(),
                  Item(cmd::kHelpUpdates, "Check for &Updates..."),
                  Item(cmd::kResetToFactorySettings, "Revert to Factory Settings..."),
                  ItemWithText(cmd::kAppAbout, strAboutText),
              }),
    };
}

// Differs from MidiFrameBar in more than the view-switching rows. It has no Playback menu, no
// Track 0 row and no shuttle row, but it does have the track settings row that MidiFrameBar lacks.
// The two cannot be merged just by making the Join optional.
Rows MidiWithoutViewSwitchingBar()
{
    // The View list is complete in itself and ends with a command, so it is passed straight to
    // Popup. A separator at its end would be left hanging, as no further rows follow.
    return {
        DocumentFileMenu(),
        LanguageEditMenu(),
        Popup("&View",
              {
                  Item(cmd::kShowTaskWindow, "Task Window..."),
                  Item(cmd::kMidiSynchronizeViews, "Sync&hronize"),
                  Item(cmd::kShowActualPlayback, "Show Actual Playback"),
                  Separator(),
                  Item(cmd::kZazView, "ZAZ View"),
              }),
        Popup("&Options",
              {
                  Popup("Snap to", SnapItems()),
                  Item(cmd::kFileSettings, "&File Settings..."),
                  Item(cmd::kTrackSettings, "T&rack..."),
              }),
        WindowMenu(),
    };
}

// Both the view-switching rows and the shared MIDI playback menu are used here, so edits to either
// helper show up in this bar. The Options menu is its own list and shares just the snap rows with
// the other MIDI bars.
Rows MidiFrameBar()
{
    // Join needs a list of lists. The inner braces hold the first part, seven rows ending in a
    // separator, and ViewSwitchingItems is the second part with four, which gives eleven rows in
    // one flat menu. Without Join the four rows could be added only as a sub-menu.
    return {
        DocumentFileMenu(),
        LanguageEditMenu(),
        Popup("&View", Join({{
                                 Item(cmd::kShowTaskWindow, "Task Window..."),
                                 Item(cmd::kShowTrack0, "Show &Track 0"),
                                 Item(cmd::kMidiSynchronizeViews, "Sync&hronize"),
                                 Item(cmd::kShowActualPlayback, "Show Actual Playback"),
                                 Separator(),
                                 Item(cmd::kZazView, "ZAZ View"),
                                 Separator(),
                             },
                             ViewSwitchingItems()})),
        Popup("&Options",
              {
                  Popup("&Snap to", SnapItems()),
                  Item(cmd::kFileSettings, "&File Settings..."),
                  Item(cmd::kShuttleOn, "S&huttle on"),
              }),
        MidiPlaybackMenu("&Playback"),
        WindowMenu(),
    };
}

// The one bar besides 128 and 130 that does without any shared MIDI options: its Options menu
// deals with colours, text size, the ball and scrolling. It also has no Edit menu, so the
// change-language command is absent while this bar is shown.
Rows KaraokeBar()
{
    // The first View part has three rows, the last of them a separator, so Join yields seven. The
    // playback title is passed without an ampersand, unlike in MidiFrameBar, which makes it a
    // different source text with its own translation entry.
    return {
        DocumentFileMenu(),
        Popup("&View", Join({{
                                 Item(cmd::kShowTaskWindow, "Task Window..."),
                                 Item(cmd::kMidiSynchronizeViews, "Sync&hronize"),
                                 Separator(),
                             },
                             ViewSwitchingItems()})),
        Popup("&Options",
              {
                  Popup("&Colors",
                        {
                            Item(cmd::kKaraokeColorBackground, "&Background..."),
                            Item(cmd::kKaraokeColorCurrentLyric, "&Current lyric..."),
                            Item(cmd::kKaraokeColorLyricText, "&Lyric text..."),
                        }),
                  Popup("&Text size",
                        {
                            Item(cmd::kKaraokeTextLargest, "Lar&gest"),
                            Item(cmd::kKaraokeTextLarger, "&Larger"),
                            Item(cmd::kKaraokeTextMedium, "&Medium"),
                            Item(cmd::kKaraokeTextSmaller, "&Smaller"),
                            Item(cmd::kKaraokeTextSmallest, "Sm&allest"),
                        }),
                  Popup("&Ball frequency",
                        {
                            Item(cmd::kKaraokeBallQuarter, "Quarter"),
                            Item(cmd::kKaraokeBallEighth, "Eighth"),
                            Item(cmd::kKaraokeBallSixteenth, "Sixteenth"),
                        }),
                  Popup("&Scrolling",
                        {
                            Item(cmd::kKaraokeScrollLyrics, "&Lyrics..."),
                            Item(cmd::kKaraokeScrollBall, "&Ball"),
                        }),
                  Item(cmd::kKaraokeShowDashes, "Show &dashes"),
              }),
        MidiPlaybackMenu("Playback"),
        WindowMenu(),
    };
}

// Playback is written out because it has a Solo row and places its mnemonics differently, for
// example "Play&back console..." where MidiPlaybackMenu has "&Playback console...". Changes to
// that helper have to be repeated here if the event list should follow.
Rows MidiEventListBar(const QString& strAboutText)
{
    // A braced list hands its elements to the vector as constants, so the nodes are copied, not
    // moved, at each level of nesting. That cost is acceptable because the table is built once and
    // then kept. Calling this function each time a menu opens would repeat all the copies and
    // translations.
    return {
        DocumentFileMenu(),
        Popup("&Edit",
              {
                  Item(cmd::kChangeLanguage, "&Change language"),
                  Separator(),
                  Item(cmd::kMidiSelect, "S&elect..."),
                  Item(cmd::kEditSelectAll, "Select A&ll"),
                  Separator(),
                  Item(cmd::kMidiVelocityDuration, "&Velocity/Duration..."),
                  Popup("Durations",
                        {
                            Item(cmd::kOptionsTimeFormatTick, "Tick Number"),
                            Item(cmd::kOptionsTimeFormatSBT, "Measure:Beat:Tick"),
                        }),
                  Popup("Velocities",
                        {
                            Item(cmd::kOptionsVelocityFormatNumeric, "Value 0-127"),
                            Item(cmd::kOptionsVelocityFormatPercentage, "Percent"),
                        }),
                  Separator(),
                  Item(cmd::kProgramChange, "Pro&gram Change..."),
                  Separator(),
                  Item(cmd::kConvertMidiToZaz, "Convert MIDI to &ZAZ..."),
              }),
        Popup("&View", Join({{
                                 Item(cmd::kShowTaskWindow, "Task Window..."),
                                 Item(cmd::kMidiSynchronizeViews, "Sync&hronize"),
                                 Item(cmd::kShowActualPlayback, "Show Actual Playback"),
                                 Separator(),
                                 Item(cmd::kZazView, "ZAZ View"),
                                 Separator(),
                             },
                             ViewSwitchingItems()})),
        Popup("&Options",
              {
                  Popup("&Snap to", SnapItems()),
                  Item(cmd::kFileSettings, "&File Settings..."),
                  Item(cmd::kTrackSettings, "T&rack..."),
                  Item(cmd::kShuttleOn, "S&huttle on"),
              }),
        Popup("Playback",
              {
                  Item(cmd::kPlayRange, "Set Play &Range..."),
                  Separator(),
                  Item(cmd::kPlayOnOff, "&Play\tSpace"),
                  Item(cmd::kStop, "&Stop"),
                  Item(cmd::kRewind, "Rewind\t,"),
                  Separator(),
                  Item(cmd::kTrackSolo, "&Solo"),
                  Separator(),
                  Item(cmd::kMidiConsole, "Play&back console..."),
                  Item(cmd::kViewMiniConsole, "Floating &Mini-Console..."),
                  Item(cmd::kMidiDevices, "Playback &Setup..."),
                  Item(cmd::kMidiPanic, "MIDI Panic"),
                  Separator(),
                  Item(cmd::kJukebox, "Jukebox..."),
              }),
        WindowMenu(),
        Popup("&Help",
              {
                  Item(cmd::kDiscoverVelzaQuorn, "VelzaQuorn music-scanning software..."),
                  OnlineHelpMenu(),
                  Item(cmd::kHelpUpdates, "Check for &Updates..."),
                  Separator(),
                  Item(cmd::kResetToFactorySettings, "Revert to Factory Settings..."),
                  ItemWithText(cmd::kAppAbout, strAboutText),
              }),
    };
}

} // namespace

// The translator has to be installed before this runs, since the texts are fixed in the nodes as
// they are built. The keys are the ids that callers pass to CreateMenuCollection, and a bar
// missing here leads to an empty menu list and a log entry there, not to a failure.
MenuBarTable BuildMenuBarTable(const QString& strAboutText)
{
    // Indexing a map with a new key first adds an empty row list, and the assignment then moves
    // the built bar into it. Using the same id twice would silently replace the earlier bar, so
    // each id must stay unique.
    MenuBarTable table;
    table[128] = NoDocumentBar();
    table[129] = ScoreWindowBar();
    table[130] = PageImageBar(strAboutText);
    table[271] = KaraokeBar();
    table[20483] = MidiEventListBar(strAboutText);
    // This id and the next differ by one and stand for similar bars: 20752 has neither view
    // switching nor playback, while 20753 has both. Swapping them would compile and still show
    // plausible menus.
    table[20752] = MidiWithoutViewSwitchingBar();
    table[20753] = MidiFrameBar();
    return table;
}

} // namespace vq
