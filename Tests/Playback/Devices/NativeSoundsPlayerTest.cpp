/*
 * Exercises the sound-font and plug-in devices by three routes: the player's MidiOut procedures,
 * the timer core with those procedures registered, and device objects driven directly. A
 * successful open hands back, as the handle, the very pointer the player keeps for that device
 * number, so a handle is good only while the player still holds that device. The player is a
 * single object shared by the whole process, so devices opened here are closed again before a test
 * ends, and the tests that call DeleteDevices run in a child process because nothing can be opened
 * after it. The core numbers the devices one higher than the player does, with its bit 1 standing
 * for player device 0. Message words carry the status in the low byte, then the two data bytes,
 * and the core's device number in the top byte.
 */
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "MIDI/Timer/MidiDev.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/Profile.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/NativeSoundsDevice.h"
#include "Support/MessageCapture.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundSettingsOwner.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstring>
#include <string>
#include <vector>

using namespace vq;
using Player = CNativeSoundsPlayer;

namespace {

// The stored settings of a sound-font device that renders into a raw file of the folder.
std::string RawFileOutput(const QTemporaryDir& dir, const char* pszName)
{
    // Settings are name:value pairs joined by semicolons. With the file driver a device can open
    // on a machine that has no sound server, which the tests that need a working device rely on.
    return "audio.driver:file;audio.file.type:raw;audio.file.name:"
           + dir.filePath(QString::fromLatin1(pszName)).toStdString();
}

TEST(NativeSoundsPlayer, CapabilitiesNameTheFiveSoftwareDevices)
{
    EXPECT_EQ(Player::MidiOutGetNumDevs(), 5u);
    struct Case
    {
        uint32_t nDevice;
        const char* pszName;
        uint32_t nSupport;
    };
    // The support value is the one field besides the name that differs between the kinds: 5 for
    // the four sound fonts, 0 for the last device.
    const Case cases[] = {{0, "Soundfont A", 5},
                          {1, "Soundfont B", 5},
                          {2, "Soundfont C", 5},
                          {3, "Soundfont D", 5},
                          {4, "Audio Units", 0}};
    for (const Case& c : cases) {
        tagMIDIOUTCAPSA caps;
        // The fill makes untouched bytes visible: a field the call forgets keeps 0xAB and fails a
        // check below, where a zeroed record would hide it.
        std::memset(&caps, 0xAB, sizeof caps);
        ASSERT_EQ(Player::MidiOutGetDevCaps(c.nDevice, &caps, 44), 0u) << c.nDevice;
        EXPECT_STREQ(caps.szPname, c.pszName);
        // The longest name is 11 characters, so a zero in the last byte shows the whole name field
        // was written and not just the text with its terminator.
        EXPECT_EQ(caps.szPname[31], 0) << "zero-filled";
        EXPECT_EQ(caps.wTechnology, 7) << c.nDevice;
        // Adding the three fields tests them at once; one left at the fill pattern would make the
        // sum differ from 0.
        EXPECT_EQ(caps.wVoices + caps.wNotes + caps.wChannelMask, 0) << c.nDevice;
        EXPECT_EQ(caps.dwSupport, c.nSupport) << c.nDevice;
    }
    struct Bad
    {
        uint32_t nDevice;
        bool bRecord;
        uint32_t nSize;
        MMRESULT nResult;
    };
    // The size has to be exactly 44, so one less and one more are both refused with 11, as is a
    // missing record. The last case has a bad number and a bad size together and expects 11, so
    // the size is judged before the device number, the reverse of MidiOutOpen's order.
    const Bad bad[] = {{0, true, 43, 11}, {0, true, 45, 11}, {0, false, 44, 11}, {5, true, 44, 2}, {5, true, 43, 11}};
    for (const Bad& b : bad) {
        tagMIDIOUTCAPSA caps;
        std::memset(&caps, 0xAB, sizeof caps);
        EXPECT_EQ(Player::MidiOutGetDevCaps(b.nDevice, b.bRecord ? &caps : nullptr, b.nSize), b.nResult)
            << b.nDevice << " size " << b.nSize;
        // The cast matters: where char is signed, 0xAB reads back as a negative number and would
        // not equal the int 0xAB.
        EXPECT_EQ(static_cast<unsigned char>(caps.szPname[0]), 0xAB) << "nothing written";
    }
    // These two names are also what the output mask falls back on when no names are stored, the
    // 0b110 case of the mask test.
    EXPECT_EQ(Player::GetDefaultDevicesNames(), (std::vector<CString>{"Soundfont A", "Soundfont B"}));
}

TEST(NativeSoundsPlayer, ProceduresRejectBadNumbersAndNullHandles)
{
    CNativeSoundsDevice* hDevice = nullptr;
    EXPECT_EQ(Player::MidiOutOpen(nullptr, 7, 0, 0, 0), 2u) << "the number is checked first";
    EXPECT_EQ(Player::MidiOutOpen(&hDevice, 5, 0, 0, 0), 2u);
    // Here the number is valid, so the missing place for the handle is what earns 11.
    EXPECT_EQ(Player::MidiOutOpen(nullptr, 0, 0, 0, 0), 11u);
    uint32_t nVolume = 0;
    EXPECT_EQ(Player::MidiOutClose(nullptr), 5u);
    EXPECT_EQ(Player::MidiOutReset(nullptr), 5u);
    EXPECT_EQ(Player::MidiOutShortMsg(nullptr, 0x00643C90), 5u);
    EXPECT_EQ(Player::MidiOutGetVolume(nullptr, &nVolume), 5u);
    EXPECT_EQ(Player::MidiOutSetVolume(nullptr, 0xFFFF), 5u);
}

class NativeSoundsPlayerDevices : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    vq::test::SoundSettingsOwner m_settings{false};
    // No JACK server is started for a client that finds none.
    vq::test::ScopedEnvironment m_noJackStart{"JACK_NO_START_SERVER", "1"};
};

