// Beams, tuplets, slurs and ties: their records round trip, damaged records load sound, and the
// arithmetic of their timing and shapes.

#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Support/CorpusFile.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

using vq::CBeamChunk;
using vq::CBeamChunkData;
using vq::CDurationChunk;
using vq::CLongChunkData;
using vq::CNoteChunk;
using vq::CSlurChunkData;
using vq::CStemChunk;
using vq::CTieChunkData;
using vq::CTupletChunkData;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::LoadGrid;
using vq::test::ReloadScoreStream;
using vq::test::ScoreBuilder;

constexpr uint32_t kNote = 0x88004;
constexpr size_t kRecordHeader = 10;

// The offset of the n-th record with the tag, npos when there is none.
size_t FindRecord(const Bytes& bytes, uint32_t tag, int nOccurrence)
{
    const Bytes pattern{static_cast<uint8_t>(tag >> 24), static_cast<uint8_t>(tag >> 16),
                        static_cast<uint8_t>(tag >> 8), static_cast<uint8_t>(tag)};
    auto it = bytes.begin();
    for (int n = 0;; ++n) {
        it = std::search(it, bytes.end(), pattern.begin(), pattern.end());
        if (it == bytes.end())
            return std::string::npos;
        if (n == nOccurrence)
            return static_cast<size_t>(it - bytes.begin());
        ++it;
    }
}

// Replaces the first run of `from` inside the n-th record of the tag.
void ReplaceInRecord(Bytes& bytes, uint32_t tag, int nOccurrence, const Bytes& from, const Bytes& to)
{
    const size_t start = FindRecord(bytes, tag, nOccurrence);
    ASSERT_NE(start, std::string::npos);
    const size_t length = (bytes[start + 4] << 8) | bytes[start + 5];
    const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(start + length);
    const auto found =
        std::search(bytes.begin() + static_cast<std::ptrdiff_t>(start + kRecordHeader), end, from.begin(), from.end());
    ASSERT_NE(found, end);
    std::copy(to.begin(), to.end(), found);
}

Bytes Id(uint32_t id)
{
    return {static_cast<uint8_t>(id >> 24), static_cast<uint8_t>(id >> 16), static_cast<uint8_t>(id >> 8),
            static_cast<uint8_t>(id)};
}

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

CDurationChunk* ChunkAt(const vq::test::LoadedGrid& grid, int nColumn, int32_t nPosition)
{
    for (auto* chunk : grid.manager->GetSystemRef(nColumn)->GetMeasureRef(0)->GetChunks()) {
        auto* ve = dynamic_cast<vq::CVerticalEventChunk*>(chunk);
        if (ve && ve->GetLogicalPos() == nPosition)
            return ve->GetVoiceChunk(0);
    }
    return nullptr;
}

// Eighths at 1000 and 2000 and an eighth rest at 3000 in the first measure, a sixteenth at 1000
// and an eighth at 2000 in the second.
struct Score
{
    ScoreBuilder score{1, 3};
    CStemChunk* a = score.Chord(0, 0, 1000, 0, 5, 0, {kNote});
    CStemChunk* b = score.Chord(0, 0, 2000, 0, 5, 0, {kNote});
    vq::CRestChunk* r = score.Rest(0, 0, 3000, 0, 5);
    CStemChunk* c = score.Chord(0, 1, 1000, 0, 6, 0, {kNote});
    CStemChunk* d = score.Chord(0, 1, 2000, 0, 5, 0, {kNote});
};

