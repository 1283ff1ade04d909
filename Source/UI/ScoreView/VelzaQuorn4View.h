#pragma once
// The view of a score document in the score window: one instance per splitter pane, the
// page-image pane (index 0) or the score pane. It owns the editing controller, paints the grey
// background, the pages through the controller and the two rulers, writes the status bar and
// follows the document's update hints.
//
// Pages of the score pane are drawn once into pictures and blitted while nothing that changes
// them has happened: the key is the zoom, the layout counter, the colours and display settings
// read when the pictures were made, and a generation that every drawn-state change bumps.

#include "Mac/MacMFC/String.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Pagging/ScoreContextView.h"
#include "UI/ScoreView/ScrollZoomView.h"
#include "UI/ScoreView/VQRuler.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vq {

class CEMFSplitter;
class CGear;
class CClipboard;
class CGuitarChordChunk;
class CNativeSoundsDevice;
class CScore;
class CScoreContext;
class CVelzaQuorn4Doc;
struct CGuitarChunkData;
struct CPointEx;
struct NewPartChoice;

class CVelzaQuorn4View : public CScrollZoomView, public IScoreContextView
{
    DECLARE_DYNCREATE(CVelzaQuorn4View)

public:
    static constexpr int kRulerBand = 20;
    static constexpr uint32_t kBackground = 0xCCCCCC;
    static constexpr int64_t kHintRefresh = 0;
    static constexpr int64_t kHintPlayHighlight = 1;
    static constexpr int64_t kHintImages = 3;
    static constexpr int64_t kHintTempoRects = 14;
    static constexpr unsigned int kIdsPart = 24694;
    static constexpr unsigned int kIdsPage = 24695;
    static constexpr unsigned int kIdsPleaseWait = 63056;
    static constexpr unsigned int kCmdHandTool = cmd::kEmfHand;
    // The drum-pattern banner's buttons: the master percussion map and the drum track made
    // from the staff.
    static constexpr unsigned int kCmdPercussionMap = cmd::kMasterPercussionMap;
    static constexpr unsigned int kCmdSaveDrumPattern = cmd::kCreateAutoDrumTrack;
    static constexpr uint64_t kTimerMinute = 1;
    static constexpr uint64_t kTimerUpdate = 3;
    static constexpr uint64_t kTimerSecond = 5;
    static constexpr uint64_t kTimerBusy = 6;
    // Global: which panes a score with page images opens with (0 both, 1 images, 2 score).
    static constexpr uint32_t kPropPanes = 8373;
    static constexpr int kPanesBoth = 0;
    static constexpr int kPanesImagesOnly = 1;
    static constexpr int kPanesScoreOnly = 2;
    // Global: "Keep Playback Console open".
    static constexpr uint32_t kPropKeepConsoleOpen = 83;
    static constexpr int kStatusPanes = 11;
    static constexpr int kPanePart = 1;
    static constexpr int kPanePage = 2;
    static constexpr int kPanePosition = 3;
    static constexpr int kPaneSize = 4;
    static constexpr int kPaneZoom = 10;

