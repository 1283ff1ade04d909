#include "Mac/MacMFC/Properties/PropertiesPage.h"

#include "Mac/MacMFC/Properties/PropertiesGroup.h"

namespace vq {

CPropertiesPage::CPropertiesPage(CPropertiesManager* pManager, const CString& strTitle, uint32_t nTitleID)
    : m_pManager(pManager), m_strTitle(strTitle), m_nTitleID(nTitleID)
{}

CPropertiesPage::~CPropertiesPage()
{
    for (const auto& [nIndex, pGroup] : m_groups)
        delete pGroup;
}

bool CPropertiesPage::AddGroup(uint32_t nIndex, CPropertiesGroup* pGroup)
{
    return m_groups.emplace(nIndex, pGroup).second;
}

} // namespace vq
