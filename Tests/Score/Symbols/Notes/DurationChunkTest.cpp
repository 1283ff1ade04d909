// Lengths of written values, dots, tuplets and graces; velocities and lyric lines of chords.

#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using vq::CDurationChunk;
using vq::CLyricSyllabe;
using vq::CNoteChunk;
using vq::CStemChunk;
using vq::CString;
using vq::CVerticalEventChunk;

// Each length is the written value halved down from a whole of 172032 ticks, plus its dots, then
// scaled by each tuplet pair in turn. Value 4 is 43008, so two dots give 43008 + 21504 + 10752 =
// 75264. A dotted eighth is 32256, and two nested 2:3 pairs bring it to 21504 and then 14336.
TEST(DurationChunkTest, LengthTable)
{
    struct Case
    {
        const char* name;
        int value;
        int dots;
        // Each pair multiplies by its first number and divides by its second, so {2, 3} turns
        // 43008 into 28672. Nested tuplets are listed as several pairs.
        std::vector<std::pair<int, int>> tuplets;
        int32_t ticks;
    };
    // The last row is the finest split: 1344 halved six times ends at 21, an odd number, so every
    // dot up to the sixth still adds a whole number of ticks.
    const Case cases[] = {
        {"whole", 2, 0, {}, 172032},
        {"breve", 1, 0, {}, 344064},
        {"double-dotted quarter", 4, 2, {}, 75264},
        {"quarter in a triplet", 4, 0, {{2, 3}}, 28672},
        {"eighth in a triplet", 5, 0, {{2, 3}}, 14336},
        {"dotted eighth in nested triplets", 5, 1, {{2, 3}, {2, 3}}, 14336},
        {"128th with six dots", 9, 6, {}, 1344 + 672 + 336 + 168 + 84 + 42 + 21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDurationChunk::ApplyTupletFactors(CDurationChunk::GetLogTimeDur(c.value, c.dots), c.tuplets),
                  c.ticks)
            << c.name;
}

TEST(DurationChunkTest, GracesAndDotsAndShortestVoice)
{
    vq::test::ScoreBuilder score(1, 1);
    CStemChunk* pAcciaccatura = score.Chord(0, 0, 100, 0, 4, 0, {0x88000}, vq::kGraceAcciaccatura);
    CStemChunk* pAppoggiatura = score.Chord(0, 0, 200, 0, 4, 0, {0x88000}, vq::kGraceAppoggiatura);
    ASSERT_TRUE(pAcciaccatura && pAppoggiatura);
    // Grace time taken is never subtracted from the graces themselves.
    pAcciaccatura->GetVE()->SetGraceTimeTaken(1000);
    // Both graces are written as quarters, yet neither lasts 43008 ticks. The acciaccatura gets
    // 17203, which is 17203.2 with the fraction dropped, and the appoggiatura gets 14336.
    EXPECT_EQ(pAcciaccatura->GetLogTimeDur(false), 17203);
    EXPECT_EQ(pAppoggiatura->GetLogTimeDur(false), 14336);

    CStemChunk* pQuarter = score.Chord(0, 0, 300, 2, 4, 0, {0x88000});
    const CVerticalEventChunk* pVE = pQuarter->GetVE();
    // The only voice sits in slot 2, so the empty slots must not count as zero lengths. The
    // minimum comes back in ticks, while GetMaxDur answers with the value code, 4 for a quarter.
    EXPECT_EQ(pVE->GetMinTimeDur(true), 43008);
    EXPECT_EQ(pVE->GetMaxDur(), 4);

    struct DotCase
    {
        int start;
        int count;
        bool add;
        int dots;
    };
    // With add unset the count replaces the dots, with add set it is added to them, and either way
    // the result is held between 0 and 6. For example 5 + 4 gives 6, 3 - 2 gives 1 and 1 - 4 gives
    // 0.
    const DotCase dots[] = {{0, 9, false, 6}, {3, -1, false, 0}, {3, -2, true, 1}, {5, 4, true, 6}, {1, -4, true, 0}};
    for (const DotCase& c : dots) {
        pQuarter->SetNumDotsDirect(c.start);
        pQuarter->ChangeDots(nullptr, c.count, c.add);
        EXPECT_EQ(pQuarter->GetNumDots(), c.dots) << c.start << " " << c.count << " " << c.add;
    }
}

// A stem's length follows its tuplets and its two-note tremolo as they come and go, each on its
// own and together.
TEST(DurationChunkTest, LengthFollowsTupletsAndTremolosThatComeAndGo)
{
    vq::test::ScoreBuilder score(1, 1);
    CStemChunk* pFirst = score.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {0x88000});
    CStemChunk* pSecond = score.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {0x88001});
    // This is a length in ticks, 43008, unlike CDurationChunk::kQuarter, which is the value code
    // handed to Chord.
    constexpr int32_t kQuarter = CDurationChunk::kTicksPerWhole / 4;
    // The tuplet runs from 500 to 2500 and so takes in both stems, at 1000 and 2000.
    vq::CTupletChunkData* pTuplet = score.Tuplet(0, 0, 500, 0, 2500);
    ASSERT_EQ(pFirst->GetNumTuplets(), 1u);
    EXPECT_EQ(pFirst->GetLogTimeDur(true), kQuarter * 2 / 3);
    auto* pTremolo = score.Tremolo(0, pFirst, pSecond);
    EXPECT_TRUE(pFirst->IsInLongTremolo());
    // The two factors multiply: 43008 * 2 / 3 = 28672, and the tremolo halves that to 14336.
    EXPECT_EQ(pFirst->GetLogTimeDur(true), kQuarter * 2 / 3 / 2);
    // Only the tuplet factor goes. The tremolo still halves the quarter, to 21504, which shows
    // that neither factor is baked into a stored length.
    pFirst->DeassociateTuplet(pTuplet);
    EXPECT_EQ(pFirst->GetNumTuplets(), 0u);
    EXPECT_EQ(pFirst->GetLogTimeDur(true), kQuarter / 2);
    pTremolo->DeassociateDirect(pFirst);
    EXPECT_FALSE(pFirst->IsInLongTremolo());
    EXPECT_EQ(pFirst->GetLongTremolo(), nullptr);
    EXPECT_EQ(pFirst->GetLogTimeDur(true), kQuarter);
    EXPECT_EQ(pSecond->GetLogTimeDur(true), kQuarter * 2 / 3 / 2) << "the other stem keeps both";
    // Joining the tuplet again brings back its factor alone, because the tremolo link was cut from
    // this stem before.
    pFirst->AssociateTuplet(pTuplet);
    EXPECT_EQ(pFirst->GetLogTimeDur(true), kQuarter * 2 / 3);
}

