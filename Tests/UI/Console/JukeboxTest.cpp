// The jukebox in the started program: a list of score files written by the score builder (with a
// missing and a damaged one among them) played one after another, what its listeners hear, its
// pause between files and the user's pause; through FluidSynth's file driver, two scores heard
// with the pause between them.

#include "UI/Console/Jukebox.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Support/AudioAnalysis.h"
#include "Support/EventLoop.h"
#include "Support/MirroredScore.h"
#include "Support/SoundSettingsHome.h"
#include "UI/ScoreFileFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>

#include <string>
#include <vector>

namespace vq::test {
namespace {

// One bar of 4/4 on a piano's staff: quarters on the staff steps above C4, then rests.
Bytes QuartersScoreBytes(const std::vector<uint32_t>& steps)
{
    // Properties are declared while pDocument still holds the document: the move into the builder
    // leaves it null, so nothing may use it afterwards.
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    ScoreBuilder& grid = builder.AddPart(1, 1, "Piano");
    // At 120 quarters a minute each note lasts 0.5 s. The sound test's expected onset distances
    // rest on this tempo.
    builder.Part(0).GetScore()->SetDefaultTempoDirect(4, 0, 120);
    grid.Width(0, 15000);
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
    // Four positions are filled whatever the number of steps, so the bar stays complete. With {7,
    // 5}, positions 1000 and 2000 get chords, 3000 and 4000 get rests. Steps past the fourth would
    // be left out.
    for (size_t i = 0; i < 4; ++i) {
        const int32_t nPosition = int32_t(i + 1) * 1000;
        if (i < steps.size())
            grid.Chord(0, 0, nPosition, 0, CDurationChunk::kQuarter, 0, {kC4 + steps[i]});
        else
            grid.Rest(0, 0, nPosition, 0, CDurationChunk::kQuarter);
    }
    builder.PageTemplate(0, 77724, 100584);
    builder.Finish();
    return builder.Save();
}

// C5 A4 and E4 C4: the keys each score sounds.
const std::vector<uint32_t> kFirstSteps = {7, 5};
// Steps count staff positions, not semitones: 7 is the octave C5 and 5 is A4, while 2 is E4 and 0
// is C4 itself. The key arrays below give the same notes as MIDI keys, so a change to one needs
// the same change to the other.
const std::vector<uint32_t> kSecondSteps = {2, 0};
constexpr int kFirstKeys[] = {72, 69};
constexpr int kSecondKeys[] = {64, 60};

// Writes each call down as the number of its notification, so that a test can compare the whole
// order of events with one list. The numbers are those NotifyJukeboxListeners takes: sending
// kNotifyPaused, for example, adds 1028.
struct Heard : CJukeboxListener
{
    void OnJukeboxStarted() override { numbers.push_back(1026); }
    void OnJukeboxStopped() override { numbers.push_back(1027); }
    void OnJukeboxPaused() override { numbers.push_back(1028); }
    void OnJukeboxNextFile() override { numbers.push_back(1029); }
    void OnJukeboxLoadingStarted() override { numbers.push_back(1030); }
    void OnJukeboxLoadingStopped() override { numbers.push_back(1031); }
    std::vector<int> numbers;
};

// When the controller started and stopped, in seconds since it was made.
struct PlayTimes : CMidiPlaybackListener
{
    PlayTimes() { clock.start(); }
    void OnMidiPlaybackStarted(bool bStarted) override
    {
        // A call with false is no start and is not counted, so the size of starts is the number of
        // times playback really began, resumes included.
        if (bStarted)
            starts.push_back(double(clock.nsecsElapsed()) / 1e9);
    }
    void OnMidiPlaybackStopped() override { stops.push_back(double(clock.nsecsElapsed()) / 1e9); }
    // Starts and stops are read from the same clock, which makes a start minus an earlier stop a
    // true length of the pause between them.
    QElapsedTimer clock;
    std::vector<double> starts;
    std::vector<double> stops;
};

// Jukebox and playback are single instances shared by the whole program, so the fixture has to
// take its listener and the jukebox away after each test, or the next one would find them.
class JukeboxTest : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        m_rawPath = PathOf("jukebox.raw");
        WriteFile(PathOf("first.zaz"), QuartersScoreBytes(kFirstSteps));
        WriteFile(PathOf("second.zaz"), QuartersScoreBytes(kSecondSteps));
        Bytes damaged = QuartersScoreBytes(kFirstSteps);
        // Half of a good score: the file exists and begins properly but breaks off, which makes it
        // a different failure from the missing one.
        damaged.resize(damaged.size() / 2);
        WriteFile(PathOf("damaged.zaz"), damaged);
    }
    void TearDown() override
    {
        // The pointer is read directly because a test that never called Jukebox() may have no
        // playback. m_times is a member of the fixture, so it must leave the listeners before it
        // is destroyed.
        if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance)
            pPlayback->UnregisterPlaybackListener(&m_times);
        // Tests that delete their jukebox leave a null here, and deleting null does nothing.
        delete CJukebox::GetInstance(false);
        // Calls still in the queue run now, while m_heard and m_times exist to receive them.
        QCoreApplication::sendPostedEvents();
        ScoreFileFixture::TearDown();
        CMidiTimerDll::DisableSound();
    }
    // The jukebox on the files named, each in the test's folder or, for "missing", nowhere.
    CJukebox& Jukebox(const std::vector<std::string>& names, int nPauseSeconds, bool bWithSound = false)
    {
        UseSoundSettingsHome(*CGProperties::getInstance().m_pApp, bWithSound ? m_rawPath : std::string());
        // Taking the listener out first keeps it registered once when a test calls this in a loop.
        // Registered twice, it could note each start twice and spoil the counts.
        CMidiPlayback::GetInstance().UnregisterPlaybackListener(&m_times);
        CMidiPlayback::GetInstance().RegisterPlaybackListener(&m_times);
        CJukebox& jukebox = *CJukebox::GetInstance(true);
        // Names are appended, not set. A second call on the same jukebox would lengthen its list,
        // which is why the looping tests delete the jukebox at the end of each round.
        for (const std::string& name : names)
            jukebox.m_files.push_back(name == "missing" ? PathOf("folder/missing.zaz") : PathOf(name.c_str()));
        jukebox.m_nPauseSeconds = nPauseSeconds;
        return jukebox;
    }
    static bool Playing() { return CMidiPlayback::m_pInstance && CMidiPlayback::m_pInstance->IsPlaying(); }
    // True once the whole list is done. A missing playing document is not enough, since the pause
    // between files has none either; there IsPaused is true. The jukebox must exist when this is
    // called, as its pointer is used without a check.
    static bool Idle()
    {
        const CJukebox* pJukebox = CJukebox::GetInstance(false);
        return pJukebox->GetPlayingDocument() == nullptr && pJukebox->GetNextDocument() == nullptr
               && !pJukebox->IsPaused() && !Playing();
    }

    std::string m_rawPath;
    PlayTimes m_times;
    Heard m_heard;
};

