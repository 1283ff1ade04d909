/*
 * Moves sets of images between memory and multi-page files. The TIFF loaders of sets open a
 * handler and hand it to one page loop, which reads each page, keeps it as it is or reduces it to
 * black and white, stores it in the set and closes the handler itself. The TIFF savers of sets
 * share one routine that sends the pages in order through a compression-specific function, into a
 * replacement file or a memory buffer. The threshold asker is state shared by the whole program:
 * one installed asker serves each loader that is told to ask.
 */
#include "ImageEditor/MultiPageFiles.h"

#include "ImageEditor/BmpMgr.h"
#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/TiffIO.h"
#include "Mac/MacMFC/IO/ReplacingFile.h"

#include <algorithm>
#include <cstdio>

namespace vq {

namespace {

constexpr const char* kSavedSoftware = "NEVRA";

ThresholdAsker g_thresholdAsker = nullptr;

// Every page of the handler's file, each made by page() from the page read; null when one
// fails. The handler is closed.
template <class PageFn>
tagSETOFIMGSTRUCT* PageLoop(tagTIFFHANDLER* pHandler, PageFn page)
{
    // The loaders pass the result of their open call straight in, so a file that did not open ends
    // here as a null set.
    if (!pHandler)
        return nullptr;
    tagSETOFIMGSTRUCT* pSet = AllocSetofimgstruct();
    int nStep = 1;
    while (pSet && nStep == 1) {
        // Fresh structs on each turn: once AddImage succeeds the pixels belong to the set, and
        // pointers left from the last page must not reach the free below.
        IMGSTRUCT read{};
        IMGSTRUCT kept{};
        // The tests run left to right: page() sees only a page that was read, AddImage only one
        // that was made. Freeing kept covers a page made but not stored. After Unchanged, kept and
        // read hold the same pixels, so freeing read as well would release them twice.
        if (GetTIFF(pHandler, &read) != kImgOk || !page(read, kept) || AddImage(pSet, &kept) != kImgOk) {
            FreeImgstruct(&kept);
            FreeSetofimgstruct(pSet);
            pSet = nullptr;
            break;
        }
        // 1 means another page is ready to be read, a negative value a failure, and anything else
        // the end of the file.
        nStep = NextTIFFImage(pHandler);
    }
    // Past the bound of pages, the file counts as damaged.
    if (nStep < 0) {
        FreeSetofimgstruct(pSet);
        pSet = nullptr;
    }
    CloseTIFF(pHandler);
    return pSet;
}

// The page as it was read.
bool Unchanged(IMGSTRUCT& read, IMGSTRUCT& kept)
{
    // The struct copy shares the pixels, so they now belong to kept and read must not be freed
    // afterwards.
    kept = read;
    return true;
}

// The page in black and white: grey at its optimal threshold (or the user's), colour and 16-bit
// through grey; false (everything freed) for palette colour, 4 bits and failures.
bool BlackAndWhite(IMGSTRUCT& read, IMGSTRUCT& kept, bool bAsk)
{
    const int nKind = GetType(&read);
    // Already two-valued, so the page is passed on and no threshold is computed or asked for.
    if (nKind == kImgBlackWhite) {
        kept = read;
        return true;
    }
    IMGSTRUCT grey{};
    int nResult = kImgNotHandled;
    switch (nKind) {
    case kImgGrey:
        // Grey needs no conversion and the pixels just change hands. Emptying read keeps the
        // FreeImgstruct after the switch from releasing what grey now holds.
        grey = read;
        read = IMGSTRUCT{};
        nResult = kImgOk;
        break;
    case kImgRgb:
        nResult = COLOR24ToGRAY(&grey, &read);
        break;
    case kImgRgb32:
        nResult = COLOR32ToGRAY(&grey, &read);
        break;
    case kImg16:
        nResult = GRAY16ToGRAY(&grey, &read);
        break;
    default:
        break;
    }
    FreeImgstruct(&read);
    if (nResult != kImgOk)
        return false;
    int nThreshold = OptimalThreshold(&grey);
    // Asked page by page: a file with three grey pages asks three times, each time starting from
    // that page's own optimal value.
    if (bAsk)
        nThreshold = RequestThreshold(nThreshold);
    // The asker may answer any int. Clamping first turns 300 into 255, where the bare cast would
    // wrap it to 44.
    nResult = GRAYToBINARY(&kept, &grey, static_cast<unsigned char>(std::clamp(nThreshold, 0, 255)));
    FreeImgstruct(&grey);
    return nResult == kImgOk;
}

tagSETOFIMGSTRUCT* LoadUnchanged(tagTIFFHANDLER* pHandler)
{
    return PageLoop(pHandler, Unchanged);
}

tagSETOFIMGSTRUCT* LoadBlackAndWhite(tagTIFFHANDLER* pHandler, int bAsk)
{
    return PageLoop(pHandler,
                    [bAsk](IMGSTRUCT& read, IMGSTRUCT& kept) { return BlackAndWhite(read, kept, bAsk != 0); });
}

// The BMP attempt, then the TIFF with its first page's compression reported.
tagTIFFHANDLER* OpenCompTiff(const char* pszPath, uint16_t* pCompression)
{
    // Called once the BMP loader has given nothing for the path. The compression is taken right
    // after opening, before PageLoop moves to later pages; when the open fails, pCompression is
    // not written here.
    tagTIFFHANDLER* pHandler = OpenTIFFFileRead(pszPath);
    if (pHandler)
        TIFFGetCompression(pHandler, pCompression);
    return pHandler;
}

using SendFn = int (*)(tagTIFFHANDLER*, const IMGSTRUCT*);

// Every image of the set in order, then the handler closed (kept for its buffer when writing to
// memory): 0, or -4 at the first page refused or write failed.
int SendAll(tagTIFFHANDLER* pHandler, const tagSETOFIMGSTRUCT* pSet, SendFn send)
{
    int nResult = kImgOk;
    // The first failing page stops the loop. An empty set sends nothing, but its handler is still
    // closed.
    for (int i = 0; i < GetNbImages(pSet) && nResult == kImgOk; ++i)
        nResult = send(pHandler, GetImage(pSet, i));
    // Closed whatever happened before, and the result counts: an error that shows only at closing
    // must not pass for a finished file.
    if (CloseTIFF(pHandler) != kImgOk)
        nResult = kImgNotHandled;
    return nResult == kImgOk ? kImgOk : kImgNotHandled;
}

int SaveSet(const char* pszPath, const tagSETOFIMGSTRUCT* pSet, SendFn send, int nCannotCreate)
{
    if (!pSet)
        return kImgNotHandled;
    // The pages go to a sibling that replaces an old file only when every page reached the disk:
    // a file without every page is no save, and the old one stays.
    CReplacingFile file(pszPath ? pszPath : "");
    // The TIFF writer gets the temporary path, never the target. nCannotCreate lets each saver
    // report its own code when this step fails.
    tagTIFFHANDLER* pHandler = file.IsOpen() ? OpenTIFFFileWrite(file.GetTemporaryPath().c_str()) : nullptr;
    if (!pHandler)
        return nCannotCreate;
    // SendAll has closed the TIFF before Commit runs, so the file is complete when it takes the
    // target's place. Each return before Commit leaves the target alone.
    const int nResult = SendAll(pHandler, pSet, send);
    if (nResult != kImgOk)
        return nResult;
    return file.Commit() ? kImgOk : kImgNotHandled;
}

uint8_t* WriteSet(const tagSETOFIMGSTRUCT* pSet, int* pLength, SendFn send)
{
    tagTIFFHANDLER* pHandler = pSet ? OpenTIFFBufferWrite() : nullptr;
    if (!pHandler)
        return nullptr;
    const int nResult = SendAll(pHandler, pSet, send);
    // Fetched after a failure too, because the buffer outlives the closed handler and has to be
    // freed; only on success does it pass to the caller.
    uint8_t* pBytes = GetTIFFBuffer(pHandler, pLength);
    if (nResult != kImgOk) {
        FreeTIFFBuffer(pBytes);
        return nullptr;
    }
    return pBytes;
}

} // namespace

ThresholdAsker SetThresholdAsker(ThresholdAsker asker)
{
    // The former asker is handed back so that a caller can reinstall it later. Passing null
    // uninstalls, and thresholds keep their starting value again.
    const ThresholdAsker previous = g_thresholdAsker;
    g_thresholdAsker = asker;
    return previous;
}

int RequestThreshold(int nThreshold)
{
    return g_thresholdAsker ? g_thresholdAsker(nThreshold) : nThreshold;
}

tagSETOFIMGSTRUCT* LoadSetofimgstruct(const char* pszPath)
{
    return LoadUnchanged(OpenTIFFFileRead(pszPath));
}

tagSETOFIMGSTRUCT* ReadSetofimgstruct(const uint8_t* pBytes, int nLength)
{
    return LoadUnchanged(OpenTIFFBufferRead(pBytes, nLength));
}

tagSETOFIMGSTRUCT* LoadSetofimgstructComp(const char* pszPath, uint16_t* pCompression)
{
    // A null set from the BMP attempt, whatever its reason, sends the same path on to the TIFF
    // reader.
    if (tagSETOFIMGSTRUCT* pSet = LoadBmpImage(pszPath, pCompression))
        return pSet;
    return LoadUnchanged(OpenCompTiff(pszPath, pCompression));
}

tagSETOFIMGSTRUCT* LoadSetofimgstructBW(const char* pszPath, int bAsk)
{
    return LoadBlackAndWhite(OpenTIFFFileRead(pszPath), bAsk);
}

tagSETOFIMGSTRUCT* ReadSetofimgstructBW(const uint8_t* pBytes, int nLength)
{
    // The 0 means that pages read from memory never ask and keep their optimal threshold.
    return LoadBlackAndWhite(OpenTIFFBufferRead(pBytes, nLength), 0);
}

tagSETOFIMGSTRUCT* LoadSetofimgstructCompBW(const char* pszPath, uint16_t* pCompression, int bAsk)
{
    // bAsk reaches the TIFF branch only; the BMP loader is not given it.
    if (tagSETOFIMGSTRUCT* pSet = LoadBmpImageBW(pszPath, pCompression))
        return pSet;
    return LoadBlackAndWhite(OpenCompTiff(pszPath, pCompression), bAsk);
}

tagSETOFIMGSTRUCT* LoadMultipleImg(const char* pszPath, int bAsk)
{
    return LoadSetofimgstructBW(pszPath, bAsk);
}

tagSETOFIMGSTRUCT* LoadMultipleImgComp(const char* pszPath, uint16_t* pCompression)
{
    return LoadSetofimgstructComp(pszPath, pCompression);
}

tagSETOFIMGSTRUCT* LoadMultipleImgCompBW(const char* pszPath, int bAsk, uint16_t* pCompression)
{
    return LoadSetofimgstructCompBW(pszPath, pCompression, bAsk);
}

IMGSTRUCT* LoadImg(const char* pszPath)
{
    IMGSTRUCT* pImg = CreateImg();
    if (!pImg)
        return nullptr;
    if (LoadTIFF(pszPath, pImg) != kImgOk) {
        FreeImg(pImg);
        return nullptr;
    }
    const int nKind = GetType(pImg);
    // Stricter than LoadSetofimgstructBW: grey is reduced, without asking the user, but colour and
    // 16-bit pages are refused instead of being taken through grey.
    if (nKind == kImgGrey) {
        IMGSTRUCT binary{};
        if (GRAYToBINARY(&binary, pImg, OptimalThreshold(pImg)) != kImgOk) {
            FreeImg(pImg);
            return nullptr;
        }
        // The grey pixels are freed first, then the binary page moves into the same heap struct.
        // In the other order the new pixels would be freed and the old ones lost.
        FreeImgstruct(pImg);
        *pImg = binary;
    } else if (nKind != kImgBlackWhite) {
        FreeImg(pImg);
        return nullptr;
    }
    pImg->placementWord = 0;
    pImg->placementX = 0.0;
    pImg->placementY = 0.0;
    pImg->placementAngle = 0.0;
    return pImg;
}

int SaveSetofimgstructG4(const char* pszPath, const tagSETOFIMGSTRUCT* pSet)
{
    return SaveSet(pszPath, pSet, SendTIFFG4, kImgOutOfMemory);
}

int SaveSetofimgstructNONE(const char* pszPath, const tagSETOFIMGSTRUCT* pSet)
{
    return SaveSet(pszPath, pSet, SendTIFFNONE, kImgCannotOpen);
}

int SaveSetofimgstructLZW(const char* pszPath, const tagSETOFIMGSTRUCT* pSet)
{
    return SaveSet(pszPath, pSet, SendTIFFLZW, kImgCannotOpen);
}

int SaveSetofimgstructPACKBITS(const char* pszPath, const tagSETOFIMGSTRUCT* pSet)
{
    return SaveSet(pszPath, pSet, SendTIFFPACKBITS, kImgCannotOpen);
}

int SaveSetofimgstructBMPUNCOMPRESSED(const char* pszPath, const tagSETOFIMGSTRUCT* pSet)
{
    return SaveBmpImage(pszPath, pSet);
}

uint8_t* WriteSetofimgstructG4(const tagSETOFIMGSTRUCT* pSet, int* pLength)
{
    return WriteSet(pSet, pLength, SendTIFFG4);
}

uint8_t* WriteSetofimgstructNONE(const tagSETOFIMGSTRUCT* pSet, int* pLength)
{
    return WriteSet(pSet, pLength, SendTIFFNONE);
}

uint8_t* WriteSetofimgstructLZW(const tagSETOFIMGSTRUCT* pSet, int* pLength)
{
    return WriteSet(pSet, pLength, SendTIFFLZW);
}

uint8_t* WriteSetofimgstructPACKBITS(const tagSETOFIMGSTRUCT* pSet, int* pLength)
{
    return WriteSet(pSet, pLength, SendTIFFPACKBITS);
}

int SaveMultipleImg(const char* pszPath, const tagSETOFIMGSTRUCT* pSet, int nCode)
{
    // Set before the code is looked at, so it happens even for a code that ends in the default
    // branch. The savers below do not set it when they are called directly.
    SetTIFFComment(kSavedSoftware);
    // Each TIFF format answers to two codes, its Compression value and its save code, such as
    // 262184 = 4 * 65536 + 40 for Group 4.
    switch (nCode) {
    case kTiffNone:
    case kSaveTiffNone:
        return SaveSetofimgstructNONE(pszPath, pSet);
    case kTiffGroup4:
    case kSaveTiffGroup4:
        return SaveSetofimgstructG4(pszPath, pSet);
    case kTiffLzw:
    case kSaveTiffLzw:
        return SaveSetofimgstructLZW(pszPath, pSet);
    case kTiffPackBits:
    case kSaveTiffPackBits:
        return SaveSetofimgstructPACKBITS(pszPath, pSet);
    case kSaveBmp:
        return SaveSetofimgstructBMPUNCOMPRESSED(pszPath, pSet);
    default:
        return kImgNotHandled;
    }
}

int SaveMultipleImgArray(const char* pszPath, IMGSTRUCT* const* ppImages, unsigned nCount, int nCode)
{
    if (!pszPath || !ppImages)
        return kImgNotHandled;
    // FreeSetofimgstruct releases the images along with the set, so the set is filled with copies
    // and the caller keeps its own pictures.
    tagSETOFIMGSTRUCT* pSet = AllocSetofimgstruct();
    if (!pSet)
        return kImgOutOfMemory;
    for (unsigned i = 0; i < nCount; ++i) {
        IMGSTRUCT copy{};
        // A null entry fails the whole save before a file is touched.
        int nResult = ppImages[i] ? CopyImgstruct(&copy, ppImages[i]) : kImgNotHandled;
        // AddImage runs only on a good copy. A copy it refuses still has to be freed here; one it
        // took goes with the set.
        if (nResult == kImgOk && (nResult = AddImage(pSet, &copy)) != kImgOk)
            FreeImgstruct(&copy);
        if (nResult != kImgOk) {
            FreeSetofimgstruct(pSet);
            return nResult;
        }
    }
    const int nResult = SaveMultipleImg(pszPath, pSet, nCode);
    FreeSetofimgstruct(pSet);
    return nResult;
}

int SaveImg(const char* pszPath, const IMGSTRUCT* pImg, int nCode)
{
    SetTIFFComment(kSavedSoftware);
    return nCode == kSaveTiffNone ? SaveTIFFNONE(pszPath, pImg) : SaveTIFFG4(pszPath, pImg);
}

} // namespace vq
