// Notes, chords and rests entered, changed and deleted through the editing controller on a laid-
// out score with an undo history: one step per action under the outermost name, undo and redo
// to the same bytes, refusals without a step, and the insert- and delete-mode clicks.

#include "Score/Pagging/ScoreContext.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiNotePlayer.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/DravikFace.h"
#include "Support/MessageCapture.h"
#include "Support/MirroredScore.h"
#include "Support/OperationTestDocument.h"
#include "Support/OperatorStepLog.h"
#include "Support/ScoreContextFixture.h"
#include "Support/ScoreContextPicture.h"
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

// Steps on the staff: 0x88004 is the middle line and 0x88008, four steps or two line distances
// higher, the top line. They are signed here to match the controller's pitch arguments and are
// cast where a note's position is compared.
constexpr int kMiddle = 0x88004;
constexpr int kTop = 0x88008;
constexpr int kQuarter = CDurationChunk::kQuarter;
constexpr double kZoom = 10.0;

// One staff over three wide measures on one line: empty, a quarter on the middle line at the
// half, and a quarter rest at the half. The two stay where they are put (no spacing pass), so
// that the clicks land at known logical positions.
struct EntryDocument
{
    EntryDocument()
    {
        // This is set before the part is added, so that the builder leaves the symbols where the
        // calls below put them.
        doc.Builder().Unspaced();
        auto& grid = doc.Builder().AddPart(1, 3, "Entry");
        // Three widths of 15000 make 45000 on a page 77724 wide, so the measures fit on one line.
        for (int i = 0; i < 3; ++i)
            grid.Width(i, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        grid.Chord(0, 1, 16384, 0, CDurationChunk::kQuarter, 0, {kMiddle});
        grid.Rest(0, 2, 16384, 0, CDurationChunk::kQuarter);
        doc.Builder().PageTemplate(0, 77724, 100584);
        doc.Builder().Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        doc.Finish().RearrangePages(nullptr);
    }
    OperationTestDocument doc;
};

// Holds a context in insert mode on the small score. The tests either call its entry methods
// directly with page-frame positions or send it mouse events at content points, then look at the
// chunks, the saved bytes and the history.
class ScoreContextEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadDravikFace();
        // Insert mode is the base state. Tests that need inverted stems, automatic beams or
        // another mode change the flags themselves.
        ScopedPalettes::Palettes().m_nFlags = CEMFPalettes::kFlagInsert;
        m_context.SetZoom(kZoom);
        ASSERT_TRUE(m_context.Validate_Correct());
        PaintOnce(m_context);
        ASSERT_NE(m_context.GetCurrentStaff(), nullptr);
        // XAt adds up measure widths along the current line, so a break in the line would make its
        // results meaningless.
        ASSERT_EQ(m_context.GetCurrentStaff()->GetMeasures().size(), 3u) << "the three measures share a line";
    }

    CMeasure* Measure(int nColumn) { return m_doc.Measure(0, nColumn); }
    CStemChunk* Stem(int nColumn) { return m_doc.FirstStem(0, nColumn); }
    // Returns the events in the order of the measure's chunks. Rests, grace notes and the
    // whole-measure rest of an emptied bar stand on events too, and so count here.
    std::vector<CVerticalEventChunk*> Events(int nColumn)
    {
        std::vector<CVerticalEventChunk*> events;
        for (CMeasureChunk* pChunk : Measure(nColumn)->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                events.push_back(pVE);
        }
        return events;
    }
    // Looks at the first voice of each event and returns the first rest there, or null if the
    // measure has none.
    CRestChunk* Rest(int nColumn)
    {
        for (CVerticalEventChunk* pVE : Events(nColumn)) {
            if (auto* pRest = dynamic_cast<CRestChunk*>(pVE->GetVoiceChunk(0)))
                return pRest;
        }
        return nullptr;
    }
    // The page-frame x of a logical position of a measure of the line.
    int XAt(int nColumn, int32_t nPosition)
    {
        const CZAZStaff* pStaff = m_context.GetCurrentStaff();
        int64_t x = pStaff->GetStaffRect().left;
        for (int i = 0; i < nColumn; ++i)
            x += pStaff->GetMeasures()[static_cast<size_t>(i)]->GetCurrentWidth();
        const CMeasure* pMeasure = Measure(nColumn);
        x += pMeasure->GetCurrentBeginZoneWidth();
        // Rounds up, so that a position above 0 does not collapse onto the start of the inside.
        // With an inside 1000 wide, position 8192 gives exactly 250, and position 1 gives 1.
        x += (int64_t{nPosition} * pMeasure->GetCurrentInsideWidth() + 32767) / 32768;
        return static_cast<int>(x);
    }
    // A note's event is placed this far left of the x it is entered at. With a line distance of
    // 160 that is 180. Tests that want a given logical position add the shift to the x they pass.
    int NoteShift() const { return m_context.GetCurrentStaff()->GetLineDistance() * 9 / 8; }
    // The content point of a page-frame x at a pitch of the current staff.
    CPointEx ClickPoint(int nPageX, int nPitch)
    {
        // Makes the drawing context speak for the current staff. The origin and the pitch height
        // read further down belong to that staff.
        CScoreDC& dc = m_context.GetDC();
        dc.SetCurrentStaff(m_context.GetCurrentStaff());
        dc.SetupDrawingPositionForStaff();
        const int nScoreX = dc.GetStaffOriginX() + nPageX - m_context.GetCurrentStaff()->GetStaffRect().left;
        // At zoom 10 ten score units share one content unit. The added 1 keeps the truncated value
        // from falling left of the wanted place.
        const int x = static_cast<int>(nScoreX * kZoom / 100.0) + 1;
        return ContextPoint(m_context, x, dc.GetScaledPosForPitch(static_cast<uint32_t>(nPitch)));
    }
    void ExpectNoStep(const std::function<void()>& edit, const std::string& label)
    {
        SCOPED_TRACE(label);
        // Both the bytes and the length of the history are compared: a change without a step would
        // show in the first, a step without a change in the second.
        const Bytes before = m_doc.Save();
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        edit();
        EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps);
        EXPECT_EQ(m_doc.Save(), before);
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
    }
    uint32_t LastStepName() { return m_doc.UndoManager().GetLastOperation()->GetNameID(); }

    // The settings, palettes, document and view come before the context, which is given pointers
    // to the last two. The context is therefore the first to be destroyed.
    ContextSettings m_settings;
    ScopedPalettes m_palettes;
    EntryDocument m_entry;
    OperationTestDocument& m_doc = m_entry.doc;
    ContextCanvasView m_view;
    CScoreContext m_context{&m_doc.Builder().Score(), &m_doc.Operator(), &m_view};
};

