// Measure symbols placed, changed and removed through the editing controller on a laid-out score
// with an undo history: one step per action under its own name with undo and redo to the same
// bytes, refusals that leave neither bytes nor steps behind, the edge cases of each family and
// the insert- and delete-mode click rows.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/DravikFace.h"
#include "Support/OperationTestDocument.h"
#include "Support/OperatorStepLog.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

// A percentage: the click tests turn page units into view units with kZoom / 100, so 5000 page
// units become 500.
constexpr double kZoom = 10.0;
constexpr int kColumns = 6;
// Pitches count staff steps, two to a line gap, so the top line is kBottomLine + 8 and the middle
// line, where the click tests aim, is kBottomLine + 4. The finer PitchEx value below is the same
// pitch shifted left by 8 bits: 0x88000 becomes 0x8800000, and one step there is 0x100.
constexpr int kBottomLine = 0x88000;
// The bottom line of the symbol's own staff: a dynamic there is copied to the staff below.
constexpr int kOwnStaffPitchEx = 0x8800000;

// Answers the message boxes shown while it lives with the answers given (OK when none is left)
// and keeps them.
class ScriptedBoxes
{
public:
    struct Box
    {
        std::string text;
        unsigned int type;
    };
    // Same values as the Win32 results IDOK and IDCANCEL.
    static constexpr int kOK = 1;
    static constexpr int kCancel = 2;

    // The record is one static shared by all instances, so building a new object wipes the answers
    // and boxes of the one before. Keep one alive at a time, as the tests do with their scopes.
    explicit ScriptedBoxes(std::vector<int> answers = {})
    {
        State() = {};
        State().answers = std::move(answers);
        // The callback captures nothing and reaches the script through State(). The box is stored
        // first, so its index picks the answer: with answers {kCancel} the first box has n = 0 and
        // gets 2, and a second has n = 1 and falls back to kOK.
        AfxSetMessageBoxPresenter([](const char* lpszText, const char*, unsigned int nType) {
            Shared& state = State();
            // A null text is kept as an empty string, because building a std::string from a null
            // pointer is undefined.
            state.boxes.push_back({lpszText != nullptr ? lpszText : "", nType});
            const size_t n = state.boxes.size() - 1;
            return n < state.answers.size() ? state.answers[n] : kOK;
        });
    }
    // Takes the presenter away so that scripted answers do not reach later tests. The recorded
    // boxes stay in the static until the next construction.
    ~ScriptedBoxes() { AfxSetMessageBoxPresenter(nullptr); }
    // Copying is barred because the destructor of a copy would drop the presenter while the
    // original still counts on it.
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;
    // The reference points into the shared static, so its contents change with the next box shown
    // and with the next ScriptedBoxes built.
    const std::vector<Box>& Boxes() const { return State().boxes; }

private:
    struct Shared
    {
        std::vector<int> answers;
        std::vector<Box> boxes;
    };
    static Shared& State()
    {
        static Shared state;
        return state;
    }
};

// A view whose dialogs answer as the test says.
class SymbolView : public ContextCanvasView
{
public:
    // Keeps the incoming mask before overwriting it, so a test can check what the controller
    // offered the dialog. The answer is written even when m_bOK is false, so a caller that ignores
    // the return value would show up as changed bytes in the cancel cases.
    bool RunAltEndingDialog(uint32_t& nEndings) override
    {
        m_nEndingsAsked = nEndings;
        nEndings = m_nEndingsAnswer;
        return m_bOK;
    }
    // As with the endings, the choice is filled in even on a cancel; the return value alone says
    // whether it counts.
    bool RunTempoDialog(TempoChoice& choice) override
    {
        choice = m_tempo;
        return m_bOK;
    }
    // The result here is an int, 1 for OK and 2 for cancel, not a bool. The chunk passed in is
    // ignored, so a new chord and an edited one get the same data.
    int RunGuitarChordDialog(const CGuitarChordChunk*, CGuitarChunkData& data, int& nFurther) override
    {
        data = m_chord;
        nFurther = 3;
        return m_bOK ? 1 : 2;
    }
    void PostGrandStaffDynamicsNotice() override { ++m_nNotices; }

    // One switch for all three dialogs; the refusals test turns it off to cancel each of them.
    bool m_bOK = true;
    uint32_t m_nEndingsAsked = 0;
    uint32_t m_nEndingsAnswer = 0x5;
    // Dots and count differ from plain defaults such as 0 dots, so the test that reads the mark
    // back can tell that these values really arrived.
    TempoChoice m_tempo{CDurationChunk::kQuarter, 1, 96};
    CGuitarChunkData m_chord;
    int m_nNotices = 0;
};

// A grand staff of two staves over six wide columns, which take two lines: the first clef of
// the upper staff is given. Column 1 holds a p and a chord, column 3 is a repeat of the one
// before, column 5 a multi-measure rest; barline 2 begins an ending that barline 3 closes.
struct SymbolDocument
{
    // The content is put in before Finish() and the first page layout, and none of it may leave an
    // undo step: the grand-staff test expects a stack length of exactly 1 after its first edit.
    explicit SymbolDocument(int32_t nClef)
    {
        auto& grid = doc.Builder().AddPart(2, kColumns, "Symbols");
        // Six columns of 15000 make 90000 in all, too much for one line of the page template set
        // below. The fixture asserts the break, because the line-edge barline tests need a second
        // line.
        for (int i = 0; i < kColumns; ++i)
            grid.Width(i, 15000);
        if (nClef == CLEF_TABULATURE)
            grid.Tablature(0, 0);
        else
            grid.Clef(0, 0, nClef);
        grid.Clef(1, 0, CLEF_BASS).Time(0, 4, 4).GrandStaff(0, 1);
        // Position 8192 is a quarter of the way through the measure, whose inside runs from 0 to
        // 32768. The replacement test later expects the new mark to keep this position and pitch.
        grid.Place<CDynaSymbolChunk>(0, 1, 8192, 5)->SetBasePitchExDirect(kOwnStaffPitchEx);
        // Barline 2 carries the ending mask 0x3 and barline 3 the closing flag. The cases that
        // remove an ending or its end rely on these two indexes.
        grid.Ending(2, 0x3, false).Ending(3, 0, true);
        // The Direct setter changes the measure without recording an operation, which keeps the
        // undo stack empty.
        grid.Measure(0, 3)->SetRepeatLastMeasureDirect(true);
        grid.MultiRest(5, 4);
        doc.Builder().PageTemplate(0, 77724, 100584);
        doc.Builder().Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        doc.Finish().RearrangePages(nullptr);
    }
    PlacedOperationTestDocument doc;
};

