// What every MIDI view shares: snapping a time to the document's grid, the grid each snap
// command gives, the show-actual-playback switch of scroll and form views, and the synchronise
// switch that every MIDI view of every document shows alike.

#include "UI/MidiViews/MidiView.h"
#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Support/FileMidiDocument.h"
#include "UI/MidiViews/MidiEventList.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/MidiViews/MidiPianoRoll.h"
#include "UI/MidiViews/MidiViewsFixture.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

// A MIDI view of a document of its own, or of none.
class GridView : public CMidiView
{
public:
    explicit GridView(CMidi* pMidi) : m_pMidi(pMidi) {}
    CMidi* GetMidi() const override { return m_pMidi; }
    void Update(CView*, int64_t, CObject*) override {}

private:
    CMidi* m_pMidi;
};

// What an update handler reports.
class ProbeCmdUI : public CCmdUI
{
public:
    explicit ProbeCmdUI(uint32_t nID) { m_nID = nID; }
    void Enable(int bOn) override { nEnabled = bOn; }
    void SetCheck(int nCheck) override { nChecked = nCheck; }
    void SetRadio(int bOn) override { nChecked = bOn; }
    int nEnabled = 1;
    int nChecked = -1;
};

TEST(MidiViewSnap, ATimeGoesToTheNearestGridPointOrANearerReference)
{
    FileMidiDocument document;
    ASSERT_EQ(document.Midi().GetDivision(), 120);
    GridView view(&document.Midi());
    EXPECT_EQ(view.GetSnapGrid(), 1) << "until a view applies the document's snap command";
    view.SetNoteSnap(cmd::kSnapEighth);
    ASSERT_EQ(view.GetSnapGrid(), 60);
    struct Case
    {
        int64_t t;
        int64_t r;
        int64_t expected;
    };
    const Case cases[] = {
        {89, 0, 60}, {91, 0, 120}, {90, 0, 60}, {20, 0, 0}, {100, 95, 95}, {100, 80, 120}, {0, 0, 0}, {120, 7, 120},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.SnapNote(c.t, c.r), c.expected) << "SnapNote(" << c.t << ", " << c.r << ")";

    GridView none(nullptr);
    EXPECT_EQ(none.GetSnapGrid(), 1);
    EXPECT_EQ(none.SnapNote(89, 0), 89) << "without a document the time stays";
    none.SetNoteSnap(cmd::kSnapWhole); // nothing to set
}

TEST(MidiViewSnap, EachCommandGivesItsGridInWholeTicks)
{
    FileMidiDocument document;
    document.Midi().SetDivision(96);
    GridView view(&document.Midi());
    struct Case
    {
        uint32_t nCommand;
        int64_t nGrid;
    };
    const Case cases[] = {
        {cmd::kSnapNothing, 1},     {cmd::kSnapWhole, 384},           {cmd::kSnapHalf, 192},
        {cmd::kSnapEighth, 48},     {cmd::kSnapEighthTriplet, 32},    {cmd::kSnapQuarter, 96},
        {cmd::kSnapSixteenth, 24},  {cmd::kSnapSixteenthTriplet, 16}, {cmd::kSnap32nd, 12},
        {cmd::kSnap32ndTriplet, 8},
    };
    for (const Case& c : cases) {
        view.SetNoteSnap(c.nCommand);
        EXPECT_EQ(view.GetSnapGrid(), c.nGrid) << c.nCommand;
        EXPECT_EQ(document.Midi().GetSnapCommand(), c.nCommand);
    }
}

using MidiViewCommandsTest = MidiViewsFixture;

