/*
 * Keeps a channel's pitch bend as a signed number and converts it to and from the two data bytes
 * of the MIDI message. An edit made in the event list arrives at SetParam, which opens a step on
 * the operator and passes the value to OpChangeBend. Changing and removing first look for the
 * score symbol tied to the event and go through it when there is one; without one they run atoms
 * on the event itself. Inserting likewise tries to create a symbol before it falls back to a bare
 * event.
 */
#include "MIDI/Events/MidiPitchBend.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Mirror/MidiScoreSymbolInsert.h"
#include "MIDI/Operations/OpMidiEventAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Midi/MidiChunk.h"

namespace vq {

namespace {

constexpr uint32_t kBendNameID = 25012;
constexpr uint32_t kChangeBendOperationID = 44148;
// The same number as the delete steps of program changes and sysex events.
constexpr uint32_t kDeleteBendOperationID = 44182;

} // namespace

CMidiPitchBend::CMidiPitchBend(uint32_t id) : CMidiEvent(id)
{
    SetStatus(kPitchBend);
}

CMidiTrackEvent* CMidiPitchBend::Clone() const
{
    // The copy keeps the ID and the instrument pointer of the original but gets no link to its
    // score symbol.
    auto* pCopy = new CMidiPitchBend(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->SetInstrument(GetInstrument());
    pCopy->SetBend(m_nBend);
    return pCopy;
}

uint32_t CMidiPitchBend::GetShortMessage(int nMessage) const
{
    const auto nBend = static_cast<uint32_t>(m_nBend);
    // Adding 8192 to a 14-bit signed value is the same as flipping its bit 13, which is bit 6 of
    // the high half, hence the 0x40. Bend 0 gives low 0x00 and high 0x40; -8192 gives 0x00 and
    // 0x00; 8191 gives 0x7F and 0x7F. The low half goes in the first data byte.
    return GetStatus(nMessage) | ((nBend & 0x7F) << 8) | ((((nBend >> 7) & 0x7F) ^ 0x40) << 16);
}

bool CMidiPitchBend::Read(CMidiFileHelper& file)
{
    // Low half first: the bytes 0x00 0x40 give 64 * 128 + 0 - 8192 = 0. If the read fails, the
    // bend keeps its old value.
    uint8_t bytes[2] = {0, 0};
    if (!file.ReadBytes(2, bytes))
        return false;
    // Seven bits a data byte, as the bend is written back.
    m_nBend = (bytes[1] & 0x7F) * 128 + (bytes[0] & 0x7F) - 8192;
    return true;
}

std::unique_ptr<CMidiParam> CMidiPitchBend::GetParam(int nIndex)
{
    if (nIndex == kParamP1)
        return std::make_unique<CMidiNumericBoundParam>(kBendNameID, m_nBend, kMinBend, kMaxBend, this, nIndex, 10, 0);
    // A bend has one value of its own, so the cells for duration, pitch and further parameters get
    // no parameter object.
    if (nIndex == kParamDuration || nIndex == kParamPitch || nIndex > kParamP1)
        return nullptr;
    return CMidiEvent::GetParam(nIndex);
}

bool CMidiPitchBend::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pParam || pParam->GetIndex() != kParamP1)
        return CMidiEvent::SetParam(pOperator, pParam);
    int64_t nValue = 0;
    if (!pOperator || !GetNumericValue(pParam, nValue))
        return false;
    // The new value is checked before the step begins, so a rejected edit opens no step.
    pOperator->BeginOperation(kChangeBendOperationID);
    OpChangeBend(pOperator, static_cast<int>(nValue));
    pOperator->FinishOperation();
    return true;
}

CString CMidiPitchBend::GetParamName(int nIndex) const
{
    return nIndex == kParamP1 ? GetMFCString(kBendNameID) : CMidiEvent::GetParamName(nIndex);
}

CString CMidiPitchBend::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex != kParamP1)
        return CMidiEvent::GetParamString(nIndex, nType);
    CString strText;
    strText.Format("%d", m_nBend);
    return strText;
}

void CMidiPitchBend::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !GetMeasure())
        return;
    pOperator->BeginOperation(kDeleteBendOperationID);
    if (CPitchBendChunk* pChunk = GetCorrespondingScorePitchBend()) {
        pChunk->Remove(pOperator, nullptr);
    } else {
        // The bend is set to the value it already has, which changes nothing now but records it.
        // This must come before the removal: undo runs backwards, re-creates the event first and
        // then gives it its bend back.
        pOperator->ExecuteAtom(std::make_unique<COpMidiPitchBendChg>(this, m_nBend));
        CMidiEvent::OpRemove(pOperator);
    }
    pOperator->FinishOperation();
}

CMidiTrackEvent* CMidiPitchBend::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, pMeasure, GetInstrument(), nOffset, m_nBend);
}

CPitchBendChunk* CMidiPitchBend::GetCorrespondingScorePitchBend() const
{
    return dynamic_cast<CPitchBendChunk*>(GetCorrespondingScoreObject());
}

void CMidiPitchBend::SetCorrespondingScorePitchBend(CPitchBendChunk* pChunk)
{
    SetCorrespondingScoreObject(pChunk);
}

void CMidiPitchBend::OpChangeBend(CScoreOperator* pOperator, int nBend)
{
    // An unchanged bend runs no atom and leaves the symbol alone.
    if (!pOperator || nBend == m_nBend)
        return;
    if (CPitchBendChunk* pChunk = GetCorrespondingScorePitchBend())
        pChunk->SetBend(pOperator, nBend);
    else
        pOperator->ExecuteAtom(std::make_unique<COpMidiPitchBendChg>(this, nBend));
}

CMidiPitchBend* CMidiPitchBend::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure,
                                         CMidiInstrument* pInstrument, int64_t nOffset, int nBend)
{
    if (!pOperator || !pMeasure)
        return nullptr;
    CMidiPitchBend* pEvent = nullptr;
    // When this succeeds the event is the one that belongs to the new chunk, and pEvent is
    // returned as it stands, even if null. When it does not, a bare event is inserted below.
    if (OpInsertAsScoreSymbol(pOperator, pMeasure, pInstrument, nOffset, pEvent,
                              [&](CMeasure* pScoreMeasure, uint32_t id, uint32_t nTimePos, int nVoice) {
                                  CPitchBendChunk* pChunk =
                                      CPitchBendChunk::Create(pOperator, pScoreMeasure, id, nTimePos, nVoice, nBend);
                                  return pChunk ? pChunk->GetCorrespondingMidiPitchBend() : nullptr;
                              }))
        return pEvent;
    pOperator->BeginOperation(kInsertMidiEventStepID);
    pEvent = OpInsertNewEvent<CMidiPitchBend>(pOperator, pMeasure, nOffset, kPitchBend, 0);
    if (pEvent) {
        pEvent->OpChangeInstrument(pOperator, pInstrument);
        // A new event starts at bend 0, so inserting a bend of 0 needs no change atom.
        pEvent->OpChangeBend(pOperator, nBend);
    }
    pOperator->FinishOperation();
    return pEvent;
}

} // namespace vq
