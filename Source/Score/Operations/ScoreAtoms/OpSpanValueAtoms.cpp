/*
 * Supplies the Read and Write pairs from which CValueAtom builds the atoms for span values, and a
 * hand-written atom for one point of a curve. Each pair must cover the same fields, since what
 * Read returns is what a later Write has to restore. Values that belong together travel in one
 * struct and so change and revert in one step. The curve atom does its own index check, inversion
 * and joining.
 */
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"

#include "Score/Symbols/Dynamics/AbsoluteDynamicChunkData.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

namespace vq {

namespace {

// The sign is tested before the cast, because a negative index would turn into a huge size_t. With
// four points, 0 to 3 pass and -1 and 4 fail.
bool IsPointIndex(int32_t nIndex)
{
    return nIndex >= 0 && static_cast<size_t>(nIndex) < CArcChunkData::kPoints;
}

} // namespace

AccelBeginEndValuesTraits::Value AccelBeginEndValuesTraits::Read(const CAccelerandoChunkData& span, int)
{
    return {span.GetBeginValue(), span.GetEndValue()};
}

void AccelBeginEndValuesTraits::Write(CAccelerandoChunkData& span, int, const Value& values)
{
    span.SetBeginValue(values.nBegin);
    span.SetEndValue(values.nEnd);
}

DynamicsBeginEndPermillTraits::Value DynamicsBeginEndPermillTraits::Read(const CRelativeDynamicChunkData& span, int)
{
    return {span.GetBeginPermill(), span.GetEndPermill()};
}

void DynamicsBeginEndPermillTraits::Write(CRelativeDynamicChunkData& span, int, const Value& levels)
{
    span.SetBeginPermill(levels.nBegin);
    span.SetEndPermill(levels.nEnd);
}

DynamicsBeginEndVelocityTraits::Value DynamicsBeginEndVelocityTraits::Read(const CAbsoluteDynamicChunkData& span, int)
{
    return {span.GetBeginVelocity(), span.GetEndVelocity()};
}

void DynamicsBeginEndVelocityTraits::Write(CAbsoluteDynamicChunkData& span, int, const Value& velocities)
{
    span.SetBeginVelocity(velocities.nBegin);
    span.SetEndVelocity(velocities.nEnd);
}

// Any key other than kLeftEnd means the right end. Write uses the same test, so both work on the
// same end for a given key.
int32_t BeamPitchExTraits::Read(const CBeamChunkData& span, int nSide)
{
    return nSide == kLeftEnd ? span.GetLeftPitchEx() : span.GetRightPitchEx();
}

void BeamPitchExTraits::Write(CBeamChunkData& span, int nSide, int32_t nHeight)
{
    if (nSide == kLeftEnd)
        span.SetLeftPitchExDirect(nHeight);
    else
        span.SetRightPitchExDirect(nHeight);
}

SlurExtendDurationValueTraits::Value SlurExtendDurationValueTraits::Read(const CSlurChunkData& span, int)
{
    // The chunk reports whether the extension is off while the value stores whether it is on,
    // hence the negation: off reads as bOn false.
    return {span.GetExtendDuration(), !span.IsExtendDurationOff()};
}

void SlurExtendDurationValueTraits::Write(CSlurChunkData& span, int, const Value& extension)
{
    span.SetExtendDurationValue(extension.nValue, extension.bOn);
}

int32_t TupletParamTraits::Read(const CTupletChunkData& span, int nParam)
{
    return span.GetParam(nParam);
}

void TupletParamTraits::Write(CTupletChunkData& span, int nParam, int32_t nValue)
{
    span.SetParamDirect(nParam, nValue);
}

// Ratio and text form one value, so undo cannot restore one without the other.
TupletSetDataTraits::Value TupletSetDataTraits::Read(const CTupletChunkData& span, int)
{
    return {span.GetActual(), span.GetNormal(), span.GetText()};
}

void TupletSetDataTraits::Write(CTupletChunkData& span, int, const Value& data)
{
    span.SetData(data.nFirst, data.nSecond, data.strText);
}

// For an index out of range, point 0 is read only to give m_old a value. m_nIndex keeps the bad
// index, so Execute refuses and that point is never written.
COpArcChangePoint::COpArcChangePoint(CArcChunkData* pArc, int32_t nIndex, const CArcPoint& newPoint)
    : m_nIndex(nIndex), m_old(pArc->GetPoint(IsPointIndex(nIndex) ? static_cast<size_t>(nIndex) : 0)), m_new(newPoint)
{
    RecordSpan(*this, pArc);
    SetJoinKind(kJoinPoint);
}

COpArcChangePoint::COpArcChangePoint(const IDArray& ids, int32_t nIndex, const CArcPoint& oldPoint,
                                     const CArcPoint& newPoint)
    : m_nIndex(nIndex), m_old(oldPoint), m_new(newPoint)
{
    m_nIDs = ids;
    SetJoinKind(kJoinPoint);
}

bool COpArcChangePoint::Execute()
{
    if (!IsPointIndex(m_nIndex) || !ResolvePointers())
        return false;
    // The recorded id may lead to a span of another class; the cast then gives null and the atom
    // fails.
    auto* pArc = dynamic_cast<CArcChunkData*>(FindRecordedSpan(*this));
    return pArc && DoIt(pArc, m_nIndex, m_new);
}

std::unique_ptr<COperation> COpArcChangePoint::CreateInverted()
{
    // The constructor takes old before new, so a move from P to Q becomes one from Q to P.
    return MakeInverse<COpArcChangePoint>(m_nIDs, m_nIndex, m_new, m_old);
}

// The later atom must start where this one ends: P to Q joins with Q to R, but not with S to R,
// because a single atom could not represent the gap.
bool COpArcChangePoint::IsJoinableWith(const COperation& later) const
{
    const auto* pLater = dynamic_cast<const COpArcChangePoint*>(&later);
    return pLater && IsTheSameKind(*pLater) && pLater->m_nIndex == m_nIndex && pLater->m_old == m_new;
}

bool COpArcChangePoint::JoinWith(const COperation& later)
{
    const auto* pLater = dynamic_cast<const COpArcChangePoint*>(&later);
    if (!pLater)
        return false;
    // Only the end point is taken over. m_old stays that of the first move, so P to Q joined with
    // Q to R undoes from R straight to P.
    m_new = pLater->m_new;
    return true;
}

bool COpArcChangePoint::DoIt(CArcChunkData* pArc, int32_t nIndex, const CArcPoint& point)
{
    // Tested again for callers that use DoIt without going through Execute.
    if (!IsPointIndex(nIndex))
        return false;
    pArc->SetPointDirect(static_cast<size_t>(nIndex), point);
    return true;
}

} // namespace vq
