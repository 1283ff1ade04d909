// Dragging span markers along a line: into the neighbouring measures, kept in order inside one
// measure, and the pieces following the markers.

#include "Score/Model/Measure/Measure.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vq {
namespace {

constexpr int32_t kBeginZone = 100;
constexpr int32_t kLineDistance = 80;
constexpr int32_t kWidth = kBeginZone + CMeasureChunk::kMeasureEnd;

// One staff of four measures, laid out with an inside of one x per position; the line shows
// measures 1 to 3, so measure 0 lies before it.
class LongChunkEndMovesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pGrid = &m_doc.Builder().AddPart(1, 4);
        for (int column = 0; column < 4; ++column)
            m_pGrid->LaidOut(0, column, kLineDistance, kBeginZone);
    }
    void Finish(int nFirst = 1, int nLast = 3)
    {
        m_doc.Finish();
        m_pLine = std::make_unique<CZAZStaff>(m_doc.Staff(0), nullptr, &m_pGrid->Rects());
        for (int column = nFirst; column <= nLast; ++column)
            m_pLine->AddMesureRef(m_doc.Measure(0, column));
        m_pLine->FinishAddingMeasures();
        m_nFirst = nFirst;
    }
    // The x on the line of a position in a measure of it.
    int32_t X(int nColumn, int32_t nPosition) const { return (nColumn - m_nFirst) * kWidth + kBeginZone + nPosition; }
    CMeasure* Measure(int nColumn) { return m_doc.Measure(0, nColumn); }

    test::SymbolSettingsOwner m_settings;
    test::OperationTestDocument m_doc;
    test::ScoreBuilder* m_pGrid = nullptr;
    std::unique_ptr<CZAZStaff> m_pLine;
    int m_nFirst = 1;
};

TEST_F(LongChunkEndMovesTest, AMarkerGoesToTheNeighbouringMeasureOrStaysAtTheLinesEdge)
{
    struct Case
    {
        const char* name;
        bool end;         // which marker moves
        int column;       // where it stands before
        int32_t p;        // the position it is moved to
        int expectColumn; // where it lands
        int32_t expectPos;
    };
    // The span runs from measure 2 at 8192 to measure 2 at 24576 unless a case moves a marker
    // elsewhere first.
    const Case cases[] = {
        {"before the start goes back a measure", false, 2, -10, 1, 32758},
        {"far before the start folds once", false, 2, -40000, 1, 25536},
        {"after the end goes on a measure", true, 2, 32768 + 100, 3, 100},
        {"exactly the end stays", true, 2, 32768, 2, 32768},
        {"begin after the end stops before it", false, 2, 30000, 2, 24575},
        {"end before the begin stops after it", true, 2, 1000, 2, 8193},
        {"before the line's first measure stays at 0", false, 1, -10, 1, 0},
        {"after the line's last measure stays at the end", true, 3, 40000, 3, 32768},
    };
    CTupletChunkData* pTuplet = m_pGrid->Tuplet(0, 2, 8192, 2, 24576);
    Finish();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto place = [&](CLongChunkEnd* pMarker, int nColumn, int32_t nPosition) {
            dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject())->RemoveChunk(pMarker, false, nullptr);
            pMarker->SetLogicalPos(nPosition);
            Measure(nColumn)->InsertChunk(pMarker);
        };
        place(pTuplet->GetBeginEnd(), c.end ? 2 : c.column, 8192);
        place(pTuplet->GetEndEnd(), c.end ? c.column : 2, 24576);
        CLongChunkEnd* pMarker = c.end ? pTuplet->GetEndEnd() : pTuplet->GetBeginEnd();
        pMarker->Move(m_pLine.get(), c.p, nullptr);
        EXPECT_EQ(pMarker->GetParentMeasureObject(), Measure(c.expectColumn));
        EXPECT_EQ(pMarker->GetLogicalPos(), c.expectPos);
    }
}

