/*
 * Checks the compact text that stands for a row of notes and rests, and what is derived from it:
 * the rests at either end and a description in words. Most tests feed plain tokens through Make.
 * The last one builds real stem and rest symbols from the same kind of tokens, so both forms of
 * Add are held to the same results.
 */
#include "Score/Setup/DurString.h"

#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vq {
namespace {

// The duration is a code that grows as the note gets shorter: 1 is a double note, 2 a whole, 3 a
// half, 4 a quarter, 5 an eighth and 6 a sixteenth.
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
    // The letter is the duration code counted from A, upper case for a note and lower case for a
    // rest, and the digit is the number of dots. A dotted quarter note (4, 1) gives "D1", a double
    // rest with two dots "a2".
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
    // A row of nothing but rests counts in full from both ends: two rests give 2 and 2. The two
    // counts may therefore add up to more than the number of symbols.
    const Case cases[] = {
        {{{true, 1, 0}, {true, 1, 0}, {false, 4, 0}, {true, 1, 0}}, 2, 1},
        {{}, 0, 0},
        {{{true, 3, 0}, {true, 4, 1}}, 2, 2},
        {{{false, 3, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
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
    // Notes come before rests and longer values before shorter ones, whatever the input order.
    // Equal symbols merge into one plural even when they are apart, like the two sixteenth rests
    // here, and two dots still read as "dotted".
    const Case cases[] = {
        {{{false, 3, 0}}, "half note"},
        {{{false, 4, 0}, {false, 4, 0}, {false, 5, 0}}, "quarter notes and eighth note"},
        {{{false, 4, 1}, {false, 5, 0}, {true, 5, 0}}, "quarter dotted note, eighth note and eighth rest"},
        {{{true, 6, 0}, {false, 1, 0}, {true, 6, 0}, {true, 2, 2}},
         "double note, whole dotted rest and sixteenth rests"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Make(c.tokens).GetShortDescription().GetString(), c.pszDescription);
}

// The same texts built from the symbols themselves: stems give notes, rests give rests.
TEST(DurString, TakesTheTokensOfDurationSymbols)
{
    struct Case
    {
        std::vector<Token> tokens;
        const char* pszString;
        int nBegin;
        int nEnd;
        const char* pszDescription;
    };
    const Case cases[] = {
        {{{false, 3, 0}}, "C0", 0, 0, "half note"},
        {{{false, 4, 0}, {false, 4, 0}, {false, 5, 0}}, "D0D0E0", 0, 0, "quarter notes and eighth note"},
        {{{false, 4, 1}, {false, 5, 0}, {true, 5, 0}},
         "D1E0e0",
         0,
         1,
         "quarter dotted note, eighth note and eighth rest"},
        {{{true, 1, 0}, {true, 1, 0}, {false, 4, 0}, {true, 1, 0}}, "a0a0D0a0", 2, 1, "quarter note and double rests"},
        {{}, "", 0, 0, ""},
    };
    uint32_t id = 1;
    for (const Case& c : cases) {
        CDurString durations;
        for (const Token& t : c.tokens) {
            std::unique_ptr<CDurationChunk> pChunk;
            if (t.bRest)
                pChunk = std::make_unique<CRestChunk>(id++, t.nDuration, t.nDots);
            else
                pChunk = std::make_unique<CStemChunk>(id++, t.nDuration, t.nDots);
            // The symbol is destroyed at the end of this pass, but the texts are asked for after
            // the loop, so Add has to take over its values.
            durations.Add(*pChunk);
        }
        EXPECT_STREQ(durations.GetString().GetString(), c.pszString);
        EXPECT_EQ(durations.GetNumBeginingRests(), c.nBegin) << c.pszString;
        EXPECT_EQ(durations.GetNumEndingRests(), c.nEnd) << c.pszString;
        EXPECT_STREQ(durations.GetShortDescription().GetString(), c.pszDescription);
    }
}

} // namespace
} // namespace vq
