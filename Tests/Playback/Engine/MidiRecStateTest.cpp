// Recording into a MIDI model: the record state turns received messages into events of its record
// tracks (notes from note-on and note-off pairs, controllers with their fine halves, programs,
// pressures and bends), step recording puts chords at its cursor with its own steps, and a take
// through the timer core's record buffer lands at its times as one undo step.

#include "Playback/Engine/MidiRecState.h"

#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiPitchBend.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacOthers/System/MacMIDIMgr.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/RecordKeepingState.h"
#include "Playback/Engine/StateFixture.h"
#include "Playback/Engine/StepRecWnd.h"
#include "Support/EventLoop.h"
#include "Support/JackDummyServer.h"
#include "Support/JackMidiPorts.h"
#include "Support/JackTestPort.h"
#include "Support/MidiTestDocument.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vq::test {
namespace {

constexpr uint32_t NoteOn(int nKey, int nVelocity, int nChannel = 0)
{
    return 0x90u | uint32_t(nChannel) | uint32_t(nKey) << 8 | uint32_t(nVelocity) << 16;
}
constexpr uint32_t NoteOff(int nKey, int nChannel = 0)
{
    return 0x80u | uint32_t(nChannel) | uint32_t(nKey) << 8;
}
constexpr uint32_t Control(int nNumber, int nValue)
{
    return 0xB0u | uint32_t(nNumber) << 8 | uint32_t(nValue) << 16;
}

// Every event of a track but its end: kind, absolute time and values.
std::vector<std::string> EventsOf(const CMidiTrack& track)
{
    std::vector<std::string> events;
    for (const CMidiMeasure* pMeasure = track.GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
            std::ostringstream out;
            if (const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent))
                out << "note " << pNote->GetPitch() << '@' << pNote->GetAbsTime() << '+' << pNote->GetDuration() << " v"
                    << pNote->GetVelocity() << " ch" << pNote->GetVoiceOrChannel();
            else if (const auto* pControl = dynamic_cast<const CMidiControlEvent*>(pEvent))
                out << "cc " << pControl->GetControllerNumber() << '=' << pControl->GetValue() << '@'
                    << pControl->GetAbsTime();
            else if (const auto* pProgram = dynamic_cast<const CMidiProgramChange*>(pEvent))
                out << "program " << int(pProgram->GetInstrumentType()) << '@' << pProgram->GetAbsTime();
            else if (const auto* pBend = dynamic_cast<const CMidiPitchBend*>(pEvent))
                out << "bend " << pBend->GetBend() << '@' << pBend->GetAbsTime();
            else if (const auto* pKey = dynamic_cast<const CMidiKeyPressure*>(pEvent))
                out << "key pressure " << pKey->GetPitch() << '=' << pKey->GetPressure() << '@' << pKey->GetAbsTime();
            else if (const auto* pPressure = dynamic_cast<const CMidiChannelPressure*>(pEvent))
                out << "pressure " << pPressure->GetPressure() << '@' << pPressure->GetAbsTime();
            else
                continue;
            events.push_back(out.str());
        }
    }
    return events;
}

class MidiRecStateTest : public StateTest
{
protected:
    // A model without a score: two systems of 4/4 (480 ticks each at 120 a quarter) and two tracks.
    void SetUp() override
    {
        StateTest::SetUp();
        CMidiPart* pPart = m_document.AddPart(2, 2);
        m_pFirst = pPart->GetTrack(1);
        m_pSecond = pPart->GetTrack(2);
        m_pRecording = std::make_unique<RecordKeepingState>(&m_document.Midi());
        m_pRecording->CreatePlayState();
        m_pRecording->CreateRecState();
    }
    void TearDown() override
    {
        m_pPlayback.reset();
        m_pRecording.reset();
        StateTest::TearDown();
    }
    CMidiRecState& Rec() { return *m_pRecording->GetRecState(); }

    MidiTestDocument m_document;
    CMidiTrack* m_pFirst = nullptr;
    CMidiTrack* m_pSecond = nullptr;
    std::unique_ptr<RecordKeepingState> m_pRecording;
    std::unique_ptr<CMidiPlayback> m_pPlayback;
};

