// Score-to-MIDI conversion of scores made by the score builder, saved and loaded as a file opens:
// the mirror's structure, signatures and keys, its notes written by our SMF writer and read by
// mido against abc2midi's file of the same music written as ABC, the events of MIDI symbols,
// pedals, tempo marks and lyrics, and score edits with their undo and redo reaching the mirror.

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiPitchBend.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Support/MidiModelDump.h"
#include "Support/MidiPlayDump.h"
#include "Support/MirroredScore.h"
#include "Support/ScoreBuilder.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace vq;
using namespace vq::test;

// Gives one line per note, as pitch, start and length in quarters, with fractions such as 1/3 kept
// exact. The path is put in single quotes so that blanks in it survive the shell.
std::string NotesInQuarters(const std::string& path)
{
    return RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/notes_in_quarters.py '" + path + "'");
}

// The process id keeps test processes that run at the same time from writing over each other's
// files. Within one process the same name gives the same path, so the callers remove a file once
// it has been read.
std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vq-s2m-" + std::to_string(::getpid()) + '-' + name)).string();
}

// Our mirror written by our writer and abc2midi's file of the same music in the ABC corpus, each
// as mido reads it: abc2midi's notes are the expected ones, and ours are the same.
void ExpectNotesAgreeWithAbc2midi(CMidi& midi, const std::string& abcName, const std::string& expected)
{
    const std::string ours = TempPath(abcName + "-ours.mid");
    CMidiFileWriter writer(&midi);
    // A fatal assertion returns from this helper only; the test that called it goes on to its next
    // statement.
    ASSERT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(ours.c_str())));
    const std::string theirs = TempPath(abcName + "-abc.mid");
    const std::string abc = VQ_TESTS_DIR "/MIDI/Corpus/Score2Midi/" + abcName + ".abc";
    // The converter's own messages are thrown away and only the closing echo is compared. Whether
    // the conversion worked shows in the notes read from its file next.
    ASSERT_EQ(RunCommand("abc2midi '" + abc + "' -silent -o '" + theirs + "' >/dev/null 2>&1; echo done"), "done\n");
    const std::string theirNotes = NotesInQuarters(theirs);
    // Comparing the reference with the literal text first tells the two kinds of failure apart:
    // here the corpus file or the tool differs from what the test expects, on the next line our
    // mirror differs from the reference.
    EXPECT_EQ(theirNotes, expected);
    EXPECT_EQ(NotesInQuarters(ours), theirNotes);
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
}

// The same two measures as Corpus/Score2Midi/tie-chord.abc: C D E2- | E [CG] F2.
TEST(Score2MidiTest, NotesAgreeWithAbc2midiInMido)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Time(0, 4, 4);
    // Positions give the order of the chords within a measure, while their times come from the
    // durations before them: the quarters at 1000 and 2000 put the half note at 3000 on beat 2.
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4});
    grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kD4});
    CNoteChunk* pTieFrom = grid.Chord(0, 0, 3000, 0, CDurationChunk::kHalf, 0, {kE4})->GetFirstNote();
    CNoteChunk* pTieTo = grid.Chord(0, 1, 1000, 0, CDurationChunk::kQuarter, 0, {kE4})->GetFirstNote();
    // Both notes have to exist before they can be tied. The half on beat 2 and the quarter on beat
    // 4 are then read as one note, the expected line "64 2 3", with length 2 + 1.
    grid.Tie(0, pTieFrom, pTieTo);
    grid.Chord(0, 1, 2000, 0, CDurationChunk::kQuarter, 0, {kC4, kG4});
    grid.Chord(0, 1, 3000, 0, CDurationChunk::kHalf, 0, {kF4});
    auto mirrored = LoadMirrored(builder);
    ExpectNotesAgreeWithAbc2midi(mirrored->Midi(), "tie-chord", "60 0 1\n62 1 1\n64 2 3\n60 5 1\n67 5 1\n65 6 2\n");
}

// A tie links the MIDI notes only when no gap lies between them. (A tied note of the score sounds
// the pitch of the note it continues, so a tie between other pitches cannot be built here.)
TEST(Score2MidiTest, TiesLinkSamePitchSequentialNotes)
{
    struct Case
    {
        const char* name;
        uint32_t nSecondPitch;
        int32_t nSecondPosition; // in the next measure; after a quarter rest with 2000
        bool bLinked;
    };
    const Case cases[] = {
        {"same pitch", kE4, 1000, true},
        {"gap", kE4, 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeScoreBuilder builder;
        ScoreBuilder& grid = builder.AddPart(1, 2);
        // The rest fills the first quarter of the second measure, so the note placed at 2000
        // starts a quarter after the first note has ended. At 1000 the note starts right on the
        // barline.
        if (c.nSecondPosition != 1000)
            grid.Rest(0, 1, 1000, 0, CDurationChunk::kQuarter);
        // A whole note lasts to the end of the 4/4 measure, which leaves the second note's start
        // as the one thing that decides whether there is a gap.
        CNoteChunk* pFirst = grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kE4})->GetFirstNote();
        CNoteChunk* pSecond =
            grid.Chord(0, 1, c.nSecondPosition, 0, CDurationChunk::kQuarter, 0, {c.nSecondPitch})->GetFirstNote();
        grid.Tie(0, pFirst, pSecond);
        auto mirrored = LoadMirrored(builder);
        // Track 0 is the part's tempo track, so the only staff plays in track 1.
        CMidiTrack* pTrack = mirrored->Midi().GetPart(0)->GetTrack(1);
        const auto firstNote = [](CMidiMeasure* pMeasure) -> CMidiNote* {
            for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                if (auto* p = dynamic_cast<CMidiNote*>(pEvent))
                    return p;
            }
            return nullptr;
        };
        CMidiNote* pA = firstNote(pTrack->GetMeasureAtPos(0));
        CMidiNote* pB = firstNote(pTrack->GetMeasureAtPos(1));
        ASSERT_NE(pA, nullptr);
        ASSERT_NE(pB, nullptr);
        // Both directions are compared, since a link that exists on one side only would still pass
        // a single check.
        EXPECT_EQ(pA->GetNextTiedNote(), c.bLinked ? pB : nullptr);
        EXPECT_EQ(pB->GetPrevTiedNote(), c.bLinked ? pA : nullptr);
    }
}

// One part of three staves, the middle one an ossia: a tempo track and two staff tracks, each
// with a measure in every system, linked to the score's objects.
TEST(Score2MidiTest, OssiaStavesGetNoTrack)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(3, 3);
    // Rows count from 0, so this is the middle staff. Of the three rows two keep a track, and the
    // tempo track makes the count three again; equal numbers of staves and tracks do not mean a
    // track for every staff here.
    grid.Ossia(1);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4});
    auto mirrored = LoadMirrored(builder);
    CMidi& midi = mirrored->Midi();
    ASSERT_EQ(midi.GetNumParts(), 1);
    CMidiPart* pPart = midi.GetPart(0);
    EXPECT_EQ(pPart->GetCorrespondingPart(), mirrored->score->GetParts()[0]);
    EXPECT_EQ(pPart->GetNumSystems(), 3);
    EXPECT_EQ(pPart->GetNumTracks(false), 3);
    // Starts at 1 because the tempo track at index 0 belongs to no staff.
    for (int i = 1; i < 3; ++i) {
        CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned int>(i));
        EXPECT_EQ(pTrack->GetNumMeasures(), 3);
        EXPECT_NE(pTrack->GetCorrespondingStaff(), nullptr);
        // Goes from the MIDI measure to its score measure and back, which ends at the starting
        // point only if both ends of the link are set.
        EXPECT_EQ(pTrack->GetFirstMeasure()->GetCorrespondingScoreMeasure()->GetCorrespondingMidiMeasure(),
                  pTrack->GetFirstMeasure());
    }
    CMidiMeasure* pFirst = pPart->GetTrack(1)->GetFirstMeasure();
    std::vector<CMidiNote*> notes;
    for (CMidiTrackEvent* pEvent : pFirst->GetEvents()) {
        if (auto* p = dynamic_cast<CMidiNote*>(pEvent))
            notes.push_back(p);
    }
    ASSERT_EQ(notes.size(), 1u);
    CMidiNote* pNote = notes.front();
    EXPECT_EQ(pNote->GetPitch(), 60);
    EXPECT_EQ(pNote->GetTime(), 0);
    // A quarter note lasts exactly one division, the model's number of ticks per quarter.
    EXPECT_EQ(pNote->GetDuration(), midi.GetDivision());
    EXPECT_EQ(pNote->GetCorrespondingScoreNote()->GetCorrespondingMidiNote(), pNote);
}

// Time signatures as the mirror writes them (120 clocks a click; a denominator of 0 read as the
// numerator, none as 4/4) and keys as counts of sharps (+) or flats (-), never minor.
TEST(Score2MidiTest, SignaturesAndKeys)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 3);
    // The first column gets no symbol and must read as 4/4. The last one has a denominator of 0
    // and must read as 5/5.
    grid.Time(1, 3, 8).Time(2, 5, 0);
    // Three flats become -3. The second key names no accidental type and counts as sharps, which
    // gives +2.
    grid.Key(0, 0, 3, CKeySignatureChunk::kFlats).Key(0, 1, 2);
    auto mirrored = LoadMirrored(builder);
    CMidiPart* pPart = mirrored->Midi().GetPart(0);
    struct Case
    {
        int nNumerator;
        int nDenominator;
    };
    const Case cases[] = {{4, 4}, {3, 8}, {5, 5}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CMidiTimeSignatureData& data = pPart->GetSystem(static_cast<unsigned int>(i))->GetSignature();
        EXPECT_EQ(data.nNumerator, cases[i].nNumerator);
        EXPECT_EQ(data.nDenominator, cases[i].nDenominator);
        EXPECT_EQ(data.nClocksPerClick, 120);
        EXPECT_EQ(data.nThirtySecondsPerQuarter, 8);
    }
    CMidiTrack* pTrack = pPart->GetTrack(1);
    const int keys[] = {-3, 2};
    for (int i = 0; i < 2; ++i) {
        CMidiMetaKeySignature* pKey = pTrack->GetMeasureAtPos(i)->GetKeySignature(false);
        ASSERT_NE(pKey, nullptr) << i;
        EXPECT_EQ(pKey->GetKey(), keys[i]);
        EXPECT_EQ(static_cast<int>(pKey->GetTonality()), 0);
    }
}

