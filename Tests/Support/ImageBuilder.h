#pragma once
// Image records for the imaging tests, drawn as a page is: a record of any pixel kind starting
// as white paper, with pixels, rows, blocks, the five lines of a staff, grey ramps and seeded
// noise put on it. A pixel value is a set bit (non-zero) at 1 bit, the index at 4 bits, the
// level at 8 bits, and the bytes in address order otherwise (0xRRGGBB at 24 bits: blue first).

#include "ImageEditor/ImageSets.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/MultiPageFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace vq::test {

struct ImgDeleter
{
    void operator()(IMGSTRUCT* pImg) const { FreeImg(pImg); }
};
using ImgPtr = std::unique_ptr<IMGSTRUCT, ImgDeleter>;

struct SetDeleter
{
    void operator()(tagSETOFIMGSTRUCT* pSet) const { FreeSetofimgstruct(pSet); }
};
using SetPtr = std::unique_ptr<tagSETOFIMGSTRUCT, SetDeleter>;

// An empty record on the stack for the operations that fill one; frees its block at the end.
struct ScopedRecord : IMGSTRUCT
{
    ScopedRecord() = default;
    ScopedRecord(const ScopedRecord&) = delete;
    ScopedRecord& operator=(const ScopedRecord&) = delete;
    ~ScopedRecord() { FreeImgstruct(this); }
};

inline int BytesPerPixelOf(const IMGSTRUCT* pImg)
{
    return GetBitCount(pImg) / 8;
}

