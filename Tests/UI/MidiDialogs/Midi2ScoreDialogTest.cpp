// The "MIDI To ZAZ" dialog on MIDI documents read from files of division 120, driven through its
// form as a user would: the choices at opening, "By MIDI Channel" for multi-track and single-track
// files, "None" and the 128th grid, the quantisation mode's label and "Shorten", and the exchange
// that keeps both grid lists of one kind with the end grid never finer than the start grid.

#include "UI/MidiDialogs/Midi2ScoreDialog.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "Support/FileMidiDocument.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/SmfBuilder.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

// Ticks per quarter in the files written here. The tick values the tests expect follow from it: a
// whole note is 480 ticks, so 1/16 is 480 / 16 = 30 and 1/128 is 3.75, cut to 3.
constexpr int kDivision = 120;

// A note of a quarter on the channel at every beat of two 4/4 measures.
Bytes Notes(uint8_t nChannel, uint8_t nPitch)
{
    Bytes events;
    // Each event carries the time since the one before it. The note-on has delta 0 and the
    // note-off 120, so the next note starts on the tick where the last one ended: eight notes fill
    // 960 ticks, two 4/4 measures.
    for (int i = 0; i < 8; ++i)
        events = Cat({events, Ev(0, {uint8_t(0x90 | nChannel), nPitch, 90}),
                      Ev(kDivision, {uint8_t(0x80 | nChannel), nPitch, 0})});
    return events;
}

// Two voices on channels 0 and 1: in one track of a format-0 file, or in two tracks of format 1.
Bytes TwoChannelFile(bool bSingleTrack)
{
    // In the single track both voices start on the same tick, and only the first of the two
    // note-offs carries the 120 ticks. A delta on the second as well would put the beats 240 ticks
    // apart. The voices differ in the channel nibble of the status byte alone: 0x90 and 0x91.
    if (bSingleTrack) {
        Bytes events;
        for (int i = 0; i < 8; ++i)
            events = Cat({events, Ev(0, {0x90, 72, 90}), Ev(0, {0x91, 48, 90}), Ev(kDivision, {0x80, 72, 0}),
                          Ev(0, {0x81, 48, 0})});
        return Cat({SmfHeader(0, 1, kDivision), SmfTrack(Cat({events, EndOfTrack()}))});
    }
    // The track count in the header has to match the tracks that follow. Neither of the two is a
    // separate tempo track; both hold notes.
    return Cat({SmfHeader(1, 2, kDivision), SmfTrack(Cat({Notes(0, 72), EndOfTrack()})),
                SmfTrack(Cat({Notes(1, 48), EndOfTrack()}))});
}

// gtest builds a new fixture for each test, so the folder and m_document start empty every time. A
// test that needs an unchanged model more than once passes a document of its own to Read.
class Midi2ScoreDialogTest : public ::testing::Test
{
protected:
    void Read(bool bSingleTrack) { Read(m_document, bSingleTrack); }
    // Returns void because the ASSERT_ macros need that. A failed one leaves this helper, and the
    // calling test goes on with the failure recorded.
    void Read(FileMidiDocument& document, bool bSingleTrack)
    {
        ASSERT_TRUE(m_dir.isValid());
        // The name is the same for each call. Opening for writing truncates the file, so a second
        // Read in one test replaces the first file.
        const QString strPath = m_dir.filePath("two-channels.mid");
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const Bytes bytes = TwoChannelFile(bSingleTrack);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        // Closed before the reader opens the path by itself, so that the buffered bytes are on
        // disk by then.
        file.close();
        CMidiFileReader reader(CString(strPath.toUtf8().constData()));
        ASSERT_TRUE(reader.ReadFromDisk(&document.Midi()));
        // The tests compare grid lengths in ticks, which hold for this division alone, so a
        // different one is caught here and not in a later comparison.
        ASSERT_EQ(document.Midi().GetDivision(), kDivision);
    }
    // Runs the dialog through the steps; the last step ends it.
    int Run(CMidi2ScoreDialog& dialog, std::deque<Step> steps)
    {
        // The driver has to exist before DoModal, which returns only once the dialog has ended.
        // The steps therefore run from inside that call, and the results are read from the dialog
        // object after it.
        ModalDriver driver(std::move(steps));
        const int nResult = dialog.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }

