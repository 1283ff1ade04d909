#include "Playback/Devices/PropertyStringManager.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"

namespace vq {

void CPropertyStringManager::Load()
{
    std::string text;
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        text = pOwner->GetHiddenPropertyValue_string(m_nPropertyId).ToStdString();
    Parse(text);
}

void CPropertyStringManager::Save() const
{
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        pOwner->SetHiddenPropertyValue_string(m_nPropertyId, CString(Compose()));
}

} // namespace vq
