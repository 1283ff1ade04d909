// The playback controller over the timer core: what it starts, stops and sends, its listeners and
// note previews, and, with the real 1 ms timer, a score played to a logging device and to
// FluidSynth, the rendered sound analysed for its notes' pitches and starts.

#include "Playback/Engine/MidiPlayback.h"

#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/Timer16.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Playback/Engine/FileDriverSound.h"
#include "Playback/Engine/MidiPlayState.h"
#include "Playback/Engine/StateFixture.h"
#include "Support/AudioAnalysis.h"
#include "Support/EventLoop.h"
#include "Support/JackDummyServer.h"
#include "Support/PulseNullSink.h"
#include "Support/ScaleScore.h"
#include "Support/SoundSettingsOwner.h"
#include "Support/SoxFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace vq {
namespace {

using test::MirroredScore;
namespace audio = test::audio;

// The highlights sent to the document's views: the playing MIDI note's key and whether it lit.
struct Highlight
{
    int nKey;
    bool bOn;
    bool bScoreNote;
    bool operator==(const Highlight&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Highlight& h)
{
    return os << (h.bOn ? "on " : "off ") << h.nKey << (h.bScoreNote ? "" : " (no score note)");
}

using test::FallingScale;
using test::kScaleKeys;

// Which notes are lit after the highlights so far: a note goes out at its first off.
std::set<int> LitKeys(const std::vector<Highlight>& highlights)
{
    std::set<int> lit;
    for (const Highlight& h : highlights) {
        if (h.bOn)
            lit.insert(h.nKey);
        else
            lit.erase(h.nKey);
    }
    return lit;
}

// What a listener was told, in order.
class RecordingListener : public CMidiPlaybackListener
{
public:
    void OnMidiPlaybackStarted(bool bStarted) override { m_calls.push_back(bStarted ? "started" : "failed"); }
    void OnMidiPlaybackStopped() override { m_calls.push_back("stopped"); }
    std::vector<std::string> m_calls;
};

class MidiPlaybackTest : public test::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        m_pPlayback = std::make_unique<CMidiPlayback>();
    }
    void TearDown() override
    {
        m_pPlayback.reset();
        m_mirrored.reset();
        StateTest::TearDown();
    }
    // A score whose view hints are recorded, its staff's instrument on the first fake device.
    CMidi& Open(std::unique_ptr<MirroredScore> mirrored)
    {
        m_mirrored = std::move(mirrored);
        OnFirstFakeDevice(*m_mirrored);
        m_mirrored->document->m_onUpdateAllViews = [this](uint32_t nHint, CObject* pHint) {
            if (auto* pHighlight = dynamic_cast<CPlayHighlight*>(pHint); pHighlight && nHint == CPlayHighlight::kCode) {
                auto* pNote = dynamic_cast<CMidiNote*>(pHighlight->GetEvent());
                m_highlights.push_back(
                    {pNote ? pNote->GetPitch() : -1, pHighlight->IsOn(), pHighlight->GetScoreNote() != nullptr});
            }
            if (nHint == CPlayTimeHint::kCode)
                ++m_nStopHints;
        };
        return m_mirrored->Midi();
    }
    CMidiState& StateOfModel(CMidi& midi) { return *dynamic_cast<CMidiState*>(midi.CreateState(false)); }
    std::vector<std::string> NoteOns()
    {
        std::vector<std::string> ons;
        for (const test::FakeMidiDevice::Arrival& a : m_devices.TakeArrivals())
            if ((a.dwWord & 0xF0) == 0x90 && ((a.dwWord >> 16) & 0x7F) != 0)
                ons.push_back(test::FakeMidiDevice::Line(a.nSlot, a.dwWord & 0xFFFF));
        return ons;
    }

    std::unique_ptr<MirroredScore> m_mirrored;
    std::unique_ptr<CMidiPlayback> m_pPlayback;
    std::vector<Highlight> m_highlights;
    int m_nStopHints = 0;
};

