// Single notes sounded outside playback through the playback controller: what reaches the timer
// core's fake devices and when, the channel a preview's instrument is lent, and the preview a
// closing model ends; through FluidSynth, the note a click on a score note sounds.

#include "MIDI/Model/MidiNotePlayer.h"

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Playback/Engine/FileDriverSound.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/StateFixture.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Support/AudioAnalysis.h"
#include "Support/EventLoop.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestInstruments.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MirroredScore;
using test::ScoreBuilder;
using test::WholeScoreBuilder;
namespace audio = test::audio;

constexpr ZAZ_DURATION kQuarter = CDurationChunk::kQuarter;

// One bar of 4/4 on a treble staff: C4, E4, G4 and C5 in quarters.
std::unique_ptr<MirroredScore> Arpeggio()
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    builder.Part(0).GetScore()->SetDefaultTempoDirect(4, 0, 120);
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
    constexpr uint32_t kSteps[] = {0, 2, 4, 7};
    for (int i = 0; i < 4; ++i)
        grid.Chord(0, 0, (i + 1) * 1000, 0, kQuarter, 0, {test::kC4 + kSteps[i]});
    return test::LoadMirrored(builder);
}

double Ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

std::vector<CMidiNote*> NotesOf(CMidi& midi)
{
    std::vector<CMidiNote*> notes;
    for (CMidiTrackEvent* pEvent : midi.GetPart(0)->GetTrack(1)->GetFirstMeasure()->GetEvents())
        if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
            notes.push_back(pNote);
    return notes;
}

class MidiNotePlayerTest : public test::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        m_pPlayback = std::make_unique<CMidiPlayback>();
        CMidiTimerDll::EnableSound(0b10);
        m_devices.TakeArrivals();
    }
    void TearDown() override
    {
        m_pPlayback.reset();
        m_mirrored.reset();
        StateTest::TearDown();
    }
    // The note-ons and note-offs that reached the devices since the last call, as "on 60" or
    // "off 60", with their arrival times.
    std::vector<std::string> Keys(std::vector<std::chrono::steady_clock::time_point>* pTimes = nullptr)
    {
        std::vector<std::string> keys;
        for (const test::FakeMidiDevice::Arrival& a : m_devices.TakeArrivals()) {
            const uint32_t nKind = a.dwWord & 0xF0;
            if (nKind != 0x80 && nKind != 0x90)
                continue;
            const bool bOn = nKind == 0x90 && ((a.dwWord >> 16) & 0x7F) != 0;
            keys.push_back((bOn ? "on " : "off ") + std::to_string((a.dwWord >> 8) & 0x7F));
            if (pTimes)
                pTimes->push_back(a.at);
        }
        return keys;
    }
    bool Sounding() const { return m_pPlayback->GetSoundingEvent() != nullptr; }
    // The instrument of a score's staff, on the first fake device.
    CMidiInstrument* StaffInstrument()
    {
        m_mirrored = Arpeggio();
        OnFirstFakeDevice(*m_mirrored);
        CMidiInstrument* pInstrument = NotesOf(m_mirrored->Midi()).front()->GetInstrument();
        EXPECT_NE(pInstrument, nullptr);
        return pInstrument;
    }

    std::unique_ptr<CMidiPlayback> m_pPlayback;
    std::unique_ptr<MirroredScore> m_mirrored;
    CMidiInstrument m_alone; // of no document
};

