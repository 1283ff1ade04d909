// The overview of the mido song, the window a MIDI file opens into: the pitch window of every
// track line and the bars in it, track 0 shown or hidden, clicks on the track names, Delete
// Track with one track selected, and what the window shows.

#include "UI/MidiViews/MidiOverView.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Support/ModalDriver.h"
#include "Support/Screenshot.h"
#include "UI/MidiDialogs/MidiTrackDialog.h"
#include "UI/MidiViews/MidiPianoRollFixture.h"

#include <gtest/gtest.h>

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <functional>
#include <vector>

namespace vq::test {
namespace {

TEST(MidiOverView, PitchWindowsOfTheTracks)
{
    struct Case
    {
        int nLowest;
        int nHighest;
        int nLow;
        int nHigh;
    } cases[] = {{48, 67, 46, 74}, {60, 60, 58, 74}, {0, 127, -2, 134}, {-1, -1, -2, 14}};
    for (const Case& c : cases) {
        const CMidiOverView::PitchWindow window = CMidiOverView::MakePitchWindow(c.nLowest, c.nHighest);
        EXPECT_EQ(window.low, c.nLow) << c.nLowest << ".." << c.nHighest;
        EXPECT_EQ(window.high, c.nHigh) << c.nLowest << ".." << c.nHighest;
        EXPECT_DOUBLE_EQ(window.scale, 256.0 / (c.nHigh - c.nLow)) << c.nLowest << ".." << c.nHighest;
    }
}

class MidiOverViewTest : public MidiPianoRollFixture
{
protected:
    static CMidiOverView* OpenOverview(CVelzaQuorn4Doc* pDocument)
    {
        CMidiOverView* pView = ViewOf<CMidiOverView>(pDocument);
        if (pView == nullptr)
            pView = dynamic_cast<CMidiOverView*>(pDocument->NewMidiView(kMidiViewOverview, nullptr, nullptr));
        for (QMdiSubWindow* pWindow : Windows())
            pWindow->showMaximized();
        QCoreApplication::processEvents();
        return pView;
    }
};

// Bars two semitones high around their pitch in the line's window; bars lower than 6 units are
// widened and kept inside the line.
TEST_F(MidiOverViewTest, BarsInTheirLines)
{
    m_pDocument = OpenSong();
    ASSERT_NE(m_pDocument, nullptr);
    CMidiOverView* pView = OpenOverview(m_pDocument);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetFirstLine(), 1) << "the tempo track is hidden";
    EXPECT_EQ(pView->GetLineCount(), 3);
    CMidiPart* pPart = pView->GetDisplayedPart();
    ASSERT_NE(pPart, nullptr);
    const auto shapeOf = [pView](CMidiTrack* pTrack, int nIndex) -> const CMidiRect* {
        int n = 0;
        for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure != nullptr;
             pMeasure = pMeasure->GetNextMeasure())
            for (CMidiTrackEvent* pEvent : pMeasure->GetEvents())
                if (pEvent->GetEventType() == 0x90 && n++ == nIndex)
                    return pEvent->GetViewRect(pView);
        return nullptr;
    };
    // The melody, 72 to 76: the window 70..86, 16 units a semitone.
    const CMidiRect* pFirst = shapeOf(pPart->GetTrack(1), 0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->top, 256 - 3 * 16);
    EXPECT_EQ(pFirst->bottom, 256 - 1 * 16);
    EXPECT_EQ(pView->GetPitchWindows()[1].low, 70);

    // The chords made to span the keyboard: 0 widened and shifted up, 127 widened.
    CMidiTrack* pChords = pPart->GetTrack(2);
    std::vector<CMidiNote*> notes;
    for (CMidiMeasure* pMeasure = pChords->GetFirstMeasure(); pMeasure != nullptr;
         pMeasure = pMeasure->GetNextMeasure())
        for (CMidiTrackEvent* pEvent : pMeasure->GetEvents())
            if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent); pNote != nullptr && pEvent->GetEventType() == 0x90)
                notes.push_back(pNote);
    ASSERT_EQ(notes.size(), 2u);
    notes[0]->SetPitch(0);
    notes[1]->SetPitch(127);
    pView->OnUpdate(nullptr, CMidiView::kHintRebuild, nullptr);
    const CMidiRect* pLow = notes[0]->GetViewRect(pView);
    const CMidiRect* pHigh = notes[1]->GetViewRect(pView);
    ASSERT_NE(pLow, nullptr);
    ASSERT_NE(pHigh, nullptr);
    EXPECT_EQ(pLow->top, 246);
    EXPECT_EQ(pLow->bottom, 256);
    EXPECT_EQ(pHigh->top, 9);
    EXPECT_EQ(pHigh->bottom, 19);
}

