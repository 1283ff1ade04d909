// The Audio Units host and device on the tests' fake instruments and the built-in output:
// loading the chain from the in-use list, MIDI to the instrument, the plug-in texts, the default
// plug-in lists and the failures with their exact log lines.

#include "Playback/AudioUnits/AudioUnitsHost.h"
#include "Mac/MacMFC/Dialog/VQQtSplashDialog.h"
#include "Mac/MacOthers/System/AudioUnit.h"
#include "Playback/AudioUnits/AiffFileWriter.h"
#include "Playback/AudioUnits/AudioUnitsDevice.h"
#include "Playback/AudioUnits/BuiltInAudioUnits.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Support/AudioUnitsSettings.h"
#include "Support/FakeAudioComponents.h"
#include "Support/MessageCapture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <array>

using namespace vq;
using vq::test::PluginEntry;
using vq::test::ScopedMessageCapture;
namespace fake = vq::test;

namespace {

using Event = std::array<uint32_t, 3>;

// Builds one row of the plug-in list for a fake instrument. Flags 3 marks the main row, which
// takes row 0 in the list model, and 2 an ordinary one. The type is fixed to the music device, so
// callers vary the name, the flags and the subtype.
std::string Fake(const char* pszName, int nFlags, uint32_t nSubType)
{
    return PluginEntry(pszName, nFlags, kAudioUnitType_MusicDevice, nSubType, fake::kTestManufacturer);
}

const std::string kRecording = Fake("Fake: Recording Instrument", 3, fake::kRecordingSubType);

// Compares whole strings, so a message with extra text around the wanted one is not counted. That
// lets a case demand an exact number of lines, zero included.
int Count(const QStringList& messages, const QString& text)
{
    return static_cast<int>(std::count(messages.begin(), messages.end(), text));
}

// A splash that still exists but is hidden counts as closed, because the widget must also be
// visible.
bool SplashOpen()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (qobject_cast<VQQtSplashDialog*>(pWidget) != nullptr && pWidget->isVisible())
            return true;
    return false;
}

// Members are destroyed in reverse order after the test body has ended, so hosts and devices local
// to a test are gone before the fake components, the settings and the environment are put back.
class AudioUnitsHostTest : public ::testing::Test
{
protected:
    // No sound server: the output paces its cycles itself.
    vq::test::ScopedEnvironment m_noPulse{"PULSE_SERVER", "unix:/nonexistent/pulse"};
    vq::test::ScopedEnvironment m_noAlsa{"ALSA_CONFIG_PATH", "/nonexistent/alsa.conf"};
    fake::AudioUnitsSettings m_settings;
    fake::ScopedFakeComponents m_fakes;
};

