// Edits of one column that the part hands to every system: the key signatures made alike
// across the staves, the symbol census the barline tidying reads, whole-measure rests, and the
// per-measure passes over selections, text styles and recognition positions.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Model/Score/ScoreWalk.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

namespace vq {

// Only shown measures add their symbols, so a symbol that stands solely in a hidden row does not
// count as present. The time signature is held by the system and not by a measure, so it is added
// apart from the walk.
void CSystem::FillExistance(CExistanceMap& map) const
{
    EveryMeasureInColumn(*this, [&map](CMeasure& measure, int) {
        if (measure.IsShown())
            measure.FillExistanceMap(map);
    });
    // A time signature that merely stays in force from an earlier system adds nothing; the tag
    // goes in only where the signature starts.
    if (m_pTimeSignature && m_pTimeSignature->IsFirst(this))
        map.Add(CTimeSignatureChunk::kTag);
}

// Takes the key that starts in the reference measure as the model for the other rows. With a model
// of count 3, a row whose own key has count 1 is set to 3 and a row without one gets a new key.
// When the reference starts no key, the other rows lose theirs.
void CSystem::UnifyKeySignatures_BasedOnFirstStaff(CScoreOperator* pOperator)
{
    CMeasure* pReference = GetFirstVisibleMeasure();
    // With no visible row, row 0 serves as the reference, so a fully hidden column is still made
    // alike.
    if (!pReference)
        pReference = GetMeasureRef(0);
    if (!pReference)
        return;
    // A key inherited from an earlier bar is not a model. Null here means removal from the other
    // rows, not that there is nothing to do.
    const CKeySignatureChunk* pModel = pReference->IsKeySignatureFirst() ? pReference->GetKeySignature() : nullptr;
    COperationScope scope(pOperator, 0);
    EveryMeasureInColumn(*this, [&](CMeasure& measure, int) {
        if (&measure == pReference)
            return;
        CKeySignatureChunk* pKey = measure.IsKeySignatureFirst() ? measure.GetKeySignature() : nullptr;
        if (!pModel) {
            if (pKey)
                pKey->Remove(pOperator, nullptr);
            return;
        }
        if (!pKey) {
            const uint32_t id =
                pOperator ? pOperator->GetNewID()
                          : (m_pManager && m_pManager->GetIdGenerator() ? m_pManager->GetIdGenerator()->GetNewID() : 0);
            // Zero means that no id could be had, and the row then stays without a key instead of
            // getting a chunk with id 0.
            if (id == 0)
                return;
            pKey = CKeySignatureChunk::InsertKeySignature(pOperator, id, &measure);
        }
        if (pKey)
            pKey->Set(pOperator, pModel->GetCount(), pModel->GetKind(), pModel->GetCourtesy());
    });
}

void CSystem::InsertWholeMeasureRest(CScoreOperator* pOperator)
{
    EveryMeasureInColumn(*this, [pOperator](CMeasure& measure, int) { measure.InsertWholeMeasureRest(pOperator); });
}

void CSystem::FindSelectedChunks(CSelection& selection)
{
    EveryMeasureInColumn(*this, [&selection](CMeasure& measure, int) { measure.FindSelectedChunks(selection); });
}

void CSystem::FindAllChunks(CSelection& selection, int nRow)
{
    EveryMeasureInColumn(*this, [&](CMeasure& measure, int row) {
        // Row -1 stands for the whole column; any other value picks the one row with that index.
        if (nRow == -1 || row == nRow)
            measure.FindAllChunks(selection);
    });
}

void CSystem::FindAllMeasures(CSelection& selection, int nRow)
{
    EveryMeasureInColumn(*this, [&](CMeasure& measure, int row) {
        if (nRow == -1 || row == nRow)
            selection.AddMeasure(&measure);
    });
}

void CSystem::RenumberTextStylesInChunks(CScoreOperator* pOperator, const std::multimap<int, int>& styleMap)
{
    EveryMeasureInColumn(*this,
                         [&](CMeasure& measure, int) { measure.RenumberTextStylesInChunks(pOperator, styleMap); });
}

void CSystem::RemoveIncompleteSymbols(CScoreOperator* pOperator)
{
    EveryMeasureInColumn(*this, [pOperator](CMeasure& measure, int) { measure.RemoveIncompleteSymbols(pOperator); });
}

void CSystem::SetupRecogPosInMeasures(int32_t nOffset)
{
    EveryMeasureInColumn(*this, [nOffset](CMeasure& measure, int) {
        // Only the page moves, as from 3 to 5 with an offset of 2, while the rectangle on it
        // stays. Measures without a rectangle are passed over.
        const CRecogRect& rect = measure.GetRecogRect();
        if (rect.HasRect())
            measure.SetRecogRectDirect(CRecogRect(rect.GetPage() + nOffset, rect.GetRect()));
    });
}

int CSystem::CalculateNumVEsWithSelection() const
{
    int count = 0;
    EveryMeasureInColumn(*this, [&count](CMeasure& measure, int) { count += measure.CalculateNumVEsWithSelection(); });
    return count;
}

} // namespace vq
