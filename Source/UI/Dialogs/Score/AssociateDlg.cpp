/*
 * Shows one file name and one page number per list row in a form built at run time, and writes the
 * answers back to the list only when the form ends with OK.
 */
#include "UI/Dialogs/Score/AssociateDlg.h"

#include "ImageEditor/Gear.h"
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

#include <algorithm>

namespace vq {

CImgItem* CImgList::AddItem(const CString& strFileName, int nImagePage, int nPageCount, int nPart, int nScorePage)
{
    // Each item has its own allocation, so the returned pointer stays valid while the list grows,
    // until Empty.
    m_items.push_back(std::make_unique<CImgItem>(CImgItem{strFileName, nImagePage, nPageCount, nPart, nScorePage}));
    return m_items.back().get();
}

int CAssociateDlg::DoModal()
{
    const size_t nRows = m_imageList.GetCount();
    // The form is given addresses of these elements, so both vectors get their full size now and
    // must not be resized before it ends.
    std::vector<QString> files(nRows);
    std::vector<int> pages(nRows);
    CThinForm form(QObject::tr("Associate Image Files"));
    for (size_t i = 0; i < nRows; ++i) {
        const CImgItem& item = m_imageList.GetAt(i);
        files[i] = item.strFileName.operator QString();
        pages[i] = item.nImagePage;
        const QString row = QObject::tr("Part %1, page %2").arg(item.nPart + 1).arg(item.nScorePage + 1);
        form.AddText(kIdFirstFile + static_cast<int>(i), row, &files[i]);
        form.AddNumber(kIdFirstPage + static_cast<int>(i), QObject::tr("Image page"), &pages[i], 0, 9999);
    }
    const int nResult = form.DoModal();
    if (nResult != 1)
        return nResult;
    for (size_t i = 0; i < nRows; ++i) {
        CImgItem& item = m_imageList.GetAt(i);
        item.strFileName = CString(files[i]);
        if (files[i].isEmpty()) {
            item.nImagePage = 0;
            continue;
        }
        int nCount = 0;
        if (CGear::NumberOfPages(item.strFileName.GetString(), &nCount) != 0)
            nCount = 0;
        item.nPageCount = nCount;
        // In a file of 12 pages, 20 becomes 12 and 0 becomes 1.
        item.nImagePage = nCount > 0 ? std::clamp(pages[i], 1, nCount) : 0;
    }
    return nResult;
}

} // namespace vq
