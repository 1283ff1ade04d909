#pragma once
// Builders for ZAZ streams byte by byte (so that tests can write exactly the damaged or old
// streams they need), a loader over such bytes, and a writer that saves a loaded object list
// object by object, as the containers will once they exist.

#include "Score/File/DeletionWatch.h"
#include "Score/File/IDRecalculator.h"
#include "Score/File/PlaceholderObject.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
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
    ZAZStreamBuilder& U16(uint16_t value)
    {
        return U8(static_cast<uint8_t>(value >> 8)).U8(static_cast<uint8_t>(value));
    }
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
    for (const auto& [value, size] : values) {
        for (int i = size - 1; i >= 0; --i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

// The body of a "meas" record with the new-measure values: no recognition rectangle, shown, the
// given system, staff and chunk ids; an older version leaves out the fields it did not store.
inline Bytes MeasureFields(uint32_t systemId, uint32_t staffId, std::initializer_list<uint32_t> chunkIds,
                           uint32_t lineCount = 5, int version = CZAZSaver::kVersion)
{
    Bytes body = Fields({{systemId, 4}, {staffId, 4}, {0, 4}, {2286, 4}, {2286, 4}, {609, 2}});
    const auto append = [&body](const Bytes& more) { body.insert(body.end(), more.begin(), more.end()); };
    if (version >= CMeasure::kLyricPositionVersion)
        append(Fields({{0x087FF900, 4}}));
    if (version >= CMeasure::kLinesVersion)
        append(Fields({{32768, 4}, {lineCount, 4}}));
    if (version >= CMeasure::kHiddenLinesVersion)
        append(Fields({{0, 4}}));
    append(Fields({{0xFFFF, 2}, {1, 1}, {0, 1}, {static_cast<uint32_t>(chunkIds.size()), 2}}));
    for (uint32_t id : chunkIds)
        body.insert(body.end(), {static_cast<uint8_t>(id >> 24), static_cast<uint8_t>(id >> 16),
                                 static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)});
    return body;
}

inline Bytes Join(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A loader over exactly these bytes, its cursor at 0 and the given version preset (a stream
// with a header reads its own with LoadHeader).
inline std::unique_ptr<CZAZLoader> MakeLoader(Bytes bytes, int version = CZAZSaver::kVersion)
{
    auto loader = std::make_unique<CZAZLoader>(std::move(bytes), nullptr);
    loader->SetVersion(version);
    return loader;
}

// Writes every object of the list in list order that no container took (containers write what
// they own after their own records); false for an object of a kind that has no record of its own.
inline bool SaveObjects(const CScoreObjectList& list, CZAZSaver& saver)
{
    for (CScoreObject* object : list) {
        if (object->GetLoadOwner())
            continue;
        if (auto* placeholder = dynamic_cast<CPlaceholderObject*>(object))
            placeholder->Save(saver);
        else if (auto* chunk = dynamic_cast<CChunk*>(object))
            chunk->Save(saver, false);
        else if (auto* span = dynamic_cast<CLongChunkData*>(object))
            span->Save(saver);
        else if (auto* measure = dynamic_cast<CMeasure*>(object))
            measure->Save(saver, false);
        else
            return false;
    }
    return true;
}

// The objects of a loaded list outside the grid in the order SaveObjects writes them: a
// container's record comes before those of what it holds, wherever the stream had them.
// Objects without a record of their own follow in list order.
inline std::vector<CScoreObject*> WriteOrder(const CScoreObjectList& list, CScoreObjectList& grid)
{
    const std::set<const CScoreObject*> inGrid(grid.begin(), grid.end());
    CScoreObjectList others;
    for (CScoreObject* object : list) {
        if (!inGrid.count(object))
            others.AddTail(object);
    }
    // Ids unique first, the grid's included: a damaged stream may give two objects one id.
    CScoreIdGenerator unique;
    CIDRecalculator{&unique}(grid);
    CIDRecalculator{&unique}(others);
    std::vector<CScoreObject*> byID(grid.GetCount() + others.GetCount() + 1, nullptr);
    for (CScoreObject* object : others)
        byID[object->GetID()] = object;
    std::vector<CScoreObject*> order;
    CZAZSaver saver(CString(""));
    saver.StartScore();
    if (SaveObjects(list, saver)) {
        const Bytes bytes = saver.CopyBuffer();
        const auto number = [&bytes](size_t at, int size) {
            uint32_t value = 0;
            for (int i = 0; i < size; ++i)
                value = (value << 8) | bytes[at + static_cast<size_t>(i)];
            return value;
        };
        for (size_t at = 6; at + CZAZLoader::kRecordHeaderSize <= bytes.size();) {
            const uint32_t length = number(at + 4, 2);
            const uint32_t id = number(at + 6, 4);
            if (length < CZAZLoader::kRecordHeaderSize)
                break;
            if (id < byID.size() && byID[id]) {
                order.push_back(byID[id]);
                byID[id] = nullptr;
            }
            at += length;
        }
    }
    for (CScoreObject* object : others) {
        if (byID[object->GetID()])
            order.push_back(object);
    }
    others.RemoveAll();
    return order;
}

// The objects of one loaded stream, deleted with the holder unless a container claimed them.
struct LoadedList
{
    CScoreObjectList list;
    ~LoadedList() { list.DeleteUnclaimed(); }
};

// The grid's objects in the order SaveStaffs and SaveSystemsAndMeasures write them.
inline void CollectInSaveOrder(const CSystemManager& manager, CScoreObjectList& out)
{
    manager.AddToListInSaveOrder(out);
}

// Writes a grid as the part will: staves, then systems with their measures between barlines.
inline void SaveGrid(const CSystemManager& manager, CZAZSaver& saver)
{
    manager.SaveStaffs(saver, false);
    manager.SaveSystemsAndMeasures(saver, false);
}

// A grid read from a stream and checked, as a part's load will hand it over: the staves and
// systems in stream order go to an empty manager, every object finishes loading, and the grid
// check decides. Objects outside the grid stay in the loaded list.
struct LoadedGrid
{
    CScoreIdGenerator generator;
    std::unique_ptr<CSystemManager> manager;
    LoadedList loaded;
    CSystemManager::GridError error = CSystemManager::GridError::None;
    bool streamFailed = false;

    ~LoadedGrid()
    {
        // The objects outside the grid go first: some still point into it.
        loaded.list.DeleteUnclaimed();
        loaded.list.RemoveAll();
    }
    bool IsValid() const { return !streamFailed && error == CSystemManager::GridError::None; }
};

// Loads a stream that holds a grid; the header's version applies. Without staves and systems
// the manager stays null.
inline std::unique_ptr<LoadedGrid> LoadGrid(const Bytes& stream, bool bHasHeader = true)
{
    // Finishing may delete loaded objects (an ossia staff's name event); as in the score's own
    // load, the list forgets them before it deletes what no container claimed.
    CDeletionWatch watch;
    auto result = std::make_unique<LoadedGrid>();
    auto loader = MakeLoader(stream);
    if (bHasHeader && !loader->LoadHeader()) {
        result->streamFailed = true;
        return result;
    }
    if (!result->loaded.list.Load(*loader)) {
        result->streamFailed = true;
        return result;
    }
    CScoreIDMap map;
    result->loaded.list.CreateMap(map);
    for (CScoreObject* object : result->loaded.list)
        object->ConnectSelf(map);
    std::vector<CStaff*> staves;
    std::vector<CSystem*> systems;
    for (CScoreObject* object : result->loaded.list) {
        if (auto* staff = dynamic_cast<CStaff*>(object))
            staves.push_back(staff);
        else if (auto* system = dynamic_cast<CSystem*>(object))
            systems.push_back(system);
    }
    if (!staves.empty() || !systems.empty()) {
        result->manager = std::make_unique<CSystemManager>(&result->generator);
        result->manager->CreateEmptySystemManager(staves.size(), systems.size());
        for (size_t i = 0; i < staves.size(); ++i) {
            result->loaded.list.Remove(staves[i]);
            result->manager->SetStaff(i, staves[i]);
        }
        for (size_t i = 0; i < systems.size(); ++i) {
            result->loaded.list.Remove(systems[i]);
            result->manager->SetSystem(i, systems[i]);
        }
        result->manager->SetPartID(!staves.empty() ? staves.front()->GetLoadPartID()
                                                   : systems.front()->GetLoadPartID());
    }
    for (CScoreObject* object : result->loaded.list)
        object->OnFinishLoading();
    if (result->manager)
        result->error = result->manager->FinishLoading();
    result->loaded.list.RemoveGone();
    // Spans that are not sound after loading (a tie that lost a note) leave.
    CScoreObjectList removed;
    std::vector<CScoreObject*> spans;
    for (CScoreObject* object : result->loaded.list) {
        if (dynamic_cast<CLongChunkData*>(object))
            spans.push_back(object);
    }
    for (CScoreObject* span : spans)
        span->RemoveSelfIfInvalid(&removed);
    for (CScoreObject* object : removed) {
        result->loaded.list.Remove(object);
        delete object;
    }
    removed.RemoveAll();
    result->loaded.list.RemoveGone();
    return result;
}

// Reads a score stream as far as the model can yet (header, records, connection by id, a grid
// of staves and systems checked, fresh ids, finishing) and writes it back: the grid in its own
// order, then the other objects in stream order. Empty when the stream is refused or damaged,
// or when what was read cannot be written as the current version.
inline std::optional<Bytes> ReloadScoreStream(const Bytes& stream)
{
    auto loader = MakeLoader(stream);
    if (!loader->LoadHeader())
        return std::nullopt;
    if (loader->GetTag() != CZAZLoader::kMagic && loader->GetTag() != CZAZLoader::kMagicDUVI)
        return std::nullopt;
    if (loader->GetVersion() < CZAZLoader::kFirstVersion || loader->GetVersion() > CZAZLoader::kLastVersion)
        return std::nullopt;
    const std::unique_ptr<LoadedGrid> grid = LoadGrid(stream);
    if (!grid->IsValid())
        return std::nullopt;
    CScoreObjectList order;
    if (grid->manager)
        CollectInSaveOrder(*grid->manager, order);
    for (CScoreObject* object : WriteOrder(grid->loaded.list, order))
        order.AddTail(object);
    // As the score renumbers: the records written take ids in the order they are written, and
    // objects never written (the visiting copies of pedal marks) come after them, so a copy
    // made or not made while loading shifts no written id.
    CScoreIdGenerator unique;
    CIDRecalculator{&unique}(order);
    std::vector<CScoreObject*> byID(order.GetCount() + 1, nullptr);
    for (CScoreObject* object : order)
        byID[object->GetID()] = object;
    order.RemoveAll();
    CZAZSaver written(CZAZSaver::OrderOnly{});
    if (grid->manager)
        SaveGrid(*grid->manager, written);
    SaveObjects(grid->loaded.list, written);
    for (const uint32_t id : written.GetRecordIDs()) {
        if (id < byID.size() && byID[id]) {
            order.AddTail(byID[id]);
            byID[id] = nullptr;
        }
    }
    for (CScoreObject* object : byID) {
        if (object)
            order.AddTail(object);
    }
    CScoreIdGenerator generator;
    CIDRecalculator{&generator}(order);
    order.RemoveAll();
    CZAZSaver saver(CString(""));
    saver.StartScore();
    if (grid->manager)
        SaveGrid(*grid->manager, saver);
    if (!SaveObjects(grid->loaded.list, saver) || !saver.IsValid())
        return std::nullopt;
    return saver.CopyBuffer();
}

} // namespace vq::test
