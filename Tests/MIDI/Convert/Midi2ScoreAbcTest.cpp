// Tunes written as ABC, made into MIDI files by abc2midi, read, quantised as the convert command
// quantises (a sixteenth, the triplet grid for the triplet tune), split and converted into a
// score: the notation is the one the ABC writes, and the score's own MIDI mirror, written by our
// writer, plays the notes abc2midi's file plays as mido reads both. The first page of the
// converted tunes reads as an engraved page and is drawn for review.

#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/File/MidiFileWriter.h"
#include "Support/DravikFace.h"
#include "Support/MidiNotation.h"
#include "Support/MirroredScore.h"
#include "Support/PageCheck.h"
#include "Support/ScoreContextFixture.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::test {
namespace {

// On the grid of twelfths of a quarter, which holds the sixteenths and the triplets the tunes
// are quantised to.
std::string NotesInQuarters(const std::string& path)
{
    return RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/notes_in_quarters.py '" + path + "' --grid=12");
}

struct Tune
{
    const char* abc;
    bool bTriplets;
    // Every staff of the first part, one after another.
    const char* notation;
};

// Every tune ends with the empty measure that holds the end of abc2midi's tracks.
const Tune kTunes[] = {
    {"tune-in-g", false,
     "staff 0\n"
     "clef 1 key 1# v0: 0 4:67 1 4:69 2 4:71 3 4:72\n"
     "clef 1 key 1# v0: 0 4.:74 3/2 5:72 2 4:71 3 4:67\n"
     "clef 1 key 1# v0: 0 3:62,67 2 3:64~,69~\n"
     "clef 1 key 1# v0: 0 4:64,69 1 4:71 2 3:72\n"
     "clef 1 key 1# v0: 0 r2\n"},
    {"jig", false,
     "staff 0\n"
     "clef 1 key 2# v0: 0 4:74 1 5:69 3/2 4:66 5/2 5:69\n"
     "clef 1 key 2# v0: 0 4:74 1 5:76 3/2 4.:78\n"
     "clef 1 key 2# v0: 0 4:79 1 5:76 3/2 4:73 5/2 5:76\n"
     "clef 1 key 2# v0: 0 4.:74 3/2 4.:62\n"
     "clef 1 key 1b v0: 0 4:65 1 4:69 2 4:72\n"
     "clef 1 key 1b v0: 0 4:70 1 4:67 2 4:64\n"
     "clef 1 key 1b v0: 0 3.:65\n"
     "clef 1 key 1b v0: 0 r2\n"},
    {"triplets", true,
     "staff 0\n"
     "clef 1 v0: 0 5:72(3 1/3 5:74(3 2/3 5:76(3 1 4:77\n"
     "clef 1 v0: 0 5:79(3 1/3 5:81(3 2/3 5:79(3 1 4:76\n"
     "clef 1 v0: 0 5:72 1/2 5:74 1 5:76 3/2 5:77\n"
     "clef 1 v0: 0 3:79\n"
     "clef 1 v0: 0 r2\n"},
    {"two-hands", false,
     "staff 0\n"
     "clef 1 v0: 0 3:76 2 4:74\n"
     "clef 1 v0: 0 3:72 2 4:71\n"
     "clef 1 v0: 0 4:72 1 4:74 2 4:76\n"
     "clef 1 v0: 0 3.:72\n"
     "clef 1 v0: 0 r2\n"
     "staff 1\n"
     "clef 2 v0: 0 3:48 2 4:55\n"
     "clef 2 v0: 0 3:57 2 4:55\n"
     "clef 2 v0: 0 4:52 1 4:53 2 4:55\n"
     "clef 2 v0: 0 3.:48\n"
     "clef 2 v0: 0 r2\n"},
    {"drums", false,
     "staff 0\n"
     "clef 10 v0: 0 5:36 1/2 5:42 1 5:50 3/2 5:42 2 5:36 5/2 5:42 3 5:50 7/2 5:42\n"
     "clef 10 v0: 0 5:36 1/2 5:42 1 5:50 3/2 5:42 2 4:36 3 4:50\n"
     "clef 10 v0: 0 r2\n"},
};

void ConvertTune(MidiNotation& notation, const Tune& tune)
{
    ASSERT_TRUE(notation.ReadAbc(tune.abc));
    const int64_t grid =
        tune.bTriplets ? CNoteSnapping::GetArythmicNoteDuration(&notation.Midi(), 2, 3, 6, 0) : notation.Sixteenth();
    notation.Quantise(grid, false, 3);
    ASSERT_EQ(notation.Convert(), 1);
}

std::string AllStaves(MidiNotation& notation)
{
    std::string out;
    const CSystemManager* pManager = notation.score->GetParts()[0]->GetSystemManager();
    for (int row = 0; row < pManager->GetNumOfStaffs(); ++row)
        out += "staff " + std::to_string(row) + "\n" + notation.Notation(0, row);
    return out;
}

TEST(Midi2ScoreAbcTest, TunesBecomeTheNotationTheirAbcWrites)
{
    for (const Tune& tune : kTunes) {
        SCOPED_TRACE(tune.abc);
        MidiNotation notation;
        ConvertTune(notation, tune);
        EXPECT_EQ(AllStaves(notation), tune.notation);
    }
}

TEST(Midi2ScoreAbcTest, TheConvertedScorePlaysTheNotesOfAbc2midisFile)
{
    for (const Tune& tune : kTunes) {
        SCOPED_TRACE(tune.abc);
        MidiNotation notation;
        ConvertTune(notation, tune);
        const std::string theirs = NotationTempPath(std::string(tune.abc) + "-abc.mid");
        ASSERT_TRUE(WriteAbcFile(theirs, tune.abc));
        auto mirrored = LoadMirrored(SaveScore(*notation.score));
        const std::string ours = NotationTempPath(std::string(tune.abc) + "-ours.mid");
        CMidiFileWriter writer(&mirrored->Midi());
        ASSERT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(ours.c_str())));
        EXPECT_EQ(NotesInQuarters(ours), NotesInQuarters(theirs));
        std::filesystem::remove(ours);
        std::filesystem::remove(theirs);
    }
}

