#pragma once
// Atoms on the grid of a part: systems inserted, deleted, resized (a barline drag joins into
// one), their layout parameters and multi-measure rests; measures created, deleted, swapped
// between two cells, hidden, marked to repeat the previous measure, their layout parameters
// and recognition rectangles. System atoms record part and system; measure atoms the whole
// measure path.

#include "Score/Operations/Core/ValueAtom.h"
#include "Score/Page/RecogRect.h"

#include <cstdint>
#include <memory>

namespace vq {

class CMeasure;
class CPart;
class CStaff;
class CSystem;

struct SystemWidthTraits : SystemTraits
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinSystemResize;
    static int32_t Read(const CSystem& system, int nKey);
    static void Write(CSystem& system, int nKey, int32_t nWidth);
};
struct SystemParamTraits : SystemTraits
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CSystem& system, int nParam);
    static void Write(CSystem& system, int nParam, int32_t nValue);
};
struct SystemMultiRestTraits : SystemTraits
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CSystem& system, int nKey);
    static void Write(CSystem& system, int nKey, int32_t nCount);
};
struct MeasureHiddenTraits : MeasureTraits
{
    using Value = bool;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static bool Read(const CMeasure& measure, int nKey);
    static void Write(CMeasure& measure, int nKey, bool bHidden);
};
struct MeasureRepeatLastTraits : MeasureTraits
{
    using Value = bool;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static bool Read(const CMeasure& measure, int nKey);
    static void Write(CMeasure& measure, int nKey, bool bRepeat);
};
struct MeasureParamTraits : MeasureTraits
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CMeasure& measure, int nParam);
    static void Write(CMeasure& measure, int nParam, int32_t nValue);
};
struct MeasureRecogRectTraits : MeasureTraits
{
    using Value = CRecogRect;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static CRecogRect Read(const CMeasure& measure, int nKey);
    static void Write(CMeasure& measure, int nKey, const CRecogRect& rect);
};

// Key 0 where the value has no parameter number.
using COpSystemResize = CValueAtom<SystemWidthTraits>;
using COpSystemFavSysParam = CValueAtom<SystemParamTraits>;
using COpSystemSetMultiRest = CValueAtom<SystemMultiRestTraits>;
using COpHideMeasure = CValueAtom<MeasureHiddenTraits>;
using COpMeasureMakeRepeatLast = CValueAtom<MeasureRepeatLastTraits>;
using COpMeasureParam = CValueAtom<MeasureParamTraits>;
using COpMeasureRecogRect = CValueAtom<MeasureRecogRectTraits>;

// Exchanges the measures of two cells of one part; its own inverse.
class COpSwapMeasures : public CScoreAtomOperation
{
public:
    COpSwapMeasures(CStaff* pStaffA, CSystem* pSystemA, CStaff* pStaffB, CSystem* pSystemB);
    COpSwapMeasures(const IDArray& ids, const IDArray& secondIDs);

    // False, swapping nothing, when either cell does not resolve.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    IDArray m_nSecondIDs{};
};

class COpMeasureCreate : public CScoreAtomOperation
{
public:
    COpMeasureCreate(CStaff* pStaff, CSystem* pSystem, uint32_t nMeasureID);
    explicit COpMeasureCreate(const IDArray& ids);

    // Resolves part, system and staff; false when the cell already holds a measure.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static CMeasure* DoIt(CStaff* pStaff, CSystem* pSystem, uint32_t nMeasureID);
};

class COpMeasureDel : public CScoreAtomOperation
{
public:
    explicit COpMeasureDel(CMeasure* pMeasure);
    explicit COpMeasureDel(const IDArray& ids);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CMeasure* pMeasure);
};

// The barline flag: set, the system owns its left barline; clear, its right one.
class COpSystemIns : public CScoreAtomOperation
{
public:
    COpSystemIns(CPart* pPart, uint32_t nSystemID, uint32_t nBarlineID, int32_t nPosition, bool bFlag);
    COpSystemIns(const IDArray& ids, uint32_t nBarlineID, int32_t nPosition, bool bFlag);

    // Resolves the part only; the new system's cells stay empty.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static CSystem* DoIt(CPart* pPart, uint32_t nSystemID, uint32_t nBarlineID, int32_t nPosition, bool bFlag);

private:
    uint32_t m_nBarlineID;
    int32_t m_nPosition;
    bool m_bFlag;
};

class COpSystemDel : public CScoreAtomOperation
{
public:
    COpSystemDel(CSystem* pSystem, bool bFlag);
    COpSystemDel(const IDArray& ids, uint32_t nBarlineID, int32_t nPosition, bool bFlag);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CSystem* pSystem, bool bFlag);

private:
    uint32_t m_nBarlineID = 0;
    int32_t m_nPosition = 0;
    bool m_bFlag;
};

} // namespace vq
