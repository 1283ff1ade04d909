// A MIDI port in a slot of the core, on a JACK server of the test's own: what the tick sends
// reaches the port as it leaves the tick, and silencing reaches it in its order; an input port's
// messages echoed to a software device and a port.

#include "MIDI/Timer/TimerCoreFixture.h"

#include "Mac/MacMFC/WinApi/WinMidi.h"
#include "Mac/MacOthers/System/MacMIDIMgr.h"
#include "Support/JackDummyServer.h"
#include "Support/JackMidiDump.h"
#include "Support/JackMidiPorts.h"
#include "Support/JackTestPort.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>

#include <csignal>
#include <optional>
#include <string>

#include <unistd.h>

namespace vq::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;

class TimerJackPort : public OnJackServer<TimerCoreTest, 1024, true>
{
protected:
    // The core's slot of the named port: the slots after the placeholder and the two software
    // devices; -1 when the manager lists none of that name within 5 s.
    static int SlotOf(const std::string& name)
    {
        const int nPort = MidiOutPortOf(name);
        return nPort < 0 ? -1 : nPort + 3;
    }
    static int InPortOf(const std::string& name) { return MidiInPortOf(name); }
};

TEST_F(TimerJackPort, ThePortGetsWhatTheTickSendsAndTheSilencingInItsOrder)
{
    TestReader reader("VQTimerReader", "in");
    const std::string dumpClient = "vqtimerdump" + std::to_string(getpid());
    JackMidiDump dump(dumpClient);
    ASSERT_TRUE(dump.Started());
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    const int nSlot = SlotOf(reader.Name());
    const int nDumpSlot = SlotOf(dumpClient + ":input");
    ASSERT_GE(nSlot, 3);
    ASSERT_GE(nDumpSlot, 3);
    EXPECT_EQ(MidiOutGetNumDevs16(), midiOutGetNumDevs() + 2);

    SetDocumentTempo();
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    const uint32_t dwMask = 0b11 | (1u << nSlot) | (1u << nDumpSlot);
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, hBuffer, 0, dwMask);
    EXPECT_NE(DeviceTable16[nSlot], nullptr);
    EXPECT_EQ(DeviceTable16[nSlot]->nKind, MidiOutDevice16::kMidiPort);
    EXPECT_EQ(wDeviceCount16, std::max(nSlot, nDumpSlot) + 1);
    ASSERT_TRUE(s_pServer->WaitForConnection(reader.Name())) << s_pServer->Output().toStdString();
    ASSERT_TRUE(s_pServer->WaitForConnection(dumpClient + ":input")) << s_pServer->Output().toStdString();
    // The port cannot set its volume: the core scales; a third up, filters program changes
    // and transposes channel 0 up two.
    EXPECT_EQ(DevVol[nSlot].nScale, -1);
    for (const int nTarget : {nSlot, nDumpSlot}) {
        MidiMessage16(CMidiTimerDll::FormatMidiDeviceMessage(133, nTarget, 50), 0);
        MidiMessage16(CMidiTimerDll::FormatMidiMessage(129, nTarget, 0, 0x01), 0);
        MidiMessage16(CMidiTimerDll::FormatMidiMessage(130, nTarget, 0, 2), 0);
        const uint32_t dwSlot = static_cast<uint32_t>(nTarget) << 24;
        Put(hBuffer, 0, dwSlot | 0x643C90);
        Put(hBuffer, 1, dwSlot | 0x05C0);
        Put(hBuffer, 2, dwSlot | 0x5A07B0);
        Put(hBuffer, 3, dwSlot | 0x504090);
    }
    GoToTime16(0, nullptr, hBuffer, 0);
    EXPECT_EQ(reader.Read(3), (std::vector<Bytes>{{0x90, 0x3E, 0x32}, {0xB0, 0x07, 0x5A}, {0x90, 0x42, 0x28}}));

    AllNotesOff16();
    const std::vector<Bytes> silence = reader.Read(50);
    ASSERT_EQ(silence.size(), 50u);
    EXPECT_EQ(std::vector<Bytes>(silence.begin(), silence.begin() + 8), (std::vector<Bytes>{{0xB0, 0x40, 0x00},
                                                                                            {0x80, 0x3E, 0x00},
                                                                                            {0x80, 0x42, 0x00},
                                                                                            {0xB0, 0x78, 0x00},
                                                                                            {0xB0, 0x7B, 0x00},
                                                                                            {0xB1, 0x40, 0x00},
                                                                                            {0xB1, 0x78, 0x00},
                                                                                            {0xB1, 0x7B, 0x00}}));
    EXPECT_EQ(silence.back(), (Bytes{0xBF, 0x7B, 0x00}));

    // The independent receiver saw the same, in the same order.
    const char* const expected[] = {"90 3e 32", "b0 07 5a", "90 42 28", "b0 40 00", "80 3e 00",
                                    "80 42 00", "b0 78 00", "b0 7b 00", "bf 7b 00"};
    const QByteArray output = dump.ReadUntil("bf 7b 00");
    qsizetype nAt = 0;
    for (const char* pszMessage : expected) {
        const qsizetype nFound = output.indexOf(pszMessage, nAt);
        EXPECT_GE(nFound, 0) << pszMessage << " after " << nAt << " in\n" << output.toStdString();
        if (nFound >= 0)
            nAt = nFound;
    }
    EXPECT_FALSE(output.contains(" c0 05")) << "the program change was filtered";
    DisableSound16();
}

// MIDI thru from a port that another program plays into: each message reaches the software
// device and the port the echo names as it came, its data bytes kept to 7 bits.
TEST_F(TimerJackPort, AnInputPortsMessagesAreEchoedToTheDeviceAndThePort)
{
    TestFeeder feeder("VQEchoFeeder", "out");
    TestReader reader("VQEchoReader", "in");
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    const int nSlot = SlotOf(reader.Name());
    const int nInPort = InPortOf(feeder.Name());
    ASSERT_GE(nSlot, 3);
    ASSERT_GE(nInPort, 0);
    ASSERT_EQ(StartEcho16(0, 0b10 | (1u << nSlot)), 1);
    HMIDIIN hIn = nullptr;
    ASSERT_EQ(midiInOpen(&hIn, static_cast<uint32_t>(nInPort), &midiInputEchoHandler, 0, kCallbackFunction),
              kMMSysErrNoError);
    ASSERT_EQ(midiInStart(hIn), kMMSysErrNoError);
    ASSERT_TRUE(s_pServer->WaitForConnection(feeder.Name()));
    ASSERT_TRUE(s_pServer->WaitForConnection(reader.Name()));
    m_devices.TakeMessages();
    const size_t nBefore = m_devices.ArrivalCount();

    for (const Bytes& message : std::vector<Bytes>{{0x90, 0x3C, 0x64}, {0xB0, 0x87, 0xFF}, {0x80, 0x3C, 0x00}})
        feeder.Send(message);
    EXPECT_EQ(reader.Read(3), (std::vector<Bytes>{{0x90, 0x3C, 0x64}, {0xB0, 0x07, 0x7F}, {0x80, 0x3C, 0x00}}));
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (m_devices.ArrivalCount() < nBefore + 3 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:643C90", "1:7F07B0", "1:3C80"}));

    EXPECT_EQ(midiInStop(hIn), kMMSysErrNoError);
    EXPECT_EQ(midiInClose(hIn), kMMSysErrNoError);
    StopEcho16();
    EXPECT_EQ(DeviceTable16[nSlot], nullptr) << "the echo's port slot closed";
}

} // namespace
} // namespace vq::test
