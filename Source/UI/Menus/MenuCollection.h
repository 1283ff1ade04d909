#pragma once
// Menus built from the program's menu descriptions. The program has no menu resources: every
// menu bar and fixed pop-up menu is a table in code, and every item shows the one action the
// action manager holds for its command.

#include "Mac/MacMFC/Actions/Menu.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vq {

// The top-level menus of a menu bar, new on every call and without a Qt parent: the caller
// owns them. An id that names no bar gives no menus; the id is logged.
std::vector<CMenu*> CreateMenuCollection(uint32_t nMenuID);

// A copy of the fixed pop-up menu with that id; nothing when there is none.
std::optional<CMenu::MenuNode> CreateMenuNode(uint32_t nPopupID);

} // namespace vq
