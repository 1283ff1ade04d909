#pragma once
// Lets the user hear a note once, as when it is entered: its MIDI note's key for half its
// length on its instrument, through the note player. A note without a MIDI note sounds nothing.

namespace vq {

class CNoteBaseChunk;

void PlaySelf(const CNoteBaseChunk& note);

} // namespace vq
