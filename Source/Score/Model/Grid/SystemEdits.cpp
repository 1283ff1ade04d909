// The structure edits of one column: division at a barline inserted inside it, joining with the
// next column when the barline between them goes, layout copies and scaling, merging one line's
// staff rows into another line, and relinking staff rows. The grid never loses a cell: staves
// get measures in every system before measures are exchanged, and measures only change place.

#include "MIDI/Mirror/CorrespondingMidi.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/IntRange.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace vq {

namespace {

// Given to the operation scope that SetMultiRest opens; the other edits here open theirs with 0.
constexpr uint32_t kMultiRestName = 44088;
// Scale walks the layout parameters from 0 up to this count, so it reaches numbers 0 to 4 and no
// others.
constexpr int kLayoutParams = 5;

// JoinSystemWith asks this of both systems before it sets a multirest, because setting one removes
// the duration chunks. One vertical event in any row, shown or hidden, is enough for true.
bool HoldsVerticalEvents(const CSystem& system)
{
    for (size_t row = 0; row < system.GetNumMeasures(); ++row) {
        const CMeasure* pMeasure = system.GetMeasureRef(static_cast<int>(row));
        if (!pMeasure)
            continue;
        for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (dynamic_cast<const CVerticalEventChunk*>(pChunk))
                return true;
        }
    }
    return false;
}

bool IsShownAt(const CSystem& system, int nRow)
{
    const CMeasure* pMeasure = system.GetMeasureRef(nRow);
    return pMeasure && pMeasure->IsShown();
}

// A normal staff added at the bottom of the grid with a measure in every system; null when the
// part cannot take another staff.
CStaff* AppendStaff(CSystemManager& manager, CScoreOperator* pOperator)
{
    if (!manager.CanAddStaff())
        return nullptr;
    // The manager's generator comes first and the operator is asked only when there is none. An id
    // of 0 counts as failure, and it is tested before the grid is touched.
    CScoreIdGenerator* pIds = manager.GetIdGenerator();
    const uint32_t id = pIds ? pIds->GetNewID() : (pOperator ? pOperator->GetNewID() : 0);
    if (id == 0)
        return nullptr;
    // The index equals the present number of staves, so the new staff lands below the last one and
    // no existing row changes its number.
    const int index = manager.GetNumOfStaffs();
    if (RecordsAtoms(pOperator) && manager.GetPart()) {
        if (!RecordAtom(*pOperator, std::make_unique<COpStaffIns>(manager.GetPart(), index, id, STAFF_NORMAL)))
            return nullptr;
    } else {
        manager.InsertNewStaff(id, STAFF_NORMAL, index);
    }
    // The staff must be in the grid before its measures are made, since they are created for it by
    // its id. Callers may then take a cell of the new row in any system.
    return manager.CreateMeasuresForNewStaff(pOperator, id, nullptr);
}

// What a measure is read in at its start: the clef and the key in force there.
struct SignaturesAtStart
{
    CMeasure* pMeasure = nullptr;
    int32_t nClef = CLEF_TREBLE;
    int nKeyCount = 0;
    uint8_t nKeyKind = 0;
    int nKeyFifths = 0;
};

SignaturesAtStart ReadSignatures(CMeasure* pMeasure)
{
    SignaturesAtStart read;
    read.pMeasure = pMeasure;
    if (const CClefChunk* pClef = pMeasure->GetBeginingClef())
        read.nClef = pClef->GetClefType();
    if (const CKeySignatureChunk* pKey = pMeasure->GetKeySignature()) {
        read.nKeyCount = pKey->GetCount();
        read.nKeyKind = pKey->GetKind();
        // The count and kind are kept to write the key again, while this single value is what
        // RestateSignatures compares.
        read.nKeyFifths = pKey->GetMidiValue();
    }
    return read;
}

