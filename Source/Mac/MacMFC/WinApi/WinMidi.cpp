/*
 * Passes the Win32 MIDI port calls on to CMacMIDIMgr and returns its answers unchanged. Device
 * counts and capability queries go to static functions, so they need no manager object here. The
 * calls that open or use a port go through WithManager, which answers kMMSysErrError while the
 * shared manager pointer is null. Nothing is stored in between, so checking handles and arguments
 * is left to the manager.
 */
#include "Mac/MacMFC/WinApi/WinMidi.h"

#include "Mac/MacOthers/System/MacMIDIMgr.h"

namespace vq {

namespace {

// The manager's answer, or the general error while there is none.
template <typename Call>
MMRESULT WithManager(Call call)
{
    // Loaded once into a local, so the null test and the call use the same pointer even if
    // sm_manager changes between them.
    CMacMIDIMgr* pManager = CMacMIDIMgr::sm_manager.load();
    return pManager != nullptr ? call(*pManager) : kMMSysErrError;
}

} // namespace

uint32_t midiOutGetNumDevs()
{
    return CMacMIDIMgr::OutGetNumDevs();
}

MMRESULT midiOutGetDevCapsA(uint32_t uDeviceID, tagMIDIOUTCAPSA* pmoc, uint32_t cbmoc)
{
    return CMacMIDIMgr::OutGetDevCaps(uDeviceID, pmoc, cbmoc);
}

MMRESULT midiOutOpen(HMIDIOUT* phmo, uint32_t uDeviceID, MIDIOUTPROC, uint32_t, uint32_t fdwOpen)
{
    // The caller's callback and instance are dropped: the manager gets nullptr and 0, and only the
    // flags are passed on.
    return WithManager([&](CMacMIDIMgr& m) { return m.OutOpen(phmo, uDeviceID, nullptr, 0, fdwOpen); });
}

MMRESULT midiOutClose(HMIDIOUT hmo)
{
    return WithManager([&](CMacMIDIMgr& m) { return m.OutClose(hmo); });
}

MMRESULT midiOutShortMsg(HMIDIOUT hmo, uint32_t dwMsg)
{
    return WithManager([&](CMacMIDIMgr& m) { return m.OutShortMsg(hmo, dwMsg); });
}

MMRESULT midiOutReset(HMIDIOUT hmo)
{
    return WithManager([&](CMacMIDIMgr& m) { return m.OutReset(hmo); });
}

MMRESULT midiOutGetVolume(HMIDIOUT hmo, uint32_t* pdwVolume)
{
    return WithManager([&](CMacMIDIMgr& m) { return m.OutGetVolume(hmo, pdwVolume); });
}

MMRESULT midiOutSetVolume(HMIDIOUT hmo, uint32_t dwVolume)
{
    return WithManager([&](CMacMIDIMgr& m) { return m.OutSetVolume(hmo, dwVolume); });
}

uint32_t midiInGetNumDevs()
{
    return CMacMIDIMgr::InGetNumDevs();
}

MMRESULT midiInGetDevCaps(uint32_t uDeviceID, tagMIDIINCAPSA* pmic, uint32_t cbmic)
{
    return CMacMIDIMgr::InGetDevCaps(uDeviceID, pmic, cbmic);
}

MMRESULT midiInOpen(HMIDIIN* phmi, uint32_t uDeviceID, MIDIINPROC dwCallback, uint32_t dwInstance, uint32_t fdwOpen)
{
    // Unlike the output side, the callback and its instance value do reach the manager.
    return WithManager([&](CMacMIDIMgr& m) { return m.InOpen(phmi, uDeviceID, dwCallback, dwInstance, fdwOpen); });
}

MMRESULT midiInClose(HMIDIIN hmi)
{
    return WithManager([&](CMacMIDIMgr& m) { return m.InClose(hmi); });
}

MMRESULT midiInStart(HMIDIIN hmi)
{
    return WithManager([&](CMacMIDIMgr& m) { return m.InStart(hmi); });
}

MMRESULT midiInStop(HMIDIIN hmi)
{
    return WithManager([&](CMacMIDIMgr& m) { return m.InStop(hmi); });
}

MMRESULT midiInReset(HMIDIIN hmi)
{
    return WithManager([&](CMacMIDIMgr& m) { return m.InReset(hmi); });
}

} // namespace vq
