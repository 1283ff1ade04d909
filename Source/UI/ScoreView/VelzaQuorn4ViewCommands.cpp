// The score view's commands: the table that binds every command id of a score window to the
// view's handler and state rule, and the handlers of the tools, paging, page layouts, display
// options, voice colours, the controller overlay and the undo history.

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "ResourceTables/CommandIds.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/BlueTabBar.h"
#include "UI/CommandKeys.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"
#include "UI/Dialogs/General/DialogUndoRedo.h"
#include "UI/EMFSplitter.h"
#include "UI/MainFrame.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/Tools/VQToolBtn.h"
#include "UI/VelzaQuorn4Doc.h"
#include "UI/ZoomWnd.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <iterator>
#include <set>
#include <vector>

namespace vq {

namespace {

using V = CVelzaQuorn4View;
using P = CEMFPalettes;
using ViewHandler = void (V::*)();
using ViewRangeHandler = void (V::*)(unsigned int);
using ViewUpdate = void (V::*)(CCmdUI*);

// One row of the table: a command or a range of them.
struct ViewCommand
{
    // Both bounds are inclusive. RegisterActions binds every number from nFirst to nLast, so a
    // range row must cover ids that follow one another without a foreign command in between.
    uint32_t nFirst;
    uint32_t nLast;
    // Exactly one of pfnHandler and pfnRange is set, which Cmd and Range see to. RegisterActions
    // tests pfnHandler first and takes pfnRange without a further test, so a row with both null
    // would bind an empty member pointer.
    ViewHandler pfnHandler;
    ViewRangeHandler pfnRange;
    // Null: the action's own rule, which enables the command.
    ViewUpdate pfnUpdate;
};

// A single command is stored as a range whose first and last id are equal, so the registration
// loop runs once for it and needs no case of its own.
constexpr ViewCommand Cmd(uint32_t nID, ViewHandler pfnHandler, ViewUpdate pfnUpdate = nullptr)
{
    return {nID, nID, pfnHandler, nullptr, pfnUpdate};
}

// The handler of a range receives the id that was chosen and works out from it what to do. The
// state rule has no such parameter and reads the id from CCmdUI::m_nID instead.
constexpr ViewCommand Range(uint32_t nFirst, uint32_t nLast, ViewRangeHandler pfnRange, ViewUpdate pfnUpdate = nullptr)
{
    return {nFirst, nLast, nullptr, pfnRange, pfnUpdate};
}

// In the order the commands are registered.
constexpr ViewCommand kViewCommands[] = {
    Range(cmd::kPartNamesAndAbbreviations, cmd::kFirstSystemAbbreviations, &V::OnRangeShowVoiceName,
          &V::OnUpdateRangeShowVoiceName),
    Range(P::kFirstCommand, P::kLastCommand, &V::OnRangeEMFPaletteCommands, &V::OnUpdateRangeEMFPaletteCommands),
    Cmd(cmd::kNextPage, &V::OnNextPage, &V::OnUpdateNextPage),
    Cmd(cmd::kPrevPage, &V::OnPrevPage, &V::OnUpdatePrevPage),
    // The zoom window's own commands.
    Range(cmd::kZoomWndImageView, cmd::kZoomWndZazView, &V::OnRangeChangeZoomWndView,
          &V::OnUpdateRangeChangeZoomWndView),
    Range(cmd::kZoomWndNormal, cmd::kZoomWndShow, &V::OnRangeZoomWnd, &V::OnUpdateRangeZoomWnd),
    Cmd(cmd::kEmfModeHidden, &V::OnEmfModeHidden, &V::OnUpdateEmfModeHidden),
    Cmd(cmd::kEmfModeInsert, &V::OnEmfModeInsert, &V::OnUpdateEmfModeInsert),
    Cmd(cmd::kEmfModeInsertKey, &V::OnEmfModeInsert),
    Cmd(cmd::kQkDot, &V::OnQkDot),
    Cmd(cmd::kQkTie, &V::OnQkTie),
    Cmd(cmd::kQkBeam, &V::OnQkBeam),
    Cmd(cmd::kQkSingleCluster, &V::OnQkSingleCluster),
    Cmd(cmd::kEmfModeDelete, &V::OnEmfModeDelete, &V::OnUpdateEmfModeDelete),
    Cmd(cmd::kQkDelete, &V::OnQkDelete),
    Cmd(cmd::kEmfEditShape, &V::OnEmfEditShape, &V::OnUpdateEmfEditShape),
    Cmd(cmd::kEmfSelect, &V::OnEmfSelect, &V::OnUpdateEmfSelect),
    Cmd(cmd::kEmfArrow, &V::OnEmfArrow, &V::OnUpdateEmfArrow),
    Cmd(cmd::kEmfHand, &V::OnEmfHand, &V::OnUpdateEmfHand),
    Cmd(cmd::kShowActiveStaff, &V::OnShowActiveStaff, &V::OnUpdateShowActiveStaff),
    Cmd(cmd::kShowMargins, &V::OnShowMargins, &V::OnUpdateShowMargins),
    Cmd(cmd::kShowErrors, &V::OnShowErrors, &V::OnUpdateShowErrors),
    Cmd(cmd::kEmfModeAutoBeams, &V::OnEmfModeAutoBeams, &V::OnUpdateEmfModeAutoBeams),
    Cmd(cmd::kEmfModeAutoPunctuation, &V::OnEmfModeAutoPunctuation, &V::OnUpdateEmfModeAutoPunctuation),
    Cmd(cmd::kLongView, &V::OnLongView, &V::OnUpdateLongView),
    Cmd(cmd::kHorizontalView, &V::OnHorizontalView, &V::OnUpdateHorizontalView),
    Cmd(cmd::kVerticalView, &V::OnVerticalView, &V::OnUpdateVerticalView),
    Cmd(cmd::kFacingView, &V::OnFacingView, &V::OnUpdateFacingView),
    // Systems, parts, staves and ossias; selecting everything.
    Cmd(cmd::kSystemInsertBelow, &V::OnSystemInsertBelow),
    Cmd(cmd::kSystemInsertAbove, &V::OnSystemInsertAbove),
    Cmd(cmd::kSystemRemove, &V::OnSystemRemove),
    Cmd(cmd::kEditSelectAll, &V::OnEditSelectAll),
    Cmd(cmd::kStaffRemove, &V::OnStaffRemove, &V::OnUpdateStaffRemove),
    Cmd(cmd::kStaffInsertAbove, &V::OnStaffInsertAbove, &V::OnUpdateStaffInsertAbove),
    Cmd(cmd::kStaffInsertBelow, &V::OnStaffInsertBelow, &V::OnUpdateStaffInsertBelow),
    Cmd(cmd::kPartInsertAbove, &V::OnPartInsertAbove),
    Cmd(cmd::kPartInsertBelow, &V::OnPartInsertBelow),
    Cmd(cmd::kPartDelete, &V::OnPartDelete, &V::OnUpdatePartDelete),
    Cmd(cmd::kOssiaInsertAbove, &V::OnOssiaInsertAbove),
    Cmd(cmd::kOssiaInsertBelow, &V::OnOssiaInsertBelow),
    Cmd(cmd::kOssiaRemove, &V::OnOssiaRemove, &V::OnUpdateOssiaRemove),
    // The clipboard: handlers without effect yet, so disabled.
    Cmd(cmd::kEditCopy, &V::OnEditCopy, &V::OnUpdateEditClipboard),
    Cmd(cmd::kEditCut, &V::OnEditCut, &V::OnUpdateEditClipboard),
    Cmd(cmd::kEditPaste, &V::OnEditPaste, &V::OnUpdateEditClipboard),
    Cmd(cmd::kEditPasteReplace, &V::OnEditPasteReplace, &V::OnUpdateEditClipboard),
    Cmd(cmd::kImageInfo, &V::OnImageInfo, &V::OnUpdateImageInfo),
    Range(cmd::kGraphicalControllersInvisible, cmd::kGraphicalControllersLineView, &V::OnRangeGraphicalControllers,
          &V::OnUpdateRangeGraphicalControllers),
    Range(cmd::kGrCtVelocityData, cmd::kGrCtTempoData, &V::OnGrCtDataView, &V::OnUpdateGrCtDataView),
    Cmd(cmd::kApplyAutoBeamsToSelectedMeasures, &V::OnApplyAutoBeamsToSelectedMeasures),
    Cmd(cmd::kApplyAutoSpaceToSelectedMeasures, &V::OnApplyAutoSpaceToSelectedMeasures),
    Cmd(cmd::kPlayAsWritten, &V::OnPlayAsWritten, &V::OnUpdatePlayAsWritten),
    // Spacing, staff properties, linking, bracketing, stem and beam edits, the title, the
    // percussion map, Go To, text styles, unifying and formatting, the drum track, pages.
    Cmd(cmd::kSpacing, &V::OnSpacing),
    Cmd(cmd::kStaffProperties, &V::OnStaffProperties),
    Cmd(cmd::kStaffPropertiesTAB, &V::OnStaffPropertiesTAB),
    Cmd(cmd::kRelink, &V::OnRelink),
    Cmd(cmd::kBracket, &V::OnBracket),
    Cmd(cmd::kBeamNotes, &V::OnBeamNotes),
    Cmd(cmd::kFlipStems, &V::OnFlipStems),
    Cmd(cmd::kSplitVoices, &V::OnSplitVoices),
    Cmd(cmd::kVerticalAlignment, &V::OnVerticalAlignment),
    Cmd(cmd::kSwapStems, &V::OnSwapStems),
    Cmd(cmd::kHalfBeamDirection, &V::OnHalfBeamDirection),
    Cmd(cmd::kDeleteSelectedArticulations, &V::OnDeleteSelectedArticulations),
    Cmd(cmd::kScoreHeader, &V::OnScoreHeader),
    Cmd(cmd::kMasterPercussionMap, &V::OnMasterPercussionMap, &V::OnUpdateMasterPercussionMap),
    Cmd(cmd::kGoto, &V::OnGoto),
    Cmd(cmd::kTextStyles, &V::OnTextStyles),
    Cmd(cmd::kUnifyScore, &V::OnUnifyScore),
    Cmd(cmd::kFormatScore, &V::OnFormatScore),
    Cmd(cmd::kAutomaticDrumTrack, &V::OnAutomaticDrumTrack),
    Cmd(cmd::kAddEmptyPages, &V::OnAddEmptyPages),
    Cmd(cmd::kEditUndo, &V::OnEditUndo, &V::OnUpdateEditUndo),
    Cmd(cmd::kEditUndoNarrow, &V::OnEditUndoNarrow, &V::OnUpdateEditUndo),
    Cmd(cmd::kEditRedo, &V::OnEditRedo, &V::OnUpdateEditRedo),
    Cmd(cmd::kEditRedoNarrow, &V::OnEditRedoNarrow, &V::OnUpdateEditRedo),
    Cmd(cmd::kImageZoom, &V::OnImgzoom, &V::OnUpdateImgzoom),
    // Erasing, the chord library, transposing.
    Cmd(cmd::kEditClear, &V::OnEditClear),
    Cmd(cmd::kEditGuchLibrary, &V::OnEditGuchLibrary),
    Cmd(cmd::kTranspose, &V::OnTranspose),
    Cmd(cmd::kDefaultVoices, &V::OnDefaultVoices, &V::OnUpdateDefaultVoices),
    Cmd(cmd::kVoiceNum, &V::OnVoiceNum, &V::OnUpdateVoiceNum),
    Cmd(cmd::kVoiceMode, &V::OnVoiceMode, &V::OnUpdateVoiceMode),
    Cmd(cmd::kColorVoice, &V::OnColorVoice, &V::OnUpdateEditClipboard),
    Range(cmd::kSetVoice1, cmd::kSetVoice5, &V::OnRangeSetVoice, &V::OnUpdateEditClipboard),
    Range(cmd::kBlackVoices, cmd::kColorByPart, &V::OnRangeVoiceColors, &V::OnUpdateRangeVoiceColors),
    // Associating page images.
    Cmd(cmd::kImageAssociate, &V::OnImageAssociate),
    Cmd(cmd::kViewCancel, &V::OnCancel),
    Range(cmd::kGrCtResetVelocity, cmd::kGrCtResetTempo, &V::OnRangeGrCtReset),
    Range(cmd::kGrCtNormalizeVelocity20, cmd::kGrCtNormalizeVelocity80, &V::OnRangeGrCtNormalizeVelocity),
    Range(cmd::kGrCtNormalizeTempo20, cmd::kGrCtNormalizeTempo80, &V::OnRangeGrCtNormalizeTempo),
    Cmd(cmd::kLyricShow, &V::OnLyricShow, &V::OnUpdateLyricShow),
    Cmd(cmd::kLyricHide, &V::OnLyricHide, &V::OnUpdateLyricHide),
    // The document settings.
    Cmd(cmd::kDocumentSettings, &V::OnDocumentSettings),
    Cmd(cmd::kShowMeasureNumbers, &V::OnShowMeasureNumbers, &V::OnUpdateShowMeasureNumbers),
    Cmd(cmd::kShowChordNameAndFret, &V::OnShowChordNameAndFret, &V::OnUpdateShowChordNameAndFret),
    Cmd(cmd::kShowChordNameOnly, &V::OnShowChordNameOnly, &V::OnUpdateShowChordNameOnly),
    Cmd(cmd::kShowChordNone, &V::OnShowChordNone, &V::OnUpdateShowChordNone),
    Cmd(cmd::kChordAlignToSelected, &V::OnChordAlignToSelected, &V::OnUpdateChordAlignToSelected),
    // The score context menu at the mouse.
    Cmd(cmd::kScoreProperties, &V::OnScoreProperties),
    Cmd(cmd::kProgramChange, &V::OnProgramChange, &V::OnUpdateProgramChange),
};

// Mode flags of the palettes, by what they mean to the commands.
constexpr uint64_t kToolMask = P::kModeMask;
// The modes that SetTool, ChooseTool and ToggleTool receive are tools and exclude one another.
// kModeHidden is not used that way: it goes through FlipMode and is combined with whichever tool
// is active.
constexpr uint64_t kModeInsert = P::kFlagInsert;
constexpr uint64_t kModeDelete = P::kFlagDelete;
constexpr uint64_t kModeSelect = P::kFlagSelect;
constexpr uint64_t kModeVoice = P::kFlagVoiceChange;
constexpr uint64_t kModeZoom = P::kFlagZoom;
constexpr uint64_t kModeNudge = P::kFlagShapeEdit;
constexpr uint64_t kModeHidden = P::kFlagHiddenSymbols;
constexpr uint64_t kModeProperties = P::kFlagArrow;
constexpr uint64_t kModeHand = P::kFlagHand;

constexpr uint32_t kCmdLyric = cmd::kLyric;
// The palette command that the context menu's cmd::kProgramChange stands in for. OnProgramChange
// and OnUpdateProgramChange pass this id to the palette handlers in place of their own.
constexpr uint32_t kCmdProgramChange = 16576;
constexpr uint32_t kCmdHidden = cmd::kEmfModeHidden;
// Bitmap shown on the hidden-symbols buttons while the mode is on. While it is off, the command id
// itself serves as the bitmap id, as OnEmfModeHidden shows.
constexpr int kIconHiddenOn = 33162;
constexpr uint32_t kCmdInvisible = cmd::kGraphicalControllersInvisible;
constexpr uint32_t kCmdLineView = cmd::kGraphicalControllersLineView;
constexpr uint32_t kCmdVelocityData = cmd::kGrCtVelocityData;
constexpr uint32_t kCmdTempoData = cmd::kGrCtTempoData;
constexpr uint32_t kCmdResetVelocity = cmd::kGrCtResetVelocity;
constexpr uint32_t kCmdBlackVoices = cmd::kBlackVoices;
// OnVoiceMode hands this id to OnRangeVoiceColors, which ignores ids outside kCmdBlackVoices to
// kCmdBlackVoices + 2. It must therefore lie in that range, and above its first id, or the voice
// button could not switch colours on.
constexpr uint32_t kCmdColourByVoice = 116;
constexpr uint32_t kCmdFirstPartNames = cmd::kPartNamesAndAbbreviations;

// Global settings.
constexpr uint32_t kPropShowActiveStaff = 65;
constexpr uint32_t kPropShowMargins = 66;
// Holds more than the colour choice: only the two lowest bits select the colouring. Readers mask
// with 3, and the writer carries over the neighbouring bits.
constexpr uint32_t kHiddenVoiceColours = 160;
constexpr uint32_t kPropHiddenModeHint = 1061;
// Document settings.
constexpr uint32_t kPropChordDisplay = 8194;
constexpr uint32_t kPropPartNames = 8240;
// Zero means that no measure numbers are shown; any other value is a kind of numbering that
// OnShowMeasureNumbers keeps aside while the numbers are off.
constexpr uint32_t kPropMeasureNumbers = 8243;
constexpr uint32_t kPropLyrics = 8247;
constexpr uint32_t kPropRhythmErrors = 8252;
// Stored as an integer, though used as a switch: 1 is on and every other value counts as off.
constexpr uint32_t kPropPlayAsWritten = 8321;

constexpr int kChordNameAndFrets = 0;
constexpr int kChordNameOnly = 2;
constexpr int kChordNone = 3;
constexpr int kLyricsShown = 0;
// This value also disables the lyric command of the palettes, see OnUpdateRangeEMFPaletteCommands.
constexpr int kLyricsHidden = 1;

// The hint shown when hidden-symbols mode is switched on, and its check box.
constexpr unsigned int kIdsHiddenModeHint = 132;
constexpr unsigned int kIdsDoNotShowAgain = 30;
constexpr uint32_t kStyleInformation = 0x40;

constexpr int kShift = 16;
constexpr uint32_t kThumbTrack = 5;

// The part-names setting of each command of the range, from 63580 on.
constexpr int kPartNameValues[] = {0, 1, 2, 4, 5, 3};

// The view modes of the page-layout commands.
constexpr int kViewHorizontal = 0;
constexpr int kViewVertical = 1;
constexpr int kViewFacing = 2;
// The one layout that SwitchLayout treats apart, since it may open the zoom window; the three
// others share the branch that may close it again.
constexpr int kViewLong = 3;

CEMFPalettes* Palettes()
{
    return CEMFPalettes::GetInstance();
}

// Given several bits, the answer is true as soon as one of them is set. QuickToggle relies on this
// when it asks for insert or delete in one call.
bool IsModeSet(uint64_t nBit)
{
    return (Palettes()->m_nFlags & nBit) != 0;
}

// Flips mode bits that are not tools.
void FlipMode(uint64_t nBits)
{
    // The first argument names the bits to change, the second their new values. With flags 0110
    // and nBits 0011, the exclusive or gives 0101 and the final mask leaves 0001: bit 0 goes on,
    // bit 1 goes off, the rest is not named. The casts keep 32 bits only, so a mode flag passed
    // here has to fit in them.
    Palettes()->Flags(static_cast<int>(nBits), static_cast<int>((Palettes()->m_nFlags ^ nBits) & nBits));
}

// Both bits are required: a command that is checked but not enabled counts as unchecked. The id
// goes straight to the entry lookup, so callers pass palette commands only;
// OnUpdateRangeEMFPaletteCommands makes sure of that with IsCommand.
bool IsPaletteChecked(uint32_t nCommand)
{
    constexpr uint8_t kUsableAndChecked = P::kEnabled | P::kChecked;
    return (P::Entry(nCommand) & kUsableAndChecked) == kUsableAndChecked;
}

// May be null. The helpers below test the pointer on each use and fall back to false, to 0 or to
// doing nothing, so command handlers can call them without a test of their own.
IPropertiesOwner* ProgramSettings()
{
    return CGProperties::getInstance().m_pApp;
}

bool GlobalBool(uint32_t nID)
{
    const IPropertiesOwner* pSettings = ProgramSettings();
    return pSettings != nullptr && pSettings->GetPropertyValue_bool(nID);
}

// The new value is read and written on the same settings object. Nothing is redrawn here: the
// caller has to refresh the views that show the setting.
void FlipGlobalBool(uint32_t nID)
{
    if (IPropertiesOwner* pSettings = ProgramSettings())
        pSettings->SetPropertyValue_bool(nID, !pSettings->GetPropertyValue_bool(nID));
}

// Returns the whole stored value, not just the colour choice; callers mask it with 3. Without
// settings the result is 0, which the colour commands read as black voices.
uint32_t VoiceColours()
{
    const IPropertiesOwner* pSettings = ProgramSettings();
    return pSettings != nullptr ? pSettings->GetHiddenPropertyValue_dword(kHiddenVoiceColours) : 0;
}

// Null when there is no main window or when it is of another class, since dynamic_cast yields null
// in both cases. Callers must test the result.
CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// A zoom window that exists but is hidden counts as closed. SwitchLayout needs this answer before
// it runs the show command, because it uses that one command both to open the window and to close
// it.
bool IsZoomWndOpen()
{
    CMainFrame* pMain = MainFrame();
    const QWidget* pWindow = pMain != nullptr ? pMain->GetZoomWnd()->GetWindow() : nullptr;
    return pWindow != nullptr && pWindow->isVisible();
}

// Runs a command as its menu item would.
void RunCommand(uint32_t nID)
{
    // A command that has no registered action is skipped silently.
    if (VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID))
        pAction->trigger();
}

// Every score view of every open window, once.
template <class Fn>
void ForEachScoreView(Fn fn)
{
    // Frames are walked, but views are reached through their document, which lists all of them at
    // once. A document open in two frames would come up twice and have fn called twice on each
    // view; the set lets it through only the first time.
    std::set<CDocument*> seen;
    for (CFrameWnd* pFrame = CFrameWnd::GetFirstFrame(); pFrame != nullptr; pFrame = pFrame->GetNextFrame()) {
        CDocument* pDoc = pFrame->GetActiveDocument();
        // insert reports in second whether the pointer was new, so one call both tests for a
        // repeat and records the document. Frames without a document are passed over before that.
        if (pDoc == nullptr || !seen.insert(pDoc).second)
            continue;
        POSITION pos = pDoc->GetFirstViewPosition();
        // GetNextView moves pos on and turns it into null after the last view, which ends the
        // loop. Views of other classes fail the cast and are left out.
        while (pos != nullptr) {
            if (auto* pView = dynamic_cast<CVelzaQuorn4View*>(pDoc->GetNextView(pos)))
                fn(*pView);
        }
    }
}

void EnableFor(CCmdUI* pCmdUI, bool bEnable)
{
    pCmdUI->Enable(bEnable ? 1 : 0);
}

} // namespace

