/*
 * Ties the bytes of a meta event to its score partner and to the operations that insert and remove
 * it. GetMetaData has the event write itself into a buffer and cuts off the header, SetMetaData
 * feeds a body to Read, and OpUpdateScoreChunk passes the body on to the score chunk. Insertion
 * goes either through a score chunk, whose MIDI partner is returned, or straight into the MIDI
 * measure. The end of a track stands apart: it tells its track when it is deleted.
 */
#include "MIDI/Events/MidiMetaEvent.h"

#include "MIDI/Events/MidiEventKinds.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Midi/MidiChunk.h"

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kValueNameID = 25026;
constexpr uint32_t kInsertEventOperationID = 44181;
constexpr uint32_t kDeleteEventOperationID = 44182;

} // namespace

CMidiMetaEvent::CMidiMetaEvent(uint32_t id, int nType) : CMidiTrackEvent(id), m_nType(nType)
{
    // The status is the same for all meta events, so the type is what tells them apart when the
    // row of the kind is looked up.
    SetStatus(kMeta);
}

CString CMidiMetaEvent::GetParamName(int nIndex) const
{
    return nIndex >= kParamP1 ? GetMFCString(kValueNameID) : CMidiTrackEvent::GetParamName(nIndex);
}

CString CMidiMetaEvent::GetParamString(int nIndex, MidiTimeType nType) const
{
    return nIndex == kParamStatus ? GetMetaEventName(m_nType) : CMidiTrackEvent::GetParamString(nIndex, nType);
}

CString CMidiMetaEvent::GetMetaEventName(int nType)
{
    // A type without a row of its own finds the row of the other types, "# Undefined".
    const MidiEventKind* pKind = FindMidiEventKind(kMeta, nType);
    return pKind ? GetMFCString(pKind->nNameID) : CString();
}

std::vector<uint8_t> CMidiMetaEvent::GetMetaData() const
{
    CMidiFileHelper file(0, nullptr);
    if (!Write(file, kMidiPlayTime))
        return {};
    const int nWritten = file.GetOffset();
    if (nWritten < 2)
        return {};
    // Skips the status and the type, which come before the length. The end of a track writes FF 2F
    // 00: 3 bytes written, a length of 0 read at offset 2, a body starting at 3, so the result is
    // empty.
    file.SetOffset(2);
    const int64_t nLength = file.ReadVariableLength();
    if (nLength < 0)
        return {};
    const int nStart = file.GetOffset();
    // The length is capped by the bytes really written, so the copy stays inside the buffer. For
    // FF 51 03 and three data bytes this is min(3, 6 - 3) = 3.
    const int nCount = static_cast<int>(std::min<int64_t>(nLength, nWritten - nStart));
    if (nCount <= 0)
        return {};
    return std::vector<uint8_t>(file.GetData() + nStart, file.GetData() + nStart + nCount);
}

void CMidiMetaEvent::SetMetaData(const std::vector<uint8_t>& bytes)
{
    // The bytes are the body alone, without status, type and length, which is the form GetMetaData
    // returns.
    CMidiFileHelper file(static_cast<int>(bytes.size()), bytes.empty() ? nullptr : bytes.data());
    Read(static_cast<int>(bytes.size()), file);
}

CMetaEvChunk* CMidiMetaEvent::GetCorrespondingScoreMeta() const
{
    return dynamic_cast<CMetaEvChunk*>(GetCorrespondingScoreObject());
}

void CMidiMetaEvent::SetCorrespondingScoreMeta(CMetaEvChunk* pChunk)
{
    SetCorrespondingScoreObject(pChunk);
}

void CMidiMetaEvent::OpUpdateScoreChunk(CScoreOperator* pOperator)
{
    // Without a score partner the body is not even built.
    if (CMetaEvChunk* pChunk = GetCorrespondingScoreMeta())
        pChunk->SetMetaData(pOperator, GetMetaData());
}

bool CMidiMetaEvent::CanInsertScoreChunk(const CMidiMeasure* pMeasure)
{
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    // Both the measure and its system need a score partner; a null measure gives false.
    return pMeasure && pMeasure->GetCorrespondingScoreMeasure() && pSystem && pSystem->GetCorrespondingScoreSystem();
}

CMidiMetaEvent* CMidiMetaEvent::OpInsert(CScoreOperator* pOperator, int nType, CMidiMeasure* pMeasure, int64_t nOffset,
                                         const std::vector<uint8_t>& body)
{
    CMeasure* pScoreMeasure = pMeasure ? pMeasure->GetCorrespondingScoreMeasure() : nullptr;
    if (!pOperator || !pScoreMeasure)
        return nullptr;
    const uint32_t nID = pOperator->GetNewID();
    const CMidiSystem* pSystem = pMeasure->GetSystem();
    const int64_t nPosition = pSystem ? pSystem->GetScoreTimePos(nOffset) : 0;
    pOperator->BeginOperation(kInsertEventOperationID);
    // A negative position is raised to 0 before the cast, which would otherwise wrap it: -1 would
    // become 4294967295.
    CMetaEvChunk* pChunk = CMetaEvChunk::Create(pOperator, pScoreMeasure, nID, static_cast<uint32_t>(nType),
                                                static_cast<uint32_t>(std::max<int64_t>(nPosition, 0)), body);
    pOperator->FinishOperation();
    // The MIDI event is not made directly here: it is the partner of the new chunk.
    return pChunk ? pChunk->GetCorrespondingMidiMetaEv() : nullptr;
}

