/*
 * Tests CMenu together with the shared VQQtActionManager. Trees of MenuNode, built in place or
 * returned by the callback that MenuTest installs, go through LoadMenu and become menu items; the
 * item of a registered command is the manager's own action object, not a copy. Text, check mark
 * and enabled state are therefore shared between menus and last from one test to the next, so
 * tests set the state they depend on or refresh it with UpdateCommandUI first.
 */
#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/ShellMenuCallbacks.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/String.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QMenuBar>

#include <memory>

namespace vq::test {
namespace {

class MenuApp : public CWinApp
{
public:
    MenuApp() : CWinApp("Menus", s_argc, nullptr) {}
    void OnRun() { ++m_nRuns; }
    void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(0); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

    int m_nRuns = 0;
    // Static because it is handed to the CWinApp constructor, which runs before any non-static
    // member of MenuApp is initialised.
    static inline int s_argc = 0;
};

// Command ids no other part of the program uses.
constexpr uint32_t kCmdPlain = 42001;
constexpr uint32_t kCmdOff = 42002;
constexpr uint32_t kCmdChecked = 42003;
// Must stay out of RegisterMenuCommandsOnce: the tests need an id for which the manager has no
// action.
constexpr uint32_t kCmdUnregistered = 42004;
constexpr uint32_t kCmdSecond = 42005;
constexpr uint32_t kCmdContext = 42006;
// These two ids name menu descriptions rather than commands. The callback set in SetUp answers
// them.
constexpr uint32_t kMenuOther = 42100;
constexpr uint32_t kMenuMain = 42101;

void RegisterMenuCommandsOnce()
{
    // SetUp runs before each test but the manager keeps its registrations, so without this flag
    // every further test would register the same commands again.
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    auto* pManager = VQQtActionManager::Get();
    // A registration names a class and a member, not an object, so it stays usable although each
    // test creates its own MenuApp.
    pManager->RegisterAction<MenuApp>(kCmdPlain, VQQtActionManager::CreateCallback(kCmdPlain, &MenuApp::OnRun));
    pManager->RegisterAction<MenuApp>(kCmdOff, VQQtActionManager::CreateCallback(kCmdOff, &MenuApp::OnRun),
                                      &MenuApp::OnUpdateOff);
    pManager->RegisterAction<MenuApp>(kCmdChecked, VQQtActionManager::CreateCallback(kCmdChecked, &MenuApp::OnRun),
                                      &MenuApp::OnUpdateChecked);
    pManager->RegisterAction<MenuApp>(kCmdSecond, VQQtActionManager::CreateCallback(kCmdSecond, &MenuApp::OnRun));
    pManager->RegisterAction<MenuApp>(kCmdContext, VQQtActionManager::CreateCallback(kCmdContext, &MenuApp::OnRun));
}

CMenu::MenuNode Item(uint32_t nID, const char* lpszText)
{
    CMenu::MenuNode node;
    node.kind = CMenu::MenuNode::kItem;
    node.payload = nID;
    node.text = QString::fromUtf8(lpszText);
    return node;
}

// With nOtherMenu set, the pop-up takes its items from the description of that id: "Sub" has no
// children of its own and shows the item of kMenuOther. The default 0 names no other menu.
CMenu::MenuNode Popup(const char* lpszText, std::vector<CMenu::MenuNode> children, uint32_t nOtherMenu = 0)
{
    CMenu::MenuNode node;
    node.kind = CMenu::MenuNode::kPopup;
    node.payload = nOtherMenu;
    node.text = QString::fromUtf8(lpszText);
    node.children = std::move(children);
    return node;
}

CMenu::MenuNode Separator()
{
    CMenu::MenuNode node;
    node.kind = CMenu::MenuNode::kSeparator;
    return node;
}

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before MenuApp is constructed, because constructing a CWinApp makes it the current
        // application. Taken later, the saved pointer would be the test's own application.
        m_pSavedApp = AfxGetModuleState()->m_pCurrentWinApp;
        m_pApp = std::make_unique<MenuApp>();
        RegisterMenuCommandsOnce();
        AFX_SHELL_MENU_CALLBACKS callbacks;
        callbacks.pfnCreateMenuNode = [this](uint32_t nID) -> CMenu::MenuNode {
            if (nID == kMenuOther)
                return Popup("Other", {Item(kCmdSecond, "Second from other")});
            // Gives seven items by position: 0 plain, 1 separator, 2 off, 3 checked, 4 missing, 5
            // sub-menu, 6 function. The tests address them by these numbers, so a new item belongs
            // at the end.
            if (nID == kMenuMain)
                return Popup("&Edit", {Item(kCmdPlain, "&Plain\tCtrl+P"), Separator(), Item(kCmdOff, "Off"),
                                       Item(kCmdChecked, "Checked"), Item(kCmdUnregistered, "Missing"),
                                       Popup("Sub", {}, kMenuOther), Function()});
            return {};
        };
        AfxSetShellMenuCallbacks(callbacks);
    }

