// Glissandi: the record round trips with its notes' links, damaged links load without it, the
// line is drawn piece by piece, copy marks and the staff check.

#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vq::CGlissChunk;
using vq::CGlissChunkData;
using vq::CLongChunkData;
using vq::CNoteChunk;
using vq::CStemChunk;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::ScoreBuilder;

// Four bytes of tag, two of length and four of id stand before the fields of a record.
constexpr size_t kRecordHeader = 10;
// After the staff id, the two marker ids and the hidden byte.
constexpr size_t kBeginNoteField = kRecordHeader + 13;

// A quarter C at 1000 in the first measure and a quarter G at 1000 in the second, glissando
// between them across the barline.
struct Glide
{
    // The members are initialised in the order they are declared, and each initialiser uses the
    // ones before it. The score must stay first and the glissando last.
    ScoreBuilder score{2, 2};
    CStemChunk* from = score.Chord(0, 0, 1000, 0, 4, 0, {0x80000});
    CStemChunk* to = score.Chord(0, 1, 1000, 0, 4, 0, {0x80004});
    CGlissChunkData* glissando = score.Glissando(0, from->GetFirstNote(), to->GetFirstNote());
};

// Works on a manager, so the same search serves a score from the builder and a grid loaded from
// bytes.
std::vector<CGlissChunkData*> GlissandiOf(vq::CSystemManager& manager, int nRow)
{
    std::vector<CGlissChunkData*> found;
    for (CLongChunkData* pSpan : manager.GetStaffRef(nRow)->GetLongSymbols()) {
        if (auto* p = dynamic_cast<CGlissChunkData*>(pSpan))
            found.push_back(p);
    }
    return found;
}

// Returns the offset of the first place where the four tag bytes stand, highest byte first, or
// npos. It is a plain byte search that does not step from record to record. The offset is that of
// the record's header, so field offsets such as kBeginNoteField are added to it directly.
size_t FindRecord(const Bytes& bytes, uint32_t tag)
{
    const Bytes pattern{static_cast<uint8_t>(tag >> 24), static_cast<uint8_t>(tag >> 16),
                        static_cast<uint8_t>(tag >> 8), static_cast<uint8_t>(tag)};
    const auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return it == bytes.end() ? std::string::npos : static_cast<size_t>(it - bytes.begin());
}

TEST(GlissandoTest, AGlissandoOverABarlineHasTwoPiecesAndRoundTripsWithItsNotes)
{
    Glide g;
    ASSERT_NE(g.glissando, nullptr);
    EXPECT_EQ(g.glissando->GetPieces().size(), 2u);
    // Slot 1 of a note is the glissando that leaves it and slot 0 the one that arrives, so the
    // begin note is asked for 1 and the end note for 0.
    EXPECT_EQ(g.from->GetFirstNote()->GetGlissando(1), g.glissando);
    EXPECT_EQ(g.to->GetFirstNote()->GetGlissando(0), g.glissando);
    // The stream is compared from the first reload on: what was loaded and saved once must come
    // out the same when loaded and saved again.
    const auto first = vq::test::ReloadScoreStream(g.score.Save());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(vq::test::ReloadScoreStream(*first), first);

    auto grid = vq::test::LoadGrid(*first);
    ASSERT_TRUE(grid->IsValid());
    const auto loaded = GlissandiOf(*grid->manager, 0);
    // The notes in the loaded grid are new objects, so they are recognised by their pitch
    // positions and not by pointer.
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_NE(loaded[0]->GetBeginNote(), nullptr);
    EXPECT_EQ(loaded[0]->GetBeginNote()->GetPosition(), 0x80000u);
    EXPECT_EQ(loaded[0]->GetEndNote()->GetPosition(), 0x80004u);
    EXPECT_EQ(loaded[0]->GetEndNote()->GetGlissando(0), loaded[0]);
    EXPECT_EQ(loaded[0]->GetPieces().size(), 2u);
}

