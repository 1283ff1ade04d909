#pragma once
// Atoms on spans: creating and deleting the span data and its end markers, binding and
// unbinding the chunks a span hangs on, moving a span to another staff, and its voice, base
// pitch, properties and name. Span data lives in its staff's list, not in a measure, so the
// atoms record part and staff with the span's id in the chunk slot and find the span by id on
// the staff each time they run.

#include "Mac/MacMFC/String.h"
#include "Score/Operations/Core/ValueAtom.h"

#include <cstdint>
#include <memory>

namespace vq {

class CChunk;
class CLongChunkData;
class CLongChunkEnd;
class CMeasure;
class CScoreOperator;
class CStaff;
class CTrillChunkData;

// Records the span's staff (with its part) and its id.
void RecordSpan(CScoreAtomOperation& atom, CLongChunkData* pSpan);
// The span of the id on the staff; with bPartWide also on the other staves of the staff's part.
CLongChunkData* FindSpan(CStaff* pStaff, uint32_t nID, bool bPartWide = false);
// The span the atom recorded, on its resolved staff.
CLongChunkData* FindRecordedSpan(const CValueAtomBase& atom);

class COpLongChunkCreate : public CScoreAtomOperation
{
public:
    COpLongChunkCreate(CStaff* pStaff, uint32_t nTag, uint32_t nID, int32_t nSubType);
    // With an index (the inverse of a deletion) the span goes back to that place in the staff's
    // list, so the staff saves its spans in the order they had.
    COpLongChunkCreate(const IDArray& ids, uint32_t nTag, int32_t nSubType, int32_t nIndex = -1);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    // The new span in the staff's list; null for a tag no span kind has or an id already taken.
    static CLongChunkData* DoIt(CStaff* pStaff, uint32_t nTag, uint32_t nID, int32_t nSubType);

protected:
    void AdjustChangeReach(IScoreLookup::ChangeReach& reach) const override { reach.bNewSpan = true; }

private:
    uint32_t m_nTag;
    int32_t m_nSubType;
    int32_t m_nIndex = -1;
};

class COpLongChunkDel : public CScoreAtomOperation
{
public:
    explicit COpLongChunkDel(CLongChunkData* pSpan);
    COpLongChunkDel(const IDArray& ids, uint32_t nTag, int32_t nSubType);

    // True also when the span is gone already.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CLongChunkData* pSpan);

private:
    uint32_t m_nTag;
    int32_t m_nSubType;
    // The span's place in the staff's list when it was deleted.
    int32_t m_nIndex = -1;
};

class COpLongChunkEndCreate : public CScoreAtomOperation
{
public:
    COpLongChunkEndCreate(CLongChunkData* pSpan, CMeasure* pMeasure, uint32_t nTag, uint32_t nID, int32_t nPosition);
    // A marker made again by undo goes back behind as many saved chunks at its position as it
    // stood behind when it went (nRank; -1 where the sort puts it).
    COpLongChunkEndCreate(const IDArray& ids, uint32_t nTag, int32_t nPosition, int nRank = -1);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static CLongChunkEnd* DoIt(CLongChunkData* pSpan, CMeasure* pMeasure, uint32_t nTag, uint32_t nID,
                               int32_t nPosition, int nRank = -1);

private:
    uint32_t m_nTag;
    int32_t m_nPosition;
    int m_nRank = -1;
};

class COpLongChunkEndDel : public CScoreAtomOperation
{
public:
    explicit COpLongChunkEndDel(CLongChunkEnd* pMarker);
    COpLongChunkEndDel(const IDArray& ids, uint32_t nTag, int32_t nPosition, int nRank = -1);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CLongChunkEnd* pMarker);

private:
    uint32_t m_nTag;
    int32_t m_nPosition;
    int m_nRank = -1;
};

// Binding of a span to a chunk it hangs on: a beam's or long tremolo's stem, a tie's or
// glissando's note, a long pedal's step. The chunk is recorded by its path in the measure.
class COpLongChunkAssociation : public CScoreAtomOperation
{
public:
    COpLongChunkAssociation(CLongChunkData* pSpan, CChunk* pChunk, bool bAssociate);
    COpLongChunkAssociation(const IDArray& ids, uint32_t nSpanID, bool bAssociate, int nEnd);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    // nEnd names the end of a tie or glissando the note takes (0 the begin, 1 the end); -1
    // takes the begin when it is free.
    static bool DoIt(CLongChunkData* pSpan, CChunk* pChunk, bool bAssociate, int nEnd = -1);

protected:
    uint32_t m_nSpanID;
    bool m_bAssociate;
    // The end of a tie or glissando the note holds or takes, so that undo binds a note to the
    // end it left even when the other end went first; -1 for other spans.
    int m_nEnd = -1;
};

