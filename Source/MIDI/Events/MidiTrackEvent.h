#pragma once
// The base of every event that lives in a MIDI measure: its status, the time at which it plays
// and the time at which notation shows it (both offsets from the start of its measure's system),
// the measure that holds it, the note group that added it automatically and the rectangles the
// graphic views drew for it. Its virtual operations are the protocol through which measures,
// playback, the event list, the file writer and the conversions treat every event alike.

#include "MIDI/Model/MidiObject.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vq {

class CMidi;
class CMidiFileHelper;
class CMidiMeasure;
class CMidiNoteGroup;
class CMidiParam;
class CMidiRect;
class CMidiTrack;
class CScoreOperator;

// Which of an event's two times an operation means.
enum MidiTimeType : int32_t
{
    kMidiPlayTime = 0,
    kMidiDisplayTime = 1,
};

class CMidiTrackEvent : public CMidiObject
{
public:
    enum MidiEventType : uint32_t
    {
        kNoteOff = 0x80,
        kNoteOn = 0x90,
        kKeyPressure = 0xA0,
        kControlChange = 0xB0,
        kProgramChange = 0xC0,
        kChannelPressure = 0xD0,
        kPitchBend = 0xE0,
        kSysEx = 0xF0,
        kSysCommon = 0xF7,
        kMeta = 0xFF,
    };
    // The columns of the event list.
    enum ParamIndex : int
    {
        kParamStatus = 0,
        kParamChannel = 1,
        kParamTime = 2,
        kParamDuration = 3,
        kParamPitch = 4,
        kParamP1 = 5,
    };
    // "Change note start time", the operation of a time edited in the event list.
    static constexpr uint32_t kChangeTimeOperationID = 44152;
    // The classes the reading, writing and playing of a model ask an event whether it is, a bit
    // each: an event answers the bits of its class and of those of its bases that have one.
    enum EventClass : uint32_t
    {
        kChannelEventClass = 1u << 0,
        kControlEventClass = 1u << 1,
        kNoteClass = 1u << 2,
        kDurationEndClass = 1u << 3,
        kProgramChangeClass = 1u << 4,
        kPitchBendClass = 1u << 5,
        kChannelPressureClass = 1u << 6,
        kKeyPressureClass = 1u << 7,
        kSysExClass = 1u << 8,
        kMetaClass = 1u << 9,
        kEndOfTrackClass = 1u << 10,
        kTrackNameClass = 1u << 11,
        kInstrumentNameClass = 1u << 12,
        kLyricClass = 1u << 13,
        kTempoClass = 1u << 14,
        kTimeSignatureClass = 1u << 15,
        kKeySignatureClass = 1u << 16,
    };

    explicit CMidiTrackEvent(uint32_t id);
    // Leaves the rectangles of the views without an event.
    ~CMidiTrackEvent() override;
    CMidiTrackEvent(const CMidiTrackEvent&) = delete;
    CMidiTrackEvent& operator=(const CMidiTrackEvent&) = delete;

