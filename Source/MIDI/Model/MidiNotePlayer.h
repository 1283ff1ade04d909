#pragma once
// Sounds one note on its own, outside playback, when the user enters or clicks a note: the note
// is heard for its length on the instrument of its staff or track. The player fills one note and
// its end event for every preview and hands the note to the playback engine, which sends it and
// ends it after its length; the instrument manager lends the instrument a device and channel for
// the time the note sounds. With no engine installed a preview sounds nothing.

#include "Score/Symbols/Notes/DurationChunk.h"

#include <cstdint>

namespace vq {

class CMidi;
class CMidiDurationEndEvent;
class CMidiInstrument;
class CMidiNote;

// Sees every preview the player sounds, whether or not an engine plays it (the tests of the
// editing views record previews through it).
class IMidiNotePreview
{
public:
    virtual ~IMidiNotePreview() = default;
    virtual void PlayNote(int nPitch, int64_t nTicks, CMidiInstrument* pInstrument, bool bNoTimer) = 0;
    // The sounding preview is asked to end.
    virtual void StopNote() {}
};

class CMidiNotePlayer
{
public:
    // Ends the sounding preview and plays a key for a length in ticks on an instrument (or none,
    // which sends nothing). A length below one tick sounds nothing unless the note is held
    // (bNoTimer), which sounds until StopNote or the next preview.
    static void PlayNote(int nPitch, int64_t nTicks, CMidiInstrument* pInstrument, bool bNoTimer);
    // A notated value, at 120 ticks a quarter.
    static void PlayNote(int nPitch, ZAZ_DURATION nDuration, CMidiInstrument* pInstrument);
    // The note's pitch for its length on its instrument.
    static void PlayNote(const CMidiNote* pNote);
    // Ends the sounding preview (its note-off goes out).
    static void StopNote();
    // The engine ended a preview: the instrument gives back its device and channel.
    static void OnStopNote(CMidiNote* pNote);
    // The model closes: a preview on one of its instruments ends.
    static void OnCloseMidi(CMidi* pMidi);
    // An instrument goes: a preview on it ends first (a score's staves keep instruments of no
    // document, which go with the score before its model closes).
    static void OnInstrumentGone(CMidiInstrument* pInstrument);

    // Installs the observer of previews and answers the one installed before.
    static IMidiNotePreview* SetPreview(IMidiNotePreview* pPreview);
    // The instrument of the sounding preview, or null.
    static CMidiInstrument* GetPreviewInstrument();
    // The preview note and its end, made on first use; null before.
    static const CMidiNote* GetPlayedNote();

private:
    struct Preview;
    static Preview& ThePreview();
    static void Release(CMidiNote& note);

    static IMidiNotePreview* m_pPreview;
};

} // namespace vq