TEST_F(MidiRecStateTest, OnlyAStateThatKeepsItHasARecordState)
{
    CMidiState plain(&m_document.Midi());
    plain.CreateRecState();
    EXPECT_EQ(plain.GetRecState(), nullptr);
    ASSERT_NE(m_pRecording->GetRecState(), nullptr);
    EXPECT_NE(Rec().GetBuffer(), 0u);
    EXPECT_FALSE(m_pRecording->IsRecording());
    m_pRecording->OnStartRec(kRecordRealTime);
    EXPECT_TRUE(m_pRecording->IsRecording());
    m_pRecording->OnStop();
    EXPECT_FALSE(m_pRecording->IsRecording());
}

TEST_F(MidiRecStateTest, ReceivedMessagesBecomeEventsOfTheTrackTheirKeyChooses)
{
    Rec().SetRecordingTracks({m_pFirst, m_pSecond}, {59, 128});
    EXPECT_EQ(Rec().GetRecordingVoiceOrChannel(m_pFirst), 0);
    EXPECT_EQ(Rec().GetRecordingVoiceOrChannel(m_pSecond), 1) << "a channel of its own";
    EXPECT_EQ(Rec().GetRecordingVoiceOrChannel(nullptr), -1);
    m_pRecording->OnStartRec(kRecordRealTime);
    struct Message
    {
        int64_t nTime;
        uint32_t dwMessage;
    };
    // The key, data byte 1 of any message, chooses the track: notes here.
    const Message split[] = {{0, NoteOn(59, 90)}, {0, NoteOn(60, 100)}, {120, NoteOff(59)}, {240, NoteOn(60, 0)}};
    for (const Message& m : split)
        Rec().ProcessEvent(m.nTime, m.dwMessage);
    EXPECT_EQ(EventsOf(*m_pFirst), (std::vector<std::string>{"note 59@0+120 v90 ch0"}));
    EXPECT_EQ(EventsOf(*m_pSecond), (std::vector<std::string>{"note 60@0+240 v100 ch1"}));

    Rec().SetRecordingTrack(m_pSecond);
    const Message take[] = {
        {240, Control(7, 100)}, {240, Control(39, 5)}, {300, Control(39, 9)},
        {310, Control(10, 64)}, {360, 0x2AC0},         {400, 0x004000E0},
        {410, 0x7F7FE0},        {420, 0x3C40A0},       {430, 0x55D0},
        {500, NoteOn(62, 70)},  {500, NoteOff(62)},    {520, NoteOff(64)},
        {-10, NoteOn(64, 1)},   {530, 0xF8},           {540, NoteOn(65, 80) | (3u << 24)},
        {600, NoteOff(65)},
    };
    for (const Message& m : take)
        Rec().ProcessEvent(m.nTime, m.dwMessage);
    // The fine half at the same time merges into volume; at another time it is an event of its
    // own. The bends are signed about the centre; a note of no length and a note-off without its
    // note-on leave nothing, nor does the message before the start; the note of another port's
    // channel comes in as well, on the first channel that no instrument uses yet.
    EXPECT_EQ(EventsOf(*m_pSecond),
              (std::vector<std::string>{"note 60@0+240 v100 ch1", "cc 7=12805@240", "cc 39=9@300", "cc 10=8192@310",
                                        "program 42@360", "bend 0@400", "bend 8191@410", "key pressure 64=60@420",
                                        "pressure 85@430", "note 65@540+60 v80 ch2"}));
    m_pRecording->OnStop();
}

// Under a split only notes and key pressure go by their key; controllers, programs, channel
// pressure and bends go to the track of the highest keys whatever their data byte 1.
TEST_F(MidiRecStateTest, UnderASplitOnlyKeyedMessagesGoByTheirKey)
{
    Rec().SetRecordingTracks({m_pFirst, m_pSecond}, {59, 128});
    m_pRecording->OnStartRec(kRecordRealTime);
    const struct
    {
        int64_t nTime;
        uint32_t dwMessage;
    } messages[] = {
        {0, NoteOn(40, 90)}, {10, Control(7, 100)}, {20, 0x401AE0},         {30, 0x4070E0},       {40, 0x05C0},
        {50, 0x1ED0},        {60, 0x3C28A0},        {70, Control(64, 127)}, {80, Control(64, 0)}, {120, NoteOff(40)},
    };
    for (const auto& m : messages)
        Rec().ProcessEvent(m.nTime, m.dwMessage);
    EXPECT_EQ(EventsOf(*m_pFirst), (std::vector<std::string>{"note 40@0+120 v90 ch0", "key pressure 40=60@60"}));
    EXPECT_EQ(EventsOf(*m_pSecond),
              (std::vector<std::string>{"cc 7=12800@10", "bend 26@20", "bend 112@30", "program 5@40", "pressure 30@50",
                                        "cc 64=127@70", "cc 64=0@80"}));
    m_pRecording->OnStop();
}

