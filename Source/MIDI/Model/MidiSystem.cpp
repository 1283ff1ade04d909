/*
 * Keeps one time column of a MIDI part: a measure slot per track, the time signature, the start
 * time and the length. The systems form a chain in which each start time is the previous start
 * plus the previous length, so changes of signature, rest count or lock end in UpdateStartTime,
 * which walks the rest of the chain. An unlocked system with a score counterpart takes its length
 * from the score, otherwise the signature gives it. Slot 0 is the tempo measure, which carries the
 * time-signature event. The Op methods work through a score operator, and several hand the change
 * to the score when a counterpart exists instead of running MIDI atoms.
 */
#include "MIDI/Model/MidiSystem.h"

#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "MIDI/Operations/OpMidiValueAtoms.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kAddSystemID = 44174;
constexpr uint32_t kRemoveSystemID = 44175;

// A length in ticks divided by a time signature's denominator, which is nearly always a power of
// two: a shift gives the same quotient for a length that is not negative, without the division
// that every note's length and every articulation pays for. Other values divide as before.
int64_t SystemDivideByDenominator(int64_t nTicks, int32_t nDenominator)
{
    // A power of two has a single bit set, so n & (n - 1) is 0. For 6/8 at division 480, 6 * 480 *
    // 4 = 11520 shifted right by 3 gives 1440. Negative lengths must divide, since a shift rounds
    // down where division cuts toward zero: -5 >> 1 is -3, but -5 / 2 is -2. A denominator of 0
    // would reach the division below, so callers test for it first.
    if (nTicks >= 0 && nDenominator > 0 && (nDenominator & (nDenominator - 1)) == 0)
        return nTicks >> __builtin_ctz(static_cast<uint32_t>(nDenominator));
    return nTicks / nDenominator;
}

} // namespace

CMidiSystem::CMidiSystem(uint32_t id, CMidiPart* pPart)
    : CMidiObject(id), m_pPart(pPart), m_measures(static_cast<size_t>(pPart ? pPart->GetNumTracks(false) : 0))
{
    // The slots are all null at this point, so the default values are stored without a marker
    // event being made.
    SetSignature(CMidiTimeSignatureData{});
}

CMidiSystem::~CMidiSystem() = default;

CMidi* CMidiSystem::GetMidi() const
{
    return m_pPart ? m_pPart->GetMidi() : nullptr;
}

int64_t CMidiSystem::GetDivision() const
{
    const CMidi* pMidi = GetMidi();
    return pMidi ? pMidi->GetDivision() : 0;
}

CMidiSystem* CMidiSystem::GetPrevSystem() const
{
    ILinkedItem* pItem = GetPrevItem();
    return pItem ? FromItem(pItem) : nullptr;
}

CMidiSystem* CMidiSystem::GetNextSystem() const
{
    ILinkedItem* pItem = GetNextItem();
    return pItem ? FromItem(pItem) : nullptr;
}

int CMidiSystem::FindMeasure(const CMidiMeasure* pMeasure) const
{
    if (!pMeasure)
        return -1;
    const auto found = std::find(m_measures.begin(), m_measures.end(), pMeasure);
    return found == m_measures.end() ? -1 : static_cast<int>(found - m_measures.begin());
}

CMidiMeasure* CMidiSystem::GetMeasureByTrack(const CMidiTrack* pTrack) const
{
    const int nIndex = m_pPart ? m_pPart->FindTrack(pTrack) : -1;
    // Slots follow the part's track order. The upper bound covers a part that has more tracks than
    // this system has slots.
    return nIndex < 0 || nIndex >= GetNumMeasures() ? nullptr : m_measures[static_cast<size_t>(nIndex)];
}

CMidiMeasure* CMidiSystem::GetMeasureByTrackID(uint32_t id) const
{
    const int nIndex = m_pPart ? m_pPart->FindTrackByID(id) : -1;
    return nIndex < 0 || nIndex >= GetNumMeasures() ? nullptr : m_measures[static_cast<size_t>(nIndex)];
}

CMidiMeasure* CMidiSystem::GetMeasureByID(uint32_t id) const
{
    for (CMidiMeasure* pMeasure : m_measures) {
        if (pMeasure && pMeasure->GetID() == id)
            return pMeasure;
    }
    return nullptr;
}

