#pragma once
// TIFF pages read into image records and records written as TIFF pages, on files and on memory,
// one page at a time or through a handler opened once for a multi-page file. libtiff decodes
// and encodes; its errors and warnings reach the library's warning handler at levels 1 and 2
// through hooks that every entry point but LoadTIFF installs as libtiff's process-wide handlers.
//
// Reading keeps the bounds of scanned pages: regular files of at most 256 MiB (memory alike),
// at most 4,096 pages, 32,768 pixels a side, and no single libtiff allocation above 256 MiB.
// Pages of 1 bit become black-and-white records (a set bit black); pages of 8 bits a sample
// grey (1 sample), 16-bit (2), 24-bit (3) or 32-bit (4) records, samples in file order; palette
// pages keep their indices over the grey ramp. Tiled pages are refused.
//
// Writing takes 1-bit and 8-bit grey records, one strip a page, with the software text, the date
// and the resolution in dots per inch (no unit written). Every write, directory and close is
// checked; a failure answers -4.

#include "ImageEditor/ImgStruct.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>

struct tiff;

namespace vq {

// Compression values of the writers (the TIFF Compression tag).
constexpr uint16_t kTiffNone = 1;
constexpr uint16_t kTiffGroup4 = 4;
constexpr uint16_t kTiffLzw = 5;
constexpr uint16_t kTiffPackBits = 32773;

constexpr int64_t kMaxTiffBytes = int64_t{256} << 20;
constexpr int kMaxTiffDirectories = 4096;
constexpr int kMaxTiffPixelsASide = 32768;
// A memory buffer for writing starts with and grows by this many bytes.
constexpr int kTiffBufferStep = 65536;

// The client data of a TIFF in memory.
struct tagMEMORYBUFFER
{
    // Owned when writing; the caller's bytes when reading.
    uint8_t* start = nullptr;
    // Bytes allocated (writing) or bytes of TIFF data (reading).
    int64_t size = 0;
    uint8_t* position = nullptr;
    // "r" or "w".
    const char* mode = "r";
    // Writing: the length of the TIFF data so far.
    int64_t endMark = 0;
    // A write that found no memory: the TIFF in the buffer is not whole.
    bool failed = false;
};

struct tagTIFFHANDLER
{
    ::tiff* tiff = nullptr;
    uint32_t writing = 0;
    // Null for a file.
    tagMEMORYBUFFER* memory = nullptr;
    // Directories stepped through, against kMaxTiffDirectories.
    int directory = 0;
};

// The first page of a file; -5 when it cannot be opened. LoadTIFF leaves libtiff's handlers.
int LoadTIFF(const char* pszPath, IMGSTRUCT* pImg);
int LoadTIFFG4(const char* pszPath, IMGSTRUCT* pImg);
// The first page of nLength bytes; -5 when libtiff cannot open them.
int ReadTIFF(const uint8_t* pBytes, int nLength, IMGSTRUCT* pImg);
int ReadTIFFG4(const uint8_t* pBytes, int nLength, IMGSTRUCT* pImg);
// The handler's current page into an empty record: 0, -1 without memory, -4 for a page this
// reader does not take or whose data libtiff cannot decode (the record then holds nothing).
int GetTIFF(tagTIFFHANDLER* pHandler, IMGSTRUCT* pImg);
// 1 with the current page's Compression stored, 0 when the page has none (nothing stored).
int TIFFGetCompression(tagTIFFHANDLER* pHandler, uint16_t* pCompression);

// One page to a file: 0, -5 when it cannot be created, -4 when the page or a write fails (an old
// file of that name then stays as it was).
int SaveTIFFG4(const char* pszPath, const IMGSTRUCT* pImg);
int SaveTIFFNONE(const char* pszPath, const IMGSTRUCT* pImg);
int SaveTIFFLZW(const char* pszPath, const IMGSTRUCT* pImg);
int SaveTIFFPACKBITS(const char* pszPath, const IMGSTRUCT* pImg);
// One page to memory; the bytes (free them with FreeTIFFBuffer) or null.
uint8_t* WriteTIFFG4(int* pLength, const IMGSTRUCT* pImg);
uint8_t* WriteTIFFNONE(int* pLength, const IMGSTRUCT* pImg);
uint8_t* WriteTIFFLZW(int* pLength, const IMGSTRUCT* pImg);
uint8_t* WriteTIFFPACKBITS(int* pLength, const IMGSTRUCT* pImg);
void FreeTIFFBuffer(uint8_t* pBytes);
// The software text of every page written from now on; at most 256 characters are kept.
void SetTIFFComment(const char* pszText);
const char* GetTIFFComment();

// Handlers; null when the file or bytes cannot be opened.
tagTIFFHANDLER* OpenTIFFFileRead(const char* pszPath);
tagTIFFHANDLER* OpenTIFFFileWrite(const char* pszPath);
tagTIFFHANDLER* OpenTIFFBufferRead(const uint8_t* pBytes, int nLength);
tagTIFFHANDLER* OpenTIFFBufferWrite();
// Reading: 1 when there is another page (now current), 0 at the end, -4 past 4,096 pages or
// for a writing handler.
int NextTIFFImage(tagTIFFHANDLER* pHandler);
// The image as the current page, then its directory: 0, or -4 (nothing of the page written).
int SendTIFFG4(tagTIFFHANDLER* pHandler, const IMGSTRUCT* pImg);
int SendTIFFNONE(tagTIFFHANDLER* pHandler, const IMGSTRUCT* pImg);
int SendTIFFLZW(tagTIFFHANDLER* pHandler, const IMGSTRUCT* pImg);
int SendTIFFPACKBITS(tagTIFFHANDLER* pHandler, const IMGSTRUCT* pImg);
// Closes libtiff's handle: 0, or -4 when the last write of a writing handler failed. A writing
// memory handler stays for GetTIFFBuffer; every other handler is freed.
int CloseTIFF(tagTIFFHANDLER* pHandler);
// After CloseTIFF of a writing memory handler: the TIFF's bytes and length, the handler freed.
// Null for a reading handler (warning "buffer pas en ecriture") or a TIFF that is not whole.
uint8_t* GetTIFFBuffer(tagTIFFHANDLER* pHandler, int* pLength);

tagMEMORYBUFFER* AllocBuffer(int nSize);
// Resizes the bytes keeping the position's offset; false (the old bytes kept) without memory.
bool ReallocBuffer(tagMEMORYBUFFER* pBuffer, int64_t nSize);
void FreeBuffer(tagMEMORYBUFFER* pBuffer);
tiff* TIFFMemOpen(tagMEMORYBUFFER* pBuffer, const char* pszMode);

// libtiff's error and warning handlers: warnings of levels 1 and 2.
void MyTIFFError(const char* pszModule, const char* pszFormat, va_list args);
void MyTIFFWarning(const char* pszModule, const char* pszFormat, va_list args);

} // namespace vq
