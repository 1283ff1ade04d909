// The score ends of the links to the MIDI mirror: each is the object's link partner seen as the
// MIDI class that mirrors it, and the structural steps that keep the mirror in step. The
// symbols' own mirror steps sit beside this file, one file a family (StemMidi, SpanMidi, ...);
// the score's model and symbols reach the MIDI model only through this folder and the
// instruments.

#include "MIDI/Mirror/CorrespondingMidi.h"

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <initializer_list>
#include <typeinfo>
#include <utility>

namespace vq {

CMidi* CScore::GetCorrespondingMidi() const
{
    return dynamic_cast<CMidi*>(GetCorrespondingMidiObject());
}

void CScore::CreateCorrespondingMidi()
{
    IMidiDocument* pDocument = m_pDocument ? m_pDocument->GetMidiDocument() : nullptr;
    if (CMidi* pMidi = pDocument ? pDocument->GetMidi() : nullptr)
        pMidi->SetNewCorrespondingScore(this);
}

void CScore::SetDefaultTempoDirect(int nNote, int nDots, int nBPM)
{
    m_nTempoNote = static_cast<uint16_t>(nNote);
    m_nTempoDots = static_cast<uint8_t>(nDots);
    m_nTempoBPM = static_cast<uint16_t>(nBPM);
    CMidi* pMidi = GetCorrespondingMidi();
    if (CMidiTempo* pTempo = pMidi ? pMidi->GetDefaultTempoEvent() : nullptr)
        pTempo->SetBPM(CScore2Midi::GetBPMFromScoreTempo(nNote, nDots, nBPM));
}

void CScore::SetupGeneralVolume(CMidi* pMidi) const
{
    if (!pMidi)
        return;
    for (int i = 0; i < kNumChannels && i < CMidi::kVolumeSlots; ++i) {
        pMidi->SetLVol(GetLVol(i), i);
        pMidi->SetRVol(GetRVol(i), i);
    }
}

CMidiPart* CPart::GetCorrespondingMidiPart() const
{
    return dynamic_cast<CMidiPart*>(GetCorrespondingMidiObject());
}

CMidiTrack* CStaff::GetCorrespondingMidiTrack() const
{
    return dynamic_cast<CMidiTrack*>(GetCorrespondingMidiObject());
}

CMidiSystem* CSystem::GetCorrespondingMidiSystem() const
{
    return dynamic_cast<CMidiSystem*>(GetCorrespondingMidiObject());
}

void CSystem::SetCorrespondingMidiSystem(CMidiSystem* pSystem)
{
    SetCorrespondingMidiObject(pSystem);
}

CMidiMeasure* CMeasure::GetCorrespondingMidiMeasure() const
{
    // Asked for every stem and note a conversion meets: the partner is a MIDI measure itself,
    // taken at once rather than through a walk of the class graph.
    CMidiSyncObject* pPartner = GetCorrespondingMidiObject();
    if (pPartner && typeid(*pPartner) == typeid(CMidiMeasure))
        return static_cast<CMidiMeasure*>(pPartner);
    return dynamic_cast<CMidiMeasure*>(pPartner);
}

void CMeasure::SetCorrespondingMidiMeasure(CMidiMeasure* pMeasure)
{
    SetCorrespondingMidiObject(pMeasure);
}

namespace {

template <class F>
void ForEachNoteOf(const CMeasureChunk* pChunk, F f)
{
    if (pChunk->GetTag() != CVerticalEventChunk::kTag)
        return;
    const auto* pVE = static_cast<const CVerticalEventChunk*>(pChunk);
    for (CDurationChunk* pStem = pVE->GetNextStem(nullptr); pStem; pStem = pVE->GetNextStem(pStem)) {
        for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote; pNote = pStem->GetNextNote(pNote))
            f(pNote);
    }
}

} // namespace

// While MIDI-to-notation rewrites measures from their MIDI events, the chunks it moves in and out
// leave those events as they are.
void CMeasure::MirrorChunkIn(CMeasureChunk* pChunk)
{
    CMidiMeasure* pMidiMeasure = GetCorrespondingMidiMeasure();
    if (!pMidiMeasure || !CScore2Midi::m_bOn)
        return;
    ForEachNoteOf(pChunk, [pMidiMeasure](CNoteBaseChunk* pNote) {
        CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote();
        if (pMidiNote && pMidiNote->GetMeasure())
            return;
        if (pMidiNote)
            pMidiMeasure->InsertEvent(pMidiNote);
        CScore2Midi::ConvertNote(pNote, pMidiMeasure, pMidiNote);
    });
    // A mirror that left with the chunk comes back with it, placed anew.
    auto* pEvent = dynamic_cast<CMidiTrackEvent*>(pChunk->GetCorrespondingMidiObject());
    CScore2Midi::ConvertScoreChunk(pChunk, pMidiMeasure, pEvent && !pEvent->GetMeasure() ? pEvent : nullptr);
}

