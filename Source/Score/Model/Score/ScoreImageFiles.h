#pragma once
// The score's list of page-image entries, for the callers that hold an image list.

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"

namespace vq {

template <class ImageList>
void CScore::EnumerateImageFiles(ImageList* pList) const
{
    for (const CPart* pPart : m_parts)
        pPart->EnumerateImageFiles(pList);
}

} // namespace vq
