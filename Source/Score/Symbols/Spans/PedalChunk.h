#pragma once
// The damper-pedal marks of piano notation: pedal down (Ped.) and release (*), single signs of
// a measure that stand for controller-64 events. A mark keeps invisible copies of itself on the
// other staves of its grand staff, which give those staves' tracks the same events; the copies
// are never drawn or saved.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Page/SymbolRect.h"
#include "Score/Symbols/Midi/ControlChange.h"
#include "Score/Symbols/Spans/PedalVisiting.h"

#include <cstdint>
#include <optional>

namespace vq {

class CMeasure;
class CVisitingPedalChunk;

class CPedalBaseChunk : public CSimpleMeasureChunk, public IControlChange
{
public:
    static constexpr int kRelease = 0;
    static constexpr int kPedalDown = 1;
    static constexpr int kSustainController = 64;
    static constexpr int kPressed = 127;
    static constexpr int32_t kDefaultBasePitch = 0x087FF900;

    CPedalBaseChunk(uint32_t id, uint32_t tag, int nKind);

    int GetKind() const { return GetSubType(); }
    // Kinds other than pedal down act as a release.
    bool IsPedalDown() const { return GetKind() == kPedalDown; }

    int GetEventCount() const override;
    int GetControllerVoice(int nIndex) const override;
    int GetControllerNumber(int nIndex) const override;
    int GetValue(int nIndex) const override;
    void OpSetValue(CScoreOperator* pOperator, int nIndex, int nValue) override;
    uint32_t GetMidiTimePos(int nIndex) const override;
};

class CPedalChunk : public CPedalBaseChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("pedl");
    static constexpr int kDownCommand = 16532;
    static constexpr int kReleaseCommand = 16533;

    CPedalChunk(uint32_t id, int nKind);
    ~CPedalChunk() override;

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    // Stores the x, then brings the copies in line.
    void SetLogicalPos(int nPosition) override;
    void CheckLen() override;
    void OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int nIndex, uint32_t nTime) override;

    void InsertSelfToMeasure(CMeasure* pMeasure);
    void CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth, int nLineDistance);
    const std::optional<CSymbolRect>& GetRect() const { return m_rect; }

    const std::vector<CVisitingPedalChunk*>& GetVisiting() const { return m_visiting.Get(); }
    CVisitingPedalChunk* GetVisitingForStaff(const CStaff* pStaff) const;
    void RemoveIncorrectVisiting();
    CVisitingPedalChunk* CreateVisitingForStaff(CStaff* pStaff);
    void CreateMissingVisiting();
    void FixVisitingPositions();
    void VerifyVisiting();
    // Called by a copy that goes.
    void ForgetVisiting(const CVisitingPedalChunk* pCopy);

    static CPedalChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, int nKind, int nPosition);

private:
    CVisitingCopies<CVisitingPedalChunk> m_visiting;
    std::optional<CSymbolRect> m_rect;
};

class CVisitingPedalChunk : public CPedalBaseChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("pdv~");

    CVisitingPedalChunk(uint32_t id, int nKind);
    ~CVisitingPedalChunk() override;

    // A copy has no record and is never drawn or hit.
    void Load(CZAZLoader& loader) override;
    void Save(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    void CheckLen() override;
    void OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int nIndex, uint32_t nTime) override;

    CPedalChunk* GetOwner() const { return m_pOwner; }
    void SetOwner(CPedalChunk* pOwner) { m_pOwner = pOwner; }
    void ForgetOwner() { m_pOwner = nullptr; }

private:
    CPedalChunk* m_pOwner = nullptr;
};

} // namespace vq
