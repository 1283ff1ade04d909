/*
 * Implements the tempo and time-signature events, which stand alone in a plain MIDI model and
 * mirror score symbols when their system has a score behind it. Moving, removing and inserting
 * first look for that score side and change it there; without one they work on the MIDI event
 * itself. A tempo keeps its value in m_nTempo, while a time signature holds no values and reads
 * and writes those of its CMidiSystem, so it needs a measure before they can be stored. Both
 * redirect insertion and removal to the system's tempo measure.
 */
#include "MIDI/Events/MidiTempo.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiMetaAtoms.h"
#include "MIDI/Operations/OpMidiValueAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kTempoNameID = 25020;
constexpr uint32_t kTempoPropertiesID = 44111;
constexpr uint32_t kChangeTimeSignatureID = 44068;
constexpr uint32_t kDeleteTempoEventID = 44182;
constexpr uint32_t kFirstSignatureNameID = 25022;
// The largest 24-bit value, 16777215. It bounds the BPM offered for editing and lies below the
// 60000000 that CMidiTempo::SetParam accepts.
constexpr int64_t kMaxTempoParam = 0xFFFFFF;

struct SignatureBounds
{
    int64_t nMin;
    int64_t nMax;
};
// Numerator, denominator, MIDI clocks and notated thirty-seconds.
constexpr SignatureBounds kSignatureBounds[] = {{1, 32}, {1, 64}, {0, 255}, {0, 255}};

// Maps a field number to its member, in the same order as kSignatureBounds and the name strings.
// nField is not checked, so callers pass 0 to 3 only. The pointer leads into the caller's struct
// and is good only as long as that struct lives.
int32_t* SignatureField(CMidiTimeSignatureData& data, int nField)
{
    int32_t* fields[] = {&data.nNumerator, &data.nDenominator, &data.nClocksPerClick, &data.nThirtySecondsPerQuarter};
    return fields[nField];
}

// Tempo and time-signature events live in the tempo measure of their system.
CMidiMeasure* TempoMeasureOf(CMidiMeasure* pMeasure)
{
    CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    CMidiMeasure* pTempo = pSystem ? pSystem->GetTempoMeasure() : nullptr;
    // Without a system or a tempo measure the measure itself is the answer, and null stays null,
    // so callers can pass on whatever they were given.
    return pTempo ? pTempo : pMeasure;
}

// The word of the same kind of event in force before this one, for a negative message index.
const CMidiTrackEvent* PreviousOfKind(const CMidiTrackEvent& event)
{
    const CMidiTrack* pTrack = event.GetTrack();
    // An event outside a track has no predecessor; the callers then fall back to their own word.
    return pTrack ? pTrack->GetLastEventForTime(event.GetAbsTime(), CMidiTrackEvent::kMeta, event.GetSubType())
                  : nullptr;
}

CString FormatNumber(int64_t nValue)
{
    CString strText;
    // The cast is needed because %d takes an int from the variable arguments, and a 64-bit value
    // there would be misread.
    strText.Format("%d", static_cast<int>(nValue));
    return strText;
}

} // namespace

// Tempo.

CMidiTempo::CMidiTempo(uint32_t id) : CMidiMetaEvent(id, kTempo) {}

// The link is cleared before the model is told, so the model finds no link to itself on the event
// that is going.
CMidiTempo::~CMidiTempo()
{
    if (CMidi* pMidi = m_pDefaultOf) {
        m_pDefaultOf = nullptr;
        pMidi->OnDefaultTempoDeleted(this);
    }
}

