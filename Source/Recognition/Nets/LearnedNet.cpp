/*
 * Turns a flat array of floats into a net of two convolution and two full layers, and runs image
 * areas through it. Loading goes front to back, checks each layer against the one below before
 * allocating for it, and throws FileReadException at the first mismatch. A pass cuts out and
 * scales the area, then fills each layer's outputs from those of the layer before. The last
 * outputs are ranked into one symbol with a confidence or into several candidates. Outputs are
 * kept in the layers, so passes on one net must not overlap.
 */
#include "Recognition/Nets/LearnedNet.h"

#include "Recognition/Exceptions.h"
#include "Recognition/Image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace kestrin {

namespace {

// Upper bounds of what a header may ask for beyond the fixed input: far above the stored nets,
// far below what would let a damaged array claim memory without bound.
constexpr int kMaxMaps = 256;
// Limits the third layer only; the fourth has its own limits in netshape.
constexpr int kMaxFullNeurons = 4096;

// Reads the weight array front to back. A read past the end leaves its destination unchanged
// and clears the ok flag; reading never stops early.
class Cursor
{
public:
    // Null data counts as size 0, so each read fails instead of reaching through the pointer.
    Cursor(const float* data, int size) : m_data(data), m_size(data ? std::max(size, 0) : 0) {}

    float next()
    {
        if (m_position >= m_size) {
            m_ok = false;
            return 0.0f;
        }
        return m_data[m_position++];
    }
    void read(std::vector<float>& values)
    {
        for (float& v : values)
            if (m_position < m_size)
                v = m_data[m_position++];
            else
                m_ok = false;
    }
    // A header value truncated to an integer; anything an int cannot hold is a malformed array.
    int header()
    {
        const float v = next();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // Converting a value outside the range to int would be undefined.
        if (!(v > -2147483648.0f && v < 2147483648.0f))
            throw FileReadException();
        return static_cast<int>(v);
    }
    void terminator()
    {
        // A read past the end yields 0 and passes here, but the cleared ok flag still gets the
        // layer refused.
        if (header() != 0)
            throw FileReadException();
    }
    // Whether the floats left cover a layer of that many; a layer that cannot be complete is
    // refused before anything is allocated for it.
    bool holds(long long count) const { return count <= static_cast<long long>(m_size - m_position); }
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_position == m_size; }

private:
    const float* m_data;
    int m_size;
    int m_position = 0;
    bool m_ok = true;
};

int stride(int input, int kernel, int output)
{
    // Input 30, kernel 5 and 13 outputs give 25 / 12 = 2, the remainder dropped. A single output
    // has no step, and the division would be by 0.
    return output == 1 ? 0 : (input - kernel) / (output - 1);
}

// A conv layer's header must describe the grid the forward pass walks: the kernel inside the
// input at every output position.
bool validGrid(int input, int kernel, int output)
{
    if (input < 1 || kernel < 1 || output < 1 || kernel > input || output > input)
        return false;
    const int s = stride(input, kernel, output);
    // Input 10, kernel 8 and 5 outputs give 2 / 4 = 0, a stride that would put all outputs on the
    // same spot, so the layer is refused.
    return output == 1 || (s >= 1 && (output - 1) * s + kernel <= input);
}

void readConvLayer(Cursor& cursor, ConvLayer& layer, const ConvLayer* below)
{
    layer = ConvLayer();
    layer.mapCount = cursor.header();
    layer.outputWidth = cursor.header();
    layer.outputHeight = cursor.header();
    layer.kernelWidth = cursor.header();
    layer.kernelHeight = cursor.header();
    layer.inputMapCount = cursor.header();
    layer.inputWidth = cursor.header();
    layer.inputHeight = cursor.header();
    cursor.terminator();

    bool valid = layer.mapCount >= 1 && layer.mapCount <= kMaxMaps
                 && validGrid(layer.inputWidth, layer.kernelWidth, layer.outputWidth)
                 && validGrid(layer.inputHeight, layer.kernelHeight, layer.outputHeight);
    if (below)
        valid = valid && layer.inputMapCount == below->mapCount && layer.inputWidth == below->outputWidth
                && layer.inputHeight == below->outputHeight;
    else
        valid = valid && layer.inputMapCount == 1 && layer.inputWidth == netshape::kInputSide
                && layer.inputHeight == netshape::kInputSide;
    if (!valid)
        throw FileReadException();

    // Multiplied only after the checks above have bounded the factors, and in 64 bits.
    const long long weights =
        static_cast<long long>(layer.mapCount) * layer.inputMapCount * layer.kernelWidth * layer.kernelHeight;
    if (!cursor.holds(weights + layer.mapCount))
        throw FileReadException();
    layer.strideX = stride(layer.inputWidth, layer.kernelWidth, layer.outputWidth);
    layer.strideY = stride(layer.inputHeight, layer.kernelHeight, layer.outputHeight);
    layer.weights.assign(static_cast<size_t>(weights), 0.0f);
    layer.biases.assign(static_cast<size_t>(layer.mapCount), 0.0f);
    layer.outputs.assign(static_cast<size_t>(layer.neuronCount()), 0.0f);
    layer.firstLayer = below == nullptr;
    // All weights come first, then one bias a map, unlike in the full layers.
    cursor.read(layer.weights);
    cursor.read(layer.biases);
    if (!cursor.ok())
        throw FileReadException();
}

