/*
 * Handles program changes of two sorts: ordinary ones with a program of their own, and default
 * ones that read and write the program of their instrument. GetInstrumentType and
 * SetInstrumentType hide that difference from the other methods. Edits go to the instrument for a
 * default event, to the linked score symbol if an ordinary event has one, and otherwise to an atom
 * on the event. GetForTime finds or creates the event at a given time and may leave a step open on
 * the operator for its caller to finish.
 */
#include "MIDI/Events/MidiProgramChange.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Mirror/MidiScoreSymbolInsert.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiEventAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Setup/MidiInstruments.h"
#include "Score/Symbols/Midi/MidiChunk.h"

namespace vq {

namespace {

constexpr uint32_t kProgramNameID = 25011;
constexpr uint32_t kChangeProgramOperationID = 44144;
constexpr uint32_t kDeleteProgramOperationID = 44182;

} // namespace

CMidiProgramChange::CMidiProgramChange(uint32_t id) : CMidiEvent(id)
{
    SetStatus(kProgramChange);
}

CMidiTrackEvent* CMidiProgramChange::Clone() const
{
    auto* pCopy = new CMidiProgramChange(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->SetInstrument(GetInstrument());
    // The copy's m_bDefault is still false here, so this stores the program in force in the copy
    // itself and does not write to the instrument that both share. A default event on program 12
    // thus gives an ordinary copy holding 12.
    pCopy->SetInstrumentType(GetInstrumentType());
    return pCopy;
}

uint8_t CMidiProgramChange::GetInstrumentType() const
{
    // m_nProgram counts for ordinary events alone; in a default event it can differ from the
    // instrument's program and is passed over.
    if (!m_bDefault)
        return m_nProgram;
    const CMidiInstrument* pInstrument = GetInstrument();
    return pInstrument ? static_cast<uint8_t>(pInstrument->GetBasicInstrument()) : 0;
}

void CMidiProgramChange::SetInstrumentType(uint8_t nProgram)
{
    m_nProgram = nProgram;
    // The instrument must already be set, or a default event has nothing to pass the program on
    // to. All default program changes of that instrument then report the new program.
    if (CMidiInstrument* pInstrument = GetInstrument(); pInstrument && m_bDefault)
        pInstrument->SetBasicInstrument(nProgram);
}

uint32_t CMidiProgramChange::GetShortMessage(int nMessage) const
{
    // Without an instrument the message carries program 0, even if the event holds a program of
    // its own.
    const uint32_t nProgram = GetInstrument() ? GetInstrumentType() : 0;
    return GetStatus(nMessage) | ((nProgram & 0xFF) << 8);
}

bool CMidiProgramChange::Write(CMidiFileHelper& file, MidiTimeType) const
{
    // A program change has one data byte, which sits in bits 8 to 15 of the short message; program
    // 5 is written as 0x05 after the status.
    return WriteStatusAndBytes(file, {uint8_t(GetShortMessage(1) >> 8)});
}

// Sets m_nProgram directly and not through SetInstrumentType, so reading a file leaves the
// instrument's program alone.
bool CMidiProgramChange::Read(CMidiFileHelper& file)
{
    uint8_t nByte = 0;
    if (!file.ReadBytes(1, &nByte))
        return false;
    // A data byte carries 7 bits; the top bit would write back a status byte.
    m_nProgram = nByte & 0x7F;
    return true;
}

int CMidiProgramChange::GetVoiceOrChannel() const
{
    const CMidiInstrument* pInstrument = GetInstrument();
    if (!pInstrument)
        return -1;
    int nVoice = -1;
    // An instrument tied to a staff answers with its voice on that staff, any other with its
    // channel. Callers must tell the two apart themselves; -1 means that there is no instrument.
    if (pInstrument->GetCorrespondingScoreStaff(&nVoice))
        return nVoice;
    return pInstrument->GetChannel();
}

CString CMidiProgramChange::GetProgramName() const
{
    const CMidiInstrument* pInstrument = GetInstrument();
    const CInstrumentList* pList = pInstrument ? pInstrument->GetList() : nullptr;
    if (!pList || pInstrument->GetPercussion())
        return CString();
    return CMidiInstruments::GetInstrName(GetInstrumentType(), pList->GetInstrumentSet());
}

CString CMidiProgramChange::GetEventDescription() const
{
    return GetProgramName();
}

std::unique_ptr<CMidiParam> CMidiProgramChange::GetParam(int nIndex)
{
    const CMidi* pMidi = GetMidi();
    // In a model tied to a score, a default program change offers neither its channel nor its time
    // for editing. Without a score, both go through the base class like those of other events.
    const bool bScoreDefault = m_bDefault && pMidi && pMidi->GetCorrespondingScore();
    if (bScoreDefault && (nIndex == kParamChannel || nIndex == kParamTime))
        return nullptr;
    if (nIndex == kParamP1)
        return std::make_unique<CMidiInstrumentParam>(kProgramNameID, GetInstrumentType(), this, nIndex);
    if (nIndex == kParamDuration || nIndex == kParamPitch || nIndex > kParamP1)
        return nullptr;
    return CMidiEvent::GetParam(nIndex);
}

bool CMidiProgramChange::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pParam || pParam->GetIndex() != kParamP1)
        return CMidiEvent::SetParam(pOperator, pParam);
    int64_t nValue = 0;
    if (!pOperator || !GetNumericValue(pParam, nValue))
        return false;
    // The step is opened here because OpChangeInstrumentKind opens none itself; other callers of
    // that method need a step of their own around it.
    pOperator->BeginOperation(kChangeProgramOperationID);
    OpChangeInstrumentKind(pOperator, static_cast<int>(nValue));
    pOperator->FinishOperation();
    return true;
}

