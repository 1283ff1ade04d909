// The records of vertical events, rests, stems and notes: byte-identical round trips, the older
// variants, damaged values and who owns a chunk that a file names twice.

#include "Support/RecordBodies.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using vq::CDurationChunk;
using vq::CNoteChunk;
using vq::CRestChunk;
using vq::CStemChunk;
using vq::CVerticalEventChunk;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::Join;
using vq::test::LoadGrid;
using vq::test::ReloadScoreStream;
using vq::test::ZAZStreamBuilder;

using vq::test::NoteBody;
using vq::test::RestBody;
using vq::test::StemBody;
using vq::test::VertBody;

Bytes Syllable(const std::string& text, uint8_t line, char separator)
{
    // The first byte is 0 for a line that has text, while an empty line is written as a single
    // byte 1 with nothing after it. The text length takes two bytes and the text follows without a
    // terminator.
    Bytes entry = Fields(
        {{0, 1}, {line, 1}, {static_cast<uint8_t>(separator), 1}, {3, 1}, {static_cast<uint32_t>(text.size()), 2}});
    return Join(entry, Bytes(text.begin(), text.end()));
}

CVerticalEventChunk* FindEvent(vq::test::LoadedGrid& grid)
{
    // The list holds every loaded object in one sequence, and the first event wins. The grid has
    // to outlive the pointer returned, which is null when no event was loaded.
    for (vq::CScoreObject* object : grid.loaded.list) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(object))
            return pVE;
    }
    return nullptr;
}

TEST(VoiceRecordsTest, CurrentRecordsReadBackByteIdentical)
{
    // Slots 1 and 3 only; three lyric lines, the middle one empty; a chord whose notes lie
    // above, below and on the own staff, listed in that disorder.
    const Bytes lyrics =
        Join(Join(Join(Fields({{3, 1}}), Syllable("la", 0, '-')), Fields({{1, 1}})), Syllable("lu", 2, '_'));
    // The event's list {0, 2, 0, 6} puts the stem with id 2 in slot 1 and the rest with id 6 in
    // slot 3, and a 0 leaves a slot empty. The stem and rest repeat their slot as their voice, and
    // each note names stem 2 as its parent.
    const Bytes stream = ZAZStreamBuilder()
                             .Header()
                             .Record(ZAZTag("vert"), 1, VertBody({0, 2, 0, 6}, 0, lyrics))
                             .Record(ZAZTag("stem"), 2, StemBody(1, 1, 4, {3, 4, 5}))
                             .Record(ZAZTag("note"), 3, NoteBody(2, 0x18002, 586, 85, 68, 39))
                             .Record(ZAZTag("note"), 4, NoteBody(2, 0x87FFE))
                             .Record(ZAZTag("note"), 5, NoteBody(2, 0x200010, 586, 85, 0, 53))
                             .Record(ZAZTag("rest"), 6, RestBody(1, 3, 2, 1, 0))
                             .Get();
    // The result is empty when the stream can't be loaded and saved, so it is tested before it is
    // read.
    const auto saved = ReloadScoreStream(stream);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, stream);

    auto grid = LoadGrid(stream);
    CVerticalEventChunk* pVE = FindEvent(*grid);
    ASSERT_NE(pVE, nullptr);
    EXPECT_EQ(pVE->GetVoiceChunk(0), nullptr);
    EXPECT_EQ(pVE->GetVoiceChunk(2), nullptr);
    auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(1));
    ASSERT_NE(pStem, nullptr);
    ASSERT_NE(dynamic_cast<CRestChunk*>(pVE->GetVoiceChunk(3)), nullptr);
    ASSERT_EQ(pStem->GetNotes().GetCount(), 3u);
    // The notes keep the order of the stem's id list {3, 4, 5}. Any other order in memory would
    // change the list that is saved and break the byte comparison above.
    EXPECT_EQ(pStem->GetNotes().GetNoteOnPos(0)->GetPosition(), 0x18002u);
    EXPECT_EQ(pStem->GetNotes().GetNoteOnPos(1)->GetPosition(), 0x87FFEu);
    EXPECT_EQ(pStem->GetNotes().GetNoteOnPos(2)->GetPosition(), 0x200010u);
    ASSERT_EQ(pVE->GetLyricLineCount(), 3u);
    EXPECT_TRUE(pVE->GetLyric(1).IsEmpty());
    // An empty line has no separator in the file, so it answers with a space.
    EXPECT_EQ(pVE->GetLyric(1).GetSeparator(), ' ');
    EXPECT_STREQ(pVE->GetLyric(2).GetText().GetString(), "lu");
    EXPECT_EQ(pVE->GetLyric(2).GetSeparator(), '_');
}

