/*
 * Checks the stored form of a simple symbol chunk, byte by byte when saving and field by field
 * when loading. Loading leaves only the id of the parent; the measure itself is attached later,
 * when objects are offered to the chunk and one matches. A test chunk stands in for a real symbol,
 * and placeholder objects with a tag and an id serve as measures.
 */
#include "Score/Model/Chunks/SimpleMeasureChunk.h"

#include "Score/File/PlaceholderObject.h"
#include "Score/File/ZAZSaver.h"
#include "Support/ScoreTestObjects.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

namespace {

using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::TestSimpleChunk;

constexpr uint32_t kBreath = ZAZTag("brth");

TEST(ChunkTest, SimpleSymbolRecordHoldsTheBaseFieldsInOrder)
{
    vq::CPlaceholderObject measure(ZAZTag("meas"), 0x20);
    TestSimpleChunk chunk(0x31, kBreath, 0x0102, 0x08800c00);
    // The parent id has to be set before connecting, because the chunk takes only a measure with
    // that id.
    chunk.SetParentID(0x20);
    chunk.ConnectSelfTo(&measure);
    chunk.SetLogicalPos(-5);
    chunk.SetHiddenDirect(true);

    vq::CZAZSaver saver(vq::CString(""));
    chunk.Save(saver, false);
    // The length 0x19 is 25 and counts the whole record: a header of 10 bytes (tag, length, id)
    // and 15 bytes of fields. The position -5 is stored as 0xFFFFFFFB.
    const Bytes expected = vq::test::Join({'b', 'r', 't', 'h', 0x00, 0x19, 0, 0, 0, 0x31},
                                          Fields({{0x20, 4}, {0xFFFFFFFB, 4}, {0x08800c00, 4}, {1, 1}, {0x0102, 2}}));
    EXPECT_EQ(saver.CopyBuffer(), expected);

    // The copy-only flag changes which objects containers write, never a chunk's record.
    vq::CZAZSaver copySaver(vq::CString(""));
    chunk.Save(copySaver, true);
    EXPECT_EQ(copySaver.CopyBuffer(), expected);
}

TEST(ChunkTest, FreelyPlacedChunkReadsByVersionAndFixesItsStaffReference)
{
    struct Case
    {
        const char* name;
        int version;
        uint32_t storedPitch;
        Bytes hiddenByte;
        int32_t pitch;
        bool hidden;
    };
    // A stored pitch with 0x00 in its top byte gets 0x08 there, so 0x00800c00 becomes 0x08800c00,
    // while 0x01 already names a staff and stays. The hidden byte exists from version 582 on, and
    // a value other than 1 hides too.
    const Case cases[] = {
        {"pitch without staff bits refers to the own staff", 586, 0x00800c00, {0}, 0x08800c00, false},
        {"pitch of the staff below is kept", 586, 0x01800c00, {0}, 0x01800c00, false},
        {"version 581 has no hidden byte", 581, 0x08800000, {}, 0x08800000, false},
        {"version 582 hidden byte 2 hides", 582, 0x08800000, {2}, 0x08800000, true},
    };
    for (const Case& c : cases) {
        // The body starts after the record header. The hidden byte sits between pitch and subtype,
        // so reading it for the wrong version would shift the subtype by one byte and show in the
        // checks of the subtype and of the bytes left.
        const Bytes body = vq::test::Join(vq::test::Join(Fields({{7, 4}, {100, 4}, {c.storedPitch, 4}}), c.hiddenByte),
                                          Fields({{9, 2}}));
        auto loader = vq::test::MakeLoader(body, c.version);
        TestSimpleChunk chunk(1, kBreath);
        chunk.Load(*loader);
        EXPECT_FALSE(loader->HasFailed()) << c.name;
        EXPECT_EQ(loader->GetBytesLeft(), 0u) << c.name;
        EXPECT_EQ(chunk.GetBasePitchEx(), c.pitch) << c.name;
        EXPECT_EQ(chunk.GetPitchEx(), c.pitch) << c.name;
        EXPECT_EQ(chunk.IsHidden(), c.hidden) << c.name;
        EXPECT_EQ(chunk.GetParentID_Load(), 7u) << c.name;
        EXPECT_EQ(chunk.GetLogicalPos(), 100) << c.name;
        EXPECT_EQ(chunk.GetChunkSubType(), 9) << c.name;
        chunk.OnFinishLoading();
        // Exactly one call by now means that the length check runs once over loading and finishing
        // together.
        EXPECT_EQ(chunk.checkLenCalls, 1) << c.name;
    }
}

TEST(ChunkTest, MeasureChunkTakesOnlyTheMeasureItsRecordNames)
{
    struct Case
    {
        const char* name;
        uint32_t tag;
        uint32_t id;
        bool taken;
    };
    const Case cases[] = {
        {"measure with the parent id", ZAZTag("meas"), 7, true},
        {"measure with another id", ZAZTag("meas"), 8, false},
        {"staff with the parent id", ZAZTag("staf"), 7, false},
    };
    for (const Case& c : cases) {
        TestSimpleChunk chunk(1, kBreath);
        chunk.SetParentID(7);
        vq::CPlaceholderObject offered(c.tag, c.id);
        chunk.ConnectSelfTo(&offered);
        // Tag and id must both match: id 8 fails on a measure, and id 7 is not enough on a staff.
        EXPECT_EQ(chunk.GetParentMeasureObject() == &offered, c.taken) << c.name;
    }
}

} // namespace
