/*
 * Reads one application setting through the global properties object; bDefault counts only while
 * no application is registered.
 */
#include "Score/Model/Score/GlobalSettings.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"

namespace vq {

bool GetGlobalBool(uint32_t nID, bool bDefault)
{
    const IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp;
    return pApp ? pApp->GetPropertyValue_bool(nID) : bDefault;
}

} // namespace vq
