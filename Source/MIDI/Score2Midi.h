#pragma once
// Score-to-MIDI conversion, as far as the model's linking needs it. The conversion itself (parts,
// systems, tracks and measures made from the score and linked to it) comes with its own work;
// until then a linked model stays an empty mirror.

namespace vq {

class CMidi;
class CMidiTrackEvent;
class CScore;

class CScore2Midi
{
public:
    static void Convert(CScore* pScore, CMidi* pMidi);
    // Converts an event again from its score symbol; nothing until the conversion exists.
    static void ConvertScoreChunk(CMidiTrackEvent*) {}
    // A tempo in beats of a note value (with dots) as quarter notes per minute, and back.
    static int GetBPMFromScoreTempo(int nDuration, int nDots, int nCount);
    static int GetScoreTempoFromBPM(int nBPM, int nDuration, int nDots);
};

} // namespace vq
