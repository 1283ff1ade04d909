// The instrument manager on device lists the fake timer devices give: each device has 15 melodic
// channels and percussion on channel 9 (index 9 of its default sound set).

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiState.h"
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
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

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
    void Start(uint32_t nDevices)
    {
        m_pDocument = std::make_unique<test::MidiTestDocument>();
        m_pFake = std::make_unique<test::FakeMidiDevice>(nDevices);
        m_pPrevious = CMidiInstrumentManager::m_pInstance;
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
    void Stop()
    {
        if (!m_pManager)
            return;
        SetPlaybackHost(nullptr);
        m_pManager.reset();
        CMidiInstrumentManager::m_pInstance = m_pPrevious;
        CMidiTimerDll::DisableSound();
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
        p->IncUsageCount();
        if (bNotes)
            p->IncNoteUsageCount();
        return p;
    }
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
        int n, m, q, p;
        size_t nMelodicChannels;
        size_t nDrumChannels;
        bool bResult;
    };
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
        for (const DevChan& channel : ChannelsOf(drums))
            EXPECT_TRUE(m_pManager->IsPercussionChannel(channel.first, channel.second)) << label;
        Stop();
    }
}

} // namespace
} // namespace vq