// Walks one device through its whole life on a single handle: the handle must survive a reset,
// since the same one is used for a note and for closing afterwards.
TEST_F(NativeSoundsPlayerDevices, ASoundfontDeviceOpensPlaysResetsAndCloses)
{
    m_settings.SetDevice(1,
                         "audio.driver:file;audio.file.type:raw;audio.file.name:"
                             + m_dir.filePath(QStringLiteral("b.raw")).toStdString(),
                         VQ_TEST_SOUNDFONT);
    vq::test::ScopedMessageCapture log;
    CNativeSoundsDevice* hDevice = nullptr;
    ASSERT_EQ(Player::MidiOutOpen(&hDevice, 1, 0, 0, 0), 0u);
    CNativeSoundsDevice* pDevice = Player::GetInstance()->GetDevice(1);
    ASSERT_EQ(hDevice, pDevice);
    EXPECT_EQ(pDevice->GetType(), CNativeSoundsDevice::kSoundfontB);
    // The two property ids are particular to this kind; Soundfont A is built with 8364 and 8363
    // instead.
    EXPECT_EQ(static_cast<CFluidSynthDevice*>(pDevice)->GetSettingsPropertyId(), 8380u);
    EXPECT_EQ(static_cast<CFluidSynthDevice*>(pDevice)->GetSoundfontPropertyId(), 8379u);
    // The log counts devices from 1, so player device 1 reports itself as Device 2, while device 0
    // logs no number at all.
    EXPECT_TRUE(log.Contains(QStringLiteral("FluidSynth Device 2 was successfully initialized")));

    struct Case
    {
        uint32_t nMessage;
        MMRESULT nResult;
    };
    // Accepted with 0 are a note-on for key 60 at velocity 100, the same key at velocity 0, and a
    // program change to 40 (0x28). Refused with 67 are the system bytes F0, FD and F4, and a word
    // whose low byte 0x40 has its top bit clear and so is no status byte.
    const Case words[] = {{0x00643C90, 0},  {0x00003C90, 0},  {0x000028C0, 0}, {0x000000F0, 67},
                          {0x000000FD, 67}, {0x000000F4, 67}, {0x00003C40, 67}};
    for (const Case& c : words)
        EXPECT_EQ(Player::MidiOutShortMsg(hDevice, c.nMessage), c.nResult) << std::hex << c.nMessage;
    // The starting value 123 shows that the unsupported query leaves the caller's variable alone.
    uint32_t nVolume = 123;
    EXPECT_EQ(Player::MidiOutGetVolume(hDevice, &nVolume), 8u);
    EXPECT_EQ(nVolume, 123u);
    EXPECT_EQ(Player::MidiOutSetVolume(hDevice, 0xFFFF), 8u);
    EXPECT_FALSE(pDevice->OpenEditor(1, nullptr)) << "a sound-font device has no editor";
    EXPECT_FALSE(pDevice->CloseEditor(1));
    EXPECT_FALSE(pDevice->IsEditorOpen(1));

    EXPECT_EQ(Player::MidiOutReset(hDevice), 0u);
    EXPECT_TRUE(log.Contains(QStringLiteral("FluidSynth Device 2 was successfully reset")));
    EXPECT_EQ(Player::MidiOutShortMsg(hDevice, 0x00643C90), 0u) << "the rebuilt synthesiser plays";
    EXPECT_EQ(Player::MidiOutClose(hDevice), 0u);
    EXPECT_EQ(Player::GetInstance()->GetDevice(1), nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("FluidSynth Device 2 was successfully closed")));
}

