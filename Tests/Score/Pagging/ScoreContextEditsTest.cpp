// The controller's stem, articulation and deletion edits, its structure edits and its expression
// and chord edits on a laid-out score with an undo history: each command leaves one step under
// its name (the operator's steps recorded as a log with their nesting), undo and redo give the
// bytes back, refusals and cancelled dialogs leave nothing.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Clipboard.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/NewPartChoice.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Spans/OssiaChunkData.h"
#include "Support/DravikFace.h"
#include "Support/OperationTestDocument.h"
#include "Support/OperatorStepLog.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// The three heights lie four steps apart, and a step is half a line distance: 0x88000 is the
// bottom line, 0x88004 the middle and 0x88008 the top. ClickPoint and the note tables rely on this
// spacing.
constexpr uint32_t kMiddle = 0x88004;
constexpr uint32_t kTop = 0x88008;
constexpr uint32_t kBottom = 0x88000;
constexpr ZAZ_DURATION kQuarter = CDurationChunk::kQuarter;
// Duration codes grow as the notes get shorter, so this is one more than the quarter's code.
constexpr ZAZ_DURATION kEighth = 5;
constexpr double kZoom = 10.0;
// TheArticulationTableGivesKindAndByte ties these ids to their slots in a stem's articulation:
// staccato is byte 0, accent byte 1 and tenuto byte 4. The assertions on single bytes further down
// depend on those numbers.
constexpr unsigned int kCmdStaccato = 16434;
constexpr unsigned int kCmdAccent = 16437;
constexpr unsigned int kCmdTenuto = 16435;

// Takes the application's place as the owner of the properties while it lives. The constructor
// remembers the owner it found and the destructor puts it back, so nested instances must end in
// the reverse order of their creation.
class EditSettings : public IPropertiesOwner
{
public:
    EditSettings()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropPrintColors, false, false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, true);
        // The old owner has to be read before the next line overwrites it. In the other order the
        // object would remember itself, and the destructor would leave a pointer to a dead object
        // behind.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~EditSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// The view's side of the edits: scripted dialogs, the messages shown and a clipboard.
class EditView : public ContextCanvasView
{
public:
    int RunNewPartDialog(CScore*, NewPartChoice& choice) override
    {
        ++m_nPartDialogs;
        // Without a scripted answer the controller's own choice stays as it was, so a test can
        // cancel the dialog without preparing any setup.
        if (m_partAnswer.has_value())
            choice = *m_partAnswer;
        return m_nPartResult;
    }
    int RunExpressionDialog(std::string& strText) override
    {
        // The incoming text is recorded before the answer replaces it, which lets a test see what
        // the controller offered the user to edit.
        m_expressionShown.push_back(strText);
        strText = m_strExpression;
        return m_nExpressionResult;
    }
    int RunGuitarChordDialog(const CGuitarChordChunk* pChord, CGuitarChunkData& data, int& nSetting) override
    {
        // Just the presence of a chord is kept. The answer is written out even when the result is
        // a cancel, so a cancelled test also shows that the controller drops data the dialog has
        // filled in.
        m_bChordGiven = pChord != nullptr;
        data = m_chord;
        nSetting = m_nChordSetting;
        return m_nChordResult;
    }
    void ShowMessage(unsigned int nID, uint32_t nStyle) override { m_messages.push_back({nID, nStyle}); }
    CClipboard* GetClipboard() override { return &m_clipboard; }
    void RecalculateTexts() override { ++m_nTextPasses; }

    // In these scripts 2 stands for a cancelled dialog and 1 for an accepted one. All three
    // dialogs start at 2, so one that a test did not script changes nothing.
    int m_nPartResult = 2;
    std::optional<NewPartChoice> m_partAnswer;
    int m_nPartDialogs = 0;
    std::string m_strExpression;
    int m_nExpressionResult = 2;
    std::vector<std::string> m_expressionShown;
    CGuitarChunkData m_chord;
    int m_nChordSetting = 0;
    int m_nChordResult = 2;
    bool m_bChordGiven = false;
    // Pairs of message id and style, in the order shown.
    std::vector<std::pair<unsigned int, uint32_t>> m_messages;
    CClipboard m_clipboard;
    int m_nTextPasses = 0;
};

// One staff over four wide measures on one line: a two-note quarter chord with two eighths,
// a quarter on the middle line, a quarter with six dots, and an empty measure.
struct EditDocument
{
    explicit EditDocument(int nParts = 1)
    {
        // The parts are alike, so a test on several parts can use the same columns and stem
        // indexes in whichever part it is on.
        for (int part = 0; part < nParts; ++part) {
            auto& grid = doc.Builder().AddPart(1, 4, "Edits");
            for (int i = 0; i < 4; ++i)
                grid.Width(i, 15000);
            grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
            // Positions inside a measure run from 0 to 32768 whatever its width. In this 4/4 bar a
            // quarter takes 8192 and an eighth 4096, which puts the eighths at 8192 and 12288.
            grid.Chord(0, 0, 0, 0, kQuarter, 0, {kBottom, kMiddle});
            grid.Chord(0, 0, 8192, 0, kEighth, 0, {kMiddle});
            grid.Chord(0, 0, 12288, 0, kEighth, 0, {kTop});
            grid.Chord(0, 1, 16384, 0, kQuarter, 0, {kMiddle});
            // Six dots are the most a stem takes, so this note is ready for the refusal of a
            // seventh.
            grid.Chord(0, 2, 16384, 0, kQuarter, 6, {kMiddle});
            // The four widths add up to 60000 against a page 77724 wide, which is why the measures
            // share one line. XAt and the line-wide commands need them there.
            doc.Builder().PageTemplate(part, 77724, 100584);
        }
        doc.Builder().Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        doc.Finish().RearrangePages(nullptr);
    }
    PlacedOperationTestDocument doc;
};