// The measure is read again as it was: where a measure that changed staff, or the bar after
// one, now finds another clef or key in force at its start and has none of its own there, it
// gets the one it was read in.
void RestateSignatures(CScoreOperator* pOperator, const SignaturesAtStart& read)
{
    CMeasure* pMeasure = read.pMeasure;
    const CClefChunk* pClef = pMeasure->GetBeginingClef();
    // The clef in force may come from an earlier bar. It counts as the measure's own only when it
    // is placed in this very measure at position 0; a clef change further inside does not.
    const bool bOwnClef = pClef && pClef->GetMeasure() == pMeasure && pClef->GetLogicalPos() == 0;
    // A bar read in bass that now finds treble in force gets a bass clef at position 0. If the
    // clef in force is still bass, or the bar opens with its own, nothing is added.
    if (!bOwnClef && (pClef ? pClef->GetClefType() : CLEF_TREBLE) != read.nClef) {
        if (CClefChunk* pNew = CClefChunk::InsertClef(pOperator, pMeasure, 0, NewChunkID(pOperator, pMeasure)))
            pNew->SetClefType(pOperator, read.nClef);
    }
    const CKeySignatureChunk* pKey = pMeasure->GetKeySignature();
    // A bar read without a key that now finds one in force gets a key of count 0, which sets it
    // back to no accidentals. Its stored kind is 0 in that case, so kSharps is passed in its
    // place.
    if (!pMeasure->IsKeySignatureFirst() && (pKey ? pKey->GetMidiValue() : 0) != read.nKeyFifths)
        pMeasure->SetKeySignature(pOperator, read.nKeyCount,
                                  read.nKeyKind != 0 ? read.nKeyKind : CKeySignatureChunk::kSharps, false);
}

} // namespace

// A nonzero count first strips the duration chunks from every row, so callers must be sure that no
// music is lost. A count of 0 only clears the number and leaves the measures as they are.
void CSystem::SetMultiRest(CScoreOperator* pOperator, int32_t nCount)
{
    COperationScope scope(pOperator, kMultiRestName);
    if (nCount != 0) {
        for (CMeasure* pMeasure : m_measures) {
            if (pMeasure)
                pMeasure->RemoveDurationChunks(pOperator);
        }
    }
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpSystemSetMultiRest>(this, 0, nCount));
    else
        SetMultiRest(nCount);
}

// Splits at x, measured from the left edge of this system. With a width of 1000 and x at 300, this
// system keeps 300 and the new one, placed right after it, gets 700. Returns the new system, or
// null when none could be inserted.
CSystem* CSystem::DivideSystem(int32_t x, CScoreOperator* pOperator)
{
    if (!m_pManager)
        return nullptr;
    // The old width is read before Resize changes it; the new system's share and the multirest
    // test below both need it.
    const int32_t width = m_nFavouriteWidth;
    COperationScope scope(pOperator, 0);
    CSystem* pNew = m_pManager->InsertNewSystem(pOperator, m_pManager->FindSystemPosition(this) + 1, true);
    if (!pNew)
        return nullptr;
    // The new system already has its measures, so each row hands its part beyond x to the cell of
    // the same row.
    for (size_t row = 0; row < m_measures.size(); ++row) {
        CMeasure* pMeasure = m_measures[row];
        if (pMeasure)
            pMeasure->DivideMeasure(x, pNew->GetMeasureRef(static_cast<int>(row)), pOperator);
    }
    Resize(pOperator, x);
    pNew->Resize(pOperator, width - x);
    // The multirest stays with the wider part. At width 1000 it moves to the new system for x at
    // 300, but stays here for x at 500 or more.
    if (m_nMultiRest != 0 && x < width / 2) {
        pNew->SetMultiRest(pOperator, m_nMultiRest);
        SetMultiRest(pOperator, 0);
    }
    CopyPropertiesTo(pNew, pOperator, true, false);
    return pNew;
}

void CSystem::JoinSystemWith(CSystem* pOther, CScoreOperator* pOperator, bool bKeepPositions)
{
    if (!pOther || pOther == this)
        return;
    COperationScope scope(pOperator, 0);
    // Each row takes in the other system's measure of the same row. The other system is not
    // removed here, so that is left to the caller.
    for (size_t row = 0; row < m_measures.size(); ++row) {
        if (m_measures[row])
            m_measures[row]->JoinMeasureWith(pOther->GetMeasureRef(static_cast<int>(row)), pOperator, bKeepPositions);
    }
    // The larger count wins and the two are not added: 4 and 2 give 4. The test for vertical
    // events runs after the join, since SetMultiRest would otherwise delete the notes just joined.
    const int32_t count = std::max(m_nMultiRest, pOther->GetMultiRest());
    if (count != 0 && !HoldsVerticalEvents(*this) && !HoldsVerticalEvents(*pOther))
        SetMultiRest(pOperator, count);
}

