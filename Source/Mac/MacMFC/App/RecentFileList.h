#pragma once
// The most-recently-used file list behind the recent-file entries of the File menu: the
// paths, most recent first, read from and written to a settings section.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <memory>

namespace vq {

class CCmdUI;

class CRecentFileList
{
public:
    // Menu numbers wrap at this value.
    static constexpr unsigned int kMenuNumberModulo = 16;
    // Paths of this many bytes or more are refused.
    static constexpr int kMaxPath = 260;

    CRecentFileList(unsigned int nStart, const char* lpszSection, const char* lpszEntryFormat, int nSize,
                    int nMaxDispLen = 30);
    virtual ~CRecentFileList();
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[nIndex]; }
    const CString& operator[](int nIndex) const { return m_arrNames[nIndex]; }

    virtual void Remove(int nIndex);
    // Throws a CFileException (bad path) for a null path, one that is too long or one that
    // cannot be made full; the list is unchanged then.
    virtual void Add(const char* lpszPathName);
    virtual bool GetDisplayName(CString& strName, int nIndex, const char* lpszCurDir, int nCurDir,
                                bool bAtLeastName = true) const;
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    std::unique_ptr<CString[]> m_arrNames;
    int m_nSize;
    unsigned int m_nStart;
    int m_nMaxDisplayLength;
    CString m_strSectionName;
    CString m_strEntryFormat;
    CString m_strOriginal;
};

} // namespace vq
