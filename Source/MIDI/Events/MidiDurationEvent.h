#pragma once
// A channel event with a length, and the event that ends it. The end event lives in the measure
// where the sound stops, so that a measure's sorted list holds every message playback sends; the
// duration event makes, moves and deletes it whenever its time, length or measure changes.

#include "MIDI/Events/MidiEvent.h"

namespace vq {

class CMidiDurationEndEvent;

class CMidiDurationEvent : public CMidiEvent
{
public:
    explicit CMidiDurationEvent(uint32_t id);
    // Deletes its own end event.
    ~CMidiDurationEvent() override;

    bool HasDuration() const override { return true; }
    bool SetTime(int64_t nOffset) override;
    bool SetDisplayTime(int64_t nOffset) override;
    bool InsertSelfToMeasure(CMidiMeasure* pMeasure) override;
    bool RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete) override;
    // The duration as measures, beats and ticks ("%d:%d:%04d").
    CString GetParamString(int nIndex, MidiTimeType nType) const override;

    // Makes, or deletes, the end event as the event's measure and play duration ask.
    virtual void UpdateEndEvent();
    // A negative play duration means no end event.
    virtual bool SetDuration(int64_t nDuration);
    virtual bool SetDisplayDuration(int64_t nDuration);
    // The end message for a file.
    virtual bool WriteEnd(CMidiFileHelper& file, MidiTimeType nType) const = 0;

    int64_t GetDuration() const { return m_nDuration; }
    int64_t GetDisplayDuration() const { return m_nDisplayDuration; }
    int64_t GetDuration(MidiTimeType nType) const
    {
        return nType == kMidiDisplayTime ? m_nDisplayDuration : m_nDuration;
    }
    bool SetDurations(int64_t nDuration, int64_t nDisplayDuration);
    uint32_t GetEndStatus() const { return m_nEndStatus; }
    CMidiDurationEndEvent* GetEnd() const { return m_pEnd; }
    // Takes the end event out of its measure and deletes it.
    void RemoveEnd();
    // A new end event with a fresh id, timed to this event's end, neither inserted nor attached;
    // none outside a measure of a document.
    CMidiDurationEndEvent* CreateEnd();
    // Attaches the end event: timed to this event's end and filed right after it.
    void SetEnd(CMidiDurationEndEvent* pEnd);
    // Sets offset and duration even when unchanged.
    void ForceUpdateEndEvent(int64_t nTime, int64_t nDuration);
    // Both lengths of an event whose own end lies in its measure and keeps it: the end is timed
    // anew and filed after the event once, without the checks that make or drop an end.
    void SetLengthsKeepingEnd(int64_t nDuration);

protected:
    void SetEndStatus(uint32_t nStatus) { m_nEndStatus = nStatus; }
    // Forgets the end event without deleting it; the end event calls it when it goes.
    friend class CMidiDurationEndEvent;
    void ForgetEnd() { m_pEnd = nullptr; }
    // Files the end event right after this event when both share a measure.
    void SortEndAfterThis();

private:
    uint32_t m_nEndStatus = kNoteOff;
    CMidiDurationEndEvent* m_pEnd = nullptr;
    int64_t m_nDuration = 0;
    int64_t m_nDisplayDuration = 0;
};

// Final, so that its owner's changes of length set its times without a virtual call.
class CMidiDurationEndEvent final : public CMidiTrackEvent
{
public:
    static constexpr uint32_t kEventClass = kDurationEndClass;
    uint32_t GetEventClasses() const override { return CMidiTrackEvent::GetEventClasses() | kEventClass; }
    CMidiDurationEndEvent(uint32_t id, CMidiDurationEvent* pOwner, uint32_t nStatus);
    // The owner forgets it.
    ~CMidiDurationEndEvent() override;

    int GetNumMessages() const override;
    // The owner's end message: its message -n.
    uint32_t GetStatus(int nMessage) const override;
    uint32_t GetShortMessage(int nMessage) const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    bool IsEventVisible(MidiTimeType nType) const override;
    // Edits go to the first note of the owner's chain; a time edit becomes its duration.
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;

    CMidiDurationEvent* GetOwner() const { return m_pOwner; }
    void SetOwner(CMidiDurationEvent* pOwner) { m_pOwner = pOwner; }
    // The note the end was made for, when a split moved it to the chain's last note.
    CMidiDurationEvent* GetOrigin() const { return m_pOrigin; }
    void SetOrigin(CMidiDurationEvent* pOrigin) { m_pOrigin = pOrigin; }

private:
    CMidiDurationEvent* m_pOwner;
    CMidiDurationEvent* m_pOrigin = nullptr;
};

} // namespace vq
