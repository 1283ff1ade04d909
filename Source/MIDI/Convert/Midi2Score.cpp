#include "MIDI/Convert/Midi2Score.h"

#include <algorithm>

namespace vq {

namespace {

struct Spelling
{
    signed char step;
    unsigned char accidental;
};

constexpr int kColumns = 15;
constexpr int kNoKeyColumn = 7;
constexpr int kKeySharps = 128;
constexpr int kKeyFlats = 32;

// Letters C to B as steps, and the accidentals.
enum : signed char
{
    C,
    D,
    E,
    F,
    G,
    A,
    B
};
constexpr unsigned char o = CMidi2Score::kNone;
constexpr unsigned char s = CMidi2Score::kSharp;
constexpr unsigned char x = CMidi2Score::kDoubleSharp;
constexpr unsigned char f = CMidi2Score::kFlat;
constexpr unsigned char ff = CMidi2Score::kDoubleFlat;

// By pitch class, then by key from 7 flats (column 0) over no key (7) to 7 sharps (14).
// clang-format off
constexpr Spelling kSpellings[12][kColumns] = {
    {{D, ff}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {B, s}, {C, o}, {B, s}, {B, s}},
    {{D, f}, {D, f}, {D, f}, {D, f}, {D, f}, {D, f}, {C, s}, {D, f}, {C, s}, {C, s}, {C, s}, {C, s}, {C, s}, {C, s}, {C, s}},
    {{E, ff}, {D, o}, {E, ff}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {C, x}, {D, o}},
    {{E, f}, {E, f}, {E, f}, {E, f}, {E, f}, {E, f}, {E, f}, {E, f}, {D, s}, {E, f}, {D, s}, {D, s}, {D, s}, {D, s}, {D, s}},
    {{F, f}, {F, f}, {F, f}, {E, o}, {F, f}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}},
    {{F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {E, s}, {F, o}, {E, s}, {E, s}, {E, s}},
    {{G, f}, {G, f}, {G, f}, {G, f}, {G, f}, {F, s}, {G, f}, {F, s}, {F, s}, {F, s}, {F, s}, {F, s}, {F, s}, {F, s}, {F, s}},
    {{G, o}, {A, ff}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {F, x}, {G, o}, {F, x}},
    {{A, f}, {A, f}, {A, f}, {A, f}, {A, f}, {A, f}, {A, f}, {G, s}, {A, f}, {G, s}, {G, s}, {G, s}, {G, s}, {G, s}, {G, s}},
    {{B, ff}, {B, ff}, {A, o}, {B, ff}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {G, x}},
    {{B, f}, {B, f}, {B, f}, {B, f}, {B, f}, {B, f}, {B, f}, {B, f}, {B, f}, {A, s}, {B, f}, {A, s}, {A, s}, {A, s}, {A, s}},
    {{C, f}, {C, f}, {C, f}, {C, f}, {B, o}, {C, f}, {B, o}, {B, o}, {B, o}, {B, o}, {B, o}, {B, o}, {B, o}, {B, o}, {B, o}},
};
// clang-format on

} // namespace

void CMidi2Score::GetMusicPitch(int nPitch, int nKeyKind, int nKeyCount, int& nOctave, int& nStep, int& nAccidental)
{
    const int count = std::clamp(nKeyCount, 0, kNoKeyColumn);
    int column = kNoKeyColumn;
    if (nKeyKind == kKeySharps)
        column += count;
    else if (nKeyKind == kKeyFlats)
        column -= count;
    const int pitch = std::max(nPitch, 0);
    const int pitchClass = pitch % 12;
    const Spelling& spelling = kSpellings[pitchClass][column];
    nStep = spelling.step;
    nAccidental = spelling.accidental;
    nOctave = pitch / 12;
    // The letter of a B sharp lies an octave below its pitch's, that of a C flat one above.
    if (pitchClass == 0 && spelling.step == B)
        --nOctave;
    else if (pitchClass == 11 && spelling.step == C)
        ++nOctave;
}

} // namespace vq
