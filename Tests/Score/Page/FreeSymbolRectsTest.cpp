// A laid-out line takes pool rectangles for the symbols a measure holds at free positions and
// draws them through those rectangles.
#include "Score/Page/FreeSymbolRects.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/SymbolRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/BenchmarkMusic.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::WholeScoreBuilder;

// A one-staff score of two measures for the tests below. A test first puts its symbols into
// pSecond, then calls Layout(), and only then reads records or positions, because both come out of
// the layout.
struct FreeSymbolLine
{
    FreeSymbolLine()
    {
        auto& grid = builder.AddPart(1, 2);
        grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        builder.PageTemplate(0, 77724, 100584);
        // Symbols go into the second measure so that their place on the line includes the width of
        // the first. In the first measure that offset would be zero, and an anchor that left it
        // out would still match.
        pSecond = grid.Measure(0, 1);
    }
    // Finishes the score, arranges its pages and has the first line of the first page make its
    // rectangles. The staff handed back belongs to that line, so it lasts no longer than the
    // builder's score.
    CZAZStaff& Layout()
    {
        builder.Finish().RearrangePages(nullptr);
        CZAZSystem* pLine = builder.Part(0).GetFirstPage()->GetSystems().front();
        pLine->CreateRectangles(false);
        return *pLine->GetStaves().front();
    }
    // The anchors of the staff's rectangles by chunk tag.
    static std::multimap<uint32_t, int32_t> Anchors(const CZAZStaff& staff)
    {
        // A multimap keeps every record of a tag, so count() can tell one rectangle from two; a
        // map would hide a duplicate.
        std::multimap<uint32_t, int32_t> found;
        for (int index : staff.GetObjectRects()) {
            // The staff lists indexes, not records; the record itself is reached through the pool
            // that the staff draws from.
            const CStaffRect& rect = (*staff.GetRectPool())[index];
            found.emplace(rect.GetChunk()->GetTag(), rect.m_nAnchorX);
        }
        return found;
    }

    WholeScoreBuilder builder;
    // Points into the builder's score, so it is valid only while this struct lives.
    CMeasure* pSecond = nullptr;
};

TEST(FreeSymbolRectsTest, ALineLaysOutAndDrawsTheFreeSymbolsThroughThePool)
{
    FreeSymbolLine score;
    CMeasure* pMeasure = score.pSecond;
    CPedalChunk* pDown = CPedalChunk::Create(nullptr, pMeasure, CPedalChunk::kPedalDown, 16384);
    // A second pedal mark with the same tag as pDown. If hidden marks took rectangles, the count
    // for the tag below would be 2 instead of 1.
    CPedalChunk* pHidden = CPedalChunk::Create(nullptr, pMeasure, CPedalChunk::kRelease, 24000);
    pHidden->SetHiddenDirect(true);
    CExpressionChunk* pExpression = CExpressionChunk::Create(nullptr, pMeasure, 8192, 2);
    pExpression->SetUncommonNameDirect(CString("sforzo"));
    pExpression->CheckLen();
    auto* pBreath = new CBreathChunk(3);
    pBreath->SetLogicalPos(0);
    pMeasure->InsertChunk(pBreath);
    CTextChunk* pText = CTextChunk::Create(nullptr, pMeasure, 4096, 4);
    pText->SetData(nullptr, CTextData(U"dolce", 0));
    pText->SetMeasuredSize(300, 1200);
    // Two MIDI events go in: this program change is expected to take a rectangle, the system
    // exclusive event below is not.
    ASSERT_NE(CProgramChangeChunk::Create(nullptr, pMeasure, 1, 0, 1, 5), nullptr);
    auto* pSysEx = new CSysExEvChunk(6, 0);
    pMeasure->InsertChunk(pSysEx);

    const CZAZStaff& staff = score.Layout();
    const auto anchors = FreeSymbolLine::Anchors(staff);
    // The second measure starts where the first ends on the line.
    const int32_t measureX = staff.GetMeasures().front()->GetCurrentWidth();
    // The expected anchor is the width of the first measure plus the x of the position inside the
    // second. Both widths are settled by the layout, so this may be called only after Layout().
    const auto at = [&](int32_t nPosition) { return measureX + pMeasure->GetCurrentXForPos(nPosition); };
    EXPECT_EQ(anchors.count(CPedalChunk::kTag), 1u) << "a hidden mark takes no rectangle";
    EXPECT_EQ(anchors.find(CPedalChunk::kTag)->second, at(16384));
    EXPECT_EQ(anchors.find(CExpressionChunk::kTag)->second, at(8192));
    EXPECT_EQ(anchors.find(CBreathChunk::kTag)->second, at(0));
    EXPECT_EQ(anchors.find(CTextChunk::kTag)->second, at(4096));
    EXPECT_EQ(anchors.count(CProgramChangeChunk::kTag), 1u);
    EXPECT_EQ(anchors.count(CSysExEvChunk::kTag), 0u) << "invisible MIDI data takes none";

    // Each symbol draws at its record's anchor, wherever its own shape was worked out last.
    pDown->CalculateChunkRectangles(0, 0, 0, 600);
    // Records each drawing call as a line of text with its arguments, so the test can read the x
    // that the mark was drawn at.
    test::RecordingScoreDC dc;
    for (int index : staff.GetObjectRects()) {
        CStaffRect& rect = (*staff.GetRectPool())[index];
        if (rect.GetChunk() == pDown)
            pDown->Draw(&dc, &rect, 0, false);
    }
    const std::vector<std::string> drawn = dc.Take();
    // Only the start of the call is compared, up to the comma after x. The comma matters: without
    // it an expected 120 would also match a call at 1200. The remaining arguments are left open.
    const std::string pedal = "DrawPedalSymbol(" + std::to_string(at(16384)) + ", ";
    EXPECT_TRUE(
        std::any_of(drawn.begin(), drawn.end(), [&](const std::string& call) { return call.rfind(pedal, 0) == 0; }));
    // The mark holds its record, so the staff can give it back when the line lays out again.
    EXPECT_EQ(pDown->GetRectIndexes().size(), 1u);
    // Laying the same line out a second time must give back the old record before taking a new
    // one; otherwise the mark would hold two indexes here.
    score.builder.Part(0).GetFirstPage()->GetSystems().front()->CreateRectangles(false);
    EXPECT_EQ(pDown->GetRectIndexes().size(), 1u);
}

