/*
 * Checks how a span and its two end markers find, hold and release each other, using bare objects
 * without a score. Markers and spans first know their partners only by id, read from a record or
 * set by hand; ConnectSelfTo then turns a matching id into a pointer. Loading therefore has to
 * come before connecting. From there the tests follow the link through saving, through the
 * deletion of either side and through the marks that choose a span for copying.
 */
#include "Score/Symbols/Spans/LongChunkData.h"

#include "Score/File/PlaceholderObject.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Support/ScoreTestObjects.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vq::CLongChunkEnd;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::TestSpanData;

// A marker loaded from its record: parent measure 0, position 0, the given span data id.
std::unique_ptr<CLongChunkEnd> LoadedMarker(uint32_t tag, uint32_t id, uint32_t dataId)
{
    auto marker = std::make_unique<CLongChunkEnd>(id, tag);
    // The loader holds only the body of the record, in the order parent, position, span data id.
    // Tag and id are not in it; the constructor takes them.
    auto loader = vq::test::MakeLoader(Fields({{0, 4}, {0, 4}, {dataId, 4}}));
    marker->Load(*loader);
    return marker;
}

TEST(LongChunkTest, SpanRecordHoldsStaffMarkersAndHiddenFlag)
{
    vq::CPlaceholderObject staff(ZAZTag("staf"), 3);
    TestSpanData span(40, ZAZTag("slu-"));
    auto begin = LoadedMarker(ZAZTag("slu["), 41, 40);
    auto end = LoadedMarker(ZAZTag("slu]"), 42, 40);
    // The hidden byte is 5 on purpose: any value but zero reads as hidden, and the span writes it
    // back as 1 in the expected bytes below.
    auto loader = vq::test::MakeLoader(Fields({{3, 4}, {41, 4}, {42, 4}, {5, 1}}));
    span.Load(*loader);
    EXPECT_TRUE(span.IsHidden());
    // Each object is offered in turn, and the span picks its staff and markers by the ids 3, 41
    // and 42 from its record.
    for (vq::CScoreObject* object : std::initializer_list<vq::CScoreObject*>{&staff, begin.get(), end.get()})
        span.ConnectSelfTo(object);
    EXPECT_EQ(span.GetStaffObject(), &staff);
    EXPECT_EQ(span.GetBeginEnd(), begin.get());
    EXPECT_EQ(span.GetEndEnd(), end.get());
    // Only the span was told to connect, yet the markers know their side now. A marker without a
    // span answers false here, so the span must have linked them back.
    EXPECT_TRUE(begin->IsLeftEnd());
    EXPECT_TRUE(end->IsRightEnd());

    vq::CZAZSaver saver(vq::CString(""));
    span.Save(saver);
    // The length 0x17 is 23 and counts the whole record: 10 bytes of header, three ids of 4 bytes
    // and the hidden byte.
    const Bytes expected =
        vq::test::Join({'s', 'l', 'u', '-', 0x00, 0x17, 0, 0, 0, 40}, Fields({{3, 4}, {41, 4}, {42, 4}, {1, 1}}));
    EXPECT_EQ(saver.CopyBuffer(), expected);

    vq::CZAZSaver markerSaver(vq::CString(""));
    // A marker's record is one byte shorter, 0x16 or 22, as it has three fields of 4 bytes and no
    // flag.
    begin->Save(markerSaver, false);
    EXPECT_EQ(markerSaver.CopyBuffer(),
              vq::test::Join({'s', 'l', 'u', '[', 0x00, 0x16, 0, 0, 0, 41}, Fields({{0, 4}, {0, 4}, {40, 4}})));
}

// A marker used to take any object with its span data id, whatever it was. It takes only span
// data of its own family now.
TEST(LongChunkTest, MarkerTakesOnlySpanDataOfItsOwnFamily)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<vq::CScoreObject> offered;
        // True only where class, family and id all fit. Each of the other cases breaks one of
        // these, so a check that is dropped shows up by name.
        bool taken;
    };
    Case cases[] = {
        {"span data of its family", std::make_unique<TestSpanData>(40, ZAZTag("slu-")), true},
        {"span data of another family", std::make_unique<TestSpanData>(40, ZAZTag("tie-")), false},
        {"record of its family kept as bytes", std::make_unique<vq::CPlaceholderObject>(ZAZTag("slu-"), 40), false},
        {"measure with that id", std::make_unique<vq::CPlaceholderObject>(ZAZTag("meas"), 40), false},
        {"span data with another id", std::make_unique<TestSpanData>(41, ZAZTag("slu-")), false},
    };
    for (Case& c : cases) {
        // A new marker for each case, wanting span data 40, so that a link made in one case cannot
        // hide a failure in the next.
        auto marker = LoadedMarker(ZAZTag("slu]"), 7, 40);
        marker->ConnectSelfTo(c.offered.get());
        EXPECT_EQ(marker->GetLongChunkData() == c.offered.get(), c.taken) << c.name;
        // The placeholders are no span data and have no link back to check, so the cast skips
        // them.
        if (auto* span = dynamic_cast<TestSpanData*>(c.offered.get())) {
            EXPECT_EQ(span->GetEndEnd() == marker.get(), c.taken) << c.name << ": the span knows its marker";
        }
        // The closing tag alone does not make a marker a right end; it also needs its span.
        EXPECT_EQ(marker->IsRightEnd(), c.taken) << c.name;
    }

    // The id 0 stands for no span. Such a marker is neither end of anything, and Remove has to
    // cope with that and report false.
    auto orphan = LoadedMarker(ZAZTag("slu["), 8, 0);
    EXPECT_EQ(orphan->GetLongChunkData(), nullptr);
    EXPECT_FALSE(orphan->IsLeftEnd());
    EXPECT_FALSE(orphan->Remove(nullptr, nullptr));
}

