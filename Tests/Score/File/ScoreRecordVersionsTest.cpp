/*
 * Record bodies of older file versions are built in memory, read back, and compared with
 * expectations that depend on the version number. Whole scores go through LoadScore with a file
 * header, while the voice block and the part body go straight to a loader given the version, so
 * those two cases can also check that no byte is left unread. The version lists hold numbers on
 * both sides of the thresholds in the expectations, so a field read one version too early or too
 * late shows up.
 */
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreRecordBodies.h"

#include <gtest/gtest.h>

namespace {

using namespace vq;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::Join;
using vq::test::LoadScore;
using vq::test::MakeLoader;
using vq::test::ZAZStreamBuilder;

// A score file of the version without parts, with the fields that version's record holds.
Bytes ScoreOfVersion(int version)
{
    return ZAZStreamBuilder()
        .Header(ZAZTag("ZAZ "), static_cast<uint16_t>(version))
        .Record(CScore::kTag, 0, vq::test::ScoreBody(version))
        .Get();
}

TEST(ScoreRecordVersionsTest, EachVersionReadsItsFieldsAndLeavesTheRestAtTheirDefaults)
{
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    // 527 lies just below the 528 threshold, 524 below 525, 515 below 516 and 580 below 586. The
    // nearest higher entry in the list covers the other side of each.
    for (int version : {586, 580, 527, 524, 515, 512}) {
        const auto loaded = LoadScore(ScoreOfVersion(version));
        ASSERT_TRUE(loaded.bLoaded) << version;
        const CScore& score = *loaded.score;
        EXPECT_STREQ(score.GetTitle().GetString(), "Old") << version;
        EXPECT_EQ(loaded.score->GetVoices().GetCount(), 1) << version;
        EXPECT_EQ(loaded.score->GetVoices().GetVoice(0).percussion, 1) << version;
        EXPECT_STREQ(loaded.score->GetVoices().GetVoice(0).name, "Drum") << version;
        EXPECT_EQ(loaded.score->GetVoices().GetVoice(0).transposition, 0) << version;
        EXPECT_EQ(loaded.score->GetLVol(5), version >= 528 ? 100 : CScore::kUnsetVolume) << version;
        EXPECT_EQ(score.GetPercussionPan(), version >= 525 ? 30 : CScore::kDefaultPercussionPan) << version;
        // 524 already holds the parameter and gives 1, while 515 and 512 lack it and stay at 0.
        EXPECT_EQ(score.GetScoreParam(0), version >= 516 ? 1 : 0) << version;
        // Files before the rehearsal-marks style get it at index 5.
        EXPECT_EQ(loaded.score->GetTextStyles().GetSize(), version < 586 ? 6 : 0) << version;
    }
    CProgressInterface::sWorkSyncAndDontShowProgress = false;
}

TEST(ScoreRecordVersionsTest, VoicesOfTheOldestFormSkipTheirExtraBytes)
{
    // The voice block alone, as the importer of the older layout reads it.
    for (int version : {275, 276}) {
        Bytes block = Fields({{1, 2}, {0, 2}, {0, 2}});
        block = Join(block, Join(vq::test::VersionString("Flute", version), vq::test::VersionString("Fl", version)));
        block = Join(block, Fields({{73, 2}}));
        // Version 275 alone carries four extra bytes here. Were they not skipped, the
        // transposition would be read from 0xFFFF and come out as -1 instead of -2.
        if (version <= 275)
            block = Join(block, Fields({{0xFFFFFFFF, 4}}));
        // 0xFFFE read as a signed 16-bit value is -2, so the transposition check also covers sign
        // extension.
        block = Join(block, Fields({{0xFFFE, 2}, {7, 4}}));
        auto loader = MakeLoader(block, version);
        CVoices voices;
        voices.Load(*loader);
        ASSERT_FALSE(loader->HasFailed()) << version;
        EXPECT_EQ(voices.GetVoice(0).program, 73) << version;
        EXPECT_EQ(voices.GetVoice(0).transposition, -2) << version;
        EXPECT_EQ(voices.GetVoice(0).colour, 7u) << version;
        EXPECT_EQ(loader->GetBytesLeft(), 0u) << version;
    }
}

TEST(ScoreRecordVersionsTest, PartRecordsOfOlderVersionsReadTheirOwnFields)
{
    // 577 falls below the 578 threshold of fitRight, 522 below 523 for the composer position, and
    // 517 below 518 for fitBottom.
    for (int version : {586, 577, 522, 517}) {
        auto loader = MakeLoader(vq::test::PartBody(version), version);
        CPart part(1);
        part.Load(*loader);
        ASSERT_FALSE(loader->HasFailed()) << version;
        // A field read for the wrong version would leave bytes over or run past the end, even
        // where its value happened to look right.
        EXPECT_EQ(loader->GetBytesLeft(), 0u) << version;
        EXPECT_STREQ(part.GetName().GetString(), "Flute") << version;
        EXPECT_EQ(part.GetParam(CPart::kShowTitle), 1) << version;
        EXPECT_EQ(part.GetParam(CPart::kComposerPosition), version >= 523 ? 8 : 0) << version;
        const CPageInfoManager& templates = part.GetPageTemplates();
        EXPECT_EQ(templates.GetMode(), CPageInfoManager::kFacing) << version;
        const CPageInfo& front = templates.GetPageAtPosition(kPageFront);
        EXPECT_EQ(front.rightMargin, 400) << version;
        EXPECT_EQ(front.fitBottom, version >= 518 ? 12 : 0) << version;
        EXPECT_EQ(front.fitRight, version >= 578 ? 14 : 0) << version;
        ASSERT_EQ(templates.GetPages().size(), 1u) << version;
        EXPECT_EQ(templates.GetPages()[0].position, 4) << version;
    }
}

} // namespace
