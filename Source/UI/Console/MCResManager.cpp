/*
 * Loads bitmaps and cursors by resource id on request and keeps those that load in one map per
 * kind, until Clear or the destructor empties the maps.
 */
#include "UI/Console/MCResManager.h"

#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/GDI/Bitmap.h"

namespace vq {

CMCResManager::CMCResManager() = default;

CMCResManager::~CMCResManager()
{
    Clear();
}

CBitmap* CMCResManager::GetBitmap(uint32_t nID, CSize* pSize)
{
    auto found = m_bitmaps.find(nID);
    if (found == m_bitmaps.end()) {
        auto pBitmap = std::make_unique<CBitmap>();
        if (pBitmap->LoadBitmapA(nID, CBitmap::Bitmap) == 0)
            return nullptr;
        // Read before the entry is built, because the move leaves pBitmap null.
        const CSize size = pBitmap->GetSize();
        found = m_bitmaps.emplace(nID, Entry{std::move(pBitmap), size}).first;
    }
    if (pSize != nullptr)
        *pSize = found->second.size;
    return found->second.pBitmap.get();
}

CCursor* CMCResManager::GetCursor(uint32_t nID)
{
    const auto found = m_cursors.find(nID);
    if (found != m_cursors.end())
        return found->second;
    CCursor* pCursor = CCursor::LoadCursorA(static_cast<int32_t>(nID));
    // A failed load is not kept, so the next request for the same id tries again.
    if (pCursor != nullptr)
        m_cursors.emplace(nID, pCursor);
    return pCursor;
}

void CMCResManager::Clear()
{
    m_bitmaps.clear();
    m_cursors.clear();
}

} // namespace vq