TEST(SpanRecordsTest, AllFourKindsRoundTripByteIdenticalAndKeepTheirLinks)
{
    Score s;
    s.score.Beam(0, {s.c, s.r, s.a, s.b});
    s.score.Tuplet(0, 0, 500, 0, 3500);
    s.score.Slur(0, 0, 500, 1, 1500);
    s.score.Tie(0, s.b->GetFirstNote(), s.c->GetFirstNote());
    EXPECT_EQ(s.a->GetLogTimeDur(true), 14336);

    const auto first = ReloadScoreStream(s.score.Save());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(ReloadScoreStream(*first), first);
    auto grid = LoadGrid(*first);
    ASSERT_TRUE(grid->IsValid());

    const auto beams = SpansOf<CBeamChunkData>(*grid);
    ASSERT_EQ(beams.size(), 1u);
    // The rest stays a member across the reload, in staff order.
    const std::vector<CDurationChunk*> members{ChunkAt(*grid, 0, 1000), ChunkAt(*grid, 0, 2000),
                                               ChunkAt(*grid, 0, 3000), ChunkAt(*grid, 1, 1000)};
    EXPECT_EQ(beams[0]->GetStems(), members);
    EXPECT_EQ(beams[0]->GetPieces().size(), 2u);

    const auto tuplets = SpansOf<CTupletChunkData>(*grid);
    ASSERT_EQ(tuplets.size(), 1u);
    EXPECT_EQ(tuplets[0]->GetStems().size(), 3u);
    EXPECT_EQ(members[0]->GetLogTimeDur(true), 14336);
    EXPECT_EQ(members[2]->GetTimePos() - members[0]->GetTimePos(), 2 * 14336);

    const auto slurs = SpansOf<CSlurChunkData>(*grid);
    ASSERT_EQ(slurs.size(), 1u);
    EXPECT_EQ(slurs[0]->GetStems().size(), 3u);
    EXPECT_EQ(slurs[0]->GetEndEnd()->GetLogicalPos(), 1001);

    const auto ties = SpansOf<CTieChunkData>(*grid);
    ASSERT_EQ(ties.size(), 1u);
    const auto* begin = static_cast<CStemChunk*>(members[1])->GetFirstNote();
    EXPECT_EQ(ties[0]->GetBeginNote(), begin);
    EXPECT_EQ(begin->GetNextTiedNote(), static_cast<CStemChunk*>(members[3])->GetFirstNote());
    EXPECT_EQ(ties[0]->GetPieces().size(), 2u);
}

TEST(SpanRecordsTest, DamagedRecordsLoadSound)
{
    // A beamed rest that goes leaves a beam without it.
    {
        Score s;
        s.score.Beam(0, {s.a, s.b, s.r});
        const auto saved = ReloadScoreStream(s.score.Save());
        ASSERT_TRUE(saved.has_value());
        auto grid = LoadGrid(*saved);
        CDurationChunk* rest = ChunkAt(*grid, 0, 3000);
        CBeamChunkData* beam = SpansOf<CBeamChunkData>(*grid).at(0);
        ASSERT_EQ(beam->GetNumStems(), 3u);
        // The load's list forgets the rest before it goes.
        grid->loaded.list.Remove(rest);
        rest->RemoveSelf(true);
        EXPECT_EQ(beam->GetNumStems(), 2u);
        for (const CBeamChunk* piece : beam->GetPieces())
            EXPECT_EQ(std::count(piece->GetStems().begin(), piece->GetStems().end(), rest), 0);
    }
    // A stem listed by two beams and a chunk listed twice join one beam once.
    {
        Score s;
        s.score.Beam(0, {s.a, s.b});
        s.score.Beam(0, {s.c, s.d});
        Bytes stream = s.score.Save();
        ReplaceInRecord(stream, CBeamChunkData::kTag, 1, Id(s.c->GetID()), Id(s.b->GetID()));
        ReplaceInRecord(stream, CBeamChunkData::kTag, 0, Id(s.b->GetID()), Id(s.a->GetID()));
        const auto saved = ReloadScoreStream(stream);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(ReloadScoreStream(*saved), saved);
        auto grid = LoadGrid(*saved);
        const auto beams = SpansOf<CBeamChunkData>(*grid);
        ASSERT_EQ(beams.size(), 2u);
        EXPECT_EQ(beams[0]->GetStems(), std::vector<CDurationChunk*>{ChunkAt(*grid, 0, 1000)});
        EXPECT_EQ(beams[1]->GetStems(), std::vector<CDurationChunk*>{ChunkAt(*grid, 1, 2000)});
        EXPECT_EQ(ChunkAt(*grid, 0, 2000)->GetBeam(), nullptr);
    }
    // Tuplet counts of 0 read as 1 and voices past the four slots as all voices.
    {
        Score s;
        s.score.Tuplet(0, 0, 500, 0, 3500);
        Bytes stream = s.score.Save();
        ReplaceInRecord(stream, CTupletChunkData::kTag, 0, {0xFF, 0, 2, 0, 3}, {7, 0, 2, 0, 0});
        const auto saved = ReloadScoreStream(stream);
        ASSERT_TRUE(saved.has_value());
        auto grid = LoadGrid(*saved);
        const CTupletChunkData* tuplet = SpansOf<CTupletChunkData>(*grid).at(0);
        EXPECT_EQ(tuplet->GetActual(), 1);
        EXPECT_EQ(tuplet->GetVoice(), -1);
        EXPECT_EQ(ChunkAt(*grid, 0, 1000)->GetLogTimeDur(true), 2 * 21504);
        EXPECT_EQ(ChunkAt(*grid, 0, 2000)->GetTimePos(), 2 * 21504);
    }
    // Ties that loop (to the same note, or there and back) drop out with their links.
    {
        Score s;
        CNoteChunk* noteA = s.a->GetFirstNote();
        CNoteChunk* noteB = s.b->GetFirstNote();
        s.score.Tie(0, noteA, noteB);
        s.score.Tie(0, noteB, noteA);
        s.score.Tie(0, s.c->GetFirstNote(), s.c->GetFirstNote());
        s.score.Tie(0, s.d->GetFirstNote(), s.c->GetFirstNote());
        const auto saved = ReloadScoreStream(s.score.Save());
        ASSERT_TRUE(saved.has_value());
        auto grid = LoadGrid(*saved);
        // The last tie took the self-tied note's incoming link: it alone is sound.
        const auto ties = SpansOf<CTieChunkData>(*grid);
        ASSERT_EQ(ties.size(), 1u);
        const CNoteChunk* noteC = static_cast<CStemChunk*>(ChunkAt(*grid, 1, 1000))->GetFirstNote();
        EXPECT_EQ(ties[0]->GetEndNote(), noteC);
        EXPECT_EQ(noteC->GetTie(1), nullptr);
        for (const int position : {1000, 2000}) {
            const CNoteChunk* note = static_cast<CStemChunk*>(ChunkAt(*grid, 0, position))->GetFirstNote();
            EXPECT_EQ(note->GetTie(0), nullptr) << position;
            EXPECT_EQ(note->GetTie(1), nullptr) << position;
        }
        EXPECT_EQ(ReloadScoreStream(*saved), saved);
    }
}