// The copy keeps the ID, times and tempo but not m_pDefaultOf, so deleting a copy of a default
// tempo tells no model. It belongs to no measure until it is inserted.
CMidiTrackEvent* CMidiTempo::Clone() const
{
    auto* pCopy = new CMidiTempo(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->m_nTempo = m_nTempo;
    return pCopy;
}

bool CMidiTempo::InsertSelfToMeasure(CMidiMeasure* pMeasure)
{
    CMidiMeasure* pTempo = TempoMeasureOf(pMeasure);
    // Asked for another measure of the system it already sits in: nothing to do.
    if (pTempo != pMeasure && pTempo == GetMeasure())
        return true;
    // When pMeasure is the tempo measure itself, the base class decides, and it also handles a
    // null measure.
    return CMidiMetaEvent::InsertSelfToMeasure(pTempo);
}

// Redirected like insertion: the removal in CMidiTrackEvent refuses a measure other than the
// event's own, so naming another measure of the system would otherwise remove nothing.
bool CMidiTempo::RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete)
{
    return CMidiMetaEvent::RemoveSelfFromMeasure(TempoMeasureOf(pMeasure), bDelete);
}

uint32_t CMidiTempo::GetShortMessage(int nMessage) const
{
    // A negative index asks for the word in force before this event. It is passed on negated, so
    // the predecessor answers with its own word and the search stops after one step.
    if (nMessage < 0) {
        if (const CMidiTrackEvent* pPrevious = PreviousOfKind(*this))
            return pPrevious->GetShortMessage(-nMessage);
    }
    // The type goes in the top byte and the tempo in the lower 24 bits: 500000 is 0x07A120, which
    // with type 137 (0x89) gives 0x8907A120.
    return FormatMidiGeneralMessage(kTempoMessage, static_cast<uint32_t>(m_nTempo));
}

bool CMidiTempo::Write(CMidiFileHelper& file, MidiTimeType) const
{
    // Three bytes, high byte first, so 500000 is written as 07 A1 20. Bits above the 24th are
    // dropped.
    const uint8_t bytes[] = {static_cast<uint8_t>(m_nTempo >> 16), static_cast<uint8_t>(m_nTempo >> 8),
                             static_cast<uint8_t>(m_nTempo)};
    return WriteMetaHeader(file, 3) && WriteMetaBytes(file, bytes, 3);
}

std::unique_ptr<CMidiParam> CMidiTempo::GetParam(int nIndex)
{
    if (nIndex != kParamP1)
        return CMidiMetaEvent::GetParam(nIndex);
    // The value edited is BPM, not the stored microseconds, so SetParam has to convert it back.
    return std::make_unique<CMidiNumericBoundParam>(kTempoNameID, int64_t{GetBPM()}, 1, kMaxTempoParam, this, kParamP1,
                                                    10, 0);
}

bool CMidiTempo::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pOperator || !pParam)
        return false;
    if (pParam->GetIndex() != kParamP1)
        return CMidiMetaEvent::SetParam(pOperator, pParam);
    auto* pNumber = dynamic_cast<CMidiNumericParam*>(pParam);
    if (!pNumber)
        return false;
    const int64_t nBPM = pNumber->GetValue();
    // The lower limit also keeps the division below from dividing by zero.
    if (nBPM < 1 || nBPM > kMicrosecondsPerMinute)
        return false;
    // The list refreshes on a true answer, so it says whether the tempo changed.
    const int64_t nBefore = m_nTempo;
    pOperator->BeginOperation(kTempoPropertiesID);
    // The quotient is cut to whole microseconds: 120 BPM gives 500000 and 130 gives 461538.
    // Entering 120 on a tempo of 500000 therefore changes nothing and the answer is false.
    OpChangeTempo(pOperator, kMicrosecondsPerMinute / nBPM);
    pOperator->FinishOperation();
    return m_nTempo != nBefore;
}

CString CMidiTempo::GetParamName(int nIndex) const
{
    return nIndex == kParamP1 ? GetMFCString(kTempoNameID) : CMidiMetaEvent::GetParamName(nIndex);
}

CString CMidiTempo::GetParamString(int nIndex, MidiTimeType nType) const
{
    return nIndex == kParamP1 ? FormatNumber(GetBPM()) : CMidiMetaEvent::GetParamString(nIndex, nType);
}

