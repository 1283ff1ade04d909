// "Generate Automatic Drumtrack Pattern" through its real form, on a MIDI file of a drum track
// beside a piano track: the offered ranges, the pattern file it writes, and its messages; and a
// picture of it beside the automatic drum-track dialog.

#include "UI/Setup/DrumTrackCreateDialog.h"

#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Setup/DrumData.h"
#include "Support/DrumsAndPianoSmf.h"
#include "Support/FileMidiDocument.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScopedTheme.h"
#include "Support/ScoreBuilder.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Setup/SelectAutoDrumPtrn.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Looks a form's widget up by object name and type, at any depth below the dialog. A lookup that
// finds nothing records a failure and still returns null, because ASSERT_ macros work only in
// functions returning void. Callers use the pointer at once, so the names must match the form
// exactly.
template <typename Widget>
Widget* Child(QDialog* pDialog, const char* pszName)
{
    auto* pWidget = pDialog->findChild<Widget*>(QString::fromLatin1(pszName));
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

// Gives each test a freshly read MIDI document and a data folder of its own. SetUp writes the file
// to m_dir and reads it back. Patterns go below m_home, because XDG_DATA_HOME points there for the
// life of the fixture, so a pattern saved by one test is not seen by the next.
class DrumTrackCreateDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString strPath = m_dir.filePath("drums.mid");
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const Bytes bytes = DrumsAndPiano();
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        // Closing flushes the buffered bytes, so that the reader, which opens the file by its
        // path, finds all of it.
        file.close();
        CMidiFileReader reader(CString(strPath.toUtf8().constData()));
        ASSERT_TRUE(reader.ReadFromDisk(&m_document.Midi()));
        // The program's data folder exists once it has started; the pattern folder is made in it.
        ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(CDrumData::GetDir(CDrumData::kUserSource).GetString())));
    }

    // Runs the dialog with one step acting on its form; answers its result.
    int Run(CDrumTrackCreateDialog& dialog, ModalDriver::Step step)
    {
        // The driver has to exist before DoModal, which blocks until the dialog is closed. The
        // step therefore runs inside that call and must itself bring about the closing.
        ModalDriver driver({std::move(step)});
        const int nResult = dialog.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }

    // Types a name and a range into the form. A negative nTrack leaves the track box at its
    // default, the entry "All".
    static void Fill(QDialog* pDialog, const char* pszName, int nTrack, int nBegin, int nLength)
    {
        Child<QLineEdit>(pDialog, "lineEditName")->setText(QString::fromLatin1(pszName));
        if (nTrack >= 0)
            Child<QComboBox>(pDialog, "comboBoxTrack")->setCurrentIndex(nTrack);
        // The begin is set before the length because the length's maximum follows from it. The
        // length is then held against the new range and not against that of the former begin.
        Child<QSpinBox>(pDialog, "spinBoxBegMeasure")->setValue(nBegin);
        Child<QSpinBox>(pDialog, "spinBoxLength")->setValue(nLength);
    }

    static void Generate(QDialog* pDialog) { Child<QPushButton>(pDialog, "btnGenerate")->click(); }
    static void Cancel(QDialog* pDialog)
    {
        Child<QDialogButtonBox>(pDialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_home;
    // Declared after m_home because its initializer reads m_home's path, and members are
    // initialized in order of declaration. Destruction runs the other way, so this object goes
    // before the folder it names.
    ScopedEnvironment m_data{"XDG_DATA_HOME", m_home.path().toUtf8().constData()};
    FileMidiDocument m_document;
};

TEST_F(DrumTrackCreateDialogTest, TheFormOffersTheSourcesMeasuresAndHoldsTheRangeInside)
{
    CDrumTrackCreateDialog dialog(&m_document.Midi(), nullptr);
    EXPECT_EQ(Run(dialog,
                  [](QDialog* pDialog) {
                      EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Generate Automatic Drumtrack Pattern"));
                      auto* pTracks = Child<QComboBox>(pDialog, "comboBoxTrack");
                      auto* pStyles = Child<QComboBox>(pDialog, "comboBoxStyle");
                      auto* pBegin = Child<QSpinBox>(pDialog, "spinBoxBegMeasure");
                      auto* pLength = Child<QSpinBox>(pDialog, "spinBoxLength");
                      EXPECT_EQ(pStyles->count(), 24);
                      ASSERT_GE(pTracks->count(), 2);
                      EXPECT_EQ(pTracks->currentText(), QStringLiteral("All"));
                      // "All" is the last entry, after the tracks, and is the one selected when
                      // the form opens.
                      EXPECT_EQ(pTracks->currentIndex(), pTracks->count() - 1);
                      // The highest begin equals the number of measures, so the rows below are
                      // reckoned from the document and not from a fixed count.
                      const int nMeasures = pBegin->maximum();
                      EXPECT_GE(nMeasures, 10);
                      struct Row
                      {
                          const char* pszName;
                          int nBegin;
                          int nLength;
                          int nExpectedBegin;
                          int nExpectedLength;
                      };
                      // With 10 measures, a begin of 99 becomes 10, which leaves room for a length
                      // of 1. A begin of 9 with a length of 5 becomes a length of 10 - 9 + 1 = 2,
                      // measures 9 and 10. A length of 0 rises to the minimum of 1.
                      const Row rows[] = {
                          {"a begin beyond the measures", 99, 1, nMeasures, 1},
                          {"a length beyond the last measure", nMeasures - 1, 5, nMeasures - 1, 2},
                          {"a length of 0", 2, 0, 2, 1},
                      };
                      for (const Row& row : rows) {
                          SCOPED_TRACE(row.pszName);
                          // Starts each row from the shortest length, so that the length left by
                          // the row before has no part in the result.
                          pLength->setValue(1);
                          pBegin->setValue(row.nBegin);
                          pLength->setValue(row.nLength);
                          EXPECT_EQ(pBegin->value(), row.nExpectedBegin);
                          EXPECT_EQ(pLength->value(), row.nExpectedLength);
                          EXPECT_EQ(pLength->maximum(), nMeasures - pBegin->value() + 1);
                      }
                      Cancel(pDialog);
                  }),
              CDialog::kIdCancel);
}

TEST_F(DrumTrackCreateDialogTest, GenerateWritesThePercussionNotesOfTheMeasuresAsAPattern)
{
    CDrumTrackCreateDialog dialog(&m_document.Midi(), nullptr);
    const int nResult = Run(dialog, [](QDialog* pDialog) {
        Child<QComboBox>(pDialog, "comboBoxStyle")->setCurrentIndex(3);
        Fill(pDialog, "Groove", -1, 5, 2);
        Generate(pDialog);
    });
    // The step clicks nothing but Generate, so this result shows that a successful Generate closes
    // the dialog by itself.
    EXPECT_EQ(nResult, CDialog::kIdOk);
    // The choices are read from the dialog object, which outlives its form.
    EXPECT_EQ(dialog.m_strName, CString("Groove"));
    EXPECT_EQ(dialog.m_nStyle, 3);
    // A new object that knows only the name, so what is compared below comes from the saved file
    // and not from the dialog's memory.
    CDrumData pattern;
    pattern.SetName("Groove");
    ASSERT_TRUE(pattern.CheckIfFileExist());
    ASSERT_TRUE(pattern.Load(true));
    EXPECT_EQ(pattern.m_nStyle, 3);
    EXPECT_EQ(pattern.m_nBeats, 4);
    EXPECT_EQ(pattern.m_nMeasures, 2);
    // Bars 5 and 6 become the pattern's measures 0 and 1; the snare tied into bar 7 counts once,
    // with its whole length (four beats).
    struct Expected
    {
        int nMeasure, nBeat, nPosition, nKey, nDuration, nVelocity;
    };
    // A beat is 1000 long, and measures and beats count from 0. The last note, key 38, starts on
    // the fourth beat of bar 6, so one beat lies inside the range and three reach past it, yet
    // 4000 is kept. The two notes of key 42 differ in velocity, 64 and 65, which tells the bars
    // apart.
    const Expected expected[] = {
        {0, 0, 0, 36, 1000, 100}, {0, 2, 0, 42, 500, 64},  {1, 0, 0, 36, 1000, 100},
        {1, 2, 0, 42, 500, 65},   {1, 3, 0, 38, 4000, 90},
    };
    // Each event becomes a line such as "0:0+0 key 36 len 1000 vel 100", so a mismatch prints
    // readable events. Comparing the lists also checks the order and that there are no extra
    // events.
    std::vector<std::string> got;
    for (const CDrumEvent& event : pattern.GetEvents()) {
        got.push_back(std::to_string(event.m_nMeasure) + ":" + std::to_string(event.m_nBeat) + "+"
                      + std::to_string(event.m_nPosition) + " key " + std::to_string(event.m_nKey) + " len "
                      + std::to_string(event.m_nDuration) + " vel " + std::to_string(event.m_nVelocity));
    }
    std::vector<std::string> want;
    for (const Expected& e : expected) {
        want.push_back(std::to_string(e.nMeasure) + ":" + std::to_string(e.nBeat) + "+" + std::to_string(e.nPosition)
                       + " key " + std::to_string(e.nKey) + " len " + std::to_string(e.nDuration) + " vel "
                       + std::to_string(e.nVelocity));
    }
    EXPECT_EQ(got, want);
}

TEST_F(DrumTrackCreateDialogTest, MessagesKeepTheDialogOpenUntilThePatternIsWritten)
{
    struct Case
    {
        const char* pszName;
        const char* pszPattern; // the name typed
        int nBegin;
        int nLength;
        // The button ids given to the message boxes: 6 is Yes and 7 is No, as in Windows.
        std::deque<int> answers;
        // Points the data home at a plain file for this row.
        bool bUnwritable;
        std::vector<std::string> messages; // the start of each box's text
        int nResult;
    };
    const Case cases[] = {
        {"an empty name", "", 1, 1, {}, false, {"Please enter name for new style."}, CDialog::kIdCancel},
        {"only piano in the range",
         "Quiet",
         9,
         2,
         {},
         false,
         {"There aren't drum events in selected region."},
         CDialog::kIdCancel},
        {"an existing pattern, No", "Twice", 1, 1, {7}, false, {"Style exist!"}, CDialog::kIdCancel},
        {"an existing pattern, Yes", "Twice", 1, 1, {6}, false, {"Style exist!"}, CDialog::kIdOk},
        {"a folder that cannot be written",
         "Nowhere",
         1,
         1,
         {},
         true,
         {"could not be saved because access"},
         CDialog::kIdCancel},
    };
    {
        // Saved under the fixture's data home before the loop, so that both "Twice" rows meet a
        // pattern of that name. The row answered No comes first and the one answered Yes second.
        CDrumData existing;
        existing.SetName("Twice");
        CDrumEvent event;
        event.m_nKey = 36;
        existing.AddEvent(event);
        ASSERT_TRUE(existing.Save());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Declared outside the if below, because the folder is deleted with this object and must
        // last until the row's dialog has closed.
        QTemporaryDir blocked;
        // A data home that is a file: no "Style" folder can be made in it.
        const QString strFile = blocked.filePath("file");
        if (c.bUnwritable) {
            // Opening for writing creates the empty file, and the end of the block closes it.
            QFile file(strFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ScopedEnvironment data("XDG_DATA_HOME",
                               c.bUnwritable ? strFile.toUtf8().constData() : m_home.path().toUtf8().constData());
        // Must be in place before Generate is clicked, since the boxes come up during that click.
        ScriptedMessageBoxResponder boxes(c.answers);
        CDrumTrackCreateDialog dialog(&m_document.Midi(), nullptr);
        const int nResult = Run(dialog, [&c](QDialog* pDialog) {
            Fill(pDialog, c.pszPattern, -1, c.nBegin, c.nLength);
            Generate(pDialog);
            // After a message the form is still open, and DoModal would not return without this
            // Cancel, which gives the kIdCancel rows their result. After a successful write the
            // form is already gone, and the result stays kIdOk.
            if (pDialog->isVisible())
                Cancel(pDialog);
        });
        EXPECT_EQ(nResult, c.nResult);
        // Stops the test on a different count, as the loop below indexes the boxes by the expected
        // messages. It also catches a box that no row expects.
        ASSERT_EQ(boxes.Boxes().size(), c.messages.size());
        // The text is searched for anywhere in the box, so a fragment from the middle of a
        // sentence is enough.
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_NE(boxes.Boxes()[i].text.find(c.messages[i]), std::string::npos) << boxes.Boxes()[i].text;
    }
}

// The dialog's form, painted in the theme, once the step has filled it.
QImage ShootDialog(CDialog& dialog, const ScopedTheme& theme, const std::function<void(QDialog*)>& fill)
{
    QImage image;
    // The picture has to be taken inside the step, while the form is open. The palette and the
    // filling come before the grab so that both show in it, and Cancel comes last. If the step
    // never runs, the image stays null, which the caller checks.
    ModalDriver driver({[&](QDialog* pDialog) {
        QPalette palette = pDialog->palette();
        theme->SetColors(palette);
        pDialog->setPalette(palette);
        fill(pDialog);
        image = pDialog->grab().toImage();
        Child<QDialogButtonBox>(pDialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }});
    dialog.DoModal();
    EXPECT_FALSE(driver.TimedOut());
    return image;
}

TEST_F(DrumTrackCreateDialogTest, ScreenshotOfBothDrumDialogs)
{
    const QString strPath = ScreenshotPath();
    // The picture is made only on request, so an ordinary run skips this test.
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    // A score of a melody and a drum part, four 4/4 measures each.
    WholeScoreBuilder builder;
    for (const char* pszName : {"Melody", "Drums"}) {
        auto& grid = builder.AddPart(1, 4, pszName);
        grid.Time(0, 4, 4);
        for (int column = 0; column < 4; ++column) {
            grid.Width(column, 15000);
            grid.Chord(0, column, 1000, 0, CDurationChunk::kWhole, 0, {0x88004});
        }
    }
    builder.PageTemplate(0, 77724, 100584);
    builder.Finish();
    const QStringList builtIn = QDir(QStringLiteral(":/drum_patterns")).entryList({QStringLiteral("*.vqd")});
    // Two names are taken by index below, so fewer patterns must stop the test here.
    ASSERT_GE(builtIn.size(), 2);
    // The names come from the resources and are not written out here, so the test does not depend
    // on which patterns are built in. Only the last suffix is cut off: "a.b.vqd" gives "a.b".
    const QString strFirst = QFileInfo(builtIn[0]).completeBaseName();
    const QString strSecond = QFileInfo(builtIn[1]).completeBaseName();

    QImage rows[2];
    for (int nRow = 0; nRow < 2; ++nRow) {
        // Both arms are converted to the base pointer because unique_ptrs to two different themes
        // have no common type for the conditional. The theme lasts for one pass, so both dialogs
        // of a row are created and painted under it.
        const ScopedTheme theme(nRow == 0 ? std::unique_ptr<CTheme>(std::make_unique<CLightTheme>())
                                          : std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>()));
        CDrumTrackCreateDialog create(&m_document.Midi(), nullptr);
        const QImage left = ShootDialog(create, theme, [](QDialog* pDialog) {
            Child<QComboBox>(pDialog, "comboBoxStyle")->setCurrentIndex(3);
            Fill(pDialog, "Groove", -1, 5, 2);
        });
        CSelectAutoDrumPtrn track(&builder.Score());
        // The entries are added before the dialog is shown, so that the form has a list from which
        // the step can select row 0.
        track.m_list.Add(strFirst.toUtf8().constData(), 0);
        track.m_list.Add(strSecond.toUtf8().constData(), 8);
        const QImage right = ShootDialog(track, theme, [&](QDialog* pDialog) {
            auto* pTable = qobject_cast<QTableWidget*>(GetDlgItem(pDialog, CSelectAutoDrumPtrn::kIdPatterns));
            // A failed ASSERT_ in here leaves only this lambda. ShootDialog still takes the
            // picture and closes the dialog.
            ASSERT_NE(pTable, nullptr);
            // The row is found by the pattern's name, so the order of the table does not matter.
            const auto items = pTable->findItems(strSecond, Qt::MatchExactly);
            ASSERT_FALSE(items.isEmpty());
            pTable->selectRow(items.front()->row());
            qobject_cast<QListWidget*>(GetDlgItem(pDialog, CSelectAutoDrumPtrn::kIdEntries))->setCurrentRow(0);
            qobject_cast<QComboBox*>(GetDlgItem(pDialog, CSelectAutoDrumPtrn::kIdPart))->setCurrentIndex(1);
        });
        ASSERT_FALSE(left.isNull());
        ASSERT_FALSE(right.isNull());
        rows[nRow] = Joined(left, right);
    }
    // The light row comes first and the dark one second. A save that fails returns false and fails
    // the test.
    ASSERT_TRUE(Joined(rows[0], rows[1], true).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
