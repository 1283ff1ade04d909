#pragma once
// Atoms on spans (octave lines, trills, two-note tremolos): creating and deleting the span data
// and its end markers, binding and unbinding the stems a tremolo joins, moving a span to another
// staff, and its voice, height and properties. A span is no chunk of a measure: an atom records
// its part and staff and the span's id in the chunk slot, and finds it on the staff by id
// whenever it executes.

#include "Score/Operations/ScoreAtomOperation.h"
#include "Score/Operations/ValueAtom.h"

#include <cstdint>
#include <memory>

namespace vq {

class CLongChunkData;
class CLongChunkEnd;
class CStaff;
class CStemChunk;
class CTrillChunkData;

class COpLongChunkCreate : public CScoreAtomOperation
{
public:
    COpLongChunkCreate(CStaff* pStaff, uint32_t nTag, uint32_t nID, int nSubType);
    COpLongChunkCreate(const IDArray& ids, uint32_t nTag, int nSubType);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    // The new span in the staff's list; null for a tag of a kind this atom does not make.
    static CLongChunkData* DoIt(CStaff* pStaff, uint32_t nTag, uint32_t nID, int nSubType);

private:
    uint32_t m_nTag;
    int m_nSubType;
};

class COpLongChunkDel : public CScoreAtomOperation
{
public:
    explicit COpLongChunkDel(CLongChunkData* pSpan);
    COpLongChunkDel(const IDArray& ids, uint32_t nTag, int nSubType);

    // True also when the staff no longer holds the span.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CLongChunkData* pSpan);

private:
    uint32_t m_nTag;
    int m_nSubType;
};

class COpLongChunkEndCreate : public CScoreAtomOperation
{
public:
    COpLongChunkEndCreate(CLongChunkData* pSpan, CMeasure* pMeasure, uint32_t nTag, uint32_t nID, int32_t nPosition);
    COpLongChunkEndCreate(const IDArray& ids, uint32_t nTag, int32_t nPosition);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static CLongChunkEnd* DoIt(CLongChunkData* pSpan, CMeasure* pMeasure, uint32_t nTag, uint32_t nID,
                               int32_t nPosition);

private:
    uint32_t m_nTag;
    int32_t m_nPosition;
};

class COpLongChunkEndDel : public CScoreAtomOperation
{
public:
    explicit COpLongChunkEndDel(CLongChunkEnd* pMarker);
    COpLongChunkEndDel(const IDArray& ids, uint32_t nTag, int32_t nPosition);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CLongChunkEnd* pMarker);

private:
    uint32_t m_nTag;
    int32_t m_nPosition;
};

// Binds (or unbinds) a stem to the two-note tremolo; the stem is recorded by its measure,
// vertical event and own id.
class COpLongChunkAssociate : public CScoreAtomOperation
{
public:
    COpLongChunkAssociate(CLongChunkData* pSpan, CStemChunk* pStem, bool bAssociate = true);
    COpLongChunkAssociate(const IDArray& ids, uint32_t nSpanID, bool bAssociate);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CLongChunkData* pSpan, CStemChunk* pStem, bool bAssociate);

private:
    uint32_t m_nSpanID;
    bool m_bAssociate;
};

class COpLongChunkDeassociate : public COpLongChunkAssociate
{
public:
    COpLongChunkDeassociate(CLongChunkData* pSpan, CStemChunk* pStem) : COpLongChunkAssociate(pSpan, pStem, false) {}
    static bool DoIt(CLongChunkData* pSpan, CStemChunk* pStem)
    {
        return COpLongChunkAssociate::DoIt(pSpan, pStem, false);
    }
};

class COpLongChunkChangeStaff : public CScoreAtomOperation
{
public:
    COpLongChunkChangeStaff(CLongChunkData* pSpan, CStaff* pTarget);
    COpLongChunkChangeStaff(const IDArray& ids, const IDArray& target);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    IDArray m_target{};
};

// How the value atoms find a span: its staff and its id in the chunk slot.
void RecordSpanAtom(CValueAtomBase& atom, CLongChunkData* pSpan);
CLongChunkData* ResolveSpanAtom(const CValueAtomBase& atom);

template <class Span>
struct SpanTraits
{
    using Object = Span;
    static void Record(CValueAtomBase& atom, Span* pSpan) { RecordSpanAtom(atom, pSpan); }
    static Span* Resolved(const CValueAtomBase& atom) { return dynamic_cast<Span*>(ResolveSpanAtom(atom)); }
};

// The voice; the span takes its stems again.
struct LongChunkVoiceTraits : SpanTraits<CLongChunkData>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CLongChunkData& span, int);
    static void Write(CLongChunkData& span, int, int32_t nVoice);
};

struct LongChunkBasePitchTraits : SpanTraits<CLongChunkData>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinBasePitch;
    static int32_t Read(const CLongChunkData& span, int);
    static void Write(CLongChunkData& span, int, int32_t nPitchEx);
};

// One property of the span, the key naming it.
struct LongChunkPropertyTraits : SpanTraits<CLongChunkData>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinLongChunkProperty;
    static int32_t Read(const CLongChunkData& span, int nProperty);
    static void Write(CLongChunkData& span, int nProperty, int32_t nValue);
};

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

using COpLongChunkVoice = CValueAtom<LongChunkVoiceTraits>;
using COpLongChunkBasePitchEx = CValueAtom<LongChunkBasePitchTraits>;
using COpLongChunkProperty = CValueAtom<LongChunkPropertyTraits>;
using COpTrillChangeValue = CValueAtom<TrillValueTraits>;
using COpTrillChangeAccdt = CValueAtom<TrillAccidentalTraits>;

} // namespace vq
