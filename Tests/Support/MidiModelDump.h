/*
 * Writes the model into a string stream from the top down, with IDs and values in place of
 * addresses, so that nothing in the text depends on where objects lie in memory. DumpMidiModel
 * goes over each part's tracks and then its systems, and walks a track's measures twice, first for
 * their IDs and then for their events. An event's text joins a key from MidiEventKeys, its type
 * and times, the data from DumpMidiEventData and, for types from kSysEx up, the output of
 * DumpEventBytes. DumpInstruments works on its own from the list it is given.
 */
#pragma once
// The MIDI model as text, one line an object, for tests that compare a model before and after an
// edit: the division, every part with its tracks, their measures' events and end of track, and
// its systems with their measure slots. DumpInstruments adds the instrument list, one line an
// instrument in list order, for edits of the instruments themselves.

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MidiEventDump.h"

#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vq::test {

// Meta and system events as their file bytes, which carry all their data.
inline std::string DumpEventBytes(const CMidiTrackEvent& event)
{
    CMidiFileHelper file(0, nullptr);
    // An event that cannot be written still leaves a mark in the dump instead of ending it.
    if (!event.Write(file, kMidiPlayTime))
        return "[unwritable]";
    std::ostringstream out;
    out << '[' << std::hex;
    // The cast makes each byte print as a number, not a character; hex digits come without a
    // leading zero, so a byte of 10 shows as "a".
    for (int i = 0; i < file.GetOffset(); ++i)
        out << (i ? " " : "") << int(file.GetData()[i]);
    out << ']';
    return out.str();
}

// MidiEventKey for every event of a model: a tied piece's place in its chain is counted once a
// chain, so that notes held over thousands of measures dump in linear time.
class MidiEventKeys
{
public:
    std::string operator()(const CMidiTrackEvent* pEvent)
    {
        // An end event has no lasting identity of its own, so it takes its owner's key, for
        // example "end(7+2)" for the end of the third note in the chain that note 7 begins.
        if (const auto* pEnd = MidiEventCast<CMidiDurationEndEvent>(pEvent))
            return "end(" + (pEnd->GetOwner() ? (*this)(pEnd->GetOwner()) : std::string("-")) + ")";
        const auto* pNote = MidiEventCast<CMidiNote>(pEvent);
        // Events other than notes, and notes that begin a chain, need no walk, so the plain key is
        // cheap here.
        if (!pNote || !pNote->GetPrevTiedNote())
            return MidiEventKey(pEvent);
        std::vector<const CMidiNote*> path;
        const CMidiNote* pKnown = pNote;
        // Walks back until the chain's first note or a note already placed. In a chain A, B, C, D
        // where A has ID 7, asking for C first collects C and B; asking for D afterwards collects
        // D alone and stops at C.
        for (; pKnown->GetPrevTiedNote() && !m_places.count(pKnown); pKnown = pKnown->GetPrevTiedNote())
            path.push_back(pKnown);
        const auto found = m_places.find(pKnown);
        // A note that is not in the map here is the chain's first one, which has place 0 and lends
        // its ID to the whole chain.
        std::pair<uint32_t, int> place = found != m_places.end() ? found->second : std::make_pair(pKnown->GetID(), 0);
        // The path was gathered from late to early, so it is numbered in reverse: B becomes 7+1
        // and C 7+2, and D later continues from C as 7+3.
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            ++place.second;
            m_places[*it] = place;
        }
        return std::to_string(place.first) + "+" + std::to_string(place.second);
    }

private:
    // Keyed by address, so the entries hold only while the model's notes and ties stay unchanged.
    std::unordered_map<const CMidiNote*, std::pair<uint32_t, int>> m_places;
};

