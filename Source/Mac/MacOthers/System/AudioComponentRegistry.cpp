/*
 * Keeps a list of audio components and creates, connects, renders and disposes of their instances.
 * A component is registered with a description and a factory, found again by its codes or a search
 * pattern, and instantiated either on the calling thread or on a worker thread that reports to a
 * completion. Rendering runs the callbacks before and after the audio step, and an instance can
 * pull its input from the one connected to it. The registry guards its components and its worker
 * threads with separate mutexes and holds neither while a factory or completion runs; each
 * instance has its own recursive render mutex.
 */
#include "Mac/MacOthers/System/AudioComponentRegistry.h"

#include <algorithm>
#include <cstring>

namespace vq {

OSStatus ComponentInstanceRecord::GetProperty(AudioUnitPropertyID nId, AudioUnitScope nScope, AudioUnitElement nElement,
                                              void* pData, uint32_t* pSize)
{
    if (nId == kAudioUnitProperty_MakeConnection && nScope == kAudioUnitScope_Input && nElement == 0) {
        // The size pointer is required, but pData may be null: the call then only reports the size
        // needed.
        if (pSize == nullptr)
            return kAudio_ParamError;
        if (pData != nullptr) {
            // A larger buffer is accepted here, whereas SetProperty insists on the exact size.
            if (*pSize < sizeof(AudioUnitConnection))
                return kAudioUnitErr_InvalidPropertyValue;
            std::memcpy(pData, &m_input, sizeof(AudioUnitConnection));
        }
        *pSize = sizeof(AudioUnitConnection);
        return noErr;
    }
    return kAudioUnitErr_InvalidProperty;
}

OSStatus ComponentInstanceRecord::SetProperty(AudioUnitPropertyID nId, AudioUnitScope nScope, AudioUnitElement nElement,
                                              const void* pData, uint32_t nSize)
{
    // The checks run from property to scope and element to data, each with its own error, so a
    // wrong property is reported even if the data is bad too.
    if (nId != kAudioUnitProperty_MakeConnection)
        return kAudioUnitErr_InvalidProperty;
    if (nScope != kAudioUnitScope_Input || nElement != 0)
        return kAudioUnitErr_InvalidElement;
    if (pData == nullptr || nSize != sizeof(AudioUnitConnection))
        return kAudioUnitErr_InvalidPropertyValue;
    // Render holds the same mutex, so the connection cannot change halfway through a render.
    std::lock_guard<std::recursive_mutex> lock(m_renderMutex);
    // The source instance is stored as a bare pointer and not owned, so it must outlive the
    // connection. Setting a connection with a null source disconnects the input, and PullInput
    // then reports that there is none.
    std::memcpy(&m_input, pData, sizeof(AudioUnitConnection));
    return noErr;
}

OSStatus ComponentInstanceRecord::MIDIEvent(uint32_t, uint32_t, uint32_t, uint32_t)
{
    return kAudio_UnimplementedError;
}

OSStatus ComponentInstanceRecord::Initialize()
{
    // A repeated call succeeds without running OnInitialize again.
    if (m_bInitialized)
        return noErr;
    const OSStatus status = OnInitialize();
    // After a failure the flag stays false, so the caller can try again.
    m_bInitialized = status == noErr;
    return status;
}

OSStatus ComponentInstanceRecord::Uninitialize()
{
    if (!m_bInitialized)
        return noErr;
    const OSStatus status = OnUninitialize();
    // If OnUninitialize fails, the instance still counts as initialized.
    if (status == noErr)
        m_bInitialized = false;
    return status;
}

OSStatus ComponentInstanceRecord::SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, float)
{
    return kAudioUnitErr_InvalidParameter;
}

OSStatus ComponentInstanceRecord::GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, float*)
{
    // The output value is not written.
    return kAudioUnitErr_InvalidParameter;
}

OSStatus ComponentInstanceRecord::AddRenderNotify(AURenderCallback pfnProc, void* pRefCon)
{
    if (pfnProc == nullptr)
        return kAudio_ParamError;
    std::lock_guard<std::recursive_mutex> lock(m_renderMutex);
    // Duplicates are kept: a pair added twice is called twice per phase and must be removed twice.
    m_notifications.emplace_back(pfnProc, pRefCon);
    return noErr;
}