// Every converted score's file starts with its meter, the 4/4 a new system starts with as much
// as any other: mido reads the time signature at tick 0.
TEST(Score2MidiTest, FirstMeterIsWrittenEvenIn44)
{
    struct Case
    {
        const char* name;
        int nNumerator; // 0: the score has no time signature symbol
        int nDenominator;
        const char* meta; // the signature's bytes as mido prints them: numerator, denominator power
    };
    // The second pair of digits is the power of two of the denominator: 4 is 2 to the 2nd, hence
    // 02, and 8 is 2 to the 3rd, hence 03. A score without a symbol has to give the same bytes as
    // one with a written 4/4.
    const Case cases[] = {
        {"4/4 symbol", 4, 4, "0402"}, {"no symbol", 0, 0, "0402"}, {"3/4", 3, 4, "0302"}, {"6/8", 6, 8, "0603"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeScoreBuilder builder;
        ScoreBuilder& grid = builder.AddPart(1, 2);
        if (c.nNumerator != 0)
            grid.Time(0, c.nNumerator, c.nDenominator);
        grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4});
        grid.Chord(0, 1, 1000, 0, CDurationChunk::kQuarter, 0, {kE4});
        auto mirrored = LoadMirrored(builder);
        // Two cases share the bytes 0402 and therefore the file name, which works because the file
        // is removed before the next case starts.
        const std::string path = TempPath(std::string("meter-") + c.meta + ".mid");
        const Bytes bytes = SmfBytes(mirrored->Midi());
        FILE* pFile = std::fopen(path.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), pFile), bytes.size());
        std::fclose(pFile);
        const std::string mido = MidoDump(path, false);
        std::remove(path.c_str());
        // The leading newline ties the match to the start of a line, so that the 0 is the whole
        // tick and not the last digit of a larger one.
        EXPECT_NE(mido.find(std::string("\n0 meta 58 ") + c.meta), std::string::npos) << mido;
        // Searches again from one character past the first hit. Both systems have the same meter,
        // so a second signature would be a repetition.
        EXPECT_EQ(mido.find("meta 58", mido.find("meta 58") + 1), std::string::npos) << "one signature";
    }
}

// A time signature changed, undone and redone in the score reaches the mirror's system.
TEST(Score2MidiTest, TimeSignatureEditReachesMirror)
{
    WholeScoreBuilder builder;
    builder.AddPart(1, 2).Time(0, 4, 4);
    auto mirrored = LoadMirrored(builder);
    CMidiPart* pPart = mirrored->Midi().GetPart(0);
    // The objects are taken from the loaded score. The builder's own score was only the source of
    // the saved bytes, and a change made there would not reach this mirror.
    CSystem* pSystem = mirrored->score->GetParts()[0]->GetSystemManager()->GetFirstSystem();
    ASSERT_NE(pSystem->GetTimeSignature(), nullptr);
    pSystem->GetTimeSignature()->SetNumDenom(nullptr, 6, 8, false);
    // The symbol stands in the first system, but the second one has none of its own and takes over
    // the meter, so both have to change.
    for (unsigned int i = 0; i < 2; ++i) {
        EXPECT_EQ(pPart->GetSystem(i)->GetSignature().nNumerator, 6) << i;
        EXPECT_EQ(pPart->GetSystem(i)->GetSignature().nDenominator, 8) << i;
    }
}

// A key changed in the score reaches the MIDI measures it applies to.
TEST(Score2MidiTest, KeySignatureEditReachesMirror)
{
    WholeScoreBuilder builder;
    builder.AddPart(1, 2).Key(0, 0, 2);
    auto mirrored = LoadMirrored(builder);
    CMeasure* pMeasure =
        mirrored->score->GetParts()[0]->GetSystemManager()->GetFirstSystem()->GetStaffRef(0)->GetNextMeasure(nullptr);
    ASSERT_NE(pMeasure->GetKeySignature(), nullptr);
    // Four flats are stored as -4 in the MIDI event. The event is fetched after the change,
    // through the measure's link.
    pMeasure->GetKeySignature()->Set(nullptr, 4, CKeySignatureChunk::kFlats, false);
    CMidiMetaKeySignature* pKey = pMeasure->GetCorrespondingMidiMeasure()->GetKeySignature(false);
    ASSERT_NE(pKey, nullptr);
    EXPECT_EQ(pKey->GetKey(), -4);
}

// A score without parts converts to nothing and leaves an empty model.
TEST(Score2MidiTest, NoPartsFails)
{
    WholeScoreBuilder builder;
    builder.AddPart(1, 1);
    auto mirrored = LoadMirrored(builder);
    CScore empty;
    // The model passed in already holds the part of a converted score, so a count of 0 afterwards
    // shows that the failed conversion emptied it and did not just leave it alone.
    EXPECT_FALSE(CScore2Midi::Convert(&empty, &mirrored->Midi()));
    EXPECT_EQ(mirrored->Midi().GetNumParts(), 0);
}

// The tempo units in 64 bits, clamped to the 32-bit range.
TEST(Score2MidiTest, TempoUnits)
{
    // Tempos are converted to quarters a minute: 60 halves are 120, 60 dotted quarters are 90, and
    // 120 quarters are 60 halves again.
    EXPECT_EQ(CScore2Midi::GetBPMFromScoreTempo(CDurationChunk::kHalf, 0, 60), 120);
    EXPECT_EQ(CScore2Midi::GetBPMFromScoreTempo(CDurationChunk::kQuarter, 1, 60), 90);
    EXPECT_EQ(CScore2Midi::GetScoreTempoFromBPM(120, CDurationChunk::kHalf, 0), 60);
    // A whole note is four quarters, so this result would be four times the largest 32-bit value
    // and has to stop at that value.
    EXPECT_EQ(CScore2Midi::GetBPMFromScoreTempo(CDurationChunk::kWhole, 0, 0x7FFFFFFF), 0x7FFFFFFF);
    // A very short unit multiplies the tempo, and a product that wrapped around would come out
    // negative. The check asks only for the sign.
    EXPECT_EQ(CScore2Midi::GetScoreTempoFromBPM(0x7FFFFFFF, 16, 0) >= 0, true);
}

// One quarter in the time units of the score's MIDI symbols. The mirror counts in its division, so
// a symbol at this time is expected one division into the measure.
constexpr uint32_t kQuarterTicks = 43008;

