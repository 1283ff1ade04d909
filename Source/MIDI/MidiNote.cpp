#include "MIDI/MidiNote.h"

namespace vq {

CString CMidiNote::GetReadableNote(int nNote)
{
    static constexpr char kLetters[] = "CDEFGAB";
    // Numbers outside 0-127 do not occur; a negative one must still not index before the letters.
    const int nOctave = nNote / 12;
    int nSemitone = nNote % 12;
    if (nSemitone < 0)
        nSemitone += 12;
    // From E on the sharps shift by one: E and F are neighbours without a black key.
    if (nSemitone >= 5)
        ++nSemitone;
    const bool bSharp = nSemitone % 2 != 0;
    const int nStep = nSemitone / 2;
    CString strNote;
    strNote.Format("%c%s-%d", kLetters[nStep], bSharp ? "#" : "", nOctave);
    return strNote;
}

} // namespace vq
