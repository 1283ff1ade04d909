#include "Score/File/LoadIDLists.h"

#include "Score/File/ScoreObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vq::CLoadArena;
using vq::CLoadIDLists;
using vq::CScoreObject;

class ListHolder : public CScoreObject
{
public:
    ListHolder() : CScoreObject(0x6c697374, 1) {}
    CLoadIDLists& Lists() { return m_IDLists; }
};

// Lists made while a load's arena is current go when the load ends, whatever happened to their
// objects meanwhile; lists made outside a load stay. (Under the sanitizer a block given back
// twice or kept past its arena is reported.)
TEST(LoadArena, ListsGoWhenTheLoadEnds)
{
    auto owner = std::make_unique<ListHolder>();
    auto kept = std::make_unique<ListHolder>();
    auto grown = std::make_unique<ListHolder>();
    auto gone = std::make_unique<ListHolder>();
    {
        CLoadArena arena;
        const CLoadArena::CScope scope(arena);
        EXPECT_EQ(CLoadArena::Current(), &arena);
        kept->Lists().resize(2);
        kept->Lists()[1].push_back(7);
        EXPECT_TRUE(kept->ClaimLoadOwnership(owner.get()));
        EXPECT_TRUE(kept->IsOnList(1, 7));
        grown->Lists().resize(1);
        grown->Lists()[0].push_back(5);
        grown->Lists().resize(3);
        grown->Lists()[2].push_back(9);
        EXPECT_TRUE(grown->IsOnList(0, 5));
        gone->Lists().resize(1);
        gone->Lists()[0].push_back(3);
        gone.reset();
        // A clone inside a load has its own arena.
        {
            CLoadArena inner;
            const CLoadArena::CScope innerScope(inner);
            owner->Lists().resize(1);
            owner->Lists()[0].push_back(4);
        }
        EXPECT_FALSE(owner->IsOnList(0, 4));
        EXPECT_EQ(CLoadArena::Current(), &arena);
    }
    EXPECT_EQ(CLoadArena::Current(), nullptr);
    EXPECT_FALSE(kept->IsOnList(1, 7));
    EXPECT_EQ(kept->GetLoadOwner(), nullptr);
    EXPECT_FALSE(grown->IsOnList(2, 9));
    EXPECT_TRUE(grown->Lists().empty());

    kept->Lists().resize(1);
    kept->Lists()[0].push_back(3);
    EXPECT_TRUE(kept->IsOnList(0, 3));
}

} // namespace