TEST_F(MidiPlaybackTest, StartNeedsAStateWithAPlayStateAndStopWhenIdleSendsNothing)
{
    CMidi& midi = Open(FallingScale(4));
    m_pPlayback->Start();
    EXPECT_FALSE(m_pPlayback->IsPlaying()) << "no state";
    CMidiState bare(&midi);
    m_pPlayback->SetState(&bare);
    m_devices.TakeArrivals();
    m_pPlayback->Start();
    EXPECT_FALSE(m_pPlayback->IsPlaying()) << "a state without play state";
    m_nStopHints = 0;
    m_pPlayback->Stop();
    m_pPlayback->GoToTime(240);
    EXPECT_TRUE(m_devices.TakeArrivals().empty()) << "nothing reaches the devices";
    EXPECT_EQ(m_nStopHints, 0) << "the state was not told to stop";
    m_pPlayback->SetState(nullptr);

    tagMSG eventTime{nullptr, CMidiPlayback::kMsgEventTime, 0, 0};
    EXPECT_FALSE(m_pPlayback->PreTranslateMessage(&eventTime)) << "1290 is not the controller's";
    tagMSG period{nullptr, CMidiPlayback::kMsgPeriod, 0, 0};
    EXPECT_TRUE(m_pPlayback->PreTranslateMessage(&period));
}

TEST_F(MidiPlaybackTest, TheTimerStartsOneTickBeforeThePosition)
{
    struct Case
    {
        int64_t nPosition;
        int64_t nTimerStart;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {240, 239}};
    CMidi& midi = Open(FallingScale(4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPosition);
        CMidiState& state = StateOfModel(midi);
        m_pPlayback->SetState(&state);
        // A shuttle start loads the timer data without running the clock, at the start time.
        state.SetShuttle(true);
        state.UpdateTimesFromPlayTime(c.nPosition, false);
        m_pPlayback->Start();
        ASSERT_TRUE(m_pPlayback->IsPlaying());
        EXPECT_EQ(liTimePrev, c.nTimerStart);
        m_pPlayback->Stop();
        EXPECT_FALSE(m_pPlayback->IsPlaying());
        state.SetShuttle(false);
    }
}

TEST_F(MidiPlaybackTest, ListenersHearOfStartAndStopOncePerRegistrationWhileRegistered)
{
    CMidi& midi = Open(FallingScale(4));
    RecordingListener twice;
    RecordingListener gone;
    m_pPlayback->RegisterPlaybackListener(&twice);
    m_pPlayback->RegisterPlaybackListener(&gone);
    m_pPlayback->RegisterPlaybackListener(&twice);
    midi.StartPlayback();
    ASSERT_TRUE(m_pPlayback->IsPlaying());
    EXPECT_TRUE(twice.m_calls.empty()) << "told through posted tasks";
    // One that leaves before its tasks run is not called.
    m_pPlayback->UnregisterPlaybackListener(&gone);
    m_nStopHints = 0;
    midi.StopPlayback();
    EXPECT_EQ(m_nStopHints, 1) << "the views hear where playback stopped";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(twice.m_calls, (std::vector<std::string>{"started", "started", "stopped", "stopped"}));
    EXPECT_TRUE(gone.m_calls.empty());

    m_pPlayback->UnregisterPlaybackListener(&twice);
    midi.StartPlayback();
    midi.StopPlayback();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(twice.m_calls.size(), 4u) << "one call took both entries out";
}

