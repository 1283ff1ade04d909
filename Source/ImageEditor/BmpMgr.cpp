/*
 * Reads a BMP file or memory block into a buffer, checks its headers against the number of bytes
 * held, and converts it to an image record; in the other direction it writes a record out as a
 * BMP. Loading runs from LoadBmpFileData or LoadFromMemory through CheckBmpData to
 * ConvertToImgStruct, and the palette and pixel pointers are set only when the check succeeds.
 * Saving runs from CreateSaveData to SaveBmpFileData and uses the same header and pointer members,
 * this time pointing into the caller's record. One manager therefore serves one load or one save
 * at a time. The free functions at the end each use a manager of their own.
 */
#include "ImageEditor/BmpMgr.h"

#include "ImageEditor/DibConversion.h"
#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/IO/File.h"
#include "Mac/MacMFC/IO/ReplacingFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace vq {

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kHeadersBytes = kFileHeaderBytes + kInfoHeaderBytes;
// "BM" read as a little-endian number.
constexpr uint16_t kBmpSignature = 0x4D42;

// Assembles the bytes by position, so the result does not depend on the host's byte order or on
// the alignment of p: 42 4D gives 0x4D42.
uint16_t Read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Read32(const uint8_t* p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Reads each field at its file offset. The struct cannot be copied over the 14 bytes, since the
// compiler pads after the 16-bit bfType to align bfSize.
tagBITMAPFILEHEADER ParseFileHeader(const uint8_t* p)
{
    tagBITMAPFILEHEADER header;
    header.bfType = Read16(p);
    header.bfSize = Read32(p + 2);
    header.bfReserved1 = Read16(p + 6);
    header.bfReserved2 = Read16(p + 8);
    header.bfOffBits = Read32(p + 10);
    return header;
}

tagBITMAPINFOHEADER ParseInfoHeader(const uint8_t* p)
{
    tagBITMAPINFOHEADER header{};
    header.biSize = Read32(p);
    header.biWidth = static_cast<int32_t>(Read32(p + 4));
    // The sign matters: FE FF FF FF becomes -2, which marks a top-down picture of two rows.
    header.biHeight = static_cast<int32_t>(Read32(p + 8));
    header.biPlanes = Read16(p + 12);
    header.biBitCount = Read16(p + 14);
    header.biCompression = Read32(p + 16);
    header.biSizeImage = Read32(p + 20);
    header.biXPelsPerMeter = static_cast<int32_t>(Read32(p + 24));
    header.biYPelsPerMeter = static_cast<int32_t>(Read32(p + 28));
    header.biClrUsed = Read32(p + 32);
    header.biClrImportant = Read32(p + 36);
    return header;
}

bool IsKnownBitCount(int nBits)
{
    return nBits == 1 || nBits == 4 || nBits == 8 || nBits == 16 || nBits == 24 || nBits == 32;
}

// Picture rows in reverse order: a top-down file's first row is the top of the picture.
void ReverseRows(IMGSTRUCT* pImg)
{
    const int nHeight = GetHeight(pImg);
    const auto nRowSize = static_cast<size_t>(GetRowSize(pImg));
    std::vector<uint8_t> row(nRowSize);
    // Stops at the middle so that no pair is swapped back. With 5 rows it swaps 0 with 4 and 1
    // with 3, and row 2 stays.
    for (int i = 0; i < nHeight / 2; ++i) {
        uint8_t* pTop = GetLine(pImg, i);
        uint8_t* pBottom = GetLine(pImg, nHeight - 1 - i);
        std::memcpy(row.data(), pTop, nRowSize);
        std::memcpy(pTop, pBottom, nRowSize);
        std::memcpy(pBottom, row.data(), nRowSize);
    }
}

bool IsRegularFile(const char* pszPath)
{
    struct stat status
    {};
    return pszPath && *pszPath && ::stat(pszPath, &status) == 0 && S_ISREG(status.st_mode);
}

// Writes the value's bytes in memory order, without the padding that writing a whole struct would
// include.
template <class T>
void WriteField(CFile& file, T value)
{
    file.Write(&value, sizeof value);
}

// Takes over pImg in every case: the result is either a set that holds the image or null with the
// image freed. The caller must not use pImg afterwards.
tagSETOFIMGSTRUCT* IntoSet(IMGSTRUCT* pImg)
{
    if (!pImg)
        return nullptr;
    tagSETOFIMGSTRUCT* pSet = AllocSetofimgstruct();
    if (!pSet || AddImage(pSet, pImg) != kImgOk) {
        FreeSetofimgstruct(pSet);
        FreeImg(pImg);
        return nullptr;
    }
    // The set holds the block in a shell of its own.
    delete pImg;
    return pSet;
}

} // namespace

