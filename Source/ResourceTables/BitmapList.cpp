#include "ResourceTables/BitmapList.h"

namespace vq {

CBitmapList g_BitmapList;

// The rows of the icon and cursor catalogues are added here with those catalogues.
CBitmapList::CBitmapList() = default;

CBitmapList::~CBitmapList() = default;

} // namespace vq
