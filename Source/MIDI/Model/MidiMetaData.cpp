/*
 * Implements four kinds of meta event on one pattern: a body read from and written to a MIDI file,
 * parameters for editing, and undoable changes. GetParam wraps a value for an editor, and SetParam
 * takes it back and runs the matching OpChange method inside one named operation. The OpChange
 * methods skip equal values, then either pass the change to the score or run an atom on the event.
 * OpInsert makes the same choice for new events, and OpInsertCopy feeds it the event's own values.
 * The key signature differs from the rest in that it looks for a corresponding score measure
 * instead of a score symbol of its own.
 */
#include "MIDI/Model/MidiMetaData.h"

#include "MIDI/Events/MidiEventKinds.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Operations/OpMidiMetaAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

constexpr uint32_t kMetaValueNameID = 25026;
constexpr uint32_t kChangeMidiEventID = 44149;
constexpr uint32_t kChangeSMPTEID = 44150;
constexpr uint32_t kChangeKeySignatureID = 44069;
constexpr uint32_t kKeyNameID = 25013;
constexpr uint32_t kTonalityNameID = 25014;
constexpr uint32_t kMajorID = 44141;
constexpr uint32_t kMinorID = 44142;
constexpr uint32_t kFirstSMPTENameID = 25015;
// The id for temporary events that OpInsert builds on the stack just to get their body bytes from
// GetMetaData.
constexpr uint32_t kNoUndoID = 0xFFFFFFFF;

// The highest value of each SMPTE field: hours, minutes, seconds, frames, fractional frames.
constexpr int64_t kSMPTEMaxima[] = {127, 59, 59, 29, 99};

// The index follows the order of the file, 0 for hours to 4 for fractional frames, and is not
// checked here, so callers test the parameter index first. The pointer leads into the offset
// passed in: a write through it changes that offset, and const methods pass a copy.
uint8_t* SMPTEField(CMidiMetaSMPTEOffset& offset, int nField)
{
    uint8_t* fields[] = {&offset.nHours, &offset.nMinutes, &offset.nSeconds, &offset.nFrames,
                         &offset.nFractionalFrames};
    return fields[nField];
}

} // namespace

// Raw data.

CMidiMetaData::CMidiMetaData(uint32_t id, int nType) : CMidiMetaEvent(id, nType) {}

// The copy keeps the id, the type and both times. It is allocated here and handed to the caller as
// a plain pointer.
CMidiTrackEvent* CMidiMetaData::Clone() const
{
    auto* pCopy = new CMidiMetaData(GetID(), GetMetaType());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->m_data = m_data;
    return pCopy;
}

bool CMidiMetaData::Write(CMidiFileHelper& file, MidiTimeType) const
{
    // The header carries the length, so it has to come first; if it fails, no body bytes are
    // written.
    return WriteMetaHeader(file, static_cast<int64_t>(m_data.size()))
           && WriteMetaBytes(file, m_data.data(), static_cast<int>(m_data.size()));
}

std::unique_ptr<CMidiParam> CMidiMetaData::GetParam(int nIndex)
{
    // This class has a single parameter of its own; every other index belongs to the base class.
    // The other classes here split their indexes in the same way.
    if (nIndex != kParamP1)
        return CMidiMetaEvent::GetParam(nIndex);
    return std::make_unique<CMidiHexDataParam>(kMetaValueNameID, static_cast<int>(m_data.size()), m_data.data(), this,
                                               kParamP1, -1);
}

bool CMidiMetaData::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pOperator || !pParam)
        return false;
    if (pParam->GetIndex() != kParamP1)
        return CMidiMetaEvent::SetParam(pOperator, pParam);
    // The type is checked before BeginOperation, so a parameter of the wrong kind returns without
    // leaving an operation open.
    auto* pHex = dynamic_cast<CMidiHexDataParam*>(pParam);
    if (!pHex)
        return false;
    pOperator->BeginOperation(kChangeMidiEventID);
    OpChangeData(pOperator, pHex->GetBytes());
    pOperator->FinishOperation();
    // True means that the parameter was accepted, even if the bytes were equal and OpChangeData
    // did nothing.
    return true;
}

CString CMidiMetaData::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex != kParamP1)
        return CMidiMetaEvent::GetParamString(nIndex, nType);
    CString strText;
    for (const uint8_t b : m_data) {
        CString strByte;
        // Two digits and a space for each byte: 0A and FF give "0A FF " with a trailing space. The
        // braces widen the byte to unsigned, which %X expects.
        strByte.Format("%02X ", unsigned{b});
        strText += strByte;
    }
    return strText;
}

