// Octave lines, trills and two-note tremolos: their records round trip, older and damaged
// records load sound, the stems they act on, the pitches octave lines give and the notes trills
// and tremolos play.

#include "Score/Symbols/Ornaments/OrnamentPlayback.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Support/CorpusFile.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vq::CAll8ChunkData;
using vq::CLongChunkData;
using vq::CLongTremoloChunkData;
using vq::CNoteChunk;
using vq::CStemChunk;
using vq::CTrillChunkData;
using vq::ZAZTag;
using vq::OrnamentPlayback::PlayedNote;
using vq::test::Bytes;
using vq::test::LoadGrid;
using vq::test::ReloadScoreStream;
using vq::test::ScoreBuilder;

// Written position of the quarters in these tests; it lies inside the range PositionSounding
// searches, and the probe note there is put back on it.
constexpr uint32_t kNote = 0x88004;
constexpr uint8_t kSharp = 0x80;

// Filters the long symbols of staff 0 by their dynamic type and keeps the list's order. The spans
// are borrowed from the loaded grid, so the grid has to outlive the result.
template <class Span>
std::vector<Span*> SpansOf(const vq::test::LoadedGrid& grid)
{
    std::vector<Span*> spans;
    for (CLongChunkData* span : grid.manager->GetStaffRef(0)->GetLongSymbols()) {
        if (auto* typed = dynamic_cast<Span*>(span))
            spans.push_back(typed);
    }
    return spans;
}

// Finds a stem of staff 0 by measure column and exact logical position. The first event at that
// position decides: if its voice slot holds no stem the result is null, and no later event is
// tried.
CStemChunk* StemAt(const vq::test::LoadedGrid& grid, int nColumn, int32_t nPosition, int nVoice = 0)
{
    for (auto* chunk : grid.manager->GetSystemRef(nColumn)->GetMeasureRef(0)->GetChunks()) {
        auto* ve = dynamic_cast<vq::CVerticalEventChunk*>(chunk);
        if (ve && ve->GetLogicalPos() == nPosition)
            return dynamic_cast<CStemChunk*>(ve->GetVoiceChunk(nVoice));
    }
    return nullptr;
}

// The position of the own staff whose note sounds the pitch without octave lines; 0 for none.
uint32_t PositionSounding(ScoreBuilder& score, int nPitch)
{
    // The probe stays in the score after the search, as a voice-3 quarter at 30000 of the third
    // measure. GetMidiPitch(false) includes the shift of octave lines, so the search has to run
    // before a line covers the probe; otherwise the position found would be an octave off.
    CStemChunk* probe = score.Chord(0, 2, 30000, 3, vq::CDurationChunk::kQuarter, 0, {kNote});
    CNoteChunk* note = probe->GetFirstNote();
    uint32_t found = 0;
    // The upper bound is exclusive and the loop ends at the first match, so the lowest fitting
    // position wins. A pitch outside the range leaves 0, which callers check before building a
    // chord on the result.
    for (uint32_t position = 0x87FE0; position < 0x88030 && found == 0; ++position) {
        note->SetPositionDirect(position);
        if (note->GetMidiPitch(false) == nPitch)
            found = position;
    }
    note->SetPositionDirect(kNote);
    return found;
}

// A raw span record body: staff, markers, hidden, then the kind's fields.
Bytes SpanBody(const Bytes& fields)
{
    // Each pair is a value and its width in bytes, so the common part takes 4 + 4 + 4 + 1 = 13
    // bytes, all zero here. The order has to match what the span reads.
    return vq::test::Join(vq::test::Fields({{0, 4}, {0, 4}, {0, 4}, {0, 1}}), fields);
}

// Loads a span straight from a hand-made body, without a score around it. The version decides
// which fields the span expects, so body and version have to agree. The result is the loader's
// failure flag; the span's values are left for the caller to check.
template <class Span>
bool LoadBody(Span& span, const Bytes& body, int nVersion)
{
    auto loader = vq::test::MakeLoader(body, nVersion);
    loader->SetRecordEnd(body.size());
    span.Load(*loader);
    return !loader->HasFailed();
}

