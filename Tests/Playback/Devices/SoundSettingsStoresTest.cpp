/*
 * Checks the text form of three sound settings stores and their saving to a profile. The in-memory
 * cases fill a store through Parse or its setters, then compare both its contents and what Compose
 * writes, because the two can differ: some entries held in memory are not written. The last test
 * saves the stores, then starts a separate program that prints what it loads, so values cached in
 * this process cannot make it pass.
 */
#include "Playback/Devices/AudioUnitsViewSizesManager.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/FluidSynthSettingsManager.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"
#include "Support/ProfileFixture.h"
#include "Support/SoundSettingsOwner.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>

#include <map>
#include <string>
#include <vector>

using namespace vq;

namespace {

// The probe's output lines in the last test begin with these same numbers, so a change here must
// be matched there.
constexpr uint32_t kSettingsA = 8364;
constexpr uint32_t kSoundfontsA = 8363;

TEST(FluidSynthSettingsManager, ParseKeepsKeysWithAValueAndTheLastOfEach)
{
    struct Case
    {
        const char* pszText;
        std::map<std::string, std::string> expected;
        const char* pszComposed;
    };
    // In the first case b has no colon and is dropped, c keeps only the text between its first two
    // colons, and a:4 replaces a:1. The last case composes to "k:", a form that loses its key when
    // read again, as the case before it shows.
    const Case cases[] = {
        {"a:1;b;c:2:3;a:4", {{"a", "4"}, {"c", "2"}}, "a:4;c:2"},
        {"", {}, ""},
        {";;", {}, ""},
        {"synth.gain:0.5;", {{"synth.gain", "0.5"}}, "synth.gain:0.5"},
        // A value that had a separator in it was cut there when it was stored.
        {"audio.file.name:/tmp/a;b.raw", {{"audio.file.name", "/tmp/a"}}, "audio.file.name:/tmp/a"},
        // A lone trailing separator gives no empty value; a value made empty is kept.
        {":empty-key;k:", {{"", "empty-key"}}, ":empty-key"},
        {"k::x", {{"k", ""}}, "k:"},
    };
    for (const Case& c : cases) {
        CFluidSynthSettingsManager settings(kSettingsA);
        // Set before Parse to show that parsing replaces the old contents instead of adding to
        // them.
        settings.Set("stale", std::string("x"));
        settings.Parse(c.pszText);
        EXPECT_EQ(settings.GetSettings(), c.expected) << c.pszText;
        EXPECT_EQ(settings.Compose(), c.pszComposed) << c.pszText;
    }
}

TEST(FluidSynthSettingsManager, DefaultsComposeInKeyOrderWithTheirTypesWritten)
{
    // A newly built store is empty; the default values come from Defaults, not from the
    // constructor.
    EXPECT_EQ(CFluidSynthSettingsManager(kSettingsA).Compose(), "");
    EXPECT_EQ(CFluidSynthSettingsManager::Defaults(kSettingsA).Compose(),
              "synth.chorus.active:1;synth.chorus.depth:8.000000;synth.chorus.level:2.000000;synth.chorus.nr:3;"
              "synth.chorus.speed:0.300000;synth.gain:0.200000;synth.midi-bank-select:gs");

    CFluidSynthSettingsManager settings(kSettingsA);
    settings.Set("n", 42);
    // Floats are written with six decimals. -0.125 is exact in binary, so the text expected below
    // involves no rounding.
    settings.Set("f", -0.125f);
    settings.Set("s", std::string("alsa"));
    settings.Set("n", -7);
    EXPECT_EQ(settings.Get("n"), "-7");
    EXPECT_EQ(settings.Get("f"), "-0.125000");
    EXPECT_EQ(settings.Get("s"), "alsa");
    // A missing key reads as an empty string, not as an error, so presence is asked of Exists.
    EXPECT_EQ(settings.Get("missing"), "");
    EXPECT_TRUE(settings.Exists("s"));
    EXPECT_FALSE(settings.Exists("missing"));
}

TEST(FluidSynthSoundfontsManager, TheDefaultSoundfontIsStoredByNameAndFoundInTheResources)
{
    CFluidSynthSoundfontsManager list(kSoundfontsA);
    // Only the file name decides here: the directory is dropped and "FluidR3_GM.sf2" is stored.
    // The ".bak" name below merely begins the same way and stays as given, and the repeated
    // TimGM6mb path is kept twice.
    list.Add("/somewhere/else/FluidR3_GM.sf2");
    list.Add("/usr/share/sounds/sf2/TimGM6mb.sf2");
    list.Add("FluidR3_GM.sf2.bak");
    list.Add("/usr/share/sounds/sf2/TimGM6mb.sf2");
    EXPECT_EQ(list.GetEntries(),
              (std::vector<std::string>{"FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2", "FluidR3_GM.sf2.bak",
                                        "/usr/share/sounds/sf2/TimGM6mb.sf2"}));
    EXPECT_TRUE(list.IsDefault(0));
    EXPECT_FALSE(list.IsDefault(1));
    // An index past the four entries is answered with false, and GetSoundfont(5) below with an
    // empty string.
    EXPECT_FALSE(list.IsDefault(9));
    // The stored name is resolved to the default soundfont's path at lookup, so the directory it
    // was added from plays no part.
    EXPECT_EQ(list.GetSoundfont(0), CFluidSynthDevice::GetDefaultSoundfontPath("FluidR3_GM.sf2").ToStdString());
    EXPECT_NE(list.GetSoundfont(0), "/somewhere/else/FluidR3_GM.sf2");
    EXPECT_EQ(list.GetSoundfont(1), "/usr/share/sounds/sf2/TimGM6mb.sf2");
    EXPECT_EQ(list.GetSoundfont(5), "");

    // Removal is by value and takes out both copies, leaving two of the four entries.
    list.Remove("/usr/share/sounds/sf2/TimGM6mb.sf2");
    EXPECT_EQ(list.GetEntries(), (std::vector<std::string>{"FluidR3_GM.sf2", "FluidR3_GM.sf2.bak"}));
    // Default replaces the list: the ".bak" entry goes too.
    list.Default();
    EXPECT_EQ(list.Compose(), "FluidR3_GM.sf2");
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(FluidSynthSoundfontsManager, ParseKeepsEmptyInnerEntriesAndComposeDropsLeadingOnes)
{
    struct Case
    {
        const char* pszText;
        std::vector<std::string> entries;
        const char* pszComposed;
    };
    // An empty entry between two names survives both ways. ";/b.sf2" is read as two entries but
    // composed as one, so reading the composed text again gives a shorter list. A trailing
    // separator adds no entry.
    const Case cases[] = {
        {"/a.sf2;;/b.sf2", {"/a.sf2", "", "/b.sf2"}, "/a.sf2;;/b.sf2"},
        {";/b.sf2", {"", "/b.sf2"}, "/b.sf2"},
        {"/a.sf2;", {"/a.sf2"}, "/a.sf2"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        CFluidSynthSoundfontsManager list(kSoundfontsA);
        list.Parse(c.pszText);
        EXPECT_EQ(list.GetEntries(), c.entries) << c.pszText;
        EXPECT_EQ(list.Compose(), c.pszComposed) << c.pszText;
    }
}

TEST(AudioUnitsViewSizesManager, OnlyWellFormedItemsKeepASize)
{
    struct Case
    {
        const char* pszText;
        std::map<std::string, std::pair<int, int>> expected;
    };
    // In the first case Q has one field too many and the last item has no name, so only P stays.
    // In the second, " +12px" reads as 12, "x" is no number, and 2147483648 is one above the
    // largest int, while -2147483648 just fits. That minimum is spelt as a subtraction because
    // 2147483648 itself is not an int.
    const Case cases[] = {
        {"P|100|200;Q|1|2|3;|5|6", {{"P", {100, 200}}}},
        {"A| +12px|-3;B|x|1;C|2147483648|1;D|1|-2147483648", {{"A", {12, -3}}, {"D", {1, -2147483647 - 1}}}},
        {"A|1|2;A|3|4", {{"A", {3, 4}}}},
        {"A|1", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        CAudioUnitsViewSizesManager sizes;
        sizes.SetSize("stale", CSize(1, 1));
        sizes.Parse(c.pszText);
        std::map<std::string, std::pair<int, int>> actual;
        for (const auto& [name, size] : c.expected) {
            EXPECT_TRUE(sizes.ContainsSize(name)) << c.pszText << ": " << name;
            actual[name] = {sizes.GetSize(name).cx, sizes.GetSize(name).cy};
        }
        EXPECT_EQ(actual, c.expected) << c.pszText;
        EXPECT_FALSE(sizes.ContainsSize("stale")) << c.pszText;
    }
    CAudioUnitsViewSizesManager sizes;
    sizes.Parse("P|100|200;Q|1|2|3");
    // The malformed Q was not stored, and an unknown name gives a size of zero by zero.
    EXPECT_EQ(sizes.GetSize("Q").cx, 0);
    EXPECT_EQ(sizes.GetSize("Q").cy, 0);
    // The size under an empty name does not reach the composed text, whereas a negative width
    // does. B is written before P although it was set later, since the output follows the names'
    // order.
    sizes.SetSize("", CSize(5, 6));
    sizes.SetSize("B", CSize(-1, 7));
    EXPECT_EQ(sizes.Compose(), "B|-1|7;P|100|200");
    EXPECT_EQ(CAudioUnitsViewSizesManager::Defaults().Compose(),
              "Garritan: ARIA Player|870|585;UVI: UVIWorkstation|721|650");
}

class SoundSettingsStore : public vq::test::ProfileFixture
{};

TEST_F(SoundSettingsStore, SavedStoresReadBackInAnotherProcess)
{
    {
        // The block ends the owner and the stores before the reading process starts.
        vq::test::SoundSettingsOwner owner(true);
        // Nothing is saved under 8380 in this test, so Load is expected to fall back to the
        // defaults.
        CFluidSynthSettingsManager loaded(8380);
        loaded.Load();
        EXPECT_EQ(loaded.Compose(), CFluidSynthSettingsManager::Defaults(8380).Compose()) << "the default";

        CFluidSynthSettingsManager settings(kSettingsA);
        // Loading first brings in the defaults; the two Set calls then add a driver and change the
        // gain from 0.2 to 0.5, and Save writes the whole set.
        settings.Load();
        settings.Set("audio.driver", std::string("file"));
        settings.Set("synth.gain", 0.5f);
        settings.Save();
        // This list is not loaded before the Add, so it is saved with the one entry and without
        // the default soundfont.
        CFluidSynthSoundfontsManager list(kSoundfontsA);
        list.Add("/usr/share/sounds/sf2/TimGM6mb.sf2");
        list.Save();
        CAudioUnitsViewSizesManager sizes;
        sizes.Load();
        sizes.SetSize("Organ", CSize(640, 480));
        sizes.Save();
    }

    QProcess reader;
    // The organisation and application names tell the probe which profile to read.
    reader.start(QStringLiteral(VQ_SOUND_SETTINGS_PROBE), {QString::fromUtf8(kOrganisation), QString::fromUtf8(App())});
    ASSERT_TRUE(reader.waitForFinished(30000)) << reader.errorString().toStdString();
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // Output that ends in a newline would otherwise yield an extra empty line and break the
    // comparison.
    const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("8364 audio.driver:file;synth.chorus.active:1;synth.chorus.depth:8.000000;"
                                        "synth.chorus.level:2.000000;synth.chorus.nr:3;synth.chorus.speed:0.300000;"
                                        "synth.gain:0.500000;synth.midi-bank-select:gs"),
                         QStringLiteral("8363 /usr/share/sounds/sf2/TimGM6mb.sf2"),
                         QStringLiteral("8375 Garritan: ARIA Player|870|585;Organ|640|480;UVI: UVIWorkstation|721|650"),
                     }));
}

} // namespace