TEST_F(ScoreContextEntry, EachEditIsOneStepUnderItsOutermostName)
{
    struct Case
    {
        const char* label;
        std::function<void()> edit;
        uint32_t nName;
    };
    // The functions look up their stem or rest when they run, since the same edit is made several
    // times with undos in between. The pairs worth noting: ChangeStem with the old value and a new
    // pitch adds a note, 44007; with the old pitch and one dot it is a change, 44158; with its
    // turn flag set it is a flip, 44092.
    const Case cases[] = {
        {"note at x",
         [&] { m_context.CreateVEAndStem(XAt(0, 8192) + NoteShift(), kQuarter, kMiddle, 0, false, 0, false); }, 44009},
        {"rest at x", [&] { m_context.CreateVEAndRest(XAt(0, 8192), kQuarter, kMiddle, 0, false, false); }, 44013},
        {"stem into an event", [&] { m_context.InsertStem(Stem(1)->GetVE(), 3, 0x88000, 0, false, false); }, 44010},
        {"note head", [&] { m_context.InsertNoteHead(Stem(1), kTop); }, 44007},
        {"same value, new pitch: a chord", [&] { m_context.ChangeStem(Stem(1), kQuarter, kTop, 0, false, false); },
         44007},
        {"same value and pitch", [&] { m_context.ChangeStem(Stem(1), kQuarter, kMiddle, 1, false, false); }, 44158},
        {"other value", [&] { m_context.ChangeStem(Stem(1), 5, kMiddle, 0, false, false); }, 44158},
        {"flip", [&] { m_context.ChangeStem(Stem(1), kQuarter, kMiddle, 0, true, false); }, 44092},
        {"last note of a stem", [&] { m_context.DeleteNoteHead(Stem(1)->GetFirstNote()); }, 44008},
        {"stem", [&] { m_context.DeleteStem(Stem(1)); }, 44011},
        {"rest changed", [&] { m_context.ChangeRest(Rest(2), 3, 1, false); }, 44159},
        {"rest deleted", [&] { m_context.DeleteRest(Rest(2)); }, 44015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectUndoRedoBytes(
            m_doc, [&](OperationTestDocument&, CScoreOperator&) { c.edit(); }, c.label);
        // The byte check leaves the edit in force, so it is taken back and the edit is made once
        // more for the name, the depth and the modified flag.
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        // Cleared here so that a set flag afterwards must come from this edit and not from the
        // passes before it.
        m_doc.SetModified(false);
        c.edit();
        EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1);
        EXPECT_EQ(LastStepName(), c.nName);
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
        EXPECT_TRUE(m_doc.IsModified());
        ASSERT_TRUE(m_doc.UndoManager().Undo());
    }
}

// With automatic beams and spacing on, a changed value and a new note undo to the bytes before.
TEST_F(ScoreContextEntry, AutoBeamsAndSpacingUndoToTheBytesBefore)
{
    // The flags are added to insert mode. Beams and spacing then alter other symbols of the bar as
    // part of the same step, and the undo has to restore those as well.
    ScopedPalettes::Palettes().m_nFlags |= CEMFPalettes::kFlagAutoBeams | CEMFPalettes::kFlagAutoPunctuation;
    ExpectUndoRedoBytes(
        m_doc,
        [&](OperationTestDocument&, CScoreOperator&) { m_context.ChangeStem(Stem(1), 5, kMiddle, 0, false, false); },
        "quarter to eighth");
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    ExpectUndoRedoBytes(
        m_doc,
        [&](OperationTestDocument&, CScoreOperator&) {
            // Position 24576 is three quarters into the bar, behind the quarter at 16384. Code 5
            // is an eighth.
            m_context.CreateVEAndStem(XAt(1, 24576) + NoteShift(), 5, kMiddle, 0, false, 0, false);
        },
        "an eighth beside a quarter");
    // Two steps that the automatic beams join: each undo takes its own step back.
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    const Bytes before = m_doc.Save();
    m_context.CreateVEAndStem(XAt(1, 24576) + NoteShift(), 5, kMiddle, 0, false, 0, false);
    // Turning the quarter into an eighth gives the automatic beams two neighbours to join, so this
    // second step touches the stem entered by the first one.
    m_context.ChangeStem(Stem(1), 5, kMiddle, 0, false, false);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Save(), before);
}

TEST_F(ScoreContextEntry, NotesAttachLeftOfXRestsAtXAndStemsFollowThePitch)
{
    const int x = XAt(0, 8192);
    m_context.CreateVEAndStem(x + NoteShift(), kQuarter, kMiddle, 0, false, 0, false);
    ASSERT_EQ(Events(0).size(), 1u);
    CStemChunk* pStem = Stem(0);
    ASSERT_NE(pStem, nullptr);
    // The event stands at 8192 although x was larger by the note shift, which shows the shift
    // being taken off. Four units are allowed for rounding to whole coordinates.
    EXPECT_NEAR(pStem->GetVE()->GetLogicalPos(), 8192, 4);
    EXPECT_EQ(pStem->GetFirstNote()->GetPosition(), static_cast<uint32_t>(kMiddle));
    EXPECT_TRUE(pStem->IsStemDown()) << "the middle line points down";

    // Inverted stems: the same pitch points up.
    ScopedPalettes::Palettes().m_nFlags |= CScoreContext::kModeStemsInverted;
    m_context.CreateVEAndStem(XAt(0, 24576) + NoteShift(), kQuarter, kMiddle, 0, false, 0, false);
    // The complement is taken on 64 bits, so clearing the flag leaves the flags above bit 31 as
    // they were.
    ScopedPalettes::Palettes().m_nFlags &= ~uint64_t{CScoreContext::kModeStemsInverted};
    ASSERT_EQ(Events(0).size(), 2u);
    EXPECT_FALSE(Events(0)[1]->GetVoiceChunk(0) == nullptr);
    EXPECT_FALSE(Events(0)[1]->GetVoiceChunk(0)->IsStemDown());

    // A grace note hangs 9/16 of the line distance left of x, on a grace event, with half a stem.
    const int nGraceShift = m_context.GetCurrentStaff()->GetLineDistance() * 9 / 16;
    // A grace note gets half the usual shift, 9/16 instead of 9/8 of a line distance, because its
    // head is small.
    m_context.CreateVEAndStem(XAt(1, 24576) + nGraceShift, kQuarter, 0x88000, 0, false, kGraceAcciaccatura, false);
    ASSERT_FALSE(Events(1).empty());
    CVerticalEventChunk* pGrace = Events(1).back();
    EXPECT_NEAR(pGrace->GetLogicalPos(), 24576, 4);
    EXPECT_EQ(pGrace->GetGraceType(), kGraceAcciaccatura);
    ASSERT_NE(dynamic_cast<CStemChunk*>(pGrace->GetVoiceChunk(0)), nullptr);
    // Heights are signed with up as positive, and 896 is half of 1792.
    EXPECT_EQ(dynamic_cast<CStemChunk*>(pGrace->GetVoiceChunk(0))->GetOwnHeight(), 896) << "up, half the height";

    // A rest is not shifted; at the very start of the inside the position is 1, never 0.
    m_context.CreateVEAndRest(XAt(2, 4096), kQuarter, kMiddle, 0, false, false);
    // Entered after the rest at 4096 but found in front of it below, so the events are kept in
    // order of position and not of entry.
    m_context.CreateVEAndRest(XAt(2, 0), kQuarter, kMiddle, 0, false, false);
    std::vector<int32_t> positions;
    for (CVerticalEventChunk* pVE : Events(2))
        positions.push_back(pVE->GetLogicalPos());
    // The two new rests and the quarter rest the document has at 16384.
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0], 1);
    EXPECT_NEAR(positions[1], 4096, 4);

    // From a whole note the inversion flag is not applied: the pitch alone decides.
    m_context.ChangeStem(Stem(1), CDurationChunk::kWhole, kMiddle, 0, false, false);
    ScopedPalettes::Palettes().m_nFlags |= CScoreContext::kModeStemsInverted;
    m_context.ChangeStem(Stem(1), kQuarter, kMiddle, 0, false, false);
    // The inversion flag is set during this change, yet the stem points down, as it does for the
    // middle line without inversion.
    EXPECT_TRUE(Stem(1)->IsStemDown());
    // A stem pointing down has a negative height, so this allows it a length of at most 1792.
    EXPECT_GT(Stem(1)->GetHeight(), -1793);
}