void CSystem::Scale(CScoreOperator* pOperator, int nPercent)
{
    COperationScope scope(pOperator, 0);
    // Products of file values: computed in 64 bits, then clamped into the field.
    auto scaled = [nPercent](int32_t value) {
        const int64_t product = static_cast<int64_t>(value) * nPercent / 100;
        return ClampToInt32(product);
    };
    for (int param = 0; param < kLayoutParams; ++param)
        SetFavouriteSystemParam(pOperator, param, scaled(GetFavouriteSystemParam(param)));
    Resize(pOperator, scaled(m_nFavouriteWidth));
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->Scale(pOperator, nPercent);
    }
}

// Finds the first row below the last shown one. With four rows of which 0 and 2 are shown, it
// gives row 3, and the hidden row 1 in between is not used. True means that a staff was added;
// false comes back both for an existing row and for failure, so callers must test pStaff.
bool CSystem::GetCreateFirstBottomEmptyStaff(CScoreOperator* pOperator, CStaff*& pStaff)
{
    pStaff = nullptr;
    if (!m_pManager)
        return false;
    const int rows = static_cast<int>(m_measures.size());
    int lastShown = -1;
    for (int row = 0; row < rows; ++row) {
        if (IsShownAt(*this, row))
            lastShown = row;
    }
    if (lastShown + 1 < rows) {
        pStaff = GetStaffRef(lastShown + 1);
        return false;
    }
    pStaff = AppendStaff(*m_pManager, pOperator);
    return pStaff != nullptr;
}

// Moves this line's rows one by one into free rows at the bottom of the other system, then removes
// this system. It works by exchange: the other system's hidden measure comes back into the row
// that was emptied. False is also returned when the final removal fails.
bool CSystem::MergeWithSystemUp(CSystem* pOther, CScoreOperator* pOperator)
{
    if (!pOther || pOther == this || !m_pManager || pOther->GetSystemManager() != m_pManager)
        return false;
    COperationScope scope(pOperator, 0);
    // The rows as they stand before the merge: staves added for it hold nothing to move.
    const int rows = static_cast<int>(m_measures.size());
    std::vector<std::pair<CStaff*, CStaff*>> exchanged;
    for (int row = 0; row < rows; ++row) {
        // Rows are taken from the top and the first one that cannot be merged ends the run, so
        // later rows are not looked at.
        if (!MergeableMeasure(row))
            break;
        CMeasure* pMeasure = GetMeasureRef(row);
        CStaff* pSource = pMeasure ? pMeasure->GetStaff() : nullptr;
        CStaff* pTarget = nullptr;
        // Asked again for each row, because the measure exchanged in the previous round now fills
        // the row that was free then.
        const bool bCreated = pOther->GetCreateFirstBottomEmptyStaff(pOperator, pTarget);
        if (!pTarget || !pSource) {
            // A half-merged pair of systems is worse than none: the rows already exchanged go
            // back, last first, so the caller may commit or cancel alike.
            for (auto it = exchanged.rbegin(); it != exchanged.rend(); ++it)
                SwapMeasures(pOperator, it->first, pOther, it->second, this);
            qCWarning(vq::lcScore) << "MergeWithSystemUp: no staff row could take row" << row;
            return false;
        }
        // Only a staff made for this merge takes over the bracketing and template index. An
        // existing staff keeps its own, since its measures in other systems depend on them too.
        if (bCreated) {
            pTarget->SetBracketing(pOperator, pSource->GetBracketing());
            pTarget->SetTemplateIndex(pOperator, pSource->GetTemplateIndex());
        }
        // A clef or key that begins in an exchanged measure goes with it; the music of both
        // staves must not change with it, nor the bars that change staff.
        CMeasure* pTaken = pTarget->GetMeasureRef(static_cast<size_t>(m_pManager->FindSystemPosition(pOther)));
        // Up to four bars are read before the exchange: the two that change places and the one
        // after each, which may inherit its clef or key from them. Null and repeated bars are left
        // out, so no bar is restated twice.
        std::vector<SignaturesAtStart> read;
        for (CMeasure* pRead :
             {pMeasure, pTaken, pMeasure->GetNextMeasure(), pTaken ? pTaken->GetNextMeasure() : nullptr}) {
            const bool bSeen = std::any_of(read.begin(), read.end(),
                                           [pRead](const SignaturesAtStart& r) { return r.pMeasure == pRead; });
            if (pRead && !bSeen)
                read.push_back(ReadSignatures(pRead));
        }
        SwapMeasures(pOperator, pTarget, pOther, pSource, this);
        for (const SignaturesAtStart& signatures : read)
            RestateSignatures(pOperator, signatures);
        // Noted only after the exchange is done, so that the way back on failure undoes exactly
        // the rows that moved.
        exchanged.emplace_back(pTarget, pSource);
    }
    // Must come before Remove, while this system still stands in the grid.
    MirrorMergedSystem(this, pOther);
    return Remove(pOperator);
}

