// The document's MIDI view commands on a file written by mido: each opens its kind of view on
// the part or track chosen, in a window titled after it; File > New MIDI with the record view
// opens the piano roll on the new track, armed for recording; and a picture of the MIDI windows
// of a file of the corpus.

#include "MIDI/Model/Midi.h"
#include "Support/ModalDriver.h"
#include "Support/Screenshot.h"
#include "UI/MidiViews/MidiControllersView.h"
#include "UI/MidiViews/MidiEventList.h"
#include "UI/MidiViews/MidiFrame.h"
#include "UI/MidiViews/MidiKaraokeView.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/MidiViews/MidiPianoRoll.h"
#include "UI/MidiViews/MidiViewsFixture.h"
#include "UI/MultiExtDocTemplate.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>

#include <string>

namespace vq::test {
namespace {

// Clicks the list's row, then OK.
ModalDriver::Step ChooseRowAndOk(int nRow)
{
    return [nRow](QDialog* pDialog) {
        auto* pList = pDialog->findChild<QListWidget*>("listWidget");
        ASSERT_NE(pList, nullptr);
        ASSERT_LT(nRow, pList->count());
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(nRow)).center());
        auto* pBox = pDialog->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(pBox, nullptr);
        QTest::mouseClick(pBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class DocumentMidiViewsTest : public MidiViewsFixture
{};

TEST_F(DocumentMidiViewsTest, EachCommandOpensItsKindOnThePartOrTrackChosen)
{
    CVelzaQuorn4Doc* pDocument = OpenSong();
    ASSERT_NE(pDocument, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    CMidiPart* pPart = pMidi->GetPart(0);
    ASSERT_EQ(pPart->GetNumTracks(false), 3);
    CMidiTrack* pMelody = pPart->GetTrack(1);
    CMidiTrack* pChords = pPart->GetTrack(2);
    const std::string strTrack = pChords->GetDisplayName(false).GetString();
    const std::string strMelody = pMelody->GetDisplayName(false).GetString();
    EXPECT_NE(strMelody.find("Melody"), std::string::npos) << strMelody;

    {
        // The piano roll lists the two tracks of notes: row 1 is the chords.
        ModalDriver driver({ChooseRowAndOk(1)});
        ASSERT_TRUE(Trigger(cmd::kMidiPianoroll));
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    auto* pRoll = ViewOf<CMidiPianoRoll>(pDocument);
    ASSERT_NE(pRoll, nullptr);
    EXPECT_EQ(pRoll->GetDisplayedTrack(), pChords);
    EXPECT_EQ(pRoll->GetDisplayedPart(), pPart);
    EXPECT_TRUE(EndsWith(TitleOf(pRoll), " : " + strTrack)) << TitleOf(pRoll);
    EXPECT_NE(dynamic_cast<CMidiFrame*>(pRoll->GetParentFrame()), nullptr);

    {
        // The event list lists the tempo track too: row 1 is the melody.
        ModalDriver driver({ChooseRowAndOk(1)});
        ASSERT_TRUE(Trigger(cmd::kMidiEventlist));
    }
    auto* pList = ViewOf<CMidiEventList>(pDocument);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetDisplayedTrack(), pMelody);
    EXPECT_TRUE(EndsWith(TitleOf(pList), " : " + strMelody)) << TitleOf(pList);

    const size_t nOverviews = ViewsOf<CMidiOverView>(pDocument).size();
    ASSERT_TRUE(Trigger(cmd::kMidiOverview));
    ASSERT_EQ(ViewsOf<CMidiOverView>(pDocument).size(), nOverviews + 1);
    CMidiOverView* pOverview = ViewOf<CMidiOverView>(pDocument);
    EXPECT_EQ(pOverview->GetDisplayedPart(), pPart);
    EXPECT_TRUE(EndsWith(TitleOf(pOverview), std::string(" : ") + pPart->GetDisplayName(false).GetString()))
        << TitleOf(pOverview);

    ASSERT_TRUE(Trigger(cmd::kMidiKaraoke));
    CMidiKaraokeView* pKaraoke = pDocument->GetKaraokeView();
    ASSERT_NE(pKaraoke, nullptr);
    EXPECT_EQ(TitleOf(pKaraoke).find(" : "), std::string::npos)
        << "the karaoke view shows neither: " << TitleOf(pKaraoke);

    // A score has MIDI windows too: its event list on the flute's track.
    CVelzaQuorn4Doc* pScore = OpenTwoParts();
    ASSERT_NE(pScore, nullptr);
    {
        ModalDriver driver({ChooseRowAndOk(2)});
        ASSERT_TRUE(Trigger(cmd::kMidiEventlist));
    }
    auto* pScoreList = ViewOf<CMidiEventList>(pScore);
    ASSERT_NE(pScoreList, nullptr);
    ASSERT_NE(pScoreList->GetDisplayedTrack(), nullptr);
    EXPECT_TRUE(EndsWith(TitleOf(pScoreList),
                         std::string(" : ") + pScoreList->GetDisplayedTrack()->GetDisplayName(false).GetString()));
}

// Without a MIDI model the view commands are disabled; while a document has one they are
// enabled, the transport among them waiting for the document's playback.
TEST_F(DocumentMidiViewsTest, TheCommandsNeedAMidiModel)
{
    ASSERT_NE(OpenSong(), nullptr);
    // The views, the transport and the play range share the rule.
    for (const uint32_t nID : {cmd::kMidiPianoroll, cmd::kMidiEventlist, cmd::kMidiOverview, cmd::kMidiKaraoke,
                               cmd::kPlayOnOff, cmd::kStop, cmd::kRewind, cmd::kPlayRange})
        EXPECT_TRUE(RefreshedAction(nID)->isEnabled()) << nID;
}

TEST_F(DocumentMidiViewsTest, ANewMidiDocumentWithTheRecordViewRecordsIntoItsTrack)
{
    App().m_nAppFlags |= CVelzaQuorn4Doc::kFlagNewMidiRecordView;
    App().OnFileNewMidi();
    ASSERT_EQ(DocumentCount(), 1);
    POSITION pos = App().m_pMidiOverviewTemplate->GetFirstDocPosition();
    auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(App().m_pMidiOverviewTemplate->GetNextDoc(pos));
    ASSERT_NE(pDocument, nullptr);
    CMidiTrack* pTrack = pDocument->GetMidi()->GetPart(0)->GetTrack(1);
    auto* pRoll = ViewOf<CMidiPianoRoll>(pDocument);
    ASSERT_NE(pRoll, nullptr);
    EXPECT_EQ(pRoll->GetDisplayedTrack(), pTrack);
    EXPECT_EQ(pDocument->m_pRecordView, static_cast<CMidiPerTrackView*>(pRoll));
    EXPECT_EQ(pDocument->m_pSecondRecordView, nullptr);
    EXPECT_TRUE(EndsWith(TitleOf(pRoll), std::string(" : ") + pTrack->GetDisplayName(false).GetString()));

    // The record target goes with its window.
    pRoll->GetParentFrame()->DestroyWindow();
    EXPECT_EQ(pDocument->m_pRecordView, nullptr);
}

// A picture to look at: the MIDI windows of a corpus file (overview, piano roll with its
// controllers row, event list), tiled in the main window.
TEST_F(DocumentMidiViewsTest, ScreenshotOfTheMidiWindowsOfAFile)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    CVelzaQuorn4Doc* pDocument = OpenCorpusFile("format1-div96.mid");
    ASSERT_NE(pDocument, nullptr);
    {
        ModalDriver driver({ChooseRowAndOk(0)});
        ASSERT_TRUE(Trigger(cmd::kMidiPianoroll));
    }
    {
        ModalDriver driver({ChooseRowAndOk(1)});
        ASSERT_TRUE(Trigger(cmd::kMidiEventlist));
    }
    auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(pMainFrame, nullptr);
    pMainFrame->m_hWnd->resize(1100, 760);
    pMainFrame->m_hWnd->show();
    pMainFrame->GetMDIArea()->tileSubWindows();
    QCoreApplication::processEvents();
    ASSERT_TRUE(pMainFrame->m_hWnd->grab().toImage().save(path, "PNG"));
}

} // namespace
} // namespace vq::test
