// The controller's relayout after its edits and after the history's steps checks the spans
// again only where a step changed something, and leaves the score exactly as a relayout that
// checks every span does: the same bytes after entry, deletion, undo, redo and a change of the
// line breaks, on a score of real music.

#include "Score/Pagging/ScoreContext.h"

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/BenchmarkMusic.h"
#include "Support/DravikFace.h"
#include "Support/MidiModelDump.h"
#include "Support/MirroredScore.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr int kStaves = 4;
constexpr int kMeasures = 24;

// The page-frame x of a quarter at five eighths of a measure, with its staff current.
int EntryX(CScoreContext& context, CPart& part, int nRow, int nColumn)
{
    context.GoTo(kGoToMeasure, nColumn + 1);
    context.Validate_Correct();
    CMeasure* pMeasure = part.GetSystemManager()->GetSystemRef(nColumn)->GetMeasureRef(nRow);
    CZAZStaff* pStaff = part.FindZAZStaffForMeasure(pMeasure);
    EXPECT_NE(pStaff, nullptr);
    if (pStaff == nullptr)
        return 0;
    pStaff->GetLine()->GetPage()->CreateRectangles();
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag && !pChunk->GetRectIndexes().empty()) {
            context.SetCurrentFromRect(FirstArea(pChunk));
            break;
        }
    }
    int64_t x = pStaff->GetStaffRect().left;
    for (CMeasure* pOther : pStaff->GetMeasures()) {
        if (pOther == pMeasure)
            break;
        x += pOther->GetCurrentWidth();
    }
    x += pMeasure->GetCurrentBeginZoneWidth() + pMeasure->GetCurrentInsideWidth() * 5 / 8;
    return static_cast<int>(x) + pStaff->GetLineDistance() * 9 / 8;
}

size_t SpansOf(CPart& part)
{
    size_t n = 0;
    for (int row = 0; row < part.GetSystemManager()->GetNumOfStaffs(); ++row)
        n += part.GetSystemManager()->GetStaffRef(row)->GetLongSymbols().size();
    return n;
}

class ScoreContextRelayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadDravikFace();
        ScopedPalettes::Palettes().m_nFlags =
            CEMFPalettes::kFlagInsert | CEMFPalettes::kFlagAutoBeams | CEMFPalettes::kFlagAutoPunctuation;
        BenchmarkMusic::Write(m_doc.Builder(), kStaves, kMeasures);
        m_context.SetZoom(10.0);
        ASSERT_TRUE(m_context.Validate_Correct());
        PaintOnce(m_context);
    }

    CScore& Score() { return m_doc.Builder().Score(); }
    CSystemManager& Manager() { return *m_doc.Manager(); }
    size_t SpansOfThePart() { return SpansOf(*m_doc.Part(0)); }
    // The first column of every line.
    std::vector<int> LineStarts()
    {
        std::vector<int> starts;
        for (const CZAZPage* pPage : m_doc.Part(0)->GetPages()) {
            for (const CZAZSystem* pLine : pPage->GetSystems())
                starts.push_back(pLine->GetFirstSystem()->GetIndex());
        }
        return starts;
    }
    std::vector<CStemChunk*> Stems(int nRow, int nColumn)
    {
        std::vector<CStemChunk*> stems;
        for (CMeasureChunk* pChunk : m_doc.Measure(nRow, nColumn)->GetChunks()) {
            auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
            if (auto* pStem = pVE ? dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)) : nullptr)
                stems.push_back(pStem);
        }
        return stems;
    }
    int EntryX(int nRow, int nColumn) { return test::EntryX(m_context, *m_doc.Part(0), nRow, nColumn); }
    // The bytes the controller's relayout left are those of a relayout that checks every span.
    void ExpectAsAFullRelayout(const std::string& label)
    {
        SCOPED_TRACE(label);
        const Bytes after = m_doc.Save();
        Score().RearrangePages(nullptr);
        EXPECT_EQ(Manager().GetSpansCheckedLast(), SpansOfThePart());
        EXPECT_EQ(m_doc.Save(), after);
    }

    ScopedPalettes m_palettes;
    OperationTestDocument m_doc;
    ContextCanvasView m_view;
    CScoreContext m_context{&m_doc.Builder().Score(), &m_doc.Operator(), &m_view};
};

