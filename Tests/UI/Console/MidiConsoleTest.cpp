// The playback console on a band written by mido and on a score of three parts made by the
// score builder: how it opens and where, what its top band shows and changes in the model, the
// play state and the timer core, the update hints it answers and how it closes.
//   VQ_SCREENSHOT=/tmp/console.png build/release/Tests/vq_ui_tests --gtest_filter='MidiConsoleTest.Screenshot'
// (with VQ_APPEARANCE=dark in the dark theme).

#include "UI/Console/MidiConsole.h"

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/PlaybackHost.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Playback/Engine/MidiState.h"
#include "Support/EventLoop.h"
#include "Support/FakeDeviceManager.h"
#include "Support/ModalDriver.h"
#include "Support/Screenshot.h"
#include "UI/Console/ChannelStripsFixture.h"
#include "UI/Console/MCComboBox.h"
#include "UI/MidiDialogs/Midi2ScoreDialog.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

class MidiConsoleTest : public test::ChannelStripsFixture
{
protected:
    void TearDown() override
    {
        if (CMidiConsole* pConsole = CMidiConsole::m_pInstance) {
            pConsole->m_bAskConvertOnClose = false;
            pConsole->Close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::ChannelStripsFixture::TearDown();
    }

    static CMidiConsole& Console()
    {
        EXPECT_NE(CMidiConsole::m_pInstance, nullptr);
        return *CMidiConsole::m_pInstance;
    }
    // A widget of the console's form by its object name.
    template <class T>
    static T* Find(const char* pszName)
    {
        T* pWidget = Console().m_hWnd != nullptr ? Console().m_hWnd->findChild<T*>(pszName) : nullptr;
        EXPECT_NE(pWidget, nullptr) << pszName;
        return pWidget;
    }
    static VQQtMidiConsoleChannelsWidget* Table() { return Find<VQQtMidiConsoleChannelsWidget>("channelsWidget"); }
    static CTrPlayCtrls* ConsoleStrip(const char* pszTrack)
    {
        for (CTrPlayCtrls* pStrip : Console().GetStripHost().GetStrips()) {
            if (std::string(pStrip->GetTrack()->GetName().GetString()) == pszTrack)
                return pStrip;
        }
        ADD_FAILURE() << "no strip of " << pszTrack;
        return nullptr;
    }
    static std::string Label(const QLabel* pLabel) { return pLabel->text().trimmed().toStdString(); }
    static void Drain()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(MidiConsoleTest, AFileOpensItsConsoleAtTheStoredPlaceClampedAndWithoutLockColumn)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char* pszName;
        int nLeft;
        int nTop;
        int nExpectedLeft;
        int nExpectedTop;
    };
    const Case cases[] = {
        {"stored place", area.left() + 150, area.top() + 120, area.left() + 150, area.top() + 120},
        {"above and left of the work area", area.left() - 500, area.top() - 300, area.left(), area.top()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Settings().SetHiddenPropertyValue_int(CMidiConsole::kPropLeft, c.nLeft);
        Settings().SetHiddenPropertyValue_int(CMidiConsole::kPropTop, c.nTop);
        CVelzaQuorn4Doc* pDocument = OpenBand();
        ASSERT_NE(pDocument, nullptr);
        Drain();
        ASSERT_NE(CMidiConsole::m_pInstance, nullptr) << "opening a file with its window shows its console";
        EXPECT_EQ(Console().GetMidi(), pDocument->GetMidi());
        QWidget* pWindow = Console().m_hWnd;
        EXPECT_TRUE(pWindow->isVisible());
        EXPECT_TRUE(pWindow->windowFlags().testFlag(Qt::Tool));
        // A console wider than the screen goes as far left as the work area allows.
        const int nLeft =
            std::max(area.left(), std::min(c.nExpectedLeft, area.right() + 1 - pWindow->frameGeometry().width()));
        EXPECT_EQ(pWindow->frameGeometry().topLeft(), QPoint(nLeft, c.nExpectedTop));
        EXPECT_EQ(Console().GetStripHost().GetStrips().size(), 4u);
        EXPECT_FALSE(Table()->GetLockBtn()->isVisibleTo(pWindow)) << "no lock for a file";
        EXPECT_FALSE(Table()->GetHeaderCell(VQQtMidiConsoleChannelsWidget::kLockColumn)->isVisibleTo(pWindow));
        EXPECT_EQ(Label(Find<QLabel>("labelTempoValue")), "120");
        EXPECT_EQ(Label(Find<QLabel>("labelMeasureBeatValue")), "1:1");
        EXPECT_EQ(Find<QComboBox>("comboBoxTransposition")->count(), CMidiConsole::kTranspositionItems);
        EXPECT_EQ(Find<QComboBox>("comboBoxTransposition")->currentText().toStdString(), "0");

        // Moving it stores its place for the next console.
        pWindow->move(area.left() + 40, area.top() + 30);
        Drain();
        EXPECT_EQ(Settings().GetHiddenPropertyValue_int(CMidiConsole::kPropLeft), area.left() + 40);
        EXPECT_EQ(Settings().GetHiddenPropertyValue_int(CMidiConsole::kPropTop), area.top() + 30);

        // The command of the document it shows closes it.
        Console().m_bAskConvertOnClose = false;
        pDocument->OnMidiConsole();
        EXPECT_EQ(CMidiConsole::m_pInstance, nullptr);
        Drain();
        pDocument->OnCloseDocument();
    }
}

TEST_F(MidiConsoleTest, AScoreShowsTheLockWhichAStripsUnlockClears)
{
    CVelzaQuorn4Doc* pScore = OpenThreeParts();
    ASSERT_NE(pScore, nullptr);
    pScore->OnMidiConsole();
    Drain();
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    EXPECT_EQ(Console().GetMidi(), pScore->GetMidi());
    QToolButton* pLock = Table()->GetLockBtn();
    EXPECT_TRUE(pLock->isVisibleTo(Console().m_hWnd));
    EXPECT_FALSE(pLock->isChecked());
    EXPECT_GE(Console().GetStripHost().GetStrips().size(), 3u);

    pLock->click();
    EXPECT_TRUE(pScore->GetMidi()->GetGlobalLock());
    for (CTrPlayCtrls* pStrip : Console().GetStripHost().GetStrips()) {
        EXPECT_TRUE(pStrip->GetInstrument()->GetLock());
        EXPECT_TRUE(Checked(pStrip, kTrCtrlLock)) << "every strip's lock box follows";
    }

    // One strip unlocked: the lock of everything goes.
    CTrPlayCtrls* pStrip = Console().GetStripHost().GetStrips().front();
    Widget<QCheckBox>(pStrip, kTrCtrlLock)->setChecked(false);
    pStrip->OnCtrlMessage(kTrCtrlLock, 0, 0, 1);
    EXPECT_FALSE(pScore->GetMidi()->GetGlobalLock());
    EXPECT_FALSE(pLock->isChecked());
    EXPECT_FALSE(pStrip->GetInstrument()->GetLock());
}

TEST_F(MidiConsoleTest, ClosingOffersTheConversionOfAFileOnlyAndEscapeWhileATaskWaitsIsClean)
{
    // A score's console closes without a word.
    CVelzaQuorn4Doc* pScore = OpenThreeParts();
    ASSERT_NE(pScore, nullptr);
    pScore->OnMidiConsole();
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    int nOffered = 0;
    test::ModalDriver driver({[&nOffered](QDialog* pDialog) {
        ++nOffered;
        pDialog->done(CDialog::kIdCancel);
    }});
    pScore->OnMidiConsole();
    EXPECT_EQ(CMidiConsole::m_pInstance, nullptr);
    EXPECT_EQ(nOffered, 0);

    // A file's asks, and the dialog cancelled changes nothing.
    CVelzaQuorn4Doc* pFile = OpenBand();
    ASSERT_NE(pFile, nullptr);
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    pFile->OnMidiConsole();
    EXPECT_EQ(CMidiConsole::m_pInstance, nullptr);
    EXPECT_EQ(nOffered, 1) << "the conversion dialog was shown";
    EXPECT_FALSE(pFile->HasScore());

    // Escape right after a change of the transposition: the task finds the console gone.
    pFile->OnMidiConsole();
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    Console().m_bAskConvertOnClose = false;
    Find<QComboBox>("comboBoxTransposition")->setCurrentIndex(0);
    QWidget* pWindow = Console().m_hWnd;
    QApplication::setActiveWindow(pWindow);
    pWindow->activateWindow();
    QTest::keyClick(pWindow, Qt::Key_Escape);
    EXPECT_EQ(CMidiConsole::m_pInstance, nullptr);
    Drain();
    EXPECT_EQ(pFile->GetMidi()->GetTransposition(), 0) << "the posted change did not run";
}

TEST_F(MidiConsoleTest, TranspositionGoesToTheModelAndToEveryChannelOfTheTimerCore)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    QComboBox* pBox = Find<QComboBox>("comboBoxTransposition");
    EXPECT_EQ(pBox->itemText(0).toStdString(), "24");
    EXPECT_EQ(pBox->itemText(48).toStdString(), "-24");
    for (const int nValue : {-24, 7, 0}) {
        SCOPED_TRACE(nValue);
        GlobTrans = 99;
        pBox->setCurrentIndex(pBox->findText(QString::number(nValue)));
        EXPECT_EQ(GlobTrans, 99) << "the change runs as a posted task";
        Drain();
        EXPECT_EQ(pDocument->GetMidi()->GetTransposition(), nValue);
        EXPECT_EQ(Console().GetTransposition(), nValue);
        EXPECT_EQ(GlobTrans, nValue);
    }
    // A console made again shows the model's value.
    pDocument->GetMidi()->SetTransposition(-5);
    CMidiConsole::UpdateData(nullptr, 6, nullptr);
    EXPECT_EQ(pBox->currentText().toStdString(), "-5");
}

