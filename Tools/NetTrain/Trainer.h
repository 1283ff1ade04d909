#pragma once
// Trains one classifier net on rendered symbols: mean squared error on targets of +1 for the
// right output and -1 for the others, stochastic gradient descent one sample at a time, on one
// thread. Weights, sample order and variations come from seeded std::mt19937 generators, so a
// run gives the same bytes every time with the same compiler.

#include "Renderer.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vq::nettrain {

struct TrainOptions
{
    int epochs = 12;
    // Samples of every output in one epoch; each epoch draws new variations.
    int samplesPerOutput = 150;
    uint32_t weightSeed = 1;
    uint32_t orderSeed = 2;
    uint32_t sampleSeed = 3;
    float rate = 0.004f;
    float decay = 0.85f;
};

// The net's weight array (headers included), as the classifier loads it; empty for a file name
// no net has.
std::vector<float> TrainNet(const RenderTable& table, const QString& net, const TrainOptions& options,
                            const std::function<void(int epoch, double error)>& report);

// The sample seed of sample i of a set: distinct sets draw from distinct bases.
uint32_t SampleSeed(uint32_t base, uint32_t set, uint32_t index);

} // namespace vq::nettrain