TEST_F(JukeboxTest, NamesItsFilesAndKeepsItsListenersTillTheyLeave)
{
    // These two checks have to come before the first GetInstance(true). The second also shows that
    // asking IsPlaying makes no jukebox.
    EXPECT_FALSE(CJukebox::IsPlaying()) << "never made";
    ASSERT_EQ(CJukebox::GetInstance(false), nullptr);
    CJukebox& jukebox = *CJukebox::GetInstance(true);
    EXPECT_EQ(CJukebox::GetInstance(true), &jukebox) << "one jukebox";
    EXPECT_EQ(jukebox.m_nPauseSeconds, 2);
    jukebox.m_files = {"/scores/a.zaz", "b.zaz", "/scores/folder/", "c:d/e f.zaz"};
    // A name is what follows the last slash, so a path ending in one gives an empty name. The
    // fifth entry asks for index 4 of a list of four: an index past the end gives an empty name
    // too.
    const char* const names[] = {"a.zaz", "b.zaz", "", "e f.zaz", ""};
    for (unsigned i = 0; i < std::size(names); ++i)
        EXPECT_EQ(jukebox.GetFileName(i), names[i]) << i;
    EXPECT_FALSE(CJukebox::IsPlaying()) << "made, and nothing plays";

    // Registered twice, a listener hears everything twice, and one stop takes out both.
    jukebox.m_files.clear();
    Heard other;
    // With an empty list a start still registers its listener. Its loading calls come later from
    // the event loop, so the check after the two direct notifications finds none of them.
    jukebox.StartPlaying(&m_heard);
    jukebox.StartPlaying(&other);
    jukebox.StartPlaying(&m_heard);
    jukebox.NotifyJukeboxListeners(CJukebox::kNotifyPaused, false);
    jukebox.NotifyJukeboxListeners(1032, false);
    EXPECT_EQ(m_heard.numbers, (std::vector<int>{1028, 1028})) << "a number beyond 1031 calls nothing";
    // With true the call waits in the event queue, with false it is made before the function
    // returns. Posted calls go to those registered when they run, so the listener removed below
    // misses this one and the other hears it.
    jukebox.NotifyJukeboxListeners(CJukebox::kNotifyStopped, true);
    EXPECT_EQ(m_heard.numbers.size(), 2u) << "posted";
    jukebox.StopPlaying(&m_heard);
    // The condition never holds, so this simply runs the event loop for 300 ms. The same form
    // serves as a timed wait in the tests below.
    PumpEventsUntil([] { return false; }, 300);
    EXPECT_EQ(m_heard.numbers, (std::vector<int>{1028, 1028})) << "gone before its posted calls ran";
    // Each of the three starts found nothing to play: loading, loaded, the end.
    std::vector<int> expected = {1028, 1027};
    // The posted 1027 stands before the loading numbers although the starts were made first:
    // loading begins later than a notification posted after it. The full list has 2 + 3 * 3 = 11
    // entries.
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), {1030, 1031, 1029});
    EXPECT_EQ(other.numbers, expected);
    jukebox.StopPlaying(&other);
}

