#pragma once
// The base of the channel events: an event that plays on a channel of a device through the
// instrument it points to. It counts itself as a user of that instrument, in the instrument and
// in the tables of its track; a note-on counts as a note as well.

#include "MIDI/Events/MidiTrackEvent.h"

#include <initializer_list>

namespace vq {

class CMidiInstrument;
class IControlChange;

class CMidiEvent : public CMidiTrackEvent
{
public:
    static constexpr uint32_t kEventClass = kChannelEventClass;
    uint32_t GetEventClasses() const override { return CMidiTrackEvent::GetEventClasses() | kEventClass; }
    explicit CMidiEvent(uint32_t id);
    // Releases the instrument.
    ~CMidiEvent() override;

    CMidiInstrument* GetInstrument() const { return m_pInstrument; }
    // Moves the usage counts from the former instrument to the new one and has the document
    // assign its instruments again.
    virtual void SetInstrument(CMidiInstrument* pInstrument);
    // The instrument's channel; -1 without one.
    virtual int GetVoiceOrChannel() const;
    // The data bytes of the event, after its status byte; false, with the event's values left
    // as they were, when the buffer holds too few.
    virtual bool Read(CMidiFileHelper& file) = 0;
    // Only on the score side: the voice of the score partner changes.
    virtual void OpChangeVoice(CScoreOperator* pOperator, int nVoice);
    // Gives the event the document's instrument for the channel, made when there is none.
    virtual void OpChangeChannel(CScoreOperator* pOperator, int nChannel);
    virtual void OpChangeInstrument(CScoreOperator* pOperator, CMidiInstrument* pInstrument);

    // With an instrument: its device in bits 24 to 31, the kind and the instrument's channel.
    uint32_t GetStatus(int nMessage) const override;
    // The low three bytes of every message, a zero delta between them.
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void RepairInstrumentsAfterMove(CScoreOperator* pOperator) override;
    // The instrument goes first, so that undo gives it back to the re-created event.
    void OpRemove(CScoreOperator* pOperator) override;

    bool IsNoteKind() const { return GetEventType() == kNoteOn; }
    // The instrument without the document's assignment update: a note moves its whole chain first.
    void SetInstrumentDirect(CMidiInstrument* pInstrument);

protected:
    // Changes the voice (on the score side) or the channel for the event-list column of both.
    bool SetVoiceOrChannelParam(CScoreOperator* pOperator, CMidiParam* pParam, bool bScoreSide);
    // The value of a numeric parameter; false for any other.
    static bool GetNumericValue(const CMidiParam* pParam, int64_t& nValue);
    // Writes the status byte the instrument gives and the data bytes.
    bool WriteStatusAndBytes(CMidiFileHelper& file, std::initializer_list<uint8_t> data) const;

private:
    // Takes one use from the instrument or gives it one, in the instrument and in the track.
    void CountUse(CMidiInstrument* pInstrument, int nStep);

    CMidiInstrument* m_pInstrument = nullptr;
};

// A control change: a controller number and its value, 14 bits for the coarse controllers below
// 32 (the fine part in the low 7 bits) and 7 bits for the others. Only the coarse part is sent
// and written: one message per event.
class CMidiControlEvent : public CMidiEvent
{
public:
    static constexpr uint32_t kEventClass = kControlEventClass;
    uint32_t GetEventClasses() const override { return CMidiEvent::GetEventClasses() | kEventClass; }
    static constexpr int kCoarseControllers = 32;
    static constexpr int kVolumeController = 7;
    static constexpr int kSustainController = 64;
    static constexpr int kControllerNames = 128;
    static constexpr uint32_t kFirstNameID = 20580;

    explicit CMidiControlEvent(uint32_t id);
    // Leaves the score symbol's list of mirrors.
    ~CMidiControlEvent() override;

    CMidiTrackEvent* Clone() const override;
    int GetSubType() const override { return m_nNumber; }
    // A controller below 32 with a fine part sends and writes it as a second message: written
    // coarse only, a file's fine part would be lost on the first save.
    int GetNumMessages() const override;
    uint32_t GetShortMessage(int nMessage) const override;
    // The volume of a muted instrument is written as 0; it plays its own value.
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    bool Read(CMidiFileHelper& file) override;
    int GetVoiceOrChannel() const override;
    void OpChangeVoice(CScoreOperator* pOperator, int nVoice) override;
    void OpChangeTime(CScoreOperator* pOperator, int64_t nAbsTime) override;
    // Without a score partner the number and value are recorded as -1 and 0 first, so that undo
    // gives them back to the re-created event.
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    int GetParamCount() const override { return IsMSB() ? 7 : 6; }
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamName(int nIndex) const override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;

    int GetControllerNumber() const { return m_nNumber; }
    void SetControllerNumber(int nNumber) { m_nNumber = nNumber; }
    int GetValue() const { return m_nValue; }
    // Masked to the controller's width.
    void SetValue(int nValue);
    // The coarse part of a 14-bit value, clearing the fine part; 0 for the others.
    void SetMSBValue(uint8_t nValue);
    // The fine part of a 14-bit value, the coarse part kept; the value of the others.
    void SetLSBValue(uint8_t nValue);
    void SetSwitchValue(bool bOn) { SetValue(bOn ? 127 : 0); }
    // The value as the list shows it: the coarse part below 32, the 7 bits from 32 on.
    int GetDisplayValue() const;
    bool IsMSB() const { return m_nNumber < kCoarseControllers; }
    bool IsLSB() const { return m_nNumber >= kCoarseControllers; }
    // The number is clamped to the 128 controllers.
    static CString GetControllerName(int nNumber);

    IControlChange* GetCorrespondingScoreControl() const { return m_pScoreControl; }
    int GetCorrespondingScoreControlIndex() const { return m_nScoreControlIndex; }
    void SetCorrespondingScoreControl(IControlChange* pControl, int nIndex);

    void OpChangeControl(CScoreOperator* pOperator, int nNumber, int nValue);
    static CMidiControlEvent* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument,
                                       int64_t nOffset, int nNumber, int nValue);

private:
    // The value through the score partner or the atom, when it differs.
    void OpApplyValue(CScoreOperator* pOperator, int nValue);

    int32_t m_nNumber = -1;
    int32_t m_nValue = 0;
    IControlChange* m_pScoreControl = nullptr;
    int32_t m_nScoreControlIndex = -1;
};

} // namespace vq
