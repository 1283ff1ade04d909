// The menus against the command tables in the started program: every item a menu shows reaches a
// handler row of the application, a document, a frame or a view (or a row that keeps a command
// disabled until its work comes), and every command shows a text: its prompt, or the item's own.

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/String.h"
#include "ResourceTables/CommandIds.h"
#include "ResourceTables/StringTable.h"
#include "UI/Menus/MenuTables.h"
#include "UI/ProgramActionsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vq::test {
namespace {

std::string Named(uint32_t nID)
{
    const std::string_view name = cmd::GetCommandName(nID);
    return name.empty() ? std::to_string(nID) : std::string(name) + " (" + std::to_string(nID) + ")";
}

// Every item of the node and its sub-menus, with the path of menu titles that leads to it.
void CollectItems(const CMenu::MenuNode& node, const std::string& strPath, std::multimap<uint32_t, std::string>& items)
{
    for (const CMenu::MenuNode& child : node.children) {
        const std::string strWhere = strPath + " > " + child.text.toStdString();
        if (child.kind == CMenu::MenuNode::kItem)
            items.emplace(std::get<uint32_t>(child.payload), strWhere);
        else if (child.kind == CMenu::MenuNode::kPopup)
            CollectItems(child, strWhere, items);
    }
}

std::multimap<uint32_t, std::string> EveryMenuItem()
{
    std::multimap<uint32_t, std::string> items;
    for (const auto& [nBar, menus] : BuildMenuBarTable(BuildAboutMenuText()))
        for (const CMenu::MenuNode& menu : menus)
            CollectItems(menu, "bar " + std::to_string(nBar) + " > " + menu.text.toStdString(), items);
    for (const auto& [nPopup, popup] : BuildPopupMenuTable())
        CollectItems(popup, "pop-up " + std::to_string(nPopup), items);
    return items;
}

bool HasPrompt(uint32_t nID)
{
    return !GetMFCString(nID).IsEmpty();
}

// Commands with a handler row that the string table gives no prompt and no menu shows: keys,
// tool-tab buttons, the tool search and dialogs' own buttons reach them by their own texts.
const std::set<uint32_t> kWithoutText = {
    // Keys of the score view: Escape, the quick commands and the second play key.
    cmd::kViewCancel, cmd::kEmfModeInsertKey, cmd::kQkDot, cmd::kQkTie, cmd::kQkBeam, cmd::kQkDelete,
    cmd::kQkSingleCluster, cmd::kPlayOnOffKey,
    // The page-layout buttons of the tool tabs.
    cmd::kLongView, cmd::kFacingView, cmd::kHorizontalView, cmd::kVerticalView, cmd::kAddEmptyPages,
    // Reached through the tool search and the tool boxes.
    cmd::kOssiaInsertAbove, cmd::kOssiaInsertBelow, cmd::kOssiaRemove, cmd::kPlayAsWritten, cmd::kScoreProperties,
    cmd::kStaffPropertiesTAB, cmd::kTextStyles, cmd::kColorVoice, cmd::kEditGuchLibrary, cmd::kCreateAutoDrumTrack,
    cmd::kMetronomeSettings, cmd::kDocumentSettings, cmd::kSpacing, cmd::kStaffProperties, cmd::kSwapStems,
    cmd::kHalfBeamDirection, cmd::kStaffInsertAbove, cmd::kStaffInsertBelow, cmd::kSetVoice5,
    // The task window's rows, the recent files named by their files, the tool search's field.
    cmd::kFileOpenImage, cmd::kFileOpenRecentZaz, cmd::kFileOpenMidiConvert, cmd::kFileMruLast, cmd::kToolSearch,
    // Buttons of the preferences, the About box and the help pages.
    cmd::kOptionsSettings, cmd::kOpenAudioMidiSetup, cmd::kDevelopmentBuild, cmd::kHelpOnline,
    cmd::kHelpQuickReferenceGuideOnline, cmd::kHelpUsingVelzaQuornOnline};

using MenuCommandsTest = ProgramActionsFixture;

TEST_F(MenuCommandsTest, EveryMenuItemHasAHandlerRowAndEveryCommandAText)
{
    const std::multimap<uint32_t, std::string> items = EveryMenuItem();
    ASSERT_GT(items.size(), 300U);
    // A document's rows are the score document's: other tests give bare actions to a document
    // class of their own.
    CVelzaQuorn4Doc* pScore = Open(WriteScore("menus.zaz"));
    ASSERT_NE(pScore, nullptr);
    VQQtActionManager* pManager = VQQtActionManager::Get();
    const auto hasHandlerRow = [pManager, pScore](uint32_t nID) {
        const VQQtAction* pAction = pManager->GetAction(nID);
        return pAction != nullptr
               && std::any_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                              [pScore](const auto& pBundle) {
                                  return pBundle->type != VQQtAction::kActiveDocument || pBundle->predicate(pScore);
                              });
    };
    for (const auto& [nID, strWhere] : items)
        EXPECT_TRUE(hasHandlerRow(nID)) << "the menu item " << strWhere << " of command " << Named(nID)
                                        << " has no handler row";
    for (const cmd::NamedCommand& command : cmd::kNamedCommands) {
        if (!hasHandlerRow(command.nID) || kWithoutText.count(command.nID) > 0)
            continue;
        EXPECT_TRUE(HasPrompt(command.nID) || items.count(command.nID) > 0)
            << "the command " << Named(command.nID) << " has a handler row but neither a prompt nor a menu text";
    }
}

} // namespace
} // namespace vq::test
