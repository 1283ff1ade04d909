// The relink dialog opened by the score view on a quartet whose second and fourth staves are
// hidden everywhere, its lines of four, four and three bars: checks clicked as a user clicks
// them re-link the line's staves as one undo step, a wrong count is refused with a message,
// "Merge with" joins lines of equal bars, a move with changed checks asks first, and the
// view's command shows the dialog modal over the highlighted line.

#include "UI/SystemDialogs/RelinkDlg.h"

#include "UI/SystemDialogs/RelinkDlgFixture.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Support/ScoreWindow.h"
#include "Support/ScriptedCheckedMessageBox.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

using RelinkDlgTest = RelinkFixture;

TEST_F(RelinkDlgTest, OkRelinksTheLinesStavesToTheCheckedOnesInOneStep)
{
    ASSERT_EQ(ShownRows(0), (std::vector<int>{0, 2}));
    struct Case
    {
        const char* pszScope;
        int nScope;
        std::vector<int> secondLine;
    };
    // The first line changes in both cases. "System" leaves the second line at rows 0 and 2, while
    // "System +" carries the new choice on to it.
    const Case cases[] = {
        {"System", 0, {0, 2}},
        {"System +", 1, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszScope);
        // Both cases expect the same checks on opening, so the first case's change has to be gone
        // again before the second one starts.
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        std::vector<bool> checksBefore;
        RunRelink({[&](QDialog* pDialog) {
            checksBefore = Checks(pDialog);
            // Unchecking row 2 and checking row 3 keeps the count at two, the number of staves the
            // line shows; any other count would be refused.
            ClickCheck(pDialog, 2);
            ClickCheck(pDialog, 3);
            ChooseScope(pDialog, c.pszScope);
            Ok(pDialog);
        }});
        EXPECT_EQ(checksBefore, (std::vector<bool>{true, false, true, false}));
        EXPECT_EQ(ShownRows(0), (std::vector<int>{0, 3}));
        EXPECT_EQ(ShownRows(1), c.secondLine);
        ExpectOneStep(CRelinkDlg::kRelinkName, before, nSteps);
    }
}

TEST_F(RelinkDlgTest, AnotherCountOfChecksIsRefusedAndTheDialogStays)
{
    struct Case
    {
        const char* pszName;
        std::vector<int> clicks;
        unsigned int nMessage;
        const char* pszCount;
    };
    // Two rows are checked at the start. Clicking row 1 makes three, one too many, so the message
    // asks to uncheck 1. Clicking rows 0 and 2 leaves none, so it asks for 2 more.
    const Case cases[] = {
        {"a third row", {1}, CRelinkDlg::kIdsUncheckSome, "1"},
        {"none", {0, 2}, CRelinkDlg::kIdsCheckMore, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        // A fresh responder for each case keeps the count of boxes to that case.
        ScriptedMessageBoxResponder boxes;
        bool bStillOpen = false;
        RunRelink({[&](QDialog* pDialog) {
                       for (const int nRow : c.clicks)
                           ClickCheck(pDialog, nRow);
                       Ok(pDialog);
                   },
                   [&](QDialog* pDialog) {
                       // This step runs on whatever dialog is up after OK; the title shows that it
                       // is still the relink dialog. Cancel then ends the run, as the refused OK
                       // did not.
                       bStillOpen = pDialog->windowTitle() == QStringLiteral("Re-link parts");
                       Cancel(pDialog);
                   }});
        EXPECT_TRUE(bStillOpen);
        // The expected text is formatted from the same string resource with the missing or surplus
        // count, so the test doesn't depend on its wording.
        CString strExpected;
        AfxFormatString1(strExpected, c.nMessage, c.pszCount);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, strExpected.GetString());
        // Neither the saved bytes nor the undo stack may change: a refused OK leaves no empty step
        // behind.
        EXPECT_EQ(Save(), before);
        EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
    }
}

