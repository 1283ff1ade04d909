#pragma once
// A score window whose view's commands are triggered through the action manager, as the menus
// and keys trigger them; the long jobs they start run on the calling thread, without their
// progress dialog. The commands registered for the suite go again at its end.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ZAZSaver.h"
#include "Support/ScoreViewHitFixture.h"
#include "Support/ScoreWindow.h"

#include <cstdint>

namespace vq::test {

class ScoreViewCommandTest : public ScoreViewHitTest
{
protected:
    static void SetUpTestSuite() { s_actions.Record(); }
    static void TearDownTestSuite() { s_actions.Remove(); }
    void SetUp() override
    {
        ScoreViewHitTest::SetUp();
        // A test program may have made the action manager before the view's class was known.
        constexpr uint32_t kTranspose = 32851;
        if (VQQtActionManager::Get()->GetAction(kTranspose) == nullptr)
            CVelzaQuorn4View::RegisterActions();
        m_pFrame->SetActiveView(m_pView);
        CProgressInterface::sWorkSyncAndDontShowProgress = true;
    }
    void TearDown() override
    {
        CProgressInterface::sWorkSyncAndDontShowProgress = false;
        ScoreViewHitTest::TearDown();
    }

    // Triggers the command when its action is enabled; false when it is not.
    static bool Trigger(uint32_t nID)
    {
        VQQtAction* pAction = RefreshedAction(nID);
        if (pAction == nullptr || !pAction->isEnabled())
            return false;
        pAction->trigger();
        return true;
    }
    // The window's score as a file saves it.
    Bytes Save() const
    {
        CZAZSaver saver(CString(""));
        m_pDocument->GetScore()->Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }

    static inline ActionsMadeLater s_actions;
};

} // namespace vq::test
