// A staff's spans brought in line with its measures.

#include "Score/Model/Staff/Staff.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/Symbols/Spans/LongChunkData.h"

#include <unordered_set>
#include <vector>

namespace vq {

namespace {

// Each span of the list as it was, if it is still on the list when its turn comes: a step may
// take spans out or put them back. Which are listed is looked up again only after the list
// changed, so a pass over a staff of many beams and ties does not walk the list for each.
template <class Step>
void ForEachStillListed(const std::list<CLongChunkData*>& list, const std::vector<CLongChunkData*>& spans,
                        const uint32_t& nEdits, Step step)
{
    std::unordered_set<const CLongChunkData*> listed;
    bool bChanged = false;
    uint32_t nSeen = nEdits;
    for (CLongChunkData* pSpan : spans) {
        if (nSeen != nEdits) {
            listed.clear();
            listed.insert(list.begin(), list.end());
            nSeen = nEdits;
            bChanged = true;
        }
        if (!bChanged || listed.count(pSpan) != 0)
            step(pSpan);
    }
}

} // namespace

void CStaff::CheckLongSymbols()
{
    const std::vector<CLongChunkData*> spans(m_longSymbols.begin(), m_longSymbols.end());
    ForEachStillListed(m_longSymbols, spans, m_nLongSymbolEdits, [](CLongChunkData* pSpan) { pSpan->CheckMeasures(); });
    MirrorStaffSpans(this);
}

void CStaff::RecalculateLongSymbols()
{
    RecalculateLongSymbols(std::vector<CLongChunkData*>(m_longSymbols.begin(), m_longSymbols.end()));
}

void CStaff::CheckLongSymbols(const std::vector<CLongChunkData*>& spans, bool bMirror)
{
    ForEachStillListed(m_longSymbols, spans, m_nLongSymbolEdits,
                       [](CLongChunkData* pSpan) { pSpan->CheckMeasuresBeforeRecalculation(); });
    if (bMirror)
        MirrorStaffSpans(this);
}

void CStaff::RecalculateLongSymbols(const std::vector<CLongChunkData*>& spans)
{
    ForEachStillListed(m_longSymbols, spans, m_nLongSymbolEdits,
                       [](CLongChunkData* pSpan) { pSpan->RecalculateSelf(); });
}

} // namespace vq
