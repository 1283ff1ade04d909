// Streams of the older layouts, one for each version gate of a record: each loads to the values
// the newer fields default to, so that a load and a save at the current version give what the
// current record holding those defaults gives. The fuzz corpus keeps each as written here.

#include "Score/TempoMarkChunk.h"
#include "Support/CorpusFile.h"
#include "Support/RecordBodies.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::Bytes;
using test::Fields;
using test::Join;
using test::ZAZStreamBuilder;

struct RecordOf
{
    uint32_t tag;
    Bytes body;
};

Bytes Stream(int version, const std::vector<RecordOf>& records)
{
    ZAZStreamBuilder stream;
    stream.Header(ZAZTag("ZAZ "), static_cast<uint16_t>(version));
    uint32_t id = 0;
    for (const RecordOf& record : records)
        stream.Record(record.tag, ++id, record.body);
    return stream.Get();
}

// One staff (1) in one system (3) with measure 4 between barlines 2 and 5; the staff's voice
// blocks as given (none before 521).
std::vector<RecordOf> Grid(int version, const Bytes& staff)
{
    return {{ZAZTag("staf"), staff},
            {ZAZTag("brln"), test::BarlineFields(0, 3, version, 2)},
            {ZAZTag("syst"), test::SystemFields(2, 5, {4})},
            {ZAZTag("meas"), test::MeasureFields(3, 1, {}, 5, version)},
            {ZAZTag("brln"), test::BarlineFields(3, 0, version, 2)}};
}

// A voice block of the current staff holding what the version's staff loads to: before 521 the
// new staff's (device 0, channel 0, unlocked, nothing set).
Bytes VoiceBlockLoadedFrom(int version)
{
    if (version < CStaff::kVoiceBlocksVersion)
        return Fields({{0, 4}, {0, 1}, {0, 1}, {100, 4}, {255, 1}, {0, 1}, {0, 1}, {0, 1}});
    Bytes block = Fields({{7, 4}, {3, 1}, {1, 1}, {100, 4}, {255, 1}});
    if (version >= CStaff::kPresenceVersion)
        return Join(block, Fields({{0, 1}, {1, 1}, {0, 1}}));
    if (version >= CStaff::kMuteSoloVersion)
        return Join(block, Fields({{3, 1}, {90, 1}, {20, 1}, {1, 1}, {0, 1}}));
    return Join(block, Fields({{0, 1}, {0, 1}, {0, 1}}));
}

Bytes StaffLoadedFrom(int version)
{
    // The Latin-1 names become encoded strings; the voice blocks and the drum set follow the
    // leading fields.
    Bytes current = Join(Fields({{test::kGridPartID, 4}, {0, 4}}),
                         Join(test::EmptyString(CZAZSaver::kVersion), test::EmptyString(CZAZSaver::kVersion)));
    current = Join(current, Fields({{7, 4}, {0, 4}, {0, 1}}));
    for (int voice = 0; voice < 4; ++voice)
        current = Join(current, VoiceBlockLoadedFrom(version));
    const CDrumSet drums;
    for (int row = 1; row <= 5; ++row)
        for (int i = 0; i < 25; ++i)
            current.push_back(drums.GetEntry(row, i));
    return Join(Join(current, test::IdList({4})), test::IdList({}));
}

struct Case
{
    const char* name; // the corpus input's name, without its extension
    int version;
    std::vector<RecordOf> old;
    std::vector<RecordOf> current;
};

