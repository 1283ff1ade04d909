// "Paste Special" on the part of a MIDI file, through its form: the repetition arrows and a
// typed count, the start-time arrows by a MIDI view's grid snapping towards the caller's time
// and by a quarter under another parent, typing and leaving the start time, the per-track
// layout, the mode choice and its paste mode.

#include "UI/MidiDialogs/MidiPasteDialog.h"

#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "ResourceTables/CommandIds.h"
#include "Support/DialogControls.h"
#include "Support/FileMidiDocument.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/SmfBuilder.h"
#include "UI/MidiViews/MidiPerPartView.h"
#include "UI/MidiViews/MidiView.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QSignalBlocker>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

constexpr int kDivision = 120;

// A window that is a MIDI view of the document, for the grid.
class GridParent : public CWnd, public CMidiView
{
public:
    explicit GridParent(CMidi* pMidi) : m_pMidi(pMidi) {}
    CMidi* GetMidi() const override { return m_pMidi; }
    void Update(CView*, int64_t, CObject*) override {}

private:
    CMidi* m_pMidi;
};

// The arrow of a bar as a click on it makes it: up is a line step back.
void Arrow(QDialog* pDialog, const char* pszBar, bool bUp)
{
    Named<QScrollBar>(pDialog, pszBar)
        ->triggerAction(bUp ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

class MidiPasteDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Bytes notes = Cat({Ev(0, {0x90, 60, 90}), Ev(4 * kDivision, {0x80, 60, 0}), Ev(0, {0x91, 64, 90}),
                                 Ev(4 * kDivision, {0x81, 64, 0})});
        const Bytes bytes =
            Cat({SmfHeader(1, 3, kDivision), SmfTrack(Cat({Meta(0, 0x58, {4, 2, 24, 8}), EndOfTrack()})),
                 SmfTrack(Cat({Ev(0, {0x90, 60, 90}), Ev(8 * kDivision, {0x80, 60, 0}), EndOfTrack()})),
                 SmfTrack(Cat({notes, EndOfTrack()}))});
        CMidiFileReader reader(static_cast<int>(bytes.size()), bytes.data());
        ASSERT_TRUE(reader.ReadFromMemory(&m_document.Midi()));
        ASSERT_GT(m_document.Midi().GetNumParts(), 0);
        m_pPart = m_document.Midi().GetPart(0);
        ASSERT_GE(m_pPart->GetNumTracks(false), 2);
    }

    int RunDialog(CMidiPasteDialog& dialog, std::deque<Step> steps)
    {
        ModalDriver driver(std::move(steps));
        const int nResult = dialog.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }

    FileMidiDocument m_document;
    CMidiPart* m_pPart = nullptr;
};