TEST_F(ScoreContextRelayout, EditsAndTheirUndoLeaveTheBytesOfAFullRelayout)
{
    // A full relayout of the laid-out music changes nothing: the comparison means something.
    ExpectAsAFullRelayout("as loaded");
    struct Case
    {
        const char* label;
        std::function<void()> edit;
        // Whether the step stays inside the events of its measures, so that the relayout
        // checks only the spans over them.
        bool bLimited;
    };
    const Case cases[] = {
        {"a quarter entered",
         [&] {
             const int x = EntryX(1, 13);
             m_context.CreateVEAndStem(x, CDurationChunk::kQuarter, BenchmarkMusic::OnStaff(4), 0, false, 0, false);
         },
         true},
        {"the last quarter of a measure deleted", [&] { m_context.DeleteStem(Stems(0, 8).back()); }, true},
        {"a beamed eighth deleted", [&] { m_context.DeleteStem(Stems(2, 15).front()); }, false},
        {"a chord's stem flipped",
         [&] {
             m_context.ChangeStem(Stems(3, 4)[1], CDurationChunk::kQuarter, BenchmarkMusic::OnStaff(4), 0, true, false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes before = m_doc.Save();
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        // As the view's click does: the edit, then the controller's relayout.
        c.edit();
        m_context.RearrangePages();
        ASSERT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1) << "the edit made no step";
        if (c.bLimited) {
            EXPECT_LT(Manager().GetSpansCheckedLast(), SpansOfThePart() / 4) << "the relayout checked too much";
        }
        const Bytes edited = m_doc.Save();
        EXPECT_NE(edited, before);
        ExpectAsAFullRelayout(std::string(c.label) + ", done");

        ASSERT_TRUE(m_doc.UndoManager().Undo());
        m_context.RearrangePages();
        if (c.bLimited) {
            EXPECT_LT(Manager().GetSpansCheckedLast(), SpansOfThePart() / 4) << "the undo's relayout checked too much";
        }
        EXPECT_EQ(m_doc.Save(), before);
        ExpectAsAFullRelayout(std::string(c.label) + ", undone");

        ASSERT_TRUE(m_doc.UndoManager().Redo());
        m_context.RearrangePages();
        EXPECT_EQ(m_doc.Save(), edited);
        ExpectAsAFullRelayout(std::string(c.label) + ", redone");
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        m_context.RearrangePages();
    }
}

// A column made wide moves the line breaks after it: the columns that change their place on a
// line take their spans along, as a full relayout does, and undo puts the lines back.
TEST_F(ScoreContextRelayout, AChangeOfTheLineBreaksLeavesTheBytesOfAFullRelayout)
{
    const std::vector<int> lines = LineStarts();
    const Bytes before = m_doc.Save();
    CSystem* pSystem = m_doc.System(5);
    m_doc.Operator().BeginOperation(0);
    pSystem->Resize(&m_doc.Operator(), pSystem->GetFavouriteWidth() * 3);
    m_doc.Operator().FinishOperation();
    m_context.RearrangePages();
    EXPECT_NE(LineStarts(), lines) << "the wide column moved no line break";
    ExpectAsAFullRelayout("widened");

    // Notes entered after it, on a line that moved.
    const int x = EntryX(0, 20);
    m_context.CreateVEAndStem(x, CDurationChunk::kQuarter, BenchmarkMusic::OnStaff(3), 0, false, 0, false);
    m_context.RearrangePages();
    ExpectAsAFullRelayout("entered after the moved breaks");

    ASSERT_TRUE(m_doc.UndoManager().Undo());
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    m_context.RearrangePages();
    EXPECT_EQ(LineStarts(), lines);
    EXPECT_EQ(m_doc.Save(), before);
    ExpectAsAFullRelayout("undone");
}

// With a MIDI mirror the relayout makes the span MIDI again only on the staves whose spans or
// events changed: the mirror plays as after a relayout that makes all of it, and as a fresh
// conversion of the edited score.
TEST(ScoreContextRelayoutMirror, TheMirrorPlaysAsAfterAFullRelayout)
{
    LoadDravikFace();
    ScopedPalettes palettes;
    ScopedPalettes::Palettes().m_nFlags =
        CEMFPalettes::kFlagInsert | CEMFPalettes::kFlagAutoBeams | CEMFPalettes::kFlagAutoPunctuation;
    WholeScoreBuilder whole;
    BenchmarkMusic::Write(whole, kStaves, kMeasures);
    const std::unique_ptr<MirroredScore> pMirrored = LoadMirrored(whole);
    CScore& score = *pMirrored->score;
    CPart& part = *score.GetParts()[0];
    ContextCanvasView view;
    CScoreContext context(&score, &pMirrored->document->Operator(), &view);
    context.SetZoom(10.0);
    ASSERT_TRUE(context.Validate_Correct());
    PaintOnce(context);
    const auto expectAsAFullRelayout = [&](const char* pszLabel) {
        SCOPED_TRACE(pszLabel);
        EXPECT_LT(part.GetSystemManager()->GetSpansCheckedLast(), SpansOf(part) / 4);
        const Bytes midi = SmfBytes(pMirrored->Midi());
        const std::string model = DumpMidiModel(pMirrored->Midi());
        score.RearrangePages(nullptr);
        EXPECT_EQ(SmfBytes(pMirrored->Midi()), midi);
        EXPECT_EQ(DumpMidiModel(pMirrored->Midi()), model);
        EXPECT_EQ(SmfBytes(LoadMirrored(SaveScore(score))->Midi()), midi) << "not as a fresh conversion";
    };
    const int x = EntryX(context, part, 2, 9);
    context.CreateVEAndStem(x, CDurationChunk::kQuarter, BenchmarkMusic::OnStaff(5), 0, false, 0, false);
    context.RearrangePages();
    expectAsAFullRelayout("entered");
    ASSERT_TRUE(pMirrored->document->UndoManager().Undo());
    context.RearrangePages();
    expectAsAFullRelayout("undone");
}

} // namespace
} // namespace vq::test
