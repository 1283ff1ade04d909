#pragma once
// A span that joins two notes, as a tie or a glissando does: the begin note names it in its
// outgoing link and the end note in its incoming link. Linking and unlinking change both sides
// together; a loaded span takes only the notes whose records name it back, and is dropped when
// it does not end up with two different notes that do.

#include "Score/File/ScoreObjectList.h"
#include "Score/File/TagCast.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Spans/SpanGeometry.h"
#include "Score/Symbols/Spans/SpanPieces.h"
#include "Score/Symbols/Spans/SpanWalk.h"

#include <cstddef>
#include <cstdint>

namespace vq {

class CLongChunkEnd;
class CScoreOperator;

// Derived is the span itself, the type the notes' link slots hold.
template <class Derived, class Piece, class Base>
class TNotePairSpan : public TSpanData<Piece, Base>
{
public:
    using TSpanData<Piece, Base>::TSpanData;

    bool IsToCopy() const override { return m_pBegin && m_pEnd && m_pBegin->IsToCopy() && m_pEnd->IsToCopy(); }
    void PrepareLoadData() override
    {
        Base::PrepareLoadData();
        if (this->m_IDLists.size() <= kNoteList)
            this->m_IDLists.resize(kNoteList + 1);
        this->m_IDLists[kNoteList].resize(2);
    }
    // Takes a note as its begin (end) note only when the note's record names this span as its
    // outgoing (incoming) one, and only one note for each end.
    void ConnectSelfTo(CScoreObject* pObject) override
    {
        auto* pNote = TagCast<CNoteChunk>(pObject);
        if (!pNote) {
            Base::ConnectSelfTo(pObject);
            return;
        }
        const uint32_t id = pNote->GetID();
        if (!m_pBegin && id == GetNoteID_Load(true) && pNote->GetLinkID_Load<Derived>(false) == this->GetID()
            && !pNote->GetLink<Derived>(1)) {
            m_pBegin = pNote;
            pNote->SetLink(Self(), false);
        }
        if (!m_pEnd && id == GetNoteID_Load(false) && pNote->GetLinkID_Load<Derived>(true) == this->GetID()
            && !pNote->GetLink<Derived>(0)) {
            m_pEnd = pNote;
            pNote->SetLink(Self(), true);
        }
    }
    // Decides once every span of the file is connected, so that a span that is not sound does
    // not change what the others see before they decide.
    void OnFinishLoading() override { m_bDropOnLoad = !IsSound(); }
    // A span that is not sound leaves its staff and its notes; without a list it deletes itself.
    bool RemoveSelfIfInvalid(CScoreObjectList* pRemoved) override
    {
        if (!m_bDropOnLoad && IsSound())
            return false;
        if (auto* pStaff = dynamic_cast<CStaff*>(this->GetStaffObject()))
            pStaff->RemoveLongSymbol(this);
        DeassociateDirect(m_pEnd);
        DeassociateDirect(m_pBegin);
        DeleteSpanPieces(this->m_pieces);
        if (pRemoved)
            pRemoved->AddTail(this);
        else
            delete this;
        return true;
    }
    // One piece in every measure from the begin note's to the end note's.
    void CheckMeasures() override
    {
        CheckMeasuresBeforeRecalculation();
        this->RecalculateSelf();
    }
    void CheckMeasuresBeforeRecalculation() override
    {
        const bool sound = !m_bDropOnLoad && StemOf(m_pBegin) && StemOf(m_pEnd);
        RebuildSpanPieces(Self(), this->m_pieces, dynamic_cast<CStaff*>(this->GetStaffObject()),
                          sound ? GetChunkMeasure(StemOf(m_pBegin)) : nullptr,
                          sound ? GetChunkMeasure(StemOf(m_pEnd)) : nullptr);
    }
    bool IsUsefull() override { return m_pBegin && m_pEnd; }
    // The notes place the span, not markers.
    void SetEnd(CLongChunkEnd*) override {}
    void RemoveEnd(CLongChunkEnd*) override {}

    CNoteChunk* GetBeginNote() const { return m_pBegin; }
    CNoteChunk* GetEndNote() const { return m_pEnd; }
    // The end when the span has a begin note, else the begin; the note links back.
    void AssociateDirect(CNoteChunk* pNote) { AssociateDirect(m_pBegin ? 1 : 0, pNote); }
    void AssociateDirect(int nIndex, CNoteChunk* pNote)
    {
        if (!pNote)
            return;
        (nIndex == 1 ? m_pEnd : m_pBegin) = pNote;
        pNote->SetLink(Self(), nIndex == 1);
    }
    // The note leaves whichever end it holds, and lets go of the span where it names it.
    void DeassociateDirect(CNoteChunk* pNote)
    {
        if (!pNote)
            return;
        if (pNote == m_pEnd) {
            m_pEnd = nullptr;
            if (pNote->GetLink<Derived>(0) == Self())
                pNote->SetLink<Derived>(nullptr, true);
        }
        if (pNote == m_pBegin) {
            m_pBegin = nullptr;
            if (pNote->GetLink<Derived>(1) == Self())
                pNote->SetLink<Derived>(nullptr, false);
        }
    }
    // A note that is being destroyed: its slot empties without touching the note.
    void ForgetNote(const CNoteChunk* pNote)
    {
        if (m_pBegin == pNote)
            m_pBegin = nullptr;
        if (m_pEnd == pNote)
            m_pEnd = nullptr;
    }
    // A span whose notes lie on two staves goes; one whose notes moved together follows them.
    void CorrectStaffAttachment(CScoreOperator* pOperator)
    {
        if (m_pBegin && m_pEnd)
            CorrectBoundSpanStaff(this, pOperator, StemOf(m_pBegin), StemOf(m_pEnd));
    }
    // The note ids the record gave for the begin and the end note.
    void SetNoteID(bool bBegin, uint32_t id)
    {
        if (this->m_IDLists.size() <= kNoteList)
            PrepareLoadData();
        this->m_IDLists[kNoteList].resize(2);
        this->m_IDLists[kNoteList][bBegin ? 0 : 1] = id;
    }
    uint32_t GetNoteID_Load(bool bBegin) const
    {
        return this->m_IDLists.size() > kNoteList && this->m_IDLists[kNoteList].size() == 2
                   ? this->m_IDLists[kNoteList][bBegin ? 0 : 1]
                   : 0;
    }

protected:
    static constexpr size_t kNoteList = 2;

    static CDurationChunk* StemOf(const CNoteChunk* pNote) { return pNote ? pNote->GetParent() : nullptr; }

    // Two different notes that name the span back.
    virtual bool IsSound() const
    {
        return m_pBegin && m_pEnd && m_pBegin != m_pEnd && m_pBegin->GetLink<Derived>(1) == Self()
               && m_pEnd->GetLink<Derived>(0) == Self();
    }
    // Clears the links of its notes, end note first. The span's own destructor calls it, while
    // the span is still the type the notes' slots hold.
    void ReleaseNotes()
    {
        DeassociateDirect(m_pEnd);
        DeassociateDirect(m_pBegin);
    }

    CNoteChunk* m_pBegin = nullptr;
    CNoteChunk* m_pEnd = nullptr;

private:
    Derived* Self() { return static_cast<Derived*>(this); }
    const Derived* Self() const { return static_cast<const Derived*>(this); }

    bool m_bDropOnLoad = false;
};

} // namespace vq
