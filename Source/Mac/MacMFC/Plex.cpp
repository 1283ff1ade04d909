#include "Mac/MacMFC/Plex.h"

#include <new>

namespace vq {

CPlex* CPlex::Create(CPlex*& pHead, std::size_t nMax, std::size_t cbElement)
{
    CPlex* p = static_cast<CPlex*>(::operator new(sizeof(CPlex) + nMax * cbElement));
    p->pNext = pHead;
    pHead = p;
    return p;
}

void CPlex::FreeDataChain()
{
    CPlex* p = this;
    while (p != nullptr) {
        CPlex* pNextBlock = p->pNext;
        ::operator delete(static_cast<void*>(p));
        p = pNextBlock;
    }
}

} // namespace vq
