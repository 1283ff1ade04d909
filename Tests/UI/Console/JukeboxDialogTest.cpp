// The jukebox's two windows in the started program: the playlist dialog driven by clicks (adding
// through the file chooser's answer, removing, ordering, the pause) and the now-playing window
// (its names, Pause/Resume from the button and the space bar, Cancel bringing the playlist back).
// Screenshots of both windows:
//   VQ_SCREENSHOT=/tmp/jukebox.png build/release/Tests/vq_ui_tests --gtest_filter='JukeboxDialogTest.Screenshot'
// (with VQ_APPEARANCE=dark in the dark theme).

#include "UI/Console/JukeboxDialog.h"

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Support/EventLoop.h"
#include "Support/FakeMidiDevice.h"
#include "Support/MidiNotation.h"
#include "Support/ModalDriver.h"
#include "Support/Screenshot.h"
#include "UI/Console/Jukebox.h"
#include "UI/Console/JukeboxFloating.h"
#include "UI/MainFrame.h"
#include "UI/ScoreFileFixture.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <string>
#include <vector>

namespace vq::test {
namespace {

// Drives the playlist dialog and the now-playing window through their Qt widgets, found by object
// name, and checks the result both on the widgets and in the CJukebox instance the two windows
// share. Each test first puts its own list into that instance with Jukebox(), and TearDown deletes
// the window and the jukebox so that neither reaches the next test. DoModal returns only once the
// dialog is closed, so a ModalDriver holding the clicks has to exist before the call. The
// now-playing window starts the jukebox when it is shown, and from there the tests pump events
// until the widgets reach the expected state.
CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// The search covers nested children too, and both the object name and the class must match: a
// right name with the wrong T gives null just as an unknown name does.
template <class T>
T* Child(QWidget* pWindow, const char* pszName)
{
    T* pWidget = pWindow != nullptr ? pWindow->findChild<T*>(pszName) : nullptr;
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

// Gives the text shown in each row, which is the file name without its directory; full paths have
// to be compared through m_files.
std::vector<std::string> Rows(QWidget* pDialog)
{
    std::vector<std::string> rows;
    auto* pList = Child<QListWidget>(pDialog, "listWidget");
    for (int i = 0; i < pList->count(); ++i)
        rows.push_back(pList->item(i)->text().toStdString());
    return rows;
}

// Sends a real press and release, so a disabled button ignores it as it would for a user.
void Click(QWidget* pDialog, const char* pszName)
{
    QTest::mouseClick(Child<QPushButton>(pDialog, pszName), Qt::LeftButton);
}

void Select(QWidget* pDialog, int nRow)
{
    // An item view takes its mouse events on the viewport, and visualItemRect is in the viewport's
    // coordinates, so the click has to go there and not to the list itself. The row must exist.
    auto* pList = Child<QListWidget>(pDialog, "listWidget");
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pList->visualItemRect(pList->item(nRow)).center());
}

class JukeboxDialogTest : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        // A suite run earlier may have made the action registry before the main window's
        // commands were handed in.
        if (VQQtActionManager::Get()->GetAction(CJukeboxFloating::kCmdJukebox) == nullptr)
            CMainFrame::RegisterActions();
    }
    void TearDown() override
    {
        // The window goes before the jukebox whose list it displays. It may be gone already, as
        // after its Cancel button.
        if (CJukeboxFloating* pWindow = CJukeboxFloating::sInstance)
            delete pWindow;
        delete CJukebox::GetInstance(false);
        // Delivers what is still queued before the base fixture takes down the rest.
        QCoreApplication::sendPostedEvents();
        ScoreFileFixture::TearDown();
    }
    // Replaces only the list. The pause stays as the jukebox has it, and the reference is good
    // until TearDown deletes the instance.
    static CJukebox& Jukebox(std::vector<std::string> files)
    {
        CJukebox& jukebox = *CJukebox::GetInstance(true);
        jukebox.m_files = std::move(files);
        return jukebox;
    }
    static void Drain()
    {
        // The condition never holds, so this handles events for the whole 50 ms; the false result
        // is expected and ignored.
        PumpEventsUntil([] { return false; }, 50);
    }
};

