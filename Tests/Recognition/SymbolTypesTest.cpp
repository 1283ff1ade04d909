/*
 * These tests pin the numbers of the symbol types and check the static queries of SymbolTypeQuery
 * against tables of expected answers. ASCII characters map to types by a fixed offset: a
 * character's type is its code less 31, so 'A' (65) is 34. The range tables take types at the ends
 * of a range and next to them, where an off-by-one would show. The last two tests cover the text
 * of a SymbolData and the shared Environment instance, which init has to set up before get is
 * used.
 */
#include "Recognition/Environment.h"
#include "Recognition/SymbolData.h"
#include "Recognition/SymbolTypeQuery.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestrin::SymbolType;
using kestrin::SymbolTypeQuery;

// The tables hold plain numbers, so that they can also name types next to a range or outside the
// enumeration's groups.
SymbolType type(int value)
{
    return static_cast<SymbolType>(value);
}

// Going through unsigned char keeps a character above 127 from turning negative where char is
// signed.
SymbolType ofChar(char c)
{
    return SymbolTypeQuery::fromUnicode(static_cast<unsigned char>(c));
}

TEST(SymbolTypes, BindingNumbers)
{
    // The first and last members of several groups are listed, so a member added or removed
    // between two of them shifts a later number and fails here.
    const std::pair<SymbolType, int> numbers[] = {
        {kestrin::space, 1},          {kestrin::apostrophe, 8},
        {kestrin::digit_0, 17},       {kestrin::commercial_at, 33},
        {kestrin::capital_A, 34},     {kestrin::grave_accent, 65},
        {kestrin::small_z, 91},       {kestrin::tilde, 95},
        {kestrin::note_0, 96},        {kestrin::note_128_down, 111},
        {kestrin::rest_128, 119},     {kestrin::acc_double_sharp, 124},
        {kestrin::clef_neutral, 151}, {kestrin::time_signature_42, 166},
        {kestrin::reject, 171},       {kestrin::time_sign_number_19, 190},
        {kestrin::simile_mark, 193},  {kestrin::rest_8_lower_part, 200},
        {kestrin::short_tie_2, 208},
    };
    for (const auto& [t, value] : numbers)
        EXPECT_EQ(static_cast<int>(t), value);
}

