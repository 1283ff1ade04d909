// The unify score dialog as command 32853 opens it in a score window: its form holds the seven
// options and the do-not-launch check, the basis choices are there only for what is unified;
// OK gives back the ticked options and bases, Cancel gives nothing back.

#include "Support/ScoreViewCommandFixture.h"

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Support/ModalDriver.h"
#include "Support/ScoreWindow.h"
#include "Support/TransposeDialogSteps.h"
#include "UI/Dialogs/General/UnifyScoreDlg.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <string>

namespace vq::test {
namespace {

// The tests answer a modal dialog from inside: a ModalDriver holds a step that runs on the open
// form, so it has to be built before Trigger or DoModal blocks. The first test opens the dialog
// through the command and checks the form itself. The other two construct the dialog over a
// UnifyScoreDialogData of their own, because the struct is both the starting state of the form and
// the place where OK leaves its answer. Controls are found by the dialog's numeric ids, not by
// object name.
constexpr uint32_t kUnifyScore = 32853;

using UnifyScoreDlgTest = ScoreViewCommandTest;

TEST_F(UnifyScoreDlgTest, TheFormHoldsTheOptionsAndOKHandsThemOver)
{
    // The expectations inside the step count for nothing if the dialog never opens, so this flag
    // is checked after the command returns.
    bool bSeen = false;
    ModalDriver driver({[&](QDialog* pDialog) {
        bSeen = true;
        EXPECT_EQ(pDialog->objectName(), QStringLiteral("CUnifyScoreDlg"));
        EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Unify Score"));
        struct Field
        {
            int nID;
            const char* pszText;
            bool bChecked;
        };
        const Field fields[] = {
            {CUnifyScoreDlg::kIdKeys, "Key signatures", false},
            {CUnifyScoreDlg::kIdTimes, "Time signatures", false},
            {CUnifyScoreDlg::kIdClefs, "Clef signs", false},
            {CUnifyScoreDlg::kIdSpacing, "System, staff and line spacing", false},
            {CUnifyScoreDlg::kIdParse, "Parse for changes", false},
            {CUnifyScoreDlg::kIdTopmostStaff, "Based on Topmost Staffline", true},
            {CUnifyScoreDlg::kIdFirstMeasure, "Based on First Measure", false},
            {CUnifyScoreDlg::kIdActiveSystem, "Based on active System", true},
            {CUnifyScoreDlg::kIdFirstSystem, "Based on 1st System", false},
        };
        for (const Field& field : fields) {
            auto* pButton = ControlOf<QAbstractButton>(pDialog, field.nID);
            // ASSERT_NE leaves only the lambda here, not the test, so the steps below it,
            // including the press of OK, are skipped when a control is missing.
            ASSERT_NE(pButton, nullptr) << field.nID;
            EXPECT_EQ(pButton->text().toStdString(), field.pszText);
            EXPECT_EQ(pButton->isChecked(), field.bChecked) << field.pszText;
        }
        auto* pDoNotLaunch = ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdDoNotLaunch);
        ASSERT_NE(pDoNotLaunch, nullptr);
        EXPECT_EQ(pDoNotLaunch->text().toStdString(), "Do not launch Unify Score after Recognition");
        // Nothing that uses the measure basis is ticked yet, so its radio button is disabled;
        // ticking the key signatures enables it at once, while the dialog is still open.
        EXPECT_FALSE(ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdFirstMeasure)->isEnabled());
        ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdKeys)->click();
        EXPECT_TRUE(ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdFirstMeasure)->isEnabled());
        PressDialogButton(pDialog, QDialogButtonBox::Ok);
    }});
    ASSERT_TRUE(Trigger(kUnifyScore));
    EXPECT_TRUE(bSeen);
    EXPECT_FALSE(driver.TimedOut());
}

TEST_F(UnifyScoreDlgTest, OKGivesBackTheTicksAndTheBases)
{
    UnifyScoreDialogData data;
    ModalDriver driver({[](QDialog* pDialog) {
        // The order of the clicks matters: click() does nothing on a disabled button, so an option
        // is ticked before the basis that belongs to it.
        ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdKeys)->click();
        ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdFirstMeasure)->click();
        ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdSpacing)->click();
        ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdFirstSystem)->click();
        ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdParse)->click();
        ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdDoNotLaunch)->click();
        PressDialogButton(pDialog, QDialogButtonBox::Ok);
    }});
    EXPECT_EQ(CUnifyScoreDlg(data).DoModal(), CDialog::kIdOk);
    EXPECT_EQ(data.nKeys, 1);
    EXPECT_EQ(data.nKeyBasis, 1);
    EXPECT_EQ(data.nSpacing, 1);
    EXPECT_EQ(data.nSpacingBasis, 1);
    EXPECT_EQ(data.nParse, 1);
    EXPECT_EQ(data.nTimes, 0);
    EXPECT_EQ(data.nClefs, 0);
    EXPECT_TRUE(data.bDoNotLaunch);
}

TEST_F(UnifyScoreDlgTest, CancelGivesNothingBack)
{
    UnifyScoreDialogData data;
    // Values other than zero show two things: the form opens from the struct, and Cancel leaves
    // the struct as it was instead of resetting it.
    data.nTimes = 1;
    data.nSpacingBasis = 1;
    ModalDriver driver({[](QDialog* pDialog) {
        EXPECT_TRUE(ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdTimes)->isChecked());
        EXPECT_TRUE(ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdFirstSystem)->isChecked());
        ControlOf<QAbstractButton>(pDialog, CUnifyScoreDlg::kIdClefs)->click();
        PressDialogButton(pDialog, QDialogButtonBox::Cancel);
    }});
    EXPECT_EQ(CUnifyScoreDlg(data).DoModal(), CDialog::kIdCancel);
    // The clef box was ticked on the form, so a zero here means that a click stays in the widgets
    // until OK.
    EXPECT_EQ(data.nClefs, 0);
    EXPECT_EQ(data.nTimes, 1);
    EXPECT_EQ(data.nSpacingBasis, 1);
}

} // namespace
} // namespace vq::test
