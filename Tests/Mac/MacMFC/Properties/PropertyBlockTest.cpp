// The property block of a score file: item records, round trips and the skipping of ids that
// the reading set does not know.

#include "Mac/MacMFC/Properties/PMGenerator.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"

#include "Support/MemoryZAZStream.h"
#include "Support/PropertySetBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vq;
using vq::test::BigEndian;
using vq::test::Declare;
using vq::test::MakeFont;
using vq::test::MemoryZAZReader;
using vq::test::MemoryZAZWriter;
using vq::test::Values;
using Bytes = std::vector<uint8_t>;

// Parts are joined in order with nothing put between them, so a length field has to be written by
// the caller. An empty part adds no bytes, which the "command" record relies on.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Gives the characters alone, without a terminating zero; the two-byte length goes into the part
// before it.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes SaveBlock(const CPropertiesManager& set)
{
    MemoryZAZWriter writer;
    set.Save(writer);
    return writer.Bytes();
}

// The two sets differ in every field, so a value that equals kSaved after a load into kOther can
// only have come from the block. The fields belong to ids 1 to 9 in order.
const Values kSaved = {true, -2, 0x00CC00u, -1.5, "Arial", "/tmp/x.zaz", "Geneva", 77, {1, 2}};
const Values kOther = {false, 5, 1u, 2.0, "", "", "Times", 3, {9}};

