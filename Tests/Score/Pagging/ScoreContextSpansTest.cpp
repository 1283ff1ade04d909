// Span symbols drawn over a selection by the editing controller on a laid-out score with an
// undo history: one named step per action (a hairpin's grand-staff copy inside it), undo and
// redo to the same bytes, refusals without a step, the heights and sides, the auto-tuplet
// question and its memory, arpeggio chains, pedal lines from the band, tremolos and ties.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/MultiOperation.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Support/DravikFace.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreContextFixture.h"
#include "Support/ScoreContextPicture.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cxxabi.h>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Pitches count in half spaces, so kMiddle + 1 is the space above the middle line and kMiddle + 4
// the top line. Span heights use the same count times 256: the middle line as a height is kMiddle
// << 8, or 0x8800400, and one half space is 0x100.
constexpr uint32_t kMiddle = 0x88004;
constexpr int kQuarter = CDurationChunk::kQuarter;
// The duration constants run from long to short, so one more than the quarter is the eighth.
constexpr int kEighth = CDurationChunk::kQuarter + 1;
// A percentage: BandPoint divides by 100 to turn score units into canvas units, ten to one here.
constexpr double kZoom = 10.0;

// Puts itself in the place of the application's properties for as long as it lives. The pointer is
// global, so the destructor has to hand back the former owner, or later tests would read through a
// dangling one. Objects of this type must therefore end in the reverse order of their making.
class SpanSettings : public IPropertiesOwner
{
public:
    SpanSettings()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropPrintColors, false, false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, true);
        // The former owner is kept before the pointer is overwritten; the destructor has no other
        // way to find it.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~SpanSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// Answers the controller's questions as queued and counts the notices it posts.
class SpanView : public ContextCanvasView
{
public:
    // Joins caption, text and checkbox label with bars into one string, so a test can compare the
    // whole dialog at once. The answer and the tick come from the fields below and stay as set
    // until a test changes them; they are not used up by a question.
    int AskCheckedQuestion(const CString& strCaption, const CString& strText, const CString& strCheck,
                           bool& bChecked) override
    {
        m_questions.push_back(std::string(strCaption.GetString()) + "|" + strText.GetString() + "|"
                              + strCheck.GetString());
        bChecked = m_bTick;
        return m_nAnswer;
    }
    void PostGrandStaffDynamicsNotice() override { ++m_nNotices; }

    // No and an empty box are the defaults, so a question that comes unexpectedly applies nothing
    // and turns nothing off, but still shows in m_questions.
    int m_nAnswer = kAnswerNo;
    bool m_bTick = false;
    std::vector<std::string> m_questions;
    // Counts over the whole test and is not reset, so later checks compare with the running total.
    int m_nNotices = 0;
};

// Three staves over three wide measures on one line, the upper two a grand staff. Row 0:
// four quarters (middle line, a step above, middle line, a step below); two beamed groups of
// three eighths; one more such group and a quarter far above the staff; eighths of voice 1
// under the last group. Row 1: a chord in each measure. Row 2: quarters on the middle line and
// a half space above it, and a chord in the last measure.
struct SpanDocument
{
    // Positions inside a measure run from 0 to 32768 whatever its width, and the events below are
    // placed on that scale. Many tests pick stems by index and count on these exact pitches and
    // positions, so a change here shifts expectations throughout the tests.
    SpanDocument()
    {
        auto& grid = doc.Builder().AddPart(3, 3, "Spans");
        for (int i = 0; i < 3; ++i)
            grid.Width(i, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Clef(2, 0, CLEF_TREBLE).Time(0, 4, 4);
        // Joins rows 0 and 1, which is what makes a dynamic entered on row 0 get a copy on row 1.
        // Row 2 stays outside the pair.
        grid.GrandStaff(0, 1);
        const uint32_t quarters[] = {kMiddle, kMiddle + 2, kMiddle, kMiddle - 2};
        // The quarters fall at 2048, 10240, 18432 and 26624, a quarter of the measure apart.
        for (int i = 0; i < 4; ++i)
            grid.Chord(0, 0, 2048 + 8192 * i, 0, kQuarter, 0, {quarters[i]});
        const struct
        {
            int nColumn;
            int32_t nFirst;
        } groups[] = {{1, 2048}, {1, 18432}, {2, 2048}};
        // Each group is three eighths 4096 apart and rising by a half space, beamed together. The
        // second group of the middle measure, for example, stands at 18432, 22528 and 26624. All
        // three groups have the same rhythm in the same voice, which the auto-tuplet test needs to
        // find a match.
        for (const auto& group : groups) {
            std::vector<CDurationChunk*> beamed;
            for (int i = 0; i < 3; ++i)
                beamed.push_back(grid.Chord(0, group.nColumn, group.nFirst + 4096 * i, 0,
                                            static_cast<ZAZ_DURATION>(kEighth), 0,
                                            {kMiddle + static_cast<uint32_t>(i)}));
            grid.Beam(0, {beamed[0], beamed[1], beamed[2]});
        }
        // Twelve half spaces above the middle line is eight beyond the top line, far enough out
        // for a span above to be placed by the note and not by the staff.
        grid.Chord(0, 2, 20480, 0, kQuarter, 0, {kMiddle + 12});
        // These stand at 18433, 22529 and 26625, so none shares an event with the voice 0 notes at
        // 2048, 6144, 10240 and 20480. They give a second voice with the same rhythm as the beamed
        // groups.
        for (int i = 0; i < 3; ++i)
            grid.Chord(0, 2, 18432 + 4096 * i + 1, 1, static_cast<ZAZ_DURATION>(kEighth), 0, {kMiddle - 3});
        // In the last measure the chord stands at 2300 while rows 0 and 2 begin at 2048. An
        // arpeggio through the staves has to level that difference, and the arpeggio test checks
        // it.
        for (int column = 0; column < 3; ++column)
            grid.Chord(1, column, column == 2 ? 2300 : 2048, 0, kQuarter, 0, {kMiddle - 1, kMiddle + 1});
        // Equal pitches come in pairs so that a tie from the first or the third quarter finds the
        // same pitch in the next one. The pairs differ by a half space, which is where the side of
        // a tie changes.
        const uint32_t lower[] = {kMiddle, kMiddle, kMiddle + 1, kMiddle + 1};
        for (int i = 0; i < 4; ++i)
            grid.Chord(2, 0, 2048 + 8192 * i, 0, kQuarter, 0, {lower[i]});
        grid.Chord(2, 2, 2048, 0, kQuarter, 0, {kMiddle, kMiddle + 2});
        doc.Builder().PageTemplate(0, 77724, 100584);
        doc.Builder().Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        // The layout comes last, once the notes, the page size and the page number setting are in
        // place; BandPoint reads the measure widths it produces.
        doc.Finish().RearrangePages(nullptr);
    }
    PlacedOperationTestDocument doc;
};

// Gives each test a fresh document, controller and view. The controller edits through the
// document's own operator, so what a test does through m_context can be counted and undone through
// the document's undo manager. Helpers return borrowed pointers into the document, apart from the
// selections, which the caller owns.
class ScoreContextSpans : public ::testing::Test
{
protected:
    // Validates and paints once, then checks that the current staff is row 0. Commands that act on
    // the current staff depend on that, and so do the tests that expect stems of other rows to be
    // refused.
    void SetUp() override
    {
        LoadDravikFace();
        ScopedPalettes::Palettes().m_nFlags = CEMFPalettes::kFlagInsert;
        m_context.SetZoom(kZoom);
        ASSERT_TRUE(m_context.Validate_Correct());
        PaintOnce(m_context);
        ASSERT_NE(m_context.GetCurrentStaff(), nullptr);
        ASSERT_EQ(m_context.GetCurrentStaff()->GetStaff(), m_doc.Staff(0));
        // BandPoint adds up the measures of the current staff's line by column number, so a
        // measure moved to a second line would put its points in the wrong place.
        ASSERT_EQ(m_context.GetCurrentStaff()->GetMeasures().size(), 3u) << "the three measures share a line";
    }

