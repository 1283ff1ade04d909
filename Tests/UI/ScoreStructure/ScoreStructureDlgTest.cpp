// The score-structure editor in the started program: two score windows are open, command 32820
// runs the editor, the tree is edited by the mouse (drags, the context menu's items, OK) and the
// new score windows open with the score parts asked for; refused drops and failed checks answer
// with their messages, and the open scores stay as they were.

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "ResourceTables/CommandIds.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Support/ModalDriver.h"
#include "Support/ScoreWindow.h"
#include "Support/Screenshot.h"
#include "UI/MainFrame.h"
#include "UI/ScoreFileFixture.h"
#include "UI/ScoreStructure/ScrStrucDlg.h"
#include "UI/ScoreStructure/ScrStrucTree.h"
#include "UI/VelzaQuorn4App.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

QTreeWidget* Tree(QDialog* pDialog)
{
    return pDialog->findChild<QTreeWidget*>("structureTree");
}

// The item at the path of texts from a top item down.
QTreeWidgetItem* ItemAt(QTreeWidget* pTree, const std::vector<QString>& path)
{
    QTreeWidgetItem* pItem = pTree->invisibleRootItem();
    for (const QString& text : path) {
        QTreeWidgetItem* pFound = nullptr;
        for (int i = 0; i < pItem->childCount() && pFound == nullptr; ++i) {
            if (pItem->child(i)->text(0) == text)
                pFound = pItem->child(i);
        }
        EXPECT_NE(pFound, nullptr) << text.toStdString();
        if (pFound == nullptr)
            return nullptr;
        pItem = pFound;
    }
    return pItem;
}

// A drag with the left button from one item to another, Ctrl held at the release for a copy.
void Drag(QTreeWidget* pTree, QTreeWidgetItem* pFrom, QTreeWidgetItem* pTo, bool bCopy = false)
{
    ASSERT_NE(pFrom, nullptr);
    ASSERT_NE(pTo, nullptr);
    QWidget* pViewport = pTree->viewport();
    const QPoint from = pTree->visualItemRect(pFrom).center();
    const QPoint to = pTree->visualItemRect(pTo).center();
    QTest::mousePress(pViewport, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(pViewport, from + QPoint(0, QApplication::startDragDistance() + 2));
    QTest::mouseMove(pViewport, to);
    QTest::mouseRelease(pViewport, Qt::LeftButton, bCopy ? Qt::ControlModifier : Qt::NoModifier, to);
}

// The context menu of the item, its entry of the text chosen by a click.
void ChooseFromMenu(QTreeWidget* pTree, QTreeWidgetItem* pItem, const QString& entry)
{
    ASSERT_NE(pItem, nullptr);
    const QPoint point = pTree->visualItemRect(pItem).center();
    bool bChosen = false;
    QTimer::singleShot(50, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(pMenu, nullptr);
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->text().remove('&') == entry) {
                QTest::mouseClick(pMenu, Qt::LeftButton, Qt::NoModifier, pMenu->actionGeometry(pAction).center());
                bChosen = true;
                return;
            }
        }
        pMenu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, pTree->viewport()->mapToGlobal(point));
    QApplication::sendEvent(pTree->viewport(), &event);
    EXPECT_TRUE(bChosen) << entry.toStdString();
}

// The name typed into the open editor of the tree, kept by a click on the root of the new
// documents, which ends the editing.
void TypeName(QTreeWidget* pTree, const char* pszName)
{
    // The editor of an earlier edit may not be gone yet: the shown one is the item's.
    QLineEdit* pEditor = nullptr;
    for (QLineEdit* pEdit : pTree->viewport()->findChildren<QLineEdit*>()) {
        if (pEdit->isVisible())
            pEditor = pEdit;
    }
    ASSERT_NE(pEditor, nullptr);
    pEditor->selectAll();
    QTest::keyClicks(pEditor, pszName);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pTree->visualItemRect(ItemAt(pTree, {"New documents"})).center());
}

Bytes Saved(CScore& score)
{
    CZAZSaver saver(CString(""));
    score.Save(saver, false);
    return saver.IsValid() ? saver.CopyBuffer() : Bytes();
}

