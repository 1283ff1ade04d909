#pragma once
// The program's audio components: units that make, shape or play sound, registered with a
// description and a name, and found, counted, named and instantiated through calls in the manner
// of the platform's component service. Every call answers a status. An instance renders when it is
// asked to and tells its render notifications before and after every cycle; an output unit pulls
// its cycles from the unit connected to its input.

#include "Mac/MacOthers/System/CoreAudioTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class QWidget;

namespace vq {

using AudioUnitPropertyID = uint32_t;
using AudioUnitScope = uint32_t;
using AudioUnitElement = uint32_t;
using AudioUnitParameterID = uint32_t;
using AudioUnitRenderActionFlags = uint32_t;

constexpr OSStatus kAudio_UnimplementedError = -4;
constexpr OSStatus kAudioUnitErr_InvalidProperty = -10879;
constexpr OSStatus kAudioUnitErr_InvalidParameter = -10878;
constexpr OSStatus kAudioUnitErr_InvalidElement = -10877;
constexpr OSStatus kAudioUnitErr_NoConnection = -10876;
constexpr OSStatus kAudioUnitErr_FailedInitialization = -10875;
constexpr OSStatus kAudioUnitErr_Uninitialized = -10867;
constexpr OSStatus kAudioUnitErr_InvalidPropertyValue = -10851;
constexpr OSStatus kAudioComponentErr_InstanceInvalidated = -66749;

constexpr AudioUnitScope kAudioUnitScope_Global = 0;
constexpr AudioUnitScope kAudioUnitScope_Input = 1;
constexpr AudioUnitScope kAudioUnitScope_Output = 2;

constexpr AudioUnitPropertyID kAudioUnitProperty_MakeConnection = 1;
constexpr AudioUnitPropertyID kAudioUnitProperty_ParameterInfo = 4;
constexpr AudioUnitPropertyID kAudioUnitProperty_CocoaUI = 31;
constexpr AudioUnitPropertyID kAudioUnitProperty_RequestViewController = 56;

constexpr AudioUnitParameterID kHALOutputParam_Volume = 14;

constexpr AudioUnitRenderActionFlags kAudioUnitRenderAction_PreRender = 0x4;
constexpr AudioUnitRenderActionFlags kAudioUnitRenderAction_PostRender = 0x8;
constexpr AudioUnitRenderActionFlags kAudioUnitRenderAction_OutputIsSilence = 0x10;

constexpr uint32_t kAudioComponentFlag_IsV3AudioUnit = 0x4;
constexpr uint32_t kAudioComponentFlag_RequiresAsyncInstantiation = 0x8;
constexpr uint32_t kAudioComponentFlag_CanLoadInProcess = 0x10;

constexpr uint32_t kAudioComponentInstantiation_LoadOutOfProcess = 1;
constexpr uint32_t kAudioComponentInstantiation_LoadInProcess = 2;

// Four-character codes as big-endian numbers, the first character in the top byte.
constexpr uint32_t FourCharCode(const char (&code)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24)
           | (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16)
           | (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8)
           | static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

constexpr uint32_t kAudioUnitType_MusicDevice = FourCharCode("aumu");
constexpr uint32_t kAudioUnitType_MusicEffect = FourCharCode("aumf");
constexpr uint32_t kAudioUnitType_FormatConverter = FourCharCode("aufc");
constexpr uint32_t kAudioUnitType_Effect = FourCharCode("aufx");
constexpr uint32_t kAudioUnitType_Output = FourCharCode("auou");
constexpr uint32_t kAudioUnitSubType_DefaultOutput = FourCharCode("def ");
constexpr uint32_t kAudioUnitSubType_DLSSynth = FourCharCode("dls ");
constexpr uint32_t kAudioUnitManufacturer_Apple = FourCharCode("appl");

struct AudioComponentDescription
{
    uint32_t componentType;
    uint32_t componentSubType;
    uint32_t componentManufacturer;
    uint32_t componentFlags;
    uint32_t componentFlagsMask;
};

struct AudioTimeStamp
{
    double mSampleTime;
    uint64_t mHostTime;
    uint32_t mFlags;
};

using AURenderCallback = OSStatus (*)(void* pRefCon, AudioUnitRenderActionFlags* pActionFlags,
                                      const AudioTimeStamp* pTimeStamp, uint32_t nBusNumber, uint32_t nNumberFrames,
                                      AudioBufferList* pData);

class OpaqueAudioComponent;
class ComponentInstanceRecord;

// The value of the request-view-controller property of a version-3 unit: the unit calls the
// completion once, on a thread of its choosing, with its editor, a widget made on the
// user-interface thread that the caller then owns (none when it has no editor).
struct AUViewControllerRequest
{
    std::function<void(QWidget*)> completion;
};

// The 16-byte record of the make-connection property.
struct AudioUnitConnection
{
    ComponentInstanceRecord* sourceAudioUnit;
    uint32_t sourceOutputNumber;
    uint32_t destInputNumber;
};

struct AudioUnitParameterInfo
{
    char name[52];
    uint32_t unit;
    float minValue;
    float maxValue;
    float defaultValue;
    uint32_t flags;
};

// One instance of a component. The base keeps the input connection, the initialised state and
// the render notifications; a subclass renders and answers the calls it supports, and the base
// refuses the rest.
class ComponentInstanceRecord
{
public:
    explicit ComponentInstanceRecord(OpaqueAudioComponent* pComponent) : m_pComponent(pComponent) {}
    virtual ~ComponentInstanceRecord() = default;
    ComponentInstanceRecord(const ComponentInstanceRecord&) = delete;
    ComponentInstanceRecord& operator=(const ComponentInstanceRecord&) = delete;

