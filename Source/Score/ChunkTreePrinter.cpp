/*
 * Writes a vertical event as indented text, descending from the event through its voices to stems
 * and their notes. Each level prints its own line before going deeper, and all levels share one
 * output stream. A chunk of another kind gets a single "unhandled" line.
 */
#include "Score/ChunkTreePrinter.h"

#include "Score/NoteChunk.h"
#include "Score/StemChunk.h"
#include "Score/VerticalEventChunk.h"

#include <sstream>

namespace vq {

void ChunkTreePrinter::Print(CChunk& chunk)
{
    // Class and tag must both match, so a derived class carrying a different tag is reported as
    // unhandled.
    if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(&chunk); pVE && chunk.GetTag() == CVerticalEventChunk::kTag) {
        VisitVertical(*pVE);
        return;
    }
    m_out << "unhandled chunk: ";
    Tag(chunk.GetTag());
    m_out << "\n";
}

std::string ChunkTreePrinter::PrintToString(CChunk& chunk)
{
    std::ostringstream out;
    ChunkTreePrinter(out).Print(chunk);
    return out.str();
}

void ChunkTreePrinter::VisitVertical(CVerticalEventChunk& chunk)
{
    m_out << "vevent chunk: ";
    Tag(chunk.GetTag());
    m_out << "\n";
    for (int voice = 0; voice < CVerticalEventChunk::kVoices; ++voice) {
        // Empty voices are skipped silently, so a missing voice leaves no line in the listing.
        if (CDurationChunk* pChunk = chunk.GetVoiceChunk(voice))
            VisitDuration(*pChunk);
    }
}

void ChunkTreePrinter::VisitDuration(CDurationChunk& chunk)
{
    if (auto* pStem = dynamic_cast<CStemChunk*>(&chunk)) {
        VisitStem(*pStem);
        return;
    }
    m_out << "  unhandled duration chunk: ";
    Tag(chunk.GetTag());
    m_out << " recogRect: ";
    Rect(chunk.GetRecogRectUnion());
    m_out << "\n";
}

void ChunkTreePrinter::VisitStem(CStemChunk& chunk)
{
    m_out << "  stem chunk: ";
    Tag(chunk.GetTag());
    m_out << " recogRect: ";
    Rect(chunk.GetRecogRectUnion());
    m_out << "\n";
    const CNoteChunksStorageType& notes = chunk.GetNotes();
    for (size_t n = 0; n < notes.GetCount(); ++n) {
        if (CNoteChunk* pNote = notes.GetNoteOnPos(n))
            VisitNote(*pNote);
    }
}

void ChunkTreePrinter::VisitNote(CNoteChunk& chunk)
{
    m_out << "    note chunk: ";
    Tag(chunk.GetTag());
    m_out << " recogRect: ";
    Rect(chunk.GetRecogRect());
    m_out << "\n";
}

void ChunkTreePrinter::Tag(uint32_t nTag)
{
    // Prints the four bytes as characters, highest first: 0x4E4F5445 comes out as "NOTE".
    for (int shift = 24; shift >= 0; shift -= 8)
        m_out << static_cast<char>((nTag >> shift) & 0xFF);
}

void ChunkTreePrinter::Rect(const CRecogRect& rect)
{
    const CRect& r = rect.GetRect();
    // The third and fourth numbers are width and height, not right and bottom: left 10 and right
    // 30 print as 10 and 20.
    m_out << "[" << r.left << ", " << r.top << ", " << r.Width() << ", " << r.Height() << ", " << rect.GetPage() << "]";
}

} // namespace vq
