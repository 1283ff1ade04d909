/*
 * Drives CDialog through real modal and modeless runs on a small Designer form. CTestDialog stores
 * a creation function, which builds a new widget for each showing; DoModal then loads the controls
 * through DoDataExchange, runs the event loop, and on OK saves them back before it ends. A
 * ModalDriver made before DoModal acts as the user, since DoModal blocks until the dialog ends.
 * Message boxes go to the scripted responder, so a prompt doesn't stop a test.
 */
#include "Mac/MacMFC/Dialog/Dialog.h"

#include "Mac/MacMFC/App/DocManager.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/String.h"
#include "Support/EventLoop.h"
#include "Support/ModalDriver.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include "ui_TestDialogForm.h"

#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

constexpr int kIdCount = 1001;
constexpr int kIdName = 1002;
constexpr uint32_t kTemplateId = 4711;

// Counts the show events of a widget.
class ShowCounter : public QObject
{
public:
    int nShows = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Show)
            ++nShows;
        // False lets the event go on to the dialog; the filter only counts.
        return false;
    }
};

// A dialog with a count (1 to 16) and a name, on the Designer form of this folder.
class CTestDialog : public CDialog
{
public:
    // Without a stored creation function the dialog has nothing to build, which one test needs.
    explicit CTestDialog(bool bStoreCreation = true) : CDialog(kTemplateId, nullptr)
    {
        if (bStoreCreation)
            DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return Build(); });
    }

    VQQtDialog* Build()
    {
        auto* pUI = new VQQtDialogUIImpl<Ui::TestDialogForm>();
        CWnd* pParent = MainWindowIfNull(m_pParentWnd);
        auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
        CWnd::SetControlID(pUI->Ui()->editCount, kIdCount, 0);
        CWnd::SetControlID(pUI->Ui()->editName, kIdName, 0);
        // Installed before the dialog can be shown, so the first show is counted as well.
        pDialog->installEventFilter(&m_shows);
        // A QPointer turns null when its widget is deleted, so the tests can follow each widget's
        // life without owning it.
        m_widgets.emplace_back(pDialog);
        return pDialog;
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        // Fails only on the load, before a control is touched.
        if (m_bFailLoad && !pDX->m_bSave)
            pDX->Fail();
        DDX_Text(pDX, kIdCount, m_nCount);
        // The check must follow the DDX call for the same field: by then m_nCount holds the new
        // value, and the exchange's last control is the count, the one to get the focus on
        // failure.
        DDV_MinMaxInt(pDX, m_nCount, 1, 16);
        DDX_Text(pDX, kIdName, m_strName);
    }

    uint32_t Key() const { return m_nDialogKey; }

    int m_nCount = 4;
    CString m_strName = "first";
    bool m_bFailLoad = false;
    ShowCounter m_shows;
    std::vector<QPointer<VQQtDialog>> m_widgets;
};

QLineEdit* Edit(QDialog* pDialog, const char* pszName)
{
    return pDialog->findChild<QLineEdit*>(pszName);
}

QPushButton* Button(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    // The box, or the button in it, may be missing; either way the result is null.
    auto* pBox = pDialog->findChild<QDialogButtonBox*>("buttonBox");
    return pBox != nullptr ? pBox->button(button) : nullptr;
}

class DialogHostTest : public ::testing::Test
{
protected:
    test::ScriptedMessageBoxResponder m_responder;
};

TEST_F(DialogHostTest, OkSavesTheControlsAndEndsWithOne)
{
    CTestDialog dialog;
    std::string loadedCount;
    test::ModalDriver driver({[&](QDialog* pDialog) {
        // Read inside the modal loop, to show that the load came before the user's first step.
        loadedCount = Edit(pDialog, "editCount")->text().toStdString();
        Edit(pDialog, "editCount")->setText("12");
        Edit(pDialog, "editName")->setText("second");
        Button(pDialog, QDialogButtonBox::Ok)->click();
    }});

    EXPECT_EQ(CDialog::kIdOk, dialog.DoModal());
    EXPECT_EQ("4", loadedCount);
    EXPECT_EQ(12, dialog.m_nCount);
    EXPECT_STREQ("second", dialog.m_strName);
    EXPECT_TRUE(m_responder.Boxes().empty());
}

