#pragma once
// The karaoke view of a MIDI document's lyrics. For now it takes the document's MIDI updates and
// draws nothing.

#include "UI/MidiViews/MidiScrView.h"

namespace vq {

class CMidiKaraokeView : public CMidiScrView
{
    DECLARE_DYNCREATE(CMidiKaraokeView)

public:
    CMidiKaraokeView();
    ~CMidiKaraokeView() override;

    void OnDraw(CDC* pDC) override;
};

} // namespace vq
