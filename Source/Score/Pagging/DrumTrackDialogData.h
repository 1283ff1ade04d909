#pragma once
// What the automatic drum-track dialog works on: a copy of the score's drum track with the part
// that is to play it, and the pattern it loaded when it ends asking for that pattern to be
// edited.

#include "Score/Setup/DrumData.h"
#include "Score/Setup/DrumPatternList.h"

namespace vq {

class CPart;

struct DrumTrackDialogData
{
    CDrumPatternList patterns;
    CPart* pPart = nullptr;
    CDrumData pattern;
};

} // namespace vq
