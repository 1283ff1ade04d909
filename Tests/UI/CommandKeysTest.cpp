// The keys of the started program: every key a prompt of the string table promises, and the
// standard editing and saving keys, reach their commands from a score window.

#include "UI/CommandKeys.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "ResourceTables/CommandIds.h"
#include "ResourceTables/StringTableRows.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Support/ScoreContextFixture.h"
#include "UI/MainFrame.h"
#include "UI/ProgramActionsFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtGui/QShortcut>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace vq::test {
namespace {

CMainFrame& Frame()
{
    return *dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

std::vector<QShortcut*> ApplicationShortcuts(const QKeySequence& key)
{
    std::vector<QShortcut*> found;
    for (QShortcut* pShortcut : Frame().findChildren<QShortcut*>()) {
        if (pShortcut->key() == key && pShortcut->context() == Qt::ApplicationShortcut)
            found.push_back(pShortcut);
    }
    return found;
}

// The key a prompt's tool tip names at its end ("Note 1/4 (3)", "Sharp (Cmd+3)"); words in
// brackets ("(ZAZ)", "(top)") are not keys.
QString PromisedKey(const char* pszText)
{
    const QString strText = QString::fromUtf8(pszText);
    const QString strTip = strText.section(QLatin1Char('\n'), -1);
    static const QRegularExpression kKey(
        QStringLiteral(R"(\(((?:Shift\+|Cmd\+|Ctrl\+|Alt\+)*(?:[A-Z0-9]|Esc|Del|F[0-9]{1,2}))\)$)"));
    const QRegularExpressionMatch match = kKey.match(strTip);
    return match.hasMatch() ? match.captured(1) : QString();
}

class CommandKeysTest : public ProgramActionsFixture
{
protected:
    // Runs the key's shortcut with its command enabled; true when the command ran.
    static bool KeyRunsCommand(const QKeySequence& key, uint32_t nID, std::string& strWhy)
    {
        const std::vector<QShortcut*> shortcuts = ApplicationShortcuts(key);
        if (shortcuts.size() != 1) {
            strWhy = "the key has " + std::to_string(shortcuts.size()) + " application-wide shortcuts";
            return false;
        }
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        if (pAction == nullptr) {
            strWhy = "the command has no action";
            return false;
        }
        pAction->setEnabled(true);
        QSignalSpy triggered(pAction, &QAction::triggered);
        emit shortcuts.front()->activated();
        if (triggered.count() != 1) {
            strWhy = "the key did not run the command";
            return false;
        }
        return true;
    }
};

// Every prompt that promises a key has a row with that key, and the key runs the command.
TEST_F(CommandKeysTest, EveryKeyAPromptNamesRunsItsCommand)
{
    ASSERT_NE(Open(WriteScore("keys.zaz")), nullptr);
    Settle();
    int nPromises = 0;
    for (const StringTableRow& row : GetStringTableRows()) {
        const QString strKey = PromisedKey(row.text);
        if (strKey.isEmpty())
            continue;
        ++nPromises;
        const std::string strWhere = "prompt " + std::to_string(row.id) + " \"" + row.text + "\"";
        const auto it = std::find_if(GetPromptKeys().begin(), GetPromptKeys().end(),
                                     [&row](const PromptKey& key) { return key.nPromptID == row.id; });
        ASSERT_NE(it, GetPromptKeys().end()) << strWhere << " promises " << strKey.toStdString() << " unbound";
        EXPECT_EQ(strKey, QString::fromLatin1(it->pszKey)) << strWhere;
        if (!it->bApplicationWide)
            continue;
        std::string strWhy;
        EXPECT_TRUE(KeyRunsCommand(PromptKeySequence(it->pszKey), it->nCommandID, strWhy))
            << strWhere << ": " << strWhy;
    }
    EXPECT_EQ(static_cast<size_t>(nPromises), GetPromptKeys().size()) << "a key row whose prompt promises nothing";
    EXPECT_GE(nPromises, 29);
}

TEST_F(CommandKeysTest, CmdInAPromptIsControl)
{
    EXPECT_EQ(PromptKeySequence("Cmd+3"), QKeySequence(Qt::CTRL | Qt::Key_3));
    EXPECT_EQ(PromptKeySequence("Shift+1"), QKeySequence(Qt::SHIFT | Qt::Key_1));
    EXPECT_EQ(PromptKeySequence("X"), QKeySequence(Qt::Key_X));
}

// Escape in the score view goes back to the properties tool, as "Properties (Esc)" says.
TEST_F(CommandKeysTest, EscapeInTheScoreViewChoosesThePropertiesTool)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("escape.zaz"));
    ASSERT_NE(pDocument, nullptr);
    Settle();
    CVelzaQuorn4View* pView = ScorePane(pDocument);
    ASSERT_NE(pView, nullptr);
    VQQtActionManager::Get()->GetAction(cmd::kNoteQuarter)->trigger();
    VQQtAction* pArrow = VQQtActionManager::Get()->GetAction(cmd::kEmfArrow);
    pArrow->OnUpdateCommandUI();
    ASSERT_FALSE(pArrow->isChecked());
    QTest::keyClick(pView->m_hWnd, Qt::Key_Escape);
    Settle();
    pArrow->OnUpdateCommandUI();
    EXPECT_TRUE(pArrow->isChecked());
}

