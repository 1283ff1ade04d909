#pragma once
// Atoms that insert, delete and change an instrument of the document's instrument list. They
// find the instrument by its id (COpMidiInstrumentBase).

#include "MIDI/Operations/OpMidiInstrumentBase.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <memory>

namespace vq {

class CMidiInstrument;

// The values an inserted or deleted instrument is made again from. A deleted instrument also
// keeps its own name and transposition and its place in the list, so that undo gives back the
// same list; an inserted one without a place is appended.
struct CMidiInstrumentValues
{
    uint8_t nProgram = 0;
    int32_t nDevice = 0;
    uint8_t nChannel = 0;
    bool bPercussion = false;
    bool bLock = false;
    int32_t nTransposition = 100;
    CString strName;
    int32_t nPosition = -1;
};

class COpMidiInstrumentIns : public COpMidiInstrumentBase
{
public:
    COpMidiInstrumentIns(uint32_t nInstrumentID, const CMidiInstrumentValues& values);

    std::unique_ptr<COperation> CreateInverted() override;
    // False when the list already has an instrument of the id.
    bool Execute() override;

private:
    CMidiInstrumentValues m_values;
};

// Deletes an unused instrument; one that channel events still play on is not deleted.
class COpMidiInstrumentDel : public COpMidiInstrumentBase
{
public:
    explicit COpMidiInstrumentDel(CMidiInstrument* pInstrument);
    COpMidiInstrumentDel(uint32_t nInstrumentID, const CMidiInstrumentValues& values);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    CMidiInstrumentValues m_values;
};

// The basic program.
class COpMidiInstrumentChg : public COpMidiInstrumentBase
{
public:
    COpMidiInstrumentChg(CMidiInstrument* pInstrument, uint8_t nProgram);
    COpMidiInstrumentChg(uint32_t nInstrumentID, uint8_t nOldProgram, uint8_t nNewProgram);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    uint8_t m_nOld;
    uint8_t m_nNew;
};

} // namespace vq
