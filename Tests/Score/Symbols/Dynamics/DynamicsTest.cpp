// Dynamic marks in force, the velocities of dynamics spans, deleting spans and the drawing of
// the dynamics and tempo spans.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"
#include "Support/ToyScore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using vq::CAccelerandoChunkData;
using vq::CCrescendoChunkData;
using vq::CDynamicCommonChunkData;
using vq::CDynaSymbolChunk;
using vq::CHairpinChunkData;
using vq::CLongChunk;
using vq::CScoreDC;
using vq::CStaffRect;
using vq::CString;
using vq::test::ScoreBuilder;
using Log = std::vector<std::string>;

// A note's velocity is its base velocity scaled by the volume of the mark in force, with 85 as the
// neutral volume. The marks stand in two measures so that both a change inside a measure and the
// carry over a barline are covered.
TEST(DynamicsTest, MarksGovernTheEventsAfterThemAndCarryOn)
{
    vq::test::SymbolSettingsOwner settings;
    ScoreBuilder score(1, 3);
    CDynaSymbolChunk* ff = score.Place<CDynaSymbolChunk>(0, 0, 100, 9);
    CDynaSymbolChunk* p = score.Place<CDynaSymbolChunk>(0, 1, 1000, 5);
    CDynaSymbolChunk* f = score.Place<CDynaSymbolChunk>(0, 1, 20000, 8);
    // Position 500 lies before the p at 1000, so this event is still governed by the ff of the
    // measure before. The next two lie after the p and after the f at 20000, and the last in a
    // measure that has no mark of its own.
    auto* before = score.Event(0, 1, 500);
    auto* between = score.Event(0, 1, 10000);
    auto* after = score.Event(0, 1, 30000);
    auto* next = score.Event(0, 2, 0);
    vq::CNoteChunk* underFf = score.Chord(0, 1, 500, 0, 4, 0, {0x88000})->GetFirstNote();
    vq::CNoteChunk* underP = score.Chord(0, 1, 10000, 0, 4, 0, {0x88000})->GetFirstNote();
    underP->SetBaseVelocityDirect(100);
    // The marks, events and notes are all in place before this pass over the staff, and the links
    // from events to marks checked below rest on it.
    score.Staff(0)->RecalculateDynamicsInfo();
    EXPECT_EQ(p->GetVolume(), 60);
    EXPECT_EQ(underFf->GetVelocity(), 100);
    // 100 * 60 / 85 is 70.58, and the fraction is dropped.
    EXPECT_EQ(underP->GetVelocity(), 70);
    // Setting a velocity works backwards to the base: 42 * 85 / 60 is 59.5, kept as 59. The mark
    // itself is not changed.
    underP->SetVelocity(nullptr, 42);
    EXPECT_EQ(underP->GetBaseVelocity(), 59);
    // The velocity follows the mark's new volume with no second RecalculateDynamicsInfo call.
    p->SetVolume(0);
    EXPECT_EQ(underP->GetVelocity(), 0);
    // Under a volume of 0 no base can produce 100 and the backward division has no divisor, so the
    // base goes to 255 instead.
    underP->SetVelocity(nullptr, 100);
    EXPECT_EQ(underP->GetBaseVelocity(), 255);
    EXPECT_EQ(before->GetDyna(), ff);
    EXPECT_EQ(between->GetDyna(), p);
    EXPECT_EQ(after->GetDyna(), f);
    EXPECT_EQ(next->GetDyna(), f);
    EXPECT_EQ(score.Measure(0, 1)->GetEndingDynamics(), f);
    EXPECT_EQ(score.Measure(0, 2)->GetBeginingDynamics(), f);

    // A mark that goes leaves nothing pointing at it.
    score.Measure(0, 1)->RemoveChunk(f, true, nullptr);
    // The event does not fall back to the p, although that mark still stands earlier in the
    // measure. The link stays null here because the dynamics are not recalculated after the
    // removal.
    EXPECT_EQ(after->GetDyna(), nullptr);
    EXPECT_EQ(score.Measure(0, 2)->GetBeginingDynamics(), nullptr);
}

