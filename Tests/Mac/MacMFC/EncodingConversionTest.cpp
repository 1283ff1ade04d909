/*
 * Runs one table of conversions between Latin-1 and UTF-8 through both families of overloads, for
 * std::string and for the framework's string. RunCase turns a row into the matching call, and the
 * type of the strings picks the family. Both tests expect the same bytes, so a row added to the
 * table covers both.
 */
#include "Mac/MacMFC/EncodingConversion.h"

#include "Mac/MacMFC/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using Conv = vq::CEncodingConversion;

enum class Operation
{
    ToUtf8,
    FromUtf8,
    Convert,
};

struct Case
{
    const char* name;
    Operation operation;
    // Kept with its length, so that rows written with the s suffix can contain NUL bytes; a plain
    // literal ends at the first NUL.
    std::string text;
    Conv::Encoding source; // ToUtf8 and Convert
    Conv::Encoding target; // FromUtf8 and Convert
    std::string expected;
};

// When the named code is UTF-8 the bytes are copied unchecked, so a lone E9 survives and NUL is
// kept. An unknown code is decoded as UTF-8 instead, and a bad byte such as FF becomes EF BF BD.
// Latin-1 conversions stop at NUL, and a character outside Latin-1, like the three-byte euro sign,
// becomes a single question mark. Some literals are split because a following b would be read as
// part of the hex escape.
const Case kCases[] = {
    {"Latin-1 e acute to UTF-8", Operation::ToUtf8, "\xE9", Conv::kLatin1, 0, "\xC3\xA9"},
    {"UTF-8 source is copied unchanged", Operation::ToUtf8, "\xE9", Conv::kUtf8, 0, "\xE9"},
    {"unknown code read as UTF-8", Operation::ToUtf8, "caf\xC3\xA9", 0, 0, "caf\xC3\xA9"},
    {"malformed UTF-8 becomes replacement", Operation::ToUtf8,
     "a\xFF"
     "b",
     7, 0,
     "a\xEF\xBF\xBD"
     "b"},
    {"cut-off sequence becomes replacement", Operation::ToUtf8, "a\xC3", 7, 0, "a\xEF\xBF\xBD"},
    {"Latin-1 stops at NUL", Operation::ToUtf8, "a\0\xE9"s, Conv::kLatin1, 0, "a"},
    {"UTF-8 copy keeps NUL", Operation::ToUtf8, "a\0b"s, Conv::kUtf8, 0, "a\0b"s},

    {"e acute to Latin-1", Operation::FromUtf8, "\xC3\xA9", 0, Conv::kLatin1, "\xE9"},
    {"euro sign outside Latin-1", Operation::FromUtf8, "1\xE2\x82\xAC", 0, Conv::kLatin1, "1?"},
    {"UTF-8 target is copied unchanged", Operation::FromUtf8, "a\xFF", 0, Conv::kUtf8, "a\xFF"},
    {"unknown target encodes UTF-8", Operation::FromUtf8, "a\xFF", 9, 9, "a\xEF\xBF\xBD"},
    {"Latin-1 target stops at NUL", Operation::FromUtf8, "a\0b"s, 0, Conv::kLatin1, "a"},
    {"UTF-8 target keeps NUL", Operation::FromUtf8, "a\0b"s, 0, Conv::kUtf8, "a\0b"s},

    {"Latin-1 to Latin-1 round trip", Operation::Convert, "caf\xE9 \xFF", Conv::kLatin1, Conv::kLatin1, "caf\xE9 \xFF"},
    {"Latin-1 to UTF-8", Operation::Convert, "\xE9", Conv::kLatin1, Conv::kUtf8, "\xC3\xA9"},
    {"UTF-8 to Latin-1", Operation::Convert, "\xC3\xA9", Conv::kUtf8, Conv::kLatin1, "\xE9"},
    {"Latin-1 to unknown code", Operation::Convert, "\xE9", Conv::kLatin1, 0, "\xC3\xA9"},
    {"UTF-8 to UTF-8 keeps NUL", Operation::Convert, "a\0b"s, Conv::kUtf8, Conv::kUtf8, "a\0b"s},
};

// Only Convert uses both codes of a row, and it takes the destination between them.
void RunCase(const Case& c, const std::string& text, std::string& dest)
{
    switch (c.operation) {
    case Operation::ToUtf8:
        Conv::ConvertToUtf8(text, c.source, dest);
        break;
    case Operation::FromUtf8:
        Conv::ConvertFromUtf8(text, c.target, dest);
        break;
    case Operation::Convert:
        Conv::Convert(text, c.source, dest, c.target);
        break;
    }
}

void RunCase(const Case& c, const vq::CString& text, vq::CString& dest)
{
    switch (c.operation) {
    case Operation::ToUtf8:
        Conv::ConvertToUtf8(text, c.source, dest);
        break;
    case Operation::FromUtf8:
        Conv::ConvertFromUtf8(text, c.target, dest);
        break;
    case Operation::Convert:
        Conv::Convert(text, c.source, dest, c.target);
        break;
    }
}

TEST(EncodingConversionTest, ConvertsStandardStrings)
{
    for (const Case& c : kCases) {
        // The old text shows that a conversion replaces its destination and does not append to it.
        std::string dest = "stale";
        RunCase(c, c.text, dest);
        EXPECT_EQ(dest, c.expected) << c.name;
    }
}

TEST(EncodingConversionTest, ConvertsFrameworkStrings)
{
    for (const Case& c : kCases) {
        // The length is passed explicitly, and read back with GetLength below, because either
        // string may contain NUL bytes that would otherwise cut it short.
        const vq::CString text(c.text.data(), static_cast<int>(c.text.size()));
        vq::CString dest("stale");
        RunCase(c, text, dest);
        EXPECT_EQ(std::string(dest.GetString(), static_cast<std::size_t>(dest.GetLength())), c.expected) << c.name;
    }
}

} // namespace
