/*
 * Loads, saves, lays out, edits and removes ties, and works out the curve that each piece of a tie
 * draws. RecalculateSelf spreads the pieces between the stems of the two notes, which gives the
 * tie's length, and RecalculateControllPoints turns that length and the notes' positions into
 * insets, heights and bend. When a line is drawn, CTieChunk::CalculateDrawingPoints takes insets
 * and heights from the tie but works out the bend anew from the length on that line. Ties form
 * chains through their shared notes, and IsSound and IsOnTie walk these chains note by note.
 */
#include "Score/Symbols/Spans/TieChunkData.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Spans/SpanGeometry.h"
#include "Score/Symbols/Spans/SpanPieces.h"
#include "Score/Symbols/Spans/SpanWalk.h"

#include <algorithm>
#include <unordered_set>

namespace vq {

namespace {

constexpr int kMeasureParamLineDistance = 2;

} // namespace

CTieChunk::CTieChunk(uint32_t id, CTieChunkData* pData) : TSpanPiece(id, kTag, pData) {}

int CTieChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

std::array<CArcPoint, 4> CTieChunk::CalculateDrawingPoints(const LinePlace& place) const
{
    std::array<CArcPoint, 4> points{};
    if (!m_pData)
        return points;
    int32_t before = place.before;
    bool beginInset = true;
    bool endInset = true;
    // This piece starts the line. With a begin zone of 300 and a line distance of 100, before
    // becomes -250, so x0 lands at 250 and the length shrinks by the same 250.
    if (before == 0 && place.left == 0) {
        before = place.measureLineDistance / 2 - place.beginZoneWidth;
        beginInset = false;
    }
    if (place.after == 0 && place.right == place.lineWidth)
        endInset = false;
    // The length spans the tie's whole run on this line, not just this piece, so that neighbouring
    // pieces compute one common arc and each draws its own part. Pieces of widths 300 and 200 away
    // from the left edge have before and after of 0, 200 and 300, 0: both get 500.
    const int32_t length = place.after + before + place.width;
    const int32_t dx = m_pData->CalculateDeltaX(length);
    const int32_t dy = m_pData->CalculateDeltaY(place.ownLineDistance, length);
    int32_t x0 = place.left - before;
    int32_t x3 = place.right + place.after;
    if (beginInset)
        x0 += static_cast<int32_t>(m_pData->GetBeginInset() * place.lineDistance);
    if (endInset)
        x3 -= static_cast<int32_t>(m_pData->GetEndInset() * place.lineDistance);
    const int32_t begin = m_pData->GetBeginHeight();
    const int32_t end = m_pData->GetEndHeight();
    points = {CArcPoint{x0, begin}, CArcPoint{x0 + dx, begin + dy}, CArcPoint{x3 - dx, end + dy}, CArcPoint{x3, end}};
    // The insets shorten the arc after dx was taken from the full length, so on a short tie the
    // middle points could cross. With x0 12, x3 28 and dx 10 they would lie at 22 and 18; both go
    // to 20 instead.
    if (x0 + dx > x3 - dx)
        points[1].x = points[2].x = (x0 + x3) / 2;
    return points;
}

CTieChunkData::CTieChunkData(uint32_t id) : TNotePairSpan(id, kTag) {}

CTieChunkData::~CTieChunkData()
{
    ReleaseNotes();
}

void CTieChunkData::Load(CZAZLoader& loader)
{
    CArcChunkData::Load(loader);
    // Only the ids are read here, begin note first; m_pBegin and m_pEnd are not set by this
    // method.
    m_IDLists[kNoteList].resize(2);
    loader.GetNumber(m_IDLists[kNoteList][0]);
    loader.GetNumber(m_IDLists[kNoteList][1]);
    uint8_t direction = 1;
    loader.GetNumber(direction);
    // Any other byte is brought down to 0 or 1, because the bend and height code compares the
    // direction with exactly 1.
    m_nDirection = direction != 0 ? 1 : 0;
    loader.CheckRecordEnd();
}

void CTieChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CArcChunkData::SaveContents(saver, bCopyOnly);
    // Begin id, end id and direction must keep the order that Load reads. A missing note is
    // written as id 0.
    saver.AddNumber(static_cast<uint32_t>(m_pBegin ? m_pBegin->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pEnd ? m_pEnd->GetID() : 0));
    saver.AddNumber(m_nDirection);
}

