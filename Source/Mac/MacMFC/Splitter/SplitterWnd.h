/*
 * Declares an abstract window class whose rows and columns are described by two heap arrays of
 * CRowColInfo. The arrays are sized by the maximum counts, while m_nRows and m_nCols hold the
 * counts in use, so code that changes a count has to keep it within its maximum. Bar tracking
 * keeps its state in one group of fields from m_bTracking to m_htTrack, shared by the mouse
 * handlers and the StartTracking and StopTracking pair. Most operations are virtual, so a derived
 * class can replace a single step, and it must supply SetScrollStyle.
 */
#pragma once
// The splitter window: views arranged in rows and columns. The panes live in a VQQtSplitter,
// which lays them out and drags the bar; this object keeps the row and column information,
// the pane ids, the active pane and the synchronised scrolling. A splitter made with Create
// holds two rows at once, the top one collapsed until a split reopens it.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

// Forward declarations are enough here because these types appear only as pointers; a source file
// that uses their members needs the full headers.
class CCreateContext;
struct CRuntimeClass;
class CView;
class VQQtSplitter;

class CSplitterWnd : public CWnd
{
    // Gives the class run-time type information without creation by class, which suits a class
    // that cannot be instantiated itself.
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    // One entry describes one row or one column; the same struct serves heights in m_pRowInfo and
    // widths in m_pColInfo.
    struct CRowColInfo
    {
        int32_t nMinSize;
        int32_t nIdealSize;
        int32_t nCurSize;
    };

    // The bases keep the id ranges apart: 0xEA00 - 0xE900 leaves 256 ids for panes, and 0xEA10 -
    // 0xEA00 leaves 16 for horizontal scroll bars. Moving one base means checking the distance to
    // the next.
    static constexpr int kFirstPaneId = 0xE900;
    static constexpr int kFirstHScrollId = 0xEA00;
    static constexpr int kFirstVScrollId = 0xEA10;
    // The two scroll styles and the dynamic style are separate bits, so they can be combined in
    // one dwStyle, as the default argument of Create does.
    static constexpr uint32_t kHScrollStyle = 0x00100000;
    static constexpr uint32_t kVScrollStyle = 0x00200000;
    static constexpr uint32_t kDynamicSplitStyle = 0x0001;
    // A reopened top pane never takes more than this share of the splitter.
    static constexpr float kMaxTopRatio = 0.95f;
    // Hit codes.
    static constexpr int kNoHit = 0;
    static constexpr int kVSplitterBox = 1;
    static constexpr int kHSplitterBox = 2;
    // The bar and intersection codes start a hundred apart, so up to 100 consecutive codes fit in
    // a group before it would run into the next.
    static constexpr int kHSplitterBar1 = 101;
    static constexpr int kVSplitterBar1 = 201;
    static constexpr int kSplitterIntersection1 = 301;

    CSplitterWnd();
    ~CSplitterWnd() override;

