#pragma once
// The playback console: a floating window that controls the playback of one MIDI model. Until
// it is built there is never one, and what other code asks of it does nothing.

#include <cstdint>

namespace vq {

class CDocument;
class CObject;

class CMidiConsole
{
public:
    // The one console while it is open; never one yet.
    static inline CMidiConsole* m_pInstance = nullptr;

    // A change of a document (null: of the program, such as its devices) that the console shows.
    static void UpdateData(CDocument* pDocument, int64_t lHint, CObject* pHint);
};

} // namespace vq