TEST(SymbolTypes, CharacterQueries)
{
    // Letter shapes: ascender, descender, kind.
    struct Case
    {
        char c;
        bool ascender;
        bool descender;
        bool neither;
        // The kind adds 1 for an ascender and 2 for a descender: 'b' gives 1, 'g' gives 2, 'j'
        // gives 3 and 'a' gives 0.
        int kind;
    };
    const Case letters[] = {
        {'A', true, false, false, 1}, {'Q', true, false, false, 1}, {'7', true, false, false, 1},
        {'b', true, false, false, 1}, {'i', true, false, false, 1}, {'t', true, false, false, 1},
        {'g', false, true, false, 2}, {'y', false, true, false, 2}, {'j', true, true, false, 3},
        {'a', false, false, true, 0}, {'x', false, false, true, 0}, {'z', false, false, true, 0},
        {'.', false, false, true, 0}, {'~', false, false, true, 0},
    };
    for (const Case& c : letters) {
        SCOPED_TRACE(std::string(1, c.c));
        const SymbolType t = ofChar(c.c);
        EXPECT_EQ(SymbolTypeQuery::hasAscender(t), c.ascender);
        EXPECT_EQ(SymbolTypeQuery::hasDescender(t), c.descender);
        EXPECT_EQ(SymbolTypeQuery::hasNoAscenderAndNoDescender(t), c.neither);
        EXPECT_EQ(SymbolTypeQuery::getAlnumKind(t), c.kind);
        EXPECT_EQ(SymbolTypeQuery::toUnicode(t), static_cast<unsigned>(c.c));
    }
    // A symbol that is no character counts as having neither, the same answer as for an "a".
    EXPECT_TRUE(SymbolTypeQuery::hasNoAscenderAndNoDescender(kestrin::note_4_up));
    EXPECT_EQ(SymbolTypeQuery::toUnicode(SymbolTypeQuery::fromUnicode(65)), 65u);
    EXPECT_EQ(SymbolTypeQuery::fromUnicode(200), kestrin::none);
    // The offset is applied to control characters too: 10 - 31 = -21, which is not none. Code 200,
    // past the ASCII range, does give none.
    EXPECT_EQ(static_cast<int>(SymbolTypeQuery::fromUnicode(10)), -21);
    EXPECT_EQ(SymbolTypeQuery::toUnicode(kestrin::note_0), 0u);
    EXPECT_EQ(SymbolTypeQuery::toUnicode(kestrin::none), 0u);
    EXPECT_TRUE(SymbolTypeQuery::isAsciiChar(127u));
    EXPECT_FALSE(SymbolTypeQuery::isAsciiChar(128u));
    EXPECT_TRUE(SymbolTypeQuery::isAsciiChar(kestrin::tilde));
    EXPECT_FALSE(SymbolTypeQuery::isAsciiChar(kestrin::none));

    struct Range
    {
        int t;
        bool alnum, upper, lower, digit;
        int toDigit;
    };
    // Digits run from 17 to 26, capitals from 34 to 59 and small letters up to 91. A digit's value
    // is its type less 17, so 26 gives 9, and anything else gives -1.
    const Range ranges[] = {
        {16, false, false, false, false, -1}, {17, true, false, false, true, 0},    {26, true, false, false, true, 9},
        {27, false, false, false, false, -1}, {33, false, false, false, false, -1}, {34, true, true, false, false, -1},
        {59, true, true, false, false, -1},   {60, false, false, false, false, -1}, {66, true, false, true, false, -1},
        {91, true, false, true, false, -1},   {92, false, false, false, false, -1},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.t);
        EXPECT_EQ(SymbolTypeQuery::isAlphanumeric(type(r.t)), r.alnum);
        EXPECT_EQ(SymbolTypeQuery::isUppercaseLetter(type(r.t)), r.upper);
        EXPECT_EQ(SymbolTypeQuery::isLowercaseLetter(type(r.t)), r.lower);
        EXPECT_EQ(SymbolTypeQuery::isLetter(type(r.t)), r.upper || r.lower);
        EXPECT_EQ(SymbolTypeQuery::isDigit(type(r.t)), r.digit);
        EXPECT_EQ(SymbolTypeQuery::toDigit(type(r.t)), r.toDigit);
    }
}

