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

// The form's controls and the presses a person makes on them.
struct SystemManagerForm
{
    static QListWidget* List(QDialog* pDialog) { return pDialog->findChild<QListWidget*>("listWidget"); }
    static QWidget* Item(QDialog* pDialog, int nID) { return ::vq::GetDlgItem(pDialog, nID); }
    static void ClickCheck(QDialog* pDialog, int nRow)
    {
        QListWidget* pList = List(pDialog);
        const QRect row = pList->visualItemRect(pList->item(nRow));
        const int nBox = pList->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 3 + nBox / 2, row.center().y()));
        QCoreApplication::processEvents();
    }
    // A press on the cell under the header, through the window as a real press comes.
    static void ClickCell(QDialog* pDialog, int nRow, const char* pszHeader)
    {
        QListWidget* pList = List(pDialog);
        const QRect row = pList->visualItemRect(pList->item(nRow));
        const QPoint inList = pList->viewport()->mapTo(pDialog, row.center());
        const int x = pDialog->findChild<QLabel*>(pszHeader)->mapTo(pDialog, QPoint(8, 0)).x();
        QTest::mouseClick(pDialog->windowHandle(), Qt::LeftButton, {}, QPoint(x, inList.y()));
        QCoreApplication::processEvents();
    }
    static void Box(QDialog* pDialog, int nID)
    {
        auto* pBox = qobject_cast<QCheckBox*>(Item(pDialog, nID));
        QTest::mouseClick(pBox, Qt::LeftButton, {}, QPoint(8, pBox->height() / 2));
    }
    static void Choose(QDialog* pDialog, int nID, int nIndex)
    {
        qobject_cast<QComboBox*>(Item(pDialog, nID))->setCurrentIndex(nIndex);
    }
    static void Press(QDialog* pDialog, int nID) { QTest::mouseClick(Item(pDialog, nID), Qt::LeftButton); }
    static void Ok(QDialog* pDialog)
    {
        QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    static void Cancel(QDialog* pDialog)
    {
        QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }
    static bool Enabled(QDialog* pDialog, int nID) { return Item(pDialog, nID)->isEnabled(); }
};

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
