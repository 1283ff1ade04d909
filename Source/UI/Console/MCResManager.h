#pragma once
// A cache of the console's bitmaps and cursors by resource id. Nothing in the program makes one.

#include "Mac/MacMFC/Rect.h"

#include <cstdint>
#include <map>
#include <memory>

namespace vq {

class CBitmap;
class CCursor;

class CMCResManager
{
public:
    CMCResManager();
    ~CMCResManager();
    CMCResManager(const CMCResManager&) = delete;
    CMCResManager& operator=(const CMCResManager&) = delete;

    // Loaded on first request; a bitmap that fails to load is not kept and none is answered.
    CBitmap* GetBitmap(uint32_t nID, CSize* pSize = nullptr);
    CCursor* GetCursor(uint32_t nID);
    void Clear();

private:
    struct Entry
    {
        std::unique_ptr<CBitmap> pBitmap;
        CSize size;
    };
    std::map<uint32_t, Entry> m_bitmaps;
    std::map<uint32_t, CCursor*> m_cursors;
};

} // namespace vq
