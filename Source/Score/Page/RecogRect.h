#pragma once
// Where a measure or symbol was found on a scanned page image: a rectangle in the image's
// pixels and the image's page number; page -1 means no rectangle.

#include "Mac/MacMFC/Rect.h"

#include <cstdint>

namespace vq {

class CZAZLoader;
class CZAZSaver;

class CRecogRect
{
public:
    static constexpr int32_t kNoPage = -1;

    CRecogRect();
    CRecogRect(int32_t nPage, const CRect& rect);

    // Page in 2 signed bytes; only with a page, then left, right, top and bottom in 4 each.
    void Load(CZAZLoader& loader);
    void Save(CZAZSaver& saver) const;

    // Widens this rectangle by the other one; a rectangle without a page takes the other's.
    void Union(const CRecogRect& other);

    bool HasRect() const { return m_nPage != kNoPage; }
    int32_t GetPage() const { return m_nPage; }
    const CRect& GetRect() const { return m_rect; }

private:
    CRect m_rect;
    int32_t m_nPage;
};

} // namespace vq
