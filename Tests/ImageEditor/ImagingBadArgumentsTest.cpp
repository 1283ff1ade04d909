// Wrong kinds of record, rectangles and sizes that reach outside, and indices outside a set,
// given to the conversions, the area operations, the raw-bitmap shifts and the sets: each answers
// its failure code and leaves its records as they were. Run under the sanitised build, nothing
// is read or written outside a record.

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/RawBitmaps.h"
#include "ImageEditor/Resizing.h"
#include "Support/ImageBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using namespace vq;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;

using Bytes = std::vector<uint8_t>;

// Narrow records of every kind, so that a conversion reading more bytes a pixel than the record
// has runs past its row at once.
ImgPtr Narrow(int nKind)
{
    // The record is 5 pixels wide and 3 high, the numbers the rectangles in the area cases are
    // measured against. The seed depends on the kind, so two kinds don't share one noise pattern.
    return ImageBuilder(5, 3, nKind).Noise(static_cast<uint32_t>(nKind + 40), 0xFFFFFFFFu).Build();
}

// Copies the whole block, header, palette and rows, so that a comparison before and after a call
// also notices a changed header field. It counts on the rows lying in the same allocation as the
// header, at its end.
Bytes Block(const IMGSTRUCT* pImg)
{
    const auto* pStart = reinterpret_cast<const uint8_t*>(pImg->info);
    return Bytes(pStart, static_cast<const uint8_t*>(pImg->bitmap) + GetImgBitmapSize(pImg));
}

// A conversion of a source into an empty target.
using Conversion = std::function<int(IMGSTRUCT*, const IMGSTRUCT*)>;

// Pairs each conversion with the kinds whose bit count differs from the one it reads. A refusal
// must leave the target without a block and the source bytes untouched.
TEST(ImagingBadArguments, ConversionsRefuseOtherBitCountsBeforeReading)
{
    struct Case
    {
        const char* name;
        // All conversions are brought to one signature, target first and source second, so that
        // one loop can drive them.
        Conversion convert;
        int readsKind; // the one kind it reads
    };
    // GRAYToBINARY is wrapped to fix its threshold at 128. RGBToBGR works in place on a single
    // record, so its wrapper ignores the target and casts the const away from the source.
    const Case cases[] = {
        {"GRAYToBINARY", [](IMGSTRUCT* t, const IMGSTRUCT* s) { return GRAYToBINARY(t, s, 128); }, kImgGrey},
        {"BINARYToGRAY", BINARYToGRAY, kImgBlackWhite},
        {"COLOR24ToGRAY", COLOR24ToGRAY, kImgRgb},
        {"COLOR32ToGRAY", COLOR32ToGRAY, kImgRgb32},
        {"GRAY16ToGRAY", GRAY16ToGRAY, kImg16},
        {"RGBToBGR", [](IMGSTRUCT*, const IMGSTRUCT* s) { return RGBToBGR(const_cast<IMGSTRUCT*>(s)); }, kImgRgb},
    };
    for (const Case& c : cases) {
        for (int nKind : {kImgBlackWhite, kImgGrey4, kImgGrey, kImg16, kImgRgb, kImgRgb32}) {
            // The match is made on bit count and not on kind, because a conversion can only be
            // expected to refuse a record whose pixels have another size than those it reads.
            if (GetBitCount(Narrow(nKind).get()) == GetBitCount(Narrow(c.readsKind).get()))
                continue;
            SCOPED_TRACE(testing::Message() << c.name << " of kind " << nKind);
            ImgPtr pSource = Narrow(nKind);
            const Bytes before = Block(pSource.get());
            IMGSTRUCT target{};
            EXPECT_EQ(c.convert(&target, pSource.get()), kImgNotHandled);
            EXPECT_EQ(target.info, nullptr);
            EXPECT_EQ(Block(pSource.get()), before);
        }
        // Two further sources without pixels: no record at all, and a record whose info is null.
        // Both must be refused before any header field is read.
        IMGSTRUCT target{};
        IMGSTRUCT empty{};
        EXPECT_EQ(c.convert(&target, nullptr), kImgNotHandled) << c.name;
        EXPECT_EQ(c.convert(&target, &empty), kImgNotHandled) << c.name;
    }
    // The threshold of a record it cannot read is the middle, without reading.
    for (int nKind : {kImgBlackWhite, kImgGrey4, kImg16, kImgRgb, kImgRgb32})
        EXPECT_EQ(OptimalThreshold(Narrow(nKind).get()), kUnreadableThreshold) << nKind;
}

