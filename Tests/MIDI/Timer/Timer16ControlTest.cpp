/*
 * Sends 32-bit control words through MidiMessage16 and checks what they leave in the timer core's
 * globals, at the fake devices and among the posted notices. A word holds a code or device number
 * in its top byte and its value below; the second argument is a time in ticks, or a device mask
 * for the sound words. The globals belong to the process, so the fixture resets them around each
 * test, while steps inside a test build on the ones before. Slot n of the core is fake device n -
 * 1, so "open 0" in a call list concerns slot 1.
 */
#include "MIDI/Timer/TimerCoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vq::test {
namespace {

using ControlTest = TimerCoreTest;

// As a time, this marks a tempo that comes from the user rather than from a buffer: the core
// anchors it at liTimePrev instead of at a tick.
constexpr uint32_t kNow = 0xFFFFFFFF;

uint32_t General(uint32_t nCode, uint32_t nValue)
{
    return CMidiTimerDll::FormatMidiGeneralMessage(nCode, nValue);
}

uint32_t Device(uint32_t nCode, int nDevice, uint32_t nValue)
{
    return CMidiTimerDll::FormatMidiDeviceMessage(nCode, nDevice, nValue);
}

uint32_t DevChan(uint32_t nCode, int nDevice, int nChannel, uint32_t nValue)
{
    return CMidiTimerDll::FormatMidiMessage(nCode, nDevice, nChannel, nValue);
}

TEST_F(ControlTest, TempoWordsSetTheTickRate)
{
    struct Case
    {
        const char* pszName;
        std::vector<uint32_t> words; // applied at time 0 after the document tempo
        uint16_t nTicksPerSecond;
        uint32_t nMicrosPerNote;
    };
    // Rates follow from 480 ticks per whole note, and dwMicrosPerNote counts the whole note, four
    // quarters: 400000 gives 1600000 µs, and 480 / 1.6 s = 300 ticks a second. Fermata and scale
    // change the rate only, so dwMicrosPerNote stays: 240 * 100 / 150 = 160. At 4 µs the rate
    // would be 30 million and is cut to 65535; the slowest row falls below 1 and is raised to it.
    const Case cases[] = {
        {"500000 µs per quarter", {}, 240, 2000000},
        {"400000 µs per quarter", {General(137, 400000)}, 300, 1600000},
        {"fermata 2 halves the rate", {General(137, 2)}, 120, 2000000},
        {"fermata 0 counts as 1", {General(137, 2), General(137, 0)}, 240, 2000000},
        {"scale 100 to 150: two thirds of the speed", {General(157, (100 << 12) | 150)}, 160, 2000000},
        {"scale 0 to 0 counts as 1 to 1", {General(157, (100 << 12) | 150), General(157, 0)}, 240, 2000000},
        // The rate is kept within 1 to 65535, and the measure follows it.
        // 0 to 3 are fermata values: 4 µs is the fastest tempo a word can give.
        {"4 µs per quarter", {General(137, 4)}, 65535, 16},
        {"the slowest tempo, fermata 3 and divisor 4095",
         {General(137, 16777215), General(137, 3), General(157, (1 << 12) | 4095)},
         1,
         67108860},
        {"135 with 0", {General(135, 0)}, 1, 2000000},
        {"135 with 1000", {General(135, 1000 << 8)}, 1000, 2000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Fermata, scale and rate live in globals, so without this a row would start from the
        // words of the row before.
        ResetCoreState();
        SetDocumentTempo();
        for (const uint32_t dwWord : c.words)
            MidiMessage16(dwWord, 0);
        EXPECT_EQ(wTicksPerSecond, c.nTicksPerSecond);
        EXPECT_EQ(dwMicrosPerNote, c.nMicrosPerNote);
        // The measure is in milliseconds and truncated, so the expected value has to use the same
        // integer division.
        EXPECT_EQ(nMeasureLength16, wTicksPerStave * 1000u / wTicksPerSecond);
    }
    TakeNotices();
}

TEST_F(ControlTest, ABufferTempoAnchorsAtItsTickAndAUserTempoBlocksTheBuffersUntil152)
{
    SetDocumentTempo();
    TakeNotices();
    // At the document's 240 ticks a second, tick 1200 falls at 5000 ms. Both conversion pairs take
    // that point as their new origin, so times before the change keep their old rate.
    MidiMessage16(General(137, 250000), 1200);
    EXPECT_EQ(LTS_Stamp0, 5000);
    EXPECT_EQ(LTS_Log0, 1200);
    EXPECT_EQ(STL_Stamp0, 5000);
    EXPECT_EQ(STL_Log0, 1200);
    EXPECT_EQ(TakeNotices(),
              (std::vector<TimerNotice>{{ETimerNotice::EventTime, 0, 1200}, {ETimerNotice::EventData, 256, 250000}}));
    // The user's tempo now, at the previous tick's time.
    liTimePrev = 6000;
    MidiMessage16(General(137, 500000), kNow);
    EXPECT_EQ(bSkipTempo, 1);
    EXPECT_EQ(wTicksPerSecond, 240);
    EXPECT_EQ(LTS_Log0, 1680); // 1200 + 1000 ms at 480
    // Skipped while the user's tempo holds: the rate would otherwise become 1200. The empty notice
    // list also covers the user's own word, which posts nothing.
    MidiMessage16(General(137, 100000), 2000);
    EXPECT_EQ(wTicksPerSecond, 240);
    EXPECT_TRUE(TakeNotices().empty());
    MidiMessage16(General(152, 0), 0);
    EXPECT_EQ(bSkipTempo, 0);
    // The same word as before now passes: 480 ticks in 400000 µs are 1200 a second.
    MidiMessage16(General(137, 100000), 2000);
    EXPECT_EQ(wTicksPerSecond, 1200);
    // A fermata from the buffer reports the stretched tempo.
    TakeNotices();
    // The notice carries 3 * 100000 µs, the quarter as it sounds, and not the fermata value 3 from
    // the word.
    MidiMessage16(General(137, 3), 2400);
    EXPECT_EQ(TakeNotices(),
              (std::vector<TimerNotice>{{ETimerNotice::EventTime, 0, 2400}, {ETimerNotice::EventData, 256, 300000}}));
}

TEST_F(ControlTest, TimeSignaturesSetTheMeasure)
{
    SetDocumentTempo();
    TakeNotices();
    // The numerator sits from bit 16 and the denominator's power of two from bit 8. 480 * 3 / 8 =
    // 180 ticks, which at 240 a second last 750 ms, and each of the three beats 250 ms. The notice
    // repeats the value in the same layout.
    MidiMessage16(General(147, (3 << 16) | (3 << 8)), 960); // 3/8
    EXPECT_EQ(wTicksPerStave, 180);
    EXPECT_EQ(wTimeSignNumer, 3);
    EXPECT_EQ(wTimeSignDenom, 8);
    EXPECT_EQ(nMeasureLength16, 750u);
    EXPECT_EQ(nBeatLength16, 250u);
    EXPECT_EQ(TakeNotices(),
              (std::vector<TimerNotice>{{ETimerNotice::EventTime, 0, 960}, {ETimerNotice::EventData, 512, 0x030300}}));
    // A shift of 35 is taken as 3.
    MidiMessage16(General(147, (3 << 16) | (35 << 8)), 960);
    EXPECT_EQ(wTicksPerStave, 180);
}

TEST_F(ControlTest, PlainWordsGoToTheirDeviceOpeningItAndToEveryDeviceAbove32)
{
    EnableSound16(0b10);
    m_devices.TakeCalls();
    struct Case
    {
        const char* pszName;
        uint32_t dwWord;
        // Each entry is the slot, then the message in hex without leading zeros: velocity 64, key
        // 3C, status 90.
        std::vector<std::string> sent;
        bool bOpens;
    };
    // The order matters: the second row leaves slot 2 open, which is why device 40 then reaches
    // two slots.
    const Case cases[] = {
        {"its device", 0x01643C90, {"1:643C90"}, false},
        {"a closed device opens first", 0x02643C90, {"2:643C90"}, true},
        {"device 32 reaches none", 0x20643C90, {}, false},
        {"device 40 every open one", 0x28643C90, {"1:643C90", "2:643C90"}, false},
        {"the placeholder swallows", 0x00643C90, {}, false},
    };
    for (const Case& c : cases) {
        MidiMessage16(c.dwWord, 0);
        EXPECT_EQ(m_devices.TakeMessages(), c.sent) << c.pszName;
        const std::vector<std::string> calls = m_devices.TakeCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "open 1"), c.bOpens ? 1 : 0) << c.pszName;
    }
    EXPECT_EQ(dwSoundMask16, 0b111u); // the placeholder's bit came with the last word
    // Direct words bypass the channel's tables.
    ChanFlags[16] = 0x80;
    // The channel tables hold sixteen entries per slot, so index 16 is slot 1, channel 0. Had the
    // transposition applied, key 48 would arrive instead of 3C.
    ChanTrans[16] = 12;
    MidiMessage16(0x01643C90, 0);
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:643C90"}));
}

