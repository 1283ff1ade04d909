#pragma once
// The built program on a real X server (Xvfb), as a user starts it with a score on the command
// line: a settings home that already holds English and no task window, the About box closed
// with a key press through xdotool, then a screenshot of the screen with ImageMagick's
// "import"; and the staves such a screenshot shows.

#include "ProgramPaths.h"
#include "UI/Startup/SeededSettings.h"
#include "UI/Startup/XScreen.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vq::test {

inline constexpr int kTimeoutMs = 90000;

// Starts the program on the score and waits until start-up shows the About box: $pid is the
// program, $about and $main its smallest and largest window. The scripts go on from there.
inline constexpr const char* kStartUntilAbout = R"SH(
program=$1; score=$2; shot=$3
"$program" "$score" &
pid=$!
# The About box is the program's smallest window, the main window its largest; both show
# once start-up reaches the About box.
find_windows() {
  about=; main=; small=100000000; large=0
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    area=$((WIDTH * HEIGHT))
    if [ "$area" -lt "$small" ]; then small=$area; about=$w; fi
    if [ "$area" -gt "$large" ]; then large=$area; main=$w; fi
  done
}
# The splash screen stands beside the main window for a moment before the About box follows, and
# a loaded machine makes that moment long enough to catch: the two count once the same windows
# have stood for three seconds.
ms() { echo $(( $(date +%s%N) / 1000000 )); }
standing=; since=$(ms); stood=
for i in $(seq 1 600); do
  now=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort | tr '\n' ' ')
  if [ "$now" != "$standing" ]; then standing=$now; since=$(ms); fi
  find_windows
  if [ -n "$about" ] && [ "$about" != "$main" ] && [ $(( $(ms) - since )) -ge 3000 ]; then stood=1; break; fi
  sleep 0.1
done
if [ -z "$stood" ]; then echo "no About box" >&2; kill $pid; exit 2; fi
)SH";

// Gives the main window the screen (no window manager maximises it) and closes the About box
// with Escape; Escape goes again while the box still stands five seconds after the last one (a
// loaded X server can miss a key sent to a window it has not yet focused; a second key while the
// box closes would reach the window under it).
inline constexpr const char* kCloseAbout = R"SH(
xdotool windowmove "$main" 0 0
xdotool windowsize "$main" 1280 1024
sleep 0.5
about_stands() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$about"; }
for n in $(seq 1 12); do
  xdotool windowfocus --sync "$about" 2>/dev/null
  xdotool key --clearmodifiers Escape
  for i in $(seq 1 20); do about_stands || break; sleep 0.25; done
  about_stands || break
done
)SH";

// Closes the About box (the program's small window) with Escape, lets the score window open and
// paint and takes the picture of the whole screen.
inline const std::string kScript = std::string(kStartUntilAbout) + kCloseAbout + R"SH(
# The score opens once the About box is gone. A loaded machine may take a while: wait until the
# blank paper below the first system shows (at most 30 s), then give the paint a moment.
for i in $(seq 1 60); do
  sleep 0.5
  import -window root "$shot"
  mean=$(convert "$shot" -crop 200x200+300+500 +repage -format "%[fx:mean]" info: 2>/dev/null)
  awk -v m="${mean:-0}" 'BEGIN { exit !(m > 0.97) }' && break
done
sleep 1
import -window root "$shot"
kill $pid
wait $pid 2>/dev/null
exit 0
)SH";

inline bool Luminous(QRgb rgb, int nAbove)
{
    return qGray(rgb) > nAbove;
}

// The centres of the rows at column x that are dark across the whole span to its right.
inline std::vector<int> DarkRows(const QImage& image, int x, int nSpan)
{
    std::vector<int> centres;
    int nRunStart = -1;
    for (int y = 0; y <= image.height(); ++y) {
        bool bDark = y < image.height();
        for (int dx = 0; bDark && dx < nSpan; ++dx)
            bDark = !Luminous(image.pixel(x + dx, y), 110);
        if (bDark && nRunStart < 0)
            nRunStart = y;
        if (!bDark && nRunStart >= 0) {
            if (y - nRunStart <= 3)
                centres.push_back((nRunStart + y - 1) / 2);
            nRunStart = -1;
        }
    }
    return centres;
}