TEST_F(JukeboxDialogTest, ThePlaylistIsEditedByItsButtonsAndOnlyOKKeepsThePause)
{
    // The same path stands twice, so that removing row 2 shows whether removal goes by row or by
    // path.
    CJukebox& jukebox = Jukebox({"/music/A.mid", "/music/B.mid", "/music/A.mid"});
    // Answers in place of the file chooser. The returned value is kept so that it can be set again
    // after the first dialog.
    const auto answer = VQQtFileDialog::SetResponder([](const VQQtFileDialog::Request& request) {
        EXPECT_EQ(request.kind, VQQtFileDialog::Request::kOpenMany);
        EXPECT_EQ(request.caption.toStdString(), "Select one or more files to open");
        return VQQtFileDialog::Answer{{"/new/C.mid", "plain.mid"}, {}};
    });
    struct Step
    {
        const char* pszName;
        int nSelect; // the row clicked first; -1 none
        const char* pszButton;
        std::vector<std::string> files;
        // The current row expected after the button: a move takes the selection along with the
        // file, so "down" on row 0 ends on row 1, while a move past either end leaves it in place.
        int nSelected;
    };
    // The steps build on each other and cannot be reordered: each starts from the list and
    // selection the one before it left. "nothing selected" relies on the first removal having
    // cleared the selection, since -1 makes no click.
    const Step steps[] = {
        // The first equal path goes.
        {"remove the last A", 2, "remove", {"/music/B.mid", "/music/A.mid"}, -1},
        {"nothing selected", -1, "remove", {"/music/B.mid", "/music/A.mid"}, -1},
        {"up on the first", 0, "moveup", {"/music/B.mid", "/music/A.mid"}, 0},
        {"down on the last", 1, "movedown", {"/music/B.mid", "/music/A.mid"}, 1},
        {"down on the first", 0, "movedown", {"/music/A.mid", "/music/B.mid"}, 1},
        {"up on the second", 1, "moveup", {"/music/B.mid", "/music/A.mid"}, 0},
        // Added at the end; a path without "/" is shown whole.
        {"add two", 1, "add", {"/music/B.mid", "/music/A.mid", "/new/C.mid", "plain.mid"}, 1},
    };
    CJukeboxDialog cancelled(MainFrame());
    ModalDriver cancelDriver({[&](QDialog* pDialog) {
        auto* pSlider = Child<QSlider>(pDialog, "pauseSlider");
        EXPECT_EQ(pSlider->minimum(), 0);
        EXPECT_EQ(pSlider->maximum(), 5);
        EXPECT_EQ(pSlider->value(), 2) << "the jukebox's pause";
        EXPECT_EQ(Child<QListWidget>(pDialog, "listWidget")->currentRow(), -1);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.pszName);
            if (step.nSelect >= 0)
                Select(pDialog, step.nSelect);
            Click(pDialog, step.pszButton);
            // Compared while the dialog is still open: edits reach the jukebox's list at once, so
            // Cancel does not undo them. Only the pause waits for OK.
            EXPECT_EQ(jukebox.m_files, step.files);
            EXPECT_EQ(Child<QListWidget>(pDialog, "listWidget")->currentRow(), step.nSelected);
        }
        EXPECT_EQ(Rows(pDialog), (std::vector<std::string>{"B.mid", "A.mid", "C.mid", "plain.mid"}));
        // Differs from the starting 2, so a Cancel that stored the slider's value would show
        // below.
        pSlider->setValue(4);
        QTest::mouseClick(Child<QDialogButtonBox>(pDialog, "buttonBox")->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    }});
    EXPECT_EQ(cancelled.DoModal(), CDialog::kIdCancel);
    // Proves that the step above ran, since its checks would otherwise be missed silently.
    EXPECT_EQ(cancelDriver.StepsRun(), 1);
    EXPECT_EQ(jukebox.m_nPauseSeconds, 2) << "Close Jukebox keeps the pause";
    VQQtFileDialog::SetResponder(answer);

    CJukeboxDialog accepted(MainFrame());
    ModalDriver okDriver({[&](QDialog* pDialog) {
        auto* pBox = Child<QDialogButtonBox>(pDialog, "buttonBox");
        EXPECT_EQ(pBox->button(QDialogButtonBox::Ok)->text().toStdString(), "Play this list");
        EXPECT_EQ(pBox->button(QDialogButtonBox::Cancel)->text().toStdString(), "Close Jukebox");
        Child<QSlider>(pDialog, "pauseSlider")->setValue(0);
        QTest::mouseClick(pBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }});
    EXPECT_EQ(accepted.DoModal(), CDialog::kIdOk);
    EXPECT_EQ(jukebox.m_nPauseSeconds, 0);
}

