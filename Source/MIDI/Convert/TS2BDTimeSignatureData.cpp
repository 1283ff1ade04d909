/*
 * Builds the beam-division table in one pass and answers lookups from it without changing it.
 * Until init_ts2bd or a setter has run, each lookup gives 0.
 */
#include "MIDI/Convert/TS2BDTimeSignatureData.h"

namespace vq {

void CTS2BDTimeSignatureData::init_ts2bd()
{
    // Clearing drops the entries but not the table's own default, so that one is set again right
    // after.
    m_denominators.clear();
    ts2bd_default(2);
    ts2bd_den_default(2, 1);
    ts2bd_den_default(4, 2);
    ts2bd(2, 4, 1);
    ts2bd(3, 4, 1);
    ts2bd(4, 4, 1);
    ts2bd(6, 4, 3);
    ts2bd_den_default(8, 3);
    ts2bd(3, 8, 3);
    ts2bd(4, 8, 2);
    ts2bd(6, 8, 3);
    ts2bd(8, 8, 2);
    ts2bd(9, 8, 3);
    ts2bd(12, 8, 3);
}

void CTS2BDTimeSignatureData::ts2bd_den_default(int32_t nDenominator, int32_t nValue)
{
    std::unique_ptr<DenominatorEntry>& pEntry = m_denominators[nDenominator];
    if (!pEntry)
        pEntry = std::make_unique<DenominatorEntry>();
    pEntry->nDefault = nValue;
}

void CTS2BDTimeSignatureData::ts2bd(int32_t nNumerator, int32_t nDenominator, int32_t nValue)
{
    std::unique_ptr<DenominatorEntry>& pEntry = m_denominators[nDenominator];
    // An existing entry keeps its default, which is why 2/4 to 4/4 storing 1 leaves 5/4 at 2.
    if (!pEntry) {
        pEntry = std::make_unique<DenominatorEntry>();
        pEntry->nDefault = nValue;
    }
    pEntry->numerators[nNumerator] = nValue;
}

int32_t CTS2BDTimeSignatureData::TimeSig2BeamDiv(int32_t nNumerator, int32_t nDenominator) const
{
    const auto entry = m_denominators.find(nDenominator);
    if (entry == m_denominators.end())
        return m_nDefault;
    const auto value = entry->second->numerators.find(nNumerator);
    // 7/8 finds no numerator and gives 3; 3/16 has already left with 2.
    return value == entry->second->numerators.end() ? entry->second->nDefault : value->second;
}

} // namespace vq
