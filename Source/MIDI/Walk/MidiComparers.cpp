/*
 * Decides which of two model objects goes first, for events, notes, note groups, measures and
 * instruments. The event orderings compare their own keys first and leave ties to TieRules, which
 * ranks by kind through TieRank and can add the sustain rule. Small lookup helpers turn a missing
 * system, track or part into -1, so that incomplete objects still get a definite place.
 */
#include "MIDI/Walk/MidiComparers.h"

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Groups/MidiNoteGroup.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"

#include <algorithm>

namespace vq {

namespace {

// The rank of an event among the events at its time: an instrument name that names no
// instrument, program change, note end, any other kind, end of track. The reader gives a name
// the channel of the channel message before it in its track: written after one, a name of no
// instrument would read back as that channel's.
int TieRank(const CMidiTrackEvent* p)
{
    switch (p->GetEventType()) {
    case CMidiTrackEvent::kProgramChange:
        return 1;
    case CMidiTrackEvent::kNoteOff:
        return 2;
    case CMidiTrackEvent::kMeta:
        // Meta type 0x2F is the end of track of Standard MIDI Files; rank 4 puts it behind
        // everything else at its time.
        if (p->GetSubType() == 0x2F)
            return 4;
        return IsNameOfNoInstrument(p) ? 0 : 3;
    default:
        return 3;
    }
}

int ControlValue(const CMidiTrackEvent* p)
{
    // The cast gives null for an event that is no control change; it then counts as value 0.
    const auto* pControl = MidiEventCast<CMidiControlEvent>(p);
    return pControl ? pControl->GetValue() : 0;
}

// Whether a goes before b at equal keys. Each rule applies only where it cannot answer yes both
// ways: two program changes, two note ends or two ends of track are equal.
bool TieRules(const CMidiTrackEvent* a, const CMidiTrackEvent* b, bool bSustain)
{
    const int nRankA = TieRank(a);
    const int nRankB = TieRank(b);
    // Kinds of different rank are settled here, so a program change (1) goes before a note (3)
    // whichever is passed first.
    if (nRankA != nRankB)
        return nRankA < nRankB;
    // Only a has to be the pedal; b may be any control change. Pedal 0 goes before pedal 127, and
    // the reverse question answers no. Two pedals of equal value answer no both ways, so a stable
    // sort leaves them as they were.
    return bSustain && a->GetEventType() == CMidiTrackEvent::kControlChange
           && b->GetEventType() == CMidiTrackEvent::kControlChange
           && a->GetSubType() == CMidiControlEvent::kSustainController && ControlValue(a) < ControlValue(b);
}

int EventSystemIndex(const CMidiTrackEvent* p)
{
    // An event without a measure or system gets -1 and so sorts before system 0.
    const CMidiMeasure* pMeasure = p->GetMeasure();
    return pMeasure && pMeasure->GetSystem() ? pMeasure->GetSystem()->GetIndex() : -1;
}

int SystemIndex(const CMidiMeasure* p)
{
    return p && p->GetSystem() ? p->GetSystem()->GetIndex() : -1;
}

int TrackNumber(const CMidiMeasure* p)
{
    return p && p->GetTrack() ? p->GetTrack()->GetAbsTrackNo() : -1;
}

CPart* PartOf(const CStaff* pStaff)
{
    const CSystemManager* pManager = pStaff->GetSystemManager();
    return pManager ? pManager->GetPart() : nullptr;
}

int PartPosition(const CPart* pPart)
{
    // A linear search through the score's parts, run again for each comparison that needs it. No
    // part, no score and a part not in the list all give -1, ahead of position 0.
    const CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    if (!pScore)
        return -1;
    const auto& parts = pScore->GetParts();
    const auto found = std::find(parts.begin(), parts.end(), pPart);
    return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
}

} // namespace

bool MidiMeasureComparer::operator()(const CMidiMeasure* a, const CMidiMeasure* b) const
{
    const int sa = SystemIndex(a);
    const int sb = SystemIndex(b);
    if (sa != sb)
        return sa < sb;
    // The operands are compared with "greater": in one system track 3 comes before track 0, and a
    // measure without a track (-1) comes last.
    return TrackNumber(a) > TrackNumber(b);
}

bool MidiInstrumentComparer::operator()(const CMidiInstrument* a, const CMidiInstrument* b) const
{
    int nVoiceA = 0;
    int nVoiceB = 0;
    // The lookup also fills in the voice, which is needed only when both instruments share a
    // staff.
    const CStaff* pStaffA = a->GetCorrespondingScoreStaff(&nVoiceA);
    const CStaff* pStaffB = b->GetCorrespondingScoreStaff(&nVoiceB);
    if (pStaffA && pStaffB) {
        if (pStaffA == pStaffB)
            return nVoiceA < nVoiceB;
        const CPart* pPartA = PartOf(pStaffA);
        const CPart* pPartB = PartOf(pStaffB);
        // Also true when neither staff has a part; the staff positions then decide.
        if (pPartA == pPartB)
            return pStaffA->GetPosition() < pStaffB->GetPosition();
        return PartPosition(pPartA) < PartPosition(pPartB);
    }
    // Exactly one has a staff here, and that one goes first. Answering by a alone keeps the two
    // call orders consistent.
    if (pStaffA || pStaffB)
        return pStaffA != nullptr;
    // Neither has a staff: device 0 channel 9 goes before device 1 channel 0.
    if (a->GetDevice() != b->GetDevice())
        return a->GetDevice() < b->GetDevice();
    return a->GetChannel() < b->GetChannel();
}

bool MidiTrackEventComparerSameSystem::operator()(const CMidiTrackEvent* a, const CMidiTrackEvent* b) const
{
    // Both events must exist; unlike the part and whole-MIDI orderings, this one has no null test.
    if (a->GetTime() != b->GetTime())
        return a->GetTime() < b->GetTime();
    return TieRules(a, b, true);
}

bool MidiTrackEventComparerSameSystemByDisplayTime::operator()(const CMidiTrackEvent* a, const CMidiTrackEvent* b) const
{
    if (a->GetDisplayTime() != b->GetDisplayTime())
        return a->GetDisplayTime() < b->GetDisplayTime();
    return TieRules(a, b, false);
}

bool MidiTrackEventComparerSamePart::operator()(const CMidiTrackEvent* a, const CMidiTrackEvent* b) const
{
    // Two missing events answer no both ways and count as equal. The test has to come first, since
    // everything below dereferences both pointers.
    if (!a || !b)
        return a && !b;
    const int nSystemA = EventSystemIndex(a);
    const int nSystemB = EventSystemIndex(b);
    if (nSystemA != nSystemB)
        return nSystemA < nSystemB;
    if (a->GetTime() != b->GetTime())
        return a->GetTime() < b->GetTime();
    return TieRules(a, b, true);
}

bool MidiNoteByPitchSorter::operator()(const CMidiNote* a, const CMidiNote* b) const
{
    if (a->GetPitch() != b->GetPitch())
        return a->GetPitch() < b->GetPitch();
    // Equal pitches fall back to the part ordering: pitch 60 at offsets 10 and 0 and pitch 64 at 0
    // sort as 60 at 0, 60 at 10, 64 at 0.
    return MidiTrackEventComparerSamePart()(a, b);
}

bool MidiTrackEventComparerSameMidi::operator()(const CMidiTrackEvent* a, const CMidiTrackEvent* b) const
{
    if (!a || !b)
        return a && !b;
    const int64_t nTimeA = a->GetAbsTime();
    const int64_t nTimeB = b->GetAbsTime();
    if (nTimeA != nTimeB)
        return nTimeA < nTimeB;
    // No sustain rule here, so control changes at the same absolute time are equal and keep their
    // order in a stable sort.
    return TieRules(a, b, false);
}

bool MidiGroupComparer::operator()(const CMidiNoteGroup* a, const CMidiNoteGroup* b) const
{
    if (a->GetGroupType() != b->GetGroupType())
        return a->GetGroupType() < b->GetGroupType();
    // Groups of the same type and start are equal; no further rule separates them.
    return a->GetAbsStartTime() < b->GetAbsStartTime();
}

} // namespace vq
