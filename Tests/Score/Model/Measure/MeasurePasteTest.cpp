// Marking a measure for the clipboard, gathering its chunks into a selection, and pasting a
// clipboard measure into a target at an offset.

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/MeasureProbe.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::EventPositions;
using test::OperationTestDocument;
using test::PlacedOperationTestDocument;
using test::ScoreBuilder;

constexpr int kTarget = 0;
constexpr int kSource = 1;

// A target part of one staff over four systems and a source part of one staff over two.
class MeasurePasteTest : public ::testing::Test
{
protected:
    MeasurePasteTest()
        : m_target(m_doc.Builder().AddPart(1, 4, "Target")), m_source(m_doc.Builder().AddPart(1, 2, "Source"))
    {}
    CMeasure* Target(int nColumn) { return m_doc.Measure(0, nColumn, kTarget); }
    CMeasure* Source(int nColumn) { return m_doc.Measure(0, nColumn, kSource); }

    // Unspaced: pastes are stated as offsets in logical positions and checked by the positions
    // the events land on, which follow from the offsets only while nothing respaces them.
    PlacedOperationTestDocument m_doc;
    ScoreBuilder& m_target;
    ScoreBuilder& m_source;
};

TEST_F(MeasurePasteTest, OffsetsOfAMeasureOrMoreLandInTheFollowingMeasures)
{
    m_source.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {0x10});
    m_source.Measure(0, 0)->SetRepeatLastMeasureDirect(true);
    m_doc.Finish();
    CPasteAssociationsMap map;
    ASSERT_TRUE(Source(0)->PasteCopyOfSelf(Target(0), nullptr, &map, nullptr, 40000));
    EXPECT_EQ(EventPositions(Target(1)), std::vector<int32_t>{7232});
    EXPECT_FALSE(Target(1)->GetRepeatLastMeasure());
    const int source = static_cast<int>(Source(0)->GetID());
    EXPECT_EQ(map.findMeasure(source, 0), Target(1));
    EXPECT_EQ(map.findMeasure(source, 32768 - 7232), Target(2));
    EXPECT_EQ(map.find(static_cast<int>(Source(0)->GetStaff()->GetID())), Target(1)->GetStaff());

    ASSERT_TRUE(Source(0)->PasteCopyOfSelf(Target(1), nullptr, &map, nullptr, 32768));
    EXPECT_EQ(EventPositions(Target(2)), std::vector<int32_t>{0});
    EXPECT_TRUE(Target(2)->GetRepeatLastMeasure());
    EXPECT_FALSE(Source(0)->PasteCopyOfSelf(Target(3), nullptr, &map, nullptr, 32768));
}

TEST_F(MeasurePasteTest, TheTargetGetsAKeyInForceAndItsStaffAClefFirst)
{
    m_source.Key(0, 0, 4);
    m_target.Key(0, 2, 2, CKeySignatureChunk::kFlats);
    m_target.Measure(0, 0)->RemoveAllDirect(CClefChunk::kTag);
    m_target.Clef(0, 2, CLEF_BASS);
    m_doc.Finish();
    // The source's key began in an earlier measure: the key found later on the staff is used.
    ASSERT_TRUE(Source(1)->PasteCopyOfSelf(Target(0), nullptr, nullptr, nullptr, 0));
    ASSERT_TRUE(Target(0)->IsKeySignatureFirst());
    EXPECT_EQ(Target(0)->GetKeySignature()->GetCount(), 2);
    EXPECT_EQ(Target(0)->GetKeySignature()->GetKind(), CKeySignatureChunk::kFlats);
    const auto* pClef = static_cast<const CClefChunk*>(Target(0)->GetFirstChunk(CClefChunk::kTag));
    ASSERT_NE(pClef, nullptr);
    EXPECT_EQ(pClef->GetLogicalPos(), 0);
    EXPECT_EQ(pClef->GetClefType(), CLEF_BASS);
    EXPECT_EQ(Target(2)->GetFirstChunk(CClefChunk::kTag), nullptr);

    // A key that begins in the source goes with it, but only when the options ask for it.
    ClipboardData merge;
    ASSERT_TRUE(Source(0)->PasteCopyOfSelf(Target(1), nullptr, nullptr, &merge, 0));
    EXPECT_FALSE(Target(1)->IsKeySignatureFirst());
    ASSERT_TRUE(Source(0)->PasteCopyOfSelf(Target(1), nullptr, nullptr, nullptr, 0));
    ASSERT_TRUE(Target(1)->IsKeySignatureFirst());
    EXPECT_EQ(Target(1)->GetKeySignature()->GetCount(), 4);
}

