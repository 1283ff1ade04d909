/*
 * Runs one script through CAppleScript with the message box presenter swapped for a recorder, then
 * checks that DoScript reports failure and that exactly three identical notices were raised.
 */
#include "Mac/MacOthers/System/AppleScript.h"

#include "Mac/MacMFC/GlobalFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shown
{
    std::string text;
    unsigned int type;
};
std::vector<Shown> g_shown;

int RecordMessageBox(const char* lpszText, const char*, unsigned int nType)
{
    g_shown.push_back({lpszText ? lpszText : "", nType});
    return 1;
}

TEST(AppleScriptTest, EveryStepShowsANoticeAndRunsNothing)
{
    g_shown.clear();
    vq::AfxSetMessageBoxPresenter(&RecordMessageBox);
    {
        // The inner block ends the script's life while the recorder is still installed, so a
        // notice raised on destruction counts too.
        vq::CAppleScript script;
        EXPECT_FALSE(script.DoScript("tell application \"Audio MIDI Setup\" to activate"));
    }
    vq::AfxSetMessageBoxPresenter(nullptr);

    ASSERT_EQ(g_shown.size(), 3u);
    for (const Shown& shown : g_shown) {
        EXPECT_EQ(shown.text, "Not implemented yet. ");
        EXPECT_EQ(shown.type, vq::kMbIconExclamation | vq::kMbOk);
    }
}

} // namespace
