#pragma once
// Pages of TIFF files read into black-and-white image records through libtiff. Scans come from
// anywhere, so every read is bounded (file bytes, pages, sides, memory) and a damaged file fails
// with the reason, never with a partly filled record.

#include "ImageEditor/ImgStruct.h"

#include <cstddef>
#include <cstdint>

namespace vq {

enum class TiffReadError
{
    None,
    CannotOpen,
    // More bytes than a scanned page file can take.
    FileTooLarge,
    NotTiff,
    // The structure or the compressed data is broken.
    Damaged,
    // A layout libtiff cannot turn into pixels.
    Unsupported,
    NoSuchPage,
    // Wider or taller than a scanned page can be.
    ImageTooLarge,
    OutOfMemory,
};

// 1.3 m at 600 dots per inch; anything beyond is not a scan.
constexpr int kMaxTiffSide = 32768;
constexpr size_t kMaxTiffFileBytes = size_t{256} << 20;
// Pages counted at most; a longer chain of directories is taken as damage.
constexpr int kMaxTiffPages = 4096;

// Page nPage (from 1) of the TIFF bytes as a new black-and-white record, a set bit black: grey
// and colour pages are cut at half brightness. The resolution is the file's, or 200 dpi when it
// gives none. *ppImage is null unless the result is None; pPages, when given, receives the
// file's page count (0 when it is no TIFF).
TiffReadError ReadTiffPage(const uint8_t* pData, size_t nSize, int nPage, IMGSTRUCT** ppImage, int* pPages);
// The same from a file, which must be a regular file of at most kMaxTiffFileBytes.
TiffReadError ReadTiffFilePage(const char* pszPath, int nPage, IMGSTRUCT** ppImage, int* pPages);
// The number of pages of a TIFF file.
TiffReadError CountTiffFilePages(const char* pszPath, int* pPages);

} // namespace vq
