#pragma once
// The MIDI port calls of the Win32 subset and their capability records. Each call goes to the
// port manager (CMacMIDIMgr) while one exists; without one the counts are 0 and every other
// call answers kMMSysErrError. A port handle is the RtMidi object that serves the opened port.

#include "Mac/MacMFC/WinApi/WinMultimedia.h"

#include <cstdint>

class RtMidiIn;
class RtMidiOut;

namespace vq {

using HMIDIOUT = RtMidiOut*;
using HMIDIIN = RtMidiIn*;

// A status that is no short message (system exclusive, undefined statuses, data bytes).
constexpr MMRESULT kMidiErrBadOpenMode = 70;
// Open flags of an input port that calls a function.
constexpr uint32_t kCallbackFunction = 0x30000;
// Messages to an input callback: the port opened, and a short message arrived.
constexpr uint32_t kMimOpen = 961;
constexpr uint32_t kMimData = 963;
// The technology of a hardware MIDI port.
constexpr uint16_t kModMidiPort = 1;
// Port names keep at most this many bytes before their terminating zero.
constexpr int kMaxPnameLen = 32;

// (handle, message, instance, parameter 1, parameter 2)
using MIDIOUTPROC = void (*)(HMIDIOUT hMidiOut, uint32_t wMsg, uint32_t dwInstance, uint32_t dwParam1,
                             uint32_t dwParam2);
using MIDIINPROC = void (*)(HMIDIIN hMidiIn, uint32_t wMsg, uint32_t dwInstance, uint32_t dwParam1, uint32_t dwParam2);

struct tagMIDIOUTCAPSA
{
    char szPname[kMaxPnameLen];
    uint16_t wTechnology;
    uint16_t wVoices;
    uint16_t wNotes;
    uint16_t wChannelMask;
    uint32_t dwSupport;
};
static_assert(sizeof(tagMIDIOUTCAPSA) == 44);

struct tagMIDIINCAPSA
{
    char szPname[kMaxPnameLen];
    uint32_t dwSupport;
};
static_assert(sizeof(tagMIDIINCAPSA) == 36);

uint32_t midiOutGetNumDevs();
MMRESULT midiOutGetDevCapsA(uint32_t uDeviceID, tagMIDIOUTCAPSA* pmoc, uint32_t cbmoc);
MMRESULT midiOutOpen(HMIDIOUT* phmo, uint32_t uDeviceID, MIDIOUTPROC dwCallback, uint32_t dwInstance, uint32_t fdwOpen);
MMRESULT midiOutClose(HMIDIOUT hmo);
// The status in the low byte, then up to two data bytes.
MMRESULT midiOutShortMsg(HMIDIOUT hmo, uint32_t dwMsg);
MMRESULT midiOutReset(HMIDIOUT hmo);
MMRESULT midiOutGetVolume(HMIDIOUT hmo, uint32_t* pdwVolume);
MMRESULT midiOutSetVolume(HMIDIOUT hmo, uint32_t dwVolume);

uint32_t midiInGetNumDevs();
MMRESULT midiInGetDevCaps(uint32_t uDeviceID, tagMIDIINCAPSA* pmic, uint32_t cbmic);
MMRESULT midiInOpen(HMIDIIN* phmi, uint32_t uDeviceID, MIDIINPROC dwCallback, uint32_t dwInstance, uint32_t fdwOpen);
MMRESULT midiInClose(HMIDIIN hmi);
MMRESULT midiInStart(HMIDIIN hmi);
MMRESULT midiInStop(HMIDIIN hmi);
MMRESULT midiInReset(HMIDIIN hmi);

} // namespace vq
