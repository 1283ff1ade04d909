#pragma once
// The editing controller of one pane of a score window. It keeps which part, page, line and
// staff are current, revalidates them and the drawing geometry whenever the score's layout has
// moved on, owns the drawing context with the zoom, the zoomed page images of the image pane,
// and draws pages and highlights through the drawing context.
//
// The current pointers point into the layout, which every change rebuilds: a validation that
// fails leaves them null, never pointing at pages that are gone.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Selection/SelectionRect.h"
#include "Score/Setup/DurString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq {

class CBarlineChunk;
class CBitmap;
class CChunkListManager;
class CChunk;
class CDynamicCommonChunk;
class CProgressInterface;
class CStaff;
class CStaffPropRect;
class CSystem;
class IPropertyDialogs;
struct DrumSetDialogFields;
struct StaffDialogFields;
struct tagPOINT;
class CDC;
class CLongChunkData;
class CDurationChunk;
class CExpressionChunk;
class CGuitarChordChunk;
class CMidiChunk;
class CTextData;
class CNoteChunk;
class CRestChunk;
class CStemChunk;
class CVerticalEventChunk;
class CMeasure;
class CPart;
class CFormatScoreDlg;
struct FormatScoreDialogData;
struct PageSetupDialogData;
struct UnifyScoreDialogData;
class IRulerPositions;
class CScore;
class CScoreOperator;
class CShadowNote;
class CSelection;
class CSystemManager;
class CSelectionRect;
class CStaffRect;
class CTabulatureStemChunk;
class CTabulatureNoteChunk;
class CZAZPage;
class CZAZStaff;
class CZAZSystem;
class IScoreContextView;
struct CLineDrawState;
enum BarlineType : int32_t;

// What the Go To dialog goes to.
enum EnumGoTo : int
{
    kGoToPart = 0,
    kGoToPage = 1,
    kGoToMeasure = 2,
};

// The Go To dialog's three value slots (part, page, measure, indexed by the kind) as the
// controller fills them, and what the user chose.
struct GoToChoice
{
    int aValue[3] = {1, 1, 1};
    int aLower[3] = {1, 1, 1};
    int aUpper[3] = {1, 1, 1};
    bool bNewWindow = true;
    EnumGoTo kind = kGoToPart;
};

// What the tempo dialog gives a new metronome mark: the beat's note value (a ZAZ duration),
// its dots and the beats per minute.
struct TempoChoice
{
    int32_t nValue = 0;
    int32_t nDots = 0;
    int32_t nBeatsPerMinute = 0;
};

class CScoreContext
{
public:
    // Global settings read by the drawing.
    static constexpr uint32_t kPropShowActiveStaff = 65;
    static constexpr uint32_t kPropPrintColors = 1539;
    // Hidden: the two low bits choose how voices are coloured (0 black).
    static constexpr uint32_t kHiddenVoiceColours = 160;
    // The view's timer that updates every view once after a measure-range drag step.
    static constexpr unsigned int kTimerUpdateViews = 4;
    // The palettes' mode flags the controller reads.
    static constexpr uint32_t kModeZoom = 0x800;
    static constexpr uint32_t kModeNudge = 0x8000;
    static constexpr uint32_t kModeHidden = 0x10000;
    static constexpr uint32_t kModeProperties = 0x100000;
    static constexpr uint32_t kModeHand = 0x200000;
    // Passes in the background colour that wipe a highlight, anti-aliased edges included.
    static constexpr int kUnhighlightPasses = 10;
    static constexpr uint32_t kModeInsert = 0x10;
    // The tool bits of the mode flags, and with them the hidden-symbols bit for the hit search.
    static constexpr uint32_t kToolMask = 0x30BF58;
    static constexpr uint32_t kHitSearchMask = 0x31BF58;
    // The graphic controllers: low nibble the view mode, high nibble the data shown.
    static constexpr uint8_t kGrCtModeMask = 0x0F;
    static constexpr uint8_t kGrCtDataMask = 0xF0;
    static constexpr uint8_t kGrCtInvisible = 0;
    static constexpr uint8_t kGrCtBackground = 1;
    static constexpr uint8_t kGrCtFilled = 2;
    static constexpr uint8_t kGrCtLineView = 3;
    static constexpr uint8_t kGrCtVelocity = 0x10;
    static constexpr uint8_t kGrCtTempo = 0x20;
    // Drag states.
    static constexpr int kDragHover = 0;
    static constexpr int kDragBand = 2;
    static constexpr int kDragMeasures = 3;

    CScoreContext(CScore* pScore, CScoreOperator* pOperator, IScoreContextView* pView);
    ~CScoreContext();
    CScoreContext(const CScoreContext&) = delete;
    CScoreContext& operator=(const CScoreContext&) = delete;

    bool Validate_Correct();
    bool IsStale() const;
    // Validates when the layout has moved; answers whether the state is valid.
    bool ValidateIfStale();

    void DrawScore(CDC* pDC, const CRect& clip);
    // The area of page nPage (in the coordinates of GetPageWithShadowRect) that the layouts
    // since nDrawnLayout changed: the full height of the page over the columns drawn otherwise
    // now, empty when none of them is on it. False when that is not known: the whole page is to
    // be drawn.
    bool GetChangedPageArea(uint32_t nDrawnLayout, int nPage, CRect& area);
    // Draws the area again into a picture of the page (a context whose origin is the page's):
    // inside the area the picture ends as a draw of the whole page leaves it, outside it is kept.
    void RedrawPageArea(CDC* pPageDC, const CRect& page, const CRect& area);
    void DrawImages(CDC* pDC, const CRect& clip);
    void Hilight(CStaffRect* pRect, bool bOn, bool bActiveStaffOnly);
    void Hilight(CMeasure* pMeasure, bool bOn);
    void HilightCurrent();
    // Puts a picture of a rectangle of the score (logical pixels) on the clipboard, drawn as
    // for printing.
    void CopyBitmapFromSelection(CRect* pRect);
    // Window timers the view passes on: 4 updates the document's views once.
    void Timer(uint64_t nIDEvent);
    void RecreateSystemRectanglesForTempoController();

