/*
 * Owns one heap image record and gives pixel access to it as a 1-bit picture. Ownership moves
 * through Release and Reset, so a record has one wrapper to free it. The pixel methods turn
 * top-left picture coordinates into the record's bottom-up rows by way of Stride, with the
 * leftmost pixel in the highest bit of its byte. Loading, saving and cutting go to the library's
 * functions, and the wrapper adopts the records they return.
 */
#include "ImageEditor/Scanning/Image.h"

#include "ImageEditor/DibConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/MultiPageFiles.h"
#include "ImageEditor/Resizing.h"
#include "Mac/MacMFC/Rect.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace vq {

namespace {

// The palette of a 1-bit packed bitmap, which lies between its header and its rows.
constexpr int kMonoPaletteEntries = 2;

} // namespace

CImage::CImage(CImage&& other) noexcept : m_pImage(std::exchange(other.m_pImage, nullptr)) {}

CImage& CImage::operator=(CImage&& other) noexcept
{
    // Release empties the other wrapper before Reset frees the record held here, so the two never
    // own the same record.
    if (this != &other)
        Reset(other.Release());
    return *this;
}

CImage::CImage(tagBITMAPINFO* pBitmap)
{
    if (pBitmap == nullptr)
        return;
    // The rows start right after the two palette entries; a bitmap with another palette size would
    // be read from the wrong offset.
    const auto* pBits = reinterpret_cast<const uint8_t*>(pBitmap->bmiColors + kMonoPaletteEntries);
    m_pImage = DibToImg(&pBitmap->bmiHeader, nullptr, pBits);
}

// NewImgBW takes the height first, the reverse of this constructor's order.
CImage::CImage(int nWidth, int nHeight) : m_pImage(NewImgBW(nHeight, nWidth)) {}

CImage::~CImage()
{
    if (m_pImage != nullptr)
        FreeImg(m_pImage);
}

IMGSTRUCT* CImage::Release()
{
    return std::exchange(m_pImage, nullptr);
}

void CImage::Reset(IMGSTRUCT* pImage)
{
    IMGSTRUCT* pOld = std::exchange(m_pImage, pImage);
    // Handing back the record already held must not free it, or the wrapper would keep a dangling
    // pointer.
    if (pOld != nullptr && pOld != pImage)
        FreeImg(pOld);
}

void CImage::Swap(CImage& other) noexcept
{
    std::swap(m_pImage, other.m_pImage);
}

unsigned char* CImage::GetBits()
{
    return GetBitmap(m_pImage);
}

const unsigned char* CImage::GetBits() const
{
    return GetBitmap(m_pImage);
}

int CImage::GetWidth() const
{
    return vq::GetWidth(m_pImage);
}

int CImage::GetHeight() const
{
    return vq::GetHeight(m_pImage);
}

int CImage::BitsPerPixel() const
{
    return GetBitCount(m_pImage);
}

int CImage::BytesPerLine() const
{
    return GetRowSize(m_pImage);
}

int CImage::Stride() const
{
    // Width 33 needs 5 bytes and gives 8; width 32 needs 4 and stays at 4.
    return ((GetWidth() + 7) / 8 + 3) / 4 * 4;
}

int CImage::GetAtXY(int x, int y) const
{
    // Both coordinates must lie inside the image, as nothing is checked here. In an image 100 rows
    // high, y = 0 is stored row 99; x = 10 is byte 1, mask 0x20.
    const unsigned char* pByte = GetBits() + (GetHeight() - 1 - y) * Stride() + x / 8;
    return (*pByte & (0x80 >> (x % 8))) != 0 ? 1 : 0;
}

void CImage::SetAtXY(int x, int y, int nValue)
{
    unsigned char* pByte = GetBits() + (GetHeight() - 1 - y) * Stride() + x / 8;
    const auto mask = static_cast<unsigned char>(0x80 >> (x % 8));
    if (nValue != 0)
        *pByte |= mask;
    else
        *pByte &= static_cast<unsigned char>(~mask);
}

