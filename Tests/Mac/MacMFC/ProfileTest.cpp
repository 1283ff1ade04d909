/*
 * Checks profile entries that are named by string table ids, whose text holds section, entry name
 * and default separated by line feeds. The first tests cover how that text is split and how its
 * number is read. Later ones write through CProfile and look at the preference store under the
 * expected section and name, for numbers, strings, binary data and rectangles. The last two cover
 * a missing organisation name and the machine-wide registry, where reads fall back to the defaults
 * and writes fail.
 */
#include "Mac/MacMFC/Profile.h"

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/WinApi/WinRegistry.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using vq::CProfile;
using vq::CRect;
using vq::CString;

// Profile entries of the string table.
constexpr unsigned int kZoomWndFlags = 296;  // "Settings\nZoomWndFlags\n65796"
constexpr unsigned int kZoomWndRect = 297;   // "Settings\nZoomWndRect\n0"
constexpr unsigned int kDirSaveEmf = 93;     // "Settings\nDirSaveEMF\n"
constexpr unsigned int kOpenAtStartup = 269; // "ControlBars\nOpenAtStartup\n1"

class ProfileTest : public vq::test::ProfileFixture
{};

TEST_F(ProfileTest, EntryTextsSplitIntoSectionEntryAndDefault)
{
    struct Case
    {
        unsigned int id;
        int result;
        const char* section;
        const char* entry;
        const char* defaultText;
    };
    const Case cases[] = {
        {kZoomWndFlags, 1, "Settings", "ZoomWndFlags", "65796"},
        {kDirSaveEmf, 1, "Settings", "DirSaveEMF", ""},
        {kOpenAtStartup, 1, "ControlBars", "OpenAtStartup", "1"},
        {19, 1, "Brush & Line width", "Width", "Width"},                        // one line feed: the rest twice
        {11, 1, "Software\\Tavorin", "Software\\Tavorin", "Software\\Tavorin"}, // none: whole text thrice
        {1, 0, "", "", ""},                                                     // no text
        {500, 0, "", "", ""},                                                   // refused by the string class
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts with filled strings, so the rows without text prove that the parts are emptied
        // and not merely left alone.
        CString parts[3] = {"x", "y", "z"};
        EXPECT_EQ(CProfile::ParseEntry(c.id, parts), c.result);
        EXPECT_STREQ(parts[0], c.section);
        EXPECT_STREQ(parts[1], c.entry);
        EXPECT_STREQ(parts[2], c.defaultText);
    }
}

TEST_F(ProfileTest, DefaultNumbersReadFromTheLastDigit)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // Reading runs from the last character to the first and ends at a minus sign, so "1-2" is -2
    // and its 1 is never used. Characters are not checked for being digits: in "1a" the letter
    // counts as 'a' - '0' = 49, plus 10 for the 1, which gives 59.
    const Case cases[] = {
        {"65796", 65796}, {"-5", -5}, {"", 0}, {"0", 0}, {"1-2", -2}, {"1a", 10 + ('a' - '0')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CProfile::ParseDefaultInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(ProfileTest, EntriesReadTheirDefaultsAndWriteWhereTheTextSays)
{
    EXPECT_EQ(CProfile::GetProfileInt(kZoomWndFlags), 65796);
    EXPECT_EQ(CProfile::GetProfileInt(kOpenAtStartup), 1);
    EXPECT_STREQ(CProfile::GetProfileString(kDirSaveEmf), "");

    ASSERT_EQ(CProfile::WriteProfileInt(kZoomWndFlags, 12), 1);
    ASSERT_EQ(CProfile::WriteProfileString(kDirSaveEmf, "/scores/out"), 1);
    EXPECT_EQ(CProfile::GetProfileInt(kZoomWndFlags), 12);
    EXPECT_STREQ(CProfile::GetProfileString(kDirSaveEmf), "/scores/out");

    // Reads the store directly with fallbacks that differ from the entry defaults, so a value that
    // was never written cannot pass for one that was.
    vq::CMacPreferences store = Store();
    EXPECT_EQ(store.GetInt("Settings", "ZoomWndFlags", -1), 12);
    EXPECT_STREQ(store.GetString("Settings", "DirSaveEMF", "missing"), "/scores/out");

    // A null text removes the entry, and the default is back.
    ASSERT_EQ(CProfile::WriteProfileString(kDirSaveEmf, nullptr), 1);
    // The fallback given here comes back, so the entry is really gone and not just empty.
    EXPECT_STREQ(store.GetString("Settings", "DirSaveEMF", "missing"), "missing");
}

TEST_F(ProfileTest, BinaryEntriesCopyAtMostTheBuffer)
{
    char buffer[4] = {'-', '-', '-', '-'};
    EXPECT_EQ(CProfile::GetProfileBinary(kZoomWndRect, buffer, sizeof(buffer)), 0);
    // A missing entry returns 0 and leaves the caller's buffer as it was.
    EXPECT_EQ(std::memcmp(buffer, "----", 4), 0);

    ASSERT_EQ(CProfile::WriteProfileBinary(kZoomWndRect, "abcdef", 6), 1);
    EXPECT_EQ(CProfile::GetProfileBinary(kZoomWndRect, buffer, sizeof(buffer)), 1);
    // Six bytes are stored and four fit, so the rest is cut off and the call still reports
    // success.
    EXPECT_EQ(std::memcmp(buffer, "abcd", 4), 0);
}

TEST_F(ProfileTest, RectanglesAreStoredAsEightLittleEndianBytes)
{
    CRect rect(1, 2, 3, 4);
    EXPECT_EQ(CProfile::GetProfileRect(kZoomWndRect, rect), 0);
    // Without a stored entry the rectangle keeps the caller's values, so a caller can fill in its
    // own default first.
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));

    ASSERT_EQ(CProfile::WriteProfileRect(kZoomWndRect, CRect(-10, 20, 1000, 800)), 1);
    uint8_t* pData = nullptr;
    uint32_t nLength = 0;
    ASSERT_TRUE(Store().GetBinary("Settings", "ZoomWndRect", &pData, &nLength));
    // GetBinary hands over an array that the caller must free, and the smart pointer does so even
    // when an assertion below returns early.
    const std::unique_ptr<uint8_t[]> data(pData);
    // Left, top, right and bottom take two bytes each, low byte first: -10 is 0xFFF6 and stored as
    // F6 FF, 1000 is 0x03E8 and stored as E8 03.
    const uint8_t expected[] = {0xF6, 0xFF, 0x14, 0x00, 0xE8, 0x03, 0x20, 0x03};
    ASSERT_EQ(nLength, sizeof(expected));
    EXPECT_EQ(std::memcmp(data.get(), expected, sizeof(expected)), 0);

    EXPECT_EQ(CProfile::GetProfileRect(kZoomWndRect, rect), 1);
    EXPECT_EQ(rect, CRect(-10, 20, 1000, 800));

    // Coordinates keep their low 16 bits.
    ASSERT_EQ(CProfile::WriteProfileRect(kZoomWndRect, CRect(70000, -70000, 32768, 0)), 1);
    EXPECT_EQ(CProfile::GetProfileRect(kZoomWndRect, rect), 1);
    // 70000 - 65536 = 4464, and 32768 comes back as -32768 because the stored value is read as
    // signed.
    EXPECT_EQ(rect, CRect(4464, -4464, -32768, 0));
}

