#pragma once
// The event list of one MIDI track. For now an empty scrolling view that takes the document's MIDI
// updates.

#include "Mac/MacMFC/View/ScrollView.h"
#include "UI/MIDI/Views/MidiView.h"

namespace vq {

class CMidiEventList : public CScrollView, public CMidiView
{
    DECLARE_DYNCREATE(CMidiEventList)

public:
    CMidiEventList();
    ~CMidiEventList() override;

    void OnDraw(CDC* pDC) override;
};

} // namespace vq
