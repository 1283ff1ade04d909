#pragma once
// The meta events that carry values rather than texts: raw data blocks (sequencer-specific and
// every type no other class takes), numbers (sequence number, channel and port prefix), the
// SMPTE offset and the key signature. Each reads and writes its own body; an event with a score
// symbol hands every change to the symbol, one without records a MIDI atom.

#include "MIDI/Events/MidiMetaEvent.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMeasure;

class CMidiMetaData : public CMidiMetaEvent
{
public:
    CMidiMetaData(uint32_t id, int nType);

    CMidiTrackEvent* Clone() const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    bool Read(int nLength, CMidiFileHelper& file) override;
    std::vector<uint8_t> GetMetaData() const override { return m_data; }
    void SetMetaData(const std::vector<uint8_t>& bytes) override { m_data = bytes; }

    const std::vector<uint8_t>& GetData() const { return m_data; }
    void SetData(const std::vector<uint8_t>& bytes) { m_data = bytes; }
    void OpChangeData(CScoreOperator* pOperator, const std::vector<uint8_t>& bytes);
    static CMidiMetaData* OpInsert(CScoreOperator* pOperator, int nType, CMidiMeasure* pMeasure, int64_t nOffset,
                                   const std::vector<uint8_t>& bytes);

private:
    std::vector<uint8_t> m_data;
};

class CMidiMetaNumber : public CMidiMetaEvent
{
public:
    // A length above 0 is taken; otherwise the type decides it: 1 for the prefixes, 2 for the
    // sequence number, 4 for any other type.
    CMidiMetaNumber(uint32_t id, int nLength, int nType);

    CMidiTrackEvent* Clone() const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    // A body shorter than the length, or fewer bytes left, fails and consumes nothing.
    bool Read(int nLength, CMidiFileHelper& file) override;

    int GetLength() const { return m_nLength; }
    uint32_t GetValue() const { return m_nValue; }
    void SetValue(uint32_t nValue) { m_nValue = nValue; }
    void OpChangeValue(CScoreOperator* pOperator, uint32_t nValue);
    static CMidiMetaNumber* OpInsert(CScoreOperator* pOperator, MidiMetaEventType nType, CMidiMeasure* pMeasure,
                                     int64_t nOffset, uint32_t nValue);

private:
    int32_t m_nLength;
    uint32_t m_nValue = 0;
};

// Hours, minutes, seconds, frames and fractional frames, in the order of the file.
struct CMidiMetaSMPTEOffset
{
    uint8_t nHours = 0;
    uint8_t nMinutes = 0;
    uint8_t nSeconds = 0;
    uint8_t nFrames = 0;
    uint8_t nFractionalFrames = 0;

    bool operator==(const CMidiMetaSMPTEOffset&) const = default;
};

class CMidiMetaSMPTE : public CMidiMetaEvent
{
public:
    explicit CMidiMetaSMPTE(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    int GetParamCount() const override { return 10; }
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamName(int nIndex) const override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    bool Read(int nLength, CMidiFileHelper& file) override;

    const CMidiMetaSMPTEOffset& GetOffset() const { return m_offset; }
    void SetOffset(const CMidiMetaSMPTEOffset& offset) { m_offset = offset; }
    void OpChangeOffset(CScoreOperator* pOperator, const CMidiMetaSMPTEOffset& offset);
    static CMidiMetaSMPTE* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                    const CMidiMetaSMPTEOffset& offset);

private:
    CMidiMetaSMPTEOffset m_offset;
};

class CMidiMetaKeySignature : public CMidiMetaEvent
{
public:
    static constexpr uint32_t kEventClass = kKeySignatureClass;
    uint32_t GetEventClasses() const override { return CMidiMetaEvent::GetEventClasses() | kEventClass; }
    enum Tonality : int32_t
    {
        kMajor = 0,
        kMinor = 1,
    };
    static constexpr int kMaxAccidentals = 7;
    // The score's key-signature kinds.
    static constexpr int kScoreFlats = 32;
    static constexpr int kScoreSharps = 128;

    explicit CMidiMetaKeySignature(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    int GetParamCount() const override { return 7; }
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamName(int nIndex) const override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    bool Read(int nLength, CMidiFileHelper& file) override;

    int GetKey() const { return m_nKey; }
    // Kept within seven flats and seven sharps.
    void SetKey(int nKey);
    Tonality GetTonality() const { return m_nTonality; }
    // A file's other tonality bytes are kept as they are.
    void SetTonality(Tonality nTonality) { m_nTonality = nTonality; }
    void OpChangeKey(CScoreOperator* pOperator, int nKey);
    void OpChangeTonality(CScoreOperator* pOperator, int nTonality);
    void OpChangeData(CScoreOperator* pOperator, int nKey, int nTonality);
    static CMidiMetaKeySignature* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset, int nKey,
                                           int nTonality);
    // The score measure's key signature for a key: the count and the kind (flats for 0 and below).
    static void SetScoreKeySignature(CScoreOperator* pOperator, CMeasure* pMeasure, int nKey);

private:
    int32_t m_nKey = 0;
    Tonality m_nTonality = kMajor;
};

} // namespace vq
