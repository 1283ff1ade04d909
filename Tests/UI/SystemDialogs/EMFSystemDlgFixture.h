#pragma once
// A quartet of four staves in D major over two lines of three bars, the current line the first, and the
// System Manager run by the view as its opener runs it, driven by clicks on its form: what the
// System Manager tests and its picture share.

#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Support/LineDialogFixture.h"
#include "Support/ModalDriver.h"
#include "Support/SystemManagerForm.h"
#include "UI/SystemDialogs/EMFSystemDlg.h"
#include "UI/VelzaQuorn4App.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

#include <deque>

namespace vq::test {

class SystemManagerDialog : public LineDialogTest, protected SystemManagerForm
{
protected:
    static constexpr int kStaves = 4;
    static constexpr int kColumns = 6;

    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(kStaves, kColumns, "Quartet");
        const char* names[kStaves][2] = {
            {"Violin I", "Vl. I"}, {"Violin II", "Vl. II"}, {"Viola", "Vla."}, {"Cello", "Vc."}};
        for (int row = 0; row < kStaves; ++row) {
            grid.Staff(row)->SetNameDirect(CString(names[row][0]));
            grid.Staff(row)->SetAbbreviationDirect(CString(names[row][1]));
        }
        // Three bars to a line.
        for (int column = 0; column < kColumns; ++column) {
            grid.Width(column, 18000);
            for (int row = 0; row < kStaves; ++row)
                grid.Chord(row, column, 0, 0, 4, 0, {0x88004});
            grid.Chord(0, column, 0, 1, 4, 0, {0x88000});
        }
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_TREBLE).Clef(2, 0, CLEF_ALTO).Clef(3, 0, CLEF_BASS).Time(0, 4, 4);
        for (int row = 0; row < kStaves; ++row)
            grid.Key(row, 0, 2);
        builder.PageTemplate(0, 77724, 100584);
    }
    void SetUp() override
    {
        LineDialogTest::SetUp();
        ASSERT_GE(Lines().size(), 2u) << "the fixture needs two lines";
        m_pContext->SetCurrentSystemIndex(0);
        // The hint and the loss-of-data question are on by default; the tests that want them
        // turn them on.
        m_settings.SetPropertyValue_bool(CVelzaQuorn4App::kPropMasterSystemHint, false);
        m_settings.SetPropertyValue_bool(CVelzaQuorn4App::kPropWarnDataLoss, false);
    }

    void Run(std::deque<ModalDriver::Step> steps)
    {
        const size_t nSteps = steps.size();
        ModalDriver driver(std::move(steps));
        m_pView->OnSystemManager();
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(driver.StepsRun(), static_cast<int>(nSteps));
    }
    bool StaffShownSomewhere(int nStaff) const { return Manager().GetNoOssiaStaffRef(nStaff)->HasVisibleMeasure(); }
    bool VoiceInStaff(int nStaff, int nVoice) const
    {
        return Manager().GetNoOssiaStaffRef(nStaff)->ContainsVoice(nVoice);
    }
};

} // namespace vq::test
