#pragma once
// Walks the events of one track as they sound: measure by measure, forward or backward, and
// along a part's playing order when it has one, so that a repeated system is played again at its
// unfolded time. A simile measure plays the events of the nearest earlier real measure. Where the
// order goes on elsewhere than the next system, a jump location (no event) comes first.

#include "MIDI/Model/MidiLocation.h"
#include "MIDI/Walk/MidiIterator.h"

#include <cstdint>

namespace vq {

class CMidiMeasure;
class CMidiSystem;
class CMidiTrack;
class CPlaybackOrder;

class CMidiTrackIterator : public IMidiIterator
{
public:
    CMidiTrackIterator(bool bForward, CMidiTrack* pTrack, CPlaybackOrder* pOrder, bool bOwnsOrder);
    ~CMidiTrackIterator() override;
    CMidiTrackIterator(const CMidiTrackIterator&) = delete;
    CMidiTrackIterator& operator=(const CMidiTrackIterator&) = delete;

    void Reset(MidiTimeType nType, int64_t nTime) override;
    void ResetDir(bool bForward, MidiTimeType nType, int64_t nTime) override;
    bool MoveNext() override;
    CMidiSystem* GetCurrentSystem() const override { return m_pSystem; }
    int64_t GetCurrentAbsTime(MidiTimeType nType) const override;
    bool IsBefore() const override { return m_bBefore; }
    bool IsAfter() const override { return !m_bBefore && m_location.IsEmpty(); }
    bool IsForward() const override { return m_bForward; }
    // The time on the part's own axis, also when the iterator follows an order.
    virtual void ResetScoreTime(MidiTimeType nType, int64_t nTime);
    virtual void ResetDirScoreTime(bool bForward, MidiTimeType nType, int64_t nTime);

    // Turns the direction; before the start becomes after the end and the reverse.
    void SetForward(bool bForward);
    void ResetFromSystem(MidiTimeType nType, int64_t nOffset);
    bool MoveNextEvent();
    bool MovePrevEvent();
    bool MoveNextMeasure();
    bool MovePrevMeasure();
    // The system before and after the current one in the direction of iteration.
    CMidiSystem* GetPrevSystem() const;
    CMidiSystem* GetNextSystem() const;
    CMidiSystem* GetPrevSystemInternal() const;
    CMidiSystem* GetNextSystemInternal() const;
    // The measure whose events play in the system: a simile measure gives the nearest earlier
    // real one.
    CMidiMeasure* GetMeasureForSystem(CMidiSystem* pSystem) const;
    int FindNearestOrderSystem(CMidiSystem* pSystem) const;

    const CMidiLocation& GetLocation() const { return m_location; }
    CMidiTrack* GetTrack() const { return m_pTrack; }
    CPlaybackOrder* GetOrder() const { return m_pOrder; }
    int GetOrderPosition() const { return m_nOrderPosition; }

private:
    // Before the start with nothing current.
    void Clear();
    // After the end.
    bool End();
    CMidiMeasure* GetOwnMeasure() const;
    // The cursor follows its event when the measure's list changed under it.
    void SyncCursor();

    CMidiLocation m_location;
    CMidiTrack* m_pTrack;
    CPlaybackOrder* m_pOrder;
    bool m_bOwnsOrder;
    bool m_bJumpPending = false;
    int32_t m_nOrderPosition = -1;
    CMidiSystem* m_pSystem = nullptr;
    CMidiMeasure* m_pMeasure = nullptr;
    int m_nCursor = 0;
    bool m_bBefore = true;
    bool m_bForward;
    int64_t m_nBaseTime = 0;
};

} // namespace vq
