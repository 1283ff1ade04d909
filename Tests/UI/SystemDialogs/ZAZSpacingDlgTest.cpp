// The spacing dialog opened by the score view on a trio of three lines: a click into a
// distance cell opens its editor, typing moves the staves at once inside one open operation
// per line, Prev/Next and OK commit a line as one undo step, Cancel reverts only the current
// line, "Copy" reaches the following lines or the whole part, and a distance at or below zero
// is held at the smallest step.

#include "UI/SystemDialogs/ZAZSpacingDlgFixture.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/String.h"
#include "Score/Page/ZAZSystem.h"
#include "Support/ScoreWindow.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <string>

namespace vq::test {
namespace {

// The string resource that the test of unreadable text loads and compares with the message box, so
// that the check follows the program's own wording.
constexpr unsigned int kIdsNotAReal = 61713;

// ToShown and FromShown are checked on their own, without a window. One centimetre is 3600 score
// units and one inch 9144, and the dialog counts tenths of either: 4500 / 360 = 12.5 in
// centimetres, 4572 / 914.4 = 5.0 in inches.
TEST(SpacingDialogUnits, LengthsShowInTenthsOfThePageUnit)
{
    struct Case
    {
        int32_t nValue;
        bool bCentimetres;
        double dShown;
    };
    const Case cases[] = {{3600, true, 10.0}, {3600, false, 3.937}, {4500, true, 12.5}, {4572, false, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nValue) + (c.bCentimetres ? " cm" : " in"));
        EXPECT_NEAR(CZAZSpacingDlg::ToShown(c.nValue, c.bCentimetres), c.dShown, 0.001);
        // The way back starts from the full double, not from the rounded text of a field, so here
        // it must return exactly the stored value. Text rounded to one decimal could not do that:
        // 3.9 tenths of an inch is 3566, not 3600.
        EXPECT_EQ(CZAZSpacingDlg::FromShown(CZAZSpacingDlg::ToShown(c.nValue, c.bCentimetres), c.bCentimetres),
                  c.nValue);
    }
}

using SpacingDlgTest = SpacingFixture;

TEST_F(SpacingDlgTest, TheListShowsTheLinesStavesInThePageUnit)
{
    // The distances are set on the part's staff and reach the staves of the lines through the page
    // layout, so RearrangePages has to run before a line is read. The assertion after it confirms
    // that they arrived.
    Manager().GetStaffRef(0)->SetDistances(nullptr, 3600, 3600, 720);
    m_pDocument->GetScore()->RearrangePages(nullptr);
    ASSERT_EQ(LineStaff(0, 0).GetTopDistance(), 3600);
    struct Case
    {
        int nUnits;
        const char* pszTop;
    };
    const Case cases[] = {{1, "10.0"}, {0, "3.9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTop);
        // The unit is changed before the dialog opens, so each case gets a new dialog that fills
        // its list in that unit. The stored 3600 stays the same in both cases; just the text
        // differs, 10.0 against 3.9.
        m_settings.SetPropertyValue_int(CPageInfo::kPropPageUnits, c.nUnits);
        QStringList rows;
        RunSpacing({[&](QDialog* pDialog) {
            // The rows are copied out as text while the dialog is up, because the checks run after
            // OnSpacing has returned and its dialog is closed.
            for (int nRow = 0; nRow < List(pDialog)->count(); ++nRow)
                rows << List(pDialog)->item(nRow)->text();
            Cancel(pDialog);
        }});
        ASSERT_EQ(rows.size(), 2) << "the hidden staff is not on the line";
        // A row is one string with tabs between its six cells: number, name, abbreviation, then
        // the top, bottom and line distances. The column numbers 3, 4 and 5 used by the other
        // tests are indexes into this same order.
        const QStringList cells = rows[1].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 6);
        EXPECT_EQ(cells[0], QStringLiteral("2."));
        EXPECT_EQ(cells[1], QStringLiteral("Cello"));
        EXPECT_EQ(cells[2], QStringLiteral("Vc."));
        EXPECT_EQ(rows[0].split(QLatin1Char('\t'))[3], QString::fromLatin1(c.pszTop));
    }
}

TEST_F(SpacingDlgTest, TypingInACellMovesTheStaffOnThisLineAtOnceAndOkCommits)
{
    // The neighbours that must not move: the other staff on the same line, and the same staff on
    // the next line. Both are read before the dialog runs, to be compared with their values
    // afterwards.
    const int32_t nOtherTop = LineStaff(0, 1).GetTopDistance();
    const int32_t nNextLineTop = LineStaff(1, 0).GetTopDistance();
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    bool bHighlighted = false;
    int32_t nWhileTyping = 0;
    bool bStaysAfterFirstOk = false;
    // The two OK presses are two steps of the driver. The first step types, reads the staff while
    // the dialog is still open (12.5 * 360 = 4500) and closes the cell editor; the second step
    // then finds the same dialog up and closes it.
    RunSpacing({[&](QDialog* pDialog) {
                    bHighlighted = LineHighlighted(true);
                    TypeInCell(pDialog, 0, 3, "12.5");
                    nWhileTyping = LineStaff(0, 0).GetTopDistance();
                    Ok(pDialog);
                    bStaysAfterFirstOk = Edit(pDialog, "lineEditTopDistance")->isHidden();
                },
                [](QDialog* pDialog) { Ok(pDialog); }});
    EXPECT_TRUE(bHighlighted) << "the line and its spacing are drawn while the dialog is up";
    EXPECT_EQ(nWhileTyping, 4500) << "applied while typing";
    EXPECT_TRUE(bStaysAfterFirstOk) << "the first OK only closes the editor";
    EXPECT_FALSE(LineHighlighted(false));
    EXPECT_EQ(LineStaff(0, 0).GetTopDistance(), 4500);
    EXPECT_EQ(LineStaff(0, 1).GetTopDistance(), nOtherTop);
    EXPECT_EQ(LineStaff(1, 0).GetTopDistance(), nNextLineTop);
    ExpectOneStep(CZAZSpacingDlg::kSpacingName, before, nSteps);
}

// In inches 3600 shows as 3.9 tenths, which read back would be 3566: what the user did not
// change keeps its stored length, whatever the rounding of the unit shown.
TEST_F(SpacingDlgTest, ValuesLeftAsShownKeepTheirStoredLengths)
{
    m_settings.SetPropertyValue_int(CPageInfo::kPropPageUnits, 0);
    Manager().GetStaffRef(0)->SetDistances(nullptr, 3600, 3600, 720);
    m_pDocument->GetScore()->RearrangePages(nullptr);
    // The line's own spacing and top offset get the same awkward length as the staff, so that the
    // fields outside the list are covered too. They are set after the first layout and need a
    // second one before they are read.
    Lines()[0]->ChangeSystemDistance(nullptr, 3600, false);
    Lines()[0]->ChangeSystemTopModifier(nullptr, 3600);
    m_pDocument->GetScore()->RearrangePages(nullptr);
    // These guard the starting point: if a length had not arrived as 3600, finding it unchanged at
    // the end would prove nothing about rounding.
    ASSERT_EQ(LineStaff(0, 0).GetBottomDistance(), 3600);
    ASSERT_EQ(Lines()[0]->GetSystemDistance(), 3600);
    ASSERT_EQ(Lines()[0]->GetTopOffset(), 3600);
    RunSpacing({[&](QDialog* pDialog) {
                    TypeInCell(pDialog, 0, 3, "5.0");
                    Ok(pDialog);
                },
                [](QDialog* pDialog) { Ok(pDialog); }});
    EXPECT_EQ(LineStaff(0, 0).GetTopDistance(), 4572) << "typed: half an inch";
    EXPECT_EQ(LineStaff(0, 0).GetBottomDistance(), 3600);
    EXPECT_EQ(LineStaff(0, 0).GetLineDistance(), 720);
    EXPECT_EQ(Lines()[0]->GetSystemDistance(), 3600);
    EXPECT_EQ(Lines()[0]->GetTopOffset(), 3600);
}

// The three cases run one after another on one document. The first two must leave it byte for byte
// as it was, and the case that keeps a change comes last, so its 4500 on the first line is
// measured from an untouched score.
TEST_F(SpacingDlgTest, CancelRevertsOnlyTheCurrentLineAndNothingTypedLeavesNoStep)
{
    enum Mode
    {
        kOkUntouched,
        kCancelOnTheLine,
        kNextThenCancel
    };
    struct Case
    {
        const char* pszName;
        Mode mode;
    };
    const Case cases[] = {{"OK without typing", kOkUntouched},
                          {"Cancel on the line", kCancelOnTheLine},
                          {"Next, then Cancel", kNextThenCancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pContext->SetCurrentSystemIndex(0);
        const int32_t nNextBottom = LineStaff(1, 0).GetBottomDistance();
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        RunSpacing({[&](QDialog* pDialog) {
            if (c.mode == kOkUntouched) {
                Ok(pDialog);
                return;
            }
            TypeInCell(pDialog, 0, 3, "12.5");
            if (c.mode == kNextThenCancel) {
                // Next is pressed with the cell editor still open and no OK before it. That alone
                // must commit the 12.5 on the first line; the 20 typed afterwards belongs to the
                // second line and is what Cancel takes back.
                Press(pDialog, CEMFPrevNextDialog::kIdNextSystem);
                TypeInCell(pDialog, 0, 4, "20");
            }
            Cancel(pDialog);
        }});
        EXPECT_EQ(LineStaff(1, 0).GetBottomDistance(), nNextBottom) << "the current line is reverted";
        if (c.mode != kNextThenCancel) {
            EXPECT_EQ(Save(), before);
            EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
            continue;
        }
        EXPECT_EQ(LineStaff(0, 0).GetTopDistance(), 4500) << "the line left through Next keeps its change";
        ExpectOneStep(CZAZSpacingDlg::kSpacingName, before, nSteps);
    }
}

TEST_F(SpacingDlgTest, CopyReachesTheFollowingLinesOrTheWholePartButNotTheTopOffset)
{
    struct Case
    {
        const char* pszScope;
        bool bFirstLineToo;
    };
    const Case cases[] = {{"Next systems", false}, {"All systems", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszScope);
        m_pContext->SetCurrentSystemIndex(1);
        // Read anew for each case, since both cases work on the same document and the first may
        // have changed it.
        const int32_t nFirstBottom = LineStaff(0, 0).GetBottomDistance();
        const int32_t nFirstSpacing = Lines()[0]->GetSystemDistance();
        const int32_t nOffsets[] = {Lines()[0]->GetTopOffset(), Lines()[2]->GetTopOffset()};
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        RunSpacing({[&](QDialog* pDialog) {
                        TypeInCell(pDialog, 0, 4, "20");
                        // This OK closes the cell editor and leaves the dialog up, so that the
                        // fields outside the list can be typed into next. In score units the typed
                        // values are 20 * 360 = 7200, 5 * 360 = 1800 and 15 * 360 = 5400.
                        Ok(pDialog);
                        Retype(pDialog, "lineEditTopOffset", "5");
                        Retype(pDialog, "lineEditSpacing", "15.0");
                        auto* pScope = pDialog->findChild<QComboBox*>("comboBoxCopySettings");
                        pScope->setCurrentIndex(pScope->findText(QString::fromUtf8(c.pszScope)));
                        // Copy commits by itself: the next step presses Cancel, and yet the copied
                        // values and those of the edited line must still be there afterwards,
                        // together as one undo step.
                        Press(pDialog, CZAZSpacingDlg::kIdCopy);
                    },
                    [](QDialog* pDialog) { Cancel(pDialog); }});
        for (const int nLine : {1, 2}) {
            SCOPED_TRACE(nLine);
            EXPECT_EQ(LineStaff(nLine, 0).GetBottomDistance(), 7200);
            EXPECT_EQ(Lines()[static_cast<size_t>(nLine)]->GetSystemDistance(), 5400)
                << "a spacing above the spin box's range stays as typed";
        }
        EXPECT_EQ(Lines()[1]->GetTopOffset(), 1800);
        EXPECT_EQ(Lines()[2]->GetTopOffset(), nOffsets[1]) << "the top offset stays the line's own";
        EXPECT_EQ(Lines()[0]->GetTopOffset(), nOffsets[0]);
        EXPECT_EQ(LineStaff(0, 0).GetBottomDistance(), c.bFirstLineToo ? 7200 : nFirstBottom);
        EXPECT_EQ(Lines()[0]->GetSystemDistance(), c.bFirstLineToo ? 5400 : nFirstSpacing);
        ExpectOneStep(CZAZSpacingDlg::kSpacingName, before, nSteps);
    }
}

// The smallest step depends on the column. In the line distance it is a hundredth, 0.01 * 360 =
// 3.6, stored as 3; in the top and bottom distances it is a tenth, 0.1 * 360 = 36. Zero and
// negative input must both end there.
TEST_F(SpacingDlgTest, DistancesAtOrBelowZeroAreHeldAtTheSmallestStep)
{
    struct Case
    {
        const char* pszTyped;
        int nColumn;
        int32_t nStored;
    };
    // 0.01 mm for the line distance, 0.1 mm for the others, in score units.
    const Case cases[] = {{"0", 5, 3}, {"-2", 5, 3}, {"0", 3, 36}, {"-0.5", 4, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszTyped) + " in column " + std::to_string(c.nColumn));
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        // Takes the place of the user for message boxes while the text is typed key by key. How
        // many appear is not checked here, just the value that is stored in the end.
        ScriptedMessageBoxResponder boxes;
        RunSpacing({[&](QDialog* pDialog) {
                        TypeInCell(pDialog, 1, c.nColumn, c.pszTyped);
                        Ok(pDialog);
                    },
                    [](QDialog* pDialog) { Ok(pDialog); }});
        const CZAZStaff& staff = LineStaff(0, 1);
        const int32_t nValue = c.nColumn == 3   ? staff.GetTopDistance()
                               : c.nColumn == 4 ? staff.GetBottomDistance()
                                                : staff.GetLineDistance();
        EXPECT_EQ(nValue, c.nStored);
        ExpectOneStep(CZAZSpacingDlg::kSpacingName, before, nSteps);
    }
}

// The text is applied after every key, so "12.5x" has already set 4500 when the letter arrives.
// The letter is reported and changes nothing; with it deleted, the 1 makes the text 12.51, and
// 12.51 * 360 = 4503.6 is stored as 4503.
TEST_F(SpacingDlgTest, TextThatIsNoNumberIsReportedAndTheLastValueStays)
{
    ScriptedMessageBoxResponder boxes;
    int32_t nAfterLetter = 0;
    RunSpacing({[&](QDialog* pDialog) {
        TypeInCell(pDialog, 0, 3, "12.5x");
        nAfterLetter = LineStaff(0, 0).GetTopDistance();
        QTest::keyClick(Edit(pDialog, "lineEditTopDistance"), Qt::Key_Backspace);
        Type(pDialog, "lineEditTopDistance", "1");
        Ok(pDialog);
        Ok(pDialog);
    }});
    // Exactly one box: the letter raises it, while the half-typed "12.", the Backspace and the two
    // OK presses raise none.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString::LoadString_(kIdsNotAReal).GetString());
    EXPECT_EQ(nAfterLetter, 4500) << "the value before the letter";
    EXPECT_EQ(LineStaff(0, 0).GetTopDistance(), 4503) << "12.51 mm";
}

// OK with a field that does not read commits nothing: the dialog stays, and Cancel then takes
// the line back as it was.
TEST_F(SpacingDlgTest, OkWithAFieldThatIsNoNumberCommitsNothing)
{
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    ScriptedMessageBoxResponder boxes;
    // Starts at a value that no undo stack length can have, so a step that never ran cannot pass
    // for an OK that committed nothing.
    int32_t nStepsAfterOk = -1;
    bool bStillUp = false;
    RunSpacing({[&](QDialog* pDialog) {
        TypeInCell(pDialog, 0, 3, "12.5");
        // The first OK closes the cell editor, so that the second, after the spacing has become
        // unreadable, is the one that tries to commit the line and is refused.
        Ok(pDialog);
        Retype(pDialog, "lineEditSpacing", "5x");
        Ok(pDialog);
        nStepsAfterOk = Undo().GetUndoStackLength();
        bStillUp = pDialog->isVisible();
        Cancel(pDialog);
    }});
    EXPECT_FALSE(boxes.Boxes().empty()) << "the field is reported";
    EXPECT_TRUE(bStillUp);
    EXPECT_EQ(nStepsAfterOk, nSteps) << "nothing committed by the refused OK";
    EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
    EXPECT_EQ(Save(), before) << "Cancel took the line back";
}

// -1332 / 360 is -3.7. Rounding to the nearest whole or downwards would both show -4, so -3 can
// come just from dropping the fraction. The field is compared as a number, which leaves its count
// of decimals open.
TEST_F(SpacingDlgTest, ANegativeTopOffsetShowsRoundedTowardZero)
{
    // -3.7 mm.
    Lines()[0]->ChangeSystemTopModifier(nullptr, -1332);
    m_pDocument->GetScore()->RearrangePages(nullptr);
    ASSERT_EQ(Lines()[0]->GetTopOffset(), -1332);
    double dShown = 0;
    RunSpacing({[&](QDialog* pDialog) {
        dShown = Edit(pDialog, "lineEditTopOffset")->text().toDouble();
        Cancel(pDialog);
    }});
    EXPECT_EQ(dShown, -3.0);
}

TEST_F(SpacingDlgTest, OnlyTheDistanceColumnsOpenAnEditorAndResizingClosesIt)
{
    std::vector<int> editorsShown;
    int nSelected = -1;
    bool bClosedByResize = false;
    RunSpacing({[&](QDialog* pDialog) {
        // Every column of the second row is clicked in turn and the visible editors are counted. A
        // count of 1 in columns 4 and 5 also shows that the editor of the column before has
        // closed.
        for (int nColumn = 0; nColumn < CZAZSpacingDlg::kTabs; ++nColumn) {
            ClickCell(pDialog, 1, nColumn);
            int nShown = 0;
            for (const char* pszName : {"lineEditTopDistance", "lineEditBottomDistance", "lineEditLineDistance"})
                nShown += Edit(pDialog, pszName)->isVisible() ? 1 : 0;
            editorsShown.push_back(nShown);
            nSelected = List(pDialog)->currentRow();
        }
        ClickCell(pDialog, 0, 3);
        Type(pDialog, "lineEditTopDistance", "11");
        // The window grows by 40 pixels, and the event loop is run so that the resize is handled
        // before the editor is looked at. With the editor closed this way, a single OK then ends
        // the dialog; 11 * 360 = 3960 must have survived.
        pDialog->resize(pDialog->width() + 40, pDialog->height());
        QCoreApplication::processEvents();
        bClosedByResize = !Edit(pDialog, "lineEditTopDistance")->isVisible();
        Ok(pDialog);
    }});
    EXPECT_EQ(editorsShown, (std::vector<int>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(nSelected, 1) << "a click selects the row";
    EXPECT_TRUE(bClosedByResize);
    EXPECT_EQ(LineStaff(0, 0).GetTopDistance(), 3960) << "the typed value stays";
}

// The expected texts follow from the starting values: 6.4 plus 0.1 is 6.5, 1.69 less 0.01 is 1.68,
// and 0.1 plus 0.1 is 0.2. The stored value must match the text shown after the key, not the
// unrounded length from before it.
TEST_F(SpacingDlgTest, TheArrowKeysStepTheSpinBoxAndApplyItsValue)
{
    ASSERT_EQ(LineStaff(0, 0).GetLineDistance(), 609) << "1.69 mm shown";
    struct Case
    {
        const char* pszName;
        int nColumn;
        const char* pszEditor;
        Qt::Key key;
        const char* pszText;
    };
    const Case cases[] = {
        // 6.35 mm is taken into the editor as 6.4.
        {"top distance up a tenth", 3, "lineEditTopDistance", Qt::Key_Up, "6.5"},
        {"line distance down a hundredth", 5, "lineEditLineDistance", Qt::Key_Down, "1.68"},
        // A spacing of 0 puts the spin box at its lowest step, 0.1.
        {"system spacing up a tenth", -1, "lineEditSpacing", Qt::Key_Up, "0.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        QString strText;
        RunSpacing({[&](QDialog* pDialog) {
            // Column -1 stands for a field outside the list: it has no cell to click and takes the
            // focus directly.
            if (c.nColumn >= 0)
                ClickCell(pDialog, 0, c.nColumn);
            else
                Edit(pDialog, c.pszEditor)->setFocus();
            QTest::keyClick(Edit(pDialog, c.pszEditor), c.key);
            strText = Edit(pDialog, c.pszEditor)->text();
            // The first OK closes an open editor, the second the dialog.
            Ok(pDialog);
            // The system spacing opens no cell editor, so there the first OK already closes the
            // dialog and a second must not be pressed.
            if (pDialog->isVisible())
                Ok(pDialog);
        }});
        EXPECT_EQ(strText, QString::fromLatin1(c.pszText));
        const int32_t nApplied = c.nColumn == 3   ? LineStaff(0, 0).GetTopDistance()
                                 : c.nColumn == 5 ? LineStaff(0, 0).GetLineDistance()
                                                  : Lines()[0]->GetSystemDistance();
        EXPECT_EQ(nApplied, CZAZSpacingDlg::FromShown(QString::fromLatin1(c.pszText).toDouble(), true));
        // Takes the case back and lays the pages out again, so that the next case starts from the
        // original distances.
        ASSERT_TRUE(Undo().Undo());
        m_pDocument->GetScore()->RearrangePages(nullptr);
    }
}

// The view's commands registered here go again at the end, so that later tests of the program
// find the action manager as they would without a score view.
class SpacingCommand : public SpacingFixture
{
protected:
    // Recording has to come before the test body, which may register the view's commands; Remove
    // at the end of the suite works from that record.
    static void SetUpTestSuite() { s_actions.Record(); }
    static void TearDownTestSuite() { s_actions.Remove(); }
    static inline ActionsMadeLater s_actions;
};

TEST_F(SpacingCommand, TheViewsCommandsOpenSpacingAndBracketingOnThisScore)
{
    // The commands are registered just when they are not there yet, as another test in the same
    // program may already have made them.
    if (VQQtActionManager::Get()->GetAction(cmd::kSpacing) == nullptr)
        CVelzaQuorn4View::RegisterActions();
    // The view is made the frame's active one before the actions are refreshed, as they are to be
    // enabled for this score and open their dialogs on it.
    m_pFrame->SetActiveView(m_pView);
    struct Case
    {
        uint32_t nCommand;
        const char* pszTitle;
        int nRows;
    };
    // The row counts differ by the hidden third staff: spacing lists the two staves present on the
    // line, bracketing all three of the part.
    const Case cases[] = {{cmd::kSpacing, "Spacing", 2}, {cmd::kBracket, "Bracketing Options", kStaves}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTitle);
        VQQtAction* pAction = RefreshedAction(c.nCommand);
        ASSERT_NE(pAction, nullptr);
        ASSERT_TRUE(pAction->isEnabled());
        bool bModal = false;
        int nRows = 0;
        // The driver must exist before the action is triggered, because trigger does not return
        // until the modal dialog is closed, and it is this step that closes it.
        ModalDriver driver({[&](QDialog* pDialog) {
            bModal = pDialog->isModal() && pDialog->windowTitle() == QString::fromUtf8(c.pszTitle);
            nRows = List(pDialog)->count();
            Cancel(pDialog);
        }});
        pAction->trigger();
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_TRUE(bModal);
        EXPECT_EQ(nRows, c.nRows);
    }
}

} // namespace
} // namespace vq::test
