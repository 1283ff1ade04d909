// The instrument manager on device lists the fake timer devices give: each device has 15 melodic
// channels and percussion on channel 9 (index 9 of its default sound set).

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/PlaybackHost.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Support/FakeMidiDevice.h"
#include "Support/MidiTestDocument.h"
#include "Support/ProfileFixture.h"
#include "Support/RecordingMidiEngine.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vq {
namespace {

using DevChan = CMidiInstrumentManager::DevChan;

// Records what the manager asks of the application.
class RecordingHost : public IPlaybackHost
{
public:
    // Hints are kept in the order they arrive, so a test can check both which changes were
    // reported and how often.
    void UpdateConsole(int64_t nHint) override { hints.push_back(nHint); }
    void SetupTimePositionsInAllDocs() override { calls.emplace_back("time positions"); }
    void ReopenConsole() override { calls.emplace_back("reopen console"); }
    std::vector<int64_t> hints;
    std::vector<std::string> calls;
};

// A manager of its own on nDevices fake devices, all enabled; the previous one comes back.
class InstrumentManagerTest : public test::ProfileFixture
{
protected:
    // Builds the surroundings from the outside in: document, fake devices, timer, then the manager
    // and the host it reports to. Tests that loop over cases call it once per case and must call
    // Stop before the next round, because m_pPrevious holds just one saved manager.
    void Start(uint32_t nDevices)
    {
        m_pDocument = std::make_unique<test::MidiTestDocument>();
        m_pFake = std::make_unique<test::FakeMidiDevice>(nDevices);
        CMidiTimerDll::LoadDLL(nullptr, nullptr);
        m_pPrevious = CMidiInstrumentManager::m_pInstance;
        // The instance pointer is saved and cleared first, so that the new manager is constructed
        // while no other one is registered.
        CMidiInstrumentManager::m_pInstance = nullptr;
        m_pManager = std::make_unique<CMidiInstrumentManager>();
        // The fake devices are numbers 1 to nDevices; the internal entry 0 stays out.
        m_pManager->SetDeviceMask(((1u << nDevices) - 1) << 1);
        SetPlaybackHost(&m_host);
    }
    void TearDown() override
    {
        Stop();
        test::ProfileFixture::TearDown();
    }
    // Takes down what Start built, roughly in reverse. It does nothing without a manager, so a
    // test may call it itself and TearDown can call it again afterwards.
    void Stop()
    {
        if (!m_pManager)
            return;
        SetPlaybackHost(nullptr);
        // The manager is destroyed before the saved instance is put back, so its destructor cannot
        // disturb the restored pointer.
        m_pManager.reset();
        CMidiInstrumentManager::m_pInstance = m_pPrevious;
        CMidiTimerDll::DisableSound();
        // Delivers events that are still queued while the fake devices and the document exist,
        // rather than after they are gone.
        QCoreApplication::sendPostedEvents();
        m_pFake.reset();
        m_pDocument.reset();
    }

    // A used instrument of the document, with notes or without.
    CMidiInstrument* Add(bool bPercussion, bool bNotes, int nProgram = 0)
    {
        CMidiInstrument* p = m_pDocument->GetInstrumentList()->MakeInstrument();
        p->SetPercussion(bPercussion);
        p->SetBasicInstrument(static_cast<uint8_t>(nProgram));
        // The tests add no events for these instruments, so the counts are raised by hand. Use and
        // use by notes are counted separately, and the choice of strategy depends on the
        // difference.
        p->IncUsageCount();
        if (bNotes)
            p->IncNoteUsageCount();
        return p;
    }
    // A used, locked instrument with notes on channel nChannel of device 1.
    CMidiInstrument* AddLocked(uint8_t nChannel, bool bPercussion = false)
    {
        // The program follows from the channel, so instruments locked to the same channel agree on
        // it: channel 4 gives program 104.
        CMidiInstrument* p = Add(bPercussion, true, 100 + nChannel);
        p->SetLock(true);
        p->SetDevice(1);
        p->SetChannel(nChannel);
        return p;
    }
    // Returns -1 when the manager has no state for the channel, which keeps that case apart from
    // the program numbers used here.
    int Program(int nDevice, uint8_t nChannel) const
    {
        CMidiInstrumentManager::ChannelState state;
        return m_pManager->GetChannelState(nDevice, nChannel, state) ? state.nProgram : -1;
    }
    // The set drops duplicates, so its size is the number of distinct channels in use, however
    // many instruments share them.
    static std::set<DevChan> ChannelsOf(const std::vector<CMidiInstrument*>& instruments)
    {
        std::set<DevChan> channels;
        for (const CMidiInstrument* p : instruments)
            channels.insert({p->GetDevice(), p->GetChannel()});
        return channels;
    }

