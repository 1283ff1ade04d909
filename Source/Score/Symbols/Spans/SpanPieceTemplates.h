#pragma once
// What every per-measure piece of a span answers through its span data (its id, removal,
// voice, place among the pieces), and the data's list of its pieces. The data lists the piece; a
// piece that goes leaves the list, and the data deletes the pieces it still lists.

#include "Score/File/ScoreObjectList.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/SpanPieceRebuild.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vq {

class CLongChunkData;
class CScoreOperator;
class CStaffRect;

// The edit operations a span piece accepts: anything with the forcing modifier, the selection
// tools on one of the piece's own commands (or none), the removal and property tools, and the
// combined tool without a command.
inline bool IsSpanOperationRealizable(unsigned int nToolFlags, bool bOwnCommand, unsigned int nCommand,
                                      unsigned int nModifiers)
{
    if (nModifiers & 0x1u)
        return true;
    if ((nToolFlags & 0x40u) && (nCommand == 0 || bOwnCommand))
        return true;
    if (nToolFlags & 0x100500u)
        return true;
    return (nToolFlags & 0x10u) && (nToolFlags & 0x10000u) && nCommand == 0;
}

template <class Derived, class Data, class Base = CLongChunk>
class TSpanPiece : public Base
{
public:
    TSpanPiece(uint32_t id, uint32_t tag, Data* pData) : Base(id, tag), m_pData(pData) {}
    ~TSpanPiece() override
    {
        if (m_pData)
            m_pData->RemoveMeasureAssociation(static_cast<const void*>(this));
    }

    uint32_t GetImportantID() const override { return m_pData ? m_pData->GetID() : this->GetID(); }
    // Removing a piece removes the whole span.
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override
    {
        return m_pData && m_pData->Remove(pOperator, pRect);
    }
    int GetVoice() const override { return m_pData ? m_pData->GetVoice() : -1; }
    CLongChunkData* GetLongChunkData() const override { return m_pData; }
    bool IsFirst() const override { return m_pData && m_pData->IsFirst(static_cast<const Derived*>(this)); }
    bool IsLast() const override { return m_pData && m_pData->IsLast(static_cast<const Derived*>(this)); }
    int GetBasePitchEx() const override { return 0; }

    Data* GetData() const { return m_pData; }
    // The data lets go of the piece before deleting it, so the piece does not call back.
    void DetachFromData() { m_pData = nullptr; }

protected:
    Data* m_pData;
};

template <class Piece, class Base>
class TSpanData : public Base
{
public:
    TSpanData(uint32_t id, uint32_t tag) : Base(id, tag) {}
    ~TSpanData() override { DeleteSpanPieces(m_pieces); }

    void AddAllTemporaryChunks(CScoreObjectList& list) override
    {
        for (Piece* pPiece : m_pieces)
            list.AddTail(pPiece);
    }
    CLongChunk* GetFirstMeasureAssociation() override { return m_pieces.empty() ? nullptr : m_pieces.front(); }
    CLongChunk* GetLastMeasureAssociation() override { return m_pieces.empty() ? nullptr : m_pieces.back(); }
    bool IsFirst(const Piece* pPiece) const { return !m_pieces.empty() && m_pieces.front() == pPiece; }
    bool IsLast(const Piece* pPiece) const { return !m_pieces.empty() && m_pieces.back() == pPiece; }
    const std::vector<Piece*>& GetPieces() const { return m_pieces; }
    // A piece that is going, named by its address alone: its own destructor has run already.
    void RemoveMeasureAssociation(const void* pPiece)
    {
        m_pieces.erase(std::remove_if(m_pieces.begin(), m_pieces.end(),
                                      [pPiece](const Piece* p) { return static_cast<const void*>(p) == pPiece; }),
                       m_pieces.end());
    }

protected:
    std::vector<Piece*> m_pieces;
};

} // namespace vq