OSStatus ComponentInstanceRecord::RemoveRenderNotify(AURenderCallback pfnProc, void* pRefCon)
{
    std::lock_guard<std::recursive_mutex> lock(m_renderMutex);
    // Function and context must both match, so one function registered with two contexts is two
    // separate entries.
    const auto it = std::find(m_notifications.begin(), m_notifications.end(), std::make_pair(pfnProc, pRefCon));
    if (it == m_notifications.end())
        return kAudio_ParamError;
    m_notifications.erase(it);
    return noErr;
}

OSStatus ComponentInstanceRecord::Render(AudioUnitRenderActionFlags* pActionFlags, const AudioTimeStamp* pTimeStamp,
                                         uint32_t nBus, uint32_t nFrames, AudioBufferList* pData)
{
    if (pData == nullptr)
        return kAudio_ParamError;
    // The mutex is recursive, so a callback can call back into this instance on the same thread.
    // It must not add or remove notifications there, because the list is being walked.
    std::lock_guard<std::recursive_mutex> lock(m_renderMutex);
    AudioUnitRenderActionFlags nFlags =
        (pActionFlags != nullptr ? *pActionFlags : 0) | kAudioUnitRenderAction_PreRender;
    for (const auto& [pfnProc, pRefCon] : m_notifications) {
        // Each callback gets its own copy of the flags, so what one writes reaches neither the
        // next callback nor the render step.
        AudioUnitRenderActionFlags nPre = nFlags;
        pfnProc(pRefCon, &nPre, pTimeStamp, nBus, nFrames, pData);
    }
    // The render step starts from zero and does not see the caller's flags.
    AudioUnitRenderActionFlags nRendered = 0;
    const OSStatus status = RenderAudio(&nRendered, pTimeStamp, nBus, nFrames, pData);
    // The pre-render bit gives way to the post-render bit, and of the rendered flags only silence
    // is carried over. With caller flags of 0, the later callbacks see post-render alone, or
    // post-render plus silence.
    nFlags = (nFlags & ~kAudioUnitRenderAction_PreRender) | kAudioUnitRenderAction_PostRender
             | (nRendered & kAudioUnitRenderAction_OutputIsSilence);
    // These callbacks run even when rendering failed, and they are not given the status.
    for (const auto& [pfnProc, pRefCon] : m_notifications) {
        AudioUnitRenderActionFlags nPost = nFlags;
        pfnProc(pRefCon, &nPost, pTimeStamp, nBus, nFrames, pData);
    }
    // The caller's flags are replaced by what the render step reported, not merged with it.
    if (pActionFlags != nullptr)
        *pActionFlags = nRendered;
    return status;
}

OSStatus ComponentInstanceRecord::RenderAudio(AudioUnitRenderActionFlags* pActionFlags, const AudioTimeStamp*, uint32_t,
                                              uint32_t, AudioBufferList* pData)
{
    // Each buffer is cleared by its own byte size, not by the frame count, and buffers without
    // memory are skipped.
    for (uint32_t i = 0; i < pData->mNumberBuffers; ++i)
        if (pData->mBuffers[i].mData != nullptr)
            std::memset(pData->mBuffers[i].mData, 0, pData->mBuffers[i].mDataByteSize);
    *pActionFlags |= kAudioUnitRenderAction_OutputIsSilence;
    return noErr;
}

OSStatus ComponentInstanceRecord::PullInput(AudioUnitRenderActionFlags* pActionFlags, const AudioTimeStamp* pTimeStamp,
                                            uint32_t nFrames, AudioBufferList* pData)
{
    ComponentInstanceRecord* pSource = m_input.sourceAudioUnit;
    if (pSource == nullptr)
        return kAudioUnitErr_NoConnection;
    if (!pSource->IsInitialized())
        return kAudioUnitErr_Uninitialized;
    // The source is asked for the output named in the connection: with sourceOutputNumber 1 it
    // renders bus 1, whichever bus this instance is rendering.
    return pSource->Render(pActionFlags, pTimeStamp, m_input.sourceOutputNumber, nFrames, pData);
}

