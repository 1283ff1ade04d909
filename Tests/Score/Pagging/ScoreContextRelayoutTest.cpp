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
#include "Score/Model/Selection/Selection.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/BenchmarkMusic.h"
#include "Support/DravikFace.h"
#include "Support/LayoutDump.h"
#include "Support/MidiModelDump.h"
#include "Support/MirroredScore.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreContextFixture.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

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
        CSystemManager::s_bVerifySpanIndex = true;
        LoadDravikFace();
        ScopedPalettes::Palettes().m_nFlags =
            CEMFPalettes::kFlagInsert | CEMFPalettes::kFlagAutoBeams | CEMFPalettes::kFlagAutoPunctuation;
        BenchmarkMusic::Write(m_doc.Builder(), kStaves, kMeasures, Music());
        m_context.SetZoom(10.0);
        ASSERT_TRUE(m_context.Validate_Correct());
        PaintOnce(m_context);
    }

    void TearDown() override { CSystemManager::s_bVerifySpanIndex = false; }
    virtual BenchmarkMusicOptions Music() const { return {}; }
    void EditsLayOutAsAFullRelayoutOverTheLinesKeptBeforeThem();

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

    // The controller's relayout, which finds the spans over changed columns by its index: every
    // span a walk over the lists would have checked is among them.
    void Relayout(const std::string& label)
    {
        m_context.RearrangePages();
        EXPECT_EQ(Manager().GetSpansMissedByIndexLast(), 0u) << label;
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
        // A step of its own before the edit, left standing.
        std::function<void()> prepare = {};
    };
    // The stem of the measure's first (nLink 0) or last (1) note, tied over its barline.
    const auto deleteTied = [&](int nRow, int nColumn, int nLink) {
        const std::vector<CStemChunk*> stems = Stems(nRow, nColumn);
        CStemChunk* pStem = nLink == 0 ? stems.front() : stems.back();
        ASSERT_NE(pStem->GetNotes().GetNoteOnPos(0)->GetTie(nLink), nullptr) << "no tie over the barline";
        m_context.DeleteStem(pStem);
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
        // The punctuation moves the second quarter onto the first one's place, past the slur's
        // end; the end must go behind it inside the step, or undo leaves a slur over one note.
        {"the first of two quarters under a new slur deleted", [&] { m_context.DeleteStem(Stems(1, 3).front()); },
         false,
         [&] {
             EntryX(1, 3);
             CSelection selection;
             selection.AddChunk(Stems(1, 3).at(0));
             selection.AddChunk(Stems(1, 3).at(1));
             m_context.InsertSlur(&selection, false);
             Relayout("slurred");
             ASSERT_EQ(m_doc.UndoManager().GetUndoStackLength(), 1) << "no slur made";
         }},
        // The deletion unlinks the tie over the barline at both its notes; undo must give back
        // both links, or the saved score loses the tie.
        {"the first quarter of a measure, tied from the one before, deleted", [&] { deleteTied(1, 14, 0); }, false},
        {"the last quarter of a measure, tied into the next, deleted", [&] { deleteTied(1, 13, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.prepare)
            c.prepare();
        const Bytes before = m_doc.Save();
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        // As the view's click does: the edit, then the controller's relayout.
        c.edit();
        Relayout(c.label);
        ASSERT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1) << "the edit made no step";
        if (c.bLimited) {
            EXPECT_LT(Manager().GetSpansCheckedLast(), SpansOfThePart() / 4) << "the relayout checked too much";
        }
        const Bytes edited = m_doc.Save();
        EXPECT_NE(edited, before);
        ExpectAsAFullRelayout(std::string(c.label) + ", done");

        ASSERT_TRUE(m_doc.UndoManager().Undo());
        Relayout(std::string(c.label) + ", undone");
        if (c.bLimited) {
            EXPECT_LT(Manager().GetSpansCheckedLast(), SpansOfThePart() / 4) << "the undo's relayout checked too much";
        }
        EXPECT_EQ(m_doc.Save(), before);
        ExpectAsAFullRelayout(std::string(c.label) + ", undone");

        ASSERT_TRUE(m_doc.UndoManager().Redo());
        Relayout(std::string(c.label) + ", redone");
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

// Edits one after another with no full relayout between them: each relayout finds its spans by
// the columns the previous ones left in the index, also after a slur was added over an edited
// measure and a note entered under it, and all of it undone and redone.
TEST_F(ScoreContextRelayout, EditsInARowFindTheirSpansByTheColumnsTheLastCheckLeft)
{
    const Bytes before = m_doc.Save();
    std::vector<Bytes> steps{before};
    // A new span changes its staff's list, whose spans are all checked then.
    const auto step = [&](const std::string& label, const std::function<void()>& edit, bool bLimited = true) {
        const int32_t nSteps = m_doc.UndoManager().GetUndoStackLength();
        edit();
        Relayout(label);
        EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), nSteps + 1) << label << ": no step";
        if (bLimited) {
            EXPECT_LT(Manager().GetSpansCheckedLast(), SpansOfThePart() / 4) << label << ": checked too much";
        }
        steps.push_back(m_doc.Save());
    };
    step("a quarter entered", [&] {
        m_context.CreateVEAndStem(EntryX(1, 13), CDurationChunk::kQuarter, BenchmarkMusic::OnStaff(4), 0, false, 0,
                                  false);
    });
    step(
        "a slur over two quarters of the next measure",
        [&] {
            CSelection selection;
            for (CStemChunk* pStem : Stems(1, 14)) {
                if (selection.GetChunkList().size() < 2)
                    selection.AddChunk(pStem);
            }
            m_context.InsertSlur(&selection, false);
        },
        false);
    step("a quarter entered under the slur", [&] {
        m_context.CreateVEAndStem(EntryX(1, 14), CDurationChunk::kQuarter, BenchmarkMusic::OnStaff(2), 0, false, 0,
                                  false);
    });
    step("a quarter entered on another staff", [&] {
        m_context.CreateVEAndStem(EntryX(3, 2), CDurationChunk::kQuarter, BenchmarkMusic::OnStaff(6), 0, false, 0,
                                  false);
    });
    for (size_t i = steps.size() - 1; i > 0; --i) {
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        Relayout("undo " + std::to_string(i));
        EXPECT_EQ(m_doc.Save(), steps[i - 1]) << "undo " << i;
    }
    for (size_t i = 1; i < steps.size(); ++i) {
        ASSERT_TRUE(m_doc.UndoManager().Redo());
        Relayout("redo " + std::to_string(i));
        EXPECT_EQ(m_doc.Save(), steps[i]) << "redo " << i;
    }
    ExpectAsAFullRelayout("redone");
}