    // The stems of a voice in a measure, left to right.
    std::vector<CStemChunk*> Stems(int nRow, int nColumn, int nVoice = 0)
    {
        std::vector<CStemChunk*> stems;
        for (CMeasureChunk* pChunk : m_doc.Measure(nRow, nColumn)->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
                if (auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(nVoice)))
                    stems.push_back(pStem);
            }
        }
        return stems;
    }
    // A selection of the stems and their notes, as a band over them gives, from a band dragged
    // downward, or upward; with their events for the spans that hang on events.
    std::unique_ptr<CSelection> Select(const std::vector<CStemChunk*>& stems, bool bUpward = false,
                                       bool bEvents = false)
    {
        auto pSelection = std::make_unique<CSelection>();
        for (CStemChunk* pStem : stems) {
            pSelection->AddChunk(pStem);
            if (bEvents)
                pSelection->AddChunk(pStem->GetVE());
            for (size_t i = 0; i < pStem->GetNotes().GetCount(); ++i)
                pSelection->AddChunk(pStem->GetNotes().GetNoteOnPos(static_cast<int>(i)));
        }
        // Each corner holds two points, the first a tenth of the second to agree with the 10
        // percent zoom. Downward the band goes from y 0 to 1000, upward from 1000 to 0, while x
        // grows from 0 to 500 in both, so only the vertical direction differs.
        m_band.SetSelBegin(CPointEx{CPoint(0, bUpward ? 100 : 0), CPoint(0, bUpward ? 1000 : 0)});
        m_band.SetSelEnd(CPointEx{CPoint(50, bUpward ? 0 : 100), CPoint(500, bUpward ? 0 : 1000)});
        // Takes no argument and so works from the two ends, which must both be set before it. The
        // selection gets the rectangle last, because it keeps its own copy.
        m_band.SetInvertion();
        pSelection->SetSelectionRect(&m_band);
        return pSelection;
    }
    // Stems only: their voice is the selection's.
    static std::unique_ptr<CSelection> StemsOnly(const std::vector<CStemChunk*>& stems)
    {
        auto pSelection = std::make_unique<CSelection>();
        for (CStemChunk* pStem : stems)
            pSelection->AddChunk(pStem);
        return pSelection;
    }
    // Keeps the order of the staff's span list. Callers mostly take at(0), which throws when there
    // is no such span and so fails the test without reading past the end.
    template <class Span>
    std::vector<Span*> Spans(int nRow)
    {
        std::vector<Span*> spans;
        for (CLongChunkData* pSpan : m_doc.Staff(nRow)->GetLongSymbols()) {
            if (auto* pFound = dynamic_cast<Span*>(pSpan))
                spans.push_back(pFound);
        }
        return spans;
    }
    // Looks for two different slips. An edit that changed the score without recording it would
    // show in the bytes, and one that recorded an empty step would show in the stack length. A
    // depth other than 0 would mean that a refusal left an operation open, into which the next
    // action would fall.
    void ExpectNoStep(const std::function<void()>& edit, const std::string& label)
    {
        SCOPED_TRACE(label);
        const Bytes before = m_doc.Save();
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        edit();
        EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps);
        EXPECT_EQ(m_doc.Save(), before);
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
    }
    // Uses the last operation without a null check, so at least one step must be on the undo
    // stack.
    uint32_t LastStepName() { return m_doc.UndoManager().GetLastOperation()->GetNameID(); }
    // The content point of a page-frame x of the current line at a pitch of the current staff.
    CPointEx BandPoint(int nColumn, int32_t nPosition, uint32_t nPitch)
    {
        const CZAZStaff* pStaff = m_context.GetCurrentStaff();
        int64_t x = pStaff->GetStaffRect().left;
        for (int i = 0; i < nColumn; ++i)
            x += pStaff->GetMeasures()[static_cast<size_t>(i)]->GetCurrentWidth();
        const CMeasure* pMeasure = m_doc.Measure(0, nColumn);
        // Positions count from behind the clef and time signature zone, not from the barline, so
        // that zone's width is added before the position is scaled.
        x += pMeasure->GetCurrentBeginZoneWidth();
        // Scales the position to the measure's inner width and rounds up. With an inner width of
        // 1001, position 4096 is 125.125 and gives 126. The product is formed in 64 bits so that a
        // wide measure can't overflow it.
        x += (int64_t{nPosition} * pMeasure->GetCurrentInsideWidth() + 32767) / 32768;
        CScoreDC& dc = m_context.GetDC();
        // The origin and the pitch height below are read from the drawing context, so it has to be
        // set to this staff before either is asked for.
        dc.SetCurrentStaff(m_context.GetCurrentStaff());
        dc.SetupDrawingPositionForStaff();
        // Here x still counts from the page frame. Taking off the staff's left edge and adding the
        // drawing origin moves it to the frame the point is expected in.
        const int nScoreX = dc.GetStaffOriginX() + static_cast<int>(x) - pStaff->GetStaffRect().left;
        // The cast drops the fraction and the added 1 puts the point just right of the wanted x: a
        // score x of 1234 is 123.4 on the canvas and becomes 124. Positions read back later are
        // therefore compared with a tolerance.
        return ContextPoint(m_context, static_cast<int>(nScoreX * kZoom / 100.0) + 1, dc.GetScaledPosForPitch(nPitch));
    }
    // Select has already given its selection a copy of the default band, so the rectangle is set a
    // second time once the real ends are in m_band. Without that the pedal would be drawn over the
    // default band. The single stem only gives the selection some content.
    std::unique_ptr<CSelection> PedalBand(const CPointEx& begin, const CPointEx& end)
    {
        auto pSelection = Select({Stems(0, 0)[0]});
        m_band.SetSelBegin(begin);
        m_band.SetSelEnd(end);
        m_band.SetInvertion();
        pSelection->SetSelectionRect(&m_band);
        return pSelection;
    }

    // The order of these members matters. The settings are installed before the controller is
    // built, m_doc refers into m_spans, and m_context is given the addresses of the score, the
    // operator and the view. As members end in reverse order, the controller goes before the
    // things it points to.
    SpanSettings m_settings;
    ScopedPalettes m_palettes;
    SpanDocument m_spans;
    OperationTestDocument& m_doc = m_spans.doc;
    SpanView m_view;
    CScoreContext m_context{&m_doc.Builder().Score(), &m_doc.Operator(), &m_view};
    CSelectionRect m_band;
};

