/*
 * Exercises an owner of two property sets, a visible and a hidden one, through its declarations,
 * typed getters and setters, store access and stream format. Declarations go to the set that was
 * initialised last, so each initialisation has to come directly before the items meant for it. The
 * flag given there decides whether setters also write to the settings store, where an item's key
 * is its id in hexadecimal. Tests that touch the store use the profile fixture; the others work in
 * memory.
 */
#include "Mac/MacMFC/Properties/PropertiesOwner.h"

#include "Support/MemoryZAZStream.h"
#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace vq;
using vq::test::BigEndian;
using vq::test::MemoryZAZReader;
using vq::test::MemoryZAZWriter;

// An owner whose visible and hidden sets hold one item of each settable kind, declared the way
// the application (stored sets) or a document (sets not stored) declares them.
class TestOwner : public IPropertiesOwner
{
public:
    // The order matters: the second initialisation redirects all later declarations to the hidden
    // set. Hidden ids are the visible ones plus 0x100, so the visible int is 2 and the hidden one
    // 0x102, and their keys in the store cannot collide. The binary item exists only in the hidden
    // set.
    explicit TestOwner(bool bStored)
    {
        InitializeProperties(bStored);
        CreatePage(50002u);
        CreateGroup(52029u, CRect(0, 0, 500, 100));
        DeclareItems(0);
        InitializeHiddenProperties(bStored);
        DeclareItems(0x100);
        CreateItem_binary(0x109, false, {});
    }

private:
    // The false after each id keeps the declaration from reading the store, so the items start
    // from the defaults given here whatever is stored.
    void DeclareItems(uint32_t nBase)
    {
        CreateItem_bool(nBase + 1, false, false);
        CreateItem_int(nBase + 2, false, 0);
        CreateItem_int64(nBase + 3, false, 0);
        CreateItem_double(nBase + 4, false, 0.0);
        CreateItem_string(nBase + 5, false, "", false);
        CreateItem_filepath(nBase + 6, false, "");
        CreateItem_font(nBase + 7, false, tagLOGFONTA{});
        CreateItem_dword(nBase + 8, false, 0);
    }
};

class PropertiesOwnerStoreTest : public vq::test::ProfileFixture
{
protected:
    // A key counts as present when reading it does not give back the default. The number is tried
    // first and the text second, so the caller need not know how a kind is stored. A stored number
    // of -99 could be mistaken for a missing one, so the cases avoid it.
    bool IsStored(const char* pszKey) { return Store().GetInt64("Settings", pszKey, -99) != -99 || HasText(pszKey); }
    // The default is a text that no case stores; an empty default could not be told from a stored
    // empty string.
    bool HasText(const char* pszKey) { return Store().GetString("Settings", pszKey, "\x01") != "\x01"; }
    // GetBinary hands the caller a buffer to release with delete[]. If nothing is found the
    // pointer is still null, and deleting that does nothing.
    bool HasBytes(const char* pszKey)
    {
        uint8_t* pData = nullptr;
        uint32_t nBytes = 0;
        const bool bFound = Store().GetBinary("Settings", pszKey, &pData, &nBytes);
        delete[] pData;
        return bFound;
    }
};

