// The staff properties in a score window: the real dialog answered by the test, the job on the
// progress worker (one undo step, no drawing device touched off the UI thread, pages painted
// alike with and without their pictures), and the view keeping its handlers away from the
// score while a job holds the document.

#include "Support/ScoreViewHitFixture.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Pagging/PropertyDialogs.h"
#include "Support/MessageCapture.h"
#include "Support/ModalDriver.h"
#include "Support/ScoreViewPaintCheck.h"
#include "Support/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <deque>

namespace vq::test {
namespace {

class ScoreViewStaffJob : public ScoreViewHitTest
{
protected:
    CStaffPropRect* Marker(int nRow)
    {
        m_pContext->ValidateIfStale();
        return m_pContext->GetCurrentSystem()->FindPropStaffRect(
            m_pDocument->GetScore()->GetParts().front()->GetSystemManager()->GetStaffRef(nRow));
    }
    CStaff* Staff(int nRow) const
    {
        return m_pDocument->GetScore()->GetParts().front()->GetSystemManager()->GetStaffRef(nRow);
    }
    Bytes Save() const
    {
        CZAZSaver saver(CString(""));
        m_pDocument->GetScore()->Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }
};

// The staff becomes a six-string tablature in the dialog.
void AnswerSixStringTab(QDialog* pDialog)
{
    ASSERT_EQ(pDialog->objectName(), QStringLiteral("CStaffPropDlg"));
    pDialog->findChild<QCheckBox*>(QStringLiteral("applyStaffType"))->setChecked(true);
    pDialog->findChild<QComboBox*>(QStringLiteral("staffType"))->setCurrentIndex(StaffDialogFields::kSixStringTab);
    pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

// The staff dialog with its type chosen and applied, then its tuning or map button.
ModalDriver::Step ChooseType(int nType, const char* pszButton)
{
    return [nType, pszButton](QDialog* pDialog) {
        ASSERT_EQ(pDialog->objectName(), QStringLiteral("CStaffPropDlg"));
        pDialog->findChild<QCheckBox*>(QStringLiteral("applyStaffType"))->click();
        pDialog->findChild<QComboBox*>(QStringLiteral("staffType"))->setCurrentIndex(nType);
        auto* pButton = pDialog->findChild<QPushButton*>(QString::fromLatin1(pszButton));
        EXPECT_TRUE(pButton->isEnabled());
        // After the step, so that the dialog it opens is the next step's.
        QMetaObject::invokeMethod(pButton, &QAbstractButton::click, Qt::QueuedConnection);
    };
}

void PressOk(QDialog* pDialog)
{
    pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

} // namespace

// The real staff form with the tuning and percussion map dialogs it opens: each change is one
// undo step that gives the saved score back.
TEST_F(ScoreViewStaffJob, TheStaffFormsTuningAndMapButtonsChangeTheStaff)
{
    // The jobs run at once here; the flag goes back whatever fails.
    struct SyncJobs
    {
        SyncJobs() { CProgressInterface::sWorkSyncAndDontShowProgress = true; }
        ~SyncJobs() { CProgressInterface::sWorkSyncAndDontShowProgress = false; }
    } const sync;
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    const Bytes before = Save();
    {
        ModalDriver driver({ChooseType(StaffDialogFields::kCustomTab, "customTab"),
                            [](QDialog* pTab) {
                                ASSERT_EQ(pTab->objectName(), QStringLiteral("CCustTabDlg"));
                                QLineEdit* pEdit =
                                    pTab->findChild<QSpinBox*>("numStringsUpdown")->findChild<QLineEdit*>();
                                pEdit->selectAll();
                                QTest::keyClicks(pEdit, "4");
                                QTest::keyClicks(pTab->findChild<QComboBox*>("cmbString4"), "E-3");
                                PressOk(pTab);
                            },
                            PressOk});
        m_pContext->StaffProperties(Marker(1), false);
        EXPECT_EQ(driver.StepsRun(), 3);
    }
    ASSERT_TRUE(Staff(1)->IsTabulature());
    const CMeasure* pMeasure = Staff(1)->GetMeasureRef(0);
    ASSERT_NE(pMeasure, nullptr);
    EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount), 4);
    // String 1, the top string, keeps the standard E-6; the fourth became E-3.
    EXPECT_EQ(pMeasure->GetMidiPitchForTabulature(0, 0), 76);
    EXPECT_EQ(pMeasure->GetMidiPitchForTabulature(3, 0), 40);
    ASSERT_EQ(pUndo->GetUndoStackLength(), 1);
    EXPECT_EQ(pUndo->GetLastOperation()->GetNameID(), 44151u);
    ASSERT_TRUE(pUndo->Undo());
    EXPECT_EQ(Save(), before);

    {
        ModalDriver driver({ChooseType(9, "percussionMap"),
                            [](QDialog* pMap) {
                                ASSERT_EQ(pMap->objectName(), QStringLiteral("CDrumSetDlg"));
                                QTest::mouseClick(pMap->findChild<QWidget*>("drumStatic"), Qt::RightButton, {},
                                                  QPoint(250, 200));
                                PressOk(pMap);
                            },
                            PressOk});
        m_pContext->StaffProperties(Marker(1), false);
        EXPECT_EQ(driver.StepsRun(), 3);
    }
    ASSERT_TRUE(Staff(1)->IsPercussionStaff());
    EXPECT_EQ(Staff(1)->GetDrumSet().GetEntry(5, 12), 0);
    EXPECT_NE(Staff(1)->GetDrumSet().GetEntry(5, 11), 0);
    ASSERT_EQ(pUndo->GetLastOperation()->GetNameID(), 44151u);
    ASSERT_TRUE(pUndo->Undo());
    EXPECT_EQ(Save(), before);

