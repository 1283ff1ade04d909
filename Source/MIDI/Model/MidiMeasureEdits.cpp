// The measure's note edits: the note range it shows, transposition and the regeneration of the
// automatic drum track's measures from drum patterns.

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Setup/DrumData.h"

#include <algorithm>
#include <vector>

namespace vq {

namespace {

// Reads the notes of one measure for lookups, pitch statistics, used voices and the shown range,
// transposes them, and rebuilds a drum measure from a pattern. The methods walk m_events in its
// stored order, which decides the note a lookup finds and where the range stops. The drum rebuild
// has a fixed sequence: the controllers are taken out, groups and events are cleared, the
// controllers go back in, and the pattern's notes are added through InsertEvent.
constexpr int kDrumPanController = 10;
constexpr int kDrumVolumeController = 7;

// The first control event of the controller, taken out of the measure but kept; a new one with
// the percussion instrument's value when the measure has none.
CMidiControlEvent* TakeDrumController(CMidiMeasure& measure, CMidiInstrument* pPercussion, CMidi* pMidi, int nNumber)
{
    for (CMidiTrackEvent* pEvent : measure.GetEvents()) {
        auto* pControl = dynamic_cast<CMidiControlEvent*>(pEvent);
        if (pControl && pControl->GetControllerNumber() == nNumber) {
            // Removal changes the vector this loop walks, so the function must return at once. The
            // event is not deleted, and from here the caller has to file it again or delete it.
            measure.RemoveEvent(pControl, false);
            return pControl;
        }
    }
    // A new event needs an ID from the model, so without one the result is null and the caller has
    // to check for it.
    if (!pMidi)
        return nullptr;
    auto* pControl = new CMidiControlEvent(pMidi->GenID());
    pControl->SetControllerNumber(nNumber);
    if (pPercussion) {
        pControl->SetInstrument(pPercussion);
        pControl->SetMSBValue(
            static_cast<uint8_t>(nNumber == kDrumPanController ? pPercussion->GetPan() : pPercussion->GetVolume()));
    }
    return pControl;
}

} // namespace

// Voices are not compared: when two voices share a pitch at this offset, the note filed first is
// returned.
CMidiNote* CMidiMeasure::FindNoteForTimePitchVoice(int64_t nOffset, int nPitch) const
{
    for (CMidiTrackEvent* pEvent : m_events) {
        if (pEvent->GetEventType() != CMidiTrackEvent::kNoteOn || pEvent->GetTime() != nOffset)
            continue;
        auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
        if (pNote && pNote->GetPitch() == nPitch)
            return pNote;
    }
    return nullptr;
}

void CMidiMeasure::GetTotalMidiPitches(int& nSum, int& nCount, char marks[256]) const
{
    for (CMidiTrackEvent* pEvent : m_events) {
        auto* pNote = pEvent->GetEventType() == CMidiTrackEvent::kNoteOn ? dynamic_cast<CMidiNote*>(pEvent) : nullptr;
        if (!pNote)
            continue;
        nSum += pNote->GetPitch();
        ++nCount;
        // Marks are only ever set here, and the sum and count only grow, so one set of the three
        // can gather several measures in turn.
        marks[pNote->GetPitch() % 256] = 1;
    }
}

void CMidiMeasure::ResetVoicesFromNotes()
{
    // Clearing first lets a voice whose last note has gone fall back to unused.
    ClearVoicesUsed();
    for (CMidiTrackEvent* pEvent : m_events) {
        if (pEvent->GetEventType() != CMidiTrackEvent::kNoteOn)
            continue;
        if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
            SetVoiceUsed(pNote->GetVoice(), true);
    }
}

void CMidiMeasure::UpdateMinMaxPitch()
{
    m_nLowestPitch = m_nHighestPitch = -1;
    bool bFirst = true;
    for (CMidiTrackEvent* pEvent : m_events) {
        auto* pNote = pEvent->GetEventType() == CMidiTrackEvent::kNoteOn ? MidiEventCast<CMidiNote>(pEvent) : nullptr;
        if (!pNote)
            continue;
        // The first note counts whatever its length. With pitches 60, 64, 72 of zero length and
        // then 50, the range is 60 to 64, as the walk ends at 72.
        if (bFirst) {
            m_nLowestPitch = m_nHighestPitch = pNote->GetPitch();
            bFirst = false;
            continue;
        }
        if (pNote->GetDuration() <= 0)
            break;
        m_nLowestPitch = std::min(m_nLowestPitch, pNote->GetPitch());
        m_nHighestPitch = std::max(m_nHighestPitch, pNote->GetPitch());
    }
}

void CMidiMeasure::OpTranspose(CScoreOperator* pOperator, int nSemitones, bool bSelectedOnly)
{
    // Tied continuations follow their first note, and what groups add follows the groups.
    std::vector<CMidiNote*> notes;
    for (CMidiTrackEvent* pEvent : m_events) {
        auto* pNote = pEvent->GetEventType() == CMidiTrackEvent::kNoteOn ? dynamic_cast<CMidiNote*>(pEvent) : nullptr;
        if (pNote && !pNote->GetAutomaticOwner() && !pNote->GetPrevTiedNote())
            notes.push_back(pNote);
    }
    // The changes run over the collected list, so the walk does not depend on m_events staying as
    // it is while pitches change.
    for (CMidiNote* pNote : notes) {
        if (!bSelectedOnly || pNote->IsSelected())
            pNote->OpChangePitch(pOperator, CMidiNote::ClampPitch(pNote->GetPitch() + nSemitones));
    }
}

void CMidiMeasure::UpdateDrumTrack(CDrumData* pDrums)
{
    CMidiTrack* pTrack = GetTrack();
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    CMidi* pMidi = pTrack ? pTrack->GetMidi() : nullptr;
    CInstrumentList* pList = pMidi ? pMidi->GetInstrumentList() : nullptr;
    CMidiInstrument* pPercussion = pList ? pList->GetPercussionInstrument() : nullptr;

    // The first measure of the track keeps the pan and volume the drums start with.
    std::vector<CMidiControlEvent*> kept;
    // This must come before RemoveAllEvents(true), which would delete the two controllers with the
    // rest.
    if (!GetPrevMeasure()) {
        for (const int nNumber : {kDrumPanController, kDrumVolumeController}) {
            if (CMidiControlEvent* pControl = TakeDrumController(*this, pPercussion, pMidi, nNumber))
                kept.push_back(pControl);
        }
    }
    RemoveAllGroups();
    RemoveAllEvents(true);
    if (!pDrums) {
        // Nothing takes them back: they would be lost to every owner.
        for (CMidiControlEvent* pControl : kept)
            delete pControl;
        return;
    }
    // They go back before the check for system and model, so the measure owns them again even when
    // no notes follow.
    for (CMidiControlEvent* pControl : kept)
        InsertEvent(pControl);
    if (!m_pSystem || !pMidi)
        return;

    const int64_t nMeasure = m_pSystem->GetMeasureBaseDuration();
    const int nBeats = m_pSystem->GetSignature().nNumerator;
    int nScoreMeasure = pPart ? pPart->GetSystemNumberWithRests(m_pSystem) : m_pSystem->GetIndex();
    // A multi-rest count of 0 still gives one pass; a count of 3 writes three score measures into
    // this one.
    const int nRepeats = std::max(1, m_pSystem->GetMultiRest());
    int64_t nBase = 0;
    for (int r = 0; r < nRepeats; ++r) {
        pDrums->InitScan(nScoreMeasure);
        while (const CDrumEvent* pDrum = pDrums->GetNext()) {
            const int64_t t = pDrum->GetTimeFromMeasureBegin(static_cast<int>(nMeasure), nBeats);
            // This ends the scan of the score measure rather than skipping one drum, so it relies
            // on the pattern giving its events in time order.
            if (t >= nMeasure)
                break;
            // The note is cut at the end of its score measure: with a measure of 1920, a drum at
            // 1800 lasting 240 keeps 120.
            const int64_t nLength =
                std::min<int64_t>(pDrum->CalculateDuration(static_cast<int>(nMeasure), nBeats), nMeasure - t);
            if (nLength < 1)
                continue;
            auto* pNote = new CMidiNote(pMidi->GenID(), pDrum->m_nKey, pDrum->m_nVelocity, nBase + t, nLength);
            // The instrument is set before InsertEvent, since insertion is what counts it into the
            // track.
            if (pPercussion)
                pNote->SetInstrument(pPercussion);
            InsertEvent(pNote);
        }
        ++nScoreMeasure;
        // Offsets run on across the repeats: with a measure of 1920, a drum at 480 in the third
        // pass lands at 4320.
        nBase += nMeasure;
    }
}

} // namespace vq
