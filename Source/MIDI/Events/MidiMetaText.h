#pragma once
// Meta texts: plain texts, markers, cue points, program and device names, and the texts with a
// role of their own (copyright, the track's name, an instrument's name). A text keeps the file's
// bytes unchanged, so that a file goes back out byte for byte; how bytes that are not UTF-8 are
// shown is the views' matter.

#include "MIDI/Events/MidiMetaEvent.h"

#include <cstdint>

namespace vq {

class CMidiInstrument;

class CMidiMetaText : public CMidiMetaEvent
{
public:
    CMidiMetaText(uint32_t id, int nType);

    CMidiTrackEvent* Clone() const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    // A body announcing more bytes than remain fails instead of reading an empty text.
    bool Read(int nLength, CMidiFileHelper& file) override;

    virtual CString GetText() const { return m_strText; }
    virtual void SetText(const CString& strText) { m_strText = strText; }
    // Records a change even for the same text; the event list opens nothing for one.
    virtual void OpChangeText(CScoreOperator* pOperator, const CString& strText);

    const CString& GetOwnText() const { return m_strText; }
    static CMidiMetaText* OpInsert(CScoreOperator* pOperator, int nType, CMidiMeasure* pMeasure, int64_t nOffset,
                                   const CString& strText);

protected:
    // A new text event of the type, through the score when the measure has a score measure.
    static CMidiMetaText* OpInsertText(CScoreOperator* pOperator, int nType, CMidiMeasure* pMeasure, int64_t nOffset,
                                       const CString& strText);
    void CopyTextInto(CMidiMetaText& copy) const;

private:
    CString m_strText;
};

class CMidiCopyrightText : public CMidiMetaText
{
public:
    explicit CMidiCopyrightText(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
};

// Names its track: the first one of a track gives the track its name.
class CMidiTrackNameText : public CMidiMetaText
{
public:
    static constexpr uint32_t kEventClass = kTrackNameClass;
    uint32_t GetEventClasses() const override { return CMidiMetaText::GetEventClasses() | kEventClass; }
    explicit CMidiTrackNameText(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    bool InsertSelfToMeasure(CMidiMeasure* pMeasure) override;
    bool RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    // The track's name when the track mirrors a staff.
    CString GetText() const override;
    void SetText(const CString& strText) override;
    // A staff's track renames the staff: name and abbreviation.
    void OpChangeText(CScoreOperator* pOperator, const CString& strText) override;
};

// Names an instrument: its text is the instrument's name, and it is written after a channel
// prefix naming the instrument's channel.
class CMidiInstrumentNameText : public CMidiMetaText
{
public:
    static constexpr uint32_t kEventClass = kInstrumentNameClass;
    uint32_t GetEventClasses() const override { return CMidiMetaText::GetEventClasses() | kEventClass; }
    explicit CMidiInstrumentNameText(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    CString GetText() const override;
    // Renames the instrument too.
    void SetText(const CString& strText) override;

    CMidiInstrument* GetInstrument() const { return m_pInstrument; }
    void SetInstrument(CMidiInstrument* pInstrument) { m_pInstrument = pInstrument; }
    void OpChangeInstrument(CScoreOperator* pOperator, CMidiInstrument* pInstrument);
    static CMidiInstrumentNameText* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                             CMidiInstrument* pInstrument);

private:
    CMidiInstrument* m_pInstrument = nullptr;
};

// An instrument name that names no instrument: the orderings put it before the channel messages
// of its time, after which the reader would give it their channel.
inline bool IsNameOfNoInstrument(const CMidiTrackEvent* pEvent)
{
    const auto* pName = MidiEventCast<CMidiInstrumentNameText>(pEvent);
    return pName && !pName->GetInstrument();
}

} // namespace vq