// The accidental keys, pressed in the window with a note value chosen, then a click on a head:
// the head takes the sign, one step each. The piano's key has two sharps, so its C sounds C#.
TEST_F(CommandKeysTest, AccidentalKeysThenAClickSignTheHead)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("accidentals.zaz"));
    ASSERT_NE(pDocument, nullptr);
    Settle();
    CVelzaQuorn4View* pView = ScorePane(pDocument);
    ASSERT_NE(pView, nullptr);
    CScoreContext* pContext = pView->GetContext();
    ASSERT_NE(pContext, nullptr);
    CUndoManager* pUndo = pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    constexpr uint32_t kC5 = 0x88005;
    const auto head = [pContext]() -> CNoteChunk* {
        pContext->ValidateIfStale();
        pContext->GetScore()->CreateAllChunkRectangles();
        CZAZStaff* pStaff = pContext->GetCurrentPage()->GetSystems()[0]->GetStaves()[0];
        for (const int nIndex : pStaff->GetObjectRects()) {
            auto* pNote = dynamic_cast<CNoteChunk*>((*pStaff->GetRectPool())[nIndex].GetChunk());
            if (pNote != nullptr && pNote->GetPosition() == kC5)
                return pNote;
        }
        return nullptr;
    };
    const struct
    {
        Qt::Key nKey;
        uint8_t nCode;
        int nPitch;
    } rows[] = {{Qt::Key_1, 0x08, 72}, {Qt::Key_2, 0x20, 71}, {Qt::Key_3, 0x80, 73}};
    for (const auto& row : rows) {
        SCOPED_TRACE(QKeySequence(Qt::CTRL | row.nKey).toString().toStdString());
        // The quarter's action switches the quarter on and off.
        if (CEMFPalettes::GetInstance()->GetActiveCommand() != cmd::kNoteQuarter)
            VQQtActionManager::Get()->GetAction(cmd::kNoteQuarter)->trigger();
        ASSERT_EQ(CEMFPalettes::GetInstance()->GetActiveCommand(), cmd::kNoteQuarter);
        // The key as the window's shortcut takes it: offscreen no window is active to send it.
        const std::vector<QShortcut*> keys = ApplicationShortcuts(QKeySequence(Qt::CTRL | row.nKey));
        ASSERT_EQ(keys.size(), 1U);
        emit keys.front()->activated();
        Settle();
        CNoteChunk* pHead = head();
        ASSERT_NE(pHead, nullptr);
        CStaffRect* pArea = FirstArea(pHead);
        ASSERT_NE(pArea, nullptr);
        const CPoint content = AreaPoint(*pContext, *pArea, kC5).logical;
        const CPoint scroll = pView->GetScrollPosition();
        const CPoint client(CVelzaQuorn4View::kRulerBand + content.x - scroll.x,
                            CVelzaQuorn4View::kRulerBand + content.y - scroll.y);
        const int32_t steps = pUndo->GetUndoStackLength();
        pView->OnMouseMove(0, client);
        pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, client);
        pView->OnLButtonUp(0, client);
        Settle();
        pHead = head();
        ASSERT_NE(pHead, nullptr);
        EXPECT_EQ(pHead->GetAccidental(), row.nCode);
        EXPECT_EQ(pHead->GetMidiPitch(false), row.nPitch);
        ASSERT_EQ(pUndo->GetUndoStackLength(), steps + 1);
        EXPECT_EQ(pUndo->GetLastOperation()->GetNameID(), 44046u);
    }
}