    CVelzaQuorn4View();
    ~CVelzaQuorn4View() override;

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnDestroy() override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, int64_t lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    bool OnEraseBkgnd(CDC*) override { return true; }
    void OnTimer(uint64_t nIDEvent) override;
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized) override;
    void OnSetFocus(CWnd* pOldWnd) override;

    CSize GetCurrentPageDimension() override;
    CPoint GetCurrentPageOrigin(bool bZoomed) override;
    void Zoom(double dZoom, CView* pSender, tagPOINT* pPoint) override;
    void ZoomScroll(double dZoom, CPoint centre, int nKind, bool bBoth) override;
    void ZoomedScroll(CPoint point, int nKind, bool bBoth) override;

    CVelzaQuorn4Doc* GetDoc() const;
    CScore* GetScore() const;
    CScoreContext* GetContext() const { return m_pContext; }
    CVelzaQuorn4View* GetOtherPane();
    double GetUnitSizeInVqdiu() const;
    void UpdateRulers();
    void RecalculateTexts() override;

    void StatusBarPart(int n, int nCount);
    void StatusBarPage(int n, int nCount);
    void StatusBarZoom(int nPercent);
    void StatusBarPosition(const CPointEx& point);
    void ClearStatusBarPosition();
    void StatusBarSize(const CString& strName);
    void StatusBarSize(const CString& strName, CSize size);

    int GetPaneIndex() const { return m_nPaneIndex; }
    int GetPaneCount() const { return m_nPaneCount; }
    // The drum-pattern banner over the score pane; null while none was shown.
    QWidget* GetDrumPatternBanner() const;
    void SetPaneIndex(int nIndex, int nCount)
    {
        m_nPaneIndex = nIndex;
        m_nPaneCount = nCount;
    }

    // IScoreContextView.
    bool IsImagePane() const override { return m_nPaneIndex == 0; }
    CDC* GetDrawingContext() override;
    void ReleaseDrawingContext(CDC* pDC) override;
    bool IsPainting() const override { return m_pPaintDC != nullptr; }
    void InvalidateContent(const tagRECT& rect) override;
    void RepaintAll(bool bErase) override { CWnd::Invalidate(bErase); }
    void BumpVisualGeneration() override { ++m_nVisualGeneration; }
    IScoreContextView* GetOtherPaneView() override { return GetOtherPane(); }
    void UpdateAllViews() override;
    // The controller's navigation, band and tools (VelzaQuorn4ViewNavigation.cpp).
    CRect GetClientArea() const override;
    CPoint GetContentScroll() const override { return GetScrollPosition(); }
    void ScrollContentTo(const CPoint& point, int nKind) override { ZoomedScroll(point, nKind, true); }
    void RedrawCursor(bool bGrabbing) override;
    bool RunGoToDialog(GoToChoice& choice) override;
    CScoreContext* OpenNewWindow() override;
    // Gives the palettes the window layer's cursors, keys and command refresh.
    static void InstallPaletteHooks();
    void KillViewTimer(unsigned int nIDEvent) override { KillTimer(nIDEvent); }
    // The dialogs the measure-symbol insertion runs (VelzaQuorn4ViewSymbols.cpp).
    bool RunAltEndingDialog(uint32_t& nEndings) override;
    bool RunTempoDialog(TempoChoice& choice) override;
    // Every score view of the document stops editing its tablature note, which a step of the
    // undo history may take away.
    void StopTablatureEditingInAllViews();

    // The cache of page pictures; a test switch turns it off.
    static void SetPageCacheEnabled(bool bEnabled) { s_bPageCache = bEnabled; }
    static bool IsPageCacheEnabled() { return s_bPageCache; }
    // Page pictures drawn so far (not blitted), for tests that count them.
    int GetPageDraws() const { return m_nPageDraws; }
    // How often a page picture had only the area a relayout changed drawn again.
    int GetPageAreaDraws() const { return m_nPageAreaDraws; }
    uint64_t GetVisualGeneration() const { return m_nVisualGeneration; }

    // The view's commands (VelzaQuorn4ViewCommands.cpp): their registration, the tools, paging,
    // page layouts, display options, voice colours, the controller overlay and the undo history.
    static constexpr unsigned int kCmdZoomWndShow = cmd::kZoomWndShow;
    static void RegisterActions();
    virtual void OnRangeEMFPaletteCommands(unsigned int nID);
    virtual void OnUpdateRangeEMFPaletteCommands(CCmdUI* pCmdUI);
    virtual void OnRangeShowVoiceName(unsigned int nID);
    virtual void OnUpdateRangeShowVoiceName(CCmdUI* pCmdUI);
    virtual void OnEmfModeHidden();
    virtual void OnUpdateEmfModeHidden(CCmdUI* pCmdUI);
    virtual void OnEmfModeInsert();
    virtual void OnUpdateEmfModeInsert(CCmdUI* pCmdUI);
    virtual void OnEmfModeDelete();
    virtual void OnUpdateEmfModeDelete(CCmdUI* pCmdUI);
    virtual void OnEmfEditShape();
    virtual void OnUpdateEmfEditShape(CCmdUI* pCmdUI);
    virtual void OnEmfSelect();
    virtual void OnUpdateEmfSelect(CCmdUI* pCmdUI);
    virtual void OnEmfArrow();
    virtual void OnUpdateEmfArrow(CCmdUI* pCmdUI);
    virtual void OnEmfHand();
    virtual void OnUpdateEmfHand(CCmdUI* pCmdUI);
    virtual void OnPlayAsWritten();
    // The score's own preferences; a changed value marks the document modified.
    virtual void OnDocumentSettings();
    virtual void OnUpdatePlayAsWritten(CCmdUI* pCmdUI);
    virtual void OnEmfModeAutoBeams();
    virtual void OnUpdateEmfModeAutoBeams(CCmdUI* pCmdUI);
    virtual void OnEmfModeAutoPunctuation();
    virtual void OnUpdateEmfModeAutoPunctuation(CCmdUI* pCmdUI);
    virtual void OnQkDelete();
    virtual void OnQkSingleCluster();
    virtual void OnNextPage();
    virtual void OnPrevPage();
    virtual void OnUpdateNextPage(CCmdUI* pCmdUI);
    virtual void OnUpdatePrevPage(CCmdUI* pCmdUI);
    virtual void OnLongView();
    virtual void OnUpdateLongView(CCmdUI* pCmdUI);
    virtual void OnHorizontalView();
    virtual void OnUpdateHorizontalView(CCmdUI* pCmdUI);
    virtual void OnVerticalView();
    virtual void OnUpdateVerticalView(CCmdUI* pCmdUI);
    virtual void OnFacingView();
    virtual void OnUpdateFacingView(CCmdUI* pCmdUI);
    virtual void OnShowMeasureNumbers();
    virtual void OnUpdateShowMeasureNumbers(CCmdUI* pCmdUI);
    virtual void OnShowChordNameAndFret();
    virtual void OnUpdateShowChordNameAndFret(CCmdUI* pCmdUI);
    virtual void OnShowChordNameOnly();
    virtual void OnUpdateShowChordNameOnly(CCmdUI* pCmdUI);
    virtual void OnShowChordNone();
    virtual void OnUpdateShowChordNone(CCmdUI* pCmdUI);
    virtual void OnChordAlignToSelected();
    virtual void OnUpdateChordAlignToSelected(CCmdUI* pCmdUI);
    virtual void OnProgramChange();
    virtual void OnUpdateProgramChange(CCmdUI* pCmdUI);
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditPasteReplace();
    virtual void OnUpdateEditClipboard(CCmdUI* pCmdUI);
    virtual void OnRangeGrCtNormalizeVelocity(unsigned int nID);
    virtual void OnRangeGrCtNormalizeTempo(unsigned int nID);
    virtual void OnRangeGrCtReset(unsigned int nID);
    virtual void OnShowActiveStaff();
    virtual void OnUpdateShowActiveStaff(CCmdUI* pCmdUI);
    virtual void OnShowMargins();
    virtual void OnUpdateShowMargins(CCmdUI* pCmdUI);
    virtual void OnShowErrors();
    virtual void OnUpdateShowErrors(CCmdUI* pCmdUI);
    virtual void OnEditUndo();
    virtual void OnEditUndoNarrow();
    virtual void OnUpdateEditUndo(CCmdUI* pCmdUI);
    virtual void OnEditRedo();
    virtual void OnEditRedoNarrow();
    virtual void OnUpdateEditRedo(CCmdUI* pCmdUI);
    virtual void OnDefaultVoices();
    virtual void OnUpdateDefaultVoices(CCmdUI* pCmdUI);
    virtual void OnVoiceNum();
    virtual void OnUpdateVoiceNum(CCmdUI* pCmdUI);
    virtual void OnVoiceMode();
    virtual void OnUpdateVoiceMode(CCmdUI* pCmdUI);
    virtual void OnLyricShow();
    virtual void OnUpdateLyricShow(CCmdUI* pCmdUI);
    virtual void OnLyricHide();
    virtual void OnUpdateLyricHide(CCmdUI* pCmdUI);
    virtual void OnColorVoice();
    virtual void OnRangeSetVoice(unsigned int nID);
    virtual void OnRangeVoiceColors(unsigned int nID);
    virtual void OnUpdateRangeVoiceColors(CCmdUI* pCmdUI);
    virtual void OnImgzoom();
    virtual void OnUpdateImgzoom(CCmdUI* pCmdUI);
    virtual void OnCancel();
    virtual void OnGrCtDataView(unsigned int nID);
    virtual void OnRangeGraphicalControllers(unsigned int nID);
    virtual void OnUpdateGrCtDataView(CCmdUI* pCmdUI);
    virtual void OnUpdateRangeGraphicalControllers(CCmdUI* pCmdUI);
    virtual void OnQkDot();
    virtual void OnQkBeam();
    virtual void OnQkTie();
    // Tells the main frame the current voice and whether voices are coloured.
    void SetVoiceButton();
    // Whether the long view opened the zoom window, which the next page layout closes.
    bool IsAutoZoomWnd() const { return m_bAutoZoomWnd; }

