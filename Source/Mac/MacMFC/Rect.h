/*
 * Supplies the integer geometry as inline arithmetic over three plain records, with the Qt
 * conversions and the set operations on rectangles defined out of line. In rectangle arithmetic
 * the operand's type picks the meaning: a point or size moves the rectangle, while a rectangle
 * pointer is read as four margins that grow or shrink it. Those operators all end in OffsetRect or
 * InflateRect. Sums are plain 32-bit ones without overflow checks, and edges are stored as given,
 * so a rectangle can be reversed until NormalizeRect is called.
 */
#pragma once
// Points, sizes and rectangles in integer device or document units. Rectangles are
// half-open: right and bottom lie outside, unlike a QRect, whose right and bottom are the
// last pixel inside. The classes add no data and no virtual functions, so arrays of them
// and of the plain records are interchangeable.
//
// Default construction leaves the fields unset on purpose: large arrays of geometry are
// filled right after they are made. Use `{}` for a zeroed value.

#include <cstdint>

// Declared only, so that including this header does not pull in the Qt headers.
class QPoint;
class QSize;
class QRect;

namespace vq {

struct tagPOINT
{
    int32_t x;
    int32_t y;
};

struct tagSIZE
{
    int32_t cx;
    int32_t cy;
};

struct tagRECT
{
    // The order matters: each corner is a pair of neighbouring fields, x before y, which TopLeft
    // and BottomRight rely on.
    int32_t left;
    int32_t top;
    int32_t right;  // outside the rectangle
    int32_t bottom; // outside the rectangle
};

// Needed early because the point and size operators below return a CRect. Their bodies follow the
// class, where the type is complete.
class CRect;

class CPoint : public tagPOINT
{
public:
    CPoint() = default;
    CPoint(int initX, int initY) : tagPOINT{initX, initY} {}
    CPoint(const tagPOINT& initPt) : tagPOINT(initPt) {}
    CPoint(const tagSIZE& initSize) : tagPOINT{initSize.cx, initSize.cy} {}
    // A packed message parameter: x in the low 16 bits, y in the next 16, both signed.
    explicit CPoint(int64_t dwPoint)
        : tagPOINT{static_cast<int16_t>(dwPoint & 0xFFFF), static_cast<int16_t>((dwPoint >> 16) & 0xFFFF)}
    {}
    CPoint(const QPoint& point);

    operator QPoint() const;

    void Offset(int xOffset, int yOffset)
    {
        x += xOffset;
        y += yOffset;
    }
    void Offset(const tagPOINT& point) { Offset(point.x, point.y); }
    void Offset(const tagSIZE& size) { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y)
    {
        x = X;
        y = Y;
    }

    bool operator==(const tagPOINT& point) const { return x == point.x && y == point.y; }
    bool operator!=(const tagPOINT& point) const { return !(*this == point); }

    void operator+=(const tagSIZE& size) { Offset(size.cx, size.cy); }
    void operator-=(const tagSIZE& size) { Offset(-size.cx, -size.cy); }
    void operator+=(const tagPOINT& point) { Offset(point.x, point.y); }
    void operator-=(const tagPOINT& point) { Offset(-point.x, -point.y); }

