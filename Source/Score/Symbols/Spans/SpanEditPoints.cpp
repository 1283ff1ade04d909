// The edit points of tuplet brackets and slurs, their drags, the tuplet's bracket style from
// the document, and the parameters a pasted tuplet or slur takes from its source. Every change
// goes through the setters that record their atoms.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

namespace vq {

namespace {

constexpr int kStyleCount = 4;

// Climbs from the span's staff through system manager, part and score. Any missing link gives
// null, for example for a span that stands in no staff, so the callers below bring their own
// defaults.
const IPropertiesOwner* DocumentPropertiesOf(const CLongChunkData& span)
{
    const auto* pStaff = dynamic_cast<const CStaff*>(span.GetStaffObject());
    const CSystemManager* pManager = pStaff ? pStaff->GetSystemManager() : nullptr;
    const CPart* pPart = pManager ? pManager->GetPart() : nullptr;
    const CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    return pScore ? pScore->GetDocProperties() : nullptr;
}

} // namespace

int CTupletChunkData::GetBracketStyle(bool& bInside) const
{
    // Written before the early return, so the caller gets a defined value even without a document.
    bInside = false;
    const IPropertiesOwner* pDoc = DocumentPropertiesOf(*this);
    if (!pDoc)
        return CTupletChunk::kStyleFlat;
    bInside = pDoc->GetPropertyValue_bool(kPropInsideBracket);
    const int32_t style = pDoc->GetPropertyValue_int(kPropBracketStyle);
    // The drawing knows four styles; anything else a stored document holds draws flat.
    return style >= 0 && style < kStyleCount ? style : CTupletChunk::kStyleFlat;
}

int CTupletChunkData::GetNumberSizePercent() const
{
    const IPropertiesOwner* pDoc = DocumentPropertiesOf(*this);
    const int percent = pDoc ? pDoc->GetPropertyValue_int(kPropNumberSize) : 0;
    // A document without the style (or with none of it) draws the number at its standard size.
    return percent > 0 ? percent : 100;
}

void CTupletChunkData::CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource)
{
    const auto* pOther = dynamic_cast<const CTupletChunkData*>(pSource);
    // A source of another kind, a null source or the span itself leaves everything untouched, the
    // voice included.
    if (!pOther || pOther == this)
        return;
    // The ratio and the text travel in one value, so a single atom changes them together. The
    // voice is a separate change that follows.
    const TupletSetDataTraits::Value data{pOther->GetActual(), pOther->GetNormal(), pOther->GetText()};
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpTupletSetData>(this, 0, data));
    else
        COpTupletSetData::DoIt(this, 0, data);
    ChangeVoice(pOperator, pOther->GetVoice());
}

void CTupletChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    bool bInside = false;
    if (m_pData)
        CreateEditShapePoints(pool, list, rect, m_pData->GetBracketStyle(bInside));
}

void CTupletChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect,
                                         int nStyle)
{
    if (!m_pData)
        return;
    const int32_t left = m_pData->GetParam(0);
    // A style that keeps both ends level shows both points at the first height: with parameters
    // 500 and 700 both stand at 500, and the second parameter is not read.
    const int32_t right = KeepLeftRightPitchTogether(nStyle) ? left : m_pData->GetParam(1);
    const int nLineDistance = GetLineDistanceFor(rect);
    // The begin point belongs to the first piece and the end point to the last. A tuplet in one
    // piece gets both, a piece in between gets none.
    if (IsFirst())
        TakeStaffRelativeEditPoint(pool, list, this, rect.m_rect.left, left, kESMoveFree, kBeginPoint,
                                   GetBegOffset(nLineDistance));
    if (IsLast())
        TakeStaffRelativeEditPoint(pool, list, this, rect.m_rect.right, right, kESMoveFree, kEndPoint,
                                   GetEndOffset(nLineDistance));
}

void CTupletChunk::RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t y, int nStyle)
{
    if (!m_pData)
        return;
    // With a level style, dragging either end writes y into both parameters, so the stored ends
    // agree. Otherwise only the ends named in nKind change, and the other keeps its height.
    const bool level = KeepLeftRightPitchTogether(nStyle);
    if ((nKind & kBeginPoint) != 0 || level)
        m_pData->SetParam(pOperator, 0, y);
    if ((nKind & kEndPoint) != 0 || level)
        m_pData->SetParam(pOperator, 1, y);
}

