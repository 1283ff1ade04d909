#pragma once
// Sets of image records: the pages of a multi-page image file, in page order, in an array that
// grows by 128 entries. A set owns its entries (a heap shell and its block each), except a set of
// links, whose shells share the blocks of the set they were copied from and which is released
// with FreeSetofimgstructLinks.
//
// Adding or inserting copies the caller's record into a new shell and so hands its block to the
// set; the caller's record stays the caller's. Replacing stores the caller's heap record itself.
// Out of memory is reported through Error ("AddImage" or "PutInShell", "Out of memory") and gives
// -1 with the set's entries unchanged. An index outside the set gives null or -4 and changes
// nothing.

#include "ImageEditor/ImgStruct.h"

#include <cstdint>

namespace vq {

struct tagSETOFIMGSTRUCT
{
    int32_t count = 0;
    int32_t capacity = 0;
    // Null while the set is empty and never grown.
    IMGSTRUCT** items = nullptr;
};

// Entries an add finds room for beyond a full array.
constexpr int kSetGrowth = 128;

tagSETOFIMGSTRUCT* AllocSetofimgstruct();
tagSETOFIMGSTRUCT* CreateMultipleImg();
void FreeSetofimgstruct(tagSETOFIMGSTRUCT* pSet);
void FreeMultipleImg(tagSETOFIMGSTRUCT* pSet);
void FreeSetofimgstructLinks(tagSETOFIMGSTRUCT* pSet);
int GetNbImages(const tagSETOFIMGSTRUCT* pSet);
IMGSTRUCT* GetImage(const tagSETOFIMGSTRUCT* pSet, int nIndex);
int SwapImages(tagSETOFIMGSTRUCT* pSet, int nFirst, int nSecond);
// Frees the entry and closes the gap; the new count.
int DelImage(tagSETOFIMGSTRUCT* pSet, int nIndex);
// Room for exactly nEntries; -1 for fewer than the set holds.
int SetOfImagesNeed(tagSETOFIMGSTRUCT* pSet, int nEntries);
int AddImage(tagSETOFIMGSTRUCT* pSet, IMGSTRUCT* pImg);
int InsertImage(tagSETOFIMGSTRUCT* pSet, int nIndex, IMGSTRUCT* pImg);
// Adds the image made from the packed bitmap in a movable-memory handle (DIBToIMGSTRUCT); -1 when
// that fails. The handle stays the caller's.
int AddDIB(tagSETOFIMGSTRUCT* pSet, void* hDib);
// Frees the entry and stores pImg, a heap record, in its place; the set then owns it.
int ReplaceImage(tagSETOFIMGSTRUCT* pSet, int nIndex, IMGSTRUCT* pImg);
// Hands the source's entry and its block to the destination (appended or inserted).
int MoveImage(tagSETOFIMGSTRUCT* pDest, tagSETOFIMGSTRUCT* pSource, int nIndex);
int MoveImageAt(tagSETOFIMGSTRUCT* pDest, int nDestIndex, tagSETOFIMGSTRUCT* pSource, int nSourceIndex);
// A link to the source's entry (a new shell over its block), appended or inserted.
int CopyImageTo(tagSETOFIMGSTRUCT* pDest, const tagSETOFIMGSTRUCT* pSource, int nIndex);
int CopyImageAt(tagSETOFIMGSTRUCT* pDest, int nDestIndex, const tagSETOFIMGSTRUCT* pSource, int nSourceIndex);
// A deep copy with room for 128 entries more; null when memory runs out.
tagSETOFIMGSTRUCT* CopySetofimgstruct(const tagSETOFIMGSTRUCT* pSet);

} // namespace vq
