/*
 * Checks the file of page layouts against bytes put together by hand, so that reader and writer
 * are not merely tested against each other. A file is a version text, a count of one byte and then
 * the records; numbers are big-endian. The Put helpers append to a byte vector in file order,
 * TwoLayoutsFixture builds a good file from them, and the damage tests change or cut copies of it.
 * Those tests index into the fixture by fixed offsets, so a change to its names or fields moves
 * the places they hit.
 */
#include "Score/Page/PageLayoutsFile.h"

#include "Score/File/ZAZSaver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using namespace vq;

void Put32(std::vector<uint8_t>& bytes, int32_t n)
{
    // Shifting the unsigned value gives the two's complement bytes of a negative number: -20
    // becomes FF FF FF EC.
    const auto u = static_cast<uint32_t>(n);
    for (int shift : {24, 16, 8, 0})
        bytes.push_back(static_cast<uint8_t>(u >> shift));
}

// A text is an encoding byte, a length of two bytes and the characters without a terminator. The
// length counts bytes, not characters. Encoding 3 is used here for UTF-8 and 1 for Latin-1.
void PutText(std::vector<uint8_t>& bytes, uint8_t encoding, const std::string& text)
{
    bytes.push_back(encoding);
    bytes.push_back(static_cast<uint8_t>(text.size() >> 8));
    bytes.push_back(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// One record as the file holds it, field by field.
void PutRecord(std::vector<uint8_t>& bytes, std::initializer_list<int32_t> lengths, uint8_t paper, uint8_t orientation,
               const std::string& name, uint8_t position, std::initializer_list<int32_t> fits)
{
    // The lengths come in the order width, height, top, bottom, left and right margin; the fits
    // follow as top, bottom, left, right.
    for (int32_t n : lengths)
        Put32(bytes, n);
    bytes.push_back(paper);
    bytes.push_back(orientation);
    PutText(bytes, 3, name);
    bytes.push_back(position);
    for (int32_t n : fits)
        Put32(bytes, n);
}

// Two layouts written by hand: an A4 portrait one and a custom landscape one with a name
// outside ASCII and fit changes.
std::vector<uint8_t> TwoLayoutsFixture()
{
    std::vector<uint8_t> bytes;
    PutText(bytes, 3, "VER 008");
    bytes.push_back(2);
    PutRecord(bytes, {75600, 106920, 3600, 7200, 5400, 1800}, 1, 0, "Wide Top", 5, {0, 0, 0, 0});
    PutRecord(bytes, {120000, 80000, 4572, 4572, 9144, 9144}, 3, 1, "Quer \xC3\xBC", 5, {10, -20, 30, -40});
    return bytes;
}

// Returns the bytes the writer produces for the layouts, for comparison with a fixture or for
// reading back.
std::vector<uint8_t> Written(const std::list<CPageInfo>& layouts)
{
    CZAZSaver saver(CString(""));
    WritePageLayouts(saver, layouts);
    return saver.CopyBuffer();
}

TEST(PageLayoutsFile, HandWrittenFileReadsToItsLayoutsAndWritesBackTheSameBytes)
{
    const std::vector<uint8_t> bytes = TwoLayoutsFixture();
    // The head takes 3 + 7 + 1 = 11 bytes. A record takes 24 for its lengths, 2 for paper and
    // orientation, 3 before the name, 1 for the position and 16 for the fits, so 46 plus the name:
    // 8 bytes, then 7, as the u with umlaut takes two.
    ASSERT_EQ(bytes.size(), 11u + 46 + 8 + 46 + 7);
    const PageLayoutsReadResult read = ReadPageLayouts(bytes);
    ASSERT_EQ(read.error, PageLayoutsReadError::kNone);
    ASSERT_EQ(read.layouts.size(), 2u);
    const CPageInfo& a4 = read.layouts.front();
    EXPECT_EQ(a4.width, 75600);
    EXPECT_EQ(a4.height, 106920);
    EXPECT_EQ(a4.topMargin, 3600);
    EXPECT_EQ(a4.bottomMargin, 7200);
    EXPECT_EQ(a4.leftMargin, 5400);
    EXPECT_EQ(a4.rightMargin, 1800);
    EXPECT_EQ(a4.paper, 1);
    EXPECT_EQ(a4.orientation, 0);
    EXPECT_EQ(a4.name, "Wide Top");
    EXPECT_EQ(a4.position, 5);
    const CPageInfo& custom = read.layouts.back();
    EXPECT_EQ(custom.name, "Quer \xC3\xBC");
    EXPECT_EQ(custom.paper, 3);
    EXPECT_EQ(custom.orientation, 1);
    EXPECT_EQ(custom.fitTop, 10);
    EXPECT_EQ(custom.fitBottom, -20);
    EXPECT_EQ(custom.fitLeft, 30);
    EXPECT_EQ(custom.fitRight, -40);
    EXPECT_EQ(Written(read.layouts), bytes);
}

TEST(PageLayoutsFile, NameInLatin1IsReadAsUtf8)
{
    std::vector<uint8_t> bytes;
    PutText(bytes, 3, "VER 008");
    bytes.push_back(1);
    for (int32_t n : {77724, 100584, 4572, 4572, 4572, 4572})
        Put32(bytes, n);
    bytes.push_back(0);
    bytes.push_back(0);
    PutText(bytes, 1, "Gr\xF6\xDF");
    bytes.push_back(5);
    for (int i = 0; i < 4; ++i)
        Put32(bytes, 0);
    const PageLayoutsReadResult read = ReadPageLayouts(bytes);
    ASSERT_EQ(read.error, PageLayoutsReadError::kNone);
    ASSERT_EQ(read.layouts.size(), 1u);
    // The two Latin-1 bytes F6 and DF each become a two-byte UTF-8 sequence.
    EXPECT_EQ(read.layouts.front().name, "Gr\xC3\xB6\xC3\x9F");
}

// Whatever is wrong with the bytes, nothing of them is taken: the caller falls back to the
// built-in layouts.
TEST(PageLayoutsFile, DamagedFilesGiveNoLayoutsAndTheirReason)
{
    const std::vector<uint8_t> good = TwoLayoutsFixture();
    std::vector<uint8_t> oldVersion = good;
    // Bytes 3 to 9 hold the version text, so this turns its last digit from 8 to 7.
    oldVersion[9] = '7';
    std::vector<uint8_t> countAbove = good;
    // Byte 10 is the count: three records are promised and two are there.
    countAbove[10] = 3;
    std::vector<uint8_t> nameTooLong = good;
    // The second record's name length, raised past the end of the file.
    nameTooLong[11 + 46 + 8 + 27] = 0x40;
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        PageLayoutsReadError error;
    } cases[] = {
        {"empty", {}, PageLayoutsReadError::kTooShort},
        {"VER 007", oldVersion, PageLayoutsReadError::kWrongVersion},
        {"count above the records", countAbove, PageLayoutsReadError::kRecordsPastEnd},
        {"name past the end", nameTooLong, PageLayoutsReadError::kRecordsPastEnd},
        {"huge version length",
         {3, 0xFF, 0xFF, 'V', 'E', 'R', ' ', '0', '0', '8', 0},
         PageLayoutsReadError::kWrongVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PageLayoutsReadResult read = ReadPageLayouts(c.bytes);
        EXPECT_EQ(read.error, c.error);
        // A first record that is still whole must not be handed out when a later one is damaged.
        EXPECT_TRUE(read.layouts.empty());
    }
    // Cut at every byte, the fixture never reads.
    for (size_t n = 0; n < good.size(); ++n) {
        // The loop stops short of the full size, because the complete file does read.
        SCOPED_TRACE(n);
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        const PageLayoutsReadResult read = ReadPageLayouts(cut);
        EXPECT_NE(read.error, PageLayoutsReadError::kNone);
        EXPECT_TRUE(read.layouts.empty());
    }
}

// The count is one byte: 256 layouts would read back as none, so the file holds at most 255.
TEST(PageLayoutsFile, AtMost255LayoutsAreWrittenAndReadBack)
{
    for (const size_t nLayouts : {size_t{0}, size_t{255}, size_t{256}, size_t{300}}) {
        SCOPED_TRACE(nLayouts);
        std::list<CPageInfo> layouts;
        for (size_t i = 0; i < nLayouts; ++i) {
            CPageInfo info;
            info.name = "L" + std::to_string(i);
            layouts.push_back(info);
        }
        const std::vector<uint8_t> bytes = Written(layouts);
        const PageLayoutsReadResult read = ReadPageLayouts(bytes);
        ASSERT_EQ(read.error, PageLayoutsReadError::kNone);
        // Layouts beyond the limit are dropped from the end: of 300, L0 to L254 remain.
        ASSERT_EQ(read.layouts.size(), std::min(nLayouts, kMaxPageLayouts));
        // Calling back() on an empty list is undefined, so the case of no layouts skips this
        // check.
        if (nLayouts > 0) {
            EXPECT_EQ(read.layouts.back().name, "L" + std::to_string(read.layouts.size() - 1));
        }
    }
}

} // namespace
