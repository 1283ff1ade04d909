/*
 * Checks the defaults of a CWinThread subclass that adds no behaviour and no message map entries,
 * so each answer comes from the base class.
 */
#include "Mac/MacMFC/App/WinThread.h"

#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

class IdleCountingThread : public CWinThread
{
public:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleCountingThread, CWinThread)
END_MESSAGE_MAP()

TEST(WinThreadTest, IdleAnswersWhetherMoreIdleWorkIsWanted)
{
    IdleCountingThread thread;
    // The thread lives on the stack, so it must not delete itself.
    thread.m_bAutoDelete = 0;
    EXPECT_FALSE(thread.OnIdle(1));
    EXPECT_FALSE(thread.OnIdle(0));
    EXPECT_TRUE(thread.OnIdle(-1));
}

TEST(WinThreadTest, MainWindowPrefersTheStandInThenTheMainWindow)
{
    IdleCountingThread thread;
    CWnd mainWnd;
    CWnd standIn;
    // The fields are filled from the weakest source to the strongest: with both null the active
    // window answers, then m_pMainWnd wins, and m_pActiveWnd beats both.
    EXPECT_EQ(thread.GetMainWnd(), CWnd::GetActiveWindow());
    thread.m_pMainWnd = &mainWnd;
    EXPECT_EQ(thread.GetMainWnd(), &mainWnd);
    thread.m_pActiveWnd = &standIn;
    EXPECT_EQ(thread.GetMainWnd(), &standIn);
}

TEST(WinThreadTest, ThreadMessagesWithoutAnEntryAreNotDispatched)
{
    IdleCountingThread thread;
    tagMSG msg{nullptr, 0x0400, 1, 2};
    EXPECT_FALSE(thread.DispatchThreadMessageEx(&msg));
    msg.message = 0xC001;
    EXPECT_FALSE(thread.DispatchThreadMessageEx(&msg));
}

} // namespace
} // namespace vq::test
