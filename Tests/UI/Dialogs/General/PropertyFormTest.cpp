// Forms and message boxes opened right after another dialog ended: the ended dialog is still
// the active window, hidden, and its widget goes in the next event loop, the new window's own.
// The new window must not be its child, or it goes with it: a form the caller owns is freed
// twice, a box is gone before its answer is read.

#include "UI/Dialogs/General/PropertyForm.h"

#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <functional>

namespace vq {
namespace {

TEST(PropertyFormTest, AFormOrBoxRightAfterADialogOutlivesTheEndedDialog)
{
    struct Case
    {
        const char* name;
        std::function<int()> open; // the answer of the window, cancelled by the test
        int nCancelled;
    };
    const Case cases[] = {
        {"a property form",
         [] {
             CPropertyForm form("promptForm", 0, QStringLiteral("Form"));
             return form.Exec();
         },
         2},
        {"a message box", [] { return AfxMessageBox("Go on?", CMessageBoxResponder::kOkCancel); },
         CMessageBoxResponder::kIdCancel},
        {"the application's message box",
         [] {
             int argc = 0;
             CWinApp app("PromptApp", argc, nullptr);
             return app.DoMessageBox("Go on?", CMessageBoxResponder::kOkCancel, 0);
         },
         CMessageBoxResponder::kIdCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A dialog ended as the framework ends one: hidden, its widget deleted later, and still
        // the active window until the window system reports the next one.
        QPointer<QDialog> pEnded = new QDialog;
        pEnded->show();
        QApplication::setActiveWindow(pEnded);
        pEnded->hide();
        pEnded->deleteLater();
        QApplication::setActiveWindow(pEnded);
        ASSERT_EQ(QApplication::activeWindow(), pEnded.data());
        const QWidget* pEndedWidget = pEnded.data();
        QWidget* pParent = nullptr;
        test::ModalDriver driver({[&pParent](QDialog* pDialog) {
            pParent = pDialog->parentWidget();
            auto* pButtons = pDialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(pButtons, nullptr);
            pButtons->button(QDialogButtonBox::Cancel)->click();
        }});
        EXPECT_EQ(c.open(), c.nCancelled);
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_TRUE(pEnded.isNull()) << "the window's event loop deleted the ended dialog";
        EXPECT_NE(pParent, pEndedWidget);
    }
}

} // namespace
} // namespace vq
