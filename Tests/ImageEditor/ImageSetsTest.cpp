/*
 * Exercises the page set through adding, inserting, moving, linking and deleting, with attention
 * to who owns each pixel block afterwards. Pages are told apart by width: Page makes them,
 * SetOfPages fills a set with them, and Order turns the widths back into numbers, so one
 * comparison shows the whole sequence. A set takes over the block of a page it accepts, whereas a
 * refused page stays with the caller, who must free it. Sets held by SetPtr free themselves; the
 * set of links is released by its own function.
 */
#include "ImageEditor/ImageSets.h"

#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Support/ImageBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace vq;
using vq::test::ImageBuilder;
using vq::test::PixelOf;
using vq::test::SetPtr;

// Page n: n + 1 pixels wide, a black pixel in its top-left corner.
IMGSTRUCT Page(int n)
{
    return ImageBuilder(n + 1, 2, kImgBlackWhite).Pixel(0, 0, 1).Fields();
}

SetPtr SetOfPages(int nPages)
{
    SetPtr pSet(AllocSetofimgstruct());
    for (int n = 0; n < nPages; ++n) {
        IMGSTRUCT page = Page(n);
        // A non-fatal check, because the fatal ASSERT macros of GoogleTest can only be used in
        // functions returning void.
        EXPECT_EQ(AddImage(pSet.get(), &page), kImgOk);
    }
    return pSet;
}

// The pages' numbers in set order.
std::vector<int> Order(const tagSETOFIMGSTRUCT* pSet)
{
    std::vector<int> order;
    for (int i = 0; i < GetNbImages(pSet); ++i)
        order.push_back(GetWidth(GetImage(pSet, i)) - 1);
    return order;
}

TEST(ImageSets, GrowthByBlocksOf128)
{
    SetPtr pSet(CreateMultipleImg());
    EXPECT_EQ(pSet->items, nullptr);
    EXPECT_EQ(pSet->capacity, 0);
    IMGSTRUCT page = Page(0);
    ASSERT_EQ(AddImage(pSet.get(), &page), kImgOk);
    EXPECT_EQ(pSet->capacity, 128);
    // The set took the block; the caller's record still points to it but no longer owns it.
    EXPECT_EQ(GetImage(pSet.get(), 0)->info, page.info);
    EXPECT_NE(GetImage(pSet.get(), 0), &page);
    for (int n = 1; n < 128; ++n) {
        IMGSTRUCT next = Page(n);
        ASSERT_EQ(AddImage(pSet.get(), &next), kImgOk);
    }
    EXPECT_EQ(pSet->capacity, 128);
    // The 129th page is the first that does not fit, and it makes the capacity grow by another
    // 128.
    IMGSTRUCT last = Page(128);
    ASSERT_EQ(AddImage(pSet.get(), &last), kImgOk);
    EXPECT_EQ(GetNbImages(pSet.get()), 129);
    EXPECT_EQ(pSet->capacity, 256);
    // An exact reservation; fewer entries than held would drop images.
    EXPECT_EQ(SetOfImagesNeed(pSet.get(), 129), kImgOk);
    EXPECT_EQ(pSet->capacity, 129);
    EXPECT_EQ(SetOfImagesNeed(pSet.get(), 128), -1);
    EXPECT_EQ(pSet->capacity, 129);
    EXPECT_EQ(GetNbImages(pSet.get()), 129);
    // A copy has room for 128 more.
    SetPtr pCopy(CopySetofimgstruct(pSet.get()));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->capacity, 129 + 128);
    EXPECT_EQ(Order(pCopy.get()), Order(pSet.get()));
    // The copy is deep: same order, but separate pixel blocks, so both sets can be freed
    // independently.
    EXPECT_NE(GetImage(pCopy.get(), 5)->info, GetImage(pSet.get(), 5)->info);
}

