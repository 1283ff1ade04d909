/*
 * Implements two pressure events, one for a whole channel and one for a single key, the second
 * built on the first. Reading, writing and short messages work on the stored values directly,
 * while edits run through a score operator. An edit first looks for the score symbol linked to the
 * event: when there is one the symbol is changed or removed, otherwise an atom acts on the event
 * itself. Insertion follows the same preference, trying a score symbol before a bare MIDI event.
 */
#include "MIDI/Events/MidiChannelPressure.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Mirror/MidiScoreSymbolInsert.h"
#include "MIDI/Operations/OpMidiEventAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Midi/MidiChunk.h"

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kPressureNameID = 25006;
constexpr uint32_t kChangePressureOperationID = 44145;
constexpr uint32_t kChangeKeyPressureOperationID = 44146;
// Shared by both classes, whether the score symbol or the bare event is removed.
constexpr uint32_t kDeletePressureOperationID = 44182;

} // namespace

CMidiChannelPressure::CMidiChannelPressure(uint32_t id) : CMidiChannelPressure(id, kChannelPressure) {}

// Lets the key pressure class reuse this one under its own status.
CMidiChannelPressure::CMidiChannelPressure(uint32_t id, uint32_t nStatus) : CMidiEvent(id)
{
    SetStatus(nStatus);
}

CMidiTrackEvent* CMidiChannelPressure::Clone() const
{
    // The copy keeps the id, times, instrument and pressure. The score partner is not passed on
    // here, so a caller that needs the link has to make it.
    auto* pCopy = new CMidiChannelPressure(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->SetInstrument(GetInstrument());
    pCopy->SetPressure(m_nPressure);
    return pCopy;
}

uint32_t CMidiChannelPressure::GetShortMessage(int nMessage) const
{
    // The pressure sits in the second byte: status 0xD3 with pressure 100 (0x64) gives 0x64D3.
    return GetStatus(nMessage) | ((static_cast<uint32_t>(m_nPressure) & 0x7F) << 8);
}

bool CMidiChannelPressure::Write(CMidiFileHelper& file, MidiTimeType) const
{
    return WriteStatusAndBytes(file, {uint8_t(m_nPressure)});
}

bool CMidiChannelPressure::Read(CMidiFileHelper& file)
{
    uint8_t nByte = 0;
    // A failed read leaves the old pressure in place.
    if (!file.ReadBytes(1, &nByte))
        return false;
    // Data bytes carry seven bits, so the mask keeps the result within 0 to 127.
    m_nPressure = nByte & 0x7F;
    return true;
}

std::unique_ptr<CMidiParam> CMidiChannelPressure::GetParam(int nIndex)
{
    if (nIndex == kParamP1)
        return std::make_unique<CMidiNumericBoundParam>(kPressureNameID, m_nPressure, 0, 127, this, nIndex, 10, 0);
    // Pressure has no length and a channel event no key, so these indexes and those past the first
    // value answer null. The key pressure class handles the pitch index before it calls here.
    if (nIndex == kParamDuration || nIndex == kParamPitch || nIndex > kParamP1)
        return nullptr;
    return CMidiEvent::GetParam(nIndex);
}

bool CMidiChannelPressure::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pParam || pParam->GetIndex() != kParamP1)
        return CMidiEvent::SetParam(pOperator, pParam);
    int64_t nValue = 0;
    // Checked before the operation opens, so a value that cannot be read leaves no empty operation
    // behind.
    if (!pOperator || !GetNumericValue(pParam, nValue))
        return false;
    pOperator->BeginOperation(kChangePressureOperationID);
    OpChangePressure(pOperator, static_cast<int>(nValue));
    pOperator->FinishOperation();
    return true;
}

CString CMidiChannelPressure::GetParamName(int nIndex) const
{
    return nIndex == kParamP1 ? GetMFCString(kPressureNameID) : CMidiEvent::GetParamName(nIndex);
}

CString CMidiChannelPressure::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex != kParamP1)
        return CMidiEvent::GetParamString(nIndex, nType);
    CString strText;
    strText.Format("%d", m_nPressure);
    return strText;
}

// Answers true when a score symbol was linked and has been removed, which tells OpRemove to stop.
// The operator is used unchecked, so callers test it first.
bool CMidiChannelPressure::OpRemoveScorePartner(CScoreOperator* pOperator)
{
    auto* pChunk = dynamic_cast<CMidiChunk*>(GetCorrespondingScoreObject());
    if (!pChunk)
        return false;
    pOperator->BeginOperation(kDeletePressureOperationID);
    pChunk->Remove(pOperator, nullptr);
    pOperator->FinishOperation();
    return true;
}

void CMidiChannelPressure::OpRemove(CScoreOperator* pOperator)
{
    // The partner test stands last because it does the removal itself; it must not run without an
    // operator or for an event outside a measure.
    if (!pOperator || !GetMeasure() || OpRemoveScorePartner(pOperator))
        return;
    pOperator->BeginOperation(kDeletePressureOperationID);
    // The atom gets the current pressure, so it alters no value; it goes ahead of the base removal
    // and belongs to the same operation.
    pOperator->ExecuteAtom(std::make_unique<COpMidiChannelPressureChg>(this, m_nPressure));
    CMidiEvent::OpRemove(pOperator);
    pOperator->FinishOperation();
}

