/*
 * Tests the hash maps for pointer, string and template keys: when the table and entry blocks are
 * allocated and freed, which bucket a key falls in, and in what order iteration visits the
 * entries. A probe template reads the protected table and block chain, and two KeysInOrder
 * overloads turn an iteration into a vector. Order matters in these tests because it shows both
 * the hash and the place of new entries in a bucket.
 */
#include "Mac/MacMFC/Map.h"
#include "Mac/MacMFC/MapPtrToPtr.h"
#include "Mac/MacMFC/MapStringToPtr.h"
#include "Mac/MacMFC/String.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vq::test_map {

namespace {

// Makes a pointer with a chosen numeric value, so a test can pick its bucket. The result is only
// compared or stored and must not be dereferenced.
void* Ptr(uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

// Sees the table and block chain that a map keeps.
template <class MAP>
class CMapProbe : public MAP
{
public:
    using MAP::MAP;

    // The base class depends on the template argument, so its members are found only through
    // this->.
    bool HasTable() const { return this->m_pHashTable != nullptr; }
    int BlockCount() const
    {
        int n = 0;
        for (const CPlex* p = this->m_pBlocks; p != nullptr; p = p->pNext)
            ++n;
        return n;
    }
};

// GetNextAssoc fills key and value and moves pos to the next entry, or to null after the last,
// which ends the loop. An empty map gives a null start and an empty vector.
std::vector<uintptr_t> KeysInOrder(const CMapPtrToPtr& map)
{
    std::vector<uintptr_t> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        void* key = nullptr;
        void* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(reinterpret_cast<uintptr_t>(key));
    }
    return keys;
}

// Copies each key's text into a std::string, so the result does not depend on the map's own
// storage.
std::vector<std::string> KeysInOrder(const CMapStringToPtr& map)
{
    std::vector<std::string> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        CString key;
        void* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key.GetString());
    }
    return keys;
}

// Queries and removals on an empty map must answer without allocating the table.
TEST(MapTableTest, AnEmptyMapAnswersWithoutATable)
{
    CMapProbe<CMapPtrToPtr> pointers;
    CMapProbe<CMapStringToPtr> strings;
    void* value = Ptr(0x99);

    EXPECT_FALSE(pointers.Lookup(Ptr(0x10), value));
    EXPECT_EQ(pointers.GetValueAt(Ptr(0x10)), nullptr);
    EXPECT_FALSE(pointers.RemoveKey(Ptr(0x10)));
    EXPECT_EQ(pointers.GetStartPosition(), nullptr);
    EXPECT_FALSE(pointers.HasTable());

    EXPECT_FALSE(strings.Lookup("a", value));
    EXPECT_FALSE(strings.RemoveKey("a"));
    EXPECT_EQ(strings.GetStartPosition(), nullptr);
    EXPECT_FALSE(strings.HasTable());
    // The marker value survives both failed lookups: a miss leaves the output argument alone.
    EXPECT_EQ(value, Ptr(0x99));
}

// The chosen size belongs to the map and not to the table, so it holds before the table exists and
// after it is freed. Size 7 with allocate false reports 7 at once, but has no table until the
// first insertion.
TEST(MapTableTest, TableSizeComesFromInitHashTableAndSurvivesEmptying)
{
    struct Case
    {
        const char* name;
        uint32_t requested;
        bool allocate;
        uint32_t expected;
    };
    const Case cases[] = {
        {"default", 17, true, 17},
        {"0 selects the default", 0, true, 17},
        {"a chosen size", 31, true, 31},
        {"a chosen size allocated later", 7, false, 7},
    };
    for (const Case& c : cases) {
        CMapProbe<CMapPtrToPtr> map;
        map.InitHashTable(c.requested, c.allocate);
        EXPECT_EQ(map.GetHashTableSize(), c.expected) << c.name;
        EXPECT_EQ(map.HasTable(), c.allocate) << c.name;

        map[Ptr(0x10)] = Ptr(1);
        map[Ptr(0x20)] = Ptr(2);
        EXPECT_TRUE(map.HasTable()) << c.name;
        // One key remains, so the table has to stay.
        EXPECT_TRUE(map.RemoveKey(Ptr(0x10))) << c.name;
        EXPECT_TRUE(map.HasTable()) << c.name;
        EXPECT_TRUE(map.RemoveKey(Ptr(0x20))) << c.name;
        EXPECT_FALSE(map.HasTable()) << c.name << ": removing the last key frees the table";
        EXPECT_EQ(map.BlockCount(), 0) << c.name;

        map[Ptr(0x30)] = Ptr(3);
        EXPECT_TRUE(map.HasTable()) << c.name;
        // The table built after emptying takes the remembered size again, not the default 17,
        // unless that was the size.
        EXPECT_EQ(map.GetHashTableSize(), c.expected) << c.name;
        EXPECT_EQ(map.GetValueAt(Ptr(0x30)), Ptr(3)) << c.name;
    }
}

