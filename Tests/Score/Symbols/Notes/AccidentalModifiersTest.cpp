/*
 * Checks a table of accidentals addressed by octave and letter, or by one letter pitch that is
 * octave * 7 + letter. The tests fill it, change single entries on copies, and read it back
 * through both kinds of address. They also pin how addresses outside the table wrap, and that
 * negative letter pitches read as no alteration.
 */
#include <climits>
#include <cstddef>

#include "Score/Symbols/Notes/AccidentalModifiers.h"

#include <gtest/gtest.h>

namespace {

using vq::CAccidentalModifiers;

// Every entry keeps every value from double flat to double sharp, whatever its neighbours hold,
// and two tables compare equal exactly when all their entries do.
TEST(AccidentalModifiersTest, EntriesHoldTheirValuesIndependently)
{
    // The index splits into octave i / 7 and letter i % 7. Entry 9 is octave 1, letter 2 and holds
    // kValues[4], which is 2; neighbouring entries differ.
    const int kValues[] = {-2, -1, 0, 1, 2};
    CAccidentalModifiers table;
    for (int i = 0; i < CAccidentalModifiers::kCount; ++i)
        table.Set(i / 7, i % 7, kValues[i % 5]);
    for (int i = 0; i < CAccidentalModifiers::kCount; ++i)
        EXPECT_EQ(table.Get(i / 7, i % 7), kValues[i % 5]) << "entry " << i;

    for (int i = 0; i < CAccidentalModifiers::kCount; ++i) {
        for (int value : kValues) {
            CAccidentalModifiers changed = table;
            changed.Set(i / 7, i % 7, value);
            EXPECT_EQ(changed.Get(i / 7, i % 7), value) << "entry " << i;
            EXPECT_EQ(changed.GetForLetterPitch(i), value) << "entry " << i;
            for (int j = 0; j < CAccidentalModifiers::kCount; ++j) {
                if (j != i) {
                    ASSERT_EQ(changed.Get(j / 7, j % 7), kValues[j % 5]) << "entry " << j << " after " << i;
                }
            }
            // Writing the value an entry already holds must leave the copy equal to the table.
            EXPECT_EQ(changed == table, value == kValues[i % 5]) << "entry " << i;
        }
    }
    table.Clear();
    EXPECT_EQ(table, CAccidentalModifiers());
}

TEST(AccidentalModifiersTest, ALetterTakesItsAlterationInEveryOctave)
{
    CAccidentalModifiers table;
    table.Set(4, 2, 2);
    // Reaches letter 3 in all octaves and must leave the single entry at octave 4, letter 2 alone.
    table.SetForLetter(3, -1);
    for (int octave = 0; octave < CAccidentalModifiers::kOctaves; ++octave) {
        for (int letter = 0; letter < CAccidentalModifiers::kLetters; ++letter) {
            const int expected = letter == 3 ? -1 : (octave == 4 && letter == 2 ? 2 : 0);
            EXPECT_EQ(table.Get(octave, letter), expected) << "octave " << octave << " letter " << letter;
        }
    }
}

TEST(AccidentalModifiersTest, OctavesWrapAndNegativeLetterPitchesHaveNone)
{
    CAccidentalModifiers table;
    table.Set(11, 3, -2);
    EXPECT_EQ(table.Get(0, 3), -2);
    EXPECT_EQ(table.Get(-11, 3), -2);
    table.Set(0, 0, 1);
    // Entry 0 holds 1 at this point, so a -7 that landed on it would show.
    EXPECT_EQ(table.GetForLetterPitch(-7), 0);
    EXPECT_EQ(table.GetForLetterPitch(0), 1);
    // Letter pitches past the table, as damaged or far ledger positions give them, read the entry
    // of their letter in their wrapped octave; letters outside 0..6 wrap as well.
    struct Case
    {
        int nLetterPitch;
        int nOctave;
        int nLetter;
    };
    // 7 * 23 + 5 is octave 23, and 23 % 11 = 1, so it reads octave 1, letter 5.
    const Case cases[] = {
        {76, 10, 6}, {77, 0, 0}, {80, 0, 3}, {7 * 23 + 5, 1, 5}, {INT_MAX, INT_MAX / 7 % 11, INT_MAX % 7}};
    for (const Case& c : cases) {
        CAccidentalModifiers wrapped;
        wrapped.Set(c.nOctave, c.nLetter, -1);
        EXPECT_EQ(wrapped.GetForLetterPitch(c.nLetterPitch), -1) << "letter pitch " << c.nLetterPitch;
        EXPECT_EQ(wrapped.Get(c.nLetterPitch / 7, c.nLetterPitch % 7), -1) << "letter pitch " << c.nLetterPitch;
        // A second letter pitch must stay 0, which shows that one entry was written.
        EXPECT_EQ(wrapped.GetForLetterPitch(c.nLetterPitch == 76 ? 75 : 76), 0) << "letter pitch " << c.nLetterPitch;
    }
    // Octave -1 wraps to 10 and letter 9 to 2. Octave 21 and letter -5 reach the same entry.
    table.Set(-1, 9, 2);
    EXPECT_EQ(table.Get(10, 2), 2);
    EXPECT_EQ(table.Get(21, -5), 2);
}

} // namespace