int CImage::CountBlackPixels() const
{
    const int nWidth = GetWidth();
    const int nHeight = GetHeight();
    const int nStride = Stride();
    const unsigned char* pBits = GetBits();
    const int nFullBytes = nWidth / 8;
    const int nRestBits = nWidth % 8;
    // Keeps the used high bits of the last byte, so padding is not counted: width 13 leaves 5 bits
    // and the mask 0xF8.
    const auto lastMask = static_cast<unsigned char>(0xFF << (8 - nRestBits));
    int nCount = 0;
    for (int row = 0; row < nHeight; ++row) {
        const unsigned char* pRow = pBits + row * nStride;
        for (int i = 0; i < nFullBytes; ++i)
            nCount += std::popcount(static_cast<unsigned>(pRow[i]));
        // With a width that is a multiple of 8 there is no partial byte, and at width 32 this
        // index would already be in the next stored row.
        if (nRestBits != 0)
            nCount += std::popcount(static_cast<unsigned>(pRow[nFullBytes] & lastMask));
    }
    return nCount;
}

void CImage::Blit(int x, int y, const CImage* pSource)
{
    if (pSource == nullptr || x >= GetWidth())
        return;
    const int nRight = std::min(GetWidth(), x + pSource->GetWidth());
    const int nBottom = std::min(GetHeight(), y + pSource->GetHeight());
    // A negative offset skips the source's first columns or rows: with x = -3, target column 0
    // takes source column 3. White source pixels overwrite black ones too, so this is a copy and
    // not a merge.
    for (int r = std::max(y, 0); r < nBottom; ++r)
        for (int c = std::max(x, 0); c < nRight; ++c)
            SetAtXY(c, r, pSource->GetAtXY(c - x, r - y));
}

unsigned char* CImage::GetRow(int y, int* pStride)
{
    const int nStride = Stride();
    if (pStride != nullptr)
        *pStride = nStride;
    return GetBits() + (GetHeight() - 1 - y) * nStride;
}

int CImage::GetRowOffset() const
{
    // Negative because rows are stored bottom up: adding it to a pointer from GetRow moves one
    // picture row down.
    return -Stride();
}

void CImage::Erase(int nValue)
{
    EraseRectWith(m_pImage, 0, 0, GetWidth(), GetHeight(), nValue);
}

CImage CImage::Copy(const CRect& rect) const
{
    if (m_pImage == nullptr)
        return CImage();
    if (rect.IsRectNull())
        return CImage(ExtractImgArea(m_pImage, 0, 0, GetWidth(), GetHeight()));
    return CImage(ExtractImgArea(m_pImage, rect.left, rect.top, rect.Width(), rect.Height()));
}

IMGSTRUCT* CImage::Load(const std::string& path)
{
    // The old image goes first, so a failed load leaves the wrapper empty rather than holding the
    // previous picture.
    Reset(nullptr);
    m_pImage = LoadImg(path.c_str());
    return m_pImage;
}

void CImage::Load(const std::string& path, int nPage)
{
    Reset(nullptr);
    tagSETOFIMGSTRUCT* pSet = LoadSetofimgstruct(path.c_str());
    if (pSet == nullptr)
        return;
    if (nPage >= 0 && nPage < GetNbImages(pSet)) {
        const IMGSTRUCT* pPage = GetImage(pSet, nPage);
        // Pages count from 0. The page still belongs to the set, which is freed below, so the
        // wrapper needs a copy of its own.
        m_pImage = ExtractImgArea(pPage, 0, 0, vq::GetWidth(pPage), vq::GetHeight(pPage));
    }
    FreeSetofimgstruct(pSet);
}

int CImage::Save(const std::string& path) const
{
    return Save(path.c_str());
}

int CImage::Save(const char* pszPath) const
{
    return SaveImg(pszPath, m_pImage, kSaveCode);
}

bool CImage::SaveArea(const std::string& path, const CRect& area) const
{
    // The emptiness test comes first so that Save is not reached without a record; the temporary
    // cut is freed on return.
    CImage copy = Copy(area);
    // A write that failed (a full disk, a read-only folder) is no saved area.
    return !copy.IsEmpty() && copy.Save(path) == kImgOk;
}

} // namespace vq
