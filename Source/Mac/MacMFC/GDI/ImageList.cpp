/*
 * Holds an image list handle with no images behind it: the Create overloads and DeleteImageList
 * report failure, while Attach and Detach just store and clear the pointer. FromHandle yields
 * null, because afxMapHIMAGELIST supplies no map to look in.
 */
#include "Mac/MacMFC/GDI/ImageList.h"

#include "Mac/MacMFC/HandleMap.h"

namespace vq {

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::CImageList() = default;

CImageList::~CImageList() = default;

bool CImageList::Create(int, int, unsigned int, int, int)
{
    return false;
}

bool CImageList::Create(unsigned int, int, int, uint32_t)
{
    return false;
}

bool CImageList::Create(const char*, int, int, uint32_t)
{
    return false;
}

bool CImageList::Create(CImageList&, int, CImageList&, int, int, int)
{
    return false;
}

bool CImageList::DeleteImageList()
{
    return false;
}

bool CImageList::Attach(HIMAGELIST hImageList)
{
    // Null is refused and leaves a handle attached earlier in place.
    if (hImageList == nullptr)
        return false;
    m_hImageList = hImageList;
    return true;
}

HIMAGELIST CImageList::Detach()
{
    // Saved before the member is cleared, so the caller receives it once and a second call returns
    // null.
    HIMAGELIST hImageList = m_hImageList;
    m_hImageList = nullptr;
    return hImageList;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    CHandleMap* pMap = afxMapHIMAGELIST(true);
    if (pMap == nullptr || hImageList == nullptr)
        return nullptr;
    return static_cast<CImageList*>(pMap->FromHandle(hImageList));
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST)
{
    return nullptr;
}

CHandleMap* afxMapHIMAGELIST(bool)
{
    return nullptr;
}

} // namespace vq
