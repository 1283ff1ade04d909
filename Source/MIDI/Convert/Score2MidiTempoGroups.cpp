// Score-to-MIDI conversion of the symbols realised by note groups of their own: tempo spans,
// fermatas and velocities played as modulation.

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Groups/MidiTempoGroups.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Spans/LongChunk.h"

namespace vq {

// The span of a piece: its group, made by the spans' conversion (Score2MidiGroups.cpp).
void CScore2Midi::ConvertLongChunk(CLongChunk* pPiece, CMidiMeasure*, CMidiTrackEvent*)
{
    if (pPiece)
        ConvertLongChunk(pPiece->GetLongChunkData());
}

void CScore2Midi::ConvertDurationGroups(CDurationChunk* pChunk)
{
    if (!pChunk)
        return;
    if (pChunk->GetFermata() != 0) {
        CMidiFermata* pFermata = pChunk->GetCorrespondingMidiFermata();
        if (!pFermata) {
            pFermata = new CMidiFermata(CMidiFermata::kNoID);
            pChunk->SetCorrespondingMidiFermata(pFermata);
        }
        pFermata->Reassociate();
        pFermata->MarkAllForRecalculation();
    }
    if (pChunk->CanHaveNotes())
        pChunk->RecalcMidiVelocityAsMod();
}

} // namespace vq
