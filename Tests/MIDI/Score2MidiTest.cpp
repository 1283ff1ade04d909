// Score-to-MIDI conversion of scores made by the score builder, saved and loaded as a file opens:
// the mirror's structure, signatures and keys, and its notes written by our SMF writer and read
// by mido against abc2midi's file of the same music written as ABC.

#include "MIDI/Score2Midi.h"
#include "MIDI/Midi.h"
#include "MIDI/MidiFileWriter.h"
#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiMetaData.h"
#include "MIDI/MidiNote.h"
#include "MIDI/MidiPart.h"
#include "MIDI/MidiSystem.h"
#include "MIDI/MidiTrack.h"
#include "Score/Model/SystemManager.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace vq;
using namespace vq::test;

constexpr uint32_t kC4 = 0x87FFE; // middle C under the treble clef, one step a word
constexpr uint32_t kD4 = kC4 + 1;
constexpr uint32_t kE4 = kC4 + 2;
constexpr uint32_t kF4 = kC4 + 3;
constexpr uint32_t kG4 = kC4 + 4;

// A score document that keeps a MIDI mirror, as the application's does.
class MirrorDocument : public TestScoreDocument
{
public:
    MirrorDocument() { m_midi.CreateMidi(this); }
    ~MirrorDocument() { m_midi.CreateMidi(nullptr); }
    IMidiDocument* GetMidiDocument() override { return this; }
    CMidi* GetMidi() override { return &m_midi; }

private:
    CMidi m_midi;
};

struct MirroredScore
{
    std::unique_ptr<MirrorDocument> document = std::make_unique<MirrorDocument>();
    std::unique_ptr<CScore> score = std::make_unique<CScore>();
    // The mirror goes first, as when a document closes.
    ~MirroredScore()
    {
        Midi().ClearMidi();
        Midi().SetNewCorrespondingScore(nullptr);
    }
    CMidi& Midi() { return *document->GetMidi(); }
};

// Saves the built score, loads it into a document with a mirror and converts it.
std::unique_ptr<MirroredScore> LoadMirrored(WholeScoreBuilder& builder)
{
    auto result = std::make_unique<MirroredScore>();
    auto loader = MakeLoader(builder.Save());
    EXPECT_TRUE(result->score->CreateScore(result->document.get(), *loader));
    // The events' time positions, as the score's layout sets them before the mirror is made.
    result->score->SetupTimePositions();
    result->score->CreateCorrespondingMidi();
    return result;
}

std::string RunCommand(const std::string& command)
{
    FILE* pPipe = ::popen(command.c_str(), "r");
    if (!pPipe)
        return "popen failed";
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pPipe)) > 0)
        out.append(buffer, n);
    return ::pclose(pPipe) == 0 ? out : "failed: " + command + "\n" + out;
}

std::string NotesInQuarters(const std::string& path)
{
    return RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/notes_in_quarters.py '" + path + "'");
}

std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vq-s2m-" + std::to_string(::getpid()) + '-' + name)).string();
}