CMidiMeasure* CMidiSystem::GetUpMeasure(const CMidiMeasure* pMeasure) const
{
    const int nIndex = FindMeasure(pMeasure);
    return nIndex > 0 ? m_measures[static_cast<size_t>(nIndex - 1)] : nullptr;
}

CMidiMeasure* CMidiSystem::GetDownMeasure(const CMidiMeasure* pMeasure) const
{
    const int nIndex = FindMeasure(pMeasure);
    // The test for 0 or more matters here: an unknown measure gives -1, and -1 + 1 would return
    // the top measure.
    return nIndex >= 0 && nIndex + 1 < GetNumMeasures() ? m_measures[static_cast<size_t>(nIndex + 1)] : nullptr;
}

void CMidiSystem::InsertTrack(int nIndex)
{
    nIndex = std::clamp(nIndex, 0, GetNumMeasures());
    // The new slot is empty until SetMeasure fills it, and the slots from nIndex on move down by
    // one. After clamping, an index past the end appends.
    m_measures.insert(m_measures.begin() + nIndex, nullptr);
}

void CMidiSystem::RemoveTrack(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetNumMeasures())
        m_measures.erase(m_measures.begin() + nIndex);
}

CSystem* CMidiSystem::GetCorrespondingScoreSystem() const
{
    return dynamic_cast<CSystem*>(GetCorrespondingScoreObject());
}

void CMidiSystem::SetCorrespondingScoreSystem(CSystem* pSystem)
{
    SetCorrespondingScoreObject(pSystem);
    if (m_pPart)
        m_pPart->InvalidateSystemTable(this);
}

bool CMidiSystem::HasScoreMultiRest() const
{
    const CSystem* pSystem = GetCorrespondingScoreSystem();
    return pSystem && pSystem->GetMultiRest() > 0;
}

void CMidiSystem::SetSignature(int nNumerator, int nDenominator, int nClocks, int nThirtySeconds)
{
    SetSignature(CMidiTimeSignatureData{nNumerator, nDenominator, nClocks, nThirtySeconds});
}

uint32_t CMidiSystem::SetSignature(const CMidiTimeSignatureData& data, uint32_t nMarkerID)
{
    // Every following system takes the values until one whose tempo measure carries a
    // time-signature event of its own.
    m_signature = data;
    for (CMidiSystem* pSystem = GetNextSystem(); pSystem && !pSystem->GetSignatureEvent();
         pSystem = pSystem->GetNextSystem())
        pSystem->m_signature = data;
    // The signatures of the whole run must be in place first, because the start times are summed
    // from lengths that may depend on them.
    UpdateStartTime();
    CMidiMeasure* pTempo = GetTempoMeasure();
    const CMidiSystem* pPrev = GetPrevSystem();
    // A marker is made only where the signature differs from the previous system's. With 4/4
    // before, setting 4/4 adds none and setting 3/4 adds one. A system without a predecessor gets
    // one even for the default values, once it has a tempo measure.
    if (!pTempo || GetSignatureEvent() || (pPrev && pPrev->m_signature == data))
        return 0;
    const CMidi* pMidi = GetMidi();
    const uint32_t nID = nMarkerID != 0 ? nMarkerID : pMidi ? pMidi->GenID() : 0;
    pTempo->InsertEvent(new CMidiTimeSignature(nID));
    return nID;
}

CMidiTimeSignature* CMidiSystem::GetSignatureEvent() const
{
    const CMidiMeasure* pTempo = GetTempoMeasure();
    return pTempo ? MidiEventCast<CMidiTimeSignature>(
               pTempo->GetNextEventForTime(0, CMidiTrackEvent::kMeta, CMidiMetaEvent::kTimeSignature))
                  : nullptr;
}

