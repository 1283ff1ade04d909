// The score document's commands reached through their actions, on real score windows.

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Support/DravikFace.h"
#include "Support/FrameFixture.h"
#include "Support/ModalDriver.h"
#include "Support/ProgramSettings.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreWindow.h"
#include "UI/EMFFrame.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace vq::test {
namespace {

// Drives the score document's commands, mostly through their registered actions, and checks their
// states, effects and undo steps. The registration object adds the document's actions only when
// they are absent, since the action manager is shared by the tests. The fixture builds one small
// piano score, and each document it hands out holds a clone, so changing one score leaves the
// others alone. A test opens a window for its document, refreshes an action and then activates it.
// Commands that open a dialog block until it closes, so the driver that works the dialog has to be
// set up first.
struct DocCommandsRegistered
{
    DocCommandsRegistered()
    {
        // This one action serves as the probe for the whole set. Finding it is not enough: it may
        // exist with bundles of other types only, so the document's own bundle is looked for.
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(33224);
        const bool bHasDocBundle =
            pAction != nullptr
            && std::any_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                           [](const auto& pBundle) { return pBundle->type == VQQtAction::kActiveDocument; });
        if (!bHasDocBundle)
            CVelzaQuorn4Doc::RegisterActions();
    }
};

class VelzaQuorn4DocCommandsTest : public ::testing::Test
{
protected:
    VelzaQuorn4DocCommandsTest()
    {
        LoadDravikFace();
        auto& part = m_builder.AddPart(1, 1, "Piano");
        part.Width(0, 15000);
        part.Time(0, 4, 4);
        m_builder.PageTemplate(0, 77724, 100584);
        m_builder.Finish();
    }
    // Documents are closed while the MDI area still exists, because the fixture's members are
    // destroyed only after this returns.
    void TearDown() override
    {
        for (auto& pDocument : m_documents)
            pDocument->OnCloseDocument();
        // deleteLater takes effect only when events are processed, and no event loop runs between
        // tests. A null receiver covers every object, so those discarded by the closing are gone
        // before the fixture is.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CVelzaQuorn4Doc* NewDocument(const char* pszTitle)
    {
        auto pDocument = std::make_unique<CVelzaQuorn4Doc>();
        // The unique_ptr owns the document. With automatic deletion left on, closing it in
        // TearDown would delete it and the unique_ptr would do so again.
        pDocument->m_bAutoDelete = 0;
        pDocument->SetTitle(pszTitle);
        pDocument->SetScore(std::unique_ptr<CScore>(m_builder.Score().Clone(pDocument.get(), nullptr)));
        pDocument->GetScore()->RearrangePages(nullptr);
        pDocument->SetModifiedFlag(false);
        m_documents.push_back(std::move(pDocument));
        // The vector may move its unique_ptrs when it grows, but not the documents they point to,
        // so a pointer from an earlier call stays valid.
        return m_documents.back().get();
    }
    CEMFFrame* Open(CDocument* pDocument) { return OpenScoreWindow(m_mdi, pDocument); }
    static VQQtAction* Refreshed(uint32_t nID) { return RefreshedAction(nID); }

    // Members are built from here downwards and destroyed in reverse: the environment is set
    // before the commands and windows exist, and the documents go before the MDI area does.
    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    ProgramSettings m_settings;
    DocCommandsRegistered m_commands;
    MdiFixture m_mdi;
    WholeScoreBuilder m_builder;
    std::vector<std::unique_ptr<CVelzaQuorn4Doc>> m_documents;
};

TEST_F(VelzaQuorn4DocCommandsTest, EachCommandIsRegisteredForTheDocumentInOrder)
{
    const std::vector<uint32_t> ids{32816, 32889, 32869, 32870, 32871, 32881, 32922, 32872, 32890,
                                    33224, 33133, 33134, 33131, 33132, 22411, 22442, 33176, 22459,
                                    22466, 22450, 22451, 22453, 22474, 32800, 32794};
    for (const uint32_t nID : ids) {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        const auto& bundles = pAction->GetBundles();
        EXPECT_TRUE(std::any_of(bundles.begin(), bundles.end(), [](const auto& pBundle) {
            return pBundle->type == VQQtAction::kActiveDocument;
        })) << nID;
    }
}

// A score document has no MIDI model: its transport and MIDI commands are disabled (the second
// play key with them), recording too, "ZAZ View" in the score window itself, and the commands
// whose target exists are enabled, the new-MIDI-view command with them, though it does nothing;
// of the record options the metronome is on.
TEST_F(VelzaQuorn4DocCommandsTest, StatesWithAScoreWindowActive)
{
    CVelzaQuorn4Doc* pDocument = NewDocument("Sonata");
    ASSERT_NE(Open(pDocument), nullptr);
    struct Row
    {
        uint32_t nID;
        bool bEnabled;
        // Unchecked unless a row says otherwise, which 22453 alone does below.
        bool bChecked = false;
    };
    const Row rows[] = {
        {32816, true},  {32889, true},       {32869, false}, {32870, false}, {32871, false},
        {32881, false}, {32922, false},      {32872, false}, {32890, false}, {33224, false},
        {33133, false}, {33134, false},      {33131, false}, {33132, false}, {22411, true},
        {22442, false}, {33176, false},      {22459, false}, {22466, false}, {22450, true},
        {22451, true},  {22453, true, true}, {22474, true},  {32800, false}, {32794, false},
    };
    for (const Row& row : rows) {
        VQQtAction* pAction = Refreshed(row.nID);
        ASSERT_NE(pAction, nullptr) << row.nID;
        EXPECT_EQ(pAction->isEnabled(), row.bEnabled) << row.nID;
        EXPECT_EQ(pAction->isChecked(), row.bChecked) << row.nID;
    }
}

TEST_F(VelzaQuorn4DocCommandsTest, ZazViewBringsTheDocumentsScoreWindowForward)
{
    CVelzaQuorn4Doc* pFirst = NewDocument("First");
    CEMFFrame* pFirstFrame = Open(pFirst);
    ASSERT_NE(pFirstFrame, nullptr);
    ASSERT_NE(Open(NewDocument("Second")), nullptr);
    // Opening the second window has to leave it active, or the check after the command would pass
    // without the command doing anything.
    ASSERT_NE(m_mdi.Area().activeSubWindow(), pFirstFrame->m_hWnd);

    // Calling the handler on the document names the target directly; an action for the active
    // document would depend on which window is in front.
    pFirst->OnZazView();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_mdi.Area().activeSubWindow(), pFirstFrame->m_hWnd);
}