// The duration fields end with where recognition found the chunk: a page, and a rectangle only
// for a page. Most chunks have none, so the model keeps one only for a chunk that was found.
Bytes WithRecognition(Bytes body, int16_t page, std::initializer_list<int32_t> edges)
{
    // Stem and rest bodies both have the page at this offset, which is why one helper serves both.
    // A change to the fields before it would move the page and make this splice cut into something
    // else.
    constexpr size_t kPageAt = 13;
    Bytes found = Fields({{static_cast<uint16_t>(page), 2}});
    // Edges may be negative. The cast keeps the bit pattern, so -20 is written as the four bytes
    // that a signed read turns back into -20.
    for (const int32_t edge : edges)
        found = Join(found, Fields({{static_cast<uint32_t>(edge), 4}}));
    // The two bytes of the page that stood for no recognition are taken out before the new ones go
    // in. With four edges the body grows by 16 bytes, from 2 to 2 + 4 * 4.
    body.erase(body.begin() + kPageAt, body.begin() + kPageAt + 2);
    body.insert(body.begin() + kPageAt, found.begin(), found.end());
    return body;
}

TEST(VoiceRecordsTest, RecognitionRectanglesOfStemsAndRestsReadBackByteIdentical)
{
    const Bytes stream = ZAZStreamBuilder()
                             .Header()
                             .Record(ZAZTag("vert"), 1, VertBody({2, 4, 5, 0}))
                             .Record(ZAZTag("stem"), 2, WithRecognition(StemBody(1, 0, 4, {3}), 3, {100, 140, -20, 60}))
                             .Record(ZAZTag("note"), 3, NoteBody(2, 0x87FFE))
                             .Record(ZAZTag("rest"), 4, WithRecognition(RestBody(1, 1, 4), 0, {7, 8, 9, 10}))
                             .Record(ZAZTag("rest"), 5, RestBody(1, 2, 4))
                             .Get();
    auto grid = LoadGrid(stream);
    CVerticalEventChunk* pVE = FindEvent(*grid);
    ASSERT_NE(pVE, nullptr);
    // Slot 0 is a stem found on page 3, slot 1 a rest found on page 0, and slot 2 a rest with no
    // recognition data.
    const CDurationChunk* pStem = pVE->GetVoiceChunk(0);
    const CDurationChunk* pFound = pVE->GetVoiceChunk(1);
    const CDurationChunk* pNotFound = pVE->GetVoiceChunk(2);
    ASSERT_NE(pStem, nullptr);
    ASSERT_NE(pFound, nullptr);
    ASSERT_NE(pNotFound, nullptr);
    // A chord's edges are its noteheads'; its own rectangle shows in the union.
    EXPECT_EQ(pStem->GetRecogRectUnion().GetPage(), 3);
    // The file gives the edges as left, right, top, bottom, while the rectangle takes left, top,
    // right, bottom. So {100, 140, -20, 60} becomes (100, -20, 140, 60).
    EXPECT_EQ(pStem->GetRecogRectUnion().GetRect(), vq::CRect(100, -20, 140, 60));
    // Page 0 is a real page and has to keep its rectangle, so a test for a page must not treat 0
    // as none.
    EXPECT_EQ(pFound->GetRecogRectUnion().GetPage(), 0);
    EXPECT_EQ(pFound->GetRecogPosLeft(), 7);
    EXPECT_EQ(pFound->GetRecogPosBottom(), 10);
    // A chunk that was not found answers with INT32_MAX for its left edge and 0 for its right.
    // Left is then greater than right, which no real rectangle gives.
    EXPECT_FALSE(pNotFound->GetRecogRectUnion().HasRect());
    EXPECT_EQ(pNotFound->GetRecogPosLeft(), INT32_MAX);
    EXPECT_EQ(pNotFound->GetRecogPosRight(), 0);

    const auto saved = ReloadScoreStream(stream);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, stream);
}