// Shared ground for the controller tests. SetUp brings the context to a valid, painted state with
// a current staff, and a test then wraps a command in ExpectOneStep or ExpectNoStep. The members
// are public because the case tables reach them through a ScoreContextEdits reference, and a test
// class derived from it could not reach protected members that way.
class ScoreContextEditsBase : public ::testing::Test
{
public:
    explicit ScoreContextEditsBase(int nParts) : m_edits(nParts) {}

    void SetUp() override
    {
        LoadDravikFace();
        // With no palette flags there are no automatic beams and no automatic spacing, so a step's
        // bytes come from the command itself. RefusalsLeaveNoStep switches both on for a while.
        ScopedPalettes::Palettes().m_nFlags = 0;
        m_context.SetZoom(kZoom);
        // Validation comes first, as the paint draws the layout it produces. A fatal failure here
        // keeps the test body from running, so the tests may use the current staff without testing
        // it for null.
        ASSERT_TRUE(m_context.Validate_Correct());
        PaintOnce(m_context);
        ASSERT_NE(m_context.GetCurrentStaff(), nullptr);
    }

    CMeasure* Measure(int nColumn, int nPart = 0) { return m_doc.Measure(0, nColumn, nPart); }
    // Lists the stems in the order of the measure's chunks and, within an event, by voice. Empty
    // voices and rests fail the cast and are left out. For column 0 this gives the two-note chord
    // at index 0 and the eighths at 1 and 2.
    std::vector<CStemChunk*> Stems(int nColumn)
    {
        std::vector<CStemChunk*> stems;
        for (CMeasureChunk* pChunk : Measure(nColumn)->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
                for (int voice = 0; voice < CVerticalEventChunk::kVoices; ++voice) {
                    if (auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(voice)))
                        stems.push_back(pStem);
                }
            }
        }
        return stems;
    }
    // The bounds-checked access throws when an edit has left fewer stems than a test expects,
    // instead of handing out a wild pointer.
    CStemChunk* Stem(int nColumn, size_t nIndex = 0) { return Stems(nColumn).at(nIndex); }
    // The page-frame x of a logical position of a measure of the current line staff.
    int XAt(int nColumn, int32_t nPosition)
    {
        const CZAZStaff* pStaff = m_context.GetCurrentStaff();
        // The sum runs from the staff's left edge over the full widths of the measures before the
        // wanted one. The column is therefore an index on the current line.
        int64_t x = pStaff->GetStaffRect().left;
        for (int i = 0; i < nColumn; ++i)
            x += pStaff->GetMeasures()[static_cast<size_t>(i)]->GetCurrentWidth();
        const CMeasure* pMeasure = pStaff->GetMeasures()[static_cast<size_t>(nColumn)];
        // Logical position 0 lies behind the begin zone, so that zone's width is added before the
        // scaled position.
        x += pMeasure->GetCurrentBeginZoneWidth();
        // The scaling rounds up: position 1 in an inside 1000 wide gives (1000 + 32767) / 32768 =
        // 1, not 0. The 64-bit product matters from a width of 65536 on, where position 32768
        // would overflow 32 bits.
        x += (int64_t{nPosition} * pMeasure->GetCurrentInsideWidth() + 32767) / 32768;
        return static_cast<int>(x);
    }
    // The content point of a page-frame x on the middle line of a line staff.
    CPoint ClickPoint(CZAZStaff* pStaff, int nPageX)
    {
        // The drawing context answers for its current staff, so the staff and its drawing position
        // have to be set before the origin and the pitch height are read below.
        CScoreDC& dc = m_context.GetDC();
        dc.SetCurrentStaff(pStaff);
        dc.SetupDrawingPositionForStaff();
        const int nScoreX = dc.GetStaffOriginX() + nPageX - pStaff->GetStaffRect().left;
        // At zoom 10 a score distance of 20005 becomes 2000.5 and is cut to 2000. The extra 1
        // makes up for the cut, so that the point does not fall left of the place asked for.
        return CPoint(static_cast<int>(nScoreX * kZoom / 100.0) + 1, dc.GetScaledPosForPitch(kMiddle));
    }
    // Needs at least one step in the history.
    uint32_t LastStepName() { return m_doc.UndoManager().GetLastOperation()->GetNameID(); }
    int32_t Steps() { return m_doc.UndoManager().GetUndoStackLength(); }

    // Runs the command: the operator's steps are the log, one step more is in the history, and
    // undo and redo give the bytes before and after it, twice.
    void ExpectOneStep(const std::function<void()>& command, const std::string& expectedLog, const std::string& label)
    {
        SCOPED_TRACE(label);
        const Bytes before = m_doc.Save();
        const int32_t steps = Steps();
        // Taking the log empties it. The result is thrown away so that steps of earlier commands
        // do not show up in the comparison below.
        m_log.Take();
        command();
        EXPECT_EQ(m_log.Take(), expectedLog);
        // Depth 0 means that each operation the command began was also finished. One left open
        // would swallow the next command's step.
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
        // This stops the helper at once, since with a wrong count the undo below would take back
        // some other step.
        ASSERT_EQ(Steps(), steps + 1);
        const Bytes after = m_doc.Save();
        EXPECT_NE(after, before);
        // The second round shows that redo leaves the history fit to undo again. The loop ends on
        // a redo, so the command's result is still in the score on return, and callers that want
        // the old state must undo once themselves.
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(m_doc.UndoManager().Undo());
            EXPECT_EQ(m_doc.Save(), before) << "undo, round " << round;
            ASSERT_TRUE(m_doc.UndoManager().Redo());
            EXPECT_EQ(m_doc.Save(), after) << "redo, round " << round;
        }
    }
    // Compares the length of the history and the saved bytes but not the step log. A command may
    // therefore open a step and drop it again and still pass, as FlipStems does in
    // RefusalsLeaveNoStep.
    void ExpectNoStep(const std::function<void()>& command, const std::string& label)
    {
        SCOPED_TRACE(label);
        const Bytes before = m_doc.Save();
        const int32_t steps = Steps();
        command();
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(m_doc.Save(), before);
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
    }
    // Brings layout, context and painted areas up to date after an edit or an undo. Tests that
    // need staves of the page fetch them again after this call.
    void Relayout()
    {
        m_doc.Builder().Score().RearrangePages(nullptr);
        m_context.Validate_Correct();
        PaintOnce(m_context);
    }

    EditSettings m_settings;
    ScopedPalettes m_palettes;
    // The bulk deletion of articulations and the removal of a staff nest inside other commands.
    OperatorStepLog m_log{{44199, 44004}};
    // Declaration order matters from here on: m_doc refers into m_edits, and m_context is given
    // pointers to the document and the view. Being last, the context is built after them and
    // destroyed before them.
    EditDocument m_edits;
    OperationTestDocument& m_doc = m_edits.doc;
    EditView m_view;
    CScoreContext m_context{&m_doc.Builder().Score(), &m_doc.Operator(), &m_view};
};

