// The automatic drum track of a score's mirror: the drum part plays the score's patterns in a
// track of its own, only one part has one, and every change of the patterns, the drum part or
// the measures reaches the track as a fresh conversion would make it, undo and redo included.

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Setup/DrumData.h"
#include "Score/Setup/DrumEvent.h"
#include "Score/Setup/DrumPatternList.h"
#include "Support/MidiPlayDump.h"
#include "Support/MirroredScore.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using namespace vq;
using namespace vq::test;

// Bass drum on beat 1 and snare on beat 3, each half a beat long, in a one-measure pattern of
// four beats; saved in a user pattern folder of the test's own.
class MidiAutoDrumTrack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDrumData pattern;
        pattern.SetName("Beat");
        for (const auto& [beat, key] : {std::pair{0, 36}, std::pair{2, 38}}) {
            CDrumEvent event;
            event.m_nBeat = static_cast<uint8_t>(beat);
            event.m_nDuration = 500;
            event.m_nKey = static_cast<uint8_t>(key);
            event.m_nVelocity = 100;
            pattern.AddEvent(event);
        }
        pattern.m_nBeats = 4;
        ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(CDrumData::GetDir(CDrumData::kUserSource).GetString())));
        ASSERT_TRUE(pattern.Save());
    }

    // Two parts of one staff and three 4/4 systems, a note in each; the second part plays the
    // patterns when given.
    std::unique_ptr<MirroredScore> Load(bool bDrums)
    {
        WholeScoreBuilder builder;
        for (int part = 0; part < 2; ++part) {
            ScoreBuilder& grid = builder.AddPart(1, 3);
            grid.Time(0, 4, 4);
            for (int column = 0; column < 3; ++column)
                grid.Chord(0, column, 1000, 0, CDurationChunk::kWhole, 0, {part == 0 ? kC4 : kG4});
        }
        if (bDrums) {
            CDrumPatternList patterns;
            patterns.RemoveAll();
            patterns.Add("Beat", 0);
            builder.Score().SetDrumPatternList(&patterns, &builder.Part(1));
        }
        return LoadMirrored(builder);
    }

    static std::string NotesInQuarters(CMidi& midi)
    {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("vq-drums-" + std::to_string(::getpid()) + ".mid")).string();
        const Bytes bytes = SmfBytes(midi);
        FILE* pFile = std::fopen(path.c_str(), "wb");
        if (!pFile)
            return {};
        std::fwrite(bytes.data(), 1, bytes.size(), pFile);
        std::fclose(pFile);
        const std::string text =
            RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/notes_in_quarters.py '" + path + "'");
        std::filesystem::remove(path);
        return text;
    }

    static CDrumPatternList Patterns(const char* pszName)
    {
        CDrumPatternList patterns;
        patterns.RemoveAll();
        if (pszName)
            patterns.Add(pszName, 0);
        return patterns;
    }

    QTemporaryDir m_home;
    ScopedEnvironment m_data{"XDG_DATA_HOME", m_home.path().toUtf8().constData()};
};

TEST_F(MidiAutoDrumTrack, TheDrumPartPlaysThePatternsInATrackOfItsOwn)
{
    auto mirrored = Load(true);
    CMidi& midi = mirrored->Midi();
    EXPECT_EQ(midi.GetPart(0)->GetAutoDrumTrack(), nullptr);
    CMidiPart* pDrums = midi.GetPart(1);
    CMidiTrack* pTrack = pDrums->GetAutoDrumTrack();
    ASSERT_NE(pTrack, nullptr);
    EXPECT_EQ(pDrums->GetNumTracks(false), 3) << "tempo, staff, drums";
    EXPECT_EQ(pDrums->GetTrack(2), pTrack);
    EXPECT_STREQ(pTrack->GetName().GetString(), "Automatic drum track");
    EXPECT_FALSE(pDrums->CanDeleteTrack(pTrack));
    // Read back by mido: the pattern in each of the three measures beside the notes.
    EXPECT_EQ(NotesInQuarters(midi), "36 0 1/2\n60 0 4\n67 0 4\n38 2 1/2\n"
                                     "36 4 1/2\n60 4 4\n67 4 4\n38 6 1/2\n"
                                     "36 8 1/2\n60 8 4\n67 8 4\n38 10 1/2\n");

    midi.SetAutoDrumTrack(nullptr);
    EXPECT_EQ(pDrums->GetAutoDrumTrack(), nullptr);
    EXPECT_EQ(pDrums->GetNumTracks(false), 2);
}

// Without patterns that play anything no part gets a track, however the drum part is set.
TEST_F(MidiAutoDrumTrack, PatternsThatPlayNothingMakeNoTrack)
{
    auto mirrored = Load(false);
    CScore& score = *mirrored->score;
    for (const char* pszName : {static_cast<const char*>(nullptr), "Missing"}) {
        SCOPED_TRACE(pszName ? pszName : "no pattern");
        const CDrumPatternList patterns = Patterns(pszName);
        score.SetDrumPatternList(&patterns, score.GetParts()[1]);
        EXPECT_EQ(mirrored->Midi().GetPart(1)->GetAutoDrumTrack(), nullptr);
        EXPECT_EQ(SmfBytes(mirrored->Midi()), SmfBytes(LoadMirrored(SaveScore(score))->Midi()));
    }
}

TEST_F(MidiAutoDrumTrack, EditsReachTheTrack)
{
    const auto setTrack = [](MirroredScore& m, CScoreOperator& op, const char* pszName, int nPart) {
        const CPart* pPart = nPart < 0 ? nullptr : m.score->GetParts()[static_cast<size_t>(nPart)];
        op.ExecuteAtom(std::make_unique<COpScoreDrumTrack>(
            m.score.get(), 0, ScoreDrumTrackTraits::Value{Patterns(pszName), pPart ? pPart->GetID() : 0}));
    };
    struct Case
    {
        const char* name;
        bool bDrumsBefore;
        std::function<void(MirroredScore&, CScoreOperator&)> edit;
        int nDrumPartAfter; // -1: no part has the track
    };
    const Case cases[] = {
        {"patterns given to a part", false, [&](MirroredScore& m, CScoreOperator& op) { setTrack(m, op, "Beat", 1); },
         1},
        {"drum part changed", true, [&](MirroredScore& m, CScoreOperator& op) { setTrack(m, op, "Beat", 0); }, 0},
        {"patterns removed", true, [&](MirroredScore& m, CScoreOperator& op) { setTrack(m, op, nullptr, 1); }, -1},
        {"system inserted", true,
         [](MirroredScore& m, CScoreOperator& op) {
             m.score->GetParts()[1]->GetSystemManager()->InsertNewSystem(&op, 1, true);
         },
         1},
        {"system removed", true,
         [](MirroredScore& m, CScoreOperator& op) {
             m.score->GetParts()[1]->GetSystemManager()->GetSystemRef(1)->Remove(&op);
         },
         1},
        {"first system removed", true,
         [](MirroredScore& m, CScoreOperator& op) {
             m.score->GetParts()[1]->GetSystemManager()->GetSystemRef(0)->Remove(&op);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mirrored = Load(c.bDrumsBefore);
        ExpectEditReachesMirror(*mirrored, c.edit);
        for (int part = 0; part < 2; ++part)
            EXPECT_EQ(mirrored->Midi().GetPart(part)->GetAutoDrumTrack() != nullptr, part == c.nDrumPartAfter) << part;
    }
}

} // namespace
