// The alternative-ending dialog driven as a user drives it: its boxes show the ending bits it
// was given, a tick and OK give them back changed, Cancel gives nothing back, and the bits
// above the eighth ending pass through.

#include "UI/Dialogs/Symbols/AltEndRepDlg.h"

#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <deque>
#include <string>

namespace vq {
namespace {

using test::ModalDriver;
using Step = ModalDriver::Step;

QCheckBox* Ending(QDialog* pDialog, int n)
{
    return pDialog->findChild<QCheckBox*>(QStringLiteral("checkBox%1").arg(n));
}

TEST(AltEndRepDlgTest, BoxesShowTheBitsAndOKGivesBackTheTicks)
{
    struct Case
    {
        uint32_t nGiven;
        int nTicked;
        QDialogButtonBox::StandardButton button;
        int nResult;
        uint32_t nAfter;
    };
    const Case cases[] = {
        {0x5, 8, QDialogButtonBox::Ok, CDialog::kIdOk, 0x85},
        {0x305, 1, QDialogButtonBox::Ok, CDialog::kIdOk, 0x304},
        {0x5, 8, QDialogButtonBox::Cancel, CDialog::kIdCancel, 0x5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.nGiven << " " << c.nTicked << " " << c.nResult);
        CAltEndRepDlg dialog;
        dialog.m_nEndingNumbers = c.nGiven;
        bool bSeen = false;
        ModalDriver driver(std::deque<Step>{[&](QDialog* pDialog) {
            bSeen = true;
            EXPECT_EQ(pDialog->objectName(), QStringLiteral("CAltEndRepDlg"));
            EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Repeats"));
            for (int n = 1; n <= CAltEndRepDlg::kEndings; ++n) {
                ASSERT_NE(Ending(pDialog, n), nullptr) << n;
                EXPECT_EQ(Ending(pDialog, n)->isChecked(), (c.nGiven & (1u << (n - 1))) != 0) << n;
            }
            Ending(pDialog, c.nTicked)->click();
            pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(c.button)->click();
        }});
        EXPECT_EQ(dialog.DoModal(), c.nResult);
        EXPECT_TRUE(bSeen);
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(dialog.m_nEndingNumbers, c.nAfter);
    }
}

} // namespace
} // namespace vq
