#pragma once
// Reads a Standard MIDI File, bare or inside a RIFF "RMID" file, into a MIDI document in one pass
// over the bytes held in memory: the header makes the parts and tracks, then the track chunks are
// read interleaved in time order, one event object a message, note-offs paired with their notes,
// controller LSBs merged into their MSBs, one instrument a channel, and the grid of systems grown
// as the events arrive. Every read is bounded by its chunk; damaged data fails with a typed reason
// and the string id of its text, and the document is emptied.

#include "MIDI/File/MidiFileHelper.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace vq {

class CMidi;
class CMidiControlEvent;
class CMidiDurationEndEvent;
class CMidiInstrument;
class CMidiInstrumentNameText;
class CMidiMeasure;
class CMidiNote;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;
class CScoreIdGenerator;

// Why a read failed, beside the string id of the text the caller shows.
enum class MidiFileError : int32_t
{
    kNone = 0,
    // Cannot be opened, or 7 bytes or fewer (24668).
    kDoesNotExist,
    // A RIFF file of another form than "RMID" (no text).
    kNotRMID,
    // A RIFF file without "data" chunk, or whose chunk sizes run past the data (no text).
    kNoDataChunk,
    // No "MThd", a header length below 6 or past the data, or division 0 (24674).
    kNotMidi,
    // A track chunk does not begin with "MTrk" (310).
    kWrongTrackHeader,
    // A data byte without running status, or a status byte of no event (311).
    kWrongStatus,
    // Data, a delta time or a length that the chunk does not hold (312).
    kUnexpectedEnd,
    // An event's own reading of its data failed (no text).
    kEventData,
};

class CMidiFileReader : public CMidiFileHelper
{
public:
    // Grid cap: eleven hours of 4/4 at 120 beats a minute. A track whose next event lies beyond
    // it is dropped like one whose time overflowed, so that one huge delta time cannot build
    // hundreds of thousands of systems.
    static constexpr int kMaxSystems = 20000;
    // The work a read may do, in measures made and tied pieces of notes that span measures: a
    // floor and so much for every kept event that lies before the tick being read. An event
    // takes two bytes at the least, so a read takes time linear in the file's size whatever its
    // events say, and what a file of a few hundred bytes can hold (two notes over 600 measures
    // of 4/4 among forty other events) reads whole: what a read cuts, a save writes back cut,
    // and the next read cut again. Only events before that tick pay: a file written from what
    // was read holds every kept event at its tick, but orders the events of one tick its own
    // way (note ends first), so what the events of the tick being read would pay depends on the
    // order they come in, and a written file would run out of work where the file it was
    // written from did not. A track whose next measure would exceed it is dropped as at the
    // cap; a note whose pieces would, ends where the work ran out (both with the warning; the
    // second one the user is told of).
    static constexpr int64_t kWorkFloor = 1024;
    static constexpr int64_t kWorkPerEvent = 128;
    static constexpr unsigned int kDoesNotExistID = 24668;
    static constexpr unsigned int kNotMidiID = 24674;
    static constexpr unsigned int kWrongTrackHeaderID = 310;
    static constexpr unsigned int kWrongStatusID = 311;
    static constexpr unsigned int kUnexpectedEndID = 312;
    static constexpr unsigned int kTrackDroppedID = 316;
    // Told to the user after a read that cut notes short.
    static constexpr unsigned int kNotesCutID = 317;

