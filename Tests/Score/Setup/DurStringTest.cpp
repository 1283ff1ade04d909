#include "Score/Setup/DurString.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace vq {
namespace {

struct Token
{
    bool bRest;
    int nDuration;
    int nDots;
};

CDurString Make(const std::vector<Token>& tokens)
{
    CDurString durations;
    for (const Token& t : tokens)
        durations.Add(t.bRest, t.nDuration, t.nDots);
    return durations;
}

TEST(DurString, WritesTwoCharactersPerSymbol)
{
    EXPECT_STREQ(Make({{false, 4, 1}, {false, 5, 0}, {true, 5, 0}, {true, 1, 2}}).GetString().GetString(), "D1E0e0a2");
}

TEST(DurString, CountsRestsAtBothEnds)
{
    struct Case
    {
        std::vector<Token> tokens;
        int nBegin;
        int nEnd;
    };
    const Case cases[] = {
        {{{true, 1, 0}, {true, 1, 0}, {false, 4, 0}, {true, 1, 0}}, 2, 1},
        {{}, 0, 0},
        {{{true, 3, 0}, {true, 4, 1}}, 2, 2},
        {{{false, 3, 0}}, 0, 0},
    };
    for (const Case& c : cases)
    {
        const CDurString durations = Make(c.tokens);
        EXPECT_EQ(durations.GetNumBeginingRests(), c.nBegin) << durations.GetString().GetString();
        EXPECT_EQ(durations.GetNumEndingRests(), c.nEnd) << durations.GetString().GetString();
    }
}

TEST(DurString, DescribesTheDurations)
{
    struct Case
    {
        std::vector<Token> tokens;
        const char* pszDescription;
    };
    const Case cases[] = {
        {{{false, 3, 0}}, "half note"},
        {{{false, 4, 0}, {false, 4, 0}, {false, 5, 0}}, "quarter notes and eighth note"},
        {{{false, 4, 1}, {false, 5, 0}, {true, 5, 0}}, "quarter dotted note, eighth note and eighth rest"},
        {{{true, 6, 0}, {false, 1, 0}, {true, 6, 0}, {true, 2, 2}}, "double note, whole dotted rest and sixteenth rests"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Make(c.tokens).GetShortDescription().GetString(), c.pszDescription);
}

} // namespace
} // namespace vq
