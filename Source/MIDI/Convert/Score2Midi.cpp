#include "MIDI/Convert/Score2Midi.h"

#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiPitchBend.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/File/TagCast.h"
#include "Score/IntRange.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace vq {

namespace {

// True while a full conversion runs.
bool s_bConverting = false;

// MIDI clocks per metronome click as the mirror writes them, and thirty-seconds per quarter.
constexpr int kS2MClocksPerClick = 120;
constexpr int kS2MThirtySecondsPerQuarter = 8;

// The score a whole conversion converts and whether it plays as written, read once from its
// document's properties: every system asks, three times a measure of each staff.
const CScore* s_pS2MScore = nullptr;
bool s_bS2MPlayAsWritten = false;

bool S2MPlaysAsWritten(const CScore* pScore)
{
    const IPropertiesOwner* pProperties = pScore ? pScore->GetDocProperties() : nullptr;
    return pProperties && pProperties->GetPropertyValue_int(CSystem::kPropPlayAsWritten) == 1;
}

bool S2MLockToTimeSignature(const CSystem* pSystem)
{
    const CSystemManager* pManager = pSystem->GetSystemManager();
    const CPart* pPart = pManager ? pManager->GetPart() : nullptr;
    if (s_pS2MScore && pPart && pPart->GetScore() == s_pS2MScore)
        return !s_bS2MPlayAsWritten && pSystem->GetFavouriteSystemParam(CSystem::kLockToTimeSignature) != 0;
    return pSystem->LockToTimeSignature();
}

// The multi-rest count and the lock to the time signature, set only when they differ; whether
// either was.
bool S2MCopySystemFlags(const CSystem* pSystem, CMidiSystem* pMidiSystem)
{
    bool bChanged = false;
    const int nRest = pSystem->GetMultiRest();
    if (pMidiSystem->GetMultiRest() != (nRest < 2 ? 1 : nRest)) {
        pMidiSystem->SetMultiRest(nRest);
        bChanged = true;
    }
    const bool bLock = S2MLockToTimeSignature(pSystem);
    if (pMidiSystem->IsLockedToTimeSignature() != bLock) {
        pMidiSystem->SetLockToTimeSignature(bLock);
        bChanged = true;
    }
    return bChanged;
}

} // namespace

bool CScore2Midi::IsConverting()
{
    return s_bConverting;
}

bool CScore2Midi::Convert(CScore* pScore, CMidi* pMidi)
{
    if (!pMidi)
        return false;
    if (InternalConvertMidi(pScore, pMidi))
        return true;
    pMidi->ClearMidi();
    return false;
}

bool CScore2Midi::InternalConvertMidi(CScore* pScore, CMidi* pMidi)
{
    pMidi->ClearMidi();
    if (!pScore)
        return false;
    if (CMidiTempo* pTempo = pMidi->GetDefaultTempoEvent())
        pTempo->SetBPM(pScore->GetDefaultTempoBPM());
    const auto& parts = pScore->GetParts();
    if (parts.empty())
        return false;
    const bool bWasConverting = std::exchange(s_bConverting, true);
    const CScore* pWasScore = std::exchange(s_pS2MScore, m_bShortcuts ? pScore : nullptr);
    const bool bWasPlayAsWritten = std::exchange(s_bS2MPlayAsWritten, S2MPlaysAsWritten(pScore));
    bool bDone = true;
    for (size_t i = 0; bDone && i < parts.size(); ++i) {
        CPart* pPart = parts[i];
        auto* pMidiPart = new CMidiPart(pPart->GetID(), pMidi);
        if (!pMidi->InsertPart(static_cast<int>(i), pMidiPart)) {
            delete pMidiPart;
            bDone = false;
            break;
        }
        bDone = InternalConvertPart(pPart, pMidiPart);
        pMidiPart->GetRecalculator().RecalculateDirtyMeasures(true);
        for (int t = 0; t < pMidiPart->GetNumTracks(false); ++t) {
            for (CMidiMeasure* pMeasure = pMidiPart->GetTrack(static_cast<unsigned int>(t))->GetFirstMeasure();
                 pMeasure; pMeasure = pMeasure->GetNextMeasure())
                OrderEventsLikeScore(pMeasure);
        }
        // Patterns that play nothing make no track, as when the list is set on a mirror.
        if (bDone && pPart == pScore->GetDrumPart() && pScore->GetDrumPatternList().IsUsefull())
            pMidi->SetAutoDrumTrack(pMidiPart);
    }
    s_bConverting = bWasConverting;
    s_pS2MScore = pWasScore;
    s_bS2MPlayAsWritten = bWasPlayAsWritten;
    if (!bDone)
        return false;
    pMidi->UpdateDefaultTempoEvent();
    return true;
}

namespace {

// While a whole part is converted, the measures appended to its tracks leave each end of track
// where it is; it is placed once when the part is done, however the conversion ends.
class S2MHeldEOTs
{
public:
    explicit S2MHeldEOTs(CMidiPart* pPart)
        : m_pPart(pPart), m_bWasHolding(std::exchange(CMidiTrack::m_bHoldEOT, CScore2Midi::m_bShortcuts))
    {}
    ~S2MHeldEOTs()
    {
        CMidiTrack::m_bHoldEOT = m_bWasHolding;
        for (int i = 0; i < m_pPart->GetNumTracks(false); ++i)
            m_pPart->GetTrack(static_cast<unsigned int>(i))->PlaceHeldEOT();
    }
    S2MHeldEOTs(const S2MHeldEOTs&) = delete;
    S2MHeldEOTs& operator=(const S2MHeldEOTs&) = delete;

private:
    CMidiPart* m_pPart;
    bool m_bWasHolding;
};

} // namespace