// "Restore defaults" puts the channels back as the file has them where playback stands and
// sends the core its set-up again.
TEST_F(MidiConsoleTest, RestoreDefaultsResetsTheInstrumentsAndTheCore)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    ASSERT_NE(pMidi->GetInstrumentList(), nullptr);
    // The bass, channel 1; the list also holds an unused instrument of that channel.
    CMidiInstrument* pBass = nullptr;
    for (CMidiInstrument* pInstrument : pMidi->GetInstrumentList()->GetInstruments()) {
        if (pInstrument->GetChannel() == 1 && pInstrument->GetUsageCount() > 0)
            pBass = pInstrument;
    }
    ASSERT_NE(pBass, nullptr);
    pBass->SetVolume(30);
    pBass->SetPan(10);
    pBass->SetCurrentInstrument(5);
    GlobTrans = 99;
    bSkipTempo = 1;

    QTest::mouseClick(Find<QToolButton>("btnRestoreDefault"), Qt::LeftButton);
    EXPECT_EQ(pBass->GetVolume(), 100);
    EXPECT_EQ(pBass->GetPan(), 64);
    EXPECT_EQ(pBass->GetCurrentInstrument(), 32) << "the bass's program";
    EXPECT_EQ(GlobTrans, 0) << "the model's transposition sent again";
    EXPECT_EQ(bSkipTempo, 0) << "the tempo word of the file's tempo";
    EXPECT_EQ(dwMicrosPerNote / 4, 500000u);
}

