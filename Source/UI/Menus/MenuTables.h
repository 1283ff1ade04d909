#pragma once
// The menu descriptions of the program, as data: the seven menu bars by menu id and the fixed
// pop-up menus by pop-up id. The rows keep their texts as source texts; each builder passes
// them through the translator when it runs, so a table shows the interface language of the
// moment it was built. CreateMenuCollection and CreateMenuNode build each table once.

#include "Mac/MacMFC/Actions/Menu.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <vector>

namespace vq {

using MenuBarTable = std::map<uint32_t, std::vector<CMenu::MenuNode>>;
using PopupMenuTable = std::map<uint32_t, CMenu::MenuNode>;

// The text of the About item: the translated "&About " with the program's name, which stays
// the same in every language.
QString BuildAboutMenuText();
// Every menu bar, keyed by menu id; strAboutText is the text of the About item.
MenuBarTable BuildMenuBarTable(const QString& strAboutText);
// Every fixed pop-up menu, keyed by pop-up id.
PopupMenuTable BuildPopupMenuTable();

namespace menu_rows {

// A source text in the translation context every menu text uses.
inline QString Translated(const char* pszSource)
{
    return QObject::staticMetaObject.tr(pszSource, nullptr);
}

inline CMenu::MenuNode Item(uint32_t nID, const char* pszText)
{
    return {CMenu::MenuNode::kItem, nID, Translated(pszText), {}};
}

// An item whose text is already final.
inline CMenu::MenuNode ItemWithText(uint32_t nID, QString strText)
{
    return {CMenu::MenuNode::kItem, nID, std::move(strText), {}};
}

inline CMenu::MenuNode Separator()
{
    return {CMenu::MenuNode::kSeparator, uint32_t{0}, QString(), {}};
}

inline CMenu::MenuNode Popup(const char* pszTitle, std::vector<CMenu::MenuNode> children)
{
    return {CMenu::MenuNode::kPopup, uint32_t{0}, Translated(pszTitle), std::move(children)};
}

// A sub-menu that shows the pop-up of the table with that id in its place.
inline CMenu::MenuNode PopupOf(const char* pszTitle, uint32_t nPopupID)
{
    return {CMenu::MenuNode::kPopup, nPopupID, Translated(pszTitle), {}};
}

// Rows that stand together in several menus, spliced into a longer list.
inline std::vector<CMenu::MenuNode> Join(std::vector<std::vector<CMenu::MenuNode>> parts)
{
    std::vector<CMenu::MenuNode> rows;
    for (std::vector<CMenu::MenuNode>& part : parts)
        for (CMenu::MenuNode& row : part)
            rows.push_back(std::move(row));
    return rows;
}

} // namespace menu_rows

} // namespace vq