// Show Track 0, clicks on the names, Delete Track with exactly one track selected, and the
// pages of a document of one part.
TEST_F(MidiOverViewTest, TracksAndTheirNames)
{
    m_pDocument = OpenSong();
    ASSERT_NE(m_pDocument, nullptr);
    CMidiOverView* pView = OpenOverview(m_pDocument);
    ASSERT_NE(pView, nullptr);
    CMidiPart* pPart = pView->GetDisplayedPart();
    ASSERT_TRUE(Trigger(cmd::kShowTrack0));
    EXPECT_EQ(pView->GetFirstLine(), 0);
    ASSERT_TRUE(Trigger(cmd::kShowTrack0));
    EXPECT_EQ(pView->GetFirstLine(), 1);
    EXPECT_FALSE(Trigger(cmd::kNextPage)) << "one part";
    EXPECT_FALSE(Trigger(cmd::kPrevPage));

    pView->OnHScroll2(CScrView::kSbThumbTrack, 0);
    pView->OnVScroll2(CScrView::kSbThumbTrack, 0);
    // Line 2 (the chords) lies from 64 to 128 pixels below the header at 0.25.
    const CPoint name(20, pView->GetTopMargin() + 64 + 32);
    EXPECT_FALSE(Trigger(cmd::kDeleteTrack)) << "nothing selected";
    pPart->GetTrack(1)->Select();
    pView->OnLButtonDown(0, name);
    pView->OnLButtonUp(0, name);
    EXPECT_TRUE(pPart->GetTrack(2)->IsSelected());
    EXPECT_FALSE(pPart->GetTrack(1)->IsSelected()) << "the click selects that track alone";
    pPart->GetTrack(1)->Select();
    EXPECT_FALSE(Trigger(cmd::kDeleteTrack)) << "two tracks selected";
    pPart->GetTrack(1)->Unselect();
    const int nTracks = pPart->GetNumTracks(false);
    ASSERT_TRUE(Trigger(cmd::kDeleteTrack));
    EXPECT_EQ(pPart->GetNumTracks(false), nTracks - 1);
    EXPECT_EQ(pView->GetLineCount(), nTracks - 1);
}

// Track 0 shown or hidden from code: the lines are built again only when that changes.
TEST_F(MidiOverViewTest, SetDisplay0TrackBuildsTheLinesAgainOnlyOnAChange)
{
    m_pDocument = OpenSong();
    ASSERT_NE(m_pDocument, nullptr);
    CMidiOverView* pView = OpenOverview(m_pDocument);
    ASSERT_NE(pView, nullptr);
    CMidiNote* pFirst = nullptr;
    for (CMidiTrackEvent* pEvent : pView->GetDisplayedPart()->GetTrack(1)->GetFirstMeasure()->GetEvents()) {
        if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent); pNote != nullptr && pFirst == nullptr)
            pFirst = pNote;
    }
    ASSERT_NE(pFirst, nullptr);
    ASSERT_EQ(pView->GetPitchWindows()[1].low, 70) << "the melody, 72 to 76";
    // A pitch changed behind the view's back shows only once the lines are built again.
    pFirst->SetPitch(40);
    pView->SetDisplay0Track(false);
    EXPECT_EQ(pView->GetFirstLine(), 1);
    EXPECT_EQ(pView->GetPitchWindows()[1].low, 70) << "hidden already: nothing built";
    pView->SetDisplay0Track(true);
    EXPECT_EQ(pView->GetFirstLine(), 0);
    EXPECT_EQ(pView->GetPitchWindows()[1].low, 34) << "built again with the lower note";
    pView->SetDisplay0Track(false);
    EXPECT_FALSE(pView->IsTrack0Shown());
}

