// Tuplet and slur editing: the bracket style a document asks for, the edit points of both and
// their drags, and the parameters a paste copies; every edit undoes to the saved bytes of
// before it and redoes to those of after it.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/GlobalSettings.h"
#include "Score/Operations/Core/MultiOperation.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/OperationTestDocument.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::RecordingPools;

constexpr int kLineDistance = 160;

template <class Span>
std::vector<Span*> SpansOn(OperationTestDocument& doc)
{
    std::vector<Span*> spans;
    for (CLongChunkData* pSpan : doc.Staff(0)->GetLongSymbols()) {
        if (auto* pFound = dynamic_cast<Span*>(pSpan))
            spans.push_back(pFound);
    }
    return spans;
}

// The line distance a piece on no line staff scales its offsets with: its measure's.
int LineDistanceOf(const CLongChunk& piece)
{
    const auto* pMeasure = dynamic_cast<const CMeasure*>(piece.GetParentMeasureObject());
    return pMeasure ? pMeasure->GetCurrentLineDistance() : 0;
}

size_t LastStepSize(OperationTestDocument& doc)
{
    auto* pStep = dynamic_cast<CMultiOperation*>(doc.UndoManager().GetLastOperation());
    return pStep ? pStep->GetCount() : 0;
}

TEST(SpanEditsTest, TupletBracketStyleComesFromTheDocument)
{
    struct Case
    {
        bool properties;
        int32_t style;
        bool inside;
        int expectedStyle;
        bool expectedInside;
    } const cases[] = {
        {false, 2, true, CTupletChunk::kStyleFlat, false},
        {true, 2, true, 2, true},
        {true, CTupletChunk::kStyleNone, false, CTupletChunk::kStyleNone, false},
        // A stored value the drawing does not know draws flat.
        {true, 7, true, CTupletChunk::kStyleFlat, true},
        {true, -1, false, CTupletChunk::kStyleFlat, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + (c.properties ? " with properties" : " without"));
        RecordingPools pools;
        test::WholeScoreBuilder whole(c.properties);
        if (c.properties) {
            whole.Document().SetPropertyValue_int(CTupletChunkData::kPropBracketStyle, c.style);
            whole.Document().SetPropertyValue_bool(CTupletChunkData::kPropInsideBracket, c.inside);
        }
        CTupletChunkData* pTuplet = whole.AddPart(1, 2).Tuplet(0, 0, 500, 0, 9000);
        pTuplet->SetParamDirect(0, 0x08800e00);
        pTuplet->SetParamDirect(1, 0x08801000);
        whole.Finish();
        bool inside = !c.expectedInside;
        EXPECT_EQ(pTuplet->GetBracketStyle(inside), c.expectedStyle);
        EXPECT_EQ(inside, c.expectedInside);

        // The piece draws in that style: a level style keeps the right end at the left height.
        CTupletChunk* pPiece = pTuplet->GetPieces().front();
        const int index = pools.Take(nullptr, 0, 0, 0, 0, 0);
        pPiece->CalculateChunkRectangle(0, kLineDistance, c.expectedStyle, pools.rects[index]);
        test::RecordingScoreDC dc;
        dc.SetLineDistance(kLineDistance);
        pPiece->Draw(&dc, &pools.rects[index], 0, false);
        ASSERT_EQ(dc.Drawn().size(), 1u);
        const std::string right = CTupletChunk::KeepLeftRightPitchTogether(c.expectedStyle) ? "0x8800e00" : "0x8801000";
        const std::string tail = ", " + right + ", \"3\", " + std::to_string(c.expectedStyle) + ", false, "
                                 + (c.expectedInside ? "true)" : "false)");
        const std::string drawn = dc.Drawn().front();
        EXPECT_EQ(drawn.substr(drawn.size() - std::min(drawn.size(), tail.size())), tail) << drawn;
    }
}

