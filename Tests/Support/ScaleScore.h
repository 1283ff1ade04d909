#pragma once
// A falling C major scale from C5 as a score with its MIDI mirror: four notes to a bar of 4/4 at
// 120 beats a minute, so one note every 500 ms (quarters, or detached: eighths each followed by
// an eighth rest), then a bar of rests.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MirroredScore.h"

#include <memory>

namespace vq::test {

constexpr int kScaleKeys[] = {72, 71, 69, 67, 65, 64, 62, 60};

inline std::unique_ptr<MirroredScore> FallingScale(int nNotes = 8, bool bDetached = false)
{
    constexpr ZAZ_DURATION kQuarter = CDurationChunk::kQuarter;
    constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
    WholeScoreBuilder builder;
    const int nBars = (nNotes + 3) / 4 + 1;
    ScoreBuilder& grid = builder.AddPart(1, nBars);
    builder.Part(0).GetScore()->SetDefaultTempoDirect(4, 0, 120);
    grid.Time(0, 4, 4);
    // Staff steps below C5 for each key of the scale.
    constexpr uint32_t kSteps[] = {7, 6, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < nBars * 4; ++i) {
        const int nColumn = i / 4;
        const int32_t nPosition = (i % 4 + 1) * 1000;
        if (i >= nNotes) {
            grid.Rest(0, nColumn, nPosition, 0, kQuarter);
        } else if (bDetached) {
            grid.Chord(0, nColumn, nPosition, 0, kEighth, 0, {kC4 + kSteps[i % 8]});
            grid.Rest(0, nColumn, nPosition + 500, 0, kEighth);
        } else {
            grid.Chord(0, nColumn, nPosition, 0, kQuarter, 0, {kC4 + kSteps[i % 8]});
        }
    }
    return LoadMirrored(builder);
}

// The scale's instrument plays on "Soundfont A", the core's device 1.
inline void PlayOnSoundfontA(CMidi& midi)
{
    for (CMidiTrackEvent* pEvent : midi.GetPart(0)->GetTrack(1)->GetFirstMeasure()->GetEvents()) {
        if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent); pNote && pNote->GetInstrument())
            pNote->GetInstrument()->SetDevice(1);
    }
}

} // namespace vq::test
