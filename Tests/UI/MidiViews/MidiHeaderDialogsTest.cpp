// The dialogs the piano roll of the mido song opens from its headers: a double click on a
// measure of the time header edits that measure in one undoable step, one in the corner box and
// the File Settings command open the file settings of the shown part.

#include "MIDI/Model/MidiSystem.h"
#include "Support/ModalDriver.h"
#include "UI/MidiViews/MidiPianoRollFixture.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <string>

namespace vq::test {
namespace {

using MidiHeaderDialogsTest = MidiPianoRollFixture;

ModalDriver::Step Press(QDialogButtonBox::StandardButton button, std::string* pTitle)
{
    return [button, pTitle](QDialog* pDialog) {
        *pTitle = pDialog->windowTitle().toStdString();
        if (auto* pBox = pDialog->findChild<QDialogButtonBox*>("buttonBox"))
            pBox->button(button)->click();
    };
}

TEST_F(MidiHeaderDialogsTest, ADoubleClickOnAMeasureEditsItAsOneStep)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    ASSERT_FALSE(pRoll->GetLineShapes().empty());
    const auto& line = pRoll->GetLineShapes().front();
    ASSERT_GE(line.size(), 2u);
    const CMidiMeasureRect& second = *std::next(line.begin());
    CMidiSystem* pSystem = second.GetMeasure()->GetSystem();
    const int nNumerator = pSystem->GetSignature().nNumerator;
    const int x = static_cast<int>((second.left + second.right) / 2 * pRoll->GetXScale()) + pRoll->GetLeftMargin()
                  - pRoll->GetScrollPosition().x;
    std::string title;
    {
        ModalDriver driver({[&title](QDialog* pDialog) {
            title = pDialog->windowTitle().toStdString();
            pDialog->findChild<QComboBox*>("comboBoxTimeSignNum")->setCurrentIndex(2);
            pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        }});
        pRoll->OnLButtonDblClk(0, CPoint(x, pRoll->GetTopMargin() / 2));
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    EXPECT_EQ(title, "Measure Properties");
    EXPECT_EQ(pSystem->GetSignature().nNumerator, 3);
    EXPECT_NE(pRoll->GetDisplayedPart()->GetFirstSystem(), pSystem) << "the second measure, not the first";
    ASSERT_TRUE(Trigger(cmd::kEditUndo));
    EXPECT_EQ(pSystem->GetSignature().nNumerator, nNumerator);
    // Below the header the double click opens nothing.
    ModalDriver none({Press(QDialogButtonBox::Cancel, &title)}, 300);
    pRoll->OnLButtonDblClk(0, CPoint(x, pRoll->GetTopMargin() + 40));
    EXPECT_EQ(none.StepsRun(), 0);
}

TEST_F(MidiHeaderDialogsTest, TheCornerAndTheCommandOpenTheFileSettings)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    std::string title;
    {
        ModalDriver driver({Press(QDialogButtonBox::Cancel, &title)});
        pRoll->OnLButtonDblClk(0, CPoint(2, 2));
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    EXPECT_EQ(title, "File Settings");
    title.clear();
    {
        ModalDriver driver({Press(QDialogButtonBox::Cancel, &title)});
        ASSERT_TRUE(Trigger(cmd::kFileSettings));
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    EXPECT_EQ(title, "File Settings");
    // Select by time range and tracks is the selection dialog.
    title.clear();
    {
        ModalDriver driver({Press(QDialogButtonBox::Cancel, &title)});
        ASSERT_TRUE(Trigger(cmd::kMidiSelect));
    }
    EXPECT_EQ(title, "Select");
}

} // namespace
} // namespace vq::test