TEST(DynamicsTest, MarksTakeTheirSettingsAndTextWidth)
{
    vq::test::SymbolSettingsOwner settings;
    CDynaSymbolChunk mf(1, 7);
    EXPECT_EQ(mf.GetVolume(), 80);
    // Property 1038 supplies the volume of new marks of sub type 7. It is read when a mark is
    // made: the mark constructed after this line has 90, while the one made earlier keeps its 80.
    settings.SetPropertyValue_int(1038, 90);
    EXPECT_EQ(CDynaSymbolChunk(2, 7).GetVolume(), 90);
    EXPECT_EQ(mf.GetVolume(), 80);
    // A sub type above the range is limited to 15, not refused.
    EXPECT_EQ(CDynaSymbolChunk(3, 99).GetSubType(), 15);

    CDynaSymbolChunk sf(4, 11);
    EXPECT_EQ(sf.GetWidthFactor(), 2);
    EXPECT_EQ(sf.GetMainCommand(nullptr), 16513);
    // A text of its own replaces the letters, and the width then counts its characters: "molto
    // forte" has 11.
    sf.SetUncommonNameDirect(CString("molto forte"));
    mf.SetUncommonNameDirect(CString("molto forte"));
    EXPECT_EQ(mf.GetWidthFactor(), 11);
    // Taking the text away does not act alike on both marks: sub type 7 goes to a width of 3,
    // while sub type 11 stays at 11 and does not return to the 2 it was made with.
    sf.SetUncommonNameDirect(CString());
    mf.SetUncommonNameDirect(CString());
    EXPECT_EQ(mf.GetWidthFactor(), 3);
    EXPECT_EQ(sf.GetWidthFactor(), 11);
    // 16 is one past the highest sub type a mark can hold, and yields the neutral volume 85.
    EXPECT_EQ(CDynaSymbolChunk::GetDefaultDynaVal(16), 85);
}

TEST(DynamicsTest, SpansTurnTheirLevelsIntoVelocitiesOfTheirStems)
{
    vq::test::SymbolSettingsOwner settings;
    ScoreBuilder score(1, 2);
    score.Chord(0, 0, 2000, 0, 4, 0, {0x88000});
    // This chord shares position 2000 with the one before but sits in another slot. Its base of
    // 100 must not show in the spans over all voices, which take their base from the first stem,
    // and it becomes the base once a span is narrowed to this slot.
    score.Chord(0, 0, 2000, 2, 4, 0, {0x88004})->GetFirstNote()->SetBaseVelocityDirect(100);
    score.Rest(0, 0, 9000, 1, 4);
    score.Chord(0, 1, 3000, 2, 4, 0, {0x88002});

    auto* crescendo = score.Spanning<CCrescendoChunkData>(0, 0, 1000, 1, 20000, 1);
    auto* decrescendo = score.Spanning<CHairpinChunkData>(0, 0, 1000, 1, 20000, 2);
    // Two chords at 2000 and one in the next measure make three stems; the rest is not counted.
    EXPECT_EQ(crescendo->GetAssociatedStems().size(), 3u);
    // The levels are permille of the base velocity, rounded to the nearest whole: 85 * 700 / 1000
    // is 59.5 and gives 60. The upper level gives 111 in the same way, and a decrescendo has the
    // two ends exchanged.
    EXPECT_EQ(crescendo->GetBeginVelocity(), 60);
    EXPECT_EQ(crescendo->GetEndVelocity(), 111);
    EXPECT_EQ(decrescendo->GetBeginVelocity(), 111);
    EXPECT_EQ(decrescendo->GetEndVelocity(), 60);

    // The call goes to the piece in the first measure, yet the stem checked is the last one, in
    // the second measure: a piece highlights the stems of the whole span, not just those of its
    // own measure.
    crescendo->GetPieces().front()->HighlightAssociated(true);
    EXPECT_TRUE(crescendo->GetAssociatedStems().back()->IsHighlighted());
    crescendo->GetPieces().front()->HighlightAssociated(false);
    EXPECT_FALSE(crescendo->GetAssociatedStems().back()->IsHighlighted());
    auto* accel = score.Spanning<CAccelerandoChunkData>(0, 0, 1000, 1, 20000, 3);
    // Events are counted by position, and a rest counts too: the two chords at 2000 share one
    // event, the rest at 9000 has its own, and the chord in the next measure is the third.
    EXPECT_EQ(accel->GetAssociatedEvents().size(), 3u);

    // Voice 2 takes only that slot; its first note has base velocity 100. The change of voice
    // collects the stems again, and the base comes from them.
    decrescendo->ChangeVoice(nullptr, 2);
    EXPECT_EQ(decrescendo->GetAssociatedStems().size(), 2u);
    EXPECT_EQ(decrescendo->GetBaseVelocity(), 100);

    // Without stems the base is 85; products outside 0..127 are limited.
    auto* empty = score.Spanning<CHairpinChunkData>(0, 1, 10000, 1, 20000, 1);
    EXPECT_EQ(empty->GetBaseVelocity(), 85);
    // The begin would be 85 * 2000 / 1000 = 170, which is cut to 127.
    empty->ChangeBeginEndPermill(nullptr, 2000, 1000);
    EXPECT_EQ(empty->GetBeginVelocity(), 127);
    EXPECT_EQ(CCrescendoChunkData::VelocityForLevel(85, 0), 0);
}

