#pragma once
// List of untyped pointers; the list never owns what they point to.

#include "Mac/MacMFC/List.h"

namespace vq {

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)

public:
    explicit CPtrList(int nBlockSize = 10);
    ~CPtrList() override;
};

} // namespace vq
