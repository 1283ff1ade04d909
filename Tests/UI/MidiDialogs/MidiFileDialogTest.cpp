// "File Settings" on a file of division 96 in 6/8 with two sharps at 120, driven through its
// form: what it opens with, the tempo line, the choices it hands back, the time bases it refuses
// with the range message, and the one step the file settings record.

#include "UI/MidiDialogs/MidiFileDialog.h"

#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/MidiSystem.h"
#include "Support/MidiModelDump.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/MidiDialogs/MidiDialogFixture.h"
#include "UI/MidiViews/MidiView.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

namespace vq::test {
namespace {

// A MIDI view of the model alone, as the file settings need one.
class ModelView : public CMidiView
{
public:
    // Keeps a plain pointer and does not own the model, which must outlive the view.
    explicit ModelView(CMidi* pMidi) : m_pMidi(pMidi) {}
    CMidi* GetMidi() const override { return m_pMidi; }
    // There is no window behind this view, so a change of the model leaves nothing to redraw.
    void Update(CView*, int64_t, CObject*) override {}

private:
    CMidi* m_pMidi;
};

class MidiFileDialogTest : public MidiDialogFixture
{
protected:
    // Each test reads the file into a document of its own. If reading fails, the ASSERT in SetUp
    // keeps the test body from running on an empty model.
    void SetUp() override { ASSERT_TRUE(Read(m_document, SixEightFile(true))); }
    CMidiPart* Part() { return m_document.Midi().GetPart(0); }

