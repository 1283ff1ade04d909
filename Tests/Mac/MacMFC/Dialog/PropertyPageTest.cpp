/*
 * Calls a property page's activation handlers directly, without a sheet or window, and counts the
 * resulting data exchanges in a subclass. A separate test checks that a header string changes the
 * size stored in the page's record.
 */
#include "Mac/MacMFC/Dialog/PropertyPage.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// Counts the exchanges in each direction; fails the saving ones when told to.
class CCountingPage : public CPropertyPage
{
public:
    using CPropertyPage::CPropertyPage;

    void DoDataExchange(CDataExchange* pDX) override
    {
        ++(pDX->m_bSave ? nSaves : nLoads);
        if (pDX->m_bSave && bFailSave)
            pDX->Fail();
    }

    int nLoads = 0;
    int nSaves = 0;
    bool bFailSave = false;
};

TEST(PropertyPageTest, HeaderStringsSetTheLongRecord)
{
    CCountingPage plain(1u);
    // Without header strings the size stays 0; giving one sets it to kHeaderRecordSize.
    EXPECT_EQ(0u, plain.GetPSP().dwSize);
    // 61712 is any string of the table.
    CCountingPage withHeader(1u, 0, 61712);
    EXPECT_EQ(CPropertyPage::kHeaderRecordSize, withHeader.GetPSP().dwSize);
    EXPECT_STREQ("Please enter an integer", withHeader.GetHeaderTitle());
}

TEST(PropertyPageTest, ActivationLoadsAfterTheFirstTimeAndLeavingSaves)
{
    CCountingPage page(1u);
    EXPECT_TRUE(page.OnSetActive());
    EXPECT_EQ(0, page.nLoads);
    EXPECT_TRUE(page.OnSetActive());
    EXPECT_EQ(1, page.nLoads);

    EXPECT_TRUE(page.OnKillActive());
    page.bFailSave = true;
    // A failed save makes OnKillActive refuse to leave the page. The attempt still counts, since
    // the counter goes up before Fail is called, hence 2 saves below.
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(2, page.nSaves);
}

} // namespace
} // namespace vq
