#pragma once
// List of object pointers; the list never owns the objects. It archives itself as a count
// followed by the object references from head to tail.

#include "Mac/MacMFC/List.h"

namespace vq {

class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)

public:
    explicit CObList(int nBlockSize = 10);
    ~CObList() override;

    void Serialize(CArchive& ar) override;
};

} // namespace vq
