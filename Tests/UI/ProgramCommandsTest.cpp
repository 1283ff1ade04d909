// The commands of the application, the score document and the main window in the started
// program: their states with no document and with a score window active, the keys that reach
// them from any window, the open dialog's start folder by the kind of the active view, the
// task window, the language and the view title a view adds to its window.

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Pagging/EMFPalettes.h"
#include "UI/ChildFrame.h"
#include "UI/MainFrame.h"
#include "UI/MultiExtDocTemplate.h"
#include "UI/ScoreFileFixture.h"

#include <gtest/gtest.h>

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <memory>
#include <vector>

namespace vq::test {
namespace {

CMainFrame& Frame()
{
    return *dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

VQQtAction* Refreshed(uint32_t nID)
{
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
    if (pAction != nullptr)
        pAction->OnUpdateCommandUI();
    return pAction;
}

// The main window's application-wide shortcuts of a key.
std::vector<QShortcut*> GlobalShortcuts(const char* pszKey)
{
    std::vector<QShortcut*> found;
    for (QShortcut* pShortcut : Frame().findChildren<QShortcut*>()) {
        if (pShortcut->key() == QKeySequence(QString::fromLatin1(pszKey))
            && pShortcut->context() == Qt::ApplicationShortcut)
            found.push_back(pShortcut);
    }
    return found;
}

bool HasBundleOfKind(uint32_t nID, VQQtAction::Type nType)
{
    const VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
    return pAction != nullptr
           && std::any_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                          [nType](const auto& pBundle) { return pBundle->type == nType; });
}

class ProgramCommandsTest : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        // A manager made by an earlier test of this program, before the program set its
        // registrations, has not run them.
        if (!HasBundleOfKind(57600, VQQtAction::kApplication))
            CVelzaQuorn4App::RegisterActions();
        if (!HasBundleOfKind(64309, VQQtAction::kMainWindow))
            CMainFrame::RegisterActions();
        if (!HasBundleOfKind(32869, VQQtAction::kActiveDocument))
            CVelzaQuorn4Doc::RegisterActions();
    }

