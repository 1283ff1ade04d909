// The System Manager run by the score view as its opener runs it, on a quartet of four staves
// over two lines (the current line the first), driven through its form: clicks on the list's
// check boxes and cells, typing into the editors, the apply boxes and "Apply To". Every apply
// is one undo step whose undo gives back the saved bytes.

#include "UI/SystemDialogs/EMFSystemDlgFixture.h"

#include "MIDI/Instruments/MidiInstrument.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Support/EventLoop.h"
#include "Support/ScriptedCheckedMessageBox.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/ScoreFileFixture.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"
#include "UI/VelzaQuornMultiDocTemplate.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

using D = CEMFSystemDlg;

// The highlight is sampled inside the step, while the form is up, and looked at again once Run has
// returned. The two checks together show that the line is marked for as long as the dialog runs
// and that the mark goes with it.
TEST_F(SystemManagerDialog, OpensOnTheLineWithItsStavesTickedAndTheListAsThePartIs)
{
    bool bHighlighted = false;
    Run({[&](QDialog* pDialog) {
        bHighlighted = LineHighlighted(false);
        EXPECT_EQ(pDialog->windowTitle(), "System Manager");
        QListWidget* pList = List(pDialog);
        // An ASSERT inside a step returns from the lambda alone, not from the test: the rest of
        // the step, its Cancel included, is skipped and the checks after Run are still reached.
        ASSERT_EQ(pList->count(), kStaves);
        for (int row = 0; row < kStaves; ++row)
            EXPECT_EQ(pList->item(row)->checkState(), Qt::Checked) << row;
        EXPECT_EQ(qobject_cast<QComboBox*>(Item(pDialog, D::kIdControllingSystem))->currentText(), "Active");
        EXPECT_EQ(qobject_cast<QComboBox*>(Item(pDialog, D::kIdApplyTo))->currentText(), "All");
        // "Active" has just been read as the controlling system. Insert Above becomes available in
        // the other view, at index 1, once a row is picked there.
        EXPECT_FALSE(Enabled(pDialog, D::kIdInsertAbove));
        EXPECT_FALSE(Enabled(pDialog, D::kIdApply)) << "nothing to apply yet";
        Cancel(pDialog);
    }});
    EXPECT_TRUE(bHighlighted);
    EXPECT_FALSE(LineHighlighted(false));
}

// The dialog is built here rather than opened through Run, because the step reads the dialog
// object's own state (the data-loss flag and the row flags), which the view's opener does not hand
// out.
TEST_F(SystemManagerDialog, UntickingChangesNothingUntilApplyAndSetsTheDataLossFlag)
{
    const Bytes before = Save();
    CEMFSystemDlg dialog;
    dialog.m_pScoreContext = m_pContext;
    // DoModal does not return until the form closes, so the driver with its step has to exist
    // before the call. It holds references to locals of the test and must not outlive them.
    ModalDriver driver({[&](QDialog* pDialog) {
        ClickCheck(pDialog, 1);
        EXPECT_EQ(List(pDialog)->item(1)->checkState(), Qt::Unchecked);
        EXPECT_TRUE(dialog.GetDataLoss());
        EXPECT_EQ(dialog.GetRowFlags(1) & D::kRowShown, 0);
        // The score is saved while the row is unticked and the form still open: the tick lives in
        // the dialog's row flags, and the score's bytes stay as they were until an apply.
        EXPECT_EQ(Save(), before);
        Cancel(pDialog);
    }});
    // 2 is the result of a cancelled dialog; a completed OK gives 1 and Apply to New gives
    // kResultNew.
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(Save(), before);
}

// Staves 1 and 3 unticked on the first line, "Visibility" ticked, each reach applied with OK.
TEST_F(SystemManagerDialog, EachApplyLevelIsOneStepWithItsReach)
{
    // The two vectors hold the rows still shown on each line after the apply, and nStaves the
    // number of staves left in the part. bHiddenEverywhere switches on extra checks for one case,
    // so false there means "not checked", not "shown somewhere".
    struct Case
    {
        const char* label;
        int nApplyTo;
        std::vector<int> firstLine;
        std::vector<int> secondLine;
        int nStaves;
        bool bHiddenEverywhere;
        bool bStep;
    };
    // Unticking rows 1 and 3 leaves rows 0 and 2. At "System" that holds for the first line alone,
    // at "System +" for both lines. "All" takes the two staves out of the part, so the former rows
    // 0 and 2 are numbered 0 and 1 and the count drops from 4 to 2. "Super System" changes nothing
    // with these clicks, hence bStep false.
    const Case cases[] = {
        {"System", 0, {0, 2}, {0, 1, 2, 3}, 4, false, true},
        {"System +", 1, {0, 2}, {0, 2}, 4, false, true},
        {"Score \\ Part", 2, {0, 2}, {0, 2}, 4, true, true},
        {"Super System", 3, {0, 1, 2, 3}, {0, 1, 2, 3}, 4, false, false},
        {"All", 4, {0, 1}, {0, 1}, 2, false, true},
    };
    // The cases run on one score. ExpectOneStep leaves the apply undone, so the next case again
    // starts from four shown staves; the bytes and the stack length are still read afresh in each
    // pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        int nRowsAfter = -1;
        Run({[&](QDialog* pDialog) {
            ClickCheck(pDialog, 1);
            ClickCheck(pDialog, 3);
            Choose(pDialog, D::kIdApplyTo, c.nApplyTo);
            // A level may have the "Visibility" box disabled, and a box that cannot be clicked is
            // passed over. Apply is pressed in either case, which is how the case without a step
            // is reached.
            if (Enabled(pDialog, D::kIdApplyVisibility))
                Box(pDialog, D::kIdApplyVisibility);
            Press(pDialog, D::kIdApply);
            // The count has to be taken before Cancel, while the form and its list are still up.
            nRowsAfter = List(pDialog)->count();
            Cancel(pDialog);
        }});
        EXPECT_EQ(nRowsAfter, c.nStaves) << "the list is read again after the apply";
        EXPECT_EQ(Manager().GetNumOfNoOssiaStaffs(), c.nStaves);
        EXPECT_EQ(ShownRows(0), c.firstLine);
        EXPECT_EQ(ShownRows(1), c.secondLine);
        if (c.bHiddenEverywhere) {
            EXPECT_FALSE(StaffShownSomewhere(1));
            EXPECT_FALSE(VoiceInStaff(1, 0)) << "emptied as well as hidden";
            EXPECT_TRUE(StaffShownSomewhere(2));
        }
        if (c.bStep) {
            ExpectOneStep(D::kSystemManagerName, before, nSteps);
        } else {
            EXPECT_EQ(Save(), before);
            EXPECT_EQ(Undo().GetUndoStackLength(), nSteps) << "an empty operation leaves no step";
        }
    }
}

