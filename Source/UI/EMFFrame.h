#pragma once
// The score window: a document window whose client is a two-pane splitter of score views of
// one document, the page images and the score. It keeps the playback windows on the active
// score, and closing it closes its document through the main window.

#include "ResourceTables/CommandIds.h"
#include "UI/ChildFrame.h"
#include "UI/EMFSplitter.h"

#include <cstdint>

namespace vq {

class CCmdUI;
class CMDIFrameWnd;

class CEMFFrame : public CChildFrame
{
    DECLARE_DYNCREATE(CEMFFrame)

public:
    // The frame's commands; no menu offers them.
    static constexpr uint32_t kCmdSplitHorizontal = 852;
    static constexpr uint32_t kCmdSplitVertical = 853;
    static constexpr uint32_t kCmdSplitOverlay = 854;
    static constexpr uint32_t kCmdCloseOverlay = 865;
    static constexpr uint32_t kCmdOpacitySlider = 1216;
    static constexpr uint32_t kCmdViewTiffAndZaz = 33218;
    static constexpr uint32_t kCmdViewZazOnly = 33219;
    static constexpr uint32_t kCmdViewTiffOnly = 33220;
    // Posted when the overlay starts; the hand tool.
    static constexpr uint32_t kCmdHandTool = cmd::kEmfHand;
    // "Close the active document".
    static constexpr uint32_t kCmdCloseDocument = cmd::kFileClose;

    // Settings: "Always use ZAZ-TIFF Overlay" and, hidden, whether the overlay question is asked.
    static constexpr uint32_t kPropAlwaysOverlay = 73;
    static constexpr uint32_t kPropAskOverlay = 1809;
    // The overlay question: caption, text, check box and the two buttons.
    static constexpr unsigned int kIdsOverlayCaption = 22507;
    static constexpr unsigned int kIdsOverlayText = 22504;
    static constexpr unsigned int kIdsOverlayCheck = 63051;
    static constexpr unsigned int kIdsKeepOverlay = 22505;
    static constexpr unsigned int kIdsSplitScreen = 22506;

    // The splitter's creation.
    static constexpr uint32_t kSplitterStyle = 0x50300001;
    static constexpr uint32_t kSplitterID = 0xE900;
    static constexpr int kMinPaneSize = 10;

    CEMFFrame();
    ~CEMFFrame() override;

    static void RegisterActions();

    bool Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                CMDIFrameWnd* pParentWnd, CCreateContext* pContext) override;
    using CChildFrame::Create;
    bool OnCreateClient(tagCREATESTRUCTA* lpcs, CCreateContext* pContext) override;
    void InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible) override;
    void OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized) override;
    void OnClose() override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    void MDIDestroy() override;

    // The splitter, once made; null before and when its creation failed.
    CEMFSplitter* GetSplitter() const;

    virtual void OnSplitVertical();
    virtual void OnSplitHorizontal();
    virtual void OnCloseOverlay();
    virtual void OnSplitOverlay();
    virtual void OnUpdateSplitVertical(CCmdUI* pCmdUI);
    virtual void OnUpdateSplitHorizontal(CCmdUI* pCmdUI);
    virtual void OnUpdateSplitOverlay(CCmdUI* pCmdUI);
    virtual void OnOpacitySlider();
    virtual void OnUpdateOpacitySlider(CCmdUI* pCmdUI);
    virtual void OnUpdateViewTiffAndZaz(CCmdUI* pCmdUI);
    virtual void OnViewTiffAndZaz();
    virtual void OnUpdateViewTiffOnly(CCmdUI* pCmdUI);
    virtual void OnViewTiffOnly();
    virtual void OnUpdateViewZazOnly(CCmdUI* pCmdUI);
    virtual void OnViewZazOnly();

private:
    // Leaves the overlay for the split with both panes at half, as the split commands do.
    void LeaveOverlay();

    CEMFSplitter m_wndSplitter;
};

} // namespace vq
