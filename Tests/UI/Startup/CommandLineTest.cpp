/*
 * Checks how a command line is split into switches and arguments, and how the log follows from it.
 * The log tests point XDG_DATA_HOME at a temporary folder, set up logging from a made-up argv,
 * write a few lines, shut the log down and then read the files back. Command line, log,
 * application names and environment are shared by the whole process, so the fixture and the tests
 * reset them around each run.
 */
#include "UI/Startup/CommandLine.h"
#include "Mac/MacMFC/FileTools.h"
#include "Support/ScopedEnvironment.h"
#include "UI/Startup/Logging.h"
#include "UI/Startup/ProgramEntry.h"
#include "UI/UiLogging.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

namespace vq::test {
namespace {

TEST(CommandLineTest, SwitchesAndArgumentsAreToldApart)
{
    const char* const argv[] = {"prog", "--a", "--b=1", "-c=x", "file1", "-", "--", "--d", "-e"};
    const base::CommandLine line(9, argv);
    EXPECT_EQ("prog", line.GetProgram());
    EXPECT_TRUE(line.HasSwitch("a"));
    // A switch without "=" has an empty value, so only HasSwitch tells it from one that was not
    // given.
    EXPECT_EQ("", line.GetSwitchValueASCII("a"));
    EXPECT_EQ("1", line.GetSwitchValueASCII("b"));
    EXPECT_EQ("x", line.GetSwitchValueASCII("c"));
    // After "--" everything is an argument, and "-" alone is one too.
    EXPECT_FALSE(line.HasSwitch("d"));
    EXPECT_FALSE(line.HasSwitch("e"));
    EXPECT_EQ((std::vector<std::string>{"file1", "-", "--d", "-e"}), line.GetArgs());
    // The two bytes are one non-ASCII letter in UTF-8. The ASCII getter gives an empty string for
    // such a value, the same as for a bare --log-file, which is why the "non-ASCII value" case
    // below expects the user log.
    const char* const unicode[] = {"prog", "--log-file=/tmp/\xC3\xA4.log"};
    EXPECT_EQ("", base::CommandLine(2, unicode).GetSwitchValueASCII("log-file"));
}

// The log as a command line sets it up: where the file goes, what an old file keeps, and which
// verbose lines of this file are written.
class LogSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldOrganisation = QCoreApplication::organizationName();
        m_oldApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("Tavorin"));
        QCoreApplication::setApplicationName(QStringLiteral("VelzaQuorn Vantor"));
        m_pDataHome = std::make_unique<ScopedEnvironment>("XDG_DATA_HOME", m_dataHome.path().toUtf8().constData());
    }
    void TearDown() override
    {
        // The log is shut down first, while the temporary folders still exist; they are removed
        // with the members, after TearDown.
        logging::ShutdownLogging();
        base::CommandLine::Reset();
        m_pDataHome.reset();
        QCoreApplication::setOrganizationName(m_oldOrganisation);
        QCoreApplication::setApplicationName(m_oldApplication);
    }

    QTemporaryDir m_dataHome;
    QTemporaryDir m_files;

