// The clefs, key signature and dynamics in force in a measure, and the edits that put a clef or
// a key into force.

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include <algorithm>
#include <vector>

namespace vq {

namespace {

// Chunks with this tag are cast to CVisitingVe below, so no other class may carry it.
constexpr uint32_t kVisitingEventTag = ZAZTag("vis~");
constexpr uint32_t kDynamicTag = ZAZTag("dyns");

// Accepts visiting events as well as the measure's own. The dynamics methods below test the plain
// event tag instead, so visiting events get a clef and accidentals here but no dynamic mark.
bool IsEvent(const CMeasureChunk* pChunk)
{
    return pChunk->GetTag() == CVerticalEventChunk::kTag || pChunk->GetTag() == kVisitingEventTag;
}

// Only clefs carry the clef tag; the tag spares a cast on every chunk of every measure walk.
CClefChunk* AsClef(CMeasureChunk* pChunk)
{
    return pChunk->GetTag() == CClefChunk::kTag ? static_cast<CClefChunk*>(pChunk) : nullptr;
}

void RecalculateStaffClefs(CMeasure* pMeasure)
{
    if (pMeasure->GetStaff())
        pMeasure->GetStaff()->RecalculateClefInfo();
}

} // namespace

// Keeps the measure's pointer and the clef's list of measures in step: the old clef is told first,
// then the pointer moves, then the new clef is told. The false flag stands for the beginning role
// and true for the ending one, so one clef can hold both for the same measure.
void CMeasure::SetBeginingClefDirect(CClefChunk* pClef)
{
    if (m_pBegClef)
        m_pBegClef->RemoveMeasureReference(this, false);
    m_pBegClef = pClef;
    if (pClef)
        pClef->AddReferencedMeasure(this, false);
}

void CMeasure::SetEndingClefDirect(CClefChunk* pClef)
{
    if (m_pEndClef)
        m_pEndClef->RemoveMeasureReference(this, true);
    m_pEndClef = pClef;
    if (pClef)
        pClef->AddReferencedMeasure(this, true);
}

// Clears the pointers without calling back into the clef, unlike the two setters above, so the
// clef's own list of measures is not touched.
void CMeasure::ForgetClef(const CClefChunk* pClef)
{
    if (m_pBegClef == pClef)
        m_pBegClef = nullptr;
    if (m_pEndClef == pClef)
        m_pEndClef = nullptr;
}

// Takes the clef carried in from before and returns the one in force at the end. With treble
// passed in, bass at position 0 and alto at 480, the measure begins in bass and ends in alto; with
// no clefs of its own it begins and ends in treble.
CClefChunk* CMeasure::SetupClefs(CClefChunk* pClef)
{
    CClefChunk* pBegin = pClef;
    CClefChunk* pLast = nullptr;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (CClefChunk* pFound = AsClef(pChunk)) {
            if (pFound->GetLogicalPos() == 0)
                pBegin = pFound;
            pLast = pFound;
        }
    }
    SetBeginingClefDirect(pBegin);
    SetEndingClefDirect(pLast ? pLast : pBegin);
    // Has to follow the two setters, because the walk over the events starts from m_pBegClef.
    SetupClefAndSignaturesinVEs();
    return m_pEndClef;
}

// Works without an operator, and the caller supplies the id. A null model gives a treble clef.
CClefChunk* CMeasure::InsertBeginingClef(const CClefChunk* pModel, uint32_t id)
{
    auto* pClef = new CClefChunk(id);
    pClef->SetClefTypeDirect(pModel ? pModel->GetClefType() : CLEF_TREBLE);
    pClef->SetLogicalPos(0);
    // The clef must be among the chunks at position 0 before SetupClefs runs, so that its search
    // finds it.
    pClef->InsertSelfToMeasure(this);
    SetBeginingClefDirect(pClef);
    SetupClefs(pClef);
    return pClef;
}

// Returns true only if every event, visiting ones included, was listed as a user of this clef; a
// measure without events gives true. Every event loses its clef, whether it was listed or not.
bool CMeasure::RemoveClefReferences(const CClefChunk* pClef)
{
    bool all = true;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (!IsEvent(pChunk))
            continue;
        // The list is searched before SetClef(nullptr), since clearing the event's clef may change
        // it.
        const auto& users = pClef->GetVerticalEvents();
        if (std::find(users.begin(), users.end(), pChunk) == users.end())
            all = false;
        pChunk->SetClef(nullptr);
    }
    return all;
}

