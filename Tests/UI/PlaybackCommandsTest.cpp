// A score heard in the program: the transport commands, the mini console's buttons and MIDI
// Panic on a score opened from its file, played through "Soundfont A" into a raw file that is
// analysed for the notes' pitches and starts, while the score view lights the playing notes.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Playback/Devices/FluidSynthSettingsManager.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiState.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Support/AudioAnalysis.h"
#include "Support/EventLoop.h"
#include "Support/MessageCapture.h"
#include "Support/Screenshot.h"
#include "Support/SoundSettingsHome.h"
#include "UI/MainFrame.h"
#include "UI/ScaleScore.h"
#include "UI/ScoreFileFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

// The seconds after the first note at which each struck key of the scale starts: the tied G
// holds two beats.
constexpr double kStarts[] = {0.0, 0.5, 1.0, 1.5, 2.5, 3.0, 3.5, 4.0};

// One change of a note's light, as the score view shows it.
struct Light
{
    int nNote; // index in time order
    bool bOn;
    bool operator==(const Light&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Light& l)
{
    return os << (l.bOn ? "on " : "off ") << l.nNote;
}

class PlaybackCommandsTest : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        if (VQQtActionManager::Get()->GetAction(32869) == nullptr)
            CVelzaQuorn4App::RegisterActions();
        if (VQQtActionManager::Get()->GetAction(CVQMiniConsole::kWidgetCommands[0]) == nullptr)
            CMainFrame::RegisterActions();
        m_rawPath = PathOf("heard.raw");
    }
    void TearDown() override
    {
        if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance)
            pPlayback->Stop();
        ScoreFileFixture::TearDown();
        CMidiTimerDll::DisableSound();
    }

    // The score opened as the user opens it, its notes in time order.
    CVelzaQuorn4Doc* OpenScale(bool bWithSound)
    {
        UseSoundSettingsHome(*CGProperties::getInstance().m_pApp, bWithSound ? m_rawPath : std::string());
        const std::string path = PathOf("scale.zaz");
        WriteFile(path, ScaleScoreBytes());
        CVelzaQuorn4Doc* pDocument = Open(path);
        if (pDocument == nullptr)
            return nullptr;
        std::vector<std::pair<int64_t, CNoteChunk*>> notes;
        CMidi* pMidi = pDocument->GetMidi();
        for (int p = 0; pMidi && p < pMidi->GetNumParts(); ++p) {
            CMidiPart* pPart = pMidi->GetPart(p);
            for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
                CMidiTrack* pTrack = pPart->GetTrack(unsigned(t));
                for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure;
                     pMeasure = pMeasure->GetNextMeasure()) {
                    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                        auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
                        auto* pChunk = pNote ? dynamic_cast<CNoteChunk*>(pNote->GetCorrespondingScoreNote()) : nullptr;
                        if (pChunk)
                            notes.emplace_back(pNote->GetAbsTime(), pChunk);
                    }
                }
            }
        }
        std::sort(notes.begin(), notes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m_notes.clear();
        for (const auto& [nTime, pChunk] : notes)
            m_notes.push_back(pChunk);
        m_lit.assign(m_notes.size(), false);
        return pDocument;
    }
    static void Run(uint32_t nID)
    {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        pAction->OnUpdateCommandUI();
        ASSERT_TRUE(pAction->isEnabled()) << nID;
        pAction->trigger();
    }
    // Runs the event loop for the time or until the condition holds, keeping every change of a
    // note's light in order.
    void Watch(
        int nMs, const std::function<bool()>& done = [] { return false; })
    {
        PumpEventsUntil(
            [&] {
                for (size_t i = 0; i < m_notes.size(); ++i) {
                    const bool bLit = m_notes[i]->IsHighlighted();
                    if (bLit != m_lit[i]) {
                        m_lit[i] = bLit;
                        m_lights.push_back({int(i), bLit});
                    }
                }
                return done();
            },
            nMs);
    }
    bool AnyLit() const
    {
        return std::any_of(m_notes.begin(), m_notes.end(),
                           [](const CNoteChunk* pNote) { return pNote->IsHighlighted(); });
    }
    static bool Playing() { return CMidiPlayback::m_pInstance && CMidiPlayback::m_pInstance->IsPlaying(); }

    std::string m_rawPath;
    std::vector<CNoteChunk*> m_notes;
    std::vector<bool> m_lit;
    std::vector<Light> m_lights;
};

