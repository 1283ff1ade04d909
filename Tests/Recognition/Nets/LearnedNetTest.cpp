// The classifier net's loader and forward pass on arrays the tests make: what a malformed array
// does, what each layer computes and in which layout, against an independent numpy forward pass.

#include "Recognition/Nets/LearnedNet.h"
#include "ArrayNet.h"
#include "Recognition/Exceptions.h"
#include "Recognition/Image.h"
#include "Recognition/Nets/NetWeightsFuzzEntry.h"
#include "Support/FuzzCorpus.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using vq::nettrain::ArrayNet;

// Float offsets of the stored layout (N outputs).
constexpr size_t kLayer2Header = 165;
// Each offset is the previous one plus that layer's header, weights and biases: 9 + 150 + 6 = 165,
// then 165 + 9 + 7500 + 50 = 7724.
constexpr size_t kLayer3Header = 7724;
// 7724 + 3 header floats + 100 neurons of 1251 floats.
constexpr size_t kLayer4Header = 132827;
// Past the 3-float header. Each output takes 101 floats, 100 weights and then its bias, so the
// bias of output n is at kLayer4 + n * 101 + 100.
constexpr size_t kLayer4 = 132830;

// A net's array in the stored shape; weights drawn from the generator, or 0 without one.
std::vector<float> storedArray(int outputs, std::mt19937* generator = nullptr, float range = 0.3f)
{
    std::uniform_real_distribution<float> value(-range, range);
    const auto w = [&]() { return generator ? value(*generator) : 0.0f; };
    // Layer 1's header: 6 maps of 13 x 13, a 5 x 5 kernel, 1 input map of 29 x 29, and the
    // terminator, which must truncate to 0.
    std::vector<float> a = {6, 13, 13, 5, 5, 1, 29, 29, 0};
    // 6 kernels of 25 weights, then the 6 biases together.
    for (int i = 0; i < 156; ++i)
        a.push_back(w());
    // Layer 2 takes layer 1's 6 maps of 13 x 13 as its input; the two headers have to agree on
    // these numbers or the load is refused.
    a.insert(a.end(), {50, 5, 5, 5, 5, 6, 13, 13, 0});
    // 50 maps x 6 input maps x 25 weights = 7500, then 50 biases.
    for (int i = 0; i < 7550; ++i)
        a.push_back(w());
    // The 1250 inputs are layer 2's neurons, 50 x 5 x 5.
    a.insert(a.end(), {100, 1250, 0});
    // In layers 3 and 4 each neuron's bias follows its own weights, unlike the kernels above,
    // whose biases come after all the weights.
    for (int i = 0; i < 100 * 1251; ++i)
        a.push_back(w());
    a.insert(a.end(), {static_cast<float>(outputs), 100, 0});
    for (int i = 0; i < outputs * 101; ++i)
        a.push_back(w());
    // The whole array has 132830 + 101 * outputs floats, 133032 for two outputs.
    return a;
}

kestrin::Image whiteImage(int w, int h)
{
    kestrin::Image image(w, h, kestrin::Image::Grayscale);
    image.fill(255);
    return image;
}

