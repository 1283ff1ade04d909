/*
 * Decodes one page of a TIFF held in memory into a black-and-white record, or only counts the
 * pages. File calls first load the whole file into a vector and then take the same path as memory
 * calls. That path checks size and signature, opens libtiff over the bytes through client
 * functions, walks the directories to count them, steps back to the wanted page and converts it in
 * bands of rows. Failures come back as a TiffReadError, and the caller's image pointer is set only
 * once a page is complete.
 */
#include "ImageEditor/TiffPages.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace vq {

namespace {

// libtiff allocates no more than this at once for a damaged file's claims.
constexpr tmsize_t kTiffMaxAlloc = tmsize_t{256} << 20;
// Rows converted at a time, so that a tall page needs no whole-page colour buffer.
constexpr uint32_t kTiffBandRows = 64;
// Beyond this the file's resolution is taken as missing.
constexpr double kTiffMaxDpi = 100000.0;

// The bytes libtiff reads through its client functions.
struct TiffMemory
{
    // Borrowed, never freed here: the bytes and this struct must both outlive the TIFF handle that
    // reads through them.
    const uint8_t* pData;
    toff_t nSize;
    toff_t nPos;
};

tmsize_t TiffMemRead(thandle_t h, void* pBuf, tmsize_t n)
{
    auto* m = static_cast<TiffMemory*>(h);
    // Also keeps the subtraction below from wrapping, since the position is then below the size.
    // With 100 bytes and the position at 95, a request for 10 copies 5.
    if (n <= 0 || m->nPos >= m->nSize)
        return 0;
    const toff_t nCount = std::min<toff_t>(static_cast<toff_t>(n), m->nSize - m->nPos);
    std::memcpy(pBuf, m->pData + m->nPos, static_cast<size_t>(nCount));
    m->nPos += nCount;
    return static_cast<tmsize_t>(nCount);
}

tmsize_t TiffMemWrite(thandle_t, void*, tmsize_t)
{
    // The handle is opened for reading only, so this just fills the slot libtiff requires and
    // reports nothing written.
    return 0;
}

toff_t TiffMemSeek(thandle_t h, toff_t nOffset, int nWhence)
{
    auto* m = static_cast<TiffMemory*>(h);
    toff_t nBase = 0;
    if (nWhence == SEEK_CUR)
        nBase = m->nPos;
    else if (nWhence == SEEK_END)
        nBase = m->nSize;
    else if (nWhence != SEEK_SET)
        return static_cast<toff_t>(-1);
    // Offsets arrive unsigned; a move before the start wraps and is refused like one past the end.
    const toff_t nTo = nBase + nOffset;
    if (nTo < nBase && nWhence != SEEK_SET)
        return static_cast<toff_t>(-1);
    // The end itself is allowed: a position equal to the size is valid, and the next read there
    // returns 0.
    if (nTo > m->nSize)
        return static_cast<toff_t>(-1);
    m->nPos = nTo;
    return nTo;
}

int TiffMemClose(thandle_t)
{
    return 0;
}

toff_t TiffMemSize(thandle_t h)
{
    return static_cast<TiffMemory*>(h)->nSize;
}

int TiffMemMap(thandle_t, void**, toff_t*)
{
    // Zero declines mapping, so libtiff fetches its data through TiffMemRead.
    return 0;
}

void TiffMemUnmap(thandle_t, void*, toff_t) {}

// libtiff's messages go nowhere: a damaged scan is reported by the result, not on the console.
int TiffQuiet(TIFF*, void*, const char*, const char*, va_list)
{
    // A nonzero result marks the message as handled, which keeps libtiff from passing it on to its
    // process-wide handlers.
    return 1;
}

struct TiffCloser
{
    void operator()(TIFF* p) const { TIFFClose(p); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// The handle keeps the address of memory, so the caller must declare memory before the handle and
// not move it while the handle lives.
TiffHandle OpenTiffMemory(TiffMemory& memory)
{
    TIFFOpenOptions* pOptions = TIFFOpenOptionsAlloc();
    if (!pOptions)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(pOptions, kTiffMaxAlloc);
    TIFFOpenOptionsSetErrorHandlerExtR(pOptions, TiffQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(pOptions, TiffQuiet, nullptr);
    // The "m" in the mode turns memory mapping off.
    TIFF* p = TIFFClientOpenExt("memory", "rm", &memory, TiffMemRead, TiffMemWrite, TiffMemSeek, TiffMemClose,
                                TiffMemSize, TiffMemMap, TiffMemUnmap, pOptions);
    // libtiff has taken over the option values by now, so they are freed whether or not the open
    // succeeded.
    TIFFOpenOptionsFree(pOptions);
    return TiffHandle(p);
}

bool LooksLikeTiff(const uint8_t* pData, size_t nSize)
{
    // Eight bytes is the length of a classic TIFF header; only the first four are compared, the
    // byte order and then 42 (classic) or 43 (BigTIFF) in that order.
    if (nSize < 8)
        return false;
    const bool bIntel = pData[0] == 'I' && pData[1] == 'I' && pData[2] == 42 && pData[3] == 0;
    const bool bMotorola = pData[0] == 'M' && pData[1] == 'M' && pData[2] == 0 && pData[3] == 42;
    const bool bBigIntel = pData[0] == 'I' && pData[1] == 'I' && pData[2] == 43 && pData[3] == 0;
    const bool bBigMotorola = pData[0] == 'M' && pData[1] == 'M' && pData[2] == 0 && pData[3] == 43;
    return bIntel || bMotorola || bBigIntel || bBigMotorola;
}

// Counts the directories from the first, stopping at kMaxTiffPages; -1 past it.
int CountDirectories(TIFF* pTiff)
{
    // Starts at 1 because opening has already read the first directory. The walk leaves another
    // directory current, so the caller must select its page afterwards.
    int nPages = 1;
    while (TIFFReadDirectory(pTiff)) {
        if (++nPages > kMaxTiffPages)
            return -1;
    }
    return nPages;
}

int DotsPerMetre(TIFF* pTiff, ttag_t tag)
{
    float fValue = 0.0f;
    uint16_t nUnit = RESUNIT_INCH;
    if (!TIFFGetField(pTiff, tag, &fValue))
        return kDefaultDotsPerMetre;
    // Supplies inches when the file has no unit tag.
    TIFFGetFieldDefaulted(pTiff, TIFFTAG_RESOLUTIONUNIT, &nUnit);
    double dDpi = fValue;
    if (nUnit == RESUNIT_CENTIMETER)
        dDpi *= 2.54;
    else if (nUnit != RESUNIT_INCH)
        return kDefaultDotsPerMetre;
    // Applied after the unit conversion and before rounding, so that lround gets a finite number
    // of moderate size.
    if (!std::isfinite(dDpi) || dDpi < 1.0 || dDpi > kTiffMaxDpi)
        return kDefaultDotsPerMetre;
    // An inch is 0.0254 m: 200 dpi gives 7874 dots per metre, and 80 dots per centimetre become
    // 203.2 dpi and so 8000.
    return static_cast<int>(std::lround(dDpi / 0.0254));
}

// Ends libtiff's RGBA state on every return path. bBegun stays false until the begin call
// succeeds, so a state never set up is not ended.
struct RgbaImage
{
    TIFFRGBAImage img{};
    bool bBegun = false;
    ~RgbaImage()
    {
        if (bBegun)
            TIFFRGBAImageEnd(&img);
    }
};

// The current directory's pixels into a new black-and-white record.
TiffReadError ConvertPage(TIFF* pTiff, IMGSTRUCT** ppImage)
{
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    if (!TIFFGetField(pTiff, TIFFTAG_IMAGEWIDTH, &nWidth) || !TIFFGetField(pTiff, TIFFTAG_IMAGELENGTH, &nHeight)
        || nWidth == 0 || nHeight == 0)
        return TiffReadError::Damaged;
    if (nWidth > static_cast<uint32_t>(kMaxTiffSide) || nHeight > static_cast<uint32_t>(kMaxTiffSide))
        return TiffReadError::ImageTooLarge;
    // libtiff writes its reason here and expects room for 1024 characters; the text is dropped and
    // only the result code is returned.
    char szMessage[1024] = {};
    if (!TIFFRGBAImageOK(pTiff, szMessage))
        return TiffReadError::Unsupported;
    RgbaImage rgba;
    // Stopping at the first decoding error: a page with damaged data is refused, not shown in part.
    if (!TIFFRGBAImageBegin(&rgba.img, pTiff, 1, szMessage))
        return TiffReadError::Unsupported;
    rgba.bBegun = true;
    // Must follow the begin call, which resets this field to bottom-left; without it the rows
    // would arrive bottom up.
    rgba.img.req_orientation = ORIENTATION_TOPLEFT;

    std::vector<uint32_t> band;
    IMGSTRUCT* pImage = nullptr;
    try {
        // At most 32768 x 64 pixels of 4 bytes, 8 MiB, however tall the page.
        band.resize(static_cast<size_t>(nWidth) * kTiffBandRows);
    } catch (const std::bad_alloc&) {
        return TiffReadError::OutOfMemory;
    }
    pImage = NewImgBW(static_cast<int>(nHeight), static_cast<int>(nWidth));
    if (!pImage)
        return TiffReadError::OutOfMemory;
    // All white to begin with; the loop below only ever sets black bits.
    std::memset(pImage->bitmap, 0, static_cast<size_t>(GetImgBitmapSize(pImage)));
    for (uint32_t nTop = 0; nTop < nHeight; nTop += kTiffBandRows) {
        // The last band may be shorter: a page of 100 rows is read as 64 and then 36.
        const uint32_t nRows = std::min(kTiffBandRows, nHeight - nTop);
        rgba.img.row_offset = static_cast<int>(nTop);
        rgba.img.col_offset = 0;
        if (!TIFFRGBAImageGet(&rgba.img, band.data(), nWidth, nRows)) {
            // The record is a bare pointer until it is handed over, so any return added between
            // its creation and the end must free it too.
            FreeImg(pImage);
            return TiffReadError::Damaged;
        }
        for (uint32_t r = 0; r < nRows; ++r) {
            const uint32_t* pSource = band.data() + static_cast<size_t>(r) * nWidth;
            uint8_t* pRow = GetLine(pImage, static_cast<int>(nTop + r));
            for (uint32_t x = 0; x < nWidth; ++x) {
                const uint32_t p = pSource[x];
                // Weighted brightness from 0 to 255, alpha ignored. Pure red gives 76 and turns
                // black, pure green gives 149 and stays white.
                const uint32_t nLuma = (TIFFGetR(p) * 299 + TIFFGetG(p) * 587 + TIFFGetB(p) * 114) / 1000;
                if (nLuma < 128)
                    pRow[x >> 3] = static_cast<uint8_t>(pRow[x >> 3] | (0x80u >> (x & 7)));
            }
        }
    }
    SetXres_DPM(pImage, DotsPerMetre(pTiff, TIFFTAG_XRESOLUTION));
    SetYres_DPM(pImage, DotsPerMetre(pTiff, TIFFTAG_YRESOLUTION));
    *ppImage = pImage;
    return TiffReadError::None;
}

bool ReadFileBytes(const char* pszPath, std::vector<uint8_t>& bytes, TiffReadError& error)
{
    // The default reason for each plain return of false below; other causes overwrite it first.
    error = TiffReadError::CannotOpen;
    if (!pszPath || !*pszPath)
        return false;
    std::error_code ec;
    // A device or a pipe named by a score would block the read.
    if (!std::filesystem::is_regular_file(pszPath, ec))
        return false;
    const auto nSize = std::filesystem::file_size(pszPath, ec);
    if (ec)
        return false;
    if (nSize > kMaxTiffFileBytes) {
        error = TiffReadError::FileTooLarge;
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(pszPath, "rb"), std::fclose);
    if (!file)
        return false;
    try {
        // An empty file passes with no bytes and is then refused as NotTiff by ReadTiffPage.
        bytes.resize(static_cast<size_t>(nSize));
    } catch (const std::bad_alloc&) {
        error = TiffReadError::OutOfMemory;
        return false;
    }
    // A file that grew since its size was asked is read only up to that size.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return false;
    error = TiffReadError::None;
    return true;
}

} // namespace

TiffReadError ReadTiffPage(const uint8_t* pData, size_t nSize, int nPage, IMGSTRUCT** ppImage, int* pPages)
{
    if (ppImage)
        *ppImage = nullptr;
    if (pPages)
        *pPages = 0;
    // Tested before the signature, so oversized data is reported as too large whatever it holds.
    if (nSize > kMaxTiffFileBytes)
        return TiffReadError::FileTooLarge;
    if (!pData || !LooksLikeTiff(pData, nSize))
        return TiffReadError::NotTiff;
    TiffMemory memory{pData, static_cast<toff_t>(nSize), 0};
    TiffHandle tiff = OpenTiffMemory(memory);
    if (!tiff)
        return TiffReadError::Damaged;
    const int nPages = CountDirectories(tiff.get());
    if (nPages < 0)
        return TiffReadError::Damaged;
    if (pPages)
        *pPages = nPages;
    // A null ppImage asks for the count alone, so nPage is not looked at.
    if (!ppImage)
        return TiffReadError::None;
    if (nPage < 1 || nPage > nPages)
        return TiffReadError::NoSuchPage;
    // Directories count from 0, pages from 1; the check above keeps the index between 0 and 4095.
    if (!TIFFSetDirectory(tiff.get(), static_cast<tdir_t>(nPage - 1)))
        return TiffReadError::Damaged;
    return ConvertPage(tiff.get(), ppImage);
}

TiffReadError ReadTiffFilePage(const char* pszPath, int nPage, IMGSTRUCT** ppImage, int* pPages)
{
    // Cleared here as well, since a failed file read returns before ReadTiffPage can do it.
    if (ppImage)
        *ppImage = nullptr;
    if (pPages)
        *pPages = 0;
    std::vector<uint8_t> bytes;
    TiffReadError error = TiffReadError::None;
    if (!ReadFileBytes(pszPath, bytes, error))
        return error;
    return ReadTiffPage(bytes.data(), bytes.size(), nPage, ppImage, pPages);
}

TiffReadError CountTiffFilePages(const char* pszPath, int* pPages)
{
    // Page 0 is harmless here, because the null image pointer ends the call before the page number
    // is checked.
    return ReadTiffFilePage(pszPath, 0, nullptr, pPages);
}

} // namespace vq
