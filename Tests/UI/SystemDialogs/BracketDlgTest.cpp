// The bracketing dialog on parts of one, three and four staves, driven by clicks: rows chosen
// in the list, a group set or cleared, the groups repaired as "Groups Correction" wants and
// the barlines broken by the brackets or by staff; the words that come out, the buttons
// enabled by the selection, OK's check with its Retry and Cancel, and the rows' segments as
// pixels. The view's opener writes the words back as one undo step.

#include "UI/SystemDialogs/BracketDlg.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/Model/Part/BracketingInfo.h"
#include "Score/Model/Staff/Staff.h"
#include "Support/PaintCanvas.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/SystemDialogs/ZAZSpacingDlgFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vq::test {
namespace {

using Words = std::vector<uint32_t>;
using Action = std::function<void(QDialog*)>;

QListWidget* StaffList(QDialog* pDialog)
{
    return pDialog->findChild<QListWidget*>("listWidget");
}

// A click on the first row, control-clicks on the others.
void Select(QDialog* pDialog, const std::vector<int>& rows)
{
    // Item rectangles are in the viewport's coordinates, so the clicks go to the viewport and not
    // to the list itself. An empty row list clicks nothing and leaves the selection as it was.
    QListWidget* pList = StaffList(pDialog);
    for (size_t i = 0; i < rows.size(); ++i) {
        const QRect row = pList->visualItemRect(pList->item(rows[i]));
        // The plain click drops whatever was selected before, so the given rows end up as the
        // whole selection; control on the later ones keeps the earlier rows.
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, i == 0 ? Qt::KeyboardModifiers() : Qt::ControlModifier,
                          row.center());
    }
}

// Looks for any QAbstractButton, because the tests click check boxes through it as well as push
// buttons.
void Click(QDialog* pDialog, const char* pszName)
{
    QTest::mouseClick(pDialog->findChild<QAbstractButton*>(pszName), Qt::LeftButton);
}