// Starts from the beginning clef, so a measure without clefs of its own answers with the inherited
// one, or null. The early exit relies on the chunks standing in ascending position.
CClefChunk* CMeasure::GetClefForPos(int nPosition) const
{
    CClefChunk* pCurrent = m_pBegClef;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (CClefChunk* pClef = AsClef(pChunk))
            pCurrent = pClef;
        if (pChunk->GetLogicalPos() > nPosition)
            break;
    }
    return pCurrent;
}

// Null here means that no clef stands at the start of this measure; one may still be in force from
// an earlier measure.
CClefChunk* CMeasure::GetZeroClef() const
{
    for (CMeasureChunk* pChunk : m_chunks) {
        if (CClefChunk* pClef = AsClef(pChunk); pClef && pClef->GetLogicalPos() == 0)
            return pClef;
    }
    return nullptr;
}

int32_t CMeasure::GetClefSize(int32_t nUnit) const
{
    if (!m_pBegClef)
        return 0;
    // The "Show clefs" document property is read with the layout; clefs show in all systems.
    return CClefChunk::GetWidth(nUnit, false);
}

// The fret is added to the pitch of the open string in semitones: a string at 64 with fret 3 gives
// 67. Without a tablature clef the open pitch comes from a standard table chosen by the line
// count.
int32_t CMeasure::GetMidiPitchForTabulature(int nString, int nFret) const
{
    if (m_pBegClef && m_pBegClef->GetClefType() == CLEF_TABULATURE)
        return m_pBegClef->GetMidiPitchForTabulatureString(nString) + nFret;
    return CClefChunk::GetStandardMidiPitchForTabulatureString(m_nLineCount, nString) + nFret;
}

int CMeasure::GetPitchForMusicNote(int, int b, int) const
{
    return b;
}

CClefChunk* CMeasure::SetBeginingClef(CScoreOperator* pOperator, int32_t nType)
{
    if (m_pBegClef && m_pBegClef->GetClefType() == nType)
        return m_pBegClef;
    const CMeasure* pPrev = GetPrevMeasure();
    if (m_pBegClef && (!pPrev || pPrev->GetEndingClef() == m_pBegClef)) {
        m_pBegClef->SetClefType(pOperator, nType);
        return m_pBegClef;
    }
    CClefChunk* pClef = CClefChunk::InsertClef(pOperator, this, 0, NewChunkID(pOperator, this));
    if (pClef)
        pClef->SetClefType(pOperator, nType);
    return pClef;
}

// The range takes in nFrom and leaves out nTo. The type in force after the range is noted first,
// then the clefs inside go, nType is put at nFrom and the old type is put back at the end. In a
// treble measure, bass over 480 to 960 puts bass at 480 and treble at 960. Returns the new clef,
// or null if nType was already in force at nFrom or the insertion gave none.
CClefChunk* CMeasure::SetClefForRange(CScoreOperator* pOperator, int32_t nType, int nFrom, int nTo)
{
    if (nFrom == -1)
        nFrom = 0;
    // Both -1 and kMeasureEnd mean up to the bar line; the old clef then has to be restored in the
    // next measure and not in this one.
    const bool toEnd = nTo == CMeasureChunk::kMeasureEnd || nTo == -1;
    if (toEnd)
        nTo = CMeasureChunk::kMeasureEnd;
    CMeasure* pNext = toEnd ? GetNextMeasure() : nullptr;
    auto typeAt = [this](int nPosition) {
        if (m_chunks.IsEmpty() && !m_pBegClef)
            return static_cast<int32_t>(CLEF_TREBLE);
        const CClefChunk* pClef = GetClefForPos(nPosition);
        return pClef ? pClef->GetClefType() : static_cast<int32_t>(CLEF_TREBLE);
    };
    int32_t restoreType = 0;
    bool restoreFromNext = false;
    if (pNext) {
        // The clef in force at the very start of the next measure.
        CClefChunk* pStart = pNext->GetBeginingClef();
        bool afterZero = false;
        for (CMeasureChunk* pChunk : pNext->m_chunks) {
            CClefChunk* pClef = AsClef(pChunk);
            if (pChunk->GetLogicalPos() == 0) {
                if (pClef)
                    pStart = pClef;
                continue;
            }
            if (!afterZero && pClef)
                pStart = pClef;
            afterZero = true;
            break;
        }
        if (pStart) {
            restoreType = pStart->GetClefType();
            restoreFromNext = true;
        }
    }
    // Read while the clefs in the range still stand; after the deletion below the old type could
    // no longer be found.
    if (!restoreFromNext)
        restoreType = typeAt(nTo);

    // Collected before deleting, so that m_chunks does not change during the walk. A clef exactly
    // at nTo stays, since it already governs what follows.
    std::vector<CClefChunk*> doomed;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (CClefChunk* pClef = AsClef(pChunk);
            pClef && pClef->GetLogicalPos() >= nFrom && pClef->GetLogicalPos() < nTo)
            doomed.push_back(pClef);
    }
    for (CClefChunk* pClef : doomed)
        CClefChunk::DeleteClef(pOperator, pClef);
    // The lookups below start from m_pBegClef, so the staff's clefs are worked out again before
    // anything is asked of them.
    RecalculateStaffClefs(this);

    CClefChunk* pInserted = nullptr;
    const CClefChunk* pAtFrom = GetClefForPos(nFrom);
    if (!pAtFrom || pAtFrom->GetClefType() != nType) {
        pInserted = CClefChunk::InsertClef(pOperator, this, nFrom, NewChunkID(pOperator, this));
        if (pInserted)
            pInserted->SetClefType(pOperator, nType);
    }
    if (toEnd) {
        if (pNext) {
            const CClefChunk* pNextStart = pNext->GetBeginingClef();
            // The new clef can run on into the next measure. A clef is written there only if that
            // measure no longer begins with the remembered type.
            if (!pNextStart || pNextStart->GetClefType() != restoreType) {
                CClefChunk* pRestore = CClefChunk::InsertClef(pOperator, pNext, 0, NewChunkID(pOperator, this));
                if (pRestore)
                    pRestore->SetClefType(pOperator, restoreType);
            }
        }
    } else {
        const CClefChunk* pAtEnd = GetClefForPos(nTo);
        if (!pAtEnd || pAtEnd->GetClefType() != restoreType) {
            CClefChunk* pRestore = CClefChunk::InsertClef(pOperator, this, nTo, NewChunkID(pOperator, this));
            if (pRestore)
                pRestore->SetClefType(pOperator, restoreType);
        }
    }
    return pInserted;
}

