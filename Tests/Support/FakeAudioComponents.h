/*
 * Registers seven fakes, each with a factory that holds the shared record and a Kind. When the
 * registry calls a factory, it logs the options, then either fails or makes a FakeInstrument,
 * which logs its MIDI events in the same record. Tests read that record through the scope object,
 * whose destructor unregisters the components. Calls may come from several threads, so the record
 * has its own mutex. The editor maker stands apart: it is one static for the whole program and is
 * not reset when the scope ends.
 */
#pragma once
// Audio components of the tests, registered in the program's registry while a ScopedFakeComponents
// lives: a recording instrument, one whose instantiation fails, one that can only be made
// asynchronously, a version-3 one that loads only out of process and hands out the editor a test gives it, one
// that will not initialise, an effect and one without a name. Each instance tells the shared
// record what it was asked.

#include "Mac/MacOthers/System/AudioComponentRegistry.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vq::test {

constexpr uint32_t kTestManufacturer = FourCharCode("test");
constexpr uint32_t kRecordingSubType = FourCharCode("frec");
constexpr uint32_t kFailingSubType = FourCharCode("ffai");
constexpr uint32_t kAsyncSubType = FourCharCode("fasy");
// The trailing space pads the code to the four characters it needs.
constexpr uint32_t kV3SubType = FourCharCode("fv3 ");
constexpr uint32_t kStubbornSubType = FourCharCode("fstb");
constexpr uint32_t kEffectSubType = FourCharCode("feff");
constexpr uint32_t kNamelessSubType = FourCharCode("fnon");
// What a failing fake answers.
constexpr OSStatus kFakeFailure = -10875;

struct FakeUnitRecord
{
    // Guards the fields below. Events() and Options() take it themselves, so a caller must not
    // already hold it; code that reads a field directly has to lock it.
    std::mutex mutex;
    // Status and two data bytes: MIDIEvent(0x90, 60, 100, 0) is kept as {0x90, 60, 100}, without
    // its fourth argument.
    std::vector<std::array<uint32_t, 3>> events;
    // One entry for each attempt, failed ones too, so it can be longer than nInstances.
    std::vector<uint32_t> options;
    // Counts instances made; destroying one does not lower it.
    int nInstances = 0;

    // Returns a copy, so a test can walk it while more events arrive. The log is not emptied, and
    // a later call gives the earlier events again.
    std::vector<std::array<uint32_t, 3>> Events()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    std::vector<uint32_t> Options()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return options;
    }
};

class FakeInstrument : public ComponentInstanceRecord
{
public:
    FakeInstrument(OpaqueAudioComponent* pComponent, std::shared_ptr<FakeUnitRecord> pRecord, bool bInitialises,
                   bool bViewProvider)
        : ComponentInstanceRecord(pComponent), m_pRecord(std::move(pRecord)), m_bInitialises(bInitialises),
          m_bViewProvider(bViewProvider)
    {}

    OSStatus MIDIEvent(uint32_t nStatus, uint32_t nData1, uint32_t nData2, uint32_t) override
    {
        std::lock_guard<std::mutex> lock(m_pRecord->mutex);
        m_pRecord->events.push_back({nStatus, nData1, nData2});
        return noErr;
    }
    // A version-3 unit hands out its view controller through property 56.
    OSStatus GetProperty(AudioUnitPropertyID nId, AudioUnitScope nScope, AudioUnitElement nElement, void* pData,
                         uint32_t* pSize) override
    {
        if (nId != kAudioUnitProperty_RequestViewController || !m_bViewProvider)
            return ComponentInstanceRecord::GetProperty(nId, nScope, nElement, pData, pSize);
        // Answers the size alone: pData is left untouched even when given.
        if (pSize == nullptr)
            return kAudio_ParamError;
        *pSize = sizeof(void*);
        return noErr;
    }

    // Asked for its view controller, it hands over what the editor maker makes, at once.
    OSStatus SetProperty(AudioUnitPropertyID nId, AudioUnitScope nScope, AudioUnitElement nElement, const void* pData,
                         uint32_t nSize) override
    {
        if (nId != kAudioUnitProperty_RequestViewController || !m_bViewProvider)
            return ComponentInstanceRecord::SetProperty(nId, nScope, nElement, pData, nSize);
        // The size must match exactly, since pData is read as a request just below.
        if (pData == nullptr || nSize != sizeof(AUViewControllerRequest))
            return kAudio_ParamError;
        // The completion runs before SetProperty returns, on the caller's thread. The maker is
        // looked up at this moment, so one set after the instance was made still counts; without
        // one the completion gets null. No pointer to the widget is kept here.
        static_cast<const AUViewControllerRequest*>(pData)->completion(FakeEditorMaker() ? FakeEditorMaker()()
                                                                                         : nullptr);
        return noErr;
    }

