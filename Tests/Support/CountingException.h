#pragma once
// A framework exception that counts its destructions, to see who deletes thrown exceptions.

#include "Mac/MacMFC/Exception.h"

namespace vq::test {

class CountingException : public vq::CException
{
public:
    CountingException(bool bAutoDelete, int* pnDestroyed) : CException(bAutoDelete), m_pnDestroyed(pnDestroyed) {}
    ~CountingException() override { ++*m_pnDestroyed; }

private:
    int* m_pnDestroyed;
};

} // namespace vq::test