// Each call returns its result after touching one record, which must come out as it went in.
TEST(ImagingBadArguments, AreasAndSizesOutsideTheImage)
{
    struct Case
    {
        const char* name;
        int kind;
        std::function<int(IMGSTRUCT*)> call;
        int result;
    };
    // Being constexpr, these limits can be named inside the lambdas below that capture nothing.
    constexpr int kMax = INT_MAX;
    constexpr int kMin = INT_MIN;
    // Returns a call with the rectangle bound to it. The inner lambda copies the four numbers,
    // since it is run from the table long after this one has returned.
    const auto crop = [](int x, int y, int w, int h) {
        return [=](IMGSTRUCT* p) {
            IMGSTRUCT target{};
            const int nResult = Crop(&target, p, x, y, w, h);
            EXPECT_EQ(target.info, nullptr);
            return nResult;
        };
    };
    // ExtractImgArea answers with a pointer, so a null result is turned into -4 to fit the same
    // result column as Crop. ImgPtr frees an area that was unexpectedly made.
    const auto extract = [](int x, int y, int w, int h) {
        return [=](IMGSTRUCT* p) {
            ImgPtr pArea(ExtractImgArea(p, x, y, w, h));
            return pArea ? 0 : -4;
        };
    };
    // Puts one pair of sizes through four functions that change the size. The result is -4 only if
    // ShrinkBWToGrayscale answers -4 and the other three give no image; an image from one of them
    // turns it into 1.
    const auto shrink = [](int w, int h) {
        return [=](IMGSTRUCT* p) {
            IMGSTRUCT target{};
            const int nResult = ShrinkBWToGrayscale(&target, p, w, h);
            EXPECT_EQ(target.info, nullptr);
            ImgPtr pOther(ShrinkImg(p, w, h));
            ImgPtr pResized(ResizeImg(p, w, h));
            ImgPtr pCut(ResizeImgWithThreshold(p, w, h, 20));
            return pOther || pResized || pCut ? 1 : nResult;
        };
    };
    // The rectangles are x, y, width, height on a 5 x 3 record. Past the right means 3 + 3 = 6 >
    // 5, and past the bottom 2 + 2 = 4 > 3. Wrapping around means 4 + INT_MAX, which doesn't fit
    // an int, so a bounds check must not simply add the two. From far left, INT_MIN + INT_MAX is
    // -1, a right edge that still lies before the first column.
    const Case cases[] = {
        {"crop at x -1", kImgBlackWhite, crop(-1, 0, 2, 2), -4},
        {"crop at y -1", kImgGrey, crop(0, -1, 2, 2), -4},
        {"crop of width 0", kImgGrey, crop(0, 0, 0, 2), -4},
        {"crop of height -3", kImgRgb, crop(0, 0, 2, -3), -4},
        {"crop past the right", kImgRgb32, crop(3, 0, 3, 2), -4},
        {"crop past the bottom", kImg16, crop(0, 2, 1, 2), -4},
        {"crop wrapping around", kImgBlackWhite, crop(4, 0, kMax, 1), -4},
        {"crop from far left", kImgBlackWhite, crop(kMin, 0, kMax, 1), -4},
        {"crop of a 4-bit image", kImgGrey4, crop(0, 0, 2, 2), -4},
        {"extract beyond the right", kImgGrey, extract(5, 0, 2, 2), -4},
        {"extract beyond the bottom", kImgGrey, extract(0, 3, 2, 2), -4},
        {"extract at x -2", kImgGrey, extract(-2, 0, 2, 2), -4},
        {"extract of width 0", kImgBlackWhite, extract(0, 0, 0, 2), -4},
        {"extract wrapping around", kImgBlackWhite, extract(kMax, kMax, kMax, kMax), -4},
        {"shrink to width 0", kImgBlackWhite, shrink(0, 2), -4},
        {"shrink to height -1", kImgBlackWhite, shrink(2, -1), -4},
        {"shrink to more than a record holds", kImgBlackWhite, shrink(kMax, kMax), -4},
        {"shrink to the least int", kImgBlackWhite, shrink(kMin, kMin), -4},
        {"copy into a grey image", kImgGrey,
         [](IMGSTRUCT* p) {
             ImgPtr pSource = Narrow(kImgBlackWhite);
             return CopyImgTo(p, pSource.get(), 0, 0, false);
         },
         -1},
        {"copy a grey image", kImgBlackWhite,
         [](IMGSTRUCT* p) {
             ImgPtr pSource = Narrow(kImgGrey);
             return CopyImgTo(p, pSource.get(), 0, 0, true);
         },
         -1},
        {"copy far outside", kImgBlackWhite,
         [](IMGSTRUCT* p) {
             // Positions without overlap count as success with nothing copied, hence the sum of 0.
             // The offset -5 equals the width of the source, so it is the nearest one at which no
             // column reaches the target.
             ImgPtr pSource = Narrow(kImgBlackWhite);
             return CopyImgTo(p, pSource.get(), kMax, kMin, false) + CopyImgTo(p, pSource.get(), kMin, 3, false)
                    + CopyImgTo(p, pSource.get(), -5, 0, false);
         },
         0},
        {"erase a grey image", kImgGrey, [](IMGSTRUCT* p) { return EraseRectWith(p, 0, 0, 2, 2, 1); }, -1},
        {"erase a negative rectangle", kImgBlackWhite, [](IMGSTRUCT* p) { return EraseRectWith(p, 4, 2, -3, -2, 1); },
         0},
        {"erase far outside", kImgBlackWhite,
         [](IMGSTRUCT* p) { return EraseRectWith(p, kMax, kMax, kMax, kMax, 1) + EraseRectWith(p, kMin, 0, 10, 3, 1); },
         0},
        {"reduce a 4-bit image", kImgGrey4, [](IMGSTRUCT* p) { return ReduceToBW(p, 128); }, -1},
        {"grey from a 4-bit image", kImgGrey4, [](IMGSTRUCT* p) { return ConvertImageToGray(p); }, -1},
        {"resize a 24-bit image", kImgRgb, [](IMGSTRUCT* p) { return ImgPtr(ResizeImg(p, 2, 2)) ? 0 : -4; }, -4},
    };
    // Every case gets a fresh record, so a case that did write to its record can't disturb the
    // next one. The bytes are compared even where the expected result is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImgPtr pImg = Narrow(c.kind);
        const Bytes before = Block(pImg.get());
        EXPECT_EQ(c.call(pImg.get()), c.result);
        EXPECT_EQ(Block(pImg.get()), before);
    }
}