    void SetZoom(double dZoom);
    double GetZoom() const { return m_dc.GetZoomF(); }
    void RemoveZoomedImages();
    void RecreateZoomedImages();
    const std::vector<std::vector<CBitmap*>>& GetZoomedImages() const { return m_zoomedImages; }

    void RearrangePages();
    void InvalidateView();
    void UpdateView();

    bool IsInPrintPreview() const;
    bool IsInNudgeMode() const { return (GetPaletteMode() & kModeNudge) != 0; }
    bool IsInHiddenSymbolsMode() const { return (GetPaletteMode() & kModeHidden) != 0; }
    bool IsInPropertiesMode() const { return (GetPaletteMode() & kModeProperties) != 0; }
    bool HasCurrentPageImage();
    bool GetCurrentPageImage(CString& strFile, int& nPage);
    bool DrawStaffAsActive(const CZAZStaff* pStaff);

    // Hit search: the staff and the symbol area under the point become current and hovered;
    // whether the current staff changed.
    bool FindActiveOnPage(const CPointEx& point, bool bClosest, unsigned int nOperation);
    bool FindActivePage(CPointEx& point);
    static bool GetAutoUnhilightRect();
    void GetSymbolFromPoint(CPointEx&) {}

    // Selections.
    void UpdateSelectionFromRect(bool bSymbols, bool bMeasures);
    void UpdateSelectionFromChunks();
    CSelection* SelectAllInCurrPart(int nFirst, int nLast, int nStaff);
    CSelection* SelectAllMeasuresInCurrPart(int nFirst, int nLast, int nStaff);
    CSelection* SelectAllMeasuresInCurrentStaff(int nFirst, int nLast);
    void CancelSelectionRect(bool bAll);
    void ActivateSelectionRect(bool bActivate);
    void DeleteTemporarySelection();
    CSelection* GetSelectionCopy() const;
    CSelection* GetPartSelection(int nFirst, int nLast, int nStaff);
    CSelection* GetPartSelectionCopy(int nFirst, int nLast, int nStaff);
    void SetSelectionBitmapRectToWholeCurrentPage();
    // The rubber band of a drag: starts one at the point (the mouse handlers do).
    void BeginSelectionRect(const CPointEx& point, int nDragState);
    CSelectionRect* GetSelectionRect() const { return m_pSelectionRect; }
    CSelection* GetTempSelection() const { return m_pTempSelection; }
    int GetDragState() const { return m_nDragState; }

    // Thin searches of the layout.
    void FindSelectedRectsInPart(CSelection* pSelection, unsigned int nMask, unsigned int nCommand, unsigned int nFlag);
    void FindSelectedRectsOnPage(CSelection* pSelection, unsigned int nMask, unsigned int nCommand, unsigned int nFlag);
    void FindSelectedRectsOnCurrStaff(CSelection* pSelection, unsigned int nMask, unsigned int nCommand);
    void FindSelectedMeasuresInPart(CSelection* pSelection);
    void FindSelectedChunksInPart(CSelection* pSelection);
    void FindAllChunksInPart(CSelection* pSelection, int nFirst, int nLast, int nStaff);
    void FindAllMeasuresInPart(CSelection* pSelection, int nFirst, int nLast, int nStaff);
    CZAZStaff* FindZAZStaffForMeasure(CMeasure* pMeasure);

    // The rubber band on the view.
    void DrawSelectionRectangle();
    void DrawSelectionRectangle(CDC* pDC, const CRect& client, const CPoint& scroll);
    void DrawSelectionRectangle(const CPoint& client, CPointEx content, const CRect& clientRect);

    // The note-entry cursor.
    CShadowNote* GetShadowNote() const { return m_pShadowNote.get(); }
    // Whether the cursor may show: insert mode with a note tool or the usable, checked cluster,
    // and no overlay.
    bool IsShadowNoteWanted() const;
    // Moves the cursor to the point over the current staff and draws it there; hides it when
    // the point is outside the staff or the cursor is not wanted.
    void UpdateShadowNote(const CPointEx& point);
    // Draws the cursor again after a repaint (which removed it).
    void DrawShadowNote();

    // The graphic-controller overlay.
    uint8_t GrCtGetMode() const { return m_nGrCtMode & kGrCtModeMask; }
    uint8_t GrCtGetData() const { return m_nGrCtMode & kGrCtDataMask; }
    bool GrCtIsInvisible() const { return GrCtGetMode() == kGrCtInvisible; }
    bool GrCtIsBackground() const { return GrCtGetMode() == kGrCtBackground; }
    bool GrCtIsForeground() const { return GrCtGetMode() == kGrCtFilled; }
    bool GrCtIsForegroundTransparent() const { return GrCtGetMode() == kGrCtLineView; }
    bool GrCtIsForegroundAny() const { return GrCtIsForeground() || GrCtIsForegroundTransparent(); }
    bool GrCtIsVelocity() const { return GrCtGetData() == kGrCtVelocity; }
    bool GrCtIsTempo() const { return GrCtGetData() == kGrCtTempo; }
    bool GrCtCanVelocity() const { return GrCtGetData() != kGrCtVelocity; }
    bool GrCtCanTempo() const { return GrCtGetData() != kGrCtTempo; }
    void GrCtSetVelocity() { m_nGrCtMode = static_cast<uint8_t>(GrCtGetMode() | kGrCtVelocity); }
    void GrCtSetTempo() { m_nGrCtMode = static_cast<uint8_t>(GrCtGetMode() | kGrCtTempo); }
    void GrCtUnsetVelocity() { m_nGrCtMode = GrCtGetMode(); }
    void GrCtUnsetTempo() { m_nGrCtMode = GrCtGetMode(); }
    uint8_t GrCtGetAddHeightVelocity() const { return m_nGrCtAddHeight & 0x0F; }
    uint8_t GrCtGetAddHeightTempo() const { return static_cast<uint8_t>(m_nGrCtAddHeight >> 4); }
    bool IsGrCtVisible() const { return m_bTempoVisible || m_bVelocityVisible; }
    bool ShouldShowGrCtCursor() const { return IsGrCtVisible(); }
    void GrCtSetMode(uint8_t nMode);
    bool IsVelocityVisible() const { return m_bVelocityVisible; }
    bool IsTempoVisible() const { return m_bTempoVisible; }

