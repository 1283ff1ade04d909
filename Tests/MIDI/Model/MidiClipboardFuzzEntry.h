#pragma once
// The entry point through which arbitrary bytes reach the MIDI clipboard: libFuzzer calls it for
// every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Eight bytes of request, then a Standard MIDI File. The request: byte 0 the paste mode (bits 0
// and 1), all into one track (bit 2), into new tracks (bit 3), a track copy instead of a part
// copy (bit 4), a cut instead of a copy (bit 5), and with bit 6 the rest is no file but the text
// every kind of event parameter is given; byte 1 the repetitions (1 to 4, a million with bit 7);
// bytes 2 and 3 the paste time in ticks (big-endian); byte 4 the target track index (signed);
// bytes 5 and 6 the first system flagged to copy and how many; byte 7 the tracks flagged (a bit a
// track). The file is read, the flagged events copied or cut and pasted into its part. False when
// an invariant broke: a failed paste changed the model, undo did not give the model's file back,
// a pasted model does not write or its file does not read; a parameter that took a text holds a
// value outside its bounds, or bytes whose text does not give them back.
bool FuzzMidiClipboard(const uint8_t* pData, size_t nSize);

} // namespace vq::test
