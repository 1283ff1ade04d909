/*
 * Checks the packing of timer message words and the life cycle of the timer library: its lock, the
 * registration of software devices, loading without MIDI ports, and starting and stopping echo and
 * recording. The state involved is static, so the tests change the same lock, procedures and
 * volume table that the fixture set up. Loading is what registers devices, so procedures must be
 * set before InitializeDll or LoadDLL is called.
 */
#include "MIDI/Timer/MidiTimerDll.h"

#include "MIDI/Timer/TimerCoreFixture.h"
#include "Mac/MacOthers/System/MacMIDIMgr.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// The type fills the top byte, the device the next seven bits, then come four bits of channel and
// twelve of data. Device 200 is cut to 0x48 and channel 20 to 4, giving 0x484. A general message
// uses all 24 low bits as data, so 500000, which is 0x7A120, gives the same word as device 7,
// channel 10, data 0x120. The tempo word built by FormatMidiMessage keeps only the low twelve
// bits, 0x120.
TEST(MidiTimerDllWords, PackTypeDeviceChannelAndData)
{
    struct Case
    {
        const char* pszName;
        uint32_t nWord;
        uint32_t nExpected;
    };
    const Case cases[] = {
        {"message", CMidiTimerDll::FormatMidiMessage(0x89, 7, 10, 0x120), 0x8907A120},
        {"message data cut to 12 bits", CMidiTimerDll::FormatMidiMessage(130, 0, 3, 0x1FFF), 0x82003FFF},
        {"device and channel cut", CMidiTimerDll::FormatDevChan(200, 20), 0x484},
        {"device-channel message", CMidiTimerDll::FormatMidiDevChanMessage(156, 0x484, 0x12345), 0x9C484345},
        {"device message", CMidiTimerDll::FormatMidiDeviceMessage(140, 0x85, 0x123456), 0x8C053456},
        {"general message", CMidiTimerDll::FormatMidiGeneralMessage(137, 500000), 0x8907A120},
        {"general message cut to 24 bits", CMidiTimerDll::FormatMidiGeneralMessage(147, 0x7030200), 0x93030200},
        {"tempo word", CMidiTimerDll::FormatMidiMessage(137, 0, 0, 500000), 0x89000120},
        {"rerouting", CMidiTimerDll::FromatChangeDevChanMessage(0x13, 0x1025), 0x9C013025},
        {"flags", CMidiTimerDll::FormatFlagsMessage(145, 0x8006), 0x91800600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nWord, c.nExpected) << c.pszName;
}

using MidiTimerDllFacade = test::TimerCoreTest;

TEST_F(MidiTimerDllFacade, TheLockIsTakenOnlyWhileItExists)
{
    EXPECT_EQ(CMidiTimerDll::EnterCriticalSection(), 1);
    EXPECT_EQ(CMidiTimerDll::TryEnterCriticalSection(), 1); // the lock is recursive
    EXPECT_EQ(CMidiTimerDll::ExitCriticalSection(), 1);
    EXPECT_EQ(CMidiTimerDll::ExitCriticalSection(), 1);
    // Both entries were matched by an exit above, so the lock is free when unloading removes it.
    // From then on sm_section is null, and the three lock calls report 0.
    EXPECT_FALSE(CMidiTimerDll::UnloadDLL());
    EXPECT_EQ(CMidiTimerDll::sm_section.load(), nullptr);
    EXPECT_EQ(CMidiTimerDll::EnterCriticalSection(), 0);
    EXPECT_EQ(CMidiTimerDll::TryEnterCriticalSection(), 0);
    EXPECT_EQ(CMidiTimerDll::ExitCriticalSection(), 0);
    // Loads the library again so that the test leaves it loaded, as it was at the start.
    ASSERT_TRUE(CMidiTimerDll::LoadDLL(nullptr, nullptr));
}

TEST_F(MidiTimerDllFacade, LoadingRegistersTheSoftwareDevicesHandedIn)
{
    EXPECT_EQ(CMidiTimerDll::MidiOutGetNumDevs(), 2u);
    const CMidiTimerDll::CustomProcedures procedures = CMidiTimerDll::GetCustomProcedures();
    // With empty procedures, initialising finds no software devices and the count falls to 0. The
    // saved copy has to be put back before LoadDLL for the two devices to return.
    CMidiTimerDll::SetCustomProcedures({});
    ASSERT_TRUE(CMidiTimerDll::InitializeDll(nullptr));
    EXPECT_EQ(CMidiTimerDll::MidiOutGetNumDevs(), 0u);
    CMidiTimerDll::SetCustomProcedures(procedures);
    ASSERT_TRUE(CMidiTimerDll::LoadDLL(nullptr, nullptr));
    EXPECT_EQ(CMidiTimerDll::MidiOutGetNumDevs(), 2u);
    // Initialising disables sound and marks every volume as not set.
    CMidiTimerDll::EnableSound(0b10);
    // Non-zero markers show that initialising really rewrites the entry, here to 0xFFFFFFFF for
    // the saved volume and -1 for the scale.
    DevVol[5] = {1, 2, 3, 4};
    ASSERT_TRUE(CMidiTimerDll::InitializeDll(nullptr));
    EXPECT_EQ(bSoundEnabled16, 0);
    EXPECT_FALSE(m_devices.IsOpen(0));
    EXPECT_EQ(DevVol[5].dwSaved, 0xFFFFFFFFu);
    EXPECT_EQ(DevVol[5].nScale, -1);
}

// Without a reachable MIDI back end the library still loads, with the software devices alone.
TEST_F(MidiTimerDllFacade, TheLibraryLoadsWithoutMidiPorts)
{
    test::ScopedEnvironment api("VQ_MIDI_API", "none");
    ASSERT_TRUE(CMidiTimerDll::LoadTimerLibrary(nullptr));
    ASSERT_NE(CMacMIDIMgr::sm_manager.load(), nullptr);
    EXPECT_EQ(CMidiTimerDll::MidiOutGetNumDevs(), 2u);
    // A second load (the program started again in one process) replaces the manager; the leak
    // checker of the sanitizer build sees the first one if it is left behind.
    ASSERT_TRUE(CMidiTimerDll::LoadTimerLibrary(nullptr));
    ASSERT_NE(CMacMIDIMgr::sm_manager.load(), nullptr);
    EXPECT_EQ(CMidiTimerDll::MidiOutGetNumDevs(), 2u);
    // Deleting the manager also resets sm_manager to null, so no stale pointer is left for the
    // next load.
    delete CMacMIDIMgr::sm_manager.load();
    EXPECT_EQ(CMacMIDIMgr::sm_manager.load(), nullptr);
}

TEST_F(MidiTimerDllFacade, RecordAndEchoStartAndStopInTheCore)
{
    EXPECT_TRUE(CMidiTimerDll::StartEcho(1, 2));
    EXPECT_TRUE(CMidiTimerDll::StopEcho());
    // Without input ports only a recording of injected messages starts.
    EXPECT_FALSE(CMidiTimerDll::StartRecord(0, nullptr, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0b1));
    // Only the last argument differs from the call before: 0 asks for no input port, so their
    // absence does not matter.
    EXPECT_TRUE(CMidiTimerDll::StartRecord(0, nullptr, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0));
    CMidiTimerDll::StopRecord();
    EXPECT_FALSE(m_devices.IsOpen(1));
}

} // namespace
} // namespace vq