void PressOk(QDialog* pDialog)
{
    QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Finds push buttons only; a check box's name would give a null pointer here.
bool Enabled(QDialog* pDialog, const char* pszName)
{
    return pDialog->findChild<QPushButton*>(pszName)->isEnabled();
}

class BracketDlgTest : public ::testing::Test
{
protected:
    // A part of n staves of real bars, its names Staff 1, Staff 2, ...
    void MakePart(int nStaves)
    {
        m_pBuilder = std::make_unique<WholeScoreBuilder>();
        auto& grid = m_pBuilder->AddPart(nStaves, 2, "Ensemble");
        for (int row = 0; row < nStaves; ++row) {
            // The names count from 1 and the rows from 0, so row 1 is "Staff 2", the name the
            // message at OK is expected to show.
            grid.Staff(row)->SetNameDirect(CString(QStringLiteral("Staff %1").arg(row + 1).toUtf8().constData()));
            grid.Clef(row, 0, CLEF_TREBLE);
        }
        grid.Time(0, 4, 4);
        grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
        m_pBuilder->PageTemplate(0, 77724, 100584);
        m_pBuilder->Finish();
    }
    // The dialog on a table of these words with the steps; its result.
    int Run(const Words& words, std::deque<ModalDriver::Step> steps)
    {
        // One staff for each word, so that every word given has its row in the table and in the
        // list.
        MakePart(static_cast<int>(words.size()));
        // The table is made on the part just built, and its flags are then replaced one by one, so
        // the case starts from exactly these words whatever the new table held.
        m_pInfo = std::make_unique<CBracketingInfo>(&m_pBuilder->Part(0));
        for (size_t i = 0; i < words.size(); ++i)
            m_pInfo->GetAt(static_cast<int>(i)).m_nFlags = words[i];
        CBracketDlg dialog(m_pInfo.get());
        // Counted before the steps are moved into the driver, which leaves the deque without a
        // count to rely on.
        const size_t nSteps = steps.size();
        // The driver has to exist before DoModal, which blocks until a step closes the dialog.
        ModalDriver driver(std::move(steps));
        const int nResult = dialog.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        // A dialog that closed early would leave steps unrun, and their checks with them; the
        // count turns that into a failure.
        EXPECT_EQ(driver.StepsRun(), static_cast<int>(nSteps));
        return nResult;
    }
    // Reads the table the dialog worked on, also after Cancel: the tests use it to see what the
    // edits left there.
    Words Out() const
    {
        Words words;
        for (int i = 0; i < m_pInfo->GetCount(); ++i)
            words.push_back(m_pInfo->GetAt(i).m_nFlags);
        return words;
    }

    // The table holds a pointer to a part of the builder. Members are destroyed in reverse order,
    // so the table declared second goes before the part it points to.
    std::unique_ptr<WholeScoreBuilder> m_pBuilder;
    std::unique_ptr<CBracketingInfo> m_pInfo;
};

// Each word holds three groupings, one hex digit each: barlines lowest, then brace, then grand
// staff. In a digit, 1 marks a row in a group, 2 adds its start and 4 its end. So 3 is the first
// row, 1 a middle one, 5 the last, 7 a group of a single row and 0 no group. For example 0x307 is
// the first row of a grand staff, without a brace, its barline standing alone.
TEST_F(BracketDlgTest, GroupsSetClearedAndRepairedAsTheWordsSay)
{
    struct Case
    {
        const char* pszName;
        Words in;
        Action act;
        Words out;
        // True when the resulting words fail the check at OK, which brings up the message box.
        bool bFaultAtOk = false;
    };
    // The returned action runs long after this call is over, so it keeps its own copy of the rows;
    // the button name is a literal and outlives both.
    const auto setOn = [](std::vector<int> rows, const char* pszButton) {
        return [rows, pszButton](QDialog* pDialog) {
            Select(pDialog, rows);
            Click(pDialog, pszButton);
        };
    };
    // The correction box starts checked, so one click switches it off before the action changes
    // any group.
    const auto withoutCorrection = [](Action act) {
        return [act](QDialog* pDialog) {
            Click(pDialog, "checkBoxGroupsCorrection");
            act(pDialog);
        };
    };
    // Braces set on rows 0 and 2 show the effect of correction. Without it the rows keep 3 and 5,
    // a first and a last with an ungrouped row between them, and OK objects. With it each becomes
    // a group of its own, 7. Clearing the middle of 3, 1, 5 ends in the same 7, 0, 7. Clearing the
    // barline of row 1 cuts only above it: 3, 1, 5 becomes 7, 3, 5, so rows 1 and 2 stay joined.
    const Case cases[] = {
        {"one staff: brace and grand staff",
         {0x007},
         [](QDialog* pDialog) {
             // A group of one row is first and last at once, 1 + 2 + 4 = 7, so the brace turns
             // 0x007 into 0x077 and the grand staff makes it 0x777.
             Select(pDialog, {0});
             Click(pDialog, "btnBraceSet");
             Click(pDialog, "btnGrandStaffSet");
         },
         {0x777}},
        {"rows 0 and 2 without correction",
         {0x007, 0x007, 0x007},
         withoutCorrection(setOn({0, 2}, "btnBraceSet")),
         {0x037, 0x007, 0x057},
         true},
        {"rows 0 and 2 with correction", {0x007, 0x007, 0x007}, setOn({0, 2}, "btnBraceSet"), {0x077, 0x007, 0x077}},
        {"clearing the middle of three", {0x037, 0x017, 0x057}, setOn({1}, "btnBraceClear"), {0x077, 0x007, 0x077}},
        {"grand staff of three", {0x007, 0x007, 0x007}, setOn({0, 1, 2}, "btnGrandStaffSet"), {0x307, 0x107, 0x507}},
        {"clear selected parts keeps the barlines",
         {0x333, 0x551, 0x007},
         setOn({0, 1}, "btnClearSelectedParts"),
         {0x003, 0x001, 0x007}},
        {"a brace inside a grand staff, corrected",
         {0x307, 0x137, 0x557},
         [](QDialog* pDialog) {
             // Off and on again: switching correction on repairs the groups already in the table.
             // The brace starts at row 1, inside the grand staff, so the grand staff is cut there
             // and its digits go from 3, 1, 5 to 7, 3, 5, while the brace keeps its 3 and 5.
             Click(pDialog, "checkBoxGroupsCorrection");
             Click(pDialog, "checkBoxGroupsCorrection");
         },
         {0x707, 0x337, 0x557}},
        {"a last mark without a group above",
         {0x057, 0x017, 0x057},
         [](QDialog* pDialog) {
             // Row 0 ends a brace that never began, so its 5 becomes 7. That leaves the middle
             // mark in row 1 with nothing above to continue, so its 1 becomes 3, and the 5 in row
             // 2 closes the new pair.
             Click(pDialog, "checkBoxGroupsCorrection");
             Click(pDialog, "checkBoxGroupsCorrection");
         },
         {0x077, 0x037, 0x057}},
        {"| Clear Sel | splits the barline group",
         {0x003, 0x001, 0x005},
         setOn({1}, "btnBarlineClear"),
         {0x007, 0x003, 0x005}},
        {"| Set Sel | joins the barlines",
         {0x007, 0x007, 0x007},
         setOn({0, 1, 2}, "btnBarlineSet"),
         {0x003, 0x001, 0x005}},
        {"Break Barlines by Brackets",
         {0x030, 0x050, 0x000, 0x000},
         [](QDialog* pDialog) { Click(pDialog, "checkBoxByBrackets"); },
         {0x033, 0x055, 0x003, 0x005}},
        {"Break all Barlines by Staff",
         {0x003, 0x001, 0x005},
         [](QDialog* pDialog) { Click(pDialog, "btnBreakBarlinesByStaff"); },
         {0x007, 0x007, 0x007}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A fault at OK is answered with Cancel.
        ScriptedMessageBoxResponder boxes({2});
        // The step captures by reference, which holds because Run returns only after the dialog
        // has closed.
        const int nResult = Run(c.in, {[&](QDialog* pDialog) {
                                    c.act(pDialog);
                                    PressOk(pDialog);
                                }});
        // The result is 1 for OK and 2 for Cancel; cancelling the fault's box cancels the dialog
        // too.
        EXPECT_EQ(nResult, c.bFaultAtOk ? 2 : 1);
        EXPECT_EQ(boxes.Boxes().size(), c.bFaultAtOk ? 1u : 0u) << "the check at OK";
        // Compared in the fault case as well: the dialog edits the table in place, so the
        // uncorrected words 0x037, 0x007, 0x057 are there although it was cancelled.
        EXPECT_EQ(Out(), c.out);
    }
}

TEST_F(BracketDlgTest, OkReportsTheFirstFaultyStaffWithRetryAndCancel)
{
    // A brace over staves 1-2 inside a grand staff over 0-2, and correction switched off.
    const Words in = {0x307, 0x137, 0x557};
    // The first box is answered with Retry (4), the second with Cancel (2), which ends the dialog.
    ScriptedMessageBoxResponder boxes({4, 2});
    std::vector<int> selectedAfterRetry;
    const int nResult = Run(in, {[&](QDialog* pDialog) {
                                Click(pDialog, "checkBoxGroupsCorrection");
                                // Row 0 is selected on purpose: finding row 1 selected afterwards
                                // then shows that Retry moved the selection.
                                Select(pDialog, {0});
                                PressOk(pDialog);
                                // The scripted box answers at once, so the click on OK has already
                                // returned and the dialog is still open here.
                                for (QListWidgetItem* pItem : StaffList(pDialog)->selectedItems())
                                    selectedAfterRetry.push_back(StaffList(pDialog)->row(pItem));
                                PressOk(pDialog);
                            }});
    EXPECT_EQ(nResult, 2) << "Cancel in the box cancels the dialog";
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    CString strExpected;
    // The fault is at row 1, where the brace starts (3) while the grand staff runs on from row 0
    // (1). The text counts staves from 1, hence "2".
    AfxFormatString2(strExpected, CBracketDlg::kIdsErrorAtPart, "2", "Staff 2");
    EXPECT_EQ(boxes.Boxes()[0].text, strExpected.GetString());
    EXPECT_EQ(boxes.Boxes()[0].type, 0x15u) << "error icon, Retry and Cancel";
    EXPECT_EQ(selectedAfterRetry, (std::vector<int>{1})) << "Retry keeps the dialog with the faulty staff selected";
    EXPECT_EQ(Out(), in) << "nothing corrected";
    EXPECT_EQ(Bracket_VerifyBrackets(m_pInfo.get(), 0), 1);
}

TEST_F(BracketDlgTest, ButtonsFollowTheSelectionAndTheBreakByBrackets)
{
    struct State
    {
        // True only when all five brace, grand staff and clear buttons are enabled; false says no
        // more than that at least one is disabled.
        bool bSet;
        bool bBarlineSet;
        bool bBarlineClear;
    };
    std::vector<State> states;
    const auto record = [&states](QDialog* pDialog) {
        states.push_back({Enabled(pDialog, "btnBraceSet") && Enabled(pDialog, "btnBraceClear")
                              && Enabled(pDialog, "btnGrandStaffSet") && Enabled(pDialog, "btnGrandStaffClear")
                              && Enabled(pDialog, "btnClearSelectedParts"),
                          Enabled(pDialog, "btnBarlineSet"), Enabled(pDialog, "btnBarlineClear")});
    };
    // Both flags start at the opposite of what is expected, so a step that never ran cannot pass.
    bool bCorrectionChecked = false;
    bool bByBracketsChecked = true;
    Run({0x003, 0x001, 0x005}, {[&](QDialog* pDialog) {
            bCorrectionChecked = pDialog->findChild<QCheckBox*>("checkBoxGroupsCorrection")->isChecked();
            bByBracketsChecked = pDialog->findChild<QCheckBox*>("checkBoxByBrackets")->isChecked();
            record(pDialog);
            // Three states are recorded in this order: no selection, row 1 selected, and the same
            // selection with the barlines following the brackets.
            Select(pDialog, {1});
            record(pDialog);
            Click(pDialog, "checkBoxByBrackets");
            record(pDialog);
            Click(pDialog, "btnBreakBarlinesByStaff");
            EXPECT_TRUE(pDialog->findChild<QCheckBox*>("checkBoxByBrackets")->isChecked()) << "stays checked";
            QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        }});
    EXPECT_TRUE(bCorrectionChecked);
    EXPECT_FALSE(bByBracketsChecked);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_FALSE(states[0].bSet) << "no selection";
    EXPECT_FALSE(states[0].bBarlineSet);
    EXPECT_TRUE(states[0].bBarlineClear) << "| Clear Sel | stays enabled without a selection";
    EXPECT_TRUE(states[1].bSet);
    EXPECT_TRUE(states[1].bBarlineSet);
    EXPECT_TRUE(states[2].bSet);
    EXPECT_FALSE(states[2].bBarlineSet) << "the brackets decide the barlines";
    EXPECT_FALSE(states[2].bBarlineClear);
}

// A bar that reaches past the column at the top joins the row above, and one that reaches past it
// at the bottom joins the row below.
TEST(BracketDrawer, SegmentsOfEachGroupValue)
{
    // The row 24 pixels high from y 8; the column inside it from x 10 to 20, y 10 to 30.
    const CRect row(0, 8, 40, 32);
    // The column leaves 2 pixels of the row free above and below. Ink at y 9 or y 31 therefore
    // lies in the row but outside the column, where only a bar running on to the neighbouring row
    // can put it.
    const CRect column(10, 10, 20, 30);
    struct Case
    {
        uint32_t nValue;
        int nDrawn;
        bool bInkAtRowTop;
        bool bInkAtRowBottom;
    };
    // 1 runs on both ways, 3 (first) only downwards, 5 (last) only upwards, 7 stays inside the
    // column and 0 draws nothing.
    const Case cases[] = {
        {1, 1, true, true}, {3, 1, false, true}, {5, 1, true, false}, {7, 1, false, false}, {0, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nValue);
        PaintCanvas canvas(40, 40);
        CBracketDrawer drawer{};
        drawer.m_pDC = &canvas.DC();
        drawer.m_rcRow = row;
        drawer.m_rcColumn = column;
        drawer.m_clrFill = 0x00FF00;
        drawer.m_nValue = c.nValue;
        EXPECT_EQ(drawer.DoDrawing(), c.nDrawn);
        // Painting is ended before the pixels are read.
        canvas.Painter().end();
        EXPECT_EQ(canvas.IsInk(15, 9), c.bInkAtRowTop) << canvas.Row(9, 0, 39);
        EXPECT_EQ(canvas.IsInk(15, 31), c.bInkAtRowBottom) << canvas.Row(31, 0, 39);
        EXPECT_EQ(canvas.IsInk(15, 20), c.nDrawn == 1) << "the fill inside the column";
        if (c.nDrawn == 1) {
            EXPECT_EQ(canvas.Pixel(15, 20), qRgb(0, 0xFF, 0)) << "0x00BBGGRR green";
            // The ink may leave the column upwards and downwards but not sideways.
            const QRect ink = canvas.InkBounds();
            EXPECT_GE(ink.left(), 10);
            EXPECT_LE(ink.right(), 20);
        } else {
            EXPECT_EQ(canvas.InkCount(), 0);
        }
    }
}

// The view's opener: OK writes the words back as one step "Change bracketing", Cancel writes
// nothing and leaves no step.
using BracketOpener = SpacingFixture;

TEST_F(BracketOpener, OkIsOneStepAndCancelNone)
{
    const auto brace = [](QDialog* pDialog) {
        Select(pDialog, {0, 1});
        Click(pDialog, "btnBraceSet");
    };
    // Taken before any dialog opens, because the expected words are these with only the brace
    // digit replaced.
    const uint32_t nFirst = Manager().GetStaffRef(0)->GetBracketing();
    const uint32_t nSecond = Manager().GetStaffRef(1)->GetBracketing();
    const uint32_t nThird = Manager().GetStaffRef(2)->GetBracketing();
    // The first staff must start without a brace, or setting one would not show as a change.
    ASSERT_EQ(nFirst & 0x70, 0u);
    // Cancel goes first and must leave the score alone, so the OK round still starts from the
    // words read above.
    for (const bool bOk : {false, true}) {
        SCOPED_TRACE(bOk ? "OK" : "Cancel");
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        {
            ModalDriver driver({[&](QDialog* pDialog) {
                brace(pDialog);
                if (bOk)
                    PressOk(pDialog);
                else
                    Cancel(pDialog);
            }});
            m_pView->OnBracket();
            EXPECT_EQ(driver.StepsRun(), 1);
        }
        if (!bOk) {
            EXPECT_EQ(Save(), before);
            EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
            continue;
        }
        // Clearing 0x70 and adding 0x30 or 0x50 makes the staves first and last of a brace and
        // keeps the other digits: 0x007 would become 0x037 and 0x057.
        EXPECT_EQ(Manager().GetStaffRef(0)->GetBracketing(), (nFirst & ~0x70u) | 0x30u);
        EXPECT_EQ(Manager().GetStaffRef(1)->GetBracketing(), (nSecond & ~0x70u) | 0x50u);
        EXPECT_EQ(Manager().GetStaffRef(2)->GetBracketing(), nThird);
        ExpectOneStep(CBracketingInfo::kIdsChangeBracketing, before, nSteps);
    }
}

} // namespace
} // namespace vq::test