void CMidiTempo::OpChangeTime(CScoreOperator* pOperator, int64_t nAbsTime)
{
    ITempoChange* pScoreTempo = GetCorrespondingScoreTempo();
    if (!pScoreTempo) {
        CMidiMetaEvent::OpChangeTime(pOperator, nAbsTime);
        return;
    }
    // A tempo of the score moves with its symbol; the mirror follows through conversion.
    if (!pOperator || !GetMeasure() || nAbsTime == GetAbsTime())
        return;
    // The new time may lie in another system, so the system is looked up from the part. The symbol
    // then gets a position relative to that system's start, in score units. When no system is
    // found for the time, the tempo stays where it is.
    CMidiTrack* pTrack = GetTrack();
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    CMidiSystem* pSystem = pPart ? pPart->GetSystemForTime(nAbsTime, false) : nullptr;
    if (pSystem)
        pScoreTempo->OpSetMidiTimePos(pOperator, pSystem, pSystem->GetScoreTimePos(nAbsTime - pSystem->GetStartTime()));
}

void CMidiTempo::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !GetMeasure())
        return;
    // A tempo owned by a score symbol goes by removing that symbol, not by deleting the mirror on
    // its own.
    if (auto* pChunk = dynamic_cast<CChunk*>(GetCorrespondingScoreObject())) {
        pChunk->Remove(pOperator, nullptr);
        return;
    }
    pOperator->BeginOperation(kDeleteTempoEventID);
    // The tempo is set to the default while the event still exists, since the atom works on this
    // event and the base removal may delete it. Both steps lie in one operation. After the removal
    // only pOperator is used, no member.
    pOperator->ExecuteAtom(std::make_unique<COpMidiTempoChg>(this, kDefaultTempo));
    CMidiMetaEvent::OpRemove(pOperator);
    pOperator->FinishOperation();
}

CMidiTrackEvent* CMidiTempo::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, pMeasure, nOffset, m_nTempo);
}

// Reads the three bytes that Write produces: 07 A1 20 becomes 500000. A shorter payload fails
// before anything is read and leaves the tempo as it was. Of a longer one just the first three
// bytes are taken.
bool CMidiTempo::Read(int nLength, CMidiFileHelper& file)
{
    uint8_t bytes[3];
    if (nLength < 3 || !file.ReadBytes(3, bytes))
        return false;
    m_nTempo = int64_t{bytes[0]} << 16 | int64_t{bytes[1]} << 8 | bytes[2];
    return true;
}

// The range check keeps 0 and negative numbers out of the division and makes the casts to uint32_t
// exact. A result of 0 means out of range.
long CMidiTempo::BPMToMidiTempo(long n)
{
    return n >= 1 && n <= kMicrosecondsPerMinute ? static_cast<long>(uint32_t(kMicrosecondsPerMinute) / uint32_t(n))
                                                 : 0;
}

long CMidiTempo::MidiTempoToBPM(long n)
{
    // Both directions divide 60000000 by the argument, so one function serves for both: 120 gives
    // 500000 and 500000 gives 120.
    return BPMToMidiTempo(n);
}

int64_t CMidiTempo::SetBPM(long nBPM)
{
    // An nBPM out of range stores 0, not the previous tempo, and GetBPM then answers 0 too.
    m_nTempo = BPMToMidiTempo(nBPM);
    return m_nTempo;
}

// The result is rounded down, so a tempo just over a whole BPM value shows one less: 500000 gives
// 120, but 500001 gives 119.
uint32_t CMidiTempo::GetBPM() const
{
    return m_nTempo >= 1 && m_nTempo <= kMicrosecondsPerMinute ? uint32_t(kMicrosecondsPerMinute) / uint32_t(m_nTempo)
                                                               : 0;
}

ITempoChange* CMidiTempo::GetCorrespondingScoreTempo() const
{
    // A cross-cast between the score object and the tempo interface; it is null when there is no
    // score object or when it is not a tempo change.
    return dynamic_cast<ITempoChange*>(GetCorrespondingScoreObject());
}

void CMidiTempo::SetCorrespondingScoreTempo(ITempoChange* pTempo)
{
    SetCorrespondingScoreObject(dynamic_cast<CScoreSyncObject*>(pTempo));
}

