// The score view's system dialogs in a score window of one part with three staves on two
// lines, the third staff hidden everywhere: the line's spacing and the staves' groups, each
// dialog driven as a user would. OK is one undo step whose undo gives the bytes before and
// whose redo those after; Cancel changes nothing and leaves no step.

#include "Support/LineDialogFixture.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/BracketingInfo.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Page/ZAZStaff.h"
#include "Support/ModalDriver.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Dialogs/Score/BracketDlg.h"
#include "UI/Dialogs/Score/ZAZSpacingDlg.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Drives two modal dialogs through the view's own commands and checks what they write to the
// score. Each test notes values, saved bytes and undo depth, queues steps in a ModalDriver, then
// calls the command, during which the steps run against the open dialog. The result is read from
// the layout or the staff references. The order matters, because the driver has to exist before
// the command opens the dialog.
constexpr int kStaves = 3;
constexpr int kColumns = 4;

TEST(SpacingDialogUnits, LengthsShowInTenthsOfThePageUnit)
{
    struct Case
    {
        int32_t nValue;
        bool bCentimetres;
        double dShown;
    };
    // A centimetre is 3600 units and an inch 9144, so a tenth is 360 or 914.4 units: 4500 / 360 =
    // 12.5 and 4572 / 914.4 = 5.0.
    const Case cases[] = {{3600, true, 10.0}, {3600, false, 3.937}, {4500, true, 12.5}, {4572, false, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nValue) + (c.bCentimetres ? " cm" : " in"));
        EXPECT_NEAR(CZAZSpacingDlg::ToShown(c.nValue, c.bCentimetres), c.dShown, 0.001);
        // The way back is compared exactly, so opening and confirming a dialog can't shift a
        // stored length by a unit; 3600 shown as about 3.937 tenths of an inch has to return as
        // 3600.
        EXPECT_EQ(CZAZSpacingDlg::FromShown(CZAZSpacingDlg::ToShown(c.nValue, c.bCentimetres), c.bCentimetres),
                  c.nValue);
    }
}

class ScoreViewSystemDialogs : public LineDialogTest
{
protected:
    void BuildScore(WholeScoreBuilder& builder) override
    {
        // Row 2 is hidden in every column below, so the tests read and edit rows 0 and 1 and use
        // row 2 as the staff that stays as it was.
        auto& grid = builder.AddPart(kStaves, kColumns, "Trio");
        // Two columns to a line, the first line indented, on a page with the default margins.
        for (int column = 0; column < kColumns; ++column) {
            // Three columns would need 75000 of the 77724 page width before margins are taken off,
            // so the four columns break into two lines of two.
            grid.Width(column, 25000);
            grid.Measure(2, column)->Show(nullptr, false);
        }
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Clef(2, 0, CLEF_TREBLE).Time(0, 4, 4);
        grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
        grid.Chord(1, 2, 0, 0, 4, 0, {0x88002});
        // At 9144 units to the inch this is a page of 8.5 by 11 inches.
        builder.PageTemplate(0, 77724, 100584);
    }
    void SetUp() override
    {
        ScoreViewHitTest::SetUp();
        // The numbers typed in the tests count as tenths of a centimetre, 12.5 giving 4500; in
        // tenths of an inch the same entry would give 11430.
        m_settings.SetPropertyValue_int(CPageInfo::kPropPageUnits, 1);
        ASSERT_GE(Lines().size(), 2u) << "the fixture needs two lines";
    }

