#pragma once
// The base of the channel events: an event that plays on a channel of a device through the
// instrument it points to. It counts itself as a user of that instrument, in the instrument and
// in the tables of its track; a note-on counts as a note as well.

#include "MIDI/MidiTrackEvent.h"

namespace vq {

class CMidiInstrument;

class CMidiEvent : public CMidiTrackEvent
{
public:
    explicit CMidiEvent(uint32_t id);
    // Releases the instrument.
    ~CMidiEvent() override;

    CMidiInstrument* GetInstrument() const { return m_pInstrument; }
    // Moves the usage counts from the former instrument to the new one and has the document
    // assign its instruments again.
    virtual void SetInstrument(CMidiInstrument* pInstrument);
    // The instrument's channel; -1 without one.
    virtual int GetVoiceOrChannel() const;
    // The data bytes of the event, after its status byte.
    virtual bool Read(CMidiFileHelper& file) = 0;

    // With an instrument: its device in bits 24 to 31, the kind and the instrument's channel.
    uint32_t GetStatus(int nMessage) const override;
    // The low three bytes of every message, a zero delta between them.
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;

    bool IsNoteKind() const { return GetEventType() == kNoteOn; }

private:
    // Takes one use from the instrument or gives it one, in the instrument and in the track.
    void CountUse(CMidiInstrument* pInstrument, int nStep);

    CMidiInstrument* m_pInstrument = nullptr;
};

// A control change: a controller number and its value, 14 bits for the coarse controllers below
// 32 (the fine part in the low 7 bits) and 7 bits for the others.
class CMidiControlEvent : public CMidiEvent
{
public:
    static constexpr int kCoarseControllers = 32;
    static constexpr int kSustainController = 64;

    explicit CMidiControlEvent(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    int GetSubType() const override { return m_nNumber; }
    uint32_t GetShortMessage(int nMessage) const override;
    bool Read(CMidiFileHelper& file) override;

    int GetControllerNumber() const { return m_nNumber; }
    void SetControllerNumber(int nNumber) { m_nNumber = nNumber; }
    int GetValue() const { return m_nValue; }
    // Masked to the controller's width.
    void SetValue(int nValue);
    bool IsMSB() const { return m_nNumber < kCoarseControllers; }

private:
    int32_t m_nNumber = -1;
    int32_t m_nValue = 0;
};

} // namespace vq