void CMidiMetaData::OpRemove(CScoreOperator* pOperator)
{
    // The atom handed over carries an empty body as the new data. The number and the SMPTE offset
    // do the same with zeros.
    OpRemoveWithAtom(pOperator, std::make_unique<COpMidiMetaDataChg>(this, std::vector<uint8_t>{}));
}

CMidiTrackEvent* CMidiMetaData::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, GetMetaType(), pMeasure, nOffset, m_data);
}

bool CMidiMetaData::Read(int nLength, CMidiFileHelper& file)
{
    // The length comes from the file, so it is compared with the bytes left before a buffer of
    // that size is allocated.
    if (nLength < 0 || nLength > file.GetRemaining())
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(nLength));
    if (!file.ReadBytes(nLength, bytes.data()))
        return false;
    // The data is replaced only after the whole body was read; a failed read keeps the old bytes.
    m_data = std::move(bytes);
    return true;
}

void CMidiMetaData::OpChangeData(CScoreOperator* pOperator, const std::vector<uint8_t>& bytes)
{
    if (!pOperator || bytes == m_data)
        return;
    // With a score symbol the member is set first, because OpUpdateScoreChunk is not given the
    // bytes and can take them only from the event. Without one, m_data is left alone here and the
    // atom gets the new bytes.
    if (GetCorrespondingScoreMeta()) {
        m_data = bytes;
        OpUpdateScoreChunk(pOperator);
        return;
    }
    RunAtom(pOperator, std::make_unique<COpMidiMetaDataChg>(this, bytes));
}

CMidiMetaData* CMidiMetaData::OpInsert(CScoreOperator* pOperator, int nType, CMidiMeasure* pMeasure, int64_t nOffset,
                                       const std::vector<uint8_t>& bytes)
{
    if (CanInsertScoreChunk(pMeasure))
        return dynamic_cast<CMidiMetaData*>(CMidiMetaEvent::OpInsert(pOperator, nType, pMeasure, nOffset, bytes));
    // The value is set in the callback through OpChangeData, so bytes equal to those the new event
    // already has add no atom. If the event made for the type is of another class, the cast fails,
    // its data stays untouched and the result is null.
    return dynamic_cast<CMidiMetaData*>(OpInsertMidiSide(pOperator, pMeasure, nOffset, nType, [&](CMidiTrackEvent* p) {
        if (auto* pData = dynamic_cast<CMidiMetaData*>(p))
            pData->OpChangeData(pOperator, bytes);
    }));
}

// Numbers.

CMidiMetaNumber::CMidiMetaNumber(uint32_t id, int nLength, int nType) : CMidiMetaEvent(id, nType)
{
    // Four bytes is the limit because the value is a uint32_t and both Read and Write use a buffer
    // of four. A length of 7 becomes 4, while 0 or -1 leaves the choice to the type.
    m_nLength = nLength > 0 ? std::min(nLength, 4) : MidiMetaNumberLength(nType);
}

CMidiTrackEvent* CMidiMetaNumber::Clone() const
{
    auto* pCopy = new CMidiMetaNumber(GetID(), m_nLength, GetMetaType());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->m_nValue = m_nValue;
    return pCopy;
}

bool CMidiMetaNumber::Write(CMidiFileHelper& file, MidiTimeType) const
{
    if (!WriteMetaHeader(file, m_nLength))
        return false;
    uint8_t bytes[4];
    // The highest byte goes first. With length 2 and value 0x0102, the shifts are 8 and 0 and the
    // bytes 01 and 02.
    for (int i = 0; i < m_nLength; ++i)
        bytes[i] = static_cast<uint8_t>(m_nValue >> (8 * (m_nLength - 1 - i)));
    return WriteMetaBytes(file, bytes, m_nLength);
}

std::unique_ptr<CMidiParam> CMidiMetaNumber::GetParam(int nIndex)
{
    if (nIndex != kParamP1)
        return CMidiMetaEvent::GetParam(nIndex);
    return std::make_unique<CMidiNumericParam>(kMetaValueNameID, int64_t{m_nValue}, this, kParamP1, 10);
}

