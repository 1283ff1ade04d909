#pragma once
// The playback console: a floating window that controls the playback of one MIDI model. Until
// it is built the program never opens one, and what other code asks of it does nothing; the
// frames that hand it over between documents already ask what it will answer.

#include <cstdint>

namespace vq {

class CDocument;
class CMidi;
class CObject;

class CMidiConsole
{
public:
    // The one console while it is open; the program makes none yet.
    static inline CMidiConsole* m_pInstance = nullptr;

    // A change of a document (null: of the program, such as its devices) that the console shows.
    static void UpdateData(CDocument* pDocument, int64_t lHint, CObject* pHint);

    CMidi* GetMidi() const { return m_pMidi; }
    bool IsVisible() const { return m_bVisible; }
    void Close();
    // A channel strip's lock was cleared.
    void OnChannelUnlocked() {}

    CMidi* m_pMidi = nullptr;
    bool m_bVisible = false;
    // The console moves to the document whose MIDI window becomes active.
    bool m_bFollowActiveDocument = true;
    // Closing the console offers to convert its MIDI document into notation.
    bool m_bAskConvertOnClose = false;
};

} // namespace vq