// Every MIDI event symbol becomes one event of its class at its time, with its values and the
// voice's instrument, linked to it; a change of the symbol's data reaches the event.
TEST(Score2MidiTest, MidiEventSymbolsAndTheirChanges)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    // The measure gets no notes. The events' times therefore have to come from the times stored in
    // the symbols and not from any chord beside them.
    CMeasure* pMeasure = grid.Measure(0, 0);
    CScoreIdGenerator& ids = grid.Generator();
    CPitchBendChunk::Create(nullptr, pMeasure, ids.GetNewID(), kQuarterTicks, 0, 1000);
    CChanPressureChunk::Create(nullptr, pMeasure, ids.GetNewID(), 2 * kQuarterTicks, 1, 50);
    CKeyPressureChunk::Create(nullptr, pMeasure, ids.GetNewID(), 3 * kQuarterTicks, 0, 60, 64);
    CProgramChangeChunk::Create(nullptr, pMeasure, ids.GetNewID(), 0, 0, 12);
    CControlEvChunk::Create(nullptr, pMeasure, ids.GetNewID(), kQuarterTicks, 0, 7, 90);
    CMetaEvChunk::CreateText(nullptr, pMeasure, ids.GetNewID(), CMidiMetaEvent::kMarker, 2 * kQuarterTicks, "A");
    CSysExEvChunk::Create(nullptr, pMeasure, ids.GetNewID(), CMidiTrackEvent::kSysEx, 3 * kQuarterTicks, {0x7E, 0xF7});
    auto mirrored = LoadMirrored(builder);
    CMeasure* pLoaded = ScoreMeasure(*mirrored, 0, 0);
    CMidiMeasure* pMidiMeasure = pLoaded->GetCorrespondingMidiMeasure();
    ASSERT_NE(pMidiMeasure, nullptr);
    const int64_t q = mirrored->Midi().GetDivision();

    struct Case
    {
        const char* name;
        // A function and not a pointer, because the test looks the event up a second time after
        // the change to see whether it is still the same object.
        std::function<CMidiTrackEvent*()> event; // the symbol's event, null when it has none
        int64_t nTime;
        std::function<int(CMidiTrackEvent*)> value;
        int nValue;
        // Runs between the two readings of the value, on the loaded score's symbol and without an
        // operator.
        std::function<void()> change;
        int nChanged;
    };
    auto* pBend = FindChunk<CPitchBendChunk>(pLoaded);
    auto* pKey = FindChunk<CKeyPressureChunk>(pLoaded);
    // This symbol is picked by its tag, which settles the class before the static_cast. The other
    // symbols are found by their type.
    CChanPressureChunk* pPressure = nullptr;
    for (CMeasureChunk* pChunk : pLoaded->GetChunks()) {
        if (pChunk->GetTag() == CChanPressureChunk::kTag)
            pPressure = static_cast<CChanPressureChunk*>(pChunk);
    }
    auto* pProgram = FindChunk<CProgramChangeChunk>(pLoaded);
    auto* pControl = FindChunk<CControlEvChunk>(pLoaded);
    auto* pMeta = FindChunk<CMetaEvChunk>(pLoaded);
    auto* pSysEx = FindChunk<CSysExEvChunk>(pLoaded);
    ASSERT_TRUE(pBend && pKey && pPressure && pProgram && pControl && pMeta && pSysEx);
    // Gives the first event of the measure that satisfies the test. The tests passed in compare
    // the event's link with one particular symbol, so an event of the right class that belongs to
    // another symbol does not count.
    const auto linked = [pMidiMeasure](auto pick) -> CMidiTrackEvent* {
        for (CMidiTrackEvent* pEvent : pMidiMeasure->GetEvents()) {
            if (pick(pEvent))
                return pEvent;
        }
        return nullptr;
    };
    const Case cases[] = {
        {"pitch bend",
         [&] {
             return linked([&](CMidiTrackEvent* e) {
                 auto* p = dynamic_cast<CMidiPitchBend*>(e);
                 return p && p->GetCorrespondingScorePitchBend() == pBend;
             });
         },
         q, [](CMidiTrackEvent* e) { return static_cast<CMidiPitchBend*>(e)->GetBend(); }, 1000,
         [&] { pBend->SetBend(nullptr, 2000); }, 2000},
        {"channel pressure",
         [&] {
             return linked([&](CMidiTrackEvent* e) {
                 auto* p = dynamic_cast<CMidiChannelPressure*>(e);
                 return p && p->GetCorrespondingScoreChanPressure() == pPressure;
             });
         },
         2 * q, [](CMidiTrackEvent* e) { return static_cast<CMidiChannelPressure*>(e)->GetPressure(); }, 50,
         [&] { pPressure->SetPressure(nullptr, 51); }, 51},
        {"key pressure",
         [&] {
             return linked([&](CMidiTrackEvent* e) {
                 auto* p = dynamic_cast<CMidiKeyPressure*>(e);
                 return p && p->GetCorrespondingScoreKeyPressure() == pKey;
             });
         },
         3 * q, [](CMidiTrackEvent* e) { return static_cast<CMidiKeyPressure*>(e)->GetPitch(); }, 64,
         [&] { pKey->SetKey(nullptr, 65); }, 65},
        {"program change",
         [&] {
             return linked([&](CMidiTrackEvent* e) {
                 auto* p = dynamic_cast<CMidiProgramChange*>(e);
                 return p && p->GetCorrespondingScoreProgramChange() == pProgram;
             });
         },
         0, [](CMidiTrackEvent* e) { return int(static_cast<CMidiProgramChange*>(e)->GetInstrumentType()); }, 12,
         [&] { pProgram->SetInstrumentType(nullptr, 13); }, 13},
        {"controller",
         [&] {
             return linked([&](CMidiTrackEvent* e) {
                 auto* p = dynamic_cast<CMidiControlEvent*>(e);
                 return p && p->GetCorrespondingScoreControl() == pControl;
             });
         },
         q, [](CMidiTrackEvent* e) { return static_cast<CMidiControlEvent*>(e)->GetValue(); }, 90,
         [&] { pControl->OpSetValue(nullptr, 0, 91); }, 91},
        {"meta text",
         [&] {
             return linked([&](CMidiTrackEvent* e) {
                 auto* p = dynamic_cast<CMidiMetaEvent*>(e);
                 return p && p->GetCorrespondingScoreMeta() == pMeta;
             });
         },
         2 * q, [](CMidiTrackEvent* e) { return int(static_cast<CMidiMetaText*>(e)->GetText().GetLength()); }, 1,
         [&] { pMeta->SetTextData(nullptr, "Coda"); }, 4},
        {"system exclusive",
         [&] {
             return linked([&](CMidiTrackEvent* e) {
                 auto* p = dynamic_cast<CMidiSysExEvent*>(e);
                 return p && p->GetCorrespondingScoreSysEx() == pSysEx;
             });
         },
         3 * q, [](CMidiTrackEvent* e) { return int(static_cast<CMidiSysExEvent*>(e)->GetData().size()); }, 2,
         [&] {
             // Three bytes replace two, so the event has to take a new length along with the new
             // content.
             pSysEx->SetSysExData(nullptr, {0x7E, 0x01, 0xF7});
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMidiTrackEvent* pEvent = c.event();
        ASSERT_NE(pEvent, nullptr);
        EXPECT_EQ(pEvent->GetTime(), c.nTime);
        // Playing time and display time are stored separately. A symbol has no grace notes that
        // could shift it, so both must be equal.
        EXPECT_EQ(pEvent->GetDisplayTime(), c.nTime);
        EXPECT_EQ(c.value(pEvent), c.nValue);
        c.change();
        // The change must not replace the event by a new one: the same address has to come back,
        // now with the new value.
        EXPECT_EQ(c.event(), pEvent) << "the event is updated in place";
        EXPECT_EQ(c.value(pEvent), c.nChanged);
    }
    // The second case is the channel pressure, the one symbol placed with a 1 where the other
    // channel events have a 0.
    EXPECT_NE(static_cast<CMidiEvent*>(cases[1].event())->GetInstrument(), nullptr) << "the voice's instrument";
}

// Line 0 of the lyrics sounds: "_" as an empty text, a word's end carrying its blank, a syllable
// going on without its hyphen; an emptied syllable takes its event away.
TEST(Score2MidiTest, LyricsOfLineZero)
{
    struct Case
    {
        const char* text;
        char cSeparator;
        uint32_t nLine;
        const char* expected; // null: no lyric event
    };
    // The separator decides the ending: a blank marks the end of a word and is kept as "la ", a
    // hyphen is left out and gives "la". The last case has the same text as the second and differs
    // in its line alone, so the line is what suppresses the event.
    const Case cases[] = {
        {"_", ' ', 0, ""},
        {"la", ' ', 0, "la "},
        {"la", '-', 0, "la"},
        {"la", ' ', 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + c.cSeparator + std::to_string(c.nLine));
        WholeScoreBuilder builder;
        ScoreBuilder& grid = builder.AddPart(1, 1);
        grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4});
        grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kD4});
        // Position 2000 is the second quarter, which puts the lyric one division into the measure.
        grid.Lyric(0, 0, 2000, c.nLine, c.text, c.cSeparator);
        auto mirrored = LoadMirrored(builder);
        CMidiMeasure* pMeasure = ScoreMeasure(*mirrored, 0, 0)->GetCorrespondingMidiMeasure();
        const auto lyrics = EventsOf<CMidiLyricText>(pMeasure);
        if (!c.expected) {
            EXPECT_TRUE(lyrics.empty());
            continue;
        }
        ASSERT_EQ(lyrics.size(), 1u);
        EXPECT_EQ(std::string(lyrics[0]->GetText()), c.expected);
        EXPECT_EQ(lyrics[0]->GetTime(), mirrored->Midi().GetDivision()) << "at its event's time";
        // Fetched before the syllable is emptied, because the lyric event is the way to it and is
        // gone from the measure afterwards.
        CVerticalEventChunk* pVE = lyrics[0]->GetCorrespondingVE();
        ASSERT_NE(pVE, nullptr);
        // An empty syllable has to remove the event from the measure and also clear the link on
        // the score's side, which would otherwise still name it.
        pVE->SetLyricLineDirect(CLyricSyllabe(), 0);
        EXPECT_TRUE(EventsOf<CMidiLyricText>(pMeasure).empty());
        EXPECT_EQ(pVE->GetCorrespondingMidiLyric(), nullptr);
    }
}

// A pedal pressed sends, for each voice, a release and a press of the sustain controller; a
// pedal released only the releases. Converting a pedal again reuses its events and deletes the
// surplus.
TEST(Score2MidiTest, PedalMarksAndTheirReconversion)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
    CPedalChunk::Create(nullptr, grid.Measure(0, 0), CPedalChunk::kPedalDown, 1000);
    CPedalChunk::Create(nullptr, grid.Measure(0, 1), CPedalChunk::kRelease, 1000);
    auto mirrored = LoadMirrored(builder);
    struct Case
    {
        int nColumn;
        std::vector<int> values;
    };
    // A staff has four voices. Pressing gives the pair 0, 127 for each of them, eight events in
    // all; releasing gives a single 0 each, four events. The release in front of a press lets the
    // sustain start afresh when the pedal is already down.
    const Case cases[] = {{0, {0, 127, 0, 127, 0, 127, 0, 127}}, {1, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nColumn);
        CMeasure* pMeasure = ScoreMeasure(*mirrored, 0, c.nColumn);
        auto* pPedal = FindChunk<CPedalChunk>(pMeasure);
        ASSERT_NE(pPedal, nullptr);
        CMidiMeasure* pMidiMeasure = pMeasure->GetCorrespondingMidiMeasure();
        // Reads the events through the pedal's own list, in index order, and on the way checks
        // that each one is controller 64 and lies in the measure of the pedal.
        const auto values = [&] {
            std::vector<int> out;
            for (CMidiControlEvent* pEvent : pPedal->GetCorrespondingMidiControls()) {
                EXPECT_EQ(pEvent->GetControllerNumber(), 64);
                EXPECT_EQ(pEvent->GetMeasure(), pMidiMeasure);
                out.push_back(pEvent->GetValue());
            }
            return out;
        };
        EXPECT_EQ(values(), c.values);
        EXPECT_EQ(EventsOf<CMidiControlEvent>(pMidiMeasure).size(), c.values.size());

        auto* pSurplus = new CMidiControlEvent(mirrored->Midi().GenID());
        // Indices count from 0, so the number of regular events is the first free index. With
        // eight events the surplus one becomes the ninth, at index 8.
        pSurplus->SetCorrespondingScoreControl(pPedal, static_cast<int>(c.values.size()));
        pMidiMeasure->InsertEvent(pSurplus);
        // Taken with the surplus event included and before the conversion, so that the last
        // regular event, at index size - 1, can be compared by address afterwards.
        const std::vector<CMidiControlEvent*> before = pPedal->GetCorrespondingMidiControls();
        CMidiControlEvent* pLast = CScore2Midi::ConvertController(pPedal, pMidiMeasure, nullptr);
        EXPECT_EQ(values(), c.values);
        EXPECT_EQ(EventsOf<CMidiControlEvent>(pMidiMeasure).size(), c.values.size()) << "the surplus is deleted";
        EXPECT_EQ(pLast, before[c.values.size() - 1]) << "the events are reused in index order";
    }
}

// A metronome mark is a tempo event of the tempo track at its time; a new value reaches it.
TEST(Score2MidiTest, TempoMarksBecomeTempoEvents)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kHalf, 0, {kC4});
    grid.Chord(0, 0, 20000, 0, CDurationChunk::kHalf, 0, {kD4});
    // The mark shares position 20000 with the second half note and so falls on beat 2, expected as
    // two divisions.
    CTempoMarkChunk::Create(nullptr, grid.Measure(0, 0), 20000, grid.Generator().GetNewID())
        ->SetData(CDurationChunk::kQuarter, 0, 90, true);
    auto mirrored = LoadMirrored(builder);
    auto* pMark = FindChunk<CTempoMarkChunk>(ScoreMeasure(*mirrored, 0, 0));
    ASSERT_NE(pMark, nullptr);
    CMidiTempo* pTempo = pMark->GetCorrespondingMidiTempo();
    ASSERT_NE(pTempo, nullptr);
    EXPECT_EQ(pTempo->GetMeasure(), mirrored->Midi().GetPart(0)->GetTempoTrack()->GetFirstMeasure());
    EXPECT_EQ(pTempo->GetTime(), 2 * mirrored->Midi().GetDivision());
    EXPECT_EQ(pTempo->GetBPM(), 90u);
    // Sixty halves a minute are 120 quarters. The event must be the one that was made for the
    // value 90.
    pMark->ChangeData(nullptr, CDurationChunk::kHalf, 0, 60);
    EXPECT_EQ(pMark->GetCorrespondingMidiTempo(), pTempo);
    EXPECT_EQ(pTempo->GetBPM(), 120u);
}

