#pragma once
// A framework view that is a MIDI view: what the scrolling and the form-based MIDI view bases
// share, with the handlers of their common commands (show actual playback, the note snap grid,
// the synchronise switch and the selection by time range).

#include "UI/MidiViews/MidiView.h"

namespace vq {

class CDocument;

// The MIDI model of a program document, or null.
CMidi* GetDocumentMidi(const CDocument* pDocument);
// Undoes or redoes one step of a program document, then lays its score's pages out again and
// rebuilds every view.
void UndoOrRedoDocument(CDocument* pDocument, bool bUndo);
// Whether the program document has a step to undo, or to redo.
bool CanUndoOrRedoDocument(const CDocument* pDocument, bool bUndo);

template <class TView>
class CMidiViewOf : public TView, public CMidiView
{
public:
    using TView::TView;

    CMidi* GetMidi() const override { return GetDocumentMidi(this->GetDocument()); }
    // The document's MIDI updates arrive as the view's own updates.
    void Update(CView* pSender, int64_t lHint, CObject* pHint) override { this->OnUpdate(pSender, lHint, pHint); }

    virtual void OnViewPlaybackDetails()
    {
        FlipTimeType();
        this->OnUpdate(nullptr, kHintRebuild, nullptr);
    }
    virtual void OnUpdateViewPlaybackDetails(CCmdUI* pCmdUI) { UpdatePlaybackDetails(pCmdUI, CanShowActualPlayback()); }
    virtual void OnNoteSnap(unsigned int nID) { NoteSnapCommand(nID); }
    virtual void OnUpdateNoteSnap(CCmdUI* pCmdUI) { UpdateNoteSnap(pCmdUI); }
    virtual void OnViewSynchronize() { ToggleSynchronize(); }
    virtual void OnUpdateViewSynchronize(CCmdUI* pCmdUI) { UpdateSynchronize(pCmdUI); }
    virtual void OnEditSelect() { SelectByDialog(this); }
    void OnUpdateEditSelect(CCmdUI*) {}

protected:
    virtual bool CanShowActualPlayback() const = 0;
};

} // namespace vq