TEST(DynamicsTest, DeletingASpanLeavesTheScoreAsBefore)
{
    vq::test::SymbolSettingsOwner settings;
    // The operator with a history records atoms, which find the span in the document's score.
    vq::test::OperationTestDocument doc;
    doc.Builder().AddPart(1, 3).Chord(0, 0, 2000, 0, 4, 0, {0x88000});
    doc.Finish();
    // Taken before any span exists, so the comparison at the end covers whatever creating and
    // deleting the spans may have left behind.
    const auto before = doc.Save();
    auto* crescendo = CCrescendoChunkData::Create(nullptr, doc.Measure(0, 0), 1000, doc.Measure(0, 2), 20000, 2);
    auto* hairpin = CHairpinChunkData::Create(nullptr, doc.Measure(0, 1), 1000, doc.Measure(0, 2), 20000, 1);
    auto* accel = CAccelerandoChunkData::Create(nullptr, doc.Measure(0, 0), 0, doc.Measure(0, 1), 100, 4);
    // Without this check the final comparison would also pass if the spans never reached the saved
    // form.
    ASSERT_NE(doc.Save(), before);
    // Through a piece (in one transaction of an operator with a history), through a marker and
    // through the data.
    vq::CScoreOperator& op = doc.Operator();
    // The crescendo runs over three measures, and index 1 is its middle piece, which holds neither
    // end of the span. Removing that piece takes the whole span away.
    EXPECT_TRUE(crescendo->GetPieces()[1]->Remove(&op, nullptr));
    // Depth 0 shows that the removal closed the transaction it opened.
    EXPECT_EQ(op.GetDepth(), 0);
    EXPECT_TRUE(hairpin->GetEndEnd()->Remove(nullptr, nullptr));
    EXPECT_TRUE(accel->Remove(nullptr, nullptr));
    EXPECT_EQ(doc.Save(), before);
    EXPECT_EQ(doc.Staff(0)->GetLongSymbols().size(), 0u);
}