CMidiMetaKeySignature* CMidiSystem::GetKeySignature(int nTrackIndex) const
{
    if (!m_pPart || nTrackIndex < 0 || nTrackIndex >= m_pPart->GetNumTracks(false))
        return nullptr;
    const CMidiTrack* pTrack = m_pPart->GetTrack(unsigned(nTrackIndex));
    // The search runs over the whole track up to this system's end, so the event found may belong
    // to an earlier system's measure. Code that changes or removes it has to compare its measure
    // first.
    CMidiTrackEvent* pEvent =
        pTrack->GetLastEventForTime(GetEndTime(), CMidiTrackEvent::kMeta, CMidiMetaEvent::kKeySignature);
    if (!pEvent && nTrackIndex < GetNumMeasures() && m_measures[size_t(nTrackIndex)])
        pEvent = m_measures[size_t(nTrackIndex)]->GetNextEvent(nullptr, CMidiTrackEvent::kMeta,
                                                               CMidiMetaEvent::kKeySignature);
    return MidiEventCast<CMidiMetaKeySignature>(pEvent);
}

CMidiMetaKeySignature* CMidiSystem::GetKeySignature() const
{
    for (int i = 0; i < GetNumMeasures(); ++i) {
        if (CMidiMetaKeySignature* pKey = GetKeySignature(i))
            return pKey;
    }
    return nullptr;
}

// Ends in one of four ways: nothing happens if the key in force already matches, this system's
// event goes if the previous key matches, its own event is changed in place, or a new event is
// inserted.
void CMidiSystem::SetKeySignature(int nTrackIndex, int nKey, int nTonality)
{
    CMidiMetaKeySignature* pKey = GetKeySignature(nTrackIndex);
    if (pKey && pKey->GetKey() == nKey && pKey->GetTonality() == nTonality)
        return;
    CMidiMeasure* pMeasure =
        nTrackIndex >= 0 && nTrackIndex < GetNumMeasures() ? m_measures[size_t(nTrackIndex)] : nullptr;
    const CMidiSystem* pPrev = GetPrevSystem();
    const CMidiMetaKeySignature* pPrevKey = pPrev && pKey ? pPrev->GetKeySignature(nTrackIndex) : nullptr;
    // For example, with key 0 in the previous system and an event with key 2 here, asking for 0
    // removes the event here instead of rewriting it as a second 0.
    if (pPrevKey && pPrevKey != pKey && pPrevKey->GetKey() == nKey && pPrevKey->GetTonality() == nTonality) {
        // The earlier key runs on.
        if (CMidiMeasure* pOwner = pKey->GetMeasure())
            pOwner->RemoveEvent(pKey, true);
        return;
    }
    const auto nTonalityValue = static_cast<CMidiMetaKeySignature::Tonality>(nTonality);
    // An event inherited from an earlier system fails the measure test. Changing it would alter
    // the earlier systems too, so a new event is made in this measure instead.
    if (pKey && pMeasure && pKey->GetMeasure() == pMeasure) {
        pKey->SetKey(nKey);
        pKey->SetTonality(nTonalityValue);
        return;
    }
    if (!pMeasure)
        return;
    const CMidi* pMidi = GetMidi();
    auto* pNew = new CMidiMetaKeySignature(pMidi ? pMidi->GenID() : 0);
    // Time 0 puts the key at the start of the measure.
    pNew->SetTimes(0, 0);
    pMeasure->InsertEvent(pNew);
    pMeasure->SortEvent(pNew, nullptr);
    pNew->SetKey(nKey);
    pNew->SetTonality(nTonalityValue);
}

void CMidiSystem::RemoveKeySignature(int nTrackIndex)
{
    CMidiMetaKeySignature* pKey = GetKeySignature(nTrackIndex);
    CMidiMeasure* pMeasure = pKey ? pKey->GetMeasure() : nullptr;
    if (pMeasure && pMeasure->GetSystem() == this)
        pMeasure->RemoveEvent(pKey, true);
}

