// Notes, tablature notes and rests put into a measure at a fraction of its length: the value
// the duration bits give, chords on one stem, refused voices, and undo as bytes.
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using vq::CDurationChunk;
using vq::CMeasure;
using vq::CScoreOperator;
using vq::test::OperationTestDocument;

// Puts notes, tablature notes and rests into a measure through an undo operator, then checks the
// returned chunk, its parent stem or event, and the document's saved bytes. InsertionScore owns
// the document and wraps an insertion in one operation; the fixture owns an InsertionScore and
// forwards to it. A test that uses the fixture's score calls Build first, because the pointer is
// null until then. A refused insertion shows as a null result, and two tests also compare the
// saved bytes before and after it. The undo tests bypass Insert and hand their edits to
// ExpectUndoRedoBytes.
constexpr int kMiddleC = 60;
constexpr int kTopE = 64;

// One measure of one staff under a treble clef (or a six-string tablature), in 4/4.
class InsertionScore
{
public:
    explicit InsertionScore(bool bTablature = false)
    {
        vq::test::ScoreBuilder& grid = m_doc.Builder().AddPart(1, 1);
        if (bTablature)
            grid.Tablature(0, 0);
        else
            grid.Clef(0, 0, vq::CLEF_TREBLE);
        grid.Meter(0, 0, 4, 4);
        // The part, clef or tablature, and meter are placed on the builder first; Finish closes
        // the setup, so the insertions start from a complete document.
        m_doc.Finish();
    }
    OperationTestDocument& Doc() { return m_doc; }
    CMeasure* Measure() { return m_doc.Measure(0, 0); }
    // Runs one insertion as an undo step.
    template <class Result>
    Result* Insert(const std::function<Result*(CMeasure*, CScoreOperator*)>& insert)
    {
        // The operation is opened and closed even when the insertion returns null. A refusal
        // therefore passes through an empty operation, and the byte comparisons below cover that
        // as well.
        m_doc.Operator().BeginOperation(0);
        Result* pResult = insert(Measure(), &m_doc.Operator());
        m_doc.Operator().FinishOperation();
        return pResult;
    }

private:
    OperationTestDocument m_doc;
};

class MeasureNoteInsertionTest : public ::testing::Test
{
protected:
    void Build(bool bTablature) { m_score = std::make_unique<InsertionScore>(bTablature); }
    CMeasure* Measure() { return m_score->Measure(); }
    template <class Result>
    Result* Insert(const std::function<Result*(CMeasure*, CScoreOperator*)>& insert)
    {
        return m_score->Insert<Result>(insert);
    }

    std::unique_ptr<InsertionScore> m_score;
};

TEST_F(MeasureNoteInsertionTest, DurationBitsGiveValueAndDots)
{
    // The highest set bit gives the value, and the set bits directly below it give the dots. 0x80
    // is a quarter, so 0xC0 (0x80 + 0x40) is a quarter with one dot and 0xE0 adds 0x20 for the
    // second. 0x1C0 is 0x100 + 0x80 + 0x40, a half with two dots. No bits at all fall back to a
    // plain quarter. Halving the bit raises the value by one: 0x40 is 5, so 0x4, four halvings on,
    // is 9.
    struct Case
    {
        int nFlags;
        vq::ZAZ_DURATION nValue;
        int nDots;
    };
    const Case cases[] = {
        {0xC0, CDurationChunk::kQuarter, 1}, {0xE0, CDurationChunk::kQuarter, 2}, {0, CDurationChunk::kQuarter, 0},
        {0x200, CDurationChunk::kWhole, 0},  {0x600, CDurationChunk::kBreve, 1},  {0x4, 9, 0},
        {0x1C0, CDurationChunk::kHalf, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFlags);
        // A fresh score for each case: the rests all go to voice 0 at position 0.0, where a second
        // one would be refused.
        InsertionScore score;
        vq::CRestChunk* pRest = score.Insert<vq::CRestChunk>([&](CMeasure* pMeasure, CScoreOperator* pOp) {
            return pMeasure->InsertRestAtPercentPos(pOp, 0.0, c.nFlags, 0);
        });
        ASSERT_NE(pRest, nullptr);
        EXPECT_EQ(pRest->GetDuration(), c.nValue);
        EXPECT_EQ(pRest->GetNumDots(), c.nDots);
    }
}