TEST_F(PlaybackCommandsTest, PlaySoundsTheScoreInTimeAndLightsEachNoteWhileItSounds)
{
    CVelzaQuorn4Doc* pDocument = OpenScale(true);
    ASSERT_NE(pDocument, nullptr);
    ASSERT_EQ(m_notes.size(), 9u) << "the score's notes, the tied pair as two";
    Watch(300);
    Run(32869);
    EXPECT_TRUE(Playing());
    // The third note sounds: the picture for review.
    Watch(1250);
    if (!ScreenshotPath().isEmpty()) {
        if (CVelzaQuorn4View* pView = ScorePane(pDocument))
            Grab(*pView).save(ScreenshotPath());
    }
    Watch(8000, [] { return !Playing(); });
    EXPECT_FALSE(Playing()) << "the music ends by itself";
    Watch(1500);
    const audio::Sound sound = audio::ReadRaw16(m_rawPath, 2, 44100.0);

    // Legato notes rise less over the one before than over silence.
    const std::vector<double> onsets = audio::Onsets(sound, 0.002, 1.5);
    ASSERT_EQ(onsets.size(), std::size(kScaleStruckKeys)) << "recorded " << sound.Seconds() << " s";
    for (size_t i = 0; i < onsets.size(); ++i) {
        EXPECT_NEAR(onsets[i] - onsets[0], kStarts[i], 0.025) << "note " << i;
        const double dPitch = audio::LowestPartial(sound, onsets[i] + 0.01);
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, kScaleStruckKeys[i]), 0.0, 0.3) << "note " << i << " at " << dPitch;
    }
    // The tied G sounds on through the barline: its pitch half-way through its second beat.
    EXPECT_NEAR(audio::SemitonesFrom(audio::LowestPartial(sound, onsets[3] + 0.75, 4096), 67), 0.0, 0.3);
    EXPECT_GT(audio::Rms(sound, onsets[3] + 0.9, onsets[3] + 1.0), 0.002 * CFluidSynthSettingsManager::kDefaultGain)
        << "the tied note still sounds";

    // Each note lights at its start and goes out at its end, in order; the tied pair as one.
    std::vector<Light> expected;
    const std::vector<std::vector<int>> chord = {{0}, {1}, {2}, {3, 4}, {5}, {6}, {7}, {8}};
    for (size_t i = 0; i < chord.size(); ++i) {
        for (const int n : chord[i])
            expected.push_back({n, true});
        for (const int n : chord[i])
            expected.push_back({n, false});
    }
    EXPECT_EQ(m_lights, expected);
    EXPECT_FALSE(AnyLit());
}

