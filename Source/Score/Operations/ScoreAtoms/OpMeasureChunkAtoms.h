#pragma once
// Atoms on the chunks that live directly in a measure: insertion and deletion (of any measure
// chunk and of the simple symbols), a move inside the measure (a drag joins into one), a move
// to another measure, the custom name, the base pitch of a simple-position chunk and the data
// of a MIDI event chunk. A chunk is recorded by its measure's path and its own id at depth 1;
// an insertion records the id the new chunk receives, at depth 0.

#include "Mac/MacMFC/String.h"
#include "Score/Operations/Core/ScoreAtomOperation.h"
#include "Score/Symbols/Midi/MidiChunk.h"

#include <cstdint>
#include <memory>

namespace vq {

class CLongChunkData;
class CMeasure;
class CMeasureChunk;
class CMeasureSimplePosChunk;
class CSimpleMeasureChunk;

// What an insertion needs to make a chunk again: its tag, sub-type and logical position. The
// insertion and deletion atoms also keep the chunk's rank among the saved chunks at its position
// (-1: where the sort puts it), since that order is written to the file.
struct MeasureChunkKind
{
    uint32_t nTag = 0;
    int32_t nSubType = 0;
    int32_t nPosition = 0;
};

class COpMeasureChunkIns : public CScoreAtomOperation
{
public:
    COpMeasureChunkIns(CMeasure* pMeasure, uint32_t nTag, int32_t nPosition, uint32_t nID, int32_t nSubType);
    COpMeasureChunkIns(const IDArray& ids, const MeasureChunkKind& kind, int nRank = -1);

    // False for a tag outside the table of measure chunks.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static CMeasureChunk* DoIt(CMeasure* pMeasure, const MeasureChunkKind& kind, uint32_t nID);

protected:
    void AdjustChangeReach(IScoreLookup::ChangeReach& reach) const override
    {
        reach.pChunk = nullptr;
        reach.nChunkTag = m_kind.nTag;
    }

private:
    MeasureChunkKind m_kind;
    int m_nRank = -1;
};

class COpMeasureChunkDel : public CScoreAtomOperation
{
public:
    explicit COpMeasureChunkDel(CMeasureChunk* pChunk);
    COpMeasureChunkDel(const IDArray& ids, const MeasureChunkKind& kind, int nRank = -1);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CMeasureChunk* pChunk);

private:
    MeasureChunkKind m_kind;
    int m_nRank = -1;
};

class COpMeasureChunkMove : public CScoreAtomOperation
{
public:
    // Without bCheckSpan a moved span marker leaves its span's stems and pieces alone: an edit
    // that moves many chunks at once lets its spans take them again once everything stands
    // (COpLongChunkCheck), not in the midst of the moves.
    COpMeasureChunkMove(CMeasureChunk* pChunk, int32_t nNewPosition, bool bCheckSpan = true);
    COpMeasureChunkMove(const IDArray& ids, int32_t nOldPosition, int32_t nNewPosition, int nOldRank = -1,
                        int nNewRank = -1, bool bCheckSpan = true);

    // The chunk takes its place among the chunks at its new position by sorting the first time
    // and at the rank it took then when redone, so undo and redo give the same order.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    // A later move of the same chunk that starts where this one ended.
    bool IsJoinableWith(const COperation& later) const override;
    bool JoinWith(const COperation& later) override;
    // A rank of -1 leaves the chunk where the sort puts it.
    static bool DoIt(CMeasureChunk* pChunk, int32_t nPosition, int nRank = -1);
    // The move without a history: what the atom does when it runs the first time.
    static void MoveDirect(CMeasureChunk* pChunk, int32_t nPosition, bool bCheckSpan);

private:
    int32_t m_nOldPosition;
    int32_t m_nNewPosition;
    // Ranks among the saved chunks at the old and the new position (-1: not known yet).
    int m_nOldRank = -1;
    int m_nNewRank = -1;
    bool m_bCheckSpan = true;
};