// Expands each table row into one action per id. All ids of a range get their own callback but
// share the same state rule, which must tell them apart by m_nID. A command missing from
// kViewCommands is not bound here, so new handlers need a row there.
void CVelzaQuorn4View::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    for (const ViewCommand& command : kViewCommands) {
        // The comparison includes nLast; with a single command nFirst equals nLast and the body
        // runs once.
        for (uint32_t nID = command.nFirst; nID <= command.nLast; ++nID) {
            VQQtAction::ExecuteFn fnExecute;
            // The two overloads of CreateCallback differ in the handler's signature: a plain
            // handler is called without the id, a range handler needs it to know which of its
            // commands was meant.
            if (command.pfnHandler != nullptr)
                fnExecute = VQQtActionManager::CreateCallback(nID, command.pfnHandler);
            else
                fnExecute = VQQtActionManager::CreateCallback(nID, command.pfnRange);
            pManager->RegisterAction<CVelzaQuorn4View>(nID, std::move(fnExecute), command.pfnUpdate);
        }
    }
    // The view's registration is the last of the program's own: every command a key names
    // exists now.
    InstallCommandKeys();
}

// Tools.

void CVelzaQuorn4View::SetTool(uint64_t nToolBit)
{
    // The whole tool mask is passed as the bits to change, so the new tool replaces the old one
    // and two tools are not active together. Modes outside the mask are not named and keep their
    // state. No cursor or view is refreshed, which is left to the caller.
    Palettes()->Flags(static_cast<int>(kToolMask), static_cast<int>(nToolBit));
}