TEST(SpanEditsTest, TupletEndsDragThroughTheirParameters)
{
    struct Case
    {
        int style;
        int kind;
        int32_t left;
        int32_t right;
    } const cases[] = {
        {2, CTupletChunk::kBeginPoint, 0x08801400, 0x08801000},
        {2, CTupletChunk::kEndPoint, 0x08800e00, 0x08801400},
        {CTupletChunk::kStyleFlat, CTupletChunk::kEndPoint, 0x08801400, 0x08801400},
        {CTupletChunk::kStyleNone, CTupletChunk::kBeginPoint, 0x08801400, 0x08801400},
        {2, 0, 0x08800e00, 0x08801000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " kind " + std::to_string(c.kind));
        RecordingPools pools;
        OperationTestDocument doc;
        CTupletChunkData* pTuplet = doc.Builder().AddPart(1, 3).Tuplet(0, 0, 500, 1, 1500);
        pTuplet->SetParamDirect(0, 0x08800e00);
        pTuplet->SetParamDirect(1, 0x08801000);
        doc.Finish();
        ASSERT_EQ(pTuplet->GetPieces().size(), 2u);

        // Kind 1 on the first piece at its left edge, kind 2 on the last at its right edge.
        std::vector<int> list;
        for (CTupletChunk* pPiece : pTuplet->GetPieces()) {
            const int index = pools.Take(nullptr, 100, 0, 900, 0, 100);
            pPiece->CreateEditShapePoints(pools, list, pools.rects[index], c.style);
        }
        ASSERT_EQ(pools.points.size(), 2u);
        EXPECT_EQ(pools.points[0].kind, CTupletChunk::kBeginPoint);
        EXPECT_EQ(pools.points[0].x, 100);
        EXPECT_EQ(pools.points[0].y, 0x08800e00);
        EXPECT_EQ(pools.points[1].kind, CTupletChunk::kEndPoint);
        EXPECT_EQ(pools.points[1].x, 900);
        EXPECT_EQ(pools.points[1].y, CTupletChunk::KeepLeftRightPitchTogether(c.style) ? 0x08800e00 : 0x08801000);
        // Both pass x relative to the line staff; the end point stands the end offset right of
        // the end marker (with the rectangle on no staff, at the measure's line distance).
        const int lineDistance = LineDistanceOf(*pTuplet->GetPieces().back());
        for (size_t n : {0u, 1u})
            EXPECT_EQ(pools.points[n].flags, CEditShapePoint::kStaffRelativeX);
        EXPECT_EQ(pools.points[0].offset, pTuplet->GetPieces().front()->GetBegOffset(lineDistance));
        EXPECT_EQ(pools.points[1].offset, pTuplet->GetEndOffset(lineDistance));
        EXPECT_NE(pools.points[1].offset, 0);

        CTupletChunk* pPiece = pTuplet->GetPieces()[c.kind == CTupletChunk::kEndPoint ? 1 : 0];
        const bool changes = c.left != 0x08800e00 || c.right != 0x08801000;
        if (changes) {
            test::ExpectUndoRedoBytes(
                doc,
                [&](OperationTestDocument&, CScoreOperator& op) {
                    pPiece->RealizeMoveTo(&op, c.kind, 0x08801400, c.style);
                },
                "drag");
        } else {
            pPiece->RealizeMoveTo(&doc.Operator(), c.kind, 0x08801400, c.style);
        }
        EXPECT_EQ(pTuplet->GetParam(0), c.left);
        EXPECT_EQ(pTuplet->GetParam(1), c.right);
    }
}