    // Paging and navigation.
    void NextPage();
    void PrevPage();
    bool IsCurrentPageLast() const;
    bool HasNextPart();
    bool HasPrevPart();
    bool HasNextPage();
    bool HasPrevPage();
    bool HasNextSystem();
    bool HasPrevSystem();
    void ChangeToNextSystem();
    void ChangeToPrevSystem();
    void ChangeToNextPage();
    void ChangeToPrevPage();
    void ChangeToNextPart();
    void ChangeToPrevPart();
    void GoTo(EnumGoTo kind, int nValue);
    void GoTo();
    void ShowStaffRect(CStaffRect* pRect, bool bSamePartOnly, CRect* pVisible, bool bWholeLine);
    void ShowStaffRect(CStaffRect* pRect, bool bSamePartOnly, bool bWholeLine);
    void ShowCurrentStaff(int nOffset, CRect* pVisible);
    void ShowCurrentSystem(int nOffset, CRect* pVisible);
    void SetCurrentFromRect(CStaffRect* pRect);
    CPoint GetCurrentPagePos() const;
    void GetCurrentPageDimension(int& nWidth, int& nHeight);
    CZAZPage* GetCurrentPageTemplate();
    std::string GetCurrentPageTemplateName();
    int GetCurrentPartIndexInScore();
    int GetNumberOfPartsInScore() const;
    int GetCurrentPageIndexInPart();
    int GetNumberOfPagesInPart();

    // The queries of the current page the view and the zoom need.
    void GetWorkspaceDimension(int& nWidth, int& nHeight);
    CSize GetCurrentPageDimension();
    CPoint GetCurrentPageOrigin(bool bZoomed);
    CString GetCurrentPageTemplateSizeDescription();

    // The palettes' mode word.
    static void SetPaletteMode(uint32_t nMode);
    static uint32_t GetPaletteMode();

    CScore* GetScore() const { return m_pScore; }
    CScoreOperator* GetOperator() const { return m_pOperator; }
    IScoreContextView* GetView() const { return m_pView; }
    CScoreDC& GetDC() { return m_dc; }
    CPart* GetCurrentPart() const { return m_pCurrentPart; }
    CZAZPage* GetCurrentPage() const { return m_pCurrentPage; }
    CZAZSystem* GetCurrentSystem() const { return m_pCurrentSystem; }
    CZAZStaff* GetCurrentStaff() const { return m_pCurrentStaff; }
    int GetCurrentPartIndex() const { return m_nCurrentPart; }
    int GetCurrentPageIndex() const { return m_nCurrentPage; }
    int GetCurrentSystemIndex() const { return m_nCurrentSystem; }
    int GetCurrentStaffIndex() const { return m_nCurrentStaff; }
    int GetCurrentVoice() const { return m_nCurrentVoice; }
    uint32_t GetValidatedLayout() const { return m_nValidatedLayout; }
    // Moves of the current position; the pointers follow at the next validation.
    void SetCurrentPageIndex(int nPage);
    void SetCurrentSystemIndex(int nSystem);
    void SetCurrentStaffIndex(int nStaff) { m_nCurrentStaff = nStaff; }
    CStaffRect* GetHilightRect() const { return m_pHilightRect; }
    void SetHilightRect(CStaffRect* pRect) { m_pHilightRect = pRect; }
    CSelection* GetSelection() const { return m_pSelection; }
    void SetSystemDlgMode(bool bOn, bool bSpacing);
    void SetOverlaysVisible(bool bVelocity, bool bTempo);
    bool IsCopyingBitmap() const { return m_bCopyingBitmap; }

    // The state the lines and staves read while the pages draw.
    void FillLineDrawState(CLineDrawState& state, bool bPrinting);

    // --- The mouse, its drags and the timers they start (ScoreContextMouse.cpp).
    static constexpr int kDragZoomRect = 6;
    static constexpr int kDragZoomOut = 7;
    static constexpr unsigned int kTimerAutoScroll = 2;
    static constexpr unsigned int kTimerTabEdit = 7;
    static constexpr unsigned int kUpdateViewsDelay = 50;
    // A zero period would repeat as fast as the event loop turns, so the scroll speed would
    // depend on the machine.
    static constexpr unsigned int kAutoScrollPeriod = 16;
    // Global: seconds a typed tablature number stays open for more digits (0: until the next).
    static constexpr uint32_t kPropTabNumberTimer = 70;
    // Mouse key flags.
    static constexpr unsigned int kMkLButton = 0x1;
    static constexpr unsigned int kMkRButton = 0x2;
    static constexpr unsigned int kMkShift = 0x4;
    static constexpr unsigned int kMkControl = 0x8;
    static constexpr unsigned int kMkMeta = 0x4000;
    static constexpr uint32_t kModeStemsInverted = 0x1;
    static constexpr uint32_t kModeCursorDown = 0x2;
    static constexpr uint32_t kModeSelect = 0x100;
    static constexpr uint32_t kModeVoice = 0x400;
    // The middle line of a five-line staff: the cursor's stem turns down from here.
    static constexpr uint32_t kPitchMiddleLine = 0x88004;
    static constexpr double kZoomOutFactor = 0.7071067811865475;

    // Points are content points of the view (pixels beside the rulers, plus the scroll).
    bool LButtonClick(CPoint point, unsigned int nFlags);
    void RButtonClick(CPoint point, unsigned int nFlags);
    void LButtonUp(const CPoint& point);
    void RButtonUp(CPoint point);
    void MouseLeave();
    // Whether the current staff or page changed (the views then update).
    bool MouseMove(CPoint point, unsigned int nFlags);
    void CheckUpDownCursor(const CPointEx& point);
    void EraseAndDrawShadowNote(CPoint point);
    // The point on the scanned page image the measure under the point was read from; the
    // image's index, or -1 and the point itself without such a measure.
    CPoint GetPosForZoomWnd(const CPoint& point, int& nImage);
    void StartEditingTabulatureNote(CTabulatureNoteChunk* pNote, bool bAfterEntry);
    void StopEditingTabulatureNote();
    CTabulatureNoteChunk* GetEditedTabNote() const { return m_pEditedTabNote; }
    // Closes every transaction a drag left open.
    void FinishAllOperations();
    const CPointEx& GetLastMouse() const { return m_ptLastMouse; }
    // Keys and characters the controller takes for itself; none are taken yet.
    bool ProcessKey(unsigned int nKey, unsigned int nFlags);
    bool ProcessChar(char32_t ch, unsigned int nFlags);
    // Moves the selected notes by steps (Control with the arrow keys), one undo step.
    void MassPitchChange(int nSteps, int nMode);