TEST_F(DialogHostTest, FailedCheckKeepsTheDialogOpenWithThePrompt)
{
    CTestDialog dialog;
    bool bVisibleAfterOk = false;
    // The failed OK leaves the dialog open, so a second step has to cancel it or DoModal wouldn't
    // return.
    test::ModalDriver driver({[&](QDialog* pDialog) {
                                  Edit(pDialog, "editCount")->setText("20");
                                  Button(pDialog, QDialogButtonBox::Ok)->click();
                                  bVisibleAfterOk = pDialog->isVisible();
                              },
                              [](QDialog* pDialog) { Button(pDialog, QDialogButtonBox::Cancel)->click(); }});

    EXPECT_EQ(CDialog::kIdCancel, dialog.DoModal());
    EXPECT_EQ(2, driver.StepsRun());
    EXPECT_TRUE(bVisibleAfterOk);
    ASSERT_EQ(1u, m_responder.Boxes().size());
    EXPECT_EQ("Please enter an integer between 1 and 16.", m_responder.Boxes()[0].text);
    // The count was stored before its check failed; the exchange stopped there.
    EXPECT_EQ(20, dialog.m_nCount);
    EXPECT_STREQ("first", dialog.m_strName);
}

TEST_F(DialogHostTest, EveryWayOfClosingEndsWithCancel)
{
    struct Case
    {
        const char* name;
        test::ModalDriver::Step close;
    };
    const Case cases[] = {
        {"cancel button", [](QDialog* pDialog) { Button(pDialog, QDialogButtonBox::Cancel)->click(); }},
        {"escape in a control",
         [](QDialog* pDialog) {
             // The key goes to the edit, not to the dialog, so Escape has to get from the control
             // to the dialog.
             QLineEdit* pEdit = Edit(pDialog, "editName");
             pEdit->setFocus();
             QTest::keyClick(pEdit, Qt::Key_Escape);
         }},
        {"close box", [](QDialog* pDialog) { pDialog->close(); }},
        {"qt reject, as escape on a button gives it", [](QDialog* pDialog) { pDialog->reject(); }},
        {"escape on the ok button",
         [](QDialog* pDialog) {
             QPushButton* pOk = Button(pDialog, QDialogButtonBox::Ok);
             pOk->setFocus();
             QTest::keyClick(pOk, Qt::Key_Escape);
         }},
    };
    for (const Case& c : cases) {
        CTestDialog dialog;
        test::ModalDriver driver({c.close});
        EXPECT_EQ(CDialog::kIdCancel, dialog.DoModal()) << c.name;
        EXPECT_FALSE(driver.TimedOut()) << c.name;
        EXPECT_EQ(4, dialog.m_nCount) << c.name;
    }
}

TEST_F(DialogHostTest, DialogWithoutCreationFunctionGivesTheNotice)
{
    CTestDialog dialog(false);
    // The notice takes the place of the dialog, and the caller gets the same result as from a
    // cancel.
    EXPECT_EQ(CDialog::kIdCancel, dialog.DoModal());
    ASSERT_EQ(1u, m_responder.Boxes().size());
    EXPECT_EQ("Not implemented yet. ", m_responder.Boxes()[0].text);
    EXPECT_TRUE(dialog.m_widgets.empty());
}

TEST_F(DialogHostTest, EachShowBuildsAFreshWidget)
{
    CTestDialog dialog;
    for (int i = 0; i < 2; ++i) {
        test::ModalDriver driver({[](QDialog* pDialog) { Button(pDialog, QDialogButtonBox::Cancel)->click(); }});
        EXPECT_EQ(CDialog::kIdCancel, dialog.DoModal());
        EXPECT_EQ(nullptr, dialog.m_hWnd);
    }
    ASSERT_EQ(2u, dialog.m_widgets.size());
    // The ended widgets wait as deferred deletes for an event loop. Sending those events by hand
    // makes the deletion happen here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.m_widgets[0].isNull());
    EXPECT_TRUE(dialog.m_widgets[1].isNull());
}

