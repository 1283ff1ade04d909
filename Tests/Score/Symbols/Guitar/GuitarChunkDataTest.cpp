// Chord names, MusicXML harmony, diagram editing, the library comparison and the chord symbol.

#include "Score/Symbols/Guitar/GuitarChunkData.h"
#include "Score/Setup/GuchLibrary.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Guitar/MusicXmlHarmony.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

using vq::CGuitarChordChunk;
using vq::CGuitarChunkData;
using vq::MusicXmlHarmony;

// Takes the bass last so that it can be left out, whereas SetChordData wants it right after the
// root. A bass of 0 means none.
CGuitarChunkData Chord(unsigned char root, const char* kind, const char* extension, const char* alterations,
                       unsigned char bass = 0)
{
    CGuitarChunkData data;
    data.SetChordData(root, bass, kind, extension, alterations);
    return data;
}

// The fret goes into each string's word as it is, with no marker or barré bits, on a diagram of
// six strings and five lines. The name is left empty apart from the root, which is enough for the
// shape comparisons below.
CGuitarChunkData Shape(std::array<int, 6> frets, int firstFret = 1, unsigned char root = 1)
{
    CGuitarChunkData data;
    data.root = root;
    data.layout = 0x65;
    data.position = static_cast<unsigned char>(firstFret);
    for (size_t i = 0; i < frets.size(); ++i)
        data.strings[i] = static_cast<std::uint16_t>(frets[i]);
    return data;
}

TEST(GuitarChunkDataTest, NamesInBothStyles)
{
    // 0x42 is D raised by a sharp and 0x05 is G, so the bass follows the slash in both styles.
    const CGuitarChunkData chord = Chord(0x42, "min", "7", "", 0x05);
    std::string name;
    chord.ConstructChordName(name, false);
    EXPECT_EQ(name, "D#m7/G");
    chord.ConstructChordName(name, true);
    EXPECT_EQ(name, "D#min7/G");
    EXPECT_EQ(CGuitarChunkData::GetNormTonality("mi", false), "m");
    // A tonality it does not know comes back unchanged.
    EXPECT_EQ(CGuitarChunkData::GetNormTonality("m7", false), "m7");
    // Stored in the long style, cut to the fields' sizes.
    CGuitarChunkData data;
    // The extension is kept in degree, which holds five characters, and the alterations in
    // addition, which holds nine. "M" is stored as "maj".
    EXPECT_TRUE(data.SetChordData(1, 0, "M", "123456", "add9add11x"));
    EXPECT_STREQ(data.kind, "maj");
    EXPECT_STREQ(data.degree, "12345");
    EXPECT_STREQ(data.addition, "add9add11");
    // Given the stored texts again, and null for the kind, the call answers false where the first
    // one answered true.
    EXPECT_FALSE(data.SetChordData(1, 0, nullptr, "12345", "add9add11"));
}