    // Edits the view's commands run, each one undo step (ScoreContextCommands.cpp): the
    // voices of the current part back to their defaults, the guitar chords aligned to the
    // selected one, and the velocity and tempo lanes of every part cleared or scaled. The
    // lane edits update the views when they changed something and answer whether they did.
    void DefaultVoices();
    void AlignChordsToSelected();
    bool ClearVelocity();
    bool ClearTempo();
    bool NormalizeVelocity(double dFactor);
    bool NormalizeTempo(double dFactor);

    // --- Note, stem and rest entry (ScoreContextEntry.cpp). Each is one undo step; nested
    // calls join the outer step. x is in score units in the frame of the current page, on the
    // current line staff; pitches are staff position numbers.
    void CreateVEAndStem(int x, int nValue, int nPitch, int nDots, bool bInvert, int nGrace, bool bHidden);
    void InsertStem(CVerticalEventChunk* pVE, int nValue, int nPitch, int nDots, bool bInvert, bool bHidden);
    void InsertNoteHead(CStemChunk* pStem, int nPitch);
    void ChangeStem(CStemChunk* pStem, int nValue, int nPitch, int nDots, bool bFlip, bool bHidden);
    void ChangeSelectedStems(int nValue, int nDots, bool bFlip, bool bHidden);
    void DeleteNoteHead(CNoteChunk* pNote);
    void DeleteStem(CStemChunk* pStem);
    void CreateVEAndRest(int x, int nValue, int nPitch, int nDots, bool bHidden, bool bTabVoice);
    void InsertRest(CVerticalEventChunk* pVE, int nValue, int nPitch, int nDots, bool bHidden, bool bTabVoice);
    void ChangeRest(CRestChunk* pRest, int nValue, int nDots, bool bHidden);
    void ChangeSelectedRest(int nValue, int nDots, bool bHidden);
    void DeleteRest(CRestChunk* pRest);
    void CreateVEAndTabulatureStem(int x, int nValue, int nPitch, int nDots, bool bTabVoice);
    void InsertTabulatureStem(CVerticalEventChunk* pVE, int nValue, int nPitch, int nDots, bool bTabVoice);
    void InsertTabulatureNote(CTabulatureStemChunk* pStem, int nPitch);
    void ChangeTabulatureStem(CTabulatureStemChunk* pStem, int nValue, int nDots);
    void DeleteTabulatureStem(CTabulatureStemChunk* pStem);
    // The insert- and delete-mode clicks: the active palette command on the hovered area.
    void InsertButtonClick(const CPointEx& point);
    void DeleteButtonClick(const CPointEx& point);
    // The logical position inside the measure of an x inside it (0 for a measure without inside).
    static int32_t LogicalPosInMeasure(const CMeasure* pMeasure, int32_t nInside);

