/*
 * Stores, reads, writes and edits system-exclusive messages, and through a derived class the
 * system-common messages and continued packets. The base class holds the data bytes; the derived
 * class keeps the leading kind byte apart from them and puts it back when it writes or feeds the
 * score symbol. Both insert through OpInsertEvent, which creates a score symbol in a measure that
 * belongs to a score and a bare event elsewhere. Later edits pass through SetParam to
 * OpChangeData, which updates the linked symbol or runs an atom.
 */
#include "MIDI/Events/MidiSysExEvent.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Operations/OpMidiMetaAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Midi/MidiChunk.h"

namespace vq {

namespace {

constexpr uint32_t kSysExDataNameID = 25021;
constexpr uint32_t kChangeSysExEventID = 44149;
constexpr uint32_t kInsertSysExEventID = 44181;
constexpr uint32_t kDeleteSysExEventID = 44182;
constexpr uint32_t kSimpleKindNameID = 20496;

struct KindName
{
    int nKind;
    uint32_t nStringID;
};
// Kinds without a row, such as 0xF4 or 0xFD, get the general name kSimpleKindNameID.
constexpr KindName kKindNames[] = {{0xF0, 20491}, {0xF1, 20493}, {0xF2, 20494}, {0xF3, 20495},
                                   {0xF6, 20481}, {0xF7, 20482}, {0xF8, 20498}, {0xFA, 20500},
                                   {0xFB, 20501}, {0xFC, 20502}, {0xFE, 20504}, {0xFF, 20505}};

// Checks for room before each byte and stops at the first failure; bytes already written stay in
// the file. A count of 0 succeeds without touching pBytes, which may then be null.
bool WriteSysExBytes(CMidiFileHelper& file, const uint8_t* pBytes, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        if (!file.SpaceAfterPointer(1) || !file.WriteBytes(1, pBytes + i))
            return false;
    }
    return true;
}

} // namespace

CMidiSysExEvent::CMidiSysExEvent(uint32_t id) : CMidiSysExEvent(id, kSysEx, kSystemExclusive) {}

// Shared with the derived class, which passes its own status and kind. The status says how the
// event is stored in a file, the kind which message it is.
CMidiSysExEvent::CMidiSysExEvent(uint32_t id, uint32_t nStatus, int nKind) : CMidiTrackEvent(id), m_nKind(nKind)
{
    SetStatus(nStatus);
}

CMidiTrackEvent* CMidiSysExEvent::Clone() const
{
    auto* pCopy = new CMidiSysExEvent(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->m_data = m_data;
    return pCopy;
}

bool CMidiSysExEvent::Write(CMidiFileHelper& file, MidiTimeType) const
{
    const uint8_t nStatus = kSysEx;
    // The length counts the data alone, not the status byte: the data 43 12 F7 is written as
    // kSysEx, 03, 43 12 F7. A closing end byte is written if the data holds one; none is added.
    return WriteSysExBytes(file, &nStatus, 1) && file.WriteVariableLength(static_cast<int64_t>(m_data.size()))
           && WriteSysExBytes(file, m_data.data(), static_cast<int>(m_data.size()));
}

std::unique_ptr<CMidiParam> CMidiSysExEvent::GetParam(int nIndex)
{
    if (nIndex != kParamP1)
        return CMidiTrackEvent::GetParam(nIndex);
    return std::make_unique<CMidiHexDataParam>(kSysExDataNameID, static_cast<int>(m_data.size()), m_data.data(), this,
                                               kParamP1, -1);
}

bool CMidiSysExEvent::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pOperator || !pParam)
        return false;
    if (pParam->GetIndex() != kParamP1)
        return CMidiTrackEvent::SetParam(pOperator, pParam);
    // A parameter of another type is refused before the step begins, as it has no bytes to give.
    auto* pHex = dynamic_cast<CMidiHexDataParam*>(pParam);
    if (!pHex)
        return false;
    pOperator->BeginOperation(kChangeSysExEventID);
    OpChangeData(pOperator, pHex->GetBytes());
    pOperator->FinishOperation();
    return true;
}

CString CMidiSysExEvent::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex == kParamStatus)
        return GetKindName(m_nKind);
    if (nIndex != kParamP1)
        return CMidiTrackEvent::GetParamString(nIndex, nType);
    // A temporary parameter formats the bytes, so the list shows the same text as the editor's
    // parameter gives. The const_cast is there because the parameter takes a non-const event; this
    // method changes nothing.
    CMidiHexDataParam param(CString(), static_cast<int>(m_data.size()), m_data.data(),
                            const_cast<CMidiSysExEvent*>(this), kParamP1, -1);
    return param.GetString();
}