TEST(LearnedNetLoading, MalformedArraysThrowAndLeaveTheNetNotLoaded)
{
    struct Case
    {
        const char* name;
        size_t offset;
        float value;
    };
    // Each case spoils one float of an array that otherwise loads, so the throw is owed to that
    // float. NaN and 3.0e9 have no value in a 32-bit int, and C++ leaves such a conversion
    // undefined, so the loader has to test the range before it converts.
    const Case cases[] = {
        {"terminator of 1.0 in layer 1's header", 8, 1.0f},
        {"terminator of 1.0 in layer 2's header", kLayer2Header + 8, 1.0f},
        {"terminator of 1.0 in layer 3's header", kLayer3Header + 2, 1.0f},
        {"terminator of 1.0 in layer 4's header", kLayer4Header + 2, 1.0f},
        {"negative map count", 0, -6.0f},
        {"map count beyond any net", 0, 3.0e9f},
        {"map count not a number", 0, NAN},
        {"28 pixels wide input", 6, 28.0f},
        {"kernel wider than the input", 3, 30.0f},
        {"more outputs than inputs", 1, 30.0f},
        {"layer 1 with 14 maps a side under the stored layer 2", 1, 14.0f},
        {"layer 2 over 5 input maps", kLayer2Header + 5, 5.0f},
        {"layer 3 inputs not layer 2's neurons", kLayer3Header + 1, 1000.0f},
        {"layer 3 of 1 000 000 neurons", kLayer3Header, 1.0e6f},
        {"layer 4 inputs not layer 3's neurons", kLayer4Header + 1, 99.0f},
        {"one output", kLayer4Header, 1.0f},
        {"257 outputs", kLayer4Header, 257.0f},
    };
    for (const Case& c : cases) {
        std::vector<float> a = storedArray(2);
        a[c.offset] = c.value;
        ArrayNet net(a, {}, 2);
        EXPECT_THROW(net.load(), kestrin::FileReadException) << c.name;
        EXPECT_FALSE(net.isLoaded()) << c.name;
    }
    // The terminator throws at its header: the layers before it stay as read.
    std::mt19937 generator(3);
    // Random weights instead of zeros, so that the comparison below can tell a value read from the
    // array from one never written.
    std::vector<float> a = storedArray(2, &generator);
    a[kLayer3Header + 2] = 1.0f;
    ArrayNet net(a, {}, 2);
    EXPECT_THROW(net.load(), kestrin::FileReadException);
    // An assertion, because the next line indexes the last of these weights.
    ASSERT_EQ(net.layer2().weights.size(), 7500u);
    EXPECT_EQ(net.layer2().weights[7499], a[kLayer2Header + 9 + 7499]);
    // The terminator is tested before layer 3's weights are stored, so none are there.
    EXPECT_EQ(net.layer3().weights.size(), 0u);
    // Truncation: a terminator of 0.5 is 0, and the array loads.
    a[kLayer3Header + 2] = 0.5f;
    ArrayNet truncated(a, {}, 2);
    EXPECT_TRUE(truncated.load());
}

TEST(LearnedNetLoading, AShortArrayThrowsAfterLayerFourWithTheEarlierLayersKept)
{
    std::mt19937 generator(5);
    std::vector<float> a = storedArray(3, &generator);
    // Drops the bias of the last output: every header is still valid, and only the length gives
    // the array away.
    a.pop_back();
    ArrayNet net(a, {}, 3);
    EXPECT_THROW(net.load(), kestrin::FileReadException);
    EXPECT_FALSE(net.isLoaded());
    ASSERT_EQ(net.layer3().weights.size(), 125000u);
    // The net keeps weights and biases apart, while the array has neuron 0's bias between the two
    // neurons: index 1250 in the net is 1251 in the array.
    EXPECT_EQ(net.layer3().weights[1250], a[kLayer3Header + 3 + 1251]); // neuron 1's first weight
    EXPECT_EQ(net.layer3().biases[99], a[kLayer4Header - 1]);
    EXPECT_EQ(net.layer1().weights[0], a[9]);
    // 9 header floats + 150 weights + 5 = 164, the last float before layer 2's header.
    EXPECT_EQ(net.layer1().biases[5], a[164]);

    // A float left over is not the net either.
    std::vector<float> longer = storedArray(3);
    longer.push_back(0.0f);
    // Three outputs need exactly 132830 + 303 = 133133 floats; this array has 133134.
    ArrayNet over(longer, {}, 3);
    EXPECT_THROW(over.load(), kestrin::FileReadException);
}

