// A MIDI document converted into a score as the convert command converts it, from files mido
// writes: clefs by the mean pitch of each measure, the drum clef for channel 10, tempo marks and
// the default tempo, one staff a track, the notes no voice could take counted, and stems set as
// an engraver sets them.

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Model/MidiPart.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Setup/Voices.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/MidiNotation.h"
#include "Support/MirroredScore.h"
#include "Support/SmfBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

// The clef in force at the end of every measure of the first staff.
std::string Clefs(MidiNotation& notation)
{
    std::string out;
    const CStaff* pStaff = notation.Staff(0, 0);
    for (size_t i = 0; pStaff && i < pStaff->GetNumMeasures(); ++i) {
        const CMeasure* pMeasure = pStaff->GetMeasureRef(i);
        const CClefChunk* pClef = pMeasure->GetEndingClef() ? pMeasure->GetEndingClef() : pMeasure->GetBeginingClef();
        out += std::to_string(pClef ? pClef->GetClefType() : -1) + " ";
    }
    return out;
}

// Measures of ten eighths (5/4) at the mean pitches.
std::string MeasuresOfMeans(std::initializer_list<std::initializer_list<int>> measures, int nChannel = 0)
{
    std::ostringstream tokens;
    tokens << "div=120 time=5/4@0 track=Piano," << nChannel << ",0";
    int start = 0;
    for (const auto& pitches : measures) {
        int offset = 0;
        for (const int pitch : pitches) {
            tokens << " n=" << start + offset << ",60," << pitch;
            offset += 60;
        }
        start += 600;
    }
    return tokens.str();
}