TEST(DynamicsTest, SpansCopyTheParametersOfTheirFamily)
{
    vq::test::SymbolSettingsOwner settings;
    ScoreBuilder score(1, 2);
    auto* source = score.Spanning<CCrescendoChunkData>(0, 0, 1000, 1, 20000, 1);
    source->ChangeBeginEndPermill(nullptr, 500, 1500);
    source->SetVoiceDirect(3);
    source->SetBasePitchExDirect(0x08800800);
    source->SetUncommonNameDirect(CString("cresc. molto"));
    // Made with sub type 2 while the source has 1, so that the last check on it can tell copied
    // parameters from the sub type, which stays the span's own.
    auto* copy = score.Spanning<CCrescendoChunkData>(0, 1, 0, 1, 9000, 2);
    copy->CopyParametersFrom(nullptr, source);
    EXPECT_EQ(copy->GetBeginPermill(), 500);
    EXPECT_EQ(copy->GetEndPermill(), 1500);
    EXPECT_EQ(copy->GetVoice(), 3);
    EXPECT_EQ(copy->GetBasePitchEx(), 0x08800800);
    EXPECT_EQ(copy->GetUncommonName(), CString("cresc. molto"));
    EXPECT_EQ(copy->GetSubType(), 2);

    auto* hairpin = score.Spanning<CHairpinChunkData>(0, 0, 0, 0, 100, 1);
    // A crescendo word and a hairpin belong to different families, so the copy takes nothing over:
    // the begin level remains at the hairpin's own 700 and does not become the source's 500.
    hairpin->CopyParametersFrom(nullptr, source);
    EXPECT_EQ(hairpin->GetBeginPermill(), 700);
    auto* accel = score.Spanning<CAccelerandoChunkData>(0, 0, 0, 0, 100, 3);
    auto* rit = score.Spanning<CAccelerandoChunkData>(0, 1, 0, 1, 100, 9);
    rit->SetUncommonNameDirect(CString("allarg."));
    // Sub types 3 and 9 are of one family, so the text comes across, but the receiving span
    // remains of sub type 3.
    accel->CopyParametersFrom(nullptr, rit);
    EXPECT_EQ(accel->GetBeginValue(), 100);
    EXPECT_EQ(accel->GetEndValue(), 50);
    EXPECT_EQ(accel->GetUncommonName(), CString("allarg."));
    EXPECT_EQ(accel->GetSubType(), 3);
}

// Each piece of a span gets its rectangle in a measure drawn from x 0 and draws to a recorder.
template <class Piece>
Log DrawPieces(const std::vector<Piece*>& pieces, unsigned int nFlags)
{
    Log log;
    CScoreDC dc;
    dc.SetRecorder(&log);
    dc.SetLineDistance(600);
    for (Piece* piece : pieces) {
        CStaffRect rect;
        // The rectangle is worked out afresh for each piece from x 0, so every x in the log is
        // relative to the piece's own measure. The 600 matches the line distance given to the
        // drawing context.
        piece->CalculateChunkRectangle(0, 600, rect);
        piece->Draw(&dc, &rect, nFlags, false);
    }
    return log;
}