    struct TrackReadState
    {
        CMidiTrack* pTrack = nullptr;
        // A chunk read into a tempo track keeps its notes and lyrics in a track of their own,
        // made when the first of them arrives, right after the tempo track: a tempo track is not
        // music to the views or the conversion, and a song whose melody stands beside its tempo
        // and meter lost the melody.
        bool bMusicApart = false;
        CMidiTrack* pMusicTrack = nullptr;
        CMidiSystem* pSystem = nullptr;
        uint8_t nRunningStatus = 0;
        uint8_t nChannel = 0xFF;
        int nPosition = 0;
        int nEnd = 0;
        bool bEndOfTrack = false;
        int64_t nNextTime = 0;
        uint32_t nLength = 0;
        // The channel prefix read last, while nothing else followed it.
        CMidiTrackEvent* pChannelPrefix = nullptr;
        // The instrument names read at nNamesTime, each with the name its instrument had before
        // it and whether it had a text to give.
        struct NameRead
        {
            CMidiInstrumentNameText* pName = nullptr;
            CString strBefore;
            bool bText = false;
        };
        int64_t nNamesTime = -1;
        std::vector<NameRead> names;
        // The system GetMeasureForTime found last for a track of the chunk, its span and the
        // track's measure in it, while the grid has not changed since (m_nGridChanges): most
        // events fall in the system of the event before.
        struct FoundMeasure
        {
            CMidiTrack* pTrack = nullptr;
            CMidiSystem* pSystem = nullptr;
            CMidiMeasure* pMeasure = nullptr;
            int64_t nStart = 0;
            int64_t nEnd = 0;
            uint64_t nGridChanges = 0;
        };
        FoundMeasure found;
    };

    explicit CMidiFileReader(const CString& strPath);
    // Reads the bytes given instead of a file, where they stand: they must outlive the reader.
    CMidiFileReader(int n, const uint8_t* pData);
    ~CMidiFileReader();

    // Loads the file, then reads it as ReadFromMemory does.
    bool ReadFromDisk(CMidi* pTarget);
    // Reads the bytes the buffer holds into the document.
    bool ReadFromMemory(CMidi* pTarget);
    bool ReadMidiData(CMidi* pTarget);

    MidiFileError GetFailure() const { return m_nFailure; }
    // The string id of the error text; 0 for a failure without text.
    unsigned int GetErrorID() const { return m_nErrorID; }
    // A read that succeeded with a track dropped (string 316) or notes cut short.
    bool HasWarning() const { return m_bWarning; }
    // A note ends earlier than the file says: the read's work ran out before its end.
    bool HasNotesCut() const { return m_bNotesCut; }

    bool MakeTracks(int nFormat, int nTracks);
    bool ReadTrackHeaders();
    bool ReadTracks();
    bool ReadTrackEvent(CMidiTrack* pTrack, TrackReadState& state);
    bool ReadVoiceEvent(int64_t nTime, uint8_t nStatus, CMidiTrackEvent*& pEvent, CMidiTrack* pTrack);
    bool ReadMetaEvent(int64_t nTime, uint8_t nType, CMidiTrackEvent*& pEvent, CMidiTrack* pTrack);
    bool ReadSysExEvent(int64_t nTime, uint8_t nStatus, CMidiTrackEvent*& pEvent, CMidiTrack* pTrack);
    CMidiInstrument* GetInstrument(int nChannel);
    // Null when the grid cannot reach the time: the cap, or a system of no length.
    CMidiMeasure* GetMeasureForTime(int64_t nTime, CMidiTrack* pTrack);
    // The same for a time that ends something (a note, the track): a time exactly on a barline
    // ends the bar before it and opens none.
    CMidiMeasure* GetMeasureEndingAt(int64_t nTime, CMidiTrack* pTrack);
    // Places the event. A time signature holds from the start of its measure, or from the start
    // of the next one when it lies past half its measure or when, held from its own measure's
    // start, the measure it makes (nSignatureLength ticks; -1 unknown) would end at or before
    // the signature's tick: what was read up to that tick stays inside the measures that hold it.
    bool AddEventLogic(int64_t nTime, CMidiTrack* pTrack, CMidiTrackEvent* pEvent, int64_t nSignatureLength = -1);
    static bool TRSComparer(const TrackReadState* a, const TrackReadState* b) { return a->nNextTime < b->nNextTime; }

private:
    // A note read whose note-off has not come: it is placed without its end, which takes the id
    // the note's placing would have given it and is filed once the note's length is known, timed
    // once instead of at the note's tick and again at its end. The end is made with the note, of
    // no owner until it is attached, so that it can be dropped at any time.
    struct OpenNote
    {
        CMidiNote* pNote = nullptr;
        CMidiDurationEndEvent* pEnd = nullptr;
    };
    struct ChannelRecord
    {
        CMidiInstrument* pInstrument = nullptr;
        std::array<std::vector<OpenNote>, 128> openNotes;
        std::array<CMidiControlEvent*, 32> pendingControllers{};
    };