// A dialog that has just ended may still be the active window, its widget waiting for the next
// event loop to delete it. A file prompt opened right then runs that loop: it must not be that
// widget's child, or the widget takes the prompt, a local of the prompt's caller, with it.
TEST_F(DialogHostTest, AFilePromptRightAfterADialogOutlivesTheEndedDialog)
{
    struct Case
    {
        const char* name;
        std::function<bool()> prompt; // true when a path came back
    };
    const Case cases[] = {
        {"the document's save prompt",
         [] {
             CDocManager manager;
             CString strName("piece.zaz");
             return manager.DoPromptFileName(strName, 0, 0, false, nullptr);
         }},
        {"the file chooser", [] { return !VQQtFileDialog::Open(VQQtFileDialog::kMidi, 0, QString()).isEmpty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDialog dialog;
        {
            // The inner scope ends this driver before the next one is made for the prompt.
            test::ModalDriver driver({[](QDialog* pDialog) { Button(pDialog, QDialogButtonBox::Cancel)->click(); }});
            EXPECT_EQ(CDialog::kIdCancel, dialog.DoModal());
        }
        ASSERT_EQ(1u, dialog.m_widgets.size());
        ASSERT_FALSE(dialog.m_widgets[0].isNull()) << "the ended dialog's widget waits for the next event loop";
        // Until the window system reports the next window active, the ended dialog stays the
        // active one (how soon it reports differs between window systems).
        QApplication::setActiveWindow(dialog.m_widgets[0].data());
        ASSERT_EQ(QApplication::activeWindow(), dialog.m_widgets[0].data());
        // Kept for its address only: by the last comparison the widget is gone, so this pointer
        // must not be dereferenced.
        const QWidget* pEnded = dialog.m_widgets[0].data();
        QWidget* pParent = nullptr;
        // Notes the parent while the prompt is open, then rejects it, so c.prompt() reports no
        // path.
        test::ModalDriver prompt({[&pParent](QDialog* pDialog) {
            pParent = pDialog->parentWidget();
            pDialog->reject();
        }});
        EXPECT_FALSE(c.prompt());
        EXPECT_FALSE(prompt.TimedOut());
        EXPECT_TRUE(dialog.m_widgets[0].isNull()) << "the prompt's event loop deleted the ended dialog";
        EXPECT_NE(pParent, pEnded);
    }
}

TEST_F(DialogHostTest, ControlsThatCannotLoadAreNeverShown)
{
    CTestDialog dialog;
    dialog.m_bFailLoad = true;
    // The step would press OK if the dialog ever appeared; a StepsRun of 0 below shows that it
    // never ran.
    test::ModalDriver driver({[](QDialog* pDialog) { Button(pDialog, QDialogButtonBox::Ok)->click(); }}, 500);

    // -1 sets a dialog that could not start apart from one that was cancelled.
    EXPECT_EQ(-1, dialog.DoModal());
    EXPECT_EQ(0, dialog.m_shows.nShows);
    EXPECT_EQ(0, driver.StepsRun());
    EXPECT_EQ(4, dialog.m_nCount);
}

TEST_F(DialogHostTest, DestroyingADialogKeepsOtherDialogsCreationFunctions)
{
    CTestDialog kept;
    {
        // A dialog that stores nothing, whose template id is the other dialog's registry key.
        CDialog other(kept.Key(), nullptr);
    }
    test::ModalDriver driver({[](QDialog* pDialog) { Button(pDialog, QDialogButtonBox::Cancel)->click(); }});
    EXPECT_EQ(CDialog::kIdCancel, kept.DoModal());
    // One widget and no notice show that kept's creation function was still stored.
    EXPECT_EQ(1u, kept.m_widgets.size());
    EXPECT_TRUE(m_responder.Boxes().empty());
}

TEST_F(DialogHostTest, ModelessCreateDoesNotShowAndGivesTheTemplateId)
{
    CTestDialog dialog;
    // Create builds the widget and loads its controls, as the 4 below shows, but showing it is
    // left to the caller.
    ASSERT_TRUE(dialog.Create(kTemplateId, nullptr));
    ASSERT_NE(nullptr, dialog.m_hWnd);
    EXPECT_FALSE(dialog.m_hWnd->isVisible());
    EXPECT_EQ(static_cast<int>(kTemplateId), dialog.GetDlgCtrlID());
    EXPECT_EQ("4", Edit(dialog.GetQtDialog(), "editCount")->text().toStdString());
    // Ending a modeless dialog hides it; m_hWnd stays set, unlike after DoModal.
    dialog.EndDialog(CDialog::kIdOk);
    EXPECT_FALSE(dialog.m_hWnd->isVisible());
}

TEST_F(DialogHostTest, SizeConstraintsFollowTheNaturalSize)
{
    struct Case
    {
        const char* name;
        uint32_t nWidth;
        uint32_t nHeight;
        bool bWidthFixed;
        bool bWidthCanGrow;
        bool bHeightFree;
    };
    // Fixed means that minimum and maximum equal the natural width. Minimum pins only the lower
    // end, so the width can still grow, and a free height has room above the natural one.
    const Case cases[] = {
        {"fixed both", CDialog::kSizeFixed, CDialog::kSizeFixed, true, false, false},
        {"minimum width", CDialog::kSizeMinimum, CDialog::kSizeFree, false, true, true},
    };
    for (const Case& c : cases) {
        CTestDialog dialog;
        // The constraint is set before Create, which applies it to the new widget.
        dialog.SetSizeConstraint(c.nWidth, c.nHeight);
        ASSERT_TRUE(dialog.Create(kTemplateId, nullptr)) << c.name;
        QWidget* pWidget = dialog.m_hWnd;
        EXPECT_EQ(c.bWidthFixed, pWidget->minimumWidth() == pWidget->maximumWidth()) << c.name;
        // In both cases the widget starts at its least width.
        EXPECT_EQ(pWidget->width(), pWidget->minimumWidth()) << c.name;
        EXPECT_EQ(c.bWidthCanGrow, pWidget->maximumWidth() > pWidget->width()) << c.name;
        EXPECT_EQ(c.bHeightFree, pWidget->maximumHeight() > pWidget->height()) << c.name;
    }
}

} // namespace
} // namespace vq