class ScoreStructureDlgTest : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        // A manager made by an earlier test of this program has not run the main frame's slot.
        const VQQtAction* pAction = VQQtActionManager::Get()->GetAction(cmd::kScoreStruc);
        const bool bFrame =
            pAction != nullptr
            && std::any_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                           [](const auto& pBundle) { return pBundle->type == VQQtAction::kMainWindow; });
        if (!bFrame)
            CMainFrame::RegisterActions();
        CScrStrucTree::s_bShowMixingInfo = true;
        m_pFirst = Open(WriteScore("first.zaz"));
        const std::string second = PathOf("second.zaz");
        WriteFile(second, PianoPieceBytes());
        m_pSecond = Open(second);
        ASSERT_NE(m_pFirst, nullptr);
        ASSERT_NE(m_pSecond, nullptr);
        m_firstBytes = Saved(*m_pFirst->GetScore());
        m_secondBytes = Saved(*m_pSecond->GetScore());
    }
    void TearDown() override
    {
        if (m_pFirst != nullptr && m_pSecond != nullptr) {
            EXPECT_EQ(Saved(*m_pFirst->GetScore()), m_firstBytes);
            EXPECT_EQ(Saved(*m_pSecond->GetScore()), m_secondBytes);
        }
        CScrStrucTree::s_bShowMixingInfo = true;
        ScoreFileFixture::TearDown();
    }

    // Command 32820 through the action manager, the editor driven by the steps.
    void RunCommand(std::deque<Step> steps)
    {
        VQQtAction* pAction = RefreshedAction(cmd::kScoreStruc);
        ASSERT_NE(pAction, nullptr);
        ASSERT_TRUE(pAction->isEnabled());
        ModalDriver driver(std::move(steps), 20000);
        pAction->trigger();
        EXPECT_FALSE(driver.TimedOut());
    }

    QString Title(CVelzaQuorn4Doc* pDocument) const { return QString::fromUtf8(pDocument->GetTitle().GetString()); }

    CVelzaQuorn4Doc* m_pFirst = nullptr;
    CVelzaQuorn4Doc* m_pSecond = nullptr;
    Bytes m_firstBytes;
    Bytes m_secondBytes;
};

TEST_F(ScoreStructureDlgTest, DraggedScorePartsOpenAsANewScoreWindow)
{
    const int nBefore = DocumentCount();
    ScriptedCheckedMessageBox mixing({{0, true}});
    ScriptedMessageBoxResponder boxes;
    std::vector<std::string> refused;
    RunCommand({[&](QDialog* pDialog) {
        ASSERT_EQ(pDialog->objectName(), "CScrStrucDlg");
        QTreeWidget* pTree = Tree(pDialog);
        ASSERT_NE(pTree, nullptr);
        ASSERT_EQ(pTree->topLevelItemCount(), 3);
        const QString first = Title(m_pFirst);
        const QString second = Title(m_pSecond);
        QTreeWidgetItem* pRoot = ItemAt(pTree, {"New documents"});
        // Original items are read only.
        EXPECT_FALSE(ItemAt(pTree, {first})->flags() & Qt::ItemIsEditable);

        // The first score's piano part copied as a new document, the second score's part dropped
        // into it; the piano's lower staff goes.
        Drag(pTree, ItemAt(pTree, {first}), pRoot);
        Drag(pTree, ItemAt(pTree, {second, "Piano"}), ItemAt(pTree, {"New documents", first}));
        ChooseFromMenu(pTree, ItemAt(pTree, {"New documents", first, "Piano", "Part 2"}), "Remove");
        ChooseFromMenu(pTree, ItemAt(pTree, {"New documents", first, "Flute"}), "Remove");
        // A staff of another score part is refused; the second refusal is not shown again.
        Drag(pTree, ItemAt(pTree, {second, "Piano", "Part 1"}), ItemAt(pTree, {"New documents", first, "Piano"}));
        Drag(pTree, ItemAt(pTree, {second, "Piano", "Part 2"}), ItemAt(pTree, {"New documents", first, "Piano"}));
        refused.clear();
        for (const auto& box : mixing.Boxes())
            refused.push_back(box.text);
        // Renamed in place.
        QTreeWidgetItem* pDoc = ItemAt(pTree, {"New documents", first});
        pTree->setCurrentItem(pDoc);
        pTree->editItem(pDoc, 0);
        TypeName(pTree, "Duo");
        ItemAt(pTree, {"New documents", "Duo"});
        pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    }});
    EXPECT_EQ(refused, std::vector<std::string>{"Mixing of voices from different sources is impossible."});
    ASSERT_EQ(mixing.Boxes().size(), 1u);
    EXPECT_EQ(mixing.Boxes()[0].checkText, "Do not display this information in the future");
    EXPECT_FALSE(App().m_bDuringOperation);
    EXPECT_EQ(App().m_nAppFlags & 0x2000u, 0u);
    ASSERT_EQ(DocumentCount(), nBefore + 1);
    CVelzaQuorn4Doc* pNew = nullptr;
    CDocTemplate* pTemplate = App().GetTemplate(1);
    for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr;) {
        auto* pDoc = dynamic_cast<CVelzaQuorn4Doc*>(pTemplate->GetNextDoc(pos));
        if (pDoc != m_pFirst && pDoc != m_pSecond)
            pNew = pDoc;
    }
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(Title(pNew), "Duo");
    EXPECT_NE(FrameOf(pNew), nullptr);
    EXPECT_FALSE(pNew->GetUndoManager()->CanUndo());
    const CScore& score = *pNew->GetScore();
    ASSERT_EQ(score.GetParts().size(), 2u);
    EXPECT_EQ(score.GetParts()[0]->GetName().ToStdString(), "Piano");
    EXPECT_EQ(score.GetParts()[0]->GetSystemManager()->GetNumOfStaffs(), 1);
    EXPECT_EQ(score.GetParts()[1]->GetName().ToStdString(), "Piano");
    EXPECT_EQ(score.GetParts()[1]->GetSystemManager()->GetNumOfStaffs(), 2);
    EXPECT_NE(pNew->GetMidi(), nullptr);
}

