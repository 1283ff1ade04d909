/*
 * Runs the string and integer helpers through tables of inputs and exact results. Splitting drops
 * an empty piece at the end and joining drops empty pieces at the start, so the two do not always
 * undo each other.
 */
#include "Mac/MacMFC/Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(ToolsTest, SplitStringKeepsInnerEmptyPiecesOnly)
{
    struct Case
    {
        std::string text;
        Pieces pieces;
    };
    // Each separator ends a piece, and the rest after the last one counts only if it has text:
    // "a,," gives "a" and one empty piece.
    const Case cases[] = {
        {"a,,b,", {"a", "", "b"}}, {"", {}}, {",", {""}}, {",a", {"", "a"}}, {"a", {"a"}}, {"a,,", {"a", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vq::SplitString(c.text, ','), c.pieces) << '"' << c.text << '"';
}

TEST(ToolsTest, JoinStringDropsLeadingEmptyPieces)
{
    struct Case
    {
        Pieces pieces;
        std::string text;
    };
    const Case cases[] = {
        {{"", "a", "", "b"}, "a,,b"}, {{}, ""}, {{"", ""}, ""}, {{"a", ""}, "a,"}, {{"x", "y"}, "x,y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vq::JoinString(c.pieces, ','), c.text) << '"' << c.text << '"';
}

TEST(ToolsTest, DivisorsAndMultiples)
{
    struct Case
    {
        int a;
        int b;
        int gcd;
        int lcm;
    };
    // With one zero the divisor is the other number. For 0 and 0 it is 0 itself, so LCM must not
    // divide by it.
    const Case cases[] = {
        {12, 18, 6, 36}, {18, 12, 6, 36}, {0, 7, 7, 0}, {7, 0, 7, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {4, 6, 2, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vq::GCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
        EXPECT_EQ(vq::LCM(c.a, c.b), c.lcm) << c.a << ", " << c.b;
    }
}

} // namespace
