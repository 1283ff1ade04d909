/*
 * Keeps the state flags of a score object and turns the ids read from a stream into links between
 * objects. ConnectSelf looks each listed id up in the map and hands the object found to the
 * virtual ConnectSelfTo, where a container can take it with ClaimLoadOwnership. Two counters
 * shared by the whole process, of selection marks and of selected objects deleted, only ever grow.
 */
#include "Score/File/ScoreObject.h"

#include "Score/File/DeletionWatch.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/SelectedDeletions.h"
#include "Score/File/SelectionMarks.h"

#include <algorithm>
#include <atomic>

namespace vq {

namespace {

// Edits run on the progress worker too, so the count is shared between threads.
std::atomic<uint64_t> s_nSelectedDeletions{0};
std::atomic<uint64_t> s_nSelectionMarks{0};

} // namespace

uint64_t GetSelectedDeletions()
{
    return s_nSelectedDeletions.load(std::memory_order_relaxed);
}

uint64_t GetSelectionMarks()
{
    return s_nSelectionMarks.load(std::memory_order_relaxed);
}

void NoteSelectionMark()
{
    s_nSelectionMarks.fetch_add(1, std::memory_order_relaxed);
}

CScoreObject::CScoreObject(uint32_t tag, uint32_t id) : m_nTag(tag), m_nID(id) {}

CScoreObject::~CScoreObject()
{
    CDeletionWatch::NoteDeleted(this);
    if (m_bSelected)
        s_nSelectedDeletions.fetch_add(1, std::memory_order_relaxed);
}

int CScoreObject::GetChunkSubType() const
{
    return 0;
}

bool CScoreObject::IsSelected() const
{
    return m_bSelected;
}

void CScoreObject::Select()
{
    // Counted even when the object is already selected, so two calls add two marks; Unselect takes
    // none back.
    NoteSelectionMark();
    m_bSelected = true;
}

void CScoreObject::Unselect()
{
    m_bSelected = false;
}

bool CScoreObject::IsHighlighted() const
{
    return m_bHighlighted;
}

void CScoreObject::Highlight()
{
    m_bHighlighted = true;
}

void CScoreObject::Unhighlight()
{
    m_bHighlighted = false;
}

bool CScoreObject::IsToCopy() const
{
    return m_bToCopy;
}

void CScoreObject::ToCopy(bool bToCopy)
{
    m_bToCopy = bToCopy;
}

bool CScoreObject::SelectedToCopy()
{
    m_bToCopy = m_bSelected;
    return m_bToCopy;
}

void CScoreObject::Load(CZAZLoader&) {}

void CScoreObject::ConnectSelfTo(CScoreObject*) {}

bool CScoreObject::RemoveSelfIfInvalid(CScoreObjectList*)
{
    return false;
}

void CScoreObject::OnFinishLoading() {}

void CScoreObject::AddToList(CScoreObjectList& list)
{
    list.AddTail(this);
}

bool CScoreObject::IsOnList(size_t nList, uint32_t id) const
{
    if (nList >= m_IDLists.size())
        return false;
    const CLoadIDList& ids = m_IDLists[nList];
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void CScoreObject::ConnectSelf(const CScoreIDMap& map)
{
    // By index: a class may prepare its lists again while it connects.
    for (size_t list = 0; list < m_IDLists.size(); ++list) {
        for (size_t i = 0; i < m_IDLists[list].size(); ++i) {
            const uint32_t id = m_IDLists[list][i];
            if (id == 0)
                continue;
            if (CScoreObject* pFound = map.Find(id))
                ConnectSelfTo(pFound);
            // ConnectSelfTo may have left fewer lists: with list at 2 and one list remaining, the
            // inner loop's condition would index past the end.
            if (list >= m_IDLists.size())
                return;
        }
    }
}

bool CScoreObject::ClaimLoadOwnership(CScoreObject* pOwner)
{
    if (!pOwner || GetLoadOwner())
        return false;
    // Walks up from the new owner, itself included, so that no ring forms: if A is owned by B, B's
    // claim by A meets B on the second step and is refused. A ring would keep this walk from
    // ending.
    for (const CScoreObject* above = pOwner; above; above = above->GetLoadOwner()) {
        if (above == this)
            return false;
    }
    m_IDLists.SetOwner(pOwner);
    return true;
}

} // namespace vq
