// The Audio Units plug-in lists: their settings strings read and written, the order rules of the
// rows, and the instruments added from the installed components.

#include "Playback/AudioUnits/AudioUnitsPluginsModel.h"
#include "Mac/MacOthers/System/MacAudioComponent.h"
#include "Playback/AudioUnits/AudioUnitsPluginsFuzzEntry.h"
#include "Support/FakeAudioComponents.h"
#include "Support/FuzzCorpus.h"
#include "Support/MessageCapture.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

using namespace vq;
using vq::test::ScopedMessageCapture;
namespace fake = vq::test;

namespace {

// Names in row order, the main one marked.
std::string Rows(const CAudioUnitsPluginsModel& model)
{
    // A star marks the main row, so the expected text shows both order and role: "M* Z b" is a
    // main M followed by two others.
    std::string rows;
    for (int i = 0; i < model.Count(); ++i)
        rows += std::string(i > 0 ? " " : "") + model.GetPlugin(i)->m_strName.GetString()
                + (model.GetPlugin(i)->IsMain() ? "*" : "");
    return rows;
}

TEST(AudioUnitsPluginsModelTest, SettingsStringsReadAndWriteBack)
{
    struct Case
    {
        const char* pszText;
        const char* pszRows;
        const char* pszWritten;
    };
    // The flags, type, subtype and manufacturer follow the name, five fields in all. "B|2|1|2|3|"
    // is dropped because its final bar opens a sixth, empty field. Z comes before b since byte
    // order puts capitals first. 4294967295 is the largest 32-bit value and is kept; 4294967296
    // does not fit, and its row is dropped rather than wrapped to 0.
    const Case cases[] = {
        {"", "", ""},
        {"Synth|3|1635085685|1684828960|1634758764;Piano|2|1635085685|0|0", "Synth* Piano",
         "Synth|3|1635085685|1684828960|1634758764;Piano|2|1635085685|0|0"},
        // Four fields, six fields and a flags field that is no number are skipped.
        {"A|2|1|2;B|2|1|2|3|4;C|x|1|2|3;D|2|1|2|3", "D", "D|2|1|2|3"},
        {"B|2|1|2|3|", "", ""},
        // The main read last wins row 0; an empty piece and a final ";" give nothing.
        {"A|3|1|2|3;;B|3|1|2|3;C|2|4|5|6;", "B* C", "B|3|1|2|3;C|2|4|5|6"},
        // Others in byte order behind the main one; a name already listed is refused.
        {"b|2|1|1|1;Z|2|1|1|1;M|3|1|1|1;b|2|9|9|9", "M* Z b", "M|3|1|1|1;Z|2|1|1|1;b|2|1|1|1"},
        {"Big|2|4294967295|0|0", "Big", "Big|2|4294967295|0|0"},
        {"Over|2|4294967296|0|0", "", ""},
    };
    for (const Case& c : cases) {
        CAudioUnitsPluginsModel model(CAudioUnitsPluginsModel::kLibraryProperty, nullptr);
        model.ParseProperties(c.pszText);
        // Checked apart from the written string, so a failure tells whether reading or writing
        // went wrong.
        EXPECT_EQ(Rows(model), c.pszRows) << c.pszText;
        EXPECT_EQ(model.ComposeProperties(), c.pszWritten) << c.pszText;
        for (int nRow = 0; nRow < model.Count(); ++nRow)
            EXPECT_TRUE(model.GetToolTip(nRow).isEmpty());
    }
    CAudioUnitsPluginsModel model(CAudioUnitsPluginsModel::kLibraryProperty, nullptr);
    model.ParseProperties("Synth|3|1635085685|1684828960|1634758764");
    const auto* pPlugin = model.GetAUPlugin(0);
    ASSERT_NE(pPlugin, nullptr);
    EXPECT_EQ(pPlugin->m_nSubType, kAudioUnitSubType_DLSSynth);
    // Clone() returns the base type. The cast proves that the copy is still an Audio Units
    // plug-in, and the manufacturer that the codes held by the derived class were copied with the
    // name.
    const std::unique_ptr<CNativePluginsModel::Plugin> pCopy = pPlugin->Clone();
    const auto* pAUCopy = dynamic_cast<const CAudioUnitsPluginsModel::AUPlugin*>(pCopy.get());
    ASSERT_NE(pAUCopy, nullptr);
    EXPECT_EQ(pAUCopy->m_nManufacturer, kAudioUnitManufacturer_Apple);
    EXPECT_EQ(pAUCopy->m_strName, pPlugin->m_strName);
    // The same empty tool tip must also come out of the Qt model interface that a view uses.
    EXPECT_TRUE(model.data(model.index(0), Qt::ToolTipRole).toString().isEmpty());
}

TEST(AudioUnitsPluginsModelTest, OnlyInstrumentsAreAddedOnceEach)
{
    // The fakes are registered before anything is counted or added, since AddMacPlugin looks its
    // plug-in up among the installed components.
    fake::ScopedFakeComponents fakes;
    CAudioUnitsPluginsModel model(CAudioUnitsPluginsModel::kLibraryProperty, nullptr);
    // A zero leaves that field of the description open, so this counts the test manufacturer's
    // instruments of any subtype. The later count opens the manufacturer as well and can therefore
    // not be smaller.
    const uint32_t nFakeInstruments =
        CMacAudioComponent::Count(kAudioUnitType_MusicDevice, 0, fake::kTestManufacturer, 0, 0);
    ScopedMessageCapture log;
    EXPECT_TRUE(model.AddMacPlugin(kAudioUnitType_MusicDevice, fake::kRecordingSubType, fake::kTestManufacturer));
    EXPECT_FALSE(model.AddMacPlugin(kAudioUnitType_MusicDevice, fake::kRecordingSubType, fake::kTestManufacturer))
        << "listed already";
    EXPECT_FALSE(model.AddMacPlugin(kAudioUnitType_MusicDevice, FourCharCode("none"), fake::kTestManufacturer));
    // A plug-in that is already listed and one that is not installed are both refused silently;
    // only the wrong type below leaves a message.
    EXPECT_TRUE(log.Messages().isEmpty());
    EXPECT_FALSE(model.AddMacPlugin(
        CMacAudioComponent(0, kAudioUnitType_Effect, fake::kEffectSubType, fake::kTestManufacturer, 0, 0)));
    EXPECT_EQ(log.Messages(), QStringList{QStringLiteral("Only adding plugin of type Music Device is allowed")});
    const uint32_t nInstalled = CMacAudioComponent::Count(kAudioUnitType_MusicDevice, 0, 0, 0, 0);
    ASSERT_GE(nInstalled, nFakeInstruments);
    // This overload takes an index into the installed components of the type. Indices start at 0,
    // so the count itself is one past the end and nInstalled - 1 is the last one.
    EXPECT_FALSE(model.AddMacPlugin(nInstalled, kAudioUnitType_MusicDevice));
    EXPECT_EQ(model.Count(), 1);
    // Works as long as the last installed instrument is not the recording one added above, which
    // would be refused as a duplicate. Keep that in mind when changing the order or the set of the
    // fakes.
    EXPECT_TRUE(model.AddMacPlugin(nInstalled - 1, kAudioUnitType_MusicDevice));
    ASSERT_EQ(model.Count(), 2);
    // The flags are compared as a whole, so an added plug-in carrying anything besides the
    // instrument flag would fail.
    EXPECT_EQ(model.GetAUPlugin(0)->m_nFlags, CNativePluginsModel::Plugin::kInstrument);
    EXPECT_EQ(model.GetAUPlugin(0)->m_nType, kAudioUnitType_MusicDevice);
}

TEST(AudioUnitsPluginsFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    // Runs the committed inputs through the same function the fuzzer calls, so an input that once
    // broke an invariant can be kept as an ordinary test.
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Playback/Corpus/AudioUnits", vq::test::FuzzAudioUnitsPlugins);
}

} // namespace