inline std::string DumpMidiModel(const CMidi& midi)
{
    // Made anew for every dump, so that places remembered before an edit cannot leak into the dump
    // after it.
    MidiEventKeys key;
    std::ostringstream out;
    out << "division " << midi.GetDivision() << " parts " << midi.GetNumParts() << '\n';
    for (int p = 0; p < midi.GetNumParts(); ++p) {
        const CMidiPart* pPart = midi.GetPart(p);
        out << "part " << pPart->GetID() << " index " << pPart->GetIndex() << " first track "
            << pPart->GetFirstTrackNumber() << " ticks " << pPart->GetTotalTicks() << '\n';
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            const CMidiTrack* pTrack = pPart->GetTrack(unsigned(t));
            out << " track " << pTrack->GetID() << " index " << pTrack->GetIndex() << " abs " << pTrack->GetAbsTrackNo()
                << (pTrack->IsTempoTrack() ? " tempo" : "") << " measures";
            // A measure is shown as its ID and its system's ID, with 0 for a measure that has no
            // system.
            for (const CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure;
                 pMeasure = pMeasure->GetNextMeasure())
                out << ' ' << pMeasure->GetID() << '@' << (pMeasure->GetSystem() ? pMeasure->GetSystem()->GetID() : 0);
            out << " eot " << (pTrack->GetEOT() ? pTrack->GetEOT()->GetID() : 0) << '\n';
            for (const CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure;
                 pMeasure = pMeasure->GetNextMeasure()) {
                // Empty measures get no line here; the track line above already shows that they
                // exist and in which order.
                if (pMeasure->GetNumEvents() == 0)
                    continue;
                out << "  measure " << pMeasure->GetID() << " events";
                for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                    // Only the event type is in hex; the switch back to decimal keeps the subtype
                    // and times after it decimal.
                    out << ' ' << key(pEvent) << ':' << std::hex << pEvent->GetEventType() << std::dec << '/'
                        << pEvent->GetSubType() << '@' << pEvent->GetTime() << '/' << pEvent->GetDisplayTime();
                    DumpMidiEventData(out, pEvent);
                    // The call above prints nothing for events that are neither channel events nor
                    // ends of durations, so meta and system events get their data here.
                    if (pEvent->GetEventType() >= CMidiTrackEvent::kSysEx)
                        out << DumpEventBytes(*pEvent);
                }
                out << '\n';
            }
        }
        for (const CMidiSystem* pSystem = pPart->GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
            const CMidiTimeSignatureData& sig = pSystem->GetSignature();
            out << " system " << pSystem->GetID() << " index " << pSystem->GetIndex() << " start "
                << pSystem->GetStartTime() << ' ' << sig.nNumerator << '/' << sig.nDenominator << '/'
                << sig.nClocksPerClick << '/' << sig.nThirtySecondsPerQuarter << " rest " << pSystem->GetMultiRest()
                << (pSystem->IsLockedToTimeSignature() ? " locked" : " unlocked") << " slots";
            for (int m = 0; m < pSystem->GetNumMeasures(); ++m) {
                const CMidiMeasure* pMeasure = pSystem->GetMeasure(unsigned(m));
                // An empty slot prints "-", so the slots after it keep their place in the line.
                out << ' ' << (pMeasure ? std::to_string(pMeasure->GetID()) : std::string("-"));
            }
            out << '\n';
        }
    }
    return out.str();
}

inline std::string DumpInstruments(const CInstrumentList& list)
{
    std::ostringstream out;
    for (const CMidiInstrument* pInstrument : list.GetInstruments()) {
        // The staff lookup gets the address of nVoice to report a voice through; -1 is what the
        // dump shows if it sets none.
        int nVoice = -1;
        const void* pStaff = pInstrument->GetCorrespondingScoreStaff(&nVoice);
        // The staff is reduced to yes or no, because its address would differ from run to run.
        out << "instrument " << pInstrument->GetID() << " program " << pInstrument->GetBasicInstrument() << '/'
            << int(pInstrument->GetOwnBasicInstrument()) << " device " << pInstrument->GetDevice() << " channel "
            << int(pInstrument->GetChannel()) << " transposition " << pInstrument->GetTransposition()
            << (pInstrument->GetPercussion() ? " percussion" : "") << (pInstrument->GetLock() ? " locked" : "")
            << " name '" << pInstrument->GetName().ToStdString() << "' staff " << (pStaff ? "yes" : "no") << '/'
            << nVoice << " uses " << pInstrument->GetUsageCount() << '\n';
    }
    return out.str();
}

} // namespace vq::test