// GoogleTest builds a new fixture object for each test, so each starts from a fresh document and
// an empty undo stack. The palettes are reached through a static accessor instead, which is why
// SetUp puts them back into insert mode.
class ScoreContextSymbols : public ::testing::Test
{
protected:
    // The clef is a constructor argument because the document is built with the members, before
    // SetUp runs; derived fixtures use it to swap the upper staff's clef.
    explicit ScoreContextSymbols(int32_t nClef = CLEF_TREBLE) : m_symbols(nClef) {}

    void SetUp() override
    {
        LoadDravikFace();
        ScopedPalettes::Palettes().m_nFlags = CEMFPalettes::kFlagInsert;
        m_context.SetZoom(kZoom);
        // Fatal checks: the tests dereference the current staff without testing it again, so a
        // failed set-up has to stop here.
        ASSERT_TRUE(m_context.Validate_Correct());
        Relayout();
        ASSERT_NE(m_context.GetCurrentStaff(), nullptr);
        // XAt adds up widths from the front of the current staff, which gives column positions
        // just when that staff begins with column 0.
        ASSERT_EQ(m_context.GetCurrentStaff()->GetMeasures().front(), Measure(0));
        ASSERT_LT(m_context.GetCurrentStaff()->GetMeasures().size(), static_cast<size_t>(kColumns))
            << "the columns take two lines";
    }

    // The layout after an edit or an undo, with the staves' edges a paint gives and every area.
    void Relayout()
    {
        // The order matters: pages are arranged first, the paint then sets the staff edges that
        // XAt reads, and the chunk areas that AreaOf searches are made last from that layout.
        m_context.RearrangePages();
        PaintOnce(m_context);
        m_doc.Builder().Score().CreateAllChunkRectangles();
    }
    // Takes the column first, the reverse of the document's own row, column order. Row 0 is the
    // upper staff, row 1 the lower.
    CMeasure* Measure(int nColumn, int nRow = 0) { return m_doc.Measure(nRow, nColumn); }
    // Barline n closes system n - 1, so Barline(1) stands between columns 0 and 1. The index
    // starts at 1; the barline that opens the part is reached through the first system's
    // GetBegBarline().
    CBarlineChunk* Barline(int nIndex) { return m_doc.System(nIndex - 1)->GetEndBarline(); }
    CZAZStaff* Staff() { return m_context.GetCurrentStaff(); }
    // The page-frame x of a logical position of a measure of the first line.
    int XAt(int nColumn, int32_t nPosition)
    {
        // Lays out again before measuring, because an earlier edit or undo leaves old widths
        // behind.
        Relayout();
        int64_t x = Staff()->GetStaffRect().left;
        // Indexes the line's measures without a bounds check, so nColumn has to be a column of the
        // first line; the tests go no further than column 3.
        for (int i = 0; i < nColumn; ++i)
            x += Staff()->GetMeasures()[static_cast<size_t>(i)]->GetCurrentWidth();
        const CMeasure* pMeasure = Measure(nColumn);
        // Logical position 0 lies after the begin zone, not at the measure's left edge. That is
        // why the clef test subtracts 100 from XAt(0, 0) to click ahead of the inside.
        x += pMeasure->GetCurrentBeginZoneWidth();
        // Rounds up to a whole page unit, so the point does not fall short of the position asked
        // for: position 16384 in a width of 10001 is 5000.5 and gives 5001, while position 0 adds
        // nothing. The product is taken in 64 bits because 16384 times a width of 131072 already
        // overflows 32.
        x += (int64_t{nPosition} * pMeasure->GetCurrentInsideWidth() + 32767) / 32768;
        return static_cast<int>(x);
    }
    // 500 units left of the staff edge, a point that belongs to no measure of the line; AfterLine
    // does the same on the right.
    int BeforeLine()
    {
        Relayout();
        return Staff()->GetStaffRect().left - 500;
    }
    int AfterLine()
    {
        Relayout();
        return Staff()->GetStaffRect().right + 500;
    }
    // The area of a chunk with the flag bits asked for, on the current line staff or anywhere.
    CStaffRect* AreaOf(CChunk* pChunk, int32_t nFlags = 0, bool bCurrentStaff = true)
    {
        // Each call lays out and makes the areas again, so fetch the area just before using it and
        // do not hold the pointer across another helper that calls Relayout.
        Relayout();
        for (int nIndex : pChunk->GetRectIndexes()) {
            // The mask test wants every bit of nFlags set, so the default 0 accepts the chunk's
            // first area on the staff. A barline may have several areas, which is why the edge
            // tests ask for line-start or line-end bits.
            CStaffRect& rect = (*pChunk->GetRectPool())[nIndex];
            if ((!bCurrentStaff || rect.GetStaff() == Staff()) && (rect.m_nKindFlags & nFlags) == nFlags)
                return &rect;
        }
        return nullptr;
    }
    // Returns the matches in the measure's chunk order, empty when there are none. Callers that
    // use at(0) then fail with an exception instead of reading past the end.
    template <class Chunk>
    std::vector<Chunk*> All(CMeasure* pMeasure)
    {
        std::vector<Chunk*> found;
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (auto* pFound = dynamic_cast<Chunk*>(pChunk))
                found.push_back(pFound);
        }
        return found;
    }
    void ExpectNoStep(const std::function<void()>& edit, const std::string& label)
    {
        SCOPED_TRACE(label);
        // Laying out before the bytes are saved keeps the comparison to the edit itself, since the
        // edits call XAt or AreaOf and so lay out again on their own.
        Relayout();
        const Bytes before = m_doc.Save();
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        edit();
        EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps);
        EXPECT_EQ(m_doc.Save(), before);
        // Depth 0 means that a refused edit also closed whatever operation it had opened; a level
        // left open would swallow the steps of later edits.
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
    }
    // The edit alone makes one step of the name, and one step through the test's outer one
    // undoes and redoes to the same bytes.
    void ExpectOneStep(const std::function<void()>& edit, uint32_t nName, const std::string& label)
    {
        // The edit runs twice, once alone and once inside an outer step, with an undo between. It
        // must therefore look up its barlines, areas and x positions at each run; a pointer kept
        // from before the undo could be stale.
        SCOPED_TRACE(label);
        Relayout();
        const Bytes before = m_doc.Save();
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        // Cleared first so that the flag checked after the edit can come from nothing but the
        // edit.
        m_doc.SetModified(false);
        edit();
        // Fatal because the next line dereferences the last operation, which may be missing if no
        // step was made.
        ASSERT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1);
        EXPECT_EQ(m_doc.UndoManager().GetLastOperation()->GetNameID(), nName);
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
        EXPECT_TRUE(m_doc.IsModified());
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        EXPECT_EQ(m_doc.Save(), before);
        // The undo brings back the bytes but not the layout, and the second run needs positions
        // that match the restored document.
        Relayout();
        ExpectUndoRedoBytes(
            m_doc, [&](OperationTestDocument&, CScoreOperator&) { edit(); }, label);
        // Takes back the step of the second run, so the next case of a table starts from the same
        // document as the first.
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        Relayout();
        EXPECT_EQ(m_doc.Save(), before);
    }
    // Gives 0 for an empty undo stack, which matches none of the names the tests expect.
    uint32_t LastStepName()
    {
        const COperation* pLast = m_doc.UndoManager().GetLastOperation();
        return pLast != nullptr ? pLast->GetNameID() : 0;
    }

    // Members are built in this order and the order counts: m_doc refers into m_symbols, and
    // m_context takes the addresses of the score, the operator and the view, so it comes last and
    // is destroyed first.
    ContextSettings m_settings;
    ScopedPalettes m_palettes;
    SymbolDocument m_symbols;
    OperationTestDocument& m_doc = m_symbols.doc;
    SymbolView m_view;
    CScoreContext m_context{&m_doc.Builder().Score(), &m_doc.Operator(), &m_view};
};

