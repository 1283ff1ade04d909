/*
 * Reads settings through the global properties owner, which is looked up again on each call, so a
 * value read before an owner is set is the caller's factory value and a later one the owner's. The
 * tempo lookup goes from a chunk to its score instead.
 */
#include "Score/Model/Score/SymbolSettings.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Score/Score.h"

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

bool GetHiddenBool(uint32_t nID, bool bFactory)
{
    const IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    return pOwner ? pOwner->GetHiddenPropertyValue_bool(nID) : bFactory;
}

// A null chunk takes the same fallback as one that no score holds.
int32_t GetDefaultTempoBPM(const CMeasureChunk* pChunk)
{
    // A chunk outside any score plays the tempo a new score starts with.
    const CScore* pScore = pChunk ? CScore::FindScoreOf(*pChunk) : nullptr;
    return pScore ? pScore->GetDefaultTempoBPM() : CSystem::kDefaultTempo;
}

} // namespace vq::SymbolSettings