TEST_F(JukeboxTest, PlaysEachFileThatOpensInTurnWithItsPauseBetweenThem)
{
    struct Case
    {
        std::vector<std::string> files;
        int nPauseSeconds;
        // The scores started, in the order of the list.
        size_t nPlayed;
        std::vector<int> heard;
    };
    // Files that fail leave no trace of their own: two of them give a single 1030 and 1031. Later
    // loads go on in the background of a playing score and report just their end, so 1030 stands
    // once in each row.
    const Case cases[] = {
        // Nothing opens: the end at once.
        {{"missing", "damaged.zaz"}, 0, 0, {1030, 1031, 1029}},
        // Loaded, started (next file), the next loaded; the same for the second, of which no next
        // one loads; the end.
        {{"missing", "first.zaz", "damaged.zaz", "second.zaz"}, 0, 2, {1030, 1031, 1029, 1031, 1029, 1031, 1029}},
        {{"first.zaz", "second.zaz"}, 3, 2, {1030, 1031, 1029, 1031, 1029, 1031, 1029}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.files) + " " + std::to_string(c.nPauseSeconds) + " s");
        m_heard.numbers.clear();
        m_times.starts.clear();
        m_times.stops.clear();
        CJukebox& jukebox = Jukebox(c.files, c.nPauseSeconds);
        std::vector<unsigned> played;
        jukebox.StartPlaying(&m_heard);
        // The condition is evaluated again and again while events run, and so doubles as a
        // sampler: an index is noted when it differs from the last one noted.
        ASSERT_TRUE(PumpEventsUntil(
            [&] {
                if (Playing() && (played.empty() || played.back() != jukebox.GetPlayingIndex()))
                    played.push_back(jukebox.GetPlayingIndex());
                if (!played.empty()) {
                    EXPECT_TRUE(CJukebox::IsPlaying() || !Playing()) << "its document plays";
                }
                // Both parts are needed. Idle() could hold right after the start, before loading
                // has begun, and the last number could arrive before playback has ended.
                return m_heard.numbers.size() >= c.heard.size() && Idle();
            },
            kGenerousWaitMs));
        // Brings out notifications still queued, so that one too many would show in the comparison
        // below.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(m_heard.numbers, c.heard);
        EXPECT_FALSE(CJukebox::IsPlaying());
        ASSERT_EQ(m_times.starts.size(), c.nPlayed);
        ASSERT_EQ(m_times.stops.size(), c.nPlayed);
        // Indexes count the skipped files as well: for the second case the scores played are 1 and
        // 3, not 0 and 1.
        std::vector<unsigned> expected;
        for (unsigned i = 0; i < c.files.size(); ++i)
            if (c.files[i] == "first.zaz" || c.files[i] == "second.zaz")
                expected.push_back(i);
        EXPECT_EQ(played, expected) << "the playing index";
        // Starts at the second score, since a gap needs a stop before it. With no score or one,
        // the loop does not run. The size assertions above keep both subscripts in range.
        for (size_t i = 1; i < c.nPlayed; ++i) {
            // A fifth of a second tells no pause from three seconds, and holds for the sanitizer
            // build, whose opening of the next file alone may take a tenth.
            EXPECT_NEAR(m_times.starts[i] - m_times.stops[i - 1], double(c.nPauseSeconds), 0.2) << "score " << i;
        }
        delete &jukebox;
    }
}

