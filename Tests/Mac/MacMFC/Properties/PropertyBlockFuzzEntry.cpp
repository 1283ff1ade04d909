#include "Mac/MacMFC/Properties/PropertyBlockFuzzEntry.h"

#include "Support/MemoryZAZStream.h"
#include "Support/PropertySetBuilder.h"

namespace vq::test {

namespace {

// The versions of score files, from the first to the current one, across the gates of
// one-byte numbers, raw font records and string encodings.
constexpr int kFirstVersion = 512;
constexpr int kVersionCount = 75;

const Values kDeclared = {false, 5, 1u, 2.0, "", "", "Times", 3, {9}};

std::vector<uint8_t> SaveBlock(const CPropertiesManager& set)
{
    MemoryZAZWriter writer;
    set.Save(writer);
    return writer.Bytes();
}

} // namespace

bool FuzzPropertyBlock(const uint8_t* pData, size_t nSize)
{
    CPropertiesManager loaded(false);
    Declare(loaded, kDeclared);
    MemoryZAZReader reader(std::vector<uint8_t>(pData, pData + nSize),
                           kFirstVersion + static_cast<int>(nSize % kVersionCount));
    loaded.Load(reader);
    if (reader.GetPosition() > nSize)
        return false;

    const std::vector<uint8_t> first = SaveBlock(loaded);
    CPropertiesManager again(false);
    Declare(again, kDeclared);
    MemoryZAZReader current(first);
    again.Load(current);
    return current.GetBytesLeft() == 0 && SaveBlock(again) == first;
}

} // namespace vq::test
