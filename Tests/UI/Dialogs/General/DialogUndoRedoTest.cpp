// The undo and redo lists as commands 34110 and 34111 open them in a score window with a
// history of five steps: the rows name the steps newest first, moving down the list counts
// them, letting go takes them all at once; backing out above the list takes none.

#include "Support/ScoreViewCommandFixture.h"

#include "Score/File/ZAZSaver.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/ModalDriver.h"
#include "Support/ScoreWindow.h"
#include "UI/Dialogs/General/DialogUndoRedo.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <vector>

namespace vq::test {
namespace {

constexpr int kSteps = 5;
// The steps carry the name of a transposition.
constexpr unsigned int kStepName = 44184;

class DialogUndoRedoTest : public ScoreViewCommandTest
{
protected:
    void SetUp() override
    {
        ScoreViewCommandTest::SetUp();
        // Five steps, each moving the first note up a line or space.
        m_saved.push_back(Save());
        CNoteChunk* pNote = Head(0);
        ASSERT_NE(pNote, nullptr);
        CScoreOperator* pOperator = m_pContext->GetOperator();
        for (int i = 0; i < kSteps; ++i) {
            pOperator->BeginOperation(kStepName);
            pNote->SetPitch(pOperator, pNote->GetPosition() + 1, true);
            pOperator->FinishOperation();
            m_saved.push_back(Save());
        }
        ASSERT_EQ(m_pDocument->GetUndoManager()->GetUndoStackLength(), kSteps);
    }
    static QListWidget* List(QDialog* pDialog) { return pDialog->findChild<QListWidget*>(QStringLiteral("listSteps")); }
    static QString Count(QDialog* pDialog) { return pDialog->findChild<QLabel*>(QStringLiteral("labelCount"))->text(); }
    // A move of the pointer over the list's rows, as the window system delivers it.
    static void MoveOver(QListWidget* pList, const QPoint& at)
    {
        QWidget* pViewport = pList->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), pViewport->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pViewport, &move);
    }
    // The pointer over a row, then released there.
    static void MoveAndRelease(QDialog* pDialog, int nRow, QString& strCount, int& nRows)
    {
        QListWidget* pList = List(pDialog);
        ASSERT_NE(pList, nullptr);
        nRows = pList->count();
        const QPoint at = pList->visualItemRect(pList->item(nRow)).center();
        MoveOver(pList, at);
        strCount = Count(pDialog);
        QTest::mousePress(pList->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(pList->viewport(), Qt::LeftButton, {}, at);
    }

    std::vector<Bytes> m_saved;
};

TEST_F(DialogUndoRedoTest, TheListsTakeAsManyStepsAsTheHighlightCovers)
{
    QString strCount;
    int nRows = 0;
    {
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Undo List"));
            MoveAndRelease(pDialog, 2, strCount, nRows);
        }});
        ASSERT_TRUE(Trigger(34110));
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(nRows, kSteps);
    EXPECT_EQ(strCount, QStringLiteral("Undo 3 actions"));
    EXPECT_EQ(Save(), m_saved[2]) << "three of five steps undone";
    EXPECT_EQ(m_pDocument->GetUndoManager()->GetRedoStackLength(), 3);

    {
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Redo List"));
            MoveAndRelease(pDialog, 0, strCount, nRows);
        }});
        ASSERT_TRUE(Trigger(34111));
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(nRows, 3);
    EXPECT_EQ(strCount, QStringLiteral("Redo 1 action"));
    EXPECT_EQ(Save(), m_saved[3]);
    EXPECT_EQ(m_pContext->GetValidatedLayout(), m_pDocument->GetScore()->GetLayoutCounter()) << "laid out again";
}

TEST_F(DialogUndoRedoTest, BackingOutClearsTheCountAndTakesNothing)
{
    CUndoManager& history = *m_pDocument->GetUndoManager();
    CDialogUndoRedo dialog(CDialogUndoRedo::kUndoCommand, &history);
    std::vector<std::string> rows;
    ModalDriver driver({[&](QDialog* pDialog) {
        QListWidget* pList = List(pDialog);
        ASSERT_NE(pList, nullptr);
        for (int i = 0; i < pList->count(); ++i)
            rows.push_back(pList->item(i)->text().toStdString());
        dialog.OnMouseMove(0, CPoint(-1, 0));
        EXPECT_EQ(Count(pDialog), QStringLiteral("Undo 1 action"));
        dialog.OnMouseMove(0, CPoint(0, 0));
        EXPECT_TRUE(Count(pDialog).isEmpty());
        // Let go above the list: no row, no step, the list stays open.
        QTest::mouseRelease(pList->viewport(), Qt::LeftButton, {}, QPoint(5, -10));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.GetList().GetNumOfSelected(), CMenuListBox::kNoRow);
        EXPECT_TRUE(pDialog->isVisible());
        pDialog->close();
    }});
    EXPECT_NE(dialog.DoModal(), 1);
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(rows, std::vector<std::string>(kSteps, CString::LoadString_(kStepName).GetString()));
    EXPECT_EQ(history.GetUndoStackLength(), kSteps);
    EXPECT_EQ(Save(), m_saved.back());
}

} // namespace
} // namespace vq::test
