/*
 * Defines a constant table of drum patterns that can be read without parsing anything but the step
 * characters. Each groove carries its own time grid, and its rows run in parallel over that grid,
 * so the character at one index in every row falls on the same moment.
 */
#pragma once
// The built-in drum patterns as step grids: one row per drum key, one character per step,
// "." rest, "o" soft, "x" normal, "X" accented.

#include <initializer_list>

namespace vq::tools {

struct GrooveLine
{
    // Takes one of the percussion key numbers listed below; the enum is unscoped with int as its
    // base, so its names convert without a cast.
    int key;
    // The length must equal beats * measures * stepsPerBeat of the groove that holds the row.
    // Nothing here checks it, so changing one of those numbers means rewriting the rows.
    const char* steps;
};

struct Groove
{
    const char* name;
    // Not a unique key: Pop Shuffle and Ballad both use 1.
    int style;
    // Beats in one measure, not in the whole pattern: Ballad has 4 beats and 2 measures, so its
    // second measure starts at step 8.
    int beats;
    int measures;
    // Sets the feel as well as the resolution. With 3, a beat such as "x.o" plays its first and
    // last third, which gives the shuffle; 2 and 4 divide the beat evenly.
    int stepsPerBeat;
    // The list only refers to its array and does not own it. The rows of kGrooves live as long as
    // the program, but a Groove assigned from a temporary list would be left dangling.
    std::initializer_list<GrooveLine> lines;
};

// General MIDI percussion keys.
enum : int
{
    kBassDrum = 36,
    kSideStick = 37,
    kSnare = 38,
    kClap = 39,
    kClosedHat = 42,
    kPedalHat = 44,
    kOpenHat = 46,
    kCrash = 49,
    kRide = 51,
    kRideBell = 53,
    kTambourine = 54,
    kCowbell = 56,
    kHighBongo = 60,
    kLowBongo = 61,
    kMuteConga = 62,
    kOpenConga = 63,
    kLowConga = 64,
    kHighTimbale = 65,
    kLowTimbale = 66,
    kMaracas = 70,
    kClaves = 75,
};

inline const Groove kGrooves[] = {
    {"Straight 8ths", 0, 4, 1, 2, {{kClosedHat, "XxXxXxXx"}, {kSnare, "..X...X."}, {kBassDrum, "X...X.x."}}},
    {"Rock Beat",
     0,
     4,
     2,
     4,
     {{kClosedHat, "X.x.X.x.X.x.X.x.X.x.X.x.X.x.X.x."},
      {kSnare, "....X.......X.......X.......X..o"},
      {kBassDrum, "X.....x.X.........x.X.....x....."},
      {kCrash, "X..............................."}}},
    {"Pop Shuffle", 1, 4, 1, 3, {{kClosedHat, "x.ox.ox.ox.o"}, {kSnare, "...X.....X.."}, {kBassDrum, "X.....X....."}}},
    {"Rock & Roll", 2, 4, 1, 2, {{kRide, "XxXxXxXx"}, {kSnare, "..X...X."}, {kBassDrum, "X.x.X.x."}}},
    {"Rhythm & Blues",
     3,
     4,
     1,
     4,
     {{kClosedHat, "x.x.x.x.x.x.x.x."},
      {kSnare, "....X.......X..."},
      {kBassDrum, "X.....x...X....."},
      {kTambourine, "....x.......x..."}}},
    {"Blues Shuffle",
     4,
     4,
     1,
     3,
     {{kRide, "X.xX.xX.xX.x"}, {kSnare, "...X.....X.."}, {kBassDrum, "X.....X....."}, {kPedalHat, "...x.....x.."}}},
    {"Dance",
     5,
     4,
     1,
     4,
     {{kBassDrum, "X...X...X...X..."}, {kOpenHat, "..x...x...x...x."}, {kClap, "....X.......X..."}}},
    {"Disco",
     6,
     4,
     1,
     4,
     {{kBassDrum, "X...X...X...X..."},
      {kClosedHat, "x.o.x.o.x.o.x.o."},
      {kOpenHat, "..X...X...X...X."},
      {kSnare, "....X.......X..."}}},
    {"Swing", 16, 4, 1, 3, {{kRide, "X..X.xX..X.x"}, {kPedalHat, "...X.....X.."}, {kBassDrum, "o..o..o..o.."}}},
    {"Ballad",
     1,
     4,
     2,
     2,
     {{kClosedHat, "xoxoxoxoxoxoxoxo"}, {kSideStick, "..X...X...X...X."}, {kBassDrum, "X....x..X......."}}},
    {"Mambo",
     9,
     4,
     2,
     2,
     {{kCowbell, "X.x.X.xxX.x.X.xx"},
      {kClaves, "X..X..X...X.X..."},
      {kMuteConga, "..x...x...x...x."},
      {kOpenConga, "...X..X....X..X."},
      {kBassDrum, "...X...X...X...X"}}},
    {"Bossa Nova",
     14,
     4,
     2,
     2,
     {{kClosedHat, "xxxxxxxxxxxxxxxx"}, {kSideStick, "X..X..X...X..X.."}, {kBassDrum, "X..xX..xX..xX..x"}}},
    {"Calypso",
     10,
     4,
     1,
     4,
     {{kCowbell, "X.x.X.x.X.x.X.x."},
      {kHighBongo, "x..x..x.x..x..x."},
      {kLowBongo, "..x.....x.x....."},
      {kBassDrum, "X..X....X..X...."}}},
    {"Country Two-Step", 11, 2, 2, 2, {{kClosedHat, "xxxxxxxx"}, {kSnare, "..X...X."}, {kBassDrum, "X...X..."}}},
    {"Afro-Cuban Six-Eight",
     21,
     6,
     1,
     2,
     {{kCowbell, "X.X.XX.X.X.X"},
      {kLowConga, "..x..x..x..x"},
      {kMaracas, "xoxoxoxoxoxo"},
      {kBassDrum, "X.....X....."}}},
    {"Timbale Son",
     12,
     4,
     1,
     4,
     {{kHighTimbale, "X..X..X...X.X..."},
      {kLowTimbale, "......x......x.."},
      {kRideBell, "X.x.X.x.X.x.X.x."},
      {kBassDrum, "X.......X......."}}},
    {"Waltz", 23, 3, 1, 2, {{kBassDrum, "X....."}, {kSnare, "..x.x."}, {kClosedHat, "..x.x."}}},
};

} // namespace vq::tools
