// The format score dialog driven as a user drives it: the enable groups follow their boxes,
// "Find Optimal" proposes the opener's scale, the lengths show in the opener's unit, "Fit to
// page" ends without taking anything, a negative length keeps the dialog open with the range
// message, and the automatic form only scales.

#include "UI/Dialogs/Score/FormatScoreDlg.h"

#include "Score/Pagging/PageDialogData.h"
#include "Support/DialogControls.h"
#include "Support/ModalDriver.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <deque>

namespace vq {
namespace {

using test::ModalDriver;
using test::Named;
using test::Press;

// The dialog as the opener fills it: lengths in centimetres.
void Fill(CFormatScoreDlg& dialog)
{
    dialog.m_nMeasuresPerSystem = 4;
    // The division is done in floating point and gives 1.27, the text the first test expects in
    // the indent edit; with an integer divisor it would give 1.
    dialog.m_dIndent = 4572 / 3600.0;
    dialog.m_dOverStaff = 1.0;
    dialog.m_dBelowStaff = 1.5;
    dialog.m_dBetweenSystems = 2.0;
    dialog.m_strUnit = CString("cm");
    // Differs from the 100 that the scale box starts on, so taking over the proposal shows as a
    // change.
    dialog.m_nOptimalScale = 50;
}

} // namespace

TEST(FormatScoreDlgTest, TheGroupsFollowTheirBoxesAndFindOptimalProposesTheScale)
{
    CFormatScoreDlg dialog;
    Fill(dialog);
    // The driver has to exist before DoModal, which returns only once the dialog has ended. The
    // step therefore works on the open dialog from inside that call, and the members are checked
    // after it.
    ModalDriver driver({[](QDialog* pDialog) {
        EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Format Score"));
        EXPECT_FALSE(Named(pDialog, "btnOpenPageSetup")->isVisibleTo(pDialog));
        EXPECT_EQ(Named<QLineEdit>(pDialog, "lineEditIndent")->text(), QStringLiteral("1.27"));
        for (const char* pszUnit :
             {"labelUnitIndent", "labelUnitOverStaff", "labelUnitBelowStaff", "labelUnitBetweenSystems"})
            EXPECT_EQ(Named<QLabel>(pDialog, pszUnit)->text(), QStringLiteral("cm")) << pszUnit;
        EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxMeasures")->maximum(), 10);
        EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxScale")->minimum(), 10);
        EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxScale")->maximum(), 300);
        // Each box switches its group and only its group.
        struct Group
        {
            const char* pszBox;
            std::vector<const char*> members;
        };
        const Group groups[] = {
            {"checkBoxNumOfMeasures", {"spinBoxMeasures"}},
            {"checkBoxSetupSpacing",
             {"lineEditOverStaff", "lineEditBelowStaff", "lineEditBetweenSystems", "labelOverStaff", "labelBelowStaff",
              "labelBetweenSystems", "labelUnitOverStaff", "labelUnitBelowStaff", "labelUnitBetweenSystems"}},
            {"checkBoxSetupIndents", {"lineEditIndent", "labelIndent", "labelUnitIndent"}},
            {"checkBoxScaleScore", {"spinBoxScale", "btnFingOptimal", "labelPercent"}},
        };
        // The boxes stay on after their turn. When the scale group is checked for being disabled,
        // the three boxes before it are already ticked, which shows that none of them switched it.
        for (const Group& group : groups) {
            SCOPED_TRACE(group.pszBox);
            for (const char* pszMember : group.members)
                EXPECT_FALSE(Named(pDialog, pszMember)->isEnabled()) << pszMember;
            Named<QCheckBox>(pDialog, group.pszBox)->click();
            for (const char* pszMember : group.members)
                EXPECT_TRUE(Named(pDialog, pszMember)->isEnabled()) << pszMember;
        }
        // A second click turns the indents box off again. Its unit label is disabled while the one
        // for the staff distance stays usable, and m_nSetupIndents must come out as 0 below.
        Named<QCheckBox>(pDialog, "checkBoxSetupIndents")->click();
        EXPECT_FALSE(Named(pDialog, "labelUnitIndent")->isEnabled());
        EXPECT_TRUE(Named(pDialog, "labelUnitOverStaff")->isEnabled());
        EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxScale")->value(), 100);
        Named<QPushButton>(pDialog, "btnFingOptimal")->click();
        EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxScale")->value(), 50);
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    EXPECT_EQ(dialog.DoModal(), CDialog::kIdOk);
    EXPECT_FALSE(driver.TimedOut());
    // The 50 arrives by way of the spin box, where the click on btnFingOptimal put it. The flags
    // after it mirror the boxes as OK found them.
    EXPECT_EQ(dialog.m_nScale, 50);
    EXPECT_EQ(dialog.m_nScaleScore, 1);
    EXPECT_EQ(dialog.m_nSetMeasures, 1);
    EXPECT_EQ(dialog.m_nSetupSpacing, 1);
    EXPECT_EQ(dialog.m_nSetupIndents, 0);
    EXPECT_EQ(dialog.m_nApplyPunctuation, 0);
    EXPECT_STREQ(dialog.m_strUnit.GetString(), "cm");
}

TEST(FormatScoreDlgTest, FitToPageEndsWithoutTakingTheFields)
{
    CFormatScoreDlg dialog;
    Fill(dialog);
    ModalDriver driver({[](QDialog* pDialog) {
        Named<QCheckBox>(pDialog, "checkBoxSetupIndents")->click();
        // setText changes the edit even though the spacing box is unticked and the edit disabled.
        // The 3 differs from the 1.0 set by Fill, which the member must still hold afterwards.
        Named<QLineEdit>(pDialog, "lineEditOverStaff")->setText(QStringLiteral("3"));
        Named<QPushButton>(pDialog, "btnFitToPage")->click();
    }});
    EXPECT_EQ(dialog.DoModal(), CFormatScoreDlg::kIdFitToPage);
    EXPECT_DOUBLE_EQ(dialog.m_dOverStaff, 1.0);
}

TEST(FormatScoreDlgTest, ANegativeLengthKeepsTheDialogOpen)
{
    CFormatScoreDlg dialog;
    Fill(dialog);
    // Must be in place before DoModal, because the range message comes up while the dialog is
    // still running; the recorded boxes are read after it ends.
    test::ScriptedMessageBoxResponder messages;
    ModalDriver driver({[](QDialog* pDialog) {
                            Named<QCheckBox>(pDialog, "checkBoxSetupIndents")->click();
                            Named<QLineEdit>(pDialog, "lineEditIndent")->setText(QStringLiteral("-1"));
                            Press(pDialog, QDialogButtonBox::Ok);
                        },
                        [](QDialog* pDialog) {
                            // Still open after the refusal.
                            EXPECT_EQ(pDialog->objectName(), QStringLiteral("CFormatScoreDlg"));
                            Named<QLineEdit>(pDialog, "lineEditIndent")->setText(QStringLiteral("0.5"));
                            Press(pDialog, QDialogButtonBox::Ok);
                        }});
    EXPECT_EQ(dialog.DoModal(), CDialog::kIdOk);
    // Two steps run mean that the first OK was refused and the second taken. One recorded box
    // means that 0.5 passed without another message.
    EXPECT_EQ(driver.StepsRun(), 2);
    ASSERT_EQ(messages.Boxes().size(), 1u);
    // The range prompt with the bounds.
    EXPECT_EQ(messages.Boxes().front().text, "Please enter an real value beetween 0 and 100");
    EXPECT_DOUBLE_EQ(dialog.m_dIndent, 0.5);
    EXPECT_EQ(dialog.m_nSetupIndents, 1);
}

TEST(FormatScoreDlgTest, TheAutomaticFormOnlyScales)
{
    CFormatScoreDlg dialog;
    Fill(dialog);
    // Called without DoModal and without a driver, so the scale has to come from m_nOptimalScale
    // as Fill set it, not from a spin box.
    dialog.AutoOptimalScale();
    EXPECT_EQ(dialog.m_nScaleScore, 1);
    EXPECT_EQ(dialog.m_nScale, 50);
    // One sum checks four flags at once; as flags of 0 or 1 they add up to 0 just when all four
    // are off.
    EXPECT_EQ(dialog.m_nSetMeasures + dialog.m_nSetupIndents + dialog.m_nSetupSpacing + dialog.m_nApplyPunctuation, 0);
}

} // namespace vq