CBmpMgr::CBmpMgr() = default;

CBmpMgr::~CBmpMgr() = default;

IMGSTRUCT* CBmpMgr::LoadImgStruct(const char* pszPath, uint16_t* pCompression, int bBlackWhite)
{
    m_nCompression = kBmpUncompressed;
    m_bHeaderRead = false;
    // A device or a pipe would block the read.
    if (!IsRegularFile(pszPath))
        return nullptr;
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite))
        return nullptr;
    bool bValid = false;
    try {
        // The check runs only after a complete read. Closing inside the try lets an error from
        // Close count as a failed load too.
        bValid = LoadBmpFileData(file) && CheckBmpData();
        file.Close();
    } catch (CFileException* pException) {
        pException->Delete();
        file.Abort();
        bValid = false;
    }
    // Reported for refused files as well, so a caller can tell a compressed BMP from other
    // failures. When not even the file header could be read, the caller's variable keeps its
    // value.
    if (m_bHeaderRead && pCompression)
        *pCompression = m_nCompression;
    IMGSTRUCT* pImg = bValid ? ConvertToImgStruct() : nullptr;
    // Must follow the conversion, which reads pixels from this buffer. The record has its own copy
    // by then.
    FreeBuffer();
    return pImg && bBlackWhite ? ConvertToBW(pImg) : pImg;
}

tagSETOFIMGSTRUCT* CBmpMgr::LoadSetOfImgStruct(const char* pszPath, uint16_t* pCompression, int bBlackWhite)
{
    return IntoSet(LoadImgStruct(pszPath, pCompression, bBlackWhite));
}

// Runs the same steps as LoadImgStruct but keeps the buffer, so that ConvertToImgStruct can be
// called afterwards. After a failure the pixel pointer is null and that conversion returns null.
int CBmpMgr::LoadBitmapA(const char* pszPath)
{
    FreeBuffer();
    if (!IsRegularFile(pszPath))
        return 0;
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite))
        return 0;
    int nValid = 0;
    try {
        nValid = LoadBmpFileData(file) && CheckBmpData() ? 1 : 0;
        file.Close();
    } catch (CFileException* pException) {
        pException->Delete();
        file.Abort();
        nValid = 0;
    }
    return nValid;
}

int CBmpMgr::LoadBmpFileData(CFile& file)
{
    FreeBuffer();
    m_bHeaderRead = false;
    const uint64_t nLength = file.GetLength();
    if (nLength < kHeadersBytes)
        return 0;
    uint8_t header[kFileHeaderBytes];
    // The file header is read alone first, so a file of another type is refused after 14 bytes and
    // without allocating for its full length.
    if (file.Read(header, kFileHeaderBytes) != kFileHeaderBytes)
        return 0;
    m_bHeaderRead = true;
    m_fileHeader = ParseFileHeader(header);
    // Only a BMP within the bound is read on.
    if (m_fileHeader.bfType != kBmpSignature || nLength > static_cast<uint64_t>(kMaxBmpFileBytes))
        return 0;
    // The cast cannot lose bits, because the bound of 256 MiB was checked just above.
    if (!AllocBuffer(static_cast<uint32_t>(nLength)))
        return 0;
    std::memcpy(m_pBuffer.get(), header, kFileHeaderBytes);
    const auto nRest = static_cast<uint32_t>(nLength - kFileHeaderBytes);
    if (file.Read(m_pBuffer.get() + kFileHeaderBytes, nRest) != nRest) {
        FreeBuffer();
        return 0;
    }
    // Set only once every byte has arrived. AllocBuffer leaves the count at zero, so a buffer that
    // was only partly filled fails the check in CheckBmpData.
    m_nHeld = static_cast<uint32_t>(nLength);
    return 1;
}

