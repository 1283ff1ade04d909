#pragma once
// A time signature shared by the run of systems of a part from the system where it is written
// up to the next meter change. It is saved and drawn with its first system.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/Chunk.h"

#include <cstdint>
#include <vector>

namespace vq {

class CSystem;
class CStaffRect;
class CPasteAssociationsMap;
struct ClipboardData;

class CTimeSignatureChunk : public CChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("tmsg");
    static constexpr int32_t kTicksPerWhole = 172032;
    // numerator x kTicksPerWhole must fit 32 bits.
    static constexpr int32_t kMaxNumerator = 12483;
    // What a new time signature holds until its values are set.
    static constexpr int32_t kDefaultNumerator = 4;

    explicit CTimeSignatureChunk(uint32_t id);
    // Leaves every system that still uses it.
    ~CTimeSignatureChunk() override;

    // A numerator outside 1 to 12483 or a negative denominator fails the stream.
    void Load(CZAZLoader& loader) override;
    void ConnectSelfTo(CScoreObject* pObject) override;
    void OnFinishLoading() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;

    void AssociateToSystem(CSystem* pSystem, bool bSort);
    // With bDeleteWhenUnused the time signature deletes itself when no system is left.
    void DeassociateFromSystem(CSystem* pSystem, bool bDeleteWhenUnused);
    void SortSystems();
    bool IsFirst(const CSystem* pSystem) const;
    CSystem* GetFirstSystem() const;
    const std::vector<CSystem*>& GetSystems() const { return m_systems; }

    int32_t GetTimeDuration() const;
    int32_t GetBeatTimeDuration() const;
    // The numerator stands in for a denominator of 0.
    void GetNumDenom(int32_t& nNumerator, int32_t& nDenominator) const;
    int32_t GetNumerator() const { return m_nNumerator; }
    int32_t GetDenominator() const { return m_nDenominator; }
    bool GetCourtesy() const { return m_bCourtesy; }
    void Set(int32_t nNumerator, int32_t nDenominator, bool bCourtesy);
    // The undoable form of Set.
    void SetNumDenom(CScoreOperator* pOperator, int32_t nNumerator, int32_t nDenominator, bool bCourtesy);
    void SetHidden(CScoreOperator* pOperator, bool bHidden);
    // The room the time signature takes on a staff of the line distance: two spaces, or more
    // where its numbers are inked wider; on a tablature staff of nTabLines lines the numbers
    // stand as tall as the staff.
    int32_t GetWidth(int32_t nUnit, int nTabLines = 0) const;
    // The rectangle carries the staff's clef in force, which tells a tablature staff.
    void CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t nX, int32_t nUnit, std::vector<int>& list,
                                  int32_t nFlags, CChunk* pClef);

    // The direct forms of the insertion and deletion: a new time signature takes over from the
    // system the run of systems that shared the system's old one; a deleted one gives its
    // systems to the time signature in force before its first system.
    static CTimeSignatureChunk* InsertTimeSignature(CScoreOperator* pOperator, CSystem* pSystem, uint32_t id);
    static void DeleteTimeSignature(CScoreOperator* pOperator, CTimeSignatureChunk* pTime);

    // A clipboard time signature gives the target system a meter of its own with its values;
    // the map learns which time signature stands for it. Returns the target's time signature.
    CTimeSignatureChunk* PasteCopyOfSelfToSystem(CSystem* pSystem, CScoreOperator* pOperator,
                                                 CPasteAssociationsMap* pMap, ClipboardData* pData) const;

private:
    std::vector<CSystem*> m_systems;
    bool m_bCourtesy = true;
    int32_t m_nNumerator = kDefaultNumerator;
    int32_t m_nDenominator = 0;
};

} // namespace vq
