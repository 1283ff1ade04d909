/*
 * Steps through one track's events, forward or backward, and gives each an absolute time. A reset
 * picks a system and parks the cursor just short of the first event to yield, with the iterator
 * still before its start. Each move then steps the cursor inside the current measure and passes to
 * the measure routines when that runs out. m_nBaseTime is the start of the current system on the
 * playing axis, and event times are offsets from it. Order position, system, measure, cursor and
 * base time belong together, so code that moves one has to bring the others along.
 */
#include "MIDI/Walk/MidiTrackIterator.h"

#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Time/PlaybackOrder.h"

#include <limits>

namespace vq {

namespace {

constexpr int64_t kTrackIteratorMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kTrackIteratorMax = std::numeric_limits<int64_t>::max();

} // namespace

CMidiTrackIterator::CMidiTrackIterator(bool bForward, CMidiTrack* pTrack, CPlaybackOrder* pOrder, bool bOwnsOrder)
    : m_pTrack(pTrack), m_pOrder(pOrder), m_bOwnsOrder(bOwnsOrder), m_bForward(bForward)
{}

CMidiTrackIterator::~CMidiTrackIterator()
{
    // The order is deleted only if the constructor was told to own it; the track is never owned.
    // Copying is deleted in the header, so a copy cannot free the order a second time.
    if (m_bOwnsOrder)
        delete m_pOrder;
    m_pOrder = nullptr;
    m_pTrack = nullptr;
}

// Leaves m_bBefore alone: the resets set it to true first, and with no measure that makes the next
// move start at the first system, or at the last going backward. The order position and cursor may
// be stale until then.
void CMidiTrackIterator::Clear()
{
    m_pSystem = nullptr;
    m_pMeasure = nullptr;
    m_location.Clear();
    m_nBaseTime = 0;
}

// Returns false so that a measure routine can end and report it in one statement. IsAfter relies
// on both the empty location and m_bBefore being false.
bool CMidiTrackIterator::End()
{
    m_location.Clear();
    m_nBaseTime = 0;
    // An iterator that ends stands after its end, also when it never got inside.
    m_bBefore = false;
    return false;
}

// The track's measure in the current system, simile or not. Locations carry this one, while their
// event may come from an earlier measure found by GetMeasureForSystem.
CMidiMeasure* CMidiTrackIterator::GetOwnMeasure() const
{
    return m_pSystem && m_pTrack ? m_pSystem->GetMeasureByTrack(m_pTrack) : nullptr;
}

CMidiMeasure* CMidiTrackIterator::GetMeasureForSystem(CMidiSystem* pSystem) const
{
    if (!pSystem || !m_pTrack)
        return nullptr;
    CMidiMeasure* pOwn = pSystem->GetMeasureByTrack(m_pTrack);
    CMidiMeasure* pMeasure = pOwn;
    // Similes can follow one another: with a real measure 5 and similes 6 and 7, system 7 goes
    // back two steps to 5. If no real measure is found before the start, the system's own simile
    // measure is returned, not null.
    while (pMeasure && pMeasure->IsRepeatLastMeasure()) {
        CMidiMeasure* pPrev = pMeasure->GetPrevMeasure();
        if (!pPrev)
            return pOwn;
        pMeasure = pPrev;
    }
    return pMeasure;
}

int CMidiTrackIterator::FindNearestOrderSystem(CMidiSystem* pSystem) const
{
    CSystem* pScoreSystem = pSystem ? pSystem->GetCorrespondingScoreSystem() : nullptr;
    if (!pScoreSystem || !m_pOrder)
        return -1;
    return m_pOrder->FindNearestSystem(pScoreSystem, m_bForward, !m_bForward);
}

void CMidiTrackIterator::Reset(MidiTimeType nType, int64_t nTime)
{
    m_bBefore = true;
    m_bJumpPending = false;
    m_pSystem = nullptr;
    if (nTime < 0 || !m_pTrack) {
        Clear();
        return;
    }
    if (m_pOrder) {
        // Going backward the wanted events lie before nTime, so a time on a boundary has to find
        // the entry that ends there: 1920 is looked up as 1919. Without an order the direction is
        // passed along instead.
        m_nOrderPosition = m_pOrder->FindSystemForTime(m_bForward ? nTime : nTime - 1);
        m_pSystem = m_nOrderPosition >= 0 ? m_pOrder->GetMidiSystem(m_nOrderPosition) : nullptr;
    } else {
        m_pSystem = m_pTrack->GetPart() ? m_pTrack->GetPart()->GetSystemForTime(nTime, m_bForward) : nullptr;
    }
    if (!m_pSystem) {
        Clear();
        return;
    }
    // With an order this is the unfolded start: a system at 1920 in the part may have the base
    // 5760 on its second pass.
    m_nBaseTime = m_pOrder ? m_pOrder->GetTimeForSystem(m_nOrderPosition) : m_pSystem->GetStartTime();
    ResetFromSystem(nType, nTime - m_nBaseTime);
}

void CMidiTrackIterator::ResetDir(bool bForward, MidiTimeType nType, int64_t nTime)
{
    SetForward(bForward);
    Reset(nType, nTime);
}

void CMidiTrackIterator::ResetScoreTime(MidiTimeType nType, int64_t nTime)
{
    m_bBefore = true;
    m_bJumpPending = false;
    m_pSystem = nullptr;
    CMidiPart* pPart = m_pTrack ? m_pTrack->GetPart() : nullptr;
    CMidiSystem* pFound = nTime >= 0 && pPart ? pPart->GetSystemForTime(nTime, m_bForward) : nullptr;
    if (!pFound) {
        Clear();
        return;
    }
    if (!m_pOrder) {
        m_pSystem = pFound;
        m_nBaseTime = pFound->GetStartTime();
        ResetFromSystem(nType, nTime - m_nBaseTime);
        return;
    }
    m_nOrderPosition = FindNearestOrderSystem(pFound);
    CMidiSystem* pEntry = m_nOrderPosition >= 0 ? m_pOrder->GetMidiSystem(m_nOrderPosition) : nullptr;
    if (!pEntry) {
        m_nOrderPosition = -1;
        Clear();
        return;
    }
    m_pSystem = pEntry;
    m_nBaseTime = m_pOrder->GetTimeForSystem(m_nOrderPosition);
    // The offset counts from the entry's start in the part, because nTime is on that axis, while
    // the base stays unfolded. For nTime 2400, an entry starting at 1920 and a base of 5760, the
    // offset is 480, and an event at 480 in the measure gets the time 6240.
    ResetFromSystem(nType, nTime - pEntry->GetStartTime());
}

void CMidiTrackIterator::ResetDirScoreTime(bool bForward, MidiTimeType nType, int64_t nTime)
{
    SetForward(bForward);
    ResetScoreTime(nType, nTime);
}

// Expects m_pSystem, its base time and, with an order, the order position to be set. An event
// found here is only the anchor: m_bBefore stays true, and the next move yields the anchor's
// neighbour in the direction of iteration.
void CMidiTrackIterator::ResetFromSystem(MidiTimeType nType, int64_t nOffset)
{
    if (!m_pSystem) {
        m_pMeasure = nullptr;
        return;
    }
    m_pMeasure = GetMeasureForSystem(m_pSystem);
    if (!m_pMeasure)
        return;
    CMidiTrackEvent* pEvent =
        m_bForward ? m_pMeasure->GetLastEventForTime(nOffset, nType) : m_pMeasure->GetNextEventForTime(nOffset, nType);
    if (pEvent) {
        m_nCursor = m_pMeasure->FindEvent(pEvent);
        m_location.Set(pEvent, GetOwnMeasure(), m_bForward ? 1 : -1);
        return;
    }
    m_location.Clear();
    // An empty measure needs no step to a neighbour: its cursor is at both ends at once, so the
    // next move leaves it the right way.
    if (m_pMeasure->GetNumEvents() > 0) {
        // The first event to yield lies in a neighbouring system: stand in the one before it, so
        // that the next move comes back into this system.
        if (m_pOrder) {
            m_pSystem = nullptr;
            bool bFound = false;
            if (m_bForward && m_nOrderPosition > 0) {
                --m_nOrderPosition;
                bFound = true;
            } else if (!m_bForward && m_nOrderPosition + 1 < m_pOrder->GetCount()) {
                ++m_nOrderPosition;
                bFound = true;
            }
            if (bFound)
                m_pSystem = m_pOrder->GetMidiSystem(m_nOrderPosition);
        } else {
            m_pSystem = m_bForward ? m_pSystem->GetPrevSystem() : m_pSystem->GetNextSystem();
        }
        if (m_pSystem)
            m_nBaseTime = m_pOrder ? m_pOrder->GetTimeForSystem(m_nOrderPosition) : m_pSystem->GetStartTime();
    }
    // No neighbour means the very start of the iteration. With no measure and m_bBefore still
    // true, the next move enters at the first or last system.
    if (!m_pSystem) {
        m_pMeasure = nullptr;
        return;
    }
    m_pMeasure = GetMeasureForSystem(m_pSystem);
    if (!m_pMeasure)
        return;
    // These are the positions from which MoveNextEvent and MovePrevEvent go straight on to another
    // measure.
    m_nCursor = m_bForward ? m_pMeasure->GetNumEvents() : 0;
}

void CMidiTrackIterator::SetForward(bool bForward)
{
    if (bForward == m_bForward)
        return;
    if (m_bBefore) {
        m_bBefore = false;
        // A reset may have left its anchor event in the location, and IsAfter is true only when
        // the location is empty.
        m_location.Clear();
    } else if (IsAfter()) {
        m_bBefore = true;
    }
    m_bForward = bForward;
}

bool CMidiTrackIterator::MoveNext()
{
    return m_bForward ? MoveNextEvent() : MovePrevEvent();
}

void CMidiTrackIterator::SyncCursor()
{
    const int n = m_pMeasure->GetNumEvents();
    CMidiTrackEvent* pEvent = m_location.GetEvent();
    // The event is looked up by identity when the index no longer leads to it: if two events were
    // inserted ahead of the one at index 4, the cursor becomes 6. An event that is gone leaves the
    // index as it was, clamped below to 0..n.
    if (pEvent && (m_nCursor < 0 || m_nCursor >= n || m_pMeasure->GetEvent(m_nCursor) != pEvent)) {
        const int nFound = m_pMeasure->FindEvent(pEvent);
        if (nFound >= 0)
            m_nCursor = nFound;
    }
    if (m_nCursor > n)
        m_nCursor = n;
    if (m_nCursor < 0)
        m_nCursor = 0;
}

bool CMidiTrackIterator::MoveNextEvent()
{
    // Without a measure, m_bBefore tells a start still to be made from an end already reached.
    if (!m_pMeasure)
        return m_bBefore ? MoveNextMeasure() : false;
    m_bBefore = false;
    SyncCursor();
    if (m_nCursor >= m_pMeasure->GetNumEvents())
        return MoveNextMeasure();
    // After a jump location the cursor already stands on event 0, which has not been yielded yet;
    // advancing would skip it.
    if (!m_bJumpPending)
        ++m_nCursor;
    m_bJumpPending = false;
    if (m_nCursor >= m_pMeasure->GetNumEvents())
        return MoveNextMeasure();
    m_location.Set(m_pMeasure->GetEvent(m_nCursor), GetOwnMeasure(), 1);
    return true;
}

bool CMidiTrackIterator::MovePrevEvent()
{
    if (!m_pMeasure)
        return m_bBefore ? MovePrevMeasure() : false;
    m_bJumpPending = false;
    m_bBefore = false;
    SyncCursor();
    if (m_nCursor <= 0)
        return MovePrevMeasure();
    // A backward jump location leaves the cursor one past the last event, so the plain decrement
    // lands on that event and no test for a pending jump is needed.
    --m_nCursor;
    m_location.Set(m_pMeasure->GetEvent(m_nCursor), GetOwnMeasure(), -1);
    return true;
}

bool CMidiTrackIterator::MoveNextMeasure()
{
    // Once ended, the iterator has no system or no measure left, so further calls return false
    // instead of starting over.
    if ((!m_pMeasure || !m_pSystem) && !m_bBefore)
        return false;
    m_bJumpPending = false;
    CMidiPart* pPart = m_pTrack ? m_pTrack->GetPart() : nullptr;
    for (;;) {
        // Adds the length of the system being left, before switching. A system of length 1920
        // entered at 3840 puts the next entry at 5760, wherever in the part that entry lies. A
        // fresh start overwrites the sum.
        if (m_pSystem)
            m_nBaseTime += m_pSystem->GetMeasureDuration();
        CMidiSystem* pPrevious = m_pSystem;
        if (m_pOrder) {
            if (m_pMeasure && m_pSystem) {
                ++m_nOrderPosition;
            } else {
                m_nOrderPosition = 0;
                m_nBaseTime = m_pOrder->GetTimeForSystem(0);
            }
            m_pSystem = nullptr;
            if (m_nOrderPosition >= m_pOrder->GetCount())
                return End();
            m_pSystem = m_pOrder->GetMidiSystem(m_nOrderPosition);
            if (!m_pSystem)
                return End();
            // In the order 1, 2, 1, 2 the third entry is a jump, because system 1 does not follow
            // system 2 in the part. With no previous system there is nothing to jump from.
            if (pPrevious && pPrevious->GetNextSystem() != m_pSystem)
                m_bJumpPending = true;
        } else if (m_pMeasure && m_pSystem) {
            m_pSystem = m_pSystem->GetNextSystem();
            if (!m_pSystem)
                return End();
        } else {
            m_pSystem = pPart ? pPart->GetFirstSystem() : nullptr;
            if (!m_pSystem)
                return End();
            m_nBaseTime = m_pSystem->GetStartTime();
        }
        m_bBefore = false;
        m_pMeasure = GetMeasureForSystem(m_pSystem);
        if (!m_pMeasure)
            return End();
        // Tested before the check for an empty measure, so a jump into a measure without events is
        // still delivered.
        if (m_bJumpPending) {
            m_nCursor = 0;
            m_location.Set(nullptr, GetOwnMeasure(), 1);
            return true;
        }
        // An empty measure still takes up its time: the next round adds its length to the base.
        if (m_pMeasure->GetNumEvents() == 0)
            continue;
        m_nCursor = 0;
        m_location.Set(m_pMeasure->GetEvent(0), GetOwnMeasure(), 1);
        return true;
    }
}

bool CMidiTrackIterator::MovePrevMeasure()
{
    if ((!m_pMeasure || !m_pSystem) && !m_bBefore)
        return false;
    m_bJumpPending = false;
    CMidiPart* pPart = m_pTrack ? m_pTrack->GetPart() : nullptr;
    for (;;) {
        CMidiSystem* pPrevious = m_pSystem;
        if (m_pOrder) {
            if (m_pMeasure && m_pSystem) {
                --m_nOrderPosition;
            } else {
                m_nOrderPosition = m_pOrder->GetCount() - 1;
                // The total is the end of the last entry, and the subtraction below turns it into
                // that entry's start: 7680 less 1920 gives 5760.
                m_nBaseTime = m_pOrder->GetTotalTime();
            }
            m_pSystem = nullptr;
            if (m_nOrderPosition < 0)
                return End();
            m_pSystem = m_pOrder->GetMidiSystem(m_nOrderPosition);
            if (!m_pSystem)
                return End();
            // Backward it is the length of the system being entered that counts, not of the one
            // being left, because the base is a start time.
            m_nBaseTime -= m_pSystem->GetMeasureDuration();
            if (pPrevious && pPrevious->GetPrevSystem() != m_pSystem)
                m_bJumpPending = true;
        } else if (m_pMeasure && m_pSystem) {
            m_pSystem = m_pSystem->GetPrevSystem();
            if (!m_pSystem)
                return End();
            m_nBaseTime -= m_pSystem->GetMeasureDuration();
        } else {
            m_pSystem = pPart ? pPart->GetLastSystem() : nullptr;
            if (!m_pSystem)
                return End();
            m_nBaseTime = m_pSystem->GetStartTime();
        }
        m_bBefore = false;
        m_pMeasure = GetMeasureForSystem(m_pSystem);
        if (!m_pMeasure)
            return End();
        const int n = m_pMeasure->GetNumEvents();
        if (m_bJumpPending) {
            m_nCursor = n;
            m_location.Set(nullptr, GetOwnMeasure(), -1);
            return true;
        }
        if (n == 0)
            continue;
        m_nCursor = n - 1;
        m_location.Set(m_pMeasure->GetEvent(n - 1), GetOwnMeasure(), -1);
        return true;
    }
}

int64_t CMidiTrackIterator::GetCurrentAbsTime(MidiTimeType nType) const
{
    // Has to come first, since a reset may already have put its anchor event into the location.
    if (m_bBefore)
        return m_bForward ? kTrackIteratorMin : kTrackIteratorMax;
    if (CMidiTrackEvent* pEvent = m_location.GetEvent())
        return m_nBaseTime + pEvent->GetTime(nType);
    // The far extreme puts an ended forward iterator behind the running ones when iterators are
    // sorted by time.
    if (m_location.IsEmpty())
        return m_bForward ? kTrackIteratorMax : kTrackIteratorMin;
    // A jump location has no event time, so it takes the edge by which its entry is entered: the
    // start going forward, the end going backward.
    if (m_bForward || !m_pSystem)
        return m_nBaseTime;
    return m_nBaseTime + m_pSystem->GetMeasureDuration();
}

// With an order the neighbour is the adjacent entry, not the adjacent system in the part: at the
// third entry of 1, 2, 1, 2 the previous system is 2.
CMidiSystem* CMidiTrackIterator::GetPrevSystemInternal() const
{
    if (m_pOrder)
        return m_nOrderPosition > 0 ? m_pOrder->GetMidiSystem(m_nOrderPosition - 1) : nullptr;
    return m_pSystem ? m_pSystem->GetPrevSystem() : nullptr;
}

CMidiSystem* CMidiTrackIterator::GetNextSystemInternal() const
{
    if (m_pOrder)
        return m_nOrderPosition + 1 < m_pOrder->GetCount() ? m_pOrder->GetMidiSystem(m_nOrderPosition + 1) : nullptr;
    return m_pSystem ? m_pSystem->GetNextSystem() : nullptr;
}

CMidiSystem* CMidiTrackIterator::GetPrevSystem() const
{
    return m_bForward ? GetPrevSystemInternal() : GetNextSystemInternal();
}

CMidiSystem* CMidiTrackIterator::GetNextSystem() const
{
    return m_bForward ? GetNextSystemInternal() : GetPrevSystemInternal();
}

} // namespace vq