    FileMidiDocument m_document{true};
};

// Gives null for a name the form doesn't have; the steps use the result unchecked, so the names
// must match the form's.
QComboBox* Box(QDialog* pDialog, const char* pszName)
{
    return pDialog->findChild<QComboBox*>(pszName);
}

TEST_F(MidiFileDialogTest, OpensWithTheFilesSettings)
{
    ASSERT_EQ(m_document.Midi().GetDivision(), kFixtureDivision);
    CMidiFileDialog dialog(Part());
    EXPECT_EQ(Run(dialog, {[](QDialog* pDialog) {
                               EXPECT_EQ(pDialog->windowTitle(), "File Settings");
                               EXPECT_EQ(Box(pDialog, "comboBoxTimeBase")->currentText(), "96");
                               EXPECT_EQ(Box(pDialog, "comboBoxTimeSignNum")->currentText(), "6");
                               EXPECT_EQ(Box(pDialog, "comboBoxTimeSignDen")->currentText(), "8");
                               EXPECT_EQ(Box(pDialog, "comboBoxKeySign")->currentText(), "2 sharps");
                               EXPECT_TRUE(Child<QRadioButton>(pDialog, "radioButtonMajor")->isChecked());
                               EXPECT_EQ(Child<QLineEdit>(pDialog, "lineEdit")->text(), "120");
                               QComboBox* pNames = Box(pDialog, "comboBoxIdSystem");
                               // The count is asserted first because entry 6, the last of seven,
                               // is read below.
                               ASSERT_EQ(pNames->count(), 7);
                               EXPECT_EQ(pNames->currentText(), "General Midi");
                               EXPECT_EQ(pNames->itemText(6), "Custom");
                               // Equal limits mean that the dialog's height can't be changed by
                               // the user.
                               EXPECT_EQ(pDialog->minimumHeight(), pDialog->maximumHeight());
                           },
                           Ok()}),
              CDialog::kIdOk);
    // OK without any change must hand back what the form opened with: two sharps as key 2, major
    // as tonality 0 and the first naming system as 0.
    EXPECT_EQ(dialog.GetDivision(), 96);
    EXPECT_EQ(dialog.GetTimeSignatureNum(), 6);
    EXPECT_EQ(dialog.GetTimeSignatureDen(), 8);
    EXPECT_EQ(dialog.GetKeySignature(), 2);
    EXPECT_EQ(dialog.m_nTonality, 0);
    EXPECT_EQ(dialog.m_nIdSystem, 0);
}

TEST_F(MidiFileDialogTest, TheTempoLineWidensToATypedTempoAndStopsAtItsEnd)
{
    CMidiFileDialog dialog(Part());
    Run(dialog, {[](QDialog* pDialog) {
                     auto* pEdit = Child<QLineEdit>(pDialog, "lineEdit");
                     auto* pScale = Child<QScrollBar>(pDialog, "scrollBar");
                     // Gaining the focus selects the whole text; losing it is what carries a typed
                     // tempo over to the scale.
                     Focus(pEdit, true);
                     EXPECT_EQ(pEdit->selectedText(), "120");
                     pEdit->clear();
                     QTest::keyClicks(pEdit, "350");
                     Focus(pEdit, false);
                     EXPECT_EQ(pScale->minimum(), 20);
                     // The scale otherwise ends at 300, as the second dialog below shows, so a
                     // typed 350 moves its end instead of being cut.
                     EXPECT_EQ(pScale->maximum(), 350);
                     EXPECT_EQ(pScale->value(), 350);
                     // Made of zeros or of other characters, a text is taken back.
                     pEdit->clear();
                     // A lone 0 is no tempo, so the text goes back to 350, the last one accepted.
                     // In "7a" only the letter is refused and the 7 stays.
                     QTest::keyClicks(pEdit, "0");
                     EXPECT_EQ(pEdit->text(), "350");
                     pEdit->clear();
                     QTest::keyClicks(pEdit, "7a");
                     EXPECT_EQ(pEdit->text(), "7");
                 },
                 Ok()});
    // OK takes the edit's text.
    EXPECT_EQ(dialog.m_nTempo, 7);
    // 7 lies below the scale's minimum of 20 and is taken all the same, as OK reads the edit and
    // not the scale.
    EXPECT_TRUE(dialog.IsTempoChanged());
    // Page right at 295 stops at the scale's end.
    CMidiFileDialog paged(Part());
    Run(paged, {[](QDialog* pDialog) {
                    auto* pEdit = Child<QLineEdit>(pDialog, "lineEdit");
                    Focus(pEdit, true);
                    pEdit->clear();
                    QTest::keyClicks(pEdit, "295");
                    Focus(pEdit, false);
                    // A page to the right from 295 would pass the end, so the value stops at 300.
                    // This dialog is new and does not inherit the 350 typed in the first.
                    Child<QScrollBar>(pDialog, "scrollBar")->triggerAction(QAbstractSlider::SliderPageStepAdd);
                    EXPECT_EQ(pEdit->text(), "300");
                },
                Ok()});
    EXPECT_EQ(paged.m_nTempo, 300);
}

TEST_F(MidiFileDialogTest, TheChoicesGiveKeysAndDenominators)
{
    struct Case
    {
        const char* list;
        const char* item;
        int nKey;
        int nDenominator;
    };
    // Each case changes one list, and the other value must stay as the file has it: key 2 or
    // denominator 8. Flats count as negative keys, and "No Key Signature" gives 0.
    const Case kCases[] = {
        {"comboBoxKeySign", "No Key Signature", 0, 8},
        {"comboBoxKeySign", "7 flats", -7, 8},
        {"comboBoxKeySign", "7 sharps", 7, 8},
        {"comboBoxTimeSignDen", "16", 2, 16},
        {"comboBoxTimeSignDen", "1", 2, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.item);
        CMidiFileDialog dialog(Part());
        Run(dialog, {[&c](QDialog* pDialog) {
                         QComboBox* pBox = Box(pDialog, c.list);
                         pBox->setCurrentIndex(pBox->findText(c.item));
                     },
                     Ok()});
        EXPECT_EQ(dialog.GetKeySignature(), c.nKey);
        EXPECT_EQ(dialog.GetTimeSignatureDen(), c.nDenominator);
    }
}

// A time base of 0 or below would reach every later grid as a divisor, and one above 15 bits no
// file can hold: the range message, the dialog open, the focus in the list.
TEST_F(MidiFileDialogTest, ATimeBaseOutsideWhatAFileHoldsIsRefused)
{
    // One text for each way to be refused: zero, a negative number, no number at all, and one
    // above 32767, the largest value 15 bits hold.
    for (const char* pszText : {"0", "-5", "abc", "40000"}) {
        SCOPED_TRACE(pszText);
        // In place before OK is pressed, so that it answers the message box; a new one in each
        // pass makes the count of exactly one box hold.
        ScriptedMessageBoxResponder boxes;
        CMidiFileDialog dialog(Part());
        bool bOpen = false;
        bool bFocused = false;
        // The second step can run only if the first OK left the dialog open. Had the text been
        // accepted, both flags would stay false and the result would not be Cancel.
        const int nResult =
            Run(dialog, {[pszText](QDialog* pDialog) {
                             Box(pDialog, "comboBoxTimeBase")->setEditText(pszText);
                             Click(pDialog, QDialogButtonBox::Ok);
                         },
                         [&](QDialog* pDialog) {
                             bOpen = pDialog->isVisible();
                             bFocused =
                                 QApplication::focusWidget() != nullptr
                                 && (QApplication::focusWidget() == Box(pDialog, "comboBoxTimeBase")
                                     || Box(pDialog, "comboBoxTimeBase")->isAncestorOf(QApplication::focusWidget()));
                             Click(pDialog, QDialogButtonBox::Cancel);
                         }});
        EXPECT_EQ(nResult, CDialog::kIdCancel);
        EXPECT_TRUE(bOpen);
        EXPECT_TRUE(bFocused);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Please enter an integer between 1 and 32767.");
    }
    CMidiFileDialog dialog(Part());
    Run(dialog, {[](QDialog* pDialog) { Box(pDialog, "comboBoxTimeBase")->setEditText("16"); }, Ok()});
    EXPECT_EQ(dialog.GetDivision(), 16);
}

TEST_F(MidiFileDialogTest, TheFileSettingsAreOneStepThatUndoes)
{
    CMidi& midi = m_document.Midi();
    // The whole model as text, so that the comparison after undo covers everything the dump lists
    // and not just the settings changed.
    const std::string before = DumpMidiModel(midi);
    ModelView view(&midi);
    {
        ModalDriver driver({[](QDialog* pDialog) {
                                Box(pDialog, "comboBoxTimeBase")->setEditText("192");
                                // These are list positions, not values: the third numerator is 3
                                // and the third denominator, after 1 and 2, is 4. Position 6 of
                                // the keys is one flat, expected below as -1.
                                Box(pDialog, "comboBoxTimeSignNum")->setCurrentIndex(2);
                                Box(pDialog, "comboBoxTimeSignDen")->setCurrentIndex(2);
                                Box(pDialog, "comboBoxKeySign")->setCurrentIndex(6);
                                // A model without score keeps no naming system.
                                Box(pDialog, "comboBoxIdSystem")->setCurrentIndex(3);
                            },
                            Ok()});
        view.FileSettings(midi.GetPart(0), nullptr);
        // Both steps must have run, otherwise the checks below would be testing a dialog that was
        // never filled in or never confirmed.
        EXPECT_EQ(driver.StepsRun(), 2);
    }
    EXPECT_EQ(midi.GetDivision(), 192);
    CMidiSystem* pSystem = midi.GetPart(0)->GetFirstSystem();
    EXPECT_EQ(pSystem->GetSignature().nNumerator, 3);
    EXPECT_EQ(pSystem->GetSignature().nDenominator, 4);
    ASSERT_NE(pSystem->GetKeySignature(), nullptr);
    EXPECT_EQ(pSystem->GetKeySignature()->GetKey(), -1);
    // A single undo must bring back division, time signature and key together; with nothing left
    // to undo after it, all of them were recorded as one step.
    ASSERT_TRUE(m_document.UndoManager().Undo());
    EXPECT_EQ(DumpMidiModel(midi), before);
    EXPECT_FALSE(m_document.UndoManager().CanUndo());
}

} // namespace
} // namespace vq::test