// The standard keys, each with the platform's binding and the common one.
TEST_F(CommandKeysTest, UndoRedoSaveSaveAsDeleteAndSelectAllHaveTheirKeys)
{
    ASSERT_NE(Open(WriteScore("standard.zaz")), nullptr);
    Settle();
    const struct
    {
        uint32_t nID;
        QKeySequence key;
    } cases[] = {
        {cmd::kEditUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {cmd::kEditRedo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {cmd::kEditRedo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {cmd::kFileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {cmd::kFileSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {cmd::kEditClear, QKeySequence(Qt::Key_Delete)},
        {cmd::kEditSelectAll, QKeySequence(Qt::CTRL | Qt::Key_A)},
    };
    for (const auto& entry : cases) {
        EXPECT_TRUE(StandardCommandKeys(entry.nID).contains(entry.key)) << cmd::GetCommandName(entry.nID);
        if (entry.nID == cmd::kFileSaveAs)
            continue; // its dialog is driven by the save tests
        std::string strWhy;
        EXPECT_TRUE(KeyRunsCommand(entry.key, entry.nID, strWhy))
            << cmd::GetCommandName(entry.nID) << " " << entry.key.toString().toStdString() << ": " << strWhy;
    }
}

// Ctrl+S in a score window writes the file and clears the changed mark.
TEST_F(CommandKeysTest, CtrlSSavesTheActiveScore)
{
    const std::string path = WriteScore("save.zaz");
    CVelzaQuorn4Doc* pDocument = Open(path);
    ASSERT_NE(pDocument, nullptr);
    Settle();
    pDocument->SetModifiedFlag(true);
    const std::vector<QShortcut*> keys = ApplicationShortcuts(QKeySequence(Qt::CTRL | Qt::Key_S));
    ASSERT_EQ(keys.size(), 1U);
    emit keys.front()->activated();
    Settle();
    EXPECT_FALSE(pDocument->IsModified());
    EXPECT_EQ(ReadFile(path), TwoPartScoreBytes());
}

// Ctrl+A selects every staff and measure of the current part, and Delete takes what they hold
// and, with every bar of a line gone, the lines: the part keeps one empty staff of one bar (the
// other part stays as it was). Ctrl+Z gives back the staves, clefs, keys, time signature, bars
// and notes in one step.
TEST_F(CommandKeysTest, CtrlAThenDeleteEmptiesThePartAndCtrlZGivesItBack)
{
    const std::string path = WriteScore("everything.zaz");
    CVelzaQuorn4Doc* pDocument = Open(path);
    ASSERT_NE(pDocument, nullptr);
    Settle();
    CUndoManager* pUndo = pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    CScore* pScore = pDocument->GetScore();
    ASSERT_EQ(pScore->GetParts().size(), 2U);
    CSystemManager* pPiano = pScore->GetParts()[0]->GetSystemManager();
    CSystemManager* pFlute = pScore->GetParts()[1]->GetSystemManager();
    ASSERT_EQ(pPiano->GetNumOfStaffs(), 2);
    ASSERT_EQ(pPiano->GetNumOfSystems(), 4U);
    const int32_t steps = pUndo->GetUndoStackLength();
    const auto press = [](const QKeySequence& key) {
        // The key as the window's shortcut takes it: offscreen no window is active to send it.
        const std::vector<QShortcut*> shortcuts = ApplicationShortcuts(key);
        ASSERT_EQ(shortcuts.size(), 1U) << key.toString().toStdString();
        emit shortcuts.front()->activated();
        Settle();
    };
    press(QKeySequence(Qt::CTRL | Qt::Key_A));
    press(QKeySequence(Qt::Key_Delete));
    ASSERT_EQ(pUndo->GetUndoStackLength(), steps + 1);
    EXPECT_EQ(pUndo->GetLastOperation()->GetNameID(), 44043U);
    EXPECT_EQ(pPiano->GetNumOfStaffs(), 1);
    EXPECT_EQ(pPiano->GetNumOfSystems(), 1U);
    EXPECT_EQ(pFlute->GetNumOfStaffs(), 1);
    EXPECT_EQ(pFlute->GetNumOfSystems(), 2U);

    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(pUndo->GetUndoStackLength(), steps);
    EXPECT_EQ(pPiano->GetNumOfStaffs(), 2);
    EXPECT_EQ(pPiano->GetNumOfSystems(), 4U);
    // The bytes of the file: every clef, key, time signature and note is back where it was.
    pDocument->SetModifiedFlag(true);
    press(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(ReadFile(path), TwoPartScoreBytes());
}

} // namespace
} // namespace vq::test
