// The manual download dialog: its text names the manual's folder, OK opens the download address
// (none for the program, so nothing opens) and closes, and the warning names the folder too.

#include "UI/Dialogs/General/DownloadManualDlg.h"

#include "Support/DialogControls.h"
#include "Support/ModalDriver.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <deque>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

TEST(DownloadManualDlgTest, TextNamesTheFolderAndOkCloses)
{
    for (const auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        CDownloadManualDlg dialog(nullptr);
        QString text;
        ModalDriver driver(std::deque<Step>{[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->objectName(), "CDownloadManualDlg");
            text = Named<QLabel>(pDialog, "labelText")->text();
            Press(pDialog, button);
        }});
        EXPECT_EQ(dialog.DoModal(), button == QDialogButtonBox::Ok ? 1 : 2);
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_FALSE(text.contains('#')) << text.toStdString();
        EXPECT_TRUE(text.contains("folder \"\"")) << text.toStdString();
    }
}

TEST(DownloadManualDlgTest, WarningNamesTheFolderInAnInformationBox)
{
    ScriptedMessageBoxResponder boxes;
    CDownloadManualDlg::ShowWarning();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Manual not found in  directory.\nReturn to Help > VelzaQuorn Manual (PDF) and "
                                     "select 'Download Using VelzaQuorn 64' and follow installation directions.");
    EXPECT_EQ(boxes.Boxes()[0].type & 0xF0u, 0x40u);
}

} // namespace
} // namespace vq::test
