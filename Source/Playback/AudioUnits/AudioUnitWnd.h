#pragma once
// "Audio Unit Editor": the floating window with one unit's own editor. The device makes it hidden,
// its base shows and places it; closing hides it (the device reuses it) and stores its size under
// the plug-in's name.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Playback/AudioUnits/AudioUnitView.h"

#include <memory>

namespace vq {

class CAudioUnit;
class CAudioUnitWndListener;
class VQQtDialog;

class CAudioUnitWnd : public CDialog
{
    DECLARE_DYNAMIC(CAudioUnitWnd)

public:
    static constexpr uint32_t kDialogID = 354;
    static constexpr const char* kNoEditorText = "This plug-in has no editor";

    CAudioUnitWnd(CWnd* pParent, bool bGeneric);
    CAudioUnitWnd(uint32_t nIDTemplate, CWnd* pParent, bool bGeneric);
    ~CAudioUnitWnd() override;

    // Creates the window with the unit's editor; with no view for the unit the window is destroyed.
    void Create(const CAudioUnit& unit, CWnd* pParent);
    void SetView(std::unique_ptr<CAudioUnitView> pView);
    void OnClose() override;

    CAudioUnitView* GetView() const { return m_pView.get(); }
    void SetListener(CAudioUnitWndListener* pListener) { m_pListener = pListener; }

private:
    VQQtDialog* CreateQtDialog();

    std::unique_ptr<CAudioUnitView> m_pView;
    CAudioUnitWndListener* m_pListener = nullptr;
    bool m_bGeneric;
};

} // namespace vq