void CMidiSystem::UpdateStartTime()
{
    // Only this system and those after it move.
    if (m_pPart)
        m_pPart->InvalidateSystemTable(this);
    if (CMidi* pMidi = GetMidi())
        pMidi->StopPlaybackOnMidiChange();
    // The first system of the chain starts at 0.
    const CMidiSystem* pPrev = GetPrevSystem();
    m_nStartTime = pPrev ? pPrev->m_nStartTime + pPrev->GetMeasureDuration() : 0;
    // The walk must go forward, as each start reads the one just computed. At division 480,
    // lengths from the signatures 4/4, 3/4, 4/4 put the starts at 0, 1920 and 3360.
    for (CMidiSystem* pSystem = GetNextSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        const CMidiSystem* pBefore = pSystem->GetPrevSystem();
        pSystem->m_nStartTime = pBefore->m_nStartTime + pBefore->GetMeasureDuration();
    }
    // The drum patterns are laid out by measure numbers, which a length change may move.
    if (CMidiTrack* pDrums = m_pPart && GetIndex() >= 0 ? m_pPart->GetAutoDrumTrack() : nullptr)
        pDrums->UpdateDrumTrack(this);
}

int64_t CMidiSystem::GetEndTime() const
{
    const CMidiSystem* pNext = GetNextSystem();
    // The next system's stored start is this one's end; only the last system has to work out its
    // own length. The stored value is current only after UpdateStartTime has run.
    return pNext ? pNext->m_nStartTime : m_nStartTime + GetMeasureDuration();
}

int64_t CMidiSystem::GetMeasureDuration() const
{
    // A rest over 4 measures of 1920 ticks makes one system of 7680 ticks.
    return GetMeasureBaseDuration() * m_nMultiRest;
}

int64_t CMidiSystem::GetMeasureDuration(int64_t nDivision) const
{
    if (m_signature.nDenominator == 0)
        return 0;
    return SystemDivideByDenominator(int64_t(m_signature.nNumerator) * nDivision * 4, m_signature.nDenominator)
           * m_nMultiRest;
}

int64_t CMidiSystem::GetMeasureBaseDuration() const
{
    // Unlocked, the score's full time sets the length: 129024 score ticks at division 480 give
    // 129024 * 480 / 43008 = 1440. A locked system, or one without a score counterpart, goes by
    // its signature.
    if (!m_bLocked) {
        if (const CSystem* pSystem = GetCorrespondingScoreSystem())
            return int64_t(pSystem->GetFullTime()) * GetDivision() / kScoreTicksPerQuarter;
    }
    return GetMeasureBaseDurationFixed();
}

int64_t CMidiSystem::GetMeasureBaseDurationFixed() const
{
    // A file may carry a denominator of 0; such a measure has no length rather than a fault.
    if (m_signature.nDenominator == 0)
        return 0;
    return SystemDivideByDenominator(int64_t(m_signature.nNumerator) * GetDivision() * 4, m_signature.nDenominator);
}

int64_t CMidiSystem::GetBeatDuration() const
{
    if (!GetMidi() || m_signature.nDenominator == 0)
        return 0;
    // Four quarters divided by the denominator make the beat the signature's own note value: at
    // division 480 it is 480 ticks in 3/4 and 240 in 6/8.
    return SystemDivideByDenominator(4 * GetDivision(), m_signature.nDenominator);
}

int64_t CMidiSystem::GetMidiDuration(uint32_t nScoreDuration) const
{
    // Multiplying first, in 64 bits, leaves the cut to whole ticks to the end: 14336 at division
    // 480 gives 160, where 14336 / 43008 taken first would give 0.
    return int64_t(nScoreDuration) * GetDivision() / kScoreTicksPerQuarter;
}

int64_t CMidiSystem::GetMidiOffset(uint32_t nScorePosition) const
{
    return int64_t(nScorePosition) * GetDivision() / kScoreTicksPerQuarter;
}

int64_t CMidiSystem::GetScoreTimePos(int64_t nTicks) const
{
    const int64_t nDivision = GetDivision();
    // The factor is 8 * 43008, so this undoes GetMidiOffset apart from rounding: 240 ticks at
    // division 480 give 240 * 344064 / 3840 = 21504. A division of 0, as without a model, gives 0.
    return nDivision == 0 ? 0 : nTicks * kScorePositionFactor / (nDivision * 8);
}

int64_t CMidiSystem::GetBeatForTime(int64_t nTicks, int* pTick) const
{
    // Beats count from 0: with 480 ticks to the beat, tick 1000 is beat 2 with 40 ticks over.
    // Without a beat length the whole time is returned as ticks of beat 0.
    const int64_t nBeat = GetBeatDuration();
    if (nBeat > 0) {
        if (pTick)
            *pTick = static_cast<int>(nTicks % nBeat);
        return nTicks / nBeat;
    }
    if (pTick)
        *pTick = static_cast<int>(nTicks);
    return 0;
}

