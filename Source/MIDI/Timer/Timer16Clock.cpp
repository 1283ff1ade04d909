// The core's play clock and its tick: the clock in milliseconds, its mapping to and from the
// play buffer's ticks, the start and stop of the periodic timer, the metronome, and the tick that
// sends what has fallen due and posts the notices.

#include "MIDI/Timer/Timer16.h"
#include "MIDI/Timer/Timer16Internal.h"
#include "MIDI/Timer/TimerNotices.h"

#include "MIDI/Timer/TimerLogging.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinMultimedia.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace vq {

using timer16::Buffer;
using timer16::CircularBuffer;
using timer16::CoreLock;

// 1 from a successful start until StopTimer16, also under the external clock, where no periodic
// timer exists.
int timerstatus16 = 0;
// The clock reading minus this offset is the play time: a reading of 10000 with an offset of 9500
// means 500 ms. Moving the play position means changing this value.
int64_t liTimePlayOffset = 0;
int64_t liTimePrev = 0;
// Two anchors, each a millisecond stamp with the tick that falls on it. The LTS pair serves
// TicksToMs16, the STL pair MsToTicks16; they have to be set alike or the two mappings disagree.
int64_t LTS_Stamp0 = 0;
int64_t LTS_Log0 = 0;
int64_t STL_Stamp0 = 0;
int64_t STL_Log0 = 0;
uint16_t wTicksPerSecond = 96;
// Counts the ticks of a whole note, since a stave is the numerator times this over the
// denominator: 1920 gives 1440 for 3/4.
uint16_t wTicksPerNote = 96;
// Holds four times the value a tempo command carries, to match the whole note of wTicksPerNote.
uint32_t dwMicrosPerNote = 1000;
uint32_t dwFermata = 1;
uint32_t dwTempoMul = 1;
uint32_t dwTempoDiv = 1;
int isSMPTE = 0;
uint16_t wTimeSignNumer = 4;
uint16_t wTimeSignDenom = 4;
uint16_t wTicksPerStave = 96;
int bSkipTempo = 0;
int bExternClock = 0;
int64_t liTimeOfNextBeat = 0;
int64_t liTimeOfNextStave = 0;
// Far enough below zero that the 4 ms guard in Metronome does not swallow a click at the very
// start.
int64_t liTimeOfLastMetro = -1000;
int bMetrOn = 0;
int bMetrHiPlaying = 0;
int bMetrLoPlaying = 0;
uint32_t nMetrDevice = 0;
uint8_t bMetrChannel = 9;
uint8_t bMetrPriVol = 120;
uint8_t bMetrSecVol = 90;
uint8_t bMetrPriPitch = 42;
uint8_t bMetrSecPitch = 42;
uint8_t bMetrLeadIn = 2;
// Ready-made click words without a device; SendClick adds that. RebuildClickMessages has to run
// after a change of channel, pitch or volume.
uint32_t dwHiHat = 0;
uint32_t dwLoHat = 0;
uint32_t dwHiOff = 0;
uint32_t dwLoOff = 0;
uint32_t nMeasureLength16 = 0;
uint32_t nBeatLength16 = 0;
uint16_t wTimerFlags16 = 0;

