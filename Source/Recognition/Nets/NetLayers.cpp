/*
 * Computes a net's outputs one layer at a time: each neuron sums its inputs times their weights,
 * adds a bias and passes the result through tanhf, which keeps it between -1 and 1. Each layer
 * reads the finished outputs of the one below, so the calls must go from the bottom up. The arrays
 * must have their full size beforehand, as nothing here allocates or checks them.
 */
#include "Recognition/Nets/NetLayers.h"

#include <cmath>
#include <cstddef>

namespace kestrin {

void forwardFirstLayer(ConvLayer& layer, const unsigned char* pixels, int bytesPerLine)
{
    const int kw = layer.kernelWidth;
    const int kh = layer.kernelHeight;
    // One image plane is read below, so the weights of a map are used in full when inputMapCount
    // is 1.
    const int kernel = kw * kh * layer.inputMapCount;
    for (int m = 0; m < layer.mapCount; ++m) {
        const float* w = layer.weights.data() + static_cast<size_t>(m) * kernel;
        for (int x = 0; x < layer.outputWidth; ++x)
            for (int y = 0; y < layer.outputHeight; ++y) {
                float sum = 0.0f;
                for (int kx = 0; kx < kw; ++kx)
                    for (int ky = 0; ky < kh; ++ky) {
                        const int px = x * layer.strideX + kx;
                        const int py = y * layer.strideY + ky;
                        // The image is row-major but the kernel is x-major, hence the two
                        // different index forms.
                        sum += inputValue(pixels[static_cast<size_t>(py) * bytesPerLine + px]) * w[kx * kh + ky];
                    }
                layer.outputs[(static_cast<size_t>(m) * layer.outputWidth + x) * layer.outputHeight + y] =
                    tanhf(sum + layer.biases[m]);
            }
    }
}

void forwardConvLayer(ConvLayer& layer, const ConvLayer& below)
{
    const int kw = layer.kernelWidth;
    const int kh = layer.kernelHeight;
    const int inH = below.outputHeight;
    const size_t inMap = static_cast<size_t>(below.outputWidth) * inH;
    for (int j = 0; j < layer.mapCount; ++j)
        for (int x = 0; x < layer.outputWidth; ++x)
            for (int y = 0; y < layer.outputHeight; ++y) {
                float sum = 0.0f;
                // Starts again for every neuron, since all positions of a map share its weights.
                // The loops below run in storage order, so w only steps forward; with 6 input maps
                // and a 5 x 5 kernel, map j begins at j * 150.
                const float* w = layer.weights.data() + static_cast<size_t>(j) * layer.inputMapCount * kw * kh;
                for (int i = 0; i < layer.inputMapCount; ++i) {
                    const float* in = below.outputs.data() + i * inMap;
                    for (int kx = 0; kx < kw; ++kx) {
                        // Points at the kernel's first row in this input column; the values below
                        // it are adjacent in memory.
                        const float* column =
                            in + static_cast<size_t>(x * layer.strideX + kx) * inH + y * layer.strideY;
                        for (int ky = 0; ky < kh; ++ky)
                            sum += *w++ * column[ky];
                    }
                }
                layer.outputs[(static_cast<size_t>(j) * layer.outputWidth + x) * layer.outputHeight + y] =
                    tanhf(sum + layer.biases[j]);
            }
}

void forwardFullLayer(FullLayer& layer, const std::vector<float>& inputs)
{
    // Takes the inputs as one flat run of at least inputCount values, so 50 maps of 5 x 5 are read
    // as 1250 inputs in their stored order.
    const float* in = inputs.data();
    for (int n = 0; n < layer.neuronCount; ++n) {
        const float* w = layer.weights.data() + static_cast<size_t>(n) * layer.inputCount;
        float sum = 0.0f;
        for (int k = 0; k < layer.inputCount; ++k)
            sum += w[k] * in[k];
        layer.outputs[n] = tanhf(sum + layer.biases[n]);
    }
}

} // namespace kestrin
