// The core's control words: everything outside the tick changes the running core through
// MidiMessage16, and the tick hands it the commands it meets in the play buffer.

#include "MIDI/Timer/Timer16.h"
#include "MIDI/Timer/Timer16Internal.h"
#include "MIDI/Timer/TimerNotices.h"

#include "MIDI/Timer/TimerLogging.h"

#include <algorithm>
#include <cstring>

namespace vq {

using timer16::CircularBuffer;
using timer16::CoreLock;

namespace {

// All twelve device-channel bits set: a transposition for every channel at once.
constexpr uint32_t kGlobalDevChan = 0xFFF;
// Device-channels of the 32 slots' tables: 32 × 16.
constexpr uint32_t kDevChans = kTimerDeviceSlots * kTimerChannels;
// Tells the receiver of an EventData notice which kind of value comes with it, a tempo or a time
// signature.
constexpr uint32_t kTempoNotice = 256;
constexpr uint32_t kTimeSignatureNotice = 512;

// The flag bits that command 146 may alter, set beforehand by command 145 and used up by 146.
uint16_t g_wTimerFlagsToBeChanged = 0;

// Ends the keys sounding on one device-channel, so that a new transposition cannot strand them.
void EndHeldKeys(uint32_t k)
{
    // The count spares a scan of 128 keys when nothing sounds. The bits hold the keys as they were
    // sent, after transposition, so the note-offs match without any further shift.
    if (ChanNumOn[k] != 0) {
        const uint32_t nSlot = k / kTimerChannels;
        const uint32_t nChannel = k % kTimerChannels;
        for (uint32_t nKey = 0; nKey < 128; ++nKey)
            if ((ChanNotesOn[k][nKey >> 3] & (1u << (nKey & 7))) != 0)
                timer16::SendToSlot(nSlot, (nSlot << 24) | (0x80 + nChannel) | (nKey << 8));
    }
    std::memset(ChanNotesOn[k], 0, sizeof ChanNotesOn[k]);
    ChanNumOn[k] = 0;
}

// Sends a word at once, without the transposition, velocity scale, tracking and filters that words
// from the play buffer go through.
void SendPlainWord(uint32_t dwWord, uint32_t dwMask)
{
    const uint32_t nDevice = (dwWord >> 24) & 0x7F;
    // Widens the present device mask by the caller's bits and the target device. Sound is enabled
    // again just when it was off or the mask grew.
    dwMask |= dwSoundMask16;
    if (nDevice < kTimerDeviceSlots)
        dwMask |= 1u << nDevice;
    if (bSoundEnabled16 == 0 || dwMask != dwSoundMask16)
        EnableSound16(dwMask);
    if (nDevice < kTimerDeviceSlots) {
        timer16::SendToSlot(nDevice, dwWord);
        return;
    }
    // 32 addresses no device; 33 and above every open one.
    if (nDevice == kTimerDeviceSlots)
        return;
    for (uint32_t i = 0; i < kTimerDeviceSlots; ++i)
        timer16::SendToSlot(i, dwWord);
}

// The tempo after fermata and scale: 500000 with a fermata of 2 becomes 1000000, and with a scale
// of 3 to 2 it becomes 333333. A zero multiplier counts as 1.
int64_t TempoEffective(uint64_t nMicros)
{
    return static_cast<int64_t>(nMicros * dwFermata * dwTempoDiv / std::max<uint32_t>(dwTempoMul, 1));
}

// Handles the tempo, the fermata and the tempo scale. The old lengths and the position of the
// change have to be worked out at the old rate before anything is overwritten, so that time runs
// on without a jump.
void ChangeTempo(uint32_t nCode, uint32_t dwWord, uint32_t dwTime)
{
    const int64_t nOldMeasure = nMeasureLength16;
    const int64_t nOldBeat = nBeatLength16;
    // A tempo value below 4 is not a tempo but a fermata factor, with 0 standing for 1.
    const bool bFermata = nCode == 137 && (dwWord & 0xFFFFFC) == 0;
    const bool bPlainTempo = nCode == 137 && !bFermata;
    // The tempo already in force, brought back to the scale of the command; a fermata or a scale
    // leaves it as it is.
    uint64_t q = dwMicrosPerNote / 4;
    if (bFermata) {
        dwFermata = (dwWord & 3) != 0 ? (dwWord & 3) : 1;
    } else if (nCode == 137) {
        q = dwWord & 0xFFFFFF;
    } else {
        // Multiplier and divisor take 12 bits each, and a zero in either is read as 1.
        const uint32_t nMul = (dwWord >> 12) & 0xFFF;
        const uint32_t nDiv = dwWord & 0xFFF;
        dwTempoMul = nMul != 0 ? nMul : 1;
        dwTempoDiv = nDiv != 0 ? nDiv : 1;
    }
    // The sign tells where the command comes from: zero or above is the tick of a queued event, -1
    // means now, and another negative value carries a tick in its low 31 bits. The last two make a
    // plain tempo override queued ones.
    int64_t a = static_cast<int32_t>(dwTime);
    int64_t nAnchor = 0;
    if (a >= 0) {
        nAnchor = TicksToMs16(a);
        if (bPlainTempo && bSkipTempo != 0)
            return; // the user's tempo holds until the next start
        PostTimerNotice(ETimerNotice::EventTime, 0, a);
        // Sent after the factors are stored, so the notice carries the tempo that will really be
        // heard.
        PostTimerNotice(ETimerNotice::EventData, kTempoNotice, TempoEffective(q));
    } else if (a == -1) {
        nAnchor = liTimePrev;
        a = MsToTicks16(liTimePrev);
        if (bPlainTempo)
            bSkipTempo = 1;
    } else {
        a = dwTime & 0x7FFFFFFF;
        nAnchor = TicksToMs16(a);
        if (bPlainTempo)
            bSkipTempo = 1;
    }
    // Both anchors move to the point of change, computed at the old rate. At 960 ticks per second,
    // tick 1920 is pinned to 2000 ms; if the rate then drops to 480, tick 2400 falls at 2000 + 480
    // * 1000 / 480 = 3000 ms.
    const int64_t nStamp = TicksToMs16(a);
    LTS_Stamp0 = STL_Stamp0 = nStamp;
    LTS_Log0 = STL_Log0 = a;
    dwMicrosPerNote = static_cast<uint32_t>((q * 4) & 0x3FFFFFF);
    // In 64 bits: the longest tempo with fermata and scale overflows 32.
    const uint64_t e = static_cast<uint64_t>(TempoEffective(dwMicrosPerNote));
    // Under SMPTE the ticks per second are fixed and the note length gives way; otherwise the rate
    // follows the tempo: 1920 ticks per note at 2000000 microseconds give 960 per second.
    if (isSMPTE != 0)
        wTicksPerNote = static_cast<uint16_t>(e * wTicksPerSecond / 1000000);
    else if (e > 0)
        wTicksPerSecond = timer16::ClampRate(static_cast<uint64_t>(wTicksPerNote) * 1000000 / e);
    timer16::RecomputeLengths();
    if (nOldMeasure != 0)
        liTimeOfNextStave =
            nAnchor + static_cast<int64_t>(nMeasureLength16) * (liTimeOfNextStave - nAnchor) / nOldMeasure;
    if (nOldBeat != 0)
        liTimeOfNextBeat = nAnchor + static_cast<int64_t>(nBeatLength16) * (liTimeOfNextBeat - nAnchor) / nOldBeat;
}

// The numerator comes as a number and the denominator as a power of two: 6 and 3 mean 6/8, which
// with 1920 ticks per note makes 1920 * 6 >> 3 = 1440 ticks per stave. The mask of 31 keeps the
// shift within 32 bits.
void ChangeTimeSignature(uint32_t dwWord, uint32_t dwTime)
{
    const uint32_t n = (dwWord >> 16) & 0xFF;
    const uint32_t nPower = ((dwWord >> 8) & 0xFF) & 31;
    wTimeSignNumer = static_cast<uint16_t>(n);
    wTimeSignDenom = static_cast<uint16_t>(1u << nPower);
    wTicksPerStave = static_cast<uint16_t>((static_cast<uint32_t>(wTicksPerNote) * n) >> nPower);
    if (wTicksPerSecond != 0)
        nMeasureLength16 = static_cast<uint32_t>(wTicksPerStave) * 1000 / wTicksPerSecond;
    if (n != 0)
        nBeatLength16 = nMeasureLength16 / n;
    // If no click has sounded in the last few milliseconds, the new bar starts now and the next
    // tick can click. Otherwise that click serves as its first beat and the grid goes on one bar
    // and one beat later.
    if (liTimeOfLastMetro <= liTimePrev - 5) {
        liTimeOfNextStave = liTimePrev;
        liTimeOfNextBeat = liTimePrev;
    } else {
        liTimeOfNextStave = liTimePrev + nMeasureLength16;
        liTimeOfNextBeat = liTimePrev + nBeatLength16;
    }
    PostTimerNotice(ETimerNotice::EventTime, 0, static_cast<int32_t>(dwTime));
    PostTimerNotice(ETimerNotice::EventData, kTimeSignatureNotice, dwWord & 0xFFFFFF);
}

// Moves the queued entries of one device-channel to another, in both their words.
void RerouteQueued(uint32_t kOld, uint32_t kNew)
{
    const HCIRCBUFFER16 hBuffer = timer16::g_hPlayBuffer;
    if (hBuffer == 0)
        return;
    CircularBuffer& b = *timer16::Buffer(hBuffer);
    // Device and channel in the positions they have in a message word: device-channel 35 is device
    // 2, channel 3, hence 0x02000003.
    const uint32_t dwMatch = ((kOld >> 4) << 24) | (kOld & 0xF);
    const uint32_t dwNew = ((kNew >> 4) << 24) | (kNew & 0xF);
    const auto reroute = [dwNew](uint32_t& dwWord) { dwWord = (dwWord & ~0x7F00000Fu) | dwNew; };
    // Walks from the newest entry back through the ring. nTotal includes the history, so entries
    // already played are moved too and sound on the new channel after a change of direction.
    TimerEvent16* p = b.nDirection > 0 ? b.pHead : b.pTail;
    for (uint32_t i = 0; i < b.nTotal; ++i) {
        if (b.nDirection > 0)
            p = p == b.pBase ? b.pEnd - 1 : p - 1;
        else
            p = p + 1 == b.pEnd ? b.pBase : p + 1;
        // Commands carry their code where a channel message carries its device: they stay.
        if ((p->dwForward & 0x80000000u) != 0 || (p->dwForward & 0x7F00000Fu) != dwMatch)
            continue;
        // The forward word decides whether an entry belongs to the old channel. Its backward word
        // then follows along, unless it is a command.
        reroute(p->dwForward);
        if ((p->dwBackward & 0x80000000u) == 0)
            reroute(p->dwBackward);
    }
}

// Ends the primary click alone. Callers run it before they alter pitch or volume, while dwHiOff
// still fits the sounding note.
void EndPrimaryClick()
{
    if (bMetrHiPlaying != 0)
        timer16::SendToSlot(nMetrDevice, (nMetrDevice << 24) | dwHiOff);
    bMetrHiPlaying = 0;
}

void EndSecondaryClick()
{
    if (bMetrLoPlaying != 0)
        timer16::SendToSlot(nMetrDevice, (nMetrDevice << 24) | dwLoOff);
    bMetrLoPlaying = 0;
}

// Silences the notes first, while the note tables and transpositions still stand, and then returns
// the channel settings to neutral. The scale of -1 switches velocity scaling off.
void ResetCore()
{
    AllNotesOff16();
    std::memset(ChanNotesOn, 0, sizeof ChanNotesOn);
    std::memset(ChanNumOn, 0, sizeof ChanNumOn);
    std::memset(ChanFlags, 0, sizeof ChanFlags);
    std::memset(ChanTrans, 0, sizeof ChanTrans);
    GlobTrans = 0;
    for (DeviceVolume16& volume : DevVol)
        volume = {0xFFFFFFFF, 0xFFFF, 0xFFFF, -1};
    bSkipTempo = 0;
}

} // namespace

// Carries out one word under the core lock. The second argument depends on the word: a device mask
// for plain messages and for the sound commands 153 and 154, a time for tempo and time signature.
void MidiMessage16(uint32_t dwWord, uint32_t dwTimeOrMask)
{
    CoreLock lock;
    if ((dwWord & 0x80000000u) == 0) {
        SendPlainWord(dwWord, dwTimeOrMask);
        return;
    }
    // The fields overlap and each command picks its own. 0x82023005 is code 130, device 2, channel
    // 3 and thus device-channel 35, with a transposition of 5 in the low byte.
    const uint32_t nCode = dwWord >> 24;
    const uint32_t nDevice = (dwWord >> 16) & 0x7F;
    const uint32_t nChannel = (dwWord >> 12) & 0xF;
    const uint32_t k = (dwWord >> 12) & 0x7FF;
    const uint32_t nMid8 = (dwWord >> 8) & 0xFF;
    const uint32_t nLo16 = dwWord & 0xFFFF;
    // Commands for a device or device-channel beyond the 32 slots address no table entry.
    const bool bDeviceInTables = nDevice < kTimerDeviceSlots;
    const bool bDevChanInTables = k < kDevChans;
    switch (nCode) {
    case 129:
        if (bDevChanInTables)
            ChanFlags[k] = static_cast<uint8_t>(dwWord & 0xFF);
        break;
    case 130:
        // Compared on twelve bits, one more than k holds. Sounding notes are ended before the
        // transposition changes, or their note-offs would go to other keys.
        if (((dwWord >> 12) & 0xFFF) == kGlobalDevChan) {
            AllNotesOff16();
            GlobTrans = static_cast<int8_t>(dwWord & 0xFF);
        } else if (bDevChanInTables) {
            EndHeldKeys(k);
            ChanTrans[k] = static_cast<int8_t>(dwWord & 0xFF);
        }
        break;
    case 131:
    case 132:
        if (!bDeviceInTables)
            break;
        (nCode == 131 ? DevVol[nDevice].wLeft : DevVol[nDevice].wRight) = static_cast<uint16_t>(nLo16);
        timer16::ApplyDeviceVolume(nDevice);
        break;
    case 133:
        // Read as a signed number, so a negative value turns velocity scaling off for the device.
        if (bDeviceInTables)
            DevVol[nDevice].nScale = static_cast<int16_t>(nLo16);
        break;
    case 134:
        ResetCore();
        break;
    case 135:
        // The rate is clamped before the lengths are recomputed from it.
        wTicksPerSecond = timer16::ClampRate((dwWord >> 8) & 0xFFFF);
        isSMPTE = (dwWord & 0xFF) != 0 ? 1 : 0;
        timer16::RecomputeLengths();
        break;
    case 136:
        wTicksPerNote = static_cast<uint16_t>((dwWord >> 8) & 0xFFFF);
        isSMPTE = (dwWord & 0xFF) != 0 ? 1 : 0;
        break;
    case 137:
    case 157:
        ChangeTempo(nCode, dwWord, dwTimeOrMask);
        break;
    case 138:
        // The note-off has to reach the old device, so it goes out before the number changes.
        timer16::EndClick();
        nMetrDevice = nMid8;
        break;
    case 139:
        timer16::EndClick();
        bMetrChannel = static_cast<uint8_t>(nMid8);
        timer16::RebuildClickMessages();
        break;
    case 140:
        // Just the click whose sound is about to change is ended; the other may ring on.
        EndPrimaryClick();
        bMetrPriVol = static_cast<uint8_t>(nMid8);
        timer16::RebuildClickMessages();
        break;
    case 141:
        EndSecondaryClick();
        bMetrSecVol = static_cast<uint8_t>(nMid8);
        timer16::RebuildClickMessages();
        break;
    case 142:
        EndPrimaryClick();
        bMetrPriPitch = static_cast<uint8_t>(nMid8);
        timer16::RebuildClickMessages();
        break;
    case 143:
        EndSecondaryClick();
        bMetrSecPitch = static_cast<uint8_t>(nMid8);
        timer16::RebuildClickMessages();
        break;
    case 144:
        bMetrLeadIn = static_cast<uint8_t>(nMid8);
        break;
    case 145:
        g_wTimerFlagsToBeChanged = static_cast<uint16_t>((dwWord >> 8) & 0xFFFF);
        break;
    case 146: {
        // Replaces the bits named by 145 and keeps the rest: flags 0x47 with mask 0x06 and values
        // 0x02 become 0x43. The mask is then cleared, so a further 146 without a new 145 changes
        // nothing.
        const uint16_t wValues = static_cast<uint16_t>((dwWord >> 8) & 0xFFFF);
        wTimerFlags16 =
            static_cast<uint16_t>((wTimerFlags16 & ~g_wTimerFlagsToBeChanged) | (wValues & g_wTimerFlagsToBeChanged));
        g_wTimerFlagsToBeChanged = 0;
        // The derived switches have to follow the flags, since the clock and the metronome read
        // them and not the bits.
        bExternClock = (wTimerFlags16 & 0x01) != 0 ? 1 : 0;
        bMetrOn = (wTimerFlags16 & 0x06) != 0 ? 1 : 0;
        break;
    }
    case 147:
        ChangeTimeSignature(dwWord, dwTimeOrMask);
        break;
    case 150:
        // Jumps to a tick by moving the offset so that the play time equals its due time. A tick
        // in progress notices the changed offset and works out its time again.
        liTimePlayOffset = static_cast<int64_t>(TimerClockNow16()) - TicksToMs16(dwWord & 0xFFFFFF);
        liTimePrev = 0;
        AllNotesOff16();
        break;
    case 151:
        if (bDeviceInTables) {
            nEchoDevice16 = nDevice;
            nEchoChannel16 = nChannel;
        }
        break;
    case 152:
        // A smaller reset than 134: it lifts the channel filters and lets queued tempos count
        // again, but keeps transpositions and volumes.
        std::memset(ChanFlags, 0, sizeof ChanFlags);
        bSkipTempo = 0;
        break;
    case 153:
        // Applies a new device mask and ends in the on or off state it began with, hence the two
        // orders.
        if (bSoundEnabled16 != 0) {
            DisableSound16();
            EnableSound16(dwTimeOrMask);
        } else {
            EnableSound16(dwTimeOrMask);
            DisableSound16();
        }
        break;
    case 154:
        EnableSound16(dwTimeOrMask);
        break;
    case 155:
        DisableSound16();
        break;
    case 156: {
        // The new device-channel is in the low 12 bits, the old one above it. Both must lie within
        // the tables, or the queue is left as it is.
        const uint32_t kNew = dwWord & 0xFFF;
        if (bDevChanInTables && kNew < kDevChans)
            RerouteQueued(k, kNew);
        break;
    }
    case 158:
        timer16::InjectInput(dwWord & 0xFFFFFF);
        break;
    default:
        break; // 148, 149 and codes outside the table
    }
}

} // namespace vq