std::vector<Case> Cases()
{
    using test::ChordBody;
    using test::NoteBody;
    using test::PosFields;
    using test::StemBody;
    using test::StemGatedBytes;
    using test::TabNoteBody;
    using test::TabStemBody;
    using test::TextRecord;
    using test::VertBody;
    constexpr int kNow = CZAZSaver::kVersion;
    std::vector<Case> cases;
    // The grid: staff voice blocks from 521, mute and solo from 527, volume and pan as set from
    // 528 and by presence flags from 530, a drum set per staff from 576; measure lyric position
    // from 518, lines from 576, hidden lines from 580; the barline's repeat count after 517.
    for (int version : {517, 520, 527, 529, 575, 579}) {
        cases.push_back(
            {"", version, Grid(version, test::StaffFields(version, {4})), Grid(kNow, StaffLoadedFrom(version))});
    }
    cases[0].name = "older-517-grid-barline-count";
    cases[1].name = "older-520-grid-staff-without-voices";
    cases[2].name = "older-527-grid-staff-mute-solo";
    cases[3].name = "older-529-grid-staff-volume-pan";
    cases[4].name = "older-575-grid-staff-drums-measure-lines";
    cases[5].name = "older-579-grid-measure-hidden-lines";

    const Bytes breath = Fields({{3, 2}});
    cases.push_back({"older-581-hidden-byte",
                     581,
                     {{ZAZTag("brth"), Join(PosFields(581), breath)}},
                     {{ZAZTag("brth"), Join(PosFields(kNow), breath)}}});
    cases.push_back({"older-582-latin1-text",
                     582,
                     {{ZAZTag("text"), Join(PosFields(582), TextRecord(0, {"caf\xE9"}, 582))}},
                     {{ZAZTag("text"), Join(PosFields(kNow), TextRecord(0, {"caf\xC3\xA9"}, kNow))}}});
    cases.push_back({"older-585-text-style",
                     585,
                     {{ZAZTag("text"), Join(PosFields(585), TextRecord(7, {"a"}, 585))}},
                     {{ZAZTag("text"), Join(PosFields(kNow), TextRecord(8, {"a"}, kNow))}}});
    cases.push_back({"older-585-rehearsal-number",
                     585,
                     {{ZAZTag("fing"), Join(PosFields(585), Fields({{2, 2}, {0, 1}}))}},
                     {{ZAZTag("fing"), Join(PosFields(kNow), Join(TextRecord(5, {"3"}, kNow), Bytes{0}))}}});
    const Bytes placed = Fields({{0, 4}, {100, 4}, {0x08800C00, 4}});
    cases.push_back(
        {"older-521-tempo-mark-shown",
         521,
         {{ZAZTag("temk"), Join(placed, Fields({{3, 1}, {0, 1}, {60, 2}, {0, 1}}))}},
         {{ZAZTag("temk"), Join(Join(placed, Bytes{0}), Fields({{3, 1}, {0, 1}, {60, 2}, {0, 1}, {1, 1}}))}}});
    cases.push_back({"older-584-clef-pitches",
                     584,
                     {{ZAZTag("clef"), Fields({{0, 4}, {0, 4}, {2, 1}, {0, 1}})}},
                     {{ZAZTag("clef"), Fields({{0, 4}, {0, 4}, {2, 1}, {0, 1}, {0, 1}})}}});
    cases.push_back({"older-514-guitar-chord-display-mode",
                     514,
                     {{ZAZTag("guch"), ChordBody(514)}},
                     {{ZAZTag("guch"), ChordBody(kNow, 0x65, "min", 0)}}});

    // Stems: the forced accent from 513, the ornament's place and accidental from 517, the
    // half beam from 519; notes: the stored MIDI pitch from 579.
    const StemGatedBytes stemDefaults{0, 0, 0, 1};
    const std::pair<const char*, int> stems[] = {{"older-512-stem-forced-accent", 512},
                                                 {"older-516-stem-ornament", 516},
                                                 {"older-518-stem-half-beam", 518},
                                                 {"older-578-note-stored-pitch", 578}};
    for (const auto& [name, version] : stems) {
        StemGatedBytes loaded;
        if (version < CStemChunk::kForcedAccentVersion)
            loaded.forcedAccent = stemDefaults.forcedAccent;
        if (version < CStemChunk::kOrnamentAccidentalVersion) {
            loaded.ornamentAbove = stemDefaults.ornamentAbove;
            loaded.ornamentAccidental = stemDefaults.ornamentAccidental;
        }
        if (version < CStemChunk::kHalfBeamVersion)
            loaded.halfBeam = stemDefaults.halfBeam;
        cases.push_back({name,
                         version,
                         {{ZAZTag("vert"), VertBody({2, 0, 0, 0})},
                          {ZAZTag("stem"), StemBody(1, 0, 4, {3}, version)},
                          {ZAZTag("note"), NoteBody(2, 0x87FFE, version)}},
                         {{ZAZTag("vert"), VertBody({2, 0, 0, 0})},
                          {ZAZTag("stem"), StemBody(1, 0, 4, {3}, kNow, 0, 0xFF, loaded)},
                          {ZAZTag("note"), NoteBody(2, 0x87FFE, kNow)}}});
    }
    // Tablature: beams, velocities and stored pitches from 579.
    cases.push_back({"older-578-tablature",
                     578,
                     {{ZAZTag("vert"), test::EventBody(2)},
                      {ZAZTag("tstm"), TabStemBody(1, {3}, 578)},
                      {ZAZTag("tnot"), TabNoteBody(2, 4, 9, 578)}},
                     {{ZAZTag("vert"), test::EventBody(2)},
                      {ZAZTag("tstm"), TabStemBody(1, {3}, kNow)},
                      {ZAZTag("tnot"), TabNoteBody(2, 4, 9, kNow, 85, 0)}}});
    return cases;
}

std::string Hex(const Bytes& bytes)
{
    std::ostringstream out;
    for (size_t i = 0; i < bytes.size(); ++i)
        out << (i % 32 == 0 ? "\n" : " ") << std::hex << std::setw(2) << std::setfill('0') << int(bytes[i]);
    return out.str();
}

TEST(OlderLayoutsCorpusTest, EachOlderLayoutLoadsToTheDefaultsOfTheCurrentRecord)
{
    const char* pszFolder = std::getenv("VQ_WRITE_CORPUS");
    for (const Case& c : Cases()) {
        const Bytes old = Stream(c.version, c.old);
        const Bytes current = Stream(CZAZSaver::kVersion, c.current);
        // The current record is read back as written, so it stands for what the defaults give.
        const std::optional<Bytes> fromCurrent = test::ReloadScoreStream(current);
        ASSERT_TRUE(fromCurrent.has_value()) << c.name;
        EXPECT_EQ(*fromCurrent, current) << c.name << Hex(*fromCurrent) << "\n" << Hex(current);
        const std::optional<Bytes> fromOld = test::ReloadScoreStream(old);
        ASSERT_TRUE(fromOld.has_value()) << c.name;
        EXPECT_EQ(*fromOld, *fromCurrent) << c.name << Hex(*fromOld) << "\n" << Hex(*fromCurrent);

        // VQ_WRITE_CORPUS names a folder to write the inputs into when a layout changes on purpose.
        const std::string file = std::string(c.name) + ".zaz";
        if (pszFolder) {
            std::ofstream out(std::string(pszFolder) + "/" + file, std::ios::binary);
            out.write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
        }
        EXPECT_EQ(test::CorpusFile(file), old) << file << " is the input as written here";
    }
}

} // namespace
} // namespace vq
