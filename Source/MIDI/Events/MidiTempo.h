#pragma once
// The two meta events that playback follows: the tempo (microseconds per quarter note), which a
// score tempo symbol may own, and the time signature, a marker whose values live in its MIDI
// system. Both sit in the tempo measure of their system and each sends one word to the timer.

#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Model/MidiSystem.h"

#include <cstdint>

namespace vq {

class ITempoChange;

// The timer's word for a command of the type with 24 bits of data.
constexpr uint32_t FormatMidiGeneralMessage(uint32_t nType, uint32_t nData)
{
    return (nType << 24) + (nData & 0xFFFFFF);
}

class CMidiTempo : public CMidiMetaEvent
{
public:
    static constexpr uint32_t kEventClass = kTempoClass;
    uint32_t GetEventClasses() const override { return CMidiMetaEvent::GetEventClasses() | kEventClass; }
    static constexpr int64_t kDefaultTempo = 500000;
    static constexpr int64_t kMicrosecondsPerMinute = 60000000;
    static constexpr uint32_t kTempoMessage = 137;

    explicit CMidiTempo(uint32_t id);
    // A default tempo event tells its model that it goes.
    ~CMidiTempo() override;

    CMidiTrackEvent* Clone() const override;
    // Into the tempo measure of the measure's system.
    bool InsertSelfToMeasure(CMidiMeasure* pMeasure) override;
    bool RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete) override;
    int GetNumMessages() const override { return 1; }
    uint32_t GetShortMessage(int nMessage) const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamName(int nIndex) const override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void OpChangeTime(CScoreOperator* pOperator, int64_t nAbsTime) override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    bool Read(int nLength, CMidiFileHelper& file) override;

    int64_t GetTempo() const { return m_nTempo; }
    void SetTempo(int64_t nTempo) { m_nTempo = nTempo; }
    // 0 outside 1..60000000; the stored tempo.
    int64_t SetBPM(long nBPM);
    uint32_t GetBPM() const;
    static long BPMToMidiTempo(long n);
    static long MidiTempoToBPM(long n);

    ITempoChange* GetCorrespondingScoreTempo() const;
    void SetCorrespondingScoreTempo(ITempoChange* pTempo);
    void OpChangeTempo(CScoreOperator* pOperator, int64_t nTempo);
    static CMidiTempo* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset, int64_t nTempo);

    // The model whose default tempo event this is, told when the event goes.
    void SetDefaultOf(CMidi* pMidi) { m_pDefaultOf = pMidi; }
    CMidi* GetDefaultOf() const { return m_pDefaultOf; }

private:
    int64_t m_nTempo = kDefaultTempo;
    CMidi* m_pDefaultOf = nullptr;
};

class CMidiTimeSignature : public CMidiMetaEvent
{
public:
    static constexpr uint32_t kEventClass = kTimeSignatureClass;
    uint32_t GetEventClasses() const override { return CMidiMetaEvent::GetEventClasses() | kEventClass; }
    static constexpr uint32_t kSignatureMessage = 147;
    // Denominators above 2 to the 6th are kept to it, so that no shift goes past the byte and no
    // denominator 0 reaches the systems.
    static constexpr int kMaxDenominatorPower = 6;

    explicit CMidiTimeSignature(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    // Always at the start of its system.
    bool SetTime(int64_t nOffset) override;
    bool SetDisplayTime(int64_t nOffset) override;
    bool InsertSelfToMeasure(CMidiMeasure* pMeasure) override;
    bool RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete) override;
    int GetNumMessages() const override { return 1; }
    uint32_t GetShortMessage(int nMessage) const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    int GetParamCount() const override { return 9; }
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamName(int nIndex) const override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    // A numerator of 0 fails; the denominator power is kept to 6.
    bool Read(int nLength, CMidiFileHelper& file) override;

    // The system's values; 4/4, 120 clocks and 8 thirty-seconds outside a system.
    CMidiTimeSignatureData GetSignature() const;
    void OpChangeSignature(CScoreOperator* pOperator, const CMidiTimeSignatureData& data);
    static CMidiTimeSignature* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                        const CMidiTimeSignatureData& data);
    // The floor of log2 of the denominator; 0 below 2.
    static int GetDenominatorPower(int nDenominator);

private:
    CMidiSystem* GetSystem() const;
};

} // namespace vq
