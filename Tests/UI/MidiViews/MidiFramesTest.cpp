// The windows of the MIDI views: the piano-roll window's two rows, the karaoke window over the
// upper third, the conversion message of MIDI-only documents, the consoles following the active
// MIDI window, and a window that closes because its part goes only after the update is over.

#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/Splitter/VQQtSplitter.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Support/ScriptedCheckedMessageBox.h"
#include "UI/Console/MidiConsole.h"
#include "UI/MidiViews/MidiConsoleViewProxy.h"
#include "UI/MidiViews/MidiControllersView.h"
#include "UI/MidiViews/MidiEventList.h"
#include "UI/MidiViews/MidiFrame.h"
#include "UI/MidiViews/MidiKaraokeFrame.h"
#include "UI/MidiViews/MidiKaraokeView.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/MidiViews/MidiPianoRoll.h"
#include "UI/MidiViews/MidiViewsFixture.h"
#include "UI/VQMiniConsole.h"

#include <gtest/gtest.h>

#include <QtWidgets/QScrollBar>

namespace vq::test {
namespace {

using MidiFramesTest = MidiViewsFixture;

TEST_F(MidiFramesTest, ThePianoRollWindowKeepsItsTopRow)
{
    CVelzaQuorn4Doc* pDocument = OpenSong();
    ASSERT_NE(pDocument, nullptr);
    auto* pRoll = dynamic_cast<CMidiPianoRoll*>(pDocument->NewMidiView(kMidiViewPianoRoll, nullptr, nullptr));
    ASSERT_NE(pRoll, nullptr);
    auto* pFrame = dynamic_cast<CMidiFrame*>(pRoll->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    CMidiSplitter& splitter = pFrame->GetSplitter();
    ASSERT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetPane(0, 0), pRoll);
    auto* pControllers = dynamic_cast<CMidiControllersView*>(splitter.GetPane(1, 0));
    ASSERT_NE(pControllers, nullptr) << "the second row is the controllers view";
    EXPECT_EQ(splitter.GetOtherPane(pRoll), pControllers);
    EXPECT_EQ(splitter.GetOtherPane(pControllers), pRoll);
    EXPECT_EQ(pFrame->GetActiveView(), pRoll);

    splitter.DeleteRow(0);
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_EQ(splitter.GetPane(0, 0), pRoll) << "deleting row 0 takes the lower row away";
    EXPECT_EQ(ViewsOf<CMidiControllersView>(pDocument).size(), 0u);
    EXPECT_EQ(splitter.GetOtherPane(pRoll), nullptr);
    splitter.DeleteRow(0);
    EXPECT_EQ(splitter.GetRowCount(), 1) << "the last row stays";
    EXPECT_EQ(ViewOf<CMidiPianoRoll>(pDocument), pRoll);
}

// Before the rows have a height there is no ratio to keep; the layout goes on unharmed.
TEST_F(MidiFramesTest, ASplitterWithoutHeightsKeepsItsRows)
{
    CVelzaQuorn4Doc* pDocument = OpenSong();
    ASSERT_NE(pDocument, nullptr);
    auto* pRoll = dynamic_cast<CMidiPianoRoll*>(pDocument->NewMidiView(kMidiViewPianoRoll, nullptr, nullptr));
    ASSERT_NE(pRoll, nullptr);
    CMidiSplitter& splitter = dynamic_cast<CMidiFrame*>(pRoll->GetParentFrame())->GetSplitter();
    splitter.CloseTopView();
    int nCurrent = 0;
    int nMin = 0;
    splitter.GetRowInfo(0, nCurrent, nMin);
    splitter.SetRowInfo(0, 77, nMin);
    splitter.OnSize(0, 300, 0);
    splitter.OnSize(0, 300, 400);
    EXPECT_EQ(splitter.m_pRowInfo[0].nIdealSize, 77) << "an upper row of no height: nothing recorded";
    // With heights, row 0 is given the share that keeps the rows' ratio.
    splitter.GetSplitterWidget()->resize(300, 407);
    splitter.GetSplitterWidget()->setSizes({300, 100});
    const QList<int> sizes = splitter.GetSplitterWidget()->sizes();
    ASSERT_GT(sizes.value(0), 0);
    ASSERT_GT(sizes.value(1), 0);
    splitter.OnSize(0, 300, 807);
    const double fRatio = static_cast<double>(sizes.value(0)) / sizes.value(1);
    EXPECT_EQ(splitter.m_pRowInfo[0].nIdealSize, 800 - static_cast<int>(800 / (fRatio + 1.0) + 0.5));
}

TEST_F(MidiFramesTest, TheKaraokeWindowTakesTheUpperThird)
{
    auto* pMainFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    ASSERT_NE(pMainFrame, nullptr);
    QWidget* pMain = pMainFrame->m_hWnd;
    pMain->resize(1000, 1100);
    const int nExtra = 900 - pMainFrame->GetMaximizeRect().Height();
    pMain->resize(1000, 1100 + nExtra);
    QCoreApplication::processEvents();
    ASSERT_EQ(pMainFrame->GetMaximizeRect().Height(), 900);

    // The frame asks for its place before it is made (the program's arrangement of document
    // windows, when one is set, moves it afterwards).
    CMidiKaraokeFrame frame;
    tagCREATESTRUCTA cs{};
    cs.x = cs.y = 50;
    cs.cx = cs.cy = 200;
    ASSERT_TRUE(frame.PreCreateWindow(cs));
    EXPECT_EQ(cs.x, 0);
    EXPECT_EQ(cs.y, 0);
    EXPECT_EQ(cs.cx, pMainFrame->GetMaximizeRect().Width());
    EXPECT_EQ(cs.cy, 300);
}

// A MIDI document without a score offers once to be converted: for an event list, an overview
// and a karaoke view, not for a piano roll, and never in a score's MIDI windows. Left with its
// box unticked the message comes again.
TEST_F(MidiFramesTest, TheConversionMessageComesUntilItsBoxIsLeftTicked)
{
    CVelzaQuorn4Doc* pSong = OpenSong();
    CVelzaQuorn4Doc* pScore = OpenTwoParts();
    ASSERT_NE(pSong, nullptr);
    ASSERT_NE(pScore, nullptr);
    struct Case
    {
        const char* what;
        CVelzaQuorn4Doc* pDocument;
        int nKind;
        bool bUntick; // the answer
        size_t nBoxes;
        bool bShownAfter;
    };
    const Case cases[] = {
        {"event list, box unticked", pSong, kMidiViewEventList, true, 1, true},
        {"overview, box unticked", pSong, kMidiViewOverview, true, 1, true},
        {"karaoke view, box unticked", pSong, kMidiViewKaraoke, true, 1, true},
        {"piano roll", pSong, kMidiViewPianoRoll, true, 0, true},
        {"a score's event list", pScore, kMidiViewEventList, true, 0, true},
        {"event list, box left ticked", pSong, kMidiViewEventList, false, 1, false},
        {"event list after that", pSong, kMidiViewEventList, true, 0, false},
    };
    Settings().SetHiddenPropertyValue_bool(CMidiBaseFrame::kPropShowConvertInfo, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedCheckedMessageBox boxes({{CCheckedMessageBox::kIdFirstButton, !c.bUntick}});
        ASSERT_NE(c.pDocument->NewMidiView(c.nKind, nullptr, nullptr), nullptr);
        ASSERT_EQ(boxes.Boxes().size(), c.nBoxes);
        EXPECT_EQ(Settings().GetHiddenPropertyValue_bool(CMidiBaseFrame::kPropShowConvertInfo), c.bShownAfter);
        if (c.nBoxes == 0)
            continue;
        const CCheckedMessageBox::Box& box = boxes.Boxes()[0];
        EXPECT_EQ(box.caption, "Convert MIDI to ZAZ information");
        EXPECT_EQ(box.text, "Convert MIDI data to a VelzaQuorn document.\nOr select EDIT > Convert MIDI to ZAZ");
        EXPECT_EQ(box.checkText, "Got it! Never show this dialog again");
        EXPECT_EQ(box.style & 0xF0, CMidiBaseFrame::kConvertInfoStyle);
        EXPECT_TRUE(box.bChecked) << "the box starts ticked";
    }
}

// A MIDI file opened with its window shows the console on it. With a console that follows the
// active document, activating a MIDI window of another document points the mini console at that
// document's model and moves the console over, without offering a conversion.
TEST_F(MidiFramesTest, ActivatingAMidiWindowHandsTheConsolesOver)
{
    CVelzaQuorn4Doc* pFirst = OpenSong("first.mid");
    CVelzaQuorn4Doc* pSecond = OpenSong("second.mid");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    auto* pFirstFrame = dynamic_cast<CMidiBaseFrame*>(ViewOf<CMidiOverView>(pFirst)->GetParentFrame());
    auto* pSecondFrame = dynamic_cast<CMidiBaseFrame*>(ViewOf<CMidiOverView>(pSecond)->GetParentFrame());
    ASSERT_NE(pFirstFrame, nullptr);
    ASSERT_NE(pSecondFrame, nullptr);
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    EXPECT_EQ(CMidiConsole::m_pInstance->GetMidi(), pSecond->GetMidi()) << "the console is on the last file";
    EXPECT_TRUE(CMidiConsole::m_pInstance->IsVisible());

    CVQMiniConsole::SetMidi(pSecond->GetMidi());
    pFirstFrame->OnActivate(1, pSecondFrame, false);
    EXPECT_EQ(CVQMiniConsole::GetMidi(), pFirst->GetMidi());
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr) << "closed and made again for the first document";
    EXPECT_EQ(CMidiConsole::m_pInstance->GetMidi(), pFirst->GetMidi());
    EXPECT_TRUE(CMidiConsole::m_pInstance->m_bAskConvertOnClose) << "the new console asks again";