// From the text each arrow reads: up to 100 at most, down to 1 at least; a typed 250 stays.
TEST_F(MidiPasteDialogTest, TheRepetitionArrowsStayWithinOneToAHundred)
{
    const struct
    {
        const char* pszText;
        bool bUp;
        const char* pszAfter;
    } rows[] = {
        {"1", false, "1"},  {"2", false, "1"},   {"3", false, "2"},    {"1", true, "2"},
        {"98", true, "99"}, {"99", true, "100"}, {"100", true, "100"}, {"250", true, "100"},
    };
    CMidiPasteDialog dialog(m_pPart, nullptr);
    std::deque<Step> steps;
    steps.push_back([&](QDialog* pDialog) {
        auto* pEdit = Named<QLineEdit>(pDialog, "lineEditRepetitions");
        EXPECT_EQ(pEdit->text().toStdString(), "1");
        for (const auto& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.pszText << (row.bUp ? " up" : " down"));
            {
                const QSignalBlocker block(pEdit);
                pEdit->setText(QString::fromLatin1(row.pszText));
            }
            Arrow(pDialog, "scrollBarRepetitions", row.bUp);
            EXPECT_EQ(pEdit->text().toStdString(), row.pszAfter);
        }
        // Typed: digits are taken, a zero or a letter is undone.
        for (const char* pszRejected : {"0", "00", "2x", ""}) {
            pEdit->selectAll();
            pEdit->insert(QString::fromLatin1(pszRejected));
            EXPECT_EQ(pEdit->text().toStdString(), "100") << '"' << pszRejected << '"';
        }
        pEdit->selectAll();
        pEdit->insert("250");
        EXPECT_EQ(pEdit->text().toStdString(), "250");
        Press(pDialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(RunDialog(dialog, std::move(steps)), CDialog::kIdOk);
    EXPECT_EQ(dialog.m_nRepetitions, 250U);
}

// Under a MIDI view the arrows step by its grid (a quarter here) and snap towards the caller's
// time 100; under any other parent by a quarter of the model, unsnapped; never below 0.
TEST_F(MidiPasteDialogTest, TheStartTimeArrowsStepByTheGridAndStopAtZero)
{
    GridParent view(&m_document.Midi());
    view.SetNoteSnap(cmd::kSnapQuarter);
    ASSERT_EQ(view.GetSnapGrid(), kDivision);
    const struct
    {
        CWnd* pParent;
        std::vector<bool> arrows;
        std::vector<int64_t> times;
    } rows[] = {
        {&view, {true, true, false, false, false, false}, {240, 360, 240, 120, 0, 0}},
        {nullptr, {true, false, false, false}, {220, 100, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pParent != nullptr ? "under a MIDI view" : "under no MIDI view");
        CMidiPasteDialog dialog(m_pPart, row.pParent);
        dialog.m_nReferenceTime = 100;
        RunDialog(dialog, {[&](QDialog* pDialog) {
                      EXPECT_EQ(dialog.m_nStartTime, 100);
                      auto* pEdit = Named<QLineEdit>(pDialog, "lineEditStartTime");
                      EXPECT_EQ(pEdit->text().toStdString(), "1:1:0100");
                      for (size_t i = 0; i < row.arrows.size(); ++i) {
                          Arrow(pDialog, "scrollBarStartTime", row.arrows[i]);
                          EXPECT_EQ(dialog.m_nStartTime, row.times[i]) << "arrow " << i;
                      }
                      EXPECT_EQ(pEdit->text().toStdString(), "1:1:0000");
                      Press(pDialog, QDialogButtonBox::Cancel);
                  }});
    }
}

// A text the part cannot read is undone while typing, and left as it is on leaving; a
// readable one is taken as typed and snapped towards the caller's time on leaving.
TEST_F(MidiPasteDialogTest, TheStartTimeIsCheckedWhileTypingAndSnappedOnLeaving)
{
    GridParent view(&m_document.Midi());
    view.SetNoteSnap(cmd::kSnapQuarter);
    CMidiPasteDialog dialog(m_pPart, &view);
    dialog.m_nReferenceTime = 100;
    RunDialog(dialog, {[&](QDialog* pDialog) {
                  auto* pEdit = Named<QLineEdit>(pDialog, "lineEditStartTime");
                  pEdit->selectAll();
                  pEdit->insert("x");
                  EXPECT_EQ(pEdit->text().toStdString(), "1:1:0100");
                  pEdit->selectAll();
                  pEdit->insert("2:1:0105");
                  EXPECT_EQ(dialog.m_nStartTime, 4 * kDivision + 105) << "taken unsnapped";
                  dialog.OnKillfocusEditStarttime();
                  EXPECT_EQ(dialog.m_nStartTime, 4 * kDivision + 120);
                  EXPECT_EQ(pEdit->text().toStdString(), "2:2:0000");
                  pEdit->selectAll();
                  pEdit->insert("1:1:0105");
                  dialog.OnKillfocusEditStarttime();
                  EXPECT_EQ(pEdit->text().toStdString(), "1:1:0100") << "the caller's time is nearer";
                  {
                      const QSignalBlocker block(pEdit);
                      pEdit->setText("zz");
                  }
                  dialog.OnKillfocusEditStarttime();
                  EXPECT_EQ(pEdit->text().toStdString(), "zz");
                  EXPECT_EQ(dialog.m_nStartTime, 100);
                  Press(pDialog, QDialogButtonBox::Cancel);
              }});
}

// Typed key by key over the whole text: a letter is refused, a time read so far is taken, one
// typed only in part ("2", "2:") waits for the next key.
TEST_F(MidiPasteDialogTest, AStartTimeIsTypedKeyByKey)
{
    CMidiPasteDialog dialog(m_pPart, nullptr);
    dialog.m_nReferenceTime = 100;
    RunDialog(dialog, {[&](QDialog* pDialog) {
                  auto* pEdit = Named<QLineEdit>(pDialog, "lineEditStartTime");
                  pEdit->selectAll();
                  const struct
                  {
                      const char* pszKey;
                      const char* pszText;
                      int64_t nTime;
                  } keys[] = {
                      {"x", "1:1:0100", 100},
                      {"2", "2", 100},
                      {":", "2:", 100},
                      {"1", "2:1", 4 * kDivision},
                      {":", "2:1:", 4 * kDivision},
                      {"0", "2:1:0", 4 * kDivision},
                      {"1", "2:1:01", 4 * kDivision + 1},
                      {"5", "2:1:015", 4 * kDivision + 15},
                  };
                  for (const auto& key : keys) {
                      QTest::keyClicks(pEdit, QString::fromLatin1(key.pszKey));
                      EXPECT_EQ(pEdit->text().toStdString(), key.pszText) << "after " << key.pszKey;
                      EXPECT_EQ(dialog.m_nStartTime, key.nTime) << "after " << key.pszKey;
                  }
                  Press(pDialog, QDialogButtonBox::Cancel);
              }});
}

// Each accepted text is where a refused key goes back to, however many keys came before it, and
// accepting a change logs nothing.
TEST_F(MidiPasteDialogTest, ARefusedKeyGoesBackToTheLastAcceptedText)
{
    CMidiPasteDialog dialog(m_pPart, nullptr);
    ::testing::internal::CaptureStderr();
    RunDialog(dialog, {[&](QDialog* pDialog) {
                  auto* pEdit = Named<QLineEdit>(pDialog, "lineEditRepetitions");
                  pEdit->selectAll();
                  QTest::keyClicks(pEdit, "12");
                  QTest::keyClicks(pEdit, "x");
                  EXPECT_EQ(pEdit->text().toStdString(), "12");
                  QTest::keyClick(pEdit, Qt::Key_Home);
                  QTest::keyClicks(pEdit, "0");
                  EXPECT_EQ(pEdit->text().toStdString(), "012");
                  QTest::keyClicks(pEdit, "y");
                  EXPECT_EQ(pEdit->text().toStdString(), "012");
                  Press(pDialog, QDialogButtonBox::Ok);
              }});
    const std::string strLog = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(strLog.find("Line edit undo"), std::string::npos) << strLog;
    EXPECT_EQ(dialog.m_nRepetitions, 12U);
}

// The per-track paste forbids another track: "All to track:" on the shown track, the choice
// and "Start from track:" disabled. OK hands back the mode chosen and the track.
TEST_F(MidiPasteDialogTest, ThePerTrackLayoutAndTheModeChosen)
{
    CMidiTrack* pTrack = m_pPart->GetTrack(1);
    CMidiPasteDialog dialog(m_pPart, nullptr);
    dialog.m_pChosenTrack = pTrack;
    dialog.m_nTrackTarget = 1;
    dialog.m_bTrackChoiceEnabled = false;
    const int nResult = RunDialog(dialog, {[&](QDialog* pDialog) {
                                      auto* pCombo = Named<QComboBox>(pDialog, "comboBoxTrack");
                                      EXPECT_FALSE(pCombo->isEnabled());
                                      EXPECT_EQ(pCombo->count(), m_pPart->GetNumTracks(false));
                                      EXPECT_EQ(pCombo->currentText().toStdString(),
                                                std::string(pTrack->GetDisplayName(false).GetString()));
                                      EXPECT_FALSE(Named<QRadioButton>(pDialog, "radioButtonStartFrom")->isEnabled());
                                      EXPECT_TRUE(Named<QRadioButton>(pDialog, "radioButtonAllToTrack")->isChecked());
                                      EXPECT_TRUE(Named<QRadioButton>(pDialog, "radioButtonAdd")->isChecked());
                                      QTest::mouseClick(Named<QRadioButton>(pDialog, "radioButtonNew"), Qt::LeftButton);
                                      Press(pDialog, QDialogButtonBox::Ok);
                                  }});
    EXPECT_EQ(nResult, CDialog::kIdOk);
    EXPECT_EQ(dialog.m_nPasteMode, CMidiPasteDialog::kModeNewTracks);
    EXPECT_EQ(dialog.m_nTrackTarget, 1);
    EXPECT_EQ(dialog.m_pChosenTrack, pTrack);
    const struct
    {
        int nDialogMode;
        MidiPasteMode nMode;
    } modes[] = {{0, kMidiPasteMerge}, {1, kMidiPasteMerge}, {2, kMidiPasteReplace}, {3, kMidiPasteInsert}};
    for (const auto& mode : modes)
        EXPECT_EQ(GetClipboardPasteMode(mode.nDialogMode), mode.nMode) << mode.nDialogMode;
}

// The per-part dialog lets the user switch the target and the track; an empty choice hands
// back no track.
TEST_F(MidiPasteDialogTest, ThePerPartChoiceOfTargetAndTrack)
{
    CMidiPasteDialog dialog(m_pPart, nullptr);
    dialog.m_pChosenTrack = m_pPart->GetTrack(1);
    RunDialog(dialog, {[&](QDialog* pDialog) {
                  auto* pCombo = Named<QComboBox>(pDialog, "comboBoxTrack");
                  EXPECT_TRUE(pCombo->isEnabled());
                  EXPECT_EQ(pCombo->currentIndex(), 1);
                  EXPECT_TRUE(Named<QRadioButton>(pDialog, "radioButtonStartFrom")->isChecked());
                  QTest::mouseClick(Named<QRadioButton>(pDialog, "radioButtonAllToTrack"), Qt::LeftButton);
                  EXPECT_FALSE(Named<QRadioButton>(pDialog, "radioButtonStartFrom")->isChecked());
                  QTest::mouseClick(Named<QRadioButton>(pDialog, "radioButtonReplace"), Qt::LeftButton);
                  pCombo->setCurrentIndex(-1);
                  Press(pDialog, QDialogButtonBox::Ok);
              }});
    EXPECT_EQ(dialog.m_nTrackTarget, 1);
    EXPECT_EQ(dialog.m_nPasteMode, CMidiPasteDialog::kModeReplace);
    EXPECT_EQ(dialog.m_pChosenTrack, nullptr);
}

// Entering an edit selects its text. Focus moves only where the platform gives windows real
// focus (the vq_ui_tests_focus entry, on an X server).
TEST_F(MidiPasteDialogTest, EnteringAnEditSelectsItsText)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a window system's focus: the vq_ui_tests_focus entry runs it on an X server";
    GridParent view(&m_document.Midi());
    view.SetNoteSnap(cmd::kSnapQuarter);
    CMidiPasteDialog dialog(m_pPart, &view);
    dialog.m_nReferenceTime = 100;
    RunDialog(dialog, {[&](QDialog* pDialog) {
                  pDialog->activateWindow();
                  auto* pStart = Named<QLineEdit>(pDialog, "lineEditStartTime");
                  auto* pRepetitions = Named<QLineEdit>(pDialog, "lineEditRepetitions");
                  pRepetitions->setFocus();
                  QTest::qWait(50);
                  EXPECT_EQ(pRepetitions->selectedText().toStdString(), "1");
                  pStart->setFocus();
                  QTest::qWait(50);
                  EXPECT_EQ(pStart->selectedText().toStdString(), "1:1:0100");
                  pStart->insert("1:1:0230");
                  pRepetitions->setFocus();
                  QTest::qWait(50);
                  EXPECT_EQ(pStart->text().toStdString(), "1:3:0000") << "snapped on leaving";
                  Press(pDialog, QDialogButtonBox::Cancel);
              }});
}

QImage Shoot(CMidiPart* pPart, std::unique_ptr<CTheme> pTheme, bool bPerTrack)
{
    ScopedTheme theme(std::move(pTheme));
    QImage image;
    CMidiPasteDialog dialog(pPart, nullptr);
    dialog.m_pChosenTrack = pPart->GetTrack(1);
    dialog.m_nTrackTarget = bPerTrack ? 1 : 0;
    dialog.m_bTrackChoiceEnabled = !bPerTrack;
    ModalDriver driver({[&](QDialog* pDialog) {
        QPalette palette = pDialog->palette();
        theme->SetColors(palette);
        pDialog->setPalette(palette);
        image = pDialog->grab().toImage();
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    dialog.DoModal();
    return image;
}

TEST_F(MidiPasteDialogTest, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    const QImage light = Joined(Shoot(m_pPart, std::make_unique<CLightTheme>(), false),
                                Shoot(m_pPart, std::make_unique<CLightTheme>(), true));
    const QImage dark = Joined(Shoot(m_pPart, std::make_unique<CDarkTheme>(), false),
                               Shoot(m_pPart, std::make_unique<CDarkTheme>(), true));
    ASSERT_TRUE(Joined(light, dark, true).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
