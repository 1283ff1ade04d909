// The audio component wrapper and its unit wrapper over the registry, on the tests' fake
// components: finding by index, counting, flags, instantiation at once and asynchronously, and the
// exact log line of every failure.

#include "Mac/MacOthers/System/MacAudioComponent.h"
#include "Mac/MacOthers/System/AudioUnit.h"
#include "Support/FakeAudioComponents.h"
#include "Support/MessageCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using namespace vq;
using vq::test::ScopedMessageCapture;
namespace fake = vq::test;

namespace {

class MacAudioComponentTest : public ::testing::Test
{
protected:
    // Looks a component up by subtype and test manufacturer alone. The leading zero is the index
    // of the match; a zero type or subtype matches any, and a zero mask compares no flags.
    static CMacAudioComponent Fake(uint32_t nSubType)
    {
        return CMacAudioComponent(0, 0, nSubType, fake::kTestManufacturer, 0, 0);
    }

    // Lives as long as the fixture, and the framework builds a new fixture for each test, so
    // records made by one test do not reach the next.
    fake::ScopedFakeComponents m_fakes;
};

TEST_F(MacAudioComponentTest, TheIndexThMatchIsFoundAndOnePastTheLastIsLogged)
{
    // The type narrows the count to instruments. The next count passes zero for the type, which
    // lets the effect in as well and gives 7.
    const uint32_t nInstruments =
        CMacAudioComponent::Count(kAudioUnitType_MusicDevice, 0, fake::kTestManufacturer, 0, 0);
    ASSERT_EQ(nInstruments, 6u) << "every fake instrument, not the effect";
    EXPECT_EQ(CMacAudioComponent::Count(0, 0, fake::kTestManufacturer, 0, 0), 7u);
    EXPECT_EQ(CMacAudioComponent::Count(0, 0, fake::kTestManufacturer, kAudioComponentFlag_IsV3AudioUnit,
                                        kAudioComponentFlag_IsV3AudioUnit),
              1u)
        << "the flags agree under the mask";
    struct Case
    {
        uint32_t nIndex;
        const char* pszName;
    };
    // Indexes start at 0 among the matches, so with six instruments 5 is the last valid one and 6,
    // used further down, is the first to miss.
    const Case cases[] = {
        {0, "Fake: Recording Instrument"}, {3, "Fake: V3 Instrument"}, {4, "Fake: Stubborn Instrument"}};
    for (const Case& c : cases) {
        ScopedMessageCapture log;
        const CMacAudioComponent component(c.nIndex, kAudioUnitType_MusicDevice, 0, fake::kTestManufacturer, 0, 0);
        EXPECT_EQ(component.GetName(), c.pszName) << c.nIndex;
        EXPECT_TRUE(log.Messages().isEmpty()) << c.nIndex;
    }

    ScopedMessageCapture log;
    const CMacAudioComponent none(nInstruments, kAudioUnitType_MusicDevice, 0, fake::kTestManufacturer, 0, 0);
    EXPECT_EQ(none.Get(), nullptr);
    // The line starts with the index asked for and prints the type and manufacturer codes as
    // decimal numbers. Its text is compared exactly, including the missing blank after the first
    // full stop.
    EXPECT_EQ(log.Messages(),
              QStringList{QStringLiteral("[6]Audio Component was not found.Type: 1635085685, subtype: 0, "
                                         "manufacturer: 1952805748, flagsMask: 0, flags: 0")});
    // A wrapper that found nothing answers with a zeroed description rather than with the values
    // it was searched by.
    const AudioComponentDescription description = none.GetDescription();
    EXPECT_EQ(description.componentType, 0u);
    EXPECT_EQ(description.componentFlags, 0u);
}

TEST_F(MacAudioComponentTest, TheFlagsAndTheNameComeFromTheDescription)
{
    struct Case
    {
        uint32_t nSubType;
        bool bInProcess;
        bool bV3;
        bool bAsync;
    };
    // The three answers vary independently enough to tell the flags apart: the asynchronous
    // component still loads in process, while the version-3 one does not and yet needs no
    // asynchronous creation.
    const Case cases[] = {{fake::kRecordingSubType, true, false, false},
                          {fake::kAsyncSubType, true, false, true},
                          {fake::kV3SubType, false, true, false}};
    for (const Case& c : cases) {
        const CMacAudioComponent component = Fake(c.nSubType);
        EXPECT_EQ(component.CanLoadInProcess(), c.bInProcess) << c.nSubType;
        EXPECT_EQ(component.IsV3AudioUnit(), c.bV3) << c.nSubType;
        EXPECT_EQ(component.RequiresAsyncCreation(), c.bAsync) << c.nSubType;
        EXPECT_EQ(component.GetSubType(), c.nSubType);
        EXPECT_EQ(component.GetManufacturer(), fake::kTestManufacturer);
    }

    ScopedMessageCapture log;
    // A failed name lookup gives an empty string and one log line, so callers get no other sign of
    // the error.
    EXPECT_EQ(Fake(fake::kNamelessSubType).GetName(), "");
    EXPECT_EQ(log.Messages(),
              QStringList{QStringLiteral("AudioComponentCopyName() has failed for type-1635085685, "
                                         "subtype-1718513518, manufacturer1952805748. Error code: [-4]")});
}

TEST_F(MacAudioComponentTest, AWrapperAroundNoInstanceFailsEveryCallAndLogs)
{
    CAudioUnit none(nullptr);
    // This unit has a live instance, so when it is connected to the empty wrapper the failure can
    // come only from the empty one.
    const std::unique_ptr<CAudioUnit> pOther = Fake(fake::kRecordingSubType).CreateUnit();
    ASSERT_NE(pOther->GetInstance(), nullptr);
    // Each failure message includes the component's name. Looking that name up fails first for a
    // wrapper without an instance, so this line precedes the message of the call itself, and its
    // type, subtype and manufacturer are all 0.
    const QString copyName =
        QStringLiteral("AudioComponentCopyName() has failed for type-0, subtype-0, manufacturer0. Error code: [-50]");
    struct Case
    {
        const char* pszCall;
        std::function<bool()> call;
    };
    const Case cases[] = {
        {"SendMidiEvent() has failed for ", [&] { return none.SendMidiEvent(0x90, 60, 64); }},
        {"AudioUnitInitialize() has failed for ", [&] { return none.Initialize(); }},
        {"AudioOutputUnitStart() has failed for ", [&] { return none.Start(); }},
        {"AudioOutputUnitStop() has failed for ", [&] { return none.Stop(); }},
        {"AudioUnitSetProperty() has failed for ", [&] { return pOther->Connect(none, 0, 0); }},
        {"AudioUnitAddRenderNotify() has failed for ", [&] { return none.AddRenderNotify(nullptr, nullptr); }},
        {"AudioUnitSetParameter() has failed for ", [&] { return none.SetOutputVolume(1.0f); }},
    };
    for (const Case& c : cases) {
        // A new capture for each call keeps the expected list at exactly two lines, and their
        // order is part of the check.
        ScopedMessageCapture log;
        EXPECT_FALSE(c.call()) << c.pszCall;
        EXPECT_EQ(log.Messages(), (QStringList{copyName, QString::fromUtf8(c.pszCall) + ". Error code: [-50]"}))
            << c.pszCall;
    }
    ScopedMessageCapture log;
    none.Dispose();
    EXPECT_TRUE(log.Messages().isEmpty()) << "nothing to dispose";
}

TEST_F(MacAudioComponentTest, APropertyReadAnswersTheSizeOrZeroWithTheBlankSeparator)
{
    // Both units are made before the capture starts, so only the property reads can add to the
    // log.
    const std::unique_ptr<CAudioUnit> pUnit = Fake(fake::kRecordingSubType).CreateUnit();
    const std::unique_ptr<CAudioUnit> pV3 = Fake(fake::kV3SubType).CreateUnit();
    ScopedMessageCapture log;
    // A null buffer with size 0 asks just for the size of the property, and that size is the
    // return value.
    EXPECT_EQ(pUnit->_GetProperty(kAudioUnitProperty_MakeConnection, nullptr, 0, kAudioUnitScope_Input, 0),
              sizeof(AudioUnitConnection));
    EXPECT_EQ(pV3->_GetProperty(kAudioUnitProperty_RequestViewController, nullptr, 0, kAudioUnitScope_Global, 0),
              sizeof(void*));
    EXPECT_TRUE(log.Messages().isEmpty());
    // Failure is reported as size 0 plus a log line. Unlike the other messages, this one has only
    // a blank, not a full stop, between the name and the error code.
    EXPECT_EQ(pUnit->_GetProperty(kAudioUnitProperty_CocoaUI, nullptr, 0, kAudioUnitScope_Global, 0), 0u);
    EXPECT_EQ(log.Messages(),
              QStringList{QStringLiteral(
                  "AudioUnitGetProperty() has failed for Fake: Recording Instrument Error code: [-10879]")});

    // A connection made is read back whole.
    ASSERT_TRUE(pV3->Connect(*pUnit, 0, 0));
    // The connection is stored on the unit that receives the audio. Connecting pV3 to pUnit is
    // therefore read back from the input scope of pUnit, with pV3's instance as the source.
    AudioUnitConnection connection{};
    EXPECT_EQ(pUnit->_GetProperty(kAudioUnitProperty_MakeConnection, &connection, sizeof(connection),
                                  kAudioUnitScope_Input, 0),
              sizeof(connection));
    EXPECT_EQ(connection.sourceAudioUnit, pV3->GetInstance());
}

TEST_F(MacAudioComponentTest, AsynchronousCreationChoosesWhereToLoadAndCallsBackOnce)
{
    struct Case
    {
        uint32_t nSubType;
        uint32_t nOption;
        bool bMade;
    };
    // A version-3 unit that cannot load in process loads out of process; all others in process.
    const Case cases[] = {{fake::kRecordingSubType, kAudioComponentInstantiation_LoadInProcess, true},
                          {fake::kAsyncSubType, kAudioComponentInstantiation_LoadInProcess, true},
                          {fake::kV3SubType, kAudioComponentInstantiation_LoadOutOfProcess, true},
                          {fake::kFailingSubType, kAudioComponentInstantiation_LoadInProcess, false}};
    for (const Case& c : cases) {
        ScopedMessageCapture log;
        // The record grows across the cases, so the count before the call is kept to show that
        // exactly one instantiation was added.
        const std::size_t nBefore = m_fakes.Record().Options().size();
        // Atomic because the callback may run on another thread. It also holds references to these
        // locals, so the wait below must finish before the iteration ends and they go out of
        // scope.
        std::atomic<int> nCalls{0};
        std::atomic<bool> bHadInstance{false};
        // The wrapper made by Fake is a temporary that dies at the end of this statement, possibly
        // before the callback runs.
        Fake(c.nSubType).CreateUnitAsync([&](std::unique_ptr<CAudioUnit>& pUnit) {
            ++nCalls;
            // A null wrapper and a wrapper without an instance both count as not made, so the test
            // does not fix which one a failure delivers.
            bHadInstance = pUnit != nullptr && pUnit->GetInstance() != nullptr;
        });
        CAudioComponentRegistry::Get().WaitForInstantiations();
        EXPECT_EQ(nCalls.load(), 1) << c.nSubType;
        EXPECT_EQ(bHadInstance.load(), c.bMade) << c.nSubType;
        const std::vector<uint32_t> options = m_fakes.Record().Options();
        ASSERT_EQ(options.size(), nBefore + 1);
        EXPECT_EQ(options.back(), c.nOption) << c.nSubType;
        if (!c.bMade) {
            EXPECT_EQ(log.Messages(),
                      QStringList{QStringLiteral("AudioComponentInstantiate() has failed. Error code: [-10875]")});
        }
    }

    // Made at once, the component that needs asynchronous creation fails.
    ScopedMessageCapture log;
    // Even on failure CreateUnit returns a wrapper that can be called; only the instance inside it
    // is null.
    EXPECT_EQ(Fake(fake::kAsyncSubType).CreateUnit()->GetInstance(), nullptr);
    EXPECT_EQ(log.Messages(),
              QStringList{QStringLiteral(
                  "AudioComponentInstanceNew() has failed for Fake: Async Instrument. Error code: [-10875]")});
}

// Collects the action flags of each notification in the order they arrive; its address is passed
// as the callback's reference pointer.
struct Notified
{
    std::vector<uint32_t> flags;
};

// Copies the flags at the moment of the call, because the same variable takes on different values
// before and after rendering.
OSStatus Notify(void* pRefCon, AudioUnitRenderActionFlags* pFlags, const AudioTimeStamp*, uint32_t, uint32_t,
                AudioBufferList*)
{
    static_cast<Notified*>(pRefCon)->flags.push_back(*pFlags);
    return noErr;
}

TEST_F(MacAudioComponentTest, RenderNotificationsHearEveryCycleBeforeAndAfterUntilRemoved)
{
    const std::unique_ptr<CAudioUnit> pUnit = Fake(fake::kRecordingSubType).CreateUnit();
    Notified notified;
    ASSERT_TRUE(pUnit->AddRenderNotify(&Notify, &notified));
    // Filled with ones so that the silence written by the render shows: the last sample must read
    // 0 afterwards.
    float samples[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // One buffer of two interleaved channels: 4 frames times 2 channels make the 8 floats, which
    // is the frame count passed to Render.
    AudioBufferList list{1, {{2, sizeof(samples), samples}}};
    AudioUnitRenderActionFlags nFlags = 0;
    pUnit->GetInstance()->Render(&nFlags, nullptr, 0, 4, &list);
    // The fake renders silence, which the cycle after tells.
    EXPECT_EQ(notified.flags,
              (std::vector<uint32_t>{kAudioUnitRenderAction_PreRender,
                                     kAudioUnitRenderAction_PostRender | kAudioUnitRenderAction_OutputIsSilence}));
    EXPECT_EQ(samples[7], 0.0f);
    // Removal names the same function and pointer as the registration. The render after it must
    // add nothing, so the count stays at 2.
    ASSERT_TRUE(pUnit->RemoveRenderNotify(&Notify, &notified));
    pUnit->GetInstance()->Render(&nFlags, nullptr, 0, 4, &list);
    EXPECT_EQ(notified.flags.size(), 2u);

    ScopedMessageCapture log;
    // The pair is no longer registered, so removing it a second time fails and is logged.
    EXPECT_FALSE(pUnit->RemoveRenderNotify(&Notify, &notified));
    EXPECT_EQ(log.Messages(),
              QStringList{QStringLiteral(
                  "AudioUnitRemoveRenderNotify() has failed for Fake: Recording Instrument. Error code: [-50]")});
}

} // namespace
