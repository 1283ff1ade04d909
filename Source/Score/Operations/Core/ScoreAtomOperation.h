#pragma once
// Common part of every atom on the score model. An atom must outlive the objects it touched: a
// deletion, an undo and a redo may leave a different object under the same id. So the atom
// keeps the ids of its object and of the object's containers and turns them into pointers when
// it executes; the pointers of one resolution are used only until the atom is added to a
// transaction or has executed inside one.

#include "Score/Operations/Core/AtomOperation.h"
#include "Score/Operations/Core/ScoreLookup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace vq {

class CChunk;
class CMeasure;
class CPart;
class CScoreObject;
class CStaff;
class CSystem;

class CScoreAtomOperation : public CAtomOperation
{
public:
    // Slots of the id and pointer arrays.
    static constexpr int kPartSlot = 0;
    static constexpr int kSystemSlot = 1;
    static constexpr int kStaffSlot = 2;
    static constexpr int kMeasureSlot = 3;
    static constexpr int kChunkSlot = 4;
    static constexpr int kSubChunkSlot = 5;
    static constexpr int kSubSubChunkSlot = 6;
    static constexpr int kSlotCount = 7;
    static constexpr int kMaxChunkDepth = 3;

    // Id 0 marks an unused slot. The chunk slots hold CChunk objects.
    using IDArray = std::array<uint32_t, kSlotCount>;
    using ObjectArray = std::array<CScoreObject*, kSlotCount>;

    CScoreAtomOperation();

    // Takes the document's score; none when no document is given, and then nothing resolves.
    void SetDocument(IOperationDocument* pDocument) override;
    // Also needs an atom of this base with the same seven ids.
    bool IsTheSameKind(const CAtomOperation& other) const override;
    // The seven ids, mixed; never 0.
    uint64_t GetJoinIdentity() const override;
    void InvalidatePointers() override;
    void RemovePointers();
    // The atom's part, measure and chunk as its ids find them before the change.
    void NoteChangeReach() override;

    // Records the part into slot 0 of the given arrays; into the atom's own arrays (which then
    // count as resolved) when none are given.
    void SetPart(CScoreObject* pPart);
    void SetPart(CScoreObject* pPart, IDArray& ids, ObjectArray& objects);
    // Records a chunk (slots 4 to 6) of the atom's own arrays; no object records id 0.
    void SetChunk(int nSlot, CScoreObject* pObject);

    // Record a measure (with its staff, part and system), a staff (with its part) or a system
    // (with its part when asked) by id. The grid does not know its part object, so the
    // pointers are found by id at the first execution.
    void SetMeasure(CMeasure* pMeasure);
    void SetMeasure(CMeasure* pMeasure, IDArray& ids) const;
    void SetStaff(CStaff* pStaff);
    void SetSystem(CSystem* pSystem, bool bWithPart);
    void SetSystem(CSystem* pSystem, bool bWithPart, IDArray& ids) const;
    // A chunk directly in a measure (its key signature included): the measure path and the
    // chunk at depth 1.
    void SetMeasureChunk(CMeasure* pMeasure, CChunk* pChunk);

    // The inverse works in the score of the atom it inverts.
    void TakeScoreOf(const CScoreAtomOperation& source) { m_pScore = source.m_pScore; }
    // An inverse of the given class built from raw ids and values, in this atom's score.
    template <class Atom, class... Args>
    std::unique_ptr<COperation> MakeInverse(Args&&... args) const
    {
        auto pInverse = std::make_unique<Atom>(std::forward<Args>(args)...);
        pInverse->TakeScoreOf(*this);
        return pInverse;
    }

    // Turns the ids into objects of the score, as deep as the ids and the chunk depth go; false
    // when the score is missing or a used id finds nothing.
    bool FindPointers(IScoreLookup* pScore, const IDArray& ids, ObjectArray& objects) const;

    const IDArray& GetIDs() const { return m_nIDs; }
    IScoreLookup* GetScore() const { return m_pScore; }
    int32_t GetChunkDepth() const { return m_nChunkDepth; }
    bool ArePointersValid() const { return m_bPointersValid; }

protected:
    // Resolves the atom's own ids unless the pointers of the last resolution may still be used.
    bool ResolvePointers();
    // What the change reaches as the resolved ids tell it; an atom that makes its chunk names the
    // kind it makes, one that reaches further says so.
    virtual void AdjustChangeReach(IScoreLookup::ChangeReach& reach) const { (void)reach; }
    void SetScore(IScoreLookup* pScore) { m_pScore = pScore; }
    void SetChunkDepth(int32_t nDepth) { m_nChunkDepth = nDepth; }
    // The resolved objects, checked against the model class of their slot: null when the slot
    // holds nothing or an object of another kind.
    CPart* ResolvedPart() const;
    CSystem* ResolvedSystem() const;
    CStaff* ResolvedStaff() const;
    CMeasure* ResolvedMeasure() const;
    template <class Chunk>
    Chunk* ResolvedChunk(int nSlot = kChunkSlot) const
    {
        return dynamic_cast<Chunk*>(m_pObjects[static_cast<size_t>(nSlot)]);
    }

    IDArray m_nIDs{};
    ObjectArray m_pObjects{};

private:
    bool m_bPointersValid = false;
    IScoreLookup* m_pScore = nullptr;
    int32_t m_nChunkDepth = 0;
};

} // namespace vq