TEST_F(MidiConsoleTest, DraggingThePositionShowsItReleaseJumpsToTheQuarterAndTwoPeriodsStayStill)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    IMidiState* pState = pMidi->CreateState(false);
    ASSERT_NE(pState, nullptr);
    pState->JumpToScoreTime(0);
    QSlider* pSlider = Find<QSlider>("sliderFastFrwd");
    EXPECT_EQ(pSlider->minimum(), 0);
    EXPECT_EQ(pSlider->maximum(), pMidi->GetPlayEndTime());
    EXPECT_EQ(pSlider->singleStep(), 96);
    EXPECT_EQ(pSlider->pageStep(), 8 * 96);

    // Dragged to the third quarter and a bit: shown, playback stays.
    pSlider->setSliderDown(true);
    pSlider->setSliderPosition(250);
    EXPECT_TRUE(Console().IsTracking());
    EXPECT_EQ(Label(Find<QLabel>("labelMeasureBeatValue")), "1:3");
    EXPECT_EQ(pState->GetCurrentScoreTime(), 0) << "a drag does not move playback";
    CMidiConsole::OnPeriod(pMidi);
    EXPECT_EQ(Label(Find<QLabel>("labelMeasureBeatValue")), "1:3") << "a period while dragging shows nothing";
    pSlider->setSliderDown(false);
    EXPECT_FALSE(Console().IsTracking());
    EXPECT_EQ(pState->GetCurrentScoreTime(), 192) << "released: the quarter's start";
    EXPECT_EQ(pSlider->value(), 192);

    // Playback elsewhere: the jump reaches the console as a period of its own (the engine reports
    // every jump to the playback host), so one more period passes unchanged, the next shows it.
    pState->JumpToScoreTime(300);
    EXPECT_EQ(Label(Find<QLabel>("labelMeasureBeatValue")), "1:3") << "the jump's period";
    CMidiConsole::OnPeriod(pMidi);
    EXPECT_EQ(Label(Find<QLabel>("labelMeasureBeatValue")), "1:3") << "the second period";
    CMidiConsole::OnPeriod(pMidi);
    EXPECT_EQ(Label(Find<QLabel>("labelMeasureBeatValue")), "1:4");
    EXPECT_EQ(pSlider->value(), 300);
    CMidiConsole::OnPeriod(nullptr);
    // A step of the slider moves nothing.
    pSlider->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(pSlider->value(), 300);
    EXPECT_EQ(pState->GetCurrentScoreTime(), 300);
    pSlider->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(pState->GetCurrentScoreTime(), 0);
    EXPECT_EQ(Label(Find<QLabel>("labelMeasureBeatValue")), "1:1");
}