// Edits of the score through its operator reach the mirror: afterwards it plays as a fresh
// conversion of the edited score; undo gives back the file bytes of before, redo those of after.
TEST(Score2MidiTest, ScoreEditsUndoAndRedoInTheMirror)
{
    struct Case
    {
        const char* name;
        std::function<void(MirroredScore&, CScoreOperator&)> edit;
    };
    const Case cases[] = {
        {"pitch bend inserted",
         [](MirroredScore& m, CScoreOperator& op) {
             // Edits that run through the operator take their ids from it as well, unlike the
             // symbols below, which are placed while the score is being built and use the
             // builder's generator.
             CPitchBendChunk::Create(&op, ScoreMeasure(m, 1, 1), op.GetNewID(), kQuarterTicks, 0, 700);
         }},
        {"program change removed",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CProgramChangeChunk>(ScoreMeasure(m, 0, 0))->Remove(&op, nullptr);
         }},
        {"controller changed",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CControlEvChunk>(ScoreMeasure(m, 1, 0))->OpSetValue(&op, 0, 30);
         }},
        {"pedal removed",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CPedalChunk>(ScoreMeasure(m, 0, 1))->Remove(&op, nullptr);
         }},
        {"tempo mark inserted",
         [](MirroredScore& m, CScoreOperator& op) {
             CTempoMarkChunk::Create(&op, ScoreMeasure(m, 0, 1), 1000, op.GetNewID())
                 ->ChangeData(&op, CDurationChunk::kQuarter, 0, 80);
         }},
        {"lyric changed",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CVerticalEventChunk>(ScoreMeasure(m, 0, 0))
                 ->SetLyricLine(&op, 0, CLyricSyllabe(CString("lo"), '-', 0));
         }},
        {"note added below the lyric's note",
         [](MirroredScore& m, CScoreOperator& op) {
             // Pitches count staff steps, so kC4 - 2 is the A below middle C. It joins the stem of
             // the chord that carries the syllable and becomes its lowest note.
             auto* pVE = FindChunk<CVerticalEventChunk>(ScoreMeasure(m, 0, 0));
             CNoteChunk::Create(&op, dynamic_cast<CStemChunk*>(pVE->GetNextStem(nullptr)), kC4 - 2);
         }},
        {"system inserted",
         [](MirroredScore& m, CScoreOperator& op) {
             m.score->GetParts()[0]->GetSystemManager()->InsertNewSystem(&op, 1, true);
         }},
        {"system removed",
         [](MirroredScore& m, CScoreOperator& op) {
             // Takes the second system out, and with it the staff's whole-note measures and the
             // pedal in the upper one.
             m.score->GetParts()[0]->GetSystemManager()->GetSystemRef(1)->Remove(&op);
         }},
        {"staff removed",
         [](MirroredScore& m, CScoreOperator& op) {
             m.score->GetParts()[0]->GetSystemManager()->GetStaffRef(1)->Remove(&op);
         }},
        {"measures of one row swapped",
         [](MirroredScore& m, CScoreOperator& op) {
             // A measure is named by its staff and its system. Here the staff is the same and the
             // systems differ, so the music changes its place in time within one track.
             CSystem::SwapMeasures(&op, ScoreMeasure(m, 0, 0)->GetStaff(), ScoreMeasure(m, 0, 0)->GetSystem(),
                                   ScoreMeasure(m, 0, 1)->GetStaff(), ScoreMeasure(m, 0, 1)->GetSystem());
         }},
        {"first system removed",
         [](MirroredScore& m, CScoreOperator& op) {
             m.score->GetParts()[0]->GetSystemManager()->GetSystemRef(0)->Remove(&op);
         }},
        {"first system of the second part removed",
         [](MirroredScore& m, CScoreOperator& op) {
             m.score->GetParts()[1]->GetSystemManager()->GetSystemRef(0)->Remove(&op);
         }},
        {"measures of two rows swapped",
         [](MirroredScore& m, CScoreOperator& op) {
             // Here the system is the same and the staves differ, so the music moves from one
             // track to another at the same time.
             CSystem::SwapMeasures(&op, ScoreMeasure(m, 0, 0)->GetStaff(), ScoreMeasure(m, 0, 0)->GetSystem(),
                                   ScoreMeasure(m, 1, 0)->GetStaff(), ScoreMeasure(m, 1, 0)->GetSystem());
         }},
        {"second system merged with the first",
         [](MirroredScore& m, CScoreOperator& op) {
             CSystemManager* pManager = m.score->GetParts()[0]->GetSystemManager();
             pManager->GetSystemRef(1)->MergeWithSystemUp(pManager->GetSystemRef(0), &op);
         }},
        {"part inserted", [](MirroredScore& m, CScoreOperator& op) { m.score->InsertPart(&op, 1); }},
        {"part deleted",
         [](MirroredScore& m, CScoreOperator& op) { m.score->DeletePart(m.score->GetParts()[1], &op); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeScoreBuilder builder;
        // Every case needs a fresh score, because the one before has been edited. The two staves
        // and two systems hold what the edits look for: a lyric on the first chord, a program
        // change, a controller in the lower staff and a pedal in the second system. The second
        // part gives the part edits something to remove.
        ScoreBuilder& grid = builder.AddPart(2, 2);
        grid.Chord(0, 0, 1000, 0, CDurationChunk::kHalf, 0, {kC4});
        grid.Chord(0, 0, 20000, 0, CDurationChunk::kHalf, 0, {kE4, kG4, kC5});
        grid.Chord(0, 1, 1000, 0, CDurationChunk::kWhole, 0, {kD4});
        grid.Chord(1, 1, 1000, 0, CDurationChunk::kWhole, 0, {kG4});
        grid.Lyric(0, 0, 1000, 0, "la");
        CProgramChangeChunk::Create(nullptr, grid.Measure(0, 0), grid.Generator().GetNewID(), 0, 0, 12);
        CControlEvChunk::Create(nullptr, grid.Measure(1, 0), grid.Generator().GetNewID(), kQuarterTicks, 0, 91, 90);
        CPedalChunk::Create(nullptr, grid.Measure(0, 1), CPedalChunk::kPedalDown, 1000);
        builder.AddPart(1, 2).Chord(0, 1, 1000, 0, CDurationChunk::kHalf, 0, {kF4});
        auto mirrored = LoadMirrored(builder);
        // The helper applies the edit as one operation and compares the mirror with a fresh
        // conversion and with the bytes before and after.
        ExpectEditReachesMirror(*mirrored, c.edit);
    }
}

// A loaded score's staves play on the document's instruments, each staff on a channel of its own
// in score order, and a staff an edit inserts takes its instruments from the same list.
TEST(Score2MidiTest, StavesPlayOnTheDocumentsInstruments)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 1);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
    grid.Chord(1, 0, 1000, 0, CDurationChunk::kWhole, 0, {kG4});
    builder.AddPart(1, 1).Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kE4});
    auto mirrored = LoadMirrored(builder);
    const CInstrumentList* pList = mirrored->document->GetInstrumentList();
    std::vector<CStaff*> staves;
    // Flattens the parts into one list, two staves from the first and one from the second, so that
    // the index in the list is the staff's place in the whole score.
    for (CPart* pPart : mirrored->score->GetParts()) {
        for (int i = 0; i < pPart->GetSystemManager()->GetNumOfStaffs(); ++i)
            staves.push_back(pPart->GetSystemManager()->GetStaffRef(i));
    }
    ASSERT_EQ(staves.size(), 3u);
    for (size_t i = 0; i < staves.size(); ++i) {
        SCOPED_TRACE(i);
        for (int voice = 0; voice < 4; ++voice)
            EXPECT_TRUE(pList->Contains(staves[i]->GetInstrument(voice))) << voice;
        // The numbering runs on across parts: the first part's staves have channels 0 and 1, and
        // the second part's staff has 2, not 0 again.
        EXPECT_EQ(staves[i]->GetInstrument(0)->GetChannel(), i) << "the channel of the staff's notes";
    }
    CScoreOperator& op = mirrored->document->Operator();
    // The staff is inserted within an operation, like an edit by the user, because the instruments
    // it receives on this path are what the last loop examines.
    op.BeginOperation(0);
    CStaff* pInserted = mirrored->score->GetParts()[0]->CreateNewStaff(&op, 1, STAFF_NORMAL, nullptr);
    op.FinishOperation();
    ASSERT_NE(pInserted, nullptr);
    for (int voice = 0; voice < 4; ++voice)
        EXPECT_TRUE(pList->Contains(pInserted->GetInstrument(voice))) << "inserted, voice " << voice;
}

