#include "Mac/MacOthers/System/AppleScript.h"

#include "Mac/MacMFC/MessageBoxResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingResponder : public vq::CMessageBoxResponder
{
public:
    int Respond(const char* lpszText, const char*, uint32_t nType) override
    {
        texts.emplace_back(lpszText ? lpszText : "");
        types.push_back(nType);
        return kIdOk;
    }

    std::vector<std::string> texts;
    std::vector<uint32_t> types;
};

TEST(AppleScriptTest, EveryStepShowsANoticeAndRunsNothing)
{
    RecordingResponder responder;
    vq::CMessageBoxResponder* previous = vq::CMessageBoxResponder::SetCurrent(&responder);
    {
        vq::CAppleScript script;
        EXPECT_FALSE(script.DoScript("tell application \"Audio MIDI Setup\" to activate"));
    }
    vq::CMessageBoxResponder::SetCurrent(previous);

    ASSERT_EQ(responder.texts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(responder.texts[i], "Not implemented yet. ");
        EXPECT_EQ(responder.types[i], vq::CMessageBoxResponder::kIconExclamation | vq::CMessageBoxResponder::kOk);
    }
}

} // namespace
