/*
 * Carries line widths across a layout change in two steps: Prepare takes a snapshot before it, and
 * Reformat, called on the same object afterwards, scales the systems by new line width over old.
 * The snapshot holds widths and counts but no pointers to lines, so the lines may be rebuilt in
 * between. Systems are matched again by a running index, which relies on their order staying the
 * same.
 */
#include "Score/Page/MinimalizeReformating.h"

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/ScoreLogging.h"

namespace vq {

CMinimalizeReformating::CMinimalizeReformating(CProgressInterface* pProgress, CPart* pPart)
    : m_pProgress(pProgress), m_pPart(pPart), m_pSystemManager(pPart ? pPart->GetSystemManager() : nullptr)
{}

CMinimalizeReformating::~CMinimalizeReformating() = default;

int CMinimalizeReformating::Prepare(bool bRearrangeFirst)
{
    if (!m_pPart)
        return 0;
    if (bRearrangeFirst)
        m_pPart->RearrangePages(false);
    for (const CZAZPage* pPage : m_pPart->GetPages()) {
        for (const CZAZSystem* pLine : pPage->GetSystems()) {
            LineRecord record;
            record.nOldWidth = pLine->GetWidth();
            // A reference without a system still takes a slot of width 0, so the widths after it
            // keep their index.
            for (const CZAZSystemReferenceData& reference : pLine->GetReferences())
                record.widths.push_back(reference.system ? reference.system->GetCurrentWidth() : 0);
            m_lines.push_back(std::move(record));
        }
    }
    return m_pPart->GetNumberOfPages();
}

void CMinimalizeReformating::Reformat(CScoreOperator* pOperator)
{
    if (!m_pPart || !m_pSystemManager)
        return;
    if (m_pProgress)
        m_pProgress->BeginSubproces(static_cast<int>(m_lines.size()));
    size_t nFirst = 0;
    for (const LineRecord& record : m_lines) {
        // The widths set for the earlier lines take effect before the next line is found.
        m_pPart->RearrangePages(false);
        CSystem* pFirst = nFirst < m_pSystemManager->GetNumOfSystems()
                              ? m_pSystemManager->GetSystemRef(static_cast<int>(nFirst))
                              : nullptr;
        const CZAZSystem* pLine = pFirst ? m_pPart->FindSystem(pFirst) : nullptr;
        if (!pLine) {
            qCWarning(lcScore) << "Keeping line breaks stopped: system" << nFirst << "is on no line";
            // Leaves only the loop, so the progress section begun above is still ended.
            break;
        }
        // A line that had no width cannot be scaled from: its systems keep their widths.
        const double dFactor = record.nOldWidth != 0 ? static_cast<double>(pLine->GetWidth()) / record.nOldWidth : 1.0;
        for (size_t j = 0; j < record.widths.size(); ++j) {
            const size_t nIndex = nFirst + j;
            if (nIndex >= m_pSystemManager->GetNumOfSystems())
                break;
            // A line that went from 1000 to 800 gives 0.8, so a system of 250 becomes 200; the
            // cast drops any fraction.
            m_pSystemManager->GetSystemRef(static_cast<int>(nIndex))
                ->Resize(pOperator, static_cast<int32_t>(record.widths[j] * dFactor));
        }
        if (m_pProgress)
            m_pProgress->Step(1);
        // Advances by the recorded count, not by what the line holds now: records of 3 and 4
        // systems start at indices 0 and 3.
        nFirst += record.widths.size();
    }
    if (m_pProgress)
        m_pProgress->EndSubproces();
}

} // namespace vq