CMidiTrackEvent* CMidiChannelPressure::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    // Goes through the full insertion instead of Clone, so the copy can get a score symbol of its
    // own in the target measure.
    return OpInsert(pOperator, pMeasure, GetInstrument(), nOffset, m_nPressure);
}

CChanPressureChunk* CMidiChannelPressure::GetCorrespondingScoreChanPressure() const
{
    return dynamic_cast<CChanPressureChunk*>(GetCorrespondingScoreObject());
}

void CMidiChannelPressure::SetCorrespondingScoreChanPressure(CChanPressureChunk* pChunk)
{
    SetCorrespondingScoreObject(pChunk);
}

void CMidiChannelPressure::OpChangePressure(CScoreOperator* pOperator, int nPressure)
{
    // An unchanged value makes no step at all.
    if (!pOperator || nPressure == m_nPressure)
        return;
    // With a linked symbol the change is made there, so that score and MIDI do not part; the event
    // is not written directly.
    if (CChanPressureChunk* pChunk = GetCorrespondingScoreChanPressure())
        pChunk->SetPressure(pOperator, nPressure);
    else
        pOperator->ExecuteAtom(std::make_unique<COpMidiChannelPressureChg>(this, nPressure));
}

CMidiChannelPressure* CMidiChannelPressure::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure,
                                                     CMidiInstrument* pInstrument, int64_t nOffset, int nPressure)
{
    if (!pOperator || !pMeasure)
        return nullptr;
    CMidiChannelPressure* pEvent = nullptr;
    // Once this answers true the insertion is over and pEvent is returned as it stands, null
    // included.
    if (OpInsertAsScoreSymbol(pOperator, pMeasure, pInstrument, nOffset, pEvent,
                              [&](CMeasure* pScoreMeasure, uint32_t id, uint32_t nTimePos, int nVoice) {
                                  CChanPressureChunk* pChunk = CChanPressureChunk::Create(pOperator, pScoreMeasure, id,
                                                                                          nTimePos, nVoice, nPressure);
                                  // The event handed back is the one linked to the new symbol, not
                                  // one made here.
                                  return pChunk ? pChunk->GetCorrespondingMidiChanPressure() : nullptr;
                              }))
        return pEvent;
    pOperator->BeginOperation(kInsertMidiEventStepID);
    pEvent = OpInsertNewEvent<CMidiChannelPressure>(pOperator, pMeasure, nOffset, kChannelPressure, 0);
    if (pEvent) {
        // Set through operations rather than plain setters, so these changes belong to the
        // insertion's operation.
        pEvent->OpChangeInstrument(pOperator, pInstrument);
        pEvent->OpChangePressure(pOperator, nPressure);
    }
    // Also reached when no event was made, which keeps begin and finish paired.
    pOperator->FinishOperation();
    return pEvent;
}

CMidiKeyPressure::CMidiKeyPressure(uint32_t id) : CMidiChannelPressure(id, kKeyPressure) {}

CMidiTrackEvent* CMidiKeyPressure::Clone() const
{
    auto* pCopy = new CMidiKeyPressure(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->SetInstrument(GetInstrument());
    pCopy->SetPressure(GetPressure());
    pCopy->SetPitch(m_nKey);
    return pCopy;
}

int CMidiKeyPressure::SetPitch(int nKey)
{
    // Out-of-range keys are pulled to the nearest end, 130 to 127 and -4 to 0, and the caller gets
    // the key actually stored.
    m_nKey = std::clamp(nKey, 0, 127);
    return m_nKey;
}

int CMidiKeyPressure::GetTransposedPitch() const
{
    const CMidiInstrument* pInstrument = GetInstrument();
    // Key 60 on an instrument transposing by -2 gives 58; without an instrument the key stays as
    // it is.
    return m_nKey + (pInstrument ? pInstrument->GetTransposition() : 0);
}

uint32_t CMidiKeyPressure::GetShortMessage(int nMessage) const
{
    // Key in the second byte, pressure in the third: status 0xA0, key 60 (0x3C) and pressure 100
    // (0x64) give 0x643CA0. The key is the stored one, without transposition.
    return GetStatus(nMessage) | ((static_cast<uint32_t>(m_nKey) & 0x7F) << 8)
           | ((static_cast<uint32_t>(GetPressure()) & 0x7F) << 16);
}

bool CMidiKeyPressure::Write(CMidiFileHelper& file, MidiTimeType) const
{
    // The file gets the transposed key, followed by the pressure.
    return WriteStatusAndBytes(file, {uint8_t(GetTransposedPitch()), uint8_t(GetPressure())});
}

bool CMidiKeyPressure::Read(CMidiFileHelper& file)
{
    uint8_t bytes[2] = {0, 0};
    // Both bytes are fetched before either is stored, so a failed read changes neither key nor
    // pressure.
    if (!file.ReadBytes(2, bytes))
        return false;
    SetPitch(bytes[0] & 0x7F);
    SetPressure(bytes[1] & 0x7F);
    return true;
}

std::unique_ptr<CMidiParam> CMidiKeyPressure::GetParam(int nIndex)
{
    if (nIndex == kParamPitch)
        return std::make_unique<CMidiPitchParam>(GetParamName(nIndex), m_nKey, this, nIndex);
    return CMidiChannelPressure::GetParam(nIndex);
}

bool CMidiKeyPressure::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    // Handles the pitch alone; the pressure and a null parameter go on to the channel class.
    if (!pParam || pParam->GetIndex() != kParamPitch)
        return CMidiChannelPressure::SetParam(pOperator, pParam);
    int64_t nValue = 0;
    if (!pOperator || !GetNumericValue(pParam, nValue))
        return false;
    pOperator->BeginOperation(kChangeKeyPressureOperationID);
    OpChangePitch(pOperator, static_cast<int>(nValue));
    pOperator->FinishOperation();
    return true;
}

