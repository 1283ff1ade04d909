/*
 * Exercises single property items in two respects: how they go to the settings store and back, and
 * how their value, working copy and default stay apart. The store tests reach the same settings as
 * the items through Store(), so what one side writes can be checked from the other. An item finds
 * its entry by its id, which has to be set before a store call. UpdateValue(true) commits the
 * working copy to the value, and UpdateValue(false) refreshes the working copy from the value.
 */
#include "Mac/MacMFC/Properties/PropertyItem.h"

#include "Support/MemoryZAZStream.h"
#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vq;

// ExpectStoredUnder compares values with ==, which a plain C record does not have. All bytes
// count, also those behind the end of the face name, so fonts compared here must start out zeroed.
bool operator==(const tagLOGFONTA& a, const tagLOGFONTA& b)
{
    return std::memcmp(&a, &b, sizeof(tagLOGFONTA)) == 0;
}

tagLOGFONTA MakeFont(int32_t nHeight, const char* pszFace)
{
    tagLOGFONTA font{};
    font.lfHeight = nHeight;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 1;
    // At most all but the last byte is copied, and the record was zeroed above, so the face name
    // is terminated even when the given name is too long.
    std::strncpy(font.lfFaceName, pszFace, sizeof(font.lfFaceName) - 1);
    return font;
}

using Bytes = std::vector<uint8_t>;

// A missing entry gives the marker DE AD, which no test here stores, so it cannot be mistaken for
// an entry with empty contents.
Bytes StoredBytes(vq::CMacPreferences& store, const char* pszKey)
{
    uint8_t* pData = nullptr;
    uint32_t nBytes = 0;
    if (!store.GetBinary("Settings", pszKey, &pData, &nBytes))
        return Bytes{0xDE, 0xAD};
    // GetBinary hands over an array that the caller has to release, hence the array form of
    // unique_ptr.
    const std::unique_ptr<uint8_t[]> data(pData);
    return Bytes(data.get(), data.get() + nBytes);
}

class PropertyItemStoreTest : public vq::test::ProfileFixture
{
protected:
    // Writes the value under the id and reads it back: a missing entry gives the fallback
    // default, the written one gives the value, and the entry has the expected name.
    template <class TItem, class TValue, class TCheck>
    void ExpectStoredUnder(const char* pszName, uint32_t nID, const TValue& value, const TValue& fallback,
                           const char* pszKey, TCheck checkStore)
    {
        SCOPED_TRACE(pszName);
        // This read must come before anything is stored under the id, so calls within one test
        // need different ids.
        TItem missing;
        missing.SetID(nID);
        missing.SetDefault(fallback);
        missing.SetValueFromRegistry(false);
        EXPECT_TRUE(missing.GetValue() == fallback) << "a missing entry gives the default";

        TItem item;
        item.SetID(nID);
        EXPECT_STREQ(item.GetRegistryName(), pszKey);
        item.SetValue(value);
        // The working copy is made to differ from the value, so the check of the store fails if
        // PutValueToRegistry writes the wrong one of the two.
        item.SetTempValue(fallback);
        item.PutValueToRegistry();
        vq::CMacPreferences store = Store();
        checkStore(store, pszKey);

        TItem back;
        back.SetID(nID);
        back.SetDefault(fallback);
        // The value starts as the fallback, which shows that the read with true leaves it alone
        // and the read with false replaces it.
        back.SetValue(fallback);
        back.SetValueFromRegistry(true);
        EXPECT_TRUE(back.GetTempValue() == value) << "read into the working copy";
        EXPECT_TRUE(back.GetValue() == fallback) << "the value stays";
        back.SetValueFromRegistry(false);
        EXPECT_TRUE(back.GetValue() == value);
    }
};

