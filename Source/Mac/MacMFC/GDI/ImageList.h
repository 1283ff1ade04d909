#pragma once
// Image lists have no counterpart in the window system: this is a shell that only holds a
// handle given to it, and every creation request fails.

#include "Mac/MacMFC/Object.h"

#include <cstdint>

namespace vq {

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

class CHandleMap;

class CImageList : public CObject
{
    DECLARE_DYNCREATE(CImageList)

public:
    CImageList();
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    bool Create(int cx, int cy, unsigned int nFlags, int nInitial, int nGrow);
    bool Create(unsigned int nBitmapID, int cx, int nGrow, uint32_t crMask);
    bool Create(const char* lpszBitmapID, int cx, int nGrow, uint32_t crMask);
    bool Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy);
    bool DeleteImageList();

    bool Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();

    static CImageList* FromHandle(HIMAGELIST hImageList);
    static CImageList* FromHandlePermanent(HIMAGELIST hImageList);

    HIMAGELIST m_hImageList = nullptr;
};

// There is no handle map for image lists; always null.
CHandleMap* afxMapHIMAGELIST(bool bCreate = false);

} // namespace vq