private:
    // Held by pointer so that it can be made in SetUp, once the folder's path is known, and ended
    // in TearDown.
    std::unique_ptr<ScopedEnvironment> m_pDataHome;
    QString m_oldOrganisation;
    QString m_oldApplication;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(LogSetupTest, TheCommandLineChoosesTheLogFileAndTheVerboseLines)
{
    const QString userLog = QString::fromUtf8(GetDefaultUserDir("VelzaQuorn.log").GetString());
    const QString asciiLog = m_files.filePath(QStringLiteral("chosen.log"));
    const std::string asciiSwitch = "--log-file=" + asciiLog.toStdString();
    const std::string unicodeSwitch = "--log-file=" + m_files.filePath(QStringLiteral("\u00E4.log")).toStdString();
    struct Case
    {
        const char* pszName;
        std::vector<std::string> args;
        QString expectedFile; // empty: no file is written
        bool bVerbose1;
        bool bVerbose2;
    };
    // Switches after "--" are plain arguments, so that case writes no file. A --vmodule pattern is
    // matched with this source file's name without its extension: "Other*" misses it,
    // "Command?ineTest" fits with "?" standing for the L, and level 1 lets VLOG(1) through but not
    // VLOG(2).
    const std::vector<Case> cases = {
        {"no switch", {}, QString(), false, false},
        {"empty value", {"--log-file"}, userLog, false, false},
        {"ASCII value", {asciiSwitch}, asciiLog, false, false},
        {"non-ASCII value", {unicodeSwitch}, userLog, false, false},
        {"switches ended before", {"--", "--log-file"}, QString(), false, false},
        {"verbose level 1", {"--log-file", "--v=1"}, userLog, true, false},
        {"this module at 2", {"--log-file", "--vmodule=CommandLineTest=2"}, userLog, true, true},
        {"other module at 2", {"--log-file", "--vmodule=Other*=2,Command?ineTest=1"}, userLog, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Clears away what the case before wrote. The folder is made again at once, because the
        // old user log is planted in it below.
        QDir(m_dataHome.path()).removeRecursively();
        QDir().mkpath(QString::fromUtf8(GetDefaultUserDir(nullptr).GetString()));
        // An old file at either place must be gone when the log goes there.
        for (const QString& path : {userLog, asciiLog}) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old line\n");
        }
        // Holds bare pointers into the strings of the case, which outlive the InitLogging call.
        std::vector<const char*> argv{"prog"};
        for (const std::string& arg : c.args)
            argv.push_back(arg.c_str());
        // Drops the switches of the case before, since the command line is kept for the whole
        // process.
        base::CommandLine::Reset();
        testing::internal::CaptureStderr();
        InitLogging(static_cast<int>(argv.size()), argv.data());
        LOG(INFO) << "plain line";
        VLOG(1) << "verbose one";
        VLOG(2) << "verbose two";
        qCWarning(lcUi) << "framework warning";
        logging::ShutdownLogging();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, errors.find("plain line")) << "standard error always gets the log";
        for (const QString& path : {userLog, asciiLog}) {
            const QByteArray text = ReadAll(path);
            // A file that was not chosen must still hold exactly its old line. With an empty
            // expectedFile this goes for both paths.
            if (path != c.expectedFile) {
                EXPECT_EQ(QByteArray("old line\n"), text) << path.toStdString();
                continue;
            }
            EXPECT_FALSE(text.contains("old line")) << "the old file is deleted first";
            EXPECT_TRUE(text.contains("INFO:CommandLineTest.cpp(")) << text.constData();
            EXPECT_TRUE(text.contains("plain line"));
            // A warning sent through Qt's logging category must reach the same file, marked with
            // the category's name.
            EXPECT_TRUE(text.contains("WARNING:vq.ui] framework warning")) << text.constData();
            EXPECT_EQ(c.bVerbose1, text.contains("verbose one"));
            EXPECT_EQ(c.bVerbose2, text.contains("verbose two"));
        }
    }
}

TEST_F(LogSetupTest, TheUserFolderIsMadeWithItsParents)
{
    // Unlike the test above, nothing makes the user folder here: only the temporary data home
    // exists, so the log can be read back only if PrepareProcess made the folders below it.
    base::CommandLine::Reset();
    // Writable arrays, because PrepareProcess takes char* and not const char*. The closing null is
    // not counted in the 2, as with main's argv.
    char name[] = "prog";
    char logSwitch[] = "--log-file";
    char* mutableArgv[] = {name, logSwitch, nullptr};
    // The test programs forbid JACK servers themselves; the program must do it on its own.
    ScopedEnvironment jackMayStart("JACK_NO_START_SERVER", nullptr);
    testing::internal::CaptureStderr();
    PrepareProcess(2, mutableArgv);
    LOG(INFO) << "first line on a fresh account";
    logging::ShutdownLogging();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ReadAll(QString::fromUtf8(GetDefaultUserDir("VelzaQuorn.log").GetString()))
                    .contains("first line on a fresh account"));
    EXPECT_EQ(QStringLiteral("open-19970715-ms"), qEnvironmentVariable("UNICODEMAP_JP"));
    // No JACK client of the program starts a server.
    EXPECT_EQ(QStringLiteral("1"), qEnvironmentVariable("JACK_NO_START_SERVER"));
}

} // namespace
} // namespace vq::test