// A file playing through the engine: the console's position follows the played ticks.
TEST_F(MidiConsoleTest, ThePositionFollowsAPlayingFile)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    QSlider* pSlider = Find<QSlider>("sliderFastFrwd");
    ASSERT_EQ(pSlider->value(), 0);
    pDocument->OnPlayOnOff();
    ASSERT_TRUE(vq::test::PumpEventsUntil([&] { return pMidi->IsPlaying(); }, vq::test::kGenerousWaitMs));
    ASSERT_TRUE(vq::test::PumpEventsUntil([&] { return pSlider->value() > 0; }, vq::test::kGenerousWaitMs))
        << "the periods move the position";
    const int nEarlier = pSlider->value();
    ASSERT_TRUE(vq::test::PumpEventsUntil([&] { return pSlider->value() > nEarlier; }, vq::test::kGenerousWaitMs))
        << "and go on moving it";
    EXPECT_LE(pSlider->value(), std::max<int64_t>(0, pMidi->GetState()->GetCurrentScoreTime()));
    EXPECT_NE(Label(Find<QLabel>("labelMeasureBeatValue")), "") << "the measure and beat shown";
    pDocument->OnStop();
}

// A file's own tempo, not the model's built-in one, is what the console shows and the core plays,
// before and while it plays; a tempo change shows once it has sounded and holds after a pause.
TEST_F(MidiConsoleTest, TheTempoShownIsTheOnePlaying)
{
    struct Case
    {
        const char* pszTempos; // BPM@QUARTER, as write_scale.py takes them
        const char* pszAtStart;
        int64_t nAtStart;     // microseconds per quarter
        const char* pszLater; // after the change on the third quarter, or nullptr
        int64_t nLater;
    };
    const Case cases[] = {
        {"120@0", "120", 500000, nullptr, 0},
        {"90@0 150@2", "90", 666667, "150", 400000},
    };
    QToolButton* pPlay = nullptr;
    const auto Click = [&pPlay] { QTest::mouseClick(pPlay, Qt::LeftButton); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTempos);
        const std::string path = PathOf("scale.mid");
        ASSERT_EQ(test::RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/UI/Console/write_scale.py '" + path
                                   + "' 16 " + c.pszTempos),
                  "");
        CVelzaQuorn4Doc* pDocument = Open(path);
        ASSERT_NE(pDocument, nullptr);
        ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
        CMidi* pMidi = pDocument->GetMidi();
        QLabel* pTempo = Find<QLabel>("labelTempoValue");
        pPlay = Find<QToolButton>("btnPlay");
        EXPECT_EQ(Label(pTempo), c.pszAtStart) << "before playing";

        Click();
        ASSERT_TRUE(vq::test::PumpEventsUntil([&] { return pMidi->IsPlaying(); }, vq::test::kGenerousWaitMs));
        const auto* pState = dynamic_cast<const CMidiState*>(pMidi->GetState());
        ASSERT_NE(pState, nullptr);
        // The change comes 1.3 s in at the earliest: what shows first is the tempo at the start.
        EXPECT_EQ(Label(pTempo), c.pszAtStart) << "once playing";
        EXPECT_EQ(pState->GetCurrentTempo(), c.nAtStart);
        // The core's tempo is written by its timer thread under the core's lock.
        const auto corePlays = [] {
            CMidiTimerDll::EnterCriticalSection();
            const int64_t nMicros = dwMicrosPerNote / 4;
            CMidiTimerDll::ExitCriticalSection();
            return nMicros;
        };
        EXPECT_TRUE(vq::test::PumpEventsUntil([&] { return corePlays() == c.nAtStart; }, vq::test::kGenerousWaitMs))
            << "the core plays " << corePlays();
        if (c.pszLater != nullptr) {
            EXPECT_TRUE(
                vq::test::PumpEventsUntil([&] { return Label(pTempo) == c.pszLater; }, vq::test::kGenerousWaitMs))
                << "after the change: " << Label(pTempo);
            EXPECT_EQ(pState->GetCurrentTempo(), c.nLater);
            // Paused and played on past the change, which is not played again.
            Click();
            ASSERT_TRUE(vq::test::PumpEventsUntil([&] { return !pMidi->IsPlaying(); }, vq::test::kGenerousWaitMs));
            ASSERT_TRUE(pMidi->IsPaused());
            Click();
            ASSERT_TRUE(vq::test::PumpEventsUntil([&] { return pMidi->IsPlaying(); }, vq::test::kGenerousWaitMs));
            EXPECT_EQ(Label(pTempo), c.pszLater) << "resumed";
            EXPECT_EQ(pState->GetCurrentTempo(), c.nLater);
            EXPECT_TRUE(vq::test::PumpEventsUntil([&] { return corePlays() == c.nLater; }, vq::test::kGenerousWaitMs))
                << "the core resumes at " << corePlays();
        } else {
            ASSERT_TRUE(vq::test::PumpEventsUntil([&] { return pState->GetCurrentScoreTime() > 480; },
                                                  vq::test::kGenerousWaitMs));
            EXPECT_EQ(Label(pTempo), c.pszAtStart) << "a quarter later";
        }
        pDocument->OnStop();
        Console().m_bAskConvertOnClose = false;
        pDocument->OnMidiConsole();
        Drain();
        pDocument->OnCloseDocument();
    }
}

