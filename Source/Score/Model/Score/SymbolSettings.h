#pragma once
// The application settings that give new dynamics and tempo symbols their values, and the
// score's default tempo that tempo symbols without a value of their own play.

#include <cstdint>

namespace vq {

class CMeasureChunk;

namespace SymbolSettings {

// The integer setting of the global properties owner; the factory value while no owner is set.
int32_t GetInt(uint32_t nID, int32_t nFactory);
int32_t GetHiddenInt(uint32_t nID, int32_t nFactory);
bool GetHiddenBool(uint32_t nID, bool bFactory);

// The default tempo, in quarter notes per minute, of the score that holds the chunk.
int32_t GetDefaultTempoBPM(const CMeasureChunk* pChunk);

// What 16-bit file fields can hold.
constexpr int32_t ClampToU16(int64_t nValue)
{
    return nValue < 0 ? 0 : nValue > 65535 ? 65535 : static_cast<int32_t>(nValue);
}

} // namespace SymbolSettings

} // namespace vq