// Runs each action twice from the same document: once for the bytes through undo and redo, once to
// count the steps and read the name. The last undo of the loop gives the next case an untouched
// document.
TEST_F(ScoreContextSpans, EachActionIsOneStepUnderItsName)
{
    // Picks nCount stems of row 0 starting with nFirst. The range isn't checked, so it must lie
    // within the stems the measure has.
    const auto stems = [&](int nColumn, int nFirst, int nCount) {
        const std::vector<CStemChunk*> all = Stems(0, nColumn);
        return std::vector<CStemChunk*>(all.begin() + nFirst, all.begin() + nFirst + nCount);
    };
    struct Case
    {
        const char* label;
        std::function<void()> edit;
        uint32_t nName;
    };
    // The lambdas look up their stems when they run, not when the table is built. The name belongs
    // to the direction and not to the symbol: a crescendo is 44062 as hairpin or as text, a
    // decrescendo 44064.
    const Case cases[] = {
        {"slur", [&] { m_context.InsertSlur(Select(stems(0, 0, 3)).get(), false); }, 44054},
        {"hairpin crescendo", [&] { m_context.InsertDynamicHarpin(Select(stems(0, 0, 2)).get(), 16504, false); },
         44062},
        {"hairpin decrescendo", [&] { m_context.InsertDynamicHarpin(Select(stems(0, 1, 2)).get(), 16505, false); },
         44064},
        {"crescendo text", [&] { m_context.InsertDynamic(Select(stems(0, 0, 2)).get(), 16506, false); }, 44062},
        {"decrescendo text", [&] { m_context.InsertDynamic(Select(stems(0, 0, 2)).get(), 16507, false); }, 44064},
        {"ritenuto", [&] { m_context.InsertTempo(Select(stems(0, 0, 1), false, true).get(), 16526, false); }, 44056},
        {"accelerando", [&] { m_context.InsertTempo(Select(stems(0, 0, 2), false, true).get(), 16527, false); }, 44058},
        {"deceleration", [&] { m_context.InsertTempo(Select(stems(0, 0, 2), false, true).get(), 16552, false); },
         44060},
        {"triplet", [&] { m_context.InsertRythmicGroup(Select(stems(1, 0, 3)).get(), 16499, 0, 0, false); }, 44081},
        {"ottava alta", [&] { m_context.InsertAll8(Select(stems(0, 0, 1)).get(), 16546, false); }, 44072},
        {"ottava bassa", [&] { m_context.InsertAll8(Select(stems(0, 0, 2)).get(), 16547, false); }, 44074},
        {"trill", [&] { m_context.InsertTrill(Select(stems(0, 2, 1)).get(), false); }, 44076},
        {"arpeggio",
         [&] {
             // The selection lies wholly on rows 1 and 2, so an arpeggio, unlike a slur or a
             // trill, isn't bound to the current staff. The two chords stand at 2300 and 2048,
             // which makes the levelling move part of the step.
             m_context.InsertArpeggio(Select({Stems(1, 2)[0], Stems(2, 2)[0]}).get(), false);
         },
         44118},
        {"pedal",
         [&] {
             // The band starts in the first measure and ends in the second, so the pedal line has
             // to cross a barline.
             m_context.InsertLongPedal(
                 PedalBand(BandPoint(0, 4096, kMiddle - 6), BandPoint(1, 8192, kMiddle - 8)).get(), 16534, false);
         },
         44131},
        {"tremolo", [&] { m_context.InsertLongTremolo(Stems(0, 0)[0], 2); }, 44192},
        {"tie", [&] { m_context.InsertTie(Stems(2, 0)[0]->GetFirstNote(), false, false); }, CNoteChunk::kInsertTieName},
        {"multiple tie", [&] { m_context.InsertMultiTie(Stems(2, 0)[0], false); }, CStemChunk::kInsertMultipleTieName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The undo that ended the case before has changed the score. The pedal case reads measure
        // widths through BandPoint, so the layout must be brought up to date first.
        m_context.ValidateIfStale();
        ExpectUndoRedoBytes(
            m_doc, [&](OperationTestDocument&, CScoreOperator&) { c.edit(); }, c.label);
        // ExpectUndoRedoBytes leaves the action done. It is taken back here so that the counted
        // run below starts from the same score.
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        m_context.ValidateIfStale();
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        // Cleared after the undo, so that a modified flag found below can only come from the
        // action itself.
        m_doc.SetModified(false);
        c.edit();
        EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1);
        EXPECT_EQ(LastStepName(), c.nName);
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
        EXPECT_TRUE(m_doc.IsModified());
        ASSERT_TRUE(m_doc.UndoManager().Undo());
    }
}

// The three spans hang on different stems: the tremolo on the first quarters of row 0, the tie on
// the first pair of row 2, the multiple tie on its second pair. Each can be deleted without
// touching the others.
TEST_F(ScoreContextSpans, DeletionsAreOneStepAndUndoToTheBytesBefore)
{
    m_context.InsertLongTremolo(Stems(0, 0)[0], 3);
    m_context.InsertTie(Stems(2, 0)[0]->GetFirstNote(), false, false);
    m_context.InsertMultiTie(Stems(2, 0)[2], false);
    struct Case
    {
        const char* label;
        std::function<void()> edit;
        uint32_t nName;
    };
    // A name of 0 means that the name isn't checked for that case; the step count still is.
    const Case cases[] = {
        {"tremolo", [&] { m_context.DeleteLongTremolo(Stems(0, 0)[0]); }, CLongTremoloChunkData::kDeleteName},
        {"tie", [&] { m_context.DeleteTie(Stems(2, 0)[0]->GetFirstNote()); }, 0},
        {"multiple tie", [&] { m_context.DeleteMultiTie(Stems(2, 0)[2]); }, CStemChunk::kDeleteMultipleTieName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectUndoRedoBytes(
            m_doc, [&](OperationTestDocument&, CScoreOperator&) { c.edit(); }, c.label);
        // The helper leaves the span deleted, so it is brought back before being deleted again.
        // This loop has no undo at its end: the deletions stay, and the checks after the loop look
        // at that final state.
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        c.edit();
        EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1);
        if (c.nName != 0) {
            EXPECT_EQ(LastStepName(), c.nName);
        }
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
    }
    EXPECT_EQ(Stems(0, 0)[0]->GetLongTremolo(), nullptr);
    EXPECT_EQ(Stems(2, 0)[0]->GetFirstNote()->GetTie(1), nullptr);
}

