#pragma once
// BMP files built byte by byte: a file header, an information header of any length, a palette
// and pixel rows, each field open to a lie for the damaged-file tests.

#include "Support/LittleEndianBytes.h"

#include <cstdint>
#include <vector>

namespace vq::test {

struct BmpBuilder
{
    int32_t width = 8;
    int32_t height = 2; // negative: rows top-down
    uint16_t bits = 1;
    uint32_t compression = 0;
    uint32_t infoSize = 40;
    // Entries as 0x00RRGGBB.
    std::vector<uint32_t> palette{0xFFFFFF, 0x000000};
    std::vector<uint8_t> pixels;
    // Added to the offset of the pixels and to bfSize as they would be.
    int64_t offBitsShift = 0;
    int64_t sizeShift = 0;

    std::vector<uint8_t> Build() const
    {
        std::vector<uint8_t> bytes{'B', 'M'};
        const int64_t nOffBits = 14 + infoSize + 4 * static_cast<int64_t>(palette.size()) + offBitsShift;
        const int64_t nSize =
            14 + infoSize + 4 * static_cast<int64_t>(palette.size()) + static_cast<int64_t>(pixels.size());
        Append32(bytes, static_cast<uint32_t>(nSize + sizeShift));
        Append32(bytes, 0);
        Append32(bytes, static_cast<uint32_t>(nOffBits));
        Append32(bytes, infoSize);
        if (infoSize >= 40) {
            Append32(bytes, static_cast<uint32_t>(width));
            Append32(bytes, static_cast<uint32_t>(height));
            Append16(bytes, 1);
            Append16(bytes, bits);
            Append32(bytes, compression);
            Append32(bytes, static_cast<uint32_t>(pixels.size()));
            Append32(bytes, 11811);
            Append32(bytes, 11811);
            Append32(bytes, static_cast<uint32_t>(palette.size()));
            Append32(bytes, 0);
            bytes.resize(14 + infoSize, 0);
        } else {
            // A core header: sizes in 16 bits.
            Append16(bytes, static_cast<uint16_t>(width));
            Append16(bytes, static_cast<uint16_t>(height));
            Append16(bytes, 1);
            Append16(bytes, bits);
        }
        for (uint32_t entry : palette)
            Append32(bytes, entry);
        bytes.insert(bytes.end(), pixels.begin(), pixels.end());
        return bytes;
    }
};

} // namespace vq::test
