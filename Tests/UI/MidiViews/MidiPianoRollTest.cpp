// The piano roll of the mido song: the bars its notes get (height by velocity, measures ended
// by a note of no length or a late event, negative offsets skipped), the rows zoomed to the
// track's pitches, the keyboard that sounds its keys, the hints about tracks, the program
// change at the edit mark, and what the window shows: bars, black keys, measure lines and the
// program-change triangle where the scales put them.

#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/MidiNotePlayer.h"
#include "MIDI/Model/MidiSystem.h"
#include "Support/ModalDriver.h"
#include "Support/Screenshot.h"
#include "UI/MidiViews/MidiPianoRollFixture.h"
#include "UI/ScaleScore.h"

#include <gtest/gtest.h>

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <string>
#include <vector>

namespace vq::test {
namespace {

using MidiPianoRollTest = MidiPianoRollFixture;

// Records what the keyboard sounds.
struct PreviewRecorder : IMidiNotePreview
{
    PreviewRecorder() { pPrevious = CMidiNotePlayer::SetPreview(this); }
    ~PreviewRecorder() override { CMidiNotePlayer::SetPreview(pPrevious); }
    void PlayNote(int nPitch, int64_t, CMidiInstrument*, bool bHeld) override
    {
        pitches.push_back(nPitch);
        held.push_back(bHeld);
    }
    void StopNote() override { ++stops; }
    std::vector<int> pitches;
    std::vector<bool> held;
    int stops = 0;
    IMidiNotePreview* pPrevious = nullptr;
};

const CMidiRect* ShapeOf(CMidiPianoRoll* pRoll, CMidiNote* pNote)
{
    return pNote->GetViewRect(pRoll);
}

TEST_F(MidiPianoRollTest, BarsOfTheNotes)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    EXPECT_EQ(pRoll->GetLeftMargin(), 100);
    std::vector<CMidiNote*> notes = MelodyNotes(pRoll);
    ASSERT_EQ(notes.size(), 3u);
    // Velocity sets the bar's height around the row's centre line: 0 gives 6 units, 127 fills
    // the row.
    struct Case
    {
        int nVelocity;
        int nHalf;
    } cases[] = {{0, 3}, {1, 3}, {127, 128}, {90, 90}};
    for (const Case& c : cases) {
        notes[0]->SetDisplayVelocity(c.nVelocity);
        pRoll->OnUpdate(nullptr, CMidiView::kHintRebuild, nullptr);
        const CMidiRect* pShape = ShapeOf(pRoll, notes[0]);
        ASSERT_NE(pShape, nullptr) << c.nVelocity;
        const int nCentre = 0x7F80 - 256 * notes[0]->GetPitch();
        EXPECT_EQ(pShape->top, nCentre - c.nHalf) << c.nVelocity;
        EXPECT_EQ(pShape->bottom, nCentre + c.nHalf) << c.nVelocity;
        EXPECT_EQ(pShape->right - pShape->left, notes[0]->GetDisplayDuration());
    }
    EXPECT_NE(ShapeOf(pRoll, notes[1]), nullptr);

    // A note of no length ends its measure; the next measure is drawn as before.
    const int64_t nDuration = notes[0]->GetDisplayDuration();
    notes[0]->SetDisplayDuration(0);
    pRoll->OnUpdate(nullptr, CMidiView::kHintRebuild, nullptr);
    EXPECT_EQ(ShapeOf(pRoll, notes[0]), nullptr);
    EXPECT_EQ(ShapeOf(pRoll, notes[1]), nullptr) << "a later note of the same measure";
    EXPECT_NE(ShapeOf(pRoll, notes[2]), nullptr) << "the next measure";
    notes[0]->SetDisplayDuration(nDuration);