    void TearDown() override
    {
        // The callbacks go first because they capture this fixture. The old application pointer is
        // put back after the reset, so it replaces whatever the destruction of MenuApp left there.
        AfxSetShellMenuCallbacks({});
        m_pApp.reset();
        AfxGetModuleState()->m_pCurrentWinApp = m_pSavedApp;
    }

    // The payload is a function instead of an id, and kind keeps its default. The function
    // captures the fixture, so such an item must not be triggered after the test has ended.
    CMenu::MenuNode Function()
    {
        CMenu::MenuNode node;
        node.payload = std::function<void()>([this] { ++m_nFunctionRuns; });
        node.text = "Function";
        return node;
    }

    std::unique_ptr<MenuApp> m_pApp;
    CWinApp* m_pSavedApp = nullptr;
    int m_nFunctionRuns = 0;
};

TEST_F(MenuTest, BuiltMenusHoldTheRegisteredActionsWithTheirStatesAfterAnUpdate)
{
    QMenuBar bar;
    auto* pMenu = new CMenu(&bar);
    // A failure has to stop the test here, since the positions read below exist only in a loaded
    // menu.
    ASSERT_TRUE(pMenu->LoadMenu(kMenuMain));
    bar.addMenu(pMenu);
    EXPECT_EQ(pMenu->title(), QStringLiteral("&Edit"));
    ASSERT_EQ(pMenu->GetMenuItemCount(), 7);

    auto* pManager = VQQtActionManager::Get();
    // Compares addresses: the menu holds the manager's action itself, which is why a later update
    // shows in the menu without rebuilding it.
    EXPECT_EQ(pMenu->GetActionByCommand(kCmdPlain), pManager->GetAction(kCmdPlain));
    EXPECT_EQ(pManager->GetAction(kCmdPlain)->text(), QStringLiteral("&Plain\tCtrl+P"));
    // A separator answers 0, while an item without a usable command id answers kFailed.
    EXPECT_EQ(pMenu->GetMenuItemID(1), 0u) << "separator";
    EXPECT_EQ(pMenu->GetMenuItemID(4), CMenu::kFailed) << "unregistered command";
    EXPECT_EQ(pMenu->actions().at(4)->text(), QStringLiteral("NotImpl"));
    EXPECT_EQ(pMenu->GetMenuItemID(5), CMenu::kFailed) << "sub-menu";
    EXPECT_EQ(pMenu->GetMenuItemID(6), CMenu::kFailed) << "function item";

    // The sub-menu names another description, whose items it shows.
    QMenu* pSub = pMenu->actions().at(5)->menu();
    ASSERT_NE(pSub, nullptr);
    ASSERT_EQ(pSub->actions().size(), 1);
    EXPECT_EQ(pSub->actions().at(0), pManager->GetAction(kCmdSecond));

    // Loading only places the actions; this call runs the update members, which disable kCmdOff
    // and check kCmdChecked.
    pManager->UpdateCommandUI();
    EXPECT_TRUE(pManager->GetAction(kCmdPlain)->isEnabled());
    EXPECT_FALSE(pManager->GetAction(kCmdOff)->isEnabled());
    // A disabled item reports both flags together, so comparing with kGrayed alone would fail.
    EXPECT_EQ(pMenu->GetMenuState(2, CMenu::kByPosition), CMenu::kGrayed | CMenu::kDisabled);
    EXPECT_TRUE(pManager->GetAction(kCmdChecked)->isChecked());
    EXPECT_EQ(pMenu->GetMenuState(kCmdChecked, CMenu::kByCommand), CMenu::kChecked);

    // A command item runs its command; a function item its function.
    pMenu->actions().at(0)->trigger();
    pMenu->actions().at(6)->trigger();
    EXPECT_EQ(m_pApp->m_nRuns, 1);
    EXPECT_EQ(m_nFunctionRuns, 1);

    // Without an application no bundle has a target: every command is disabled.
    AfxGetModuleState()->m_pCurrentWinApp = nullptr;
    pManager->UpdateCommandUI();
    EXPECT_FALSE(pManager->GetAction(kCmdPlain)->isEnabled());
    // Putting the pointer back and refreshing is enough to enable the command again, with no new
    // registration.
    AfxGetModuleState()->m_pCurrentWinApp = m_pApp.get();
    pManager->UpdateCommandUI();
    EXPECT_TRUE(pManager->GetAction(kCmdPlain)->isEnabled());
}

