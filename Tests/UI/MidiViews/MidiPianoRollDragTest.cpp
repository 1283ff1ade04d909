// The note drags of the piano roll and the overview, put into the drag state as a gesture would
// and run through mouse moves to the release: on the mido song each kind changes its note as one
// undo step, undone in one, and a pitch moved with no note under the mouse ends the drag at
// once; on a score's mirror the saved score follows the drag and its undo gives the bytes back.

#include "MIDI/Events/MidiNote.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/MidiViews/MidiPianoRollFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

std::string Text(const CRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right) + ","
           + std::to_string(rect.bottom);
}

class MidiPianoRollDragTest : public MidiPianoRollFixture
{
protected:
    // The drag of the kind on the note, begun as its gesture would begin it.
    static void StartDrag(CMidiViewBase* pRoll, int32_t nKind, CMidiNote* pNote, int64_t nAnchor, int64_t nLimit,
                          CPoint press = CPoint(0, 0))
    {
        pRoll->GetMidi()->GetOperator()->BeginOperation(static_cast<uint32_t>(nKind));
        CMidiViewBase::NoteDrag drag;
        drag.pNote = pNote;
        drag.pEvent = pNote;
        drag.nKind = nKind;
        drag.nAnchor = nAnchor;
        drag.nLimit = nLimit;
        // The frame starts at the note: its end for a stretch, else its start.
        const MidiTimeType nType = pRoll->GetTimeType();
        drag.nValue =
            pNote->GetAbsTime(nType) + (nKind == CMidiPianoRoll::kDragDuration ? pNote->GetTotalDuration(nType) : 0);
        pRoll->StartNoteDrag(drag, press);
    }
    struct Note
    {
        int64_t nStart;
        int64_t nDuration;
        int nPitch;
        int nVelocity;
        bool operator==(const Note&) const = default;
    };
    static Note Of(const CMidiNote* pNote)
    {
        return {pNote->GetAbsTime(kMidiPlayTime), pNote->GetTotalDuration(kMidiPlayTime), pNote->GetPitch(),
                pNote->GetVelocity()};
    }
};

TEST_F(MidiPianoRollDragTest, EachKindIsOneUndoStep)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    // The melody: 72 at 0 for a quarter, 74 at 96 for a half, 76 at 288 for a dotted half.
    const struct
    {
        const char* pszName;
        int32_t nKind;
        int nNote;
        int64_t nLimit;
        int64_t nTick;
        int nRowPitch;
        Note after;
    } rows[] = {
        {"earlier start, the end kept", CMidiPianoRoll::kDragStartTime, 1, 288, 48, 74, {48, 240, 74, 80}},
        {"a start at the end stays", CMidiPianoRoll::kDragStartTime, 1, 288, 300, 74, {96, 192, 74, 80}},
        {"longer", CMidiPianoRoll::kDragDuration, 1, 96, 240, 74, {96, 144, 74, 80}},
        {"an end before the start stays", CMidiPianoRoll::kDragDuration, 1, 96, 50, 74, {96, 192, 74, 80}},
        {"moved in its row", CMidiPianoRoll::kDragMove, 1, 0, 192, 74, {192, 192, 74, 80}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CMidiNote* pNote = MelodyNotes(pRoll)[static_cast<size_t>(row.nNote)];
        const Note before = Of(pNote);
        const int nSteps = pUndo->GetUndoStackLength();
        StartDrag(pRoll, row.nKind, pNote, 0, row.nLimit);
        const CPoint at(Column(pRoll, row.nTick), Row(pRoll, row.nRowPitch));
        pRoll->OnMouseMove(1, at);
        pRoll->OnLButtonUp(0, at);
        EXPECT_FALSE(pRoll->m_drag.bActive);
        EXPECT_EQ(pRoll->GetMidi()->GetOperator()->GetDepth(), 0);
        pNote = MelodyNotes(pRoll)[static_cast<size_t>(row.nNote)];
        EXPECT_EQ(Of(pNote), row.after);
        if (Of(pNote) == before) {
            EXPECT_TRUE(pNote->IsSelected()) << "unchanged: selected";
            continue;
        }
        EXPECT_EQ(pUndo->GetUndoStackLength(), nSteps + 1);
        UndoOrRedoDocument(m_pDocument, true);
        EXPECT_EQ(Of(MelodyNotes(pRoll)[static_cast<size_t>(row.nNote)]), before) << "undone";
    }
}

