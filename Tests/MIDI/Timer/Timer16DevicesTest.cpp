#include "MIDI/Timer/TimerCoreFixture.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

using DevicesTest = TimerCoreTest;

std::vector<int> OpenSlots()
{
    std::vector<int> open;
    for (int i = 0; i < kTimerDeviceSlots; ++i)
        if (DeviceTable16[i] != nullptr)
            open.push_back(i);
    return open;
}

TEST_F(DevicesTest, EnablingOpensTheMasksSlotsAndClosesEveryOther)
{
    struct Step
    {
        const char* pszName;
        uint32_t dwMask;
        std::vector<int> open;
        uint16_t nDeviceCount;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        // Slot 0 is the placeholder, 1 and 2 the two software devices, 3 the first MIDI port,
        // which does not open without a port manager and stays empty.
        {"placeholder, first device and first port",
         0b1011,
         {0, 1},
         2,
         {"open 0", "getvolume 0", "setvolume 0 FFFFFFFF"}},
        // An open device's volume is set again, but its own is read only at the opening.
        {"the second device too",
         0b0111,
         {0, 1, 2},
         3,
         {"setvolume 0 FFFFFFFF", "open 1", "getvolume 1", "setvolume 1 FFFFFFFF"}},
        // Closing restores the volume read at the opening, resets and closes; above the mask's
        // highest bit too.
        {"only the placeholder",
         0b0001,
         {0},
         1,
         {"setvolume 0 FFFFFFFF", "reset 0", "close 0", "setvolume 1 FFFFFFFF", "reset 1", "close 1"}},
        {"nothing", 0, {}, 0, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszName);
        EnableSound16(step.dwMask);
        EXPECT_EQ(OpenSlots(), step.open);
        EXPECT_EQ(wDeviceCount16, step.nDeviceCount);
        EXPECT_EQ(m_devices.TakeCalls(), step.calls);
        EXPECT_EQ(bSoundEnabled16, 1);
    }
    // Slot 2 alone after 0b111: slots 0 and 1 below it close, and all-notes-off reaches 2.
    EnableSound16(0b111);
    EnableSound16(0b100);
    EXPECT_EQ(OpenSlots(), (std::vector<int>{2}));
    EXPECT_EQ(wDeviceCount16, 3);
    m_devices.TakeMessages();
    AllNotesOff16();
    EXPECT_EQ(m_devices.TakeMessages().size(), 48u);
    DisableSound16();
    EXPECT_TRUE(OpenSlots().empty());
    EXPECT_EQ(bSoundEnabled16, 0);
}

TEST_F(DevicesTest, ADeviceThatCannotSetItsVolumeHasItsVelocitiesScaled)
{
    m_devices.SetVolumeSupported(1, false);
    DevVol[1].wLeft = 0x8000;
    DevVol[1].wRight = 0x4000;
    DevVol[2].wLeft = 0x8000;
    DevVol[2].wRight = 0x4000;
    EnableSound16(0b110);
    EXPECT_EQ(DevVol[1].nScale, -2);
    EXPECT_EQ(DevVol[2].nScale, 50);
    EXPECT_EQ(m_devices.TakeCalls(), (std::vector<std::string>{"open 0", "getvolume 0", "setvolume 0 40008000",
                                                               "open 1", "getvolume 1", "setvolume 1 40008000"}));
    // A failed open leaves the slot empty; the click device falls back to the first open slot.
    EnableSound16(0);
    m_devices.SetOpenFails(0, true);
    nMetrDevice = 1;
    EnableSound16(0b110);
    EXPECT_EQ(OpenSlots(), (std::vector<int>{2}));
    EXPECT_EQ(nMetrDevice, 2u);
}

TEST_F(DevicesTest, SilencingEndsSustainTheHeldKeysThenAllSoundAndNotes)
{
    // Keys 60 and 64 sound on slot 1, channel 0.
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, hBuffer, 0, 0b10);
    Put(hBuffer, 0, 0x01643C90);
    Put(hBuffer, 0, 0x01644090);
    GoToTime16(0, nullptr, hBuffer, 0);
    EXPECT_EQ(ChanNumOn[16], 2);
    m_devices.TakeMessages();
    AllNotesOff16();
    const std::vector<std::string> sent = m_devices.TakeMessages();
    ASSERT_EQ(sent.size(), 16u * 3 + 2);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 6),
              (std::vector<std::string>{"1:40B0", "1:3C80", "1:4080", "1:78B0", "1:7BB0", "1:40B1"}));
    EXPECT_EQ(ChanNumOn[16], 0);
    AllNotesOff16();
    EXPECT_EQ(m_devices.TakeMessages().size(), 16u * 3); // nothing is held any more
}