    CPoint operator+(const tagSIZE& size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(const tagSIZE& size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(const tagPOINT& point) const { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is again a point, not a size.
    CPoint operator-(const tagPOINT& point) const { return CPoint(x - point.x, y - point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }

    CRect operator+(const tagRECT* lpRect) const;
    CRect operator-(const tagRECT* lpRect) const;
};

class CSize : public tagSIZE
{
public:
    CSize() = default;
    CSize(int initCX, int initCY) : tagSIZE{initCX, initCY} {}
    CSize(const tagSIZE& initSize) : tagSIZE(initSize) {}
    CSize(const tagPOINT& initPt) : tagSIZE{initPt.x, initPt.y} {}
    // Packed like a point's message parameter: cx in the low 16 bits, cy in the high 16.
    explicit CSize(uint32_t dwSize)
        : tagSIZE{static_cast<int16_t>(dwSize & 0xFFFF), static_cast<int16_t>((dwSize >> 16) & 0xFFFF)}
    {}
    CSize(const QSize& size);

    operator QSize() const;

    void SetSize(int CX, int CY)
    {
        cx = CX;
        cy = CY;
    }

    bool operator==(const tagSIZE& size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(const tagSIZE& size) const { return !(*this == size); }

    void operator+=(const tagSIZE& size)
    {
        cx += size.cx;
        cy += size.cy;
    }
    void operator-=(const tagSIZE& size)
    {
        cx -= size.cx;
        cy -= size.cy;
    }

    CSize operator+(const tagSIZE& size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(const tagSIZE& size) const { return CSize(cx - size.cx, cy - size.cy); }
    // Mixing a size with a point gives a point, whereas two sizes give a size.
    CPoint operator+(const tagPOINT& point) const { return CPoint(cx + point.x, cy + point.y); }
    CPoint operator-(const tagPOINT& point) const { return CPoint(cx - point.x, cy - point.y); }
    CSize operator-() const { return CSize(-cx, -cy); }

    CRect operator+(const tagRECT* lpRect) const;
    CRect operator-(const tagRECT* lpRect) const;
};

class CRect : public tagRECT
{
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
    CRect(const tagRECT& srcRect) : tagRECT(srcRect) {}
    // Reads through the pointer at once, so it must not be null.
    explicit CRect(const tagRECT* lpSrcRect) : tagRECT(*lpSrcRect) {}
    // Point (10, 20) with size (30, 40) gives the edges 10, 20, 40, 60.
    CRect(const tagPOINT& point, const tagSIZE& size) : tagRECT{point.x, point.y, point.x + size.cx, point.y + size.cy}
    {}
    // The second corner is taken as the exclusive one, and the corners are not sorted.
    CRect(const tagPOINT& topLeft, const tagPOINT& bottomRight)
        : tagRECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}
    {}
    // Qt's right and bottom are the last pixel inside; ours lie one beyond.
    CRect(const QRect& rect);

    operator QRect() const;

    static CRect Create(int x, int y, int width, int height) { return CRect(x, y, x + width, y + height); }

    // Negative when the edges are reversed; no absolute value is taken.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(right - left, bottom - top); }

    // The corners alias the fields, so callers can write a corner in place.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    // Works because right and bottom are adjacent and CPoint adds no data to its record. The
    // reference is valid only as long as the rectangle itself.
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    CPoint CenterPoint() const;

    void SwapLeftRight() { SwapLeftRight(this); }
    static void SwapLeftRight(tagRECT* lpRect)
    {
        const int32_t temp = lpRect->left;
        lpRect->left = lpRect->right;
        lpRect->right = temp;
    }

    // These two let a rectangle be passed directly where a function takes a record pointer, as the
    // pointer refers to this object and not to a copy.
    operator tagRECT*() { return this; }
    operator const tagRECT*() const { return this; }

    void CopyRect(const tagRECT* lpSrcRect) { *static_cast<tagRECT*>(this) = *lpSrcRect; }
    // The cast selects the record's own assignment; a plain assignment to *this would call this
    // operator again.
    CRect& operator=(const tagRECT& srcRect)
    {
        *static_cast<tagRECT*>(this) = srcRect;
        return *this;
    }

    // One axis without extent is enough, and reversed edges count as empty too.
    bool IsRectEmpty() const { return left >= right || top >= bottom; }
    // Stricter than empty: the edges 5, 5, 5, 5 are empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // For the edges 0, 0, 10, 10 the point (0, 0) is inside and (10, 5) is not. An empty or
    // reversed rectangle contains no point.
    bool PtInRect(const tagPOINT& point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void SetRect(int x1, int y1, int x2, int y2)
    {
        left = x1;
        top = y1;
        right = x2;
        bottom = y2;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }

    // Compares the edges, not the area covered, so two empty rectangles at different places are
    // unequal.
    bool EqualRect(const tagRECT* lpRect) const
    {
        return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
    }
    bool operator==(const tagRECT& rect) const { return EqualRect(&rect); }
    bool operator!=(const tagRECT& rect) const { return !EqualRect(&rect); }

    // Positive amounts move each edge outwards: 10, 10, 20, 20 inflated by 1, 2, 3, 4 becomes 9,
    // 8, 23, 24. Negative amounts move it inwards.
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Applied on both sides, so the width grows by twice x and the height by twice y.
    void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    void InflateRect(const tagSIZE& size) { InflateRect(size.cx, size.cy, size.cx, size.cy); }
    void InflateRect(const tagRECT* lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // Nothing stops at zero extent. Deflating 0, 0, 4, 4 by 3 on each side gives 3, 3, 1, 1, which
    // counts as empty, but NormalizeRect would turn it into 1, 1, 3, 3.
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(int x, int y) { DeflateRect(x, y, x, y); }
    void DeflateRect(const tagSIZE& size) { DeflateRect(size.cx, size.cy, size.cx, size.cy); }
    void DeflateRect(const tagRECT* lpRect) { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

    void OffsetRect(int x, int y)
    {
        left += x;
        top += y;
        right += x;
        bottom += y;
    }
    void OffsetRect(const tagPOINT& point) { OffsetRect(point.x, point.y); }
    void OffsetRect(const tagSIZE& size) { OffsetRect(size.cx, size.cy); }

    void MoveToX(int x)
    {
        // The right edge goes first because Width() still needs the old left. Moving left 10,
        // right 30 to 5 gives right 25, then left 5; in the other order the width would change.
        right = Width() + x;
        left = x;
    }
    void MoveToY(int y)
    {
        bottom = Height() + y;
        top = y;
    }
    void MoveToXY(int x, int y)
    {
        MoveToX(x);
        MoveToY(y);
    }

    // Swaps reversed edges per axis. Call it on a rectangle dragged out backwards before testing
    // or combining it, since it would otherwise count as empty.
    void NormalizeRect();

    // Each writes its result into this rectangle; the sources may be this rectangle.
    bool IntersectRect(const tagRECT* lpRect1, const tagRECT* lpRect2);
    // An empty source is ignored, so it does not stretch the result towards its position. Returns
    // false only if both are empty, and the result is then all zero.
    bool UnionRect(const tagRECT* lpRect1, const tagRECT* lpRect2);
    // The result is the bounding rectangle of what remains. Cutting 0, 0, 10, 4 from 0, 0, 10, 10
    // leaves 0, 4, 10, 10, but cutting only the corner 0, 0, 5, 5 leaves the source whole.
    bool SubtractRect(const tagRECT* lpRectSrc1, const tagRECT* lpRectSrc2);

    // Drops the return value; rectangles that do not meet leave this one all zero.
    void operator&=(const tagRECT& rect) { IntersectRect(this, &rect); }
    void operator|=(const tagRECT& rect) { UnionRect(this, &rect); }
    CRect operator&(const tagRECT& rect) const
    {
        // May start unset, because IntersectRect writes all four edges on both of its paths.
        CRect result;
        result.IntersectRect(this, &rect);
        return result;
    }
    CRect operator|(const tagRECT& rect) const
    {
        CRect result;
        result.UnionRect(this, &rect);
        return result;
    }

    void operator+=(const tagPOINT& point) { OffsetRect(point.x, point.y); }
    void operator+=(const tagSIZE& size) { OffsetRect(size.cx, size.cy); }
    // Grows by the margins in the record, whereas the two overloads above move the rectangle.
    void operator+=(const tagRECT* lpRect) { InflateRect(lpRect); }
    void operator-=(const tagPOINT& point) { OffsetRect(-point.x, -point.y); }
    void operator-=(const tagSIZE& size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(const tagRECT* lpRect) { DeflateRect(lpRect); }

    CRect operator+(const tagPOINT& point) const
    {
        CRect rect(*this);
        rect.OffsetRect(point.x, point.y);
        return rect;
    }
    CRect operator+(const tagSIZE& size) const
    {
        CRect rect(*this);
        rect.OffsetRect(size.cx, size.cy);
        return rect;
    }
    CRect operator+(const tagRECT* lpRect) const
    {
        CRect rect(*this);
        rect.InflateRect(lpRect);
        return rect;
    }
    CRect operator-(const tagPOINT& point) const
    {
        CRect rect(*this);
        rect.OffsetRect(-point.x, -point.y);
        return rect;
    }
    CRect operator-(const tagSIZE& size) const
    {
        CRect rect(*this);
        rect.OffsetRect(-size.cx, -size.cy);
        return rect;
    }
    // Shrinks a copy by four margins; it does not cut one area out of another, which is the task
    // of SubtractRect.
    CRect operator-(const tagRECT* lpRect) const
    {
        CRect rect(*this);
        rect.DeflateRect(lpRect);
        return rect;
    }

    // Scales every field by nMultiplier / nDivisor with the Win32 subset's rounding.
    CRect MulDiv(int nMultiplier, int nDivisor) const;
};

// Here the rectangle pointer is the thing moved, not a set of margins: the result is a copy of it
// shifted by this point.
inline CRect CPoint::operator+(const tagRECT* lpRect) const
{
    CRect rect(lpRect);
    rect.OffsetRect(x, y);
    return rect;
}

// Moves the rectangle back by the point, not the reverse: point (10, 20) minus the edges 30, 40,
// 50, 60 gives 20, 20, 40, 40.
inline CRect CPoint::operator-(const tagRECT* lpRect) const
{
    CRect rect(lpRect);
    rect.OffsetRect(-x, -y);
    return rect;
}

inline CRect CSize::operator+(const tagRECT* lpRect) const
{
    CRect rect(lpRect);
    rect.OffsetRect(cx, cy);
    return rect;
}

// The size acts as a distance to move back by; the rectangle's own width and height stay as they
// are.
inline CRect CSize::operator-(const tagRECT* lpRect) const
{
    CRect rect(lpRect);
    rect.OffsetRect(-cx, -cy);
    return rect;
}

} // namespace vq