    // The part's master map, from the Playback menu's command.
    Staff(1)->MakePercussionStaff(nullptr, nullptr);
    {
        ModalDriver driver({[](QDialog* pMap) {
            ASSERT_EQ(pMap->objectName(), QStringLiteral("CDrumSetDlg"));
            QTest::mouseClick(pMap->findChild<QWidget*>("drumStatic"), Qt::RightButton, {}, QPoint(250, 200));
            PressOk(pMap);
        }});
        m_pView->OnMasterPercussionMap();
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    EXPECT_EQ(Staff(1)->GetDrumSet().GetEntry(5, 12), 0);
}

TEST_F(ScoreViewStaffJob, TheStaffJobRunsOnTheWorkerAsOneStep)
{
    ASSERT_FALSE(CProgressInterface::sWorkSyncAndDontShowProgress);
    ScoreViewPaintCheck check(*m_pView);
    const QImage before = Grab();
    CStaffPropRect* pMarker = Marker(1);
    ASSERT_NE(pMarker, nullptr);
    ScopedMessageCapture capture;
    {
        ModalDriver driver({AnswerSixStringTab});
        m_pContext->StaffProperties(pMarker, false);
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_FALSE(m_pDocument->IsDuringOperation()) << "the busy mark goes with the job";
    EXPECT_TRUE(Staff(1)->IsTabulature());
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    ASSERT_EQ(pUndo->GetUndoStackLength(), 1);
    EXPECT_EQ(pUndo->GetLastOperation()->GetNameID(), 44151u);
    for (const QString& strMessage : capture.Messages()) {
        EXPECT_FALSE(strMessage.contains(QStringLiteral("QPixmap"))) << strMessage.toStdString();
        EXPECT_FALSE(strMessage.contains(QStringLiteral("thread"), Qt::CaseInsensitive)) << strMessage.toStdString();
    }
    m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintRefresh, nullptr);
    check.Compare("after the staff became tablature");
    const QImage after = Grab();
    EXPECT_NE(after, before);
    // Undo gives the melody staff back (the bytes of a conversion's undo are the controller
    // tests' business, on a staff without notes).
    ASSERT_TRUE(pUndo->Undo());
    EXPECT_FALSE(Staff(1)->IsTabulature());

    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    EXPECT_TRUE(SaveSideBySide(before, after, strPath));
}

TEST_F(ScoreViewStaffJob, WhileAJobHoldsTheDocumentTheViewsHandlersLeaveTheScoreAlone)
{
    CScoreContext::SetPaletteMode(CScoreContext::kModeZoom);
    const CPoint inside = Client(CPoint(200, 150));
    struct Probe
    {
        const char* label;
        std::function<void()> send;
        // Whether the event, delivered while nothing runs, changes what the check sees.
        std::function<bool()> changed;
    };
    const CPoint lastMouse = m_pContext->GetLastMouse().logical;
    const double dZoom = m_pContext->GetZoom();
    const Probe probes[] = {
        {"mouse move", [&] { m_pView->OnMouseMove(0, inside); },
         [&] { return m_pContext->GetLastMouse().logical != lastMouse; }},
        {"left click of the zoom tool",
         [&] {
             m_pView->OnLButtonDown(CScoreContext::kMkLButton, inside);
             m_pView->OnLButtonUp(0, inside);
         },
         [&] { return m_pContext->GetZoom() != dZoom; }},
        {"timer 2", [&] { m_pView->OnTimer(CScoreContext::kTimerAutoScroll); }, [] { return false; }},
        {"hint 1", [&] { m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintPlayHighlight, nullptr); },
         [] { return false; }},
        {"a key", [&] { m_pView->OnKeyDown(0x27, 1, 0); }, [] { return false; }},
    };
    const Bytes before = Save();
    m_pDocument->SetDuringOperation(true);
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.label);
        probe.send();
        EXPECT_FALSE(probe.changed());
    }
    EXPECT_EQ(Save(), before);
    m_pDocument->SetDuringOperation(false);
    // The same events reach the controller again once the job is over.
    probes[0].send();
    EXPECT_TRUE(probes[0].changed());
    probes[1].send();
    EXPECT_TRUE(probes[1].changed());
}

// The percussion map's command is there for a part that has a percussion staff.
TEST_F(ScoreViewStaffJob, ThePercussionMapCommandNeedsAPercussionStaff)
{
    struct EnableProbe : CCmdUI
    {
        int nEnabled = -1;
        void Enable(int bOn) override { nEnabled = bOn; }
    };
    EnableProbe probe;
    m_pView->OnUpdateMasterPercussionMap(&probe);
    EXPECT_EQ(probe.nEnabled, 0);
    Staff(1)->MakePercussionStaff(nullptr, nullptr);
    m_pView->OnUpdateMasterPercussionMap(&probe);
    EXPECT_EQ(probe.nEnabled, 1);
}

} // namespace vq::test