namespace timer16 {

HCIRCBUFFER16 g_hPlayBuffer = 0;

namespace {

constexpr uint16_t kFlagExternClock = 0x01;
constexpr uint16_t kFlagPrimaryClick = 0x02;
constexpr uint16_t kFlagSecondaryClick = 0x04;
constexpr uint16_t kFlagEcho = 0x40;
constexpr uint32_t kMsgPeriod = 1286;
constexpr uint32_t kMsgTakenEvent = 1287;

std::atomic<TimerClockProc> g_pfnClock{nullptr};
std::atomic<TimerClockProc> g_pfnPlayClock{nullptr};
uintptr_t g_nTimerID = 0;
uint32_t g_nPeriod = 0;
uint32_t g_nClockLength = 0;
int64_t g_nStartTicks = 0;
QWidget* g_pNoticeWindow = nullptr;
int64_t g_nLastPeriodTick = 0;
// Set while a tick runs. A tick called from inside another on the same thread returns at once
// instead of taking entries in the middle of the outer loop.
bool g_bInTick = false;

// Takes over the settings shared by StartTimer16 and SetTimerData16 and derives bExternClock and
// bMetrOn from the flags. The click marks are cleared without a note-off being sent.
void StoreTimerData(uint32_t nMeasureMs, uint32_t nBeatMs, uint32_t nClockMs, int64_t nStartTicks, QWidget* pWindow,
                    HCIRCBUFFER16 hPlayBuffer, uint16_t wFlags, uint32_t dwSoundMask)
{
    EnableSound16(dwSoundMask);
    g_pNoticeWindow = pWindow;
    nMeasureLength16 = nMeasureMs;
    nBeatLength16 = nBeatMs;
    g_nClockLength = nClockMs;
    g_nStartTicks = nStartTicks;
    // The echo bit belongs to the flag commands, not to the start.
    wTimerFlags16 = static_cast<uint16_t>((wFlags & ~kFlagEcho) | (wTimerFlags16 & kFlagEcho));
    dwSoundMask16 = dwSoundMask;
    g_hPlayBuffer = hPlayBuffer;
    bExternClock = (wTimerFlags16 & kFlagExternClock) != 0 ? 1 : 0;
    bMetrOn = (wTimerFlags16 & (kFlagPrimaryClick | kFlagSecondaryClick)) != 0 ? 1 : 0;
    bMetrHiPlaying = 0;
    bMetrLoPlaying = 0;
    RebuildClickMessages();
}

// The due time in play-clock milliseconds of the entry the next take returns, 64 bits wide.
bool PeekDue(HCIRCBUFFER16 hBuffer, TimerEvent16& event, int64_t& nDue)
{
    // Needs a valid handle. When no entry is available nDue is left alone, and StartTimer16 relies
    // on that to keep its start time.
    const TimerEvent16* pSlot = NextSlot(*Buffer(hBuffer));
    if (pSlot == nullptr)
        return false;
    event = *pSlot;
    nDue = TicksToMs16(event.nTime);
    return true;
}

// Aligns a grid time to t: the first grid line after t, or within one step of it.
int64_t AlignToTime(int64_t nNext, int64_t t, int64_t nStep)
{
    // A length of zero would divide by zero below, so the grid time stays as it is.
    if (nStep <= 0)
        return nNext;
    // With lines every 500 ms from 0 and t = 1250, two whole steps fit and one more is added:
    // 1500.
    if (nNext < t)
        nNext += nStep * ((t - nNext) / nStep + 1);
    // A line too far ahead is pulled back without leaving the grid: 3000 with t = 1250 and step
    // 500 becomes 1250 + 1750 % 500 = 1500.
    if (nNext - t > nStep)
        nNext = t + (nNext - t) % nStep;
    return nNext;
}

void SendClick(uint32_t dwMsg)
{
    SendToSlot(nMetrDevice, dwMsg | (nMetrDevice << 24));
}

// Sounds at most one click per tick and moves the beat and bar times on. The times advance even
// when no click is sent, so a metronome switched on in mid-play falls in with the bars.
void Metronome(int64_t nNow, int64_t nSignedNow, int64_t nDirection)
{
    // Multiplying by the direction lets one comparison serve both ways of play. The 4 ms guard
    // stops a second click right after the last, for instance when the grid has just been moved.
    if (nSignedNow <= nDirection * liTimeOfNextBeat || std::llabs(nNow - liTimeOfLastMetro) <= 4)
        return;
    const bool bClickDevice =
        bSoundEnabled16 != 0 && nMetrDevice < kTimerDeviceSlots && DeviceTable16[nMetrDevice] != nullptr;
    bool bClicked = false;
    if (nSignedNow > nDirection * liTimeOfNextStave) {
        // The beat is set from the bar line, not from the previous beat, so the rounding of the
        // beat length does not carry over into the next bar.
        liTimeOfNextBeat = liTimeOfNextStave + nBeatLength16;
        liTimeOfNextStave += nMeasureLength16;
        if (bClickDevice && bMetrOn != 0) {
            EndClick();
            // bMetrOn says that at least one click kind is on. Without the primary one, the bar
            // line gets the secondary click.
            if ((wTimerFlags16 & kFlagPrimaryClick) != 0) {
                SendClick(dwHiHat);
                bMetrHiPlaying = 1;
            } else {
                SendClick(dwLoHat);
                bMetrLoPlaying = 1;
            }
            bClicked = true;
        }
    } else {
        liTimeOfNextBeat += nBeatLength16;
        if (bClickDevice && (wTimerFlags16 & kFlagSecondaryClick) != 0) {
            EndClick();
            SendClick(dwLoHat);
            bMetrLoPlaying = 1;
            bClicked = true;
        }
    }
    // Stays unchanged when nothing sounded; ChangeTimeSignature reads it to learn whether a click
    // has just been heard.
    if (bClicked)
        liTimeOfLastMetro = nNow;
}

// Sends a plain word from the play buffer with the channel's transposition, the device's
// velocity scale, note tracking and the channel's filters.
void DispatchPlainWord(uint32_t dwWord)
{
    const uint32_t nDevice = (dwWord >> 24) & 0x7F;
    if (nDevice >= kTimerDeviceSlots)
        return; // no slot: the tables hold 32 devices
    const uint32_t nStatus = dwWord & 0xFF;
    const uint32_t k = nDevice * kTimerChannels + (nStatus & 0x0F);
    // Matches note-off (0x80) and note-on (0x90) together, which differ in bit 0x10 alone. Key 0
    // is dropped.
    if ((nStatus & 0xE0) == 0x80) {
        int nKey = static_cast<int>((dwWord >> 8) & 0xFF);
        if (nKey == 0)
            return;
        const int nTrans = ChanTrans[k] + GlobTrans;
        nKey += nTrans;
        // A key beyond the MIDI range has no bit in the sounding-note mask and no note to play.
        if (nKey < 0 || nKey > 127)
            return;
        dwWord = (dwWord & ~0xFF00u) | (static_cast<uint32_t>(nKey) << 8);
        // A negative scale means the velocity is left alone. Otherwise it is a percentage: scale
        // 50 turns velocity 100 into 50.
        const int32_t nScale = DevVol[nDevice].nScale;
        if (nScale >= 0) {
            const int nVelocity = static_cast<int8_t>((dwWord >> 16) & 0xFF);
            const int nScaled = nScale * nVelocity / 100;
            dwWord = (dwWord & ~0xFF0000u) | ((static_cast<uint32_t>(nScaled) & 0xFF) << 16);
        }
        // One bit per key, numbered after transposition: key 60 is bit 4 of byte 7. The count
        // moves just when a bit changes, so a repeated note-on or a stray note-off cannot put the
        // two out of step.
        uint8_t& nBits = ChanNotesOn[k][nKey >> 3];
        const uint8_t nBit = static_cast<uint8_t>(1u << (nKey & 7));
        if ((nStatus & 0x10) != 0) {
            if ((nBits & nBit) == 0) {
                nBits |= nBit;
                ++ChanNumOn[k];
            }
        } else if ((nBits & nBit) != 0) {
            nBits &= static_cast<uint8_t>(~nBit);
            --ChanNumOn[k];
        }
    }
    // The filters come after the tracking, so keys of a muted channel are recorded as well. Bit
    // 0x80 mutes the channel, 0x01 drops program changes, 0x02 controller 7 (volume) and 0x04
    // controller 10 (pan).
    const uint8_t nFlags = ChanFlags[k];
    const uint32_t nData1 = (dwWord >> 8) & 0xFF;
    const bool bController = (nStatus & 0xF0) == 0xB0;
    if ((nFlags & 0x80) != 0 || ((nFlags & 0x01) != 0 && (nStatus & 0xF0) == 0xC0)
        || ((nFlags & 0x02) != 0 && bController && nData1 == 7)
        || ((nFlags & 0x04) != 0 && bController && nData1 == 10))
        return;
    SendToSlot(nDevice, dwWord);
}

} // namespace

// Ends the sounding click with the stored off word. It has to run before the device, channel or
// pitch changes, or the note-off would miss the note.
void EndClick()
{
    if (bMetrLoPlaying != 0)
        SendClick(dwLoOff);
    else if (bMetrHiPlaying != 0)
        SendClick(dwHiOff);
    bMetrLoPlaying = 0;
    bMetrHiPlaying = 0;
}

// Packs status, key and velocity from the low byte up: channel 9, pitch 42 and volume 120 give
// 0x782A99. The off words carry velocity 0.
void RebuildClickMessages()
{
    const uint32_t nChannel = bMetrChannel & 0x0F;
    dwHiHat =
        (0x90 + nChannel) | (static_cast<uint32_t>(bMetrPriPitch) << 8) | (static_cast<uint32_t>(bMetrPriVol) << 16);
    dwLoHat =
        (0x90 + nChannel) | (static_cast<uint32_t>(bMetrSecPitch) << 8) | (static_cast<uint32_t>(bMetrSecVol) << 16);
    dwHiOff = (0x80 + nChannel) | (static_cast<uint32_t>(bMetrPriPitch) << 8);
    dwLoOff = (0x80 + nChannel) | (static_cast<uint32_t>(bMetrSecPitch) << 8);
}

// Holds a rate to 1 to 65535, so that it fits 16 bits and can be divided by: 0 becomes 1, 70000
// becomes 65535.
uint16_t ClampRate(uint64_t nRate)
{
    return static_cast<uint16_t>(nRate < 1 ? 1 : (nRate > 0xFFFF ? 0xFFFF : nRate));
}

// Each length is derived from the one before, so the order matters. 3/4 with 1920 ticks per note
// at 960 ticks per second gives a stave of 1440 ticks, a measure of 1500 ms and a beat of 500 ms.
// A zero divisor leaves the old length standing.
void RecomputeLengths()
{
    if (wTimeSignDenom != 0)
        wTicksPerStave = static_cast<uint16_t>(static_cast<uint32_t>(wTimeSignNumer) * wTicksPerNote / wTimeSignDenom);
    if (wTicksPerSecond != 0)
        nMeasureLength16 = static_cast<uint32_t>(wTicksPerStave) * 1000 / wTicksPerSecond;
    if (wTimeSignNumer != 0)
        nBeatLength16 = nMeasureLength16 / wTimeSignNumer;
}

void StoreRecordTimerData(uint32_t nPeriod, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer)
{
    g_nPeriod = nPeriod;
    g_pNoticeWindow = pWindow;
    g_hPlayBuffer = hPlayBuffer;
}

// Starts again with the settings last stored, which StopTimer16 leaves in place. A period of 0
// means there is nothing to start.
int RestartStoredTimer()
{
    if (g_nPeriod == 0)
        return 0;
    return StartTimer16(g_nPeriod, nMeasureLength16, nBeatLength16, g_nClockLength, g_nStartTicks, g_pNoticeWindow,
                        g_hPlayBuffer, wTimerFlags16, dwSoundMask16);
}

uint32_t ClockLength()
{
    return g_nClockLength;
}

QWidget* NoticeWindow()
{
    return g_pNoticeWindow;
}

} // namespace timer16

