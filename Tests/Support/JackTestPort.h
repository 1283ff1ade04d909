#pragma once
// JACK MIDI ports of a test's own on the raw JACK interface: a reader keeps every message that
// reaches it, a feeder sends what it is given on the next cycle. Its client is deactivated
// before it closes, so its port never goes while the process thread may be using it.

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vq::test {

class TestJackPort
{
public:
    enum class EDirection
    {
        In,
        Out
    };

    TestJackPort(const std::string& client, const std::string& port, EDirection eDirection) : m_eDirection(eDirection)
    {
        jack_status_t status{};
        m_pClient = jack_client_open(client.c_str(), JackNoStartServer, &status);
        if (m_pClient == nullptr)
            return;
        m_pPort = jack_port_register(m_pClient, port.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                     eDirection == EDirection::In ? JackPortIsInput : JackPortIsOutput, 0);
        m_name = std::string(jack_get_client_name(m_pClient)) + ":" + port;
        jack_set_process_callback(m_pClient, &Process, this);
        jack_set_xrun_callback(m_pClient, &Xrun, this);
        jack_activate(m_pClient);
    }
    ~TestJackPort()
    {
        if (m_pClient != nullptr) {
            jack_deactivate(m_pClient);
            jack_client_close(m_pClient);
        }
    }
    TestJackPort(const TestJackPort&) = delete;
    TestJackPort& operator=(const TestJackPort&) = delete;

    const std::string& Name() const { return m_name; }

    void Send(const std::vector<unsigned char>& message)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_messages.push_back(message);
    }

    // Connects a port of another client to this input port.
    bool ConnectFrom(const std::string& source)
    {
        return m_pClient != nullptr && jack_connect(m_pClient, source.c_str(), m_name.c_str()) == 0;
    }

    // When each message read so far arrived, by the steady clock of the cycle that took it.
    std::vector<std::chrono::steady_clock::time_point> ArrivalTimes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_arrivals;
    }

    // Every message until nCount have come or the time is up.
    std::vector<std::vector<unsigned char>> Read(size_t nCount,
                                                 std::chrono::milliseconds limit = std::chrono::seconds(3))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_messages.size() >= nCount)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::vector<unsigned char>> messages;
        messages.swap(m_messages);
        return messages;
    }

    int Xruns() const { return m_nXruns.load(); }

private:
    static int Xrun(void* pArg)
    {
        ++static_cast<TestJackPort*>(pArg)->m_nXruns;
        return 0;
    }
    static int Process(jack_nframes_t nFrames, void* pArg)
    {
        auto* pThis = static_cast<TestJackPort*>(pArg);
        void* pBuffer = jack_port_get_buffer(pThis->m_pPort, nFrames);
        std::lock_guard<std::mutex> lock(pThis->m_mutex);
        if (pThis->m_eDirection == EDirection::In) {
            const uint32_t nEvents = jack_midi_get_event_count(pBuffer);
            const auto now = std::chrono::steady_clock::now();
            for (uint32_t i = 0; i < nEvents; ++i) {
                jack_midi_event_t event;
                if (jack_midi_event_get(&event, pBuffer, i) == 0) {
                    pThis->m_messages.emplace_back(event.buffer, event.buffer + event.size);
                    pThis->m_arrivals.push_back(now);
                }
            }
            return 0;
        }
        jack_midi_clear_buffer(pBuffer);
        size_t nSent = 0;
        for (const std::vector<unsigned char>& message : pThis->m_messages) {
            if (jack_midi_event_write(pBuffer, 0, message.data(), message.size()) != 0)
                break; // the rest goes on the next cycle
            ++nSent;
        }
        pThis->m_messages.erase(pThis->m_messages.begin(), pThis->m_messages.begin() + static_cast<ptrdiff_t>(nSent));
        return 0;
    }

    std::atomic<int> m_nXruns{0};
    EDirection m_eDirection;
    jack_client_t* m_pClient = nullptr;
    jack_port_t* m_pPort = nullptr;
    std::string m_name;
    std::mutex m_mutex;
    std::vector<std::vector<unsigned char>> m_messages; // received, or still to send
    std::vector<std::chrono::steady_clock::time_point> m_arrivals;
};

struct TestReader : TestJackPort
{
    TestReader(const std::string& client, const std::string& port) : TestJackPort(client, port, EDirection::In) {}
};

struct TestFeeder : TestJackPort
{
    TestFeeder(const std::string& client, const std::string& port) : TestJackPort(client, port, EDirection::Out) {}
};

} // namespace vq::test