TEST_F(LongChunkEndMovesTest, AScreenXMapsThroughTheInsideAndAHiddenMeasureIsShown)
{
    CHairpinChunkData* pHairpin = m_pGrid->Spanning<CHairpinChunkData>(0, 1, 100, 2, 2000, 1);
    Finish(0, 2);
    Measure(0)->Show(nullptr, false);
    // Left of the inside of measure 1 by 10: the previous measure at 32758, shown again.
    pHairpin->GetBeginEnd()->MoveToScreenPos(X(1, -10), m_pLine.get(), nullptr);
    EXPECT_EQ(pHairpin->GetBeginEnd()->GetParentMeasureObject(), Measure(0));
    EXPECT_EQ(pHairpin->GetBeginEnd()->GetLogicalPos(), 32758);
    EXPECT_TRUE(Measure(0)->IsShown());
    // The pieces follow: measures 0 to 2.
    ASSERT_EQ(pHairpin->GetPieces().size(), 3u);
    EXPECT_EQ(pHairpin->GetPieces().front()->GetParentMeasureObject(), Measure(0));
    // A measure the line does not show leaves the marker where it is.
    CZAZStaff other(m_doc.Staff(0), nullptr, &m_pGrid->Rects());
    other.AddMesureRef(Measure(3));
    other.FinishAddingMeasures();
    pHairpin->GetEndEnd()->MoveToScreenPos(500, &other, nullptr);
    EXPECT_EQ(pHairpin->GetEndEnd()->GetLogicalPos(), 2000);
}

// Measure 1 is laid out half as wide and measure 3 twice as wide as measure 2: a drag out of
// measure 2 runs on past the barline at the scale of the measure it enters.
TEST_F(LongChunkEndMovesTest, PastABarlineTheDragRunsOnAtTheEnteredMeasuresScale)
{
    struct Case
    {
        const char* name;
        bool end;
        int32_t pastInside; // x beyond the end (before the start) of measure 2's inside
        int expectColumn;
        int32_t expectPos;
    };
    const Case cases[] = {
        {"on into the wider measure", true, 8100, 3, 4050},
        {"back into the narrower measure", false, -2000, 1, CMeasureChunk::kMeasureEnd - 4000},
    };
    m_pGrid->System(1)->SetCurrentWidth(kBeginZone + CMeasureChunk::kMeasureEnd / 2);
    m_pGrid->System(3)->SetCurrentWidth(kBeginZone + 2 * CMeasureChunk::kMeasureEnd);
    CHairpinChunkData* pHairpin = m_pGrid->Spanning<CHairpinChunkData>(0, 2, 8192, 2, 24576, 1);
    Finish();
    const int32_t insideStart = kBeginZone + CMeasureChunk::kMeasureEnd / 2 + kBeginZone;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLongChunkEnd* pMarker = c.end ? pHairpin->GetEndEnd() : pHairpin->GetBeginEnd();
        const int32_t x = c.pastInside + (c.end ? insideStart + CMeasureChunk::kMeasureEnd : insideStart);
        pMarker->MoveToScreenPos(x, m_pLine.get(), nullptr);
        EXPECT_EQ(pMarker->GetParentMeasureObject(), Measure(c.expectColumn));
        EXPECT_EQ(pMarker->GetLogicalPos(), c.expectPos);
        // Back home for the next case.
        dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject())->RemoveChunk(pMarker, false, nullptr);
        pMarker->SetLogicalPos(c.end ? 24576 : 8192);
        Measure(2)->InsertChunk(pMarker);
    }
}

TEST_F(LongChunkEndMovesTest, ASlurBeginDragAddsItsOffsetAndStaysBeforeItsEnd)
{
    CSlurChunkData* pSlur = m_pGrid->Slur(0, 2, 1000, 2, 3000);
    Finish();
    const int32_t offset = pSlur->GetBegOffset(kLineDistance);
    ASSERT_LT(offset, 0);
    pSlur->GetPieces().front()->RealizeMoveTo(&m_doc.Operator(), 0, 0, X(2, 2000) - offset, 0x08800a00, m_pLine.get(),
                                              offset);
    EXPECT_EQ(pSlur->GetBeginEnd()->GetLogicalPos(), 2000);
    pSlur->GetPieces().front()->RealizeMoveTo(&m_doc.Operator(), 0, 0, X(2, 9000) - offset, 0x08800a00, m_pLine.get(),
                                              offset);
    EXPECT_EQ(pSlur->GetBeginEnd()->GetLogicalPos(), 2999);
}

