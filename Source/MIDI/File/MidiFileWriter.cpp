/*
 * Builds the file in one buffer from back to front: the track events are written first, behind a
 * gap left for the headers, and the headers are filled in once the counts and lengths are known.
 * WriteToMemory sets the order: WriteMidi, then WriteMidiHeader, then WriteRMIHeader for a RIFF
 * file. The steps share the buffer's offset, one record a chunk with its place, length and last
 * time, and the sum of the chunk bytes. Events go through WriteTrackEvent, which turns absolute
 * times into deltas against the chunk's record.
 */
#include "MIDI/File/MidiFileWriter.h"

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiFlatIterator.h"
#include "MIDI/Walk/MidiTrackIterator.h"

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kWriterRiffTag = 0x52494646; // "RIFF"
constexpr uint32_t kWriterRmidTag = 0x524D4944; // "RMID"
constexpr uint32_t kWriterDataTag = 0x64617461; // "data"
constexpr int kChunkRoom = 1024;

// A continuation of a tie chain sounds on from the note written before it.
bool ContinuesTie(CMidiNote* pNote, CMidiSystem* pPrevSystem)
{
    const CMidiNote* pPrev = pNote->GetPrevTiedNote();
    if (!pPrev)
        return false;
    const CMidiMeasure* pMeasure = pPrev->GetMeasure();
    return pMeasure == pNote->GetMeasure()
           || (pMeasure && pMeasure->GetSystem() && pMeasure->GetSystem() == pPrevSystem);
}

void RemoveTie(std::vector<CMidiNote*>& ties, CMidiNote* pNote)
{
    auto it = std::find(ties.begin(), ties.end(), pNote);
    if (it != ties.end())
        ties.erase(it);
}

} // namespace

CMidiFileWriter::CMidiFileWriter(CMidi* pSource) : CMidiFileHelper(CString()), m_pSource(pSource) {}

// An explicit 0, 1 or 2 is taken as it is; other values, kDocumentFormat among them, let the
// document decide.
int CMidiFileWriter::ChooseFormat(int nFormat) const
{
    if (nFormat >= 0 && nFormat <= 2)
        return nFormat;
    if (!m_pSource)
        return 1;
    if (m_pSource->GetNumParts() >= 2) {
        bool bOnlyTempoTracks = true;
        for (int p = 0; p < m_pSource->GetNumParts() && bOnlyTempoTracks; ++p)
            bOnlyTempoTracks = m_pSource->GetPart(p)->GetNumTracks(true) == 0;
        // Independent tracks, one a part: format 1 would keep only the first part's.
        if (bOnlyTempoTracks)
            return 2;
    }
    return m_pSource->IsSplitDone() ? 1 : 0;
}

bool CMidiFileWriter::WriteToMemory(MidiTimeType nType, bool bRMI, int nFormat)
{
    m_nTimeType = nType;
    m_nHeaderOffset = bRMI ? kRiffHeaderSize : 0;
    m_nTrackBytes = 0;
    m_records.clear();
    m_nFormat = ChooseFormat(nFormat);
    // The order matters: the MIDI header holds the number of records and the RIFF header the sum
    // of track bytes, and both exist only after WriteMidi.
    if (!WriteMidi() || !WriteMidiHeader())
        return false;
    return !bRMI || WriteRMIHeader();
}

bool CMidiFileWriter::WriteToMIDIFile(MidiTimeType nType, const CString& strPath, int nFormat)
{
    SetPath(strPath);
    // SaveFile is reached only when the whole file stands in memory, so a failed build saves
    // nothing.
    return WriteToMemory(nType, false, nFormat) && SaveFile(true);
}

bool CMidiFileWriter::WriteToRMIFile(MidiTimeType nType, const CString& strPath, int nFormat)
{
    SetPath(strPath);
    return WriteToMemory(nType, true, nFormat) && SaveFile(true);
}