TEST_F(NativeSoundsPlayerDevices, ADeviceThatCannotInitialiseIsNotOpened)
{
    // Without a sound server and with the stored settings naming no driver, no driver opens. (The
    // plug-in device opens without one: its output paces itself.)
    vq::test::ScopedEnvironment noPulse("PULSE_SERVER", "unix:/nonexistent/pulse");
    m_settings.SetDevice(0, "", VQ_TEST_SOUNDFONT);
    struct Case
    {
        uint32_t nDevice;
        const char* pszLog;
    };
    const Case cases[] = {{0, "FluidSynth Device initialization failed"}};
    for (const Case& c : cases) {
        vq::test::ScopedMessageCapture log;
        // The handle starts as a marker that is compared but never dereferenced. It proves that a
        // failed open does not write to the caller's handle, not even null, so a caller must go by
        // the result and not by the handle.
        auto* hDevice = reinterpret_cast<CNativeSoundsDevice*>(0x1);
        EXPECT_EQ(Player::MidiOutOpen(&hDevice, c.nDevice, 0, 0, 0), 68u) << c.nDevice;
        EXPECT_EQ(hDevice, reinterpret_cast<CNativeSoundsDevice*>(0x1)) << c.nDevice;
        EXPECT_EQ(Player::GetInstance()->GetDevice(static_cast<int>(c.nDevice)), nullptr) << c.nDevice;
        EXPECT_TRUE(log.Contains(QString::fromUtf8(c.pszLog))) << c.nDevice;
    }
}