// The application's sets write every setter through to the settings store; a document's never.
TEST_F(PropertiesOwnerStoreTest, StoredSetsWriteThroughAndDocumentSetsDoNot)
{
    // The font is captured by reference in two of the cases below, so it has to outlive them.
    tagLOGFONTA font{};
    font.lfHeight = 10;
    struct Case
    {
        const char* name;
        std::function<void(IPropertiesOwner&)> set;
        const char* key;
        bool bBytes;
    };
    // The key is the id in hexadecimal without a prefix, so 0x101 is looked up as "101". Fonts and
    // binary data are stored as bytes and need the other probe. The int64 case uses 2 to the power
    // of 40, which does not fit into 32 bits.
    const Case cases[] = {
        {"bool", [](IPropertiesOwner& o) { o.SetPropertyValue_bool(1, true); }, "1", false},
        {"int", [](IPropertiesOwner& o) { o.SetPropertyValue_int(2, 7); }, "2", false},
        {"int64", [](IPropertiesOwner& o) { o.SetPropertyValue_int64(3, 1LL << 40); }, "3", false},
        {"double", [](IPropertiesOwner& o) { o.SetPropertyValue_double(4, 1.25); }, "4", false},
        {"string", [](IPropertiesOwner& o) { o.SetPropertyValue_string(5, "x"); }, "5", false},
        {"filepath", [](IPropertiesOwner& o) { o.SetPropertyValue_filepath(6, "/p"); }, "6", false},
        {"font", [&](IPropertiesOwner& o) { o.SetPropertyValue_font(7, font); }, "7", true},
        {"dword", [](IPropertiesOwner& o) { o.SetPropertyValue_dword(8, 0xFF); }, "8", false},
        {"hidden bool", [](IPropertiesOwner& o) { o.SetHiddenPropertyValue_bool(0x101, true); }, "101", false},
        {"hidden int", [](IPropertiesOwner& o) { o.SetHiddenPropertyValue_int(0x102, 7); }, "102", false},
        {"hidden int64", [](IPropertiesOwner& o) { o.SetHiddenPropertyValue_int64(0x103, 5); }, "103", false},
        {"hidden double", [](IPropertiesOwner& o) { o.SetHiddenPropertyValue_double(0x104, 2.5); }, "104", false},
        {"hidden string", [](IPropertiesOwner& o) { o.SetHiddenPropertyValue_string(0x105, "y"); }, "105", false},
        {"hidden font", [&](IPropertiesOwner& o) { o.SetHiddenPropertyValue_font(0x107, font); }, "107", true},
        {"hidden dword", [](IPropertiesOwner& o) { o.SetHiddenPropertyValue_dword(0x108, 3); }, "108", false},
        {"hidden binary",
         [](IPropertiesOwner& o) {
             o.SetHiddenPropertyValue_binary(0x109, {1, 2});
         },
         "109", true},
    };
    for (const Case& c : cases) {
        // The document runs first on an emptied store, so a key found after it could only come
        // from the document. The application then sets the same value, which shows that the key
        // and the probe are right.
        Store().Clear();
        TestOwner document(false);
        c.set(document);
        EXPECT_FALSE(c.bBytes ? HasBytes(c.key) : IsStored(c.key)) << c.name << ": a document stores nothing";

        TestOwner application(true);
        c.set(application);
        EXPECT_TRUE(c.bBytes ? HasBytes(c.key) : IsStored(c.key)) << c.name << ": under Settings/" << c.key;
    }
}

// Both items start as false, so one switch makes them true. The sets are stored ones, where a
// setter would have written the value; switching changes it in memory only.
TEST_F(PropertiesOwnerStoreTest, SwitchingFlipsTheValueButNeverStores)
{
    TestOwner application(true);
    application.SwitchPropertyValue_bool(1);
    application.SwitchHiddenPropertyValue_bool(0x101);
    EXPECT_TRUE(application.GetPropertyValue_bool(1));
    EXPECT_TRUE(application.GetHiddenPropertyValue_bool(0x101));
    EXPECT_FALSE(IsStored("1"));
    EXPECT_FALSE(IsStored("101"));
}

TEST_F(PropertiesOwnerStoreTest, DeclarationsReadTheStoreOnlyWhenAskedAndRegisterWritesTheLastItem)
{
    // The keys are ids in hexadecimal: 8240 is 0x2030 and 8241 is 0x2031. Both have a stored
    // value, but only 8240 asks for it, so it gives 11 while 8241 keeps its default 2.
    Store().SetInt("Settings", "2030", 11);
    Store().SetInt("Settings", "2031", 12);
    IPropertiesOwner owner;
    owner.InitializeProperties(false);
    owner.CreateItem_int(8240, true, 1);
    owner.CreateItem_int(8241, false, 2);
    owner.CreateItem_int(8242, false, 3);
    // Register acts on the item declared last, 8242, whose key is "2032"; its value 3 is the
    // declared default.
    owner.Register();
    EXPECT_EQ(owner.GetPropertyValue_int(8240), 11);
    EXPECT_EQ(owner.GetPropertyValue_int(8241), 2);
    EXPECT_EQ(Store().GetInt("Settings", "2032", 0), 3) << "Register writes even for a set that is not stored";
}

