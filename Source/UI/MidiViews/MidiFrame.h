#pragma once
// The piano-roll window: a splitter of two rows, the piano roll on top and the controllers
// view below. It shows no conversion message.

#include "UI/MidiViews/MidiBaseFrame.h"
#include "UI/MidiViews/MidiSplitter.h"

#include <cstdint>

namespace vq {

class CMidiViewBase;

class CMidiFrame : public CMidiBaseFrame
{
    DECLARE_DYNCREATE(CMidiFrame)

public:
    static constexpr uint32_t kSplitterStyle = 0x50300001;
    static constexpr uint32_t kSplitterID = 0xE900;
    static constexpr int kMinPaneSize = 10;

    CMidiFrame();
    ~CMidiFrame() override;

    bool OnCreateClient(tagCREATESTRUCTA* lpcs, CCreateContext* pContext) override;
    void InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible) override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    void MDIDestroy() override;

    CMidiSplitter& GetSplitter() { return m_wndSplitter; }

    // The other pane follows the view: its left margin, x zoom and horizontal scroll; also its
    // part and track, then its time type; or its time type alone, rebuilt. Copying does not
    // bounce back, and a pane that is no graphic view is left alone.
    void SyncMidiViews(CMidiViewBase* pView);
    void SyncMidiViewsOnPartTrackChange(CMidiViewBase* pView);
    void SyncMidiViewsOnTimeTypeChange(CMidiViewBase* pView);
    CMidiViewBase* GetOtherView(CMidiViewBase* pView);

    CMidiSplitter m_wndSplitter;
    // Set while a pane is made or one pane's settings are copied to the other.
    uint8_t m_bSyncing = 0;
};

} // namespace vq