TEST_F(ScoreContextSymbols, EachInsertionIsOneStepUnderItsName)
{
    CTextData text(U"Allegro con brio", 1);
    struct Case
    {
        const char* label;
        std::function<void()> edit;
        uint32_t nName;
    };
    // The lambdas compute their positions when they run, not when the table is built. Most
    // insertions aim at column 2, which starts out with no symbol of its own, while the removals
    // use the ending on barlines 2 and 3 and the repeat mark in column 3.
    const Case cases[] = {
        {"barline", [&] { m_context.InsertBarline(XAt(1, 16384), BARLINE_DOUBLE); }, 44012},
        {"barline changed", [&] { m_context.ChangeBarline(Barline(1), BARLINE_ENDING, true); }, 44117},
        {"barline deleted", [&] { m_context.DeleteBarline(AreaOf(Barline(1), CStaffRect::kBarlineRect)); }, 44049},
        {"ending", [&] { m_context.InsertBarlineAltRepeat(Barline(1)); }, 44122},
        {"ending end", [&] { m_context.InsertBarlineAltRepeatEnd(Barline(1)); }, 44122},
        {"ending removed", [&] { m_context.DeleteBarlineAltRepeat(Barline(2)); }, 44123},
        {"ending end removed", [&] { m_context.DeleteBarlineAltRepeatEnd(Barline(3)); }, 44123},
        {"jump", [&] { m_context.InsertJumpSymbol(Barline(1), 16467, false); }, 44083},
        {"clef", [&] { m_context.InsertClef(XAt(1, 16384), 16448, false, nullptr); }, 44070},
        {"key", [&] { m_context.InsertKeySignature(XAt(1, 16384), 16484, false); }, 44069},
        {"time", [&] { m_context.InsertTimeSignature(XAt(2, 16384), 16478, 0, 0, false); }, 44068},
        {"repeat mark", [&] { m_context.InsertRepeatLastMeasure(XAt(2, 16384)); }, 44086},
        {"repeat mark removed", [&] { m_context.RemoveRepeatLastMeasure(XAt(3, 16384), kBottomLine + 4); }, 44087},
        {"multi-measure rest", [&] { m_context.InsertMultiMeasureRest(XAt(2, 16384), 3); }, 44088},
        {"f", [&] { m_context.InsertSimpleSymbol(16513, XAt(2, 8192), kOwnStaffPitchEx, false, nullptr); }, 44024},
        {"a tempo", [&] { m_context.InsertSimpleSymbol(16562, XAt(2, 8192), kOwnStaffPitchEx, true, nullptr); }, 44185},
        {"pedal up", [&] { m_context.InsertSimpleSymbol(16533, XAt(2, 8192), kOwnStaffPitchEx, false, nullptr); },
         44037},
        {"breath", [&] { m_context.InsertSimpleSymbol(16551, XAt(2, 8192), kOwnStaffPitchEx, false, nullptr); }, 44038},
        {"rehearsal number",
         [&] { m_context.InsertSimpleSymbol(16538, XAt(2, 8192), kOwnStaffPitchEx, false, nullptr); }, 44039},
        {"rehearsal text", [&] { m_context.InsertRehearsal(XAt(2, 8192), kOwnStaffPitchEx, text); }, 44039},
        {"text", [&] { m_context.InsertText(XAt(2, 8192), kOwnStaffPitchEx, text); }, 44125},
        {"metronome mark", [&] { m_context.InsertTempoMark(XAt(2, 8192), false); }, 44096},
        {"guitar chord", [&] { m_context.InsertGuitarChord(XAt(2, 8192), 0, false); }, 44066},
    };
    for (const Case& c : cases)
        ExpectOneStep(c.edit, c.nName, c.label);
}