TEST_F(ControlTest, ChannelWordsSetFlagsTranspositionsAndVolumes)
{
    EnableSound16(0b110);
    m_devices.SetVolumeSupported(1, false);
    MidiMessage16(DevChan(129, 1, 3, 0x86), 0);
    EXPECT_EQ(ChanFlags[16 + 3], 0x86);
    MidiMessage16(DevChan(130, 1, 3, static_cast<uint32_t>(-7)), 0);
    EXPECT_EQ(ChanTrans[16 + 3], -7);
    // A device whose volume is set is not scaled; one that refuses it is.
    m_devices.TakeCalls();
    MidiMessage16(Device(131, 1, 0x8000), 0);
    EXPECT_EQ(DevVol[1].nScale, -1);
    MidiMessage16(Device(131, 2, 0x8000), 0);
    MidiMessage16(Device(132, 2, 0x4000), 0);
    // A scale is a percentage, and -1 means none. 0x8000 is half of 0xFFFF, hence 50; the lower
    // right volume of 0x4000 does not pull it down.
    EXPECT_EQ(DevVol[2].nScale, 50);
    // The left volume is the low half of the value and the right one the high half. The device
    // that refuses is still asked each time.
    EXPECT_EQ(m_devices.TakeCalls(),
              (std::vector<std::string>{"setvolume 0 FFFF8000", "setvolume 1 FFFF8000", "setvolume 1 40008000"}));
    MidiMessage16(Device(133, 1, 80), 0);
    EXPECT_EQ(DevVol[1].nScale, 80);
    // Beyond the 32 slots nothing changes: the console's general volume comes for device 127.
    const DeviceVolume16 before = DevVol[31];
    // Slot 31 is the last one, so it would show a device number that was clamped into the table
    // instead of ignored.
    for (const uint32_t dwWord : {Device(131, 127, 1), Device(132, 40, 1), Device(133, 127, 1), Device(151, 127, 0),
                                  DevChan(129, 100, 0, 0x80), DevChan(130, 64, 0, 3)}) {
        MidiMessage16(dwWord, 0);
        EXPECT_EQ(DevVol[31].wLeft, before.wLeft);
        EXPECT_EQ(DevVol[31].nScale, before.nScale);
    }
    EXPECT_EQ(nEchoDevice16, 255u);
    MidiMessage16(DevChan(151, 2, 5, 0), 0);
    EXPECT_EQ(nEchoDevice16, 2u);
    EXPECT_EQ(nEchoChannel16, 5u);
}

