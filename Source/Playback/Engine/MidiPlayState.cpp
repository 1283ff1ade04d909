/*
 * Turns the score into timed messages in the timer core's circular buffer, and turns the notices
 * of played messages into highlights, mixer values and tempo. Filling walks one iterator until the
 * buffer is full and leaves off where a later call can resume, even between two messages of one
 * event. Each located entry carries the address of its node in m_buffered, and the notice is
 * matched by that address. Shuttle play shares the iterator and the buffer but queues a span of
 * time in either direction, without nodes. OnStart comes before any filling, as it makes the
 * iterator and the per-part lists of sounding notes.
 */
#include "Playback/Engine/MidiPlayState.h"

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Walk/MidiFlatIterator.h"
#include "MIDI/Walk/MidiIteratorComparers.h"
#include "Playback/Engine/MidiState.h"

#include <algorithm>

namespace vq {

namespace {

CMidiLocation MakeLocation(CMidiTrackEvent* pEvent, CMidiMeasure* pMeasure, int nIndex)
{
    CMidiLocation location;
    location.Set(pEvent, pMeasure, nIndex);
    return location;
}

constexpr uint32_t kStatusMask = 0xF0;
constexpr int kTempoMetaType = 0x51;
constexpr int kPanController = 10;

CMidiNote* NoteOf(CMidiTrackEvent* pEvent)
{
    return dynamic_cast<CMidiNote*>(pEvent);
}

// The note whose end the event is, or nullptr.
CMidiNote* NoteOfEnd(CMidiTrackEvent* pEvent)
{
    auto* pEnd = dynamic_cast<CMidiDurationEndEvent*>(pEvent);
    return pEnd ? dynamic_cast<CMidiNote*>(pEnd->GetOwner()) : nullptr;
}

bool IsTempoEvent(CMidiTrackEvent* pEvent)
{
    return pEvent->GetEventType() == CMidiTrackEvent::kMeta && pEvent->GetSubType() == kTempoMetaType;
}

} // namespace

CMidiPlayState::CMidiPlayState(CMidiState* pState) : m_pState(pState)
{
    m_hBuffer = CMidiTimerDll::AllocCircularBuffer(kBufferSize);
}

CMidiPlayState::~CMidiPlayState()
{
    if (m_hBuffer != 0)
        CMidiTimerDll::FreeCircularBuffer(m_hBuffer);
}

CMidi* CMidiPlayState::GetMidi() const
{
    return m_pState ? m_pState->GetMidi() : nullptr;
}

void CMidiPlayState::ClearBuffer()
{
    // A zero handle means an earlier allocation gave nothing, so each clear is also another
    // attempt to get a buffer.
    if (m_hBuffer == 0)
        m_hBuffer = CMidiTimerDll::AllocCircularBuffer(kBufferSize);
    else
        CMidiTimerDll::ClearCircularBuffer(m_hBuffer);
}

void CMidiPlayState::ClearNoteOffTable()
{
    // The lowest time holds nothing back, since a note-off passes when its time is at or after the
    // slot's. The table keeps the size it has grown to.
    std::fill(m_noteOffTable.begin(), m_noteOffTable.end(), INT64_MIN);
}

void CMidiPlayState::ResizeSoundingNotes()
{
    CMidi* pMidi = GetMidi();
    // Resizing alone would keep the notes of the parts that remain, so the lists are dropped
    // first.
    m_soundingNotes.clear();
    m_soundingNotes.resize(pMidi ? static_cast<size_t>(pMidi->GetNumParts()) : 0);
}

void CMidiPlayState::Reset()
{
    // The entries go before the nodes, because they hold addresses into m_buffered, which the next
    // call frees.
    ClearBuffer();
    DeleteBufferedEvents();
    UnhighlightNotes();
    m_pIterator.reset();
    m_nMessageIndex = 0;
    ClearNoteOffTable();
}

void CMidiPlayState::OnStop()
{
    Reset();
}

void CMidiPlayState::DeleteBufferedEvents()
{
    m_buffered.clear();
    for (std::list<CMidiNote*>& notes : m_soundingNotes)
        notes.clear();
}

void CMidiPlayState::UpdateLocations(bool bScoreTime, int64_t nTime)
{
    UnhighlightNotes();
    CMidi* pMidi = GetMidi();
    if (!pMidi)
        return;
    // The iterator takes its ordering when it is made, so one made for the other ordering is
    // dropped and built again.
    const bool bOrdered = !m_pState->IsRecording() && !m_pState->IsShuttle();
    if (m_pIterator && m_bOrdered != bOrdered)
        m_pIterator.reset();
    if (!m_pIterator) {
        m_pIterator = std::make_unique<CMidiFlatIterator>(true, pMidi, bOrdered);
        m_bOrdered = bOrdered;
    }
    if (bScoreTime)
        m_pIterator->ResetDirScoreTime(true, kMidiPlayTime, nTime);
    else
        m_pIterator->ResetDir(true, kMidiPlayTime, nTime);
    m_pIterator->MoveNext();
    // The iterator now stands on an event not yet queued, and 1 names its first message. With 0
    // the next fill would move on at once and lose that event.
    m_nMessageIndex = 1;
    // After a jump no system counts as just played, so a note tied from an earlier system is
    // struck again instead of staying silent.
    m_pSystem = m_pPreviousSystem = nullptr;
}

void CMidiPlayState::OnStart()
{
    m_bNoteOffTable = true;
    ClearNoteOffTable();
    UpdateLocations(m_pState->IsShuttle(), m_pState->GetCurrentPlayTime());
    ResizeSoundingNotes();
    if (m_pState->IsShuttle()) {
        m_nShuttlePosition = m_pState->GetCurrentPlayTime();
        // The span is open at both ends until ShuttleTo first sets it from the old and the new
        // position.
        m_nShuttleLow = INT64_MIN;
        m_nShuttleHigh = INT64_MAX;
    } else {
        // The start entry starts the play clock at the position, before any event of it.
        const TimerEvent16 start{m_pState->GetCurrentPlayTime(), 0, 0, 0, 0};
        CMidiTimerDll::PutEvent(m_hBuffer, &start);
        // False at the start means there is nothing to play and no loop to go back to, so the
        // state hears of it at once.
        if (!FillBuffer())
            m_pState->OnBufferEmpty();
    }
    CMidiTimerDll::SetPending_WM_TAKENEVENT(m_hBuffer, 0);
}

void CMidiPlayState::NoteSystem(CMidiSystem* pSystem)
{
    // Only a change of system moves the pair on. However many events a system holds,
    // m_pPreviousSystem stays the one played before it.
    if (pSystem != m_pSystem) {
        m_pPreviousSystem = m_pSystem;
        m_pSystem = pSystem;
    }
}

bool CMidiPlayState::IsSkipped(CMidiTrackEvent* pEvent, int64_t nPlayTime) const
{
    // The low four bits are masked off, so a type of 0x93 compares as 0x90.
    const uint32_t nStatus = pEvent->GetEventType() & kStatusMask;
    const int64_t nEnd = m_pState->GetEndPlayTime();
    // A negative end means no end. With an end of 960, a note-on at 960 is skipped while a
    // note-off at 960 is still queued, so notes ending there are released; FillBuffer stops at the
    // first event after 960.
    if (nStatus == CMidiTrackEvent::kNoteOn && nEnd >= 0 && nPlayTime >= nEnd)
        return true;
    if (IsTempoEvent(pEvent) && pEvent->GetTrack() != GetMidi()->GetTempoTrack())
        return true;
    if (!pEvent->IsEventVisible(kMidiPlayTime))
        return true;
    if (nStatus == CMidiTrackEvent::kNoteOn) {
        // A held note is not struck again where the note it continues has just sounded.
        if (CMidiNote* pNote = NoteOf(pEvent); pNote && pNote->GetPrevTiedNote()) {
            CMidiMeasure* pPrevious = pNote->GetPrevTiedNote()->GetMeasure();
            if (pPrevious == pEvent->GetMeasure())
                return true;
            // A tie from another measure counts as sounding only if that measure's system was the
            // one played just before. When play arrives from elsewhere the earlier note was not
            // heard, and this one is struck.
            if (pPrevious && m_pPreviousSystem && pPrevious->GetSystem() == m_pPreviousSystem)
                return true;
        }
    }
    return false;
}

void CMidiPlayState::PutLocated(int64_t nTime, const CMidiLocation& location, uint32_t dwForward, uint32_t dwBackward,
                                bool bBackData)
{
    // The list keeps its elements in place while others are added or removed, which the address
    // taken here depends on; a vector would move them. The node must stay until its notice comes.
    m_buffered.push_back(location);
    const auto nData = reinterpret_cast<uint64_t>(&m_buffered.back());
    const TimerEvent16 entry{nTime, dwForward, dwBackward, nData, bBackData ? nData : 0};
    CMidiTimerDll::PutEvent(m_hBuffer, &entry);
}

// False means the music has ended with no loop to follow, or that there is no score or iterator. A
// full buffer is a success: the iterator and m_nMessageIndex hold the place for the next call.
bool CMidiPlayState::FillBuffer()
{
    CMidi* pMidi = GetMidi();
    if (!pMidi || !m_pIterator)
        return false;
    if (m_pIterator->IsAfter()) {
        // Past its last event the iterator has no time of its own: the music ends where the
        // range ends, or with part 0.
        const int64_t nEnd = m_pState->GetEndPlayTime();
        return DoLoop(nEnd >= 0 ? nEnd : m_pState->GetPlayEndTime(0));
    }
    if (CMidiTimerDll::IsBufFull(m_hBuffer))
        return true;
    for (;;) {
        // Zero means the current location is finished; 1 or more is the next message of it to
        // queue.
        if (m_nMessageIndex <= 0) {
            // Running out is not yet reported as the end. A later call meets the check for it at
            // the top and decides there whether to loop.
            if (!m_pIterator->MoveNext())
                return true;
            m_nMessageIndex = 1;
        }
        const CMidiLocation& location = m_pIterator->GetLocation();
        const int64_t nPlayTime = m_pIterator->GetCurrentPlayTime();
        const int64_t nTime = nPlayTime - m_pState->GetPlayOffset();
        const int64_t nEnd = m_pState->GetEndPlayTime();
        if (nEnd >= 0 && nPlayTime > nEnd)
            return DoLoop(nEnd);
        NoteSystem(m_pIterator->GetCurrentSystem());
        CMidiTrackEvent* pEvent = location.GetEvent();
        if (pEvent) {
            if (!IsSkipped(pEvent, nPlayTime)) {
                const uint32_t nStatus = pEvent->GetEventType() & kStatusMask;
                bool bQueue = true;
                // This bookkeeping runs once for an event. Room in the buffer is checked before
                // each event is begun, so filling can only break off at message 2 or later, and a
                // resumed event skips this block.
                if (m_nMessageIndex == 1) {
                    // RemovePlayingNote stands first because it also takes the note off the
                    // sounding list, which has to happen even for an end without messages. When it
                    // answers false, a later end on the same pitch is due and this one is not
                    // sent.
                    if (nStatus == CMidiTrackEvent::kNoteOff)
                        bQueue = RemovePlayingNote(location) && pEvent->GetNumMessages() > 0;
                    else if (nStatus == CMidiTrackEvent::kNoteOn)
                        AddPlayingNote(location);
                }
                for (int n = m_nMessageIndex; bQueue && n <= pEvent->GetNumMessages(); ++n) {
                    if (CMidiTimerDll::IsBufFull(m_hBuffer)) {
                        // If an event has three messages and the buffer fills after the first, 2
                        // is kept here and the next call queues messages 2 and 3.
                        m_nMessageIndex = n;
                        return true;
                    }
                    PutLocated(nTime, MakeLocation(pEvent, location.GetMeasure(), n), pEvent->GetShortMessage(n), 0,
                               false);
                }
            }
        } else {
            // A location without an event cuts off its part's notes. The recorded ends are
            // forgotten too: if the music goes on from an earlier place in the score, its
            // note-offs would be refused against them.
            ClearNoteOffTable();
            if (location.GetPart()) {
                if (!TerminatePlayingNotes(nTime, location)) {
                    // The location stays current, so the next call comes back here and ends the
                    // notes still on the list; those already ended have been taken off it.
                    m_nMessageIndex = 1;
                    return true;
                }
                PutLocated(nTime, location, 0, 0, false);
            }
        }
        m_nMessageIndex = 0;
        if (CMidiTimerDll::IsBufFull(m_hBuffer))
            return true;
    }
}

bool CMidiPlayState::DoLoop(int64_t nTime)
{
    if (!m_pState->IsLoop())
        return false;
    // The state's times are moved to the loop's start first, because the play time to go back to
    // is read from them.
    m_pState->UpdateTimesFromScoreTime(m_pState->GetStartTime(), false);
    const int64_t nBack = m_pState->GetCurrentPlayTime();
    // The time to go back to travels inside the message word, cut to 32 bits, and is the same for
    // both directions.
    const uint32_t dwWord = kLoopWord + static_cast<uint32_t>(nBack);
    const TimerEvent16 entry{nTime, dwWord, dwWord, 0, 0};
    CMidiTimerDll::PutEvent(m_hBuffer, &entry);
    // The sounding lists start afresh for the next round, but m_buffered is left alone: events
    // queued ahead of the loop entry have still to be played and matched to their notices.
    ResizeSoundingNotes();
    UpdateLocations(false, nBack);
    ClearNoteOffTable();
    return true;
}

bool CMidiPlayState::OnBufferEmpty()
{
    if (m_pState->IsShuttle())
        return FillShuttleBuffer();
    // With nothing left to queue, nodes still waiting for their notices keep the answer true, so
    // the last events are played out before the end is reported.
    return FillBuffer() || !m_buffered.empty();
}

bool CMidiPlayState::IsShuttleForward() const
{
    return !m_pIterator || m_pIterator->IsForward();
}

void CMidiPlayState::ShuttleTo(int64_t nTime)
{
    nTime = std::max<int64_t>(nTime, 0);
    if (!GetMidi() || !m_pIterator) {
        m_nShuttlePosition = nTime;
        return;
    }
    const int64_t nOld = m_nShuttlePosition;
    const bool bForward = nTime > nOld;
    // Entries queued for the old direction are of no use after a turn, so the buffer is emptied,
    // placed at the old position and reversed along with the iterator. The index goes to 0 so that
    // the next fill steps in the new direction from where the iterator stands.
    if (nTime != nOld && bForward != m_pIterator->IsForward()) {
        ClearBuffer();
        CMidiTimerDll::GoToTime(nOld, nullptr, m_hBuffer, 0);
        CMidiTimerDll::CBufSetDir(m_hBuffer, bForward ? 1 : -1);
        m_pIterator->SetForward(bForward);
        m_nMessageIndex = 0;
    }
    // The span covers just this movement. Going from 1000 to 1200 gives 1000 to 1200; going back
    // from there to 900 gives 900 to 1200, walked backwards.
    m_nShuttleLow = std::min(nOld, nTime);
    m_nShuttleHigh = std::max(nOld, nTime);
    m_nShuttlePosition = nTime;
    FillShuttleBuffer();
}

// True means something was queued or the buffer is full. Unlike FillBuffer, it answers false when
// the walk ends or leaves the span with nothing queued.
bool CMidiPlayState::FillShuttleBuffer()
{
    if (!m_pIterator || m_pIterator->IsAfter())
        return false;
    if (CMidiTimerDll::IsBufFull(m_hBuffer))
        return true;
    const bool bForward = m_pIterator->IsForward();
    bool bQueued = false;
    for (;;) {
        if (m_nMessageIndex <= 0) {
            if (!m_pIterator->MoveNext())
                return bQueued;
            m_nMessageIndex = 1;
        }
        const int64_t nTime = m_pIterator->GetCurrentPlayTime();
        // The first event beyond the span waits, unqueued, for the next movement.
        if (bForward ? nTime > m_nShuttleHigh : nTime < m_nShuttleLow)
            return bQueued;
        CMidiTrackEvent* pEvent = m_pIterator->GetLocation().GetEvent();
        // The test above stops only at the far edge. Events short of the near edge, which may come
        // first after a turn, are walked past without being queued.
        const bool bInside = nTime >= m_nShuttleLow && nTime <= m_nShuttleHigh;
        const CMidiNote* pNote = NoteOf(pEvent);
        // While shuttling, every tied continuation stays silent, wherever the note before it lies;
        // IsSkipped is stricter and asks whether that note was just played.
        const bool bTiedOn =
            pNote && pNote->GetPrevTiedNote() && (pEvent->GetEventType() & kStatusMask) == CMidiTrackEvent::kNoteOn;
        if (pEvent && bInside && pEvent->IsEventVisible(kMidiPlayTime)
            && pEvent->GetEventType() != CMidiTrackEvent::kMeta && !bTiedOn) {
            for (int n = m_nMessageIndex; n <= pEvent->GetNumMessages(); ++n) {
                if (CMidiTimerDll::IsBufFull(m_hBuffer)) {
                    m_nMessageIndex = n;
                    return true;
                }
                // The negative index fetches the message for backward movement. The data is 0
                // because shuttle entries have no node in m_buffered, so they light no notes.
                const TimerEvent16 entry{nTime, pEvent->GetShortMessage(n), pEvent->GetShortMessage(-n), 0, 0};
                CMidiTimerDll::PutEvent(m_hBuffer, &entry);
                bQueued = true;
            }
        }
        m_nMessageIndex = 0;
    }
}

bool CMidiPlayState::OnEventPlayed(const CMidiLocation* pLocation)
{
    // Only addresses are compared and pLocation is not read, since its node may be gone already
    // after a reset or the removal of its event or track.
    auto found = std::find_if(m_buffered.begin(), m_buffered.end(),
                              [pLocation](const CMidiLocation& node) { return &node == pLocation; });
    const bool bFound = found != m_buffered.end() && !found->IsEmpty();
    if (found != m_buffered.end()) {
        // Notices that came out of step are handled in queue order.
        const auto end = std::next(found);
        // If node 1 is reported and then node 3, the second notice handles 2 and 3, and a late one
        // for 2 finds no node and returns false. The nodes are copied out and erased before any is
        // handled, so the list is settled while the views are updated.
        std::vector<CMidiLocation> played(m_buffered.begin(), end);
        m_buffered.erase(m_buffered.begin(), end);
        for (const CMidiLocation& location : played) {
            if (location.GetEvent())
                OnEventPlayed(location, location.GetEvent());
        }
    }
    CMidiTimerDll::SetPending_WM_TAKENEVENT(m_hBuffer, 0);
    return bFound;
}

void CMidiPlayState::OnEventPlayed(const CMidiLocation& location, CMidiTrackEvent* pEvent)
{
    if (CMidiPart* pPart = location.GetPart())
        m_pState->SetPartScoreTime(pPart->GetIndex(), location.GetEventTime());
    // The part's time follows each message, but the rest is done for tag 1 only, so an event
    // queued as several messages lights or updates once.
    if (location.GetTag() != 1)
        return;
    switch (pEvent->GetEventType() & kStatusMask) {
    case CMidiTrackEvent::kNoteOn: {
        CPlayHighlight hint(location, true);
        m_pState->UpdateAllViews(CPlayHighlight::kCode, &hint);
        m_highlighted.push_back(location);
        break;
    }
    case CMidiTrackEvent::kNoteOff:
        if (CMidiNote* pNote = NoteOfEnd(pEvent)) {
            CPlayHighlight hint(location, false);
            m_pState->UpdateAllViews(CPlayHighlight::kCode, &hint);
            // The lit list holds the locations of note-ons while the notice brings an end event,
            // so the two are matched through the note that owns the end. One entry is removed for
            // each end.
            auto lit = std::find_if(m_highlighted.begin(), m_highlighted.end(),
                                    [pNote](const CMidiLocation& on) { return on.GetEvent() == pNote; });
            if (lit != m_highlighted.end())
                m_highlighted.erase(lit);
        }
        break;
    case CMidiTrackEvent::kControlChange:
        // The channel strips show what sounds: volume and pan as they are played.
        if (auto* pControl = dynamic_cast<CMidiControlEvent*>(pEvent)) {
            CMidiInstrument* pInstrument = pControl->GetInstrument();
            const int nNumber = pControl->GetControllerNumber();
            // A locked instrument keeps its volume and pan whatever the score plays.
            if (pInstrument && !pInstrument->GetLock()
                && (nNumber == CMidiControlEvent::kVolumeController || nNumber == kPanController)) {
                CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
                if (nNumber == CMidiControlEvent::kVolumeController)
                    manager.UpdateVolume(pControl->GetDisplayValue(), pInstrument);
                else
                    manager.UpdatePan(pControl->GetDisplayValue(), pInstrument);
            }
        }
        break;
    case CMidiTrackEvent::kProgramChange:
        if (auto* pProgram = dynamic_cast<CMidiProgramChange*>(pEvent)) {
            if (CMidiInstrument* pInstrument = pProgram->GetInstrument())
                CMidiInstrumentManager::GetInstance().UpdateInstrument(pProgram->GetInstrumentType(), pInstrument);
        }
        break;
    default:
        // While the user's tempo is in force, tempo events of the score do not change it.
        if (IsTempoEvent(pEvent) && !m_pState->IsUserTempo()) {
            if (auto* pTempo = dynamic_cast<CMidiTempo*>(pEvent))
                m_pState->TakeTempoEvent(pTempo->GetTempo());
        }
        break;
    }
}

int64_t CMidiPlayState::NoteOffSlot(const CMidiNote* pNote)
{
    const CMidiInstrument* pInstrument = pNote ? pNote->GetInstrument() : nullptr;
    if (!pInstrument)
        return -1;
    // Each channel has 128 pitches: channel 2 with pitch 60 gives 2 * 128 + 60 = 316. A result of
    // -1 means the note has no slot, and its note-off is then always let through.
    const int nSlot = pInstrument->GetChannel() * 128 + (pNote->GetPitch() & 0x7F);
    if (nSlot >= kNoteOffSlots || pInstrument->GetDevice() < 0)
        return -1;
    // Notes of different devices never hold back each other's note-offs.
    return int64_t(pInstrument->GetDevice()) * kNoteOffSlots + nSlot;
}

void CMidiPlayState::SetNoteOffTime(CMidiNote* pNote)
{
    const int64_t nSlot = m_bNoteOffTable ? NoteOffSlot(pNote) : -1;
    CMidiDurationEndEvent* pEnd = pNote ? pNote->GetTiedEnd() : nullptr;
    if (nSlot < 0 || !pEnd)
        return;
    // The table grows by whole devices, so a first note on device 2 makes it three blocks long;
    // the new slots hold nothing back.
    if (m_noteOffTable.size() <= size_t(nSlot))
        m_noteOffTable.resize((size_t(nSlot) / kNoteOffSlots + 1) * kNoteOffSlots, INT64_MIN);
    // The latest end wins. If two notes of one pitch overlap and end at 480 and 960, the slot
    // holds 960: the note-off at 480 is refused, as it would cut the longer note, and the one at
    // 960 passes.
    m_noteOffTable[size_t(nSlot)] = std::max(m_noteOffTable[size_t(nSlot)], pEnd->GetAbsTime());
}

bool CMidiPlayState::IsAllowedNoteOff(CMidiDurationEndEvent* pEnd) const
{
    const CMidiNote* pNote = pEnd ? NoteOfEnd(pEnd) : nullptr;
    const int64_t nSlot = NoteOffSlot(pNote);
    if (nSlot < 0 || size_t(nSlot) >= m_noteOffTable.size())
        return true;
    return pEnd->GetAbsTime() >= m_noteOffTable[size_t(nSlot)];
}

void CMidiPlayState::AddPlayingNote(const CMidiLocation& location)
{
    CMidiNote* pNote = NoteOf(location.GetEvent());
    CMidiPart* pPart = location.GetPart();
    if (!pNote)
        return;
    // A tied chain is listed under its first note, and RemovePlayingNote looks it up the same way,
    // so the end of any note in the chain finds the entry. The end time recorded is that of the
    // whole chain.
    CMidiNote* pFirst = pNote->GetFirstTiedNote();
    if (pPart && size_t(pPart->GetIndex()) < m_soundingNotes.size())
        m_soundingNotes[size_t(pPart->GetIndex())].push_back(pFirst);
    SetNoteOffTime(pFirst);
}

bool CMidiPlayState::RemovePlayingNote(const CMidiLocation& location)
{
    auto* pEnd = dynamic_cast<CMidiDurationEndEvent*>(location.GetEvent());
    CMidiNote* pNote = NoteOfEnd(pEnd);
    if (!pNote)
        return true;
    CMidiNote* pFirst = pNote->GetFirstTiedNote();
    if (CMidiPart* pPart = location.GetPart(); pPart && size_t(pPart->GetIndex()) < m_soundingNotes.size())
        m_soundingNotes[size_t(pPart->GetIndex())].remove(pFirst);
    return IsAllowedNoteOff(pEnd);
}

bool CMidiPlayState::TerminatePlayingNotes(int64_t nTime, const CMidiLocation& location)
{
    CMidiPart* pPart = location.GetPart();
    if (!pPart || size_t(pPart->GetIndex()) >= m_soundingNotes.size())
        return true;
    std::list<CMidiNote*>& notes = m_soundingNotes[size_t(pPart->GetIndex())];
    while (!notes.empty()) {
        // Room is checked before a note is taken off the list, so no note loses its note-off when
        // the buffer fills.
        if (CMidiTimerDll::IsBufFull(m_hBuffer))
            return false;
        CMidiNote* pNote = notes.front();
        notes.pop_front();
        if (CMidiDurationEndEvent* pEnd = pNote->GetTiedEnd())
            PutLocated(nTime, MakeLocation(pEnd, location.GetPlayingMeasure(), 1), pEnd->GetShortMessage(1),
                       pEnd->GetShortMessage(-1), true);
    }
    return true;
}

void CMidiPlayState::UnhighlightNotes()
{
    std::vector<CMidiLocation> highlighted;
    // The list is emptied before the views are told, so a call back into here during an update
    // finds nothing left to unlight.
    highlighted.swap(m_highlighted);
    for (const CMidiLocation& location : highlighted) {
        CPlayHighlight hint(location, false);
        m_pState->UpdateAllViews(CPlayHighlight::kCode, &hint);
    }
}

int64_t CMidiPlayState::GetBufferTime() const
{
    return GetLastBufferTime();
}

int64_t CMidiPlayState::GetLastBufferTime() const
{
    // This is where the iterator stands, which runs ahead of what has been played by whatever is
    // queued.
    return m_pIterator ? m_pIterator->GetCurrentPlayTime() : 0;
}

CMidiLocation CMidiPlayState::GetNextBufferEvent() const
{
    return m_pIterator ? m_pIterator->GetLocation() : CMidiLocation();
}

CMidiLocation* CMidiPlayState::FindTrack(std::list<CMidiLocation>& locations, int nTrack)
{
    for (CMidiLocation& location : locations) {
        const CMidiTrackEvent* pEvent = location.GetEvent();
        const CMidiTrack* pTrack = pEvent ? pEvent->GetTrack() : nullptr;
        if (pTrack && pTrack->GetAbsTrackNo() == nTrack)
            return &location;
    }
    return nullptr;
}

void CMidiPlayState::SortLoc(std::list<CMidiLocation>& locations)
{
    // The list's own sort is stable, as the location order needs: at equal keys its tie rules
    // may answer yes both ways.
    locations.sort(MidiTrackPlayLocationComparer());
}

void CMidiPlayState::TrackInserted(CMidiTrack* pTrack)
{
    if (m_pIterator)
        m_pIterator->InsertTrack(pTrack);
}

void CMidiPlayState::TrackRemoved(CMidiTrack* pTrack)
{
    // The events' tracks are read here, so the call has to come while the track's events still
    // exist. Entries already in the circular buffer stay there, and their notices then find no
    // node.
    const auto onTrack = [pTrack](const CMidiLocation& location) {
        return location.GetEvent() && location.GetEvent()->GetTrack() == pTrack;
    };
    std::erase_if(m_highlighted, onTrack);
    m_buffered.remove_if(onTrack);
    for (std::list<CMidiNote*>& notes : m_soundingNotes)
        notes.remove_if([pTrack](CMidiNote* pNote) { return pNote->GetTrack() == pTrack; });
    if (m_pIterator)
        m_pIterator->OnTrackRemoved(pTrack);
}

void CMidiPlayState::EventRemoved(CMidiTrackEvent* pEvent)
{
    const auto lit = std::find_if(m_highlighted.begin(), m_highlighted.end(),
                                  [pEvent](const CMidiLocation& location) { return location.GetEvent() == pEvent; });
    if (lit != m_highlighted.end())
        m_highlighted.erase(lit);
    m_buffered.remove_if([pEvent](const CMidiLocation& location) { return location.GetEvent() == pEvent; });
    // An event that is not a note gives null, which matches no entry. The lists hold first notes
    // of ties, so removing a later note of a chain leaves its entry in place.
    for (std::list<CMidiNote*>& notes : m_soundingNotes)
        notes.remove(static_cast<CMidiNote*>(NoteOf(pEvent)));
    if (m_pIterator)
        m_pIterator->OnEventRemoved(pEvent);
}

void CMidiPlayState::Detach(CMidi* pMidi)
{
    if (pMidi != GetMidi())
        return;
    // The iterator walks the model and cannot outlive it; without one, both fills queue nothing
    // and return false.
    m_pIterator.reset();
    // The model and its document are going: nothing is told.
    m_highlighted.clear();
}

} // namespace vq
