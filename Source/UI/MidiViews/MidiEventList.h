#pragma once
// The event list of one MIDI track, a form view: the track's events as a table filtered by kind,
// buttons to page through the tracks, a switch that follows playback, and the copy, delete-track,
// snap, undo and redo commands of a per-track MIDI view. The selection is the model's, shared
// with every other MIDI view; a copy also puts the selected rows on the clipboard as text.

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "UI/MidiViews/MidiEventListBox.h"
#include "UI/MidiViews/MidiFormView.h"
#include "UI/MidiViews/MidiPerTrackView.h"

#include <array>
#include <memory>

class QAbstractButton;
class QWidget;

namespace vq {

class CCmdUI;
class CMidiEventListForm;

class CMidiEventList : public CMidiFormView, public CMidiPerTrackView, public IMidiEventListOwner
{
    DECLARE_DYNCREATE(CMidiEventList)

public:
    static constexpr uint32_t kIdForm = 20779;
    static constexpr int kColumnCount = CMidiEventListBox::kMaxColumns;
    // The filter bits of the "Control" check box: controllers, programs, pressures, pitch bends.
    static constexpr uint32_t kControlFilter = 0x1E4;
    static constexpr uint32_t kStepSnapNotes = 44198;
    // The form's light lavender (0x00BBGGRR), behind the form and its static texts.
    static constexpr COLORREF kBackgroundColor = 0xF5EBFF;
    static constexpr uint32_t kCtlColorStatic = 6;

    CMidiEventList();
    ~CMidiEventList() override;

    static void RegisterActions();

    CMidiTrack* GetDisplayedTrack() const override { return m_pDisplayedTrack; }
    void SetDisplayedTrack(CMidiTrack* pTrack) override;

    void OnInitialUpdate() override;
    // Copy, Cut and Paste go first to a window elsewhere that holds the keyboard focus (an
    // editor of a dialog over the list), and count as handled when it takes them.
    bool OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, uint32_t nCtlColor) override;
    bool OnEraseBkgnd(CDC* pDC) override;
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // A click on the form outside its controls clears the model's selection in every view.
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnUpdate(CView* pSender, int64_t lHint, CObject* pHint) override;
    void OnNoteSnap(unsigned int nID) override;

    // IMidiEventListOwner
    QWidget* GetHeaderLabel(int nColumn) const override;
    void OnScrollSynchronize(int64_t nTime) override;
    void OnListSelChange() override { OnSelChange(); }

    CMidiEventListBox& GetListBox() { return m_list; }
    bool IsScrollWhenPlaying() const { return m_bScrollWhenPlaying; }
    // Puts the track's selection into the MIDI clipboard, then the selected rows on the system
    // clipboard as text: the captions, then each row's ten fields in display time, tab-separated,
    // every line ended by a carriage return. False when the MIDI copy fails or nothing is
    // selected, and then the system clipboard stays as it was.
    bool CopyTrackToClipboard() override;

    virtual void OnNew() {}
    virtual void OnDelete() {}
    virtual void OnApply() { m_list.OnApply(); }
    virtual void OnCancel() { m_list.OnCancel(); }
    virtual void OnNoteson() { OnFilterBox(0); }
    virtual void OnNotesoff() { OnFilterBox(1); }
    virtual void OnControl() { OnFilterBox(2); }
    virtual void OnMeta() { OnFilterBox(3); }
    virtual void OnSysex() { OnFilterBox(4); }
    virtual void OnScroll();
    virtual void OnSelChange();
    virtual void OnEditCopy() { CopyTrackToClipboard(); }
    virtual void OnEditPaste();
    virtual void OnEditCut();
    virtual void OnEditDelete();
    virtual void OnEditSelectAll();
    virtual void OnDeleteTrack();
    virtual void OnUpdateDeleteTrack(CCmdUI* pCmdUI);
    virtual void OnEditPastespecial();
    virtual void OnUpdateHasSel(CCmdUI* pCmdUI);
    virtual void OnUpdateHasSelAndTimeType(CCmdUI* pCmdUI);
    virtual void OnUpdateHasClipboard(CCmdUI* pCmdUI);
    virtual void OnUpdateHasClipboardAndTimeType(CCmdUI* pCmdUI);
    virtual void OnEditVelocityDuration();
    virtual void OnViewNextpage();
    virtual void OnUpdateViewNextpage(CCmdUI* pCmdUI);
    virtual void OnViewPrevpage();
    virtual void OnUpdateViewPrevpage(CCmdUI* pCmdUI);
    virtual void OnFileSettings();
    // The MIDI event dialog on the event, over this view.
    virtual void OnEventDoubleClicked(CMidiTrackEvent* pEvent);
    virtual void OnEditUndo() { UndoOrRedo(true); }
    virtual void OnEditUndoNarrow() {}
    virtual void OnUpdateEditUndo(CCmdUI* pCmdUI);
    virtual void OnEditRedo() { UndoOrRedo(false); }
    virtual void OnEditRedoNarrow() {}
    virtual void OnUpdateEditRedo(CCmdUI* pCmdUI);

private:
    void UpdateTitle();
    void BuildForm();
    // The filter check box of the index (Notes On, Notes Off, Control, Meta, Sys. Ex.) was
    // switched: its bits follow it and the list is rebuilt.
    void OnFilterBox(int nBox);
    void UndoOrRedo(bool bUndo);
    // Runs an edit of the track with the list's redrawing off; the update that follows the edit
    // rebuilds the rows once.
    template <class F>
    void RunEdit(F edit);
    // The absolute display time of the list's current event, 0 without one.
    int64_t CurrentEventTime() const;
    void UpdateOtherViews(int64_t lHint);

    std::array<QWidget*, kColumnCount> m_headerLabels{};
    CBrush m_brBackground;
    CMidiEventListBox m_list;
    std::unique_ptr<CMidiEventListForm> m_pForm;
    int32_t m_nInitialised = 0;
    bool m_bScrollWhenPlaying = false;
    CMidiTrack* m_pDisplayedTrack = nullptr;
};

} // namespace vq
