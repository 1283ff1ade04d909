/*
 * Expands one list of command names and numbers twice, so that the constants used in code and the
 * names looked up at run time cannot drift apart. The first pass turns each row into a
 * compile-time constant; the second turns the same rows into an array of id and text pairs, which
 * GetCommandName searches from front to back. Everything is constexpr, so there is no start-up
 * step, no order of calls to keep and no state that changes. The helper macros are undefined
 * straight after use, while the list macro stays defined for any includer that wants to expand the
 * rows in another way.
 */
#pragma once
// Every command id of the program by name. Menu rows, handler tables, tool buttons, keys and
// the task window name a command through these constants, so that its number is written once.
// A command's id is also the string id of its prompt (status text, line break, tool tip).

#include <cstdint>
#include <string_view>

// One row per command: X(name, id), in the order of the ids.
#define VQ_COMMAND_IDS(X)                                                                                              \
    X(ViewCancel, 2)                                                                                                   \
    X(PaletteRecycle, 99)                                                                                              \
    X(BlackVoices, 115)                                                                                                \
    X(ColorByPart, 117)                                                                                                \
    X(RotateAny, 141)                                                                                                  \
    X(RotateLeft, 142)                                                                                                 \
    X(RotateRight, 143)                                                                                                \
    X(EditGuchLibrary, 149)                                                                                            \
    X(ZoomWndNormal, 285)                                                                                              \
    X(ZoomWnd50, 286)                                                                                                  \
    X(ZoomWnd25, 287)                                                                                                  \
    X(ZoomWndShow, 288)                                                                                                \
    X(HelpOnline, 331)                                                                                                 \
    X(HelpUsingVelzaQuornOnline, 334)                                                                                  \
    X(HelpUpdates, 336)                                                                                                \
    X(DiscoverVelzaQuorn, 356)                                                                                         \
    X(ImageDeletePage, 365)                                                                                            \
    X(ImageToolSelection, 371)                                                                                         \
    X(ImageToolLine, 372)                                                                                              \
    X(ImageToolBrush, 373)                                                                                             \
    X(ImageDeskew, 374)                                                                                                \
    X(ImageZoom, 375)                                                                                                  \
    X(HelpQuickReferenceGuideOnline, 397)                                                                              \
    X(LongView, 902)                                                                                                   \
    X(FacingView, 903)                                                                                                 \
    X(HorizontalView, 904)                                                                                             \
    X(VerticalView, 905)                                                                                               \
    X(AddEmptyPages, 906)                                                                                              \
    X(LineWidth1, 950)                                                                                                 \
    X(LineWidth2, 951)                                                                                                 \
    X(LineWidth3, 952)                                                                                                 \
    X(LineWidth4, 953)                                                                                                 \
    X(LineWidth5, 954)                                                                                                 \
    X(LineWidth7, 955)                                                                                                 \
    X(LineWidth10, 956)                                                                                                \
    X(LineWidth15, 957)                                                                                                \
    X(LineWidth20, 958)                                                                                                \
    X(LineWidth30, 959)                                                                                                \
    X(LineWidth50, 960)                                                                                                \
    X(MiniConsoleRewind, 1171)                                                                                         \
    X(MiniConsoleStop, 1172)                                                                                           \
    X(MiniConsolePlay, 1173)                                                                                           \
    X(PaletteNotes, 16384)                                                                                             \
    X(PaletteBarlines, 16385)                                                                                          \
    X(PaletteClefs, 16386)                                                                                             \
    X(PaletteArticulations, 16387)                                                                                     \
    X(PaletteDynamics, 16388)                                                                                          \
    X(PaletteTempo, 16389)                                                                                             \
    X(PaletteTextAndTools, 16390)                                                                                      \
    X(MidiSynchronizeViews, 22400)                                                                                     \
    X(SnapNothing, 22401)                                                                                              \
    X(SnapWhole, 22402)                                                                                                \
    X(SnapHalf, 22403)                                                                                                 \
    X(SnapEighth, 22404)                                                                                               \
    X(SnapEighthTriplet, 22405)                                                                                        \
    X(SnapQuarter, 22406)                                                                                              \
    X(SnapSixteenth, 22407)                                                                                            \
    X(SnapSixteenthTriplet, 22408)                                                                                     \
    X(Snap32nd, 22409)                                                                                                 \
    X(Snap32ndTriplet, 22410)                                                                                          \
    X(NewMidiView, 22411)                                                                                              \
    X(OptionsVelocityFormatNumeric, 22414)                                                                             \
    X(OptionsVelocityFormatPercentage, 22415)                                                                          \
    X(OptionsTimeFormatTick, 22416)                                                                                    \
    X(OptionsTimeFormatSBT, 22417)                                                                                     \
    X(FileSettings, 22418)                                                                                             \
    X(TrackSettings, 22419)                                                                                            \
    X(MidiDevices, 22433)                                                                                              \
    X(Record, 22442)                                                                                                   \
    X(MidiPanic, 22444)                                                                                                \
    X(Jukebox, 22445)                                                                                                  \
    X(MasterPercussionMap, 22446)                                                                                      \
    X(MidiExternalTimer, 22450)                                                                                        \
    X(MidiSynchroStart, 22451)                                                                                         \
    X(MidiEcho, 22452)                                                                                                 \
    X(MidiMetronome, 22453)                                                                                            \
    X(TrackSolo, 22455)                                                                                                \
    X(MidiSelect, 22458)                                                                                               \
    X(StepTimeRecord, 22459)                                                                                           \
    X(ProgramChange, 22464)                                                                                            \
    X(MidiVelocityDuration, 22465)                                                                                     \
    X(CreateAutoDrumTrack, 22466)                                                                                      \
    X(MetronomeSettings, 22474)                                                                                        \
    X(OpenAudioMidiSetup, 32769)                                                                                       \
    X(PlayAsWritten, 32770)                                                                                            \
    X(ImageInvert, 32771)                                                                                              \
    X(BeamNotes, 32776)                                                                                                \
    X(OptionsSwingPlayback, 32794)                                                                                     \
    X(ImageTransparent, 32797)                                                                                         \
    X(PenBlack, 32798)                                                                                                 \
    X(Randomizer, 32800)                                                                                               \
    X(ImageOpaque, 32801)                                                                                              \
    X(PenWhite, 32802)                                                                                                 \
    X(ImageCrop, 32805)                                                                                                \
    X(PrevPage, 32807)                                                                                                 \
    X(NextPage, 32808)                                                                                                 \
    X(NativePluginEditor, 32810)                                                                                       \
    X(ImageAssociate, 32814)                                                                                           \
    X(ImageInfo, 32815)                                                                                                \
    X(ChangeVoice, 32816)                                                                                              \
    X(ScoreStruc, 32820)                                                                                               \
    X(ScoreProperties, 32821)                                                                                          \
    X(SystemInsertAbove, 32827)                                                                                        \
    X(PartInsertAbove, 32828)                                                                                          \
    X(PartInsertBelow, 32829)                                                                                          \
    X(SystemInsertBelow, 32830)                                                                                        \
    X(PartDelete, 32831)                                                                                               \
    X(SystemRemove, 32833)                                                                                             \
    X(EmfModeInsert, 32834)                                                                                            \
    X(EmfModeDelete, 32836)                                                                                            \
    X(FlipStems, 32837)                                                                                                \
    X(VoiceNum, 32839)                                                                                                 \
    X(EmfModeInsertKey, 32845)                                                                                         \
    X(QkDot, 32848)                                                                                                    \
    X(QkTie, 32849)                                                                                                    \
    X(QkBeam, 32850)                                                                                                   \
    X(Transpose, 32851)                                                                                                \
    X(UnifyScore, 32853)                                                                                               \
    X(EmfSelect, 32855)                                                                                                \
    X(Recognition, 32863)                                                                                              \
    X(Acquire, 32867)                                                                                                  \
    X(SelectScanner, 32868)                                                                                            \
    X(PlayOnOff, 32869)                                                                                                \
    X(Stop, 32870)                                                                                                     \
    X(Rewind, 32871)                                                                                                   \
    X(MidiConsole, 32872)                                                                                              \
    X(Goto, 32876)                                                                                                     \
    X(PaletteReset, 32877)                                                                                             \
    X(QkDelete, 32878)                                                                                                 \
    X(QkSingleCluster, 32879)                                                                                          \
    X(PlayRange, 32881)                                                                                                \
    X(DevelopmentBuild, 32884)                                                                                         \
    X(ScoreHeader, 32888)                                                                                              \
    X(DefaultTempo, 32889)                                                                                             \
    X(ConvertMidiToZaz, 32890)                                                                                         \
    X(DefaultVoices, 32892)                                                                                            \
    X(PaletteShowAll, 32897)                                                                                           \
    X(PaletteHideAll, 32898)                                                                                           \
    X(ShowTaskWindow, 32899)                                                                                           \
    X(DeleteSelectedArticulations, 32900)                                                                              \
    X(VerticalAlignment, 32901)                                                                                        \
    X(FileOpenZaz, 32914)                                                                                              \
    X(ShowActiveStaff, 32918)                                                                                          \
    X(StaffRemove, 32921)                                                                                              \
    X(PlayOnOffKey, 32922)                                                                                             \
    X(FileNewMidi, 32923)                                                                                              \
    X(ShuttleOn, 32924)                                                                                                \
    X(ViewMidiToolbar, 32929)                                                                                          \
    X(ColorVoice, 32933)                                                                                               \
    X(ViewMiniConsole, 32935)                                                                                          \
    X(SplitVoices, 32936)                                                                                              \
    X(Relink, 32939)                                                                                                   \
    X(ShowTrack0, 32940)                                                                                               \
    X(Bracket, 32945)                                                                                                  \
    X(FormatScore, 32947)                                                                                              \
    X(ScanSI, 32949)                                                                                                   \
    X(ScanUI, 32950)                                                                                                   \
    X(EmfEditShape, 32957)                                                                                             \
    X(ShowErrors, 32960)                                                                                               \
    X(GraphicalControllersInvisible, 32980)                                                                            \
    X(GraphicalControllersLineView, 32983)                                                                             \
    X(GrCtVelocityData, 32988)                                                                                         \
    X(GrCtTempoData, 32989)                                                                                            \
    X(GrCtResetVelocity, 32991)                                                                                        \
    X(GrCtResetTempo, 32992)                                                                                           \
    X(MidiPianoroll, 33131)                                                                                            \
    X(MidiEventlist, 33132)                                                                                            \
    X(MidiOverview, 33133)                                                                                             \
    X(MidiKaraoke, 33134)                                                                                              \
    X(GrCtNormalizeVelocity20, 33140)                                                                                  \
    X(GrCtNormalizeVelocity80, 33143)                                                                                  \
    X(GrCtNormalizeTempo20, 33144)                                                                                     \
    X(GrCtNormalizeTempo80, 33147)                                                                                     \
    X(EmfModeHidden, 33159)                                                                                            \
    X(AutomaticDrumTrack, 33174)                                                                                       \
    X(RecordNew, 33176)                                                                                                \
    X(EmfArrow, 33186)                                                                                                 \
    X(VoiceMode, 33189)                                                                                                \
    X(EmfHand, 33207)                                                                                                  \
    X(TextStyles, 33212)                                                                                               \
    X(OssiaInsertAbove, 33213)                                                                                         \
    X(OssiaInsertBelow, 33214)                                                                                         \
    X(OssiaRemove, 33215)                                                                                              \
    X(ShowActualPlayback, 33216)                                                                                       \
    X(ZazView, 33224)                                                                                                  \
    X(StaffPropertiesTAB, 33225)                                                                                       \
    X(ConvertToBW, 34107)                                                                                              \
    X(EditUndoNarrow, 34110)                                                                                           \
    X(EditRedoNarrow, 34111)                                                                                           \
    X(OptionsSettings, 35023)                                                                                          \
    X(DocumentSettings, 35024)                                                                                         \
    X(Spacing, 35025)                                                                                                  \
    X(StaffProperties, 35027)                                                                                          \
    X(Zoom8, 40270)                                                                                                    \
    X(Zoom10, 40271)                                                                                                   \
    X(Zoom12, 40272)                                                                                                   \
    X(Zoom14, 40273)                                                                                                   \
    X(Zoom16, 40274)                                                                                                   \
    X(Zoom20, 40275)                                                                                                   \
    X(Zoom25, 40276)                                                                                                   \
    X(Zoom33, 40277)                                                                                                   \
    X(Zoom50, 40278)                                                                                                   \
    X(Zoom100, 40279)                                                                                                  \
    X(Zoom200, 40280)                                                                                                  \
    X(Zoom400, 40281)                                                                                                  \
    X(Zoom800, 40282)                                                                                                  \
    X(Zoom1600, 40283)                                                                                                 \
    X(ZoomFitPageWidth, 40284)                                                                                         \
    X(ZoomFitPageHeight, 40285)                                                                                        \
    X(KaraokeTextLargest, 57394)                                                                                       \
    X(KaraokeTextLarger, 57395)                                                                                        \
    X(KaraokeTextMedium, 57396)                                                                                        \
    X(KaraokeTextSmaller, 57397)                                                                                       \
    X(KaraokeTextSmallest, 57398)                                                                                      \
    X(KaraokeBallQuarter, 57399)                                                                                       \
    X(KaraokeBallEighth, 57400)                                                                                        \
    X(KaraokeBallSixteenth, 57401)                                                                                     \
    X(KaraokeShowDashes, 57402)                                                                                        \
    X(KaraokeScrollLyrics, 57403)                                                                                      \
    X(KaraokeScrollBall, 57404)                                                                                        \
    X(KaraokeColorBackground, 57406)                                                                                   \
    X(KaraokeColorCurrentLyric, 57407)                                                                                 \
    X(KaraokeColorLyricText, 57408)                                                                                    \
    X(FileNew, 57600)                                                                                                  \
    X(FileOpen, 57601)                                                                                                 \
    X(FileClose, 57602)                                                                                                \
    X(FileSave, 57603)                                                                                                 \
    X(FileSaveAs, 57604)                                                                                               \
    X(FilePrintSetup, 57606)                                                                                           \
    X(FilePrint, 57607)                                                                                                \
    X(FilePrintDirect, 57608)                                                                                          \
    X(FilePrintPreview, 57609)                                                                                         \
    X(FileMruFirst, 57616)                                                                                             \
    X(FileMruLast, 57631)                                                                                              \
    X(EditClear, 57632)                                                                                                \
    X(EditCopy, 57634)                                                                                                 \
    X(EditCut, 57635)                                                                                                  \
    X(EditPaste, 57637)                                                                                                \
    X(EditPasteReplace, 57639)                                                                                         \
    X(EditSelectAll, 57642)                                                                                            \
    X(EditUndo, 57643)                                                                                                 \
    X(EditRedo, 57644)                                                                                                 \
    X(WindowNew, 57648)                                                                                                \
    X(WindowArrange, 57649)                                                                                            \
    X(WindowCascade, 57650)                                                                                            \
    X(WindowTileHorz, 57651)                                                                                           \
    X(WindowTileVert, 57652)                                                                                           \
    X(AppAbout, 57664)                                                                                                 \
    X(AppExit, 57665)                                                                                                  \
    X(ViewToolbar, 59392)                                                                                              \
    X(ViewStatusBar, 59393)                                                                                            \
    X(SwapStems, 63502)                                                                                                \
    X(EmfModeAutoPunctuation, 63505)                                                                                   \
    X(EmfModeAutoBeams, 63506)                                                                                         \
    X(FileOpenImage, 63528)                                                                                            \
    X(FileOpenRecentZaz, 63529)                                                                                        \
    X(FileOpenMidiConvert, 63530)                                                                                      \
    X(LyricShow, 63543)                                                                                                \
    X(LyricHide, 63544)                                                                                                \
    X(ApplyAutoSpaceToSelectedMeasures, 63545)                                                                         \
    X(ApplyAutoBeamsToSelectedMeasures, 63546)                                                                         \
    X(HalfBeamDirection, 63547)                                                                                        \
    X(PartNamesAndAbbreviations, 63580)                                                                                \
    X(PartNamesOnly, 63581)                                                                                            \
    X(PartAbbreviationsOnly, 63582)                                                                                    \
    X(PartNumbers, 63583)                                                                                              \
    X(DoNotShow, 63584)                                                                                                \
    X(FirstSystemAbbreviations, 63585)                                                                                 \
    X(ShowMeasureNumbers, 63591)                                                                                       \
    X(ShowChordNameAndFret, 63592)                                                                                     \
    X(ShowChordNameOnly, 63593)                                                                                        \
    X(ChordAlignToSelected, 63594)                                                                                     \
    X(ShowChordNone, 63595)                                                                                            \
    X(LocatorAddImages, 64268)                                                                                         \
    X(LocatorOpen, 64269)                                                                                              \
    X(LocatorRemove, 64270)                                                                                            \
    X(LocatorSyncNow, 64271)                                                                                           \
    X(LocatorCleanUp, 64272)                                                                                           \
    X(LocatorDelete, 64273)                                                                                            \
    X(LocatorHelp, 64275)                                                                                              \
    X(TabbedView, 64309)                                                                                               \
    X(ShowMargins, 64310)                                                                                              \
    X(PaletteSaveState, 64311)                                                                                         \
    X(PaletteManageStates, 64312)                                                                                      \
    X(PaletteStateDefault, 64313)                                                                                      \
    X(PaletteState1, 64314)                                                                                            \
    X(PaletteState2, 64315)                                                                                            \
    X(PaletteState3, 64316)                                                                                            \
    X(PaletteState4, 64317)                                                                                            \
    X(PaletteState5, 64318)                                                                                            \
    X(PaletteState6, 64319)                                                                                            \
    X(PaletteState7, 64320)                                                                                            \
    X(PaletteState8, 64321)                                                                                            \
    X(PaletteState9, 64322)                                                                                            \
    X(PaletteState10, 64323)                                                                                           \
    X(ResetToFactorySettings, 64526)                                                                                   \
    X(SetVoice1, 64754)                                                                                                \
    X(SetVoice2, 64755)                                                                                                \
    X(SetVoice3, 64756)                                                                                                \
    X(SetVoice4, 64757)                                                                                                \
    X(SetVoice5, 64758)                                                                                                \
    X(StaffInsertAbove, 64774)                                                                                         \
    X(StaffInsertBelow, 64775)                                                                                         \
    X(ZoomWndImageView, 64776)                                                                                         \
    X(ZoomWndZazView, 64777)                                                                                           \
    X(ChangeLanguage, 64779)                                                                                           \
    X(ToolSearch, 64780)                                                                                               \
    X(HelpTableOfContentsOnline, 648007)                                                                               \
    X(HelpSearchByKeywordOnline, 648008)                                                                               \
    X(HelpIndexOnline, 648009)                                                                                         \
    X(HelpKeyboardShortcutsOnline, 648010)                                                                             \
    X(HelpGettingStartedOnline, 648011)

