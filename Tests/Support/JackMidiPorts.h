#pragma once
// MIDI ports on a JACK server of a test suite's own: the suite's server, and finding a client's
// ports through the port manager's lists (they appear a little after the client registered
// them, so each lookup waits up to 5 s).

#include "Mac/MacMFC/WinApi/WinMidi.h"
#include "Support/JackDummyServer.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace vq::test {

// The manager's number of the named output port; -1 when it lists none within 5 s.
inline int MidiOutPortOf(const std::string& name)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        for (uint32_t i = 0; i < midiOutGetNumDevs(); ++i) {
            tagMIDIOUTCAPSA caps{};
            if (midiOutGetDevCapsA(i, &caps, sizeof caps) == kMMSysErrNoError && name.compare(0, 31, caps.szPname) == 0)
                return static_cast<int>(i);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return -1;
}

// The manager's number of the named input port; -1 when it lists none within 5 s.
inline int MidiInPortOf(const std::string& name)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        tagMIDIINCAPSA caps{};
        for (uint32_t i = 0; midiInGetDevCaps(i, &caps, sizeof caps) == kMMSysErrNoError; ++i)
            if (name.compare(0, 31, caps.szPname) == 0)
                return static_cast<int>(i);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return -1;
}

// A fixture on a JACK server that its suite starts and ends, the port manager set to JACK. A
// test that counts what reaches a port asks for a synchronous server: on an asynchronous one a
// reader whose cycle a loaded machine runs late finds the sender's buffer already cleared for
// the next cycle, and what was in it is gone.
template <class Base, int nPeriodFrames = 1024, bool bSynchronous = false>
class OnJackServer : public Base
{
protected:
    static void SetUpTestSuite() { s_pServer = new JackDummyServer(nPeriodFrames, bSynchronous); }
    static void TearDownTestSuite()
    {
        delete s_pServer;
        s_pServer = nullptr;
    }
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(s_pServer->IsReady()) << s_pServer->Output().toStdString();
        m_api.emplace("VQ_MIDI_API", "jack");
    }

    static inline JackDummyServer* s_pServer = nullptr;
    std::optional<ScopedEnvironment> m_api;
};

} // namespace vq::test
