/*
 * Checks how message boxes and wait cursors reach the application through a table of callbacks,
 * and what the framework does when no application is set. The fixture swaps the process-wide
 * application pointer and callback table for its own and restores both afterwards. Its callbacks
 * turn each call into a line of text in FakeApp, which the tests compare in order. A scripted
 * responder stands behind the framework's own boxes, so a test can tell which of the two ways a
 * box took.
 */
#include "Mac/MacMFC/Window/WindowFunctions.h"

#include "Mac/MacMFC/Actions/CmdTarget.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

namespace vq {
namespace {

using R = CMessageBoxResponder;

// A stand-in for the application object: its address is all the framework handles.
struct FakeApp
{
    std::vector<std::string> calls;
};

class AfxAppCallbacksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both values are global to the process. If TearDown did not put them back, later code
        // could call into a fixture that is already destroyed.
        m_pPreviousApp = AfxGetModuleState()->m_pCurrentWinApp;
        m_previousCallbacks = AfxGetAppCallbacks();
        AfxSetAppCallbacks({&DoMessageBox, &DoWaitCursor, nullptr});
    }
    void TearDown() override
    {
        AfxGetModuleState()->m_pCurrentWinApp = m_pPreviousApp;
        AfxSetAppCallbacks(m_previousCallbacks);
    }

    // Called by the test and not by SetUp, so a test can first observe the behaviour without an
    // application. The pointer is no real CWinApp: the callbacks cast it back to FakeApp before
    // they use it.
    void InstallApp() { AfxGetModuleState()->m_pCurrentWinApp = reinterpret_cast<CWinApp*>(&m_app); }

    static int DoMessageBox(CWinApp* pApp, const char* lpszPrompt, unsigned int nType, unsigned int nIDPrompt)
    {
        // Numbers are logged in decimal, so type 0x24 reads as "type 36".
        reinterpret_cast<FakeApp*>(pApp)->calls.push_back(std::string(lpszPrompt) + " type " + std::to_string(nType)
                                                          + " help " + std::to_string(nIDPrompt));
        return R::kIdRetry;
    }
    static void DoWaitCursor(CWinApp* pApp, int nCode)
    {
        reinterpret_cast<FakeApp*>(pApp)->calls.push_back("wait " + std::to_string(nCode));
    }

    FakeApp m_app;
    test::ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};

private:
    CWinApp* m_pPreviousApp = nullptr;
    AFX_APP_CALLBACKS m_previousCallbacks{};
};

TEST_F(AfxAppCallbacksTest, MessageBoxGoesThroughTheApplication)
{
    InstallApp();
    test::ScriptedMessageBoxResponder responder;
    EXPECT_EQ(AfxMessageBox("Text", 0x24, 9), R::kIdRetry);
    // A help id of -1 is replaced by the prompt's own id, here 128, while the explicit 7 in the
    // next call is kept.
    EXPECT_EQ(AfxMessageBox(128u, 0, static_cast<unsigned int>(-1)), R::kIdRetry);
    EXPECT_EQ(AfxMessageBox(128u, 0, 7), R::kIdRetry);
    // Id 500 yields an empty prompt, so its log line starts with a blank; the omitted help id
    // becomes 500.
    EXPECT_EQ(AfxMessageBox(500u, 16), R::kIdRetry);

    const std::vector<std::string> expected = {
        "Text type 36 help 9",
        "VelzaQuorn Vantor type 0 help 128",
        "VelzaQuorn Vantor type 0 help 7",
        " type 16 help 500",
    };
    EXPECT_EQ(m_app.calls, expected);
    EXPECT_TRUE(responder.Boxes().empty());
}

TEST_F(AfxAppCallbacksTest, WithoutApplicationTheFrameworkShowsTheBoxItself)
{
    struct Case
    {
        uint32_t type;
        uint32_t shown;
    };
    // Types 0, 1, 3 and 4 carry no icon and gain 0x30, so 4 is shown as 0x34. Types 2 and 5 stay
    // bare, and 0x24 and 0x10 keep the icon they have. In 0x204 the bit 0x200 does not count as an
    // icon, which gives 0x234.
    const Case cases[] = {
        {0, 0x30}, {1, 0x31}, {3, 0x33}, {4, 0x34}, {2, 2}, {5, 5}, {0x24, 0x24}, {0x10, 0x10}, {0x204, 0x234},
    };
    for (const Case& c : cases) {
        // A new responder for each case keeps the box count at one.
        test::ScriptedMessageBoxResponder responder({R::kIdNo});
        EXPECT_EQ(AfxMessageBox("Text", c.type), R::kIdNo) << std::hex << c.type;
        ASSERT_EQ(responder.Boxes().size(), 1u) << std::hex << c.type;
        EXPECT_EQ(responder.Boxes()[0].type, c.shown) << std::hex << c.type;
        EXPECT_EQ(responder.Boxes()[0].text, "Text") << std::hex << c.type;
    }

    test::ScriptedMessageBoxResponder responder;
    AfxDoMessageBox("VelzaQuorn Vantor", "Prompt", 0, 0);
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_EQ(responder.Boxes()[0].caption, "VelzaQuorn Vantor");
    EXPECT_TRUE(m_app.calls.empty());
}

TEST_F(AfxAppCallbacksTest, WaitCursorGoesToTheApplication)
{
    class CTarget : public CCmdTarget
    {};
    CTarget target;
    target.BeginWaitCursor();
    EXPECT_TRUE(m_app.calls.empty());

    InstallApp();
    target.BeginWaitCursor();
    target.EndWaitCursor();
    target.RestoreWaitCursor();
    // Three calls leave two entries: RestoreWaitCursor reaches no callback.
    const std::vector<std::string> expected = {"wait 1", "wait -1"};
    EXPECT_EQ(m_app.calls, expected);
}

TEST(AfxWindowFunctionsTest, TitlesAndComboBoxes)
{
    QWidget widget;
    AfxSetWindowText(&widget, "\xC3\x89tude");
    EXPECT_EQ(widget.windowTitle(), QString::fromUtf8("\xC3\x89tude"));
    // A null text clears the title.
    AfxSetWindowText(&widget, nullptr);
    EXPECT_TRUE(widget.windowTitle().isEmpty());

    QComboBox comboBox;
    QLineEdit lineEdit;
    EXPECT_TRUE(_AfxIsComboBoxControl(&comboBox, 0));
    EXPECT_FALSE(_AfxIsComboBoxControl(&lineEdit, 0));
    EXPECT_FALSE(_AfxIsComboBoxControl(nullptr, 0));
}

} // namespace
} // namespace vq