namespace vq::cmd {

// The ## operator pastes a k in front of the row's name, so X(FileOpen, 57601) becomes "inline
// constexpr uint32_t kFileOpen = 57601;". Because an operand of ## is not macro-expanded first, a
// row keeps its spelling even if another header defines a macro of the same name. The type has to
// be 32 bits wide: the last rows, from 648007 to 648011, are above 65535, and in a 16-bit variable
// 648007 would wrap to 58183. Code that stores or passes these ids needs the same width. The
// inline keyword gives the whole program one shared constant, however many source files include
// the header.
#define VQ_COMMAND_CONSTANT(name, id) inline constexpr uint32_t k##name = id;
// No semicolon follows, because each expanded row already ends in its own. The expansion has to
// stand inside vq::cmd: macros ignore namespaces, but the constants they produce land where the
// list is expanded, here as vq::cmd::kFileOpen and so on. Two rows with the same name fail to
// compile here as a redefinition. Two rows with the same number compile without complaint, since
// they are merely two constants with equal values, so whoever adds a row has to check by hand that
// its id is free. A row added in the middle of the list also needs its trailing backslash, or the
// list ends there.
VQ_COMMAND_IDS(VQ_COMMAND_CONSTANT)
#undef VQ_COMMAND_CONSTANT

struct NamedCommand
{
    // The search key, equal in value to the k constant made from the same row. It comes first
    // because the rows fill this aggregate by position, number and then text; swapping the two
    // members would stop the table from compiling. It is unsigned and 32 bits wide like the
    // constants, so the ids above 65535 fit and a comparison with the argument of GetCommandName
    // involves no conversion. No row uses 0, so a zero id finds no name.
    uint32_t nID;
    // The row's name as written in the list, without the k of the constant: kFileOpen has the text
    // "FileOpen". The view owns nothing; it points at a string literal, which lives as long as the
    // program, so a copy of the view may be kept for any length of time. Renaming a row changes
    // this text along with the constant. The compiler points out code that still uses the old
    // constant, but not text that was saved or compared elsewhere as a string.
    std::string_view name;
};

// The # operator turns the name into a string literal, so X(FileOpen, 57601) yields
// NamedCommand{57601, "FileOpen"}, followed by the comma that separates it from the next row. The
// comma after the last row is harmless, as a braced initializer may end in one. As with ##, the
// operand of # is not macro-expanded beforehand, so the text is what the list says. The braces
// also check the number: a negative id, or one too large for 32 bits, is a narrowing conversion
// and does not compile here, whereas the plain "=" of the constants would convert it silently.
#define VQ_COMMAND_ROW(name, id) NamedCommand{id, #name},
// The compiler takes the array's length from the number of rows, so a new command needs no size to
// be updated and is found by GetCommandName at once. The elements keep the order of the list,
// which is ascending by id. The list must hold at least one row, as standard C++ has no arrays of
// length zero. Being inline, the table exists once in the program, and being constexpr it is
// filled in by the compiler, so code that runs during the construction of global objects can
// already read it.
inline constexpr NamedCommand kNamedCommands[] = {VQ_COMMAND_IDS(VQ_COMMAND_ROW)};
#undef VQ_COMMAND_ROW

// The name of a command id ("FileOpen"), or empty for a number that names no command.
constexpr std::string_view GetCommandName(uint32_t nID)
{
    // A linear search that returns at the first match. For 57601 it passes the rows with smaller
    // ids, stops at FileOpen and returns "FileOpen". It does not rely on the ascending order, so a
    // row out of place would still be found; a change to a binary search would make that order a
    // requirement. If two rows shared an id, the later one's name could never be returned. Ids
    // match exactly, never as ranges: 57616 gives "FileMruFirst" and 57631 gives "FileMruLast",
    // but 57620 between them has no row and gives nothing. With a constant argument the search can
    // run at compile time, for instance in a static_assert.
    for (const NamedCommand& command : kNamedCommands)
        if (command.nID == nID)
            return command.name;
    // Reached when no row matched, as for 57605, which falls between FileSaveAs at 57604 and
    // FilePrintSetup at 57606. The result is a default string_view with size 0 and a null data
    // pointer. It cannot be confused with a real name, since each row's text has at least one
    // character, so empty() is a sufficient test for an unknown id. Callers need that test before
    // handing data() to a function that expects a C string: a found name is backed by a terminated
    // literal, but this result has no characters behind it at all.
    return {};
}

} // namespace vq::cmd