// Quarters at 2000, 10000, 18000 and 26000 in each of three measures; the octave line runs from
// the first measure to the third, the trill over the second measure, the tremolo joins the
// last quarter of the first measure to the first of the second.
struct Ornaments
{
    // One staff and three measures. The constructor places only the quarters; each test adds the
    // spans it needs.
    ScoreBuilder score{1, 3};
    // Ordered by measure, then by position: the index is 4 * column + quarter. So stems[3] is the
    // quarter at 26000 of the first measure and stems[4] the one at 2000 of the second, the pair
    // on either side of the first barline.
    std::vector<CStemChunk*> stems;

    Ornaments()
    {
        for (int column = 0; column < 3; ++column) {
            for (int32_t position : {2000, 10000, 18000, 26000})
                stems.push_back(score.Chord(0, column, position, 0, vq::CDurationChunk::kQuarter, 0, {kNote}));
        }
    }
};

TEST(OrnamentSpansTest, AllThreeKindsRoundTripByteIdenticalWithTheirLinks)
{
    Ornaments s;
    // Both heights differ from the defaults (0x087FFA00 for a basso line, 0x08801000 for a trill),
    // so a height lost on the way through the file would show.
    s.score.All8(0, 0, 1000, 2, 11000, CAll8ChunkData::kOttavaBasso, 0)->SetBasePitchExDirect(0x087FF800);
    s.score.Trill(0, 1, 1000, 1, 30000, 72, kSharp, -1)->SetBasePitchExDirect(0x08801200);
    CLongTremoloChunkData* tremolo = s.score.Tremolo(0, s.stems[3], s.stems[4], 3);
    // The two stems stand in different measures, and the tremolo has one piece for each measure it
    // touches. The octave line below has three for the same reason.
    EXPECT_EQ(tremolo->GetPieces().size(), 2u);

    const auto first = ReloadScoreStream(s.score.Save());
    ASSERT_TRUE(first.has_value());
    // The comparison starts from the first reload, not from the builder's own save: a score that
    // has been loaded once must save to the same bytes again.
    EXPECT_EQ(ReloadScoreStream(*first), first);
    auto grid = LoadGrid(*first);
    ASSERT_TRUE(grid->IsValid());

    const auto lines = SpansOf<CAll8ChunkData>(*grid);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetSubType(), CAll8ChunkData::kOttavaBasso);
    EXPECT_EQ(lines[0]->GetVoice(), 0);
    EXPECT_EQ(lines[0]->GetBasePitchEx(), 0x087FF800);
    EXPECT_EQ(lines[0]->GetPieces().size(), 3u);
    // Four quarters, four, and the two before the end marker.
    EXPECT_EQ(lines[0]->GetStems().size(), 10u);
    // The line ends at 11000 of the third measure, so the quarter at 2000 is still lowered by an
    // octave and the one at 18000 is not.
    EXPECT_EQ(StemAt(*grid, 2, 2000)->GetOctavaModifier(), -1);
    EXPECT_EQ(StemAt(*grid, 2, 18000)->GetOctavaModifier(), 0);

    const auto trills = SpansOf<CTrillChunkData>(*grid);
    ASSERT_EQ(trills.size(), 1u);
    EXPECT_EQ(trills[0]->GetVoice(), -1);
    // The stored number survives unchanged while GetValue reads 8 from it; 72 is 64 + 8. Code that
    // writes the value back has to use the stored one, or the rest is lost.
    EXPECT_EQ(trills[0]->GetStoredValue(), 72);
    EXPECT_EQ(trills[0]->GetValue(), 8);
    EXPECT_EQ(trills[0]->GetAccidental(), kSharp);
    EXPECT_EQ(trills[0]->GetBasePitchEx(), 0x08801200);
    EXPECT_EQ(trills[0]->GetStems().size(), 4u);
    // A trill with voice -1 belongs to all voices, so it links the quarters in slot 0 too.
    EXPECT_EQ(StemAt(*grid, 1, 2000)->GetTrill(0), trills[0]);

    const auto tremolos = SpansOf<CLongTremoloChunkData>(*grid);
    ASSERT_EQ(tremolos.size(), 1u);
    EXPECT_EQ(tremolos[0]->GetStrokes(), 3);
    EXPECT_EQ(tremolos[0]->GetFirstStem(), StemAt(*grid, 0, 26000));
    EXPECT_EQ(tremolos[0]->GetLastStem(), StemAt(*grid, 1, 2000));
    EXPECT_EQ(StemAt(*grid, 1, 2000)->GetLongTremolo(), tremolos[0]);
    // Each stem of a two-note tremolo counts half its value in the measure.
    EXPECT_EQ(StemAt(*grid, 1, 2000)->GetLogTimeDur(true), vq::CDurationChunk::kTicksPerWhole / 8);
}

