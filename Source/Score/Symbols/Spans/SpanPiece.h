#pragma once
// The per-measure pieces of the spans that draw one piece in each measure they cross: their
// text rectangles, and the piece that stands for its whole span.

#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/SpanPieceTemplates.h"

#include <cstdint>

namespace vq {
class CStaffRect;
}

namespace vq::SpanPieces {

// The rectangle of a piece of a span drawn as text: from the piece's begin to its end x (the
// last piece reaching the span's end offset further), from 256 below to 512 above its height.
void SetTextPieceRect(CLongChunk& piece, int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect);

// Where a text span's piece is drawn: l and r its rectangle's edges, s where the whole span
// starts and e where it ends; the dashes show only in the edit-point and hidden-symbols modes.
struct TextPieceExtent
{
    int32_t s;
    int32_t l;
    int32_t r;
    int32_t e;
    bool dashes;
};
TextPieceExtent GetTextPieceExtent(const CLongChunk& piece, const CStaffRect& rect, unsigned int nFlags,
                                   int32_t nLineDistance);

} // namespace vq::SpanPieces

namespace vq {

// A piece that stands for its whole span: selection and height are the span's too.
template <class Derived, class Data>
class CSpanPiece : public TSpanPiece<Derived, Data>
{
public:
    using TSpanPiece<Derived, Data>::TSpanPiece;

    bool IsSelected() const override { return this->m_pData->IsSelected(); }
    void Select() override { this->m_pData->Select(); }
    void Unselect() override { this->m_pData->Unselect(); }
    int GetBasePitchEx() const override { return this->m_pData->GetBasePitchEx(); }
};

} // namespace vq
