// Pages drawn through the real device context and read as a reader of music reads them: the
// staff lines under the clefs and between the barlines on pages with margins and indents, a
// selected measure's band between its barlines, the lines as far apart as the page plan puts
// them, measures numbered from the document's first number, a new score closed by the final
// barline, and every new-score template, a piano piece and notes entered by clicks read as
// engraved pages at two zooms in two views.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Setup/ScoreSetup.h"
#include "Score/Setup/SystemSetup.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Support/DravikFace.h"
#include "Support/EngravedPageFixture.h"
#include "Support/NewScore.h"
#include "Support/PageCheck.h"
#include "Support/PianoPiece.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"
#include "Support/Screenshot.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr int kMiddle = 0x88004;

// A score and what the controller needs to edit it: its document, an undo history and an
// operator on the document's ids.
class EditableScore : public IOperationDocument
{
public:
    EditableScore() { m_undo.SetDocument(this); }
    IScoreLookup* GetOperationScore() override { return &score; }
    IMidiLookup* GetOperationMidi() override { return nullptr; }
    void SetModified(bool) override {}

    TestScoreDocument document;
    CScore score;
    CUndoManager m_undo;
    CScoreOperator op{this, &m_undo, document.GetIDGen()};
};

// A new score of a template as the new-score dialog hands it over.
bool NewScore(EditableScore& target, int nType)
{
    if (!CreateNewScore(target.score, target.document, CNewScoreTemplates(), nType))
        return false;
    // The program's default view: pages one under the other.
    target.score.SwitchToView(CScoreDC::kPagesOneUnderTheOther);
    return true;
}

// The views a page is read in: pages side by side ("Horizontal") and one under the other (the
// page view the program opens with).
constexpr int kViews[] = {CScoreDC::kPagesSideBySide, CScoreDC::kPagesOneUnderTheOther};

int PianoType()
{
    return CNewScoreTemplates().FindTemplateById(CString("IDR_ST_SYSTEM_PIANO"));
}

class EngravedPage : public EngravedPageFixture
{};

struct Frame
{
    const char* name;
    int32_t margin;
    int32_t indent;
};

// One staff of eight bars with a clef, a key, a meter and quarters on a letter page.
void MelodyOnPage(WholeScoreBuilder& whole, const Frame& frame)
{
    ScoreBuilder& grid = whole.AddPart(1, 8, "Melody");
    grid.Clef(0, 0, CLEF_TREBLE).Key(0, 0, 2).Time(0, 4, 4).Barline(8, BARLINE_ENDING);
    for (int column = 0; column < 8; ++column)
        for (int beat = 0; beat < 4; ++beat)
            grid.Chord(0, column, beat * 8192, 0, CDurationChunk::kQuarter, 0,
                       {0x88002u + uint32_t(beat + column) % 6});
    whole.PageTemplateWithMargins(0, 77724, 100584, frame.margin);
    if (frame.indent == 0)
        whole.WithoutIndent();
}

TEST_F(EngravedPage, StaffLinesRunFromTheOpeningToTheClosingBarlineWithinTheMargins)
{
    const Frame frames[] = {
        {"no margins, no indent", 0, 0},
        {"margins, no indent", 6858, 0},
        {"margins and the first line's indent", 6858, 6705},
        {"no margins, the indent", 0, 6705},
    };
    for (const Frame& frame : frames) {
        for (const double zoom : {kZoom100, kZoom200}) {
            SCOPED_TRACE(std::string(frame.name) + " at " + std::to_string(static_cast<int>(zoom * 100)) + " %");
            WholeScoreBuilder whole;
            MelodyOnPage(whole, frame);
            whole.Finish().RearrangePages(nullptr);
            CScoreContext context(&whole.Score(), nullptr, &m_view);
            const PageReading reading = CheckPage(context, zoom);
            EXPECT_TRUE(reading.Passed()) << reading.Faults();
            EXPECT_GE(reading.nStaves, 2);
        }
    }
}

