// Deleting and pasting dynamics and tempo symbols as undo steps: undo gives back the symbol with
// every value it had, so the score saves as before; a paste copies a symbol with its values.

#include "Score/Model/Selection/PasteData.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanPaste.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vq {
namespace {

// Gives the first span of the kind in the staff's own order, or null when it has none. The
// fixtures start with at most one of a kind on a staff, so the first is enough.
template <class Span>
Span* FindSpanOf(CStaff* pStaff)
{
    for (CLongChunkData* pData : pStaff->GetLongSymbols()) {
        if (auto* pFound = dynamic_cast<Span*>(pData))
            return pFound;
    }
    return nullptr;
}

using test::OperationTestDocument;

// A two-staff part of three systems holding one symbol of every kind, each with values that
// differ from those a new symbol gets.
class DynamicsTempoUndoTest : public ::testing::Test
{
public:
    // The members are public because the lambdas of the case table reach them through a reference
    // to this class, which protected access would not allow from a test class derived from it.
    void SetUp() override
    {
        test::ScoreBuilder& grid = m_doc.Builder().AddPart(2, 3);
        grid.Chord(0, 0, 4000, 0, 4, 0, {0x88000});
        auto* pMark = grid.Place<CDynaSymbolChunk>(0, 0, 1000, 12);
        pMark->SetVolume(77);
        pMark->SetUncommonNameDirect(CString("sempre mf"));
        pMark->SetBasePitchExDirect(0x08801400);
        pMark->SetHiddenDirect(true);
        grid.Place<CTempoMarkChunk>(0, 1, 0)->SetData(4, 1, 80, true);
        auto* pSymbol = grid.Place<CTempoSymbolChunk>(1, 0, 300, 5);
        pSymbol->SetValue(133);
        pSymbol->SetUncommonNameDirect(CString("Tempo I"));
        auto* pCrescendo = grid.Spanning<CCrescendoChunkData>(0, 0, 500, 2, 9000, 1);
        pCrescendo->SetUncommonNameDirect(CString("poco a poco"));
        // Kind 1 begins at 700 when no level is set, so 500 shows whether an undo brings back the
        // value or just a new symbol of the kind.
        pCrescendo->SetBeginPermill(500);
        pCrescendo->SetEndPermill(1500);
        pCrescendo->SetBasePitchExDirect(0x08802000);
        pCrescendo->SetVoiceDirect(2);
        pCrescendo->SetHiddenDirect(true);
        auto* pHairpin = grid.Spanning<CHairpinChunkData>(1, 0, 100, 1, 20000, 2);
        pHairpin->SetVoiceDirect(1);
        pHairpin->SetBeginPermill(800);
        pHairpin->SetEndPermill(300);
        // For a hairpin this is the value that GetOpening returns.
        pHairpin->SetPropertyValueDirect(700);
        pHairpin->SetBasePitchExDirect(0x08803000);
        auto* pAccel = grid.Spanning<CAccelerandoChunkData>(1, 1, 0, 2, 30000, 9);
        pAccel->SetBeginValue(90);
        pAccel->SetEndValue(140);
        pAccel->SetUncommonNameDirect(CString("stringendo"));
        pAccel->SetBasePitchExDirect(0x08801800);
        pAccel->SetHiddenDirect(true);
        m_doc.Finish();
    }

    template <class Span>
    Span* FindSpan(int nRow)
    {
        return FindSpanOf<Span>(m_doc.Staff(nRow));
    }