// Dynamics, tempo words, metronome and rubato marks each take one record at their place and
// draw through it; a metronome mark that is not shown takes none, and a mark's text widens it.
TEST(FreeSymbolRectsTest, DynamicsAndTempoMarksTakeTheirRecordAndDrawThroughIt)
{
    FreeSymbolLine score;
    CMeasure* pMeasure = score.pSecond;
    // Sets the position before the chunk enters the measure and returns the pointer with its own
    // type, so that calls particular to that type can follow.
    const auto put = [pMeasure](auto* pChunk, int32_t nPosition) {
        pChunk->SetLogicalPos(nPosition);
        pMeasure->InsertChunk(pChunk);
        return pChunk;
    };
    CDynaSymbolChunk* pDynamic = put(new CDynaSymbolChunk(10, 5), 2048);
    CDynaSymbolChunk* pWords = put(new CDynaSymbolChunk(11, 5), 28672);
    // Own words send the mark through a different drawing call than pDynamic, though both are
    // built with the same symbol number 5.
    pWords->SetUncommonNameDirect(CString("sempre piano"));
    CTempoSymbolChunk* pWord = put(new CTempoSymbolChunk(12, 3), 8192);
    // Gets no SetData call, so the 4, 0 and 120 expected in its drawing call are the values a new
    // mark starts with.
    CTempoMarkChunk* pMetronome = put(new CTempoMarkChunk(13), 16384);
    CTempoMarkChunk* pSilent = put(new CTempoMarkChunk(14), 20480);
    // The last argument false is what keeps this mark from being shown; the other test passes true
    // for a mark that must appear.
    pSilent->SetData(4, 0, 90, false);
    CTempoRubatoChunk* pRubato = put(new CTempoRubatoChunk(15), 24576);

    const CZAZStaff& staff = score.Layout();
    const int32_t measureX = staff.GetMeasures().front()->GetCurrentWidth();
    const auto at = [&](int32_t nPosition) { return measureX + pMeasure->GetCurrentXForPos(nPosition); };
    struct Case
    {
        const char* label;
        CMeasureChunk* pChunk;
        int32_t nPosition;
        std::string drawn;
    };
    // Dynamics stand below the staff, tempo marks above it.
    const std::string below = ", 0x87ffa00, ";
    // With the bottom line at 0x8800000 and 0x100 to a staff step, the dynamics' height is 0x600,
    // or six steps, under the bottom line. The tempo marks' height is 0xc00, or twelve steps,
    // above it, which is four above the top line at step eight.
    const std::string pitch = ", 0x8800c00, ";
    const Case cases[] = {
        {"p", pDynamic, 2048, "DrawDynaSymbol(" + std::to_string(at(2048)) + below + "5)"},
        {"a dynamic's own words", pWords, 28672,
         "DrawDynaSymbolUncommon(" + std::to_string(at(28672)) + below + "\"sempre piano\")"},
        {"Adagio", pWord, 8192, "DrawTempoSymbol(" + std::to_string(at(8192)) + pitch + "3)"},
        {"quarter = 120", pMetronome, 16384, "DrawTempoMark(" + std::to_string(at(16384)) + pitch + "4, 0, 120)"},
        {"rubato", pRubato, 24576, "DrawTempoRubato(" + std::to_string(at(24576)) + pitch + "0)"},
    };
    // Reads the chunk's first record through the chunk's own pool. The chunk must hold at least
    // one index, which the loop asserts before it calls this.
    const auto record = [](CChunk* pChunk) { return &(*pChunk->GetRectPool())[pChunk->GetRectIndexes().front()]; };
    for (const Case& c : cases) {
        ASSERT_EQ(c.pChunk->GetRectIndexes().size(), 1u) << c.label;
        CStaffRect* pRect = record(c.pChunk);
        EXPECT_EQ(pRect->m_nAnchorX, at(c.nPosition)) << c.label;
        // Strict on both sides: the mark has to reach out to the left and to the right of its
        // anchor, so an empty rectangle fails too.
        EXPECT_TRUE(pRect->GetRect().left < pRect->m_nAnchorX && pRect->m_nAnchorX < pRect->GetRect().right) << c.label;
        // Counting to exactly one catches a record missing from the staff's list as well as one
        // listed twice.
        EXPECT_EQ(std::count(staff.GetObjectRects().begin(), staff.GetObjectRects().end(), pRect->GetIndex()), 1)
            << c.label << ": the line staff lists it";
        test::RecordingScoreDC dc;
        c.pChunk->Draw(&dc, pRect, 0, false);
        const std::vector<std::string> drawn = dc.Drawn();
        // The whole list of calls is compared, so an extra drawing call fails as surely as a wrong
        // argument.
        EXPECT_EQ(drawn, std::vector<std::string>{c.drawn}) << c.label;
    }
    EXPECT_TRUE(pSilent->GetRectIndexes().empty()) << "a mark that is not shown takes no record";
    // The factor 4 leaves room for the widths of letters while still failing if the words were
    // given the width of a plain symbol.
    EXPECT_GT(record(pWords)->GetRect().Width(), 4 * record(pDynamic)->GetRect().Width())
        << "twelve letters reach further than one";
}

