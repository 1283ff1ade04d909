// Octave lines, trills and two-note tremolos pasted with their staff: the copies land on the
// pasted measures and stems with the parameters that travel, as one undo step; half a tremolo
// pasted leaves none. Also the trill's recognition clean-up and the score-wide trill change.

#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/All8ChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::PlacedOperationTestDocument;
using test::ScoreBuilder;

constexpr uint32_t kNote = 0x88004;
constexpr int kSource = 0;
constexpr int kTarget = 1;

// Quarters at 2000, 10000, 18000 and 26000 in each of three measures of staff 0.
std::vector<CStemChunk*> Quarters(ScoreBuilder& grid)
{
    std::vector<CStemChunk*> stems;
    for (int column = 0; column < 3; ++column) {
        for (int32_t position : {2000, 10000, 18000, 26000})
            stems.push_back(grid.Chord(0, column, position, 0, CDurationChunk::kQuarter, 0, {kNote}));
    }
    return stems;
}

template <class Span>
Span* SpanOn(CStaff* pStaff)
{
    for (CLongChunkData* pSpan : pStaff->GetLongSymbols()) {
        if (auto* pFound = dynamic_cast<Span*>(pSpan))
            return pFound;
    }
    return nullptr;
}

const CMeasure* MeasureOf(const CLongChunkEnd* pMarker)
{
    return pMarker ? dynamic_cast<const CMeasure*>(pMarker->GetParentMeasureObject()) : nullptr;
}

// A source part and an empty target part of three measures each.
class OrnamentPasteTest : public ::testing::Test
{
protected:
    void Build(const std::function<void(ScoreBuilder&, const std::vector<CStemChunk*>&)>& add)
    {
        ScoreBuilder& source = m_doc.Builder().AddPart(1, 3, "Source");
        ScoreBuilder& target = m_doc.Builder().AddPart(1, 3, "Target");
        // Laid out, so that pasted events lie more than a notehead apart and stay apart.
        for (int column = 0; column < 3; ++column)
            target.LaidOut(0, column, 800, 0);
        add(source, Quarters(source));
        m_doc.Finish();
    }
    // The measures of the columns go first, as a paste does; they fill the map through which
    // the staff's spans find their measures and stems.
    void PasteMeasures(const std::vector<int>& columns)
    {
        for (int column : columns)
            m_doc.Measure(0, column, kSource)
                ->PasteCopyOfSelf(m_doc.Measure(0, column, kTarget), nullptr, &m_map, nullptr, 0);
    }
    void PasteStaff(CScoreOperator& op)
    {
        m_doc.Staff(0, kSource)->PasteCopyOfSelfToStaff(Target(), &op, &m_map, nullptr, nullptr, 0, 0, true);
    }
    CStaff* Target() { return m_doc.Staff(0, kTarget); }

    test::SymbolSettingsOwner m_settings;
    // Unspaced: the pasted lines' and tremolos' ends are checked against the logical positions
    // their sources were given, and a trill's clean-up snaps ends lying near those positions.
    PlacedOperationTestDocument m_doc;
    CPasteAssociationsMap m_map;
};