    // What the version-3 fake hands out as its editor; none makes no editor (see FakeAudioEditor.h).
    static std::function<QWidget*()>& FakeEditorMaker()
    {
        static std::function<QWidget*()> maker;
        return maker;
    }

protected:
    OSStatus OnInitialize() override { return m_bInitialises ? noErr : kFakeFailure; }
    // The stubborn fake refuses this as well as initialising.
    OSStatus OnUninitialize() override { return m_bInitialises ? noErr : kFakeFailure; }

private:
    // Shared, so an instance that outlives ScopedFakeComponents can still log.
    std::shared_ptr<FakeUnitRecord> m_pRecord;
    bool m_bInitialises;
    bool m_bViewProvider;
};

class ScopedFakeComponents
{
public:
    ScopedFakeComponents()
    {
        Add(kAudioUnitType_MusicDevice, kRecordingSubType, kAudioComponentFlag_CanLoadInProcess,
            "Fake: Recording Instrument", Kind::Plain);
        Add(kAudioUnitType_MusicDevice, kFailingSubType, kAudioComponentFlag_CanLoadInProcess,
            "Fake: Failing Instrument", Kind::Failing);
        Add(kAudioUnitType_MusicDevice, kAsyncSubType,
            kAudioComponentFlag_CanLoadInProcess | kAudioComponentFlag_RequiresAsyncInstantiation,
            "Fake: Async Instrument", Kind::AsyncOnly);
        Add(kAudioUnitType_MusicDevice, kV3SubType, kAudioComponentFlag_IsV3AudioUnit, "Fake: V3 Instrument",
            Kind::ViewProvider);
        Add(kAudioUnitType_MusicDevice, kStubbornSubType, kAudioComponentFlag_CanLoadInProcess,
            "Fake: Stubborn Instrument", Kind::Stubborn);
        // The one fake that is not a music device: a search by that type should pass it over.
        Add(kAudioUnitType_Effect, kEffectSubType, kAudioComponentFlag_CanLoadInProcess, "Fake: Effect", Kind::Plain);
        Add(kAudioUnitType_MusicDevice, kNamelessSubType, kAudioComponentFlag_CanLoadInProcess, std::nullopt,
            Kind::Plain);
    }
    ~ScopedFakeComponents()
    {
        for (OpaqueAudioComponent* pComponent : m_components)
            CAudioComponentRegistry::Get().Unregister(pComponent);
    }
    ScopedFakeComponents(const ScopedFakeComponents&) = delete;
    ScopedFakeComponents& operator=(const ScopedFakeComponents&) = delete;

    // Shared by every instance of the fakes.
    FakeUnitRecord& Record() { return *m_pRecord; }

private:
    enum class Kind
    {
        Plain,
        Failing,
        AsyncOnly,
        ViewProvider,
        Stubborn,
    };

    void Add(uint32_t nType, uint32_t nSubType, uint32_t nFlags, std::optional<std::string> name, Kind kind)
    {
        // A local copy lets the factory capture the record rather than this, so it stays valid for
        // as long as the factory does.
        std::shared_ptr<FakeUnitRecord> pRecord = m_pRecord;
        m_components.push_back(CAudioComponentRegistry::Get().Register(
            {nType, nSubType, kTestManufacturer, nFlags, 0}, std::move(name),
            [pRecord, kind](OpaqueAudioComponent* pComponent, uint32_t nOptions,
                            std::unique_ptr<ComponentInstanceRecord>& pInstance) -> OSStatus {
                {
                    // Logged before the failure check, so refused attempts are recorded too. The
                    // inner block frees the mutex before it is locked again below; it is not
                    // recursive.
                    std::lock_guard<std::mutex> lock(pRecord->mutex);
                    pRecord->options.push_back(nOptions);
                }
                // The async fake refuses options of 0 and accepts anything else. Asked with 0 and
                // then with a non-zero option, it leaves two entries in options and one instance.
                // On failure pInstance is not set.
                if (kind == Kind::Failing || (kind == Kind::AsyncOnly && nOptions == 0))
                    return kFakeFailure;
                pInstance = std::make_unique<FakeInstrument>(pComponent, pRecord, kind != Kind::Stubborn,
                                                             kind == Kind::ViewProvider);
                std::lock_guard<std::mutex> lock(pRecord->mutex);
                ++pRecord->nInstances;
                return noErr;
            }));
    }

    // Made by its initialiser before the constructor body runs, because Add copies it.
    std::shared_ptr<FakeUnitRecord> m_pRecord = std::make_shared<FakeUnitRecord>();
    std::vector<OpaqueAudioComponent*> m_components;
};

} // namespace vq::test
