// The imaging library on an A4 page scanned at 300 dpi (2,480 x 3,508 pixels): the automatic
// threshold with the cut to black and white of a grey page, the half-size reduction of a 1-bit
// page and its display copy 1,000 pixels wide; the page read from a TIFF in memory (Group 4
// 1-bit, uncompressed and LZW grey) and written as Group 4; the cleaning of a scanned page (the
// cut to black and white, deskew and despeckle) with the time of each step and the chain's
// peak heap; a page tied to a score loaded through the score's page loader (Group 4 and
// uncompressed 8-bit grey TIFF files) and the facade's display copy of it at 25 and 100 %. The
// display copy (aim 15 ms) and the cleaning's steps also report their first run of the process
// (cold_...). Not a test: it reports times.

#include "ImageEditor/Gear.h"
#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/MultiPageFiles.h"
#include "ImageEditor/Resizing.h"
#include "ImageEditor/Rotation.h"
#include "ImageEditor/Skew.h"
#include "ImageEditor/TiffIO.h"
#include "Mac/MacMFC/Window/WindowFunctions.h"
#include "Score/Page/AssociatedImage.h"
#include "Support/ImageBuilder.h"
#include "UI/Dialogs/Images/PreviewWnd.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <utility>

// The heap the program holds, counted through the C allocator that the imaging library uses
// (operator new reaches it too): glibc's own entry points do the work.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<int64_t> g_nHeld{0};
std::atomic<int64_t> g_nPeak{0};

void CountHeap(int64_t nBytes)
{
    const int64_t nHeld = g_nHeld.fetch_add(nBytes) + nBytes;
    int64_t nPeak = g_nPeak.load();
    while (nHeld > nPeak && !g_nPeak.compare_exchange_weak(nPeak, nHeld)) {
    }
}

void* Counted(void* p)
{
    if (p)
        CountHeap(static_cast<int64_t>(malloc_usable_size(p)));
    return p;
}

} // namespace

extern "C" {
void* malloc(size_t nSize)
{
    return Counted(__libc_malloc(nSize));
}
void* calloc(size_t nCount, size_t nSize)
{
    return Counted(__libc_calloc(nCount, nSize));
}
void free(void* p)
{
    if (p)
        CountHeap(-static_cast<int64_t>(malloc_usable_size(p)));
    __libc_free(p);
}
void* realloc(void* p, size_t nSize)
{
    const int64_t nBefore = p ? static_cast<int64_t>(malloc_usable_size(p)) : 0;
    void* pNew = __libc_realloc(p, nSize);
    if (pNew || nSize == 0)
        CountHeap((pNew ? static_cast<int64_t>(malloc_usable_size(pNew)) : 0) - nBefore);
    return pNew;
}
void* memalign(size_t nAlignment, size_t nSize)
{
    return Counted(__libc_memalign(nAlignment, nSize));
}
void* aligned_alloc(size_t nAlignment, size_t nSize)
{
    return Counted(__libc_memalign(nAlignment, nSize));
}
int posix_memalign(void** pp, size_t nAlignment, size_t nSize)
{
    *pp = Counted(__libc_memalign(nAlignment, nSize));
    return *pp ? 0 : 12;
}
}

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

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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
    // The first copy of the process is the cold one; the library runs a benchmark more than once
    // and reports its last run.
    static double s_dColdMs = -1.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FreeImg(ResizeImgWithThreshold(pBinary, kDisplayWidth, nHeight, 20));
        if (s_dColdMs < 0.0)
            s_dColdMs = MillisecondsSince(start);
    }
    state.counters["cold_ms"] = s_dColdMs;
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

// A drawn page of music as a scanner delivers it: grey paper with noise, turned by 1.5 degrees
// and cut back to the page's size.
const IMGSTRUCT* SkewedGreyPage()
{
    static const ImgPtr s_pPage = [] {
        ImageBuilder page(kPageWidth, kPageHeight, kImgGrey);
        page.Bimodal(9, 30, 225, 20, 0.002).ScorePage(4, 0, 35).Dpi(300, 300);
        ImgPtr pUpright = page.Build();
        IMGSTRUCT turned{};
        Rotate(&turned, pUpright.get(), -1.5, 1);
        ImgPtr pPage(CreateImg());
        Crop(pPage.get(), &turned, (GetWidth(&turned) - kPageWidth) / 2, (GetHeight(&turned) - kPageHeight) / 2,
             kPageWidth, kPageHeight);
        FreeImgstruct(&turned);
        return pPage;
    }();
    return s_pPage.get();
}

