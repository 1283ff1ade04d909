#include "MIDI/Walk/MidiIteratorComparers.h"

#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Model/MidiLocation.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiTrackIterator.h"

namespace vq {

namespace {

// The tie rules of the event orderings, without the sustain rule.
bool LocationTieRules(const CMidiTrackEvent* a, const CMidiTrackEvent* b)
{
    if (b->GetEventType() == CMidiTrackEvent::kMeta && b->GetSubType() == 0x2F)
        return true;
    // Before the channel messages of its time, also of other tracks in a one-track file: written
    // after one, a name of no instrument would read back as that channel's.
    if (const bool bNameA = IsNameOfNoInstrument(a); bNameA != IsNameOfNoInstrument(b))
        return bNameA;
    if (a->GetEventType() == CMidiTrackEvent::kProgramChange)
        return true;
    return a->GetEventType() == CMidiTrackEvent::kNoteOff && b->GetEventType() != CMidiTrackEvent::kNoteOff;
}

int LocationTrackNumber(const CMidiTrackEvent* p)
{
    const CMidiTrack* pTrack = p->GetTrack();
    return pTrack ? pTrack->GetAbsTrackNo() : -1;
}

} // namespace

bool MidiTrackPlayLocationComparer::operator()(const CMidiLocation& a, const CMidiLocation& b) const
{
    if (!a.GetEvent())
        return false;
    if (!b.GetEvent())
        return true;
    const int64_t ta = a.GetEventTime();
    const int64_t tb = b.GetEventTime();
    if (ta != tb)
        return ta < tb;
    return LocationTieRules(a.GetEvent(), b.GetEvent());
}

bool MidiTrackPlayLocationComparerForWriting::operator()(const CMidiLocation& a, const CMidiLocation& b) const
{
    if (!a.GetEvent())
        return false;
    if (!b.GetEvent())
        return true;
    const int64_t ta = a.GetEventTime();
    const int64_t tb = b.GetEventTime();
    if (ta != tb)
        return ta < tb;
    const int na = LocationTrackNumber(a.GetEvent());
    const int nb = LocationTrackNumber(b.GetEvent());
    if (na != nb)
        return na < nb;
    return LocationTieRules(a.GetEvent(), b.GetEvent());
}

bool MidiIteratorComparerOnlyTime::operator()(const IMidiIterator* a, const IMidiIterator* b) const
{
    return a->GetCurrentPlayTime() < b->GetCurrentPlayTime();
}

bool MidiIteratorComparer::operator()(const CMidiTrackIterator* a, const CMidiTrackIterator* b) const
{
    const int64_t ta = a->GetCurrentAbsTime(nType);
    const int64_t tb = b->GetCurrentAbsTime(nType);
    if (ta != tb)
        return ta < tb;
    const CMidiTrack* pTrackA = a->GetTrack();
    const CMidiTrack* pTrackB = b->GetTrack();
    if (pTrackA && pTrackB && pTrackA->GetPart() == pTrackB->GetPart() && a->IsInside() && b->IsInside()) {
        int nDifference = 0;
        if (a->GetOrder())
            nDifference = a->GetOrderPosition() - (b->GetOrder() ? b->GetOrderPosition() : -1);
        else if (a->GetCurrentSystem() && b->GetCurrentSystem())
            nDifference = a->GetCurrentSystem()->GetIndex() - b->GetCurrentSystem()->GetIndex();
        if (nDifference != 0)
            return nDifference < 0;
        // A jump location goes before the events of its entry either way round, so that the
        // jump is delivered before the music it leads to; two jump locations are equal.
        const bool bJumpA = !a->GetLocation().GetEvent();
        const bool bJumpB = !b->GetLocation().GetEvent();
        if (bJumpA != bJumpB)
            return bJumpA;
    }
    const int na = pTrackA ? pTrackA->GetAbsTrackNo() : -1;
    const int nb = pTrackB ? pTrackB->GetAbsTrackNo() : -1;
    return na < nb;
}

} // namespace vq
