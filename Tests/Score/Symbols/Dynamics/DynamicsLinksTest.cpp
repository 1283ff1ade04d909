// The measures and vertical events a loudness mark governs: the mark lists them as the staff's
// recalculation points them at it, and whichever side goes first leaves the other clean.

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vq {
namespace {

using Measures = std::vector<CMeasure*>;
using Events = std::vector<CVeBaseChunk*>;

class DynamicsLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFf = m_score.Place<CDynaSymbolChunk>(0, 0, 100, 9);
        m_pP = m_score.Place<CDynaSymbolChunk>(0, 1, 1000, 5);
        m_pFirst = m_score.Event(0, 0, 500);
        m_pSecond = m_score.Event(0, 1, 500);
        m_pThird = m_score.Event(0, 1, 10000);
        m_pLast = m_score.Event(0, 2, 0);
        m_score.Staff(0)->RecalculateDynamicsInfo();
    }
    CMeasure* M(int nColumn) { return m_score.Measure(0, nColumn); }

    test::SymbolSettingsOwner m_settings;
    test::ScoreBuilder m_score{1, 3};
    CDynaSymbolChunk* m_pFf = nullptr;
    CDynaSymbolChunk* m_pP = nullptr;
    CVeBaseChunk* m_pFirst = nullptr;
    CVeBaseChunk* m_pSecond = nullptr;
    CVeBaseChunk* m_pThird = nullptr;
    CVeBaseChunk* m_pLast = nullptr;
};

TEST_F(DynamicsLinksTest, MarksListTheMeasuresAndEventsTheyGovern)
{
    EXPECT_EQ(m_pFf->GetBeginMeasures(), Measures{M(1)});
    EXPECT_EQ(m_pFf->GetEndMeasures(), Measures{M(0)});
    EXPECT_EQ(m_pFf->GetVerticalEvents(), (Events{m_pFirst, m_pSecond}));
    EXPECT_EQ(m_pP->GetBeginMeasures(), Measures{M(2)});
    EXPECT_EQ(m_pP->GetEndMeasures(), (Measures{M(1), M(2)}));
    EXPECT_EQ(m_pP->GetVerticalEvents(), (Events{m_pThird, m_pLast}));

    // A second recalculation lists nothing twice; a mark that moves hands its users over.
    m_score.Staff(0)->RecalculateDynamicsInfo();
    EXPECT_EQ(m_pP->GetEndMeasures(), (Measures{M(1), M(2)}));
    m_pP->SetLogicalPos(200);
    M(1)->SortChunks();
    m_score.Staff(0)->RecalculateDynamicsInfo();
    EXPECT_EQ(m_pFf->GetVerticalEvents(), Events{m_pFirst});
    EXPECT_EQ(m_pP->GetVerticalEvents(), (Events{m_pThird, m_pLast, m_pSecond}));
}

TEST_F(DynamicsLinksTest, WhicheverSideGoesFirstLeavesTheOtherClean)
{
    // An event that goes leaves its mark's list.
    ASSERT_TRUE(M(1)->RemoveChunk(m_pThird, true, nullptr));
    EXPECT_EQ(m_pP->GetVerticalEvents(), Events{m_pLast});

    // A mark that goes leaves no measure or event pointing at it.
    ASSERT_TRUE(M(0)->RemoveChunk(m_pFf, true, nullptr));
    EXPECT_EQ(M(0)->GetEndingDynamics(), nullptr);
    EXPECT_EQ(M(1)->GetBeginingDynamics(), nullptr);
    EXPECT_EQ(m_pFirst->GetDyna(), nullptr);
    EXPECT_EQ(m_pSecond->GetDyna(), nullptr);
    EXPECT_EQ(M(1)->GetEndingDynamics(), m_pP);

    // A mark out of its measure but alive still lets go of its users, and they of it.
    ASSERT_TRUE(M(1)->RemoveChunk(m_pP, false, nullptr));
    std::unique_ptr<CDynaSymbolChunk> pKept(m_pP);
    m_score.Staff(0)->RecalculateDynamicsInfo();
    EXPECT_TRUE(pKept->GetBeginMeasures().empty());
    EXPECT_TRUE(pKept->GetEndMeasures().empty());
    EXPECT_TRUE(pKept->GetVerticalEvents().empty());
    EXPECT_EQ(m_pLast->GetDyna(), nullptr);
}

} // namespace
} // namespace vq