TEST(SpanRecordsTest, OlderTupletRecordsKeepVoiceAndHeightDefaults)
{
    for (const int version : {513, 523}) {
        vq::CZAZSaver raw(vq::CString(""));
        for (uint32_t value : {0u, 0u, 0u})
            raw.AddNumber(value);
        raw.AddNumber(static_cast<uint8_t>(0));
        raw.AddNumber(static_cast<uint16_t>(4));
        raw.AddNumber(static_cast<uint16_t>(5));
        // Strings of these versions carry no encoding byte.
        raw.AddNumber(static_cast<uint16_t>(1));
        raw.AddNumber(static_cast<uint8_t>('5'));
        if (version >= CTupletChunkData::kHeightsVersion) {
            raw.AddNumber(static_cast<int32_t>(0x08800000));
            raw.AddNumber(static_cast<int32_t>(0x08800100));
        }
        const Bytes record = raw.CopyBuffer();
        auto loader = vq::test::MakeLoader(record, version);
        loader->SetRecordEnd(record.size());
        CTupletChunkData tuplet(1);
        tuplet.Load(*loader);
        EXPECT_FALSE(loader->HasFailed()) << version;
        EXPECT_EQ(tuplet.GetVoice(), -1) << version;
        EXPECT_EQ(tuplet.GetActual(), 5) << version;
        EXPECT_EQ(tuplet.GetNormal(), 4) << version;
        EXPECT_EQ(tuplet.GetParam(0), version >= 514 ? 0x08800000 : CTupletChunkData::kDefaultHeight) << version;
    }
}