class COpMeasureChunkChangeMeasure : public CScoreAtomOperation
{
public:
    COpMeasureChunkChangeMeasure(CMeasureChunk* pChunk, CMeasure* pTarget, bool bCheckSpan = true);
    COpMeasureChunkChangeMeasure(const IDArray& ids, const IDArray& targetIDs, int nOldRank = -1, int nNewRank = -1,
                                 bool bCheckSpan = true);

    // Moves the same chunk object; false, leaving it in place, when the target is gone. Like a
    // move, it keeps the rank the chunk took in the target for a redo and gives the source rank
    // back on undo.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

protected:
    // The chunk leaves one measure for another.
    void AdjustChangeReach(IScoreLookup::ChangeReach& reach) const override
    {
        reach.pMeasure = nullptr;
        reach.pChunk = nullptr;
        reach.nChunkTag = 0;
        reach.nSpanID = 0;
    }

private:
    IDArray m_nTargetIDs{};
    int m_nOldRank = -1;
    int m_nNewRank = -1;
    bool m_bCheckSpan = true;
};

// A span takes its stems and pieces again (which may snap its markers onto stems) in one
// direction of the undo step only: recorded before the quiet moves of an edit to run when it is
// undone, and after them to run when it is done or redone. Each run thus meets the state it
// met the first time, and no unrecorded snap happens between recorded moves.
class COpLongChunkCheck : public CScoreAtomOperation
{
public:
    COpLongChunkCheck(CLongChunkData* pSpan, bool bNow);
    COpLongChunkCheck(const IDArray& ids, bool bNow);

    // True also when the span is gone.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    bool m_bNow;
};

class COpMeasureChunkSetUncommonName : public CScoreAtomOperation
{
public:
    COpMeasureChunkSetUncommonName(CMeasureChunk* pChunk, const CString& strName);
    COpMeasureChunkSetUncommonName(const IDArray& ids, const CString& strOld, const CString& strNew);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    CString m_strOld;
    CString m_strNew;
};

class COpMeasureChunkSimplePosPitch : public CScoreAtomOperation
{
public:
    COpMeasureChunkSimplePosPitch(CMeasureSimplePosChunk* pChunk, int32_t nNewPitch);
    COpMeasureChunkSimplePosPitch(const IDArray& ids, int32_t nOldPitch, int32_t nNewPitch);

    // Sets the pitch and recalculates nothing.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    bool IsJoinableWith(const COperation& later) const override;
    bool JoinWith(const COperation& later) override;

private:
    int32_t m_nOldPitch;
    int32_t m_nNewPitch;
};

class COpSimpleMeasureChunkIns : public CScoreAtomOperation
{
public:
    COpSimpleMeasureChunkIns(CMeasure* pMeasure, uint32_t nTag, int32_t nSubType, uint32_t nID, int32_t nPosition);
    COpSimpleMeasureChunkIns(const IDArray& ids, const MeasureChunkKind& kind, int nRank = -1);

    // False for a tag outside the table of simple symbols.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static CSimpleMeasureChunk* DoIt(CMeasure* pMeasure, const MeasureChunkKind& kind, uint32_t nID);

private:
    MeasureChunkKind m_kind;
    int m_nRank = -1;
};

class COpSimpleMeasureChunkDel : public CScoreAtomOperation
{
public:
    explicit COpSimpleMeasureChunkDel(CSimpleMeasureChunk* pChunk);
    COpSimpleMeasureChunkDel(const IDArray& ids, const MeasureChunkKind& kind, int nRank = -1);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    MeasureChunkKind m_kind;
    int m_nRank = -1;
};

class COpMidiChunkChg : public CScoreAtomOperation
{
public:
    COpMidiChunkChg(CMidiChunk* pChunk, const CMidiChunkData& newData);
    COpMidiChunkChg(const IDArray& ids, const CMidiChunkData& oldData, const CMidiChunkData& newData);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CMidiChunk* pChunk, const CMidiChunkData& data);

private:
    CMidiChunkData m_oldData;
    CMidiChunkData m_newData;
};

} // namespace vq
