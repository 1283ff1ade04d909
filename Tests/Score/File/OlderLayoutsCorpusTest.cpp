// Streams of the older layouts, one for each version gate of a record: each loads to the values
// the newer fields default to, so that a load and a save at the current version give what the
// current record holding those defaults gives. The fuzz corpus keeps each as written here.

#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Support/CorpusFile.h"
#include "Support/RecordBodies.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreRecordBodies.h"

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
    // The score's own record has id 0; the objects are numbered from 1.
    for (const RecordOf& record : records)
        stream.Record(record.tag, record.tag == ZAZTag("scor") ? 0 : ++id, record.body);
    return stream.Get();
}

// One staff in one system with one measure between two barlines, numbered from the staff's id
// on in stream order (staff, barline, system, measure, barline); the staff's voice blocks as given
// (none before 521). A named grid holds the staff's name event after the measure, as the program
// writes every staff that a load has finished.
std::vector<RecordOf> Grid(int version, const Bytes& staff, uint32_t staffId = 1, uint32_t part = test::kGridPartID,
                           bool bNamed = false, const std::string& staffName = "")
{
    const uint32_t system = staffId + 2;
    const uint32_t measure = staffId + 3;
    const uint32_t name = staffId + 4;
    const uint32_t end = bNamed ? staffId + 5 : staffId + 4;
    std::vector<RecordOf> records{{ZAZTag("staf"), staff},
                                  {ZAZTag("brln"), test::BarlineFields(0, system, version, 2, part)},
                                  {ZAZTag("syst"), test::SystemFields(staffId + 1, end, {measure}, 10668, 0, 1, part)}};
    if (bNamed) {
        records.push_back({ZAZTag("meas"), test::MeasureFields(system, staffId, {name}, 5, version)});
        records.push_back({ZAZTag("meta"), test::NameEventFields(measure, staffName)});
    } else {
        records.push_back({ZAZTag("meas"), test::MeasureFields(system, staffId, {}, 5, version)});
    }
    records.push_back({ZAZTag("brln"), test::BarlineFields(system, 0, version, 2, part)});
    return records;
}

// A span marker's tag: "[" or "]" in place of the "-" of the span's own tag.
uint32_t MarkerTag(uint32_t span, char end)
{
    return (span & 0xFFFFFF00u) | static_cast<uint8_t>(end);
}

