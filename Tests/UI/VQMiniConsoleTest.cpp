// The mini console of the started program on a score of ten 4/4 measures made by the score
// builder: the tempo words its spring-loaded slider sends to the timer core, the measure
// controls and the playback position, the floating window and its stored place, and when its
// controls are enabled. Screenshots of the docked panels and the floating window:
//   VQ_SCREENSHOT=/tmp/mini.png build/release/Tests/vq_ui_tests --gtest_filter='VQMiniConsoleTest.Screenshot'

#include "UI/VQMiniConsole.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Support/EventLoop.h"
#include "Support/MirroredScore.h"
#include "Support/Screenshot.h"
#include "Support/SoundSettingsHome.h"
#include "UI/BlueTabBar.h"
#include "UI/MainFrame.h"
#include "UI/ScoreFileFixture.h"
#include "UI/Tools/VQToolBoxSlider.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QSpinBox>

#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr int kMeasures = 10;

CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// One staff of ten 4/4 measures, a quarter C4 on each beat.
Bytes TenMeasuresBytes()
{
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    ScoreBuilder& grid = builder.AddPart(1, kMeasures, "Piano");
    builder.Part(0).GetScore()->SetDefaultTempoDirect(4, 0, 120);
    for (int m = 0; m < kMeasures; ++m)
        grid.Width(m, 6000);
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
    for (int m = 0; m < kMeasures; ++m) {
        for (int32_t nBeat = 1; nBeat <= 4; ++nBeat)
            grid.Chord(0, m, nBeat * 1000, 0, CDurationChunk::kQuarter, 0, {kC4 + uint32_t(m % 5)});
    }
    builder.PageTemplate(0, 77724, 100584);
    builder.Finish();
    return builder.Save();
}

class VQMiniConsoleTest : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        // A suite run earlier may have made the action registry before the program's commands
        // were handed in.
        if (VQQtActionManager::Get()->GetAction(32869) == nullptr)
            CVelzaQuorn4App::RegisterActions();
        if (VQQtActionManager::Get()->GetAction(CVQMiniConsole::kCmdPlay) == nullptr)
            CMainFrame::RegisterActions();
    }
    void TearDown() override
    {
        if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance)
            pPlayback->Stop();
        ScoreFileFixture::TearDown();
        CMidiTimerDll::DisableSound();
    }
    CVQMiniConsole& Console() { return MainFrame()->GetMiniConsole(); }
    CVelzaQuorn4Doc* OpenTen()
    {
        UseSoundSettingsHome(*CGProperties::getInstance().m_pApp, std::string());
        const std::string path = PathOf("ten.zaz");
        WriteFile(path, TenMeasuresBytes());
        CVelzaQuorn4Doc* pDocument = Open(path);
        if (pDocument != nullptr)
            CVQMiniConsole::SetMidi(pDocument->GetMidi());
        return pDocument;
    }
    // The docked panels, then the floating window's.
    std::vector<CVQMiniConsoleWidget*> Panels()
    {
        std::vector<CVQMiniConsoleWidget*> panels;
        for (const QPointer<CVQMiniConsoleWidget>& pPanel : Console().GetWidgets())
            panels.push_back(pPanel);
        panels.push_back(Console().GetFloatingWidget());
        return panels;
    }
    static void SetTempoRatio(uint32_t nMul, uint32_t nDiv)
    {
        dwTempoMul = nMul;
        dwTempoDiv = nDiv;
    }
    static std::pair<uint32_t, uint32_t> TempoRatio() { return {dwTempoMul, dwTempoDiv}; }
};