    // An event at or after the measure's length ends the measure; one before its start is
    // skipped.
    const int64_t nTime = notes[1]->GetDisplayTime();
    const int64_t nLength = notes[1]->GetMeasure()->GetSystem()->GetMeasureBaseDuration();
    notes[0]->SetDisplayTime(nLength);
    pRoll->OnUpdate(nullptr, CMidiView::kHintRebuild, nullptr);
    EXPECT_EQ(ShapeOf(pRoll, notes[0]), nullptr);
    EXPECT_EQ(ShapeOf(pRoll, notes[1]), nullptr);
    notes[0]->SetDisplayTime(-10);
    pRoll->OnUpdate(nullptr, CMidiView::kHintRebuild, nullptr);
    EXPECT_EQ(ShapeOf(pRoll, notes[0]), nullptr);
    EXPECT_NE(ShapeOf(pRoll, notes[1]), nullptr) << "skipped, not ended";
    notes[0]->SetDisplayTime(0);
    notes[1]->SetDisplayTime(nTime);
}

TEST_F(MidiPianoRollTest, TheRowsFollowTheTracksPitches)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    const CRect client = Client(pRoll);
    ASSERT_GT(client.Height(), 100) << "the pane is open";
    // Once more in the maximised window. The melody spans 72 to 76.
    pRoll->AutoViewSetup();
    EXPECT_DOUBLE_EQ(pRoll->GetYScale(), (client.Height() - 20.0) / (4 * 256 + 512));
    EXPECT_EQ(pRoll->GetScrollPosition().y, static_cast<int>((127 - 76 - 0.5) * 256 * pRoll->GetYScale()));
    EXPECT_NEAR(Row(pRoll, 76) - 20, 256 * pRoll->GetYScale(), 1.0)
        << "the highest row's centre a row below the strip: its top half a row down";

    // The tempo track has no notes: 48 to 72, row 72 half a row down.
    CMidiTrack* pTempo = pRoll->GetMidi()->GetTempoTrack();
    ASSERT_NE(pTempo, nullptr);
    pRoll->SetDisplayedTrack(pTempo);
    EXPECT_DOUBLE_EQ(pRoll->GetYScale(), (client.Height() - 20.0) / (24 * 256 + 512));
    EXPECT_EQ(pRoll->GetScrollPosition().y, static_cast<int>((127 - 72 - 0.5) * 256 * pRoll->GetYScale()));
}

// The keyboard: a click sounds its key; beside a black key the white key above (upper half of
// the row) or below; a glide sounds each new key once.
TEST_F(MidiPianoRollTest, TheKeyboardSoundsItsKeys)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    PreviewRecorder recorder;
    const int nRowPixels = static_cast<int>(256 * pRoll->GetYScale());
    ASSERT_GE(nRowPixels, 8);
    // 73 (C#) is black; 74 and 72 white.
    const int nTop73 = Row(pRoll, 73) - nRowPixels / 2;
    struct Case
    {
        const char* name;
        CPoint point;
        int nPitch;
    } cases[] = {
        {"a white key", {40, Row(pRoll, 74)}, 74},
        {"the black key", {40, Row(pRoll, 73)}, 73},
        {"beside it, upper half", {90, nTop73 + 2}, 74},
        {"beside it, lower half", {90, nTop73 + nRowPixels - 2}, 72},
    };
    // A key sounds held while pressed, and the release ends it.
    for (const Case& c : cases) {
        recorder.pitches.clear();
        recorder.stops = 0;
        pRoll->OnLButtonDown(0, c.point);
        ASSERT_EQ(recorder.pitches.size(), 1u) << c.name;
        EXPECT_EQ(recorder.pitches[0], c.nPitch) << c.name;
        EXPECT_TRUE(recorder.held[0]) << c.name;
        EXPECT_EQ(recorder.stops, 0) << c.name;
        pRoll->OnLButtonUp(0, c.point);
        EXPECT_EQ(recorder.stops, 1) << c.name;
    }
    recorder.pitches.clear();
    recorder.stops = 0;
    pRoll->OnLButtonDown(0, CPoint(40, Row(pRoll, 76)));
    for (int y = Row(pRoll, 76); y <= Row(pRoll, 74); ++y)
        pRoll->OnMouseMove(0, CPoint(40, y));
    EXPECT_EQ(recorder.stops, 0);
    pRoll->OnLButtonUp(0, CPoint(40, Row(pRoll, 74)));
    EXPECT_EQ(recorder.pitches, (std::vector<int>{76, 75, 74}));
    EXPECT_EQ(recorder.stops, 1);
}