    OpaqueAudioComponent* GetComponent() const { return m_pComponent; }

    // No data asks for the size only (written to pSize).
    virtual OSStatus GetProperty(AudioUnitPropertyID nId, AudioUnitScope nScope, AudioUnitElement nElement, void* pData,
                                 uint32_t* pSize);
    // The base takes the make-connection property on input element 0.
    virtual OSStatus SetProperty(AudioUnitPropertyID nId, AudioUnitScope nScope, AudioUnitElement nElement,
                                 const void* pData, uint32_t nSize);
    virtual OSStatus MIDIEvent(uint32_t nStatus, uint32_t nData1, uint32_t nData2, uint32_t nOffset);
    OSStatus Initialize();
    OSStatus Uninitialize();
    bool IsInitialized() const { return m_bInitialized; }
    virtual OSStatus Start() { return kAudio_UnimplementedError; }
    virtual OSStatus Stop() { return kAudio_UnimplementedError; }
    virtual OSStatus SetParameter(AudioUnitParameterID nId, AudioUnitScope nScope, AudioUnitElement nElement,
                                  float fValue);
    virtual OSStatus GetParameter(AudioUnitParameterID nId, AudioUnitScope nScope, AudioUnitElement nElement,
                                  float* pValue);

    OSStatus AddRenderNotify(AURenderCallback pfnProc, void* pRefCon);
    // Once it answers, no call of that notification is running or will run.
    OSStatus RemoveRenderNotify(AURenderCallback pfnProc, void* pRefCon);

