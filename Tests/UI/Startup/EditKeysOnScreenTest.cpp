// The built program on a real X server (Xvfb), edited as a user edits: a new piano score, "3"
// and two clicks on the middle line enter two quarter notes, Ctrl+Z takes the second away,
// Ctrl+S writes the file (which reads back with one note), X and a click on the note delete it
// and Ctrl+Z brings it back. Keys and clicks go through xdotool, pictures through ImageMagick's
// "import"; each step is checked on the first system's pixels. Skipped when Xvfb, xdotool or
// import is missing. With VQ_SCREENSHOT_DIR every step's picture is kept there as
// 101-<n>-<step>.png.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacOthers/System/MacPreferences.h"
#include "ProgramPaths.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/TestEnvironment.h"
#include "UI/ScoreFileFixture.h"
#include "UI/Startup/SeededSettings.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// A new piano score as the new-score dialog makes it: one part of two staves with their
// clefs and the meter, four empty measures.
Bytes NewPianoScoreBytes()
{
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    auto& piano = builder.AddPart(2, 4, "Piano");
    for (int i = 0; i < 4; ++i)
        piano.Width(i, 15000);
    piano.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
    builder.PageTemplate(0, 77724, 100584);
    builder.Finish();
    return builder.Save();
}

// One X server for the test, and the programs run on it.
class Screen
{
public:
    bool Start()
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000))
            return false;
        QByteArray number;
        QElapsedTimer clock;
        clock.start();
        while (!number.contains('\n') && clock.elapsed() < 10000) {
            m_server.waitForReadyRead(200);
            number += m_server.readAllStandardOutput();
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        return number.contains('\n');
    }
    ~Screen()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }
    QString Run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(program, arguments);
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    void Key(const char* pszKeys) const
    {
        Run(QStringLiteral("xdotool"),
            {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QString::fromLatin1(pszKeys)});
        QThread::msleep(700);
    }
    void Click(int x, int y) const
    {
        Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                        QStringLiteral("click"), QStringLiteral("1")});
        QThread::msleep(700);
        // The pointer goes to the window's corner, so that no hover colours the picture.
        Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("1015")});
        QThread::msleep(500);
    }
    QImage Shot(const QString& path) const
    {
        Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

private:
    QProcess m_server;
    QString m_display;
};

bool Dark(QRgb rgb)
{
    return qGray(rgb) < 110;
}

struct Staff
{
    int nLeft = 0;
    int nRight = 0;
    std::vector<int> lines;
};

// The upper staff of the first system: the topmost five evenly spaced dark rows, and how far
// to the right and left they run.
std::optional<Staff> UpperStaff(const QImage& image)
{
    for (int y = 60; y + 60 < image.height(); ++y) {
        for (int x = 100; x < image.width() - 100; x += 50) {
            if (!Dark(image.pixel(x, y)) || Dark(image.pixel(x, y - 2)))
                continue;
            for (int nStep = 5; nStep < 30; ++nStep) {
                bool bStaff = true;
                for (int k = 1; k < 5 && bStaff; ++k)
                    bStaff = Dark(image.pixel(x, y + k * nStep)) || Dark(image.pixel(x, y + k * nStep + 1));
                if (!bStaff || Dark(image.pixel(x, y + nStep / 2)))
                    continue;
                Staff staff;
                for (int k = 0; k < 5; ++k)
                    staff.lines.push_back(y + k * nStep);
                const auto lined = [&](int nX) {
                    return Dark(image.pixel(nX, y)) && Dark(image.pixel(nX, y + 4 * nStep));
                };
                staff.nLeft = x;
                while (staff.nLeft > 0 && lined(staff.nLeft - 1))
                    --staff.nLeft;
                staff.nRight = x;
                while (staff.nRight + 1 < image.width() && lined(staff.nRight + 1))
                    ++staff.nRight;
                if (staff.nRight - staff.nLeft > 300)
                    return staff;
            }
        }
    }
    return std::nullopt;
}

// The pixels of the first system's band that differ between two pictures.
struct Difference
{
    int nCount = 0;
    QRect bounds;
};

