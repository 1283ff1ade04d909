#include "Mac/MacMFC/ObList.h"

namespace vq {

IMPLEMENT_SERIAL(CObList, CObject, 0)

CObList::CObList(int nBlockSize) : CList<CObject*, CObject*>(nBlockSize) {}

CObList::~CObList() = default;

// Interim: the archive does not exist yet; the count-and-references form replaces this.
void CObList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}

} // namespace vq