// A channel event inserted into a score's mirror is made as the score's symbol, linked to it:
// saved and loaded again, the score gives the same mirror; undo and redo give the bytes back and
// forth, and mido reads the event from the written file at its time, on its voice's channel.
TEST(Score2MidiTest, ChannelEventsInsertedIntoTheMirrorAreScoreSymbols)
{
    using Insert = std::function<CMidiTrackEvent*(CScoreOperator&, CMidiMeasure*, CMidiInstrument*, int64_t)>;
    struct Case
    {
        const char* name;
        // The call under test, which is run inside an undoable operation and has to give back the
        // event it made.
        Insert insert;
        uint32_t nTag;
        std::string played; // the event's line in mido's reading, after its tick and kind
    };
    const Case cases[] = {
        {"pitch bend",
         [](CScoreOperator& op, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument, int64_t nOffset) {
             return CMidiPitchBend::OpInsert(&op, pMeasure, pInstrument, nOffset, 700);
         },
         CPitchBendChunk::kTag, "bend 0 700"},
        {"channel pressure",
         [](CScoreOperator& op, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument, int64_t nOffset) {
             return CMidiChannelPressure::OpInsert(&op, pMeasure, pInstrument, nOffset, 50);
         },
         CChanPressureChunk::kTag, "cpress 0 50"},
        {"key pressure",
         [](CScoreOperator& op, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument, int64_t nOffset) {
             // The pressure comes before the pitch in this call, 30 and then 64, whereas the line
             // read back names the pitch first.
             return CMidiKeyPressure::OpInsert(&op, pMeasure, pInstrument, nOffset, 30, 64);
         },
         CKeyPressureChunk::kTag, "kpress 0 64 30"},
        {"controller",
         [](CScoreOperator& op, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument, int64_t nOffset) {
             return CMidiControlEvent::OpInsert(&op, pMeasure, pInstrument, nOffset, 91, 40);
         },
         CControlEvChunk::kTag, "cc 0 91 40"},
        {"program change",
         [](CScoreOperator& op, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument, int64_t nOffset) {
             return CMidiProgramChange::OpInsert(&op, pMeasure, pInstrument, nOffset, false, 40);
         },
         CProgramChangeChunk::kTag, "pc 0 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeScoreBuilder builder;
        ScoreBuilder& grid = builder.AddPart(1, 2);
        grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
        grid.Chord(0, 1, 1000, 0, CDurationChunk::kWhole, 0, {kE4});
        auto mirrored = LoadMirrored(builder);
        CMeasure* pScoreMeasure = ScoreMeasure(*mirrored, 0, 1);
        CMidiMeasure* pMeasure = pScoreMeasure->GetCorrespondingMidiMeasure();
        ASSERT_NE(pMeasure, nullptr);
        // One quarter into the second measure, where the sounding whole note has no event of its
        // own, so nothing else explains an event at that time.
        const int64_t nOffset = mirrored->Midi().GetDivision();
        // The written file counts from its beginning, so the start of the measure's system is
        // added. With a division of 120 in 4/4 that gives 480 + 120 = 600.
        const int64_t nTick = pMeasure->GetSystem()->GetStartTime() + nOffset;
        ExpectEditReachesMirror(*mirrored, [&](MirroredScore&, CScoreOperator& op) {
            CMidiInstrument* pInstrument = pScoreMeasure->GetStaff()->GetInstrument(0);
            CMidiTrackEvent* pEvent = c.insert(op, pMeasure, pInstrument, nOffset);
            // Returns from the lambda alone. The steps after the helper still run when it fails.
            ASSERT_NE(pEvent, nullptr);
            EXPECT_EQ(pEvent->GetMeasure(), pMeasure);
            EXPECT_EQ(pEvent->GetTime(), nOffset);
            EXPECT_EQ(static_cast<CMidiEvent*>(pEvent)->GetInstrument(), pInstrument);
            // A controller keeps its link to the score behind a getter of its own, since a pedal
            // can own several of them. Both ways end in a measure chunk, so the checks that follow
            // serve all the cases.
            const auto* pControl = dynamic_cast<CMidiControlEvent*>(pEvent);
            const auto* pSymbol = pControl
                                      ? dynamic_cast<const CMeasureChunk*>(pControl->GetCorrespondingScoreControl())
                                      : dynamic_cast<const CMeasureChunk*>(pEvent->GetCorrespondingScoreObject());
            ASSERT_NE(pSymbol, nullptr) << "the score's symbol";
            EXPECT_EQ(pSymbol->GetTag(), c.nTag);
            EXPECT_EQ(pSymbol->GetParentMeasureObject(), pScoreMeasure);
        });
        const std::string path = TempPath("inserted.mid");
        // Taken after the helper has finished its undo and redo. The event has to be in the model
        // at this point, or its line would not be found below.
        const Bytes bytes = SmfBytes(mirrored->Midi());
        FILE* pFile = std::fopen(path.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), pFile), bytes.size());
        std::fclose(pFile);
        const std::string mido = MidoDump(path, true);
        std::remove(path.c_str());
        EXPECT_EQ(mido, DumpMidiPlayOrder(mirrored->Midi(), true));
        // A newline on both sides makes the whole line match; without them tick 600 would also be
        // found in 1600, and value 40 in 400.
        EXPECT_NE(mido.find('\n' + std::to_string(nTick) + ' ' + c.played + '\n'), std::string::npos) << mido;
    }
}

// Recalculating each part once at the end of a conversion gives the same file as recalculating
// after every measure.
TEST(Score2MidiTest, DeferredRecalculationChangesNothing)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 4);
    // Two changes of meter give the systems different lengths, so start times that were not
    // recalculated would show up in the file.
    grid.Time(0, 3, 4).Time(2, 5, 8);
    for (int column = 0; column < 4; ++column) {
        grid.Chord(0, column, 1000, 0, CDurationChunk::kQuarter, 0, {kC4, kE4});
        grid.Chord(1, column, 1000, 0, CDurationChunk::kHalf, 0, {kG4});
        grid.Lyric(0, column, 1000, 0, "la");
    }
    CTempoMarkChunk::Create(nullptr, grid.Measure(0, 1), 1000, grid.Generator().GetNewID())
        ->SetData(CDurationChunk::kQuarter, 0, 72, true);
    // Saved once and loaded twice, so both conversions begin with the same bytes and differ in the
    // switch alone.
    const Bytes saved = builder.Save();
    const Bytes deferred = SmfBytes(LoadMirrored(saved)->Midi());
    CScore2Midi::m_bDeferRecalculation = false;
    const Bytes measureByMeasure = SmfBytes(LoadMirrored(saved)->Midi());
    // Set back before the first fatal assertion. The switch is static, and a test that returned
    // early would leave it off for the tests that follow.
    CScore2Midi::m_bDeferRecalculation = true;
    // Two empty files would also be equal, so the comparison below means something only with this
    // check.
    ASSERT_FALSE(deferred.empty());
    EXPECT_EQ(deferred, measureByMeasure);
}

// The model dump with each id replaced by the rank in which the dump first names it: two
// conversions that made the same objects in another order give the same text.
std::string WithIdsInOrderMet(const std::string& dump)
{
    std::map<std::string, size_t> ranks;
    // The second argument is worked out before anything is inserted, so a new id receives the
    // number of ids met so far, and a known id keeps its rank because emplace leaves an existing
    // entry alone. The ids 57, 12, 57 become #0, #1, #0. A "-" stands for no id and is kept.
    const auto rank = [&ranks](const std::string& id) {
        return id == "-" ? id : "#" + std::to_string(ranks.emplace(id, ranks.size()).first->second);
    };
    // An event's key: its id, or a tied note's first id and place, or a note end's note.
    const auto key = [&rank](const std::string& word) {
        // Swaps only the digits and keeps what surrounds them, so that "57:0" becomes "#0:0" if 57
        // is the first id met, and "end(57)" keeps its wrapping. Something other than a digit has
        // to follow the number, or the last substr would throw; the caller sees to that by passing
        // only words with a colon.
        const size_t nStart = word.rfind("end(", 0) == 0 ? 4 : 0;
        const size_t nEnd = word.find_first_not_of("0123456789", nStart);
        return word.substr(0, nStart) + rank(word.substr(nStart, nEnd - nStart)) + word.substr(nEnd);
    };
    std::istringstream lines(dump);
    std::ostringstream out;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        // What a word means depends on the words before it in the same line, so this state starts
        // afresh on every line. The ranks carry over, since one id can be named in several lines.
        std::string previous;
        bool bMeasureList = false;
        bool bSlots = false;
        for (std::string word; words >> word;) {
            // The keywords are recognised by their unchanged text, so the word is kept before it
            // may be replaced by a rank.
            const std::string original = word;
            // Ends the list before the word itself is classified. The word after "eot" is then
            // treated as an id.
            if (word == "eot")
                bMeasureList = false;
            if (previous == "track" || previous == "part" || previous == "eot" || previous == "measure"
                || previous == "system" || bSlots)
                word = rank(word);
            else if (bMeasureList && word.find('@') != std::string::npos)
                word = rank(word.substr(0, word.find('@'))) + '@' + rank(word.substr(word.find('@') + 1));
            else if (word.find(':') != std::string::npos
                     && (std::isdigit(static_cast<unsigned char>(word[0])) != 0 || word.rfind("end(", 0) == 0))
                word = key(word);
            // Set after the word has been classified, so the keyword itself stays as it is and the
            // rule begins with the next word. The slots have no closing word and run to the end of
            // the line.
            bMeasureList = bMeasureList || original == "measures";
            bSlots = bSlots || original == "slots";
            out << word << ' ';
            previous = original;
        }
        out << '\n';
    }
    return out.str();
}