// For tools that stay on when chosen again. The flag is set before RedrawCursor, so that the
// cursor can be drawn for the new tool.
void CVelzaQuorn4View::ChooseTool(uint64_t nToolBit)
{
    SetTool(nToolBit);
    RedrawCursor(false);
    UpdateAllViews();
}

// For tools that a second use switches off again. The first call remembers the current mode and
// sets the tool, the second goes back to what was remembered: from delete, choosing select and
// then select again ends in delete.
void CVelzaQuorn4View::ToggleTool(uint64_t nToolBit)
{
    CEMFPalettes* pPalettes = Palettes();
    if (IsModeSet(nToolBit)) {
        pPalettes->RestoreMode();
        // The tool before was this one as well: fall back to entering symbols.
        if (IsModeSet(nToolBit))
            SetTool(kModeInsert);
    } else {
        // Must come before SetTool; afterwards the tool just chosen would be remembered and there
        // would be no way back to the former one.
        pPalettes->StoreMode();
        SetTool(nToolBit);
    }
    RedrawCursor(false);
    UpdateAllViews();
}

// Choosing a symbol always leads to the insert tool, whatever tool was active. The state is stored
// only after the command and the tool are set, so that a later RestoreState, as in OnQkDelete,
// brings back this choice and not the one before it.
void CVelzaQuorn4View::OnRangeEMFPaletteCommands(unsigned int nID)
{
    CEMFPalettes* pPalettes = Palettes();
    pPalettes->UpdateCommandsState(nID);
    SetTool(kModeInsert);
    pPalettes->StoreState();
    RedrawCursor(false);
    // Symbols selected: a span command draws over them at once.
    if (CScoreContext* pContext = GetContext())
        pContext->ApplySpanCommand(nID);
}

