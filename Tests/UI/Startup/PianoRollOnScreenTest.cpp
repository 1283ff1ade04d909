// The built program on a real X server (Xvfb), started on the song that mido writes with the
// verbose log on: the MIDI window's View menu opens "Piano Roll", the "MIDI Views" dialog is
// confirmed with Return, and the piano-roll window shows the melody's three notes as black bars
// (channel 0's colour) where the scales of its verbose line put them, between the measure lines,
// and the controllers pane under it a green velocity bar at each note's start. The conversion
// offer is closed with Return, its box ticked, so the next start of the program shows none;
// behind it the overview shows each track's notes in its channel's colour.
// Keys go through xdotool, pictures through ImageMagick's "import". Fails when Xvfb, xdotool,
// import or mido is missing. With VQ_SCREENSHOT_DIR the pictures are kept there as
// piano-roll-<n>-<step>.png.

#include "ProgramPaths.h"
#include "TestsDir.h"
#include "UI/Startup/SeededSettings.h"
#include "UI/Startup/XScreen.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// The event area's colour and the measure lines' (0x00BBGGRR 0xD0E0E0 and 0x0000A0).
constexpr QRgb kEventArea = 0xFFE0E0D0;
constexpr QRgb kMeasureLine = 0xFFA00000;
// The velocity bars' green (0x00AA00).
constexpr QRgb kVelocityBar = 0xFF00AA00;

struct Bar
{
    int left;
    int right;
    int top;
    int bottom;
};

// The runs of a colour on every row inside the area, grouped into bars: runs with the same ends
// on rows that follow each other. The full-width row separators are no bars.
std::vector<Bar> Bars(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& isColour)
{
    std::map<std::pair<int, int>, Bar> open;
    std::vector<Bar> bars;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::map<std::pair<int, int>, Bar> next;
        for (int x = area.left(); x <= area.right();) {
            if (!isColour(image.pixel(x, y))) {
                ++x;
                continue;
            }
            const int nLeft = x;
            while (x <= area.right() && isColour(image.pixel(x, y)))
                ++x;
            const int nRight = x - 1;
            if (nRight - nLeft < 4 || nRight - nLeft > area.width() * 8 / 10)
                continue;
            const auto key = std::make_pair(nLeft, nRight);
            Bar bar = open.count(key) > 0 ? open[key] : Bar{nLeft, nRight, y, y};
            bar.bottom = y;
            next[key] = bar;
        }
        for (const auto& [key, bar] : open)
            if (next.count(key) == 0 && bar.bottom - bar.top >= 3)
                bars.push_back(bar);
        open = std::move(next);
    }
    std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.left < b.left; });
    return bars;
}

std::vector<Bar> BlackBars(const QImage& image, const QRect& area)
{
    return Bars(image, area, [](QRgb rgb) { return qGray(rgb) <= 40; });
}

// Seeds the settings and writes the song; what is missing for it, else empty.
std::string PrepareSong(const QString& configHome, const QString& song)
{
    for (const char* pszTool : {"Xvfb", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(pszTool)).isEmpty())
            return std::string(pszTool) + " is missing (Tools/install-deps.sh installs it)";
    SeedEnglishWithoutTaskWindow(configHome);
    if (QProcess::execute(QStringLiteral(VQ_PYTHON3), {QStringLiteral(VQ_TESTS_DIR "/MIDI/write_song.py"), song}) != 0)
        return "mido is missing";
    return {};
}