// A whole conversion that leaves out the steps its later steps replace (each track's end moved
// into every appended measure, each system's signature asked again for every measure) and goes
// system by system instead of staff by staff makes the same model, ends of track included, up
// to the order of its ids, and the same file as one that takes every step staff by staff.
TEST(Score2MidiTest, ConversionShortcutsChangeNothing)
{
    struct Case
    {
        const char* what;
        std::function<void(WholeScoreBuilder&)> build;
        // Whether the conversion runs with the document's play-as-written choice switched on.
        bool bPlayAsWritten;
    };
    // Kept apart because two cases use it, once with the systems locked to their meters and once
    // without, where the lengths come from the music.
    const auto meters = [](WholeScoreBuilder& builder) {
        ScoreBuilder& grid = builder.AddPart(3, 6);
        // Column 4 has no valid denominator, and column 5 is a rest over three measures; in both
        // the length of the system cannot simply be read from a written meter.
        grid.Time(0, 3, 4).Time(2, 5, 8).Time(3, 3, 4).Time(4, 7, 0).MultiRest(5, 3);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 6; ++column)
                grid.Chord(row, column, 1000, 0, CDurationChunk::kQuarter, 0, {kC4 + uint32_t(row)});
        }
        CTempoMarkChunk::Create(nullptr, grid.Measure(1, 2), 1000, grid.Generator().GetNewID())
            ->SetData(CDurationChunk::kQuarter, 0, 72, true);
    };
    const Case cases[] = {
        {"meters, a missing denominator, a multi-measure rest and a tempo", meters, false},
        {"the same played as written", meters, true},
        {"keys, lyrics, a tie across a barline and a pedal",
         [](WholeScoreBuilder& builder) {
             ScoreBuilder& grid = builder.AddPart(2, 3);
             grid.Key(0, 0, 2).Key(1, 0, 2).Key(0, 2, 3, CKeySignatureChunk::kFlats);
             CNoteChunk* pFrom = grid.Chord(0, 0, 3000, 0, CDurationChunk::kHalf, 0, {kE4})->GetFirstNote();
             CNoteChunk* pTo = grid.Chord(0, 1, 1000, 0, CDurationChunk::kQuarter, 0, {kE4})->GetFirstNote();
             grid.Tie(0, pFrom, pTo);
             grid.Lyric(0, 0, 3000, 0, "la").Lyric(0, 1, 1000, 0, "_");
             grid.Chord(1, 2, 1000, 0, CDurationChunk::kWhole, 0, {kG4});
             CPedalChunk::Create(nullptr, grid.Measure(1, 1), CPedalChunk::kPedalDown, 1000);
         },
         false},
        {"spans, tempo marks and fermatas of two staves meeting in the tempo track",
         [](WholeScoreBuilder& builder) {
             // One staff's span runs from column 1 to 3 and the other's from 0 to 2, so they
             // overlap, and both staves have a mark at the start of column 2. Events of different
             // staves thus meet at one place in the tempo track, which is where going system by
             // system could give another order than going staff by staff.
             ScoreBuilder& grid = builder.AddPart(2, 4);
             for (int column = 0; column < 4; ++column) {
                 grid.Chord(0, column, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
                 if (column >= 2)
                     grid.Chord(1, column, 1000, 0, CDurationChunk::kHalf, 0, {kG4})->SetFermataDirect(1);
             }
             grid.Chord(0, 2, 3000, 0, CDurationChunk::kHalf, 0, {kE4})->SetFermataDirect(1);
             grid.Spanning<CAccelerandoChunkData>(0, 1, 999, 3, 1001, CAccelerandoChunkData::kAccelerando)
                 ->SetEndValue(150);
             grid.Spanning<CAccelerandoChunkData>(1, 0, 999, 2, 1001, CAccelerandoChunkData::kAccelerando)
                 ->SetEndValue(120);
             for (int row = 0; row < 2; ++row)
                 CTempoMarkChunk::Create(nullptr, grid.Measure(row, 2), 1000, grid.Generator().GetNewID())
                     ->SetData(CDurationChunk::kQuarter, 0, 80 + 10 * row, true);
         },
         false},
        {"stems with marks beside stems without",
         [](WholeScoreBuilder& builder) {
             ScoreBuilder& grid = builder.AddPart(2, 3);
             // Staccato, accent, strong accent, turn, tenuto, mordents, tremolo, both sforzandos,
             // and a sforzando byte that asks for nothing; every other stem carries no mark.
             const std::pair<size_t, signed char> marks[] = {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1},
                                                             {6, -1}, {7, -1}, {9, 1},  {9, 2},  {9, -1}};
             int nBeat = 0;
             for (const auto& [nByte, nValue] : marks) {
                 // Spreads the marks over the grid: the row is nBeat % 2, the column is nBeat / 4,
                 // and the slot alternates between 1000 and 3000 after every two marks. Mark 6
                 // falls in row 0, column 1 at 3000, and its plain neighbour at 4000. Eleven marks
                 // fit into the twelve places of two rows and three columns.
                 const int32_t nPosition = 1000 + 2000 * ((nBeat / 2) % 2);
                 CStemChunk* pMarked =
                     grid.Chord(nBeat % 2, nBeat / 4, nPosition, 0, CDurationChunk::kQuarter, 0, {kC4});
                 // The record is read, changed in one byte and written back, so each marked stem
                 // differs from a plain one in just that byte.
                 CStemArticulation record = pMarked->GetArticulation();
                 record.bytes[nByte] = nValue;
                 pMarked->SetArticulationDirect(record);
                 grid.Chord(nBeat % 2, nBeat / 4, nPosition + 1000, 0, CDurationChunk::kQuarter, 0, {kE4});
                 ++nBeat;
             }
         },
         false},
        {"an ossia and a second part of other length",
         [](WholeScoreBuilder& builder) {
             // The parts have four and two systems and their meters change in different columns,
             // so nothing learned about one part's systems holds for the other.
             ScoreBuilder& grid = builder.AddPart(3, 4).Ossia(1).Time(0, 2, 4).Time(3, 6, 8);
             grid.Chord(0, 3, 1000, 0, CDurationChunk::kHalf, 0, {kD4});
             grid.Chord(2, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kF4});
             builder.AddPart(1, 2).Time(1, 3, 8).Chord(0, 1, 1000, 0, CDurationChunk::kQuarter, 0, {kC5});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WholeScoreBuilder builder;
        c.build(builder);
        const Bytes saved = builder.Save();
        const auto convert = [&](bool bShortcuts) {
            // Has to be set before the load, because loading already runs a conversion.
            CScore2Midi::m_bShortcuts = bShortcuts;
            auto mirrored = LoadMirrored(saved);
            MirrorDocument& document = *mirrored->document;
            // The loaded document has no such property yet, so it is declared here with the case's
            // value. It comes too late for the conversion done by the load, which is why the score
            // is converted once more.
            document.InitializeProperties(false);
            document.CreateItem_int(CSystem::kPropPlayAsWritten, false, c.bPlayAsWritten ? 1 : 0);
            // Not a fatal assertion, since those return without a value and this lambda returns
            // one. Going on also makes sure that the switch is set back on the next line.
            EXPECT_TRUE(CScore2Midi::Convert(mirrored->score.get(), &mirrored->Midi()));
            CScore2Midi::m_bShortcuts = true;
            // The file alone would not show a difference in measures, links or ends of tracks that
            // sound the same, so the text of the model is returned with it.
            return std::make_pair(WithIdsInOrderMet(DumpMidiModel(mirrored->Midi())), SmfBytes(mirrored->Midi()));
        };
        const auto every = convert(false);
        const auto shortcut = convert(true);
        ASSERT_FALSE(every.second.empty());
        EXPECT_EQ(shortcut.first, every.first);
        EXPECT_EQ(shortcut.second, every.second);
    }
}

// Every staff's track of a converted part ends where the part's last system ends, however its
// systems' lengths were set (meter changes, a multi-measure rest) while the staves before were
// already converted.
TEST(Score2MidiTest, EveryTrackEndsWhereThePartEnds)
{
    struct Case
    {
        const char* what;
        std::function<void(ScoreBuilder&)> shape;
    };
    const Case cases[] = {
        {"meters", [](ScoreBuilder& grid) { grid.Time(0, 3, 4).Time(2, 5, 8).Time(3, 7, 4); }},
        {"a multi-measure rest", [](ScoreBuilder& grid) { grid.Time(0, 2, 4).MultiRest(1, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WholeScoreBuilder builder;
        ScoreBuilder& grid = builder.AddPart(3, 4);
        c.shape(grid);
        // Only the first system gets notes. The end of a track therefore has to come from the
        // lengths of the systems and cannot follow from its last note.
        for (int row = 0; row < 3; ++row)
            grid.Chord(row, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4});
        auto mirrored = LoadMirrored(builder);
        CMidiPart* pPart = mirrored->Midi().GetPart(0);
        // Three staves and the tempo track; the loop below leaves the tempo track out.
        ASSERT_EQ(pPart->GetNumTracks(false), 4);
        const int64_t nEnd = pPart->GetSystem(3)->GetEndTime();
        EXPECT_EQ(nEnd, pPart->GetTotalTicks());
        for (unsigned int t = 1; t < 4; ++t) {
            const CMidiTrack* pTrack = pPart->GetTrack(t);
            ASSERT_NE(pTrack->GetEOT(), nullptr) << t;
            // The end event has to lie in the last measure as well as at the right time. One left
            // in an earlier measure could still have the correct absolute time.
            EXPECT_EQ(pTrack->GetEOT()->GetMeasure(), pTrack->GetLastMeasure()) << t;
            EXPECT_EQ(pTrack->GetEOT()->GetAbsTime(), nEnd) << t;
        }
    }
}

// A half note on the last beat plays and shows up to the measure's end only.
TEST(Score2MidiTest, NotesClippedAtTheMeasureEnd)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    grid.Time(0, 4, 4);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kHalf, 0, {kC4});
    grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kD4});
    // The half before it takes beats 0 and 1 and the quarter beat 2, so this half starts on beat 3
    // of 4. It would end on beat 5 and is cut to a single quarter.
    grid.Chord(0, 0, 3000, 0, CDurationChunk::kHalf, 0, {kF4});
    auto mirrored = LoadMirrored(builder);
    const int64_t q = mirrored->Midi().GetDivision();
    const auto notes = EventsOf<CMidiNote>(ScoreMeasure(*mirrored, 0, 0)->GetCorrespondingMidiMeasure());
    ASSERT_EQ(notes.size(), 3u);
    CMidiNote* pLast = notes.back();
    EXPECT_EQ(pLast->GetPitch(), 65);
    EXPECT_EQ(pLast->GetTime(), 3 * q);
    EXPECT_EQ(pLast->GetDuration(), q);
    EXPECT_EQ(pLast->GetDisplayTime(), 3 * q);
    EXPECT_EQ(pLast->GetDisplayDuration(), q);
    // The first half note is the counterpart: it keeps both its quarters, so the cut depends on
    // the barline and not on the note value.
    EXPECT_EQ(notes.front()->GetDuration(), 2 * q) << "a half note inside the measure";
}

// A dotted-eighth appoggiatura, timed as a third of its value, gives its main note's event 30
// ticks (division 120): the main note plays 30 ticks late and 30 shorter, and shows at its
// notated place with its notated length.
TEST(Score2MidiTest, GraceTicksShiftTheMainNote)
{
    // Duration codes go up by one with each halving, so the code after the quarter's is the
    // eighth.
    constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    grid.Time(0, 4, 4);
    // An eighth is 60 ticks at division 120, with its dot 90, and a third of that is the 30 ticks
    // that the main note gives up.
    grid.Chord(0, 0, 1000, 0, kEighth, 1, {kE4}, kGraceAppoggiatura);
    grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kC4});
    grid.Chord(0, 0, 3000, 0, CDurationChunk::kQuarter, 0, {kD4});
    auto mirrored = LoadMirrored(builder);
    ASSERT_EQ(mirrored->Midi().GetDivision(), 120);
    CMidiNote* pMain = nullptr;
    for (CMidiNote* pNote : EventsOf<CMidiNote>(ScoreMeasure(*mirrored, 0, 0)->GetCorrespondingMidiMeasure())) {
        // The grace note has a MIDI note of its own in the same measure, so the main note is told
        // apart by its pitch, 60.
        if (pNote->GetPitch() == 60)
            pMain = pNote;
    }
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(pMain->GetTime(), 30);
    // The main note still ends at tick 120: it starts at 30 and lasts 90, so the next note is not
    // pushed back.
    EXPECT_EQ(pMain->GetDuration(), 90);
    EXPECT_EQ(pMain->GetDisplayTime(), 0);
    EXPECT_EQ(pMain->GetDisplayDuration(), 120);
    // Played as mido reads the file: the grace in the main note's first 30 ticks.
    const std::string path = TempPath("grace.mid");
    CMidiFileWriter writer(&mirrored->Midi());
    ASSERT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(path.c_str())));
    // In quarters, 30 ticks are 1/4 and the remaining 90 are 3/4.
    EXPECT_EQ(NotesInQuarters(path), "64 0 1/4\n60 1/4 3/4\n62 1 1\n");
    std::filesystem::remove(path);
}