// The voices command edits the score's voice table in the templates dialog: OK is one undo
// step whose undo and redo give back the saved bytes; Cancel records nothing.
TEST_F(VelzaQuorn4DocCommandsTest, ChangeVoiceIsOneUndoStep)
{
    CVelzaQuorn4Doc* pDocument = NewDocument("Sonata");
    ASSERT_NE(Open(pDocument), nullptr);
    // Writes the score into the saver's buffer and returns a copy, so that states can be compared
    // byte by byte. The decltype expression gives an empty buffer of the same type when the saver
    // is not valid.
    auto save = [pDocument] {
        CZAZSaver saver(CString(""));
        pDocument->GetScore()->Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : decltype(saver.CopyBuffer())();
    };
    const auto before = save();
    CUndoManager& undo = *pDocument->GetUndoManager();
    VQQtAction* pAction = Refreshed(32816);
    ASSERT_TRUE(pAction->isEnabled());
    {
        ModalDriver driver({[](QDialog* pDialog) {
            // As a user sees it: the dialog active, Escape pressed where the focus is.
            QApplication::setActiveWindow(pDialog);
            QWidget* pFocus = QApplication::focusWidget();
            QTest::keyClick(pFocus != nullptr ? pFocus : pDialog, Qt::Key_Escape);
        }});
        pAction->activate(QAction::Trigger);
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(undo.GetUndoStackLength(), 0);
    {
        ModalDriver driver({[](QDialog* pDialog) {
            auto* pList = pDialog->findChild<QListWidget*>(QStringLiteral("listWidget"));
            // visualItemRect is relative to the list's viewport, so the centre of row 0 is mapped
            // into the dialog. Only its y is used; x comes from labelName, 8 pixels in. With the
            // label at x = 40 and the row centre at y = 90 the click lands on (48, 90).
            const QPoint row = pList->viewport()->mapTo(pDialog, pList->visualItemRect(pList->item(0)).center());
            const int x = pDialog->findChild<QLabel*>(QStringLiteral("labelName"))->mapTo(pDialog, QPoint(8, 0)).x();
            // Sent to the window handle rather than to a widget, so Qt's own hit test decides what
            // is under the point.
            QTest::mouseClick(pDialog->windowHandle(), Qt::LeftButton, {}, QPoint(x, row.y()));
            auto* pEdit = pDialog->findChild<QLineEdit*>(QStringLiteral("hiddenEdt2"));
            // Typed keys replace the selection; without it they would be added to the old name.
            pEdit->selectAll();
            QTest::keyClicks(pEdit, "Cembalo");
            QAbstractButton* pOk = pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QTest::mouseClick(pOk, Qt::LeftButton);
            QTest::mouseClick(pOk, Qt::LeftButton);
        }});
        pAction->activate(QAction::Trigger);
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_STREQ(pDocument->GetScore()->GetVoices().GetVoice(0).name, "Cembalo");
    ASSERT_EQ(undo.GetUndoStackLength(), 1);
    EXPECT_EQ(undo.GetLastOperation()->GetNameID(), 44091u);
    const auto after = save();
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(save(), before);
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(save(), after);
}

TEST_F(VelzaQuorn4DocCommandsTest, DefaultTempoWithoutAScoreDoesNothing)
{
    CVelzaQuorn4Doc document;
    document.m_bAutoDelete = 0;
    // Without a score there is no tempo to read, so the handler has to return early and leave the
    // modified flag alone.
    document.OnDefaultTempo();
    EXPECT_FALSE(document.HasScore());
    EXPECT_FALSE(document.IsModified());
}

} // namespace
} // namespace vq::test