// Copies the bytes, so the caller may release them after the call.
int CBmpMgr::LoadFromMemory(const uint8_t* pBytes, size_t nSize)
{
    FreeBuffer();
    m_nCompression = kBmpUncompressed;
    m_bHeaderRead = pBytes && nSize >= kFileHeaderBytes;
    if (!pBytes || nSize < kHeadersBytes || nSize > static_cast<size_t>(kMaxBmpFileBytes))
        return 0;
    if (!AllocBuffer(static_cast<uint32_t>(nSize)))
        return 0;
    std::memcpy(m_pBuffer.get(), pBytes, nSize);
    m_nHeld = static_cast<uint32_t>(nSize);
    return CheckBmpData();
}

int CBmpMgr::CheckBmpData()
{
    // Cleared first and set again only at the end, so a non-null m_pPixels means that every check
    // below has passed.
    m_pPalette = nullptr;
    m_pPixels = nullptr;
    if (!m_pBuffer || m_nHeld < kHeadersBytes)
        return 0;
    const uint8_t* pFile = m_pBuffer.get();
    m_fileHeader = ParseFileHeader(pFile);
    // A declared size below the bytes held is accepted; later limits use the count actually held,
    // not this field.
    if (m_fileHeader.bfType != kBmpSignature || m_fileHeader.bfSize > m_nHeld)
        return 0;
    m_infoHeader = ParseInfoHeader(pFile + kFileHeaderBytes);
    // Summed in 64 bits, because a biSize near the 32-bit maximum would otherwise wrap to a small
    // offset and pass the comparison.
    const uint64_t nPaletteAt = uint64_t{kFileHeaderBytes} + m_infoHeader.biSize;
    // The palette between the headers and the pixels, the pixels inside the file.
    if (m_infoHeader.biSize < kInfoHeaderBytes || m_fileHeader.bfOffBits < nPaletteAt
        || m_fileHeader.bfOffBits >= m_nHeld)
        return 0;
    m_nPaletteBytes = static_cast<uint32_t>(m_fileHeader.bfOffBits - nPaletteAt);
    m_nPixelBytes = m_nHeld - m_fileHeader.bfOffBits;
    if (m_infoHeader.biCompression != 0) {
        m_nCompression = kBmpCompressed;
        return 0;
    }
    // Widened before the negation, since the smallest 32-bit height has no positive 32-bit
    // counterpart.
    const int64_t nHeight = m_infoHeader.biHeight < 0 ? -int64_t{m_infoHeader.biHeight} : m_infoHeader.biHeight;
    if (!IsKnownBitCount(m_infoHeader.biBitCount) || m_infoHeader.biWidth <= 0 || nHeight == 0 || nHeight > kMaxBmpRows)
        return 0;
    // Every row the header claims must lie in the file.
    if (ImgRowSize(m_infoHeader.biWidth, m_infoHeader.biBitCount) * nHeight > m_nPixelBytes)
        return 0;
    m_pPalette = pFile + nPaletteAt;
    m_pPixels = pFile + m_fileHeader.bfOffBits;
    return 1;
}

// Joins the first 40 header bytes and the palette into one block. A file header longer than 40
// bytes loses its extra part, so the palette is found at offset 40 whatever biSize says. Needs a
// successful CheckBmpData, which sets the palette pointer and size.
uint8_t* CBmpMgr::CreateBitmapInfo() const
{
    auto* pInfo = new (std::nothrow) uint8_t[kInfoHeaderBytes + m_nPaletteBytes];
    if (!pInfo)
        return nullptr;
    std::memcpy(pInfo, &m_infoHeader, kInfoHeaderBytes);
    if (m_nPaletteBytes)
        std::memcpy(pInfo + kInfoHeaderBytes, m_pPalette, m_nPaletteBytes);
    return pInfo;
}