// Shifts work on bare memory with no record to ask for its size, so the rows are placed between
// guard bytes that show a write on either side.
TEST(ImagingBadArguments, RawShiftsStayInsideTheirRows)
{
    // Two rows of 8 bytes between guards that must not change.
    Bytes bits(24, 0x5A);
    // Bytes 4 to 19 are the two rows; bytes 0 to 3 and 20 to 23 are the guards.
    const auto inside = [&] { return Bytes(bits.begin() + 4, bits.begin() + 20); };
    const auto guards = [&] {
        return Bytes{bits[0], bits[1], bits[2], bits[3], bits[20], bits[21], bits[22], bits[23]};
    };
    const Bytes guard(8, 0x5A);
    // LONG_MIN has no positive counterpart in a long, so taking its absolute value would overflow.
    // 64 is the number of 1-bit pixels in a row of 8 bytes, a shift by exactly one full row.
    for (long nShift : {LONG_MIN, LONG_MAX, -64L, 64L}) {
        for (long nBits : {1L, 4L, 8L, 24L, 32L}) {
            SCOPED_TRACE(testing::Message() << nShift << " at " << nBits << " bits");
            CopyBitsHorizontal(bits.data() + 4, nShift, nBits, 8, 0xFFFFFFFF);
            CopyBitsVertical(bits.data() + 4, 1, nShift, nBits, 2, 8);
            EXPECT_EQ(guards(), guard);
        }
    }
    // Columns outside the row, no rows, no pixel size: nothing moves.
    const Bytes before = inside();
    // In a row of 64 bits, column 8 of 8-bit pixels and column 64 of 1-bit pixels begin right at
    // the end, and column 3 of 24-bit pixels would begin at bit 72.
    CopyBitsVertical(bits.data() + 4, -1, 1, 8, 2, 8);
    CopyBitsVertical(bits.data() + 4, 8, 1, 8, 2, 8);
    CopyBitsVertical(bits.data() + 4, 3, 1, 24, 2, 8);
    CopyBitsVertical(bits.data() + 4, 64, 1, 1, 2, 8);
    CopyBitsVertical(bits.data() + 4, 0, 1, 8, 0, 8);
    CopyBitsHorizontal(bits.data() + 4, 1, 0, 8, 0);
    CopyBitsHorizontal(bits.data() + 4, 1, 8, 2, 0);
    EXPECT_EQ(inside(), before);
    EXPECT_EQ(guards(), guard);

    // Angles whose shears reach past any frame, or are no number.
    ImgPtr pImg = ImageBuilder(9, 9, kImgBlackWhite).Block(2, 2, 4, 4, 1).Build();
    for (double dDegrees :
         {180.0, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // Each angle starts from a new packed copy of the image. The vector owns that memory and
        // pInfo merely points into it, so the vector has to outlive the call.
        Bytes packed = Block(pImg.get());
        auto* pInfo = reinterpret_cast<tagBITMAPINFO*>(packed.data());
        EXPECT_EQ(RotateByAngle(&pInfo, dDegrees, 1, nullptr), 1) << dDegrees;
    }
    // A null pointer can arrive at two levels, as the image pointed to or as the argument itself,
    // and both answer 0.
    tagBITMAPINFO* pNone = nullptr;
    EXPECT_EQ(RotateByAngle(&pNone, 90.0, 1, nullptr), 0);
    EXPECT_EQ(RotateByAngle(nullptr, 90.0, 1, nullptr), 0);
}

// Calls the set functions without a set, without an image or without a target, first on an empty
// set and then on one holding a page.
TEST(ImagingBadArguments, SetsWithoutASet)
{
    IMGSTRUCT image = ImageBuilder(4, 4, kImgBlackWhite).Fields();
    EXPECT_EQ(AddImage(nullptr, &image), kImgNotHandled);
    EXPECT_EQ(InsertImage(nullptr, 0, &image), kImgNotHandled);
    EXPECT_EQ(GetImage(nullptr, 0), nullptr);
    EXPECT_EQ(DelImage(nullptr, 0), kImgNotHandled);
    EXPECT_EQ(SetOfImagesNeed(nullptr, 4), -1);
    EXPECT_EQ(AddDIB(nullptr, nullptr), kImgNotHandled);
    EXPECT_EQ(CopySetofimgstruct(nullptr), nullptr);
    tagSETOFIMGSTRUCT* pSet = AllocSetofimgstruct();
    EXPECT_EQ(AddImage(pSet, nullptr), kImgNotHandled);
    EXPECT_EQ(AddDIB(pSet, nullptr), -1);
    EXPECT_EQ(ReplaceImage(pSet, 0, nullptr), kImgNotHandled);
    EXPECT_EQ(MoveImage(nullptr, pSet, 0), kImgNotHandled);
    // From here the set has a page at index 0, so the refusals below come from the missing target
    // and no longer from the index.
    ASSERT_EQ(AddImage(pSet, &image), kImgOk);
    EXPECT_EQ(MoveImage(nullptr, pSet, 0), kImgNotHandled);
    EXPECT_EQ(CopyImageTo(nullptr, pSet, 0), kImgNotHandled);
    // The refused move must not have taken the page out of its source set.
    EXPECT_EQ(GetNbImages(pSet), 1);
    FreeSetofimgstruct(pSet);
    // Releasing null has to be a no-op; there is no result to check, the test merely has to get
    // past these lines.
    FreeSetofimgstruct(nullptr);
    FreeSetofimgstructLinks(nullptr);
}

} // namespace
