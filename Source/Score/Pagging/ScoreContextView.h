#pragma once
// What the editing controller asks of the view that owns it. The score view implements it in
// the window layer; the controller, below that layer, reaches its view only through this.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vq {

class CClipboard;
class CDC;
class CProgressInterface;
class IPropertyDialogs;
class CGuitarChordChunk;
class CMidi;
class CMidiChunk;
class CMidiTrackEvent;
class CScore;
class CScoreContext;
class CScoreOperator;
class CSelectionRect;
struct CGuitarChunkData;
struct CPointEx;
struct GoToChoice;
struct AddEmptyPagesDialogData;
class CBracketingInfo;
class CDrumData;
class CFormatScoreDlg;
struct DrumTrackDialogData;
struct FormatScoreDialogData;
struct HeaderDialogData;
struct PageSetupDialogData;
struct UnifyScoreDialogData;
struct NewPartChoice;
struct TempoChoice;
struct tagRECT;

class IScoreContextView
{
public:
    virtual ~IScoreContextView() = default;

    // The page-image pane, as opposed to the score pane.
    virtual bool IsImagePane() const = 0;
    virtual bool IsInPrintPreview() const { return false; }
    // A device context on the view's window, prepared with the scroll origin and clipped to
    // the area beside the rulers; each one taken is handed back. While the view paints, its
    // paint context.
    virtual CDC* GetDrawingContext() = 0;
    virtual void ReleaseDrawingContext(CDC* pDC) = 0;
    // Whether the view is inside its paint, so that a drawing context draws on the screen.
    virtual bool IsPainting() const = 0;
    // Repaint a rectangle of the content (logical pixels), or everything.
    virtual void InvalidateContent(const tagRECT& rect) = 0;
    virtual void RepaintAll(bool bErase) = 0;
    // Stops one of the view's window timers.
    virtual void KillViewTimer(unsigned int) {}
    // A change that alters drawn pages: cached page pictures are stale.
    virtual void BumpVisualGeneration() = 0;
    virtual void UpdateRulers() {}
    // The other pane of the score window; this view itself in a window of one pane.
    virtual IScoreContextView* GetOtherPaneView() { return this; }
    // Every view of the document updates itself (no hint).
    virtual void UpdateAllViews() {}
    // The client rectangle of the view and its scroll position, logical pixels.
    virtual CRect GetClientArea() const { return CRect(0, 0, 0, 0); }
    virtual CPoint GetContentScroll() const { return CPoint(0, 0); }
    // Scrolls so that the point becomes the kind's place (2: the top-left corner).
    virtual void ScrollContentTo(const CPoint&, int) {}
    // Sets the palettes' cursor for the active tool on the window.
    virtual void RedrawCursor(bool) {}
    // Runs the Go To dialog on the slots; true on OK, with the choice written back.
    virtual bool RunGoToDialog(GoToChoice&) { return false; }
    // A new window of the same document; its controller, or null when none was made.
    virtual CScoreContext* OpenNewWindow() { return nullptr; }

    // --- What the mouse handlers of the controller ask.
    virtual void StartViewTimer(unsigned int, unsigned int) {}
    virtual void ShowStatusPosition(const CPointEx&) {}
    // Scroll positions and their limits in content pixels; bar 0 horizontal, 1 vertical.
    virtual int GetContentScrollPos(int) const { return 0; }
    virtual int GetContentScrollLimit(int) const { return 0; }
    // Scrolls this pane and the other one to the position of the bar.
    virtual void ScrollBothPanesTo(int, int) {}
    // The next paint leaves out the cursor, the hover mark and the band once.
    virtual void SkipNextOverlays() {}
    virtual void UpdateWindowNow() {}
    virtual void ZoomToBand(CSelectionRect*) {}
    virtual void ZoomToScorePoint(const CPoint&, double) {}

