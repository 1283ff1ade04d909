// "Measure Properties" on the first measure of a file in 6/8 with two sharps at 120, driven
// through its form: what it opens with and gives back, the tempo line's scale, refusals and
// leaving, and the one step the measure settings record, which writes no tempo the user left.

#include "UI/MidiDialogs/MidiSystemDialog.h"

#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/MidiSystem.h"
#include "Support/EventLoop.h"
#include "Support/MidiModelDump.h"
#include "UI/MidiDialogs/MidiDialogFixture.h"
#include "UI/MidiViews/MidiView.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

namespace vq::test {
namespace {

// Reads a fresh model for each test, so a test may change it freely. The dialogs are opened on the
// first system of part 0.
class MidiSystemDialogTest : public MidiDialogFixture
{
protected:
    // With true the file carries the key of two sharps that the tests expect; the tests that need
    // a measure without a key read SixEightFile(false) into a document of their own.
    void SetUp() override { ASSERT_TRUE(Read(m_document, SixEightFile(true))); }
    CMidiSystem* FirstSystem() { return m_document.Midi().GetPart(0)->GetFirstSystem(); }

    FileMidiDocument m_document{true};
};

QLineEdit* Tempo(QDialog* pDialog)
{
    return pDialog->findChild<QLineEdit*>("lineEdit");
}
// The scroll bar and the edit show the same tempo: moving the bar rewrites the text, and leaving
// the edit moves the bar.
QScrollBar* Scale(QDialog* pDialog)
{
    return pDialog->findChild<QScrollBar*>("scrollBar");
}

TEST_F(MidiSystemDialogTest, OpensWithTheMeasureAndGivesItBackUnchanged)
{
    CMidiSystemDialog dialog(FirstSystem());
    EXPECT_EQ(Run(dialog, {[](QDialog* pDialog) {
                               EXPECT_EQ(pDialog->windowTitle(), "Measure Properties");
                               EXPECT_EQ(Child<QComboBox>(pDialog, "comboBoxTimeSignNum")->currentText(), "6");
                               EXPECT_EQ(Child<QComboBox>(pDialog, "comboBoxTimeSignNum")->count(), 32);
                               EXPECT_EQ(Child<QComboBox>(pDialog, "comboBoxTimeSignDen")->currentText(), "8");
                               EXPECT_EQ(Child<QComboBox>(pDialog, "comboBoxKeySign")->currentText(), "2 sharps");
                               EXPECT_TRUE(Child<QRadioButton>(pDialog, "radioButtonMajor")->isChecked());
                               EXPECT_EQ(Tempo(pDialog)->text(), "120");
                               // 20 to 300 is the range the bar opens with at a tempo of 120; a
                               // tempo outside it stretches the range, as the next test shows.
                               EXPECT_EQ(Scale(pDialog)->minimum(), 20);
                               EXPECT_EQ(Scale(pDialog)->maximum(), 300);
                               EXPECT_EQ(Scale(pDialog)->value(), 120);
                               // The width is fixed at what the layout gave.
                               EXPECT_EQ(pDialog->minimumWidth(), pDialog->maximumWidth());
                           },
                           Ok()}),
              CDialog::kIdOk);
    EXPECT_EQ(dialog.GetTimeSignatureNum(), 6);
    EXPECT_EQ(dialog.GetTimeSignatureDen(), 8);
    EXPECT_EQ(dialog.GetKeySignature(), 2);
    EXPECT_EQ(dialog.m_nMode, 0);
    EXPECT_EQ(dialog.m_nTempo, 120);
    // Pressing OK alone does not count as a change of tempo. MeasureSettings relies on this
    // distinction to leave the model's tempos alone.
    EXPECT_FALSE(dialog.IsTempoChanged());
}

TEST_F(MidiSystemDialogTest, TheTempoLineRefusesWidensAndKeepsItsLastTempo)
{
    struct Case
    {
        const char* name;
        const char* typed;
        bool bLeave;
        // SliderNoAction means that the bar is not touched in this case.
        int nScrollAction;
        const char* shown;
        int nMax;
        int nTempo;
    };
    // In the first case 400 lifts the maximum from 300 to 400, then a page of 10 to the left gives
    // 390 while the maximum stays at 400. A refused key brings back the last accepted text: "0"
    // returns to 120, but "9x" keeps the 9 already taken. The largest tempo, 60000000 quarters a
    // minute, is one microsecond a quarter.
    const Case kCases[] = {
        {"400 widens the scale, page left", "400", true, QAbstractSlider::SliderPageStepSub, "390", 400, 390},
        {"a 0 is refused at once", "0", false, QAbstractSlider::SliderNoAction, "120", 300, 120},
        {"letters are refused", "9x", true, QAbstractSlider::SliderNoAction, "9", 300, 9},
        {"an emptied edit shows the tempo again", "", true, QAbstractSlider::SliderNoAction, "120", 300, 120},
        {"line left at the minimum stays", "20", true, QAbstractSlider::SliderSingleStepSub, "20", 300, 20},
        {"line right", "20", true, QAbstractSlider::SliderSingleStepAdd, "21", 300, 21},
        {"to the end", "", true, QAbstractSlider::SliderToMaximum, "300", 300, 300},
        {"a tempo beyond a file's is held", "99999999", true, QAbstractSlider::SliderNoAction, "60000000", 60000000,
         60000000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so that every one starts from 120 and the range 20 to 300,
        // not from what the case before left.
        CMidiSystemDialog dialog(FirstSystem());
        Run(dialog, {[&c](QDialog* pDialog) {
                         QLineEdit* pEdit = Tempo(pDialog);
                         Focus(pEdit, true);
                         // clear() changes the text from code and so emits no textEdited; the
                         // typed keys do. With nothing typed, the empty edit is dealt with on
                         // leaving.
                         pEdit->clear();
                         QTest::keyClicks(pEdit, c.typed);
                         if (c.bLeave)
                             Focus(pEdit, false);
                         if (c.nScrollAction != QAbstractSlider::SliderNoAction)
                             Scale(pDialog)->triggerAction(static_cast<QAbstractSlider::SliderAction>(c.nScrollAction));
                         EXPECT_EQ(pEdit->text(), c.shown);
                         EXPECT_EQ(Scale(pDialog)->maximum(), c.nMax);
                         if (c.bLeave) {
                             // A QScrollBar keeps its value within its range, so the 9 of the "9x"
                             // case also shows that the minimum has come down from 20.
                             EXPECT_EQ(Scale(pDialog)->value(), c.nTempo);
                         }
                     },
                     Cancel()});
        // m_nTempo follows the form while it is open, and Cancel does not put it back: 390 is
        // still there afterwards. A caller has to look at the dialog's result before using it.
        EXPECT_EQ(dialog.m_nTempo, c.nTempo);
    }
}

TEST_F(MidiSystemDialogTest, OkEditFillsAnEditThatHoldsNoNumber)
{
    struct Case
    {
        const char* text;
        const char* shown;
    };
    // The first character decides: "5x" begins with a digit and stays as it is, while an empty
    // text, a letter or a space in front brings in the fallback of 77.
    const Case kCases[] = {{"", "77"}, {"x5", "77"}, {" 5", "77"}, {"5x", "5x"}, {"140", "140"}};
    CMidiSystemDialog dialog(FirstSystem());
    Run(dialog, {[&](QDialog* pDialog) {
                     QLineEdit* pEdit = Tempo(pDialog);
                     for (const Case& c : kCases) {
                         // Set from code, not typed, so the check on typed keys does not get to
                         // remove the "x" first.
                         pEdit->setText(c.text);
                         dialog.OkEdit(&dialog.m_editTempo, 77);
                         EXPECT_EQ(pEdit->text(), c.shown) << "'" << c.text << "'";
                     }
                 },
                 Cancel()});
}

// Entering an edit selects the whole tempo once the queue gets there, not at once; an edit that
// has no window posts nothing.
TEST_F(MidiSystemDialogTest, EnteringAnEditSelectsTheWholeTempoLater)
{
    ScopedGlobalEventFilter tasks;
    CMidiSystemDialog dialog(FirstSystem());
    CEdit unbound;
    Run(dialog, {[&](QDialog* pDialog) {
                     QLineEdit* pEdit = Tempo(pDialog);
                     // Neither a null pointer nor an edit that was never attached to a widget may
                     // crash the handler or select anything in the tempo edit.
                     for (CEdit* pEntered : {static_cast<CEdit*>(nullptr), &unbound}) {
                         pEdit->deselect();
                         dialog.OnSetfocusEdit(pEntered);
                         // Runs everything queued so far, so a selection posted by mistake would
                         // show up in the next check.
                         QCoreApplication::sendPostedEvents();
                         EXPECT_EQ(pEdit->selectedText(), "") << (pEntered ? "an edit without window" : "no edit");
                     }
                     pEdit->deselect();
                     dialog.OnSetfocusEdit(&dialog.m_editTempo);
                     // Checked before the queue runs: a selection made directly inside
                     // OnSetfocusEdit would already be visible here.
                     EXPECT_EQ(pEdit->selectedText(), "") << "deferred";
                     QCoreApplication::sendPostedEvents();
                     EXPECT_EQ(pEdit->selectedText(), "120");
                 },
                 Cancel()});
}

TEST_F(MidiSystemDialogTest, AMeasureWithoutKeyOpensAtNoKeySignatureAndMajor)
{
    // A document of its own, because the fixture's file has a key signature.
    FileMidiDocument document(true);
    ASSERT_TRUE(Read(document, SixEightFile(false)));
    CMidiSystemDialog dialog(document.Midi().GetPart(0)->GetFirstSystem());
    Run(dialog, {[](QDialog* pDialog) {
                     EXPECT_EQ(Child<QComboBox>(pDialog, "comboBoxKeySign")->currentText(), "No Key Signature");
                     EXPECT_TRUE(Child<QRadioButton>(pDialog, "radioButtonMajor")->isChecked());
                 },
                 Ok()});
    EXPECT_EQ(dialog.GetKeySignature(), 0);
    EXPECT_EQ(dialog.m_nMode, 0);
}

// The settings are one undoable step; a tempo the user did not touch is not written, so a model
// without tempo gets none (it opened at 0, and 0 would have become 0 microseconds a quarter).
TEST_F(MidiSystemDialogTest, TheMeasureSettingsAreOneStepAndWriteOnlyAChangedTempo)
{
    FileMidiDocument document(true);
    ASSERT_TRUE(Read(document, SixEightFile(false)));
    CMidi& midi = document.Midi();
    CMidiSystem* pSystem = midi.GetPart(0)->GetFirstSystem();
    const int nTempos = CountTempos(midi);
    {
        // The driver has to exist before the call, since MeasureSettings runs its dialog modally
        // and returns only once the steps have closed it.
        ModalDriver driver({Ok()});
        CMidiView::MeasureSettings(pSystem, nullptr, nullptr);
        // Shows that the dialog really opened; without this, an unchanged number of tempos would
        // prove nothing.
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    EXPECT_EQ(CountTempos(midi), nTempos);
    // Taken after the first OK, so that whatever it wrote belongs to the state the undo below must
    // return to.
    const std::string before = DumpMidiModel(midi);
    {
        ModalDriver driver({[](QDialog* pDialog) {
                                // These are rows of the lists, not values: row 2 is the numerator
                                // 3, row 2 of the denominators is 4, and row 4 of the keys is -3,
                                // three flats.
                                Child<QComboBox>(pDialog, "comboBoxTimeSignNum")->setCurrentIndex(2);
                                Child<QComboBox>(pDialog, "comboBoxTimeSignDen")->setCurrentIndex(2);
                                Child<QComboBox>(pDialog, "comboBoxKeySign")->setCurrentIndex(4);
                                Child<QRadioButton>(pDialog, "radioButtonMinor")->click();
                                QLineEdit* pEdit = Tempo(pDialog);
                                Focus(pEdit, true);
                                pEdit->clear();
                                QTest::keyClicks(pEdit, "90");
                                // Leaving the edit applies the typed 90 before OK is pressed.
                                Focus(pEdit, false);
                            },
                            Ok()});
        CMidiView::MeasureSettings(pSystem, nullptr, nullptr);
    }
    EXPECT_EQ(pSystem->GetSignature().nNumerator, 3);
    EXPECT_EQ(pSystem->GetSignature().nDenominator, 4);
    ASSERT_NE(pSystem->GetKeySignature(), nullptr);
    EXPECT_EQ(pSystem->GetKeySignature()->GetKey(), -3);
    EXPECT_EQ(pSystem->GetKeySignature()->GetTonality(), CMidiMetaKeySignature::kMinor);
    const CMidiTempo* pTempo = midi.GetFirstTempo();
    ASSERT_NE(pTempo, nullptr);
    // The model stores microseconds a quarter, cut to a whole number: 60000000 / 90 is 666666.
    EXPECT_EQ(pTempo->GetTempo(), 60000000 / 90);
    // A single undo has to take back the time signature, key and tempo together; had they been
    // recorded as separate steps, the dumps would differ.
    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_EQ(DumpMidiModel(midi), before);
}

} // namespace
} // namespace vq::test

namespace vq::test {
namespace {

// The focus rules with a window system's own focus (the vq_ui_tests_focus entry runs it on an X server):
// entering the tempo selects it all once the queue gets there, a refused text is taken back,
// leaving applies the tempo; the file settings' and the selection's edits likewise.
TEST_F(MidiSystemDialogTest, FocusRulesOnAScreen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a window system's focus: the vq_ui_tests_focus entry runs it on an X server";
    CMidiSystemDialog dialog(FirstSystem());
    Run(dialog, {[](QDialog* pDialog) {
                     pDialog->activateWindow();
                     QLineEdit* pEdit = Tempo(pDialog);
                     auto* pKey = pDialog->findChild<QComboBox*>("comboBoxKeySign");
                     // The focus is put on another control first, so that the tempo edit receives
                     // a real change of focus afterwards.
                     pKey->setFocus(Qt::TabFocusReason);
                     // Focus changes arrive from the X server as events, so the event loop has to
                     // run for a moment before their effect can be checked.
                     QTest::qWait(50);
                     pEdit->setFocus(Qt::TabFocusReason);
                     QTest::qWait(50);
                     EXPECT_TRUE(pEdit->hasFocus());
                     EXPECT_EQ(pEdit->selectedText(), "120");
                     // The whole text is selected, so the key replaces 120 by "0", which is
                     // refused, and 120 comes back.
                     QTest::keyClicks(pEdit, "0");
                     EXPECT_EQ(pEdit->text(), "120");
                     // End drops any selection and puts the cursor behind the text, so the 5 is
                     // appended and gives 1205.
                     QTest::keyClick(pEdit, Qt::Key_End);
                     QTest::keyClicks(pEdit, "5");
                     pKey->setFocus(Qt::TabFocusReason);
                     QTest::qWait(50);
                     // 1205 lies beyond the usual 300, so leaving the edit widens the bar to
                     // exactly the typed tempo.
                     EXPECT_EQ(Scale(pDialog)->maximum(), 1205);
                     EXPECT_EQ(Scale(pDialog)->value(), 1205);
                 },
                 Ok()});
    EXPECT_EQ(dialog.m_nTempo, 1205);
}

} // namespace
} // namespace vq::test