CString CMidiSysExEvent::GetKindName(int nKind)
{
    for (const KindName& name : kKindNames) {
        if (name.nKind == nKind)
            return GetMFCString(name.nStringID);
    }
    return GetMFCString(kSimpleKindNameID);
}

void CMidiSysExEvent::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !GetMeasure())
        return;
    // The step encloses both ways of removing, so one undo brings back the event whether or not it
    // has a symbol.
    pOperator->BeginOperation(kDeleteSysExEventID);
    if (CSysExEvChunk* pChunk = GetCorrespondingScoreSysEx()) {
        pChunk->Remove(pOperator, nullptr);
    } else {
        // Recorded so that undo gives the re-created, empty event its data back.
        pOperator->ExecuteAtom(std::make_unique<COpMidiSysExChg>(this, m_data));
        CMidiTrackEvent::OpRemove(pOperator);
    }
    pOperator->FinishOperation();
}

CMidiTrackEvent* CMidiSysExEvent::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, pMeasure, nOffset, m_data);
}

bool CMidiSysExEvent::Read(int nCount, CMidiFileHelper& file)
{
    // Checked before anything is allocated: a damaged count must not reserve memory.
    if (nCount < 0 || nCount > file.GetRemaining())
        return false;
    // The bytes go to a local buffer first, so a failed read leaves the old data in place. A count
    // of 0 is valid and empties the data.
    std::vector<uint8_t> bytes(static_cast<size_t>(nCount));
    if (!file.ReadBytes(nCount, bytes.data()))
        return false;
    m_data = std::move(bytes);
    return true;
}

bool CMidiSysExEvent::IsEnded() const
{
    // The empty check must come first, since back() on an empty vector is undefined. A message
    // without the end byte is one that goes on in a later packet.
    return !m_data.empty() && m_data.back() == kEndOfExclusive;
}

CSysExEvChunk* CMidiSysExEvent::GetCorrespondingScoreSysEx() const
{
    return dynamic_cast<CSysExEvChunk*>(GetCorrespondingScoreObject());
}

void CMidiSysExEvent::SetCorrespondingScoreSysEx(CSysExEvChunk* pChunk)
{
    SetCorrespondingScoreObject(pChunk);
}

void CMidiSysExEvent::OpChangeData(CScoreOperator* pOperator, const std::vector<uint8_t>& bytes)
{
    // For a system-common event, bytes means the data without the kind, just as m_data holds it.
    if (!pOperator || bytes == m_data)
        return;
    if (GetCorrespondingScoreSysEx()) {
        // Must be set before the call below, which passes the event's current data on to the
        // chunk.
        m_data = bytes;
        OpUpdateScoreChunk(pOperator);
        return;
    }
    // SetParam and OpInsertEvent call this with a step of their own already open, so this one is
    // nested in theirs.
    pOperator->BeginOperation(0);
    pOperator->ExecuteAtom(std::make_unique<COpMidiSysExChg>(this, bytes));
    pOperator->FinishOperation();
}

void CMidiSysExEvent::OpUpdateScoreChunk(CScoreOperator* pOperator)
{
    if (CSysExEvChunk* pChunk = GetCorrespondingScoreSysEx())
        pChunk->SetSysExData(pOperator, GetSysExData());
}

CMidiSysExEvent* CMidiSysExEvent::OpInsertEvent(CScoreOperator* pOperator, int nKind, CMidiMeasure* pMeasure,
                                                int64_t nOffset, const std::vector<uint8_t>& bytes)
{
    if (!pOperator || !pMeasure)
        return nullptr;
    const bool bCommon = nKind != kSystemExclusive;
    // In a measure of a score the symbol comes first and the event is taken from it. If no chunk
    // can be created the result is null, with no fallback to a bare event.
    if (CMeasure* pScoreMeasure = pMeasure->GetCorrespondingScoreMeasure()) {
        const uint32_t nID = pOperator->GetNewID();
        const CMidiSystem* pSystem = pMeasure->GetSystem();
        const int64_t nPosition = pSystem ? pSystem->GetScoreTimePos(nOffset) : 0;
        pOperator->BeginOperation(kInsertSysExEventID);
        CSysExEvChunk* pChunk = CSysExEvChunk::Create(pOperator, pScoreMeasure, nID, static_cast<uint32_t>(nKind),
                                                      static_cast<uint32_t>(std::max<int64_t>(nPosition, 0)), bytes);
        pOperator->FinishOperation();
        CMidiSysExEvent* pEvent = pChunk ? pChunk->GetCorrespondingMidiSysEx() : nullptr;
        // The cast makes sure that a caller asking for a system-common kind gets such an event or
        // null.
        return bCommon ? dynamic_cast<CMidiSysCommon*>(pEvent) : pEvent;
    }
    pOperator->BeginOperation(kInsertSysExEventID);
    // Both branches use the base type so that they yield the same pointer type; the status and
    // kind passed along tell the two sorts apart.
    auto* pEvent = bCommon ? OpInsertNewEvent<CMidiSysExEvent>(pOperator, pMeasure, nOffset, kSysCommon, nKind)
                           : OpInsertNewEvent<CMidiSysExEvent>(pOperator, pMeasure, nOffset, kSysEx, 0);
    // The new event has no data yet. Filling it inside the same step lets one undo take back both.
    if (pEvent)
        pEvent->OpChangeData(pOperator, bytes);
    pOperator->FinishOperation();
    return pEvent;
}