// A record is a four-byte id, a type letter and the payload, and id 0 closes the block. The double
// is stored in hundredths: -1.5 becomes -150, which is 0xFFFFFF6A. A string has a byte holding 3,
// a two-byte length and its text. The font has five words, eight single bytes and then its face
// name as a string. Ids 8 and 9 stop after the type letter, and id 10 has no type letter at all.
Bytes ExpectedBlock()
{
    // Each pair is a value and the number of bytes it takes, high byte first.
    return Concat({
        BigEndian({{1, 4}, {'b', 1}, {1, 1}}),
        BigEndian({{2, 4}, {'i', 1}, {0xFFFFFFFE, 4}}),
        BigEndian({{3, 4}, {'2', 1}, {0x00CC00, 4}}),
        BigEndian({{4, 4}, {'d', 1}, {0xFFFFFF6A, 4}}),
        BigEndian({{5, 4}, {'s', 1}, {3, 1}, {5, 2}}),
        Text("Arial"),
        BigEndian({{6, 4}, {'p', 1}, {3, 1}, {10, 2}}),
        Text("/tmp/x.zaz"),
        BigEndian({{7, 4}, {'f', 1}, {0xFFFFFFF4, 4}, {0, 4}, {1, 4}, {2, 4}, {700, 4}}),
        BigEndian({{1, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {3, 1}, {6, 2}}),
        Text("Geneva"),
        BigEndian({{8, 4}, {'l', 1}}),
        BigEndian({{9, 4}, {'a', 1}}),
        BigEndian({{10, 4}}),
        BigEndian({{0, 4}}),
    });
}

TEST(PropertyBlockTest, EveryKindWritesItsRecordAndTheBlockRoundTrips)
{
    CPropertiesManager saved(false);
    Declare(saved, kSaved);
    const Bytes block = SaveBlock(saved);
    // The reads below use this block, so a wrong layout stops the test here instead of showing up
    // as a row of odd values.
    ASSERT_EQ(block, ExpectedBlock());

    CPropertiesManager loaded(false);
    Declare(loaded, kOther);
    MemoryZAZReader reader(block);
    loaded.Load(reader);
    // No bytes left means that the closing zero id was consumed too.
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
    EXPECT_TRUE(loaded.GetPropertyValue_bool(1));
    EXPECT_EQ(loaded.GetPropertyValue_int(2), -2);
    EXPECT_EQ(loaded.GetPropertyValue_dword(3), 0x00CC00u);
    EXPECT_EQ(loaded.GetPropertyValue_double(4), -1.5) << "a negative double reads back as written";
    EXPECT_STREQ(loaded.GetPropertyValue_string(5), "Arial");
    EXPECT_STREQ(loaded.GetPropertyValue_filepath(6), "/tmp/x.zaz");
    // The whole records are compared, so the bytes behind the end of the face name have to match
    // as well.
    const tagLOGFONTA loadedFont = loaded.GetPropertyValue_font(7);
    const tagLOGFONTA savedFont = saved.GetPropertyValue_font(7);
    EXPECT_EQ(std::memcmp(&loadedFont, &savedFont, sizeof(tagLOGFONTA)), 0);
    EXPECT_EQ(loaded.GetPropertyValue_int64(8), 3) << "only the type byte is stored";
    EXPECT_EQ(loaded.GetPropertyValue_binary(9), Bytes{9}) << "only the type byte is stored";

    // The loaded set writes the same bytes, but for the two kinds that keep their own values.
    CPropertiesManager again(false);
    Declare(again, kSaved);
    MemoryZAZReader readerAgain(block);
    again.Load(readerAgain);
    EXPECT_EQ(SaveBlock(again), block);
}

// Id 0 marks the end of a block, so a record written under it would cut off whatever follows. The
// item with id 0 is therefore left out, while its neighbour with id 2 is still written.
TEST(PropertyBlockTest, EmptySetWritesOnlyTheEndAndIdZeroIsNeverWritten)
{
    CPropertiesManager set(false);
    EXPECT_EQ(SaveBlock(set), BigEndian({{0, 4}}));

    CPMGenerator generator;
    // The generator puts its items into the set given here, so this call comes before the first
    // CreateItem.
    generator.SetPM(&set);
    generator.CreateItem_int(0, false, 5);
    generator.CreateItem_int(2, false, 6);
    EXPECT_EQ(SaveBlock(set), BigEndian({{2, 4}, {'i', 1}, {6, 4}, {0, 4}}));
}

TEST(PropertyBlockTest, OlderFilesHoldIntsAndDoublesInOneByteAndFontsAsRawRecords)
{
    tagLOGFONTA rawFont = MakeFont("Old Face");
    const auto* pRawFont = reinterpret_cast<const uint8_t*>(&rawFont);
    Bytes raw(pRawFont, pRawFont + sizeof(tagLOGFONTA));
    // The length field counts the 16 extra bytes too, so the reader has to step over them to find
    // the closing id.
    raw.resize(sizeof(tagLOGFONTA) + 16, 'x'); // a longer buffer contributes its first 284 bytes
    struct Case
    {
        const char* name;
        int nVersion;
        Bytes block;
        std::function<void(const CPropertiesManager&)> check;
    };
    // At 527 ints and doubles take one byte: 200 reads as 200 and not as a negative number, and
    // 250 hundredths give 2.5. At 528 the int takes four bytes, while a dword has four already at
    // 527. At 582 a string has no byte before its length, and its Latin-1 0xE9 comes back as the
    // UTF-8 pair C3 A9.
    const Case cases[] = {
        {"int byte at 527", 527, BigEndian({{2, 4}, {'i', 1}, {200, 1}, {0, 4}}),
         [](const CPropertiesManager& s) { EXPECT_EQ(s.GetPropertyValue_int(2), 200); }},
        {"double byte at 527", 527, BigEndian({{4, 4}, {'d', 1}, {250, 1}, {0, 4}}),
         [](const CPropertiesManager& s) { EXPECT_DOUBLE_EQ(s.GetPropertyValue_double(4), 2.5); }},
        {"int word at 528", 528, BigEndian({{2, 4}, {'i', 1}, {70000, 4}, {0, 4}}),
         [](const CPropertiesManager& s) { EXPECT_EQ(s.GetPropertyValue_int(2), 70000); }},
        {"dword word at 527", 527, BigEndian({{3, 4}, {'2', 1}, {0x123456, 4}, {0, 4}}),
         [](const CPropertiesManager& s) { EXPECT_EQ(s.GetPropertyValue_dword(3), 0x123456u); }},
        {"raw font at 525", 525,
         Concat({BigEndian({{7, 4}, {'f', 1}, {static_cast<uint32_t>(raw.size()), 2}}), raw, BigEndian({{0, 4}})}),
         [&](const CPropertiesManager& s) {
             const tagLOGFONTA font = s.GetPropertyValue_font(7);
             EXPECT_EQ(std::memcmp(&font, &rawFont, sizeof(tagLOGFONTA)), 0);
         }},
        {"Latin-1 string at 582", 582,
         Concat({BigEndian({{5, 4}, {'s', 1}, {4, 2}}), Bytes{'C', 'a', 'f', 0xE9}, BigEndian({{0, 4}})}),
         [](const CPropertiesManager& s) { EXPECT_STREQ(s.GetPropertyValue_string(5), "Caf\xC3\xA9"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPropertiesManager set(false);
        // The starting values differ from every expected one, so a record that was skipped cannot
        // pass the check.
        Declare(set, kOther);
        MemoryZAZReader reader(c.block, c.nVersion);
        set.Load(reader);
        EXPECT_EQ(reader.GetBytesLeft(), 0u);
        c.check(set);
    }
}

// The id picks the item, and the item alone decides how many bytes are read. Had the letter 'b'
// been obeyed, one byte would be taken from 00 00 00 2A and the next id would start inside the
// number.
TEST(PropertyBlockTest, KnownIdReadsTheRecordWithItsOwnLayout)
{
    CPropertiesManager set(false);
    Declare(set, kOther);
    // Id 2 is an int here; the file says bool, and the int layout is read all the same.
    MemoryZAZReader reader(BigEndian({{2, 4}, {'b', 1}, {0x0000002A, 4}, {0, 4}}));
    set.Load(reader);
    EXPECT_EQ(set.GetPropertyValue_int(2), 42);
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
}

// Records of ids the set does not know are skipped by their length, so the block goes on.
TEST(PropertyBlockTest, UnknownIdsAreSkippedAtOldAndCurrentVersions)
{
    // Both fields hold what follows the id: record in the current layout, record527 in the layout
    // of version 527, where numbers take one byte and strings lack the byte before their length.
    struct Case
    {
        const char* name;
        Bytes record; // after the unknown id
        Bytes record527;
    };
    // Many payload bytes are themselves type letters (0x62 is 'b', 0x69 is 'i', 0x73 is 's'), so a
    // skip that stops short meets bytes that look like a record. The command case is empty: the
    // unknown id is followed directly by the next id, whose first byte is 0, and that zero must
    // not be consumed as a type letter.
    const Case cases[] = {
        {"bool", BigEndian({{'b', 1}, {1, 1}}), BigEndian({{'b', 1}, {1, 1}})},
        {"int", BigEndian({{'i', 1}, {0x62626262, 4}}), BigEndian({{'i', 1}, {0x62, 1}})},
        {"dword", BigEndian({{'2', 1}, {0x69696969, 4}}), BigEndian({{'2', 1}, {0x69696969, 4}})},
        {"double", BigEndian({{'d', 1}, {0x73737373, 4}}), BigEndian({{'d', 1}, {0x73, 1}})},
        {"string", Concat({BigEndian({{'s', 1}, {3, 1}, {3, 2}}), Text("iii")}),
         Concat({BigEndian({{'s', 1}, {3, 2}}), Text("iii")})},
        {"filepath", Concat({BigEndian({{'p', 1}, {3, 1}, {2, 2}}), Text("/a")}),
         Concat({BigEndian({{'p', 1}, {2, 2}}), Text("/a")})},
        {"font",
         Concat(
             {BigEndian(
                  {{'f', 1}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {0x62626262, 4}, {0x62626262, 4}, {3, 1}, {1, 2}}),
              Text("b")}),
         Concat(
             {BigEndian({{'f', 1}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {0x62626262, 4}, {0x62626262, 4}, {1, 2}}),
              Text("b")})},
        {"int64", BigEndian({{'l', 1}}), BigEndian({{'l', 1}})},
        {"binary", BigEndian({{'a', 1}}), BigEndian({{'a', 1}})},
        {"command", Bytes{}, Bytes{}},
    };
    for (const Case& c : cases) {
        for (const int nVersion : {527, 586}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(nVersion));
            const Bytes& record = nVersion == 527 ? c.record527 : c.record;
            // A known int follows the unknown record and shows that the reader is back in step: it
            // gets 99 only if the skip had the right length. The 0xEE behind the closing id
            // belongs to nobody and must stay unread.
            const Bytes block = Concat({BigEndian({{0x7777, 4}}), record, BigEndian({{2, 4}, {'i', 1}}),
                                        nVersion == 527 ? BigEndian({{99, 1}}) : BigEndian({{99, 4}}),
                                        BigEndian({{0, 4}}), Bytes{0xEE}});
            CPropertiesManager set(false);
            Declare(set, kOther);
            MemoryZAZReader reader(block, nVersion);
            set.Load(reader);
            EXPECT_EQ(set.GetPropertyValue_int(2), 99);
            EXPECT_EQ(reader.GetBytesLeft(), 1u) << "the block ends at its own end";
        }
    }
}

// The length of a record with an unknown letter cannot be known, so there is no place to go on
// from. The cursor stays at 4, behind the id and before the 'z', and the int keeps the 5 it was
// declared with.
TEST(PropertyBlockTest, UnknownRecordTypeEndsTheBlockWhereItStands)
{
    const Bytes block = Concat({BigEndian({{0x7777, 4}, {'z', 1}, {2, 4}, {'i', 1}, {99, 4}, {0, 4}})});
    CPropertiesManager set(false);
    Declare(set, kOther);
    MemoryZAZReader reader(block);
    set.Load(reader);
    EXPECT_EQ(set.GetPropertyValue_int(2), 5) << "nothing after the unknown record is taken for ids";
    EXPECT_EQ(reader.GetPosition(), 4u);
}

// The string announces 200 bytes and none follow. The int record before it was complete, so its 99
// stays in the set; a cut block does not undo what was already loaded.
TEST(PropertyBlockTest, TruncatedBlockEndsWithoutReadingPastTheEnd)
{
    const Bytes block = BigEndian({{2, 4}, {'i', 1}, {99, 4}, {5, 4}, {'s', 1}, {3, 1}, {200, 2}});
    CPropertiesManager set(false);
    Declare(set, kOther);
    MemoryZAZReader reader(block);
    set.Load(reader);
    EXPECT_EQ(set.GetPropertyValue_int(2), 99);
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
}

} // namespace