// The editing operations, one after another on a set of five pages.
TEST(ImageSets, EditingKeepsThePageOrder)
{
    SetPtr pSet = SetOfPages(5);
    ASSERT_EQ(Order(pSet.get()), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(SwapImages(pSet.get(), 0, 4), kImgOk);
    EXPECT_EQ(Order(pSet.get()), (std::vector<int>{4, 1, 2, 3, 0}));
    // On success the result is the number of pages left, not kImgOk: 4 here and 3 after the next
    // deletion.
    EXPECT_EQ(DelImage(pSet.get(), 4), 4);
    EXPECT_EQ(Order(pSet.get()), (std::vector<int>{4, 1, 2, 3}));
    EXPECT_EQ(DelImage(pSet.get(), 1), 3);
    EXPECT_EQ(Order(pSet.get()), (std::vector<int>{4, 2, 3}));
    IMGSTRUCT inserted = Page(7);
    EXPECT_EQ(InsertImage(pSet.get(), 1, &inserted), kImgOk);
    EXPECT_EQ(Order(pSet.get()), (std::vector<int>{4, 7, 2, 3}));
    IMGSTRUCT atEnd = Page(8);
    // A place equal to the count, here 4, is valid and appends.
    EXPECT_EQ(InsertImage(pSet.get(), 4, &atEnd), kImgOk);
    EXPECT_EQ(Order(pSet.get()), (std::vector<int>{4, 7, 2, 3, 8}));
    IMGSTRUCT* pReplacement = CreateImg();
    *pReplacement = Page(9);
    EXPECT_EQ(ReplaceImage(pSet.get(), 0, pReplacement), kImgOk);
    // The set keeps the very record it was given, unlike AddImage, which leaves the caller's
    // record outside. The replacement therefore has to come from CreateImg and not from the stack.
    EXPECT_EQ(GetImage(pSet.get(), 0), pReplacement);
    EXPECT_EQ(Order(pSet.get()), (std::vector<int>{9, 7, 2, 3, 8}));
    // Within one set a move takes the page to the end, or to the place given.
    EXPECT_EQ(MoveImage(pSet.get(), pSet.get(), 1), kImgOk);
    EXPECT_EQ(Order(pSet.get()), (std::vector<int>{9, 2, 3, 8, 7}));
    EXPECT_EQ(MoveImageAt(pSet.get(), 0, pSet.get(), 3), kImgOk);
    EXPECT_EQ(Order(pSet.get()), (std::vector<int>{8, 9, 2, 3, 7}));
    // The place is counted before the page is taken out. Place 4 is then where page 7 stands, so
    // page 8 lands in front of it and ends at index 3, not 4.
    EXPECT_EQ(MoveImageAt(pSet.get(), 4, pSet.get(), 0), kImgOk);
    EXPECT_EQ(Order(pSet.get()), (std::vector<int>{9, 2, 3, 8, 7}));
}

TEST(ImageSets, MovesHandOverBlocksAndLinksShareThem)
{
    SetPtr pSource = SetOfPages(3);
    SetPtr pDest(AllocSetofimgstruct());
    const tagBITMAPINFOHEADER* pBlock = GetImage(pSource.get(), 1)->info;
    ASSERT_EQ(MoveImage(pDest.get(), pSource.get(), 1), kImgOk);
    EXPECT_EQ(Order(pSource.get()), (std::vector<int>{0, 2}));
    ASSERT_EQ(GetNbImages(pDest.get()), 1);
    // The same address shows that a move hands the block over without copying pixels.
    EXPECT_EQ(GetImage(pDest.get(), 0)->info, pBlock);
    EXPECT_EQ(PixelOf(GetImage(pDest.get(), 0), 0, 0), 1u);
    // Page 1 has already left, so index 1 of the source now means page 2.
    ASSERT_EQ(MoveImageAt(pDest.get(), 0, pSource.get(), 1), kImgOk);
    EXPECT_EQ(Order(pDest.get()), (std::vector<int>{2, 1}));
    EXPECT_EQ(Order(pSource.get()), (std::vector<int>{0}));

    // Links: shells over the source's blocks, freed without them.
    tagSETOFIMGSTRUCT* pLinks = AllocSetofimgstruct();
    ASSERT_EQ(CopyImageTo(pLinks, pDest.get(), 0), kImgOk);
    ASSERT_EQ(CopyImageAt(pLinks, 0, pDest.get(), 1), kImgOk);
    EXPECT_EQ(Order(pLinks), (std::vector<int>{1, 2}));
    EXPECT_EQ(GetImage(pLinks, 1)->info, GetImage(pDest.get(), 0)->info);
    // The links were held by a plain pointer because they need this release function. The pixel
    // checks that follow read the blocks through pDest, which still owns them.
    FreeSetofimgstructLinks(pLinks);
    EXPECT_EQ(PixelOf(GetImage(pDest.get(), 0), 0, 0), 1u);
    EXPECT_EQ(PixelOf(GetImage(pDest.get(), 1), 0, 0), 1u);
    EXPECT_EQ(GetWidth(GetImage(pDest.get(), 1)), 2);
}

// Indices outside the set answer null or -4 and change nothing.
TEST(ImageSets, IndicesOutsideTheSetChangeNothing)
{
    SetPtr pSet = SetOfPages(2);
    SetPtr pOther = SetOfPages(1);
    IMGSTRUCT* pReplacement = ImageBuilder(4, 4, kImgBlackWhite).Build().release();
    // Just below the range, exactly the count, and far beyond. The destination place 0 used below
    // is valid in pOther, so the source index alone causes each refusal.
    for (int nIndex : {-1, 2, 1000}) {
        SCOPED_TRACE(nIndex);
        EXPECT_EQ(GetImage(pSet.get(), nIndex), nullptr);
        EXPECT_EQ(DelImage(pSet.get(), nIndex), kImgNotHandled);
        EXPECT_EQ(SwapImages(pSet.get(), 0, nIndex), kImgNotHandled);
        EXPECT_EQ(SwapImages(pSet.get(), nIndex, 1), kImgNotHandled);
        EXPECT_EQ(ReplaceImage(pSet.get(), nIndex, pReplacement), kImgNotHandled);
        EXPECT_EQ(MoveImage(pOther.get(), pSet.get(), nIndex), kImgNotHandled);
        EXPECT_EQ(MoveImageAt(pOther.get(), 0, pSet.get(), nIndex), kImgNotHandled);
        EXPECT_EQ(CopyImageTo(pOther.get(), pSet.get(), nIndex), kImgNotHandled);
        EXPECT_EQ(CopyImageAt(pOther.get(), 0, pSet.get(), nIndex), kImgNotHandled);
        EXPECT_EQ(Order(pSet.get()), (std::vector<int>{0, 1}));
        EXPECT_EQ(Order(pOther.get()), (std::vector<int>{0}));
    }
    // Insertion places run from 0 to the count.
    IMGSTRUCT page = Page(5);
    EXPECT_EQ(InsertImage(pSet.get(), 3, &page), kImgNotHandled);
    EXPECT_EQ(InsertImage(pSet.get(), -1, &page), kImgNotHandled);
    // pOther holds one page, so its places are 0 and 1, and 2 is refused although the source index
    // is valid.
    EXPECT_EQ(MoveImageAt(pOther.get(), 2, pSet.get(), 0), kImgNotHandled);
    EXPECT_EQ(Order(pSet.get()), (std::vector<int>{0, 1}));
    // Both insertions were refused, so the block still belongs to this local record. The same goes
    // for pReplacement, which no call accepted.
    FreeImgstruct(&page);
    FreeImg(pReplacement);
}

// A packed bitmap from a movable-memory handle becomes the set's own page: the handle can go.
TEST(ImageSets, AddDIBTakesAPageFromAHandle)
{
    vq::test::ImgPtr pSource = ImageBuilder(12, 3, kImgGrey).Pixel(5, 1, 33).Build();
    SetXres_DPM(pSource.get(), 11811);
    const auto* pStart = reinterpret_cast<const uint8_t*>(pSource->info);
    // The distance from the header to the pixels includes the palette, so adding the size of the
    // pixels gives the whole packed bitmap as one contiguous run.
    const size_t nBytes = static_cast<size_t>(pSource->bitmap - pStart) + GetImgBitmapSize(pSource.get());
    void* hDib = VQ_LocalAlloc(0, nBytes);
    std::memcpy(VQ_LocalLock(hDib), pStart, nBytes);
    VQ_LocalUnlock(hDib);
    SetPtr pSet(AllocSetofimgstruct());
    ASSERT_EQ(AddDIB(pSet.get(), hDib), kImgOk);
    // Freed before the page is inspected, so the checks below would fail if the page still relied
    // on the handle's memory.
    VQ_LocalFree(hDib);
    ASSERT_EQ(GetNbImages(pSet.get()), 1);
    const IMGSTRUCT* pPage = GetImage(pSet.get(), 0);
    EXPECT_EQ(GetWidth(pPage), 12);
    EXPECT_EQ(PixelOf(pPage, 5, 1), 33u);
    EXPECT_EQ(GetXres(pPage), 300);

    // A bitmap the conversion refuses adds nothing.
    void* hShort = VQ_LocalAlloc(0, 20);
    // Twenty bytes are half of a 40-byte BITMAPINFOHEADER, and the size field inside them is zero
    // too.
    std::memset(VQ_LocalLock(hShort), 0, 20);
    VQ_LocalUnlock(hShort);
    EXPECT_EQ(AddDIB(pSet.get(), hShort), -1);
    // AddDIB leaves the handle to the caller whether it succeeds or fails, so it is freed here as
    // well.
    VQ_LocalFree(hShort);
    EXPECT_EQ(GetNbImages(pSet.get()), 1);
}

} // namespace