TEST(LearnedNetLoading, LoadingTwiceGivesTheNetOfOneLoad)
{
    std::mt19937 generator(9);
    ArrayNet once(storedArray(4, &generator), {}, 4);
    // Seeding again gives both nets the same array, so a difference can only come from the second
    // load.
    generator.seed(9);
    ArrayNet twice(storedArray(4, &generator), {}, 4);
    ASSERT_TRUE(once.load());
    ASSERT_TRUE(twice.load());
    // The second load has to replace what the first one stored. Were it to append, the vectors
    // compared below would differ in length.
    ASSERT_TRUE(twice.load());
    EXPECT_EQ(once.layer1().weights, twice.layer1().weights);
    EXPECT_EQ(once.layer2().weights, twice.layer2().weights);
    EXPECT_EQ(once.layer3().weights, twice.layer3().weights);
    EXPECT_EQ(once.layer4().weights, twice.layer4().weights);
    EXPECT_EQ(once.layer4().biases, twice.layer4().biases);
    // No header holds a stride. It follows from the sizes: (13 - 5) / (5 - 1) = 2 for layer 2 and
    // (29 - 5) / (13 - 1) = 2 for layer 1.
    EXPECT_EQ(twice.layer2().strideX, 2);
    EXPECT_EQ(twice.layer1().strideY, 2);
    // 6 x 13 x 13 neurons, not twice as many after two loads.
    EXPECT_EQ(twice.layer1().outputs.size(), 1014u);
    const kestrin::Image white = whiteImage(29, 29);
    kestrin::SymbolData a, b;
    once.forward(white, kestrin::Rect{0, 0, 29, 29}, a);
    twice.forward(white, kestrin::Rect{0, 0, 29, 29}, b);
    EXPECT_EQ(once.layer4().outputs, twice.layer4().outputs);
}

TEST(LearnedNetLoading, TheCommittedFuzzInputsPass)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Recognition/Corpus/NetWeights", vq::test::FuzzNetWeights);
}

// Zero weights leave each output at tanh of its bias: the ranking and the confidence follow from
// the biases alone.
TEST(LearnedNetForward, RankingAndConfidenceFollowTheOutputs)
{
    struct Case
    {
        std::vector<float> values;
        int type;
        float confidence;
    };
    // The confidence is the gap between the two highest outputs: 0.2 - 0.1 = 0.1 in the third
    // case. In the fourth the gap of 0.98 + 0.99 = 1.97 is past the limit and gives 0.95.
    const Case cases[] = {
        {{-0.3f, 0.9f, -0.5f}, 11, 0.95f}, // a difference of 1.2 gives 0.95
        {{0.6f, -0.4f, -0.9f}, 10, 1.0f},  // 1.0 is below 1.05: itself
        {{0.1f, -0.7f, 0.2f}, 12, 0.1f},
        {{0.98f, -0.99f, -0.99f}, 10, 0.95f},
    };
    for (const Case& c : cases) {
        std::vector<float> a = storedArray(3);
        // The bias goes in as atanh of the wanted output, which the layer's tanh undoes. For n = 1
        // it lies at 132830 + 101 + 100 = 133031.
        for (int n = 0; n < 3; ++n)
            a[kLayer4 + n * 101 + 100] = std::atanh(c.values[static_cast<size_t>(n)]);
        // The symbols belong to the outputs in order, so the expected type is 10 plus the index of
        // the highest output.
        ArrayNet net(a, {10, 11, 12});
        ASSERT_TRUE(net.load());
        kestrin::SymbolData reading;
        const kestrin::Rect area{3, 4, 29, 29};
        net.forward(whiteImage(40, 40), area, reading);
        EXPECT_EQ(reading.type, c.type);
        EXPECT_NEAR(reading.confidence, c.confidence, 1e-6f);
        EXPECT_EQ(reading.rect.x, 3);
        EXPECT_EQ(reading.rect.height, 29);

        kestrin::ComplexSymbolData symbol{area, std::vector<kestrin::ComplexSymbolData::Candidate>(3)};
        // A flag set beforehand has to survive, since the pass fills in type and probability only.
        symbol.candidates[0].flags = 1;
        net.forward(whiteImage(40, 40), symbol);
        std::vector<float> sorted = c.values;
        // Sorting through reverse iterators puts the highest output first, the order in which the
        // candidates are ranked.
        std::sort(sorted.rbegin(), sorted.rend());
        EXPECT_EQ(symbol.candidates[0].type, c.type);
        // An output from -1 to +1 maps to a probability from 0 to 1: 0.9 gives 0.95 and -0.3 gives
        // 0.35.
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(symbol.candidates[k].probability, (sorted[k] + 1.0f) / 2.0f, 1e-6f);
        EXPECT_EQ(symbol.candidates[0].flags, 1u);

        // One record receives the best reading only; more records than outputs leave the rest.
        kestrin::ComplexSymbolData one{area, std::vector<kestrin::ComplexSymbolData::Candidate>(1)};
        net.forward(whiteImage(40, 40), one);
        EXPECT_EQ(one.candidates[0].type, c.type);
        EXPECT_NEAR(one.candidates[0].probability, (sorted[0] + 1.0f) / 2.0f, 1e-6f);
        // Type 99 and probability 0.25 come from no output here, so records that the pass leaves
        // alone can be recognised.
        kestrin::ComplexSymbolData five{area, std::vector<kestrin::ComplexSymbolData::Candidate>(5, {99, 0.25f, 0})};
        net.forward(whiteImage(40, 40), five);
        // 10 + 11 + 12 = 33 whatever the ranking.
        EXPECT_EQ(five.candidates[0].type + five.candidates[1].type + five.candidates[2].type, 33);
        EXPECT_EQ(five.candidates[3].type, 99);
        EXPECT_EQ(five.candidates[4].probability, 0.25f);
    }

    // Equal outputs rank in either order; an empty rectangle reads as nothing.
    std::vector<float> a = storedArray(2);
    // The two biases lie 101 floats apart, at 100 and 201 past the start of the layer's weights.
    a[kLayer4 + 100] = a[kLayer4 + 201] = 0.5f;
    ArrayNet tie(a, {30, 31});
    ASSERT_TRUE(tie.load());
    kestrin::SymbolData reading;
    tie.forward(whiteImage(29, 29), kestrin::Rect{0, 0, 29, 29}, reading);
    EXPECT_TRUE(reading.type == 30 || reading.type == 31);
    EXPECT_EQ(reading.confidence, 0.0f);
    for (const kestrin::Rect& empty :
         {kestrin::Rect{2, 2, 0, 5}, kestrin::Rect{2, 2, 5, 0}, kestrin::Rect{2, 2, -1, 4}}) {
        // The record still holds the tie's type on the first round, so the pass must reset it and
        // not merely return early.
        tie.forward(whiteImage(29, 29), empty, reading);
        EXPECT_EQ(reading.type, kestrin::none);
        EXPECT_EQ(reading.confidence, 0.0f);
        // Preset to type 7 and 0.5, so that the zeros expected below show that the candidates were
        // cleared.
        kestrin::ComplexSymbolData symbol{empty, std::vector<kestrin::ComplexSymbolData::Candidate>(2, {7, 0.5f, 0})};
        tie.forward(whiteImage(29, 29), symbol);
        EXPECT_EQ(symbol.candidates[1].type, 0);
        EXPECT_EQ(symbol.candidates[1].probability, 0.0f);
    }
}