class ScoreContextEdits : public ScoreContextEditsBase
{
protected:
    ScoreContextEdits() : ScoreContextEditsBase(1) {}
};

TEST_F(ScoreContextEdits, EveryCommandIsOneStepUnderItsName)
{
    struct Case
    {
        const char* label;
        std::function<void(ScoreContextEdits&)> prepare;
        std::function<void(ScoreContextEdits&)> command;
        const char* log;
    };
    // Pairs are a column and an index into Stems. The list is captured by value, because the
    // returned function runs long after the braces in the table are gone; the eighths are {0, 1}
    // and {0, 2}, behind the chord at {0, 0}.
    const auto select = [](std::vector<std::pair<int, size_t>> stems) {
        return [stems](ScoreContextEdits& t) {
            for (auto [column, index] : stems)
                t.Stem(column, index)->Select();
        };
    };
    const auto nothing = [](ScoreContextEdits&) {};
    const Case cases[] = {
        {"beam the two eighths", select({{0, 1}, {0, 2}}), [](auto& t) { t.m_context.BeamNotes(); }, "44016()"},
        {"flip a selected stem", select({{1, 0}}), [](auto& t) { EXPECT_TRUE(t.m_context.FlipStems()); }, "44092()"},
        {"half-beam direction", select({{0, 1}, {0, 2}}), [](auto& t) { t.m_context.HalfBeamDirection(); }, "44197()"},
        {"delete the selection", select({{1, 0}}), [](auto& t) { t.m_context.DeleteSelected(); }, "44043()"},
        {"accent on one stem", nothing, [](auto& t) { t.m_context.AddStemArticulation(t.Stem(1), kCmdAccent, false); },
         "44041()"},
        {"fermata below", nothing, [](auto& t) { t.m_context.AddFermata(t.Stem(1), true); }, "44162()"},
        {"one dot more", nothing, [](auto& t) { t.m_context.ChangeNumDots(t.Stem(1), 1); }, "44085()"},
        {"a sharp", nothing, [](auto& t) { t.m_context.ChangeAccidental(t.Stem(1)->GetFirstNote(), 1); }, "44046()"},
    };
    for (const Case& c : cases) {
        c.prepare(*this);
        ExpectOneStep([&] { c.command(*this); }, c.log, c.label);
        // ExpectOneStep ends with the edit redone, so it is undone here. The selection is cleared
        // separately and the layout renewed, which lets the next row start from the same score.
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        m_doc.Part(0)->ClearSelection();
        Relayout();
    }
}

TEST_F(ScoreContextEdits, SplittingAndSwappingAreOneStepOrNone)
{
    // Index 0 is the chord at the start of the bar. Splitting it turns the three stems of the
    // column into four.
    Stem(0)->Select();
    // The lower note moves to a stem of its own; undo gives the chord back whole.
    ExpectOneStep([&] { m_context.SplitVoices(); }, "44099()", "split the two-note chord");
    EXPECT_EQ(LastStepName(), 44099u);
    EXPECT_EQ(Stems(0).size(), 4u);
    EXPECT_EQ(m_context.GetSelection(), nullptr) << "the selection goes";
    // A lone stem has no other voice to swap with: nothing changes and no step is left.
    Stem(1)->Select();
    ExpectNoStep([&] { m_context.SwapStems(); }, "swap");
}

