#pragma once
// The piano roll of one MIDI track. For now an empty scrolling view that takes the document's MIDI
// updates.

#include "Mac/MacMFC/View/ScrollView.h"
#include "UI/MIDI/MidiView.h"

namespace vq {

class CMidiPianoRoll : public CScrollView, public CMidiView
{
    DECLARE_DYNCREATE(CMidiPianoRoll)

public:
    CMidiPianoRoll();
    ~CMidiPianoRoll() override;

    void OnDraw(CDC* pDC) override;
};

} // namespace vq