void CMidiMetaEvent::RunAtom(CScoreOperator* pOperator, std::unique_ptr<CAtomOperation> pAtom)
{
    if (!pOperator || !pAtom)
        return;
    // Gives a single atom an operation around it, so that the caller need not open one.
    pOperator->BeginOperation(0);
    pOperator->ExecuteAtom(std::move(pAtom));
    pOperator->FinishOperation();
}

bool CMidiMetaEvent::WriteMetaBytes(CMidiFileHelper& file, const uint8_t* pBytes, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        // Space is asked for byte by byte; on a failure the bytes before it are already in the
        // file.
        if (!file.SpaceAfterPointer(1) || !file.WriteBytes(1, pBytes + i))
            return false;
    }
    return true;
}

bool CMidiMetaEvent::WriteMetaHeader(CMidiFileHelper& file, int64_t nLength) const
{
    // The type goes out as one byte and the length as 7 bits per byte: a body of 200 bytes of type
    // 0x7F starts with FF 7F 81 48.
    const uint8_t header[] = {kMeta, static_cast<uint8_t>(m_nType)};
    return WriteMetaBytes(file, header, 2) && file.WriteVariableLength(nLength);
}

CMidiTrackEvent* CMidiMetaEvent::OpInsertMidiSide(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                                  int nType, const std::function<void(CMidiTrackEvent*)>& fill)
{
    if (!pOperator || !pMeasure)
        return nullptr;
    pOperator->BeginOperation(kInsertEventOperationID);
    CMidiTrackEvent* pEvent = OpInsertNewEvent<CMidiTrackEvent>(pOperator, pMeasure, nOffset, kMeta, nType);
    // The operation is still open here, so what fill changes belongs to the insertion. An empty
    // fill leaves the event as it was made.
    if (pEvent && fill)
        fill(pEvent);
    pOperator->FinishOperation();
    return pEvent;
}

void CMidiMetaEvent::OpRemoveWithAtom(CScoreOperator* pOperator, std::unique_ptr<CAtomOperation> pDefaultAtom)
{
    if (!pOperator || !GetMeasure())
        return;
    pOperator->BeginOperation(kDeleteEventOperationID);
    if (CMetaEvChunk* pChunk = GetCorrespondingScoreMeta()) {
        // Removal starts from the score side here, and pDefaultAtom is dropped without being run.
        pChunk->Remove(pOperator, nullptr);
    } else {
        // Runs before the removal, so that undo, going backwards, first re-creates the event and
        // then gives it its values back.
        pOperator->ExecuteAtom(std::move(pDefaultAtom));
        CMidiTrackEvent::OpRemove(pOperator);
    }
    pOperator->FinishOperation();
}

CMidiMetaEOT::CMidiMetaEOT(uint32_t id) : CMidiMetaEvent(id, kEndOfTrack) {}

CMidiMetaEOT::~CMidiMetaEOT()
{
    // Called from this destructor, while the base part of the event still exists for GetTrack to
    // use.
    TellTrack();
}

void CMidiMetaEOT::TellTrack()
{
    if (CMidiTrack* pTrack = GetTrack())
        pTrack->OnEOTDeleted(this);
}

CMidiTrackEvent* CMidiMetaEOT::Clone() const
{
    auto* pCopy = new CMidiMetaEOT(GetID());
    // The end of a track has no body, so the copy takes over just the id and the two times.
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    return pCopy;
}

bool CMidiMetaEOT::RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete)
{
    // The track is told before the base class takes the event out, and only for a deletion from
    // the event's own measure. A removal without deletion tells it nothing at this point.
    if (bDelete && pMeasure && pMeasure == GetMeasure())
        TellTrack();
    return CMidiMetaEvent::RemoveSelfFromMeasure(pMeasure, bDelete);
}

bool CMidiMetaEOT::Write(CMidiFileHelper& file, MidiTimeType) const
{
    // The body is always empty, so status, type and a length of 0 are constant.
    static constexpr uint8_t kBytes[] = {0xFF, 0x2F, 0x00};
    for (const uint8_t b : kBytes) {
        if (!file.SpaceAfterPointer(1) || !file.WriteBytes(1, &b))
            return false;
    }
    return true;
}

void CMidiMetaEOT::OpChangeTime(CScoreOperator* pOperator, int64_t nAbsTime)
{
    if (!pOperator || !GetMeasure() || nAbsTime == GetAbsTime())
        return;
    // Opens no operation of its own, unlike OpInsert below; an unchanged time has already returned
    // without an atom.
    pOperator->ExecuteAtom(std::make_unique<COpMidiEventTimeChg>(this, nAbsTime, true));
}

void CMidiMetaEOT::OpRemove(CScoreOperator* pOperator)
{
    // Goes straight to the deletion atom without looking for a score partner; outside a measure
    // nothing happens.
    if (pOperator && GetMeasure())
        pOperator->ExecuteAtom(std::make_unique<COpMidiEventDel>(this));
}

CMidiMetaEOT* CMidiMetaEOT::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    if (!pOperator || !pMeasure)
        return nullptr;
    pOperator->BeginOperation(kInsertEventOperationID);
    // For this type the table of kinds has a factory for edits and none for the file reader.
    CMidiMetaEOT* pEvent = OpInsertNewEvent<CMidiMetaEOT>(pOperator, pMeasure, nOffset, kMeta, kEndOfTrack, true);
    pOperator->FinishOperation();
    return pEvent;
}

} // namespace vq
