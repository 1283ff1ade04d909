#pragma once
// An indented listing of a vertical event with its stems and notes and where each was found on
// the page image, for logging while debugging.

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
    void Tag(uint32_t nTag);
    void Rect(const CRecogRect& rect);

    std::ostream& m_out;
};

} // namespace vq
