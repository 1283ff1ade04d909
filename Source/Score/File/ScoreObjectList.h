#pragma once
// A list of score objects in stream order. The list does not own its objects; it reads them
// from a stream (one object per record, created by the record's tag), maps them by id and
// sorts them by hierarchy level.

#include "Score/File/ScoreObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CZAZLoader;

class CScoreObjectList
{
public:
    using iterator = std::vector<CScoreObject*>::iterator;
    using const_iterator = std::vector<CScoreObject*>::const_iterator;

    CScoreObjectList() = default;
    CScoreObjectList(const CScoreObjectList&) = delete;
    CScoreObjectList& operator=(const CScoreObjectList&) = delete;

    // Reads records from the cursor to the end of the stream and appends one object per record
    // of a known tag; records of other tags are skipped by their length. False when the stream
    // is damaged: a record length shorter than the record header (0 included) or a field that
    // reaches past the end of the stream. The objects read so far stay in the list.
    bool Load(CZAZLoader& loader);
    // Reads as Load does, and meanwhile fills the map as CreateMap would and lists the objects
    // of one tag: each object is at hand as it is made, where a walk of a large list afterwards
    // reads every object again from memory.
    struct CLoadSide
    {
        CScoreIDMap* pMap = nullptr;
        uint32_t nListedTag = 0;
        std::vector<CScoreObject*>* pListed = nullptr;
    };
    bool Load(CZAZLoader& loader, const CLoadSide& side);

    // The object that the record loop creates for a tag, or null for a tag that is skipped.
    static CScoreObject* CreateObjectForTag(uint32_t tag, uint32_t id);

    // Clears the map and fills it in list order; of two objects with one id the later wins.
    void CreateMap(CScoreIDMap& map) const;
    // Stable sort by the hierarchy level of the objects' tags, containers first.
    void HierarchySort();

    // Deletes every object of the list that no container claimed (with everything it owns)
    // and takes those objects, and the ones they owned, out of the list. Returns how many list
    // entries went.
    size_t DeleteUnclaimed();
    // Takes the objects that the thread's deletion watch saw go out of the list.
    void RemoveGone();

    void AddTail(CScoreObject* pObject) { m_objects.push_back(pObject); }
    bool Remove(CScoreObject* pObject);
    void RemoveAll() { m_objects = {}; }
    void Reserve(size_t nCount) { m_objects.reserve(nCount); }
    size_t GetCount() const { return m_objects.size(); }
    bool IsEmpty() const { return m_objects.empty(); }

    iterator begin() { return m_objects.begin(); }
    iterator end() { return m_objects.end(); }
    const_iterator begin() const { return m_objects.begin(); }
    const_iterator end() const { return m_objects.end(); }

private:
    // A vector rather than a linked list: a loaded score puts hundreds of thousands of objects
    // here, and a node each cost as much as the reading.
    std::vector<CScoreObject*> m_objects;
};

} // namespace vq
