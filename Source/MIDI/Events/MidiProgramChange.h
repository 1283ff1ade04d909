#pragma once
// A program change. A default program change carries no program of its own: it stands for its
// instrument's program, and setting its program sets the instrument's.

#include "MIDI/Events/MidiEvent.h"

namespace vq {

class CMidi;
class CMidiTrack;
class CProgramChangeChunk;

class CMidiProgramChange : public CMidiEvent
{
public:
    static constexpr uint32_t kEventClass = kProgramChangeClass;
    uint32_t GetEventClasses() const override { return CMidiEvent::GetEventClasses() | kEventClass; }
    explicit CMidiProgramChange(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    uint32_t GetShortMessage(int nMessage) const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    bool Read(CMidiFileHelper& file) override;
    int GetVoiceOrChannel() const override;
    CString GetEventDescription() const override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamName(int nIndex) const override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    // A default program change of a staff's track stays.
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;

    // The instrument's program for a default program change (0 without an instrument).
    uint8_t GetInstrumentType() const;
    void SetInstrumentType(uint8_t nProgram);
    bool IsDefault() const { return m_bDefault; }
    void SetDefault(bool bDefault) { m_bDefault = bDefault; }
    CProgramChangeChunk* GetCorrespondingScoreProgramChange() const;
    void SetCorrespondingScoreProgramChange(CProgramChangeChunk* pChunk);

    void OpChangeInstrumentKind(CScoreOperator* pOperator, int nProgram);
    static CMidiProgramChange* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument,
                                        int64_t nOffset, bool bDefault, uint8_t nProgram);
    // The track's program change exactly at the absolute time, with the operator handed back
    // null; otherwise a step "Insert midi event" is begun on the model's operator (handed back)
    // and left open for the caller, and a program change with the instrument and program in
    // force at the time goes in there. Null when there is none to edit.
    static CMidiProgramChange* GetForTime(CMidi* pMidi, CMidiTrack* pTrack, int nVoice, CScoreOperator*& pOperator,
                                          int64_t nTime, bool* pCreated);

private:
    // The program name in the list's set; empty without instrument or list and for drums.
    CString GetProgramName() const;

    uint8_t m_nProgram = 0;
    bool m_bDefault = false;
};

} // namespace vq
