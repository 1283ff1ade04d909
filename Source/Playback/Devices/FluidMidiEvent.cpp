/*
 * Fills one FluidSynth MIDI event from raw message bytes, and lists the names and options of
 * FluidSynth's settings. The word and vector forms of Parse end in the pointer form, which checks
 * the length against the status, sets type and channel, and stores the data bytes by message kind.
 * System statuses go on to ParseSystemMessage. The event object is reused, so a later Parse writes
 * over earlier values.
 */
#include "Playback/Devices/FluidMidiEvent.h"

#include "Mac/MacOthers/System/MacMIDIMgr.h"

#include <fluidsynth.h>

namespace vq::fluid {

namespace {

constexpr uint8_t kSystemExclusive = 0xF0;
constexpr uint8_t kFirstRealTime = 0xF8;
// Undefined in the real-time range; never handed on.
constexpr uint8_t kUndefinedRealTime = 0xFD;

} // namespace

MidiEvent::MidiEvent() : m_pEvent(new_fluid_midi_event()) {}

MidiEvent::~MidiEvent()
{
    if (m_pEvent != nullptr)
        delete_fluid_midi_event(m_pEvent);
}

std::size_t MidiEvent::GetMessageSize(uint8_t nStatus)
{
    // The same sizes as a MIDI port's messages have.
    return CMacMIDIMgr::GetMsgSize(nStatus);
}

bool MidiEvent::Parse(uint32_t nMessage)
{
    const uint8_t bytes[3] = {static_cast<uint8_t>(nMessage & 0xFF), static_cast<uint8_t>((nMessage >> 8) & 0xFF),
                              static_cast<uint8_t>((nMessage >> 16) & 0xFF)};
    const std::size_t nSize = GetMessageSize(bytes[0]);
    // The size decides how much of the word counts: a program change takes 2 bytes, so the third
    // is ignored.
    return nSize != 0 && Parse(bytes, nSize);
}

bool MidiEvent::Parse(const std::vector<uint8_t>& bytes)
{
    return Parse(&bytes.at(0), bytes.size());
}

bool MidiEvent::Parse(const uint8_t* pBytes, std::size_t nSize)
{
    // An exact length is required, which is why the cases below may read their data bytes without
    // further checks.
    if (m_pEvent == nullptr || pBytes == nullptr || nSize == 0 || nSize != GetMessageSize(pBytes[0]))
        return false;
    const uint8_t nStatus = pBytes[0];
    // 0x93 gives type 0x90 and channel 3.
    fluid_midi_event_set_type(m_pEvent, nStatus & 0xF0);
    fluid_midi_event_set_channel(m_pEvent, nStatus & 0x0F);
    switch (nStatus >> 4) {
    case 0x8:
    case 0x9:
        fluid_midi_event_set_key(m_pEvent, pBytes[1]);
        fluid_midi_event_set_velocity(m_pEvent, pBytes[2]);
        return true;
    case 0xA:
        fluid_midi_event_set_key(m_pEvent, pBytes[1]);
        fluid_midi_event_set_value(m_pEvent, pBytes[2]);
        return true;
    case 0xB:
        fluid_midi_event_set_control(m_pEvent, pBytes[1]);
        fluid_midi_event_set_value(m_pEvent, pBytes[2]);
        return true;
    case 0xC:
    case 0xD:
        // FluidSynth keeps program number and channel pressure in the same event parameter, so one
        // setter serves both.
        fluid_midi_event_set_program(m_pEvent, pBytes[1]);
        return true;
    case 0xE:
        // Two 7-bit halves, the low one first: 0x00 and 0x40 give 128 * 64 = 8192, the centre.
        fluid_midi_event_set_pitch(m_pEvent, pBytes[1] + 128 * pBytes[2]);
        return true;
    case 0xF:
        return ParseSystemMessage(pBytes, nSize);
    default:
        return false;
    }
}

bool MidiEvent::ParseSystemMessage(const uint8_t* pBytes, std::size_t nSize)
{
    if (m_pEvent == nullptr || pBytes == nullptr || nSize == 0)
        return false;
    const uint8_t nStatus = pBytes[0];
    if (nStatus < kFirstRealTime)
        return false;
    if (nStatus == kUndefinedRealTime) {
        fluid_midi_event_set_type(m_pEvent, 0);
        return false;
    }
    // Real-time messages have no channel, so the whole status byte replaces the masked type set by
    // Parse.
    fluid_midi_event_set_type(m_pEvent, nStatus);
    return true;
}

int MidiEvent::GetType() const
{
    return m_pEvent != nullptr ? fluid_midi_event_get_type(m_pEvent) : 0;
}

std::vector<std::string> GetAvailableSettingsValues(fluid_settings_t* pSettings, const std::string& name)
{
    std::vector<std::string> values;
    if (pSettings == nullptr)
        return values;
    // The callback must be a plain function, so the lambda captures nothing and gets the vector
    // through the data pointer.
    fluid_settings_foreach_option(pSettings, name.c_str(), &values,
                                  [](void* pData, const char*, const char* pszOption) {
                                      static_cast<std::vector<std::string>*>(pData)->emplace_back(pszOption);
                                  });
    return values;
}

std::vector<std::string> GetAvailableSettingsKeys(fluid_settings_t* pSettings)
{
    std::vector<std::string> keys;
    if (pSettings == nullptr)
        return keys;
    fluid_settings_foreach(pSettings, &keys, [](void* pData, const char* pszName, int) {
        static_cast<std::vector<std::string>*>(pData)->emplace_back(pszName);
    });
    return keys;
}

} // namespace vq::fluid