void CMeasure::MirrorChunkOut(CMeasureChunk* pChunk, bool bDelete)
{
    if (!GetCorrespondingMidiMeasure() || !CScore2Midi::m_bOn)
        return;
    ForEachNoteOf(pChunk, [bDelete](CNoteBaseChunk* pNote) {
        CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote();
        if (CMidiMeasure* pHome = pMidiNote ? pMidiNote->GetMeasure() : nullptr)
            pMidiNote->RemoveSelfFromMeasure(pHome, bDelete);
    });
    auto* pEvent = dynamic_cast<CMidiTrackEvent*>(pChunk->GetCorrespondingMidiObject());
    if (CMidiMeasure* pHome = pEvent ? pEvent->GetMeasure() : nullptr)
        pEvent->RemoveSelfFromMeasure(pHome, bDelete);
    else if (!pEvent)
        CScore2Midi::RemoveScoreChunk(pChunk, bDelete);
}

void CDurationChunk::MirrorNoteIn(CNoteBaseChunk* pNote)
{
    const CMeasure* pMeasure = GetVE() ? GetParentMeasure() : nullptr;
    CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
    // A note that moves from another stem keeps its MIDI note.
    if (pMidiMeasure && !pNote->GetCorrespondingMidiNote())
        CScore2Midi::ConvertNote(pNote, pMidiMeasure, nullptr);
}

namespace {

CMidiPart* MidiPartOf(const CSystemManager* pManager)
{
    const CPart* pPart = pManager ? pManager->GetPart() : nullptr;
    return pPart ? pPart->GetCorrespondingMidiPart() : nullptr;
}

} // namespace

void MirrorInsertedPart(CPart* pPart)
{
    const CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    if (CMidi* pMidi = pScore ? pScore->GetCorrespondingMidi() : nullptr)
        CScore2Midi::ConvertPart(pPart, pMidi);
}

void MirrorDeletedPart(CPart* pPart)
{
    CMidiPart* pMidiPart = pPart ? pPart->GetCorrespondingMidiPart() : nullptr;
    if (CMidi* pMidi = pMidiPart ? pMidiPart->GetMidi() : nullptr)
        pMidi->RemovePart(pMidiPart, true);
}

void MirrorInsertedStaff(CStaff* pStaff)
{
    if (CMidiPart* pMidiPart = pStaff ? MidiPartOf(pStaff->GetSystemManager()) : nullptr;
        pMidiPart && !pStaff->IsOssia())
        CScore2Midi::ConvertStaff(pStaff, pMidiPart);
}

void MirrorRemovedStaff(CStaff* pStaff)
{
    CMidiTrack* pTrack = pStaff ? pStaff->GetCorrespondingMidiTrack() : nullptr;
    if (CMidiPart* pMidiPart = pTrack ? pTrack->GetPart() : nullptr)
        pMidiPart->RemoveTrack(pTrack, true);
}

namespace {

// The part's first system states its meter, and the one after it states one only when it
// changes the meter: what a fresh conversion writes, after the first system came or went. A
// conversion files the default tempo after the other events at its start, so it goes there again.
void MirrorFirstMeters(CMidiPart* pMidiPart)
{
    CMidiSystem* pFirst = pMidiPart->GetFirstSystem();
    for (CMidiSystem* pMidiSystem : {pFirst, pFirst ? pFirst->GetNextSystem() : nullptr}) {
        if (CSystem* pSystem = pMidiSystem ? pMidiSystem->GetCorrespondingScoreSystem() : nullptr)
            CScore2Midi::ConvertSignature(pSystem, pMidiSystem);
    }
    CMidi* pMidi = pMidiPart->GetMidi();
    CMidiTempo* pTempo = pMidi ? pMidi->GetDefaultTempoEvent() : nullptr;
    if (CMidiMeasure* pMeasure = pTempo ? pTempo->GetMeasure() : nullptr) {
        pMeasure->RemoveEvent(pTempo, false);
        pMeasure->InsertEvent(pTempo);
    }
}

} // namespace

void MirrorInsertedSystem(CSystem* pSystem)
{
    CMidiPart* pMidiPart = pSystem ? MidiPartOf(pSystem->GetSystemManager()) : nullptr;
    if (!pMidiPart)
        return;
    CScore2Midi::ConvertSystem(pSystem, pMidiPart);
    MirrorFirstMeters(pMidiPart);
}

void MirrorRemovedSystem(CSystem* pSystem)
{
    CMidiSystem* pMidiSystem = pSystem ? pSystem->GetCorrespondingMidiSystem() : nullptr;
    CMidiPart* pMidiPart = pMidiSystem ? pMidiSystem->GetPart() : nullptr;
    if (!pMidiPart)
        return;
    // The measures of the staves went with the score's; the tempo track's goes here.
    pMidiPart->RemoveSystem(pMidiSystem, false);
    delete pMidiSystem;
    MirrorFirstMeters(pMidiPart);
}

void MirrorCreatedMeasure(CMeasure* pMeasure)
{
    const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    CMidiSystem* pMidiSystem = pSystem ? pSystem->GetCorrespondingMidiSystem() : nullptr;
    if (pMidiSystem && pStaff && pStaff->GetCorrespondingMidiTrack() && !pMeasure->GetCorrespondingMidiMeasure())
        CScore2Midi::ConvertMeasure(pMeasure, pMidiSystem);
}