// A drag across a barline undoes to the file of before and redoes to the file of after, for
// each span kind, also when the marker stands at the position of an event or another marker
// and when the measure it reaches was hidden.
TEST(LongChunkEndMovesUndoTest, ADragAcrossABarlineUndoesAndRedoesToTheSameBytes)
{
    enum Kind
    {
        kSlur,
        kHairpin,
        kTuplet
    };
    struct Case
    {
        const char* name;
        Kind kind;
        bool bEnd;       // the end marker is dragged on, else the begin marker back
        bool bHideFirst; // measure 0 is hidden before the drag
    };
    const Case cases[] = {
        {"slur end on", kSlur, true, false},
        {"slur begin back", kSlur, false, false},
        {"hairpin end on", kHairpin, true, false},
        {"hairpin begin back", kHairpin, false, true},
        {"tuplet end on", kTuplet, true, false},
        {"tuplet begin back", kTuplet, false, false},
        {"tuplet begin into hidden", kTuplet, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SymbolSettingsOwner settings;
        test::OperationTestDocument doc;
        test::ScoreBuilder& grid = doc.Builder().AddPart(1, 4);
        for (int column = 0; column < 4; ++column) {
            grid.LaidOut(0, column, kLineDistance, kBeginZone);
            // Events stand where the markers stand and where they land.
            for (int32_t position : {0, 8192, 16384, 24576, 32768 - 100})
                grid.Chord(0, column, position, 0, CDurationChunk::kQuarter + 1, 0, {0x8800c});
        }
        CLongChunkData* pSpan = nullptr;
        switch (c.kind) {
        case kSlur:
            pSpan = grid.Slur(0, 1, 8192, 2, 24576);
            break;
        case kHairpin:
            pSpan = grid.Spanning<CHairpinChunkData>(0, 1, 8192, 2, 24576, 1);
            break;
        case kTuplet:
            pSpan = grid.Tuplet(0, 1, 8192, 2, 24576);
            break;
        }
        // A second span starts where the first one's markers land.
        grid.Slur(0, 0, 32768 - 100, 3, 8192);
        if (c.bHideFirst)
            grid.Measure(0, 0)->Show(nullptr, false);
        doc.Finish();
        CZAZStaff line(doc.Staff(0), nullptr, &grid.Rects());
        for (int column = 0; column < 4; ++column)
            line.AddMesureRef(doc.Measure(0, column));
        line.FinishAddingMeasures();
        const uint32_t id = pSpan->GetID();
        test::ExpectUndoRedoBytes(
            doc,
            [&](test::OperationTestDocument& document, CScoreOperator& op) {
                CLongChunkData* pFound = nullptr;
                for (CLongChunkData* pOwned : document.Staff(0)->GetLongSymbols())
                    pFound = pOwned->GetID() == id ? pOwned : pFound;
                ASSERT_NE(pFound, nullptr);
                // Two steps of one drag: the end marker across the barline into measure 3,
                // then on inside it; the begin marker inside measure 1, then back across into
                // measure 0.
                CLongChunkEnd* pMarker = c.bEnd ? pFound->GetEndEnd() : pFound->GetBeginEnd();
                pMarker->MoveToScreenPos(c.bEnd ? 3 * kWidth + 4192 : kWidth + kBeginZone + 2000, &line, &op);
                pMarker->MoveToScreenPos(c.bEnd ? 3 * kWidth + 8192 : kWidth, &line, &op);
            },
            c.name);
    }
}

} // namespace
} // namespace vq
