/*
 * Inserts, deletes and reprograms instruments, each step with an inverse built from the atom's own
 * data. Insertion and deletion are each other's inverse and pass the same id and
 * CMidiInstrumentValues back and forth, so a restored instrument is a new object under its old id.
 * That is what lets other atoms that stored the id find it again. The instrument list is reached
 * through the model the atom holds, which must be set before Execute.
 */
#include "MIDI/Operations/OpMidiInstrumentAtoms.h"

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "Score/Operations/Core/MidiLookup.h"

namespace vq {

namespace {

// The list belongs to CMidi rather than to the lookup interface, hence the cast. A null lookup or
// one of another class gives null, and the calling atoms then fail.
CInstrumentList* InstrumentListOf(IMidiLookup* pLookup)
{
    auto* pMidi = dynamic_cast<CMidi*>(pLookup);
    return pMidi ? pMidi->GetInstrumentList() : nullptr;
}

// Without an instrument the defaults of the struct are returned; without a list the position stays
// -1.
CMidiInstrumentValues InstrumentValuesOf(const CMidiInstrument* pInstrument)
{
    CMidiInstrumentValues values;
    if (pInstrument) {
        values.nProgram = static_cast<uint8_t>(pInstrument->GetBasicInstrument());
        values.nDevice = pInstrument->GetDevice();
        values.nChannel = pInstrument->GetChannel();
        values.bPercussion = pInstrument->GetPercussion();
        values.bLock = pInstrument->GetLock();
        values.nTransposition = pInstrument->GetOwnTransposition();
        // A name is copied only when the instrument has a special one, so a name it merely derives
        // is not turned into its own by an undo.
        values.strName = pInstrument->HasSpecialName() ? pInstrument->GetName() : CString();
        if (const CInstrumentList* pList = pInstrument->GetList())
            values.nPosition = pList->IndexOf(pInstrument);
    }
    return values;
}

} // namespace

COpMidiInstrumentIns::COpMidiInstrumentIns(uint32_t nInstrumentID, const CMidiInstrumentValues& values)
    : m_values(values)
{
    SetInstrument(nInstrumentID);
}

std::unique_ptr<COperation> COpMidiInstrumentIns::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiInstrumentDel>(m_nIDs[kPartSlot], m_values);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiInstrumentIns::Execute()
{
    CInstrumentList* pList = InstrumentListOf(GetMidi());
    const uint32_t nID = m_nIDs[kPartSlot];
    // An id of 0 means no instrument and cannot be inserted. An id already in the list is refused,
    // because lookups by id need it to be unique.
    if (!pList || nID == 0 || pList->GetInstrumentByID(nID))
        return false;
    auto* pInstrument = new CMidiInstrument(nID, pList);
    pInstrument->SetBasicInstrument(m_values.nProgram);
    pInstrument->SetDevice(m_values.nDevice);
    pInstrument->SetChannel(m_values.nChannel);
    pInstrument->SetPercussion(m_values.bPercussion);
    pInstrument->SetLock(m_values.bLock);
    pInstrument->SetTransposition(m_values.nTransposition);
    pInstrument->SetName(m_values.strName);
    // The instrument is filled before it enters the list. If the list refuses it, it still belongs
    // to this method and has to be deleted here.
    if (!pList->AddInstrument(pInstrument, m_values.nPosition)) {
        delete pInstrument;
        return false;
    }
    return true;
}

// The values are read now because after the deletion there is no instrument left to copy them
// from.
COpMidiInstrumentDel::COpMidiInstrumentDel(CMidiInstrument* pInstrument) : m_values(InstrumentValuesOf(pInstrument))
{
    SetInstrument(pInstrument ? pInstrument->GetID() : 0);
}

COpMidiInstrumentDel::COpMidiInstrumentDel(uint32_t nInstrumentID, const CMidiInstrumentValues& values)
    : m_values(values)
{
    SetInstrument(nInstrumentID);
}

std::unique_ptr<COperation> COpMidiInstrumentDel::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiInstrumentIns>(m_nIDs[kPartSlot], m_values);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiInstrumentDel::Execute()
{
    CMidiInstrument* pInstrument = nullptr;
    CInstrumentList* pList = InstrumentListOf(GetMidi());
    // The id is tested separately since FindPointers accepts 0 and leaves the pointer null.
    if (!pList || m_nIDs[kPartSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, pInstrument) || !pInstrument)
        return false;
    // Events still pointing at it would be left with a deleted instrument.
    if (pInstrument->GetUsageCount() > 0)
        return false;
    pList->DeleteInstrument(pInstrument);
    return true;
}

COpMidiInstrumentChg::COpMidiInstrumentChg(CMidiInstrument* pInstrument, uint8_t nProgram)
    : m_nOld(pInstrument ? static_cast<uint8_t>(pInstrument->GetBasicInstrument()) : 0), m_nNew(nProgram)
{
    SetInstrument(pInstrument ? pInstrument->GetID() : 0);
}

COpMidiInstrumentChg::COpMidiInstrumentChg(uint32_t nInstrumentID, uint8_t nOldProgram, uint8_t nNewProgram)
    : m_nOld(nOldProgram), m_nNew(nNewProgram)
{
    SetInstrument(nInstrumentID);
}

// The programs change places: a change from 0 to 24 is undone by one from 24 to 0 on the same id.
std::unique_ptr<COperation> COpMidiInstrumentChg::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiInstrumentChg>(m_nIDs[kPartSlot], m_nNew, m_nOld);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiInstrumentChg::Execute()
{
    CMidiInstrument* pInstrument = nullptr;
    if (m_nIDs[kPartSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, pInstrument) || !pInstrument)
        return false;
    pInstrument->SetBasicInstrument(m_nNew);
    return true;
}

} // namespace vq