IMGSTRUCT* CBmpMgr::ConvertToImgStruct() const
{
    if (!m_pPixels)
        return nullptr;
    std::unique_ptr<uint8_t[]> pInfo(CreateBitmapInfo());
    if (!pInfo)
        return nullptr;
    auto* pHeader = reinterpret_cast<tagBITMAPINFOHEADER*>(pInfo.get());
    const bool bTopDown = pHeader->biHeight < 0;
    // Only the copy's sign changes, as the allocation and the row swap need a positive height. The
    // held header stays as read, so the conversion can be repeated.
    if (bTopDown)
        pHeader->biHeight = -pHeader->biHeight;
    // Fewer than two palette entries: no polarity to test.
    const auto* pPalette = m_nPaletteBytes >= 2 * sizeof(PALETTE)
                               ? reinterpret_cast<const PALETTE*>(pInfo.get() + kInfoHeaderBytes)
                               : nullptr;
    IMGSTRUCT* pImg = DibToImgC(pHeader, pPalette, m_pPixels);
    if (!pImg)
        return nullptr;
    if (bTopDown)
        ReverseRows(pImg);
    // With the polarity test this makes an 8-bit image the palette's indices when entry 0 is the
    // darker one, else 255 - index; deeper kinds are left as they are.
    if (m_infoHeader.biBitCount >= 2)
        Invert(pImg);
    return pImg;
}

IMGSTRUCT* CBmpMgr::ConvertToBW(IMGSTRUCT* pImg)
{
    if (!pImg)
        return nullptr;
    const int nKind = GetType(pImg);
    if (nKind == kImgBlackWhite)
        return pImg;
    IMGSTRUCT* pBinary = nullptr;
    // Grey is the one kind that is thresholded. For other kinds pBinary stays null, and the source
    // is freed below all the same.
    if (nKind == kImgGrey) {
        pBinary = CreateImg();
        if (pBinary && GRAYToBINARY(pBinary, pImg, OptimalThreshold(pImg)) != kImgOk) {
            delete pBinary;
            pBinary = nullptr;
        }
    }
    FreeImg(pImg);
    return pBinary;
}