Difference Compare(const QImage& a, const QImage& b, const Staff& staff)
{
    Difference difference;
    const int nStep = staff.lines[1] - staff.lines[0];
    for (int y = staff.lines.front() - 4 * nStep; y < staff.lines.back() + 4 * nStep; ++y) {
        for (int x = staff.nLeft; x <= staff.nRight; ++x) {
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 60) {
                ++difference.nCount;
                difference.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return difference;
}

int StemsIn(CVelzaQuorn4Doc& document)
{
    int nStems = 0;
    CSystemManager* pGrid = document.GetScore()->GetParts().front()->GetSystemManager();
    for (int nSystem = 0; nSystem < 4; ++nSystem) {
        for (int nStaff = 0; nStaff < 2; ++nStaff) {
            for (CMeasureChunk* pChunk : pGrid->GetSystemRef(nSystem)->GetMeasureRef(nStaff)->GetChunks()) {
                if (auto* pEvent = dynamic_cast<CVerticalEventChunk*>(pChunk))
                    for (int nVoice = 0; nVoice < 4; ++nVoice)
                        nStems += dynamic_cast<CStemChunk*>(pEvent->GetVoiceChunk(nVoice)) != nullptr ? 1 : 0;
            }
        }
    }
    return nStems;
}

using EditKeysOnScreenTest = ScoreFileFixture;

TEST_F(EditKeysOnScreenTest, NotesEnteredUndoneSavedDeletedAndBroughtBack)
{
    for (const char* pszTool : {"Xvfb", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(pszTool)).isEmpty())
            GTEST_SKIP() << pszTool << " is missing (Tools/install-deps.sh installs it)";

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString configHome = home.path() + "/config";
    const QString dataHome = home.path() + "/data";
    SeedEnglishWithoutTaskWindow(configHome);

    const std::string score = (home.path() + "/piano.zaz").toStdString();
    WriteFile(score, NewPianoScoreBytes());
    const QByteArray keptIn = qgetenv("VQ_SCREENSHOT_DIR");
    const QString shots = keptIn.isEmpty() ? home.path() : QString::fromUtf8(keptIn);
    int nShot = 0;
    const auto shotPath = [&](const char* pszStep) {
        return QStringLiteral("%1/101-%2-%3.png").arg(shots).arg(++nShot).arg(QString::fromLatin1(pszStep));
    };

    Screen screen;
    ASSERT_TRUE(screen.Start());
    QProcessEnvironment environment = screen.Environment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("VQ_APPEARANCE"), QStringLiteral("light"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VQ_PROGRAM_PATH), {QString::fromStdString(score)});
    ASSERT_TRUE(program.waitForStarted(30000));
    const QString pid = QString::number(program.processId());

    // The About box is the program's smallest window, the main window its largest.
    QString about;
    QString main;
    for (int i = 0; i < 600 && (about.isEmpty() || about == main); ++i) {
        QThread::msleep(100);
        long nSmall = 100000000;
        long nLarge = 0;
        for (const QString& window :
             screen
                 .Run(QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString geometry = screen.Run(
                QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
            long nWidth = 0;
            long nHeight = 0;
            for (const QString& line : geometry.split(QLatin1Char('\n'))) {
                if (line.startsWith(QLatin1String("WIDTH=")))
                    nWidth = line.mid(6).toLong();
                if (line.startsWith(QLatin1String("HEIGHT=")))
                    nHeight = line.mid(7).toLong();
            }
            if (nWidth * nHeight < nSmall) {
                nSmall = nWidth * nHeight;
                about = window;
            }
            if (nWidth * nHeight > nLarge) {
                nLarge = nWidth * nHeight;
                main = window;
            }
        }
    }
    ASSERT_FALSE(about.isEmpty()) << "no About box";
    ASSERT_NE(about, main);
    screen.Run(QStringLiteral("xdotool"),
               {QStringLiteral("windowmove"), main, QStringLiteral("0"), QStringLiteral("0")});
    screen.Run(QStringLiteral("xdotool"),
               {QStringLiteral("windowsize"), main, QStringLiteral("1280"), QStringLiteral("1024")});
    QThread::msleep(500);
    screen.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), about});
    screen.Key("Escape");

    // The score window shows its first system once the page has been painted.
    QImage opened;
    std::optional<Staff> staff;
    for (int i = 0; i < 60 && !staff; ++i) {
        QThread::msleep(500);
        opened = screen.Shot(shotPath("opened"));
        --nShot;
        staff = UpperStaff(opened);
    }
    ASSERT_TRUE(staff.has_value()) << "no staff on the screen";
    QThread::msleep(1000);
    opened = screen.Shot(shotPath("opened"));
    staff = UpperStaff(opened);
    ASSERT_TRUE(staff.has_value());
    screen.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});

    // Inside the first measure, on the middle line, away from the clef and the meter.
    const int nWidth = staff->nRight - staff->nLeft;
    const int nMiddle = staff->lines[2];
    screen.Key("3");
    screen.Click(staff->nLeft + nWidth * 13 / 100, nMiddle);
    const QImage first = screen.Shot(shotPath("first-note"));
    const Difference firstNote = Compare(opened, first, *staff);
    EXPECT_GT(firstNote.nCount, 40) << "the first quarter note";

    screen.Click(staff->nLeft + nWidth * 20 / 100, nMiddle);
    const QImage second = screen.Shot(shotPath("second-note"));
    EXPECT_GT(Compare(first, second, *staff).nCount, 40) << "the second quarter note";

    screen.Key("ctrl+z");
    const QImage undone = screen.Shot(shotPath("undo"));
    EXPECT_GT(Compare(second, undone, *staff).nCount, 40) << "Ctrl+Z takes the second note away";
    EXPECT_LT(Compare(first, undone, *staff).nCount, 30) << "as it was with one note";

    screen.Key("ctrl+s");
    screen.Shot(shotPath("saved"));

    // Delete mode, and a click on the note.
    screen.Key("x");
    const QRect note = Compare(opened, undone, *staff).bounds;
    screen.Click(note.center().x(), nMiddle);
    const QImage deleted = screen.Shot(shotPath("deleted"));
    EXPECT_LT(Compare(opened, deleted, *staff).nCount, 30) << "X and a click delete the note";

    screen.Key("ctrl+z");
    const QImage back = screen.Shot(shotPath("undo-delete"));
    EXPECT_LT(Compare(undone, back, *staff).nCount, 30) << "Ctrl+Z brings the note back";
    EXPECT_GT(Compare(deleted, back, *staff).nCount, 40);

    program.kill();
    program.waitForFinished(10000);

    // The file Ctrl+S wrote holds the one note.
    CVelzaQuorn4Doc* pSaved = Open(score);
    ASSERT_NE(pSaved, nullptr);
    EXPECT_EQ(StemsIn(*pSaved), 1);
}

} // namespace
} // namespace vq::test