bool CMidiMetaNumber::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pOperator || !pParam)
        return false;
    if (pParam->GetIndex() != kParamP1)
        return CMidiMetaEvent::SetParam(pOperator, pParam);
    // A failed cast returns before the operation begins, as in CMidiMetaData::SetParam.
    auto* pNumber = dynamic_cast<CMidiNumericParam*>(pParam);
    if (!pNumber)
        return false;
    pOperator->BeginOperation(kChangeMidiEventID);
    OpChangeValue(pOperator, static_cast<uint32_t>(pNumber->GetValue()));
    pOperator->FinishOperation();
    return true;
}

CString CMidiMetaNumber::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex != kParamP1)
        return CMidiMetaEvent::GetParamString(nIndex, nType);
    CString strText;
    strText.Format("%d", static_cast<int>(m_nValue));
    return strText;
}

void CMidiMetaNumber::OpRemove(CScoreOperator* pOperator)
{
    OpRemoveWithAtom(pOperator, std::make_unique<COpMidiMetaNumberChg>(this, 0u));
}

CMidiTrackEvent* CMidiMetaNumber::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, static_cast<MidiMetaEventType>(GetMetaType()), pMeasure, nOffset, m_nValue);
}

bool CMidiMetaNumber::Read(int nLength, CMidiFileHelper& file)
{
    // A body longer than m_nLength is accepted, but only m_nLength bytes are consumed; the rest
    // stay unread in the file.
    if (nLength < m_nLength || file.GetRemaining() < m_nLength)
        return false;
    uint8_t bytes[4];
    if (!file.ReadBytes(m_nLength, bytes))
        return false;
    uint32_t nValue = 0;
    // The reverse of Write: bytes 01 and 02 give 1, then 1 * 256 + 2 = 258. The sum is built in a
    // local, so the member changes only on success.
    for (int i = 0; i < m_nLength; ++i)
        nValue = nValue << 8 | bytes[i];
    m_nValue = nValue;
    return true;
}

void CMidiMetaNumber::OpChangeValue(CScoreOperator* pOperator, uint32_t nValue)
{
    if (!pOperator || nValue == m_nValue)
        return;
    // The same order as for raw data: the new value must be in the event before the score chunk is
    // updated from it.
    if (GetCorrespondingScoreMeta()) {
        m_nValue = nValue;
        OpUpdateScoreChunk(pOperator);
        return;
    }
    RunAtom(pOperator, std::make_unique<COpMidiMetaNumberChg>(this, nValue));
}

CMidiMetaNumber* CMidiMetaNumber::OpInsert(CScoreOperator* pOperator, MidiMetaEventType nType, CMidiMeasure* pMeasure,
                                           int64_t nOffset, uint32_t nValue)
{
    if (CanInsertScoreChunk(pMeasure)) {
        // The score side takes bytes, so a temporary event encodes the number. Length -1 lets the
        // type decide how many bytes that gives.
        CMidiMetaNumber temporary(kNoUndoID, -1, nType);
        temporary.SetValue(nValue);
        return dynamic_cast<CMidiMetaNumber*>(
            CMidiMetaEvent::OpInsert(pOperator, nType, pMeasure, nOffset, temporary.GetMetaData()));
    }
    return dynamic_cast<CMidiMetaNumber*>(
        OpInsertMidiSide(pOperator, pMeasure, nOffset, nType, [&](CMidiTrackEvent* p) {
            if (auto* pNumber = dynamic_cast<CMidiMetaNumber*>(p))
                pNumber->OpChangeValue(pOperator, nValue);
        }));
}

// SMPTE offset.

CMidiMetaSMPTE::CMidiMetaSMPTE(uint32_t id) : CMidiMetaEvent(id, kSMPTEOffset) {}