TEST_F(DevicesTest, ClosingTheClickDeviceEndsItsClickFirst)
{
    EnableSound16(0b10);
    nMetrDevice = 1;
    bMetrHiPlaying = 1;
    m_devices.TakeMessages();
    EnableSound16(0);
    const std::vector<std::string> sent = m_devices.TakeMessages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "1:2A89");
    EXPECT_EQ(sent[1], "1:40B0");
    EXPECT_EQ(bMetrHiPlaying, 0);
}

TEST_F(DevicesTest, PortFunctionsDispatchByNumberAndKindWithTheirErrors)
{
    EXPECT_EQ(MidiOutGetNumDevs16(), 2u); // no port manager: the two software devices
    tagMIDIOUTCAPSA caps{};
    EXPECT_EQ(MidiOutGetDevCapsA16(1, &caps, sizeof caps), kMMSysErrNoError);
    EXPECT_STREQ(caps.szPname, "Fake device 1");
    EXPECT_EQ(MidiOutGetDevCapsA16(2, &caps, sizeof caps), kMMSysErrBadDeviceID);

    MidiOutDevice16* pDevice = nullptr;
    ASSERT_EQ(MidiOutOpen16(&pDevice, 0, 0, 0, 0), kMMSysErrNoError);
    ASSERT_NE(pDevice, nullptr);
    EXPECT_EQ(pDevice->nKind, MidiOutDevice16::kCustom);
    EXPECT_EQ(MidiOutShortMsg16(pDevice, 0x643C90), kMMSysErrNoError);
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:643C90"}));
    uint32_t dwVolume = 0;
    EXPECT_EQ(MidiOutGetVolume16(pDevice, &dwVolume), kMMSysErrNoError);
    EXPECT_EQ(MidiOutClose16(pDevice), kMMSysErrNoError);

    ASSERT_EQ(MidiOutOpen16(&pDevice, 0xFFFFFFFF, 0, 0, 0), kMMSysErrNoError);
    EXPECT_EQ(pDevice->nKind, MidiOutDevice16::kInternal);
    EXPECT_EQ(MidiOutShortMsg16(pDevice, 0x643C90), kMMSysErrInvalidHandle);
    EXPECT_EQ(MidiOutReset16(pDevice), kMMSysErrInvalidHandle);
    EXPECT_EQ(MidiOutClose16(pDevice), kMMSysErrInvalidHandle);

    // Number 2 is the first MIDI port, which no manager serves.
    pDevice = reinterpret_cast<MidiOutDevice16*>(1);
    EXPECT_EQ(MidiOutOpen16(&pDevice, 2, 0, 0, 0), kMMSysErrError);
    EXPECT_EQ(pDevice, nullptr);
    EXPECT_EQ(MidiOutClose16(nullptr), kMMSysErrInvalidHandle);
    EXPECT_EQ(MidiOutSetVolume16(nullptr, 0), kMMSysErrInvalidHandle);
    EXPECT_EQ(MidiOutOpen16(nullptr, 0, 0, 0, 0), kMMSysErrInvalidParam);
}

TEST_F(DevicesTest, WithoutSoftwareDevicesTheCustomProceduresAreMissing)
{
    RegisterCustomMidiOutGetNumDevsProc16(nullptr);
    RegisterCustomMidiOutShortMsgProc16(nullptr);
    EXPECT_EQ(MidiOutGetNumDevs16(), 0u);
    MidiOutDevice16 device{MidiOutDevice16::kCustom, nullptr, nullptr};
    EXPECT_EQ(MidiOutShortMsg16(&device, 0x643C90), kMMSysErrInvalidHandle);
    // Slot 1 is then the first MIDI port.
    EnableSound16(0b11);
    EXPECT_EQ(OpenSlots(), (std::vector<int>{0}));
}

} // namespace
} // namespace vq::test