TEST_F(JukeboxTest, PauseStopsTheScoreAndKeepsItForTheResume)
{
    CJukebox& jukebox = Jukebox({"first.zaz", "second.zaz"}, 0);
    jukebox.StartPlaying(&m_heard);
    ASSERT_TRUE(PumpEventsUntil([] { return Playing(); }));
    // The two notes last 1 s together, so 400 ms in the score is still sounding when it is paused.
    PumpEventsUntil([] { return false; }, 400);
    CVelzaQuorn4Doc* pDocument = jukebox.GetPlayingDocument();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_TRUE(jukebox.PauseResume()) << "will be paused";
    PumpEventsUntil([] { return false; }, 600);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(jukebox.IsPaused());
    // Here the user's pause differs from the one between files, during which the playing document
    // is null.
    EXPECT_EQ(jukebox.GetPlayingDocument(), pDocument) << "kept";
    EXPECT_TRUE(pDocument->GetMidi()->IsPaused());
    EXPECT_NE(jukebox.GetNextDocument(), nullptr) << "the next one loaded";

    EXPECT_FALSE(jukebox.PauseResume()) << "will play";
    ASSERT_TRUE(PumpEventsUntil([] { return Playing(); }, kGenerousWaitMs));
    EXPECT_EQ(jukebox.GetPlayingDocument(), pDocument) << "the same score plays on";
    EXPECT_FALSE(jukebox.IsPaused());
    EXPECT_TRUE(PumpEventsUntil([this] { return m_times.starts.size() == 3; }, kGenerousWaitMs))
        << "the first, its resume, the second";
    EXPECT_EQ(jukebox.GetPlayingIndex(), 1u);
}

TEST_F(JukeboxTest, APauseInThePauseBetweenFilesHoldsThereAndItsResumePlaysTheNextAtOnce)
{
    CJukebox& jukebox = Jukebox({"first.zaz", "second.zaz"}, 3);
    jukebox.StartPlaying(&m_heard);
    // Waits for the gap itself: the first score has stopped and its document is let go, but the
    // second has not begun.
    ASSERT_TRUE(PumpEventsUntil([&] { return m_times.stops.size() == 1 && jukebox.GetPlayingDocument() == nullptr; }));
    EXPECT_TRUE(jukebox.IsPaused()) << "in the pause between files";
    PumpEventsUntil([] { return false; }, 500);
    EXPECT_TRUE(jukebox.PauseResume()) << "will be held";
    // With the 500 ms already spent, 4 s of a 3 s pause have passed, so a countdown that had not
    // been held would have started the second score by now.
    PumpEventsUntil([] { return false; }, 3500);
    EXPECT_FALSE(Playing()) << "held past the pause's end";
    EXPECT_TRUE(jukebox.IsPaused());
    EXPECT_EQ(m_times.starts.size(), 1u);

    EXPECT_FALSE(jukebox.PauseResume()) << "will play";
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(PumpEventsUntil([] { return Playing(); }, kGenerousWaitMs));
    // About 2.5 s of the pause were left when it was held. A start within 300 ms shows that the
    // resume drops the rest instead of counting it out.
    EXPECT_LT(clock.elapsed(), 300) << "at once";
    EXPECT_EQ(jukebox.GetPlayingIndex(), 1u);
    EXPECT_FALSE(jukebox.IsPaused());
}