TEST_F(PlaybackCommandsTest, PauseGoesOnStopAndRewindStartOverAndTheConsoleButtonsDoTheSame)
{
    CVelzaQuorn4Doc* pDocument = OpenScale(true);
    ASSERT_NE(pDocument, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    Run(32869);
    Watch(1200);
    Run(32869);
    EXPECT_FALSE(Playing()) << "Play again pauses";
    EXPECT_TRUE(pMidi->IsPaused());
    auto* pState = dynamic_cast<CMidiState*>(CMidiPlayback::m_pInstance->GetState());
    ASSERT_NE(pState, nullptr);
    const int64_t nPaused = pState->GetCurrentPlayTime();
    EXPECT_GE(nPaused, 240) << "in the third note";
    EXPECT_LT(nPaused, 360);
    EXPECT_FALSE(AnyLit());
    Watch(300);
    Run(32869);
    EXPECT_TRUE(Playing()) << "and again goes on";
    Watch(700);
    EXPECT_GT(pState->GetCurrentPlayTime(), nPaused + 120) << "on from where it paused";
    Run(32870);
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(AnyLit()) << "every note goes out";
    EXPECT_LE(pState->GetCurrentPlayTime(), 0) << "Stop goes back to the start";
    pMidi->SetEditMarkTime(480);
    Run(32871);
    EXPECT_EQ(pMidi->GetEditMarkTime(), -1) << "Rewind clears the edit mark";

    // The mini console's buttons: play, stop, rewind.
    Run(1173);
    EXPECT_TRUE(Playing());
    Watch(600);
    Run(1173);
    EXPECT_TRUE(pMidi->IsPaused()) << "play-or-pause";
    Run(1173);
    EXPECT_TRUE(Playing());
    Run(1172);
    EXPECT_FALSE(Playing());
    EXPECT_LE(pState->GetCurrentPlayTime(), 0);
    pMidi->SetEditMarkTime(480);
    Run(1171);
    EXPECT_EQ(pMidi->GetEditMarkTime(), -1);

    // MIDI Panic silences a note held by a word sent straight to the device.
    Watch(500);
    CMidiTimerDll::MidiMessage((1u << 24) | 0x7F4590, 0);
    Watch(500);
    Run(22444);
    Watch(1500);
    const audio::Sound sound = audio::ReadRaw16(m_rawPath, 2, 44100.0);
    const double dEnd = sound.Seconds();
    EXPECT_GT(audio::Rms(sound, dEnd - 2.0, dEnd - 1.6), 0.005) << "the held note sounded";
    EXPECT_LT(audio::Rms(sound, dEnd - 0.6, dEnd), 1e-3) << "silent after the panic";
}

TEST_F(PlaybackCommandsTest, WithoutAnAudioDriverTheScorePlaysSilentlyAndItsNotesStillLight)
{
    ScopedMessageCapture messages;
    CVelzaQuorn4Doc* pDocument = OpenScale(false);
    ASSERT_NE(pDocument, nullptr);
    Run(32869);
    EXPECT_TRUE(Playing());
    Watch(1300);
    EXPECT_TRUE(AnyLit()) << "the third note lights";
    Run(32870);
    EXPECT_FALSE(AnyLit());
    // What went wrong is the device that found no audio driver, nothing else (FluidSynth's own
    // lines tell of each driver it tried).
    std::vector<std::string> failures;
    for (const QString& message : messages.Messages())
        if (message.contains(QStringLiteral("fail"), Qt::CaseInsensitive)
            && !message.startsWith(QStringLiteral("FluidSynth: ")))
            failures.push_back(message.toStdString());
    ASSERT_FALSE(failures.empty());
    for (const std::string& failure : failures)
        EXPECT_NE(failure.find("FluidSynth Device initialization failed"), std::string::npos) << failure;
}

// A note the user clicks or enters sounds alone in the program, through its own controller, on
// its staff's instrument: the first two notes of the scale, one after the other.
TEST_F(PlaybackCommandsTest, ANoteClickedInTheScoreSoundsAloneAtItsPitch)
{
    ASSERT_NE(OpenScale(true), nullptr);
    Watch(300);
    for (int i = 0; i < 2; ++i) {
        m_notes[size_t(i)]->PlaySelf();
        Watch(700);
    }
    EXPECT_FALSE(Playing()) << "no playback";
    Watch(500);
    const audio::Sound sound = audio::ReadRaw16(m_rawPath, 2, 44100.0);
    const std::vector<double> onsets = audio::Onsets(sound);
    ASSERT_EQ(onsets.size(), 2u) << "recorded " << sound.Seconds() << " s";
    EXPECT_NEAR(onsets[1] - onsets[0], 0.7, 0.05);
    for (size_t i = 0; i < onsets.size(); ++i) {
        const double dPitch = audio::LowestPartial(sound, onsets[i] + 0.01);
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, kScaleStruckKeys[i]), 0.0, 0.3) << "note " << i << " at " << dPitch;
    }
}

} // namespace
} // namespace vq::test