using namespace timer16;

// Measures from the anchor, so that a tempo change affects just the ticks after it. Anchored at
// 480 ticks and 500 ms with 1920 ticks per second, tick 1440 falls at 500 + 960 * 1000 / 1920 =
// 1000 ms.
int64_t TicksToMs16(int64_t nTicks)
{
    return LTS_Stamp0 + (nTicks - LTS_Log0) * 1000 / ClampRate(wTicksPerSecond);
}

// Adds half a unit to round, because TicksToMs16 cuts off the fraction: at 96 ticks per second
// tick 1 becomes 10 ms, and 960 + 500 over 1000 leads back to 1 where plain division would give 0.
int64_t MsToTicks16(int64_t nMs)
{
    return ((nMs - STL_Stamp0) * ClampRate(wTicksPerSecond) + 500) / 1000 + STL_Log0;
}

void SetTimerClockForTest(TimerClockProc pfnClock)
{
    g_pfnClock = pfnClock;
}

void SetTimerPlayClock16(TimerClockProc pfnClock)
{
    g_pfnPlayClock = pfnClock;
}

uint64_t TimerClockNow16()
{
    // An external MIDI clock, while selected, is the clock; its time only moves with its timing
    // clocks.
    if (bExternClock != 0)
        return static_cast<uint64_t>(liExternClockTime);
    // The test clock outranks the play clock. Each pointer is loaded once into a local, so that a
    // concurrent reset to null cannot slip in between the check and the call.
    if (const TimerClockProc pfnClock = g_pfnClock.load())
        return pfnClock();
    if (const TimerClockProc pfnClock = g_pfnPlayClock.load())
        return pfnClock();
    return timeGetTime64();
}