// The number of blocks is the entry count divided by the block size, rounded up: 9 entries at 4
// per block give 3. A block size of zero or less falls back to 10.
TEST(MapTableTest, EntriesComeFromBlocksOfTheBlockSize)
{
    struct Case
    {
        const char* name;
        int blockSize;
        int entries;
        int expectedBlocks;
    };
    const Case cases[] = {
        {"ten fill one block", 10, 10, 1},   {"the eleventh opens a second", 10, 11, 2},
        {"block size 0 means 10", 0, 11, 2}, {"block size -3 means 10", -3, 10, 1},
        {"block size 4", 4, 9, 3},
    };
    for (const Case& c : cases) {
        CMapProbe<CMapPtrToPtr> map(c.blockSize);
        // Shifting by four makes each key land in a bucket of its own, since at most 11 keys meet
        // 17 buckets.
        for (int i = 1; i <= c.entries; ++i)
            map.SetAt(Ptr(static_cast<uintptr_t>(i) << 4), Ptr(i));
        EXPECT_EQ(map.BlockCount(), c.expectedBlocks) << c.name;
        EXPECT_EQ(map.GetCount(), c.entries) << c.name;
        map.RemoveAll();
        EXPECT_EQ(map.BlockCount(), 0) << c.name;
        EXPECT_FALSE(map.HasTable()) << c.name;
    }
}

TEST(PointerMapTest, IteratesBucketByBucketNewestFirstInABucket)
{
    // Bucket = (key >> 4) % 17; keys that differ only in their low four bits share one.
    CMapPtrToPtr map;
    map[Ptr(0x20)] = Ptr(1);  // bucket 2
    map[Ptr(0x10)] = Ptr(2);  // bucket 1
    map[Ptr(0x1F)] = Ptr(3);  // bucket 1, newer
    map[Ptr(0x110)] = Ptr(4); // bucket 17 % 17 = 0
    // Insertion order was 0x20, 0x10, 0x1F, 0x110, so neither that nor numeric order could produce
    // this sequence.
    EXPECT_EQ(KeysInOrder(map), (std::vector<uintptr_t>{0x110, 0x1F, 0x10, 0x20}));

    EXPECT_EQ(map.GetValueAt(Ptr(0x10)), Ptr(2));
    EXPECT_EQ(map.GetValueAt(Ptr(0x1F)), Ptr(3));
    // Removes the front entry of bucket 1, so the bucket must now start at 0x10. The second call
    // finds nothing and reports false.
    EXPECT_TRUE(map.RemoveKey(Ptr(0x1F)));
    EXPECT_FALSE(map.RemoveKey(Ptr(0x1F)));
    EXPECT_EQ(map.GetValueAt(Ptr(0x10)), Ptr(2)) << "the other entry of the bucket stays";
    EXPECT_EQ(KeysInOrder(map), (std::vector<uintptr_t>{0x110, 0x10, 0x20}));
}

TEST(PointerMapTest, OperatorBracketCreatesANullValueOnceAndSetAtOverwrites)
{
    CMapPtrToPtr map;
    // Merely reading through the brackets inserts the key with a null value; Lookup is the way to
    // ask without adding an entry.
    EXPECT_EQ(map[Ptr(0x40)], nullptr);
    EXPECT_EQ(map.GetCount(), 1);
    map.SetAt(Ptr(0x40), Ptr(7));
    map.SetAt(Ptr(0x40), Ptr(8));
    EXPECT_EQ(map.GetCount(), 1);
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup(Ptr(0x40), value));
    EXPECT_EQ(value, Ptr(8));
}