// A new document takes the defaults, then the globally stored values where there are any.
TEST_F(PropertiesOwnerStoreTest, RestoringGivesDefaultsThenStoredValues)
{
    // Only 8240 has a stored value, and its declaration does not read it, so 42 can show up only
    // through RestoreRegistryProperties.
    Store().SetInt("Settings", "2030", 42);
    IPropertiesOwner document;
    document.InitializeProperties(false);
    document.CreateItem_int(8240, false, 1);
    document.CreateItem_int(8241, false, 2);
    document.InitializeHiddenProperties(false);
    document.CreateItem_bool(8242, false, true);
    document.SetPropertyValue_int(8240, 5);
    document.SetPropertyValue_int(8241, 6);
    document.SetHiddenPropertyValue_bool(8242, false);

    // One call covers both sets: 5 and 6 go back to 1 and 2, and the hidden flag goes back to
    // true.
    document.RestoreDefaultProperties();
    EXPECT_EQ(document.GetPropertyValue_int(8240), 1);
    EXPECT_EQ(document.GetPropertyValue_int(8241), 2);
    EXPECT_TRUE(document.GetHiddenPropertyValue_bool(8242));

    // The value is moved off its default again, since otherwise the last check could not tell a
    // reset from a value left alone. With nothing stored for 8241, restoring gives its default 2
    // and not the 6.
    document.SetPropertyValue_int(8241, 6);
    document.RestoreRegistryProperties();
    EXPECT_EQ(document.GetPropertyValue_int(8240), 42);
    EXPECT_EQ(document.GetPropertyValue_int(8241), 2);
}

// Without a set, getters give neutral answers, 0 or an empty text, and the setter, caption and
// restore calls do nothing. Once the set exists, a wrong id or type gives -1 or "error" instead.
// For bool and dword the failure answer is false or 0, which a caller cannot tell from a real
// value.
TEST(PropertiesOwnerTest, MissingSetsAndMissingIdsGiveTheirOwnAnswers)
{
    IPropertiesOwner owner;
    EXPECT_EQ(owner.GetPropertyValue_int(2), 0);
    EXPECT_EQ(owner.GetPropertyValue_double(2), 0.0);
    EXPECT_STREQ(owner.GetPropertyValue_string(2), "");
    EXPECT_STREQ(owner.GetPropertyValue_filepath(2), "");
    EXPECT_TRUE(owner.GetHiddenPropertyValue_binary(2).empty());
    owner.SetPropertyValue_int(2, 4);
    owner.SetPropertiesDialogCaption("ignored");
    owner.RestoreDefaultProperties();

    owner.InitializeProperties(false);
    owner.CreateItem_int(2, false, 8);
    EXPECT_EQ(owner.GetPropertyValue_int(3), -1);
    EXPECT_EQ(owner.GetPropertyValue_int64(2), -1) << "another type";
    EXPECT_EQ(owner.GetPropertyValue_double(3), -1.0);
    EXPECT_STREQ(owner.GetPropertyValue_string(2), "error");
    EXPECT_STREQ(owner.GetPropertyValue_filepath(2), "error");
    EXPECT_EQ(owner.GetPropertyValue_dword(2), 0u);
    EXPECT_FALSE(owner.GetPropertyValue_bool(2));
    EXPECT_EQ(owner.GetPropertyValue_int(2), 8);
    // Each set is judged on its own: the visible one exists by now, but the hidden one still
    // answers 0 and not -1.
    EXPECT_EQ(owner.GetHiddenPropertyValue_int(2), 0) << "the hidden set does not exist yet";
}

