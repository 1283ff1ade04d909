#pragma once
// The overview of a MIDI document: one line a track. For now an empty scrolling view that takes the
// document's MIDI updates. Made for a file opened to be converted, it starts the conversion.

#include "Mac/MacMFC/View/ScrollView.h"
#include "UI/MIDI/Views/MidiView.h"

namespace vq {

class CMidiOverView : public CScrollView, public CMidiView
{
    DECLARE_DYNCREATE(CMidiOverView)

public:
    CMidiOverView();
    ~CMidiOverView() override;

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnDraw(CDC* pDC) override;
};

} // namespace vq
