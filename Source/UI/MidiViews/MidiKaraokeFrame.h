#pragma once
// The karaoke window: it comes up over the upper third of the main window's document area,
// above the score it sings.

#include "UI/MidiViews/MidiBaseFrame.h"

namespace vq {

class CMidiKaraokeFrame : public CMidiBaseFrame
{
    DECLARE_DYNCREATE(CMidiKaraokeFrame)

public:
    CMidiKaraokeFrame();
    ~CMidiKaraokeFrame() override;

    bool PreCreateWindow(tagCREATESTRUCTA& cs) override;
};

} // namespace vq