// The three steps one after another; each step's time and the heap the chain held above what
// was held before it.
void BM_CleanScannedPage(benchmark::State& state)
{
    const IMGSTRUCT* pGrey = SkewedGreyPage();
    double dThreshold = 0;
    double dDeskew = 0;
    double dDespeckle = 0;
    double dSkew = 0;
    int64_t nPeak = 0;
    // The first pass of the process is the cold one (the library reports a benchmark's last run).
    static double s_dColdDeskew = -1.0;
    static double s_dColdDespeckle = -1.0;
    for (auto _ : state) {
        const int64_t nBefore = g_nHeld.load();
        g_nPeak.store(nBefore);
        auto start = std::chrono::steady_clock::now();
        IMGSTRUCT binary{};
        GRAYToBINARY(&binary, pGrey, OptimalThreshold(pGrey));
        dThreshold += MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        DeskewImg(&binary);
        dDeskew += MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        IMGSTRUCT clean{};
        Despeckle(&clean, &binary);
        dDespeckle += MillisecondsSince(start);
        if (s_dColdDeskew < 0.0) {
            s_dColdDeskew = dDeskew;
            s_dColdDespeckle = dDespeckle;
        }
        nPeak = std::max(nPeak, g_nPeak.load() - nBefore);
        FreeImgstruct(&binary);
        FreeImgstruct(&clean);
    }
    dSkew = FindSkewing(pGrey);
    const auto nIterations = static_cast<double>(state.iterations());
    state.counters["cold_deskew_ms"] = s_dColdDeskew;
    state.counters["cold_despeckle_ms"] = s_dColdDespeckle;
    state.counters["threshold_ms"] = dThreshold / nIterations;
    state.counters["deskew_ms"] = dDeskew / nIterations;
    state.counters["despeckle_ms"] = dDespeckle / nIterations;
    state.counters["peak_heap_MB"] = static_cast<double>(nPeak) / 1e6;
    state.counters["grey_page_MB"] = static_cast<double>(GetImgBitmapSize(pGrey)) / 1e6;
    state.counters["skew_found"] = dSkew;
}
BENCHMARK(BM_CleanScannedPage)->Unit(benchmark::kMillisecond);

// The page written once as a file in the save format.
std::string PageFile(const IMGSTRUCT* pPage, int nFormat, const char* pszName)
{
    static QTemporaryDir s_dir;
    const std::string strPath = QFile::encodeName(s_dir.filePath(QString::fromLatin1(pszName))).toStdString();
    if (!QFile::exists(QString::fromStdString(strPath)))
        SaveImg(strPath.c_str(), pPage, nFormat);
    return strPath;
}

void LoadTiedPage(benchmark::State& state, const std::string& strPath)
{
    for (auto _ : state) {
        CAssociatedImagePage page(strPath, 0);
        benchmark::DoNotOptimize(page.Load(CString(), CString()));
    }
}

void BM_LoadTiedGroup4Page(benchmark::State& state)
{
    LoadTiedPage(state, PageFile(BinaryPage(), 4, "page-g4.tif"));
}
BENCHMARK(BM_LoadTiedGroup4Page)->Unit(benchmark::kMillisecond);

void BM_LoadTiedGreyPage(benchmark::State& state)
{
    LoadTiedPage(state, PageFile(GreyPage(), kSaveTiffNone, "page-grey.tif"));
}
BENCHMARK(BM_LoadTiedGreyPage)->Unit(benchmark::kMillisecond);

// The facade's display copy of the black-and-white page at the zoom in percent.
void BM_FacadeDisplayCopy(benchmark::State& state)
{
    CGear gear;
    gear.Copy(const_cast<IMGSTRUCT*>(BinaryPage()));
    gear.CorrectImage();
    gear.ZoomDisplay(nullptr, static_cast<int>(state.range(0)));
    for (auto _ : state)
        gear.RefreshImage();
}
BENCHMARK(BM_FacadeDisplayCopy)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);

// The image dialogs' thumbnail in a control of the association dialog's preview size.
class PreviewControl
{
public:
    PreviewControl()
    {
        m_frame.resize(300, 400);
        m_preview.Attach(&m_frame);
    }
    ~PreviewControl() { m_preview.Detach(); }
    CPreviewWnd& operator*() { return m_preview; }

private:
    QFrame m_frame;
    CPreviewWnd m_preview;
};

// An image page selected in the association dialog's list: the page read by the facade and
// made the thumbnail.
void BM_SelectedPageToThumbnail(benchmark::State& state)
{
    const std::string strPath = PageFile(BinaryPage(), 4, "page-g4.tif");
    PreviewControl preview;
    for (auto _ : state)
        benchmark::DoNotOptimize((*preview).SetPreviewImage(strPath.c_str(), 1));
}
BENCHMARK(BM_SelectedPageToThumbnail)->Unit(benchmark::kMillisecond);

void BM_Thumbnail(benchmark::State& state)
{
    ImgPtr pPage(CreateImg());
    CopyImgstruct(pPage.get(), BinaryPage());
    PreviewControl preview;
    for (auto _ : state)
        benchmark::DoNotOptimize((*preview).SetPreviewImage(pPage.get()));
}
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::AfxInstallWindowLayer();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