// Snap commands set the document's grid from whichever view is active and show the current one
// as the radio mark; the first update of a view has applied 22404.
TEST_F(MidiViewCommandsTest, SnapCommandsAreTheDocumentsAndStartAtAnEighth)
{
    CVelzaQuorn4Doc* pDocument = OpenSong();
    ASSERT_NE(pDocument, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    EXPECT_EQ(pMidi->GetSnapCommand(), cmd::kSnapEighth);
    EXPECT_EQ(pMidi->GetSnapDuration(), 48) << "division 96: the first update set an eighth's grid";
    ASSERT_TRUE(Trigger(cmd::kSnapSixteenthTriplet));
    EXPECT_EQ(pMidi->GetSnapDuration(), 16);
    EXPECT_TRUE(RefreshedAction(cmd::kSnapSixteenthTriplet)->isChecked());
    EXPECT_FALSE(RefreshedAction(cmd::kSnapEighth)->isChecked());
}

// Play times differ from display times only where a score plays: a MIDI file's scrolling views
// have nothing to switch, its event list switches all the same; a score's MIDI view switches
// and rebuilds.
TEST_F(MidiViewCommandsTest, ShowActualPlaybackNeedsAScoreInScrollViewsOnly)
{
    CVelzaQuorn4Doc* pSong = OpenSong();
    ASSERT_NE(pSong, nullptr);
    ASSERT_NE(ViewOf<CMidiOverView>(pSong), nullptr);
    EXPECT_FALSE(RefreshedAction(cmd::kShowActualPlayback)->isEnabled()) << "the file's overview";

    auto* pList = dynamic_cast<CMidiEventList*>(pSong->NewMidiView(kMidiViewEventList, nullptr, nullptr));
    ASSERT_NE(pList, nullptr);
    VQQtAction* pAction = RefreshedAction(cmd::kShowActualPlayback);
    EXPECT_TRUE(pAction->isEnabled()) << "the file's event list";
    EXPECT_FALSE(pAction->isChecked()) << "a MIDI file shows display times";
    pAction->trigger();
    EXPECT_EQ(pList->GetTimeType(), kMidiPlayTime);
    EXPECT_TRUE(RefreshedAction(cmd::kShowActualPlayback)->isChecked());

    CVelzaQuorn4Doc* pScore = OpenTwoParts();
    ASSERT_NE(pScore, nullptr);
    auto* pRoll = dynamic_cast<CMidiPianoRoll*>(pScore->NewMidiView(kMidiViewPianoRoll, nullptr, nullptr));
    ASSERT_NE(pRoll, nullptr);
    EXPECT_EQ(pRoll->GetTimeType(), kMidiDisplayTime);
    ASSERT_TRUE(Trigger(cmd::kShowActualPlayback)) << "a score's piano roll";
    EXPECT_EQ(pRoll->GetTimeType(), kMidiPlayTime);
}

// One switch for all: toggled from one view, every MIDI view of every document shows it.
TEST_F(MidiViewCommandsTest, SynchroniseIsOneSwitchForEveryMidiView)
{
    CVelzaQuorn4Doc* pFirst = OpenSong("first.mid");
    CVelzaQuorn4Doc* pSecond = OpenSong("second.mid");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pSecond->NewMidiView(kMidiViewEventList, nullptr, nullptr), nullptr);
    const auto checks = [&] {
        std::vector<int> result;
        for (CVelzaQuorn4Doc* pDocument : {pFirst, pSecond}) {
            for (CMidiScrView* pView : ViewsOf<CMidiScrView>(pDocument)) {
                ProbeCmdUI ui(cmd::kMidiSynchronizeViews);
                pView->OnUpdateViewSynchronize(&ui);
                result.push_back(ui.nChecked);
            }
            for (CMidiFormView* pView : ViewsOf<CMidiFormView>(pDocument)) {
                ProbeCmdUI ui(cmd::kMidiSynchronizeViews);
                pView->OnUpdateViewSynchronize(&ui);
                result.push_back(ui.nChecked);
            }
        }
        return result;
    };
    EXPECT_EQ(checks(), (std::vector<int>{0, 0, 0}));
    ASSERT_TRUE(Trigger(cmd::kMidiSynchronizeViews)) << "from the second document's event list";
    EXPECT_EQ(checks(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(Settings().GetHiddenPropertyValue_bool(CMidiView::kPropSynchronize));
    ASSERT_TRUE(Trigger(cmd::kMidiSynchronizeViews));
    EXPECT_EQ(checks(), (std::vector<int>{0, 0, 0}));
}

} // namespace
} // namespace vq::test
