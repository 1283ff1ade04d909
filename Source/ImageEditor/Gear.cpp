#include "ImageEditor/Gear.h"

#include "ImageEditor/RawBitmaps.h"
#include "ImageEditor/Resizing.h"
#include "ImageEditor/Rotation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace vq {

namespace {

constexpr int kGearLoadFailed = -2010;
constexpr int kGearNoSuchPage = -2006;
// The display copy keeps a device pixel paper only when nearly all of its image pixels are.
constexpr unsigned char kGearDisplayThreshold = 20;

// Set pixels of a black-and-white image, padding bits left out.
int64_t GearSetPixels(const IMGSTRUCT* pImage)
{
    const int nWidth = GetWidth(pImage);
    const int nHeight = GetHeight(pImage);
    const int nFullBytes = nWidth / 8;
    const auto nTailMask = static_cast<uint8_t>(0xFF00u >> (nWidth % 8));
    int64_t nSet = 0;
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pRow = GetLine(pImage, y);
        for (int i = 0; i < nFullBytes; ++i)
            nSet += std::popcount(static_cast<unsigned>(pRow[i]));
        if (nWidth % 8)
            nSet += std::popcount(static_cast<unsigned>(pRow[nFullBytes] & nTailMask));
    }
    return nSet;
}

// Exchanges memory rows i - 1 and H - i for i up to (H + 1) / 2, complementing every word: the
// picture turned upside down in memory and inverted.
void GearFlipComplement(IMGSTRUCT* pImage)
{
    const int nHeight = GetHeight(pImage);
    const size_t nRowSize = static_cast<size_t>(GetRowSize(pImage));
    for (int i = 1; i <= (nHeight + 1) / 2; ++i) {
        uint8_t* pLow = pImage->bitmap + static_cast<size_t>(i - 1) * nRowSize;
        uint8_t* pHigh = pImage->bitmap + static_cast<size_t>(nHeight - i) * nRowSize;
        if (pLow == pHigh) {
            for (size_t b = 0; b < nRowSize; ++b)
                pLow[b] = static_cast<uint8_t>(~pLow[b]);
            continue;
        }
        for (size_t b = 0; b < nRowSize; ++b) {
            const uint8_t low = pLow[b];
            pLow[b] = static_cast<uint8_t>(~pHigh[b]);
            pHigh[b] = static_cast<uint8_t>(~low);
        }
    }
}

} // namespace

CGear::CGear() = default;

CGear::~CGear()
{
    DropImages();
}

void CGear::DropImages()
{
    FreeImg(m_pImage);
    FreeImg(m_pDisplay);
    m_pImage = nullptr;
    m_pDisplay = nullptr;
}

int CGear::DeleteImage()
{
    m_nStatus = 0;
    DropImages();
    return 0;
}

void CGear::ApplyCorrectionRule(IMGSTRUCT* pImage)
{
    if (!pImage || !pImage->info || GetBitCount(pImage) != 1)
        return;
    const int64_t nPixels = int64_t{GetWidth(pImage)} * GetHeight(pImage);
    if (nPixels > 0 && 2 * GearSetPixels(pImage) < nPixels)
        Invert(pImage);
    PALETTE* pPalette = GetImgPalette(pImage);
    pPalette[0].rgbBlue = pPalette[0].rgbGreen = pPalette[0].rgbRed = 255;
    pPalette[1].rgbBlue = pPalette[1].rgbGreen = pPalette[1].rgbRed = 0;
}

int CGear::LoadImage(const char* pszPath, int nPage, int)
{
    m_nStatus = -1;
    if (!pszPath || !*pszPath) {
        RefreshImage();
        return -1;
    }
    IMGSTRUCT* pPage = nullptr;
    m_loadError = ReadTiffFilePage(pszPath, nPage, &pPage, nullptr);
    if (m_loadError == TiffReadError::CannotOpen)
        return -1;
    m_nStatus = 0;
    DropImages();
    if (m_loadError == TiffReadError::NoSuchPage)
        m_nStatus = kGearNoSuchPage;
    else if (m_loadError != TiffReadError::None)
        m_nStatus = kGearLoadFailed;
    else {
        m_pImage = pPage;
        CorrectImage();
        m_nStatus = 0;
    }
    RefreshImage();
    return m_nStatus;
}

