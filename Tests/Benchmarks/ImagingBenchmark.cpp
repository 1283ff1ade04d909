// The imaging library on an A4 page scanned at 300 dpi (2,480 x 3,508 pixels): the automatic
// threshold with the cut to black and white of a grey page, the half-size reduction of a 1-bit
// page and its display copy 1,000 pixels wide; the page read from a TIFF in memory (Group 4
// 1-bit, uncompressed and LZW grey) and written as Group 4. Not a test: it reports times.

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/Resizing.h"
#include "ImageEditor/TiffIO.h"
#include "Support/ImageBuilder.h"

#include <benchmark/benchmark.h>

#include <map>
#include <utility>

namespace {

using namespace vq;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;

constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;
constexpr int kDisplayWidth = 1000;

// Grey paper with a little noise and staves of ink, as a scanner delivers a page of music.
const IMGSTRUCT* GreyPage()
{
    static const ImgPtr s_pPage = [] {
        ImageBuilder page(kPageWidth, kPageHeight, kImgGrey);
        page.Bimodal(7, 30, 225, 20, 0.02).Dpi(300, 300);
        for (int nStaff = 0; nStaff < 12; ++nStaff)
            page.StaffLines(250 + nStaff * 270, 25, 3, 40);
        return page.Build();
    }();
    return s_pPage.get();
}

const IMGSTRUCT* BinaryPage()
{
    static const ImgPtr s_pPage = [] {
        ImgPtr pPage(CreateImg());
        GRAYToBINARY(pPage.get(), GreyPage(), OptimalThreshold(GreyPage()));
        return pPage;
    }();
    return s_pPage.get();
}

void BM_ThresholdAndBinarise(benchmark::State& state)
{
    const IMGSTRUCT* pGrey = GreyPage();
    for (auto _ : state) {
        IMGSTRUCT binary{};
        benchmark::DoNotOptimize(GRAYToBINARY(&binary, pGrey, OptimalThreshold(pGrey)));
        FreeImgstruct(&binary);
    }
}
BENCHMARK(BM_ThresholdAndBinarise)->Unit(benchmark::kMillisecond);

void BM_HalfSize(benchmark::State& state)
{
    const IMGSTRUCT* pBinary = BinaryPage();
    for (auto _ : state)
        FreeImg(HalfSizeImg(pBinary));
}
BENCHMARK(BM_HalfSize)->Unit(benchmark::kMillisecond);

void BM_DisplayCopy(benchmark::State& state)
{
    const IMGSTRUCT* pBinary = BinaryPage();
    const int nHeight = static_cast<int>(int64_t{kPageHeight} * kDisplayWidth / kPageWidth);
    for (auto _ : state)
        FreeImg(ResizeImgWithThreshold(pBinary, kDisplayWidth, nHeight, 20));
}
BENCHMARK(BM_DisplayCopy)->Unit(benchmark::kMillisecond);

// The page as a TIFF in memory, written once.
struct TiffBytes
{
    uint8_t* pBytes = nullptr;
    int nLength = 0;
    ~TiffBytes() { FreeTIFFBuffer(pBytes); }
};

const TiffBytes& PageTiff(uint8_t* (*write)(int*, const IMGSTRUCT*), const IMGSTRUCT* pPage)
{
    static std::map<std::pair<void*, const IMGSTRUCT*>, TiffBytes> s_files;
    TiffBytes& bytes = s_files[{reinterpret_cast<void*>(write), pPage}];
    if (!bytes.pBytes)
        bytes.pBytes = write(&bytes.nLength, pPage);
    return bytes;
}

void ReadPage(benchmark::State& state, const TiffBytes& tiff)
{
    for (auto _ : state) {
        IMGSTRUCT page{};
        benchmark::DoNotOptimize(ReadTIFF(tiff.pBytes, tiff.nLength, &page));
        FreeImgstruct(&page);
    }
    state.counters["bytes"] = tiff.nLength;
}

void BM_ReadGroup4Page(benchmark::State& state)
{
    ReadPage(state, PageTiff(WriteTIFFG4, BinaryPage()));
}
BENCHMARK(BM_ReadGroup4Page)->Unit(benchmark::kMillisecond);

void BM_ReadGreyPage(benchmark::State& state)
{
    ReadPage(state, PageTiff(WriteTIFFNONE, GreyPage()));
}
BENCHMARK(BM_ReadGreyPage)->Unit(benchmark::kMillisecond);

void BM_ReadLzwGreyPage(benchmark::State& state)
{
    ReadPage(state, PageTiff(WriteTIFFLZW, GreyPage()));
}
BENCHMARK(BM_ReadLzwGreyPage)->Unit(benchmark::kMillisecond);

void BM_WriteGroup4Page(benchmark::State& state)
{
    const IMGSTRUCT* pBinary = BinaryPage();
    for (auto _ : state) {
        int nLength = 0;
        FreeTIFFBuffer(WriteTIFFG4(&nLength, pBinary));
    }
}
BENCHMARK(BM_WriteGroup4Page)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
