#include "Playback/Engine/MidiRecState.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"

namespace vq {

namespace {

// Without the program's settings (a test without them) the options keep their defaults.
bool GetBool(uint32_t nID, bool bDefault)
{
    const IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    return pOwner != nullptr ? pOwner->GetHiddenPropertyValue_bool(nID) : bDefault;
}

int GetInt(uint32_t nID, int nDefault)
{
    const IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    return pOwner != nullptr ? pOwner->GetHiddenPropertyValue_int(nID) : nDefault;
}

void SetBool(uint32_t nID, bool bValue)
{
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        pOwner->SetHiddenPropertyValue_bool(nID, bValue);
}

void SetInt(uint32_t nID, int nValue)
{
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        pOwner->SetHiddenPropertyValue_int(nID, nValue);
}

} // namespace

bool CMidiRecState::IsEcho()
{
    return GetBool(kPropEcho, true);
}

void CMidiRecState::SetEcho(bool bOn)
{
    SetBool(kPropEcho, bOn);
}

bool CMidiRecState::IsExternalTimer()
{
    return GetBool(kPropExternalTimer, false);
}

void CMidiRecState::SetExternalTimer(bool bOn)
{
    SetBool(kPropExternalTimer, bOn);
}

bool CMidiRecState::IsMetronome()
{
    return GetBool(kPropMetronome, true);
}

void CMidiRecState::SetMetronome(bool bOn)
{
    SetBool(kPropMetronome, bOn);
}

bool CMidiRecState::IsMetronomePrimary()
{
    return GetBool(kPropMetronomePrimary, true);
}

void CMidiRecState::SetMetronomePrimary(bool bOn)
{
    SetBool(kPropMetronomePrimary, bOn);
}

bool CMidiRecState::IsMetronomeSecondary()
{
    return GetBool(kPropMetronomeSecondary, true);
}

void CMidiRecState::SetMetronomeSecondary(bool bOn)
{
    SetBool(kPropMetronomeSecondary, bOn);
}

int CMidiRecState::GetMetronomePrimaryPitch()
{
    return GetInt(kPropMetronomePrimaryPitch, 42);
}

void CMidiRecState::SetMetronomePrimaryPitch(int nPitch)
{
    SetInt(kPropMetronomePrimaryPitch, nPitch);
}

int CMidiRecState::GetMetronomeSecondaryPitch()
{
    return GetInt(kPropMetronomeSecondaryPitch, 42);
}

void CMidiRecState::SetMetronomeSecondaryPitch(int nPitch)
{
    SetInt(kPropMetronomeSecondaryPitch, nPitch);
}

int CMidiRecState::GetMetronomePrimaryVolume()
{
    return GetInt(kPropMetronomePrimaryVolume, 120);
}

void CMidiRecState::SetMetronomePrimaryVolume(int nVolume)
{
    SetInt(kPropMetronomePrimaryVolume, nVolume);
}

int CMidiRecState::GetMetronomeSecondaryVolume()
{
    return GetInt(kPropMetronomeSecondaryVolume, 90);
}

void CMidiRecState::SetMetronomeSecondaryVolume(int nVolume)
{
    SetInt(kPropMetronomeSecondaryVolume, nVolume);
}

int CMidiRecState::GetMetronomeDevice()
{
    return GetInt(kPropMetronomeDevice, 0);
}

void CMidiRecState::SetMetronomeDevice(int nDevice)
{
    SetInt(kPropMetronomeDevice, nDevice);
}

int CMidiRecState::GetMetronomeChannel()
{
    return GetInt(kPropMetronomeChannel, 9);
}

void CMidiRecState::SetMetronomeChannel(int nChannel)
{
    SetInt(kPropMetronomeChannel, nChannel);
}

bool CMidiRecState::IsSynchroStart()
{
    return GetBool(kPropSynchroStart, false);
}

void CMidiRecState::SetSynchroStart(bool bOn)
{
    SetBool(kPropSynchroStart, bOn);
}

int CMidiRecState::GetLeadInMeasures(RecordingType eType)
{
    if (eType == kRecordStep || IsSynchroStart())
        return 0;
    return GetInt(kPropLeadInMeasures, 2);
}

void CMidiRecState::SetLeadInMeasures(int nMeasures)
{
    SetInt(kPropLeadInMeasures, nMeasures);
}

} // namespace vq
