/*
 * Builds score streams record by record from raw fields, loads them and compares the objects, or
 * the bytes saved again, with what was written. Records refer to one another by ID, so staff,
 * system, measure and barline have to name each other consistently. Whole streams go through
 * LoadGrid or ReloadScoreStream, while single record bodies go through MakeLoader straight into an
 * object's Load. The version given to a field helper and to the loader must agree, because it
 * decides which fields a body has.
 */
#include "MIDI/Instruments/MidiInstrument.h"
#include "Support/RecordBodies.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vq::CSystemManager;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::Join;
using vq::test::LoadGrid;
using vq::test::MakeLoader;
using vq::test::MeasureFields;
using vq::test::NameEventFields;
using vq::test::ReloadScoreStream;
using vq::test::ZAZStreamBuilder;

using vq::test::BarlineFields;
using vq::test::IdList;
using vq::test::StaffFields;
using vq::test::SystemFields;

constexpr uint32_t kPart = vq::test::kGridPartID;

// One staff (1) in one system (3) with measure 4 between barlines 2 and 5, in save order; the last
// barline is left to the caller. Empty bodies stand for the valid records.
ZAZStreamBuilder OneByOne(int version = 586, Bytes measure = {}, Bytes system = {}, Bytes staff = {},
                          Bytes firstBarline = {})
{
    ZAZStreamBuilder stream;
    // The links run both ways: staff 1 and system 3 list measure 4, and measure 4 names 3 and 1. A
    // 0 in a barline means that no system stands on that side, as on the left of barline 2.
    stream.Header(ZAZTag("ZAZ "), static_cast<uint16_t>(version))
        .Record(ZAZTag("staf"), 1, staff.empty() ? StaffFields(version, {4}) : staff)
        .Record(ZAZTag("brln"), 2, firstBarline.empty() ? BarlineFields(0, 3, version) : firstBarline)
        .Record(ZAZTag("syst"), 3, system.empty() ? SystemFields(2, 5, {4}) : system)
        .Record(ZAZTag("meas"), 4, measure.empty() ? MeasureFields(3, 1, {}) : measure);
    return stream;
}

TEST(GridRecordsTest, EveryRecordOfTheCurrentVersionReadsBackByteIdentical)
{
    // The staff's name event is in its first measure, as every loaded staff has it.
    const Bytes stream = OneByOne(586, MeasureFields(3, 1, {5}), SystemFields(2, 6, {4}))
                             .Record(ZAZTag("meta"), 5, NameEventFields(4))
                             .Record(ZAZTag("brln"), 6, BarlineFields(3, 0))
                             .Get();
    const auto saved = ReloadScoreStream(stream);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, stream);

    // The last barline is written out by hand here, because it lists two jump records, 7 and 8.
    // Both name barline 6 in turn, and their values differ, so mixing them up would show in the
    // bytes.
    const Bytes jumps =
        ZAZStreamBuilder()
            .Header()
            .Record(ZAZTag("staf"), 1, StaffFields(586, {4}))
            .Record(ZAZTag("brln"), 2, BarlineFields(0, 3))
            .Record(ZAZTag("syst"), 3, SystemFields(2, 6, {4}))
            .Record(ZAZTag("meas"), 4, MeasureFields(3, 1, {5}))
            .Record(ZAZTag("meta"), 5, NameEventFields(4))
            .Record(ZAZTag("brln"), 6,
                    Join(Fields({{5, 4}, {3, 4}, {0, 4}, {kPart, 4}}),
                         Join(IdList({7, 8}), Fields({{0, 4}, {0, 1}, {3, 1}, {0, 1}, {1, 1}}))))
            .Record(ZAZTag("repe"), 7, Fields({{8, 1}, {6, 4}, {0xFFFFFF00, 4}, {0x8800E00, 4}, {0, 1}}))
            .Record(ZAZTag("repe"), 8, Fields({{5, 1}, {6, 4}, {0, 4}, {0x8801000, 4}, {1, 1}}))
            .Get();
    const auto savedJumps = ReloadScoreStream(jumps);
    ASSERT_TRUE(savedJumps.has_value());
    EXPECT_EQ(*savedJumps, jumps);
}

