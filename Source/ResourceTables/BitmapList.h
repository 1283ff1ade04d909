#pragma once
// The table from the numeric image and cursor ids of the Windows framework to the paths of
// Qt resources. Readers index the maps directly; an id without an entry gains a null entry
// on lookup, which every reader treats as "no resource".

#include <cstdint>
#include <map>

namespace vq {

class CBitmapList
{
public:
    CBitmapList();
    ~CBitmapList();

    std::map<int32_t, const char*> m_bitmaps; // images under ":/icons/"
    std::map<int32_t, const char*> m_cursors; // cursor files under ":/cursors/palettes/"
};

// The table, built on its first use: a process that shows no image or cursor never builds it.
CBitmapList& BitmapList();

} // namespace vq