    std::unique_ptr<test::MidiTestDocument> m_pDocument;
    RecordingHost m_host;
    std::unique_ptr<test::FakeMidiDevice> m_pFake;
    std::unique_ptr<CMidiInstrumentManager> m_pManager;
    CMidiInstrumentManager* m_pPrevious = nullptr;
};

TEST_F(InstrumentManagerTest, TheCountsOfInstrumentsAndChannelsChooseTheStrategy)
{
    // Normal gives every instrument a channel of its own, WithNotes the instruments with notes and
    // one shared channel for the rest, the merge one channel per program here (programs in pairs)
    // and one for all drums.
    struct Case
    {
        uint32_t nDevices;
        // There are n melodic instruments, the first m of them with notes, and q drums, the first
        // p of them with notes. They are compared with M melodic and P percussion channels, which
        // are 15 and 1 per device.
        int n, m, q, p;
        size_t nMelodicChannels;
        size_t nDrumChannels;
        bool bResult;
    };
    // Melodic instruments and drums choose their strategy separately. With 31 melodic on two
    // devices, 29 of them with notes, 29 + 1 fits into M = 30, so WithNotes uses 30 channels. With
    // 40 of them, all with notes, the merge leaves one channel for each of the 20 programs.
    const Case cases[] = {
        {1, 15, 15, 1, 1, 15, 1, true}, // n <= M, q <= P: Normal for both
        {1, 16, 14, 2, 0, 15, 1, true}, // m + 1 <= M, p + 1 <= P: WithNotes
        {1, 16, 16, 2, 1, 8, 1, true},  // m > M, p + 1 > P: merge
        {1, 16, 15, 0, 0, 9, 0, true},  // m + 1 > M: merge; the one without notes takes the next
        {2, 30, 30, 2, 2, 30, 2, true}, // two devices: M = 30, P = 2
        {2, 31, 29, 3, 1, 30, 2, true}, {2, 40, 40, 3, 3, 20, 1, true},
    };
    for (const Case& c : cases) {
        Start(c.nDevices);
        std::vector<CMidiInstrument*> melodic, drums;
        // Halving the index gives programs in pairs: 16 instruments have programs 0 to 7, so the
        // merge needs 8 channels. With 15 of them having notes there are still 8 programs, and the
        // one without notes adds a ninth channel.
        for (int i = 0; i < c.n; ++i)
            melodic.push_back(Add(false, i < c.m, i / 2));
        for (int i = 0; i < c.q; ++i)
            drums.push_back(Add(true, i < c.p));
        const std::string label = std::to_string(c.nDevices) + " devices, n=" + std::to_string(c.n) + " m="
                                  + std::to_string(c.m) + " q=" + std::to_string(c.q) + " p=" + std::to_string(c.p);
        EXPECT_EQ(m_pManager->AssignInstrumentsForMidi(&m_pDocument->Midi()), c.bResult) << label;
        const std::set<DevChan> melodicChannels = ChannelsOf(melodic);
        EXPECT_EQ(melodicChannels.size(), c.nMelodicChannels) << label;
        EXPECT_EQ(ChannelsOf(drums).size(), c.nDrumChannels) << label;
        for (const DevChan& channel : melodicChannels) {
            EXPECT_FALSE(m_pManager->IsPercussionChannel(channel.first, channel.second)) << label;
            EXPECT_NE(channel.first, 0) << label << ": the internal entry is not enabled";
        }
        // The two kinds never mix: a melodic instrument on a percussion channel would play drums,
        // and a drum elsewhere would play a melodic sound.
        for (const DevChan& channel : ChannelsOf(drums))
            EXPECT_TRUE(m_pManager->IsPercussionChannel(channel.first, channel.second)) << label;
        Stop();
    }
}

// Instruments share a channel exactly when their labels are equal.
void ExpectSharing(const std::vector<CMidiInstrument*>& instruments, const std::vector<int>& labels,
                   const std::string& label)
{
    // Each pair is compared once, in both directions of the claim: equal labels must share, and
    // different labels must not.
    for (size_t i = 0; i < instruments.size(); ++i)
        for (size_t j = i + 1; j < instruments.size(); ++j)
            EXPECT_EQ(labels[i] == labels[j], instruments[i]->IsSameDevChan(instruments[j]))
                << label << ": instruments " << i << " and " << j;
}

TEST_F(InstrumentManagerTest, TheMergeGroupsInstrumentsByStaffAndProgramAsFarAsTheChannelsAllow)
{
    test::WholeScoreBuilder whole;
    whole.AddPart(3, 2);
    CScore& score = whole.Finish();
    CSystemManager* pGrid = score.GetParts()[0]->GetSystemManager();
    // nGroup is the expected result, not input: members with the same number must end up on one
    // channel.
    struct Member
    {
        int nStaff;
        int nProgram;
        int nTransposition;
        int nGroup;
    };
    struct Case
    {
        const char* pszName;
        int nLocked; // locked instruments with notes, each on a channel of its own
        std::vector<Member> members;
        bool bResult;
    };
    // One device has 15 melodic channels, so 10 locked instruments leave 5 free and 13 leave 2.
    // The cases go from the finest grouping to the coarsest. G3 and G4 differ only in the
    // transposition of the second member, and the shared program still puts it with the first in
    // both.
    const Case cases[] = {
        // 5 free channels. G0: same staff and program share.
        {"G0",
         10,
         {{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 2, 0, 1}, {0, 2, 0, 1}, {1, 3, 0, 2}, {1, 3, 0, 2}, {2, 4, 0, 3}},
         true},
        // 6 staff-program pairs; 2 programs, so staves fold by 2: the first and the third share.
        {"G1", 10, {{0, 1, 0, 0}, {0, 2, 0, 1}, {1, 1, 0, 2}, {1, 2, 0, 3}, {2, 1, 0, 0}, {2, 2, 0, 1}}, true},
        // 6 programs: each staff shares one channel.
        {"G2", 10, {{0, 1, 0, 0}, {0, 2, 0, 0}, {0, 3, 0, 0}, {1, 4, 0, 1}, {1, 5, 0, 1}, {2, 6, 0, 2}}, true},
        // 2 free channels for 3 staves: program and transposition decide.
        {"G3", 13, {{0, 1, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 1}}, true},
        {"G4", 13, {{0, 1, 0, 0}, {1, 1, 5, 0}, {2, 2, 0, 1}}, true},
        // Nothing fits: the staff-program grouping runs out of channels.
        {"none", 13, {{0, 1, 0, 0}, {1, 2, 0, 1}, {2, 3, 0, 2}}, false},
    };
    for (const Case& c : cases) {
        Start(1);
        std::vector<uint8_t> lockedChannels;
        // Channel 9 is left out because it plays percussion. Ten locked channels are therefore 0
        // to 8 and 10, and thirteen are 0 to 8 and 10 to 13, which leaves 14 and 15.
        for (uint8_t nChannel = 0; lockedChannels.size() < size_t(c.nLocked); ++nChannel)
            if (nChannel != 9)
                lockedChannels.push_back(nChannel);
        for (uint8_t nChannel : lockedChannels)
            AddLocked(nChannel);
        // Fill up to more instruments with notes than channels, so that the merge runs.
        std::vector<CMidiInstrument*> members;
        std::vector<int> groups;
        for (const Member& member : c.members) {
            CMidiInstrument* p = Add(false, true, member.nProgram);
            p->SetCorrespondingScoreStaff(pGrid->GetStaffRef(member.nStaff), 0);
            p->SetTransposition(member.nTransposition);
            // Device 7 and channel 77 lie outside what the manager can assign here, so an
            // instrument that was passed over shows by still having them.
            p->SetDevice(7);
            p->SetChannel(77);
            members.push_back(p);
            groups.push_back(member.nGroup);
        }
        // The smallest cases give 10 + 6 = 16 and 13 + 3 = 16, just above the 15 channels. With
        // fewer, each instrument would get its own channel and no grouping would be tested.
        ASSERT_GT(c.nLocked + int(c.members.size()), 15) << c.pszName;
        // Has no notes, so it takes no part in the grouping and must not land on a channel that
        // the members use.
        CMidiInstrument* pQuiet = Add(false, false, 9);
        EXPECT_EQ(m_pManager->AssignInstrumentsForMidi(&m_pDocument->Midi()), c.bResult) << c.pszName;
        if (c.bResult) {
            ExpectSharing(members, groups, c.pszName);
            for (const CMidiInstrument* p : members) {
                EXPECT_EQ(p->GetDevice(), 1) << c.pszName;
                EXPECT_EQ(std::count(lockedChannels.begin(), lockedChannels.end(), p->GetChannel()), 0)
                    << c.pszName << ": a locked channel";
            }
            EXPECT_EQ(ChannelsOf(members).count({pQuiet->GetDevice(), pQuiet->GetChannel()}), 0u)
                << c.pszName << ": the instrument without notes takes the channel after them";
        } else {
            // Three staff-program pairs meet two free channels, so the first two are served and
            // the third keeps channel 77.
            EXPECT_EQ(members.back()->GetChannel(), 77) << "the instrument past the last channel keeps its own";
        }
        // The staves belong to the score outside the loop, while Stop destroys the document with
        // its instruments, so the links are cut before that.
        for (CMidiInstrument* p : members)
            p->SetCorrespondingScoreStaff(nullptr, -1);
        Stop();
    }
}

TEST_F(InstrumentManagerTest, LockedInstrumentsKeepTheirChannelsForThemselves)
{
    // The locked instrument counts too. The first round has 1 + 5 = 6 melodic instruments, few
    // enough for a channel each. The second has 1 + 15 = 16, of which 14 have notes, and 14 + 1
    // just fits the 15 channels.
    for (const bool bWithNotes : {false, true}) {
        Start(1);
        CMidiInstrument* pLocked = AddLocked(0);
        CMidiInstrument* pLockedDrum = AddLocked(9, true);
        // Normal: 6 instruments; WithNotes: 16, of which 13 with notes.
        std::vector<CMidiInstrument*> others;
        for (int i = 0; i < (bWithNotes ? 15 : 5); ++i)
            others.push_back(Add(false, !bWithNotes || i < 13));
        CMidiInstrument* pDrum = Add(true, true);
        EXPECT_TRUE(m_pManager->AssignInstrumentsForMidi(&m_pDocument->Midi()));
        EXPECT_EQ(pLocked->GetChannel(), 0);
        EXPECT_EQ(pLockedDrum->GetChannel(), 9);
        for (const CMidiInstrument* p : others)
            EXPECT_NE(p->GetChannel(), 0) << (bWithNotes ? "WithNotes" : "Normal");
        // In the second round the 13 unlocked instruments with notes have a channel each and the
        // two without share one more, which makes 14.
        EXPECT_EQ(ChannelsOf(others).size(), bWithNotes ? 14u : 5u);
        // Two drums for the one percussion channel: the merge puts them on the locked one's.
        EXPECT_EQ(DevChan(pDrum->GetDevice(), pDrum->GetChannel()), DevChan(1, 9));
        Stop();
    }
}

// Realising takes a channel and releasing gives it back, and both are counted. The channel's
// program shows the state: it reads kFreeProgram once nobody holds the channel.
TEST_F(InstrumentManagerTest, RealisedInstrumentsHoldTheirChannelUntilTheLastLetsGo)
{
    Start(1);
    CMidiInstrument* pA = Add(false, true, 20);
    CMidiInstrument* pDrum = Add(true, true);
    CMidiInstrument* pB = AddLocked(4);
    CMidiInstrument* pC = AddLocked(4);
    // A null instrument is refused with false and not dereferenced.
    EXPECT_FALSE(m_pManager->RealizeInstrument(nullptr));

    ASSERT_TRUE(m_pManager->RealizeInstrument(pA));
    EXPECT_EQ(DevChan(pA->GetDevice(), pA->GetChannel()), DevChan(1, 0)) << "the first free melodic channel";
    EXPECT_EQ(Program(1, 0), 20);
    // The second call for the same instrument raises its hold to two, so the single release that
    // follows must not free the channel.
    m_pManager->RealizeInstrument(pA);
    m_pManager->UnrealizeInstrument(pA);
    EXPECT_TRUE(m_pManager->IsInstrumentRealized(pA));
    EXPECT_EQ(Program(1, 0), 20) << "realised twice, released once";
    m_pManager->UnrealizeInstrument(pA);
    EXPECT_FALSE(m_pManager->IsInstrumentRealized(pA));
    EXPECT_EQ(Program(1, 0), CMidiInstrumentManager::kFreeProgram);
    m_pManager->UnrealizeInstrument(pA); // nothing

    m_pManager->RealizeInstrument(pDrum);
    EXPECT_EQ(DevChan(pDrum->GetDevice(), pDrum->GetChannel()), DevChan(1, 9));

    // Two instruments on one channel: the channel stays taken while one holds it.
    m_pManager->RealizeInstrument(pB);
    m_pManager->RealizeInstrument(pC);
    EXPECT_EQ(Program(1, 4), 104);
    m_pManager->UnrealizeInstrument(pB);
    EXPECT_NE(Program(1, 4), CMidiInstrumentManager::kFreeProgram);
    // pB was released above while pC still holds the channel, so the new pan reaches the channel
    // but pB keeps its 64.
    pC->SetPan(20);
    EXPECT_EQ(pB->GetPan(), 64) << "only realised instruments read the channel back";
    m_pManager->UnrealizeInstrument(pC);
    EXPECT_EQ(Program(1, 4), CMidiInstrumentManager::kFreeProgram);

    // Without a free channel of its kind an instrument is realised on device 0, channel 0.
    std::vector<CMidiInstrument*> many;
    // All 15 melodic channels are free again at this point, so the first 15 instruments fill them
    // and the sixteenth finds none. The percussion channel does not count, as these are melodic.
    for (int i = 0; i < 16; ++i) {
        many.push_back(Add(false, true));
        m_pManager->RealizeInstrument(many.back());
    }
    EXPECT_EQ(DevChan(many.back()->GetDevice(), many.back()->GetChannel()), DevChan(0, 0));
    for (CMidiInstrument* p : many)
        m_pManager->UnrealizeInstrument(p);
    m_pManager->UnrealizeInstrument(pDrum);
}

TEST_F(InstrumentManagerTest, DefaultDeviceColoursAndPorts)
{
    Start(4);
    struct Mask
    {
        uint32_t dwMask;
        int nDefault;
        int nMelodic;
        int nPercussion;
    };
    // Bit n of a mask stands for device n, and the default is the lowest one set. 0b10100 enables
    // devices 2 and 4, hence default 2, 30 melodic and 2 percussion channels; an empty mask gives
    // -1. The last mask stays in force for the drum check below.
    const Mask masks[] = {{0b10100, 2, 30, 2}, {0, -1, 0, 0}, {0b1, 0, 15, 1}, {0b11110, 1, 60, 4}};
    for (const Mask& m : masks) {
        m_pManager->SetDeviceMask(m.dwMask);
        EXPECT_EQ(m_pManager->GetDeviceMask(), m.dwMask);
        EXPECT_EQ(m_pManager->GetDefaultDevice(), m.nDefault) << m.dwMask;
        int nMelodic = -1, nPercussion = -1;
        m_pManager->GetPorts(nMelodic, nPercussion);
        EXPECT_EQ(nMelodic, m.nMelodic) << m.dwMask;
        EXPECT_EQ(nPercussion, m.nPercussion) << m.dwMask;
    }
    int nDevice = -1;
    uint8_t nChannel = 0;
    EXPECT_TRUE(m_pManager->GetDefaultDrumDeviceAndChannel(nDevice, nChannel));
    EXPECT_EQ(DevChan(nDevice, nChannel), DevChan(1, 9));

    const uint32_t colours[16] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x0080FF,
                                  0x808080, 0x000080, 0x008000, 0x800000, 0x808000, 0x800080, 0x008080, 0xC0C0C0};
    // Runs past the end of the table to show the wrap: 16 gives the first colour again and 17 the
    // second.
    for (int nColourChannel = 0; nColourChannel <= 17; ++nColourChannel)
        EXPECT_EQ(CMidiInstrumentManager::GetChannelColor(nColourChannel), colours[nColourChannel % 16])
            << nColourChannel;
}