CMidiTempo* CMidiTempo::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset, int64_t nTempo)
{
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    // A score's tempo changes are its metronome marks, hidden when made from here; the mirror
    // takes them from there.
    const CSystem* pScoreSystem = pSystem ? pSystem->GetCorrespondingScoreSystem() : nullptr;
    // The mark is made in the first measure of the score system whichever measure was given;
    // nOffset alone decides its place. A system without such a measure takes the MIDI-side path
    // below.
    if (CMeasure* pScoreMeasure = pScoreSystem ? pScoreSystem->GetNoOssiaMeasureRef(0) : nullptr) {
        if (!pOperator)
            return nullptr;
        // The offset is first turned into a score time and then into a horizontal position,
        // because the mark is created by position.
        const int32_t nPosition =
            pScoreMeasure->GetXPosForTimePos(static_cast<int32_t>(pSystem->GetScoreTimePos(nOffset)));
        CTempoMarkChunk* pMark = CTempoMarkChunk::Create(pOperator, pScoreMeasure, nPosition, pOperator->GetNewID());
        if (!pMark)
            return nullptr;
        // The mark takes a whole BPM for a quarter note, so a tempo between two values is rounded
        // down: 461539 becomes 129.
        pMark->ChangeData(pOperator, CDurationChunk::kQuarter, 0, static_cast<int32_t>(MidiTempoToBPM(long(nTempo))));
        pMark->SetHidden(pOperator, true);
        return pMark->GetCorrespondingMidiTempo();
    }
    // The tempo measure is passed in directly, as the event would be redirected there in any case.
    // The callback gives the new event its tempo; without it the event would keep kDefaultTempo.
    return dynamic_cast<CMidiTempo*>(
        OpInsertMidiSide(pOperator, TempoMeasureOf(pMeasure), nOffset, kTempo, [&](CMidiTrackEvent* p) {
            if (auto* pTempo = dynamic_cast<CMidiTempo*>(p))
                pTempo->OpChangeTempo(pOperator, nTempo);
        }));
}

// Time signature.

CMidiTimeSignature::CMidiTimeSignature(uint32_t id) : CMidiMetaEvent(id, kTimeSignature) {}

CMidiSystem* CMidiTimeSignature::GetSystem() const
{
    return GetMeasure() ? GetMeasure()->GetSystem() : nullptr;
}

// No signature is copied, because the values belong to the system. A copy placed in another system
// shows that system's meter; OpInsertCopy is the way to carry the values along.
CMidiTrackEvent* CMidiTimeSignature::Clone() const
{
    auto* pCopy = new CMidiTimeSignature(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    return pCopy;
}

bool CMidiTimeSignature::SetTime(int64_t)
{
    // The offset asked for is ignored. SetTimes goes through this override too, so it cannot move
    // the event either.
    return CMidiMetaEvent::SetTime(0);
}

bool CMidiTimeSignature::SetDisplayTime(int64_t)
{
    return CMidiMetaEvent::SetDisplayTime(0);
}

bool CMidiTimeSignature::InsertSelfToMeasure(CMidiMeasure* pMeasure)
{
    CMidiMeasure* pTempo = TempoMeasureOf(pMeasure);
    // As for the tempo: already being in this system's tempo measure counts as success.
    if (pTempo != pMeasure && pTempo == GetMeasure())
        return true;
    return CMidiMetaEvent::InsertSelfToMeasure(pTempo);
}

bool CMidiTimeSignature::RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete)
{
    return CMidiMetaEvent::RemoveSelfFromMeasure(TempoMeasureOf(pMeasure), bDelete);
}

CMidiTimeSignatureData CMidiTimeSignature::GetSignature() const
{
    const CMidiSystem* pSystem = GetSystem();
    return pSystem ? pSystem->GetSignature() : CMidiTimeSignatureData{};
}

int CMidiTimeSignature::GetDenominatorPower(int nDenominator)
{
    int nPower = 0;
    // Halves until less than 2 is left: 8 takes three steps and gives 3. A number that is no power
    // of two is rounded down, so 6 goes 6, 3, 1 and gives 2.
    for (int d = nDenominator; d >= 2; d /= 2)
        ++nPower;
    return nPower;
}