TEST_F(ScoreContextSymbols, RefusalsLeaveNeitherBytesNorSteps)
{
    // Needed by the last three cases, whose dialogs are cancelled; the others are refused for
    // their position, pitch or command.
    m_view.m_bOK = false;
    // The pitches kBottomLine - 2 and + 10 are the first steps outside the repeat mark's band; the
    // next test shows that - 1 and + 9 still act. The repeat mark is refused in column 0 because
    // no measure comes before it.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"barline before the line", [&] { m_context.InsertBarline(BeforeLine(), BARLINE_SINGLE); }},
        {"barline after the line", [&] { m_context.InsertBarline(AfterLine(), BARLINE_SINGLE); }},
        {"clef before the line", [&] { m_context.InsertClef(BeforeLine(), 16448, false, nullptr); }},
        {"key after the line", [&] { m_context.InsertKeySignature(AfterLine(), 16484, false); }},
        {"time after the line", [&] { m_context.InsertTimeSignature(AfterLine(), 16478, 0, 0, false); }},
        {"repeat mark in the first system", [&] { m_context.InsertRepeatLastMeasure(XAt(0, 16384)); }},
        {"repeat mark removed below the band",
         [&] { m_context.RemoveRepeatLastMeasure(XAt(3, 16384), kBottomLine - 2); }},
        {"repeat mark removed above the band",
         [&] { m_context.RemoveRepeatLastMeasure(XAt(3, 16384), kBottomLine + 10); }},
        {"repeat mark removed where there is none",
         [&] { m_context.RemoveRepeatLastMeasure(XAt(2, 16384), kBottomLine + 4); }},
        {"unlisted simple symbol",
         [&] { m_context.InsertSimpleSymbol(16516, XAt(2, 8192), kOwnStaffPitchEx, false, nullptr); }},
        {"command outside the simple symbols",
         [&] { m_context.InsertSimpleSymbol(16600, XAt(2, 8192), kOwnStaffPitchEx, false, nullptr); }},
        {"ending cancelled", [&] { m_context.InsertBarlineAltRepeat(Barline(1)); }},
        {"tempo cancelled", [&] { m_context.InsertTempoMark(XAt(2, 8192), false); }},
        {"chord cancelled", [&] { m_context.InsertGuitarChord(XAt(2, 8192), 0, false); }},
    };
    // All cases share one document, which works because each is checked to leave it unchanged.
    for (const auto& [label, edit] : cases)
        ExpectNoStep(edit, label);
}

TEST_F(ScoreContextSymbols, RepeatAndMultiRestBandsActAtTheirEdges)
{
    // Five lines from the bottom line: one step below it up to one step above the top line.
    for (int nPitch : {kBottomLine - 1, kBottomLine + 9}) {
        SCOPED_TRACE(nPitch);
        m_context.RemoveRepeatLastMeasure(XAt(3, 16384), nPitch);
        EXPECT_FALSE(Measure(3)->GetRepeatLastMeasure());
        // Brings the mark back so that the second pitch has something to remove.
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        Relayout();
        EXPECT_TRUE(Measure(3)->GetRepeatLastMeasure());
    }
}

