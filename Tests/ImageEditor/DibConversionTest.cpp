/*
 * Turns small image records into packed bitmaps and back, and compares the row bytes, palettes and
 * resolutions that come out. A record is filled with differing bytes, flattened into one run of
 * header, palette and rows, and copied into a memory handle for the conversion to read; other
 * calls get the header and bits as separate pointers. The damaged inputs are byte patches of one
 * good bitmap. How a result is released depends on how it was made: a filled structure, an owned
 * record and a view on the caller's memory each have their own call.
 */
#include "ImageEditor/DibConversion.h"

#include "ImageEditor/ImagingReportCapture.h"
#include "Mac/MacMFC/WinApi/WinApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace vq;

using Bytes = std::vector<uint8_t>;

struct ImgDeleter
{
    void operator()(IMGSTRUCT* pImg) const { FreeImg(pImg); }
};
using ImgPtr = std::unique_ptr<IMGSTRUCT, ImgDeleter>;

// A movable-memory handle holding a copy of the bytes.
class Handle
{
public:
    explicit Handle(const Bytes& bytes) : m_h(VQ_LocalAlloc(0, bytes.size()))
    {
        // An empty vector may give a null data pointer, which memcpy must not receive even for a
        // length of zero.
        if (!bytes.empty())
            std::memcpy(VQ_LocalLock(m_h), bytes.data(), bytes.size());
        VQ_LocalUnlock(m_h);
    }
    ~Handle() { VQ_LocalFree(m_h); }
    // The destructor frees the handle, so a copy of this object would free the same memory a
    // second time.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void* Get() const { return m_h; }

private:
    void* m_h;
};

// The record's block as a packed bitmap: header, palette and rows.
Bytes Packed(const IMGSTRUCT* pImg)
{
    // This relies on header, palette and rows lying in one block without gaps. For 5 x 3 pixels at
    // 4 bits that is 40 + 16 * 4 + 3 * 4 = 116 bytes.
    const auto* pStart = reinterpret_cast<const uint8_t*>(GetBitmapInfo(pImg));
    const uint8_t* pEnd = GetBitmap(pImg) + GetImgBitmapSize(pImg);
    return Bytes(pStart, pEnd);
}

Bytes Rows(const IMGSTRUCT* pImg)
{
    return Bytes(GetBitmap(pImg), GetBitmap(pImg) + GetImgBitmapSize(pImg));
}

// A record of the kind, 5 x 3 pixels, every byte of its rows different.
ImgPtr MakeImage(int nKind)
{
    ImgPtr pImg(CreateImg());
    // The height comes before the width here: 3 rows of 5 pixels.
    EXPECT_EQ(AllocImgstruct(pImg.get(), 3, 5, nKind), kImgOk);
    // The loop also fills the padding at the row ends, so later comparisons cover it too. The step
    // 7 is odd, so no value repeats within 256 bytes, and the largest case has 3 * 20 = 60.
    for (int i = 0; i < GetImgBitmapSize(pImg.get()); ++i)
        GetBitmap(pImg.get())[i] = static_cast<uint8_t>(i * 7 + 1);
    return pImg;
}