class Midi2ScorePage : public ::testing::Test
{
protected:
    void SetUp() override { LoadDravikFace(); }

    ContextSettings m_settings;
    ScopedPalettes m_palettes;
    ContextCanvasView m_view;
};

// The drum tune's staff has the lines its drums need, not the five the reader looks for.
TEST_F(Midi2ScorePage, TheFirstPageOfAConvertedTuneReadsAsEngravedMusic)
{
    for (const Tune& tune : kTunes) {
        SCOPED_TRACE(tune.abc);
        if (std::string(tune.abc) == "drums")
            continue;
        MidiNotation notation;
        ConvertTune(notation, tune);
        notation.score->SwitchToView(CScoreDC::kPagesOneUnderTheOther);
        for (const double zoom : {kZoom100, kZoom200}) {
            CScoreContext context(notation.score.get(), nullptr, &m_view);
            const PageReading reading = CheckPage(context, zoom);
            EXPECT_TRUE(reading.Passed()) << reading.Faults();
            EXPECT_GE(reading.nStaves, 1);
        }
    }
}

// Pictures for review: the first pages of the tune in G and of the piano piece.
TEST_F(Midi2ScorePage, Screenshot)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    MidiNotation melody;
    ConvertTune(melody, kTunes[0]);
    melody.score->SwitchToView(CScoreDC::kPagesOneUnderTheOther);
    CScoreContext left(melody.score.get(), nullptr, &m_view);
    MidiNotation piano;
    ConvertTune(piano, kTunes[3]);
    piano.score->SwitchToView(CScoreDC::kPagesOneUnderTheOther);
    CScoreContext right(piano.score.get(), nullptr, &m_view);
    EXPECT_TRUE(SaveSideBySide(DrawnPage(left, kZoom100, 0), DrawnPage(right, kZoom100, 0), path));
}

} // namespace
} // namespace vq::test
