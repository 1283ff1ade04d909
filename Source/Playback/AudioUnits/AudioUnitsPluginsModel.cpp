#include "Playback/AudioUnits/AudioUnitsPluginsModel.h"

#include "Mac/MacOthers/System/MacAudioComponent.h"
#include "Playback/PlaybackLogging.h"

#include <charconv>
#include <vector>

namespace vq {

namespace {

std::vector<std::string> Split(const std::string& text, char cSeparator)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    std::size_t nStart = 0;
    while (true) {
        const std::size_t nEnd = text.find(cSeparator, nStart);
        pieces.push_back(text.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart));
        if (nEnd == std::string::npos)
            break;
        nStart = nEnd + 1;
    }
    // Nothing follows a final separator.
    if (!pieces.empty() && pieces.back().empty() && text.back() == cSeparator)
        pieces.pop_back();
    return pieces;
}

// A whole decimal field, in the 32-bit range of its type.
template <class T>
bool ReadNumber(const std::string& field, T& nValue)
{
    const char* pEnd = field.data() + field.size();
    const auto [p, error] = std::from_chars(field.data(), pEnd, nValue);
    return error == std::errc() && p == pEnd && !field.empty();
}

} // namespace

CAudioUnitsPluginsModel::CAudioUnitsPluginsModel(uint32_t nPropertyId, QObject* pParent)
    : CNativePluginsModel(nPropertyId, pParent)
{}

void CAudioUnitsPluginsModel::ParseProperties(const std::string& text)
{
    Clear();
    for (const std::string& piece : Split(text, ';')) {
        const std::vector<std::string> fields = Split(piece, '|');
        if (fields.size() != 5 || piece.back() == '|')
            continue;
        int32_t nFlags = 0;
        uint32_t nType = 0;
        uint32_t nSubType = 0;
        uint32_t nManufacturer = 0;
        if (!ReadNumber(fields[1], nFlags) || !ReadNumber(fields[2], nType) || !ReadNumber(fields[3], nSubType)
            || !ReadNumber(fields[4], nManufacturer))
            continue;
        AddPlugin(std::make_unique<AUPlugin>(CString(fields[0]), static_cast<uint8_t>(nFlags), nType, nSubType,
                                             nManufacturer));
    }
}

std::string CAudioUnitsPluginsModel::ComposeProperties() const
{
    std::string text;
    for (int nRow = 0; nRow < Count(); ++nRow) {
        const AUPlugin* pPlugin = GetAUPlugin(nRow);
        if (nRow > 0)
            text += ';';
        text += pPlugin->m_strName.ToStdString() + '|' + std::to_string(static_cast<int32_t>(pPlugin->m_nFlags)) + '|'
                + std::to_string(pPlugin->m_nType) + '|' + std::to_string(pPlugin->m_nSubType) + '|'
                + std::to_string(pPlugin->m_nManufacturer);
    }
    return text;
}

QString CAudioUnitsPluginsModel::GetToolTip(int) const
{
    return {};
}

bool CAudioUnitsPluginsModel::AddMacPlugin(uint32_t nIndex, uint32_t nType)
{
    if (nIndex >= CMacAudioComponent::Count(nType, 0, 0, 0, 0))
        return false;
    return AddMacPlugin(CMacAudioComponent(nIndex, nType, 0, 0, 0, 0));
}

bool CAudioUnitsPluginsModel::AddMacPlugin(const CMacAudioComponent& component)
{
    const AudioComponentDescription description = component.GetDescription();
    if (description.componentType != kAudioUnitType_MusicDevice) {
        qCWarning(lcPlayback, "Only adding plugin of type Music Device is allowed");
        return false;
    }
    return AddPlugin(std::make_unique<AUPlugin>(CString(component.GetName()), Plugin::kInstrument,
                                                description.componentType, description.componentSubType,
                                                description.componentManufacturer));
}

bool CAudioUnitsPluginsModel::AddMacPlugin(uint32_t nType, uint32_t nSubType, uint32_t nManufacturer)
{
    if (CMacAudioComponent::Count(nType, nSubType, nManufacturer, 0, 0) == 0)
        return false;
    return AddMacPlugin(CMacAudioComponent(0, nType, nSubType, nManufacturer, 0, 0));
}

} // namespace vq
