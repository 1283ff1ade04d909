/*
 * Writes, reads and removes application settings through CAppProfile under the organisation and
 * application names that ProfileFixture supplies. Where a value must be seen from outside the
 * class, it is set or read through Store(), the fixture's own access to the same settings. The
 * last test takes one of the two names away and demands that reads give the caller's default,
 * writes return 0, the write observer stays silent and the stored values survive.
 */
#include "Mac/MacMFC/AppProfile.h"

#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include <functional>
#include <memory>

namespace {

using vq::CAppProfile;

class AppProfileTest : public vq::test::ProfileFixture
{};

TEST_F(AppProfileTest, CurrentProfileStoresUnderQtsNames)
{
    const CAppProfile profile = CAppProfile::Current();
    EXPECT_STREQ(profile.GetRegistryKey(), kOrganisation);
    EXPECT_STREQ(profile.GetAppName(), App());
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "PreviewPages", 2));
    EXPECT_EQ(Store().GetInt("Settings", "PreviewPages", 0), 2);
}

TEST_F(AppProfileTest, SixtyFourBitValuesKeepAllTheirBits)
{
    const CAppProfile profile(kOrganisation, App());
    // The value needs more than 32 bits: cut to its low 32 bits it would come back as -3, so the
    // comparison catches a narrowing on either side.
    const int64_t nValue = -(int64_t{1} << 50) - 3;
    ASSERT_TRUE(profile.WriteProfileInt64("S", "Big", nValue));
    EXPECT_EQ(profile.GetProfileInt64("S", "Big", 0), nValue);
}

TEST_F(AppProfileTest, NullStringRemovesTheEntryOrTheWholeSection)
{
    const CAppProfile profile(kOrganisation, App());
    ASSERT_TRUE(profile.WriteProfileString("Recent File List", "File1", "/a.zaz"));
    ASSERT_TRUE(profile.WriteProfileString("Recent File List", "File2", "/b.zaz"));
    ASSERT_TRUE(profile.WriteProfileString("Settings", "Keep", "yes"));

    // A null text removes one entry; a null entry name as well removes the section. After each
    // removal a neighbour is read again, first File2 and then Settings, to show that it went no
    // further.
    ASSERT_TRUE(profile.WriteProfileString("Recent File List", "File1", nullptr));
    // The default "gone" differs from every text stored here, so it comes back only when the entry
    // is missing.
    EXPECT_STREQ(profile.GetProfileString("Recent File List", "File1", "gone"), "gone");
    EXPECT_STREQ(profile.GetProfileString("Recent File List", "File2", "gone"), "/b.zaz");

    ASSERT_TRUE(profile.WriteProfileString("Recent File List", nullptr, nullptr));
    EXPECT_STREQ(profile.GetProfileString("Recent File List", "File2", "gone"), "gone");
    EXPECT_STREQ(profile.GetProfileString("Settings", "Keep", "gone"), "yes");
}

TEST_F(AppProfileTest, BinaryValuesComeBackAsNewArrays)
{
    const CAppProfile profile(kOrganisation, App());
    const uint8_t bytes[] = {9, 8, 7};
    ASSERT_TRUE(profile.WriteProfileBinary("S", "Block", bytes, sizeof(bytes)));
    uint8_t* pData = nullptr;
    uint32_t nBytes = 0;
    ASSERT_TRUE(profile.GetProfileBinary("S", "Block", &pData, &nBytes));
    // The array was allocated for the caller, who has to release it with delete[]; the array form
    // of unique_ptr does that even if the next assertion returns early.
    const std::unique_ptr<uint8_t[]> data(pData);
    ASSERT_EQ(nBytes, 3u);
    EXPECT_EQ(data[2], 7);
}

TEST_F(AppProfileTest, MissingNamesGiveDefaultsAndRefuseWrites)
{
    // Gives the refused calls something to damage: the two removing writers aim at T/U, the others
    // at S/K.
    Store().SetInt("S", "K", 5);
    Store().SetString("T", "U", "kept");
    const uint8_t byte = 1;
    uint8_t* pData = nullptr;
    uint32_t nBytes = 0;
    struct Writer
    {
        const char* pszName;
        std::function<int(const CAppProfile&)> fnWrite;
    };
    const Writer writers[] = {
        {"int", [](const CAppProfile& p) { return p.WriteProfileInt("S", "K", 1); }},
        {"int64", [](const CAppProfile& p) { return p.WriteProfileInt64("S", "K", 1); }},
        {"binary", [&byte](const CAppProfile& p) { return p.WriteProfileBinary("S", "K", &byte, 1); }},
        {"string", [](const CAppProfile& p) { return p.WriteProfileString("S", "K", "v"); }},
        {"string removing the entry", [](const CAppProfile& p) { return p.WriteProfileString("T", "U", nullptr); }},
        {"string removing the section",
         [](const CAppProfile& p) { return p.WriteProfileString("T", nullptr, nullptr); }},
    };
    int nWritesHeard = 0;
    // The observer is set for the class, not for one profile, and captures a local by reference,
    // so it must be taken off before the test returns.
    CAppProfile::SetWriteObserver([&nWritesHeard](const char*, const char*) { ++nWritesHeard; });
    // The first profile lacks the organisation, the second the application name; either gap alone
    // must be enough to refuse the access.
    const CAppProfile profiles[] = {CAppProfile(nullptr, App()), CAppProfile(kOrganisation, "")};
    for (const CAppProfile& profile : profiles) {
        SCOPED_TRACE(profile.GetAppName().GetString());
        EXPECT_EQ(profile.GetProfileInt("S", "K", -1), -1);
        EXPECT_EQ(profile.GetProfileInt64("S", "K", -1), -1);
        EXPECT_STREQ(profile.GetProfileString("S", "K", "d"), "d");
        EXPECT_EQ(profile.GetProfileBinary("S", "K", &pData, &nBytes), 0);
        for (const Writer& writer : writers)
            EXPECT_EQ(writer.fnWrite(profile), 0) << writer.pszName;
    }
    // The loop above uses EXPECT and not ASSERT, so a failed check still reaches this line and no
    // observer is left pointing at a dead counter.
    CAppProfile::SetWriteObserver(nullptr);
    EXPECT_EQ(nWritesHeard, 0) << "nothing written, so nothing to report";
    EXPECT_EQ(Store().GetInt("S", "K", -1), 5);
    EXPECT_STREQ(Store().GetString("T", "U", "gone"), "kept");
    // Qt's stand-in for a missing organisation name gets no settings file.
    const QString strConfigHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_FALSE(QDir(strConfigHome).exists(QStringLiteral("Unknown Organization")));
}

} // namespace
