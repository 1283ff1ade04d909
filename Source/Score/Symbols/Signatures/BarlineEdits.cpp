// Dragging a barline, and the layout, drawing and dragging of the jump symbols at it.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpBarlineJumpAtoms.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/BarlineChunkDraw.h"
#include "Score/Symbols/Signatures/JumpChunk.h"

#include <algorithm>
#include <cstdint>

namespace vq {

namespace {

constexpr int kJumpEditKind = 0;

// The ink of a jump symbol round its anchor and vertical position, in hundredths of a staff
// space (up is positive): the words are right-aligned a space right of the anchor, about 0.85
// of a space a letter, the signs centred on it, "To Coda" ends at the anchor and its sign
// follows a space on.
struct JumpInk
{
    int left;
    int right;
    int bottom;
    int top;
};

constexpr int kJumpInkLetter = 85;

constexpr JumpInk JumpWords(int nLetters)
{
    return {100 - kJumpInkLetter * nLetters - 20, 110, -70, 200};
}

JumpInk JumpInkOf(int nKind)
{
    switch (nKind) {
    case 1:
    case 2:
    case 3:
    case 7:
        return JumpWords(12);
    case 4:
        return JumpWords(13);
    case 5:
        return JumpWords(4);
    case 6:
        return {-95, 95, -15, 260};
    case 8:
        return {-160, 160, -15, 345};
    case 9:
        return {-kJumpInkLetter * 7 - 20, 410, -70, 345};
    case 11:
    case 12:
        return {-190, 190, -70, 200};
    default:
        return {0, 0, 0, 0};
    }
}
// The layout follows the scanned page images while this score parameter is 1.
constexpr int kScoreParamFollowsImages = 0;

} // namespace

void CBarlineChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    if (rect.m_nKindFlags & (CZAZStaff::kBarlineAtLineStart | CZAZStaff::kBarlineRepeatPart))
        return;
    const int kind = (rect.m_nKindFlags & CZAZStaff::kBarlineAtLineEnd) ? kEditKindLineEnd : kEditKindBetween;
    TakeEditPoint(pool, list, this, rect.m_nAnchorX, kEditPointHeight, kESMoveHorizontal, kind);
}

void CBarlineChunk::RealizeMoveTo(CScoreOperator* pOperator, const CStaffRect& rect, int nKind, int32_t x)
{
    int32_t d = ClampToInt32(int64_t(x) - rect.m_nAnchorX);
    CZAZSystem* pLine = rect.GetStaff() ? rect.GetStaff()->GetLine() : nullptr;
    if (pLine)
        pLine->StorePositionsFromNext(pOperator);
    if (m_pLeftSystem && m_pRightSystem)
        d = LimitBarlineDrag(d, m_pLeftSystem->GetCurrentWidth(), m_pRightSystem->GetCurrentWidth());
    switch (nKind) {
    case kEditKindLineEnd:
        if (pLine)
            pLine->ChangeWidths(pOperator, d);
        break;
    case kEditKindBetween:
        if (m_pLeftSystem)
            m_pLeftSystem->Resize(pOperator, ClampToInt32(int64_t(m_pLeftSystem->GetCurrentWidth()) + d));
        [[fallthrough]];
    case kEditKindRightOnly:
        if (m_pRightSystem)
            m_pRightSystem->Resize(pOperator, ClampToInt32(int64_t(m_pRightSystem->GetCurrentWidth()) - d));
        break;
    default:
        break;
    }
    CScore* pScore = CScore::FindScoreOf(*this);
    if (pScore && pScore->GetScoreParam(kScoreParamFollowsImages) == 1)
        pScore->SetScoreParamDirect(kScoreParamFollowsImages, 0);
}

void CBarlineChunk::CalculateJumpsRectangles(CRectManager<CStaffRect>& pool, int32_t x, std::vector<int>& list,
                                             int32_t nUnit, bool bLineStart, bool bLineEnd)
{
    const bool bShowHidden = ShowHiddenSymbols();
    for (CJumpChunk* pJump : m_jumps) {
        if (pJump && (bShowHidden || !pJump->IsHidden()))
            pJump->CalculateRectangles(pool, x, list, nUnit, bLineStart, bLineEnd);
    }
}

