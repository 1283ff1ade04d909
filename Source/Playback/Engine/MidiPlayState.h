#pragma once
// Turns the MIDI model into timed entries of the timer core's play buffer, ahead of time, on
// the user-interface thread, and ties the event-taken notices back to the model's events: the
// notes sounding, the notes lit in the views, the ends of notes where a part ends, and the jump
// back of loop playback.

#include "MIDI/Model/MidiLocation.h"
#include "MIDI/Timer/Timer16.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace vq {

class CMidi;
class CMidiDurationEndEvent;
class CMidiFlatIterator;
class CMidiNote;
class CMidiState;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;

class CMidiPlayState
{
public:
    static constexpr uint32_t kBufferSize = 4096;
    // One slot of the note-off table per channel and key of a device.
    static constexpr int kNoteOffSlots = 16 * 128;
    // The timer core's jump back of a loop: the code with the play time to go back to.
    static constexpr uint32_t kLoopWord = 0x96000000;

    explicit CMidiPlayState(CMidiState* pState);
    ~CMidiPlayState();
    CMidiPlayState(const CMidiPlayState&) = delete;
    CMidiPlayState& operator=(const CMidiPlayState&) = delete;

    void Reset();
    void OnStop();
    void DeleteBufferedEvents();

    void OnStart();
    // False only when the music has ended without a loop.
    bool FillBuffer();
    bool OnBufferEmpty();
    bool DoLoop(int64_t nTime);

    // The event-taken notice: the data of one queued entry. True when it named a queued
    // location of an event or a measure.
    bool OnEventPlayed(const CMidiLocation* pLocation);
    void OnEventPlayed(const CMidiLocation& location, CMidiTrackEvent* pEvent);

    // Scrubbing: the events between the previous and the new position, in the direction of the
    // movement, with their backward messages when it runs back.
    void ShuttleTo(int64_t nTime);
    bool FillShuttleBuffer();
    bool IsShuttleForward() const;
    int64_t GetShuttlePosition() const { return m_nShuttlePosition; }

    void AddPlayingNote(const CMidiLocation& location);
    bool RemovePlayingNote(const CMidiLocation& location);
    bool TerminatePlayingNotes(int64_t nTime, const CMidiLocation& location);
    void SetNoteOffTime(CMidiNote* pNote);
    bool IsAllowedNoteOff(CMidiDurationEndEvent* pEnd) const;

    void UpdateLocations(bool bScoreTime, int64_t nTime);
    void UnhighlightNotes();

    void TrackInserted(CMidiTrack* pTrack);
    void TrackRemoved(CMidiTrack* pTrack);
    void EventRemoved(CMidiTrackEvent* pEvent);
    void Detach(CMidi* pMidi);

    HCIRCBUFFER16 GetBuffer() const { return m_hBuffer; }
    // Where filling stands: the iterator's current play time, 0 without an iterator.
    int64_t GetBufferTime() const;
    int64_t GetLastBufferTime() const;
    // The location the iterator stands on; empty without an iterator.
    CMidiLocation GetNextBufferEvent() const;
    // The first of the locations whose event lies on the track of that absolute number; null for
    // none.
    static CMidiLocation* FindTrack(std::list<CMidiLocation>& locations, int nTrack);
    // In play-location order (time on the part's axis, then the tie rules), stably.
    static void SortLoc(std::list<CMidiLocation>& locations);
    const std::vector<CMidiLocation>& GetHighlightedNotes() const { return m_highlighted; }
    size_t GetBufferedCount() const { return m_buffered.size(); }

private:
    void ClearBuffer();
    void ClearNoteOffTable();
    void ResizeSoundingNotes();
    CMidi* GetMidi() const;
    // The slot of a note's device, channel and key in the note-off table; -1 when untracked.
    static int64_t NoteOffSlot(const CMidiNote* pNote);
    bool IsSkipped(CMidiTrackEvent* pEvent, int64_t nPlayTime) const;
    void NoteSystem(CMidiSystem* pSystem);
    // Queues one entry whose data is a new node of the buffered locations.
    void PutLocated(int64_t nTime, const CMidiLocation& location, uint32_t dwForward, uint32_t dwBackward,
                    bool bBackData);

    CMidiState* m_pState;
    HCIRCBUFFER16 m_hBuffer = 0;
    std::list<CMidiLocation> m_buffered;
    std::vector<CMidiLocation> m_highlighted;
    std::unique_ptr<CMidiFlatIterator> m_pIterator;
    // The next message of the iterator's event when a full buffer stopped in the middle of it.
    int m_nMessageIndex = 0;
    std::vector<std::list<CMidiNote*>> m_soundingNotes;
    // The system of the event being queued and the one played just before it.
    CMidiSystem* m_pSystem = nullptr;
    CMidiSystem* m_pPreviousSystem = nullptr;
    int64_t m_nShuttlePosition = 0;
    int64_t m_nShuttleLow = 0;
    int64_t m_nShuttleHigh = 0;
    // The latest end time of a queued note per device, channel and key, grown by device.
    std::vector<int64_t> m_noteOffTable;
    bool m_bNoteOffTable = false;
    bool m_bOrdered = true;
};

} // namespace vq
