#pragma once
// Score-to-MIDI conversion, as far as the model's linking needs it. The conversion itself (parts,
// systems, tracks and measures made from the score and linked to it) comes with its own work;
// until then a linked model stays an empty mirror.

namespace vq {

class CMidi;
class CScore;

class CScore2Midi
{
public:
    static void Convert(CScore* pScore, CMidi* pMidi);
};

} // namespace vq
