// The built program on a real X server (Xvfb), started on a MIDI file that abc2midi writes: the
// MIDI window's View menu holds "ZAZ View", which, while the MIDI document has no score window,
// converts it; the "MIDI To ZAZ" dialog is confirmed with Return, and the new score window shows
// the tune's two staves with notes on them. Keys go through xdotool, pictures through
// ImageMagick's "import". Fails when Xvfb, xdotool, import or abc2midi is missing. With
// VQ_SCREENSHOT_DIR every step's picture is kept there as midi-to-score-<n>-<step>.png.

#include "ProgramPaths.h"
#include "TestsDir.h"
#include "UI/Startup/ProgramOnScreen.h"
#include "UI/Startup/SeededSettings.h"
#include "UI/Startup/XScreen.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

TEST(MidiToScoreOnScreenTest, AMidiFileBecomesAScoreWindowThroughTheViewMenu)
{
    for (const char* pszTool : {"Xvfb", "xdotool", "import", "abc2midi"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(pszTool)).isEmpty())
            FAIL() << pszTool << " is missing (Tools/install-deps.sh installs it)";

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString configHome = home.path() + "/config";
    SeedEnglishWithoutTaskWindow(configHome);
    // A piece for two hands: a treble and a bass line, in 3/4.
    const QString tune = home.path() + "/two-hands.mid";
    ASSERT_EQ(QProcess::execute(QStringLiteral("abc2midi"), {QStringLiteral(VQ_TESTS_DIR "/MIDI/Abc/two-hands.abc"),
                                                             QStringLiteral("-silent"), QStringLiteral("-o"), tune}),
              0);
    const QByteArray keptIn = qgetenv("VQ_SCREENSHOT_DIR");
    const QString shots = keptIn.isEmpty() ? home.path() : QString::fromUtf8(keptIn);
    int nShot = 0;
    const std::function<QString(const char*)> shotPath = [&](const char* pszStep) {
        return QStringLiteral("%1/midi-to-score-%2-%3.png").arg(shots).arg(++nShot).arg(QString::fromLatin1(pszStep));
    };

    Screen screen;
    ASSERT_TRUE(screen.Start());
    QProcessEnvironment environment = screen.Environment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/data");
    environment.insert(QStringLiteral("VQ_APPEARANCE"), QStringLiteral("light"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VQ_PROGRAM_PATH), {tune});
    ASSERT_TRUE(program.waitForStarted(30000));
    const QString pid = QString::number(program.processId());
    const std::optional<QString> main = screen.FillAndCloseAbout(pid);
    ASSERT_TRUE(main.has_value()) << "no About box beside the main window";

    // The MIDI window: a MIDI document shows no staves.
    QThread::msleep(3000);
    const QImage opened = screen.Shot(shotPath("midi-window"));
    ASSERT_FALSE(opened.isNull());
    EXPECT_TRUE(MostStaves(opened).empty()) << "the MIDI window shows staves before the conversion";

    // A MIDI window of a document without a score first offers the conversion; OK leaves its
    // box ticked, so it is not offered again.
    const std::optional<Screen::Window> offer = screen.WaitFor(pid, QStringLiteral("Convert MIDI to ZAZ information"));
    ASSERT_TRUE(offer.has_value()) << "the MIDI window offered no conversion";
    screen.Focus(*offer);
    screen.Key("Return");
    QThread::msleep(500);

    // Alt+V opens View on "Task Window..."; Up wraps to its last item, "Event List", and passes
    // "Piano Roll", "Karaoke View" and "Overview" to "ZAZ View" (from the top, whether "Show
    // Track 0" counts depends on the file's tempo track).
    screen.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), *main});
    screen.Key("alt+v");
    for (int i = 0; i < 5; ++i)
        screen.Key("Up");
    screen.Shot(shotPath("view-menu"));
    screen.Key("Return");
    const std::optional<Screen::Window> dialog = screen.WaitFor(pid, QStringLiteral("MIDI To ZAZ"));
    ASSERT_TRUE(dialog.has_value()) << "ZAZ View opened no MIDI To ZAZ dialog";
    screen.Focus(*dialog);
    screen.Shot(shotPath("dialog"));
    screen.Key("Return");

    // The new score window: the tune's two staves, notes on both.
    QImage converted;
    std::vector<std::vector<int>> staves;
    for (int i = 0; i < 60 && staves.size() < 2; ++i) {
        QThread::msleep(500);
        converted = screen.Shot(home.path() + "/poll.png");
        staves = MostStaves(converted);
    }
    QThread::msleep(1000);
    converted = screen.Shot(shotPath("score-window"));
    staves = MostStaves(converted);
    program.kill();
    program.waitForFinished(10000);

    ASSERT_GE(staves.size(), 2U) << "no score window with the tune's two staves";
    for (size_t i = 0; i < 2; ++i)
        EXPECT_GE(InkedColumns(converted, staves[i]), 20) << "note heads and stems on staff " << i;
}

} // namespace
} // namespace vq::test
