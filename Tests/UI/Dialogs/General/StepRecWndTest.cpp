// The step-recording window as a recording shows it: each of its buttons, clicked as a user
// clicks it, reaches the recording with its command; a step value stays checked, and hiding the
// window takes the checked value over.

#include "UI/Dialogs/General/StepRecWnd.h"

#include "MIDI/StepRecording.h"
#include "Support/FrameFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <vector>

namespace vq::test {
namespace {

class RecordingTarget : public IStepRecordingTarget
{
public:
    void OnStepRecordingCmd(unsigned int nID) override { m_commands.push_back(nID); }
    std::vector<unsigned int> m_commands;
};

QAbstractButton* ButtonOf(CStepRecWnd& window, int nID)
{
    CWnd* pItem = window.GetDlgItem(nID);
    return pItem != nullptr ? qobject_cast<QAbstractButton*>(pItem->m_hWnd) : nullptr;
}

TEST(StepRecWndTest, EveryButtonReachesTheRecordingAndHidingTakesTheValueOver)
{
    MdiFixture mdi;
    RecordingTarget target;
    CStepRecWnd window(&target);
    ASSERT_TRUE(window.Create());
    ASSERT_NE(window.m_hWnd, nullptr);
    window.m_hWnd->show();
    EXPECT_EQ(window.m_hWnd->windowTitle(), QStringLiteral("Step Recording"));
    EXPECT_TRUE(window.m_hWnd->windowFlags().testFlag(Qt::Tool));
    ASSERT_NE(ButtonOf(window, CStepRecWnd::kQuarter), nullptr);
    EXPECT_TRUE(ButtonOf(window, CStepRecWnd::kQuarter)->isChecked()) << "a quarter to begin with";

    std::vector<unsigned int> expected;
    for (int nID = CStepRecWnd::kFirstValue; nID <= CStepRecWnd::kLastMove; ++nID) {
        QAbstractButton* pButton = ButtonOf(window, nID);
        ASSERT_NE(pButton, nullptr) << nID;
        QTest::mouseClick(pButton, Qt::LeftButton);
        expected.push_back(static_cast<unsigned int>(nID));
        if (nID <= CStepRecWnd::kLastValue) {
            EXPECT_TRUE(pButton->isChecked()) << nID;
        }
    }
    EXPECT_EQ(target.m_commands, expected);
    // The moves leave the last value checked, and only that one.
    for (int nID = CStepRecWnd::kFirstValue; nID <= CStepRecWnd::kLastValue; ++nID)
        EXPECT_EQ(ButtonOf(window, nID)->isChecked(), nID == CStepRecWnd::kLastValue) << nID;

    QTest::mouseClick(ButtonOf(window, 314), Qt::LeftButton);
    window.m_hWnd->hide();
    ASSERT_TRUE(window.UpdateData(true));
    EXPECT_EQ(window.m_nStepValue, 314);
    window.DestroyWindow();
}

} // namespace
} // namespace vq::test
