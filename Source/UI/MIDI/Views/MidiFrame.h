#pragma once
// The document window of the piano roll. For now the MIDI view's plain window.

#include "UI/MIDI/Views/MidiBaseFrame.h"

namespace vq {

class CMidiFrame : public CMidiBaseFrame
{
    DECLARE_DYNCREATE(CMidiFrame)

public:
    CMidiFrame();
    ~CMidiFrame() override;
};

} // namespace vq
