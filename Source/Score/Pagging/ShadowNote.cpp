/*
 * Draws and removes the note-entry cursor through one shared routine, Toggle, which paints in
 * exclusive-or mode. Draw runs it at the current point and keeps the pitch, while Erase runs it at
 * the last point and drops the pitch. The variants that take a device context wrap these in
 * BeginPainting and EndPainting. Nothing here copies the current point to the last one, so the
 * caller must keep both up to date.
 */
#include "Score/Pagging/ShadowNote.h"

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/ZAZStaff.h"

namespace vq {

int CShadowNote::Toggle(const CPoint& logical, const CPoint& score, int& nSkip, int nStaffLeft, CZAZStaff* pStaff,
                        bool bTablature)
{
    m_pDC->SetCurrentStaff(pStaff);
    m_pDC->SetupDrawingPositionForStaff();
    const uint32_t nPitch = bTablature ? m_pDC->GetTabulaturePitchNumber(logical.y)
                                       : m_pDC->GetStaffPitchNumber(logical.y, false, kCurrentStaffFlag);
    const int32_t nReach = bTablature ? 0 : kLedgerReach;
    // Both limits carry the staff flag, so they compare directly with the flagged pitch number. On
    // tablature the reach is 0 and the cursor stops at the staff's own limits.
    const auto nLowest = static_cast<uint32_t>(pStaff->GetBottomPos() - nReach) | kCurrentStaffFlag;
    const auto nHighest = static_cast<uint32_t>(pStaff->GetTopPos() + nReach) | kCurrentStaffFlag;
    if (nSkip < 1 && nPitch >= nLowest && nPitch <= nHighest) {
        m_pDC->SetROP2(kXorPen);
        m_pDC->SetBrush(kColour);
        m_pDC->SetPen(kColour, 0, 0);
        const int32_t x = score.x - nStaffLeft;
        if (!bTablature) {
            CMeasure* pMeasure = nullptr;
            int32_t nPos = 0;
            int32_t nBottom = CZAZStaff::kBottomStep;
            int32_t nLines = 1;
            if (pStaff->FindMeasureForScreenX(score.x, pMeasure, nPos, false) && pMeasure != nullptr) {
                nBottom = pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep);
                nLines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
            }
            const auto nStep = static_cast<int32_t>(nPitch & 0xFFFF);
            // The last argument is the top line's step: with five lines it is nBottom + 8. Without
            // a measure under the point, the defaults describe a single line.
            m_pDC->DrawLedgerLines(x, nStep, nStep, nBottom, nBottom, 0, nBottom, nBottom + 2 * nLines - 2);
        }
        m_pDC->DrawSimpleNotehead(x, nPitch);
        m_pDC->RestorePen();
        m_pDC->RestoreBrush();
        m_pDC->RestoreROP2();
    } else {
        // A pitch out of range also uses up a pending skip, and the counter stops at 0.
        nSkip = nSkip > 0 ? nSkip - 1 : 0;
    }
    return static_cast<int>(nPitch);
}

void CShadowNote::Erase(int nStaffLeft, CZAZStaff* pStaff, bool bTablature)
{
    if (!m_bVisible || m_pDC == nullptr || pStaff == nullptr)
        return;
    Toggle(m_ptLastLogical, m_ptLastScore, m_nEraseSkip, nStaffLeft, pStaff, bTablature);
}

void CShadowNote::Draw(int nStaffLeft, CZAZStaff* pStaff, bool bTablature)
{
    if (!m_bVisible || m_pDC == nullptr || pStaff == nullptr)
        return;
    m_nPitch = Toggle(m_ptLogical, m_ptScore, m_nDrawSkip, nStaffLeft, pStaff, bTablature);
}

void CShadowNote::EraseFromLastPos(CDC* pDC, int nStaffLeft, CZAZStaff* pStaff, bool bTablature)
{
    if (m_pDC == nullptr || pDC == nullptr)
        return;
    m_pDC->BeginPainting(pDC, false, false);
    Erase(nStaffLeft, pStaff, bTablature);
    m_pDC->EndPainting();
}

void CShadowNote::DrawOnCurrPos(CDC* pDC, int nStaffLeft, CZAZStaff* pStaff, bool bTablature)
{
    if (m_pDC == nullptr || pDC == nullptr)
        return;
    m_pDC->BeginPainting(pDC, false, false);
    Draw(nStaffLeft, pStaff, bTablature);
    m_pDC->EndPainting();
}

void CShadowNote::EraseAndDraw(CDC* pDC, int nStaffLeft, CZAZStaff* pStaff, bool bTablature)
{
    DrawOnCurrPos(pDC, nStaffLeft, pStaff, bTablature);
}

} // namespace vq