// Hiding staves on the first line empties their measures there, the clef and key written in
// them too; the second line still starts with the clef and key in force.
TEST_F(SystemManagerDialog, HidingStavesOnALineKeepsTheirClefAndKeyOnTheNext)
{
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    Run({[&](QDialog* pDialog) {
        // Rows 1 and 2 go and rows 0 and 3 stay, so the hidden pair covers two different clefs,
        // treble and alto, and row 3 serves as the untouched staff to compare with.
        ClickCheck(pDialog, 1);
        ClickCheck(pDialog, 2);
        Choose(pDialog, D::kIdApplyTo, 0);
        Box(pDialog, D::kIdApplyVisibility);
        Ok(pDialog);
    }});
    ASSERT_EQ(ShownRows(0), (std::vector<int>{0, 3}));
    ASSERT_EQ(ShownRows(1), (std::vector<int>{0, 1, 2, 3}));
    const struct
    {
        int nStaff;
        int32_t nClef;
    } cases[] = {{1, CLEF_TREBLE}, {2, CLEF_ALTO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStaff);
        // With three bars to a line, bars 0 to 2 are the first line and bar 3 opens the second.
        const CMeasure* pNext = Manager().GetNoOssiaStaffRef(c.nStaff)->GetMeasureRef(3);
        ASSERT_NE(pNext->GetBeginingClef(), nullptr);
        // A bar's beginning clef can be one written in an earlier bar and still in force.
        // GetMeasure tells which: it equals pNext only when the clef was written in this bar,
        // which it must be once the bar that held it has been emptied.
        EXPECT_EQ(pNext->GetBeginingClef()->GetMeasure(), pNext) << "written at the line's start";
        EXPECT_EQ(pNext->GetBeginingClef()->GetClefType(), c.nClef);
        ASSERT_NE(pNext->GetKeySignature(), nullptr);
        EXPECT_TRUE(pNext->GetKeySignature()->IsFirst(pNext));
        // Two is the D major signature that BuildScore gave bar 0 of each staff.
        EXPECT_EQ(pNext->GetKeySignature()->GetCount(), 2);
    }
    const CMeasure* pShown = Manager().GetNoOssiaStaffRef(3)->GetMeasureRef(3);
    EXPECT_NE(pShown->GetBeginingClef()->GetMeasure(), pShown) << "a staff still shown is left as it was";
    ExpectOneStep(D::kSystemManagerName, before, nSteps);
    // From here on the apply has been undone. Bar 0 owns its clef again, and bar 3 points at that
    // very object instead of at one of its own, so the clef added for the hidden staff is gone as
    // well.
    const CMeasure* pFirst = Manager().GetNoOssiaStaffRef(1)->GetMeasureRef(0);
    ASSERT_NE(pFirst->GetBeginingClef(), nullptr);
    EXPECT_EQ(pFirst->GetBeginingClef()->GetMeasure(), pFirst);
    EXPECT_EQ(Manager().GetNoOssiaStaffRef(1)->GetMeasureRef(3)->GetBeginingClef(), pFirst->GetBeginingClef());
}

