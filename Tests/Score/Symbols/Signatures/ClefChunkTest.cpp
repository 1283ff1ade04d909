/*
 * Builds clef records byte by byte, loads them into chunks and compares getters and saved bytes
 * with known values. ClefBody makes the input, LoadClef reads it at a chosen file version, and
 * SaveBody writes the chunk back, so a round trip compares two byte vectors. The later tests skip
 * the loader and set a chunk up directly to check pitch conversion, string tuning, commands, moves
 * and widths. Pitches pass through two steps: staff position to letter pitch (7 * octave +
 * letter), then letter pitch plus accidentals to MIDI.
 */
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using vq::CAccidentalModifiers;
using vq::CClefChunk;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::Join;
using vq::test::MakeLoader;

// The record body after the header: no measure (the chunk stands alone), position 0, then the
// clef's own fields.
Bytes ClefBody(uint8_t type, uint8_t hidden, const std::vector<uint8_t>* strings)
{
    // Pairs are value and byte width, so the fixed part takes ten bytes. A null list leaves out
    // even the count byte, as in the older layout, while an empty list still writes a count of 0.
    Bytes body = Fields({{0, 4}, {0, 4}, {type, 1}, {hidden, 1}});
    if (strings) {
        body.push_back(static_cast<uint8_t>(strings->size()));
        body.insert(body.end(), strings->begin(), strings->end());
    }
    return body;
}

Bytes SaveBody(CClefChunk& clef)
{
    // SaveContents gives the same layout as ClefBody, with no record header, so the two can be
    // compared directly.
    vq::CZAZSaver saver(vq::CString(""));
    clef.SaveContents(saver, false);
    return saver.CopyBuffer();
}

std::unique_ptr<CClefChunk> LoadClef(const Bytes& body, int version)
{
    // The version tells the clef whether to expect the string list after the hidden byte, so it
    // must match the way the body was built.
    auto loader = MakeLoader(body, version);
    auto clef = std::make_unique<CClefChunk>(3);
    clef->Load(*loader);
    // EXPECT is used because ASSERT can only return from a void function, and this one returns the
    // clef.
    EXPECT_FALSE(loader->HasFailed());
    return clef;
}

TEST(ClefChunkTest, RecordsOfBothVersionsLoadAndSaveBackAsTheCurrentOne)
{
    const std::vector<uint8_t> strings = {40, 45, 50};
    const Bytes current = ClefBody(11, 1, &strings);
    auto clef = LoadClef(current, 586);
    EXPECT_EQ(clef->GetClefType(), vq::CLEF_TABULATURE);
    EXPECT_TRUE(clef->IsHidden());
    EXPECT_EQ(clef->GetStringPitches(), (std::vector<int32_t>{40, 45, 50}));
    EXPECT_EQ(SaveBody(*clef), current);

    // Before 585 there are no string pitches: the clef keeps the standard tuning.
    auto old = LoadClef(ClefBody(2, 0, nullptr), 584);
    EXPECT_EQ(old->GetClefType(), vq::CLEF_BASS);
    EXPECT_TRUE(old->GetStringPitches().empty());
    const std::vector<uint8_t> none;
    // The old record grows by one byte on saving: the count 0 that the current layout requires.
    EXPECT_EQ(SaveBody(*old), ClefBody(2, 0, &none));
    EXPECT_EQ(SaveBody(*LoadClef(SaveBody(*old), 586)), SaveBody(*old));
}

TEST(ClefChunkTest, TypesOutsideTheTableActAsTrebleAndAreKept)
{
    // Both edges of the valid range are tried, 0 below the first type and 13, plus 200 for a byte
    // with its high bit set. The raw type must survive saving although lookups fall back to
    // treble.
    for (uint8_t type : {uint8_t{0}, uint8_t{13}, uint8_t{200}}) {
        const std::vector<uint8_t> none;
        auto clef = LoadClef(ClefBody(type, 0, &none), 586);
        EXPECT_EQ(clef->GetClefType(), type);
        EXPECT_EQ(clef->GetEffectiveType(), vq::CLEF_TREBLE) << int(type);
        EXPECT_EQ(clef->GetMainCommand(nullptr), 16447) << int(type);
        EXPECT_EQ(clef->GetLetterPitchForStaffPitch(0x7FFE), 35) << int(type);
        EXPECT_EQ(CClefChunk::GetKeyPitches(type, true), CClefChunk::GetKeyPitches(1, true)) << int(type);
        EXPECT_EQ(SaveBody(*clef), ClefBody(type, 0, &none)) << int(type);
    }
}

