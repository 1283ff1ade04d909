// The time from starting the program to the first paint of its main window: the built program
// runs as a child process, offscreen, with a settings store that already holds the interface
// language (so no question waits for an answer) and with "--v=1", and the clock stops at the
// verbose line the main window writes when it first paints. The child is then ended. One run
// is made and thrown away first, so that the figures are of a warm start.

#include "Mac/MacOthers/System/MacPreferences.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kTimeoutMs = 20000;
constexpr const char* kPaintedLine = "Main window painted";

// Milliseconds from the start of the child to its line, or a negative value on failure.
double TimeOneStart(const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QStringLiteral(VQ_PROGRAM_PATH), {QStringLiteral("--v=1")});
    if (!child.waitForStarted(kTimeoutMs))
        return -1;
    QByteArray seen;
    double dMs = -1;
    while (clock.elapsed() < kTimeoutMs) {
        if (!child.waitForReadyRead(100) && child.state() != QProcess::Running)
            break;
        seen += child.readAllStandardError();
        if (seen.contains(kPaintedLine)) {
            dMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    child.kill();
    child.waitForFinished(kTimeoutMs);
    if (dMs < 0)
        std::fprintf(stderr, "The program did not paint its window:\n%s\n", seen.constData());
    return dMs;
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    QTemporaryDir configHome;
    QTemporaryDir dataHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    vq::CMacPreferences("Tavorin", "VelzaQuorn Vantor").SetString("Language", "Language", "English");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    if (TimeOneStart(environment) < 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) {
        const double dMs = TimeOneStart(environment);
        if (dMs < 0) {
            state.SkipWithError("the program did not paint its window");
            return;
        }
        state.SetIterationTime(dMs / 1000.0);
    }
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