TEST_F(MidiRecStateTest, NotesOnlyRecordingTakesNothingButNotes)
{
    Rec().SetRecordingTrack(m_pFirst);
    m_pRecording->OnStartRec(kRecordRealTimeNotes);
    for (const uint32_t dwMessage : {NoteOn(60, 100), Control(7, 100), 0x05C0u, 0x004000E0u})
        Rec().ProcessEvent(10, dwMessage);
    Rec().ProcessEvent(130, NoteOff(60));
    EXPECT_EQ(EventsOf(*m_pFirst), (std::vector<std::string>{"note 60@10+120 v100 ch0"}));
    m_pRecording->OnStop();
}

TEST_F(MidiRecStateTest, AStepChordTakesTheStepValueAndTheCursorMovesOnceAndStepsBack)
{
    Rec().SetRecordingTrack(m_pFirst);
    m_pRecording->OnStartRec(kRecordStep);
    ASSERT_NE(Rec().GetStepRecWindow(), nullptr) << "shown while step recording runs";
    Rec().GetStepRecWindow()->SendCommand(319); // an eighth
    EXPECT_EQ(Rec().GetStepValue(), (std::pair<int, int>{1, 2}));
    const std::string before = DumpMidiModel(m_document.Midi());
    for (const int nKey : {60, 64, 67})
        Rec().ProcessEvent(0, NoteOn(nKey, 100));
    for (const int nKey : {60, 64})
        Rec().ProcessEvent(0, NoteOff(nKey));
    EXPECT_EQ(m_pRecording->GetCurrentScoreTime(), 0) << "a key is still held";
    Rec().ProcessEvent(0, NoteOff(67));
    EXPECT_EQ(EventsOf(*m_pFirst),
              (std::vector<std::string>{"note 60@0+60 v100 ch0", "note 64@0+60 v100 ch0", "note 67@0+60 v100 ch0"}));
    EXPECT_EQ(m_pRecording->GetCurrentScoreTime(), 60);
    EXPECT_EQ(Rec().GetStepsDone(), 3) << "one operation a note";

    // A step back undoes the last step and moves the cursor back by the step value; two more
    // undo the chord's other notes.
    Rec().OnStepRecordingCmd(CMidiRecState::kStepBackCommand);
    EXPECT_EQ(EventsOf(*m_pFirst), (std::vector<std::string>{"note 60@0+60 v100 ch0", "note 64@0+60 v100 ch0"}));
    EXPECT_EQ(m_pRecording->GetCurrentScoreTime(), 0);
    EXPECT_EQ(Rec().GetStepsDone(), 2);
    Rec().OnStepRecordingCmd(CMidiRecState::kStepBackCommand);
    Rec().OnStepRecordingCmd(CMidiRecState::kStepBackCommand);
    EXPECT_TRUE(EventsOf(*m_pFirst).empty());
    EXPECT_EQ(DumpMidiModel(m_document.Midi()), before);
    EXPECT_EQ(Rec().GetStepsDone(), 0);
    EXPECT_EQ(m_pRecording->GetCurrentScoreTime(), 0);

    // The cursor moves by beats and measures: two systems of four beats of 120.
    struct Move
    {
        uint32_t nCommand;
        int64_t nTo;
    };
    const Move moves[] = {{325, 120}, {325, 240}, {324, 120}, {327, 480},  {325, 600}, {326, 0},
                          {324, 0},   {327, 480}, {327, 960}, {327, 1440}, {326, 960}, {316, 960}};
    for (const Move& move : moves) {
        Rec().OnStepRecordingCmd(move.nCommand);
        EXPECT_EQ(m_pRecording->GetCurrentScoreTime(), move.nTo) << move.nCommand;
    }
    EXPECT_EQ(Rec().GetStepValue(), (std::pair<int, int>{4, 1}));
    m_pRecording->OnStop();
    EXPECT_EQ(Rec().GetStepRecWindow(), nullptr) << "hidden when recording stops";
}

