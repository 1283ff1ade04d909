#pragma once
// The note of the MIDI model. So far only its naming of MIDI note numbers, which the pitch lists
// of the set-up dialogs share with the event list.

#include "Mac/MacMFC/String.h"

namespace vq {

class CMidiNote
{
public:
    // "C-5" for middle C (60), "C#-5" for 61: the letter, a sharp when there is one, and the
    // octave counted from 0 at note 0.
    static CString GetReadableNote(int nNote);
};

} // namespace vq