TEST(SpanEditsTest, SlurHandlesComeInPairsAndADragIsOneStep)
{
    RecordingPools pools;
    OperationTestDocument doc;
    CSlurChunkData* pSlur = doc.Builder().AddPart(1, 3).Slur(0, 0, 500, 1, 1500);
    pSlur->SetPointDirect(0, {0, 0x08800a00});
    pSlur->SetPointDirect(1, {400, 600});
    pSlur->SetPointDirect(2, {300, 700});
    pSlur->SetPointDirect(3, {0, 0x08800c00});
    doc.Finish();
    ASSERT_EQ(pSlur->GetPieces().size(), 2u);

    std::vector<int> list;
    std::vector<int32_t> lefts;
    for (CSlurChunk* pPiece : pSlur->GetPieces()) {
        const int index = pools.Take(nullptr, 1000, 0, 5000, 0, 1000);
        pPiece->CreateEditShapePoints(pools, list, pools.rects[index]);
        lefts.push_back(pPiece->GetPrevLength());
    }
    ASSERT_EQ(pools.points.size(), 4u);
    ASSERT_EQ(list.size(), 4u);
    for (int handle = 0; handle < 4; ++handle) {
        EXPECT_EQ(pools.points[static_cast<size_t>(handle)].kind, handle);
        EXPECT_EQ(pools.points[static_cast<size_t>(handle)].connectedTo, handle ^ 1);
    }
    EXPECT_EQ(pools.points[0].x, 1000 - lefts[0]);
    EXPECT_EQ(pools.points[0].y, 0x08800a00);
    EXPECT_EQ(pools.points[1].x, 1000 - lefts[0] + 400);
    EXPECT_EQ(pools.points[1].y, 0x08800a00 + 600);
    EXPECT_EQ(pools.points[2].x, 5000 + pSlur->GetPieces()[1]->GetNextLength() - 300);
    EXPECT_EQ(pools.points[2].y, 0x08800c00 + 700);
    EXPECT_EQ(pools.points[3].y, 0x08800c00);
    // Each end's pair carries that end's offset and passes x relative to the line staff.
    const int lineDistance = LineDistanceOf(*pSlur->GetPieces().front());
    for (size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(pools.points[n].flags, CEditShapePoint::kStaffRelativeX) << n;
        EXPECT_EQ(pools.points[n].offset, n < 2 ? pSlur->GetBegOffset(lineDistance) : pSlur->GetEndOffset(lineDistance))
            << n;
    }
    EXPECT_NE(pSlur->GetBegOffset(lineDistance), 0);

    struct Drag
    {
        int handle;
        int32_t x;
        int32_t y;
        CArcPoint expected;
    } const drags[] = {
        // The ends take the height and keep their x; the bends move with the drag and keep a
        // staff step from their end.
        {0, 77, 0x08800600, {0, 0x08800600}},    {1, 300, 0x08800600 + 100, {700, 256}},
        {2, 200, 0x08800c00 - 900, {100, -900}}, {2, 5000, 0x08800c00, {0, -256}},
        {3, 77, 0x08801000, {0, 0x08801000}},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE("handle " + std::to_string(drag.handle));
        const auto& point = pools.points[static_cast<size_t>(drag.handle)];
        CSlurChunk* pPiece = pSlur->GetPieces()[drag.handle < 2 ? 0 : 1];
        test::ExpectUndoRedoBytes(
            doc,
            [&](OperationTestDocument&, CScoreOperator& op) {
                // Without a line staff the markers stay; the point gives its handle and x.
                pPiece->RealizeMoveTo(pools.points.Record(static_cast<size_t>(drag.handle)), point.x + drag.x, drag.y,
                                      &op);
            },
            "drag");
        EXPECT_EQ(pSlur->GetPoint(static_cast<size_t>(drag.handle)).x, drag.expected.x);
        EXPECT_EQ(pSlur->GetPoint(static_cast<size_t>(drag.handle)).y, drag.expected.y);
    }

    // A drag of many moves leaves one atom, which undoes to the point of before the drag.
    const CArcPoint before = pSlur->GetPoint(1);
    doc.Operator().BeginOperation(0);
    for (int step = 1; step <= 4; ++step)
        pSlur->GetPieces()[0]->RealizeMoveTo(&doc.Operator(), 1, 0, step * 50, pSlur->GetBeginHeight() + step * 300);
    doc.Operator().FinishOperation();
    EXPECT_EQ(LastStepSize(doc), 1u);
    ASSERT_TRUE(doc.UndoManager().Undo());
    EXPECT_EQ(pSlur->GetPoint(1).x, before.x);
    EXPECT_EQ(pSlur->GetPoint(1).y, before.y);
}