private:
    struct PageKey
    {
        double dZoom = 0;
        uint32_t nLayout = 0;
        uint64_t nGeneration = 0;
        uint64_t nSettings = 0;
        // The staff drawn as the edited one (its colour, its handle links in nudge mode).
        const void* pStaff = nullptr;
        bool operator==(const PageKey& other) const
        {
            return dZoom == other.dZoom && nLayout == other.nLayout && nGeneration == other.nGeneration
                   && nSettings == other.nSettings && pStaff == other.pStaff;
        }
    };
    struct CachedPage
    {
        PageKey key;
        QImage image;
    };

    void DrawScorePages(CDC* pDC, const CRect& rect);
    uint64_t SettingsDigest() const;
    void RefreshAll();
    void PlayHighlight(CObject* pHint);
    void SetPaneText(int nPane, const CString& strText);
    void ShowDrumPatternBanner();
    void ChoosePanes();
    void TimerSecond();
    void PassTimerOn(uint64_t nIDEvent);
    // Command helpers (VelzaQuorn4ViewCommands.cpp).
    void SetTool(uint64_t nToolBit);
    void ChooseTool(uint64_t nToolBit);
    void ShowCurrentPageInBothPanes();
    void SetLaidOutSetting(uint32_t nID, int nValue);
    void StepHistory(bool bRedo);
    // The undo or redo list: the steps the user picks from it, taken at once.
    void ChooseHistorySteps(bool bRedo);
    void ToggleTool(uint64_t nToolBit);
    void QuickToggle(uint32_t nCommand);
    void RearrangeAllParts();
    void RedrawAfterDisplayChange();
    void SwitchLayout(int nViewMode);
    void SetDocumentInt(uint32_t nID, int nValue);

    int m_nPaneIndex = 1;
    int m_nPaneCount = 0;
    bool m_bSyncGuard = false;
    CPoint m_ptLastClick{0, 0};
    CVQRuler m_horzRuler{false};
    CVQRuler m_vertRuler{true};
    int m_nZoomWndIndex = -1;
    bool m_bAutoZoomWnd = false;
    bool m_bModifyFromImages = false;
    CScoreContext* m_pContext = nullptr;
    bool m_bSkipOverlays = false;
    bool m_bHandToolPosted = false;
    QPointer<QWidget> m_pDrumBanner;

    CDC* m_pPaintDC = nullptr;
    uint64_t m_nVisualGeneration = 1;
    std::map<int, CachedPage> m_pageCache;
    int m_nPageDraws = 0;
    int m_nPageAreaDraws = 0;

    static inline bool s_bPageCache = true;

