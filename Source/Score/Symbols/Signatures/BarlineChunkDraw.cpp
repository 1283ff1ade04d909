/*
 * Decides how a barline looks on one line of a page and draws it. The same barline can close one
 * line and open the next, so Draw first finds which side of the line it is on, and that governs
 * the type, the measure number and the ending marks. The drawing context's colour and origin are
 * changed on the way and put back at the end.
 */
#include "Score/Symbols/Signatures/BarlineChunkDraw.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"

namespace vq {

// The tests are ranked: with both line flags set the start wins, so type 6 gives 1 and not 5.
int DrawnBarlineType(BarlineType nType, bool bLineStart, bool bLineEnd, bool bRepeatPart)
{
    if (bRepeatPart)
        return BARLINE_LEFT_REPEAT;
    if (bLineStart && nType >= BARLINE_DOUBLE && nType <= BARLINE_LEFT_REPEAT_ENDING)
        return BARLINE_SINGLE;
    if (bLineEnd) {
        switch (nType) {
        case BARLINE_LEFT_REPEAT:
            return BARLINE_SINGLE;
        case BARLINE_DOUBLE_REPEAT:
            return BARLINE_RIGHT_REPEAT;
        case BARLINE_LEFT_REPEAT_DOUBLE:
            return BARLINE_DOUBLE;
        case BARLINE_LEFT_REPEAT_ENDING:
            return BARLINE_ENDING;
        default:
            break;
        }
    }
    return nType;
}

CString FormatEndingNumbers(uint32_t nBits)
{
    CString text;
    for (int bit = 0; bit < 32; ++bit) {
        // Bit 0 stands for ending 1 and bit 31 for ending 32; no bits give an empty text.
        if (nBits & (1u << bit)) {
            CString number;
            number.Format(" %i.", bit + 1);
            text += number;
        }
    }
    return text;
}

int32_t LimitBarlineDrag(int32_t d, int32_t nLeftWidth, int32_t nRightWidth)
{
    if (d >= nRightWidth)
        return nRightWidth - 1;
    // Widths 100 and 60 limit d to the range -99 to 59: a drag of 75 becomes 59 and leaves 159 and
    // 1. The sum is 64 bits wide so that it cannot overflow.
    if (int64_t(nLeftWidth) + d <= 0)
        return 1 - nLeftWidth;
    return d;
}

void CBarlineChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bAllStaves)
{
    CZAZStaff* pStaff = pRect ? pRect->GetStaff() : nullptr;
    CZAZSystem* pLine = pStaff ? pStaff->GetLine() : nullptr;
    if (!pDC || !pLine)
        return;
    // Otherwise only the last staff's rectangle draws, which gives the group its barline once.
    if (!bAllStaves && pLine->GetLastStaff() != pStaff)
        return;
    const bool bRepeatPart = (pRect->m_nKindFlags & CZAZStaff::kBarlineRepeatPart) != 0;
    const bool bLineStart = m_pRightSystem && m_pRightSystem == pLine->GetFirstSystem();
    const bool bLineEnd = m_pLeftSystem && m_pLeftSystem == pLine->GetLastSystem();
    const int32_t x = pRect->m_nAnchorX;
    pDC->SetDefaultColor(nFlags | 8, -1);
    // The barline and its number are drawn at the drawing origin, moved to the barline for
    // the time of its drawing; the line goes through the group from the line's first staff,
    // the number and the endings stand above the first staff that is not an ossia.
    pDC->SetCurrentStaff(pLine->GetFirstStaff());
    pDC->SetupDrawingPositionForStaff();
    const int32_t nOrigin = pDC->GetStaffOriginX();
    pDC->SetStaffOriginX(ClampToInt32(int64_t(nOrigin) + x));
    pDC->DrawBarline(DrawnBarlineType(m_nType, bLineStart, bLineEnd, bRepeatPart), bLineStart, bLineEnd);
    if (CZAZStaff* pFirst = pLine->GetFirstNonOssiaStaff())
        pDC->SetCurrentStaff(pFirst);

    const CPart* pPart = pLine->GetPage() ? pLine->GetPage()->GetPart() : nullptr;
    const CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    const IPropertiesOwner* pDoc = pScore ? pScore->GetDocProperties() : nullptr;
    const int32_t numbers = pDoc ? pDoc->GetPropertyValue_int(kPropMeasureNumbers) : 2;
    const bool bNumberFirst = pDoc ? pDoc->GetPropertyValue_bool(kPropNumberFirstMeasure) : true;
    // 2 asks for a number at each barline and 1 only at a line start; without document properties
    // 2 applies. The tests below can still drop the number.
    bool bNumber = numbers == 2 || (numbers == 1 && bLineStart);
    if (!m_pLeftSystem && !bNumberFirst)
        bNumber = false;
    if (bRepeatPart || m_nNumber <= 0 || bLineEnd || m_nEndingNumbers != 0)
        bNumber = false;
    if (bNumber)
        pDC->DrawBarlineNumber(m_nNumber);
    // The origin goes back before the endings, which are passed x instead of relying on a moved
    // origin.
    pDC->SetStaffOriginX(nOrigin);

    const bool bOpensRepeat = OpensRepeat(this);
    // At a line start that opens a repeat, the ending's beginning is left to the begin-repeat
    // rectangle, so it isn't drawn twice.
    if (m_nEndingNumbers != 0 && !bLineEnd && (bRepeatPart || !(bLineStart && bOpensRepeat)))
        pDC->DrawAltRepeatBeg(x, static_cast<int>(m_nEndingNumbers));
    if (m_bEndingEnd && !bLineStart && !bRepeatPart)
        pDC->DrawAltRepeatEnd(x, true);
    pDC->RestoreColor();
}

} // namespace vq
