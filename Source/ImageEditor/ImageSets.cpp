/*
 * Keeps images in order in a growable pointer array and moves, links or copies them between sets.
 * Adding, inserting, moving and linking all go through PutInShell, which makes a new shell with
 * the same fields, so two shells can point at one pixel block. Who frees that block decides the
 * right release: FreeSetofimgstruct frees shells and blocks, FreeSetofimgstructLinks the shells
 * alone. The array comes from realloc and goes to free, while shells and sets come from new and go
 * to delete.
 */
#include "ImageEditor/ImageSets.h"

#include "ImageEditor/DibConversion.h"
#include "ImageEditor/ImagingReports.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace vq {

namespace {

// A null set answers false, so code that asks this first may dereference the set afterwards.
bool HoldsIndex(const tagSETOFIMGSTRUCT* pSet, int nIndex)
{
    return pSet && nIndex >= 0 && nIndex < pSet->count;
}

// The array with room for exactly nEntries; false (the set unchanged) when memory runs out.
bool Resize(tagSETOFIMGSTRUCT* pSet, int nEntries)
{
    // A realloc to zero bytes has no portable result, so the array is freed by hand; null items
    // with capacity 0 let the next add allocate afresh.
    if (nEntries == 0) {
        std::free(pSet->items);
        pSet->items = nullptr;
        pSet->capacity = 0;
        return true;
    }
    void* pItems = std::realloc(pSet->items, static_cast<size_t>(nEntries) * sizeof(IMGSTRUCT*));
    // A failed realloc leaves the old array alive, so items is overwritten only after this test.
    if (!pItems) {
        Error("AddImage", "Out of memory");
        return false;
    }
    pSet->items = static_cast<IMGSTRUCT**>(pItems);
    pSet->capacity = nEntries;
    return true;
}

// Puts a new shell with the record's fields at nIndex, moving the later entries up.
int PutInShell(tagSETOFIMGSTRUCT* pSet, int nIndex, const IMGSTRUCT* pImg)
{
    // An index equal to count is allowed and appends.
    if (!pSet || !pImg || nIndex < 0 || nIndex > pSet->count)
        return kImgNotHandled;
    // A full array of 128 entries grows to 256. pImg may be an entry of this same set, since
    // growing relocates the pointers and not the shells.
    if (pSet->count == pSet->capacity && !Resize(pSet, pSet->count + kSetGrowth))
        return kImgOutOfMemory;
    IMGSTRUCT* pShell = CreateImg();
    if (!pShell) {
        Error("PutInShell", "Out of memory");
        return kImgOutOfMemory;
    }
    *pShell = *pImg;
    // The ranges overlap, hence memmove. With 5 entries and index 2, entries 2 to 4 go to 3 to 5.
    std::memmove(pSet->items + nIndex + 1, pSet->items + nIndex,
                 static_cast<size_t>(pSet->count - nIndex) * sizeof(IMGSTRUCT*));
    pSet->items[nIndex] = pShell;
    ++pSet->count;
    return kImgOk;
}

// Takes the entry out of the array without freeing anything.
IMGSTRUCT* Remove(tagSETOFIMGSTRUCT* pSet, int nIndex)
{
    // Callers have checked the index. Lowering count first makes count - nIndex the number of
    // later entries: removing 2 of 5 moves two.
    IMGSTRUCT* pEntry = pSet->items[nIndex];
    --pSet->count;
    std::memmove(pSet->items + nIndex, pSet->items + nIndex + 1,
                 static_cast<size_t>(pSet->count - nIndex) * sizeof(IMGSTRUCT*));
    return pEntry;
}

// The source's entry is inserted in the destination and leaves the source, its shell freed.
int Move(tagSETOFIMGSTRUCT* pDest, int nDestIndex, tagSETOFIMGSTRUCT* pSource, int nSourceIndex)
{
    if (!HoldsIndex(pSource, nSourceIndex))
        return kImgNotHandled;
    // Inserting before removing leaves the source whole on failure. Within one set, moving 4 to 1
    // shifts the old shell to 5; moving 1 to 4 leaves it at 1, and its removal drops the new shell
    // to 3.
    const int nResult = PutInShell(pDest, nDestIndex, pSource->items[nSourceIndex]);
    if (nResult != kImgOk)
        return nResult;
    // Within one set the insertion may have moved the entry up one place.
    if (pDest == pSource && nDestIndex <= nSourceIndex)
        ++nSourceIndex;
    // Only the shell goes, because the new shell now points at the same block.
    delete Remove(pSource, nSourceIndex);
    return kImgOk;
}

} // namespace

tagSETOFIMGSTRUCT* AllocSetofimgstruct()
{
    return new (std::nothrow) tagSETOFIMGSTRUCT{};
}

tagSETOFIMGSTRUCT* CreateMultipleImg()
{
    return AllocSetofimgstruct();
}

void FreeSetofimgstruct(tagSETOFIMGSTRUCT* pSet)
{
    if (!pSet)
        return;
    for (int i = 0; i < pSet->count; ++i)
        FreeImg(pSet->items[i]);
    std::free(pSet->items);
    delete pSet;
}

void FreeMultipleImg(tagSETOFIMGSTRUCT* pSet)
{
    FreeSetofimgstruct(pSet);
}