TEST(DurationChunkTest, CopyModeWritesOnlyMarkedVoicesAndDivisionsCoverEveryChunk)
{
    vq::test::ScoreBuilder score(1, 1);
    CStemChunk* pMarked = score.Chord(0, 0, 0, 0, 6, 1, {0x88000});
    score.Rest(0, 0, 0, 2, 5, 0);
    // A dotted sixteenth is 16128 ticks, or three parts of 5376, and eight such parts make a
    // quarter. The eighth rest would need only two parts, so the measure has to answer with the
    // finer division.
    EXPECT_EQ(pMarked->CalculateOptimalDurationDivision(), 8);
    EXPECT_EQ(score.Measure(0, 0)->CalculateOptimalDurationDivision(), 8);
    CVerticalEventChunk* pVE = pMarked->GetVE();
    // The order matters: the marks are cleared first, then set again one by one. The qualified
    // call runs the base class version on the event, bypassing any override, so that the rest does
    // not get marked along with it.
    pVE->ToCopy(false);
    pVE->CScoreObject::ToCopy(true);
    pMarked->ToCopy(true);
    vq::CZAZSaver saver(CString(""));
    pVE->Save(saver, true);
    const vq::test::Bytes bytes = saver.CopyBuffer();
    // Header, measure fields, grace type, then the four voice ids.
    auto idAt = [&bytes](size_t offset) {
        // Ids are stored with the most significant byte first.
        return (uint32_t(bytes[offset]) << 24) | (uint32_t(bytes[offset + 1]) << 16)
               | (uint32_t(bytes[offset + 2]) << 8) | uint32_t(bytes[offset + 3]);
    };
    const size_t voices = vq::CZAZLoader::kRecordHeaderSize + 8 + 1;
    EXPECT_EQ(idAt(voices), pMarked->GetID());
    // Voice ids take four bytes each, so an offset of 8 reaches slot 2, where the rest sits. An
    // unmarked voice keeps its place in the record, with id 0.
    EXPECT_EQ(idAt(voices + 8), 0u);
    // The stem and its note follow; the rest does not.
    vq::test::LoadedList loaded;
    auto loader = vq::test::MakeLoader(bytes);
    ASSERT_TRUE(loaded.list.Load(*loader));
    // The three are the event, the marked stem and its note.
    EXPECT_EQ(loaded.list.GetCount(), 3u);
}