CMidiTrackEvent* CMidiMetaSMPTE::Clone() const
{
    auto* pCopy = new CMidiMetaSMPTE(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->m_offset = m_offset;
    return pCopy;
}

bool CMidiMetaSMPTE::Write(CMidiFileHelper& file, MidiTimeType) const
{
    const uint8_t bytes[] = {m_offset.nHours, m_offset.nMinutes, m_offset.nSeconds, m_offset.nFrames,
                             m_offset.nFractionalFrames};
    return WriteMetaHeader(file, 5) && WriteMetaBytes(file, bytes, 5);
}

std::unique_ptr<CMidiParam> CMidiMetaSMPTE::GetParam(int nIndex)
{
    // The five fields take five consecutive indexes from kParamP1 on, in the order of the file;
    // the other methods of this class use the same range.
    if (nIndex < kParamP1 || nIndex >= kParamP1 + 5)
        return CMidiMetaEvent::GetParam(nIndex);
    const int nField = nIndex - kParamP1;
    CMidiMetaSMPTEOffset offset = m_offset;
    // Names, limits and fields share one index. Frames are field 3, which gives name 25018 and the
    // bounds 0 to 29. The field is read from a copy because SMPTEField needs an offset that is not
    // const.
    return std::make_unique<CMidiNumericBoundParam>(kFirstSMPTENameID + uint32_t(nField),
                                                    int64_t{*SMPTEField(offset, nField)}, 0, kSMPTEMaxima[nField], this,
                                                    nIndex, 10, 0);
}

bool CMidiMetaSMPTE::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pOperator || !pParam)
        return false;
    const int nIndex = pParam->GetIndex();
    if (nIndex < kParamP1 || nIndex >= kParamP1 + 5)
        return CMidiMetaEvent::SetParam(pOperator, pParam);
    auto* pNumber = dynamic_cast<CMidiNumericParam*>(pParam);
    if (!pNumber)
        return false;
    // One field is changed in a copy and the whole offset is passed on, so OpChangeOffset can
    // compare it with the old one and record a single change.
    CMidiMetaSMPTEOffset offset = m_offset;
    *SMPTEField(offset, nIndex - kParamP1) = static_cast<uint8_t>(pNumber->GetValue());
    pOperator->BeginOperation(kChangeSMPTEID);
    OpChangeOffset(pOperator, offset);
    pOperator->FinishOperation();
    return true;
}

CString CMidiMetaSMPTE::GetParamName(int nIndex) const
{
    if (nIndex < kParamP1 || nIndex >= kParamP1 + 5)
        return CMidiMetaEvent::GetParamName(nIndex);
    return GetMFCString(kFirstSMPTENameID + uint32_t(nIndex - kParamP1));
}

CString CMidiMetaSMPTE::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex < kParamP1 || nIndex >= kParamP1 + 5)
        return CMidiMetaEvent::GetParamString(nIndex, nType);
    CMidiMetaSMPTEOffset offset = m_offset;
    CString strText;
    strText.Format("%d", int{*SMPTEField(offset, nIndex - kParamP1)});
    return strText;
}

void CMidiMetaSMPTE::OpRemove(CScoreOperator* pOperator)
{
    OpRemoveWithAtom(pOperator, std::make_unique<COpMidiSMPTEChg>(this, CMidiMetaSMPTEOffset{}));
}

CMidiTrackEvent* CMidiMetaSMPTE::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, pMeasure, nOffset, m_offset);
}

bool CMidiMetaSMPTE::Read(int nLength, CMidiFileHelper& file)
{
    uint8_t bytes[5];
    // The length is tested before any byte is read. In a body longer than five bytes the rest
    // stays unread.
    if (nLength < 5 || !file.ReadBytes(5, bytes))
        return false;
    m_offset = {bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]};
    return true;
}

void CMidiMetaSMPTE::OpChangeOffset(CScoreOperator* pOperator, const CMidiMetaSMPTEOffset& offset)
{
    if (!pOperator || offset == m_offset)
        return;
    // As with the number, the event takes the new offset before the score chunk is updated;
    // otherwise the atom receives it.
    if (GetCorrespondingScoreMeta()) {
        m_offset = offset;
        OpUpdateScoreChunk(pOperator);
        return;
    }
    RunAtom(pOperator, std::make_unique<COpMidiSMPTEChg>(this, offset));
}

CMidiMetaSMPTE* CMidiMetaSMPTE::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                         const CMidiMetaSMPTEOffset& offset)
{
    if (CanInsertScoreChunk(pMeasure)) {
        // The temporary event turns the offset into the bytes that the score side takes.
        CMidiMetaSMPTE temporary(kNoUndoID);
        temporary.SetOffset(offset);
        return dynamic_cast<CMidiMetaSMPTE*>(
            CMidiMetaEvent::OpInsert(pOperator, kSMPTEOffset, pMeasure, nOffset, temporary.GetMetaData()));
    }
    return dynamic_cast<CMidiMetaSMPTE*>(
        OpInsertMidiSide(pOperator, pMeasure, nOffset, kSMPTEOffset, [&](CMidiTrackEvent* p) {
            if (auto* pSMPTE = dynamic_cast<CMidiMetaSMPTE*>(p))
                pSMPTE->OpChangeOffset(pOperator, offset);
        }));
}

