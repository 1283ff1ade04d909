#include "MIDI/File/MidiFileReader.h"

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiEventKinds.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/ScoreLogging.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vq {

namespace {

constexpr uint32_t kRiffTag = 0x52494646; // "RIFF"
constexpr uint32_t kRmidTag = 0x524D4944; // "RMID"
constexpr uint32_t kDataTag = 0x64617461; // "data"
constexpr int kSmallestFile = 8;
// How far ahead of an event a chunk's bytes are fetched: a cache line.
constexpr int kReadAhead = 64;
// A Standard MIDI File without a tempo event plays at 120 quarters a minute.
constexpr long kFileDefaultBPM = 120;

uint32_t ReadTagAt(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t ReadIntelAt(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

} // namespace

CMidiFileReader::CMidiFileReader(const CString& strPath) : CMidiFileHelper(strPath) {}

CMidiFileReader::CMidiFileReader(int n, const uint8_t* pData) : CMidiFileHelper(InPlace{}, n, pData) {}

CMidiFileReader::~CMidiFileReader()
{
    DropOpenEnds();
}

uint32_t CMidiFileReader::GenID() const
{
    return m_pIDs ? m_pIDs->GetNewID() : 0;
}

bool CMidiFileReader::Fail(MidiFileError nFailure, unsigned int nID)
{
    m_nFailure = nFailure;
    m_nErrorID = nID;
    if (nID != 0)
        SetError(nID);
    return false;
}

bool CMidiFileReader::ReadFromDisk(CMidi* pTarget)
{
    SetError(CString());
    if (!ReadFile())
        return Fail(MidiFileError::kDoesNotExist, kDoesNotExistID);
    return ReadFromMemory(pTarget);
}

bool CMidiFileReader::ReadFromMemory(CMidi* pTarget)
{
    SetError(CString());
    m_nFailure = MidiFileError::kNone;
    m_nErrorID = 0;
    m_bWarning = false;
    m_bNotesCut = false;
    if (GetLength() < kSmallestFile)
        return Fail(MidiFileError::kDoesNotExist, kDoesNotExistID);
    SetOffset(0);
    const uint8_t* pData = GetData();
    if (ReadTagAt(pData) == kRiffTag) {
        // The size is not used; the chunks are skipped by their own sizes, without pad bytes.
        SetOffset(8);
        if (GetRemaining() < 4 || ReadTagAt(pData + 8) != kRmidTag)
            return Fail(MidiFileError::kNotRMID, 0);
        int64_t nOffset = 12;
        uint32_t nTag = 0;
        uint32_t nSkip = 0;
        while (nTag != kDataTag) {
            nOffset += nSkip;
            if (nOffset + 8 > GetLength()) {
                SetOffset(static_cast<int>(std::min<int64_t>(nOffset, GetLength())));
                return Fail(MidiFileError::kNoDataChunk, 0);
            }
            nTag = ReadTagAt(pData + nOffset);
            nSkip = ReadIntelAt(pData + nOffset + 4);
            nOffset += 8;
        }
        SetOffset(static_cast<int>(nOffset));
    }
    if (!ReadMidiData(pTarget)) {
        DropOpenEnds();
        if (pTarget)
            pTarget->ClearMidi();
        return false;
    }
    pTarget->UpdateInstrumentAssignment();
    if (m_bWarning && !m_bNotesCut)
        qCWarning(lcScore) << "MIDI file read with a track dropped:" << GetPath().GetString();
    else if (m_bWarning)
        qCWarning(lcScore) << "MIDI file read with notes cut short:" << GetPath().GetString();
    return true;
}

bool CMidiFileReader::ReadMidiData(CMidi* pTarget)
{
    m_pTarget = pTarget;
    if (!pTarget)
        return false;
    m_pIDs = pTarget->GetIDGen();
    m_nReadTick = 0;
    m_nKeptBefore = 0;
    m_nKeptAtTick = 0;
    m_keptAhead.clear();
    m_nWorkDone = 0;
    pTarget->ClearMidi();
    // The model's own default (100) is that of the program's new models; a file's is the
    // format's, heard wherever the file sets no tempo.
    if (CMidiTempo* pDefault = pTarget->GetDefaultTempoEvent(); pDefault && !pTarget->GetCorrespondingScore())
        pDefault->SetBPM(kFileDefaultBPM);
    m_tracks.clear();
    m_states.clear();
    m_stateIndex.clear();
    m_pLastStateTrack = nullptr;
    m_pReadingState = nullptr;
    ++m_nGridChanges;
    int nHeaderLength = 0;
    if (!ReadChunkHeader(kHeaderTag, nHeaderLength))
        return Fail(MidiFileError::kNotMidi, kNotMidiID);
    const uint32_t nHeaderSize = static_cast<uint32_t>(nHeaderLength);
    const int nHeaderStart = GetOffset();
    if (nHeaderSize < 6 || nHeaderSize > static_cast<uint32_t>(GetRemaining()))
        return Fail(MidiFileError::kNotMidi, kNotMidiID);
    uint8_t header[6] = {};
    ReadBytes(6, header);
    const int nFormat = (header[0] << 8) | header[1];
    const int nTracks = (header[2] << 8) | header[3];
    const int nDivision = (header[4] << 8) | header[5];
    if (nDivision == 0)
        return Fail(MidiFileError::kNotMidi, kNotMidiID);
    pTarget->SetDivision(nDivision);
    if (nTracks == 0)
        return true;
    // Every chunk takes at least its 8-byte header: a count the data cannot hold fails as its
    // first missing chunk would, before tens of thousands of tracks are made for it.
    SetOffset(nHeaderStart + static_cast<int>(nHeaderSize));
    if (int64_t(nTracks) * 8 > GetRemaining()) {
        // The error stands where the first missing chunk would be looked for.
        int nLength = 0;
        while (ReadChunkHeader(kTrackTag, nLength))
            SetOffset(static_cast<int>(std::min<int64_t>(int64_t(GetOffset()) + uint32_t(nLength), GetLength())));
        return Fail(MidiFileError::kWrongTrackHeader, kWrongTrackHeaderID);
    }
    if (!MakeTracks(nFormat, nTracks))
        return false;
    SetOffset(nHeaderStart + static_cast<int>(nHeaderSize));
    if (!ReadTrackHeaders() || !ReadTracks())
        return false;
    AttachOpenEnds();
    return true;
}

bool CMidiFileReader::MakeTracks(int nFormat, int nTracks)
{
    CMidiPart* pPart = m_pTarget->InsertNewPart(0);
    m_tracks.push_back(pPart->GetTrack(0));
    for (int i = 1; i < nTracks; ++i) {
        if (nFormat >= 2) {
            pPart = m_pTarget->InsertNewPart(i);
            m_tracks.push_back(pPart->GetTrack(0));
            continue;
        }
        auto* pTrack = new CMidiTrack(GenID(), pPart, false);
        if (!pPart->AppendTrack(pTrack)) {
            delete pTrack;
            return Fail(MidiFileError::kEventData, 0);
        }
        m_tracks.push_back(pTrack);
    }
    // A single track holds every channel until it is split; a header of format 0 that counts
    // more tracks is read as the tracks it has, which a save writes back as they are instead of
    // merging them into one.
    m_bSplitLater = nFormat == 0 && nTracks == 1;
    // Independent tracks of format 2 stay one a part, as a save writes them back; a single chunk
    // of that format is one song, written back as format 1.
    m_bMusicApart = !m_bSplitLater && (nFormat < 2 || nTracks == 1);
    if (m_bSplitLater)
        m_pTarget->SetSplitDone(false);
    return true;
}

int64_t CMidiFileReader::ReadChunkVariableLength(int nEnd)
{
    const uint8_t* pData = GetData();
    int nOffset = GetOffset();
    int64_t nValue = 0;
    for (int i = 0; i < 4; ++i) {
        if (nOffset >= nEnd)
            return -1;
        const uint8_t b = pData[nOffset++];
        nValue = (nValue << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            SetOffset(nOffset);
            return nValue;
        }
    }
    return -1;
}

bool CMidiFileReader::ReadTrackHeaders()
{
    m_states.resize(m_tracks.size());
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        int nLength = 0;
        if (!ReadChunkHeader(kTrackTag, nLength))
            return Fail(MidiFileError::kWrongTrackHeader, kWrongTrackHeaderID);
        TrackReadState& state = m_states[i];
        state.pTrack = m_tracks[i];
        state.nLength = static_cast<uint32_t>(nLength);
        state.bMusicApart = m_bMusicApart && state.pTrack->IsTempoTrack();
        const int nStart = GetOffset();
        // A chunk that claims more than the data holds ends at the data's end.
        state.nEnd = static_cast<int>(std::min<int64_t>(int64_t(nStart) + state.nLength, GetLength()));
        m_stateIndex[state.pTrack] = i;
        if (state.nEnd > nStart) {
            const int64_t nDelta = ReadChunkVariableLength(state.nEnd);
            if (nDelta < 0)
                return Fail(MidiFileError::kUnexpectedEnd, kUnexpectedEndID);
            state.nNextTime = nDelta;
        }
        state.nPosition = GetOffset();
        SetOffset(state.nEnd);
    }
    return true;
}

int64_t CMidiFileReader::WorkLeft() const
{
    return std::max<int64_t>(0, kWorkFloor + kWorkPerEvent * m_nKeptBefore - m_nWorkDone);
}

void CMidiFileReader::CountKept(int64_t nTick)
{
    if (nTick <= m_nReadTick)
        ++m_nKeptAtTick;
    else
        ++m_keptAhead[nTick];
}

void CMidiFileReader::AdvanceReadTick(int64_t nTick)
{
    if (nTick <= m_nReadTick)
        return;
    m_nReadTick = nTick;
    m_nKeptBefore += std::exchange(m_nKeptAtTick, 0);
    while (!m_keptAhead.empty() && m_keptAhead.begin()->first <= nTick) {
        const auto first = m_keptAhead.begin();
        (first->first < nTick ? m_nKeptBefore : m_nKeptAtTick) += first->second;
        m_keptAhead.erase(first);
    }
}

CMidiFileReader::TrackReadState* CMidiFileReader::StateOf(CMidiTrack* pTrack)
{
    // Asked several times for every event, mostly for the track being read.
    if (m_pReadingState && pTrack && (pTrack == m_pReadingState->pTrack || pTrack == m_pReadingState->pMusicTrack))
        return m_pReadingState;
    if (pTrack && pTrack == m_pLastStateTrack)
        return &m_states[m_nLastState];
    auto it = m_stateIndex.find(pTrack);
    if (it == m_stateIndex.end())
        return nullptr;
    m_pLastStateTrack = pTrack;
    m_nLastState = it->second;
    return &m_states[it->second];
}

CMidiTrack* CMidiFileReader::MusicTrackOf(TrackReadState& state)
{
    if (!state.bMusicApart || state.pMusicTrack)
        return state.bMusicApart ? state.pMusicTrack : state.pTrack;
    CMidiPart* pPart = state.pTrack->GetPart();
    if (!pPart)
        return nullptr;
    auto* pTrack = new CMidiTrack(GenID(), pPart, false);
    // The track joins a grid that may have grown already: a measure for every system, out of the
    // read's work as the systems' own measures were.
    for (CMidiSystem* pSystem = pPart->GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        pTrack->AppendMeasure(new CMidiMeasure(GenID()), pSystem);
        ++m_nWorkDone;
    }
    if (!pPart->InsertTrack(state.pTrack->GetIndex() + 1, pTrack)) {
        delete pTrack;
        state.bMusicApart = false;
        return nullptr;
    }
    // It reads with the chunk's state: the system found last, the channel, the names.
    m_stateIndex[pTrack] = static_cast<size_t>(&state - m_states.data());
    state.pMusicTrack = pTrack;
    return pTrack;
}

void CMidiFileReader::CloseChunkNotes(TrackReadState& state, int64_t nTime)
{
    CloseOpenNotes(state.pTrack, nTime);
    if (state.pMusicTrack)
        CloseOpenNotes(state.pMusicTrack, nTime);
}

bool CMidiFileReader::ReadTracks()
{
    std::vector<TrackReadState*> queue;
    for (TrackReadState& state : m_states) {
        if (state.nPosition < state.nEnd)
            queue.push_back(&state);
    }
    std::stable_sort(queue.begin(), queue.end(), TRSComparer);
    while (!queue.empty()) {
        TrackReadState* pState = queue.front();
        // A track whose time overflowed, or whose next event the grid cannot reach (its cap or
        // the read's work), is dropped from there; its open notes end as far as the grid and the
        // work let them, with their own velocity, as a save would end them.
        const auto dropTrack = [this, &queue, pState](int64_t nTime) {
            SetError(kTrackDroppedID);
            m_bWarning = true;
            m_pReading = pState->pTrack;
            CloseChunkNotes(*pState, nTime);
            queue.erase(queue.begin());
        };
        if (pState->nNextTime < 0) {
            dropTrack(std::numeric_limits<int64_t>::max());
            continue;
        }
        // Past the last tick one delta time can reach from the start, a save could not write the
        // gap to the event before; the reading ends there, as at the grid's cap.
        if (pState->nNextTime > kMaxVariableLength) {
            dropTrack(kMaxVariableLength);
            continue;
        }
        m_bCapReached = false;
        AdvanceReadTick(pState->nNextTime);
        if (!ReadTrackEvent(pState->pTrack, *pState))
            return false;
        if (m_bCapReached) {
            dropTrack(pState->nNextTime);
            continue;
        }
        if (pState->nPosition < pState->nEnd && !pState->bEndOfTrack) {
            if (queue.size() >= 2 && queue[1]->nNextTime < pState->nNextTime) {
                // Yield to the earlier tracks, before those already waiting at the same time: they
                // move up by one, which a general rotation does in several passes.
                size_t nTo = 2;
                while (nTo < queue.size() && queue[nTo]->nNextTime < pState->nNextTime)
                    ++nTo;
                std::move(queue.begin() + 1, queue.begin() + static_cast<std::ptrdiff_t>(nTo), queue.begin());
                queue[nTo - 1] = pState;
            }
        } else {
            // A chunk that ends without its end of track closes its notes as that event would:
            // at its last event, each with its own velocity, which a save keeps.
            if (!pState->bEndOfTrack)
                CloseChunkNotes(*pState, pState->nNextTime);
            queue.erase(queue.begin());
        }
    }
    return true;
}

bool CMidiFileReader::ReadTrackEvent(CMidiTrack* pTrack, TrackReadState& state)
{
    if (state.nPosition >= state.nEnd)
        return Fail(MidiFileError::kUnexpectedEnd, kUnexpectedEndID);
    m_nChunkEnd = state.nEnd;
    m_pReading = pTrack;
    m_pReadingState = &state;
    m_pPrefixBefore = std::exchange(state.pChannelPrefix, nullptr);
    SetOffset(state.nPosition);
    // The chunks are read side by side, each a few bytes at a time, among the model's own memory:
    // the next bytes of the chunk are asked for ahead, where a chunk read from start to end would
    // find them already.
    __builtin_prefetch(GetData() + std::min(state.nPosition + kReadAhead, state.nEnd - 1));
    uint8_t b = 0;
    ReadBytes(1, &b);
    if (b < 0x80) {
        if (state.nRunningStatus == 0)
            return Fail(MidiFileError::kWrongStatus, kWrongStatusID);
        b = state.nRunningStatus;
        SetOffset(GetOffset() - 1);
    } else if (b < 0xF0) {
        state.nRunningStatus = b;
    }
    const int64_t nTime = state.nNextTime;
    CMidiTrackEvent* pEvent = nullptr;
    if (b < 0xF0) {
        CMidiTrack* pTarget = pTrack;
        // A note-off makes no track: it ends a note of one (a note-on of velocity 0 is one too).
        const int nVelocityAt = GetOffset() + 1;
        const bool bOff = (b & 0xF0) == 0x80 || (nVelocityAt < m_nChunkEnd && GetData()[nVelocityAt] == 0);
        if (b < 0xA0 && !(bOff && !state.pMusicTrack) && !(pTarget = MusicTrackOf(state)))
            return Fail(MidiFileError::kEventData, 0);
        m_pReading = pTarget;
        if (!ReadVoiceEvent(nTime, b, pEvent, pTarget))
            return false;
        state.nChannel = b & 0x0F;
    } else if (b == 0xF0 || b == 0xF7) {
        const bool bRead = ReadSysExEvent(nTime, b, pEvent, pTrack);
        ++m_nGridChanges;
        if (!bRead)
            return false;
    } else if (b == 0xFF) {
        uint8_t nType = 0;
        if (GetOffset() >= m_nChunkEnd || !ReadBytes(1, &nType))
            return Fail(MidiFileError::kUnexpectedEnd, kUnexpectedEndID);
        CMidiTrack* pTarget = pTrack;
        if (nType == CMidiMetaEvent::kLyric && !(pTarget = MusicTrackOf(state)))
            return Fail(MidiFileError::kEventData, 0);
        m_pReading = pTarget;
        const bool bRead = ReadMetaEvent(nTime, nType, pEvent, pTarget);
        ++m_nGridChanges;
        if (!bRead)
            return false;
    } else {
        return Fail(MidiFileError::kWrongStatus, kWrongStatusID);
    }
    if (m_nFailure != MidiFileError::kNone)
        return false;
    if (m_bCapReached)
        return true;
    if (!state.bEndOfTrack && GetOffset() < state.nEnd) {
        const int64_t nDelta = ReadChunkVariableLength(state.nEnd);
        if (nDelta < 0)
            return Fail(MidiFileError::kUnexpectedEnd, kUnexpectedEndID);
        state.nNextTime =
            state.nNextTime > std::numeric_limits<int64_t>::max() - nDelta ? -1 : state.nNextTime + nDelta;
    }
    state.nPosition = GetOffset();
    return true;
}

CMidiInstrument* CMidiFileReader::GetInstrument(int nChannel)
{
    if (nChannel < 0 || nChannel > 15)
        return nullptr;
    ChannelRecord& record = m_channels[static_cast<size_t>(nChannel)];
    if (!record.pInstrument) {
        record.pInstrument = m_pTarget->CreateInstrumentForChannel(static_cast<uint8_t>(nChannel));
        if (record.pInstrument) {
            record.pInstrument->SetDevice(0);
            record.pInstrument->SetTransposition(0);
            record.pInstrument->SetLock(true);
            record.pInstrument->SetPercussion(nChannel == 9);
        }
    }
    return record.pInstrument;
}

void CMidiFileReader::AttachEnd(const OpenNote& open)
{
    CMidiNote* pNote = open.pNote;
    pNote->HoldEnd(false);
    if (open.pEnd && pNote->GetMeasure() && !pNote->GetEnd())
        pNote->SetEnd(open.pEnd);
    else
        delete open.pEnd;
}

void CMidiFileReader::AttachOpenEnds()
{
    for (ChannelRecord& record : m_channels) {
        for (std::vector<OpenNote>& open : record.openNotes) {
            for (const OpenNote& note : open)
                AttachEnd(note);
            open.clear();
        }
    }
}

void CMidiFileReader::DropOpenEnds()
{
    for (ChannelRecord& record : m_channels) {
        for (std::vector<OpenNote>& open : record.openNotes) {
            for (const OpenNote& note : open)
                delete note.pEnd;
            open.clear();
        }
    }
}

void CMidiFileReader::EndNote(const OpenNote& open, int64_t nTime)
{
    CMidiNote* pNote = open.pNote;
    CMidiTrack* pNoteTrack = pNote->GetTrack();
    const CMidiMeasure* pStart = pNote->GetMeasure();
    CMidiPart* pPart = pNoteTrack ? pNoteTrack->GetPart() : nullptr;
    if (!pPart || !pStart || !pStart->GetSystem()) {
        AttachEnd(open);
        return;
    }
    // The note's own track's grid reaches the end, and the track being read is not dropped for
    // another track's grid.
    const bool bCapReached = m_bCapReached;
    // A note ending exactly on a barline ends in the measure before it and opens no bar.
    const CMidiMeasure* pEnd = GetMeasureEndingAt(nTime, pNoteTrack);
    if (pNoteTrack != m_pReading)
        m_bCapReached = bCapReached;
    const CMidiSystem* pEndSystem = pEnd ? pEnd->GetSystem() : pPart->GetLastSystem();
    if (!pEndSystem || m_nFailure != MidiFileError::kNone) {
        AttachEnd(open);
        return;
    }
    // An end past the grid's cap is the cap: the note sounds to the last tick of the last
    // measure, where a file written from it ends it too, instead of gaining an end only in the
    // saved file.
    if (!pEnd)
        nTime = std::min<int64_t>(nTime, pEndSystem->GetEndTime() - 1);
    // Every measure the note reaches into takes a tied piece of it: the pieces come out of the
    // read's work, and a note that would take more ends where the work runs out.
    int64_t nPieces = std::max(0, pEndSystem->GetIndex() - pStart->GetSystem()->GetIndex());
    if (nPieces > WorkLeft()) {
        nPieces = WorkLeft();
        const CMidiSystem* pReach =
            pPart->GetSystem(static_cast<unsigned>(pStart->GetSystem()->GetIndex() + static_cast<int>(nPieces)));
        if (!pReach) {
            AttachEnd(open);
            return;
        }
        nTime = pReach->GetEndTime() - 1;
        m_bWarning = true;
        m_bNotesCut = true;
    }
    m_nWorkDone += nPieces;
    const int64_t nDuration = nTime - pNote->GetAbsTime();
    // A note of its own that ends within its measure takes both lengths and an end timed to it,
    // as its end would be kept and filed anew after it; every other end is attached first and
    // the track makes the pieces and moves the end.
    if (nDuration > 0 && nDuration <= pStart->GetMeasureDuration() - pNote->GetTime() && !pNote->GetNextTiedNote()
        && !pNote->GetPrevTiedNote() && !pNote->GetEnd()) {
        pNote->HoldEnd(false);
        pNote->SetLengthsKeepingEnd(nDuration);
        AttachEnd(open);
        return;
    }
    AttachEnd(open);
    if (nDuration >= 0)
        pNoteTrack->SetNoteLength(pNote, nDuration);
}

bool CMidiFileReader::ReadVoiceEvent(int64_t nTime, uint8_t nStatus, CMidiTrackEvent*& pEvent, CMidiTrack* pTrack)
{
    pEvent = nullptr;
    const uint32_t nKind = nStatus & 0xF0u;
    // The row gives the data bytes and makes the event: found once for both.
    const MidiEventKind* pKind = FindMidiEventKind(nKind);
    if (GetOffset() + (pKind ? pKind->nDataBytes : 2) > m_nChunkEnd)
        return Fail(MidiFileError::kUnexpectedEnd, kUnexpectedEndID);
    const int nChannel = nStatus & 0x0F;
    ChannelRecord& record = m_channels[static_cast<size_t>(nChannel)];
    // The event draws its id once it is known to be kept. A note-off or a fine controller part,
    // which the read folds into the event before it, would use one up; a saved file holds them
    // otherwise (an end for a note a track's end closed, no fine part of 0), and every id after
    // it would differ in the reading of that file.
    // A note-off (a note-on of velocity 0 is one) only ends a note: its two bytes are read as
    // they stand, without making an event that would be deleted at once.
    const uint8_t* pBytes = GetData() + GetOffset();
    const bool bNoteOff = nKind == CMidiTrackEvent::kNoteOff || (nKind == CMidiTrackEvent::kNoteOn && pBytes[1] == 0);
    CMidiEvent* pNew = nullptr;
    if (!bNoteOff) {
        pNew = CreateMidiEventAs<CMidiEvent>(pKind, MidiEventRoad::kFileRead, CMidiObject::kNoID, nKind, 0,
                                             "ReadVoiceEvent");
        if (!pNew)
            return Fail(MidiFileError::kEventData, 0);
    }
    CMidiInstrument* pInstrument = GetInstrument(nChannel);
    if (pInstrument && !pInstrument->HasSpecialInstrument())
        pInstrument->SetBasicInstrument(0);
    if (bNoteOff) {
        SetOffset(GetOffset() + 2);
        EndOpenNote(record, pTrack, std::min<int>(pBytes[0], 127), CMidiNote::NoteOffRecordVelocity(pBytes[1]), nTime);
        return true;
    }
    // Not placed yet, the event has neither a document whose assignment its instrument changes
    // nor a chain of tied notes to give it to.
    if (pInstrument)
        pNew->SetInstrumentDirect(pInstrument);
    if (!pNew->Read(*this)) {
        delete pNew;
        return Fail(MidiFileError::kEventData, 0);
    }
    switch (pNew->GetEventType()) {
    case CMidiTrackEvent::kProgramChange: {
        auto* pProgram = static_cast<CMidiProgramChange*>(pNew);
        const uint8_t nProgram = pProgram->GetInstrumentType();
        if (pInstrument && pInstrument->GetBasicInstrument() != nProgram) {
            // A channel's program change makes an instrument of its own.
            CMidiInstrument* pFormer = pInstrument;
            record.pInstrument = nullptr;
            pInstrument = GetInstrument(nChannel);
            if (pInstrument) {
                pNew->SetInstrument(pInstrument);
                MoveNamesToNewInstrument(pTrack, nTime, pFormer, pInstrument);
            }
        }
        if (pInstrument)
            pInstrument->SetBasicInstrument(nProgram);
        pProgram->SetDefault(true);
        break;
    }
    case CMidiTrackEvent::kControlChange: {
        auto* pControl = static_cast<CMidiControlEvent*>(pNew);
        const int nNumber = pControl->GetControllerNumber();
        if (pControl->IsMSB()) {
            pNew->SetID(GenID());
            if (!AddEventLogic(nTime, pTrack, pNew)) {
                delete pNew;
                return true;
            }
            record.pendingControllers[static_cast<size_t>(nNumber)] = pControl;
            pEvent = pNew;
            return true;
        }
        if (nNumber >= 32 && nNumber < 64) {
            CMidiControlEvent*& pPending = record.pendingControllers[static_cast<size_t>(nNumber - 32)];
            if (pPending && pPending->GetMeasure() && pPending->GetAbsTime() == nTime) {
                pPending->SetLSBValue(static_cast<uint8_t>(pControl->GetValue() & 0x7F));
                // A fine part of 0 is the coarse value alone, which a save writes without it: the
                // coarse value stays open to a later fine part of its tick, which the next reading
                // of the saved file would merge into it as well.
                if (pPending->GetNumMessages() == 2) {
                    CountKept(nTime);
                    pPending = nullptr;
                }
                delete pNew;
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    pNew->SetID(GenID());
    auto* pNote = pNew->GetEventType() == CMidiTrackEvent::kNoteOn ? static_cast<CMidiNote*>(pNew) : nullptr;
    if (pNote)
        pNote->HoldEnd(true);
    if (!AddEventLogic(nTime, pTrack, pNew)) {
        delete pNew;
        return true;
    }
    if (pNote) {
        // The end takes the id the note's placing would have given it, and is made here beside
        // the note rather than at the note-off: made at the note-off, among the other tracks'
        // notes, the ends were the costliest allocations of a read.
        const CMidi* pMidi = pNote->GetMidi();
        record.openNotes[static_cast<size_t>(pNote->GetPitch())].push_back(
            {pNote, pMidi ? new CMidiDurationEndEvent(GenID(), nullptr, pNote->GetEndStatus()) : nullptr});
    }
    pEvent = pNew;
    return true;
}

void CMidiFileReader::EndOpenNote(ChannelRecord& record, CMidiTrack* pTrack, int nPitch, int nOffVelocity,
                                  int64_t nTime)
{
    std::vector<OpenNote>& open = record.openNotes[static_cast<size_t>(nPitch)];
    if (open.empty())
        return;
    // The track's own note ends first; only a track with none left open ends another track's.
    // Paired across tracks while its own was open, a note-off would move to the other track on a
    // save and end a different note when read again.
    auto it = std::find_if(open.rbegin(), open.rend(),
                           [pTrack](const OpenNote& note) { return note.pNote->GetTrack() == pTrack; });
    if (it == open.rend())
        it = open.rbegin();
    const OpenNote note = *it;
    open.erase(std::next(it).base());
    note.pNote->SetOffVelocity(nOffVelocity);
    CountKept(nTime);
    EndNote(note, nTime);
}

void CMidiFileReader::DiscardPlaced(CMidiTrackEvent* pEvent)
{
    if (CMidiMeasure* pMeasure = pEvent->GetMeasure())
        pEvent->RemoveSelfFromMeasure(pMeasure, true);
    else
        delete pEvent;
}

void CMidiFileReader::MoveNamesToNewInstrument(CMidiTrack* pTrack, int64_t nTime, CMidiInstrument* pFormer,
                                               CMidiInstrument* pNew)
{
    // A save writes the program changes of a tick before its instrument names, and the reading
    // of the saved file gives such a name the instrument the program change made. A name read
    // before it names that instrument already, and the former one keeps the name it had: left
    // to the former, the name took the new instrument's text on the second save.
    TrackReadState* pState = StateOf(pTrack);
    if (!pState || pState->nNamesTime != nTime)
        return;
    const CString strNewBefore = pNew->GetName();
    bool bFirst = true;
    for (TrackReadState::NameRead& name : pState->names) {
        if (name.pName->GetInstrument() != pFormer)
            continue;
        if (std::exchange(bFirst, false))
            pFormer->SetName(name.strBefore);
        name.strBefore = strNewBefore;
        name.pName->SetInstrument(pNew);
        if (name.bText)
            pNew->SetName(name.pName->GetOwnText());
    }
}

void CMidiFileReader::CloseOpenNotes(CMidiTrack* pTrack, int64_t nTime)
{
    for (ChannelRecord& record : m_channels) {
        for (std::vector<OpenNote>& open : record.openNotes) {
            for (auto it = open.begin(); it != open.end();) {
                CMidiNote* pNote = it->pNote;
                if (pNote->GetTrack() != pTrack) {
                    ++it;
                    continue;
                }
                pNote->SetOffVelocity(pNote->GetVelocity());
                EndNote(*it, nTime);
                it = open.erase(it);
            }
        }
    }
}

bool CMidiFileReader::ReadMetaEvent(int64_t nTime, uint8_t nType, CMidiTrackEvent*& pEvent, CMidiTrack* pTrack)
{
    pEvent = nullptr;
    const int64_t nLength = ReadChunkVariableLength(m_nChunkEnd);
    if (nLength < 0 || nLength > m_nChunkEnd - GetOffset())
        return Fail(MidiFileError::kUnexpectedEnd, kUnexpectedEndID);
    const int nDataStart = GetOffset();
    const int nDataEnd = nDataStart + static_cast<int>(nLength);
    TrackReadState* pState = StateOf(pTrack);
    if (nType == CMidiMetaEvent::kEndOfTrack) {
        if (pState)
            CloseChunkNotes(*pState, nTime);
        else
            CloseOpenNotes(pTrack, nTime);
        // The grid reaches the end, so that a track of no events keeps its length.
        if (m_bCapReached || !GetMeasureEndingAt(nTime, pTrack))
            return true;
        pTrack->SetEOT(nTime);
        if (pState && pState->pMusicTrack)
            pState->pMusicTrack->SetEOT(nTime);
        if (pState)
            pState->bEndOfTrack = true;
        SetOffset(nDataEnd);
        return true;
    }
    CMidiTrackEvent* pNew = CreateMidiEventAs<CMidiMetaEvent>(MidiEventRoad::kFileRead, CMidiObject::kNoID,
                                                              CMidiTrackEvent::kMeta, nType, "ReadMetaEvent");
    if (!pNew)
        return Fail(MidiFileError::kEventData, 0);
    // The length of the measures a time signature makes, from its own bytes, before it is placed.
    int64_t nSignatureLength = -1;
    if (nType == CMidiMetaEvent::kTimeSignature && nLength >= 4) {
        const uint8_t* pBytes = GetData() + nDataStart;
        const int nPower = std::min<int>(pBytes[1], CMidiTimeSignature::kMaxDenominatorPower);
        nSignatureLength = (int64_t(pBytes[0]) * m_pTarget->GetDivision() * 4) >> nPower;
    }
    // A name takes its instrument before it is placed: the orderings put a name of no instrument
    // before the channel messages of its time.
    CMidiInstrument* pNamed = nullptr;
    if (nType == CMidiMetaEvent::kInstrumentName && pState && pState->nChannel <= 15) {
        pNamed = GetInstrument(pState->nChannel);
        static_cast<CMidiInstrumentNameText*>(pNew)->SetInstrument(pNamed);
    }
    // A name with an instrument writes its own channel prefix: the one that stood right before it
    // is that prefix, and kept as well it would be written twice, once more on every save. The
    // name takes the id of the prefix it replaces, as it takes the next one where a file names
    // the instrument without a prefix, so that a save leaves the ids of what follows alone.
    const bool bReplacesPrefix = pNamed && m_pPrefixBefore && m_pPrefixBefore->GetAbsTime() == nTime;
    pNew->SetID(bReplacesPrefix ? m_pPrefixBefore->GetID() : GenID());
    if (!AddEventLogic(nTime, pTrack, pNew, nSignatureLength)) {
        delete pNew;
        return true;
    }
    if (bReplacesPrefix) {
        DiscardPlaced(m_pPrefixBefore);
        m_pPrefixBefore = nullptr;
    }
    auto* pMeta = static_cast<CMidiMetaEvent*>(pNew);
    const CString strNamedBefore = pNamed ? pNamed->GetName() : CString();
    if (nLength > 0 && !pMeta->Read(static_cast<int>(nLength), *this)) {
        DiscardPlaced(pNew);
        return Fail(MidiFileError::kEventData, 0);
    }
    if (pNamed && pState) {
        if (pState->nNamesTime != nTime)
            pState->names.clear();
        pState->nNamesTime = nTime;
        pState->names.push_back({static_cast<CMidiInstrumentNameText*>(pNew), strNamedBefore, nLength > 0});
    }
    if (nType == CMidiMetaEvent::kChannelPrefix && pState) {
        pState->nChannel = static_cast<uint8_t>(static_cast<CMidiMetaNumber*>(pNew)->GetValue() & 0xFF);
        pState->pChannelPrefix = pNew;
    }
    if (GetOffset() < nDataEnd)
        SetOffset(nDataEnd);
    pEvent = pNew;
    return true;
}

bool CMidiFileReader::ReadSysExEvent(int64_t nTime, uint8_t nStatus, CMidiTrackEvent*& pEvent, CMidiTrack* pTrack)
{
    pEvent = nullptr;
    const int64_t nLength = ReadChunkVariableLength(m_nChunkEnd);
    if (nLength < 0 || nLength > m_nChunkEnd - GetOffset())
        return Fail(MidiFileError::kUnexpectedEnd, kUnexpectedEndID);
    const int nDataEnd = GetOffset() + static_cast<int>(nLength);
    CMidiSysExEvent* pNew =
        CreateMidiEventAs<CMidiSysExEvent>(MidiEventRoad::kFileRead, GenID(), nStatus, 0, "ReadSysExEvent");
    if (!pNew)
        return Fail(MidiFileError::kEventData, 0);
    if (!AddEventLogic(nTime, pTrack, pNew)) {
        delete pNew;
        return true;
    }
    if (!pNew->Read(static_cast<int>(nLength), *this)) {
        DiscardPlaced(pNew);
        return Fail(MidiFileError::kEventData, 0);
    }
    if (GetOffset() < nDataEnd)
        SetOffset(nDataEnd);
    pEvent = pNew;
    return true;
}

CMidiMeasure* CMidiFileReader::GetMeasureForTime(int64_t nTime, CMidiTrack* pTrack)
{
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    if (!pPart || nTime < 0)
        return nullptr;
    TrackReadState* pState = StateOf(pTrack);
    if (pState) {
        const TrackReadState::FoundMeasure& found = pState->found;
        if (found.pTrack == pTrack && found.nGridChanges == m_nGridChanges && nTime >= found.nStart
            && nTime < found.nEnd) {
            pState->pSystem = found.pSystem;
            return found.pMeasure;
        }
    }
    CMidiSystem* pSystem = pState ? pState->pSystem : nullptr;
    // From the track's last system, back or on: a note that ends on the barline before it asks
    // for the tick before, and a walk from the first system at every such end made a read of
    // many short measures quadratic. A time past the last system's start (the notes a dropped
    // track closes at its end) goes there at once, not over every system the grid holds.
    CMidiSystem* pLast = pPart->GetLastSystem();
    if (pLast && nTime >= pLast->GetStartTime()) {
        pSystem = pLast;
    } else {
        while (pSystem && nTime < pSystem->GetStartTime())
            pSystem = pSystem->GetPrevSystem();
        if (!pSystem)
            pSystem = pPart->GetFirstSystem();
    }
    // Each system starts where the one before it ends.
    while (pSystem && nTime >= pSystem->GetEndTime())
        pSystem = pSystem->GetNextSystem();
    while (!pSystem) {
        // A system makes a measure for every track, out of the read's work.
        const int64_t nCost = std::max(1, pPart->GetNumTracks(false));
        if (pPart->GetNumSystems() >= kMaxSystems || nCost > WorkLeft()) {
            m_bCapReached = true;
            return nullptr;
        }
        m_nWorkDone += nCost;
        CMidiSystem* pLast = pPart->GetLastSystem();
        CMidiSystem* pNew = pPart->AppendNewSystem(true);
        // A new system starts where the last ends; only another meter needs setting.
        if (pLast && !(pNew->GetSignature() == pLast->GetSignature()))
            pNew->SetSignature(pLast->GetSignature());
        if (pNew->GetMeasureDuration() <= 0) {
            // A signature that makes measures of no length would never reach the time.
            Fail(MidiFileError::kUnexpectedEnd, kUnexpectedEndID);
            return nullptr;
        }
        if (nTime < pNew->GetStartTime() + pNew->GetMeasureDuration())
            pSystem = pNew;
    }
    CMidiMeasure* pMeasure = pSystem->GetMeasureByTrack(pTrack);
    if (pState) {
        pState->pSystem = pSystem;
        if (pMeasure)
            pState->found = {pTrack, pSystem, pMeasure, pSystem->GetStartTime(), pSystem->GetEndTime(), m_nGridChanges};
    }
    return pMeasure;
}

CMidiMeasure* CMidiFileReader::GetMeasureEndingAt(int64_t nTime, CMidiTrack* pTrack)
{
    CMidiMeasure* pBefore = nTime > 0 ? GetMeasureForTime(nTime - 1, pTrack) : nullptr;
    // The measure of the tick before is the one: it ends at the time or holds it as well (a second
    // search for the time would find it again at every note that ends inside a measure).
    if (pBefore && pBefore->GetSystem())
        return pBefore;
    return GetMeasureForTime(nTime, pTrack);
}

bool CMidiFileReader::AddEventLogic(int64_t nTime, CMidiTrack* pTrack, CMidiTrackEvent* pEvent,
                                    int64_t nSignatureLength)
{
    CMidiMeasure* pMeasure = GetMeasureForTime(nTime, pTrack);
    if (!pMeasure || !pMeasure->GetSystem())
        return false;
    int64_t nOffset = nTime - pMeasure->GetSystem()->GetStartTime();
    // Events of every track up to the signature's tick are placed already: a shorter measure
    // from the start of theirs would leave them past its end, where the next reading of the
    // written file finds them in other measures and in another order.
    if (pEvent->GetEventType() == CMidiTrackEvent::kMeta && pEvent->GetSubType() == CMidiMetaEvent::kTimeSignature
        && (nOffset > pMeasure->GetSystem()->GetMeasureDuration() / 2
            || (nOffset > 0 && nSignatureLength >= 0 && nSignatureLength <= nOffset))) {
        pMeasure = GetMeasureForTime(pMeasure->GetSystem()->GetEndTime(), pTrack);
        if (!pMeasure || !pMeasure->GetSystem())
            return false;
        nOffset = 0;
    }
    pEvent->SetTimes(nOffset, nOffset);
    if (!pMeasure->InsertEvent(pEvent))
        return false;
    CountKept(pMeasure->GetSystem()->GetStartTime() + nOffset);
    return true;
}

} // namespace vq