TEST_F(EngravedPage, ASelectedMeasuresBandLiesBetweenItsBarlines)
{
    WholeScoreBuilder whole;
    MelodyOnPage(whole, {"margins and indent", 6858, 6705});
    CScore& score = whole.Finish();
    score.GetParts()[0]->GetSystemManager()->GetSystemRef(1)->GetMeasureRef(0)->SelectMeasure();
    score.RearrangePages(nullptr);
    CScoreContext context(&score, nullptr, &m_view);
    constexpr double kZoom = kZoom100;
    CRect shadow;
    const QImage image = DrawnPage(context, kZoom, 0, &shadow);
    CZAZStaff* pStaff = score.GetParts()[0]->GetPages()[0]->GetSystems()[0]->GetStaves()[0];
    CScoreDC& dc = context.GetDC();
    dc.SetCurrentStaff(pStaff);
    dc.SetupDrawingPositionForStaff();
    const int64_t left = int64_t(dc.GetStaffOriginX()) + pStaff->GetMeasures()[0]->GetCurrentWidth();
    const int64_t right = left + pStaff->GetMeasures()[1]->GetCurrentWidth();
    const int barLeft = static_cast<int>(left * kZoom / 100) - shadow.left;
    const int barRight = static_cast<int>(right * kZoom / 100) - shadow.left;
    // Half a space under the top line: the band is the one colour there that is not a grey.
    const int y = dc.GetScaledPosForPitch(0x88007) - shadow.top;
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb colour = image.pixel(x, y);
        if (qRed(colour) != qBlue(colour)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    ASSERT_GE(first, 0) << "no band";
    EXPECT_NEAR(first, barLeft, 1);
    EXPECT_NEAR(last, barRight, 1);
}

TEST_F(EngravedPage, ANewPianoScoreFillsItsFirstPageAsThePagePlanSays)
{
    EditableScore target;
    ASSERT_TRUE(NewScore(target, PianoType()));
    CScoreContext context(&target.score, nullptr, &m_view);
    constexpr double kZoom = kZoom100;
    context.SetZoom(kZoom);
    ASSERT_TRUE(context.Validate_Correct());
    CPart& part = *target.score.GetParts()[0];
    ASSERT_GE(part.GetPages().size(), 1u);
    const CZAZPage& page = *part.GetPages()[0];
    CScoreDC& dc = context.GetDC();
    const CDCPageInfo& drawn = dc.GetPages()[0];
    // Every staff's top line where the page arrangement put it.
    size_t nStaves = 0;
    for (CZAZSystem* pLine : page.GetSystems()) {
        for (CZAZStaff* pStaff : pLine->GetStaves()) {
            dc.SetCurrentStaff(pStaff);
            const int planned =
                static_cast<int>((int64_t(drawn.rect.top) + pLine->GetTopPosOnPageForStaff(pStaff)) * kZoom / 100);
            EXPECT_NEAR(dc.GetStaffTopLineY(), planned, 1) << "line " << page.GetNumOfSystem(pLine);
            ++nStaves;
        }
    }
    EXPECT_EQ(nStaves, drawn.staves.size());
    const PageReading reading = CheckPage(context, kZoom);
    EXPECT_TRUE(reading.Passed()) << reading.Faults();
    // All four lines stand on the page; drawn closer than planned, they would end far higher.
    EXPECT_EQ(page.GetSystems().size(), 4u);
    EXPECT_GE(reading.nFillPercent, 60) << reading.nFillPercent;
}

TEST_F(EngravedPage, MeasuresAreNumberedFromTheDocumentsFirstNumber)
{
    EditableScore target;
    ASSERT_TRUE(NewScore(target, PianoType()));
    CPart& part = *target.score.GetParts()[0];
    std::vector<int> starts;
    for (const CZAZPage* pPage : part.GetPages())
        for (const CZAZSystem* pLine : pPage->GetSystems())
            starts.push_back(pLine->GetFirstSystem()->GetNumber());
    ASSERT_GE(starts.size(), 2u);
    const int nPerLine = static_cast<int>(part.GetPages()[0]->GetSystems()[0]->GetReferences().size());
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(starts[i], 1 + static_cast<int>(i) * nPerLine) << "line " << i;
    // Another first number renumbers from it.
    target.document.SetPropertyValue_int(CSystemManager::kPropFirstMeasureNumber, 5);
    part.GetSystemManager()->RenumberBarlines();
    EXPECT_EQ(part.GetSystemManager()->GetFirstMeasureNumber(), 5);
}

TEST_F(EngravedPage, EveryNewScoreReadsAsAnEngravedPageEndingOnTheFinalBarline)
{
    const CNewScoreTemplates templates;
    ASSERT_EQ(templates.GetCount(), 18);
    for (int nType = 0; nType < templates.GetCount(); ++nType) {
        SCOPED_TRACE(templates.GetTemplate(nType).m_strId.GetString());
        EditableScore target;
        ASSERT_TRUE(NewScore(target, nType));
        for (CPart* pPart : target.score.GetParts()) {
            const CBarlineChunk* pLast = pPart->GetSystemManager()->GetLastSystem()->GetEndBarline();
            EXPECT_EQ(pLast->GetProperty(BARLINE_PARAM_TYPE), BARLINE_ENDING);
        }
        for (const int mode : kViews) {
            target.score.SwitchToView(mode);
            for (const double zoom : {kZoom100, kZoom200}) {
                SCOPED_TRACE("view " + std::to_string(mode) + " at " + std::to_string(static_cast<int>(zoom * 100))
                             + " %");
                CScoreContext context(&target.score, nullptr, &m_view);
                const PageReading reading = CheckPage(context, zoom);
                EXPECT_TRUE(reading.Passed()) << reading.Faults();
            }
        }
    }
}

TEST_F(EngravedPage, APianoPieceOpenedFromItsFileReadsAsAnEngravedPage)
{
    WholeScoreBuilder whole;
    PianoPiece(whole);
    const Bytes bytes = whole.Save();
    ASSERT_FALSE(bytes.empty());
    LoadedScore loaded = LoadScore(bytes);
    ASSERT_TRUE(loaded.bLoaded);
    for (const int mode : kViews) {
        loaded.score->SwitchToView(mode);
        for (const double zoom : {kZoom100, kZoom200}) {
            SCOPED_TRACE("view " + std::to_string(mode) + " at " + std::to_string(static_cast<int>(zoom * 100)) + " %");
            CScoreContext context(loaded.score.get(), nullptr, &m_view);
            const PageReading reading = CheckPage(context, zoom);
            EXPECT_TRUE(reading.Passed()) << reading.Faults();
            EXPECT_GE(reading.nStaves, 2);
        }
    }
}

TEST_F(EngravedPage, NotesEnteredByClicksReadAsAnEngravedPage)
{
    EditableScore target;
    ASSERT_TRUE(NewScore(target, PianoType()));
    CScoreContext context(&target.score, &target.op, &m_view);
    constexpr double kZoom = 10.0;
    context.SetZoom(kZoom);
    ASSERT_TRUE(context.Validate_Correct());
    PaintOnce(context);
    ScopedPalettes::Palettes().m_nFlags = CEMFPalettes::kFlagInsert;
    ScopedPalettes::Palettes().UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    CPart& part = *target.score.GetParts()[0];
    // Four quarters into each staff of the first two bars, at the places a user clicks.
    int nEntered = 0;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            for (int beat = 0; beat < 4; ++beat) {
                context.ValidateIfStale();
                CZAZStaff* pStaff = part.GetPages()[0]->GetSystems()[0]->GetStaves()[static_cast<size_t>(row)];
                const CMeasure* pMeasure = pStaff->GetMeasures()[static_cast<size_t>(column)];
                int64_t x = 0;
                for (int i = 0; i < column; ++i)
                    x += pStaff->GetMeasures()[static_cast<size_t>(i)]->GetCurrentWidth();
                x += pMeasure->GetCurrentBeginZoneWidth() + pMeasure->GetCurrentInsideWidth() * (2 * beat + 1) / 8;
                CScoreDC& dc = context.GetDC();
                dc.SetCurrentStaff(pStaff);
                dc.SetupDrawingPositionForStaff();
                const CPointEx point =
                    ContextPoint(context, static_cast<int>((dc.GetStaffOriginX() + x) * kZoom / 100.0) + 1,
                                 dc.GetScaledPosForPitch(static_cast<uint32_t>(kMiddle - 2 + beat)));
                const int32_t steps = target.m_undo.GetUndoStackLength();
                context.MouseMove(point.logical, 0);
                context.LButtonClick(point.logical, 0);
                context.LButtonUp(point.logical);
                PaintOnce(context);
                nEntered += target.m_undo.GetUndoStackLength() > steps ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(nEntered, 16);
    for (const int mode : kViews) {
        target.score.SwitchToView(mode);
        for (const double zoom : {kZoom100, kZoom200}) {
            SCOPED_TRACE("view " + std::to_string(mode) + " at " + std::to_string(static_cast<int>(zoom * 100)) + " %");
            const PageReading reading = CheckPage(context, zoom);
            EXPECT_TRUE(reading.Passed()) << reading.Faults();
        }
    }
}

// Pictures for review: the first page of a new piano score and of the piano piece.
TEST_F(EngravedPage, Screenshot)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    EditableScore target;
    ASSERT_TRUE(NewScore(target, PianoType()));
    CScoreContext fresh(&target.score, nullptr, &m_view);
    const QImage left = DrawnPage(fresh, kZoom100, 0);
    WholeScoreBuilder whole;
    PianoPiece(whole);
    LoadedScore loaded = LoadScore(whole.Save());
    ASSERT_TRUE(loaded.bLoaded);
    CScoreContext piece(loaded.score.get(), nullptr, &m_view);
    const QImage right = DrawnPage(piece, kZoom100, 0);
    EXPECT_TRUE(SaveSideBySide(left, right, path));
}

} // namespace
} // namespace vq::test
