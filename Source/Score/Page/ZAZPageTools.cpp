// Lookups and passes over a part's laid-out pages: staff hit tests, taking a staff off lines,
// the page's image association, and the score's and barline's questions about the layout.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"

#include <algorithm>

namespace vq {

// Page-level requests fan out to the page's lines, and from there to the staff that a line finds.
// Part-level calls go to the pages or the system manager, and a page hands context and image
// requests back to its part. The score and the barline go the other way, from a page to its index
// and from a barline's layout records to its line.
CString CZAZPage::GetTemplateSizeDescription() const
{
    return CString(m_pageInfo.GetSizeDescription().c_str());
}

void CZAZPage::CalculateStaffs(CScoreDC& dc)
{
    for (CZAZSystem* pLine : m_systems)
        pLine->CalculateStaffs(dc);
}

// The first line in page order that reports a hit wins. Both outputs are written together and only
// then, so on false the caller's values stay as they were.
bool CZAZPage::FindStaffForPoint(const CPoint& point, CScoreDC& dc, CZAZStaff*& pStaff, CZAZSystem*& pLine) const
{
    for (CZAZSystem* pEach : m_systems) {
        CZAZStaff* pFound = nullptr;
        if (pEach->FindStaffForPoint(point, dc, pFound)) {
            pStaff = pFound;
            pLine = pEach;
            return true;
        }
    }
    return false;
}

void CZAZPage::RemoveAllZAZStaffsForStaff(CScoreOperator* pOperator, const CStaff* pStaff, int nFirstSystem)
{
    for (CZAZSystem* pLine : m_systems) {
        const CSystem* pFirst = pLine->GetFirstSystem();
        // A line is judged by its first system alone: with nFirstSystem 5, a line starting at
        // system 4 keeps its staff even if it runs past 5, while one starting at 5 or 8 loses it.
        if (!pFirst || pFirst->GetPosition() < nFirstSystem)
            continue;
        if (CZAZStaff* pLineStaff = pLine->FindStaff(pStaff))
            pLineStaff->Remove(pOperator);
    }
}

void CZAZPage::InvalidateContexts()
{
    if (m_pPart)
        m_pPart->InvalidateContexts();
}

bool CZAZPage::GetAssociatedImageData(CString& strPath, int& nImagePage) const
{
    // The page number is the key into the part's images; a page with no part answers false and
    // leaves both outputs alone.
    return m_pPart && m_pPart->GetImageData(m_nPageNumber, strPath, nImagePage);
}

void CPart::RemoveAllRectsForChunk(const CChunk* pChunk)
{
    m_pPages->RemoveAllRectsForChunk(pChunk);
}

void CPart::RemoveAllZAZStaffsForStaff(CScoreOperator* pOperator, const CStaff* pStaff, int nFirstSystem)
{
    for (CZAZPage* pPage : *m_pPages)
        pPage->RemoveAllZAZStaffsForStaff(pOperator, pStaff, nFirstSystem);
}

int32_t CPart::GetMaximalWidth() const
{
    return m_pManager ? m_pManager->CalculateMaximalWidth() : 0;
}

bool CPart::GetImageData(int nPage, CString& strPath, int& nImagePage) const
{
    return m_images.GetImageData(nPage, strPath, nImagePage);
}

int CScore::GetPageNum(const CZAZPage* pPage) const
{
    // Pages are matched by pointer; the result counts from 0, and -1 means the page is not in this
    // score.
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

bool CBarlineChunk::IsFirstInZAZSystem(CZAZSystem*& pLine) const
{
    const CStaffRect::Pool* pPool = GetRectPool();
    if (!pPool)
        return false;
    for (int32_t index : GetRectIndexes()) {
        const CStaffRect& rect = (*pPool)[index];
        // CalculateBarlineRect sets this flag for a line's opening barline, so the answer depends
        // on layout having run. ReturnRect clears a record's staff, hence the null test.
        if ((rect.m_nKindFlags & CZAZStaff::kBarlineAtLineStart) && rect.GetStaff()) {
            pLine = rect.GetStaff()->GetLine();
            return true;
        }
    }
    return false;
}

} // namespace vq