CString CMidiProgramChange::GetParamName(int nIndex) const
{
    return nIndex == kParamP1 ? GetMFCString(kProgramNameID) : CMidiEvent::GetParamName(nIndex);
}

CString CMidiProgramChange::GetParamString(int nIndex, MidiTimeType nType) const
{
    return nIndex == kParamP1 ? GetProgramName() : CMidiEvent::GetParamString(nIndex, nType);
}

void CMidiProgramChange::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !GetMeasure())
        return;
    const CMidiTrack* pTrack = GetTrack();
    // Leaves before a step is begun, so a refused removal adds nothing to the undo list.
    if (m_bDefault && pTrack && pTrack->GetCorrespondingStaff())
        return;
    pOperator->BeginOperation(kDeleteProgramOperationID);
    if (CProgramChangeChunk* pChunk = GetCorrespondingScoreProgramChange()) {
        pChunk->Remove(pOperator, nullptr);
    } else {
        // Records the program and the default flag before the removal, so that undo can restore
        // both on the re-created event. The values equal the current ones and change nothing now.
        pOperator->ExecuteAtom(std::make_unique<COpMidiPChChg>(this, GetInstrumentType(), m_bDefault));
        CMidiEvent::OpRemove(pOperator);
    }
    pOperator->FinishOperation();
}

CMidiTrackEvent* CMidiProgramChange::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    // A copy placed in a measure of a score becomes an ordinary program change with the program in
    // force here. In a measure without a score it becomes a default one and follows the
    // instrument.
    const bool bDefault = pMeasure && !pMeasure->GetCorrespondingScoreMeasure();
    return OpInsert(pOperator, pMeasure, GetInstrument(), nOffset, bDefault, GetInstrumentType());
}

CProgramChangeChunk* CMidiProgramChange::GetCorrespondingScoreProgramChange() const
{
    return dynamic_cast<CProgramChangeChunk*>(GetCorrespondingScoreObject());
}

void CMidiProgramChange::SetCorrespondingScoreProgramChange(CProgramChangeChunk* pChunk)
{
    SetCorrespondingScoreObject(pChunk);
}

void CMidiProgramChange::OpChangeInstrumentKind(CScoreOperator* pOperator, int nProgram)
{
    // Compared with the program in force, not with m_nProgram, so a default event is measured
    // against its instrument.
    if (!pOperator || nProgram == GetInstrumentType())
        return;
    const auto nNew = static_cast<uint8_t>(nProgram);
    if (m_bDefault) {
        // The instrument's program is what changes (in a score, its staff voice's), and with it
        // every default program change of the instrument.
        if (CMidiInstrument* pInstrument = GetInstrument())
            pInstrument->OpChangeInstrument(pOperator, nNew);
        return;
    }
    if (CProgramChangeChunk* pChunk = GetCorrespondingScoreProgramChange())
        pChunk->SetInstrumentType(pOperator, nNew);
    else
        pOperator->ExecuteAtom(std::make_unique<COpMidiPChChg>(this, nNew, false));
}