// Hints 5 and 6 without a track change nothing; hint 4 for another track neither rebuilds nor
// moves the view; for the shown track the view goes to the next track.
TEST_F(MidiPianoRollTest, TheHintsAboutTracks)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CMidiTrack* pMelody = pRoll->GetDisplayedTrack();
    const CMidiRect* pShape = ShapeOf(pRoll, MelodyNotes(pRoll).front());
    CMidiTrack* pChords = pRoll->GetMidi()->GetNextTrack(pMelody);
    ASSERT_NE(pChords, nullptr);
    CMidiTrackRemoveHint other(CMidiTrackRemoveHint::kBeforeCode, pChords, 0);
    pRoll->OnUpdate(nullptr, CMidiView::kHintTrackRemoving, &other);
    EXPECT_EQ(pRoll->GetDisplayedTrack(), pMelody);
    EXPECT_EQ(ShapeOf(pRoll, MelodyNotes(pRoll).front()), pShape) << "not rebuilt";
    CMidiTrackRemoveHint shown(CMidiTrackRemoveHint::kBeforeCode, pMelody, 0);
    pRoll->OnUpdate(nullptr, CMidiView::kHintTrackRemoving, &shown);
    EXPECT_EQ(pRoll->GetDisplayedTrack(), pChords);

    pRoll->SetDisplayedTrack(nullptr);
    const CMidiMeasureRect* pFirst = &pRoll->GetLineShapes()[0].front();
    for (const int64_t nHint : {CMidiView::kHintTrackRemoved, CMidiView::kHintTrackInserted, CMidiView::kHintRebuild}) {
        pRoll->OnUpdate(nullptr, nHint, nullptr);
        EXPECT_EQ(pRoll->GetDisplayedTrack(), nullptr) << nHint;
        ASSERT_FALSE(pRoll->GetLineShapes().empty()) << nHint;
        EXPECT_EQ(&pRoll->GetLineShapes()[0].front(), pFirst) << "ignored: " << nHint;
    }
}

// The pages of the piano roll are the document's tracks; Delete Track removes the shown one and
// closes the window once, with the removal's own hint already asking for the closing.
TEST_F(MidiPianoRollTest, PagesAreTracksAndDeleteTrackClosesTheWindow)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CMidi* pMidi = pRoll->GetMidi();
    CMidiTrack* pMelody = pRoll->GetDisplayedTrack();
    CMidiTrack* pChords = pMidi->GetNextTrack(pMelody);
    ASSERT_TRUE(Trigger(cmd::kNextPage));
    EXPECT_EQ(pRoll->GetDisplayedTrack(), pChords);
    EXPECT_EQ(TitleOf(pRoll).find(pChords->GetDisplayName(false).GetString()) != std::string::npos, true)
        << TitleOf(pRoll);
    EXPECT_FALSE(Trigger(cmd::kNextPage)) << "the last track";
    ASSERT_TRUE(Trigger(cmd::kPrevPage));
    EXPECT_EQ(pRoll->GetDisplayedTrack(), pMelody);

    const size_t nWindows = Windows().size();
    const int nTracks = pRoll->GetDisplayedPart()->GetNumTracks(false);
    ASSERT_TRUE(Trigger(cmd::kDeleteTrack));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows().size(), nWindows - 1);
    EXPECT_EQ(ViewOf<CMidiPianoRoll>(m_pDocument), nullptr);
    ASSERT_GT(pMidi->GetNumParts(), 0);
    EXPECT_EQ(pMidi->GetPart(0)->GetNumTracks(false), nTracks - 1);
}

// "Program Change" at the edit mark: in play time nothing though enabled; where the melody's
// program change stands the dialog opens on it and Cancel leaves the track as it was.
TEST_F(MidiPianoRollTest, TheProgramChangeAtTheEditMark)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CMidi* pMidi = pRoll->GetMidi();
    pMidi->SetEditMarkTime(0);
    CMidiTrack* pTrack = pRoll->GetDisplayedTrack();
    const auto count = [pTrack] {
        int n = 0;
        for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure != nullptr;
             pMeasure = pMeasure->GetNextMeasure())
            for (CMidiTrackEvent* pEvent : pMeasure->GetEvents())
                n += pEvent->GetEventType() == 0xC0 ? 1 : 0;
        return n;
    };
    const int nBefore = count();
    ASSERT_EQ(nBefore, 1);
    pRoll->CMidiView::SetTimeType(kMidiPlayTime);
    {
        ModalDriver driver({[](QDialog* pDialog) { pDialog->reject(); }}, 300);
        EXPECT_TRUE(Trigger(cmd::kProgramChange)) << "enabled";
        EXPECT_EQ(driver.StepsRun(), 0) << "no dialog in play time";
    }
    pRoll->CMidiView::SetTimeType(kMidiDisplayTime);
    bool bOnTheEvent = false;
    {
        ModalDriver driver({[&](QDialog* pDialog) {
            bOnTheEvent = pDialog->objectName() == QLatin1String("CMidiEventDialog");
            auto* pBox = pDialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(pBox, nullptr);
            pBox->button(QDialogButtonBox::Cancel)->click();
        }});
        pRoll->OnEditProgramChange();
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    EXPECT_TRUE(bOnTheEvent);
    EXPECT_EQ(count(), nBefore) << "no new program change";
}

