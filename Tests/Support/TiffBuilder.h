#pragma once
// Little-endian TIFF files built byte by byte, for the pages no ordinary writer makes: tags
// left out, odd units and orientations, sizes and strips that lie.

#include "Support/LittleEndianBytes.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vq::test {

class TiffBuilder
{
public:
    static constexpr uint16_t kShort = 3;
    static constexpr uint16_t kLong = 4;
    static constexpr uint16_t kRational = 5;

    // A one-strip page with the usual tags; Set and Remove change them.
    TiffBuilder(uint32_t nWidth, uint32_t nHeight, uint16_t nBits, uint16_t nSamples, std::vector<uint8_t> strip)
        : m_strip(std::move(strip))
    {
        Set(256, kLong, {nWidth});
        Set(257, kLong, {nHeight});
        Set(258, kShort, std::vector<uint32_t>(nSamples, nBits));
        Set(259, kShort, {1});
        Set(262, kShort, {nBits == 1 ? 0u : (nSamples >= 3 ? 2u : 1u)});
        Set(277, kShort, {nSamples});
        Set(278, kLong, {nHeight});
        Set(279, kLong, {static_cast<uint32_t>(m_strip.size())});
    }

    // Rationals take two values each: numerator, denominator.
    TiffBuilder& Set(uint16_t nTag, uint16_t nType, std::vector<uint32_t> values)
    {
        m_entries[nTag] = Entry{nType, std::move(values)};
        return *this;
    }
    TiffBuilder& Remove(uint16_t nTag)
    {
        m_entries.erase(nTag);
        return *this;
    }
    // The strip's bytes claimed beyond those the file holds.
    TiffBuilder& ClaimMore(uint32_t nExtra)
    {
        m_nExtraClaimed = nExtra;
        return *this;
    }

    // The strip's offset, instead of where the strip lies.
    TiffBuilder& StripAt(uint32_t nOffset)
    {
        m_nStripOffset = nOffset;
        return *this;
    }

    std::vector<uint8_t> Build() const
    {
        std::vector<uint8_t> bytes{'I', 'I', 42, 0, 0, 0, 0, 0};
        bytes.insert(bytes.end(), m_strip.begin(), m_strip.end());
        if (bytes.size() % 2)
            bytes.push_back(0);
        std::map<uint16_t, Entry> entries = m_entries;
        entries[273] = Entry{kLong, {m_nStripOffset}};
        if (entries.count(279))
            entries[279].values[0] += m_nExtraClaimed;
        // Values longer than four bytes follow the directory.
        const size_t nDirectory = bytes.size();
        const size_t nDirectoryBytes = 2 + entries.size() * 12 + 4;
        std::vector<uint8_t> extra;
        Put32(bytes, 4, static_cast<uint32_t>(nDirectory));
        Append16(bytes, static_cast<uint16_t>(entries.size()));
        for (const auto& [nTag, entry] : entries) {
            Append16(bytes, nTag);
            Append16(bytes, entry.nType);
            const uint32_t nCount =
                static_cast<uint32_t>(entry.nType == kRational ? entry.values.size() / 2 : entry.values.size());
            Append32(bytes, nCount);
            std::vector<uint8_t> value;
            for (uint32_t v : entry.values) {
                if (entry.nType == kShort)
                    Append16(value, static_cast<uint16_t>(v));
                else
                    Append32(value, v);
            }
            if (value.size() <= 4) {
                value.resize(4, 0);
                bytes.insert(bytes.end(), value.begin(), value.end());
            } else {
                Append32(bytes, static_cast<uint32_t>(nDirectory + nDirectoryBytes + extra.size()));
                extra.insert(extra.end(), value.begin(), value.end());
            }
        }
        Append32(bytes, 0);
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        return bytes;
    }

private:
    struct Entry
    {
        uint16_t nType = kShort;
        std::vector<uint32_t> values;
    };

    static void Put32(std::vector<uint8_t>& bytes, size_t nAt, uint32_t n)
    {
        for (int i = 0; i < 4; ++i)
            bytes[nAt + static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
    }

    std::vector<uint8_t> m_strip;
    std::map<uint16_t, Entry> m_entries;
    uint32_t m_nExtraClaimed = 0;
    uint32_t m_nStripOffset = 8;
};

} // namespace vq::test