// The grid of one staff (1) whose span (2) runs in measure 5 of system 4 from its begin marker
// (6, at 1000) to its end marker (7, at 20000): the staff writes the span after its own record,
// the measure its markers after its own. The span's fields follow its base (staff, markers,
// shown). A named grid has the staff's name event (6) first in the measure, and the markers
// and the closing barline one id further on.
std::vector<RecordOf> SpanGrid(int version, const Bytes& staff, uint32_t tag, const Bytes& fields, bool bNamed = false)
{
    const uint32_t shift = bNamed ? 1 : 0;
    const uint32_t begin = 6 + shift;
    const uint32_t end = 7 + shift;
    const Bytes base = Fields({{1, 4}, {begin, 4}, {end, 4}, {0, 1}});
    std::vector<RecordOf> records{{ZAZTag("staf"), staff},
                                  {tag, Join(base, fields)},
                                  {ZAZTag("brln"), test::BarlineFields(0, 4, version, 2)},
                                  {ZAZTag("syst"), test::SystemFields(3, 8 + shift, {5})},
                                  {ZAZTag("meas"), bNamed ? test::MeasureFields(4, 1, {6, begin, end}, 5, version)
                                                          : test::MeasureFields(4, 1, {begin, end}, 5, version)}};
    if (bNamed)
        records.push_back({ZAZTag("meta"), test::NameEventFields(5)});
    records.push_back({MarkerTag(tag, '['), Fields({{5, 4}, {1000, 4}, {2, 4}})});
    records.push_back({MarkerTag(tag, ']'), Fields({{5, 4}, {20000, 4}, {2, 4}})});
    records.push_back({ZAZTag("brln"), test::BarlineFields(4, 0, version, 2)});
    return records;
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

Bytes StaffLoadedFrom(int version, std::initializer_list<uint32_t> measures = {4},
                      std::initializer_list<uint32_t> spans = {}, uint32_t part = test::kGridPartID)
{
    // The Latin-1 names become encoded strings; the voice blocks and the drum set follow the
    // leading fields.
    Bytes current = Join(Fields({{part, 4}, {0, 4}}),
                         Join(test::EmptyString(CZAZSaver::kVersion), test::EmptyString(CZAZSaver::kVersion)));
    current = Join(current, Fields({{7, 4}, {0, 4}, {0, 1}}));
    for (int voice = 0; voice < 4; ++voice)
        current = Join(current, VoiceBlockLoadedFrom(version));
    const CDrumSet drums;
    for (int row = 1; row <= 5; ++row)
        for (int i = 0; i < 25; ++i)
            current.push_back(drums.GetEntry(row, i));
    return Join(Join(current, test::IdList(measures)), test::IdList(spans));
}

struct Case
{
    const char* name; // the corpus input's name, without its extension
    int version;
    std::vector<RecordOf> old;
    std::vector<RecordOf> current;
    // Parts round-trip only through the load of a whole score.
    bool wholeScore = false;
};

// A span's row: the older and the current fields after the span's base.
Case SpanCase(const char* name, int version, uint32_t tag, const Bytes& old, const Bytes& current)
{
    return {name, version, SpanGrid(version, test::StaffFields(version, {5}, 0, {2}), tag, old),
            SpanGrid(CZAZSaver::kVersion, StaffLoadedFrom(version, {5}, {2}), tag, current, true)};
}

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
    using test::VersionString;
    using test::VertBody;
    constexpr int kNow = CZAZSaver::kVersion;
    std::vector<Case> cases;
    // The grid: staff voice blocks from 521, mute and solo from 527, volume and pan as set from
    // 528 and by presence flags from 530, a drum set per staff from 576; measure lyric position
    // from 518, lines from 576, hidden lines from 580; the barline's repeat count after 517.
    for (int version : {517, 520, 527, 529, 575, 579}) {
        cases.push_back({"", version, Grid(version, test::StaffFields(version, {4})),
                         Grid(kNow, StaffLoadedFrom(version), 1, test::kGridPartID, true)});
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

    // Tuplets: the voice from 524 (all voices before), the bracket heights from 514.
    const Bytes counts = Fields({{2, 2}, {3, 2}});
    const Bytes heights = Fields({{0x08800000, 4}, {0x08800100, 4}});
    const Bytes defaultHeights = Fields({{CTupletChunkData::kDefaultHeight, 4}, {CTupletChunkData::kDefaultHeight, 4}});
    const Bytes allVoices = Fields({{0xFF, 1}});
    const Bytes tupletNow = Join(counts, VersionString("3", kNow));
    cases.push_back(SpanCase("older-523-tuplet-voice", 523, ZAZTag("tup-"),
                             Join(Join(counts, VersionString("3", 523)), heights),
                             Join(Join(allVoices, tupletNow), heights)));
    cases.push_back(SpanCase("older-513-tuplet-heights", 513, ZAZTag("tup-"), Join(counts, VersionString("3", 513)),
                             Join(Join(allVoices, tupletNow), defaultHeights)));
    // Trills: the voice and the base from 529 (voice 0 and the default base before), the
    // accidental from 520.
    const Bytes value = Fields({{8, 2}});
    const Bytes sharp = Fields({{0x80, 1}});
    const Bytes firstVoice = Fields({{0, 1}});
    const Bytes defaultBase = Fields({{CTrillChunkData::kDefaultBase, 4}});
    cases.push_back(SpanCase("older-528-trill-voice-base", 528, ZAZTag("tri-"), Join(value, sharp),
                             Join(Join(Join(firstVoice, value), sharp), defaultBase)));
    cases.push_back(SpanCase("older-519-trill-accidental", 519, ZAZTag("tri-"), value,
                             Join(Join(Join(firstVoice, value), Fields({{0, 1}})), defaultBase)));
    // Dynamics: levels of one byte before 586 (85 meant 1000 per mille); the crescendo's and the
    // accelerando's free texts from 577.
    cases.push_back(SpanCase("older-585-hairpin-levels", 585, ZAZTag("dyn-"),
                             Fields({{1, 1}, {2, 4}, {0x08801300, 4}, {85, 1}, {110, 1}, {512, 4}}),
                             Fields({{1, 1}, {2, 4}, {0x08801300, 4}, {1000, 2}, {1294, 2}, {512, 4}})));
    cases.push_back(SpanCase(
        "older-576-crescendo-text", 576, ZAZTag("cre-"), Fields({{2, 1}, {1, 4}, {0x08801000, 4}, {60, 1}, {85, 1}}),
        Join(Fields({{2, 1}, {1, 4}, {0x08801000, 4}, {705, 2}, {1000, 2}}), VersionString("", kNow))));
    cases.push_back(SpanCase("older-576-accelerando-text", 576, ZAZTag("acc-"),
                             Fields({{0x08801000, 4}, {4, 2}, {100, 2}, {35, 2}}),
                             Join(Fields({{0x08801000, 4}, {4, 2}, {100, 2}, {35, 2}}), VersionString("", kNow))));

    // Parts: the title and composer positions from 523 (0 before), in a whole score (the
    // score's own record 0, the part 1, its grid from 2 on).
    const auto wholeScore = [](int version, const Bytes& part, const Bytes& staff) {
        std::vector<RecordOf> records{{ZAZTag("scor"), test::ScoreBody(version, {1})}, {ZAZTag("part"), part}};
        // In a document the staff's name is that of the first instrument template, which its
        // template index 0 names.
        const std::vector<RecordOf> grid = Grid(version, staff, 2, 1, version == CZAZSaver::kVersion, "Drum");
        records.insert(records.end(), grid.begin(), grid.end());
        return records;
    };
    cases.push_back({"older-522-part-positions", 522,
                     wholeScore(522, test::PartBody(522, 2, 4), test::StaffFields(522, {5}, 0, {}, 1)),
                     wholeScore(kNow, test::PartBody(kNow, 2, 4, 522), StaffLoadedFrom(522, {5}, {}, 1)), true});
    return cases;
}

std::string Hex(const Bytes& bytes)
{
    std::ostringstream out;
    for (size_t i = 0; i < bytes.size(); ++i)
        out << (i % 32 == 0 ? "\n" : " ") << std::hex << std::setw(2) << std::setfill('0') << int(bytes[i]);
    return out.str();
}

// A whole score read as a file opens and saved again.
std::optional<Bytes> ReloadScore(const Bytes& stream)
{
    const test::LoadedScore loaded = test::LoadScore(stream);
    if (!loaded.bLoaded)
        return std::nullopt;
    return loaded.Save();
}

// The records after the score's own: that record takes the document's properties and the text
// styles of older files when saved, and its versions are read by their own test.
Bytes AfterScoreRecord(const Bytes& stream)
{
    constexpr size_t kHeader = 6;
    if (stream.size() < kHeader + CZAZLoader::kRecordHeaderSize)
        return {};
    const size_t length = (static_cast<size_t>(stream[kHeader + 4]) << 8) | stream[kHeader + 5];
    return Bytes(stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), kHeader + length)), stream.end());
}

