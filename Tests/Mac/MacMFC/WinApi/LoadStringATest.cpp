/*
 * Loads one known string, and two ids that yield none, into buffers of different stated sizes. It
 * checks the returned count, the text, and that no byte beyond the expected end was touched. The
 * count leaves out the closing zero byte.
 */
#include "Mac/MacMFC/WinApi/WinApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr unsigned int kTwentyByteText = 95; // "Text and Controllers"
constexpr char kGuard = '#';

TEST(LoadStringA, CopiesIntoTheCallersBufferWithoutWritingPastIt)
{
    struct Case
    {
        const char* name;
        unsigned int id;
        int size;
        int expectedCount;
        const char* expectedText; // nullptr: the buffer stays as it was
    };
    static constexpr Case kCases[] = {
        {"text cut to leave room for the zero byte", kTwentyByteText, 16, 15, "Text and Contro"},
        {"text fits", kTwentyByteText, 32, 20, "Text and Controllers"},
        {"exactly the text and its zero byte", kTwentyByteText, 21, 20, "Text and Controllers"},
        {"room for the zero byte only", kTwentyByteText, 1, 0, ""},
        {"size 0 receives nothing", kTwentyByteText, 0, 0, nullptr},
        {"negative size receives nothing", kTwentyByteText, -1, 0, nullptr},
        {"refused id leaves the buffer", 502, 32, 0, nullptr},
        {"id without text", 1, 32, 0, ""},
    };
    for (const Case& c : kCases) {
        char buffer[48];
        // The whole buffer is filled with a marker first, so a stray write anywhere in its 48
        // bytes shows up, even when the stated size is smaller.
        std::memset(buffer, kGuard, sizeof(buffer));
        EXPECT_EQ(vq::LoadStringA(nullptr, c.id, buffer, c.size), c.expectedCount) << c.name;
        // The zero byte adds one to the count: size 16 gives count 15, so bytes 0 to 15 are used
        // and 16 to 47 must still be markers. A null text means not even the zero byte was
        // written.
        const int written = c.expectedText == nullptr ? 0 : c.expectedCount + 1;
        if (c.expectedText != nullptr) {
            EXPECT_STREQ(buffer, c.expectedText) << c.name;
        }
        for (int i = written; i < static_cast<int>(sizeof(buffer)); ++i)
            ASSERT_EQ(buffer[i], kGuard) << c.name << ": byte " << i << " written";
    }
}

} // namespace