TEST_F(OrnamentPasteTest, LinesTrillsAndTremolosGoWithTheirStaffAsOneStep)
{
    Build([](ScoreBuilder& grid, const std::vector<CStemChunk*>& stems) {
        grid.All8(0, 0, 1000, 1, 11000, CAll8ChunkData::kOttavaBasso, 0)->SetBasePitchExDirect(0x087FF000);
        grid.Trill(0, 1, 15000, 2, 11000, 72, 0x80, 0)->SetBasePitchExDirect(0x08801400);
        grid.Tremolo(0, stems[10], stems[11], 3);
    });
    PasteMeasures({0, 1, 2});
    test::ExpectUndoRedoBytes(
        m_doc, [this](OperationTestDocument&, CScoreOperator& op) { PasteStaff(op); }, "staff paste");

    // A pasted line keeps sub-type and voice and stands at its sub-type's default height.
    const auto* pLine = SpanOn<CAll8ChunkData>(Target());
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->GetSubType(), CAll8ChunkData::kOttavaBasso);
    EXPECT_EQ(pLine->GetVoice(), 0);
    EXPECT_EQ(pLine->GetBasePitchEx(), CAll8ChunkData::kDefaultBaseBelow);
    EXPECT_EQ(MeasureOf(pLine->GetBeginEnd()), m_doc.Measure(0, 0, kTarget));
    EXPECT_EQ(pLine->GetBeginEnd()->GetLogicalPos(), 1000);
    EXPECT_EQ(MeasureOf(pLine->GetEndEnd()), m_doc.Measure(0, 1, kTarget));
    EXPECT_EQ(pLine->GetEndEnd()->GetLogicalPos(), 11000);
    ASSERT_EQ(pLine->GetStems().size(), 6u);
    EXPECT_EQ(pLine->GetStems().front()->GetOctavaModifier(), -1);

    // A pasted trill keeps voice, speed and accidental (a sharp trill stays sharp), not its height.
    const auto* pTrill = SpanOn<CTrillChunkData>(Target());
    ASSERT_NE(pTrill, nullptr);
    EXPECT_EQ(pTrill->GetValue(), 8);
    EXPECT_EQ(pTrill->GetAccidental(), 0x80);
    EXPECT_EQ(pTrill->GetVoice(), 0);
    EXPECT_EQ(pTrill->GetBasePitchEx(), CTrillChunkData::kDefaultBase);
    EXPECT_EQ(MeasureOf(pTrill->GetEndEnd()), m_doc.Measure(0, 2, kTarget));
    EXPECT_EQ(pTrill->GetStems().size(), 4u);

    // A pasted tremolo joins the copies of its stems with its strokes.
    const auto* pTremolo = SpanOn<CLongTremoloChunkData>(Target());
    ASSERT_NE(pTremolo, nullptr);
    EXPECT_TRUE(pTremolo->IsComplete());
    EXPECT_EQ(pTremolo->GetStrokes(), 3);
    ASSERT_NE(pTremolo->GetFirstStem(), nullptr);
    EXPECT_EQ(pTremolo->GetFirstStem()->GetVE()->GetMeasure(), m_doc.Measure(0, 2, kTarget));
    EXPECT_EQ(pTremolo->GetFirstStem()->GetLogicalPos(), 18000);
    EXPECT_EQ(pTremolo->GetLastStem()->GetLogicalPos(), 26000);
    EXPECT_EQ(pTremolo->GetLastStem()->GetLongTremolo(), pTremolo);
    // The source keeps its own.
    EXPECT_EQ(SpanOn<CLongTremoloChunkData>(m_doc.Staff(0, kSource))->GetFirstStem()->GetVE()->GetMeasure(),
              m_doc.Measure(0, 2, kSource));
}

TEST_F(OrnamentPasteTest, HalfATremoloPastedLeavesNone)
{
    std::vector<CStemChunk*> source;
    Build([&source](ScoreBuilder& grid, const std::vector<CStemChunk*>& stems) {
        // Across the first barline: only the second measure is pasted.
        grid.Tremolo(0, stems[3], stems[4], 2);
        source = stems;
    });
    PasteMeasures({1});
    const test::Bytes before = m_doc.Save();
    m_doc.Operator().BeginOperation(0);
    PasteStaff(m_doc.Operator());
    m_doc.Operator().FinishOperation();
    EXPECT_EQ(m_doc.Save(), before);
    EXPECT_EQ(SpanOn<CLongTremoloChunkData>(Target()), nullptr);
    for (CMeasureChunk* pChunk : m_doc.Measure(0, 1, kTarget)->GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
            EXPECT_FALSE(pVE->GetVoiceChunk(0)->IsInLongTremolo()) << pVE->GetLogicalPos();
        }
    }
    EXPECT_TRUE(source[4]->IsInLongTremolo());
}

// A tremolo goes into the clipboard with both of its stems, never with one.
TEST(OrnamentCopyTest, ATremoloIsCopiedOnlyWithBothStems)
{
    ScoreBuilder grid(1, 3);
    const std::vector<CStemChunk*> stems = Quarters(grid);
    CLongTremoloChunkData* pTremolo = grid.Tremolo(0, stems[0], stems[1]);
    EXPECT_FALSE(pTremolo->IsToCopy());
    stems[1]->ToCopy(true);
    EXPECT_FALSE(pTremolo->IsToCopy());
    stems[0]->ToCopy(true);
    EXPECT_TRUE(pTremolo->IsToCopy());
    pTremolo->ForgetStem(stems[0]);
    EXPECT_FALSE(pTremolo->IsToCopy());
    pTremolo->AssociateDirect(stems[0]);
}