// A channel's transposition changes while keys sound there: their note-offs would leave
// transposed to other keys and the notes would hang, so the held keys end first.
TEST_F(ControlTest, ChangingAChannelsTranspositionEndsItsHeldKeys)
{
    SetDocumentTempo();
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, hBuffer, 0, 0b10);
    ChanTrans[16] = 2;
    Put(hBuffer, 0, 0x01643C90);
    Put(hBuffer, 0, 0x01644091);
    GoToTime16(0, nullptr, hBuffer, 0);
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:643E90", "1:644091"}));
    MidiMessage16(DevChan(130, 1, 0, 5), 0);
    // The note-off names 3E, the key as it sounded with the old transposition of 2. It must go out
    // before the 5 is stored, or it would name key 41.
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:3E80"})); // channel 1 keeps its key
    EXPECT_EQ(ChanNumOn[16], 0);
    EXPECT_EQ(ChanNumOn[17], 1);
    // The global form silences every device before it changes.
    MidiMessage16(CMidiTimerDll::FormatMidiDevChanMessage(130, 0xFFF, static_cast<uint32_t>(-3)), 0);
    const std::vector<std::string> sent = m_devices.TakeMessages();
    // Sustain off, all sound off and all notes off for each of 16 channels on the one open slot,
    // plus the note-off of the key still held on channel 1.
    EXPECT_EQ(sent.size(), 16u * 3 + 1);
    EXPECT_EQ(GlobTrans, -3);
}

