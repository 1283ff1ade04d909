/*
 * Merges the events of many tracks by keeping one iterator per track in a sorted vector and
 * delivering from one end of it: the first element going forward, the last going backward. The
 * constructors only create the iterators and note the playing orders by part index; a Reset form
 * then positions, sorts and fills m_location. After that MoveNext advances the front iterator,
 * moves it to its new place and copies the location of whichever is now in front. Changes to the
 * tracks or events during a walk pass through the insert and removal methods, which restore the
 * order and the copied location.
 */
#include "MIDI/Walk/MidiFlatIterator.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiIteratorComparers.h"
#include "MIDI/Walk/MidiTrackIterator.h"
#include "Score/Time/PlaybackOrder.h"

#include <algorithm>
#include <limits>
#include <set>

namespace vq {

CMidiFlatIterator::CMidiFlatIterator(bool bForward, bool bOwnsOrders) : m_bOwnsOrders(bOwnsOrders), m_bForward(bForward)
{}

CMidiFlatIterator::CMidiFlatIterator(bool bForward, CMidi* pMidi, bool bWithOrders)
    : m_bOwnsOrders(true), m_bForward(bForward)
{
    if (!pMidi)
        return;
    // One slot per part to start with; GrowOrders below adds more if a part's index lies beyond
    // the count.
    m_orders.resize(static_cast<size_t>(pMidi->GetNumParts()), nullptr);
    for (int p = 0; p < pMidi->GetNumParts(); ++p) {
        CMidiPart* pPart = pMidi->GetPart(p);
        CPlaybackOrder* pOrder = bWithOrders ? pPart->GetPlaybackOrder() : nullptr;
        GrowOrders(pPart->GetIndex());
        m_orders[static_cast<size_t>(std::max(pPart->GetIndex(), 0))] = pOrder;
        for (int t = 0; t < pPart->GetNumTracks(false); ++t)
            AddTrack(pPart->GetTrack(static_cast<unsigned>(t)), pOrder);
    }
}

CMidiFlatIterator::CMidiFlatIterator(bool bForward, CMidiPart* pPart, CPlaybackOrder* pOrder, bool bOwnsOrders)
    : m_bOwnsOrders(bOwnsOrders), m_bForward(bForward)
{
    if (!pPart)
        return;
    // The passed order goes into the slot of the part's index, where GetOrderForPart finds it and,
    // if owned, the destructor deletes it.
    GrowOrders(pPart->GetIndex());
    m_orders[static_cast<size_t>(std::max(pPart->GetIndex(), 0))] = pOrder;
    for (int t = 0; t < pPart->GetNumTracks(false); ++t)
        AddTrack(pPart->GetTrack(static_cast<unsigned>(t)), pOrder);
}

CMidiFlatIterator::CMidiFlatIterator(bool bForward, const std::vector<CMidiTrack*>& tracks, bool bWithOrders)
    : m_bOwnsOrders(true), m_bForward(bForward)
{
    for (CMidiTrack* pTrack : tracks) {
        CPlaybackOrder* pOrder = nullptr;
        CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
        if (bWithOrders && pPart) {
            const int nIndex = std::max(pPart->GetIndex(), 0);
            GrowOrders(nIndex);
            // The order is requested once per part and then shared by its tracks. A second request
            // would overwrite the slot, and the destructor deletes only what the slots hold.
            if (!m_orders[static_cast<size_t>(nIndex)])
                m_orders[static_cast<size_t>(nIndex)] = pPart->GetPlaybackOrder();
            pOrder = m_orders[static_cast<size_t>(nIndex)];
        }
        AddTrack(pTrack, pOrder);
    }
}

CMidiFlatIterator::CMidiFlatIterator(bool bForward, const std::vector<CMidiTrack*>& tracks, CPlaybackOrder* pOrder,
                                     bool bOwnsOrders)
    : m_bOwnsOrders(bOwnsOrders), m_bForward(bForward)
{
    for (CMidiTrack* pTrack : tracks) {
        // The same order is entered for every part met, so that a lookup by any of these indexes
        // finds it. A track that is null or has no part still gets an iterator but fills no slot.
        if (CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr) {
            const int nIndex = std::max(pPart->GetIndex(), 0);
            GrowOrders(nIndex);
            m_orders[static_cast<size_t>(nIndex)] = pOrder;
        }
        AddTrack(pTrack, pOrder);
    }
}

CMidiFlatIterator::~CMidiFlatIterator()
{
    // The iterators go first because they were given pointers to the orders deleted below.
    for (CMidiTrackIterator* pIterator : m_iterators)
        delete pIterator;
    if (m_bOwnsOrders) {
        // An order may stand for several parts; each goes once.
        std::set<CPlaybackOrder*> deleted;
        for (CPlaybackOrder* pOrder : m_orders) {
            if (pOrder && deleted.insert(pOrder).second)
                delete pOrder;
        }
    }
}

void CMidiFlatIterator::GrowOrders(int nPartIndex)
{
    // Slots are only added: index 3 with two slots gives four, the new ones null. A negative index
    // counts as 0, as it does wherever a slot is read or written by part.
    const size_t nNeeded = static_cast<size_t>(std::max(nPartIndex, 0)) + 1;
    if (m_orders.size() < nNeeded)
        m_orders.resize(nNeeded, nullptr);
}

void CMidiFlatIterator::AddTrack(CMidiTrack* pTrack, CPlaybackOrder* pOrder)
{
    m_iterators.push_back(new CMidiTrackIterator(m_bForward, pTrack, pOrder, false));
}

int CMidiFlatIterator::FrontIndex() const
{
    // The vector is sorted ascending in both directions; only the delivering end changes. With no
    // iterators a backward walk would get -1, which is why Front tests for an empty vector first.
    return m_bForward ? 0 : static_cast<int>(m_iterators.size()) - 1;
}

CMidiTrackIterator* CMidiFlatIterator::Front() const
{
    return m_iterators.empty() ? nullptr : m_iterators[static_cast<size_t>(FrontIndex())];
}

void CMidiFlatIterator::Sort()
{
    // Stable, so iterators that compare equal keep their relative order. The comparer works on
    // m_nTimeType, so that has to be set before sorting.
    std::stable_sort(m_iterators.begin(), m_iterators.end(), MidiIteratorComparer{m_nTimeType});
}

void CMidiFlatIterator::CopyFrontLocation()
{
    if (CMidiTrackIterator* pFront = Front())
        m_location.Set(pFront->GetLocation());
    else
        m_location.Clear();
}

int CMidiFlatIterator::PartIndexOf(const CMidiTrackIterator* pIterator)
{
    // An iterator without a track or part uses index 0, as does a part with a negative index.
    const CMidiTrack* pTrack = pIterator->GetTrack();
    const CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    return pPart ? std::max(pPart->GetIndex(), 0) : 0;
}

int64_t CMidiFlatIterator::TimeFor(const std::vector<int64_t>& times, const CMidiTrackIterator* pIterator)
{
    // With times {100, 200} part 1 gets 200, while part 5, beyond the list, gets the first entry,
    // 100. An empty list gives 0.
    const size_t nIndex = static_cast<size_t>(PartIndexOf(pIterator));
    if (nIndex < times.size())
        return times[nIndex];
    return times.empty() ? 0 : times.front();
}

void CMidiFlatIterator::Reset(MidiTimeType nType, int64_t nTime)
{
    // Set before Sort, which compares by this time type. The location is copied last, once the
    // sort has settled which iterator is in front.
    m_nTimeType = nType;
    for (CMidiTrackIterator* pIterator : m_iterators)
        pIterator->Reset(nType, nTime);
    Sort();
    CopyFrontLocation();
}

void CMidiFlatIterator::Reset(MidiTimeType nType, const std::vector<int64_t>& times)
{
    m_nTimeType = nType;
    for (CMidiTrackIterator* pIterator : m_iterators)
        pIterator->Reset(nType, TimeFor(times, pIterator));
    Sort();
    CopyFrontLocation();
}

void CMidiFlatIterator::ResetDir(bool bForward, MidiTimeType nType, int64_t nTime)
{
    m_nTimeType = nType;
    for (CMidiTrackIterator* pIterator : m_iterators)
        pIterator->ResetDir(bForward, nType, nTime);
    // Has to change before CopyFrontLocation, because the front is the other end of the vector
    // once the direction turns.
    m_bForward = bForward;
    Sort();
    CopyFrontLocation();
}

void CMidiFlatIterator::ResetDir(bool bForward, MidiTimeType nType, const std::vector<int64_t>& times)
{
    m_nTimeType = nType;
    for (CMidiTrackIterator* pIterator : m_iterators)
        pIterator->ResetDir(bForward, nType, TimeFor(times, pIterator));
    m_bForward = bForward;
    Sort();
    CopyFrontLocation();
}

void CMidiFlatIterator::ResetScoreTime(MidiTimeType nType, int64_t nTime)
{
    m_nTimeType = nType;
    for (CMidiTrackIterator* pIterator : m_iterators)
        pIterator->ResetScoreTime(nType, nTime);
    Sort();
    CopyFrontLocation();
}

void CMidiFlatIterator::ResetScoreTime(MidiTimeType nType, const std::vector<int64_t>& times)
{
    m_nTimeType = nType;
    for (CMidiTrackIterator* pIterator : m_iterators)
        pIterator->ResetScoreTime(nType, TimeFor(times, pIterator));
    Sort();
    CopyFrontLocation();
}

void CMidiFlatIterator::ResetDirScoreTime(bool bForward, MidiTimeType nType, int64_t nTime)
{
    m_nTimeType = nType;
    for (CMidiTrackIterator* pIterator : m_iterators)
        pIterator->ResetDirScoreTime(bForward, nType, nTime);
    m_bForward = bForward;
    Sort();
    CopyFrontLocation();
}

void CMidiFlatIterator::ResetDirScoreTime(bool bForward, MidiTimeType nType, const std::vector<int64_t>& times)
{
    // The same sequence as the other direction resets: position every iterator, switch the
    // direction, sort, then copy from the new front.
    m_nTimeType = nType;
    for (CMidiTrackIterator* pIterator : m_iterators)
        pIterator->ResetDirScoreTime(bForward, nType, TimeFor(times, pIterator));
    m_bForward = bForward;
    Sort();
    CopyFrontLocation();
}

void CMidiFlatIterator::Reposition(int nIndex)
{
    // The others stay in order: the moved iterator's place is found by bisection, on the side it
    // went to, past those that go before it (or back before those it goes before).
    const MidiIteratorComparer less{m_nTimeType};
    const auto moved = m_iterators.begin() + nIndex;
    CMidiTrackIterator* pMoved = *moved;
    // Toward the beginning, as when the front of a backward walk has stepped to an earlier time.
    // With times 3, 6, 9 and a last one gone from 10 to 6, the place is index 2 and the result 3,
    // 6, 6, 9, the moved one being the second 6.
    if (moved != m_iterators.begin() && less(pMoved, *(moved - 1))) {
        const auto place = std::partition_point(m_iterators.begin(), moved,
                                                [&](const CMidiTrackIterator* p) { return !less(pMoved, p); });
        std::rotate(place, moved, moved + 1);
        return;
    }
    // Toward the end, as in a forward walk. With a first one gone from 5 to 12 before 7, 12, 15,
    // the place found is the other 12, giving 7, 12, 12, 15 with the moved one as the first 12. In
    // both directions the moved iterator thus stays nearer the front than its equals. With nothing
    // behind it the rotation does nothing.
    const auto place = std::partition_point(moved + 1, m_iterators.end(),
                                            [&](const CMidiTrackIterator* p) { return less(p, pMoved); });
    std::rotate(moved, moved + 1, place);
}

bool CMidiFlatIterator::MoveNext()
{
    if (m_iterators.empty())
        return false;
    // At least one step is made, and stepping goes on while the front iterator still stands before
    // its range, so each iterator is brought onto its first position as it reaches the front.
    do {
        Front()->MoveNext();
        Reposition(FrontIndex());
    } while (Front()->IsBefore());
    CMidiTrackIterator* pFront = Front();
    CopyFrontLocation();
    // A location that is not empty yet has no event marks a jump.
    if (!m_location.GetEvent() && !m_location.IsEmpty()) {
        // A jump of a part is delivered once: the part's other tracks stand on the same jump and
        // pass it now.
        const CMidiPart* pPart = pFront->GetTrack() ? pFront->GetTrack()->GetPart() : nullptr;
        for (CMidiTrackIterator* pIterator : m_iterators) {
            if (pIterator == pFront || !pIterator->GetTrack() || pIterator->GetTrack()->GetPart() != pPart)
                continue;
            // Only iterators that stand on a position without an event are stepped; one of the
            // same part that stands on an event keeps it for later delivery.
            if (pIterator->IsInside() && !pIterator->GetLocation().GetEvent())
                pIterator->MoveNext();
        }
        // The stepped iterators may be out of order now, and Reposition relies on the others being
        // sorted. The front stays out of this sort: it has just been delivered and must be the one
        // the next call advances.
        if (m_iterators.size() >= 2) {
            const MidiIteratorComparer less{m_nTimeType};
            if (m_bForward)
                std::stable_sort(m_iterators.begin() + 1, m_iterators.end(), less);
            else
                std::stable_sort(m_iterators.begin(), m_iterators.end() - 1, less);
        }
    }
    return !Front()->IsAfter();
}

CMidiSystem* CMidiFlatIterator::GetCurrentSystem() const
{
    CMidiTrackIterator* pFront = Front();
    return pFront ? pFront->GetCurrentSystem() : nullptr;
}

int64_t CMidiFlatIterator::GetCurrentAbsTime(MidiTimeType nType) const
{
    if (CMidiTrackIterator* pFront = Front())
        return pFront->GetCurrentAbsTime(nType);
    // With no iterators the time lies beyond any event in the walking direction: the maximum
    // forward, the minimum backward.
    return m_bForward ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

bool CMidiFlatIterator::IsBefore() const
{
    CMidiTrackIterator* pFront = Front();
    return pFront ? pFront->IsBefore() : false;
}

bool CMidiFlatIterator::IsAfter() const
{
    CMidiTrackIterator* pFront = Front();
    // A walk without tracks counts as finished, never as not yet started.
    return pFront ? pFront->IsAfter() : true;
}

void CMidiFlatIterator::SetForward(bool bForward)
{
    // Returning early matters: the step below would move the other iterators off their positions
    // although nothing had turned.
    if (bForward == m_bForward)
        return;
    CMidiTrackIterator* pFront = Front();
    for (CMidiTrackIterator* pIterator : m_iterators)
        pIterator->SetForward(bForward);
    // The others stood on positions ahead of the old front; one step brings them back behind it.
    for (CMidiTrackIterator* pIterator : m_iterators) {
        if (pIterator != pFront)
            pIterator->MoveNext();
    }
    m_bForward = bForward;
    // Reversing takes the old front to the end that delivers in the new direction. The stable sort
    // by time alone then keeps it there among equal times: A at 5, B at 5, C at 3 becomes C, B, A,
    // and A is the front going backward.
    std::reverse(m_iterators.begin(), m_iterators.end());
    std::stable_sort(m_iterators.begin(), m_iterators.end(), MidiIteratorComparerOnlyTime{});
}

void CMidiFlatIterator::AfterChange()
{
    Sort();
    // The front may stand before or after its range following a change, so the walk advances once
    // to look for a position to stand on.
    if (CMidiTrackIterator* pFront = Front(); pFront && !pFront->IsInside())
        MoveNext();
    CopyFrontLocation();
}

void CMidiFlatIterator::InsertTrack(CMidiTrack* pTrack)
{
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    CPlaybackOrder* pOrder = nullptr;
    if (pPart) {
        const int nIndex = std::max(pPart->GetIndex(), 0);
        GrowOrders(nIndex);
        // A missing order is requested only when the orders are owned, since otherwise the
        // destructor would not delete it. Without ownership the track takes whatever the slot
        // holds, which may be null.
        if (!m_orders[static_cast<size_t>(nIndex)] && m_bOwnsOrders)
            m_orders[static_cast<size_t>(nIndex)] = pPart->GetPlaybackOrder();
        pOrder = m_orders[static_cast<size_t>(nIndex)];
    }
    InsertIterator(new CMidiTrackIterator(m_bForward, pTrack, pOrder, false));
}

void CMidiFlatIterator::InsertIterator(CMidiTrackIterator* pIterator)
{
    if (!pIterator)
        return;
    // Read before the iterator is appended: in a backward walk the last element is the front, so
    // the newcomer would take that role before it has been positioned.
    const int64_t nNow = GetCurrentPlayTime();
    m_iterators.push_back(pIterator);
    pIterator->Reset(m_nTimeType, nNow);
    AfterChange();
}

void CMidiFlatIterator::OnTrackRemoved(CMidiTrack* pTrack)
{
    auto it = std::find_if(m_iterators.begin(), m_iterators.end(),
                           [pTrack](const CMidiTrackIterator* p) { return p->GetTrack() == pTrack; });
    if (it == m_iterators.end())
        return;
    // The iterator is deleted here, but the part's order stays in its slot, since other tracks of
    // the part may still follow it.
    delete *it;
    m_iterators.erase(it);
    // Clearing the location and returning also keeps the code below from using a null front.
    if (m_iterators.empty()) {
        m_location.Clear();
        return;
    }
    // No sort is needed, because erasing one element leaves the rest in order; only the front may
    // have changed.
    if (CMidiTrackIterator* pFront = Front(); !pFront->IsInside())
        MoveNext();
    CopyFrontLocation();
}

void CMidiFlatIterator::OnEventRemoved(CMidiTrackEvent* pEvent)
{
    if (!pEvent)
        return;
    // Each iterator standing on the event steps off it, starting from the event itself, so the
    // removal has to be reported while the event still exists.
    for (CMidiTrackIterator* pIterator : m_iterators) {
        if (pIterator->GetLocation().GetEvent() == pEvent)
            pIterator->MoveNext();
    }
    // The copied location is cleared separately, so that it does not keep the event when there are
    // no iterators to refill it.
    if (m_location.GetEvent() == pEvent)
        m_location.Clear();
    if (m_iterators.empty())
        return;
    AfterChange();
}

CPlaybackOrder* CMidiFlatIterator::GetOrderForPart(int nIndex) const
{
    // An index outside the slots gives null, and so does a slot whose part has no order. An owned
    // order remains the iterator's to delete.
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_orders.size())
        return nullptr;
    return m_orders[static_cast<size_t>(nIndex)];
}

} // namespace vq
