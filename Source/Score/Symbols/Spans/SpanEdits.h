#pragma once
// The undoable changes of the span kinds that act on stems (octave lines, trills, two-note
// tremolos). Each runs as its atom when the operator keeps an undo history and applies the
// atom's direct form otherwise, so the model changes the same way on both roads.

#include <cstdint>
#include <functional>

namespace vq {

class CLongChunkData;
class CScoreOperator;
class CStaff;
class CStemChunk;
class CTrillChunkData;

void ChangeTrillValueOp(CScoreOperator* pOperator, CTrillChunkData* pTrill, int nValue);
void ChangeTrillAccidentalOp(CScoreOperator* pOperator, CTrillChunkData* pTrill, uint8_t nCode);
void AssociateSpanOp(CScoreOperator* pOperator, CLongChunkData* pSpan, CStemChunk* pStem, bool bAssociate);
void ChangeSpanStaffOp(CScoreOperator* pOperator, CLongChunkData* pSpan, CStaff* pStaff);
// A new span of the tag with a new id in the staff's list; null for a kind not built here.
CLongChunkData* CreateSpanOp(CScoreOperator* pOperator, CStaff* pStaff, uint32_t nTag, int nSubType);
// Deletes the span data (its markers must be gone): it lets its stems go and drops its pieces.
void DeleteSpanOp(CScoreOperator* pOperator, CLongChunkData* pSpan);

// Deletes a span with markers as one named operation: with an undo history the restating
// atoms run first, so that undo brings back the values they reset; then the markers go, then
// the data. False when the span is in no staff.
bool RemoveMarkedSpan(CLongChunkData* pSpan, CScoreOperator* pOperator, uint32_t nNameID,
                      const std::function<void(CScoreOperator&)>& restate);

} // namespace vq