TEST_F(ScoreContextEdits, ArticulationsComeAndGoByTheirByte)
{
    CStemChunk* pStem = Stem(1);
    m_context.AddStemArticulation(pStem, kCmdAccent, false);
    // The last argument chooses the side and shows in the sign of the byte: false gives -1, above
    // the note, and true gives 1, below it.
    m_context.AddStemArticulation(pStem, kCmdTenuto, true);
    EXPECT_EQ(pStem->GetArticulation().bytes[1], -1) << "an accent above";
    EXPECT_EQ(pStem->GetArticulation().bytes[4], 1) << "a tenuto below";
    // An unselected stem loses only the kind of the command.
    ExpectOneStep([&] { m_context.DelStemArticulation(pStem, kCmdAccent); }, "44042()", "one kind");
    EXPECT_EQ(pStem->GetArticulation().bytes[1], 0);
    EXPECT_EQ(pStem->GetArticulation().bytes[4], 1);

    // A selected stem stands for the selection: every articulation of every selected stem goes,
    // whatever the command, in one step with the bulk deletion nested.
    CStemChunk* pOther = Stem(0);
    // Two stems with different articulations are needed: the first has a tenuto left, this one an
    // accent. Neither carries the staccato named in the command, so both being bare afterwards
    // shows that the command's kind was not looked at.
    m_context.AddStemArticulation(pOther, kCmdAccent, false);
    pStem->Select();
    pOther->Select();
    ExpectOneStep([&] { m_context.DelStemArticulation(pStem, kCmdStaccato); }, "44042(44199())", "selected");
    for (CStemChunk* p : {pStem, pOther})
        EXPECT_EQ(p->GetArticulation().bytes, CStemArticulation().bytes);
}

TEST_F(ScoreContextEdits, AnArticulationOnASelectedStemGoesToEverySelectedStem)
{
    Stem(0)->Select();
    Stem(1)->Select();
    ExpectOneStep([&] { m_context.AddStemArticulation(Stem(1), kCmdStaccato, true); }, "44041()", "selected");
    EXPECT_EQ(Stem(0)->GetArticulation().bytes[0], 1);
    EXPECT_EQ(Stem(1)->GetArticulation().bytes[0], 1);
    EXPECT_EQ(Stem(2, 0)->GetArticulation().bytes[0], 0) << "an unselected stem keeps none";
}

TEST_F(ScoreContextEdits, TheArticulationTableGivesKindAndByte)
{
    struct Case
    {
        unsigned int nCommand;
        int nKind;
        int nByte;
    };
    // Some slots serve two commands: 16443 and 16446 share byte 7, 16549 and 16550 byte 8, 16517
    // and 16516 byte 9, and just the kind tells them apart. An unknown command gives kind 1 with
    // byte -1. Kind 1 is the staccato's as well, so it is the byte that shows that nothing was
    // found.
    const Case cases[] = {
        {16434, 1, 0},  {16435, 2, 4},  {16437, 3, 1},  {16438, 4, 2},  {16443, 5, 7},
        {16446, 8, 7},  {16549, 9, 8},  {16550, 10, 8}, {16517, 11, 9}, {16516, 12, 9},
        {16548, 13, 3}, {16441, 14, 5}, {16442, 15, 6}, {16436, 1, -1}, {0, 1, -1},
    };
    for (const Case& c : cases) {
        const auto found = CScoreContext::ArticulationForCommand(c.nCommand);
        EXPECT_EQ(found.nKind, c.nKind) << c.nCommand;
        EXPECT_EQ(found.nByte, c.nByte) << c.nCommand;
    }
}

// A bar whose notes are all deleted shows a whole-measure rest, in the deletion's one step; a
// bar the deletion did not reach, with a note or empty, gets none.
TEST_F(ScoreContextEdits, DeletingEveryNoteOfABarLeavesAWholeRest)
{
    // Three bars are compared: every stem of the first two is selected, the third keeps its note,
    // and the fourth has no event before or after.
    for (CStemChunk* pStem : Stems(0))
        pStem->Select();
    Stem(1)->Select();
    ASSERT_FALSE(Measure(3)->GetFirstChunk(CVerticalEventChunk::kTag));
    ExpectOneStep([&] { m_context.DeleteSelected(); }, "44043()", "delete");
    EXPECT_TRUE(Stems(0).empty());
    ASSERT_NE(Measure(0)->GetFullRest(), nullptr);
    // The rest stands at half of 32768, the middle of the bar.
    EXPECT_EQ(Measure(0)->GetFullRest()->GetVE()->GetLogicalPos(), 16384);
    ASSERT_NE(Measure(1)->GetFullRest(), nullptr);
    EXPECT_EQ(Stems(2).size(), 1u);
    EXPECT_EQ(Measure(2)->GetFullRest(), nullptr);
    EXPECT_FALSE(Measure(3)->GetFirstChunk(CVerticalEventChunk::kTag));
}

TEST_F(ScoreContextEdits, DeletingArticulationsKeepsTheSelection)
{
    m_context.AddStemArticulation(Stem(1), kCmdAccent, false);
    Stem(1)->Select();
    // Called directly, the bulk deletion is the outermost step. DelStemArticulation on a selected
    // stem nests the same 44199 inside its own 44042.
    ExpectOneStep([&] { m_context.DeleteSelectedArticulations(); }, "44199()", "bulk");
    EXPECT_TRUE(Stem(1)->IsSelected());
}

