#pragma once
// The non-sounding events of a MIDI file (status 0xFF): the meta type names the kind, and each
// kind knows its body bytes. The end of track is the one every track keeps after its events.

#include "MIDI/Events/MidiTrackEvent.h"

#include <functional>
#include <memory>

#include <vector>

namespace vq {

class CAtomOperation;
class CMetaEvChunk;

class CMidiMetaEvent : public CMidiTrackEvent
{
public:
    static constexpr uint32_t kEventClass = kMetaClass;
    uint32_t GetEventClasses() const override { return CMidiTrackEvent::GetEventClasses() | kEventClass; }
    enum MidiMetaEventType : int32_t
    {
        kSequenceNumber = 0x00,
        kText = 0x01,
        kCopyright = 0x02,
        kTrackName = 0x03,
        kInstrumentName = 0x04,
        kLyric = 0x05,
        kMarker = 0x06,
        kCuePoint = 0x07,
        kProgramName = 0x08,
        kDeviceName = 0x09,
        kChannelPrefix = 0x20,
        kPortPrefix = 0x21,
        kEndOfTrack = 0x2F,
        kTempo = 0x51,
        kSMPTEOffset = 0x54,
        kTimeSignature = 0x58,
        kKeySignature = 0x59,
        kSequencerSpecific = 0x7F,
    };

    CMidiMetaEvent(uint32_t id, int nType);

    int GetSubType() const override { return m_nType; }
    int GetNumMessages() const override { return 0; }
    uint32_t GetShortMessage(int) const override { return 0; }
    CString GetParamName(int nIndex) const override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    // The body of the given length at the buffer's position.
    virtual bool Read(int nLength, CMidiFileHelper& file) = 0;
    // The body bytes, without status, type and length: the event's own file form cut open.
    virtual std::vector<uint8_t> GetMetaData() const;
    virtual void SetMetaData(const std::vector<uint8_t>& bytes);

    int GetMetaType() const { return m_nType; }
    static CString GetMetaEventName(int nType);

    // The score symbol behind the event, when it is a meta-event symbol.
    CMetaEvChunk* GetCorrespondingScoreMeta() const;
    void SetCorrespondingScoreMeta(CMetaEvChunk* pChunk);
    // Hands the event's present body to its score symbol, which records the change.
    void OpUpdateScoreChunk(CScoreOperator* pOperator);
    // Whether a new event of the measure is made through a score symbol.
    static bool CanInsertScoreChunk(const CMidiMeasure* pMeasure);
    // A meta-event score symbol of the type and body at the offset; the event its conversion
    // made, or none without a linked score measure.
    static CMidiMetaEvent* OpInsert(CScoreOperator* pOperator, int nType, CMidiMeasure* pMeasure, int64_t nOffset,
                                    const std::vector<uint8_t>& body);

protected:
    // Executes a MIDI-side atom inside an operation of its own level, so that a change made
    // outside an open operation is not lost.
    static void RunAtom(CScoreOperator* pOperator, std::unique_ptr<CAtomOperation> pAtom);
    // Writes the bytes one by one, making room before each; false as soon as one does not fit.
    static bool WriteMetaBytes(CMidiFileHelper& file, const uint8_t* pBytes, int nCount);
    // Status, type and body length.
    bool WriteMetaHeader(CMidiFileHelper& file, int64_t nLength) const;
    // The MIDI-side insertion of a new meta event of the type, given its data by fill, inside one
    // "Insert midi event" operation.
    static CMidiTrackEvent* OpInsertMidiSide(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                             int nType, const std::function<void(CMidiTrackEvent*)>& fill);
    // Removal with the partner symbol through the score, else the data atom first and then the
    // deletion, both in one "Delete midi event" operation.
    void OpRemoveWithAtom(CScoreOperator* pOperator, std::unique_ptr<CAtomOperation> pDefaultAtom);

private:
    int32_t m_nType;
};

class CMidiMetaEOT : public CMidiMetaEvent
{
public:
    static constexpr uint32_t kEventClass = kEndOfTrackClass;
    uint32_t GetEventClasses() const override { return CMidiMetaEvent::GetEventClasses() | kEventClass; }
    explicit CMidiMetaEOT(uint32_t id);
    // Lets its track forget it.
    ~CMidiMetaEOT() override;

    CMidiTrackEvent* Clone() const override;
    // Taken out and deleted, it tells its track first.
    bool RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete) override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    // Moved with the allowance of the end of the last measure.
    void OpChangeTime(CScoreOperator* pOperator, int64_t nAbsTime) override;
    // Only the deletion, without an operation of its own and without bringing the end up to date.
    void OpRemove(CScoreOperator* pOperator) override;
    bool Read(int, CMidiFileHelper&) override { return true; }
    // An end of track is never copied.
    CMidiTrackEvent* OpInsertCopy(CScoreOperator*, CMidiMeasure*, int64_t) override { return nullptr; }

    static CMidiMetaEOT* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset);

private:
    void TellTrack();
};

} // namespace vq