// A note added to a chord decides the stem again by the chord's outer notes; a stem the user
// turned keeps its direction.
TEST_F(ScoreContextEntry, ANoteAddedToAChordDecidesItsStemAgainUnlessTheUserTurnedIt)
{
    struct Case
    {
        const char* name;
        int nFirst;
        bool bTurned;
        int nAdded;
        bool bDown;
    };
    // Counted in steps from the middle line, the outer notes decide. B4 with E4 is 0 and -4, so
    // up; A4 with F5 is -1 and +4, so down. The two rows with a turned stem would come out the
    // other way if they were decided afresh.
    const Case cases[] = {
        {"B4 with E4 goes up", kMiddle, false, 0x88000, false},
        {"A4 with F5 goes down", 0x88003, false, kTop, true},
        {"B4 with F5 stays down", kMiddle, false, kTop, true},
        {"G4 turned down with E4 stays down", 0x88002, true, 0x88000, true},
        {"B4 turned up with F5 stays up", kMiddle, true, kTop, false},
    };
    // The rows are not undone, so each has a place of its own. The first measure takes four, and
    // the fifth goes behind the rest of the last measure. There must be as many places as cases.
    const struct
    {
        int nColumn;
        int32_t nPosition;
    } places[] = {{0, 4096}, {0, 12288}, {0, 20480}, {0, 28672}, {2, 28672}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int nColumn = places[i].nColumn;
        // The events present before the entry are remembered, and the one not among them
        // afterwards is the new one.
        std::vector<CVerticalEventChunk*> before = Events(nColumn);
        m_context.CreateVEAndStem(XAt(nColumn, places[i].nPosition) + NoteShift(), kQuarter, c.nFirst, 0, false, 0,
                                  false);
        CStemChunk* pStem = nullptr;
        for (CVerticalEventChunk* pVE : Events(nColumn))
            if (std::find(before.begin(), before.end(), pVE) == before.end())
                pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0));
        ASSERT_NE(pStem, nullptr);
        // The old value and pitch with the turn flag set just flip the stem and mark its direction
        // as the user's.
        if (c.bTurned)
            m_context.ChangeStem(pStem, kQuarter, c.nFirst, 0, true, false);
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        // The value is the stem's own and the pitch is new, so this adds a note to the chord
        // instead of changing the stem.
        m_context.ChangeStem(pStem, kQuarter, c.nAdded, 0, false, false);
        EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1) << "one step";
        EXPECT_EQ(pStem->GetNotes().GetCount(), 2u);
        EXPECT_EQ(pStem->IsStemDown(), c.bDown);
    }
}

TEST_F(ScoreContextEntry, DeletingTheLastNoteLeavesAWholeRestInOneStep)
{
    // Makes a two-note chord first, so that one deletion leaves a note behind and the next one
    // takes the last.
    m_context.ChangeStem(Stem(1), kQuarter, kTop, 0, false, false);
    ASSERT_EQ(Stem(1)->GetNotes().GetCount(), 2u);
    const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
    m_context.DeleteNoteHead(Stem(1)->GetNotes().GetNoteOnPos(1));
    ASSERT_NE(Stem(1), nullptr) << "one note is left";
    // With its last note the stem goes too, and so the bar is empty. The removal of the stem and
    // the new rest belong to this same step, which is why two deletions add two steps.
    m_context.DeleteNoteHead(Stem(1)->GetFirstNote());
    // The emptied bar shows a whole-measure rest instead.
    ASSERT_EQ(Events(1).size(), 1u);
    EXPECT_NE(Measure(1)->GetFullRest(), nullptr);
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 2);
    EXPECT_EQ(LastStepName(), 44008u);
}

TEST_F(ScoreContextEntry, RefusalsLeaveNoStep)
{
    const CZAZStaff* pStaff = m_context.GetCurrentStaff();
    const int nLeft = pStaff->GetStaffRect().left;
    // XAt(2, 0) is already behind the begin zone of the last measure, so adding that measure's
    // full width surely ends beyond it.
    const int nRight = XAt(2, 0) + Measure(2)->GetCurrentWidth();
    ExpectNoStep([&] { m_context.CreateVEAndRest(nLeft - 200, kQuarter, kMiddle, 0, false, false); }, "before");
    ExpectNoStep([&] { m_context.CreateVEAndRest(nRight + 200, kQuarter, kMiddle, 0, false, false); }, "after");
    ExpectNoStep([&] { m_context.CreateVEAndStem(nLeft - 200, kQuarter, kMiddle, 0, false, 0, false); }, "note before");

    // An event with its four voices taken.
    for (int i = 0; i < 3; ++i)
        m_context.InsertStem(Stem(1)->GetVE(), 3, 0x88000 + i, 0, false, false);
    // The quarter and the three stems just added fill the four voices. -1 is the answer when none
    // is free.
    ASSERT_EQ(Stem(1)->GetVE()->FindFreeVoice(), -1);
    ExpectNoStep([&] { m_context.InsertStem(Stem(1)->GetVE(), 3, 0x88002, 0, false, false); }, "full, stem");
    ExpectNoStep([&] { m_context.InsertRest(Stem(1)->GetVE(), 3, kMiddle, 0, false, false); }, "full, rest");
}

TEST_F(ScoreContextEntry, InsertionShowsTheMeasureClearsTheRepeatMarkAndTheMultiRest)
{
    // These states are set directly, without steps. The bytes to return to on undo are thus a
    // hidden measure with a repeat mark in a system that stands for three bars of rest.
    Measure(0)->Show(nullptr, false);
    Measure(0)->SetRepeatLastMeasureDirect(true);
    Measure(0)->GetSystem()->SetMultiRest(3);
    ExpectUndoRedoBytes(
        m_doc,
        [&](OperationTestDocument&, CScoreOperator&) {
            m_context.CreateVEAndRest(XAt(0, 8192), kQuarter, kMiddle, 0, false, false);
        },
        "insertion");
    // The helper finishes with the edit redone, so these checks see the state after a redo.
    EXPECT_TRUE(Measure(0)->IsShown());
    EXPECT_FALSE(Measure(0)->GetRepeatLastMeasure());
    EXPECT_EQ(Measure(0)->GetSystem()->GetMultiRest(), 0);
}

TEST_F(ScoreContextEntry, AMeasureWithoutInsideGivesPositionOne)
{
    CSystem* pSystem = Measure(0)->GetSystem();
    // The begin zone takes the whole width of 2000 and leaves 0 for the inside. No x can be scaled
    // into such a measure, and the result is 0.
    pSystem->SetCurrentZoneWidths(2000, 0);
    pSystem->SetCurrentWidth(2000);
    EXPECT_EQ(CScoreContext::LogicalPosInMeasure(Measure(0), 2500), 0);
    // A rest clicked there stands at 1.
    m_context.CreateVEAndRest(m_context.GetCurrentStaff()->GetStaffRect().left + 1500, kQuarter, kMiddle, 0, false,
                              false);
    ASSERT_EQ(Events(0).size(), 1u);
    // The plain conversion gives 0 for this measure, but an entered event does not stay at 0: the
    // entry raises it to 1.
    EXPECT_EQ(Events(0)[0]->GetLogicalPos(), 1);
    // Now the width of 1000 is even less than the begin zone, so the inside would be negative. The
    // answer is again 0.
    pSystem->SetCurrentWidth(1000);
    EXPECT_EQ(CScoreContext::LogicalPosInMeasure(Measure(0), 2500), 0);
}

TEST_F(ScoreContextEntry, RightAndLeftBeamTakeTurnsAndBeamThePair)
{
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    // Beams are usable with the eighth and shorter values.
    palettes.UpdateCommandsState(CEMFPalettes::kNoteEighth);
    // Right Beam opens a group and Left Beam closes it. Each entered note moves the palette to the
    // other command, so two entries in a row make one pair without a visit to the palette.
    palettes.UpdateCommandsState(CEMFPalettes::kRightBeam);
    ASSERT_EQ(palettes.IsCommandActive(CEMFPalettes::kRightBeam, CEMFPalettes::kLeftBeam), CEMFPalettes::kRightBeam);
    m_context.CreateVEAndStem(XAt(0, 4096) + NoteShift(), 5, kMiddle, 0, false, 0, false);
    EXPECT_EQ(palettes.IsCommandActive(CEMFPalettes::kRightBeam, CEMFPalettes::kLeftBeam), CEMFPalettes::kLeftBeam);
    m_context.CreateVEAndStem(XAt(0, 12288) + NoteShift(), 5, kMiddle, 0, false, 0, false);
    // After the closing note the palette is back at Right Beam, ready for another pair.
    EXPECT_EQ(palettes.IsCommandActive(CEMFPalettes::kRightBeam, CEMFPalettes::kLeftBeam), CEMFPalettes::kRightBeam);
    const std::vector<CVerticalEventChunk*> events = Events(0);
    ASSERT_EQ(events.size(), 2u);
    const CBeamChunkData* pBeam = events[0]->GetVoiceChunk(0)->GetBeam();
    ASSERT_NE(pBeam, nullptr);
    // One shared beam object is expected, not two equal ones.
    EXPECT_EQ(events[1]->GetVoiceChunk(0)->GetBeam(), pBeam);
}