TEST(SpanRecordsTest, TupletTextsAndCounts)
{
    struct Case
    {
        int first;
        int second;
        const char* text;
    } const texts[] = {{3, 2, "2"}, {2, 3, "3"}, {4, 7, "7"}, {5, 3, "3:5"}, {2, 2, "2:2"}};
    for (const Case& c : texts)
        EXPECT_STREQ(CTupletChunkData::GetStringFor(c.first, c.second).GetString(), c.text) << c.text;

    CTupletChunkData tuplet(1);
    tuplet.SetStringNumber(8);
    EXPECT_EQ(tuplet.GetActual(), 8);
    EXPECT_EQ(tuplet.GetNormal(), 12);
    for (int n : {1, 11}) {
        tuplet.SetStringNumber(n);
        EXPECT_EQ(tuplet.GetActual(), 8) << n;
    }
    // Three eighths in a beam under a triplet: one beam, eighth notes, as MusicXML shows them.
    {
        Score s;
        CTupletChunkData* triplet = s.score.Tuplet(0, 0, 500, 0, 3500);
        CBeamChunkData* beam = s.score.Beam(0, {s.a, s.b});
        CBeamChunkData* found = beam;
        EXPECT_FALSE(triplet->IsSingleBeamTuplet(false, &found));
        EXPECT_EQ(found, nullptr);
        EXPECT_TRUE(triplet->IsSingleBeamTuplet(true, &found));
        EXPECT_EQ(found, beam);
        int type = 0;
        int dots = -1;
        ASSERT_TRUE(triplet->InferTupletType(12, type, dots));
        EXPECT_EQ(type, 5);
        EXPECT_EQ(dots, 0);
        EXPECT_EQ(triplet->CreateDurationDataString().GetNumEndingRests(), 1);
        EXPECT_EQ(triplet->CreateDurationDataString().GetString().GetLength(), 6);
    }

    // A member that leaves plays its written length again.
    Score s;
    CTupletChunkData* group = s.score.Tuplet(0, 0, 500, 0, 3500);
    group->GetEndEnd()->MoveTo(nullptr, 600);
    group->Reassociate();
    EXPECT_TRUE(group->GetStems().empty());
    EXPECT_EQ(s.r->GetTimePos(), 2 * 21504);

    EXPECT_FALSE(tuplet.SetData(0, 2, vq::CString("0")));
    EXPECT_EQ(tuplet.GetActual(), 8);
    // 64-bit scaling: a breve in a 65535:1 group neither overflows nor divides by zero.
    EXPECT_EQ(CDurationChunk::ApplyTupletFactors(CDurationChunk::kTicksPerBreve, {{65535, 65535}, {1, 2}}),
              CDurationChunk::kTicksPerBreve / 2);
}

