#include "UI/MidiViews/MidiEventList.h"

#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/String.h"
#include "UI/VelzaQuorn4Doc.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiEventList, CMidiFormView)

CMidiEventList::CMidiEventList() : CMidiFormView(kIdForm) {}

CMidiEventList::~CMidiEventList() = default;

void CMidiEventList::SetDisplayedTrack(CMidiTrack* pTrack)
{
    m_pDisplayedTrack = pTrack;
    UpdateTitle();
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiEventList::OnInitialUpdate()
{
    CMidiFormView::OnInitialUpdate();
    if (CMidi* pMidi = GetMidi()) {
        OnNoteSnap(pMidi->GetSnapCommand());
        if (pMidi->GetCorrespondingScore() == nullptr)
            SetTimeType(kMidiDisplayTime);
    }
}

void CMidiEventList::OnUpdate(CView*, int64_t lHint, CObject* pHint)
{
    // A track or part about to go is no longer named; the list shows nothing of it.
    if (lHint == kHintTrackRemoving) {
        const auto* pRemove = dynamic_cast<const CMidiTrackRemoveHint*>(pHint);
        if (pRemove != nullptr && pRemove->GetTrack() == m_pDisplayedTrack) {
            m_pDisplayedTrack = nullptr;
            UpdateTitle();
        }
    } else if (lHint == kHintPartRemoving) {
        const auto* pRemove = dynamic_cast<const CMidiPartRemoveHint*>(pHint);
        if (pRemove != nullptr && m_pDisplayedTrack != nullptr && pRemove->GetPart() == m_pDisplayedTrack->GetPart()) {
            m_pDisplayedTrack = nullptr;
            UpdateTitle();
        }
    } else if (lHint == kHintTrackRemoved || lHint == kHintTrackInserted) {
        UpdateTitle();
    }
}

void CMidiEventList::UpdateTitle()
{
    if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument()))
        pDocument->SetViewTitle(this,
                                m_pDisplayedTrack != nullptr ? m_pDisplayedTrack->GetDisplayName(false) : CString());
}

} // namespace vq