TEST(DurationChunkTest, VelocityStaysInTheMidiRange)
{
    vq::test::ScoreBuilder score(1, 1);
    CNoteChunk* pGrace = score.Chord(0, 0, 0, 0, 5, 0, {0x88000}, vq::kGraceAppoggiatura)->GetFirstNote();
    CNoteChunk* pNote = score.Chord(0, 0, 500, 0, 4, 0, {0x88000})->GetFirstNote();
    pGrace->SetBaseVelocityDirect(255);
    // The cap at 127 is applied when the velocity is read. A grace note also sounds stronger than
    // its base: 80 is read as 100.
    EXPECT_EQ(pGrace->GetVelocity(), 127);
    pGrace->SetBaseVelocityDirect(80);
    EXPECT_EQ(pGrace->GetVelocity(), 100);
    // SetVelocity limits the base itself to 0..127, whereas SetBaseVelocityDirect lets it go up to
    // 255, so 400 is kept as 255 and still read as 127.
    pNote->SetVelocity(nullptr, 300);
    EXPECT_EQ(pNote->GetBaseVelocity(), 127);
    pNote->SetVelocity(nullptr, -5);
    EXPECT_EQ(pNote->GetBaseVelocity(), 0);
    pNote->SetBaseVelocityDirect(400);
    EXPECT_EQ(pNote->GetBaseVelocity(), 255);
    EXPECT_EQ(pNote->GetVelocity(), 127);
}

TEST(DurationChunkTest, SlotsArticulationsAndHeights)
{
    vq::test::ScoreBuilder score(1, 1);
    CStemChunk* pWhole = score.Chord(0, 0, 0, 1, 2, 0, {0x88000});
    CVerticalEventChunk* pVE = pWhole->GetVE();
    EXPECT_EQ(pWhole->GetOwnHeight(), 0);
    // A whole has no stem to lengthen, so a beam height must not give it one.
    pWhole->SetBeamHeight(512);
    EXPECT_EQ(pWhole->GetHeight(), 0);
    // A taken slot refuses a second chunk; a chunk without a voice takes the first free slot.
    EXPECT_EQ(score.Chord(0, 0, 0, 1, 4, 0, {0x88000}), nullptr);
    // Voice -1 asks for a free slot. Slot 1 is taken by the whole, so the rest lands in slot 0.
    vq::CRestChunk* pRest = score.Rest(0, 0, 0, -1, 4);
    ASSERT_NE(pRest, nullptr);
    EXPECT_EQ(pRest->GetVoice(), 0);
    // Passing null starts the walk, which follows slot order and not the order of insertion: the
    // rest was added later but comes first.
    EXPECT_EQ(pVE->GetNextStem(nullptr), pRest);
    EXPECT_EQ(pVE->GetNextStem(pRest), pWhole);
    // Two slots are taken, but the rest is left out of this count.
    EXPECT_EQ(pVE->GetVoicesCount(true), 1);
    EXPECT_EQ(pVE->FindFreeVoice(), 2);

    vq::CStemArticulation articulation;
    EXPECT_FALSE(articulation.HasTopArticulation());
    articulation.bytes[0] = -1;
    articulation.bytes[4] = 1;
    articulation.bytes[9] = 2;
    EXPECT_TRUE(articulation.HasTopArticulation());
    EXPECT_TRUE(articulation.HasBottomArticulation());
    articulation.RemoveTopArticulation();
    EXPECT_FALSE(articulation.HasTopArticulation());
    // Removing the top articulation must leave the byte at index 4 as it was set.
    EXPECT_EQ(articulation.bytes[4], 1);
    EXPECT_EQ(articulation.bytes[10], 50);

    // An event left without voices leaves its measure.
    pRest->RemoveSelf(true);
    pWhole->RemoveSelf(true);
    vq::CScoreObjectList removed;
    EXPECT_TRUE(pVE->RemoveSelfIfInvalid(&removed));
    EXPECT_EQ(score.Measure(0, 0)->GetNumVEs(), 0);
    // The list is emptied before the event is deleted, so it cannot be left holding a pointer to a
    // freed object.
    removed.RemoveAll();
    delete pVE;
}

