/*
 * Supplies the pointer list's runtime class information, constructor and destructor.
 */
#include "Mac/MacMFC/PtrList.h"

namespace vq {

IMPLEMENT_DYNAMIC(CPtrList, CObject)

CPtrList::CPtrList(int nBlockSize) : CList<void*, void*>(nBlockSize) {}

CPtrList::~CPtrList() = default;

} // namespace vq