// Overwrites the two note ids inside a saved glissando record and loads the result. A glissando
// survives only if its begin note names it as leaving and its end note names it as arriving.
TEST(GlissandoTest, AGlissandoWhoseNotesDoNotNameItBackLoadsWithout)
{
    Glide g;
    const auto saved = vq::test::ReloadScoreStream(g.score.Save());
    ASSERT_TRUE(saved.has_value());
    const size_t at = FindRecord(*saved, ZAZTag("gli-"));
    ASSERT_NE(at, std::string::npos);
    // The two ids lie side by side, four bytes each: the begin note's at 23 to 26 from the start
    // of the record, the end note's at 27 to 30.
    const Bytes begin(saved->begin() + static_cast<std::ptrdiff_t>(at + kBeginNoteField),
                      saved->begin() + static_cast<std::ptrdiff_t>(at + kBeginNoteField + 4));
    const Bytes end(saved->begin() + static_cast<std::ptrdiff_t>(at + kBeginNoteField + 4),
                    saved->begin() + static_cast<std::ptrdiff_t>(at + kBeginNoteField + 8));
    struct Case
    {
        const char* name;
        Bytes beginNote;
        Bytes endNote;
        // Glissandi expected after loading. The first case writes back the bytes it found and
        // keeps its glissando, which shows that the patching itself does no harm. Swapped ends
        // name two real notes, but each in the wrong role, so that glissando goes.
        size_t glissandi;
    } const cases[] = {
        {"as saved", begin, end, 1},
        {"one note at both ends", begin, begin, 0},
        {"ends swapped", end, begin, 0},
        {"end names nothing", begin, Bytes{0, 0, 0, 0}, 0},
        {"end names the staff", begin, Bytes{0, 0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        // Each case patches a fresh copy, so no damage carries over to the next one.
        Bytes bytes = *saved;
        std::copy(c.beginNote.begin(), c.beginNote.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + kBeginNoteField));
        std::copy(c.endNote.begin(), c.endNote.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + kBeginNoteField + 4));
        auto grid = vq::test::LoadGrid(bytes);
        // A bad link costs the glissando only; the rest of the score must still load.
        ASSERT_TRUE(grid->IsValid()) << c.name;
        EXPECT_EQ(GlissandiOf(*grid->manager, 0).size(), c.glissandi) << c.name;
        // No note keeps a link to a glissando that is gone.
        const auto reloaded = vq::test::ReloadScoreStream(bytes);
        ASSERT_TRUE(reloaded.has_value()) << c.name;
        // The damaged bytes are not the yardstick, since loading drops the glissando from them.
        // The file saved after that loss must be stable.
        EXPECT_EQ(vq::test::ReloadScoreStream(*reloaded), reloaded) << c.name;
    }
}

TEST(GlissandoTest, EachPieceDrawsItsPartOfOneLine)
{
    Glide g;
    for (int column = 0; column < 2; ++column)
        g.score.LaidOut(0, column, 200, 1000);
    // Glide made the glissando before the measures were laid out above, so it has to be
    // recalculated for the new widths before its pieces are drawn.
    g.glissando->RecalculateSelf();
    const auto& pieces = g.glissando->GetPieces();
    ASSERT_EQ(pieces.size(), 2u);
    vq::test::RecordingScoreDC dc;
    // Left edge of the current piece's measure on the line. It grows by each measure's width, so
    // the second piece starts at 1000 + 32768 = 33768, which is also where the two clip ranges in
    // the expected calls meet.
    int32_t x = 0;
    for (CGlissChunk* pPiece : pieces) {
        vq::CStaffRect rect;
        pPiece->CalculateChunkRectangle(x, rect);
        pPiece->Draw(&dc, &rect, 0, true);
        const auto* pMeasure = dynamic_cast<const vq::CMeasure*>(pPiece->GetParentMeasureObject());
        x += pMeasure->GetCurrentWidth();
    }
    // Both calls carry the same four line coordinates and differ only in their last two numbers,
    // the clip range. If each piece worked out a line of its own, the slope could break at the
    // barline.
    ASSERT_EQ(dc.calls.size(), 2u);
    // One line from just after the begin note to just before the end note, a step below both,
    // clipped to each piece.
    const std::vector<std::string> expected{"DrawGlissando(2407, 0x7ffff00, 35202, 0x8000300, 2225, 33768)",
                                            "DrawGlissando(2407, 0x7ffff00, 35202, 0x8000300, 33768, 35993)"};
    EXPECT_EQ(dc.calls, expected);
}