    // Deactivation, the same document again, or a console that does not follow: nothing.
    CVQMiniConsole::SetMidi(pSecond->GetMidi());
    pFirstFrame->OnActivate(0, pSecondFrame, false);
    pFirstFrame->OnActivate(1, pFirstFrame, false);
    CMidiConsole::m_pInstance->m_bFollowActiveDocument = false;
    pSecondFrame->OnActivate(1, pFirstFrame, false);
    EXPECT_EQ(CVQMiniConsole::GetMidi(), pSecond->GetMidi());
    EXPECT_EQ(CMidiConsole::m_pInstance->GetMidi(), pFirst->GetMidi());
    CMidiConsole::m_pInstance->m_bAskConvertOnClose = false;
    pFirst->OnMidiConsole();
    EXPECT_EQ(CMidiConsole::m_pInstance, nullptr) << "the command closes the console of its document";
    pFirstFrame->OnActivate(1, pSecondFrame, false);
    EXPECT_EQ(CVQMiniConsole::GetMidi(), pSecond->GetMidi()) << "without a console nothing moves";
    EXPECT_EQ(CMidiConsole::m_pInstance, nullptr);
}

// The only part of a document goes while its overview and piano roll are open: both windows
// close, but only once the document's walk over its views is over, and the document with them.
TEST_F(MidiFramesTest, AWindowWhosePartGoesClosesAfterTheUpdate)
{
    CVelzaQuorn4Doc* pDocument = OpenSong();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(pDocument->NewMidiView(kMidiViewPianoRoll, nullptr, nullptr), nullptr);
    ASSERT_NE(pDocument->NewMidiView(kMidiViewEventList, nullptr, nullptr), nullptr);
    ASSERT_EQ(Windows().size(), 3u);
    CMidi* pMidi = pDocument->GetMidi();
    ASSERT_EQ(pMidi->GetNumParts(), 1);
    pMidi->RemovePart(pMidi->GetPart(0), true);
    EXPECT_EQ(ViewsOf<CView>(pDocument).size(), 5u)
        << "overview, both panes of the piano roll, event list, the console's view: still there";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const std::vector<QMdiSubWindow*> left = Windows();
    ASSERT_EQ(left.size(), 1u) << "the event list stays: its track is gone, not its window";
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_EQ(ViewOf<CMidiEventList>(pDocument)->GetDisplayedTrack(), nullptr);
}

// The console's invisible view counts among the document's MIDI views while it is attached, and
// knows the document's model; detached, it keeps nothing of it.
TEST_F(MidiFramesTest, TheConsolesViewListensToTheDocumentItIsAddedTo)
{
    CVelzaQuorn4Doc* pDocument = OpenSong();
    ASSERT_NE(pDocument, nullptr);
    CMidiConsoleViewProxy proxy;
    EXPECT_EQ(proxy.GetMidi(), nullptr);
    const int nViews = pDocument->GetViewCount();
    pDocument->AddView(&proxy);
    EXPECT_EQ(pDocument->GetViewCount(), nViews + 1);
    EXPECT_EQ(proxy.GetMidi(), pDocument->GetMidi());
    EXPECT_TRUE(CVelzaQuorn4App::IsMidiView(&proxy));
    pDocument->UpdateMidiViews(nullptr, CMidiView::kHintRebuild, nullptr);
    pDocument->UpdateAllViews(nullptr, CMidiView::kHintEditMark, nullptr);
    pDocument->RemoveView(&proxy);
    EXPECT_EQ(proxy.GetMidi(), nullptr);
    EXPECT_EQ(pDocument->GetViewCount(), nViews);
}

} // namespace
} // namespace vq::test