// Drops a clef at position 0 that repeats the type already in force: after a measure ending in
// bass, a bass clef at the start goes. A repeat later in the measure stays.
void CMeasure::RemoveUselessClefs(CScoreOperator* pOperator)
{
    const CMeasure* pPrev = GetPrevMeasure();
    CClefChunk* pCurrent = pPrev ? pPrev->GetEndingClef() : nullptr;
    std::vector<CClefChunk*> clefs;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (CClefChunk* pClef = AsClef(pChunk))
            clefs.push_back(pClef);
    }
    for (CClefChunk* pClef : clefs) {
        if (pCurrent && pClef != pCurrent && pClef->GetLogicalPos() == 0
            && pClef->GetClefType() == pCurrent->GetClefType()) {
            // The measure lets go of the clef while it still exists, because the setters call
            // RemoveMeasureReference on it.
            if (m_pBegClef == pClef)
                SetBeginingClefDirect(nullptr);
            if (m_pEndClef == pClef)
                SetEndingClefDirect(nullptr);
            CClefChunk::DeleteClef(pOperator, pClef);
            continue;
        }
        pCurrent = pClef;
    }
    // The last clef kept ends the measure; if none was kept it is the previous measure's ending
    // clef, and null if there is none.
    SetEndingClefDirect(pCurrent);
}

// The old key is told to let go of the measure only when a different key takes its place. Passing
// null just clears the pointer.
void CMeasure::SetKeySignatureDirect(CKeySignatureChunk* pKey)
{
    if (m_pKeySignature && pKey && m_pKeySignature != pKey)
        m_pKeySignature->DeassociateFromMeasure(this, false, nullptr);
    m_pKeySignature = pKey;
}

void CMeasure::ForgetKeySignature(const CKeySignatureChunk* pKey)
{
    if (m_pKeySignature == pKey)
        m_pKeySignature = nullptr;
}

bool CMeasure::IsKeySignatureFirst() const
{
    return m_pKeySignature && m_pKeySignature->IsFirst(this);
}

