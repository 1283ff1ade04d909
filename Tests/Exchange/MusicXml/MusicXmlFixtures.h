#pragma once
// Scores the MusicXML export is checked on, each with the notes a reader that plays it back
// must sound: pitch, onset and length in quarter notes, repeats unrolled.

#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Symbols/Texts/TextData.h"
#include "Support/PianoPiece.h"
#include "Support/ScoreBuilder.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace vq::test {

// On the treble staff: the bottom line (E4) and the steps above it.
constexpr uint32_t kE4Line = 0x88000;
constexpr uint32_t kStep = 1;
constexpr uint32_t kTrebleC4 = kE4Line - 2 * kStep;
constexpr uint32_t kTrebleG4 = kE4Line + 2 * kStep;
constexpr uint32_t kTrebleA4 = kE4Line + 3 * kStep;
constexpr uint32_t kTrebleB4 = kE4Line + 4 * kStep;
constexpr uint32_t kTrebleC5 = kE4Line + 5 * kStep;
constexpr uint32_t kTrebleD5 = kE4Line + 6 * kStep;
constexpr uint32_t kTrebleE5 = kE4Line + 7 * kStep;
constexpr uint32_t kTrebleF5 = kE4Line + 8 * kStep;

constexpr ZAZ_DURATION kW = CDurationChunk::kWhole;
constexpr ZAZ_DURATION kH = CDurationChunk::kHalf;
constexpr ZAZ_DURATION kQ = CDurationChunk::kQuarter;
constexpr ZAZ_DURATION kE = CDurationChunk::kQuarter + 1;

struct MusicXmlFixture
{
    const char* name;
    std::function<void(WholeScoreBuilder&)> build;
    // "pitch onset length" lines, sorted by onset, then pitch, as notes_in_quarters.py prints;
    // none for music whose ornaments each player plays in its own way. A score of several parts
    // sounds the notes of all of them here.
    std::vector<std::string> notes;
    // For a score of several parts, the notes of each part's file.
    std::vector<std::vector<std::string>> partNotes = {};
};

inline ScoreBuilder& TrebleStaff(WholeScoreBuilder& whole, int nSystems, const char* pszName = "Flute",
                                 int32_t nClef = CLEF_TREBLE)
{
    ScoreBuilder& grid = whole.AddPart(1, nSystems, pszName);
    grid.Clef(0, 0, nClef).Time(0, 4, 4);
    whole.PageTemplate(static_cast<int>(whole.Score().GetParts().size()) - 1, 77724, 100584);
    return grid;
}

// A score part of one staff that shows the instrument's name, as a part of several is written.
inline ScoreBuilder& NamedStaff(WholeScoreBuilder& whole, int nSystems, const std::string& name,
                                int32_t nClef = CLEF_TREBLE)
{
    ScoreBuilder& grid = TrebleStaff(whole, nSystems, name.c_str(), nClef);
    grid.Staff(0)->SetNameDirect(CString(name));
    return grid;
}

// Onsets as notes_in_quarters.py prints them ("3", "7/2"), as numbers to sort by.
inline double QuartersOf(const std::string& text)
{
    const size_t slash = text.find('/');
    const double whole = std::stod(text.substr(0, slash));
    return slash == std::string::npos ? whole : whole / std::stod(text.substr(slash + 1));
}

// A score of several parts: what each part's file plays, and all of them together as one file
// of the whole score plays, sorted as the script sorts them.
inline MusicXmlFixture MultiPartFixture(const char* pszName, std::function<void(WholeScoreBuilder&)> build,
                                        std::vector<std::vector<std::string>> partNotes)
{
    struct Played
    {
        int pitch;
        double onset;
        std::string line;
    };
    std::vector<Played> all;
    for (const auto& part : partNotes) {
        for (const std::string& line : part) {
            const size_t first = line.find(' ');
            const size_t second = line.find(' ', first + 1);
            all.push_back(
                {std::stoi(line.substr(0, first)), QuartersOf(line.substr(first + 1, second - first - 1)), line});
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const Played& a, const Played& b) {
        return a.onset != b.onset ? a.onset < b.onset : a.pitch < b.pitch;
    });
    std::vector<std::string> notes;
    for (const Played& played : all)
        notes.push_back(played.line);
    return {pszName, std::move(build), std::move(notes), std::move(partNotes)};
}

