/*
 * Finds a component in the registry, reads its name and description, and makes instances of it.
 * The object holds just a component pointer, and queries go back to the registry instead of using
 * cached values. Instances are handed to CAudioUnit, which disposes of them, either directly
 * through CreateUnit() or in the completion handler of CreateUnitAsync(). The failure messages of
 * GetName() and GetDescription() each read the other value without logging, so one failure does
 * not set off a chain of messages.
 */
#include "Mac/MacOthers/System/MacAudioComponent.h"

#include "Mac/MacMFC/CoreLogging.h"
#include "Mac/MacOthers/System/AudioUnit.h"

namespace vq {

namespace {

// The description without logging: the name's own failure message reads it.
AudioComponentDescription ReadDescription(const OpaqueAudioComponent* pComponent)
{
    AudioComponentDescription description{};
    if (CAudioComponentRegistry::Get().GetDescription(pComponent, &description) != noErr)
        description = {};
    return description;
}

} // namespace

CMacAudioComponent::CMacAudioComponent(uint32_t nIndex, uint32_t nType, uint32_t nSubType, uint32_t nManufacturer,
                                       uint32_t nFlagsMask, uint32_t nFlags)
    : m_pComponent(nullptr)
{
    AudioComponentDescription description{};
    FillDescription(description, nType, nSubType, nManufacturer, nFlagsMask, nFlags);
    // Each search continues from the previous match, beginning with null for the first. Index 2
    // therefore takes three FindNext() calls; if the third finds nothing, the component stays null
    // and the log shows [2].
    for (uint32_t i = 0; i <= nIndex; ++i) {
        m_pComponent = CAudioComponentRegistry::Get().FindNext(m_pComponent, description);
        if (m_pComponent == nullptr) {
            qCCritical(lcCore,
                       "[%u]Audio Component was not found.Type: %u, subtype: %u, manufacturer: %u, flagsMask: %u, "
                       "flags: %u",
                       i, nType, nSubType, nManufacturer, nFlagsMask, nFlags);
            return;
        }
    }
}

// The mask comes before the flags in the parameters, while the fields are filled the other way
// round. All of these values are uint32_t, so the compiler does not notice swapped arguments.
void CMacAudioComponent::FillDescription(AudioComponentDescription& description, uint32_t nType, uint32_t nSubType,
                                         uint32_t nManufacturer, uint32_t nFlagsMask, uint32_t nFlags)
{
    description.componentType = nType;
    description.componentSubType = nSubType;
    description.componentManufacturer = nManufacturer;
    description.componentFlags = nFlags;
    description.componentFlagsMask = nFlagsMask;
}

uint32_t CMacAudioComponent::Count(uint32_t nType, uint32_t nSubType, uint32_t nManufacturer, uint32_t nFlagsMask,
                                   uint32_t nFlags)
{
    // Filled the same way as in the indexed constructor, so equal arguments search for the same
    // description.
    AudioComponentDescription description{};
    FillDescription(description, nType, nSubType, nManufacturer, nFlagsMask, nFlags);
    return CAudioComponentRegistry::Get().Count(description);
}

AudioComponentDescription CMacAudioComponent::GetDescription() const
{
    AudioComponentDescription description{};
    const OSStatus status = CAudioComponentRegistry::Get().GetDescription(m_pComponent, &description);
    if (status != noErr) {
        std::string name;
        // Asks the registry directly, since GetName() would log an error of its own. The status is
        // ignored, and an unread name prints as empty.
        CAudioComponentRegistry::Get().CopyName(m_pComponent, &name);
        qCCritical(lcCore, "AudioComponentGetDescription() has failed for %s. Error code: [%d]", name.c_str(),
                   static_cast<int>(status));
        return {};
    }
    return description;
}

std::string CMacAudioComponent::GetName() const
{
    std::string name;
    const OSStatus status = CAudioComponentRegistry::Get().CopyName(m_pComponent, &name);
    if (status != noErr) {
        const AudioComponentDescription description = ReadDescription(m_pComponent);
        qCCritical(lcCore,
                   "AudioComponentCopyName() has failed for type-%u, subtype-%u, manufacturer%u. Error code: [%d]",
                   description.componentType, description.componentSubType, description.componentManufacturer,
                   static_cast<int>(status));
        return {};
    }
    return name;
}

bool CMacAudioComponent::CanLoadInProcess() const
{
    // An unreadable description comes back as zeros, so this flag test and the two below then
    // answer false.
    return (GetDescription().componentFlags & kAudioComponentFlag_CanLoadInProcess) != 0;
}

bool CMacAudioComponent::IsV3AudioUnit() const
{
    return (GetDescription().componentFlags & kAudioComponentFlag_IsV3AudioUnit) != 0;
}

bool CMacAudioComponent::RequiresAsyncCreation() const
{
    return (GetDescription().componentFlags & kAudioComponentFlag_RequiresAsyncInstantiation) != 0;
}

// The caller owns the returned instance; CreateUnit() passes it straight to a CAudioUnit.
ComponentInstanceRecord* CMacAudioComponent::CreateInstance() const
{
    ComponentInstanceRecord* pInstance = nullptr;
    const OSStatus status = CAudioComponentRegistry::Get().InstanceNew(m_pComponent, &pInstance);
    if (status != noErr) {
        qCCritical(lcCore, "AudioComponentInstanceNew() has failed for %s. Error code: [%d]", GetName().c_str(),
                   static_cast<int>(status));
        return nullptr;
    }
    return pInstance;
}

std::unique_ptr<CAudioUnit> CMacAudioComponent::CreateUnit() const
{
    return std::make_unique<CAudioUnit>(CreateInstance());
}

void CMacAudioComponent::CreateUnitAsync(const std::function<void(std::unique_ptr<CAudioUnit>&)>& callback) const
{
    uint32_t nOptions = kAudioComponentInstantiation_LoadInProcess;
    // Loading out of process is chosen only for a version 3 unit that lacks the in-process flag.
    // Everything else, including a component whose description cannot be read, is loaded in
    // process.
    if (!CanLoadInProcess() && IsV3AudioUnit())
        nOptions = kAudioComponentInstantiation_LoadOutOfProcess;
    CAudioComponentRegistry::Get().Instantiate(
        m_pComponent, nOptions, [callback](ComponentInstanceRecord* pInstance, OSStatus status) {
            std::unique_ptr<CAudioUnit> pUnit;
            if (status != noErr) {
                qCCritical(lcCore, "AudioComponentInstantiate() has failed. Error code: [%d]",
                           static_cast<int>(status));
                // Gives back whatever instance came with the failure, since the wrapper made next
                // holds none and would not dispose of it.
                CAudioComponentRegistry::Get().InstanceDispose(pInstance);
                pUnit = std::make_unique<CAudioUnit>(nullptr);
            } else {
                pUnit = std::make_unique<CAudioUnit>(pInstance);
            }
            if (callback)
                callback(pUnit);
        });
}

} // namespace vq
