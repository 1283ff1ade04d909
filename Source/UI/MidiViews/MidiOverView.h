#pragma once
// The overview of a MIDI part: one line a track. For now it shows its part in the window's title
// and draws nothing. Made for a file opened to be converted, it starts the conversion.

#include "UI/MidiViews/MidiViewBase.h"

namespace vq {

class CMidiOverView : public CMidiViewBase
{
    DECLARE_DYNCREATE(CMidiOverView)

public:
    CMidiOverView();
    ~CMidiOverView() override;

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
};

} // namespace vq