// Committing a name also decides the abbreviation, so each case checks both. The staff renamed is
// row 0, and it starts as "Violin I" in every pass because the pass before it was undone.
TEST_F(SystemManagerDialog, NameEditorRenamesAndCopiesAnotherStaffOrCutsALongName)
{
    struct Case
    {
        const char* label;
        const char* typed;
        const char* name;
        const char* abbr;
    };
    // "Ondes Martenot" has 14 characters and serves as its own abbreviation. "Contrabass
    // clarinet1" has 20 and is kept whole as the name, while its abbreviation is the first 14
    // characters and a full stop, "Contrabass cla.". "CELLO" matches row 3 without regard to case,
    // so row 0 takes over that staff's spelling, "Cello", and its abbreviation, "Vc.".
    const Case cases[] = {
        {"a new name", "Ondes Martenot", "Ondes Martenot", "Ondes Martenot"},
        {"twenty characters", "Contrabass clarinet1", "Contrabass clarinet1", "Contrabass cla."},
        {"another staff's name in any case", "CELLO", "Cello", "Vc."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        Run({[&](QDialog* pDialog) {
            EXPECT_FALSE(Enabled(pDialog, D::kIdApplyToNew));
            ClickCell(pDialog, 0, "labelPartName");
            auto* pName = qobject_cast<QComboBox*>(Item(pDialog, D::kIdName));
            ASSERT_TRUE(pName->isVisible()) << "the name editor opens over the cell";
            EXPECT_EQ(pName->currentText(), "Violin I");
            EXPECT_FALSE(Enabled(pDialog, D::kIdApply)) << "while the editor is open";
            // The old text is selected first so that the typed keys replace it; otherwise they
            // would be added to "Violin I".
            pName->lineEdit()->selectAll();
            QTest::keyClicks(pName->lineEdit(), c.typed);
            Ok(pDialog);
            EXPECT_FALSE(pName->isVisible()) << "OK with an open editor only commits it";
            // Committing the name ticks both apply boxes without a click on either, so the second
            // OK carries the name and the voices together.
            EXPECT_TRUE(qobject_cast<QCheckBox*>(Item(pDialog, D::kIdApplyPartNames))->isChecked());
            EXPECT_TRUE(qobject_cast<QCheckBox*>(Item(pDialog, D::kIdApplyVoices))->isChecked());
            // The first OK was used up by the editor. This one applies the change and closes the
            // form, without which Run would not get back.
            Ok(pDialog);
        }});
        EXPECT_STREQ(Manager().GetNoOssiaStaffRef(0)->GetName().GetString(), c.name);
        EXPECT_STREQ(Manager().GetNoOssiaStaffRef(0)->GetNameAbbr().GetString(), c.abbr);
        ExpectOneStep(D::kSystemManagerName, before, nSteps);
    }
}

// A voice instrument picked in its editor over the cell: OK commits the editor and ticks
// "Voices", the second OK applies it as one step.
TEST_F(SystemManagerDialog, VoiceEditorPicksTheVoicesInstrument)
{
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    const int nOld = Manager().GetNoOssiaStaffRef(0)->GetInstrumentNumber(1);
    // The pick must differ from the instrument already set, or the apply would have nothing to
    // change: 40 becomes 41, and any other number becomes 40.
    const int nPicked = nOld == 40 ? 41 : 40;
    Run({[&](QDialog* pDialog) {
        // The labels count voices from one and the model from zero: "labelVoice2" is voice 1 in
        // GetInstrumentNumber.
        ClickCell(pDialog, 0, "labelVoice2");
        auto* pVoices = qobject_cast<QComboBox*>(Item(pDialog, D::kIdVoiceEditor));
        ASSERT_TRUE(pVoices->isVisible()) << "the voice editor opens over the cell";
        EXPECT_EQ(pVoices->count(), 128);
        // The editor's index is the instrument number itself, so the number to pick can be set
        // directly as the current index.
        EXPECT_EQ(pVoices->currentIndex(), nOld);
        pVoices->setCurrentIndex(nPicked);
        Ok(pDialog);
        EXPECT_FALSE(pVoices->isVisible());
        EXPECT_TRUE(qobject_cast<QCheckBox*>(Item(pDialog, D::kIdApplyVoices))->isChecked());
        Ok(pDialog);
    }});
    EXPECT_EQ(Manager().GetNoOssiaStaffRef(0)->GetInstrumentNumber(1), nPicked);
    // nOld was read from voice 1 and is compared with voice 0 here. This relies on both voices of
    // the staff having the same instrument to begin with.
    EXPECT_EQ(Manager().GetNoOssiaStaffRef(0)->GetInstrumentNumber(0), nOld) << "the other voice keeps its own";
    ExpectOneStep(D::kSystemManagerName, before, nSteps);
}

// The level in "Apply To" decides whether a click on a name or abbreviation cell opens its editor.
// It is read at the click: the same cell that stays closed at index 0 opens once index 2 is chosen
// in the same run.
TEST_F(SystemManagerDialog, NamesCannotBeEditedWithApplyLevelSystem)
{
    Run({[&](QDialog* pDialog) {
        Choose(pDialog, D::kIdApplyTo, 0);
        ClickCell(pDialog, 0, "labelPartName");
        EXPECT_FALSE(Item(pDialog, D::kIdName)->isVisible());
        ClickCell(pDialog, 0, "labelAbbr");
        EXPECT_FALSE(Item(pDialog, D::kIdAbbr)->isVisible());
        Choose(pDialog, D::kIdApplyTo, 2);
        ClickCell(pDialog, 0, "labelAbbr");
        EXPECT_TRUE(Item(pDialog, D::kIdAbbr)->isVisible()) << "\"Score \\ Part\" takes them";
        Cancel(pDialog);
        EXPECT_FALSE(Item(pDialog, D::kIdAbbr)->isVisible()) << "Cancel abandons the edit only";
        // Cancel works in two stages as OK does. The first one closed the editor, so a second is
        // needed to close the form.
        Cancel(pDialog);
    }});
}

TEST_F(SystemManagerDialog, UntickedVoiceLosesItsNotesOnTheLineOnly)
{
    // The second voice comes from the extra chord BuildScore writes into row 0 of each bar.
    // Without it the checks for its removal would pass with nothing removed.
    ASSERT_TRUE(VoiceInStaff(0, 1));
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    Run({[&](QDialog* pDialog) {
        List(pDialog)->setCurrentRow(0);
        // Two clicks untick and tick row 1 again, leaving it shown as before.
        ClickCheck(pDialog, 1);
        ClickCheck(pDialog, 1);
        // The voice boxes stand for the current row, so row 0 is made current again after the
        // clicks on row 1; otherwise the box unticked below could belong to the wrong staff.
        List(pDialog)->setCurrentRow(0);
        Choose(pDialog, D::kIdApplyTo, 0);
        Choose(pDialog, D::kIdControllingSystem, 0);
        auto* pVoice = qobject_cast<QCheckBox*>(Item(pDialog, D::kIdFirstVoiceBox + 1));
        ASSERT_TRUE(pVoice->isEnabled());
        ASSERT_TRUE(pVoice->isChecked());
        Box(pDialog, D::kIdFirstVoiceBox + 1);
        // Voice ticks are applied along with "Visibility". Unticking the voice box alone would
        // leave the score as it is.
        Box(pDialog, D::kIdApplyVisibility);
        Press(pDialog, D::kIdApply);
        Cancel(pDialog);
    }});
    EXPECT_TRUE(VoiceInStaff(0, 1)) << "the second line keeps it";
    // ContainsVoice on the staff covers both lines and stays true, so the first line is checked by
    // its own bars, 0 to 2. Voice 0 in bar 0 is then checked to show that the bar lost one voice
    // and was not emptied.
    int nFirstLineVoice = 0;
    for (int c = 0; c < 3; ++c)
        nFirstLineVoice +=
            Manager().GetNoOssiaStaffRef(0)->GetMeasureRef(static_cast<size_t>(c))->ContainsVoice(1) ? 1 : 0;
    EXPECT_EQ(nFirstLineVoice, 0);
    EXPECT_TRUE(Manager().GetNoOssiaStaffRef(0)->GetMeasureRef(0)->ContainsVoice(0));
    ExpectOneStep(D::kSystemManagerName, before, nSteps);
}

TEST_F(SystemManagerDialog, SuperViewInsertsAndRemovesStavesEachAsItsOwnStep)
{
    {
        SCOPED_TRACE("Insert Below");
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        Run({[&](QDialog* pDialog) {
            // This button moves the form to the super view, index 1 of the controlling system,
            // where staves can be inserted and removed.
            Press(pDialog, D::kIdAddPart);
            EXPECT_EQ(qobject_cast<QComboBox*>(Item(pDialog, D::kIdControllingSystem))->currentIndex(), 1);
            List(pDialog)->setCurrentRow(1);
            // Work queued by the change of row is handled before the click, so that the buttons
            // read next reflect row 1.
            QCoreApplication::processEvents();
            ClickCell(pDialog, 1, "labelVoice3");
            EXPECT_TRUE(Enabled(pDialog, D::kIdInsertBelow));
            EXPECT_TRUE(Enabled(pDialog, D::kIdRemove));
            EXPECT_FALSE(qobject_cast<QCheckBox*>(Item(pDialog, D::kIdFirstVoiceBox))->isChecked());
            Press(pDialog, D::kIdInsertBelow);
            EXPECT_EQ(List(pDialog)->count(), kStaves + 1);
            EXPECT_EQ(List(pDialog)->item(2)->checkState(), Qt::Checked) << "the new staff shows after the next apply";
            // Insert Below has already changed the score as a step of its own. Cancel closes the
            // form and does not take that back, as the count after Run shows.
            Cancel(pDialog);
        }});
        ASSERT_EQ(Manager().GetNumOfNoOssiaStaffs(), kStaves + 1);
        // The new staff goes in below row 1, at index 2, so Viola moves from 2 to 3 and Cello from
        // 3 to 4.
        EXPECT_STREQ(Manager().GetNoOssiaStaffRef(3)->GetName().GetString(), "Viola");
        ExpectOneStep(D::kCreateStaffName, before, nSteps);
    }
    SCOPED_TRACE("Remove");
    // The insertion has been undone by ExpectOneStep, so the removal starts from the four original
    // staves with fresh bytes and a fresh stack length.
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    Run({[&](QDialog* pDialog) {
        Choose(pDialog, D::kIdControllingSystem, 1);
        ClickCell(pDialog, 2, "labelVoice3");
        ASSERT_TRUE(Enabled(pDialog, D::kIdRemove));
        Press(pDialog, D::kIdRemove);
        EXPECT_EQ(List(pDialog)->count(), kStaves - 1);
        Cancel(pDialog);
    }});
    ASSERT_EQ(Manager().GetNumOfNoOssiaStaffs(), kStaves - 1);
    // Row 2, Viola, was removed, so Cello moves up from index 3 to 2.
    EXPECT_STREQ(Manager().GetNoOssiaStaffRef(2)->GetName().GetString(), "Cello");
    ExpectOneStep(D::kDeleteStaffName, before, nSteps);
}

// The refusal leaves the form open after OK. That is why there are two steps: the first unticks
// all four rows and presses OK, the second closes the form that is still there. Run expects both
// to have been used, so a form that closed at the OK would fail the test.
TEST_F(SystemManagerDialog, HidingEveryStaffIsRefusedWithMessage167)
{
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    ScriptedMessageBoxResponder boxes;
    Run({[&](QDialog* pDialog) {
             for (int row = 0; row < kStaves; ++row)
                 ClickCheck(pDialog, row);
             Box(pDialog, D::kIdApplyVisibility);
             Ok(pDialog);
         },
         [](QDialog* pDialog) { Cancel(pDialog); }});
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString::LoadString_(D::kIdsNoStaffShown).GetString());
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
}

