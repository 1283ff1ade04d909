/*
 * Holds the playback settings of one instrument and resolves them against the score staff it may
 * belong to. Program and transposition can hold a marker value that means "take it from the
 * staff's template", so they follow the staff until set to something else. Mute and solo work per
 * device and channel rather than per instrument, through the list that owns the solo choice.
 */
#include "MIDI/MidiInstrument.h"

#include "MIDI/InstrumentList.h"
#include "MIDI/MidiInstrumentManager.h"
#include "MIDI/MidiState.h"
#include "Score/Model/Staff.h"

namespace vq {

CMidiInstrument::CMidiInstrument(uint32_t id, CInstrumentList* pList) : m_nID(id), m_pList(pList) {}

namespace {
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kDamperPedal = 64;
} // namespace

CMidiInstrument::~CMidiInstrument()
{
    // The staff's slot is cleared only if it still points here; another instrument may have taken
    // that voice.
    if (m_pStaff && m_nStaffVoice >= 0 && m_pStaff->GetInstrument(m_nStaffVoice) == this)
        m_pStaff->SetInstrument(nullptr, m_nStaffVoice);
    m_pStaff = nullptr;
    // Uses the pointer rather than GetInstance, which would make a manager just to forget an
    // instrument.
    if (CMidiInstrumentManager::m_pInstance)
        CMidiInstrumentManager::m_pInstance->ForgetInstrument(this);
}

std::optional<CInstrumentTemplate> CMidiInstrument::GetTemplate() const
{
    return m_pStaff ? m_pStaff->GetInstrumentTemplate() : std::nullopt;
}

int CMidiInstrument::GetBasicInstrument() const
{
    if (m_nBasicInstrument != kTemplateProgram)
        return m_nBasicInstrument;
    const std::optional<CInstrumentTemplate> pTemplate = GetTemplate();
    return pTemplate ? pTemplate->program : 0;
}

int CMidiInstrument::GetCurrentInstrument() const
{
    // Falls back in two steps: the current program, then the basic one, which may itself come from
    // the template, and 0 without a template.
    return m_nCurrentInstrument != kTemplateProgram ? m_nCurrentInstrument : GetBasicInstrument();
}

int CMidiInstrument::GetTransposition() const
{
    if (m_nTransposition != kTemplateTransposition)
        return m_nTransposition;
    const std::optional<CInstrumentTemplate> pTemplate = GetTemplate();
    return pTemplate ? pTemplate->transposition : 0;
}

void CMidiInstrument::SetTransposition(int nTransposition)
{
    const std::optional<CInstrumentTemplate> pTemplate = GetTemplate();
    // A value equal to the template's is stored as the marker. With a template of -12, setting -12
    // keeps following the template, while setting 0 sticks even if the template changes.
    m_nTransposition =
        pTemplate && pTemplate->transposition == nTransposition ? kTemplateTransposition : nTransposition;
}

bool CMidiInstrument::GetPercussion() const
{
    // With a staff the stored flag is ignored, and a staff without a template counts as melodic.
    if (!m_pStaff)
        return m_bPercussion;
    const std::optional<CInstrumentTemplate> pTemplate = GetTemplate();
    return pTemplate && pTemplate->percussion;
}

CString CMidiInstrument::GetName() const
{
    return m_pStaff ? m_pStaff->GetName() : m_strName;
}

void CMidiInstrument::SetName(const CString& strName)
{
    m_strName = strName;
    if (m_pStaff && m_pStaff->GetName() != strName)
        m_pStaff->SetNameDirect(strName);
}

bool CMidiInstrument::HasSpecialName() const
{
    return !m_pStaff || !m_pStaff->GetOwnName().IsEmpty();
}

int CMidiInstrument::GetVoiceOrChannel() const
{
    return m_pStaff ? m_nStaffVoice : m_nChannel;
}

bool CMidiInstrument::IsSameDevChan(const CMidiInstrument* pOther) const
{
    // Null counts as the same channel, so callers for whom null means "none" have to test for it
    // first.
    return !pOther || (pOther->m_nChannel == m_nChannel && pOther->m_nDevice == m_nDevice);
}

void CMidiInstrument::SetPan(int nPan)
{
    m_nPan = nPan;
    m_bPanSet = true;
}

void CMidiInstrument::SetVolume(int nVolume)
{
    m_nVolume = nVolume;
    m_bVolumeSet = true;
}

bool CMidiInstrument::GetMute() const
{
    const CMidiInstrument* pSolo = m_pList ? m_pList->GetSoloInstrument() : nullptr;
    // A solo overrides the mute flags: whatever shares the solo's device and channel sounds, even
    // if muted, and the rest is silent.
    if (pSolo)
        return !IsSameDevChan(pSolo);
    return m_bMute;
}

void CMidiInstrument::SetMute(bool bMute)
{
    m_bMute = bMute;
    if (!m_pList)
        return;
    // Instruments on one channel are muted together; the flag stays with each instrument if it
    // later moves to another channel.
    for (CMidiInstrument* pOther : m_pList->GetInstruments()) {
        if (IsSameDevChan(pOther))
            pOther->m_bMute = bMute;
    }
}

bool CMidiInstrument::GetSolo() const
{
    const CMidiInstrument* pSolo = m_pList ? m_pList->GetSoloInstrument() : nullptr;
    return pSolo && IsSameDevChan(pSolo);
}

void CMidiInstrument::SetSolo(bool bSolo)
{
    if (!m_pList)
        return;
    // Any instrument on the solo's channel can end the solo, not just the one the list holds; from
    // another channel, switching off does nothing.
    if (bSolo)
        m_pList->SetSoloInstrument(this);
    else if (GetSolo())
        m_pList->SetSoloInstrument(nullptr);
}

CStaff* CMidiInstrument::GetCorrespondingScoreStaff(int* pVoice) const
{
    if (pVoice)
        *pVoice = m_nStaffVoice;
    return m_pStaff;
}

void CMidiInstrument::SetCorrespondingScoreStaff(CStaff* pStaff, int nVoice)
{
    if (pStaff == m_pStaff && nVoice == m_nStaffVoice)
        return;
    // Both fields are stored before the staff is told, so a call back with the same staff and
    // voice would return at the check above.
    m_pStaff = pStaff;
    m_nStaffVoice = nVoice;
    if (pStaff)
        pStaff->SetInstrument(this, nVoice);
}

void CMidiInstrument::CopyInfoFrom(const CMidiInstrument& other)
{
    // Copies the raw fields, so a marker value resolves against this instrument's own staff.
    // Staff, name, current program, pan, volume and mute stay as they are.
    m_nBasicInstrument = other.m_nBasicInstrument;
    m_nChannel = other.m_nChannel;
    m_nDevice = other.m_nDevice;
    m_nTransposition = other.m_nTransposition;
    m_bLock = other.m_bLock;
    m_bPercussion = other.m_bPercussion;
}

void CMidiInstrument::AllPedalsOff() const
{
    CMidiPlayback::GetInstance().ShortMessage(*this, kControlChange, kDamperPedal, 0);
}

} // namespace vq