// An id inside the registered range need not be a palette command. Such an id is disabled at once
// and never reaches the entry lookup.
void CVelzaQuorn4View::OnUpdateRangeEMFPaletteCommands(CCmdUI* pCmdUI)
{
    if (!CEMFPalettes::IsCommand(pCmdUI->m_nID)) {
        pCmdUI->Enable(0);
        return;
    }
    // The entry's enabled bit is the starting point; the lyric test that follows can only take
    // permission away, not grant it.
    bool bEnable = (P::Entry(pCmdUI->m_nID) & P::kEnabled) != 0;
    // Lyrics that are not shown cannot be entered either.
    if (pCmdUI->m_nID == kCmdLyric) {
        const CVelzaQuorn4Doc* pDoc = GetDoc();
        if (pDoc != nullptr && pDoc->GetPropertyValue_int(kPropLyrics) == kLyricsHidden)
            bEnable = false;
    }
    // The check mark comes from the palette entry alone. A lyric command disabled because lyrics
    // are hidden can thus still appear checked.
    EnableFor(pCmdUI, bEnable);
    pCmdUI->SetCheck(IsPaletteChecked(pCmdUI->m_nID) ? 1 : 0);
}

// Gives the context menu's command the same effect as the palette command, including the switch to
// the insert tool.
void CVelzaQuorn4View::OnProgramChange()
{
    OnRangeEMFPaletteCommands(kCmdProgramChange);
}

void CVelzaQuorn4View::OnUpdateProgramChange(CCmdUI* pCmdUI)
{
    const uint32_t nOwnID = pCmdUI->m_nID;
    // The shared rule looks up the palette entry by m_nID, so the id is exchanged for the duration
    // of the call. It has to be put back afterwards, because the object belongs to the caller and
    // stands for the menu's own command.
    pCmdUI->m_nID = kCmdProgramChange;
    OnUpdateRangeEMFPaletteCommands(pCmdUI);
    pCmdUI->m_nID = nOwnID;
}

// Besides the two menu and key commands, QuickToggle calls this to enter insert mode together with
// the cursor and view refresh.
void CVelzaQuorn4View::OnEmfModeInsert()
{
    ChooseTool(kModeInsert);
}

void CVelzaQuorn4View::OnUpdateEmfModeInsert(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(IsModeSet(kModeInsert) ? 1 : 0);
}

void CVelzaQuorn4View::OnEmfModeDelete()
{
    ChooseTool(kModeDelete);
}

void CVelzaQuorn4View::OnUpdateEmfModeDelete(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(IsModeSet(kModeDelete) ? 1 : 0);
}

void CVelzaQuorn4View::OnEmfArrow()
{
    ChooseTool(kModeProperties);
}

void CVelzaQuorn4View::OnUpdateEmfArrow(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(IsModeSet(kModeProperties) ? 1 : 0);
}

void CVelzaQuorn4View::OnEmfHand()
{
    ChooseTool(kModeHand);
}

void CVelzaQuorn4View::OnUpdateEmfHand(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(IsModeSet(kModeHand) ? 1 : 0);
}

// Choosing select a second time returns to the tool used before. The zoom and shape tools behave
// the same way, while insert, delete, arrow and hand stay active when chosen again.
void CVelzaQuorn4View::OnEmfSelect()
{
    ToggleTool(kModeSelect);
}

void CVelzaQuorn4View::OnUpdateEmfSelect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(1);
    pCmdUI->SetRadio(IsModeSet(kModeSelect) ? 1 : 0);
}

void CVelzaQuorn4View::OnImgzoom()
{
    ToggleTool(kModeZoom);
}

void CVelzaQuorn4View::OnUpdateImgzoom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(1);
    pCmdUI->SetRadio(IsModeSet(kModeZoom) ? 1 : 0);
}

void CVelzaQuorn4View::OnEmfEditShape()
{
    ToggleTool(kModeNudge);
}

void CVelzaQuorn4View::OnUpdateEmfEditShape(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(IsModeSet(kModeNudge) ? 1 : 0);
}

// Falls back to the arrow tool and clears the checked palette commands. Unlike ToggleTool it
// restores nothing: the former tool and symbol are not brought back.
void CVelzaQuorn4View::OnCancel()
{
    SetTool(kModeProperties);
    Palettes()->UncheckAll(1);
    RedrawCursor(false);
}

// Flips the flag and refreshes neither cursor nor pages, unlike the hidden-symbols mode, which
// needs a new layout.
void CVelzaQuorn4View::OnEmfModeAutoBeams()
{
    FlipMode(P::kFlagAutoBeams);
}

void CVelzaQuorn4View::OnUpdateEmfModeAutoBeams(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsModeSet(P::kFlagAutoBeams) ? 1 : 0);
}

void CVelzaQuorn4View::OnEmfModeAutoPunctuation()
{
    FlipMode(P::kFlagAutoPunctuation);
}

void CVelzaQuorn4View::OnUpdateEmfModeAutoPunctuation(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsModeSet(P::kFlagAutoPunctuation) ? 1 : 0);
}

