#include "Mac/MacMFC/Window/WinInput.h"

#include "Mac/MacMFC/Actions/ActionCallbacks.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Profile.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <vector>

namespace vq::test_wininput {

TEST(WinInputMessageBox, AnswersThroughTheResponder)
{
    test::ScriptedMessageBoxResponder responder({7});
    EXPECT_EQ(MessageBoxA(nullptr, "Replace?", "Title", 0x24), 7);
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_EQ(responder.Boxes()[0].text, "Replace?");
    EXPECT_EQ(responder.Boxes()[0].caption, "Title");
}

TEST(WinInputMessages, PostMessagePostsTheCommandId)
{
    static std::vector<unsigned int> s_posted;
    s_posted.clear();
    const AFX_ACTION_CALLBACKS previous = AfxGetActionCallbacks();
    AFX_ACTION_CALLBACKS callbacks;
    callbacks.pfnPostAction = [](unsigned int nID) { s_posted.push_back(nID); };
    AfxSetActionCallbacks(callbacks);

    EXPECT_EQ(PostMessageA(nullptr, 0x0111, 33212, 0), 1);
    CWnd wnd;
    EXPECT_TRUE(wnd.PostMessageA(0x0111, 0x100000007, 99));
    EXPECT_EQ(s_posted, (std::vector<unsigned int>{33212, 7}));
    AfxSetActionCallbacks(previous);
}

class CCountingWnd : public CWnd
{
public:
    int m_nCommands = 0;
    void OnDoIt() { ++m_nCommands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
ON_COMMAND(40, OnDoIt)
END_MESSAGE_MAP()

TEST(WinInputMessages, DispatchMessageReachesTheWindowAndThenTheMainWindow)
{
    QWidget widget;
    CCountingWnd target;
    target.Attach(&widget);
    tagMSG msg{&widget, 0x0111, 40, 0};
    EXPECT_EQ(DispatchMessage(&msg), 1);
    EXPECT_EQ(target.m_nCommands, 1);

    // A command for a widget without window object goes to the main window.
    QWidget stranger;
    CCountingWnd mainWnd;
    AfxGetModuleState()->m_pMainWnd = &mainWnd;
    msg.hwnd = &stranger;
    EXPECT_EQ(DispatchMessage(&msg), 1);
    EXPECT_EQ(mainWnd.m_nCommands, 1);
    msg.message = 0x0400; // other messages stop at the window
    EXPECT_EQ(DispatchMessage(&msg), 0);
    AfxGetModuleState()->m_pMainWnd = nullptr;
    EXPECT_EQ(DispatchMessage(nullptr), 0);
}

TEST(WinInputKeys, KeyScanAndKeyState)
{
    struct Case
    {
        char ch;
        int16_t nExpected;
    };
    const Case cases[] = {{'q', 81}, {'Q', 81}, {'7', 55}, {',', 44}, {'.', 0}, {' ', 0}};
    for (const Case& c : cases)
        EXPECT_EQ(VkKeyScanA(c.ch), c.nExpected) << c.ch;

    for (int nKey : {0x12, 0x41, 223, 255, -1})
        EXPECT_EQ(GetKeyState(nKey), 0) << nKey;
}

TEST(WinInputSystem, ColoursAndWorkArea)
{
    struct Case
    {
        int nIndex;
        uint32_t crColor;
    };
    const Case cases[] = {{5, 0xFFFFFF},  {8, 0},         {13, 0x96C6FB}, {15, 0xEFEFEF},
                          {18, 0x00FF7F}, {22, 0xE1E1E1}, {23, 0},        {4, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetSysColor(c.nIndex), c.crColor) << c.nIndex;

    CRect rect(1, 2, 3, 4);
    EXPECT_EQ(SystemParametersInfoA(0x30, 0, &rect, 1), 0);
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    CRect expected(0, 0, 0, 0);
    GetDesktopRect(expected);
    EXPECT_EQ(SystemParametersInfoA(0x30, 0, &rect, 0), 1);
    EXPECT_EQ(rect, expected);
}

} // namespace vq::test_wininput