TEST_F(ScoreContextEntry, SelectedStemsAndRestsAreEachChangedOnce)
{
    // Puts a second voice on the quarter's event, so the selection holds two stems on one event
    // and a third on an event of its own.
    m_context.InsertStem(Stem(1)->GetVE(), kQuarter, 0x88000, 0, false, false);
    m_context.CreateVEAndStem(XAt(1, 4096) + NoteShift(), kQuarter, kTop, 0, false, 0, false);
    m_context.CreateVEAndRest(XAt(2, 4096), kQuarter, kMiddle, 0, false, false);
    int nStems = 0;
    for (int column : {1}) {
        for (CVerticalEventChunk* pVE : Events(column)) {
            for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                if (CDurationChunk* pChunk = pVE->GetVoiceChunk(slot)) {
                    pChunk->Select();
                    ++nStems;
                }
            }
        }
    }
    // The quarter, the voice added to its event and the new stem at 4096. If a voice were missing,
    // the step count further down would mean nothing.
    ASSERT_EQ(nStems, 3);
    for (CVerticalEventChunk* pVE : Events(2))
        pVE->GetVoiceChunk(0)->Select();
    int32_t steps = m_doc.UndoManager().GetUndoStackLength();
    m_context.ChangeSelectedStems(3, 0, false, false);
    // Changing a stem may reorder the voices of its event. A stem met again in another slot would
    // add a fourth step, and one passed over would leave two.
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 3) << "one step per selected stem";
    for (CVerticalEventChunk* pVE : Events(1)) {
        for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
            if (CDurationChunk* pChunk = pVE->GetVoiceChunk(slot)) {
                EXPECT_EQ(pChunk->GetDuration(), 3);
            }
        }
    }
    steps = m_doc.UndoManager().GetUndoStackLength();
    m_context.ChangeSelectedRest(6, 1, false);
    // The quarter rest of the document and the one entered above are both selected, which makes
    // two steps.
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 2);
    EXPECT_EQ(Rest(2)->GetDuration(), 6);
}

TEST_F(ScoreContextEntry, InsertAndDeleteClicks)
{
    const Bytes before = m_doc.Save();
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    palettes.UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    ASSERT_EQ(palettes.GetActiveCommand(), CEMFPalettes::kNoteQuarter);
    const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
    for (int32_t position : {4096, 12288, 20480}) {
        // Each entry makes the layout stale, so it is renewed before the click point is computed
        // from it.
        m_context.ValidateIfStale();
        const CPointEx point = ClickPoint(XAt(0, position), kMiddle);
        // The controller gets what a user would send: a move that finds the symbol under the
        // pointer, then the press and the release.
        m_context.MouseMove(point.logical, 0);
        m_context.LButtonClick(point.logical, 0);
        m_context.LButtonUp(point.logical);
        PaintOnce(m_context);
    }
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 3);
    const std::vector<CVerticalEventChunk*> events = Events(0);
    ASSERT_EQ(events.size(), 3u);
    for (CVerticalEventChunk* pVE : events) {
        auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0));
        ASSERT_NE(pStem, nullptr);
        EXPECT_EQ(pStem->GetDuration(), kQuarter);
        EXPECT_TRUE(pStem->IsStemDown());
        EXPECT_EQ(pStem->GetFirstNote()->GetPosition(), static_cast<uint32_t>(kMiddle));
    }

    // Delete mode over each note takes it again.
    palettes.m_nFlags = CEMFPalettes::kFlagDelete;
    for (int i = 0; i < 3; ++i) {
        m_context.ValidateIfStale();
        PaintOnce(m_context);
        // The deleted note's stem is gone after each round, so the first stem of the bar is the
        // next one to delete.
        CStemChunk* pStem = Stem(0);
        ASSERT_NE(pStem, nullptr);
        // Areas come from painting, hence the paint at the start of the round. The click goes to
        // the stem's own area at the height of its note.
        CStaffRect* pArea = FirstArea(pStem);
        ASSERT_NE(pArea, nullptr);
        const CPointEx point = AreaPoint(m_context, *pArea, kMiddle);
        m_context.MouseMove(point.logical, 0);
        m_context.LButtonClick(point.logical, 0);
        m_context.LButtonUp(point.logical);
    }
    // The emptied bar shows a whole-measure rest.
    ASSERT_EQ(Events(0).size(), 1u);
    EXPECT_NE(Measure(0)->GetFullRest(), nullptr);
    // Three entries and three deletions, one step each. The whole rest that appears with the last
    // deletion adds no step of its own.
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 6);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Save(), before);
}

// A note-entry click where no staff lies under the pointer, between two lines, enters nothing;
// on the next line's staff it enters there.
TEST(ScoreContextEntryBetweenLines, AClickBetweenTwoLinesEntersNothing)
{
    LoadDravikFace();
    ContextSettings settings;
    ScopedPalettes palettes;
    ScopedPalettes::Palettes().m_nFlags = CEMFPalettes::kFlagInsert;
    ScopedPalettes::Palettes().UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    OperationTestDocument doc;
    // Eight measures of 15000 need 120000, more than the page width of 77724, so the part must
    // break into at least two lines.
    ScoreBuilder& grid = doc.Builder().AddPart(1, 8, "Lines");
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
    for (int i = 0; i < 8; ++i) {
        grid.Width(i, 15000);
        // A distance above each system opens a gap between the lines that belongs to neither
        // staff.
        grid.System(i)->SetFavouriteSystemParamDirect(CSystem::kDistanceAbove, 2540);
    }
    doc.Builder().PageTemplate(0, 77724, 100584);
    doc.Finish().RearrangePages(nullptr);
    ContextCanvasView view;
    CScoreContext context(&doc.Builder().Score(), &doc.Operator(), &view);
    context.SetZoom(kZoom);
    ASSERT_TRUE(context.Validate_Correct());
    PaintOnce(context);
    // The list is copied, because the clicks below paint again while upper and lower still refer
    // to its entries.
    const std::vector<CDCStaffInfo> staves = context.GetDC().GetPages()[0].staves;
    ASSERT_GE(staves.size(), 2u);
    const CDCStaffInfo& upper = staves[0];
    const CDCStaffInfo& lower = staves[1];
    // From the top line to the bottom line are four line distances. With the staff's room below
    // added, this is where its reach ends, and the next staff begins at its top less its room
    // above.
    const int upperEnd = upper.top + 4 * upper.lineDistance + upper.spaceBelow;
    const int lowerStart = lower.top - lower.spaceAbove;
    ASSERT_LT(upperEnd + 2, lowerStart) << "the lines' distances leave room between them";
    // A place 20000 score units into the staff, brought to content units at zoom 10.
    const int x = static_cast<int>((upper.x + 20000) * kZoom / 100.0);
    const auto click = [&](int y) {
        const CPointEx point = ContextPoint(context, x, y);
        context.MouseMove(point.logical, 0);
        context.LButtonClick(point.logical, 0);
        context.LButtonUp(point.logical);
        PaintOnce(context);
    };
    // The pointer passes over the first line's staff, then clicks below its room.
    const CPointEx over = ContextPoint(context, x, upper.top + 2 * upper.lineDistance);
    context.MouseMove(over.logical, 0);
    const Bytes before = doc.Save();
    const int32_t steps = doc.UndoManager().GetUndoStackLength();
    // Halfway through the gap. The pointer was over the upper staff just before, so a controller
    // that kept using the last hovered staff would enter a note here.
    click((upperEnd + lowerStart) / 2);
    EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), steps);
    EXPECT_EQ(doc.Save(), before);
    // Two line distances below the top line is the middle of the lower staff. The step this adds
    // shows that the click above was refused for its place and not for its mode.
    click(lower.top + 2 * lower.lineDistance);
    EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), steps + 1);
}