// Five dark rows, evenly spaced (within a pixel) on light paper: the staves seen at column x.
inline std::vector<std::vector<int>> StavesAt(const QImage& image, int x, int nSpan)
{
    const std::vector<int> rows = DarkRows(image, x, nSpan);
    std::vector<std::vector<int>> staves;
    for (size_t i = 0; i + 4 < rows.size(); ++i) {
        const int nStep = rows[i + 1] - rows[i];
        if (nStep < 4 || nStep > 40)
            continue;
        bool bEven = true;
        for (size_t k = 1; k < 5 && bEven; ++k)
            bEven = std::abs(rows[i + k] - rows[i + k - 1] - nStep) <= 1;
        // Paper between the lines.
        for (size_t k = 0; k < 4 && bEven; ++k)
            bEven = Luminous(image.pixel(x + nSpan / 2, (rows[i + k] + rows[i + k + 1]) / 2), 200);
        if (!bEven)
            continue;
        staves.push_back({rows.begin() + static_cast<long>(i), rows.begin() + static_cast<long>(i) + 5});
        i += 4;
    }
    return staves;
}

// The columns in which the band between a staff's outer lines holds ink away from its lines,
// at least half a line step of it: note heads, stems, clefs.
inline int InkedColumns(const QImage& image, const std::vector<int>& staff)
{
    const int nStep = staff[1] - staff[0];
    int nColumns = 0;
    for (int x = 0; x < image.width(); ++x) {
        int nDark = 0;
        for (int y = staff[0] + 2; y < staff[4] - 1; ++y)
            nDark += !Luminous(image.pixel(x, y), 109) && std::abs(y - staff[(y - staff[0] + nStep / 2) / nStep]) > 1
                         ? 1
                         : 0;
        nColumns += nDark >= nStep / 2 ? 1 : 0;
    }
    return nColumns;
}

// The tool of the three that is missing, or empty.
inline std::string MissingScreenTool()
{
    for (const char* pszTool : {"Xvfb", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(pszTool)).isEmpty())
            return pszTool;
    return {};
}

struct ScreenRun
{
    bool bFinished = false;
    int nExitCode = -1;
    std::string errors;
};

// The column's staves of the column that shows the most.
inline std::vector<std::vector<int>> MostStaves(const QImage& image)
{
    constexpr int kSpan = 24;
    std::vector<std::vector<int>> best;
    for (int x = 0; x + kSpan < image.width(); x += 6) {
        std::vector<std::vector<int>> staves = StavesAt(image, x, kSpan);
        if (staves.size() > best.size())
            best = std::move(staves);
    }
    return best;
}

inline bool WriteBytes(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
           == static_cast<qint64>(bytes.size());
}

// Starts the script under bash, with the arguments, on the screen, an X server of the run's own:
// Xvfb chooses a free display itself, where xvfb-run -a took the first number without a lock and
// met now and then a server another test run started at the same moment ("could not connect to
// display").
inline bool StartScriptOnScreen(Screen& screen, QProcess& run, QProcessEnvironment environment,
                                const std::string& script, const QStringList& arguments)
{
    if (!screen.Start())
        return false;
    environment.insert(QStringLiteral("DISPLAY"), screen.Display());
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral("bash"),
              QStringList{QStringLiteral("-c"), QString::fromLatin1(script.c_str()), QStringLiteral("bash")}
                  + arguments);
    return run.waitForStarted(kTimeoutMs);
}

// Starts the program on the score on an X server of its own, with settings (English, no task
// window) and data homes in home, and keeps the screen in shot.
inline ScreenRun RunProgramOnScreen(const QString& home, const QString& score, const QString& shot)
{
    const QString configHome = home + "/config";
    const QString dataHome = home + "/data";
    SeedEnglishWithoutTaskWindow(configHome);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("VQ_APPEARANCE"), QStringLiteral("light"));
    Screen screen;
    QProcess run;
    ScreenRun result;
    if (!StartScriptOnScreen(screen, run, environment, kScript, {QStringLiteral(VQ_PROGRAM_PATH), score, shot})) {
        result.errors = "no X server of the test's own that takes clients, or no shell, could be started";
        return result;
    }
    result.bFinished = run.waitForFinished(kTimeoutMs);
    result.errors = run.readAllStandardError().toStdString() + screen.State();
    if (!result.bFinished) {
        run.kill();
        run.waitForFinished();
    }
    result.nExitCode = run.exitCode();
    return result;
}

// The screen of the program started on the score as RunProgramOnScreen starts it, kept at
// VQ_SCREENSHOT when that names a file; a null image when the run did not finish, failed or left
// no picture, and run says why.
inline QImage ProgramScreenshot(const QString& home, const QString& score, ScreenRun& run)
{
    const QByteArray kept = qgetenv("VQ_SCREENSHOT");
    const QString shot = kept.isEmpty() ? home + "/screen.png" : QString::fromUtf8(kept);
    run = RunProgramOnScreen(home, score, shot);
    if (!run.bFinished || run.nExitCode != 0) {
        run.errors += run.bFinished ? "\nthe program ended with " + std::to_string(run.nExitCode)
                                    : std::string("\nthe program did not finish");
        return {};
    }
    QImage image = QImage(shot).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        run.errors += "\nno screenshot";
    return image;
}

} // namespace vq::test