TEST(PropertiesOwnerTest, DeclarationsGoToTheSetInitialisedLast)
{
    IPropertiesOwner owner;
    owner.InitializeProperties(false);
    owner.CreateItem_int(2, false, 8);
    owner.InitializeHiddenProperties(false);
    owner.CreateItem_int(3, false, 9);
    EXPECT_EQ(owner.GetHiddenPropertyValue_int(3), 9);
    // The -1 means that the set exists but lacks the item, so neither declaration leaked into the
    // other set.
    EXPECT_EQ(owner.GetPropertyValue_int(3), -1);
    EXPECT_EQ(owner.GetHiddenPropertyValue_int(2), -1);
}

TEST(PropertiesOwnerTest, SecondItemWithATakenIdStaysUnreachableAndStillTakesControls)
{
    IPropertiesOwner owner;
    owner.InitializeProperties(false);
    owner.CreatePage(50002u);
    owner.CreateGroup(52029u, CRect(0, 0, 10, 10));
    owner.CreateItem_int(2, false, 8);
    // The first item keeps the id, so the lookup gives 8 and the 9 cannot be reached by id. The
    // check declared next arrives while the duplicate is the latest item, and it has to be taken
    // without disturbing the first.
    owner.CreateItem_int(2, false, 9);
    owner.ItemCheck(52030u, CRect(0, 0, 1, 1), 1);
    EXPECT_EQ(owner.GetPropertyValue_int(2), 8);
}

// Both sets use id 2 on purpose: only the position in the stream tells the blocks apart, and the
// values 8 and 9 show which came first.
TEST(PropertiesOwnerTest, SaveWritesTheVisibleThenTheHiddenBlock)
{
    IPropertiesOwner saved;
    saved.InitializeProperties(false);
    saved.CreateItem_int(2, false, 8);
    saved.InitializeHiddenProperties(false);
    saved.CreateItem_int(2, false, 9);
    MemoryZAZWriter writer;
    saved.SaveProperties(writer);
    // Each pair is a value and its width in bytes. A block holds the id in 4, the type letter in
    // 1, the value in 4 and a closing 0 in 4, which makes 13 bytes, or 26 for both.
    const std::vector<uint8_t> expected =
        BigEndian({{2, 4}, {'i', 1}, {8, 4}, {0, 4}, {2, 4}, {'i', 1}, {9, 4}, {0, 4}});
    ASSERT_EQ(writer.Bytes(), expected);

    // The loading owner declares the same items with other values first, so 8 and 9 can only come
    // from the stream.
    IPropertiesOwner loaded;
    loaded.InitializeProperties(false);
    loaded.CreateItem_int(2, false, 0);
    loaded.InitializeHiddenProperties(false);
    loaded.CreateItem_int(2, false, 0);
    MemoryZAZReader reader(writer.Bytes());
    loaded.LoadProperties(reader);
    EXPECT_EQ(loaded.GetPropertyValue_int(2), 8);
    EXPECT_EQ(loaded.GetHiddenPropertyValue_int(2), 9);
    // Nothing may be left over: a block whose closing 0 was not consumed would shift everything
    // read after it.
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
}

// The slot outlives this test while the application object is a local, so the former pointer is
// put back before the end; otherwise later tests would find a dangling one. The checks in between
// are EXPECTs, which let the test run on to that line even when they fail.
TEST(PropertiesOwnerTest, GlobalOwnerSlotIsOneInstanceEmptyUntilSet)
{
    CGProperties& slot = CGProperties::getInstance();
    EXPECT_EQ(&slot, &CGProperties::getInstance());
    IPropertiesOwner* pBefore = slot.m_pApp;
    IPropertiesOwner application;
    slot.m_pApp = &application;
    EXPECT_EQ(CGProperties::getInstance().m_pApp, &application);
    slot.m_pApp = pBefore;
}

} // namespace
