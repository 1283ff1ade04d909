/*
 * Carries a command's state from a command target to the menu item or action that shows it.
 * DoUpdate passes the object itself to the target as an update query, and a handler there calls
 * Enable, SetCheck or SetText, which write through to the menu or action. Enable also records that
 * it ran, and DoUpdate reads that record to decide on its fallback.
 */
#include "Mac/MacMFC/Actions/CmdUI.h"

#include "Mac/MacMFC/Actions/CmdTarget.h"
#include "Mac/MacMFC/Actions/Menu.h"

#include <QtCore/QString>
#include <QtGui/QAction>

namespace vq {

namespace {

// Ids whose low half is 0xFFFF stand for no command.
constexpr uint32_t kNoCommandLowWord = 0xFFFF;

} // namespace

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pAction(nullptr), m_pMenu(nullptr), m_pSubMenu(nullptr), m_pOther(nullptr),
      m_bEnableChanged(0), m_bContinueRouting(0), m_nIndexMax(0), m_pParentMenu(nullptr)
{}

CCmdUI::~CCmdUI() = default;

void CCmdUI::Enable(int bOn)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        m_pMenu->EnableMenuItem(m_nIndex, CMenu::kByPosition | (bOn != 0 ? 0 : CMenu::kGrayed | CMenu::kDisabled));
    } else if (m_pAction != nullptr) {
        m_pAction->setEnabled(bOn != 0);
    }
    m_bEnableChanged = 1;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pAction == nullptr)
        return;
    // Qt ignores setChecked on an action that is not checkable.
    if (!m_pAction->isCheckable())
        m_pAction->setCheckable(true);
    m_pAction->setChecked(nCheck != 0);
}

void CCmdUI::SetRadio(int bOn)
{
    SetCheck(bOn != 0 ? 1 : 0);
}

void CCmdUI::SetText(const char* lpszText)
{
    if (m_pAction != nullptr)
        m_pAction->setText(QString::fromUtf8(lpszText != nullptr ? lpszText : ""));
}

bool CCmdUI::DoUpdate(CCmdTarget* pTarget, int bDisableIfNoHndler)
{
    if (m_nID == 0 || (m_nID & 0xFFFF) == kNoCommandLowWord)
        return true;

    m_bEnableChanged = 0;
    const bool bResult = pTarget->OnCmdMsg(m_nID, CCmdTarget::kCodeUpdateQuery, this, nullptr);
    // A handler that only sets a check mark leaves the flag at 0, so this fallback runs for it
    // too. Passing info asks whether a command handler exists without running it.
    if (bDisableIfNoHndler != 0 && m_bEnableChanged == 0) {
        AFX_CMDHANDLERINFO info{};
        Enable(pTarget->OnCmdMsg(m_nID, 0, this, &info) ? 1 : 0);
    }
    return bResult;
}

CTestCmdUI::CTestCmdUI() : m_bEnabled(1) {}

void CTestCmdUI::Enable(int bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = 1;
}

void CTestCmdUI::SetCheck(int) {}

void CTestCmdUI::SetRadio(int) {}

void CTestCmdUI::SetText(const char*) {}

} // namespace vq