TEST(DurationChunkTest, LyricLines)
{
    auto threeLines = [] {
        auto pVE = std::make_unique<CVerticalEventChunk>(1);
        for (uint32_t line = 0; line < 3; ++line)
            pVE->SetLyricLineDirect(CLyricSyllabe(CString("la"), ' ', line), line);
        return pVE;
    };
    auto emptiedLast = threeLines();
    emptiedLast->SetLyricLineDirect(CLyricSyllabe(), 2);
    // An empty last line is trimmed from the count, but an empty first line has to stay, since the
    // lines after it are found by index.
    EXPECT_EQ(emptiedLast->GetLyricLineCount(), 2u);

    auto emptiedFirst = threeLines();
    emptiedFirst->SetLyricLineDirect(CLyricSyllabe(), 0);
    EXPECT_EQ(emptiedFirst->GetLyricLineCount(), 3u);
    EXPECT_TRUE(emptiedFirst->GetLyric(0).IsEmpty());
    EXPECT_EQ(emptiedFirst->GetNumNonEmptyLyric(), 2);

    // The record counts lines in one byte: line 254 is the last it can hold.
    auto far = threeLines();
    EXPECT_FALSE(far->SetLyricLineDirect(CLyricSyllabe(CString("x"), ' ', 255), 255));
    EXPECT_EQ(far->GetLyricLineCount(), 3u);
    EXPECT_TRUE(far->SetLyricLineDirect(CLyricSyllabe(CString("x"), ' ', 254), 254));
    EXPECT_EQ(far->GetLyricLineCount(), 255u);

    CLyricSyllabe first(CString("Hal"), '-', 0);
    // Joining appends the text and takes over the separator of the second syllable. Two empty
    // syllables have nothing to join, and the call says so.
    EXPECT_TRUE(first.JoinWith(CLyricSyllabe(CString("lo"), '_', 0)));
    EXPECT_STREQ(first.GetText().GetString(), "Hallo");
    EXPECT_EQ(first.GetSeparator(), '_');
    EXPECT_FALSE(CLyricSyllabe().JoinWith(CLyricSyllabe()));
}

TEST(DurationChunkTest, ExportLengthsAccidentalSizesAndSharedNoteheads)
{
    vq::test::ScoreBuilder score(1, 1);
    CStemChunk* pDottedEighth = score.Chord(0, 0, 0, 0, 5, 1, {0x88000});
    CStemChunk* pHalf = score.Chord(0, 0, 0, 1, 3, 0, {0x88000});
    CStemChunk* pQuarter = score.Chord(0, 0, 0, 2, 4, 0, {0x88000});
    CStemChunk* pEighth = score.Chord(0, 0, 0, 3, 5, 1, {0x88000});
    // The argument is the number of divisions in a quarter: a dotted eighth is 0.75 * 4 = 3 and a
    // half is 2 * 4 = 8.
    EXPECT_EQ(pDottedEighth->CalculateMusicXMLDuration(4), 3);
    EXPECT_EQ(pHalf->CalculateMusicXMLDuration(4), 8);
    int actual = 0;
    int normal = 0;
    EXPECT_FALSE(pHalf->GetTimeModification(actual, normal));
    // All four notes share one position, so only value and dots decide. A half and a quarter may
    // not share a notehead, nor may a plain quarter and a dotted eighth, but two dotted eighths
    // may.
    EXPECT_FALSE(pHalf->GetFirstNote()->CanOverlapWith(*pQuarter->GetFirstNote()));
    EXPECT_FALSE(pQuarter->GetFirstNote()->CanOverlapWith(*pDottedEighth->GetFirstNote()));
    EXPECT_TRUE(pEighth->GetFirstNote()->CanOverlapWith(*pDottedEighth->GetFirstNote()));

    struct Case
    {
        int code;
        int above;
        int below;
        int width;
    };
    const Case cases[] = {{0x80, 3, 3, 4}, {0xC4, 1, 1, 6}, {0x0C, 3, 3, 6},
                          {0x24, 4, 3, 6}, {0x34, 4, 3, 8}, {0x10, 0, 0, 0}};
    CNoteChunk* pNote = pQuarter->GetFirstNote();
    for (const Case& c : cases) {
        pNote->SetParamDirect(CNoteChunk::kParamAccidental, c.code);
        // Starting at -1 shows that all three outputs are written, even for the code whose sizes
        // are all zero.
        int above = -1;
        int below = -1;
        int width = -1;
        pNote->GetAccidentalSizes(above, below, width);
        EXPECT_EQ(std::vector<int>({above, below, width}), std::vector<int>({c.above, c.below, c.width})) << c.code;
    }
    // For a width of 600 the second argument selects a factor: 1 gives three quarters, 2 gives one
    // and three quarters, 0 gives one and a half.
    EXPECT_EQ(CNoteChunk::GetLedgerWidth(600, 1), 450);
    EXPECT_EQ(CNoteChunk::GetLedgerWidth(600, 2), 1050);
    EXPECT_EQ(CNoteChunk::GetLedgerWidth(600, 0), 900);

    pQuarter->GetVE()->SetVelocity(nullptr, 100);
    EXPECT_EQ(pQuarter->GetVE()->GetVelocity(), 100);
    EXPECT_EQ(pQuarter->GetVE()->GetBaseVelocity(), 100);
}