// The same two measures as Corpus/Score2Midi/tie-chord.abc: C D E2- | E [CG] F2.
TEST(Score2MidiTest, NotesAgreeWithAbc2midiInMido)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Time(0, 4, 4);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4});
    grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kD4});
    CNoteChunk* pTieFrom = grid.Chord(0, 0, 3000, 0, CDurationChunk::kHalf, 0, {kE4})->GetFirstNote();
    CNoteChunk* pTieTo = grid.Chord(0, 1, 1000, 0, CDurationChunk::kQuarter, 0, {kE4})->GetFirstNote();
    grid.Tie(0, pTieFrom, pTieTo);
    grid.Chord(0, 1, 2000, 0, CDurationChunk::kQuarter, 0, {kC4, kG4});
    grid.Chord(0, 1, 3000, 0, CDurationChunk::kHalf, 0, {kF4});
    auto mirrored = LoadMirrored(builder);

    const std::string ours = TempPath("ours.mid");
    CMidiFileWriter writer(&mirrored->Midi());
    ASSERT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(ours.c_str())));
    const std::string theirs = TempPath("abc.mid");
    const std::string abc = VQ_TESTS_DIR "/MIDI/Corpus/Score2Midi/tie-chord.abc";
    ASSERT_EQ(RunCommand("abc2midi '" + abc + "' -silent -o '" + theirs + "' >/dev/null 2>&1; echo done"), "done\n");
    const std::string expected = NotesInQuarters(theirs);
    EXPECT_EQ(expected, "60 0 1\n62 1 1\n64 2 3\n60 5 1\n67 5 1\n65 6 2\n");
    EXPECT_EQ(NotesInQuarters(ours), expected);
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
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
        if (c.nSecondPosition != 1000)
            grid.Rest(0, 1, 1000, 0, CDurationChunk::kQuarter);
        CNoteChunk* pFirst = grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kE4})->GetFirstNote();
        CNoteChunk* pSecond =
            grid.Chord(0, 1, c.nSecondPosition, 0, CDurationChunk::kQuarter, 0, {c.nSecondPitch})->GetFirstNote();
        grid.Tie(0, pFirst, pSecond);
        auto mirrored = LoadMirrored(builder);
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
    grid.Ossia(1);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4});
    auto mirrored = LoadMirrored(builder);
    CMidi& midi = mirrored->Midi();
    ASSERT_EQ(midi.GetNumParts(), 1);
    CMidiPart* pPart = midi.GetPart(0);
    EXPECT_EQ(pPart->GetCorrespondingPart(), mirrored->score->GetParts()[0]);
    EXPECT_EQ(pPart->GetNumSystems(), 3);
    EXPECT_EQ(pPart->GetNumTracks(false), 3);
    for (int i = 1; i < 3; ++i) {
        CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned int>(i));
        EXPECT_EQ(pTrack->GetNumMeasures(), 3);
        EXPECT_NE(pTrack->GetCorrespondingStaff(), nullptr);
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
    EXPECT_EQ(pNote->GetDuration(), midi.GetDivision());
    EXPECT_EQ(pNote->GetCorrespondingScoreNote()->GetCorrespondingMidiNote(), pNote);
}

// Time signatures as the mirror writes them (120 clocks a click; a denominator of 0 read as the
// numerator, none as 4/4) and keys as counts of sharps (+) or flats (-), never minor.
TEST(Score2MidiTest, SignaturesAndKeys)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 3);
    grid.Time(1, 3, 8).Time(2, 5, 0);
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

// A time signature changed, undone and redone in the score reaches the mirror's system.
TEST(Score2MidiTest, TimeSignatureEditReachesMirror)
{
    WholeScoreBuilder builder;
    builder.AddPart(1, 2).Time(0, 4, 4);
    auto mirrored = LoadMirrored(builder);
    CMidiPart* pPart = mirrored->Midi().GetPart(0);
    CSystem* pSystem = mirrored->score->GetParts()[0]->GetSystemManager()->GetFirstSystem();
    ASSERT_NE(pSystem->GetTimeSignature(), nullptr);
    pSystem->GetTimeSignature()->SetNumDenom(nullptr, 6, 8, false);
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
    EXPECT_FALSE(CScore2Midi::Convert(&empty, &mirrored->Midi()));
    EXPECT_EQ(mirrored->Midi().GetNumParts(), 0);
}

// The tempo units in 64 bits, clamped to the 32-bit range.
TEST(Score2MidiTest, TempoUnits)
{
    EXPECT_EQ(CScore2Midi::GetBPMFromScoreTempo(CDurationChunk::kHalf, 0, 60), 120);
    EXPECT_EQ(CScore2Midi::GetBPMFromScoreTempo(CDurationChunk::kQuarter, 1, 60), 90);
    EXPECT_EQ(CScore2Midi::GetScoreTempoFromBPM(120, CDurationChunk::kHalf, 0), 60);
    EXPECT_EQ(CScore2Midi::GetBPMFromScoreTempo(CDurationChunk::kWhole, 0, 0x7FFFFFFF), 0x7FFFFFFF);
    EXPECT_EQ(CScore2Midi::GetScoreTempoFromBPM(0x7FFFFFFF, 16, 0) >= 0, true);
}

} // namespace