TEST_F(MenuTest, TheRecordOfAMenuBarItemKnowsItsMenuAndPlace)
{
    QMenuBar bar;
    auto* pMenu = new CMenu(&bar);
    ASSERT_TRUE(pMenu->LoadMenu(kMenuMain));
    bar.addMenu(pMenu);
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(kCmdOff);
    const CCmdUI inBar = pAction->CreateCCmdUI();
    EXPECT_EQ(inBar.m_pMenu, pMenu);
    // Separators count as places: Plain is 0, the separator 1 and Off 2, out of 7 items in all.
    EXPECT_EQ(inBar.m_nIndex, 2u);
    EXPECT_EQ(inBar.m_nIndexMax, 7u);
    EXPECT_EQ(inBar.m_nID, kCmdOff);

    // A context menu holding an action gives no menu; Enable then changes the action itself.
    CMenu context;
    VQQtAction* pContextAction = VQQtActionManager::Get()->GetAction(kCmdContext);
    context.addAction(pContextAction);
    CCmdUI outside = pContextAction->CreateCCmdUI();
    EXPECT_EQ(outside.m_pMenu, nullptr);
    outside.Enable(0);
    EXPECT_FALSE(pContextAction->isEnabled());
    // The action belongs to the manager and outlives this test, so it is enabled again for those
    // that follow.
    outside.Enable(1);

    // A pop-up's record leaves the item alone.
    CCmdUI popup = pAction->CreateCCmdUI();
    popup.m_pSubMenu = pMenu;
    // Sets a known state first, so that the check below can fail only if Enable touched the
    // action.
    pAction->setEnabled(true);
    popup.Enable(0);
    EXPECT_TRUE(pAction->isEnabled());
}

TEST_F(MenuTest, OneActionInTwoMenusTakesTheTextOfTheLastBuilt)
{
    CMenu first;
    CMenu second;
    first.LoadMenu(Popup("A", {Item(kCmdSecond, "First text")}));
    // Both menus hold the same action, so loading the second also changes the text shown in the
    // first.
    second.LoadMenu(Popup("B", {Item(kCmdSecond, "Second text")}));
    EXPECT_EQ(first.actions().at(0), second.actions().at(0));
    EXPECT_EQ(first.actions().at(0)->text(), QStringLiteral("Second text"));
}

TEST_F(MenuTest, LoadingSomethingOtherThanAPopupBuildsNothing)
{
    CMenu menu;
    EXPECT_FALSE(menu.LoadMenu(Item(kCmdPlain, "x")));
    // 7 is neither of the two ids known to the callback, which returns a default node, and that is
    // not a pop-up.
    EXPECT_FALSE(menu.LoadMenu(uint32_t{7}));
    EXPECT_EQ(menu.GetMenuItemCount(), 0);
}

