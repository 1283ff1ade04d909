#pragma once
// A score document shown in a score window of the test's main MDI frame, and a command's
// action with its enabled and checked states brought up to date.

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Support/FrameFixture.h"
#include "UI/EMFFrame.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <QtWidgets/QMdiSubWindow>

#include <cstdint>
#include <vector>

namespace vq::test {

// The document's score window, added to the MDI area and made active; null when it could not
// be made.
inline CEMFFrame* OpenScoreWindow(MdiFixture& mdi, CDocument* pDocument)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CVelzaQuorn4View);
    context.m_pCurrentDoc = pDocument;
    auto* pFrame = new CEMFFrame;
    if (!pFrame->Create(nullptr, "Score", CFrameWnd::kFwsAddToTitle, CRect(0, 0, 640, 480), &mdi.Main(), &context)) {
        delete pFrame;
        return nullptr;
    }
    auto* pSubWindow = static_cast<QMdiSubWindow*>(pFrame->m_hWnd);
    mdi.Area().addSubWindow(pSubWindow);
    pFrame->InitialUpdateFrame(pDocument, true);
    mdi.Area().setActiveSubWindow(pSubWindow);
    return pFrame;
}

// The command's action after its update handler ran; null when no action has the id.
inline VQQtAction* RefreshedAction(uint32_t nID)
{
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
    if (pAction != nullptr)
        pAction->OnUpdateCommandUI();
    return pAction;
}

// The commands that have no action when it is made; Remove deletes the actions made for them
// since, so that the tests after a suite that registered a class's commands find the action
// manager as they would without that class.
class ActionsMadeLater
{
public:
    void Record()
    {
        m_absent.clear();
        for (uint32_t nID = 1; nID <= 0xFFFF; ++nID) {
            if (VQQtActionManager::Get()->GetAction(nID) == nullptr)
                m_absent.push_back(nID);
        }
    }
    void Remove()
    {
        for (const uint32_t nID : m_absent)
            delete VQQtActionManager::Get()->GetAction(nID);
        m_absent.clear();
    }

private:
    std::vector<uint32_t> m_absent;
};

} // namespace vq::test
