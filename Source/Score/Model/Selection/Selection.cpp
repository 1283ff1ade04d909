/*
 * Turns marked areas into symbols, symbols into measures, and measures into a full block.
 * GetChunks reads the areas, GetMeasuresFromChunks the symbols and SelectMeasuresRange the
 * measures, so they build on each other in that order. Another group of methods only answers
 * questions: membership, difference, common voice, and the first and last measure by staff, column
 * or number. The lists hold plain pointers that nothing here deletes, so the objects must outlive
 * their stay in them.
 */
#include "Score/Model/Selection/Selection.h"

#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/StaffRect.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vq {

namespace {

// A measure without a staff gives -1, so it sorts ahead of staff 0 in the searches below, and
// SelectMeasuresRange ignores its row.
int StaffPosition(const CMeasure* pMeasure)
{
    return pMeasure->GetStaff() ? pMeasure->GetStaff()->GetNumber() : -1;
}

int SystemPosition(const CMeasure* pMeasure)
{
    return pMeasure->GetSystem() ? pMeasure->GetSystem()->GetPosition() : -1;
}

// Whether an area allows the operation the palette has chosen.
bool AllowsPaletteOperation(CStaffRect* pRect, const CEMFPalettes* pPalettes)
{
    // Without a palette both numbers are 0, and the area is asked about that; a null area is
    // refused before it is asked anything.
    const auto flags = static_cast<unsigned int>(pPalettes ? pPalettes->m_nFlags & CEMFPalettes::kModeMask : 0);
    const unsigned int command = pPalettes ? pPalettes->GetActiveCommand() : 0;
    return pRect && pRect->IsOperationRealizable(flags, command, 0);
}

} // namespace

void CSelection::GetChunks(const CEMFPalettes* pPalettes)
{
    m_chunks.clear();
    for (CStaffRect* pRect : m_staffRects) {
        if (AllowsPaletteOperation(pRect, pPalettes) && pRect->GetChunk())
            m_chunks.push_back(pRect->GetChunk());
    }
}

void CSelection::Unselect(const CEMFPalettes* pPalettes)
{
    for (CStaffRect* pRect : m_staffRects) {
        if (AllowsPaletteOperation(pRect, pPalettes) && pRect->GetChunk())
            pRect->GetChunk()->Unselect();
    }
}

void CSelection::Highlight(CScoreContext* pContext, int nOn) const
{
    if (!pContext)
        return;
    for (CStaffRect* pRect : m_staffRects)
        pContext->Hilight(pRect, nOn != 0, true);
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pContext->Hilight(pMeasure, nOn != 0);
    }
}

void CSelection::GetMeasuresFromChunks()
{
    // The old list is set aside rather than cleared: IsInSelection then sees just the measures
    // gathered in this call and drops repeats, and the old list can come back at the end if no
    // symbol gave a measure.
    std::list<CMeasure*> kept;
    kept.swap(m_measures);
    for (CChunk* pChunk : m_chunks) {
        CMeasure* pMeasure = nullptr;
        // A measure symbol's parent may be something other than a measure, hence the checked cast;
        // a stem asks its duration base, and a symbol of another sort is passed over.
        if (pChunk->IsMeasureChunk())
            pMeasure = dynamic_cast<CMeasure*>(static_cast<CMeasureChunk*>(pChunk)->GetParentMeasureObject());
        else if (pChunk->GetTag() == CStemChunk::kTag)
            pMeasure = static_cast<CDurationChunk*>(pChunk)->GetParentMeasure();
        if (pMeasure && !IsInSelection(pMeasure))
            m_measures.push_back(pMeasure);
    }
    if (m_measures.empty())
        m_measures.swap(kept);
}

void CSelection::SelectMeasuresRange(CSystemManager* pManager)
{
    int firstColumn = INT_MAX;
    int lastColumn = -1;
    int firstRow = INT_MAX;
    int lastRow = -1;
    for (const CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        const int column = SystemPosition(pMeasure);
        const int row = StaffPosition(pMeasure);
        if (column >= 0) {
            firstColumn = std::min(firstColumn, column);
            lastColumn = std::max(lastColumn, column);
        }
        if (row >= 0) {
            firstRow = std::min(firstRow, row);
            lastRow = std::max(lastRow, row);
        }
    }
    // The bounds are complete before the list is emptied and refilled. Measures at row 1, column 2
    // and at row 3, column 5 give rows 1 to 3 by columns 2 to 5, up to 12 measures; a place
    // without a measure is left out.
    m_measures.clear();
    if (!pManager || lastColumn < 0 || lastRow < 0 || lastRow < firstRow)
        return;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const CSystem* pSystem = pManager->GetSystemRef(column);
            CMeasure* pMeasure = pSystem ? pSystem->GetMeasureRef(row) : nullptr;
            if (!pMeasure)
                continue;
            pMeasure->HighlightMeasure();
            m_measures.push_back(pMeasure);
        }
    }
}

