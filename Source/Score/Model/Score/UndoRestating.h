#pragma once
// A deletion that keeps an undo history records, before its deletion atom, atoms that set each
// value of what goes to the value it has: undo re-creates the object bare, and the inverses of
// these atoms then give it back its values.

namespace vq {

class CMeasure;
class CScoreOperator;
class CStaff;
class CSystem;

// Brackets, drum map (as the nested step "Change Drum Set"), name and abbreviation, template
// index and the program of every voice.
void RestateStaff(CScoreOperator& op, CStaff& staff);
// Width, layout parameters and multi-measure rest count.
void RestateSystem(CScoreOperator& op, CSystem& system);
// Recognition rectangle, distances, lyric position and lines, repeat mark and visibility.
void RestateMeasure(CScoreOperator& op, CMeasure& measure);

} // namespace vq