TEST_F(SystemManagerDialog, LossOfDataQuestionOffersANewDocument)
{
    // nAnswer and bTick are what the question box is given: the button and its check box. An
    // nResult of -1 means that the answer returns to the open form, so the step cancels it and
    // DoModal gives 2. The other two answers close the form themselves, with kResultNew for a new
    // document or 1 for a plain OK.
    struct Case
    {
        const char* label;
        int nAnswer;
        bool bTick;
        int nResult;
        bool bApplied;
    };
    const Case cases[] = {
        {"OK-New", 6, false, D::kResultNew, false},
        {"OK", 7, true, 1, true},
        {"Cancel", 2, false, -1, false},
    };
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    ASSERT_NE(pSettings, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The question is switched on again in each pass, because the "OK" case ticks the box and
        // so turns the setting off for good.
        pSettings->SetPropertyValue_bool(CVelzaQuorn4App::kPropWarnDataLoss, true);
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        ScriptedCheckedMessageBox boxes({{c.nAnswer, c.bTick}});
        CEMFSystemDlg dialog;
        dialog.m_pScoreContext = m_pContext;
        int nResult = -1;
        {
            ModalDriver driver({[&](QDialog* pDialog) {
                ClickCheck(pDialog, 1);
                Box(pDialog, D::kIdApplyVisibility);
                Ok(pDialog);
                if (c.nResult == -1)
                    Cancel(pDialog);
            }});
            nResult = dialog.DoModal();
        }
        EXPECT_EQ(nResult, c.nResult == -1 ? 2 : c.nResult);
        ASSERT_GE(boxes.Boxes().size(), 1u);
        EXPECT_EQ(pSettings->GetPropertyValue_bool(CVelzaQuorn4App::kPropWarnDataLoss), !c.bTick);
        if (c.bApplied) {
            // "Apply To" was not touched and opens at "All", so the staff leaves the part
            // altogether instead of being hidden.
            EXPECT_EQ(Manager().GetNumOfNoOssiaStaffs(), kStaves - 1) << "\"All\" removes the unticked staff";
            ExpectOneStep(D::kSystemManagerName, before, nSteps);
        } else {
            EXPECT_EQ(Save(), before);
            EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
        }
    }
}

TEST_F(SystemManagerDialog, ApplyToNewLeavesTheSourceAndRecordsNoStep)
{
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    CEMFSystemDlg dialog;
    dialog.m_pScoreContext = m_pContext;
    int nResult = 0;
    {
        ModalDriver driver({[](QDialog* pDialog) {
            ClickCheck(pDialog, 3);
            Box(pDialog, D::kIdApplyVisibility);
            ASSERT_TRUE(Enabled(pDialog, D::kIdApplyToNew));
            Press(pDialog, D::kIdApplyToNew);
        }});
        nResult = dialog.DoModal();
    }
    // Apply to New ends the dialog with a result of its own and leaves the making of the copy to
    // whoever opened it. The choices stay in the dialog object, which must be kept until they have
    // been applied.
    EXPECT_EQ(nResult, D::kResultNew);
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);

    // These lines do the opener's part by hand: clone the score into a second document, which owns
    // the clone, then apply the kept choices to the part in it. The operator is given the copy and
    // the copy's own ID generator, so nothing here goes through the source document.
    CVelzaQuorn4Doc copy;
    copy.SetScore(std::unique_ptr<CScore>(m_pDocument->GetScore()->Clone(&copy, nullptr)));
    CScoreOperator op(&copy, nullptr, copy.GetIDGen());
    CPart* pPart = copy.GetScore()->GetParts()[0];
    dialog.ApplyToPart(&op, pPart);
    EXPECT_EQ(pPart->GetSystemManager()->GetNumOfNoOssiaStaffs(), kStaves - 1) << "the unticked staff is removed";
    // A new document should open with no history, so the change made to the copy must not turn up
    // as something to undo.
    EXPECT_EQ(copy.GetUndoManager()->GetUndoStackLength(), 0);
    EXPECT_EQ(Save(), before);
}