inline uint32_t PixelOf(const IMGSTRUCT* pImg, int x, int y)
{
    const uint8_t* pRow = GetLine(pImg, y);
    switch (GetBitCount(pImg)) {
    case 1:
        return (pRow[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4:
        return (pRow[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xFu;
    default: {
        uint32_t nValue = 0;
        const int nBytes = BytesPerPixelOf(pImg);
        for (int i = nBytes - 1; i >= 0; --i)
            nValue = nValue << 8 | pRow[x * nBytes + i];
        return nValue;
    }
    }
}

inline void PutPixel(IMGSTRUCT* pImg, int x, int y, uint32_t nValue)
{
    uint8_t* pRow = GetLine(pImg, y);
    switch (GetBitCount(pImg)) {
    case 1: {
        const auto nMask = static_cast<uint8_t>(0x80u >> (x & 7));
        pRow[x >> 3] = static_cast<uint8_t>(nValue ? pRow[x >> 3] | nMask : pRow[x >> 3] & ~nMask);
        return;
    }
    case 4: {
        const int nShift = (x & 1) ? 0 : 4;
        pRow[x >> 1] = static_cast<uint8_t>((pRow[x >> 1] & ~(0xFu << nShift)) | ((nValue & 0xFu) << nShift));
        return;
    }
    default:
        for (int i = 0; i < BytesPerPixelOf(pImg); ++i)
            pRow[x * BytesPerPixelOf(pImg) + i] = static_cast<uint8_t>(nValue >> (8 * i));
    }
}

// The value of white paper in the record's kind.
inline uint32_t PaperOf(const IMGSTRUCT* pImg)
{
    switch (GetBitCount(pImg)) {
    case 1:
        return 0;
    case 4:
        return 0xF;
    default:
        return BytesPerPixelOf(pImg) == 4 ? 0xFFFFFFFFu : (1u << (8 * BytesPerPixelOf(pImg))) - 1;
    }
}

class ImageBuilder
{
public:
    ImageBuilder(int nWidth, int nHeight, int nKind) : m_pImg(CreateImg())
    {
        const int nResult = AllocImgstruct(m_pImg.get(), nHeight, nWidth, nKind);
        EXPECT_EQ(nResult, kImgOk) << nWidth << " x " << nHeight << " kind " << nKind;
        // Padding and every pixel start defined, so that a comparison of whole rows holds.
        std::memset(m_pImg->bitmap, 0, static_cast<size_t>(GetImgBitmapSize(m_pImg.get())));
        Block(0, 0, nWidth, nHeight, PaperOf(m_pImg.get()));
    }

    ImageBuilder& Pixel(int x, int y, uint32_t nValue)
    {
        PutPixel(m_pImg.get(), x, y, nValue);
        return *this;
    }

    // Clipped to the image.
    ImageBuilder& Block(int x, int y, int nWidth, int nHeight, uint32_t nValue)
    {
        for (int row = std::max(0, y); row < std::min(y + nHeight, GetHeight(m_pImg.get())); ++row)
            for (int column = std::max(0, x); column < std::min(x + nWidth, GetWidth(m_pImg.get())); ++column)
                PutPixel(m_pImg.get(), column, row, nValue);
        return *this;
    }

    ImageBuilder& Row(int y, uint32_t nValue) { return Block(0, y, GetWidth(m_pImg.get()), 1, nValue); }

    // Five lines of nThickness rows, nSpacing rows apart from top to top, inside a margin of a
    // tenth of the width on each side.
    ImageBuilder& StaffLines(int nTop, int nSpacing, int nThickness, uint32_t nValue)
    {
        const int nMargin = GetWidth(m_pImg.get()) / 10;
        for (int line = 0; line < 5; ++line)
            Block(nMargin, nTop + line * nSpacing, GetWidth(m_pImg.get()) - 2 * nMargin, nThickness, nValue);
        return *this;
    }

    // Grey levels rising by one a pixel along the rows, continuing from row to row.
    ImageBuilder& Ramp()
    {
        const int nWidth = GetWidth(m_pImg.get());
        for (int y = 0; y < GetHeight(m_pImg.get()); ++y)
            for (int x = 0; x < nWidth; ++x)
                PutPixel(m_pImg.get(), x, y, static_cast<uint32_t>((y * nWidth + x) % 256));
        return *this;
    }

    // Every pixel drawn uniformly from 0 .. nMax.
    ImageBuilder& Noise(uint32_t nSeed, uint32_t nMax)
    {
        std::mt19937 random(nSeed);
        std::uniform_int_distribution<uint32_t> value(0, nMax);
        for (int y = 0; y < GetHeight(m_pImg.get()); ++y)
            for (int x = 0; x < GetWidth(m_pImg.get()); ++x)
                PutPixel(m_pImg.get(), x, y, value(random));
        return *this;
    }

    // A scanned page's two populations of grey: ink around nInk and paper around nPaper, each
    // spread by up to nSpread levels either way; nInkShare of the pixels are ink.
    ImageBuilder& Bimodal(uint32_t nSeed, int nInk, int nPaper, int nSpread, double dInkShare)
    {
        std::mt19937 random(nSeed);
        std::uniform_real_distribution<double> share(0.0, 1.0);
        std::uniform_int_distribution<int> spread(-nSpread, nSpread);
        for (int y = 0; y < GetHeight(m_pImg.get()); ++y)
            for (int x = 0; x < GetWidth(m_pImg.get()); ++x) {
                const int nLevel = (share(random) < dInkShare ? nInk : nPaper) + spread(random);
                PutPixel(m_pImg.get(), x, y, static_cast<uint32_t>(std::clamp(nLevel, 0, 255)));
            }
        return *this;
    }

    // A page of music in ink of nInk: eight staves of five lines 2 or 3 pixels thick (in turn)
    // between a tenth of the width from each side, each opened by a clef and a barline and
    // holding note heads with stems and bar lines, then salt noise on dSaltShare of the pixels.
    // Sizes follow the width (1600 pixels: lines 14 apart), the line thickness does not; top and
    // bottom margins are equal, and the clefs make the left half the darker one.
    ImageBuilder& ScorePage(uint32_t nSeed, double dSaltShare, uint32_t nInk)
    {
        const int nWidth = GetWidth(m_pImg.get());
        const int nHeight = GetHeight(m_pImg.get());
        const double dScale = nWidth / 1600.0;
        const auto scaled = [dScale](double dValue) { return std::max(1, static_cast<int>(dValue * dScale + 0.5)); };
        const int nSpacing = scaled(14);
        const int nLeft = nWidth / 10;
        const int nRight = nWidth - nWidth / 10;
        const int nStaffHeight = 4 * nSpacing + 3;
        const int nMarginV = nHeight * 9 / 100;
        const int nPitch = (nHeight - 2 * nMarginV - nStaffHeight) / 7;
        std::mt19937 random(nSeed);
        std::uniform_int_distribution<int> step(0, 8);
        for (int nStaff = 0; nStaff < 8; ++nStaff) {
            const int nTop = nMarginV + nStaff * nPitch;
            const int nThickness = 2 + nStaff % 2;
            StaffLines(nTop, nSpacing, nThickness, nInk);
            const int nBottom = nTop + 4 * nSpacing + nThickness;
            Block(nLeft, nTop, 3, nBottom - nTop, nInk);
            Block(nLeft + scaled(14), nTop - scaled(12), scaled(12), nBottom - nTop + scaled(24), nInk);
            int nNote = 0;
            for (int x = nLeft + scaled(80); x + scaled(30) < nRight; x += scaled(55), ++nNote) {
                if (nNote % 4 == 3) {
                    Block(x + scaled(20), nTop, 2, nBottom - nTop, nInk);
                    continue;
                }
                const int nStep = step(random);
                const int nCentre = nTop + nStep * nSpacing / 2 + nThickness / 2;
                Ellipse(x, nCentre, scaled(7), scaled(5), nInk);
                if (nStep >= 4)
                    Block(x + scaled(6), nCentre - scaled(56), 2, scaled(56), nInk);
                else
                    Block(x - scaled(7), nCentre, 2, scaled(56), nInk);
            }
        }
        std::mt19937 salt(nSeed ^ 0x5a17u);
        std::uniform_real_distribution<double> share(0.0, 1.0);
        if (dSaltShare > 0)
            for (int y = 0; y < nHeight; ++y)
                for (int x = 0; x < nWidth; ++x)
                    if (share(salt) < dSaltShare)
                        PutPixel(m_pImg.get(), x, y, nInk);
        return *this;
    }

    // A filled ellipse of radii nRx and nRy about (x, y), clipped to the image.
    ImageBuilder& Ellipse(int x, int y, int nRx, int nRy, uint32_t nValue)
    {
        for (int dy = -nRy; dy <= nRy; ++dy)
            for (int dx = -nRx; dx <= nRx; ++dx)
                if (dx * dx * nRy * nRy + dy * dy * nRx * nRx <= nRx * nRx * nRy * nRy)
                    Block(x + dx, y + dy, 1, 1, nValue);
        return *this;
    }

    ImageBuilder& Dpi(int nX, int nY)
    {
        SetXres(m_pImg.get(), nX);
        SetYres(m_pImg.get(), nY);
        return *this;
    }

    ImgPtr Build() { return std::move(m_pImg); }

    // The record's fields by value; its block is then the caller's to hand on or free.
    IMGSTRUCT Fields()
    {
        IMGSTRUCT fields = *m_pImg;
        delete m_pImg.release();
        return fields;
    }

private:
    ImgPtr m_pImg;
};

// The images written by the imaging library as one file in the save format: the saver's result,
// -1 when a page could not join the set.
inline int SaveImagesAs(const char* pszPath, std::vector<ImgPtr> images, int nFormat)
{
    SetPtr pSet(CreateMultipleImg());
    for (ImgPtr& pImage : images) {
        IMGSTRUCT fields = *pImage;
        delete pImage.release();
        if (AddImage(pSet.get(), &fields) != kImgOk) {
            FreeImgstruct(&fields);
            return -1;
        }
    }
    return SaveMultipleImg(pszPath, pSet.get(), nFormat);
}

inline int SaveImageAs(const char* pszPath, ImgPtr pImage, int nFormat)
{
    std::vector<ImgPtr> images;
    images.push_back(std::move(pImage));
    return SaveImagesAs(pszPath, std::move(images), nFormat);
}

// An 8-bit grey record of the pixels, top row first.
inline ImgPtr GreyImageOf(int nWidth, int nHeight, const std::vector<uint8_t>& pixels)
{
    ImgPtr pImg = ImageBuilder(nWidth, nHeight, kImgGrey).Build();
    for (int y = 0; y < nHeight; ++y)
        std::memcpy(GetLine(pImg.get(), y), pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(nWidth),
                    static_cast<size_t>(nWidth));
    return pImg;
}

// The picture top row first, one byte a pixel at 1 bit (0 black, 255 white) and 8 bits, red,
// green and blue at 24 bits: the raw forms an outside tool reads and writes.
inline std::vector<uint8_t> RawPixels(const IMGSTRUCT* pImg)
{
    std::vector<uint8_t> bytes;
    const int nBits = GetBitCount(pImg);
    for (int y = 0; y < GetHeight(pImg); ++y)
        for (int x = 0; x < GetWidth(pImg); ++x) {
            const uint32_t nValue = PixelOf(pImg, x, y);
            if (nBits == 1)
                bytes.push_back(nValue ? 0 : 255);
            else if (nBits == 24) {
                bytes.push_back(static_cast<uint8_t>(nValue >> 16));
                bytes.push_back(static_cast<uint8_t>(nValue >> 8));
                bytes.push_back(static_cast<uint8_t>(nValue));
            } else
                bytes.push_back(static_cast<uint8_t>(nValue));
        }
    return bytes;
}

// The picture top row first as it is stored: one byte a pixel at 1 bit (0 black, 255 white),
// else each pixel's bytes in address order.
inline std::vector<uint8_t> StoredPixels(const IMGSTRUCT* pImg)
{
    if (GetBitCount(pImg) == 1)
        return RawPixels(pImg);
    std::vector<uint8_t> bytes;
    const size_t nRowBytes = static_cast<size_t>(GetWidth(pImg)) * static_cast<size_t>(BytesPerPixelOf(pImg));
    for (int y = 0; y < GetHeight(pImg); ++y)
        bytes.insert(bytes.end(), GetLine(pImg, y), GetLine(pImg, y) + nRowBytes);
    return bytes;
}

} // namespace vq::test
