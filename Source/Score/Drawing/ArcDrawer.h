#pragma once
// The stroke of slurs, ties and arched tuplet brackets: a cubic Bezier curve, thick in the
// middle and thin at its ends.

#include "Mac/MacMFC/Rect.h"

namespace vq {

class CDC;

class CArcDrawer
{
public:
    // Strokes the curve through the four device points at thickness a: printed, or at a of 1
    // or less, as one curve of even width; otherwise tapered, filled when asked.
    static void Draw(CDC* pDC, const CPoint* pPoints, int nThickness, bool bFill);
    // The number of steps a tapered curve of thickness a is divided into.
    static int SampleCount(int nThickness);
    // The number of pieces the last tapered curve was filled with (the merge of similar
    // samples keeps it to a few dozen).
    static int LastPieceCount();
};

} // namespace vq
