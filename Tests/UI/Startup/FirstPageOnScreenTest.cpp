// The built program on a real X server (Xvfb), as a user starts it with a score on the command
// line: a settings home that already holds English and no task window, the About box closed
// with a key press through xdotool, then a screenshot of the screen with ImageMagick's
// "import". The score window must show the first page: paper with staves whose five lines are
// evenly spaced dark rows. Skipped when xvfb-run, xdotool or import is missing
// (Tools/install-deps.sh installs them). With VQ_SCREENSHOT the picture is kept there.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacOthers/System/MacPreferences.h"
#include "ProgramPaths.h"
#include "Support/PageCheck.h"
#include "Support/TestEnvironment.h"
#include "UI/ScoreFileFixture.h"
#include "UI/Startup/SeededSettings.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <cstdlib>
#include <vector>

namespace vq::test {
namespace {

constexpr int kTimeoutMs = 90000;

// Starts the program on the score, closes the About box (the program's small window) with
// Escape, lets the score window open and paint and takes the picture of the whole screen.
constexpr const char* kScript = R"SH(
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
for i in $(seq 1 600); do
  find_windows
  [ -n "$about" ] && [ "$about" != "$main" ] && break
  sleep 0.1
done
if [ -z "$about" ]; then echo "no About box" >&2; kill $pid; exit 2; fi
# No window manager maximises the main window: it gets the screen by hand before the score
# window opens in it.
if [ "$about" != "$main" ]; then
  xdotool windowmove "$main" 0 0
  xdotool windowsize "$main" 1280 1024
  sleep 0.5
else
  echo "the main window did not show beside the About box" >&2
fi
xdotool windowfocus --sync "$about"
xdotool key --clearmodifiers Escape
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

bool Luminous(QRgb rgb, int nAbove)
{
    return qGray(rgb) > nAbove;
}

// The centres of the rows at column x that are dark across the whole span to its right.
std::vector<int> DarkRows(const QImage& image, int x, int nSpan)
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
std::vector<std::vector<int>> StavesAt(const QImage& image, int x, int nSpan)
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

TEST(FirstPageOnScreenTest, TheProgramShowsTheFirstPageOfTheScoreGivenToIt)
{
    for (const char* pszTool : {"xvfb-run", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(pszTool)).isEmpty())
            GTEST_SKIP() << pszTool << " is missing (Tools/install-deps.sh installs it)";

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString configHome = home.path() + "/config";
    const QString dataHome = home.path() + "/data";
    SeedEnglishWithoutTaskWindow(configHome);

    const QString score = home.path() + "/score.zaz";
    {
        QFile file(score);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const Bytes bytes = TwoPartScoreBytes();
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    const QByteArray kept = qgetenv("VQ_SCREENSHOT");
    const QString shot = kept.isEmpty() ? home.path() + "/screen.png" : QString::fromUtf8(kept);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("VQ_APPEARANCE"), QStringLiteral("light"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral("xvfb-run"),
              {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
               QStringLiteral("bash"), QStringLiteral("-c"), QString::fromLatin1(kScript), QStringLiteral("bash"),
               QStringLiteral(VQ_PROGRAM_PATH), score, shot});
    ASSERT_TRUE(run.waitForStarted(kTimeoutMs));
    const bool bFinished = run.waitForFinished(kTimeoutMs);
    const QByteArray errors = run.readAllStandardError();
    if (!bFinished) {
        run.kill();
        run.waitForFinished();
    }
    ASSERT_TRUE(bFinished) << errors.toStdString();
    ASSERT_EQ(run.exitCode(), 0) << errors.toStdString();

    const QImage image = QImage(shot).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull()) << "no screenshot";
    // Not blank: a good share of the screen is paper, and there is ink on it.
    int nPaper = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            nPaper += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(nPaper * 16, image.width() * image.height() / 10) << "too little paper";

    // The staves of the first system: the topmost staves found in any column, each five
    // evenly spaced dark rows.
    constexpr int kSpan = 24;
    std::vector<std::vector<int>> best;
    for (int x = 0; x + kSpan < image.width(); x += 6) {
        std::vector<std::vector<int>> staves = StavesAt(image, x, kSpan);
        if (staves.size() > best.size())
            best = std::move(staves);
    }
    ASSERT_GE(best.size(), 2u) << "the first system's two staves\n" << errors.toStdString();
    // Read as a musician reads it: each staff's lines begin at its opening barline and end at
    // its closing one.
    const PageReading reading = ReadStaves(image);
    EXPECT_GE(reading.nStaves, 2);
    EXPECT_TRUE(reading.faults.empty()) << reading.Faults();
    for (const std::vector<int>& staff : {best[0], best[1]}) {
        ASSERT_EQ(staff.size(), 5u);
        const int nStep = staff[1] - staff[0];
        for (size_t k = 1; k < 5; ++k)
            EXPECT_NEAR(staff[k] - staff[k - 1], nStep, 1);
    }
}

} // namespace
} // namespace vq::test
