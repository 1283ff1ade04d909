// The pitch speller: a MIDI pitch written under a key signature.

#include "MIDI/Convert/Midi2Score.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(Midi2ScoreTest, SpellsByKeyAndKeepsTheSoundAcrossTheOctaveBoundary)
{
    struct Case
    {
        const char* name;
        int pitch;
        int kind;
        int count;
        int octave;
        int step;
        int accidental;
    };
    constexpr int kSharps = 128;
    constexpr int kFlats = 32;
    const Case cases[] = {
        {"C sharp in two sharps", 61, kSharps, 2, 5, 0, CMidi2Score::kSharp},
        {"D flat in seven flats", 61, kFlats, 7, 5, 1, CMidi2Score::kFlat},
        {"D flat without a key", 61, 0, 0, 5, 1, CMidi2Score::kFlat},
        {"an unknown kind is no key", 61, 7, 2, 5, 1, CMidi2Score::kFlat},
        {"a count past seven counts seven", 62, kSharps, 9, 5, 1, CMidi2Score::kNone},
        {"double sharp in six sharps", 62, kSharps, 6, 5, 0, CMidi2Score::kDoubleSharp},
        {"double flat", 60, kFlats, 7, 5, 1, CMidi2Score::kDoubleFlat},
        // The letter of B sharp lies in the octave below, that of C flat in the one above.
        {"B sharp", 60, kSharps, 7, 4, 6, CMidi2Score::kSharp},
        {"C flat", 71, kFlats, 7, 6, 0, CMidi2Score::kFlat},
        {"B natural", 71, 0, 0, 5, 6, CMidi2Score::kNone},
    };
    for (const Case& c : cases) {
        int octave = -1;
        int step = -1;
        int accidental = -1;
        CMidi2Score::GetMusicPitch(c.pitch, c.kind, c.count, octave, step, accidental);
        EXPECT_EQ(octave, c.octave) << c.name;
        EXPECT_EQ(step, c.step) << c.name;
        EXPECT_EQ(accidental, c.accidental) << c.name;
    }
}

} // namespace
} // namespace vq