TEST_F(MidiNotePlayerTest, PreviewsSoundAsLongAsAskedAndOneAtATime)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CMidiInstrument*)> play;
        std::vector<std::string> heard;
        bool bSounding; // after the calls, a second later
        std::vector<std::string> afterStop;
    };
    const Case cases[] = {
        {"no length", [](CMidiInstrument* p) { CMidiNotePlayer::PlayNote(60, 0, p, false); }, {}, false, {}},
        {"a negative length", [](CMidiInstrument* p) { CMidiNotePlayer::PlayNote(60, -5, p, false); }, {}, false, {}},
        {"no length, held",
         [](CMidiInstrument* p) { CMidiNotePlayer::PlayNote(60, 0, p, true); },
         {"on 60"},
         true,
         {"off 60"}},
        {"held, then another",
         [](CMidiInstrument* p) {
             CMidiNotePlayer::PlayNote(60, 120, p, true);
             CMidiNotePlayer::PlayNote(64, 120, p, false);
         },
         {"on 60", "off 60", "on 64", "off 64"},
         false,
         {}},
        {"a model's note of no length",
         [](CMidiInstrument* p) {
             CMidiNote note(1, 67, 100, 0, 0);
             note.SetInstrumentInternal(p);
             CMidiNotePlayer::PlayNote(&note);
         },
         {},
         false,
         {}},
        {"a held one ended by a model's note",
         [](CMidiInstrument* p) {
             CMidiNotePlayer::PlayNote(60, 0, p, true);
             CMidiNote note(1, 67, 100, 0, 60);
             note.SetInstrumentInternal(p);
             CMidiNotePlayer::PlayNote(&note);
         },
         {"on 60", "off 60", "on 67", "off 67"},
         false,
         {}},
    };
    for (CMidiInstrument* pInstrument : {&m_alone, StaffInstrument()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pszName) + (pInstrument == &m_alone ? " (no document)" : " (a staff's)"));
            c.play(pInstrument);
            test::PumpEventsUntil([] { return false; }, 1000);
            EXPECT_EQ(Keys(), c.heard);
            EXPECT_EQ(Sounding(), c.bSounding);
            EXPECT_EQ(CMidiNotePlayer::GetPreviewInstrument(), c.bSounding ? pInstrument : nullptr);
            CMidiNotePlayer::StopNote();
            EXPECT_EQ(Keys(), c.afterStop);
            EXPECT_FALSE(Sounding());
            EXPECT_FALSE(CMidiInstrumentManager::GetInstance().IsInstrumentRealized(pInstrument))
                << "the channel is given back";
        }
    }
}

TEST_F(MidiNotePlayerTest, AQuarterLastsHalfASecondOnAChannelLentForItsTime)
{
    CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    CMidiInstrument other;
    for (CMidiInstrument* pInstrument : {&m_alone, StaffInstrument()}) {
        SCOPED_TRACE(pInstrument == &m_alone ? "no document" : "a staff's");
        CMidiNotePlayer::PlayNote(72, kQuarter, pInstrument);
        ASSERT_TRUE(Sounding());
        EXPECT_TRUE(manager.IsInstrumentRealized(pInstrument));
        const int nDevice = pInstrument->GetDevice();
        const int nChannel = pInstrument->GetChannel();
        EXPECT_EQ(nDevice, 1) << "on the enabled fake device";
        ASSERT_TRUE(test::PumpEventsUntil([this] { return !Sounding(); }, test::kGenerousWaitMs));
        std::vector<std::chrono::steady_clock::time_point> times;
        EXPECT_EQ(Keys(&times), (std::vector<std::string>{"on 72", "off 72"}));
        ASSERT_EQ(times.size(), 2u);
        EXPECT_NEAR(Ms(times[1] - times[0]), 500.0, 15.0);
        EXPECT_FALSE(manager.IsInstrumentRealized(pInstrument));
        // The freed channel is the first another instrument is lent.
        ASSERT_TRUE(manager.RealizeInstrument(&other));
        EXPECT_EQ(other.GetDevice(), nDevice);
        EXPECT_EQ(other.GetChannel(), nChannel);
        manager.UnrealizeInstrument(&other);
    }
}

TEST_F(MidiNotePlayerTest, ClosingTheModelWhoseInstrumentSoundsEndsThePreview)
{
    // A score's staves keep instruments of their own, which go with the score; a MIDI
    // document's are its list's.
    for (const bool bScore : {true, false}) {
        SCOPED_TRACE(bScore ? "a staff's instrument" : "a MIDI document's");
        auto pMidiDocument = std::make_unique<test::MidiTestDocument>();
        CMidiInstrument* pInstrument = nullptr;
        if (bScore) {
            pInstrument = StaffInstrument();
        } else {
            pInstrument = test::MakeLockedInstrument(*pMidiDocument, 3);
            pInstrument->SetDevice(1);
        }
        CMidiNotePlayer::PlayNote(60, 0, pInstrument, true);
        EXPECT_EQ(Keys(), std::vector<std::string>{"on 60"});
        // Another model closing leaves it.
        std::unique_ptr<MirroredScore> other = Arpeggio();
        other.reset();
        EXPECT_TRUE(Sounding());
        if (bScore)
            m_mirrored.reset();
        else
            pMidiDocument.reset();
        EXPECT_EQ(Keys(), std::vector<std::string>{"off 60"});
        EXPECT_FALSE(Sounding());
        EXPECT_EQ(CMidiNotePlayer::GetPreviewInstrument(), nullptr);
    }
}