TEST(GridRecordsTest, OlderMeasuresReadTheNewMeasureValues)
{
    struct Case
    {
        int version;
        // These serve twice: they are written when the version has the field, and they are
        // expected after loading. Where the field is absent, they hold the measure's defaults:
        // 0x087FF900, 32768, 5 and 0.
        uint32_t lyric, step, count, hidden;
    };
    // What each version stores beyond the common fields; the rest keeps the defaults.
    const Case cases[] = {
        {586, 0x01020304, 32770, 3, 0x4},
        {579, 0x01020304, 32770, 3, 0},
        {575, 0x01020304, 32768, 5, 0},
        {517, 0x087FF900, 32768, 5, 0},
    };
    for (const Case& c : cases) {
        // The line distance of 40000 takes two bytes and must read back as 40000, so it is
        // unsigned; as a signed value it would be -25536.
        Bytes body = Fields({{3, 4}, {1, 4}, {0, 4}, {100, 4}, {200, 4}, {40000, 2}});
        // The groups follow in the order Load reads them. Version 579 gets the lyric position and
        // the lines but not the hidden lines, version 575 the lyric position alone, and 517 none
        // of them.
        if (c.version >= vq::CMeasure::kLyricPositionVersion)
            body = Join(body, Fields({{c.lyric, 4}}));
        if (c.version >= vq::CMeasure::kLinesVersion)
            body = Join(body, Fields({{c.step, 4}, {c.count, 4}}));
        if (c.version >= vq::CMeasure::kHiddenLinesVersion)
            body = Join(body, Fields({{c.hidden, 4}}));
        body = Join(body, Fields({{0xFFFF, 2}, {0, 1}, {1, 1}, {0, 2}}));
        auto loader = MakeLoader(body, c.version);
        vq::CMeasure measure(4);
        measure.Load(*loader);
        ASSERT_FALSE(loader->HasFailed()) << c.version;
        // No byte may be left over: a field skipped for the wrong version would show here even if
        // the values checked below happened to match.
        EXPECT_EQ(loader->GetBytesLeft(), 0u) << c.version;
        EXPECT_EQ(measure.GetFavouriteMeasureParam(vq::CMeasure::kLineDistance), 40000) << c.version;
        EXPECT_EQ(static_cast<uint32_t>(measure.GetFavouriteMeasureParam(vq::CMeasure::kLyricPosition)), c.lyric)
            << c.version;
        EXPECT_EQ(measure.GetFavouriteMeasureParam(vq::CMeasure::kBottomLineStep), static_cast<int32_t>(c.step))
            << c.version;
        EXPECT_EQ(measure.GetFavouriteMeasureParam(vq::CMeasure::kLineCount), static_cast<int32_t>(c.count))
            << c.version;
        EXPECT_EQ(static_cast<uint32_t>(measure.GetFavouriteMeasureParam(vq::CMeasure::kHiddenLines)), c.hidden)
            << c.version;
        EXPECT_FALSE(measure.IsShown()) << c.version;
        EXPECT_TRUE(measure.GetRepeatLastMeasure()) << c.version;
    }
    vq::CMeasure measure(1);
    // 7 names no parameter: reading it gives 0, and the 99 written to it must not land in a real
    // one.
    EXPECT_EQ(measure.GetFavouriteMeasureParam(7), 0);
    measure.SetFavouriteMeasureParamDirect(7, 99);
    for (int param = 0; param < vq::CMeasure::kParamCount; ++param)
        EXPECT_NE(measure.GetFavouriteMeasureParam(param), 99);
}

