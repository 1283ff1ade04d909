// Quantisation before notation, on files mido writes: starts to the nearest grid point (half
// way rounds down), ends or lengths to their grid, notes that meet their start removed, chords
// cut where the next note starts, triplet groups left alone, and jittered playing snapped back
// to the clean tune as mido reads it.

#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MidiNotation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vq::test {
namespace {

// Every note that starts a chain as "pitch@start+length" and every controller as "cc@start",
// absolute ticks, in track order.
std::string Events(CMidi& midi)
{
    // Controllers and notes share one string in the order the tracks hold them, so a comparison
    // also catches a changed order. Each entry ends in a blank, which the expected strings carry
    // too.
    std::string out;
    for (int p = 0; p < midi.GetNumParts(); ++p) {
        CMidiPart* pPart = midi.GetPart(p);
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned>(t));
            for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure;
                 pMeasure = pTrack->GetNextMeasure(pMeasure)) {
                for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                    if (pEvent->GetEventType() == CMidiTrackEvent::kControlChange)
                        out += "cc@" + std::to_string(pEvent->GetAbsTime()) + " ";
                    auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
                    // A continuation of a tie is skipped because the note that starts the chain
                    // already reports the whole chain's length. A controller fails the cast and
                    // leaves the loop body here as well.
                    if (!pNote || pEvent->GetEventType() != CMidiTrackEvent::kNoteOn || pNote->GetPrevTiedNote())
                        continue;
                    out += std::to_string(pNote->GetPitch()) + "@" + std::to_string(pNote->GetAbsTime()) + "+"
                           + std::to_string(pNote->GetTotalDuration(kMidiPlayTime)) + " ";
                }
            }
        }
    }
    return out;
}

