// The paste options dialog driven as a user drives it: the state it opens in for the
// clipboard's options, the choices going into the options at once, Cancel keeping them, and
// the show check.

#include "UI/Dialogs/Score/DialogPaste.h"

#include "Score/Model/Part/Part.h"
#include "Score/Model/Selection/Clipboard.h"
#include "Support/ModalDriver.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <deque>
#include <string>

namespace vq {
namespace {

using test::ModalDriver;
using Step = ModalDriver::Step;

// Radio buttons and check boxes are both abstract buttons, so one lookup by object name serves
// them all. A failure prints the name that was not found.
QAbstractButton* Button(QDialog* pDialog, const char* pszName)
{
    auto* pButton = pDialog->findChild<QAbstractButton*>(QString::fromLatin1(pszName));
    EXPECT_NE(pButton, nullptr) << pszName;
    return pButton;
}

// The button is found by its role in the box, so the tests do not depend on its caption.
void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
}

TEST(DialogPasteTest, OpensWithTheClipboardsChoices)
{
    struct Case
    {
        const char* name;
        bool insert;
        bool replace;
        bool before;
        const char* checked;
        // Tells whether the Before and After buttons can be used, which holds only while Insert is
        // the mode.
        bool pairEnabled;
    };
    // Insert is looked at first, then replace, and merge is what remains when neither is set. The
    // second case sets both flags to pin that order.
    const Case cases[] = {
        {"insert", true, false, true, "radioButtonInsert", true},
        {"insert wins over replace", true, true, false, "radioButtonInsert", true},
        {"replace", false, true, true, "radioButtonReplace", false},
        {"neither: merge", false, false, false, "radioButtonMerge", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CClipboard clipboard;
        clipboard.GetData().insert = c.insert;
        clipboard.GetData().replace = c.replace;
        clipboard.GetData().before = c.before;
        // The flag is off, yet the check box must open checked: it does not mirror the flag.
        clipboard.SetShowDialog(false);
        // Without this the test could pass with no dialog at all, because the checks sit inside
        // the step and a false result is expected anyway.
        bool bSeen = false;
        // The driver has to exist before RunFor, which returns only once the dialog has closed.
        ModalDriver driver(std::deque<Step>{[&](QDialog* pDialog) {
            bSeen = true;
            EXPECT_EQ(pDialog->objectName(), QStringLiteral("CDialogPaste"));
            EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Paste options dialog"));
            for (const char* pszName : {"radioButtonInsert", "radioButtonMerge", "radioButtonReplace"})
                EXPECT_EQ(Button(pDialog, pszName)->isChecked(), std::string(pszName) == c.checked) << pszName;
            // The pair shows the stored position even when it is disabled, as in the replace case,
            // where Before is checked but cannot be clicked.
            EXPECT_EQ(Button(pDialog, "radioButtonPasteBefore")->isChecked(), c.before);
            EXPECT_EQ(Button(pDialog, "radioButtonPasteAfter")->isChecked(), !c.before);
            EXPECT_EQ(Button(pDialog, "radioButtonPasteBefore")->isEnabled(), c.pairEnabled);
            EXPECT_EQ(Button(pDialog, "radioButtonPasteAfter")->isEnabled(), c.pairEnabled);
            EXPECT_TRUE(Button(pDialog, "checkBoxShowBefore")->isChecked());
            Press(pDialog, QDialogButtonBox::Cancel);
        }});
        EXPECT_FALSE(CDialogPaste::RunFor(clipboard));
        EXPECT_TRUE(bSeen);
        EXPECT_FALSE(driver.TimedOut());
        // Opening the dialog reads the options; the mode it shows is the one they hold.
        EXPECT_EQ(clipboard.GetData().insert, c.insert);
        EXPECT_EQ(clipboard.GetData().before, c.before);
        EXPECT_FALSE(clipboard.GetShowDialog()) << "only a click on the check box changes the flag";
    }
}

TEST(DialogPasteTest, ChoicesGoIntoTheOptionsAndCancelKeepsThem)
{
    CClipboard clipboard;
    ModalDriver driver(std::deque<Step>{[&](QDialog* pDialog) {
        // Insert comes first because it enables the pair; click() on a disabled button does
        // nothing, so After could not be chosen otherwise.
        Button(pDialog, "radioButtonInsert")->click();
        EXPECT_TRUE(Button(pDialog, "radioButtonPasteAfter")->isEnabled());
        Button(pDialog, "radioButtonPasteAfter")->click();
        // The box opens checked, so one click clears it and turns the show flag off.
        Button(pDialog, "checkBoxShowBefore")->click();
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    // The result only says whether to paste. Cancel gives false, while the choices made before it
    // are already in the options and stay there.
    EXPECT_FALSE(CDialogPaste::RunFor(clipboard));
    EXPECT_TRUE(clipboard.GetData().insert);
    EXPECT_FALSE(clipboard.GetData().replace);
    EXPECT_FALSE(clipboard.GetData().before);
    EXPECT_FALSE(clipboard.GetShowDialog());

    // Replace, then OK: the paste may go on, with replace and without insert.
    ModalDriver second(std::deque<Step>{[&](QDialog* pDialog) {
        EXPECT_TRUE(Button(pDialog, "radioButtonInsert")->isChecked()) << "the earlier choice is preselected";
        Button(pDialog, "radioButtonReplace")->click();
        EXPECT_FALSE(Button(pDialog, "radioButtonPasteBefore")->isEnabled());
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    EXPECT_TRUE(CDialogPaste::RunFor(clipboard));
    // Choosing Replace must also clear the insert flag left by the first run, since insert would
    // win if both were set.
    EXPECT_FALSE(clipboard.GetData().insert);
    EXPECT_TRUE(clipboard.GetData().replace);
    // The box was checked again on opening but not clicked, so the flag keeps the false of the
    // first run.
    EXPECT_FALSE(clipboard.GetShowDialog());
}

// The application declares no switch for the dialog, so a system paste goes on without asking
// even with the dialog given and the show flag set.
TEST(DialogPasteTest, ASystemPasteDoesNotAskWhileTheSwitchIsUndeclared)
{
    test::OperationTestDocument source;
    source.Builder().AddPart(1, 1, "From").Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {10});
    source.Finish();
    test::OperationTestDocument target;
    target.Builder().AddPart(1, 1, "Into");
    target.Finish();
    CClipboard clipboard;
    clipboard.SetOptionsDialog(&CDialogPaste::RunFor);
    // The part is marked before Copy is called, so that the clipboard has something to paste.
    source.Part(0)->ToCopy(true);
    clipboard.Copy(source.Part(0), false, false);
    // This is the premise of the test: with the flag off, a missing dialog would say nothing about
    // the switch.
    ASSERT_TRUE(clipboard.GetShowDialog());
    // The step must never run. If a dialog does appear, it records the failure and closes the
    // dialog, so the test ends instead of waiting.
    ModalDriver driver(std::deque<Step>{[](QDialog* pDialog) {
        ADD_FAILURE() << "the dialog showed";
        pDialog->reject();
    }});
    clipboard.Paste(target.Manager(), 0, &target.Operator(), false);
    EXPECT_EQ(driver.StepsRun(), 0);
    // A paste that quietly did nothing would show no dialog either; the one undo entry proves that
    // it took place.
    EXPECT_EQ(target.UndoManager().GetUndoStackLength(), 1) << "the paste went on";
}

} // namespace
} // namespace vq