bool CMidiFileWriter::WriteMidi()
{
    if (!m_pSource)
        return false;
    SetOffset(0);
    SpaceAfterPointer(std::max(kChunkRoom, m_nHeaderOffset + kHeaderChunkSize));
    SetOffset(m_nHeaderOffset + kHeaderChunkSize);
    // The walk needs the events in the order of the times being written. Failures from here on are
    // carried in bOK instead of returned, so that the play-time order is restored below in either
    // case.
    if (m_nTimeType == kMidiDisplayTime)
        m_pSource->SortByTime(kMidiDisplayTime);
    bool bOK = true;
    if (m_nFormat == 0) {
        bOK = WriteMidi0();
    } else if (m_nFormat == 2) {
        for (int p = 0; p < m_pSource->GetNumParts() && bOK; ++p) {
            CMidiPart* pPart = m_pSource->GetPart(p);
            // A part without tracks gets no chunk, so the chunk index is the next free record and
            // not the part's number.
            if (pPart->GetNumTracks(false) > 0)
                bOK = WriteTrack(static_cast<int>(m_records.size()), pPart->GetTrack(0));
        }
        bOK = bOK && WriteTrackHeaders();
    } else {
        bOK = WriteAllTracks() && WriteTrackHeaders();
    }
    if (m_nTimeType == kMidiDisplayTime)
        m_pSource->SortByTime(kMidiPlayTime);
    if (bOK)
        Realloc(m_nHeaderOffset + kHeaderChunkSize + m_nTrackBytes);
    return bOK;
}

bool CMidiFileWriter::WriteAllTracks()
{
    // The tempo track takes chunk 0. Without one the records are still empty, and the first track
    // of the parts gets index 0.
    if (CMidiTrack* pTempo = m_pSource->GetTempoTrack()) {
        if (!WriteTrack(0, pTempo))
            return false;
    }
    for (int p = 0; p < m_pSource->GetNumParts(); ++p) {
        CMidiPart* pPart = m_pSource->GetPart(p);
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned>(t));
            if (pTrack->IsTempoTrack())
                continue;
            if (!WriteTrack(static_cast<int>(m_records.size()), pTrack))
                return false;
        }
    }
    return true;
}

bool CMidiFileWriter::WriteMidiHeader()
{
    SetOffset(m_nHeaderOffset);
    const int64_t nDivision = m_pSource ? m_pSource->GetDivision() : 0;
    WriteDWORDAsMotorola(kHeaderTag);
    // The header's data length: three 16-bit words for format, number of chunks and division.
    WriteDWORDAsMotorola(6);
    WriteWORDAsMotorola(static_cast<uint16_t>(m_nFormat));
    WriteWORDAsMotorola(static_cast<uint16_t>(m_records.size()));
    WriteWORDAsMotorola(static_cast<uint16_t>(std::clamp<int64_t>(nDivision, 0, 0xFFFF)));
    return true;
}

bool CMidiFileWriter::WriteRMIHeader()
{
    SetOffset(0);
    WriteDWORDAsMotorola(kWriterRiffTag);
    // RIFF sizes are little-endian, unlike the tags and all MIDI numbers. This one counts what
    // follows it: 4 bytes of "RMID", 8 of the data chunk's header and 14 of the MIDI header, 26
    // beside the tracks. With 100 track bytes the two sizes are 126 and 114.
    WriteDWORDAsIntel(static_cast<uint32_t>(m_nTrackBytes + 26));
    WriteDWORDAsMotorola(kWriterRmidTag);
    WriteDWORDAsMotorola(kWriterDataTag);
    WriteDWORDAsIntel(static_cast<uint32_t>(m_nTrackBytes + 14));
    return true;
}

// Opens a chunk at the current offset. The fresh record starts at time 0, so the first delta
// counts from the start of the song, and the 8 bytes skipped are for the tag and the length that
// WriteTrackHeaders fills in.
void CMidiFileWriter::StartChunk(int nIndex)
{
    if (static_cast<int>(m_records.size()) < nIndex + 1)
        m_records.resize(static_cast<size_t>(nIndex) + 1);
    m_records[static_cast<size_t>(nIndex)] = TrackRecord{};
    m_records[static_cast<size_t>(nIndex)].nHeaderOffset = GetOffset();
    SpaceAfterPointer(kChunkRoom);
    SetOffset(GetOffset() + 8);
}