// The kind and extension choose the harmony's kind, and the alterations become one degree.
// Parentheses around an alteration are carried as a flag.
TEST(GuitarChunkDataTest, HarmonyFollowsKindExtensionAndAlterations)
{
    struct Case
    {
        const char* name;
        CGuitarChunkData chord;
        const char* kind;
        const char* degreeType;
        int degreeValue;
        int degreeAlter;
        bool parentheses;
        bool printObject;
        const char* kindText;
    };
    // A sus4 becomes the third raised by one, hidden, with the written text in kindText. "(b9)"
    // adds a ninth lowered by one and sets the parentheses. An unclosed parenthesis gives no
    // degree at all. After a ninth chord, maj7 raises the seventh by one.
    const Case cases[] = {
        {"Cmaj7", Chord(1, "maj", "7", ""), "major-seventh", "", 0, 0, false, true, ""},
        {"C7sus4", Chord(1, "", "7", "sus4"), "dominant", "alter", 3, 1, false, false, "7sus4"},
        {"C7(b9)", Chord(1, "", "7", "(b9)"), "dominant", "add", 9, -1, true, true, ""},
        {"C(b5 unclosed", Chord(1, "", "", "(b5"), "major", "", 0, 0, false, true, ""},
        {"Cm add9", Chord(1, "m", "", "add9"), "minor", "add", 9, 0, false, true, ""},
        {"C7#5", Chord(1, "", "7", "#5"), "dominant", "alter", 5, 1, false, true, ""},
        {"C9maj7", Chord(1, "", "9", "maj7"), "dominant-ninth", "alter", 7, 1, false, true, ""},
    };
    for (const Case& c : cases) {
        MusicXmlHarmony harmony;
        ASSERT_TRUE(c.chord.ToMusicXmlHarmony(true, harmony)) << c.name;
        EXPECT_EQ(harmony.rootStep, "C") << c.name;
        EXPECT_EQ(harmony.kind, c.kind) << c.name;
        EXPECT_EQ(harmony.degreeType, c.degreeType) << c.name;
        // The value and alteration are compared only where a degree is expected.
        if (*c.degreeType) {
            EXPECT_EQ(harmony.degreeValue, c.degreeValue) << c.name;
            EXPECT_EQ(harmony.degreeAlter, c.degreeAlter) << c.name;
        }
        EXPECT_EQ(harmony.parenthesesDegrees, c.parentheses) << c.name;
        EXPECT_EQ(harmony.degreePrintObject, c.printObject) << c.name;
        EXPECT_EQ(harmony.kindText, c.kindText) << c.name;
    }
}

// The low digit is the letter, 1 for C up to 7 for B; 0x40 is a sharp and 0x80 a flat. So 0x87 is
// Bb and 0x44 is F#.
TEST(GuitarChunkDataTest, HarmonyOfRootAndBassLetters)
{
    MusicXmlHarmony harmony;
    // Bb over F#; a bass letter 0 means no bass; a root letter 0 gives no harmony.
    ASSERT_TRUE(Chord(0x87, "", "", "", 0x44).ToMusicXmlHarmony(true, harmony));
    EXPECT_EQ(harmony.rootStep, "B");
    EXPECT_EQ(harmony.rootAlter, -1);
    EXPECT_EQ(harmony.bassStep, "F");
    EXPECT_EQ(harmony.bassAlter, 1);
    // The bass 0x80 has a flat but no letter, so it counts as no bass.
    ASSERT_TRUE(Chord(0x03, "", "", "", 0x80).ToMusicXmlHarmony(true, harmony));
    EXPECT_EQ(harmony.rootStep, "E");
    // The same object is used again: the "F" of the call before has to be cleared, not left
    // standing.
    EXPECT_EQ(harmony.bassStep, "");
    harmony.rootStep = "untouched";
    // The root 0x40 is a sharp without a letter. The call answers false before it writes anything,
    // so the text set above survives.
    EXPECT_FALSE(Chord(0x40, "", "", "").ToMusicXmlHarmony(true, harmony));
    EXPECT_EQ(harmony.rootStep, "untouched");
}

