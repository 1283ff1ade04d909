#pragma once
// Writes a MIDI document as a Standard MIDI File, bare or inside a RIFF "RMID" file. Tracks are
// written as they are played: each part's repeats and jumps unfolded, tied notes as one note, the
// notes still sounding ended at a jump. The whole file is built in memory in one pass; room is
// kept for the headers and the chunk lengths are filled in after the events. Every message
// carries its status byte: there is no running status.

#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/File/MidiFileHelper.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMidi;
class CMidiNote;
class CMidiTrack;

class CMidiFileWriter : public CMidiFileHelper
{
public:
    // The format the document gives: 1 when it is split into tracks, else 0; 2 for a document of
    // several parts none of which has a track besides its tempo track (a format-2 file's).
    static constexpr int kDocumentFormat = -1;
    static constexpr int kRiffHeaderSize = 20;
    static constexpr int kHeaderChunkSize = 14;

    struct TrackRecord
    {
        int32_t nHeaderOffset = 0;
        uint8_t nLastStatus = 0;
        int64_t nLastTime = 0;
        int32_t nLength = 0;
    };

    explicit CMidiFileWriter(CMidi* pSource);

    bool WriteToMIDIFile(MidiTimeType nType, const CString& strPath, int nFormat = kDocumentFormat);
    bool WriteToRMIFile(MidiTimeType nType, const CString& strPath, int nFormat = kDocumentFormat);
    // The file's bytes into the buffer only (GetData, GetLength).
    bool WriteToMemory(MidiTimeType nType, bool bRMI, int nFormat = kDocumentFormat);

    bool WriteMidi();
    bool WriteMidiHeader();
    bool WriteRMIHeader();
    bool WriteMidi0();
    bool WriteAllTracks();
    bool WriteTrack(int nIndex, CMidiTrack* pTrack);
    bool WriteTrackEvent(int nIndex, CMidiTrackEvent* pEvent, int64_t nTime);
    bool WriteTrackHeaders();

    // The format of the last file written.
    int GetFormat() const { return m_nFormat; }
    int GetNumChunks() const { return static_cast<int>(m_records.size()); }

private:
    int ChooseFormat(int nFormat) const;
    void StartChunk(int nIndex);
    // A chunk that met no end of track gets one, so that every chunk is a complete track.
    bool WriteEndOfTrack(int nIndex, int64_t nTime);
    bool WriteTieEnds(int nIndex, std::vector<CMidiNote*>& ties, int64_t nTime);

    CMidi* m_pSource;
    MidiTimeType m_nTimeType = kMidiPlayTime;
    int32_t m_nHeaderOffset = 0;
    int32_t m_nTrackBytes = 0;
    std::vector<TrackRecord> m_records;
    std::vector<std::vector<CMidiNote*>> m_ties;
    int m_nFormat = 1;
};

} // namespace vq
