// Staff-wide edits that are short loops over the measures' own bulk edits, and the slur and
// trill changes over the staff's spanning symbols.

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ScoreWalk.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

#include <vector>

namespace vq {

// The factor goes unchanged to each measure's own edit, and the result comes from the measures'
// answers, as it does in the three methods that follow.
bool CStaff::NormalizeVelocity(CScoreOperator* pOperator, double factor)
{
    return AnyIn(m_measures, [&](CMeasure& measure) { return measure.NormalizeVelocity(pOperator, factor); });
}

bool CStaff::ClearVelocity(CScoreOperator* pOperator)
{
    return AnyIn(m_measures, [&](CMeasure& measure) { return measure.ClearVelocity(pOperator); });
}

bool CStaff::NormalizeTempo(CScoreOperator* pOperator, double factor)
{
    return AnyIn(m_measures, [&](CMeasure& measure) { return measure.NormalizeTempo(pOperator, factor); });
}

bool CStaff::ClearTempo(CScoreOperator* pOperator)
{
    return AnyIn(m_measures, [&](CMeasure& measure) { return measure.ClearTempo(pOperator); });
}

// The kind is passed on untouched; which symbols it selects is decided in the measure. This and
// the following edits report nothing back.
void CStaff::ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind)
{
    EveryIn(m_measures, [&](CMeasure& measure) { measure.ChangeAllTempos(pOperator, nValue, nKind); });
}

void CStaff::ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind)
{
    EveryIn(m_measures, [&](CMeasure& measure) { measure.ChangeAllDynamicSymbolsVolumes(pOperator, nVolume, nKind); });
}

void CStaff::ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests)
{
    EveryIn(m_measures,
            [&](CMeasure& measure) { measure.ChangeAllStemsProperty(pOperator, nParam, nValue, bStems, bRests); });
}

void CStaff::ChangeAllArpeggioProperties(CScoreOperator* pOperator, uint8_t nValue)
{
    EveryIn(m_measures, [&](CMeasure& measure) { measure.ChangeAllArpeggioProperties(pOperator, nValue); });
}

void CStaff::MassSetNoteheads(CScoreOperator* pOperator, const CNoteChunk* pModel, uint8_t nNotehead)
{
    EveryIn(m_measures, [&](CMeasure& measure) { measure.MassSetNoteheads(pOperator, pModel, nNotehead); });
}

void CStaff::MassPitchChange(CScoreOperator* pOperator, int a, int b)
{
    EveryIn(m_measures, [&](CMeasure& measure) { measure.MassPitchChange(pOperator, a, b); });
}

void CStaff::RecalculateAllVEs()
{
    EveryIn(m_measures, [](CMeasure& measure) { measure.RecalculateAllVEs(); });
}

// Slurs hang on the staff's list of spans and not on a measure, so this walks m_longSymbols and
// picks them out by class.
void CStaff::ChangeAllSlurs(CScoreOperator* pOperator, int nValue, bool bOn)
{
    EverySpanOf<CSlurChunkData>(m_longSymbols,
                                [&](CSlurChunkData& slur) { slur.ChangeExtendDurationValue(pOperator, nValue, bOn); });
}

void CStaff::ChangeAllTrillsProp(CScoreOperator* pOperator, int nValue)
{
    EverySpanOf<CTrillChunkData>(m_longSymbols, [&](CTrillChunkData& trill) { trill.ChangeValue(pOperator, nValue); });
}

// Works inwards from both ends and stops at the first measure with events on each side. With event
// counts 0, 0, 3, 2, 0 the left pass trims slots 0, 1 and 2, and the right pass slots 4 and 3. A
// staff without events has every measure trimmed from both sides.
void CStaff::TrimLongSymbols(CScoreOperator* pOperator, CScoreObjectList* pRemoved)
{
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        pMeasure->LeftTrimLongSymbols(pOperator, pRemoved);
        // The test comes after the trim, so the first measure with events is trimmed too before
        // the pass ends.
        if (pMeasure->GetNumVEs() > 0)
            break;
    }
    // The right pass starts afresh from the last slot and does not depend on where the left one
    // stopped.
    for (auto it = m_measures.rbegin(); it != m_measures.rend(); ++it) {
        if (!*it)
            continue;
        (*it)->RightTrimLongSymbols(pOperator, pRemoved);
        // As on the left, the measure that ends the pass has already been trimmed.
        if ((*it)->GetNumVEs() > 0)
            break;
    }
}

} // namespace vq