// Ends the notes still sounding at the given time and forgets them, so that they are not ended
// again at the next break of the walk.
bool CMidiFileWriter::WriteTieEnds(int nIndex, std::vector<CMidiNote*>& ties, int64_t nTime)
{
    for (CMidiNote* pNote : ties) {
        if (CMidiDurationEndEvent* pEnd = pNote->GetTiedEnd()) {
            if (!WriteTrackEvent(nIndex, pEnd, nTime))
                return false;
        }
    }
    ties.clear();
    return true;
}

bool CMidiFileWriter::WriteTrack(int nIndex, CMidiTrack* pTrack)
{
    if (!pTrack)
        return false;
    StartChunk(nIndex);
    m_ties.assign(1, {});
    std::vector<CMidiNote*>& ties = m_ties.front();
    CMidiTrackIterator it(true, pTrack, pTrack->GetPart() ? pTrack->GetPart()->GetPlaybackOrder() : nullptr, true);
    it.Reset(m_nTimeType, -1);
    // The end of track goes last and once, also where a repeat passes it before later events.
    CMidiTrackEvent* pEOT = nullptr;
    int64_t nEOTTime = 0;
    while (it.MoveNext()) {
        const int64_t nTime = it.GetCurrentAbsTime(m_nTimeType);
        CMidiTrackEvent* pEvent = it.GetLocation().GetEvent();
        // A step without an event marks a break in the walk, where held notes must not sound on.
        if (!pEvent) {
            if (!WriteTieEnds(nIndex, ties, nTime))
                return false;
            continue;
        }
        if (!pEvent->IsEventVisible(m_nTimeType))
            continue;
        if (MidiEventCast<CMidiMetaEOT>(pEvent)) {
            pEOT = pEvent;
            nEOTTime = nTime;
            continue;
        }
        if (auto* pNote = MidiEventCast<CMidiNote>(pEvent)) {
            if (ContinuesTie(pNote, it.GetPrevSystem()))
                continue;
            // Listed under the first note of its chain, also when the walk entered the chain in
            // the middle, since the end event below looks it up by that same note.
            ties.push_back(pNote->GetFirstTiedNote());
        } else if (auto* pEnd = MidiEventCast<CMidiDurationEndEvent>(pEvent)) {
            if (auto* pOwner = MidiEventCast<CMidiNote>(pEnd->GetOwner()))
                RemoveTie(ties, pOwner->GetFirstTiedNote());
        }
        if (!WriteTrackEvent(nIndex, pEvent, nTime))
            return false;
    }
    TrackRecord& record = m_records[static_cast<size_t>(nIndex)];
    // With an end of track met at 1920 on the first pass and a last event at 3840 after the
    // repeat, the end is written at 3840.
    const int64_t nEnd = std::max(nEOTTime, record.nLastTime);
    if (pEOT ? !WriteTrackEvent(nIndex, pEOT, nEnd) : !WriteEndOfTrack(nIndex, nEnd))
        return false;
    // The record's length leaves out the chunk's own header, as the file format wants it; the sum
    // for the whole file adds those 8 bytes.
    m_nTrackBytes += m_records[static_cast<size_t>(nIndex)].nLength + 8;
    return true;
}