// The instrument's own transposition goes back to the template's in the same step, and undo
// gives it back.
TEST_F(SystemManagerDialog, PartNamesResetTheInstrumentsTransposition)
{
    CMidiInstrument* pInstrument = Manager().GetNoOssiaStaffRef(0)->GetInstrument(0);
    ASSERT_NE(pInstrument, nullptr);
    // The transposition is set directly on the instrument before the bytes are saved, so -12
    // belongs to the state undo has to return to and is not a step itself.
    pInstrument->SetTransposition(-12);
    ASSERT_EQ(pInstrument->GetOwnTransposition(), -12);
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    Run({[&](QDialog* pDialog) {
        Box(pDialog, D::kIdApplyPartNames);
        Ok(pDialog);
    }});
    EXPECT_EQ(pInstrument->GetOwnTransposition(), CMidiInstrument::kTemplateTransposition);
    // Undo and redo are run one at a time here so that the transposition can be read after each.
    // The same pointer is used throughout, which requires the apply, the undo and the redo to
    // change this instrument in place and not to replace it.
    ASSERT_EQ(Undo().GetUndoStackLength(), nSteps + 1);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(pInstrument->GetOwnTransposition(), -12);
    EXPECT_EQ(Save(), before);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(pInstrument->GetOwnTransposition(), CMidiInstrument::kTemplateTransposition);
}

// The dialog is shown three times with two answers scripted. The first answer leaves the box
// unticked, so the hint comes again; the second ticks it, so the third show has no hint. That
// makes two boxes, and the setting ends up off.
TEST_F(SystemManagerDialog, HintShowsOnEachShowWhileOnAndTickingTurnsItOff)
{
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    ASSERT_NE(pSettings, nullptr);
    pSettings->SetPropertyValue_bool(CVelzaQuorn4App::kPropMasterSystemHint, true);
    ScopedGlobalEventFilter tasks;
    ScriptedCheckedMessageBox boxes({{1, false}, {1, true}});
    for (int i = 0; i < 3; ++i) {
        Run({[](QDialog* pDialog) {
            // The form's queued work has to run while it is still open, so that the hint gets its
            // turn before Cancel ends the show.
            QCoreApplication::processEvents();
            Cancel(pDialog);
        }});
    }
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_FALSE(pSettings->GetPropertyValue_bool(CVelzaQuorn4App::kPropMasterSystemHint));
}

TEST_F(SystemManagerDialog, BoxesFollowOneAnotherAndTheScrollBarStopsAtTheTop)
{
    CEMFSystemDlg dialog;
    dialog.m_pScoreContext = m_pContext;
    ModalDriver driver({[&](QDialog* pDialog) {
        Choose(pDialog, D::kIdApplyTo, 4);
        Box(pDialog, D::kIdApplyPartNames);
        EXPECT_TRUE(qobject_cast<QCheckBox*>(Item(pDialog, D::kIdApplyVoices))->isChecked());
        Box(pDialog, D::kIdApplyPartNames);
        EXPECT_FALSE(qobject_cast<QCheckBox*>(Item(pDialog, D::kIdApplyVoices))->isChecked());
        // The bar is already at position 0. A scroll message there must leave both the dialog's
        // bar and the list's own bar at 0, not move them below it.
        dialog.OnVScroll(0, 0, &dialog.m_scrollBar);
        EXPECT_EQ(dialog.m_scrollBar.GetScrollPos(), 0);
        EXPECT_EQ(List(pDialog)->verticalScrollBar()->value(), 0);
        {
            // A drag or the wheel moves the bar itself; the dialog, told of it, follows.
            QScrollBar* pBar = List(pDialog)->verticalScrollBar();
            // The range is set to 0 to 10 for the moment, so that position 6 exists however few
            // rows there are. Afterwards the value goes back to 0 and the old maximum is restored,
            // or the later clicks on rows would meet a list with a false range.
            const int nMaximum = pBar->maximum();
            pBar->setRange(0, 10);
            // With tracking on, which is Qt's default, moving the slider sets the bar's value too,
            // just as a drag does.
            pBar->setSliderPosition(6);
            EXPECT_EQ(pBar->value(), 6);
            pBar->setValue(0);
            pBar->setRange(0, nMaximum);
        }
        // Only the second staff shown anywhere: it cannot be removed.
        for (const int row : {0, 2, 3})
            ClickCheck(pDialog, row);
        Box(pDialog, D::kIdApplyVisibility);
        Press(pDialog, D::kIdApply);
        Choose(pDialog, D::kIdControllingSystem, 1);
        ClickCell(pDialog, 1, "labelVoice3");
        EXPECT_FALSE(Enabled(pDialog, D::kIdRemove));
        EXPECT_TRUE(Enabled(pDialog, D::kIdInsertAbove));
        Cancel(pDialog);
    }});
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(Manager().GetNumOfNoOssiaStaffs(), 1) << "\"All\" removed the three";
}

// The line's snapshot without the second staff: the look-ups by staff and the projection of
// the master through it.
TEST_F(SystemManagerDialog, SystemLookupsSkipAStaffTheLineDoesNotShow)
{
    CEMFSystemDlg dialog;
    dialog.m_pScoreContext = m_pContext;
    ModalDriver driver({[&](QDialog* pDialog) {
        // This is a copy by value, taken before the dialog's snapshot is altered. It supplies the
        // expected pointers, the second projection and the state put back at the end.
        const CMasterSystemInfo line = dialog.m_system;
        ASSERT_EQ(line.m_Staffs.size(), static_cast<size_t>(kStaves));
        // With staff 1 erased, the snapshot holds staves 0, 2 and 3 at indices 0, 1 and 2, so a
        // staff's number and its index no longer agree.
        dialog.m_system.m_Staffs.erase(dialog.m_system.m_Staffs.begin() + 1);
        struct Case
        {
            // exact is the staff's index in the shortened snapshot, or -1 when it is not there.
            // before is how many of the staves held come ahead of it, which is defined for a
            // missing staff as well. Staff 1 gives -1 and 1, staff 3 gives 2 and 2, and staff 4,
            // past the end, gives -1 and 3.
            int staff, exact, before;
        };
        for (const Case& c :
             {Case{0, 0, 0}, Case{1, -1, 1}, Case{2, 1, 1}, Case{3, 2, 2}, Case{4, -1, 3}, Case{-1, -1, 0}}) {
            EXPECT_EQ(dialog.FindSystemIndexExact(c.staff), c.exact) << "staff " << c.staff;
            EXPECT_EQ(dialog.FindSystemIndexBefore(c.staff), c.before) << "staff " << c.staff;
        }
        // The projection has one entry per staff of the master, not of the line. The erased staff
        // therefore keeps its place as entry 1, invisible and with a null staff pointer, and staff
        // 2 is found at index 2 again although the snapshot has it at 1.
        dialog.MakeVisSystem();
        ASSERT_EQ(dialog.m_projected.m_Staffs.size(), static_cast<size_t>(kStaves));
        for (int k = 0; k < kStaves; ++k)
            EXPECT_EQ(dialog.m_projected.IsStaffVisible(k), k != 1) << "staff " << k;
        EXPECT_EQ(dialog.m_projected.m_Staffs[1].m_pZAZStaff, nullptr);
        EXPECT_EQ(dialog.m_projected.m_Staffs[2].m_pZAZStaff, line.m_Staffs[2].m_pZAZStaff);
        // The line's own snapshot, passed in, shows every staff again.
        dialog.MakeVisSystem(&dialog.m_master, &line);
        for (int k = 0; k < kStaves; ++k)
            EXPECT_TRUE(dialog.m_projected.IsStaffVisible(k)) << "staff " << k;
        // The full snapshot is put back before the form closes, so that the dialog ends with the
        // line it was opened on.
        dialog.m_system = line;
        Cancel(pDialog);
    }});
    EXPECT_EQ(dialog.DoModal(), 2);
}