    // Declared before the document, so the settings are made first and destroyed last and are
    // there for as long as its symbols live.
    test::SymbolSettingsOwner m_settings;
    OperationTestDocument m_doc;
};

// The whole saved score is compared, so a value that an undo forgets shows up here without a check
// of its own.
TEST_F(DynamicsTempoUndoTest, EveryKindsDeletionUndoesToTheBytesBefore)
{
    struct Case
    {
        const char* name;
        // Looks its symbol up when called, so no pointer is kept from one case to the next; a
        // result of false fails the case.
        std::function<bool(DynamicsTempoUndoTest&, CScoreOperator&)> remove;
    };
    const Case cases[] = {
        {"dynamic mark",
         [](DynamicsTempoUndoTest& t, CScoreOperator& op) {
             return t.m_doc.Find<CDynaSymbolChunk>(t.m_doc.Measure(0, 0))->Remove(&op, nullptr);
         }},
        {"metronome mark",
         [](DynamicsTempoUndoTest& t, CScoreOperator& op) {
             return t.m_doc.Find<CTempoMarkChunk>(t.m_doc.Measure(0, 1))->Remove(&op, nullptr);
         }},
        {"tempo word",
         [](DynamicsTempoUndoTest& t, CScoreOperator& op) {
             return t.m_doc.Find<CTempoSymbolChunk>(t.m_doc.Measure(1, 0))->Remove(&op, nullptr);
         }},
        {"crescendo text", [](DynamicsTempoUndoTest& t,
                              CScoreOperator& op) { return t.FindSpan<CCrescendoChunkData>(0)->Remove(&op, nullptr); }},
        {"hairpin", [](DynamicsTempoUndoTest& t,
                       CScoreOperator& op) { return t.FindSpan<CHairpinChunkData>(1)->Remove(&op, nullptr); }},
        {"accelerando", [](DynamicsTempoUndoTest& t,
                           CScoreOperator& op) { return t.FindSpan<CAccelerandoChunkData>(1)->Remove(&op, nullptr); }},
    };
    for (const Case& deletion : cases) {
        test::ExpectUndoRedoBytes(
            m_doc,
            [this, &deletion](OperationTestDocument&, CScoreOperator& op) {
                EXPECT_TRUE(deletion.remove(*this, op)) << deletion.name;
            },
            deletion.name);
        // The next case starts from the full score again.
        ASSERT_TRUE(m_doc.UndoManager().Undo()) << deletion.name;
    }
}

TEST_F(DynamicsTempoUndoTest, AnUndoneCrescendoDeletionHasItsOwnLevels)
{
    // The operation is opened and closed by hand here, so that the deletion is one finished step
    // for Undo to take back.
    m_doc.Operator().BeginOperation(0);
    ASSERT_TRUE(FindSpan<CCrescendoChunkData>(0)->Remove(&m_doc.Operator(), nullptr));
    m_doc.Operator().FinishOperation();
    EXPECT_EQ(FindSpan<CCrescendoChunkData>(0), nullptr);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    // The search goes through the staff's list again, which shows that the crescendo is back on
    // its staff and not merely alive.
    auto* pCrescendo = FindSpan<CCrescendoChunkData>(0);
    ASSERT_NE(pCrescendo, nullptr);
    EXPECT_EQ(pCrescendo->GetBeginPermill(), 500);
    EXPECT_EQ(pCrescendo->GetEndPermill(), 1500);
    EXPECT_EQ(pCrescendo->GetUncommonName(), CString("poco a poco"));
}

} // namespace
} // namespace vq

namespace vq {
namespace {

// The paste of marks and spans from staff 0 onto staff 1 of the same part: measure k of the
// source lands on measure k of the target.
class DynamicsTempoPasteTest : public ::testing::Test
{
protected:
    // The three spans lie on staff 0 and staff 1 starts without any, so a search on staff 0 finds
    // a source and a span on staff 1 is a copy.
    void SetUp() override
    {
        test::ScoreBuilder& grid = m_doc.Builder().AddPart(2, 3);
        auto* pCrescendo = grid.Spanning<CCrescendoChunkData>(0, 0, 30000, 1, 10000, 1);
        pCrescendo->SetUncommonNameDirect(CString("cresc. molto"));
        pCrescendo->SetBeginPermill(400);
        pCrescendo->SetEndPermill(1700);
        pCrescendo->SetVoiceDirect(2);
        auto* pHairpin = grid.Spanning<CHairpinChunkData>(0, 1, 20000, 1, 30000, 2);
        pHairpin->SetPropertyValueDirect(640);
        grid.Spanning<CAccelerandoChunkData>(0, 0, 1000, 2, 3000, 9)->SetBeginValue(95);
        m_doc.Finish();
        // Keys each target measure by the ID of the source measure in the same column; Paste and
        // the staff paste find their targets through these entries.
        for (int column = 0; column < 3; ++column)
            m_map.insertMeasure(static_cast<int>(m_doc.Measure(0, column)->GetID()), 0, m_doc.Measure(1, column));
    }

