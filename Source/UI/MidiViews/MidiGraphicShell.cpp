/*
 * Keeps the part and track shown by a graphic MIDI view in step with the document, and puts their
 * name in the title. The first update picks a part if none is set; SetDisplayedPart then stores
 * it, or in per-track views goes through ShowPartFirstTrack and ShowTrack to choose a track as
 * well. OnUpdate answers removal hints before the object goes, so the view moves on or clears its
 * pointer in time.
 */
#include "UI/MidiViews/MidiGraphicShell.h"

#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/String.h"
#include "UI/MidiViews/MidiBaseFrame.h"
#include "UI/VelzaQuorn4Doc.h"

namespace vq {

IMPLEMENT_DYNAMIC(CMidiGraphicShell, CMidiScrView)

CMidiGraphicShell::CMidiGraphicShell() = default;

CMidiGraphicShell::~CMidiGraphicShell() = default;

void CMidiGraphicShell::SetDisplayedPart(CMidiPart* pPart)
{
    if (m_bPerTrack) {
        ShowPartFirstTrack(pPart);
        return;
    }
    m_pDisplayedPart = pPart;
    UpdateTitle();
}

void CMidiGraphicShell::OnInitialUpdate()
{
    if (CMidi* pMidi = GetMidi()) {
        OnNoteSnap(pMidi->GetSnapCommand());
        if (m_pDisplayedPart == nullptr && pMidi->GetNumParts() > 0)
            SetDisplayedPart(pMidi->GetPart(0));
        // The qualified call runs CMidiView's own SetTimeType and bypasses an override in a
        // derived class.
        if (pMidi->GetCorrespondingScore() == nullptr)
            CMidiView::SetTimeType(kMidiDisplayTime);
    }
    CMidiScrView::OnInitialUpdate();
}

void CMidiGraphicShell::OnUpdate(CView*, int64_t lHint, CObject* pHint)
{
    // Once no part is shown, hints of all kinds are ignored, the rebuild hint included.
    if (m_pDisplayedPart == nullptr)
        return;
    switch (lHint) {
    case kHintPartRemoving:
        // False means the frame is already due to be destroyed, so there is nothing to repaint.
        if (OnPartRemoving(pHint))
            Invalidate();
        break;
    case kHintTrackRemoving:
        // The track is about to go: the view no longer names it.
        if (const auto* pRemove = dynamic_cast<const CMidiTrackRemoveHint*>(pHint);
            pRemove != nullptr && m_bPerTrack && pRemove->GetTrack() == m_pDisplayedTrack) {
            m_pDisplayedTrack = nullptr;
            UpdateTitle();
        }
        break;
    case kHintPartRemoved:
    case kHintPartInserted:
        UpdateTitle();
        break;
    case kHintRebuild:
        Invalidate();
        break;
    default:
        break;
    }
}

void CMidiGraphicShell::OnDraw(CDC*) {}

void CMidiGraphicShell::UpdateTitle()
{
    CString strName;
    if (m_bPerTrack && m_pDisplayedTrack != nullptr)
        strName = m_pDisplayedTrack->GetDisplayName(false);
    else if (!m_bPerTrack && m_pDisplayedPart != nullptr)
        strName = m_pDisplayedPart->GetDisplayName(false);
    if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument()))
        pDocument->SetViewTitle(this, strName);
}

void CMidiGraphicShell::ShowPartFirstTrack(CMidiPart* pPart)
{
    // Clearing the old track first keeps ShowTrack from taking its early return for an unchanged
    // track.
    m_pDisplayedTrack = nullptr;
    m_pDisplayedPart = pPart;
    UpdateTitle();
    const CMidi* pMidi = GetMidi();
    CMidiTrack* pTrack = nullptr;
    // With a tempo track, a part of three tracks shows track 1, while a part of one track shows
    // none.
    if (pMidi != nullptr && pPart != nullptr && pPart->GetNumTracks(false) > 0) {
        if (pMidi->GetTempoTrack() == nullptr)
            pTrack = pPart->GetTrack(0);
        else if (pPart->GetNumTracks(false) >= 2)
            pTrack = pPart->GetTrack(1);
    }
    ShowTrack(pTrack);
}

void CMidiGraphicShell::ShowTrack(CMidiTrack* pTrack)
{
    // Null passes this test on purpose of clearing: the track is dropped and the displayed part
    // stays.
    if (pTrack != nullptr && pTrack == m_pDisplayedTrack)
        return;
    if (pTrack != nullptr)
        m_pDisplayedPart = pTrack->GetPart();
    m_pDisplayedTrack = pTrack;
    UpdateTitle();
}

bool CMidiGraphicShell::OnPartRemoving(CObject* pHint)
{
    const auto* pRemove = dynamic_cast<const CMidiPartRemoveHint*>(pHint);
    // The removal of some other part leaves the display alone, and true still lets OnUpdate
    // repaint.
    if (pRemove == nullptr || pRemove->GetPart() != m_pDisplayedPart)
        return true;
    const CMidi* pMidi = GetMidi();
    const int nIndex = m_pDisplayedPart->GetIndex();
    const int nParts = pMidi != nullptr ? pMidi->GetNumParts() : 0;
    CMidiPart* pOther = nullptr;
    // With parts 0 to 2, removing part 1 moves to part 2, and removing part 2 moves back to part
    // 1.
    if (nIndex + 1 < nParts)
        pOther = pMidi->GetPart(nIndex + 1);
    else if (nIndex > 0 && nIndex - 1 < nParts)
        pOther = pMidi->GetPart(nIndex - 1);
    if (pOther == nullptr || pOther == m_pDisplayedPart) {
        // Destroying the frame now would free this view while the document still walks its
        // views.
        m_pDisplayedPart = nullptr;
        m_pDisplayedTrack = nullptr;
        CMidiBaseFrame::PostDestroyFrame(GetParentFrame());
        return false;
    }
    // In per-track views this also selects the first track of the new part.
    SetDisplayedPart(pOther);
    return true;
}

} // namespace vq