uint32_t CMidiTimeSignature::GetShortMessage(int nMessage) const
{
    if (nMessage < 0) {
        if (const CMidiTrackEvent* pPrevious = PreviousOfKind(*this))
            return pPrevious->GetShortMessage(-nMessage);
    }
    const CMidiTimeSignatureData data = GetSignature();
    // Numerator in bits 16 to 23, denominator power in bits 8 to 15, low byte 0. For 4/4 this is
    // 0x040200, and with type 147 (0x93) the word is 0x93040200.
    const auto nData = static_cast<uint32_t>(data.nNumerator) * 65536
                       + static_cast<uint32_t>(GetDenominatorPower(data.nDenominator)) * 256;
    return FormatMidiGeneralMessage(kSignatureMessage, nData);
}

bool CMidiTimeSignature::Write(CMidiFileHelper& file, MidiTimeType) const
{
    const CMidiTimeSignatureData data = GetSignature();
    // A file states 1 to 255 beats, and a reader refuses a signature of none: a damaged score's
    // meter of 0 (or of more than a byte holds) is written as the nearest a file can state; the
    // mirror's measures keep the score's lengths either way.
    const uint8_t bytes[] = {static_cast<uint8_t>(std::clamp(data.nNumerator, 1, 255)),
                             static_cast<uint8_t>(GetDenominatorPower(data.nDenominator)),
                             static_cast<uint8_t>(data.nClocksPerClick),
                             static_cast<uint8_t>(data.nThirtySecondsPerQuarter)};
    return WriteMetaHeader(file, 4) && WriteMetaBytes(file, bytes, 4);
}

std::unique_ptr<CMidiParam> CMidiTimeSignature::GetParam(int nIndex)
{
    if (nIndex == kParamTime) {
        const CMidiSystem* pSystem = GetSystem();
        // With a score behind the system the time is not offered for editing, so null is returned.
        return pSystem && pSystem->GetCorrespondingScoreSystem() ? nullptr : CMidiMetaEvent::GetParam(nIndex);
    }
    if (nIndex < kParamP1 || nIndex >= kParamP1 + 4)
        return CMidiMetaEvent::GetParam(nIndex);
    const int nField = nIndex - kParamP1;
    if (nField == 0)
        return std::make_unique<CMidiMetrumNumerator>(kFirstSignatureNameID, this, nIndex);
    if (nField == 1)
        return std::make_unique<CMidiMetrumDenominator>(kFirstSignatureNameID + 1, this, nIndex);
    CMidiTimeSignatureData data = GetSignature();
    // Fields 2 and 3, clocks and thirty-seconds, are plain bounded numbers. The value is read out
    // of the local copy here, so the parameter keeps no pointer into it.
    return std::make_unique<CMidiNumericBoundParam>(
        kFirstSignatureNameID + uint32_t(nField), int64_t{*SignatureField(data, nField)}, kSignatureBounds[nField].nMin,
        kSignatureBounds[nField].nMax, this, nIndex, 10, 0);
}

bool CMidiTimeSignature::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pOperator || !pParam)
        return false;
    const int nIndex = pParam->GetIndex();
    if (nIndex < kParamP1 || nIndex >= kParamP1 + 4)
        return CMidiMetaEvent::SetParam(pOperator, pParam);
    auto* pNumber = dynamic_cast<CMidiNumericParam*>(pParam);
    if (!pNumber)
        return false;
    // One field is replaced in a copy of the whole signature, since OpChangeSignature takes all
    // four values and compares them with the present ones.
    CMidiTimeSignatureData data = GetSignature();
    *SignatureField(data, nIndex - kParamP1) = static_cast<int32_t>(pNumber->GetValue());
    pOperator->BeginOperation(kChangeTimeSignatureID);
    OpChangeSignature(pOperator, data);
    pOperator->FinishOperation();
    return true;
}