// Follows the chain while the signature stays the same, then hands what is left to the first
// system with another signature and adds its result. Take 3860 ticks at division 480 over one 4/4
// system and then 3/4 systems, all with lengths from their signatures: 1920 ticks make 1 measure
// here, the remaining 1940 make 1 measure, 1 beat and 20 ticks there, so the outcome is 2, 1 and
// 20.
void CMidiSystem::GetMeasureBeatDuration(int64_t, int64_t nDuration, int& nMeasures, int& nBeats, int* pTicks) const
{
    nMeasures = 0;
    nBeats = 0;
    int nTicks = 0;
    const int64_t nLength = GetMeasureDuration();
    const int64_t nBeat = GetBeatDuration();
    int64_t nCovered = nDuration;
    int64_t nRun = nLength;
    // The comparison is strict, so a duration that ends exactly on a signature change is counted
    // wholly in this run.
    for (const CMidiSystem* pNext = GetNextSystem(); pNext && nDuration > nRun; pNext = pNext->GetNextSystem()) {
        if (!(pNext->m_signature == m_signature)) {
            nCovered = nRun;
            int nMore = 0;
            int nMoreBeats = 0;
            int nMoreTicks = 0;
            pNext->GetMeasureBeatDuration(0, nDuration - nRun, nMore, nMoreBeats, &nMoreTicks);
            nMeasures += nMore;
            nBeats += nMoreBeats;
            nTicks += nMoreTicks;
            break;
        }
        nRun += nLength;
    }
    // Only the part up to the signature change is split here; the recursive call has already
    // counted the rest. With a denominator of 0 and no length from the score, everything falls
    // through to ticks.
    int64_t nRest = nCovered;
    if (nLength > 0) {
        nMeasures += static_cast<int>(nCovered / nLength);
        nRest = nCovered % nLength;
    }
    if (nBeat > 0) {
        nBeats += static_cast<int>(nRest / nBeat);
        nTicks += static_cast<int>(nRest % nBeat);
    } else {
        nTicks += static_cast<int>(nRest);
    }
    if (pTicks)
        *pTicks = nTicks;
}

// Goes the other way from GetMeasureBeatDuration: 2 measures, 1 beat and 20 ticks over 4/4 and
// then 3/4 at division 480 give 1920 + 1440 + 480 + 20 = 3860.
int64_t CMidiSystem::GetTimeForMeasureBeatDuration(int64_t, int nMeasures, int nBeats, int nTicks) const
{
    if (nMeasures <= 0)
        return nTicks + nBeats * GetBeatDuration();
    const CMidiSystem* pRunFirst = this;
    int64_t nSum = 0;
    const CMidiSystem* pSystem = this;
    // Each run of equal signatures is counted with the length of its first system, as in
    // GetMeasureBeatDuration. The sum stops at the end of the chain.
    for (int i = 0; i < nMeasures && pSystem; ++i, pSystem = pSystem->GetNextSystem()) {
        if (!(pSystem->m_signature == pRunFirst->m_signature))
            pRunFirst = pSystem;
        nSum += pRunFirst->GetMeasureBaseDuration() * pRunFirst->m_nMultiRest;
    }
    // The beats take their size from the signature of the last measure counted, not from this
    // system's.
    return nSum + nTicks + nBeats * pRunFirst->GetBeatDuration();
}

void CMidiSystem::SetMultiRest(int nCount)
{
    // The count is a factor in the measure length, so it must be at least 1; 0 would leave the
    // system without length.
    m_nMultiRest = nCount < 2 ? 1 : nCount;
    UpdateStartTime();
}

void CMidiSystem::SetLockToTimeSignature(bool bLock)
{
    if (bLock == m_bLocked)
        return;
    // The flag goes first because GetMeasureBaseDuration reads it. The score's positions are set
    // up next, since an unlocked length comes from the score system's full time, and only then are
    // the start times and measures brought up to date.
    m_bLocked = bLock;
    if (CSystem* pSystem = GetCorrespondingScoreSystem())
        pSystem->SetupTimePositions();
    UpdateStartTime();
    RecalculateMeasures();
}

