#pragma once
// The document window of the karaoke view. For now the MIDI view's plain window.

#include "UI/MIDI/Views/MidiBaseFrame.h"

namespace vq {

class CMidiKaraokeFrame : public CMidiBaseFrame
{
    DECLARE_DYNCREATE(CMidiKaraokeFrame)

public:
    CMidiKaraokeFrame();
    ~CMidiKaraokeFrame() override;
};

} // namespace vq
