#pragma once
// The owner-drawn list of the system dialogs. A row is one text whose tab-separated fields are
// drawn in columns at the tab stops; every row and every column has a small record with a
// colour and an enabled flag, and a row's record also carries the owner's 64-bit value. Long
// cell texts can be cut with "...", and the colours come from the theme. The check-box list
// adds a check box in front of every row; only the user's clicks on it reach the dialog.

#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/QObject>

#include <cstdint>
#include <vector>

namespace vq {

class CDC;

// One per row and one per column: the text colour (0x00BBGGRR), whether it is enabled, and
// the owner's value (rows only).
struct tagSLB_ITEM_DATA
{
    uint32_t colour = 0;
    int32_t enabled = 1;
    uint64_t value = 0;
};

class CScrollListBox : public CListBox
{
public:
    // Drawing flags.
    static constexpr uint32_t kFlagRowColour = 0x01;     // the row's colour instead of the column's
    static constexpr uint32_t kFlagEitherEnabled = 0x02; // a cell is enabled by its row or its column
    static constexpr uint32_t kFlagNoDisabledSelection = 0x04;
    static constexpr uint32_t kFlagKeepSelectedColour = 0x08;
    static constexpr uint32_t kFlagDots = 0x10; // cut texts that do not fit with "..."
    // Passed to SetFlags only: store the flags without repainting.
    static constexpr uint32_t kFlagNoRepaint = 0x10000;
    static constexpr int kDefaultBackground = 5;
    // The dialog's control that stands for the list's vertical scroll bar.
    static constexpr int kIdScrollBar = 1168;
    static constexpr int kTextIndent = 5;
    static constexpr int kErrorResult = -1;

    CScrollListBox();
    ~CScrollListBox() override;

    bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID) override;

    void SetFlags(uint32_t nFlags);
    uint32_t GetFlags() const { return m_nDrawFlags; }
    void SetListSysBkColor(int nIndex);
    int GetListSysBkColor() const { return m_nBackground; }
    // The previous margin; -1 for a negative one, which changes nothing.
    int SetRightMargin(int nMargin);

    int SetItemColor(int nIndex, uint32_t colour);
    int64_t GetItemColor(int nIndex) const;
    int EnableItem(int nIndex, bool bEnabled);
    int IsItemEnabled(int nIndex) const;
    int SetTabColor(int nColumn, uint32_t colour);
    int64_t GetTabColor(int nColumn) const;
    int EnableTab(int nColumn, bool bEnabled);
    int IsTabEnabled(int nColumn) const;

    // The owner's value lives in the row's record, not in the list's own item slot.
    int SetItemData(int nIndex, uint64_t value);
    int SetItemDataPtr(int nIndex, void* pData);
    uint64_t GetItemData(int nIndex) const;
    void* GetItemDataPtr(int nIndex) const;
    tagSLB_ITEM_DATA* GetSlbItemDataPtr(int nIndex) const;
    // The list takes the record and frees the one it replaces.
    int SetSlbItemDataPtr(int nIndex, tagSLB_ITEM_DATA* pRecord);
    static void SetDefaultItemData(tagSLB_ITEM_DATA& record);

    // Replaces a row's text; the row keeps its record, its check and the selection.
    int SetText(int nIndex, const char* lpszText);
    void InvalidateItem(int nIndex);
    bool IsVScrollBar() const;
    int GetTabCount() const { return m_nTabCount; }

    virtual void OnSelChange();
    virtual int GetDrawingOffset() const;

    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnDestroy() override;
    bool OnEraseBkgnd(CDC* pDC) override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct) override;
    void MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct) override;
    int OnSetTabStops(int nTabStops, const int* rgTabStops) override;
    int64_t OnAddString(uint64_t wParam, int64_t lParam) override;
    int64_t OnInsertString(uint64_t wParam, int64_t lParam) override;
    int64_t OnDeleteString(uint64_t wParam, int64_t lParam) override;
    int64_t OnResetContent(uint64_t wParam, int64_t lParam) override;

    // The text that fits the cell less the right margin: cut after the last character that
    // still fits with "...", or only "..." when not even one does.
    CString TruncTextWithDots(CDC* pDC, const CRect& rect, const CString& strText) const;
    uint32_t GetDrawCellColor(const tagSLB_ITEM_DATA& row, int nColumn, bool bSelected) const;

    // A rectangle of the list that drawing leaves alone.
    CRect m_rcExclude{0, 0, 0, 0};
    // The column drawn as a filled circle instead of text; -1 for none.
    int32_t m_nCircleTab = -1;

    DECLARE_MESSAGE_MAP()

private:
    static tagSLB_ITEM_DATA* NewRecord();
    bool IsRow(int nIndex) const;
    void FreeRecord(int nIndex);
    // The cell's left and right edges in the row.
    void CellEdges(int nColumn, const tagRECT& row, int& nLeft, int& nRight) const;
    void PostScroll(uint32_t nCode, uint32_t nPos);
    // The list widget's font for the row, so that widths are measured as the row is drawn.
    CFont* ListFont();

    std::vector<int32_t> m_tabs;
    int32_t m_nTabCount = 0;
    std::vector<tagSLB_ITEM_DATA> m_columns;
    uint32_t m_nDrawFlags = 0;
    int32_t m_nBackground = kDefaultBackground;
    int32_t m_nRightMargin = 0;
    CFont m_listFont;
    QString m_strListFont;
};

class CCheckScrollListBox : public QObject, public CScrollListBox
{
    Q_OBJECT

public:
    CCheckScrollListBox();
    ~CCheckScrollListBox() override;

    int GetCheckedCount() const;
    bool GetChecked(int nIndex) const;
    // Reaches no handler: the model's signals are blocked while the state changes.
    void SetChecked(int nIndex, bool bChecked);
    bool GetEnabled(int nIndex) const;
    void SetEnabled(int nIndex, bool bOn);
    bool GetCheckEnabled(int nIndex) const;
    void SetCheckEnabled(int nIndex, bool bOn);
    bool GetItemFlag(uint32_t nFlag, int nIndex) const;
    void SetItemFlag(uint32_t nFlag, int nIndex, bool bOn);

    int64_t OnInsertString(uint64_t wParam, int64_t lParam) override;
};

} // namespace vq