// Each call fails for one reason: too few stems, stems of another staff, a barline in between, a
// command number of another symbol, or nothing to work on. The score stays unchanged throughout,
// so the cases don't depend on their order.
TEST_F(ScoreContextSpans, RefusalsLeaveBytesAndHistory)
{
    const std::vector<CStemChunk*> quarters = Stems(0, 0);
    // A selection made inside the argument lives until the call returns, so passing its raw
    // pointer is valid as long as the controller doesn't keep it.
    ExpectNoStep([&] { m_context.InsertSlur(Select({quarters[0]}).get(), false); }, "slur over one stem");
    ExpectNoStep([&] { m_context.InsertDynamicHarpin(Select({quarters[0]}).get(), 16504, false); },
                 "hairpin over one stem");
    ExpectNoStep([&] { m_context.InsertDynamic(Select({quarters[3]}).get(), 16506, false); }, "text over one stem");
    ExpectNoStep([&] { m_context.InsertSlur(Select(Stems(2, 0)).get(), false); }, "stems of another staff only");
    ExpectNoStep([&] { m_context.InsertTrill(Select(Stems(1, 1)).get(), false); }, "trill on another staff");
    // Two stems are selected, but only one is on the current staff, which leaves no more than the
    // single stem refused above.
    ExpectNoStep(
        [&] {
            m_context.InsertSlur(Select({quarters[0], Stems(2, 0)[1]}).get(), false);
        },
        "one stem here, one on another staff");
    // The last quarter of the first measure and the first eighth of the second are neighbours in
    // the voice, so only the barline between them stands against the group.
    ExpectNoStep(
        [&] {
            m_context.InsertRythmicGroup(Select({quarters[3], Stems(0, 1)[0]}).get(), 16499, 0, 0, false);
        },
        "tuplet across two measures");
    ExpectNoStep([&] { m_context.InsertDynamicHarpin(Select(quarters).get(), 16506, false); }, "hairpin, text command");
    ExpectNoStep([&] { m_context.InsertTempo(Select(quarters).get(), 16504, false); }, "tempo, hairpin command");
    ExpectNoStep([&] { m_context.InsertAll8(Select(quarters).get(), 16440, false); }, "ottava, trill command");
    // The numbers 3 and 2 would make a proper triplet, which leaves the command number as the only
    // ground for refusal.
    ExpectNoStep([&] { m_context.InsertRythmicGroup(Select(quarters).get(), 16504, 3, 2, false); },
                 "tuplet, hairpin command");
    // The last quarter has no later stem of its voice in the measure to share a tremolo with.
    ExpectNoStep([&] { m_context.InsertLongTremolo(quarters[3], 1); }, "no tremolo partner");
    ExpectNoStep([&] { m_context.DeleteLongTremolo(quarters[0]); }, "no tremolo to delete");
    ExpectNoStep([&] { m_context.InsertArpeggio(StemsOnly(quarters).get(), false); }, "arpeggio without notes");
    ExpectNoStep([&] { m_context.InsertSlur(std::make_unique<CSelection>().get(), false); }, "empty selection");
    EXPECT_FALSE(m_context.ApplySpanCommand(16436)) << "the controller's own selection is empty";
}

// Hairpins stand 6 half spaces beyond the staff over notes inside it, 5 half spaces beyond a
// note far out; crescendo texts, ottavas and trills by their own limits.
TEST_F(ScoreContextSpans, HeightsAndSides)
{
    struct Case
    {
        const char* label;
        std::function<void(CSelection*)> insert;
        std::vector<CStemChunk*> stems;
        bool bUpward;
        int32_t nHeight;
    };
    // Notes inside the staff whose stems reach no further out than the notes on that side.
    const std::vector<CStemChunk*> inside = {Stems(0, 0)[0], Stems(0, 0)[1]};
    // The mirror case: notes on the middle line and a step below it, with stems down, leave the
    // upper side clear for spans above.
    const std::vector<CStemChunk*> down = {Stems(0, 0)[2], Stems(0, 0)[3]};
    for (CStemChunk* pStem : down) {
        if (!pStem->IsStemDown())
            pStem->Flip(nullptr, false);
    }
    for (CStemChunk* pStem : inside) {
        if (pStem->IsStemDown())
            pStem->Flip(nullptr, false);
    }
    ASSERT_FALSE(inside[0]->IsStemDown());
    // The last beamed eighth and the far quarter of the third measure. The check below makes sure
    // the index still meets the note twelve half spaces up.
    const std::vector<CStemChunk*> high = {Stems(0, 2)[2], Stems(0, 2)[3]};
    ASSERT_EQ(high[1]->GetFirstNote()->GetPosition(), kMiddle + 12);
    // Read before any span is added, and in height units, so the 5 half spaces beyond the note are
    // simply 0x500 more.
    const int32_t nHighTop = high[1]->GetVE()->GetUpEnd();
    const auto hairpin = [&](CSelection* p) { m_context.InsertDynamicHarpin(p, 16504, false); };
    const auto text = [&](CSelection* p) { m_context.InsertDynamic(p, 16506, false); };
    const auto trill = [&](CSelection* p) { m_context.InsertTrill(p, false); };
    // The fixed heights follow from the middle line at 0x8800400. The top line is 4 half spaces up
    // and the span 6 further, together 10 or 0xA00, which gives 0x8800E00. Counting the same 10
    // down from the middle line gives 0x87FFA00.
    const Case cases[] = {
        {"hairpin above, inside", hairpin, down, false, 0x8800E00},
        {"hairpin below, inside", hairpin, inside, true, 0x87FFA00},
        {"hairpin above a high note", hairpin, high, false, nHighTop + 0x500},
        {"text above, inside", text, down, false, 0x8800E00},
        {"text below, inside", text, inside, true, 0x87FFA00},
        {"trill from an upward band still above", trill, down, true, 0x8800E00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The new span is taken from the back of the list, which is only right when exactly one
        // was added; the assertion on the size secures that.
        const size_t nBefore = m_doc.Staff(0)->GetLongSymbols().size();
        c.insert(Select(c.stems, c.bUpward).get());
        ASSERT_EQ(m_doc.Staff(0)->GetLongSymbols().size(), nBefore + 1);
        CLongChunkData* pMade = m_doc.Staff(0)->GetLongSymbols().back();
        EXPECT_EQ(pMade->GetBasePitchEx(), c.nHeight) << std::hex << pMade->GetBasePitchEx();
        ASSERT_TRUE(m_doc.UndoManager().Undo());
    }
    // The ends: one position outside the first and the last event.
    m_context.InsertSlur(Select(inside).get(), false);
    auto* pSlur = Spans<CSlurChunkData>(0).at(0);
    // For events at 2048 and 10240 the slur runs from 2047 to 10241, so both events lie inside it.
    EXPECT_EQ(pSlur->GetBeginEnd()->GetLogicalPos(), inside[0]->GetVE()->GetLogicalPos() - 1);
    EXPECT_EQ(pSlur->GetEndEnd()->GetLogicalPos(), inside[1]->GetVE()->GetLogicalPos() + 1);
    EXPECT_EQ(pSlur->GetVoice(), 0);
    // A slur from an upward band bends below the notes.
    const int32_t nAbove = pSlur->GetBeginHeight();
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    m_context.InsertSlur(Select(inside, true).get(), false);
    pSlur = Spans<CSlurChunkData>(0).at(0);
    // Two conditions: lower than the slur from the downward band, and below the middle line
    // itself. The first alone would also hold for a slur that was merely a little flatter.
    EXPECT_LT(pSlur->GetBeginHeight(), nAbove);
    EXPECT_LT(pSlur->GetBeginHeight(), static_cast<int32_t>(kMiddle << 8));
}

// Row 1 is the partner of row 0 in the grand staff, so the copy is looked for there. One new step,
// and the old bytes after one undo, show together that the copy has no step of its own.
TEST_F(ScoreContextSpans, AHairpinsGrandStaffCopyIsInItsStep)
{
    const Bytes before = m_doc.Save();
    const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
    m_context.InsertDynamicHarpin(Select({Stems(0, 0)[0], Stems(0, 0)[2]}).get(), 16505, false);
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1);
    const std::vector<CHairpinChunkData*> copies = Spans<CHairpinChunkData>(1);
    ASSERT_EQ(copies.size(), 1u) << "a hidden copy on the other staff of the grand staff";
    EXPECT_TRUE(copies[0]->IsHidden());
    EXPECT_EQ(copies[0]->GetSubType(), 2);
    EXPECT_EQ(m_view.m_nNotices, 1);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Save(), before);

    // Copies turned off: none, and no notice.
    m_doc.Builder().Document().SetPropertyValue_bool(CScoreContext::kPropNoGrandStaffCopies, true);
    m_context.InsertDynamic(Select({Stems(0, 0)[0], Stems(0, 0)[2]}).get(), 16506, false);
    EXPECT_TRUE(Spans<CCrescendoChunkData>(1).empty());
    EXPECT_EQ(Spans<CCrescendoChunkData>(0).size(), 1u);
    // Still the one notice from the hairpin above; the counter was never reset.
    EXPECT_EQ(m_view.m_nNotices, 1);
}

