// The recognition engine on pages at 300 dpi: the tiled binarisation of a grey A4 page, the
// vertical object scanner over an A4 page of music, and a symbol scaled and centred to a
// classifier's input; the 21 classifier nets: one forward pass of each, loading all of them and the
// memory they hold once loaded; the engine front reading a title line, and what the engine holds
// with its nets and an A4 page; every symbol of a page of music the program drew, and its title.

#include "Recognition/Image.h"
#include "Recognition/Kestrin.h"
#include "Recognition/VerScanner.h"
#include "Support/BenchmarkRun.h"
#include "Support/MusicPage.h"
#include "Support/NetFamilyList.h"

#include "Renderer.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kA4Width = 2480;
constexpr int kA4Height = 3508;

// Paper and ink in seeded noise, with a darker band like a scan's shadow at the binding.
kestrin::Image greyPage()
{
    kestrin::Image page(kA4Width, kA4Height, kestrin::Image::Grayscale);
    std::mt19937 generator(7);
    std::normal_distribution<double> paper(215.0, 10.0);
    std::normal_distribution<double> ink(45.0, 15.0);
    std::uniform_int_distribution<int> share(0, 99);
    unsigned char* bits = page.bits();
    for (int y = 0; y < kA4Height; ++y)
        for (int x = 0; x < kA4Width; ++x) {
            const double shade = x < 200 ? 40.0 * (200 - x) / 200.0 : 0.0;
            const double v = (share(generator) < 8 ? ink(generator) : paper(generator)) - shade;
            bits[static_cast<size_t>(y) * kA4Width + static_cast<size_t>(x)] =
                static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
    return page;
}

// Ten systems of two staves with staff lines, noteheads, stems and barlines, as a scanned page of
// piano music is at 300 dpi (staff space 20 pixels).
std::shared_ptr<kestrin::Image> musicPage()
{
    auto page = std::make_shared<kestrin::Image>(kA4Width, kA4Height, kestrin::Image::Grayscale);
    page->fill(255);
    std::mt19937 generator(11);
    std::uniform_int_distribution<int> step(0, 8);
    for (int system = 0; system < 10; ++system)
        for (int staff = 0; staff < 2; ++staff) {
            const int top = 240 + system * 320 + staff * 140;
            for (int line = 0; line < 5; ++line)
                page->fillRect(150, top + line * 20, 2180, 3, 0);
            for (int bar = 0; bar <= 4; ++bar)
                page->fillRect(150 + bar * 545, top, 4, 83, 0);
            for (int note = 0; note < 32; ++note) {
                const int x = 190 + note * 66 + (note / 8) * 10;
                const int y = top + step(generator) * 10 - 6;
                for (int dy = -8; dy <= 8; ++dy)
                    for (int dx = -12; dx <= 12; ++dx)
                        if (dx * dx * 64 + dy * dy * 144 <= 144 * 64)
                            page->setPixel(x + dx, y + 8 + dy, 0);
                page->fillRect(x + 10, y - 52, 3, 60, 0);
            }
        }
    return page;
}

void BM_FrameThresholdA4(benchmark::State& state)
{
    const kestrin::Image source = greyPage();
    for (auto _ : state) {
        state.PauseTiming();
        kestrin::Image page = source;
        state.ResumeTiming();
        page.frameThreshold();
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_FrameThresholdA4)->Unit(benchmark::kMillisecond);

void BM_VerScannerA4Music(benchmark::State& state)
{
    const std::shared_ptr<kestrin::Image> page = musicPage();
    size_t objects = 0;
    for (auto _ : state) {
        kestrin::VerScanner scanner(page, kestrin::Rect{});
        scanner.run();
        objects = scanner.getObjects()->size();
        benchmark::DoNotOptimize(objects);
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_VerScannerA4Music)->Unit(benchmark::kMillisecond);

void BM_ScaleAndCenter40x120(benchmark::State& state)
{
    kestrin::Image symbol(40, 120, kestrin::Image::Grayscale);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 40; ++x)
            symbol.setPixel(x, y, static_cast<unsigned>((x * 7 + y * 3) % 256));
    for (auto _ : state) {
        const std::unique_ptr<kestrin::Image> input(
            symbol.scaleAndCenter(29, 29, kestrin::Image::DefaultInterpolation));
        benchmark::DoNotOptimize(input->constBits());
    }
}
BENCHMARK(BM_ScaleAndCenter40x120)->Unit(benchmark::kMicrosecond);

// One forward pass of net range(0) (the engine front's order) on a 40 x 120 symbol, scaled and
// centred on the way.
void BM_NetForward(benchmark::State& state)
{
    const auto net = vq::test::MakeNet(static_cast<size_t>(state.range(0)), true);
    kestrin::Image page(60, 140, kestrin::Image::Grayscale);
    page.fill(255);
    page.fillRect(10, 10, 40, 120, 0);
    kestrin::SymbolData reading;
    for (auto _ : state) {
        net->forward(page, kestrin::Rect{10, 10, 40, 120}, reading);
        benchmark::DoNotOptimize(reading.confidence);
    }
    state.SetLabel(kestrin::nettable::kFamily[static_cast<size_t>(state.range(0))].className);
}
BENCHMARK(BM_NetForward)->DenseRange(0, 20)->Unit(benchmark::kMillisecond);

size_t netBytes(const kestrin::LearnedNet& net)
{
    const auto conv = [](const kestrin::ConvLayer& l) {
        return (l.weights.capacity() + l.biases.capacity() + l.outputs.capacity()) * sizeof(float);
    };
    const auto full = [](const kestrin::FullLayer& l) {
        return (l.weights.capacity() + l.biases.capacity() + l.outputs.capacity()) * sizeof(float);
    };
    return sizeof(net) + conv(net.layer1()) + conv(net.layer2()) + full(net.layer3()) + full(net.layer4());
}

// All 21 nets constructed and loaded from their built-in arrays; the bytes they hold.
void BM_LoadAllNets(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<kestrin::LearnedNet>> nets;
        for (size_t i = 0; i < vq::test::kNetCount; ++i)
            nets.push_back(vq::test::MakeNet(i, true));
        bytes = 0;
        for (const auto& net : nets)
            bytes += netBytes(*net);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["loaded_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_LoadAllNets)->Unit(benchmark::kMillisecond);

// A title line at 300 dpi (Liberation Serif, 24 points), read by the engine front with its nets
// loaded beforehand.
void BM_RecognizeTitleLine(benchmark::State& state)
{
    const auto page = std::make_shared<kestrin::Image>(
        vq::nettrain::RenderTextLine(QString::fromUtf8("Sonate in d-Moll f\u00fcr Klavier, Op. 31 Nr. 2"), true, 100));
    const int width = page->getWidth();
    const int height = page->getHeight();
    const kestrin::Kestrin engine(page, nullptr);
    size_t read = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<kestrin::ComplexSymbolData>> output;
        engine.recognizeTextSymbols(kestrin::Rect{0, 0, width, height}, output, 3);
        read = output.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["symbols"] = static_cast<double>(read);
}
BENCHMARK(BM_RecognizeTitleLine)->Unit(benchmark::kMillisecond);

// The twelve-staff page of music the program drew at 300 dpi, its title line (Liberation Serif at
// 100 pixels) set into the top margin: every symbol classified by its net, and the title read, with
// the nets loaded beforehand.
void BM_ReadMusicPage(benchmark::State& state)
{
    vq::test::MusicPage page = vq::test::DrawMusicPage();
    const QImage title = [] {
        kestrin::Image line = vq::nettrain::RenderTextLine(QStringLiteral("Serenade for Twelve"), true, 100);
        QImage image(line.getWidth(), line.getHeight(), QImage::Format_Grayscale8);
        for (int y = 0; y < line.getHeight(); ++y)
            std::copy_n(line.bits() + static_cast<ptrdiff_t>(y) * line.getWidth(), line.getWidth(), image.scanLine(y));
        return image;
    }();
    const kestrin::Rect titleRect{(page.grey.width() - title.width()) / 2, 0, title.width(), title.height()};
    for (int y = 0; y < title.height() && y < page.grey.height(); ++y)
        std::copy_n(title.constScanLine(y), std::min(title.width(), page.grey.width() - titleRect.x),
                    page.grey.scanLine(y) + titleRect.x);
    const kestrin::Kestrin engine(page.EngineImage(), nullptr);
    size_t read = 0;
    for (auto _ : state) {
        read = 0;
        for (const vq::test::PageSymbol& symbol : page.symbols) {
            switch (symbol.net) {
            case vq::test::PageNet::Musical:
                read += engine.recognizeSymbol(symbol.rect)->type != kestrin::reject;
                break;
            case vq::test::PageNet::Notehead:
                read += engine.recognizeNotehead(symbol.rect).type != kestrin::reject;
                break;
            case vq::test::PageNet::Rest:
                read += engine.recognizeRest(symbol.rect).type != kestrin::reject;
                break;
            case vq::test::PageNet::Dot:
                read += engine.recognizeDot(symbol.rect).type != kestrin::reject;
                break;
            }
        }
        std::vector<std::shared_ptr<kestrin::ComplexSymbolData>> output;
        engine.recognizeTextSymbols(titleRect, output, 3);
        read += output.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["symbols"] = static_cast<double>(page.symbols.size());
    state.counters["read"] = static_cast<double>(read);
}
BENCHMARK(BM_ReadMusicPage)->Unit(benchmark::kMillisecond);

// The resident memory of the process, in bytes (0 where it cannot be read).
size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * 4096;
}

// The engine with its 21 nets loaded and one grey A4 page held: what its nets and the page hold
// (the nets counted as BM_LoadAllNets counts them), and the growth of the resident memory while it
// is made (low when the heap reuses what earlier benchmarks freed).
void BM_EngineWithA4Page(benchmark::State& state)
{
    double grown = 0.0;
    double held = 0.0;
    for (auto _ : state) {
        const size_t before = residentBytes();
        auto page = std::make_shared<kestrin::Image>(greyPage());
        const kestrin::Kestrin engine(page, nullptr);
        grown = static_cast<double>(residentBytes() - before) / 1e6;
        size_t bytes = sizeof(engine) + static_cast<size_t>(page->getWidth()) * page->getHeight();
        for (size_t i = 0; i < vq::test::kNetCount; ++i)
            bytes += netBytes(*vq::test::MakeNet(i, true));
        held = static_cast<double>(bytes) / 1e6;
        page.reset();
        benchmark::DoNotOptimize(engine.getSourceImages().size());
    }
    state.counters["held_MB"] = held;
    state.counters["resident_growth_MB"] = grown;
}
BENCHMARK(BM_EngineWithA4Page)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString error;
    if (!vq::nettrain::LoadFaces(QStringLiteral(VQ_NETTRAIN_NOTATION_FACE), QStringLiteral(VQ_NETTRAIN_LIBERATION),
                                 &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return EXIT_FAILURE;
    }
    return vq::test::RunBenchmarks(argc, argv);
}
