// Staff-wide edits that are short loops over the measures' own bulk edits, and the slur and
// trill changes over the staff's spanning symbols.

#include "Score/Model/Measure.h"
#include "Score/Model/Staff.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

#include <vector>

namespace vq {

namespace {

// Every measure in slot order; an empty slot (only while loading) is passed over.
template <class Visit>
void ForEachMeasure(const std::vector<CMeasure*>& measures, Visit visit)
{
    // The vector itself is walked, not a copy, so a visitor must not add or remove slots.
    for (CMeasure* pMeasure : measures) {
        if (pMeasure)
            visit(*pMeasure);
    }
}

// Over a copy of the list: a change may take a span out of it.
template <class Span, class Visit>
void ForEachSpan(const std::list<CLongChunkData*>& spans, Visit visit)
{
    // The copy holds pointers only. It protects the loop when a span leaves the list, but a
    // visitor must not delete another span that is still to come.
    const std::vector<CLongChunkData*> copy(spans.begin(), spans.end());
    for (CLongChunkData* pSpan : copy) {
        // Spans of other classes and null entries fail the cast and are passed over; classes
        // derived from Span are visited as well.
        if (auto* pOfClass = dynamic_cast<Span*>(pSpan))
            visit(*pOfClass);
    }
}

} // namespace

bool CStaff::NormalizeVelocity(CScoreOperator* pOperator, double factor)
{
    bool bChanged = false;
    // The |= operator always evaluates its right side, so every measure is normalized even after
    // an earlier one has reported a change. A short-circuiting || would leave the rest untouched.
    ForEachMeasure(m_measures, [&](CMeasure& measure) { bChanged |= measure.NormalizeVelocity(pOperator, factor); });
    return bChanged;
}

bool CStaff::ClearVelocity(CScoreOperator* pOperator)
{
    // Starts at false, so a staff with no measures or only empty slots reports no change.
    bool bChanged = false;
    ForEachMeasure(m_measures, [&](CMeasure& measure) { bChanged |= measure.ClearVelocity(pOperator); });
    return bChanged;
}

bool CStaff::NormalizeTempo(CScoreOperator* pOperator, double factor)
{
    bool bChanged = false;
    // The results are gathered with |= here too, so one changed measure is enough for true and
    // none is skipped.
    ForEachMeasure(m_measures, [&](CMeasure& measure) { bChanged |= measure.NormalizeTempo(pOperator, factor); });
    return bChanged;
}

bool CStaff::ClearTempo(CScoreOperator* pOperator)
{
    bool bChanged = false;
    // One measure without anything to clear does not end the walk; its false leaves the gathered
    // result as it was.
    ForEachMeasure(m_measures, [&](CMeasure& measure) { bChanged |= measure.ClearTempo(pOperator); });
    return bChanged;
}

void CStaff::ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind)
{
    ForEachMeasure(m_measures, [&](CMeasure& measure) { measure.ChangeAllTempos(pOperator, nValue, nKind); });
}

void CStaff::ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind)
{
    ForEachMeasure(m_measures,
                   [&](CMeasure& measure) { measure.ChangeAllDynamicSymbolsVolumes(pOperator, nVolume, nKind); });
}

void CStaff::ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests)
{
    ForEachMeasure(m_measures, [&](CMeasure& measure) {
        measure.ChangeAllStemsProperty(pOperator, nParam, nValue, bStems, bRests);
    });
}

void CStaff::ChangeAllArpeggioProperties(CScoreOperator* pOperator, uint8_t nValue)
{
    ForEachMeasure(m_measures, [&](CMeasure& measure) { measure.ChangeAllArpeggioProperties(pOperator, nValue); });
}

void CStaff::MassSetNoteheads(CScoreOperator* pOperator, const CNoteChunk* pModel, uint8_t nNotehead)
{
    ForEachMeasure(m_measures, [&](CMeasure& measure) { measure.MassSetNoteheads(pOperator, pModel, nNotehead); });
}

void CStaff::MassPitchChange(CScoreOperator* pOperator, int a, int b)
{
    ForEachMeasure(m_measures, [&](CMeasure& measure) { measure.MassPitchChange(pOperator, a, b); });
}

void CStaff::RecalculateAllVEs()
{
    ForEachMeasure(m_measures, [](CMeasure& measure) { measure.RecalculateAllVEs(); });
}

// The spans are visited through the copied list, so a slur may drop out of m_longSymbols while its
// value changes.
void CStaff::ChangeAllSlurs(CScoreOperator* pOperator, int nValue, bool bOn)
{
    ForEachSpan<CSlurChunkData>(m_longSymbols,
                                [&](CSlurChunkData& slur) { slur.ChangeExtendDurationValue(pOperator, nValue, bOn); });
}

void CStaff::ChangeAllTrillsProp(CScoreOperator* pOperator, int nValue)
{
    ForEachSpan<CTrillChunkData>(m_longSymbols, [&](CTrillChunkData& trill) { trill.ChangeValue(pOperator, nValue); });
}

// Trims from the left up to and including the first measure with events, then from the right in
// the same way. If only slot 1 of three has events, the left pass trims slots 0 and 1 and the
// right pass slots 2 and 1, so slot 1 is trimmed on both sides.
void CStaff::TrimLongSymbols(CScoreOperator* pOperator, CScoreObjectList* pRemoved)
{
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        pMeasure->LeftTrimLongSymbols(pOperator, pRemoved);
        // Empty slots are skipped before this test and so never end the pass; only a measure with
        // events does.
        if (pMeasure->GetNumVEs() > 0)
            break;
    }
    // If no measure has events, the left pass has run through the whole staff, and this one does
    // the same from the other end.
    for (auto it = m_measures.rbegin(); it != m_measures.rend(); ++it) {
        if (!*it)
            continue;
        (*it)->RightTrimLongSymbols(pOperator, pRemoved);
        if ((*it)->GetNumVEs() > 0)
            break;
    }
}

} // namespace vq