TEST_F(ScoreContextSymbols, DeletingABarlineAsksAtALineEdgeAndNeverAtThePartsEnds)
{
    // Looked up at each call, because the measure that ends the first line depends on the layout.
    // The line-end flag is needed since the barline at a break can also have an area elsewhere.
    const auto lineEnd = [&] {
        CBarlineChunk* pBarline = Staff()->GetMeasures().back()->GetSystem()->GetEndBarline();
        CStaffRect* pEdge = AreaOf(pBarline, CZAZStaff::kBarlineAtLineEnd);
        EXPECT_NE(pEdge, nullptr);
        return pEdge;
    };
    {
        ScriptedBoxes boxes({ScriptedBoxes::kCancel});
        ExpectNoStep([&] { m_context.DeleteBarline(lineEnd()); }, "cancelled at the line's end");
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // In Win32 message box flags 0x41 is 0x01 for the OK and Cancel buttons plus 0x40 for the
        // information icon.
        EXPECT_EQ(boxes.Boxes()[0].type, 0x41u);
        EXPECT_NE(boxes.Boxes()[0].text.find("Removing a barline at the end of a system"), std::string::npos);
    }
    {
        // The scope of the cancelling script has ended by now, so its presenter is gone before
        // this one is installed.
        ScriptedBoxes boxes({ScriptedBoxes::kOK});
        const size_t systems = m_doc.Manager()->GetNumOfSystems();
        m_context.DeleteBarline(lineEnd());
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(LastStepName(), 44049u);
        // Without the barline its two systems become one, so the count drops by exactly one.
        EXPECT_EQ(m_doc.Manager()->GetNumOfSystems(), systems - 1);
        ASSERT_TRUE(m_doc.UndoManager().Undo());
    }
    // The part's first barline starts the first line; its last ends the last line.
    ScriptedBoxes boxes;
    // Searches all staves, since the part's last barline stands on the second line, not on the
    // current staff. The script above has no answers and would reply OK, so a question asked here
    // would let the deletion go on and fail the checks.
    const auto partEdge = [&](CBarlineChunk* pBarline) {
        for (int32_t nFlag : {CZAZStaff::kBarlineAtLineStart, CZAZStaff::kBarlineAtLineEnd}) {
            if (CStaffRect* pArea = AreaOf(pBarline, nFlag, false))
                return pArea;
        }
        // Records a failure without leaving the test, so a typed null still has to be returned.
        ADD_FAILURE() << "no area";
        return static_cast<CStaffRect*>(nullptr);
    };
    ExpectNoStep([&] { m_context.DeleteBarline(partEdge(m_doc.System(0)->GetBegBarline())); }, "first barline");
    ExpectNoStep([&] { m_context.DeleteBarline(partEdge(m_doc.System(kColumns - 1)->GetEndBarline())); },
                 "last barline");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ScoreContextSymbols, KeepingARepeatTurnsOnlyARepeatBarlineIntoItsRepeatKind)
{
    struct Case
    {
        BarlineType nOld;
        BarlineType nChosen;
        bool bKeep;
        BarlineType nExpected;
    };
    // Keeping carries the left repeat over to the chosen style: a left repeat changed to double
    // becomes a double left repeat. The right repeat and the single barline take the chosen type
    // as it is, even with bKeep set.
    const Case cases[] = {
        {BARLINE_LEFT_REPEAT, BARLINE_SINGLE, true, BARLINE_LEFT_REPEAT},
        {BARLINE_LEFT_REPEAT_DOUBLE, BARLINE_DOUBLE, true, BARLINE_LEFT_REPEAT_DOUBLE},
        {BARLINE_LEFT_REPEAT_ENDING, BARLINE_ENDING, true, BARLINE_LEFT_REPEAT_ENDING},
        {BARLINE_LEFT_REPEAT, BARLINE_DOUBLE, true, BARLINE_LEFT_REPEAT_DOUBLE},
        {BARLINE_LEFT_REPEAT, BARLINE_SINGLE, false, BARLINE_SINGLE},
        {BARLINE_RIGHT_REPEAT, BARLINE_SINGLE, true, BARLINE_SINGLE},
        {BARLINE_SINGLE, BARLINE_DOUBLE, true, BARLINE_DOUBLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nOld << " " << c.nChosen << " " << c.bKeep);
        // Sets the starting type directly, overwriting the result of the row before, so no undo is
        // needed between rows.
        Barline(1)->SetPropertyDirect(BARLINE_PARAM_TYPE, c.nOld);
        m_context.ChangeBarline(Barline(1), c.nChosen, c.bKeep);
        EXPECT_EQ(Barline(1)->GetType(), c.nExpected);
    }
}

TEST_F(ScoreContextSymbols, EndingsTakeTheDialogsNumbersAndLoseTheirClosingMark)
{
    // Neither number is the document's own 0x3, and 0x185 differs from 0x105 in bit 0x80 alone, so
    // the two checks tell the value offered to the dialog from the one it returned.
    Barline(2)->SetAltRepeatNumDirect(0x105);
    m_view.m_nEndingsAnswer = 0x185;
    m_context.InsertBarlineAltRepeat(Barline(2));
    EXPECT_EQ(m_view.m_nEndingsAsked, 0x105u);
    EXPECT_EQ(Barline(2)->GetAltRepeatNum(), 0x185u);
    m_context.DeleteBarlineAltRepeat(Barline(2));
    EXPECT_EQ(Barline(2)->GetAltRepeatNum(), 0u);
    EXPECT_FALSE(Barline(3)->GetAltRepeatEnd()) << "the closing barline loses its end mark too";
}

TEST_F(ScoreContextSymbols, ClefsReplaceTheBeginningClefAtTheStartAndAreAddedInside)
{
    ASSERT_EQ(All<CClefChunk>(Measure(0)).size(), 1u);
    // This edit is not undone: the first measure keeps its bass clef until the last step of the
    // test turns it into an alto clef.
    m_context.InsertClef(XAt(0, 0) - 100, 16448, false, nullptr);
    ASSERT_EQ(All<CClefChunk>(Measure(0)).size(), 1u) << "at or before the inside: the beginning clef changes";
    EXPECT_EQ(All<CClefChunk>(Measure(0))[0]->GetClefType(), CLEF_BASS);
    struct Case
    {
        unsigned int nCommand;
        int32_t nType;
    };
    const Case cases[] = {{16447, CLEF_TREBLE},   {16451, CLEF_TENOR},   {16452, CLEF_TREBLE_8VA},
                          {16455, CLEF_BASS_8VB}, {16578, CLEF_SOPRANO}, {16553, CLEF_PERCUSSION}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        m_context.InsertClef(XAt(2, 16384), c.nCommand, true, nullptr);
        const std::vector<CClefChunk*> clefs = All<CClefChunk>(Measure(2));
        ASSERT_EQ(clefs.size(), 1u);
        EXPECT_EQ(clefs[0]->GetClefType(), c.nType);
        EXPECT_TRUE(clefs[0]->IsHidden());
        // Page units are whole numbers, so the way from position to x and back loses a little. One
        // unit in an inside width of 4096 is worth 32768 / 4096 = 8 positions.
        EXPECT_NEAR(clefs[0]->GetLogicalPos(), 16384, 8);
        // Column 2 has to be empty again, or the next command would meet the clef just placed.
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        Relayout();
    }
    // A click on a clef's area changes that clef.
    const int x = XAt(0, 0);
    // The x is taken in its own statement beforehand because XAt lays out again and C++ leaves the
    // order of argument evaluation open; called inside this list it could run after AreaOf and
    // make the area outdated.
    m_context.InsertClef(x, 16450, false, AreaOf(All<CClefChunk>(Measure(0))[0]));
    EXPECT_EQ(All<CClefChunk>(Measure(0))[0]->GetClefType(), CLEF_ALTO);
}