TEST_F(PropertyItemStoreTest, EveryKindRoundTripsUnderItsHexadecimalId)
{
    using Prefs = vq::CMacPreferences;
    // The entry name is the id in lower-case hexadecimal without prefix or padding: 49 is 3 x 16 +
    // 1, so "31", and 255 is "ff".
    ExpectStoredUnder<CPropertyItem_int>("int", 49, -7, 12, "31",
                                         [](Prefs& s, const char* k) { EXPECT_EQ(s.GetInt("Settings", k, 0), -7); });
    // The top bit is set, so the store gives the number back as a negative int, and the cast
    // restores the dword.
    ExpectStoredUnder<CPropertyItem_dword>("dword", 255, 0xFFEEDDCCu, 1u, "ff", [](Prefs& s, const char* k) {
        EXPECT_EQ(static_cast<uint32_t>(s.GetInt("Settings", k, 0)), 0xFFEEDDCCu);
    });
    // Lies far outside 32 bits, so a store that kept only the low half would be noticed.
    const int64_t nBig = -(int64_t{1} << 50) - 3;
    ExpectStoredUnder<CPropertyItem_int64>("int64", 0x1234, nBig, int64_t{5}, "1234", [&](Prefs& s, const char* k) {
        EXPECT_EQ(s.GetInt64("Settings", k, 0), nBig);
    });
    // Doubles are stored as a whole number of hundredths, 4.3 as 430.
    ExpectStoredUnder<CPropertyItem_double>(
        "double", 8240, 4.3, 1.0, "2030", [](Prefs& s, const char* k) { EXPECT_EQ(s.GetInt("Settings", k, 0), 430); });
    // Negative settings come back as they were written, not as a huge unsigned number.
    ExpectStoredUnder<CPropertyItem_double>("negative double", 8241, -1.5, 1.0, "2031", [](Prefs& s, const char* k) {
        EXPECT_EQ(s.GetInt("Settings", k, 0), -150);
    });
    ExpectStoredUnder<CPropertyItem_string>(
        "string", 265, CString("/a/b.zaz"), CString("none"), "109",
        [](Prefs& s, const char* k) { EXPECT_STREQ(s.GetString("Settings", k, ""), "/a/b.zaz"); });
    ExpectStoredUnder<CPropertyItem_filepath>(
        "filepath", 266, CString("/a/"), CString(""), "10a",
        [](Prefs& s, const char* k) { EXPECT_STREQ(s.GetString("Settings", k, ""), "/a/"); });
    const tagLOGFONTA font = MakeFont(-12, "Times New Roman");
    const auto* pFontBytes = reinterpret_cast<const uint8_t*>(&font);
    ExpectStoredUnder<CPropertyItem_font>(
        "font", 8197, font, MakeFont(10, "Geneva"), "2005", [&](Prefs& s, const char* k) {
            EXPECT_EQ(StoredBytes(s, k), Bytes(pFontBytes, pFontBytes + sizeof(tagLOGFONTA)));
        });
    // The fallback is longer than the value, so a read that kept the old length would leave some
    // of its nines behind.
    const Bytes bytes = {1, 2, 3};
    ExpectStoredUnder<CPropertyItem_binary>("binary", 8346, bytes, Bytes{9, 9, 9, 9, 9}, "209a",
                                            [&](Prefs& s, const char* k) { EXPECT_EQ(StoredBytes(s, k), bytes); });
}

// The working copy of a bool is an integer, so a stored 7 could come through as 7; the read has to
// turn it into 1. The entry "53" is id 83.
TEST_F(PropertyItemStoreTest, BoolStoresZeroOrOneAndReadsAnyNonZeroAsOne)
{
    CPropertyItem_bool item;
    item.SetID(83);
    item.SetValue(true);
    item.PutValueToRegistry();
    EXPECT_EQ(Store().GetInt("Settings", "53", -1), 1);

    Store().SetInt("Settings", "53", 7);
    CPropertyItem_bool back;
    back.SetID(83);
    back.SetValueFromRegistry(true);
    EXPECT_EQ(back.GetTempValue(), 1);

    CPropertyItem_bool missing;
    missing.SetID(84);
    // With two arguments the first is the fallback and the second picks the target, here the value
    // and not the working copy. Nothing is stored under id 84.
    missing.SetValueFromRegistry(true, false);
    EXPECT_TRUE(missing.GetValue()) << "the fallback is the default given";
}