// The console shows beside the main window, which keeps the keyboard. Focus is real only on a
// windowing system: the vq_ui_tests_focus entry runs it on an X server.
TEST_F(MidiConsoleTest, TheMainWindowKeepsTheKeyboardWhenTheConsoleShows)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a window system's focus: the vq_ui_tests_focus entry runs it on an X server";
    CWnd* pMain = AfxGetMainWnd();
    ASSERT_NE(pMain, nullptr);
    ASSERT_NE(pMain->m_hWnd, nullptr);
    pMain->m_hWnd->show();
    pMain->m_hWnd->activateWindow();
    ASSERT_TRUE(vq::test::PumpEventsUntil([&] { return QApplication::activeWindow() == pMain->m_hWnd->window(); },
                                          vq::test::kGenerousWaitMs));
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    QWidget* pConsole = Console().m_hWnd;
    ASSERT_TRUE(vq::test::PumpEventsUntil([&] { return pConsole->isVisible(); }, vq::test::kGenerousWaitMs));
    Drain();
    EXPECT_TRUE(vq::test::PumpEventsUntil([&] { return QApplication::activeWindow() == pMain->m_hWnd->window(); },
                                          vq::test::kGenerousWaitMs))
        << "the console took the keyboard";
    EXPECT_NE(QApplication::activeWindow(), pConsole->window());
}

