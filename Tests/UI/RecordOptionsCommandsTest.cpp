// The record options in the started program: their defaults as the program declares them, the
// commands that switch them with their check marks, and the echo switch that starts and stops
// MIDI thru on the output devices.

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiRecState.h"
#include "ResourceTables/CommandIds.h"
#include "Support/SoundSettingsHome.h"
#include "UI/MainFrame.h"
#include "UI/MidiViews/MidiPerTrackView.h"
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

// A view armed for recording, as the piano roll arms itself.
class ArmedTrackView : public CMidiPerTrackView
{
public:
    explicit ArmedTrackView(CMidiTrack* pTrack) : m_pTrack(pTrack) {}
    CMidiTrack* GetDisplayedTrack() const override { return m_pTrack; }
    void SetDisplayedTrack(CMidiTrack* pTrack) override { m_pTrack = pTrack; }
    int GetSelectedVoiceOrChannel() const override { return 1; }

private:
    CMidiTrack* m_pTrack;
};

TEST_F(RecordOptionsCommandsTest, AnArmedRecordingStepsAndEndsWithoutARecordStateAndDisarms)
{
    const std::string path = PathOf("armed.zaz");
    WriteFile(path, PianoPieceBytes());
    CVelzaQuorn4Doc* pDocument = Open(path);
    ASSERT_NE(pDocument, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    ASSERT_NE(pMidi, nullptr);
    ASSERT_GT(pMidi->GetNumParts(), 0);
    ArmedTrackView view(pMidi->GetPart(0)->GetTrack(1));

    // Step time: switched on it arms (here: makes sure the engine exists); checked only while a
    // view is armed.
    pDocument->OnStepTimeRecord();
    EXPECT_TRUE(pDocument->m_bStepTimeRecord);
    EXPECT_FALSE(Refreshed(cmd::kStepTimeRecord)->isChecked()) << "no view armed";
    pDocument->m_pRecordView = &view;
    EXPECT_TRUE(Refreshed(cmd::kStepTimeRecord)->isChecked());
    EXPECT_FALSE(Refreshed(cmd::kStepTimeRecord)->isEnabled());

    // Play with a view armed asks for a recording, which is not offered: nothing records, nothing
    // plays, and stopping disarms.
    pDocument->OnPlayOnOff();
    EXPECT_FALSE(pMidi->IsRecording());
    EXPECT_FALSE(pMidi->IsPlaying());
    EXPECT_EQ(pDocument->m_pRecordView, &view) << "armed until the recording stops";
    pDocument->OnStopRecord();
    EXPECT_EQ(pDocument->m_pRecordView, nullptr);

    // Record with a view armed disarms; step time switched off leaves it armed.
    pDocument->m_pRecordView = &view;
    pDocument->OnRecord();
    EXPECT_EQ(pDocument->m_pRecordView, nullptr);
    pDocument->m_pRecordView = &view;
    pDocument->OnStepTimeRecord();
    EXPECT_FALSE(pDocument->m_bStepTimeRecord);
    EXPECT_EQ(pDocument->m_pRecordView, &view);
    pDocument->OnRecordNew();
    EXPECT_EQ(pDocument->m_pRecordView, nullptr);
}

} // namespace
} // namespace vq::test