TEST_F(ScoreContextEdits, RefusalsLeaveNoStep)
{
    const Bytes before = m_doc.Save();
    m_context.ChangeNumDots(Stem(2), 1);
    EXPECT_EQ(Stem(2)->GetNumDots(), 6) << "dots stop at six";
    EXPECT_EQ(m_doc.Save(), before);
    // Held at six (or at none), the count leaves no step, with automatic beams and spacing on
    // as well.
    for (const uint64_t flags : {uint64_t{0}, CEMFPalettes::kFlagAutoBeams | CEMFPalettes::kFlagAutoPunctuation}) {
        ScopedPalettes::Palettes().m_nFlags = flags;
        ExpectNoStep([&] { m_context.ChangeNumDots(Stem(2), 1); }, "a seventh dot");
        ExpectNoStep([&] { m_context.ChangeNumDots(Stem(1), -1); }, "below none");
    }
    ScopedPalettes::Palettes().m_nFlags = 0;
    // Empties the log of the dot commands, so that the check after the flip sees the flip alone.
    m_log.Take();
    ExpectNoStep([&] { EXPECT_FALSE(m_context.FlipStems()); }, "flip without a selected stem");
    EXPECT_EQ(m_log.Take(), "44092()") << "the empty step is opened and dropped";
    // With nothing selected, cutting and copying also leave the clipboard empty, which the last
    // line of the test confirms.
    ExpectNoStep([&] { m_context.Cut(); }, "cut");
    ExpectNoStep([&] { m_context.CopySelection(); }, "copy");
    EXPECT_TRUE(m_view.m_clipboard.IsEmpty());
}

TEST_F(ScoreContextEdits, FermataAboveBelowAndGone)
{
    m_context.AddFermata(Stem(1), false);
    // The sign runs opposite to that of the other articulations: 1 is above and -1 below, while 0
    // means no fermata.
    EXPECT_EQ(Stem(1)->GetFermata(), 1);
    m_context.AddFermata(Stem(1), true);
    EXPECT_EQ(Stem(1)->GetFermata(), -1);
    ExpectOneStep([&] { m_context.DelFermata(Stem(1)); }, "44161()", "delete");
    EXPECT_EQ(Stem(1)->GetFermata(), 0);
}

TEST_F(ScoreContextEdits, APasteOnTheLastBarlineInsertsAfterTheLastSystem)
{
    CPart* pPart = m_doc.Part(0);
    Measure(1)->SelectMeasure();
    // The selected symbols have to be marked for copying before the clipboard collects them.
    ASSERT_TRUE(CClipboard::SelectedToCopy(pPart));
    m_view.m_clipboard.Copy(pPart, true, false);
    ASSERT_FALSE(m_view.m_clipboard.IsEmpty());
    m_doc.Part(0)->ClearSelection();
    CSystemManager* pManager = m_doc.Manager();
    // Systems are counted like the measure columns, so 3 is the last of four. Its end barline has
    // no system on its right, which is the case under test.
    CBarlineChunk* pLast = pManager->GetSystemRef(3)->GetEndBarline();
    ASSERT_EQ(pLast->GetRightSystem(), nullptr);
    const Bytes before = m_doc.Save();
    m_context.Paste(pLast, false);
    ASSERT_EQ(pManager->GetNumOfSystems(), 5u);
    // Column 4 holds the single quarter copied from column 1, and column 3 is still the empty bar.
    EXPECT_EQ(Stems(4).size(), 1u) << "the copied bar follows the last one";
    EXPECT_EQ(Stems(3).size(), 0u);
    EXPECT_EQ(m_view.m_nTextPasses, 1);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Save(), before);

    // In print preview nothing is pasted.
    m_view.m_bPreview = true;
    ExpectNoStep([&] { m_context.Paste(pLast, false); }, "preview");
}

TEST_F(ScoreContextEdits, SystemsAreInsertedAroundTheLineAndTheLastOneIsOnlyEmptied)
{
    const size_t nSystems = m_doc.Manager()->GetNumOfSystems();
    ExpectOneStep([&] { m_context.InsertSystemBelow(); }, "44001()", "below");
    EXPECT_EQ(m_doc.Manager()->GetNumOfSystems(), nSystems + 1);
    // The line holds columns 0 to 3, so a system put below it gets index 4. One put above takes
    // index 0 and moves the others up by one.
    EXPECT_EQ(Stems(4).size(), 0u) << "the new system follows the line";
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    Relayout();
    // The step above was undone and the page laid out again first, so both insertions start from
    // the same four systems.
    ExpectOneStep([&] { m_context.InsertSystemAbove(); }, "44002()", "above");
    EXPECT_EQ(Stems(0).size(), 0u) << "the new system starts the line";
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    Relayout();

    // The whole line goes but for the last system of the part, which is emptied.
    ExpectOneStep([&] { m_context.RemoveSystem(); }, "44003()", "remove the line");
    // All four systems stood on the current line. Three are removed and the fourth stays without
    // notes, since the part keeps at least one.
    ASSERT_EQ(m_doc.Manager()->GetNumOfSystems(), 1u);
    EXPECT_TRUE(Stems(0).empty());
}

TEST_F(ScoreContextEdits, StavesComeAndGoOnTheCurrentLine)
{
    EXPECT_FALSE(m_context.CanRemoveStaff()) << "one staff";
    ExpectOneStep([&] { m_context.InsertStaffBelow(); }, "44006()", "below");
    ASSERT_EQ(m_doc.Manager()->GetNumOfStaffs(), 2);
    Relayout();
    EXPECT_TRUE(m_context.CanRemoveStaff());
    ExpectOneStep([&] { m_context.RemoveStaff(); }, "44004()", "remove");
    Relayout();
    EXPECT_EQ(m_context.GetCurrentSystem()->GetStaves().size(), 1u) << "the line shows one staff again";
    EXPECT_FALSE(m_context.CanRemoveStaff());
    // Two undos are needed, because the insertion and the removal both remain applied after their
    // checks. They bring back the single staff for the insertion above.
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    Relayout();
    ExpectOneStep([&] { m_context.InsertStaffAbove(); }, "44005()", "above");
    // The first index is the staff row and the second the column. The notes of row 0 are now found
    // in row 1.
    EXPECT_EQ(m_doc.FirstStem(0, 1), nullptr) << "the new staff is empty";
    EXPECT_NE(m_doc.FirstStem(1, 1), nullptr) << "the old staff moved down";
}

