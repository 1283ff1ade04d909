#pragma once
// The audio export of a sound-font device: the document's MIDI written to a temporary Standard
// MIDI File and rendered offline by a FluidSynth player of its own, with the device's stored
// settings and the first soundfont of its list, into the output file. A ".raw" path (or one
// without extension) gets raw samples in FluidSynth's file format; any other extension the file
// type FluidSynth chooses for it (".wav", ".flac", ...).

#include "Mac/MacMFC/String.h"
#include "Playback/Export/AudioFileWriter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vq {

namespace fluid {
class MidiPlayer;
}

class CFluidSynthFileWriter : public CAudioFileWriter
{
public:
    // Once the MIDI has ended, the player plays on while voices sound; this much more sound ends
    // the render, so that a note that never ends does not render for ever.
    static constexpr double kSecondsAfterEnd = 5.0;
    // At most this many synthesiser threads, whatever the machine has.
    static constexpr int kMostCpuCores = 4;

    CFluidSynthFileWriter(uint32_t nSettingsPropertyId, uint32_t nSoundfontPropertyId, const CString& strOutputPath);
    ~CFluidSynthFileWriter() override;

    void SetMidFilePath(const CString& strPath) { m_strMidiPath = strPath; }
    const CString& GetMidFilePath() const { return m_strMidiPath; }
    const CString& GetOutputPath() const { return m_strOutputPath; }

    // Writes the document's MIDI into a new temporary file. False without a temporary folder or
    // a document, or when the document wrote nothing.
    bool OnStart(IPlaybackDocument* pDocument) override;
    // The render does not play the document: nothing to stop.
    bool OnEnd(IPlaybackDocument* pDocument) override;
    void ThreadProc(CProgressInterface* pProgress) override;

    // Renders the MIDI file into the output, which an old file there gives way to only once the
    // render is whole. False (the progress job cancelled, the old file as it was) when the render
    // could not start or be written whole; false too, silently, when the user cancelled (what
    // was rendered then replaces the old file).
    bool ConvertMidToRawFile(CProgressInterface* pProgress) const;
    std::unique_ptr<fluid::MidiPlayer> CreateMidiPlayer() const;

    // The temporary name with ".mid" when the name stays within 259 bytes.
    static CString MidiFileName(const CString& strTempName);
    // "raw" for a ".raw" path or one without extension, "auto" (by extension) for any other.
    static std::string FileTypeFor(const CString& strPath);

private:
    uint32_t m_nSettingsPropertyId;
    uint32_t m_nSoundfontPropertyId;
    CString m_strOutputPath;
    CString m_strMidiPath;
};

} // namespace vq