// The hundredths are cut toward zero: -4.309 gives -430 and not -431, and 0.019 gives 1. The last
// case lands exactly on the largest 32-bit int.
TEST_F(PropertyItemStoreTest, DoublesKeepTwoDecimalsTruncated)
{
    struct Case
    {
        double dValue;
        int32_t nStored;
        double dBack;
    };
    const Case cases[] = {
        {4.305, 430, 4.3}, {-4.309, -430, -4.3}, {0.019, 1, 0.01}, {21474836.47, 2147483647, 21474836.47}};
    for (const Case& c : cases) {
        CPropertyItem_double item;
        item.SetID(49);
        item.SetValue(c.dValue);
        item.PutValueToRegistry();
        EXPECT_EQ(Store().GetInt("Settings", "31", 0), c.nStored) << c.dValue;
        item.SetValueFromRegistry(false);
        EXPECT_DOUBLE_EQ(item.GetValue(), c.dBack) << c.dValue;
    }
}

// Every value with two decimals from -100.00 to 100.00 must come back as it was, however its
// product with 100 rounds in binary (1.16 x 100 is 115.99999999999999).
TEST_F(PropertyItemStoreTest, EveryTwoDecimalValueSurvivesTheBlockAndTheStore)
{
    int nThroughStore = 0;
    for (int nHundredths = -10000; nHundredths <= 10000; ++nHundredths) {
        // Gives the double closest to the two-decimal number. The comparisons below are exact, so
        // a load has to arrive at this very double and not merely near it.
        const double dValue = nHundredths / 100.0;
        CPropertyItem_double saved;
        saved.SetValue(dValue);
        vq::test::MemoryZAZWriter writer;
        saved.Save(writer);
        CPropertyItem_double loaded;
        vq::test::MemoryZAZReader reader(writer.Bytes());
        loaded.Load(reader);
        // An ASSERT ends the test at the first bad value; the loop has 20001 of them.
        ASSERT_EQ(loaded.GetValue(), dValue) << "through a property block: " << nHundredths;

        // A settings write rewrites the whole file, so the store takes the values whose product
        // is inexact (the ones at risk) and every hundredth step.
        if (dValue * 100.0 == nHundredths && nHundredths % 100 != 0)
            continue;
        ++nThroughStore;
        // Only the store needs an id. Every pass reuses the same entry, so the value written just
        // before is the one read back.
        saved.SetID(50);
        saved.PutValueToRegistry();
        CPropertyItem_double back;
        back.SetID(50);
        back.SetValueFromRegistry(false);
        ASSERT_EQ(back.GetValue(), dValue) << "through the settings store: " << nHundredths;
    }
    // Whole numbers alone make up 201 of these passes, so a count above 1000 proves that the
    // inexact products were picked out as well.
    EXPECT_GT(nThroughStore, 1000);
}

// In the call with three arguments the last one makes an empty stored text count as missing. The
// one-argument read returns the empty text even though the item has a default.
TEST_F(PropertyItemStoreTest, EmptyIsDefaultOnlyWhenTheReaderAsksForIt)
{
    Store().SetString("Settings", "2005", "");
    CPropertyItem_string item;
    item.SetID(8197);
    item.SetDefault("Times New Roman");
    item.SetValueFromRegistry(item.GetDefault(), false, true);
    EXPECT_STREQ(item.GetValue(), "Times New Roman");
    item.SetValueFromRegistry(false);
    EXPECT_STREQ(item.GetValue(), "") << "the flag-only read keeps the empty text";
}

// The default has seven bytes and the entry three. The result must be three bytes long, without
// the tail of the default.
TEST_F(PropertyItemStoreTest, StoredBytesReplaceTheWholeBinaryValue)
{
    const uint8_t stored[] = {4, 5, 6};
    Store().SetBinary("Settings", "209a", stored, sizeof(stored));
    CPropertyItem_binary item;
    item.SetID(8346);
    item.SetDefault({1, 2, 3, 4, 5, 6, 7});
    item.SetValueFromRegistry(false);
    EXPECT_EQ(item.GetValue(), (std::vector<uint8_t>{4, 5, 6}));
}

// The stored bytes are longer than a record and contain no zero. The height shows that they were
// taken over, and a length of 255 shows that the last byte of the 256-byte face name was set to
// zero.
TEST_F(PropertyItemStoreTest, StoredFontBytesAlwaysLeaveATerminatedFaceName)
{
    std::vector<uint8_t> raw(CPropertyItem_font::kRecordBytes + 10, 'A');
    Store().SetBinary("Settings", "2005", raw.data(), static_cast<uint32_t>(raw.size()));
    CPropertyItem_font item;
    item.SetID(8197);
    item.SetValueFromRegistry(false);
    EXPECT_EQ(item.GetValue().lfHeight, 0x41414141);
    EXPECT_EQ(strnlen(item.GetValue().lfFaceName, sizeof(item.GetValue().lfFaceName)), 255u);
}