// "Track Properties" from a right click on a track's name: each button closes it, after
// renaming, appending a track or opening a view of the track.
TEST_F(MidiOverViewTest, TheTrackDialog)
{
    m_pDocument = OpenSong();
    ASSERT_NE(m_pDocument, nullptr);
    CMidiOverView* pView = OpenOverview(m_pDocument);
    ASSERT_NE(pView, nullptr);
    CMidiPart* pPart = pView->GetDisplayedPart();
    CMidiTrack* pMelody = pPart->GetTrack(1);
    ASSERT_STREQ(pMelody->GetName().GetString(), "Melody");
    pView->OnHScroll2(CScrView::kSbThumbTrack, 0);
    pView->OnVScroll2(CScrView::kSbThumbTrack, 0);
    const auto rightClick = [pView](int nShownLine, std::function<void(QDialog*)> step) {
        ModalDriver driver({std::move(step)});
        // The shown lines are 64 pixels high at 0.25.
        const CPoint name(20, pView->GetTopMargin() + 64 * nShownLine + 32);
        pView->OnRButtonDown(0, name);
        pView->OnRButtonUp(0, name);
        return driver.StepsRun();
    };
    // The form's buttons by name.
    const auto button = [](QDialog* pDialog, const char* pszName) {
        auto* pButton = pDialog->findChild<QPushButton*>(QString::fromLatin1(pszName));
        EXPECT_NE(pButton, nullptr) << pszName;
        return pButton;
    };
    const auto edit = [](QDialog* pDialog, const char* pszText) {
        auto* pEdit = pDialog->findChild<QLineEdit*>(QStringLiteral("lineEditName"));
        ASSERT_NE(pEdit, nullptr);
        pEdit->setText(QString::fromLatin1(pszText));
    };
    const auto ok = [](QDialog* pDialog) {
        pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    };

    // The tempo track: no piano roll of it, its event list still.
    ASSERT_TRUE(Trigger(cmd::kShowTrack0));
    bool bPiano = true;
    bool bEvents = false;
    bool bDelete = true;
    EXPECT_EQ(rightClick(0,
                         [&](QDialog* pDialog) {
                             bPiano = button(pDialog, "btnPianoRoll")->isEnabled();
                             bEvents = button(pDialog, "btnEventList")->isEnabled();
                             bDelete = button(pDialog, "btnDelete")->isEnabled();
                             pDialog->reject();
                         }),
              1);
    EXPECT_FALSE(bPiano);
    EXPECT_TRUE(bEvents);
    EXPECT_FALSE(bDelete) << "never enabled";
    ASSERT_TRUE(Trigger(cmd::kShowTrack0));

    // OK with the name unchanged: no step to undo; a name differing in case only renames.
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    const bool bCouldUndo = pUndo->CanUndo();
    EXPECT_EQ(rightClick(0, ok), 1);
    EXPECT_EQ(pUndo->CanUndo(), bCouldUndo);
    EXPECT_EQ(rightClick(0,
                         [&](QDialog* pDialog) {
                             edit(pDialog, "melody");
                             ok(pDialog);
                         }),
              1);
    EXPECT_STREQ(pMelody->GetName().GetString(), "melody");
    EXPECT_TRUE(pUndo->CanUndo());

    // New Track: at the end of the part, with the edited name.
    const int nTracks = pPart->GetNumTracks(false);
    EXPECT_EQ(rightClick(0,
                         [&](QDialog* pDialog) {
                             edit(pDialog, "Bass");
                             button(pDialog, "btnNew")->click();
                         }),
              1);
    ASSERT_EQ(pPart->GetNumTracks(false), nTracks + 1);
    EXPECT_STREQ(pPart->GetTrack(static_cast<unsigned int>(nTracks))->GetName().GetString(), "Bass");
    EXPECT_STREQ(pMelody->GetName().GetString(), "melody") << "the shown track keeps its name";

    // Piano Roll after an edit: the view of that track opens, then the rename.
    EXPECT_EQ(rightClick(0,
                         [&](QDialog* pDialog) {
                             edit(pDialog, "Lead");
                             button(pDialog, "btnPianoRoll")->click();
                         }),
              1);
    auto* pRoll = ViewOf<CMidiPianoRoll>(m_pDocument);
    ASSERT_NE(pRoll, nullptr);
    EXPECT_EQ(pRoll->GetDisplayedTrack(), pMelody);
    EXPECT_STREQ(pMelody->GetName().GetString(), "Lead");
}

TEST_F(MidiOverViewTest, TheWindowShowsTheTracks)
{
    m_pDocument = OpenSong();
    ASSERT_NE(m_pDocument, nullptr);
    CMidiOverView* pView = OpenOverview(m_pDocument);
    ASSERT_NE(pView, nullptr);
    pView->OnHScroll2(CScrView::kSbThumbTrack, 0);
    pView->OnVScroll2(CScrView::kSbThumbTrack, 0);
    QCoreApplication::processEvents();
    const QImage image = Grab(pView);
    // The melody's first note: channel 0's black, in the first track line.
    const int y = pView->GetTopMargin() + static_cast<int>((256 - 32) * 0.25);
    EXPECT_EQ(image.pixel(pView->GetLeftMargin() + 3, y), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(pView->GetLeftMargin() + 3, y - 10), qRgb(255, 255, 255)) << "the white event area";
    const QString path = ScreenshotPath();
    if (!path.isEmpty()) {
        EXPECT_TRUE(pView->GetParentFrame()->m_hWnd->grab().toImage().save(path, "PNG"));
    }
}

} // namespace
} // namespace vq::test
