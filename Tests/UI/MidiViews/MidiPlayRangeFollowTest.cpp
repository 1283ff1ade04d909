// The play range window follows the active document: a score window or a MIDI window of another
// document made active, and every change of the score, point it at that document's model; a
// document that closes takes the window with it only while the window shows its model.

#include "UI/EMFFrame.h"
#include "UI/MidiDialogs/MidiPlayRangeDialog.h"
#include "UI/MidiViews/MidiViewsFixture.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

using MidiPlayRangeFollowTest = MidiViewsFixture;

TEST_F(MidiPlayRangeFollowTest, TheWindowFollowsTheActiveDocumentAndGoesWithItsOwn)
{
    CVelzaQuorn4Doc* pSong = OpenSong();
    CVelzaQuorn4Doc* pScore = OpenTwoParts();
    ASSERT_NE(pSong, nullptr);
    ASSERT_NE(pScore, nullptr);
    auto* pSongFrame = dynamic_cast<CMidiBaseFrame*>(ViewOf<CMidiOverView>(pSong)->GetParentFrame());
    auto* pScoreView = ViewOf<CVelzaQuorn4View>(pScore);
    ASSERT_NE(pSongFrame, nullptr);
    ASSERT_NE(pScoreView, nullptr);
    auto* pScoreFrame = dynamic_cast<CEMFFrame*>(pScoreView->GetParentFrame());
    ASSERT_NE(pScoreFrame, nullptr);

    pSong->OnPlayRange();
    CMidiPlayRangeDialog* pDialog = CMidiPlayRangeDialog::m_pInstance;
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->GetMidi(), pSong->GetMidi());
    pScoreFrame->OnActivate(1, pSongFrame, false);
    EXPECT_EQ(pDialog->GetMidi(), pScore->GetMidi());
    EXPECT_EQ(pDialog->m_nHighest, pScore->GetMidi()->GetMaxNumSystems());
    pSongFrame->OnActivate(1, pScoreFrame, false);
    EXPECT_EQ(pDialog->GetMidi(), pSong->GetMidi());
    pScoreView->FinishScoreModify(true);
    EXPECT_EQ(pDialog->GetMidi(), pScore->GetMidi()) << "a change of the score shows its measures";
    EXPECT_EQ(CMidiPlayRangeDialog::m_pInstance, pDialog) << "one window throughout";

    // The song goes while the window shows the score: it stays; the score goes: it closes.
    pSong->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(CMidiPlayRangeDialog::m_pInstance, pDialog);
    EXPECT_EQ(pDialog->GetMidi(), pScore->GetMidi());
    pScore->SetModifiedFlag(false);
    pScore->OnCloseDocument();
    EXPECT_EQ(CMidiPlayRangeDialog::m_pInstance, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace vq::test
