#pragma once
// The dialog that ties pages of scanned image files to the pages of a score: one row per score
// page of every part, with the image file and the page in it.

#include "Mac/MacMFC/String.h"

#include <memory>
#include <vector>

namespace vq {

// One row: the image file (empty for none), its 1-based page (0 for none), the file's page
// count (0 or less: the row carries no image), the part and the page in the part (from 0).
struct CImgItem
{
    CString strFileName;
    int nImagePage = 0;
    int nPageCount = 0;
    int nPart = 0;
    int nScorePage = 0;
};

class CImgList
{
public:
    CImgItem* AddItem(const CString& strFileName, int nImagePage, int nPageCount, int nPart, int nScorePage);
    void Empty() { m_items.clear(); }
    size_t GetCount() const { return m_items.size(); }
    CImgItem& GetAt(size_t nIndex) { return *m_items[nIndex]; }
    const CImgItem& GetAt(size_t nIndex) const { return *m_items[nIndex]; }

private:
    std::vector<std::unique_ptr<CImgItem>> m_items;
};

class CAssociateDlg
{
public:
    // Each row's file and image page: ids from these on, one per row.
    static constexpr int kIdFirstFile = 3000;
    static constexpr int kIdFirstPage = 4000;

    // On OK each row that names a file takes that file's page count (0 when it does not read)
    // and an image page within it; a row whose file was cleared keeps its count, so that its
    // tie is removed.
    int DoModal();

    CImgList m_imageList;
    int m_nParts = 0;
};

} // namespace vq