// A page's picture as the score view keeps it, drawn again after a relayout over the columns it
// changed only, is the picture of the whole page drawn anew: after an entry and after its undo
// on the edited page, and left as it was on a page without the edited column. A change that moves the
// line breaks is not known as an area.
TEST_F(ScoreContextRelayout, APagePictureDrawnAgainOverTheChangedColumnsIsTheWholePageDrawnAnew)
{
    m_context.SetZoom(10000.0 / 9144.0);
    ASSERT_TRUE(m_context.Validate_Correct());
    const auto pageRect = [&](int nPage) { return m_context.GetDC().GetPageWithShadowRect(nPage); };
    const auto drawWhole = [&](int nPage) {
        const CRect page = pageRect(nPage);
        QImage image(page.Width(), page.Height(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        CDC dc(nullptr, new QPainter(&image), nullptr);
        dc.SetViewportOrg(CPoint(-page.left, -page.top));
        m_context.DrawScore(&dc, page);
        return image;
    };
    // The picture brought up to date as the view does; the area drawn again.
    const auto update = [&](QImage& image, uint32_t nDrawn, int nPage) {
        CRect area;
        EXPECT_TRUE(m_context.GetChangedPageArea(nDrawn, nPage, area)) << "page " << nPage;
        if (!area.IsRectEmpty()) {
            const CRect page = pageRect(nPage);
            CDC dc(nullptr, new QPainter(&image), nullptr);
            dc.SetViewportOrg(CPoint(-page.left, -page.top));
            m_context.RedrawPageArea(&dc, page, area);
        }
        return area;
    };
    constexpr int kColumn = 13;
    const int x = EntryX(1, kColumn);
    const int nPage =
        m_doc.Part(0)->FindZAZStaffForMeasure(m_doc.Measure(1, kColumn))->GetLine()->GetPage()->GetScorePageIndex();
    const int nOther = nPage == 0 ? 1 : 0;
    ASSERT_LT(nOther, static_cast<int>(Score().GetPages().size())) << "the music has one page";
    QImage edited = drawWhole(nPage);
    const QImage before = edited;
    QImage other = drawWhole(nOther);
    uint32_t nDrawn = Score().GetLayoutCounter();

    m_context.CreateVEAndStem(x, CDurationChunk::kQuarter, BenchmarkMusic::OnStaff(6), 0, false, 0, false);
    Relayout("entered");
    const CRect area = update(edited, nDrawn, nPage);
    EXPECT_FALSE(area.IsRectEmpty());
    EXPECT_LT(area.Width(), pageRect(nPage).Width() / 2) << "more than the edited column drawn again";
    const QImage whole = drawWhole(nPage);
    EXPECT_NE(whole, before) << "the entry changed nothing drawn";
    EXPECT_TRUE(edited == whole) << "the area drawn again differs from the page drawn anew";
    if (!ScreenshotPath().isEmpty())
        SaveSideBySide(edited, whole, ScreenshotPath());
    EXPECT_TRUE(update(other, nDrawn, nOther).IsRectEmpty());
    EXPECT_TRUE(other == drawWhole(nOther));

    nDrawn = Score().GetLayoutCounter();
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    Relayout("undone");
    EXPECT_FALSE(update(edited, nDrawn, nPage).IsRectEmpty());
    // The undo marks the measure it gave back, which the area holds.
    EXPECT_TRUE(edited == drawWhole(nPage)) << "the undo's area drawn again differs from the page drawn anew";
    // Two relayouts since the picture: not known.
    CRect unknown;
    EXPECT_FALSE(m_context.GetChangedPageArea(nDrawn - 1, nPage, unknown));

    nDrawn = Score().GetLayoutCounter();
    CSystem* pSystem = m_doc.System(5);
    m_doc.Operator().BeginOperation(0);
    pSystem->Resize(&m_doc.Operator(), pSystem->GetFavouriteWidth() * 3);
    m_doc.Operator().FinishOperation();
    Relayout("line breaks moved");
    EXPECT_FALSE(m_context.GetChangedPageArea(nDrawn, 0, unknown)) << "moved lines taken for a known area";
}

// The pages as text: where each line stands and which columns it shows, then the records and
// the drawing of every page, its records made by the drawing as a view's paint makes them.
std::vector<std::string> PagesDump(CScore& score)
{
    std::vector<std::string> dump;
    for (CZAZPage* pPage : score.GetPages()) {
        for (CZAZSystem* pLine : pPage->GetSystems()) {
            std::string line = "page " + std::to_string(pPage->GetScorePageIndex()) + " line at "
                               + std::to_string(pLine->GetTopPosOnPage()) + " height "
                               + std::to_string(pLine->GetHeight()) + ":";
            for (const CZAZSystemReferenceData& reference : pLine->GetReferences()) {
                line += " " + std::to_string(reference.system->GetIndex()) + "/"
                        + std::to_string(reference.system->GetCurrentWidth()) + "/" + std::to_string(reference.begWidth)
                        + "/" + std::to_string(reference.endWidth);
            }
            dump.push_back(line);
        }
    }
    const std::vector<std::string> records = LayoutDump(score, false);
    dump.insert(dump.end(), records.begin(), records.end());
    return dump;
}

// The line staves of the first page.
std::vector<const CZAZStaff*> FirstPageStaves(CScore& score)
{
    std::vector<const CZAZStaff*> staves;
    for (const CZAZSystem* pLine : score.GetPages().front()->GetSystems())
        staves.insert(staves.end(), pLine->GetStaves().begin(), pLine->GetStaves().end());
    return staves;
}

// An edit laid out by the controller keeps the lines before it as they stood, staves and
// records, and leaves the pages a full relayout of the same music makes: the same lines on the
// same pages, the same records and the same drawing. Entries in the first, a middle and the
// last measure, each undone and redone, one after another; and an entry into the last measure
// of a line whose column is made wide as well, outside the history, so that a measure goes over
// to the next line, and its undo with the column given its width back.
void ScoreContextRelayout::EditsLayOutAsAFullRelayoutOverTheLinesKeptBeforeThem()
{
    ASSERT_GE(Score().GetPages().size(), 2u) << "the music fits one page";
    // The relayout that makes every line and checks every span lays the same music out anew.
    const auto expectAsFull = [&](const std::string& label) {
        SCOPED_TRACE(label);
        const std::vector<std::string> laidOut = PagesDump(Score());
        Score().RearrangePages(nullptr);
        EXPECT_EQ(laidOut, PagesDump(Score()));
    };
    const int nLast = kMeasures - 1;
    struct Case
    {
        const char* label;
        int nRow;
        // The column, or -1 for the last of the second line.
        int nColumn;
        bool bWidened;
    };
    const Case cases[] = {
        {"the first measure", 0, 0, false},
        {"a middle measure", 2, kMeasures / 2, false},
        {"the last measure", 3, nLast, false},
        {"the last measure of the second line, widened", 1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_context.RearrangePages();
        PagesDump(Score());
        const std::vector<const CZAZStaff*> firstPage = FirstPageStaves(Score());
        const std::vector<int> lines = LineStarts();
        const int nColumn = c.nColumn >= 0 ? c.nColumn : lines.at(2) - 1;
        CSystem* pSystem = m_doc.System(nColumn);
        const int32_t nWidth = pSystem->GetFavouriteWidth();
        const auto widen = [&](bool bWide) {
            if (c.bWidened)
                pSystem->Resize(nullptr, bWide ? nWidth * 3 : nWidth);
        };
        const Bytes before = m_doc.Save();
        m_context.CreateVEAndStem(EntryX(c.nRow, nColumn), CDurationChunk::kQuarter, BenchmarkMusic::OnStaff(4), 0,
                                  false, 0, false);
        widen(true);
        Relayout(c.label);
        if (c.bWidened) {
            EXPECT_NE(LineStarts(), lines) << "the wide column moved no line break";
        } else {
            EXPECT_EQ(LineStarts(), lines);
        }
        if (nColumn == nLast) {
            // The edit's own page lays out again; the first page stays, ready to draw.
            const std::vector<const CZAZStaff*> kept = FirstPageStaves(Score());
            EXPECT_EQ(kept, firstPage) << "the first page's staves were made again";
            EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](const CZAZStaff* pStaff) {
                return pStaff->AreRectsReady();
            })) << "the first page lays out again";
        }
        expectAsFull("entered");
        const Bytes edited = m_doc.Save();
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        widen(false);
        Relayout("undone");
        EXPECT_EQ(m_doc.Save(), before);
        EXPECT_EQ(LineStarts(), lines);
        expectAsFull("undone");
        if (c.bWidened)
            continue;
        ASSERT_TRUE(m_doc.UndoManager().Redo());
        Relayout("redone");
        EXPECT_EQ(m_doc.Save(), edited);
        expectAsFull("redone");
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        Relayout("undone again");
    }
}

TEST_F(ScoreContextRelayout, AnEditLaysOutAsAFullRelayoutOverTheLinesKeptBeforeIt)
{
    EditsLayOutAsAFullRelayoutOverTheLinesKeptBeforeThem();
}

// The music with its marks, whose staves part by what they draw: an edit that changes how
// far a line parts them moves the lines after it as a full relayout does, and a crescendo
// that starts after the dynamic under its first note keeps its record listed once however
// often the lines are laid out.
class ScoreContextRelayoutWithMarks : public ScoreContextRelayout
{
protected:
    BenchmarkMusicOptions Music() const override
    {
        BenchmarkMusicOptions options;
        options.bMarks = true;
        return options;
    }
};

TEST_F(ScoreContextRelayoutWithMarks, AnEditLaysOutAsAFullRelayoutOverTheLinesKeptBeforeIt)
{
    EditsLayOutAsAFullRelayoutOverTheLinesKeptBeforeThem();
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