// The lower system does the work, so it is the other system that gets removed and this one that
// receives the rows.
bool CSystem::MergeWithSystemDown(CSystem* pOther, CScoreOperator* pOperator)
{
    return pOther && pOther->MergeWithSystemUp(this, pOperator);
}

// Exchanges two cells given by staff and system. Both systems must belong to the same manager, and
// any null argument makes the call do nothing, which SwapMeasureOssias and the merge can lean on.
void CSystem::SwapMeasures(CScoreOperator* pOperator, CStaff* pStaff1, CSystem* pSystem1, CStaff* pStaff2,
                           CSystem* pSystem2)
{
    if (!pStaff1 || !pStaff2 || !pSystem1 || !pSystem2)
        return;
    CSystemManager* pManager = pSystem1->GetSystemManager();
    if (!pManager || pSystem2->GetSystemManager() != pManager)
        return;
    if (RecordsAtoms(pOperator) && pManager->GetPart())
        RecordAtom(*pOperator, std::make_unique<COpSwapMeasures>(pStaff1, pSystem1, pStaff2, pSystem2));
    else
        pManager->SwapMeasures(pStaff1, pManager->FindSystemPosition(pSystem1), pStaff2,
                               pManager->FindSystemPosition(pSystem2));
}

// Goes through the top ossias and then the bottom ones, pairing them by their number. If one staff
// has two top ossias and the other has one, a second is created on the latter, modelled on its
// counterpart, so that each exchange has two cells.
void CSystem::SwapMeasureOssias(CScoreOperator* pOperator, CStaff* pStaff1, CSystem* pSystem1, CStaff* pStaff2,
                                CSystem* pSystem2)
{
    if (!pStaff1 || !pStaff2 || !pSystem1 || !pSystem2)
        return;
    for (int side = 0; side < 2; ++side) {
        const bool bTop = side == 0;
        auto count = [bTop](const CStaff* pStaff) {
            return bTop ? pStaff->GetTopOssiasCount() : pStaff->GetBottomOssiasCount();
        };
        auto ossia = [bTop](const CStaff* pStaff, int n) {
            return bTop ? pStaff->GetTopOssia(n) : pStaff->GetBottomOssia(n);
        };
        auto getCreate = [bTop, pOperator](CStaff* pStaff, int n, const CStaff* pModel) {
            return bTop ? pStaff->GetCreateTopOssia(pOperator, n, pModel)
                        : pStaff->GetCreateBottomOssia(pOperator, n, pModel);
        };
        const int n = std::max(count(pStaff1), count(pStaff2));
        for (int i = 0; i < n; ++i) {
            // Each model is the ossia of the same number on the opposite staff, and both are
            // looked up before either staff may get a new one.
            const CStaff* pModel1 = ossia(pStaff2, i);
            const CStaff* pModel2 = ossia(pStaff1, i);
            CStaff* pOssia1 = getCreate(pStaff1, i, pModel1);
            CStaff* pOssia2 = getCreate(pStaff2, i, pModel2);
            SwapMeasures(pOperator, pOssia1, pSystem1, pOssia2, pSystem2);
        }
    }
}