TEST(SpanRecordsTest, BeamLinesAndHooks)
{
    // A sixteenth then an eighth: one line joins them, the sixteenth's second is a right hook.
    ScoreBuilder score(1, 3);
    auto* sixteenth = score.Chord(0, 0, 1000, 0, 6, 0, {kNote});
    auto* eighth = score.Chord(0, 0, 2000, 0, 5, 0, {kNote});
    auto* last = score.Chord(0, 2, 1000, 0, 6, 0, {kNote});
    CBeamChunkData* beam = score.Beam(0, {sixteenth, eighth, last});
    ASSERT_EQ(beam->GetPieces().size(), 3u);
    const auto& records = beam->GetPieces()[0]->GetDrawRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].left, 0);
    EXPECT_EQ(records[1].right, 2);
    EXPECT_EQ(records[2].left, 1);
    // The middle measure has no stem: its lines run across at the smaller count.
    const auto& middle = beam->GetPieces()[1]->GetDrawRecords();
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(std::min(middle.front().right, middle.back().left), 1);

    // With half-beam direction 0 after an earlier stem, the hook goes left.
    auto* second = score.Chord(0, 1, 1000, 0, 6, 0, {kNote});
    second->SetHalfBeamDirection(0);
    last->SetDurationDirect(5);
    beam->AssociateDirect(second);
    beam->RecalculateSelf();
    const auto& hooked = beam->GetPieces()[1]->GetDrawRecords();
    EXPECT_EQ(hooked[1].left, 2);

    int left = 0;
    int right = 0;
    eighth->GetLeftRightBeams(left, right, false);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    sixteenth->GetLeftRightBeams(left, right, false);
    EXPECT_EQ(left, 0);

    // Breaking after a stem moves the rest to a new beam; joining brings them back.
    CBeamChunkData* split = beam->BreakBeamAfterStem(nullptr, eighth);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(beam->GetStems(), (std::vector<CDurationChunk*>{sixteenth, eighth}));
    EXPECT_EQ(split->GetStems(), (std::vector<CDurationChunk*>{second, last}));
    EXPECT_EQ(last->GetBeam(), split);
    EXPECT_EQ(beam->BreakBeamAfterStem(nullptr, eighth), nullptr);
    beam->JoinBeamWith(nullptr, split);
    EXPECT_EQ(beam->GetNumStems(), 4u);
    EXPECT_EQ(score.Staff(0)->GetLongSymbols().size(), 1u);

    // A beam over two staves goes; a tie whose notes moved to another staff follows them.
    ScoreBuilder two(2, 1);
    auto* upper = two.Chord(0, 0, 1000, 0, 5, 0, {kNote});
    auto* lower = two.Chord(1, 0, 2000, 0, 5, 0, {kNote});
    auto* lowerNext = two.Chord(1, 0, 3000, 0, 5, 0, {kNote});
    two.Beam(0, {upper, lower})->CorrectStaffAttachment(nullptr);
    EXPECT_TRUE(two.Staff(0)->GetLongSymbols().empty());
    EXPECT_EQ(upper->GetBeam(), nullptr);
    CTieChunkData* moved = two.Tie(0, lower->GetFirstNote(), lowerNext->GetFirstNote());
    moved->CorrectStaffAttachment(nullptr);
    EXPECT_EQ(moved->GetStaffObject(), two.Staff(1));
    EXPECT_EQ(moved->GetPieces().size(), 1u);
    EXPECT_EQ(two.Staff(1)->GetLongSymbols().size(), 1u);
    EXPECT_TRUE(two.Staff(0)->GetLongSymbols().empty());

    // A beam whose stems stand at one x keeps a total length of 1.
    ScoreBuilder single(1, 1);
    auto* one = single.Chord(0, 0, 1000, 0, 5, 0, {kNote});
    EXPECT_EQ(single.Beam(0, {one})->GetTotalLength(), 1);
}

TEST(SpanRecordsTest, SlurAndTieBends)
{
    CSlurChunkData slur(1);
    struct Case
    {
        int32_t end;
        int32_t bend1;
        int32_t bend2;
    } const slopes[] = {{0x08800000 + 511, 512, 512}, {0x08800000 + 512, 384, 375}, {0x08800000 - 512, 375, 384}};
    for (const Case& c : slopes) {
        slur.SetPointDirect(0, {0, 0x08800000});
        slur.SetPointDirect(1, {600, 375});
        slur.SetPointDirect(2, {600, 375});
        slur.SetPointDirect(3, {0, c.end});
        slur.OptimizeShape(nullptr);
        EXPECT_EQ(slur.GetPoint(1).y, c.bend1) << c.end;
        EXPECT_EQ(slur.GetPoint(2).y, c.bend2) << c.end;
    }
    slur.MoveControlHandle(1, 0, 0x08800000 + 100);
    EXPECT_EQ(slur.GetPoint(1).y, 256);
    slur.MoveControlHandle(1, 0, 0x08800000);
    EXPECT_EQ(slur.GetPoint(1).y, -256);

    constexpr int32_t a = 40;
    const std::pair<int32_t, int32_t> bends[] = {{a - 1, 48},  {a, 128},      {4 * a, 256},
                                                 {8 * a, 256}, {16 * a, 512}, {16 * a + 1, 768}};
    for (auto [length, bend] : bends)
        EXPECT_EQ(CTieChunkData::CalculateBend(a, length), bend) << length;
    CTieChunkData tie(1);
    EXPECT_EQ(tie.CalculateDeltaY(a, a), -128);
}

} // namespace