// A kernel with a single weight of 1 shows which pixel each layer-1 neuron reads and how: a black
// pixel as +1, white as -0.9921875, neurons x-major with a stride of 2.
TEST(LearnedNetForward, AProbeKernelShowsTheInputMapping)
{
    std::vector<float> a = storedArray(2);
    const int kx = 3, ky = 1;
    // Kernels are stored x-major as well: 9 + 2 * 25 + 3 * 5 + 1 = 75. With kx and ky unequal, a
    // transposed kernel would read another pixel and fail.
    a[9 + 2 * 25 + kx * 5 + ky] = 1.0f; // map 2, kernel (3, 1)
    ArrayNet net(a);
    ASSERT_TRUE(net.load());
    kestrin::Image image = whiteImage(29, 29);
    // Neuron (7, 4) starts at pixel (14, 8) with the stride of 2, and the kernel's weight adds (3,
    // 1): pixel (17, 9).
    image.setPixel(2 * 7 + kx, 2 * 4 + ky, 0); // read by neuron (2, 7, 4) alone
    // The probe weight reads columns 3, 5, ... 27 and rows 1, 3, ... 25, so column 0 is out of its
    // reach.
    image.setPixel(0, 28, 128);                // read by no map-2 neuron at kernel (3, 1)
    kestrin::SymbolData reading;
    net.forward(image, kestrin::Rect{0, 0, 29, 29}, reading);
    const std::vector<float>& out = net.layer1().outputs;
    for (int m = 0; m < 6; ++m)
        for (int x = 0; x < 13; ++x)
            for (int y = 0; y < 13; ++y) {
                // Maps other than 2 have zero weights and biases, and tanh(0) is 0. A white pixel
                // enters as 1 - 255 / 128 = -0.9921875.
                const float expected = m != 2 ? 0.0f : (x == 7 && y == 4 ? std::tanh(1.0f) : std::tanh(-0.9921875f));
                // Map first, then x, then y: neuron (2, 7, 4) is at (2 * 13 + 7) * 13 + 4 = 433.
                ASSERT_NEAR(out[static_cast<size_t>((m * 13 + x) * 13 + y)], expected, 1e-6f)
                    << m << " " << x << " " << y;
            }
    // A black image reads +1 everywhere.
    kestrin::Image black(29, 29, kestrin::Image::Grayscale);
    black.fill(0);
    net.forward(black, kestrin::Rect{0, 0, 29, 29}, reading);
    // Each map has 13 x 13 = 169 neurons, so this is the first one of map 2.
    EXPECT_NEAR(net.layer1().outputs[2 * 169], std::tanh(1.0f), 1e-6f);
}