TEST_F(JukeboxDialogTest, TheNowPlayingWindowNamesTheFilesPausesWithTheSpaceBarAndCancelReopensThePlaylist)
{
    const std::vector<std::string> files = {PathOf("missing/one.mid"), "two.mid", PathOf("missing/three.mid")};
    CJukebox& jukebox = Jukebox(files);
    CJukeboxFloating* pWindow = CJukeboxFloating::GetInstance(true, MainFrame());
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(CJukeboxFloating::GetInstance(true, MainFrame()), pWindow) << "one window";
    QWidget* pWidget = pWindow->m_hWnd;
    // Showing the window starts the jukebox, so the names can be checked at rest only while it is
    // hidden.
    EXPECT_FALSE(pWidget->isVisible()) << "made hidden";
    EXPECT_EQ(pWindow->GetCurrentName(), CString("----"));
    // The names: the playing file and the next, "----" past the end of the list.
    pWindow->FillNamesFromJukebox();
    EXPECT_EQ(pWindow->GetCurrentName(), CString("one.mid"));
    EXPECT_EQ(pWindow->GetNextName(), CString("two.mid")) << "a path without \"/\" whole";

    // Shown, it starts the jukebox; none of the files opens, so the end comes at once.
    pWidget->show();
    ASSERT_TRUE(
        PumpEventsUntil([&] { return Child<QLineEdit>(pWidget, "current")->text() == "----" && !jukebox.IsLoading(); },
                        kGenerousWaitMs));
    // Lets events that follow the end of the list run before the notice is checked.
    Drain();
    EXPECT_EQ(Child<QLineEdit>(pWidget, "next")->text().toStdString(), "----");
    EXPECT_TRUE(Child<QLabel>(pWidget, "loadingStatic")->isHidden()) << "loading stopped";
    // The failed loads are over by now, so the notice is switched on and off by direct calls.
    pWindow->OnJukeboxLoadingStart();
    EXPECT_FALSE(Child<QLabel>(pWidget, "loadingStatic")->isHidden());
    EXPECT_EQ(Child<QLabel>(pWidget, "loadingStatic")->text().toStdString(), "Loading. Please wait...");
    pWindow->OnJukeboxLoadingStop();

    // The space bar toggles as the button does.
    auto* pPause = Child<QPushButton>(pWidget, "pause");
    // The caption names what the next press will do, so "Resume" means paused. Three presses from
    // "Pause" end on "Resume", and the click after the loop makes the fourth toggle, leaving the
    // jukebox unpaused.
    for (const char* pszText : {"Resume", "Pause", "Resume"}) {
        // The key goes to the window and not to the button, so the window itself has to handle it.
        QTest::keyClick(pWidget, Qt::Key_Space);
        EXPECT_EQ(pPause->text().toStdString(), pszText);
        Drain();
    }
    QTest::mouseClick(pPause, Qt::LeftButton);
    EXPECT_EQ(pPause->text().toStdString(), "Pause");
    Drain();

    // The command while the window exists only brings it forward.
    {
        // The step should not run: if the command did open the playlist, it would close the dialog
        // and be counted.
        ModalDriver none({[](QDialog* pDialog) { pDialog->reject(); }}, 300);
        MainFrame()->OnJukebox();
        EXPECT_EQ(none.StepsRun(), 0);
    }
    // Cancel stops the jukebox, closes the window and brings the playlist back with its list.
    std::vector<std::string> reopened;
    ModalDriver playlist({[&](QDialog* pDialog) {
        reopened = Rows(pDialog);
        pDialog->reject();
    }});
    // The window goes away with this click, so pWindow and pWidget are not used after it.
    QTest::mouseClick(Child<QDialogButtonBox>(pWidget, "buttonBox")->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(CJukeboxFloating::sInstance, nullptr);
    // The playlist may come up only from the event loop after the click, so events are pumped
    // until the driver has closed it.
    ASSERT_TRUE(PumpEventsUntil([&] { return playlist.StepsRun() == 1; }, kGenerousWaitMs));
    EXPECT_EQ(reopened, (std::vector<std::string>{"one.mid", "two.mid", "three.mid"}));
    EXPECT_EQ(jukebox.m_files, files);
    EXPECT_EQ(CJukeboxFloating::sInstance, nullptr) << "Close Jukebox opens no window";
}

// Two files written by mido and one that does not read, back to back, through a fake device:
// the first file's notes, then the second's; the names and the loading notice on the way.
TEST_F(JukeboxDialogTest, TheListPlaysFileAfterFileThroughTheDeviceSkippingTheUnreadable)
{
    // The devices are closed before they go, and the core gets the program's back.
    struct Devices
    {
        Devices() : previous(CMidiTimerDll::GetCustomProcedures()), pFake(std::make_unique<FakeMidiDevice>(1))
        {
            // The same name goes into the profile's OutDevNames below, which ties the instruments'
            // port to this device.
            pFake->SetName(0, "Soundfont A");
            CMidiTimerDll::LoadDLL(nullptr, nullptr);
        }
        ~Devices()
        {
            // The order matters: the window and the instrument manager go first, then sound is
            // disabled while the fake device still exists, and only then is the device destroyed.
            // The core is loaded again last, with the earlier procedures back in place. This also
            // runs when an ASSERT leaves the test early.
            delete CJukeboxFloating::sInstance;
            delete CMidiInstrumentManager::m_pInstance;
            CMidiTimerDll::DisableSound();
            pFake.reset();
            CMidiTimerDll::SetCustomProcedures(previous);
            CMidiTimerDll::LoadDLL(nullptr, nullptr);
        }
        // Must stay declared before pFake: members are initialized in this order, so the
        // procedures are saved before the fake device is made.
        CMidiTimerDll::CustomProcedures previous;
        std::unique_ptr<FakeMidiDevice> pFake;
    } scope;
    FakeMidiDevice& devices = *scope.pFake;
    CAppProfile::Current().WriteProfileString("Midi Devs", "OutDevNames", "Soundfont A\n");
    // Drops a manager set up before the profile named the fake device, so it has to follow the
    // profile write.
    delete CMidiInstrumentManager::m_pInstance;
    // The four keys in the two files all differ, so a lost, repeated or misplaced note shows in
    // the final comparison.
    ASSERT_TRUE(WriteNotesFile(PathOf("first.mid"), "div=96 tempo=240@0 track=Piano,0,0 n=0,48,72 n=48,48,69"));
    ASSERT_TRUE(WriteNotesFile(PathOf("second.mid"), "div=96 tempo=240@0 track=Piano,0,0 n=0,48,64 n=48,48,60"));
    // A MIDI header chunk that announces 6 bytes of data but ends after one.
    WriteFile(PathOf("broken.mid"), Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0});
    CJukebox& jukebox = Jukebox({PathOf("first.mid"), PathOf("broken.mid"), PathOf("second.mid")});
    jukebox.m_nPauseSeconds = 0;
    CJukeboxFloating* pWindow = CJukeboxFloating::GetInstance(true, MainFrame());
    ASSERT_NE(pWindow, nullptr);
    QWidget* pWidget = pWindow->m_hWnd;
    auto* pLoading = Child<QLabel>(pWidget, "loadingStatic");
    std::vector<std::pair<std::string, std::string>> names;
    bool bLoadingSeen = false;
    pWidget->show();
    ASSERT_TRUE(PumpEventsUntil(
        [&] {
            // Sampled at every check because the notice is hidden again once loading ends.
            bLoadingSeen = bLoadingSeen || !pLoading->isHidden();
            const auto shown = std::make_pair(Child<QLineEdit>(pWidget, "current")->text().toStdString(),
                                              Child<QLineEdit>(pWidget, "next")->text().toStdString());
            // Records a pair only when it differs from the last one, so the list holds the changes
            // and not the polls.
            if (names.empty() || names.back() != shown)
                names.push_back(shown);
            // The window also shows "----" before the first file, so more than two recorded pairs
            // are needed to tell the end from the start. The document must be released too, so
            // that nothing is still playing when the devices go.
            return names.size() > 2 && shown.first == "----" && !CJukebox::IsPlaying()
                   && jukebox.GetPlayingDocument() == nullptr;
        },
        kGenerousWaitMs));
    EXPECT_TRUE(bLoadingSeen) << "Loading. Please wait...";
    // The unreadable file is announced as next, since that name comes from the list, but it never
    // becomes the current one.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"----", "----"}, {"first.mid", "broken.mid"}, {"second.mid", "----"}, {"----", "----"}};
    EXPECT_EQ(names, expected);
    std::vector<int> keys;
    for (const FakeMidiDevice::Arrival& arrival : devices.TakeArrivals()) {
        // The status is in the low byte, then the key, then the velocity: 0x644890 is a note-on
        // for key 0x48, or 72, with velocity 100. A note-on with velocity 0 ends a note and is
        // left out.
        if ((arrival.dwWord & 0xF0) == 0x90 && ((arrival.dwWord >> 16) & 0x7F) != 0)
            keys.push_back(int((arrival.dwWord >> 8) & 0x7F));
    }
    EXPECT_EQ(keys, (std::vector<int>{72, 69, 64, 60}));
}

// The playlist beside the now-playing window, in the program's theme.
TEST_F(JukeboxDialogTest, Screenshot)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    Jukebox({"/music/Prelude.mid", "/music/Fugue in D.mid", "Minuet.mid"});
    QImage playlist;
    CJukeboxDialog dialog(MainFrame());
    ModalDriver driver({[&](QDialog* pDialog) {
        Select(pDialog, 1);
        // Grabbed inside the step, because the dialog is closed by the time DoModal returns.
        playlist = pDialog->grab().toImage();
        pDialog->reject();
    }});
    dialog.DoModal();
    CJukeboxFloating* pWindow = CJukeboxFloating::GetInstance(true, MainFrame());
    ASSERT_NE(pWindow, nullptr);
    pWindow->FillNamesFromJukebox();
    // Copies the names into the line edits. The window stays hidden, as showing it would start the
    // jukebox, and grab renders a hidden widget as well.
    pWindow->UpdateData(false);
    const QImage playing = pWindow->m_hWnd->grab().toImage();
    EXPECT_TRUE(Joined(playlist, playing, true).save(path, "PNG"));
}

} // namespace
} // namespace vq::test
