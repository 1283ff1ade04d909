// The piano roll's note drags on the mido song, put into the drag state as a gesture would and
// run through mouse moves to the release: each kind changes its note as one undo step, undone
// in one; a pitch moved with no note under the mouse ends the drag at once.

#include "MIDI/Events/MidiNote.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "UI/MidiViews/MidiPianoRollFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vq::test {
namespace {

class MidiPianoRollDragTest : public MidiPianoRollFixture
{
protected:
    // The drag of the kind on the note, begun as its gesture would begin it.
    static void StartDrag(CMidiPianoRoll* pRoll, int32_t nKind, CMidiNote* pNote, int64_t nAnchor, int64_t nLimit,
                          CPoint press = CPoint(0, 0))
    {
        pRoll->GetMidi()->GetOperator()->BeginOperation(static_cast<uint32_t>(nKind));
        CMidiPianoRoll::NoteDrag drag;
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

} // namespace
} // namespace vq::test
