// Damaged files that made a load read or write freed memory. A refused load deletes what it
// read with no object left pointing at one already gone; a load that finishes never meets an
// object that an earlier one took with it. The sanitizer build reports what a release build
// would silently read or write.

#include "Score/Model/Score/Score.h"
#include "Support/CorpusFile.h"
#include "Support/QuietScoreLoad.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QtGlobal>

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

} // namespace