TEST(Midi2ScoreConvertTest, ChoosesClefsByTheMeanPitchOfEachMeasure)
{
    struct Case
    {
        const char* name;
        std::string tokens;
        const char* clefs;
        // A template the track's name and program find in the score's table, with this
        // transposition; 0: none is added.
        int nTemplateTransposition = 0;
    };
    const Case cases[] = {
        {"mean 60 is treble", MeasuresOfMeans({{60, 60, 60, 60, 60, 60, 60, 60, 60, 60}}), "1 "},
        {"mean 59.9 is bass", MeasuresOfMeans({{60, 60, 60, 60, 60, 60, 60, 60, 60, 59}}), "2 "},
        {"an empty first measure is treble, then 40 goes to bass", "div=120 time=5/4@0 track=Piano,0,0 n=600,600,40",
         "1 2 "},
        {"treble below 50 only, bass back at 70",
         MeasuresOfMeans({{60, 60, 60, 60, 60, 60, 60, 60, 60, 60},
                          {50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
                          {49, 49, 49, 49, 49, 49, 49, 49, 49, 49},
                          {69, 69, 69, 69, 69, 69, 69, 69, 69, 69},
                          {70, 70, 70, 70, 70, 70, 70, 70, 70, 70}}),
         "1 1 2 2 1 "},
        {"drums keep the percussion clef",
         MeasuresOfMeans({{36, 36, 38, 38, 36, 36, 38, 38, 42, 42}, {80, 81, 80, 81, 80, 81, 80, 81, 80, 81}}, 9),
         "10 10 "},
        {"a staff an octave up counts its pitches 12 lower: 70 is bass",
         "div=120 time=4/4@0 track=Octave~Flute,0,72 n=0,480,70", "2 ", 12},
        {"the table's guitar sounds an octave down: 50 counts as 62, treble",
         "div=120 time=4/4@0 track=Nylon~Guitar,0,24 n=0,480,50", "1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidiNotation notation;
        if (c.nTemplateTransposition != 0) {
            CVoices& table = notation.score->GetVoices();
            tagVoice& voice = table.GetVoice(table.AddVoice());
            std::snprintf(voice.name, sizeof voice.name, "%s", "Octave Flute");
            voice.program = 72;
            voice.transposition = static_cast<int16_t>(c.nTemplateTransposition);
        }
        ASSERT_TRUE(notation.ReadNotes("clefs", c.tokens));
        ASSERT_EQ(notation.Convert(), 1);
        EXPECT_EQ(Clefs(notation), c.clefs);
    }
}

// The key of a file's key-signature event, a signed byte: the model keeps a key within seven
// flats and seven sharps, so a damaged file's nine flats are written as seven.
TEST(Midi2ScoreConvertTest, WritesTheKeyOfTheFile)
{
    struct Case
    {
        const char* name;
        int8_t nKey;
        const char* notation;
    };
    const Case cases[] = {
        {"two sharps", 2, "clef 1 key 2# v0: 0 2:62\n"},
        {"three flats", -3, "clef 1 key 3b v0: 0 2:63\n"},
        {"no key", 0, "clef 1 v0: 0 2:62\n"},
        {"a damaged file's nine flats", -9, "clef 1 key 7b v0: 0 2:63\n"},
        {"a damaged file's nine sharps", 9, "clef 1 key 7# v0: 0 2:62\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t nPitch = c.nKey < 0 ? 63 : 62;
        const Bytes file = Cat({SmfHeader(1, 2, 120), SmfTrack(Cat({Meta(0, 0x58, {4, 2, 24, 8}), EndOfTrack()})),
                                SmfTrack(Cat({Meta(0, 0x59, {static_cast<uint8_t>(c.nKey), 0}),
                                              Ev(0, {0x90, nPitch, 80}), Ev(480, {0x80, nPitch, 0}), EndOfTrack()}))});
        const std::string path = NotationTempPath("key.mid");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        MidiNotation notation;
        ASSERT_TRUE(notation.Read(path));
        ASSERT_EQ(notation.Convert(), 1);
        EXPECT_EQ(notation.Notation(), c.notation);
    }
}

// Keys that change along the file: a track's own keys rule from their measure on, and a track
// without one takes the first track's; the keys of a long track are looked up measure by
// measure, not by a walk back over every measure before.
TEST(Midi2ScoreConvertTest, KeepsEachMeasuresKeyAlongTheTracks)
{
    // Four measures of 4/4 at 120 ticks a quarter, a whole D4 in each, after the measure's key
    // when it has one (0 for none).
    const auto wholes = [](std::vector<int8_t> keys) {
        Bytes track;
        for (const int8_t key : keys) {
            if (key != 0)
                track = Cat({track, Meta(0, 0x59, {static_cast<uint8_t>(key), 0})});
            track = Cat({track, Ev(0, {0x90, 62, 80}), Ev(480, {0x80, 62, 0})});
        }
        return SmfTrack(Cat({track, EndOfTrack()}));
    };
    const Bytes tempo = SmfTrack(Cat({Meta(0, 0x58, {4, 2, 24, 8}), Meta(0, 0x59, {0xFE, 0}), EndOfTrack()}));
    // Two sharps from the second measure, one flat from the fourth; no key of its own.
    const Bytes own = wholes({0, 2, 0, -1});
    const Bytes none = wholes({0, 0, 0, 0});
    const Bytes file = Cat({SmfHeader(1, 3, 120), tempo, own, none});
    const std::string path = NotationTempPath("keys.mid");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    MidiNotation notation;
    ASSERT_TRUE(notation.Read(path));
    ASSERT_EQ(notation.Convert(), 1);
    EXPECT_EQ(notation.Notation(0, 0), "clef 1 key 2b v0: 0 2:62\nclef 1 key 2# v0: 0 2:62\n"
                                       "clef 1 key 2# v0: 0 2:62\nclef 1 key 1b v0: 0 2:62\n");
    EXPECT_EQ(notation.Notation(0, 1), "clef 1 key 2b v0: 0 2:62\nclef 1 key 2b v0: 0 2:62\n"
                                       "clef 1 key 2b v0: 0 2:62\nclef 1 key 2b v0: 0 2:62\n");
}

// A song whose melody and lyrics stand in the first track beside its tempo, key and meter
// converts whole: the melody is the first staff with its syllables, the chords the second, as
// when the first track holds the tempo, key and meter alone.
TEST(Midi2ScoreConvertTest, KeepsTheMelodyBesideTheTempo)
{
    const Bytes signatures =
        Cat({Meta(0, 0x51, {0x07, 0xA1, 0x20}), Meta(0, 0x59, {1, 0}), Meta(0, 0x58, {4, 2, 24, 8})});
    const Bytes melody = Cat({Meta(0, 0x05, {'S', 'o', ' '}), Ev(0, {0x90, 67, 80}), Ev(120, {0x80, 67, 0}),
                              Meta(0, 0x05, {'f', 'a', ' '}), Ev(0, {0x90, 69, 80}), Ev(120, {0x80, 69, 0}),
                              Meta(0, 0x05, {'l', 'a', ' '}), Ev(0, {0x90, 71, 80}), Ev(240, {0x80, 71, 0})});
    const Bytes chords =
        Cat({Meta(0, 0x03, {'C', 'h', 'o', 'r', 'd', 's'}), Ev(0, {0x91, 55, 70}), Ev(0, {0x91, 59, 70}),
             Ev(0, {0x91, 62, 70}), Ev(480, {0x81, 55, 0}), Ev(0, {0x81, 59, 0}), Ev(0, {0x81, 62, 0}), EndOfTrack()});
    struct Case
    {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"melody in the first track",
         Cat({SmfHeader(1, 2, 120), SmfTrack(Cat({signatures, melody, EndOfTrack()})), SmfTrack(chords)})},
        {"melody in a track of its own", Cat({SmfHeader(1, 3, 120), SmfTrack(Cat({signatures, EndOfTrack()})),
                                              SmfTrack(Cat({melody, EndOfTrack()})), SmfTrack(chords)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = NotationTempPath("melody.mid");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
        MidiNotation notation;
        ASSERT_TRUE(notation.Read(path));
        ASSERT_EQ(notation.Convert(), 1);
        ASSERT_EQ(notation.score->GetParts().size(), 1u);
        EXPECT_EQ(notation.score->GetParts()[0]->GetSystemManager()->GetNumOfStaffs(), 2);
        EXPECT_EQ(notation.Notation(0, 0), "clef 1 key 1# v0: 0 4:67 'So'  1 4:69 'fa'  2 3:71 'la' \n");
        EXPECT_EQ(notation.Notation(0, 1), "clef 2 key 1# v0: 0 2:55,59,62\n");
        EXPECT_EQ(std::string(notation.Staff(0, 1)->GetName().GetString()), "Chords");
    }
}

TEST(Midi2ScoreConvertTest, GivesEveryTrackAStaffAndTheTempoMarksInQuarters)
{
    MidiNotation notation;
    ASSERT_TRUE(notation.ReadNotes("tracks", "div=120 time=3/4@0 tempo=100@0 tempo=120@480 track=Violin,0,40 "
                                             "n=0,360,76 n=360,360,74 track=Cello,1,42 n=0,720,48"));
    ASSERT_EQ(notation.Convert(), 1);
    ASSERT_EQ(notation.score->GetParts().size(), 1u);
    CSystemManager* pManager = notation.score->GetParts()[0]->GetSystemManager();
    EXPECT_EQ(pManager->GetNumOfStaffs(), 2);
    EXPECT_EQ(pManager->GetNumOfSystems(), 2u);
    EXPECT_EQ(std::string(notation.Staff(0, 0)->GetName().GetString()), "Violin");
    EXPECT_EQ(std::string(notation.Staff(0, 1)->GetName().GetString()), "Cello");
    EXPECT_EQ(notation.Notation(0, 0), "clef 1 v0: 0 3.:76\nclef 1 v0: 0 3.:74\n");
    EXPECT_EQ(notation.Notation(0, 1), "clef 2 v0: 0 3.:48~\nclef 2 v0: 0 3.:48\n");
    // The second tempo inside the second measure, on the first staff; the first is the score's
    // default too.
    std::string marks;
    for (size_t i = 0; i < 2; ++i) {
        for (const CMeasureChunk* pChunk : notation.Staff(0, 0)->GetMeasureRef(i)->GetChunks()) {
            if (pChunk->GetTag() == CTempoMarkChunk::kTag)
                marks += std::to_string(i) + (pChunk->GetLogicalPos() > 0 ? " inside=" : " at start=")
                         + std::to_string(static_cast<const CTempoMarkChunk*>(pChunk)->GetBPM()) + " ";
        }
    }
    EXPECT_EQ(marks, "0 at start=100 1 inside=120 ");
    EXPECT_EQ(CMidi2Score::GetDroppedNotes(notation.Midi().GetPart(0)->GetTrack(1)), 0);
}

// A MIDI document of three parts, as a score's mirror holds one: the new score has three parts
// in the same order, each with its part's notes.
TEST(Midi2ScoreConvertTest, ThreePartsKeepTheirOrder)
{
    WholeScoreBuilder builder;
    const uint32_t pitches[] = {kC5, kG4, kC4};
    for (const uint32_t nPitch : pitches) {
        ScoreBuilder& grid = builder.AddPart(1, 1);
        grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {nPitch});
    }
    TestScoreDocument scoreDocument;
    CScore score;
    score.CreateScoreEmpty(&scoreDocument);
    auto mirrored = LoadMirrored(builder);
    Settle(*mirrored);
    ASSERT_EQ(mirrored->Midi().GetNumParts(), 3);
    CMidi2Score converter(&mirrored->Midi());
    ASSERT_EQ(converter.CreateDocument(&score), 1);
    ASSERT_EQ(score.GetParts().size(), 3U);
    std::string notation;
    for (const CPart* pPart : score.GetParts())
        notation += DumpStaffNotation(*pPart->GetSystemManager()->GetStaffRef(0));
    EXPECT_EQ(notation, "clef 1 v0: 0 2:72\nclef 1 v0: 0 2:67\nclef 1 v0: 0 2:60\n");
}

TEST(Midi2ScoreConvertTest, CountsTheNotesNoVoiceTakes)
{
    MidiNotation notation;
    ASSERT_TRUE(notation.ReadNotes("dropped", "div=120 time=4/4@0 track=Piano,0,0 n=0,480,60 n=0,240,64 n=240,240,67"));
    ASSERT_EQ(notation.Convert(0), 1);
    EXPECT_EQ(CMidi2Score::GetDroppedNotes(notation.Midi().GetPart(0)->GetTrack(1)), 2);
    EXPECT_EQ(notation.Notation(), "clef 1 v0: 0 2:60\n");
}

// At a division of one tick a quarter an eighth has no tick of its own: the grids count at least
// a tick and a whole note counts four quarters, so the notes keep their values.
TEST(Midi2ScoreConvertTest, ADivisionTooSmallForItsBeatsStillConverts)
{
    MidiNotation notation;
    ASSERT_TRUE(notation.ReadNotes("coarse", "div=1 time=6/8@0 track=Piano,0,0 n=0,1,60 n=1,2,62 n=3,3,64"));
    notation.Quantise(notation.Sixteenth(), true, 3);
    ASSERT_EQ(notation.Convert(), 1);
    EXPECT_EQ(notation.Notation(), "clef 1 v0: 0 4:60 1 3:62\nclef 1 v0: 0 3.:64\n");
}

// Every stem of the first staff in measure order as "pitch:voice:direction", its direction
// 'u' or 'd'; a beamed stem adds the letter of its beam in order of appearance; measures end
// in '|'.
std::string Stems(MidiNotation& notation)
{
    std::string out;
    std::vector<const CBeamChunkData*> beams;
    const CStaff* pStaff = notation.Staff(0, 0);
    for (size_t i = 0; pStaff && i < pStaff->GetNumMeasures(); ++i) {
        for (CMeasureChunk* pChunk : pStaff->GetMeasureRef(i)->GetChunks()) {
            const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk);
            for (int voice = 0; pVE && voice < CVerticalEventChunk::kVoices; ++voice) {
                const auto* pStem = dynamic_cast<const CStemChunk*>(pVE->GetVoiceChunk(voice));
                if (!pStem || pStem->GetNotes().GetCount() == 0)
                    continue;
                const CNoteChunk* pTop = pStem->GetNotes().GetNoteOnPos(pStem->GetNotes().GetCount() - 1);
                out += std::to_string(pTop->GetMidiPitch(false)) + ":" + std::to_string(voice) + ":"
                       + (pStem->IsStemDown() ? "d" : "u");
                if (const CBeamChunkData* pBeam = pStem->GetBeam()) {
                    auto found = std::find(beams.begin(), beams.end(), pBeam);
                    if (found == beams.end())
                        found = beams.insert(beams.end(), pBeam);
                    out += static_cast<char>('a' + (found - beams.begin()));
                    // The beam lies on the side the stems point to.
                    if (pBeam->IsInverted() != pStem->IsStemDown())
                        out += "!";
                }
                out += " ";
            }
        }
        out += "| ";
    }
    return out;
}

// Above the middle line a stem points down, below it up, on the line down; a beamed group goes
// by the balance of its notes, and where voices share the staff each goes by its voice.
TEST(Midi2ScoreConvertTest, SetsStemsAsEngraversDo)
{
    struct Case
    {
        const char* name;
        const char* notes;
        const char* stems;
    };
    const Case cases[] = {
        {"quarters C5 D5 E5 down, G4 up", "n=0,120,72 n=120,120,74 n=240,120,76 n=360,120,67",
         "72:0:d 74:0:d 76:0:d 67:0:u | "},
        {"B4 on the middle line down, A4 up", "n=0,240,71 n=240,240,69", "71:0:d 69:0:u | "},
        {"beamed eighths E5 D5 C#5 B4 down with the beam below",
         "n=0,60,76 n=60,60,74 n=120,60,73 n=180,60,71 n=240,240,79", "76:0:da 74:0:da 73:0:db 71:0:db 79:0:d | "},
        {"a pair C5 F4 goes up by its balance, a pair A4 E5 down", "n=0,60,72 n=60,60,65 n=120,60,69 n=180,60,76",
         "72:0:ua 65:0:ua 69:0:db 76:0:db | "},
        {"two voices: the upper up, the lower down, wherever they lie", "n=0,240,79 n=0,120,74 n=120,120,72",
         "79:0:u 74:1:d 72:1:d | "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidiNotation notation;
        ASSERT_TRUE(notation.ReadNotes("stems", std::string("div=120 time=4/4@0 track=Piano,0,0 ") + c.notes));
        ASSERT_EQ(notation.Convert(), 1);
        EXPECT_EQ(Stems(notation), c.stems);
    }
}

// The notes a model sounds, merged over its tracks, in start order and by pitch within a start:
// "start:pitch" with the start in twelfths of a quarter, whatever the model's division.
std::string SoundingNotes(CMidi& midi)
{
    std::vector<std::pair<int64_t, int>> notes;
    std::istringstream lines(DumpMidiPlayOrder(midi, true));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int64_t tick = 0;
        std::string kind;
        int channel = 0;
        int pitch = 0;
        if (fields >> tick >> kind >> channel >> pitch && kind == "on")
            notes.emplace_back(tick * 12 / std::max<int64_t>(1, midi.GetDivision()), pitch);
    }
    std::sort(notes.begin(), notes.end());
    std::string out;
    for (const auto& [start, pitch] : notes)
        out += std::to_string(start) + ":" + std::to_string(pitch) + " ";
    return out;
}

// The notes of the first slot of the first staff as written, voice by voice from the lowest
// note: letter, octave and the accidental drawn ('#', 'b', 'n', none).
std::string WrittenFirstSlot(MidiNotation& notation)
{
    std::string out;
    const CStaff* pStaff = notation.Staff(0, 0);
    const CMeasure* pMeasure = pStaff ? pStaff->GetMeasureRef(0) : nullptr;
    if (!pMeasure)
        return "no measure";
    const CVerticalEventChunk* pVE = nullptr;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if ((pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk)))
            break;
    }
    for (int voice = 0; pVE && voice < CVerticalEventChunk::kVoices; ++voice) {
        const auto* pStem = dynamic_cast<const CStemChunk*>(pVE->GetVoiceChunk(voice));
        if (!pStem)
            continue;
        for (const CNoteChunk* pNote : pStem->GetNotes()) {
            const int letter = pNote->GetMusicPitch();
            out += std::string(1, "CDEFGAB"[letter % 7]) + std::to_string(letter / 7 - 1);
            const uint32_t accidental = pNote->GetAccidental();
            out += accidental == NotePitch::kSharp     ? "#"
                   : accidental == NotePitch::kFlat    ? "b"
                   : accidental == NotePitch::kNatural ? "n"
                                                       : "";
            out += ' ';
        }
    }
    return out;
}

// Two notes of one moment on one staff may want one staff step with two accidentals: E flat
// beside E natural, F beside F sharp, in one chord or in two voices. Whatever the key, every
// note of the score sounds the file's pitch, and so does the score saved and opened again; one
// of the two is written on the neighbouring step, in the spelling that goes with the key.
TEST(Midi2ScoreConvertTest, NotesOfOneStepWithTwoAccidentalsSoundTheFilesPitches)
{
    struct Case
    {
        const char* name;
        const char* tokens;
        const char* notation;
        // The first slot as written.
        const char* written;
    };
    const Case cases[] = {
        {"E flat and E natural in one chord, no key",
         "key=0@0 track=Piano,0,0 n=0,480,60 n=0,480,63 n=0,480,64 n=0,480,67", "clef 1 v0: 0 2:60,63,64,67\n",
         "C4 D4# E4 G4 "},
        {"E flat and E natural in one chord, one sharp",
         "key=1@0 track=Piano,0,0 n=0,480,60 n=0,480,63 n=0,480,64 n=0,480,67", "clef 1 key 1# v0: 0 2:60,63,64,67\n",
         "C4 D4# E4 G4 "},
        {"E flat and E natural in one chord, three flats",
         "key=-3@0 track=Piano,0,0 n=0,480,60 n=0,480,63 n=0,480,64 n=0,480,67", "clef 1 key 3b v0: 0 2:60,63,64,67\n",
         "C4 E4 F4b G4 "},
        {"a C minor chord under a melody's E natural, three flats",
         "key=-3@0 track=Piano,0,0 n=0,480,60 n=0,480,63 n=0,480,67 n=0,120,64 n=120,120,65 n=240,240,67",
         "clef 1 key 3b v0: 0 2:60,63,67 v1: 0 4:64 1 4:65 2 3:67\n", "C4 E4 G4 F4b "},
        {"F sharp over F in two voices, two sharps",
         "key=2@0 track=Piano,0,0 n=0,240,66 n=240,240,67 n=0,120,65 n=120,120,62 n=240,240,59",
         "clef 1 key 2# v0: 0 3:66 2 3:67 v1: 0 4:65 1 4:62 2 3:59\n", "F4 E4# "},
        {"F sharp over F in two voices, one flat",
         "key=-1@0 track=Piano,0,0 n=0,240,66 n=240,240,67 n=0,120,65 n=120,120,62 n=240,240,59",
         "clef 1 key 1b v0: 0 3:66 2 3:67 v1: 0 4:65 1 4:62 2 3:59\n", "G4b F4 "},
        {"F sharp over F in two voices, two flats",
         "key=-2@0 track=Piano,0,0 n=0,240,66 n=240,240,67 n=0,120,65 n=120,120,62 n=240,240,59",
         "clef 1 key 2b v0: 0 3:66 2 3:67 v1: 0 4:65 1 4:62 2 3:59\n", "G4b F4 "},
        {"an F minor chord under a melody's A natural, three flats",
         "key=-3@0 track=Piano,0,0 n=0,480,65 n=0,480,68 n=0,480,72 n=0,120,69 n=120,120,70 n=240,240,72",
         "clef 1 key 3b v0: 0 2:65,68,72 v1: 0 4:69 1 4:70 2 3:72\n", "F4 G4# C5 A4n "},
        {"B natural over B flat in two voices, two flats",
         "key=-2@0 track=Piano,0,0 n=0,240,71 n=240,240,72 n=0,120,70 n=120,120,67 n=240,240,65",
         "clef 1 key 2b v0: 0 3:71 2 3:72 v1: 0 4:70 1 4:67 2 3:65\n", "C5b B4 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidiNotation notation;
        ASSERT_TRUE(notation.ReadNotes("steps", std::string("div=120 time=4/4@0 ") + c.tokens));
        const std::string file = SoundingNotes(notation.Midi());
        ASSERT_EQ(notation.Convert(), 1);
        EXPECT_EQ(notation.Notation(), c.notation);
        EXPECT_EQ(WrittenFirstSlot(notation), c.written);
        auto opened = LoadMirrored(SaveScore(*notation.score));
        Settle(*opened);
        const Bytes smf = SmfBytes(opened->Midi());
        ASSERT_FALSE(smf.empty());
        MidiTestDocument saved(false);
        CMidiFileReader reader(static_cast<int>(smf.size()), smf.data());
        ASSERT_TRUE(reader.ReadFromMemory(&saved.Midi()));
        EXPECT_EQ(SoundingNotes(saved.Midi()), file);
    }
}

} // namespace
} // namespace vq::test