TEST_F(MidiPlaybackTest, APreviewEndsTheOneSoundingAndLastsItsLength)
{
    CMidi& midi = Open(FallingScale(4));
    std::vector<CMidiNote*> notes;
    for (CMidiTrackEvent* pEvent : midi.GetPart(0)->GetTrack(1)->GetFirstMeasure()->GetEvents())
        if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
            notes.push_back(pNote);
    ASSERT_GE(notes.size(), 2u);
    ASSERT_EQ(notes[0]->GetDuration(), 120) << "a quarter";
    CMidiTimerDll::EnableSound(0b10);
    m_devices.TakeArrivals();
    m_pPlayback->PlayDurationEvent(notes[0], true);
    m_pPlayback->PlayDurationEvent(notes[1], false);
    std::vector<std::string> keys;
    for (const test::FakeMidiDevice::Arrival& a : m_devices.TakeArrivals())
        keys.push_back(test::FakeMidiDevice::Line(a.nSlot, a.dwWord & 0xFFFF));
    EXPECT_EQ(keys, (std::vector<std::string>{"1:4890", "1:4880", "1:4790"}))
        << "the first ends before the second sounds";

    // With no state, 120 ticks last 500 ms (120 a quarter at 120 beats a minute).
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(
        test::PumpEventsUntil([this] { return m_pPlayback->GetSoundingEvent() == nullptr; }, test::kGenerousWaitMs));
    EXPECT_NEAR(double(clock.elapsed()), 500.0, 100.0);
    keys.clear();
    for (const test::FakeMidiDevice::Arrival& a : m_devices.TakeArrivals())
        keys.push_back(test::FakeMidiDevice::Line(a.nSlot, a.dwWord & 0xFFFF));
    EXPECT_EQ(keys, (std::vector<std::string>{"1:4780"}));
}

// With the real clock and its 1 ms timer: the score's notes reach the device on time.
class MidiPlaybackRealTime : public MidiPlaybackTest
{
protected:
    void SetUp() override
    {
        MidiPlaybackTest::SetUp();
        SetTimerClockForTest(nullptr);
    }
};

TEST_F(MidiPlaybackRealTime, AScoreReachesTheDeviceInTimeAndLightsItsNotesInOrder)
{
    CMidi& midi = Open(FallingScale(8));
    ASSERT_NE(midi.GetDefaultTempoEvent(), nullptr);
    ASSERT_EQ(midi.GetDefaultTempoEvent()->GetTempo(), 500000) << "120 quarters a minute";
    m_devices.TakeArrivals();
    midi.StartPlayback();
    ASSERT_TRUE(m_pPlayback->IsPlaying());
    ASSERT_TRUE(test::PumpEventsUntil([this] { return !m_pPlayback->IsPlaying(); }, test::kGenerousWaitMs))
        << "the music ends by itself";
    std::vector<test::FakeMidiDevice::Arrival> ons;
    std::vector<int> offKeys;
    for (const test::FakeMidiDevice::Arrival& a : m_devices.TakeArrivals()) {
        const bool bOn = (a.dwWord & 0xF0) == 0x90 && ((a.dwWord >> 16) & 0x7F) != 0;
        const bool bOff = (a.dwWord & 0xF0) == 0x80 || ((a.dwWord & 0xF0) == 0x90 && !bOn);
        if (bOn)
            ons.push_back(a);
        else if (bOff && ons.size() > offKeys.size())
            offKeys.push_back(int((a.dwWord >> 8) & 0x7F));
    }
    ASSERT_EQ(ons.size(), std::size(kScaleKeys));
    for (size_t i = 0; i < ons.size(); ++i) {
        EXPECT_EQ(int((ons[i].dwWord >> 8) & 0x7F), kScaleKeys[i]) << i;
        EXPECT_EQ(ons[i].nSlot, 1u) << "on the first device";
        // Due every 500 ms on the play clock, which starts at the first note; that one waits
        // for the timer thread's first wake-up as well. The aim is 3 ms; a machine loaded by
        // other builds makes the timer thread wait up to 5.
        EXPECT_NEAR(double(ons[i].nPlayMs), 500.0 * double(i), i == 0 ? 10.0 : 5.0) << "note " << i;
    }
    EXPECT_EQ(offKeys, std::vector<int>(std::begin(kScaleKeys), std::end(kScaleKeys))) << "note-offs in order";

    std::vector<Highlight> expected;
    for (size_t i = 0; i < std::size(kScaleKeys); ++i) {
        expected.push_back({kScaleKeys[i], true, true});
        expected.push_back({kScaleKeys[i], false, true});
    }
    // A note's end and the next note's start share a tick: which goes first may vary.
    std::vector<Highlight> ons2;
    std::vector<Highlight> offs2;
    for (const Highlight& h : m_highlights)
        (h.bOn ? ons2 : offs2).push_back(h);
    std::vector<Highlight> expectedOns;
    std::vector<Highlight> expectedOffs;
    for (const Highlight& h : expected)
        (h.bOn ? expectedOns : expectedOffs).push_back(h);
    EXPECT_EQ(ons2, expectedOns);
    EXPECT_EQ(offs2, expectedOffs);
    if (!m_highlights.empty()) {
        EXPECT_EQ(m_highlights.front(), expected.front());
    }
}