void FreeSetofimgstructLinks(tagSETOFIMGSTRUCT* pSet)
{
    if (!pSet)
        return;
    for (int i = 0; i < pSet->count; ++i)
        delete pSet->items[i];
    std::free(pSet->items);
    delete pSet;
}

int GetNbImages(const tagSETOFIMGSTRUCT* pSet)
{
    return pSet->count;
}

IMGSTRUCT* GetImage(const tagSETOFIMGSTRUCT* pSet, int nIndex)
{
    return HoldsIndex(pSet, nIndex) ? pSet->items[nIndex] : nullptr;
}

int SwapImages(tagSETOFIMGSTRUCT* pSet, int nFirst, int nSecond)
{
    if (!HoldsIndex(pSet, nFirst) || !HoldsIndex(pSet, nSecond))
        return kImgNotHandled;
    std::swap(pSet->items[nFirst], pSet->items[nSecond]);
    return kImgOk;
}

int DelImage(tagSETOFIMGSTRUCT* pSet, int nIndex)
{
    if (!HoldsIndex(pSet, nIndex))
        return kImgNotHandled;
    FreeImg(Remove(pSet, nIndex));
    // A count of 0 or more means success, as a bad index gives a negative result.
    return pSet->count;
}

int SetOfImagesNeed(tagSETOFIMGSTRUCT* pSet, int nEntries)
{
    // Fewer entries than the set holds would drop images.
    if (!pSet || nEntries < pSet->count)
        return kImgOutOfMemory;
    return Resize(pSet, nEntries) ? kImgOk : kImgOutOfMemory;
}

int AddImage(tagSETOFIMGSTRUCT* pSet, IMGSTRUCT* pImg)
{
    // The test only avoids reading count through null; PutInShell rejects the null set itself.
    return PutInShell(pSet, pSet ? pSet->count : 0, pImg);
}

int InsertImage(tagSETOFIMGSTRUCT* pSet, int nIndex, IMGSTRUCT* pImg)
{
    return PutInShell(pSet, nIndex, pImg);
}

int AddDIB(tagSETOFIMGSTRUCT* pSet, void* hDib)
{
    if (!pSet)
        return kImgNotHandled;
    IMGSTRUCT image{};
    if (DIBToIMGSTRUCT(hDib, &image) != kImgOk)
        return kImgOutOfMemory;
    // The local record may go out of scope after this, because its fields, block pointer included,
    // are copied into a heap shell.
    const int nResult = AddImage(pSet, &image);
    // A block no set took would be lost.
    if (nResult != kImgOk)
        FreeImgstruct(&image);
    return nResult;
}

int ReplaceImage(tagSETOFIMGSTRUCT* pSet, int nIndex, IMGSTRUCT* pImg)
{
    if (!HoldsIndex(pSet, nIndex) || !pImg)
        return kImgNotHandled;
    FreeImg(pSet->items[nIndex]);
    pSet->items[nIndex] = pImg;
    return kImgOk;
}

int MoveImage(tagSETOFIMGSTRUCT* pDest, tagSETOFIMGSTRUCT* pSource, int nIndex)
{
    return Move(pDest, pDest ? pDest->count : 0, pSource, nIndex);
}

int MoveImageAt(tagSETOFIMGSTRUCT* pDest, int nDestIndex, tagSETOFIMGSTRUCT* pSource, int nSourceIndex)
{
    return Move(pDest, nDestIndex, pSource, nSourceIndex);
}

int CopyImageTo(tagSETOFIMGSTRUCT* pDest, const tagSETOFIMGSTRUCT* pSource, int nIndex)
{
    if (!HoldsIndex(pSource, nIndex))
        return kImgNotHandled;
    // Both sets now point at one block, so only one of them may free it.
    return PutInShell(pDest, pDest ? pDest->count : 0, pSource->items[nIndex]);
}

int CopyImageAt(tagSETOFIMGSTRUCT* pDest, int nDestIndex, const tagSETOFIMGSTRUCT* pSource, int nSourceIndex)
{
    if (!HoldsIndex(pSource, nSourceIndex))
        return kImgNotHandled;
    return PutInShell(pDest, nDestIndex, pSource->items[nSourceIndex]);
}

tagSETOFIMGSTRUCT* CopySetofimgstruct(const tagSETOFIMGSTRUCT* pSet)
{
    if (!pSet)
        return nullptr;
    tagSETOFIMGSTRUCT* pCopy = AllocSetofimgstruct();
    if (!pCopy)
        return nullptr;
    // Room for every entry is made up front, so the loop stores without checking capacity.
    if (!Resize(pCopy, pSet->count + kSetGrowth)) {
        delete pCopy;
        return nullptr;
    }
    for (int i = 0; i < pSet->count; ++i) {
        IMGSTRUCT* pShell = CreateImg();
        // CopyImgstruct fails only before it has a block, so deleting the shell is enough here.
        if (!pShell || CopyImgstruct(pShell, pSet->items[i]) != kImgOk) {
            delete pShell;
            FreeSetofimgstruct(pCopy);
            return nullptr;
        }
        // Count rises only with a finished copy, so a later failure frees exactly the copies made
        // so far.
        pCopy->items[pCopy->count++] = pShell;
    }
    return pCopy;
}

} // namespace vq
