#pragma once
// Application settings that symbols read while they draw, with the default that holds before
// the application has declared its settings.

#include <cstdint>

namespace vq {

// "Print note values" of a tablature staff (rests and time signatures).
constexpr uint32_t kPropertyPrintNoteValues = 72;

bool GetGlobalBool(uint32_t nID, bool bDefault);

} // namespace vq