TEST_F(SystemManagerDialog, RowFlagsShiftAndVisibilityNeedsAShownRow)
{
    CEMFSystemDlg dialog;
    dialog.m_pScoreContext = m_pContext;
    ScriptedMessageBoxResponder boxes;
    ModalDriver driver({[&](QDialog* pDialog) {
        // A plain vector goes through the same insertions and deletions as the dialog's flags and
        // is compared after each one.
        std::vector<uint8_t> expected = dialog.m_rowFlags;
        ASSERT_EQ(expected.size(), static_cast<size_t>(kStaves));
        struct Case
        {
            bool insert;
            int row;
            uint8_t flags;
        };
        // Out of range rows change nothing; the others shift the later rows.
        for (const Case& c : {Case{true, 1, D::kRowLocked}, Case{true, 5, 0x02}, Case{true, 0, 0x04},
                              Case{true, -1, 0x08}, Case{true, 8, 0x08}, Case{false, 2, 0}, Case{false, 0, 0},
                              Case{false, 4, 0}, Case{false, -1, 0}, Case{false, 4, 0}}) {
            // An insertion may also go at the end, one past the last row, while a deletion needs
            // an existing row. The count runs 4, 5, 6, 7, stays at 7 for rows -1 and 8, then 6, 5,
            // 4. Row 4 is deleted once, with five rows, and is out of range the second time, with
            // four. The three inserted flags are the three deleted, so the run ends on the
            // original four.
            const bool bInRange = c.row >= 0 && c.row < static_cast<int>(expected.size()) + (c.insert ? 1 : 0);
            if (c.insert) {
                dialog.InsertPartVisible(c.row, c.flags);
                if (bInRange)
                    expected.insert(expected.begin() + c.row, c.flags);
            } else {
                dialog.DeletePartVisible(c.row);
                if (bInRange)
                    expected.erase(expected.begin() + c.row);
            }
            EXPECT_EQ(dialog.m_rowFlags, expected) << (c.insert ? "insert at " : "delete at ") << c.row;
        }

        dialog.SetMaster(1);
        EXPECT_EQ(dialog.m_bMasterView, 1);
        dialog.SetMaster(0);
        EXPECT_EQ(dialog.m_bMasterView, 0);

        // With "Visibility" off the check passes whatever the rows hold; with it on, one shown row
        // is enough. Neither may bring up a message.
        dialog.m_bApplyVisibility = 0;
        EXPECT_TRUE(dialog.CheckApplyVisibility());
        dialog.m_bApplyVisibility = 1;
        EXPECT_TRUE(dialog.CheckApplyVisibility());
        EXPECT_TRUE(boxes.Boxes().empty());
        const std::vector<uint8_t> kept = dialog.m_rowFlags;
        // Clearing just the shown bit from each row leaves the other flags alone and makes the
        // state the check refuses. The same rows pass again once "Visibility" is off, and the
        // count of boxes stays at one.
        for (uint8_t& flags : dialog.m_rowFlags)
            flags = static_cast<uint8_t>(flags & ~D::kRowShown);
        EXPECT_FALSE(dialog.CheckApplyVisibility());
        dialog.m_bApplyVisibility = 0;
        EXPECT_TRUE(dialog.CheckApplyVisibility());
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, CString::LoadString_(D::kIdsNoStaffShown).GetString());
        // The flags kept from before the clearing are restored, so the form closes with its rows
        // shown.
        dialog.m_rowFlags = kept;
        Cancel(pDialog);
    }});
    EXPECT_EQ(dialog.DoModal(), 2);
}

// A voice and a guitar in tablature, each line of three bars.
class SystemManagerVoiceAndGuitar : public SystemManagerDialog
{
protected:
    // This replaces the quartet but keeps the base's SetUp and Run. There are two staves here, so
    // the inherited kStaves, which is 4, does not fit this score. There must still be enough bars
    // for two lines, since SetUp asserts them.
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(2, kColumns, "Song");
        grid.Staff(0)->SetNameDirect(CString("Voice"));
        grid.Staff(1)->SetNameDirect(CString("Guitar"));
        grid.Clef(0, 0, CLEF_TREBLE).Tablature(1, 0).Time(0, 4, 4);
        for (int column = 0; column < kColumns; ++column) {
            grid.Width(column, 18000);
            // The six staff lines are set bar by bar, as a bar parameter, which is also where the
            // test later reads the line distance of the renamed staff.
            grid.Measure(1, column)->SetFavouriteMeasureParamDirect(CMeasure::kLineCount, 6);
            grid.Chord(0, column, 0, 0, 4, 0, {0x88004});
            grid.TabStem(1, column, 0, 0, 4, 0, {{1, 3}, {3, 2}});
        }
        builder.PageTemplate(0, 77724, 100584);
    }
};