TEST_F(ScoreStructureDlgTest, OkStaysOpenOnAFailedCheckAndCancelOpensNothing)
{
    const int nBefore = DocumentCount();
    ScriptedMessageBoxResponder boxes;
    std::string info;
    RunCommand({[&](QDialog* pDialog) {
        QTreeWidget* pTree = Tree(pDialog);
        ASSERT_NE(pTree, nullptr);
        ChooseFromMenu(pTree, ItemAt(pTree, {"New documents"}), "Insert Document");
        // The inserted document is being named; Escape keeps its name.
        if (auto* pEditor = pTree->viewport()->findChild<QLineEdit*>())
            QTest::keyClick(pEditor, Qt::Key_Escape);
        pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(pDialog->isVisible());
        EXPECT_EQ(pTree->currentItem()->text(0), "New document");
        QTest::mouseClick(pDialog->findChild<QPushButton*>("buttonItemInfo"), Qt::LeftButton);
        pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }});
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "This item has no child.\nEvery ZAZ Document & ScorePart should have a child.");
    EXPECT_EQ(boxes.Boxes()[1].text, "Item is new (inserted by user).\r\n");
    EXPECT_EQ(DocumentCount(), nBefore);
}

// The editor with the open scores and a new document made of both, for review.
using ScoreStructureScreenshot = ScoreStructureDlgTest;

TEST_F(ScoreStructureScreenshot, EditorWithOriginalAndNewDocuments)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    RunCommand({[&](QDialog* pDialog) {
        QTreeWidget* pTree = Tree(pDialog);
        ASSERT_NE(pTree, nullptr);
        const QString first = Title(m_pFirst);
        const QString second = Title(m_pSecond);
        Drag(pTree, ItemAt(pTree, {first}), ItemAt(pTree, {"New documents"}));
        Drag(pTree, ItemAt(pTree, {second, "Piano"}), ItemAt(pTree, {"New documents", first}));
        ChooseFromMenu(pTree, ItemAt(pTree, {"New documents", first, "Flute"}), "Remove");
        ChooseFromMenu(pTree, ItemAt(pTree, {"New documents", first}), "Insert Score Part");
        TypeName(pTree, "Strings");
        ChooseFromMenu(pTree, ItemAt(pTree, {"New documents", first, "Strings"}), "Insert Part");
        TypeName(pTree, "Violin");
        pTree->setCurrentItem(ItemAt(pTree, {"New documents", first, "Strings", "Violin"}));
        pDialog->repaint();
        EXPECT_TRUE(pDialog->grab().save(path));
        pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }});
}

} // namespace
} // namespace vq::test
