/*
 * Keeps the usage counts of instruments in step with the events that point to them, and turns
 * channel events into MIDI messages. Attaching, replacing or dropping an instrument goes through
 * one counting routine, after which the document assigns its instruments again. Device and channel
 * are read from the instrument whenever a status is built, so a reassignment shows up in later
 * messages without touching the event.
 */
#include "MIDI/MidiEvent.h"

#include "MIDI/Midi.h"
#include "MIDI/MidiFileHelper.h"
#include "MIDI/MidiInstrument.h"
#include "MIDI/MidiTrack.h"

namespace vq {

CMidiEvent::CMidiEvent(uint32_t id) : CMidiTrackEvent(id) {}

CMidiEvent::~CMidiEvent()
{
    // The document is told last, when the count is down and the pointer cleared, so that it
    // assigns by the new counts.
    if (CMidiInstrument* pInstrument = m_pInstrument) {
        CMidi* pMidi = GetMidi();
        CountUse(pInstrument, -1);
        m_pInstrument = nullptr;
        if (pMidi)
            pMidi->UpdateInstrumentAssignment();
    }
}

// A note counts in both totals of the instrument but goes to just one table of the track. The
// event kind must stay the same while an instrument is held, or the decrement would reach a
// different counter than the increment did.
void CMidiEvent::CountUse(CMidiInstrument* pInstrument, int nStep)
{
    const bool bNote = IsNoteKind();
    if (nStep > 0) {
        pInstrument->IncUsageCount();
        if (bNote)
            pInstrument->IncNoteUsageCount();
    } else {
        pInstrument->DecUsageCount();
        if (bNote)
            pInstrument->DecNoteUsageCount();
    }
    CMidiTrack* pTrack = GetTrack();
    if (!pTrack)
        return;
    if (bNote)
        nStep > 0 ? pTrack->IncNoteUsage(pInstrument) : pTrack->DecNoteUsage(pInstrument);
    else
        nStep > 0 ? pTrack->IncUsage(pInstrument) : pTrack->DecUsage(pInstrument);
}

void CMidiEvent::SetInstrument(CMidiInstrument* pInstrument)
{
    // Setting the same instrument again changes no count and spares the document a reassignment.
    if (pInstrument == m_pInstrument)
        return;
    if (m_pInstrument)
        CountUse(m_pInstrument, -1);
    m_pInstrument = pInstrument;
    if (pInstrument)
        CountUse(pInstrument, +1);
    if (CMidi* pMidi = GetMidi())
        pMidi->UpdateInstrumentAssignment();
}

int CMidiEvent::GetVoiceOrChannel() const
{
    return m_pInstrument ? m_pInstrument->GetChannel() : -1;
}

uint32_t CMidiEvent::GetStatus(int) const
{
    if (!m_pInstrument)
        return GetEventType();
    // Device 2, channel 3 and kind 0xB0 give 0x020000B3.
    return (static_cast<uint32_t>(m_pInstrument->GetDevice()) << 24) | GetEventType()
           | (m_pInstrument->GetChannel() & 0x0Fu);
}

bool CMidiEvent::Write(CMidiFileHelper& file, MidiTimeType) const
{
    // Messages are numbered from 1. The delta before the first is not written here; the device in
    // the top byte is left out of the file.
    for (int n = 1; n <= GetNumMessages(); ++n) {
        if (n > 1 && !file.WriteVariableLength(0))
            return false;
        const uint32_t nMessage = GetShortMessage(n);
        const uint8_t bytes[3] = {uint8_t(nMessage), uint8_t(nMessage >> 8), uint8_t(nMessage >> 16)};
        if (!file.SpaceAfterPointer(3) || !file.WriteBytes(3, bytes))
            return false;
    }
    return true;
}

CMidiControlEvent::CMidiControlEvent(uint32_t id) : CMidiEvent(id)
{
    SetStatus(kControlChange);
}

CMidiTrackEvent* CMidiControlEvent::Clone() const
{
    auto* pCopy = new CMidiControlEvent(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->SetInstrument(GetInstrument());
    // The number goes before the value, because SetValue picks its mask by the controller number.
    pCopy->SetControllerNumber(m_nNumber);
    pCopy->SetValue(m_nValue);
    return pCopy;
}

void CMidiControlEvent::SetValue(int nValue)
{
    m_nValue = IsMSB() ? (nValue & 0x3FFF) : (nValue & 0x7F);
}

uint32_t CMidiControlEvent::GetShortMessage(int nMessage) const
{
    if (nMessage < 0)
        return 0;
    const uint32_t nStatus = GetStatus(nMessage);
    uint32_t nData1 = 0;
    uint32_t nData2 = 0;
    // Controller 7 with value 1000 is sent as 7 with 7 (1000 >> 7), then as 39 (7 | 0x20) with the
    // remaining 104.
    if (nMessage <= 1) {
        nData1 = static_cast<uint32_t>(m_nNumber) & 0xFF;
        nData2 = static_cast<uint32_t>(IsMSB() ? (m_nValue >> 7) & 0x7F : m_nValue & 0x7F);
    } else {
        nData1 = static_cast<uint32_t>(IsMSB() ? m_nNumber | 0x20 : m_nNumber) & 0xFF;
        nData2 = static_cast<uint32_t>(m_nValue & 0x7F);
    }
    return (nStatus & 0xFF000000u) | (nStatus & 0xFFu) | (nData1 << 8) | (nData2 << 16);
}

bool CMidiControlEvent::Read(CMidiFileHelper& file)
{
    uint8_t bytes[2] = {0, 0};
    if (!file.ReadBytes(2, bytes))
        return false;
    m_nNumber = bytes[0];
    // Only the coarse byte is read, so 100 becomes 12800 for controller 7 but stays 100 for
    // controller 64.
    m_nValue = IsMSB() ? (bytes[1] & 0x7F) << 7 : bytes[1] & 0x7F;
    return true;
}

} // namespace vq