    // Both indexes count from 0 and aren't range-checked. The staff is looked up on each call, so
    // a check made after a dialog reads the layout as it is then.
    const CZAZStaff& LineStaff(int nLine, int nStaff) const
    {
        return *Lines()[static_cast<size_t>(nLine)]->GetStaves()[static_cast<size_t>(nStaff)];
    }
    // The dialogs' controls have their decimal ID as Qt object name. An ID that is absent, or
    // belongs to another widget type, makes findChild return null, which these helpers dereference
    // at once.
    static void Check(QDialog* pDialog, int nID, bool bChecked)
    {
        pDialog->findChild<QCheckBox*>(QString::number(nID))->setChecked(bChecked);
    }
    static void Choose(QDialog* pDialog, int nID, int nIndex)
    {
        pDialog->findChild<QComboBox*>(QString::number(nID))->setCurrentIndex(nIndex);
    }
    static QDoubleSpinBox* Real(QDialog* pDialog, int nID)
    {
        return pDialog->findChild<QDoubleSpinBox*>(QString::number(nID));
    }
    // In these tests button 1 is OK and button 2 is Cancel.
    static void Press(QDialog* pDialog, int nID) { pDialog->findChild<QPushButton*>(QString::number(nID))->click(); }
};

TEST_F(ScoreViewSystemDialogs, SpacingWritesTheTypedValueOnTheLineOnly)
{
    const int32_t nOtherTop = LineStaff(0, 1).GetTopDistance();
    const int32_t nNextLineTop = LineStaff(1, 0).GetTopDistance();
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    bool bHighlighted = false;
    {
        ModalDriver driver({[&](QDialog* pDialog) {
            // Sampled inside the step because OnSpacing returns only after the dialog has closed,
            // when the highlight has to be gone.
            bHighlighted = LineHighlighted(true);
            QDoubleSpinBox* pTop = Real(pDialog, CZAZSpacingDlg::StaffFieldId(0, CZAZSpacingDlg::kTop));
            // The tolerance admits a value rounded to one decimal, which can be off by 0.05.
            EXPECT_NEAR(pTop->value(), CZAZSpacingDlg::ToShown(LineStaff(0, 0).GetTopDistance(), true), 0.051);
            pTop->setValue(12.5);
            Press(pDialog, 1);
        }});
        m_pView->OnSpacing();
    }
    EXPECT_TRUE(bHighlighted) << "the line and its spacing are drawn while the dialog is up";
    EXPECT_FALSE(LineHighlighted(false));
    EXPECT_EQ(LineStaff(0, 0).GetTopDistance(), 4500);
    EXPECT_EQ(LineStaff(0, 1).GetTopDistance(), nOtherTop);
    EXPECT_EQ(LineStaff(1, 0).GetTopDistance(), nNextLineTop);
    ExpectOneStep(CZAZSpacingDlg::kSpacingName, before, nSteps);
}

