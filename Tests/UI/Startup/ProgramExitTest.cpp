// The built program as a user runs it: started as its own process (offscreen, with empty
// settings and data folders), it ends with exit code 0 when its main window is closed. A
// test plug-in, loaded through Qt's generic plug-in switch, answers the start-up dialogs and
// closes the main window.

#include "ProgramPaths.h"
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

namespace vq::test {
namespace {

constexpr int kTimeoutMs = 60000;

TEST(ProgramExitTest, ClosingTheMainWindowEndsTheProgramWithCodeZero)
{
    QTemporaryDir configHome;
    QTemporaryDir dataHome;
    ASSERT_TRUE(configHome.isValid() && dataHome.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VQ_TEST_PLUGIN_DIR));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("vqwindowcloser"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VQ_PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForStarted(kTimeoutMs)) << program.errorString().toStdString();
    const bool bFinished = program.waitForFinished(kTimeoutMs);
    const QByteArray errors = program.readAllStandardError();
    if (!bFinished) {
        program.kill();
        program.waitForFinished(kTimeoutMs);
    }
    ASSERT_TRUE(bFinished) << "the program did not end:\n" << errors.toStdString();
    EXPECT_TRUE(errors.contains("WindowCloser: closing the main window")) << errors.toStdString();
    EXPECT_EQ(QProcess::NormalExit, program.exitStatus()) << errors.toStdString();
    EXPECT_EQ(0, program.exitCode()) << errors.toStdString();
}

} // namespace
} // namespace vq::test