TEST_F(MidiRecStateTest, TheRecordStartLiesTheLeadInBeforeZeroOrAtTheEditMark)
{
    EXPECT_EQ(Rec().GetRecordStartTime(kRecordRealTime), 0) << "no record track";
    Rec().SetRecordingTrack(m_pFirst);
    EXPECT_EQ(Rec().GetRecordStartTime(kRecordRealTime), -960) << "two measures of lead-in";
    EXPECT_EQ(Rec().GetRecordStartTime(kRecordStep), 0);
    m_pRecording->OnStartRec(kRecordRealTime);
    EXPECT_EQ(m_pRecording->GetPlayOffset(), -960);
    m_pRecording->OnStop();
    m_document.Midi().SetEditMarkTime(480);
    m_pRecording->OnStartRec(kRecordRealTime);
    EXPECT_EQ(m_pRecording->GetPlayOffset(), 480);
    m_pRecording->OnStop();
}

// The whole way: the core's record buffer, its notice, the controller and the state.
// Step recording while the engine runs (as it must for input to arrive): each released chord moves
// the cursor on, and the recording goes on to the next chord and the step commands.
TEST_F(MidiRecStateTest, StepRecordingGoesOnWhileTheEngineRuns)
{
    m_pPlayback = std::make_unique<CMidiPlayback>();
    Rec().SetRecordingTrack(m_pFirst);
    m_pPlayback->SetState(m_pRecording.get());
    m_pRecording->OnStartRec(kRecordStep);
    m_pPlayback->Start();
    ASSERT_TRUE(m_pPlayback->IsPlaying());
    for (const int nKey : {60, 62, 64}) {
        SCOPED_TRACE(nKey);
        Rec().ProcessEvent(0, NoteOn(nKey, 100));
        Rec().ProcessEvent(0, NoteOff(nKey));
        EXPECT_TRUE(m_pRecording->IsRecording());
    }
    EXPECT_EQ(EventsOf(*m_pFirst), (std::vector<std::string>{"note 60@0+120 v100 ch0", "note 62@120+120 v100 ch0",
                                                             "note 64@240+120 v100 ch0"}));
    EXPECT_EQ(m_pRecording->GetCurrentScoreTime(), 360);
    Rec().OnStepRecordingCmd(CMidiRecState::kStepBackCommand);
    EXPECT_TRUE(m_pRecording->IsRecording());
    EXPECT_EQ(m_pRecording->GetCurrentScoreTime(), 240);
    EXPECT_EQ(EventsOf(*m_pFirst), (std::vector<std::string>{"note 60@0+120 v100 ch0", "note 62@120+120 v100 ch0"}));
    m_pPlayback->Stop();
    EXPECT_FALSE(m_pRecording->IsRecording());
    m_pPlayback->SetState(nullptr);
}

TEST_F(MidiRecStateTest, ATakeThroughTheCoreLandsAtItsTimesAsOneUndoStepAndStopsAtTheStopMessage)
{
    m_pPlayback = std::make_unique<CMidiPlayback>();
    Rec().SetRecordingTrack(m_pFirst);
    m_document.Midi().SetEditMarkTime(480);
    const std::string before = DumpMidiModel(m_document.Midi());
    const int32_t nSteps = m_document.UndoManager().GetUndoStackLength();
    m_pPlayback->SetState(m_pRecording.get());
    m_pRecording->OnStartRec(kRecordRealTime);
    m_pPlayback->Start();
    ASSERT_TRUE(m_pPlayback->IsPlaying());
    ASSERT_TRUE(CMidiTimerDll::StartRecord(0, nullptr, 0, Rec().GetBuffer(), 0xFFFFFFFF, 0xFFFFFFFF, 1, 0));

    // The model's tempo of 100 a minute: 200 ticks a second from the first message on.
    struct Input
    {
        int64_t nAfterMs;
        uint32_t dwMessage;
    };
    const Input inputs[] = {
        {0, NoteOn(60, 100)}, {500, NoteOff(60)}, {0, 0x05C0}, {500, NoteOn(62, 90)}, {250, NoteOff(62)}};
    for (const Input& input : inputs) {
        AdvanceClock(input.nAfterMs);
        MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(158, input.dwMessage), 0);
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(EventsOf(*m_pFirst),
              (std::vector<std::string>{"note 60@480+100 v100 ch0", "program 5@580", "note 62@680+50 v90 ch0"}));
    EXPECT_TRUE(m_pRecording->IsRecording());
    MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(158, 0xFC), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(m_pPlayback->IsPlaying()) << "the stop message stops";
    EXPECT_FALSE(m_pRecording->IsRecording());
    ASSERT_EQ(m_document.UndoManager().GetUndoStackLength(), nSteps + 1);
    ASSERT_TRUE(m_document.UndoManager().Undo());
    EXPECT_EQ(DumpMidiModel(m_document.Midi()), before);
    m_pPlayback->SetState(nullptr);
}