    // A window of the piano-roll template, active: on the document given, else on a new one.
    CFrameWnd* OpenPianoRoll(CDocument* pDocument = nullptr)
    {
        CDocTemplate* pTemplate = App().m_pPianoRollTemplate;
        if (pDocument == nullptr)
            pDocument = pTemplate->CreateNewDocument();
        if (pDocument == nullptr)
            return nullptr;
        CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, nullptr);
        if (pFrame == nullptr)
            return nullptr;
        pTemplate->InitialUpdateFrame(pFrame, pDocument, true);
        Settle();
        m_pianoRolls.push_back(pFrame->GetWeakPtr());
        return pFrame;
    }
    // The piano rolls go before their documents, as the user closes them.
    void TearDown() override
    {
        for (const std::weak_ptr<CWnd>& wpFrame : m_pianoRolls) {
            if (const std::shared_ptr<CWnd> pFrame = wpFrame.lock())
                pFrame->DestroyWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScoreFileFixture::TearDown();
    }
    std::vector<std::weak_ptr<CWnd>> m_pianoRolls;
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

// Every command of the application, the score document and the main window, before and after
// a score opens: what each Part's update rule gives while the MIDI model, the playback engine and
// the later dialogs are missing.
TEST_F(ProgramCommandsTest, EnabledAndCheckedStatesWithoutAndWithAScoreWindow)
{
    struct Row
    {
        uint32_t nID;
        bool bWithout; // enabled with no document
        bool bWith;    // enabled with a score window active
        bool bChecked; // both times
        // Without a target the command keeps whatever mark it showed last.
        bool bCheckedWithout = true;
    };
    const Row rows[] = {
        // The application's: 63529 waits for a last score; the scanner and recognition stay
        // disabled; print set-up, the web commands (whose addresses are empty) and the Audio MIDI
        // Setup command are enabled, though they show nothing but a notice.
        {57600, true, true, false},
        {cmd::kFileOpen, true, true, false},
        {32914, true, true, false},
        {63528, true, true, false},
        {63529, false, true, false},
        {63530, true, true, false},
        {32863, false, false, false},
        {57606, true, true, false},
        {32867, false, false, false},
        {32868, false, false, false},
        {32949, true, true, true},
        {32950, true, true, false},
        {22417, true, true, true},
        {22416, true, true, false},
        {22414, true, true, true},
        {22415, true, true, false},
        {32923, true, true, false},
        {35023, true, true, false},
        {57664, true, true, false},
        {356, true, true, false},
        {334, true, true, false},
        {648007, true, true, false},
        {648008, true, true, false},
        {648009, true, true, false},
        {648010, true, true, false},
        {648011, true, true, false},
        {397, true, true, false},
        {331, true, true, false},
        {336, true, true, false},
        {64526, true, true, false},
        {64779, true, true, false},
        {32769, true, true, false},
        {32884, true, true, false},
        // The document's: without a document none has a target; a score plays, pauses, stops
        // and rewinds, changes its voices and its default tempo, opens the MIDI views of its
        // mirror and sets the mirror's two performance styles; "ZAZ View" only from another
        // window of the score; the new-MIDI-view command, which does nothing, with any document.
        {32816, false, true, false},
        {32889, false, true, false},
        {32869, false, true, false},
        {32870, false, true, false},
        {32871, false, true, false},
        {32881, false, true, false},
        {32922, false, true, false},
        {32872, false, true, false},
        {32890, false, false, false},
        {33224, false, false, false},
        {33133, false, true, false},
        {33134, false, true, false},
        {33131, false, true, false},
        {33132, false, true, false},
        {22411, false, true, false},
        {22442, false, false, false},
        {33176, false, false, false},
        {22459, false, false, false},
        {22466, false, false, false},
        {22450, false, true, false, false},
        {22451, false, true, false, false},
        {22453, false, true, true, false},
        {22474, false, true, false},
        {32800, false, true, false},
        {32794, false, true, false},
        // The main window's: no Audio Units device, a mini console that plays the score, MIDI
        // Panic always; the switches of the main tool bar, the status bar and the MIDI tool bar
        // find no bar to show or hide, and their updates leave them enabled without a mark.
        {64309, true, true, false},
        {32935, true, true, false},
        {22452, true, true, true},
        {22433, true, true, false},
        {59392, true, true, false},
        {59393, true, true, false},
        {32899, true, true, false},
        {32929, true, true, false},
        {32820, true, true, false},
        {1173, false, true, false},
        {1172, false, true, false},
        {1171, false, true, false},
        {32810, false, false, false},
        {22444, true, true, false},
        {22445, true, true, false},
        {64780, true, true, false},
    };
    // Where a command has several targets, the view, document and frame ones are asked before
    // the application.
    for (const Row& row : rows) {
        const VQQtAction* pAction = VQQtActionManager::Get()->GetAction(row.nID);
        ASSERT_NE(pAction, nullptr) << row.nID;
        bool bApplicationSeen = false;
        for (const auto& pBundle : pAction->GetBundles()) {
            EXPECT_FALSE(bApplicationSeen && pBundle->type < VQQtAction::kApplication) << row.nID;
            bApplicationSeen = bApplicationSeen || pBundle->type == VQQtAction::kApplication;
        }
    }
    const auto check = [&rows](bool bWithScore) {
        VQQtActionManager::Get()->UpdateCommandUI();
        for (const Row& row : rows) {
            const VQQtAction* pAction = VQQtActionManager::Get()->GetAction(row.nID);
            ASSERT_NE(pAction, nullptr) << row.nID;
            EXPECT_EQ(pAction->isEnabled(), bWithScore ? row.bWith : row.bWithout)
                << row.nID << (bWithScore ? " with a score" : " without a document");
            if (bWithScore || row.bCheckedWithout) {
                EXPECT_EQ(pAction->isChecked(), row.bChecked) << row.nID;
            }
        }
    };
    check(false);
    ASSERT_NE(Open(WriteScore("states.zaz")), nullptr);
    Settle();
    check(true);
}

// The tool search and the hand tool answer in every window; the main window made after the
// commands were registered carries their keys, once.
TEST_F(ProgramCommandsTest, CtrlFPutsTheCursorIntoTheToolSearchWithItsTextSelected)
{
    EXPECT_EQ(GlobalShortcuts("Shift+H").size(), 1U);
    const std::vector<QShortcut*> keys = GlobalShortcuts("Ctrl+F");
    ASSERT_EQ(keys.size(), 1U);
    // Without a document window there is no field to go to.
    emit keys.front()->activated();

    ASSERT_NE(Open(WriteScore("search.zaz")), nullptr);
    Settle();
    CStatusBarMac* pBar = Frame().GetShownStatusBar();
    ASSERT_NE(pBar, nullptr);
    QLineEdit* pSearch = pBar->GetToolSearch();
    ASSERT_NE(pSearch, nullptr);
    pSearch->setText(QStringLiteral("slur"));
    pSearch->deselect();
    Frame().GetMDIArea()->setFocus();
    emit keys.front()->activated();
    EXPECT_EQ(Frame().focusWidget(), pSearch);
    EXPECT_EQ(pSearch->selectedText(), QStringLiteral("slur"));
}

TEST_F(ProgramCommandsTest, TaskWindowFromItsCommandAndItsKey)
{
    const VQQtAction* pAction = Refreshed(32899);
    ASSERT_NE(pAction, nullptr);
    EXPECT_EQ(pAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    EXPECT_EQ(Refreshed(cmd::kFileOpen)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    m_seen.clear();
    {
        ModalDriver driver(Answers(1));
        VQQtActionManager::Get()->GetAction(32899)->trigger();
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(m_seen, (std::vector<QString>{QStringLiteral("CTaskDlg")}));
}

// 266 with no window and with a score window active, 267 while a MIDI view is.
TEST_F(ProgramCommandsTest, OpenStartsInTheMidiFolderOnlyWhileAMidiViewIsActive)
{
    App().SetHiddenPropertyValue_string(266, "/tmp/scores/");
    App().SetHiddenPropertyValue_string(267, "/tmp/midi/");
    std::vector<QString> folders;
    const VQQtFileDialog::Responder previous = VQQtFileDialog::SetResponder([&folders](const auto& request) {
        folders.push_back(request.startPath);
        return VQQtFileDialog::Answer{};
    });
    const auto open = [&folders] {
        folders.clear();
        VQQtActionManager::Get()->GetAction(cmd::kFileOpen)->trigger();
        return folders.size() == 1 ? folders.front() : QString();
    };
    // The score opened here sets 266 to its own folder.
    EXPECT_EQ(open(), QStringLiteral("/tmp/scores/"));
    CVelzaQuorn4Doc* pScore = Open(WriteScore("folder.zaz"));
    ASSERT_NE(pScore, nullptr);
    Settle();
    EXPECT_EQ(open(), m_dir.path() + QStringLiteral("/"));
    ASSERT_NE(OpenPianoRoll(), nullptr);
    ASSERT_TRUE(CVelzaQuorn4App::IsMidiView(App().GetActiveView()));
    EXPECT_EQ(open(), QStringLiteral("/tmp/midi/"));
    VQQtFileDialog::SetResponder(previous);
}

// From another window of the same document, "ZAZ View" brings the score window forward.
TEST_F(ProgramCommandsTest, ZazViewActivatesTheDocumentsScoreWindow)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("first.zaz"));
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(Open(WriteScore("second.zaz")), nullptr);
    CFrameWnd* pPianoRoll = OpenPianoRoll(pDocument);
    ASSERT_NE(pPianoRoll, nullptr);
    VQQtMdiArea& area = *Frame().GetMDIArea();
    ASSERT_EQ(area.activeSubWindow(), pPianoRoll->m_hWnd);
    ASSERT_EQ(App().GetCurrentDocument(), pDocument);

    VQQtAction* pAction = Refreshed(33224);
    ASSERT_TRUE(pAction->isEnabled());
    pAction->trigger();
    Settle();
    EXPECT_EQ(area.activeSubWindow(), FrameOf(pDocument)->m_hWnd);
    EXPECT_TRUE(CVelzaQuorn4App::IsScoreView(App().GetActiveView()));
}

// OK in the language dialog stores the choice for the next start and says so; the translators
// of this run stay.
TEST_F(ProgramCommandsTest, TheLanguageChosenTakesEffectAtTheNextStart)
{
    const CLanguageManager& manager = App().GetLanguageManager();
    ASSERT_EQ(manager.GetSelectedLanguage(), QLocale::English);
    const QTranslator* pBefore = manager.GetTranslator(CLanguageManager::kAppTranslator);
    m_answerLanguage = QStringLiteral("Deutsch");
    {
        ModalDriver driver(Answers(1));
        VQQtActionManager::Get()->GetAction(64779)->trigger();
        EXPECT_FALSE(driver.TimedOut());
    }
    ASSERT_FALSE(m_pUnexpectedBoxes->Boxes().empty());
    EXPECT_EQ(m_pUnexpectedBoxes->Boxes().back().text, "The language change will take effect after restart.");
    EXPECT_EQ(manager.GetTranslator(CLanguageManager::kAppTranslator), pBefore);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(manager.GetSelectedLanguage(), QLocale::German) << "for the next start";
}

// The text a view adds after the document's title; an empty text takes it away.
TEST_F(ProgramCommandsTest, AViewTitleFollowsTheDocumentsTitle)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("Sonata.zaz"));
    ASSERT_NE(pDocument, nullptr);
    CVelzaQuorn4View* pView = ScorePane(pDocument);
    ASSERT_NE(pView, nullptr);
    auto* pFrame = dynamic_cast<CChildFrame*>(pView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    QWidget* pWindow = pFrame->m_hWnd;
    pDocument->SetViewTitle(pView, "Piano");
    EXPECT_EQ(pWindow->windowTitle(), QStringLiteral("Sonata : Piano"));
    EXPECT_STREQ(pFrame->m_strViewTitle.GetString(), " : Piano");
    pDocument->SetViewTitle(pView, "");
    EXPECT_EQ(pWindow->windowTitle(), QStringLiteral("Sonata"));
    pDocument->SetViewTitle(nullptr, "Piano");
    EXPECT_EQ(pWindow->windowTitle(), QStringLiteral("Sonata"));
}

} // namespace
} // namespace vq::test