TEST(DynamicsTest, SpansDrawTheirPiecesThroughTheDrawingContext)
{
    vq::test::SymbolSettingsOwner settings;
    ScoreBuilder score(1, 3);
    for (int column = 0; column < 3; ++column) {
        score.Width(column, 4000);
        // With the width fixed at 4000 and a factor of 1, a position maps to x as position * 4000
        // / 32768: 8192 gives 1000 and 16384 gives 2000.
        score.System(column)->SetCurrentWidthByFactor(1.0);
    }
    // The last four numbers of each DrawCresc entry are the span's begin, the piece's begin, the
    // piece's end and the span's end. The end marker lies at 2000 in the third measure and the
    // drawn end 675 further, at 2675. Seen from the first measure that is 8000 + 2675 = 10675,
    // from the second 6675. The begin at 1000 likewise becomes -3000 and then -7000.
    auto* crescendo = score.Spanning<CCrescendoChunkData>(0, 0, 8192, 2, 16384, 1);
    auto* hairpin = score.Spanning<CHairpinChunkData>(0, 0, 16384, 1, 16384, 2);
    auto* accel = score.Spanning<CAccelerandoChunkData>(0, 1, 0, 2, 8192, 3);
    accel->SetUncommonNameDirect(CString("stringendo"));

    // The word on the first piece only, the dashes only in the edit-point or hidden modes.
    const Log plain = {
        "SetDefaultColor 0 -1 0",
        "DrawCresc 1000 0x8801000 1 0 0 1000 1000 4000 10675",
        "  text 1000 0x8801000 \"crescendo\"",
        "RestoreColor 1",
        "SetDefaultColor 0 -1 0",
        "DrawCresc 0 0x8801000 1 0 0 -3000 0 4000 6675",
        "RestoreColor 1",
        "SetDefaultColor 0 -1 0",
        "DrawCresc 0 0x8801000 1 0 0 -7000 0 2675 2675",
        "RestoreColor 1",
    };
    EXPECT_EQ(DrawPieces(crescendo->GetPieces(), 0), plain);
    const Log dashed = DrawPieces(crescendo->GetPieces(), CScoreDC::kHiddenSymbolsMode);
    EXPECT_EQ(dashed[2], "  text 1000 0x8801000 \"crescendo\"");
    EXPECT_EQ(dashed[3], "  dashes 1000..4000 0x8801000");
    EXPECT_EQ(dashed[7], "  dashes 0..4000 0x8801000");
    // One dashes entry for each of the three pieces is added to the ten entries of the plain log.
    EXPECT_EQ(DrawPieces(crescendo->GetPieces(), CScoreDC::kEditPointMode).size(), 13u);

    // The edges lie 0x200, or 512, either side of the axis, and the opening narrows in a straight
    // line over the whole span, not over each piece. From 2000 to 6675 is 4675; at the barline
    // 2675 remain, and 512 * 2675 / 4675 gives 292. Both pieces must use that value there, or the
    // wedge would show a step between measures.
    const Log wedge = {
        "SetDefaultColor 0 -1 0",
        "DrawHarpin 2000 2000 4000 6675 0 0x87ffc00 0x87ff800",
        "  wedge 2000..4000 axis 0x87ffa00 opening 512..292",
        "RestoreColor 1",
        "SetDefaultColor 0 -1 0",
        "DrawHarpin -2000 0 2675 2675 0 0x87ffc00 0x87ff800",
        "  wedge 0..2675 axis 0x87ffa00 opening 292..0",
        "RestoreColor 1",
    };
    EXPECT_EQ(DrawPieces(hairpin->GetPieces(), 0), wedge);

    const Log text = {
        "SetDefaultColor 0 -1 0",
        "DrawAccelerandoUncommon 0 0x8801000 \"stringendo\" 0 0 0 0 4000 5675",
        "  text 0 0x8801000 \"stringendo\"",
        "RestoreColor 1",
        "SetDefaultColor 0 -1 0",
        "DrawAccelerandoUncommon 0 0x8801000 \"stringendo\" 0 0 -4000 0 1675 1675",
        "RestoreColor 1",
    };
    EXPECT_EQ(DrawPieces(accel->GetPieces(), 0), text);
}

} // namespace

namespace {

// A crescendo made over notes takes its height from them: under them, where a dynamic stands,
// clear of stems that reach below the staff; above them when they are sung, for the song's
// words lie below. Over no notes it keeps the height every new span starts from.
TEST(DynamicsTest, ACrescendoMadeOverNotesStandsClearOfThem)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> notes;
        bool bSung;
        // Compared only in the cases that are not sung. The sung case is checked against lower
        // bounds, so its 0 is never read.
        int32_t nExpected;
    };
    // In the second case, 0x87FFC shifted left by eight bits is 0x87FFC00, and the expected
    // 0x87FF900 lies 0x300 under it. That is the same gap the sung case asks for above the stems.
    const Case cases[] = {
        {"notes on the staff", {0x88002, 0x88004}, false, 0x87FFA00},
        {"a note four steps below the staff", {0x88002, 0x87FFC}, false, 0x87FF900},
        {"sung notes on the staff", {0x88002, 0x88004}, true, 0},
        {"no notes", {}, false, CDynamicCommonChunkData::kDefaultBasePitchEx},
    };
    for (const Case& c : cases) {
        vq::test::SymbolSettingsOwner settings;
        ScoreBuilder score(1, 1);
        int32_t position = 2000;
        for (uint32_t note : c.notes) {
            // The notes go in before the span, because the crescendo takes its height from them
            // when it is made.
            vq::CStemChunk* pStem = score.Chord(0, 0, position, 0, vq::CDurationChunk::kQuarter, 0, {note});
            if (c.bSung)
                pStem->GetVE()->SetLyricLineDirect(vq::CLyricSyllabe(CString("la"), ' ', 0), 0);
            position += 8000;
        }
        auto* crescendo = score.Spanning<CCrescendoChunkData>(0, 0, 1000, 0, 30000, 1);
        ASSERT_NE(crescendo, nullptr) << c.name;
        if (!c.bSung) {
            EXPECT_EQ(crescendo->GetBasePitchEx(), c.nExpected) << c.name;
            continue;
        }
        // Above the staff, and a gap above the highest end of its stems.
        for (const vq::CStemChunk* pStem : crescendo->GetAssociatedStems())
            EXPECT_GE(crescendo->GetBasePitchEx(), pStem->GetVE()->GetUpEnd() + 0x300) << c.name;
        // This bound does not depend on the stems: notes low on the staff must not draw the word
        // down into it.
        EXPECT_GE(crescendo->GetBasePitchEx(), 0x8800E00) << c.name;
    }
}