TEST(VoiceRecordsTest, OlderStemAndNoteRecordsKeepTheDefaults)
{
    // Each row holds what a stem and its note should answer after loading a record of that
    // version, whether a field was read or fell back on its default.
    struct Case
    {
        int version;
        int8_t forcedAccent;
        int8_t ornamentAbove;
        uint32_t halfBeam;
        int storedPitch;
    };
    // Reading down the table, one more field comes from the record at each step: the forced accent
    // by 516, the ornament byte by 518, the half beam by 578 and the stored pitch by 586. Above
    // that step the row shows the default, which is 1 for the half beam and 0 for the others.
    const Case cases[] = {{512, 0, 0, 1, 0},
                          {516, 2, 0, 1, 0},
                          {518, 2, int8_t(0x80), 1, 0},
                          {578, 2, int8_t(0x80), 0, 0},
                          {586, 2, int8_t(0x80), 0, 61}};
    for (const Case& c : cases) {
        // The header and both bodies get the same version. If they differed, the loader would
        // expect another set of fields than the body has and would read the rest of the record out
        // of step.
        const Bytes stream = ZAZStreamBuilder()
                                 .Header(ZAZTag("ZAZ "), static_cast<uint16_t>(c.version))
                                 .Record(ZAZTag("vert"), 1, VertBody({2, 0, 0, 0}))
                                 .Record(ZAZTag("stem"), 2, StemBody(1, 0, 4, {3}, c.version))
                                 .Record(ZAZTag("note"), 3, NoteBody(2, 0x87FFE, c.version))
                                 .Get();
        auto grid = LoadGrid(stream);
        ASSERT_TRUE(grid->IsValid()) << c.version;
        auto* pStem = dynamic_cast<CStemChunk*>(FindEvent(*grid)->GetVoiceChunk(0));
        ASSERT_NE(pStem, nullptr) << c.version;
        const auto& bytes = pStem->GetArticulation().bytes;
        EXPECT_EQ(bytes[9], c.forcedAccent) << c.version;
        EXPECT_EQ(bytes[13], c.ornamentAbove) << c.version;
        // These two articulation bytes and the stem height are the same in every version, so a
        // field read at the wrong place in an older record would show up here.
        EXPECT_EQ(bytes[12], 20) << c.version;
        EXPECT_EQ(bytes[10], 60) << c.version;
        EXPECT_EQ(pStem->GetOwnHeight(), -1792) << c.version;
        EXPECT_EQ(pStem->GetHalfBeamDirection(), c.halfBeam) << c.version;
        ASSERT_NE(pStem->GetFirstNote(), nullptr) << c.version;
        EXPECT_EQ(pStem->GetFirstNote()->GetStoredMidiPitch(), c.storedPitch) << c.version;
        EXPECT_EQ(pStem->GetFirstNote()->GetNoteheadType(), 2) << c.version;
    }
}

TEST(VoiceRecordsTest, DamagedValuesLoadClampedOrAsTheirSlot)
{
    // The first four members go into the stem record as they are, and the expected ones are what
    // the loaded chunk must answer.
    struct Case
    {
        const char* name;
        uint16_t value;
        uint8_t dots;
        uint8_t voice;
        uint8_t permanent;
        int expectedValue;
        int expectedDots;
        int expectedVoice;
        int expectedPermanent;
    };
    // Values are brought into range and not refused: 0 becomes 1, 12 becomes 9, and 9 dots become
    // 6. A voice of 7 gives way to slot 2, where the event lists the stem. A permanent voice of
    // 0xFF reads as -1, as does the impossible 9, while 1 is kept.
    const Case cases[] = {
        {"value 0", 0, 0, 2, 0xFF, 1, 0, 2, -1},
        {"value 12", 12, 1, 2, 1, 9, 1, 2, 1},
        {"dots 9", 4, 9, 2, 0xFF, 4, 6, 2, -1},
        {"voice 7 reads as its slot", 4, 0, 7, 9, 4, 0, 2, -1},
    };
    for (const Case& c : cases) {
        const Bytes stream =
            ZAZStreamBuilder()
                .Header()
                .Record(ZAZTag("vert"), 1, VertBody({0, 0, 2, 0}))
                .Record(ZAZTag("stem"), 2, StemBody(1, c.voice, c.value, {3}, 586, c.dots, c.permanent))
                .Record(ZAZTag("note"), 3, NoteBody(2, 0x87FFE))
                .Get();
        auto grid = LoadGrid(stream);
        ASSERT_TRUE(grid->IsValid()) << c.name;
        const CDurationChunk* pChunk = FindEvent(*grid)->GetVoiceChunk(2);
        ASSERT_NE(pChunk, nullptr) << c.name;
        EXPECT_EQ(pChunk->GetDuration(), c.expectedValue) << c.name;
        EXPECT_EQ(pChunk->GetNumDots(), c.expectedDots) << c.name;
        EXPECT_EQ(pChunk->GetVoice(), c.expectedVoice) << c.name;
        EXPECT_EQ(pChunk->GetPermanentVoice(), c.expectedPermanent) << c.name;
        // The time is worked out from the value and the dots, so it has to stay above zero even
        // for chunks whose stored numbers were out of range.
        EXPECT_GT(pChunk->GetLogTimeDur(true), 0) << c.name;
        const auto saved = ReloadScoreStream(stream);
        ASSERT_TRUE(saved.has_value()) << c.name;
        // The first save may differ from the damaged stream, since it writes the corrected values.
        // Loading that save has to change nothing more.
        EXPECT_EQ(ReloadScoreStream(*saved), saved) << c.name;
    }
}