TEST_F(InstrumentManagerTest, MovingARealisedInstrumentMovesWhatTheCoreHoldsAndSilencesIt)
{
    Start(2);
    CMidiInstrument* p = AddLocked(3);
    struct Bad
    {
        CMidiInstrument* pInstrument;
        int nDevice;
        int nChannel;
    };
    // With two fake devices the valid numbers are 0 to 2, and channels run from 0 to 15, so the
    // entries step just outside each limit. A refused move must leave the instrument where it was.
    const Bad bad[] = {{nullptr, 1, 0}, {p, -1, 0}, {p, 3, 0}, {p, 1, 16}, {p, 1, -1}};
    for (const Bad& b : bad) {
        EXPECT_FALSE(m_pManager->ChangeInstrumentDevChan(b.pInstrument, b.nDevice, b.nChannel))
            << b.nDevice << "/" << b.nChannel;
        EXPECT_EQ(DevChan(p->GetDevice(), p->GetChannel()), DevChan(1, 3));
    }

    m_pManager->RealizeInstrument(p);
    const HCIRCBUFFER16 hBuffer = AllocCircularBuffer16(64);
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, hBuffer, 0, 0b110);
    // The buffered event is for device 1, and its lowest byte, 93, carries channel 3. After the
    // move it comes out on device 2 with 99, that is channel 9, and the other two bytes unchanged.
    const TimerEvent16 note{100, 0x01643C93, 0, 0, 0};
    PutEvent16(hBuffer, &note);
    // Created after the instrument was realised, so the first message it holds comes from the
    // move.
    test::RecordingMidiEngine engine;
    m_pFake->TakeArrivals();

    ASSERT_TRUE(m_pManager->ChangeInstrumentDevChan(p, 2, 9));
    EXPECT_EQ(DevChan(p->GetDevice(), p->GetChannel()), DevChan(2, 9));
    EXPECT_TRUE(p->GetPercussion()) << "channel 9 of device 2 plays percussion";
    const std::vector<uint32_t>& sent = engine.GetSentMessages();
    ASSERT_GE(sent.size(), 2u);
    // The order matters: the notes are silenced on the old channel before the new one is set up,
    // otherwise a sounding note would be left behind where its instrument no longer plays.
    EXPECT_EQ(sent.front(), MakeMidiWord(1, 0xB3, 123, 0)) << "all notes off where it was";
    EXPECT_EQ(sent[1], MakeMidiWord(2, 0xB9, 121, 0)) << "then its state where it is";
    // Time 200 lies past the note's time of 100, so this call plays it.
    GoToTime16(200, nullptr, hBuffer, 0);
    EXPECT_EQ(m_pFake->TakeMessages(), (std::vector<std::string>{"2:643C99"})) << "the buffered note follows it";

    // An instrument that is not realised only changes its channel.
    CMidiInstrument* pQuiet = Add(false, true);
    engine.ClearSentMessages();
    EXPECT_TRUE(m_pManager->ChangeInstrumentDevChan(pQuiet, 1, 5));
    EXPECT_TRUE(engine.GetSentMessages().empty());
    EXPECT_FALSE(pQuiet->GetPercussion());
    m_pManager->UnrealizeInstrument(p);
    FreeCircularBuffer16(hBuffer);
}

