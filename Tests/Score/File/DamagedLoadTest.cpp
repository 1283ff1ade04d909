// Damaged files that made a load read or write freed memory. A refused load deletes what it
// read with no object left pointing at one already gone; a load that finishes never meets an
// object that an earlier one took with it. The sanitizer build reports what a release build
// would silently read or write.

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/Midi.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Support/CorpusFile.h"
#include "Support/QuietScoreLoad.h"
#include "Support/ScoreBuilder.h"
#include "Support/ThreadCpuClock.h"

#include <gtest/gtest.h>

#include <QtCore/QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

namespace {

using vq::CScore;
using vq::test::CorpusFile;
using vq::test::LoadScore;

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

class DamagedLoadTest : public ::testing::Test
{
protected:
    void SetUp() override { m_previous = qInstallMessageHandler(Quiet); }
    void TearDown() override { qInstallMessageHandler(m_previous); }

    // The file is refused as damaged.
    static void ExpectRefused(const char* pszFile)
    {
        const vq::test::Bytes bytes = CorpusFile(pszFile);
        ASSERT_FALSE(bytes.empty()) << pszFile;
        const vq::test::LoadedScore loaded = LoadScore(bytes);
        EXPECT_FALSE(loaded.bLoaded) << pszFile;
        EXPECT_EQ(loaded.score->GetLoadError(), CScore::LoadError::Corrupted) << pszFile;
        EXPECT_TRUE(loaded.score->GetParts().empty()) << pszFile;
    }

    // The file opens, and what it saves is a fixed point: it opens and saves to the same bytes.
    static void ExpectLoadsAndSavesStable(const char* pszFile)
    {
        const vq::test::Bytes bytes = CorpusFile(pszFile);
        ASSERT_FALSE(bytes.empty()) << pszFile;
        std::optional<vq::test::Bytes> saved = bytes;
        std::optional<vq::test::Bytes> previous;
        for (int round = 0; round < 2; ++round) {
            const vq::test::LoadedScore loaded = LoadScore(*saved);
            ASSERT_TRUE(loaded.bLoaded) << pszFile << " round " << round;
            previous = saved;
            saved = loaded.Save();
            ASSERT_TRUE(saved.has_value()) << pszFile << " round " << round;
        }
        EXPECT_EQ(saved, previous) << pszFile;
    }

