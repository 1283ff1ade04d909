// Values drawn with the mouse in the controllers view of the mido song, the drawing put in
// place as a gesture would and run through mouse moves to the release: a velocity line over the
// notes between two points, controller steps and tempo steps changing exactly the events
// between the points, and the release finishing every open operation as one undo step.

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTempo.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "UI/MidiDialogs/ControllerCombo.h"
#include "UI/MidiViews/MidiControllersView.h"
#include "UI/MidiViews/MidiPianoRollFixture.h"

#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vq::test {
namespace {

class MidiControllersDrawingTest : public MidiPianoRollFixture
{
protected:
    CMidiControllersView* OpenLanes(int nLane)
    {
        if (OpenRoll() == nullptr)
            return nullptr;
        auto* pView = ViewOf<CMidiControllersView>(m_pDocument);
        if (pView == nullptr)
            return nullptr;
        auto* pBox = qobject_cast<QComboBox*>(pView->GetControllerCmb()->m_hWnd);
        pBox->setCurrentIndex(nLane);
        QCoreApplication::processEvents();
        return pView;
    }
    // The client point of a lane point, checked to read back as that point (at a quarter of a
    // pixel a tick, ticks in fours).
    static CPoint Client(CMidiControllersView* pView, int x, int y)
    {
        for (int cx = 0; cx < 4000; ++cx)
            for (int cy = pView->GetTopMargin(); cy < pView->GetTopMargin() + 400; ++cy)
                if (pView->ScreenToLogic(CPoint(cx, cy)) == CPoint(x, y))
                    return CPoint(cx, cy);
        ADD_FAILURE() << "no pixel reads as " << x << "," << y;
        return CPoint(0, 0);
    }
    // Starts the drawing at the first point in an operation and moves through the others;
    // the release ends it at the last.
    void Draw(CMidiControllersView* pView, const std::vector<std::pair<int, int>>& points, int nTempoLevel = 0)
    {
        pView->GetMidi()->GetOperator()->BeginOperation(0);
        pView->StartValueDrawing(Client(pView, points[0].first, points[0].second), nTempoLevel);
        for (size_t i = 1; i < points.size(); ++i)
            pView->OnMouseMove(1, Client(pView, points[i].first, points[i].second));
        pView->OnLButtonUp(0, Client(pView, points.back().first, points.back().second));
        EXPECT_FALSE(pView->IsDrawingValues());
        EXPECT_EQ(pView->GetMidi()->GetOperator()->GetDepth(), 0) << "every operation finished";
    }
    template <class T>
    static std::vector<std::pair<int64_t, int>> Events(const CMidiTrack* pTrack, int (*value)(const T*))
    {
        std::vector<std::pair<int64_t, int>> events;
        for (const CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure != nullptr;
             pMeasure = pMeasure->GetNextMeasure())
            for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents())
                if (const auto* p = dynamic_cast<const T*>(pEvent))
                    if (value(p) >= 0)
                        events.emplace_back(pEvent->GetAbsTime(kMidiPlayTime), value(p));
        return events;
    }
    static int Velocity(const CMidiNote* pNote) { return pNote->GetEventType() == 0x90 ? pNote->GetVelocity() : -1; }
    static int Pan(const CMidiControlEvent* pControl)
    {
        return pControl->GetControllerNumber() == 10 ? pControl->GetDisplayValue() : -1;
    }
    static int Bpm(const CMidiTempo* pTempo) { return static_cast<int>(pTempo->GetBPM()); }
};

using Points = std::vector<std::pair<int, int>>;
using Values = std::vector<std::pair<int64_t, int>>;

// The melody's first bar (3/4 at 96): notes at 0 and 96; the line from velocity 100 at 0 to 0
// at 192 sets them to 100 and 50; the note of the next bar keeps its own. Undone in one step.
TEST_F(MidiControllersDrawingTest, AVelocityLine)
{
    CMidiControllersView* pView = OpenLanes(CMidiControllersView::kLaneVelocity);
    ASSERT_NE(pView, nullptr);
    CMidiTrack* pTrack = pView->GetDisplayedTrack();
    ASSERT_NE(pTrack, nullptr);
    ASSERT_EQ(Events<CMidiNote>(pTrack, &Velocity), (Values{{0, 90}, {96, 80}, {288, 100}}));
    const int nSteps = m_pDocument->GetUndoManager()->GetUndoStackLength();
    Draw(pView, Points{{0, 27}, {192, 127}});
    EXPECT_EQ(Events<CMidiNote>(pTrack, &Velocity), (Values{{0, 100}, {96, 50}, {288, 100}}));
    EXPECT_EQ(m_pDocument->GetUndoManager()->GetUndoStackLength(), nSteps + 1);
    UndoOrRedoDocument(m_pDocument, true);
    EXPECT_EQ(Events<CMidiNote>(pTrack, &Velocity), (Values{{0, 90}, {96, 80}, {288, 100}}));
}

// The chords' pan (controller 10, 30 at 0): steps right insert a value at each right point and
// clear what lies after the left one up to it; a step back to the left clears the values drawn
// over and sets the value at the right point again. The value at 0 stays.
TEST_F(MidiControllersDrawingTest, ControllerSteps)
{
    CMidiControllersView* pView = OpenLanes(CMidiControllersView::kLaneVelocity);
    ASSERT_NE(pView, nullptr);
    pView->OnNextPage();
    QCoreApplication::processEvents();
    auto* pBox = qobject_cast<QComboBox*>(pView->GetControllerCmb()->m_hWnd);
    pBox->setCurrentIndex(10 + 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(pView->GetLaneKind(), 11);
    CMidiTrack* pTrack = pView->GetDisplayedTrack();
    ASSERT_EQ(Events<CMidiControlEvent>(pTrack, &Pan), (Values{{0, 30}}));
    Draw(pView, Points{{100, 64}, {148, 64}, {252, 20}, {120, 90}});
    EXPECT_EQ(Events<CMidiControlEvent>(pTrack, &Pan), (Values{{0, 30}, {252, 107}}));
    UndoOrRedoDocument(m_pDocument, true);
    EXPECT_EQ(Events<CMidiControlEvent>(pTrack, &Pan), (Values{{0, 30}}));
}

// The tempo track: 100 at 0 and 150 at 288. Drawing right from 200 to 300 clears the change at
// 288; drawing left from 400 to 252 at the level of 120 sets a tempo of 119 at 252.
TEST_F(MidiControllersDrawingTest, TempoSteps)
{
    CMidiControllersView* pView = OpenLanes(CMidiControllersView::kLaneTempo);
    ASSERT_NE(pView, nullptr);
    const CMidiTrack* pTempo = pView->GetMidi()->GetTempoTrack();
    ASSERT_NE(pTempo, nullptr);
    ASSERT_EQ(Events<CMidiTempo>(pTempo, &Bpm), (Values{{0, 100}, {288, 150}}));
    Draw(pView, Points{{200, 10}, {300, 10}});
    EXPECT_EQ(Events<CMidiTempo>(pTempo, &Bpm), (Values{{0, 100}}));
    Draw(pView, Points{{400, 60}, {252, 60}}, CMidiControllersView::TempoToY(120));
    EXPECT_EQ(Events<CMidiTempo>(pTempo, &Bpm), (Values{{0, 100}, {252, 119}}));
    UndoOrRedoDocument(m_pDocument, true);
    UndoOrRedoDocument(m_pDocument, true);
    EXPECT_EQ(Events<CMidiTempo>(pTempo, &Bpm), (Values{{0, 100}, {288, 150}}));
}

} // namespace
} // namespace vq::test