TEST_F(VQMiniConsoleTest, TheTempoSliderSendsItsRatioAndSpringsBackToTheWrittenTempo)
{
    ASSERT_EQ(Panels().size(), 3u);
    CVQMiniConsoleWidget* pPanel = Panels()[0];
    CVQToolBoxSlider* pSlider = pPanel->GetTempoSlider();
    EXPECT_EQ(pPanel->GetTempoMinimum(), 0);
    EXPECT_EQ(pPanel->GetTempoMaximum(), 100);
    EXPECT_EQ(pSlider->GetValue(), 50);
    // No document is attached: the ratio reaches the timer core all the same.
    struct Case
    {
        int nValue;
        uint32_t nMul;
        uint32_t nDiv;
    };
    const Case cases[] = {
        {0, 100, 300}, {25, 100, 200}, {49, 100, 104}, {51, 104, 100}, {75, 200, 100}, {100, 300, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nValue);
        pSlider->ChangeValue(50, true);
        SetTempoRatio(7, 7);
        pSlider->ChangeValue(c.nValue, false);
        EXPECT_EQ(TempoRatio(), std::make_pair(c.nMul, c.nDiv));
    }
    // The words as the core reads them: fully left 0x9D06412C, fully right 0x9D12C064.
    CMidiTimerDll::MidiMessage(0x9D06412C, 0xFFFFFFFF);
    const auto left = TempoRatio();
    CMidiTimerDll::MidiMessage(0x9D12C064, 0xFFFFFFFF);
    EXPECT_EQ(left, std::make_pair(100u, 300u));
    EXPECT_EQ(TempoRatio(), std::make_pair(300u, 100u));

    // Released away from the middle it sends 100/100 and shows 50; in the middle nothing more.
    pPanel->setEnabled(true);
    pPanel->show();
    pSlider->ChangeValue(80, false);
    SetTempoRatio(7, 7);
    QTest::mousePress(pSlider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(pSlider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(TempoRatio(), std::make_pair(100u, 100u)) << "the word 0x9D064064";
    EXPECT_EQ(pSlider->GetValue(), 50);
    SetTempoRatio(7, 7);
    QTest::mousePress(pSlider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(pSlider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(TempoRatio(), std::make_pair(7u, 7u));
    SetTempoRatio(1, 1);
}

TEST_F(VQMiniConsoleTest, TheMeasureControlsMovePlaybackOnlyWhileStoppedAndFollowThePeriods)
{
    CVelzaQuorn4Doc* pDocument = OpenTen();
    ASSERT_NE(pDocument, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    ASSERT_EQ(CVQMiniConsole::GetMidi(), pMidi);
    const int64_t nMeasure = pMidi->GetTimeForMeasureBeat(1, 0, 0);
    ASSERT_GT(nMeasure, 0);
    ASSERT_GE(pMidi->GetPlayEndTime(), kMeasures * nMeasure) << "the whole piece";
    for (CVQMiniConsoleWidget* pPanel : Panels()) {
        EXPECT_EQ(pPanel->GetMeasureMinimum(), 0);
        EXPECT_EQ(pPanel->GetMeasureMaximum(), pMidi->GetPlayEndTime());
        EXPECT_EQ(pPanel->GetMeasureBox()->minimum(), 1);
        EXPECT_EQ(pPanel->GetMeasureBox()->maximum(), kMeasures + 1) << "one past the last measure";
    }
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (CVQMiniConsoleWidget* pPanel : Panels())
        spies.push_back(std::make_unique<QSignalSpy>(pPanel, &CVQMiniConsoleWidget::measureTimeChanged));

    // Dropped in the middle of measure 7 of the stopped document: playback will start there.
    CVQMiniConsoleWidget* pFirst = Panels()[0];
    const int nDrop = int(6 * nMeasure + nMeasure / 2);
    pFirst->GetMeasureSlider()->ChangeValue(nDrop, false);
    ASSERT_NE(pMidi->GetState(), nullptr);
    EXPECT_EQ(pMidi->GetState()->GetCurrentScoreTime(), 6 * nMeasure);
    for (CVQMiniConsoleWidget* pPanel : Panels())
        EXPECT_EQ(pPanel->GetMeasureBox()->value(), 7);
    EXPECT_EQ(pFirst->GetMeasureSlider()->GetValue(), nDrop) << "the knob stays where it fell";
    // A typed number moves every panel's slider to that measure's start.
    Panels()[2]->GetMeasureBox()->setValue(4);
    for (CVQMiniConsoleWidget* pPanel : Panels())
        EXPECT_EQ(pPanel->GetMeasureSlider()->GetValue(), 3 * nMeasure);
    EXPECT_EQ(pMidi->GetState()->GetCurrentScoreTime(), 3 * nMeasure);
    EXPECT_EQ(Console().GetCurrentMeasure(), 3);
    EXPECT_EQ(spies[0]->count(), 1) << "only the user's drop";
    spies[0]->clear();

    // Playing: the play button shows checked, a drag moves nothing and the next period brings
    // the knob back; the periods emit nothing.
    VQQtAction* pPlay = VQQtActionManager::Get()->GetAction(CVQMiniConsole::kCmdPlay);
    ASSERT_NE(pPlay, nullptr);
    pDocument->OnPlayOnOff();
    ASSERT_TRUE(PumpEventsUntil([&] { return pMidi->IsPlaying(); }, kGenerousWaitMs));
    ASSERT_TRUE(PumpEventsUntil([&] { return pPlay->isChecked(); }, kGenerousWaitMs));
    pFirst->GetMeasureSlider()->ChangeValue(int(8 * nMeasure), false);
    const int64_t nPlaying = pMidi->GetState()->GetCurrentScoreTime();
    EXPECT_LT(nPlaying, 5 * nMeasure) << "no jump";
    Console().OnPeriod(pMidi);
    EXPECT_EQ(pFirst->GetMeasureSlider()->GetValue(), std::max<int64_t>(0, pMidi->GetState()->GetCurrentScoreTime()));
    ASSERT_TRUE(PumpEventsUntil([&] { return pFirst->GetMeasureSlider()->GetValue() > nPlaying; }, kGenerousWaitMs))
        << "the periods move the knob";
    for (auto& pSpy : spies)
        EXPECT_EQ(pSpy->count(), pSpy.get() == spies[0].get() ? 1 : 0) << "periods emit no signal";
    // Paused: not checked; stopped: not checked.
    pDocument->OnPlayOnOff();
    ASSERT_TRUE(PumpEventsUntil([&] { return !pMidi->IsPlaying(); }, kGenerousWaitMs));
    Console().OnUpdateData(pDocument, CVQMiniConsole::kHintPlayState, nullptr);
    EXPECT_FALSE(pPlay->isChecked());
    pDocument->OnStop();
    Console().OnUpdateData(pDocument, CVQMiniConsole::kHintPlayState, nullptr);
    EXPECT_FALSE(pPlay->isChecked());
    // Another hint, or no document, changes nothing.
    pPlay->setChecked(true);
    Console().OnUpdateData(pDocument, 12, nullptr);
    Console().OnUpdateData(nullptr, CVQMiniConsole::kHintPlayState, nullptr);
    EXPECT_TRUE(pPlay->isChecked());
    // Closed while it plays, the document takes the checked button with it.
    pDocument->OnPlayOnOff();
    ASSERT_TRUE(PumpEventsUntil([&] { return pPlay->isChecked(); }, kGenerousWaitMs));
    CloseEveryDocument();
    EXPECT_EQ(CVQMiniConsole::GetMidi(), nullptr);
    EXPECT_FALSE(pPlay->isChecked());
}

TEST_F(VQMiniConsoleTest, TheButtonsNeedAScoreViewAndTheEnabledFlag)
{
    CVQMiniConsole& console = Console();
    auto enabled = [&](uint32_t nCommandID) {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nCommandID);
        pAction->OnUpdateCommandUI();
        return pAction->isEnabled();
    };
    for (const uint32_t nCommandID : CVQMiniConsole::kWidgetCommands)
        EXPECT_FALSE(enabled(nCommandID)) << "no document: " << nCommandID;
    CVelzaQuorn4Doc* pDocument = OpenTen();
    ASSERT_NE(pDocument, nullptr);
    PumpEventsUntil([] { return false; }, 100);
    ASSERT_TRUE(console.AreControlsEnabled()) << "the score view is active";
    for (const uint32_t nCommandID : CVQMiniConsole::kWidgetCommands)
        EXPECT_TRUE(enabled(nCommandID)) << nCommandID;
    for (CVQMiniConsoleWidget* pPanel : Panels())
        EXPECT_TRUE(pPanel->isEnabled());
    // The score view deactivated.
    App().ViewActivated(0, false);
    for (CVQMiniConsoleWidget* pPanel : Panels())
        EXPECT_FALSE(pPanel->isEnabled());
    for (const uint32_t nCommandID : CVQMiniConsole::kWidgetCommands)
        EXPECT_FALSE(enabled(nCommandID)) << nCommandID;
}

TEST_F(VQMiniConsoleTest, TheFloatingWindowAndTheDockedPanelsTakeTurnsAndTheWindowKeepsItsPlace)
{
    CVQMiniConsole& console = Console();
    IPropertiesOwner& settings = *CGProperties::getInstance().m_pApp;
    settings.SetHiddenPropertyValue_binary(CVQMiniConsole::kPropFloatingRect, {});
    QWidget* pWindow = console.GetFloatingWindow();
    ASSERT_NE(pWindow, nullptr);
    auto docked = [&] {
        int nVisible = 0;
        for (const QPointer<CVQMiniConsoleWidget>& pPanel : console.GetWidgets())
            nVisible += pPanel->isVisibleTo(pPanel->parentWidget()) ? 1 : 0;
        return nVisible;
    };
    EXPECT_EQ(docked(), 2);
    VQQtAction* pToggle = VQQtActionManager::Get()->GetAction(32935);
    ASSERT_NE(pToggle, nullptr);
    pToggle->trigger();
    EXPECT_TRUE(console.IsFloating());
    EXPECT_TRUE(pWindow->isVisible());
    EXPECT_EQ(docked(), 0);
    // No stored rectangle: the laid-out size at (0, 0), fixed.
    const QSize fixed = pWindow->size();
    EXPECT_EQ(pWindow->pos(), QPoint(0, 0));
    EXPECT_EQ(pWindow->minimumSize(), fixed);
    EXPECT_EQ(pWindow->maximumSize(), fixed);
    EXPECT_EQ(pWindow->windowTitle().toStdString(), "Mini Console");
    // Closed by the window system: docked again, and the place is stored.
    pWindow->move(40, 30);
    const QRect placed = pWindow->geometry();
    pWindow->close();
    EXPECT_FALSE(console.IsFloating());
    EXPECT_EQ(docked(), 2);
    const std::vector<uint8_t>& bytes = settings.GetHiddenPropertyValue_binary(CVQMiniConsole::kPropFloatingRect);
    ASSERT_EQ(bytes.size(), 16u);
    const auto word = [&](size_t nAt) {
        return int(uint32_t(bytes[nAt]) | uint32_t(bytes[nAt + 1]) << 8 | uint32_t(bytes[nAt + 2]) << 16
                   | uint32_t(bytes[nAt + 3]) << 24);
    };
    EXPECT_EQ(QRect(QPoint(word(0), word(4)), QPoint(word(8), word(12))), placed);
    console.SetFloating(true);
    EXPECT_EQ(pWindow->geometry(), placed);
    EXPECT_EQ(placed.size(), fixed);
    // A stored value of another length only places it at (0, 0).
    console.SetFloating(false);
    settings.SetHiddenPropertyValue_binary(CVQMiniConsole::kPropFloatingRect, {1, 2, 3});
    console.SetFloating(true);
    EXPECT_EQ(pWindow->pos(), QPoint(0, 0));
    console.SetFloating(false);
}

// The two tab panels above the floating window, in the program's theme (VQ_APPEARANCE=dark gives
// the dark one).
TEST_F(VQMiniConsoleTest, Screenshot)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    CVelzaQuorn4Doc* pDocument = OpenTen();
    ASSERT_NE(pDocument, nullptr);
    CMainFrame* pFrame = MainFrame();
    pFrame->resize(1100, 700);
    pFrame->show();
    Panels()[0]->GetMeasureSlider()->ChangeValue(int(pDocument->GetMidi()->GetTimeForMeasureBeat(3, 0, 0)), false);
    QImage picture;
    for (const CBlueTabBar::Tab tab : {CBlueTabBar::kTabInputOutput, CBlueTabBar::kTabPlayback}) {
        pFrame->GetBlueTabBar()->SetCurrentTab(tab);
        PumpEventsUntil([] { return false; }, 200);
        const QImage bar = pFrame->GetBlueTabBar()->grab().toImage();
        picture = picture.isNull() ? bar : Joined(picture, bar, true);
    }
    Console().SetFloating(true);
    PumpEventsUntil([] { return false; }, 200);
    picture = Joined(picture, Console().GetFloatingWindow()->grab().toImage(), true);
    Console().SetFloating(false);
    EXPECT_TRUE(picture.save(path, "PNG"));
}

} // namespace
} // namespace vq::test
