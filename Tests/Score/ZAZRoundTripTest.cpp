#include "Score/ZAZSaver.h"

#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

namespace {

using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::MeasureFields;
using vq::test::ReloadScoreStream;
using vq::test::ZAZStreamBuilder;

// A stream as the system writes it: ids 1 to n in stream order, records of classes the model
// does not have yet (kept as bytes) and span markers, which are real objects that refer to their
// measure by id.
Bytes MixedStream(int version = 586)
{
    return ZAZStreamBuilder()
        .Header(ZAZTag("ZAZ "), static_cast<uint16_t>(version))
        .Record(ZAZTag("gli-"), 1, Fields({{2, 2}, {2, 4}, {3, 4}, {0x0300, 2}, {'P', 1}}))
        .Record(ZAZTag("arpg"), 2, Fields({{0xDEADBEEF, 4}}))
        .Record(ZAZTag("gli-"), 3, Fields({{2, 4}, {6, 4}, {7, 4}, {0, 1}, {0x1234, 2}}))
        .Record(ZAZTag("oss-"), 4, {})
        .Record(ZAZTag("meas"), 5, MeasureFields(0, 0, {6, 7}))
        .Record(ZAZTag("tri["), 6, Fields({{5, 4}, {0xFFFFFFF0, 4}, {0, 4}}))
        .Record(ZAZTag("tri]"), 7, Fields({{5, 4}, {0xFFFFFFF6, 4}, {0, 4}}))
        .Record(ZAZTag("arpg"), 8, Fields({{3, 1}, {2, 2}, {0xC3A9, 2}}))
        .Record(ZAZTag("oss-"), 9, {})
        .Get();
}

TEST(ZAZRoundTripTest, PlaceholdersAndMarkersSaveLoadAndSaveAgainByteIdentical)
{
    const Bytes original = MixedStream();
    const auto first = ReloadScoreStream(original);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, original);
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
    const Bytes expected = ZAZStreamBuilder()
                               .Header()
                               .Record(ZAZTag("meas"), 1, MeasureFields(0, 0, {2}))
                               .Record(ZAZTag("tup["), 2, Fields({{1, 4}, {7, 4}, {0, 4}}))
                               .Get();
    const auto saved = ReloadScoreStream(stream);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, expected);
}

TEST(ZAZRoundTripTest, RecordsKeptAsBytesOfAnOlderVersionAreNotWrittenAsCurrent)
{
    // Their bytes would mean something else under version 586 (strings without their encoding
    // byte, fields that did not exist): writing them would corrupt the file.
    EXPECT_FALSE(ReloadScoreStream(MixedStream(582)).has_value());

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
    const Case cases[] = {
        {"version 511 (older layout)", ZAZStreamBuilder().Header(ZAZTag("ZAZ "), 511).Get()},
        {"version 587", ZAZStreamBuilder().Header(ZAZTag("ZAZ "), 587).Get()},
        {"unknown magic", ZAZStreamBuilder().Header(ZAZTag("ZAZZ"), 586).Get()},
        {"no header", Bytes{'Z', 'A'}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReloadScoreStream(c.stream).has_value()) << c.name;
    EXPECT_TRUE(ReloadScoreStream(ZAZStreamBuilder().Header(ZAZTag("DUVI"), 586).Get()).has_value());
}

} // namespace