TEST(GridRecordsTest, OlderStavesReadTheirVoiceBlocksByVersion)
{
    struct Case
    {
        int version;
        uint8_t presence;
        bool volumeSet, panSet, muted, device;
    };
    // Presence is 0 for both 530 and 528, yet 528 expects volume and pan as set, so the flags
    // decide in 530 but not in 528. Version 526 still gives device and lock, while 520 leaves all
    // of these at their defaults.
    const Case cases[] = {
        {586, 3, true, true, true, true},    {530, 0, false, false, true, true},   {528, 0, true, true, true, true},
        {526, 0, false, false, false, true}, {520, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.version);
        auto loader = MakeLoader(StaffFields(c.version, {4, 8}, c.presence), c.version);
        vq::CDrumSet scoreDrums;
        // The changed entry makes the score's drum set differ from a default one; otherwise the
        // comparison below could hold for staves with their own drums too. The loader must have
        // the set before the staff loads, since a staff older than kPerStaffVersion takes it from
        // there.
        scoreDrums.SetWithSwap(5, 0, 81);
        loader->SetDrumSet(scoreDrums);
        vq::CStaff staff(1);
        staff.Load(*loader);
        ASSERT_FALSE(loader->HasFailed()) << name;
        EXPECT_EQ(loader->GetBytesLeft(), 0u) << name;
        EXPECT_EQ(staff.GetNumMeasures(), 2u) << name;
        EXPECT_EQ(staff.GetBracketing(), 7u) << name;
        EXPECT_EQ(staff.GetDrumSet() == scoreDrums, c.version < vq::CDrumSet::kPerStaffVersion) << name;
        for (int voice = 0; voice < 4; ++voice) {
            const vq::CMidiInstrument* instrument = staff.GetInstrument(voice);
            ASSERT_NE(instrument, nullptr) << name;
            EXPECT_EQ(instrument->IsVolumeSet(), c.volumeSet) << name;
            EXPECT_EQ(instrument->IsPanSet(), c.panSet) << name;
            EXPECT_EQ(instrument->GetMute(), c.muted) << name;
            EXPECT_EQ(instrument->GetDevice(), c.device ? 7 : 0) << name;
            EXPECT_EQ(instrument->GetLock(), c.device) << name;
            EXPECT_FALSE(instrument->HasSpecialTransposition()) << name;
            EXPECT_FALSE(instrument->HasSpecialInstrument()) << name;
            // The stored volume of 90 and pan of 20 are expected where they count as set, and the
            // defaults 100 and 64 elsewhere.
            EXPECT_EQ(instrument->GetVolume(), c.volumeSet ? 90 : 100) << name;
            EXPECT_EQ(instrument->GetPan(), c.panSet ? 20 : 64) << name;
        }
    }
}

TEST(GridRecordsTest, SystemAndBarlineFieldsReadAsStored)
{
    auto loader = MakeLoader(SystemFields(2, 5, {4}, 10668, 40000, 2));
    vq::CSystem system(3);
    system.Load(*loader);
    ASSERT_FALSE(loader->HasFailed());
    // Unlike a measure's line distance, this two-byte field is signed: 40000 - 65536 = -25536. The
    // lock is stored as 2 and reads back as 1.
    EXPECT_EQ(system.GetFavouriteSystemParam(vq::CSystem::kDistanceAbove), -25536);
    EXPECT_EQ(system.GetFavouriteSystemParam(vq::CSystem::kLockToTimeSignature), 1);

    vq::CSystem wide(3);
    // Set in memory instead of in a body, 40000 comes back as the same -25536 after a save and a
    // load.
    wide.SetFavouriteSystemParamDirect(vq::CSystem::kDistanceAbove, 40000);
    vq::CZAZSaver saver(vq::CString(""));
    wide.Save(saver, false);
    const Bytes record = saver.CopyBuffer();
    // The saved record begins with 10 bytes that are not part of the body, and MakeLoader takes a
    // body alone.
    auto reread = MakeLoader(Bytes(record.begin() + 10, record.end()));
    vq::CSystem back(3);
    back.Load(*reread);
    EXPECT_EQ(back.GetFavouriteSystemParam(vq::CSystem::kDistanceAbove), -25536);

    // Stored width first, then the one read: 0 and -5 are raised to 1, while 1 and 2 stay as they
    // are.
    const int widths[][2] = {{0, 1}, {1, 1}, {-5, 1}, {2, 2}};
    for (const auto& w : widths) {
        auto widthLoader = MakeLoader(SystemFields(2, 5, {4}, w[0]));
        vq::CSystem s(3);
        s.Load(*widthLoader);
        EXPECT_EQ(s.GetFavouriteWidth(), w[1]) << w[0];
    }

    // The stored repeat count of 6 is read from version 518 on, and 517 gets the default of 2. The
    // barline is loaded alone, so its left system is still just the ID 3.
    for (int version : {586, 518, 517}) {
        auto barlineLoader = MakeLoader(BarlineFields(3, 7, version, 6), version);
        vq::CBarlineChunk barline(5);
        barline.Load(*barlineLoader);
        ASSERT_FALSE(barlineLoader->HasFailed()) << version;
        EXPECT_EQ(barlineLoader->GetBytesLeft(), 0u) << version;
        EXPECT_EQ(barline.GetRepeatCount(), version > 517 ? 6 : 2) << version;
        EXPECT_EQ(barline.GetLeftSystemID_Load(), 3u) << version;
    }
}