// In hidden-symbols mode a click on a symbol hides it; one that finds nothing to hide enters the
// note, hidden. Each is one step that undoes to the bytes before.
TEST_F(ScoreContextEntry, HiddenModeHidesWhatItFindsAndEntersHiddenElsewhere)
{
    ScopedPalettes::Palettes().m_nFlags = CScoreContext::kModeInsert | CScoreContext::kModeHidden;
    ScopedPalettes::Palettes().UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    // Renews layout and areas before sending the events, as hiding depends on what the pointer
    // finds.
    const auto click = [this](const CPointEx& point) {
        m_context.ValidateIfStale();
        PaintOnce(m_context);
        m_context.MouseMove(point.logical, 0);
        m_context.LButtonClick(point.logical, 0);
        m_context.LButtonUp(point.logical);
    };
    const Bytes before = m_doc.Save();
    const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
    click(ClickPoint(XAt(0, 16384) + NoteShift(), kMiddle));
    ASSERT_EQ(Events(0).size(), 1u);
    auto* pEntered = dynamic_cast<CStemChunk*>(Events(0)[0]->GetVoiceChunk(0));
    ASSERT_NE(pEntered, nullptr);
    EXPECT_TRUE(pEntered->IsHidden());
    // Entering a hidden note goes under the name of an ordinary entry. Being hidden is part of
    // that step and not a second one.
    EXPECT_EQ(LastStepName(), 44009u);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Save(), before);

    // The undo has replaced the layout's basis, so the context is validated and painted before the
    // quarter's area is asked for.
    m_context.ValidateIfStale();
    PaintOnce(m_context);
    CStaffRect* pArea = FirstArea(Stem(1));
    ASSERT_NE(pArea, nullptr);
    click(AreaPoint(m_context, *pArea, kMiddle));
    EXPECT_TRUE(Stem(1)->IsHidden());
    EXPECT_EQ(Stem(1)->GetNotes().GetCount(), 1u) << "nothing entered";
    // The entry before was undone, so the count is one above the start and not two.
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Save(), before);
}

// The steps (name ids, nesting) one click of every note and rest row of the click table makes,
// against a log reviewed once: a change in what a click records shows here.
TEST_F(ScoreContextEntry, GoldenLogOfTheStepsOfOneClickOfEveryRow)
{
    // Just the ids in this list are recorded. A step with another name inside a click would not
    // appear in the text below.
    OperatorStepLog log({44007, 44008, 44009, 44010, 44011, 44013, 44014, 44015, 44085, 44092, 44158, 44159});
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    const auto head = [this] { return Stem(1)->GetFirstNote(); };
    struct Row
    {
        const char* label;
        uint64_t nMode;
        uint32_t nCommand;
        std::function<CChunk*()> hovered;
        int nColumn;
        int nPitch;
    };
    // Rows over an empty spot hover over nothing and pass a null chunk on to FirstArea.
    const auto none = [] { return static_cast<CChunk*>(nullptr); };
    const uint64_t insert = CEMFPalettes::kFlagInsert;
    const uint64_t erase = CEMFPalettes::kFlagDelete;
    const Row rows[] = {
        {"note on an empty spot", insert, CEMFPalettes::kNoteQuarter, none, 0, kMiddle},
        {"same value on a stem, new pitch", insert, CEMFPalettes::kNoteQuarter, [&] { return Stem(1); }, 1, kTop},
        {"other value on a stem", insert, CEMFPalettes::kNoteEighth, [&] { return Stem(1); }, 1, kMiddle},
        {"rest on an empty spot", insert, CEMFPalettes::kRestBreve + 3, none, 0, kMiddle},
        {"rest on a rest", insert, CEMFPalettes::kRestBreve + 2, [&] { return Rest(2); }, 2, kMiddle},
        {"dot on a stem", insert, CEMFPalettes::kDot, [&] { return Stem(1); }, 1, kMiddle},
        {"delete a note", erase, 0, head, 1, kMiddle},
        {"delete a rest", erase, 0, [&] { return Rest(2); }, 2, kMiddle},
        {"delete nothing", erase, 0, none, 0, kMiddle},
    };
    std::string logged;
    for (const Row& row : rows) {
        m_context.ValidateIfStale();
        PaintOnce(m_context);
        palettes.m_nFlags = row.nMode;
        // Unchecks what the row before left active. Choosing a command that is still checked would
        // switch it off, and two rows in a row use the quarter.
        palettes.UncheckAll(1);
        if (row.nCommand != 0)
            palettes.UpdateCommandsState(row.nCommand);
        const CPointEx point = ClickPoint(XAt(row.nColumn, 16384) + NoteShift(), row.nPitch);
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        // The hovered symbol is set directly, so a row does not depend on a mouse move finding it.
        m_context.SetHilightRect(FirstArea(row.hovered()));
        // Drops what was logged while the row was prepared.
        log.Take();
        if (row.nMode == insert)
            m_context.InsertButtonClick(point);
        else
            m_context.DeleteButtonClick(point);
        logged += std::string(row.label) + ": " + log.Take() + "\n";
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0) << row.label;
        // A row may not assume the edits of another, so whatever it recorded is undone before the
        // next one.
        while (m_doc.UndoManager().GetUndoStackLength() > steps)
            ASSERT_TRUE(m_doc.UndoManager().Undo()) << row.label;
    }
    // Brackets show nesting. Entering a note on an empty spot makes an event, then a stem in it,
    // then the head: 44009 holds 44010, which holds 44007. The last row is empty because deleting
    // nothing does not even open a step.
    EXPECT_EQ(logged, "note on an empty spot: 44009(44010(44007()))\n"
                      "same value on a stem, new pitch: 44007(44007())\n"
                      "other value on a stem: 44158()\n"
                      "rest on an empty spot: 44013(44014())\n"
                      "rest on a rest: 44159()\n"
                      "dot on a stem: 44085()\n"
                      "delete a note: 44008(44011())\n"
                      "delete a rest: 44015()\n"
                      "delete nothing: \n");
}

// For review: the line before, and after entering a beamed pair of eighths, a note that makes a
// chord and a bass clef in the last measure, drawn through the controller.
TEST_F(ScoreContextEntry, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    // Drawn larger than the controller works at; the work goes on at its own zoom.
    const auto draw = [this] {
        QImage image = FirstPageTop(m_context, 2.0, 5);
        // The picture was taken at another zoom, and XAt and the shifts work on the current
        // layout, so the working zoom is set and validated again.
        m_context.SetZoom(kZoom);
        EXPECT_TRUE(m_context.Validate_Correct());
        return image;
    };
    const QImage before = draw();
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    palettes.UpdateCommandsState(CEMFPalettes::kNoteEighth);
    // The first of the two eighths opens the beam and the palette then closes it on the second, so
    // no further command is needed.
    palettes.UpdateCommandsState(CEMFPalettes::kRightBeam);
    m_context.CreateVEAndStem(XAt(0, 4096) + NoteShift(), 5, kMiddle, 0, false, 0, false);
    m_context.CreateVEAndStem(XAt(0, 12288) + NoteShift(), 5, kMiddle + 2, 0, false, 0, false);
    m_context.InsertNoteHead(Stem(1), kTop);
    m_context.RearrangePages();
    PaintOnce(m_context);
    // The pages were rearranged before this line because the clef's x is computed from the current
    // widths.
    m_context.InsertClef(XAt(2, 24576), 16448, false, nullptr);
    m_context.RearrangePages();
    PaintOnce(m_context);
    const QImage after = draw();
    QImage both(before.width(), before.height() * 2, QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&both);
        painter.drawImage(0, 0, before);
        painter.drawImage(0, before.height(), after);
    }
    EXPECT_TRUE(both.save(strPath, "PNG"));
}

