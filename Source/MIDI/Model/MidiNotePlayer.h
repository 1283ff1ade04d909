#pragma once
// Sounds one note on its own, outside playback, when the user enters or clicks a note. The
// sound itself comes from the playback layer, which installs its preview output here; until
// one is installed a preview sounds nothing. The player also keeps the instrument a preview
// would use, so that a closing model takes it back.

#include <cstdint>

namespace vq {

class CMidi;
class CMidiInstrument;

// Where a preview note goes: the playback layer ends the sounding preview and plays the new
// one (with bNoTimer, until the next preview or a stop).
class IMidiNotePreview
{
public:
    virtual ~IMidiNotePreview() = default;
    virtual void PlayNote(int nPitch, int64_t nTicks, CMidiInstrument* pInstrument, bool bNoTimer) = 0;
};

class CMidiNotePlayer
{
public:
    // Plays a key for a length in ticks on an instrument (or none). A length below one tick
    // sounds nothing unless the note is held (bNoTimer).
    static void PlayNote(int nPitch, int64_t nTicks, CMidiInstrument* pInstrument, bool bNoTimer);
    // Installs the output previews go to and answers the one installed before.
    static IMidiNotePreview* SetPreview(IMidiNotePreview* pPreview);
    // The model closes: a preview on one of its instruments ends.
    static void OnCloseMidi(CMidi* pMidi);
    static CMidiInstrument* GetPreviewInstrument() { return m_pPreviewInstrument; }

private:
    static CMidiInstrument* m_pPreviewInstrument;
    static IMidiNotePreview* m_pPreview;
};

} // namespace vq
