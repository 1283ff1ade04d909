// The recording side of the core's input: the record start and stop, the record callback with
// its external clock, and the stops and messages the tick and the control words inject.

#include "MIDI/Timer/Timer16.h"
#include "MIDI/Timer/Timer16Internal.h"
#include "MIDI/Timer/TimerNotices.h"

#include "MIDI/Timer/TimerLogging.h"

#include <algorithm>

namespace vq {

using timer16::CoreLock;

// Turns incoming MIDI messages into timed entries of the record buffer. StartRecord16 sets the
// range and offsets and opens the ports; midiInputHandler then takes the port callbacks as well as
// the messages that CheckRecordEnd and InjectInput make up. The first accepted message can start
// sound and the timer, and the offset fixed at that moment times the later ones. StopRecord16
// closes the ports and resumes an echo that the recording interrupted.
int64_t liTimeRecOffset = 0;
// The core's clock when an input last opened. Subtracting it turns a clock reading into the time
// scale of the port messages.
int64_t liTimePlayDiffRec = 0;
// Recording time under an external clock, moved on by ClockLength() per clock message.
int64_t liExternClockTime = 0;
int bExternClockOn = 0;

namespace timer16 {

namespace {

constexpr uint16_t kFlagEcho = 0x40;
// Stands for no end, which CheckRecordEnd tests for.
constexpr int64_t kNoRecordEnd = 0x7FFFFFFF;
constexpr uint32_t kStop = 0xFC;

int g_bRecording = 0;
HCIRCBUFFER16 g_hRecordBuffer = 0;
int64_t g_nRecordStart = 0;
int64_t g_nRecordEnd = kNoRecordEnd;
// Nonzero until a message has started the timer and fixed liTimeRecOffset.
int g_bWaitForFirst = 1;
uint32_t g_dwRecordInputMask = 1;
// The stop at the record end goes in once per recording.
bool g_bEndInjected = false;
// The echo ran when the recording started, and resumes when it stops. Its stored masks alone do
// not say so: they outlive an echo stopped by hand.
bool g_bResumeEcho = false;
HMIDIIN g_recordInputs[kRecordInputPorts] = {};

// A non-null port for what the control words inject, so that it is recorded.
const HMIDIIN kInjectedPort = reinterpret_cast<HMIDIIN>(static_cast<uintptr_t>(1));

void SendToMask(uint32_t dwMask, uint32_t dwMessage)
{
    for (uint32_t nSlot = 0; nSlot < kTimerDeviceSlots; ++nSlot)
        if ((dwMask & (1u << nSlot)) != 0)
            SendToSlot(nSlot, dwMessage);
}

// Only channel messages (0x80 to 0xEF) get the echo channel: 0x93 with nEchoChannel16 at 5 becomes
// 0x95.
void EchoWhileRecording(uint32_t dwMessage)
{
    if (bSoundEnabled16 == 0 || (wTimerFlags16 & kFlagEcho) == 0)
        return;
    const uint32_t nStatus = dwMessage & 0xFF;
    if (nEchoChannel16 != 255 && nStatus >= 0x80 && nStatus < 0xF0)
        dwMessage = (dwMessage & ~0x0Fu) | (nEchoChannel16 & 0x0F);
    if (nEchoDevice16 == 255) {
        for (uint32_t nSlot = 0; nSlot < std::min<uint32_t>(wDeviceCount16, kTimerDeviceSlots); ++nSlot)
            SendToSlot(nSlot, dwMessage);
    } else {
        SendToSlot(nEchoDevice16, dwMessage);
    }
}

void CloseRecordInputs()
{
    for (HMIDIIN& hPort : g_recordInputs) {
        if (hPort == nullptr)
            continue;
        midiInStop(hPort);
        midiInReset(hPort);
        midiInClose(hPort);
        hPort = nullptr;
    }
}

} // namespace

bool IsRecording()
{
    return g_bRecording != 0;
}

// The null port takes the stop through the handler's clock and offset steps, which return before
// an entry is stored.
void CheckRecordEnd(int64_t nNow)
{
    if (g_bRecording == 0 || g_nRecordEnd == kNoRecordEnd || nNow <= g_nRecordEnd || g_bEndInjected)
        return;
    g_bEndInjected = true;
    midiInputHandler(nullptr, kMimData, 0, kStop, static_cast<uint32_t>(g_nRecordEnd + liTimeRecOffset));
}

// With the clock at 5000 and liTimePlayDiffRec at 4200, the message is stamped 800, as if a port
// had sent it.
void InjectInput(uint32_t dwMessage)
{
    const auto nTime = static_cast<int64_t>(TimerClockNow16()) - liTimePlayDiffRec;
    midiInputHandler(kInjectedPort, kMimData, 0, dwMessage, static_cast<uint32_t>(nTime));
}

} // namespace timer16

using namespace timer16;

int StartRecord16(uint32_t nPeriod, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, HCIRCBUFFER16 hRecordBuffer,
                  uint32_t nStartTicks, uint32_t nEndTicks, uint32_t nWaitForFirst, uint32_t dwInputMask)
{
    CoreLock lock;
    // May resume the echo that an earlier recording interrupted, so the echo test has to come
    // after it.
    StopRecord16();
    g_bResumeEcho = echoOutputDevices != 0;
    if (g_bResumeEcho) {
        // Releases the echo's input ports before the recording opens its own. StopEcho16 clears
        // echoOutputDevices, which is put back so that midiInputHandler goes on forwarding.
        StopEcho16();
        echoOutputDevices = echoStoredOutputDevices;
    } else {
        echoStoredInputDevices = 0;
        echoStoredOutputDevices = 0;
    }
    g_nRecordStart = nStartTicks == kNoTime16 ? 0 : TicksToMs16(nStartTicks);
    // Ends from 0x7FFFFFFF ticks on are taken over without conversion.
    if (nEndTicks == kNoTime16)
        g_nRecordEnd = kNoRecordEnd;
    else if (nEndTicks < kNoRecordEnd)
        g_nRecordEnd = TicksToMs16(nEndTicks);
    else
        g_nRecordEnd = nEndTicks;

    g_bWaitForFirst = static_cast<int>(nWaitForFirst);
    g_dwRecordInputMask = dwInputMask;
    g_bEndInjected = false;
    liTimePrev = 0;
    LTS_Stamp0 = LTS_Log0 = STL_Stamp0 = STL_Log0 = 0;
    StoreRecordTimerData(nPeriod, pWindow, hPlayBuffer);
    g_hRecordBuffer = hRecordBuffer;
    SetPending_WM_PERIOD16(hRecordBuffer, 0);
    SetPending_WM_TAKENEVENT16(hRecordBuffer, 0);

    liTimePlayOffset = -g_nRecordStart;
    liTimeRecOffset = -g_nRecordStart;
    liTimePlayDiffRec = 0;

    // Without ports only injected messages are recorded. The open notice that a port would send is
    // made here, to set liTimePlayDiffRec.
    if (dwInputMask == 0) {
        midiInputHandler(nullptr, kMimOpen, 0, 0, 0);
        g_bRecording = 1;
    } else {
        for (uint32_t i = 0; i < kRecordInputPorts; ++i) {
            if ((dwInputMask & (1u << i)) == 0)
                continue;
            HMIDIIN hPort = nullptr;
            if (midiInOpen(&hPort, i, &midiInputHandler, i, kCallbackFunction) != kMMSysErrNoError) {
                qCInfo(lcTimer, "The record input port %u did not open", i);
                continue;
            }
            g_recordInputs[i] = hPort;
            midiInStart(hPort);
            // One port that opens is enough; if none does, the function returns 0.
            g_bRecording = 1;
        }
    }
    // Without waiting, an empty message from a null port triggers the start at once: it sets the
    // offsets and the timer but stores nothing.
    if (nWaitForFirst == 0 && g_bRecording != 0 && bExternClock == 0) {
        g_bWaitForFirst = 1;
        const auto nTime = static_cast<int64_t>(TimerClockNow16()) - liTimePlayDiffRec;
        midiInputHandler(nullptr, kMimData, 0, 0, static_cast<uint32_t>(nTime));
    }
    return g_bRecording;
}

void StopRecord16()
{
    CoreLock lock;
    if (g_bRecording != 0) {
        CloseRecordInputs();
        // Has to be cleared before the echo resumes, since StartEcho16 opens no inputs during a
        // recording.
        g_bRecording = 0;
    }
    g_hRecordBuffer = 0;
    bExternClockOn = 0;
    if (g_bResumeEcho) {
        g_bResumeEcho = false;
        StartEcho16(echoStoredInputDevices, echoStoredOutputDevices);
    }
}

void midiInputHandler(HMIDIIN hPort, uint32_t nCode, uint32_t dwInstance, uint32_t dwMessage, uint32_t dwTime)
{
    CoreLock lock;
    const auto nNow = static_cast<int64_t>(TimerClockNow16());
    // Thru for what a port received; the notices and the core's own calls carry no message.
    if (echoOutputDevices != 0 && hPort != nullptr && nCode == kMimData)
        SendToMask(echoOutputDevices, dwMessage);
    if (nCode == kMimOpen) {
        liTimePlayDiffRec = nNow;
        return;
    }
    // Without a recording nothing is stored: the record buffer may be gone.
    if (nCode != kMimData || g_bRecording == 0)
        return;

    const uint32_t nStatus = dwMessage & 0xFF;
    if (nStatus >= 0xF0) {
        if (bExternClock != 0) {
            switch (nStatus) {
            case 0xF8:
                if (bExternClockOn != 0) {
                    // The tick runs before the time moves on, and only between a start or continue
                    // and a stop.
                    TimerProc16(0, 0, kTimedTickUser, 0, 0);
                    liExternClockTime += ClockLength();
                }
                break;
            // Start counts from zero again, while continue (0xFB) goes on from the time reached.
            case 0xFA:
                bExternClockOn = 1;
                liExternClockTime = 0;
                liTimePlayDiffRec = 0;
                break;
            case 0xFB:
                bExternClockOn = 1;
                break;
            case kStop:
                bExternClockOn = 0;
                break;
            default:
                break;
            }
        }
        // Of the system messages only stop goes on to be stored.
        if (nStatus != kStop)
            return;
    }

    int64_t nRecordOffset = 0;
    if (g_bWaitForFirst != 0) {
        EnableSound16(dwSoundMask16);
        RestartStoredTimer();
        // Places the first message at the record start: stamped 700 with a start of 2000, the
        // offset is -1300 and the time 700 + 1300 = 2000. One stamped 950 then lands at 2250.
        nRecordOffset = bExternClock != 0 ? liExternClockTime : static_cast<int64_t>(dwTime) - g_nRecordStart;
        liTimeRecOffset = nRecordOffset;
        g_bWaitForFirst = 0;
    } else {
        nRecordOffset = liTimeRecOffset;
    }
    liTimePlayOffset = nRecordOffset + liTimePlayDiffRec;
    if (hPort == nullptr)
        return;

    TimerEvent16 entry{};
    // The top byte carries the port number: 0x643C90 from port 2 becomes 0x02643C90.
    entry.dwForward = entry.dwBackward = dwMessage | (dwInstance << 24);
    int64_t t = (bExternClock != 0 ? liExternClockTime : static_cast<int64_t>(dwTime)) - nRecordOffset;
    // A message past the end is stored as a stop at the end itself, though the echo below still
    // sends the original.
    if (t > g_nRecordEnd) {
        entry.dwForward = entry.dwBackward = kStop;
        t = g_nRecordEnd;
    }
    EchoWhileRecording(dwMessage);
    entry.nTime = MsToTicks16(t);
    if (g_hRecordBuffer == 0)
        return;
    PutEvent16(g_hRecordBuffer, &entry);
    // One notice covers the entries that arrive while the flag is set, so fast input does not
    // flood the receiver.
    if (IsPending_WM_INPUTEVENT16(g_hRecordBuffer) == 0) {
        SetPending_WM_INPUTEVENT16(g_hRecordBuffer, 1);
        PostTimerNotice(ETimerNotice::InputEvent, 0, 0);
    }
}

} // namespace vq