CMidiSysExEvent* CMidiSysExEvent::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                           const std::vector<uint8_t>& bytes)
{
    return OpInsertEvent(pOperator, kSystemExclusive, pMeasure, nOffset, bytes);
}

// System-common messages and continued packets.

CMidiSysCommon::CMidiSysCommon(uint32_t id, int nKind) : CMidiSysExEvent(id, kSysCommon, nKind) {}

CMidiTrackEvent* CMidiSysCommon::Clone() const
{
    auto* pCopy = new CMidiSysCommon(GetID(), GetKind());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->SetData(GetData());
    return pCopy;
}

bool CMidiSysCommon::Write(CMidiFileHelper& file, MidiTimeType) const
{
    const uint8_t header[] = {kSysCommon};
    const uint8_t nKind = static_cast<uint8_t>(GetKind());
    // The length is one more than the data because the kind byte is counted too: kind 0xF2 with
    // data 10 20 is written as kSysCommon, 03, F2 10 20.
    return WriteSysExBytes(file, header, 1) && file.WriteVariableLength(static_cast<int64_t>(GetData().size()) + 1)
           && WriteSysExBytes(file, &nKind, 1)
           && WriteSysExBytes(file, GetData().data(), static_cast<int>(GetData().size()));
}

CMidiTrackEvent* CMidiSysCommon::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, GetKind(), pMeasure, nOffset, GetData());
}

bool CMidiSysCommon::Read(int nCount, CMidiFileHelper& file)
{
    // The base class reads the whole message, kind byte included, and the kind is then split off:
    // F2 10 20 with a count of 3 becomes kind 0xF2 and data 10 20. With a count of 0 there is no
    // byte to take, so the kind stays as it was.
    if (!CMidiSysExEvent::Read(nCount, file))
        return false;
    if (nCount > 0) {
        std::vector<uint8_t> bytes = GetData();
        SetKind(bytes.front());
        bytes.erase(bytes.begin());
        SetData(bytes);
    }
    return true;
}

// Joins the kind and the data into one run of bytes, the form SetSysExData takes apart again. Data
// handed over without the kind would lose its first byte there.
std::vector<uint8_t> CMidiSysCommon::GetSysExData() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(GetData().size() + 1);
    bytes.push_back(static_cast<uint8_t>(GetKind()));
    bytes.insert(bytes.end(), GetData().begin(), GetData().end());
    return bytes;
}

void CMidiSysCommon::SetSysExData(const std::vector<uint8_t>& bytes)
{
    // Without a first byte there is no kind to take, so kind and data both stay unchanged.
    if (bytes.empty())
        return;
    SetKind(bytes.front());
    SetData(std::vector<uint8_t>(bytes.begin() + 1, bytes.end()));
}

// Answers from the kind alone, whatever the length of the stored data. 0 also covers kinds with no
// fixed count, so it does not mean that the event is empty.
int CMidiSysCommon::GetDataBytes() const
{
    switch (GetKind()) {
    case kTimeCode:
    case kSongSelection:
        return 1;
    case kSongPosition:
        return 2;
    default:
        return 0;
    }
}

CMidiSysCommon* CMidiSysCommon::OpInsert(CScoreOperator* pOperator, int nKind, CMidiMeasure* pMeasure, int64_t nOffset,
                                         const std::vector<uint8_t>& bytes)
{
    // Null also when the inserted event is not a system-common one, so a null result alone does
    // not prove that nothing was inserted.
    return dynamic_cast<CMidiSysCommon*>(OpInsertEvent(pOperator, nKind, pMeasure, nOffset, bytes));
}

} // namespace vq