TEST(SymbolTypes, MusicQueries)
{
    struct Case
    {
        int t;
        bool note, stem, up, down, rest, accidental;
        int notehead;
    };
    // Notes are 96 to 111, rests 112 to 119 and accidentals 120 to 124; 95 and 125 lie just
    // outside. Of the first notes, 96 has head 167, 97 has 168, and the pair 98 and 99, stem up
    // and stem down, shares 169. The later notes have 170, which is also the answer for symbols
    // that are no notes.
    const Case cases[] = {
        {95, false, false, false, false, false, false, 170},  {96, true, false, false, false, false, false, 167},
        {97, true, false, false, false, false, false, 168},   {98, true, true, true, false, false, false, 169},
        {99, true, true, false, true, false, false, 169},     {100, true, true, true, false, false, false, 170},
        {110, true, true, true, false, false, false, 170},    {111, true, true, false, true, false, false, 170},
        {112, false, false, false, false, true, false, 170},  {119, false, false, false, false, true, false, 170},
        {120, false, false, false, false, false, true, 170},  {124, false, false, false, false, false, true, 170},
        {125, false, false, false, false, false, false, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(SymbolTypeQuery::isNote(type(c.t)), c.note);
        EXPECT_EQ(SymbolTypeQuery::isStemNote(type(c.t)), c.stem);
        EXPECT_EQ(SymbolTypeQuery::isStemUpNote(type(c.t)), c.up);
        EXPECT_EQ(SymbolTypeQuery::isStemDownNote(type(c.t)), c.down);
        EXPECT_EQ(SymbolTypeQuery::isRest(type(c.t)), c.rest);
        EXPECT_EQ(SymbolTypeQuery::isAccidental(type(c.t)), c.accidental);
        EXPECT_EQ(static_cast<int>(SymbolTypeQuery::toNotehead(type(c.t))), c.notehead);
    }

    struct Signature
    {
        int t;
        int numerator, denominator;
    };
    // Each row is checked both ways, so no two signatures may share a type: 129 gives 3/4, and 3/4
    // gives 129 back. The types are not contiguous, which is why they need a table.
    const Signature signatures[] = {
        {127, 2, 2}, {128, 2, 4}, {129, 3, 4}, {130, 4, 4}, {131, 3, 8},  {132, 6, 8},
        {152, 1, 2}, {153, 5, 8}, {154, 7, 8}, {155, 9, 8}, {156, 12, 8}, {160, 5, 4},
        {161, 6, 4}, {162, 7, 4}, {163, 2, 1}, {164, 4, 1}, {165, 3, 2},  {166, 4, 2},
    };
    for (const Signature& s : signatures) {
        SCOPED_TRACE(s.t);
        EXPECT_EQ(SymbolTypeQuery::toTimeSignature(type(s.t)), std::make_pair(s.numerator, s.denominator));
        EXPECT_EQ(static_cast<int>(SymbolTypeQuery::toTimeSignatureSymbolType(s.numerator, s.denominator)), s.t);
    }
    // A type without a numeric signature gives -1 for both parts.
    for (const int t : {125, 126, 133, 0, 171})
        EXPECT_EQ(SymbolTypeQuery::toTimeSignature(type(t)), std::make_pair(-1, -1)) << t;
    for (const auto& [n, d] : {std::pair{4, 8}, std::pair{8, 8}, std::pair{10, 8}, std::pair{11, 8}})
        EXPECT_EQ(SymbolTypeQuery::toTimeSignatureSymbolType(n, d), kestrin::none) << n << "/" << d;

    // The number is the type less 171, so 172 gives 1 and 190 gives 19. The neighbours 171 and 191
    // give -1 rather than 0 and 20.
    const std::pair<int, int> numbers[] = {{171, -1}, {172, 1}, {190, 19}, {191, -1}};
    for (const auto& [t, value] : numbers)
        EXPECT_EQ(SymbolTypeQuery::fromTimeSignNumber(type(t)), value) << t;
}

TEST(SymbolTypes, SymbolDataText)
{
    // Types 0 and 1 both come out as an underscore, like the real underscore at 64. The apostrophe
    // at 8 and the music symbols leave the text alone.
    const std::pair<int, const char*> cases[] = {
        {34, "A"}, {1, "_"}, {0, "_"}, {64, "_"}, {2, "!"}, {95, "~"}, {8, "kept"}, {96, "kept"}, {130, "kept"},
    };
    for (const auto& [t, expected] : cases) {
        kestrin::SymbolData data{kestrin::Rect{1, 2, 3, 4}, type(t), 0.5f};
        // The string starts with a value of its own, so a type for which toString writes nothing
        // can be told from one that clears it.
        std::string out = "kept";
        data.toString(out);
        EXPECT_EQ(out, expected) << t;
    }
}

TEST(SymbolTypes, EnvironmentFolderAndGenerator)
{
    // The instance is fetched again after each init, so the test does not rely on an older pointer
    // staying valid.
    kestrin::Environment::init("res");
    ASSERT_NE(kestrin::Environment::get(), nullptr);
    EXPECT_EQ(kestrin::Environment::get()->getResourcesDir(), "res/");
    kestrin::Environment::init("res/");
    EXPECT_EQ(kestrin::Environment::get()->getResourcesDir(), "res//") << "a slash is always appended";

    // Repeatable draws come from seeding the instance's generator.
    std::mt19937& generator = kestrin::Environment::get()->getPseudoNumberGenerator();
    // 5489 is the default seed of std::mt19937, and seeding again makes the first draw independent
    // of draws made elsewhere.
    generator.seed(5489u);
    EXPECT_EQ(generator(), 3499211612u) << "the standard MT19937 sequence";
}

} // namespace