int CGear::NumberOfPages(const char* pszPath, int* pCount)
{
    if (!pCount)
        return -1;
    *pCount = 0;
    if (CountTiffFilePages(pszPath, pCount) != TiffReadError::None) {
        *pCount = 0;
        return -1;
    }
    return 0;
}

tagBITMAPINFOHEADER* CGear::GetDIBPtr() const
{
    return m_pImage ? m_pImage->info : nullptr;
}

uint8_t* CGear::GetDIBBitmapPtr() const
{
    return m_pImage ? m_pImage->bitmap : nullptr;
}

size_t CGear::GetDIBBitmapSize() const
{
    return HasPixels() ? static_cast<size_t>(GetImgBitmapSize(m_pImage)) : 0;
}

CSize CGear::GetImageSize() const
{
    return HasPixels() ? CSize(GetWidth(m_pImage), GetHeight(m_pImage)) : CSize(0, 0);
}

double CGear::GetImageResolution() const
{
    if (!HasPixels())
        return 0.0;
    return std::trunc(m_pImage->info->biXPelsPerMeter * 0.0254 + 0.5);
}

int CGear::GetDeviceRect(tagAT_RECT* pRect)
{
    if (!pRect || !m_pImage)
        return m_nStatus = -1;
    *pRect = {m_deviceRect.left, m_deviceRect.top, m_deviceRect.right, m_deviceRect.bottom};
    return m_nStatus = 0;
}

int CGear::GetImageRect(tagAT_RECT* pRect)
{
    if (!pRect || !m_pImage)
        return m_nStatus = -1;
    *pRect = {m_imageRect.left, m_imageRect.top, m_imageRect.right, m_imageRect.bottom};
    return m_nStatus = 0;
}

int CGear::SetDeviceRect(const tagAT_RECT* pRect, CPoint offset)
{
    m_nStatus = -1;
    if (!pRect || pRect->left >= pRect->right || pRect->top >= pRect->bottom || !HasPixels())
        return -1;
    m_deviceRect =
        CRect(pRect->left + offset.x, pRect->top + offset.y, pRect->right + offset.x, pRect->bottom + offset.y);
    m_nZoom = static_cast<int>(int64_t{m_deviceRect.Width()} * 100 / GetWidth(m_pImage));
    return m_nStatus = 0;
}

void CGear::CorrectSizes()
{
    if (!HasPixels())
        return;
    const int64_t nWidth = GetWidth(m_pImage);
    const int64_t nHeight = GetHeight(m_pImage);
    m_imageRect.right = static_cast<int>(m_imageRect.left + nWidth);
    m_imageRect.bottom = static_cast<int>(m_imageRect.top + nHeight);
    m_deviceRect.right = static_cast<int>(m_deviceRect.left + nWidth * m_nZoom / 100);
    m_deviceRect.bottom = static_cast<int>(m_deviceRect.top + nHeight * m_nZoom / 100);
}

void CGear::CorrectImage()
{
    ApplyCorrectionRule(m_pImage);
    CorrectSizes();
}

int CGear::ZoomDisplay(GearWidget, int nZoom)
{
    m_nStatus = -1;
    if (!HasPixels())
        return -1;
    if (nZoom == m_nZoom && m_pDisplay) {
        m_nStatus = 0;
        return 0;
    }
    m_nZoom = nZoom;
    CorrectSizes();
    RefreshImage();
    m_nStatus = 0;
    return 0;
}