TEST_F(RelinkDlgTest, MergeWithJoinsTheNextLineOnlyWhenTheBarsAreEqual)
{
    ASSERT_EQ(LineBars(), (std::vector<int>{4, 4, 3})) << "the fixture's lines";
    {
        SCOPED_TRACE("four and three");
        // The second line has four bars and the line after it three, which makes the unequal pair.
        m_pContext->ChangeToNextSystem();
        const int nLine = m_pContext->GetCurrentSystemIndex();
        const int32_t nSteps = Undo().GetUndoStackLength();
        ScriptedMessageBoxResponder boxes;
        RunRelink({[&](QDialog* pDialog) {
            Merge(pDialog);
            // With the merge box checked, the button for the next line joins that line instead of
            // just moving to it. When the bars differ it does neither and shows one message.
            Press(pDialog, CEMFPrevNextDialog::kIdNextSystem);
            Cancel(pDialog);
        }});
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, CString::LoadString_(61471).GetString());
        EXPECT_EQ(m_pContext->GetCurrentSystemIndex(), nLine) << "no move";
        EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
        EXPECT_EQ(LineBars(), (std::vector<int>{4, 4, 3}));
        // Back to the first line, so that the next block starts on the pair of four and four.
        m_pContext->ChangeToPrevSystem();
    }
    {
        SCOPED_TRACE("four and four");
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        std::vector<bool> checksAfter;
        RunRelink({[&](QDialog* pDialog) {
            Merge(pDialog);
            Press(pDialog, CEMFPrevNextDialog::kIdNextSystem);
            // The dialog stays open after the merge, and its list is read here to show that it was
            // filled anew from the enlarged part.
            checksAfter = Checks(pDialog);
            Cancel(pDialog);
        }});
        // The line's bars take the next line's staves below its own, in new rows where the
        // hidden ones do not reach.
        EXPECT_EQ(LineBars(), (std::vector<int>{4, 3}));
        EXPECT_GT(Manager().GetNumOfStaffs(), kStaves);
        EXPECT_EQ(checksAfter.size(), static_cast<size_t>(Manager().GetNumOfNoOssiaStaffs())) << "read again";
        // The merge is done at once and not on OK: its step is on the stack although the dialog
        // was cancelled. Without that step the undo below would hit something else, hence the
        // ASSERT.
        ASSERT_EQ(Undo().GetUndoStackLength(), nSteps + 1);
        EXPECT_EQ(Undo().GetLastOperation()->GetNameID(), CRelinkDlg::kMergeName);
        ASSERT_TRUE(Undo().Undo());
        // The pages are arranged again after the undo, before LineBars counts the bars of their
        // lines.
        m_pDocument->GetScore()->RearrangePages(nullptr);
        EXPECT_EQ(LineBars(), (std::vector<int>{4, 4, 3}));
        EXPECT_EQ(Manager().GetNumOfStaffs(), kStaves);
        EXPECT_EQ(Save(), before);
    }
}

TEST_F(RelinkDlgTest, AMoveAfterChangedChecksAsksAndCancelKeepsThem)
{
    // The test relies on this setting being 0, which makes the dialog ask; the question box
    // counted below depends on it.
    ASSERT_EQ(m_settings.GetPropertyValue_int(CVelzaQuorn4App::kPropPrevNextAnswer), 0) << "ask, as declared";
    // The scripted answer is the third button, which has to act as a cancel: neither the move nor
    // the change of checks goes through.
    ScriptedCheckedMessageBox question({{CCheckedMessageBox::kIdThirdButton, false}});
    const CZAZSystem* pLine = m_pContext->GetCurrentSystem();
    std::vector<bool> checksAfter;
    RunRelink({[&](QDialog* pDialog) {
        // Checking row 1 is the pending change that brings up the question. It must survive the
        // cancelled move, giving true, true, true, false.
        ClickCheck(pDialog, 1);
        Press(pDialog, CEMFPrevNextDialog::kIdNextSystem);
        checksAfter = Checks(pDialog);
        Cancel(pDialog);
    }});
    ASSERT_EQ(question.Boxes().size(), 1u);
    EXPECT_EQ(question.Boxes()[0].text, CString::LoadString_(CEMFPrevNextDialog::kIdsChangesPending).GetString());
    EXPECT_EQ(m_pContext->GetCurrentSystem(), pLine);
    EXPECT_EQ(checksAfter, (std::vector<bool>{true, true, true, false}));
}