namespace {

// The first steps of a staff's track: a MIDI measure for each of the staff's measures, linked to
// it, with its system's signature, and empty ones for the systems after the staff's last.
bool S2MAppendTrackMeasures(CStaff* pStaff, CMidiTrack* pTrack)
{
    pTrack->SetCorrespondingStaff(pStaff);
    CMidi* pMidi = pTrack->GetMidi();
    for (CMeasure* pMeasure = pStaff->GetNextMeasure(nullptr); pMeasure; pMeasure = pStaff->GetNextMeasure(pMeasure)) {
        auto* pMidiMeasure = new CMidiMeasure(pMeasure->GetID());
        if (!pTrack->AppendMeasure(pMidiMeasure, nullptr)) {
            delete pMidiMeasure;
            return false;
        }
        CMidiSystem* pMidiSystem = pMidiMeasure->GetSystem();
        // Linking again would throw away the part's table of systems, which every later
        // measure would then rebuild: quadratic in the number of systems.
        if (pMidiSystem && pMeasure->GetSystem() && pMidiSystem->GetCorrespondingScoreSystem() != pMeasure->GetSystem())
            pMidiSystem->SetCorrespondingScoreSystem(pMeasure->GetSystem());
        pMidiMeasure->SetCorrespondingScoreMeasure(pMeasure);
        CScore2Midi::ConvertSignature(pMeasure->GetSystem(), pMidiSystem);
    }
    // Every MIDI system gets a measure of the track, so later systems get empty ones.
    CMidiMeasure* pLast = pTrack->GetLastMeasure();
    if (pLast && pLast->GetSystem()) {
        for (CMidiSystem* pSystem = pLast->GetSystem()->GetNextSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
            auto* pEmpty = new CMidiMeasure(pMidi ? pMidi->GenID() : 0);
            if (!pTrack->AppendMeasure(pEmpty, pSystem)) {
                delete pEmpty;
                return false;
            }
        }
    }
    return true;
}

// The last steps of a staff's track: its spans' groups and its end at the end of its last system.
void S2MFinishTrack(CStaff* pStaff, CMidiTrack* pTrack)
{
    pStaff->RegenerateMidiForLongSymbols();
    if (CMidiMeasure* pEnd = pTrack->GetLastMeasure()) {
        if (CMidiSystem* pSystem = pEnd->GetSystem())
            pTrack->SetEOT(pSystem->GetStartTime() + pSystem->GetMeasureDuration());
    }
}

// Whether each staff that sounds has one measure in every system, in the systems' order: then the
// k-th measure of every staff and of its track belong to the k-th system.
bool S2MStavesFollowSystems(const CSystemManager* pManager)
{
    for (int i = 0; i < pManager->GetNumOfStaffs(); ++i) {
        const CStaff* pStaff = pManager->GetStaffRef(i);
        if (!pStaff || pStaff->IsOssia())
            continue;
        const CSystem* pSystem = pManager->GetFirstSystem();
        for (const CMeasure* pMeasure = pStaff->GetNextMeasure(nullptr); pMeasure;
             pMeasure = pStaff->GetNextMeasure(pMeasure), pSystem = pSystem->GetNextSystem()) {
            if (!pSystem || pMeasure->GetSystem() != pSystem)
                return false;
        }
        if (pSystem)
            return false;
    }
    return true;
}

} // namespace

bool CScore2Midi::InternalConvertPart(CPart* pPart, CMidiPart* pMidiPart)
{
    if (!pPart || !pMidiPart)
        return false;
    std::optional<S2MHeldEOTs> held;
    if (s_bConverting)
        held.emplace(pMidiPart);
    pMidiPart->ClearPart();
    pMidiPart->SetCorrespondingPart(pPart);
    CSystemManager* pManager = pPart->GetSystemManager();
    if (!pManager)
        return false;
    for (CSystem* pSystem = pManager->GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        const int nPosition = pManager->FindSystemPosition(pSystem);
        if (nPosition < 0)
            continue;
        if (CMidiSystem* pMidiSystem = pMidiPart->InsertNewSystem(pSystem->GetID(), nPosition, false))
            pMidiSystem->SetCorrespondingScoreSystem(pSystem);
    }
    // A loaded score keeps each system's measures of all staves together: converting system by
    // system reads the score in the order it lies in memory, where staff by staff would fetch
    // every measure from afar once the score outgrows the caches. The order matters only where
    // a staff's measures and its track's fall into other systems than the staff's before.
    const bool bSystemBySystem = s_bConverting && m_bShortcuts && S2MStavesFollowSystems(pManager);
    std::vector<std::pair<CStaff*, CMidiTrack*>> tracks;
    for (int i = 0; i < pManager->GetNumOfStaffs(); ++i) {
        CStaff* pStaff = pManager->GetStaffRef(i);
        // Ossia staves show an alternative reading; they do not sound.
        if (!pStaff || pStaff->IsOssia())
            continue;
        auto* pTrack = new CMidiTrack(pStaff->GetID(), pMidiPart, false);
        if (!pMidiPart->AppendTrack(pTrack)) {
            delete pTrack;
            return false;
        }
        if (!bSystemBySystem) {
            if (!InternalConvertTrack(pStaff, pTrack))
                return false;
            continue;
        }
        if (!S2MAppendTrackMeasures(pStaff, pTrack))
            return false;
        tracks.emplace_back(pStaff, pTrack);
    }
    if (!bSystemBySystem)
        return true;
    std::vector<std::pair<CMeasure*, CMidiMeasure*>> next;
    for (const auto& [pStaff, pTrack] : tracks)
        next.emplace_back(pStaff->GetNextMeasure(nullptr), pTrack->GetFirstMeasure());
    for (bool bAny = true; bAny;) {
        bAny = false;
        for (size_t t = 0; t < next.size(); ++t) {
            auto& [pMeasure, pMidiMeasure] = next[t];
            if (!pMeasure || !pMidiMeasure)
                continue;
            bAny = true;
            InternalConvertMeasure(pMeasure, pMidiMeasure);
            pMeasure = tracks[t].first->GetNextMeasure(pMeasure);
            pMidiMeasure = pMidiMeasure->GetNextMeasure();
        }
    }
    for (const auto& [pStaff, pTrack] : tracks)
        S2MFinishTrack(pStaff, pTrack);
    return true;
}

bool CScore2Midi::InternalConvertTrack(CStaff* pStaff, CMidiTrack* pTrack)
{
    if (!pStaff || !pTrack)
        return false;
    if (!S2MAppendTrackMeasures(pStaff, pTrack))
        return false;
    CMidiMeasure* pMidiMeasure = pTrack->GetFirstMeasure();
    for (CMeasure* pMeasure = pStaff->GetNextMeasure(nullptr); pMeasure && pMidiMeasure;
         pMeasure = pStaff->GetNextMeasure(pMeasure), pMidiMeasure = pMidiMeasure->GetNextMeasure())
        InternalConvertMeasure(pMeasure, pMidiMeasure);
    S2MFinishTrack(pStaff, pTrack);
    return true;
}

bool CScore2Midi::InternalConvertMeasure(CMeasure* pMeasure, CMidiMeasure* pMidiMeasure)
{
    if (!pMeasure || !pMidiMeasure)
        return true;
    CSystem* pSystem = pMeasure->GetSystem();
    CMidiSystem* pMidiSystem = pMidiMeasure->GetSystem();
    // In a full conversion the track's first pass has given this system its signature, and the
    // other tracks' first passes met the same score system there, or went before: asking again
    // would change nothing.
    if (!s_bConverting || !m_bShortcuts)
        ConvertSignature(pSystem, pMidiSystem);
    // In a full conversion the measures before have already set the key in force, so only a
    // key that starts here can change anything; looking the key up walks back over all of them.
    if (pMeasure->GetKeySignature() && (!s_bConverting || pMeasure->IsKeySignatureFirst()))
        ConvertKeySignature(pMeasure, pMidiMeasure);
    // The system's flags come with its signature.
    pMidiMeasure->SetRepeatLastMeasure(pMeasure->GetRepeatLastMeasure());
    for (CMeasureChunk* pChunk = pMeasure->GetFirstChunk(0); pChunk; pChunk = pMeasure->GetNextChunk(pChunk, 0)) {
        if (auto* pVE = TagCast<CVerticalEventChunk>(pChunk)) {
            for (CDurationChunk* pStem = pVE->GetNextStem(nullptr); pStem; pStem = pVE->GetNextStem(pStem)) {
                for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote; pNote = pStem->GetNextNote(pNote))
                    ConvertNote(pNote, pMidiMeasure, nullptr);
                ConvertScoreChunk(pStem, pMidiMeasure, nullptr);
            }
        }
        ConvertScoreChunk(pChunk, pMidiMeasure, nullptr);
    }
    // A span crossing several measures is visited once per piece: its group is made on the
    // first visit and gets its notes on each.
    for (CMeasureChunk* pChunk = pMeasure->GetFirstChunk(0); pChunk; pChunk = pMeasure->GetNextChunk(pChunk, 0)) {
        if (pChunk->IsLongChunk())
            ConvertLongChunk(static_cast<CLongChunk*>(pChunk), pMidiMeasure, nullptr);
    }
    // A full conversion recalculates each part once at its end instead: every measure would
    // otherwise move the start times of all later systems again.
    if (m_bDeferRecalculation && s_bConverting)
        return true;
    if (CMidiTrack* pTrack = pMidiMeasure->GetTrack()) {
        if (CMidiPart* pPart = pTrack->GetPart())
            pPart->GetRecalculator().RecalculateDirtyMeasures(true);
    }
    return true;
}

