#pragma once
// Windows BMP files read into image records, unchanged or reduced to black and white, and the
// first image of a set written as an uncompressed BMP.
//
// Reading is bounded and checked before any pixel is touched: a regular file whose 14-byte
// header says "BM" and whose length is at most 256 MiB is read whole; then a header of at least
// 40 bytes, the pixel data after it and the palette inside the file, a known bit count, a
// positive width, a height (either sign) of at most 32,768 rows and rows that fit the pixel data
// are required. Top-down files are stored bottom-up like every record. The file road and
// LoadFromMemory share the checks.

#include "ImageEditor/ImgStruct.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vq {

class CFile;
struct tagSETOFIMGSTRUCT;

// The compression report of a BMP read: uncompressed, or a file declaring compression (refused).
constexpr uint16_t kBmpUncompressed = 1024;
constexpr uint16_t kBmpCompressed = 1025;
constexpr int64_t kMaxBmpFileBytes = int64_t{256} << 20;
constexpr int kMaxBmpRows = 32768;

// The 14-byte file header, as numbers.
struct tagBITMAPFILEHEADER
{
    uint16_t bfType = 0;
    uint32_t bfSize = 0;
    uint16_t bfReserved1 = 0;
    uint16_t bfReserved2 = 0;
    uint32_t bfOffBits = 0;
};

class CBmpMgr
{
public:
    CBmpMgr();
    ~CBmpMgr();
    CBmpMgr(const CBmpMgr&) = delete;
    CBmpMgr& operator=(const CBmpMgr&) = delete;

    // The file's image as a new heap record (reduced to black and white with bBlackWhite), or
    // null; the report is stored whenever the file could be read.
    IMGSTRUCT* LoadImgStruct(const char* pszPath, uint16_t* pCompression, int bBlackWhite);
    tagSETOFIMGSTRUCT* LoadSetOfImgStruct(const char* pszPath, uint16_t* pCompression, int bBlackWhite);
    // 1 when the file is a valid uncompressed BMP, which the manager then holds.
    int LoadBitmapA(const char* pszPath);
    // Reads an open file: its header, then, for a "BM" file within the bound, the rest. 1 when
    // the whole file is held; 0 otherwise (m_bHeaderRead tells whether the header was read).
    int LoadBmpFileData(CFile& file);
    // Holds a copy of the bytes and checks them: 1 for a valid uncompressed BMP.
    int LoadFromMemory(const uint8_t* pBytes, size_t nSize);
    int CheckBmpData();
    // The 40-byte header followed by the palette; the caller deletes it.
    uint8_t* CreateBitmapInfo() const;
    IMGSTRUCT* ConvertToImgStruct() const;
    // The record itself at 1 bit; a new 1-bit record for 8-bit grey (thresholded at its optimal
    // threshold; the grey record freed); null for any other kind (the record freed).
    static IMGSTRUCT* ConvertToBW(IMGSTRUCT* pImg);
    // 1 when the set's first image was written; 0 when there is none, it is 16-bit, or the file
    // cannot be created or written whole (an old file there then stays as it was).
    int SaveSetOfImgStruct(const char* pszPath, const tagSETOFIMGSTRUCT* pSet);
    int CreateSaveData(const IMGSTRUCT* pImg);
    // Writes the prepared file; a failing write throws the file's CFileException.
    int SaveBmpFileData(CFile& file);
    int AllocBuffer(uint32_t nBytes);
    void FreeBuffer();
    int LoadBitmapFromResource(const char* pszName, const char* pszType);

    uint16_t GetCompression() const { return m_nCompression; }

private:
    std::unique_ptr<uint8_t[]> m_pBuffer;
    uint32_t m_nHeld = 0;
    tagBITMAPFILEHEADER m_fileHeader;
    tagBITMAPINFOHEADER m_infoHeader{};
    const uint8_t* m_pPalette = nullptr;
    const uint8_t* m_pPixels = nullptr;
    uint32_t m_nPaletteBytes = 0;
    uint32_t m_nPixelBytes = 0;
    uint16_t m_nCompression = kBmpUncompressed;
    // Whether the last read got as far as the file header.
    bool m_bHeaderRead = false;
    // Saving: the image written.
    const IMGSTRUCT* m_pSaved = nullptr;
};

tagSETOFIMGSTRUCT* LoadBmpImage(const char* pszPath, uint16_t* pCompression);
IMGSTRUCT* LoadBmpSingleImage(const char* pszPath, uint16_t* pCompression);
tagSETOFIMGSTRUCT* LoadBmpImageBW(const char* pszPath, uint16_t* pCompression);
// 0 when written, -2 when not.
int SaveBmpImage(const char* pszPath, const tagSETOFIMGSTRUCT* pSet);

} // namespace vq
