#pragma once
// jack_midi_dump, an independent receiver of MIDI on a test's JACK server, as a client of the
// given name whose input port the program under test plays into; what it printed is read with
// ReadUntil. It is stopped with SIGINT, on which it closes its client: it does not handle SIGTERM,
// and a client that dies without closing stalls a synchronous server, which then waits the whole
// client timeout for the dead client's every cycle, so that the suite's next tests miss theirs.

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <csignal>
#include <string>

#if !defined(VQ_JACK_MIDI_DUMP)
#error "VQ_JACK_MIDI_DUMP names the jack_midi_dump program (Tests/CMakeLists.txt)"
#endif

namespace vq::test {

class JackMidiDump
{
public:
    explicit JackMidiDump(const std::string& client)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(VQ_JACK_MIDI_DUMP), {QString::fromStdString(client)});
    }
    ~JackMidiDump() { Stop(); }
    JackMidiDump(const JackMidiDump&) = delete;
    JackMidiDump& operator=(const JackMidiDump&) = delete;

    bool Started() { return m_process.waitForStarted(5000); }

    // What it printed until the text appears, at most 3 s more.
    QByteArray ReadUntil(const QByteArray& text)
    {
        for (int i = 0; i < 60 && !m_output.contains(text); ++i) {
            m_process.waitForReadyRead(50);
            m_output += m_process.readAll();
        }
        return m_output;
    }

    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(m_process.processId()), SIGINT);
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace vq::test
