/*
 * Works out the size and row addresses of a facade's bitmap and draws lines or dots through the
 * device context. Neither the constructor nor CreateImageDC stores the facade, so m_pGear stays
 * null: the size is 0, the row address is null, and DeleteImageDC skips its copy back into the
 * image.
 */
#include "UI/Dialogs/Images/ImageDC.h"

#include "ImageEditor/Gear.h"
#include "Mac/MacMFC/GDI/Pen.h"

#include <cstdlib>
#include <cstring>

namespace vq {

namespace {

constexpr size_t kHeaderBytes = 40;
constexpr size_t kPaletteEntryBytes = 4;

size_t StrideOf(const tagBITMAPINFOHEADER& header)
{
    // Rows are padded to whole 32-bit units: 33 pixels of 1 bit give (33 + 31) / 32 = 2 units, so
    // 8 bytes.
    return ((static_cast<size_t>(header.biBitCount) * static_cast<size_t>(header.biWidth) + 31) / 32) * 4;
}

} // namespace

CImageDC::CImageDC(CGear*, const CRect&) {}

CImageDC::~CImageDC()
{
    DeleteImageDC();
}

int CImageDC::CreateImageDC(CGear*, const CRect&)
{
    return 0;
}

int CImageDC::DeleteImageDC()
{
    if (GetPainter() != nullptr && m_pGear != nullptr && m_pGear->HasPixels()) {
        SelectObject(m_pOldBitmap);
        // The drawn rows are copied out before the bitmap is replaced and the pointers and byte
        // count are cleared.
        if (m_pDrawBits != nullptr && m_pImageBits != nullptr)
            std::memcpy(m_pImageBits, m_pDrawBits, m_nBytes);
        m_bitmap.Mac_CreateBitmap(nullptr);
        DeleteDC();
        m_pOldBitmap = nullptr;
        m_pDrawBits = nullptr;
        m_pImageBits = nullptr;
        m_nBytes = 0;
    }
    m_pGear = nullptr;
    return 1;
}

size_t CImageDC::GetDIBSize(int nLines)
{
    const tagBITMAPINFOHEADER* pHeader = m_pGear != nullptr ? m_pGear->GetDIBPtr() : nullptr;
    if (pHeader == nullptr)
        return 0;
    const size_t nRows = nLines == 0 ? static_cast<size_t>(std::abs(pHeader->biHeight)) : static_cast<size_t>(nLines);
    return nRows * StrideOf(*pHeader);
}

uint8_t* CImageDC::GetDIBBits(int nLine)
{
    tagBITMAPINFOHEADER* pHeader = m_pGear != nullptr ? m_pGear->GetDIBPtr() : nullptr;
    if (pHeader == nullptr)
        return nullptr;
    size_t nColours = pHeader->biClrUsed;
    // A colour count of 0 at up to 8 bits means a full palette: 8 bits give 256 entries, so the
    // rows start 40 + 1024 bytes in.
    if (nColours == 0 && pHeader->biBitCount <= 8) {
        nColours = size_t{1} << pHeader->biBitCount;
        pHeader->biClrUsed = static_cast<uint32_t>(nColours);
    }
    uint8_t* pBits = reinterpret_cast<uint8_t*>(pHeader) + kHeaderBytes + kPaletteEntryBytes * nColours;
    if (nLine == 0)
        return pBits;
    const int nHeight = std::abs(pHeader->biHeight);
    if (nLine < 0 || nLine >= nHeight)
        return nullptr;
    return pBits + StrideOf(*pHeader) * static_cast<size_t>(nHeight - 1 - nLine);
}

int CImageDC::Line(const CRect& rect, int nWidth, COLORREF colour)
{
    CPen pen(PS_SOLID, nWidth, colour);
    CPen* pOld = SelectObject(&pen);
    if (rect.left != rect.right || rect.top != rect.bottom) {
        MoveTo(rect.left, rect.top);
        LineTo(rect.right, rect.bottom);
    } else if (nWidth > 1) {
        const int nHalf = static_cast<int>(static_cast<unsigned>(nWidth) / 2u);
        // A width of 5 at point 10, 10 gives half 2 and a square from 8 to 13.
        const CRect square(rect.left - nHalf, rect.top - nHalf, rect.left - nHalf + nWidth, rect.top - nHalf + nWidth);
        FillSolidRect(&square, colour);
    } else
        SetPixelV(rect.left, rect.top, colour);
    // The pen is a local and must leave the context before it is destroyed.
    SelectObject(pOld);
    return 1;
}

} // namespace vq