// One key signature chunk can serve a run of measures, so a change here may reach those after it;
// bRestoreFollowing keeps the next measure's key as it was. Asking for the key already in force
// makes no edit.
CKeySignatureChunk* CMeasure::SetKeySignature(CScoreOperator* pOperator, int nCount, uint8_t nKind,
                                              bool bRestoreFollowing)
{
    if (m_pKeySignature && m_pKeySignature->GetCount() == nCount && m_pKeySignature->GetKind() == nKind)
        return m_pKeySignature;
    CMeasure* pNext = GetNextMeasure();
    bool remembered = false;
    int nextCount = 0;
    uint8_t nextKind = 0;
    // Count and kind are copied out before the edit, because the next measure may share the very
    // chunk that is about to change.
    if (bRestoreFollowing && pNext && pNext->GetKeySignature()) {
        remembered = true;
        nextCount = pNext->GetKeySignature()->GetCount();
        nextKind = pNext->GetKeySignature()->GetKind();
    }
    auto apply = [pOperator](CMeasure* pMeasure, int count, uint8_t kind) {
        // A key that began in an earlier measure must not be rewritten from here, or that measure
        // would change too. A new chunk is inserted first, and then the measure's key is fetched
        // again.
        if (!pMeasure->IsKeySignatureFirst())
            CKeySignatureChunk::InsertKeySignature(pOperator, NewChunkID(pOperator, pMeasure), pMeasure);
        CKeySignatureChunk* pKey = pMeasure->GetKeySignature();
        if (pKey) {
            pKey->Set(pOperator, count, kind, true);
        }
        return pKey;
    };
    CKeySignatureChunk* pResult = apply(this, nCount, nKind);
    // The old key is put back only if the edit really altered the next measure. Since remembered
    // is set only with a next measure, pNext is not null here.
    if (remembered && pNext->GetKeySignature()
        && (pNext->GetKeySignature()->GetCount() != nextCount || pNext->GetKeySignature()->GetKind() != nextKind))
        apply(pNext, nextCount, nextKind);
    return pResult;
}

// At the start of a line the key takes up width even if it was carried over; elsewhere only the
// measure where it begins makes room for it.
int32_t CMeasure::GetKeySize(int32_t nUnit, bool bLineStart) const
{
    if (!m_pKeySignature)
        return 0;
    if (bLineStart)
        return m_pKeySignature->GetWidth(nUnit, false);
    return IsKeySignatureFirst() ? m_pKeySignature->GetWidth(nUnit, true) : 0;
}

void CMeasure::SetupClefAndSignaturesinVEs()
{
    CAccidentalModifiers modifiers;
    if (m_pKeySignature)
        m_pKeySignature->SetupAccidentalModifiers(modifiers);
    // One walk: an event's pass reads only its own clef, so each event takes its clef and then
    // its accidentals.
    CClefChunk* pCurrent = m_pBegClef;
    bool bVisitingFromBelow = false;
    bool bVisitingFromAbove = false;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (CClefChunk* pClef = AsClef(pChunk)) {
            pCurrent = pClef;
        } else if (IsEvent(pChunk)) {
            // Null stands for the measure's beginning clef, so only events after a change of clef
            // hold a pointer of their own. RemoveClefReferences puts events back to that same
            // null.
            pChunk->SetClef(pCurrent == m_pBegClef ? nullptr : pCurrent);
            pChunk->SetupAccidentalModifiers(modifiers);
            if (pChunk->GetTag() == kVisitingEventTag) {
                const bool bAbove = static_cast<CVisitingVe*>(pChunk)->GetRelation() == CVisitingVe::kStaffAbove;
                (bAbove ? bVisitingFromBelow : bVisitingFromAbove) = true;
            }
        }
    }
    // The notes written here sound in this measure's track, and a visiting event's notes in its
    // home staff's: an event written on the staff above has its home below.
    MirrorMarkMeasure(this, bVisitingFromBelow, bVisitingFromAbove);
}

// The mark passed in stays the beginning one even if the measure has a mark at position 0, which
// differs from SetupClefs. Without marks of its own the measure ends on what it was given.
CMeasureChunk* CMeasure::SetupDyna(CMeasureChunk* pDyna)
{
    SetBeginingDynamics(pDyna);
    CMeasureChunk* pEnd = pDyna;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == kDynamicTag)
            pEnd = pChunk;
    }
    SetEndingDynamics(pEnd);
    // Comes after SetBeginingDynamics, because the walk starts from m_pBegDyna.
    SetupDynamicsInVEs();
    return m_pEndDyna;
}

// Clears only the events that point to this mark, whereas RemoveClefReferences clears all of them.
// False means at least one event follows another mark or none.
bool CMeasure::RemoveDynamicsReferences(const CMeasureChunk* pDyna)
{
    bool bAll = true;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() != CVerticalEventChunk::kTag)
            continue;
        auto* pVE = static_cast<CVerticalEventChunk*>(pChunk);
        if (pVE->GetDyna() == pDyna)
            pVE->SetDyna(nullptr);
        else
            bAll = false;
    }
    return bAll;
}

void CMeasure::SetupDynamicsInVEs()
{
    // A mark governs the events behind it in chunk order, and those before the first mark get the
    // beginning one, which may be null. Unlike clefs, the beginning mark is stored in the event
    // itself.
    CMeasureChunk* pCurrent = m_pBegDyna;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == kDynamicTag)
            pCurrent = pChunk;
        else if (pChunk->GetTag() == CVerticalEventChunk::kTag)
            pChunk->SetDyna(pCurrent);
    }
    // The notes' velocities follow the mark in force.
    MirrorMarkMeasure(this);
}

} // namespace vq
