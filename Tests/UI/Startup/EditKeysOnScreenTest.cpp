// The built program on a real X server (Xvfb), edited as a user edits: a new piano score, "3"
// and two clicks on the middle line enter two quarter notes, Ctrl+Z takes the second away,
// Ctrl+S writes the file (which reads back with one note), X and a click on the note delete it
// and Ctrl+Z brings it back. A first start goes the new user's way: the language question, the
// About box, the task window's New Score, the new-score dialog with the piano template, notes,
// undo and Save As. Keys and clicks go through xdotool, pictures through ImageMagick's
// "import"; each step is checked on the first system's pixels. Fails when Xvfb, xdotool or
// import is missing. With VQ_SCREENSHOT_DIR every step's picture is kept there as
// 101-<n>-<step>.png (101-new-<n>-<step>.png for the first start).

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
#include "UI/Startup/XScreen.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRect>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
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

// The upper staff of the score window's first system, once the page has been painted, and
// the picture it was found in (kept at the path).
std::optional<Staff> WaitForFirstSystem(const Screen& screen, const QString& path, QImage& opened)
{
    std::optional<Staff> staff;
    for (int i = 0; i < 60 && !staff; ++i) {
        QThread::msleep(500);
        opened = screen.Shot(path);
        staff = UpperStaff(opened);
    }
    if (!staff)
        return std::nullopt;
    // A last look once the window has settled.
    QThread::msleep(1000);
    opened = screen.Shot(path);
    return UpperStaff(opened);
}

// The picture once the first system's band has changed from the one before: an edit shows
// when the program has redrawn, which a slowed program does late.
QImage ShotOnceChanged(const Screen& screen, const QString& path, const QImage& before, const Staff& staff)
{
    return screen.ShotWhen(path, [&](const QImage& image) { return Compare(before, image, staff).nCount > 40; });
}

// "3" and two clicks on the middle line inside the first measure, away from the clef and the
// meter, enter two quarter notes; Ctrl+Z takes the second away. The picture after the undo.
QImage EnterTwoQuartersAndUndoOne(const Screen& screen, const Staff& staff, const QImage& opened,
                                  const std::function<QString(const char*)>& shotPath)
{
    const int nWidth = staff.nRight - staff.nLeft;
    const int nMiddle = staff.lines[2];
    screen.Key("3");
    screen.Click(staff.nLeft + nWidth * 13 / 100, nMiddle);
    const QImage first = ShotOnceChanged(screen, shotPath("first-note"), opened, staff);
    EXPECT_GT(Compare(opened, first, staff).nCount, 40) << "the first quarter note";
    screen.Click(staff.nLeft + nWidth * 20 / 100, nMiddle);
    const QImage second = ShotOnceChanged(screen, shotPath("second-note"), first, staff);
    EXPECT_GT(Compare(first, second, staff).nCount, 40) << "the second quarter note";
    screen.Key("ctrl+z");
    const QImage undone = ShotOnceChanged(screen, shotPath("undo"), second, staff);
    EXPECT_GT(Compare(second, undone, staff).nCount, 40) << "Ctrl+Z takes the second note away";
    EXPECT_LT(Compare(first, undone, staff).nCount, 30) << "as it was with one note";
    return undone;
}

int StemsIn(CVelzaQuorn4Doc& document)
{
    int nStems = 0;
    CSystemManager* pGrid = document.GetScore()->GetParts().front()->GetSystemManager();
    for (int nSystem = 0; nSystem < static_cast<int>(pGrid->GetNumOfSystems()); ++nSystem) {
        for (int nStaff = 0; nStaff < pGrid->GetNumOfStaffs(); ++nStaff) {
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
            FAIL() << pszTool << " is missing (Tools/install-deps.sh installs it)";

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
    const std::function<QString(const char*)> shotPath = [&](const char* pszStep) {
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

    const std::optional<QString> main = screen.FillAndCloseAbout(pid);
    ASSERT_TRUE(main.has_value()) << "no About box beside the main window";

    QImage opened;
    const std::optional<Staff> staff = WaitForFirstSystem(screen, shotPath("opened"), opened);
    ASSERT_TRUE(staff.has_value()) << "no staff on the screen";
    screen.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), *main});
    const QImage undone = EnterTwoQuartersAndUndoOne(screen, *staff, opened, shotPath);
    const int nMiddle = staff->lines[2];

    screen.Key("ctrl+s");
    screen.Shot(shotPath("saved"));

    // Delete mode, and a click on the note.
    screen.Key("x");
    const QRect note = Compare(opened, undone, *staff).bounds;
    screen.Click(note.center().x(), nMiddle);
    const QImage deleted = ShotOnceChanged(screen, shotPath("deleted"), undone, *staff);
    EXPECT_LT(Compare(opened, deleted, *staff).nCount, 30) << "X and a click delete the note";

    screen.Key("ctrl+z");
    const QImage back = ShotOnceChanged(screen, shotPath("undo-delete"), deleted, *staff);
    EXPECT_LT(Compare(undone, back, *staff).nCount, 30) << "Ctrl+Z brings the note back";
    EXPECT_GT(Compare(deleted, back, *staff).nCount, 40);

    program.kill();
    program.waitForFinished(10000);

    // The file Ctrl+S wrote holds the one note.
    CVelzaQuorn4Doc* pSaved = Open(score);
    ASSERT_NE(pSaved, nullptr);
    EXPECT_EQ(StemsIn(*pSaved), 1);
}