// The word starts after a dynamic mark printed where it starts ("p crescendo"), not over it; a
// mark at another height, or one not shown, leaves it where its span begins.
TEST(DynamicsTest, ACrescendoWordFollowsTheDynamicWhereItStarts)
{
    struct Case
    {
        const char* name;
        int32_t nMarkPitch;
        bool bHidden;
        bool bMoved;
    };
    const Case cases[] = {
        {"a mark at the word's height", CDynaSymbolChunk::kDefaultPitchEx, false, true},
        {"a mark just over the word, its tails on the word's letters", CDynaSymbolChunk::kDefaultPitchEx + 0x300, false,
         true},
        {"a mark above the staff", 0x8801400, false, false},
        {"a hidden mark", CDynaSymbolChunk::kDefaultPitchEx, true, false},
    };
    for (const Case& c : cases) {
        vq::test::SymbolSettingsOwner settings;
        ScoreBuilder score(1, 1);
        score.Width(0, 8000);
        score.System(0)->SetCurrentWidthByFactor(1.0);
        CDynaSymbolChunk* p = score.Place<CDynaSymbolChunk>(0, 0, 1000, 5);
        p->SetBasePitchExDirect(c.nMarkPitch);
        p->SetHiddenDirect(c.bHidden);
        auto* crescendo = score.Spanning<CCrescendoChunkData>(0, 0, 1000, 0, 30000, 1);
        // The height is set by hand to that of a default mark. A crescendo over no notes starts
        // much higher, and no mark in the table except the one above the staff would then be near
        // the word.
        crescendo->SetBasePitchExDirect(CDynaSymbolChunk::kDefaultPitchEx);
        const Log drawn = DrawPieces(crescendo->GetPieces(), 0);
        ASSERT_GE(drawn.size(), 2u) << c.name;
        int x = 0;
        int begin = 0;
        // Reads the word's x and the span's begin out of the recorded call, skipping the four
        // values between them. Suppressed fields are not counted by sscanf, so a full match
        // returns 2.
        ASSERT_EQ(std::sscanf(drawn[1].c_str(), "DrawCresc %d %*x %*d %*x %*d %d", &x, &begin), 2) << drawn[1];
        // The piece's begin stays at the marker whether or not the word is moved, which makes it
        // the reference for both outcomes.
        const int32_t start = crescendo->GetPieces().front()->GetBeginX();
        if (c.bMoved) {
            // Past the mark (its width factor in spaces) and half a space between them.
            EXPECT_EQ(x, start + 600 * p->GetWidthFactor() + 300) << c.name;
            // The begin handed to the drawing call moves along with the word. With a width factor
            // of 2, both would lie 600 * 2 + 300 = 1500 past the marker.
            EXPECT_EQ(begin, x) << c.name;
        } else {
            EXPECT_EQ(x, start) << c.name;
        }
    }
}

