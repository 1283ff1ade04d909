// A symbol's rectangles: registration with the chunk, return to the pool when either side goes,
// and drawing through the records.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Support/RecordingScoreDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vq::CRect;
using vq::CScoreDC;
using vq::CStaffRect;
using vq::CZAZStaff;

// A symbol that logs what each of its records is drawn with.
class LoggingChunk : public vq::CChunk
{
public:
    LoggingChunk() : CChunk(vq::ZAZTag("tst "), 1) {}
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override
    {
        drawn.push_back(std::to_string(pRect->GetIndex()) + ":" + std::to_string(nFlags) + (bFlag ? "+" : "")
                        + (pDC->GetCurrentStaff() == pRect->GetStaff() ? " on its staff" : ""));
    }
    int GetMainCommand(CStaffRect*) override { return 0; }

    std::vector<std::string> drawn;
};

// Draws what meets the clip horizontally.
class ClippingDC : public vq::test::RecordingScoreDC
{
public:
    bool CheckLeftRight(const CRect& rect, const CRect& clip) const override
    {
        return rect.right >= clip.left && rect.left <= clip.right;
    }
};

// Two line staves without staff, line or pool: records only point at them.
CZAZStaff* Staff(int n)
{
    static CZAZStaff staves[2] = {{nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}};
    return &staves[n];
}

class StaffRectDrawTest : public ::testing::Test
{
protected:
    int32_t Take(vq::CChunk* pChunk, int32_t x, CZAZStaff* pStaff = nullptr)
    {
        const int32_t index = m_pool.Take();
        m_pool[index].Set(pChunk, x, 0, x + 100, 512, x);
        m_pool[index].SetStaff(pStaff);
        return index;
    }

    CStaffRect::Pool m_pool{1000};
};

TEST_F(StaffRectDrawTest, RecordsGoBackToThePoolWhenTheSymbolGoes)
{
    auto* pChunk = new LoggingChunk;
    const int32_t first = Take(pChunk, 0);
    const int32_t second = Take(pChunk, 200);
    EXPECT_EQ(pChunk->GetRectIndexes(), (std::vector<int32_t>{first, second}));
    EXPECT_EQ(pChunk->GetSingleStaffRect(), &m_pool[first]);

    // Given back by the pool's holder: the chunk forgets the index, no stale entry remains.
    m_pool.Return(first);
    EXPECT_EQ(pChunk->GetRectIndexes(), std::vector<int32_t>{second});
    EXPECT_EQ(m_pool.GetFreeCount(), 999);

    // An index the chunk does not hold changes nothing.
    const int32_t other = Take(nullptr, 0);
    pChunk->RemoveRect(other, true);
    EXPECT_EQ(m_pool[other].GetPool(), &m_pool);
    m_pool.Return(other);

    // A record made outside a pool has no index to register.
    CStaffRect loose;
    loose.Set(pChunk, 0, 0, 10, 10, 0);
    EXPECT_EQ(pChunk->GetRectIndexes(), std::vector<int32_t>{second});

    delete pChunk;
    EXPECT_EQ(m_pool.GetFreeCount(), 1000) << "the chunk's last record is free again";
    EXPECT_EQ(m_pool[second].GetChunk(), nullptr);
    EXPECT_EQ(m_pool[second].GetPool(), nullptr);
}

TEST_F(StaffRectDrawTest, DrawAddsTheSymbolsStateAndSkipsWhatLiesOutsideTheClip)
{
    LoggingChunk chunk;
    const int32_t index = Take(&chunk, 1000);
    ClippingDC dc;
    const CRect inside(900, 0, 1200, 0);
    const CRect outside(0, 0, 500, 0);
    struct Case
    {
        bool bSelected;
        bool bHighlighted;
        bool bHidden;
        const CRect* pClip;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, false, false, nullptr, {"999:8+ on its staff"}},
        {true, true, true, &inside, {"999:27+ on its staff"}},
        {false, true, false, &outside, {}},
    };
    for (const Case& c : cases) {
        chunk.drawn.clear();
        c.bSelected ? chunk.Select() : chunk.Unselect();
        c.bHighlighted ? chunk.Highlight() : chunk.Unhighlight();
        chunk.SetHiddenDirect(c.bHidden);
        m_pool[index].Draw(&dc, 8, c.pClip, true);
        EXPECT_EQ(chunk.drawn, c.expected) << "selected " << c.bSelected << ", clip " << (c.pClip != nullptr);
    }

    // A tempo mark set not to be shown draws nothing; shown, it draws through the context.
    vq::CTempoMarkChunk mark(2);
    const int32_t markRect = Take(&mark, 1000);
    for (const bool bShown : {false, true}) {
        mark.SetData(4, 0, 120, bShown);
        vq::test::RecordingScoreDC markDC;
        m_pool[markRect].Draw(&markDC, 8, nullptr, true);
        EXPECT_EQ(markDC.calls.empty(), !bShown);
    }

    CStaffRect empty;
    empty.Draw(&dc, 8, nullptr, true);
    empty.DrawAll(&dc, nullptr, 8, true);
    EXPECT_TRUE(dc.calls.empty()) << "a record without a chunk draws nothing";
}

TEST_F(StaffRectDrawTest, DrawAllDrawsEveryRecordOnItsStaffAndMarksTheFilterStaff)
{
    LoggingChunk chunk;
    const int32_t upper = Take(&chunk, 0, Staff(0));
    Take(&chunk, 0, Staff(1));
    vq::test::RecordingScoreDC dc;
    dc.SetCurrentStaff(Staff(1));

    m_pool[upper].DrawAll(&dc, Staff(0), 0x80, false);
    EXPECT_EQ(chunk.drawn, (std::vector<std::string>{"999:136 on its staff", "998:128 on its staff"}));
    EXPECT_EQ(dc.GetCurrentStaff(), Staff(1)) << "the current staff is restored";

    chunk.drawn.clear();
    chunk.DrawAll(&dc, nullptr, 0, true);
    EXPECT_EQ(chunk.drawn, (std::vector<std::string>{"999:8+ on its staff", "998:8+ on its staff"}));

    chunk.drawn.clear();
    chunk.DrawAllOnStaff(Staff(1), &dc, Staff(0), 0, true);
    EXPECT_EQ(chunk.drawn, std::vector<std::string>{"998:0+"});
    EXPECT_EQ(chunk.GetRectForStaff(Staff(1)), &m_pool[998]);
    EXPECT_EQ(chunk.GetRectForStaff(nullptr), &m_pool[upper]);
}

} // namespace
