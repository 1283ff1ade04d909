/*
 * Forwards audio unit calls to one owned component instance and turns the status codes that come
 * back into plain results and log entries. Where there is no instance, a call takes
 * kAudio_ParamError as its status, so a null pointer and a refused call go down the same failure
 * path. Succeeded() serves the calls that answer true or false; those that return data test the
 * status themselves and call LogFailure(). The instance pointer is the only state, set at
 * construction and cleared by a successful Dispose().
 */
#include "Mac/MacOthers/System/AudioUnit.h"

#include "Mac/MacMFC/CoreLogging.h"

#include <string>

namespace vq {

// Runs from the destructor too; after a successful disposal the pointer is null and a further call
// does nothing.
void CAudioUnit::Dispose()
{
    if (m_pInstance == nullptr)
        return;
    const OSStatus status = CAudioComponentRegistry::Get().InstanceDispose(m_pInstance);
    if (status != noErr) {
        LogFailure("AudioComponentInstanceDispose() has failed for ", status);
        // The pointer stays set, so a later Dispose() or the destructor tries again.
        return;
    }
    m_pInstance = nullptr;
}

CMacAudioComponent CAudioUnit::GetComponent() const
{
    return CMacAudioComponent(m_pInstance != nullptr ? m_pInstance->GetComponent() : nullptr);
}

void CAudioUnit::LogFailure(const char* pszCall, OSStatus status, const char* pszSeparator) const
{
    // The name is fetched before the message is written, so if it cannot be read, GetName() logs
    // its own error first and the name here is empty. A Start() that fails with -50 ends in
    // "AudioOutputUnitStart() has failed for <name>. Error code: [-50]".
    const std::string name = GetComponent().GetName();
    qCCritical(lcCore, "%s%s%sError code: [%d]", pszCall, name.c_str(), pszSeparator, static_cast<int>(status));
}

bool CAudioUnit::Succeeded(OSStatus status, const char* pszCall) const
{
    if (status == noErr)
        return true;
    LogFailure(pszCall, status);
    return false;
}

uint32_t CAudioUnit::_GetProperty(AudioUnitPropertyID nId, void* pData, uint32_t nSize, AudioUnitScope nScope,
                                  AudioUnitElement nElement) const
{
    // Goes in as the room at pData and comes back as the size the unit reports, which may differ
    // from nSize.
    uint32_t nReported = nSize;
    const OSStatus status =
        m_pInstance != nullptr ? m_pInstance->GetProperty(nId, nScope, nElement, pData, &nReported) : kAudio_ParamError;
    if (status != noErr) {
        LogFailure("AudioUnitGetProperty() has failed for ", status, " ");
        return 0;
    }
    return nReported;
}

bool CAudioUnit::_SetProperty(AudioUnitPropertyID nId, const void* pData, uint32_t nSize, AudioUnitScope nScope,
                              AudioUnitElement nElement) const
{
    const OSStatus status =
        m_pInstance != nullptr ? m_pInstance->SetProperty(nId, nScope, nElement, pData, nSize) : kAudio_ParamError;
    return Succeeded(status, "AudioUnitSetProperty() has failed for ");
}

bool CAudioUnit::SendMidiEvent(uint32_t nStatus, uint32_t nData1, uint32_t nData2)
{
    const OSStatus status =
        m_pInstance != nullptr ? m_pInstance->MIDIEvent(nStatus, nData1, nData2, 0) : kAudio_ParamError;
    return Succeeded(status, "SendMidiEvent() has failed for ");
}

bool CAudioUnit::Initialize() const
{
    const OSStatus status = m_pInstance != nullptr ? m_pInstance->Initialize() : kAudio_ParamError;
    return Succeeded(status, "AudioUnitInitialize() has failed for ");
}

bool CAudioUnit::Uninitialize() const
{
    const OSStatus status = m_pInstance != nullptr ? m_pInstance->Uninitialize() : kAudio_ParamError;
    return Succeeded(status, "AudioUnitUninitialize() has failed for ");
}

bool CAudioUnit::Start() const
{
    const OSStatus status = m_pInstance != nullptr ? m_pInstance->Start() : kAudio_ParamError;
    return Succeeded(status, "AudioOutputUnitStart() has failed for ");
}

bool CAudioUnit::Stop() const
{
    const OSStatus status = m_pInstance != nullptr ? m_pInstance->Stop() : kAudio_ParamError;
    return Succeeded(status, "AudioOutputUnitStop() has failed for ");
}

bool CAudioUnit::Connect(const CAudioUnit& destination, uint32_t nSourceOutput, uint32_t nDestinationInput) const
{
    // The record names this unit as the source, but the property is set on the destination. A
    // failure is therefore logged under the destination's name.
    const AudioUnitConnection connection{m_pInstance, nSourceOutput, nDestinationInput};
    return destination._SetProperty(kAudioUnitProperty_MakeConnection, &connection, sizeof(connection),
                                    kAudioUnitScope_Input, 0);
}

AudioUnitParameterInfo CAudioUnit::GetParameterInfo(AudioUnitParameterID nId) const
{
    AudioUnitParameterInfo info{};
    // The parameter's ID travels in the element argument. On failure the record is cleared again,
    // so that no partly written fields reach the caller.
    if (_GetProperty(kAudioUnitProperty_ParameterInfo, &info, sizeof(info), kAudioUnitScope_Global, nId) == 0)
        info = {};
    return info;
}

bool CAudioUnit::AddRenderNotify(AURenderCallback pfnProc, void* pRefCon)
{
    const OSStatus status = m_pInstance != nullptr ? m_pInstance->AddRenderNotify(pfnProc, pRefCon) : kAudio_ParamError;
    return Succeeded(status, "AudioUnitAddRenderNotify() has failed for ");
}

// The procedure and pRefCon must be the same pair that was given to AddRenderNotify().
bool CAudioUnit::RemoveRenderNotify(AURenderCallback pfnProc, void* pRefCon)
{
    const OSStatus status =
        m_pInstance != nullptr ? m_pInstance->RemoveRenderNotify(pfnProc, pRefCon) : kAudio_ParamError;
    return Succeeded(status, "AudioUnitRemoveRenderNotify() has failed for ");
}

// The volume is passed on without clamping.
bool CAudioUnit::SetOutputVolume(float fVolume)
{
    const OSStatus status = m_pInstance != nullptr
                                ? m_pInstance->SetParameter(kHALOutputParam_Volume, kAudioUnitScope_Output, 0, fVolume)
                                : kAudio_ParamError;
    return Succeeded(status, "AudioUnitSetParameter() has failed for ");
}

float CAudioUnit::GetOutputVolume() const
{
    // Read only for the two log lines below. If it fails, both limits are logged as 0 and the
    // volume is still read.
    const AudioUnitParameterInfo info = GetParameterInfo(kHALOutputParam_Volume);
    qCInfo(lcCore, "Max value %g", static_cast<double>(info.maxValue));
    qCInfo(lcCore, "Min value %g", static_cast<double>(info.minValue));
    float fValue = 0.0f;
    const OSStatus status = m_pInstance != nullptr
                                ? m_pInstance->GetParameter(kHALOutputParam_Volume, kAudioUnitScope_Output, 0, &fValue)
                                : kAudio_ParamError;
    if (status != noErr) {
        LogFailure("AudioUnitGetParameter() has failed for ", status);
        // The caller cannot tell this from a volume that really is 0.
        return 0.0f;
    }
    return fValue;
}

} // namespace vq