// The controller remembers the last group per voice and asks when the next one has the same
// durations and the same numbers. The steps here build on each other: what is remembered after one
// insertion decides whether the next one asks, so their order can't be changed.
TEST_F(ScoreContextSpans, TheSameTupletTwiceAsksAndRemembers)
{
    const std::vector<CStemChunk*> eighths = Stems(0, 1);
    const std::vector<CStemChunk*> first(eighths.begin(), eighths.begin() + 3);
    const std::vector<CStemChunk*> second(eighths.begin() + 3, eighths.end());
    // Another rhythm before, another voice between: neither asks.
    m_context.InsertRythmicGroup(StemsOnly({second[0], second[1]}).get(), 16499, 0, 0, false);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    m_context.InsertRythmicGroup(StemsOnly(first).get(), 16499, 0, 0, false);
    // A reference into the controller, not a copy: its fields are read before the next group is
    // entered. The number 3 in the time of 2 comes from the command, since zeros were passed for
    // both.
    const CScoreContext::RhythmicGroupMemory& memory = m_context.GetLastRhythmicGroup(0);
    EXPECT_EQ(memory.durations.GetString(), Spans<CTupletChunkData>(0).at(0)->CreateDurationDataString().GetString());
    EXPECT_EQ(memory.nCommand, 16499);
    EXPECT_EQ(memory.nNumber, 3);
    EXPECT_EQ(memory.nInTheTimeOf, 2);
    const std::vector<CStemChunk*> voice1 = Stems(0, 2, 1);
    ASSERT_EQ(voice1.size(), 3u);
    // Voice 1 has its own memory. Entering the same rhythm there neither asks nor displaces what
    // voice 0 remembers, and the question further down depends on that.
    m_context.InsertRythmicGroup(StemsOnly(voice1).get(), 16499, 0, 0, false);
    EXPECT_EQ(m_context.GetLastRhythmicGroup(1).nNumber, 3);
    EXPECT_TRUE(m_view.m_questions.empty());

    // The same triplet over the same rhythm in the same voice: the question; Yes with the box
    // ticked applies it to the remaining group of the voice in one more step.
    m_view.m_nAnswer = IScoreContextView::kAnswerYes;
    m_view.m_bTick = true;
    const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
    // Matches the triplet entered on the first group of voice 0, so the question comes. Yes makes
    // a second step for the similar groups, apart from the tuplet just entered, and the user can
    // take them back separately.
    m_context.InsertRythmicGroup(StemsOnly(second).get(), 16499, 0, 0, false);
    ASSERT_EQ(m_view.m_questions.size(), 1u);
    EXPECT_EQ(m_view.m_questions[0],
              "Auto tuplets|It appears you are adding triplets to groups of 3 symbols containing eighth notes.\n\n"
              "Do you want to apply this tuplet to similar beamed groupings?|"
              "Stop attempting to find and replace tuplets in this document.");
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 2) << "the tuplet, then every similar group";
    EXPECT_EQ(LastStepName(), 44081u);
    EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
    // The three entered are both groups of the middle measure and the one in voice 1. The one
    // found is the beamed group of voice 0 in the last measure.
    EXPECT_EQ(Spans<CTupletChunkData>(0).size(), 4u) << "three entered, one found";
    EXPECT_FALSE(m_doc.Builder().Document().GetPropertyValue_bool(CScoreContext::kPropAskAutoTuplets));
    const std::vector<CStemChunk*> found = Stems(0, 2);
    ASSERT_GE(found[0]->GetNumTuplets(), 1u);
    EXPECT_EQ(found[0]->GetTuplet(0)->GetActual(), 3);
    EXPECT_EQ(found[0]->GetTuplet(0)->GetText(), CString("3"));
    // The time positions follow the found triplet: its second note starts a third of a quarter in.
    EXPECT_EQ(found[1]->GetVE()->GetTimePos() - found[0]->GetVE()->GetTimePos(), 172032 / 12);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(Spans<CTupletChunkData>(0).size(), 3u) << "one undo takes the found groups";

    // Asked no more: the property is off.
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    m_context.InsertRythmicGroup(StemsOnly(second).get(), 16499, 0, 0, false);
    EXPECT_EQ(m_view.m_questions.size(), 1u);
}

// The tick counts whatever the answer is. No applies nothing, but with the box ticked it still
// turns the question off for the document.
TEST_F(ScoreContextSpans, NoWithTheBoxTickedStopsTheQuestion)
{
    const std::vector<CStemChunk*> eighths = Stems(0, 1);
    m_view.m_nAnswer = IScoreContextView::kAnswerNo;
    m_view.m_bTick = true;
    // Nothing is remembered yet for this voice, so this group can't ask. The one question counted
    // below belongs to the second group.
    m_context.InsertRythmicGroup(StemsOnly({eighths[0], eighths[1], eighths[2]}).get(), 16499, 0, 0, false);
    const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
    m_context.InsertRythmicGroup(StemsOnly({eighths[3], eighths[4], eighths[5]}).get(), 16499, 0, 0, false);
    EXPECT_EQ(m_view.m_questions.size(), 1u);
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1) << "No applies nothing";
    EXPECT_FALSE(m_doc.Builder().Document().GetPropertyValue_bool(CScoreContext::kPropAskAutoTuplets));
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    m_context.InsertRythmicGroup(StemsOnly({eighths[3], eighths[4], eighths[5]}).get(), 16499, 0, 0, false);
    EXPECT_EQ(m_view.m_questions.size(), 1u);
}