    // One render cycle into the buffers of the list: the notifications before, the unit's own
    // rendering, the notifications after (with the silence flag when the unit rendered none).
    OSStatus Render(AudioUnitRenderActionFlags* pActionFlags, const AudioTimeStamp* pTimeStamp, uint32_t nBus,
                    uint32_t nFrames, AudioBufferList* pData);

protected:
    virtual OSStatus OnInitialize() { return noErr; }
    virtual OSStatus OnUninitialize() { return noErr; }
    // Fills the list; sets the silence flag when every sample is zero.
    virtual OSStatus RenderAudio(AudioUnitRenderActionFlags* pActionFlags, const AudioTimeStamp* pTimeStamp,
                                 uint32_t nBus, uint32_t nFrames, AudioBufferList* pData);
    // Renders a cycle of the unit connected to the input; kAudioUnitErr_NoConnection without one.
    OSStatus PullInput(AudioUnitRenderActionFlags* pActionFlags, const AudioTimeStamp* pTimeStamp, uint32_t nFrames,
                       AudioBufferList* pData);
    ComponentInstanceRecord* GetSource() const { return m_input.sourceAudioUnit; }

private:
    OpaqueAudioComponent* m_pComponent;
    AudioUnitConnection m_input{};
    std::atomic<bool> m_bInitialized{false};
    // Held through every render cycle, so that a removed notification is never running.
    std::recursive_mutex m_renderMutex;
    std::vector<std::pair<AURenderCallback, void*>> m_notifications;
};

// A registered component: its description, its name (none when it cannot tell one) and the
// maker of its instances, which is given the instantiation option (0 for a plain new instance).
class OpaqueAudioComponent
{
public:
    using Factory = std::function<OSStatus(OpaqueAudioComponent* pComponent, uint32_t nOptions,
                                           std::unique_ptr<ComponentInstanceRecord>& pInstance)>;

    OpaqueAudioComponent(const AudioComponentDescription& description, std::optional<std::string> name, Factory factory)
        : m_description(description), m_name(std::move(name)), m_factory(std::move(factory))
    {}

    const AudioComponentDescription m_description;
    const std::optional<std::string> m_name;
    const Factory m_factory;
};

class CAudioComponentRegistry
{
public:
    static CAudioComponentRegistry& Get();
    ~CAudioComponentRegistry();
    CAudioComponentRegistry(const CAudioComponentRegistry&) = delete;
    CAudioComponentRegistry& operator=(const CAudioComponentRegistry&) = delete;

    // Components are found in the order they were registered.
    OpaqueAudioComponent* Register(const AudioComponentDescription& description, std::optional<std::string> name,
                                   OpaqueAudioComponent::Factory factory);
    // The first component of that type, subtype and manufacturer, or null.
    OpaqueAudioComponent* Find(uint32_t nType, uint32_t nSubType, uint32_t nManufacturer) const;
    // Waits for its pending instantiations; its instances must be gone.
    void Unregister(OpaqueAudioComponent* pComponent);

    // A zero type, subtype or manufacturer matches any; the flags must agree under the mask.
    static bool Matches(const AudioComponentDescription& component, const AudioComponentDescription& search);
    // The match after the previous one (from the first when none); null at the end.
    OpaqueAudioComponent* FindNext(const OpaqueAudioComponent* pPrevious,
                                   const AudioComponentDescription& description) const;
    uint32_t Count(const AudioComponentDescription& description) const;
    OSStatus GetDescription(const OpaqueAudioComponent* pComponent, AudioComponentDescription* pDescription) const;
    OSStatus CopyName(const OpaqueAudioComponent* pComponent, std::string* pName) const;
    OSStatus InstanceNew(OpaqueAudioComponent* pComponent, ComponentInstanceRecord** ppInstance);
    // The completion is called once, on a thread of the registry's, with the instance (the
    // callee's to dispose) and the status.
    void Instantiate(OpaqueAudioComponent* pComponent, uint32_t nOptions,
                     std::function<void(ComponentInstanceRecord*, OSStatus)> completion);
    OSStatus InstanceDispose(ComponentInstanceRecord* pInstance);
    // Waits until every completion requested so far has returned.
    void WaitForInstantiations();

private:
    CAudioComponentRegistry() = default;
    bool IsRegistered(const OpaqueAudioComponent* pComponent) const;

    mutable std::mutex m_mutex;
    std::list<std::unique_ptr<OpaqueAudioComponent>> m_components;
    std::mutex m_threadsMutex;
    std::vector<std::thread> m_threads;
};

} // namespace vq