// With the end note alone selected the glissando is not chosen for copying, though the note itself
// is. Once the begin note is selected as well, it is.
TEST(GlissandoTest, SelectingOnlyTheEndNoteMarksItButNotTheGlissandoToCopy)
{
    Glide g;
    CNoteChunk* pEnd = g.to->GetFirstNote();
    pEnd->Select();
    EXPECT_FALSE(g.glissando->SelectedToCopy());
    EXPECT_TRUE(pEnd->IsToCopy());
    EXPECT_FALSE(g.glissando->IsToCopy());
    // This adds to the selection; the end note stays selected from before.
    g.from->GetFirstNote()->Select();
    EXPECT_TRUE(g.glissando->SelectedToCopy());
}

TEST(GlissandoTest, NotesOnTwoStavesRemoveTheGlissando)
{
    ScoreBuilder score(2, 1);
    CStemChunk* pUpper = score.Chord(0, 0, 1000, 0, 4, 0, {0x80000});
    CStemChunk* pLower = score.Chord(1, 0, 2000, 0, 4, 0, {0x80004});
    CGlissChunkData* pGlissando = score.Glissando(0, pUpper->GetFirstNote(), pLower->GetFirstNote());
    ASSERT_NE(pGlissando, nullptr);
    // The call takes the glissando off its staff, so the checks that follow go through the staff's
    // list and the notes and leave the pointer alone. Both notes must have dropped their links.
    pGlissando->CorrectStaffAttachment(nullptr);
    EXPECT_TRUE(GlissandiOf(score.Manager(), 0).empty());
    EXPECT_EQ(pUpper->GetFirstNote()->GetGlissando(1), nullptr);
    EXPECT_EQ(pLower->GetFirstNote()->GetGlissando(0), nullptr);
}

// The chord of voice 1 at 31000 stands between the two chords of voice 0, at 30000 and in the next
// measure at 1000. The search for a partner has to pass over it and cross the barline.
TEST(GlissandoTest, ANoteGlidesToTheNoteInItsPlaceOfTheNextStemOfItsVoice)
{
    ScoreBuilder score(1, 2);
    CStemChunk* pFirst = score.Chord(0, 0, 30000, 0, 4, 0, {0x80000, 0x80004});
    score.Chord(0, 0, 31000, 1, 4, 0, {0x80002});
    CStemChunk* pNext = score.Chord(0, 1, 1000, 0, 4, 0, {0x80001, 0x80007});
    // Index 1 within the chord; the partner is the note with the same index in the next chord.
    CNoteChunk* pUpper = pFirst->GetNotes().GetNoteOnPos(1);
    ASSERT_EQ(pUpper->FindGlissandoPairCandidate(), pNext->GetNotes().GetNoteOnPos(1));
    ASSERT_TRUE(pUpper->CanInsertGlissando());
    CGlissChunkData* pGlissando = pUpper->InsertGlissando(nullptr);
    ASSERT_NE(pGlissando, nullptr);
    EXPECT_EQ(pUpper->GetNextGlissandoNote(), pNext->GetNotes().GetNoteOnPos(1));
    EXPECT_EQ(pNext->GetNotes().GetNoteOnPos(1)->GetPrevGlissandoNote(), pUpper);
    // A note that already has a glissando leaving it takes no second one.
    EXPECT_FALSE(pUpper->CanInsertGlissando());
    // No further stem of this voice follows, so there is no partner to offer.
    EXPECT_EQ(pNext->GetNotes().GetNoteOnPos(1)->FindGlissandoPairCandidate(), nullptr);
    // Deleting from the begin note must also clear the link held by the end note and take the span
    // off the staff.
    pUpper->DeleteGlissando(nullptr);
    EXPECT_TRUE(GlissandiOf(score.Manager(), 0).empty());
    EXPECT_EQ(pNext->GetNotes().GetNoteOnPos(1)->GetGlissando(0), nullptr);
}

} // namespace