void readFullLayer(Cursor& cursor, FullLayer& layer, int inputs, int minNeurons, int maxNeurons)
{
    layer = FullLayer();
    layer.neuronCount = cursor.header();
    layer.inputCount = cursor.header();
    cursor.terminator();
    if (layer.neuronCount < minNeurons || layer.neuronCount > maxNeurons || layer.inputCount != inputs)
        throw FileReadException();
    // The added 1 is the bias: 100 neurons of 50 inputs take 5100 floats.
    const long long floats = static_cast<long long>(layer.neuronCount) * (layer.inputCount + 1);
    if (!cursor.holds(floats))
        throw FileReadException();
    layer.weights.assign(static_cast<size_t>(layer.neuronCount) * layer.inputCount, 0.0f);
    layer.biases.assign(static_cast<size_t>(layer.neuronCount), 0.0f);
    layer.outputs.assign(static_cast<size_t>(layer.neuronCount), 0.0f);
    // Each neuron's weights are followed by its bias.
    std::vector<float> row(static_cast<size_t>(layer.inputCount));
    // Splits each stored row: the weights of neuron n start at n * inputCount, and the biases go
    // into a vector of their own.
    for (int n = 0; n < layer.neuronCount; ++n) {
        cursor.read(row);
        std::copy(row.begin(), row.end(), layer.weights.begin() + static_cast<std::ptrdiff_t>(n) * layer.inputCount);
        layer.biases[n] = cursor.next();
    }
    if (!cursor.ok())
        throw FileReadException();
}

} // namespace

LearnedNet::~LearnedNet() = default;

bool LearnedNet::load()
{
    loadFromStaticArray();
    return m_loaded;
}

void LearnedNet::loadFromStaticArray()
{
    // Reset first, so that a throw midway leaves the net marked as not loaded, even if it was
    // loaded before.
    m_loaded = false;
    Cursor cursor(getStaticData(), getDataSize());
    m_backLinksRequested = false;
    readConvLayer(cursor, m_layer1, nullptr);
    readConvLayer(cursor, m_layer2, &m_layer1);
    readFullLayer(cursor, m_layer3, m_layer2.neuronCount(), 1, kMaxFullNeurons);
    readFullLayer(cursor, m_layer4, m_layer3.neuronCount, netshape::kMinOutputs, netshape::kMaxOutputs);
    // Floats left over mean the array is not the net it claims to be.
    if (!cursor.atEnd() || m_layer4.neuronCount != getSpecifiedSize())
        throw FileReadException();
    m_loaded = true;
}

Image* LearnedNet::prepareInput(const Image& image, const Rect& rect, int side)
{
    std::unique_ptr<Image> area(image.getSubImage(rect));
    // An area of the right size skips the scaling. The scaled image is made before reset frees the
    // old one it is read from; the caller owns what is returned.
    if (area->getWidth() != side || area->getHeight() != side)
        area.reset(area->scaleAndCenter(side, side, Image::DefaultInterpolation));
    return area.release();
}

// Expects a loaded net, which Kestrin::classify checks. On false the outputs still hold an earlier
// pass, so both forward overloads write the empty result themselves.
bool LearnedNet::run(const Image& image, const Rect& rect) const
{
    if (rect.width <= 0 || rect.height <= 0)
        return false;
    const std::unique_ptr<Image> area(prepareInput(image, rect, m_layer1.inputWidth));
    // The first channel plane only.
    forwardFirstLayer(m_layer1, area->constBits(), area->getWidth());
    forwardConvLayer(m_layer2, m_layer1);
    forwardFullLayer(m_layer3, m_layer2.outputs);
    forwardFullLayer(m_layer4, m_layer3.outputs);
    return true;
}

namespace {

std::vector<std::pair<int, float>> ranking(const LearnedNet& net, const std::vector<float>& outputs)
{
    std::vector<std::pair<int, float>> ranked;
    ranked.reserve(outputs.size());
    // Symbols are attached before sorting, as the index that identifies them is lost afterwards.
    // The sort is not stable: equal outputs may come in either order.
    for (size_t k = 0; k < outputs.size(); ++k)
        ranked.emplace_back(net.getOutputSymbol(static_cast<unsigned>(k)), outputs[k]);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return ranked;
}

} // namespace

void LearnedNet::forward(const Image& image, const Rect& rect, SymbolData& data) const
{
    data.rect = rect;
    if (!run(image, rect)) {
        data.type = none;
        data.confidence = 0.0f;
        return;
    }
    const auto ranked = ranking(*this, m_layer4.outputs);
    data.type = static_cast<SymbolType>(ranked[0].first);
    // The confidence is the lead of the best output over the second, so the net needs two: 0.9 and
    // 0.2 give 0.7. A lead of 1.05 or more is reported as 0.95.
    const float d = std::abs(ranked[0].second - ranked[1].second);
    data.confidence = d < 1.05f ? d : 0.95f;
}

void LearnedNet::forward(const Image& image, ComplexSymbolData& data) const
{
    if (!run(image, data.rect)) {
        for (auto& candidate : data.candidates) {
            candidate.type = none;
            candidate.probability = 0.0f;
        }
        return;
    }
    const auto ranked = ranking(*this, m_layer4.outputs);
    // Candidates beyond the number of outputs keep what they held before.
    const size_t count = std::min(data.candidates.size(), ranked.size());
    for (size_t k = 0; k < count; ++k) {
        data.candidates[k].type = ranked[k].first;
        // Maps -1 ... 1 onto 0 ... 1, so 0.6 becomes 0.8. The values are not scaled to add up to
        // 1.
        data.candidates[k].probability = (ranked[k].second + 1.0f) * 0.5f;
    }
}

} // namespace kestrin