// Played on a real port: a JACK server of the test's own, a port of the test that plays and the
// core's record input on it.
class MidiRecStateJackTest : public OnJackServer<MidiRecStateTest, 128>
{
protected:
    void SetUp() override
    {
        OnJackServer::SetUp();
        SetTimerClockForTest(nullptr);
    }
};

TEST_F(MidiRecStateJackTest, NotesPlayedOnAPortBecomeNotesOfTheRecordTrackAtTheirTimes)
{
    TestFeeder feeder("VQTakeFeeder", "out");
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    const int nPort = MidiInPortOf(feeder.Name());
    ASSERT_GE(nPort, 0);
    m_pPlayback = std::make_unique<CMidiPlayback>();
    Rec().SetRecordingTrack(m_pFirst);
    m_document.Midi().SetEditMarkTime(480);
    const std::string before = DumpMidiModel(m_document.Midi());
    m_pPlayback->SetState(m_pRecording.get());
    m_pRecording->OnStartRec(kRecordRealTime);
    m_pPlayback->Start();
    ASSERT_TRUE(CMidiTimerDll::StartRecord(1, nullptr, 0, Rec().GetBuffer(), 0xFFFFFFFF, 0xFFFFFFFF, 1, 1u << nPort));
    ASSERT_TRUE(s_pServer->WaitForConnection(feeder.Name()));

    // What is played, ms after the first message; the model's 200 ticks a second from the edit
    // mark on.
    struct Played
    {
        int nAtMs;
        std::vector<unsigned char> message;
    };
    const Played played[] = {{0, {0x90, 0x3C, 0x64}},   {500, {0x80, 0x3C, 0x00}}, {500, {0xC0, 0x05}},
                             {600, {0xB0, 0x07, 0x64}}, {750, {0x90, 0x3E, 0x50}}, {1000, {0x90, 0x3E, 0x00}}};
    const auto start = std::chrono::steady_clock::now();
    for (const Played& p : played) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(p.nAtMs));
        feeder.Send(p.message);
    }
    const auto take = [this] { return EventsOf(*m_pFirst).size() >= 4; };
    ASSERT_TRUE(PumpEventsUntil(take, kGenerousWaitMs)) << testing::PrintToString(EventsOf(*m_pFirst));
    m_pPlayback->Stop();
    EXPECT_FALSE(m_pRecording->IsRecording());

    // Within 5 ms: a tick either way.
    struct Expected
    {
        const char* pszKind;
        int64_t nTime;
        int64_t nDuration;
        int nValue;
    };
    const Expected expected[] = {
        {"note", 480, 100, 60}, {"program", 580, 0, 5}, {"cc", 600, 0, 12800}, {"note", 630, 50, 62}};
    std::vector<const CMidiTrackEvent*> events;
    for (const CMidiMeasure* pMeasure = m_pFirst->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure())
        for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents())
            if (dynamic_cast<const CMidiNote*>(pEvent) || dynamic_cast<const CMidiProgramChange*>(pEvent)
                || dynamic_cast<const CMidiControlEvent*>(pEvent))
                events.push_back(pEvent);
    ASSERT_EQ(events.size(), std::size(expected)) << testing::PrintToString(EventsOf(*m_pFirst));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].pszKind);
        EXPECT_NEAR(events[i]->GetAbsTime(), expected[i].nTime, 1);
        if (const auto* pNote = dynamic_cast<const CMidiNote*>(events[i])) {
            EXPECT_EQ(pNote->GetPitch(), expected[i].nValue);
            EXPECT_NEAR(pNote->GetDuration(), expected[i].nDuration, 2);
        } else if (const auto* pProgram = dynamic_cast<const CMidiProgramChange*>(events[i])) {
            EXPECT_EQ(pProgram->GetInstrumentType(), expected[i].nValue);
        } else if (const auto* pControl = dynamic_cast<const CMidiControlEvent*>(events[i])) {
            EXPECT_EQ(pControl->GetValue(), expected[i].nValue);
        }
    }
    // The take is one step of the document's history.
    ASSERT_TRUE(m_document.UndoManager().Undo());
    EXPECT_EQ(DumpMidiModel(m_document.Midi()), before);
    m_pPlayback->SetState(nullptr);
}

} // namespace
} // namespace vq::test