TEST_F(MeasurePasteTest, SelectedToCopyMarksASelectedNoteButNeverMetaEvents)
{
    CStemChunk* pStem = m_source.Chord(0, 0, 100, 0, CDurationChunk::kQuarter, 0, {0x10});
    CMetaEvChunk* pMeta = m_source.Place<CMetaEvChunk>(0, 0, 0, CMetaEvChunk::kTrackName);
    m_doc.Finish();
    pStem->GetFirstNote()->Select();
    pStem->Select();
    EXPECT_TRUE(Source(0)->SelectedToCopy());
    EXPECT_TRUE(Source(0)->IsToCopy());
    EXPECT_FALSE(pMeta->IsToCopy());
    EXPECT_FALSE(Source(1)->SelectedToCopy());
    Source(0)->SelectMeasure();
    EXPECT_TRUE(Source(0)->SelectedToCopy());
    EXPECT_FALSE(pMeta->IsToCopy());
    Source(0)->ToCopy(true);
    EXPECT_FALSE(pMeta->IsToCopy());

    CSelection selected;
    Source(0)->UnselectMeasure();
    Source(0)->FindSelectedChunks(selected);
    ASSERT_EQ(selected.GetChunkList().size(), 1u);
    EXPECT_EQ(selected.GetChunkList().front(), pStem);
    EXPECT_TRUE(selected.GetMeasures().empty());
    EXPECT_EQ(Source(0)->CalculateNumVEsWithSelection(), 1);
    CSelection all;
    Source(0)->FindAllChunks(all);
    EXPECT_EQ(all.GetChunkList().size(), 2u);
    ASSERT_EQ(all.GetMeasures().size(), 1u);
    EXPECT_EQ(all.GetMeasures().front(), Source(0));
}

// The measure's own part of a paste: visibility, repeat mark, key, first clef and distances.
TEST_F(MeasurePasteTest, APasteIsOneUndoStep)
{
    m_source.Key(0, 0, 1);
    m_source.Measure(0, 0)->SetRepeatLastMeasureDirect(true);
    m_source.Measure(0, 0)->SetFavouriteMeasureParamDirect(CMeasure::kTopDistance, 1500);
    m_source.Measure(0, 0)->SetFavouriteMeasureParamDirect(CMeasure::kLyricPosition, 1234);
    m_target.Measure(0, 0)->RemoveAllDirect(CClefChunk::kTag);
    m_target.Clef(0, 1, CLEF_BASS);
    m_doc.Finish();
    test::ExpectUndoRedoBytes(
        m_doc,
        [](OperationTestDocument& doc, CScoreOperator& op) {
            CPasteAssociationsMap map;
            doc.Measure(0, 0, kSource)->PasteCopyOfSelf(doc.Measure(0, 0, kTarget), &op, &map, nullptr, 0);
        },
        "measure paste");
}

// Pedal and breath marks go with their measure, with their kind and height; with an operator
// the paste is one undo step.
TEST_F(MeasurePasteTest, PedalAndBreathMarksArePastedWithTheirKindAndHeight)
{
    CPedalChunk* pDown = CPedalChunk::Create(nullptr, m_source.Measure(0, 0), CPedalChunk::kPedalDown, 16384);
    pDown->SetBasePitchExDirect(0x87fe000);
    auto* pBreath = new CBreathChunk(900);
    pBreath->SetLogicalPos(8192);
    pBreath->SetBasePitchExDirect(0x8801200);
    m_source.Measure(0, 0)->InsertChunk(pBreath);
    m_doc.Finish();
    CPasteAssociationsMap map;
    ASSERT_TRUE(Source(0)->PasteCopyOfSelf(Target(0), nullptr, &map, nullptr, 0));
    const auto* pPedal = dynamic_cast<const CPedalChunk*>(Target(0)->GetFirstChunk(CPedalChunk::kTag));
    const auto* pMark = dynamic_cast<const CBreathChunk*>(Target(0)->GetFirstChunk(CBreathChunk::kTag));
    ASSERT_NE(pPedal, nullptr);
    ASSERT_NE(pMark, nullptr);
    EXPECT_TRUE(pPedal->IsPedalDown());
    EXPECT_EQ(pPedal->GetLogicalPos(), 16384);
    EXPECT_EQ(pPedal->GetBasePitchEx(), 0x87fe000);
    EXPECT_EQ(pMark->GetLogicalPos(), 8192);
    EXPECT_EQ(pMark->GetBasePitchEx(), 0x8801200);
    EXPECT_EQ(map.find(static_cast<int>(pDown->GetID())), pPedal);
    EXPECT_EQ(map.find(static_cast<int>(pBreath->GetID())), pMark);

    test::ExpectUndoRedoBytes(
        m_doc,
        [](OperationTestDocument& doc, CScoreOperator& op) {
            CPasteAssociationsMap undoMap;
            doc.Measure(0, 0, kSource)->PasteCopyOfSelf(doc.Measure(0, 1, kTarget), &op, &undoMap, nullptr, 0);
            EXPECT_NE(doc.Measure(0, 1, kTarget)->GetFirstChunk(CPedalChunk::kTag), nullptr);
            EXPECT_NE(doc.Measure(0, 1, kTarget)->GetFirstChunk(CBreathChunk::kTag), nullptr);
        },
        "pedal and breath paste");
}

} // namespace
} // namespace vq
