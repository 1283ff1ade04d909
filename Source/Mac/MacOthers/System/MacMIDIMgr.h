#pragma once
// The MIDI port manager: the MIDI calls of the Win32 subset on RtMidi. It lists the ports of its
// back end (the ALSA sequencer or a JACK server, chosen by VQ_MIDI_API: "alsa", "jack" or
// "none"; unset, ALSA and then JACK), opens each port on an RtMidi object of its own, which is
// the port's handle, sends packed short messages and hands incoming messages to the Windows
// input callback. RtMidi's, libjack's and ALSA's messages go to the vq.core log.

#include "Mac/MacMFC/WinApi/WinMidi.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vq {

class CMacMIDIMgr
{
public:
    enum class EBackEnd
    {
        None,
        Alsa,
        Jack
    };

    // The one manager while it lives; set by the constructor, cleared first by the destructor.
    static std::atomic<CMacMIDIMgr*> sm_manager;

    CMacMIDIMgr();
    ~CMacMIDIMgr();
    CMacMIDIMgr(const CMacMIDIMgr&) = delete;
    CMacMIDIMgr& operator=(const CMacMIDIMgr&) = delete;

    // Makes the manager's own input and output objects, which count and name the ports. True
    // also when no back end is reachable: the manager then has no ports.
    bool Initialize();
    EBackEnd GetBackEnd() const { return m_eBackEnd; }

    static uint32_t OutGetNumDevs();
    // No input ports are reported, so nothing above opens one; InOpen still opens one by number.
    static uint32_t InGetNumDevs();
    static MMRESULT OutGetDevCaps(uint32_t uPort, tagMIDIOUTCAPSA* pCaps, uint32_t nSize);
    static MMRESULT InGetDevCaps(uint32_t uPort, tagMIDIINCAPSA* pCaps, uint32_t nSize);

    MMRESULT OutOpen(HMIDIOUT* phOut, uint32_t uPort, MIDIOUTPROC pCallback, uint32_t dwInstance, uint32_t dwFlags);
    MMRESULT OutOpenRtMidi(HMIDIOUT* phOut, uint32_t uPort, MIDIOUTPROC pCallback, uint32_t dwInstance,
                           uint32_t dwFlags);
    MMRESULT OutClose(HMIDIOUT hOut);
    MMRESULT OutReset(HMIDIOUT hOut);
    MMRESULT OutGetVolume(HMIDIOUT hOut, uint32_t* pdwVolume);
    MMRESULT OutSetVolume(HMIDIOUT hOut, uint32_t dwVolume);
    MMRESULT OutShortMsg(HMIDIOUT hOut, uint32_t dwMsg);
    MMRESULT OutShortMsgRtMidi(HMIDIOUT hOut, uint32_t dwMsg);

    // Wants a handle place, a callback and kCallbackFunction; calls back kMimOpen once.
    MMRESULT InOpen(HMIDIIN* phIn, uint32_t uPort, MIDIINPROC pCallback, uint32_t dwInstance, uint32_t dwFlags);
    MMRESULT InClose(HMIDIIN hIn);
    // Delivers kMimData with the packed message and the milliseconds since InStart.
    MMRESULT InStart(HMIDIIN hIn);
    MMRESULT InStop(HMIDIIN hIn);
    MMRESULT InReset(HMIDIIN hIn);

    // RtMidi's input callback; the user data is the opened input port.
    static void CoreMIDIInputProc(double dTimeStamp, std::vector<unsigned char>* pMessage, void* pUserData);
    // What the input callback does with one received message once its port is known: a message
    // of a known size, its data bytes kept to 7 bits, goes to the port's callback as data.
    static void DeliverInput(const std::vector<unsigned char>& message, MIDIINPROC pCallback, HMIDIIN hIn,
                             uint32_t dwInstance, uint32_t dwTime);

    // The bytes of a short message by its status; 0 for statuses that begin none.
    static uint32_t GetMsgSize(uint8_t nStatus);

    struct OutPort;
    struct InPort;

private:
    MMRESULT OpenOutPort(HMIDIOUT* phOut, uint32_t uPort, uint32_t dwFlags, MMRESULT nFlagsError);
    OutPort* FindOut(HMIDIOUT hOut);
    InPort* FindIn(HMIDIIN hIn);

    EBackEnd m_eBackEnd = EBackEnd::None;
    // The manager's own objects: they count and name the ports, and open none.
    std::unique_ptr<OutPort> m_pOut;
    std::unique_ptr<InPort> m_pIn;
    // The opened ports, one RtMidi object each.
    std::mutex m_mutex;
    std::vector<std::unique_ptr<OutPort>> m_outPorts;
    std::vector<std::unique_ptr<InPort>> m_inPorts;
};

} // namespace vq