// A metronome mark over the first note, "p" under it growing by a hairpin to "f" on the next bar,
// as a score gets them when nothing places them (the builders, an imported file): the dynamics
// and the hairpin stand below the staff, clear of the notes, their stems and the metronome mark.
TEST(FreeSymbolRectsTest, DynamicsAndHairpinsStandBelowTheStaffClearOfTheNotesAndTheTempoMark)
{
    using test::BenchmarkMusic;
    WholeScoreBuilder whole;
    auto& grid = whole.AddPart(1, 2);
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4).Meter(0, 0, 4, 4).Meter(0, 1, 4, 4);
    whole.PageTemplate(0, 77724, 100584);
    // C5 D5 E5 F5, then a whole G4.
    for (int i = 0; i < 4; ++i)
        grid.Chord(0, 0, 8192 * i, 0, CDurationChunk::kQuarter, 0, {BenchmarkMusic::OnStaff(5 + i)});
    // OnStaff counts steps up from the bottom line, E4 under this clef: 2 is G4, and 5 to 8 above
    // are C5 to F5.
    grid.Chord(0, 1, 0, 0, CDurationChunk::kWhole, 0, {BenchmarkMusic::OnStaff(2)});
    CTempoMarkChunk::Create(nullptr, grid.Measure(0, 0), 0, grid.Generator().GetNewID())
        ->SetData(CDurationChunk::kQuarter, 1, 60, true);
    grid.Place<CDynaSymbolChunk>(0, 0, 0, 5);
    // With 8192 to a quarter, the hairpin runs from the second beat to the fourth, between the two
    // dynamics and under the notes, where a wrong height would make it collide. None of the three
    // is given a height here, so the default heights are what is tested.
    grid.Spanning<CHairpinChunkData>(0, 0, 8192, 0, 24576, CDynamicCommonChunkData::kCrescendo);
    grid.Place<CDynaSymbolChunk>(0, 1, 0, 8);
    BenchmarkMusic::LayOut(whole, 0);
    CZAZSystem* pLine = whole.Part(0).GetFirstPage()->GetSystems().front();
    pLine->CreateRectangles(false);
    const CZAZStaff& staff = *pLine->GetStaves().front();

    // Extended pitches: the larger the higher; a staff step is 0x100 and the bottom line 0x8800000.
    constexpr int32_t kBottomLine = 0x08800000;
    // A record's rectangle with heights in extended pitch. Since those grow upwards, top may be
    // the larger or the smaller number, so Low() and High() sort the two before anything is
    // compared.
    struct Box
    {
        const char* kind;
        CRect rect;
        int32_t Low() const { return std::min(rect.top, rect.bottom); }
        int32_t High() const { return std::max(rect.top, rect.bottom); }
        // Boxes meet only if they overlap both across and in height. The comparisons are strict,
        // so boxes that merely share an edge, such as 0 to 10 and 10 to 20, do not meet.
        bool Meets(const Box& other) const
        {
            return rect.left < other.rect.right && other.rect.left < rect.right && Low() < other.High()
                   && other.Low() < High();
        }
    };
    std::vector<Box> marks;
    std::vector<Box> others;
    struct Kind
    {
        uint32_t tag;
        const char* name;
        bool bMark;
    };
    // The flag decides the side: true for what must stay below the staff, false for what it must
    // keep clear of. Records with other tags, such as the clef, match no row and are left out.
    const Kind kinds[] = {{CDynaSymbolChunk::kTag, "dynamic", true},
                          {CHarpinChunk::kTag, "hairpin", true},
                          {CTempoMarkChunk::kTag, "metronome mark", false},
                          {CNoteChunk::kTag, "note", false},
                          {CStemChunk::kTag, "stem", false}};
    for (int index : staff.GetObjectRects()) {
        const CStaffRect& record = (*staff.GetRectPool())[index];
        for (const Kind& kind : kinds)
            if (record.GetChunk()->GetTag() == kind.tag)
                (kind.bMark ? marks : others).push_back({kind.name, record.GetRect()});
    }
    // Two dynamics and one hairpin, which stays within the first measure and so takes a single
    // record.
    ASSERT_EQ(marks.size(), 3u);
    // Of the names in others only "metronome mark" begins with m. Without this check a missing
    // metronome mark would go unnoticed, as the loop below would have nothing to compare with.
    ASSERT_EQ(std::count_if(others.begin(), others.end(), [](const Box& b) { return b.kind[0] == 'm'; }), 1);
    for (const Box& mark : marks) {
        // Testing the upper edge puts the whole mark under the bottom line, not just its anchor or
        // middle.
        EXPECT_LT(mark.High(), kBottomLine) << mark.kind << " at " << std::hex << mark.Low() << ".." << mark.High();
        for (const Box& other : others)
            EXPECT_FALSE(mark.Meets(other)) << "the " << mark.kind << " meets a " << other.kind;
    }
}

