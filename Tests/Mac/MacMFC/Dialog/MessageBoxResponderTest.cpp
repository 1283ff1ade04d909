/*
 * Checks the two ways in which a message box call gets its answer: from a real Qt box and from a
 * responder object that takes the box's place. With a real box, Show blocks, so a BoxPresser polls
 * from timers inside the box's event loop, records what is shown and presses a button to let Show
 * return. A scripted responder is current only while its scope lasts and answers without a box.
 */
#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"

#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace vq {
namespace {

using R = CMessageBoxResponder;

// Waits for the box that Show runs, notes what it shows and presses one of its buttons.
class BoxPresser
{
public:
    // Construct this before calling Show: the first poll is queued here and runs once the box's
    // event loop turns. The callbacks use this object, so it has to stay alive until a box has
    // been found.
    explicit BoxPresser(QMessageBox::StandardButton press) : m_press(press) { Poll(); }

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString title;
    QString text;

private:
    void Poll()
    {
        QTimer::singleShot(10, [this] {
            for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                auto* pBox = qobject_cast<QMessageBox*>(pWidget);
                if (pBox == nullptr || !pBox->isVisible())
                    continue;
                // Copied before the press, because the press ends the box and the test reads these
                // values after Show has returned.
                icon = pBox->icon();
                buttons = pBox->standardButtons();
                title = pBox->windowTitle();
                text = pBox->text();
                // button() gives null for a button that the box does not have, as with NoButton;
                // done(0) then closes the box with no button pressed.
                if (QAbstractButton* pButton = pBox->button(m_press))
                    pButton->click();
                else
                    pBox->done(0);
                return;
            }
            // Reached only when no visible box was found; a hit returns above, so the polling
            // stops with the first box.
            Poll();
        });
    }

    QMessageBox::StandardButton m_press;
};

TEST(MessageBoxResponderTest, RealBoxShowsTheTypesIconAndButtons)
{
    // A current responder would answer in place of the box, and the presser would find nothing to
    // press.
    ASSERT_EQ(R::GetCurrent(), nullptr);
    struct Case
    {
        uint32_t type;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
        int expected;
    };
    // The lowest hex digit picks the buttons and the next one the icon: 0x24 is Yes and No (4)
    // with the question icon (0x20). Digits without a match fall back, so 0x55 has Retry and
    // Cancel but no icon, and 0x0E gets a lone OK.
    const Case cases[] = {
        {0x24, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, R::kIdNo},
        {0x24, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, R::kIdYes},
        {0, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, R::kIdOk},
        {0x200, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, R::kIdOk},
        {0x11, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, R::kIdCancel},
        {0x32, QMessageBox::Warning, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Ignore,
         R::kIdIgnore},
        {0x43, QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel,
         R::kIdCancel},
        {0x55, QMessageBox::NoIcon, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, R::kIdRetry},
        {0x0E, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, R::kIdOk},
        // Closed without a button.
        {0x04, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, R::kNoAnswer},
    };
    for (const Case& c : cases) {
        BoxPresser presser(c.press);
        // The bytes C3 89 are one letter in UTF-8, so the text check below fails if each byte is
        // taken as a character of its own.
        EXPECT_EQ(R::Show(nullptr, "Save changes to \xC3\x89tude?", "Vantor", c.type), c.expected)
            << std::hex << c.type;
        EXPECT_EQ(presser.icon, c.icon) << std::hex << c.type;
        EXPECT_EQ(presser.buttons, c.buttons) << std::hex << c.type;
        EXPECT_EQ(presser.title, "Vantor") << std::hex << c.type;
        EXPECT_EQ(presser.text, QString::fromUtf8("Save changes to \xC3\x89tude?")) << std::hex << c.type;
    }
}

TEST(MessageBoxResponderTest, ResponderAnswersInsteadOfABox)
{
    {
        test::ScriptedMessageBoxResponder responder({R::kIdNo});
        EXPECT_EQ(R::GetCurrent(), &responder);
        EXPECT_EQ(R::Show(nullptr, "Text", nullptr, 0x24), R::kIdNo);
        // The script holds one answer, already used by the call above; this call gets kIdOk.
        EXPECT_EQ(R::Show(nullptr, "Again", "Caption", 0), R::kIdOk);
        ASSERT_EQ(responder.Boxes().size(), 2u);
        EXPECT_EQ(responder.Boxes()[0].text, "Text");
        // The null caption of the first call is recorded as an empty string.
        EXPECT_EQ(responder.Boxes()[0].caption, "");
        EXPECT_EQ(responder.Boxes()[0].type, 0x24u);
        EXPECT_EQ(responder.Boxes()[1].caption, "Caption");
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<QMessageBox*>(pWidget), nullptr);
    }
    // The end of the scope destroys the responder, which must no longer be current then, or the
    // next Show would reach a dead object.
    EXPECT_EQ(R::GetCurrent(), nullptr);
}

} // namespace
} // namespace vq
