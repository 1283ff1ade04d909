#pragma once
// MIDI-to-notation conversion. So far its pitch speller: the staff step and accidental a MIDI
// pitch is written with under a key signature, which the note symbols use when a sounding
// pitch is given to them.

namespace vq {

class CMidi2Score
{
public:
    // Accidental codes, the same that name flat and sharp key signatures.
    static constexpr int kDoubleFlat = 48;
    static constexpr int kFlat = 32;
    static constexpr int kNone = 0;
    static constexpr int kSharp = 128;
    static constexpr int kDoubleSharp = 192;

    // Spells nPitch under a key of nKeyCount sharps (kind 128) or flats (kind 32; any other
    // kind is no key, as is a count outside 0 to 7 beyond its clamp): step 0 (C) to 6 (B),
    // the accidental code and the octave (12 pitches each, octave 5 from middle C). A B sharp
    // or C flat takes the octave its letter lies in, so the spelling sounds the pitch.
    static void GetMusicPitch(int nPitch, int nKeyKind, int nKeyCount, int& nOctave, int& nStep, int& nAccidental);
};

} // namespace vq