TEST_F(ScoreContextSymbols, KeyCommandsSetCountAndKindAndCMajorClearsThem)
{
    struct Case
    {
        unsigned int nCommand;
        int nCount;
        uint8_t nKind;
    };
    // The rows are the ends of two runs of commands: 16483 to 16489 span one to seven sharps,
    // 16490 to 16496 one to seven flats. 16482 comes last so that it has seven flats to clear;
    // nothing is undone between rows.
    const Case cases[] = {{16483, 1, CKeySignatureChunk::kSharps},
                          {16489, 7, CKeySignatureChunk::kSharps},
                          {16490, 1, CKeySignatureChunk::kFlats},
                          {16496, 7, CKeySignatureChunk::kFlats},
                          {16482, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        m_context.InsertKeySignature(XAt(1, 16384), c.nCommand, false);
        CKeySignatureChunk* pKey = Measure(1)->GetKeySignature();
        ASSERT_NE(pKey, nullptr);
        // Tells a key that starts in this measure from one that merely runs on into it.
        EXPECT_TRUE(pKey->IsFirst(Measure(1)));
        EXPECT_EQ(pKey->GetCount(), c.nCount);
        EXPECT_EQ(pKey->GetKind(), c.nKind);
    }
    // Compares pointers, not values: the following measure shares the same chunk.
    EXPECT_EQ(Measure(2)->GetKeySignature(), Measure(1)->GetKeySignature()) << "the key runs on";
}

TEST_F(ScoreContextSymbols, TimeCommandsTakeTheirTableAndTheFirstSystemSetsTheCutTimeTempo)
{
    struct Case
    {
        unsigned int nCommand;
        int nNumerator;
        int nDenominator;
    };
    const Case cases[] = {{16474, 4, 0}, {16475, 2, 0}, {16476, 2, 2}, {16481, 6, 8}, {16497, 5, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        // Each row passes 5 and 16, but just 16497 uses them; 16481 still gives 6/8, which shows
        // that the other commands ignore the two numbers.
        m_context.InsertTimeSignature(XAt(2, 16384), c.nCommand, 5, 16, false);
        // Read from the system, not from one staff's measure, because the time signature is held
        // per system.
        CTimeSignatureChunk* pTime = m_doc.System(2)->GetTimeSignature();
        ASSERT_NE(pTime, nullptr);
        EXPECT_TRUE(pTime->IsFirst(m_doc.System(2)));
        EXPECT_EQ(pTime->GetNumerator(), c.nNumerator);
        EXPECT_EQ(pTime->GetDenominator(), c.nDenominator);
    }
    m_context.InsertTimeSignature(XAt(0, 16384), 16476, 0, 0, false);
    int nNote = 0;
    int nDots = 0;
    int nBPM = 0;
    m_doc.Builder().Score().GetDefaultTempo(nNote, nDots, nBPM);
    EXPECT_EQ(nNote, CDurationChunk::kHalf) << "2/2 in the first system: a half note at 60";
    EXPECT_EQ(nBPM, 60);
}

TEST_F(ScoreContextSymbols, ASimpleSymbolClickedIsReplacedWhereItStands)
{
    // Position and ID are copied before the edit, since the old mark is replaced and its pointer
    // must not be used afterwards.
    auto* pOld = All<CDynaSymbolChunk>(Measure(1)).at(0);
    const int32_t nPosition = pOld->GetLogicalPos();
    const uint32_t nOldID = pOld->GetID();
    // The hovered area of the mark, as the hit search hands it over.
    CStaffRect area;
    area.SetChunk(pOld);
    // The click lies in another measure and 0x300, three steps, higher than the old mark. The new
    // mark still has to take the old position and pitch, so the hovered area wins over the point.
    m_context.InsertSimpleSymbol(16513, XAt(2, 0), kOwnStaffPitchEx + 0x300, false, &area);
    const std::vector<CDynaSymbolChunk*> marks = All<CDynaSymbolChunk>(Measure(1));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NE(marks[0]->GetID(), nOldID) << "a new mark";
    EXPECT_EQ(marks[0]->GetSubType(), 8);
    EXPECT_EQ(marks[0]->GetLogicalPos(), nPosition);
    EXPECT_EQ(marks[0]->GetBasePitchEx(), kOwnStaffPitchEx);
    EXPECT_TRUE(All<CDynaSymbolChunk>(Measure(2)).empty());
}

TEST_F(ScoreContextSymbols, ADynamicGetsItsGrandStaffCopyAndTheNotice)
{
    m_context.InsertSimpleSymbol(16513, XAt(2, 8192), kOwnStaffPitchEx, false, nullptr);
    EXPECT_EQ(m_view.m_nNotices, 1);
    ASSERT_EQ(All<CDynaSymbolChunk>(Measure(2, 1)).size(), 1u);
    // The copy on the lower staff is hidden, so the dynamic is shown once although both staves
    // hold it.
    EXPECT_TRUE(All<CDynaSymbolChunk>(Measure(2, 1))[0]->IsHidden());
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), 1) << "the copy is part of the step";
    // A breath mark goes through the same method as the dynamic, so an unchanged count shows that
    // the notice depends on the kind of symbol.
    m_context.InsertSimpleSymbol(16551, XAt(3, 8192), kOwnStaffPitchEx, false, nullptr);
    EXPECT_EQ(m_view.m_nNotices, 1) << "only dynamics post the notice";
}

