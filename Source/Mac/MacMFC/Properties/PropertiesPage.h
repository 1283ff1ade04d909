#pragma once
// A page of the properties dialog: a title and the groups declared on it. The dialog lists the
// page under the text of its title id and finds the page's form by that id.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <map>

namespace vq {

class CFont;
class CPropertiesGroup;
class CPropertiesManager;
class CWnd;

class CPropertiesPage
{
public:
    CPropertiesPage(CPropertiesManager* pManager, const CString& strTitle, uint32_t nTitleID);
    CPropertiesPage(const CPropertiesPage&) = delete;
    CPropertiesPage& operator=(const CPropertiesPage&) = delete;
    ~CPropertiesPage();

    CPropertiesManager* GetManager() const { return m_pManager; }
    const CString& GetTitle() const { return m_strTitle; }
    uint32_t GetTitleID() const { return m_nTitleID; }
    // Keyed by group index, which counts the groups of the whole set, so keys need not start
    // at 0.
    const std::map<uint32_t, CPropertiesGroup*>& GetGroups() const { return m_groups; }

    // Takes the group unless the index is taken; false, with the group still the caller's,
    // when it was.
    bool AddGroup(uint32_t nIndex, CPropertiesGroup* pGroup);

    // Each of these calls the group's counterpart on every group, in index order.
    void CreateDialogPage(CWnd* pDialog, int x, int y, CFont* pFont);
    void ShowDialogPage(int nCmdShow);
    void DestroyDialogPage();

private:
    CPropertiesManager* m_pManager;
    CString m_strTitle;
    uint32_t m_nTitleID;
    std::map<uint32_t, CPropertiesGroup*> m_groups; // owned
};

} // namespace vq