bool CTieChunkData::IsSound() const
{
    if (!TNotePairSpan::IsSound())
        return false;
    // Forward from the end note: reaching a note twice means the chain loops.
    std::unordered_set<const CNoteChunk*> seen{m_pBegin};
    // The set starts with the begin note, so a chain that comes back to it is caught too: for A-B,
    // B-C, C-A the walk from B adds B and C and fails at A.
    for (const CNoteChunk* pNote = m_pEnd; pNote; pNote = pNote->GetNextTiedNote()) {
        if (!seen.insert(pNote).second)
            return false;
    }
    return true;
}

bool CTieChunkData::IsHidden() const
{
    if (!m_pBegin || !m_pEnd)
        return true;
    return m_pBegin->IsHidden() || m_pEnd->IsHidden();
}

void CTieChunkData::RecalculateSelf()
{
    if (m_pieces.empty())
        return;
    // The layout returns the tie's length, which the control points are computed from, so it has
    // to run first.
    m_points[3].x =
        LayOutSpanPieces(m_pieces, GetChunkCurrentPos(StemOf(m_pBegin)), GetChunkCurrentPos(StemOf(m_pEnd)));
    RecalculateControllPoints();
}

// The products are taken in 64 bits so that 16 times a large line distance cannot overflow. With a
// line distance of 100, lengths 99, 100, 400, 800, 801 and 1601 give 48, 128, 256, 256, 512 and
// 768.
int32_t CTieChunkData::CalculateBend(int32_t nLineDistance, int32_t nLength)
{
    const int64_t a = nLineDistance;
    const int64_t c = nLength;
    if (c < a)
        return 48;
    if (c < 4 * a)
        return 128;
    if (c <= 8 * a)
        return 256;
    if (c <= 16 * a)
        return 512;
    return 768;
}

int32_t CTieChunkData::CalculateDeltaY(int32_t nLineDistance, int32_t nLength) const
{
    const int32_t bend = CalculateBend(nLineDistance, nLength);
    return m_nDirection == 1 ? -bend : bend;
}

void CTieChunkData::RecalculateControllPoints()
{
    if (!m_pBegin || !m_pEnd)
        return;
    // Side 1 puts the notehead left of the stem line.
    m_fBeginInset = m_pBegin->GetSide() == 1 ? 0.2 : 1.2;
    // Mirrors the begin note: the arc stops 1.2 line distances short of the end for a side 1 note
    // and 0.2 short otherwise.
    m_fEndInset = m_pEnd->GetSide() == 1 ? 1.2 : 0.2;
    const CMeasure* pBeginMeasure = GetChunkMeasure(StemOf(m_pBegin));
    const CMeasure* pEndMeasure = GetChunkMeasure(StemOf(m_pEnd));
    // Averages the line distances of the two measures, which may differ. A measure that is not
    // found counts as 0 and still takes part in the halving.
    const int32_t a = ((pBeginMeasure ? pBeginMeasure->GetFavouriteMeasureParam(kMeasureParamLineDistance) : 0)
                       + (pEndMeasure ? pEndMeasure->GetFavouriteMeasureParam(kMeasureParamLineDistance) : 0))
                      / 2;
    const int32_t length = m_points[3].x;
    const int32_t offset = m_nDirection == 1 ? -kHeightOffset : kHeightOffset;
    // A damaged note's position can lie far off the staff: its height is held to the range a
    // loaded point keeps, which the layout adds in int.
    const auto height = [offset](uint32_t nPosition) {
        // The product wraps as unsigned and is then read as signed, so positions below zero work:
        // 0xFFFFFFFE becomes -512. The offset is added in 64 bits before the clamp. Position 4
        // with direction 1 gives 1024 - 288 = 736.
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{static_cast<int32_t>(nPosition * 256u)} + offset,
                                                        -kMaxCoordinate, kMaxCoordinate));
    };
    m_points[0].y = height(m_pBegin->GetPosition());
    m_points[3].y = height(m_pEnd->GetPosition());
    const int32_t bend = CalculateDeltaY(a, length);
    // Both middle points hold a third of the length and the bare bend, without the height of
    // either end added.
    m_points[1] = {length / 3, bend};
    m_points[2] = {length / 3, bend};
}

