#include "Score/File/ScoreObjectList.h"

#include "Score/File/DeletionWatch.h"
#include "Score/File/Hierarchy.h"
#include "Score/File/PlaceholderObject.h"
#include "Score/File/RecordKinds.h"
#include "Score/File/ZAZLoader.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>
#include <vector>

namespace vq {

CScoreObject* CScoreObjectList::CreateObjectForTag(uint32_t tag, uint32_t id)
{
    const RecordKind* pKind = FindRecordKind(tag);
    return pKind && pKind->create ? pKind->create(id, pKind->nLoadSubType) : nullptr;
}

bool CScoreObjectList::Load(CZAZLoader& loader)
{
    return Load(loader, 0, nullptr);
}

bool CScoreObjectList::Load(CZAZLoader& loader, uint32_t nListedTag, std::vector<CScoreObject*>* pListed)
{
    if (loader.HasFailed())
        return false;
    // The list is at its largest when the reading ends; a stream in memory tells how large.
    const size_t nCounted = loader.CountRecordsInMemory();
    Reserve(m_objects.size() + nCounted);
    // A file's records are not counted beforehand, as its bytes are not all in memory. Each
    // doubling of the list copies it into fresh pages, and a large score's list then doubles
    // past its size and is copied once more to shrink: once a part of the file has been read,
    // the list is sized for the rest at the rate of records so far instead.
    const size_t nFrom = loader.GetPosition();
    const size_t nBefore = m_objects.size();
    const size_t nJudgeAfter = std::max(kReadBeforeSizing, (loader.GetLength() - nFrom) / 16);
    const auto makeRoom = [&](size_t nPosition) {
        if (nCounted > 0 || m_objects.size() < m_objects.capacity() || nPosition - nFrom < nJudgeAfter)
            return;
        const size_t nRead = m_objects.size() - nBefore;
        const double rest = static_cast<double>(nRead) / static_cast<double>(nPosition - nFrom)
                            * static_cast<double>(loader.GetLength() - nPosition);
        // A little more than the estimate, so that a rate that drops a little towards the end
        // does not double the list; never less than an eighth more, so that growing stays
        // linear when the estimate falls short.
        const size_t nSize = m_objects.size();
        const auto nRest = static_cast<size_t>(rest + rest / 32) + 1;
        Reserve(nSize + std::max(nRest, nSize / 8 + 1));
    };
    while (loader.GetPosition() < loader.GetLength()) {
        const size_t start = loader.GetPosition();
        uint32_t tag = 0;
        uint16_t length = 0;
        uint32_t id = 0;
        loader.GetNumber(tag);
        loader.GetNumber(length);
        if (loader.HasFailed())
            return false;
        // A length that does not even cover the record's own header cannot lead to the next
        // record; reading on would interpret garbage.
        if (length < CZAZLoader::kRecordHeaderSize) {
            loader.SetFailed("a record is shorter than its header");
            return false;
        }
        loader.GetNumber(id);
        if (loader.HasFailed())
            return false;
        const size_t end = start + length;
        loader.SetRecordEnd(end);

        CScoreObject* object = CreateObjectForTag(tag, id);
        if (object) {
            object->Load(loader);
            makeRoom(start);
            AddTail(object);
            if (pListed && tag == nListedTag)
                pListed->push_back(object);
            if (loader.HasFailed())
                return false;
        }
        loader.SetPosition(end);
    }
    // A file's records were not counted beforehand: the list grew by doubling, and the room it
    // has beyond its objects would stay through the load's highest use of memory.
    if (m_objects.capacity() - m_objects.size() > m_objects.size() / 8)
        m_objects.shrink_to_fit();
    return true;
}

void CScoreObjectList::CreateMap(CScoreIDMap& map) const
{
    map.clear();
    // The records of a stream this program saved are numbered as they are written: the list is
    // then the map itself, and no table of a pointer an object is made beside it.
    if (!m_objects.empty()) {
        const uint32_t nFirst = m_objects.front()->GetID();
        bool bInOrder = m_objects.size() - 1 <= std::numeric_limits<uint32_t>::max() - nFirst;
        for (size_t i = 1; i < m_objects.size() && bInOrder; ++i)
            bInOrder = m_objects[i]->GetID() == nFirst + i;
        if (bInOrder) {
            map.View(m_objects.data(), m_objects.size(), nFirst);
            return;
        }
    }
    map.reserve(m_objects.size());
    for (CScoreObject* object : m_objects)
        map[object->GetID()] = object;
}

void CScoreObjectList::HierarchySort()
{
    // A stable counting sort: the level of each object is looked up once, and a cloned part's
    // hundred thousand objects fall into a few dozen levels.
    std::vector<int> levels;
    levels.reserve(m_objects.size());
    int top = 0;
    for (const CScoreObject* object : m_objects) {
        levels.push_back(std::max(0, HierarchyCompare::hierarchy.GetHierarchy(object->GetTag())));
        top = std::max(top, levels.back());
    }
    std::vector<size_t> starts(static_cast<size_t>(top) + 2, 0);
    for (int level : levels)
        ++starts[static_cast<size_t>(level) + 1];
    for (size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<CScoreObject*> sorted(m_objects.size(), nullptr);
    for (size_t i = 0; i < m_objects.size(); ++i)
        sorted[starts[static_cast<size_t>(levels[i])]++] = m_objects[i];
    m_objects.swap(sorted);
}

bool CScoreObjectList::Remove(CScoreObject* pObject)
{
    const auto found = std::find(m_objects.begin(), m_objects.end(), pObject);
    if (found == m_objects.end())
        return false;
    m_objects.erase(found);
    return true;
}

void CScoreObjectList::RemoveGone(CPlaceMarks* pMarks)
{
    const CDeletionWatch* pWatch = CDeletionWatch::Current();
    if (!pWatch)
        return;
    const auto gone = [pWatch](const CScoreObject* object) { return pWatch->HasGone(object); };
    if (!pMarks) {
        std::erase_if(m_objects, gone);
        return;
    }
    const auto first = std::find_if(m_objects.begin(), m_objects.end(), gone);
    if (first == m_objects.end())
        return;
    size_t kept = static_cast<size_t>(first - m_objects.begin());
    for (size_t i = kept + 1; i < m_objects.size(); ++i) {
        if (gone(m_objects[i]))
            continue;
        m_objects[kept] = m_objects[i];
        if (pMarks->IsSet(i))
            pMarks->Set(kept);
        else
            pMarks->Clear(kept);
        ++kept;
    }
    m_objects.resize(kept);
    pMarks->Truncate(kept);
}

size_t CScoreObjectList::DeleteUnclaimed()
{
    RemoveGone();
    // A chain of owners ends at an object without one. Only the members without an owner can
    // end a chain inside the list: an object whose chain ends at one of them goes with it; a
    // chain that ends outside the list (at the score) keeps it. In a list that its containers
    // took whole (a clone, a load) there are few or none.
    std::unordered_set<const CScoreObject*> ownerless;
    for (const CScoreObject* object : m_objects) {
        if (!object->GetLoadOwner())
            ownerless.insert(object);
    }
    if (ownerless.empty())
        return 0;
    // The list holds an object's owner shortly before it (a note after its stem), so the last
    // few objects found kept end most walks after one step.
    constexpr size_t kRecent = 8;
    std::array<const CScoreObject*, kRecent> recentKept{};
    size_t next = 0;
    std::vector<CScoreObject*> roots;
    std::unordered_set<const CScoreObject*> doomedRoots;
    std::unordered_set<const CScoreObject*> doomed;
    for (CScoreObject* object : m_objects) {
        CScoreObject* top = object;
        bool bKept = false;
        // An owner that went already ends no chain here: what it left behind stays put.
        while (top->GetLoadOwner() && !HasGoneWhileWatched(top->GetLoadOwner())) {
            top = top->GetLoadOwner();
            if (std::find(recentKept.begin(), recentKept.end(), top) != recentKept.end()) {
                bKept = true;
                break;
            }
        }
        if (bKept || !ownerless.count(top)) {
            recentKept[next] = object;
            next = (next + 1) % kRecent;
            continue;
        }
        doomed.insert(object);
        if (doomedRoots.insert(top).second)
            roots.push_back(top);
    }
    const size_t before = m_objects.size();
    std::erase_if(m_objects, [&doomed](const CScoreObject* object) { return doomed.count(object) > 0; });
    // A root's going can take a later one with it (a pedal line the steps a measure took).
    for (CScoreObject* root : roots) {
        if (!HasGoneWhileWatched(root))
            delete root;
    }
    RemoveGone();
    return before - m_objects.size();
}

} // namespace vq