CMidiPart* CScore2Midi::ConvertPart(CPart* pPart, CMidi* pMidi)
{
    if (!pPart || !pMidi)
        return nullptr;
    CScore* pScore = pPart->GetScore();
    int nIndex = pMidi->GetNumParts();
    if (pScore) {
        const auto& parts = pScore->GetParts();
        nIndex = static_cast<int>(std::find(parts.begin(), parts.end(), pPart) - parts.begin());
    }
    CMidiPart* pMidiPart = pMidi->InsertNewPart(nIndex);
    if (!pMidiPart)
        return nullptr;
    pMidiPart->SetCorrespondingPart(pPart);
    InternalConvertPart(pPart, pMidiPart);
    return pMidiPart;
}

CMidiTrack* CScore2Midi::ConvertStaff(CStaff* pStaff, CMidiPart* pMidiPart)
{
    if (!pStaff || !pMidiPart || !pStaff->GetSystemManager())
        return nullptr;
    const int nPosition = pStaff->GetSystemManager()->FindNoOssiaStaffPosition(pStaff);
    auto* pTrack = new CMidiTrack(pStaff->GetID(), pMidiPart, false);
    if (!pMidiPart->InsertTrack(nPosition + 1, pTrack)) {
        delete pTrack;
        return nullptr;
    }
    pTrack->SetCorrespondingStaff(pStaff);
    InternalConvertTrack(pStaff, pTrack);
    return pTrack;
}

CMidiSystem* CScore2Midi::ConvertSystem(CSystem* pSystem, CMidiPart* pMidiPart)
{
    if (!pSystem || !pMidiPart || !pSystem->GetSystemManager())
        return nullptr;
    const int nPosition = pSystem->GetSystemManager()->FindSystemPosition(pSystem);
    if (nPosition < 0)
        return nullptr;
    CMidiSystem* pMidiSystem = pMidiPart->InsertNewSystem(pSystem->GetID(), nPosition, false);
    if (pMidiSystem)
        pMidiSystem->SetCorrespondingScoreSystem(pSystem);
    return pMidiSystem;
}

CMidiMeasure* CScore2Midi::ConvertMeasure(CMeasure* pMeasure, CMidiSystem* pMidiSystem)
{
    if (!pMeasure || !pMidiSystem || !pMeasure->GetStaff())
        return nullptr;
    CMidiTrack* pTrack = pMeasure->GetStaff()->GetCorrespondingMidiTrack();
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    const int nIndex = pPart ? pPart->FindSystem(pMidiSystem) : -1;
    if (nIndex < 0)
        return nullptr;
    auto* pMidiMeasure = new CMidiMeasure(pMeasure->GetID());
    if (!pTrack->InsertMeasure(nIndex, pMidiMeasure, pMidiSystem)) {
        delete pMidiMeasure;
        return nullptr;
    }
    pMidiMeasure->SetCorrespondingScoreMeasure(pMeasure);
    InternalConvertMeasure(pMeasure, pMidiMeasure);
    return pMidiMeasure;
}

void CScore2Midi::ConvertSignature(CSystem* pSystem, CMidiSystem* pMidiSystem)
{
    if (!pMidiSystem)
        return;
    int32_t nNumerator = 4;
    int32_t nDenominator = 4;
    if (CTimeSignatureChunk* pSignature = pSystem ? pSystem->GetTimeSignature() : nullptr) {
        pSignature->GetNumDenom(nNumerator, nDenominator);
        if (nDenominator <= 0)
            nDenominator = nNumerator;
    }
    // Each change moves the start times of all later systems: values the system has already are
    // not set again (a conversion meets every system once per track). The first system states
    // its meter even when it is the 4/4 a new system starts with: every file begins with one.
    const CMidiTimeSignatureData data{nNumerator, nDenominator, kS2MClocksPerClick, kS2MThirtySecondsPerQuarter};
    const bool bFirstUnstated = !pMidiSystem->GetPrevSystem() && !pMidiSystem->GetSignatureEvent();
    bool bChanged = false;
    if (!(pMidiSystem->GetSignature() == data) || bFirstUnstated) {
        pMidiSystem->SetSignature(data);
        bChanged = true;
    }
    // A system given back the signature of the one before (an undone change) keeps no event of
    // its own, as a fresh conversion makes none there.
    if (const CMidiSystem* pPrev = pMidiSystem->GetPrevSystem(); pPrev && pPrev->GetSignature() == data) {
        if (CMidiTimeSignature* pEvent = pMidiSystem->GetSignatureEvent()) {
            pEvent->RemoveSelfFromMeasure(pEvent->GetMeasure(), true);
            bChanged = true;
        }
    }
    if (pSystem && S2MCopySystemFlags(pSystem, pMidiSystem))
        bChanged = true;
    // A full conversion meets each system twice per track: unchanged, it moved no track's end,
    // and sweeping every track again each time made the conversion quadratic in the staves.
    if (!bChanged && s_bConverting)
        return;
    if (CMidiPart* pPart = pMidiSystem->GetPart()) {
        for (int i = 0; i < pPart->GetNumTracks(false); ++i)
            pPart->GetTrack(static_cast<unsigned int>(i))->UpdateEOTFromScore();
    }
}

void CScore2Midi::ConvertSignature(CMeasure* pMeasure, CMidiMeasure* pMidiMeasure)
{
    if (pMeasure && pMidiMeasure)
        ConvertSignature(pMeasure->GetSystem(), pMidiMeasure->GetSystem());
}

void CScore2Midi::ConvertKeySignature(CMeasure* pMeasure, CMidiMeasure* pMidiMeasure)
{
    CKeySignatureChunk* pKey = pMeasure ? pMeasure->GetKeySignature() : nullptr;
    if (!pMidiMeasure)
        return;
    // Without a key in force the measure states none, as a conversion of it would.
    if (!pKey) {
        pMidiMeasure->RemoveKeySignature();
        return;
    }
    int nKey = 0;
    if (pKey->GetKind() == CKeySignatureChunk::kFlats)
        nKey = -pKey->GetCount();
    else if (pKey->GetKind() == CKeySignatureChunk::kSharps)
        nKey = pKey->GetCount();
    // The score does not tell major from minor.
    pMidiMeasure->SetKeySignature(nKey, 0);
}

