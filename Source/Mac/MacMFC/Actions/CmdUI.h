#pragma once
// The record that an update handler fills for one command: whether the command is enabled,
// checked, and what its menu text is. Menus, tool bars and dialogs make one per command and
// let it ask the command targets (DoUpdate).

#include <cstdint>

class QAction;

namespace vq {

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI
{
public:
    CCmdUI();
    virtual void Enable(int bOn = 1);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(int bOn = 1);
    virtual void SetText(const char* lpszText);
    virtual ~CCmdUI();

    // Asks the target's update handler for the command's state. When there is none and
    // bDisableIfNoHndler is set, the command is enabled exactly when the target has a
    // handler for it. Returns whether an update handler answered.
    bool DoUpdate(CCmdTarget* pTarget, int bDisableIfNoHndler);

    uint32_t m_nID;
    uint32_t m_nIndex; // the item's position in its menu
    QAction* m_pAction;
    CMenu* m_pMenu;    // the menu-bar menu holding the action, or null
    CMenu* m_pSubMenu; // the sub-menu of a pop-up item; Enable leaves such items alone
    CWnd* m_pOther;    // the control whose state is asked, or null
    int32_t m_bEnableChanged;
    int32_t m_bContinueRouting; // set by an update handler to let the route go on
    uint32_t m_nIndexMax;
    CMenu* m_pParentMenu;
};

// The record a command's dispatch fills to learn, before running it, whether the command is
// enabled; check marks and texts are of no interest there.
class CTestCmdUI : public CCmdUI
{
public:
    CTestCmdUI();
    void Enable(int bOn) override;
    void SetCheck(int nCheck) override;
    void SetRadio(int bOn) override;
    void SetText(const char* lpszText) override;

    int32_t m_bEnabled;
};

} // namespace vq
