#pragma once
// Standard MIDI Files byte by byte, for the reader's and writer's tests: variable-length
// quantities, a header chunk, track chunks with any declared length, and a RIFF "RMID" wrapper
// with chunks before its "data".

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

using Bytes = std::vector<uint8_t>;

inline Bytes Vlq(uint64_t v)
{
    Bytes out{static_cast<uint8_t>(v & 0x7F)};
    while ((v >>= 7) != 0)
        out.insert(out.begin(), static_cast<uint8_t>(0x80 | (v & 0x7F)));
    return out;
}

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline Bytes BigEndian(uint32_t v, int n)
{
    Bytes out;
    for (int i = n - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(uint64_t{v} >> (8 * i)));
    return out;
}

inline Bytes LittleEndian32(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

inline Bytes Tag(const char* tag)
{
    return Bytes(tag, tag + 4);
}

inline Bytes SmfHeader(int nFormat, int nTracks, int nDivision, uint32_t nLength = 6)
{
    Bytes out = Cat({Tag("MThd"), BigEndian(nLength, 4), BigEndian(uint32_t(nFormat), 2),
                     BigEndian(uint32_t(nTracks), 2), BigEndian(uint32_t(nDivision), 2)});
    if (nLength > 6 && nLength < 64)
        out.resize(out.size() + (nLength - 6), 0);
    return out;
}

// A track chunk of the events; the declared length is theirs unless given.
inline Bytes SmfTrack(const Bytes& events, int64_t nDeclared = -1)
{
    return Cat({Tag("MTrk"), BigEndian(uint32_t(nDeclared < 0 ? events.size() : uint64_t(nDeclared)), 4), events});
}

// One event with its delta time.
inline Bytes Ev(uint64_t nDelta, std::initializer_list<uint8_t> bytes)
{
    return Cat({Vlq(nDelta), Bytes(bytes)});
}

inline Bytes Meta(uint64_t nDelta, uint8_t nType, const Bytes& body)
{
    return Cat({Vlq(nDelta), Bytes{0xFF, nType}, Vlq(body.size()), body});
}

inline Bytes EndOfTrack(uint64_t nDelta = 0)
{
    return Ev(nDelta, {0xFF, 0x2F, 0x00});
}

// A RIFF "RMID" file: the chunks given (tag and content, no pad byte) and then "data".
inline Bytes Rmid(const Bytes& smf, const std::vector<std::pair<std::string, Bytes>>& before = {})
{
    Bytes chunks;
    for (const auto& [tag, content] : before)
        chunks = Cat({chunks, Tag(tag.c_str()), LittleEndian32(uint32_t(content.size())), content});
    chunks = Cat({chunks, Tag("data"), LittleEndian32(uint32_t(smf.size())), smf});
    return Cat({Tag("RIFF"), LittleEndian32(uint32_t(chunks.size() + 4)), Tag("RMID"), chunks});
}

} // namespace vq::test
