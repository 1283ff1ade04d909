#pragma once
// The document window of a MIDI view: once, it offers to convert a MIDI-only document into
// notation, and when it becomes active the playback consoles move over to its document.

#include "UI/ChildFrame.h"

namespace vq {

class CFrameWnd;

class CMidiBaseFrame : public CChildFrame
{
    DECLARE_DYNCREATE(CMidiBaseFrame)

public:
    // Whether the conversion message is still shown (hidden global setting).
    static constexpr uint32_t kPropShowConvertInfo = 8345;
    static constexpr uint32_t kConvertInfoStyle = 64; // the information icon

    CMidiBaseFrame();
    ~CMidiBaseFrame() override;

    void InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible) override;
    void OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized) override;

    // A view that must close its frame while the document walks its views (an update hint)
    // asks for it here: the frame goes once the walk is over, and nothing happens when it is
    // gone by then.
    static void PostDestroyFrame(CFrameWnd* pFrame);
    // The conversion of the frame's document into a score, once the event loop is back:
    // nothing when the frame is gone by then or its document has nothing to convert.
    static void PostConversion(CFrameWnd* pFrame);

protected:
    // The message about converting a MIDI document that has no score.
    void OfferConversion(CDocument* pDoc);
};

} // namespace vq