TEST(NoteSnappingTest, SnapsStartsEndsAndLengthsAsTheModeSays)
{
    struct Case
    {
        const char* name;
        const char* notes;
        // Sets the options the case needs and then runs one snapping call; a case that sets none
        // runs on the defaults.
        std::function<void(CNoteSnapping&, CMidi&)> snap;
        const char* expected;
    };
    // Notes read start, length, pitch. On a grid of 120, start 59 goes to 0, start 540 lies
    // exactly between 480 and 600 and goes down to 480, and 1021 is one tick past the middle and
    // goes up to 1080. In the second case the note from 10 to 100 becomes 0 to 120 on the end grid
    // of 60, while the one from 20 to 25 has both start and end at 0 and is dropped.
    const Case cases[] = {
        {"half way rounds down", "n=59,100,60 n=540,100,62 n=1021,100,64",
         [](CNoteSnapping& s, CMidi& m) { s.SnapBeginDuration(&m, 120, 1); }, "60@0+100 62@480+100 64@1080+100 "},
        {"ends to their grid, an end on the start removes", "n=10,90,60 n=20,5,62",
         [](CNoteSnapping& s, CMidi& m) { s.SnapBeginEnd(&m, 120, 60); }, "60@0+120 "},
        {"lengths up", "n=0,61,60",
         [](CNoteSnapping& s, CMidi& m) {
             // The mode applies to lengths: 61 is just over one step of 60 and rounds up to 120.
             s.SetRoundingMode(CNoteSnapping::kRoundUp);
             s.SnapBeginDuration(&m, 120, 60);
         },
         "60@0+120 "},
        {"lengths down, 30 gone", "n=0,61,60 n=240,30,62",
         [](CNoteSnapping& s, CMidi& m) {
             // Rounding down takes 61 to 60 and 30 to 0, and a note left with no length is
             // removed.
             s.SetRoundingMode(CNoteSnapping::kRoundDown);
             s.SnapBeginDuration(&m, 120, 60);
         },
         "60@0+60 "},
        {"controllers move too", "cc=70,7,100 cc=0,10,64 n=0,120,60",
         [](CNoteSnapping& s, CMidi& m) { s.SnapBeginEnd(&m, 120, 120); }, "cc@0 60@0+120 cc@120 "},
        {"a chord equalised to its average ends before the next note", "n=0,100,60 n=0,200,64 n=0,300,67 n=240,100,72",
         [](CNoteSnapping& s, CMidi& m) { s.CutOverlappingNotes(&m, true); }, "60@0+200 64@0+200 67@0+200 72@240+100 "},
        {"a chord equalised to its longest is cut at the next note", "n=0,100,60 n=0,200,64 n=0,300,67 n=240,100,72",
         [](CNoteSnapping& s, CMidi& m) {
             // The chord's lengths are 100, 200 and 300. By default they take the average, 200,
             // which ends before the next note at 240; rounding up takes the longest, 300, which
             // is then cut at 240.
             s.SetRoundingMode(CNoteSnapping::kRoundUp);
             s.CutOverlappingNotes(&m, true);
         },
         "60@0+240 64@0+240 67@0+240 72@240+100 "},
        {"without equalising the short note grows to the cut", "n=0,100,60 n=0,300,64 n=200,100,72",
         [](CNoteSnapping& s, CMidi& m) { s.CutOverlappingNotes(&m, false); }, "60@0+200 64@0+200 72@200+100 "},
        {"a note of a triplet group stays", "n=10,130,60",
         [](CNoteSnapping& s, CMidi& m) {
             // Within a tolerance of 20 the note from 10 to 140 counts as part of a triplet group
             // and keeps its ticks.
             s.SetTolerance(20);
             s.SetTripletDetection(true);
             s.SnapBeginEnd(&m, 60, 60);
         },
         "60@10+130 "},
        {"without detection it snaps", "n=10,130,60",
         [](CNoteSnapping& s, CMidi& m) {
             // The same note with detection left off: start 10 goes to 0, and end 140 is nearer to
             // 120 than to 180.
             s.SetTolerance(20);
             s.SnapBeginEnd(&m, 60, 60);
         },
         "60@0+120 "},
        {"triplet eighths are never candidates on the sixteenth grid", "n=0,40,60 n=40,40,62 n=80,40,64",
         [](CNoteSnapping& s, CMidi& m) {
             // Detection is on, yet these notes snap: 0 to 40 becomes 0 to 60, 40 to 80 has both
             // ends at 60 and disappears, and 80 to 120 becomes 60 to 120.
             s.SetTolerance(20);
             s.SetTripletDetection(true);
             s.SnapBeginEnd(&m, 60, 60);
         },
         "60@0+60 64@60+60 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidiNotation notation;
        ASSERT_TRUE(notation.ReadNotes("snap", std::string("div=120 time=4/4@0 track=Piano,0,0 ") + c.notes));
        // A new object per case, so that a rounding mode, a tolerance or triplet detection set by
        // one case cannot reach the next.
        CNoteSnapping snapping;
        c.snap(snapping, notation.Midi());
        EXPECT_EQ(Events(notation.Midi()), c.expected);
    }
}

TEST(NoteSnappingTest, GivesTheTicksOfNoteValues)
{
    MidiNotation notation;
    ASSERT_TRUE(notation.ReadNotes("values", "div=120 time=4/4@0 track=Piano,0,0 n=0,120,60"));
    // The second argument counts halvings: 1 gives 960 ticks, so 4 gives 960 / 8 = 120. Dots add
    // half and then a quarter of that: 120 + 60 = 180 and 120 + 60 + 30 = 210.
    EXPECT_EQ(CNoteSnapping::GetNoteDuration(&notation.Midi(), 4, 1), 180);
    EXPECT_EQ(CNoteSnapping::GetNoteDuration(&notation.Midi(), 4, 2), 210);
    EXPECT_EQ(CNoteSnapping::GetNoteDuration(&notation.Midi(), 1, 0), 960);
    // Value 5 is 60 ticks, and two thirds of it are 40.
    EXPECT_EQ(CNoteSnapping::GetArythmicNoteDuration(&notation.Midi(), 2, 3, 5, 0), 40);
}

// A tune played with up to ten ticks of jitter on every start and end, snapped at a sixteenth,
// gives, as mido reads our written file, the notes of the clean tune as mido reads that one.
TEST(NoteSnappingTest, JitteredPlayingSnapsBackToTheCleanTune)
{
    // Starts and ends are multiples of 240, and the jitter of at most 10 ticks is well under half
    // of the 120 grid, so the nearest grid point is the clean one for each of them.
    const std::string tune = "div=480 time=3/4@0 track=Flute,0,73 n=0,480,67 n=480,240,69 n=720,240,71 "
                             "n=960,480,72 n=1440,960,74 n=2400,480,72 n=2880,1440,71 n=4320,240,67 "
                             "n=4560,240,69 n=4800,1440,71";
    const std::string clean = NotationTempPath("clean.mid");
    ASSERT_TRUE(WriteNotesFile(clean, tune));
    const std::string expected =
        RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/notes_in_quarters.py '" + clean + "'");
    std::filesystem::remove(clean);
    // Different seeds give different jitter, while a fixed list keeps a failure repeatable.
    for (const int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        MidiNotation notation;
        ASSERT_TRUE(notation.ReadNotes("jitter", tune + " jitter=10 seed=" + std::to_string(seed)));
        CNoteSnapping snapping;
        snapping.SnapBeginEnd(&notation.Midi(), 120, 120);
        const std::string ours = NotationTempPath("snapped.mid");
        CMidiFileWriter writer(&notation.Midi());
        ASSERT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(ours.c_str())));
        EXPECT_EQ(RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/notes_in_quarters.py '" + ours + "'"),
                  expected);
        std::filesystem::remove(ours);
    }
}

} // namespace
} // namespace vq::test
