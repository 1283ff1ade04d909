#pragma once
// The piano roll of one MIDI track. For now an empty view that takes the document's MIDI
// updates.

#include "Mac/MacMFC/View/View.h"
#include "UI/MIDI/MidiView.h"

namespace vq {

class CMidiPianoRoll : public CView, public CMidiView
{
    DECLARE_DYNCREATE(CMidiPianoRoll)

public:
    CMidiPianoRoll();
    ~CMidiPianoRoll() override;

    void OnDraw(CDC* pDC) override;
};

} // namespace vq
