/*
 * Hand-builds byte streams in the layouts of several file versions and checks that the score,
 * voice and part loaders read them back. The builders append fields in stream order and branch on
 * the version, so a field that is skipped or read at the wrong width shifts everything after it.
 * The tests then loop over versions and compare the loaded values with what was written, or with
 * the default where that version has no such field. Every check prints the version, which tells a
 * failing pass of the loop from the others.
 */
#include "Score/Part.h"
#include "Score/Score.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace vq;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::Join;
using vq::test::LoadScore;
using vq::test::MakeLoader;
using vq::test::ZAZStreamBuilder;

// A string as a stream of the version stores it: no encoding byte before 583.
Bytes Text(const std::string& text, int version)
{
    // "Old" becomes 00 03 4F 6C 64 at 580, and the same bytes with 03 in front at 586. The length
    // takes two bytes, high byte first, so a text must stay below 65536 bytes.
    Bytes bytes;
    if (version >= CZAZLoader::kEncodingByteVersion)
        bytes.push_back(3);
    bytes.push_back(static_cast<uint8_t>(text.size() >> 8));
    bytes.push_back(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// A score file of the version without parts, with the fields that version's record holds.
Bytes ScoreOfVersion(int version)
{
    // Each pair is a value and its width in bytes. The order of the blocks below is the order in
    // the stream, so a new field has to go in at its exact place.
    Bytes body = Fields({{0, 2}});
    body = Join(body, Text("Old", version));
    body = Join(body, Text("", version));
    body = Join(body, Fields({{4, 2}, {0, 1}, {90, 2}}));
    // One voice; at 275 and before each voice carried 4 more bytes.
    body = Join(body, Fields({{1, 2}, {0, 2}, {0x8000, 2}}));
    body = Join(body, Join(Text("Drum", version), Text("Dr", version)));
    body = Join(body, Fields({{35, 2}}));
    if (version <= CVoices::kOldVoiceVersion)
        body = Join(body, Fields({{0, 4}}));
    // The voice ends with its transposition and its colour, the same layout the voice block test
    // uses.
    body = Join(body, Fields({{0, 2}, {0xFF, 4}}));
    // Despite this zero count, versions before 586 end up with six styles, because loading puts
    // one at index 5.
    body = Join(body, Fields({{0, 4}}));         // no text styles
    body = Join(body, Fields({{0, 4}, {0, 4}})); // property blocks, both empty
    if (version >= CScore::kPaletteVersion)
        body = Join(body, Fields({{0, 1}}));
    if (version <= CDrumPatternList::kOldBlockVersion)
        body = Join(body, Text("", version));
    else
        body = Join(body, Fields({{0, 2}}));
    if (version >= CScore::kDrumPartVersion)
        body = Join(body, Fields({{0, 4}}));
    if (version <= CScore::kDrumMapLastVersion)
        body.insert(body.end(), 25, 0);
    // The two values of a channel differ, so reading them in the wrong order would give 101 where
    // the test expects 100.
    if (version >= CScore::kVolumesVersion) {
        for (int i = 0; i < CScore::kNumChannels; ++i)
            body = Join(body, Fields({{100, 2}, {101, 2}}));
    }
    if (version >= CScore::kPercussionVersion)
        body = Join(body, Fields({{30, 4}, {120, 4}}));
    if (version >= CScore::kTiffSyncVersion)
        body = Join(body, Fields({{1, 1}}));
    // The header must carry the version the body was built for, because the loader chooses the
    // fields to read by it.
    return ZAZStreamBuilder()
        .Header(ZAZTag("ZAZ "), static_cast<uint16_t>(version))
        .Record(CScore::kTag, 0, body)
        .Get();
}

TEST(ScoreRecordVersionsTest, EachVersionReadsItsFieldsAndLeavesTheRestAtTheirDefaults)
{
    // The flag is static and outlives the test, so it is set before the first load and put back at
    // the end.
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    // The versions fall on both sides of the limits checked below: 580 is before 583 and 586, 527
    // before 528, 524 before 525 and 515 before 516.
    for (int version : {586, 580, 527, 524, 515, 512}) {
        const auto loaded = LoadScore(ScoreOfVersion(version));
        // This has to be an ASSERT, since the next line dereferences the score.
        ASSERT_TRUE(loaded.bLoaded) << version;
        const CScore& score = *loaded.score;
        EXPECT_STREQ(score.GetTitle().GetString(), "Old") << version;
        EXPECT_EQ(loaded.score->GetVoices().GetCount(), 1) << version;
        EXPECT_EQ(loaded.score->GetVoices().GetVoice(0).percussion, 1) << version;
        EXPECT_STREQ(loaded.score->GetVoices().GetVoice(0).name, "Drum") << version;
        EXPECT_EQ(loaded.score->GetVoices().GetVoice(0).transposition, 0) << version;
        // The limits are written as plain numbers here while the builder uses the constants. If
        // kVolumesVersion moved to 527, the stream would gain volumes at 527 and this check would
        // fail.
        EXPECT_EQ(loaded.score->GetLVol(5), version >= 528 ? 100 : CScore::kUnsetVolume) << version;
        EXPECT_EQ(score.GetPercussionPan(), version >= 525 ? 30 : CScore::kDefaultPercussionPan) << version;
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
        block = Join(block, Join(Text("Flute", version), Text("Fl", version)));
        block = Join(block, Fields({{73, 2}}));
        // The filler is not zero, so a loader that failed to skip it would read 0xFFFF and report
        // a transposition of -1 instead of -2.
        if (version <= 275)
            block = Join(block, Fields({{0xFFFFFFFF, 4}}));
        // 0xFFFE is -2 as a signed 16-bit value, which checks that the sign survives loading.
        block = Join(block, Fields({{0xFFFE, 2}, {7, 4}}));
        auto loader = MakeLoader(block, version);
        CVoices voices;
        voices.Load(*loader);
        ASSERT_FALSE(loader->HasFailed()) << version;
        EXPECT_EQ(voices.GetVoice(0).program, 73) << version;
        EXPECT_EQ(voices.GetVoice(0).transposition, -2) << version;
        EXPECT_EQ(voices.GetVoice(0).colour, 7u) << version;
        // HasFailed catches reading past the end; zero bytes left catches reading too little.
        EXPECT_EQ(loader->GetBytesLeft(), 0u) << version;
    }
}

// A part record body of the version: name, flags, positions from 523, the template set (old
// templates with 2-byte margins before 518, side fits from 578), two id lists, no images.
Bytes PartOfVersion(int version)
{
    Bytes body = Join(Text("Flute", version), Fields({{1, 1}, {0, 1}}));
    if (version >= CPart::kPositionsVersion)
        body = Join(body, Fields({{7, 4}, {8, 4}}));
    body = Join(body, Fields({{3, 2}, {1, 2}, {0, 2}}));
    for (int i = 0; i < 5; ++i) {
        // The first four templates are stored without a count. The fifth belongs to a counted
        // list, so its count of 1 comes just before it.
        if (i == 4)
            body = Join(body, Fields({{1, 4}}));
        body = Join(body, Fields({{75600, 4}, {106920, 4}}));
        // With the narrow margins and no fits a template takes 22 bytes at 517, against 47 at 586.
        const int margin = version < CPageInfo::kWideMarginsVersion ? 2 : 4;
        body = Join(body, Fields({{100, margin}, {200, margin}, {300, margin}, {400, margin}, {1, 1}, {0, 1}}));
        body = Join(body, Join(Text("T", version), Fields({{static_cast<uint32_t>(i), 1}})));
        if (version >= CPageInfo::kWideMarginsVersion)
            body = Join(body, Fields({{11, 4}, {12, 4}}));
        if (version >= CPageInfo::kSideFitVersion)
            body = Join(body, Fields({{13, 4}, {14, 4}}));
    }
    // Each id list is a 2-byte count followed by 4-byte ids, here one id each; the last zero is
    // the image count.
    return Join(body, Fields({{1, 2}, {5, 4}, {1, 2}, {6, 4}, {0, 2}}));
}

TEST(ScoreRecordVersionsTest, PartRecordsOfOlderVersionsReadTheirOwnFields)
{
    // Each older version lies just below a limit: 577 lacks the side fits, 522 also the positions,
    // and 517 also the wide margins and the first pair of fits.
    for (int version : {586, 577, 522, 517}) {
        auto loader = MakeLoader(PartOfVersion(version), version);
        CPart part(1);
        part.Load(*loader);
        ASSERT_FALSE(loader->HasFailed()) << version;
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
        // The size must be right before element 0 is read. Its position is 4 because the builder
        // writes the loop index as each template's position.
        ASSERT_EQ(templates.GetPages().size(), 1u) << version;
        EXPECT_EQ(templates.GetPages()[0].position, 4) << version;
    }
}

} // namespace
