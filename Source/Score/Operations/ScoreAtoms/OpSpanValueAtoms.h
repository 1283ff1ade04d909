#pragma once
// Atoms on the values of one kind of span: the begin and end values of an accelerando, the
// begin and end strength of a crescendo or hairpin, one curve point of a slur or tie, one end
// of a beam, a slur's extension, and a tuplet's parameters, ratio and text. Each finds its span
// by id on the recorded staff; a span no longer there makes it fail.

#include "Mac/MacMFC/String.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Symbols/Spans/ArcChunkData.h"

#include <cstdint>
#include <memory>

namespace vq {

class CAbsoluteDynamicChunkData;
class CAccelerandoChunkData;
class CBeamChunkData;
class CRelativeDynamicChunkData;
class CSlurChunkData;
class CTupletChunkData;

struct AccelBeginEndValuesTraits : SpanTraits<CAccelerandoChunkData>
{
    struct Value
    {
        int32_t nBegin = 0;
        int32_t nEnd = 0;
    };
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static Value Read(const CAccelerandoChunkData& span, int nKey);
    static void Write(CAccelerandoChunkData& span, int nKey, const Value& values);
};
// Per mille of the dynamic in force.
struct DynamicsBeginEndPermillTraits : SpanTraits<CRelativeDynamicChunkData>
{
    struct Value
    {
        int32_t nBegin = 0;
        int32_t nEnd = 0;
    };
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static Value Read(const CRelativeDynamicChunkData& span, int nKey);
    static void Write(CRelativeDynamicChunkData& span, int nKey, const Value& levels);
};
struct DynamicsBeginEndVelocityTraits : SpanTraits<CAbsoluteDynamicChunkData>
{
    struct Value
    {
        int32_t nBegin = 0;
        int32_t nEnd = 0;
    };
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static Value Read(const CAbsoluteDynamicChunkData& span, int nKey);
    static void Write(CAbsoluteDynamicChunkData& span, int nKey, const Value& velocities);
};
// The key tells the end: kLeftEnd or kRightEnd. A drag of one end joins into one atom.
struct BeamPitchExTraits : SpanTraits<CBeamChunkData>
{
    static constexpr int kRightEnd = 0;
    static constexpr int kLeftEnd = 1;
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinPoint;
    static int32_t Read(const CBeamChunkData& span, int nSide);
    static void Write(CBeamChunkData& span, int nSide, int32_t nHeight);
};
struct SlurExtendDurationValueTraits : SpanTraits<CSlurChunkData>
{
    struct Value
    {
        int32_t nValue = 0;
        bool bOn = false;
    };
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static Value Read(const CSlurChunkData& span, int nKey);
    static void Write(CSlurChunkData& span, int nKey, const Value& extension);
};
// The key is the parameter (0 or 1).
struct TupletParamTraits : SpanTraits<CTupletChunkData>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CTupletChunkData& span, int nParam);
    static void Write(CTupletChunkData& span, int nParam, int32_t nValue);
};
// The ratio (actual against normal notes) and the text drawn for it.
struct TupletSetDataTraits : SpanTraits<CTupletChunkData>
{
    struct Value
    {
        int32_t nFirst = 0;
        int32_t nSecond = 0;
        CString strText;
    };
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static Value Read(const CTupletChunkData& span, int nKey);
    static void Write(CTupletChunkData& span, int nKey, const Value& data);
};

using COpAccelBeginEndValues = CValueAtom<AccelBeginEndValuesTraits>;
using COpDynamicsBeginEndPermill = CValueAtom<DynamicsBeginEndPermillTraits>;
using COpDynamicsBeginEndVelocity = CValueAtom<DynamicsBeginEndVelocityTraits>;
using COpBeamPitchEx = CValueAtom<BeamPitchExTraits>;
using COpSlurExtendDurationValue = CValueAtom<SlurExtendDurationValueTraits>;
using COpTupletParam = CValueAtom<TupletParamTraits>;
using COpTupletSetData = CValueAtom<TupletSetDataTraits>;

// One of the four curve points of a slur or tie. A drag of one point joins into one atom; an
// index outside the curve's points makes the atom fail without a change.
class COpArcChangePoint : public CValueAtomBase
{
public:
    COpArcChangePoint(CArcChunkData* pArc, int32_t nIndex, const CArcPoint& newPoint);
    COpArcChangePoint(const IDArray& ids, int32_t nIndex, const CArcPoint& oldPoint, const CArcPoint& newPoint);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    bool IsJoinableWith(const COperation& later) const override;
    bool JoinWith(const COperation& later) override;
    static bool DoIt(CArcChunkData* pArc, int32_t nIndex, const CArcPoint& point);

private:
    int32_t m_nIndex;
    CArcPoint m_old;
    CArcPoint m_new;
};

} // namespace vq