CString CMidiKeyPressure::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex == kParamPitch)
        return CMidiNote::GetReadableNote(m_nKey);
    return CMidiChannelPressure::GetParamString(nIndex, nType);
}

void CMidiKeyPressure::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !GetMeasure() || OpRemoveScorePartner(pOperator))
        return;
    pOperator->BeginOperation(kDeletePressureOperationID);
    // This atom takes pressure and key together, here both at their current values, before the
    // event leaves its measure.
    pOperator->ExecuteAtom(std::make_unique<COpMidiKeyPressureChg>(this, GetPressure(), m_nKey));
    CMidiEvent::OpRemove(pOperator);
    pOperator->FinishOperation();
}

CMidiTrackEvent* CMidiKeyPressure::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, pMeasure, GetInstrument(), nOffset, GetPressure(), m_nKey);
}

CKeyPressureChunk* CMidiKeyPressure::GetCorrespondingScoreKeyPressure() const
{
    return dynamic_cast<CKeyPressureChunk*>(GetCorrespondingScoreObject());
}

void CMidiKeyPressure::SetCorrespondingScoreKeyPressure(CKeyPressureChunk* pChunk)
{
    SetCorrespondingScoreObject(pChunk);
}

void CMidiKeyPressure::OpChangePitch(CScoreOperator* pOperator, int nKey)
{
    if (!pOperator || nKey == m_nKey)
        return;
    // The symbol takes just the new key, whereas the atom needs the unchanged pressure passed
    // along with it.
    if (CKeyPressureChunk* pChunk = GetCorrespondingScoreKeyPressure())
        pChunk->SetKey(pOperator, nKey);
    else
        pOperator->ExecuteAtom(std::make_unique<COpMidiKeyPressureChg>(this, GetPressure(), nKey));
}

void CMidiKeyPressure::OpChangePressure(CScoreOperator* pOperator, int nPressure)
{
    if (!pOperator || nPressure == GetPressure())
        return;
    // Looks for a key pressure symbol, and the atom carries the present key so that it is kept.
    if (CKeyPressureChunk* pChunk = GetCorrespondingScoreKeyPressure())
        pChunk->SetPressure(pOperator, nPressure);
    else
        pOperator->ExecuteAtom(std::make_unique<COpMidiKeyPressureChg>(this, nPressure, m_nKey));
}

CMidiKeyPressure* CMidiKeyPressure::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure,
                                             CMidiInstrument* pInstrument, int64_t nOffset, int nPressure, int nKey)
{
    if (!pOperator || !pMeasure)
        return nullptr;
    CMidiKeyPressure* pEvent = nullptr;
    if (OpInsertAsScoreSymbol(pOperator, pMeasure, pInstrument, nOffset, pEvent,
                              [&](CMeasure* pScoreMeasure, uint32_t id, uint32_t nTimePos, int nVoice) {
                                  CKeyPressureChunk* pChunk = CKeyPressureChunk::Create(
                                      pOperator, pScoreMeasure, id, nTimePos, nVoice, nPressure, nKey);
                                  return pChunk ? pChunk->GetCorrespondingMidiKeyPressure() : nullptr;
                              }))
        return pEvent;
    pOperator->BeginOperation(kInsertMidiEventStepID);
    pEvent = OpInsertNewEvent<CMidiKeyPressure>(pOperator, pMeasure, nOffset, kKeyPressure, 0);
    if (pEvent) {
        pEvent->OpChangeInstrument(pOperator, pInstrument);
        // Each step passes on the other value as it stands: for key 60 and pressure 100 the second
        // atom carries 100 with the 60 just set.
        pEvent->OpChangePitch(pOperator, nKey);
        pEvent->OpChangePressure(pOperator, nPressure);
    }
    pOperator->FinishOperation();
    return pEvent;
}

} // namespace vq