// Runs one host per row through its whole life: construct, initialise, start and stop if it came
// up, finalise. The rows share the settings and the record of the fakes, but each has its own host
// and its own message capture.
TEST_F(AudioUnitsHostTest, TheInUseListGivesTheChainAndTheFirstRowPlays)
{
    struct Case
    {
        const char* pszName;
        std::string inUse;
        // Includes the output, which is the last unit of the chain: an empty list gives 1, and a
        // list with any number of rows gives 2.
        int nUnits;
        // Rows behind the first are not loaded but reported, one message for each. Three rows
        // therefore give one instrument, one output and 2 messages.
        int nExtraRows;
        bool bInitialises;
        // Null means that no particular failure line is looked for.
        const char* pszLog;
    };
    // Kept in a variable because the expectation on Finalize() below singles out this row by
    // comparing the list string.
    const std::string kFailing = Fake("Fake: Failing Instrument", 3, fake::kFailingSubType);
    const Case cases[] = {
        {"empty list", "", 1, 0, true, nullptr},
        {"one instrument", kRecording, 2, 0, true, nullptr},
        {"three rows",
         kRecording + ";" + Fake("Fake: Async Instrument", 2, fake::kAsyncSubType) + ";"
             + Fake("Fake: V3 Instrument", 2, fake::kV3SubType),
         2, 2, true, nullptr},
        {"asynchronous only", Fake("Fake: Async Instrument", 3, fake::kAsyncSubType), 2, 0, true, nullptr},
        {"out of process", Fake("Fake: V3 Instrument", 3, fake::kV3SubType), 2, 0, true, nullptr},
        {"instantiation fails", kFailing, 2, 0, false, " Audio Unit plugin was not initialized."},
        {"initialisation fails", Fake("Fake: Stubborn Instrument", 3, fake::kStubbornSubType), 2, 0, false,
         "Fake: Stubborn Instrument Audio Unit plugin was not initialized."},
    };
    for (const Case& c : cases) {
        m_settings.SetInUse(c.inUse);
        // The capture starts before the host is constructed, so messages from the constructor
        // would be seen as well as those from Initialize().
        ScopedMessageCapture log;
        CAudioUnitsHost host;
        // The constructor registers the host in the static pointer, before any Initialize(). After
        // the loop the pointer must be null again, which shows that destroying the last host
        // cleared it.
        EXPECT_EQ(CAudioUnitsHost::sm_host, &host);
        EXPECT_EQ(host.Initialize(), c.bInitialises) << c.pszName;
        EXPECT_FALSE(SplashOpen()) << c.pszName << ": the splash closed once the units arrived";
        // Holds for the failing rows too: being created here does not mean being usable, and the
        // failed instrument still takes its place in the unit count.
        EXPECT_TRUE(host.AreUnitsCreated()) << c.pszName;
        ASSERT_EQ(host.GetUnitCount(), c.nUnits) << c.pszName;
        // Taken before the engine is started and the host finalised, so the counts below cover
        // construction and initialisation alone.
        const QStringList messages = log.Messages();
        EXPECT_EQ(Count(messages, QStringLiteral("Only one plugin is available at the same time")), c.nExtraRows)
            << c.pszName;
        // The line opens with the component's name. The unit that never came into being
        // contributes an empty name, hence the leading blank in its expected text, while the
        // stubborn one is named in full.
        if (c.pszLog != nullptr) {
            EXPECT_EQ(Count(messages, QString::fromUtf8(c.pszLog)), 1) << c.pszName;
        }
        // The output sits at the end of the chain: index 0 for the empty list, index 1 behind an
        // instrument. It is present even when the instrument failed.
        CAudioUnit* pOutput = host.GetUnit(c.nUnits - 1);
        ASSERT_NE(pOutput, nullptr) << c.pszName;
        EXPECT_EQ(pOutput->GetComponent().GetName(), CBuiltInAudioUnits::kOutputName) << c.pszName;
        // Volume and engine are checked only for a chain that initialised; the failing rows go
        // straight to Finalize().
        if (c.bInitialises) {
            EXPECT_FLOAT_EQ(pOutput->GetOutputVolume(), CAudioUnitsHost::kOutputVolume) << c.pszName;
            EXPECT_TRUE(host.StartEngine()) << c.pszName;
            EXPECT_TRUE(host.StopEngine()) << c.pszName;
        }
        // A unit that was never made cannot be uninitialised either.
        EXPECT_EQ(host.Finalize(), c.inUse != kFailing) << c.pszName;
        // The chain is emptied even when Finalize() reports false.
        EXPECT_EQ(host.GetUnitCount(), 0) << c.pszName;
    }
    EXPECT_EQ(CAudioUnitsHost::sm_host, nullptr);
    // The record has gathered the options of all rows by now. The check asks that some
    // instantiation was made out of process, not which one.
    const std::vector<uint32_t> options = m_fakes.Record().Options();
    EXPECT_NE(std::find(options.begin(), options.end(), kAudioComponentInstantiation_LoadOutOfProcess), options.end());
}