CAudioComponentRegistry& CAudioComponentRegistry::Get()
{
    // Built on the first call, which the language makes safe across threads, and destroyed at
    // program exit.
    static CAudioComponentRegistry s_registry;
    return s_registry;
}

CAudioComponentRegistry::~CAudioComponentRegistry()
{
    // The workers use this object, and destroying a std::thread that is still joinable ends the
    // program.
    WaitForInstantiations();
}

OpaqueAudioComponent* CAudioComponentRegistry::Register(const AudioComponentDescription& description,
                                                        std::optional<std::string> name,
                                                        OpaqueAudioComponent::Factory factory)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each component has its own heap allocation, so the returned pointer stays valid as the list
    // grows, until Unregister. Equal descriptions are not rejected.
    m_components.push_back(std::make_unique<OpaqueAudioComponent>(description, std::move(name), std::move(factory)));
    return m_components.back().get();
}

OpaqueAudioComponent* CAudioComponentRegistry::Find(uint32_t nType, uint32_t nSubType, uint32_t nManufacturer) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // All three codes must be equal, and zero is no wildcard here as it is in Matches. The
    // earliest registered component wins.
    for (const std::unique_ptr<OpaqueAudioComponent>& pComponent : m_components) {
        const AudioComponentDescription& d = pComponent->m_description;
        if (d.componentType == nType && d.componentSubType == nSubType && d.componentManufacturer == nManufacturer)
            return pComponent.get();
    }
    return nullptr;
}

void CAudioComponentRegistry::Unregister(OpaqueAudioComponent* pComponent)
{
    // The wait must come before the lock: workers take m_mutex to check their component, so
    // joining them while holding it would deadlock.
    WaitForInstantiations();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_components.remove_if(
        [pComponent](const std::unique_ptr<OpaqueAudioComponent>& p) { return p.get() == pComponent; });
}

bool CAudioComponentRegistry::Matches(const AudioComponentDescription& component,
                                      const AudioComponentDescription& search)
{
    // A wanted code of 0 accepts whatever the component has.
    const auto agrees = [](uint32_t nHave, uint32_t nWanted) { return nWanted == 0 || nHave == nWanted; };
    // Flags are compared only in the bits of the mask. With mask 2 and wanted flags 2, component
    // flags 3 match and 1 do not; a mask of 0 accepts all flags.
    return agrees(component.componentType, search.componentType)
           && agrees(component.componentSubType, search.componentSubType)
           && agrees(component.componentManufacturer, search.componentManufacturer)
           && (component.componentFlags & search.componentFlagsMask)
                  == (search.componentFlags & search.componentFlagsMask);
}

OpaqueAudioComponent* CAudioComponentRegistry::FindNext(const OpaqueAudioComponent* pPrevious,
                                                        const AudioComponentDescription& description) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_components.begin();
    // Null starts at the front. Passing each result back in walks the matches in registration
    // order.
    if (pPrevious != nullptr) {
        it = std::find_if(m_components.begin(), m_components.end(),
                          [pPrevious](const std::unique_ptr<OpaqueAudioComponent>& p) { return p.get() == pPrevious; });
        // A previous component that has since been unregistered ends the search instead of
        // restarting it.
        if (it == m_components.end())
            return nullptr;
        ++it;
    }
    for (; it != m_components.end(); ++it)
        if (Matches((*it)->m_description, description))
            return it->get();
    return nullptr;
}

uint32_t CAudioComponentRegistry::Count(const AudioComponentDescription& description) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<uint32_t>(std::count_if(m_components.begin(), m_components.end(), [&description](const auto& p) {
        return Matches(p->m_description, description);
    }));
}

bool CAudioComponentRegistry::IsRegistered(const OpaqueAudioComponent* pComponent) const
{
    // Takes no lock itself, so the caller must hold m_mutex; that mutex is not recursive, and
    // locking it again here would deadlock. Only addresses are compared, so a pointer to a removed
    // component is never followed.
    return pComponent != nullptr && std::any_of(m_components.begin(), m_components.end(), [pComponent](const auto& p) {
               return p.get() == pComponent;
           });
}

