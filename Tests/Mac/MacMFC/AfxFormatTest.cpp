/*
 * Checks how AfxFormatStrings fills numbered placeholders, and how AfxFormatString1 and
 * AfxFormatString2 do the same with a format loaded by string id. A table drives the plain cases;
 * separate tests cover a result that is also an input and an id that cannot be loaded.
 */
#include "Mac/MacMFC/GlobalFunctions.h"

#include "Mac/MacMFC/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

TEST(AfxFormatStringsTest, ReplacesPlaceholders)
{
    // Entry n-1 serves placeholder n: digits 1 to 9 take indexes 0 to 8, then A to Z take 9 to 34.
    const std::vector<const char*> alphabet = {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "rA", "rB", "rC",
                                               "rD", "rE", "rF", "rG", "rH", "rI", "rJ", "rK", "rL", "rM", "rN", "rO",
                                               "rP", "rQ", "rR", "rS", "rT", "rU", "rV", "rW", "rX", "rY", "rZ"};
    struct Case
    {
        const char* format;
        std::vector<const char*> replacements;
        const char* expected;
    };
    // A placeholder beyond the given count turns into "?", while a null replacement turns into
    // nothing.
    const Case cases[] = {
        {"%1 of %2", {"a", "b"}, "a of b"},
        {"%1 of %2", {"a"}, "a of ?"},
        {"x%1y", {nullptr}, "xy"},
        {"%0 and %% stay", {"a"}, "%0 and %% stay"},
        {"%a, 100%", {"a"}, "%a, 100%"},
        {"%1%1-%2", {"ab", ""}, "abab-"},
        {"%9 %A %Z", alphabet, "r9 rA rZ"},
        {"%A", {"a"}, "?"},
        {"", {"a"}, ""},
        {"%1", {""}, ""},
    };
    for (const Case& c : cases) {
        CString result("old text");
        AfxFormatStrings(result, c.format, c.replacements.data(), static_cast<int>(c.replacements.size()));
        EXPECT_EQ(result, c.expected) << '"' << c.format << '"';
        EXPECT_EQ(result.GetLength(), static_cast<int>(std::string(c.expected).size())) << '"' << c.format << '"';
    }
}

TEST(AfxFormatStringsTest, ResultMayAlsoBeTheFormatOrAReplacement)
{
    CString text("<%1>");
    // The pointer leads into text's own buffer, so all input must be read before the result is
    // overwritten. The inserted "%1" is not expanded again.
    const char* const replacements[] = {text};
    AfxFormatStrings(text, text, replacements, 1);
    EXPECT_EQ(text, "<<%1>>");
}

TEST(AfxFormatStringsTest, FormatsByStringId)
{
    // 128 is the product name, which holds no placeholder.
    CString result("old");
    AfxFormatString1(result, 128, "x");
    EXPECT_EQ(result, "VelzaQuorn Vantor");

    // 500 is refused by the string loader: the result is kept.
    result = "old";
    AfxFormatString2(result, 500, "x", "y");
    EXPECT_EQ(result, "old");
}

} // namespace
} // namespace vq