void CGear::RefreshImage()
{
    if (!HasPixels())
        return;
    FreeImg(m_pDisplay);
    m_pDisplay = ResizeImgWithThreshold(m_pImage, m_deviceRect.Width(), m_deviceRect.Height(), kGearDisplayThreshold);
    if (m_pDisplay)
        GearFlipComplement(m_pDisplay);
}

int CGear::DisplayCentered(GearWidget, int nValue)
{
    m_nCentered = nValue;
    m_nStatus = 0;
    return 0;
}

int CGear::PaletteEntrySet(int nIndex, uint32_t nColour)
{
    // An index past the palette would write into the pixel rows.
    if (!HasPixels() || nIndex < 0 || static_cast<uint32_t>(nIndex) >= std::max(1u, m_pImage->info->biClrUsed))
        return -1;
    PALETTE& entry = GetImgPalette(m_pImage)[nIndex];
    entry.rgbBlue = static_cast<uint8_t>(nColour >> 16);
    entry.rgbGreen = static_cast<uint8_t>(nColour >> 8);
    entry.rgbRed = static_cast<uint8_t>(nColour);
    return 0;
}

template <typename Turn>
int CGear::TurnImage(Turn turn)
{
    if (!HasPixels())
        return -1;
    // Images deeper than 8 bits have no palette to keep.
    const bool bPalette = GetBitCount(m_pImage) <= 8;
    PALETTE kept[2]{};
    if (bPalette)
        std::memcpy(kept, GetImgPalette(m_pImage), sizeof kept);
    if (turn() != 0)
        return -1;
    if (bPalette)
        std::memcpy(GetImgPalette(m_pImage), kept, sizeof kept);
    CorrectSizes();
    RefreshImage();
    return 0;
}

int CGear::RotateAnyAngle(double dAngle, int nMode)
{
    return TurnImage([&] { return RotateAnyAngle(&m_pImage, dAngle, nMode); });
}

int CGear::RotateMultiple90(int nIndex)
{
    return TurnImage([&] { return RotateMultiple90(&m_pImage, nIndex); });
}

int CGear::RotateAnyAngle(IMGSTRUCT** ppImage, double dAngle, int nMode)
{
    if (!ppImage || !*ppImage)
        return -1;
    return RotateAnyAngle(*ppImage, dAngle, nMode);
}

int CGear::RotateAnyAngle(IMGSTRUCT* pImage, double dAngle, int nMode)
{
    if (!pImage || !pImage->info || !pImage->bitmap)
        return -1;
    if (nMode == 0) {
        auto* pBitmap = reinterpret_cast<tagBITMAPINFO*>(pImage->info);
        RotateAngle(&pBitmap, dAngle, 1, pImage->bitmap);
        return 0;
    }
    // The library sees ink as set bits and turns counter-clockwise for a positive angle.
    Invert(pImage);
    const int nResult = RotateImg(pImage, 360 - std::trunc(dAngle));
    Invert(pImage);
    return nResult == 0 ? 0 : -1;
}

int CGear::RotateMultiple90(IMGSTRUCT** ppImage, int nIndex)
{
    static constexpr double kTurns[] = {360, 270, 180, 90};
    if (nIndex < 0 || nIndex >= 4 || !ppImage || !*ppImage || !(*ppImage)->info || !(*ppImage)->bitmap)
        return -1;
    IMGSTRUCT* pImage = *ppImage;
    Invert(pImage);
    const int nResult = RotateImg(pImage, kTurns[nIndex]);
    Invert(pImage);
    return nResult == 0 ? 0 : -1;
}

int CGear::RotateAngle(tagBITMAPINFO** ppBitmap, double dAngle, int nFlag, uint8_t* pBits)
{
    return RotateByAngle(ppBitmap, dAngle, nFlag, pBits);
}

int CGear::ScrollBarSet(IMGSTRUCT**, int)
{
    return 0;
}

int CGear::AliasSet(IMGSTRUCT**, unsigned, unsigned, int)
{
    return 0;
}

} // namespace vq
