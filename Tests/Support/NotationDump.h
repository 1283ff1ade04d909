#pragma once
// A staff's notation as text, one line a measure, for tests of what MIDI becomes: the clef in
// force at the measure's end and the key, then every voice's rests and chords in time order as "position value", the
// position in quarters from the measure's start, the value as its kind (2 whole, 3 half, 4
// quarter, 5 eighth ...) with a dot for each dot, "r" for a rest, the MIDI pitches of a chord
// after a colon with "~" behind a tied one, "(3" for a member of a tuplet of that count and the
// first lyric line's syllable in quotes with its separator.

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"

#include <numeric>
#include <string>

namespace vq::test {

inline std::string QuarterFraction(int64_t nTicks)
{
    constexpr int64_t kQuarter = CDurationChunk::kTicksPerWhole / 4;
    const int64_t divisor = std::gcd(nTicks, kQuarter);
    const int64_t num = divisor ? nTicks / divisor : 0;
    const int64_t den = divisor ? kQuarter / divisor : 1;
    return den == 1 ? std::to_string(num) : std::to_string(num) + "/" + std::to_string(den);
}

inline std::string DumpMeasureNotation(const CMeasure& measure)
{
    std::string out;
    if (const CClefChunk* pClef = measure.GetEndingClef() ? measure.GetEndingClef() : measure.GetBeginingClef())
        out += "clef " + std::to_string(pClef->GetClefType());
    if (const CKeySignatureChunk* pKey = measure.GetKeySignature(); pKey && pKey->GetCount() != 0)
        out += std::string(out.empty() ? "" : " ") + "key " + std::to_string(pKey->GetCount())
               + (pKey->GetKind() == CKeySignatureChunk::kFlats ? "b" : "#");
    for (int voice = 0; voice < CVerticalEventChunk::kVoices; ++voice) {
        std::string line;
        for (const CMeasureChunk* pChunk : measure.GetChunks()) {
            if (pChunk->GetTag() != CVerticalEventChunk::kTag)
                continue;
            const auto* pVE = static_cast<const CVerticalEventChunk*>(pChunk);
            const CDurationChunk* pVoice = pVE->GetVoiceChunk(voice);
            if (!pVoice)
                continue;
            line += " " + QuarterFraction(pVE->GetTimePos()) + " ";
            if (pVoice->GetTag() == CRestChunk::kTag)
                line += "r";
            line += std::to_string(pVoice->GetDuration()) + std::string(static_cast<size_t>(pVoice->GetNumDots()), '.');
            if (pVoice->GetTag() == CStemChunk::kTag) {
                std::string pitches;
                for (const CNoteChunk* pNote : static_cast<const CStemChunk*>(pVoice)->GetNotes())
                    pitches += (pitches.empty() ? ":" : ",") + std::to_string(pNote->GetMidiPitch(false))
                               + (pNote->GetNextTiedNote() ? "~" : "");
                line += pitches;
            }
            if (pVoice->GetNumTuplets() != 0)
                line += "(" + std::to_string(pVoice->GetTuplet(0)->GetActual());
            const CLyricSyllabe syllable = pVE->GetLyric(0);
            if (!syllable.IsEmpty())
                line += " '" + std::string(syllable.GetText().GetString()) + "'" + syllable.GetSeparator();
        }
        if (!line.empty())
            out += std::string(out.empty() ? "" : " ") + "v" + std::to_string(voice) + ":" + line;
    }
    return out;
}

inline std::string DumpStaffNotation(const CStaff& staff)
{
    std::string out;
    for (size_t i = 0; i < staff.GetNumMeasures(); ++i) {
        if (const CMeasure* pMeasure = staff.GetMeasureRef(i))
            out += DumpMeasureNotation(*pMeasure) + "\n";
    }
    return out;
}

} // namespace vq::test
