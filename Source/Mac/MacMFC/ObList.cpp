#include "Mac/MacMFC/ObList.h"

namespace vq {

IMPLEMENT_SERIAL(CObList, CObject, 0)

CObList::CObList(int nBlockSize) : CList<CObject*, CObject*>(nBlockSize) {}

CObList::~CObList() = default;

} // namespace vq