void CTupletChunk::RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t x, int32_t y, int nStyle,
                                 CZAZStaff* pLineStaff, int32_t nOffset)
{
    // The heights are written first, then the marker moves sideways. The point's offset is taken
    // off x, so x 510 with offset 10 asks for 510 - 10 = 500. If both bits are set, the end marker
    // is the one that moves.
    RealizeMoveTo(pOperator, nKind, y, nStyle);
    if ((nKind & (kBeginPoint | kEndPoint)) != 0)
        MoveMarkerToScreenPos((nKind & kEndPoint) != 0, x - nOffset, pLineStaff, pOperator);
}

bool CTupletChunk::RealizeMoveTo(const CEditShapePoint& point, int32_t x, int32_t y, CScoreOperator* pOperator)
{
    if (!m_pData)
        return false;
    bool bInside = false;
    // The point's chunk index holds the begin or end bit it was created with. The style is read
    // from the document at the time of the move, not remembered from when the point was made.
    RealizeMoveTo(pOperator, point.GetChunkIndex(), x, y, m_pData->GetBracketStyle(bInside), point.GetStaff(),
                  point.GetOffset());
    return true;
}

void CSlurChunkData::CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource)
{
    const auto* pOther = dynamic_cast<const CSlurChunkData*>(pSource);
    if (!pOther || pOther == this)
        return;
    for (int32_t n = 0; n < static_cast<int32_t>(kPoints); ++n)
        SetPoint(pOperator, n, pOther->GetPoint(static_cast<size_t>(n)));
    // The getter answers whether the extension is off while the setter wants whether it is on,
    // hence the negation.
    ChangeExtendDurationValue(pOperator, pOther->GetExtendDuration(), !pOther->IsExtendDurationOff());
}

void CSlurChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    if (!m_pData)
        return;
    // The drawing passes the real line distance and true here. The edit points pass 0 and false,
    // and get their end offsets separately through the offset argument below.
    const auto points = CalculateControllPoints(rect.m_rect.left, rect.m_rect.right, 0, false);
    const int nLineDistance = GetLineDistanceFor(rect);
    // Each number starts a pair of neighbouring points: 0 takes points 0 and 1 at the begin, 2
    // takes points 2 and 3 at the end. The begin pair appears on the first piece and the end pair
    // on the last, so a slur in one piece shows all four.
    for (int handle : {0, 2}) {
        if (handle == 0 ? !IsFirst() : !IsLast())
            continue;
        const int32_t offset = handle == 0 ? GetBegOffset(nLineDistance) : GetEndOffset(nLineDistance);
        const size_t n = static_cast<size_t>(handle);
        const int first =
            TakeStaffRelativeEditPoint(pool, list, this, points[n].x, points[n].y, kESMoveFree, handle, offset);
        const int second = TakeStaffRelativeEditPoint(pool, list, this, points[n + 1].x, points[n + 1].y, kESMoveFree,
                                                      handle + 1, offset);
        // The calls above return indices into the pool, so the two points are looked up once both
        // exist. The link joins a curve end with its control point.
        pool[first].ConnectWith(second);
    }
}

void CSlurChunk::RealizeMoveTo(CScoreOperator* pOperator, int nHandle, int32_t nHandleX, int32_t x, int32_t y)
{
    if (!m_pData)
        return;
    // Handles 0 and 3 are the curve's ends and take just a height here. Handles 1 and 2 are
    // control points: they move sideways by the distance dragged, so from 300 to 340 passes 40,
    // while y is handed on as the absolute height.
    if (nHandle == 0 || nHandle == 3)
        m_pData->SetYPosition(pOperator, nHandle == 0, y);
    else
        m_pData->MoveControlHandle(nHandle, x - nHandleX, y, pOperator);
}

void CSlurChunk::RealizeMoveTo(CScoreOperator* pOperator, int nHandle, int32_t nHandleX, int32_t x, int32_t y,
                               CZAZStaff* pLineStaff, int32_t nOffset)
{
    // Sets the height or control point first; an end handle then moves its marker too, while
    // control points leave the markers alone. A begin at x 300 with offset -20 asks for 280, as
    // does an end at 300 with offset 20.
    RealizeMoveTo(pOperator, nHandle, nHandleX, x, y);
    // The begin offset counts leftwards (it is negative for a slur), the end offset rightwards.
    if (nHandle == 0)
        MoveMarkerToScreenPos(false, x + nOffset, pLineStaff, pOperator);
    else if (nHandle == 3)
        MoveMarkerToScreenPos(true, x - nOffset, pLineStaff, pOperator);
}

bool CSlurChunk::RealizeMoveTo(const CEditShapePoint& point, int32_t x, int32_t y, CScoreOperator* pOperator)
{
    // The point's own x is where the handle stood before the drag, which a control point needs to
    // work out its distance.
    RealizeMoveTo(pOperator, point.GetChunkIndex(), point.GetX(), x, y, point.GetStaff(), point.GetOffset());
    return true;
}

} // namespace vq