// Hears what the note player would sound while it lives.
class RecordingPreview : public IMidiNotePreview
{
public:
    // One record per call, with the arguments just as the player passed them on.
    struct Played
    {
        int nPitch;
        int64_t nTicks;
        CMidiInstrument* pInstrument;
        bool bNoTimer;
    };
    // Installing the preview returns the one it replaces, which the destructor puts back. Previews
    // must therefore end in the reverse order of their creation.
    RecordingPreview() : m_pPrevious(CMidiNotePlayer::SetPreview(this)) {}
    ~RecordingPreview() override { CMidiNotePlayer::SetPreview(m_pPrevious); }
    // A copy would restore the former preview a second time when it dies, possibly while the
    // original is still meant to listen.
    RecordingPreview(const RecordingPreview&) = delete;
    RecordingPreview& operator=(const RecordingPreview&) = delete;
    void PlayNote(int nPitch, int64_t nTicks, CMidiInstrument* pInstrument, bool bNoTimer) override
    {
        played.push_back({nPitch, nTicks, pInstrument, bNoTimer});
    }

    std::vector<Played> played;

private:
    IMidiNotePreview* m_pPrevious;
};

TEST(NotePlayer, APreviewShorterThanATickSoundsOnlyWhenHeld)
{
    const struct
    {
        int64_t nTicks;
        bool bNoTimer;
        size_t nPlayed;
    } cases[] = {{60, false, 1}, {1, false, 1}, {0, false, 0}, {-5, false, 0}, {0, true, 1}};
    // A length of 0 or less is silent unless the note is held without a timer, and 1 tick is
    // enough to sound. Thus {0, false} plays nothing while {0, true} plays once.
    for (const auto& c : cases) {
        // Made anew in each round, so the count starts at 0, and uninstalled before the call after
        // the loop.
        RecordingPreview preview;
        CMidiNotePlayer::PlayNote(64, c.nTicks, nullptr, c.bNoTimer);
        ASSERT_EQ(preview.played.size(), c.nPlayed) << c.nTicks << " " << c.bNoTimer;
        if (c.nPlayed != 0) {
            EXPECT_EQ(preview.played[0].nPitch, 64);
            EXPECT_EQ(preview.played[0].nTicks, c.nTicks);
            EXPECT_EQ(preview.played[0].bNoTimer, c.bNoTimer);
        }
    }
    // With no output installed nothing sounds, and nothing breaks.
    CMidiNotePlayer::PlayNote(64, 60, nullptr, false);
}

TEST_F(ScoreContextEntry, ANoteWithoutAMidiNoteSoundsNothing)
{
    RecordingPreview preview;
    // This fixture's score has no MIDI mirror, so the new note has no MIDI note to take a key and
    // a length from. The head is entered all the same.
    m_context.InsertNoteHead(Stem(1), kTop);
    ASSERT_EQ(Stem(1)->GetNotes().GetCount(), 2u);
    EXPECT_TRUE(preview.played.empty());
}

// One measure of a treble staff with a quarter at its half, loaded with its MIDI mirror.
std::unique_ptr<MirroredScore> MirroredQuarter(uint32_t nPosition)
{
    WholeScoreBuilder builder;
    auto& grid = builder.AddPart(1, 1, "Heard");
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
    grid.Chord(0, 0, 16384, 0, kQuarter, 0, {nPosition});
    // The score is returned together with the document that owns its operator and history, so a
    // caller keeps both alive through one pointer.
    return LoadMirrored(builder);
}

// A score with its MIDI mirror: the entered note sounds once, its MIDI note's key for half its
// length on its instrument.
TEST(ScoreContextNotePreview, AnEnteredNoteSoundsOnceForHalfItsLength)
{
    const ScopedPalettes palettes;
    std::unique_ptr<MirroredScore> mirrored = MirroredQuarter(kMiddle);
    // The context works without a view here, as these edits open no dialog and need no painting.
    CScoreContext context(mirrored->score.get(), &mirrored->document->Operator(), nullptr);
    auto* pVE = FindChunk<CVerticalEventChunk>(ScoreMeasure(*mirrored, 0, 0));
    ASSERT_NE(pVE, nullptr);
    auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0));
    ASSERT_NE(pStem, nullptr);
    ASSERT_NE(pStem->GetFirstNote()->GetCorrespondingMidiNote(), nullptr) << "the mirror's note";
    // Installed after loading, so that the list holds the sounds of the edits alone.
    RecordingPreview preview;
    context.InsertNoteHead(pStem, kTop);
    CNoteChunk* pNew = pStem->FindNote(static_cast<uint32_t>(kTop));
    ASSERT_NE(pNew, nullptr);
    const CMidiNote* pMidiNote = pNew->GetCorrespondingMidiNote();
    ASSERT_NE(pMidiNote, nullptr);
    ASSERT_EQ(preview.played.size(), 1u);
    EXPECT_EQ(preview.played[0].nPitch, pMidiNote->GetPitch());
    EXPECT_EQ(preview.played[0].nTicks, pMidiNote->GetDuration() / 2);
    EXPECT_GT(preview.played[0].nTicks, 0);
    EXPECT_EQ(preview.played[0].pInstrument, pMidiNote->GetInstrument());
    EXPECT_FALSE(preview.played[0].bNoTimer);

    // A note dragged to another line sounds where it landed; dropped where it was, it is silent.
    CNoteChunk* pFirst = pStem->GetFirstNote();
    // The target is given in finer units, kPitchExStep to a staff step. This one equals the note's
    // own position, so nothing moves and nothing sounds.
    pFirst->MoveToPitchEx(&mirrored->document->Operator(), int32_t(pFirst->GetPosition()) * kPitchExStep);
    EXPECT_EQ(preview.played.size(), 1u);
    // One staff step lower is a real move. The key heard is read from the note after the move,
    // since its MIDI note has changed with it.
    pFirst->MoveToPitchEx(&mirrored->document->Operator(), int32_t(pFirst->GetPosition() - 1) * kPitchExStep);
    ASSERT_EQ(preview.played.size(), 2u);
    EXPECT_EQ(preview.played[1].nPitch, pFirst->GetCorrespondingMidiNote()->GetPitch());
}

// A mirrored score: a note entered is mirrored while still bare, yet its MIDI note sounds the
// written pitch at once (the preview with it), and again after undo and redo, without waiting
// for the mirror to recalculate.
TEST(ScoreContextNotePreview, AnEnteredNoteSoundsItsWrittenPitchAtOnce)
{
    const ScopedPalettes palettes;
    // Under the treble clef: the middle line is B4, the top line F5.
    struct Case
    {
        const char* label;
        std::function<void(CScoreContext&, CStemChunk&)> enter;
        int nPosition;
        int nPitch;
    };
    // The expected keys are MIDI numbers: F5 is 77 and B4 is 71. They are fixed numbers and not
    // read from the MIDI note, so a note mirrored with a wrong pitch cannot agree with itself.
    const Case cases[] = {
        {"a note added to the chord",
         [](CScoreContext& context, CStemChunk& stem) { context.InsertNoteHead(&stem, kTop); }, kTop, 77},
        {"a stem in a free voice",
         [](CScoreContext& context, CStemChunk& stem) {
             context.InsertStem(stem.GetVE(), kQuarter, kMiddle, 0, false, false);
         },
         kMiddle, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The note already there is C4, so neither of the expected positions can be found before
        // the entry.
        std::unique_ptr<MirroredScore> mirrored = MirroredQuarter(kC4);
        CScoreContext context(mirrored->score.get(), &mirrored->document->Operator(), nullptr);
        auto* pVE = FindChunk<CVerticalEventChunk>(ScoreMeasure(*mirrored, 0, 0));
        ASSERT_NE(pVE, nullptr);
        auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0));
        ASSERT_NE(pStem, nullptr);
        // The entered note's MIDI pitch, whichever voice the entry left it in.
        const auto enteredPitch = [&]() {
            // The search goes over every voice, as adding a stem may reorder them.
            for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                const auto* pHome = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(slot));
                const CNoteChunk* pNote =
                    pHome != nullptr ? pHome->FindNote(static_cast<uint32_t>(c.nPosition)) : nullptr;
                if (pNote != nullptr && pNote->GetCorrespondingMidiNote() != nullptr)
                    return pNote->GetCorrespondingMidiNote()->GetPitch();
            }
            // No MIDI key is negative, so a missing note fails the comparison instead of passing
            // by chance.
            return -1;
        };
        RecordingPreview preview;
        c.enter(context, *pStem);
        EXPECT_EQ(enteredPitch(), c.nPitch);
        ASSERT_EQ(preview.played.size(), 1u);
        EXPECT_EQ(preview.played[0].nPitch, c.nPitch);

        CUndoManager& history = mirrored->document->UndoManager();
        // Undo and redo run without a recalculation in between, so the pitch after them must come
        // from the steps themselves.
        ASSERT_TRUE(history.Undo());
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(enteredPitch(), c.nPitch) << "after redo";
    }
}

