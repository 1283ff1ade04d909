/*
 * Checks the FluidSynth playback device from the inside out: short and byte messages parsed into
 * FluidSynth events, the record of loaded soundfonts, and then the device itself. The device tests
 * store a driver string and a soundfont list first and construct the device afterwards, because
 * Initialize() reads them. The audio goes to a raw file in a temporary folder, which the last test
 * reads back to prove silence. Most checks go through FluidSynth's own getters, so they see what
 * the library really holds.
 */
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/FluidMidiEvent.h"
#include "Playback/Devices/SoundFontManager.h"
#include "Support/AudioAnalysis.h"
#include "Support/MessageCapture.h"
#include "Support/SoundSettingsOwner.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <fluidsynth.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace vq;

namespace {

constexpr const char* kTestSoundfont = VQ_TEST_SOUNDFONT;

TEST(FluidMidiEvent, ShortMessagesBecomeFluidSynthEvents)
{
    // Names the getters that apply to a row, since the same two data bytes mean different things
    // for different statuses.
    enum Field
    {
        kKeyVelocity,
        kKeyValue,
        kControlValue,
        kProgram,
        kPitch,
        kTypeOnly
    };
    struct Case
    {
        uint32_t nMessage;
        bool bParses;
        // For a refused message this is the type the event holds afterwards; -1 stands for the
        // type it had before parsing.
        int nType;
        int nChannel;
        Field field;
        int nFirst;
        int nSecond;
    };
    // The status is the lowest byte, followed by the two data bytes. 0x00643C93 splits into type
    // 0x90, channel 3, key 0x3C = 60 and velocity 0x64 = 100. The pitch wheel joins its data bytes
    // as 7-bit halves, low one first: 0x004000E0 gives 0x40 * 128 + 0 = 8192, the centre, and
    // 0x007F7FE0 gives 127 * 128 + 127 = 16383. Channel pressure has a single value, 0x45 = 69,
    // read through the program getter. System real-time messages keep the full status as type and
    // show its low four bits as channel.
    const Case cases[] = {
        {0x00643C93, true, 0x90, 3, kKeyVelocity, 60, 100},
        {0x00003C93, true, 0x90, 3, kKeyVelocity, 60, 0}, // velocity 0 stays a note-on
        {0x00403C80, true, 0x80, 0, kKeyVelocity, 60, 64},
        {0x00213CA1, true, 0xA0, 1, kKeyValue, 60, 33},
        {0x00500BB2, true, 0xB0, 2, kControlValue, 11, 80},
        {0x000028C5, true, 0xC0, 5, kProgram, 40, 0},
        {0x007F28C5, true, 0xC0, 5, kProgram, 40, 0}, // a stray second data byte is not read
        {0x000045DF, true, 0xD0, 15, kProgram, 69, 0},
        {0x004000E0, true, 0xE0, 0, kPitch, 8192, 0},
        {0x007F7FE0, true, 0xE0, 0, kPitch, 16383, 0},
        {0x000000E0, true, 0xE0, 0, kPitch, 0, 0},
        {0x000000FF, true, 0xFF, 15, kTypeOnly, 0, 0}, // system reset is handed on
        {0x000000F8, true, 0xF8, 8, kTypeOnly, 0, 0},
        {0x000000FD, false, 0, 0, kTypeOnly, 0, 0},
        {0x000000F4, false, -1, 0, kTypeOnly, 0, 0},
        {0x000000F0, false, -1, 0, kTypeOnly, 0, 0},
        {0x000000F6, false, 0xF0, 0, kTypeOnly, 0, 0}, // system common: read, not played
        {0x00003C40, false, -1, 0, kTypeOnly, 0, 0},   // a data byte where the status belongs
    };
    for (const Case& c : cases) {
        fluid::MidiEvent event;
        // A new event's initial type is read from the event itself, so the table need not know it.
        const int nUntouched = event.GetType();
        EXPECT_EQ(event.Parse(c.nMessage), c.bParses) << std::hex << c.nMessage;
        fluid_midi_event_t* p = event.Get();
        // Checked before refused rows are skipped, because a refusal may or may not have changed
        // the type: 0xF4 leaves it alone, while 0xF6 sets 0xF0.
        EXPECT_EQ(event.GetType(), c.nType < 0 ? nUntouched : c.nType) << std::hex << c.nMessage;
        if (!c.bParses)
            continue;
        EXPECT_EQ(fluid_midi_event_get_channel(p), c.nChannel) << std::hex << c.nMessage;
        switch (c.field) {
        case kKeyVelocity:
            EXPECT_EQ(fluid_midi_event_get_key(p), c.nFirst) << std::hex << c.nMessage;
            EXPECT_EQ(fluid_midi_event_get_velocity(p), c.nSecond) << std::hex << c.nMessage;
            break;
        case kKeyValue:
            EXPECT_EQ(fluid_midi_event_get_key(p), c.nFirst) << std::hex << c.nMessage;
            EXPECT_EQ(fluid_midi_event_get_value(p), c.nSecond) << std::hex << c.nMessage;
            break;
        case kControlValue:
            EXPECT_EQ(fluid_midi_event_get_control(p), c.nFirst) << std::hex << c.nMessage;
            EXPECT_EQ(fluid_midi_event_get_value(p), c.nSecond) << std::hex << c.nMessage;
            break;
        case kProgram:
            EXPECT_EQ(fluid_midi_event_get_program(p), c.nFirst) << std::hex << c.nMessage;
            break;
        case kPitch:
            EXPECT_EQ(fluid_midi_event_get_pitch(p), c.nFirst) << std::hex << c.nMessage;
            break;
        case kTypeOnly:
            break;
        }
    }
}

TEST(FluidMidiEvent, ByteMessagesMustHaveTheSizeOfTheirStatus)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        bool bParses;
    };
    // The right size is necessary but not sufficient. 0x90 with two bytes is too short and 0xC0
    // with three too long, but 0xF2 with three bytes has its proper length and is still refused,
    // as system common messages are not played.
    const Case cases[] = {
        {{0x90, 60, 100}, true}, {{0x90, 60}, false}, {{0xC0, 1, 2}, false}, {{0xF2, 1, 2}, false},
        {{0xF1, 1}, false},      {{0xFE}, true},      {{0xF0, 1, 2}, false}, {{0x7F}, false},
    };
    for (const Case& c : cases) {
        fluid::MidiEvent event;
        EXPECT_EQ(event.Parse(c.bytes), c.bParses) << int(c.bytes[0]) << " of " << c.bytes.size();
    }
    fluid::MidiEvent event;
    // No bytes at all is a caller's error and throws, unlike a malformed message, which returns
    // false.
    EXPECT_THROW(event.Parse(std::vector<uint8_t>{}), std::out_of_range);
    // Pairs of status byte and expected length, status included. Zero means no fixed length is
    // known: undefined statuses, the start of a system exclusive message, and data bytes below
    // 0x80.
    const uint8_t sizes[][2] = {{0x85, 3}, {0xAF, 3}, {0xBF, 3}, {0xEF, 3}, {0xC0, 2}, {0xD3, 2},
                                {0xF1, 2}, {0xF2, 3}, {0xF3, 2}, {0xF6, 1}, {0xF7, 1}, {0xFF, 1},
                                {0xF4, 0}, {0xF5, 0}, {0xF0, 0}, {0x00, 0}, {0x7F, 0}};
    for (const auto& size : sizes)
        EXPECT_EQ(fluid::MidiEvent::GetMessageSize(size[0]), size[1]) << int(size[0]);
}

