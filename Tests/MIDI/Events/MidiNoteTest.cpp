/*
 * Compares the readable names of single pitches with a table; the octave is the pitch divided by
 * 12, counted from 0, so 60 reads C-5 and 127 reads G-10.
 */
#include "MIDI/Events/MidiNote.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(MidiNoteName, NamesEveryStepWithItsOctave)
{
    struct Case
    {
        int nNote;
        const char* pszName;
    };
    const Case cases[] = {
        {0, "C-0"},  {1, "C#-0"},  {4, "E-0"},  {5, "F-0"},  {6, "F#-0"}, {10, "A#-0"}, {11, "B-0"},    {59, "B-4"},
        {60, "C-5"}, {61, "C#-5"}, {64, "E-5"}, {65, "F-5"}, {69, "A-5"}, {70, "A#-5"}, {126, "F#-10"}, {127, "G-10"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CMidiNote::GetReadableNote(c.nNote).GetString(), c.pszName) << "note " << c.nNote;
}

} // namespace
} // namespace vq
