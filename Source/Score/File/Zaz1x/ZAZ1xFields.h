#pragma once
// The field reads every part of a 1.x file shares: skips that stop at the end of the data,
// numbers of a given width and lengths scaled from scan pixels to page units.

#include "Score/File/ZAZLoader.h"
#include "Score/Page/PageInfoManager.h"

#include <cstddef>
#include <cstdint>

namespace vq::zaz1x {

// Passes nBytes unread; fewer left fail the stream at its end.
inline void Skip(CZAZLoader& loader, size_t nBytes)
{
    if (loader.GetBytesLeft() < nBytes) {
        loader.SetPosition(loader.GetLength());
        loader.SetFailed("a 1.x field ends past the data");
        return;
    }
    loader.SetPosition(loader.GetPosition() + nBytes);
}

template <class T>
inline T Read(CZAZLoader& loader)
{
    T value = 0;
    loader.GetNumber(value);
    return value;
}

// Pixels at nResolution dots per inch in page units, truncated toward zero. The reader
// refuses a page without a resolution before it scales anything; 0 stays 0 here.
inline int32_t Scale(int32_t value, int nResolution)
{
    if (nResolution <= 0)
        return 0;
    return static_cast<int32_t>(static_cast<int64_t>(value) * CPageInfo::kUnitsPerInch / nResolution);
}

} // namespace vq::zaz1x