CMidiNote* CScore2Midi::ConvertNote(CNoteBaseChunk* pChunk, CMidiMeasure* pMeasure, CMidiNote* pNote)
{
    if (!m_bOn)
        return pNote;
    if (!pChunk || !pMeasure)
        return nullptr;
    CMidiSystem* pSystem = pMeasure->GetSystem();
    CDurationChunk* pStem = pChunk->GetParent();
    if (!pSystem || !pStem)
        return pNote;
    const int nPitch = CMidiNote::ClampPitch(pChunk->GetMidiPitch(false));
    CMeasure* pScoreMeasure = pStem->GetParentMeasure();
    CStaff* pStaff = pScoreMeasure ? pScoreMeasure->GetStaff() : nullptr;

    int64_t nTime = 0;
    int64_t nLength = GetNoteDuration(pChunk, pMeasure, nTime);
    int64_t nDisplayTime = nTime;
    int64_t nDisplayLength = nLength;
    AdjustNoteDisplayDuration(pChunk, pMeasure, nDisplayTime, nDisplayLength);
    const int nVelocity = CMidiNote::ClampVelocity(pChunk->GetVelocity());
    if (pNote) {
        pNote->SetPitch(nPitch);
        pNote->SetVelocities(nVelocity, nVelocity, false);
        pNote->SetOffVelocities(nVelocity, nVelocity, false);
        pNote->ForceUpdateEndEvent(nTime, nLength);
        pNote->SetTimes(nTime, nDisplayTime);
        pNote->SetDurations(nLength, nDisplayLength);
    } else {
        CMidi* pMidi = pSystem->GetMidi();
        pNote = new CMidiNote(pMidi ? pMidi->GenID() : 0, nPitch, nVelocity, nTime, nLength);
        pNote->SetDisplayTime(nDisplayTime);
        pNote->SetDisplayDuration(nDisplayLength);
        pMeasure->InsertEvent(pNote);
    }
    if (pStaff)
        pNote->SetInstrument(pStaff->GetInstrument(pChunk->GetVoice(), nullptr));
    pNote->SetCorrespondingScoreNote(pChunk);

    auto* pTieNote = TagCast<CNoteChunk>(pChunk);
    CMidiNote* pNext = nullptr;
    if (CNoteChunk* pNextChunk = pTieNote ? pTieNote->GetNextTiedNote() : nullptr) {
        CMidiNote* pCandidate = pNextChunk->GetCorrespondingMidiNote();
        if (pCandidate && pCandidate->GetPitch() == pNote->GetPitch()
            && AreNotesSequential(nTime + nLength, pMeasure, pCandidate->GetTime(), pCandidate->GetMeasure()))
            pNext = pCandidate;
    }
    // Notes that groups added after this one go; the groups make them again when they recalculate.
    for (CMidiNote* pAdded = pNote->GetNextTiedNote(); pAdded && pAdded->GetAutomaticOwner();) {
        CMidiNote* pFollowing = pAdded->GetNextTiedNote();
        if (CMidiMeasure* pHome = pAdded->GetMeasure())
            pAdded->RemoveSelfFromMeasure(pHome, true);
        else
            delete pAdded;
        pAdded = pFollowing;
    }
    pNote->SetNextTiedNote(pNext);
    pNote->SetNextAddedNote(nullptr);
    CMidiNote* pPrev = nullptr;
    if (CNoteChunk* pPrevChunk = pTieNote ? pTieNote->GetPrevTiedNote() : nullptr) {
        CMidiNote* pCandidate = pPrevChunk->GetCorrespondingMidiNote();
        if (pCandidate && pCandidate->GetPitch() == pNote->GetPitch()
            && AreNotesSequential(pCandidate->GetTime() + pCandidate->GetDuration(), pCandidate->GetMeasure(), nTime,
                                  pMeasure))
            pPrev = pCandidate;
    }
    pNote->SetPrevTiedNote(pPrev);
    pNote->SetPrevAddedNote(nullptr);
    return pNote;
}

CMidiNote* CScore2Midi::ConvertNote(CMidiNote* pNote)
{
    if (!pNote)
        return nullptr;
    CNoteBaseChunk* pChunk = pNote->GetCorrespondingScoreNote();
    CMidiMeasure* pMeasure = pNote->GetMeasure();
    if (!pChunk || !pMeasure)
        return pNote;
    return ConvertNote(pChunk, pMeasure, pNote);
}

CMidiNote* CScore2Midi::ConvertNotePitch(CMidiNote* pNote)
{
    if (CNoteBaseChunk* pChunk = pNote ? pNote->GetCorrespondingScoreNote() : nullptr)
        pNote->SetPitch(pChunk->GetMidiPitch(false));
    return pNote;
}

void CScore2Midi::ConvertTie(CNoteChunk* pFirst, CNoteChunk* pSecond)
{
    if (!m_bOn || !pFirst || !pSecond)
        return;
    const auto mirror = [](CNoteChunk* pChunk) -> CMidiNote* {
        if (CMidiNote* pNote = pChunk->GetCorrespondingMidiNote())
            return pNote;
        CDurationChunk* pStem = pChunk->GetParent();
        CMeasure* pMeasure = pStem ? pStem->GetParentMeasure() : nullptr;
        return ConvertNote(pChunk, pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr, nullptr);
    };
    CMidiNote* pA = mirror(pFirst);
    CMidiNote* pB = mirror(pSecond);
    if (pA && pB && pA->GetPitch() == pB->GetPitch() && AreNotesSequential(pA, pB))
        pA->SetNextTiedNote(pB);
}

void CScore2Midi::RemoveTie(CNoteChunk* pNote)
{
    if (!m_bOn || !pNote)
        return;
    if (CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote())
        pMidiNote->SetPrevTiedNote(nullptr);
}

CMidiTrackEvent* CScore2Midi::ConvertScoreChunk(CChunk* pChunk, CMidiMeasure* pMeasure, CMidiTrackEvent* pEvent)
{
    if (!pChunk || !pMeasure)
        return nullptr;
    switch (pChunk->GetTag()) {
    case CNoteChunk::kTag:
    case CTabulatureNoteChunk::kTag:
        return ConvertNote(static_cast<CNoteBaseChunk*>(pChunk), pMeasure, dynamic_cast<CMidiNote*>(pEvent));
    case CPitchBendChunk::kTag:
        return ConvertPitchBend(static_cast<CPitchBendChunk*>(pChunk), pMeasure, dynamic_cast<CMidiPitchBend*>(pEvent));
    case CChanPressureChunk::kTag:
        return ConvertChannelPressure(static_cast<CChanPressureChunk*>(pChunk), pMeasure,
                                      dynamic_cast<CMidiChannelPressure*>(pEvent));
    case CKeyPressureChunk::kTag:
        return ConvertKeyPressure(static_cast<CKeyPressureChunk*>(pChunk), pMeasure,
                                  dynamic_cast<CMidiKeyPressure*>(pEvent));
    case CProgramChangeChunk::kTag:
        return ConvertProgramChange(static_cast<CProgramChangeChunk*>(pChunk), pMeasure,
                                    dynamic_cast<CMidiProgramChange*>(pEvent));
    case CMetaEvChunk::kTag:
        return ConvertMetaEvent(static_cast<CMetaEvChunk*>(pChunk), pMeasure, dynamic_cast<CMidiMetaEvent*>(pEvent));
    case CSysExEvChunk::kTag:
        return ConvertSysExEvent(static_cast<CSysExEvChunk*>(pChunk), pMeasure, dynamic_cast<CMidiSysExEvent*>(pEvent));
    case CControlEvChunk::kTag:
    case CPedalChunk::kTag:
    case CLongPedalStepChunk::kTag:
    case CLongPedalStepVisitingChunk::kTag:
    case CVisitingPedalChunk::kTag:
        if (auto* pControl = dynamic_cast<IControlChange*>(pChunk))
            return ConvertController(pControl, pMeasure, dynamic_cast<CMidiControlEvent*>(pEvent));
        return nullptr;
    case CTempoMarkChunk::kTag:
    case CTempoRubatoChunk::kTag:
    case CTempoSymbolChunk::kTag: {
        auto* pTempo = dynamic_cast<ITempoChange*>(pChunk);
        if (!pTempo)
            return nullptr;
        auto* pMidiTempo = dynamic_cast<CMidiTempo*>(pEvent);
        if (!pMidiTempo)
            pMidiTempo = dynamic_cast<CMidiTempo*>(static_cast<CMeasureChunk*>(pChunk)->GetCorrespondingMidiObject());
        return ConvertTempo(pTempo, pMeasure, pMidiTempo);
    }
    case CVerticalEventChunk::kTag:
        ConvertArpeggio(static_cast<CVerticalEventChunk*>(pChunk));
        return ConvertLyric(static_cast<CVerticalEventChunk*>(pChunk), 0, pMeasure,
                            dynamic_cast<CMidiLyricText*>(pEvent));
    case CStemChunk::kTag:
        static_cast<CStemChunk*>(pChunk)->RecalcMidiArticulation();
        [[fallthrough]];
    case CTabulatureStemChunk::kTag:
    case CRestChunk::kTag:
        ConvertDurationGroups(LikelyCast<CDurationChunk, CStemChunk, CRestChunk>(pChunk));
        return nullptr;
    default:
        return nullptr;
    }
}

