/*
 * Copies one new-score template into a flat system record, narrowing the numbers to the record's
 * field sizes. The index is tested before the first write, so a refused call leaves the record as
 * it was.
 */
#include "Score/Setup/SystemSetup.h"

#include "Score/ScoreLogging.h"
#include "Score/Setup/NewScoreTemplates.h"

namespace vq {

CSystemSetup::CSystemSetup() = default;

int CSystemSetup::LoadTemplate(const CNewScoreTemplates& templates, int nIndex, int nPaperKind)
{
    if (nIndex < 0 || nIndex >= templates.GetCount()) {
        qCWarning(lcScore) << "No new-score template" << nIndex;
        return 0;
    }
    const CNewScoreTemplates::TemplateInfo& info = templates.GetTemplate(nIndex);
    // Selects the column of every paper-dependent value: system count, line spacing and distance.
    // The other values are the same for both papers.
    const int nPair = nPaperKind == kPaperA4 ? 1 : 0;
    m_nSystems = static_cast<int16_t>(info.m_nSystems[nPair]);
    m_nStaves = static_cast<uint16_t>(info.m_nStaves);
    m_nMeasures = static_cast<uint16_t>(info.m_nMeasures);
    // A template holds at most 32 staves, fewer than a system set-up.
    const int nStaves = info.m_nStaves < kMaxStaves ? info.m_nStaves : kMaxStaves;
    for (int j = 0; j < nStaves; ++j) {
        const CNewScoreTemplates::StaffInfo& staff = info.m_staves[j];
        StaffEntry& entry = m_staves[j];
        entry.m_nLineSpacing = static_cast<uint8_t>(staff.m_nLineSpacing[nPair]);
        entry.m_nTemplate = static_cast<uint8_t>(staff.m_nTemplateIndex);
        entry.m_nDistance = static_cast<int16_t>(staff.m_nDistance[nPair]);
        entry.m_nBrackets = static_cast<uint16_t>(staff.m_nBrackets);
        entry.m_nClef = staff.m_nClef;
        entry.m_nKeySignature = staff.m_nKeySignature;
    }
    // Clears what a longer template may have left: loading 4 staves after 10 resets entries 4 to 9
    // along with the rest.
    for (int j = nStaves; j < kMaxStaves; ++j)
        m_staves[j] = kFillerEntry;
    return 1;
}

} // namespace vq