void CSelection::Select()
{
    for (CChunk* pChunk : m_chunks)
        pChunk->Select();
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->SelectMeasure();
    }
}

bool CSelection::IsInSelection(const CStaffRect* pRect) const
{
    return std::find(m_staffRects.begin(), m_staffRects.end(), pRect) != m_staffRects.end();
}

bool CSelection::IsInSelection(const CMeasure* pMeasure) const
{
    return std::find(m_measures.begin(), m_measures.end(), pMeasure) != m_measures.end();
}

std::unique_ptr<CSelection> CSelection::Substract(const CSelection* pOther) const
{
    // Without another selection everything is taken over. The kind, the band and the picture
    // rectangle of the result stay at their defaults.
    auto pResult = std::make_unique<CSelection>();
    for (CStaffRect* pRect : m_staffRects) {
        if (!pOther || !pOther->IsInSelection(pRect))
            pResult->AddStaffRect(pRect);
    }
    for (CMeasure* pMeasure : m_measures) {
        if (!pOther || !pOther->IsInSelection(pMeasure))
            pResult->AddMeasure(pMeasure);
    }
    return pResult;
}

int CSelection::GetVoiceForSelection() const
{
    if (m_chunks.empty())
        return -2;
    const int voice = m_chunks.front()->GetVoice();
    for (const CChunk* pChunk : m_chunks) {
        if (pChunk->GetVoice() != voice)
            return -1;
    }
    return voice;
}

CMeasure* CSelection::FindFirstSelectedMeasureOnStaff(int nStaffPosition) const
{
    CMeasure* pBest = nullptr;
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure || (nStaffPosition != -1 && StaffPosition(pMeasure) != nStaffPosition))
            continue;
        // The lowest staff wins first and the lowest column on it second, so with -1 a measure on
        // staff 0, column 9 goes before one on staff 1, column 0.
        if (!pBest || StaffPosition(pMeasure) < StaffPosition(pBest)
            || (StaffPosition(pMeasure) == StaffPosition(pBest) && SystemPosition(pMeasure) < SystemPosition(pBest)))
            pBest = pMeasure;
    }
    return pBest;
}

int CSelection::FindFirstSelectedMeasureIdx() const
{
    int first = INT_MAX;
    for (const CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            first = std::min(first, SystemPosition(pMeasure));
    }
    return first;
}

int CSelection::FindLastSelectedMeasureIdx() const
{
    int last = -1;
    for (const CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            last = std::max(last, SystemPosition(pMeasure));
    }
    return last;
}

int CSelection::FindFirstSelectedMeasureNumber() const
{
    int first = INT_MAX;
    for (const CMeasure* pMeasure : m_measures) {
        if (pMeasure && pMeasure->GetSystem())
            first = std::min(first, pMeasure->GetSystem()->GetNumber());
    }
    return first;
}

int CSelection::FindLastSelectedMeasureNumber() const
{
    int last = -1;
    for (const CMeasure* pMeasure : m_measures) {
        if (pMeasure && pMeasure->GetSystem())
            last = std::max(last, pMeasure->GetSystem()->GetNumber());
    }
    return last;
}

double dround(double x, double* pErr)
{
    const double t = std::trunc(x);
    // The test is strict, so a tie goes up: 2.5 is 0.5 away from both 2 and 3 and gives 3.
    if (!pErr)
        return (t + 1 - x) > (x - t) ? t : t + 1;
    // The carried error only tips the choice; the new error is measured from x itself. For x 2.4
    // and an error of 0.2, s is 2.6, so 3 is returned and the error becomes 0.6.
    const double s = x + *pErr;
    if ((t + 1 - s) > (s - t)) {
        *pErr = t - x;
        return t;
    }
    *pErr = t + 1 - x;
    return t + 1;
}

} // namespace vq
