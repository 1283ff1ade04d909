#pragma once
// A list of score objects in stream order. The list does not own its objects; it reads them
// from a stream (one object per record, created by the record's tag), maps them by id and
// sorts them by hierarchy level.

#include "Score/File/ScoreObject.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CZAZLoader;

// A mark for each place of a list, a bit each, kept beside it: what a walk learnt of an object
// while it had it at hand, so that a later walk visits only the marked places.
class CPlaceMarks
{
public:
    explicit CPlaceMarks(size_t nPlaces) : m_words((nPlaces + kBits - 1) / kBits, 0), m_nPlaces(nPlaces) {}

    void Set(size_t place) { m_words[place / kBits] |= uint64_t{1} << (place % kBits); }
    void Clear(size_t place) { m_words[place / kBits] &= ~(uint64_t{1} << (place % kBits)); }
    bool IsSet(size_t place) const { return ((m_words[place / kBits] >> (place % kBits)) & 1) != 0; }
    size_t GetCount() const { return m_nPlaces; }
    // The first nPlaces places stay.
    void Truncate(size_t nPlaces)
    {
        if (nPlaces >= m_nPlaces)
            return;
        m_nPlaces = nPlaces;
        m_words.resize((nPlaces + kBits - 1) / kBits);
        if (nPlaces % kBits != 0)
            m_words.back() &= (uint64_t{1} << (nPlaces % kBits)) - 1;
    }
    // Calls visit with each marked place, in order.
    template <class Visit>
    void ForEachMarked(Visit visit) const
    {
        for (size_t word = 0; word < m_words.size(); ++word) {
            for (uint64_t bits = m_words[word]; bits != 0; bits &= bits - 1)
                visit(word * kBits + static_cast<size_t>(std::countr_zero(bits)));
        }
    }

private:
    static constexpr size_t kBits = 64;
    std::vector<uint64_t> m_words;
    size_t m_nPlaces;
};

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
    // Reads as Load does, and meanwhile appends the objects of one tag to pListed: each object
    // is at hand as it is made, where a walk of a large list afterwards reads every object again
    // from memory.
    bool Load(CZAZLoader& loader, uint32_t nListedTag, std::vector<CScoreObject*>* pListed);

    // The object that the record loop creates for a tag, or null for a tag that is skipped.
    static CScoreObject* CreateObjectForTag(uint32_t tag, uint32_t id);

    // Clears the map and fills it in list order; of two objects with one id the later wins. When
    // the ids run one after another in list order, the map looks into the list, which then stays
    // as it is while the map is used.
    void CreateMap(CScoreIDMap& map) const;
    // Stable sort by the hierarchy level of the objects' tags, containers first.
    void HierarchySort();

    // Deletes every object of the list that no container claimed (with everything it owns)
    // and takes those objects, and the ones they owned, out of the list. Returns how many list
    // entries went.
    size_t DeleteUnclaimed();
    // Takes the objects that the thread's deletion watch saw go out of the list. Marks kept
    // beside the list, one for each place, follow their objects when given.
    void RemoveGone(CPlaceMarks* pMarks = nullptr);

    void AddTail(CScoreObject* pObject)
    {
        m_objects.push_back(pObject);
        if (m_bNumbering)
            NumberLast();
    }
    // From now on each object added takes its place in the list plus one for its id, while it
    // is at hand, and an object added again leaves its earlier place empty (null): afterwards
    // the object at place p, when there is one, has the id p + 1, and each object has one place.
    void NumberAsAdded() { m_bNumbering = true; }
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
    bool m_bNumbering = false;
    // The bytes of a file read before its list is sized for the rest of it.
    static constexpr size_t kReadBeforeSizing = size_t{64} * 1024;

    void NumberLast()
    {
        const size_t place = m_objects.size() - 1;
        CScoreObject* pObject = m_objects[place];
        // An id that names an earlier place of the same object is the one this numbering gave it.
        const uint32_t old = pObject->GetID();
        if (old >= 1 && old - 1 < place && m_objects[old - 1] == pObject)
            m_objects[old - 1] = nullptr;
        pObject->SetID(static_cast<uint32_t>(place + 1));
    }
};

} // namespace vq