// Stepping from a null position must do nothing: pos stays null and the key marker 0x55 is not
// overwritten.
TEST(PointerMapTest, AnExhaustedPositionStaysNull)
{
    CMapPtrToPtr map;
    map[Ptr(0x10)] = Ptr(1);
    POSITION pos = map.GetStartPosition();
    void* key = nullptr;
    void* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(pos, nullptr);
    key = Ptr(0x55);
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(key, Ptr(0x55));
}

TEST(StringMapTest, KeysAreCopiedAndFoundByText)
{
    CMapStringToPtr map;
    char text[] = "tool";
    map.SetAt(text, Ptr(1));
    // The buffer now reads "pool". The map must still hold "tool", which proves that it copied the
    // text and not the pointer.
    text[0] = 'p';

    void* value = nullptr;
    EXPECT_TRUE(map.Lookup("tool", value)) << "a different pointer with the same text";
    EXPECT_EQ(value, Ptr(1));
    EXPECT_FALSE(map.Lookup(text, value));

    // The same text from another address finds the existing entry, so the count stays at 1.
    map["tool"] = Ptr(2);
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_TRUE(map.Lookup("tool", value));
    EXPECT_EQ(value, Ptr(2));
}

TEST(StringMapTest, IteratesBucketByBucketNewestFirstInABucket)
{
    // Hashes: "ab" 3299 -> bucket 1; "a" 97 and "r" 114 -> bucket 12; "b" 98 -> bucket 13.
    CMapStringToPtr map;
    map["b"] = Ptr(1);
    map["a"] = Ptr(2);
    map["ab"] = Ptr(3);
    map["r"] = Ptr(4);
    // The hash multiplies by 33 and adds the next character: "ab" is 97 * 33 + 98 = 3299, and 3299
    // % 17 = 1. "r" precedes "a" because it entered bucket 12 later.
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"ab", "r", "a", "b"}));

    EXPECT_TRUE(map.RemoveKey("r"));
    EXPECT_FALSE(map.RemoveKey("r"));
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup("a", value));
    EXPECT_EQ(value, Ptr(2));
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"ab", "a", "b"}));
}

// LookupKey reports only whether the key exists. On a hit as on a miss, the second argument keeps
// its old pointer, so callers cannot use it to reach the stored text.
TEST(StringMapTest, LookupKeyAnswersPresenceAndLeavesItsArgument)
{
    CMapStringToPtr map;
    map.SetAt("caption", Ptr(1));

    const char* key = "untouched";
    EXPECT_FALSE(map.LookupKey("missing", key));
    EXPECT_STREQ(key, "untouched");

    const std::string caller = "caption";
    EXPECT_TRUE(map.LookupKey(caller.c_str(), key));
    EXPECT_STREQ(key, "untouched");
}

TEST(StringMapTest, EmptyingTheMapFreesTheTableAndKeepsItsSize)
{
    CMapProbe<CMapStringToPtr> map;
    // Sets the size without allocating, so the table first appears with the SetAt below.
    map.InitHashTable(5, false);
    map.SetAt("x", Ptr(1));
    map.SetAt("y", Ptr(2));
    EXPECT_TRUE(map.RemoveKey("x"));
    EXPECT_TRUE(map.HasTable());
    EXPECT_TRUE(map.RemoveKey("y"));
    EXPECT_FALSE(map.HasTable());
    EXPECT_EQ(map.BlockCount(), 0);
    map.SetAt("z", Ptr(3));
    // The size 5 outlived the freed table and shaped the new one.
    EXPECT_EQ(map.GetHashTableSize(), 5u);
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(TemplateMapTest, IntegerKeysHashByTheirValueShiftedRightByFour)
{
    CMap<int, int, int, int> map;
    // Brackets on a missing key insert a zero value, so 35 is in the map from here on and the next
    // line only overwrites it.
    EXPECT_EQ(map[35], 0);
    map[35] = 1;  // bucket 2
    map[16] = 2;  // bucket 1
    map[17] = 3;  // bucket 1, newer
    map[272] = 4; // 272 >> 4 = 17, bucket 0
    std::vector<int> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        int key = 0;
        int value = 0;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    // The buckets run 0, 1, 1, 2. Within bucket 1 the newer 17 comes before 16, as in the pointer
    // map.
    EXPECT_EQ(keys, (std::vector<int>{272, 17, 16, 35}));
    int value = 0;
    EXPECT_TRUE(map.Lookup(16, value));
    EXPECT_EQ(value, 2);
}

} // namespace

} // namespace vq::test_map
