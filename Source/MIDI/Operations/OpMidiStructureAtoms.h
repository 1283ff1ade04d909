#pragma once
// Atoms that change the structure of the MIDI model: systems, measures, tracks and events
// inserted and deleted, events moved in time, and the division changed. Each records ids and finds its objects anew at every execution; one
// whose ids no longer resolve changes nothing and answers false.

#include "MIDI/Operations/MidiAtomOperation.h"

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <memory>

namespace vq {

class CMidi;
class CMidiMeasure;
class CMidiPart;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;

// A system with the id at the position; its measures come from their own atoms.
class COpMidiSystemIns : public CMidiAtomOperation
{
public:
    COpMidiSystemIns(CMidiPart* pPart, uint32_t nSystemID, int32_t nPosition);
    COpMidiSystemIns(uint32_t nPartID, uint32_t nSystemID, int32_t nPosition);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    uint32_t m_nSystemID;
    int32_t m_nPosition;
};

// Takes the system out of its part and destroys it.
class COpMidiSystemDel : public CMidiAtomOperation
{
public:
    explicit COpMidiSystemDel(CMidiSystem* pSystem);
    COpMidiSystemDel(uint32_t nPartID, uint32_t nSystemID, int32_t nPosition);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    int32_t m_nPosition;
};

// A new measure with the id for the track in the system.
class COpMidiMeasureIns : public CMidiAtomOperation
{
public:
    COpMidiMeasureIns(CMidiTrack* pTrack, CMidiSystem* pSystem, uint32_t nMeasureID);
    explicit COpMidiMeasureIns(const IDArray& ids);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;
};

// Takes the measure out of its track and destroys it.
class COpMidiMeasureDel : public CMidiAtomOperation
{
public:
    explicit COpMidiMeasureDel(CMidiMeasure* pMeasure);
    explicit COpMidiMeasureDel(const IDArray& ids);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;
};

// The model's ticks per quarter note, with every time converted.
class COpMidiDivisionChg : public CMidiAtomOperation
{
public:
    COpMidiDivisionChg(CMidi* pMidi, int64_t nDivision);
    COpMidiDivisionChg(int64_t nOld, int64_t nNew);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    int64_t m_nOld;
    int64_t m_nNew;
};

// A new track with the id and name at the index of the part; its measures come from their own
// atoms.
class COpMidiTrackIns : public CMidiAtomOperation
{
public:
    COpMidiTrackIns(CMidiPart* pPart, uint32_t nTrackID, int32_t nIndex, const CString& strName);
    COpMidiTrackIns(uint32_t nPartID, uint32_t nTrackID, int32_t nIndex, const CString& strName);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    uint32_t m_nTrackID;
    int32_t m_nIndex;
    CString m_strName;
};

// Takes the track out of its part and destroys it.
class COpMidiTrackDel : public CMidiAtomOperation
{
public:
    explicit COpMidiTrackDel(CMidiTrack* pTrack);
    COpMidiTrackDel(uint32_t nPartID, uint32_t nTrackID, int32_t nIndex, const CString& strName);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    int32_t m_nIndex;
    CString m_strName;
};

// A new event of the status and sub-type, with the id, at the offset of the measure; the class's
// default data.
class COpMidiEventIns : public CMidiAtomOperation
{
public:
    COpMidiEventIns(CMidiMeasure* pMeasure, uint32_t nEventID, int64_t nTime, int32_t nStatus, int32_t nSubType);
    COpMidiEventIns(const IDArray& ids, int64_t nTime, int32_t nStatus, int32_t nSubType);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

    // A new event of the class the kind's row names for an edit (MidiEventKinds); none for a
    // status no edit makes an event of.
    static CMidiTrackEvent* CreateMidiEvent(uint32_t nEventID, int32_t nStatus, int32_t nSubType);
    // The change without an atom; false when no event can be made.
    static bool DoIt(CMidiMeasure* pMeasure, uint32_t nEventID, int64_t nTime, int32_t nStatus, int32_t nSubType);

private:
    int64_t m_nTime;
    int32_t m_nStatus;
    int32_t m_nSubType;
};

// Takes the event out of its measure and destroys it.
class COpMidiEventDel : public CMidiAtomOperation
{
public:
    explicit COpMidiEventDel(CMidiTrackEvent* pEvent);
    COpMidiEventDel(const IDArray& ids, int64_t nTime, int32_t nStatus, int32_t nSubType);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    int64_t m_nTime;
    int32_t m_nStatus;
    int32_t m_nSubType;
};

// Moves the event to an absolute time through its track, maybe into another measure and
// system; the inverse finds it where the move put it and puts it back into the measure it came
// from: an event at the end of a measure goes back to that end, not to the next measure's start.
class COpMidiEventTimeChg : public CMidiAtomOperation
{
public:
    COpMidiEventTimeChg(CMidiTrackEvent* pEvent, int64_t nNewTime, bool bAtEnd);
    COpMidiEventTimeChg(const IDArray& ids, int64_t nOldTime, int64_t nNewTime, bool bAtEnd, bool bOldAtEnd);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    int64_t m_nOldTime;
    int64_t m_nNewTime;
    bool m_bAtEnd;
    bool m_bOldAtEnd;
    // Where the event stands after the last execution.
    IDArray m_nNewIDs{};
};

} // namespace vq