// While the switch is off (MIDI-to-notation rewriting the score), notes, ties and event refreshes
// leave the mirror as it is.
TEST(Score2MidiTest, NoNoteEditsWhileSwitchedOff)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kE4});
    grid.Chord(0, 1, 1000, 0, CDurationChunk::kWhole, 0, {kE4});
    auto mirrored = LoadMirrored(builder);
    CMidiMeasure* pMeasure = ScoreMeasure(*mirrored, 0, 0)->GetCorrespondingMidiMeasure();
    CMidiNote* pNote = EventsOf<CMidiNote>(pMeasure).front();
    // The score's notes are reached through their MIDI notes, which makes sure that both have a
    // partner in the mirror before the switch is turned off.
    CNoteBaseChunk* pChunk = pNote->GetCorrespondingScoreNote();
    auto* pFirst = dynamic_cast<CNoteChunk*>(pChunk);
    auto* pSecond =
        dynamic_cast<CNoteChunk*>(EventsOf<CMidiNote>(ScoreMeasure(*mirrored, 0, 1)->GetCorrespondingMidiMeasure())
                                      .front()
                                      ->GetCorrespondingScoreNote());
    ASSERT_TRUE(pFirst && pSecond);
    const Bytes before = SmfBytes(mirrored->Midi());
    // Static and shared by the whole process. The checks up to the point where it is turned on
    // again are not fatal ones, so a failure cannot leave it off.
    CScore2Midi::m_bOn = false;
    EXPECT_EQ(CScore2Midi::ConvertNote(pChunk, pMeasure, nullptr), nullptr) << "no new note";
    EXPECT_EQ(CScore2Midi::ConvertScoreChunk(pNote), nullptr);
    CScore2Midi::ConvertTie(pFirst, pSecond);
    EXPECT_EQ(pNote->GetNextTiedNote(), nullptr);
    CScore2Midi::m_bOn = true;
    // The refused conversion must not have left a second note in the measure, even though it
    // returned null.
    EXPECT_EQ(EventsOf<CMidiNote>(pMeasure).size(), 1u);
    EXPECT_EQ(SmfBytes(mirrored->Midi()), before);
    // The same call on the same notes now makes the link. This shows that the switch held it back
    // before, and not something about the notes.
    CScore2Midi::ConvertTie(pFirst, pSecond);
    EXPECT_NE(pNote->GetNextTiedNote(), nullptr) << "switched on, the tie reaches the mirror";
}

// Playing all measures as written frees each system from its time signature's length: a 3/4
// measure that holds a half note then lasts two quarters. The system's own lock, changed
// undoably, reaches the mirror the same way. Read back by mido.
TEST(Score2MidiTest, PlayAsWrittenAndTheSystemsLock)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Time(0, 3, 4);
    // The half fills two of the three quarters. The start of the second measure's note therefore
    // tells which length applies: 3 with the meter and 2 with the music.
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kHalf, 0, {kC4});
    grid.Chord(0, 1, 1000, 0, CDurationChunk::kQuarter, 0, {kE4});
    auto mirrored = LoadMirrored(builder);
    MirrorDocument& document = *mirrored->document;
    // The document's playback choice, declared as the application's document declares it; no
    // other document property plays a part here.
    document.InitializeProperties(false);
    // The property has to be declared before the loop can set it. Its value 0 keeps the systems
    // locked to their meters, as they were after the load.
    document.CreateItem_int(CSystem::kPropPlayAsWritten, false, 0);
    const auto notes = [&] {
        const std::string path = TempPath("lock.mid");
        CMidiFileWriter writer(&mirrored->Midi());
        EXPECT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(path.c_str())));
        const std::string text = NotesInQuarters(path);
        std::filesystem::remove(path);
        return text;
    };
    // Kept as the reference for both ways back to the locked state, switching the property off
    // again and undoing the system's own change.
    const Bytes locked = SmfBytes(mirrored->Midi());
    EXPECT_EQ(notes(), "60 0 2\n64 3 1\n");

    struct Case
    {
        int nPlayAsWritten;
        const char* expected;
    };
    // On first and off last, so the mirror should end where it began and can be compared with the
    // stored bytes.
    for (const Case& c : {Case{1, "60 0 2\n64 2 1\n"}, Case{0, "60 0 2\n64 3 1\n"}}) {
        SCOPED_TRACE(c.nPlayAsWritten);
        document.SetPropertyValue_int(CSystem::kPropPlayAsWritten, c.nPlayAsWritten);
        // Passes the document's new choice on to the systems; the mirror has to settle before its
        // notes are read.
        mirrored->score->SetupLockToTimeSignatureInMIDI();
        Settle(*mirrored);
        EXPECT_EQ(notes(), c.expected);
    }
    EXPECT_EQ(SmfBytes(mirrored->Midi()), locked);

    CScoreOperator& op = document.Operator();
    op.BeginOperation(0);
    // Frees the first system alone, with the document's choice still at 0. The second note moves
    // from 3 to 2 just as before, because the length of the first system decides where it starts.
    ScoreMeasure(*mirrored, 0, 0)->GetSystem()->SetFavouriteSystemParam(&op, CSystem::kLockToTimeSignature, 0);
    op.FinishOperation();
    Settle(*mirrored);
    EXPECT_EQ(notes(), "60 0 2\n64 2 1\n");
    ASSERT_TRUE(document.UndoManager().Undo());
    Settle(*mirrored);
    EXPECT_EQ(SmfBytes(mirrored->Midi()), locked);
}

// The music of Corpus/Score2Midi/two-voices-repeat.abc on two staves: a repeat with two endings,
// ties across a barline, a chord, a triplet, a key and a meter change and a program. Our mirror
// written by our writer and abc2midi's file, both read by mido, play the same notes.
TEST(Score2MidiTest, RepeatsKeysAndMetersAgreeWithAbc2midiInMido)
{
    constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
    // Pitches count staff steps and not semitones: three steps below C4 is G3, and eight above it
    // is D5. The accidentals come from the key.
    constexpr uint32_t kG3 = kC4 - 3;
    constexpr uint32_t kF3 = kC4 - 4;
    constexpr uint32_t kA4 = kC4 + 5;
    constexpr uint32_t kB4 = kC4 + 6;
    constexpr uint32_t kD5 = kC4 + 8;
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 5);
    grid.Time(0, 4, 4).Time(3, 3, 4);
    // The repeat covers columns 0 and 1, with the first ending in column 1 and the second in
    // column 2. The columns are played in the order 0, 1, 0, 2, 3, 4, four measures of 4/4 and two
    // of 3/4, so the last note ends at 4 * 4 + 2 * 3 = 22 quarters.
    grid.Barline(0, BARLINE_LEFT_REPEAT).Ending(1, 1, false).Ending(2, 2, true).Ending(3, 0, true);
    for (int row = 0; row < 2; ++row)
        grid.Key(row, 0, 1, CKeySignatureChunk::kSharps).Key(row, 3, 1, CKeySignatureChunk::kFlats);
    CProgramChangeChunk::Create(nullptr, grid.Measure(0, 0), grid.Generator().GetNewID(), 0, 0, 40);
    // Writes one voice of plain quarters and hands back the stems, since the tie across the
    // barline needs the last stem of one measure and the first of the next.
    const auto quarters = [&grid](int nColumn, std::initializer_list<uint32_t> pitches) {
        int32_t nPosition = 1000;
        std::vector<CStemChunk*> stems;
        for (uint32_t pitch : pitches) {
            stems.push_back(grid.Chord(0, nColumn, nPosition, 0, CDurationChunk::kQuarter, 0, {pitch}));
            nPosition += 1000;
        }
        return stems;
    };
    quarters(0, {kG4, kA4, kB4, kC5});
    grid.Chord(0, 1, 1000, 0, CDurationChunk::kQuarter, 0, {kB4});
    grid.Chord(0, 1, 2000, 0, CDurationChunk::kQuarter, 0, {kG4, kB4});
    grid.Chord(0, 1, 3000, 0, kEighth, 0, {kA4});
    grid.Chord(0, 1, 3100, 0, kEighth, 0, {kB4});
    grid.Chord(0, 1, 3200, 0, kEighth, 0, {kC5});
    // The bounds 2900 and 3300 enclose the three eighths at 3000, 3100 and 3200 and nothing else.
    // Together they last one quarter, so they start at 6, 19/3 and 20/3 and the next note at 7.
    grid.Tuplet(0, 1, 2900, 1, 3300);
    grid.Chord(0, 1, 4000, 0, CDurationChunk::kQuarter, 0, {kD5});
    grid.Chord(0, 2, 1000, 0, CDurationChunk::kWhole, 0, {kD5});
    const auto tiedFrom = quarters(3, {kF4, kG4, kA4});
    const auto tiedTo = quarters(4, {kA4, kB4, kC5});
    // The A sounds on the last beat of one measure and the first of the next, from 18 to 20, and
    // is expected as a single note of length 2.
    grid.Tie(0, tiedFrom.back()->GetFirstNote(), tiedTo.front()->GetFirstNote());
    for (const auto& [column, pitch] : {std::pair{0, kG3}, std::pair{1, kD4}, std::pair{2, kG3}})
        grid.Chord(1, column, 1000, 0, CDurationChunk::kWhole, 0, {pitch});
    // A dotted half fills a 3/4 measure, which keeps the lower staff in step with the upper one.
    grid.Chord(1, 3, 1000, 0, CDurationChunk::kHalf, 1, {kF3});
    grid.Chord(1, 4, 1000, 0, CDurationChunk::kHalf, 1, {kC4});
    auto mirrored = LoadMirrored(builder);
    // Played: the first measure, the first ending, the first measure again, the second ending,
    // then the 3/4 measures in F, where B is B flat and the tied A sounds once.
    ExpectNotesAgreeWithAbc2midi(mirrored->Midi(), "two-voices-repeat",
                                 "55 0 4\n67 0 1\n69 1 1\n71 2 1\n72 3 1\n"
                                 "62 4 4\n71 4 1\n67 5 1\n71 5 1\n69 6 1/3\n71 19/3 1/3\n72 20/3 1/3\n74 7 1\n"
                                 "55 8 4\n67 8 1\n69 9 1\n71 10 1\n72 11 1\n"
                                 "55 12 4\n74 12 4\n"
                                 "53 16 3\n65 16 1\n67 17 1\n69 18 2\n60 19 3\n70 20 1\n72 21 1\n");
}

