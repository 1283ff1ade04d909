#pragma once
// Bytes of a Windows cursor file with one two-colour 32 by 32 image (326 bytes in all), with
// the hot spot in bytes 10 to 13 and a filled square as its image.

#include <QtCore/QByteArray>

#include <cstdint>

namespace vq::test {

inline QByteArray TwoColourCursorFile(int16_t xHotSpot, int16_t yHotSpot)
{
    QByteArray bytes;
    auto put16 = [&bytes](uint32_t n) {
        bytes.append(static_cast<char>(n & 0xFF));
        bytes.append(static_cast<char>((n >> 8) & 0xFF));
    };
    auto put32 = [&](uint32_t n) {
        put16(n & 0xFFFF);
        put16(n >> 16);
    };
    constexpr int kSide = 32;
    constexpr int kMaskBytes = kSide * kSide / 8;
    constexpr uint32_t kImageBytes = 40 + 8 + 2 * kMaskBytes;
    constexpr uint32_t kImageOffset = 6 + 16;

    put16(0); // reserved
    put16(2); // a cursor file
    put16(1); // one image
    bytes.append(static_cast<char>(kSide));
    bytes.append(static_cast<char>(kSide));
    bytes.append(static_cast<char>(2)); // colours
    bytes.append('\0');
    put16(static_cast<uint16_t>(xHotSpot));
    put16(static_cast<uint16_t>(yHotSpot));
    put32(kImageBytes);
    put32(kImageOffset);

    put32(40); // bitmap information header
    put32(kSide);
    put32(2 * kSide); // image and mask
    put16(1);
    put16(1);
    put32(0);
    put32(2 * kMaskBytes);
    put32(0);
    put32(0);
    put32(2);
    put32(0);
    put32(0x00000000); // palette: black, white
    put32(0x00FFFFFF);

    for (int i = 0; i < kMaskBytes; ++i) // colour bits: all white
        bytes.append(static_cast<char>(0xFF));
    for (int y = 0; y < kSide; ++y) // transparency: a square in the middle is opaque
        for (int x = 0; x < kSide / 8; ++x)
            bytes.append(static_cast<char>(y >= 8 && y < 24 && (x == 1 || x == 2) ? 0x00 : 0xFF));
    return bytes;
}

} // namespace vq::test