TEST_F(ScoreContextSymbols, PlacedSymbolsTakeTheDialogsValuesAndTheirRowsParameters)
{
    m_context.InsertTempoMark(XAt(2, 8192), true);
    CTempoMarkChunk* pMark = All<CTempoMarkChunk>(Measure(2)).at(0);
    int32_t nValue = 0;
    int32_t nDots = 0;
    int32_t nCount = 0;
    pMark->GetData(nValue, nDots, nCount);
    EXPECT_EQ(nValue, CDurationChunk::kQuarter);
    EXPECT_EQ(nDots, 1);
    EXPECT_EQ(nCount, 96);
    EXPECT_TRUE(pMark->IsHidden());
    // Filled in before the insertion, because the view hands m_chord over when the dialog is run.
    std::strcpy(m_view.m_chord.addition, "sus4");
    m_context.InsertGuitarChord(XAt(3, 8192), 0, false);
    CGuitarChordChunk* pChord = All<CGuitarChordChunk>(Measure(3)).at(0);
    EXPECT_EQ(std::string(pChord->GetData().addition), "sus4");
    m_context.InsertSimpleSymbol(16540, XAt(3, 16384), kOwnStaffPitchEx, false, nullptr);
    CRehearsalChunk* pNumber = All<CRehearsalChunk>(Measure(3)).at(0);
    EXPECT_EQ(pNumber->GetSubtype(), 4);
    EXPECT_EQ(pNumber->GetBasePitchEx(), kOwnStaffPitchEx);
}

TEST_F(ScoreContextSymbols, ClickRowsReachTheirOperations)
{
    struct Case
    {
        unsigned int nCommand;
        uint32_t nName;
    };
    const Case cases[] = {{16457, 44012}, {16448, 44070}, {16484, 44069}, {16478, 44068},
                          {16513, 44024}, {16473, 44086}, {16431, 44088}, {16528, 44096}};
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        // Makes the command active as a palette choice would; the click below names no command
        // itself.
        palettes.UpdateCommandsState(c.nCommand);
        ASSERT_EQ(palettes.GetActiveCommand(), c.nCommand);
        ExpectOneStep(
            [&] {
                const int nPageX = XAt(2, 16384);
                // With no hovered area the click has to be resolved from its point, which is the
                // path these rows test.
                m_context.SetHilightRect(nullptr);
                CScoreDC& dc = m_context.GetDC();
                // The staff and its drawing position have to be set before the origin and the
                // pitch position are read from the DC. XAt has already run by then, because it
                // lays out and paints again.
                dc.SetCurrentStaff(Staff());
                dc.SetupDrawingPositionForStaff();
                // Turns the page x into a view x: the offset from the staff's left edge plus the
                // origin, scaled by zoom / 100. The cast cuts the fraction off, so 1 is added to
                // stay at or right of the target: 5005 gives 500.5, then 501.
                const int x =
                    static_cast<int>((dc.GetStaffOriginX() + nPageX - Staff()->GetStaffRect().left) * kZoom / 100.0)
                    + 1;
                m_context.InsertButtonClick(
                    ContextPoint(m_context, x, dc.GetScaledPosForPitch(static_cast<uint32_t>(kBottomLine + 4))));
            },
            c.nName, std::to_string(c.nCommand));
    }
    // Delete mode: a barline's area, a guitar chord's, and a repeat mark drawn with the staff.
    palettes.m_nFlags = CEMFPalettes::kFlagDelete;
    m_context.SetHilightRect(AreaOf(Barline(1), CStaffRect::kBarlineRect));
    // The point 0, 0 is nowhere near the barline; the hovered area alone decides what is deleted.
    m_context.DeleteButtonClick(ContextPoint(m_context, 0, 0));
    EXPECT_EQ(LastStepName(), 44049u);
}

