#pragma once
// Multi-page image files on image sets: loaders that fill a set from a TIFF file, a TIFF in
// memory or a BMP file, unchanged or reduced to black and white, and savers that write a set as
// a multi-page TIFF (four compressions) or its first image as a BMP. The "Comp" loaders try the
// file as a BMP first and report what they read; the others read TIFF only.
//
// A loader answers a new set or null, and leaves nothing allocated when it fails: one page that
// cannot be read fails the whole file. A saver that meets a page the TIFF writer refuses, or a
// failing write, answers -4 and leaves an old file of that name as it was.

#include "ImageEditor/ImgStruct.h"

#include <cstdint>

namespace vq {

struct tagSETOFIMGSTRUCT;

// Save format codes beyond the TIFF Compression values: 40 with a variant in the high word.
constexpr int kSaveTiffNone = 40;
constexpr int kSaveTiffPackBits = 65576;
constexpr int kSaveTiffGroup4 = 262184;
constexpr int kSaveTiffLzw = 524328;
constexpr int kSaveBmp = 1024;

// The threshold a black-and-white loader uses for a page, asked of the user when the loader was
// asked to; without an asker installed the starting value is kept.
using ThresholdAsker = int (*)(int nThreshold);
// Installs the asker (the window layer's threshold dialog) and answers the previous one.
ThresholdAsker SetThresholdAsker(ThresholdAsker asker);
// The installed asker's answer, or nThreshold without one.
int RequestThreshold(int nThreshold);

tagSETOFIMGSTRUCT* LoadSetofimgstruct(const char* pszPath);
tagSETOFIMGSTRUCT* ReadSetofimgstruct(const uint8_t* pBytes, int nLength);
tagSETOFIMGSTRUCT* LoadSetofimgstructComp(const char* pszPath, uint16_t* pCompression);
tagSETOFIMGSTRUCT* LoadSetofimgstructBW(const char* pszPath, int bAsk);
tagSETOFIMGSTRUCT* ReadSetofimgstructBW(const uint8_t* pBytes, int nLength);
tagSETOFIMGSTRUCT* LoadSetofimgstructCompBW(const char* pszPath, uint16_t* pCompression, int bAsk);
tagSETOFIMGSTRUCT* LoadMultipleImg(const char* pszPath, int bAsk);
tagSETOFIMGSTRUCT* LoadMultipleImgComp(const char* pszPath, uint16_t* pCompression);
tagSETOFIMGSTRUCT* LoadMultipleImgCompBW(const char* pszPath, int bAsk, uint16_t* pCompression);
// The first page of a TIFF file in black and white (a grey page at its optimal threshold);
// null for another kind.
IMGSTRUCT* LoadImg(const char* pszPath);

// 0; -1 (Group 4) or -5 (the others) when the file cannot be created; -4 as above.
int SaveSetofimgstructG4(const char* pszPath, const tagSETOFIMGSTRUCT* pSet);
int SaveSetofimgstructNONE(const char* pszPath, const tagSETOFIMGSTRUCT* pSet);
int SaveSetofimgstructLZW(const char* pszPath, const tagSETOFIMGSTRUCT* pSet);
int SaveSetofimgstructPACKBITS(const char* pszPath, const tagSETOFIMGSTRUCT* pSet);
// 0, or -2 when not written.
int SaveSetofimgstructBMPUNCOMPRESSED(const char* pszPath, const tagSETOFIMGSTRUCT* pSet);
// The set as a TIFF in memory (free it with FreeTIFFBuffer), or null.
uint8_t* WriteSetofimgstructG4(const tagSETOFIMGSTRUCT* pSet, int* pLength);
uint8_t* WriteSetofimgstructNONE(const tagSETOFIMGSTRUCT* pSet, int* pLength);
uint8_t* WriteSetofimgstructLZW(const tagSETOFIMGSTRUCT* pSet, int* pLength);
uint8_t* WriteSetofimgstructPACKBITS(const tagSETOFIMGSTRUCT* pSet, int* pLength);
// With the software text "NEVRA", by save format code; -4 for a code no format has.
int SaveMultipleImg(const char* pszPath, const tagSETOFIMGSTRUCT* pSet, int nCode);
int SaveMultipleImgArray(const char* pszPath, IMGSTRUCT* const* ppImages, unsigned nCount, int nCode);
// With "NEVRA": no compression for code 40, Group 4 for every other code.
int SaveImg(const char* pszPath, const IMGSTRUCT* pImg, int nCode);

} // namespace vq