TEST(DibConversion, RecordsRoundTripThroughPackedBitmaps)
{
    struct Case
    {
        int kind;
        int bits;
        int type;             // of the record made from the handle
        bool viaHandle;       // whether a handle of that depth converts
        const char* reported; // what the conversion reports, if anything
    };
    const Case cases[] = {
        {kImgBlackWhite, 1, kImgBlackWhite, true, nullptr},                 // white before black: copied as it is
        {kImgGrey4, 4, kImgGrey4, true, "Invert|1|Image type not handled"}, // black first, not invertible
        {kImgGrey, 8, kImgGrey, true, nullptr},
        {kImgRgb, 24, kImgRgb, true, nullptr},
        {kImgRgb32, 32, kImgRgb32, true, nullptr}, // four bytes a pixel stay four bytes a pixel
        {kImg16, 16, kImg16, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        const ImgPtr pSource = MakeImage(c.kind);
        // In dots per metre, 11811 is 300 dpi and 3937 is 100 dpi; two different values show up a
        // swap of the axes.
        SetXres_DPM(pSource.get(), 11811);
        SetYres_DPM(pSource.get(), 3937);

        test::ScopedImagingReportCapture capture;
        const Handle handle(Packed(pSource.get()));
        IMGSTRUCT fromHandle;
        const int result = DIBToIMGSTRUCT(handle.Get(), &fromHandle);
        if (!c.viaHandle) {
            EXPECT_EQ(result, kImgOutOfMemory);
            EXPECT_EQ(fromHandle.info, nullptr);
        } else {
            // The lines below read through the record's header, so a failed conversion has to end
            // the test here.
            ASSERT_EQ(result, kImgOk);
            EXPECT_EQ(GetBitCount(&fromHandle), c.bits);
            EXPECT_EQ(GetType(&fromHandle), c.type);
            EXPECT_EQ(GetWidth(&fromHandle), 5);
            EXPECT_EQ(GetHeight(&fromHandle), 3);
            EXPECT_EQ(Rows(&fromHandle), Rows(pSource.get()));
            // Rounded to whole inches on the way: 300 and 100 dpi.
            EXPECT_EQ(fromHandle.info->biXPelsPerMeter, 11700);
            // 3900 is 100 * 39, as 11700 is 300 * 39, so the trip through a handle does not give
            // back the exact 3937.
            EXPECT_EQ(fromHandle.info->biYPelsPerMeter, 3900);
            FreeImgstruct(&fromHandle);
        }
        // The reports are compared before the second conversion below, so they belong to the
        // handle conversion alone.
        EXPECT_EQ(capture.Reports(), c.reported ? std::vector<std::string>{c.reported} : std::vector<std::string>{});

        // From header and bits without a palette: every depth, resolution as it is.
        const ImgPtr pFromBits(DibToImgC(GetBitmapInfo(pSource.get()), nullptr, GetBitmap(pSource.get())));
        ASSERT_NE(pFromBits, nullptr);
        EXPECT_EQ(GetBitCount(pFromBits.get()), c.bits);
        EXPECT_EQ(Rows(pFromBits.get()), Rows(pSource.get()));
        EXPECT_EQ(pFromBits->info->biXPelsPerMeter, 11811);
        EXPECT_EQ(pFromBits->info->biYPelsPerMeter, 3937);
    }
}

TEST(DibConversion, APaletteDecidesWhichBitIsBlack)
{
    const PALETTE blackThenWhite[] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    const PALETTE whiteThenBlack[] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
    const ImgPtr pBw = MakeImage(kImgBlackWhite);
    const Bytes rows = Rows(pBw.get());
    // Whole bytes are complemented, padding included, because the conversion is expected to turn
    // over the full row: the first byte 0x01 becomes 0xFE.
    Bytes inverted = rows;
    for (uint8_t& b : inverted)
        b = static_cast<uint8_t>(~b);

    struct Case
    {
        const char* name;
        const PALETTE* palette;
        const Bytes& expected;
    };
    const Case cases[] = {
        {"black, then white", blackThenWhite, inverted},
        {"white, then black", whiteThenBlack, rows},
    };
    for (const Case& c : cases) {
        // The palette is written into the source record, so the packed copy carries it. The call
        // on header and bits further down gets the same palette as an argument.
        CopyImgPalette(pBw.get(), c.palette);
        const Handle handle(Packed(pBw.get()));
        const ImgPtr pFromHandle(DIBToIMG(handle.Get()));
        ASSERT_NE(pFromHandle, nullptr) << c.name;
        EXPECT_EQ(Rows(pFromHandle.get()), c.expected) << c.name;
        // The record's own palette is white, then black.
        EXPECT_EQ(GetRed(GetImgPalette(pFromHandle.get()), 0), 255) << c.name;
        const ImgPtr pFromBits(DibToImgC(GetBitmapInfo(pBw.get()), c.palette, GetBitmap(pBw.get())));
        EXPECT_EQ(Rows(pFromBits.get()), c.expected) << c.name;
    }

    // Eight bits through a handle: the indices stay, over a grey ramp, whatever the colours.
    const ImgPtr pColour = MakeImage(kImgColour8);
    // One entry that is not grey makes this a real colour palette, which the conversion must
    // ignore.
    SetImgColor(GetImgPalette(pColour.get()), 0, 0, 0, 255);
    const Handle handle(Packed(pColour.get()));
    const ImgPtr pIndices(DIBToIMG(handle.Get()));
    ASSERT_NE(pIndices, nullptr);
    EXPECT_EQ(GetType(pIndices.get()), kImgGrey);
    EXPECT_EQ(Rows(pIndices.get()), Rows(pColour.get()));
    // From header and bits the test is made at every depth: a grey ramp, darkest first, turns
    // the levels over (the BMP reader turns them back).
    const ImgPtr pTurned(
        DibToImgC(GetBitmapInfo(pIndices.get()), GetImgPalette(pIndices.get()), GetBitmap(pIndices.get())));
    ASSERT_NE(pTurned, nullptr);
    EXPECT_EQ(GetLine(pTurned.get(), 0)[0], 255 - GetLine(pIndices.get(), 0)[0]);
}

TEST(DibConversion, DamagedOrUnsupportedBitmapsGiveNoRecord)
{
    const ImgPtr pBw = MakeImage(kImgBlackWhite);
    const Bytes good = Packed(pBw.get());
    // Copies the good bitmap and overwrites a header field at a byte offset. Two-byte patches take
    // the first half of the 32-bit value, which is its low half on a little-endian machine.
    const auto patched = [&good](size_t nOffset, uint32_t nValue, size_t nBytes) {
        Bytes bytes = good;
        std::memcpy(bytes.data() + nOffset, &nValue, nBytes);
        return bytes;
    };
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"shorter than the header", Bytes(good.begin(), good.begin() + 39)},
        {"rows cut short", Bytes(good.begin(), good.end() - 1)},
        {"palette beyond the end", patched(32, 0x01000000, 4)},
        {"header size beyond the end", patched(0, 0x10000, 4)},
        {"header size too small", patched(0, 12, 4)},
        {"2 bits", patched(14, 2, 2)},
        {"16 bits", patched(14, 16, 2)},
        {"no width", patched(4, 0, 4)},
        {"top-down rows", patched(8, static_cast<uint32_t>(-3), 4)},
    };
    for (const Case& c : cases) {
        const Handle handle(c.bytes);
        IMGSTRUCT img;
        EXPECT_EQ(DIBToIMGSTRUCT(handle.Get(), &img), kImgOutOfMemory) << c.name;
        EXPECT_EQ(img.info, nullptr) << c.name;
        // The same handle is used again after a failure, so a failed conversion must leave it to
        // the caller, whose wrapper frees it.
        EXPECT_EQ(DIBToIMG(handle.Get()), nullptr) << c.name;
    }
    IMGSTRUCT img;
    EXPECT_EQ(DIBToIMGSTRUCT(nullptr, &img), kImgOutOfMemory);

    // A copy of the header, so that changing the depth below leaves the record itself as it was.
    tagBITMAPINFOHEADER header = *GetBitmapInfo(pBw.get());
    EXPECT_EQ(DibToImgC(nullptr, nullptr, GetBitmap(pBw.get())), nullptr);
    EXPECT_EQ(DibToImg(&header, nullptr, nullptr), nullptr);
    header.biBitCount = 2;
    EXPECT_EQ(DibToImgC(&header, nullptr, GetBitmap(pBw.get())), nullptr);
}

