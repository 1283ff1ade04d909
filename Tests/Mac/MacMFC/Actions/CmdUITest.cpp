/*
 * Checks how CCmdUI carries a command's state to a QAction: DoUpdate asks a target through its
 * message map, and the setters write to m_pAction. Each action is declared before the record that
 * points to it, so it outlives that record.
 */
#include "Mac/MacMFC/Actions/CmdUI.h"

#include "Mac/MacMFC/Actions/CmdTarget.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>

namespace vq::test_cmdui {

enum : unsigned int
{
    kIdUpdated = 300,
    kIdHandledOnly = 301,
    kIdUnknown = 302,
};

class CTarget : public CCmdTarget
{
public:
    int m_nUpdates = 0;
    int m_nCommands = 0;

    virtual void OnUpdated(CCmdUI* pCmdUI)
    {
        ++m_nUpdates;
        pCmdUI->Enable(0);
        pCmdUI->SetCheck(1);
    }
    // Must never run here: DoUpdate only needs to find its entry, and m_nCommands has to stay 0.
    virtual void OnHandledOnly() { ++m_nCommands; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTarget, CCmdTarget)
ON_UPDATE_COMMAND_UI(kIdUpdated, OnUpdated)
ON_COMMAND(kIdHandledOnly, OnHandledOnly)
END_MESSAGE_MAP()

namespace {

TEST(CmdUITest, DoUpdateAsksTheUpdateHandlerOrFallsBackToTheCommandHandler)
{
    struct Case
    {
        const char* name;
        unsigned int id;
        int disableIfNoHandler;
        bool expected;
        bool enabled;
        bool checked;
        int updates;
    };
    // Ids 0 and 0x1FFFF, whose low half is 0xFFFF, answer true without reaching the target, so the
    // action stays enabled even though disableIfNoHandler is 1. A command handler alone enables
    // the action, but the answer is still false.
    const Case cases[] = {
        {"update handler sets the state", kIdUpdated, 1, true, false, true, 1},
        {"command handler only enables", kIdHandledOnly, 1, false, true, false, 0},
        {"no handler disables", kIdUnknown, 1, false, false, false, 0},
        {"no handler, state left alone", kIdUnknown, 0, false, true, false, 0},
        {"id 0 is not asked", 0, 1, true, true, false, 0},
        {"low half 0xFFFF is not asked", 0x1FFFF, 1, true, true, false, 0},
    };
    for (const Case& c : cases) {
        CTarget target;
        QAction action(nullptr);
        CCmdUI cmdUI;
        cmdUI.m_nID = c.id;
        cmdUI.m_pAction = &action;
        EXPECT_EQ(cmdUI.DoUpdate(&target, c.disableIfNoHandler), c.expected) << c.name;
        EXPECT_EQ(action.isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(action.isChecked(), c.checked) << c.name;
        EXPECT_EQ(target.m_nUpdates, c.updates) << c.name;
        EXPECT_EQ(target.m_nCommands, 0) << c.name;
    }
}

TEST(CmdUITest, ChecksAndTextsGoToTheAction)
{
    QAction action(nullptr);
    CCmdUI cmdUI;
    cmdUI.m_pAction = &action;

    // A new QAction is not checkable and would ignore being checked, so SetRadio has to make it
    // checkable as well.
    cmdUI.SetRadio(1);
    EXPECT_TRUE(action.isCheckable());
    EXPECT_TRUE(action.isChecked());
    cmdUI.SetCheck(0);
    EXPECT_FALSE(action.isChecked());

    // The bytes C3 89 are one UTF-8 character; reading them one by one would give two.
    cmdUI.SetText("\xC3\x89tude");
    EXPECT_EQ(action.text(), QString::fromUtf8("\xC3\x89tude"));
    cmdUI.SetText(nullptr);
    EXPECT_TRUE(action.text().isEmpty());

    // Cleared by hand, so that the 1 expected below can only come from Enable.
    cmdUI.m_bEnableChanged = 0;
    cmdUI.Enable(0);
    EXPECT_FALSE(action.isEnabled());
    EXPECT_EQ(cmdUI.m_bEnableChanged, 1);
}

} // namespace
} // namespace vq::test_cmdui