TEST_F(ScoreContextEdits, AnOssiaCoversTheMeasureUnderThePointAndItsLastSpanTakesItAway)
{
    CZAZStaff* pStaff = m_context.GetCurrentStaff();
    // The middle of the second measure, well away from both barlines, so the covered measure must
    // be column 1.
    const CPoint point = ClickPoint(pStaff, XAt(1, 16384));
    ExpectOneStep([&] { m_context.InsertOssia(point, true); }, "44137()", "above");
    CSystemManager* pManager = m_doc.Manager();
    ASSERT_EQ(pManager->GetNumOfStaffs(), 2);
    // An ossia above takes row 0 and pushes the original staff to row 1.
    CStaff* pOssia = pManager->GetStaffRef(0);
    EXPECT_EQ(pOssia->GetStaffType(), STAFF_OSSIA_ABOVE);
    ASSERT_EQ(pOssia->GetLongSymbols().size(), 1u);
    EXPECT_NE(dynamic_cast<COssiaChunkData*>(pOssia->GetLongSymbols().front()), nullptr);
    EXPECT_TRUE(pOssia->GetMeasureRef(1)->IsShown());
    EXPECT_FALSE(pOssia->GetMeasureRef(0)->IsShown()) << "only the measure under the point";

    // Removing the only span removes the staff with it, in the one step.
    Relayout();
    // This is looked up after the new layout, because the ossia's line staff exists on the page
    // from then on. As the upper staff it comes first in the system.
    CZAZStaff* pOssiaLine = m_context.GetCurrentPage()->GetSystems().front()->GetStaves().front();
    ASSERT_TRUE(pOssiaLine->IsOssia());
    const CPoint onOssia = ClickPoint(pOssiaLine, XAt(1, 16384));
    EXPECT_TRUE((m_context.RemoveOssia(CPoint(-1000, -1000)), true));
    // The log shows the staff's removal, 44004, nested inside 44139, so one undo brings back the
    // span and the staff together.
    ExpectOneStep([&] { m_context.RemoveOssia(onOssia); }, "44139(44004())", "remove");
    EXPECT_EQ(pManager->GetNumOfStaffs(), 1);
}

TEST_F(ScoreContextEdits, AnOssiaAboveABottomOssiaIsABottomOssia)
{
    CZAZStaff* pStaff = m_context.GetCurrentStaff();
    m_context.InsertOssia(ClickPoint(pStaff, XAt(1, 16384)), false);
    CSystemManager* pManager = m_doc.Manager();
    ASSERT_EQ(pManager->GetNumOfStaffs(), 2);
    ASSERT_EQ(pManager->GetStaffRef(1)->GetStaffType(), STAFF_OSSIA_BELOW);
    Relayout();
    // The ossia lies below the original staff, so it is the last one of the system.
    CZAZStaff* pBottom = m_context.GetCurrentPage()->GetSystems().front()->GetStaves().back();
    ASSERT_TRUE(pBottom->IsOssia());
    // The call asks for an ossia above, yet the staff under the point is itself a bottom ossia,
    // and the new one takes that type. Rows 1 and 2 then both lie below the original staff in row
    // 0.
    ExpectOneStep([&] { m_context.InsertOssia(ClickPoint(pBottom, XAt(2, 16384)), true); }, "44137()", "above it");
    ASSERT_EQ(pManager->GetNumOfStaffs(), 3);
    for (int row = 1; row < 3; ++row)
        EXPECT_EQ(pManager->GetStaffRef(row)->GetStaffType(), STAFF_OSSIA_BELOW) << row;
}

TEST_F(ScoreContextEdits, InsertOssiaOutsideEveryMeasureDoesNothing)
{
    ExpectNoStep([&] { m_context.InsertOssia(CPoint(-5000, -5000), true); }, "far away");
}

TEST_F(ScoreContextEdits, AnExpressionTakesItsPlaceFromTheInsideOfTheMeasure)
{
    m_view.m_strExpression = "dolce";
    m_view.m_nExpressionResult = 1;
    struct Case
    {
        const char* label;
        int32_t nPosition;
    };
    // The two ends of the inside are the limits of the logical range. A position counted from the
    // measure's outer edge instead would miss them by the width of the begin zone.
    for (const Case& c : {Case{"left edge", 0}, Case{"right edge", 32768}}) {
        const int x = XAt(3, c.nPosition);
        ExpectOneStep([&] { m_context.InsertExpression(x, 0, nullptr); }, "44189()", c.label);
        auto* pExpression = m_doc.Find<CExpressionChunk>(Measure(3));
        ASSERT_NE(pExpression, nullptr);
        // Going from the logical position to a whole x and back loses a little, hence the
        // tolerance of 2.
        EXPECT_NEAR(pExpression->GetLogicalPos(), c.nPosition, 2) << c.label;
        EXPECT_STREQ(pExpression->GetUncommonName().GetString(), "dolce");
        // Removes the expression again, so that the search in the next round can find the new one
        // alone.
        ASSERT_TRUE(m_doc.UndoManager().Undo());
    }
    // An existing expression is changed in its own measure, its text shown to the user first.
    const int x = XAt(3, 16384);
    m_context.InsertExpression(x, 0, nullptr);
    auto* pExpression = m_doc.Find<CExpressionChunk>(Measure(3));
    ASSERT_NE(pExpression, nullptr);
    m_view.m_strExpression = "con brio";
    // The x passed here is 0, far from column 3. The expression stays in its measure all the same,
    // because an existing chunk brings its own place.
    ExpectOneStep([&] { m_context.InsertExpression(0, 0, pExpression); }, "44190()", "change");
    EXPECT_EQ(m_view.m_expressionShown.back(), "dolce");
    EXPECT_STREQ(pExpression->GetUncommonName().GetString(), "con brio");

    // The dialog is still accepted at this point, so it is the empty text alone that prevents the
    // step. The case after it has a text and a cancel.
    m_view.m_strExpression.clear();
    ExpectNoStep([&] { m_context.InsertExpression(x, 0, nullptr); }, "empty text");
    m_view.m_strExpression = "piu mosso";
    m_view.m_nExpressionResult = 2;
    ExpectNoStep([&] { m_context.InsertExpression(x, 0, nullptr); }, "cancelled");
}

