/*
 * Checks that the dark and the light theme keep their karaoke colours under separate property ids
 * in one settings store. A theme reads and writes these colours through whichever owner is
 * registered in CGProperties, so a KaraokeOwner has to be alive around the calls. Destroying one
 * owner and building another plays a restart of the program, with the store carrying the values
 * across.
 */
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using Karaoke = CTheme::KaraokeViewRole;

// The six karaoke colours declared the way the application declares them: a stored visible
// set, each value read from the settings store or its default. It is the global owner while
// it lives.
class KaraokeOwner : public IPropertiesOwner
{
public:
    KaraokeOwner()
    {
        InitializeProperties(true);
        CreateItem_dword(1445, true, 0xFFFFFF);
        CreateItem_dword(1446, true, 0x8000FF);
        CreateItem_dword(1447, true, 0x800040);
        CreateItem_dword(8385, true, 0);
        CreateItem_dword(8386, true, 0xFFFF);
        CreateItem_dword(8387, true, 0xFFFFFF);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        // Registered last, once all six items exist, and withdrawn in the destructor body before
        // the base class goes, so a theme cannot reach a half-built owner.
        CGProperties::getInstance().m_pApp = this;
    }
    ~KaraokeOwner() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

class ThemeKaraokeTest : public test::ProfileFixture
{
protected:
    // -99 is the mark for an absent key, so a stored -99 would count as absent too.
    bool IsStored(const char* pszKey) { return Store().GetInt64("Settings", pszKey, -99) != -99; }

    const CDarkTheme m_dark;
    const CLightTheme m_light;
};

TEST_F(ThemeKaraokeTest, EachThemeReadsItsOwnDefaults)
{
    const KaraokeOwner owner;
    EXPECT_EQ(m_dark.GetKaraokeViewColor(Karaoke::CurrentLyric), 0xFFFFu);
    EXPECT_EQ(m_light.GetKaraokeViewColor(Karaoke::CurrentLyric), 0x8000FFu);
    EXPECT_EQ(m_dark.GetKaraokeViewColor(Karaoke::Background), 0u);
    EXPECT_EQ(m_light.GetKaraokeViewColor(Karaoke::LyricText), 0x800040u);
}

TEST_F(ThemeKaraokeTest, AColourSetUnderOneThemeIsStoredForItAlone)
{
    {
        const KaraokeOwner owner;
        m_dark.SetKaraokeViewColor(Karaoke::CurrentLyric, 0x123456);
        EXPECT_EQ(m_dark.GetKaraokeViewColor(Karaoke::CurrentLyric), 0x123456u);
    }
    // The key is the property id in hexadecimal: dark 8386 is 20c2, light 1446 is 5a6.
    EXPECT_EQ(Store().GetInt64("Settings", "20c2", -1), 0x123456);
    EXPECT_FALSE(IsStored("5a6")) << "the light theme's current lyric stays unstored";

    const KaraokeOwner nextRun;
    EXPECT_EQ(m_dark.GetKaraokeViewColor(Karaoke::CurrentLyric), 0x123456u);
    EXPECT_EQ(m_light.GetKaraokeViewColor(Karaoke::CurrentLyric), 0x8000FFu);
}

TEST_F(ThemeKaraokeTest, WithoutAnOwnerNothingIsReadOrStored)
{
    ASSERT_EQ(CGProperties::getInstance().m_pApp, nullptr);
    m_light.SetKaraokeViewColor(Karaoke::Background, 0x0000FF);
    // 0 can be neither the 0x0000FF just set nor the 0xFFFFFF that an owner would give as the
    // default.
    EXPECT_EQ(m_light.GetKaraokeViewColor(Karaoke::Background), 0u);
    EXPECT_FALSE(IsStored("5a5"));
}

} // namespace
} // namespace vq