    QTemporaryDir m_dir;
    FileMidiDocument m_document;
};

template <typename T = QWidget>
T* Child(QDialog* pDialog, const char* pszName)
{
    T* pWidget = pDialog->findChild<T*>(QString::fromLatin1(pszName));
    // EXPECT_ and not ASSERT_, since the function returns a value. A misspelt or renamed widget
    // shows up by name in the failure, and the null pointer still goes back to the caller.
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

// The list for note starts. Its index is the grid number that GetNoteRes takes, and the end list
// uses the same numbering, which is what lets the tests compare the two indices directly.
QComboBox* StartGrid(QDialog* pDialog)
{
    return Child<QComboBox>(pDialog, "comboBox1");
}
QComboBox* EndGrid(QDialog* pDialog)
{
    return Child<QComboBox>(pDialog, "comboBox2");
}
QCheckBox* NoneBox(QDialog* pDialog)
{
    return Child<QCheckBox>(pDialog, "checkBox1");
}

void Click(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    QTest::mouseClick(Child<QDialogButtonBox>(pDialog, "buttonBox")->button(button), Qt::LeftButton);
}
Step Ok()
{
    // Only builds the step. The click happens when the driver reaches it, so Ok() or Cancel()
    // stands last in a list of steps and ends the dialog.
    return [](QDialog* pDialog) { Click(pDialog, QDialogButtonBox::Ok); };
}
Step Cancel()
{
    return [](QDialog* pDialog) { Click(pDialog, QDialogButtonBox::Cancel); };
}

void ClickBox(QAbstractButton* pButton)
{
    // Check boxes and radio buttons react within their indicator and text only. mouseClick aims at
    // the centre by default, which can miss both when the layout makes the widget wider than its
    // text, so the click goes near the left edge at half height.
    QTest::mouseClick(pButton, Qt::LeftButton, {}, QPoint(8, pButton->height() / 2));
}

std::string Grids(QDialog* pDialog)
{
    // Start grid first, end grid second: "1/8 | 1/2" is a start grid of 1/8 and an end grid of
    // 1/2.
    return (StartGrid(pDialog)->currentText() + " | " + EndGrid(pDialog)->currentText()).toStdString();
}

TEST_F(Midi2ScoreDialogTest, OpensAtTheCommandsDefaults)
{
    Read(false);
    CMidi2ScoreDialog dialog(&m_document.Midi());
    EXPECT_EQ(Run(dialog, {[](QDialog* pDialog) {
                               EXPECT_EQ(pDialog->windowTitle(), "MIDI To ZAZ");
                               EXPECT_EQ(Grids(pDialog), "1/16 | 1/16");
                               EXPECT_EQ(Child<QComboBox>(pDialog, "comboBox5")->currentText(), "1");
                               EXPECT_EQ(Child<QComboBox>(pDialog, "comboBox3")->currentText(), "3");
                               EXPECT_EQ(Child<QComboBox>(pDialog, "comboBox4")->count(), 1);
                               // These two choices come back below as m_nQuantMode 0 and
                               // m_nDurationMode 2. The other duration buttons, radioButton6 and
                               // radioButton7, give 0 and 1.
                               EXPECT_TRUE(Child<QRadioButton>(pDialog, "radioButton4")->isChecked());
                               EXPECT_TRUE(Child<QRadioButton>(pDialog, "radioButton8")->isChecked());
                               EXPECT_EQ(Child<QLabel>(pDialog, "label1")->text(), "NoteOff");
                               // "Shorten" belongs to the durations mode and stays disabled as
                               // long as radioButton4 is the chosen mode.
                               EXPECT_FALSE(Child<QRadioButton>(pDialog, "radioButton6")->isEnabled());
                               EXPECT_FALSE(NoneBox(pDialog)->isChecked());
                               // isHidden tells whether the widget itself was hidden, whatever the
                               // state of its parents. The box stays in the form and still follows
                               // the grids: it is checked when they are triplets.
                               EXPECT_TRUE(Child<QCheckBox>(pDialog, "checkBox2")->isHidden());
                               EXPECT_TRUE(Child<QCheckBox>(pDialog, "checkBox4")->isChecked());
                               EXPECT_TRUE(Child<QCheckBox>(pDialog, "checkBox5")->isChecked());
                               // The height is what the layout needs, the width free.
                               EXPECT_EQ(pDialog->minimumHeight(), pDialog->maximumHeight());
                               EXPECT_NE(pDialog->minimumWidth(), pDialog->maximumWidth());
                           },
                           Ok()}),
              CDialog::kIdOk);
    // Read after the dialog has closed: 1/16 at 120 ticks a quarter is 480 / 16 = 30.
    EXPECT_EQ(dialog.GetResNoteOn(), 30);
    EXPECT_EQ(dialog.GetResNoteOffDur(), 30);
    EXPECT_EQ(dialog.m_nQuantMode, 0);
    EXPECT_EQ(dialog.m_nDurationMode, 2);
    EXPECT_EQ(dialog.m_nMaxVoices, 0);
    EXPECT_EQ(dialog.m_nMeasuresPerSystem, 3);
    EXPECT_EQ(dialog.m_bInterpretTuplets, 0);
}

TEST_F(Midi2ScoreDialogTest, TheGridTableInTicksAtDivision120)
{
    Read(false);
    const CMidi2ScoreDialog dialog(&m_document.Midi());
    // Indexed by grid number. Entry 0 is the 1/128 grid; from 1 on the grids run from coarse to
    // fine, 1/1, 1/2, 1/4, 1/8, 1/8 Triplet, 1/16, 1/16 Triplet, 1/32, 1/32 Triplet. A triplet is
    // two thirds of its plain value: 60 gives 40, 30 gives 20. The array needs one entry for each
    // of the kGridCount grids.
    const int64_t kTicks[] = {3, 480, 240, 120, 60, 40, 30, 20, 15, 10};
    for (int i = 0; i < CMidi2ScoreDialog::kGridCount; ++i)
        EXPECT_EQ(dialog.GetNoteRes(i), kTicks[i]) << i;
    // An index off either end of the table gives the same 3 ticks as entry 0.
    EXPECT_EQ(dialog.GetNoteRes(-1), 3);
    EXPECT_EQ(dialog.GetNoteRes(CMidi2ScoreDialog::kGridCount), 3);
}

TEST_F(Midi2ScoreDialogTest, ByMidiChannelOnlyForAFileOfOneTrack)
{
    Read(false);
    CMidi2ScoreDialog dialog(&m_document.Midi());
    // The document has two tracks already, so the box for splitting by channel is off and cannot
    // be switched on.
    Run(dialog, {[](QDialog* pDialog) {
                     auto* pBox = Child<QCheckBox>(pDialog, "checkBox3");
                     EXPECT_FALSE(pBox->isChecked());
                     EXPECT_FALSE(pBox->isEnabled());
                 },
                 Ok()});
    EXPECT_EQ(dialog.m_bByChannel, 0);
    // Its tracks stay as the file has them.
    const int nTracks = m_document.Midi().GetPart(0)->GetNumTracks(false);
    CMidi2Score::PrepareMidi(&m_document.Midi(), false, nullptr);
    EXPECT_EQ(m_document.Midi().GetPart(0)->GetNumTracks(false), nTracks);
}

TEST_F(Midi2ScoreDialogTest, AFormat0FileSplitsByChannelUnlessUnchecked)
{
    for (const bool bByChannel : {true, false}) {
        SCOPED_TRACE(bByChannel ? "by channel" : "one track");
        // A new document for each pass, because PrepareMidi changes the model: the second pass has
        // to start again from a file with one track of notes.
        FileMidiDocument document;
        Read(document, true);
        CMidi2ScoreDialog dialog(&document.Midi());
        Run(dialog, {[bByChannel](QDialog* pDialog) {
                         auto* pBox = Child<QCheckBox>(pDialog, "checkBox3");
                         EXPECT_TRUE(pBox->isChecked());
                         EXPECT_TRUE(pBox->isEnabled());
                         // The box starts checked for such a file, so one click switches it off.
                         // The other pass leaves it alone and takes the default.
                         if (!bByChannel)
                             ClickBox(pBox);
                     },
                     Ok()});
        EXPECT_EQ(dialog.m_bByChannel, bByChannel ? 1 : 0);
        CMidi2Score::PrepareMidi(&document.Midi(), dialog.m_bByChannel != 0, nullptr);
        // The tempo track and one track per channel, or one for all.
        EXPECT_EQ(document.Midi().GetPart(0)->GetNumTracks(false), bByChannel ? 3 : 2);
        // A second dialog on the prepared document no longer offers the split. That holds for the
        // unsplit pass too, where the notes of both channels still share one track.
        CMidi2ScoreDialog again(&document.Midi());
        Run(again, {[](QDialog* pDialog) {
                        auto* pBox = Child<QCheckBox>(pDialog, "checkBox3");
                        EXPECT_FALSE(pBox->isChecked());
                        EXPECT_FALSE(pBox->isEnabled());
                    },
                    Cancel()});
    }
}

TEST_F(Midi2ScoreDialogTest, TheFinestGridIsNone)
{
    Read(false);
    struct Case
    {
        const char* name;
        const char* list;
    };
    // The 1/128 entry can be reached from either list and has to lead to the same state, so both
    // run through the same checks.
    const Case kCases[] = {{"start list", "comboBox1"}, {"end list", "comboBox2"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CMidi2ScoreDialog dialog(&m_document.Midi());
        Run(dialog, {[&c](QDialog* pDialog) {
                         // Changes the entry from code, which emits the same change signal as a
                         // choice by hand. One list is set here; the other list, the "None" box
                         // and the disabled controls have to follow by themselves.
                         Child<QComboBox>(pDialog, c.list)->setCurrentIndex(CMidi2ScoreDialog::kGrid128th);
                         EXPECT_TRUE(NoneBox(pDialog)->isChecked());
                         EXPECT_EQ(Grids(pDialog), "1/128 | 1/128");
                         EXPECT_FALSE(StartGrid(pDialog)->isEnabled());
                         EXPECT_FALSE(EndGrid(pDialog)->isEnabled());
                         EXPECT_FALSE(Child<QRadioButton>(pDialog, "radioButton5")->isEnabled());
                         // Clearing "None" gives both lists the default 1/16 back, not the entries
                         // they had before, and enables them again.
                         ClickBox(NoneBox(pDialog));
                         EXPECT_EQ(Grids(pDialog), "1/16 | 1/16");
                         EXPECT_TRUE(StartGrid(pDialog)->isEnabled());
                         EXPECT_TRUE(Child<QRadioButton>(pDialog, "radioButton5")->isEnabled());
                         // Checked once more, so that OK closes the dialog with "None" in force
                         // and the values below are those of that state.
                         ClickBox(NoneBox(pDialog));
                     },
                     Ok()});
        // "None" quantises to the 128th grid: 3 ticks at 120 per quarter.
        EXPECT_EQ(dialog.m_bNoQuantize, 1);
        EXPECT_EQ(dialog.GetResNoteOn(), 3);
        EXPECT_EQ(dialog.GetResNoteOffDur(), 3);
    }
}

TEST_F(Midi2ScoreDialogTest, DurationsModeNamesTheEndListAndOffersShorten)
{
    Read(false);
    CMidi2ScoreDialog dialog(&m_document.Midi());
    Run(dialog, {[](QDialog* pDialog) {
                     auto* pShorten = Child<QRadioButton>(pDialog, "radioButton6");
                     // The mode has to change first: "Shorten" is disabled until then, and a click
                     // on it would do nothing.
                     ClickBox(Child<QRadioButton>(pDialog, "radioButton5"));
                     EXPECT_EQ(Child<QLabel>(pDialog, "label1")->text(), "NoteDuration");
                     EXPECT_TRUE(pShorten->isEnabled());
                     ClickBox(pShorten);
                 },
                 Ok()});
    EXPECT_EQ(dialog.m_nQuantMode, 1);
    EXPECT_EQ(dialog.m_nDurationMode, 0);
    CMidi2ScoreDialog back(&m_document.Midi());
    Run(back, {[](QDialog* pDialog) {
                   // Goes to the durations mode, picks radioButton7 there and returns. The mode
                   // ends at 0, but the duration choice made on the way stays, so m_nDurationMode
                   // is 1 and not the default 2.
                   ClickBox(Child<QRadioButton>(pDialog, "radioButton5"));
                   ClickBox(Child<QRadioButton>(pDialog, "radioButton7"));
                   ClickBox(Child<QRadioButton>(pDialog, "radioButton4"));
                   EXPECT_EQ(Child<QLabel>(pDialog, "label1")->text(), "NoteOff");
                   EXPECT_FALSE(Child<QRadioButton>(pDialog, "radioButton6")->isEnabled());
               },
               Ok()});
    EXPECT_EQ(back.m_nQuantMode, 0);
    EXPECT_EQ(back.m_nDurationMode, 1);
}

TEST_F(Midi2ScoreDialogTest, ChoosingAGridKeepsTheOtherOfItsKindAndNotFiner)
{
    Read(false);
    struct Case
    {
        const char* list;
        int nStartOn;
        int nStartOff;
        int nChoice;
        const char* expected;
    };
    // Indices as in the grid table. In the first case the chosen list moves as well: 1/8 Triplet
    // against an end grid of 1/1 settles at 1/8 and 1/2, both plain. In the fourth, a start grid
    // of 1/4 pulls the finer 1/16 end grid up to 1/4. In the fifth, an end grid of 1/32 takes the
    // coarser start grid down with it. In the last, 1/2 is coarser than the 1/16 start, so nothing
    // else moves.
    const Case kCases[] = {
        {"comboBox1", 6, 1, 5, "1/8 | 1/2"},
        {"comboBox1", 6, 6, 5, "1/8 Triplet | 1/8 Triplet"},
        {"comboBox1", 6, 6, 9, "1/32 Triplet | 1/16 Triplet"},
        {"comboBox1", 6, 6, 3, "1/4 | 1/4"},
        {"comboBox2", 6, 6, 8, "1/32 | 1/32"},
        {"comboBox2", 6, 6, 7, "1/16 Triplet | 1/16 Triplet"},
        {"comboBox2", 6, 6, 2, "1/16 | 1/2"},
    };
    CMidi2ScoreDialog dialog(&m_document.Midi());
    Run(dialog, {[&](QDialog* pDialog) {
                     for (const Case& c : kCases) {
                         {
                             // Blocked signals let the starting pair be set without the handlers
                             // correcting it. The blockers end with this scope, before the choice
                             // under test, which needs its signal. Each case chooses an entry
                             // other than its starting one, since setting the current index again
                             // emits nothing.
                             const QSignalBlocker on(StartGrid(pDialog));
                             const QSignalBlocker off(EndGrid(pDialog));
                             StartGrid(pDialog)->setCurrentIndex(c.nStartOn);
                             EndGrid(pDialog)->setCurrentIndex(c.nStartOff);
                         }
                         Child<QComboBox>(pDialog, c.list)->setCurrentIndex(c.nChoice);
                         EXPECT_EQ(Grids(pDialog), c.expected) << c.list << " " << c.nChoice;
                     }
                 },
                 Cancel()});
}

// Counts the runs of the two list handlers that one choice sets off.
class CountingDialog : public CMidi2ScoreDialog
{
public:
    using CMidi2ScoreDialog::CMidi2ScoreDialog;
    void OnSelChangeNoteOn() override
    {
        // Counted before the base handler runs. When that handler changes the other list and so
        // sets off another run, the nested run is counted too.
        ++m_nRuns;
        CMidi2ScoreDialog::OnSelChangeNoteOn();
    }
    void OnSelChangeNoteOffDur() override
    {
        ++m_nRuns;
        CMidi2ScoreDialog::OnSelChangeNoteOffDur();
    }
    int m_nRuns = 0;
};

TEST_F(Midi2ScoreDialogTest, EveryPairEndsWithinThreeRunsOfOneKindAndEndNotFiner)
{
    Read(false);
    CountingDialog dialog(&m_document.Midi());
    Run(dialog,
        {[&](QDialog* pDialog) {
             // Every pair of grids is tried twice, once with the start list as the one chosen last
             // and once with the end list, because the outcome can depend on which of them was
             // changed.
             for (const char* pszList : {"comboBox1", "comboBox2"}) {
                 for (int nOn = 0; nOn < CMidi2ScoreDialog::kGridCount; ++nOn) {
                     for (int nOff = 0; nOff < CMidi2ScoreDialog::kGridCount; ++nOff) {
                         // A choice of entry 0 leaves "None" checked and both lists disabled. It
                         // is cleared before the pair is set, because clearing it puts both lists
                         // back to 1/16 and would overwrite the pair.
                         if (NoneBox(pDialog)->isChecked())
                             NoneBox(pDialog)->setChecked(false);
                         QComboBox* pChosen = Child<QComboBox>(pDialog, pszList);
                         // The list under test takes its half of the pair as the choice, and the
                         // other list is given its half beforehand.
                         QComboBox* pOther = pChosen == StartGrid(pDialog) ? EndGrid(pDialog) : StartGrid(pDialog);
                         const int nChoice = pChosen == StartGrid(pDialog) ? nOn : nOff;
                         {
                             const QSignalBlocker on(StartGrid(pDialog));
                             const QSignalBlocker off(EndGrid(pDialog));
                             pOther->setCurrentIndex(pChosen == StartGrid(pDialog) ? nOff : nOn);
                             // Another entry first, so that the choice is a change.
                             pChosen->setCurrentIndex(nChoice == 1 ? 2 : 1);
                         }
                         // Reset after the set-up, so that runs set off by clearing "None" are not
                         // counted against the choice.
                         dialog.m_nRuns = 0;
                         pChosen->setCurrentIndex(nChoice);
                         const int nEndOn = StartGrid(pDialog)->currentIndex();
                         const int nEndOff = EndGrid(pDialog)->currentIndex();
                         const std::string pair =
                             std::string(pszList) + " on " + std::to_string(nOn) + " off " + std::to_string(nOff);
                         // The choice is one run, which leaves at most two for corrections.
                         // Handlers that kept correcting each other would go past this limit.
                         EXPECT_LE(dialog.m_nRuns, 3) << pair;
                         EXPECT_EQ(CMidi2ScoreDialog::IsTripletGrid(nEndOn), CMidi2ScoreDialog::IsTripletGrid(nEndOff))
                             << pair;
                         // Comparing indices compares fineness, since from 1 on a higher index is
                         // a finer grid. A start at entry 0 allows only an end at entry 0.
                         EXPECT_LE(nEndOff, nEndOn) << pair;
                         EXPECT_EQ(Child<QCheckBox>(pDialog, "checkBox2")->isChecked(),
                                   CMidi2ScoreDialog::IsTripletGrid(nEndOn))
                             << pair;
                     }
                 }
             }
         },
         Cancel()});
}

QImage Shoot(CMidi* pMidi, std::unique_ptr<CTheme> pTheme, bool bNone)
{
    // Declared before the dialog, so that the theme is in place when the dialog is built and is
    // destroyed after it.
    ScopedTheme theme(std::move(pTheme));
    QImage image;
    CMidi2ScoreDialog dialog(pMidi);
    ModalDriver driver({[&](QDialog* pDialog) {
                            QPalette palette = pDialog->palette();
                            theme->SetColors(palette);
                            pDialog->setPalette(palette);
                            if (bNone)
                                ClickBox(NoneBox(pDialog));
                            // Grabbed within the step, while the dialog is still open; the next
                            // step cancels it. The image is a local of the function and outlives
                            // the dialog.
                            image = pDialog->grab().toImage();
                        },
                        Cancel()});
    dialog.DoModal();
    return image;
}

TEST_F(Midi2ScoreDialogTest, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    // The single-track file, so that the "By MIDI Channel" box is shown enabled and checked.
    Read(true);
    const QImage light = Shoot(&m_document.Midi(), std::make_unique<CLightTheme>(), false);
    const QImage lightNone = Shoot(&m_document.Midi(), std::make_unique<CLightTheme>(), true);
    const QImage dark = Shoot(&m_document.Midi(), std::make_unique<CDarkTheme>(), false);
    const QImage darkNone = Shoot(&m_document.Midi(), std::make_unique<CDarkTheme>(), true);
    // Each theme's default view is joined with its "None" view, then the light pair with the dark
    // pair.
    const QImage both = Joined(Joined(light, lightNone), Joined(dark, darkNone), true);
    ASSERT_TRUE(both.save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