// The tempo controller lane works inside the step of its drag: one step around each call here.
TEST_F(ScoreContextEdits, RubatoPointsOfTheTempoLane)
{
    constexpr uint32_t kDragStep = 44090;
    // Wraps an edit in the step a drag would hold open. The edit is copied into the returned
    // function, which outlives the temporary it is made from. If the edit changes nothing, the
    // empty step is dropped on finishing and the history stays as long as it was.
    const auto inDrag = [&](const std::function<void()>& edit) {
        return [&, edit] {
            m_doc.Operator().BeginOperation(kDragStep);
            edit();
            m_doc.Operator().FinishOperation();
        };
    };
    const auto points = [&](int nColumn) {
        std::vector<CTempoRubatoChunk*> found;
        for (CMeasureChunk* pChunk : Measure(nColumn)->GetChunks())
            if (auto* pPoint = dynamic_cast<CTempoRubatoChunk*>(pChunk))
                found.push_back(pPoint);
        return found;
    };
    // Heights outside the lane and the measure's edges make no point.
    struct Refusal
    {
        const char* label;
        int32_t nPosition;
        int nHeight;
    };
    // The lane reaches from 0x7FF900 to 0x800F00. The first two rows lie one below and one above
    // it, and the last two have a height inside but stand on the edges 0 and 32768.
    for (const Refusal& r : {Refusal{"below the lane", 16384, 0x7FF8FF}, Refusal{"above the lane", 16384, 0x800F01},
                             Refusal{"left edge", 0, 0x800000}, Refusal{"right edge", 32768, 0x800000}}) {
        const int x = XAt(3, r.nPosition);
        ExpectNoStep(inDrag([&, x, r] { m_context.InsertTempoRubatoForTempoController(x, r.nHeight); }), r.label);
    }
    // Staff selector bits of the height are ignored.
    const int x = XAt(3, 16384);
    ExpectOneStep(inDrag([&] { m_context.InsertTempoRubatoForTempoController(x, 0x800F00 | 0x20000000); }), "44090()",
                  "a point");
    ASSERT_EQ(points(3).size(), 1u);
    EXPECT_NEAR(points(3)[0]->GetLogicalPos(), 16384, 2);
    EXPECT_TRUE(points(3)[0]->IsHidden());
    int32_t nValue = 0;
    points(3)[0]->GetData(nValue);
    // 0x800F00 is the top of the lane and gives the greatest value, although the bit 0x20000000
    // was set in the height.
    EXPECT_EQ(nValue, CTempoRubatoChunk::kMaxPermill);

    // Between two places on the line, one point per vertical event replaces the points there;
    // the range reads either way round.
    const CZAZStaff* pStaff = m_context.GetCurrentStaff();
    // The range ends behind the second measure, so it takes in three events of column 0 and one of
    // column 1. The point already set in column 3 lies outside.
    const int nEnd = pStaff->GetMeasures()[0]->GetCurrentWidth() + pStaff->GetMeasures()[1]->GetCurrentWidth();
    bool bChanged = false;
    ExpectOneStep(inDrag([&] { bChanged = m_context.UpdateTempoRubatoForTempoController(-1, 0x7FF900, nEnd); }),
                  "44090()", "points for the events");
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(points(0).size(), 3u);
    EXPECT_EQ(points(1).size(), 1u);
    // The start lies right of the end here. The count stays at three per the first bar, now with
    // the value of the lane's top, so the former points were replaced and not added to.
    ExpectOneStep(inDrag([&] { bChanged = m_context.UpdateTempoRubatoForTempoController(nEnd, 0x800F00, -1); }),
                  "44090()", "replaced");
    ASSERT_EQ(points(0).size(), 3u);
    for (CTempoRubatoChunk* pPoint : points(0)) {
        pPoint->GetData(nValue);
        EXPECT_EQ(nValue, CTempoRubatoChunk::kMaxPermill);
        EXPECT_TRUE(pPoint->IsHidden());
    }
    EXPECT_EQ(points(3).size(), 1u) << "outside the range";
    // Start and end are equal, so no event lies between them. The call reports no change and the
    // drag's step is dropped.
    ExpectNoStep(inDrag([&] { bChanged = m_context.UpdateTempoRubatoForTempoController(nEnd, 0x800000, nEnd); }),
                 "an empty range");
    EXPECT_FALSE(bChanged);
}

