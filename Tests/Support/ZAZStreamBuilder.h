#pragma once
// Builders for ZAZ streams byte by byte (so that tests can write exactly the damaged or old
// streams they need), a loader over such bytes, and a writer that saves a loaded object list
// object by object, as the containers will once they exist.

#include "Score/Chunk.h"
#include "Score/IDRecalculator.h"
#include "Score/ScoreIdGenerator.h"
#include "Score/LongChunkData.h"
#include "Score/PlaceholderObject.h"
#include "Score/ScoreObjectList.h"
#include "Score/ZAZLoader.h"
#include "Score/ZAZSaver.h"
#include "Score/ZAZTag.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vq::test {

using Bytes = std::vector<uint8_t>;

class ZAZStreamBuilder
{
public:
    ZAZStreamBuilder& Header(uint32_t magic = ZAZTag("ZAZ "), uint16_t version = 586)
    {
        return U32(magic).U16(version);
    }
    ZAZStreamBuilder& U8(uint8_t value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    ZAZStreamBuilder& U16(uint16_t value) { return U8(static_cast<uint8_t>(value >> 8)).U8(static_cast<uint8_t>(value)); }
    ZAZStreamBuilder& U32(uint32_t value)
    {
        return U16(static_cast<uint16_t>(value >> 16)).U16(static_cast<uint16_t>(value));
    }
    ZAZStreamBuilder& Raw(const std::string& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ZAZStreamBuilder& Raw(const Bytes& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A record whose length field is right unless a length is given.
    ZAZStreamBuilder& Record(uint32_t tag, uint32_t id, const Bytes& body, int length = -1)
    {
        U32(tag);
        U16(static_cast<uint16_t>(length >= 0 ? length : static_cast<int>(body.size() + 10)));
        U32(id);
        return Raw(body);
    }

    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Big-endian bytes of record fields, for record bodies.
inline Bytes Fields(std::initializer_list<std::pair<uint32_t, int>> values)
{
    Bytes bytes;
    for (const auto& [value, size] : values)
    {
        for (int i = size - 1; i >= 0; --i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

inline Bytes Join(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A loader over exactly these bytes, its cursor at 0 and the given version preset (a stream
// with a header reads its own with LoadHeader).
inline std::unique_ptr<CZAZLoader> MakeLoader(const Bytes& bytes, int version = CZAZSaver::kVersion)
{
    CZAZSaver raw(CString(""));
    for (uint8_t byte : bytes)
        raw.AddNumber(byte);
    auto loader = std::make_unique<CZAZLoader>(raw, nullptr);
    loader->SetVersion(version);
    return loader;
}

// Writes every object of the list in list order; false for an object of a kind that has no
// record of its own.
inline bool SaveObjects(const CScoreObjectList& list, CZAZSaver& saver)
{
    for (CScoreObject* object : list)
    {
        if (auto* placeholder = dynamic_cast<CPlaceholderObject*>(object))
            placeholder->Save(saver);
        else if (auto* chunk = dynamic_cast<CChunk*>(object))
            chunk->Save(saver, false);
        else if (auto* span = dynamic_cast<CLongChunkData*>(object))
            span->Save(saver);
        else
            return false;
    }
    return true;
}

// The objects of one loaded stream, deleted with the holder unless a container claimed them.
struct LoadedList
{
    CScoreObjectList list;
    ~LoadedList() { list.DeleteUnclaimed(); }
};

// Reads a score stream as far as the model can yet (header, records, connection by id, fresh
// ids, finishing) and writes its objects back in stream order. Empty when the stream is refused
// or damaged, or when what was read cannot be written as the current version.
inline std::optional<Bytes> ReloadScoreStream(const Bytes& stream)
{
    auto loader = MakeLoader(stream);
    if (!loader->LoadHeader())
        return std::nullopt;
    if (loader->GetTag() != CZAZLoader::kMagic && loader->GetTag() != CZAZLoader::kMagicDUVI)
        return std::nullopt;
    if (loader->GetVersion() < CZAZLoader::kFirstVersion || loader->GetVersion() > CZAZLoader::kLastVersion)
        return std::nullopt;
    LoadedList loaded;
    if (!loaded.list.Load(*loader))
        return std::nullopt;
    CScoreIDMap map;
    loaded.list.CreateMap(map);
    for (CScoreObject* object : loaded.list)
        object->ConnectSelf(map);
    CScoreIdGenerator generator;
    CIDRecalculator{&generator}(loaded.list);
    for (CScoreObject* object : loaded.list)
        object->OnFinishLoading();
    CZAZSaver saver(CString(""));
    saver.StartScore();
    if (!SaveObjects(loaded.list, saver) || !saver.IsValid())
        return std::nullopt;
    return saver.CopyBuffer();
}

} // namespace vq::test