// The velocity follows the mouse from the press point, clamped at 127 (the press point then
// kept); a pitch move sounds and changes the row, and with no note under the mouse the drag
// ends there as its one step.
TEST_F(MidiPianoRollDragTest, VelocityAndPitch)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    CMidiNote* pNote = MelodyNotes(pRoll)[0];
    ASSERT_EQ(pNote->GetVelocity(), 90);
    const int nSteps = pUndo->GetUndoStackLength();
    const int x = Column(pRoll, 10);
    StartDrag(pRoll, CMidiPianoRoll::kDragVelocity, pNote, 0, 0, CPoint(x, 400));
    const int nUp = 3;
    pRoll->OnMouseMove(1, CPoint(x, 400 - nUp));
    const int nDelta = static_cast<int>(nUp / pRoll->GetYScale());
    EXPECT_EQ(MelodyNotes(pRoll)[0]->GetVelocity(), std::min(127, 90 + nDelta));
    pRoll->OnMouseMove(1, CPoint(x, 0));
    EXPECT_EQ(MelodyNotes(pRoll)[0]->GetVelocity(), 127);
    pRoll->OnLButtonUp(0, CPoint(x, 0));
    EXPECT_EQ(pUndo->GetUndoStackLength(), nSteps + 1);
    UndoOrRedoDocument(m_pDocument, true);
    EXPECT_EQ(MelodyNotes(pRoll)[0]->GetVelocity(), 90);

    pNote = MelodyNotes(pRoll)[2];
    StartDrag(pRoll, CMidiPianoRoll::kDragMove, pNote, 0, 0);
    pRoll->OnMouseMove(1, CPoint(Column(pRoll, 288), Row(pRoll, 79)));
    EXPECT_FALSE(pRoll->m_drag.bActive) << "no note under the mouse";
    EXPECT_EQ(pRoll->GetMidi()->GetOperator()->GetDepth(), 0);
    EXPECT_EQ(MelodyNotes(pRoll)[2]->GetPitch(), 79);
    EXPECT_EQ(pUndo->GetUndoStackLength(), nSteps + 1);
    UndoOrRedoDocument(m_pDocument, true);
    EXPECT_EQ(MelodyNotes(pRoll)[2]->GetPitch(), 76);
}

// Each move of a drag redraws its frame inverted: the note's frame with the dragged edge at the
// drag's value, or the whole frame moved there, replacing the frame of the move before (none
// at the first move).
TEST_F(MidiPianoRollDragTest, EachMoveRedrawsTheDraggedFrameInverted)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    // The melody's second note: 74 at 96 for a half (192 ticks).
    struct Step
    {
        int64_t nTick;
        int64_t nLeft, nRight;
    };
    const struct
    {
        const char* pszName;
        int32_t nKind;
        int64_t nLimit;
        std::vector<Step> steps;
    } rows[] = {
        {"the end follows", CMidiPianoRoll::kDragDuration, 96, {{240, 96, 240}, {192, 96, 192}}},
        {"the start follows", CMidiPianoRoll::kDragStartTime, 288, {{48, 48, 288}, {144, 144, 288}}},
        {"the whole frame moves", CMidiPianoRoll::kDragMove, 0, {{192, 192, 384}, {0, 0, 192}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CMidiNote* pNote = MelodyNotes(pRoll)[1];
        StartDrag(pRoll, row.nKind, pNote, 0, row.nLimit);
        CRect previous(0, 0, 0, 0);
        for (const Step& step : row.steps) {
            pRoll->OnMouseMove(1, CPoint(Column(pRoll, step.nTick), Row(pRoll, 74)));
            ASSERT_TRUE(pRoll->HasPendingFrame()) << step.nTick;
            const CRect frame = pRoll->GetPendingFrame();
            EXPECT_EQ(frame.left, pRoll->LogicToScreen(CPoint(static_cast<int>(step.nLeft), 0)).x) << step.nTick;
            EXPECT_EQ(frame.right, pRoll->LogicToScreen(CPoint(static_cast<int>(step.nRight), 0)).x) << step.nTick;
            EXPECT_TRUE(frame.top <= Row(pRoll, 74) && Row(pRoll, 74) <= frame.bottom) << "in the note's row";
            EXPECT_EQ(Text(pRoll->GetReplacedFrame()), Text(previous)) << "the frame of the move before";
            previous = frame;
        }
        pRoll->OnLButtonUp(0, CPoint(0, 0));
        UndoOrRedoDocument(m_pDocument, true);
    }
}

// A note being added follows the mouse in its row and its end, its frame redrawn at each move;
// without an event the release changes nothing and still finishes the operation.
TEST_F(MidiPianoRollDragTest, AddingANoteFollowsTheMouse)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    const int nSteps = pUndo->GetUndoStackLength();
    const size_t nNotes = MelodyNotes(pRoll).size();
    pRoll->GetMidi()->GetOperator()->BeginOperation(static_cast<uint32_t>(CMidiPianoRoll::kDragAddNote));
    CMidiViewBase::NoteDrag drag;
    drag.nKind = CMidiPianoRoll::kDragAddNote;
    drag.nAnchor = 96;
    drag.nValue = 96;
    pRoll->StartNoteDrag(drag, CPoint(Column(pRoll, 96), Row(pRoll, 70)));
    pRoll->OnMouseMove(1, CPoint(Column(pRoll, 240), Row(pRoll, 65)));
    EXPECT_EQ(pRoll->m_drag.nPitch, 65);
    EXPECT_EQ(pRoll->m_drag.nValue, 240) << "on the grid of eighths";
    // Its frame spans from the anchor in the drag pitch's row, drawn inverted at each move.
    const CRect added = pRoll->GetPendingFrame();
    EXPECT_EQ(Text(added),
              Text(pRoll->LogicToScreen(CRect(96, CMidiPianoRoll::GetLogicYPosForPitch(65), 240,
                                              CMidiPianoRoll::GetLogicYPosForPitch(65) + CMidiPianoRoll::kRowHeight))));
    EXPECT_TRUE(pRoll->GetReplacedFrame().IsRectEmpty()) << "nothing to erase at the first move";
    pRoll->OnMouseMove(1, CPoint(Column(pRoll, 48), Row(pRoll, 65)));
    EXPECT_EQ(Text(pRoll->GetReplacedFrame()), Text(added));
    EXPECT_EQ(pRoll->GetPendingFrame().left, pRoll->LogicToScreen(CPoint(48, 0)).x) << "left of the anchor, normalised";
    EXPECT_EQ(pRoll->GetPendingFrame().right, added.left);
    pRoll->OnMouseMove(1, CPoint(Column(pRoll, 240), Row(pRoll, 65)));
    pRoll->OnLButtonUp(0, CPoint(Column(pRoll, 240), Row(pRoll, 65)));
    EXPECT_FALSE(pRoll->m_drag.bActive);
    EXPECT_EQ(pRoll->GetMidi()->GetOperator()->GetDepth(), 0);
    EXPECT_EQ(MelodyNotes(pRoll).size(), nNotes);
    EXPECT_EQ(pUndo->GetUndoStackLength(), nSteps) << "nothing to undo";
}