    // --- Span symbols over the selection, pedal steps, two-note tremolos and ties
    // (ScoreContextSpans.cpp). Each is one undo step; one that finds too little to work on
    // changes nothing and records no step. The selection's own copy of its band tells the
    // side: a band dragged upward puts the symbol below the notes.
    // Document properties: no hidden copy of a hairpin or crescendo text on the other staff of a
    // grand staff; ask to apply a tuplet entered twice to every similar group.
    static constexpr uint32_t kPropNoGrandStaffCopies = 8388;
    static constexpr uint32_t kPropAskAutoTuplets = 8253;
    enum LongChunkSubType : int
    {
        kSubTypePlain = 0,
        kSubTypeCrescendo = 1,
        kSubTypeDecrescendo = 2,
        kSubTypeAccelerando = 3,
        kSubTypeDeceleration = 4,
        kSubTypeOttavaAlta = 5,
        kSubTypeOttavaBassa = 6,
        kSubTypePedalSlanted = 7,
        kSubTypePedalNotched = 8,
        kSubTypeRitenuto = 9,
    };
    // The last tuplet entered in a voice: its members' durations, the command and its numbers.
    struct RhythmicGroupMemory
    {
        CDurString durations;
        int nCommand = 0;
        int nInTheTimeOf = 0;
        int nNumber = 0;
    };
    CLongChunkData* InsertLongSymbolBegEnd(uint32_t nDataTag, uint32_t nBeginTag, uint32_t nEndTag, CMeasure* pBegin,
                                           int nBeginPos, CMeasure* pEnd, int nEndPos, LongChunkSubType nSubType);
    bool CreateChunkManager(CSelection* pSelection, CStaff* pStaff, CChunkListManager& manager, int nMinimum);
    void InsertSlur(CSelection* pSelection, bool bHidden);
    void InsertDynamicHarpin(CSelection* pSelection, int nCommand, bool bHidden);
    void InsertDynamic(CSelection* pSelection, int nCommand, bool bHidden);
    void InsertTempo(CSelection* pSelection, int nCommand, bool bHidden);
    void InsertRythmicGroup(CSelection* pSelection, int nCommand, int nNumber, int nInTheTimeOf, bool bHidden);
    void AutoTuplets(const CDurString& durations, int nNumber, int nInTheTimeOf, int nVoice, const CString& strText,
                     int nClass);
    void InsertArpeggio(CSelection* pSelection, bool bUnused);
    void InsertAll8(CSelection* pSelection, int nCommand, bool bHidden);
    void InsertTrill(CSelection* pSelection, bool bHidden);
    void InsertLongPedal(CSelection* pSelection, int nCommand, bool bHidden);
    void InsertLongPedalStep(CStaffRect* pRect, int x);
    void InsertLongTremolo(CStemChunk* pStem, int nStrokes);
    void DeleteLongTremolo(CStemChunk* pStem);
    void InsertTie(CNoteChunk* pNote, bool bHidden, bool bBelow);
    void InsertMultiTie(CStemChunk* pStem, bool bFlip);
    void DeleteTie(CNoteChunk* pNote);
    void DeleteMultiTie(CStemChunk* pStem);
    // A palette command chosen while symbols are selected: a span command draws its symbol
    // over them and the selection stays. Whether the command was one.
    bool ApplySpanCommand(uint32_t nCommand);
    // The click rows of ties, multiple ties, two-note tremolos and pedal steps in insert and
    // delete mode; whether the command and the hovered symbol made one.
    bool InsertSpanClick(uint32_t nCommand, const CPointEx& point);
    bool DeleteSpanClick(uint32_t nCommand, const CPointEx& point);
    const RhythmicGroupMemory& GetLastRhythmicGroup(int nVoice) const
    {
        return m_lastRhythmicGroups[static_cast<size_t>(nVoice)];
    }
    // --- Rulers and the layout changes their markers make (ScoreContextRulers.cpp).
    // Marker codes: the kind in bits 8-15, the line staff's index in the low byte.
    static constexpr int kRulerLeftIndent = 256;
    static constexpr int kRulerRightIndent = 512;
    static constexpr int kRulerStaffName = 768;
    static constexpr int kRulerTopOffset = 1024;
    static constexpr int kRulerStaffTop = 1280;
    static constexpr int kRulerStaffBottom = 1536;
    static constexpr int kRulerSpaceBelow = 1792;
    static constexpr int kRulerTopMargin = 2048;
    static constexpr int kRulerBottomMargin = 2304;
    static constexpr int kRulerTitle = 2560;
    static constexpr int kRulerComposer = 2816;
    static constexpr int kRulerLeftMargin = 3072;
    static constexpr int kRulerRightMargin = 3328;
    // "Change position", the step of every marker drag.
    static constexpr uint32_t kChangePositionName = 44134;
    // Document: re-fit the lines so they keep their systems when indents and side margins move.
    static constexpr uint32_t kPropKeepLineBreaks = 8251;
    // Refills both rulers' markers for the current page, line and staves.
    void UpdateRulers(IRulerPositions& vertical, IRulerPositions& horizontal);
    // A dragged marker's code and page position, applied as one undo step.
    void OnRulerChange(int nCode, int nPosition);
    void ChangeLeftIdent(int x);
    void ChangeRightIdent(int x);
    void ChangeStaffLinePos(int x);
    void ChangeSystemTopOffset(int y);
    void ChangeStaffTopPos(int nStaff, int y);
    void ChangeStaffSize(int nStaff, int y);
    void ChangeStaffBottomSpace(int nStaff, int y);
    void ChangeTitlePos(int y);
    void ChangeComposerPos(int y);
    void ChangeFitToPage_TopMargin(int y);
    void ChangeFitToPage_BottomMargin(int y);
    void ChangeFitToPage_LeftMargin(int x);
    void ChangeFitToPage_RightMargin(int x);
    int ChangeLeftIdentProc(CProgressInterface* pProgress, int x);
    int ChangeRightIdentProc(CProgressInterface* pProgress, int x);
    // Ends the synchronisation with the scanned page images inside the open step, when on.
    void BreakTiffSynchro();
    // Runs a long edit as a job of the progress runner with the document marked busy (unless
    // it already was); the undo step the caller opened stays open across it.
    void RunLongJob(const std::function<void(CProgressInterface*)>& job);

    // --- Page settings and score formatting (ScoreContextPage.cpp).
    static constexpr uint32_t kPageSettingsName = 44135;
    static constexpr uint32_t kAddEmptyPagesName = 44165;
    static constexpr uint32_t kFormatScoreName = 44166;
    // Application: whether unify score runs after a recognition.
    static constexpr uint32_t kPropUnifyAfterRecognition = 530;
    // Formatting fits the score to pages whose inside is at most this wide and tall, at 100 %.
    static constexpr int64_t kFormatWidthLimit = 6840000;
    static constexpr int64_t kFormatHeightLimit = 9144000;
    // False when the caller goes on to format the score (the dialog's "Format Score").
    bool PageSettings(bool bAutomatic);
    void AddEmptyPages();
    void UnifyScore();
    void FormatScore(bool bAutomatic);
    // A format dialog the caller made and reads: modal, true after OK, false after Cancel, and
    // after "Fit to page" the view fits the page and the answer is false; automatic, the dialog
    // is made unshown and proposes its optimal scale (false when it cannot be made).
    bool ProcessFormatScore(CFormatScoreDlg& dialog, bool bAutomatic);
    int PageSettingsProc(CProgressInterface* pProgress, PageSetupDialogData& data);
    int UnifyScoreProc(CProgressInterface* pProgress, const UnifyScoreDialogData& data);
    int FormatScoreProc(CProgressInterface* pProgress, const FormatScoreDialogData& data);
    // The largest scale in percent at which the widest and the tallest page's inside fit.
    int GetOptimalScaleLimit() const;
    static constexpr uint32_t kChangeHeaderName = 44103;
    // The text styles whose fonts the title and the composer take.
    static constexpr int kTitleStyle = 2;
    static constexpr int kComposerStyle = 3;
    void EditScoreHeader();
    // The bracketing dialog on the current part, its OK one step; the part is laid out again
    // whatever the answer.
    void EditBracketing();
    // The automatic drum-track dialog on a copy of the score's track: its OK gives the score
    // the edited track and part in one step; its "Modify" hands the pattern it loaded to a new
    // drum-pattern document and its "New Pattern" asks for a new drum score (the view's
    // application does both).
    static constexpr uint32_t kChangeDrumTrackName = 44156;
    static constexpr int kDrumTrackModify = 2125;
    static constexpr int kDrumTrackNewPattern = 2126;
    void EditAutomaticDrumTrack();
    // --- Stem, chord and controller edits, deletion and the clipboard (ScoreContextEdits.cpp).
    // Each is one undo step on the current part's selection or on the given symbol.
    void BeamNotes();
    // Whether a selected stem turned; without one nothing changes and no step is left.
    bool FlipStems();
    void SplitVoices();
    void VerticalAlignment();
    void SwapStems();
    void HalfBeamDirection();
    void DeleteSelectedArticulations();
    void AddStemArticulation(CStemChunk* pStem, unsigned int nCommand, bool bBelow);
    void DelStemArticulation(CStemChunk* pStem, unsigned int nCommand);
    void AddFermata(CDurationChunk* pChunk, bool bBelow);
    void DelFermata(CDurationChunk* pChunk);
    void ChangeNumDots(CDurationChunk* pChunk, int nChange);
    void ChangeAccidental(CNoteChunk* pNote, unsigned char nAccidental);
    void DeleteSelected();
    // Pastes the application's clipboard at a vertical event or barline, or at the measure
    // under a content point of the current staff; the option goes to the clipboard as it is.
    void Paste(CChunk* pTarget, bool bOption);
    void Paste(CPointEx point, bool bOption);
    // The view's cut and copy reach the controller and change nothing.
    void Cut() {}
    void CopySelection() {}
    void PasteText() {}
    // The articulation a palette command adds and the byte of the articulation record it
    // occupies (-1: none).
    struct ArticulationOfCommand
    {
        int nKind;
        int nByte;
    };
    static ArticulationOfCommand ArticulationForCommand(unsigned int nCommand);

