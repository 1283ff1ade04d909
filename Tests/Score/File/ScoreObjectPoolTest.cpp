#include "Score/File/ScoreObjectPool.h"

#include "Score/File/ScoreObject.h"
#include "Score/File/ZAZLoader.h"
#include "Score/Model/Score/Score.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Support/BenchmarkMusic.h"
#include "Support/RunTestAlone.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using vq::CScoreObject;
using vq::CScoreObjectPool;

// A score object of a size no model class has, so the test owns its size class alone.
class PoolProbe : public CScoreObject
{
public:
    PoolProbe() : CScoreObject(0x70726f62, 1) {}
    int m_nValue = 7;
    char m_padding[200] = {};
};

TEST(ScoreObjectPool, DeletedObjectsRoomGoesToTheNextOfItsSize)
{
    std::vector<std::unique_ptr<PoolProbe>> kept;
    for (int i = 0; i < 10; ++i)
        kept.push_back(std::make_unique<PoolProbe>());
    PoolProbe* pGone = kept[4].get();
    kept[4].reset();
    auto pNext = std::make_unique<PoolProbe>();
    EXPECT_EQ(pNext.get(), pGone);
    // Objects of a model class come from the pool as well, with their virtual functions.
    auto pNote = std::make_unique<vq::CNoteChunk>(2, 0x100, 0);
    EXPECT_EQ(pNote->GetTag(), vq::CNoteChunk::kTag);
}

TEST(ScoreObjectPool, BlocksGoBackWhenTheirObjectsGo)
{
    const size_t before = CScoreObjectPool::GetBlockCount();
    std::vector<std::unique_ptr<PoolProbe>> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back(std::make_unique<PoolProbe>());
    EXPECT_GE(CScoreObjectPool::GetBlockCount(), before + 10);
    // In reverse and in order alike: at most one empty block stays for the next object.
    for (size_t i = 0; i < many.size(); i += 2)
        many[i].reset();
    many.clear();
    EXPECT_LE(CScoreObjectPool::GetBlockCount(), before + 1);
}