TEST_F(MidiPlaybackRealTime, PauseKeepsThePlaceStartGoesOnAndStopSilencesAndPutsOutEveryNote)
{
    CMidi& midi = Open(FallingScale(8));
    midi.StartPlayback();
    ASSERT_TRUE(m_pPlayback->IsPlaying());
    // Into the third note.
    test::PumpEventsUntil([] { return false; }, 1200);
    midi.PausePlayback();
    EXPECT_FALSE(m_pPlayback->IsPlaying());
    EXPECT_TRUE(midi.IsPaused());
    CMidiState& state = *m_pPlayback->GetMidiState();
    const int64_t nPaused = state.GetCurrentPlayTime();
    EXPECT_GE(nPaused, 240);
    EXPECT_LT(nPaused, 360);
    std::vector<std::string> heard = NoteOns();
    EXPECT_EQ(heard, (std::vector<std::string>{"1:4890", "1:4790", "1:4590"}));
    EXPECT_TRUE(LitKeys(m_highlights).empty()) << "a pause puts out the playing notes";

    midi.StartPlayback();
    test::PumpEventsUntil([] { return false; }, 700);
    heard = NoteOns();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "1:4390") << "on from the fourth note, not from the start";
    midi.StopPlayback();
    EXPECT_FALSE(m_pPlayback->IsPlaying());
    EXPECT_TRUE(LitKeys(m_highlights).empty()) << "every note put out";
    EXPECT_LE(state.GetCurrentPlayTime(), 0) << "back at the start";
    test::PumpEventsUntil([] { return false; }, 300);
    EXPECT_TRUE(NoteOns().empty()) << "silent after the stop";
}

TEST_F(MidiPlaybackRealTime, TracksAndEventsThatComeAndGoWhileItPlaysLeaveNothingBehind)
{
    CMidi& midi = Open(FallingScale(8));
    CMidiPart& part = *midi.GetPart(0);
    midi.StartPlayback();
    test::PumpEventsUntil([] { return false; }, 300);
    // A track that comes or goes stops playback first, and every note goes out.
    auto* pTrack = new CMidiTrack(midi.GenID(), &part, false);
    ASSERT_TRUE(part.AppendTrack(pTrack));
    EXPECT_FALSE(m_pPlayback->IsPlaying());
    EXPECT_TRUE(LitKeys(m_highlights).empty());
    midi.StartPlayback();
    test::PumpEventsUntil([] { return false; }, 300);
    part.RemoveTrack(pTrack, true);
    EXPECT_FALSE(m_pPlayback->IsPlaying());
    EXPECT_TRUE(LitKeys(m_highlights).empty());

    // The second bar's last note goes while the first bar plays. Its words may wait in the timer
    // core's buffer already, but the play state holds nothing of it: it does not light, and the
    // rest plays on.
    midi.StartPlayback();
    test::PumpEventsUntil([] { return false; }, 300);
    CMidiMeasure* pSecond = part.GetTrack(1)->GetFirstMeasure()->GetNextMeasure();
    ASSERT_NE(pSecond, nullptr);
    CMidiNote* pLast = nullptr;
    for (CMidiTrackEvent* pEvent : pSecond->GetEvents())
        if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
            pLast = pNote;
    ASSERT_NE(pLast, nullptr);
    ASSERT_EQ(pLast->GetPitch(), 60);
    m_devices.TakeArrivals();
    m_highlights.clear();
    pSecond->RemoveEvent(pLast, true);
    ASSERT_TRUE(test::PumpEventsUntil([this] { return !m_pPlayback->IsPlaying(); }, test::kGenerousWaitMs));
    const std::vector<std::string> heard = NoteOns();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "1:3E90"), 1) << testing::PrintToString(heard);
    EXPECT_TRUE(
        std::none_of(m_highlights.begin(), m_highlights.end(), [](const Highlight& h) { return h.nKey == 60; }));
    EXPECT_TRUE(std::any_of(m_highlights.begin(), m_highlights.end(), [](const Highlight& h) { return h.nKey == 62; }));
    EXPECT_TRUE(LitKeys(m_highlights).empty());
}