TEST_F(EditKeysOnScreenTest, ANewUsersFirstPianoScoreFromTheNewScoreDialog)
{
    for (const char* pszTool : {"Xvfb", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(pszTool)).isEmpty())
            FAIL() << pszTool << " is missing (Tools/install-deps.sh installs it)";

    // An empty settings home: the program has never run for this user.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString score = home.path() + "/minuet.zaz";
    const QByteArray keptIn = qgetenv("VQ_SCREENSHOT_DIR");
    const QString shots = keptIn.isEmpty() ? home.path() : QString::fromUtf8(keptIn);
    int nShot = 0;
    const std::function<QString(const char*)> shotPath = [&](const char* pszStep) {
        return QStringLiteral("%1/101-new-%2-%3.png").arg(shots).arg(++nShot).arg(QString::fromLatin1(pszStep));
    };

    Screen screen;
    ASSERT_TRUE(screen.Start());
    QProcessEnvironment environment = screen.Environment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + "/config");
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/data");
    environment.insert(QStringLiteral("VQ_APPEARANCE"), QStringLiteral("light"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(VQ_PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForStarted(30000));
    const QString pid = QString::number(program.processId());

    // The first question is the language; English is offered and taken.
    // By its title: the splash screen shows for a moment before it.
    const std::optional<Screen::Window> language = screen.WaitFor(pid, QStringLiteral("Language"));
    ASSERT_TRUE(language.has_value()) << "no language question";
    QThread::msleep(500);
    screen.Focus(*language);
    screen.Shot(shotPath("language"));
    screen.Key("Return");
    const auto asked = [&] {
        const std::vector<Screen::Window> windows = screen.Windows(pid);
        return std::any_of(windows.begin(), windows.end(),
                           [&](const Screen::Window& window) { return window.id == language->id; });
    };
    for (int i = 0; i < 120 && asked(); ++i)
        QThread::msleep(250);

    // Then the main window and the About box over it; the main window fills the screen.
    const std::optional<QString> mainId = screen.FillAndCloseAbout(pid);
    ASSERT_TRUE(mainId.has_value()) << "no About box";
    const Screen::Window main{*mainId, QString(), QRect()};

    // The task window follows; New Score is the second button of its second row.
    const std::optional<Screen::Window> tasks = screen.WaitFor(pid, QStringLiteral("Task Window"));
    ASSERT_TRUE(tasks.has_value()) << "no task window on the first start";
    QThread::msleep(500);
    screen.Shot(shotPath("task-window"));
    screen.Click(tasks->geometry.left() + tasks->geometry.width() * 36 / 100,
                 tasks->geometry.top() + tasks->geometry.height() * 70 / 100);

    // The new-score dialog: a title, then the piano among the system types, and OK.
    const std::optional<Screen::Window> dialog = screen.WaitFor(pid, QStringLiteral("New VelzaQuorn Document"));
    ASSERT_TRUE(dialog.has_value()) << "New Score opened no dialog";
    screen.Focus(*dialog);
    screen.Key("ctrl+a");
    screen.Type(QStringLiteral("Minuet"));
    screen.Key("Tab");
    screen.Key("Tab");
    screen.Key("Tab");
    screen.Type(QStringLiteral("Piano"));
    screen.Shot(shotPath("new-score-dialog"));
    screen.Key("Return");

    QImage opened;
    const std::optional<Staff> staff = WaitForFirstSystem(screen, shotPath("opened"), opened);
    ASSERT_TRUE(staff.has_value()) << "no staff on the screen";
    screen.Focus(main);
    const QImage undone = EnterTwoQuartersAndUndoOne(screen, *staff, opened, shotPath);

    // The new score has no file yet: Ctrl+S asks for its name.
    screen.Key("ctrl+s");
    const std::optional<Screen::Window> saveAs = screen.WaitFor(pid, QStringLiteral("Save As"));
    ASSERT_TRUE(saveAs.has_value()) << "Ctrl+S on a new score asked for no name";
    screen.Focus(*saveAs);
    screen.Key("ctrl+a");
    screen.Type(score);
    screen.Key("Return");
    ASSERT_TRUE(screen.WaitFor(pid, QStringLiteral("VelzaQuorn Vantor - minuet")).has_value())
        << "the window is not named after the saved file";
    const QImage saved = screen.Shot(shotPath("saved"));
    EXPECT_LT(Compare(undone, saved, *staff).nCount, 30) << "saving leaves the page as it was";

    program.kill();
    program.waitForFinished(10000);

    // The file holds the piano score with its title and the one note.
    CVelzaQuorn4Doc* pSaved = Open(score.toStdString());
    ASSERT_NE(pSaved, nullptr);
    EXPECT_STREQ(pSaved->GetScore()->GetTitle().GetString(), "Minuet");
    ASSERT_EQ(pSaved->GetScore()->GetParts().size(), 1U);
    EXPECT_EQ(pSaved->GetScore()->GetParts().front()->GetSystemManager()->GetNumOfStaffs(), 2);
    EXPECT_EQ(StemsIn(*pSaved), 1);
}

} // namespace
} // namespace vq::test
