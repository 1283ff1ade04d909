#pragma once
// One instance of an audio component, owned: properties, MIDI events, initialisation, start and
// stop of an output unit, connections between units, render notifications and the output volume.
// A wrapper around no instance is legal; every call on it fails. Failing calls are logged with the
// component's name and the status, and answer false, zero or none; the instance is kept.

#include "Mac/MacOthers/System/AudioComponentRegistry.h"
#include "Mac/MacOthers/System/MacAudioComponent.h"

#include <memory>

class QWidget;

namespace vq {

class CAudioUnitView;

class CAudioUnit
{
public:
    explicit CAudioUnit(ComponentInstanceRecord* pInstance) : m_pInstance(pInstance) {}
    ~CAudioUnit() { Dispose(); }
    CAudioUnit(const CAudioUnit&) = delete;
    CAudioUnit& operator=(const CAudioUnit&) = delete;

    void Dispose();
    ComponentInstanceRecord* GetInstance() const { return m_pInstance; }
    CMacAudioComponent GetComponent() const;

    // The size the unit reports, 0 on failure; no buffer asks for the size only.
    uint32_t _GetProperty(AudioUnitPropertyID nId, void* pData, uint32_t nSize, AudioUnitScope nScope,
                          AudioUnitElement nElement) const;
    bool _SetProperty(AudioUnitPropertyID nId, const void* pData, uint32_t nSize, AudioUnitScope nScope,
                      AudioUnitElement nElement) const;
    bool SendMidiEvent(uint32_t nStatus, uint32_t nData1, uint32_t nData2);
    bool Initialize() const;
    bool Uninitialize() const;
    bool Start() const;
    bool Stop() const;
    // Feeds this unit's output into the destination's input.
    bool Connect(const CAudioUnit& destination, uint32_t nSourceOutput, uint32_t nDestinationInput) const;
    AudioUnitParameterInfo GetParameterInfo(AudioUnitParameterID nId) const;
    bool AddRenderNotify(AURenderCallback pfnProc, void* pRefCon);
    bool RemoveRenderNotify(AURenderCallback pfnProc, void* pRefCon);
    bool SetOutputVolume(float fVolume);
    // 0 when it cannot be read.
    float GetOutputVolume() const;
    // The editor views, made by the plug-in side (Playback/AudioUnits/AudioUnitView): no generic
    // view is offered; the custom view suits the unit's kind and is not yet created.
    std::unique_ptr<CAudioUnitView> GetGenericView() const;
    std::unique_ptr<CAudioUnitView> CreateCustomView(QWidget* pParent) const;

private:
    // Logs "<call><component name><separator>Error code: [<status>]" at error severity.
    void LogFailure(const char* pszCall, OSStatus status, const char* pszSeparator = ". ") const;
    // Whether the status is success; a failure is logged.
    bool Succeeded(OSStatus status, const char* pszCall) const;

    ComponentInstanceRecord* m_pInstance;
};

} // namespace vq