// A track's name stays in its cell when the measures change places; the music goes.
TEST(Score2MidiTest, TrackNameStaysInItsCellWhenMeasuresSwap)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 1);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
    grid.Chord(1, 0, 1000, 0, CDurationChunk::kWhole, 0, {kG4});
    CMetaEvChunk::CreateText(nullptr, grid.Measure(0, 0), grid.Generator().GetNewID(), CMetaEvChunk::kTrackName, 0,
                             CString("Upper"));
    auto mirrored = LoadMirrored(builder);
    // Held by address from before the swap; the same row and column give the other measure
    // afterwards.
    CMeasure* pUpper = ScoreMeasure(*mirrored, 0, 0);
    CMeasure* pLower = ScoreMeasure(*mirrored, 1, 0);
    // The lower staff was read without a name event and got its own.
    CMetaEvChunk* pUpperName = FindChunk<CMetaEvChunk>(pUpper);
    CMetaEvChunk* pLowerName = FindChunk<CMetaEvChunk>(pLower);
    ASSERT_NE(pUpperName, nullptr);
    ASSERT_NE(pLowerName, nullptr);
    EXPECT_NE(pLowerName->GetCorrespondingMidiMetaEv(), nullptr) << "the name a load gave is mirrored";
    CScoreOperator& op = mirrored->document->Operator();
    op.BeginOperation(0);
    CSystem::SwapMeasures(&op, pUpper->GetStaff(), pUpper->GetSystem(), pLower->GetStaff(), pLower->GetSystem());
    op.FinishOperation();
    Settle(*mirrored);
    // The measure objects themselves have changed rows. The names therefore must have been moved
    // between them in the opposite direction to stay where they were.
    EXPECT_EQ(ScoreMeasure(*mirrored, 0, 0), pLower);
    EXPECT_EQ(FindChunk<CMetaEvChunk>(pLower), pUpperName) << "the name stays in the upper row";
    EXPECT_EQ(FindChunk<CMetaEvChunk>(pUpper), pLowerName) << "and the lower row's in the lower row";
    CMidiTrack* pUpperTrack = mirrored->Midi().GetPart(0)->GetTrack(1);
    CMidiMetaEvent* pName = pUpperName->GetCorrespondingMidiMetaEv();
    ASSERT_NE(pName, nullptr);
    // The event of the name has to follow too: it still belongs to the upper track, although the
    // measure it came from now lies in the lower row.
    EXPECT_EQ(pName->GetMeasure(), pUpperTrack->GetMeasureAtPos(0));
    const auto notes = EventsOf<CMidiNote>(pUpperTrack->GetMeasureAtPos(0));
    ASSERT_EQ(notes.size(), 1u);
    // 67 is the G that was written in the lower staff; the C of the upper one would read 60.
    EXPECT_EQ(notes[0]->GetPitch(), 67) << "the lower row's music now plays in the upper track";
}

// A staff's track is named by its staff. A text set on the track's name event, as building the
// mirror sets the score's own name events, writes nothing into the score.
TEST(Score2MidiTest, ATextSetOnAStaffsNameEventDoesNotRenameTheStaff)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
    // Set on the builder's staff before the save, so the loaded staff has a name of its own that
    // an unwanted write would change.
    grid.Measure(0, 0)->GetStaff()->SetNameDirect(CString("Violin"));
    auto mirrored = LoadMirrored(builder);
    CMeasure* pMeasure = ScoreMeasure(*mirrored, 0, 0);
    CMetaEvChunk* pName = FindChunk<CMetaEvChunk>(pMeasure);
    ASSERT_NE(pName, nullptr);
    auto* pEvent = dynamic_cast<CMidiTrackNameText*>(pName->GetCorrespondingMidiMetaEv());
    ASSERT_NE(pEvent, nullptr);
    // Calls the event's setter directly, with no operator, just to see where the text ends up.
    // Neither the staff's name nor the text the event reports may turn into "Other".
    pEvent->SetText(CString("Other"));
    EXPECT_STREQ(pMeasure->GetStaff()->GetOwnName().GetString(), "Violin");
    EXPECT_STREQ(pEvent->GetText().GetString(), "Violin") << "the event still shows its staff's name";
}

// Each score note's MIDI note and its way back, and each metronome mark's tempo event: what an
// undo of a MIDI edit must leave as it found it.
std::string MirrorLinks(MirroredScore& mirrored)
{
    // Walks the first part only, column by column and staff by staff. The text comes out in the
    // same order each time, so two snapshots can be compared as strings.
    std::string text;
    CSystemManager* pManager = mirrored.score->GetParts()[0]->GetSystemManager();
    for (int column = 0; column < static_cast<int>(pManager->GetNumOfSystems()); ++column) {
        for (int row = 0; row < pManager->GetNumOfStaffs(); ++row) {
            CMeasure* pMeasure = ScoreMeasure(mirrored, row, column);
            for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                // A mark without an event is written down and not skipped, so a link lost by an
                // undo changes the text.
                if (auto* pMark = dynamic_cast<CTempoMarkChunk*>(pChunk)) {
                    CMidiTempo* pTempo = pMark->GetCorrespondingMidiTempo();
                    text += pTempo ? "tempo " + std::to_string(pTempo->GetBPM()) + "@"
                                         + std::to_string(pTempo->GetAbsTime()) + "\n"
                                   : "tempo unlinked\n";
                }
                auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
                // For a chunk that is not a vertical event the walk starts at null and the loop is
                // not entered.
                for (CDurationChunk* pStem = pVE ? pVE->GetNextStem(nullptr) : nullptr; pStem;
                     pStem = pVE->GetNextStem(pStem)) {
                    for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote;
                         pNote = pStem->GetNextNote(pNote)) {
                        CMidiNote* pMidi = pNote->GetCorrespondingMidiNote();
                        // A note can still name its MIDI note while that one names something else
                        // or nothing. The suffix " one-way" makes such a half-broken link visible.
                        const bool bBack = pMidi && pMidi->GetCorrespondingScoreObject() == pNote;
                        text += pMidi ? "note " + std::to_string(pMidi->GetPitch()) + "@"
                                            + std::to_string(pMidi->GetAbsTime()) + (bBack ? "" : " one-way") + "\n"
                                      : "note unlinked\n";
                    }
                }
            }
        }
    }
    return text;
}

// Edits made in the mirror through the MIDI model's own undoable steps: undone, the file bytes
// and the links between score and mirror are those of before.
TEST(Score2MidiTest, MidiEditsUndoneOnTheMirror)
{
    struct Case
    {
        const char* name;
        std::function<void(MirroredScore&, CScoreOperator&)> edit;
    };
    const Case cases[] = {
        {"note moved across the barline",
         [](MirroredScore& m, CScoreOperator& op) {
             CMidiNote* pNote = FindChunk<CVerticalEventChunk>(ScoreMeasure(m, 0, 0))
                                    ->GetNextStem(nullptr)
                                    ->GetNextNote(nullptr)
                                    ->GetCorrespondingMidiNote();
             // The new time is one measure and one quarter, which carries the note from the first
             // measure into the second. Its links have to survive both the move and the way back.
             const int64_t nBar = pNote->GetMeasure()->GetSystem()->GetMeasureDuration();
             pNote->OpChangeTimeAndDuration(&op, nBar + m.Midi().GetDivision(), pNote->GetDuration());
         }},
        {"time signature changed through its event",
         [](MirroredScore& m, CScoreOperator& op) {
             EXPECT_NE(m.Midi().GetPart(0)->GetSystem(1)->OpChangeTimeSignature(&op, 3, 4), nullptr);
         }},
        {"tempo edited in the event list",
         [](MirroredScore& m, CScoreOperator& op) {
             // 750000 microseconds per quarter are 60,000,000 / 750,000 = 80 quarters a minute, so
             // the edit really changes the mark's 90.
             FindChunk<CTempoMarkChunk>(ScoreMeasure(m, 0, 0))->GetCorrespondingMidiTempo()->OpChangeTempo(&op, 750000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeScoreBuilder builder;
        ScoreBuilder& grid = builder.AddPart(1, 2);
        grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4});
        grid.Chord(0, 0, 20000, 0, CDurationChunk::kHalf, 0, {kE4});
        grid.Chord(0, 1, 1000, 0, CDurationChunk::kWhole, 0, {kG4});
        CTempoMarkChunk::Create(nullptr, grid.Measure(0, 0), 1000, grid.Generator().GetNewID())
            ->SetData(CDurationChunk::kQuarter, 0, 90, true);
        auto mirrored = LoadMirrored(builder);
        const Bytes before = SmfBytes(mirrored->Midi());
        const std::string links = MirrorLinks(*mirrored);
        // The undo is measured against this text, so it has to be complete at the start: a link
        // missing already would be missing in both snapshots and go unnoticed.
        ASSERT_EQ(links.find("unlinked"), std::string::npos) << links;
        CScoreOperator& op = mirrored->document->Operator();
        op.BeginOperation(0);
        c.edit(*mirrored, op);
        op.FinishOperation();
        Settle(*mirrored);
        // An edit that did nothing would pass the comparison after the undo, so the bytes have to
        // differ here first.
        EXPECT_NE(SmfBytes(mirrored->Midi()), before);
        ASSERT_TRUE(mirrored->document->UndoManager().Undo());
        // Undo may leave the mirror with work still to do, so it is settled again before the bytes
        // and the links are compared.
        Settle(*mirrored);
        EXPECT_EQ(SmfBytes(mirrored->Midi()), before);
        EXPECT_EQ(MirrorLinks(*mirrored), links);
    }
}

} // namespace
