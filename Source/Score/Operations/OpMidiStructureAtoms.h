#pragma once
// Atoms that change the structure of the MIDI model: systems and measures inserted and deleted,
// and the division changed. Each records ids and finds its objects anew at every execution; one
// whose ids no longer resolve changes nothing and answers false.

#include "Score/Operations/MidiAtomOperation.h"

#include <cstdint>
#include <memory>

namespace vq {

class CMidi;
class CMidiMeasure;
class CMidiPart;
class CMidiSystem;
class CMidiTrack;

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

} // namespace vq
