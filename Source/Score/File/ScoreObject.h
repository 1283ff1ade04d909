#pragma once
// Base of every object of the score model that is stored in ZAZ: the link to its MIDI mirror, a
// four-letter type tag, an id unique in its document, three state flags, and the id lists
// through which an object names the objects it refers to while a stream is read.

#include "Score/File/LoadIDLists.h"
#include "Score/File/ScoreObjectPool.h"
#include "Score/File/ScoreSyncObject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace vq {

class CScoreObject;
class CScoreObjectList;
class CZAZLoader;

// Old id → object, over the objects of one loaded stream; only looked up, never walked in order.
// The ids of a saved score run from 1 to about the number of its objects, so ids up to a few per
// object are kept in a table indexed by id; others (a damaged or hand-made stream) in a hash
// map. Connecting a loaded score looks up hundreds of thousands of ids.
//
// A stream this program saved numbers its records one after another in the order it writes
// them: the list of the objects read is then already the table, and the map looks into it
// rather than copy it (see View), while the list stays as it is.
class CScoreIDMap
{
public:
    void clear()
    {
        m_dense.clear();
        m_sparse.clear();
        m_pViewed = nullptr;
        m_nViewed = 0;
        m_nFirstViewed = 0;
    }
    // The map of nCount objects whose ids run from nFirstID on, one after another, without a
    // copy: the objects stay where they are until the map is cleared or changed.
    void View(CScoreObject* const* pObjects, size_t nCount, uint32_t nFirstID)
    {
        clear();
        m_pViewed = pObjects;
        m_nViewed = nCount;
        m_nFirstViewed = nFirstID;
    }
    // Sizes the table for a stream of that many objects.
    void reserve(size_t nCount)
    {
        m_nDenseLimit = std::max(m_nDenseLimit, kDenseSlack + kDensePerObject * nCount);
        m_dense.reserve(std::min(m_nDenseLimit, nCount + 1));
    }
    CScoreObject*& operator[](uint32_t id)
    {
        if (m_pViewed)
            CopyViewed();
        if (id < m_nDenseLimit) {
            if (id >= m_dense.size())
                m_dense.resize(static_cast<size_t>(id) + 1, nullptr);
            return m_dense[id];
        }
        return m_sparse[id];
    }
    // The object of the id, null when there is none.
    CScoreObject* Find(uint32_t id) const
    {
        if (m_pViewed)
            return id >= m_nFirstViewed && id - m_nFirstViewed < m_nViewed ? m_pViewed[id - m_nFirstViewed] : nullptr;
        if (id < m_dense.size())
            return m_dense[id];
        const auto found = m_sparse.find(id);
        return found == m_sparse.end() ? nullptr : found->second;
    }
    // Throws std::out_of_range for an id without an object.
    CScoreObject* at(uint32_t id) const
    {
        CScoreObject* pObject = Find(id);
        if (!pObject)
            throw std::out_of_range("no object with that id");
        return pObject;
    }
    // The number of ids with an object.
    size_t size() const
    {
        size_t count = 0;
        for (size_t i = 0; i < m_nViewed; ++i)
            count += m_pViewed[i] ? 1 : 0;
        for (const CScoreObject* pObject : m_dense)
            count += pObject ? 1 : 0;
        for (const auto& entry : m_sparse)
            count += entry.second ? 1 : 0;
        return count;
    }

private:
    static constexpr size_t kDenseSlack = 1024;
    static constexpr size_t kDensePerObject = 4;

    // A map that is to change takes the viewed objects into its own table first.
    void CopyViewed()
    {
        CScoreObject* const* pObjects = m_pViewed;
        const size_t nCount = m_nViewed;
        const uint32_t nFirst = m_nFirstViewed;
        clear();
        reserve(nCount);
        for (size_t i = 0; i < nCount; ++i)
            (*this)[static_cast<uint32_t>(nFirst + i)] = pObjects[i];
    }

    size_t m_nDenseLimit = kDenseSlack;
    std::vector<CScoreObject*> m_dense;
    std::unordered_map<uint32_t, CScoreObject*> m_sparse;
    CScoreObject* const* m_pViewed = nullptr;
    size_t m_nViewed = 0;
    uint32_t m_nFirstViewed = 0;
};

class CScoreObject : public CScoreSyncObject
{
public:
    CScoreObject(uint32_t tag, uint32_t id);
    virtual ~CScoreObject();
    CScoreObject(const CScoreObject&) = delete;
    CScoreObject& operator=(const CScoreObject&) = delete;

    // Every score object lives in the score object pool; the virtual destructor gives the
    // deletion the size of the object's own class.
    static void* operator new(std::size_t nSize) { return CScoreObjectPool::Allocate(nSize); }
    static void operator delete(void* p, std::size_t nSize) noexcept { CScoreObjectPool::Free(p, nSize); }

    virtual int GetChunkSubType() const;
    virtual bool IsSelected() const;
    virtual void Select();
    virtual void Unselect();
    virtual bool IsHighlighted() const;
    virtual void Highlight();
    virtual void Unhighlight();
    virtual bool IsToCopy() const;
    virtual void ToCopy(bool bToCopy);
    virtual bool SelectedToCopy();
    // Reads the class's record fields after the record header.
    virtual void Load(CZAZLoader& loader);
    // Offered once for every object that one of this object's id lists names.
    virtual void ConnectSelfTo(CScoreObject* pObject);
    // True when the object found itself incomplete after loading and left the model.
    virtual bool RemoveSelfIfInvalid(CScoreObjectList* pRemoved);
    virtual void OnFinishLoading();
    virtual void AddToList(CScoreObjectList& list);

    uint32_t GetTag() const { return m_nTag; }
    uint32_t GetID() const { return m_nID; }
    void SetID(uint32_t id) { m_nID = id; }

    bool IsOnList(size_t nList, uint32_t id) const;
    // Offers this object every object of the map that its id lists name. Id 0 names no object.
    void ConnectSelf(const CScoreIDMap& map);

    // While a stream is read, the container that takes this object into its own lists claims
    // it, and from then on deletes it with itself. Only the first claim holds, and none that
    // would make an object its own owner, so that a file that names one object twice (or two
    // objects by one id) cannot give an object two owners. Objects that no container claimed
    // are deleted by the loaded list (CScoreObjectList::DeleteUnclaimed).
    bool ClaimLoadOwnership(CScoreObject* pOwner);
    CScoreObject* GetLoadOwner() const { return m_IDLists.GetOwner(); }

    // The load hooks of the object's class that are those of this base, which do nothing: a
    // load's walks need not call them. The record loop's factories set them from the class they
    // make (see RecordKinds.cpp); an object made otherwise has none, and is always called.
    enum LoadHook : uint8_t
    {
        kBaseFinishing = 1u << 0, // OnFinishLoading
        kBaseSelfCheck = 1u << 1, // RemoveSelfIfInvalid
    };
    bool HasBaseLoadHook(LoadHook hook) const { return (m_nBaseLoadHooks & hook) != 0; }
    void SetBaseLoadHooks(uint8_t hooks) { m_nBaseLoadHooks = hooks; }

protected:
    // List i holds the ids that the class's reader stored for its i-th kind of reference.
    CLoadIDLists m_IDLists;

private:
    uint32_t m_nTag;
    uint32_t m_nID;
    bool m_bSelected = false;
    bool m_bHighlighted = false;
    bool m_bToCopy = false;
    uint8_t m_nBaseLoadHooks = 0;
};

} // namespace vq