TEST(DurationChunkTest, ClonedNotesKeepTheirStaffAndAreNotDoubled)
{
    vq::test::ScoreBuilder score(1, 1);
    CStemChunk* pOwn = score.Chord(0, 0, 1000, 0, 4, 0, {0x87FFE, 0x88004});
    // 0x88004 is on both stems and must come out once. 0x8008 is the highest step in the low 16
    // bits, but its upper bits put it below the rest, so the merged notes are ordered by the upper
    // bits first.
    CStemChunk* pOther = score.Chord(0, 0, 1000, 1, 4, 0, {0x208001, 0x88004, 0x10000 | 0x8008});
    pOwn->CloneNotesFrom(nullptr, pOther);
    std::vector<uint32_t> positions;
    for (const CNoteChunk* pNote : pOwn->GetNotes())
        positions.push_back(pNote->GetPosition());
    // Below, own and above, whatever the steps.
    EXPECT_EQ(positions, (std::vector<uint32_t>{0x18008, 0x87FFE, 0x88004, 0x208001}));
    // The source keeps its three notes, and the copies get ids of their own.
    EXPECT_EQ(pOther->GetNotes().GetCount(), 3u);
    EXPECT_NE(pOwn->FindNote(0x18008)->GetID(), pOther->FindNote(0x18008)->GetID());

    // A detached stem has nowhere to take an id from.
    CStemChunk detached(1, 4, 0);
    // Creation fails with null and leaves the stem without a half-added note.
    EXPECT_EQ(CNoteChunk::Create(nullptr, &detached, 0x88004), nullptr);
    EXPECT_EQ(detached.GetNotes().GetCount(), 0u);
}

} // namespace

namespace {

// A recognised chord covers its noteheads: the stem's rectangle grows by each note's, and a stem
// found without one takes the page of its first recognised note. A rest answers its own only.
TEST(DurationChunkTest, ChordRecognitionRectangleCoversItsNotes)
{
    vq::test::ScoreBuilder score(1, 1);
    CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 4, 0, {0x88004, 0x88006, 0x88008});
    const vq::CNoteChunksStorageType& notes = pStem->GetNotes();
    ASSERT_EQ(notes.GetCount(), 3u);
    EXPECT_FALSE(pStem->GetRecogRectUnion().HasRect());
    notes.GetNoteOnPos(0)->SetRecogRectDirect(vq::CRecogRect(2, vq::CRect(100, 200, 110, 208)));
    // The second note was not recognised; it adds nothing.
    notes.GetNoteOnPos(2)->SetRecogRectDirect(vq::CRecogRect(2, vq::CRect(104, 180, 114, 188)));
    const vq::CRecogRect rect = pStem->GetRecogRectUnion();
    EXPECT_EQ(rect.GetPage(), 2);
    // The union takes the outermost edges: left 100 and bottom 208 from the first note, top 180
    // and right 114 from the third.
    EXPECT_EQ(rect.GetRect(), vq::CRect(100, 180, 114, 208));
    // The rest stands at the same position as the recognised chord but must not pick up its
    // rectangle.
    EXPECT_FALSE(score.Rest(0, 0, 1000, 1, 4)->GetRecogRectUnion().HasRect());
}

} // namespace
