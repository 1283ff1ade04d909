#pragma once
// The per-measure pieces of a span and the span data that lists them. The data lists each piece;
// a piece that goes leaves the list, and the data deletes the pieces it still lists. The pieces
// are rebuilt from the measure of the span's start to the measure of its end, reusing the piece
// a measure holds already, and their extents are summed into lengths. For the spans drawn as one
// piece in each measure between two markers: placing and removing the whole span, and the text
// rectangles of its pieces.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/TagCast.h"
#include "Score/IntRange.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/SpareLists.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace vq {

class CLongChunkEnd;
class CMeasureChunk;
class CScoreOperator;
class CStaffRect;

// Deletes every piece, taking it out of its measure; the pieces no longer call back.
template <class Piece>
void DeleteSpanPieces(std::vector<Piece*>& pieces)
{
    // Nothing to delete: the list keeps its room.
    if (pieces.empty())
        return;
    std::vector<Piece*> old;
    old.swap(pieces);
    for (Piece* pPiece : old) {
        pPiece->DetachFromData();
        if (auto* pMeasure = dynamic_cast<CMeasure*>(pPiece->GetParentMeasureObject()))
            pMeasure->RemoveChunk(pPiece, true, nullptr);
        else
            delete pPiece;
    }
}

// Takes each measure's existing piece again or makes a new one with a fresh id; the pieces no
// measure takes leave their measures and are deleted.
template <class Piece, class Make>
void RebuildSpanPiecesIn(const std::vector<CMeasure*>& measures, std::vector<Piece*>& pieces,
                         CScoreIdGenerator* pGenerator, Make make)
{
    // A beam's pieces are made again at every stem a conversion writes: the list keeps its
    // room and the old pieces wait in the thread's.
    CBorrowedList<Piece*> borrowed;
    std::vector<Piece*>& old = *borrowed;
    old.assign(pieces.begin(), pieces.end());
    pieces.clear();
    for (CMeasure* pMeasure : measures) {
        const auto found = std::find_if(old.begin(), old.end(),
                                        [pMeasure](Piece* p) { return p->GetParentMeasureObject() == pMeasure; });
        if (found != old.end()) {
            pieces.push_back(*found);
            old.erase(found);
        } else if (pGenerator) {
            Piece* pPiece = make(pGenerator->GetNewID());
            pMeasure->InsertChunk(pPiece);
            pieces.push_back(pPiece);
        }
    }
    DeleteSpanPieces(old);
}

// Makes pieces from the first to the last measure of the staff; a range that runs backwards or
// leaves the staff gets none.
template <class Piece, class Data>
void RebuildSpanPieces(Data* pData, std::vector<Piece*>& pieces, CStaff* pStaff, CMeasure* pFirst, CMeasure* pLast)
{
    CScoreIdGenerator* pGenerator =
        pStaff && pStaff->GetSystemManager() ? pStaff->GetSystemManager()->GetIdGenerator() : nullptr;
    const int first = pStaff && pFirst ? pStaff->FindMeasure(pFirst) : -1;
    const int last = pStaff && pLast ? pStaff->FindMeasure(pLast) : -1;
    CBorrowedList<CMeasure*> borrowed;
    std::vector<CMeasure*>& measures = *borrowed;
    if (first >= 0 && last >= first) {
        for (int index = first; index <= last; ++index) {
            if (CMeasure* pMeasure = pStaff->GetMeasureRef(static_cast<size_t>(index)))
                measures.push_back(pMeasure);
        }
    }
    RebuildSpanPiecesIn(measures, pieces, pGenerator, [pData](uint32_t id) { return new Piece(id, pData); });
}

