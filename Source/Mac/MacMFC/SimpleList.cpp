#include "Mac/MacMFC/SimpleList.h"

namespace vq {

void CSimpleList::AddHead(void* p)
{
    *GetNextPtr(p) = m_pHead;
    m_pHead = p;
}

bool CSimpleList::Remove(void* p)
{
    if (p == nullptr || m_pHead == nullptr)
        return false;
    if (m_pHead == p) {
        m_pHead = *GetNextPtr(p);
        return true;
    }
    for (void* cur = m_pHead; cur != nullptr; cur = *GetNextPtr(cur)) {
        void** link = GetNextPtr(cur);
        if (*link == p) {
            *link = *GetNextPtr(p);
            return true;
        }
    }
    return false;
}

} // namespace vq
