#pragma once
// The document window of a MIDI view (the overview, the event list). For now a plain document
// window; the MIDI windows bring its tool bars.

#include "Mac/MacMFC/Frame/MDIChildWnd.h"

namespace vq {

class CMidiBaseFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CMidiBaseFrame)

public:
    CMidiBaseFrame();
    ~CMidiBaseFrame() override;
};

} // namespace vq
