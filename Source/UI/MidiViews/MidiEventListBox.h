#pragma once
// The owner-drawn list of the events of one MIDI track: one row per event, drawn as cells under
// the column header labels of its owner, its selection mirrored into the MIDI model with a note
// and its note-off selected together. The rows are a vector of event pointers behind a list model
// whose visible rows alone are painted, and the selection a bit per row, so a track of many
// events costs no widget item per event. It also carries the step that writes edited parameter
// values into one event, which the MIDI event dialog uses.

#include "MIDI/Events/MidiTrackEvent.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Threads/WeakPtrFactory.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QListView;
class QPainter;
class QRect;
class QWidget;

namespace vq {

class CMidi;
class CMidiEventListModel;
class CMidiEventListDelegate;
class CMidiParam;
class CMidiTrack;

// What the list asks of the view it fills: where each column's header label is, and the time
// the user scrolled to.
class IMidiEventListOwner
{
public:
    // The header label of the column (0 to 9); null for none.
    virtual QWidget* GetHeaderLabel(int nColumn) const = 0;
    virtual void OnScrollSynchronize(int64_t nTime) = 0;
    // The user changed the selection; the list then takes partners along and tells the model.
    virtual void OnListSelChange() {}

protected:
    ~IMidiEventListOwner() = default;
};

class CMidiEventListBox : public CListBox
{
    DECLARE_DYNCREATE(CMidiEventListBox)

public:
    static constexpr int kMaxColumns = 10;
    static constexpr uint32_t kParamUpdateMessage = 0x0400 + 100;
    // Filter bits by the kind of event.
    static constexpr uint32_t kFilterNoteOn = 0x001;
    static constexpr uint32_t kFilterNoteOff = 0x002;
    static constexpr uint32_t kFilterControl = 0x004;
    static constexpr uint32_t kFilterMeta = 0x008;
    static constexpr uint32_t kFilterSysEx = 0x010;
    static constexpr uint32_t kFilterProgram = 0x020;
    static constexpr uint32_t kFilterKeyPressure = 0x040;
    static constexpr uint32_t kFilterChannelPressure = 0x080;
    static constexpr uint32_t kFilterPitchBend = 0x100;
    static constexpr uint32_t kFilterOther = 0x200;
    // Everything but the note-offs.
    static constexpr uint32_t kInitialFilter = 0x7FFD;
    // Text alignment of a cell: left or right, vertically centred on one line.
    static constexpr uint32_t kDrawLeft = 0x324;
    static constexpr uint32_t kDrawRight = 0x326;
    static constexpr int kLyricMetaType = 5;

    CMidiEventListBox();
    ~CMidiEventListBox() override;

    // Binds the list to the form's list view.
    bool BindTo(QListView* pView);
    QListView* GetListView() const;
    void SetListOwner(IMidiEventListOwner* pOwner) { m_pListOwner = pOwner; }

    void SetTrack(CMidiTrack* pTrack) { m_pTrack = pTrack; }
    CMidiTrack* GetTrack() const { return m_pTrack; }
    void SetTimeType(MidiTimeType nType) { m_nTimeType = nType; }
    MidiTimeType GetTimeType() const { return m_nTimeType; }
    uint32_t GetFilter() const { return m_nFilter; }
    void SetFilter(uint32_t nFilter) { m_nFilter = nFilter; }
    // Redrawing stays off while the flag is clear.
    void SetRedraw(bool bRedraw);
    bool GetRedraw() const { return m_nRedraw != 0; }

    void Init();
    void ResetList();
    void InitSel();
    void ListToDocSel();
    virtual void OnSelectAll();
    void ScrollToTime(int64_t nTime);
    CMidiTrackEvent* GetCurEvent() const;
    CMidi* GetMidi() const;
    uint32_t IsEventOfKind(const CMidiTrackEvent* pEvent, uint32_t nFilter) const;
    int FindEventIndex(const CMidiTrackEvent* pEvent, int nStart) const;
    void OnPlaybackHighlight(CMidiTrackEvent* pEvent);
    static uint32_t FilterBitOf(const CMidiTrackEvent* pEvent);

