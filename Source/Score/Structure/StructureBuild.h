#pragma once
// Fills an empty score from a document description of the score-structure editor. A derived
// score part is a copy of its source part less the staves and voices the description leaves
// out, plus empty staves for the parts inserted into it; a new score part is a part of one
// empty staff with further staves for its further parts. Each score part joins the score as a
// part of its own; the source scores are read only.

namespace vq {

class CScore;
class CProgressInterface;
struct CScrStrucDoc;

// False when the description names a score part its source no longer has, or gives none; the
// score then keeps the parts built so far. The progress, when given, counts score parts.
bool BuildScoreFromStructure(CScore& target, const CScrStrucDoc& description, CProgressInterface* pProgress = nullptr);

} // namespace vq
