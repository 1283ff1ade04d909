// The part name dialog made and run as a caller would: the name set, DoModal, the name read
// back after OK; typed into by keys and closed by clicks.

#include "UI/Dialogs/Score/PartNameDlg.h"

#include "Support/DialogControls.h"
#include "Support/ModalDriver.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

// Typed key by key, letters beyond ASCII as the keyboard sends their text.
void Type(QLineEdit* pEdit, const QString& text)
{
    // Each character goes out as its own press and release with Key_unknown, so the field can take
    // it only from the event's text. sendEvent delivers at once, so the whole text has been
    // handled when this returns, cut off at the field's maximum length.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pEdit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pEdit, &release);
    }
}

TEST(PartNameDlgTest, NamesUpTo64BytesAreTakenAndCancelKeepsTheName)
{
    // U+00E4 takes two bytes in UTF-8, which is how a name can fit the field by characters and
    // still be too long by bytes.
    const QString umlauts(64, QChar(0xE4)); // 64 characters, 128 bytes
    struct Case
    {
        const char* name;
        std::string initial;
        QString typed;
        bool bOk;
        int nResult;
        std::string expected;
        int nRefusals;
    };
    // In the byte-limit case the field accepts all 64 umlauts, OK is refused with one box, and the
    // Cancel that follows gives result 2 with "Oboe" kept. The 70 typed b's never get that far:
    // the field stops at 64, which is also 64 bytes, so OK succeeds.
    const std::vector<Case> cases = {
        {"empty name", "Flute", QString(), true, 1, "", 0},
        {"64 bytes", "Flute", QString(64, 'a'), true, 1, std::string(64, 'a'), 0},
        {"the field takes 64 characters", "", QString(70, 'b'), true, 1, std::string(64, 'b'), 0},
        {"64 characters over 64 bytes", "Oboe", umlauts, true, 2, "Oboe", 1},
        {"cancel", "Oboe", QStringLiteral("Cor"), false, 2, "Oboe", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxResponder boxes;
        CPartNameDlg dialog(nullptr);
        dialog.m_strName = CString(c.initial);
        bool bStillOpen = false;
        std::deque<Step> steps = {[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->objectName(), "CPartNameDlg");
            EXPECT_EQ(pDialog->windowTitle(), "Part Name");
            auto* pEdit = Named<QLineEdit>(pDialog, "lineEdit");
            ASSERT_NE(pEdit, nullptr);
            EXPECT_EQ(pEdit->text().toStdString(), c.initial);
            EXPECT_EQ(pEdit->maxLength(), 64);
            pEdit->selectAll();
            QTest::keyClick(pEdit, Qt::Key_Delete);
            Type(pEdit, c.typed);
            Press(pDialog, c.bOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        }};
        // A refused OK leaves the dialog running, so a second step has to cancel it or DoModal
        // would not return.
        if (c.nRefusals > 0) {
            steps.push_back([&](QDialog* pDialog) {
                bStillOpen = pDialog->isVisible();
                Press(pDialog, QDialogButtonBox::Cancel);
            });
        }
        ModalDriver driver(std::move(steps));
        EXPECT_EQ(dialog.DoModal(), c.nResult);
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(dialog.m_strName.ToStdString(), c.expected);
        // Must stop the test on a mismatch, because the first box is indexed below.
        ASSERT_EQ(static_cast<int>(boxes.Boxes().size()), c.nRefusals);
        if (c.nRefusals > 0) {
            EXPECT_TRUE(bStillOpen);
            EXPECT_EQ(boxes.Boxes()[0].text, "Please enter text shorter than 64 characters");
            // Only bits 4 to 7 of the type are compared; the others may differ.
            EXPECT_EQ(boxes.Boxes()[0].type & 0xF0u, 0x30u);
        }
    }
}

} // namespace
} // namespace vq::test
