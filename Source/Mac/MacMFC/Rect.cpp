#include "Mac/MacMFC/Rect.h"

#include "Mac/MacMFC/WinApi/WinApi.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <algorithm>
#include <type_traits>

namespace vq {

// Arrays of the classes and of the plain records are handed to each other unchanged.
static_assert(sizeof(CPoint) == sizeof(tagPOINT) && std::is_standard_layout_v<CPoint>);
static_assert(sizeof(CSize) == sizeof(tagSIZE) && std::is_standard_layout_v<CSize>);
static_assert(sizeof(CRect) == sizeof(tagRECT) && std::is_standard_layout_v<CRect>);
static_assert(std::is_trivially_copyable_v<CRect> && std::is_trivially_default_constructible_v<CRect>);

CPoint::CPoint(const QPoint& point) : tagPOINT{point.x(), point.y()} {}

CPoint::operator QPoint() const
{
    return QPoint(x, y);
}

CSize::CSize(const QSize& size) : tagSIZE{size.width(), size.height()} {}

CSize::operator QSize() const
{
    return QSize(cx, cy);
}

CRect::CRect(const QRect& rect) : tagRECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1} {}

CRect::operator QRect() const
{
    return QRect(left, top, Width(), Height());
}

CPoint CRect::CenterPoint() const
{
    // Summed in 64 bits so that edges near the ends of the range do not overflow; the
    // division truncates toward zero.
    return CPoint(static_cast<int>((static_cast<int64_t>(left) + right) / 2),
                  static_cast<int>((static_cast<int64_t>(top) + bottom) / 2));
}

void CRect::NormalizeRect()
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

namespace {

// One axis of an intersection: the start is the start of whichever interval begins inside
// the other; when neither does, the intervals do not meet.
bool IntersectAxis(int32_t start1, int32_t end1, int32_t start2, int32_t end2, int32_t& start, int32_t& end)
{
    if (start1 <= start2 && start2 < end1)
        start = start2;
    else if (start2 <= start1 && start1 < end2)
        start = start1;
    else
        return false;
    end = std::min(end1, end2);
    return true;
}

// The bounding interval of [start1, end1) without [start2, end2), where the second covers
// at least one end of the first.
void RemainingAxis(int32_t start1, int32_t end1, int32_t start2, int32_t end2, int32_t& start, int32_t& end)
{
    start = start2 > start1 ? start1 : end2;
    end = end2 < end1 ? end1 : start2;
}

} // namespace

bool CRect::IntersectRect(const tagRECT* lpRect1, const tagRECT* lpRect2)
{
    tagRECT result{};
    if (!IntersectAxis(lpRect1->left, lpRect1->right, lpRect2->left, lpRect2->right, result.left, result.right)
        || !IntersectAxis(lpRect1->top, lpRect1->bottom, lpRect2->top, lpRect2->bottom, result.top, result.bottom)) {
        SetRectEmpty();
        return false;
    }
    *static_cast<tagRECT*>(this) = result;
    return true;
}

bool CRect::UnionRect(const tagRECT* lpRect1, const tagRECT* lpRect2)
{
    const CRect rect1(lpRect1);
    const CRect rect2(lpRect2);
    const bool empty1 = rect1.IsRectEmpty();
    const bool empty2 = rect2.IsRectEmpty();
    if (empty1 && empty2) {
        SetRectEmpty();
        return false;
    }
    if (empty1)
        *this = rect2;
    else if (empty2)
        *this = rect1;
    else
        SetRect(std::min(rect1.left, rect2.left), std::min(rect1.top, rect2.top), std::max(rect1.right, rect2.right),
                std::max(rect1.bottom, rect2.bottom));
    return true;
}

bool CRect::SubtractRect(const tagRECT* lpRectSrc1, const tagRECT* lpRectSrc2)
{
    const CRect from(lpRectSrc1);
    const CRect cut(lpRectSrc2);
    if (from.IsRectEmpty())
        return false;
    const bool overlaps = !cut.IsRectEmpty() && cut.left < from.right && from.left < cut.right && cut.top < from.bottom
                          && from.top < cut.bottom;
    if (!overlaps) {
        *this = from;
        return true;
    }
    const bool spansWidth = cut.left <= from.left && cut.right >= from.right;
    const bool spansHeight = cut.top <= from.top && cut.bottom >= from.bottom;
    if (spansWidth && spansHeight)
        return false;

    // Unless the cut spans one whole axis, a full-height strip and a full-width strip of the
    // source survive, and their bounds are the source itself.
    CRect result = from;
    if (spansWidth)
        RemainingAxis(from.top, from.bottom, cut.top, cut.bottom, result.top, result.bottom);
    else if (spansHeight)
        RemainingAxis(from.left, from.right, cut.left, cut.right, result.left, result.right);
    *this = result;
    return true;
}

CRect CRect::MulDiv(int nMultiplier, int nDivisor) const
{
    return CRect(vq::MulDiv(left, nMultiplier, nDivisor), vq::MulDiv(top, nMultiplier, nDivisor),
                 vq::MulDiv(right, nMultiplier, nDivisor), vq::MulDiv(bottom, nMultiplier, nDivisor));
}

} // namespace vq