TEST(VoiceRecordsTest, EveryChunkGetsOneOwnerWhateverTheFileClaims)
{
    // A filled slot is one that still has a chunk after loading, and the note count is that of the
    // whole event.
    struct Case
    {
        const char* name;
        Bytes stream;
        std::vector<int> filledSlots;
        size_t notes;
    };
    // A chunk is taken only when parent and child name each other, and only once. The first rest
    // is listed in slots 0, 1 and 3 but fills slot 0 alone. The second names event 9, so event 1
    // stays empty. In the third case note 3 counts once although listed twice, and note 4 is
    // refused because it names stem 7.
    const Case cases[] = {
        {"a slot list naming one rest twice",
         ZAZStreamBuilder()
             .Header()
             .Record(ZAZTag("vert"), 1, VertBody({2, 2, 0, 2}))
             .Record(ZAZTag("rest"), 2, RestBody(1, 0, 4))
             .Get(),
         {0},
         0},
        {"a rest naming another event",
         ZAZStreamBuilder()
             .Header()
             .Record(ZAZTag("vert"), 1, VertBody({2, 0, 0, 0}))
             .Record(ZAZTag("rest"), 2, RestBody(9, 0, 4))
             .Get(),
         {},
         0},
        {"a note naming another stem, and one listed twice",
         ZAZStreamBuilder()
             .Header()
             .Record(ZAZTag("vert"), 1, VertBody({2, 0, 0, 0}))
             .Record(ZAZTag("stem"), 2, StemBody(1, 0, 4, {3, 4, 3}))
             .Record(ZAZTag("note"), 3, NoteBody(2, 0x88000))
             .Record(ZAZTag("note"), 4, NoteBody(7, 0x88002))
             .Get(),
         {0},
         1},
    };
    for (const Case& c : cases) {
        auto grid = LoadGrid(c.stream);
        CVerticalEventChunk* pVE = FindEvent(*grid);
        ASSERT_NE(pVE, nullptr) << c.name;
        // Collecting the slot numbers, and not just their count, also shows when the right number
        // of chunks ended up in the wrong slots.
        std::vector<int> filled;
        for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
            if (pVE->GetVoiceChunk(slot))
                filled.push_back(slot);
        }
        EXPECT_EQ(filled, c.filledSlots) << c.name;
        EXPECT_EQ(pVE->GetNumberNotes(), static_cast<int>(c.notes)) << c.name;
        // Whatever was refused is deleted once, with the loaded list.
        const auto saved = ReloadScoreStream(c.stream);
        // A chunk with two owners would be written or deleted twice, so the save and the second
        // round trip test ownership as well as content.
        ASSERT_TRUE(saved.has_value()) << c.name;
        EXPECT_EQ(ReloadScoreStream(*saved), saved) << c.name;
    }
}

