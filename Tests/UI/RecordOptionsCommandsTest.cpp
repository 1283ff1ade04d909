// The record options in the started program: their defaults as the program declares them, the
// commands that switch them with their check marks, and the echo switch that starts and stops
// MIDI thru on the output devices.

#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiRecState.h"
#include "ResourceTables/CommandIds.h"
#include "Support/SoundSettingsHome.h"
#include "UI/MainFrame.h"
#include "UI/ScoreFileFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vq::test {
namespace {

class RecordOptionsCommandsTest : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        if (VQQtActionManager::Get()->GetAction(22450) == nullptr)
            CVelzaQuorn4App::RegisterActions();
        if (VQQtActionManager::Get()->GetAction(22452) == nullptr)
            CMainFrame::RegisterActions();
    }
    static VQQtAction* Refreshed(uint32_t nID)
    {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        if (pAction != nullptr)
            pAction->OnUpdateCommandUI();
        return pAction;
    }
};

TEST_F(RecordOptionsCommandsTest, TheOptionsStartAsDeclared)
{
    EXPECT_TRUE(CMidiRecState::IsEcho());
    EXPECT_FALSE(CMidiRecState::IsExternalTimer());
    EXPECT_TRUE(CMidiRecState::IsMetronome());
    EXPECT_TRUE(CMidiRecState::IsMetronomePrimary());
    EXPECT_TRUE(CMidiRecState::IsMetronomeSecondary());
    EXPECT_EQ(CMidiRecState::GetMetronomePrimaryPitch(), 42);
    EXPECT_EQ(CMidiRecState::GetMetronomeSecondaryPitch(), 42);
    EXPECT_EQ(CMidiRecState::GetMetronomePrimaryVolume(), 120);
    EXPECT_EQ(CMidiRecState::GetMetronomeSecondaryVolume(), 90);
    EXPECT_EQ(CMidiRecState::GetMetronomeDevice(), 0);
    EXPECT_EQ(CMidiRecState::GetMetronomeChannel(), 9);
    EXPECT_FALSE(CMidiRecState::IsSynchroStart());
    EXPECT_EQ(CMidiRecState::GetEchoDevice(), 255);
    EXPECT_EQ(CMidiRecState::GetEchoChannel(), 255);

    // The lead-in: none for step recording or a synchronised start.
    struct Case
    {
        RecordingType eType;
        bool bSynchro;
        int nMeasures;
    };
    const Case cases[] = {{kRecordRealTime, false, 2},
                          {kRecordRealTimeNotes, false, 2},
                          {kRecordStep, false, 0},
                          {kRecordRealTime, true, 0}};
    for (const Case& c : cases) {
        CMidiRecState::SetSynchroStart(c.bSynchro);
        EXPECT_EQ(CMidiRecState::GetLeadInMeasures(c.eType), c.nMeasures) << c.eType << " " << c.bSynchro;
    }
    CMidiRecState::SetSynchroStart(false);
    CMidiRecState::SetLeadInMeasures(4);
    EXPECT_EQ(CMidiRecState::GetLeadInMeasures(kRecordRealTime), 4);
}

TEST_F(RecordOptionsCommandsTest, EachCommandSwitchesItsOptionAndShowsItChecked)
{
    const std::string path = PathOf("piece.zaz");
    WriteFile(path, PianoPieceBytes());
    ASSERT_NE(Open(path), nullptr);
    struct Case
    {
        uint32_t nID;
        std::function<bool()> isOn;
    };
    const Case cases[] = {
        {22450, &CMidiRecState::IsExternalTimer},
        {22451, &CMidiRecState::IsSynchroStart},
        {22453, &CMidiRecState::IsMetronome},
        {22452, &CMidiRecState::IsEcho},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        for (int nRun = 0; nRun < 2; ++nRun) {
            const bool bWasOn = c.isOn();
            VQQtAction* pAction = Refreshed(c.nID);
            ASSERT_NE(pAction, nullptr);
            EXPECT_TRUE(pAction->isEnabled());
            EXPECT_EQ(pAction->isChecked(), bWasOn);
            pAction->trigger();
            EXPECT_NE(c.isOn(), bWasOn) << "switched";
            EXPECT_EQ(Refreshed(c.nID)->isChecked(), !bWasOn);
        }
    }
    // The record commands themselves stay disabled: recording is not offered.
    for (const uint32_t nID : {cmd::kRecord, cmd::kRecordNew, cmd::kStepTimeRecord})
        EXPECT_FALSE(Refreshed(nID)->isEnabled()) << nID;
}

TEST_F(RecordOptionsCommandsTest, TheEchoSwitchStartsAndStopsMidiThruOnTheOutputDevices)
{
    // "Soundfont A" alone, which opens on its file driver.
    UseSoundSettingsHome(*CGProperties::getInstance().m_pApp, PathOf("echo.raw"));
    CMidiInstrumentManager::GetInstance();
    CMidiPlayback& playback = CMidiPlayback::GetInstance();
    ASSERT_TRUE(CMidiRecState::IsEcho());
    playback.StartEcho();
    const uint32_t dwMask = playback.GetDeviceMask();
    ASSERT_NE(dwMask, 0u);
    EXPECT_EQ(echoOutputDevices, dwMask);
    VQQtAction* pEcho = Refreshed(22452);
    ASSERT_NE(pEcho, nullptr);
    pEcho->trigger();
    EXPECT_FALSE(CMidiRecState::IsEcho());
    EXPECT_EQ(echoOutputDevices, 0u) << "off";
    Refreshed(22452)->trigger();
    EXPECT_TRUE(CMidiRecState::IsEcho());
    EXPECT_EQ(echoOutputDevices, dwMask) << "on again to the devices in use";
    CMidiTimerDll::DisableSound();
}

} // namespace
} // namespace vq::test