// A guitar part's first bar, C and G7 over its two halves: each chord's diagram stands over its
// own note, not over the clef, key and time signature that open the line.
TEST(FreeSymbolRectsTest, AChordDiagramStandsOverItsNote)
{
    using test::BenchmarkMusic;
    WholeScoreBuilder whole;
    auto& grid = whole.AddPart(1, 2, "Guitar");
    // Clef, key and time signature together widen the zone before the first note, so a diagram set
    // at the measure's left edge would land over them and fail.
    grid.Clef(0, 0, CLEF_TREBLE).Key(0, 0, 2).Time(0, 4, 4).Meter(0, 0, 4, 4).Meter(0, 1, 4, 4);
    whole.PageTemplate(0, 77724, 100584);
    // The halves start at 0 and 16384, the same positions as the two chord symbols below, so equal
    // indexes in the two arrays belong together.
    const CStemChunk* pNotes[] = {grid.Chord(0, 0, 0, 0, CDurationChunk::kHalf, 0, {BenchmarkMusic::OnStaff(5)}),
                                  grid.Chord(0, 0, 16384, 0, CDurationChunk::kHalf, 0, {BenchmarkMusic::OnStaff(4)})};
    const CGuitarChordChunk* pChords[] = {
        grid.GuitarChord(0, 0, 0, test::GuitarChordOf(1, "", 0x81, {0x20, 0x13, 0x12, 0x10, 0x11, 0x10})),
        grid.GuitarChord(0, 0, 16384, test::GuitarChordOf(5, "7", 0x83, {0x11, 0x13, 0x11, 0x12, 0x11, 0x11}))};
    grid.Chord(0, 1, 1, 0, CDurationChunk::kWhole, 0, {BenchmarkMusic::OnStaff(2)});
    BenchmarkMusic::LayOut(whole, 0);
    CZAZSystem* pLine = whole.Part(0).GetFirstPage()->GetSystems().front();
    pLine->CreateRectangles(false);
    const CZAZStaff& staff = *pLine->GetStaves().front();

    const auto record = [](const CChunk* pChunk) -> const CStaffRect& {
        return (*pChunk->GetRectPool())[pChunk->GetRectIndexes().front()];
    };
    // Collects the right edge of whichever opening signature reaches furthest along the line.
    int32_t signaturesEnd = 0;
    for (int index : staff.GetObjectRects()) {
        const CStaffRect& rect = (*staff.GetRectPool())[index];
        const uint32_t tag = rect.GetChunk()->GetTag();
        if (tag == CClefChunk::kTag || tag == CKeySignatureChunk::kTag || tag == CTimeSignatureChunk::kTag)
            signaturesEnd = std::max<int32_t>(signaturesEnd, rect.GetRect().right);
    }
    // If no signature had been found the edge would still be 0, and the check on the diagrams'
    // left edges would prove next to nothing.
    ASSERT_GT(signaturesEnd, 0);
    for (int i = 0; i < 2; ++i) {
        ASSERT_FALSE(pChords[i]->GetRectIndexes().empty()) << i;
        const CStaffRect& diagram = record(pChords[i]);
        // The note's place is read from the record of its stem chunk, which is what Chord()
        // returns.
        const CStaffRect& note = record(pNotes[i]);
        EXPECT_EQ(diagram.m_nAnchorX, note.m_nAnchorX) << "chord " << i + 1 << " stands over its note";
        // Compares the diagram's left edge and not its anchor, because a diagram reaches out to
        // the left of the note it stands over. Touching the signatures' edge is allowed.
        EXPECT_GE(diagram.GetRect().left, signaturesEnd) << "chord " << i + 1 << " reaches over the signatures";
    }
}

