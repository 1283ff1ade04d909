#pragma once
// One column of a MIDI part's grid: the stretch of time in which every track of the part has one
// measure. It holds the time signature and start time of its measures, the multi-measure-rest
// count and the lock that decides whether the measure length follows the score or the time
// signature, and it converts score times into ticks. In a score's MIDI mirror it mirrors one
// score system.

#include "MIDI/Model/LinkedItem.h"
#include "MIDI/Model/MidiObject.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMidi;
class CMidiMeasure;
class CMidiMetaKeySignature;
class CMidiPart;
class CMidiTimeSignature;
class CMidiTrack;
class CScoreOperator;
class CSystem;

// The four values of a time signature, compared as a whole.
struct CMidiTimeSignatureData
{
    int32_t nNumerator = 4;
    int32_t nDenominator = 4;
    int32_t nClocksPerClick = 120;
    int32_t nThirtySecondsPerQuarter = 8;

    bool operator==(const CMidiTimeSignatureData&) const = default;
};

class CMidiSystem : public CMidiObject, private ILinkedItem
{
public:
    // Score ticks per quarter note, and the factor from ticks back to score positions.
    static constexpr int64_t kScoreTicksPerQuarter = 43008;
    static constexpr int64_t kScorePositionFactor = 344064;

    CMidiSystem(uint32_t id, CMidiPart* pPart);
    ~CMidiSystem() override;

    static CMidiSystem* FromItem(ILinkedItem* pItem) { return static_cast<CMidiSystem*>(pItem); }
    ILinkedItem* AsItem() { return this; }
    // Whether the system stands in its part's chain.
    bool IsInChain() const { return GetOwner() != nullptr; }

    CMidiPart* GetPart() const { return m_pPart; }
    CMidi* GetMidi() const;
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    CMidiSystem* GetPrevSystem() const;
    CMidiSystem* GetNextSystem() const;

    int GetNumMeasures() const { return static_cast<int>(m_measures.size()); }
    CMidiMeasure* GetMeasure(unsigned int nIndex) const { return m_measures[nIndex]; }
    void SetMeasure(unsigned int nIndex, CMidiMeasure* pMeasure) { m_measures[nIndex] = pMeasure; }
    int FindMeasure(const CMidiMeasure* pMeasure) const;
    CMidiMeasure* GetMeasureByTrack(const CMidiTrack* pTrack) const;
    CMidiMeasure* GetMeasureByTrackID(uint32_t id) const;
    CMidiMeasure* GetMeasureByID(uint32_t id) const;
    CMidiMeasure* GetUpMeasure(const CMidiMeasure* pMeasure) const;
    CMidiMeasure* GetDownMeasure(const CMidiMeasure* pMeasure) const;
    CMidiMeasure* GetTempoMeasure() const { return m_measures.empty() ? nullptr : m_measures.front(); }
    void InsertTrack(int nIndex);
    void RemoveTrack(int nIndex);

    CSystem* GetCorrespondingScoreSystem() const;
    void SetCorrespondingScoreSystem(CSystem* pSystem);
    bool HasScoreMultiRest() const;

    const CMidiTimeSignatureData& GetSignature() const { return m_signature; }
    void SetSignature(int nNumerator, int nDenominator, int nClocks, int nThirtySeconds);
    // A marker this makes takes the id when one is given; the new marker's id, else 0.
    uint32_t SetSignature(const CMidiTimeSignatureData& data, uint32_t nMarkerID = 0);
    // The time-signature event at the start of the tempo measure; none without one.
    CMidiTimeSignature* GetSignatureEvent() const;
    // The key signature in force for the track at this system's end, or the first one of this
    // system's measure of the track.
    CMidiMetaKeySignature* GetKeySignature(int nTrackIndex) const;
    // The first one over all tracks.
    CMidiMetaKeySignature* GetKeySignature() const;
    // A key equal to the previous system's ends this system's own key-signature event.
    void SetKeySignature(int nTrackIndex, int nKey, int nTonality);
    // Only an event of this system's measure goes; one of an earlier system stays.
    void RemoveKeySignature(int nTrackIndex);

    int64_t GetStartTime() const { return m_nStartTime; }
    void UpdateStartTime();
    int64_t GetEndTime() const;
    int64_t GetMeasureDuration() const;
    // Always from the time signature, at the given division.
    int64_t GetMeasureDuration(int64_t nDivision) const;
    int64_t GetMeasureBaseDuration() const;
    int64_t GetMeasureBaseDurationFixed() const;
    int64_t GetBeatDuration() const;
    int64_t GetMidiDuration(uint32_t nScoreDuration) const;
    int64_t GetMidiOffset(uint32_t nScorePosition) const;
    int64_t GetScoreTimePos(int64_t nTicks) const;
    int64_t GetBeatForTime(int64_t nTicks, int* pTick) const;
    void GetMeasureBeatDuration(int64_t, int64_t nDuration, int& nMeasures, int& nBeats, int* pTicks) const;
    int64_t GetTimeForMeasureBeatDuration(int64_t, int nMeasures, int nBeats, int nTicks) const;

    int GetMultiRest() const { return m_nMultiRest; }
    // Fewer than two measures store 1.
    void SetMultiRest(int nCount);
    bool IsLockedToTimeSignature() const { return m_bLocked; }
    void SetLockToTimeSignature(bool bLock);
    void SetupTimePosFromScore();
    // The events of this system's tempo measure move to the other system's, first event first.
    void MergeTempoTrack(CMidiSystem* pOther);
    // Whether a measure holds an event to copy; the lowest and highest such slot from 1 on.
    bool HasToCopy(int* pFirst, int* pLast) const;

    // The tempo measure's time-signature event afterwards, or none.
    CMidiTimeSignature* OpChangeTimeSignature(CScoreOperator* pOperator, int nNumerator, int nDenominator);
    CMidiTimeSignature* OpChangeTimeSignature(CScoreOperator* pOperator, const CMidiTimeSignatureData& data);
    void OpChangeMultiMeasureRest(CScoreOperator* pOperator, int nCount);
    void OpRemoveMultiMeasureRest(CScoreOperator* pOperator);
    // Every measure of the system changes its key signature.
    void OpChangeKeySignature(CScoreOperator* pOperator, int nKey, int nTonality);
    // The tempo in force at the system's start changed, or one added at its start.
    void OpChangeTempoOnMeasureStart(CScoreOperator* pOperator, int64_t nTempo);
    static CMidiSystem* OpInsert(CScoreOperator* pOperator, CMidiPart* pPart, int nIndex);
    void OpRemove(CScoreOperator* pOperator);

private:
    int64_t GetDivision() const;
    // Marks every measure and runs the part's pass in full.
    void RecalculateMeasures();

    CMidiPart* m_pPart;
    std::vector<CMidiMeasure*> m_measures;
    int64_t m_nStartTime = 0;
    CMidiTimeSignatureData m_signature;
    int32_t m_nMultiRest = 1;
    bool m_bLocked = true;
    int32_t m_nIndex = -1;
};

} // namespace vq
