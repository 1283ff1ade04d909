#pragma once
// System-exclusive messages (0xF0) and, derived from them, system-common and real-time messages
// and continued system-exclusive packets (0xF7 in a file): a kind and the data bytes. Neither is
// sent as a short message; both go to and come from files and the event list as raw bytes.

#include "MIDI/Events/MidiTrackEvent.h"

#include <cstdint>
#include <vector>

namespace vq {

class CSysExEvChunk;

class CMidiSysExEvent : public CMidiTrackEvent
{
public:
    static constexpr uint32_t kEventClass = kSysExClass;
    uint32_t GetEventClasses() const override { return CMidiTrackEvent::GetEventClasses() | kEventClass; }
    enum MidiSysExType : int32_t
    {
        kSystemExclusive = 0xF0,
        kTimeCode = 0xF1,
        kSongPosition = 0xF2,
        kSongSelection = 0xF3,
        kTuneRequest = 0xF6,
        kEndOfExclusive = 0xF7,
    };

    explicit CMidiSysExEvent(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    int GetSubType() const override { return m_nKind; }
    int GetNumMessages() const override { return 0; }
    uint32_t GetStatus(int) const override { return static_cast<uint32_t>(m_nKind); }
    uint32_t GetShortMessage(int) const override { return 0; }
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    // The count is checked against the bytes that remain before anything is allocated.
    virtual bool Read(int nCount, CMidiFileHelper& file);
    virtual std::vector<uint8_t> GetSysExData() const { return m_data; }
    virtual void SetSysExData(const std::vector<uint8_t>& bytes) { m_data = bytes; }

    int GetKind() const { return m_nKind; }
    void SetKind(int nKind) { m_nKind = nKind; }
    const std::vector<uint8_t>& GetData() const { return m_data; }
    void SetData(const std::vector<uint8_t>& bytes) { m_data = bytes; }
    // The data ends with the end-of-exclusive byte.
    bool IsEnded() const;
    static CString GetKindName(int nKind);

    CSysExEvChunk* GetCorrespondingScoreSysEx() const;
    void SetCorrespondingScoreSysEx(CSysExEvChunk* pChunk);
    void OpChangeData(CScoreOperator* pOperator, const std::vector<uint8_t>& bytes);
    void OpUpdateScoreChunk(CScoreOperator* pOperator);
    static CMidiSysExEvent* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                     const std::vector<uint8_t>& bytes);

protected:
    CMidiSysExEvent(uint32_t id, uint32_t nStatus, int nKind);
    // Through the score symbol when the measure has a score measure, else MIDI-side.
    static CMidiSysExEvent* OpInsertEvent(CScoreOperator* pOperator, int nKind, CMidiMeasure* pMeasure, int64_t nOffset,
                                          const std::vector<uint8_t>& bytes);

private:
    int32_t m_nKind;
    std::vector<uint8_t> m_data;
};

class CMidiSysCommon : public CMidiSysExEvent
{
public:
    CMidiSysCommon(uint32_t id, int nKind);

    CMidiTrackEvent* Clone() const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    // The packet's first byte becomes the kind.
    bool Read(int nCount, CMidiFileHelper& file) override;
    // The kind byte and the data.
    std::vector<uint8_t> GetSysExData() const override;
    // An empty array changes nothing.
    void SetSysExData(const std::vector<uint8_t>& bytes) override;

    // Data bytes the kind carries by the MIDI standard.
    int GetDataBytes() const;
    static CMidiSysCommon* OpInsert(CScoreOperator* pOperator, int nKind, CMidiMeasure* pMeasure, int64_t nOffset,
                                    const std::vector<uint8_t>& bytes);
};

} // namespace vq
