#include "Score/SymbolSettings.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/System.h"

namespace vq::SymbolSettings {

int32_t GetInt(uint32_t nID, int32_t nFactory)
{
    const IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    return pOwner ? pOwner->GetPropertyValue_int(nID) : nFactory;
}

int32_t GetHiddenInt(uint32_t nID, int32_t nFactory)
{
    const IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    return pOwner ? pOwner->GetHiddenPropertyValue_int(nID) : nFactory;
}

int32_t GetDefaultTempoBPM(const CMeasureChunk*)
{
    // The score's own default tempo is read here once chunks can reach their score; until then
    // every score plays the tempo a new score starts with.
    return CSystem::kDefaultTempo;
}

} // namespace vq::SymbolSettings
