/*
 * Checks how an output device's id becomes its slot number and mask bit, how device entries are
 * filled from what the core reports, and how a volume change reaches both the device and the
 * shared DevVol table. Id n belongs to slot n + 1, so the internal entry, id -1, takes slot 0, and
 * device 0 is DevVol[1]. The fixture's fake devices record the calls made to them, and TakeCalls
 * hands that record over.
 */
#include "MIDI/Timer/MidiDev.h"

#include "MIDI/Timer/TimerCoreFixture.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

// The mask is a single bit at the number modulo 32. Id 255 has number 256, which wraps to bit 0,
// the same bit as id -1, so a mask alone cannot tell those two apart.
TEST(MidiDev, NumbersAndMasksFollowTheIds)
{
    struct Case
    {
        int32_t nID;
        uint32_t nNumber;
        uint32_t nMask;
    };
    const Case cases[] = {{-1, 0, 1}, {0, 1, 2}, {2, 3, 8}, {30, 31, 0x80000000}, {255, 256, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        EXPECT_EQ(CMidiDev::GetInternalDeviceNumber(c.nID), c.nNumber);
        EXPECT_EQ(CMidiDev::GetInternalDeviceMask(c.nID), c.nMask);
        EXPECT_TRUE(CMidiDev::IsInInternalDeviceMask(c.nID, c.nMask));
        EXPECT_FALSE(CMidiDev::IsInInternalDeviceMask(c.nID, ~c.nMask));
        EXPECT_EQ(CMidiDev(c.nID).GetInternalDeviceMask(), c.nMask);
    }
    EXPECT_EQ(CMidiDev::GetInternalDeviceMask(2), 8u);
    EXPECT_TRUE(CMidiDev::IsInInternalDeviceMask(2, 8));
}

using MidiOutDevTest = TimerCoreTest;

TEST_F(MidiOutDevTest, EnumerationListsTheInternalEntryThenTheCoresDevices)
{
    const std::vector<CMidiOutDev> devices = CMidiOutDev::EnumerateDevices();
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0].GetID(), -1);
    EXPECT_STREQ(devices[0].GetCaps().szPname, "Internal Playback");
    EXPECT_EQ(devices[0].GetCaps().wTechnology, 0);
    EXPECT_EQ(devices[0].m_soundSets.at(0).dwSupport, 0u);
    EXPECT_EQ(devices[2].GetID(), 1);
    EXPECT_STREQ(devices[2].GetCaps().szPname, "Fake device 1");
    EXPECT_EQ(devices[2].m_soundSets.at(0).dwSupport, 5u);
    EXPECT_EQ(devices[2].m_soundSets.at(0).dwValue, 7u);
    // An id the core cannot name keeps an entry with nothing in it.
    const CMidiOutDev unknown(7);
    EXPECT_STREQ(unknown.GetCaps().szPname, "");
    EXPECT_EQ(unknown.GetCaps().dwSupport, 0u);
    EXPECT_TRUE(CMidiInpDev::EnumerateDevices().empty());
}

TEST_F(MidiOutDevTest, AFreshEntryPlaysPercussionOnChannelTenOnly)
{
    CMidiOutDev device(0);
    // The loop runs one step past both ends of 0 to 15, so channels out of range must answer false
    // too.
    for (int nChannel = -1; nChannel <= 16; ++nChannel)
        EXPECT_EQ(device.IsPercussionChannel(nChannel), nChannel == 9) << nChannel;
    EXPECT_EQ(device.m_channels[3].nProgram, CMidiOutDev::kFreeProgram);
    EXPECT_EQ(device.m_channels[3].nVolume, 100);
    EXPECT_EQ(device.m_channels[3].nPan, 64);
}

TEST_F(MidiOutDevTest, ASoundChangeSendsBothVolumesAndTheirPercentage)
{
    CMidiTimerDll::EnableSound(0b10);
    m_devices.TakeCalls();
    CMidiOutDev device(0);
    // 7 is a marker: the first SendSoundChange must overwrite it with 100.
    DevVol[1].nScale = 7;
    device.SendSoundChange();
    EXPECT_EQ(DevVol[1].wLeft, 0xFFFF);
    EXPECT_EQ(DevVol[1].wRight, 0xFFFF);
    EXPECT_EQ(DevVol[1].nScale, 100);
    EXPECT_EQ(m_devices.TakeCalls(), (std::vector<std::string>{"setvolume 0 FFFFFFFF", "setvolume 0 FFFFFFFF"}));
    // 0x8000 of 0xFFFF is 50 percent. The mean of the two volumes would give 37, so the lower
    // second volume does not pull the scale down.
    device.m_dwVolume1 = 0x8000;
    device.m_dwVolume2 = 0x4000;
    device.SendSoundChange();
    EXPECT_EQ(DevVol[1].nScale, 50);
}

} // namespace
} // namespace vq::test
