// A list archives itself as a count followed by its object references from head to tail.

#include "Mac/MacMFC/IO/Archive.h"
#include "Mac/MacMFC/ObList.h"

namespace vq {

void CObList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint64_t>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos != nullptr;)
            ar.WriteObject(GetNext(pos));
    } else {
        // The archive refuses counts that the bytes left could not hold.
        for (uint64_t nCount = ar.ReadCount(); nCount > 0; --nCount)
            AddTail(ar.ReadObject(nullptr));
    }
}

} // namespace vq