CMidiProgramChange* CMidiProgramChange::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure,
                                                 CMidiInstrument* pInstrument, int64_t nOffset, bool bDefault,
                                                 uint8_t nProgram)
{
    if (!pOperator || !pMeasure)
        return nullptr;
    // A default program change stands for its instrument's program and has no symbol.
    CMidiProgramChange* pEvent = nullptr;
    // A default event skips the symbol and goes straight to the insertion below, also in a score.
    if (!bDefault
        && OpInsertAsScoreSymbol(pOperator, pMeasure, pInstrument, nOffset, pEvent,
                                 [&](CMeasure* pScoreMeasure, uint32_t id, uint32_t nTimePos, int nVoice) {
                                     CProgramChangeChunk* pChunk = CProgramChangeChunk::Create(
                                         pOperator, pScoreMeasure, id, nTimePos, nVoice, nProgram);
                                     return pChunk ? pChunk->GetCorrespondingMidiProgramChange() : nullptr;
                                 }))
        return pEvent;
    pOperator->BeginOperation(kInsertMidiEventStepID);
    pEvent = OpInsertNewEvent<CMidiProgramChange>(pOperator, pMeasure, nOffset, kProgramChange, 0);
    if (pEvent) {
        pEvent->OpChangeInstrument(pOperator, pInstrument);
        // A default program change carries its instrument's program; the given one serves a
        // program change of its own.
        const uint8_t nOwn =
            bDefault && pInstrument ? static_cast<uint8_t>(pInstrument->GetBasicInstrument()) : nProgram;
        // With the instrument on program 12 and nProgram 40, a default event gets 12 and an
        // ordinary one 40. Using 40 for the default event would disagree with the instrument it
        // stands for.
        pOperator->ExecuteAtom(std::make_unique<COpMidiPChChg>(pEvent, nOwn, bDefault));
    }
    pOperator->FinishOperation();
    return pEvent;
}

// The caller should look at pOperator as well as the result: when it comes back non-null a step is
// open and has to be finished, even if the result is null. With a null pMidi or pTrack it is not
// touched, so it should be null on entry. pCreated is written when an event is returned, and left
// alone on failure.
CMidiProgramChange* CMidiProgramChange::GetForTime(CMidi* pMidi, CMidiTrack* pTrack, int nVoice,
                                                   CScoreOperator*& pOperator, int64_t nTime, bool* pCreated)
{
    if (!pMidi || !pTrack)
        return nullptr;
    pOperator = nullptr;
    if (auto* pExisting = dynamic_cast<CMidiProgramChange*>(pTrack->GetEventForTime(nTime, kProgramChange, 0))) {
        if (pCreated)
            *pCreated = false;
        return pExisting;
    }
    pOperator = pMidi->GetOperator();
    if (!pOperator)
        return nullptr;
    pOperator->BeginOperation(kInsertMidiEventStepID);
    // Runs inside the step just begun, so a measure made here is undone together with the event.
    CMidiMeasure* pMeasure = pTrack->OpCreateMeasureForTime(pOperator, nTime, false);
    // The system is needed below to turn the absolute time into an offset.
    if (!pMeasure || !pMeasure->GetSystem())
        return nullptr;
    CMidiInstrument* pInstrument = nullptr;
    CStaff* pStaff = pTrack->GetCorrespondingStaff();
    if (pStaff) {
        // On a staff nVoice picks one of four voices, so 6 gives voice 2. Without a staff the same
        // number serves as the channel.
        pInstrument = pStaff->GetInstrument(nVoice % 4);
    } else {
        const CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
        const int nDevice = manager.GetDefaultDevice();
        pInstrument = CMidiInstrument::OpInsert(pOperator, pMidi, 0, nDevice, nVoice,
                                                manager.IsPercussionChannel(nDevice, nVoice), true);
    }
    // The program in force is the one of the last program change that plays by the time.
    const CMidiProgramChange* pLast = nullptr;
    // Walks from the start of the track and stops at the first event that plays after nTime, so
    // the last match wins. With program 3 at time 0 and program 9 at 960, nTime 480 yields 3 and
    // 1200 yields 9. The instrument found here replaces the one chosen above.
    for (CMidiTrackEvent* pEvent = pTrack->GetNextEvent(nullptr); pEvent && pEvent->GetAbsDisplayTime() <= nTime;
         pEvent = pTrack->GetNextEvent(pEvent)) {
        if (auto* pProgram = dynamic_cast<const CMidiProgramChange*>(pEvent)) {
            pInstrument = pProgram->GetInstrument();
            pLast = pProgram;
        }
    }
    // OpInsert wants an offset from the start of the system: time 5000 in a system starting at
    // 3840 gives 1160. A track without a staff gets a default event, any other an ordinary one.
    // With no earlier program change the program is 0.
    CMidiProgramChange* pNew = OpInsert(pOperator, pMeasure, pInstrument, nTime - pMeasure->GetSystem()->GetStartTime(),
                                        pStaff == nullptr, pLast ? pLast->GetInstrumentType() : 0);
    if (pNew && pCreated)
        *pCreated = true;
    return pNew;
}

} // namespace vq