// The setters bring an index that is too large or too small back into the diagram, while
// MxGetShape throws for a string outside it. Callers that read a shape must check the string
// first.
TEST(GuitarChunkDataTest, DiagramPrimitivesStayInsideTheDiagram)
{
    CGuitarChunkData data;
    data.MxSetDefault();
    EXPECT_EQ(data.layout, 0x65);
    // Both 9s are too large: the string becomes the last one, index 5, and the fret becomes 4, the
    // last space between five lines. The word 0x24 is that fret with the marker 0x20.
    data.MxSetShape(9, 9, CGuitarChunkData::kNotPlayed);
    EXPECT_EQ(data.strings[5], 0x24);
    data.MxSetTieBeg(6, 2);
    // The barré was begun on fret 2, so an end on fret 1 does not close it. In 0x0280 the fret is
    // the 2, 0x80 marks the barré, and the top digit, its end string, is still 0.
    data.MxSetTieEnd(4, 1);
    EXPECT_EQ(data.strings[4], 0x0280);
    // Takes out the barré that was begun but not ended.
    data.MxClearNotEndedTies();
    EXPECT_EQ(data.strings[4], 0);
    data.MxSetFlags(0x3, 0x2);
    // The flags go into the upper half of position; the first fret, 1, stays in the lower half.
    EXPECT_EQ(data.position, 0x21);
    int fret = 0;
    int marker = 0;
    data.MxGetShape(5, fret, marker);
    // The shape set through the index 9 is read back from string 5, and clearing the barré has not
    // touched it.
    EXPECT_EQ(fret, 4);
    EXPECT_EQ(marker, CGuitarChunkData::kNotPlayed);
    EXPECT_THROW(data.MxGetShape(6, fret, marker), std::out_of_range);
    EXPECT_THROW(data.MxGetShape(-1, fret, marker), std::out_of_range);

    // No strings, one string, no frets: never an index below the first string or fret.
    struct Case
    {
        unsigned char layout;
        std::uint16_t expected0;
    };
    // The upper digit of the layout counts the strings and the lower one the lines. With no lines
    // the fret 7 becomes 0, leaving the marks 0x80 and 0x10; with five lines it becomes 4, which
    // gives 0x0494.
    for (const Case& c : {Case{0x00, 0}, Case{0x10, 0x0090}, Case{0x15, 0x0494}}) {
        CGuitarChunkData small;
        small.layout = c.layout;
        small.MxSetTieBeg(3, 7);
        small.MxSetShape(-3, 7, CGuitarChunkData::kPlayed);
        small.MxSetTieEnd(0, 5);
        // The string is emptied and set again below, so the expected word is what the last two
        // calls leave.
        small.MxClearString(-2);
        small.MxSetTieBeg(3, 7);
        small.MxSetShape(-3, 7, CGuitarChunkData::kPlayed);
        EXPECT_EQ(small.layout, c.layout);
        EXPECT_EQ(small.position, 0);
        EXPECT_EQ(small.strings[0], c.expected0) << int(c.layout);
        // A write past the single string would show up in one of these words.
        for (int i = 1; i < CGuitarChunkData::kMaxStrings; ++i)
            EXPECT_EQ(small.strings[i], 0) << int(c.layout) << " string " << i;
        // The number of strings is the first index past the end, so this throws even for a diagram
        // without strings.
        EXPECT_THROW(small.MxGetShape(c.layout >> 4, fret, marker), std::out_of_range);
    }
}