TEST_F(InstrumentManagerTest, WithoutAnEnabledDeviceLockedInstrumentsKeepNoDevice)
{
    Start(1);
    CMidiInstrument* pLocked = AddLocked(3);
    pLocked->SetChannel(20);
    m_pManager->SetDeviceMask(0);
    // This query also corrects the instruments it returns: with no device enabled the locked one
    // loses device 1 and gets -1. Its channel stays at 20, since there is no device to pick
    // another from.
    const CMidiInstrumentManager::ChannelInstruments locked =
        m_pManager->GetLockedInstruments(&m_pDocument->Midi(), false);
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_EQ(locked.begin()->first, DevChan(-1, 20));
    EXPECT_EQ(pLocked->GetDevice(), -1);
    EXPECT_FALSE(m_pManager->AssignInstrumentsForMidi(&m_pDocument->Midi())) << "no channel to merge onto";
    m_pManager->RealizeMidiInstruments(&m_pDocument->Midi());
    EXPECT_EQ(DevChan(pLocked->GetDevice(), pLocked->GetChannel()), DevChan(0, 0)) << "realised where nothing sounds";
    m_pManager->UnrealizeMidiInstruments(&m_pDocument->Midi());

    // With a device again, a locked instrument off the mask moves onto the first enabled one,
    // and a channel above 15 becomes the first of its kind.
    m_pManager->SetDeviceMask(0b10);
    // Both values are out of range for the mask, and one call repairs them together: device 5
    // becomes 1 and channel 20 becomes 0.
    pLocked->SetDevice(5);
    pLocked->SetChannel(20);
    m_pManager->GetLockedInstruments(&m_pDocument->Midi(), false);
    EXPECT_EQ(DevChan(pLocked->GetDevice(), pLocked->GetChannel()), DevChan(1, 0));
}

