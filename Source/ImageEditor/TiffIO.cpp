#include "ImageEditor/TiffIO.h"

#include "ImageEditor/ImagingReports.h"
#include "Mac/MacMFC/IO/ReplacingFile.h"

#include <tiffio.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

namespace vq {

namespace {

constexpr const char* kMemoryName = "Memory Buffer";
constexpr size_t kMaxComment = 256;
constexpr float kDefaultDpi = 200.0f;

char g_szSoftware[kMaxComment + 1] = " TIFFCOMMENT ";
// Room for any year the clock can give.
char g_szDateTime[64];

void SetHooks()
{
    TIFFSetErrorHandler(MyTIFFError);
    TIFFSetWarningHandler(MyTIFFWarning);
}

// libtiff allocates no more at once than a scanned page can need, whatever a file claims.
TIFFOpenOptions* BoundedOptions()
{
    TIFFOpenOptions* pOptions = TIFFOpenOptionsAlloc();
    if (pOptions)
        TIFFOpenOptionsSetMaxSingleMemAlloc(pOptions, static_cast<tmsize_t>(kMaxTiffBytes));
    return pOptions;
}

// A regular file of at most kMaxTiffBytes: a device or a pipe would block the read.
bool IsReadableFile(const char* pszPath)
{
    struct stat status
    {};
    return pszPath && *pszPath && ::stat(pszPath, &status) == 0 && S_ISREG(status.st_mode)
           && status.st_size <= kMaxTiffBytes;
}

TIFF* OpenFile(const char* pszPath, const char* pszMode)
{
    if (*pszMode == 'r' && !IsReadableFile(pszPath))
        return nullptr;
    if (!pszPath || !*pszPath)
        return nullptr;
    TIFFOpenOptions* pOptions = BoundedOptions();
    if (!pOptions)
        return nullptr;
    TIFF* pTiff = TIFFOpenExt(pszPath, pszMode, pOptions);
    TIFFOpenOptionsFree(pOptions);
    return pTiff;
}

bool Writing(const tagMEMORYBUFFER* pBuffer)
{
    return pBuffer->mode[0] == 'w';
}

tmsize_t MemRead(thandle_t hData, void* pDest, tmsize_t n)
{
    auto* pBuffer = static_cast<tagMEMORYBUFFER*>(hData);
    // While writing, libtiff reads back the directory chain to link each page after the first:
    // what has been written can be read.
    const int64_t nEnd = Writing(pBuffer) ? pBuffer->endMark : pBuffer->size;
    const int64_t nAt = pBuffer->position - pBuffer->start;
    // A position past the data leaves nothing to copy.
    const int64_t nCount = std::clamp<int64_t>(nEnd - nAt, 0, std::max<tmsize_t>(n, 0));
    if (nCount > 0)
        std::memcpy(pDest, pBuffer->position, static_cast<size_t>(nCount));
    pBuffer->position += nCount;
    return static_cast<tmsize_t>(nCount);
}

tmsize_t MemWrite(thandle_t hData, void* pSource, tmsize_t n)
{
    auto* pBuffer = static_cast<tagMEMORYBUFFER*>(hData);
    if (!Writing(pBuffer) || n < 0)
        return 0;
    const int64_t nAt = pBuffer->position - pBuffer->start;
    if (nAt + n > pBuffer->size) {
        int64_t nSize = pBuffer->size;
        while (nAt + n > nSize)
            nSize += kTiffBufferStep;
        if (!ReallocBuffer(pBuffer, nSize)) {
            pBuffer->failed = true;
            return 0;
        }
    }
    std::memcpy(pBuffer->position, pSource, static_cast<size_t>(n));
    pBuffer->position += n;
    pBuffer->endMark = std::max(pBuffer->endMark, static_cast<int64_t>(pBuffer->position - pBuffer->start));
    return n;
}

toff_t MemSeek(thandle_t hData, toff_t nOffset, int nWhence)
{
    auto* pBuffer = static_cast<tagMEMORYBUFFER*>(hData);
    const int64_t nEnd = Writing(pBuffer) ? pBuffer->endMark : pBuffer->size;
    int64_t nBase = 0;
    switch (nWhence) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        nBase = pBuffer->position - pBuffer->start;
        break;
    case SEEK_END:
        nBase = nEnd;
        break;
    default:
        return static_cast<toff_t>(pBuffer->position - pBuffer->start);
    }
    // Offsets arrive unsigned; a step back wraps. Before the start fails, and past the end while
    // reading.
    const auto nMove = static_cast<int64_t>(nOffset);
    if (nWhence == SEEK_SET && nMove < 0)
        return static_cast<toff_t>(-1);
    const int64_t nTo = nBase + nMove;
    if (nTo < 0 || (!Writing(pBuffer) && nTo > nEnd) || nTo > kMaxTiffBytes * 8)
        return static_cast<toff_t>(-1);
    if (Writing(pBuffer) && nTo > pBuffer->size) {
        if (!ReallocBuffer(pBuffer, nTo)) {
            pBuffer->failed = true;
            return static_cast<toff_t>(-1);
        }
    }
    pBuffer->position = pBuffer->start + nTo;
    return static_cast<toff_t>(nTo);
}

int MemClose(thandle_t hData)
{
    auto* pBuffer = static_cast<tagMEMORYBUFFER*>(hData);
    if (Writing(pBuffer) && pBuffer->endMark > 0 && !ReallocBuffer(pBuffer, pBuffer->endMark))
        pBuffer->failed = true;
    if (Writing(pBuffer) && !pBuffer->failed)
        pBuffer->size = pBuffer->endMark;
    return 0;
}

toff_t MemSize(thandle_t hData)
{
    const auto* pBuffer = static_cast<tagMEMORYBUFFER*>(hData);
    return static_cast<toff_t>(Writing(pBuffer) ? pBuffer->endMark : pBuffer->size);
}

int MemMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void MemUnmap(thandle_t, void*, toff_t) {}

// The resolution in dots per inch as the page gives it, 200 where it gives none; a value that
// is no number or too large for the record counts as none.
void ReadResolution(TIFF* pTiff, uint32_t nWidth, float& fX, float& fY)
{
    fX = 0.0f;
    fY = 0.0f;
    TIFFGetField(pTiff, TIFFTAG_XRESOLUTION, &fX);
    TIFFGetField(pTiff, TIFFTAG_YRESOLUTION, &fY);
    uint16_t nUnit = 0;
    if (TIFFGetField(pTiff, TIFFTAG_RESOLUTIONUNIT, &nUnit)) {
        if (nUnit == RESUNIT_CENTIMETER) {
            fX *= 2.54f;
            fY *= 2.54f;
        } else if (nUnit == RESUNIT_NONE) {
            const auto fW = static_cast<float>(nWidth >> 2);
            // Without a vertical value there is no ratio to keep.
            fX = fY != 0.0f ? fX * fW / fY : 0.0f;
            fY = fX != 0.0f ? fW : 0.0f;
        }
    }
    constexpr float kMaxDpi = static_cast<float>(0x7FFFFFFF / kDotsPerMetrePerInch);
    for (float* p : {&fX, &fY})
        if (!std::isfinite(*p) || std::fabs(*p) >= kMaxDpi || *p == 0.0f)
            *p = kDefaultDpi;
}

// Rows decoded at a time through libtiff's RGBA interface: a band's raster stays small whatever
// the page's size.
constexpr uint32_t kRgbaBandRows = 256;

// A page without scanlines (tiles) or whose samples are no colour of their own (YCbCr, as
// scanners write JPEG pages), read as libtiff renders it, upright, into the record of its kind:
// 1-bit ink, grey, RGB or RGB with alpha.
bool ReadThroughRgba(TIFF* pTiff, IMGSTRUCT* pImg, uint32_t nWidth, uint32_t nHeight, int nKind)
{
    char szMessage[1024] = {};
    TIFFRGBAImage image;
    if (TIFFRGBAImageOK(pTiff, szMessage) == 0 || TIFFRGBAImageBegin(&image, pTiff, 1, szMessage) == 0)
        return false;
    image.req_orientation = ORIENTATION_TOPLEFT;
    std::vector<uint32_t> band(static_cast<size_t>(nWidth) * kRgbaBandRows);
    bool bRead = true;
    for (uint32_t nTop = 0; nTop < nHeight && bRead; nTop += kRgbaBandRows) {
        const uint32_t nRows = std::min(kRgbaBandRows, nHeight - nTop);
        image.row_offset = static_cast<int>(nTop);
        image.col_offset = 0;
        bRead = TIFFRGBAImageGet(&image, band.data(), nWidth, nRows) != 0;
        for (uint32_t y = 0; y < nRows && bRead; ++y) {
            uint8_t* pRow = GetLine(pImg, static_cast<int>(nTop + y));
            const uint32_t* pPixels = band.data() + static_cast<size_t>(y) * nWidth;
            if (nKind == kImgBlackWhite)
                std::fill(pRow, pRow + (nWidth + 7) / 8, 0);
            for (uint32_t x = 0; x < nWidth; ++x) {
                const uint32_t nPixel = pPixels[x];
                switch (nKind) {
                case kImgBlackWhite:
                    // A set bit is ink.
                    if (TIFFGetR(nPixel) < 128)
                        pRow[x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
                    break;
                case kImgGrey:
                    pRow[x] = static_cast<uint8_t>(TIFFGetR(nPixel));
                    break;
                case kImgRgb32:
                    pRow[4 * static_cast<size_t>(x) + 3] = static_cast<uint8_t>(TIFFGetA(nPixel));
                    [[fallthrough]];
                default: {
                    const size_t nStep = nKind == kImgRgb32 ? 4 : 3;
                    pRow[nStep * x] = static_cast<uint8_t>(TIFFGetR(nPixel));
                    pRow[nStep * x + 1] = static_cast<uint8_t>(TIFFGetG(nPixel));
                    pRow[nStep * x + 2] = static_cast<uint8_t>(TIFFGetB(nPixel));
                    break;
                }
                }
            }
        }
    }
    TIFFRGBAImageEnd(&image);
    return bRead;
}

// The current page into an empty record.
int LoadTiff(TIFF* pTiff, IMGSTRUCT* pImg)
{
    uint32_t nHeight = 0;
    uint32_t nWidth = 0;
    uint16_t nPhotometric = 0;
    uint16_t nPlanar = PLANARCONFIG_CONTIG;
    uint16_t nBits = 1;
    if (!TIFFGetField(pTiff, TIFFTAG_IMAGELENGTH, &nHeight) || !TIFFGetField(pTiff, TIFFTAG_IMAGEWIDTH, &nWidth))
        return kImgNotHandled;
    TIFFGetField(pTiff, TIFFTAG_PHOTOMETRIC, &nPhotometric);
    TIFFGetField(pTiff, TIFFTAG_PLANARCONFIG, &nPlanar);
    TIFFGetField(pTiff, TIFFTAG_BITSPERSAMPLE, &nBits);
    uint16_t nSamples = 1;
    uint16_t nOrientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(pTiff, TIFFTAG_SAMPLESPERPIXEL, &nSamples);
    TIFFGetFieldDefaulted(pTiff, TIFFTAG_ORIENTATION, &nOrientation);
    // Sizes, layouts and depths checked before anything is allocated.
    if (nWidth == 0 || nHeight == 0 || nWidth > static_cast<uint32_t>(kMaxTiffPixelsASide)
        || nHeight > static_cast<uint32_t>(kMaxTiffPixelsASide) || (nBits != 1 && nBits != 8) || nSamples < 1
        || nSamples > 4 || (nBits == 1 && nSamples > 1)
        || (nPlanar != PLANARCONFIG_CONTIG && nPlanar != PLANARCONFIG_SEPARATE))
        return kImgNotHandled;
    static constexpr int kKindOfSamples[] = {0, kImgGrey, kImg16, kImgRgb, kImgRgb32};
    const int nKind = nBits == 1 ? kImgBlackWhite : kKindOfSamples[nSamples];
    float fX = 0.0f;
    float fY = 0.0f;
    ReadResolution(pTiff, nWidth, fX, fY);
    // Tiles have no scanlines, and YCbCr samples are no colours: such pages are read as libtiff
    // renders them.
    if (TIFFIsTiled(pTiff) || nPhotometric == PHOTOMETRIC_YCBCR) {
        if (nKind == kImg16)
            return kImgNotHandled;
        const int nAllocated = AllocImgstruct(pImg, static_cast<int>(nHeight), static_cast<int>(nWidth), nKind);
        if (nAllocated != kImgOk)
            return nAllocated;
        if (!ReadThroughRgba(pTiff, pImg, nWidth, nHeight, nKind)) {
            FreeImgstruct(pImg);
            return kImgNotHandled;
        }
        SetXres(pImg, static_cast<int>(fX));
        SetYres(pImg, static_cast<int>(fY));
        return kImgOk;
    }
    const bool bSeparate = nBits == 8 && nPlanar == PLANARCONFIG_SEPARATE && nSamples > 1;
    const uint64_t nScanline = TIFFScanlineSize64(pTiff);
    const int nResult = AllocImgstruct(pImg, static_cast<int>(nHeight), static_cast<int>(nWidth), nKind);
    if (nResult != kImgOk)
        return nResult;
    if (nScanline == 0 || nScanline > static_cast<uint64_t>(bSeparate ? nWidth : GetRowSize(pImg))) {
        FreeImgstruct(pImg);
        return kImgNotHandled;
    }
    SetXres(pImg, static_cast<int>(fX));
    SetYres(pImg, static_cast<int>(fY));
    const bool bReversed = nOrientation == ORIENTATION_BOTLEFT;
    bool bRead = true;
    if (!bSeparate) {
        if (nOrientation != ORIENTATION_TOPLEFT && !bReversed)
            Warning("LoadTiff", 2, "Orientation non geree: %d", nOrientation);
        for (uint32_t i = 0; i < nHeight && bRead; ++i)
            bRead =
                TIFFReadScanline(pTiff, GetLine(pImg, static_cast<int>(bReversed ? nHeight - 1 - i : i)), i, 0) == 1;
    } else {
        std::vector<uint8_t> plane(nWidth);
        for (uint16_t s = 0; s < nSamples && bRead; ++s)
            for (uint32_t i = 0; i < nHeight && bRead; ++i) {
                bRead = TIFFReadScanline(pTiff, plane.data(), i, s) == 1;
                uint8_t* pRow = GetLine(pImg, static_cast<int>(bReversed ? nHeight - 1 - i : i));
                for (uint32_t j = 0; j < nWidth; ++j)
                    pRow[static_cast<size_t>(j) * nSamples + s] = plane[j];
            }
    }
    // A page that cannot be decoded whole is no page.
    if (!bRead) {
        FreeImgstruct(pImg);
        return kImgNotHandled;
    }
    if (nBits == 1 && nPhotometric == PHOTOMETRIC_MINISBLACK)
        Invert(pImg);
    return kImgOk;
}

// The record as the current page of the handle, its directory not yet written.
int CompressTIFF(TIFF* pTiff, const IMGSTRUCT* pImg, uint16_t nCompression)
{
    const int nKind = pImg && pImg->info ? GetType(pImg) : kImgNotHandled;
    // Group 4 codes 1-bit pages only; libtiff would write a broken file.
    if ((nKind != kImgBlackWhite && nKind != kImgGrey) || (nCompression == kTiffGroup4 && nKind != kImgBlackWhite)) {
        Warning("CompressTIFF", 1, "Ne gere pas ce type d'image");
        return kImgNotHandled;
    }
    const auto nWidth = static_cast<uint32_t>(GetWidth(pImg));
    const auto nHeight = static_cast<uint32_t>(GetHeight(pImg));
    TIFFSetField(pTiff, TIFFTAG_IMAGEWIDTH, nWidth);
    TIFFSetField(pTiff, TIFFTAG_IMAGELENGTH, nHeight);
    TIFFSetField(pTiff, TIFFTAG_COMPRESSION, nCompression);
    TIFFSetField(pTiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(pTiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(pTiff, TIFFTAG_BITSPERSAMPLE, nKind == kImgBlackWhite ? 1 : 8);
    TIFFSetField(pTiff, TIFFTAG_PHOTOMETRIC, nKind == kImgBlackWhite ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(pTiff, TIFFTAG_ROWSPERSTRIP, nHeight);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::snprintf(g_szDateTime, sizeof g_szDateTime, "%04d:%02d:%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    TIFFSetField(pTiff, TIFFTAG_DATETIME, g_szDateTime);
    TIFFSetField(pTiff, TIFFTAG_SOFTWARE, g_szSoftware);
    const int nXdpi = GetXres(pImg);
    const int nYdpi = GetYres(pImg);
    if (nXdpi != 0 && nYdpi != 0) {
        TIFFSetField(pTiff, TIFFTAG_XRESOLUTION, static_cast<float>(nXdpi));
        TIFFSetField(pTiff, TIFFTAG_YRESOLUTION, static_cast<float>(nYdpi));
    }
    for (uint32_t i = 0; i < nHeight; ++i)
        if (TIFFWriteScanline(pTiff, GetLine(pImg, static_cast<int>(i)), i, 0) != 1)
            return kImgNotHandled;
    return kImgOk;
}

// Closes the handle; false when what it still had to write did not reach the file or buffer.
bool CloseChecked(TIFF* pTiff, bool bWriting)
{
    const bool bFlushed = !bWriting || TIFFFlush(pTiff) == 1;
    TIFFClose(pTiff);
    return bFlushed;
}

int SaveTiff(const char* pszPath, const IMGSTRUCT* pImg, uint16_t nCompression)
{
    SetHooks();
    // The page goes to a sibling that replaces an old file only when whole.
    CReplacingFile file(pszPath ? pszPath : "");
    TIFF* pTiff = file.IsOpen() ? OpenFile(file.GetTemporaryPath().c_str(), "w") : nullptr;
    if (!pTiff)
        return kImgCannotOpen;
    int nResult = CompressTIFF(pTiff, pImg, nCompression);
    if (!CloseChecked(pTiff, true) && nResult == kImgOk)
        nResult = kImgNotHandled;
    if (nResult == kImgOk && !file.Commit())
        nResult = kImgNotHandled;
    return nResult;
}

uint8_t* WriteTiff(int* pLength, const IMGSTRUCT* pImg, uint16_t nCompression)
{
    SetHooks();
    tagTIFFHANDLER* pHandler = OpenTIFFBufferWrite();
    if (!pHandler) {
        Warning("WriteTiff", 1, "Plus assez de memoire...");
        return nullptr;
    }
    const int nResult = CompressTIFF(pHandler->tiff, pImg, nCompression);
    if (CloseTIFF(pHandler) != kImgOk || nResult != kImgOk) {
        FreeBuffer(pHandler->memory);
        delete pHandler;
        return nullptr;
    }
    return GetTIFFBuffer(pHandler, pLength);
}

int SendTiff(tagTIFFHANDLER* pHandler, const IMGSTRUCT* pImg, uint16_t nCompression)
{
    SetHooks();
    if (!pHandler || !pHandler->writing)
        return kImgNotHandled;
    const int nResult = CompressTIFF(pHandler->tiff, pImg, nCompression);
    if (nResult != kImgOk)
        return nResult;
    return TIFFWriteDirectory(pHandler->tiff) == 1 ? kImgOk : kImgNotHandled;
}

tagTIFFHANDLER* NewHandler(TIFF* pTiff, uint32_t nWriting, tagMEMORYBUFFER* pMemory)
{
    if (!pTiff) {
        FreeBuffer(pMemory);
        return nullptr;
    }
    auto* pHandler = new (std::nothrow) tagTIFFHANDLER{pTiff, nWriting, pMemory, 0};
    if (!pHandler) {
        TIFFClose(pTiff);
        FreeBuffer(pMemory);
    }
    return pHandler;
}

} // namespace

void MyTIFFError(const char* pszModule, const char* pszFormat, va_list args)
{
    VWarning(pszModule, 1, pszFormat, args);
}

void MyTIFFWarning(const char* pszModule, const char* pszFormat, va_list args)
{
    VWarning(pszModule, 2, pszFormat, args);
}

int LoadTIFF(const char* pszPath, IMGSTRUCT* pImg)
{
    TIFF* pTiff = OpenFile(pszPath, "r");
    if (!pTiff)
        return kImgCannotOpen;
    const int nResult = LoadTiff(pTiff, pImg);
    TIFFClose(pTiff);
    return nResult;
}

int LoadTIFFG4(const char* pszPath, IMGSTRUCT* pImg)
{
    SetHooks();
    return LoadTIFF(pszPath, pImg);
}

int ReadTIFF(const uint8_t* pBytes, int nLength, IMGSTRUCT* pImg)
{
    SetHooks();
    tagTIFFHANDLER* pHandler = OpenTIFFBufferRead(pBytes, nLength);
    if (!pHandler)
        return kImgCannotOpen;
    const int nResult = GetTIFF(pHandler, pImg);
    CloseTIFF(pHandler);
    return nResult;
}

int ReadTIFFG4(const uint8_t* pBytes, int nLength, IMGSTRUCT* pImg)
{
    SetHooks();
    return ReadTIFF(pBytes, nLength, pImg);
}

int GetTIFF(tagTIFFHANDLER* pHandler, IMGSTRUCT* pImg)
{
    if (!pHandler || pHandler->writing || !pImg)
        return kImgNotHandled;
    return LoadTiff(pHandler->tiff, pImg);
}

int TIFFGetCompression(tagTIFFHANDLER* pHandler, uint16_t* pCompression)
{
    uint16_t nCompression = 0;
    if (!pHandler || !TIFFGetField(pHandler->tiff, TIFFTAG_COMPRESSION, &nCompression))
        return 0;
    if (pCompression)
        *pCompression = nCompression;
    return 1;
}

int SaveTIFFG4(const char* pszPath, const IMGSTRUCT* pImg)
{
    return SaveTiff(pszPath, pImg, kTiffGroup4);
}

int SaveTIFFNONE(const char* pszPath, const IMGSTRUCT* pImg)
{
    return SaveTiff(pszPath, pImg, kTiffNone);
}

int SaveTIFFLZW(const char* pszPath, const IMGSTRUCT* pImg)
{
    return SaveTiff(pszPath, pImg, kTiffLzw);
}

int SaveTIFFPACKBITS(const char* pszPath, const IMGSTRUCT* pImg)
{
    return SaveTiff(pszPath, pImg, kTiffPackBits);
}

uint8_t* WriteTIFFG4(int* pLength, const IMGSTRUCT* pImg)
{
    return WriteTiff(pLength, pImg, kTiffGroup4);
}

uint8_t* WriteTIFFNONE(int* pLength, const IMGSTRUCT* pImg)
{
    return WriteTiff(pLength, pImg, kTiffNone);
}

uint8_t* WriteTIFFLZW(int* pLength, const IMGSTRUCT* pImg)
{
    return WriteTiff(pLength, pImg, kTiffLzw);
}

uint8_t* WriteTIFFPACKBITS(int* pLength, const IMGSTRUCT* pImg)
{
    return WriteTiff(pLength, pImg, kTiffPackBits);
}

void FreeTIFFBuffer(uint8_t* pBytes)
{
    std::free(pBytes);
}

void SetTIFFComment(const char* pszText)
{
    std::strncpy(g_szSoftware, pszText ? pszText : "", kMaxComment);
    g_szSoftware[kMaxComment] = '\0';
}

const char* GetTIFFComment()
{
    return g_szSoftware;
}

tagTIFFHANDLER* OpenTIFFFileRead(const char* pszPath)
{
    SetHooks();
    return NewHandler(OpenFile(pszPath, "r"), 0, nullptr);
}

tagTIFFHANDLER* OpenTIFFFileWrite(const char* pszPath)
{
    SetHooks();
    return NewHandler(OpenFile(pszPath, "w"), 1, nullptr);
}

tagTIFFHANDLER* OpenTIFFBufferRead(const uint8_t* pBytes, int nLength)
{
    SetHooks();
    if (!pBytes || nLength <= 0 || nLength > kMaxTiffBytes)
        return nullptr;
    auto* pBuffer = new (std::nothrow) tagMEMORYBUFFER{};
    if (!pBuffer)
        return nullptr;
    // Reading never writes through these: the callbacks refuse to in mode "r".
    pBuffer->start = const_cast<uint8_t*>(pBytes);
    pBuffer->size = nLength;
    pBuffer->position = pBuffer->start;
    return NewHandler(TIFFMemOpen(pBuffer, "r"), 0, pBuffer);
}

tagTIFFHANDLER* OpenTIFFBufferWrite()
{
    SetHooks();
    tagMEMORYBUFFER* pBuffer = AllocBuffer(kTiffBufferStep);
    if (!pBuffer)
        return nullptr;
    return NewHandler(TIFFMemOpen(pBuffer, "w"), 1, pBuffer);
}

int NextTIFFImage(tagTIFFHANDLER* pHandler)
{
    SetHooks();
    if (!pHandler)
        return kImgNotHandled;
    if (pHandler->writing) {
        Warning("NextTIFFImage", 1, "fichier TIFF pas en lecture");
        return kImgNotHandled;
    }
    if (!TIFFReadDirectory(pHandler->tiff))
        return 0;
    return ++pHandler->directory < kMaxTiffDirectories ? 1 : kImgNotHandled;
}

int SendTIFFG4(tagTIFFHANDLER* pHandler, const IMGSTRUCT* pImg)
{
    return SendTiff(pHandler, pImg, kTiffGroup4);
}

int SendTIFFNONE(tagTIFFHANDLER* pHandler, const IMGSTRUCT* pImg)
{
    return SendTiff(pHandler, pImg, kTiffNone);
}

int SendTIFFLZW(tagTIFFHANDLER* pHandler, const IMGSTRUCT* pImg)
{
    return SendTiff(pHandler, pImg, kTiffLzw);
}

int SendTIFFPACKBITS(tagTIFFHANDLER* pHandler, const IMGSTRUCT* pImg)
{
    return SendTiff(pHandler, pImg, kTiffPackBits);
}

int CloseTIFF(tagTIFFHANDLER* pHandler)
{
    if (!pHandler)
        return kImgNotHandled;
    bool bWhole = CloseChecked(pHandler->tiff, pHandler->writing != 0);
    pHandler->tiff = nullptr;
    if (pHandler->memory && pHandler->memory->failed)
        bWhole = false;
    if (pHandler->writing && pHandler->memory)
        return bWhole ? kImgOk : kImgNotHandled;
    delete pHandler->memory;
    delete pHandler;
    return bWhole ? kImgOk : kImgNotHandled;
}

uint8_t* GetTIFFBuffer(tagTIFFHANDLER* pHandler, int* pLength)
{
    if (!pHandler || !pHandler->writing || !pHandler->memory) {
        Warning("GetTIFFBuffer", 1, "buffer pas en ecriture");
        return nullptr;
    }
    tagMEMORYBUFFER* pBuffer = pHandler->memory;
    uint8_t* pBytes = nullptr;
    if (!pBuffer->failed && pBuffer->endMark <= 0x7FFFFFFF) {
        pBytes = pBuffer->start;
        pBuffer->start = nullptr;
        if (pLength)
            *pLength = static_cast<int>(pBuffer->endMark);
    }
    FreeBuffer(pBuffer);
    delete pHandler;
    return pBytes;
}

tagMEMORYBUFFER* AllocBuffer(int nSize)
{
    if (nSize <= 0)
        return nullptr;
    auto* pBuffer = new (std::nothrow) tagMEMORYBUFFER{};
    if (!pBuffer)
        return nullptr;
    pBuffer->start = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(nSize), 1));
    if (!pBuffer->start) {
        delete pBuffer;
        return nullptr;
    }
    pBuffer->size = nSize;
    pBuffer->position = pBuffer->start;
    return pBuffer;
}

// g++ 12 takes the position's offset, computed before the old bytes are freed, for a use of
// them (its -Wuse-after-free looks at the pointers, not at the order).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
bool ReallocBuffer(tagMEMORYBUFFER* pBuffer, int64_t nSize)
{
    const int64_t nAt = pBuffer->position - pBuffer->start;
    auto* pBytes = nSize > 0 ? static_cast<uint8_t*>(std::malloc(static_cast<size_t>(nSize))) : nullptr;
    if (!pBytes) {
        TIFFErrorExt(nullptr, "ReallocBuffer", "Out of Memory");
        return false;
    }
    const int64_t nKept = std::min(nSize, pBuffer->size);
    std::memcpy(pBytes, pBuffer->start, static_cast<size_t>(nKept));
    // Bytes a seek skipped stay defined.
    std::memset(pBytes + nKept, 0, static_cast<size_t>(nSize - nKept));
    std::free(pBuffer->start);
    pBuffer->start = pBytes;
    pBuffer->size = nSize;
    pBuffer->position = pBytes + std::min(nAt, nSize);
    return true;
}
#pragma GCC diagnostic pop

void FreeBuffer(tagMEMORYBUFFER* pBuffer)
{
    if (!pBuffer)
        return;
    if (Writing(pBuffer))
        std::free(pBuffer->start);
    delete pBuffer;
}

tiff* TIFFMemOpen(tagMEMORYBUFFER* pBuffer, const char* pszMode)
{
    if (!pBuffer || !pszMode)
        return nullptr;
    pBuffer->mode = pszMode[0] == 'w' ? "w" : "r";
    pBuffer->endMark = 0;
    pBuffer->position = pBuffer->start;
    TIFFOpenOptions* pOptions = BoundedOptions();
    if (!pOptions)
        return nullptr;
    TIFF* pTiff = TIFFClientOpenExt(kMemoryName, pBuffer->mode, pBuffer, MemRead, MemWrite, MemSeek, MemClose, MemSize,
                                    MemMap, MemUnmap, pOptions);
    TIFFOpenOptionsFree(pOptions);
    return pTiff;
}

} // namespace vq