TEST_F(MeasureNoteInsertionTest, SameValueMakesChordOtherValueIsRefused)
{
    Build(false);
    auto note = [&](int nPitch, int nFlags) {
        return Insert<vq::CNoteChunk>([&](CMeasure* pMeasure, CScoreOperator* pOp) {
            return pMeasure->InsertNoteAtPercentPos(pOp, nPitch, 0.0, nFlags, 1);
        });
    };
    vq::CNoteChunk* pFirst = note(kMiddleC, 0x80);
    ASSERT_NE(pFirst, nullptr);
    vq::CNoteChunk* pSecond = note(kTopE, 0x80);
    ASSERT_NE(pSecond, nullptr);
    // Both notes went to voice 1 at 0.0 with the same bits, so the second must join the first
    // one's stem instead of getting its own.
    auto* pStem = dynamic_cast<vq::CStemChunk*>(pFirst->GetParent());
    ASSERT_NE(pStem, nullptr);
    EXPECT_EQ(pSecond->GetParent(), pStem);
    EXPECT_EQ(pStem->GetNotes().GetCount(), 2u);
    EXPECT_EQ(pStem->GetVoice(), 1);
    EXPECT_EQ(pStem->GetVE()->GetLogicalPos(), 0);
    EXPECT_EQ(pFirst->GetMidiPitch(true), kMiddleC);
    EXPECT_EQ(pSecond->GetMidiPitch(true), kTopE);

    // Saved after the chord is complete, so the comparison below shows that the two refusals left
    // both the chord and the rest of the document as they were. The dotted case matters because
    // its base value matches; the dots alone make it differ.
    const vq::test::Bytes before = m_score->Doc().Save();
    EXPECT_EQ(note(kTopE, 0x100), nullptr) << "a half where a quarter stands";
    EXPECT_EQ(note(kTopE, 0xC0), nullptr) << "a dotted quarter where a plain one stands";
    EXPECT_EQ(m_score->Doc().Save(), before);
}

TEST_F(MeasureNoteInsertionTest, WholeMeasureRestLandsInTheMiddle)
{
    Build(false);
    vq::CRestChunk* pRest = Insert<vq::CRestChunk>(
        [](CMeasure* pMeasure, CScoreOperator* pOp) { return pMeasure->InsertWholeMeasureRest(pOp); });
    ASSERT_NE(pRest, nullptr);
    EXPECT_EQ(pRest->GetDuration(), CDurationChunk::kWhole);
    EXPECT_EQ(pRest->GetVoice(), 0);
    // A measure is 32768 logical units long whatever its meter, so the middle is 32768 / 2 =
    // 16384.
    EXPECT_EQ(pRest->GetVE()->GetLogicalPos(), 16384);
    // The voice is taken now.
    EXPECT_EQ(Insert<vq::CRestChunk>(
                  [](CMeasure* pMeasure, CScoreOperator* pOp) { return pMeasure->InsertWholeMeasureRest(pOp); }),
              nullptr);
}

TEST_F(MeasureNoteInsertionTest, VoiceOutsideTheSlotsChangesNothing)
{
    Build(false);
    const vq::test::Bytes before = m_score->Doc().Save();
    // 4 is the first value past the upper end, 5 lies further out and -1 lies below the range. The
    // three insertion calls are tried with each of them, since the bound has to hold for notes,
    // tablature notes and rests alike.
    for (int voice : {4, 5, -1}) {
        SCOPED_TRACE(voice);
        EXPECT_EQ(Insert<vq::CNoteChunk>([&](CMeasure* pMeasure, CScoreOperator* pOp) {
                      return pMeasure->InsertNoteAtPercentPos(pOp, kMiddleC, 0.5, 0x80, voice);
                  }),
                  nullptr);
        EXPECT_EQ(Insert<vq::CTabulatureNoteChunk>([&](CMeasure* pMeasure, CScoreOperator* pOp) {
                      return pMeasure->InsertTabulatureNoteAtPercentPos(pOp, kMiddleC, 0.5, 0x80, voice);
                  }),
                  nullptr);
        EXPECT_EQ(Insert<vq::CRestChunk>([&](CMeasure* pMeasure, CScoreOperator* pOp) {
                      return pMeasure->InsertRestAtPercentPos(pOp, 0.5, 0x80, voice);
                  }),
                  nullptr);
        EXPECT_EQ(m_score->Doc().Save(), before);
    }
    // A refused call must not leave an empty vertical event behind at 0.5.
    EXPECT_EQ(Measure()->GetNumVEs(), 0);
}