class COpLongChunkAssociate : public COpLongChunkAssociation
{
public:
    COpLongChunkAssociate(CLongChunkData* pSpan, CChunk* pChunk) : COpLongChunkAssociation(pSpan, pChunk, true) {}
    COpLongChunkAssociate(const IDArray& ids, uint32_t nSpanID, int nEnd = -1)
        : COpLongChunkAssociation(ids, nSpanID, true, nEnd)
    {}
    static bool DoIt(CLongChunkData* pSpan, CChunk* pChunk)
    {
        return COpLongChunkAssociation::DoIt(pSpan, pChunk, true);
    }
};

class COpLongChunkDeassociate : public COpLongChunkAssociation
{
public:
    COpLongChunkDeassociate(CLongChunkData* pSpan, CChunk* pChunk) : COpLongChunkAssociation(pSpan, pChunk, false) {}
    COpLongChunkDeassociate(const IDArray& ids, uint32_t nSpanID, int nEnd = -1)
        : COpLongChunkAssociation(ids, nSpanID, false, nEnd)
    {}
    static bool DoIt(CLongChunkData* pSpan, CChunk* pChunk)
    {
        return COpLongChunkAssociation::DoIt(pSpan, pChunk, false);
    }
};

class COpLongChunkChangeStaff : public CScoreAtomOperation
{
public:
    COpLongChunkChangeStaff(CLongChunkData* pSpan, CStaff* pTarget);
    COpLongChunkChangeStaff(const IDArray& ids, const IDArray& targetIDs);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    IDArray m_nTargetIDs{};
    ObjectArray m_pTargetObjects{};
};

// The span value atoms find their span on the recorded staff.
template <class Span>
struct SpanTraits
{
    using Object = Span;
    static void Record(CValueAtomBase& atom, Span* pSpan) { RecordSpan(atom, pSpan); }
    static Span* Resolved(const CValueAtomBase& atom) { return dynamic_cast<Span*>(FindRecordedSpan(atom)); }
};

struct LongChunkVoiceTraits : SpanTraits<CLongChunkData>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CLongChunkData& span, int nKey);
    // Sets the voice and lets the span take the stems of its new voice.
    static void Write(CLongChunkData& span, int nKey, int32_t nVoice);
};
struct LongChunkBasePitchExTraits : SpanTraits<CLongChunkData>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinBasePitch;
    static int32_t Read(const CLongChunkData& span, int nKey);
    static void Write(CLongChunkData& span, int nKey, int32_t nPitchEx);
};
// The key is the property.
struct LongChunkPropertyTraits : SpanTraits<CLongChunkData>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinLongChunkProperty;
    static int32_t Read(const CLongChunkData& span, int nProperty);
    static void Write(CLongChunkData& span, int nProperty, int32_t nValue);
};
struct LongChunkUncommonNameTraits : SpanTraits<CLongChunkData>
{
    using Value = CString;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static CString Read(const CLongChunkData& span, int nKey);
    static void Write(CLongChunkData& span, int nKey, const CString& strName);
};

using COpLongChunkVoice = CValueAtom<LongChunkVoiceTraits>;
using COpLongChunkBasePitchEx = CValueAtom<LongChunkBasePitchExTraits>;
using COpLongChunkProperty = CValueAtom<LongChunkPropertyTraits>;
using COpLongChunkUncommonName = CValueAtom<LongChunkUncommonNameTraits>;

struct TrillValueTraits : SpanTraits<CTrillChunkData>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CTrillChunkData& trill, int);
    static void Write(CTrillChunkData& trill, int, int32_t nValue);
};
struct TrillAccidentalTraits : SpanTraits<CTrillChunkData>
{
    using Value = uint8_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static uint8_t Read(const CTrillChunkData& trill, int);
    static void Write(CTrillChunkData& trill, int, uint8_t nCode);
};

using COpTrillChangeValue = CValueAtom<TrillValueTraits>;
using COpTrillChangeAccdt = CValueAtom<TrillAccidentalTraits>;

// The recorded deletion of a span inside the operator's transaction: the values that a bare
// re-created span lacks are restated first (so that undo restores them), then the span lets go
// of its markers and bound chunks, then the data goes. False when the span is still there (the
// operator's document does not hold it), and then it has not been destroyed.
bool RecordSpanRemoval(CScoreOperator& scoreOperator, CLongChunkData* pSpan);

} // namespace vq