OSStatus CAudioComponentRegistry::GetDescription(const OpaqueAudioComponent* pComponent,
                                                 AudioComponentDescription* pDescription) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (pDescription == nullptr || !IsRegistered(pComponent))
        return kAudio_ParamError;
    *pDescription = pComponent->m_description;
    return noErr;
}

OSStatus CAudioComponentRegistry::CopyName(const OpaqueAudioComponent* pComponent, std::string* pName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (pName == nullptr || !IsRegistered(pComponent))
        return kAudio_ParamError;
    // The name is optional, and a component without one gives a different error from an unknown
    // component.
    if (!pComponent->m_name)
        return kAudio_UnimplementedError;
    *pName = *pComponent->m_name;
    return noErr;
}

OSStatus CAudioComponentRegistry::InstanceNew(OpaqueAudioComponent* pComponent, ComponentInstanceRecord** ppInstance)
{
    if (ppInstance == nullptr)
        return kAudio_ParamError;
    *ppInstance = nullptr;
    {
        // The lock covers the check alone, so the factory below can itself use the registry.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!IsRegistered(pComponent))
            return kAudio_ParamError;
    }
    std::unique_ptr<ComponentInstanceRecord> pInstance;
    const OSStatus status =
        pComponent->m_factory ? pComponent->m_factory(pComponent, 0, pInstance) : kAudio_UnimplementedError;
    if (status != noErr)
        return status;
    // A factory that reports success without an instance is turned into an error, so noErr
    // guarantees a non-null result. The caller then owns it and ends it with InstanceDispose.
    if (pInstance == nullptr)
        return kAudioComponentErr_InstanceInvalidated;
    *ppInstance = pInstance.release();
    return noErr;
}

void CAudioComponentRegistry::Instantiate(OpaqueAudioComponent* pComponent, uint32_t nOptions,
                                          std::function<void(ComponentInstanceRecord*, OSStatus)> completion)
{
    std::lock_guard<std::mutex> lock(m_threadsMutex);
    // The component is checked on the worker, so an unknown one is reported through the completion
    // and not to the caller. A finished thread stays in the list until the next wait joins it.
    m_threads.emplace_back([this, pComponent, nOptions, completion = std::move(completion)] {
        std::unique_ptr<ComponentInstanceRecord> pInstance;
        OSStatus status = kAudio_ParamError;
        bool bKnown = false;
        {
            std::lock_guard<std::mutex> componentsLock(m_mutex);
            bKnown = IsRegistered(pComponent);
        }
        if (bKnown)
            status = pComponent->m_factory ? pComponent->m_factory(pComponent, nOptions, pInstance)
                                           : kAudio_UnimplementedError;
        if (status == noErr && pInstance == nullptr)
            status = kAudioComponentErr_InstanceInvalidated;
        // Anything a failing factory left behind is destroyed, so the completion gets either an
        // instance with noErr or null with an error.
        if (status != noErr)
            pInstance.reset();
        // The completion runs on the worker thread and takes ownership of the instance. Without a
        // completion, the unique_ptr destroys it.
        if (completion)
            completion(pInstance.release(), status);
    });
}

OSStatus CAudioComponentRegistry::InstanceDispose(ComponentInstanceRecord* pInstance)
{
    if (pInstance == nullptr)
        return kAudio_ParamError;
    delete pInstance;
    return noErr;
}

void CAudioComponentRegistry::WaitForInstantiations()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_threadsMutex);
        // The list is taken out under the lock and joined after it is released, so a completion
        // that calls Instantiate does not block the wait. Threads started after the swap are not
        // waited for.
        threads.swap(m_threads);
    }
    std::vector<std::thread> own;
    for (std::thread& thread : threads) {
        if (thread.get_id() == std::this_thread::get_id())
            own.push_back(std::move(thread));
        else if (thread.joinable())
            thread.join();
    }
    // A completion that waits cannot wait for itself; its thread is joined by the next waiter.
    if (!own.empty()) {
        std::lock_guard<std::mutex> lock(m_threadsMutex);
        for (std::thread& thread : own)
            m_threads.push_back(std::move(thread));
    }
}

} // namespace vq