TEST_F(ProfileTest, RectangleEntryOfAnotherLengthLeavesTheRectangle)
{
    struct Case
    {
        const char* bytes;
        uint32_t length;
    };
    // One entry is shorter and one longer than the eight bytes of a rectangle. The length is given
    // apart because the bytes contain zeros.
    const Case cases[] = {{"\x01\x00\x02\x00", 4}, {"\x01\x00\x02\x00\x03\x00\x04\x00\x05", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ASSERT_EQ(CProfile::WriteProfileBinary(kZoomWndRect, c.bytes, c.length), 1);
        CRect rect(7, 7, 7, 7);
        EXPECT_EQ(CProfile::GetProfileRect(kZoomWndRect, rect), 0);
        EXPECT_EQ(rect, CRect(7, 7, 7, 7));
    }
}

TEST_F(ProfileTest, WithoutOrganisationReadsGiveDefaultsAndWritesFail)
{
    // The fixture's store depends on the organisation name, so clearing it leaves the profile
    // calls without a place to write.
    QCoreApplication::setOrganizationName(QString());
    EXPECT_EQ(CProfile::WriteProfileInt(kZoomWndFlags, 3), 0);
    EXPECT_EQ(CProfile::WriteProfileString(kDirSaveEmf, "x"), 0);
    EXPECT_EQ(CProfile::GetProfileInt(kZoomWndFlags), 65796);
}

TEST_F(ProfileTest, MachineWideRegistryOpensNothing)
{
    const vq::test::ScopedEnvironment quiet("VQ_NOT_IMPLEMENTED", "ignore");
    // Nothing can be read from the machine-wide key, so the default inside the entry's own text is
    // returned.
    EXPECT_STREQ(CProfile::GetHKLMString(11, kZoomWndFlags), "65796");
    // A null and an empty key name are both refused as a bad key, before the case of a named key
    // below, which gives another error.
    EXPECT_EQ(CProfile::RegDeleteKeyAndSubKeys(vq::kHKeyLocalMachine, nullptr), vq::kRegErrorBadKey);
    EXPECT_EQ(CProfile::RegDeleteKeyAndSubKeys(vq::kHKeyLocalMachine, ""), vq::kRegErrorBadKey);
    EXPECT_EQ(CProfile::RegDeleteKeyAndSubKeys(vq::kHKeyLocalMachine, "Software"), 110);

    uint8_t buffer[8] = {};
    uint32_t nSize = sizeof(buffer);
    uint32_t nType = 0;
    // These three calls report failure with 0, unlike the deletions above, which return an error
    // code.
    EXPECT_EQ(CProfile::QueryRegValue(vq::kHKeyLocalMachine, "Software", "Value", buffer, &nSize, &nType), 0);
    EXPECT_EQ(CProfile::SetRegValue(vq::kHKeyLocalMachine, "Software", "Value", buffer, nSize, 1), 0);
    EXPECT_EQ(CProfile::DelRegKey(vq::kHKeyLocalMachine, 11, 11), 0);
}

} // namespace