TEST(DibConversion, AViewReadsTheCallersBitmapInPlace)
{
    const ImgPtr pGrey4 = MakeImage(kImgGrey4);
    const Bytes bytes = Packed(pGrey4.get());
    // 116 bytes round up to 29 words of four bytes.
    std::vector<uint32_t> dib((bytes.size() + 3) / 4); // aligned as a packed bitmap is
    std::memcpy(dib.data(), bytes.data(), bytes.size());
    auto* pDib = reinterpret_cast<tagBITMAPINFO*>(dib.data());

    IMGSTRUCT* pView = DIBToIMG_NoOwner(pDib);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(GetBitmapInfo(pView), &pDib->bmiHeader);
    EXPECT_EQ(GetBitmap(pView), reinterpret_cast<uint8_t*>(pDib) + 40 + 16 * 4);
    EXPECT_EQ(GetRowSize(pView), 4);
    EXPECT_EQ(GetLine(pView, 0), GetBitmap(pView) + 8);
    EXPECT_EQ(GetType(pView), kImgGrey4);
    GetLine(pView, 2)[0] = 0xEE;
    FreeImg_NoOwner(pView);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(dib.data())[40 + 64], 0xEE);

    // Only the header changes. At 24 bits no palette is counted, so the rows start right after the
    // 40 header bytes, and 40 + 3 * 16 = 88 bytes still fit in the block.
    pDib->bmiHeader.biBitCount = 24;
    pView = DIBToIMG_NoOwner(pDib);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(GetBitmap(pView), reinterpret_cast<uint8_t*>(pDib) + 40);
    FreeImg_NoOwner(pView);
    pDib->bmiHeader.biHeight = 0;
    EXPECT_EQ(DIBToIMG_NoOwner(pDib), nullptr);
}

} // namespace