void MirrorRemovedMeasure(CMeasure* pMeasure)
{
    CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
    if (CMidiTrack* pTrack = pMidiMeasure ? pMidiMeasure->GetTrack() : nullptr)
        pTrack->RemoveMeasure(pMidiMeasure, false, true);
}

void MirrorSwappedMeasures(CMeasure* pFirst, CMeasure* pSecond)
{
    // Both leave their MIDI measures before either comes back, and the earlier column comes back
    // first: when both cells lie in one track, each finds its place between the measures left.
    MirrorRemovedMeasure(pFirst);
    MirrorRemovedMeasure(pSecond);
    const auto column = [](const CMeasure* pMeasure) {
        const CSystem* pSystem = pMeasure->GetSystem();
        const CSystemManager* pManager = pSystem ? pSystem->GetSystemManager() : nullptr;
        return pManager ? pManager->FindSystemPosition(pSystem) : -1;
    };
    if (column(pSecond) < column(pFirst))
        std::swap(pFirst, pSecond);
    MirrorCreatedMeasure(pFirst);
    MirrorCreatedMeasure(pSecond);
}

void MirrorMergedSystem(CSystem* pFrom, CSystem* pInto)
{
    CMidiSystem* pMidiFrom = pFrom ? pFrom->GetCorrespondingMidiSystem() : nullptr;
    if (pMidiFrom && pInto)
        pMidiFrom->MergeTempoTrack(pInto->GetCorrespondingMidiSystem());
}

void MirrorDrumTrack(CScore* pScore)
{
    CMidi* pMidi = pScore ? pScore->GetCorrespondingMidi() : nullptr;
    if (!pMidi)
        return;
    CPart* pPart = pScore->GetDrumPart();
    CMidiPart* pMidiPart =
        pPart && pScore->GetDrumPatternList().IsUsefull() ? pPart->GetCorrespondingMidiPart() : nullptr;
    pMidi->SetAutoDrumTrack(pMidiPart);
}

void CSystem::SetupLockToTimeSignatureInMIDI()
{
    if (CMidiSystem* pMidiSystem = GetCorrespondingMidiSystem())
        pMidiSystem->SetLockToTimeSignature(LockToTimeSignature());
}

void CSystemManager::SetupLockToTimeSignatureInMIDI()
{
    for (CSystem* pSystem = GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem())
        pSystem->SetupLockToTimeSignatureInMIDI();
}

void CScore::SetupLockToTimeSignatureInMIDI()
{
    for (CPart* pPart : m_parts) {
        if (CSystemManager* pManager = pPart->GetSystemManager())
            pManager->SetupLockToTimeSignatureInMIDI();
    }
}

// The mix a score's file keeps of its mirror: the channel volumes and the percussion pan and
// volume of the drum part's track.
namespace {

constexpr int kPercussionPanController = 10;

// The coarse value of the track's first event of the controller; the default without one.
int32_t FirstControllerValue(const CMidiTrack* pTrack, int nController, int32_t nDefault)
{
    if (!pTrack)
        return nDefault;
    const auto* pEvent = dynamic_cast<const CMidiControlEvent*>(
        pTrack->GetNextEvent(nullptr, CMidiTrackEvent::kControlChange, nController));
    return pEvent ? (pEvent->GetValue() >> 7) & 127 : nDefault;
}

} // namespace

void CScore::SaveMidiMix(CZAZSaver& saver) const
{
    const CMidi* pMidi = GetCorrespondingMidi();
    for (int i = 0; i < kNumChannels; ++i) {
        const bool bMirrored = pMidi && i < CMidi::kVolumeSlots;
        saver.AddNumber(static_cast<uint16_t>(bMirrored ? pMidi->GetLVol(i) : static_cast<uint32_t>(m_lVolumes[i])));
        saver.AddNumber(static_cast<uint16_t>(bMirrored ? pMidi->GetRVol(i) : static_cast<uint32_t>(m_rVolumes[i])));
    }
    if (!pMidi) {
        saver.AddNumber(m_nPercussionPan);
        saver.AddNumber(m_nPercussionVolume);
        return;
    }
    // The drum part's automatic drum track, else its first staff's track.
    const CMidiPart* pDrums = m_pDrumPart ? m_pDrumPart->GetCorrespondingMidiPart() : nullptr;
    const CMidiTrack* pTrack = nullptr;
    if (pDrums)
        pTrack = pDrums->GetAutoDrumTrack() ? pDrums->GetAutoDrumTrack()
                                            : (pDrums->GetNumTracks(false) > 1 ? pDrums->GetTrack(1) : nullptr);
    saver.AddNumber(FirstControllerValue(pTrack, kPercussionPanController, kDefaultPercussionPan));
    saver.AddNumber(FirstControllerValue(pTrack, CMidiControlEvent::kVolumeController, kDefaultPercussionVolume));
}

} // namespace vq