// A slur placed from its notes keeps what belongs to them inside it: its ends pass the marks
// at the heads of its first and last notes, or on the stem side the stems' tips and the marks
// beyond them, and its arc, between ends that stay at their notes, passes the rests, heads and
// marks between them a step clear.
TEST(SpanEditsTest, ASlurKeepsTheMarksAndNotesUnderItInside)
{
    struct Case
    {
        const char* name;
        bool bMarked; // a tenuto above every note
        bool bDown;   // every stem down, so the marks stand at the heads
        bool bRest;   // a quarter rest between the notes instead of a note
    };
    const Case cases[] = {
        {"plain notes", false, false, false},
        {"marks at the heads", true, true, false},
        {"marks at the stems' ends", true, false, false},
        {"a rest between", false, false, true},
    };
    constexpr int32_t kStep = 256;
    for (const Case& c : cases) {
        test::ScoreBuilder grid(1, 1);
        std::vector<CStemChunk*> stems;
        CRestChunk* pRest = nullptr;
        for (int32_t position : {2000, 12000, 22000}) {
            if (c.bRest && position == 12000) {
                pRest = grid.Rest(0, 0, position, 0, CDurationChunk::kQuarter);
                continue;
            }
            CStemChunk* pStem = grid.Chord(0, 0, position, 0, CDurationChunk::kQuarter, 0, {0x88004});
            pStem->SetHeightDirect(c.bDown ? -1792 : 1792);
            if (c.bMarked) {
                CStemArticulation marks = pStem->GetArticulation();
                marks.bytes[4] = -1;
                pStem->SetArticulationDirect(marks);
            }
            stems.push_back(pStem);
        }
        CSlurChunkData* pSlur = grid.Slur(0, 0, 1000, 0, 30000);
        ASSERT_NE(pSlur, nullptr) << c.name;
        const int64_t begin = pSlur->GetPoint(0).y;
        const int64_t end = pSlur->GetPoint(3).y;
        // Two steps over the heads, or past the tenuto drawn three steps over them; over stems
        // that point up, a step past their tips, or past the tenuto drawn beyond them.
        const int64_t head = 0x8800400;
        const int64_t clear = c.bDown     ? (c.bMarked ? head + 5 * kStep : head + 2 * kStep)
                              : c.bMarked ? stems[0]->GetDrawnMarksEnd(true)
                                          : head + 1792 + kStep;
        EXPECT_EQ(begin, clear) << c.name;
        EXPECT_EQ(end, clear) << c.name;
        const int64_t middle = (begin + end) / 2 + (int64_t{pSlur->GetPoint(1).y} + pSlur->GetPoint(2).y) * 3 / 8;
        if (pRest)
            EXPECT_GE(middle, pRest->GetUpEnd(false) + kStep) << c.name;
        else
            EXPECT_GE(middle, stems[1]->GetNoteheadMarksEnd(true) + kStep) << c.name;
        EXPECT_GE(middle, head + kStep) << c.name;
    }
}

TEST(SpanEditsTest, CopiedParametersUndoAsOneStep)
{
    OperationTestDocument doc;
    test::ScoreBuilder& grid = doc.Builder().AddPart(1, 3);
    CTupletChunkData* pSourceTuplet = grid.Tuplet(0, 0, 500, 0, 1500, 5, 4);
    pSourceTuplet->SetVoiceDirect(2);
    grid.Tuplet(0, 1, 500, 1, 1500);
    CSlurChunkData* pSourceSlur = grid.Slur(0, 0, 500, 0, 2500);
    pSourceSlur->SetPointDirect(1, {700, -900});
    pSourceSlur->SetPointDirect(3, {0, 0x08800200});
    pSourceSlur->SetExtendDurationValue(3, false);
    grid.Slur(0, 1, 500, 1, 2500);
    doc.Finish();

    const auto tuplets = SpansOn<CTupletChunkData>(doc);
    const auto slurs = SpansOn<CSlurChunkData>(doc);
    ASSERT_EQ(tuplets.size(), 2u);
    ASSERT_EQ(slurs.size(), 2u);
    test::ExpectUndoRedoBytes(
        doc,
        [&](OperationTestDocument&, CScoreOperator& op) {
            tuplets[1]->CopyParametersFrom(&op, tuplets[0]);
            slurs[1]->CopyParametersFrom(&op, slurs[0]);
        },
        "copy");
    EXPECT_EQ(tuplets[1]->GetActual(), 5);
    EXPECT_EQ(tuplets[1]->GetNormal(), 4);
    EXPECT_EQ(tuplets[1]->GetText(), tuplets[0]->GetText());
    EXPECT_EQ(tuplets[1]->GetVoice(), 2);
    for (size_t n = 0; n < CArcChunkData::kPoints; ++n) {
        EXPECT_EQ(slurs[1]->GetPoint(n).x, slurs[0]->GetPoint(n).x);
        EXPECT_EQ(slurs[1]->GetPoint(n).y, slurs[0]->GetPoint(n).y);
    }
    EXPECT_EQ(slurs[1]->GetExtendDuration(), 3);
    EXPECT_TRUE(slurs[1]->IsExtendDurationOff());

    // Another kind of span, or the span itself, gives nothing.
    tuplets[1]->CopyParametersFrom(&doc.Operator(), slurs[0]);
    slurs[1]->CopyParametersFrom(nullptr, slurs[1]);
    EXPECT_EQ(tuplets[1]->GetActual(), 5);
}

