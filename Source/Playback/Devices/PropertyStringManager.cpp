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

bool CPropertyStringManager::Save() const
{
    // Without a program holding the settings (a tool, a test) there is no store to refuse them,
    // as for an owner without hidden properties.
    IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    return pOwner == nullptr || pOwner->SetHiddenPropertyValue_string(m_nPropertyId, CString(Compose()));
}

} // namespace vq