CMidiTrackEvent* CScore2Midi::ConvertScoreChunk(CMidiTrackEvent* pEvent)
{
    if (!m_bOn || !pEvent)
        return nullptr;
    switch (pEvent->GetEventType()) {
    case CMidiTrackEvent::kNoteOn:
        if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
            return ConvertNote(pNote);
        return pEvent;
    case CMidiTrackEvent::kKeyPressure:
        if (auto* pKey = dynamic_cast<CMidiKeyPressure*>(pEvent))
            return ConvertKeyPressure(pKey);
        return pEvent;
    case CMidiTrackEvent::kControlChange:
        if (auto* pControl = dynamic_cast<CMidiControlEvent*>(pEvent))
            return ConvertController(pControl);
        return pEvent;
    case CMidiTrackEvent::kProgramChange:
        // The track's own program change for an instrument has no symbol to follow.
        if (auto* pProgram = dynamic_cast<CMidiProgramChange*>(pEvent); pProgram && !pProgram->IsDefault())
            return ConvertProgramChange(pProgram);
        return pEvent;
    case CMidiTrackEvent::kChannelPressure:
        if (auto* pPressure = dynamic_cast<CMidiChannelPressure*>(pEvent))
            return ConvertChannelPressure(pPressure);
        return pEvent;
    case CMidiTrackEvent::kPitchBend:
        if (auto* pBend = dynamic_cast<CMidiPitchBend*>(pEvent))
            return ConvertPitchBend(pBend);
        return pEvent;
    case CMidiTrackEvent::kSysEx:
    case CMidiTrackEvent::kSysCommon:
        if (auto* pSysEx = dynamic_cast<CMidiSysExEvent*>(pEvent))
            return ConvertSysExEvent(pSysEx);
        return pEvent;
    case CMidiTrackEvent::kMeta: {
        auto* pMeta = dynamic_cast<CMidiMetaEvent*>(pEvent);
        if (!pMeta)
            return pEvent;
        if (auto* pLyric = dynamic_cast<CMidiLyricText*>(pMeta))
            return ConvertLyric(pLyric);
        if (auto* pTempo = dynamic_cast<CMidiTempo*>(pMeta))
            return ConvertTempo(pTempo);
        return ConvertMetaEvent(pMeta);
    }
    default:
        return nullptr;
    }
}

void CScore2Midi::RemoveScoreChunk(CChunk* pChunk, bool bDeleteEvents)
{
    if (!pChunk)
        return;
    switch (pChunk->GetTag()) {
    case CControlEvChunk::kTag:
    case CDynaSymbolChunk::kTag:
    case CLongPedalStepVisitingChunk::kTag:
    case CVisitingPedalChunk::kTag:
    case CLongPedalStepChunk::kTag:
    case CPedalChunk::kTag:
        break;
    default:
        return;
    }
    auto* pControl = dynamic_cast<IControlChange*>(pChunk);
    if (!pControl)
        return;
    // Deleting an event takes it off the symbol's list, so a copy is walked.
    const std::vector<CMidiControlEvent*> events = pControl->GetCorrespondingMidiControls();
    for (CMidiControlEvent* pEvent : events) {
        if (CMidiMeasure* pMeasure = pEvent->GetMeasure())
            pEvent->RemoveSelfFromMeasure(pMeasure, bDeleteEvents);
    }
}

