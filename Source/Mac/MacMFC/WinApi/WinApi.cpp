#include "Mac/MacMFC/WinApi/WinApi.h"

#include "Mac/MacMFC/String.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace vq {

int32_t _InterlockedIncrement(volatile int32_t* pValue)
{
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

int LoadStringA(void*, unsigned int uID, char* lpBuffer, int nBufferMax)
{
    if (nBufferMax <= 0)
        return 0;
    CString text;
    if (!text.LoadStringA(uID))
        return 0;
    // The size counts the closing zero byte, so a long text is cut to leave room for it.
    const int nCopy = std::min(text.GetLength(), nBufferMax - 1);
    std::memcpy(lpBuffer, text.GetString(), static_cast<size_t>(nCopy));
    lpBuffer[nCopy] = '\0';
    return nCopy;
}

} // namespace vq