// Merges the tracks of all parts into chunk 0. It fills in the chunk header itself, which
// WriteMidi does for the other formats.
bool CMidiFileWriter::WriteMidi0()
{
    std::vector<CMidiTrack*> tracks;
    if (CMidiTrack* pTempo = m_pSource->GetTempoTrack())
        tracks.push_back(pTempo);
    for (int p = 0; p < m_pSource->GetNumParts(); ++p) {
        CMidiPart* pPart = m_pSource->GetPart(p);
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned>(t));
            if (!pTrack->IsTempoTrack())
                tracks.push_back(pTrack);
        }
    }
    StartChunk(0);
    // One list a part, so that a break in one part ends only that part's notes. There is at least
    // one list, which also takes events without a part.
    m_ties.assign(static_cast<size_t>(std::max(m_pSource->GetNumParts(), 1)), {});
    CMidiFlatIterator it(true, tracks, true);
    it.Reset(m_nTimeType, -1);
    CMidiTrackEvent* pLastEOT = nullptr;
    int64_t nLastEOTTime = 0;
    while (it.MoveNext()) {
        const int64_t nTime = it.GetCurrentAbsTime(m_nTimeType);
        const CMidiLocation& location = it.GetLocation();
        CMidiPart* pPart = location.GetPart();
        const size_t nPart = pPart ? static_cast<size_t>(std::clamp(pPart->GetIndex(), 0, int(m_ties.size()) - 1)) : 0;
        std::vector<CMidiNote*>& ties = m_ties[nPart];
        CMidiTrackEvent* pEvent = location.GetEvent();
        if (!pEvent) {
            if (!WriteTieEnds(0, ties, nTime))
                return false;
            continue;
        }
        if (!pEvent->IsEventVisible(m_nTimeType))
            continue;
        if (MidiEventCast<CMidiMetaEOT>(pEvent)) {
            // The merged tracks may each bring an end of track, but a chunk can hold only one, at
            // its end; the last one met is kept.
            pLastEOT = pEvent;
            nLastEOTTime = nTime;
            continue;
        }
        if (auto* pNote = MidiEventCast<CMidiNote>(pEvent)) {
            if (ContinuesTie(pNote, it.Front() ? it.Front()->GetPrevSystem() : nullptr))
                continue;
            ties.push_back(pNote->GetFirstTiedNote());
        } else if (auto* pEnd = MidiEventCast<CMidiDurationEndEvent>(pEvent)) {
            if (auto* pOwner = MidiEventCast<CMidiNote>(pEnd->GetOwner()))
                RemoveTie(ties, pOwner->GetFirstTiedNote());
        }
        if (!WriteTrackEvent(0, pEvent, nTime))
            return false;
    }
    TrackRecord& record = m_records.front();
    const int64_t nEnd = std::max(nLastEOTTime, record.nLastTime);
    if (pLastEOT ? !WriteTrackEvent(0, pLastEOT, nEnd) : !WriteEndOfTrack(0, nEnd))
        return false;
    m_nTrackBytes += m_records.front().nLength + 8;
    return WriteTrackHeaders();
}

bool CMidiFileWriter::WriteEndOfTrack(int nIndex, int64_t nTime)
{
    TrackRecord& record = m_records[static_cast<size_t>(nIndex)];
    const int nStart = GetOffset();
    if (!WriteVariableLength(std::max<int64_t>(nTime - record.nLastTime, 0)))
        return false;
    // Meta event 2F with a data length of 0.
    const uint8_t end[3] = {0xFF, 0x2F, 0x00};
    WriteBytes(3, end);
    record.nLastTime = nTime;
    record.nLastStatus = 0xFF;
    record.nLength += GetOffset() - nStart;
    return true;
}

bool CMidiFileWriter::WriteTrackEvent(int nIndex, CMidiTrackEvent* pEvent, int64_t nTime)
{
    if (!pEvent || nIndex < 0 || nIndex >= static_cast<int>(m_records.size()))
        return false;
    // A hidden event counts as success and leaves the record's time alone, so the next delta spans
    // it.
    if (!pEvent->IsEventVisible(m_nTimeType))
        return true;
    TrackRecord& record = m_records[static_cast<size_t>(nIndex)];
    const int nStart = GetOffset();
    int64_t nDelta = nTime - record.nLastTime;
    if (nDelta < 1)
        nDelta = 0;
    if (!WriteVariableLength(nDelta) || !pEvent->Write(*this, m_nTimeType))
        return false;
    record.nLastTime = nTime;
    record.nLastStatus = static_cast<uint8_t>(pEvent->GetStatus(0) & 0xFF);
    // The length covers the delta as well as the message: a delta of 480 takes two bytes, 83 60,
    // and a three-byte note-on after it makes 5.
    record.nLength += GetOffset() - nStart;
    return true;
}

bool CMidiFileWriter::WriteTrackHeaders()
{
    // The offset jumps back to each chunk's reserved header and is put back behind the last event
    // afterwards.
    const int nEnd = GetOffset();
    for (const TrackRecord& record : m_records) {
        SetOffset(record.nHeaderOffset);
        WriteDWORDAsMotorola(kTrackTag);
        WriteDWORDAsMotorola(static_cast<uint32_t>(record.nLength));
    }
    SetOffset(nEnd);
    return true;
}

} // namespace vq
