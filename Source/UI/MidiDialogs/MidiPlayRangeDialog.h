#pragma once
// The modeless dialog that sets the range of measures to play. Until it is built it is never
// open, and what other code asks of it does nothing.

namespace vq {

class CMidi;

class CMidiPlayRangeDialog
{
public:
    // The dialog while it is open; never one yet.
    static inline CMidiPlayRangeDialog* m_pInstance = nullptr;

    // Shows the range of another MIDI model.
    void UpdateMidi(CMidi* pMidi);
    void OnClose();
};

} // namespace vq