TEST_F(ControlTest, Code134SilencesEverythingAndClearsTheTables)
{
    EnableSound16(0b10);
    // These values differ from the defaults, so the checks below can tell a cleared table from one
    // left alone.
    ChanFlags[16] = 0x80;
    ChanTrans[16] = 4;
    GlobTrans = 3;
    DevVol[1] = {0, 1, 2, 30};
    bSkipTempo = 1;
    m_devices.TakeMessages();
    MidiMessage16(General(134, 0), 0);
    EXPECT_EQ(m_devices.TakeMessages().size(), 16u * 3);
    EXPECT_EQ(ChanFlags[16], 0);
    EXPECT_EQ(ChanTrans[16], 0);
    EXPECT_EQ(GlobTrans, 0);
    EXPECT_EQ(DevVol[1].nScale, -1);
    EXPECT_EQ(DevVol[1].wLeft, 0xFFFF);
    EXPECT_EQ(bSkipTempo, 0);
}

TEST_F(ControlTest, FlagWordsChangeOnlyTheMaskedBits)
{
    wTimerFlags16 = 0x47;
    // Mask 6 covers bits 1 and 2, so 0x47 becomes 0x41. Bit 0 lies outside the mask, yet
    // bExternClock follows it, because the switches are taken from the resulting flags.
    CMidiTimerDll::ChangeTimerFlags(6, 0);
    EXPECT_EQ(wTimerFlags16, 0x41);
    EXPECT_EQ(bExternClock, 1);
    EXPECT_EQ(bMetrOn, 0);
    CMidiTimerDll::ChangeTimerFlags(1, 0);
    EXPECT_EQ(bExternClock, 0);
    // 146 without a 145 before it changes nothing.
    MidiMessage16(CMidiTimerDll::FormatFlagsMessage(146, 0xFFFF), 0);
    EXPECT_EQ(wTimerFlags16, 0x40);
}

TEST_F(ControlTest, SoundWordsSwitchTheDevicesOfTheirMask)
{
    // The time argument of a sound word is its device mask: 0b10 is slot 1, which is fake device
    // 0.
    MidiMessage16(General(154, 0), 0b10);
    EXPECT_TRUE(m_devices.IsOpen(0));
    MidiMessage16(General(153, 0), 0b100); // on: closes all, opens the mask
    EXPECT_FALSE(m_devices.IsOpen(0));
    EXPECT_TRUE(m_devices.IsOpen(1));
    MidiMessage16(General(155, 0), 0);
    EXPECT_EQ(bSoundEnabled16, 0);
    m_devices.TakeCalls();
    MidiMessage16(General(153, 0), 0b10); // off: opens, silences, resets, closes
    EXPECT_EQ(bSoundEnabled16, 0);
    EXPECT_FALSE(m_devices.IsOpen(0));
    // The volume is set twice: once on opening, and once on closing to restore what was read in
    // between.
    EXPECT_EQ(m_devices.TakeCalls(), (std::vector<std::string>{"open 0", "getvolume 0", "setvolume 0 FFFFFFFF",
                                                               "setvolume 0 FFFFFFFF", "reset 0", "close 0"}));
}

