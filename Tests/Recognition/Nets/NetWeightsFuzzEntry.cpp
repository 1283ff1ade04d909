/*
 * Turns raw bytes into a net's array, tries to load it and checks what must hold afterwards. A
 * refused array passes if the net says it is not loaded. An accepted one must have layers that fit
 * together and use up the array, and then reads two areas whose outputs are checked.
 */
#include "Recognition/Nets/NetWeightsFuzzEntry.h"

#include "ArrayNet.h"
#include "Recognition/Exceptions.h"
#include "Recognition/Image.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace vq::test {

bool FuzzNetWeights(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0)
        return true;
    // Leftover bytes are dropped: 10 bytes give (10 - 1) / 4 = 2 floats.
    std::vector<float> floats((nSize - 1) / sizeof(float));
    if (!floats.empty())
        std::memcpy(floats.data(), pData + 1, floats.size() * sizeof(float));
    bool finite = true;
    // Has to run before the vector is moved into the net.
    for (const float f : floats)
        finite = finite && std::isfinite(f);
    vq::nettrain::ArrayNet net(std::move(floats), {}, pData[0]);
    try {
        // Any other exception passes through to the caller.
        net.load();
    } catch (const kestrin::FileReadException&) {
        return !net.isLoaded();
    }
    const auto& l1 = net.layer1();
    const auto& l2 = net.layer2();
    const auto& l3 = net.layer3();
    const auto& l4 = net.layer4();
    if (!net.isLoaded() || l2.inputMapCount != l1.mapCount || l3.inputCount != l2.neuronCount()
        || l4.inputCount != l3.neuronCount || l4.neuronCount != net.getSpecifiedSize())
        return false;
    const long long used = 9LL + static_cast<long long>(l1.weights.size() + l1.biases.size()) + 9
                           + static_cast<long long>(l2.weights.size() + l2.biases.size()) + 3
                           + static_cast<long long>(l3.weights.size() + l3.biases.size()) + 3
                           + static_cast<long long>(l4.weights.size() + l4.biases.size());
    if (used != net.getDataSize())
        return false;
    kestrin::Image page(40, 40, kestrin::Image::Grayscale);
    page.fill(255);
    page.fillRect(20, 0, 20, 40, 0);
    for (const kestrin::Rect& area : {kestrin::Rect{0, 0, 20, 40}, kestrin::Rect{20, 0, 20, 40}}) {
        kestrin::SymbolData reading;
        net.forward(page, area, reading);
        // Written as a negation so that NaN, which fails every comparison, is caught too.
        for (const float o : net.layer4().outputs)
            if (finite && !(o >= -1.0f && o <= 1.0f))
                return false;
    }
    return true;
}

} // namespace vq::test