TEST_F(ScoreContextEdits, AGuitarChordTakesTheDialogsChordAndTheHiddenFlag)
{
    CGuitarChunkData first;
    first.root = 3;
    // The chord is put in directly, without a step, so the history does not contain it and the
    // first step to appear belongs to the change.
    auto* pChord = new CGuitarChordChunk(m_doc.Operator().GetNewID());
    pChord->SetDataDirect(first);
    pChord->SetLogicalPos(8192);
    Measure(3)->InsertChunk(pChord);
    Relayout();

    m_view.m_chord.root = 5;
    m_view.m_nChordSetting = 2;
    // The scripted chord already differs from the one in the score. A cancel must drop it, and the
    // same answer with result 1 is then taken over.
    m_view.m_nChordResult = 2;
    ExpectNoStep([&] { m_context.ChangeGuitarChord(pChord, 0, true, true); }, "cancelled");
    m_view.m_nChordResult = 1;
    ExpectOneStep([&] { m_context.ChangeGuitarChord(pChord, 0, true, true); }, "44066()", "changed");
    EXPECT_TRUE(m_view.m_bChordGiven);
    EXPECT_EQ(pChord->GetData().root, 5);
    EXPECT_EQ(pChord->GetDisplayMode(), 2);
    EXPECT_TRUE(pChord->IsHidden());
}

TEST_F(ScoreContextEdits, AutoBeamsWithoutSelectedMeasuresAskForSelectAll)
{
    for (const bool bSpace : {false, true}) {
        SCOPED_TRACE(bSpace ? "spacing" : "beams");
        m_view.m_messages.clear();
        m_log.Take();
        ExpectNoStep(
            [&] {
                if (bSpace)
                    m_context.ApplyAutoSpaceToSelectedMeasures();
                else
                    m_context.ApplyAutoBeamsToSelectedMeasures();
            },
            "nothing selected");
        // The step is opened before the missing selection is noticed and is dropped without a
        // trace in the history. The user gets message 44196 instead.
        EXPECT_EQ(m_log.Take(), bSpace ? "44195()" : "44194()");
        ASSERT_EQ(m_view.m_messages.size(), 1u);
        EXPECT_EQ(m_view.m_messages.front().first, 44196u);
        EXPECT_EQ(m_view.m_messages.front().second, 0u);
    }
}

class ScoreContextPartEdits : public ScoreContextEditsBase
{
protected:
    ScoreContextPartEdits() : ScoreContextEditsBase(4) {}

    void GoToPart(int nIndex)
    {
        // The jump counts parts from one, while the index in the score counts from zero. The
        // validation that follows makes the jump take effect, and the current index is read after
        // it.
        m_context.GoTo(kGoToPart, nIndex + 1);
        ASSERT_TRUE(m_context.ValidateIfStale());
        ASSERT_EQ(m_context.GetCurrentPartIndex(), nIndex);
    }
};

TEST_F(ScoreContextPartEdits, DeletingAPartMakesItsPredecessorCurrent)
{
    struct Case
    {
        int nDeleted;
        int nCurrent;
        size_t nLeft;
    };
    // The rows build on each other, as the first deletion stays in force: four parts become three,
    // then the first of these goes and two are left. The first part has no predecessor, so its
    // successor moves to index 0 and becomes current.
    for (const Case& c : {Case{3, 2, 3}, Case{0, 0, 2}}) {
        SCOPED_TRACE(c.nDeleted);
        GoToPart(c.nDeleted);
        // The expected part has to be fetched before the deletion shifts the indexes. Comparing
        // the pointer afterwards shows that the same part object is current, also after undo and
        // redo.
        CPart* pNext = c.nDeleted == 0 ? m_doc.Part(1) : m_doc.Part(c.nDeleted - 1);
        ExpectOneStep([&] { m_context.DeletePart(); }, "44124()", "delete");
        ASSERT_EQ(m_doc.Builder().Score().GetParts().size(), c.nLeft);
        EXPECT_EQ(m_context.GetCurrentPartIndex(), c.nCurrent);
        EXPECT_EQ(m_context.GetCurrentPart(), pNext);
    }
}

TEST_F(ScoreContextPartEdits, AnInsertedPartComesFromTheDialogAndBecomesCurrent)
{
    // Starting from index 1, the new part must come to stand at index 2.
    GoToPart(1);
    // Cancelled: nothing inserted, the current line still brought into sight.
    const size_t nScrolls = m_view.m_scrolls.size();
    ExpectNoStep([&] { m_context.InsertPartBelow(); }, "cancelled");
    EXPECT_EQ(m_view.m_nPartDialogs, 1);
    EXPECT_EQ(m_view.m_scrolls.size(), nScrolls + 1);

    NewPartChoice choice;
    choice.scoreSetup.m_nStavesPerSystem = 2;
    choice.scoreSetup.m_nNumberOfSystems = 1;
    choice.scoreSetup.m_nMeasuresInSystem = 2;
    choice.scoreSetup.m_nStaffSpacing = 144;
    choice.scoreSetup.m_nLineSpacing = 18;
    choice.scoreSetup.m_nSystemSpacing = 240;
    choice.systemSetup.m_nStaves = 2;
    // The new part borrows the page templates of the first one, so it has a page format to be laid
    // out with.
    choice.templates = m_doc.Part(0)->GetPageTemplates();
    m_view.m_partAnswer = choice;
    m_view.m_nPartResult = 1;
    ExpectOneStep([&] { m_context.InsertPartBelow(); }, "44121()", "inserted");
    ASSERT_EQ(m_doc.Builder().Score().GetParts().size(), 5u);
    EXPECT_EQ(m_context.GetCurrentPartIndex(), 2);
    EXPECT_EQ(m_context.GetCurrentPart(), m_doc.Part(2));
    // Two staves in the setup and two in the part: the structure comes from the dialog's answer
    // and not from the neighbouring parts.
    EXPECT_EQ(m_doc.Manager(2)->GetNumOfStaffs(), 2);
}

} // namespace
} // namespace vq::test
