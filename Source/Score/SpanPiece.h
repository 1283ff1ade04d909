#pragma once
// The per-measure pieces of the spans that draw one piece in each measure they cross: the span's
// list of them, and the piece that stands for its whole span.

#include "Score/LongChunk.h"
#include "Score/LongChunkData.h"
#include "Score/ScoreObjectList.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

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

// The pieces of a span, first in the begin marker's measure, last in the end marker's; the
// pieces belong to their measures.
template <class Piece>
class CPieceList
{
public:
    const std::vector<Piece*>& Get() const { return m_pieces; }
    bool IsFirst(const CLongChunk* pPiece) const { return !m_pieces.empty() && m_pieces.front() == pPiece; }
    bool IsLast(const CLongChunk* pPiece) const { return !m_pieces.empty() && m_pieces.back() == pPiece; }
    CLongChunk* GetFirst() const { return m_pieces.empty() ? nullptr : m_pieces.front(); }
    CLongChunk* GetLast() const { return m_pieces.empty() ? nullptr : m_pieces.back(); }
    void AddAll(CScoreObjectList& list) const
    {
        for (Piece* pPiece : m_pieces)
            list.AddTail(pPiece);
    }
    // Every occurrence.
    void Remove(const CLongChunk* pPiece)
    {
        m_pieces.erase(std::remove(m_pieces.begin(), m_pieces.end(), pPiece), m_pieces.end());
    }
    // Takes each measure's piece again or makes one; the pieces no measure takes are destroyed.
    void Rebuild(CLongChunkData& data, const std::function<Piece*(uint32_t)>& make);
    void Layout(const CLongChunkData& data) const;
    // Takes every piece out of its measure and destroys it.
    void DestroyAll();

private:
    std::vector<Piece*> m_pieces;
};

} // namespace vq::SpanPieces

namespace vq {

// A piece that stands for its whole span: selection, removal, id and height are the span's.
template <class Data>
class CSpanPiece : public CLongChunk
{
public:
    CSpanPiece(uint32_t id, uint32_t tag, Data* pData) : CLongChunk(id, tag), m_pData(pData) {}
    ~CSpanPiece() override { m_pData->RemoveMeasureAssociation(this); }

    bool IsSelected() const override { return m_pData->IsSelected(); }
    void Select() override { m_pData->Select(); }
    void Unselect() override { m_pData->Unselect(); }
    uint32_t GetImportantID() const override { return m_pData->GetID(); }
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override { return m_pData->Remove(pOperator, pRect); }
    CLongChunkData* GetLongChunkData() const override { return m_pData; }
    bool IsFirst() const override { return m_pData->IsFirst(this); }
    bool IsLast() const override { return m_pData->IsLast(this); }
    int GetBasePitchEx() const override { return m_pData->GetBasePitchEx(); }

    Data* GetData() const { return m_pData; }

private:
    Data* m_pData;
};

} // namespace vq