    // --- Structure edits (ScoreContextStructure.cpp). Points are content points of the view.
    void InsertSystemBelow();
    void InsertSystemAbove();
    void RemoveSystem();
    void InsertStaffAbove();
    void InsertStaffBelow();
    void RemoveStaff();
    bool CanStaffInsertAbove() const { return true; }
    bool CanStaffInsertBelow() const { return true; }
    bool CanRemoveStaff();
    void InsertOssia(const CPoint& point, bool bAbove);
    void RemoveOssia(const CPoint& point);
    bool CanRemoveOssia();
    void InsertPartAbove();
    void InsertPartBelow();
    void InsertPart(int nIndex);
    void DeletePart();
    bool CanDeletePart() const;

    // --- Expression, guitar chord and MIDI symbol edits (ScoreContextExpressions.cpp). x is
    // in the page frame of the current line staff.
    void InsertExpression(int x, int nIgnored, CExpressionChunk* pChunk);
    void ChangeGuitarChord(CGuitarChordChunk* pChunk, int nIgnored, bool bHidden, bool bExisting);
    void MidiProperties();
    // The program change of the line staff's track at x: the one there, or a new one, goes to
    // the view's MIDI event editor.
    void ProgramChange(int x);
    void DeleteMidiChunk(CMidiChunk* pChunk);
    void ApplyAutoBeamsToSelectedMeasures();
    void ApplyAutoSpaceToSelectedMeasures();
    void FinishTextEditing(bool) {}
    // The tempo controller lane's rubato points on the current line staff, inside the caller's
    // step: one hidden point at x for a height in the lane (not at a measure's edges), and the
    // points between two x replaced by one per vertical event; the latter answers whether
    // anything changed.
    void InsertTempoRubatoForTempoController(int x, int nPitchEx);
    bool UpdateTempoRubatoForTempoController(int nFrom, int nPitch, int nTo);
    // --- Measure symbols (ScoreContextSymbols.cpp): barlines and their endings and jumps,
    // clefs, key and time signatures, repeat marks, multi-measure rests, simply placed symbols,
    // texts, metronome marks and guitar chords. Each is one undo step; x as for the entry above;
    // heights of placed symbols are extended pitches (staff position number << 8).
    // Document: while set, a dynamic gets no hidden copy on the other staff of a grand staff.
    static constexpr uint32_t kPropNoGrandStaffDynamics = 8388;
    void InsertBarline(int x, BarlineType nType);
    void ChangeBarline(CBarlineChunk* pBarline, BarlineType nType, bool bKeepRepeat);
    // Asks first at the edge of a line; refuses at either end of the part without asking.
    void DeleteBarline(CStaffRect* pRect);
    void InsertBarlineAltRepeat(CBarlineChunk* pBarline);
    void InsertBarlineAltRepeatEnd(CBarlineChunk* pBarline);
    void DeleteBarlineAltRepeat(CBarlineChunk* pBarline);
    void DeleteBarlineAltRepeatEnd(CBarlineChunk* pBarline);
    void InsertClef(int x, unsigned int nCommand, bool bHidden, CStaffRect* pRect);
    void InsertKeySignature(int x, unsigned int nCommand, bool bHidden);
    void InsertTimeSignature(int x, unsigned int nCommand, int nNumerator, int nDenominator, bool bHidden);
    void InsertJumpSymbol(CBarlineChunk* pBarline, unsigned int nCommand, bool bHidden);
    void InsertRepeatLastMeasure(int x);
    void RemoveRepeatLastMeasure(int x, int nPitch);
    void InsertMultiMeasureRest(int x, int nCount);
    void RemoveMultiMeasureRest(int x, int nPitch);
    void InsertSimpleSymbol(unsigned int nCommand, int x, int nPitchEx, bool bHidden, CStaffRect* pRect);
    void InsertRehearsal(int x, int nPitchEx, const CTextData& text);
    void InsertText(int x, int nPitchEx, const CTextData& text);
    void InsertTempoMark(int x, bool bHidden);
    void InsertGuitarChord(int x, int nUnused, bool bHidden);
    // Inside whatever step the caller holds.
    void DeleteGuitarChord(CGuitarChordChunk* pChord);
    // The insert- and delete-mode rows of the measure symbols; whether the click was theirs.
    bool InsertSymbolButtonClick(unsigned int nCommand, const CPointEx& point);
    bool DeleteSymbolButtonClick(const CPointEx& point);

private:
    void ClearCurrentPointers();
    void StateChanged();
    // The mouse point with its x moved into the frame of the current page's symbol areas (the
    // areas and the staves' edges run from the page's left edge, the view's points from the
    // workspace's).
    CPointEx ToPageFrame(const CPointEx& point);
    // Whether the click lands on the current staff, within its lines and the room above and
    // below them (or the active staff is locked), so that a note or rest goes only where the
    // user clicked.
    bool ClickIsOnCurrentStaff(const CPointEx& point);
    // The first symbol of the current staff under the point that refuses the current tool.
    CChunk* SymbolUnderPoint(const CPointEx& point);
    // Makes the temporary selection the current one.
    void HandOverTemporarySelection();
    // Outside a paint: the band's old and new areas are invalidated for the next paint; true.
    bool InvalidateBandOutsidePaint();
    // After a move of the indices: revalidate and bring the current line into sight.
    void FinishMove();
    int GetPageIndexInScore(const CZAZPage* pPage) const;
    // Which staves draw in full colour, decided once for a paint.
    enum class ActiveStaves
    {
        kAll,
        kNone,
        kLine,
        kStaff,
    };
    ActiveStaves GetActiveStaves();