void CVelzaQuorn4View::OnEmfModeHidden()
{
    // Flipped first, because everything below depends on the new state: bOn picks the button
    // bitmap and decides whether the hint appears.
    FlipMode(kModeHidden);
    const bool bOn = IsModeSet(kModeHidden);
    CMainFrame* pMain = MainFrame();
    if (CBlueTabBar* pTabs = pMain != nullptr ? pMain->GetBlueTabBar() : nullptr) {
        // The tab values are single bits, one per tab. Each tab may carry its own copy of the
        // button, so all six are asked, and a tab without one returns null and is skipped.
        for (const CBlueTabBar::Tab tab : {1, 2, 4, 8, 16, 32}) {
            if (CVQToolBtn* pButton = pTabs->GetButton(tab, kCmdHidden))
                pButton->ChangeBitmaps(bOn ? kIconHiddenOn : static_cast<int>(kCmdHidden), false);
        }
    }
    // Only switching on can bring up the hint, and only while the setting still allows it.
    // Switching off never asks.
    if (bOn && GlobalBool(kPropHiddenModeHint)) {
        const QByteArray caption = QCoreApplication::applicationName().toUtf8();
        CCheckedMessageBox box(this);
        // The box takes bare character pointers. caption is a named local that owns its bytes, and
        // the two loaded strings are temporaries that live until the end of this statement, so all
        // three are valid throughout the call.
        box.DoMessageBox(caption.constData(), CString::LoadString_(kIdsHiddenModeHint).GetString(),
                         CString::LoadString_(kIdsDoNotShowAgain).GetString(), kStyleInformation, false);
        // The setting means "show the hint" while the check box means the opposite, hence the
        // negation: a ticked box stores false, and the next time the mode is switched on no hint
        // appears.
        if (IPropertiesOwner* pSettings = ProgramSettings())
            pSettings->SetPropertyValue_bool(kPropHiddenModeHint, !box.IsChecked());
    }
    RedrawCursor(false);
    // Showing or hiding symbols needs the pages arranged anew, so this comes before the window is
    // invalidated and the views are updated.
    RearrangeAllParts();
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateEmfModeHidden(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(IsModeSet(kModeHidden) ? 1 : 0);
}

// Quick keys of the tools.

void CVelzaQuorn4View::OnQkDelete()
{
    // Three cases. From another tool the key switches to delete. In delete mode with an active
    // symbol, the palette state is put aside and all symbols are unchecked. In delete mode without
    // one, the state put aside is restored. Repeated presses therefore alternate between deleting
    // with and without a chosen symbol.
    CEMFPalettes* pPalettes = Palettes();
    if (IsModeSet(kModeDelete)) {
        if (pPalettes->GetActiveCommand() != 0) {
            // Storing has to come first, since UncheckAll clears the very choice that a later
            // press is to bring back.
            pPalettes->StoreState();
            pPalettes->UncheckAll(1);
        } else {
            pPalettes->RestoreState();
        }
    } else {
        OnEmfModeDelete();
    }
    RedrawCursor(false);
    UpdateAllViews();
}

// The first press chooses the symbol and the insert tool; each further press with the same symbol
// alternates between inserting and deleting it. With the dot active in insert mode, the next press
// gives delete and the one after that insert again.
void CVelzaQuorn4View::QuickToggle(uint32_t nCommand)
{
    CEMFPalettes* pPalettes = Palettes();
    if (pPalettes->GetActiveCommand() == nCommand) {
        // One of the two tools is set here, and tools exclude each other, so flipping both bits
        // exchanges them. Under any other tool, such as select, flipping would switch both on at
        // once, which is why that case goes to the insert tool instead.
        if (IsModeSet(kModeInsert | kModeDelete))
            FlipMode(kModeInsert | kModeDelete);
        else
            OnEmfModeInsert();
    } else {
        // Earlier choices are cleared first, so that the quick key's symbol does not combine with
        // whatever was checked before.
        pPalettes->UncheckAll(1);
        pPalettes->UpdateCommandsState(nCommand);
        OnEmfModeInsert();
    }
    RedrawCursor(false);
}

void CVelzaQuorn4View::OnQkDot()
{
    QuickToggle(P::kDot);
}

void CVelzaQuorn4View::OnQkTie()
{
    QuickToggle(P::kMultipleTie);
}

void CVelzaQuorn4View::OnQkBeam()
{
    CEMFPalettes* pPalettes = Palettes();
    // Beams belong to the flagged notes only.
    if (pPalettes->IsCommandActive(P::kNoteEighth, P::kNoteShortest) != 0) {
        // Cycles through the beam commands: with none or the left one checked the right beam comes
        // next, after right comes middle, after middle comes left. Four presses from nothing give
        // right, middle, left, right.
        uint32_t nNext = P::kRightBeam;
        if (IsPaletteChecked(P::kRightBeam))
            nNext = P::kMiddleBeam;
        else if (IsPaletteChecked(P::kMiddleBeam))
            nNext = P::kLeftBeam;
        pPalettes->UpdateCommandsState(nNext);
    }
    RedrawCursor(false);
}

void CVelzaQuorn4View::OnQkSingleCluster()
{
    CEMFPalettes* pPalettes = Palettes();
    // Works as a switch: when a command from the breve to the cluster is active and the cluster
    // itself is checked, the palette is handed back to its note and rest state; otherwise the
    // cluster is chosen.
    if (pPalettes->IsCommandActive(P::kNoteBreve, P::kCluster) != 0 && IsPaletteChecked(P::kCluster))
        pPalettes->UpdateNoteRestCommandState();
    else
        pPalettes->UpdateCommandsState(P::kCluster);
    RedrawCursor(false);
    UpdateAllViews();
}

// Paging.

void CVelzaQuorn4View::OnNextPage()
{
    // The test also covers ShowCurrentPageInBothPanes, which uses m_pContext without testing it.
    if (m_pContext == nullptr)
        return;
    m_pContext->NextPage();
    ShowCurrentPageInBothPanes();
}

void CVelzaQuorn4View::OnPrevPage()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->PrevPage();
    ShowCurrentPageInBothPanes();
}

// Requires a non-null m_pContext; both paging handlers check that before calling. The position is
// read after the page has changed and comes from this view's context for both panes, which keeps
// the score and the image beside it on the same page.
void CVelzaQuorn4View::ShowCurrentPageInBothPanes()
{
    UpdateAllViews();
    const CPoint pos = m_pContext->GetCurrentPagePos();
    CVelzaQuorn4View* pOther = GetOtherPane();
    for (CVelzaQuorn4View* pPane : {this, pOther}) {
        if (pPane == nullptr || (pPane == pOther && pOther == this))
            continue;
        pPane->OnVScroll2(kThumbTrack, pos.y);
        pPane->OnHScroll2(kThumbTrack, pos.x);
    }
}

// Without a context the command is disabled; with one, it is disabled on the last page, so paging
// forward stops there.
void CVelzaQuorn4View::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    EnableFor(pCmdUI, m_pContext != nullptr && !m_pContext->IsCurrentPageLast());
}

void CVelzaQuorn4View::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    EnableFor(pCmdUI, m_pContext != nullptr && m_pContext->GetCurrentPageIndex() != 0);
}

// Page layouts.

void CVelzaQuorn4View::SwitchLayout(int nViewMode)
{
    CScore* pScore = GetScore();
    if (pScore == nullptr)
        return;
    // The score changes its view mode first; the code below only adapts windows to it, deciding by
    // the requested mode whether the zoom window has to open or close.
    pScore->SwitchToView(nViewMode);
    if (nViewMode == kViewLong) {
        CWnd::Invalidate(true);
        auto* pSplitter = dynamic_cast<CEMFSplitter*>(GetParent());
        // The long view leaves no room for the page images beside it: the zoom window shows them.
        if (pSplitter != nullptr && pSplitter->GetSplitType() == CEMFSplitter::kBothPanes && !IsZoomWndOpen()) {
            // Records that the zoom window was opened by the layout change and not by the user.
            // The other pane gets the same mark, since the next layout command may reach either of
            // the two.
            m_bAutoZoomWnd = true;
            CVelzaQuorn4View* pOther = GetOtherPane();
            if (pOther != nullptr)
                pOther->m_bAutoZoomWnd = true;
            RunCommand(kCmdZoomWndShow);
        }
    } else {
        auto* pSplitter = dynamic_cast<CEMFSplitter*>(GetParent());
        const bool bSinglePane = pSplitter != nullptr && pSplitter->GetSplitType() != CEMFSplitter::kBothPanes;
        // All three conditions matter. The mark spares a zoom window the user opened; the
        // visibility test keeps the command, which would otherwise open it, from running after the
        // user has closed the window; and with both panes shown the window is left alone. Without
        // a splitter as parent bSinglePane is false and nothing is closed.
        if (m_bAutoZoomWnd && IsZoomWndOpen() && bSinglePane)
            RunCommand(kCmdZoomWndShow);
        // Cleared whether or not the window was closed, so that a zoom window opened by hand later
        // is not mistaken for an automatic one by this view.
        m_bAutoZoomWnd = false;
        CWnd::Invalidate(true);
    }
    UpdateAllViews();
}

void CVelzaQuorn4View::OnLongView()
{
    SwitchLayout(kViewLong);
}

void CVelzaQuorn4View::OnHorizontalView()
{
    SwitchLayout(kViewHorizontal);
}

void CVelzaQuorn4View::OnVerticalView()
{
    SwitchLayout(kViewVertical);
}