namespace {

CMidi* S2MDocumentOf(const CMidiMeasure* pMeasure)
{
    const CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    return pTrack ? pTrack->GetMidi() : nullptr;
}

uint32_t S2MGenID(const CMidiMeasure* pMeasure)
{
    CMidi* pMidi = S2MDocumentOf(pMeasure);
    return pMidi ? pMidi->GenID() : 0;
}

int64_t S2MOffset(const CMidiMeasure* pMeasure, uint32_t nScoreTime)
{
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    return pSystem ? pSystem->GetMidiOffset(nScoreTime) : 0;
}

// The symbol an event of the mirror stands for, as the measure orders its symbols: a lyric by its
// vertical event (notes: S2MNotePlace).
const CMeasureChunk* S2MSymbolOf(const CMidiTrackEvent* pEvent)
{
    if (const auto* pControl = dynamic_cast<const CMidiControlEvent*>(pEvent))
        return dynamic_cast<const CMeasureChunk*>(pControl->GetCorrespondingScoreControl());
    return dynamic_cast<const CMeasureChunk*>(pEvent->GetCorrespondingScoreObject());
}

// A note's or a note end's vertical event, and the note's place among the vertical event's notes
// as a conversion makes them: stem by stem, each stem's notes in order. Notes that come back one
// by one (an undo gives a vertical event back bare, then its notes in reverse; a note added to a
// chord) would otherwise follow each other, and the lyric, as they came.
std::pair<const CMeasureChunk*, int> S2MNotePlace(const CMidiTrackEvent* pEvent)
{
    if (const auto* pEnd = MidiEventCast<CMidiDurationEndEvent>(pEvent))
        pEvent = pEnd->GetOwner();
    const auto* pMidiNote = MidiEventCast<CMidiNote>(pEvent);
    const CNoteBaseChunk* pNote = pMidiNote ? pMidiNote->GetCorrespondingScoreNote() : nullptr;
    const CDurationChunk* pStem = pNote ? pNote->GetParent() : nullptr;
    const CVerticalEventChunk* pVE = pStem ? pStem->GetVE() : nullptr;
    if (!pVE)
        return {nullptr, 0};
    int nPlace = 0;
    for (const CDurationChunk* p = pVE->GetNextStem(nullptr); p && p != pStem; p = pVE->GetNextStem(p)) {
        for (const CNoteBaseChunk* q = p->GetNextNote(nullptr); q; q = p->GetNextNote(q))
            ++nPlace;
    }
    for (const CNoteBaseChunk* q = pStem->GetNextNote(nullptr); q && q != pNote; q = pStem->GetNextNote(q))
        ++nPlace;
    return {pVE, nPlace};
}

// Events of a symbol that are not notes sound at one time, shown where they sound. An event that
// stays where it was keeps its place among the events of its time.
void S2MPlace(CMidiTrackEvent* pEvent, CMidiMeasure* pMeasure, int64_t nOffset)
{
    CMidiMeasure* pHome = pEvent->GetMeasure();
    if (pHome && pEvent->GetTime() == nOffset && pEvent->GetDisplayTime() == nOffset)
        return;
    pEvent->SetTimes(nOffset, nOffset);
    if (pHome)
        pHome->SortEvent(pEvent, nullptr);
    else
        pMeasure->InsertEvent(pEvent);
}

// An event converted again from the symbol it is linked with, in its measure; as it is without
// either.
template <class Event, class Symbol, class Linked>
Event* S2MRefresh(Event* pEvent, Linked (Event::*pLinked)() const, Event* (*pConvert)(Symbol*, CMidiMeasure*, Event*))
{
    Symbol* pSymbol = pEvent ? (pEvent->*pLinked)() : nullptr;
    if (!pSymbol || !pEvent->GetMeasure())
        return pEvent;
    return pConvert(pSymbol, pEvent->GetMeasure(), pEvent);
}

// A voice of the score plays on the staff's instrument for that voice.
void S2MSetVoiceInstrument(CMidiEvent* pEvent, const CMidiMeasure* pMeasure, int nVoice)
{
    const CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    CStaff* pStaff = pTrack ? pTrack->GetCorrespondingStaff() : nullptr;
    if (pStaff && nVoice >= 0 && nVoice <= 3)
        pEvent->SetInstrument(pStaff->GetInstrument(nVoice, nullptr));
}

// One MIDI event symbol's event: the given one moved, or a new one made by the factory.
template <class Event, class Make>
Event* S2MPlaceSymbolEvent(const CMidiChunk* pChunk, CMidiMeasure* pMeasure, Event* pEvent, Make make)
{
    if (!pEvent) {
        pEvent = make(S2MGenID(pMeasure));
        if (!pEvent)
            return nullptr;
    }
    S2MPlace(pEvent, pMeasure, S2MOffset(pMeasure, pChunk->GetTimePos()));
    return pEvent;
}

} // namespace

void CScore2Midi::OrderEventsLikeScore(CMidiMeasure* pMeasure)
{
    if (!pMeasure)
        return;
    // At one time: program changes, then ends of notes, then the rest, then the end of track (the
    // measure's own rule).
    const auto kindOf = [](const CMidiTrackEvent* pEvent) {
        if (pEvent->GetEventType() == CMidiTrackEvent::kProgramChange)
            return 0;
        if (pEvent->GetEventType() == CMidiTrackEvent::kNoteOff)
            return 1;
        if (pEvent->GetEventType() == CMidiTrackEvent::kMeta && pEvent->GetSubType() == 0x2F)
            return 3;
        return 2;
    };
    // Events one after another of rising times and kinds are in order whatever their symbols:
    // most measures without chords, which need no symbol looked up.
    const std::vector<CMidiTrackEvent*>& events = pMeasure->GetEvents();
    const auto rising = [&events, &kindOf] {
        for (size_t i = 1; i < events.size(); ++i) {
            const int64_t nBefore = events[i - 1]->GetTime();
            const int64_t nTime = events[i]->GetTime();
            if (nTime < nBefore || (nTime == nBefore && kindOf(events[i]) <= kindOf(events[i - 1])))
                return false;
        }
        return true;
    };
    if (rising())
        return;
    const CMeasure* pScoreMeasure = pMeasure->GetCorrespondingScoreMeasure();
    if (!pScoreMeasure)
        return;
    // The symbols' places in the measure, looked up by address; a symbol listed twice keeps its
    // first place. Kept from call to call: every recalculated measure is ordered, twice with
    // groups, and nothing ordering a measure orders another meanwhile.
    static thread_local std::vector<std::pair<const CMeasureChunk*, int>> order;
    order.clear();
    for (const CMeasureChunk* pChunk : pScoreMeasure->GetChunks())
        order.emplace_back(pChunk, static_cast<int>(order.size()));
    // By address, then place: the first entry of an address is its first place.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return std::less<>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
    });
    const auto placeOf = [](const CMeasureChunk* pChunk) {
        const auto found = std::lower_bound(order.begin(), order.end(), pChunk, [](const auto& entry, const auto* p) {
            return std::less<>()(entry.first, p);
        });
        return found != order.end() && found->first == pChunk ? found->second : -1;
    };
    // Among the rest at one time the events of no symbol first, then by symbol, the sustain pedal
    // released before it is pressed; a vertical event's notes and their ends in score order, its
    // lyric after its notes. Each event's key is taken once: a measure is ordered on every
    // recalculation and mostly is in order already.
    using Key = std::tuple<int64_t, int, int, int>;
    const auto keyOf = [&placeOf, &kindOf](const CMidiTrackEvent* pEvent) {
        const int nKind = kindOf(pEvent);
        if (nKind == 1 || pEvent->GetEventType() == CMidiTrackEvent::kNoteOn) {
            const auto [pVE, nPlace] = S2MNotePlace(pEvent);
            return Key(pEvent->GetTime(), nKind, placeOf(pVE), nPlace);
        }
        const int nSymbol = placeOf(S2MSymbolOf(pEvent));
        const auto* pControl = dynamic_cast<const CMidiControlEvent*>(pEvent);
        const int nValue = pControl && pControl->GetControllerNumber() == CMidiControlEvent::kSustainController
                               ? pControl->GetValue()
                               : INT_MAX;
        return Key(pEvent->GetTime(), nKind, nSymbol, nValue);
    };
    static thread_local std::vector<std::pair<Key, CMidiTrackEvent*>> keyed;
    keyed.clear();
    for (CMidiTrackEvent* pEvent : events)
        keyed.emplace_back(keyOf(pEvent), pEvent);
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (std::is_sorted(keyed.begin(), keyed.end(), byKey))
        return;
    std::stable_sort(keyed.begin(), keyed.end(), byKey);
    CMidiTrackEvent* pAfter = nullptr;
    for (const auto& entry : keyed) {
        pMeasure->SortEvent(entry.second, pAfter);
        pAfter = entry.second;
    }
}

CMidiTempo* CScore2Midi::ConvertTempo(ITempoChange* pTempo, CMidiMeasure* pMeasure, CMidiTempo* pEvent)
{
    if (!pTempo || !pMeasure)
        return pEvent;
    const int64_t nOffset = S2MOffset(pMeasure, pTempo->GetMidiTimePos());
    if (!pEvent)
        pEvent = new CMidiTempo(S2MGenID(pMeasure));
    S2MPlace(pEvent, pMeasure, nOffset);
    pEvent->SetCorrespondingScoreTempo(pTempo);
    pEvent->SetBPM(pTempo->GetBPM());
    return pEvent;
}