TEST_F(MenuTest, ItemOperationsByCommandAndPosition)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(Popup("M", {Item(kCmdPlain, "Plain"), Separator(), Item(kCmdSecond, "Second")})));
    // The refresh comes before the two setters, since it would otherwise overwrite the state they
    // establish.
    VQQtActionManager::Get()->UpdateCommandUI();
    VQQtAction* pPlain = VQQtActionManager::Get()->GetAction(kCmdPlain);
    pPlain->setChecked(false);
    pPlain->setEnabled(true);

    // The result is the state before the call: 0 at first, kChecked when the item was already
    // checked, and kChecked once more while the mark is being removed.
    EXPECT_EQ(menu.CheckMenuItem(kCmdPlain, CMenu::kChecked), 0u);
    EXPECT_EQ(menu.CheckMenuItem(kCmdPlain, CMenu::kChecked), CMenu::kChecked);
    EXPECT_TRUE(pPlain->isChecked());
    EXPECT_EQ(menu.CheckMenuItem(kCmdPlain, 0), CMenu::kChecked);
    EXPECT_FALSE(pPlain->isChecked());

    // This too returns the earlier state, so greying an enabled item gives 0. The next call passes
    // no grey flags, which enables the item and reports that it was greyed.
    EXPECT_EQ(menu.EnableMenuItem(0, CMenu::kByPosition | CMenu::kGrayed | CMenu::kDisabled), 0u);
    EXPECT_FALSE(pPlain->isEnabled());
    EXPECT_EQ(menu.EnableMenuItem(0, CMenu::kByPosition), CMenu::kGrayed | CMenu::kDisabled);
    EXPECT_TRUE(pPlain->isEnabled());

    struct Case
    {
        const char* name;
        uint32_t nItem;
        uint32_t nFlags;
        uint32_t nExpectedState;
    };
    // The menu has three items at positions 0 to 2, so 3 is the first position that fails.
    const Case cases[] = {
        {"separator by position", 1, CMenu::kByPosition, CMenu::kSeparatorFlag},
        {"enabled item", kCmdSecond, CMenu::kByCommand, 0},
        {"missing command", kCmdUnregistered, CMenu::kByCommand, CMenu::kFailed},
        {"position past the end", 3, CMenu::kByPosition, CMenu::kFailed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu.GetMenuState(c.nItem, c.nFlags), c.nExpectedState) << c.name;

    EXPECT_EQ(menu.GetActionByPosition(-1), nullptr);
    EXPECT_EQ(menu.GetActionByPosition(3), nullptr);
    EXPECT_EQ(menu.GetAction(kCmdSecond, CMenu::kChecked), nullptr) << "other flags find nothing";

    CString strText;
    // The result is the length of the text, 6 for "Second".
    EXPECT_EQ(menu.GetMenuString(2, strText, CMenu::kByPosition), 6);
    EXPECT_STREQ(strText, "Second");

    // Deleting removes the item from this menu only; the action lives on.
    EXPECT_TRUE(menu.DeleteMenu(kCmdPlain, CMenu::kByCommand));
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(VQQtActionManager::Get()->GetAction(kCmdPlain), pPlain);
    // The command is no longer in this menu, so a second removal fails although its action still
    // exists.
    EXPECT_FALSE(menu.DeleteMenu(kCmdPlain, CMenu::kByCommand));

    // Two items are left at this point, the old separator and Second. This insertion and the next
    // one at position 0 bring the menu to four, so position 9 is refused.
    EXPECT_TRUE(menu.InsertMenu(0, CMenu::kByPosition, kCmdPlain, "Back again"));
    EXPECT_EQ(menu.GetMenuItemID(0), kCmdPlain);
    EXPECT_EQ(pPlain->text(), QStringLiteral("Back again"));
    EXPECT_TRUE(menu.InsertMenu(0, CMenu::kByPosition | CMenu::kSeparatorFlag));
    EXPECT_EQ(menu.GetMenuItemID(0), 0u);
    EXPECT_FALSE(menu.InsertMenu(9, CMenu::kByPosition, kCmdPlain, "x"));

    // Replaces the separator at position 0 rather than adding to it, so the count stays at 4.
    EXPECT_TRUE(menu.ModifyMenu(0, CMenu::kByPosition, kCmdOff, "ignored"));
    EXPECT_EQ(menu.GetMenuItemID(0), kCmdOff);
    EXPECT_EQ(menu.GetMenuItemCount(), 4);
}

TEST_F(MenuTest, ContextMenuTitleGoesFirst)
{
    CMenu empty;
    empty.SetContextMenuTitle("Only");
    EXPECT_EQ(empty.GetMenuItemCount(), 1);

    CMenu menu;
    menu.LoadMenu(Popup("M", {Item(kCmdPlain, "Plain")}));
    menu.SetContextMenuTitle("Title");
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(menu.GetMenuItemID(1), kCmdPlain);
    // The title takes up a place and is counted, but it is no command action, so looking it up
    // gives null.
    EXPECT_EQ(menu.GetActionByPosition(0), nullptr);
}

TEST_F(MenuTest, HandlesAndDestroy)
{
    CMenu menu;
    CMenu other;
    EXPECT_TRUE(menu != other);
    EXPECT_FALSE(menu == other);
    EXPECT_EQ(menu.GetHandle(), &menu);

    auto* pOwned = new QMenu();
    // QPointer turns null when its object is destroyed, which lets the test notice the deletion
    // without touching freed memory.
    QPointer<QMenu> guard(pOwned);
    {
        // The 1 hands the menu over to the holder, which gives it up for deletion at the end of
        // this block.
        CMenu holder(pOwned, 1);
        EXPECT_EQ(holder.GetHandle(), pOwned);
    }
    // The deletion is deferred and happens only when its event is delivered. No event loop runs
    // here, so the event is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "an owned handle is deleted after its holder";

    CMenu holder(nullptr, 0);
    EXPECT_FALSE(holder.DestroyMenu());
}

} // namespace
} // namespace vq::test