int StartTimer16(uint32_t nPeriod, uint32_t nMeasureMs, uint32_t nBeatMs, uint32_t nClockMs, int64_t nStartTicks,
                 QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, uint16_t wFlags, uint32_t dwSoundMask)
{
    uintptr_t nTimerID = 0;
    {
        CoreLock lock;
        // A second start replaces the running timer. With a period of 0 the call amounts to a stop
        // and returns 0.
        if (timerstatus16 != 0) {
            timeKillEvent(g_nTimerID);
            g_nTimerID = 0;
            timerstatus16 = 0;
        }
        if (nPeriod == 0)
            return timerstatus16;
        timecaps_tag caps{};
        if (timeGetDevCaps(&caps, sizeof caps) == kMMSysErrNoError)
            nPeriod = std::min(std::max(nPeriod, caps.wPeriodMin), caps.wPeriodMax);
        g_nPeriod = nPeriod;
        // Play begins with both mappings anchored at zero; the start time below is computed from
        // them, so this has to come first.
        LTS_Stamp0 = LTS_Log0 = STL_Stamp0 = STL_Log0 = 0;
        // Has to precede the reading of the clock below, because it sets bExternClock, which
        // decides what clock TimerClockNow16 reads.
        StoreTimerData(nMeasureMs, nBeatMs, nClockMs, nStartTicks, pWindow, hPlayBuffer, wFlags, dwSoundMask);
        // Play starts forward, but a ring whose direction is 0 stays halted.
        if (hPlayBuffer != 0 && CBufGetDir16(hPlayBuffer) != 0)
            CBufSetDir16(hPlayBuffer, 1);
        tagMSG msg{};
        SetPending_WM_PERIOD16(hPlayBuffer, PeekMessage(&msg, pWindow, kMsgPeriod, kMsgPeriod, 0) != 0 ? 1 : 0);
        SetPending_WM_TAKENEVENT16(hPlayBuffer, PeekMessage(&msg, pWindow, kMsgTakenEvent, kMsgTakenEvent, 0));
        const int64_t s = TicksToMs16(nStartTicks);
        liTimeOfNextBeat = s;
        liTimeOfNextStave = s;
        // The play clock starts at the first buffered entry's due time, so that it plays at once;
        // with nothing buffered, at the start time.
        TimerEvent16 first{};
        int64_t t = s;
        if (hPlayBuffer != 0)
            PeekDue(hPlayBuffer, first, t);
        liTimePlayOffset = static_cast<int64_t>(TimerClockNow16()) - t;
        liTimePrev = 0;
        // Without a lead-in the grid skips to the first line at or after the first entry;
        // otherwise it begins at the start time.
        if (bMetrLeadIn == 0) {
            liTimeOfNextStave = AlignToTime(liTimeOfNextStave, t, nMeasureLength16);
            liTimeOfNextBeat = AlignToTime(liTimeOfNextBeat, t, nBeatLength16);
        }
        if (bExternClock != 0) {
            timerstatus16 = 1;
            return 1;
        }
    }
    // The timer is made outside the lock: its first tick may come before the start returns.
    nTimerID = timeSetEvent(nPeriod, 0, &TimerProc16, kTimedTickUser, kTimePeriodic);
    CoreLock lock;
    g_nTimerID = nTimerID;
    if (nTimerID == 0) {
        qCWarning(lcTimer, "The play timer of %u ms did not start", nPeriod);
        return timerstatus16;
    }
    timerstatus16 = 1;
    return 1;
}

