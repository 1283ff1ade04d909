#pragma once
// The overview of a MIDI document: one line a track. For now an empty scrolling view that takes the
// document's MIDI updates.

#include "Mac/MacMFC/View/ScrollView.h"
#include "UI/MIDI/Views/MidiView.h"

namespace vq {

class CMidiOverView : public CScrollView, public CMidiView
{
    DECLARE_DYNCREATE(CMidiOverView)

public:
    CMidiOverView();
    ~CMidiOverView() override;

    void OnDraw(CDC* pDC) override;
};

} // namespace vq
