#include "UI/MidiViews/MidiScrView.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "UI/MidiViews/MidiViewCommands.h"
#include "UI/VelzaQuorn4Doc.h"

namespace vq {

IMPLEMENT_DYNAMIC(CMidiScrView, CScrView)

CMidiScrView::CMidiScrView() = default;

CMidiScrView::~CMidiScrView() = default;

void CMidiScrView::RegisterActions()
{
    RegisterMidiViewCommands<CMidiScrView>();
}

CMidi* CMidiScrView::GetMidi() const
{
    const auto* pDocument = dynamic_cast<const CVelzaQuorn4Doc*>(GetDocument());
    return pDocument != nullptr ? pDocument->GetMidi() : nullptr;
}

void CMidiScrView::Update(CView* pSender, int64_t lHint, CObject* pHint)
{
    OnUpdate(pSender, lHint, pHint);
}

void CMidiScrView::OnViewPlaybackDetails()
{
    FlipTimeType();
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiScrView::OnUpdateViewPlaybackDetails(CCmdUI* pCmdUI)
{
    const auto* pDocument = dynamic_cast<const CVelzaQuorn4Doc*>(GetDocument());
    UpdatePlaybackDetails(pCmdUI, pDocument != nullptr && pDocument->HasMidi() && pDocument->HasScore());
}

void CMidiScrView::OnNoteSnap(unsigned int nID)
{
    NoteSnapCommand(nID);
}

void CMidiScrView::OnUpdateNoteSnap(CCmdUI* pCmdUI)
{
    UpdateNoteSnap(pCmdUI);
}

void CMidiScrView::OnViewSynchronize()
{
    ToggleSynchronize();
}

void CMidiScrView::OnUpdateViewSynchronize(CCmdUI* pCmdUI)
{
    UpdateSynchronize(pCmdUI);
}

void CMidiScrView::OnEditSelect() {}

void CMidiScrView::OnUpdateEditSelect(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->Enable(0);
}

} // namespace vq
