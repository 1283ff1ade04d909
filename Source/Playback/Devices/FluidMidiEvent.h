#pragma once
// One MIDI message as a FluidSynth event, and the names and choices of FluidSynth's settings.

#include <fluidsynth/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::fluid {

class MidiEvent
{
public:
    MidiEvent();
    ~MidiEvent();
    MidiEvent(const MidiEvent&) = delete;
    MidiEvent& operator=(const MidiEvent&) = delete;

    // A short-message word: the status in the low byte, then the data bytes; only as many
    // bytes as the status takes are read.
    bool Parse(uint32_t nMessage);
    // The bytes of one message, the status first; false, and the event untouched, when the
    // size is not the status's. System exclusive, system common and undefined statuses are not
    // played.
    bool Parse(const uint8_t* pBytes, std::size_t nSize);
    // An empty vector raises std::out_of_range.
    bool Parse(const std::vector<uint8_t>& bytes);
    // The system real-time rule alone.
    bool ParseSystemMessage(const uint8_t* pBytes, std::size_t nSize);
    // The bytes of a message with this status, the status included; 0 for one not accepted.
    static std::size_t GetMessageSize(uint8_t nStatus);

    int GetType() const;
    fluid_midi_event_t* Get() const { return m_pEvent; }

private:
    fluid_midi_event_t* m_pEvent;
};

// The values a string setting allows, in FluidSynth's order (the audio drivers for
// "audio.driver").
std::vector<std::string> GetAvailableSettingsValues(fluid_settings_t* pSettings, const std::string& name);
// The names of every setting, in FluidSynth's order.
std::vector<std::string> GetAvailableSettingsKeys(fluid_settings_t* pSettings);

} // namespace vq::fluid
