#include "Mac/MacMFC/Properties/PropertiesGroup.h"

#include "Mac/MacMFC/Properties/PropertyItem.h"

namespace vq {

CPropertiesGroup::CPropertiesGroup(CPropertiesPage* pPage, const CString& strTitle, uint32_t nTitleID,
                                   const CRect& rect)
    : m_pPage(pPage), m_strTitle(strTitle), m_nTitleID(nTitleID), m_rect(rect)
{}

CPropertiesGroup::~CPropertiesGroup() = default;

bool CPropertiesGroup::AddItem(uint32_t nID, CPropertyItem* pItem)
{
    return m_items.emplace(nID, pItem).second;
}

} // namespace vq
