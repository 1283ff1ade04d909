#pragma once
// An audio component of the program's registry, found by its description and its place among
// the matches: its name, description and flags, the number of matches of a description, and
// new instances of it, at once or asynchronously. It owns nothing and is copied freely. Failing
// calls are logged with the component's name and the status, and answer zero or empty.

#include "Mac/MacOthers/System/AudioComponentRegistry.h"

#include <functional>
#include <memory>
#include <string>

namespace vq {

class CAudioUnit;

class CMacAudioComponent
{
public:
    explicit CMacAudioComponent(OpaqueAudioComponent* pComponent = nullptr) : m_pComponent(pComponent) {}
    // The index-th match (from 0) of the description; none, and an error logged, past the last.
    CMacAudioComponent(uint32_t nIndex, uint32_t nType, uint32_t nSubType, uint32_t nManufacturer, uint32_t nFlagsMask,
                       uint32_t nFlags);

    static void FillDescription(AudioComponentDescription& description, uint32_t nType, uint32_t nSubType,
                                uint32_t nManufacturer, uint32_t nFlagsMask, uint32_t nFlags);
    static uint32_t Count(uint32_t nType, uint32_t nSubType, uint32_t nManufacturer, uint32_t nFlagsMask,
                          uint32_t nFlags);

    OpaqueAudioComponent* Get() const { return m_pComponent; }
    // All fields zero when it cannot be read.
    AudioComponentDescription GetDescription() const;
    std::string GetName() const;
    uint32_t GetType() const { return GetDescription().componentType; }
    uint32_t GetSubType() const { return GetDescription().componentSubType; }
    uint32_t GetManufacturer() const { return GetDescription().componentManufacturer; }
    bool CanLoadInProcess() const;
    bool IsV3AudioUnit() const;
    bool RequiresAsyncCreation() const;

    ComponentInstanceRecord* CreateInstance() const;
    // The wrapper exists even when no instance was made.
    std::unique_ptr<CAudioUnit> CreateUnit() const;
    // The callback is called exactly once, on a thread of the registry's, with the new unit (a
    // wrapper around none when the instantiation failed); a unit it leaves is destroyed after it.
    void CreateUnitAsync(const std::function<void(std::unique_ptr<CAudioUnit>&)>& callback) const;

private:
    OpaqueAudioComponent* m_pComponent;
};

} // namespace vq