TEST(PianoRollOnScreenTest, TheSongsNotesStandWhereTheScalesPutThem)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString configHome = home.path() + "/config";
    const QString song = home.path() + "/song.mid";
    if (const std::string missing = PrepareSong(configHome, song); !missing.empty())
        FAIL() << missing;
    const QByteArray keptIn = qgetenv("VQ_SCREENSHOT_DIR");
    const QString shots = keptIn.isEmpty() ? home.path() : QString::fromUtf8(keptIn);
    int nShot = 0;
    const std::function<QString(const char*)> shotPath = [&](const char* pszStep) {
        return QStringLiteral("%1/piano-roll-%2-%3.png").arg(shots).arg(++nShot).arg(QString::fromLatin1(pszStep));
    };

    Screen screen;
    ASSERT_TRUE(screen.Start());
    QProcessEnvironment environment = screen.Environment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/data");
    environment.insert(QStringLiteral("VQ_APPEARANCE"), QStringLiteral("light"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VQ_PROGRAM_PATH), {song, QStringLiteral("--v=1")});
    ASSERT_TRUE(program.waitForStarted(30000));
    const QString pid = QString::number(program.processId());
    const std::optional<QString> main = screen.FillAndCloseAbout(pid);
    ASSERT_TRUE(main.has_value()) << "no About box beside the main window";
    const QString offerTitle = QStringLiteral("Convert MIDI to ZAZ information");
    const std::optional<Screen::Window> offer = screen.WaitFor(pid, offerTitle);
    ASSERT_TRUE(offer.has_value()) << "the MIDI window offered no conversion";
    screen.Focus(*offer);
    screen.Shot(shotPath("conversion-offer"));
    screen.Key("Return");
    // The playback console opens with the file and floats over the windows: it moves away.
    if (const std::optional<Screen::Window> console = screen.WaitFor(pid, QStringLiteral("Midi Console")))
        screen.Run(QStringLiteral("xdotool"),
                   {QStringLiteral("windowmove"), console->id, QStringLiteral("0"), QStringLiteral("3000")});
    QThread::msleep(500);

    // The overview: the chord track's two notes as red bars (channel 1's colour) side by side in
    // time, and the melody's three black bars (channel 0's) from the same start in the line above.
    const QImage overview = screen.Shot(shotPath("overview"));
    ASSERT_FALSE(overview.isNull());
    const QRect upper(0, 0, overview.width(), overview.height() / 2);
    const std::vector<Bar> chords =
        Bars(overview, upper, [](QRgb rgb) { return qRed(rgb) > 200 && qGreen(rgb) < 60 && qBlue(rgb) < 60; });
    ASSERT_EQ(chords.size(), 2u) << "the chords' two bars in the overview";
    EXPECT_EQ(chords[0].left, chords[1].left);
    EXPECT_EQ(chords[0].right, chords[1].right);
    std::vector<Bar> melody;
    for (const Bar& bar : BlackBars(overview, upper))
        if (bar.left >= chords[0].left - 2 && bar.bottom < std::min(chords[0].top, chords[1].top))
            melody.push_back(bar);
    ASSERT_EQ(melody.size(), 3u) << "the melody's three bars above the chords";
    EXPECT_NEAR(melody[0].left, chords[0].left, 2) << "both tracks start together";
    EXPECT_GT(melody[0].top, melody[2].top) << "the melody goes up";

    // Alt+V opens View on "Task Window..."; Up wraps to its last item, "Event List", and goes on
    // to "Piano Roll", which asks for the part and track in "MIDI Views".
    screen.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), *main});
    screen.Key("alt+v");
    screen.Key("Up");
    screen.Key("Up");
    screen.Shot(shotPath("view-menu"));
    screen.Key("Return");
    const std::optional<Screen::Window> dialog = screen.WaitFor(pid, QStringLiteral("MIDI Views"));
    ASSERT_TRUE(dialog.has_value()) << "Piano Roll opened no MIDI Views dialog";
    screen.Focus(*dialog);
    // The list starts on the melody, the part's first track after the tempo track; OK is the
    // upper button at the dialog's right (Return would take Cancel, which has the focus).
    QThread::msleep(500);
    screen.Shot(shotPath("dialog"));
    screen.Click(dialog->geometry.right() - 45, dialog->geometry.top() + 22);
    // The piano roll says its layout once it has laid itself out, which a slowed program does
    // late; the picture a moment after that.
    QString log;
    QElapsedTimer clock;
    clock.start();
    while (!log.contains(QLatin1String("piano roll: x scale")) && clock.elapsed() < 60000) {
        program.waitForReadyRead(250);
        log += QString::fromUtf8(program.readAll());
    }
    QThread::msleep(1000);
    const QImage shot = screen.Shot(shotPath("piano-roll"));
    QThread::msleep(300);
    program.kill();
    program.waitForFinished(10000);
    log += QString::fromUtf8(program.readAll());

    // The last layout of the piano roll: its scales.
    const QRegularExpression line(QStringLiteral("piano roll: x scale ([0-9.]+) y scale ([0-9.]+) scroll"));
    double fX = 0;
    double fY = 0;
    for (auto it = line.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        fX = match.captured(1).toDouble();
        fY = match.captured(2).toDouble();
    }
    ASSERT_GT(fX, 0) << "no verbose line of the piano roll";
    ASSERT_GT(fY, 0);
    ASSERT_FALSE(shot.isNull());

    // The event area: the largest run of its colour across the upper part of the screen.
    QRect area;
    for (int y = 0; y < shot.height() / 2 && area.isNull(); ++y) {
        int x = 0;
        while (x < shot.width() && shot.pixel(x, y) != kEventArea)
            ++x;
        int nEnd = x;
        while (nEnd < shot.width() && shot.pixel(nEnd, y) != 0xFFFFFFFF && qGray(shot.pixel(nEnd, y)) > 40)
            ++nEnd;
        if (nEnd - x > 300)
            area = QRect(x, y, nEnd - x, 1);
    }
    ASSERT_FALSE(area.isNull()) << "no piano roll on the screen";
    // Measure lines: columns of the measure-line colour on the area's first row.
    std::vector<int> measureLines;
    for (int x = area.left(); x <= area.right(); ++x)
        if (shot.pixel(x, area.top() + 2) == kMeasureLine)
            measureLines.push_back(x);
    ASSERT_GE(measureLines.size(), 2u) << "no measure lines";
    // The area ends with the upper pane: down a column just left of the last measure line,
    // where only the area's colour and the rows' separators lie.
    const int nColumn = measureLines.back() - 3;
    int nBottom = area.top();
    while (nBottom + 1 < shot.height()
           && (shot.pixel(nColumn, nBottom + 1) == kEventArea || qGray(shot.pixel(nColumn, nBottom + 1)) <= 40))
        ++nBottom;
    area.setBottom(nBottom);
    const int nMeasure = measureLines[1] - measureLines[0];
    // 3/4: three beats a measure; the melody is a beat, two beats and three beats long, one
    // after the other, two semitones apart.
    const std::vector<Bar> bars = BlackBars(shot, area);
    std::string found;
    for (const Bar& bar : bars)
        found += " (" + std::to_string(bar.left) + "-" + std::to_string(bar.right) + ", " + std::to_string(bar.top)
                 + "-" + std::to_string(bar.bottom) + ")";
    ASSERT_EQ(bars.size(), 3u) << "the melody's three bars in the area from (" << area.left() << ", " << area.top()
                               << ") to (" << area.right() << ", " << area.bottom() << "):" << found;
    const double fBeat = nMeasure / 3.0;
    const double fRow = 256 * fY;
    const double starts[] = {0, 1, 3};
    const double lengths[] = {1, 2, 3};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(bars[i].left - bars[0].left, starts[i] * fBeat, 3.0) << "bar " << i;
        EXPECT_NEAR(bars[i].right + 1 - bars[i].left, lengths[i] * fBeat, 3.0) << "bar " << i;
        const double fCentre = (bars[i].top + bars[i].bottom) / 2.0;
        const double fFirst = (bars[0].top + bars[0].bottom) / 2.0;
        EXPECT_NEAR(fFirst - fCentre, 2.0 * static_cast<double>(i) * fRow, 3.0) << "bar " << i << " two semitones up";
    }
    EXPECT_NEAR(bars[0].left, area.left(), 3) << "the first note starts the part";
    EXPECT_NEAR(measureLines[0] - area.left(), nMeasure, 3) << "the first measure line ends the first measure";

    // The controllers pane below: the velocity lane's green bars, one at each note's start (the
    // two panes share the x scale and scroll), none inside the notes.
    const auto greenRows = [&](int nFrom, int nTo) {
        int nRows = 0;
        for (int y = area.bottom() + 1; y < shot.height(); ++y)
            for (int x = std::max(0, nFrom); x <= std::min(shot.width() - 1, nTo); ++x)
                if (shot.pixel(x, y) == kVelocityBar) {
                    ++nRows;
                    break;
                }
        return nRows;
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GE(greenRows(bars[i].left - 4, bars[i].left + 2), 10) << "a velocity bar at note " << i;
        const int nMiddle = (bars[i].left + bars[i].right) / 2;
        EXPECT_EQ(greenRows(nMiddle - 3, nMiddle + 3), 0) << "no velocity bar inside note " << i;
    }
}