// A large score's objects fill many blocks, which come from shared huge-page regions once the
// pool is large: objects stay intact and apart, a block's room goes to the next object of its
// size, and every block goes back when the objects go, in whatever order.
TEST(ScoreObjectPool, ALargePoolKeepsItsObjectsApartAndGivesItsBlocksBack)
{
    constexpr int kObjects = 100000;
    const size_t before = CScoreObjectPool::GetBlockCount();
    std::vector<std::unique_ptr<PoolProbe>> many;
    for (int i = 0; i < kObjects; ++i) {
        many.push_back(std::make_unique<PoolProbe>());
        many.back()->m_nValue = i;
        many.back()->m_padding[sizeof(PoolProbe::m_padding) - 1] = static_cast<char>(i);
    }
    EXPECT_GE(CScoreObjectPool::GetBlockCount(), before + 300);
    for (int i = 0; i < kObjects; ++i) {
        ASSERT_EQ(many[static_cast<size_t>(i)]->m_nValue, i) << i;
        ASSERT_EQ(many[static_cast<size_t>(i)]->m_padding[sizeof(PoolProbe::m_padding) - 1], static_cast<char>(i)) << i;
    }
    // Every third object goes, then the room is taken again by as many new ones.
    std::vector<PoolProbe*> gone;
    for (size_t i = 0; i < many.size(); i += 3) {
        gone.push_back(many[i].get());
        many[i].reset();
    }
    const size_t whileThinned = CScoreObjectPool::GetBlockCount();
    for (size_t i = 0; i < many.size(); i += 3)
        many[i] = std::make_unique<PoolProbe>();
    EXPECT_EQ(CScoreObjectPool::GetBlockCount(), whileThinned);
    std::vector<PoolProbe*> again;
    for (size_t i = 0; i < many.size(); i += 3)
        again.push_back(many[i].get());
    std::sort(gone.begin(), gone.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(gone, again);
    // From the middle outwards, then the rest.
    for (size_t i = many.size() / 2; i < many.size(); ++i)
        many[i].reset();
    for (size_t i = many.size() / 2; i-- > 0;)
        many[i].reset();
    EXPECT_LE(CScoreObjectPool::GetBlockCount(), before + 1);
}

// A large score that goes leaves its huge-page regions to the next one, whose objects then
// lie in pages touched before rather than fresh ones the kernel must clear; what stays held
// empty is bounded, and a benchmark can give it back.
TEST(ScoreObjectPool, RegionsAScoreLeavesServeTheNextUpToTheCap)
{
#if defined(VQ_ADDRESS_SANITIZER)
    GTEST_SKIP() << "under the sanitizer every block is one of its own";
#endif
    constexpr size_t kRegionBytes = 2 * 1024 * 1024;
    constexpr size_t kCapRegions = CScoreObjectPool::kKeptEmptyBytes / kRegionBytes;
    const auto make = [](size_t nRegions) {
        std::vector<std::unique_ptr<PoolProbe>> many;
        for (size_t i = 0; i < nRegions * kRegionBytes / sizeof(PoolProbe); ++i)
            many.push_back(std::make_unique<PoolProbe>());
        return many;
    };
    CScoreObjectPool::GiveBackEmptyRegions();
    const size_t regionsBefore = CScoreObjectPool::GetRegionCount();
    std::vector<std::unique_ptr<PoolProbe>> score = make(12);
    // Regions earlier tests left in use take some of the blocks; the rest open regions.
    const size_t regionsInUse = CScoreObjectPool::GetRegionCount();
    const size_t opened = regionsInUse - regionsBefore;
    ASSERT_GE(opened, 2u);
    score.clear();
    // Every region stays: all the opened ones are kept empty, but the one that holds the empty
    // block the size class keeps.
    EXPECT_EQ(CScoreObjectPool::GetRegionCount(), regionsInUse);
    EXPECT_GE(CScoreObjectPool::GetKeptEmptyBytes(), (opened - 1) * kRegionBytes);
    // The same score again takes no region the pool did not have.
    score = make(12);
    EXPECT_EQ(CScoreObjectPool::GetRegionCount(), regionsInUse);
    EXPECT_EQ(CScoreObjectPool::GetKeptEmptyBytes(), 0u);
    score.clear();
    // A score larger than the cap leaves only the cap's worth.
    score = make(kCapRegions + 12);
    score.clear();
    EXPECT_EQ(CScoreObjectPool::GetKeptEmptyBytes(), CScoreObjectPool::kKeptEmptyBytes);
    EXPECT_LE(CScoreObjectPool::GetRegionCount(), regionsBefore + kCapRegions + 1);
    CScoreObjectPool::GiveBackEmptyRegions();
    EXPECT_EQ(CScoreObjectPool::GetKeptEmptyBytes(), 0u);
    EXPECT_LE(CScoreObjectPool::GetRegionCount(), regionsBefore + 1);
}

// A load's last blocks come on their own rather than from a new huge-page region, which would
// stay mostly empty at the load's highest use of memory; a load with much left to read, and
// objects made outside a load, take regions as before.
TEST(ScoreObjectPool, ALoadNearItsEndTakesBlocksOfTheirOwn)
{
#if defined(VQ_ADDRESS_SANITIZER)
    GTEST_SKIP() << "under the sanitizer every block is one of its own";
#endif
    enum class Reading
    {
        Outside,
        Ended,
        NearItsEnd,
        FarFromItsEnd
    };
    struct Case
    {
        const char* name;
        Reading reading;
        bool bNewRegion;
    };
    const Case cases[] = {
        {"no load", Reading::Outside, true},
        {"the reading has ended", Reading::Ended, false},
        {"a few bytes left to read", Reading::NearItsEnd, false},
        {"most of a large stream left to read", Reading::FarFromItsEnd, true},
    };
    // More blocks than the regions with room can have free, so that a pool that takes regions
    // must open one.
    constexpr int kObjects = 100 * 64 * 1024 / static_cast<int>(sizeof(PoolProbe));
    for (const Case& c : cases) {
        // Objects of earlier tests leave regions with room; filled until a region opens, the pool
        // has only that one's blocks left before it needs another.
        std::vector<std::unique_ptr<PoolProbe>> filler;
        const size_t regionsAtFirst = CScoreObjectPool::GetRegionCount();
        for (int i = 0; i < 10'000'000 && CScoreObjectPool::GetRegionCount() == regionsAtFirst; ++i)
            filler.push_back(std::make_unique<PoolProbe>());
        ASSERT_GT(CScoreObjectPool::GetRegionCount(), regionsAtFirst);
        vq::CZAZLoader loader(
            std::vector<uint8_t>(c.reading == Reading::FarFromItsEnd ? size_t{16} << 20 : size_t{1} << 20), nullptr);
        std::optional<CScoreObjectPool::CLoadScope> scope;
        if (c.reading != Reading::Outside)
            scope.emplace(loader);
        if (c.reading == Reading::Ended)
            scope->ReadingEnded();
        else if (c.reading == Reading::NearItsEnd)
            loader.SetPosition(loader.GetLength() - 1024);
        else if (c.reading == Reading::FarFromItsEnd)
            loader.SetPosition(128 * 1024);
        const size_t regionsBefore = CScoreObjectPool::GetRegionCount();
        std::vector<std::unique_ptr<PoolProbe>> many;
        for (int i = 0; i < kObjects; ++i) {
            many.push_back(std::make_unique<PoolProbe>());
            many.back()->m_nValue = i;
        }
        EXPECT_EQ(CScoreObjectPool::GetRegionCount() > regionsBefore, c.bNewRegion) << c.name;
        for (int i = 0; i < kObjects; ++i)
            ASSERT_EQ(many[static_cast<size_t>(i)]->m_nValue, i) << c.name;
        many.clear();
        scope.reset();
    }
}

// The finishing of a large load (beams' pieces, a staff's missing clef) makes objects after the
// reading: its blocks come on their own, like the reading's last ones, rather than from a new
// region that would stay mostly empty at the load's highest use of memory. In a process of its
// own, so that no earlier test left a region with room: every region the load took is full, and
// the next block made opens a new one.
TEST(ScoreObjectPool, ALoadsFinishingOpensNoRegion)
{
#if defined(VQ_ADDRESS_SANITIZER)
    GTEST_SKIP() << "under the sanitizer every block is one of its own";
#endif
    if (!vq::test::RunsTestAlone()) {
        vq::test::RunCurrentTestAlone(120000);
        return;
    }
    const vq::test::Bytes stream = vq::test::BenchmarkMusic::Stream(16, 400);
    // The score the stream was made of left its emptied regions kept for the next one.
    CScoreObjectPool::GiveBackEmptyRegions();
    vq::test::LoadedScore loaded = vq::test::LoadScore(stream);
    ASSERT_TRUE(loaded.bLoaded);
    const size_t regionsAfterLoad = CScoreObjectPool::GetRegionCount();
    ASSERT_GT(regionsAfterLoad, 0u);
    const size_t blocksAfterLoad = CScoreObjectPool::GetBlockCount();
    std::vector<std::unique_ptr<PoolProbe>> probes;
    while (CScoreObjectPool::GetBlockCount() == blocksAfterLoad)
        probes.push_back(std::make_unique<PoolProbe>());
    EXPECT_EQ(CScoreObjectPool::GetRegionCount(), regionsAfterLoad + 1);
}

#if defined(VQ_ADDRESS_SANITIZER)
// The pool poisons the room of a deleted object, so a read through a stale pointer is reported
// as it would be for the general heap.
TEST(ScoreObjectPoolDeathTest, FreedSlotReadIsReportedUnderTheSanitizer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A neighbour keeps the block, so the read meets a poisoned slot rather than a freed block.
    const auto pNeighbour = std::make_unique<PoolProbe>();
    EXPECT_DEATH(
        {
            auto* pProbe = new PoolProbe;
            volatile int* pValue = &pProbe->m_nValue;
            delete pProbe;
            std::printf("%d\n", *pValue);
        },
        "use-after-poison");
}
#endif

} // namespace