TEST(GuitarChunkDataTest, SimilarShapesAndLibraryMatches)
{
    // The fretted notes move up by two but the open strings stay at 0, so the distances between
    // the strings differ.
    EXPECT_FALSE(Shape({0, 3, 2, 0, 1, 0}).IsSimilarTo(Shape({0, 5, 4, 0, 3, 0})));
    // Every string moves up by two, which makes it the same shape at another place on the neck.
    EXPECT_TRUE(Shape({1, 3, 3, 2, 1, 1}).IsSimilarTo(Shape({3, 5, 5, 4, 3, 3})));

    // One shape as F, Gb and F#, after a chord of another shape.
    vq::CGuchLibrary library;
    // Added first with another shape, so a search that took the first entry without comparing
    // would answer with the root 1.
    const CGuitarChunkData other = Shape({0, 3, 2, 0, 1, 0}, 1, 1);
    const CGuitarChunkData natural = Shape({3, 5, 5, 4, 3, 3}, 1, 4);
    const CGuitarChunkData flat = Shape({3, 5, 5, 4, 3, 3}, 1, 0x85);
    const CGuitarChunkData sharp = Shape({3, 5, 5, 4, 3, 3}, 1, 0x44);
    for (const CGuitarChunkData* entry : {&other, &natural, &flat, &sharp})
        library.Add(entry);
    struct Case
    {
        bool sharp;
        bool flat;
        int answer;
        unsigned char root;
    };
    // With neither flag the first similar entry, F, is taken. Asking for a flat passes over it to
    // Gb, and asking for a sharp goes on to F#. With both flags the first entry with an accidental
    // wins, which is Gb by the order of adding.
    for (const Case& c : {Case{false, false, 1, 4}, Case{false, true, 1, 0x85}, Case{true, false, 1, 0x44},
                          Case{true, true, 1, 0x85}}) {
        vq::CGuitarChordChunk chord;
        // Made anew for each case, because a match writes its root into the chord; the root 0 here
        // is one that no entry has.
        chord.SetDataDirect(Shape({1, 3, 3, 2, 1, 1}, 1, 0));
        EXPECT_EQ(chord.CompareWithLibrary(library, c.sharp, c.flat), c.answer) << c.sharp << c.flat;
        EXPECT_EQ(chord.GetData().root, c.root) << c.sharp << c.flat;
        EXPECT_EQ(chord.GetData().layout, 0x65);
    }
    // Running out after taking a match still answers 0.
    vq::CGuchLibrary naturals;
    naturals.Add(&natural);
    vq::CGuitarChordChunk chord;
    chord.SetDataDirect(Shape({1, 3, 3, 2, 1, 1}, 1, 0));
    EXPECT_EQ(chord.CompareWithLibrary(naturals, false, true), 0);
    // The chord has already taken the F, so an answer of 0 does not mean that its data is
    // unchanged.
    EXPECT_EQ(chord.GetData().root, 4);

    // By name: the similar entry sharing the longest beginning with what was typed.
    vq::CGuitarChordChunk typed;
    typed.SetDataDirect(Shape({1, 3, 3, 2, 1, 1}, 1, 0));
    // F# shares both characters, F only the first and Gb none.
    EXPECT_EQ(typed.CompareWithLibrary(library, "F#"), 1);
    EXPECT_EQ(typed.GetData().root, 0x44);
    // The shapes are similar but no name begins with "x", so similarity alone is not enough.
    EXPECT_EQ(typed.CompareWithLibrary(library, "x"), 0);
}

TEST(GuitarChordChunkTest, ExtentsFollowTheDisplayMode)
{
    struct Case
    {
        const char* name;
        int displayMode;
        unsigned char layout;
        unsigned char firstFret;
        CGuitarChordChunk::Extents expected;
    };
    // A C chord on the default staff (line distance 609) at scale 100: the diagram is 14.4 mm
    // per string wide, centred on the anchor.
    const Case cases[] = {
        {"name and fretboard", 0, 0x65, 1, {408, 2449, 8, 1020}},
        {"fretboard only, position 12", 2, 0x65, 12, {408, 2509, 8, 1020}},
        {"name only", 3, 0x65, 1, {-785, 1439, 0, 1020}},
        {"no extent", 4, 0x65, 1, {0, 0, 0, 1020}},
        {"one string", 0, 0x15, 1, {408, 408, 8, 0}},
    };
    for (const Case& c : cases) {
        CGuitarChordChunk chord(1);
        CGuitarChunkData data;
        data.SetChordData(1, 0, "", "", "");
        data.layout = c.layout;
        data.position = c.firstFret;
        chord.SetDataDirect(data);
        chord.SetDisplayModeDirect(c.displayMode);
        const CGuitarChordChunk::Extents extents = chord.CalculateExtents(vq::CMeasure::kDefaultLineDistance);
        EXPECT_EQ(extents.left, c.expected.left) << c.name;
        EXPECT_EQ(extents.right, c.expected.right) << c.name;
        EXPECT_EQ(extents.halfSpaces, c.expected.halfSpaces) << c.name;
        EXPECT_EQ(extents.shift, c.expected.shift) << c.name;
    }
}