// This command takes its numbers from the caller, unlike the triplet command, which is given
// zeros. The tuplet is looked up only after the redo, so text and numbers are those the redo
// restored: 5 in the time of 3, written as 5:3.
TEST_F(ScoreContextSpans, ACustomGroupKeepsItsTextThroughUndoAndRedo)
{
    const std::vector<CStemChunk*> eighths = Stems(0, 1);
    m_context.InsertRythmicGroup(StemsOnly({eighths[0], eighths[1], eighths[2]}).get(), 16503, 5, 3, false);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    ASSERT_TRUE(m_doc.UndoManager().Redo());
    const CTupletChunkData* pTuplet = Spans<CTupletChunkData>(0).at(0);
    EXPECT_EQ(pTuplet->GetText(), CString("5:3"));
    EXPECT_EQ(pTuplet->GetActual(), 5);
    EXPECT_EQ(pTuplet->GetNormal(), 3);
}

// The three chords begin at 2048, 2300 and 2048, so the chain must first bring the middle one into
// line. The helper leaves the arpeggio in place, and the checks after it read that state.
TEST_F(ScoreContextSpans, ArpeggiosLinkThroughConsecutiveStavesOfSelectedNotes)
{
    const std::vector<CStemChunk*> three = {Stems(0, 2)[0], Stems(1, 2)[0], Stems(2, 2)[0]};
    ExpectUndoRedoBytes(
        m_doc, [&](OperationTestDocument&, CScoreOperator&) { m_context.InsertArpeggio(Select(three).get(), false); },
        "three staves");
    // The chain is read from the top staff. Its length counts the linked staves, three here.
    CArpeggioChunk* pTop = three[0]->GetVE()->GetArpeggio();
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->GetChain().size(), 3u);
    EXPECT_EQ(pTop->GetType(), 1);
    EXPECT_EQ(three[1]->GetVE()->GetLogicalPos(), three[0]->GetVE()->GetLogicalPos()) << "levelled";
    // The limits are the outer notes of that staff's own chord, the middle line and the line above
    // it, not those of the whole chain.
    EXPECT_EQ(three[2]->GetVE()->GetArpeggio()->GetTopLimit(), static_cast<int32_t>(kMiddle + 2));
    EXPECT_EQ(three[2]->GetVE()->GetArpeggio()->GetBottomLimit(), static_cast<int32_t>(kMiddle));
    ASSERT_TRUE(m_doc.UndoManager().Undo());

    // A staff without selected notes ends the chain; an upward band gives the other kind.
    m_context.InsertArpeggio(Select({three[0], three[2]}, true).get(), false);
    ASSERT_NE(three[0]->GetVE()->GetArpeggio(), nullptr);
    EXPECT_EQ(three[0]->GetVE()->GetArpeggio()->GetChain().size(), 1u);
    EXPECT_EQ(three[0]->GetVE()->GetArpeggio()->GetType(), 0);
    EXPECT_EQ(three[2]->GetVE()->GetArpeggio(), nullptr);
}

TEST_F(ScoreContextSpans, APedalBandDraggedLeftwardEqualsOneDraggedRightward)
{
    const CPointEx left = BandPoint(0, 4096, kMiddle - 6);
    const CPointEx right = BandPoint(1, 8192, kMiddle - 8);
    // Holds values taken out of the pedal line, because the line is gone after the undo and two
    // separately made lines have to be compared. A step is kept as its measure and its position
    // there, so equal positions in different measures don't match.
    struct Made
    {
        int nSubType;
        std::vector<std::pair<const CScoreObject*, int32_t>> steps;
        int32_t nBase;
        int nHeight;
    };
    const auto made = [&]() {
        const CLongPedalChunkData* pLine = Spans<CLongPedalChunkData>(0).at(0);
        Made result{pLine->GetSubType(), {}, pLine->GetBasePitchEx(), pLine->GetProperty(0)};
        for (const CLongPedalStepChunk* pStep : pLine->GetSteps())
            result.steps.emplace_back(pStep->GetParentMeasureObject(), pStep->GetLogicalPos());
        return result;
    };
    const Bytes before = m_doc.Save();
    // Starts left and high and ends right and low; the second band below swaps the ends. The line
    // must come out the same, with its first step on the left.
    m_context.InsertLongPedal(PedalBand(left, right).get(), 16534, false);
    const Made rightward = made();
    EXPECT_EQ(rightward.nSubType, 8);
    ASSERT_EQ(rightward.steps.size(), 2u);
    EXPECT_EQ(rightward.steps[0].first, m_doc.Measure(0, 0));
    EXPECT_NEAR(rightward.steps[0].second, 4096, 8);
    EXPECT_EQ(rightward.steps[1].first, m_doc.Measure(0, 1));
    EXPECT_NEAR(rightward.steps[1].second, 8192, 8);
    // The base is the lower of the band's two ends, 8 half spaces under the middle line. The upper
    // end is 6 under it, and the difference of 2 half spaces makes the height of 0x200.
    EXPECT_EQ(rightward.nBase, static_cast<int32_t>((kMiddle - 8) << 8)) << std::hex << rightward.nBase;
    EXPECT_EQ(rightward.nHeight, 0x200) << "two half spaces between the band's ends";
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Save(), before);

    // The ids differ from one insertion to the next: compare what was made.
    m_context.InsertLongPedal(PedalBand(right, left).get(), 16535, false);
    const Made leftward = made();
    EXPECT_EQ(leftward.nSubType, 7);
    // Compared without tolerance, since both bands use the same two points and any rounding is the
    // same for both. Only the command differs, and with it the sub type.
    EXPECT_EQ(leftward.steps, rightward.steps);
    EXPECT_EQ(leftward.nBase, rightward.nBase);
    EXPECT_EQ(leftward.nHeight, rightward.nHeight);
}

// A step clicked onto a pedal line joins it in its own step.
TEST_F(ScoreContextSpans, APedalStepJoinsTheLine)
{
    m_context.InsertLongPedal(PedalBand(BandPoint(0, 4096, kMiddle - 6), BandPoint(1, 8192, kMiddle - 8)).get(), 16534,
                              false);
    // The click needs the area the line covers on the page. The new line is therefore laid out
    // first and the rectangles made after that, from the finished layout.
    m_context.ValidateIfStale();
    m_doc.Builder().Score().CreateAllChunkRectangles();
    CLongPedalChunkData* pLine = Spans<CLongPedalChunkData>(0).at(0);
    CStaffRect* pArea = FirstArea(pLine->GetFirstMeasureAssociation());
    ASSERT_NE(pArea, nullptr);
    // BandPoint gives an x in the drawing frame, while the step command takes one on the page. The
    // line below turns the last shift of BandPoint round: take off the drawing origin, add the
    // staff's left edge.
    const CPointEx point = BandPoint(0, 20480, kMiddle - 6);
    const int x =
        m_context.GetCurrentStaff()->GetStaffRect().left + (point.score.x - m_context.GetDC().GetStaffOriginX());
    ExpectUndoRedoBytes(
        m_doc, [&](OperationTestDocument&, CScoreOperator&) { m_context.InsertLongPedalStep(pArea, x); }, "step");
    // The click at 20480 lies between the steps at 4096 in this measure and 8192 in the next, so
    // the new step must be the middle one and not be added at the end.
    ASSERT_EQ(pLine->GetSteps().size(), 3u);
    EXPECT_NEAR(pLine->GetSteps()[1]->GetLogicalPos(), 20480, 16);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    // The areas were laid out again with the pages.
    m_context.ValidateIfStale();
    m_doc.Builder().Score().CreateAllChunkRectangles();
    // The old area pointer belongs to the former layout and has to be fetched again. The line
    // itself was only deprived of its step by the undo, so pLine remains usable, and x still fits
    // the same widths.
    pArea = FirstArea(pLine->GetFirstMeasureAssociation());
    ASSERT_NE(pArea, nullptr);
    const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
    m_context.InsertLongPedalStep(pArea, x);
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1);
    // A joined step goes under the same name as a new pedal line.
    EXPECT_EQ(LastStepName(), 44131u);
    EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
}

