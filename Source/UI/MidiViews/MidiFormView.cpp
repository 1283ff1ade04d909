#include "UI/MidiViews/MidiFormView.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "UI/MidiViews/MidiViewCommands.h"
#include "UI/VelzaQuorn4Doc.h"

namespace vq {

IMPLEMENT_DYNAMIC(CMidiFormView, CFormView)

CMidiFormView::CMidiFormView(uint32_t nIDTemplate) : CFormView(nIDTemplate) {}

CMidiFormView::CMidiFormView(const char* lpszTemplateName) : CFormView(lpszTemplateName) {}

CMidiFormView::~CMidiFormView() = default;

void CMidiFormView::RegisterActions()
{
    RegisterMidiViewCommands<CMidiFormView>();
}

CMidi* CMidiFormView::GetMidi() const
{
    const auto* pDocument = dynamic_cast<const CVelzaQuorn4Doc*>(GetDocument());
    return pDocument != nullptr ? pDocument->GetMidi() : nullptr;
}

void CMidiFormView::Update(CView* pSender, int64_t lHint, CObject* pHint)
{
    OnUpdate(pSender, lHint, pHint);
}

void CMidiFormView::OnViewPlaybackDetails()
{
    FlipTimeType();
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiFormView::OnUpdateViewPlaybackDetails(CCmdUI* pCmdUI)
{
    UpdatePlaybackDetails(pCmdUI, true);
}

void CMidiFormView::OnNoteSnap(unsigned int nID)
{
    NoteSnapCommand(nID);
}

void CMidiFormView::OnUpdateNoteSnap(CCmdUI* pCmdUI)
{
    UpdateNoteSnap(pCmdUI);
}

void CMidiFormView::OnViewSynchronize()
{
    ToggleSynchronize();
}

void CMidiFormView::OnUpdateViewSynchronize(CCmdUI* pCmdUI)
{
    UpdateSynchronize(pCmdUI);
}

void CMidiFormView::OnEditSelect() {}

void CMidiFormView::OnUpdateEditSelect(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->Enable(0);
}

} // namespace vq
