#pragma once
// The small services of the Win32 subset that the rest of the framework calls by name.

#include <cstdint>

namespace vq {

// Atomic counter steps; both return the new value.
int32_t _InterlockedIncrement(volatile int32_t* pValue);
int32_t _InterlockedDecrement(volatile int32_t* pValue);

// a * b / c in 64 bits, rounded half away from zero; -1 for c == 0 or a result that does
// not fit in 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// Copies the text of a string id into a caller's buffer of nBufferMax bytes: at most
// nBufferMax - 1 bytes and a closing zero byte, never more than nBufferMax bytes in all.
// Returns the bytes copied without the zero byte; 0, with the buffer untouched, for an id that
// the string class refuses or a size of 0 or less. The instance is not used.
int LoadStringA(void* hInstance, unsigned int uID, char* lpBuffer, int nBufferMax);

} // namespace vq