// The steps (name ids, nesting) one click of every measure-symbol row of the click table makes,
// against a log reviewed once: a change in what a click records shows here.
TEST_F(ScoreContextSymbols, GoldenLogOfTheStepsOfOneClickOfEveryRow)
{
    const ScriptedBoxes boxes;
    // These are the ids that occur in the expected text at the end of the test, each listed once.
    OperatorStepLog log({44012, 44024, 44049, 44066, 44067, 44068, 44069, 44070, 44083, 44086, 44087, 44088, 44096,
                         44117, 44122, 44123});
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    struct Row
    {
        const char* label;
        uint64_t nMode;
        uint32_t nCommand;
        // A function rather than a pointer, so that the area comes from the layout of its own row
        // and not from the time the table was built.
        std::function<CStaffRect*()> hovered;
        int nColumn;
    };
    const auto none = [] { return static_cast<CStaffRect*>(nullptr); };
    const auto barline = [this](int nIndex) {
        return [this, nIndex] { return AreaOf(Barline(nIndex), CStaffRect::kBarlineRect); };
    };
    // A chord placed for the row, before the click is logged; the undo after the row takes it.
    const auto placedChord = [this] {
        m_context.InsertGuitarChord(XAt(2, 8192), 0, false);
        const std::vector<CGuitarChordChunk*> chords = All<CGuitarChordChunk>(Measure(2));
        return chords.empty() ? nullptr : AreaOf(chords.front());
    };
    const uint64_t insert = CEMFPalettes::kFlagInsert;
    const uint64_t erase = CEMFPalettes::kFlagDelete;
    // Command 0 leaves no palette command active: the delete click then goes by the hovered area,
    // or by the point alone in the repeat mark row. Rows run in this order, and the expected text
    // has to follow it.
    const Row rows[] = {
        {"barline", insert, 16457, none, 2},
        {"barline on a barline", insert, 16459, barline(1), 1},
        {"ending on a barline", insert, 16468, barline(1), 1},
        {"ending end on a barline", insert, 16469, barline(1), 1},
        {"jump on a barline", insert, 16467, barline(1), 1},
        {"clef", insert, 16448, none, 2},
        {"key", insert, 16484, none, 2},
        {"time", insert, 16478, none, 2},
        {"custom time", insert, 16497, none, 2},
        {"repeat mark", insert, 16473, none, 2},
        {"multi-measure rest", insert, 16431, none, 2},
        {"simple symbol", insert, 16513, none, 2},
        {"metronome mark", insert, 16528, none, 2},
        {"guitar chord", insert, 16531, none, 2},
        {"delete a barline", erase, 0, barline(1), 1},
        {"delete an ending", erase, 16468, barline(2), 2},
        {"delete an ending's end", erase, 16469, barline(3), 3},
        {"delete a repeat mark", erase, 0, none, 3},
        {"delete a guitar chord", erase, 0, placedChord, 2},
    };
    std::string logged;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Counted before hovered() runs, so that the chord it may place lies above this mark and
        // is undone with the row.
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        Relayout();
        palettes.m_nFlags = row.nMode;
        // Drops the command of the row before, which would otherwise stay active in the rows with
        // command 0.
        palettes.UncheckAll(1);
        if (row.nCommand != 0)
            palettes.UpdateCommandsState(row.nCommand);
        const int nPageX = XAt(row.nColumn, 16384);
        CScoreDC& dc = m_context.GetDC();
        dc.SetCurrentStaff(Staff());
        dc.SetupDrawingPositionForStaff();
        const int x =
            static_cast<int>((dc.GetStaffOriginX() + nPageX - Staff()->GetStaffRect().left) * kZoom / 100.0) + 1;
        const CPointEx point = ContextPoint(m_context, x, dc.GetScaledPosForPitch(kBottomLine + 4));
        // Called last before the click because it may edit and lay out again; the area has to
        // belong to the newest layout.
        m_context.SetHilightRect(row.hovered());
        // Empties the log and drops the result, so that the chord placed for the last row does not
        // count as part of its click.
        log.Take();
        if (row.nMode == insert)
            m_context.InsertButtonClick(point);
        else
            m_context.DeleteButtonClick(point);
        logged += std::string(row.label) + ": " + log.Take() + "\n";
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
        // A loop, since the last row leaves two steps, the placed chord and its deletion. Going
        // back to the starting count gives each row the same document.
        while (m_doc.UndoManager().GetUndoStackLength() > steps)
            ASSERT_TRUE(m_doc.UndoManager().Undo());
        Relayout();
    }
    // Empty parentheses mean that no logged step was nested inside the click's own, so an
    // operation that starts to use another listed one changes this text.
    EXPECT_EQ(logged, "barline: 44012()\n"
                      "barline on a barline: 44117()\n"
                      "ending on a barline: 44122()\n"
                      "ending end on a barline: 44122()\n"
                      "jump on a barline: 44083()\n"
                      "clef: 44070()\n"
                      "key: 44069()\n"
                      "time: 44068()\n"
                      "custom time: 44068()\n"
                      "repeat mark: 44086()\n"
                      "multi-measure rest: 44088()\n"
                      "simple symbol: 44024()\n"
                      "metronome mark: 44096()\n"
                      "guitar chord: 44066()\n"
                      "delete a barline: 44049()\n"
                      "delete an ending: 44123()\n"
                      "delete an ending's end: 44123()\n"
                      "delete a repeat mark: 44087()\n"
                      "delete a guitar chord: 44067()\n");
}

class ScoreContextSymbolsOnPercussion : public ScoreContextSymbols
{
protected:
    ScoreContextSymbolsOnPercussion() : ScoreContextSymbols(CLEF_PERCUSSION) {}
};

// The same clef command is refused over an empty spot and accepted on an existing clef, so the
// target area makes the difference.
TEST_F(ScoreContextSymbolsOnPercussion, KeysAreRefusedAndClefsOnlyChanged)
{
    ExpectNoStep([&] { m_context.InsertKeySignature(XAt(1, 16384), 16484, false); }, "key");
    ExpectNoStep([&] { m_context.InsertClef(XAt(1, 16384), 16448, false, nullptr); }, "clef without a target");
    CClefChunk* pClef = All<CClefChunk>(Measure(0)).at(0);
    // Computed before AreaOf is called, since XAt lays out again and would outdate the area.
    const int x = XAt(0, 0);
    m_context.InsertClef(x, 16448, false, AreaOf(pClef));
    EXPECT_EQ(LastStepName(), 44070u);
    // Read through the pointer taken before the edit: the clef is changed in place, unlike a
    // clicked dynamic, which is replaced by a new chunk.
    EXPECT_EQ(pClef->GetClefType(), CLEF_BASS);
}

class ScoreContextSymbolsOnTablature : public ScoreContextSymbols
{
protected:
    // This value sends the document builder through its Tablature call instead of an ordinary clef
    // for the upper staff.
    ScoreContextSymbolsOnTablature() : ScoreContextSymbols(CLEF_TABULATURE) {}
};

TEST_F(ScoreContextSymbolsOnTablature, KeysAreRefused)
{
    // The same click and command add a key in the treble fixture, so the refusal comes from the
    // staff and not from the position.
    ExpectNoStep([&] { m_context.InsertKeySignature(XAt(1, 16384), 16484, false); }, "key");
}

} // namespace
} // namespace vq::test
