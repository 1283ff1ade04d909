/*
 * Stores, loads and merges the rectangles, with kNoPage deciding each path: Save and Load both
 * stop after the page number, and Union skips or replaces a side without one.
 */
#include "Score/Page/RecogRect.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"

namespace vq {

CRecogRect::CRecogRect() : m_rect(0, 0, 0, 0), m_nPage(kNoPage) {}

CRecogRect::CRecogRect(int32_t nPage, const CRect& rect) : m_rect(rect), m_nPage(nPage) {}

void CRecogRect::Load(CZAZLoader& loader)
{
    int16_t page = 0;
    loader.GetNumber(page);
    m_nPage = page;
    if (m_nPage == kNoPage)
        return;
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    loader.GetNumber(left);
    loader.GetNumber(right);
    loader.GetNumber(top);
    loader.GetNumber(bottom);
    // The stored order is left, right, top, bottom, while CRect takes left, top, right, bottom.
    m_rect = CRect(left, top, right, bottom);
}

void CRecogRect::Save(CZAZSaver& saver) const
{
    // A page number beyond 16 bits keeps its low 16 bits, as the format has always stored it.
    saver.AddNumber(static_cast<int16_t>(m_nPage));
    if (m_nPage == kNoPage)
        return;
    saver.AddNumber(static_cast<int32_t>(m_rect.left));
    saver.AddNumber(static_cast<int32_t>(m_rect.right));
    saver.AddNumber(static_cast<int32_t>(m_rect.top));
    saver.AddNumber(static_cast<int32_t>(m_rect.bottom));
}

void CRecogRect::Union(const CRecogRect& other)
{
    if (!other.HasRect())
        return;
    // Copying the whole object brings the page number along, which a union of the rectangles alone
    // would not.
    if (!HasRect()) {
        *this = other;
        return;
    }
    m_rect.UnionRect(&m_rect, &other.m_rect);
}

} // namespace vq
