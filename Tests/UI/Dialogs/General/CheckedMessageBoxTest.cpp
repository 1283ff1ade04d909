// The message box with a "do not show again" check box: its texts and buttons by string id or
// by button set, the answers of its buttons, the check state it leaves, the responder that
// stands in for the user, and the real box clicked by a user.

#include "UI/Dialogs/General/CheckedMessageBox.h"

#include "Support/ModalDriver.h"
#include "Support/ScriptedCheckedMessageBox.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using Strings = std::vector<std::string>;

// Two scripted boxes go through one CCheckedMessageBox, so the test also shows that the second
// call replaces the check state left by the first. The responder records each box, and its texts
// are checked afterwards.
TEST(CheckedMessageBoxTest, NamedButtonsAnswerSixSevenAndTwoAndTheCaptionMayBeTheApplication)
{
    // Each pair is an answer and the check state left behind, used up in call order. Both states
    // are the opposite of the starting ones passed below (false to true, then true to false), so a
    // box that merely kept its argument would fail.
    ScriptedCheckedMessageBox responder({{7, true}, {2, false}});
    CCheckedMessageBox box(nullptr);

    // The 0 in the third button's place means no such button: two labels and the answers 6 and 7
    // are recorded for this call.
    EXPECT_EQ(box.DoMessageBoxExt(22507, 22504, 63051, 22505, 22506, 0, 4, false), 7);
    EXPECT_TRUE(box.IsChecked()) << "the tick the user left";
    // The style is still 4, a two-button set in the table test below, yet three buttons appear.
    // With named buttons it is the ids given that decide, and the third one answers 2.
    EXPECT_EQ(box.DoMessageBoxExt(CCheckedMessageBox::kIdsApplicationName, 22504, 63051, 24634, 24650, 24603, 4, true),
              2);
    EXPECT_FALSE(box.IsChecked());

    ASSERT_EQ(responder.Boxes().size(), 2u);
    const CCheckedMessageBox::Box& two = responder.Boxes()[0];
    EXPECT_EQ(two.caption, "Overlay");
    EXPECT_EQ(two.text, "Overlay view mode is the current view mode.\nYou can keep it as the default or turn it off in "
                        "favor of the split-screen view mode.\nPlease choose:");
    EXPECT_EQ(two.checkText, "Don't show this window again");
    // The trailing space belongs to the label; the real box below is searched for the same text.
    EXPECT_EQ(two.buttons, (Strings{"Keep Overlay", "Split screen "}));
    EXPECT_EQ(two.answers, (std::vector<int>{6, 7}));
    EXPECT_FALSE(two.bChecked);
    EXPECT_EQ(two.style, 4u);

    const CCheckedMessageBox::Box& three = responder.Boxes()[1];
    EXPECT_EQ(three.caption, QCoreApplication::applicationName().toStdString());
    EXPECT_EQ(three.buttons.size(), 3u);
    EXPECT_EQ(three.buttons[2], "Cancel");
    EXPECT_EQ(three.answers, (std::vector<int>{6, 7, 2}));
    EXPECT_TRUE(three.bChecked) << "the box starts with the given check state";
}

TEST(CheckedMessageBoxTest, ButtonSetsOfTheStyleAreLabelledFromTheTable)
{
    struct Case
    {
        uint32_t nStyle;
        Strings labels;
        std::vector<int> answers;
    };
    // The low four bits pick the set and higher bits do not disturb it: 0x41 & 0x0F is 1, giving
    // OK and Cancel, and 0x24 & 0x0F is 4, giving Yes and No.
    const Case cases[] = {
        {0x00, {"OK"}, {1}},
        {0x41, {"OK", "Cancel"}, {1, 2}},
        {0x02, {"Abort", "Retry", "Ignore"}, {3, 4, 5}},
        {0x03, {"Yes", "No", "Cancel"}, {6, 7, 2}},
        {0x24, {"Yes", "No"}, {6, 7}},
        {0x05, {"Retry", "Cancel"}, {4, 2}},
    };
    for (const Case& c : cases) {
        // A fresh responder for each case keeps its record at one box, so index 0 is the case's
        // own. Without a script it gives the first button's answer, 3 for Abort, and leaves the
        // tick alone.
        ScriptedCheckedMessageBox responder;
        CCheckedMessageBox box(nullptr);
        EXPECT_EQ(box.DoMessageBox("Auto tuplets", "Replace?", "Stop asking", c.nStyle, false), c.answers.front());
        ASSERT_EQ(responder.Boxes().size(), 1u);
        EXPECT_EQ(responder.Boxes()[0].buttons, c.labels) << "style " << c.nStyle;
        EXPECT_EQ(responder.Boxes()[0].answers, c.answers) << "style " << c.nStyle;
        EXPECT_EQ(responder.Boxes()[0].caption, "Auto tuplets");
        EXPECT_FALSE(box.IsChecked()) << "left as it started";
    }
}

TEST(CheckedMessageBoxTest, TheRealBoxAnswersTheButtonClickedAndKeepsTheTick)
{
    // With a responder installed the call would be answered by it and not by the clicks below.
    ASSERT_EQ(CCheckedMessageBox::GetResponder(), nullptr);
    std::vector<QString> shown;
    // The step runs inside the box's modal loop, so the driver has to exist before DoMessageBoxExt
    // blocks.
    ModalDriver driver({[&shown](QDialog* pDialog) {
        auto* pBox = qobject_cast<QMessageBox*>(pDialog);
        ASSERT_NE(pBox, nullptr);
        // The title goes in first and the check text last; the front and back checks at the end
        // rely on that order.
        shown.push_back(pBox->windowTitle());
        for (QAbstractButton* pButton : pBox->buttons())
            shown.push_back(pButton->text());
        ASSERT_NE(pBox->checkBox(), nullptr);
        shown.push_back(pBox->checkBox()->text());
        // Clicked near the left edge, since the default centre can miss the indicator and label
        // when the widget is wider than its text. The tick comes before the button because the
        // button ends the box.
        QTest::mouseClick(pBox->checkBox(), Qt::LeftButton, {}, QPoint(5, 5));
        for (QAbstractButton* pButton : pBox->buttons()) {
            if (pButton->text() == "Split screen ")
                QTest::mouseClick(pButton, Qt::LeftButton);
        }
    }});
    CCheckedMessageBox box(nullptr);
    EXPECT_EQ(box.DoMessageBoxExt(22507, 22504, 63051, 22505, 22506, 0, 4, false), 7);
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_TRUE(box.IsChecked());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Overlay");
    EXPECT_NE(std::find(shown.begin(), shown.end(), QString("Keep Overlay")), shown.end());
    EXPECT_EQ(shown.back(), "Don't show this window again");
}

} // namespace
} // namespace vq::test
