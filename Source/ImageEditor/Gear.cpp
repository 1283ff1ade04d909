/*
 * Keeps one page image for viewing and editing, together with a second, scaled copy prepared for
 * display. Loading takes a private copy of a page, settles its polarity and palette, and sizes the
 * device rectangle from the zoom; RefreshImage then builds the display copy from that rectangle,
 * so image, zoom and rectangles must be settled before a refresh. Another group of methods leaves
 * the held image alone and works on records or handles passed in; ImageLoad allocates such a
 * handle and ImageDelete frees it. Scroll positions, client rectangles and the information display
 * come through callbacks that all instances share.
 */
#include "ImageEditor/Gear.h"

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/MultiPageFiles.h"
#include "ImageEditor/RawBitmaps.h"
#include "ImageEditor/Resizing.h"
#include "ImageEditor/Rotation.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace vq {

namespace {

// The page loaders and NumberOfPages return these beside the plain -1. In LoadImage
// kGearLoadFailed covers both a set that cannot be read and a page that cannot be copied;
// ImageLoad reports the second case as -1.
constexpr int kGearLoadFailed = -2010;
constexpr int kGearNoSuchPage = -2006;
constexpr int kGearCompressedBmp = -2040;
// What the BMP reader reports for a file whose header declares compression.
constexpr uint16_t kCompressedBmp = 1025;
// The display copy is not made larger than this a side.
constexpr int kGearMaxDisplaySide = 32768;

// Shared by all instances. Its members may be unset and are tested before use: without scrollPos
// the scroll counts as 0, without clientRect FitImageMethod fails.
GearWidgetQuery g_widgetQuery;
GearImageInfoPresenter g_imageInfoPresenter = nullptr;

bool HasPixelsOf(const IMGSTRUCT* pImage)
{
    return pImage && pImage->info && pImage->bitmap;
}

// A regular file that opens for reading; devices and pipes are not page files.
bool OpensForReading(const char* pszPath)
{
    struct stat status
    {};
    // The type is checked before the open because opening a pipe for reading can wait until
    // something writes to it.
    if (::stat(pszPath, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    std::FILE* pFile = std::fopen(pszPath, "rb");
    if (!pFile)
        return false;
    std::fclose(pFile);
    return true;
}

// Palette entries 0 and 1 from one image into another, both of at most 8 bits.
void CopyFirstEntries(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    // Both depths are tested because a deeper image has no palette, and the copy would read or
    // write pixel data instead.
    if (GetBitCount(pTarget) <= 8 && GetBitCount(pSource) <= 8)
        std::memcpy(GetImgPalette(pTarget), GetImgPalette(pSource), 2 * sizeof(PALETTE));
}

// A full copy of the image with its entries 0 and 1; null when it cannot be made.
IMGSTRUCT* WholeCopy(const IMGSTRUCT* pImage)
{
    // The copy owns its storage, so the callers can free the page set it came from straight
    // afterwards.
    IMGSTRUCT* pCopy = ExtractImgArea(pImage, 0, 0, GetWidth(pImage), GetHeight(pImage));
    if (pCopy) {
        CopyFirstEntries(pCopy, pImage);
        // The file's figure, not only its whole dots per inch.
        pCopy->info->biXPelsPerMeter = pImage->info->biXPelsPerMeter;
        pCopy->info->biYPelsPerMeter = pImage->info->biYPelsPerMeter;
    }
    return pCopy;
}

// Bar 0 is the horizontal position and bar 1 the vertical one, as the coordinate conversions below
// use them.
int ScrollOf(GearWidget hWidget, int nBar)
{
    return g_widgetQuery.scrollPos ? g_widgetQuery.scrollPos(hWidget, nBar) : 0;
}

// The first component lands in bits 16 to 23 and the third in bits 0 to 7: {1, 2, 3} gives
// 0x010203. Unpacked reverses this and ignores bits 24 to 31.
uint32_t Packed(const tagAT_RGB& colour)
{
    return uint32_t{colour.first} << 16 | uint32_t{colour.second} << 8 | colour.third;
}

tagAT_RGB Unpacked(uint32_t nColour)
{
    return {static_cast<uint8_t>(nColour >> 16), static_cast<uint8_t>(nColour >> 8), static_cast<uint8_t>(nColour)};
}
// The display copy keeps a device pixel paper only when nearly all of its image pixels are.
constexpr unsigned char kGearDisplayThreshold = 20;

// Set pixels of a black-and-white image, padding bits left out.
int64_t GearSetPixels(const IMGSTRUCT* pImage)
{
    const int nWidth = GetWidth(pImage);
    const int nHeight = GetHeight(pImage);
    const int nFullBytes = nWidth / 8;
    // Keeps the leading nWidth % 8 bits of the last byte. For a width of 10, 0xFF00 >> 2 is
    // 0x3FC0, whose low byte 0xC0 covers the two remaining pixels.
    const auto nTailMask = static_cast<uint8_t>(0xFF00u >> (nWidth % 8));
    int64_t nSet = 0;
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pRow = GetLine(pImage, y);
        for (int i = 0; i < nFullBytes; ++i)
            nSet += std::popcount(static_cast<unsigned>(pRow[i]));
        // With a width that is a multiple of 8 there is no partial byte, and index nFullBytes
        // could already lie past the row.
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
    // Half the height, rounded up, reaches every pair once. Height 4 pairs rows 0-3 and 1-2;
    // height 5 pairs 0-4 and 1-3 and then meets row 2 alone. Going further would swap pairs back.
    for (int i = 1; i <= (nHeight + 1) / 2; ++i) {
        uint8_t* pLow = pImage->bitmap + static_cast<size_t>(i - 1) * nRowSize;
        uint8_t* pHigh = pImage->bitmap + static_cast<size_t>(nHeight - i) * nRowSize;
        // The middle row of an odd height is its own partner, so it stays in place and is only
        // complemented.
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

void SetGearWidgetQuery(const GearWidgetQuery& query)
{
    g_widgetQuery = query;
}

GearImageInfoPresenter SetGearImageInfoPresenter(GearImageInfoPresenter presenter)
{
    // Hands back the previous presenter, so a caller can put it in place again later.
    return std::exchange(g_imageInfoPresenter, presenter);
}

CGear::CGear() = default;

CGear::~CGear()
{
    DropImages();
}

void CGear::DropImages()
{
    // The display copy goes with the image it was made from. Both pointers are cleared so that a
    // later call or the destructor cannot free the same records again.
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

// Gives a one-bit image a fixed polarity: at least half of its pixels set, entry 0 white and entry
// 1 black. Other depths are left as they are. The load paths, CorrectImage and ReduceToBitonal
// rely on it.
void CGear::ApplyCorrectionRule(IMGSTRUCT* pImage)
{
    if (!pImage || !pImage->info || GetBitCount(pImage) != 1)
        return;
    const int64_t nPixels = int64_t{GetWidth(pImage)} * GetHeight(pImage);
    // Inverts only when fewer than half the pixels are set: 40 of 100 gives 80 < 100 and becomes
    // 60 set, while exactly 50 stays. Doubling the count avoids the rounding of a halved total.
    if (nPixels > 0 && 2 * GearSetPixels(pImage) < nPixels)
        Invert(pImage);
    // Written whether or not the bits were inverted, so the entries do not depend on the palette
    // the file came with.
    PALETTE* pPalette = GetImgPalette(pImage);
    pPalette[0].rgbBlue = pPalette[0].rgbGreen = pPalette[0].rgbRed = 255;
    pPalette[1].rgbBlue = pPalette[1].rgbGreen = pPalette[1].rgbRed = 0;
}

// Pages count from 1. An empty path or a file that does not open returns -1 and keeps the current
// image; once the file has opened, the old image is dropped, so a later failure leaves the facade
// empty.
int CGear::LoadImage(const char* pszPath, int nPage, int nAsk)
{
    m_nStatus = -1;
    if (!pszPath || !*pszPath) {
        RefreshImage();
        return -1;
    }
    if (!OpensForReading(pszPath))
        return -1;
    m_nStatus = 0;
    DropImages();
    uint16_t nCompression = 0;
    tagSETOFIMGSTRUCT* pSet = LoadMultipleImgCompBW(pszPath, nAsk, &nCompression);
    if (!pSet)
        m_nStatus = kGearLoadFailed;
    else {
        // Page 1 is index 0 of the set. Zero and negative pages are turned away here and end as
        // kGearNoSuchPage.
        const IMGSTRUCT* pPage = nPage >= 1 ? vq::GetImage(pSet, nPage - 1) : nullptr;
        if (!pPage)
            m_nStatus = kGearNoSuchPage;
        else if (!(m_pImage = WholeCopy(pPage)))
            m_nStatus = kGearLoadFailed;
        else {
            CorrectImage();
            m_nStatus = 0;
        }
        // pPage points into the set and must not be used after this; m_pImage is a copy and stays
        // valid.
        FreeSetofimgstruct(pSet);
    }
    RefreshImage();
    return m_nStatus;
}

// Unlike the overload with a page, this drops the current image before the file is tried, so a
// path that does not open leaves no image behind.
int CGear::LoadImage(const char* pszPath)
{
    m_nStatus = -1;
    if (pszPath && *pszPath) {
        m_nStatus = 0;
        DropImages();
        m_pImage = OpensForReading(pszPath) ? LoadImg(pszPath) : nullptr;
        // Runs even after a failed load: the polarity rule and the size correction both return at
        // once when there is no image.
        CorrectImage();
        if (!m_pImage)
            m_nStatus = -1;
    }
    RefreshImage();
    return m_nStatus;
}

// With nPage above 0 and a file whose pages load, the image is added to those pages and the whole
// set is written again; nPage does not choose the position. Otherwise the file is written as a
// single image.
int CGear::SaveImage(const char* pszPath, int nFormat, int nPage)
{
    m_nStatus = -1;
    if (!HasPixels() || !pszPath || !*pszPath)
        return m_nStatus;
    // The image is written with its bits inverted and turned back at the end. No path between the
    // two calls may return early, or the held image would stay inverted.
    Invert(m_pImage);
    uint16_t nCompression = 0;
    tagSETOFIMGSTRUCT* pSet =
        nPage > 0 && OpensForReading(pszPath) ? LoadMultipleImgCompBW(pszPath, 0, &nCompression) : nullptr;
    if (pSet) {
        // The set gets a copy of its own: freeing the set must not free the facade's image.
        IMGSTRUCT copy{};
        if (CopyImgstruct(&copy, m_pImage) == kImgOk) {
            // Once added, the copy belongs to the set and goes with it. Only when adding fails
            // does it have to be freed here.
            if (AddImage(pSet, &copy) == kImgOk) {
                if (SaveMultipleImg(pszPath, pSet, nFormat) == 0)
                    m_nStatus = 0;
            } else
                FreeImgstruct(&copy);
        }
        FreeSetofimgstruct(pSet);
    } else if (SaveImg(pszPath, m_pImage, nFormat) == 0)
        m_nStatus = 0;
    Invert(m_pImage);
    return m_nStatus;
}

// The count is zeroed before the path is looked at, so a failed call leaves 0 and not an old
// value. A BMP with declared compression gets its own code, which the caller can tell from the
// general -1.
int CGear::NumberOfPages(const char* pszPath, int* pCount)
{
    if (!pCount)
        return -1;
    *pCount = 0;
    if (!pszPath || !*pszPath)
        return -1;
    uint16_t nCompression = 0;
    // Counted as the pages are, not as black and white: the black-and-white loader refuses
    // colour and 4-bit BMP files whose pages the program shows and ties to a score.
    tagSETOFIMGSTRUCT* pSet = LoadMultipleImgComp(pszPath, &nCompression);
    if (!pSet)
        return nCompression == kCompressedBmp ? kGearCompressedBmp : -1;
    *pCount = GetNbImages(pSet);
    FreeSetofimgstruct(pSet);
    return 0;
}

// Returns 1 whenever an image is held, even with no presenter installed, and 0 without an image.
int CGear::ImageInfo(const char* pszPath, int nValue)
{
    if (!HasPixels())
        return 0;
    if (g_imageInfoPresenter)
        g_imageInfoPresenter(*this, pszPath, nValue);
    return 1;
}

// The old image is dropped first, so a source without pixels leaves the facade empty with status
// -1. Neither the polarity rule nor a refresh runs here: the bits stay as given and the display
// copy is still to be made.
int CGear::Copy(IMGSTRUCT* pImage)
{
    if (HasPixels())
        DropImages();
    m_nStatus = -1;
    if (!HasPixelsOf(pImage))
        return -1;
    m_pImage = WholeCopy(pImage);
    if (!m_pImage)
        return -1;
    m_nStatus = 0;
    return 0;
}

int CGear::Copy(IMGSTRUCT** ppImage)
{
    if (!ppImage || !*ppImage)
        return -1;
    return Copy(*ppImage);
}

// Zoom and both rectangles are taken over even when the other facade has no image and the result
// is -1.
int CGear::Copy(const CGear& other)
{
    const int nResult = other.m_pImage ? Copy(other.m_pImage) : -1;
    m_nZoom = other.m_nZoom;
    m_deviceRect = other.m_deviceRect;
    m_imageRect = other.m_imageRect;
    return nResult;
}

// Makes a white one-bit page at zoom 100. The previous image is dropped before the depth is
// checked, so a refused depth also leaves the facade empty. No display copy is made yet.
int CGear::CreateEmpty(int nWidth, int nHeight, int nBits)
{
    DropImages();
    m_nStatus = -1;
    if (nBits != 1)
        return -1;
    // NewImgBW takes the height before the width.
    m_pImage = NewImgBW(nHeight, nWidth);
    if (!m_pImage)
        return -1;
    std::memset(m_pImage->bitmap, 0, static_cast<size_t>(GetImgBitmapSize(m_pImage)));
    // Cleared bits become set bits, and entry 1 is then made white, so the page is white. This is
    // the opposite palette order to the one ApplyCorrectionRule writes.
    Invert(m_pImage);
    PALETTE* pPalette = GetImgPalette(m_pImage);
    pPalette[0].rgbBlue = pPalette[0].rgbGreen = pPalette[0].rgbRed = 0;
    pPalette[1].rgbBlue = pPalette[1].rgbGreen = pPalette[1].rgbRed = 255;
    m_imageRect = CRect(0, 0, nWidth, nHeight);
    m_deviceRect = m_imageRect;
    m_nZoom = 100;
    m_nStatus = 0;
    return 0;
}

int CGear::ImageLoad(const char* pszPath, int nPage, IMGSTRUCT*** pppImage)
{
    if (!pppImage)
        return -1;
    // The handle is given to the caller before anything can fail, so later errors still leave a
    // valid handle that holds null. An empty path counts as success with such an empty handle.
    auto** ppHandle = new IMGSTRUCT*(nullptr);
    *pppImage = ppHandle;
    if (!pszPath || !*pszPath)
        return 0;
    if (!OpensForReading(pszPath))
        return -1;
    uint16_t nCompression = 0;
    tagSETOFIMGSTRUCT* pSet = LoadMultipleImgCompBW(pszPath, 0, &nCompression);
    if (!pSet)
        return kGearLoadFailed;
    const IMGSTRUCT* pPage = nPage >= 1 ? vq::GetImage(pSet, nPage - 1) : nullptr;
    int nResult = 0;
    if (!pPage)
        nResult = kGearNoSuchPage;
    else if (!(*ppHandle = WholeCopy(pPage)))
        nResult = -1;
    else
        ApplyCorrectionRule(*ppHandle);
    FreeSetofimgstruct(pSet);
    return nResult;
}

// The handle must come from new, as ImageLoad makes it. The reference lets the caller's own
// variable be cleared, so a second call with it returns -1 and does not free twice.
int CGear::ImageDelete(IMGSTRUCT**& ppImage)
{
    if (!ppImage || !*ppImage)
        return -1;
    FreeImg(*ppImage);
    delete ppImage;
    ppImage = nullptr;
    return 0;
}

int CGear::ImageIsValid(IMGSTRUCT** ppImage)
{
    return ppImage && *ppImage ? 1 : 0;
}

int CGear::ImageIsBlank(IMGSTRUCT** ppImage)
{
    // Only a result of exactly 1 counts as blank; a missing image or another result from the check
    // gives 0.
    return ppImage && HasPixelsOf(*ppImage) && IsImgErased(*ppImage) == 1 ? 1 : 0;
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

// Reports the horizontal figure only, and 0 without an image.
double CGear::GetImageResolution() const
{
    return HasPixels() ? FileDpiOf(m_pImage->info->biXPelsPerMeter) : 0.0;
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

// Moves the rectangle by the offset and derives the zoom from its width alone, cut to a whole per
// cent: 255 device pixels for an image 1000 wide give 25. The display copy is not rebuilt here.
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

// Keeps the top left corner of both rectangles and derives the other one: an image 333 wide at
// zoom 50 gets a device width of 166. Needed after anything that changes the image size or the
// zoom.
void CGear::CorrectSizes()
{
    if (!HasPixels())
        return;
    // Held in 64 bits because width times zoom can exceed an int before the division by 100.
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
    // An unchanged zoom is skipped only when a display copy exists. After Copy or CreateEmpty
    // there is none, so the same zoom still builds it.
    if (nZoom == m_nZoom && m_pDisplay) {
        m_nStatus = 0;
        return 0;
    }
    // The zoom is stored first because CorrectSizes computes the device rectangle from it, and
    // RefreshImage in turn scales to that rectangle.
    m_nZoom = nZoom;
    CorrectSizes();
    RefreshImage();
    m_nStatus = 0;
    return 0;
}

// Rebuilds the display copy from the held image and the device rectangle. A null m_pDisplay is a
// normal outcome, when a side is over the limit or the scaling fails; m_nStatus is not changed in
// either case.
void CGear::RefreshImage()
{
    if (!HasPixels())
        return;
    FreeImg(m_pDisplay);
    m_pDisplay = nullptr;
    if (m_deviceRect.Width() > kGearMaxDisplaySide || m_deviceRect.Height() > kGearMaxDisplaySide)
        return;
    m_pDisplay = ResizeImgWithThreshold(m_pImage, m_deviceRect.Width(), m_deviceRect.Height(), kGearDisplayThreshold);
    // The display copy is therefore upside down in memory and inverted compared with m_pImage, and
    // the two cannot be exchanged for each other.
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
    // Blue is in bits 16 to 23 and red in the low byte: 0x0000FF sets pure red. A biClrUsed of 0
    // counts as one entry, so only index 0 is then accepted.
    entry.rgbBlue = static_cast<uint8_t>(nColour >> 16);
    entry.rgbGreen = static_cast<uint8_t>(nColour >> 8);
    entry.rgbRed = static_cast<uint8_t>(nColour);
    return 0;
}

// Common frame of the turns on the held image: keeps palette entries 0 and 1, runs the turn, puts
// them back, then corrects the sizes and refreshes. The turn must return 0 for success; after a
// failure none of the later steps run.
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
    // The palette address is asked for again, not kept from before the turn, since the turn is
    // free to change the record.
    if (bPalette)
        std::memcpy(GetImgPalette(m_pImage), kept, sizeof kept);
    // A quarter turn exchanges width and height, so 1700 x 2200 becomes 2200 x 1700 and the old
    // rectangles no longer fit.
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

// Mode 0 turns through RotateAngle on the header and pixel rows. Other modes use RotateImg, which
// gets whole degrees only.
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
    // Subtracting from 360 makes a positive angle turn clockwise: 90.7 is cut to 90 and passed as
    // 270 counter-clockwise.
    const int nResult = RotateImg(pImage, 360 - std::trunc(dAngle));
    Invert(pImage);
    return nResult == 0 ? 0 : -1;
}

int CGear::RotateMultiple90(IMGSTRUCT** ppImage, int nIndex)
{
    // Counter-clockwise degrees for RotateImg. Read clockwise, index 0 is no turn, 1 is 90, 2 is
    // 180 and 3 is 270.
    static constexpr double kTurns[] = {360, 270, 180, 90};
    if (nIndex < 0 || nIndex >= 4 || !ppImage || !*ppImage || !(*ppImage)->info || !(*ppImage)->bitmap)
        return -1;
    IMGSTRUCT* pImage = *ppImage;
    Invert(pImage);
    const int nResult = RotateImg(pImage, kTurns[nIndex]);
    // Runs before the result is looked at, so a failed turn also gets its polarity back.
    Invert(pImage);
    return nResult == 0 ? 0 : -1;
}

int CGear::RotateAngle(tagBITMAPINFO** ppBitmap, double dAngle, int nFlag, uint8_t* pBits)
{
    return RotateByAngle(ppBitmap, dAngle, nFlag, pBits);
}

tagBITMAPINFOHEADER* CGear::GetDIBPtr(IMGSTRUCT** ppImage)
{
    return ppImage && *ppImage ? (*ppImage)->info : nullptr;
}

uint8_t* CGear::GetDIBBitmapPtr(IMGSTRUCT** ppImage)
{
    return ppImage && *ppImage ? (*ppImage)->bitmap : nullptr;
}

// Hands out a pointer into the record, not a copy, so it is valid only as long as the record keeps
// that header.
int CGear::ImageDIBPntrGet(IMGSTRUCT* pImage, tagAT_DIB** ppDib)
{
    if (!pImage)
        return -1;
    if (ppDib)
        *ppDib = pImage->info;
    return 0;
}

int CGear::ImageDIBBitmpatPntrGet(IMGSTRUCT* pImage, unsigned char** ppBits)
{
    if (!pImage)
        return -1;
    if (ppBits)
        *ppBits = pImage->bitmap;
    return 0;
}

int CGear::ImageDIBBitmpatPntrGet(IMGSTRUCT** ppImage, unsigned char** ppBits)
{
    return ppImage ? ImageDIBBitmpatPntrGet(*ppImage, ppBits) : -1;
}

// Returns the bit count, so 0 means that there is no image. The usual -1 appears only in
// m_nStatus.
int CGear::ImageDimensions(tagSIZE* pSize)
{
    if (!HasPixels()) {
        m_nStatus = -1;
        return 0;
    }
    m_nStatus = 0;
    if (pSize)
        *pSize = {GetWidth(m_pImage), GetHeight(m_pImage)};
    return GetBitCount(m_pImage);
}

int CGear::GetImageDimensions(int* pWidth, int* pHeight, unsigned* pBits) const
{
    return GetImageDimensions(m_pImage, pWidth, pHeight, pBits);
}

int CGear::GetImageDimensions(const IMGSTRUCT* pImage, int* pWidth, int* pHeight, unsigned* pBits)
{
    if (!pImage || !pImage->info)
        return -1;
    if (pWidth)
        *pWidth = GetWidth(pImage);
    if (pHeight)
        *pHeight = GetHeight(pImage);
    if (pBits)
        *pBits = static_cast<unsigned>(GetBitCount(pImage));
    return 0;
}

int CGear::GetImageDimensions(IMGSTRUCT** ppImage, int* pWidth, int* pHeight, unsigned* pBits)
{
    return ppImage ? GetImageDimensions(*ppImage, pWidth, pHeight, pBits) : -1;
}

// Rounds to the nearest whole figure: 11811 dots per metre give 299.9994, and adding 0.5 before
// the cut makes it 300. The reverse conversion below cuts instead: 300 gives 11811.02 and so
// 11811.
int CGear::ConvertPPMtoDPI(int nPpm)
{
    return static_cast<int>(nPpm * 0.0254 + 0.5);
}

int CGear::ConvertDPItoPPM(int nDpi)
{
    return static_cast<int>(nDpi / 0.0254);
}

// The figures are whole dots per inch over a denominator of 1, with unit 3, which
// ImageResolutionSet also reads as per inch. Each output may be null.
int CGear::ImageResolutionGet(IMGSTRUCT* pImage, unsigned* pxNum, unsigned* pxDen, unsigned* pyNum, unsigned* pyDen,
                              unsigned* pUnit)
{
    if (!pImage || !pImage->info)
        return -1;
    // Negative figures are raised to 0 first, since a cast to unsigned would turn them into huge
    // ones.
    if (pxNum)
        *pxNum = static_cast<unsigned>(std::max(FileDpiOf(pImage->info->biXPelsPerMeter), 0));
    if (pyNum)
        *pyNum = static_cast<unsigned>(std::max(FileDpiOf(pImage->info->biYPelsPerMeter), 0));
    if (pxDen)
        *pxDen = 1;
    if (pyDen)
        *pyDen = 1;
    if (pUnit)
        *pUnit = 3;
    return 0;
}

// Unit 2 stores the quotient as dots per metre and unit 3 converts it from dots per inch. With
// another unit the call returns 0 and leaves the record unchanged.
int CGear::ImageResolutionSet(IMGSTRUCT* pImage, unsigned nxNum, unsigned nxDen, unsigned nyNum, unsigned nyDen,
                              unsigned nUnit)
{
    if (!pImage || !pImage->info)
        return -1;
    // A zero denominator gives nothing to store.
    if ((nUnit != 2 && nUnit != 3) || nxDen == 0 || nyDen == 0)
        return 0;
    // Whole division, so a remainder is lost before the conversion: 601 over 2 counts as 300,
    // which unit 3 stores as 11700.
    const unsigned nX = nxNum / nxDen;
    const unsigned nY = nyNum / nyDen;
    // Dots per inch as the library keeps them, 39 dots per metre each.
    const auto store = [nUnit](unsigned nValue) {
        const double dValue = static_cast<double>(nValue) * (nUnit == 2 ? 1 : kDotsPerMetrePerInch);
        // Capped while still a double, because converting a value beyond the int32_t range is
        // undefined.
        return static_cast<int32_t>(std::min(dValue, 2147483647.0));
    };
    pImage->info->biXPelsPerMeter = store(nX);
    pImage->info->biYPelsPerMeter = store(nY);
    return 0;
}

// Changes no pixels and only answers: 1 for an uncompressed one-bit image, 0 for other images, -1
// for none.
int CGear::ConvertDIBToRuns()
{
    if (!HasPixels()) {
        m_nStatus = -1;
        return -1;
    }
    m_nStatus = 0;
    if (GetBitCount(m_pImage) > 1)
        return 0;
    return m_pImage->info->biCompression == 0 ? 1 : 0;
}

// Writes one full row with its bits complemented. The buffer must hold the row length for the
// image's width and depth. It is complemented in place, so a caller that passes the same buffer
// again writes the opposite bits.
int CGear::DIBRasterSet(IMGSTRUCT** ppImage, int nRow, unsigned char* pBytes)
{
    if (!ppImage || !HasPixelsOf(*ppImage) || !pBytes || nRow < 0 || nRow >= GetHeight(*ppImage))
        return -1;
    IMGSTRUCT* pImage = *ppImage;
    const size_t nLength = static_cast<size_t>(ImgRowSize(GetWidth(pImage), GetBitCount(pImage)));
    for (size_t i = 0; i < nLength; ++i)
        pBytes[i] = static_cast<unsigned char>(~pBytes[i]);
    std::memcpy(GetLine(pImage, nRow), pBytes, nLength);
    return 0;
}

int CGear::DIBRasterSet(IMGSTRUCT** ppImage, int x, int nRow, int nBits, unsigned char* pBytes)
{
    if (!ppImage || !HasPixelsOf(*ppImage) || !pBytes || nRow < 0 || nRow >= GetHeight(*ppImage) || x < 0 || nBits < 0)
        return -1;
    IMGSTRUCT* pImage = *ppImage;
    // Works in whole bytes: x 10 starts at byte 1, and 20 bits write 2 bytes. The range is checked
    // before the buffer is complemented, so a refused call leaves the caller's bytes alone.
    const int64_t nBytes = nBits / 8;
    if (x / 8 + nBytes > GetRowSize(pImage))
        return -1;
    for (int64_t i = 0; i < nBytes; ++i)
        pBytes[i] = static_cast<unsigned char>(~pBytes[i]);
    std::memcpy(GetLine(pImage, nRow) + x / 8, pBytes, static_cast<size_t>(nBytes));
    return 0;
}

void CGear::DIBPixelGet(IMGSTRUCT**, int, int, unsigned char* pOut)
{
    if (pOut)
        *pOut = 0;
}

int CGear::SetImageRect(const tagAT_RECT* pRect)
{
    m_nStatus = -1;
    if (!pRect || pRect->left >= pRect->right || pRect->top >= pRect->bottom || !HasPixels())
        return -1;
    // Clips to the image: in one 1700 wide, -5 to 2000 becomes 0 to 1700.
    m_imageRect = CRect(std::max(pRect->left, 0), std::max(pRect->top, 0), std::min(pRect->right, GetWidth(m_pImage)),
                        std::min(pRect->bottom, GetHeight(m_pImage)));
    return m_nStatus = 0;
}

// Scales the image to fit the client area, keeps its proportions and centres it along the side
// with room left. An image of 1000 x 1200 in 800 x 600 gets scale 0.5, a device size of 500 x 600
// at x offset 150, and zoom 50.
int CGear::FitImageMethod(GearWidget hWidget, tagAT_RECT* pRect, unsigned* pZoom, int)
{
    m_nStatus = -1;
    if (!HasPixels())
        return -1;
    tagRECT client{};
    if (!g_widgetQuery.clientRect || !g_widgetQuery.clientRect(hWidget, &client))
        return -1;
    const int nClientWidth = client.right - client.left;
    const int nClientHeight = client.bottom - client.top;
    const int nWidth = GetWidth(m_pImage);
    const int nHeight = GetHeight(m_pImage);
    if (nClientWidth <= 0 || nClientHeight <= 0 || nWidth <= 0 || nHeight <= 0)
        return -1;
    m_nStatus = 0;
    // A client area relatively wider than the image is filled in height first, and the spare room
    // is then at the sides; otherwise the width decides.
    const bool bHeightDecides =
        static_cast<double>(nClientWidth) / nClientHeight > static_cast<double>(nWidth) / nHeight;
    const double dScale =
        bHeightDecides ? static_cast<double>(nClientHeight) / nHeight : static_cast<double>(nClientWidth) / nWidth;
    const int nOffsetX = bHeightDecides ? static_cast<int>(std::trunc(nClientWidth - nWidth * dScale)) / 2 : 0;
    const int nOffsetY = bHeightDecides ? 0 : static_cast<int>(std::trunc(nClientHeight - nHeight * dScale)) / 2;
    const int nDeviceWidth = static_cast<int>(std::trunc(nWidth * dScale));
    const int nDeviceHeight = static_cast<int>(std::trunc(nHeight * dScale));
    // Built from the exact scale, not from the whole-number zoom below. A later CorrectSizes
    // computes the size again from m_nZoom and can differ by some pixels.
    m_deviceRect = CRect(nOffsetX, nOffsetY, nOffsetX + nDeviceWidth, nOffsetY + nDeviceHeight);
    if (pRect)
        *pRect = {m_deviceRect.left, m_deviceRect.top, m_deviceRect.right, m_deviceRect.bottom};
    int nZoom = bHeightDecides ? static_cast<int>(int64_t{nDeviceHeight} * 100 / nHeight)
                               : static_cast<int>(int64_t{nDeviceWidth} * 100 / nWidth);
    // Rounds the zoom up when the third decimal of the scale is 6 or more: 0.6667 gives 66 and a
    // digit of 6, so 67. A digit of 5 does not round up.
    if (static_cast<int64_t>(std::trunc(dScale * 1000)) % 10 >= 6)
        ++nZoom;
    m_nZoom = nZoom;
    if (pZoom)
        *pZoom = static_cast<unsigned>(nZoom);
    RefreshImage();
    return m_nStatus;
}

int CGear::DisplayROPSet(uint32_t nRop)
{
    m_nRop = nRop;
    return 0;
}

// Adds the scroll position, takes off the device origin and undoes the zoom. At zoom 50, scroll
// 100 and left 20, device x 70 becomes (100 + 70 - 20) * 100 / 50 = 300. A zoom of 0 is refused,
// as it would divide by zero.
int CGear::IG10DsplDeviceToImage(GearWidget hWidget, tagAT_POINT* pPoint)
{
    if (!pPoint || m_nZoom == 0)
        return m_nStatus = -1;
    const int64_t sx = ScrollOf(hWidget, 0);
    const int64_t sy = ScrollOf(hWidget, 1);
    pPoint->x = static_cast<int32_t>((sx + pPoint->x - m_deviceRect.left) * 100 / m_nZoom);
    pPoint->y = static_cast<int32_t>((sy + pPoint->y - m_deviceRect.top) * 100 / m_nZoom);
    return m_nStatus = 0;
}

int CGear::IG10DsplDeviceToImage(GearWidget hWidget, tagAT_RECT* pRect)
{
    return MapCorners(pRect, [&](tagAT_POINT* pPoint) { IG10DsplDeviceToImage(hWidget, pPoint); });
}

// The reverse of the conversion above: with the same numbers, image x 300 gives 150 - 100 + 20 =
// 70. Both cut fractions, so a round trip can be off by a little.
int CGear::IG10DsplImageToDevice(GearWidget hWidget, tagAT_POINT* pPoint)
{
    if (!pPoint || m_nZoom == 0)
        return m_nStatus = -1;
    const int64_t sx = ScrollOf(hWidget, 0);
    const int64_t sy = ScrollOf(hWidget, 1);
    pPoint->x = static_cast<int32_t>(int64_t{m_nZoom} * pPoint->x / 100 - sx + m_deviceRect.left);
    pPoint->y = static_cast<int32_t>(int64_t{m_nZoom} * pPoint->y / 100 - sy + m_deviceRect.top);
    return m_nStatus = 0;
}

int CGear::IG10DsplImageToDevice(GearWidget hWidget, tagAT_RECT* pRect)
{
    return MapCorners(pRect, [&](tagAT_POINT* pPoint) { IG10DsplImageToDevice(hWidget, pPoint); });
}

// Converts a rectangle as its two corner points. It tests the zoom itself because the result of
// map is not looked at, and writes pRect only after both corners are done.
template <typename Map>
int CGear::MapCorners(tagAT_RECT* pRect, Map map)
{
    if (!pRect || m_nZoom == 0)
        return m_nStatus = -1;
    tagAT_POINT topLeft{pRect->left, pRect->top};
    tagAT_POINT bottomRight{pRect->right, pRect->bottom};
    map(&topLeft);
    map(&bottomRight);
    *pRect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return m_nStatus = 0;
}

// Missing colours fall back to black for the foreground and white for the background. An image
// must be held, although only the pattern settings change.
int CGear::DeskTopPattern(CBitmap*, const tagAT_RGB* pForeground, const tagAT_RGB* pBackground, int nPattern)
{
    if (!m_pImage)
        return m_nStatus = -1;
    m_nForeground = pForeground ? Packed(*pForeground) : 0;
    m_nBackground = pBackground ? Packed(*pBackground) : 0xFFFFFF;
    m_nPattern = nPattern;
    return m_nStatus = 0;
}

int CGear::DeskTopPattern(CBitmap** ppBitmap, tagAT_RGB* pForeground, tagAT_RGB* pBackground, int* pPattern)
{
    if (!m_pImage)
        return m_nStatus = -1;
    if (ppBitmap)
        *ppBitmap = nullptr;
    if (pForeground)
        *pForeground = Unpacked(m_nForeground);
    if (pBackground)
        *pBackground = Unpacked(m_nBackground);
    if (pPattern)
        *pPattern = m_nPattern;
    return m_nStatus = 0;
}

int CGear::SetDesktopPattern(int nPattern, unsigned nBackground, unsigned nForeground, CBitmap*)
{
    if (!m_pImage)
        return m_nStatus = -1;
    // 0xFFFFFFFF asks for the default colour, black here and white for the background below. Other
    // values keep their low 24 bits.
    m_nForeground = nForeground == 0xFFFFFFFFu ? 0 : nForeground & 0xFFFFFF;
    m_nBackground = nBackground == 0xFFFFFFFFu ? 0xFFFFFF : nBackground & 0xFFFFFF;
    m_nPattern = nPattern;
    return m_nStatus = 0;
}

int CGear::PagePrint(CDC*, const tagRECT* pRect)
{
    if (!pRect || !HasPixels())
        return 0;
    const CRect kept = m_deviceRect;
    const uint32_t nForeground = m_nForeground;
    const uint32_t nBackground = m_nBackground;
    const auto zoomOf = [this](const CRect& rect) {
        return static_cast<int>(int64_t{rect.Width()} * 100 / GetWidth(m_pImage));
    };
    if (pRect->right > pRect->left && pRect->bottom > pRect->top) {
        m_deviceRect = CRect(pRect->left, pRect->top, pRect->right, pRect->bottom);
        m_nZoom = zoomOf(m_deviceRect);
    }
    m_nForeground = 0;
    m_nBackground = 0xFFFFFF;
    m_nForeground = nForeground & 0xFFFFFF;
    m_nBackground = nBackground & 0xFFFFFF;
    m_deviceRect = kept;
    m_nZoom = zoomOf(m_deviceRect);
    return 0;
}

// Exchanges rows with their mirror rows and complements both, for a range counted from 1 whose
// ends may come in either order. The ends are remembered as given, even without an image, for
// Mac_SwapLinesRestore.
uint8_t* CGear::Mac_SwapLines(int nFirst, int nSecond)
{
    m_nSwapFirst = nFirst;
    m_nSwapSecond = nSecond;
    if (!HasPixels())
        return nullptr;
    const int nHeight = GetHeight(m_pImage);
    // Ends outside the image are pulled in to 1 and the height. A range with nothing left inside
    // it returns the pixels unchanged.
    const int nLow = std::max(std::min(nFirst, nSecond), 1);
    const int nHigh = std::min(std::max(nFirst, nSecond), nHeight);
    const int nMiddle = (nHeight + 1) / 2;
    if (nLow > nHigh)
        return m_pImage->bitmap;
    int nFrom = 0;
    int nTo = 0;
    // A range across the middle holds some rows together with their mirror rows, and walking all
    // of it would swap those pairs back. It is folded into the first half: with height 10, rows 2
    // to 7 become 2 to 5.
    if (nLow < nMiddle && nMiddle < nHigh) {
        nFrom = std::min(nLow, nHeight + 1 - nHigh);
        nTo = nMiddle;
    } else if (nLow <= nMiddle) {
        nFrom = nLow;
        nTo = nHigh;
    } else {
        // A range wholly past the middle is replaced by its mirror range: with height 10, rows 8
        // to 10 become 1 to 3, which names the same pairs.
        nFrom = nHeight + 1 - nHigh;
        nTo = nHeight + 1 - nLow;
    }
    const size_t nRowSize = static_cast<size_t>(GetRowSize(m_pImage));
    for (int i = nFrom; i <= nTo; ++i) {
        uint8_t* pLow = m_pImage->bitmap + static_cast<size_t>(i - 1) * nRowSize;
        uint8_t* pHigh = m_pImage->bitmap + static_cast<size_t>(nHeight - i) * nRowSize;
        for (size_t b = 0; b < nRowSize; ++b) {
            if (pLow == pHigh) {
                pLow[b] = static_cast<uint8_t>(~pLow[b]);
                continue;
            }
            const uint8_t low = pLow[b];
            pLow[b] = static_cast<uint8_t>(~pHigh[b]);
            pHigh[b] = static_cast<uint8_t>(~low);
        }
    }
    return m_pImage->bitmap;
}

// Swapping and complementing a pair twice gives back the original, so repeating the last call
// undoes it. The image height must be the same as in that call, or other rows are paired.
uint8_t* CGear::Mac_SwapLinesRestore()
{
    return Mac_SwapLines(m_nSwapFirst, m_nSwapSecond);
}

int CGear::PaletteEntrySet(IMGSTRUCT** ppImage, int nIndex, uint32_t nColour)
{
    if (!ppImage || !HasPixelsOf(*ppImage) || nIndex < 0
        || static_cast<uint32_t>(nIndex) >= std::max(1u, (*ppImage)->info->biClrUsed))
        return -1;
    PALETTE& entry = GetImgPalette(*ppImage)[nIndex];
    entry.rgbBlue = static_cast<uint8_t>(nColour >> 16);
    entry.rgbGreen = static_cast<uint8_t>(nColour >> 8);
    entry.rgbRed = static_cast<uint8_t>(nColour);
    return 0;
}

int CGear::ReduceToBitonal(IMGSTRUCT** ppImage, unsigned char nThreshold)
{
    return ppImage ? ReduceToBitonal(*ppImage, nThreshold) : -1;
}

int CGear::ReduceToBitonal(IMGSTRUCT* pImage, unsigned char nThreshold)
{
    if (!HasPixelsOf(pImage))
        return -1;
    // Noted before the reduction, because the polarity rule is meant only for an image that this
    // call turns into one bit. One that was already one-bit is not judged again.
    const bool bWasBinary = GetBitCount(pImage) == 1;
    if (ReduceToBW(pImage, nThreshold) != 0)
        return -1;
    if (!bWasBinary && GetBitCount(pImage) == 1)
        ApplyCorrectionRule(pImage);
    return 0;
}

void CGear::CorrectImage(IMGSTRUCT** ppImage, IMGSTRUCT** ppReference)
{
    if (!ppImage)
        return;
    CorrectImage(*ppImage, ppReference ? *ppReference : nullptr);
}

// With a reference, only palette entries 0 and 1 are taken over and the bits stay. Without one the
// polarity rule decides, which would invert a cut-out piece with fewer than half its pixels set.
void CGear::CorrectImage(IMGSTRUCT* pImage, const IMGSTRUCT* pReference)
{
    if (!HasPixelsOf(pImage))
        return;
    if (HasPixelsOf(pReference))
        CopyFirstEntries(pImage, pReference);
    else
        ApplyCorrectionRule(pImage);
}

int CGear::ConvertToGray(IMGSTRUCT** ppImage)
{
    if (!ppImage || !HasPixelsOf(*ppImage))
        return -1;
    return ConvertImageToGray(*ppImage) == 0 ? 0 : -1;
}

int CGear::ContrastInvert(IMGSTRUCT** ppImage)
{
    return ppImage ? ContrastInvert(*ppImage) : -1;
}

int CGear::ContrastInvert(IMGSTRUCT* pImage)
{
    if (!HasPixelsOf(pImage))
        return -1;
    Invert(pImage);
    return 0;
}

// Cuts to the part of the rectangle inside the image. The handle gets a new record and the old one
// is freed, so other pointers to the old record end here. If the cut fails, the original stays in
// place.
int CGear::Crop(IMGSTRUCT** ppImage, const tagAT_RECT* pRect)
{
    if (!ppImage || !HasPixelsOf(*ppImage) || !pRect)
        return -1;
    IMGSTRUCT* pImage = *ppImage;
    const int nLeft = pRect->left < 1 ? 0 : pRect->left;
    const int nTop = pRect->top < 1 ? 0 : pRect->top;
    const int nRight = std::min(pRect->right, GetWidth(pImage));
    const int nBottom = std::min(pRect->bottom, GetHeight(pImage));
    IMGSTRUCT* pCut = ExtractImgArea(pImage, nLeft, nTop, nRight - nLeft, nBottom - nTop);
    if (!pCut)
        return -1;
    CopyFirstEntries(pCut, pImage);
    FreeImg(pImage);
    *ppImage = pCut;
    return 0;
}

int CGear::EraseRectWith(const CATRect& rect, int nValue)
{
    const tagAT_RECT* pRect = rect;
    if (!HasPixels())
        return -1;
    // The qualifier is needed: inside the class the plain name would find this method, not the
    // library function. The corners are passed on as position, width and height.
    return vq::EraseRectWith(m_pImage, pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top,
                             nValue);
}

// Returns 0 even when there is nothing to clear; a null pValue clears with 0.
int CGear::ClearRectangle(IMGSTRUCT** ppImage, const tagAT_RECT* pRect, const unsigned char* pValue)
{
    if (ppImage && HasPixelsOf(*ppImage) && pRect)
        vq::EraseRectWith(*ppImage, pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top,
                          pValue ? *pValue : 0);
    return 0;
}

int CGear::ClipboardCut(IMGSTRUCT** ppImage, const tagAT_RECT* pRect, const unsigned char* pValue)
{
    return ClearRectangle(ppImage, pRect, pValue);
}

// Sets the status of the other facade, not of this one; the caller learns the outcome of the merge
// from the result alone.
int CGear::MergeImage(CGear& other, CPoint at, int nMode)
{
    other.m_nStatus = other.m_pImage ? 0 : -1;
    if (!HasPixels() || !other.HasPixels())
        return -1;
    return CopyImgTo(m_pImage, other.m_pImage, at.x, at.y, nMode != 10) == 0 ? 0 : -1;
}

void CGear::GetErrorDescription(int, int* pLevel, char*, int, int* pA, int* pB, int* pC)
{
    if (pLevel)
        *pLevel = -1;
    for (int* p : {pA, pB, pC})
        if (p)
            *p = 0;
}

int CGear::ImageFileInfo(const char*, int, int, unsigned* pWidth, unsigned* pHeight, tagAT_DIB*)
{
    if (pWidth)
        *pWidth = 0;
    if (pHeight)
        *pHeight = 0;
    return 0;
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
