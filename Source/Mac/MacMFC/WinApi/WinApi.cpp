/*
 * Implements memory handles, raw memory, atomic counters, scaled division, text copying, a tick
 * clock and sleeping on the C++ and POSIX libraries. A memory handle is the address of a small
 * record, which lets a block be resized while its handle stays the same. CopyTextToBuffer is the
 * shared bounded copy behind LoadStringA.
 */
#include "Mac/MacMFC/WinApi/WinApi.h"

#include "Mac/MacMFC/String.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

constexpr unsigned int kZeroInit = 0x40;

// What a movable-memory handle points to; the handle is the record's address.
struct LocalMemory
{
    unsigned char* data;
    uint64_t size;
};

LocalMemory* AsLocalMemory(void* hMem)
{
    return static_cast<LocalMemory*>(hMem);
}

} // namespace

extern "C" {

void* VQ_LocalAlloc(unsigned int uFlags, size_t uBytes)
{
    // Without the zero flag the bytes are uninitialised. A size of 0 still gives a handle that
    // must be freed.
    auto* memory = new LocalMemory{new unsigned char[uBytes], uBytes};
    if (uFlags & kZeroInit)
        std::memset(memory->data, 0, uBytes);
    return memory;
}

void* VQ_LocalLock(void* hMem)
{
    return hMem ? AsLocalMemory(hMem)->data : nullptr;
}

int VQ_LocalUnlock(void*)
{
    // Locking keeps no count, so there is nothing to release here.
    return 0;
}

void* VQ_LocalFree(void* hMem)
{
    if (LocalMemory* memory = AsLocalMemory(hMem)) {
        delete[] memory->data;
        delete memory;
    }
    return nullptr;
}

uint32_t VQ_LocalSize(void* hMem)
{
    return hMem ? static_cast<uint32_t>(AsLocalMemory(hMem)->size) : 0;
}

void* VQ_LocalReAlloc(void* hMem, size_t uBytes, unsigned int uFlags)
{
    LocalMemory* memory = AsLocalMemory(hMem);
    if (memory == nullptr)
        return nullptr;
    // With an unchanged size, pointers from an earlier lock stay valid; past this point they
    // dangle and the caller must lock again.
    if (memory->size == uBytes)
        return memory;
    auto* data = new unsigned char[uBytes];
    // Growing from 4 to 10 bytes keeps 4 and, with the zero flag, clears the other 6; shrinking
    // from 10 to 4 keeps the first 4.
    const size_t kept = static_cast<size_t>(std::min<uint64_t>(memory->size, uBytes));
    if (kept > 0)
        std::memcpy(data, memory->data, kept);
    if (uBytes > kept && (uFlags & kZeroInit))
        std::memset(data + kept, 0, uBytes - kept);
    // The old array goes only after the copy, and the record is updated in place so the caller's
    // handle remains good.
    delete[] memory->data;
    memory->data = data;
    memory->size = uBytes;
    return memory;
}

} // extern "C"

namespace vq {

void* VirtualAlloc(void*, size_t dwSize, uint32_t, uint32_t)
{
    return new unsigned char[dwSize]();
}

int VirtualFree(void* lpAddress, size_t, uint32_t)
{
    // Takes the start address that VirtualAlloc returned and releases the whole block; null does
    // nothing.
    delete[] static_cast<unsigned char*>(lpAddress);
    return 1;
}

void ZeroMemory(void* pDestination, size_t nLength)
{
    // memset may not be given a null pointer even for length 0, so an empty range is skipped.
    if (nLength > 0)
        std::memset(pDestination, 0, nLength);
}

void CopyMemory(void* pDestination, const void* pSource, size_t nLength)
{
    if (nLength > 0)
        std::memcpy(pDestination, pSource, nLength);
}

int32_t _InterlockedIncrement(volatile int32_t* pValue)
{
    // atomic_ref needs a non-volatile object, hence the cast. fetch_add returns the old value, so
    // 1 is added to report the new one.
    std::atomic_ref<int32_t> counter(*const_cast<int32_t*>(pValue));
    return counter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

int32_t _InterlockedDecrement(volatile int32_t* pValue)
{
    std::atomic_ref<int32_t> counter(*const_cast<int32_t*>(pValue));
    return counter.fetch_sub(1, std::memory_order_acq_rel) - 1;
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    // Division truncates toward zero. For 7 * 1 / 2 the quotient is 3 and the remainder 1; twice 1
    // reaches the divisor 2, so the result becomes 4. With -7 it goes from -3 to -4.
    int64_t quotient = product / c;
    const int64_t remainder = product % c;
    // Round half away from zero: compare twice the remainder with the divisor, both positive.
    const int64_t absRemainder2 = (remainder < 0 ? -remainder : remainder) * 2;
    const int64_t absDivisor = c < 0 ? -static_cast<int64_t>(c) : c;
    if (absRemainder2 >= absDivisor)
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<int32_t>::max() || quotient < std::numeric_limits<int32_t>::min())
        return -1;
    return static_cast<int32_t>(quotient);
}

size_t CopyTextToBuffer(char* pBuffer, size_t nBufferSize, const char* pchText, size_t nLength)
{
    // Seven bytes into a buffer of 5 copy 4 and the zero byte. A buffer size of 0 would wrap
    // around here, so callers must rule it out first.
    const size_t nCopy = std::min(nLength, nBufferSize - 1);
    std::memcpy(pBuffer, pchText, nCopy);
    pBuffer[nCopy] = '\0';
    return nCopy;
}

int LoadStringA(void*, unsigned int uID, char* lpBuffer, int nBufferMax)
{
    if (nBufferMax <= 0)
        return 0;
    CString text;
    if (!text.LoadStringA(uID))
        return 0;
    return static_cast<int>(CopyTextToBuffer(lpBuffer, static_cast<size_t>(nBufferMax), text.GetString(),
                                             static_cast<size_t>(text.GetLength())));
}

uint32_t GetTickCount()
{
    using Clock = std::chrono::steady_clock;
    // Set once, on the first call. The 32-bit result wraps to 0 after about 49.7 days, so compare
    // ticks by unsigned subtraction.
    static const Clock::time_point origin = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin);
    return static_cast<uint32_t>(elapsed.count());
}

int Sleep(uint32_t dwMilliseconds)
{
    timespec wait{};
    // nanosleep wants less than a full second in tv_nsec: 1500 ms becomes 1 s and 500,000,000 ns.
    wait.tv_sec = static_cast<time_t>(dwMilliseconds / 1000);
    wait.tv_nsec = static_cast<long>(dwMilliseconds % 1000) * 1000000L;
    return nanosleep(&wait, nullptr) == 0 ? 0 : -1;
}

} // namespace vq