CMidiTempo* CScore2Midi::ConvertTempo(CMidiTempo* pEvent)
{
    return S2MRefresh(pEvent, &CMidiTempo::GetCorrespondingScoreTempo, &ConvertTempo);
}

namespace {

void S2MFillControl(IControlChange* pControl, int nIndex, CMidiMeasure* pMeasure, CMidiControlEvent* pEvent)
{
    pEvent->SetCorrespondingScoreControl(pControl, nIndex);
    S2MSetVoiceInstrument(pEvent, pMeasure, pControl->GetControllerVoice(nIndex));
    pEvent->SetControllerNumber(pControl->GetControllerNumber(nIndex));
    pEvent->SetValue(pControl->GetValue(nIndex));
    S2MPlace(pEvent, pMeasure, S2MOffset(pMeasure, pControl->GetMidiTimePos(nIndex)));
}

} // namespace

CMidiControlEvent* CScore2Midi::ConvertController(IControlChange* pControl, CMidiMeasure* pMeasure,
                                                  CMidiControlEvent* pEvent)
{
    if (!pControl || !pMeasure)
        return pEvent;
    const int nCount = pControl->GetEventCount();
    // An event the symbol does not list under one of its indexes counts as none.
    if (pEvent
        && (pEvent->GetCorrespondingScoreControl() != pControl || pEvent->GetCorrespondingScoreControlIndex() < 0
            || pEvent->GetCorrespondingScoreControlIndex() >= nCount))
        pEvent = nullptr;
    if (pEvent) {
        S2MFillControl(pControl, pEvent->GetCorrespondingScoreControlIndex(), pMeasure, pEvent);
        return pEvent;
    }
    const std::vector<CMidiControlEvent*> listed = pControl->GetCorrespondingMidiControls();
    CMidiControlEvent* pLast = nullptr;
    const int nReused = std::min(nCount, static_cast<int>(listed.size()));
    for (int i = 0; i < nReused; ++i) {
        pLast = listed[static_cast<size_t>(i)];
        S2MFillControl(pControl, i, pMeasure, pLast);
    }
    for (size_t i = static_cast<size_t>(nReused); i < listed.size(); ++i) {
        CMidiControlEvent* pSurplus = listed[i];
        if (CMidiMeasure* pHome = pSurplus->GetMeasure())
            pSurplus->RemoveSelfFromMeasure(pHome, true);
        else
            delete pSurplus;
    }
    for (int i = nReused; i < nCount; ++i) {
        pLast = new CMidiControlEvent(S2MGenID(pMeasure));
        S2MFillControl(pControl, i, pMeasure, pLast);
    }
    return pLast;
}

CMidiControlEvent* CScore2Midi::ConvertController(CMidiControlEvent* pEvent)
{
    return S2MRefresh(pEvent, &CMidiControlEvent::GetCorrespondingScoreControl, &ConvertController);
}

CMidiChannelPressure* CScore2Midi::ConvertChannelPressure(CChanPressureChunk* pChunk, CMidiMeasure* pMeasure,
                                                          CMidiChannelPressure* pEvent)
{
    if (!pChunk || !pMeasure)
        return pEvent;
    pEvent = S2MPlaceSymbolEvent(pChunk, pMeasure, pEvent, [](uint32_t id) { return new CMidiChannelPressure(id); });
    pEvent->SetPressure(pChunk->GetPressure());
    S2MSetVoiceInstrument(pEvent, pMeasure, pChunk->GetVoice());
    pEvent->SetCorrespondingScoreChanPressure(pChunk);
    return pEvent;
}

CMidiChannelPressure* CScore2Midi::ConvertChannelPressure(CMidiChannelPressure* pEvent)
{
    return S2MRefresh(pEvent, &CMidiChannelPressure::GetCorrespondingScoreChanPressure, &ConvertChannelPressure);
}

CMidiKeyPressure* CScore2Midi::ConvertKeyPressure(CKeyPressureChunk* pChunk, CMidiMeasure* pMeasure,
                                                  CMidiKeyPressure* pEvent)
{
    if (!pChunk || !pMeasure)
        return pEvent;
    pEvent = S2MPlaceSymbolEvent(pChunk, pMeasure, pEvent, [](uint32_t id) { return new CMidiKeyPressure(id); });
    pEvent->SetPressure(pChunk->GetPressure());
    pEvent->SetPitch(pChunk->GetKey());
    S2MSetVoiceInstrument(pEvent, pMeasure, pChunk->GetVoice());
    pEvent->SetCorrespondingScoreKeyPressure(pChunk);
    return pEvent;
}

CMidiKeyPressure* CScore2Midi::ConvertKeyPressure(CMidiKeyPressure* pEvent)
{
    return S2MRefresh(pEvent, &CMidiKeyPressure::GetCorrespondingScoreKeyPressure, &ConvertKeyPressure);
}

CMidiPitchBend* CScore2Midi::ConvertPitchBend(CPitchBendChunk* pChunk, CMidiMeasure* pMeasure, CMidiPitchBend* pEvent)
{
    if (!pChunk || !pMeasure)
        return pEvent;
    pEvent = S2MPlaceSymbolEvent(pChunk, pMeasure, pEvent, [](uint32_t id) { return new CMidiPitchBend(id); });
    pEvent->SetBend(pChunk->GetBend());
    S2MSetVoiceInstrument(pEvent, pMeasure, pChunk->GetVoice());
    pEvent->SetCorrespondingScorePitchBend(pChunk);
    return pEvent;
}

CMidiPitchBend* CScore2Midi::ConvertPitchBend(CMidiPitchBend* pEvent)
{
    return S2MRefresh(pEvent, &CMidiPitchBend::GetCorrespondingScorePitchBend, &ConvertPitchBend);
}

CMidiProgramChange* CScore2Midi::ConvertProgramChange(CProgramChangeChunk* pChunk, CMidiMeasure* pMeasure,
                                                      CMidiProgramChange* pEvent)
{
    if (!pChunk || !pMeasure)
        return pEvent;
    pEvent = S2MPlaceSymbolEvent(pChunk, pMeasure, pEvent, [](uint32_t id) { return new CMidiProgramChange(id); });
    pEvent->SetInstrumentType(pChunk->GetInstrumentType());
    S2MSetVoiceInstrument(pEvent, pMeasure, pChunk->GetVoice());
    pEvent->SetCorrespondingScoreProgramChange(pChunk);
    return pEvent;
}

CMidiProgramChange* CScore2Midi::ConvertProgramChange(CMidiProgramChange* pEvent)
{
    return S2MRefresh(pEvent, &CMidiProgramChange::GetCorrespondingScoreProgramChange, &ConvertProgramChange);
}

CMidiMetaEvent* CScore2Midi::ConvertMetaEvent(CMetaEvChunk* pChunk, CMidiMeasure* pMeasure, CMidiMetaEvent* pEvent)
{
    if (!pChunk || !pMeasure)
        return pEvent;
    pEvent = S2MPlaceSymbolEvent(pChunk, pMeasure, pEvent, [pChunk](uint32_t id) {
        return dynamic_cast<CMidiMetaEvent*>(
            COpMidiEventIns::CreateMidiEvent(id, CMidiTrackEvent::kMeta, pChunk->GetChunkSubType()));
    });
    if (!pEvent)
        return nullptr;
    pEvent->SetMetaData(pChunk->GetMetaData());
    pEvent->SetCorrespondingScoreMeta(pChunk);
    return pEvent;
}