// The entry pOrder[k] names the row that the k-th shown row is to move to. The moves are turned
// into exchanges between two rows at a time, for this system alone or, with kRelinkFollowing, for
// the ones after it as well.
void CSystem::RelinkStaves(const int* pOrder, int nCount, CScoreOperator* pOperator, int nScope)
{
    if (!pOrder || nCount < 0 || !m_pManager)
        return;
    // The chain walk below ends only for a strictly increasing order, the only kind the relink
    // dialog builds; any other would re-insert pairs without end.
    for (int k = 1; k < nCount; ++k) {
        if (pOrder[k] <= pOrder[k - 1])
            return;
    }
    COperationScope scope(pOperator, 0);
    for (CSystem* pSystem = this; pSystem;) {
        // The order has one entry for each shown row, so a different count would pair rows wrongly
        // or read past its end. The whole run stops at such a system, and exchanges made in
        // earlier systems stay.
        if (pSystem->GetUnhiddenNoOssiaMeasuresNum() != nCount)
            return;
        const int normalRows = m_pManager->GetNumOfNoOssiaStaffs();
        std::multimap<int, int> pairs;
        int k = 0;
        for (int j = 0; j < normalRows; ++j) {
            const CMeasure* pMeasure = pSystem->GetNoOssiaMeasureRef(j);
            if (!pMeasure || !pMeasure->IsShown())
                continue;
            // The index k advances for each shown row, even one that stays in place; hidden rows
            // use up no entry.
            const int target = pOrder[k++];
            if (target != j)
                pairs.emplace(j, target);
        }
        auto shownRow = [pSystem](int nRow) {
            const CMeasure* pMeasure = pSystem->GetNoOssiaMeasureRef(nRow);
            return pMeasure && pMeasure->IsShown();
        };
        // Pairs inserted here land after those of equal key and are visited by this same walk.
        for (auto it = pairs.begin(); it != pairs.end(); ++it) {
            const int source = it->first;
            const int target = it->second;
            if (target == -1 || !shownRow(target))
                continue;
            auto [from, to] = pairs.equal_range(target);
            std::vector<int> follow;
            for (auto chained = from; chained != to; ++chained) {
                if (chained->second != -1) {
                    follow.push_back(chained->second);
                    chained->second = -1;
                }
            }
            // The targets were gathered first, so the range of equal keys is not changed while it
            // is being walked.
            for (int next : follow)
                pairs.emplace(source, next);
        }
        std::multimap<int, int> swaps;
        for (const auto& [source, target] : pairs) {
            if (target != -1)
                swaps.emplace(source, target);
        }
        // The order of the exchanges matters. For 0 to 1 and then 0 to 3, the first puts row 0's
        // music in row 1 and row 1's in row 0, and the second carries the latter on to row 3.
        for (const auto& [source, target] : swaps) {
            CStaff* pStaff1 = m_pManager->GetNoOssiaStaffRef(source);
            CStaff* pStaff2 = m_pManager->GetNoOssiaStaffRef(target);
            SwapMeasures(pOperator, pStaff1, pSystem, pStaff2, pSystem);
            SwapMeasureOssias(pOperator, pStaff1, pSystem, pStaff2, pSystem);
        }
        if (nScope != kRelinkFollowing)
            return;
        pSystem = pSystem->GetNextSystem();
    }
}

} // namespace vq

