#pragma once
// The layers of a classifier net as dense arrays, and their forward pass in the summation order
// the nets are trained and checked in. The classifier and the tool that trains its weights share
// this code, so a trained net reads its inputs exactly as it was taught.

#include <cstdint>
#include <vector>

namespace kestrin {

// Feature maps over a grid. Every spatial array is x-major: element (x, y) of an array H high
// lies at x * H + y.
struct ConvLayer
{
    int mapCount = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    int kernelWidth = 0;
    int kernelHeight = 0;
    int inputMapCount = 0;
    int inputWidth = 0;
    int inputHeight = 0;
    int strideX = 0;
    int strideY = 0;
    // Weight (map j, input map i, kx, ky) at ((j * inputMapCount + i) * kernelWidth + kx) *
    // kernelHeight + ky; one bias per map.
    std::vector<float> weights;
    std::vector<float> biases;
    // Neuron (m, x, y) at (m * outputWidth + x) * outputHeight + y.
    std::vector<float> outputs;
    bool firstLayer = false;

    int neuronCount() const { return mapCount * outputWidth * outputHeight; }
};

// Every neuron sees every output of the layer below.
struct FullLayer
{
    int neuronCount = 0;
    int inputCount = 0;
    // Neuron n's weight of input k at n * inputCount + k.
    std::vector<float> weights;
    std::vector<float> biases;
    std::vector<float> outputs;
};

// The net's fixed shape: a 29 x 29 grey input, 6 maps of 13 x 13, 50 maps of 5 x 5, 100 neurons
// and the outputs.
namespace netshape {
constexpr int kInputSide = 29;
constexpr int kMaps1 = 6;
constexpr int kSide1 = 13;
constexpr int kMaps2 = 50;
constexpr int kSide2 = 5;
constexpr int kKernel = 5;
constexpr int kHidden = 100;
constexpr int kMinOutputs = 2;
constexpr int kMaxOutputs = 256;
// Floats of a net's weight array with n outputs.
constexpr int dataSize(int n)
{
    return 132830 + 101 * n;
}
} // namespace netshape

// Black (0) reads as +1, white (255) as -0.9921875.
inline float inputValue(unsigned char p)
{
    return 1.0f - static_cast<float>(p) / 128.0f;
}

// Layer 1 over a grey image of the layer's input size, row-major with the given row length.
void forwardFirstLayer(ConvLayer& layer, const unsigned char* pixels, int bytesPerLine);
// Layer 2 over the outputs of layer 1.
void forwardConvLayer(ConvLayer& layer, const ConvLayer& below);
void forwardFullLayer(FullLayer& layer, const std::vector<float>& inputs);

} // namespace kestrin
