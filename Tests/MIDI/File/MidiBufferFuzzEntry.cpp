#include "MIDI/File/MidiBufferFuzzEntry.h"

#include "MIDI/File/MidiFileHelper.h"

#include <climits>
#include <cstring>
#include <vector>

namespace vq::test {

namespace {

// Writes what was read to a fresh buffer and compares the bytes with the input's.
template <typename Write>
bool WritesBack(const uint8_t* pFrom, int n, Write write)
{
    CMidiFileHelper out(0, nullptr);
    return write(out) && out.GetLength() == n && std::memcmp(out.GetData(), pFrom, size_t(n)) == 0;
}

// Every kind of read once from the start, so that each committed input reaches each of them.
bool ReadsFromTheStart(const uint8_t* pData, int nSize)
{
    for (uint32_t tag : {CMidiFileHelper::kHeaderTag, CMidiFileHelper::kTrackTag}) {
        CMidiFileHelper buffer(nSize, pData);
        int nLength = 0;
        const bool bRead = buffer.ReadChunkHeader(tag, nLength);
        if (buffer.GetOffset() != (bRead ? 8 : 0))
            return false;
    }
    CMidiFileHelper buffer(nSize, pData);
    const int64_t v = buffer.ReadVariableLength();
    if (v < -1 || v > 0x0FFFFFFF || (v == -1) != (buffer.GetOffset() == 0) || buffer.GetOffset() > 4)
        return false;
    buffer.SetOffset(0);
    const int32_t n = buffer.ReadIntelDWORD();
    return (nSize >= 4) == (buffer.GetOffset() == 4) && (nSize >= 4 || n == 0);
}

} // namespace

bool FuzzMidiBuffer(const uint8_t* pData, size_t nSize)
{
    if (nSize > size_t(INT_MAX))
        return true;
    CMidiFileHelper buffer(static_cast<int>(nSize), pData);
    if (buffer.GetLength() != int(nSize) || (nSize > 0 && std::memcmp(buffer.GetData(), pData, nSize) != 0))
        return false;
    if (!ReadsFromTheStart(pData, static_cast<int>(nSize)))
        return false;
    while (buffer.GetRemaining() > 0) {
        uint8_t op = 0;
        if (!buffer.ReadBytes(1, &op))
            return false;
        const int nAt = buffer.GetOffset();
        const int nLeft = buffer.GetRemaining();
        const uint8_t* pAt = buffer.GetData() + nAt;
        bool bRead = false;
        switch (op % 6) {
        case 0: {
            const int64_t v = buffer.ReadVariableLength();
            bRead = v >= 0;
            if (v < -1 || v > 0x0FFFFFFF)
                return false;
            if (bRead) {
                const int n = buffer.GetOffset() - nAt;
                // Only the shortest form of a quantity writes back to the same bytes.
                if (n < 1 || n > 4 || (n > 1 && pAt[0] == 0x80))
                    break;
                if (!WritesBack(pAt, n, [v](CMidiFileHelper& b) { return b.WriteVariableLength(v); }))
                    return false;
            }
            break;
        }
        case 1: {
            const int32_t v = buffer.ReadIntelDWORD();
            bRead = nLeft >= 4;
            if (bRead && !WritesBack(pAt, 4, [v](CMidiFileHelper& b) { return b.WriteDWORDAsIntel(uint32_t(v)); }))
                return false;
            break;
        }
        case 2: {
            int nLength = 0;
            const uint32_t tag = op & 1 ? CMidiFileHelper::kTrackTag : CMidiFileHelper::kHeaderTag;
            bRead = buffer.ReadChunkHeader(tag, nLength);
            break;
        }
        case 3: {
            const int n = nLeft > 0 ? pAt[0] % 8 : 3;
            const CString str = buffer.ReadString(n);
            bRead = str.GetLength() == n;
            if (bRead && std::memcmp(str.GetString(), pAt, size_t(n)) != 0)
                return false;
            break;
        }
        case 4: {
            uint8_t bytes[16];
            bRead = buffer.ReadBytes(op % 16, bytes);
            if (bRead != (op % 16 <= nLeft))
                return false;
            break;
        }
        default:
            // Writing through the same position overwrites what follows and may grow the data. A
            // quantity above 28 bits is refused, since no reader would take the file, and a refusal
            // leaves the buffer as it was.
            const int64_t nQuantity = int64_t(op) << (op % 4 * 7);
            const int nLengthBefore = buffer.GetLength();
            bRead = buffer.WriteVariableLength(nQuantity);
            if (bRead != (nQuantity <= 0x0FFFFFFF) || buffer.GetOffset() > buffer.GetLength())
                return false;
            if (!bRead && (buffer.GetOffset() != nAt || buffer.GetLength() != nLengthBefore))
                return false;
            continue;
        }
        const int nNow = buffer.GetOffset();
        if (nNow < nAt || nNow > buffer.GetLength() || (!bRead && nNow != nAt))
            return false;
    }
    return buffer.GetOffset() == buffer.GetLength();
}

} // namespace vq::test