void CMidiSystem::SetupTimePosFromScore()
{
    RecalculateMeasures();
}

void CMidiSystem::RecalculateMeasures()
{
    // All measures are marked before the part's recalculator runs, so a single pass serves them
    // all. Empty slots are skipped.
    for (CMidiMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->MarkForRecalculation(false);
    }
    if (m_pPart)
        m_pPart->GetRecalculator().RecalculateDirtyMeasures(true);
}

CMidiTimeSignature* CMidiSystem::OpChangeTimeSignature(CScoreOperator* pOperator, int nNumerator, int nDenominator)
{
    // Starting from the current signature keeps its clock and thirty-second values.
    CMidiTimeSignatureData data = m_signature;
    data.nNumerator = nNumerator;
    data.nDenominator = nDenominator;
    return OpChangeTimeSignature(pOperator, data);
}

CMidiTimeSignature* CMidiSystem::OpChangeTimeSignature(CScoreOperator* pOperator, const CMidiTimeSignatureData& data)
{
    if (!pOperator)
        return nullptr;
    // Equal values end the call only when the event exists; without one the change still goes
    // ahead.
    if (data == m_signature && GetSignatureEvent())
        return GetSignatureEvent();
    // The score leads when there is a counterpart, and it takes just the numerator and
    // denominator. The event is looked up afterwards, so the result is what the tempo measure then
    // holds, possibly null.
    if (CSystem* pSystem = GetCorrespondingScoreSystem()) {
        pSystem->SetTimeSignature(pOperator, data.nNumerator, data.nDenominator);
        return GetSignatureEvent();
    }
    pOperator->BeginOperation(0);
    pOperator->ExecuteAtom(std::make_unique<COpMidiTimeSignatureChg>(this, data));
    pOperator->FinishOperation();
    return GetSignatureEvent();
}

void CMidiSystem::OpChangeKeySignature(CScoreOperator* pOperator, int nKey, int nTonality)
{
    if (!pOperator)
        return;
    // The loop runs over a copy, so it does not depend on m_measures staying unchanged while the
    // operations run.
    const std::vector<CMidiMeasure*> measures = m_measures;
    // One step for all the measures.
    pOperator->BeginOperation(0);
    for (CMidiMeasure* pMeasure : measures) {
        if (pMeasure)
            pMeasure->OpChangeKeySignature(pOperator, nKey, nTonality);
    }
    pOperator->FinishOperation();
}

void CMidiSystem::OpChangeTempoOnMeasureStart(CScoreOperator* pOperator, int64_t nTempo)
{
    CMidi* pMidi = GetMidi();
    if (!pOperator || !pMidi)
        return;
    // Asking one tick past the start takes in a tempo that stands exactly on it. The tempo found
    // may come from before this system, and then that earlier event is the one changed.
    CMidiTempo* pTempo = pMidi->GetLastTempoForTime(m_nStartTime + 1);
    if (!pTempo)
        CMidiTempo::OpInsert(pOperator, GetTempoMeasure(), 0, nTempo);
    else if (pTempo->GetTempo() != nTempo)
        pTempo->OpChangeTempo(pOperator, nTempo);
}

void CMidiSystem::OpChangeMultiMeasureRest(CScoreOperator* pOperator, int nCount)
{
    // Without a score counterpart nothing happens; SetMultiRest is the way to set the count on the
    // MIDI side alone.
    if (CSystem* pSystem = GetCorrespondingScoreSystem())
        pSystem->SetMultiRest(pOperator, nCount);
}

void CMidiSystem::OpRemoveMultiMeasureRest(CScoreOperator* pOperator)
{
    CSystem* pSystem = GetCorrespondingScoreSystem();
    if (pSystem && pSystem->GetMultiRest() > 0)
        pSystem->SetMultiRest(pOperator, 0);
}