// Streams of a 1 x 1 grid damaged in one place each.
TEST(GridRecordsTest, DamagedGridsFailOrLoadMended)
{
    // There is no Header call, so these bytes can be joined to a OneByOne stream, which stops
    // before barline 5.
    const Bytes lastBarline = ZAZStreamBuilder().Record(ZAZTag("brln"), 5, BarlineFields(3, 0)).Get();
    // Apart from its size this grid is consistent: row r has staff 1000 + r and measure 2000 + r,
    // and both name each other. The failure must therefore come from the number of staves.
    auto hundredAndOneStaves = []() {
        ZAZStreamBuilder stream;
        stream.Header();
        for (uint32_t row = 0; row < 101; ++row)
            stream.Record(ZAZTag("staf"), 1000 + row, StaffFields(586, {2000 + row}));
        stream.Record(ZAZTag("brln"), 2, BarlineFields(0, 3));
        Bytes ids = Fields({{101, 2}});
        for (uint32_t row = 0; row < 101; ++row)
            ids = Join(ids, Fields({{2000 + row, 4}}));
        stream.Record(ZAZTag("syst"), 3,
                      Join(Join(Fields({{kPart, 4}, {2, 4}, {5, 4}, {0, 4}, {0, 4}}), ids),
                           Fields({{10668, 4}, {0, 2}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {1, 1}})));
        for (uint32_t row = 0; row < 101; ++row)
            stream.Record(ZAZTag("meas"), 2000 + row, MeasureFields(3, 1000 + row, {}));
        stream.Record(ZAZTag("brln"), 5, BarlineFields(3, 0));
        return stream.Get();
    };
    struct Case
    {
        const char* name;
        Bytes stream;
        bool loads;
    };
    // Contradictions between barlines and systems can fail the load: in the later-system case
    // barline 2 names system 7 although system 3 begins at it, and in the cyclic case system 7
    // ends at barline 2, so the grid has no start. Other damage is mended: a measure listed twice
    // in its staff still loads, and a width of 0 becomes 1.
    const Case cases[] = {
        {"valid", Join(OneByOne().Get(), lastBarline), true},
        {"staff id twice", Join(OneByOne().Record(ZAZTag("staf"), 1, StaffFields(586, {4})).Get(), lastBarline), false},
        {"measure id twice in the staff", Join(OneByOne(586, {}, {}, StaffFields(586, {4, 4})).Get(), lastBarline),
         true},
        {"missing barline", OneByOne().Get(), false},
        {"barline naming its system on both sides",
         Join(OneByOne().Get(), ZAZStreamBuilder().Record(ZAZTag("brln"), 5, BarlineFields(3, 3)).Get()), true},
        {"barline naming a later system",
         ZAZStreamBuilder()
             .Header()
             .Record(ZAZTag("staf"), 1, StaffFields(586, {4, 8}))
             .Record(ZAZTag("brln"), 2, BarlineFields(0, 7))
             .Record(ZAZTag("syst"), 3, SystemFields(2, 5, {4}))
             .Record(ZAZTag("meas"), 4, MeasureFields(3, 1, {}))
             .Record(ZAZTag("brln"), 5, BarlineFields(3, 7))
             .Record(ZAZTag("syst"), 7, SystemFields(5, 6, {8}))
             .Record(ZAZTag("meas"), 8, MeasureFields(7, 1, {}))
             .Record(ZAZTag("brln"), 6, BarlineFields(7, 0))
             .Get(),
         false},
        {"cyclic barlines",
         ZAZStreamBuilder()
             .Header()
             .Record(ZAZTag("staf"), 1, StaffFields(586, {4, 8}))
             .Record(ZAZTag("brln"), 2, BarlineFields(7, 3))
             .Record(ZAZTag("syst"), 3, SystemFields(2, 5, {4}))
             .Record(ZAZTag("meas"), 4, MeasureFields(3, 1, {}))
             .Record(ZAZTag("brln"), 5, BarlineFields(3, 7))
             .Record(ZAZTag("syst"), 7, SystemFields(5, 2, {8}))
             .Record(ZAZTag("meas"), 8, MeasureFields(7, 1, {}))
             .Get(),
         false},
        {"first barline naming the system on its left",
         Join(OneByOne(586, {}, SystemFields(2, 2, {4}), {}, BarlineFields(3, 3)).Get(), lastBarline), false},
        {"measure in two cells",
         ZAZStreamBuilder()
             .Header()
             .Record(ZAZTag("staf"), 1, StaffFields(586, {4}))
             .Record(ZAZTag("staf"), 6, StaffFields(586, {4}))
             .Record(ZAZTag("brln"), 2, BarlineFields(0, 3))
             .Record(ZAZTag("syst"), 3, SystemFields(2, 5, {4, 4}))
             .Record(ZAZTag("meas"), 4, MeasureFields(3, 1, {}))
             .Record(ZAZTag("brln"), 5, BarlineFields(3, 0))
             .Get(),
         true},
        {"measure naming another system", Join(OneByOne(586, MeasureFields(77, 1, {})).Get(), lastBarline), false},
        {"101 staves", hundredAndOneStaves(), false},
        {"line count 40", Join(OneByOne(586, MeasureFields(3, 1, {}, 40)).Get(), lastBarline), false},
        {"line count 0", Join(OneByOne(586, MeasureFields(3, 1, {}, 0)).Get(), lastBarline), false},
        {"width 0", Join(OneByOne(586, {}, SystemFields(2, 5, {4}, 0)).Get(), lastBarline), true},
        {"measure record cut short", Join(OneByOne(586, Fields({{3, 4}, {1, 4}})).Get(), lastBarline), false},
        {"no system", ZAZStreamBuilder().Header().Record(ZAZTag("staf"), 1, StaffFields(586, {})).Get(), false},
    };
    for (const Case& c : cases) {
        const auto grid = LoadGrid(c.stream);
        EXPECT_EQ(grid->IsValid(), c.loads) << c.name;
        if (!grid->IsValid())
            continue;
        const CSystemManager& m = *grid->manager;
        EXPECT_EQ(m.GetFirstSystem()->GetFavouriteWidth() >= 1, true) << c.name;
        // A mended grid holds every measure once, in the cell its lists agree on.
        for (int row = 0; row < m.GetNumOfStaffs(); ++row)
            EXPECT_EQ(m.GetStaffRef(row)->GetMeasureRef(0), m.GetFirstSystem()->GetMeasureRef(row)) << c.name;
        // This concerns the measure in two cells. Its stream has just measure 4, so with two
        // staves the other cell must have got a measure of its own.
        if (m.GetNumOfStaffs() == 2) {
            EXPECT_NE(m.GetStaffRef(0)->GetMeasureRef(0), m.GetStaffRef(1)->GetMeasureRef(0)) << c.name;
        }
        // The saved bytes are not compared with the case's stream, because mending may change
        // them. Instead a second round must return them unchanged, which shows that nothing is
        // left to mend.
        const auto saved = ReloadScoreStream(c.stream);
        ASSERT_TRUE(saved.has_value()) << c.name;
        EXPECT_EQ(ReloadScoreStream(*saved), saved) << c.name;
    }
}

} // namespace