    // A detached copy with the same id; none for a kind that is not copied.
    virtual CMidiTrackEvent* Clone() const { return nullptr; }
    // The EventClass bits of the event, which MidiEventCast asks.
    virtual uint32_t GetEventClasses() const { return 0; }
    // The controller number, meta type or system kind; 0 for other events.
    virtual int GetSubType() const { return 0; }
    virtual bool HasDuration() const { return false; }
    virtual CMidiTrackEvent* GetMainEvent() { return this; }
    virtual bool SetTime(int64_t nOffset);
    virtual bool SetDisplayTime(int64_t nOffset);
    // Enters the measure, which files it and counts its instrument; false when it is already the
    // event's measure. The event must have left its former measure first.
    virtual bool InsertSelfToMeasure(CMidiMeasure* pMeasure);
    // False, and nothing deleted, for a measure that is not the event's own.
    virtual bool RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete);
    virtual int GetNumMessages() const { return 1; }
    virtual uint32_t GetStatus(int nMessage) const;
    virtual uint32_t GetShortMessage(int nMessage) const = 0;
    virtual CString GetEventDescription() const { return CString(); }
    virtual bool Write(CMidiFileHelper& file, MidiTimeType nType) const = 0;
    // An event added by a note group plays but notation does not show it.
    virtual bool IsEventVisible(MidiTimeType nType) const;
    virtual int GetParamCount() const { return 6; }
    // The editable parameter of a column; none for a column the event does not edit.
    virtual std::unique_ptr<CMidiParam> GetParam(int nIndex);
    virtual bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam);
    virtual CString GetParamName(int nIndex) const;
    virtual CString GetParamString(int nIndex, MidiTimeType nType) const;
    virtual void RepairInstrumentsAfterMove(CScoreOperator*) {}
    virtual void OpChangeTime(CScoreOperator* pOperator, int64_t nAbsTime);
    virtual void OpRemove(CScoreOperator* pOperator);
    virtual CMidiTrackEvent* OpInsertCopy(CScoreOperator*, CMidiMeasure*, int64_t) { return nullptr; }

    // The kind of the event, a MidiEventType, without channel or device.
    uint32_t GetEventType() const { return m_nStatus; }
    int64_t GetTime() const { return m_nTime; }
    int64_t GetDisplayTime() const { return m_nDisplayTime; }
    int64_t GetTime(MidiTimeType nType) const { return nType == kMidiDisplayTime ? m_nDisplayTime : m_nTime; }
    // Calls SetTime, then SetDisplayTime, so that subclasses see both.
    bool SetTimes(int64_t nOffset, int64_t nDisplayOffset);
    CMidiMeasure* GetMeasure() const { return m_pMeasure; }
    CMidiTrack* GetTrack() const;
    CMidi* GetMidi() const;
    // Only for an event in a measure.
    int64_t GetAbsTime() const;
    // 0 outside a measure.
    int64_t GetAbsDisplayTime() const;
    int64_t GetAbsTime(MidiTimeType nType) const
    {
        return nType == kMidiDisplayTime ? GetAbsDisplayTime() : GetAbsTime();
    }
    CMidiNoteGroup* GetAutomaticOwner() const { return m_pAutomaticOwner; }
    void SetAutomaticOwner(CMidiNoteGroup* pGroup) { m_pAutomaticOwner = pGroup; }

    void SetViewRect(const void* pView, CMidiRect* pRect);
    void RemoveViewRect(const void* pView, CMidiRect* pRect);
    CMidiRect* GetViewRect(const void* pView) const;
    void ClearViewRects();

    static CString GetEventName(int nStatus);
    void ReorderScoreVoices(CScoreOperator* pOperator);
    void RearrangeScorePages();

    // The insertion step every event class shares for a measure without score measure: a new
    // event of the status with a fresh id at the offset, undoable when the operator keeps a
    // history; the new event when it is of the class.
    template <class T>
    static T* OpInsertNewEvent(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset, uint32_t nStatus,
                               int nSubType, bool bEndOfTrack = false)
    {
        return dynamic_cast<T*>(OpInsertNewEventOf(pOperator, pMeasure, nOffset, nStatus, nSubType, bEndOfTrack));
    }

protected:
    void SetStatus(uint32_t nStatus) { m_nStatus = nStatus; }
    // Clears the measure without touching its list; the measure's removal calls it.
    friend class CMidiMeasure;
    void SetMeasureDirect(CMidiMeasure* pMeasure) { m_pMeasure = pMeasure; }

private:
    // The end of track is inserted without switching off the measure's repeat and without
    // bringing the end of track up to date.
    static CMidiTrackEvent* OpInsertNewEventOf(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                               uint32_t nStatus, int nSubType, bool bEndOfTrack);

    uint32_t m_nStatus = 0;
    int64_t m_nTime = 0;
    int64_t m_nDisplayTime = 0;
    CMidiNoteGroup* m_pAutomaticOwner = nullptr;
    // The shape of each view that shows the event. Only the graphic views draw an event, so the
    // list is made at the first (the events of a file read or a score's mirror carry none); a
    // view or two, so a short list, whose room a view's rebuild takes again instead of freeing
    // and allocating a node per event.
    std::unique_ptr<std::vector<std::pair<const void*, CMidiRect*>>> m_pViewRects;
    CMidiMeasure* m_pMeasure = nullptr;
};

// The event as a T, or null: a dynamic_cast for the classes with an EventClass bit, at the cost of
// one virtual call. A cast compares type names through the class graph, and these casts run for
// every event that a file read, a save or a playback takes.
template <class T, class E>
std::conditional_t<std::is_const_v<E>, const T*, T*> MidiEventCast(E* pEvent)
{
    static_assert(std::is_base_of_v<CMidiTrackEvent, T> && std::is_base_of_v<CMidiTrackEvent, std::remove_const_t<E>>);
    // A class answers its own bit: one that only inherits GetEventClasses would pass for its base.
    static_assert(std::is_same_v<decltype(&T::GetEventClasses), uint32_t (T::*)() const>,
                  "MidiEventCast needs a class with an EventClass bit of its own");
    using Result = std::conditional_t<std::is_const_v<E>, const T*, T*>;
    return pEvent && (pEvent->GetEventClasses() & T::kEventClass) ? static_cast<Result>(pEvent) : nullptr;
}

} // namespace vq