// FluidSynth's "Soundfont A" on its file driver: the score's sound.
class MidiPlaybackSound : public test::FileDriverSoundTest
{
protected:
    // Plays until the music ends (or for the time given), then reads the recording.
    audio::Sound Play(CMidi& midi, int nMs)
    {
        test::PlayOnSoundfontA(midi);
        // Some silence first, as a listener would hear it.
        test::PumpEventsUntil([] { return false; }, 300);
        midi.StartPlayback();
        EXPECT_TRUE(m_pPlayback->IsPlaying());
        test::PumpEventsUntil([this] { return !m_pPlayback->IsPlaying(); }, nMs);
        midi.StopPlayback();
        test::PumpEventsUntil([] { return false; }, 1500);
        return Recorded();
    }
};

TEST_F(MidiPlaybackSound, AScaleSoundsEachNoteAtItsPitchHalfASecondApart)
{
    m_mirrored = FallingScale(8, true);
    const audio::Sound sound = Play(m_mirrored->Midi(), 8000);
    const std::vector<double> onsets = audio::Onsets(sound);
    ASSERT_EQ(onsets.size(), std::size(kScaleKeys)) << "recorded " << sound.Seconds() << " s";
    for (size_t i = 0; i < onsets.size(); ++i) {
        if (i > 0) {
            EXPECT_NEAR(onsets[i] - onsets[i - 1], 0.5, 0.025) << "note " << i;
        }
        const double dPitch = audio::LowestPartial(sound, onsets[i] + 0.01);
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, kScaleKeys[i]), 0.0, 0.3) << "note " << i << " at " << dPitch;
    }
    EXPECT_LT(audio::Rms(sound, 0.0, onsets.front() - 0.05), 1e-4) << "silent before the first note";
}

// A start that opens "Soundfont A" (closed since the last stop) starts the clock once the new
// output plays: the recording, which begins when the device opens, is silent for more than the
// driver's buffer before the first note, and every note of the scale sounds.
TEST_F(MidiPlaybackSound, AStartThatOpensTheDeviceStartsTheClockOnceItPlays)
{
    m_mirrored = FallingScale(4, true);
    CMidi& midi = m_mirrored->Midi();
    test::PlayOnSoundfontA(midi);
    CMidiTimerDll::EnableSound(0);
    ASSERT_EQ(CNativeSoundsPlayer::GetInstance()->GetDevice(0), nullptr);
    midi.StartPlayback();
    ASSERT_TRUE(m_pPlayback->IsPlaying());
    const auto* pDevice = dynamic_cast<const CFluidSynthDevice*>(CNativeSoundsPlayer::GetInstance()->GetDevice(0));
    ASSERT_NE(pDevice, nullptr) << "the start opened it";
    EXPECT_TRUE(pDevice->IsSounding()) << "it played before the clock started";
    test::PumpEventsUntil([this] { return !m_pPlayback->IsPlaying(); }, 6000);
    midi.StopPlayback();
    test::PumpEventsUntil([] { return false; }, 1000);
    const audio::Sound sound = Recorded();
    const std::vector<double> onsets = audio::Onsets(sound);
    ASSERT_EQ(onsets.size(), 4u) << "recorded " << sound.Seconds() << " s";
    // The driver's buffer: 16 periods of 441 frames, 160 ms.
    EXPECT_GT(onsets.front(), 0.16) << "the first note came after the output played";
    for (size_t i = 1; i < onsets.size(); ++i)
        EXPECT_NEAR(onsets[i] - onsets[i - 1], 0.5, 0.025) << "note " << i;
}