inline std::vector<MusicXmlFixture> MusicXmlFixtures()
{
    std::vector<MusicXmlFixture> fixtures = {
        {"piano",
         [](WholeScoreBuilder& whole) { PianoPiece(whole); },
         {"50 0 2",    "57 0 2",      "74 0 1",      "78 1 1",      "45 2 2",    "69 2 1",      "74 2 1",
          "50 4 1",    "76 4 1/2",    "74 9/2 1/2",  "54 5 1",      "73 5 1/2",  "71 11/2 1/2", "57 6 1",
          "69 6 2",    "43 8 4",      "50 8 4",      "67 8 1",      "69 9 1",    "71 10 1",     "73 11 1",
          "45 12 2",   "74 12 2",     "78 12 2",     "50 16 1/2",   "66 16 1/2", "52 33/2 1/2", "67 33/2 1/2",
          "54 17 1/2", "69 17 1/2",   "55 35/2 1/2", "71 35/2 1/2", "57 18 2",   "73 18 1/2",   "74 37/2 1/2",
          "76 19 1/2", "78 39/2 1/2", "45 20 1",     "76 20 1",     "47 21 1",   "49 22 1",     "69 22 2",
          "73 22 2",   "76 22 2",     "50 23 1",     "43 24 2",     "74 24 1",   "73 25 1",     "45 26 2",
          "71 26 1",   "69 27 1",     "50 28 4",     "74 28 4",     "78 28 4"}},
        // Two voices starting together, the upper one of two quarters and a half.
        {"voices",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 1);
             grid.Chord(0, 0, 0, 0, kQ, 0, {kTrebleC5});
             grid.Chord(0, 0, 8192, 0, kQ, 0, {kTrebleD5});
             grid.Chord(0, 0, 16384, 0, kH, 0, {kTrebleE5});
             grid.Chord(0, 0, 0, 1, kH, 0, {kTrebleG4});
             grid.Chord(0, 0, 16384, 1, kH, 0, {kTrebleA4});
         },
         {"67 0 2", "72 0 1", "74 1 1", "69 2 2", "76 2 2"}},
        // Eighth triplets, then a dotted quarter and an eighth.
        {"triplets",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 1);
             grid.Chord(0, 0, 1000, 0, kE, 0, {kTrebleG4});
             grid.Chord(0, 0, 3000, 0, kE, 0, {kTrebleA4});
             grid.Chord(0, 0, 5000, 0, kE, 0, {kTrebleB4});
             grid.Tuplet(0, 0, 500, 0, 5500);
             grid.Chord(0, 0, 8192, 0, kQ, 0, {kTrebleC5});
             grid.Chord(0, 0, 16384, 0, kQ, 1, {kTrebleD5});
             grid.Chord(0, 0, 28672, 0, kE, 0, {kTrebleE5});
         },
         {"67 0 1/3", "69 1/3 1/3", "71 2/3 1/3", "72 1 1", "74 2 3/2", "76 7/2 1/2"}},
        // A half tied across the barline into a whole.
        {"ties",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 2);
             grid.Chord(0, 0, 0, 0, kH, 0, {kTrebleC5});
             CStemChunk* pFrom = grid.Chord(0, 0, 16384, 0, kH, 0, {kTrebleG4});
             CStemChunk* pTo = grid.Chord(0, 1, 0, 0, kW, 0, {kTrebleG4});
             grid.Tie(0, pFrom->GetFirstNote(), pTo->GetFirstNote());
         },
         {"72 0 2", "67 2 6"}},
        // A word of three syllables, its last one held by an extender.
        {"lyrics",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 1, "Voice");
             const uint32_t pitches[] = {kTrebleC5, kTrebleD5, kTrebleE5, kTrebleE5};
             for (int i = 0; i < 4; ++i)
                 grid.Chord(0, 0, 8192 * i, 0, kQ, 0, {pitches[i]});
             grid.Lyric(0, 0, 0, 0, "Ky", '-').Lyric(0, 0, 8192, 0, "ri", '-').Lyric(0, 0, 16384, 0, "e");
             grid.Lyric(0, 0, 24576, 0, "_");
         },
         {"72 0 1", "74 1 1", "76 2 1", "76 3 1"}},
        // A repeat of the first two bars, the second of them an ending 1, then ending 2.
        {"repeats",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 3);
             grid.Chord(0, 0, 0, 0, kW, 0, {kTrebleC5});
             grid.Chord(0, 1, 0, 0, kW, 0, {kTrebleD5});
             grid.Chord(0, 2, 0, 0, kW, 0, {kTrebleE5});
             grid.Ending(1, 1u << 0, false).Ending(2, 1u << 1, true).Ending(3, 0, true);
             grid.Barline(2, BARLINE_RIGHT_REPEAT).Barline(3, BARLINE_ENDING);
         },
         {"72 0 4", "74 4 4", "72 8 4", "76 12 4"}},
        // Four bars' rest between two bars of music.
        {"multirest",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 3);
             grid.Chord(0, 0, 0, 0, kW, 0, {kTrebleC5});
             grid.MultiRest(1, 4);
             grid.Chord(0, 2, 0, 0, kW, 0, {kTrebleD5});
         },
         {"72 0 4", "74 20 4"}},
        // D major in 4/4, then F major in 3/4 from the third bar.
        {"signatures",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 3);
             grid.Key(0, 0, 2).Key(0, 2, 1, CKeySignatureChunk::kFlats).Time(2, 3, 4);
             grid.Chord(0, 0, 0, 0, kW, 0, {kTrebleF5});
             grid.Chord(0, 1, 0, 0, kW, 0, {kTrebleC5});
             grid.Chord(0, 2, 0, 0, kH, 1, {kTrebleB4});
         },
         {"78 0 4", "73 4 4", "70 8 3"}},
        // A dotted-quarter metronome at 60, piano growing by a hairpin to forte.
        {"dynamics",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 2);
             const uint32_t pitches[] = {kTrebleC5, kTrebleD5, kTrebleE5, kTrebleF5};
             for (int i = 0; i < 4; ++i)
                 grid.Chord(0, 0, 8192 * i, 0, kQ, 0, {pitches[i]});
             grid.Chord(0, 1, 0, 0, kW, 0, {kTrebleG4});
             CTempoMarkChunk::Create(nullptr, grid.Measure(0, 0), 0, grid.Generator().GetNewID())
                 ->SetData(kQ, 1, 60, true);
             grid.Place<CDynaSymbolChunk>(0, 0, 0, 5);
             grid.Spanning<CHairpinChunkData>(0, 0, 8192, 0, 24576, CDynamicCommonChunkData::kCrescendo);
             grid.Place<CDynaSymbolChunk>(0, 1, 0, 8);
         },
         {"72 0 1", "74 1 1", "76 2 1", "77 3 1", "67 4 4"}},
        // A clarinet in B flat: written a tone above its sound.
        {"clarinet",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 1, "Clarinet in Bb");
             grid.Chord(0, 0, 0, 0, kH, 0, {kTrebleD5});
             grid.Chord(0, 0, 16384, 0, kH, 0, {kTrebleE5});
             if (CMidiInstrument* pInstrument = grid.Staff(0)->GetInstrument(0)) {
                 pInstrument->SetBasicInstrument(71);
                 pInstrument->SetTransposition(-2);
             }
         },
         {"72 0 2", "74 2 2"}},
        // A drum staff: bass drum and snare.
        {"percussion",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 1, "Drums");
             grid.Staff(0)->MakePercussionStaff(nullptr, nullptr);
             grid.Chord(0, 0, 0, 0, kH, 0, {kE4Line - 8 * kStep});
             grid.Chord(0, 0, 16384, 0, kH, 0, {kE4Line - 2 * kStep});
         },
         {"36 0 2", "38 2 2"}},
        // Chord symbols with their fretboard frames, the second one from the third fret.
        {"chords",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 1, "Guitar");
             grid.Chord(0, 0, 0, 0, kH, 0, {kTrebleC5});
             grid.Chord(0, 0, 16384, 0, kH, 0, {kTrebleB4});
             // Root C, open strings low to high: not played, 3, 2, open, 1, open.
             grid.GuitarChord(0, 0, 0, GuitarChordOf(1, "", 0x81, {0x20, 0x13, 0x12, 0x10, 0x11, 0x10}));
             // Root G, a seventh, barred from the third fret.
             grid.GuitarChord(0, 0, 16384, GuitarChordOf(5, "7", 0x83, {0x11, 0x13, 0x11, 0x12, 0x11, 0x11}));
         },
         {"72 0 2", "71 2 2"}},
        // Articulations, a fermata, ornaments with their accidentals, a sforzando and a bowing;
        // a trill over two halves, a glissando between them.
        {"marks",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 2, "Violin");
             const uint32_t pitches[] = {kTrebleC5, kTrebleD5, kTrebleE5, kTrebleF5};
             // Byte and value of each quarter's marks (0 staccato, 1 accent, 3 turn, 4 tenuto,
             // 5 mordent, 8 bowing, 9 sforzando, 13 the ornament's upper accidental).
             const std::vector<std::pair<size_t, int8_t>> marks[] = {
                 {{0, -1}, {1, -1}}, {{4, 1}}, {{3, -1}, {13, static_cast<int8_t>(0x80)}}, {{5, -1}, {8, -2}, {9, 1}}};
             for (int i = 0; i < 4; ++i) {
                 CStemChunk* pStem = grid.Chord(0, 0, 8192 * i, 0, kQ, 0, {pitches[i]});
                 CStemArticulation articulation = pStem->GetArticulation();
                 for (const auto& [byte, value] : marks[i])
                     articulation.bytes[byte] = value;
                 pStem->SetArticulationDirect(articulation);
                 if (i == 1)
                     pStem->SetFermataDirect(-1);
             }
             CStemChunk* pFrom = grid.Chord(0, 1, 1000, 0, kH, 0, {kTrebleG4});
             CStemChunk* pTo = grid.Chord(0, 1, 17000, 0, kH, 0, {kTrebleB4});
             grid.Trill(0, 1, 500, 1, 17500, 8, 0x20);
             grid.Glissando(0, pFrom->GetFirstNote(), pTo->GetFirstNote());
         },
         {}},
        // A tempo word, an expression and a pedal held through the first bar.
        {"tempo",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 2, "Piano");
             grid.Chord(0, 0, 0, 0, kH, 0, {kTrebleC5});
             grid.Chord(0, 0, 16384, 0, kH, 0, {kTrebleE5});
             grid.Chord(0, 1, 0, 0, kW, 0, {kTrebleD5});
             constexpr int kAllegro = 5;
             grid.Place<CTempoSymbolChunk>(0, 0, 0, kAllegro);
             grid.Place<CExpressionChunk>(0, 0, 16384)->SetUncommonNameDirect(CString("dolce"));
             grid.Place<CPedalChunk>(0, 0, 0, 1);
             grid.Place<CPedalChunk>(0, 0, 30000, 0);
         },
         {"72 0 2", "76 2 2", "74 4 4"}},
        // A guitar's six-line tablature: a chord of two strings and a single fret.
        {"tablature",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = whole.AddPart(1, 1, "Guitar");
             grid.Tablature(0, 0).Time(0, 4, 4);
             whole.PageTemplate(0, 77724, 100584);
             grid.TabStem(0, 0, 0, 0, kH, 0, {{0, 3}, {5, 0}});
             grid.TabStem(0, 0, 16384, 0, kH, 0, {{2, 2}});
         },
         {}},
        // A seven-string guitar: the tuning table names six strings, the seventh gets none.
        {"sevenstrings",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = whole.AddPart(1, 1, "Guitar");
             grid.Tablature(0, 0).Time(0, 4, 4);
             grid.Measure(0, 0)->SetFavouriteMeasureParamDirect(CMeasure::kLineCount, 7);
             whole.PageTemplate(0, 77724, 100584);
             grid.TabStem(0, 0, 0, 0, kW, 0, {{0, 2}, {6, 0}});
         },
         {}},
        // A grace note before an arpeggiated chord, and a two-note tremolo of two halves.
        {"ornaments",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 2);
             grid.Chord(0, 0, 500, 0, kE, 0, {kTrebleD5}, kGraceAcciaccatura);
             grid.Chord(0, 0, 1000, 0, kW, 0, {kTrebleG4, kTrebleB4, kTrebleD5});
             grid.Arpeggio(0, 0, 1000, kTrebleD5, kTrebleG4);
             CStemChunk* pFirst = grid.Chord(0, 1, 1000, 0, kH, 0, {kTrebleC5});
             CStemChunk* pSecond = grid.Chord(0, 1, 17000, 0, kH, 0, {kTrebleE5});
             grid.Tremolo(0, pFirst, pSecond, 3);
         },
         {}},
        // A title and a composer with control characters and characters beyond ASCII.
        {"texts",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 1);
             grid.Chord(0, 0, 0, 0, kW, 0, {kTrebleC5});
             whole.Score().SetTitle(CString("Caf\xC3\xA9\x01 \xE2\x82\xAC\x1F & <\xF0\x9F\x8E\xB5>"));
             CTextData text(CTextData::FromUtf8("Dolce\x02 \xC3\xA9"), 0);
             text.GetLines().push_back(CTextData::FromUtf8("\xE2\x82\xAC \xF0\x9F\x8E\xB5"));
             grid.Place<CTextChunk>(0, 0, 0)->SetDataDirect(text);
             whole.Score().SetComposer(CString("Ren\xC3\xA9"
                                               "e \"Q\"\x7F"));
         },
         {"72 0 4"}},
        // A grand staff: the upper staff's first voice beams four eighths, the last two written on
        // the staff below under its bass clef; a second voice of halves; the lower staff rests, then
        // holds a half.
        {"crossstaff",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = whole.AddPart(2, 1, "Piano");
             grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4).GrandStaff(0, 1);
             whole.PageTemplate(0, 77724, 100584);
             // Bass clef steps from its bottom line (G2), written from the staff above.
             constexpr uint32_t kBelowG2 = 0x18000;
             const uint32_t eighths[] = {kTrebleC5, kTrebleA4, kBelowG2 + 6, kBelowG2 + 4};
             std::vector<CDurationChunk*> beamed;
             for (int i = 0; i < 4; ++i) {
                 CStemChunk* pStem = grid.Chord(0, 0, 4096 * i, 0, kE, 0, {eighths[i]});
                 // The stand-in on the lower staff that notes written there sound under.
                 if (i >= 2)
                     pStem->GetVE()->GetVisitingVe(CVisitingVe::kStaffBelow, true);
                 beamed.push_back(pStem);
             }
             // The beam takes its ends from its stems, as the program's beaming sets them.
             grid.Beam(0, {beamed[0], beamed[1], beamed[2], beamed[3]})->GetPitchesFromStems(nullptr);
             grid.Chord(0, 0, 16384, 0, kH, 0, {kTrebleE5});
             grid.Chord(0, 0, 0, 1, kH, 0, {kE4Line});
             grid.Chord(0, 0, 16384, 1, kH, 0, {kTrebleG4});
             grid.Rest(1, 0, 0, 0, kH);
             grid.Chord(1, 0, 16384, 0, kH, 0, {kE4Line + 3 * kStep});
         },
         {"64 0 2", "72 0 1/2", "69 1/2 1/2", "53 1 1/2", "50 3/2 1/2", "48 2 2", "67 2 2", "76 2 2"}},
        // A part that turns to drum notation: its second bar under a percussion clef, bass drum
        // (first space) and snare (third space) where drum notation puts them.
        {"percussionclef",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 2);
             grid.Chord(0, 0, 0, 0, kH, 0, {kTrebleC5});
             grid.Chord(0, 0, 16384, 0, kH, 0, {kTrebleE5});
             grid.Clef(0, 1, CLEF_PERCUSSION);
             grid.Chord(0, 1, 0, 0, kH, 0, {kE4Line + kStep});
             grid.Chord(0, 1, 16384, 0, kH, 0, {kTrebleC5});
         },
         {}},
        // A part as the import leaves a file's part that had no name of its own: named, without
        // an abbreviation.
        {"unabbreviated",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = NamedStaff(whole, 1, "MusicXML Part");
             grid.Chord(0, 0, 0, 0, kH, 0, {kTrebleG4});
             grid.Chord(0, 0, 16384, 0, kH, 0, {kTrebleC5});
         },
         {"67 0 2", "72 2 2"}},
        // At the score's tempo of 100, an accelerando over the first bar's four quarters to half
        // as fast again; the second bar back at 100.
        {"accelerando",
         [](WholeScoreBuilder& whole) {
             ScoreBuilder& grid = TrebleStaff(whole, 2);
             whole.Score().SetDefaultTempoDirect(CDurationChunk::kQuarter, 0, 100);
             // The span first, so that its start lies before the bar's first note.
             CAccelerandoChunkData* pSpan =
                 grid.Spanning<CAccelerandoChunkData>(0, 0, 0, 0, 30000, CAccelerandoChunkData::kAccelerando);
             pSpan->SetBeginValue(100);
             pSpan->SetEndValue(150);
             const uint32_t pitches[] = {kTrebleC5, kTrebleD5, kTrebleE5, kTrebleF5};
             for (int i = 0; i < 4; ++i)
                 grid.Chord(0, 0, 8192 * i, 0, kQ, 0, {pitches[i]});
             grid.Chord(0, 1, 0, 0, kW, 0, {kTrebleG4});
         },
         {"72 0 1", "74 1 1", "76 2 1", "77 3 1", "67 4 4"}},
    };
    // Three score parts, three files: a flute, an oboe and a bassoon under its bass clef.
    fixtures.push_back(MultiPartFixture(
        "trio",
        [](WholeScoreBuilder& whole) {
            ScoreBuilder& flute = NamedStaff(whole, 2, "Flute");
            flute.Chord(0, 0, 0, 0, kQ, 0, {kTrebleC5});
            flute.Chord(0, 0, 8192, 0, kQ, 0, {kTrebleD5});
            flute.Chord(0, 0, 16384, 0, kH, 0, {kTrebleE5});
            flute.Chord(0, 1, 0, 0, kW, 0, {kTrebleC5});
            ScoreBuilder& oboe = NamedStaff(whole, 2, "Oboe");
            oboe.Chord(0, 0, 0, 0, kH, 0, {kTrebleA4});
            oboe.Chord(0, 0, 16384, 0, kH, 0, {kTrebleG4});
            oboe.Chord(0, 1, 0, 0, kW, 0, {kE4Line});
            // Under the bass clef the bottom line is G2.
            ScoreBuilder& bassoon = NamedStaff(whole, 2, "Bassoon", CLEF_BASS);
            bassoon.Chord(0, 0, 0, 0, kH, 0, {kE4Line + 3 * kStep});
            bassoon.Chord(0, 0, 16384, 0, kH, 0, {kE4Line});
            bassoon.Chord(0, 1, 0, 0, kW, 0, {kE4Line + 3 * kStep});
        },
        {{"72 0 1", "74 1 1", "76 2 2", "72 4 4"}, {"69 0 2", "67 2 2", "64 4 4"}, {"48 0 2", "43 2 2", "48 4 4"}}));
    // Ten score parts, ten files up to name_part10: violins, each a step above the one before,
    // each moving up a step at the half.
    fixtures.push_back(MultiPartFixture("tenparts",
                                        [](WholeScoreBuilder& whole) {
                                            for (uint32_t k = 0; k < 10; ++k) {
                                                ScoreBuilder& grid =
                                                    NamedStaff(whole, 1, "Violin " + std::to_string(k + 1));
                                                grid.Chord(0, 0, 0, 0, kH, 0, {kE4Line + k * kStep});
                                                grid.Chord(0, 0, 16384, 0, kH, 0, {kE4Line + (k + 1) * kStep});
                                            }
                                        },
                                        {{"64 0 2", "65 2 2"},
                                         {"65 0 2", "67 2 2"},
                                         {"67 0 2", "69 2 2"},
                                         {"69 0 2", "71 2 2"},
                                         {"71 0 2", "72 2 2"},
                                         {"72 0 2", "74 2 2"},
                                         {"74 0 2", "76 2 2"},
                                         {"76 0 2", "77 2 2"},
                                         {"77 0 2", "79 2 2"},
                                         {"79 0 2", "81 2 2"}}));
    return fixtures;
}

} // namespace vq::test
