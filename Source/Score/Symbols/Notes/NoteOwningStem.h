#pragma once
// What a stem does with the notes it owns, for the chord's stem and the tablature stem alike:
// while a file loads, a note joins only the stem its own record names, and only once; after
// that the notes are listed, selected, marked for copying, saved and found along with their
// stem. Derived keeps the notes in its own order and hands them out through GetNotes().

#include "Score/File/LoadIndex.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/TagCast.h"
#include "Score/Symbols/Notes/DurationChunk.h"

#include <cstddef>
#include <cstdint>

namespace vq {

template <class Derived, class Note>
class TNoteOwningStem : public CDurationChunk
{
public:
    using CDurationChunk::CDurationChunk;

    // A loaded note joins only the stem its own record names, and only once; anything else is
    // the duration chunk's to connect (a beam links itself to the stems its record lists).
    void ConnectSelfTo(CScoreObject* pObject) override
    {
        Note* pNote = TagCast<Note>(pObject);
        if (!pNote) {
            CDurationChunk::ConnectSelfTo(pObject);
            return;
        }
        if (m_noteIndex.Find(m_IDLists[kNoteList], pNote->GetID()) == CLoadIndex::kNotListed
            || pNote->GetStemID_Load() != GetID())
            return;
        if (!pNote->ClaimLoadOwnership(this))
            return;
        pNote->SetParent(this);
        AddLoadedNote(pNote);
    }
    // The file is read: the record's note ids are no longer looked up.
    void OnFinishLoading() override { m_noteIndex.Clear(); }
    void AddToList(CScoreObjectList& list) override
    {
        for (Note* pNote : Notes())
            pNote->AddToList(list);
        list.AddTail(this);
    }
    void Select() override
    {
        CDurationChunk::Select();
        for (Note* pNote : Notes())
            pNote->Select();
    }
    void Unselect() override
    {
        CDurationChunk::Unselect();
        for (Note* pNote : Notes())
            pNote->Unselect();
    }
    void ToCopy(bool bToCopy) override
    {
        CDurationChunk::ToCopy(bToCopy);
        for (Note* pNote : Notes())
            pNote->ToCopy(bToCopy);
    }
    void SaveSubChunks(CZAZSaver& saver, bool bCopyOnly) override
    {
        for (Note* pNote : Notes())
            pNote->Save(saver, bCopyOnly);
    }
    CChunk* FindSubChunkByID(uint32_t id) override
    {
        for (Note* pNote : Notes()) {
            if (pNote->GetID() == id)
                return pNote;
        }
        return nullptr;
    }

    // A note id of the stem's record.
    void AddNoteID(uint32_t id)
    {
        if (m_IDLists.empty())
            PrepareLoadData();
        m_IDLists[kNoteList].push_back(id);
        m_noteIndex.Added(m_IDLists[kNoteList]);
    }
    // A span id of the stem's record (its beam, a chord's two-note tremolo).
    void AddLongChunkID(uint32_t id)
    {
        if (m_IDLists.empty())
            PrepareLoadData();
        if (m_IDLists.size() <= kSpanList)
            m_IDLists.resize(kSpanList + 1);
        m_IDLists[kSpanList].push_back(id);
    }
    CNoteBaseChunk* GetNextNote(const CNoteBaseChunk* pNote) const override
    {
        bool bFound = pNote == nullptr;
        for (Note* pOwn : Notes()) {
            if (bFound)
                return pOwn;
            bFound = pOwn == pNote;
        }
        return nullptr;
    }

protected:
    static constexpr size_t kNoteList = 1;
    static constexpr size_t kSpanList = 2;

    // A loaded note that became this stem's, in the order the stem keeps.
    virtual void AddLoadedNote(Note* pNote) = 0;

    CLoadIndex m_noteIndex;

private:
    const auto& Notes() const { return static_cast<const Derived*>(this)->GetNotes(); }
};

} // namespace vq
