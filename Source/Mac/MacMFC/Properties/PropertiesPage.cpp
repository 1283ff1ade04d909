#include "Mac/MacMFC/Properties/PropertiesPage.h"

#include "Mac/MacMFC/Properties/PropertiesGroup.h"

namespace vq {

CPropertiesPage::CPropertiesPage(CPropertiesManager* pManager, const CString& strTitle, uint32_t nTitleID)
    : m_pManager(pManager), m_strTitle(strTitle), m_nTitleID(nTitleID)
{
}

CPropertiesPage::~CPropertiesPage()
{
    for (const auto& [nIndex, pGroup] : m_groups)
        delete pGroup;
}

bool CPropertiesPage::AddGroup(uint32_t nIndex, CPropertiesGroup* pGroup)
{
    return m_groups.emplace(nIndex, pGroup).second;
}

void CPropertiesPage::CreateDialogPage(CWnd* pDialog, int x, int y, CFont* pFont)
{
    for (const auto& [nIndex, pGroup] : m_groups)
        pGroup->CreateDialogGroup(pDialog, x, y, pFont);
}

void CPropertiesPage::ShowDialogPage(int nCmdShow)
{
    for (const auto& [nIndex, pGroup] : m_groups)
        pGroup->ShowDialogGroup(nCmdShow);
}

void CPropertiesPage::DestroyDialogPage()
{
    for (const auto& [nIndex, pGroup] : m_groups)
        pGroup->DestroyDialogGroup();
}

} // namespace vq
