#pragma once
// The karaoke view of a MIDI document's lyrics. For now an empty view that takes the
// document's MIDI updates.

#include "Mac/MacMFC/View/View.h"
#include "UI/MIDI/MidiView.h"

namespace vq {

class CMidiKaraokeView : public CView, public CMidiView
{
    DECLARE_DYNCREATE(CMidiKaraokeView)

public:
    CMidiKaraokeView();
    ~CMidiKaraokeView() override;

    void OnDraw(CDC* pDC) override;
};

} // namespace vq