TEST(ClefChunkTest, PitchPathFromPositionToMidi)
{
    CClefChunk treble(1);
    // The low 16 bits, 0x7FFE, are the position, and StripSelector removes what is above them. In
    // treble this gives 35 = 7 * 5 + 0, the C of octave 5, which is MIDI 60 here.
    const uint32_t middleC = 0x87FFE;
    CAccidentalModifiers none;
    EXPECT_EQ(treble.GetLetterPitchForStaffPitch(vq::NotePitch::StripSelector(middleC)), 35);
    EXPECT_EQ(vq::NotePitch::GetMidiPitch(&treble, middleC, 0, none), 60);
    EXPECT_EQ(vq::NotePitch::GetMidiPitch(&treble, middleC, vq::NotePitch::kSharp, none), 61);

    // A parenthesised sharp is a reminder: what is in force sounds (here a flat on C).
    CAccidentalModifiers flatC;
    // Octave 5, letter 0 (C), lowered by one semitone, so the plain note below sounds 60 - 1 = 59.
    flatC.Set(5, 0, -1);
    EXPECT_EQ(vq::NotePitch::GetMidiPitch(&treble, middleC, vq::NotePitch::kSharp | vq::NotePitch::kParenthesis, flatC),
              59);
    EXPECT_EQ(vq::NotePitch::GetMidiPitch(&treble, middleC, 0, flatC), 59);
    // An explicit natural overrides the flat in force, giving 60 again.
    EXPECT_EQ(vq::NotePitch::GetMidiPitch(&treble, middleC, vq::NotePitch::kNatural, flatC), 60);
    // Without a clef the bare position stands for the pitch; tablature notes take their string.
    EXPECT_EQ(vq::NotePitch::GetMidiPitch(nullptr, middleC, 0, none), 0x7FFE);
    CClefChunk tab(2);
    tab.SetClefTypeDirect(vq::CLEF_TABULATURE);
    EXPECT_EQ(vq::NotePitch::GetMidiPitch(&tab, middleC, 0, none), 0);
    // A damaged note's letter pitch at the top of the range gives the top pitch, not a wrapped one.
    EXPECT_EQ(vq::NotePitch::GetMidiPitchForLetterPitch(std::numeric_limits<int>::max(), 0),
              std::numeric_limits<int>::max());
}

TEST(ClefChunkTest, LetterAndStaffPitchConvertBothWaysForEveryType)
{
    CClefChunk clef(1);
    EXPECT_EQ(clef.GetStaffPitchForLetterPitch(2, 5), CClefChunk::kBottomLine); // E5 on the bottom line
    clef.SetClefTypeDirect(vq::CLEF_ALTO);
    // Positions count lines and spaces alike, so the alto clef's C5 on the middle line lies four
    // steps above the bottom one.
    EXPECT_EQ(clef.GetStaffPitchForLetterPitch(0, 5), CClefChunk::kBottomLine + 4);
    for (int type = 1; type <= CClefChunk::kTypeCount; ++type) {
        clef.SetClefTypeDirect(type);
        // Seven octaves of seven letters are converted to a position and back for each type, so an
        // offset applied in one direction only would show up here.
        for (int octave = 2; octave <= 8; ++octave) {
            for (int letter = 0; letter < 7; ++letter) {
                const int32_t position = clef.GetStaffPitchForLetterPitch(letter, octave);
                EXPECT_EQ(clef.GetLetterPitchForStaffPitch(position), 7 * octave + letter) << type;
            }
        }
    }
}

TEST(ClefChunkTest, TablatureTuning)
{
    struct Case
    {
        int lines;
        int string;
        int32_t pitch;
    };
    // String 0 is the lowest. The four-line tuning equals the first four strings of the six-line
    // one, each 12 semitones down, and a string index past the tuning gives 0.
    const Case cases[] = {{6, 0, 52}, {6, 1, 57}, {6, 2, 62}, {6, 3, 67}, {6, 4, 71}, {6, 5, 76},
                          {4, 0, 40}, {4, 1, 45}, {4, 2, 50}, {4, 3, 55}, {6, 6, 0},  {4, 6, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CClefChunk::GetStandardMidiPitchForTabulatureString(c.lines, c.string), c.pitch)
            << c.lines << " lines, string " << c.string;

    // Growing the tuning fills with 0, not the standard tuning; only the low byte is stored.
    CClefChunk clef(1);
    // Setting string 3 of an empty tuning makes four entries, so strings 0 to 2 read 0, while
    // string 4 is still beyond the list and falls back to the standard tuning.
    clef.SetMidiPitchForTabulatureStringDirect(3, 300);
    EXPECT_EQ(clef.GetMidiPitchForTabulatureString(0), 0);
    EXPECT_EQ(clef.GetMidiPitchForTabulatureString(3), 300);
    EXPECT_EQ(clef.GetMidiPitchForTabulatureString(4), 59); // standard, five-line staff
    const Bytes saved = SaveBody(clef);
    // The tail is the count 4, three zero strings and 300 - 256 = 44. In memory the pitch is still
    // 300.
    EXPECT_EQ(Bytes(saved.end() - 5, saved.end()), Fields({{4, 1}, {0, 1}, {0, 1}, {0, 1}, {44, 1}}));
}

TEST(ClefChunkTest, CommandsAcceptedEditsAndMoves)
{
    CClefChunk clef(1);
    clef.SetClefTypeDirect(vq::CLEF_SOPRANO);
    EXPECT_EQ(clef.GetMainCommand(nullptr), 16578);
    // With tool bit 0x10 the command decides: 16450 is accepted and 16483 refused. A last argument
    // of 1 accepts even 16483 with no tool bit, yet a percussion clef refuses 16450 with both.
    EXPECT_TRUE(clef.IsOperationRealizable(nullptr, 0x10, 16450, 0));
    EXPECT_FALSE(clef.IsOperationRealizable(nullptr, 0x10, 16483, 0));
    EXPECT_TRUE(clef.IsOperationRealizable(nullptr, 0, 16483, 1));
    clef.SetClefTypeDirect(vq::CLEF_PERCUSSION);
    EXPECT_FALSE(clef.IsOperationRealizable(nullptr, 0x10, 16450, 1));

    // Position 0 belongs to the beginning clef.
    clef.SetLogicalPos(5000);
    clef.MoveTo(nullptr, 0);
    EXPECT_EQ(clef.GetLogicalPos(), 1);
    clef.MoveTo(nullptr, 7000);
    EXPECT_EQ(clef.GetLogicalPos(), 7000);
    // A full-size clef takes 3.5 units and a small one half of that, 1.75.
    EXPECT_EQ(CClefChunk::GetWidth(100, false), 350);
    EXPECT_EQ(CClefChunk::GetWidth(100, true), 175);
}

} // namespace
