#pragma once
// A PulseAudio server of the test's own, with one null sink and its socket in a folder of its
// own, and a recording of what the sink plays, taken by parec from its monitor. While it lives,
// PULSE_SERVER names it, so every PulseAudio client of the process (FluidSynth's driver among
// them) plays into this sink and no other; the server and the recorder are stopped by their
// process ids.

#include "Support/ScopedEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include <sys/prctl.h>

// The test program names the programs it found at configure time.
#if !defined(VQ_PULSEAUDIO) || !defined(VQ_PACTL) || !defined(VQ_PAREC)
#error "VQ_PULSEAUDIO, VQ_PACTL and VQ_PAREC name the PulseAudio programs (Tests/CMakeLists.txt)"
#endif

namespace vq::test {

class PulseNullSink
{
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    PulseNullSink()
    {
        if (!m_dir.isValid())
            return;
        const QString socket = m_dir.filePath(QStringLiteral("native"));
        m_server.emplace("PULSE_SERVER", ("unix:" + socket).toUtf8().constData());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.path());
        for (QProcess* pProcess : {&m_process, &m_recorder}) {
            pProcess->setProcessEnvironment(env);
            pProcess->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        }
        // What the server writes goes to a file, which nobody has to read while it plays.
        m_logPath = m_dir.filePath(QStringLiteral("server.log"));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_logPath);
        m_process.start(
            QStringLiteral(VQ_PULSEAUDIO),
            {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
             QStringLiteral("module-null-sink sink_name=vqnull rate=%1 channels=%2").arg(kRate).arg(kChannels),
             QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(socket)});
        if (!m_process.waitForStarted(5000))
            return;
        // Ready once pactl reaches it, at most 10 s after the start.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end && m_process.state() == QProcess::Running) {
            QProcess pactl;
            pactl.setProcessEnvironment(env);
            pactl.start(QStringLiteral(VQ_PACTL), {QStringLiteral("-s"), "unix:" + socket, QStringLiteral("info")});
            if (pactl.waitForFinished(5000) && pactl.exitCode() == 0) {
                m_bReady = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    ~PulseNullSink()
    {
        for (QProcess* pProcess : {&m_recorder, &m_process}) {
            if (pProcess->state() == QProcess::NotRunning)
                continue;
            ::kill(static_cast<pid_t>(pProcess->processId()), SIGTERM);
            if (!pProcess->waitForFinished(5000)) {
                ::kill(static_cast<pid_t>(pProcess->processId()), SIGKILL);
                pProcess->waitForFinished(5000);
            }
        }
    }

    PulseNullSink(const PulseNullSink&) = delete;
    PulseNullSink& operator=(const PulseNullSink&) = delete;

    bool IsReady() const { return m_bReady; }

    // Records what the sink plays, raw signed 16-bit at kRate and kChannels, until StopRecording.
    bool StartRecording()
    {
        m_recordingPath = m_dir.filePath(QStringLiteral("recording.raw"));
        m_recorder.setStandardOutputFile(m_recordingPath);
        m_recorder.start(QStringLiteral(VQ_PAREC),
                         {QStringLiteral("-s"), qEnvironmentVariable("PULSE_SERVER"), QStringLiteral("-d"),
                          QStringLiteral("vqnull.monitor"), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                          QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=%1").arg(kChannels),
                          QStringLiteral("--latency-msec=20")});
        return m_recorder.waitForStarted(5000);
    }
    // The recording's file, once the recorder has ended.
    QString StopRecording()
    {
        if (m_recorder.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(m_recorder.processId()), SIGTERM);
            m_recorder.waitForFinished(5000);
        }
        return m_recordingPath;
    }
    // What the server wrote so far, for a failure message.
    QString Output() const
    {
        QFile log(m_logPath);
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir{QDir::temp().filePath(QStringLiteral("vq-pulse-XXXXXX"))};
    QString m_logPath;
    QString m_recordingPath;
    std::optional<ScopedEnvironment> m_server;
    QProcess m_process;
    QProcess m_recorder;
    bool m_bReady = false;
};

} // namespace vq::test