// Covers two different refusals: a loaded chain whose single unit is the output, where the unit
// itself rejects the MIDI event, and a host that was never initialised, where the host refuses
// before reaching any unit.
TEST_F(AudioUnitsHostTest, WithoutAnInstrumentMidiFailsAtTheOutputAndAnEmptyChainRefusesEverything)
{
    m_settings.SetInUse("");
    {
        // The inner block ends this host before the next one is constructed, so the two never
        // compete for the static host pointer.
        CAudioUnitsHost host;
        ASSERT_TRUE(host.Initialize());
        ASSERT_TRUE(host.StartEngine());
        ScopedMessageCapture log;
        // The word packs the status in the lowest byte: 0x90 is a note-on, 0x3C key 60 and 0x40
        // velocity 64. With no instrument in front, it reaches the output.
        EXPECT_FALSE(host.OnMidiMessage(0x00403C90));
        EXPECT_EQ(log.Messages(), QStringList{QStringLiteral(
                                      "SendMidiEvent() has failed for FluidSynth: Default Output. Error code: [-4]")});
    }

    // Initialize() is deliberately not called, so the chain has no units.
    CAudioUnitsHost empty;
    CAiffFileWriter writer(CString("/nonexistent-folder/a.aiff"));
    const QString kNotLoaded = QStringLiteral("Audio Units plugins was not loaded.");
    ScopedMessageCapture log;
    EXPECT_FALSE(empty.StartEngine());
    EXPECT_FALSE(empty.StopEngine());
    EXPECT_FALSE(empty.OnMidiMessage(0x00403C90));
    empty.SetPlaybackWriter(&writer);
    EXPECT_EQ(empty.GetPlaybackWriter(), nullptr) << "nothing attached";
    // The four lines belong to StartEngine, StopEngine, OnMidiMessage and SetPlaybackWriter, in
    // that order. Reading the writer back logs nothing.
    EXPECT_EQ(log.Messages(), (QStringList{kNotLoaded, kNotLoaded, kNotLoaded, kNotLoaded}));
}

// Sends the same note by two routes: straight to the host, which passes the bytes on unchanged,
// and through the device, which turns one note into two events.
TEST_F(AudioUnitsHostTest, TheWordGoesToTheInstrumentAndTheDeviceSendsTheExpressionFirst)
{
    m_settings.SetInUse(kRecording);
    CAudioUnitsDevice device;
    ASSERT_TRUE(device.Initialize());
    EXPECT_TRUE(device.GetHost().OnMidiMessage(0x7F403C90)) << "the top byte is ignored";
    EXPECT_EQ(m_fakes.Record().Events(), (std::vector<Event>{{0x90, 0x3C, 0x40}}));
    // The device first sends the velocity 0x40 as controller 11 (expression), then the note with
    // its velocity changed from 64 to 49. The record accumulates, so the expected list still
    // begins with the event sent directly to the host.
    EXPECT_TRUE(device.SendShortMessage(0x00403C90));
    EXPECT_EQ(m_fakes.Record().Events(), (std::vector<Event>{{0x90, 0x3C, 0x40}, {0xB0, 11, 0x40}, {0x90, 0x3C, 49}}));
    EXPECT_EQ(device.GetVolume(), std::nullopt);
    EXPECT_FALSE(device.SetVolume(0xFFFF));

    // A look-up past the chain finds nothing and changes nothing.
    ScopedMessageCapture log;
    // The chain holds the instrument at index 0 and the output at index 1, so 2 is the first index
    // past the end.
    EXPECT_EQ(device.GetHost().GetUnit(2), nullptr);
    EXPECT_EQ(log.Messages(), QStringList{QStringLiteral("Unit of index 2 is not created.")});
    EXPECT_EQ(device.GetHost().GetUnitCount(), 2);
    EXPECT_FALSE(device.OpenEditor(0, nullptr)) << "the fake instrument has no editor view";
    EXPECT_TRUE(device.Reset());
    EXPECT_TRUE(device.Finalize());
}

