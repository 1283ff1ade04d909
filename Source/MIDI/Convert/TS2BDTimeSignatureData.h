#pragma once
// How many beats of a time signature one automatic beam group spans, by denominator and then
// numerator: a small table with a default per denominator and one for the denominators it has
// no entry for.

#include <cstdint>
#include <map>
#include <memory>

namespace vq {

class CTS2BDTimeSignatureData
{
public:
    // The beaming's table: x/2 per half, 2/4 to 4/4 per quarter, 6/4 per three quarters, x/8
    // per dotted quarter but 4/8 and 8/8 per quarter, everything else per two beats. Replaces
    // whatever the table held.
    void init_ts2bd();
    void ts2bd_default(int32_t nValue) { m_nDefault = nValue; }
    // Sets the denominator's default, making its entry when missing.
    void ts2bd_den_default(int32_t nDenominator, int32_t nValue);
    // Sets one signature's division; a new denominator entry takes the value as its default too.
    void ts2bd(int32_t nNumerator, int32_t nDenominator, int32_t nValue);
    // The signature's own value, else its denominator's default, else the table's.
    int32_t TimeSig2BeamDiv(int32_t nNumerator, int32_t nDenominator) const;

private:
    struct DenominatorEntry
    {
        std::map<int32_t, int32_t> numerators;
        int32_t nDefault = 0;
    };

    std::map<int32_t, std::unique_ptr<DenominatorEntry>> m_denominators;
    int32_t m_nDefault = 0;
};

} // namespace vq