TEST(SpanEditsTest, RecognisedTupletTakesInItsBeamAndTheOuterVoice)
{
    constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
    constexpr uint32_t kNote = 0x88004;
    struct Case
    {
        const char* name;
        std::vector<int32_t> loose;
        std::vector<int32_t> beamed;
        int32_t begin;
        int32_t end;
        size_t members;
    } const cases[] = {
        {"the last two stems of a beam take the whole beam in", {}, {0, 4096, 8192}, -1, 8193, 3},
        {"a last member starting a longer beam leaves it out", {4096}, {8192, 12288, 16384}, 2000, 4097, 1},
        {"a first member ending a two-stem beam takes it in", {8192}, {0, 4096}, -1, 9000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScoreBuilder grid(1, 2);
        for (int32_t position : c.loose)
            grid.Chord(0, 0, position, 0, kEighth, 0, {kNote});
        std::vector<CDurationChunk*> beamed;
        for (int32_t position : c.beamed)
            beamed.push_back(grid.Chord(0, 0, position, 0, kEighth, 0, {kNote}));
        CBeamChunkData* pBeam = grid.Beam(0, {});
        for (CDurationChunk* pChunk : beamed)
            pBeam->AssociateDirect(pChunk);
        pBeam->RecalculateSelf();
        CTupletChunkData* pTuplet = grid.Tuplet(0, 0, 2000, 0, 9000);
        ASSERT_EQ(pTuplet->GetStems().size(), 2u);
        pTuplet->PostRecog_SetupPositionAndVoice();
        EXPECT_EQ(pTuplet->GetBeginEnd()->GetLogicalPos(), c.begin);
        EXPECT_EQ(pTuplet->GetEndEnd()->GetLogicalPos(), c.end);
        EXPECT_EQ(pTuplet->GetStems().size(), c.members);
        EXPECT_EQ(pTuplet->GetVoice(), 0);
    }
    {
        // Two voices under one bracket: the members of one voice stay.
        test::ScoreBuilder grid(1, 2);
        CStemChunk* pHigh = grid.Chord(0, 0, 4096, 0, CDurationChunk::kQuarter, 0, {kNote + 4});
        CStemChunk* pLow = grid.Chord(0, 0, 4096, 1, CDurationChunk::kQuarter, 0, {kNote - 4});
        CTupletChunkData* pTuplet = grid.Tuplet(0, 0, 2000, 0, 5000);
        ASSERT_EQ(pTuplet->GetStems().size(), 2u);
        const int voice = pHigh->GetUpEnd(false) >= pLow->GetUpEnd(false) ? pHigh->GetVoice() : pLow->GetVoice();
        pTuplet->PostRecog_SetupPositionAndVoice();
        EXPECT_EQ(pTuplet->GetVoice(), voice);
        ASSERT_EQ(pTuplet->GetStems().size(), 1u);
        EXPECT_EQ(pTuplet->GetStems().front()->GetVoice(), voice);
    }
}

TEST(SpanEditsTest, BeamStemsTakeOnePermanentVoice)
{
    constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
    OperationTestDocument doc;
    test::ScoreBuilder& grid = doc.Builder().AddPart(1, 2);
    CStemChunk* pFirst = grid.Chord(0, 1, 0, 0, kEighth, 0, {0x88004});
    CStemChunk* pSecond = grid.Chord(0, 1, 4096, 0, kEighth, 0, {0x88004});
    pSecond->SetPermanentVoice(1);
    CBeamChunkData* pBeam = grid.Beam(0, {pFirst, pSecond});
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [&](OperationTestDocument&, CScoreOperator& op) { pBeam->ChangeStemPermanentVoices(&op, 1); },
        "permanent voice");
    EXPECT_EQ(pFirst->GetPermanentVoice(), 1);
    EXPECT_EQ(pSecond->GetPermanentVoice(), 1);
    // Stems already in the voice record nothing.
    const int32_t steps = doc.UndoManager().GetUndoStackLength();
    doc.Operator().BeginOperation(0);
    pBeam->ChangeStemPermanentVoices(&doc.Operator(), 1);
    doc.Operator().FinishOperation();
    EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), steps);
}