// Choosing the string combo's last item on a name cell edits the dialog's voice table in the
// instrument templates dialog; OK gives the edited table back and the item stays chosen.
TEST_F(RelinkDlgTest, TheStringCombosLastItemEditsTheVoices)
{
    // The values live outside the steps because each of the three steps is a separate function and
    // the dialog is closed when they are compared.
    int nBefore = 0;
    int nAfter = 0;
    int nChosen = -1;
    CRelinkDlg* pRelink = nullptr;
    RunRelink({[&](QDialog* pDialog) {
                   pRelink = dynamic_cast<CRelinkDlg*>(static_cast<VQQtDialog*>(pDialog)->GetDialog());
                   // ASSERT leaves only this lambda and not the test.
                   ASSERT_NE(pRelink, nullptr);
                   nBefore = pRelink->m_voices.GetCount();
                   // Column 1 makes the current cell a name cell, for which the last item means
                   // editing the voices.
                   pRelink->m_cell.x = 1;
                   auto* pCombo = pDialog->findChild<QComboBox*>(QStringLiteral("comboBoxString"));
                   // Choosing the item opens a second modal dialog. The zero timer puts that off
                   // until this step has returned, so the driver can run its next step on the new
                   // dialog.
                   QTimer::singleShot(0, pDialog, [pCombo] { pCombo->setCurrentIndex(pCombo->count() - 1); });
               },
               [](QDialog* pTemplates) {
                   EXPECT_EQ(pTemplates->objectName(), QStringLiteral("CInstrumentTemplatesDlg"));
                   QTest::mouseClick(pTemplates->findChild<QPushButton*>(QStringLiteral("btnAdd")), Qt::LeftButton);
                   Ok(pTemplates);
                   Ok(pTemplates);
               },
               [&](QDialog* pDialog) {
                   auto* pCombo = pDialog->findChild<QComboBox*>(QStringLiteral("comboBoxString"));
                   pCombo->hidePopup();
                   // pRelink is still valid, since the relink dialog stayed open below the
                   // templates dialog. Its table now has the entry added there.
                   nAfter = pRelink->m_voices.GetCount();
                   nChosen = pCombo->currentIndex();
                   // The cell is put back before the dialog is closed.
                   pRelink->m_cell.x = 0;
                   Cancel(pDialog);
               }});
    EXPECT_EQ(nAfter, nBefore + 1);
    EXPECT_EQ(nChosen, 2);
}

// The view's commands registered here go again at the end, so that later tests of the program
// find the action manager as they would without a score view.
class RelinkCommand : public RelinkFixture
{
protected:
    // The suite's hooks are static and run once for all its tests, so the record they share has to
    // be static too.
    static void SetUpTestSuite() { s_actions.Record(); }
    static void TearDownTestSuite() { s_actions.Remove(); }
    static inline ActionsMadeLater s_actions;
};

TEST_F(RelinkCommand, ShowsTheDialogModalOverTheHighlightedLine)
{
    // The commands are registered only when the action is missing, which avoids a second
    // registration in the same program.
    if (VQQtActionManager::Get()->GetAction(cmd::kRelink) == nullptr)
        CVelzaQuorn4View::RegisterActions();
    // The view is made the active one before the action is refreshed, and the action must then
    // come out enabled: trigger does nothing on a disabled action.
    m_pFrame->SetActiveView(m_pView);
    VQQtAction* pAction = RefreshedAction(cmd::kRelink);
    ASSERT_NE(pAction, nullptr);
    ASSERT_TRUE(pAction->isEnabled());
    bool bModal = false;
    bool bHighlighted = false;
    int nRows = 0;
    // As in RunRelink, the driver comes before the trigger, which blocks until the dialog is
    // closed.
    ModalDriver driver({[&](QDialog* pDialog) {
        bModal = pDialog->isModal() && pDialog->windowTitle() == QStringLiteral("Re-link parts");
        // The highlight can be seen only while the dialog is up, so it is read in the step; after
        // the run it must be gone.
        bHighlighted = LineHighlighted();
        nRows = static_cast<int>(Checks(pDialog).size());
        Cancel(pDialog);
    }});
    pAction->trigger();
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_TRUE(bModal);
    EXPECT_TRUE(bHighlighted);
    EXPECT_EQ(nRows, 4);
    EXPECT_FALSE(LineHighlighted());
}

// A part of one staff: its only row is checked, and unchecking it is refused.
class OneStaffRelink : public RelinkFixture
{
protected:
    // This replaces the quartet, so the fixture's constants for staves and columns don't apply to
    // this score.
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(1, 2, "Solo");
        grid.Width(0, 20000).Width(1, 20000).Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
        builder.PageTemplate(0, 77724, 100584);
    }
};

TEST_F(OneStaffRelink, UncheckingTheOnlyRowAsksForOne)
{
    ScriptedMessageBoxResponder boxes;
    std::vector<bool> checks;
    RunRelink({[&](QDialog* pDialog) {
                   checks = Checks(pDialog);
                   // This leaves none of one row checked. OK then asks for 1 more, by the same
                   // rule that asks for 2 in the quartet, and the second step closes the dialog
                   // that stayed open.
                   ClickCheck(pDialog, 0);
                   Ok(pDialog);
               },
               [&](QDialog* pDialog) { Cancel(pDialog); }});
    EXPECT_EQ(checks, (std::vector<bool>{true}));
    CString strExpected;
    AfxFormatString1(strExpected, CRelinkDlg::kIdsCheckMore, "1");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, strExpected.GetString());
}

} // namespace
} // namespace vq::test