TEST_F(InstrumentManagerTest, ChangesOnAChannelReachItsPartnersAndTheConsole)
{
    Start(1);
    CMidiInstrument* pFirst = AddLocked(2);
    CMidiInstrument* pSecond = AddLocked(2);
    m_pManager->RealizeInstrument(pFirst);
    m_pManager->RealizeInstrument(pSecond);
    pFirst->SetVolume(80);
    pFirst->SetPan(10);
    pFirst->SetTransposition(3);
    pFirst->SetCurrentInstrument(33);
    EXPECT_EQ(pSecond->GetVolume(), 80);
    EXPECT_EQ(pSecond->GetPan(), 10);
    EXPECT_EQ(pSecond->GetTransposition(), 3);
    EXPECT_EQ(pSecond->GetCurrentInstrument(), 33);
    // Volume, pan, transposition and program give one hint each, in the order they were set.
    // Passing a change on to the partner adds no second hint, or there would be eight.
    EXPECT_EQ(m_host.hints, (std::vector<int64_t>{15, 16, 17, 18}));
    m_pManager->UnrealizeInstrument(pFirst);
    m_pManager->UnrealizeInstrument(pSecond);

    m_host.hints.clear();
    pFirst->SetVolume(70);
    EXPECT_TRUE(m_host.hints.empty()) << "an instrument that is not realised tells nobody";
    // Unlike the volume, a program change is reported even though nothing is realised any more.
    pFirst->SetCurrentInstrument(34);
    EXPECT_EQ(m_host.hints, (std::vector<int64_t>{18})) << "a program change reassigns and tells the console";

    std::vector<CMidiOutDev> devices = CMidiOutDev::EnumerateDevices();
    // Entry 0 is the internal device, so index 1 is the fake one. Bit 3 alone makes channel 3 its
    // percussion channel and takes that role away from channel 9.
    devices[1].m_soundSets[0].dwPercussionMask = 1u << 3;
    EXPECT_TRUE(m_pManager->OpenDevices(devices, 0b10));
    // Opening devices recalculates the time positions first and reopens the console after that;
    // the earlier steps of the test left no calls here.
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"time positions", "reopen console"}));
    EXPECT_TRUE(m_pManager->IsPercussionChannel(1, 3));
    EXPECT_FALSE(m_pManager->IsPercussionChannel(1, 9));
}

} // namespace
} // namespace vq