TEST_F(AudioUnitsHostTest, ThePlayerOpensAndClosesTheDeviceOfKindFour)
{
    m_settings.SetInUse(kRecording);
    ScopedMessageCapture log;
    CNativeSoundsDevice* hDevice = nullptr;
    // Kind 4 selects the Audio Units device, and 0 is the success result. The handle returned is
    // the very pointer that GetDevice(4) gives until the close.
    ASSERT_EQ(CNativeSoundsPlayer::MidiOutOpen(&hDevice, 4, 0, 0, 0), 0u);
    EXPECT_EQ(CNativeSoundsPlayer::GetInstance()->GetDevice(4), hDevice);
    EXPECT_TRUE(log.Contains(QStringLiteral("Audio Units Device was successfully initialized")));
    EXPECT_EQ(CNativeSoundsPlayer::MidiOutShortMsg(hDevice, 0x00643C90), 0u);
    uint32_t nVolume = 0;
    // The device reports no volume of its own, so both volume calls return 8 instead of 0.
    EXPECT_EQ(CNativeSoundsPlayer::MidiOutGetVolume(hDevice, &nVolume), 8u);
    EXPECT_EQ(CNativeSoundsPlayer::MidiOutSetVolume(hDevice, 0xFFFF), 8u);
    EXPECT_EQ(CNativeSoundsPlayer::MidiOutClose(hDevice), 0u);
    EXPECT_EQ(CNativeSoundsPlayer::GetInstance()->GetDevice(4), nullptr);
    // The record belongs to the fixture and can be read after the device has closed. Velocity 0x64
    // arrives unchanged here, whereas 0x40 became 49 in the test above, so the device's velocity
    // mapping is not a plain offset.
    EXPECT_EQ(m_fakes.Record().Events(), (std::vector<Event>{{0xB0, 11, 0x64}, {0x90, 0x3C, 0x64}}));
}

TEST(AudioUnitsHostTexts, PluginTextsReadOnlyThreeWholeNumbers)
{
    struct Case
    {
        const char* pszText;
        bool bRead;
    };
    // The whole text must be used up: a missing number, a trailing word and even a single trailing
    // blank make it invalid. The numbers of the good row are the decimal values of the three
    // constants compared below.
    const Case cases[] = {{"1635085685 1684828960 1634758764", true},
                          {"1635085685 1684828960", false},
                          {"1 2 3 x", false},
                          {"1 2 3 ", false},
                          {"", false}};
    for (const Case& c : cases) {
        uint32_t nType = 0;
        uint32_t nSubType = 0;
        uint32_t nManufacturer = 0;
        EXPECT_EQ(CAudioUnitsHost::StringToPlugin(CString(c.pszText), nType, nSubType, nManufacturer), c.bRead)
            << c.pszText;
        // The codes are compared only after a successful read; what a refused text leaves in them
        // is not part of the contract tested here.
        if (c.bRead) {
            EXPECT_EQ(nType, kAudioUnitType_MusicDevice);
            EXPECT_EQ(nSubType, kAudioUnitSubType_DLSSynth);
            EXPECT_EQ(nManufacturer, kAudioUnitManufacturer_Apple);
        }
    }
    EXPECT_STREQ(CAudioUnitsHost::PluginToString(kAudioUnitType_MusicDevice, kAudioUnitSubType_DLSSynth,
                                                 kAudioUnitManufacturer_Apple),
                 "1635085685 1684828960 1634758764");
}

TEST(AudioUnitsHostTexts, TheDefaultListsHoldTheBuiltInInstrument)
{
    const auto [strLibrary, strInUse] = CAudioUnitsHost::DefaultPluginsProperties();
    // The two lists differ in the flags alone: 2 in the library, and 3 in the in-use list, where
    // the instrument is the main row.
    EXPECT_STREQ(strLibrary, "FluidSynth: GM Instrument|2|1635085685|1684828960|1634758764");
    EXPECT_STREQ(strInUse, "FluidSynth: GM Instrument|3|1635085685|1684828960|1634758764");
    EXPECT_EQ(CAudioUnitsHost::GetDefaultPlugins(), std::vector<CString>{CString("1635085685 1684828960 1634758764")});
    // Neither product's plug-in is among the components here, and the search answers with an empty
    // string.
    EXPECT_TRUE(CAudioUnitsHost::FindAriaPlayerPlugin().IsEmpty());
    EXPECT_TRUE(CAudioUnitsHost::FindPersonalOrchestraPlugin().IsEmpty());
}

} // namespace
