#pragma once
// A list widget of soundfonts: each item shows the file's name and keeps its full path (user
// role), with the path as tool tip except for the program's default soundfont.

#include <cstddef>
#include <string>

class QListWidget;
class QListWidgetItem;

namespace vq {

class CFluidSynthSoundfontsManager;

// Loads the store and shows its entries in order; the store's count.
std::size_t FillSoundFontList(CFluidSynthSoundfontsManager& soundfonts, QListWidget* pList);
// Appends an item for the path.
QListWidgetItem* AddSoundFontItem(QListWidget* pList, const std::string& path, bool bWithToolTip);

} // namespace vq