namespace vq {

// Missing measures count as empty. A time signature that starts here keeps the system from being
// empty even when every measure is.
bool CSystem::IsEmpty() const
{
    if (m_pTimeSignature && m_pTimeSignature->IsFirst(this))
        return false;
    return std::all_of(m_measures.begin(), m_measures.end(),
                       [](const CMeasure* pMeasure) { return !pMeasure || pMeasure->IsEmpty(); });
}

// True when this system and all those after it are empty. Without a manager there are no
// neighbours to ask, so only the system itself is judged.
bool CSystem::IsEndingEmpty() const
{
    if (!m_pManager)
        return IsEmpty();
    for (size_t column = static_cast<size_t>(std::max(0, m_pManager->FindSystemPosition(this)));
         column < m_pManager->GetNumOfSystems(); ++column) {
        if (!m_pManager->GetSystemRef(static_cast<int>(column))->IsEmpty())
            return false;
    }
    return true;
}

// The counterpart to the left: this system and all those before it down to column 0 must be empty.
bool CSystem::IsBeginingEmpty() const
{
    if (!m_pManager)
        return IsEmpty();
    for (int column = m_pManager->FindSystemPosition(this); column >= 0; --column) {
        if (!m_pManager->GetSystemRef(column)->IsEmpty())
            return false;
    }
    return true;
}

bool CSystem::RemoveSelfIfEmpty(CScoreObjectList* pRemoved, bool bEdgesOnly)
{
    // The last remaining system is kept even when empty, so a part never loses its only column
    // here.
    if (!m_pManager || m_pManager->GetNumOfSystems() < 2 || !IsEmpty())
        return false;
    // With bEdgesOnly an empty system goes only from an unbroken empty stretch at the start or
    // end. One that has filled systems on both sides stays.
    if (bEdgesOnly && !IsEndingEmpty() && !IsBeginingEmpty())
        return false;
    m_pManager->RemoveSystemAndMeasures(this, false, pRemoved);
    return true;
}

void CSystem::UpdateNextMeasuresClefsBeforeRemoval(CScoreIdGenerator* pIdGenerator)
{
    // A filled system is left alone; only an empty one is about to go, and the clefs at its end
    // must live on in the bars that follow.
    if (!pIdGenerator || !IsEmpty())
        return;
    for (CMeasure* pMeasure : m_measures) {
        CClefChunk* pEnd = pMeasure ? pMeasure->GetEndingClef() : nullptr;
        CMeasure* pNext = pMeasure ? pMeasure->GetNextMeasure() : nullptr;
        if (!pEnd || !pNext)
            continue;
        // A clef that merely continues from the measure before needs no new start.
        const CMeasure* pPrev = pMeasure->GetPrevMeasure();
        // The same chunk in force at the end of both measures means that the clef starts further
        // left and outlives the removal.
        if (pPrev && pPrev->GetEndingClef() == pEnd)
            continue;
        pNext->InsertBeginingClef(pEnd, pIdGenerator->GetNewID());
    }
}

void CSystem::DeleteSelected(CScoreOperator* pOperator)
{
    // The loop runs over a copy of the list, so a change to m_measures during deletion cannot
    // upset it.
    const std::vector<CMeasure*> measures(m_measures.begin(), m_measures.end());
    for (CMeasure* pMeasure : measures) {
        if (pMeasure)
            pMeasure->DeleteSelected(pOperator);
    }
}

} // namespace vq

