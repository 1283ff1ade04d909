/*
 * Answers which image a themed button shows, given its id, its state or icon style, its button
 * type and whether it is small. A state is first turned into an icon style by the concrete theme,
 * and the number of that style is the column read from a row of eight images. Two tables hold the
 * rows; they are filled on first use and stay unchanged afterwards, so no set-up call is needed.
 * For a small button the small table is tried first, and an id it lacks falls through to the main
 * table, where the button type chooses among several rows of one id. An unknown id or style gives
 * 0.
 */
#include "ResourceTables/CommandIds.h"
#include "UI/Themes/Theme.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <map>

// The icon ids of every themed button: per command or button look a row of eight icon ids,
// one per icon style. Most rows follow from the id of the "_color" file of a three-file icon;
// the console, voice and status-bar rows are listed in full.

namespace vq {

namespace {

using IconRow = std::array<int32_t, 8>;

// A three-file icon as the styles use it: both themes show "_white" when pressed, the dark
// theme always; "_grey" when disabled.
constexpr IconRow ThreeIdRow(int32_t nColor, int32_t nWhite, int32_t nGrey)
{
    // The positions follow the numbers of IconStyle: light normal, hover, pressed, disabled, then
    // the same four for dark. So light hover looks like light normal, and the dark theme changes
    // its picture for the disabled state alone. The three ids are passed separately because they
    // need not be neighbours: the second row of cmd::kFileNew takes 41709, 41710 and 64242, which
    // gives {41709, 41709, 41710, 64242, 41710, 41710, 41710, 64242}. Reordering IconStyle would
    // mean reordering this list and the rows written out in full.
    return {nColor, nColor, nWhite, nGrey, nWhite, nWhite, nWhite, nGrey};
}

// Tool-bar images are numbered white, colour, grey.
constexpr IconRow ToolBarRow(int32_t nColor)
{
    // The argument is the middle number of the three, not the first. ToolBarRow(521) uses 520 as
    // white and 522 as grey, so the row becomes {521, 521, 520, 522, 520, 520, 520, 522}. Nothing
    // checks that the neighbouring ids belong to the same icon; a base that is off by one still
    // compiles and shows a wrong picture.
    return ThreeIdRow(nColor, nColor - 1, nColor + 1);
}

// Palette images are numbered colour, white, grey.
constexpr IconRow PaletteRow(int32_t nColor)
{
    // Here the argument is the lowest of the three numbers. PaletteRow(64729) gives {64729, 64729,
    // 64730, 64731, 64730, 64730, 64730, 64731}. The choice between this helper and ToolBarRow
    // depends on how the images are numbered, not on where the button sits: cmd::kNewMidiView and
    // cmd::kViewMiniConsole are commands, yet their images run colour, white, grey and so use this
    // one.
    return ThreeIdRow(nColor, nColor + 1, nColor + 2);
}

// One line of the source lists from which both tables are filled. It is a plain aggregate of
// constants, so the long lists can be constexpr arrays, and the maps that allow searching by id
// are built from them at run time.
struct TableRow
{
    // The key a button asks with: a command constant or the plain number of a button look. Both
    // kinds share one number space, so a new look must not take a number already used by a
    // command, or its row would join that command's rows instead of standing alone.
    int32_t nID;
    // Image ids indexed by the number of an IconStyle, for example column 2 for LightPressed and
    // column 7 for DarkDisabled. These are the values handed back to callers, whereas nID is used
    // just for the search.
    IconRow row;
};

// An id with two rows keeps them in this order: the tool-bar row first, then the palette or
// task-window row; a button type picks the row of its number, or the last.
const std::multimap<int32_t, IconRow>& ButtonTable()
{
    // A function-local static is built the first time control passes here, and the language makes
    // other threads wait until that is done. Because it is not a global, a lookup made while other
    // static objects are still being constructed also finds a complete table.
    static const std::multimap<int32_t, IconRow> s_table = [] {
        // The order of lines matters just between rows of the same id; rows of different ids may
        // stand anywhere. For 16529 the row of 585 comes before the row of 41569, so type ToolBar
        // gets the first and Palette the second; swapping them would exchange the icons of the two
        // places. A further row for an id belongs at the position that equals its button type
        // number. Several ids may share images, as the two narrow undo and redo ids do with 674,
        // and a row may repeat one id eight times to look the same in each style.
        static constexpr TableRow kRows[] = {
            {cmd::kVoiceMode, {645, 647, 644, 646, 64794, 64794, 64793, 647895}},
            {cmd::kVoiceNum, {629, 631, 628, 630, 64782, 64782, 64781, 64783}},
            {647906, {633, 635, 632, 634, 64785, 64785, 64784, 64786}},
            {647907, {637, 639, 636, 638, 64788, 64788, 64787, 64789}},
            {647908, {641, 643, 640, 642, 64791, 64791, 64790, 64792}},
            {cmd::kMiniConsoleRewind, {661, 663, 660, 662, 647914, 647916, 647913, 647915}},
            {cmd::kMiniConsoleStop, {665, 667, 664, 666, 647918, 647920, 647917, 647919}},
            {cmd::kMiniConsolePlay, {653, 655, 652, 654, 647910, 647912, 647909, 647911}},
            {647967, {64262, 64264, 64263, 64265, 647937, 647940, 647938, 647939}},
            {647968, {20815, 64266, 20814, 64267, 647955, 64266, 647954, 64267}},
            {647970, {64258, 64260, 64259, 64261, 647933, 647936, 647934, 647935}},
            {647971, {64281, 64283, 64280, 64282, 647926, 647928, 647925, 647927}},
            {647972, {64285, 64287, 64284, 64286, 647930, 647932, 647929, 647931}},
            {647973, {64277, 64279, 64276, 64278, 647922, 647924, 647921, 647923}},
            {647988, {647980, 647982, 647981, 647983, 647984, 647987, 647985, 647986}},
            {cmd::kLongView, {40916, 40917, 40918, 40919, 647905, 647905, 647905, 647904}},
            {cmd::kFacingView, {40912, 40913, 40914, 40915, 647903, 647903, 647903, 647902}},
            {cmd::kHorizontalView, {40904, 40905, 40906, 40907, 647899, 647899, 647899, 647898}},
            {cmd::kVerticalView, {40908, 40909, 40910, 40911, 647901, 647901, 647901, 647900}},
            {cmd::kAddEmptyPages, {40900, 40901, 40902, 40903, 647897, 647897, 647897, 647896}},
            {41096, {41096, 41096, 41096, 41096, 41096, 41096, 41096, 41096}},
            {41744, {41744, 41744, 41744, 41744, 41744, 41744, 41744, 41744}},
            {cmd::kLocatorSyncNow, {878, 878, 879, 880, 879, 879, 879, 880}},
            {cmd::kLocatorHelp, {882, 882, 883, 884, 883, 883, 883, 884}},
            {cmd::kFileOpen, ToolBarRow(521)},                                  // Open
            {cmd::kFileSave, ToolBarRow(549)},                                  // Save
            {cmd::kAcquire, ToolBarRow(553)},                                   // Scan
            {cmd::kRecognition, ToolBarRow(537)},                               // Recognize
            {cmd::kFileNew, ToolBarRow(513)},                                   // New
            {34109, ToolBarRow(814)},                                           // Print Preview
            {34103, ToolBarRow(718)},                                           // Burn to CD
            {32925, PaletteRow(64729)},                                         // XML_Save
            {64719, PaletteRow(64720)},                                         // Export to MP3
            {cmd::kFilePrint, ToolBarRow(533)},                                 // Print
            {cmd::kImageZoom, ToolBarRow(561)},                                 // Zoom
            {cmd::kImageCrop, ToolBarRow(810)},                                 // Crop Region
            {cmd::kImageDeskew, ToolBarRow(774)},                               // Deskew
            {cmd::kImageToolSelection, ToolBarRow(798)},                        // Select Region
            {cmd::kImageInvert, ToolBarRow(790)},                               // Invert Color
            {cmd::kImageDeletePage, ToolBarRow(770)},                           // Delete Page
            {cmd::kImageToolBrush, ToolBarRow(786)},                            // Free Draw
            {cmd::kImageToolLine, ToolBarRow(794)},                             // Line Draw
            {33194, ToolBarRow(778)},                                           // Line Width
            {33173, ToolBarRow(782)},                                           // Erase
            {cmd::kRotateLeft, ToolBarRow(802)},                                // Rotate Left
            {cmd::kRotateRight, ToolBarRow(806)},                               // Rotate Right
            {cmd::kConvertToBW, ToolBarRow(766)},                               // Adjust Gray
            {cmd::kEditCut, ToolBarRow(509)},                                   // Cut
            {cmd::kEditCopy, ToolBarRow(505)},                                  // Copy
            {cmd::kEditPaste, ToolBarRow(525)},                                 // Paste
            {cmd::kGrCtVelocityData, ToolBarRow(589)},                          // Velocity
            {cmd::kGrCtTempoData, ToolBarRow(581)},                             // Tempo
            {cmd::kShuttleOn, ToolBarRow(714)},                                 // ShuttleToggle
            {cmd::kRecord, ToolBarRow(706)},                                    // RecordNewZAZ
            {cmd::kRecordNew, ToolBarRow(710)},                                 // RecordNewTrack
            {cmd::kNewMidiView, PaletteRow(874)},                               // MIDIView
            {cmd::kEditUndo, ToolBarRow(565)},                                  // Undo
            {cmd::kEmfHand, ToolBarRow(609)},                                   // Reposition
            {cmd::kEmfSelect, ToolBarRow(625)},                                 // Selector
            {cmd::kPrevPage, ToolBarRow(529)},                                  // Back Page
            {cmd::kNextPage, ToolBarRow(517)},                                  // Next Page
            {cmd::kEmfArrow, ToolBarRow(621)},                                  // Properties
            {cmd::kEmfModeInsert, ToolBarRow(613)},                             // Insert
            {cmd::kEmfModeDelete, ToolBarRow(601)},                             // Delete
            {cmd::kTranspose, ToolBarRow(678)},                                 // Transpose
            {16529, ToolBarRow(585)},                                           // Text Edit
            {16530, ToolBarRow(577)},                                           // Lyric Edit
            {16531, ToolBarRow(569)},                                           // Chord Symbols
            {22460, ToolBarRow(682)},                                           // DeleteTrack
            {cmd::kEditUndoNarrow, ToolBarRow(674)},                            // NarrowButton
            {cmd::kEditRedo, ToolBarRow(541)},                                  // Redo
            {cmd::kEditRedoNarrow, ToolBarRow(674)},                            // NarrowButton
            {cmd::kPaletteReset, ToolBarRow(545)},                              // Reset Workspace
            {cmd::kWindowTileHorz, ToolBarRow(557)},                            // Tile Windows
            {647958, ToolBarRow(649)},                                          // All Voices Black
            {32819, ToolBarRow(871)},                                           // System Manager
            {cmd::kScoreStruc, ToolBarRow(867)},                                // Score Structure
            {cmd::kEmfModeHidden, ToolBarRow(573)},                             // Hidden Objects
            {33162, ToolBarRow(887)},                                           // Hidden Objects_hidden
            {cmd::kUnifyScore, ToolBarRow(758)},                                // Unify Key Time
            {cmd::kEmfModeAutoPunctuation, ToolBarRow(597)},                    // Auto Space
            {cmd::kEmfModeAutoBeams, ToolBarRow(593)},                          // Auto Beam
            {647965, ToolBarRow(64334)},                                        // NarrowButtonLeft
            {647966, ToolBarRow(64338)},                                        // NarrowButtonRight
            {cmd::kAutomaticDrumTrack, ToolBarRow(605)},                        // Drum Pattern
            {cmd::kMidiConsole, ToolBarRow(617)},                               // Playback Console
            {cmd::kNativePluginEditor, ToolBarRow(849)},                        // Audio Units
            {cmd::kMidiKaraoke, ToolBarRow(686)},                               // Karaoke
            {cmd::kProgramChange, ToolBarRow(853)},                             // Instrument Change
            {cmd::kMidiOverview, ToolBarRow(694)},                              // View MIDI
            {cmd::kMidiPianoroll, ToolBarRow(698)},                             // Piano_Roll
            {cmd::kMidiEventlist, ToolBarRow(690)},                             // Event_List
            {cmd::kViewMiniConsole, PaletteRow(64708)},                         // MiniConsole
            {cmd::kAcquire, ThreeIdRow(41721, 41722, 64241)},                   // Task_Scan
            {cmd::kRecognition, ThreeIdRow(41718, 41719, 64239)},               // Task_Recog
            {cmd::kFileNew, ThreeIdRow(41709, 41710, 64242)},                   // Task_New
            {cmd::kFileOpenRecentZaz, ThreeIdRow(41712, 41713, 64237)},         // Task_OpenRecent
            {cmd::kFileOpenZaz, ThreeIdRow(41697, 41698, 64238)},               // Task_BrowseFiles
            {cmd::kFileOpenImage, ThreeIdRow(41700, 41701, 64240)},             // Task_ImageEdit
            {cmd::kHelpTableOfContentsOnline, ThreeIdRow(64305, 64306, 64308)}, // Task_Help
            {cmd::kFileOpenMidiConvert, ThreeIdRow(41703, 41704, 64244)},       // Task_ImportMidiFile
            {647959, ThreeIdRow(1024, 1025, 64294)},                            // guch_dot
            {647960, ThreeIdRow(1028, 1029, 64300)},                            // guch_x
            {647961, ThreeIdRow(1032, 1033, 64298)},                            // guch_arc
            {647962, ThreeIdRow(1036, 1037, 64290)},                            // guch_fret
            {647963, ThreeIdRow(1040, 1041, 64292)},                            // guch_copy
            {647964, ThreeIdRow(1044, 1045, 64296)},                            // guch_paste
            {64703, PaletteRow(64704)},                                         // LastSelected
            {64349, PaletteRow(64350)},                                         // openSelector
            {16447, PaletteRow(41229)},                                         // c01
            {16452, PaletteRow(41245)},                                         // c05
            {16453, PaletteRow(41249)},                                         // c06
            {16448, PaletteRow(41233)},                                         // c02
            {16454, PaletteRow(41253)},                                         // c07
            {16455, PaletteRow(41257)},                                         // c08
            {16450, PaletteRow(41237)},                                         // c03
            {16451, PaletteRow(41269)},                                         // c11
            {16449, PaletteRow(41273)},                                         // c12
            {16578, PaletteRow(647974)},                                        // c13
            {16546, PaletteRow(41261)},                                         // c09
            {16547, PaletteRow(41265)},                                         // c10
            {16479, PaletteRow(41297)},                                         // s06
            {16474, PaletteRow(41277)},                                         // s01
            {16475, PaletteRow(41281)},                                         // s02
            {16476, PaletteRow(41285)},                                         // s03
            {16477, PaletteRow(41289)},                                         // s04
            {16478, PaletteRow(41293)},                                         // s05
            {16480, PaletteRow(41301)},                                         // s07
            {16481, PaletteRow(41305)},                                         // s08
            {16497, PaletteRow(41309)},                                         // s09
            {16490, PaletteRow(41317)},                                         // s11
            {16482, PaletteRow(41313)},                                         // s10
            {16483, PaletteRow(41321)},                                         // s12
            {16484, PaletteRow(41329)},                                         // s14
            {16485, PaletteRow(41337)},                                         // s16
            {16486, PaletteRow(41345)},                                         // s18
            {16487, PaletteRow(41353)},                                         // s20
            {16488, PaletteRow(41361)},                                         // s22
            {16489, PaletteRow(41369)},                                         // s24
            {16491, PaletteRow(41325)},                                         // s13
            {16492, PaletteRow(41333)},                                         // s15
            {16493, PaletteRow(41341)},                                         // s17
            {16494, PaletteRow(41349)},                                         // s19
            {16495, PaletteRow(41357)},                                         // s21
            {16496, PaletteRow(41365)},                                         // s23
            {16456, PaletteRow(41441)},                                         // b20
            {16457, PaletteRow(41449)},                                         // b01
            {16459, PaletteRow(41373)},                                         // b02
            {16460, PaletteRow(41377)},                                         // b03
            {16461, PaletteRow(41381)},                                         // b04
            {16458, PaletteRow(41385)},                                         // b05
            {16468, PaletteRow(41389)},                                         // b06
            {16469, PaletteRow(41393)},                                         // b07
            {16473, PaletteRow(41397)},                                         // b08
            {16467, PaletteRow(41425)},                                         // b16
            {16465, PaletteRow(41401)},                                         // b09
            {16463, PaletteRow(41409)},                                         // b10
            {16470, PaletteRow(41413)},                                         // b11
            {16462, PaletteRow(41405)},                                         // b12
            {16464, PaletteRow(41417)},                                         // b13
            {16559, PaletteRow(41421)},                                         // b14
            {16560, PaletteRow(41445)},                                         // b15
            {16466, PaletteRow(41429)},                                         // b17
            {16471, PaletteRow(41433)},                                         // b18
            {16472, PaletteRow(41437)},                                         // b19
            {16403, PaletteRow(41012)},                                         // nuta04
            {16400, PaletteRow(41000)},                                         // nuta01
            {16401, PaletteRow(41004)},                                         // nuta02
            {16402, PaletteRow(41008)},                                         // nuta03
            {16404, PaletteRow(41016)},                                         // nuta05
            {16405, PaletteRow(41020)},                                         // nuta06
            {16406, PaletteRow(41024)},                                         // nuta07
            {16407, PaletteRow(41028)},                                         // nuta09
            {16408, PaletteRow(41032)},                                         // nuta10
            {16409, PaletteRow(41036)},                                         // nuta11
            {16410, PaletteRow(41044)},                                         // nuta12
            {16412, PaletteRow(41040)},                                         // nuta13
            {16411, PaletteRow(41048)},                                         // nuta14
            {16413, PaletteRow(41052)},                                         // nuta15
            {16574, PaletteRow(64341)},                                         // acciaccatura
            {16575, PaletteRow(64345)},                                         // appoggiatura
            {16432, PaletteRow(41056)},                                         // nuta16
            {16433, PaletteRow(41060)},                                         // nuta17
            {16415, PaletteRow(41068)},                                         // nuta19
            {16414, PaletteRow(41064)},                                         // nuta18
            {16421, PaletteRow(41092)},                                         // nuta25
            {16425, PaletteRow(41205)},                                         // r05
            {16431, PaletteRow(41189)},                                         // r01
            {16422, PaletteRow(41193)},                                         // r02
            {16423, PaletteRow(41197)},                                         // r03
            {16424, PaletteRow(41201)},                                         // r04
            {16426, PaletteRow(41209)},                                         // r06
            {16427, PaletteRow(41213)},                                         // r07
            {16428, PaletteRow(41217)},                                         // r08
            {16429, PaletteRow(41221)},                                         // r09
            {16430, PaletteRow(41225)},                                         // r10
            {16499, PaletteRow(41165)},                                         // rytm02
            {16498, PaletteRow(41161)},                                         // rytm01
            {16500, PaletteRow(41169)},                                         // rytm03
            {16501, PaletteRow(41173)},                                         // rytm04
            {16502, PaletteRow(41177)},                                         // rytm05
            {16561, PaletteRow(41181)},                                         // rytm07
            {16503, PaletteRow(41185)},                                         // rytm08
            {16416, PaletteRow(41072)},                                         // nuta20
            {16417, PaletteRow(41076)},                                         // nuta21
            {16418, PaletteRow(41080)},                                         // nuta22
            {16419, PaletteRow(41084)},                                         // nuta23
            {16420, PaletteRow(41088)},                                         // nuta24
            {16436, PaletteRow(41097)},                                         // n01
            {16548, PaletteRow(41101)},                                         // n02
            {16439, PaletteRow(41105)},                                         // n03
            {16434, PaletteRow(41109)},                                         // n04
            {16435, PaletteRow(41113)},                                         // n05
            {16437, PaletteRow(41117)},                                         // n06
            {16438, PaletteRow(41121)},                                         // n07
            {16440, PaletteRow(41125)},                                         // n08
            {16441, PaletteRow(41129)},                                         // n12
            {16442, PaletteRow(41133)},                                         // n13
            {16443, PaletteRow(41137)},                                         // n14
            {16444, PaletteRow(41141)},                                         // n16
            {16445, PaletteRow(41145)},                                         // n17
            {16446, PaletteRow(41149)},                                         // n18
            {16564, PaletteRow(41728)},                                         // n22
            {16565, PaletteRow(41732)},                                         // n23
            {16566, PaletteRow(41736)},                                         // n24
            {16567, PaletteRow(41740)},                                         // n25
            {16556, PaletteRow(41153)},                                         // n19
            {16557, PaletteRow(41157)},                                         // n20
            {16563, PaletteRow(41724)},                                         // n21
            {16534, PaletteRow(41657)},                                         // tt28
            {16535, PaletteRow(41689)},                                         // tt37
            {16532, PaletteRow(41685)},                                         // tt35
            {16533, PaletteRow(41677)},                                         // tt33
            {16549, PaletteRow(41661)},                                         // tt29
            {16550, PaletteRow(41665)},                                         // tt30
            {16528, PaletteRow(41497)},                                         // t12
            {16522, PaletteRow(41469)},                                         // t05
            {16518, PaletteRow(41453)},                                         // t01
            {16519, PaletteRow(41457)},                                         // t02
            {16520, PaletteRow(41461)},                                         // t03
            {16521, PaletteRow(41465)},                                         // t04
            {16523, PaletteRow(41473)},                                         // t06
            {16524, PaletteRow(41477)},                                         // t07
            {16525, PaletteRow(41481)},                                         // t08
            {16562, PaletteRow(41693)},                                         // t13
            {16527, PaletteRow(41489)},                                         // t10
            {16552, PaletteRow(41493)},                                         // t11
            {16526, PaletteRow(41485)},                                         // t09
            {16504, PaletteRow(41561)},                                         // d16
            {16505, PaletteRow(41565)},                                         // d17
            {16506, PaletteRow(41501)},                                         // d01
            {16507, PaletteRow(41505)},                                         // d02
            {16513, PaletteRow(41537)},                                         // d10
            {16555, PaletteRow(41549)},                                         // d13
            {16515, PaletteRow(41545)},                                         // d12
            {16514, PaletteRow(41541)},                                         // d11
            {16512, PaletteRow(41533)},                                         // d09
            {16558, PaletteRow(41529)},                                         // d08
            {16511, PaletteRow(41525)},                                         // d07
            {16510, PaletteRow(41521)},                                         // d06
            {16509, PaletteRow(41517)},                                         // d05
            {16508, PaletteRow(41513)},                                         // d04
            {16554, PaletteRow(41509)},                                         // d03
            {16516, PaletteRow(41553)},                                         // d14
            {16517, PaletteRow(41557)},                                         // d15
            {16529, PaletteRow(41569)},                                         // tt01
            {16530, PaletteRow(41573)},                                         // tt02
            {16531, PaletteRow(41669)},                                         // tt31
            {cmd::kEmfEditShape, PaletteRow(41673)},                            // tt32
            {16577, PaletteRow(64522)},                                         // Rehearsal_Mark
            {16536, PaletteRow(41577)},                                         // tt04
            {16537, PaletteRow(41585)},                                         // tt06
            {16538, PaletteRow(41593)},                                         // tt08
            {16539, PaletteRow(41601)},                                         // tt10
            {16540, PaletteRow(41609)},                                         // tt12
            {16541, PaletteRow(41617)},                                         // tt16
            {16542, PaletteRow(41625)},                                         // tt19
            {16543, PaletteRow(41633)},                                         // tt21
            {16544, PaletteRow(41641)},                                         // tt23
            {16545, PaletteRow(41649)},                                         // tt26
            {16551, PaletteRow(41681)},                                         // tt34
        };
        // A multimap is needed because an id may own more than one row; a plain map would keep the
        // first and drop the rest. Keys are sorted, so the rows of one id lie next to each other
        // and can be taken as one range.
        std::multimap<int32_t, IconRow> table;
        // Walks the list from top to bottom, which is what carries the written order of equal ids
        // over into the table. Sorting kRows in a way that does not preserve the order of equal
        // ids would change which row a button type selects.
        for (const TableRow& row : kRows)
            table.emplace(row.nID, row.row); // equal keys keep their insertion order
        // The filled local becomes the const static, so after this point no row can be added or
        // changed. The iterators that the lookup takes into the table therefore cannot be
        // invalidated by another call.
        return table;
    }();
    // Handed out by reference, so a lookup does not copy some hundreds of rows. The reference
    // stays usable until static objects are destroyed at the end of the program.
    return s_table;
}

// The square variants of palette icons that are not square, for buttons of the small size.
const std::map<int32_t, IconRow>& SmallButtonTable()
{
    // Built once on first use like the main table, but separately from it: a program run that asks
    // for no small button never fills this one. It is a map and not a multimap because a small
    // icon is found by id alone, with no button type to choose among rows.
    static const std::map<int32_t, IconRow> s_table = [] {
        // Ids listed here also have a row in the main table, which serves the same button at its
        // normal size. The image numbers of the two sizes are independent: 16447 has its colour
        // image at 41229 in the main table and at 64559 here, and 16578 has 647974 and 647977. An
        // id left out is not an error, since the lookup then falls back to the main table; 16403
        // is such a case and shows 41012 at both sizes in the light normal style.
        static constexpr TableRow kRows[] = {
            {16447, PaletteRow(64559)},  // c01
            {16452, PaletteRow(64575)},  // c05
            {16453, PaletteRow(64579)},  // c06
            {16448, PaletteRow(64563)},  // c02
            {16454, PaletteRow(64583)},  // c07
            {16455, PaletteRow(64587)},  // c08
            {16450, PaletteRow(64567)},  // c03
            {16451, PaletteRow(64591)},  // c11
            {16449, PaletteRow(64595)},  // c12
            {16578, PaletteRow(647977)}, // c13
            {16546, PaletteRow(64659)},  // c09
            {16547, PaletteRow(64663)},  // c10
            {16474, PaletteRow(64667)},  // s01
            {16475, PaletteRow(64671)},  // s02
            {16476, PaletteRow(64675)},  // s03
            {16477, PaletteRow(64679)},  // s04
            {16478, PaletteRow(64683)},  // s05
            {16479, PaletteRow(64687)},  // s06
            {16480, PaletteRow(64691)},  // s07
            {16481, PaletteRow(64695)},  // s08
            {16497, PaletteRow(64699)},  // s09
            {16482, PaletteRow(64599)},  // s10
            {16483, PaletteRow(64607)},  // s12
            {16484, PaletteRow(64615)},  // s14
            {16485, PaletteRow(64623)},  // s16
            {16486, PaletteRow(64631)},  // s18
            {16487, PaletteRow(64639)},  // s20
            {16488, PaletteRow(64647)},  // s22
            {16489, PaletteRow(64655)},  // s24
            {16490, PaletteRow(64603)},  // s11
            {16491, PaletteRow(64611)},  // s13
            {16492, PaletteRow(64619)},  // s15
            {16493, PaletteRow(64627)},  // s17
            {16494, PaletteRow(64635)},  // s19
            {16495, PaletteRow(64643)},  // s21
            {16496, PaletteRow(64651)},  // s23
            {16473, PaletteRow(64354)},  // b08
            {16467, PaletteRow(64386)},  // b16
            {16465, PaletteRow(64358)},  // b09
            {16463, PaletteRow(64366)},  // b10
            {16470, PaletteRow(64370)},  // b11
            {16462, PaletteRow(64362)},  // b12
            {16464, PaletteRow(64374)},  // b13
            {16559, PaletteRow(64378)},  // b14
            {16560, PaletteRow(64382)},  // b15
            {16466, PaletteRow(64390)},  // b17
            {16471, PaletteRow(64394)},  // b18
            {16472, PaletteRow(64398)},  // b19
            {16456, PaletteRow(64555)},  // b20
            {16457, PaletteRow(64527)},  // b01
            {16459, PaletteRow(64531)},  // b02
            {16460, PaletteRow(64535)},  // b03
            {16461, PaletteRow(64539)},  // b04
            {16458, PaletteRow(64543)},  // b05
            {16468, PaletteRow(64547)},  // b06
            {16469, PaletteRow(64551)},  // b07
            {16528, PaletteRow(64514)},  // t12
            {16522, PaletteRow(64486)},  // t05
            {16518, PaletteRow(64470)},  // t01
            {16519, PaletteRow(64474)},  // t02
            {16520, PaletteRow(64478)},  // t03
            {16521, PaletteRow(64482)},  // t04
            {16523, PaletteRow(64490)},  // t06
            {16524, PaletteRow(64494)},  // t07
            {16525, PaletteRow(64498)},  // t08
            {16562, PaletteRow(64518)},  // t13
            {16527, PaletteRow(64506)},  // t10
            {16552, PaletteRow(64510)},  // t11
            {16526, PaletteRow(64502)},  // t09
            {16504, PaletteRow(64462)},  // d16
            {16505, PaletteRow(64466)},  // d17
            {16506, PaletteRow(64402)},  // d01
            {16507, PaletteRow(64406)},  // d02
            {16513, PaletteRow(64438)},  // d10
            {16555, PaletteRow(64450)},  // d13
            {16515, PaletteRow(64446)},  // d12
            {16514, PaletteRow(64442)},  // d11
            {16512, PaletteRow(64434)},  // d09
            {16558, PaletteRow(64430)},  // d08
            {16511, PaletteRow(64426)},  // d07
            {16510, PaletteRow(64422)},  // d06
            {16509, PaletteRow(64418)},  // d05
            {16508, PaletteRow(64414)},  // d04
            {16554, PaletteRow(64410)},  // d03
            {16516, PaletteRow(64454)},  // d14
            {16517, PaletteRow(64458)},  // d15
        };
        // Holds one row per id, so the position of a line in kRows has no meaning here, unlike in
        // the main table.
        std::map<int32_t, IconRow> table;
        // On a std::map, emplace does nothing when the key is already present. A second line for
        // an id would thus be ignored without any message, and the first would stay in force, so
        // changing a small icon means editing its existing line.
        for (const TableRow& row : kRows)
            table.emplace(row.nID, row.row);
        // Becomes the const static, which keeps the iterator used by the lookup valid while it
        // reads the row.
        return table;
    }();
    // The same object on each call; callers search it but cannot add to it through the const
    // reference.
    return s_table;
}

} // namespace

// Serves callers that know what the button is doing but not which theme is active. The virtual
// GetIconStyle supplies the column, so the tables need no knowledge of the concrete theme class.
// For cmd::kFileOpen in the Pressed state, a theme that answers LightPressed leads to column 2 and
// image 520; one that answers DarkDisabled for the Disabled state leads to column 7 and image 522.
// The id, type and small flag pass through unchanged, and the checks on them are made in the
// overload for styles.
int32_t CTheme::GetButtonIconId(int nID, ButtonState state, ButtonType type, bool bSmall) const
{
    // GetIconStyle returns an IconStyle, and scoped enums do not convert into one another, so this
    // call resolves to the other overload and cannot recurse. The style is checked again there, so
    // a theme that returned a value outside the eight columns would get 0 and not a read past the
    // row.
    return GetButtonIconId(nID, GetIconStyle(state), type, bSmall);
}

// Does the actual lookup and holds the fallback rules in one place. The order is: reject a bad
// style, try the small table if asked, then find the id's rows in the main table and pick one by
// type. For 16529 with LightNormal and not small, ToolBar gives 585, while Palette and TaskWindow
// both give 41569. A result of 0 means that no image was found, so a caller has to tell it apart
// from a real id. The method changes no member and reads none directly.
int32_t CTheme::GetButtonIconId(int nID, IconStyle style, ButtonType type, bool bSmall) const
{
    // An enum class with a fixed underlying type can hold any int32_t, for instance after a cast
    // from a stored number, so the value is taken as a plain number and checked before it becomes
    // an index.
    const auto nStyle = static_cast<int32_t>(style);
    // Has to come before any row is read, because operator[] of std::array does no range check.
    // The negative test is made while the number is still signed; cast to size_t, -1 would turn
    // into a huge index. The upper bound is taken from the row type itself, so it follows a change
    // of the column count: 7 passes and 8 gives 0.
    if (nStyle < 0 || nStyle >= static_cast<int32_t>(IconRow().size()))
        return 0;
    // The button type plays no part in this branch: a small button of any type gets the same
    // square icon when there is one. The flag is a preference and not a condition, since a miss
    // leads on to the main table.
    if (bSmall) {
        // Fetched inside the branch so that the small table is not built for callers that ask for
        // normal icons.
        const std::map<int32_t, IconRow>& small = SmallButtonTable();
        // Uses find, not operator[], as the map is const and a miss must add nothing. For 16447
        // the hit gives 64559 in LightNormal and 64560 in LightPressed. For 16529 there is no
        // entry, so control goes on below and the button type decides after all.
        if (const auto it = small.find(nID); it != small.end())
            return it->second[static_cast<size_t>(nStyle)];
    }
    // Reached for normal buttons and also for small ones without a square variant, which then show
    // the ordinary icon and not an empty button.
    const std::multimap<int32_t, IconRow>& table = ButtonTable();
    // The half-open range of rows for this id, in the order in which they were inserted. For an
    // unknown id both ends are the same position, which may lie in the middle of the table, at the
    // next larger key; comparing first with end() would therefore miss most unknown ids and return
    // another button's image.
    const auto [first, last] = table.equal_range(nID);
    if (first == last)
        return 0;
    // At least 1 here, because the empty range has already returned; the nCount - 1 below thus
    // cannot become negative. The iterators are not random access, so the count is found by
    // stepping, which is cheap for the one or two rows an id has in kRows.
    const auto nCount = std::distance(first, last);
    // Widened to std::ptrdiff_t to match the type of nCount, since std::min accepts two arguments
    // of one type only. The numeric value of the button type serves directly as row number, so
    // renumbering ButtonType would change which icons the ids with two rows show.
    auto nRow = static_cast<std::ptrdiff_t>(type);
    // Clamps the type to the rows that exist, so a button keeps an icon even where its type has no
    // row of its own. With one row, as for cmd::kFileOpen, types 0, 1 and 2 all give row 0. With
    // two rows, as for cmd::kFileNew, ToolBar gives row 0, Palette gives row 1, and TaskWindow (2)
    // is limited to row 1, the one with 41709. A negative type gives row 0.
    nRow = nRow < 0 ? 0 : std::min(nRow, nCount - 1);
    // The clamp keeps nRow between 0 and nCount - 1, so stepping from first stays before last and
    // the element belongs to this id. The column was checked at the top, so the index is within
    // the row. Example: cmd::kFileNew, TaskWindow, LightDisabled steps once and reads column 3,
    // which is 64242; with ToolBar it stays on the first row and reads 514.
    return std::next(first, nRow)->second[static_cast<size_t>(nStyle)];
}

} // namespace vq