TEST_F(MidiPlaybackSound, ALoopOverTheFirstBarBringsTheScalesFirstHalfBack)
{
    m_mirrored = FallingScale(8, true);
    CMidi& midi = m_mirrored->Midi();
    midi.SetPlayRange(0, 0, false, true);
    const audio::Sound sound = Play(midi, 4600);
    const std::vector<double> onsets = audio::Onsets(sound);
    ASSERT_GE(onsets.size(), 8u) << "recorded " << sound.Seconds() << " s";
    for (size_t i = 0; i < 8; ++i) {
        const double dPitch = audio::LowestPartial(sound, onsets[i] + 0.01);
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, kScaleKeys[i % 4]), 0.0, 0.3) << "note " << i << " at " << dPitch;
        if (i > 0) {
            EXPECT_NEAR(onsets[i] - onsets[i - 1], 0.5, 0.025) << "note " << i;
        }
    }
}

// Live sound on the routes a listener hears it, each through a server of the test's own whose
// audio clock is not the system's, recorded there in that server's own samples.
// - JACK's dummy server, recorded from the device's ports by jack_rec. Its cycle is a whole
//   number of microseconds, 2666 for 128 frames at 48 kHz, so its audio runs 250 ppm fast (15 ms
//   a minute), and on a loaded machine its cycles come late and it falls behind. Synchronous, it
//   gives every cycle to both clients, so the recording holds all that was rendered.
// - FluidSynth's PulseAudio driver, with the device's own settings, into a null sink, recorded
//   from its monitor by parec. The sink plays on through the gaps of a stream that runs dry, and
//   on a busy machine a late cycle breaks a note and starts it again. The null sink's clock runs
//   fast by what it drops when it counts each chunk it takes in whole microseconds, 60 to 130
//   ppm at 44.1 kHz with the latencies these streams ask for (none at 50 kHz, where a frame is
//   20 us): 4 to 8 ms a minute, which a play on the system's clock ended late by. Placed in its
//   period where it is due, each note keeps the sink's time within a block of 64 frames, so the
//   means of ten keep within 3 ms.
enum class LiveRoute
{
    JackDummy,
    PulseNullSink,
};

struct LiveRouteCase
{
    LiveRoute route;
    const char* pszName;
    // How far the last ten notes may lie from the first ten's spacing in the score.
    double dToleranceS;
};

class MidiPlaybackLiveSound : public test::FileDriverSoundTest, public ::testing::WithParamInterface<LiveRouteCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().route == LiveRoute::JackDummy) {
            m_jack.emplace(128, true);
            ASSERT_TRUE(m_jack->IsReady()) << m_jack->Output().toStdString();
            m_client = "vqplay-" + std::to_string(getpid());
            Open("audio.driver:jack;audio.jack.id:" + m_client);
        } else {
            m_pulse.emplace();
            ASSERT_TRUE(m_pulse->IsReady()) << m_pulse->Output().toStdString();
            Open("audio.driver:pulseaudio;synth.sample-rate:" + std::to_string(test::PulseNullSink::kRate));
        }
    }
    // Plays the score to its end while the route's recorder records it; the notes' starts.
    std::vector<double> PlayRecorded(CMidi& midi, int nSeconds)
    {
        test::PlayOnSoundfontA(midi);
        QProcess recorder;
        const QString wav = m_dir.filePath(QStringLiteral("live.wav"));
        if (m_jack) {
            recorder.setProcessChannelMode(QProcess::MergedChannels);
            recorder.start(QStringLiteral(VQ_JACK_REC), test::JackRecArguments(wav, nSeconds + 3, m_client));
            EXPECT_TRUE(recorder.waitForStarted(5000));
            EXPECT_TRUE(m_jack->WaitForConnection(m_client + ":left"));
        } else {
            EXPECT_TRUE(m_pulse->StartRecording());
        }
        // Asleep between events, as the program's window waits: a spinning wait would hold a
        // core of a two-core machine for the whole minute beside the server and the synthesiser.
        test::RunEventLoopFor(300);
        midi.StartPlayback();
        EXPECT_TRUE(m_pPlayback->IsPlaying());
        // Through JACK playback follows the audio rendered, which a loaded machine's dummy server
        // may give slower than the system's clock runs: the score ends when its audio does, so
        // the wait for its end is generous.
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(test::RunEventLoopUntil([this] { return !m_pPlayback->IsPlaying(); }, nSeconds * 3 * 1000))
            << "the score's end not reached";
        m_playedFor = std::to_string(clock.elapsed()) + " ms";
        midi.StopPlayback();
        if (m_jack) {
            EXPECT_TRUE(recorder.waitForFinished(30000));
            const QString said = QString::fromLocal8Bit(recorder.readAll());
            EXPECT_FALSE(said.contains(QLatin1String("overrun")))
                << "the recorder lost samples: " << said.toStdString();
            const QString raw = m_dir.filePath(QStringLiteral("live.raw"));
            EXPECT_TRUE(test::SoxToRaw16(wav, raw));
            return audio::Onsets(audio::ReadRaw16(raw.toStdString(), 2, 48000.0));
        }
        // The last note's release, and what the recorder still holds.
        test::RunEventLoopFor(1500);
        const QString raw = m_pulse->StopRecording();
        return audio::Onsets(
            audio::ReadRaw16(raw.toStdString(), test::PulseNullSink::kChannels, test::PulseNullSink::kRate));
    }

    std::optional<test::JackDummyServer> m_jack;
    std::optional<test::PulseNullSink> m_pulse;
    std::string m_client;
    // How long the last play took on the system's clock.
    std::string m_playedFor;
};