    template <class Span>
    Span* FindSpan(int nRow)
    {
        return FindSpanOf<Span>(m_doc.Staff(nRow));
    }
    // Pastes one span onto staff 1. PasteSpanWithMarkers asks the lambda for a target measure by
    // the ID of the source measure and a position, and nShift moves both markers along, into a
    // later measure where needed.
    CLongChunkData* Paste(const CLongChunkData& span, int32_t nShift)
    {
        return PasteSpanWithMarkers(
            span, m_doc.Staff(1), &m_doc.Operator(),
            [this](uint32_t id, int32_t position) { return m_map.findMeasure(static_cast<int>(id), position); },
            nShift);
    }

    test::SymbolSettingsOwner m_settings;
    OperationTestDocument m_doc;
    CPasteAssociationsMap m_map;
};

// The three pastes run one after another on the same document, so staff 1 gathers copies while the
// sources are still found on staff 0.
TEST_F(DynamicsTempoPasteTest, SpansArePastedWithShiftedMarkersAndTheirParameters)
{
    test::ExpectUndoRedoBytes(
        m_doc,
        [this](OperationTestDocument&, CScoreOperator&) {
            // A failed paste and a copy of the wrong kind both end as null here, since
            // dynamic_cast passes null through, so the next check covers both.
            auto* pCopy = dynamic_cast<CCrescendoChunkData*>(Paste(*FindSpan<CCrescendoChunkData>(0), 5000));
            ASSERT_NE(pCopy, nullptr);
            EXPECT_EQ(pCopy->GetSubType(), 1);
            EXPECT_EQ(pCopy->GetBeginPermill(), 400);
            EXPECT_EQ(pCopy->GetEndPermill(), 1700);
            EXPECT_EQ(pCopy->GetVoice(), 2);
            EXPECT_EQ(pCopy->GetUncommonName(), CString("cresc. molto"));
            ASSERT_NE(pCopy->GetBeginEnd(), nullptr);
            ASSERT_NE(pCopy->GetEndEnd(), nullptr);
            // 30000 + 5000 passes the end of the measure: one measure on, at 2232.
            EXPECT_EQ(pCopy->GetBeginEnd()->GetParentMeasureObject(), m_doc.Measure(1, 1));
            EXPECT_EQ(pCopy->GetBeginEnd()->GetLogicalPos(), 2232);
            EXPECT_EQ(pCopy->GetEndEnd()->GetParentMeasureObject(), m_doc.Measure(1, 1));
            // The end goes from 10000 to 15000 and stays in its measure, so a span over two
            // measures in the source lies within one in the copy.
            EXPECT_EQ(pCopy->GetEndEnd()->GetLogicalPos(), 15000);
        },
        "crescendo");
    test::ExpectUndoRedoBytes(
        m_doc,
        [this](OperationTestDocument&, CScoreOperator&) {
            // The begin passes into the last measure; the end walks on until the staff ends and
            // stands before the begin there, so it goes to the measure's end.
            auto* pCopy = dynamic_cast<CHairpinChunkData*>(Paste(*FindSpan<CHairpinChunkData>(0), 40000));
            ASSERT_NE(pCopy, nullptr);
            EXPECT_EQ(pCopy->GetOpening(), 640);
            ASSERT_NE(pCopy->GetEndEnd(), nullptr);
            EXPECT_EQ(pCopy->GetBeginEnd()->GetParentMeasureObject(), m_doc.Measure(1, 2));
            // 20000 + 40000 = 60000 is past the 32768 of a measure, so the begin goes one measure
            // on, to 60000 - 32768 = 27232.
            EXPECT_EQ(pCopy->GetBeginEnd()->GetLogicalPos(), 27232);
            EXPECT_EQ(pCopy->GetEndEnd()->GetParentMeasureObject(), m_doc.Measure(1, 2));
            // 30000 + 40000 = 70000 leaves 37232 in the last measure, still past its end, and 4464
            // after another step. With no measure left, 4464 lies before the begin at 27232, so
            // the end takes 32768 and the hairpin keeps a length above zero.
            EXPECT_EQ(pCopy->GetEndEnd()->GetLogicalPos(), 32768);
        },
        "hairpin");
    test::ExpectUndoRedoBytes(
        m_doc,
        [this](OperationTestDocument&, CScoreOperator&) {
            auto* pCopy = dynamic_cast<CAccelerandoChunkData*>(Paste(*FindSpan<CAccelerandoChunkData>(0), 0));
            ASSERT_NE(pCopy, nullptr);
            EXPECT_EQ(pCopy->GetBeginValue(), 95);
            EXPECT_EQ(pCopy->GetSubType(), 9);
            EXPECT_EQ(pCopy->GetEndEnd()->GetParentMeasureObject(), m_doc.Measure(1, 2));
        },
        "accelerando");
}

TEST_F(DynamicsTempoPasteTest, AStaffPasteCopiesItsDynamicsAndTempoSpans)
{
    test::ExpectUndoRedoBytes(
        m_doc,
        [this](OperationTestDocument& doc, CScoreOperator& op) {
            // The staff paste takes the same map and enters the copies of the spans in it, under
            // the IDs of their sources.
            doc.Staff(0)->PasteCopyOfSelfToStaff(doc.Staff(1), &op, &m_map, nullptr, nullptr, 0, 0, true);
            // Staff 1 had no spans before, so three means as many copies as staff 0 has spans,
            // with none pasted twice.
            EXPECT_EQ(doc.Staff(1)->GetLongSymbols().size(), 3u);
            for (CLongChunkData* pSource : doc.Staff(0)->GetLongSymbols()) {
                // The map is asked by the source's ID, so the copy found is the one made from this
                // very span and not just one of its kind.
                const auto* pCopy = dynamic_cast<const CLongChunkData*>(m_map.find(static_cast<int>(pSource->GetID())));
                ASSERT_NE(pCopy, nullptr);
                EXPECT_EQ(pCopy->GetTag(), pSource->GetTag());
                EXPECT_EQ(pCopy->GetStaffObject(), doc.Staff(1));
            }
        },
        "staff");
}

TEST_F(DynamicsTempoPasteTest, ASpanWhoseMeasuresWereNotPastedKeepsNoMarkers)
{
    // Stands in for m_map, whose entries would give the markers a measure to stand in.
    CPasteAssociationsMap empty;
    m_doc.Operator().BeginOperation(0);
    CLongChunkData* pCopy = PasteSpanWithMarkers(
        *FindSpan<CCrescendoChunkData>(0), m_doc.Staff(1), &m_doc.Operator(),
        [&empty](uint32_t id, int32_t position) { return empty.findMeasure(static_cast<int>(id), position); }, 0);
    m_doc.Operator().FinishOperation();
    // The span is still made when no measure is found; it just has neither end, so code that uses
    // a pasted span must expect null from both.
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetBeginEnd(), nullptr);
    EXPECT_EQ(pCopy->GetEndEnd(), nullptr);
}

TEST_F(DynamicsTempoPasteTest, MarksArePastedWithTheirValues)
{
    // The sources stand in no measure of the document, which shows that pasting a mark works from
    // its own values, position and ID.
    CDynaSymbolChunk source(901, 10);
    source.SetLogicalPos(1200);
    source.SetVolume(99);
    source.SetBasePitchExDirect(0x08801400);
    source.SetUncommonNameDirect(CString("f espr."));
    CTempoSymbolChunk word(902, 4);
    word.SetLogicalPos(600);
    word.SetValue(144);
    word.SetUncommonNameDirect(CString("Vivo"));
    test::ExpectUndoRedoBytes(
        m_doc,
        [&](OperationTestDocument& doc, CScoreOperator& op) {
            CDynaSymbolChunk* pMark = source.PasteCopyOfSelf(doc.Measure(1, 1), &op, &m_map, 100);
            ASSERT_NE(pMark, nullptr);
            EXPECT_EQ(pMark->GetSubType(), 10);
            // The source's 1200 plus the shift of 100.
            EXPECT_EQ(pMark->GetLogicalPos(), 1300);
            EXPECT_EQ(pMark->GetVolume(), 99);
            EXPECT_EQ(pMark->GetBasePitchEx(), 0x08801400);
            EXPECT_EQ(pMark->GetUncommonName(), CString("f espr."));
            // The copy of a mark is entered in the map under the source's ID, as the copy of a
            // span is, so what knows the source by its ID can be led to the copy.
            EXPECT_EQ(m_map.find(901), pMark);
            CTempoSymbolChunk* pWord = word.PasteCopyOfSelf(doc.Measure(1, 2), &op, &m_map, 0);
            ASSERT_NE(pWord, nullptr);
            EXPECT_EQ(pWord->GetSubType(), 4);
            EXPECT_EQ(pWord->GetValue(), 144);
            EXPECT_EQ(pWord->GetUncommonName(), CString("Vivo"));
            EXPECT_EQ(m_map.find(902), pWord);
        },
        "marks");
}

} // namespace
} // namespace vq