TEST(OrnamentSpansTest, OlderTrillRecordsKeepTheirDefaults)
{
    // The versions stand in pairs around the two format changes: 519 and 520 around the
    // accidental, 528 and 529 around voice and height. A field the record lacks must read as voice
    // 0, no accidental and the default height.
    struct Case
    {
        int version;
        int voice;
        uint8_t accidental;
        int32_t base;
    } const cases[] = {{519, 0, 0, 0x08801000},
                       {520, 0, kSharp, 0x08801000},
                       {528, 0, kSharp, 0x08801000},
                       {529, 2, kSharp, 0x08800400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes fields;
        if (c.version >= CTrillChunkData::kVoiceBaseVersion)
            fields = vq::test::Fields({{2, 1}});
        // The field order is voice, value, accidental, height, with widths 1, 2, 1 and 4. Version
        // 519 thus has 2 bytes, 520 and 528 have 3, and 529 has 8. Voice and height arrive with
        // the same version but stand at opposite ends, so they need two separate checks.
        fields = vq::test::Join(fields, vq::test::Fields({{12, 2}}));
        if (c.version >= CTrillChunkData::kAccidentalVersion)
            fields = vq::test::Join(fields, vq::test::Fields({{kSharp, 1}}));
        if (c.version >= CTrillChunkData::kVoiceBaseVersion)
            fields = vq::test::Join(fields, vq::test::Fields({{0x08800400, 4}}));
        CTrillChunkData trill(1);
        ASSERT_TRUE(LoadBody(trill, SpanBody(fields), c.version));
        EXPECT_EQ(trill.GetVoice(), c.voice);
        EXPECT_EQ(trill.GetValue(), 12);
        EXPECT_EQ(trill.GetAccidental(), c.accidental);
        EXPECT_EQ(trill.GetBasePitchEx(), c.base);
    }
}

TEST(OrnamentSpansTest, VoiceBytesOutsideTheFourSlotsReadAsAllVoices)
{
    // Slots run from 0 to 3, so 4 is the first value outside. 0x7F and 0xFE cover large values on
    // both sides of the sign bit of a byte.
    for (const uint32_t voice : {4u, 0x7Fu, 0xFEu}) {
        SCOPED_TRACE(voice);
        CAll8ChunkData line(1, 0);
        ASSERT_TRUE(LoadBody(line, SpanBody(vq::test::Fields({{6, 2}, {voice, 1}, {0x08801000, 4}})), 586));
        EXPECT_EQ(line.GetVoice(), -1);
        CTrillChunkData trill(2);
        // The voice byte comes first in a trill's own fields, but after the two-byte sub-type in
        // an octave line's.
        ASSERT_TRUE(LoadBody(trill, SpanBody(vq::test::Fields({{voice, 1}, {8, 2}, {0, 1}, {0x08801000, 4}})), 586));
        EXPECT_EQ(trill.GetVoice(), -1);
    }
}

TEST(OrnamentSpansTest, NewSpansTakeTheirDefaults)
{
    {
        // The settings owner lives only for the two trill checks; the octave lines and the tremolo
        // below are created after it is gone.
        vq::test::SymbolSettingsOwner settings;
        EXPECT_EQ(CTrillChunkData(1).GetValue(), 8);
        EXPECT_EQ(CTrillChunkData(1).GetVoice(), 0);
    }
    EXPECT_EQ(CAll8ChunkData(1, CAll8ChunkData::kOttavaAlto).GetBasePitchEx(), 0x08801000);
    EXPECT_EQ(CAll8ChunkData(1, CAll8ChunkData::kOttavaBasso).GetBasePitchEx(), 0x087FFA00);
    // Sub-type 9 is neither alto nor basso. It takes the height of a line above the staff,
    // although such a line lowers the pitch like a basso.
    EXPECT_EQ(CAll8ChunkData(1, 9).GetBasePitchEx(), 0x08801000);
    EXPECT_EQ(CAll8ChunkData(1, 9).GetVoice(), -1);
    EXPECT_EQ(CLongTremoloChunkData(1).GetStrokes(), 1);
}

// A tremolo that loses a stem in the file cannot be laid out, drawn or written: it leaves.
TEST(OrnamentSpansTest, DamagedTremoloRecordsLoadWithoutTheTremolo)
{
    Ornaments s;
    CLongTremoloChunkData* tremolo = s.score.Tremolo(0, s.stems[0], s.stems[1], 2);
    const uint32_t tremoloId = tremolo->GetID();
    const Bytes saved = s.score.Save();
    auto idBytes = [](uint32_t id) { return vq::test::Fields({{id, 4}}); };
    const Bytes firstStem = idBytes(s.stems[0]->GetID());
    const Bytes secondStem = idBytes(s.stems[1]->GetID());
    const Bytes otherStem = idBytes(s.stems[2]->GetID());

    // The tremolo's record: its two stem ids follow the span fields.
    auto patched = [&](const Bytes& first, const Bytes& second) {
        Bytes bytes = saved;
        // The search looks for the two ids side by side, eight bytes in all, and takes the first
        // match. The replacement has the same length, so nothing behind it moves and the record
        // lengths still hold.
        const Bytes pattern = vq::test::Join(firstStem, secondStem);
        auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
        EXPECT_NE(found, bytes.end());
        // EXPECT_NE lets the test go on, and an ASSERT cannot be used in a lambda that returns a
        // value. This check keeps the copy from writing past the end when nothing was found.
        if (found != bytes.end()) {
            const Bytes replacement = vq::test::Join(first, second);
            std::copy(replacement.begin(), replacement.end(), found);
        }
        return bytes;
    };
    struct Case
    {
        const char* name;
        Bytes bytes;
    } const cases[] = {
        {"second stem id names nothing", patched(firstStem, idBytes(0x7FFFFF00))},
        {"both ids name one stem", patched(firstStem, firstStem)},
        {"a stem whose record names no tremolo", patched(firstStem, otherStem)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = LoadGrid(c.bytes);
        ASSERT_TRUE(grid->IsValid());
        EXPECT_TRUE(SpansOf<CLongTremoloChunkData>(*grid).empty());
        // The patch changes only the ids in the tremolo's record, not the records of the two
        // stems. Both must still come out free, including the stem whose id remained valid.
        EXPECT_EQ(StemAt(*grid, 0, 2000)->GetLongTremolo(), nullptr);
        EXPECT_EQ(StemAt(*grid, 0, 10000)->GetLongTremolo(), nullptr);
        // The first reload saves the score without the tremolo, so its bytes need not equal the
        // damaged input. Only from then on must they stay the same.
        const auto again = ReloadScoreStream(c.bytes);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(ReloadScoreStream(*again), again);
    }
    (void)tremoloId;
}

TEST(OrnamentSpansTest, AStemDestroyedWithoutRemovalLeavesAnIncompleteTremoloUnwritten)
{
    Ornaments s;
    CLongTremoloChunkData* tremolo = s.score.Tremolo(0, s.stems[0], s.stems[1]);
    ASSERT_TRUE(tremolo->IsComplete());
    CStemChunk* second = s.stems[1];
    // The event is taken straight out of its measure, past the stem's own Remove. The tremolo
    // therefore stays on the staff with one stem, and its last stem must read null instead of a
    // stale pointer. Neither second nor s.stems[1] may be used after this.
    second->GetVE()->GetMeasure()->RemoveChunk(second->GetVE(), true, nullptr);
    EXPECT_FALSE(tremolo->IsComplete());
    EXPECT_FALSE(tremolo->IsUsefull());
    EXPECT_TRUE(tremolo->IsHidden());
    EXPECT_EQ(tremolo->GetFirstStem(), s.stems[0]);
    EXPECT_EQ(tremolo->GetLastStem(), nullptr);
    const Bytes saved = s.score.Save();
    // The tremolo's record tag as four bytes; finding it nowhere in the stream shows that no
    // record of the incomplete tremolo was written.
    const Bytes tag = vq::test::Fields({{ZAZTag("tre-"), 4}});
    EXPECT_EQ(std::search(saved.begin(), saved.end(), tag.begin(), tag.end()), saved.end());
}

TEST(OrnamentSpansTest, AStemRemovedThroughItsRemovalTakesItsTremoloAlong)
{
    Ornaments s;
    CLongTremoloChunkData* tremolo = s.score.Tremolo(0, s.stems[0], s.stems[1], 2);
    // The id is read before the removal, because afterwards the tremolo is gone from the staff and
    // can only be asked for by id.
    const uint32_t id = tremolo->GetID();
    ASSERT_TRUE(s.stems[1]->Remove(nullptr, nullptr));
    EXPECT_EQ(s.score.Staff(0)->FindLongChunkByID(id), nullptr);
    EXPECT_FALSE(s.stems[0]->IsInLongTremolo());
    EXPECT_TRUE(s.score.ReloadsStable());
}

TEST(OrnamentSpansTest, OctaveLinesMoveTheSoundingPitchOfTheStemsBetweenTheirMarkers)
{
    Ornaments s;
    // Searched before the first octave line is added, so the position found is that of an
    // unshifted 72.
    const uint32_t c5 = PositionSounding(s.score, 72);
    ASSERT_NE(c5, 0u);
    // The note stands in slot 2 at 14000, between the voice-0 quarters at 10000 and 18000, so a
    // line limited to voice 2 can be told from one for all voices.
    CStemChunk* stem = s.score.Chord(0, 1, 14000, 2, vq::CDurationChunk::kQuarter, 0, {c5});
    CNoteChunk* note = stem->GetFirstNote();
    ASSERT_EQ(note->GetMidiPitch(false), 72);

    // Shifts add up over the lines that cover the stem, 12 semitones each: 72 + 12 = 84, then 96
    // with the second line. Turning the second to basso gives 72 + 12 - 12 = 72, and turning the
    // first to sub-type 9 gives 72 - 24 = 48. Without the first, 60 remains.
    CAll8ChunkData* alto = s.score.All8(0, 1, 1000, 1, 30000, CAll8ChunkData::kOttavaAlto);
    EXPECT_EQ(note->GetMidiPitch(false), 84);
    CAll8ChunkData* second = s.score.All8(0, 0, 1000, 2, 1000, CAll8ChunkData::kOttavaAlto);
    EXPECT_EQ(note->GetMidiPitch(false), 96);
    second->SetSubTypeDirect(CAll8ChunkData::kOttavaBasso);
    EXPECT_EQ(note->GetMidiPitch(false), 72) << "an 8va and an 8vb cancel";
    alto->SetSubTypeDirect(9);
    EXPECT_EQ(note->GetMidiPitch(false), 48) << "every sub-type but 5 lowers";
    EXPECT_EQ(alto->GetPieces().front()->GetMainCommand(nullptr), CAll8ChunkData::kCommandBasso);
    alto->Remove(nullptr, nullptr);
    EXPECT_EQ(note->GetMidiPitch(false), 60);
    EXPECT_EQ(stem->GetOctavaModifier(), -1);

    // A voice-2 line links only slot 2; the written position never changes.
    CAll8ChunkData* voice2 = s.score.All8(0, 1, 1000, 1, 30000, CAll8ChunkData::kOttavaAlto, 2);
    // The basso line for all voices still applies, so the note gets 72 - 12 + 12 = 72 while the
    // voice-0 quarter in the same measure keeps its -1.
    EXPECT_EQ(voice2->GetStems(), std::vector<CStemChunk*>{stem});
    EXPECT_EQ(note->GetMidiPitch(false), 72);
    EXPECT_EQ(s.stems[4]->GetOctavaModifier(), -1);
    EXPECT_EQ(note->GetPosition(), c5);
    // Only the stems strictly after the begin and before the end marker.
    CAll8ChunkData* narrow = s.score.All8(0, 0, 2001, 0, 17000, CAll8ChunkData::kOttavaAlto);
    // The begin at 2001 just misses the quarter at 2000, and the end at 17000 comes before the one
    // at 18000. Only the quarter at 10000 is left, which makes it first and last at once.
    EXPECT_EQ(narrow->GetStems(), (std::vector<CStemChunk*>{s.stems[1]}));
    EXPECT_TRUE(narrow->IsFirst(s.stems[1]->GetVE()));
    EXPECT_TRUE(narrow->IsLast(s.stems[1]->GetVE()));
}

TEST(OrnamentSpansTest, ACopiedTrillTakesVoiceValueAndAccidentalButNotItsHeight)
{
    Ornaments s;
    CTrillChunkData* source = s.score.Trill(0, 0, 1000, 0, 30000, 12, kSharp, 1);
    // A height other than the default on the source; if it were copied, the check on the copy's
    // height would fail.
    source->SetBasePitchExDirect(0x08800200);
    CTrillChunkData* copy = s.score.Trill(0, 1, 1000, 1, 30000, 8);
    copy->CopyParametersFrom(nullptr, source);
    EXPECT_EQ(copy->GetVoice(), 1);
    EXPECT_EQ(copy->GetValue(), 12);
    EXPECT_EQ(copy->GetAccidental(), kSharp);
    EXPECT_EQ(copy->GetBasePitchEx(), CTrillChunkData::kDefaultBase);

    CAll8ChunkData* line = s.score.All8(0, 0, 1000, 0, 30000, CAll8ChunkData::kOttavaBasso, 3);
    line->SetBasePitchExDirect(0x08800200);
    // Source and copy are both basso lines, so what is tested here is the voice, which travels,
    // and the height, which stays at the default below the staff.
    CAll8ChunkData* lineCopy = s.score.All8(0, 1, 1000, 1, 30000, CAll8ChunkData::kOttavaBasso);
    lineCopy->CopyParametersFrom(nullptr, line);
    EXPECT_EQ(lineCopy->GetVoice(), 3);
    EXPECT_EQ(lineCopy->GetBasePitchEx(), CAll8ChunkData::kDefaultBaseBelow);
}

TEST(OrnamentSpansTest, ATrilledQuarterSplitsIntoThirtySecondsAlternatingWithTheUpperNote)
{
    Ornaments s;
    const uint32_t c4 = PositionSounding(s.score, 60);
    ASSERT_NE(c4, 0u);
    CStemChunk* stem = s.score.Chord(0, 1, 14000, 2, vq::CDurationChunk::kQuarter, 0, {c4});
    // Voice 2 keeps the trill off the four voice-0 quarters of the measure, so the new stem is the
    // only one linked.
    CTrillChunkData* trill = s.score.Trill(0, 1, 1000, 1, 30000, 8, kSharp, 2);
    ASSERT_EQ(trill->GetStems(), std::vector<CStemChunk*>{stem});
    // The next staff step above 60 is 62, and the trill's sharp raises it to 63.
    EXPECT_EQ(trill->GetUpperPitch(*stem->GetFirstNote()), 63);

    const auto notes = trill->SplitNote(*stem->GetFirstNote(), 480, 120, 120);
    ASSERT_EQ(notes.size(), 8u);
    for (size_t i = 0; i < notes.size(); ++i) {
        // Value 8 splits the 120 ticks into eight notes of 15, from 480 up to 600. Even indexes
        // take the written note and odd ones the upper, so the trill starts on the main note and
        // ends on the upper.
        EXPECT_EQ(notes[i], (PlayedNote{static_cast<int32_t>(480 + 15 * i), 15, i % 2 ? 63 : 60})) << i;
    }
    // A half note becomes sixteen.
    EXPECT_EQ(trill->SplitNote(*stem->GetFirstNote(), 0, 240, 120).size(), 16u);
}

TEST(OrnamentSpansTest, TrillSplitEdges)
{
    struct Case
    {
        const char* name;
        int32_t length;
        int value;
        size_t count;
        // Length of the final note, which shows where a remainder goes: 100 ticks in 8 notes give
        // 12 each, seven of them fill 84, and the last gets 16. It is 0 where no split is
        // expected.
        int32_t lastLength;
    } const cases[] = {
        {"a note too short to split plays whole", 1, 8, 0, 0},
        {"a length that leaves a remainder: the last note takes it", 100, 8, 8, 16},
        {"value 0 gives no count: the note plays whole", 120, 0, 0, 0},
        {"an odd count rounds up to an even one", 120, 3, 4, 30},
        {"value 63 on a quarter: one-tick notes to the end", 120, 63, 120, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty result means that the caller plays the note as written, not that it is silent.
        const auto notes = vq::OrnamentPlayback::SplitTrillNote({0, c.length, 60}, 120, c.value, 62);
        ASSERT_EQ(notes.size(), c.count);
        if (!notes.empty()) {
            // The notes start at 0 and must end exactly where the written note does, so rounding
            // may neither shorten nor lengthen it.
            EXPECT_EQ(notes.back().start + notes.back().length, c.length);
            EXPECT_EQ(notes.back().length, c.lastLength);
        }
    }
}

TEST(OrnamentSpansTest, TremoloAlternation)
{
    using vq::OrnamentPlayback::AlternateTremolo;
    // One stroke: two quarters become 40-tick notes every 60 ticks, first, second, first, second.
    const std::vector<PlayedNote> expected{{0, 40, 60}, {60, 40, 64}, {120, 40, 60}, {180, 40, 64}};
    EXPECT_EQ(AlternateTremolo({0, 120, 60}, {120, 120, 64}, 120, 1), expected);
    // Three strokes: a step of 15 ticks, notes of 10.
    const auto thirtySeconds = AlternateTremolo({0, 120, 60}, {120, 120, 64}, 120, 3);
    // Two quarters hold 240 ticks, so steps of 15 give sixteen notes. The last has index 15: it
    // starts at 15 * 15 = 225 and, the index being odd, takes the second pitch. Each note sounds
    // for two thirds of its step, 10 of 15 here and 40 of 60 above.
    ASSERT_EQ(thirtySeconds.size(), 16u);
    EXPECT_EQ(thirtySeconds[1], (PlayedNote{15, 10, 64}));
    EXPECT_EQ(thirtySeconds.back(), (PlayedNote{225, 10, 64}));
    // A step below one tick never ends: the notes play as written.
    EXPECT_TRUE(AlternateTremolo({0, 120, 60}, {120, 120, 64}, 120, 255).empty());
    // Each stroke halves the step, so seven is the first count that falls below a tick at division
    // 120: 120 / 128.
    EXPECT_TRUE(AlternateTremolo({0, 120, 60}, {120, 120, 64}, 120, 7).empty());
    // Notes that do not follow each other do not alternate.
    EXPECT_TRUE(AlternateTremolo({0, 120, 60}, {130, 120, 64}, 120, 1).empty());
}

TEST(OrnamentSpansTest, ATremoloPlaysItsStemsLastNotes)
{
    Ornaments s;
    CLongTremoloChunkData* tremolo = s.score.Tremolo(0, s.stems[0], s.stems[1], 1);
    const auto notes = tremolo->Alternate(0, 120, 120, 120);
    ASSERT_EQ(notes.size(), 4u);
    // Both stems carry the same written note, so the pitch alone could not tell them apart; the
    // start of the fourth note, 3 * 60 = 180, shows the step.
    const int pitch = s.stems[0]->GetLastNote()->GetMidiPitch(false);
    EXPECT_EQ(notes[0].pitch, pitch);
    EXPECT_EQ(notes[3].start, 180);
    tremolo->SetPropertyDirect(CLongTremoloChunkData::kStrokesProperty, 255);
    // The property takes 255 without limiting it. Playback deals with such a count by returning no
    // notes.
    EXPECT_EQ(tremolo->GetProperty(CLongTremoloChunkData::kStrokesProperty), 255);
    EXPECT_TRUE(tremolo->Alternate(0, 120, 120, 120).empty());
}

} // namespace

namespace {

using vq::test::CorpusFile;

// An octave line over three measures, a sharp trill of all voices and a three-stroke tremolo,
// and the damaged variants of the tremolo and the trill.
TEST(OrnamentSpansTest, CorpusScoresLoadAsTheirNamesSay)
{
    struct Case
    {
        const char* file;
        bool valid;
        // Long symbols left on staff 0 after loading: three when octave line, trill and tremolo
        // all survive, two when the tremolo is dropped. A damaged value alone, such as 255
        // strokes, does not cost the span its place.
        size_t spans;
    } const cases[] = {
        {"ornaments-valid.zaz", true, 3},
        {"ornaments-tremolo-one-stem.zaz", true, 2},
        {"ornaments-tremolo-same-stem-twice.zaz", true, 2},
        {"ornaments-tremolo-strokes-255.zaz", true, 3},
        {"ornaments-trill-value-0-voice-9.zaz", true, 3},
        {"ornaments-tremolo-staff-id-naming-nothing.zaz", true, 2},
        {"ornaments-al8-record-cut-short.zaz", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes stream = CorpusFile(c.file);
        ASSERT_FALSE(stream.empty());
        auto grid = LoadGrid(stream);
        ASSERT_EQ(grid->IsValid(), c.valid);
        // A refused stream has no staff to count spans on and nothing to reload.
        if (!c.valid)
            continue;
        EXPECT_EQ(grid->manager->GetStaffRef(0)->GetLongSymbols().size(), c.spans);
        const auto again = ReloadScoreStream(stream);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(ReloadScoreStream(*again), again);
    }
    auto grid = LoadGrid(CorpusFile("ornaments-trill-value-0-voice-9.zaz"));
    const auto trills = SpansOf<CTrillChunkData>(*grid);
    ASSERT_EQ(trills.size(), 1u);
    // The value 0 is kept as read, while voice 9 lies outside the four slots and becomes all
    // voices. That is why the trill has stems to take the front of, and a value of 0 leaves their
    // notes unsplit.
    EXPECT_EQ(trills[0]->GetValue(), 0);
    EXPECT_EQ(trills[0]->GetVoice(), -1);
    const CStemChunk* stem = trills[0]->GetStems().front();
    EXPECT_TRUE(trills[0]->SplitNote(*stem->GetFirstNote(), 0, 120, 120).empty());
    // A tremolo no staff took keeps no stems.
    grid = LoadGrid(CorpusFile("ornaments-tremolo-staff-id-naming-nothing.zaz"));
    // These are the quarters on either side of the first barline, which the tremolo would have
    // joined.
    EXPECT_FALSE(StemAt(*grid, 0, 26000)->IsInLongTremolo());
    EXPECT_FALSE(StemAt(*grid, 1, 2000)->IsInLongTremolo());
    // Stems and trills taken from an earlier grid are not used once grid is assigned anew.
    grid = LoadGrid(CorpusFile("ornaments-tremolo-strokes-255.zaz"));
    const auto tremolos = SpansOf<CLongTremoloChunkData>(*grid);
    ASSERT_EQ(tremolos.size(), 1u);
    EXPECT_EQ(tremolos[0]->GetStrokes(), 255);
    EXPECT_TRUE(tremolos[0]->Alternate(0, 120, 120, 120).empty());
}

} // namespace