TEST(OlderLayoutsCorpusTest, EachOlderLayoutLoadsToTheDefaultsOfTheCurrentRecord)
{
    const char* pszFolder = std::getenv("VQ_WRITE_CORPUS");
    for (const Case& c : Cases()) {
        const Bytes old = Stream(c.version, c.old);
        const Bytes current = Stream(CZAZSaver::kVersion, c.current);
        const auto reload = c.wholeScore ? ReloadScore : test::ReloadScoreStream;
        const auto compared = [&c](const Bytes& stream) { return c.wholeScore ? AfterScoreRecord(stream) : stream; };
        // The current record is read back as written, so it stands for what the defaults give.
        const std::optional<Bytes> fromCurrent = reload(current);
        ASSERT_TRUE(fromCurrent.has_value()) << c.name;
        EXPECT_EQ(compared(*fromCurrent), compared(current)) << c.name << Hex(compared(*fromCurrent)) << "\n"
                                                             << Hex(compared(current));
        const std::optional<Bytes> fromOld = reload(old);
        ASSERT_TRUE(fromOld.has_value()) << c.name;
        EXPECT_EQ(compared(*fromOld), compared(*fromCurrent)) << c.name << Hex(compared(*fromOld)) << "\n"
                                                              << Hex(compared(*fromCurrent));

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