// Only the name "Drum" makes a percussion staff; a tablature staff renamed becomes a melody
// staff with the staff-line distance of one.
TEST_F(SystemManagerVoiceAndGuitar, DrumAndARenamedTablatureChangeTheStaffsKind)
{
    // The second case depends on this: without a tablature staff at row 1, the check that renaming
    // ends the tablature would prove nothing.
    ASSERT_TRUE(Manager().GetNoOssiaStaffRef(1)->IsTabulature());
    struct Case
    {
        const char* label;
        int nRow;
        const char* typed;
        bool bPercussion;
        bool bTablature;
    };
    const Case cases[] = {
        {"Drum", 0, "Drum", true, false},
        {"a renamed tablature staff", 1, "Tune", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        Run({[&](QDialog* pDialog) {
            ClickCell(pDialog, c.nRow, "labelPartName");
            auto* pName = qobject_cast<QComboBox*>(Item(pDialog, D::kIdName));
            ASSERT_TRUE(pName->isVisible());
            pName->lineEdit()->selectAll();
            QTest::keyClicks(pName->lineEdit(), c.typed);
            Ok(pDialog);
            Ok(pDialog);
        }});
        CStaff* pStaff = Manager().GetNoOssiaStaffRef(c.nRow);
        EXPECT_STREQ(pStaff->GetName().GetString(), c.typed);
        EXPECT_EQ(pStaff->IsPercussionStaff(), c.bPercussion);
        EXPECT_EQ(pStaff->IsTabulature(), c.bTablature);
        if (c.nRow == 1) {
            for (int column = 0; column < kColumns; ++column)
                EXPECT_EQ(pStaff->GetMeasureRef(static_cast<size_t>(column))
                              ->GetFavouriteMeasureParam(CMeasure::kLineDistance),
                          457)
                    << column;
        }
        ExpectOneStep(D::kSystemManagerName, before, nSteps);
        // Both passes check staff 1. In the "Drum" pass the rename was on the other staff and this
        // one must have stayed a tablature; in the other pass it is the undo that restores it.
        EXPECT_EQ(Manager().GetNoOssiaStaffRef(1)->IsTabulature(), true) << "undo gives the tablature back";
    }
}

// Two parts of three and two staves, the current line in the second part.
class SystemManagerTwoParts : public LineDialogTest
{
protected:
    // Each part has its last staff in the bass clef and the others in the treble. Together they
    // give five rows: 0 to 2 for the trio and 3 to 4 for the duo.
    void BuildScore(WholeScoreBuilder& builder) override
    {
        for (const int nStaves : {3, 2}) {
            auto& grid = builder.AddPart(nStaves, 2, nStaves == 3 ? "Trio" : "Duo");
            for (int column = 0; column < 2; ++column) {
                grid.Width(column, 25000);
                for (int row = 0; row < nStaves; ++row)
                    grid.Chord(row, column, 0, 0, 4, 0, {0x88004});
            }
            for (int row = 0; row < nStaves; ++row)
                grid.Clef(row, 0, row == nStaves - 1 ? CLEF_BASS : CLEF_TREBLE);
            grid.Time(0, 4, 4);
        }
        builder.PageTemplate(0, 77724, 100584);
    }
    void SetUp() override
    {
        LineDialogTest::SetUp();
        // This fixture does not go through SystemManagerDialog::SetUp, so it turns off the two
        // settings itself. Left on, they could bring up boxes that no step here answers.
        m_settings.SetPropertyValue_bool(CVelzaQuorn4App::kPropMasterSystemHint, false);
        m_settings.SetPropertyValue_bool(CVelzaQuorn4App::kPropWarnDataLoss, false);
        // The context starts in the first part. Moving it on makes the duo the current part, so
        // the rows ahead of it belong to another part.
        m_pContext->ChangeToNextPart();
        ASSERT_EQ(m_pContext->GetCurrentPartIndexInScore(), 1);
    }
};

TEST_F(SystemManagerTwoParts, OtherPartsRowsAreDisabledWithoutCheckBox)
{
    CEMFSystemDlg dialog;
    dialog.m_pScoreContext = m_pContext;
    ModalDriver driver({[&](QDialog* pDialog) {
        auto* pList = pDialog->findChild<QListWidget*>("listWidget");
        ASSERT_EQ(pList->count(), 5);
        // The first row is where the current part begins in the whole list, 3 after the trio's
        // three staves, and the row count covers both parts.
        EXPECT_EQ(dialog.GetFirstRow(), 3);
        EXPECT_EQ(dialog.GetRowCount(), 5);
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(row);
            const bool bOther = row < 3;
            EXPECT_EQ((dialog.GetRowFlags(row) & D::kRowOtherPart) != 0, bOther);
            EXPECT_EQ(dialog.GetList().GetCheckEnabled(row), !bOther);
            EXPECT_EQ(dialog.GetList().IsItemEnabled(row) > 0, !bOther);
        }
        EXPECT_TRUE(dialog.GetList().GetChecked(3));
        QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }});
    EXPECT_EQ(dialog.DoModal(), 2);
}

// A piano part whose lower staff has an ossia above it, then a flute: the ossia has no row.
class SystemManagerOssia : public LineDialogTest
{
protected:
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& piano = builder.AddPart(2, 2, "Piano");
        for (int column = 0; column < 2; ++column) {
            piano.Width(column, 25000);
            piano.Chord(0, column, 0, 0, 4, 0, {0x88004});
            piano.Chord(1, column, 0, 0, 4, 0, {0x88002});
        }
        piano.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4).GrandStaff(0, 1);
        // The ossia takes a place in the part's staff order: upper staff at 0, ossia at 1, lower
        // staff at 2. Row 1 of the list is therefore staff 2, and SetUp asserts this layout
        // because the test rests on it.
        piano.OssiaRow(1, STAFF_OSSIA_ABOVE);
        auto& flute = builder.AddPart(1, 2, "Flute");
        for (int column = 0; column < 2; ++column) {
            flute.Width(column, 25000);
            flute.Chord(0, column, 0, 0, 4, 0, {0x88004});
        }
        flute.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        builder.PageTemplate(0, 77724, 100584);
    }
    void SetUp() override
    {
        LineDialogTest::SetUp();
        m_settings.SetPropertyValue_bool(CVelzaQuorn4App::kPropMasterSystemHint, false);
        m_settings.SetPropertyValue_bool(CVelzaQuorn4App::kPropWarnDataLoss, false);
        ASSERT_EQ(Manager().GetNumOfStaffs(), 3);
        ASSERT_EQ(Manager().GetStaffRef(1)->GetStaffType(), STAFF_OSSIA_ABOVE);
    }
    // The types are read in the part's full staff order, ossias included, so the result shows
    // where an ossia stands relative to its staff, which the list's rows cannot show.
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (int i = 0; i < Manager().GetNumOfStaffs(); ++i)
            types.push_back(Manager().GetStaffRef(i)->GetStaffType());
        return types;
    }
};

