#include "Score/Setup/PalSavedState.h"

#include "Score/File/ZAZLoader.h"

namespace vq {

namespace {

// Moves the cursor over nBytes; a block longer than what is left fails the stream.
bool Skip(CZAZLoader& loader, uint64_t nBytes)
{
    if (nBytes > loader.GetBytesLeft()) {
        loader.SetPosition(loader.GetLength());
        loader.SetFailed("saved palette block cut short");
        return false;
    }
    loader.SetPosition(loader.GetPosition() + static_cast<size_t>(nBytes));
    return true;
}

uint32_t GetCount(CZAZLoader& loader)
{
    uint32_t nCount = 0;
    loader.GetNumber(nCount);
    return nCount;
}

// A 4-byte count, then per entry a flag byte and, when it is set, 8 bytes.
bool SkipFlaggedEntries(CZAZLoader& loader)
{
    const uint32_t nCount = GetCount(loader);
    for (uint32_t i = 0; i < nCount && !loader.HasFailed(); ++i) {
        uint8_t nFlag = 0;
        loader.GetNumber(nFlag);
        if (nFlag != 0 && !Skip(loader, 8))
            return false;
    }
    return !loader.HasFailed();
}

} // namespace

CPalSavedState::CPalSavedState(const CString& strName, const QByteArray& layout, int64_t nValue)
    : m_strName(strName), m_layout(layout), m_nValue(nValue)
{}

bool CPalSavedState::Load(CZAZLoader& loader)
{
    uint8_t nPresent = 0;
    loader.GetNumber(nPresent);
    if (loader.HasFailed())
        return false;
    if (nPresent == 0)
        return true;
    uint32_t nUnused = 0;
    loader.GetNumber(nUnused);
    if (!Skip(loader, GetCount(loader)))
        return false;
    if (!Skip(loader, 2 * static_cast<uint64_t>(GetCount(loader))))
        return false;
    return SkipFlaggedEntries(loader) && SkipFlaggedEntries(loader);
}

} // namespace vq