void CVelzaQuorn4View::OnFacingView()
{
    SwitchLayout(kViewFacing);
}

void CVelzaQuorn4View::OnUpdateLongView(CCmdUI* pCmdUI)
{
    // With no score the command stays enabled but unmarked, and choosing it does nothing because
    // SwitchLayout returns early. The three other layout rules work alike.
    const CScore* pScore = GetScore();
    pCmdUI->Enable(1);
    pCmdUI->SetCheck(pScore != nullptr && pScore->GetViewMode() == kViewLong ? 1 : 0);
}

void CVelzaQuorn4View::OnUpdateHorizontalView(CCmdUI* pCmdUI)
{
    const CScore* pScore = GetScore();
    pCmdUI->Enable(1);
    pCmdUI->SetRadio(pScore != nullptr && pScore->GetViewMode() == kViewHorizontal ? 1 : 0);
}

void CVelzaQuorn4View::OnUpdateVerticalView(CCmdUI* pCmdUI)
{
    const CScore* pScore = GetScore();
    pCmdUI->Enable(1);
    pCmdUI->SetRadio(pScore != nullptr && pScore->GetViewMode() == kViewVertical ? 1 : 0);
}

void CVelzaQuorn4View::OnUpdateFacingView(CCmdUI* pCmdUI)
{
    const CScore* pScore = GetScore();
    pCmdUI->Enable(1);
    pCmdUI->SetRadio(pScore != nullptr && pScore->GetViewMode() == kViewFacing ? 1 : 0);
}

// Display options.

void CVelzaQuorn4View::RearrangeAllParts()
{
    if (CScore* pScore = GetScore())
        pScore->RearrangePages(nullptr);
}

void CVelzaQuorn4View::RedrawAfterDisplayChange()
{
    // The page pictures know nothing of the document's display settings: every window of
    // the document draws its pages again.
    CDocument* pDoc = GetDocument();
    // Reaches only the views of this document, which suits document settings. Program-wide
    // settings use ForEachScoreView instead, because they affect other open scores too.
    if (pDoc == nullptr)
        return;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos != nullptr) {
        if (auto* pView = dynamic_cast<CVelzaQuorn4View*>(pDoc->GetNextView(pos)))
            pView->BumpVisualGeneration();
    }
}

// Common path for integer display settings: store, then have the document's pages drawn again. It
// neither arranges pages nor updates the views, so callers add UpdateAllViews and, where the
// setting takes up room, use SetLaidOutSetting.
void CVelzaQuorn4View::SetDocumentInt(uint32_t nID, int nValue)
{
    if (CVelzaQuorn4Doc* pDoc = GetDoc())
        pDoc->SetPropertyValue_int(nID, nValue);
    RedrawAfterDisplayChange();
}

// For settings that alter how much space symbols need, here chord display and lyrics. The value is
// stored before the pages are arranged, so the new arrangement can take it into account.
void CVelzaQuorn4View::SetLaidOutSetting(uint32_t nID, int nValue)
{
    SetDocumentInt(nID, nValue);
    RearrangeAllParts();
}

void CVelzaQuorn4View::OnShowActiveStaff()
{
    // A program-wide setting, hence the refresh of the score views in all windows and not just
    // those of this document.
    FlipGlobalBool(kPropShowActiveStaff);
    ForEachScoreView([](CVelzaQuorn4View& view) { view.BumpVisualGeneration(); });
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateShowActiveStaff(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GlobalBool(kPropShowActiveStaff) ? 1 : 0);
}

void CVelzaQuorn4View::OnShowMargins()
{
    FlipGlobalBool(kPropShowMargins);
    // A program setting: the pages of every open score show it.
    ForEachScoreView([](CVelzaQuorn4View& view) { view.BumpVisualGeneration(); });
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateShowMargins(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GlobalBool(kPropShowMargins) ? 1 : 0);
}

void CVelzaQuorn4View::OnShowErrors()
{
    CVelzaQuorn4Doc* pDoc = GetDoc();
    if (pDoc == nullptr)
        return;
    // The document is tested once above because it is both read and written here; without one,
    // nothing is redrawn either.
    pDoc->SetPropertyValue_bool(kPropRhythmErrors, !pDoc->GetPropertyValue_bool(kPropRhythmErrors));
    RedrawAfterDisplayChange();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateShowErrors(CCmdUI* pCmdUI)
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->GetPropertyValue_bool(kPropRhythmErrors) ? 1 : 0);
}

void CVelzaQuorn4View::OnShowMeasureNumbers()
{
    CVelzaQuorn4Doc* pDoc = GetDoc();
    if (pDoc == nullptr)
        return;
    const int nNumbering = pDoc->GetPropertyValue_int(kPropMeasureNumbers);
    // A nonzero numbering is put aside before the setting is cleared. With numbering 2, the first
    // call keeps 2 and sets 0, and the second reads the 2 back and sets it again.
    if (nNumbering != 0) {
        // Switched on again later, the numbering comes back as it was.
        pDoc->SetHiddenPropertyValue_int(CVelzaQuorn4Doc::kMeasureNumbersRestoreItem, nNumbering);
        SetDocumentInt(kPropMeasureNumbers, 0);
    } else {
        SetDocumentInt(kPropMeasureNumbers,
                       pDoc->GetHiddenPropertyValue_int(CVelzaQuorn4Doc::kMeasureNumbersRestoreItem));
    }
    CWnd::InvalidateRect(nullptr, true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateShowMeasureNumbers(CCmdUI* pCmdUI)
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    // Every nonzero kind of numbering shows as checked, matching the test by which
    // OnShowMeasureNumbers decides whether to switch off.
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->GetPropertyValue_int(kPropMeasureNumbers) != 0 ? 1 : 0);
}

void CVelzaQuorn4View::OnShowChordNameAndFret()
{
    SetLaidOutSetting(kPropChordDisplay, kChordNameAndFrets);
    CWnd::InvalidateRect(nullptr, true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnShowChordNameOnly()
{
    SetLaidOutSetting(kPropChordDisplay, kChordNameOnly);
    CWnd::InvalidateRect(nullptr, true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnShowChordNone()
{
    SetLaidOutSetting(kPropChordDisplay, kChordNone);
    CWnd::InvalidateRect(nullptr, true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateShowChordNameAndFret(CCmdUI* pCmdUI)
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    // The three chord rules compare one setting with three different values, so at most one of
    // them is checked; without a document none is.
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->GetPropertyValue_int(kPropChordDisplay) == kChordNameAndFrets ? 1 : 0);
}

void CVelzaQuorn4View::OnUpdateShowChordNameOnly(CCmdUI* pCmdUI)
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->GetPropertyValue_int(kPropChordDisplay) == kChordNameOnly ? 1 : 0);
}

void CVelzaQuorn4View::OnUpdateShowChordNone(CCmdUI* pCmdUI)
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->GetPropertyValue_int(kPropChordDisplay) == kChordNone ? 1 : 0);
}