namespace vq::test {
namespace {

// Default Tempo opens the metronome dialog on the score's tempo: OK sets a dotted quarter at 80
// as one undo step, undone to the tempo before; Cancel and a document without a score change
// nothing.
TEST_F(VelzaQuorn4DocCommandsTest, DefaultTempoSetsTheScoresTempoInOneStep)
{
    CVelzaQuorn4Doc* pDocument = NewDocument("Sonata");
    ASSERT_NE(Open(pDocument), nullptr);
    CScore* pScore = pDocument->GetScore();
    int nNote = 0;
    int nDots = 0;
    int nBPM = 0;
    pScore->GetDefaultTempo(nNote, nDots, nBPM);
    CUndoManager& undo = *pDocument->GetUndoManager();
    VQQtAction* pAction = Refreshed(32889);
    ASSERT_TRUE(pAction->isEnabled());
    // Cancel goes first so that it meets an empty undo stack, and the second pass checks again
    // that the dialog opens on the old tempo, which shows that Cancel left it alone.
    for (const bool bOK : {false, true}) {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->objectName(), QStringLiteral("CTempoDlg"));
            // The list counts from 0 and the note values from 1, so note n is at index n - 1.
            // Choosing index 3 below therefore gives note 4 in the final check.
            EXPECT_EQ(pDialog->findChild<QComboBox*>(QStringLiteral("combo1"))->currentIndex(), nNote - 1);
            EXPECT_EQ(pDialog->findChild<QSpinBox*>(QStringLiteral("spinBoxBPM"))->value(), nBPM);
            pDialog->findChild<QComboBox*>(QStringLiteral("combo1"))->setCurrentIndex(3);
            pDialog->findChild<QSpinBox*>(QStringLiteral("spinBoxDots"))->setValue(1);
            pDialog->findChild<QSpinBox*>(QStringLiteral("spinBoxBPM"))->setValue(80);
            pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(bOK ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        }});
        pAction->activate(QAction::Trigger);
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_EQ(undo.GetUndoStackLength(), bOK ? 1 : 0);
    }
    EXPECT_EQ(undo.GetLastOperation()->GetNameID(), CScore::kSetDefaultTempoName);
    int nNewNote = 0;
    int nNewDots = 0;
    int nNewBPM = 0;
    pScore->GetDefaultTempo(nNewNote, nNewDots, nNewBPM);
    EXPECT_EQ(std::make_tuple(nNewNote, nNewDots, nNewBPM), std::make_tuple(4, 1, 80));
    ASSERT_TRUE(undo.Undo());
    pScore->GetDefaultTempo(nNewNote, nNewDots, nNewBPM);
    EXPECT_EQ(std::make_tuple(nNewNote, nNewDots, nNewBPM), std::make_tuple(nNote, nDots, nBPM));

    // A document without a score opens no dialog.
    CVelzaQuorn4Doc bare;
    bare.m_bAutoDelete = 0;
    // Rejecting serves only to end the test should a dialog appear; it would count as one step, so
    // 0 shows that none did.
    ModalDriver driver({[](QDialog* pDialog) { pDialog->reject(); }});
    bare.OnDefaultTempo();
    EXPECT_EQ(driver.StepsRun(), 0);
}

} // namespace
} // namespace vq::test