CString CMidiTimeSignature::GetParamName(int nIndex) const
{
    if (nIndex < kParamP1 || nIndex >= kParamP1 + 4)
        return CMidiMetaEvent::GetParamName(nIndex);
    return GetMFCString(kFirstSignatureNameID + uint32_t(nIndex - kParamP1));
}

CString CMidiTimeSignature::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex < kParamP1 || nIndex >= kParamP1 + 4)
        return CMidiMetaEvent::GetParamString(nIndex, nType);
    CMidiTimeSignatureData data = GetSignature();
    return FormatNumber(*SignatureField(data, nIndex - kParamP1));
}

void CMidiTimeSignature::OpRemove(CScoreOperator* pOperator)
{
    CMidiSystem* pSystem = GetSystem();
    if (!pOperator || !pSystem)
        return;
    // In a score system the symbol is removed instead. If the system has no symbol, nothing
    // happens, and the MIDI event is not deleted separately.
    if (CSystem* pScoreSystem = pSystem->GetCorrespondingScoreSystem()) {
        if (CTimeSignatureChunk* pTime = pScoreSystem->GetTimeSignature())
            pTime->Remove(pOperator, nullptr);
        return;
    }
    pOperator->BeginOperation(kDeleteTempoEventID);
    CMidiMetaEvent::OpRemove(pOperator);
    pOperator->FinishOperation();
}

// The values are taken from this event's system now and travel as data, as the target system has
// its own.
CMidiTrackEvent* CMidiTimeSignature::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, pMeasure, nOffset, GetSignature());
}

// The event must sit in a measure before this is called, because the values go straight to its
// system; outside one they are read and dropped, and the answer is still true. Bytes 6, 3, 36, 8
// set 6/8 with 36 clocks and 8 thirty-seconds.
bool CMidiTimeSignature::Read(int nLength, CMidiFileHelper& file)
{
    uint8_t bytes[4];
    if (nLength < 4 || file.GetRemaining() < 4)
        return false;
    if (!file.ReadBytes(4, bytes) || bytes[0] == 0)
        return false;
    // The file holds the power of two, not the denominator. A byte of 3 gives 8, and anything
    // above 6 is held at 64.
    const int nPower = std::min<int>(bytes[1], kMaxDenominatorPower);
    if (CMidiSystem* pSystem = GetSystem())
        pSystem->SetSignature(bytes[0], 1 << nPower, bytes[2], bytes[3]);
    return true;
}

void CMidiTimeSignature::OpChangeSignature(CScoreOperator* pOperator, const CMidiTimeSignatureData& data)
{
    CMidiSystem* pSystem = GetSystem();
    if (!pOperator || !pSystem || data == pSystem->GetSignature())
        return;
    if (CSystem* pScoreSystem = pSystem->GetCorrespondingScoreSystem()) {
        // The score takes the numerator and denominator only; clocks and thirty-seconds are not
        // passed on. The time positions are set up afterwards, when the new meter is in place.
        pScoreSystem->SetTimeSignature(pOperator, data.nNumerator, data.nDenominator);
        pScoreSystem->SetupTimePositions();
        return;
    }
    RunAtom(pOperator, std::make_unique<COpMidiTimeSignatureChg>(this, data));
}

CMidiTimeSignature* CMidiTimeSignature::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                                 const CMidiTimeSignatureData& data)
{
    CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    // A score system changes its existing meter through the system, and nOffset plays no part.
    if (pSystem && pSystem->GetCorrespondingScoreSystem())
        return pSystem->OpChangeTimeSignature(pOperator, data);
    return dynamic_cast<CMidiTimeSignature*>(
        OpInsertMidiSide(pOperator, TempoMeasureOf(pMeasure), nOffset, kTimeSignature, [&](CMidiTrackEvent* p) {
            // The values are set through the new event, which has to be in a system for this to
            // take effect.
            if (auto* pSignature = dynamic_cast<CMidiTimeSignature*>(p))
                pSignature->OpChangeSignature(pOperator, data);
        }));
}

} // namespace vq
