#pragma once
// A classifier net on a weight array of its own rather than a built-in one: the trainer checks
// what it has trained with it, and the tests load arrays they made or damaged.

#include "Recognition/Nets/LearnedNet.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vq::nettrain {

class ArrayNet : public kestrin::LearnedNet
{
public:
    // The outputs' symbol types; output k is type k when none are given.
    explicit ArrayNet(std::vector<float> data, std::vector<int32_t> symbols = {}, int outputs = -1)
        : m_data(std::move(data)), m_symbols(std::move(symbols)), m_outputs(outputs)
    {}

    int getSpecifiedSize() const override
    {
        if (m_outputs >= 0)
            return m_outputs;
        return m_symbols.empty() ? (static_cast<int>(m_data.size()) - 132830) / 101
                                 : static_cast<int>(m_symbols.size());
    }
    int getOutputSymbol(unsigned index) const override
    {
        return index < m_symbols.size() ? m_symbols[index] : static_cast<int>(index);
    }
    void getFilePath(std::string& path) const override { path.clear(); }
    int getDataSize() const override { return static_cast<int>(m_data.size()); }
    const float* getStaticData() const override { return m_data.data(); }

    std::vector<float>& data() { return m_data; }

private:
    std::vector<float> m_data;
    std::vector<int32_t> m_symbols;
    int m_outputs;
};

} // namespace vq::nettrain