int CBmpMgr::SaveSetOfImgStruct(const char* pszPath, const tagSETOFIMGSTRUCT* pSet)
{
    const IMGSTRUCT* pImg = pSet ? GetImage(pSet, 0) : nullptr;
    if (!pszPath || !CreateSaveData(pImg))
        return 0;
    // The file goes to a sibling that replaces an old file only when whole.
    CReplacingFile replacing(pszPath);
    CFile file;
    if (!replacing.IsOpen()
        || !file.Open(replacing.GetTemporaryPath().c_str(),
                      CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return 0;
    try {
        SaveBmpFileData(file);
        // Closed before Commit, so an error reported by Close still keeps the old file from being
        // replaced.
        file.Close();
    } catch (CFileException* pException) {
        // The failure ends at this C-style interface: no exception leaves it, and no partial file.
        pException->Delete();
        file.Abort();
        return 0;
    }
    return replacing.Commit() ? 1 : 0;
}

// Fills the headers and borrows the image's palette and pixels without copying, so the image must
// live until SaveBmpFileData has finished. Any pointers left from an earlier load are replaced.
int CBmpMgr::CreateSaveData(const IMGSTRUCT* pImg)
{
    m_pSaved = nullptr;
    // A 16-bit image has no palette for the header's count to describe: not written.
    if (!pImg || !pImg->info || !pImg->bitmap || GetBitCount(pImg) == 16)
        return 0;
    const uint32_t nBits = GetBitCount(pImg);
    // Rounds each row up to whole 32-bit words. A 24-bit image 10 wide and 5 high has 240 bits per
    // row, (240 + 31) / 32 = 8 words or 32 bytes, and 160 bytes in total.
    const uint64_t nPixelBytes = (uint64_t{nBits} * static_cast<uint64_t>(GetWidth(pImg)) + 31) / 32
                                 * static_cast<uint64_t>(GetHeight(pImg)) * 4;
    // Four bytes for each possible index: 8 bytes at 1 bit, 64 at 4 bits, 1024 at 8 bits, and no
    // palette for deeper images.
    m_nPaletteBytes = nBits < 9 ? 4u << nBits : 0;
    // bfSize is a 32-bit field, so a larger total could not be stated in the header. The 64-bit
    // sum lets the comparison see it.
    if (nPixelBytes + m_nPaletteBytes + kHeadersBytes > 0xFFFFFFFFu)
        return 0;
    m_nPixelBytes = static_cast<uint32_t>(nPixelBytes);
    m_fileHeader = tagBITMAPFILEHEADER{};
    m_fileHeader.bfType = 0x424D;
    m_fileHeader.bfSize = m_nPixelBytes + m_nPaletteBytes + kHeadersBytes;
    m_fileHeader.bfOffBits = m_nPaletteBytes + kHeadersBytes;
    m_nHeld = m_fileHeader.bfSize;
    m_infoHeader = *pImg->info;
    m_pPalette = reinterpret_cast<const uint8_t*>(pImg->info) + kInfoHeaderBytes;
    m_pPixels = pImg->bitmap;
    m_pSaved = pImg;
    return 1;
}

// The order of the writes is the file layout: 14 bytes of file header, 40 of info header, then
// palette and pixels. It matches the bfOffBits computed in CreateSaveData, so a field added or
// moved here would shift the pixels away from that offset.
int CBmpMgr::SaveBmpFileData(CFile& file)
{
    // Reversed, 0x424D's two bytes read "BM".
    file.ReverseWrite(&m_fileHeader.bfType, sizeof m_fileHeader.bfType);
    WriteField(file, m_fileHeader.bfSize);
    WriteField(file, m_fileHeader.bfReserved1);
    WriteField(file, m_fileHeader.bfReserved2);
    WriteField(file, m_fileHeader.bfOffBits);
    WriteField(file, m_infoHeader.biSize);
    WriteField(file, m_infoHeader.biWidth);
    WriteField(file, m_infoHeader.biHeight);
    WriteField(file, m_infoHeader.biPlanes);
    WriteField(file, m_infoHeader.biBitCount);
    WriteField(file, m_infoHeader.biCompression);
    WriteField(file, m_infoHeader.biSizeImage);
    WriteField(file, m_infoHeader.biXPelsPerMeter);
    WriteField(file, m_infoHeader.biYPelsPerMeter);
    WriteField(file, m_infoHeader.biClrUsed);
    WriteField(file, m_infoHeader.biClrImportant);
    if (m_nPaletteBytes)
        file.Write(m_pPalette, m_nPaletteBytes);
    file.Write(m_pPixels, m_nPixelBytes);
    return 1;
}

// Allocation failure gives 0 instead of an exception, since the loaders catch only CFileException.
// The old buffer is released, and the new one counts as empty until its caller sets m_nHeld.
int CBmpMgr::AllocBuffer(uint32_t nBytes)
{
    m_pBuffer.reset(new (std::nothrow) uint8_t[nBytes]);
    m_nHeld = 0;
    return m_pBuffer ? 1 : 0;
}

// The palette and pixel pointers may point into the buffer, so they are cleared together with it.
void CBmpMgr::FreeBuffer()
{
    m_pBuffer.reset();
    m_nHeld = 0;
    m_pPalette = nullptr;
    m_pPixels = nullptr;
}

int CBmpMgr::LoadBitmapFromResource(const char*, const char*)
{
    return 0;
}

// The manager ends with this call, but the returned set does not depend on it, because the
// conversion copied the pixels.
tagSETOFIMGSTRUCT* LoadBmpImage(const char* pszPath, uint16_t* pCompression)
{
    CBmpMgr manager;
    return manager.LoadSetOfImgStruct(pszPath, pCompression, 0);
}

IMGSTRUCT* LoadBmpSingleImage(const char* pszPath, uint16_t* pCompression)
{
    CBmpMgr manager;
    return manager.LoadImgStruct(pszPath, pCompression, 0);
}

tagSETOFIMGSTRUCT* LoadBmpImageBW(const char* pszPath, uint16_t* pCompression)
{
    CBmpMgr manager;
    return manager.LoadSetOfImgStruct(pszPath, pCompression, 1);
}

// Turns the manager's 1 for success into 0 and its 0 into -2, so a non-zero result here means
// failure.
int SaveBmpImage(const char* pszPath, const tagSETOFIMGSTRUCT* pSet)
{
    CBmpMgr manager;
    return manager.SaveSetOfImgStruct(pszPath, pSet) ? 0 : -2;
}

} // namespace vq
