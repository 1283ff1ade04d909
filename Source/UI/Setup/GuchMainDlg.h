#pragma once
// The guitar-chord dialog. The thin form holds only the chord it remembers between uses,
// which start-up marks as unset; the dialog itself comes with the chord library editors.

#include "Score/Symbols/Guitar/GuitarChordChunk.h"

namespace vq {

class CGuchMainDlg
{
public:
    // The addition text that marks the remembered chord as not chosen yet.
    static constexpr const char* kUnsetMark = "undefined";

    // The chord last shown by the dialog since the program started.
    static CGuitarChordChunk m_lastguch;

    // Marks the remembered chord as not chosen yet.
    static void MarkLastChordUnset();
};

} // namespace vq