CMidiMetaEvent* CScore2Midi::ConvertMetaEvent(CMidiMetaEvent* pEvent)
{
    return S2MRefresh(pEvent, &CMidiMetaEvent::GetCorrespondingScoreMeta, &ConvertMetaEvent);
}

CMidiSysExEvent* CScore2Midi::ConvertSysExEvent(CSysExEvChunk* pChunk, CMidiMeasure* pMeasure, CMidiSysExEvent* pEvent)
{
    if (!pChunk || !pMeasure)
        return pEvent;
    pEvent = S2MPlaceSymbolEvent(pChunk, pMeasure, pEvent, [pChunk](uint32_t id) {
        const int nKind = pChunk->GetChunkSubType();
        const int nStatus = nKind == CMidiTrackEvent::kSysEx ? CMidiTrackEvent::kSysEx : CMidiTrackEvent::kSysCommon;
        return dynamic_cast<CMidiSysExEvent*>(COpMidiEventIns::CreateMidiEvent(id, nStatus, nKind));
    });
    if (!pEvent)
        return nullptr;
    pEvent->SetSysExData(pChunk->GetSysExData());
    pEvent->SetCorrespondingScoreSysEx(pChunk);
    return pEvent;
}

CMidiSysExEvent* CScore2Midi::ConvertSysExEvent(CMidiSysExEvent* pEvent)
{
    return S2MRefresh(pEvent, &CMidiSysExEvent::GetCorrespondingScoreSysEx, &ConvertSysExEvent);
}

CMidiLyricText* CScore2Midi::ConvertLyric(CVerticalEventChunk* pVE, int nLine, CMidiMeasure* pMeasure,
                                          CMidiLyricText* pEvent)
{
    if (!pVE || !pMeasure || nLine < 0)
        return pEvent;
    const CLyricSyllabe syllable = pVE->GetLyric(static_cast<uint32_t>(nLine));
    if (syllable.IsEmpty()) {
        if (pEvent) {
            if (CMidiMeasure* pHome = pEvent->GetMeasure())
                pEvent->RemoveSelfFromMeasure(pHome, true);
            else
                delete pEvent;
        }
        return nullptr;
    }
    CString strText = syllable.GetText();
    if (strText == "_")
        strText = CString();
    else if (syllable.GetSeparator() != '-' && syllable.GetSeparator() != '_')
        strText += syllable.GetSeparator();
    if (!pEvent)
        pEvent = new CMidiLyricText(S2MGenID(pMeasure));
    pEvent->SetCorrespondingVE(pVE);
    S2MPlace(pEvent, pMeasure, S2MOffset(pMeasure, static_cast<uint32_t>(std::max(0, pVE->GetTimePos()))));
    pEvent->SetText(strText);
    return pEvent;
}

CMidiLyricText* CScore2Midi::ConvertLyric(CMidiLyricText* pEvent)
{
    CVerticalEventChunk* pVE = pEvent ? pEvent->GetCorrespondingVE() : nullptr;
    if (!pVE || !pEvent->GetMeasure())
        return pEvent;
    return ConvertLyric(pVE, 0, pEvent->GetMeasure(), pEvent);
}

int64_t CScore2Midi::GetMidiDuration(const CDurationChunk* pChunk, const CMidiMeasure* pMeasure, int64_t& nOffset)
{
    nOffset = 0;
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    if (!pChunk || !pSystem)
        return 0;
    nOffset = pSystem->GetMidiOffset(static_cast<uint32_t>(std::max(0, pChunk->GetTimePos())));
    int64_t nLength = pSystem->GetMidiDuration(static_cast<uint32_t>(std::max(0, pChunk->GetLogTimeDur(false))));
    const int64_t nMeasureLength = pMeasure->GetMeasureDuration();
    if (nOffset >= nMeasureLength) {
        nOffset = nMeasureLength;
        nLength = 0;
    } else if (nOffset + nLength > nMeasureLength) {
        nLength = nMeasureLength - nOffset;
    }
    return nLength;
}

int64_t CScore2Midi::GetNoteDuration(const CNoteBaseChunk* pNote, const CMidiMeasure* pMeasure, int64_t& nOffset)
{
    nOffset = 0;
    return pNote ? GetMidiDuration(pNote->GetParent(), pMeasure, nOffset) : 0;
}

int64_t CScore2Midi::AdjustNoteDisplayDuration(const CNoteBaseChunk* pNote, const CMidiMeasure* pMeasure,
                                               int64_t& nTime, int64_t& nDuration)
{
    const CDurationChunk* pStem = pNote ? pNote->GetParent() : nullptr;
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    if (!pStem || !pSystem)
        return 0;
    const CVerticalEventChunk* pVE = pStem->GetVE();
    const int32_t nGraceTicks = pVE ? pVE->GetGraceTimeTaken() : 0;
    const int32_t nReduction = std::max(0, pStem->GetLogTimeDur(true) - pStem->GetLogTimeDur(false) - nGraceTicks);
    const int64_t nGrace = pSystem->GetMidiDuration(static_cast<uint32_t>(std::max(0, nGraceTicks)));
    const int64_t nOwn = pSystem->GetMidiDuration(static_cast<uint32_t>(nReduction));
    const int64_t nMeasureLength = pMeasure->GetMeasureDuration();
    nTime -= nGrace;
    nDuration += nGrace + nOwn;
    if (nTime + nDuration > nMeasureLength) {
        if (nMeasureLength - nTime > 0) {
            nDuration = nMeasureLength - nTime;
        } else {
            nDuration = 0;
            nTime = nMeasureLength;
        }
    }
    return nGrace;
}

bool CScore2Midi::AreNotesSequential(const CMidiNote* pFirst, const CMidiNote* pSecond)
{
    if (!pFirst || !pSecond)
        return false;
    return AreNotesSequential(pFirst->GetTime() + pFirst->GetDuration(), pFirst->GetMeasure(), pSecond->GetTime(),
                              pSecond->GetMeasure());
}

bool CScore2Midi::AreNotesSequential(int64_t nEnd, const CMidiMeasure* pFirst, int64_t nStart,
                                     const CMidiMeasure* pSecond)
{
    if (pFirst == pSecond)
        return nEnd == nStart;
    if (pFirst && pSecond && pFirst->GetNextMeasure() == pSecond)
        return nStart == 0 && nEnd >= pFirst->GetMeasureDuration();
    return false;
}

// Products in 64 bits: a whole-note beat at the largest stored tempo overflows 32.
int CScore2Midi::GetBPMFromScoreTempo(int nDuration, int nDots, int nCount)
{
    return ClampToInt32(int64_t{nCount} * CTempoMarkChunk::GetAbsBaseTime(nDuration, nDots)
                        / CTempoMarkChunk::GetAbsBaseTime(4, 0));
}

int CScore2Midi::GetScoreTempoFromBPM(int nBPM, int nDuration, int nDots)
{
    const int32_t nBase = CTempoMarkChunk::GetAbsBaseTime(nDuration, nDots);
    // Values too short for the tempo units have no length to count in.
    if (nBase == 0)
        return 0;
    return ClampToInt32(int64_t{nBPM} * CTempoMarkChunk::GetAbsBaseTime(4, 0) / nBase);
}

} // namespace vq