// Markers and spans are deleted by different owners, in either order; two markers may name one
// span. Neither side is ever left pointing at the other after it went.
TEST(LongChunkTest, MarkerAndSpanNeverOutliveEachOthersPointers)
{
    {
        auto span = std::make_unique<TestSpanData>(40, ZAZTag("dyn-"));
        auto marker = LoadedMarker(ZAZTag("dyn["), 1, 40);
        marker->ConnectSelfTo(span.get());
        // The span goes first, and its destruction must clear the pointer in the marker.
        span.reset();
        EXPECT_EQ(marker->GetLongChunkData(), nullptr);
    }
    {
        auto span = std::make_unique<TestSpanData>(40, ZAZTag("dyn-"));
        auto marker = LoadedMarker(ZAZTag("dyn["), 1, 40);
        marker->ConnectSelfTo(span.get());
        // The other order: the marker goes first and the span must forget it.
        marker.reset();
        EXPECT_EQ(span->GetBeginEnd(), nullptr);
    }
    {
        auto span = std::make_unique<TestSpanData>(40, ZAZTag("dyn-"));
        auto first = LoadedMarker(ZAZTag("dyn["), 1, 40);
        auto second = LoadedMarker(ZAZTag("dyn["), 2, 40);
        first->ConnectSelfTo(span.get());
        second->ConnectSelfTo(span.get());
        // The later marker takes the place of the earlier one, which must let go of the span.
        // Otherwise the first would still point at a span that no longer knows it.
        EXPECT_EQ(span->GetBeginEnd(), second.get());
        EXPECT_EQ(first->GetLongChunkData(), nullptr);
        auto other = std::make_unique<TestSpanData>(50, ZAZTag("dyn-"));
        // The id has to change before connecting, since a marker refuses span data with another
        // id. Taking the new span must then release the old one.
        second->SetLongChunkDataID(50);
        second->ConnectSelfTo(other.get());
        EXPECT_EQ(span->GetBeginEnd(), nullptr);
        EXPECT_EQ(other->GetBeginEnd(), second.get());
    }
}

// Copying by voice treats a span without a voice, -1, in two ways: asked directly it is marked,
// asked through a marker it is not. A span with a voice must match the list, so voice 2 stays
// unmarked when only voice 1 is copied.
TEST(LongChunkTest, CopyMarksFollowVoicesAndMarkers)
{
    const int voices[] = {1};
    struct Case
    {
        const char* name;
        int spanVoice;
        bool throughSpan; // ToCopyVoices on the span, else on its begin marker
        bool marked;
    };
    const Case cases[] = {
        {"span of no voice is marked through itself", -1, true, true},
        {"span of no voice is not matched through a marker", -1, false, false},
        {"marker of voice 1", 1, false, true},
        {"span of voice 2", 2, true, false},
    };
    for (const Case& c : cases) {
        TestSpanData span(40, ZAZTag("tri-"), c.spanVoice);
        auto begin = LoadedMarker(ZAZTag("tri["), 1, 40);
        auto end = LoadedMarker(ZAZTag("tri]"), 2, 40);
        begin->ConnectSelfTo(&span);
        end->ConnectSelfTo(&span);
        if (c.throughSpan)
            span.ToCopyVoices(voices, 1, false);
        else
            begin->ToCopyVoices(voices, 1, false);
        // The span and its two markers are marked together or not at all, whichever of them was
        // asked.
        EXPECT_EQ(span.IsToCopy(), c.marked) << c.name;
        EXPECT_EQ(begin->IsToCopy(), c.marked) << c.name;
        EXPECT_EQ(end->IsToCopy(), c.marked) << c.name;
    }

    TestSpanData lonely(40, ZAZTag("tri-"));
    lonely.Select();
    EXPECT_FALSE(lonely.SelectedToCopy()) << "a span without markers stays unmarked";

    TestSpanData span(40, ZAZTag("tri-"));
    vq::CPlaceholderObject measure(ZAZTag("meas"), 9);
    auto begin = LoadedMarker(ZAZTag("tri["), 1, 40);
    // LoadedMarker leaves the parent id at 0, so it is set to the measure's id here, before
    // connecting; otherwise the marker would not take the measure as its parent.
    begin->SetParentID(9);
    begin->ConnectSelfTo(&measure);
    begin->ConnectSelfTo(&span);
    measure.Select();
    // Neither the span nor its marker is selected itself, and the end marker is absent. One marker
    // inside a selected measure is enough.
    EXPECT_TRUE(span.SelectedToCopy()) << "a marker in a selected measure chooses the span";
    EXPECT_TRUE(begin->IsToCopy());
    EXPECT_EQ(span.GetProperty(1), 0);
}

} // namespace