// An area of another size is scaled and centred first, one of 29 x 29 is read as it stands.
TEST(LearnedNetForward, AnAreaOfAnotherSizeIsScaledAndCentredFirst)
{
    std::mt19937 generator(17);
    ArrayNet net(storedArray(5, &generator));
    ASSERT_TRUE(net.load());
    kestrin::Image page(80, 60, kestrin::Image::Grayscale);
    std::uniform_int_distribution<int> grey(0, 255);
    // Noise in every pixel, so that an area cut out one pixel off would change the outputs. The
    // factor 0x010101 repeats the grey value in all three colour bytes.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            page.setPixel(x, y, static_cast<unsigned>(grey(generator)) * 0x010101u);
    // Neither side is 29 and the shape is not square, so both the scaling and the centring matter.
    const kestrin::Rect wide{5, 7, 51, 23};
    kestrin::SymbolData reading;
    net.forward(page, wide, reading);
    // A copy, because the next pass overwrites the net's own output vector.
    const std::vector<float> direct = net.layer4().outputs;
    // The image returned belongs to the caller, hence the unique_ptr here and for the scaled one.
    const std::unique_ptr<kestrin::Image> cut(page.getSubImage(wide));
    const std::unique_ptr<kestrin::Image> prepared(cut->scaleAndCenter(29, 29, kestrin::Image::DefaultInterpolation));
    net.forward(*prepared, kestrin::Rect{0, 0, 29, 29}, reading);
    // Exact equality is right here: the same pixels go through the same arithmetic twice.
    EXPECT_EQ(net.layer4().outputs, direct);

    // 29 x 29 as it stands: the same as the area copied out.
    net.forward(page, kestrin::Rect{40, 20, 29, 29}, reading);
    const std::vector<float> exact = net.layer4().outputs;
    const std::unique_ptr<kestrin::Image> square(page.getSubImage(kestrin::Rect{40, 20, 29, 29}));
    net.forward(*square, kestrin::Rect{0, 0, 29, 29}, reading);
    EXPECT_EQ(net.layer4().outputs, exact);
}

// Seeded random weights against a numpy float32 forward pass written from the layout alone.
TEST(LearnedNetForward, AgreesWithAnIndependentNumpyForwardPass)
{
    constexpr int kOutputs = 7;
    constexpr int kInputs = 100;
    std::mt19937 generator(23);
    ArrayNet net(storedArray(kOutputs, &generator, 0.2f));
    ASSERT_TRUE(net.load());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile weights(dir.filePath(QStringLiteral("net.f32")));
    ASSERT_TRUE(weights.open(QIODevice::WriteOnly));
    // Four bytes a float, written as they lie in memory. The script reads them as little-endian,
    // so this holds on a little-endian host.
    weights.write(reinterpret_cast<const char*>(net.getStaticData()), net.getDataSize() * 4);
    // Closing flushes the file; the Python process opens it by name later.
    weights.close();

    std::vector<unsigned char> pixels;
    std::vector<float> ours;
    std::uniform_int_distribution<int> grey(0, 255);
    for (int i = 0; i < kInputs; ++i) {
        kestrin::Image image(29, 29, kestrin::Image::Grayscale);
        // Blobs of ink on paper, and a few noise images.
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 29; ++x) {
                // Every fourth image is noise. The others have a dark disc on light paper that
                // moves and grows with i: for i = 5 its centre is (9, 15) and its squared radius
                // 45.
                const int v =
                    i % 4 == 0
                        ? grey(generator)
                        : ((x - 14 + i % 7) * (x - 14 + i % 7) + (y - 10 - i % 9) * (y - 10 - i % 9) < 40 + i ? 20
                                                                                                              : 240);
                image.setPixel(x, y, static_cast<unsigned>(v) * 0x010101u);
            }
        kestrin::SymbolData reading;
        net.forward(image, kestrin::Rect{0, 0, 29, 29}, reading);
        ours.insert(ours.end(), net.layer4().outputs.begin(), net.layer4().outputs.end());
        // Takes the pixels as one block, which needs one byte a pixel and rows without padding.
        pixels.insert(pixels.end(), image.constBits(), image.constBits() + 29 * 29);
    }
    QFile images(dir.filePath(QStringLiteral("images.u8")));
    ASSERT_TRUE(images.open(QIODevice::WriteOnly));
    images.write(reinterpret_cast<const char*>(pixels.data()), static_cast<qint64>(pixels.size()));
    images.close();

    // Row-major images as the engine stores them; every net array x-major (x * height + y).
    const char* script = R"(