// A damaged position or inside width stops the anchor where a measure's positions stop, and the
// measure's x offset is added without passing the int range.
TEST(FreeSymbolRectsTest, AnAnchorFarPastItsMeasureStopsWhereTheMeasuresPositionsStop)
{
    constexpr int kFar = CMeasure::kFarthestX;
    struct Case
    {
        int xOffset, beginZone, insideWidth;
        int32_t position;
        int anchor;
    };
    // First row: position 16384 is half of 32768, so half the inside width is added, 100 + 1000 +
    // 4000 = 5100. In the next two the x within the measure stops at kFar on either side before
    // the offset 100 is added. In the last the offset is already INT_MAX, so the sum stays there
    // instead of wrapping round.
    const Case cases[] = {
        {100, 1000, 8000, 16384, 5100},
        {100, 1000, INT_MAX, INT_MAX, 100 + kFar},
        {100, 1000, INT_MAX, INT_MIN, 100 - kFar},
        {INT_MAX, 1000, 8000, 16384, INT_MAX},
    };
    // The loop takes each row by reference, so its address less the start of the array gives the
    // row number printed on failure.
    for (const Case& c : cases)
        EXPECT_EQ(SymbolAnchorX(c.xOffset, c.beginZone, c.insideWidth, c.position), c.anchor) << &c - cases;
}

} // namespace
} // namespace vq
