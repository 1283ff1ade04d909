#pragma once
// The base of the engine's symbol classifiers: a small convolutional net that takes a grey
// symbol image brought to 29 x 29 pixels and scores every symbol type the net knows. A concrete
// net supplies only its outputs, their symbol types and its built-in weight array.

#include "Recognition/Nets/ComplexSymbolData.h"
#include "Recognition/Nets/NetLayers.h"
#include "Recognition/SymbolData.h"

#include <string>

namespace kestrin {

class Image;

class LearnedNet
{
public:
    LearnedNet() = default;
    LearnedNet(const LearnedNet&) = delete;
    LearnedNet& operator=(const LearnedNet&) = delete;
    virtual ~LearnedNet();

    // Builds the net from its weight array; the loaded flag. A malformed array throws
    // FileReadException and leaves the net not loaded.
    virtual bool load();
    // The best reading of the image area: its type and how far it stood above the second best.
    // An empty rectangle reads as type none with confidence 0.
    virtual void forward(const Image& image, const Rect& rect, SymbolData& data) const;
    // The best readings of the symbol's own area, best first, into its candidate records (at most
    // one a net output).
    virtual void forward(const Image& image, ComplexSymbolData& data) const;

    virtual int getSpecifiedSize() const = 0;
    virtual int getOutputSymbol(unsigned index) const = 0;
    virtual void getFilePath(std::string& path) const = 0;
    virtual int getDataSize() const = 0;
    virtual const float* getStaticData() const = 0;

    bool isLoaded() const { return m_loaded; }
    // Whether back links were asked for; nothing asks, and none are built.
    bool backLinksRequested() const { return m_backLinksRequested; }

    // The input a net sees of an image area: the area cut out, and scaled and centred to side x
    // side unless it has that size already. Only its first channel plane is read.
    static Image* prepareInput(const Image& image, const Rect& rect, int side);

    // The layers as loaded, for the tests and the tool that trains the weights.
    const ConvLayer& layer1() const { return m_layer1; }
    const ConvLayer& layer2() const { return m_layer2; }
    const FullLayer& layer3() const { return m_layer3; }
    const FullLayer& layer4() const { return m_layer4; }

protected:
    void loadFromStaticArray();

private:
    // The outputs of the area after the four layers, in the net's output order; false (and
    // nothing computed) for an empty area.
    bool run(const Image& image, const Rect& rect) const;

    // forward is const, as callers hold the nets, but every pass writes the neurons' outputs:
    // one net classifies one image at a time.
    mutable ConvLayer m_layer1;
    mutable ConvLayer m_layer2;
    mutable FullLayer m_layer3;
    mutable FullLayer m_layer4;
    // Back links are never built: nothing in the engine computes error values, so nothing sets it.
    bool m_backLinksRequested = false;
    bool m_loaded = false;
};

} // namespace kestrin