TEST_F(NativeSoundsPlayerDevices, DeletingTheDevicesLeavesEveryKindEmpty)
{
    m_settings.SetDevice(0,
                         "audio.driver:file;audio.file.type:raw;audio.file.name:"
                             + m_dir.filePath(QStringLiteral("a.raw")).toStdString(),
                         VQ_TEST_SOUNDFONT);
    // The player lives for the process, so its end is shown in a process of its own; a process
    // started afresh, so that what the earlier tests of this program left allocated (the font
    // and glib caches of their windows) is not counted against its exit by a leak check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, whose failed expectations the parent would not see, so each
    // outcome is gathered in bOk and passed on as the exit code. The loop runs to 5, one past the
    // last device number, and null is expected there too. The final open must answer 68, the
    // result of a device that cannot initialise, because deleting the devices is final for the
    // player.
    EXPECT_EXIT(
        {
            CNativeSoundsDevice* hDevice = nullptr;
            bool bOk = Player::MidiOutOpen(&hDevice, 0, 0, 0, 0) == 0;
            Player::GetInstance()->DeleteDevices();
            for (int nKind = 0; nKind <= 5; ++nKind)
                bOk = bOk && Player::GetInstance()->GetDevice(nKind) == nullptr;
            bOk = bOk && Player::MidiOutOpen(&hDevice, 0, 0, 0, 0) == 68;
            std::exit(bOk ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A second opening of a kind replaces its device, which goes: the first handle then reaches
// nothing, and each procedure refuses it as it refuses null.
TEST_F(NativeSoundsPlayerDevices, AHandleWhoseDeviceWasReplacedIsRefused)
{
    m_settings.SetDevice(1, RawFileOutput(m_dir, "b.raw"), VQ_TEST_SOUNDFONT);
    CNativeSoundsDevice* hFirst = nullptr;
    CNativeSoundsDevice* hSecond = nullptr;
    ASSERT_EQ(Player::MidiOutOpen(&hFirst, 1, 0, 0, 0), 0u);
    ASSERT_EQ(Player::MidiOutOpen(&hSecond, 1, 0, 0, 0), 0u);
    // The rest depends on two different values: were the new device placed at the old one's
    // address, the old handle would simply name the new device. From here hFirst is only passed as
    // a value, as its object is gone.
    ASSERT_NE(hFirst, hSecond);
    uint32_t nVolume = 0;
    EXPECT_EQ(Player::MidiOutShortMsg(hFirst, 0x00643C90), 5u);
    // The answer is 5 and not the 8 an open sound-font device gives, so the handle is checked
    // before the question of volume support.
    EXPECT_EQ(Player::MidiOutGetVolume(hFirst, &nVolume), 5u);
    EXPECT_EQ(Player::MidiOutSetVolume(hFirst, 0xFFFF), 5u);
    EXPECT_EQ(Player::MidiOutReset(hFirst), 5u);
    EXPECT_EQ(Player::MidiOutClose(hFirst), 5u);
    EXPECT_EQ(Player::GetInstance()->GetDevice(1), hSecond) << "refusing the old handle leaves the new device open";
    EXPECT_EQ(Player::MidiOutShortMsg(hSecond, 0x00643C90), 0u);
    EXPECT_EQ(Player::MidiOutClose(hSecond), 0u);
}

// The timer core with the player's procedures registered, as the program loads it.
class SoundThroughTheCore : public vq::test::ProfileFixture
{
protected:
    void SetUp() override
    {
        vq::test::ProfileFixture::SetUp();
        // Registering comes before loading, because the core picks its output devices up from the
        // registered procedures when it loads.
        Player::RegisterProcedures();
        ASSERT_TRUE(CMidiTimerDll::LoadDLL(nullptr, nullptr));
    }
    void TearDown() override
    {
        // Sound goes off while the procedures are still registered, so that the core can close its
        // devices through them. Loading again after they are cleared leaves the core without
        // output devices for whichever test follows.
        CMidiTimerDll::DisableSound();
        CMidiTimerDll::SetCustomProcedures({});
        CMidiTimerDll::LoadDLL(nullptr, nullptr);
        vq::test::ProfileFixture::TearDown();
    }

    QTemporaryDir m_dir;
    vq::test::SoundSettingsOwner m_settings{false};
    // Fixture members are constructed before SetUp and destroyed after TearDown, so both variables
    // hold while the core loads, opens and closes devices.
    vq::test::ScopedEnvironment m_noJackStart{"JACK_NO_START_SERVER", "1"};
    vq::test::ScopedEnvironment m_noPulse{"PULSE_SERVER", "unix:/nonexistent/pulse"};
};

TEST_F(SoundThroughTheCore, TheStoredOutputNamesGiveTheDeviceMask)
{
    struct Case
    {
        const char* pszStored;
        uint32_t dwMask;
    };
    // Each name sets the bit of its player number plus one. Soundfont C is device 2 and gives bit
    // 3, Soundfont A is device 0 and gives bit 1, together 0b1010. The order of the names does not
    // matter, and both line endings and a trailing one are accepted.
    const Case cases[] = {
        {nullptr, 0b110}, // "Soundfont A" and "Soundfont B"
        {"Soundfont C\nSoundfont A", 0b1010},
        {"Audio Units\r\nSoundfont D\r\n", 0b110000},
        {"Internal Playback", 0b100000}, // no device of that name: the last one
        {"Elsewhere", 0b100000},
    };
    for (const Case& c : cases) {
        // The case without stored names has to come first, since a stored value stays in the
        // profile for the cases after it.
        if (c.pszStored != nullptr)
            Store().SetString("Midi Devs", "OutDevNames", c.pszStored);
        EXPECT_EQ(GetOutputDeviceMaskFromSettings(), c.dwMask) << (c.pszStored ? c.pszStored : "(none)");
    }
    // Clearing the procedures and loading again takes the devices away, and then even the fallback
    // to the last device yields no bit.
    CMidiTimerDll::SetCustomProcedures({});
    CMidiTimerDll::LoadDLL(nullptr, nullptr);
    EXPECT_EQ(GetOutputDeviceMaskFromSettings(), 0u) << "no output device at all";
}

TEST_F(SoundThroughTheCore, WithoutAnAudioDriverTheDevicesStayClosedAndSwallowTheirWords)
{
    // The stored settings name no driver, and no sound server runs.
    m_settings.SetDevice(0, "", VQ_TEST_SOUNDFONT);
    // Both devices need such settings because the mask for an empty profile names Soundfont A and
    // Soundfont B, and both failures are looked for in the log.
    m_settings.SetDevice(1, "", VQ_TEST_SOUNDFONT);
    vq::test::ScopedMessageCapture log;
    CMidiTimerDll::EnableSound(GetOutputDeviceMaskFromSettings());
    EXPECT_EQ(Player::GetInstance()->GetDevice(0), nullptr);
    EXPECT_EQ(Player::GetInstance()->GetDevice(1), nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("FluidSynth Device initialization failed")));
    EXPECT_TRUE(log.Contains(QStringLiteral("FluidSynth Device 2 initialization failed")));
    // Top bytes 1 and 2 address the two devices that failed to open. Nothing is asserted about
    // these calls; the test passes if they return.
    CMidiTimerDll::MidiMessage(0x01643C90, 0);
    CMidiTimerDll::MidiMessage(0x02643C90, 0);
    CMidiTimerDll::AllNotesOff();
}

// The program's end deletes the devices while the core's slots hold one of them: the core's
// later words, silencing and closing reach no deleted device, and neither does its old handle.
// In a process of its own, as the player lives for the process.
TEST_F(SoundThroughTheCore, DeletedDevicesAreReachedNeitherThroughTheCoreNorByTheirHandles)
{
    m_settings.SetDevice(0, RawFileOutput(m_dir, "a.raw"), VQ_TEST_SOUNDFONT);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the program afresh and runs this test from its fixture on, so
    // the child has its own registered procedures and player. The old handle must be fetched
    // before DeleteDevices and is afterwards only handed over as a value. Enabling sound again
    // meets a player that refuses to open, and the core has to cope with that as well.
    EXPECT_EXIT(
        {
            CMidiTimerDll::EnableSound(0b10);
            CNativeSoundsDevice* hDevice = Player::GetInstance()->GetDevice(0);
            bool bOk = hDevice != nullptr;
            Player::GetInstance()->DeleteDevices();
            CMidiTimerDll::MidiMessage(0x01643C90, 0);
            CMidiTimerDll::AllNotesOff();
            CMidiTimerDll::EnableSound(0b10);
            CMidiTimerDll::DisableSound();
            bOk = bOk && Player::MidiOutShortMsg(hDevice, 0x00643C90) == 5u && Player::MidiOutReset(hDevice) == 5u
                  && Player::MidiOutClose(hDevice) == 5u;
            std::exit(bOk ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A device that records what reaches its engine, as the plug-in device's engine would get it.
class RecordingDevice : public CNativeSoundsDevice
{
public:
    // SendShortMessage is left to the base class, which makes one OnMidiMessage call for each word
    // it wants played; those calls are what the tests look at.
    RecordingDevice() : CNativeSoundsDevice(kAudioUnits) {}
    bool Initialize() override { return true; }
    bool Finalize() override { return true; }
    bool Reset() override { return true; }
    std::optional<uint32_t> GetVolume() const override { return std::nullopt; }
    bool SetVolume(uint32_t) override { return false; }
    bool OnMidiMessage(uint32_t nMessage) override
    {
        m_sent.push_back(nMessage);
        // The word is stored before the result is decided, so a refused word is still in the
        // record. The count is 1 for the first word, which is why m_nFailAt counts from 1 and its
        // default 0 never refuses.
        return m_sent.size() != m_nFailAt;
    }

    std::vector<uint32_t> m_sent;
    std::size_t m_nFailAt = 0;
};

TEST(NativeSoundsDevice, ANoteOnSetsTheExpressionAndSoftensQuietVelocities)
{
    struct Case
    {
        uint32_t nMessage;
        std::vector<uint32_t> sent;
    };
    // In the first case 0x00643C93 is a note-on for channel nibble 3, key 0x3C, velocity 0x64. It
    // is preceded by 0x00640BB3, controller 11 on the same channel with the velocity as its value.
    // The expression carries the velocity as played, and only the note-on is softened: 0x40 stays
    // 64 in the expression while the note gets 0x31, 49. The 90 and 91 cases pin the edge, as 91
    // is left alone.
    const Case cases[] = {
        {0x00643C93, {0x00640BB3, 0x00643C93}}, // velocity 100 on channel 3 stays
        {0x00403C93, {0x00400BB3, 0x00313C93}}, // 64 sounds as 49
        {0x005A3C90, {0x005A0BB0, 0x00463C90}}, // 90 as 70
        {0x005B3C90, {0x005B0BB0, 0x005B3C90}}, // 91 as 91
        {0x00013C90, {0x00010BB0, 0x00003C90}}, // 1 as 0
        {0x00003C9F, {0x00000BBF, 0x00003C9F}}, // a note-off by velocity sets the expression to 0
        {0x7F643C90, {0x7F640BB0, 0x7F643C90}}, // the device byte rides along
        {0x00500BB3, {0x00500BB3}},             // a control change passes unchanged
        {0x00403C83, {0x00403C83}},
    };
    for (const Case& c : cases) {
        // A new device for each case keeps the words of earlier cases out of the record.
        RecordingDevice device;
        EXPECT_TRUE(device.SendShortMessage(c.nMessage)) << std::hex << c.nMessage;
        EXPECT_EQ(device.m_sent, c.sent) << std::hex << c.nMessage;
    }
    RecordingDevice failing;
    // Refusing the first word hits the expression, so the result must be false and the note-on
    // must be held back.
    failing.m_nFailAt = 1;
    EXPECT_FALSE(failing.SendShortMessage(0x00643C93));
    EXPECT_EQ(failing.m_sent, std::vector<uint32_t>{0x00640BB3}) << "no note-on after a refused expression";
}

// A device whose editor 1 is a window, 2 a window without widget and any other none.
class EditorDevice : public RecordingDevice
{
public:
    std::unique_ptr<CWnd> CreateEditor(uint32_t nEditorId) override
    {
        // Counted before the outcome is known, so requests that yield no usable window count too.
        ++m_nCreated;
        if (nEditorId > 2)
            return nullptr;
        auto pWnd = std::make_unique<CWnd>();
        // Id 1 alone gets a widget. Ids 0 and 2 return a CWnd with nothing attached, which lets a
        // test tell a missing window from an empty one.
        if (nEditorId == 1) {
            auto* pWidget = new QWidget;
            pWidget->resize(300, 200);
            pWnd->Attach(pWidget);
            m_pWidget = pWidget;
        }
        return pWnd;
    }
    int m_nCreated = 0;
    // A QPointer turns null when its widget is destroyed, so the tests can see the window's end
    // without touching freed memory.
    QPointer<QWidget> m_pWidget;
};

TEST(NativeSoundsDevice, EditorsAreMadeOnceShownAtTheDesktopsRightEdgeAndHidden)
{
    EditorDevice device;
    // Id 2 yields a window without a widget and id 3 no window; both must count as a failed
    // opening and leave nothing behind to be open or closed.
    for (const uint32_t nId : {2u, 3u}) {
        EXPECT_FALSE(device.OpenEditor(nId, nullptr)) << nId;
        EXPECT_FALSE(device.IsEditorOpen(nId)) << nId;
        EXPECT_FALSE(device.CloseEditor(nId)) << nId;
    }
    const int nTop = 40;
    ASSERT_TRUE(device.OpenEditor(1, &nTop));
    EXPECT_TRUE(device.IsEditorOpen(1));
    CRect desktop;
    GetDesktopRect(desktop);
    // The test holds no pointer to the window that was shown, so it asks the device about each
    // top-level widget until one is recognised as an editor.
    const uint32_t nFound = [&device] {
        for (QWidget* pTop : QApplication::topLevelWidgets())
            if (device.FindEditor(pTop) != CNativeSoundsDevice::kNoEditor)
                return device.FindEditor(pTop);
        return CNativeSoundsDevice::kNoEditor;
    }();
    EXPECT_EQ(nFound, 1u);
    QWidget other;
    EXPECT_EQ(device.FindEditor(&other), CNativeSoundsDevice::kNoEditor);
    for (QWidget* pTop : QApplication::topLevelWidgets()) {
        if (device.FindEditor(pTop) == 1) {
            // The window is placed by its width: with a desktop ending at 1920, the 300 wide
            // editor would start at 1620. The check of nFound above ensures that this loop meets
            // the editor at all.
            EXPECT_EQ(pTop->x() + pTop->width(), desktop.right) << "its right edge at the desktop's";
            EXPECT_EQ(pTop->y(), nTop);
            EXPECT_EQ(pTop->width(), 300) << "moved, not resized";
        }
    }
    EXPECT_TRUE(device.CloseEditor(1));
    EXPECT_FALSE(device.IsEditorOpen(1));
    // A null top is allowed, so a caller need not give a position.
    EXPECT_TRUE(device.OpenEditor(1, nullptr));
    EXPECT_TRUE(device.IsEditorOpen(1));
    // The three are one request each for ids 2, 3 and 1. Asking whether an editor is open, or
    // closing one, creates nothing.
    EXPECT_EQ(device.m_nCreated, 3) << "the hidden window is shown again, not made anew";
    // Unlike closing, which only hides, this destroys the windows, so a later close finds nothing
    // and answers false.
    device.ClearEditors();
    EXPECT_FALSE(device.IsEditorOpen(1));
    EXPECT_FALSE(device.CloseEditor(1));
    EXPECT_TRUE(device.m_pWidget.isNull()) << "the editor's window goes with it";
}

TEST(NativeSoundsDevice, AnEditorsWindowGoesWithItsDevice)
{
    QPointer<QWidget> pWidget;
    {
        EditorDevice device;
        ASSERT_TRUE(device.OpenEditor(1, nullptr));
        // Copied out of the device, because the device's own member is gone once the inner scope
        // ends.
        pWidget = device.m_pWidget;
        ASSERT_FALSE(pWidget.isNull());
    }
    EXPECT_TRUE(pWidget.isNull());
}

} // namespace