// A minute of the scale, a note every 500 ms: counted in the recording's own samples, the last
// notes sound as far from the first ones as the score has them. Through JACK a note goes into the
// next period the server takes, so each lies up to a period late; the means of ten notes do not.
// Through PulseAudio the device places each note in its period of 2048 frames where it is due.
TEST_P(MidiPlaybackLiveSound, AMinuteOfMusicEndsInTimeWithTheScore)
{
    constexpr int kNotes = 120;
    constexpr int kMean = 10;
    m_mirrored = FallingScale(kNotes, true);
    std::vector<double> onsets = PlayRecorded(m_mirrored->Midi(), 62);
    if (GetParam().route == LiveRoute::PulseNullSink && !onsets.empty()) {
        // A late cycle of the sound server breaks a note's sound and starts it again: each note
        // of the score is the first start heard from 200 ms before its time to 250 ms after.
        std::vector<double> notes;
        auto it = onsets.begin();
        for (int i = 0; i < kNotes; ++i) {
            const double dDue = onsets.front() + 0.5 * i;
            it = std::find_if(it, onsets.end(), [dDue](double dOnset) { return dOnset >= dDue - 0.2; });
            if (it == onsets.end() || *it > dDue + 0.25)
                break;
            notes.push_back(*it++);
        }
        onsets = notes;
    }
    ASSERT_EQ(onsets.size(), static_cast<size_t>(kNotes)) << "played for " << m_playedFor;
    const auto meanLate = [&onsets](int nFirst) {
        double dLate = 0.0;
        for (int i = nFirst; i < nFirst + kMean; ++i)
            dLate += (onsets[i] - onsets.front() - 0.5 * i) / kMean;
        return dLate;
    };
    const double dDriftS = meanLate(kNotes - kMean) - meanLate(0);
    RecordProperty("LastNotesLateMs", std::to_string(dDriftS * 1000.0));
    EXPECT_NEAR(dDriftS, 0.0, GetParam().dToleranceS) << "the last notes against the first";
}

INSTANTIATE_TEST_SUITE_P(Routes, MidiPlaybackLiveSound,
                         ::testing::Values(LiveRouteCase{LiveRoute::JackDummy, "JackDummy", 0.005},
                                           LiveRouteCase{LiveRoute::PulseNullSink, "PulseNullSink", 0.003}),
                         [](const ::testing::TestParamInfo<LiveRouteCase>& info) { return info.param.pszName; });

} // namespace
} // namespace vq