int SetTimerData16(uint32_t nPeriod, uint32_t nMeasureMs, uint32_t nBeatMs, uint32_t nClockMs, int64_t nStartTicks,
                   QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, uint16_t wFlags, uint32_t dwSoundMask)
{
    CoreLock lock;
    // Keeps the current echo bit, so the bit from wFlags can be merged in just after this call.
    StoreTimerData(nMeasureMs, nBeatMs, nClockMs, nStartTicks, pWindow, hPlayBuffer, wFlags, dwSoundMask);
    // The echo bit of the flags is taken over here.
    wTimerFlags16 = static_cast<uint16_t>((wTimerFlags16 & ~kFlagEcho) | (wFlags & kFlagEcho));
    g_nPeriod = nPeriod;
    liTimePrev = nStartTicks;
    return 1;
}

// Under the external clock there is no timer to kill, and the stored ID is 0.
void StopTimer16()
{
    CoreLock lock;
    if (timerstatus16 != 0 && g_nTimerID != 0)
        timeKillEvent(g_nTimerID);
    g_nTimerID = 0;
    timerstatus16 = 0;
}

// Runs one tick by hand at the given position. The timer ID of 0 makes it untimed: no metronome,
// and the entries available are taken whatever their due time. The anchors have to be reset before
// the ticks are converted.
void GoToTime16(int64_t nTicks, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, int nReset)
{
    CoreLock lock;
    g_pNoticeWindow = pWindow;
    g_hPlayBuffer = hPlayBuffer;
    if (nReset != 0) {
        liTimePrev = 0;
        LTS_Stamp0 = LTS_Log0 = STL_Stamp0 = STL_Log0 = 0;
    }
    TimerProc16(0, 0, static_cast<uint32_t>(TicksToMs16(nTicks)), 0, 0);
}

