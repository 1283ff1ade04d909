/*
 * Turns the static menu descriptions into menus on request. The first request for a bar builds the
 * about text and then the whole bar table, and the first request for a pop-up builds the other
 * table; later calls only look up an id. Bars come back as new menu objects, pop-ups as copied
 * nodes, so callers cannot alter the tables.
 */
#include "UI/Menus/MenuCollection.h"

#include "UI/Menus/MenuTables.h"
#include "UI/UiLogging.h"

#include <QtCore/QObject>

namespace vq {

namespace {

constexpr const char* kProgramName = "VelzaQuorn Vantor";

// Built once, in the interface language of the first use; a language change shows after a
// restart.
const MenuBarTable& MenuBars()
{
    static const MenuBarTable s_table = [] {
        const QString strAbout = BuildAboutMenuText();
        return BuildMenuBarTable(strAbout);
    }();
    return s_table;
}

const PopupMenuTable& PopupMenus()
{
    static const PopupMenuTable s_table = BuildPopupMenuTable();
    return s_table;
}

} // namespace

QString BuildAboutMenuText()
{
    return menu_rows::Translated("&About ") + QLatin1String(kProgramName) + QLatin1String(" ...");
}

std::vector<CMenu*> CreateMenuCollection(uint32_t nMenuID)
{
    std::vector<CMenu*> menus;
    const MenuBarTable& table = MenuBars();
    const auto it = table.find(nMenuID);
    if (it == table.end()) {
        qCWarning(lcUi, "No menu bar with id %u", nMenuID);
        return menus;
    }
    menus.reserve(it->second.size());
    for (const CMenu::MenuNode& node : it->second) {
        auto* pMenu = new CMenu(nullptr);
        // A nonzero id in the payload refers to a pop-up by number, while zero means the children
        // are in the node itself. Items keep their command id in the same place, so a plain item
        // at the top level would be mistaken for a reference.
        const uint32_t* pnPopupID = std::get_if<uint32_t>(&node.payload);
        if (pnPopupID != nullptr && *pnPopupID != 0)
            pMenu->LoadMenu(*pnPopupID);
        else
            pMenu->LoadMenu(node);
        menus.push_back(pMenu);
    }
    return menus;
}

std::optional<CMenu::MenuNode> CreateMenuNode(uint32_t nPopupID)
{
    const PopupMenuTable& table = PopupMenus();
    const auto it = table.find(nPopupID);
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

} // namespace vq