// Each piece runs over its measure's width; the first starts and the last ends at the given x.
// The lengths before and after each piece follow; the total is at least 1 so that nothing
// divides by it as zero. A damaged file's ends may lie anywhere in the int range: the widths are
// taken wide and the lengths held to the range.
template <class Piece>
int32_t LayOutSpanPieces(const std::vector<Piece*>& pieces, int32_t nBeginX, int32_t nEndX)
{
    if (pieces.empty())
        return 1;
    const auto width = [](const Piece* pPiece) { return int64_t(pPiece->GetEndX()) - pPiece->GetBeginX(); };
    for (Piece* pPiece : pieces) {
        const auto* pMeasure = TagCast<CMeasure>(pPiece->GetParentMeasureObject());
        pPiece->SetExtent(0, pMeasure ? pMeasure->GetCurrentWidth() : 0);
    }
    pieces.front()->SetExtent(nBeginX, pieces.front()->GetEndX());
    pieces.back()->SetExtent(pieces.back()->GetBeginX(), nEndX);
    int64_t before = 0;
    for (Piece* pPiece : pieces) {
        pPiece->SetLengths(ClampToInt32(before), 0);
        before += width(pPiece);
    }
    int64_t after = 0;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        (*it)->SetLengths((*it)->GetPrevLength(), ClampToInt32(after));
        after += width(*it);
    }
    return before < 2 ? 1 : ClampToInt32(before);
}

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

// What every piece answers through its span data: its id, removal, voice, place among the pieces.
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

// The span data's list of its pieces.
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

CMeasure* MeasureOf(const CMeasureChunk* pChunk);
// The x of a marker inside its measure, where the measure draws its position (its notes' x).
int32_t MarkerX(const CLongChunkEnd& marker, const CMeasure& measure);
// The measures from the begin marker's to the end marker's, inclusive; empty without both.
std::vector<CMeasure*> SpannedMeasures(const CLongChunkData& data);

// Takes each measure's existing piece again or makes a new one with a fresh id of the staff;
// the pieces no measure takes leave their measures and are deleted.
template <class Piece, class Make>
void Rebuild(CLongChunkData& data, std::vector<Piece*>& pieces, Make make)
{
    const auto* pStaff = dynamic_cast<const CStaff*>(data.GetStaffObject());
    CSystemManager* pManager = pStaff ? pStaff->GetSystemManager() : nullptr;
    RebuildSpanPiecesIn(SpannedMeasures(data), pieces, pManager ? pManager->GetIdGenerator() : nullptr, make);
}

// Every piece spans its measure, the first from the begin marker and the last to the end
// marker; the lengths before and after each piece follow.
template <class Piece>
void Layout(const CLongChunkData& data, const std::vector<Piece*>& pieces)
{
    if (pieces.empty())
        return;
    const CMeasure* pFirst = MeasureOf(pieces.front());
    const CMeasure* pLast = MeasureOf(pieces.back());
    const int32_t begin = pFirst && data.GetBeginEnd() ? MarkerX(*data.GetBeginEnd(), *pFirst) : 0;
    const int32_t end = pLast && data.GetEndEnd() ? MarkerX(*data.GetEndEnd(), *pLast)
                        : pLast                   ? pLast->GetCurrentWidth()
                                                  : 0;
    LayOutSpanPieces(pieces, begin, end);
}

// Each chunk of the staff strictly between the two markers, in staff order.
void ForEachChunkBetween(const CLongChunkData& data, const std::function<void(CMeasureChunk*)>& visit);

// A new object id: the operator's, else the id generator of the measure's part.
uint32_t NewID(CScoreOperator* pOperator, const CMeasure* pMeasure);

// Enters new span data into the first measure's staff and gives it its two markers, which lay
// it out; the span placed. Null (and the data deleted) without a staff. With an undo history
// the atoms make the span anew under the data's id and the data given is deleted.
CLongChunkData* PlaceNewSpan(CLongChunkData* pData, CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1,
                             CMeasure* pSecond, int32_t x2);

// Deletes the span as one named transaction: with an undo history the state that undo restores
// is recorded first, through the undoable setters; without one the markers, the span data and
// its pieces go at once. True when the span was in a staff.
bool RemoveSpan(CLongChunkData* pData, CScoreOperator* pOperator, uint32_t nNameID,
                const std::function<void()>& recordState);

} // namespace vq::SpanPieces