// The scale's G tied over the barline is one bar in two pieces: hovering either lights both,
// and the window shows both in the highlight colour.
TEST_F(MidiPianoRollTest, HoveringATiedNoteLightsEveryPiece)
{
    const std::string path = PathOf("scale.zaz");
    WriteFile(path, ScaleScoreBytes());
    m_pDocument = Open(path);
    ASSERT_NE(m_pDocument, nullptr);
    auto* pRoll = dynamic_cast<CMidiPianoRoll*>(m_pDocument->NewMidiView(kMidiViewPianoRoll, nullptr, nullptr));
    ASSERT_NE(pRoll, nullptr);
    for (QMdiSubWindow* pWindow : Windows())
        pWindow->showMaximized();
    QCoreApplication::processEvents();
    std::vector<CMidiNote*> tied;
    for (CMidiNote* pNote : MelodyNotes(pRoll))
        if (pNote->GetPitch() == 67)
            tied.push_back(pNote);
    ASSERT_EQ(tied.size(), 2u);
    ASSERT_EQ(tied[0]->GetNextTiedNote(), tied[1]);
    const CMidiRect* pFirst = ShapeOf(pRoll, tied[0]);
    const CMidiRect* pSecond = ShapeOf(pRoll, tied[1]);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pFirst->GetNextPiece(), pSecond);
    pRoll->OnHScroll2(CScrView::kSbThumbTrack, 0);
    const int y = Row(pRoll, 67);
    pRoll->OnMouseMove(0, CPoint(Column(pRoll, tied[1]->GetAbsDisplayTime()) + 3, y));
    pRoll->OnSetCursor(pRoll, 1, 0);
    EXPECT_EQ(pRoll->GetHoveredShape(), pSecond);
    EXPECT_GT(pFirst->GetSelectionCount(), 0);
    EXPECT_GT(pSecond->GetSelectionCount(), 0);
    QCoreApplication::processEvents();
    const QImage image = Grab(pRoll);
    for (CMidiNote* pNote : tied)
        EXPECT_EQ(image.pixel(Column(pRoll, pNote->GetAbsDisplayTime()) + 4, y), Rgb(CMidiRect::kDefaultHighlight))
            << "the piece at " << pNote->GetAbsDisplayTime();
    pRoll->OnMouseMove(0, CPoint(Column(pRoll, 0) + 1, 5));
    pRoll->OnSetCursor(pRoll, 1, 0);
    EXPECT_EQ(pFirst->GetSelectionCount(), 0);
    EXPECT_EQ(pSecond->GetSelectionCount(), 0);
}

// "Snap notes" on the piano roll of a score's MIDI mirror: one step that changes the score,
// whose undo gives the score's bytes back.
TEST_F(MidiPianoRollTest, SnappingNotesIsOneStepOfTheScore)
{
    CVelzaQuorn4Doc* pDocument = OpenTwoParts();
    ASSERT_NE(pDocument, nullptr);
    auto* pRoll = dynamic_cast<CMidiPianoRoll*>(pDocument->NewMidiView(kMidiViewPianoRoll, nullptr, nullptr));
    ASSERT_NE(pRoll, nullptr);
    ASSERT_NE(pRoll->GetDisplayedTrack(), nullptr);
    ASSERT_EQ(pRoll->GetTimeType(), kMidiDisplayTime);
    const auto save = [&](const char* pszName) {
        const std::string path = PathOf(pszName);
        EXPECT_TRUE(pDocument->OnSaveDocument(path.c_str()));
        return ReadFile(path);
    };
    const Bytes before = save("before.zaz");
    ASSERT_TRUE(Trigger(cmd::kEditSelectAll));
    ASSERT_TRUE(pRoll->GetDisplayedTrack()->HasSelected());
    ASSERT_TRUE(Trigger(cmd::kSnapWhole));
    EXPECT_NE(save("snapped.zaz"), before) << "the notes moved to the grid";
    ASSERT_TRUE(Trigger(cmd::kEditUndo));
    EXPECT_EQ(save("undone.zaz"), before);
}