import sys, numpy as np
a = np.fromfile(sys.argv[1], dtype='<f4'); imgs = np.fromfile(sys.argv[2], dtype=np.uint8).reshape(-1, 29, 29)
p = 0
def take(n):
    global p
    v = a[p:p + n]; p += n; return v
take(9); w1 = take(150).reshape(6, 5, 5); b1 = take(6)
take(9); w2 = take(7500).reshape(50, 6, 5, 5); b2 = take(50)
take(3); l3 = take(100 * 1251).reshape(100, 1251)
n = int(take(3)[0]); l4 = take(n * 101).reshape(n, 101)
for img in imgs:
    x = np.float32(1) - img.T.astype(np.float32) / np.float32(128)   # x-major
    h1 = np.empty((6, 13, 13), np.float32)
    for m in range(6):
        for i in range(13):
            for j in range(13):
                h1[m, i, j] = np.sum(x[2 * i:2 * i + 5, 2 * j:2 * j + 5] * w1[m], dtype=np.float32)
        h1[m] = np.tanh(h1[m] + b1[m])
    h2 = np.empty((50, 5, 5), np.float32)
    for k in range(50):
        for i in range(5):
            for j in range(5):
                h2[k, i, j] = np.sum(h1[:, 2 * i:2 * i + 5, 2 * j:2 * j + 5] * w2[k], dtype=np.float32)
        h2[k] = np.tanh(h2[k] + b2[k])
    h3 = np.tanh(l3[:, :1250] @ h2.reshape(-1) + l3[:, 1250])
    h4 = np.tanh(l4[:, :100] @ h3 + l4[:, 100])
    print(' '.join(repr(float(v)) for v in h4))
)";
    QProcess python;
    python.start(QStringLiteral(VQ_PYTHON3),
                 {QStringLiteral("-c"), QString::fromLatin1(script), weights.fileName(), images.fileName()});
    // A script that hangs fails the test after two minutes.
    ASSERT_TRUE(python.waitForFinished(120000));
    // A missing numpy or an error in the script ends up here, with Python's own message in the
    // failure.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromLatin1(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The script prints one line for each image, in the order of the file.
    ASSERT_EQ(lines.size(), kInputs);
    float worst = 0;
    for (int i = 0; i < kInputs; ++i) {
        const QStringList values = lines[i].split(' ');
        ASSERT_EQ(values.size(), kOutputs);
        for (int k = 0; k < kOutputs; ++k)
            worst = std::max(worst, std::abs(values[k].toFloat() - ours[static_cast<size_t>(i * kOutputs + k)]));
    }
    // Not zero, because the two sides may add the float32 products in a different order and so
    // round differently.
    EXPECT_LT(worst, 1e-5f);
    // The weights are not so small that every output sits at its bias.
    float spread = 0;
    // Compares each later image with image 0, output by output: k % kOutputs is the same output in
    // the first row. If the input had no influence, the spread would be 0 and the agreement above
    // would say little.
    for (size_t k = kOutputs; k < ours.size(); ++k)
        spread = std::max(spread, std::abs(ours[k] - ours[k % kOutputs]));
    EXPECT_GT(spread, 0.05f);
}

} // namespace