    bool Fail(MidiFileError nFailure, unsigned int nID);
    TrackReadState* StateOf(CMidiTrack* pTrack);
    // The track that takes the chunk's notes and lyrics; null when it cannot be made.
    CMidiTrack* MusicTrackOf(TrackReadState& state);
    // The open notes of the chunk's track and of its music track end at the time.
    void CloseChunkNotes(TrackReadState& state, int64_t nTime);
    int64_t WorkLeft() const;
    // A variable-length quantity that must end within the chunk; -1 when it does not.
    int64_t ReadChunkVariableLength(int nEnd);
    // Takes a placed event out of its measure and deletes it.
    static void DiscardPlaced(CMidiTrackEvent* pEvent);
    // Gives the instrument a program change made for a channel the names of the channel's former
    // instrument read before it at its tick in its track.
    void MoveNamesToNewInstrument(CMidiTrack* pTrack, int64_t nTime, CMidiInstrument* pFormer, CMidiInstrument* pNew);
    // The open notes of the track end at the time with their own velocity.
    void CloseOpenNotes(CMidiTrack* pTrack, int64_t nTime);
    void EndNote(const OpenNote& open, int64_t nTime);
    // Gives the open note its end as placing it would have: right after the note, at its tick.
    static void AttachEnd(const OpenNote& open);
    // Every note still open gets its end.
    void AttachOpenEnds();
    // The ends of the notes still open are deleted: the read failed, or the reader goes.
    void DropOpenEnds();
    // Ends the channel's open note of the pitch that a note-off of the track ends, if any.
    void EndOpenNote(ChannelRecord& record, CMidiTrack* pTrack, int nPitch, int nOffVelocity, int64_t nTime);

    CMidi* m_pTarget = nullptr;
    // The target's ids come from its document's generator, found once a read instead of twice a
    // note through the document.
    CScoreIdGenerator* m_pIDs = nullptr;
    uint32_t GenID() const;
    std::array<ChannelRecord, 16> m_channels;
    std::vector<TrackReadState> m_states;
    std::map<CMidiTrack*, size_t> m_stateIndex;
    // The track StateOf found last, and its state's place.
    CMidiTrack* m_pLastStateTrack = nullptr;
    size_t m_nLastState = 0;
    // The state of the chunk being read, which StateOf is asked for most.
    TrackReadState* m_pReadingState = nullptr;
    // Counts the events that may have changed the spans of the systems (every meta and system
    // exclusive event: a time signature sets its system's length once its data is read), so
    // that a system found before is not taken for a time it may no longer hold.
    uint64_t m_nGridChanges = 1;
    std::vector<CMidiTrack*> m_tracks;
    // The end of the chunk being read: event data must lie before it.
    int m_nChunkEnd = 0;
    CMidiTrack* m_pReading = nullptr;
    // The channel prefix right before the event being read, at its time or earlier.
    CMidiTrackEvent* m_pPrefixBefore = nullptr;
    // The file's one track is split by channel before it is converted, tempo and all.
    bool m_bSplitLater = false;
    // The song's first chunk keeps its notes and lyrics apart from its tempo.
    bool m_bMusicApart = false;
    // The grid refused a time: the track being read is dropped.
    bool m_bCapReached = false;
    // Counts an event placed, a note-off paired or a fine part merged (what a save writes back)
    // at the tick it stands at, which is never before the tick being read.
    void CountKept(int64_t nTick);
    // The tick of the event about to be read: what was kept before it pays for work from here on.
    void AdvanceReadTick(int64_t nTick);

    // The tick being read, the events kept before it, at it, and at later ticks (a time
    // signature that starts the next measure).
    int64_t m_nReadTick = 0;
    int64_t m_nKeptBefore = 0;
    int64_t m_nKeptAtTick = 0;
    std::map<int64_t, int64_t> m_keptAhead;
    int64_t m_nWorkDone = 0;
    MidiFileError m_nFailure = MidiFileError::kNone;
    unsigned int m_nErrorID = 0;
    bool m_bWarning = false;
    bool m_bNotesCut = false;
};

} // namespace vq