// What the window shows, at the view's scales and scroll: each melody note's bar in its
// channel's colour, the black keys, the measure lines at the measures' ends and the
// program-change triangle in the strip.
TEST_F(MidiPianoRollTest, TheWindowShowsTheSong)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    pRoll->Zoom(1.0, pRoll->GetYScale());
    QCoreApplication::processEvents();
    const QImage image = Grab(pRoll);
    ASSERT_FALSE(image.isNull());
    const QRgb channel = Rgb(CMidiInstrumentManager::GetChannelColor(0));
    for (CMidiNote* pNote : MelodyNotes(pRoll)) {
        // Inside the bar's white outline.
        const int x = Column(pRoll, pNote->GetAbsDisplayTime()) + 2;
        const int y = Row(pRoll, pNote->GetPitch());
        EXPECT_EQ(image.pixel(x, y), channel) << "note " << pNote->GetPitch() << " at " << x << "," << y;
    }
    // Pitch 73 is black, at the left of the keyboard; 74 white.
    EXPECT_EQ(image.pixel(20, Row(pRoll, 73)), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, Row(pRoll, 74) - 1), qRgb(255, 255, 255));
    // Measure lines (0x0000A0) at the ends of the measures, between the rows.
    const auto& measures = pRoll->GetLineShapes()[0];
    ASSERT_GE(measures.size(), 2u);
    const int yBetween = Row(pRoll, 75);
    int nChecked = 0;
    for (const CMidiMeasureRect& measure : measures) {
        const int x = Column(pRoll, measure.right);
        if (x >= image.width())
            break;
        EXPECT_EQ(image.pixel(x, yBetween), Rgb(CMidiViewBase::kMeasureLineColor)) << "measure end at " << x;
        ++nChecked;
    }
    EXPECT_GE(nChecked, 2);
    // The melody's program change at tick 0: a triangle below half the strip.
    const auto& strip = pRoll->GetProgramChangeStrip();
    ASSERT_FALSE(strip.empty());
    ASSERT_EQ(strip.front().GetShapes().size(), 1u);
    auto* pMark = dynamic_cast<CMidiPChRect*>(strip.front().GetShapes().front());
    ASSERT_NE(pMark, nullptr);
    const CRect box = pRoll->GetClientPChRect(pMark);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(image.pixel(box.left + box.Width() / 2 + 1, box.top + 2), channel);

    // Hovering the first bar lights it.
    CMidiNote* pFirst = MelodyNotes(pRoll).front();
    pRoll->OnMouseMove(0, CPoint(Column(pRoll, pFirst->GetAbsDisplayTime()) + 3, Row(pRoll, pFirst->GetPitch())));
    pRoll->OnSetCursor(pRoll, 1, 0);
    ASSERT_NE(pRoll->GetHoveredShape(), nullptr);
    EXPECT_EQ(pRoll->GetHoveredShape()->GetEvent(), pFirst);
    QCoreApplication::processEvents();
    const QImage hovered = Grab(pRoll);
    EXPECT_EQ(hovered.pixel(Column(pRoll, pFirst->GetAbsDisplayTime()) + 2, Row(pRoll, pFirst->GetPitch())),
              Rgb(CMidiRect::kDefaultHighlight));

    const QString path = ScreenshotPath();
    if (!path.isEmpty()) {
        EXPECT_TRUE(pRoll->GetParentFrame()->m_hWnd->grab().toImage().save(path, "PNG"));
    }
}

// A mouse move over the grid repaints from the cached picture; a change of zoom paints it
// again.
TEST_F(MidiPianoRollTest, AMouseMoveDoesNotPaintTheGridAgain)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    Grab(pRoll);
    const int nRenders = pRoll->GetCacheRenders();
    for (int x = 300; x < 320; ++x) {
        pRoll->OnMouseMove(0, CPoint(x, 40));
        Grab(pRoll);
    }
    EXPECT_EQ(pRoll->GetCacheRenders(), nRenders);
    pRoll->Zoom(0.5, pRoll->GetYScale());
    Grab(pRoll);
    EXPECT_EQ(pRoll->GetCacheRenders(), nRenders + 1);
}

} // namespace
} // namespace vq::test