TEST(VoiceRecordsTest, HiddenRestSavesOneAndBuilderScoresRoundTrip)
{
    // The last argument is the hidden flag, here 5. Any value but 0 hides the rest, yet the model
    // keeps only a yes or no, so the save writes 1 and this stream does not come back byte for
    // byte.
    const Bytes stream = ZAZStreamBuilder()
                             .Header()
                             .Record(ZAZTag("vert"), 1, VertBody({2, 0, 0, 0}))
                             .Record(ZAZTag("rest"), 2, RestBody(1, 0, 4, 0, 5))
                             .Get();
    auto grid = LoadGrid(stream);
    EXPECT_TRUE(FindEvent(*grid)->GetVoiceChunk(0)->IsHidden());
    const auto saved = ReloadScoreStream(stream);
    ASSERT_TRUE(saved.has_value());
    const Bytes expected = ZAZStreamBuilder()
                               .Header()
                               .Record(ZAZTag("vert"), 1, VertBody({2, 0, 0, 0}))
                               .Record(ZAZTag("rest"), 2, RestBody(1, 0, 4, 0, 1))
                               .Get();
    EXPECT_EQ(*saved, expected);

    // A measure of chords, rests, dots, voices, a grace and lyrics, written by the grid.
    vq::test::ScoreBuilder score(2, 2);
    // The first two chords stand at position 0 in voices 0 and 1, so they share one event.
    score.Chord(0, 0, 0, 0, 4, 1, {0x88000, 0x88004});
    score.Chord(0, 0, 0, 1, 3, 0, {0x87FFE});
    score.Chord(0, 0, 9000, 0, 6, 0, {0x88002}, vq::kGraceAcciaccatura);
    score.Rest(0, 0, 12000, 0, 5, 2);
    score.Rest(1, 1, 0, 0, 2);
    score.Lyric(0, 0, 0, 0, "Hal", '-').Lyric(0, 0, 12000, 1, "lo");
    const auto first = ReloadScoreStream(score.Save());
    ASSERT_TRUE(first.has_value());
    // The builder's stream is not compared with the first save. What counts is that a stream
    // written after loading is stable.
    EXPECT_EQ(ReloadScoreStream(*first), first);
    auto loaded = LoadGrid(*first);
    ASSERT_TRUE(loaded->IsValid());
    // The events of the first measure stand at 0, 9000 and 12000. The count of 3 shows that the
    // two voices at 0 were not split on loading and that the grace chord has its own event.
    EXPECT_EQ(loaded->manager->GetSystemRef(0)->GetMeasureRef(0)->GetNumVEs(), 3);
}

TEST(VoiceRecordsTest, VisitingEventsStandInTheNeighbourMeasureAndAreNeverSaved)
{
    vq::test::ScoreBuilder score(2, 1);
    score.Chord(1, 0, 4000, 0, 4, 0, {0x200002});
    score.Chord(0, 0, 2000, 0, 4, 0, {0x88000});
    const Bytes before = score.Save();
    CVerticalEventChunk* pLower = score.Event(1, 0, 4000);
    CVerticalEventChunk* pUpper = score.Event(0, 0, 2000);

    vq::CVisitingVe* pVisiting = pLower->GetVisitingVe(vq::CVisitingVe::kStaffAbove, false);
    ASSERT_NE(pVisiting, nullptr);
    EXPECT_EQ(pVisiting->GetParentMeasureObject(), score.Measure(0, 0));
    EXPECT_EQ(pVisiting->GetLogicalPos(), 4000);
    // Asking again gives the same object, so repeated calls do not fill the neighbour measure with
    // copies.
    EXPECT_EQ(pLower->GetVisitingVe(vq::CVisitingVe::kStaffAbove, false), pVisiting);
    EXPECT_EQ(pLower->GetVisitingVe(vq::CVisitingVe::kStaffOwn, false), nullptr);
    EXPECT_EQ(score.Save(), before);

    // The top staff has nothing above it, yet the id is taken.
    const uint32_t counter = score.Generator().GetCounter();
    // The counter moves by one although nothing is made. Code that compares ids or counters around
    // this call has to allow for that.
    EXPECT_EQ(pUpper->GetVisitingVe(vq::CVisitingVe::kStaffAbove, false), nullptr);
    EXPECT_EQ(score.Generator().GetCounter(), counter + 1);

    // The stand-in goes with its home.
    score.Measure(1, 0)->RemoveChunk(pLower, true, nullptr);
    for (vq::CMeasureChunk* pChunk : score.Measure(0, 0)->GetChunks())
        EXPECT_NE(pChunk->GetTag(), vq::CVisitingVe::kTag);
    EXPECT_NE(score.Event(0, 0, 2000)->GetVisitingVe(vq::CVisitingVe::kStaffBelow, false), nullptr);
}