// After the conversion offer was closed with its box ticked, the program opens the song again
// without it.
TEST(PianoRollOnScreenTest, TheTickedConversionOfferStaysAway)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString configHome = home.path() + "/config";
    const QString song = home.path() + "/song.mid";
    if (const std::string missing = PrepareSong(configHome, song); !missing.empty())
        FAIL() << missing;
    Screen screen;
    ASSERT_TRUE(screen.Start());
    QProcessEnvironment environment = screen.Environment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/data");
    const QString offerTitle = QStringLiteral("Convert MIDI to ZAZ information");
    for (int nStart = 0; nStart < 2; ++nStart) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VQ_PROGRAM_PATH), {song});
        ASSERT_TRUE(program.waitForStarted(30000));
        const QString pid = QString::number(program.processId());
        ASSERT_TRUE(screen.FillAndCloseAbout(pid).has_value()) << "start " << nStart;
        if (nStart == 0) {
            const std::optional<Screen::Window> offer = screen.WaitFor(pid, offerTitle);
            ASSERT_TRUE(offer.has_value()) << "the first start offered no conversion";
            screen.Focus(*offer);
            screen.Key("Return");
            QThread::msleep(500);
            // The settings are written when the program ends as a user ends it.
            program.terminate();
        } else {
            // The first start showed the offer as soon as its About box had gone.
            for (int i = 0; i < 16; ++i) {
                for (const Screen::Window& window : screen.Windows(pid))
                    ASSERT_FALSE(window.title.startsWith(offerTitle)) << "offered again";
                QThread::msleep(500);
            }
            program.kill();
        }
        program.waitForFinished(20000);
    }
}

} // namespace
} // namespace vq::test
