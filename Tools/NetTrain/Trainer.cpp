/*
 * Trains a four-layer net, two convolution layers followed by two full ones, and flattens it into
 * a single float array. TrainNet looks up the output count, shapes the layers, fills the weights
 * from one seeded generator, then renders and prepares every sample and hands it to step. A call
 * to step runs the net forwards and then carries the error backwards, changing the weights in
 * place before the next sample is drawn. The layers are shared state: the backward half reads the
 * outputs that the forward half has just left in them. When the epochs are over, appendConv and
 * appendFull write the layers out in order.
 */
#include "Trainer.h"

#include "Recognition/Nets/LearnedNet.h"
#include "Recognition/Nets/NetLayers.h"
#include "Recognition/Nets/NetTable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>

namespace vq::nettrain {

namespace {

using namespace kestrin::netshape;

struct Net
{
    kestrin::ConvLayer l1;
    kestrin::ConvLayer l2;
    kestrin::FullLayer l3;
    kestrin::FullLayer l4;
};

// The stride is derived so that the first and last kernel positions touch the input's edges: an
// input side of 29, a kernel of 5 and 13 positions give (29 - 5) / 12 = 2. The division is an
// integer one, so the sizes must divide evenly, and side must be greater than 1.
void shapeConv(kestrin::ConvLayer& l, int maps, int side, int inMaps, int inSide)
{
    l.mapCount = maps;
    l.outputWidth = l.outputHeight = side;
    l.kernelWidth = l.kernelHeight = kKernel;
    l.inputMapCount = inMaps;
    l.inputWidth = l.inputHeight = inSide;
    l.strideX = l.strideY = (inSide - kKernel) / (side - 1);
    l.weights.assign(static_cast<size_t>(maps) * inMaps * kKernel * kKernel, 0.0f);
    l.biases.assign(static_cast<size_t>(maps), 0.0f);
    l.outputs.assign(static_cast<size_t>(maps) * side * side, 0.0f);
}

void shapeFull(kestrin::FullLayer& l, int neurons, int inputs)
{
    l.neuronCount = neurons;
    l.inputCount = inputs;
    l.weights.assign(static_cast<size_t>(neurons) * inputs, 0.0f);
    l.biases.assign(static_cast<size_t>(neurons), 0.0f);
    l.outputs.assign(static_cast<size_t>(neurons), 0.0f);
}

// Draws from a range that narrows as a neuron gets more inputs, which keeps its weighted sum in a
// similar spread: 25 inputs give -0.2 to 0.2. Equal starting weights would give the neurons of a
// full layer equal gradients, and they would never grow apart.
void randomise(std::vector<float>& weights, int fanIn, std::mt19937& generator)
{
    const float r = 1.0f / std::sqrt(static_cast<float>(fanIn));
    std::uniform_real_distribution<float> value(-r, r);
    for (float& w : weights)
        w = value(generator);
}

// One gradient step on one prepared 29 x 29 input.
double step(Net& net, const unsigned char* pixels, int bytesPerLine, int target, float rate)
{
    // Each forward call reads the outputs of the layer before it, so the order is fixed.
    kestrin::forwardFirstLayer(net.l1, pixels, bytesPerLine);
    kestrin::forwardConvLayer(net.l2, net.l1);
    kestrin::forwardFullLayer(net.l3, net.l2.outputs);
    kestrin::forwardFullLayer(net.l4, net.l3.outputs);

    double error = 0;
    const int n4 = net.l4.neuronCount;
    std::vector<float> d4(static_cast<size_t>(n4));
    for (int n = 0; n < n4; ++n) {
        const float o = net.l4.outputs[n];
        const float e = o - (n == target ? 1.0f : -1.0f);
        error += 0.5 * e * e;
        // The factor 1 - o * o is the slope of tanh expressed through its output. With o = 0.5 at
        // the target, e is -0.5, the error grows by 0.125 and the delta is -0.5 * 0.75 = -0.375.
        d4[n] = e * (1.0f - o * o);
    }

    // Layer 4 back to layer 3.
    std::vector<float> d3(static_cast<size_t>(kHidden), 0.0f);
    for (int n = 0; n < n4; ++n) {
        float* w = net.l4.weights.data() + static_cast<size_t>(n) * kHidden;
        for (int k = 0; k < kHidden; ++k) {
            // The delta has to take the weight as it was in the forward pass, so this line comes
            // before the update of w[k].
            d3[k] += w[k] * d4[n];
            w[k] -= rate * d4[n] * net.l3.outputs[k];
        }
        net.l4.biases[n] -= rate * d4[n];
    }
    for (int k = 0; k < kHidden; ++k)
        d3[k] *= 1.0f - net.l3.outputs[k] * net.l3.outputs[k];

    // Layer 3 back to layer 2.
    const int n2 = net.l2.neuronCount();
    std::vector<float> d2(static_cast<size_t>(n2), 0.0f);
    for (int n = 0; n < kHidden; ++n) {
        float* w = net.l3.weights.data() + static_cast<size_t>(n) * n2;
        const float d = d3[n];
        for (int k = 0; k < n2; ++k) {
            d2[k] += w[k] * d;
            w[k] -= rate * d * net.l2.outputs[k];
        }
        net.l3.biases[n] -= rate * d;
    }
    // The slope is applied once, after all neurons of layer 3 have added their share.
    for (int k = 0; k < n2; ++k)
        d2[k] *= 1.0f - net.l2.outputs[k] * net.l2.outputs[k];

    // Layer 2 back to layer 1: shared kernels collect the gradients of all positions first.
    const int s1 = net.l1.outputHeight;
    std::vector<float> d1(net.l1.outputs.size(), 0.0f);
    std::vector<float> g2(net.l2.weights.size(), 0.0f);
    for (int j = 0; j < kMaps2; ++j)
        for (int x = 0; x < kSide2; ++x)
            for (int y = 0; y < kSide2; ++y) {
                // Outputs are stored by map, then x, then y, so y runs fastest; the pixels further
                // down are stored row by row instead.
                const float d = d2[(static_cast<size_t>(j) * kSide2 + x) * kSide2 + y];
                // The bias can change at once because no delta is computed from it, whereas the
                // weights are still read below.
                net.l2.biases[j] -= rate * d;
                const size_t base = static_cast<size_t>(j) * kMaps1 * kKernel * kKernel;
                for (int i = 0; i < kMaps1; ++i)
                    for (int kx = 0; kx < kKernel; ++kx)
                        for (int ky = 0; ky < kKernel; ++ky) {
                            const size_t wi = base + (static_cast<size_t>(i) * kKernel + kx) * kKernel + ky;
                            const size_t ni =
                                (static_cast<size_t>(i) * s1 + x * net.l2.strideX + kx) * s1 + y * net.l2.strideY + ky;
                            d1[ni] += net.l2.weights[wi] * d;
                            g2[wi] += d * net.l1.outputs[ni];
                        }
            }
    // Updating inside the loops would let later positions pass their deltas back through weights
    // already changed.
    for (size_t w = 0; w < g2.size(); ++w)
        net.l2.weights[w] -= rate * g2[w];
    for (size_t k = 0; k < d1.size(); ++k)
        d1[k] *= 1.0f - net.l1.outputs[k] * net.l1.outputs[k];

    // Layer 1 from the pixels.
    for (int m = 0; m < kMaps1; ++m) {
        float g[kKernel * kKernel] = {};
        float gb = 0;
        // Positions lie 2 pixels apart here, which must agree with the stride shapeConv derives
        // for layer 1.
        for (int x = 0; x < kSide1; ++x)
            for (int y = 0; y < kSide1; ++y) {
                const float d = d1[(static_cast<size_t>(m) * kSide1 + x) * kSide1 + y];
                gb += d;
                for (int kx = 0; kx < kKernel; ++kx)
                    for (int ky = 0; ky < kKernel; ++ky)
                        g[kx * kKernel + ky] +=
                            d
                            * kestrin::inputValue(pixels[static_cast<size_t>(y * 2 + ky) * bytesPerLine + x * 2 + kx]);
            }
        for (int k = 0; k < kKernel * kKernel; ++k)
            net.l1.weights[static_cast<size_t>(m) * kKernel * kKernel + k] -= rate * g[k];
        net.l1.biases[m] -= rate * gb;
    }
    // The error was measured before this step's update.
    return error;
}

void appendConv(std::vector<float>& out, const kestrin::ConvLayer& l)
{
    const float header[9] = {float(l.mapCount),    float(l.outputWidth),  float(l.outputHeight),
                             float(l.kernelWidth), float(l.kernelHeight), float(l.inputMapCount),
                             float(l.inputWidth),  float(l.inputHeight),  0.0f};
    out.insert(out.end(), header, header + 9);
    out.insert(out.end(), l.weights.begin(), l.weights.end());
    out.insert(out.end(), l.biases.begin(), l.biases.end());
}

// Each neuron's weights are followed directly by its bias, unlike appendConv, which puts all
// biases last. Two neurons with three inputs take 3 + 2 * (3 + 1) = 11 floats.
void appendFull(std::vector<float>& out, const kestrin::FullLayer& l)
{
    out.push_back(float(l.neuronCount));
    out.push_back(float(l.inputCount));
    out.push_back(0.0f);
    for (int n = 0; n < l.neuronCount; ++n) {
        const auto row = l.weights.begin() + static_cast<std::ptrdiff_t>(n) * l.inputCount;
        out.insert(out.end(), row, row + l.inputCount);
        out.push_back(l.biases[n]);
    }
}

} // namespace

// The three numbers are mixed in order, so swapping set and index gives a different sequence.
uint32_t SampleSeed(uint32_t base, uint32_t set, uint32_t index)
{
    std::seed_seq seq{base, set, index};
    uint32_t seed = 0;
    seq.generate(&seed, &seed + 1);
    return seed;
}

std::vector<float> TrainNet(const RenderTable& table, const QString& net, const TrainOptions& options,
                            const std::function<void(int epoch, double error)>& report)
{
    const kestrin::nettable::Entry* entry = kestrin::nettable::findNet(net.toStdString());
    if (!entry)
        return {};
    const int outputs = entry->outputCount;

    Net n;
    shapeConv(n.l1, kMaps1, kSide1, 1, kInputSide);
    n.l1.firstLayer = true;
    shapeConv(n.l2, kMaps2, kSide2, kMaps1, kSide1);
    shapeFull(n.l3, kHidden, kMaps2 * kSide2 * kSide2);
    shapeFull(n.l4, outputs, kHidden);
    // One generator serves all four layers in turn, so resizing or reordering a layer changes the
    // weights of those after it. Biases stay at zero.
    std::mt19937 weights(options.weightSeed);
    randomise(n.l1.weights, kKernel * kKernel, weights);
    randomise(n.l2.weights, kMaps1 * kKernel * kKernel, weights);
    randomise(n.l3.weights, n.l3.inputCount, weights);
    randomise(n.l4.weights, n.l4.inputCount, weights);

    std::mt19937 order(options.orderSeed);
    std::vector<int> samples(static_cast<size_t>(outputs) * options.samplesPerOutput);
    float rate = options.rate;
    for (int epoch = 0; epoch < options.epochs; ++epoch) {
        std::iota(samples.begin(), samples.end(), 0);
        std::shuffle(samples.begin(), samples.end(), order);
        double error = 0;
        for (const int i : samples) {
            // The index encodes both the output and the variant: with 10 outputs, sample 37 shows
            // output 7, and 37 / 10 = 3 is odd, so it is noisy.
            const int output = i % outputs;
            const uint32_t seed =
                SampleSeed(options.sampleSeed, static_cast<uint32_t>(epoch), static_cast<uint32_t>(i));
            // Half the samples carry the noise of a scan.
            const Sample sample = RenderSample(table, net, output, seed, (i / outputs) % 2 == 1);
            const std::unique_ptr<kestrin::Image> input(
                kestrin::LearnedNet::prepareInput(sample.page, sample.rect, kInputSide));
            error += step(n, input->constBits(), input->getWidth(), output, rate);
        }
        if (report)
            report(epoch, error / static_cast<double>(samples.size()));
        // From 0.004 with a decay of 0.85, the epochs run at 0.004, 0.0034, 0.00289 and so on.
        rate *= options.decay;
    }

    std::vector<float> data;
    data.reserve(static_cast<size_t>(dataSize(outputs)));
    appendConv(data, n.l1);
    appendConv(data, n.l2);
    appendFull(data, n.l3);
    appendFull(data, n.l4);
    return data;
}

} // namespace vq::nettrain