// In the measure that opens a line, past its clef, key and time, a word, a hairpin and a
// tempo word over its first three quarters start and end where the measure draws the positions
// of their markers, as it draws its notes there, not a begin zone's width before them.
TEST(DynamicsTest, ASpanInALinesFirstMeasureLiesAtItsMarkersPastTheBeginZone)
{
    constexpr int32_t kBeginZone = 3000;
    constexpr int32_t kQuarter = vq::CMeasureChunk::kMeasureEnd / 4;
    // From just before the first quarter to just after the third, as a span over notes is made.
    constexpr int32_t kBegin = 0;
    // The notes below stand at 1 + beat * kQuarter, so the third is at 2 * kQuarter + 1. This end
    // lies one position after it, as kBegin lies one before the first note.
    constexpr int32_t kEnd = 2 * kQuarter + 2;
    const auto extent = [](const auto* pSpan) {
        return std::make_pair(pSpan->GetPieces().front()->GetBeginX(), pSpan->GetPieces().back()->GetEndX());
    };
    struct Case
    {
        const char* name;
        // The three spans have different types, so each case wraps its creation in a function that
        // returns just the two x values.
        std::function<std::pair<int32_t, int32_t>(ScoreBuilder&)> span;
    };
    const Case cases[] = {
        {"a crescendo word",
         [&](ScoreBuilder& score) {
             return extent(
                 score.Spanning<CCrescendoChunkData>(0, 0, kBegin, 0, kEnd, CDynamicCommonChunkData::kCrescendo));
         }},
        {"a hairpin",
         [&](ScoreBuilder& score) {
             return extent(
                 score.Spanning<CHairpinChunkData>(0, 0, kBegin, 0, kEnd, CDynamicCommonChunkData::kCrescendo));
         }},
        {"an accelerando",
         [&](ScoreBuilder& score) {
             return extent(
                 score.Spanning<CAccelerandoChunkData>(0, 0, kBegin, 0, kEnd, CAccelerandoChunkData::kAccelerando));
         }},
    };
    for (const Case& c : cases) {
        vq::test::SymbolSettingsOwner settings;
        ScoreBuilder score(1, 1);
        score.LaidOut(0, 0, 600, kBeginZone);
        for (int beat = 0; beat < 4; ++beat)
            score.Chord(0, 0, 1 + beat * kQuarter, 0, vq::CDurationChunk::kQuarter, 0, {0x88002u + uint32_t(beat)});
        const std::pair<int32_t, int32_t> span = c.span(score);
        // The expected values come from the measure's own mapping of positions to x, the begin
        // zone included, so the test holds no layout numbers that could drift away from it.
        EXPECT_EQ(span.first, score.Measure(0, 0)->GetCurrentXForPos(kBegin)) << c.name;
        EXPECT_EQ(span.second, score.Measure(0, 0)->GetCurrentXForPos(kEnd)) << c.name;
    }
}

// A new mark over sung notes goes above the staff, the song's words lying under it; over notes
// that are not sung, or where no note follows it in the measure, it stays at the height of a
// new mark, under the staff.
TEST(DynamicsTest, ANewMarkOverSungNotesStandsAboveTheStaff)
{
    struct Case
    {
        const char* name;
        int32_t nMark;
        bool bSung;
        bool bAbove;
    };
    // The sung note stands at 2000. A mark at 1000 still finds it by looking forward in the
    // measure, while one at 20000 has no note after it and keeps the default height.
    const Case cases[] = {
        {"a mark at a sung note", 2000, true, true},
        {"a mark before a sung note", 1000, true, true},
        {"a mark at a note not sung", 2000, false, false},
        {"a mark after the last note", 20000, true, false},
    };
    for (const Case& c : cases) {
        vq::test::SymbolSettingsOwner settings;
        ScoreBuilder score(1, 1);
        vq::CStemChunk* pStem = score.Chord(0, 0, 2000, 0, vq::CDurationChunk::kQuarter, 0, {0x88004});
        if (c.bSung)
            pStem->GetVE()->SetLyricLineDirect(vq::CLyricSyllabe(CString("la"), ' ', 0), 0);
        vq::test::ToyDocument doc;
        // This operator has no undo history, and the mark is still created and placed.
        vq::CScoreOperator op(&doc, nullptr, &score.Generator());
        CDynaSymbolChunk* pMark = CDynaSymbolChunk::Create(&op, score.Measure(0, 0), 5, c.nMark);
        ASSERT_NE(pMark, nullptr) << c.name;
        if (c.bAbove) {
            EXPECT_GE(pMark->GetBasePitchEx(), 0x8800E00) << c.name;
            EXPECT_GE(pMark->GetBasePitchEx(), pStem->GetVE()->GetUpEnd() + 0x300) << c.name;
        } else {
            EXPECT_EQ(pMark->GetBasePitchEx(), CDynaSymbolChunk::kDefaultPitchEx) << c.name;
        }
    }
}