namespace {

TEST(SpanRecordsTest, TiesAndBeamsInTimeAndPitch)
{
    // A tie chain sounds the pitch of its first note, whatever the later notes' own pitch says.
    ScoreBuilder score(1, 2);
    score.Clef(0, 0, vq::CLEF_TREBLE).Clef(0, 1, vq::CLEF_TREBLE);
    CNoteChunk* first = score.Chord(0, 0, 1000, 0, 4, 0, {kNote})->GetFirstNote();
    CNoteChunk* second = score.Chord(0, 0, 2000, 0, 4, 0, {kNote + 1})->GetFirstNote();
    CNoteChunk* third = score.Chord(0, 1, 1000, 0, 4, 0, {kNote + 2})->GetFirstNote();
    CTieChunkData* tie = score.Tie(0, first, second);
    score.Tie(0, second, third);
    EXPECT_EQ(third->GetMidiPitch(false), first->GetMidiPitch(false));
    EXPECT_NE(third->GetMidiPitch(true), first->GetMidiPitch(true));
    EXPECT_TRUE(tie->IsOnTie(third, 0));
    EXPECT_TRUE(tie->IsOnTie(third, 1));
    EXPECT_FALSE(tie->IsOnTie(third, -1));
    EXPECT_EQ(tie->GetPieces().size(), 1u);
    // A tied note past the barline keeps the sharp of the note it continues.
    CNoteChunk* sharp = score.Chord(0, 0, 3000, 1, 4, 0, {kNote})->GetFirstNote();
    sharp->SetParamDirect(CNoteChunk::kParamAccidental, 0x80);
    CNoteChunk* held = score.Chord(0, 1, 2000, 1, 4, 0, {kNote})->GetFirstNote();
    score.Tie(0, sharp, held);
    const auto saved = ReloadScoreStream(score.Save());
    ASSERT_TRUE(saved.has_value());
    auto grid = LoadGrid(*saved);
    const auto* reloaded = grid->manager->GetSystemRef(1)->GetMeasureRef(0);
    const CNoteChunk* heldAgain = nullptr;
    for (auto* chunk : reloaded->GetChunks()) {
        auto* ve = dynamic_cast<vq::CVerticalEventChunk*>(chunk);
        if (ve && ve->GetLogicalPos() == 2000 && ve->GetVoiceChunk(1))
            heldAgain = static_cast<CStemChunk*>(ve->GetVoiceChunk(1))->GetFirstNote();
    }
    ASSERT_NE(heldAgain, nullptr);
    EXPECT_NE(heldAgain->GetMusicAccidental(), 0);
    EXPECT_EQ(heldAgain->GetMusicAccidental(), sharp->GetMusicAccidental());
    // A new pitch runs along the chain unless asked for the one note alone.
    second->SetPitch(nullptr, kNote + 3, false);
    for (const CNoteChunk* note : {first, second, third})
        EXPECT_EQ(note->GetPosition(), kNote + 3u);
    third->SetPitch(nullptr, kNote, true);
    EXPECT_EQ(second->GetPosition(), kNote + 3u);
    EXPECT_EQ(third->GetPosition(), kNote);

    // Three beamed sixteenth appoggiaturas before the first note take their turns in beam order
    // and push the note by their three lengths.
    ScoreBuilder graces(1, 1);
    std::vector<CStemChunk*> group;
    for (int32_t position : {10, 20, 30})
        group.push_back(graces.Chord(0, 0, position, 0, 6, 0, {kNote}, vq::kGraceAppoggiatura));
    graces.Chord(0, 0, 1000, 0, 4, 0, {kNote});
    graces.Beam(0, {group[0], group[1], group[2]});
    vq::CMeasure* measure = graces.Measure(0, 0);
    measure->SetupTimePositions(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(group[static_cast<size_t>(i)]->GetVE()->GetTimePos(), i * 3584) << i;
    const auto* main = graces.Event(0, 0, 1000);
    EXPECT_EQ(main->GetTimePos(), 10752);
    EXPECT_EQ(main->GetGraceTimeTaken(), 10752);
}

} // namespace

namespace {

TEST(SpanRecordsTest, BracketSlurAndTieGeometry)
{
    // A bracket whose heights sum to exactly the limit counts as high and goes above.
    Score s;
    CTupletChunkData* tuplet = s.score.Tuplet(0, 0, 500, 0, 2500);
    tuplet->SetParamDirect(0, 0x08800401);
    tuplet->SetParamDirect(1, 0x08800401);
    tuplet->GetPitchesFromStems(nullptr);
    EXPECT_EQ(tuplet->GetParam(0), 0x08800e00);
    tuplet->SetParamDirect(0, 0x08800401);
    tuplet->SetParamDirect(1, 0x08800400);
    tuplet->GetPitchesFromStems(nullptr);
    EXPECT_EQ(tuplet->GetParam(1), 0x087ffa00);

    // Control points that would cross meet at their middle, inside the ends.
    CSlurChunkData* slur = s.score.Slur(0, 0, 500, 0, 1500);
    ASSERT_EQ(slur->GetPieces().size(), 1u);
    const auto points = slur->GetPieces()[0]->CalculateControllPoints(100, 300, 40, true);
    EXPECT_EQ(points[1].x, points[2].x);
    EXPECT_EQ(points[1].x, 200);
    EXPECT_EQ(points[0].x, 100);
    EXPECT_EQ(points[3].x, 300);
    // A damaged slur's bend at the ends of the int range keeps its points at those ends.
    const vq::CArcPoint bend = slur->GetPoint(1);
    slur->SetPointDirect(1, {INT_MIN, INT_MAX});
    const auto far = slur->GetPieces()[0]->CalculateControllPoints(INT_MIN, INT_MAX, 40, false);
    EXPECT_EQ(far[1].x, INT_MIN);
    EXPECT_EQ(far[1].y, INT_MAX);
    EXPECT_EQ(far[0].x, INT_MIN);
    slur->SetPointDirect(1, bend);

    // Placed from its stems: two steps beyond the notes, or a step past the stem on its side,
    // bent away from them.
    slur->GetPositionFromStems(nullptr, true);
    ASSERT_NE(slur->GetFirstStem(), nullptr);
    ASSERT_TRUE(slur->GetFirstStem()->IsStemDown());
    EXPECT_EQ(slur->GetBeginHeight(), slur->GetFirstStem()->GetDownEnd(false) - 256);
    EXPECT_EQ(slur->GetPoint(1).y, -512);
    slur->GetPositionFromStems(nullptr, false);
    EXPECT_EQ(slur->GetEndHeight(), static_cast<int32_t>(kNote * 256) + 512);
    EXPECT_EQ(slur->GetPoint(2).y, 512);

    // A tie across a line break: the first arc runs to the line's end, the second starts half a
    // line distance before the end of the begin zone, neither with the inset at the break.
    CTieChunkData* tie = s.score.Tie(0, s.b->GetFirstNote(), s.c->GetFirstNote());
    ASSERT_EQ(tie->GetPieces().size(), 2u);
    vq::CTieChunk::LinePlace end{100, 1000, 1000, 40, 40, 40, 50, 0, 0, 900};
    vq::CTieChunk::LinePlace start{0, 300, 1000, 40, 40, 40, 50, 0, 0, 300};
    const auto first = tie->GetPieces()[0]->CalculateDrawingPoints(end);
    const auto second = tie->GetPieces()[1]->CalculateDrawingPoints(start);
    EXPECT_EQ(first[0].x, 100 + static_cast<int32_t>(tie->GetBeginInset() * 40));
    EXPECT_EQ(first[3].x, 1000);
    EXPECT_EQ(second[0].x, 30);
    EXPECT_EQ(second[3].x, 300 - static_cast<int32_t>(tie->GetEndInset() * 40));
    EXPECT_EQ(second[1].y - second[0].y, tie->CalculateDeltaY(40, 270));
}

} // namespace

namespace {

using vq::test::CorpusFile;

TEST(SpanRecordsTest, CorpusScoresLoadAsTheirNamesSay)
{
    struct Case
    {
        const char* file;
        bool valid;
        size_t spans;
    } const cases[] = {
        {"spans-valid.zaz", true, 4},
        {"spans-beams-naming-a-stem-twice.zaz", true, 2},
        {"spans-tuplet-actual-0-voice-7.zaz", true, 1},
        {"spans-tie-cycles.zaz", true, 0},
        {"spans-slur-record-cut-short.zaz", false, 0},
    };
    for (const Case& c : cases) {
        const Bytes stream = CorpusFile(c.file);
        ASSERT_FALSE(stream.empty()) << c.file;
        auto grid = LoadGrid(stream);
        EXPECT_EQ(grid->IsValid(), c.valid) << c.file;
        if (c.valid) {
            EXPECT_EQ(grid->manager->GetStaffRef(0)->GetLongSymbols().size(), c.spans) << c.file;
        }
    }
}

} // namespace