// 206c is id 8300, and the -1 is the fallback passed to GetInt, so no entry was made. The read
// leaves the command id as it was.
TEST_F(PropertyItemStoreTest, CommandItemsNeitherStoreNorRead)
{
    CPropertyItem_command item;
    item.SetID(8300);
    item.SetCommandID(32872);
    item.PutValueToRegistry();
    item.SetValueFromRegistry(false);
    EXPECT_EQ(Store().GetInt("Settings", "206c", -1), -1);
    EXPECT_EQ(item.GetCommandID(), 32872u);
}

// Commit, reset and restore.

TEST(PropertyItemCopiesTest, BoolWorkingCopyCommitsAsZeroOrOne)
{
    // The working copy holds any integer, but the value is a plain bool: 2 commits as true, and a
    // refresh from the value then gives 1.
    CPropertyItem_bool item;
    item.SetTempValue(2);
    item.UpdateValue(true);
    EXPECT_TRUE(item.GetValue());
    item.SetTempValue(0);
    item.UpdateValue(true);
    EXPECT_FALSE(item.GetValue());
    item.SetValue(true);
    item.UpdateValue(false);
    EXPECT_EQ(item.GetTempValue(), 1);
}

TEST(PropertyItemCopiesTest, RestoreDefaultTouchesOnlyTheWorkingCopyUntilCommitted)
{
    CPropertyItem_int item;
    item.SetDefault(4);
    item.SetValue(9);
    // Brings the working copy to 9 first, so the 4 seen after RestoreDefault must come from the
    // default.
    item.UpdateValue(false);
    item.RestoreDefault();
    EXPECT_EQ(item.GetValue(), 9);
    EXPECT_EQ(item.GetTempValue(), 4);
    item.UpdateValue(true);
    EXPECT_EQ(item.GetValue(), 4);
}

// Counts its living instances in an integer owned by the test. Clones get the same counter, so a
// copy that an item forgets to delete, or deletes twice, changes the final count.
class CountingObject : public IPropertyObject
{
public:
    explicit CountingObject(int nTag, int& nLive) : m_nTag(nTag), m_nLive(nLive) { ++m_nLive; }
    ~CountingObject() override { --m_nLive; }
    // The copy is a new heap object that belongs to whoever asked for it.
    IPropertyObject* Clone() const override { return new CountingObject(m_nTag, m_nLive); }
    void GetFromRegistry(uint32_t, bool) override {}
    void PutToRegistry(uint32_t nID) override { m_nLastPut = static_cast<int>(nID); }

    int m_nTag;
    // A reference, so the counter has to outlive every object and every clone.
    int& m_nLive;
    int m_nLastPut = 0;
};

TEST(PropertyItemCopiesTest, ObjectItemsCopyByCloneAndReleaseWhatTheyReplace)
{
    int nLive = 0;
    {
        // The scope ends before the last check, so the item has released its copies by then.
        const CountingObject source(7, nLive);
        CPropertyItem_object item;
        // Stores a clone, which makes two living objects: the source and the default.
        item.SetDefault(&source);
        item.SetValue(nullptr);
        EXPECT_EQ(nLive, 2);

        // RestoreDefault clones the default into the working copy, and the commit clones that into
        // the value, so the count goes from 2 to 4.
        item.RestoreDefault();
        item.UpdateValue(true);
        ASSERT_NE(item.GetValue(), nullptr);
        EXPECT_NE(item.GetValue(), &source);
        EXPECT_EQ(static_cast<CountingObject*>(item.GetValue())->m_nTag, 7);
        EXPECT_EQ(nLive, 4) << "source, default, working copy and value are four objects";

        // Setting null deletes the working copy, and committing it deletes the value. The source
        // and the default remain.
        item.SetTempValue(nullptr);
        item.UpdateValue(true);
        EXPECT_EQ(item.GetValue(), nullptr) << "a null working copy commits as null";
        EXPECT_EQ(nLive, 2);
    }
    EXPECT_EQ(nLive, 0);
}

} // namespace