void CJumpChunk::CalculateRectangles(CRectManager<CStaffRect>& pool, int32_t x, std::vector<int>& list, int32_t nUnit,
                                     bool bLineStart, bool bLineEnd)
{
    const bool bKnown = m_nKind >= REPEAT_DC_AL_CODA && m_nKind <= REPEAT_DS;
    if (bLineStart && bKnown && m_nKind != REPEAT_SEGNO && m_nKind != REPEAT_CODA && m_nKind != REPEAT_LAST_MEASURE)
        return;
    if (bLineEnd && (m_nKind == REPEAT_SEGNO || m_nKind == REPEAT_CODA))
        return;
    const int32_t anchor = ClampToInt32(int64_t(x) + m_nOffset);
    int64_t left = int64_t(anchor) - nUnit;
    int64_t right = int64_t(anchor) + nUnit;
    switch (m_nKind) {
    case REPEAT_DC_AL_CODA:
    case REPEAT_DS_AL_CODA:
    case REPEAT_DC_AL_FINE:
    case REPEAT_DC_AL_SEGNO:
    case REPEAT_DS_AL_FINE:
        left = int64_t(anchor) - 9 * int64_t(nUnit);
        break;
    case REPEAT_FINE:
    case REPEAT_DC:
    case REPEAT_DS:
        left = int64_t(anchor) - 2 * int64_t(nUnit);
        right = int64_t(anchor) + 2 * int64_t(nUnit);
        break;
    case REPEAT_TO_CODA:
        left = int64_t(anchor) - 7 * int64_t(nUnit);
        right = int64_t(anchor) + 3 * int64_t(nUnit);
        break;
    default:
        break;
    }
    const int64_t y = m_nVerticalPosition;
    // The words and signs reach past these bounds; the rectangle holds them, so that a hit on
    // any of the ink finds the symbol.
    const JumpInk ink = JumpInkOf(m_nKind);
    left = std::min(left, int64_t(anchor) + int64_t(nUnit) * ink.left / 100);
    right = std::max(right, int64_t(anchor) + int64_t(nUnit) * ink.right / 100);
    const int64_t bottom = std::min(y - kPitchExStep, y + int64_t{ink.bottom} * 2 * kPitchExStep / 100);
    const int64_t top = std::max(y + 4 * kPitchExStep, y + int64_t{ink.top} * 2 * kPitchExStep / 100);
    TakeRect(pool, list, this, ClampToInt32(left), ClampToInt32(bottom), ClampToInt32(right), ClampToInt32(top),
             anchor);
}

void CJumpChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pRect)
        return;
    pDC->SetDefaultColor(nFlags | (IsHidden() ? CScoreDC::kColorHidden : 0), -1);
    pDC->DrawJumpSymbol(pRect->m_nAnchorX, m_nVerticalPosition, m_nKind);
    pDC->RestoreColor();
}

void CJumpChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    TakeEditPoint(pool, list, this, rect.m_nAnchorX, m_nVerticalPosition, kESMoveFree, kJumpEditKind);
}

void CJumpChunk::RealizeMoveTo(CScoreOperator* pOperator, const CStaffRect& rect, int32_t x, int32_t y)
{
    SetPos(pOperator, y, ClampToInt32(int64_t(x) + m_nOffset - rect.m_nAnchorX));
}

bool CJumpChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // Undo makes a bare jump again; the changes recorded first give it its place and look back.
    SetPos(pOperator, m_nVerticalPosition, m_nOffset);
    SetHidden(pOperator, false);
    if (RecordsAtoms(pOperator) && GetBarline()) {
        RecordAtom(*pOperator, std::make_unique<COpJumpSymbolDel>(this));
        return true;
    }
    RemoveSelf(true);
    return true;
}

} // namespace vq
