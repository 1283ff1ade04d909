#pragma once
// An indented listing of a vertical event with its stems and notes and where each was found on
// the page image, for logging while debugging.

#include <cstdint>
#include <ostream>
#include <string>

namespace vq {

class CChunk;
class CDurationChunk;
class CNoteChunk;
class CRecogRect;
class CStemChunk;
class CVerticalEventChunk;

class ChunkTreePrinter
{
public:
    explicit ChunkTreePrinter(std::ostream& out) : m_out(out) {}

    void Print(CChunk& chunk);
    static std::string PrintToString(CChunk& chunk);

private:
    void VisitVertical(CVerticalEventChunk& chunk);
    void VisitDuration(CDurationChunk& chunk);
    void VisitStem(CStemChunk& chunk);
    void VisitNote(CNoteChunk& chunk);
    // One line: the text, the tag and, when given, where the chunk was found on the image.
    void Line(const char* pszWhat, uint32_t nTag, const CRecogRect* pRect);

    std::ostream& m_out;
};

} // namespace vq
