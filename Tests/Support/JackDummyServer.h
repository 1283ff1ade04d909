#pragma once
// A JACK server of the test's own on the dummy driver, run while this program has its turn with
// JACK, so that it is the only test server on the machine. While it lives, JACK_DEFAULT_SERVER
// names it, so every JACK client of the process (RtMidi's among them) reaches this server and no
// other; it is stopped by its process id.

#include "Support/ScopedEnvironment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <jack/jack.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

// The test program names the server it found at configure time.
#if !defined(VQ_JACKD)
#error "VQ_JACKD names the jackd program (Tests/CMakeLists.txt)"
#endif

namespace vq::test {

// JACK clients keep their notification sockets in /dev/shm under their own name, whatever server
// they belong to, so two test programs whose clients share a name disturb each other even on
// servers of their own. The JACK tests of all test programs on the machine take turns.
// Beside other runs of the tests the turn can be long in coming, which has nothing to do with the
// program that waits: the wait is bounded on its own (kTurnWaitSeconds, which the ctest limits of
// the programs with JACK tests leave room for), and a wait of more than a few seconds is told on
// stderr with the program that held the turn, so that a slow entry says why it was slow.
class ScopedJackTestTurn
{
public:
    static constexpr int kTurnWaitSeconds = 1200;

    ScopedJackTestTurn() : m_nFile(::open("/tmp/vq-jack-tests.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (m_nFile < 0)
            return;
        if (::flock(m_nFile, LOCK_EX | LOCK_NB) != 0) {
            const std::string holder = Holder();
            const auto start = std::chrono::steady_clock::now();
            std::mutex mutex;
            std::condition_variable turnCame;
            bool bTurn = false;
            // The wait itself blocks, so that the turn passes as soon as it is free.
            std::thread bound([&] {
                std::unique_lock lock(mutex);
                if (!turnCame.wait_for(lock, std::chrono::seconds(kTurnWaitSeconds), [&] { return bTurn; })) {
                    std::fprintf(stderr,
                                 "The JACK tests' turn did not come within %d s: %s holds /tmp/vq-jack-tests.lock\n",
                                 kTurnWaitSeconds, Holder().c_str());
                    std::abort();
                }
            });
            ::flock(m_nFile, LOCK_EX);
            {
                const std::lock_guard lock(mutex);
                bTurn = true;
            }
            turnCame.notify_one();
            bound.join();
            const auto waited =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
            if (waited >= 5)
                std::fprintf(stderr, "Waited %lld s for the JACK tests' turn, which %s held\n",
                             static_cast<long long>(waited), holder.c_str());
        }
        // Who holds the turn, for the programs that wait for it.
        char szExe[512] = {};
        const ssize_t nExe = ::readlink("/proc/self/exe", szExe, sizeof(szExe) - 1);
        const std::string self =
            "process " + std::to_string(getpid()) + " (" + std::string(szExe, nExe > 0 ? nExe : 0) + ")";
        if (::ftruncate(m_nFile, 0) == 0)
            (void)!::pwrite(m_nFile, self.data(), self.size(), 0);
    }
    ~ScopedJackTestTurn()
    {
        if (m_nFile >= 0)
            ::close(m_nFile); // releases the lock
    }
    ScopedJackTestTurn(const ScopedJackTestTurn&) = delete;
    ScopedJackTestTurn& operator=(const ScopedJackTestTurn&) = delete;

private:
    std::string Holder() const
    {
        char szHolder[640] = {};
        const ssize_t nRead = ::pread(m_nFile, szHolder, sizeof(szHolder) - 1, 0);
        return nRead > 0 ? std::string(szHolder, nRead) : std::string("another test program");
    }

    int m_nFile;
};

// jack_rec's arguments for a recording of the client's left and right ports, in 16-bit samples
// at the server's 48 kHz. jack_rec drops what its ring buffer cannot take ("overruns" in what it
// says at its end), and on a loaded machine its disk thread can wait for seconds before it
// empties the buffer: the buffer holds the whole recording.
inline QStringList JackRecArguments(const QString& file, int nSeconds, const std::string& client)
{
    unsigned nFrames = 1;
    while (nFrames < static_cast<unsigned>(nSeconds + 1) * 48000U)
        nFrames *= 2;
    return {QStringLiteral("-f"),
            file,
            QStringLiteral("-d"),
            QString::number(nSeconds),
            QStringLiteral("-b"),
            QStringLiteral("16"),
            QStringLiteral("-B"),
            QString::number(nFrames),
            QString::fromStdString(client + ":left"),
            QString::fromStdString(client + ":right")};
}

class JackDummyServer
{
public:
    // A shorter period makes what clients render follow what they are sent more closely.
    // A synchronous server waits for every client's cycle before the next one (at most the
    // timeout), so that on a loaded machine no client misses a cycle the others saw.
    explicit JackDummyServer(int nPeriodFrames = 1024, bool bSynchronous = false)
    {
        // Every test server has the same name. JACK keeps a table of at most eight servers in
        // shared memory, and a server that is killed (a run cut short) leaves its entry behind;
        // a new server takes over the entry of a dead one only when it has the same name. Under
        // names of their own, the entries of killed runs filled the table, and from then on no
        // server of the machine could start ("Too many servers already active").
        m_name = "vqtest";
        m_server.emplace("JACK_DEFAULT_SERVER", m_name.c_str());
        m_noStart.emplace("JACK_NO_START_SERVER", "1");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("JACK_NO_AUDIO_RESERVATION"), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        // The server gives a client 500 ms to open by default, which a loaded machine misses now
        // and then; hence the longer timeout.
        // What the server writes goes to a file: on a loaded machine it reports every missed
        // cycle, and a pipe nobody reads fills and stops the server in the middle of a cycle.
        m_logPath = QDir::temp().filePath(QStringLiteral("vqtest-jackd-%1.log").arg(getpid()));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_logPath);
        // A test program that ends early (a hang cut short, a crash) takes its server with it,
        // killed: a server whose client died in the middle of a cycle does not end when asked,
        // and one left running under the name would take the next program's clients.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // The server's cycle runs with real-time priority where the system grants it (it goes on
        // without where it does not): on a machine whose cores are all busy, an ordinary thread
        // misses cycles, and what clients sent in a missed cycle is gone.
        QStringList arguments = {QStringLiteral("--realtime"), QStringLiteral("-t"), QStringLiteral("10000"),
                                 QStringLiteral("-n"), QString::fromStdString(m_name)};
        if (bSynchronous)
            arguments << QStringLiteral("-S");
        arguments << QStringLiteral("-d") << QStringLiteral("dummy") << QStringLiteral("-r") << QStringLiteral("48000")
                  << QStringLiteral("-p") << QString::number(nPeriodFrames);
        // The server of the program that had the turn before may still be ending (it is told to
        // when its program dies), and a server refuses the name of one that runs: a server that
        // ends at its start is started again, for at most 10 s.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            m_process.start(QStringLiteral(VQ_JACKD), arguments);
            if (!m_process.waitForStarted(5000))
                return;
            if (WaitUntilReady())
                return;
            m_process.waitForFinished(1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } while (std::chrono::steady_clock::now() < end && m_process.state() == QProcess::NotRunning);
    }