// The id identifies an entry and the name does not: one file may be listed under several ids, but
// an id is taken once. Look-ups by name or condition give the first match in the order of adding.
TEST(SoundFontManager, SoundfontsAreKnownByTheSynthesisersId)
{
    SoundFontManager manager;
    EXPECT_EQ(manager.Last(), nullptr);
    EXPECT_TRUE(manager.Add({3, "/a.sf2"}));
    // Id 3 is taken, so the second name is refused and does not replace the first.
    EXPECT_FALSE(manager.Add({3, "/b.sf2"}));
    EXPECT_TRUE(manager.Add({4, "/a.sf2"}));
    EXPECT_TRUE(manager.Add({5, "/c.sf2"}));
    ASSERT_EQ(manager.Count(), 3u);
    EXPECT_EQ(manager.Get(3)->name, "/a.sf2") << "the first name is kept";
    EXPECT_EQ(manager.Get("/a.sf2")->id, 3);
    EXPECT_EQ(manager.Get(9), nullptr);
    EXPECT_EQ(manager.Get("/b.sf2"), nullptr);
    EXPECT_EQ(manager.Last()->id, 5);
    // Ids 4 and 5 both satisfy the condition; the earlier entry is returned.
    EXPECT_EQ(manager.Find([](const SoundFont& s) { return s.id > 3; })->id, 4);
    // Equality looks at the id and ignores the name.
    EXPECT_TRUE((SoundFont{4, "x"} == SoundFont{4, "y"}));
    // Two entries bear this name, ids 3 and 4. Removing by name drops the first, and id 4 is found
    // under the name afterwards.
    EXPECT_TRUE(manager.Remove("/a.sf2"));
    EXPECT_EQ(manager.Count(), 2u) << "only the soundfont with the first match's id goes";
    EXPECT_EQ(manager.Get("/a.sf2")->id, 4);
    EXPECT_FALSE(manager.Remove("/b.sf2"));
}

