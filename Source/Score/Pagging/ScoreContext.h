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

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CBitmap;
class CDC;
class CMeasure;
class CPart;
class CScore;
class CScoreOperator;
class CSelection;
class CSelectionRect;
class CStaffRect;
class CZAZPage;
class CZAZStaff;
class CZAZSystem;
class IScoreContextView;
struct CLineDrawState;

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

    CScoreContext(CScore* pScore, CScoreOperator* pOperator, IScoreContextView* pView);
    ~CScoreContext();
    CScoreContext(const CScoreContext&) = delete;
    CScoreContext& operator=(const CScoreContext&) = delete;

    bool Validate_Correct();
    bool IsStale() const;
    // Validates when the layout has moved; answers whether the state is valid.
    bool ValidateIfStale();

    void DrawScore(CDC* pDC, const CRect& clip);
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
    bool IsInNudgeMode() const { return (s_nPaletteMode & kModeNudge) != 0; }
    bool IsInHiddenSymbolsMode() const { return (s_nPaletteMode & kModeHidden) != 0; }
    bool IsInPropertiesMode() const { return (s_nPaletteMode & kModeProperties) != 0; }
    bool HasCurrentPageImage();
    bool GetCurrentPageImage(CString& strFile, int& nPage);
    bool DrawStaffAsActive(const CZAZStaff* pStaff);

    // The queries of the current page the view and the zoom need.
    void GetWorkspaceDimension(int& nWidth, int& nHeight);
    CSize GetCurrentPageDimension();
    CPoint GetCurrentPageOrigin(bool bZoomed);
    CString GetCurrentPageTemplateSizeDescription();

    // The palettes' mode word, written by the palettes when their mode changes.
    static void SetPaletteMode(uint32_t nMode) { s_nPaletteMode = nMode; }
    static uint32_t GetPaletteMode() { return s_nPaletteMode; }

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

private:
    void ClearCurrentPointers();
    void StateChanged();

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

    static inline uint32_t s_nPaletteMode = 0;
};

} // namespace vq
