// One voice of a measure written as notation, from files mido writes and converted as the
// command converts them: lengths cut at beats into plain and dotted values joined by ties,
// rests filling the gaps, equal irregular lengths as tuplets, lyrics as syllables.

#include "Support/MidiNotation.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::test {
namespace {

TEST(Midi2ScoreWriteTest, WritesAVoiceAsPlainAndDottedValues)
{
    struct Case
    {
        const char* name;
        const char* tokens;
        // The first measure as NotationDump.h writes it.
        const char* expected;
    };
    const Case cases[] = {
        {"300 ticks are a half tied to an eighth", "time=4/4@0 track=Piano,0,0 n=0,300,60",
         "clef 1 v0: 0 3:60~ 2 5:60 5/2 r4."},
        {"a dotted quarter is one note", "time=4/4@0 track=Piano,0,0 n=60,180,60", "clef 1 v0: 0 r5 1/2 4.:60 2 r3"},
        {"a lyric inside a note cuts it", "time=4/4@0 track=Piano,0,0 n=0,240,60 lyric=0,la lyric=120,la~",
         "clef 1 v0: 0 4:60~ 'la'- 1 4:60 'la'  2 r3"},
        {"three notes of 80 ticks are a triplet",
         "time=4/4@0 track=Piano,0,0 n=0,80,60 n=80,80,62 n=160,80,64 n=240,240,65",
         "clef 1 v0: 0 4:60(3 2/3 4:62(3 4/3 4:64(3 2 3:65"},
        {"an empty measure is a whole-measure rest", "time=4/4@0 track=Piano,0,0 n=480,480,60", "clef 1 v0: 0 r2"},
        {"dotted quarters in 6/8", "time=6/8@0 track=Piano,0,0 n=0,180,67 n=180,180,69",
         "clef 1 v0: 0 4.:67 3/2 4.:69"},
        // Dotted values in a row are those values, not a triplet of the next longer plain one.
        {"dotted eighths in 6/8", "time=6/8@0 track=Piano,0,0 n=0,90,60 n=90,90,62 n=180,90,64 n=270,90,65",
         "clef 1 v0: 0 5.:60 3/4 5.:62 3/2 5.:64 9/4 5.:65"},
        {"dotted quarters in 9/8", "time=9/8@0 track=Piano,0,0 n=0,180,60 n=180,180,62 n=360,180,64",
         "clef 1 v0: 0 4.:60 3/2 4.:62 3 4.:64"},
        {"dotted quarters in 12/8", "time=12/8@0 track=Piano,0,0 n=0,180,60 n=180,180,62 n=360,180,64 n=540,180,65",
         "clef 1 v0: 0 4.:60 3/2 4.:62 3 4.:64 9/2 4.:65"},
        {"dotted eighths in 3/4", "time=3/4@0 track=Piano,0,0 n=0,90,60 n=90,90,62 n=180,90,64 n=270,90,65",
         "clef 1 v0: 0 5.:60 3/4 5.:62 3/2 5.:64 9/4 5.:65"},
        {"five quarters in 5/4 are a whole tied to a quarter", "time=5/4@0 track=Piano,0,0 n=0,600,60",
         "clef 1 v0: 0 2:60~ 4 4:60"},
        {"words, hyphens and extenders",
         "time=4/4@0 track=Piano,0,0 n=0,120,60 n=120,120,62 n=240,240,64 lyric=0,Ah lyric=120,men~ lyric=240,",
         "clef 1 v0: 0 4:60 'Ah'- 1 4:62 'men'_ 2 3:64 '_' "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidiNotation notation;
        ASSERT_TRUE(notation.ReadNotes("write", std::string("div=120 ") + c.tokens));
        ASSERT_EQ(notation.Convert(), 1);
        const std::string notes = notation.Notation();
        EXPECT_EQ(notes.substr(0, notes.find('\n')), c.expected);
    }
}

// A group shorter than its ratio's count is no tuplet: its notes are written as the values their
// lengths cut into.
TEST(Midi2ScoreWriteTest, TwoTripletLengthsBeforeAQuarterAreNoTuplet)
{
    MidiNotation notation;
    ASSERT_TRUE(notation.ReadNotes("pair", "div=120 time=4/4@0 track=Piano,0,0 n=0,80,60 n=80,80,62 n=160,120,64"));
    ASSERT_EQ(notation.Convert(), 1);
    const std::string notes = notation.Notation();
    EXPECT_EQ(notes.find('('), std::string::npos) << notes;
    EXPECT_NE(notes.find(" 4:64 "), std::string::npos) << notes;
}

} // namespace
} // namespace vq::test
