/*
 * Checks how a rectangle tied to a page is stored and how two of them are joined.
 */
#include "Score/Page/RecogRect.h"

#include "Score/File/ZAZSaver.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

namespace {

using vq::CRecogRect;
using vq::CRect;
using vq::test::Bytes;

TEST(RecogRectTest, StoredAsPageThenLeftRightTopBottom)
{
    struct Case
    {
        const char* name;
        CRecogRect rect;
        Bytes expected;
    };
    // The page takes two bytes, FFFF when there is no rectangle, and each edge four, big-endian.
    // CRect takes left, top, right, bottom, so 1, 2, 3, -4 is stored as 1, 3, 2, -4.
    const Case cases[] = {
        {"no rectangle", CRecogRect(), {0xFF, 0xFF}},
        {"page 2",
         CRecogRect(2, CRect(1, 2, 3, -4)),
         {0x00, 0x02, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFC}},
    };
    for (const Case& c : cases) {
        vq::CZAZSaver saver(vq::CString(""));
        c.rect.Save(saver);
        EXPECT_EQ(saver.CopyBuffer(), c.expected) << c.name;

        auto loader = vq::test::MakeLoader(c.expected);
        // Starting from other values shows what Load overwrites and what it leaves alone.
        CRecogRect read(7, CRect(10, 20, 30, 40));
        read.Load(*loader);
        EXPECT_EQ(read.GetPage(), c.rect.GetPage()) << c.name;
        // Without a page nothing follows, and the rectangle stays as it was.
        const CRect expectedRect = c.rect.HasRect() ? c.rect.GetRect() : CRect(10, 20, 30, 40);
        EXPECT_TRUE(read.GetRect() == expectedRect) << c.name;
        EXPECT_EQ(loader->GetBytesLeft(), 0u) << c.name;
    }
}

TEST(RecogRectTest, UnionTakesOrWidensAndKeepsTheFirstPage)
{
    CRecogRect empty;
    // An empty rectangle takes over both page and edges.
    empty.Union(CRecogRect(2, CRect(0, 0, 5, 5)));
    EXPECT_EQ(empty.GetPage(), 2);
    EXPECT_TRUE(empty.GetRect() == CRect(0, 0, 5, 5));

    CRecogRect first(1, CRect(0, 0, 5, 5));
    first.Union(CRecogRect(3, CRect(4, -2, 9, 3)));
    EXPECT_EQ(first.GetPage(), 1);
    // Each edge moves outwards only: top goes from 0 to -2 and right from 5 to 9, while bottom
    // stays 5.
    EXPECT_TRUE(first.GetRect() == CRect(0, -2, 9, 5));

    // Joining an empty rectangle changes nothing.
    first.Union(CRecogRect());
    EXPECT_TRUE(first.GetRect() == CRect(0, -2, 9, 5));
}

} // namespace