    // Each parameter takes its editor's value (when it has an editor) and writes a changed value
    // into its event; times and durations of a score's note are then written again into the
    // score. Voice, pitch and velocity of such a note go through the model's operator, inside the
    // caller's operation, and do not count as a change. Answers whether something changed;
    // false for no event or an event whose model has no document.
    static bool HandleUserOperation(CMidiTrackEvent* pEvent, const std::vector<CMidiParam*>& params,
                                    const std::vector<CWnd*>& editors);
    void EndEditInLine(int nUnused);
    // In-place editing is not offered: starting one does nothing.
    int StartEditInLine(int nRow);
    bool MacMoveEditInlineControls();
    // Deletes every editor window and parameter object and leaves null in their places.
    static void DeleteEditors(std::vector<CWnd*>& editors, std::vector<CMidiParam*>& params);
    virtual void BeforeClipboardOperation() {}
    virtual void OnNew() {}
    virtual void OnApply();
    virtual void OnCancel();
    virtual void OnDblclk() {}
    virtual int64_t OnParamUpdate(uint64_t wParam, int64_t lParam);
    // After the user changed the selection: partners, the model's selection, an open edit.
    virtual void OnSelChange();

    // The rows, answered from the row vector and the selection bits.
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    CMidiTrackEvent* GetEvent(int nRow) const;
    uint64_t GetItemData(int nIndex) const;
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, bool bSelect = true);
    int GetSelCount() const;
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, bool bScroll = true);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int GetItemRect(int nIndex, tagRECT* lpRect) const;
    int GetItemHeight(int nIndex) const;
    void SetupCustomDrawing();

    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    bool OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt) override;
    void OnLButtonDblClk(uint32_t nFlags, CPoint point) override;
    int64_t WindowProc(uint32_t message, uint64_t wParam, int64_t lParam) override;

    // Paints one row as the list's delegate does.
    void DrawRow(QPainter* pPainter, const QRect& rowRect, bool bSelected, int nRow);
    // What the last drawn row's cells were: how many, their rectangles and text alignments.
    int GetDrawnCellCount() const { return m_nDrawnCells; }
    const CRect& GetCellRect(int nColumn) const { return m_cellRects[static_cast<size_t>(nColumn)]; }
    uint32_t GetCellAlignment(int nColumn) const { return m_cellAlignments[static_cast<size_t>(nColumn)]; }

    // The bytes the rows take beyond their events.
    size_t GetRowBytes() const;
    // How many rows were painted since the list was made.
    int GetPaintedRows() const { return m_nPaintedRows; }

protected:
    // The open in-place edit; it stays empty unless a caller sets one up.
    std::vector<CWnd*> m_vEditors;
    std::vector<CMidiParam*> m_vParams;
    int32_t m_nEditedColumn = -1;
    CMidiTrackEvent* m_pEditedEvent = nullptr;

private:
    friend class CMidiEventListModel;
    void ApplyCancel(int nUnused);
    void DeleteEditors();
    // Moves the Qt selection to the bits without telling anyone.
    void SyncViewSelection();
    void OnViewSelectionChanged();
    void OnScrollAction();
    void InvalidateRow(int nRow);
    CRect HeaderRect(int nColumn) const;

    CMidiTrack* m_pTrack = nullptr;
    QFont m_font;
    QColor m_verticalLine;
    QColor m_horizontalLine;
    QColor m_normalBackground;
    QColor m_selectedBackground;
    MidiTimeType m_nTimeType = kMidiDisplayTime;
    uint32_t m_nRowHeight = 16;
    int32_t m_nLeftMargin = 0;
    int32_t m_nRightMargin = 0;
    uint32_t m_nInitialised = 0;
    uint32_t m_nRedraw = 1;
    std::array<CRect, kMaxColumns> m_cellRects{};
    std::array<uint32_t, kMaxColumns> m_cellAlignments{};
    int32_t m_nDrawnCells = 0;
    int32_t m_nPaintedRows = 0;
    uint32_t m_nEndingEdit = 0;
    uint32_t m_nFilter = kInitialFilter;
    bool m_bScrolling = false;
    bool m_bSyncingView = false;

    std::vector<CMidiTrackEvent*> m_rows;
    std::vector<bool> m_selected;
    QPointer<QListView> m_pView;
    IMidiEventListOwner* m_pListOwner = nullptr;
    std::unique_ptr<CMidiEventListModel> m_pModel;
    std::unique_ptr<CMidiEventListDelegate> m_pRowDelegate;
    WeakPtrFactory<CMidiEventListBox> m_weakFactory{this};
};

} // namespace vq
