#pragma once
// All events of many tracks as one stream in time order, forward or backward: one track
// iterator per track, kept sorted by the time of what each delivers next, the front one
// delivering. Each part may follow its playing order; a jump of a part is delivered once for the
// part. Tracks and events that go away under a running iteration are reported to it first.

#include "MIDI/Model/MidiLocation.h"
#include "MIDI/Walk/MidiIterator.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMidi;
class CMidiPart;
class CMidiTrack;
class CMidiTrackIterator;
class CPlaybackOrder;

class CMidiFlatIterator : public IMidiIterator
{
public:
    CMidiFlatIterator(bool bForward, bool bOwnsOrders);
    // Every track of every part, each part with its own playing order when asked.
    CMidiFlatIterator(bool bForward, CMidi* pMidi, bool bWithOrders);
    CMidiFlatIterator(bool bForward, CMidiPart* pPart, CPlaybackOrder* pOrder, bool bOwnsOrders);
    CMidiFlatIterator(bool bForward, const std::vector<CMidiTrack*>& tracks, bool bWithOrders);
    CMidiFlatIterator(bool bForward, const std::vector<CMidiTrack*>& tracks, CPlaybackOrder* pOrder, bool bOwnsOrders);
    ~CMidiFlatIterator() override;
    CMidiFlatIterator(const CMidiFlatIterator&) = delete;
    CMidiFlatIterator& operator=(const CMidiFlatIterator&) = delete;

    void Reset(MidiTimeType nType, int64_t nTime) override;
    void ResetDir(bool bForward, MidiTimeType nType, int64_t nTime) override;
    bool MoveNext() override;
    CMidiSystem* GetCurrentSystem() const override;
    int64_t GetCurrentAbsTime(MidiTimeType nType) const override;
    bool IsBefore() const override;
    bool IsAfter() const override;
    bool IsForward() const override { return m_bForward; }

    // Each track iterator at the time of its track's part, indexed by part index.
    void Reset(MidiTimeType nType, const std::vector<int64_t>& times);
    void ResetDir(bool bForward, MidiTimeType nType, const std::vector<int64_t>& times);
    void ResetScoreTime(MidiTimeType nType, int64_t nTime);
    void ResetScoreTime(MidiTimeType nType, const std::vector<int64_t>& times);
    void ResetDirScoreTime(bool bForward, MidiTimeType nType, int64_t nTime);
    void ResetDirScoreTime(bool bForward, MidiTimeType nType, const std::vector<int64_t>& times);

    CMidiTrackIterator* Front() const;
    void Sort();
    void SetForward(bool bForward);
    // A track joins at the current play time; what lies before it is not delivered.
    void InsertTrack(CMidiTrack* pTrack);
    // The iterator is owned from now on.
    void InsertIterator(CMidiTrackIterator* pIterator);
    void OnTrackRemoved(CMidiTrack* pTrack);
    void OnEventRemoved(CMidiTrackEvent* pEvent);
    CPlaybackOrder* GetOrderForPart(int nIndex) const;

    const CMidiLocation& GetLocation() const { return m_location; }
    int GetNumIterators() const { return static_cast<int>(m_iterators.size()); }

private:
    void GrowOrders(int nPartIndex);
    void AddTrack(CMidiTrack* pTrack, CPlaybackOrder* pOrder);
    int FrontIndex() const;
    // One insertion step of the iterator at the index toward its place.
    void Reposition(int nIndex);
    void AfterChange();
    void CopyFrontLocation();
    static int PartIndexOf(const CMidiTrackIterator* pIterator);
    static int64_t TimeFor(const std::vector<int64_t>& times, const CMidiTrackIterator* pIterator);

    CMidiLocation m_location;
    std::vector<CMidiTrackIterator*> m_iterators;
    MidiTimeType m_nTimeType = kMidiPlayTime;
    std::vector<CPlaybackOrder*> m_orders;
    bool m_bOwnsOrders;
    bool m_bForward;
};

} // namespace vq