namespace vq {

// Finds the cell in this system for a staff of the clipboard, or adds a staff for it. Null means
// that no cell could be given, and the caller then skips that row.
CMeasure* CSystem::FindCreateMeasureForInstrument(const CStaff* pSource, CScoreOperator* pOperator,
                                                  const int32_t* pTemplateMap, int32_t* pUsedCounts)
{
    if (!pSource || !pTemplateMap || !pUsedCounts || !m_pManager)
        return nullptr;
    const int sourceIndex = pSource->GetTemplateIndex();
    // Template indexes come from staff records, so a damaged clipboard may hold any value: one
    // outside the tables never indexes them, and its staff gets a new staff of its own.
    const bool bInTable = sourceIndex >= 0 && sourceIndex < kTemplateSlots;
    const int32_t target = bInTable ? pTemplateMap[sourceIndex] : sourceIndex;
    const bool bCounted = bInTable && target >= 0 && target < kTemplateSlots;
    if (bCounted) {
        // The count says how many staves of this voice are already taken. If rows 0 and 2 carry
        // the target index and one is used, row 0 is passed over, row 2 is returned and the count
        // becomes 2.
        int32_t wanted = pUsedCounts[target];
        for (size_t row = 0; row < m_measures.size(); ++row) {
            const CStaff* pStaff = GetStaffRef(static_cast<int>(row));
            if (pStaff && pStaff->GetTemplateIndex() == target && wanted-- == 0) {
                ++pUsedCounts[target];
                return m_measures[row];
            }
        }
    }
    CStaff* pStaff = AppendStaff(*m_pManager, pOperator);
    if (!pStaff)
        return nullptr;
    pStaff->SetTemplateIndex(pOperator, target);
    pStaff->SetNameAndNameAbbr(pOperator, pSource->GetOwnName(), pSource->GetAbbreviation());
    pStaff->SetBracketing(pOperator, pSource->GetBracketing());
    // A new staff counts as used too, so the next source staff of the same voice does not land on
    // it again.
    if (bCounted)
        ++pUsedCounts[target];
    return GetMeasureRef(m_pManager->FindStaffPosition(pStaff));
}

CSystem* CSystem::PasteCopyOfSelfToSystemManager(CSystemManager* pManager, int& nPosition, CScoreOperator* pOperator,
                                                 CPasteAssociationsMap* pMap, ClipboardData* pData)
{
    if (!pManager || !pData)
        return nullptr;
    COperationScope scope(pOperator, 0);
    // An insert always makes a new system. Otherwise the one at nPosition is pasted into, and a
    // new one is made only when none stands there.
    CSystem* pTarget = pData->insert ? nullptr : pManager->GetSystemRef(nPosition);
    if (!pTarget) {
        pTarget = pManager->InsertNewSystem(pOperator, nPosition, pData->insert ? pData->before : true);
        if (!pTarget)
            return nullptr;
        pTarget->Resize(pOperator, m_nFavouriteWidth);
    }
    // Moves on only once a target exists, so a caller pasting several systems in turn finds the
    // next place, and a failure leaves the position as it was.
    ++nPosition;
    // Staves of one voice are matched to the target's in order within each system; what the
    // paste used over all its systems stays for the removal of unused merged voices.
    std::array<int32_t, ClipboardData::kMaxVoices> used{};
    for (size_t row = 0; row < m_measures.size(); ++row) {
        CMeasure* pSource = m_measures[row];
        // Hidden rows are left out unless the copy is complete or hidden measures were asked for.
        if (!pSource || !(pSource->IsShown() || pData->complete || pData->hiddenMeasures))
            continue;
        CMeasure* pMeasure = pTarget->FindCreateMeasureForInstrument(GetStaffRef(static_cast<int>(row)), pOperator,
                                                                     pData->voiceMap.data(), used.data());
        if (!pMeasure)
            continue;
        // The old content has to go before the paste, or the new symbols would be cleared with it.
        if (pData->replace)
            pMeasure->RemoveAllFromRange(pOperator, 0, 0, CMeasureChunk::kMeasureEnd, false, false);
        pSource->PasteCopyOfSelf(pMeasure, pOperator, pMap, pData, 0);
    }
    // The counts of this system are folded into flags of 0 or 1. A voice marked by an earlier
    // system stays marked even if this one does not use it.
    for (size_t voice = 0; voice < used.size(); ++voice)
        pData->usedVoices[voice] = (pData->usedVoices[voice] != 0 || used[voice] != 0) ? 1 : 0;
    if (pData->complete || (pData->insert && pData->signatures)) {
        PasteTimeSignatureTo(pTarget, pOperator, pMap, pData);
        // The indents stay those of the line the system lands in unless the copy is complete.
        const CSystem* pLayout = pData->complete ? this : pTarget->GetNextSystem();
        if (!pLayout)
            pLayout = pTarget->GetPrevSystem();
        pTarget->SetFavouriteSystemParam(pOperator, kDistanceAbove, GetFavouriteSystemParam(kDistanceAbove));
        pTarget->SetFavouriteSystemParam(pOperator, kStaffNamePosition, GetFavouriteSystemParam(kStaffNamePosition));
        for (int param : {kLeftIndent, kRightIndent}) {
            if (pLayout)
                pTarget->SetFavouriteSystemParam(pOperator, param, pLayout->GetFavouriteSystemParam(param));
        }
    }
    if (!pData->complete)
        PasteBarlineTo(pTarget, pOperator, pMap, pData);
    // Comes after the measures are pasted, because a nonzero count also strips the duration chunks
    // that came with them.
    pTarget->SetMultiRest(pOperator, m_nMultiRest);
    return pTarget;
}

} // namespace vq