CMidiSystem* CMidiSystem::OpInsert(CScoreOperator* pOperator, CMidiPart* pPart, int nIndex)
{
    if (!pOperator || !pPart)
        return nullptr;
    nIndex = std::clamp(nIndex, 0, pPart->GetNumSystems());
    // With a score part, the score inserts its own system and the MIDI system linked to it is
    // returned, so no MIDI atom runs here.
    if (CPart* pScorePart = pPart->GetCorrespondingPart()) {
        CSystem* pSystem = pScorePart->GetSystemManager()->InsertNewSystem(pOperator, nIndex, false);
        return pSystem ? pSystem->GetCorrespondingMidiSystem() : nullptr;
    }
    pOperator->BeginOperation(kAddSystemID);
    CMidiSystem* pSystem = nullptr;
    // The index was clamped to 0 up to the number of systems, so after the insertion the same
    // index names the new system. If the atom fails, pSystem stays null.
    if (pOperator->ExecuteAtom(std::make_unique<COpMidiSystemIns>(pPart, pOperator->GetNewID(), nIndex)))
        pSystem = pPart->GetSystem(unsigned(nIndex));
    if (pSystem) {
        // The new system continues the signature before it. One inserted at the front has no
        // predecessor to take it from.
        if (const CMidiSystem* pPrev = pSystem->GetPrevSystem())
            pSystem->OpChangeTimeSignature(pOperator, pPrev->GetSignature());
        for (int i = 0; i < pPart->GetNumTracks(false); ++i)
            CMidiMeasure::OpInsert(pOperator, pPart->GetTrack(unsigned(i)), pSystem);
    }
    // Reached also when the insertion failed, so that each BeginOperation is matched.
    pOperator->FinishOperation();
    return pSystem;
}

void CMidiSystem::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator)
        return;
    // The score removes its own system, and the MIDI steps below are for a system without a
    // counterpart.
    if (CSystem* pSystem = GetCorrespondingScoreSystem()) {
        pSystem->Remove(pOperator);
        return;
    }
    pOperator->BeginOperation(kRemoveSystemID);
    // Removing a measure may change m_measures, so the loop needs its own copy.
    const std::vector<CMidiMeasure*> measures = m_measures;
    for (CMidiMeasure* pMeasure : measures) {
        if (pMeasure)
            pMeasure->OpRemove(pOperator);
    }
    OpChangeTimeSignature(pOperator, m_signature);
    // The atom deletes this system.
    pOperator->ExecuteAtom(std::make_unique<COpMidiSystemDel>(this));
    // Only the operator may be used from here on, as the members are gone with the system.
    pOperator->FinishOperation();
}

void CMidiSystem::MergeTempoTrack(CMidiSystem* pOther)
{
    CMidiMeasure* pFrom = GetTempoMeasure();
    CMidiMeasure* pTo = pOther ? pOther->GetTempoMeasure() : nullptr;
    // Merging a measure into itself must be refused: each event taken out would go straight back
    // in and the loop would not end.
    if (!pFrom || !pTo || pFrom == pTo)
        return;
    while (pFrom->GetNumEvents() > 0) {
        CMidiTrackEvent* pEvent = pFrom->GetEvent(0);
        // The event leaves its old measure first so that it is never in two at once. It has to
        // outlive the removal, since the same pointer is inserted next.
        pEvent->RemoveSelfFromMeasure(pFrom, false);
        pTo->InsertEvent(pEvent);
    }
}

// Slot 0 counts for the result but not for the range, so true with 0 and 0 means that just the
// tempo measure has something to copy. Hits in slots 0, 2 and 5 give 2 and 5.
bool CMidiSystem::HasToCopy(int* pFirst, int* pLast) const
{
    const bool bOutputs = pFirst && pLast;
    if (bOutputs) {
        *pFirst = 0;
        *pLast = 0;
    }
    bool bFound = false;
    for (int n = 0; n < GetNumMeasures(); ++n) {
        const CMidiMeasure* pMeasure = m_measures[size_t(n)];
        if (!pMeasure || !pMeasure->HasToCopy())
            continue;
        bFound = true;
        // Without both outputs the first hit settles the answer; with them, all slots must be seen
        // to find the last.
        if (!bOutputs)
            return true;
        if (n >= 1) {
            // A value of 0 can stand for not yet set, because slot 0 never gets here.
            if (*pFirst == 0)
                *pFirst = n;
            *pLast = n;
        }
    }
    return bFound;
}

} // namespace vq
