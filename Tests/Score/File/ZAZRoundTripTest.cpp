/*
 * Sends score streams built in memory through ReloadScoreStream and compares the bytes that come
 * back with the stream the test expects. An optional without a value means the stream was refused,
 * so the tests assert that a value is there before they dereference it.
 */
#include "Score/File/ZAZSaver.h"

#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

namespace {

using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::MeasureFields;
using vq::test::ReloadScoreStream;
using vq::test::ZAZStreamBuilder;

// A stream as the system writes it: ids 1 to n in stream order, and span markers, which refer to
// their measure by id.
Bytes MixedStream()
{
    return ZAZStreamBuilder()
        .Header()
        .Record(ZAZTag("meas"), 1, MeasureFields(0, 0, {2, 3}))
        .Record(ZAZTag("tri["), 2, Fields({{1, 4}, {0xFFFFFFF0, 4}, {0, 4}}))
        .Record(ZAZTag("tri]"), 3, Fields({{1, 4}, {0xFFFFFFF6, 4}, {0, 4}}))
        .Get();
}

TEST(ZAZRoundTripTest, MarkersSaveLoadAndSaveAgainByteIdentical)
{
    const Bytes original = MixedStream();
    const auto first = ReloadScoreStream(original);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, original);
    // EXPECT_EQ does not stop the test, so this second pass still runs after a mismatch and shows
    // whether the output settles after one save.
    const auto second = ReloadScoreStream(*first);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, *first);
}

TEST(ZAZRoundTripTest, MarkerReferencesFollowRenumberedIds)
{
    // Ids out of order are renumbered 1 to n on loading; the marker's reference to its measure
    // must follow its measure's new id.
    const Bytes stream = ZAZStreamBuilder()
                             .Header()
                             .Record(ZAZTag("meas"), 50, MeasureFields(0, 0, {20}))
                             .Record(ZAZTag("tup["), 20, Fields({{50, 4}, {7, 4}, {0, 4}}))
                             .Get();
    // Id 50 becomes 1 and id 20 becomes 2, in stream order. The measure's list {20} and the
    // marker's first field 50 change with them, while the 7 stays as it is because it is no
    // reference.
    const Bytes expected = ZAZStreamBuilder()
                               .Header()
                               .Record(ZAZTag("meas"), 1, MeasureFields(0, 0, {2}))
                               .Record(ZAZTag("tup["), 2, Fields({{1, 4}, {7, 4}, {0, 4}}))
                               .Get();
    const auto saved = ReloadScoreStream(stream);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, expected);
}

TEST(ZAZRoundTripTest, MarkersOfAnOlderVersionAreWrittenAsCurrent)
{
    const Bytes markersOnly = ZAZStreamBuilder()
                                  .Header(ZAZTag("DUVI"), 512)
                                  .Record(ZAZTag("oss["), 1, Fields({{0, 4}, {0, 4}, {0, 4}}))
                                  .Get();
    const auto saved = ReloadScoreStream(markersOnly);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, ZAZStreamBuilder().Header().Record(ZAZTag("oss["), 1, Fields({{0, 4}, {0, 4}, {0, 4}})).Get());
}

TEST(ZAZRoundTripTest, StreamsOutsideTheReadVersionsAreRefused)
{
    struct Case
    {
        const char* name;
        Bytes stream;
    };
    // 511 and 587 lie just outside 512 and 586, which both load in these tests. The unknown magic
    // comes with version 586, so a wrong version cannot be the cause of its refusal.
    const Case cases[] = {
        {"version 511 (older layout)", ZAZStreamBuilder().Header(ZAZTag("ZAZ "), 511).Get()},
        {"version 587", ZAZStreamBuilder().Header(ZAZTag("ZAZ "), 587).Get()},
        {"unknown magic", ZAZStreamBuilder().Header(ZAZTag("ZAZZ"), 586).Get()},
        {"no header", Bytes{'Z', 'A'}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReloadScoreStream(c.stream).has_value()) << c.name;
    // A header without records loads, so the refusals above do not come from the streams having no
    // records.
    EXPECT_TRUE(ReloadScoreStream(ZAZStreamBuilder().Header(ZAZTag("DUVI"), 586).Get()).has_value());
}

} // namespace