TEST_F(MidiPianoRollDragTest, AScoreFollowsAndUndoGivesItsBytesBack)
{
    CVelzaQuorn4Doc* pScore = OpenTwoParts();
    ASSERT_NE(pScore, nullptr);
    m_pDocument = pScore;
    CMidi* pMidi = pScore->GetMidi();
    ASSERT_NE(pMidi, nullptr);
    CMidiTrack* pTrack = nullptr;
    for (CMidiTrack* p = pMidi->GetNextTrack(nullptr); p != nullptr && pTrack == nullptr; p = pMidi->GetNextTrack(p))
        if (!p->IsTempoTrack())
            pTrack = p;
    ASSERT_NE(pTrack, nullptr);
    auto* pRoll = dynamic_cast<CMidiPianoRoll*>(pScore->NewMidiView(kMidiViewPianoRoll, pTrack->GetPart(), pTrack));
    ASSERT_NE(pRoll, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(pRoll->GetDisplayedTrack(), pTrack);
    const std::vector<CMidiNote*> notes = MelodyNotes(pRoll);
    ASSERT_FALSE(notes.empty());
    const auto saved = [&](const char* pszName) {
        const std::string path = PathOf(pszName);
        EXPECT_TRUE(pScore->OnSaveDocument(path.c_str()));
        return ReadFile(path);
    };
    const Bytes before = saved("before.zaz");
    CMidiNote* pNote = notes[0];
    const int64_t nStart = pNote->GetAbsTime(pRoll->GetTimeType());
    const int64_t nEnd = nStart + pNote->GetTotalDuration(pRoll->GetTimeType());
    const int64_t nQuarter = pMidi->GetDivision();
    StartDrag(pRoll, CMidiPianoRoll::kDragDuration, pNote, 0, nStart);
    pRoll->m_drag.nValue = nEnd;
    pRoll->OnMouseMove(1, CPoint(Column(pRoll, nEnd + nQuarter), Row(pRoll, pNote->GetPitch())));
    pRoll->OnLButtonUp(0, CPoint(0, 0));
    EXPECT_NE(saved("after.zaz"), before) << "the notation follows";
    UndoOrRedoDocument(pScore, true);
    EXPECT_EQ(saved("undone.zaz"), before);
}

// The overview's drags on the melody's line: the velocity by the pixels moved (no zoom), the
// start kept below its limit, a pitch taken when the mouse is nearest its row, each released as
// one undo step through the same release as the piano roll's.
TEST_F(MidiPianoRollDragTest, OverviewDrags)
{
    ASSERT_NE(OpenRoll(), nullptr);
    auto* pView = dynamic_cast<CMidiOverView*>(m_pDocument->NewMidiView(kMidiViewOverview, nullptr, nullptr));
    ASSERT_NE(pView, nullptr);
    QCoreApplication::processEvents();
    CMidiTrack* pMelody = nullptr;
    for (CMidiTrack* p = pView->GetMidi()->GetNextTrack(nullptr); p != nullptr; p = pView->GetMidi()->GetNextTrack(p))
        if (std::string(p->GetName().GetString()) == "Melody")
            pMelody = p;
    ASSERT_NE(pMelody, nullptr);
    const auto melody = [&] {
        std::vector<CMidiNote*> notes;
        for (CMidiMeasure* pMeasure = pMelody->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure())
            for (CMidiTrackEvent* pEvent : pMeasure->GetEvents())
                if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent); pNote && pEvent->GetEventType() == 0x90)
                    notes.push_back(pNote);
        return notes;
    };
    int nLine = 0;
    while (pView->GetDisplayedPart()->GetTrack(static_cast<unsigned int>(nLine)) != pMelody)
        ++nLine;
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    const int nSteps = pUndo->GetUndoStackLength();

    StartDrag(pView, CMidiViewBase::kDragVelocity, melody()[0], 0, 0, CPoint(200, 300));
    pView->OnMouseMove(1, CPoint(200, 293));
    EXPECT_EQ(melody()[0]->GetVelocity(), 97) << "seven pixels up";
    pView->OnMouseMove(1, CPoint(200, 290));
    EXPECT_EQ(melody()[0]->GetVelocity(), 100) << "from the last point";
    pView->OnLButtonUp(0, CPoint(200, 290));
    EXPECT_EQ(pUndo->GetUndoStackLength(), nSteps + 1);

    const int x48 = pView->LogicToScreen(CPoint(48, 0)).x;
    StartDrag(pView, CMidiViewBase::kDragStartTime, melody()[1], 0, 288, CPoint(x48, 300));
    pView->OnMouseMove(1, CPoint(x48, 300));
    pView->OnMouseMove(1, CPoint(pView->LogicToScreen(CPoint(300, 0)).x, 300));
    pView->OnLButtonUp(0, CPoint(0, 0));
    EXPECT_EQ(Of(melody()[1]), (Note{48, 240, 74, 80})) << "the start past the end kept the last";
    EXPECT_EQ(pUndo->GetUndoStackLength(), nSteps + 2);

    StartDrag(pView, CMidiViewBase::kDragMove, melody()[2], 0, 0, CPoint(0, 0));
    const int y = pView->GetYPosFromPitch(77, nLine);
    EXPECT_EQ(pView->GetPitchFromYPos(y, nLine), 77);
    pView->OnMouseMove(1, CPoint(pView->LogicToScreen(CPoint(288, 0)).x, y));
    EXPECT_EQ(melody()[2]->GetPitch(), 77);
    pView->OnLButtonUp(0, CPoint(0, 0));
    EXPECT_FALSE(pView->m_drag.bActive);
    EXPECT_EQ(pUndo->GetUndoStackLength(), nSteps + 3);
    for (int i = 0; i < 3; ++i)
        UndoOrRedoDocument(m_pDocument, true);
    EXPECT_EQ(Of(melody()[0]), (Note{0, 96, 72, 90}));
    EXPECT_EQ(Of(melody()[1]), (Note{96, 192, 74, 80}));
    EXPECT_EQ(Of(melody()[2]), (Note{288, 288, 76, 100}));

    // The overview redraws the dragged note's frame too, with its end at the drag's value.
    StartDrag(pView, CMidiViewBase::kDragDuration, melody()[1], 0, 96, CPoint(0, 0));
    pView->OnMouseMove(1, CPoint(pView->LogicToScreen(CPoint(240, 0)).x, 300));
    ASSERT_TRUE(pView->HasPendingFrame());
    EXPECT_EQ(pView->GetPendingFrame().left, pView->LogicToScreen(CPoint(96, 0)).x);
    EXPECT_EQ(pView->GetPendingFrame().right, pView->LogicToScreen(CPoint(240, 0)).x);
    pView->OnLButtonUp(0, CPoint(0, 0));
}

} // namespace
} // namespace vq::test