TEST(VoiceRecordsTest, ANoteWrittenOnTheStaffBelowSoundsUnderItsClefOnceLoaded)
{
    vq::test::ScoreBuilder score(2, 1);
    // Each staff gets its own clef, so the pitch of a note shows which staff's clef was used.
    score.Clef(0, 0, vq::CLEF_TREBLE).Clef(1, 0, vq::CLEF_BASS);
    // F3: six steps above the bass clef's bottom line, written from the treble staff.
    CStemChunk* pStem = score.Chord(0, 0, 2000, 0, 5, 0, {0x18006});
    pStem->GetVE()->GetVisitingVe(vq::CVisitingVe::kStaffBelow, true);
    constexpr int kF3 = 53;
    // The bass clef's bottom line is G2, and six steps up from it is F3, which is MIDI 53.
    EXPECT_EQ(pStem->GetFirstNote()->GetMidiPitch(false), kF3);

    auto loaded = LoadGrid(score.Save());
    ASSERT_TRUE(loaded->IsValid());
    const vq::CMeasure* pMeasure = loaded->manager->GetSystemRef(0)->GetMeasureRef(0);
    // The measure has a single chord, so the last note found is the one looked for. The null test
    // after the loop catches a chord that was lost on loading.
    const CNoteChunk* pNote = nullptr;
    for (vq::CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
            if (auto* pLoaded = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)))
                pNote = pLoaded->GetFirstNote();
    }
    ASSERT_NE(pNote, nullptr);
    // Under the treble clef the same step would be D5.
    EXPECT_EQ(pNote->GetMidiPitch(false), kF3);
}

// A file opens as the program reads it: the notes of the middle staff written on the treble
// staves above and below it get their events' stand-ins there and sound under those clefs.
TEST(VoiceRecordsTest, AnOpenedFileGivesNotesOnTheStavesAboveAndBelowTheirStandIns)
{
    // This is four steps above the bottom line. Under the treble clef that is E4 plus four steps,
    // or B4, which is MIDI 71.
    constexpr uint32_t kMiddleLine = 0x8004;
    constexpr int kB4 = 71;
    vq::test::WholeScoreBuilder whole;
    vq::test::ScoreBuilder& score = whole.AddPart(3, 1);
    score.Time(0, 4, 4).Clef(0, 0, vq::CLEF_TREBLE).Clef(1, 0, vq::CLEF_BASS).Clef(2, 0, vq::CLEF_TREBLE);
    const uint32_t sides[] = {vq::CVisitingVe::kStaffOwn, vq::CVisitingVe::kStaffAbove, vq::CVisitingVe::kStaffBelow,
                              vq::CVisitingVe::kStaffOwn};
    for (int beat = 0; beat < 4; ++beat) {
        const int32_t at = 1000 + beat * 8000;
        score.Chord(0, 0, at, 0, CDurationChunk::kQuarter, 0, {vq::CVisitingVe::kStaffOwn | kMiddleLine});
        score.Chord(2, 0, at, 0, CDurationChunk::kQuarter, 0, {vq::CVisitingVe::kStaffOwn | kMiddleLine});
        CStemChunk* pStem = score.Chord(1, 0, at, 0, CDurationChunk::kQuarter, 0, {sides[beat] | kMiddleLine});
        if (sides[beat] != vq::CVisitingVe::kStaffOwn)
            pStem->GetVE()->GetVisitingVe(sides[beat], true);
    }

    const vq::test::LoadedScore loaded = vq::test::LoadScore(whole.Save());
    ASSERT_TRUE(loaded.bLoaded);
    const vq::CSystem* pSystem = loaded.score->GetParts().front()->GetSystemManager()->GetSystemRef(0);
    int nVisiting = 0;
    for (vq::CMeasureChunk* pChunk : pSystem->GetMeasureRef(1)->GetChunks()) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        const auto* pStem = pVE ? dynamic_cast<const CStemChunk*>(pVE->GetVoiceChunk(0)) : nullptr;
        // Other chunks, such as the clef, fail the cast and are passed over, as are the two chords
        // written on their own staff.
        if (pStem && pStem->GetFirstNote()->GetStaffSide() != vq::CVisitingVe::kStaffOwn) {
            ++nVisiting;
            // Under the bass clef the middle line would be D3.
            EXPECT_EQ(pStem->GetFirstNote()->GetMidiPitch(false), kB4)
                << "side " << pStem->GetFirstNote()->GetStaffSide();
        }
    }
    // Without this count the test would pass if loading had moved every note to its own staff, as
    // the pitch check in the loop would then never run.
    EXPECT_EQ(nVisiting, 2);
    // One stand-in above, one below, none on the middle staff itself.
    for (const auto& [row, expected] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 1}}) {
        int nStandIns = 0;
        for (vq::CMeasureChunk* pChunk : pSystem->GetMeasureRef(row)->GetChunks())
            nStandIns += pChunk->GetTag() == vq::CVisitingVe::kTag ? 1 : 0;
        EXPECT_EQ(nStandIns, expected) << "staff " << row;
    }
}

} // namespace