// A beamed group of four eighths, every one selected: each changes once, though every change
// breaks the beam and renumbers the measure's voices.
TEST(ScoreContextSelectedEntry, ABeamedGroupOfFourChangesEachStemOnce)
{
    OperationTestDocument doc;
    auto& grid = doc.Builder().AddPart(1, 1, "Beamed");
    grid.Clef(0, 0, CLEF_TREBLE).Meter(0, 0, 4, 4);
    std::vector<CDurationChunk*> stems;
    // Four eighths from 4096 on, 4096 apart, each two staff steps higher than the one before.
    for (int i = 0; i < 4; ++i)
        stems.push_back(grid.Chord(0, 0, 4096 + 4096 * i, 0, 5, 0, {static_cast<uint32_t>(0x88000 + 2 * i)}));
    grid.Beam(0, {stems[0], stems[1], stems[2], stems[3]});
    doc.Builder().PageTemplate(0, 77724, 100584);
    doc.Finish().RearrangePages(nullptr);
    for (CDurationChunk* pStem : stems)
        pStem->Select();
    CScoreContext context(&doc.Builder().Score(), &doc.Operator(), nullptr);
    ASSERT_TRUE(context.Validate_Correct());
    const Bytes before = doc.Save();
    context.ChangeSelectedStems(kQuarter, 0, false, false);
    // The history was empty, so 4 means one step per stem. A second visit to a stem renumbered on
    // the way would give more, and a skipped one less.
    EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), 4);
    for (CMeasureChunk* pChunk : doc.Measure(0, 0)->GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
            ASSERT_NE(pVE->GetVoiceChunk(0), nullptr);
            EXPECT_EQ(pVE->GetVoiceChunk(0)->GetDuration(), kQuarter);
            // Quarters carry no beam, so the group must have come apart completely, not just at
            // the stem changed first.
            EXPECT_EQ(pVE->GetVoiceChunk(0)->GetBeam(), nullptr);
        }
    }
    // The undos run in reverse order and have to put the beam together again over all four stems.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(doc.UndoManager().Undo());
    EXPECT_EQ(doc.Save(), before);
}

// Quarters turned eighths one step each with automatic beams and spacing on: every step makes
// or remakes the beams, whose per-measure pieces the spacing moves; each undo takes back the
// whole step, the pieces' moves included, and the bytes come back.
TEST(ScoreContextSelectedEntry, EighthsUnderAutomaticBeamsAndSpacingUndoWhole)
{
    const ScopedPalettes palettes;
    ScopedPalettes::Palettes().m_nFlags =
        CEMFPalettes::kFlagInsert | CEMFPalettes::kFlagAutoBeams | CEMFPalettes::kFlagAutoPunctuation;
    OperationTestDocument doc;
    auto& grid = doc.Builder().AddPart(1, 2, "Beamed");
    grid.Clef(0, 0, CLEF_TREBLE).Meter(0, 0, 4, 4);
    for (int column = 0; column < 2; ++column) {
        // The beats stand at 1, 8193, 16385 and 24577, one past the quarter points, which keeps
        // the first event off position 0. Each stem is selected as it is made.
        for (int beat = 0; beat < 4; ++beat)
            grid.Chord(0, column, 1 + 8192 * beat, 0, kQuarter, 0, {static_cast<uint32_t>(0x88000 + 2 * beat)})
                ->Select();
    }
    doc.Builder().PageTemplate(0, 77724, 100584);
    doc.Finish().RearrangePages(nullptr);
    CScoreContext context(&doc.Builder().Score(), &doc.Operator(), nullptr);
    ASSERT_TRUE(context.Validate_Correct());
    const Bytes before = doc.Save();
    // Listens from here on, so that a complaint of the undo below is noticed even if the bytes
    // happen to agree.
    const ScopedMessageCapture messages;
    context.ChangeSelectedStems(kQuarter + 1, 0, false, false);
    // Two measures of four quarters give eight steps, although the beams are remade many times on
    // the way.
    ASSERT_EQ(doc.UndoManager().GetUndoStackLength(), 8);
    int nBeamed = 0;
    for (CMeasureChunk* pChunk : doc.Measure(0, 0)->GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk); pVE != nullptr && pVE->GetVoiceChunk(0) != nullptr)
            nBeamed += pVE->GetVoiceChunk(0)->GetBeam() != nullptr ? 1 : 0;
    }
    EXPECT_GT(nBeamed, 0) << "the eighths are beamed";
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(doc.UndoManager().Undo()) << i;
        // Lays the score out between two undos, as the program would. The next undo then meets a
        // score whose spacing has been computed again.
        context.Validate_Correct();
    }
    EXPECT_EQ(doc.Save(), before);
    EXPECT_FALSE(messages.Contains("could not be undone")) << messages.Messages().join("\n").toStdString();
}