public:
    // --- Mouse, wheel, keys and timers (VelzaQuorn4ViewInput.cpp).
    static constexpr unsigned int kCmdCancel = cmd::kViewCancel;
    static constexpr unsigned int kCmdPrevPage = cmd::kPrevPage;
    static constexpr unsigned int kCmdNextPage = cmd::kNextPage;
    static constexpr unsigned int kMenuScore = 22502;
    static constexpr unsigned int kIdsScoreProperties = 24764;
    static constexpr unsigned int kMkLButton = 0x1;
    static constexpr unsigned int kMkRButton = 0x2;
    static constexpr unsigned int kMkControl = 0x8;
    static constexpr uint32_t kKeyShift = 16;
    static constexpr uint32_t kKeyControl = 17;
    static constexpr uint32_t kKeyCapsLock = 20;
    static constexpr uint32_t kKeyEscape = 27;
    static constexpr uint32_t kKeyPageUp = 33;
    static constexpr uint32_t kKeyPageDown = 34;
    static constexpr uint32_t kKeyEnd = 35;
    static constexpr uint32_t kKeyHome = 36;
    static constexpr uint32_t kKeyLeft = 37;
    static constexpr uint32_t kKeyUp = 38;
    static constexpr uint32_t kKeyRight = 39;
    static constexpr uint32_t kKeyDown = 40;

    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnLButtonDblClk(uint32_t nFlags, CPoint point) override;
    void OnRButtonDown(uint32_t nFlags, CPoint point) override;
    void OnRButtonUp(uint32_t nFlags, CPoint point) override;
    void OnRButtonDblClk(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    bool OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt) override;
    void OnMouseLeave() override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;
    void OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override;
    void OnKeyUp(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override;
    void OnChar(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void BeginScoreModify();
    void FinishScoreModify(bool bChanged);
    void ShowScoreProperties(CPoint point);
    void ShowConsole(bool bPlace);
    void RetrievedSave();
    void PostRecogDialogs() {}
    // The content point of a client point: beside the rulers, plus the scroll position.
    CPoint ContentPoint(CPoint client) const;
    const CPoint& GetLastClick() const { return m_ptLastClick; }

    // IScoreContextView: the mouse handlers' requests.
    void StartViewTimer(unsigned int nID, unsigned int nPeriod) override { SetTimer(nID, nPeriod, nullptr); }
    void ShowStatusPosition(const CPointEx& point) override { StatusBarPosition(point); }
    int GetContentScrollPos(int nBar) const override { return GetScrollPos2(nBar); }
    int GetContentScrollLimit(int nBar) const override { return GetScrollLimit2(nBar); }
    void ScrollBothPanesTo(int nBar, int nPixelPos) override;
    void SkipNextOverlays() override { m_bSkipOverlays = true; }
    void UpdateWindowNow() override { UpdateWindow(); }
    void ZoomToBand(CSelectionRect* pBand) override { ZoomToRect(pBand, 0); }
    void ZoomToScorePoint(const CPoint& point, double dFactor) override { ZoomToPoint(point, dFactor); }

    // IScoreContextView: the span inserts' question (VelzaQuorn4ViewSpans.cpp).
    int AskCheckedQuestion(const CString& strCaption, const CString& strText, const CString& strCheck,
                           bool& bChecked) override;
    // --- Property dialogs, staff jobs and the busy document (VelzaQuorn4ViewProperties.cpp).
    IPropertyDialogs* GetPropertyDialogs() override;
    // The job runs on the progress worker while the document is marked busy and the command
    // states stand still.
    bool RunJob(const std::function<bool(CProgressInterface*)>& job, unsigned int nMessageID) override;
    void PostViewCommand(unsigned int nCommand) override;
    void PostGrandStaffDynamicsNotice() override;
    // The notice itself: shown while hidden setting 8365 holds, which its check clears.
    static void ShowGrandStaffDynamicsNotice();
    // While a long job holds the document, every handler that could reach the score returns at
    // once: the job changes the score on its worker meanwhile.
    bool IsBusy() const;
    virtual void OnStaffProperties();
    virtual void OnStaffPropertiesTAB();
    virtual void OnMasterPercussionMap();
    virtual void OnUpdateMasterPercussionMap(CCmdUI* pCmdUI);
    // --- Rulers, page tools and output (VelzaQuorn4ViewPageCommands.cpp).
    // A marker dragged on a ruler: the controller applies it, then every view refreshes.
    void OnRulerChange(int nCode, int nPosition);
    CVQRuler& GetHorzRuler() { return m_horzRuler; }
    CVQRuler& GetVertRuler() { return m_vertRuler; }
    // IScoreContextView: the long edits mark the document busy and stop the command refreshes.
    bool IsDocumentBusy() const override;
    void SetDocumentBusy(bool bBusy) override;
    int RunPageSetupDialog(PageSetupDialogData& data, bool bAutomatic) override;
    int RunFormatScoreDialog(FormatScoreDialogData& data, bool bAutomatic) override;
    int RunGivenFormatScoreDialog(CFormatScoreDlg& dialog, bool bAutomatic) override;
    int RunUnifyScoreDialog(UnifyScoreDialogData& data) override;
    int RunAddEmptyPagesDialog(AddEmptyPagesDialogData& data) override;
    int RunHeaderDialog(HeaderDialogData& data) override;
    virtual void OnScoreHeader();
    void FitToPage() override;
    void DoPageSetup(bool bFirst);
    static constexpr unsigned int kTransposeName = 44184;
    static constexpr unsigned int kIdsTransposeFailed = 24744;
    // The half steps and octaves a transposition takes at most, either way.
    static constexpr int kMaxTransposeHalfSteps = 12;
    static constexpr int kMaxTransposeOctaves = 2;
    virtual void OnTranspose();
    virtual void OnUnifyScore();
    virtual void OnAddEmptyPages();
    virtual void OnFormatScore();
    virtual void OnTextStyles();
    virtual void OnGoto();
    virtual void OnEditSelectAll();
    // The PDF file to print into, asked with the start path from the document's; empty when
    // the user cancels or without a document.
    CString Mac_CreatePrintToPDFFilePath() override;
    // The start path the PDF file dialog proposes for a document path (empty: untitled).
    static std::string PdfPathFor(const std::string& strDocumentPath);
    // --- Structure, stem and selection edits and their dialogs (VelzaQuorn4ViewEditCommands.cpp).
    static constexpr unsigned int kKeyDelete = 46;
    virtual void OnSystemInsertBelow();
    virtual void OnSystemInsertAbove();
    virtual void OnSystemRemove();
    // The measures of the current staff, selected; and erased after a Yes to the question
    // (strings 50073 and 50072). No command reaches either.
    virtual void OnDeleteEntirePart();
    virtual void OnSelectEntirePart();
    static constexpr unsigned int kIdsDeleteEntirePartQuestion = 50073;
    static constexpr unsigned int kIdsDeleteEntirePartCaption = 50072;
    virtual void OnStaffRemove();
    virtual void OnUpdateStaffRemove(CCmdUI* pCmdUI);
    virtual void OnStaffInsertAbove();
    virtual void OnStaffInsertBelow();
    virtual void OnUpdateStaffInsertAbove(CCmdUI* pCmdUI);
    virtual void OnUpdateStaffInsertBelow(CCmdUI* pCmdUI);
    virtual void OnOssiaRemove();
    virtual void OnUpdateOssiaRemove(CCmdUI* pCmdUI);
    virtual void OnOssiaInsertBelow();
    virtual void OnOssiaInsertAbove();
    virtual void OnPartInsertAbove();
    virtual void OnPartInsertBelow();
    virtual void OnPartDelete();
    virtual void OnUpdatePartDelete(CCmdUI* pCmdUI);
    virtual void OnBeamNotes();
    virtual void OnFlipStems();
    virtual void OnSplitVoices();
    virtual void OnVerticalAlignment();
    virtual void OnSwapStems();
    virtual void OnHalfBeamDirection();
    virtual void OnDeleteSelectedArticulations();
    virtual void OnApplyAutoBeamsToSelectedMeasures();
    virtual void OnApplyAutoSpaceToSelectedMeasures();
    virtual void OnEditClear();
    virtual void OnEditGuchLibrary();
    // IScoreContextView: the edits' dialogs, message, clipboard and wait cursor.
    int RunNewPartDialog(CScore* pScore, NewPartChoice& choice) override;
    int RunExpressionDialog(std::string& strText) override;
    int RunGuitarChordDialog(const CGuitarChordChunk* pChord, CGuitarChunkData& data, int& nSetting) override;
    // IScoreContextView: the MIDI event editor on the mirror's events (VelzaQuorn4ViewMidiEvents.cpp).
    bool EditMidiEvent(CMidiChunk* pChunk, CScoreOperator* pOperator) override;
    void DeleteMidiEvent(CMidiChunk* pChunk, CScoreOperator* pOperator) override;
    void EditMidiTrackEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CScoreOperator* pOperator,
                            bool bOfferDelete) override;
    void ShowMessage(unsigned int nIDText, uint32_t nStyle) override;
    CClipboard* GetClipboard() override;
    void BeginWaitCursor() override { CCmdTarget::BeginWaitCursor(); }
    void EndWaitCursor() override { CCmdTarget::EndWaitCursor(); }

    // --- The system dialogs (VelzaQuorn4ViewSystemCommands.cpp).
    virtual void OnRelink();
    virtual void OnSpacing();
    virtual void OnBracket();
    // No command reaches the System Manager; a new document from its "Apply to New" holds a
    // copy of the current part with the dialog's data.
    virtual void OnSystemManager();
    void ShowSystemManagerDlg(bool bVisMaster);
    int RunBracketDialog(CBracketingInfo& info) override;

    // --- The automatic drum track and the audio export (VelzaQuorn4ViewDrumTrack.cpp).
    virtual void OnAutomaticDrumTrack();
    int RunAutoDrumTrackDialog(CScore* pScore, DrumTrackDialogData& data) override;
    // "Modify": the application keeps the pattern for a new drum-pattern document of its
    // piano-roll template; "New Pattern": a new score of the drum template.
    void EditDrumPatternInNewDocument(const CDrumData& pattern) override;
    void NewDrumScore() override;
    // Records what the device plays of the document into an audio file as a progress job;
    // true when the job ran to its end. No caller in the program yet. The first form uses the
    // Audio Units device (kind 4).
    bool SaveNativeSoundsAsAudioFile(const CString& strPath);
    bool SaveNativeSoundsAsAudioFile(CNativeSoundsDevice* pDevice, const CString& strPath);

private:
    // Left and Right scroll a line once the event loop turns; nothing if the view is gone.
    void PostLineScroll(uint32_t nCode);
    bool IsHandOrZoom() const;
    bool m_bOpenHandled = false;

public:
    // --- The zoom window (VelzaQuorn4ViewZoomWnd.cpp): 285-287 choose its zoom and open it,
    // 288 shows or hides it, 64776 and 64777 choose the image or the score view.
    virtual void OnRangeZoomWnd(unsigned int nID);
    virtual void OnUpdateRangeZoomWnd(CCmdUI* pCmdUI);
    void OnRangeChangeZoomWndView(unsigned int nID);
    void OnUpdateRangeChangeZoomWndView(CCmdUI* pCmdUI);
    bool ChangeZoomWndView(unsigned int nID);
    // The window follows a content point of a mouse move over the pane.
    void SetupZoomWnd(const CPoint& point);
    // Closes a window the long view opened.
    void AutoCloseZoomWnd();
    virtual bool OnZoomWindowErase(uint64_t wParam, int64_t lParam);
    // Paints the window's client area; false when there was nothing to paint with.
    virtual bool OnZoomWindowPaint(CDC* pDC, int64_t nHint);
    // Which page image the window shows (-1 none).
    int GetZoomWndIndex() const { return m_nZoomWndIndex; }
    // The score context menu at the mouse cursor (32821).
    virtual void OnScoreProperties();

    // --- Page images (VelzaQuorn4ViewImages.cpp): the current page's image information (32815)
    // and tying image files to the score's pages (32814).
    virtual void OnImageInfo();
    virtual void OnUpdateImageInfo(CCmdUI* pCmdUI);
    virtual void OnImageAssociate();
    // Readies a page image for showing in a window at a zoom: no scroll bars, the display copy
    // from the window's corner, ink black on light yellow (no caller).
    static bool PrepareImage(CGear& gear, CWnd& wnd, int nZoom);

private:
    CEMFSplitter* GetSplitter() const;
};

} // namespace vq