void TimerProc16(uintptr_t uTimerID, uint32_t, uint32_t dwUser, uint32_t, uint32_t)
{
    if (MidiTimerDllTryEnterCriticalSection() == 0)
        return; // held elsewhere: the next tick catches up, since due times are compared
    struct Unlock
    {
        ~Unlock() { MidiTimerDllExitCriticalSection(); }
    } unlock;
    // Returning here still leaves the critical section, through the destructor of unlock.
    if (g_bInTick)
        return;
    g_bInTick = true;
    BeginTimerNoticeBatch();
    const bool bTimed = uTimerID != 0;
    int64_t nNow = 0;
    // A timed tick reads its time from the clock. Any other value is itself the play time, and the
    // offset is moved so that later timed ticks go on from there.
    if (dwUser == kTimedTickUser) {
        nNow = static_cast<int64_t>(TimerClockNow16()) - liTimePlayOffset;
    } else {
        nNow = static_cast<int64_t>(dwUser);
        liTimePlayOffset = static_cast<int64_t>(TimerClockNow16()) - nNow;
    }
    const int64_t nTick = MsToTicks16(nNow);
    const HCIRCBUFFER16 hBuffer = g_hPlayBuffer;
    // One period notice may be outstanding: until the mark is cleared no further one is posted.
    // The comparison needs the previous tick's time, so liTimePrev is updated after it.
    if (hBuffer != 0 && IsPending_WM_PERIOD16(hBuffer) == 0
        && (std::llabs(nTick - g_nLastPeriodTick) > 1 || std::llabs(nNow - liTimePrev) > 1)) {
        g_nLastPeriodTick = nTick;
        SetPending_WM_PERIOD16(hBuffer, 1);
        PostTimerNotice(ETimerNotice::Period, 0, nTick);
    }
    liTimePrev = nNow;
    const int64_t nDirection = hBuffer != 0 ? CBufGetDir16(hBuffer) : 0;
    int64_t nSignedNow = nDirection * nNow;
    CheckRecordEnd(nNow);
    if (bTimed)
        Metronome(nNow, nSignedNow, nDirection);
    while (nDirection != 0) {
        TimerEvent16 event{};
        int64_t nDue = 0;
        // Peeked afresh on each pass, so a tempo command just carried out already shifts the due
        // time of the next entry. The empty notice is posted once, until its mark is cleared.
        if (!PeekDue(hBuffer, event, nDue)) {
            if (IsPending_WM_BUFFEREMPTY16(hBuffer) == 0) {
                SetPending_WM_BUFFEREMPTY16(hBuffer, 1);
                PostTimerNotice(ETimerNotice::BufferEmpty, 0, 0);
            }
            break;
        }
        // The sign turns the comparison round for backward play: at 900 ms an entry due at 1000 is
        // taken (-1000 is not above -900), while one due at 800 has to wait.
        if (bTimed && nDirection * nDue > nSignedNow)
            break;
        CircularBuffer& buffer = *Buffer(hBuffer);
        Take(buffer, &event);
        CountTaken(buffer, 1);
        const bool bForward = nDirection > 0;
        PostTimerNotice(ETimerNotice::TakenEvent, static_cast<uint64_t>(event.nTime),
                        static_cast<int64_t>(bForward ? event.dwForwardData : event.dwBackwardData));
        // An entry holds a word for each direction, so that playing backward can send something
        // different. The top bit marks a command.
        const uint32_t dwWord = bForward ? event.dwForward : event.dwBackward;
        if ((dwWord & 0x80000000u) != 0) {
            const int64_t nOffset = liTimePlayOffset;
            MidiMessage16(dwWord, static_cast<uint32_t>(event.nTime));
            // A command that moved the play position has made nNow stale; the entries that follow
            // must be compared with the new time.
            if (liTimePlayOffset != nOffset) {
                nNow = static_cast<int64_t>(TimerClockNow16()) - liTimePlayOffset;
                liTimePrev = nNow;
                nSignedNow = nDirection * nNow;
            }
        } else if (bSoundEnabled16 != 0) {
            DispatchPlainWord(dwWord);
        }
    }
    EndTimerNoticeBatch();
    g_bInTick = false;
}

} // namespace vq