    ~JackDummyServer()
    {
        if (m_pWatcher != nullptr)
            jack_client_close(m_pWatcher);
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
            if (!m_process.waitForFinished(5000)) {
                ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
                m_process.waitForFinished(5000);
            }
        }
        QFile::remove(m_logPath);
    }

    JackDummyServer(const JackDummyServer&) = delete;
    JackDummyServer& operator=(const JackDummyServer&) = delete;

    bool IsReady() const { return m_bReady; }

    // Waits until the named port has a connection in the server's graph, at most 30 s (a client
    // process started on a machine whose cores are all busy may take seconds to open): a
    // connection takes effect a cycle or more after it was asked for, and what is sent before
    // is lost.
    bool WaitForConnection(const std::string& port)
    {
        if (m_pWatcher == nullptr) {
            jack_status_t status{};
            m_pWatcher = jack_client_open("vqwatcher", JackNoStartServer, &status);
            if (m_pWatcher == nullptr)
                return false;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            const jack_port_t* pPort = jack_port_by_name(m_pWatcher, port.c_str());
            if (pPort != nullptr && jack_port_connected(pPort) > 0) {
                // One more cycle, so that the process thread runs on the new graph.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    // What the server wrote so far, for a failure message.
    QString Output()
    {
        QFile log(m_logPath);
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

private:
    // Ready once a client gets through, at most 5 s after the start; false as soon as the server
    // ends.
    bool WaitUntilReady()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end && m_process.state() == QProcess::Running) {
            jack_status_t status{};
            if (jack_client_t* pClient = jack_client_open("vqprobe", JackNoStartServer, &status)) {
                jack_client_close(pClient);
                m_bReady = true;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    ScopedJackTestTurn m_turn;
    std::string m_name;
    QString m_logPath;
    std::optional<ScopedEnvironment> m_server;
    std::optional<ScopedEnvironment> m_noStart;
    QProcess m_process;
    bool m_bReady = false;
    jack_client_t* m_pWatcher = nullptr;
};

} // namespace vq::test