bool CTieChunkData::Remove(CScoreOperator* pOperator, CStaffRect* pRect)
{
    auto* pStaff = dynamic_cast<CStaff*>(GetStaffObject());
    // The recorded way is taken only when the staff's list really holds this object under its id;
    // otherwise the tie is taken out directly below.
    if (RecordsAtoms(pOperator) && pStaff && pStaff->FindLongChunkByID(GetID()) == this) {
        pOperator->BeginOperation(0);
        CArcChunkData::Remove(pOperator, pRect);
        // The result is kept until the operation is finished, so that BeginOperation is matched on
        // failure as well.
        const bool bRemoved = RecordSpanRemoval(*pOperator, this);
        pOperator->FinishOperation();
        return bRemoved;
    }
    // Leaving the staff comes first: if that fails, the notes keep their links and the tie stays
    // alive.
    if (!pStaff || !pStaff->RemoveLongSymbol(this))
        return false;
    CArcChunkData::Remove(pOperator, pRect);
    DeassociateDirect(m_pEnd);
    DeassociateDirect(m_pBegin);
    // After this direct removal returns true, the caller's pointer to the tie is dead.
    delete this;
    return true;
}

int CTieChunkData::GetProperty(int nProperty) const
{
    return nProperty == kPropertyDirection ? m_nDirection : CArcChunkData::GetProperty(nProperty);
}

void CTieChunkData::SetPropertyDirect(int nProperty, int nValue)
{
    if (nProperty == kPropertyDirection)
        m_nDirection = nValue != 0 ? 1 : 0;
    else
        CArcChunkData::SetPropertyDirect(nProperty, nValue);
}

int CTieChunkData::GetVoice() const
{
    // Voice follows the begin note alone; -1 means there is none.
    return m_pBegin ? m_pBegin->GetVoice() : -1;
}

bool CTieChunkData::IsValid() const
{
    // Compares staff positions only, so a tie stops being valid when one of its notes is moved
    // without the other.
    return m_pBegin && m_pEnd && m_pBegin->GetPosition() == m_pEnd->GetPosition();
}

bool CTieChunkData::IsOnTie(const CNoteChunk* pNote, int nWay) const
{
    // Without this test a null note would match a tie whose begin or end note is missing.
    if (!pNote)
        return false;
    if (pNote == m_pBegin || pNote == m_pEnd)
        return true;
    // Chains are free of loops once loaded; the count keeps a damaged one finite all the same.
    constexpr int kMaxSteps = 1 << 16;
    // The tie's own notes count whichever way is asked; nWay limits only the walk along
    // neighbours. On B-C in the chain A-B, B-C, C-D, note A is found with -1 or 0 and note D with
    // 1 or 0.
    if (nWay <= 0) {
        const CTieChunkData* pTie = m_pBegin ? m_pBegin->GetTie(0) : nullptr;
        for (int steps = 0; pTie && pTie != this && steps < kMaxSteps; ++steps) {
            if (pNote == pTie->m_pBegin || pNote == pTie->m_pEnd)
                return true;
            pTie = pTie->m_pBegin ? pTie->m_pBegin->GetTie(0) : nullptr;
        }
    }
    if (nWay >= 0) {
        const CTieChunkData* pTie = m_pEnd ? m_pEnd->GetTie(1) : nullptr;
        for (int steps = 0; pTie && pTie != this && steps < kMaxSteps; ++steps) {
            if (pNote == pTie->m_pBegin || pNote == pTie->m_pEnd)
                return true;
            pTie = pTie->m_pEnd ? pTie->m_pEnd->GetTie(1) : nullptr;
        }
    }
    return false;
}

} // namespace vq