// Recognised markers near a note snap around its event; far ones, and an end marker in another
// measure, stay.
TEST(TrillPostRecogTest, MarkersNearANoteSnapAroundItsEvent)
{
    // Quarters in measures laid out one x per logical position, so that a notehead is a
    // fraction of the measure.
    const auto build = [](OperationTestDocument& document) {
        ScoreBuilder& grid = document.Builder().AddPart(1, 3, "Part");
        Quarters(grid);
        for (int column = 0; column < 3; ++column)
            grid.LaidOut(0, column, 800, 0);
        document.Finish();
    };
    PlacedOperationTestDocument layout;
    build(layout);
    const int32_t width = layout.Measure(0, 0)->GetNoteheadWidthInLogicalUnits_Current();
    ASSERT_GT(width, 4);
    ASSERT_LT(width, 3000);
    struct Case
    {
        const char* name;
        int32_t begin;
        int endColumn;
        int32_t end;
        int32_t expectedBegin;
        int32_t expectedEnd;
        size_t stems;
    };
    const Case cases[] = {
        {"both near", 2000 + width / 2, 0, 10000 - width / 2, 1999, 10001, 2},
        {"a notehead away", 2000 - width, 0, 10000 + width, 1999, 10001, 2},
        {"both far", 2000 - width - 1, 0, 10000 + width + 1, 2000 - width - 1, 10000 + width + 1, 2},
        {"end in the next measure", 2000 - width, 1, 9000, 1999, 9000, 5},
    };
    for (const Case& c : cases) {
        PlacedOperationTestDocument document;
        build(document);
        auto* pTrill =
            CTrillChunkData::Create(nullptr, document.Measure(0, 0), c.begin, document.Measure(0, c.endColumn), c.end);
        ASSERT_NE(pTrill, nullptr) << c.name;
        const auto snap = [](OperationTestDocument& d, CScoreOperator& op) {
            SpanOn<CTrillChunkData>(d.Staff(0))->PostRecog_SetupPosition(&op);
        };
        if (c.expectedBegin != c.begin || c.expectedEnd != c.end)
            test::ExpectUndoRedoBytes(document, snap, c.name);
        else
            snap(document, document.Operator());
        EXPECT_EQ(pTrill->GetBeginEnd()->GetLogicalPos(), c.expectedBegin) << c.name;
        EXPECT_EQ(pTrill->GetEndEnd()->GetLogicalPos(), c.expectedEnd) << c.name;
        // Without a history the markers move directly and the trill takes the stems between them.
        pTrill->GetBeginEnd()->SetLogicalPos(c.begin);
        pTrill->GetEndEnd()->SetLogicalPos(c.end);
        document.Measure(0, 0)->SortChunks();
        document.Measure(0, c.endColumn)->SortChunks();
        pTrill->PostRecog_SetupPosition(nullptr);
        EXPECT_EQ(pTrill->GetBeginEnd()->GetLogicalPos(), c.expectedBegin) << c.name;
        EXPECT_EQ(pTrill->GetEndEnd()->GetLogicalPos(), c.expectedEnd) << c.name;
        EXPECT_EQ(pTrill->GetStems().size(), c.stems) << c.name;
    }
}

// The trill properties' "all trills" choice changes every trill of every part as one step.
TEST(TrillScoreWideTest, AllTrillsOfTheScoreChangeTheirSpeedAsOneStep)
{
    test::SymbolSettingsOwner settings;
    PlacedOperationTestDocument doc;
    ScoreBuilder& first = doc.Builder().AddPart(2, 2, "First");
    ScoreBuilder& second = doc.Builder().AddPart(1, 2, "Second");
    std::vector<CTrillChunkData*> trills{first.Trill(0, 0, 1000, 0, 9000, 8), first.Trill(1, 0, 1000, 1, 9000, 72),
                                         first.Trill(1, 1, 12000, 1, 20000, 4, 0x20),
                                         second.Trill(0, 0, 5000, 1, 5000, 12)};
    CScore& score = doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [&score](OperationTestDocument&, CScoreOperator& op) { score.ChangeAllTrillsProp(&op, 16); },
        "all trills");
    for (const CTrillChunkData* pTrill : trills)
        EXPECT_EQ(pTrill->GetValue(), 16);
    EXPECT_EQ(trills[2]->GetAccidental(), 0x20);
    ASSERT_TRUE(doc.UndoManager().Undo());
    EXPECT_EQ(trills[1]->GetStoredValue(), 72);
    EXPECT_EQ(trills[3]->GetValue(), 12);
}

} // namespace
} // namespace vq