// Key signature.

CMidiMetaKeySignature::CMidiMetaKeySignature(uint32_t id) : CMidiMetaEvent(id, kKeySignature) {}

void CMidiMetaKeySignature::SetKey(int nKey)
{
    // Negative keys count flats and positive keys sharps. Read and Clone also store the key
    // through here, so a key of -9 from a file becomes -7.
    m_nKey = std::clamp(nKey, -kMaxAccidentals, kMaxAccidentals);
}

CMidiTrackEvent* CMidiMetaKeySignature::Clone() const
{
    auto* pCopy = new CMidiMetaKeySignature(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->SetKey(m_nKey);
    pCopy->SetTonality(m_nTonality);
    return pCopy;
}

bool CMidiMetaKeySignature::Write(CMidiFileHelper& file, MidiTimeType) const
{
    // The key is stored as a signed byte: three flats, -3, are written as FD.
    const uint8_t bytes[] = {static_cast<uint8_t>(static_cast<int8_t>(m_nKey)), static_cast<uint8_t>(m_nTonality)};
    return WriteMetaHeader(file, 2) && WriteMetaBytes(file, bytes, 2);
}

std::unique_ptr<CMidiParam> CMidiMetaKeySignature::GetParam(int nIndex)
{
    switch (nIndex) {
    case kParamTime: {
        // A key signature of a score's mirror follows the score's key signature.
        const CMidiMeasure* pMeasure = GetMeasure();
        const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
        // In a system that mirrors the score no time parameter is offered at all. An event without
        // a measure or a system counts as not mirrored and gets the base class's parameter.
        if (pSystem && pSystem->GetCorrespondingScoreSystem())
            return nullptr;
        return CMidiMetaEvent::GetParam(nIndex);
    }
    case kParamP1:
        return std::make_unique<CMidiKeySignatureParam>(kKeyNameID, this, nIndex);
    case kParamP1 + 1:
        return std::make_unique<CMidiTonalityParam>(kTonalityNameID, this, nIndex);
    default:
        return CMidiMetaEvent::GetParam(nIndex);
    }
}

bool CMidiMetaKeySignature::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pOperator || !pParam)
        return false;
    const int nIndex = pParam->GetIndex();
    if (nIndex != kParamP1 && nIndex != kParamP1 + 1)
        return CMidiMetaEvent::SetParam(pOperator, pParam);
    // The key and the tonality both come back as numbers, so one cast serves both, and the index
    // decides below which of them changes.
    auto* pNumber = dynamic_cast<CMidiNumericParam*>(pParam);
    if (!pNumber)
        return false;
    const int nValue = static_cast<int>(pNumber->GetValue());
    pOperator->BeginOperation(kChangeKeySignatureID);
    if (nIndex == kParamP1)
        OpChangeKey(pOperator, nValue);
    else
        OpChangeTonality(pOperator, nValue);
    pOperator->FinishOperation();
    return true;
}

CString CMidiMetaKeySignature::GetParamName(int nIndex) const
{
    if (nIndex == kParamP1)
        return GetMFCString(kKeyNameID);
    if (nIndex == kParamP1 + 1)
        return GetMFCString(kTonalityNameID);
    return CMidiMetaEvent::GetParamName(nIndex);
}

CString CMidiMetaKeySignature::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex == kParamP1)
        return CMidiKeySignatureParam::GetKeyText(m_nKey);
    // Any tonality other than kMajor is shown as minor, including other byte values kept from a
    // file.
    if (nIndex == kParamP1 + 1)
        return GetMFCString(m_nTonality == kMajor ? kMajorID : kMinorID);
    return CMidiMetaEvent::GetParamString(nIndex, nType);
}

void CMidiMetaKeySignature::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !GetMeasure())
        return;
    // With a score measure the removal is done on the score's key signature and no atom is made
    // here. If that measure has no key signature, nothing happens.
    if (CMeasure* pScoreMeasure = GetMeasure()->GetCorrespondingScoreMeasure()) {
        if (CKeySignatureChunk* pKey = pScoreMeasure->GetKeySignature())
            pKey->Remove(pOperator, nullptr);
        return;
    }
    // The atom carries the neutral state, no accidentals and major.
    OpRemoveWithAtom(pOperator, std::make_unique<COpMidiKeySignatureChg>(this, 0, kMajor));
}