    CScore* m_pScore = nullptr;
    CScoreOperator* m_pOperator = nullptr;
    IScoreContextView* m_pView = nullptr;
    CPart* m_pCurrentPart = nullptr;
    CZAZPage* m_pCurrentPage = nullptr;
    CZAZSystem* m_pCurrentSystem = nullptr;
    CZAZStaff* m_pCurrentStaff = nullptr;
    CStaffRect* m_pHilightRect = nullptr;
    std::vector<std::vector<CBitmap*>> m_zoomedImages;
    CScoreDC m_dc;
    int m_nCurrentPart = 0;
    int m_nCurrentPage = 0;
    int m_nCurrentSystem = 0;
    int m_nCurrentStaff = 0;
    int m_nCurrentVoice = 2;
    uint32_t m_nValidatedLayout = 0;
    uint8_t m_bSystemDlgMode = 0;
    uint8_t m_bSpacingDlgMode = 0;
    bool m_bCopyingBitmap = false;
    uint8_t m_nGrCtMode = 0;
    uint8_t m_nGrCtAddHeight = 0;
    int m_nDragState = 0;
    CSelection* m_pSelection = nullptr;
    CSelection* m_pTempSelection = nullptr;
    CSelectionRect* m_pSelectionRect = nullptr;
    bool m_bVelocityVisible = false;
    bool m_bTempoVisible = false;
    // The layout counter the last validation saw: a new one means every area was rebuilt.
    uint32_t m_nLayoutSeen = 0;
    // What the overlay cleared when it came to the front: whether a tool state was saved, and
    // the mode flags to give back when none was.
    bool m_bGrCtStateStored = false;
    uint32_t m_nGrCtSavedFlags = 0;
    std::unique_ptr<CShadowNote> m_pShadowNote;

    // --- The mouse (ScoreContextMouse.cpp).
    CPointEx ToContextPoint(const CPoint& point) const;
    // The page under the point becomes current.
    void SwitchPage(const CPointEx& point);
    // A select drag begins: the selection goes unless Control is held, the part's marks go.
    void DropSelectionForDrag(unsigned int nFlags);
    void StartBand(const CPointEx& point);
    // A fresh selection over the band as it is now: its areas (symbols) or its measures.
    std::unique_ptr<CSelection> SelectionOverBand(bool bMeasures, unsigned int nModifier);
    // Restarts the auto-scroll timer when the point has left the client area.
    void CheckAutoScroll(const CPoint& client);
    void AutoScroll();
    void DragMove(const CPointEx& point, unsigned int nModifier);
    void EndDrag();
    CPointEx m_ptLastMouse{};
    CTabulatureNoteChunk* m_pEditedTabNote = nullptr;

    // --- Entry (ScoreContextEntry.cpp).
    // A new vertical event on the current staff at x, or null (the transaction stays open).
    CVerticalEventChunk* CreateVE(int x);
    // Automatic beams (unless bSpacingOnly) and spacing of the measure, then one level closed.
    void FinishEdit(CMeasure* pMeasure, bool bSpacingOnly);
    // The measure's automatic beams made again, each group turned by the stem rule.
    void RegenerateEntryBeams(CMeasure* pMeasure);
    // The palette's beam command joins the stem to its neighbours' beams; the group turns by
    // the stem rule.
    void ApplyBeamCommands(CStemChunk* pStem);
    // A shown bar of a normal staff left without notes and rests takes a whole-measure rest, as
    // an engraved page shows an empty bar.
    void RestInEmptiedMeasure(CMeasure* pMeasure);

    // --- Spans (ScoreContextSpans.cpp).
    // Opens the step and makes the span from the first to the last event, one position outside
    // each; null with the step left open when the model refused.
    CLongChunkData* OpenSelectionSpan(uint32_t nName, uint32_t nDataTag, CVerticalEventChunk* pFirst,
                                      CVerticalEventChunk* pLast, LongChunkSubType nSubType, bool bHidden);
    // Closes the step, lets the staff repair its spans unless told not to, and lays out again.
    void CloseSelectionSpan(CStaff* pStaff, bool bRepair);
    // A hairpin ("dyn-") or a crescendo text ("cre-") over the selected stems, placed beyond
    // them within the limits, with its grand-staff copy in the same step.
    void InsertDynamicSpan(CSelection* pSelection, bool bCrescendo, uint32_t nDataTag, int32_t nBelowLimit,
                           int32_t nAboveLimit, int32_t nGap, bool bHidden);
    bool IsDocumentFlagSet(uint32_t nProperty) const;
    // The tuplet memory of voices 0 to 3.
    RhythmicGroupMemory m_lastRhythmicGroups[4];
    // An edit or an undo that deleted selected symbols or measures leaves the selections
    // naming what is gone: they are emptied and the marks cleared, so that nothing reads them.
    void ForgetSelectionOfDeletedObjects();
    // The count of deleted selected objects the selections were last checked against.
    uint64_t m_nSelectedDeletionsSeen = 0;
    // True when a search for selected symbols would find none, as the last one found none
    // (or nothing of the score was ever marked) and no mark has been set since.
    bool NoMarksSinceLastSearch() const;
    // Where and when the last search for selected symbols found none: the part, the score's
    // layout counter and the count of marks set (no part: none known).
    struct UnmarkedSearch
    {
        const CPart* pPart = nullptr;
        uint32_t nLayout = 0;
        uint64_t nMarks = 0;
    };
    UnmarkedSearch m_unmarked;

public:
    // --- The properties tool: the dialog of the symbol under the pointer, the hide toggle and
    // the symbols that share the range dialog (ScoreContextProperties.cpp); the symbols with
    // dialogs of their own (ScoreContextSymbolProperties.cpp). Each edit is one undo step; a
    // cancelled dialog changes nothing.
    // What tells the crescendo, decrescendo and hairpin variants of one edit apart: the
    // settings of the user's default levels (per cent), the factory levels, and the texts.
    struct CrescendoPropertiesData
    {
        int32_t nStartProperty;
        int32_t nEndProperty;
        int32_t nFactoryStart;
        int32_t nFactoryEnd;
        int32_t nApplyToAllTextID;
        int32_t nCaptionID;
    };
    static const CrescendoPropertiesData kCrescendoData;
    static const CrescendoPropertiesData kDecrescendoData;
    static const CrescendoPropertiesData kRisingHairpinData;
    static const CrescendoPropertiesData kFallingHairpinData;