TEST_F(ControlTest, ReroutingMovesTheQueuedEntriesOfOneDeviceChannel)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, hBuffer, 0, 0b110);
    Put(hBuffer, 0, 0x01643C93, 0, 0x01003C83);
    Put(hBuffer, 1, 0x01643C94);                    // another channel
    // Code 137 is 0x89, which without its top bit is 9, and the low four bits are 3. The rerouting
    // of device 9, channel 3 below must still leave this word alone, or the tempo would be
    // corrupted.
    Put(hBuffer, 2, General(137, 500000) | 0x0003); // a command whose code reads as device 9, channel 3
    Put(hBuffer, 3, 0x01003C83);
    MidiMessage16(CMidiTimerDll::FromatChangeDevChanMessage(CMidiTimerDll::FormatDevChan(1, 3),
                                                            CMidiTimerDll::FormatDevChan(2, 5)),
                  0);
    MidiMessage16(CMidiTimerDll::FromatChangeDevChanMessage(CMidiTimerDll::FormatDevChan(9, 3),
                                                            CMidiTimerDll::FormatDevChan(2, 6)),
                  0);
    // Device-channels beyond the tables move nothing.
    MidiMessage16(CMidiTimerDll::FromatChangeDevChanMessage(CMidiTimerDll::FormatDevChan(2, 5), 0x7F3), 0);
    std::vector<uint32_t> words;
    TimerEvent16 event{};
    while (GetEvent16(hBuffer, &event) != 0)
        words.push_back(event.dwForward);
    // Only the first and last words moved: the device byte went from 01 to 02 and the channel
    // digit from 3 to 5, with key, velocity and queue order kept.
    EXPECT_EQ(words, (std::vector<uint32_t>{0x02643C95, 0x01643C94, General(137, 500000) | 0x0003, 0x02003C85}));
}

TEST_F(ControlTest, ATimeJumpMovesThePlayClockAndSilences)
{
    SetDocumentTempo();
    EnableSound16(0b10);
    m_devices.TakeMessages();
    MidiMessage16(General(150, 480), 0);
    // Play time is the clock minus liTimePlayOffset, so a jump moves the offset: 480 ticks at 240
    // a second are 2000 ms.
    EXPECT_EQ(static_cast<int64_t>(TestClock()) - liTimePlayOffset, 2000);
    EXPECT_EQ(liTimePrev, 0);
    EXPECT_EQ(m_devices.TakeMessages().size(), 16u * 3);
}

TEST_F(ControlTest, MetronomeWordsRebuildTheClicks)
{
    EnableSound16(0b10);
    MidiMessage16(General(139, 3 << 8), 0);
    MidiMessage16(General(140, 100 << 8), 0);
    MidiMessage16(General(143, 50 << 8), 0);
    // Volume, pitch and status with the channel, from the top: 64 is the new 100, 2A the default
    // pitch 42, and 93 a note-on on channel 3. The secondary click keeps its default volume 90
    // (5A) and takes pitch 50 (32).
    EXPECT_EQ(dwHiHat, 0x642A93u);
    EXPECT_EQ(dwLoHat, 0x5A3293u);
    EXPECT_EQ(dwLoOff, 0x3283u);
    // Stands for a primary click that is sounding, so that the pitch change has a note to end.
    bMetrHiPlaying = 1;
    m_devices.TakeMessages();
    MidiMessage16(General(142, 60 << 8), 0); // the primary ends with its old pitch
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:2A83"}));
    EXPECT_EQ(dwHiOff, 0x3C83u);
    MidiMessage16(General(144, 0), 0);
    EXPECT_EQ(bMetrLeadIn, 0);
    MidiMessage16(General(138, 2 << 8), 0);
    EXPECT_EQ(nMetrDevice, 2u);
}

} // namespace
} // namespace vq::test