// Two fake output devices chosen: the master volume shows the larger of their four volumes, and
// a change sets both in the model, in the device records and in the timer core.
TEST_F(MidiConsoleTest, MasterVolumeShowsTheLargestOfTheChosenDevicesAndSetsThemAll)
{
    test::FakeDeviceManager devices(2);
    CMidiInstrumentManager* pManager = &devices.Manager();
    pManager->SetDeviceMask(0b110);

    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    pMidi->SetLVol(30000, 1);
    pMidi->SetRVol(20000, 1);
    pMidi->SetLVol(10000, 2);
    pMidi->SetRVol(45000, 2);
    pMidi->SetLVol(65535, 3); // not chosen
    Console().OnMidiDevicesChange();
    EXPECT_EQ(Label(Find<QLabel>("labelVolValue")), "69%");
    EXPECT_EQ(Find<QSlider>("sliderVol")->value(), 69);
    EXPECT_EQ(pManager->GetDevices()[2].m_dwVolume2, 45000u);

    struct Case
    {
        Qt::Key key;
        int nPercent;
    };
    const Case cases[] = {{Qt::Key_Right, 70}, {Qt::Key_PageDown, 60}, {Qt::Key_End, 100}, {Qt::Key_Home, 0}};
    QSlider* pSlider = Find<QSlider>("sliderVol");
    pSlider->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPercent);
        QTest::keyClick(pSlider, c.key);
        const int nValue = c.nPercent * 65535 / 100;
        EXPECT_EQ(Label(Find<QLabel>("labelVolValue")), std::to_string(c.nPercent) + "%");
        EXPECT_EQ(pSlider->value(), c.nPercent);
        for (const int nDevice : {1, 2}) {
            EXPECT_EQ(pMidi->GetLVol(nDevice), static_cast<uint32_t>(nValue)) << nDevice;
            EXPECT_EQ(pMidi->GetRVol(nDevice), static_cast<uint32_t>(nValue)) << nDevice;
            EXPECT_EQ(pManager->GetDevices()[nDevice].m_dwVolume1, static_cast<uint32_t>(nValue)) << nDevice;
            EXPECT_EQ(DevVol[nDevice].nScale, c.nPercent) << "word 133 for device " << nDevice;
            EXPECT_EQ(DevVol[nDevice].wLeft, nValue) << "words 131 and 132 of a synthesiser";
        }
        EXPECT_EQ(pMidi->GetLVol(3), 65535u) << "a device not chosen keeps its volume";
    }

    // No device chosen: 0% and nothing changes.
    pManager->SetDeviceMask(0);
    Console().OnMidiDevicesChange();
    EXPECT_EQ(Label(Find<QLabel>("labelVolValue")), "0%");
    QTest::keyClick(pSlider, Qt::Key_End);
    EXPECT_EQ(pMidi->GetLVol(1), 0u);

    Console().m_bAskConvertOnClose = false;
    Console().Close();
}

// The hints, from whatever document they come: which of the console's and the strips' controls
// read the model again.
TEST_F(MidiConsoleTest, EachHintRefreshesWhatItNames)
{
    test::QuietPlaybackHost host;
    SetPlaybackHost(&host);
    CVelzaQuorn4Doc* pDocument = OpenBand();
    CVelzaQuorn4Doc* pOther = OpenThreeParts();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(pOther, nullptr);
    // The score's window took the console over; it goes back to the band and stays there.
    pDocument->OnMidiConsole();
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    ASSERT_EQ(Console().GetMidi(), pDocument->GetMidi());
    Console().m_bFollowActiveDocument = false;
    Drain();
    CMidi* pMidi = pDocument->GetMidi();
    auto* pState = dynamic_cast<CMidiState*>(pMidi->CreateState(false));
    ASSERT_NE(pState, nullptr);

    struct Case
    {
        int64_t lHint;
        bool bVolume;
        bool bPan;
        bool bTransposition; // the strip's
        bool bTempo;
        bool bRebuilt; // the console's transposition box read again
    };
    const Case cases[] = {
        {0, true, true, true, false, false},    {5, true, true, true, true, true},
        {6, true, true, true, true, true},      {8, true, true, true, true, true},
        {9, true, true, true, true, true},      {19, true, true, true, true, true},
        {13, true, true, true, true, false},    {14, false, false, false, true, false},
        {15, true, false, false, false, false}, {16, false, true, false, false, false},
        {17, false, false, true, false, false}, {18, false, false, false, false, false},
        {1, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lHint);
        pMidi->SetTransposition(0);
        pState->SetCurrentTempoBPM(120);
        CMidiConsole::UpdateData(nullptr, 6, nullptr);
        CTrPlayCtrls* pBass = ConsoleStrip("Bass");
        ASSERT_NE(pBass, nullptr);
        CMidiInstrument* pInstrument = pBass->GetInstrument();
        pInstrument->SetVolume(100);
        pInstrument->SetPan(64);
        pInstrument->SetTransposition(0);
        CMidiConsole::UpdateData(nullptr, 0, nullptr);
        ASSERT_EQ(Text(pBass, kTrCtrlVolumeValue), "100");

        pInstrument->SetVolume(50);
        pInstrument->SetPan(0);
        pInstrument->SetTransposition(3);
        pMidi->SetTransposition(5);
        pState->SetCurrentTempoBPM(90);
        // From the other document: the console still answers.
        CMidiConsole::UpdateData(pOther, c.lHint, nullptr);
        pBass = ConsoleStrip("Bass");
        ASSERT_NE(pBass, nullptr);
        EXPECT_EQ(Text(pBass, kTrCtrlVolumeValue), c.bVolume ? "50" : "100");
        EXPECT_EQ(Text(pBass, kTrCtrlPanValue), c.bPan ? "-64" : "0");
        EXPECT_EQ(Text(pBass, kTrCtrlTransposition), c.bTransposition ? "3" : "0");
        EXPECT_EQ(Label(Find<QLabel>("labelTempoValue")), c.bTempo ? "90" : "120");
        EXPECT_EQ(Find<QComboBox>("comboBoxTransposition")->currentText().toStdString(), c.bRebuilt ? "5" : "0");
    }
    SetPlaybackHost(nullptr);
}