TEST_F(ScoreViewSystemDialogs, SpacingCopiesToTheFollowingLinesOrTheWholePart)
{
    struct Case
    {
        const char* label;
        int nScope;
        bool bFirstLineToo;
    };
    const Case cases[] = {
        {"Next systems", CZAZSpacingDlg::kCopyNext, false},
        {"All systems", CZAZSpacingDlg::kCopyAll, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starting from the second and last line tells the scopes apart: "Next systems" must not
        // reach back to the first line, while "All systems" must.
        m_pContext->SetCurrentSystemIndex(1);
        // Read anew for each case, since both cases work on the same score and the first one
        // changes it.
        const int32_t nFirstBottom = LineStaff(0, 0).GetBottomDistance();
        const int32_t nFirstOffset = Lines()[0]->GetTopOffset();
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        {
            ModalDriver driver(
                {[](QDialog* pDialog) {
                     // 20.0 is stored as 7200 and the offset of 5.0 below as 1800.
                     Real(pDialog, CZAZSpacingDlg::StaffFieldId(0, CZAZSpacingDlg::kBottom))->setValue(20.0);
                     Real(pDialog, CZAZSpacingDlg::kIdTopOffset)->setValue(5.0);
                 },
                 [&c](QDialog* pDialog) {
                     Choose(pDialog, CZAZSpacingDlg::kIdCopyScope, c.nScope);
                     Press(pDialog, CZAZSpacingDlg::kIdCopy);
                 },
                 [](QDialog* pDialog) { Press(pDialog, 2); }});
            m_pView->OnSpacing();
            EXPECT_EQ(driver.StepsRun(), 3) << "the dialog stays after a copy";
        }
        EXPECT_EQ(LineStaff(1, 0).GetBottomDistance(), 7200);
        EXPECT_EQ(Lines()[1]->GetTopOffset(), 1800);
        EXPECT_EQ(LineStaff(0, 0).GetBottomDistance(), c.bFirstLineToo ? 7200 : nFirstBottom);
        EXPECT_EQ(Lines()[0]->GetTopOffset(), nFirstOffset) << "the top offset stays the line's own";
        ExpectOneStep(CZAZSpacingDlg::kSpacingName, before, nSteps);
    }
}

TEST_F(ScoreViewSystemDialogs, SpacingWithoutChangeOrCancelledLeavesNoStep)
{
    const std::vector<std::pair<const char*, ModalDriver::Step>> cases = {
        {"OK unchanged", [](QDialog* pDialog) { Press(pDialog, 1); }},
        {"Cancel after typing",
         [](QDialog* pDialog) {
             Real(pDialog, CZAZSpacingDlg::StaffFieldId(1, CZAZSpacingDlg::kLineDistance))->setValue(3.0);
             Press(pDialog, 2);
         }},
    };
    for (const auto& [label, step] : cases) {
        SCOPED_TRACE(label);
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        {
            ModalDriver driver({step});
            m_pView->OnSpacing();
        }
        EXPECT_EQ(Save(), before);
        // Checked besides the bytes, because a step that changes nothing would leave the bytes
        // equal and still lengthen the undo stack.
        EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
    }
}

TEST_F(ScoreViewSystemDialogs, BracketingOkIsOneStepAndCancelNone)
{
    // Shared by both runs, so Cancel has to discard exactly the edits that OK later keeps.
    const auto brace = [](QDialog* pDialog) {
        Choose(pDialog, CBracketDlg::FieldId(0, CBracketDlg::kBrace), 2);
        Choose(pDialog, CBracketDlg::FieldId(1, CBracketDlg::kBrace), 3);
    };
    const uint32_t nFirst = Manager().GetStaffRef(0)->GetBracketing();
    const uint32_t nSecond = Manager().GetStaffRef(1)->GetBracketing();
    const uint32_t nThird = Manager().GetStaffRef(2)->GetBracketing();
    // Bits 0x70 hold the brace choice. They start at zero on the first staff, so the value found
    // there after OK must come from the dialog.
    ASSERT_EQ(nFirst & 0x70, 0u);
    {
        SCOPED_TRACE("Cancel");
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        ModalDriver driver({[&](QDialog* pDialog) {
            brace(pDialog);
            Press(pDialog, 2);
        }});
        m_pView->OnBracket();
        EXPECT_EQ(Save(), before);
        EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
    }
    SCOPED_TRACE("OK");
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    {
        ModalDriver driver({[&](QDialog* pDialog) {
            brace(pDialog);
            Press(pDialog, 1);
        }});
        m_pView->OnBracket();
    }
    // The list index isn't the stored value: entry 2 is kept as 0x30 and entry 3 as 0x50. The bits
    // outside 0x70 must survive. Comparing with the values read at the start works because the
    // cancelled run changed nothing.
    EXPECT_EQ(Manager().GetStaffRef(0)->GetBracketing(), (nFirst & ~0x70u) | 0x30u);
    EXPECT_EQ(Manager().GetStaffRef(1)->GetBracketing(), (nSecond & ~0x70u) | 0x50u);
    EXPECT_EQ(Manager().GetStaffRef(2)->GetBracketing(), nThird);
    ExpectOneStep(CBracketingInfo::kIdsChangeBracketing, before, nSteps);
}

} // namespace
} // namespace vq::test
