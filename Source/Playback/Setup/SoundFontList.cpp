/*
 * Turns soundfont paths into list items, one per store entry, so that right after
 * FillSoundFontList a row number is also the store's index.
 */
#include "Playback/Setup/SoundFontList.h"

#include "Mac/MacMFC/FileTools.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"

#include <QtWidgets/QListWidget>

namespace vq {

QListWidgetItem* AddSoundFontItem(QListWidget* pList, const std::string& path, bool bWithToolTip)
{
    const QString strPath = QString::fromStdString(path);
    // Passing pList to the constructor appends the item and gives the list ownership.
    auto* pItem = new QListWidgetItem(QString::fromUtf8(FileName(path.c_str()).GetString()), pList);
    pItem->setData(Qt::UserRole, strPath);
    if (bWithToolTip)
        pItem->setToolTip(strPath);
    return pItem;
}

std::size_t FillSoundFontList(CFluidSynthSoundfontsManager& soundfonts, QListWidget* pList)
{
    soundfonts.Load();
    // Clearing first keeps a repeated fill from listing the soundfonts twice.
    pList->clear();
    for (std::size_t i = 0; i < soundfonts.Count(); ++i)
        AddSoundFontItem(pList, soundfonts.GetSoundfont(i), !soundfonts.IsDefault(i));
    return soundfonts.Count();
}

} // namespace vq