TEST_F(MeasureNoteInsertionTest, RestIntoTakenVoiceIsRefused)
{
    Build(false);
    ASSERT_NE(Insert<vq::CNoteChunk>([](CMeasure* pMeasure, CScoreOperator* pOp) {
                  return pMeasure->InsertNoteAtPercentPos(pOp, kMiddleC, 0.0, 0x80, 0);
              }),
              nullptr);
    EXPECT_EQ(Insert<vq::CRestChunk>([](CMeasure* pMeasure, CScoreOperator* pOp) {
                  return pMeasure->InsertRestAtPercentPos(pOp, 0.0, 0x80, 0);
              }),
              nullptr);
    // Another voice at the same position is accepted. The chain climbs from the new note to its
    // stem and on to the event, then looks up voice 0 there: finding a stem proves that the new
    // note joined the existing event and did not displace the first note.
    EXPECT_EQ(Insert<vq::CNoteChunk>([](CMeasure* pMeasure, CScoreOperator* pOp) {
                  return pMeasure->InsertNoteAtPercentPos(pOp, kMiddleC, 0.0, 0x80, 2);
              })
                  ->GetParent()
                  ->GetVE()
                  ->GetVoiceChunk(0)
                  ->GetTag(),
              vq::CStemChunk::kTag);
}

TEST_F(MeasureNoteInsertionTest, TabulatureNoteTakesItsPitch)
{
    Build(true);
    vq::CTabulatureNoteChunk* pNote = Insert<vq::CTabulatureNoteChunk>([](CMeasure* pMeasure, CScoreOperator* pOp) {
        return pMeasure->InsertTabulatureNoteAtPercentPos(pOp, kTopE, 0.5, 0x40, 0);
    });
    ASSERT_NE(pNote, nullptr);
    EXPECT_EQ(pNote->GetMidiPitch(), kTopE);
    // 0x40 is one step below the quarter's 0x80, which gives value 5. Value and voice belong to
    // the stem, so the duration is read from the parent and not from the note.
    EXPECT_EQ(pNote->GetParent()->GetDuration(), 5);
    EXPECT_EQ(pNote->GetParent()->GetTag(), vq::CTabulatureStemChunk::kTag);
}

TEST_F(MeasureNoteInsertionTest, InsertionsUndoAndRedoAsBytes)
{
    Build(false);
    // The three edits run on the same document, so the later ones are made for a measure that
    // already holds the earlier ones.
    vq::test::ExpectUndoRedoBytes(
        m_score->Doc(),
        [](OperationTestDocument& doc, CScoreOperator& op) {
            ASSERT_NE(doc.Measure(0, 0)->InsertNoteAtPercentPos(&op, 61, 0.0, 0xC0, 0), nullptr);
        },
        "a dotted quarter C sharp");
    vq::test::ExpectUndoRedoBytes(
        m_score->Doc(),
        [](OperationTestDocument& doc, CScoreOperator& op) {
            // The bits repeat the 0xC0 of the first note: in the same voice at 0.0 any other value
            // would be refused, and the assertion would fail.
            ASSERT_NE(doc.Measure(0, 0)->InsertNoteAtPercentPos(&op, kTopE, 0.0, 0xC0, 0), nullptr);
        },
        "a second note on the chord");
    vq::test::ExpectUndoRedoBytes(
        m_score->Doc(),
        [](OperationTestDocument& doc, CScoreOperator& op) {
            // Voice 1 at 0.5 keeps the rest clear of the dotted chord in voice 0 at the start.
            ASSERT_NE(doc.Measure(0, 0)->InsertRestAtPercentPos(&op, 0.5, 0x100, 1), nullptr);
        },
        "a half rest");
}

TEST_F(MeasureNoteInsertionTest, TabulatureInsertionUndoesAsBytes)
{
    Build(true);
    vq::test::ExpectUndoRedoBytes(
        m_score->Doc(),
        [](OperationTestDocument& doc, CScoreOperator& op) {
            ASSERT_NE(doc.Measure(0, 0)->InsertTabulatureNoteAtPercentPos(&op, kTopE, 0.25, 0xC0, 0), nullptr);
        },
        "a dotted quarter on a string");
}

} // namespace