// A changed value renumbers the voices on to the end of the staff: afterwards every measure of
// the way, a grace note's included, holds the time positions a fresh computation gives.
TEST(ScoreContextSelectedEntry, VoiceOrderingLeavesEveryMeasureTimed)
{
    const ScopedPalettes palettes;
    OperationTestDocument doc;
    auto& grid = doc.Builder().AddPart(1, 4, "Timed");
    grid.Clef(0, 0, CLEF_TREBLE).Meter(0, 0, 4, 4);
    for (int column = 0; column < 4; ++column) {
        for (int beat = 0; beat < 4; ++beat)
            grid.Chord(0, column, 1 + 8192 * beat, 0, kQuarter, 0, {static_cast<uint32_t>(0x88000 + beat)});
    }
    // A grace note at 8000, just before the second beat at 8193 of the third bar. It tests that a
    // measure with an event outside the normal count is timed as well.
    grid.Chord(0, 2, 8000, 0, kQuarter + 1, 0, {0x88006}, kGraceAcciaccatura);
    doc.Builder().PageTemplate(0, 77724, 100584);
    doc.Finish().RearrangePages(nullptr);
    CScoreContext context(&doc.Builder().Score(), &doc.Operator(), nullptr);
    // Collects the time positions over the four measures in chunk order, so two results can be
    // compared place by place.
    const auto times = [&doc] {
        std::vector<int32_t> found;
        for (int column = 0; column < 4; ++column) {
            for (CMeasureChunk* pChunk : doc.Measure(0, column)->GetChunks()) {
                if (const auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                    found.push_back(pVE->GetTimePos());
            }
        }
        return found;
    };
    auto* pFirst = dynamic_cast<CStemChunk*>(doc.Find<CVerticalEventChunk>(doc.Measure(0, 0))->GetVoiceChunk(0));
    ASSERT_NE(pFirst, nullptr);
    // The half note takes the time of two quarters, so the second beat has to move, and the voices
    // behind it are numbered again.
    context.ChangeStem(pFirst, CDurationChunk::kHalf, kMiddle, 0, false, false);
    // Must be read before the next line computes everything afresh. Otherwise both sides of the
    // comparison would come from the same computation.
    const std::vector<int32_t> after = times();
    doc.Builder().Score().SetupTimePositions();
    EXPECT_EQ(after, times());
    // A quarter lasts 43008 units of time, so after a half note the next event starts at 86016.
    // Index 1 is the second event of the first bar.
    EXPECT_EQ(after.at(1), 2 * 43008) << "the next beat waits for the half note";
}

// Tablature stems and notes on an event of a tablature measure, each edit one named step that
// undoes and redoes to the same bytes; an unchanged value is no step.
TEST(ScoreContextTablatureEntry, StemsNotesChangesAndDeletion)
{
    OperationTestDocument doc;
    auto& grid = doc.Builder().AddPart(1, 1, "Tab");
    grid.Tablature(0, 0).Meter(0, 0, 4, 4);
    // An event without any stem, which the first case fills.
    grid.Event(0, 0, 8192);
    doc.Finish();
    CScoreContext context(&doc.Builder().Score(), &doc.Operator(), nullptr);
    // Both the event and the stem are looked up at each use, because the undos between the edits
    // may take them away.
    const auto event = [&] { return doc.Find<CVerticalEventChunk>(doc.Measure(0, 0)); };
    const auto stem = [&] { return dynamic_cast<CTabulatureStemChunk*>(event()->GetVoiceChunk(0)); };
    struct Case
    {
        const char* label;
        std::function<void()> edit;
        uint32_t nName;
    };
    // The order counts: the cases are not undone at the end, so the note and value cases need the
    // stem made first, and the deletion takes away what the others built.
    const Case cases[] = {
        {"stem", [&] { context.InsertTabulatureStem(event(), kQuarter, 0x8000, 0, false); }, 44010},
        {"note on the stem's event", [&] { context.InsertTabulatureStem(event(), kQuarter, 0x8004, 0, false); }, 44010},
        {"note", [&] { context.InsertTabulatureNote(stem(), 0x8008); }, 44007},
        {"value", [&] { context.ChangeTabulatureStem(stem(), 5, 1); }, 44158},
        {"deleted", [&] { context.DeleteTabulatureStem(stem()); }, 44011},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto edit = [&] {
            c.edit();
            // Undo takes the note being edited away.
            context.StopEditingTabulatureNote();
        };
        ExpectUndoRedoBytes(
            doc, [&](OperationTestDocument&, CScoreOperator&) { edit(); }, c.label);
        // Goes back once, so that the edit can be run again and its name read from the last step.
        // It then stays for the next case.
        ASSERT_TRUE(doc.UndoManager().Undo());
        edit();
        EXPECT_EQ(doc.UndoManager().GetLastOperation()->GetNameID(), c.nName);
        EXPECT_EQ(doc.Operator().GetDepth(), 0);
        if (std::string(c.label) == "value") {
            // The value and dots the stem has already: no step.
            const Bytes before = doc.Save();
            const int32_t steps = doc.UndoManager().GetUndoStackLength();
            // Repeats the change just made, with code 5 and one dot. Without a difference not even
            // an empty step may remain.
            context.ChangeTabulatureStem(stem(), 5, 1);
            EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), steps);
            EXPECT_EQ(doc.Save(), before);
        }
    }
    EXPECT_EQ(event(), nullptr) << "the empty event went with the stem";
}

} // namespace
} // namespace vq::test
namespace vq::test {
namespace {

// Eighths entered into a beamed group point their stems as engravers point them: away from the
// middle line on the balance of the group's notes, whichever note came first; the palette's
// beam commands and the automatic beams (a group to a quarter in 4/4) alike.
TEST_F(ScoreContextEntry, EnteredBeamedGroupsTurnByTheBalanceOfTheirNotes)
{
    // Staff steps around the middle line, B4: E4 lies 4 below and E5 3 above.
    constexpr int kE4 = 0x88000, kF4 = 0x88001, kG4 = 0x88002, kA4 = 0x88003, kB4 = 0x88004, kC5 = 0x88005,
                  kD5 = 0x88006, kE5 = 0x88007;
    struct Case
    {
        const char* name;
        bool bAutoBeams;
        std::vector<int> notes;
        // One per beamed group, in order.
        std::vector<bool> down;
    };
    // The automatic beams first: the beam commands stay checked after a group.
    const Case cases[] = {
        {"automatic: A4 E5 down, F4 D5 up", true, {kA4, kE5, kF4, kD5}, {true, false}},
        {"automatic: E5 D5 down, G4 B4 up", true, {kE5, kD5, kG4, kB4}, {true, false}},
        {"E5 D5 C5 B4 under one beam: down", false, {kE5, kD5, kC5, kB4}, {true}},
        {"A4 C5 E5 D5 under one beam: down, the A's stem with them", false, {kA4, kC5, kE5, kD5}, {true}},
        {"D5 B4 G4 E4 under one beam: up, the D's stem with them", false, {kD5, kB4, kG4, kE4}, {false}},
        {"F4 A4 G4 E4 under one beam: up", false, {kF4, kA4, kG4, kE4}, {false}},
    };
    // The flags and the checked commands are global state, so the flags are kept for every case to
    // start from and are set back at the end.
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    const uint64_t flags = palettes.m_nFlags;
    // Beams are usable with the eighth and shorter values.
    palettes.UpdateCommandsState(CEMFPalettes::kNoteEighth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        palettes.m_nFlags = c.bAutoBeams ? flags | CEMFPalettes::kFlagAutoBeams : flags;
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        for (size_t i = 0; i < c.notes.size(); ++i) {
            // A group opens with Right Beam, goes on with Middle Beam and closes with Left Beam;
            // choosing the checked beam command again would clear it.
            const uint32_t beam = i == 0                    ? CEMFPalettes::kRightBeam
                                  : i + 1 == c.notes.size() ? CEMFPalettes::kLeftBeam
                                                            : CEMFPalettes::kMiddleBeam;
            // Right Beam for the first note, Left Beam for the last. After an entry the palette
            // may have moved on by itself, so a command is sent just when the wanted one is not
            // active.
            if (!c.bAutoBeams && palettes.IsCommandActive(CEMFPalettes::kRightBeam, CEMFPalettes::kLeftBeam) != beam)
                palettes.UpdateCommandsState(beam);
            // Eighths stand 4096 apart: 1, 4097, 8193 and 12289. The first two fall in the first
            // beat and the others in the second, so the automatic beams make two groups.
            m_context.CreateVEAndStem(XAt(0, 1 + 4096 * static_cast<int32_t>(i)) + NoteShift(), kQuarter + 1,
                                      c.notes[i], 0, false, 0, false);
        }
        const std::vector<CVerticalEventChunk*> events = Events(0);
        ASSERT_EQ(events.size(), c.notes.size());
        std::vector<const CBeamChunkData*> beams;
        for (size_t i = 0; i < events.size(); ++i) {
            const CDurationChunk* pStem = events[i]->GetVoiceChunk(0);
            ASSERT_NE(pStem, nullptr);
            ASSERT_NE(pStem->GetBeam(), nullptr) << "note " << i;
            // A new entry is added when the beam differs from the last one, so the list's length
            // is the number of the current group. For A4 E5 F4 D5 the notes 0 and 1 are read
            // against the first direction and 2 and 3 against the second.
            if (beams.empty() || beams.back() != pStem->GetBeam())
                beams.push_back(pStem->GetBeam());
            // Stops before the index below could run past the expected directions when there are
            // more groups than planned.
            ASSERT_EQ(beams.size() <= c.down.size(), true);
            EXPECT_EQ(pStem->IsStemDown(), c.down[beams.size() - 1]) << "note " << i;
        }
        EXPECT_EQ(beams.size(), c.down.size());
        // The number of steps may differ between the two ways of beaming, so the undo goes by the
        // length of the history and not by a count of notes.
        while (m_doc.UndoManager().GetUndoStackLength() > steps)
            ASSERT_TRUE(m_doc.UndoManager().Undo());
        ASSERT_TRUE(Events(0).empty());
    }
    palettes.m_nFlags = flags;
}

} // namespace
} // namespace vq::test