TEST_F(JukeboxTest, StoppedWhileAScorePlaysOrGoneWithTasksPendingItLeavesNothingBehind)
{
    for (const bool bDestroy : {false, true}) {
        SCOPED_TRACE(bDestroy ? "destroyed" : "stopped");
        CJukebox& jukebox = Jukebox({"first.zaz", "second.zaz"}, 0);
        jukebox.StartPlaying(&m_heard);
        ASSERT_TRUE(PumpEventsUntil([] { return Playing(); }));
        jukebox.StopPlaying(nullptr);
        if (bDestroy) {
            // These three calls leave work pending for the jukebox that is about to be deleted.
            // The numbers are cleared after them, so whatever is heard later can come only from
            // calls that outlived it.
            jukebox.PauseResume();
            jukebox.StartPlaying(&m_heard);
            jukebox.NotifyJukeboxListeners(CJukebox::kNotifyNextFile, true);
            m_heard.numbers.clear();
            delete &jukebox;
            EXPECT_EQ(CJukebox::GetInstance(false), nullptr);
            EXPECT_FALSE(Playing()) << "its playing score stopped";
        }
        // Gives leftover tasks half a second to run, after which nothing may play or have been
        // heard.
        PumpEventsUntil([] { return false; }, 500);
        EXPECT_FALSE(Playing());
        EXPECT_FALSE(CJukebox::IsPlaying());
        if (bDestroy) {
            EXPECT_TRUE(m_heard.numbers.empty()) << "its posted calls do nothing";
        } else {
            EXPECT_TRUE(Idle());
            delete &jukebox;
        }
    }
}

TEST_F(JukeboxTest, TwoScoresAreHeardAtTheirPitchesThreeSecondsApart)
{
    CJukebox& jukebox = Jukebox({"first.zaz", "second.zaz"}, 3, true);
    PumpEventsUntil([] { return false; }, 300);
    jukebox.StartPlaying(&m_heard);
    ASSERT_TRUE(PumpEventsUntil([&] { return m_times.stops.size() == 2 && Idle(); }, kGenerousWaitMs));
    PumpEventsUntil([] { return false; }, 1500);
    const audio::Sound sound = audio::ReadRaw16(m_rawPath, 2, 44100.0);
    // Legato notes rise less over the one before than over silence.
    const std::vector<double> onsets = audio::Onsets(sound, 0.002, 1.5);
    ASSERT_EQ(onsets.size(), 4u) << "recorded " << sound.Seconds() << " s: " << testing::PrintToString(onsets)
                                 << " started " << testing::PrintToString(m_times.starts) << " stopped "
                                 << testing::PrintToString(m_times.stops);
    // In the order of the onsets: both notes of the first score, then both of the second.
    const int keys[] = {kFirstKeys[0], kFirstKeys[1], kSecondKeys[0], kSecondKeys[1]};
    for (size_t i = 0; i < onsets.size(); ++i) {
        // Measured 10 ms after the onset, inside the new note. The tolerance of 0.3 semitones is
        // well below the distance of 1 to a neighbouring key.
        const double dPitch = audio::LowestPartial(sound, onsets[i] + 0.01);
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, keys[i]), 0.0, 0.3) << "note " << i << " at " << dPitch;
    }
    EXPECT_NEAR(onsets[1] - onsets[0], 0.5, 0.025);
    EXPECT_NEAR(onsets[3] - onsets[2], 0.5, 0.025);
    // The first score's last note ends a quarter after it starts.
    EXPECT_NEAR(onsets[2] - (onsets[1] + 0.5), 3.0, 0.2);
    // The window opens 1 s after the last note's end, leaving its release time to fade, and closes
    // 50 ms before the next onset so that the attack stays out.
    EXPECT_LT(audio::Rms(sound, onsets[1] + 1.5, onsets[2] - 0.05), 1e-3) << "silent in the pause";
}

} // namespace
} // namespace vq::test