// A note previewed while the score plays, begun before its start or during it: when the preview
// ends, the score's instrument keeps its channel until the playback stops, and then gives it back.
TEST_F(MidiNotePlayerTest, APreviewEndingDuringPlaybackLeavesThePlaybackItsChannels)
{
    CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    for (const bool bPreviewFirst : {true, false}) {
        SCOPED_TRACE(bPreviewFirst ? "the preview began before the playback" : "the preview began during it");
        CMidiInstrument* pInstrument = StaffInstrument();
        CMidi& midi = m_mirrored->Midi();
        if (bPreviewFirst)
            CMidiNotePlayer::PlayNote(79, 0, pInstrument, true);
        midi.StartPlayback();
        ASSERT_TRUE(m_pPlayback->IsPlaying());
        if (!bPreviewFirst)
            CMidiNotePlayer::PlayNote(79, 0, pInstrument, true);
        // The start itself ends a preview that sounds.
        EXPECT_EQ(Sounding(), !bPreviewFirst);
        const int nDevice = pInstrument->GetDevice();
        const int nChannel = pInstrument->GetChannel();
        CMidiNotePlayer::StopNote();
        EXPECT_FALSE(Sounding());
        EXPECT_TRUE(manager.IsInstrumentRealized(pInstrument)) << "the playback's instrument keeps its channel";
        // Another instrument asking for a channel now is not lent the playback's.
        CMidiInstrument other;
        ASSERT_TRUE(manager.RealizeInstrument(&other));
        EXPECT_FALSE(other.GetDevice() == nDevice && other.GetChannel() == nChannel);
        manager.UnrealizeInstrument(&other);
        midi.StopPlayback();
        EXPECT_FALSE(manager.IsInstrumentRealized(pInstrument)) << "the stop gives the channel back";
        m_mirrored.reset();
    }
}

// A score note clicked: its MIDI note's pitch for half its length, with no state attached.
TEST_F(MidiNotePlayerTest, AScoreNoteSoundsItsMidiNoteForHalfItsLength)
{
    StaffInstrument();
    const std::vector<CMidiNote*> notes = NotesOf(m_mirrored->Midi());
    ASSERT_EQ(notes.size(), 4u);
    for (CMidiNote* pNote : notes) {
        CNoteBaseChunk* pChunk = pNote->GetCorrespondingScoreNote();
        ASSERT_NE(pChunk, nullptr);
        pChunk->PlaySelf();
        ASSERT_TRUE(test::PumpEventsUntil([this] { return !Sounding(); }, test::kGenerousWaitMs));
        std::vector<std::chrono::steady_clock::time_point> times;
        const std::string key = std::to_string(pNote->GetPitch());
        EXPECT_EQ(Keys(&times), (std::vector<std::string>{"on " + key, "off " + key}));
        ASSERT_EQ(times.size(), 2u);
        EXPECT_NEAR(Ms(times[1] - times[0]), 250.0, 15.0);
    }
}

// FluidSynth's "Soundfont A" on its file driver: what a click on a score note sounds.
using MidiNotePlayerSound = test::FileDriverSoundTest;

TEST_F(MidiNotePlayerSound, AClickedNoteSoundsItsPitchForHalfItsLength)
{
    m_mirrored = Arpeggio();
    const std::vector<CMidiNote*> notes = NotesOf(m_mirrored->Midi());
    ASSERT_EQ(notes.size(), 4u);
    test::PumpEventsUntil([] { return false; }, 300);
    // One note a second: each sounds a quarter's half, 250 ms, then dies away.
    for (CMidiNote* pNote : notes) {
        pNote->GetCorrespondingScoreNote()->PlaySelf();
        test::PumpEventsUntil([] { return false; }, 1000);
    }
    test::PumpEventsUntil([] { return false; }, 500);
    const audio::Sound sound = Recorded();
    const std::vector<double> onsets = audio::Onsets(sound);
    ASSERT_EQ(onsets.size(), notes.size()) << "recorded " << sound.Seconds() << " s";
    for (size_t i = 0; i < onsets.size(); ++i) {
        SCOPED_TRACE(i);
        const double dPitch = audio::LowestPartial(sound, onsets[i] + 0.01);
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, notes[i]->GetPitch()), 0.0, 0.3) << dPitch;
        // Loud while held, far softer once released for as long again.
        const double dHeld = audio::Rms(sound, onsets[i] + 0.15, onsets[i] + 0.22);
        const double dReleased = audio::Rms(sound, onsets[i] + 0.6, onsets[i] + 0.7);
        EXPECT_GT(dHeld, 0.002);
        EXPECT_LT(dReleased, dHeld / 4) << "released after 250 ms";
    }
}

} // namespace
} // namespace vq
