#pragma once
// Channel pressure and polyphonic key pressure: a pressure on a channel, and for key pressure on
// one key of it. In a score's mirror each is linked to its pressure symbol, and its edits go
// there.

#include "MIDI/Events/MidiEvent.h"

namespace vq {

class CChanPressureChunk;
class CKeyPressureChunk;

class CMidiChannelPressure : public CMidiEvent
{
public:
    static constexpr uint32_t kEventClass = kChannelPressureClass;
    uint32_t GetEventClasses() const override { return CMidiEvent::GetEventClasses() | kEventClass; }
    explicit CMidiChannelPressure(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    uint32_t GetShortMessage(int nMessage) const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    bool Read(CMidiFileHelper& file) override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamName(int nIndex) const override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    // Records the pressure first, so that undo gives it back to the re-created event.
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;

    int GetPressure() const { return m_nPressure; }
    void SetPressure(int nPressure) { m_nPressure = nPressure; }
    CChanPressureChunk* GetCorrespondingScoreChanPressure() const;
    void SetCorrespondingScoreChanPressure(CChanPressureChunk* pChunk);

    void OpChangePressure(CScoreOperator* pOperator, int nPressure);
    static CMidiChannelPressure* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure,
                                          CMidiInstrument* pInstrument, int64_t nOffset, int nPressure);

protected:
    // The status and field defaults of a derived kind.
    CMidiChannelPressure(uint32_t id, uint32_t nStatus);
    // The score symbol removes itself and this event with it; false without one.
    bool OpRemoveScorePartner(CScoreOperator* pOperator);

private:
    int32_t m_nPressure = 0;
};

class CMidiKeyPressure : public CMidiChannelPressure
{
public:
    static constexpr uint32_t kEventClass = kKeyPressureClass;
    uint32_t GetEventClasses() const override { return CMidiChannelPressure::GetEventClasses() | kEventClass; }
    explicit CMidiKeyPressure(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    uint32_t GetShortMessage(int nMessage) const override;
    // The key is written transposed, as it sounds.
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    bool Read(CMidiFileHelper& file) override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;

    int GetPitch() const { return m_nKey; }
    // Clamped to 0..127; the stored key.
    int SetPitch(int nKey);
    // The key plus the instrument's transposition, unclamped.
    int GetTransposedPitch() const;
    CKeyPressureChunk* GetCorrespondingScoreKeyPressure() const;
    void SetCorrespondingScoreKeyPressure(CKeyPressureChunk* pChunk);

    void OpChangePitch(CScoreOperator* pOperator, int nKey);
    void OpChangePressure(CScoreOperator* pOperator, int nPressure);
    static CMidiKeyPressure* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument,
                                      int64_t nOffset, int nPressure, int nKey);

private:
    int32_t m_nKey = 0;
};

} // namespace vq