// The application's "Print note values" switched off while it lives.
class NoteValuesHidden : public IPropertiesOwner
{
public:
    NoteValuesHidden()
    {
        InitializeProperties(false);
        CreateItem_bool(kPropertyPrintNoteValues, false, false);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~NoteValuesHidden() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

TEST(SpanEditsTest, TablatureBeamsAndTupletsKnowTheirStaff)
{
    constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
    RecordingPools pools;
    test::ScoreBuilder grid(2, 2);
    grid.Tablature(1, 0);
    CDurationChunk* pFirst = grid.TabStem(1, 0, 0, 0, kEighth, 0, {{1, 3}});
    CDurationChunk* pSecond = grid.TabStem(1, 0, 4096, 0, kEighth, 0, {{1, 5}});
    EXPECT_TRUE(grid.Beam(1, {pFirst, pSecond})->IsTabulatureBeam());
    EXPECT_FALSE(
        grid.Beam(0, {grid.Chord(0, 0, 0, 0, kEighth, 0, {0x88004}), grid.Chord(0, 0, 4096, 0, kEighth, 0, {0x88004})})
            ->IsTabulatureBeam());

    // The bracket runs half a tablature notehead and a quarter past its end.
    CTupletChunkData* pTab = grid.Tuplet(1, 0, 500, 0, 9000);
    CTupletChunkData* pStaff = grid.Tuplet(0, 0, 500, 0, 9000);
    EXPECT_TRUE(pTab->IsOnTabulature());
    EXPECT_EQ(pTab->GetEndOffset(kLineDistance), 90 + 22);
    EXPECT_EQ(pStaff->GetEndOffset(kLineDistance), 180 + 45);

    CTupletChunk* pPiece = pTab->GetPieces().front();
    const int index = pools.Take(nullptr, 0, 0, 0, 0, 0);
    pPiece->CalculateChunkRectangle(0, kLineDistance, CTupletChunk::kStyleFlat, pools.rects[index]);
    const auto drawn = [&](unsigned int nFlags, bool bPrinting) {
        test::RecordingScoreDC dc;
        dc.SetLineDistance(kLineDistance);
        dc.SetPrinting(bPrinting);
        pPiece->Draw(&dc, &pools.rects[index], nFlags, false);
        return dc.Drawn();
    };
    ASSERT_EQ(drawn(0, true).size(), 1u);
    EXPECT_NE(drawn(0, true).front().find("\"3\", 0, true, false)"), std::string::npos) << drawn(0, true).front();
    // Without printed note values only the staff drawn as current shows it, and never on paper.
    NoteValuesHidden hidden;
    EXPECT_TRUE(drawn(0, false).empty());
    EXPECT_TRUE(drawn(8, true).empty());
    EXPECT_EQ(drawn(8, false).size(), 1u);
}

} // namespace
} // namespace vq