CMidiTrackEvent* CMidiMetaKeySignature::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, pMeasure, nOffset, m_nKey, m_nTonality);
}

bool CMidiMetaKeySignature::Read(int nLength, CMidiFileHelper& file)
{
    uint8_t bytes[2];
    if (nLength < 2 || !file.ReadBytes(2, bytes))
        return false;
    // The cast to int8_t restores the sign: FD is read as -3. Without it the byte would count as
    // 253 and be clamped to seven sharps.
    SetKey(static_cast<int8_t>(bytes[0]));
    SetTonality(static_cast<Tonality>(bytes[1]));
    return true;
}

// The score keeps the count and the kind apart: -3 becomes 3 with kScoreFlats, 4 becomes 4 with
// kScoreSharps, and 0 becomes 0 with kScoreFlats. The tonality is not passed on. A null measure is
// ignored.
void CMidiMetaKeySignature::SetScoreKeySignature(CScoreOperator* pOperator, CMeasure* pMeasure, int nKey)
{
    if (pMeasure)
        pMeasure->SetKeySignature(pOperator, std::abs(nKey),
                                  static_cast<uint8_t>(nKey > 0 ? kScoreSharps : kScoreFlats), false);
}

void CMidiMetaKeySignature::OpChangeKey(CScoreOperator* pOperator, int nKey)
{
    if (!pOperator || nKey == m_nKey || !GetMeasure())
        return;
    // With a score measure only the score's key signature is changed from here, and the method
    // returns without running an atom on this event.
    if (CMeasure* pScoreMeasure = GetMeasure()->GetCorrespondingScoreMeasure()) {
        SetScoreKeySignature(pOperator, pScoreMeasure, nKey);
        return;
    }
    // The atom always takes both values, so the one that does not change is passed along as it is.
    RunAtom(pOperator, std::make_unique<COpMidiKeySignatureChg>(this, nKey, m_nTonality));
}

void CMidiMetaKeySignature::OpChangeTonality(CScoreOperator* pOperator, int nTonality)
{
    if (!pOperator || nTonality == m_nTonality || !GetMeasure())
        return;
    // There is no branch for the score, since SetScoreKeySignature has no place for a tonality;
    // the atom runs on the event in a mirrored measure too.
    RunAtom(pOperator, std::make_unique<COpMidiKeySignatureChg>(this, m_nKey, nTonality));
}

void CMidiMetaKeySignature::OpChangeData(CScoreOperator* pOperator, int nKey, int nTonality)
{
    if (!pOperator || (nKey == m_nKey && nTonality == m_nTonality) || !GetMeasure())
        return;
    // Unlike OpChangeKey, this does not return after changing the score: the score gets the key
    // alone, and the atom that follows carries the tonality as well.
    if (CMeasure* pScoreMeasure = GetMeasure()->GetCorrespondingScoreMeasure())
        SetScoreKeySignature(pOperator, pScoreMeasure, nKey);
    RunAtom(pOperator, std::make_unique<COpMidiKeySignatureChg>(this, nKey, nTonality));
}

CMidiMetaKeySignature* CMidiMetaKeySignature::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure,
                                                       int64_t nOffset, int nKey, int nTonality)
{
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    // The system is tested before the measure, so that in a mirrored system a measure without a
    // score counterpart gets no key signature of its own; the result is then null. With a
    // counterpart, the measure makes the change and nOffset is not used.
    if (pSystem && pSystem->GetCorrespondingScoreSystem()) {
        if (!pMeasure->GetCorrespondingScoreMeasure())
            return nullptr;
        return pMeasure->OpChangeKeySignature(pOperator, nKey, nTonality);
    }
    // Outside a mirror the event is inserted at nOffset and then given both values in one call, so
    // a single atom covers them; C major, if the event already holds it, adds none.
    return dynamic_cast<CMidiMetaKeySignature*>(
        OpInsertMidiSide(pOperator, pMeasure, nOffset, kKeySignature, [&](CMidiTrackEvent* p) {
            if (auto* pKey = dynamic_cast<CMidiMetaKeySignature*>(p))
                pKey->OpChangeData(pOperator, nKey, nTonality);
        }));
}

} // namespace vq
