/*
 * Checks that a CPalSavedState keeps the name it is given and that its static Load steps over
 * exactly one serialised block. Streams are built field by field, each pair being a value and its
 * width in bytes, and go to a loader whose position and failure flag are then inspected.
 */
#include "Score/Setup/PalSavedState.h"

#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::Bytes;
using test::Fields;
using test::Join;
using test::MakeLoader;

TEST(PalSavedState, KeepsItsName)
{
    CPalSavedState state("Notes", QByteArray("layout"), 7);
    EXPECT_STREQ(state.GetName().GetString(), "Notes");
    state.SetName("Rests");
    EXPECT_STREQ(state.GetName().GetString(), "Rests");
}

TEST(PalSavedState, SkipsExactlyOneBlock)
{
    // Present, value, n = 3 bytes, m = 2 items of two bytes, k = 1 set entry, k = 0.
    const Bytes full =
        Join(Join(Fields({{1, 1}, {0xABCD, 4}, {3, 4}, {0x010203, 3}, {2, 4}, {0xAAAABBBB, 4}, {1, 4}, {1, 1}}),
                  Bytes(8, 0xEE)),
             Fields({{0, 4}}));
    // Pins the layout before the cases rely on it: the sum is 37, with both two-byte items packed
    // into the one field 0xAAAABBBB.
    ASSERT_EQ(full.size(), 1u + 4 + 4 + 3 + 4 + 4 + 4 + 1 + 8 + 4);
    struct Case
    {
        const char* pszName;
        Bytes bytes;
        bool bOk;
        // Compared only when bOk is true; in the failing rows it is just the length of the input.
        size_t nConsumed;
    };
    // The trailing 0x55 must stay unread: the absent block takes 1 byte of 2, the full one 37 of
    // 38. An unset entry is its flag byte alone, while a set one has 8 bytes after the flag, so
    // the last cut leaves a set entry with 4 of its 8.
    const Case cases[] = {
        {"absent", Fields({{0, 1}, {0x55, 1}}), true, 1},
        {"full", Join(full, Fields({{0x55, 1}})), true, full.size()},
        {"unset entries", Fields({{1, 1}, {0, 4}, {0, 4}, {0, 4}, {2, 4}, {0, 1}, {0, 1}, {0, 4}}), true, 23},
        {"cut in the bytes", Fields({{1, 1}, {0, 4}, {5, 4}, {1, 2}}), false, 11},
        {"huge count", Fields({{1, 1}, {0, 4}, {0, 4}, {0xFFFFFFFF, 4}}), false, 13},
        {"cut in the entries", Fields({{1, 1}, {0, 4}, {0, 4}, {0, 4}, {3, 4}, {1, 1}, {0, 4}}), false, 22},
        {"empty", Bytes(), false, 0},
    };
    for (const Case& c : cases) {
        auto loader = MakeLoader(c.bytes);
        EXPECT_EQ(CPalSavedState::Load(*loader), c.bOk) << c.pszName;
        EXPECT_EQ(loader->HasFailed(), !c.bOk) << c.pszName;
        if (c.bOk) {
            EXPECT_EQ(loader->GetPosition(), c.nConsumed) << c.pszName;
        } else {
            EXPECT_EQ(loader->GetBytesLeft(), 0u) << c.pszName << ": a damaged block ends the stream";
        }
    }
}

} // namespace
} // namespace vq
