/*
 * Keeps a fixed number of paths, the newest in slot 0. ReadList fills the slots from the settings,
 * Add and Remove shift them, UpdateMenu rebuilds the menu entries from them, and WriteList stores
 * them. Slot i stands for the first menu id + i and for settings entry i + 1.
 */
#include "Mac/MacMFC/App/RecentFileList.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/GlobalFunctions.h"

#include <cstring>

namespace vq {

namespace {

constexpr uint32_t kMenuByCommand = 0x0;
constexpr uint32_t kMenuByPosition = 0x400;

// The application's profile, or that of Qt's names before an application exists.
CAppProfile ListProfile()
{
    return CAppProfile::Current();
}

} // namespace

// A negative size counts as 0. The array tests nSize itself because m_arrNames is declared, and so
// initialised, before m_nSize.
CRecentFileList::CRecentFileList(unsigned int nStart, const char* lpszSection, const char* lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_arrNames(new CString[nSize > 0 ? nSize : 0]), m_nSize(nSize > 0 ? nSize : 0), m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen), m_strSectionName(lpszSection != nullptr ? lpszSection : ""),
      m_strEntryFormat(lpszEntryFormat != nullptr ? lpszEntryFormat : "")
{}

CRecentFileList::~CRecentFileList() = default;

void CRecentFileList::Add(const char* lpszPathName)
{
    char szFullPath[kMaxPath] = {};
    // The length is checked first, as AfxFullPath writes into a buffer of 260 bytes. A bad path
    // throws even when the list has size 0.
    if (lpszPathName == nullptr || std::strlen(lpszPathName) >= static_cast<size_t>(kMaxPath)
        || !AfxFullPath(szFullPath, lpszPathName))
        throw new CFileException(CFileException::badPath, -1);
    if (m_nSize == 0)
        return;

    // The last slot is the default, so a new path pushes out the oldest, and a match there needs
    // no test. From A, B, C, D, adding C gives C, A, B, D; adding E gives E, A, B, C.
    int iMRU = m_nSize - 1;
    if (m_nSize > 1) {
        for (int i = 0; i < m_nSize - 1; ++i) {
            if (AfxComparePath(m_arrNames[i], szFullPath)) {
                iMRU = i;
                break;
            }
        }
    }
    for (int i = iMRU; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = szFullPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_arrNames[nIndex].Empty();
    // Closes the gap, since UpdateMenu stops at the first empty slot: A, B, C without B becomes A,
    // C, empty.
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

bool CRecentFileList::GetDisplayName(CString& strName, int nIndex, const char*, int, bool) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return false;
    strName = m_arrNames[nIndex];
    return true;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    // Taken once, before the original item is deleted, so that an empty list can show its text
    // again.
    if (m_strOriginal.IsEmpty() && pCmdUI->m_pMenu != nullptr)
        pCmdUI->m_pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, kMenuByCommand);

    if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(false);
        return;
    }
    if (pCmdUI->m_pMenu == nullptr)
        return;

    for (int i = 0; i < m_nSize; ++i)
        pCmdUI->m_pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<uint32_t>(i), kMenuByCommand);

    CString strName;
    for (int i = 0; GetDisplayName(strName, i, nullptr, 0); ++i) {
        CString strItem;
        // With m_nStart 0 the first path gets 1, and a sixteenth gets 16 % 16 = 0.
        strItem.Format("%u ", (static_cast<unsigned int>(i) + 1 + m_nStart) % kMenuNumberModulo);
        strItem += strName;
        pCmdUI->m_pMenu->InsertMenu(pCmdUI->m_nIndex, kMenuByPosition, pCmdUI->m_nID, strItem);
        ++pCmdUI->m_nID;
        ++pCmdUI->m_nIndex;
    }

    // Steps back to the last inserted item; the item count is read anew because the menu's length
    // has changed.
    --pCmdUI->m_nIndex;
    pCmdUI->m_nIndexMax = static_cast<uint32_t>(pCmdUI->m_pMenu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = 1;
}

void CRecentFileList::ReadList()
{
    const CAppProfile profile = ListProfile();
    for (int i = 0; i < m_nSize; ++i) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        m_arrNames[i] = profile.GetProfileString(m_strSectionName, strEntry, "");
    }
}

void CRecentFileList::WriteList()
{
    const CAppProfile profile = ListProfile();
    // A null entry clears the whole section by the Windows profile convention, so entries of an
    // earlier, longer list do not survive.
    profile.WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i) {
        if (m_arrNames[i].IsEmpty())
            continue;
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        profile.WriteProfileString(m_strSectionName, strEntry, m_arrNames[i]);
    }
}

} // namespace vq