// Hint 13 follows playback: the stop button is usable while playing or paused, the play button
// shows playing, paused or stopped.
TEST_F(MidiConsoleTest, ThePlayStateChangesTheTransportImages)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    EXPECT_EQ(Console().GetStopButton().GetCurrentSet(), 0);
    EXPECT_EQ(Console().GetPlayButton().GetCurrentSet(), 0);
    const QString stopped = Find<QToolButton>("btnStop")->styleSheet();
    pDocument->OnPlay();
    CMidiConsole::UpdateData(pDocument, CMidiConsole::kHintPlayState, nullptr);
    if (pDocument->GetMidi()->IsPlaying()) {
        EXPECT_EQ(Console().GetPlayButton().GetCurrentSet(), 2);
        EXPECT_EQ(Console().GetStopButton().GetCurrentSet(), 1);
        EXPECT_NE(Find<QToolButton>("btnStop")->styleSheet(), stopped);
        pDocument->OnStop();
    }
    CMidiConsole::UpdateData(pDocument, CMidiConsole::kHintPlayState, nullptr);
    EXPECT_EQ(Console().GetPlayButton().GetCurrentSet(), pDocument->GetMidi()->IsPaused() ? 1 : 0);
}

// The skinned drop-down inside the console keeps the console where it is while it hides.
TEST_F(MidiConsoleTest, TheDropDownOfTheConsoleStopsFollowingWhileItHides)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
    CMCComboBox box;
    ASSERT_TRUE(box.Create(3, CRect(0, 0, 80, 20), &Console(), 4000)) << "a drop-down list in the console";
    box.AddString("one");
    box.AddString("two");
    CMCPopUnrollWnd& drop = box.GetDropDown();
    bool bFollowedWhileHiding = true;
    auto* pFilter = new LambdaEventFilter(drop.m_hWnd);
    pFilter->RegisterLambdaFilter(QEvent::Hide, [&bFollowedWhileHiding](QObject*, QEvent*) {
        bFollowedWhileHiding = CMidiConsole::m_pInstance->m_bFollowActiveDocument;
        return false;
    });
    drop.m_hWnd->installEventFilter(pFilter);
    drop.Open();
    ASSERT_TRUE(drop.IsOpen());
    drop.Close(true);
    EXPECT_FALSE(bFollowedWhileHiding);
    EXPECT_TRUE(Console().m_bFollowActiveDocument) << "and again afterwards";
}

// The consoles in the program's theme; VQ_APPEARANCE=dark gives the dark one.
TEST_F(MidiConsoleTest, Screenshot)
{
    const QString path = test::ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    CVelzaQuorn4Doc* pFile = OpenBand();
    CVelzaQuorn4Doc* pScore = OpenThreeParts();
    ASSERT_NE(pFile, nullptr);
    ASSERT_NE(pScore, nullptr);
    QImage both;
    for (CVelzaQuorn4Doc* pDocument : {pFile, pScore}) {
        if (CMidiConsole* pConsole = CMidiConsole::m_pInstance) {
            pConsole->m_bAskConvertOnClose = false;
            pConsole->Close();
        }
        Drain();
        pDocument->OnMidiConsole();
        ASSERT_NE(CMidiConsole::m_pInstance, nullptr);
        Console().m_bFollowActiveDocument = false;
        Drain();
        const QImage image = Console().m_hWnd->grab().toImage();
        both = both.isNull() ? image : test::Joined(both, image, true);
    }
    ASSERT_TRUE(both.save(path, "PNG"));
}

} // namespace
} // namespace vq
