/*
 * Checks the conversions between UTF-8 and wide text and between UTF-8 and UTF-32, first on valid
 * text and then on faulty input. The wide conversions come in two forms, one that fills a caller's
 * string and returns whether it succeeded and one that returns the text itself, and both must give
 * the same text. On a fault the wide forms keep the part before it, while the UTF-32 forms give
 * nothing at all.
 */
#include "Mac/MacMFC/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct RoundTripCase
{
    const char* name;
    std::string utf8;
    std::wstring wide;
    std::u32string utf32;
};

// The s suffix in the last row keeps the length at 3; a plain literal would be cut at its NUL and
// test only "a".
const RoundTripCase kRoundTrips[] = {
    {"empty", "", L"", U""},
    {"ascii", "Allegro", L"Allegro", U"Allegro"},
    {"e acute", "\xC3\xA9", L"\u00E9", U"\u00E9"},
    {"G clef outside the BMP", "x\xF0\x9D\x84\x9Ey", L"x\U0001D11Ey", U"x\U0001D11Ey"},
    {"embedded NUL", "a\0b"s, L"a\0b"s, U"a\0b"s},
};

TEST(TextEncodingTest, ConvertsValidTextEveryWay)
{
    for (const RoundTripCase& c : kRoundTrips) {
        SCOPED_TRACE(c.name);

        // Starting from old text shows that the result replaces the string's content, even when
        // the input is empty.
        std::string narrow = "stale";
        EXPECT_TRUE(vq::WideToUtf8(c.wide.data(), c.wide.size(), narrow));
        EXPECT_EQ(narrow, c.utf8);
        EXPECT_EQ(vq::WideToUtf8(c.wide), c.utf8);

        std::wstring wide = L"stale";
        EXPECT_TRUE(vq::Utf8ToWide(c.utf8.data(), c.utf8.size(), wide));
        EXPECT_EQ(wide, c.wide);
        EXPECT_EQ(vq::Utf8ToWide(c.utf8), c.wide);

        EXPECT_EQ(vq::Utf32ToUtf8(c.utf32), c.utf8);
        EXPECT_EQ(vq::Utf8ToUtf32(c.utf8), c.utf32);
    }
}

// A fault keeps what was converted before it, without padding: the text must not gain
// characters that were never in the input.
TEST(TextEncodingTest, WideFormsKeepOnlyTheConvertedPartOnFailure)
{
    struct Case
    {
        const char* name;
        std::wstring wide;
        std::string expectedUtf8;
    };
    const Case wideCases[] = {
        {"lone surrogate", L"ab"s + wchar_t(0xD800) + L"cd", "ab"},
        {"surrogate first", std::wstring(1, wchar_t(0xDC00)), ""},
    };
    for (const Case& c : wideCases) {
        SCOPED_TRACE(c.name);
        std::string narrow = "stale";
        EXPECT_FALSE(vq::WideToUtf8(c.wide.data(), c.wide.size(), narrow));
        EXPECT_EQ(narrow, c.expectedUtf8);
        EXPECT_EQ(vq::WideToUtf8(c.wide), c.expectedUtf8);
    }

    struct NarrowCase
    {
        const char* name;
        std::string utf8;
        std::wstring expectedWide;
    };
    // The first literal is split because \xFF would otherwise take the following c and d as
    // further hex digits. The bytes ED A0 80 decode to 0xD800, a surrogate, which UTF-8 may not
    // carry.
    const NarrowCase narrowCases[] = {
        {"invalid byte",
         "ab\xFF"
         "cd",
         L"ab"},
        {"sequence cut off at the end", "ab\xC3", L"ab"},
        {"encoded surrogate", "\xED\xA0\x80", L""},
    };
    for (const NarrowCase& c : narrowCases) {
        SCOPED_TRACE(c.name);
        std::wstring wide = L"stale";
        EXPECT_FALSE(vq::Utf8ToWide(c.utf8.data(), c.utf8.size(), wide));
        EXPECT_EQ(wide, c.expectedWide);
        EXPECT_EQ(vq::Utf8ToWide(c.utf8), c.expectedWide);
    }
}

TEST(TextEncodingTest, Utf32FormsGiveEmptyTextOnFailure)
{
    const std::string badUtf8[] = {"ab\xFF", "ab\xC3", "\xED\xA0\x80"};
    for (const std::string& utf8 : badUtf8)
        EXPECT_EQ(vq::Utf8ToUtf32(utf8), U"") << "input bytes: " << utf8.size();

    // 0x110000 is one past the last code point, 0x10FFFF.
    const std::u32string badUtf32[] = {U"ab"s + char32_t(0xD800), U"ab"s + char32_t(0x110000)};
    for (const std::u32string& utf32 : badUtf32)
        EXPECT_EQ(vq::Utf32ToUtf8(utf32), "") << "last code point: " << std::hex << uint32_t(utf32.back());
}

} // namespace
