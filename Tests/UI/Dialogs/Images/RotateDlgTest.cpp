// The rotate dialog driven as a user drives it: it opens on 45 degrees with "Expand image",
// "Clip image" and OK give mode 0, an angle comes back with all its digits, text that is no
// number keeps it open, and Cancel gives nothing back.

#include "UI/Dialogs/Images/RotateDlg.h"

#include "Support/ModalDriver.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::ModalDriver;

// Clicks a standard button of the open dialog. Neither lookup is checked for null, so the box must
// keep the object name "buttonBox" and hold the button asked for.
void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
}

TEST(RotateDlgTest, OpensOnFortyFiveDegreesExpandedAndGivesBackTheChoice)
{
    struct Case
    {
        const char* pszRadio;
        const char* pszAngle; // typed, or null to leave the field
        QDialogButtonBox::StandardButton button;
        int nResult;
        double angle;
        // The expected m_mode: 1 while "Expand image" is chosen, 0 for "Clip image".
        int nMode;
    };
    // The Cancel row clicks "Clip image" and types -12.5, yet expects 45.0 and 1, the values a new
    // dialog holds. 0.125 is a power of two and has an exact double, so the angle can be compared
    // with plain equality.
    const Case cases[] = {
        {"radioButtonExpand", nullptr, QDialogButtonBox::Ok, CDialog::kIdOk, 45.0, 1},
        {"radioButtonClip", nullptr, QDialogButtonBox::Ok, CDialog::kIdOk, 45.0, 0},
        {"radioButtonClip", "0.125", QDialogButtonBox::Ok, CDialog::kIdOk, 0.125, 0},
        {"radioButtonClip", "-12.5", QDialogButtonBox::Cancel, CDialog::kIdCancel, 45.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pszRadio << " " << (c.pszAngle ? c.pszAngle : "-") << " " << c.nResult);
        CRotateDlg dialog;
        QString strShown;
        bool bExpandChecked = false;
        // DoModal does not return until the dialog ends, so the user's part is queued beforehand
        // and runs inside it. What it sees is copied into locals and checked afterwards.
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->windowTitle(), "Rotate");
            auto* pEdit = pDialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
            // Text and radio state are read before the click and the typing below, so they are the
            // opening state.
            strShown = pEdit->text();
            bExpandChecked = pDialog->findChild<QRadioButton*>(QStringLiteral("radioButtonExpand"))->isChecked();
            pDialog->findChild<QRadioButton*>(QString::fromLatin1(c.pszRadio))->click();
            if (c.pszAngle != nullptr)
                pEdit->setText(QString::fromLatin1(c.pszAngle));
            Press(pDialog, c.button);
        }});
        EXPECT_EQ(dialog.DoModal(), c.nResult);
        EXPECT_EQ(strShown, "45");
        EXPECT_TRUE(bExpandChecked);
        EXPECT_EQ(dialog.m_angle, c.angle);
        EXPECT_EQ(dialog.m_mode, c.nMode);
    }
}

TEST(RotateDlgTest, AnAngleShowsWithAllItsDigitsAndOkKeepsIt)
{
    CRotateDlg dialog;
    // Set before DoModal, as the field is filled from the member when the dialog opens.
    dialog.m_angle = 0.125;
    QString strShown;
    ModalDriver driver({[&](QDialog* pDialog) {
        strShown = pDialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text();
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    EXPECT_EQ(dialog.DoModal(), CDialog::kIdOk);
    EXPECT_EQ(strShown, "0.125");
    EXPECT_EQ(dialog.m_angle, 0.125);
}

TEST(RotateDlgTest, TextThatIsNoNumberKeepsTheDialogOpen)
{
    test::ScriptedMessageBoxResponder boxes;
    CRotateDlg dialog;
    bool bStillOpen = false;
    // Two steps on one dialog: OK on "quarter" must leave it running, which is what lets the
    // second step set the flag and end it with Cancel.
    ModalDriver driver({[&](QDialog* pDialog) {
                            pDialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText("quarter");
                            Press(pDialog, QDialogButtonBox::Ok);
                        },
                        [&](QDialog* pDialog) {
                            bStillOpen = true;
                            Press(pDialog, QDialogButtonBox::Cancel);
                        }});
    EXPECT_EQ(dialog.DoModal(), CDialog::kIdCancel);
    EXPECT_TRUE(bStillOpen);
    // The refused OK put up one message box, and the angle kept its opening value.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(dialog.m_angle, 45.0);
}

} // namespace
} // namespace vq
