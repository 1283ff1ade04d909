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
};

} // namespace vq
