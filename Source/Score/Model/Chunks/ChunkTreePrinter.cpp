/*
 * Writes a vertical event as indented text, one line for each chunk. Every visit prints its own
 * line before it goes down to the voices, stems and notes, so parents stand above their children.
 * A kind with no visit of its own gets an "unhandled" line and its contents are not followed.
 */
#include "Score/Model/Chunks/ChunkTreePrinter.h"

#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <sstream>

namespace vq {

void ChunkTreePrinter::Print(CChunk& chunk)
{
    // Both the class and the tag must match; a derived event with another tag is reported as
    // unhandled.
    if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(&chunk); pVE && chunk.GetTag() == CVerticalEventChunk::kTag) {
        VisitVertical(*pVE);
        return;
    }
    Line("unhandled chunk: ", chunk.GetTag(), nullptr);
}

std::string ChunkTreePrinter::PrintToString(CChunk& chunk)
{
    std::ostringstream out;
    ChunkTreePrinter(out).Print(chunk);
    return out.str();
}

void ChunkTreePrinter::VisitVertical(CVerticalEventChunk& chunk)
{
    Line("vevent chunk: ", chunk.GetTag(), nullptr);
    for (int voice = 0; voice < CVerticalEventChunk::kVoices; ++voice) {
        // An empty voice slot leaves no line, so the output does not show voice numbers.
        if (CDurationChunk* pChunk = chunk.GetVoiceChunk(voice))
            VisitDuration(*pChunk);
    }
}

void ChunkTreePrinter::VisitDuration(CDurationChunk& chunk)
{
    // The cast also takes classes derived from CStemChunk; Line still prints their own tag.
    if (auto* pStem = dynamic_cast<CStemChunk*>(&chunk))
        VisitStem(*pStem);
    else {
        const CRecogRect rect = chunk.GetRecogRectUnion();
        Line("  unhandled duration chunk: ", chunk.GetTag(), &rect);
    }
}

void ChunkTreePrinter::VisitStem(CStemChunk& chunk)
{
    const CRecogRect rect = chunk.GetRecogRectUnion();
    Line("  stem chunk: ", chunk.GetTag(), &rect);
    const CNoteChunksStorageType& notes = chunk.GetNotes();
    for (size_t n = 0; n < notes.GetCount(); ++n) {
        if (CNoteChunk* pNote = notes.GetNoteOnPos(n))
            VisitNote(*pNote);
    }
}

void ChunkTreePrinter::VisitNote(CNoteChunk& chunk)
{
    Line("    note chunk: ", chunk.GetTag(), &chunk.GetRecogRect());
}

void ChunkTreePrinter::Line(const char* pszWhat, uint32_t nTag, const CRecogRect* pRect)
{
    m_out << pszWhat;
    // The tag is written as four characters, highest byte first: 0x41424344 comes out as ABCD.
    for (int shift = 24; shift >= 0; shift -= 8)
        m_out << static_cast<char>((nTag >> shift) & 0xFF);
    if (pRect) {
        const CRect& r = pRect->GetRect();
        m_out << " recogRect: [" << r.left << ", " << r.top << ", " << r.Width() << ", " << r.Height() << ", "
              << pRect->GetPage() << "]";
    }
    m_out << "\n";
}

} // namespace vq
