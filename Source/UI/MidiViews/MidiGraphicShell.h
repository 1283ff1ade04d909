#pragma once
// What the graphic MIDI views (piano roll, controllers view, overview) share until the graphic
// base that draws them arrives: the part shown (and the track, for the views of one track), the
// frame title, the first update that takes the document's grid and first part, and the answers
// to parts and tracks coming and going. They paint nothing of their own yet.

#include "UI/MidiViews/MidiPerPartView.h"
#include "UI/MidiViews/MidiScrView.h"

namespace vq {

class CMidiTrack;

class CMidiGraphicShell : public CMidiScrView, public CMidiPerPartView
{
    DECLARE_DYNAMIC(CMidiGraphicShell)

public:
    CMidiGraphicShell();
    ~CMidiGraphicShell() override;

    CMidiPart* GetDisplayedPart() const override { return m_pDisplayedPart; }
    void SetDisplayedPart(CMidiPart* pPart) override;

    // Applies the document's snap command (which sets its grid), displays the first part when
    // none is, and shows display times in a document that plays no score; then the first
    // rebuild.
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, int64_t lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;

protected:
    // The frame's title names what the view shows: its part, or its track in the views of one
    // track.
    void UpdateTitle();

    // For the views of one track (m_bPerTrack): a new part shows its first track (with a tempo
    // track in the document the first after it, else track 0); a track shows its own part.
    void ShowPartFirstTrack(CMidiPart* pPart);
    void ShowTrack(CMidiTrack* pTrack);
    CMidiTrack* m_pDisplayedTrack = nullptr;
    bool m_bPerTrack = false;

private:
    // Hint 7: the next part, else the previous one; without either the frame goes once the
    // update that brought the hint is over. Answers whether a part is still shown.
    bool OnPartRemoving(CObject* pHint);
    CMidiPart* m_pDisplayedPart = nullptr;
};

} // namespace vq
