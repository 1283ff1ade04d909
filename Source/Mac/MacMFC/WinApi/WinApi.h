#pragma once
// The small services of the Win32 subset that the rest of the framework calls by name.

#include <cstddef>
#include <cstdint>

// Movable-memory handles. The handle is an opaque record owning a byte array and its size;
// the system's code calls these under their C names. Flag 0x40 zero-fills new bytes.
extern "C" {
void* VQ_LocalAlloc(unsigned int uFlags, size_t uBytes);
void* VQ_LocalLock(void* hMem);
int VQ_LocalUnlock(void* hMem);
void* VQ_LocalFree(void* hMem); // always returns null
uint32_t VQ_LocalSize(void* hMem);
void* VQ_LocalReAlloc(void* hMem, size_t uBytes, unsigned int uFlags);
}

namespace vq {

// Zero-filled raw memory; the address, allocation type and protection are not used.
void* VirtualAlloc(void* lpAddress, size_t dwSize, uint32_t flAllocationType, uint32_t flProtect);
int VirtualFree(void* lpAddress, size_t dwSize, uint32_t dwFreeType);

void ZeroMemory(void* pDestination, size_t nLength);
// The two ranges must not overlap.
void CopyMemory(void* pDestination, const void* pSource, size_t nLength);

// Atomic counter steps; both return the new value.
int32_t _InterlockedIncrement(volatile int32_t* pValue);
int32_t _InterlockedDecrement(volatile int32_t* pValue);

// a * b / c in 64 bits, rounded half away from zero; -1 for c == 0 or a result that does
// not fit in 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// Copies nLength bytes of text into a caller's buffer of nBufferSize bytes (at least 1), cut to
// leave room for the closing zero byte that always follows; returns the bytes copied without it.
size_t CopyTextToBuffer(char* pBuffer, size_t nBufferSize, const char* pchText, size_t nLength);

// Copies the text of a string id into a caller's buffer of nBufferMax bytes: at most
// nBufferMax - 1 bytes and a closing zero byte, never more than nBufferMax bytes in all.
// Returns the bytes copied without the zero byte; 0, with the buffer untouched, for an id that
// the string class refuses or a size of 0 or less. The instance is not used.
int LoadStringA(void* hInstance, unsigned int uID, char* lpBuffer, int nBufferMax);

// Milliseconds of the monotonic clock since the process first asked; the first call gives 0.
uint32_t GetTickCount();

// Suspends the calling thread; 0, or -1 when a signal cut the wait short.
int Sleep(uint32_t dwMilliseconds);

} // namespace vq