void CVelzaQuorn4View::OnChordAlignToSelected()
{
    if (m_pContext == nullptr)
        return;
    // Changes the score through the context and not through a document setting, so the pages have
    // to be marked for redrawing explicitly.
    m_pContext->AlignChordsToSelected();
    RedrawAfterDisplayChange();
    CWnd::InvalidateRect(nullptr, true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateChordAlignToSelected(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(1);
}

void CVelzaQuorn4View::OnLyricShow()
{
    // Besides the display this governs input: once lyrics are shown, the palette's lyric command
    // is no longer held back by the rule in OnUpdateRangeEMFPaletteCommands.
    SetLaidOutSetting(kPropLyrics, kLyricsShown);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnLyricHide()
{
    SetLaidOutSetting(kPropLyrics, kLyricsHidden);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateLyricShow(CCmdUI* pCmdUI)
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    pCmdUI->SetRadio(pDoc != nullptr && pDoc->GetPropertyValue_int(kPropLyrics) == kLyricsShown ? 1 : 0);
}

void CVelzaQuorn4View::OnUpdateLyricHide(CCmdUI* pCmdUI)
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    pCmdUI->SetRadio(pDoc != nullptr && pDoc->GetPropertyValue_int(kPropLyrics) == kLyricsHidden ? 1 : 0);
}

void CVelzaQuorn4View::OnRangeShowVoiceName(unsigned int nID)
{
    // The lower bound is tested first because the ids are unsigned: a smaller id would wrap to a
    // huge index in the subtraction below. The upper bound follows the table's size, so adding a
    // value there widens it by itself.
    if (nID < kCmdFirstPartNames || nID >= kCmdFirstPartNames + std::size(kPartNameValues))
        return;
    // The position in the menu is not the stored value. Id 63583 has offset 3 and stores 4, while
    // 63585 has offset 5 and stores 3.
    SetDocumentInt(kPropPartNames, kPartNameValues[nID - kCmdFirstPartNames]);
    UpdateAllViews();
    if (CDocument* pDoc = GetDocument())
        pDoc->SetModifiedFlag(true);
}

void CVelzaQuorn4View::OnUpdateRangeShowVoiceName(CCmdUI* pCmdUI)
{
    const uint32_t nID = pCmdUI->m_nID;
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    // Evaluated before the table is read: the && below stops at false, so an unknown id never
    // becomes an index and is simply shown unmarked.
    const bool bKnown = nID >= kCmdFirstPartNames && nID < kCmdFirstPartNames + std::size(kPartNameValues);
    pCmdUI->SetRadio(bKnown && pDoc != nullptr
                             && pDoc->GetPropertyValue_int(kPropPartNames) == kPartNameValues[nID - kCmdFirstPartNames]
                         ? 1
                         : 0);
}

void CVelzaQuorn4View::OnPlayAsWritten()
{
    CVelzaQuorn4Doc* pDoc = GetDoc();
    CScore* pScore = GetScore();
    if (pDoc == nullptr || pScore == nullptr)
        return;
    // Any value but 1 becomes 1, and 1 becomes 0. The same comparison with 1 decides the check
    // mark in OnUpdatePlayAsWritten.
    pDoc->SetPropertyValue_int(kPropPlayAsWritten, pDoc->GetPropertyValue_int(kPropPlayAsWritten) != 1 ? 1 : 0);
    // The setting affects timing, so the score works out its time data anew after the setting is
    // stored and before the pages are arranged.
    pScore->SetupLockToTimeSignatureInMIDI();
    pScore->SetupTimePositions();
    if (m_pContext != nullptr)
        m_pContext->RearrangePages();
    UpdateAllViews();
}

namespace {

// The score's document properties as the score file holds them.
std::vector<uint8_t> DocPropertyBytes(CScore& score)
{
    // The properties are written through the normal saving code and handed back as an independent
    // vector that outlives the saver. Comparing two such results covers what is saved without
    // listing the single settings.
    CZAZSaver saver{CString()};
    score.SaveDocProperties(saver);
    return saver.CopyBuffer();
}

} // namespace

void CVelzaQuorn4View::OnDocumentSettings()
{
    CVelzaQuorn4Doc* pDoc = GetDoc();
    CScore* pScore = GetScore();
    if (pDoc == nullptr || pScore == nullptr)
        return;
    // The dialog commits into the document's set without telling the document; a score whose
    // saved preferences changed must not close without the question to save it.
    const std::vector<uint8_t> before = DocPropertyBytes(*pScore);
    pDoc->UserPropertiesDialog(this, true, -1);
    // Done whether or not a setting was changed; only the modified flag depends on a difference.
    if (m_pContext != nullptr)
        m_pContext->RearrangePages();
    pScore->RenumberBarlines();
    // Vectors compare by length and content, so a dialog closed without effect on the saved
    // properties leaves the flag as it was. The flag is only ever set here, never cleared.
    if (DocPropertyBytes(*pScore) != before)
        pDoc->SetModifiedFlag(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdatePlayAsWritten(CCmdUI* pCmdUI)
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->GetPropertyValue_int(kPropPlayAsWritten) == 1 ? 1 : 0);
}

// Voices and their colours.

void CVelzaQuorn4View::SetVoiceButton()
{
    // Shows the current voice, or 0 without a context, and whether voices are coloured at all.
    // Both colourings, by voice and by part, make the second argument true. Call it after the
    // setting has changed, as OnRangeVoiceColors does.
    if (CMainFrame* pMain = MainFrame())
        pMain->SetVoiceMode(m_pContext != nullptr ? m_pContext->GetCurrentVoice() : 0, (VoiceColours() & 3) != 0);
}

void CVelzaQuorn4View::OnRangeVoiceColors(unsigned int nID)
{
    if (nID < kCmdBlackVoices || nID > kCmdBlackVoices + 2)
        return;
    // The offset of the id, 0 to 2, replaces the two lowest bits, and 0xFFFC keeps bits 2 to 15.
    // From 0x0106, the command with offset 1 gives 0x0104 | 1 = 0x0105.
    if (IPropertiesOwner* pSettings = ProgramSettings())
        pSettings->SetHiddenPropertyValue_dword(kHiddenVoiceColours,
                                                (VoiceColours() & 0xFFFC) | (nID - kCmdBlackVoices));
    SetVoiceButton();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateRangeVoiceColors(CCmdUI* pCmdUI)
{
    // The subtraction is unsigned, so an id below the first would wrap to a large number and match
    // nothing. At most one of the commands is marked at a time.
    pCmdUI->SetRadio((VoiceColours() & 3) == pCmdUI->m_nID - kCmdBlackVoices ? 1 : 0);
}

void CVelzaQuorn4View::OnVoiceMode()
{
    // Switches between black and coloured by voice only. Colouring by part also counts as
    // coloured, so from there the button leads to black, and the next use to colouring by voice,
    // not back to by part.
    OnRangeVoiceColors((VoiceColours() & 3) != 0 ? kCmdBlackVoices : kCmdColourByVoice);
}

void CVelzaQuorn4View::OnUpdateVoiceMode(CCmdUI*) {}

void CVelzaQuorn4View::OnDefaultVoices()
{
    if (m_pContext == nullptr)
        return;
    // Only this window is invalidated afterwards; the other views are not updated.
    m_pContext->DefaultVoices();
    CWnd::Invalidate(true);
}

void CVelzaQuorn4View::OnUpdateDefaultVoices(CCmdUI*) {}

// The voice tool and the voice choice have nothing to act on yet: disabled.
void CVelzaQuorn4View::OnVoiceNum() {}

void CVelzaQuorn4View::OnUpdateVoiceNum(CCmdUI* pCmdUI)
{
    // The check mark still follows the voice mode, although the command cannot be chosen.
    pCmdUI->SetCheck(IsModeSet(kModeVoice) ? 1 : 0);
    pCmdUI->Enable(0);
}

void CVelzaQuorn4View::OnColorVoice() {}
void CVelzaQuorn4View::OnRangeSetVoice(unsigned int) {}

// The clipboard commands of the view have no effect yet: disabled.
void CVelzaQuorn4View::OnEditCut() {}
void CVelzaQuorn4View::OnEditCopy() {}
void CVelzaQuorn4View::OnEditPaste() {}
void CVelzaQuorn4View::OnEditPasteReplace() {}

// Also serves as the state rule of cmd::kColorVoice and the cmd::kSetVoice1 to cmd::kSetVoice5
// range in the table. Enabling the clipboard here would enable those commands as well.
void CVelzaQuorn4View::OnUpdateEditClipboard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(0);
}

// The undo history.

void CVelzaQuorn4View::StepHistory(bool bRedo)
{
    CVelzaQuorn4Doc* pDoc = GetDoc();
    CUndoManager* pHistory = pDoc != nullptr ? pDoc->GetUndoManager() : nullptr;
    if (pHistory == nullptr)
        return;
    // Tablature editing ends in all views before the history changes the score, so no editor stays
    // open on content that is about to change. This happens even if the step then turns out to be
    // impossible.
    StopTablatureEditingInAllViews();
    // Undo and Redo report whether a step was made; if not, the score is unchanged and the costly
    // rearranging is skipped.
    if (!(bRedo ? pHistory->Redo() : pHistory->Undo()))
        return;
    if (m_pContext != nullptr)
        m_pContext->RearrangePages();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnEditUndo()
{
    StepHistory(false);
}

void CVelzaQuorn4View::ChooseHistorySteps(bool bRedo)
{
    CVelzaQuorn4Doc* pDoc = GetDoc();
    CUndoManager* pHistory = pDoc != nullptr ? pDoc->GetUndoManager() : nullptr;
    // Asked before anything else is touched: with an empty history no dialog opens and tablature
    // editing goes on undisturbed.
    if (pHistory == nullptr || !(bRedo ? pHistory->CanRedo() : pHistory->CanUndo()))
        return;
    StopTablatureEditingInAllViews();
    // The dialog carries out the chosen steps itself and uses the callback to have the pages
    // brought up to date. The callback captures this view and tests m_pContext when it runs, not
    // when it is created. The dialog is a local, so it is gone before this method returns.
    CDialogUndoRedo dialog(bRedo ? CDialogUndoRedo::kRedoCommand : CDialogUndoRedo::kUndoCommand, pHistory, [this] {
        if (m_pContext != nullptr)
            m_pContext->RearrangePages();
        UpdateAllViews();
    });
    dialog.DoModal();
}

void CVelzaQuorn4View::OnEditUndoNarrow()
{
    ChooseHistorySteps(false);
}

// Shared by the single undo command and the one that opens the step list, so both are available
// under the same condition.
void CVelzaQuorn4View::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    const CUndoManager* pHistory = pDoc != nullptr ? pDoc->GetUndoManager() : nullptr;
    EnableFor(pCmdUI, pHistory != nullptr && pHistory->CanUndo());
}

void CVelzaQuorn4View::OnEditRedo()
{
    StepHistory(true);
}

void CVelzaQuorn4View::OnEditRedoNarrow()
{
    ChooseHistorySteps(true);
}

void CVelzaQuorn4View::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    const CUndoManager* pHistory = pDoc != nullptr ? pDoc->GetUndoManager() : nullptr;
    EnableFor(pCmdUI, pHistory != nullptr && pHistory->CanRedo());
}

// The controller overlay.

void CVelzaQuorn4View::OnRangeGraphicalControllers(unsigned int nID)
{
    if (m_pContext == nullptr || nID < kCmdInvisible || nID > kCmdLineView)
        return;
    // The overlay mode is the offset of the id from kCmdInvisible, so that command itself means
    // mode 0. Choosing the mode already set does nothing. OnGrCtDataView calls this method as
    // well, with ids of the same range.
    if (nID != kCmdInvisible + m_pContext->GrCtGetMode())
        m_pContext->GrCtSetMode(static_cast<uint8_t>(nID - kCmdInvisible));
}

void CVelzaQuorn4View::OnUpdateRangeGraphicalControllers(CCmdUI* pCmdUI)
{
    if (m_pContext == nullptr) {
        pCmdUI->Enable(0);
        return;
    }
    pCmdUI->SetRadio(pCmdUI->m_nID == kCmdInvisible + m_pContext->GrCtGetMode() ? 1 : 0);
}

void CVelzaQuorn4View::OnGrCtDataView(unsigned int nID)
{
    // The overlay belongs to the score pane, so an image pane passes the command on. The test
    // against this keeps a pane that is its own neighbour from calling itself without end.
    if (IsImagePane()) {
        CVelzaQuorn4View* pOther = GetOtherPane();
        if (pOther != nullptr && pOther != this)
            pOther->OnGrCtDataView(nID);
        return;
    }
    if (m_pContext == nullptr)
        return;
    // The tempo command acts as if Shift had just been released, with a repeat count of 1 and no
    // flags, before the overlay is examined.
    if (nID == kCmdTempoData)
        OnKeyUp(kShift, 1, 0);
    CScoreContext& context = *m_pContext;
    // True only if the data matching the chosen command can be shown now; otherwise the branch
    // below changes the overlay's visibility and leaves the kind of data alone.
    const bool bCan =
        (nID == kCmdVelocityData && context.GrCtCanVelocity()) || (nID == kCmdTempoData && context.GrCtCanTempo());
    if (bCan) {
        if (nID == kCmdVelocityData)
            context.GrCtSetVelocity();
        else
            context.GrCtSetTempo();
        // The kind of data is set first. If the overlay is hidden, line view then makes it appear;
        // a visible overlay keeps its mode.
        if (context.GrCtIsInvisible())
            OnRangeGraphicalControllers(kCmdLineView);
    } else {
        // The command acts as a switch here: a transparent foreground leads to the invisible mode,
        // anything else to line view.
        OnRangeGraphicalControllers(context.GrCtIsForegroundTransparent() ? kCmdInvisible : kCmdLineView);
    }
    // Read back only after the mode changes above, which may have made the overlay visible or
    // invisible.
    const bool bVelocity = context.GrCtIsVelocity() && !context.GrCtIsInvisible();
    context.SetOverlaysVisible(bVelocity, context.IsTempoVisible());
    // Velocities belong to hidden symbols as well: the two are shown together.
    if (IsModeSet(kModeHidden) != bVelocity) {
        // Brings the mode into line with the velocity overlay in both directions: hidden symbols
        // switched on earlier through OnEmfModeHidden go off when velocities are not shown. The
        // flag is flipped directly, so neither the hint nor the change of button bitmaps takes
        // place.
        FlipMode(kModeHidden);
        RearrangeAllParts();
        CWnd::Invalidate(true);
    }
    // The first call above left the tempo overlay as it was. Its new state is applied only now,
    // after any rearranging of the pages.
    context.SetOverlaysVisible(bVelocity, context.GrCtIsTempo() && !context.GrCtIsInvisible());
    UpdateAllViews();
    RedrawCursor(false);
}

// More than a state rule: it also brings the context's overlays into line with the controller
// mode, so a mode changed elsewhere takes effect at the next update.
void CVelzaQuorn4View::OnUpdateGrCtDataView(CCmdUI* pCmdUI)
{
    if (m_pContext == nullptr) {
        pCmdUI->Enable(0);
        return;
    }
    CScoreContext& context = *m_pContext;
    const bool bShown = !context.GrCtIsInvisible();
    if (pCmdUI->m_nID == kCmdTempoData) {
        const bool bTempo = context.GrCtIsTempo() && bShown;
        pCmdUI->SetRadio(bTempo ? 1 : 0);
        // The comparison keeps the overlays from being set again on every update. The other
        // overlay's present state is passed along unchanged, here and in the velocity branch.
        if (context.IsTempoVisible() != bTempo)
            context.SetOverlaysVisible(context.IsVelocityVisible(), bTempo);
    } else if (pCmdUI->m_nID == kCmdVelocityData) {
        const bool bVelocity = context.GrCtIsVelocity() && bShown;
        pCmdUI->SetRadio(bVelocity ? 1 : 0);
        if (context.IsVelocityVisible() != bVelocity)
            context.SetOverlaysVisible(bVelocity, context.IsTempoVisible());
    }
}

// The factor is computed from the command's number, in steps of 0.2: id 33140 gives (662800 -
// 662780) / 100 = 0.2, and 33143 gives 0.8. Renumbering the commands means changing the constant
// too.
void CVelzaQuorn4View::OnRangeGrCtNormalizeVelocity(unsigned int nID)
{
    if (m_pContext != nullptr)
        m_pContext->NormalizeVelocity((20.0 * nID - 662780.0) / 100.0);
}

// Same calculation with a constant that is 80 larger, which moves the start by four ids: 33144
// gives 0.2 and 33147 gives 0.8.
void CVelzaQuorn4View::OnRangeGrCtNormalizeTempo(unsigned int nID)
{
    if (m_pContext != nullptr)
        m_pContext->NormalizeTempo((20.0 * nID - 662860.0) / 100.0);
}

void CVelzaQuorn4View::OnRangeGrCtReset(unsigned int nID)
{
    if (m_pContext == nullptr)
        return;
    // Every id of the registered range other than the velocity one clears the tempo, so a further
    // reset command added to that range would need a test of its own.
    if (nID == kCmdResetVelocity)
        m_pContext->ClearVelocity();
    else
        m_pContext->ClearTempo();
}

} // namespace vq
