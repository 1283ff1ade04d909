#pragma once
// Sounds one note on its own, outside playback, when the user enters or clicks a note. Until the
// playback controller exists no preview sounds: the player only keeps the instrument a preview
// would use, so that a closing model takes it back.

namespace vq {

class CMidi;
class CMidiInstrument;

class CMidiNotePlayer
{
public:
    // The model closes: a preview on one of its instruments ends.
    static void OnCloseMidi(CMidi* pMidi);
    static CMidiInstrument* GetPreviewInstrument() { return m_pPreviewInstrument; }

private:
    static CMidiInstrument* m_pPreviewInstrument;
};

} // namespace vq