TEST_F(SystemManagerOssia, RowsLeaveTheOssiaOutAndStaffCommandsKeepItWithItsStaff)
{
    CEMFSystemDlg dialog;
    dialog.m_pScoreContext = m_pContext;
    const std::vector<int> abovePianoLower = {STAFF_NORMAL, STAFF_OSSIA_ABOVE, STAFF_NORMAL};
    EXPECT_EQ(Types(), abovePianoLower);
    {
        ModalDriver driver({[&](QDialog* pDialog) {
            auto* pList = pDialog->findChild<QListWidget*>("listWidget");
            ASSERT_EQ(pList->count(), 3) << "two piano staves and the flute";
            EXPECT_EQ(dialog.GetFirstRow(), 0);
            EXPECT_NE(dialog.GetRowFlags(2) & D::kRowOtherPart, 0) << "the flute's row follows at 2";
            qobject_cast<QComboBox*>(::vq::GetDlgItem(pDialog, D::kIdControllingSystem))->setCurrentIndex(1);
            pList->setCurrentRow(1);
            // The handler is called directly on the dialog, with the super view and the row
            // already chosen. It acts on the list's current row, here the piano's lower staff.
            dialog.OnInsertAbove();
            QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        }});
        dialog.DoModal();
    }
    EXPECT_EQ(Types(), (std::vector<int>{STAFF_NORMAL, STAFF_NORMAL, STAFF_OSSIA_ABOVE, STAFF_NORMAL}))
        << "the new staff goes above the ossia of the staff it is inserted above";
    // The insertion is not undone, so the second half works on four staves and takes its bytes
    // from there. The rows are now the upper staff, the new one and the lower one, which puts the
    // lower staff at row 2.
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    CEMFSystemDlg remover;
    remover.m_pScoreContext = m_pContext;
    {
        ModalDriver driver({[&](QDialog* pDialog) {
            qobject_cast<QComboBox*>(::vq::GetDlgItem(pDialog, D::kIdControllingSystem))->setCurrentIndex(1);
            pDialog->findChild<QListWidget*>("listWidget")->setCurrentRow(2);
            remover.OnRemove();
            QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        }});
        remover.DoModal();
    }
    // One removed row takes two staves with it: the four types become two, and no ossia is left
    // without its staff.
    EXPECT_EQ(Types(), (std::vector<int>{STAFF_NORMAL, STAFF_NORMAL})) << "the lower staff went with its ossia";
    ExpectOneStep(D::kDeleteStaffName, before, nSteps);
}

TEST(SystemManagerTables, LevelsAndPermissions)
{
    EXPECT_EQ(D::MapApplyContextIndex(16), 4);
    // 3 is not one of the apply levels, and a value that is none of them maps to -1 instead of to
    // an index.
    EXPECT_EQ(D::MapApplyContextIndex(3), -1);
    EXPECT_EQ(D::MapContextLevel(1), 8);
    // The first index of the table is the view, active or super, and the second the command.
    // Columns 0, 1, 8 and 9 are allowed in the active view alone, columns 2, 5, 6, 7 and 10 in the
    // super view alone, and 3, 4, 11 and 12 in both. The values are written out here so that a
    // change to the table shows up as a failure.
    const uint8_t active[13] = {1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1};
    const uint8_t super[13] = {0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1};
    for (int c = 0; c < 13; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(D::m_abAllowTable[0][c], active[c]);
        EXPECT_EQ(D::m_abAllowTable[1][c], super[c]);
    }
}

// "Apply to New" through the view's own opener in the started program: the copy of the part
// opens in a window of its own with the change applied, its history empty; the source keeps its
// bytes and records no step.
class SystemManagerInProgram : public ScoreFileFixture, protected SystemManagerForm
{
protected:
    // The saver is valid or the result is empty, so a failed save shows as empty bytes.
    static Bytes Saved(CVelzaQuorn4Doc& document)
    {
        CZAZSaver saver(CString(""));
        document.GetScore()->Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }
    std::vector<CVelzaQuorn4Doc*> Documents()
    {
        std::vector<CVelzaQuorn4Doc*> documents;
        POSITION pos = App().m_pScoreTemplate->GetFirstDocPosition();
        // GetNextDoc moves pos on as it returns a document, and pos turns null after the last one.
        // A document of another class would be entered as a null pointer.
        while (pos != nullptr)
            documents.push_back(dynamic_cast<CVelzaQuorn4Doc*>(App().m_pScoreTemplate->GetNextDoc(pos)));
        return documents;
    }
};

TEST_F(SystemManagerInProgram, ApplyToNewOpensTheChangedCopyInItsOwnWindow)
{
    App().SetPropertyValue_bool(CVelzaQuorn4App::kPropMasterSystemHint, false);
    App().SetPropertyValue_bool(CVelzaQuorn4App::kPropWarnDataLoss, false);
    CVelzaQuorn4Doc* pSource = Open(WriteScore("two.zaz"));
    ASSERT_NE(pSource, nullptr);
    CVelzaQuorn4View* pView = ScorePane(pSource);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(Documents().size(), 1u);
    const Bytes before = Saved(*pSource);
    const int32_t nSteps = pSource->GetUndoManager()->GetUndoStackLength();
    {
        ModalDriver driver({[](QDialog* pDialog) {
            ClickCheck(pDialog, 1);
            Box(pDialog, D::kIdApplyVisibility);
            ASSERT_TRUE(Enabled(pDialog, D::kIdApplyToNew));
            // The press itself ends the dialog, so the step has no Cancel after it.
            Press(pDialog, D::kIdApplyToNew);
        }});
        pView->OnSystemManager();
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(driver.TimedOut());
    }
    const std::vector<CVelzaQuorn4Doc*> documents = Documents();
    ASSERT_EQ(documents.size(), 2u) << "the copy has its own document";
    // The order in which the template lists its documents is not relied on: whichever of the two
    // is not the source is the copy.
    CVelzaQuorn4Doc* pCopy = documents[0] == pSource ? documents[1] : documents[0];
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(FrameOf(pCopy), FrameOf(pSource));
    ASSERT_EQ(pCopy->GetScore()->GetParts().size(), 1u) << "a copy of the current part alone";
    EXPECT_EQ(pCopy->GetScore()->GetParts()[0]->GetSystemManager()->GetNumOfNoOssiaStaffs(), 1)
        << "the unticked staff is removed in the copy";
    EXPECT_EQ(pCopy->GetUndoManager()->GetUndoStackLength(), 0);
    EXPECT_EQ(Saved(*pSource), before);
    EXPECT_EQ(pSource->GetUndoManager()->GetUndoStackLength(), nSteps);
    // The same count is 1 in the copy and still 2 in the source, so the unticked staff was removed
    // in one of them alone.
    EXPECT_EQ(pSource->GetScore()->GetParts()[0]->GetSystemManager()->GetNumOfNoOssiaStaffs(), 2);
}

} // namespace
} // namespace vq::test