// A second tremolo on the same stem must not stack another span. It keeps the object and changes
// the strokes from 2 to 4, which still makes one step of its own.
TEST_F(ScoreContextSpans, ATremoloStemChangesOnlyItsStrokes)
{
    CStemChunk* pStem = Stems(0, 0)[0];
    m_context.InsertLongTremolo(pStem, 2);
    CLongTremoloChunkData* pTremolo = pStem->GetLongTremolo();
    ASSERT_NE(pTremolo, nullptr);
    EXPECT_EQ(pTremolo->GetProperty(CLongTremoloChunkData::kStrokesProperty), 2);
    // Both stems point to one shared span, so a change made through either reaches both.
    EXPECT_EQ(Stems(0, 0)[1]->GetLongTremolo(), pTremolo);
    const size_t nSpans = m_doc.Staff(0)->GetLongSymbols().size();
    const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
    m_context.InsertLongTremolo(pStem, 4);
    EXPECT_EQ(pStem->GetLongTremolo(), pTremolo);
    EXPECT_EQ(pTremolo->GetProperty(CLongTremoloChunkData::kStrokesProperty), 4);
    EXPECT_EQ(m_doc.Staff(0)->GetLongSymbols().size(), nSpans);
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1);
    EXPECT_EQ(LastStepName(), 44192u);
}

// At or below the middle line the given side turns over; a half space above it stays.
TEST_F(ScoreContextSpans, ATieAtTheMiddleLineTurnsTheGivenSide)
{
    const std::vector<CStemChunk*> stems = Stems(2, 0);
    struct Case
    {
        CNoteChunk* pNote;
        bool bBelow;
        int nDirection;
    };
    // With false for the side, a note on the middle line gets direction 1 and a note a half space
    // higher gets 0; with true it is 0 and 1. Above the middle line the direction thus follows the
    // flag, at the line it is the opposite.
    const Case cases[] = {
        {stems[0]->GetFirstNote(), false, 1},
        {stems[0]->GetFirstNote(), true, 0},
        {stems[2]->GetFirstNote(), false, 0},
        {stems[2]->GetFirstNote(), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pNote->GetPosition()) + (c.bBelow ? " below" : " above"));
        m_context.InsertTie(c.pNote, false, c.bBelow);
        ASSERT_NE(c.pNote->GetTie(1), nullptr);
        EXPECT_EQ(c.pNote->GetTie(1)->GetProperty(CTieChunkData::kPropertyDirection), c.nDirection);
        // Leaves the note untied for the next case, which may use the same note; the undo doesn't
        // replace the note, so the pointers in the table stay good.
        ASSERT_TRUE(m_doc.UndoManager().Undo());
    }
}

// The band's side comes from the selection's own copy: the band itself is gone when the
// command comes.
TEST_F(ScoreContextSpans, AnUpwardBandFreedBeforeTheCommandStillGivesASlurBelow)
{
    const std::vector<CStemChunk*> inside = {Stems(0, 0)[0], Stems(0, 0)[1]};
    auto pSelection = std::make_unique<CSelection>();
    for (CStemChunk* pStem : inside)
        pSelection->AddChunk(pStem);
    {
        auto pBand = std::make_unique<CSelectionRect>();
        pBand->SetSelBegin(CPointEx{CPoint(0, 100), CPoint(0, 1000)});
        pBand->SetSelEnd(CPointEx{CPoint(50, 0), CPoint(500, 0)});
        pBand->SetInvertion();
        pSelection->SetSelectionRect(pBand.get());
    }
    m_context.InsertSlur(pSelection.get(), false);
    const CSlurChunkData* pSlur = Spans<CSlurChunkData>(0).at(0);
    EXPECT_LT(pSlur->GetBeginHeight(), static_cast<int32_t>(kMiddle << 8));
}

// For review: a slur, a hairpin below, a triplet and an arpeggio through three staves, drawn
// through the controller.
TEST_F(ScoreContextSpans, Screenshot)
{
    // Runs only when a path is given, and skipping leaves the test at once. It draws one of
    // several kinds of span and checks that the image was written, not what it shows.
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    m_context.InsertSlur(Select({Stems(0, 0)[0], Stems(0, 0)[1], Stems(0, 0)[2]}).get(), false);
    m_context.InsertDynamicHarpin(Select({Stems(0, 0)[2], Stems(0, 0)[3]}, true).get(), 16504, false);
    m_context.InsertRythmicGroup(StemsOnly({Stems(0, 1)[0], Stems(0, 1)[1], Stems(0, 1)[2]}).get(), 16499, 0, 0, false);
    m_context.InsertArpeggio(Select({Stems(0, 2)[0], Stems(1, 2)[0], Stems(2, 2)[0]}).get(), false);
    const QImage image = FirstPageTop(m_context, 1.6, 3);
    EXPECT_TRUE(image.save(strPath, "PNG"));
}

// The atoms of a step by their kinds, one a line, nested steps indented.
void LogStep(const COperation& operation, std::ostringstream& log, int nDepth)
{
    int nStatus = 0;
    // The demangler allocates the string with malloc, so it is released with free, which also
    // accepts the null of a failed call. The name is copied before that, and the raw type name
    // stands in when demangling fails.
    char* pszName = abi::__cxa_demangle(typeid(operation).name(), nullptr, nullptr, &nStatus);
    std::string name = nStatus == 0 && pszName != nullptr ? pszName : typeid(operation).name();
    std::free(pszName);
    for (const std::string prefix : {"vq::"}) {
        // Removes the namespace wherever it occurs, also inside template arguments. The search
        // starts over after each removal, because the positions have moved.
        for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix))
            name.erase(at, prefix.size());
    }
    log << std::string(static_cast<size_t>(nDepth) * 2, ' ') << name << "\n";
    if (const auto* pMulti = dynamic_cast<const CMultiOperation*>(&operation)) {
        for (const auto& pInner : pMulti->GetOperations())
            LogStep(*pInner, log, nDepth + 1);
    }
}