// "Soundfont A" rendering into a raw file, so that it opens without a sound server.
class FluidSynthDeviceTest : public ::testing::Test
{
protected:
    // Settings are written as name:value pairs separated by semicolons, so callers can append
    // their own after a further semicolon.
    std::string FileDriver() const
    {
        return "audio.driver:file;audio.file.type:raw;audio.file.name:"
               + m_dir.filePath(QStringLiteral("out.raw")).toStdString();
    }

    QTemporaryDir m_dir;
    vq::test::SoundSettingsOwner m_settings{false};
};

TEST_F(FluidSynthDeviceTest, StoredSettingsReachFluidSynthByTheirType)
{
    // The unknown name in the middle must neither stop the reading nor be created; the polyphony
    // behind it still has to arrive, converted from text to an integer.
    m_settings.SetDevice(0, FileDriver() + ";no.such.setting:5;synth.polyphony:77", kTestSoundfont);
    CFluidSynthDevice device(CNativeSoundsDevice::kSoundfontA, 8364, 8363);
    ASSERT_TRUE(device.Initialize());
    fluid_settings_t* pSettings = device.GetSettings();
    // The driver string does not mention the gain or the chorus, so these values show what the
    // device uses without an entry there.
    double dGain = 0.0;
    ASSERT_EQ(fluid_settings_getnum(pSettings, "synth.gain", &dGain), FLUID_OK);
    EXPECT_DOUBLE_EQ(dGain, 0.2);
    double dSpeed = 0.0;
    fluid_settings_getnum(pSettings, "synth.chorus.speed", &dSpeed);
    EXPECT_NEAR(dSpeed, 0.3, 1e-6);
    const struct
    {
        const char* pszName;
        int nValue;
    } ints[] = {{"synth.chorus.nr", 3},
                {"synth.chorus.active", 1},
                {"synth.polyphony", 77},
                {"synth.dynamic-sample-loading", 1}};
    for (const auto& setting : ints) {
        // Starts at a value that no row expects, so a setting that could not be read cannot pass
        // by accident.
        int nValue = -1;
        EXPECT_EQ(fluid_settings_getint(pSettings, setting.pszName, &nValue), FLUID_OK) << setting.pszName;
        EXPECT_EQ(nValue, setting.nValue) << setting.pszName;
    }
    EXPECT_EQ(fluid_settings_str_equal(pSettings, "synth.midi-bank-select", "gs"), 1);
    EXPECT_EQ(fluid_settings_str_equal(pSettings, "audio.file.type", "raw"), 1);
    EXPECT_EQ(fluid_settings_get_type(pSettings, "no.such.setting"), FLUID_NO_TYPE);

    // The list of drivers depends on how FluidSynth was built; the test needs a library with both
    // the file and the JACK driver.
    const std::vector<std::string> drivers = fluid::GetAvailableSettingsValues(pSettings, "audio.driver");
    EXPECT_NE(std::find(drivers.begin(), drivers.end(), "file"), drivers.end());
    EXPECT_NE(std::find(drivers.begin(), drivers.end(), "jack"), drivers.end());
    const std::vector<std::string> keys = fluid::GetAvailableSettingsKeys(pSettings);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "synth.gain"), keys.end());
    EXPECT_TRUE(fluid::GetAvailableSettingsValues(pSettings, "no.such.setting").empty());
}