    vq::test::ScopedQuietScoreLoad m_quiet;
    QtMessageHandler m_previous = nullptr;
};

// The grid check fails after the measures took their clefs; a measure of the same system that
// the clef did not list kept pointing at it after the clef went with its own measure.
TEST_F(DamagedLoadTest, ARefusedLoadDeletesAClefOnlyAfterEveryMeasureLetGo)
{
    ExpectRefused("rejected-load-clef-deleted-before-its-measure.zaz");
}

// One arpeggio named another that did not name it back; the refused load never reached the
// pass that cut such links, and the arpeggio read its freed partner as it went.
TEST_F(DamagedLoadTest, ARefusedLoadLeavesNoOneSidedArpeggioLink)
{
    ExpectRefused("rejected-load-one-sided-arpeggio-link.zaz");
}

// An event that left while finishing took its arpeggio with it, and the walk went on to that
// arpeggio.
TEST_F(DamagedLoadTest, FinishingNeverWalksToAnObjectThatAlreadyWent)
{
    ExpectLoadsAndSavesStable("finishing-walks-a-deleted-arpeggio.zaz");
}

// A glissando that no staff took deleted itself while finishing but stayed in the read list,
// where the accepted load looked for its owner.
TEST_F(DamagedLoadTest, AnAcceptedLoadNeverReadsAGlissandoThatWent)
{
    ExpectLoadsAndSavesStable("accepted-load-reads-a-deleted-glissando.zaz");
}

// A pedal line that no staff took went with the unclaimed objects and took the steps that
// measures had taken with it; the walk over what the score kept went on to those steps.
TEST_F(DamagedLoadTest, AnUnclaimedOwnerNeverTakesAKeptObjectFromUnderTheWalk)
{
    ExpectLoadsAndSavesStable("accepted-load-unclaimed-pedal-line-takes-its-steps.zaz");
}

// The finishing made a measure a staff lacked and took an id for it; the renumbering after it
// started from the next id, so the first save numbered from 2 and the second from 1.
TEST_F(DamagedLoadTest, AFinishingThatMakesObjectsSavesAFixedPoint)
{
    ExpectLoadsAndSavesStable("first-save-numbers-from-2.zaz");
}

// A meta record whose text claimed more bytes than the record held took the next records' bytes,
// and building the MIDI mirror wrote that text, zero bytes and all, into the staff's name: the
// file changed on the first two saves. The text ends with its record, and the mirror leaves the
// score as it was loaded.
TEST_F(DamagedLoadTest, BuildingTheMirrorNeverWritesIntoTheScore)
{
    const vq::test::LoadedScore loaded =
        LoadScore(CorpusFile("open-mirror-renames-staff-with-bytes-of-other-records.zaz"));
    ASSERT_TRUE(loaded.bLoaded);
    const std::optional<vq::test::Bytes> before = loaded.Save();
    ASSERT_TRUE(before.has_value());
    vq::CMidi midi;
    midi.CreateMidi(loaded.document.get());
    ASSERT_TRUE(vq::CScore2Midi::Convert(loaded.score.get(), &midi));
    EXPECT_EQ(loaded.Save(), before);
    for (vq::CPart* pPart : loaded.score->GetParts()) {
        const vq::CSystemManager* pManager = pPart->GetSystemManager();
        for (int row = 0; pManager && row < pManager->GetNumOfStaffs(); ++row) {
            const vq::CString name = pManager->GetStaffRef(row)->GetName();
            EXPECT_EQ(std::strlen(name.GetString()), static_cast<size_t>(name.GetLength())) << "row " << row;
        }
    }
    midi.CreateMidi(nullptr);
    ExpectLoadsAndSavesStable("open-mirror-renames-staff-with-bytes-of-other-records.zaz");
}

// A multi-measure rest of 33.5 million bars made the mirror write delta times that no reader
// takes and hung its expansion. The load holds the count to the bound; the mirror writes a file
// that reads back, and the rest expands into its single bars at once.
TEST_F(DamagedLoadTest, AHugeMultiRestIsHeldToItsBound)
{
    const vq::test::LoadedScore loaded = LoadScore(CorpusFile("multirest-count-33-million-expand-hangs.zaz"));
    ASSERT_TRUE(loaded.bLoaded);
    ASSERT_FALSE(loaded.score->GetParts().empty());
    vq::CSystemManager* pManager = loaded.score->GetParts().front()->GetSystemManager();
    int32_t nLargest = 0;
    for (size_t i = 0; i < pManager->GetNumOfSystems(); ++i)
        nLargest = std::max(nLargest, pManager->GetSystemRef(static_cast<int>(i))->GetMultiRest());
    EXPECT_EQ(nLargest, vq::CSystem::kMaxMultiRest);

    vq::CMidi midi;
    midi.CreateMidi(loaded.document.get());
    ASSERT_TRUE(vq::CScore2Midi::Convert(loaded.score.get(), &midi));
    vq::CMidiFileWriter writer(&midi);
    ASSERT_TRUE(writer.WriteToMemory(vq::kMidiPlayTime, false));
    vq::CMidi again;
    again.CreateMidi(loaded.document.get());
    vq::CMidiFileReader reader(writer.GetLength(), writer.GetData());
    EXPECT_TRUE(reader.ReadFromMemory(&again));
    again.CreateMidi(nullptr);
    midi.CreateMidi(nullptr);

    const size_t nSystems = pManager->GetNumOfSystems();
    const auto start = vq::test::ThreadCpuClock::now();
    pManager->ConvertMultiRestsToMeasures(nullptr);
    EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(pManager->GetNumOfSystems(), nSystems + vq::CSystem::kMaxMultiRest - 1);
}

} // namespace
