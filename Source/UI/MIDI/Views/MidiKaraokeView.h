#pragma once
// The karaoke view of a MIDI document's lyrics. For now an empty scrolling view that takes the
// document's MIDI updates.

#include "Mac/MacMFC/View/ScrollView.h"
#include "UI/MIDI/Views/MidiView.h"

namespace vq {

class CMidiKaraokeView : public CScrollView, public CMidiView
{
    DECLARE_DYNCREATE(CMidiKaraokeView)

public:
    CMidiKaraokeView();
    ~CMidiKaraokeView() override;

    void OnDraw(CDC* pDC) override;
};

} // namespace vq
