#pragma once
// A position that the MIDI iterators deliver: the event and, when it differs from the event's own
// measure, the measure it plays in (a simile measure plays the events of an earlier one). A
// location with a measure and no event marks a jump of the playing order, so that a consumer can
// end what sounds before the music goes on elsewhere.

#include <cstdint>

namespace vq {

class CMidiMeasure;
class CMidiPart;
class CMidiTrackEvent;

class CMidiLocation
{
public:
    CMidiLocation() = default;
    CMidiLocation(CMidiTrackEvent* pEvent, int nTag) : m_pEvent(pEvent), m_nTag(nTag) {}
    CMidiLocation(const CMidiLocation&) = default;
    CMidiLocation& operator=(const CMidiLocation&) = default;

    // Whether the event is not none.
    bool Set(CMidiTrackEvent* pEvent, int nTag);
    bool Set(const CMidiLocation& other);
    // With an event the measure is kept only when it is not the event's own; without one it is
    // the jump's measure.
    bool Set(CMidiTrackEvent* pEvent, CMidiMeasure* pMeasure, int nTag);
    void Clear() { *this = CMidiLocation(); }

    bool IsEmpty() const { return !m_pMeasure && !m_pEvent; }
    CMidiTrackEvent* GetEvent() const { return m_pEvent; }
    CMidiMeasure* GetMeasure() const { return m_pMeasure; }
    // +1 reached going forward, -1 going backward, 0 set without direction.
    int GetTag() const { return m_nTag; }
    CMidiMeasure* GetPlayingMeasure() const;
    // The absolute play time on the part's own axis: the playing measure's system start plus the
    // event's play offset.
    int64_t GetEventTime() const;
    CMidiPart* GetPart() const;

private:
    CMidiMeasure* m_pMeasure = nullptr;
    CMidiTrackEvent* m_pEvent = nullptr;
    int32_t m_nTag = 0;
};

} // namespace vq