    // True when a dialog was dispatched (and in print preview, where nothing happens).
    bool PropertiesButtonClick(CPointEx& point);
    // True when the hovered symbol is of a kind the toggle hides or shows.
    bool HideSelectedSymbol(CPointEx& point);
    void SlurProperties();
    void CrescendoProperties();
    void HairpinProperties();
    void CommonCrescendoProperties(CDynamicCommonChunk* pChunk, const CrescendoPropertiesData& data);
    void DynaSymbolProperties();
    void AccelerandoProperties();
    void TempoSymbolProperties();
    void ChangeAllSlursProp(int nValue, bool bExtended);
    void ChangeAllCrescendosProp(int nStart, int nEnd, int nSubType);
    void ChangeAllHarpinsProp(int nStart, int nEnd, int nSubType);
    void ChangeAllDynamicSymbolsVolumes(int nVolume, int nKind);
    void ChangeAllTrillsProp(int nLevel);
    void ChangeAllAccelDescelValues(int nStart, int nEnd, int nSubType);
    void ChangeAllTempos(int nBPM, int nKind);
    void TrillProperties();
    void TempoMarkProperties();
    void ArpeggioProperties();
    long NoteProperties();
    void KeySignatureProperties();
    void TimeSignatureProperties();
    void TupletProperties();
    void BarlineProperties();
    void MultiMeasureRestProperties(CSystem* pSystem);

    // --- Staves: properties, the master percussion map and voices (ScoreContextStaves.cpp).
    // The staff properties and the percussion map change the score in a job on the progress
    // worker, one undo step per staff edit; the view keeps every other handler away from the
    // score meanwhile.
    long StaffProperties(const tagPOINT& point, bool bTab);
    void StaffProperties(CStaffPropRect* pMarker, bool bTab);
    void MasterPercussionMap();
    bool ChangeVoiceButtonClick(CPointEx& point);
    // One row of four voice flags per staff index, 100 rows, cleared first.
    static constexpr int kVoiceUsageRows = 100;
    void GetVoiceUsageInPart(int (*usage)[4]);
    void GetVoiceUsageInSystem(int (*usage)[4]);
    // The jobs the progress object runs on its worker.
    int _StaffPropertiesProc(CProgressInterface* pProgress);
    int _MasterPercussionMapProc(CProgressInterface* pProgress);

private:
    IPropertyDialogs* PropertyDialogs() const;
    int RunDialog(const std::function<int(IPropertyDialogs&)>& run) const;
    CChunk* ActiveChunk() const;
    bool IsDynamicsOnActiveStaffOnly() const;
    void OpenMultiRestUnderPoint(const CPointEx& point);
    // Time positions of the part, its layout and this controller after a signature or a
    // duration changed.
    void AfterTimeChange();
    // Runs a job of the staves on the worker; the view's calls wait until it is over.
    bool RunStaffJob(int (CScoreContext::*pfnJob)(CProgressInterface*));
    // What the running staff job works on: given by the UI thread, which waits for the job.
    CStaffPropRect* m_pJobMarker = nullptr;
    StaffDialogFields* m_pJobStaffFields = nullptr;
    DrumSetDialogFields* m_pJobDrumFields = nullptr;
    CStaff* m_pJobReference = nullptr;
    // Set while a job runs: the controller asks nothing of its view then.
    bool m_bInJob = false;

public:
    // --- Layout passes (ScoreContextPasses.cpp). The zoom window draws the score at its own
    // zoom between two paints of the pane, so the passes of the last two zooms are kept: a
    // validation at one of them puts its pass back instead of running it again.
    static constexpr size_t kKeptPasses = 2;
    // Passes run so far (a pass put back is not one).
    int GetLayoutPasses() const { return m_nLayoutPasses; }
    // Test switch: off, every validation runs the pass.
    static void SetPassKeepingEnabled(bool bEnabled) { s_bKeepPasses = bEnabled; }

private:
    struct KeptPass
    {
        uint32_t nLayout = 0;
        int nViewMode = 0;
        double dZoom = 0;
        CScoreDC::LayoutPass pass;
    };
    // Fills the drawing context's page and staff records for the score's layout at the zoom.
    void RunLayoutPass();
    std::vector<KeptPass> m_keptPasses;
    int m_nLayoutPasses = 0;
    static inline bool s_bKeepPasses = true;
    // --- Edits (ScoreContextEdits.cpp, ScoreContextStructure.cpp).
    // A selection command opens its step (before or after revalidating) and answers the
    // current part's grid, or null with the step closed again.
    CSystemManager* BeginSelectionCommand(uint32_t nName, bool bOpenFirst);
    // Rearranges the current part and revalidates, the given number of times.
    void RearrangeAndRevalidate(int nTimes);
    // The point becomes a score point, its page current and the staff under it current.
    CPointEx HitPoint(const CPoint& point);
    static void ReorderVoicesOfPart(CPart* pPart, CScoreOperator* pOperator);
    // Makes the part at the index current, from its first page.
    void MakePartCurrent(int nIndex);
    void InsertSystem(bool bBelow);
    void InsertStaff(bool bBelow);
    // --- Measure symbols (ScoreContextSymbols.cpp).
    // The measure of the current line staff under x, strictly (none outside the measures) or
    // leniently (the first or last one), with x inside it.
    bool FindSymbolMeasure(int x, bool bLenient, CMeasure*& pMeasure, int32_t& nInside);
    // The logical position of x in the measure, the measure shown.
    int32_t ShowAndPlace(CMeasure* pMeasure, int32_t nInside);
    // Whether a click's pitch lies on the measure's staff or one step outside it.
    static bool IsInStaffBand(const CMeasure* pMeasure, int nPitch);
};

} // namespace vq