TEST_F(FluidSynthDeviceTest, SoundfontsLoadUnloadAndSurviveAReset)
{
    // The same file twice in the list: the synthesiser gives each load its own id, so both count.
    m_settings.SetDevice(0, FileDriver(), std::string(kTestSoundfont) + ";" + kTestSoundfont);
    CFluidSynthDevice device(CNativeSoundsDevice::kSoundfontA, 8364, 8363);
    EXPECT_FALSE(device.LoadSoundFont(kTestSoundfont, true)) << "no synthesiser yet";
    ASSERT_TRUE(device.Initialize());
    EXPECT_EQ(fluid_synth_sfcount(device.GetSynth()), 2);
    EXPECT_EQ(device.GetSoundFonts().Count(), 2u);
    // Unloading by name removes one of the two loads, from the synthesiser and from the record
    // alike.
    device.UnloadSoundFont(kTestSoundfont);
    EXPECT_EQ(fluid_synth_sfcount(device.GetSynth()), 1);
    EXPECT_EQ(device.GetSoundFonts().Count(), 1u);
    // An unknown name leaves the synthesiser as it was.
    device.UnloadSoundFont("/not/loaded.sf2");
    EXPECT_EQ(fluid_synth_sfcount(device.GetSynth()), 1);

    // The synthesiser is rebuilt; the record keeps what it had and adds only new ids.
    ASSERT_TRUE(device.Reset());
    // Back to 2, although one had been unloaded, since the stored list is loaded anew. The record
    // is compared with "at least" because it may hold earlier ids next to the new ones.
    EXPECT_EQ(fluid_synth_sfcount(device.GetSynth()), 2);
    EXPECT_GE(device.GetSoundFonts().Count(), 2u);
    EXPECT_TRUE(device.OnMidiMessage(0x00643C90));
    // A system exclusive start is refused by the parser, so the device reports false even while it
    // is running.
    EXPECT_FALSE(device.OnMidiMessage(0x000000F0));
    EXPECT_TRUE(device.Finalize());
    // Finalising gives up the synthesiser, and the same note that was played a moment ago is now
    // refused.
    EXPECT_EQ(device.GetSynth(), nullptr);
    EXPECT_FALSE(device.OnMidiMessage(0x00643C90)) << "nothing plays once finalised";
    EXPECT_EQ(device.GetVolume(), std::nullopt);
    EXPECT_FALSE(device.SetVolume(0xFFFF));
}

TEST_F(FluidSynthDeviceTest, AMissingOrDamagedSoundfontLeavesASilentDeviceAndAWarning)
{
    QFile truncated(m_dir.filePath(QStringLiteral("truncated.sf2")));
    QFile whole(QString::fromUtf8(kTestSoundfont));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // Writes the first half of a good soundfont, so the file begins correctly and breaks off. It
    // is closed before use so that the data is on disk when the device opens it.
    truncated.write(whole.read(whole.size() / 2));
    truncated.close();
    const std::string lists[] = {m_dir.filePath(QStringLiteral("missing.sf2")).toStdString(),
                                 truncated.fileName().toStdString(), ""};
    for (const std::string& list : lists) {
        // The rounds share one output file name, so the file must be read before the next device
        // starts writing.
        m_settings.SetDevice(0, FileDriver(), list);
        vq::test::ScopedMessageCapture log;
        CFluidSynthDevice device(CNativeSoundsDevice::kSoundfontA, 8364, 8363);
        // Missing soundfonts are not an error for Initialize(): the device opens and merely warns.
        EXPECT_TRUE(device.Initialize()) << list;
        EXPECT_EQ(fluid_synth_sfcount(device.GetSynth()), 0) << list;
        EXPECT_EQ(device.GetSoundFonts().Count(), 0u) << list;
        EXPECT_TRUE(log.Contains(QStringLiteral("FluidSynth Device has no soundfont"))) << list;
        // The empty list has nothing that could fail to load, so it gives the general warning but
        // not this one.
        if (!list.empty()) {
            EXPECT_TRUE(log.Contains(QStringLiteral("does not load"))) << list;
        }
        // A note sent to it finds no instrument and renders as silence (the 16-bit output's
        // dither alone, some 90 dB down).
        EXPECT_FALSE(device.OnMidiMessage(0x007F3C90)) << list;
        // Gives the file driver time to render; the length check below relies on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Closes the output before the file is read.
        device.Finalize();
        const vq::test::audio::Sound sound =
            vq::test::audio::ReadRaw16(m_dir.filePath(QStringLiteral("out.raw")).toStdString(), 2, 44100.0);
        // Guards the silence check: an empty file would pass for silent.
        EXPECT_GT(sound.Seconds(), 0.1) << list;
        // 1e-4 is 80 dB below full scale, which lets the dither through but not an audible note.
        EXPECT_LT(vq::test::audio::Rms(sound, 0.0, sound.Seconds()), 1e-4) << list;
    }
}

} // namespace