// One action of every row and the atoms its step holds, against a log reviewed once: a change
// in what an action records shows here.
TEST_F(ScoreContextSpans, GoldenLogOfTheStepsOfEveryRow)
{
    // Looked up once and used by several rows. No action here replaces a stem, so the pointers
    // last through the undos in between.
    const std::vector<CStemChunk*> quarters = Stems(0, 0);
    const std::vector<CStemChunk*> eighths = Stems(0, 1);
    struct Row
    {
        const char* label;
        std::function<void()> action;
    };
    const Row rows[] = {
        {"slur",
         [&] {
             m_context.InsertSlur(Select({quarters[0], quarters[1]}).get(), false);
         }},
        {"hairpin",
         [&] {
             m_context.InsertDynamicHarpin(Select({quarters[0], quarters[1]}).get(), 16504, false);
         }},
        {"crescendo text",
         [&] {
             m_context.InsertDynamic(Select({quarters[0], quarters[1]}).get(), 16506, false);
         }},
        {"ritenuto", [&] { m_context.InsertTempo(Select({quarters[0]}, false, true).get(), 16526, false); }},
        {"triplet",
         [&] {
             m_context.InsertRythmicGroup(StemsOnly({eighths[0], eighths[1], eighths[2]}).get(), 16499, 0, 0, false);
         }},
        {"ottava", [&] { m_context.InsertAll8(Select({quarters[0]}).get(), 16546, false); }},
        {"trill", [&] { m_context.InsertTrill(Select({quarters[0]}).get(), false); }},
        {"arpeggio",
         [&] {
             m_context.InsertArpeggio(Select({Stems(1, 2)[0], Stems(2, 2)[0]}).get(), false);
         }},
        {"pedal",
         [&] {
             m_context.InsertLongPedal(
                 PedalBand(BandPoint(0, 4096, kMiddle - 6), BandPoint(1, 8192, kMiddle - 8)).get(), 16534, false);
         }},
        {"tremolo", [&] { m_context.InsertLongTremolo(quarters[0], 2); }},
        {"tie", [&] { m_context.InsertTie(Stems(2, 0)[0]->GetFirstNote(), false, false); }},
        {"multiple tie", [&] { m_context.InsertMultiTie(Stems(2, 0)[0], false); }},
    };
    std::ostringstream log;
    for (const Row& row : rows) {
        m_context.ValidateIfStale();
        row.action();
        // The step belongs to the undo manager, so it is written to the log before the undo below
        // moves it.
        const COperation* pStep = m_doc.UndoManager().GetLastOperation();
        ASSERT_NE(pStep, nullptr) << row.label;
        log << row.label << " " << pStep->GetNameID() << "\n";
        LogStep(*pStep, log, 1);
        ASSERT_TRUE(m_doc.UndoManager().Undo()) << row.label;
    }
    // In the hairpin and crescendo text blocks the second COpLongChunkCreate begins the
    // grand-staff copy, which ends with the atoms that hide it. COpMeasureChunkMove in the
    // arpeggio levels the two chords. The spacing in names such as "> > >" is the demangler's own
    // and must be kept as it is.
    const char* pszExpected = "slur 44054\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    CValueAtom<SpanHiddenTraits>\n"
                              "    CValueAtom<LongChunkVoiceTraits>\n"
                              "    COpArcChangePoint\n"
                              "    COpArcChangePoint\n"
                              "    COpArcChangePoint\n"
                              "hairpin 44062\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    CValueAtom<SpanHiddenTraits>\n"
                              "    CValueAtom<LongChunkVoiceTraits>\n"
                              "    CValueAtom<LongChunkBasePitchExTraits>\n"
                              "    COpLongChunkCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    CValueAtom<LongChunkBasePitchExTraits>\n"
                              "    CValueAtom<LongChunkPropertyTraits>\n"
                              "    CValueAtom<LongChunkVoiceTraits>\n"
                              "    CValueAtom<DynamicsBeginEndPermillTraits>\n"
                              "    CValueAtom<SpanHiddenTraits>\n"
                              "    CValueAtom<HiddenTraits<MeasureChunkTraits<CMeasureChunk> > >\n"
                              "    CValueAtom<HiddenTraits<MeasureChunkTraits<CMeasureChunk> > >\n"
                              "crescendo text 44062\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    CValueAtom<SpanHiddenTraits>\n"
                              "    CValueAtom<LongChunkVoiceTraits>\n"
                              "    CValueAtom<LongChunkBasePitchExTraits>\n"
                              "    COpLongChunkCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    CValueAtom<LongChunkBasePitchExTraits>\n"
                              "    CValueAtom<LongChunkVoiceTraits>\n"
                              "    CValueAtom<LongChunkUncommonNameTraits>\n"
                              "    CValueAtom<DynamicsBeginEndPermillTraits>\n"
                              "    CValueAtom<SpanHiddenTraits>\n"
                              "    CValueAtom<HiddenTraits<MeasureChunkTraits<CMeasureChunk> > >\n"
                              "    CValueAtom<HiddenTraits<MeasureChunkTraits<CMeasureChunk> > >\n"
                              "ritenuto 44056\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    CValueAtom<SpanHiddenTraits>\n"
                              "    CValueAtom<LongChunkBasePitchExTraits>\n"
                              "triplet 44081\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    CValueAtom<SpanHiddenTraits>\n"
                              "    CValueAtom<LongChunkVoiceTraits>\n"
                              "    CValueAtom<TupletParamTraits>\n"
                              "    CValueAtom<TupletParamTraits>\n"
                              "    CValueAtom<TupletParamTraits>\n"
                              "    CValueAtom<TupletParamTraits>\n"
                              "    CValueAtom<TupletSetDataTraits>\n"
                              "ottava 44072\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    CValueAtom<SpanHiddenTraits>\n"
                              "    CValueAtom<LongChunkVoiceTraits>\n"
                              "    CValueAtom<LongChunkBasePitchExTraits>\n"
                              "trill 44076\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    COpLongChunkEndCreate\n"
                              "    CValueAtom<SpanHiddenTraits>\n"
                              "    CValueAtom<LongChunkVoiceTraits>\n"
                              "    CValueAtom<LongChunkBasePitchExTraits>\n"
                              "arpeggio 44118\n"
                              "  CMultiOperation\n"
                              "    COpArpeggioIns\n"
                              "    COpArpeggioChangePitches\n"
                              "    COpMeasureChunkMove\n"
                              "    COpArpeggioIns\n"
                              "    COpArpeggioChangePitches\n"
                              "    COpArpeggioConnect\n"
                              "pedal 44131\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    COpMeasureChunkIns\n"
                              "    COpLongChunkAssociate\n"
                              "    CValueAtom<LongPedalLayoutTraits>\n"
                              "    COpMeasureChunkIns\n"
                              "    COpLongChunkAssociate\n"
                              "    CValueAtom<LongPedalLayoutTraits>\n"
                              "    CValueAtom<SpanHiddenTraits>\n"
                              "    CValueAtom<LongChunkBasePitchExTraits>\n"
                              "    CValueAtom<LongChunkPropertyTraits>\n"
                              "tremolo 44192\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    COpLongChunkAssociation\n"
                              "    COpLongChunkAssociation\n"
                              "    CValueAtom<LongChunkPropertyTraits>\n"
                              "tie 44050\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    CValueAtom<LongChunkPropertyTraits>\n"
                              "    COpLongChunkAssociate\n"
                              "    COpLongChunkAssociate\n"
                              "multiple tie 44051\n"
                              "  CMultiOperation\n"
                              "    COpLongChunkCreate\n"
                              "    CValueAtom<LongChunkPropertyTraits>\n"
                              "    COpLongChunkAssociate\n"
                              "    COpLongChunkAssociate\n";
    // Compares the whole log at once, so an atom added, dropped or moved in one row fails the
    // test, and the printed difference shows which row it is in.
    EXPECT_EQ(log.str(), pszExpected);
}

} // namespace
} // namespace vq::test
