// The cost of drawing through the device context against the same drawing made on QPainter
// directly: 10,000 small notation-glyph texts and 10,000 lines per iteration, into an image in
// memory. Not a test: it reports times, and the ratio of the paired benchmarks is the
// context's overhead.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "Support/BenchmarkRun.h"
#include "Support/TestGlyphFont.h"

#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kCalls = 10000;
constexpr int kImageSize = 1024;
// One ink for all four benchmarks, so the two halves of a pair draw in the same colour.
constexpr vq::COLORREF kInk = vq::RGB(20, 20, 20);

// Positions spread over the image like symbols over a page.
int X(int i)
{
    // The remainder is 0 to 983, so x runs from 10 to 993 and a line reaching 30 further ends at
    // 1023, the last column. For i = 30, 1110 % 984 + 10 gives 136.
    return (i * 37) % (kImageSize - 40) + 10;
}

int Y(int i)
{
    // Starts at 30 because text stands above its baseline: 20-unit glyphs on the top row still
    // fit. The largest y is 1013, or 1019 with a line's slope of up to 6.
    return (i * 53) % (kImageSize - 40) + 30;
}

class Canvas
{
public:
    // A new QImage holds uninitialised pixels, hence the fill with opaque white.
    Canvas() : m_image(kImageSize, kImageSize, QImage::Format_ARGB32_Premultiplied) { m_image.fill(0xFFFFFFFF); }
    QImage& Image() { return m_image; }

private:
    QImage m_image;
};

void MakeGlyphFont(vq::CFont& font)
{
    font.CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, vq::SYMBOL_CHARSET, 0, 0, 0, 0, vq::test::kTestGlyphFamily);
}

void BM_GlyphText_CDC(benchmark::State& state)
{
    // Declared before the context so that it is destroyed after it; the painter draws into this
    // image.
    Canvas canvas;
    vq::CDC dc(nullptr, new QPainter(&canvas.Image()), nullptr);
    vq::CFont font;
    MakeGlyphFont(font);
    dc.SelectObject(&font);
    dc.SetTextColor(kInk);
    // QPainter::drawText takes y as the baseline, so the context has to as well for both to place
    // glyphs alike.
    dc.SetTextAlign(vq::TA_BASELINE);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i)
            dc.TextOut(X(i), Y(i), (i & 1) != 0 ? "\x41" : "\x42", 1);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_GlyphText_QPainter(benchmark::State& state)
{
    Canvas canvas;
    QPainter painter(&canvas.Image());
    vq::CFont font;
    MakeGlyphFont(font);
    painter.setFont(font.ToQFont(painter.device()));
    painter.setPen(vq::ToQColor(kInk));
    for (auto _ : state) {
        // 0xF041 and 0xF042 are the context's bytes 0x41 and 0x42 in the private-use range where
        // symbol fonts keep their glyphs; odd calls draw the first in both benchmarks.
        for (int i = 0; i < kCalls; ++i)
            painter.drawText(QPoint(X(i), Y(i)), QString(QChar((i & 1) != 0 ? 0xF041 : 0xF042)));
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_Lines_CDC(benchmark::State& state)
{
    Canvas canvas;
    vq::CDC dc(nullptr, new QPainter(&canvas.Image()), nullptr);
    vq::CPen pen(vq::PS_SOLID, 1, kInk);
    dc.SelectObject(&pen);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            dc.MoveTo(X(i), Y(i));
            dc.LineTo(X(i) + 30, Y(i) + (i % 7));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_Lines_QPainter(benchmark::State& state)
{
    Canvas canvas;
    QPainter painter(&canvas.Image());
    painter.setPen(QPen(QBrush(vq::ToQColor(kInk)), 1.0));
    for (auto _ : state) {
        // The half puts the ends on pixel centres: for i = 30 the context's line from (136, 636)
        // to (166, 638) becomes (136.5, 636.5) to (166.5, 638.5).
        for (int i = 0; i < kCalls; ++i)
            painter.drawLine(QPointF(X(i) + 0.5, Y(i) + 0.5), QPointF(X(i) + 30.5, Y(i) + (i % 7) + 0.5));
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

BENCHMARK(BM_GlyphText_CDC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphText_QPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_CDC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_QPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so this comes first; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Fonts can be registered only once the application exists. Without this one the text
    // benchmarks would not time the intended glyphs, so the run ends.
    if (vq::test::LoadTestGlyphFont().isEmpty()) {
        std::fprintf(stderr, "The glyph font could not be registered.\n");
        return EXIT_FAILURE;
    }
    return vq::test::RunBenchmarks(argc, argv);
}
