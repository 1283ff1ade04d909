#pragma once
// The chord kinds of the built-in chord library and the search for their guitar diagrams on
// six strings in standard tuning.

#include "Score/Symbols/Guitar/GuitarChunkData.h"

#include <vector>

namespace vq::tools {

struct ChordFormula
{
    const char* kind;
    const char* degree;
    const char* addition;
    // Semitones above the root; the tones every diagram must sound come first.
    std::vector<int> required;
    std::vector<int> optional;
};

const std::vector<ChordFormula>& ChordFormulas();

// The sounding pitch classes a tone set allows, as a 12-bit mask.
int ToneMask(const ChordFormula& formula, int nRootClass);

// Up to nMax diagrams of the chord with the root lowest, in rising position, each within four
// frets, as record fields (layout, position, string words); label fields are left to the caller.
std::vector<CGuitarChunkData> FindDiagrams(const ChordFormula& formula, int nRootClass, int nMax);

// Open-string pitches, lowest string first.
inline constexpr int kTuning[6] = {40, 45, 50, 55, 59, 64};

} // namespace vq::tools