TEST(GuitarChordChunkTest, RectangleCentresTheDiagramOnTheAnchor)
{
    CGuitarChordChunk chord(1);
    CGuitarChunkData data;
    data.SetChordData(1, 0, "", "", "");
    data.layout = 0x65;
    data.position = 1;
    chord.SetDataDirect(data);
    chord.SetLogicalPos(16384);
    chord.CalculateChunkRectangles(100, 1000, 32768, vq::CMeasure::kDefaultLineDistance);
    ASSERT_TRUE(chord.GetRect().has_value());
    const vq::CSymbolRect& rect = *chord.GetRect();
    // 16384 is half of the width 32768, so the anchor is 100 + 1000 + 16384.
    EXPECT_EQ(rect.anchorX, 17484);
    // The shift moves both edges to the left by the same amount, which leaves 1428 on one side of
    // the anchor and 1429 on the other.
    EXPECT_EQ(rect.left, 17484 - 408 - 1020);
    EXPECT_EQ(rect.right, 17484 + 2449 - 1020);
    EXPECT_EQ(rect.bottom, 0x8800c00);
    // Heights count upward here, so the top is the larger number.
    EXPECT_EQ(rect.top, 0x8800c00 + 10 * 256);
}

TEST(GuitarChordChunkTest, NameFontKeepsTheFaceInsideTheRecord)
{
    // Left without values on purpose of the test: what is checked below has to come from
    // FillGuchFont.
    vq::tagLOGFONTA font;
    CGuitarChordChunk::FillGuchFont(font, "Times New Roman", true, true, 150, CGuitarChordChunk::kNameOnly);
    EXPECT_STREQ(font.lfFaceName, "Times New Roman");
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    // A name alone starts from a height of 10 and one above a fretboard from 8, so 150 percent
    // gives -15 here and 100 percent gives -8 below.
    EXPECT_EQ(font.lfHeight, -15);
    const std::string longFace(400, 'x');
    CGuitarChordChunk::FillGuchFont(font, longFace.c_str(), false, false, 100, CGuitarChordChunk::kNameAndFretboard);
    // The face is cut one short of the field, which keeps room for the closing zero.
    EXPECT_EQ(std::strlen(font.lfFaceName), sizeof(font.lfFaceName) - 1);
    EXPECT_EQ(font.lfWeight, 0);
    EXPECT_EQ(font.lfHeight, -8);
}

TEST(GuitarChordChunkTest, PasteCopiesAndRemoveTakesTheChordOut)
{
    vq::test::ScoreBuilder score(1, 2);
    CGuitarChunkData data;
    data.SetChordData(0x42, 0x05, "min", "7", "");
    data.MxSetDefault();
    CGuitarChordChunk* pChord = score.GuitarChord(0, 0, 1000, data, 1);
    // The 500 is added to the chord's own position, 1000 + 500, and the copy goes into the second
    // measure under an ID of its own.
    CGuitarChordChunk* pCopy = pChord->PasteCopyOfSelf(score.Measure(0, 1), nullptr, 500);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy->GetID(), pChord->GetID());
    EXPECT_EQ(pCopy->GetLogicalPos(), 1500);
    EXPECT_EQ(pCopy->GetBasePitchEx(), pChord->GetBasePitchEx());
    EXPECT_EQ(pCopy->GetDisplayMode(), 1);
    // Compares the whole record byte by byte, so bytes behind a short text count as well.
    EXPECT_EQ(std::memcmp(&pCopy->GetData(), &data, sizeof(data)), 0);
    const vq::test::Bytes withBoth = score.Save();

    // pChord is not used after this; the measure is searched by tag instead. The copy stands in
    // the other measure and is not part of that search.
    EXPECT_TRUE(pChord->Remove(nullptr, nullptr));
    for (vq::CMeasureChunk* pChunk : score.Measure(0, 0)->GetChunks())
        EXPECT_NE(pChunk->GetTag(), CGuitarChordChunk::kTag);
    // The saved score shrinks, so the chord has left the stored data too.
    EXPECT_LT(score.Save().size(), withBoth.size());
    // A dialog's chord stays with the dialog.
    CGuitarChordChunk dialogChord;
    // This chord is a local object in no measure: Remove has to answer true without deleting it.
    EXPECT_TRUE(dialogChord.Remove(nullptr, nullptr));
}

} // namespace
