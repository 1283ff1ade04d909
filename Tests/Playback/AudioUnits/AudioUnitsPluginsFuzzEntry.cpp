/*
 * Feeds arbitrary bytes to the plug-in list reader and the plug-in text reader and checks that
 * what they accept survives being written and read again. The list is parsed into one model, its
 * row order is checked, and its composed string goes through a second model that must write the
 * same string. The same bytes are then tried as a plug-in text. Input that is refused is not a
 * failure: an empty model or an unread text passes.
 */
#include "Playback/AudioUnits/AudioUnitsPluginsFuzzEntry.h"

#include "Playback/AudioUnits/AudioUnitsHost.h"
#include "Playback/AudioUnits/AudioUnitsPluginsModel.h"

#include <cstring>
#include <set>
#include <string>

namespace vq::test {

namespace {

bool RowsKeepTheOrder(const CAudioUnitsPluginsModel& model)
{
    std::set<std::string> names;
    for (int nRow = 0; nRow < model.Count(); ++nRow) {
        const CNativePluginsModel::Plugin* pPlugin = model.GetPlugin(nRow);
        if (!names.insert(pPlugin->m_strName.ToStdString()).second)
            return false;
        if (pPlugin->IsMain() && nRow != 0)
            return false;
        // Row 0 is exempt from the name order when it is the main one, so comparing starts at row
        // 2 then and at row 1 otherwise. Equal names were already caught by the set.
        const int nFirstOther = model.HasMain() ? 1 : 0;
        if (nRow > nFirstOther
            && std::strcmp(model.GetPlugin(nRow - 1)->m_strName.GetString(), pPlugin->m_strName.GetString()) > 0)
            return false;
    }
    return true;
}

} // namespace

bool FuzzAudioUnitsPlugins(const uint8_t* pData, size_t nSize)
{
    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    CAudioUnitsPluginsModel model(CAudioUnitsPluginsModel::kLibraryProperty, nullptr);
    model.ParseProperties(text);
    if (!RowsKeepTheOrder(model))
        return false;
    const std::string composed = model.ComposeProperties();
    // The second model is of the other property kind, so the written form must not depend on which
    // list it came from.
    CAudioUnitsPluginsModel again(CAudioUnitsPluginsModel::kInUseProperty, nullptr);
    again.ParseProperties(composed);
    if (again.Count() != model.Count() || again.ComposeProperties() != composed)
        return false;

    // The text reader stops at the first NUL, as the C library does.
    uint32_t nType = 0;
    uint32_t nSubType = 0;
    uint32_t nManufacturer = 0;
    if (CAudioUnitsHost::StringToPlugin(CString(text.c_str()), nType, nSubType, nManufacturer)) {
        // Separate variables keep the first result intact for the comparison.
        uint32_t nType2 = 0;
        uint32_t nSubType2 = 0;
        uint32_t nManufacturer2 = 0;
        if (!CAudioUnitsHost::StringToPlugin(CAudioUnitsHost::PluginToString(nType, nSubType, nManufacturer), nType2,
                                             nSubType2, nManufacturer2))
            return false;
        if (nType2 != nType || nSubType2 != nSubType || nManufacturer2 != nManufacturer)
            return false;
    }
    return true;
}

} // namespace vq::test