TEST(DynamicsTest, MarksDrawTheirLettersWordsOrText)
{
    vq::test::SymbolSettingsOwner settings;
    CDynaSymbolChunk ff(1, 9);
    CDynaSymbolChunk none(2, 1);
    CDynaSymbolChunk text(3, 5);
    text.SetUncommonNameDirect(CString("dolce"));
    vq::CTempoMarkChunk metronome(4);
    metronome.SetData(4, 1, 80, true);
    vq::CTempoMarkChunk hidden(5);
    hidden.SetData(4, 0, 60, false);
    vq::CTempoRubatoChunk rubato(6);
    rubato.SetData(-30);
    vq::CTempoSymbolChunk lento(7, 1);
    struct Case
    {
        vq::CChunk* chunk;
        Log log;
    };
    // Sub type 1 makes its drawing call but has no letters, so no text entry follows. The tempo
    // mark whose last SetData argument is false records nothing at all, not even the colour calls.
    const Case cases[] = {
        {&ff, {"DrawDynaSymbol 50 0x87ffa00 9", "  text 50 0x87ffa00 \"ff\""}},
        {&none, {"DrawDynaSymbol 50 0x87ffa00 1"}},
        {&text, {"DrawDynaSymbolUncommon 50 0x87ffa00 \"dolce\"", "  text 50 0x87ffa00 \"dolce\""}},
        {&metronome, {"DrawTempoMark 50 0x8800c00 4 1 80", "  text 50 0x8800c00 \" = 80  \""}},
        {&hidden, {}},
        {&rubato, {"DrawTempoRubato 50 0x8800c00 -30", "  text 50 0x8800c00 \"R=-30\u2030\""}},
        {&lento, {"DrawTempoSymbol 50 0x8800c00 1", "  text 50 0x8800c00 \"Lento\""}},
    };
    for (const Case& c : cases) {
        Log log;
        CScoreDC dc;
        dc.SetRecorder(&log);
        CStaffRect rect;
        // The final 50 is the x that comes back in each expected call.
        rect.Set(c.chunk, 0, 0, 100, 100, 50);
        c.chunk->Draw(&dc, &rect, 0, false);
        Log expected;
        // The colour is set and restored around every mark that draws, so the pair is added here
        // and not repeated in the table.
        if (!c.log.empty()) {
            expected.push_back("SetDefaultColor 0 -1 0");
            expected.insert(expected.end(), c.log.begin(), c.log.end());
            expected.push_back("RestoreColor 1");
        }
        EXPECT_EQ(log, expected) << c.chunk->GetID();
        // Without a rectangle nothing is drawn.
        log.clear();
        c.chunk->Draw(&dc, nullptr, 0, false);
        EXPECT_TRUE(log.empty()) << c.chunk->GetID();
    }
}

TEST(DynamicsTest, MarksLeaveTheirMeasureInOneTransaction)
{
    vq::test::SymbolSettingsOwner settings;
    ScoreBuilder score(1, 1);
    // Saved while the measure is still without marks; the four marks are placed further down.
    const auto before = score.Save();
    vq::test::ToyDocument doc;
    vq::CUndoManager history;
    history.SetDocument(&doc);
    vq::CScoreOperator op(&doc, &history, &score.Generator());
    vq::CChunk* marks[] = {score.Place<CDynaSymbolChunk>(0, 0, 100, 3), score.Place<vq::CTempoMarkChunk>(0, 0, 200),
                           score.Place<vq::CTempoRubatoChunk>(0, 0, 300),
                           score.Place<vq::CTempoSymbolChunk>(0, 0, 400, 6)};
    for (vq::CChunk* mark : marks) {
        EXPECT_TRUE(mark->Remove(&op, nullptr));
        // Checked after each mark, so a transaction left open by one kind of mark is not hidden by
        // the next removal.
        EXPECT_EQ(op.GetDepth(), 0);
    }
    EXPECT_EQ(score.Save(), before);
    // This mark was never put in a measure, so there is nothing to take it out of and Remove
    // reports false.
    vq::CTempoRubatoChunk loose(9);
    EXPECT_FALSE(loose.Remove(&op, nullptr));
}

} // namespace
