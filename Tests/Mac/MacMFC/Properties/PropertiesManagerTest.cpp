// Committing a set of stored preferences: every item reaches the store, and the store's file is
// written once for the whole set, not once per item.

#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"

#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vq {
namespace {

class PropertiesManagerStoreTest : public test::ProfileFixture
{};

TEST_F(PropertiesManagerStoreTest, PuttingTheItemsToTheStoreWritesItsFileOnce)
{
    constexpr int kItems = 40;
    CPropertiesManager manager(true);
    for (uint32_t i = 0; i < kItems; ++i) {
        if (i % 2 == 0) {
            auto* pItem = new CPropertyItem_int;
            pItem->SetID(0x100 + i);
            pItem->SetValue(static_cast<int32_t>(i * 3));
            ASSERT_TRUE(manager.AddItem(0x100 + i, pItem));
        } else {
            auto* pItem = new CPropertyItem_string;
            pItem->SetID(0x100 + i);
            pItem->SetValue(CString(("value " + std::to_string(i)).c_str()));
            ASSERT_TRUE(manager.AddItem(0x100 + i, pItem));
        }
    }
    const int64_t nBefore = CMacPreferences::FileWrites();
    manager.PutItemsToRegistry();
    EXPECT_EQ(CMacPreferences::FileWrites() - nBefore, 1) << "one write for all the items";

    // Every value is on disk: a fresh set reads them back.
    for (uint32_t i = 0; i < kItems; ++i) {
        const uint32_t nID = 0x100 + i;
        if (i % 2 == 0) {
            CPropertyItem_int back;
            back.SetID(nID);
            back.SetValueFromRegistry(false);
            EXPECT_EQ(back.GetValue(), static_cast<int32_t>(i * 3)) << "item " << nID;
        } else {
            CPropertyItem_string back;
            back.SetID(nID);
            back.SetValueFromRegistry(false);
            EXPECT_EQ(std::string(back.GetValue().GetString()), "value " + std::to_string(i)) << "item " << nID;
        }
    }

    // Committing again with nothing changed leaves the file alone.
    const int64_t nAgain = CMacPreferences::FileWrites();
    manager.PutItemsToRegistry();
    EXPECT_EQ(CMacPreferences::FileWrites() - nAgain, 0);
}

// Writes outside a batch still reach the disk each on its own, and a batch of another
// section leaves them so.
TEST_F(PropertiesManagerStoreTest, WritesOfAnotherSectionDuringABatchAreWrittenAtOnce)
{
    const CAppProfile profile = CAppProfile::Current();
    const int64_t nBefore = CMacPreferences::FileWrites();
    {
        const CAppProfile::CBatchedWrites batch(profile, CPropertyItem::kSection);
        EXPECT_EQ(profile.WriteProfileInt(CPropertyItem::kSection, "a", 1), 1);
        EXPECT_EQ(profile.WriteProfileInt(CPropertyItem::kSection, "b", 2), 1);
        EXPECT_EQ(CMacPreferences::FileWrites(), nBefore) << "nothing written yet";
        EXPECT_EQ(profile.WriteProfileInt("Other", "c", 3), 1);
        EXPECT_GT(CMacPreferences::FileWrites(), nBefore) << "another section is written at once";
        EXPECT_EQ(profile.GetProfileInt(CPropertyItem::kSection, "a", 0), 1) << "a held value reads back";
    }
    CMacPreferences store = Store();
    EXPECT_EQ(store.GetInt(CPropertyItem::kSection, "b", 0), 2);
    EXPECT_EQ(store.GetInt("Other", "c", 0), 3);
}

} // namespace
} // namespace vq