    bool CreateCommon(CWnd* pParentWnd, tagSIZE sizeMin, uint32_t dwStyle, uint32_t nID);
    // Default arguments are chosen by the static type of the caller's pointer, not by the override
    // that runs. An override that declares other defaults would therefore behave differently when
    // called through this base.
    virtual bool Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, tagSIZE sizeMin, CCreateContext* pContext,
                        uint32_t dwStyle = 0x50000000 | 0x00100000 | 0x00200000 | 0x0001, uint32_t nID = kFirstPaneId);
    virtual bool CreateStatic(CWnd* pParentWnd, int nRows, int nCols, uint32_t dwStyle = 0x50000000,
                              uint32_t nID = kFirstPaneId);
    virtual bool CreateView(int row, int col, CRuntimeClass* pViewClass, tagSIZE sizeInit, CCreateContext* pContext);
    // Pure virtual: a derived class has to override it before an object can be created.
    virtual void SetScrollStyle(uint32_t dwStyle) = 0;
    virtual void RecalcLayout();
    virtual void OnDrawSplitter(CDC* pDC, int nType, const CRect& rect);
    virtual void OnInvertTracker(const CRect& rect);
    virtual bool CreateScrollBarCtrl(uint32_t dwStyle, uint32_t nID);
    virtual bool DeleteView(int row, int col);
    virtual bool SplitRow(int cyBefore);
    virtual bool SplitColumn(int cxBefore);
    virtual void DeleteRow(int rowDelete);
    virtual void DeleteColumn(int colDelete);
    // Both out pointers may be left out, in contrast to IsChildPane, which has no defaults and
    // needs them passed explicitly.
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    virtual bool CanActivateNext(bool bPrev = false);
    virtual void ActivateNext(bool bPrev = false);
    virtual bool DoKeyboardSplit();
    virtual bool DoScroll(CView* pViewFrom, uint32_t nScrollCode, bool bDoScroll = true);
    virtual bool DoScrollBy(CView* pViewFrom, CSize sizeScroll, bool bDoScroll = true);
    virtual int HitTest(CPoint pt) const;
    virtual void GetInsideRect(CRect& rect) const;
    virtual void GetHitRect(int ht, CRect& rect);
    virtual void TrackRowSize(int y, int row);
    virtual void TrackColumnSize(int x, int col);
    virtual void DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside);
    virtual void SetSplitCursor(int ht);
    virtual void StartTracking(int ht);
    virtual void StopTracking(bool bAccept);
    virtual void OnSysCommand(uint32_t nID, int64_t lParam);
    int64_t OnDisplayChange(uint64_t wParam, int64_t lParam) override;
    virtual void CloseTopView();
    virtual void ReopenTopView(int nHeight);

    int IdFromRowCol(int row, int col) const;
    CWnd* GetPane(int row, int col) const;
    bool IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    // Takes the ideal and minimum height, whereas GetRowInfo hands out the current and minimum
    // height, so the two are not a plain set and get pair.
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    // Reports the rows in use, which can be fewer than the m_nMaxRows entries of the array.
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    uint32_t GetScrollStyle() const;
    int GetTopViewHeight() const;
    void MacDestroy();
    // Lends out the widget pointer, which is null until one has been set; the caller does not
    // receive ownership.
    VQQtSplitter* GetSplitterWidget() const { return m_pSplitter; }

    // Handlers.
    bool OnCommand(uint64_t wParam, int64_t lParam) override;
    bool OnNotify(uint64_t wParam, int64_t lParam, int64_t* pResult) override;
    bool OnNcCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;
    void OnCancelMode() override;
    void OnMouseMove(uint32_t nFlags, CPoint pt) override;
    void OnLButtonDown(uint32_t nFlags, CPoint pt) override;
    void OnLButtonDblClk(uint32_t nFlags, CPoint pt) override;
    void OnLButtonUp(uint32_t nFlags, CPoint pt) override;
    void OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override;
    bool OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt) override;
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;

    DECLARE_MESSAGE_MAP()

    // Fields in their documented order.
    CRuntimeClass* m_pDynamicViewClass = nullptr;
    int32_t m_nMaxRows = 0;
    int32_t m_nMaxCols = 0;
    int32_t m_cxSplitter = 7;
    int32_t m_cySplitter = 7;
    int32_t m_cxBorderShare = 0;
    int32_t m_cyBorderShare = 0;
    int32_t m_cxSplitterGap = 7;
    int32_t m_cySplitterGap = 7;
    int32_t m_cxBorder = 2;
    int32_t m_cyBorder = 2;
    int32_t m_nRows = 0;
    int32_t m_nCols = 0;
    int32_t m_bHasHScroll = 0;
    int32_t m_bHasVScroll = 0;
    CRowColInfo* m_pColInfo = nullptr; // owned, m_nMaxCols entries
    CRowColInfo* m_pRowInfo = nullptr; // owned, m_nMaxRows entries
    int32_t m_bTracking = 0;
    int32_t m_bTracking2 = 0;
    CPoint m_ptTrackOffset{0, 0};
    CRect m_rectLimit{0, 0, 0, 0};
    CRect m_rectTracker{0, 0, 0, 0};
    CRect m_rectTracker2{0, 0, 0, 0};
    int32_t m_htTrack = 0;

protected:
    VQQtSplitter* m_pSplitter = nullptr; // the window's widget

private:
    // The pane that ActivateNext moves to from (row, col); (row, col) itself for one pane.
    void NextPane(int& row, int& col, bool bPrev) const;
    void FreeInfo();
};

} // namespace vq
