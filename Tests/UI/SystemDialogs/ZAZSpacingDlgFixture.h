#pragma once
// A score window of one trio on three lines of two bars each, its third staff hidden
// everywhere, page units in cm, and the spacing dialog run by the view as its command runs it,
// driven by clicks into the list's cells and typing into their editors: what the spacing
// tests and its picture share.

#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/PageInfoManager.h"
#include "Support/LineDialogFixture.h"
#include "Support/ModalDriver.h"
#include "UI/SystemDialogs/ZAZSpacingDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <deque>

namespace vq::test {

class SpacingFixture : public LineDialogTest
{
protected:
    static constexpr int kStaves = 3;
    static constexpr int kColumns = 6;

    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(kStaves, kColumns, "Trio");
        for (int column = 0; column < kColumns; ++column) {
            grid.Width(column, 25000);
            grid.Measure(2, column)->Show(nullptr, false);
        }
        const char* names[kStaves][2] = {{"Flute", "Fl."}, {"Cello", "Vc."}, {"Piano", "Pno."}};
        for (int row = 0; row < kStaves; ++row) {
            grid.Staff(row)->SetNameDirect(CString(names[row][0]));
            grid.Staff(row)->SetAbbreviationDirect(CString(names[row][1]));
        }
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Clef(2, 0, CLEF_TREBLE).Time(0, 4, 4);
        grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
        grid.Chord(1, 2, 0, 0, 4, 0, {0x88002});
        // A tall page (A3), so that the lines stay on it when the tests space them apart.
        builder.PageTemplate(0, 84168, 151200);
    }
    void SetUp() override
    {
        LineDialogTest::SetUp();
        m_settings.SetPropertyValue_int(CPageInfo::kPropPageUnits, 1);
        ASSERT_GE(Lines().size(), 3u) << "the fixture needs three lines";
    }

    const CZAZStaff& LineStaff(int nLine, int nStaff) const
    {
        return *Lines()[static_cast<size_t>(nLine)]->GetStaves()[static_cast<size_t>(nStaff)];
    }
    // The view's spacing command with the steps, each on the dialog that is up.
    void RunSpacing(std::deque<ModalDriver::Step> steps)
    {
        const size_t nSteps = steps.size();
        ModalDriver driver(std::move(steps));
        m_pView->OnSpacing();
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(driver.StepsRun(), static_cast<int>(nSteps));
    }

    static QListWidget* List(QDialog* pDialog) { return pDialog->findChild<QListWidget*>("listWidget"); }
    static QLineEdit* Edit(QDialog* pDialog, const char* pszName) { return pDialog->findChild<QLineEdit*>(pszName); }
    // A click into a cell of the list: column c lies between tab stops c - 1 and c.
    static void ClickCell(QDialog* pDialog, int nRow, int nColumn)
    {
        QListWidget* pList = List(pDialog);
        const int* pTabs = CZAZSpacingDlg::m_anTabStops;
        const int nLeft = nColumn == 0 ? 0 : pTabs[nColumn - 1];
        const int nRight = pTabs[nColumn];
        const QRect row = pList->visualItemRect(pList->item(nRow));
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, QPoint((nLeft + nRight) / 2, row.center().y()));
    }
    // Typing over the editor's selected text, as a user types after the click.
    static void Type(QDialog* pDialog, const char* pszEditor, const char* pszText)
    {
        QTest::keyClicks(Edit(pDialog, pszEditor), QString::fromUtf8(pszText));
    }
    static void TypeInCell(QDialog* pDialog, int nRow, int nColumn, const char* pszText)
    {
        ClickCell(pDialog, nRow, nColumn);
        static const char* const editors[] = {"lineEditTopDistance", "lineEditBottomDistance", "lineEditLineDistance"};
        Type(pDialog, editors[nColumn - 3], pszText);
    }
    // A line edit outside the list: its text selected and replaced.
    static void Retype(QDialog* pDialog, const char* pszEditor, const char* pszText)
    {
        QLineEdit* pEdit = Edit(pDialog, pszEditor);
        pEdit->setFocus();
        pEdit->selectAll();
        Type(pDialog, pszEditor, pszText);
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
