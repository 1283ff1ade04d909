/*
 * Builds the score and runs the dialog for tests that work with the relink command. BuildScore
 * lays down the quartet, and RunRelink calls the view's command while a ModalDriver feeds its
 * steps to the open dialog. The static helpers are meant for use inside those steps: they find the
 * dialog's widgets by object name, type or control ID and send real mouse clicks, except for the
 * scope, which is set on the combo box directly. Results needed after the run have to be copied
 * out of the step, since the dialog is closed by then.
 */
#pragma once
// A score window of one string quartet whose second and fourth staves are hidden everywhere, on lines
// of four, four and three bars, and the relink dialog run by the view as its command runs it,
// driven by clicks: what the relink tests and its picture share.

#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Support/LineDialogFixture.h"
#include "Support/ModalDriver.h"
#include "UI/SystemDialogs/EMFPrevNextDialog.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace vq::test {

class RelinkFixture : public LineDialogTest
{
protected:
    static constexpr int kStaves = 4;
    // Eleven columns give the lines of 4, 4 and 3 bars that the merge test counts on; another
    // count or column width would change them.
    static constexpr int kColumns = 11;
    static constexpr int32_t kColumnWidth = 14000;

    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(kStaves, kColumns, "String quartet");
        for (int column = 0; column < kColumns; ++column) {
            grid.Width(column, kColumnWidth);
            // Rows 1 and 3 are hidden in each column, so a line shows rows 0 and 2, and the dialog
            // opens with two of its four rows checked.
            grid.Measure(1, column)->Show(nullptr, false);
            grid.Measure(3, column)->Show(nullptr, false);
        }
        const char* names[kStaves][2] = {
            {"Violin I", "Vl. I"}, {"Violin II", "Vl. II"}, {"Viola", "Vla."}, {"Cello", "Vc."}};
        for (int row = 0; row < kStaves; ++row) {
            grid.Staff(row)->SetNameDirect(CString(names[row][0]));
            grid.Staff(row)->SetAbbreviationDirect(CString(names[row][1]));
        }
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_TREBLE).Clef(2, 0, CLEF_ALTO).Clef(3, 0, CLEF_BASS).Time(0, 4, 4);
        grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
        grid.Chord(2, 1, 0, 0, 4, 0, {0x88004});
        builder.PageTemplate(0, 77724, 100584);
    }

    std::vector<int> LineBars() const
    {
        std::vector<int> bars;
        for (const CZAZSystem* pLine : Lines())
            bars.push_back(static_cast<int>(pLine->GetReferences().size()));
        return bars;
    }
    // The view's relink command with the steps, each on the dialog that is up.
    void RunRelink(std::deque<ModalDriver::Step> steps)
    {
        // The count is taken before the steps are moved into the driver, because the moved-from
        // deque can't be relied on for its size.
        const size_t nSteps = steps.size();
        // The driver has to exist before the command runs: OnRelink comes back only when the
        // dialog has closed, and the steps are what closes it.
        ModalDriver driver(std::move(steps));
        m_pView->OnRelink();
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(driver.StepsRun(), static_cast<int>(nSteps));
    }

    static QListWidget* List(QDialog* pDialog) { return pDialog->findChild<QListWidget*>("listWidget"); }
    // The result has one entry for each list row, hidden staves included, in list order.
    static std::vector<bool> Checks(QDialog* pDialog)
    {
        std::vector<bool> checks;
        QListWidget* pList = List(pDialog);
        for (int nRow = 0; nRow < pList->count(); ++nRow)
            checks.push_back(pList->item(nRow)->checkState() == Qt::Checked);
        return checks;
    }
    // A click on the row's check box, at the row's left.
    static void ClickCheck(QDialog* pDialog, int nRow)
    {
        QListWidget* pList = List(pDialog);
        const QRect row = pList->visualItemRect(pList->item(nRow));
        const int nBox = pList->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        // With an indicator 16 px wide the click lands 11 px from the row's left edge, inside the
        // box. The row's rectangle is in viewport coordinates, so the viewport gets the click and
        // not the list widget.
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 3 + nBox / 2, row.center().y()));
    }
    static void ChooseScope(QDialog* pDialog, const char* pszText)
    {
        auto* pCombo = pDialog->findChild<QComboBox*>("comboBoxApply");
        // findText matches the whole text by default, so "System" does not pick "System +". An
        // unknown text gives -1 and leaves the combo without a choice.
        pCombo->setCurrentIndex(pCombo->findText(QString::fromUtf8(pszText)));
    }
    static void Merge(QDialog* pDialog)
    {
        // The click toggles the box, so a second call in the same dialog takes the choice back.
        QTest::mouseClick(pDialog->findChild<QCheckBox*>("checkBoxMerge"), Qt::LeftButton);
    }
    static void Press(QDialog* pDialog, int nID)
    {
        QTest::mouseClick(qobject_cast<QPushButton*>(::vq::GetDlgItem(pDialog, nID)), Qt::LeftButton);
    }
    static void Ok(QDialog* pDialog)
    {
        QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    static void Cancel(QDialog* pDialog)
    {
        QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }
};

} // namespace vq::test