    // --- What the span inserts ask.
    // A Yes/No question with a check box under it: 6 for Yes, 7 for No; bChecked comes back
    // as the user left the box. Without a window to ask in, No with the box unticked.
    static constexpr int kAnswerYes = 6;
    static constexpr int kAnswerNo = 7;
    virtual int AskCheckedQuestion(const CString&, const CString&, const CString&, bool& bChecked)
    {
        bChecked = false;
        return kAnswerNo;
    }
    // --- Property dialogs and long jobs (ScoreContextProperties.cpp, ScoreContextStaves.cpp).
    // What shows the symbol and staff property dialogs; null: every dialog is cancelled.
    virtual IPropertyDialogs* GetPropertyDialogs() { return nullptr; }
    // Runs a long job of the controller under the progress dialog with the message (a string
    // id), the document marked busy meanwhile, and answers the job's result. This default runs
    // it at once on the calling thread.
    virtual bool RunJob(const std::function<bool(CProgressInterface*)>& job, unsigned int nMessageID);
    // "Processing.\nPlease wait...": the message of a long job that names no other.
    static constexpr unsigned int kIdsProcessing = 268;
    // Posts a command (message 273) to the view, to run once the current one is over.
    virtual void PostViewCommand(unsigned int) {}
    // After a hairpin or dynamic mark went in: the notice that such marks of a piano's grand
    // staff reach both staves, shown once the current command is over while the user keeps it.
    virtual void PostGrandStaffDynamicsNotice() {}
    // --- Long edits on the progress runner: whether the document is in one, and marking it
    // so (command-state refreshes are off meanwhile).
    virtual bool IsDocumentBusy() const { return false; }
    virtual void SetDocumentBusy(bool) {}
    // The dialogs of the page edits, on the data the controller filled: each answers the
    // dialog's result. The automatic forms (bAutomatic) show nothing and answer kDlgNotCreated
    // when the dialog cannot be made. Without a dialog, Cancel.
    virtual int RunPageSetupDialog(PageSetupDialogData&, bool) { return 2; }
    virtual int RunFormatScoreDialog(FormatScoreDialogData&, bool) { return 2; }
    // A format dialog the caller holds, as it is: run modally, or (bAutomatic) made unshown,
    // initialised and set to its optimal scale.
    virtual int RunGivenFormatScoreDialog(CFormatScoreDlg&, bool) { return 2; }
    virtual int RunUnifyScoreDialog(UnifyScoreDialogData&) { return 2; }
    virtual int RunAddEmptyPagesDialog(AddEmptyPagesDialogData&) { return 2; }
    virtual int RunHeaderDialog(HeaderDialogData&) { return 2; }
    // The bracketing dialog edits the table's copies of the staves' bracket flags.
    virtual int RunBracketDialog(CBracketingInfo&) { return 2; }
    // The automatic drum-track dialog on the score, editing the data's track and part; on
    // "Modify" the data's pattern holds the pattern to edit. Then what its two other ends ask
    // of the application: a new document that edits the pattern, and a new drum score.
    virtual int RunAutoDrumTrackDialog(CScore*, DrumTrackDialogData&) { return 2; }
    virtual void EditDrumPatternInNewDocument(const CDrumData&) {}
    virtual void NewDrumScore() {}
    // The view measures every text again with its drawing context.
    virtual void RecalculateTexts() {}
    // The view's fit-to-page command.
    virtual void FitToPage() {}
    // --- What the edit commands ask: their dialogs (each answers the dialog's result, 1 on
    // OK, with the choices written back; 2 without a dialog), a message box by string id, the
    // application's clipboard and the wait cursor.
    virtual int RunNewPartDialog(CScore*, NewPartChoice&) { return 2; }
    virtual int RunExpressionDialog(std::string&) { return 2; }
    // The chord dialog edits a copy of the chord (null: of the last chord it made); on OK the
    // data and the setting value hold what it made.
    virtual int RunGuitarChordDialog(const CGuitarChordChunk*, CGuitarChunkData&, int&) { return 2; }
    // The MIDI event behind a MIDI symbol: its editor takes over the open step and finishes or
    // cancels it (false when there is no event to edit); its deletion is a step of its own.
    virtual bool EditMidiEvent(CMidiChunk*, CScoreOperator*) { return false; }
    virtual void DeleteMidiEvent(CMidiChunk*, CScoreOperator*) {}
    // The MIDI event editor on an event of the document's MIDI model: it finishes the open step
    // of the operator on OK and cancels it on Cancel; bOfferDelete lets it offer to delete a
    // program change of its own. Without an editor, Cancel.
    virtual void EditMidiTrackEvent(CMidi*, CMidiTrackEvent*, CScoreOperator* pOperator, bool bOfferDelete);
    virtual void ShowMessage(unsigned int, uint32_t) {}
    virtual CClipboard* GetClipboard() { return nullptr; }
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // --- What the measure-symbol insertion asks; each dialog answers false on Cancel.
    // The alternative-ending numbers (bit i: ending i + 1), preset and written back.
    virtual bool RunAltEndingDialog(uint32_t&) { return false; }
    // The note value, dots and beats per minute of a new metronome mark.
    virtual bool RunTempoDialog(TempoChoice&) { return false; }
};

} // namespace vq
