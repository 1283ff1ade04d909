// Edits and lookups of one staff within its line: distances, voices, lyric lines, moving texts
// and tempos, and taking the staff off the line.

#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>

namespace vq {

namespace {

// Walks the measures one staff has on a line, in line order, either to answer a question about
// them or to hand each the same edit. The lookups run over m_measures by slot and stop at the
// first hit, while the edits pass the caller's operator down to the measures and keep no result
// here. Taking the staff off the line combines these pieces with work on the part's whole grid,
// and its steps depend on their order: whatever is to survive is moved out before the chunks are
// removed.
const CMeasure* MeasureOf(const CMeasureChunk* pChunk)
{
    return pChunk ? dynamic_cast<const CMeasure*>(pChunk->GetParentMeasureObject()) : nullptr;
}

} // namespace

CMeasureChunk* CZAZStaff::GetNextChunk(const CMeasureChunk* pChunk, uint32_t tag) const
{
    int slot = 0;
    if (pChunk) {
        slot = FindMeasure(MeasureOf(pChunk));
        // A chunk whose measure is not on this staff ends the search, rather than restarting it
        // from the first measure.
        if (slot < 0)
            return nullptr;
    }
    for (; slot < static_cast<int>(m_measures.size()); ++slot) {
        const CMeasure* pMeasure = m_measures[static_cast<size_t>(slot)];
        // The chunk is a starting point only inside its own measure. With the chunk in slot 2 of
        // 4, slot 2 is asked for what follows it and slot 3 is asked with null, as for a fresh
        // search.
        const bool bOwn = pChunk && MeasureOf(pChunk) == pMeasure;
        if (CMeasureChunk* pFound = pMeasure->GetNextChunk(bOwn ? pChunk : nullptr, tag))
            return pFound;
    }
    return nullptr;
}

CMeasureChunk* CZAZStaff::GetPrevChunk(const CMeasureChunk* pChunk, uint32_t tag) const
{
    // A staff without measures gives slot -1, so the loop below never runs and the result is null.
    int slot = static_cast<int>(m_measures.size()) - 1;
    if (pChunk) {
        slot = FindMeasure(MeasureOf(pChunk));
        if (slot < 0)
            return nullptr;
    }
    for (; slot >= 0; --slot) {
        const CMeasure* pMeasure = m_measures[static_cast<size_t>(slot)];
        const bool bOwn = pChunk && MeasureOf(pChunk) == pMeasure;
        if (CMeasureChunk* pFound = pMeasure->GetPrevChunk(bOwn ? pChunk : nullptr, tag))
            return pFound;
    }
    return nullptr;
}

CVerticalEventChunk* CZAZStaff::FindFirstVeInStaff() const
{
    // The cast passes null through, so a staff without such a chunk gives null.
    return dynamic_cast<CVerticalEventChunk*>(GetNextChunk(nullptr, CVerticalEventChunk::kTag));
}

bool CZAZStaff::IsPercussionStaff() const
{
    return m_pStaff && m_pStaff->IsPercussionStaff();
}

bool CZAZStaff::IsMelodyStaff() const
{
    // A line staff with no model staff does not count as percussion, so it is a melody staff
    // unless it is tabulature.
    return !IsTabulature() && !IsPercussionStaff();
}

void CZAZStaff::InvalidateContexts()
{
    if (m_pLine)
        m_pLine->InvalidateContexts();
}

void CZAZStaff::SetTopDistance(CScoreOperator* pOperator, int32_t nValue)
{
    // The measure takes its three distances together, so the two that stay are read back from that
    // same measure. Measures that differ in them keep their own values.
    for (CMeasure* pMeasure : m_measures)
        pMeasure->SetFavouriteDistances(pOperator, nValue,
                                        pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomDistance),
                                        pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance));
}

void CZAZStaff::SetBottomDistance(CScoreOperator* pOperator, int32_t nValue)
{
    for (CMeasure* pMeasure : m_measures)
        pMeasure->SetFavouriteDistances(pOperator, pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance), nValue,
                                        pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance));
}

void CZAZStaff::SetLineDistance(CScoreOperator* pOperator, int32_t nValue)
{
    for (CMeasure* pMeasure : m_measures)
        pMeasure->SetFavouriteDistances(pOperator, pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance),
                                        pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomDistance), nValue);
}

void CZAZStaff::ChangeTopDistanceBy(int32_t nDelta)
{
    // The sum is made in 64 bits and clamped, so 2147483000 + 1000 gives 2147483647 instead of
    // overflowing. Every measure then gets this one total, not its own value plus the delta.
    m_nTopDistance = ClampToInt32(int64_t(m_nTopDistance) + nDelta);
    for (CMeasure* pMeasure : m_measures)
        pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kTopDistance, m_nTopDistance);
}

void CZAZStaff::RemoveChunksAndHide(CScoreOperator* pOperator)
{
    for (CMeasure* pMeasure : m_measures)
        pMeasure->RemoveChunksAndHide(pOperator, true);
}

void CZAZStaff::MassPitchChange(CScoreOperator* pOperator, int a, int b)
{
    for (CMeasure* pMeasure : m_measures)
        pMeasure->MassPitchChange(pOperator, a, b);
}

bool CZAZStaff::ContainsVoice(int nVoice) const
{
    return std::any_of(m_measures.begin(), m_measures.end(),
                       [nVoice](const CMeasure* pMeasure) { return pMeasure->ContainsVoice(nVoice); });
}

void CZAZStaff::RemoveVoice(CScoreOperator* pOperator, int nVoice, bool bToTheEnd)
{
    // front() and back() below need at least one measure.
    if (!m_pStaff || m_measures.empty())
        return;
    m_pStaff->RemoveVoice(pOperator, m_measures.front(), bToTheEnd ? nullptr : m_measures.back(), nVoice);
}

void CZAZStaff::MoveTextAndTempo(CScoreOperator* pOperator, CZAZStaff* pOther)
{
    // Measures are paired by slot, so the counts must match; with 4 against 3 nothing is moved at
    // all.
    if (!pOther || m_measures.empty() || m_measures.size() != pOther->m_measures.size())
        return;
    for (size_t i = 0; i < m_measures.size(); ++i)
        m_measures[i]->MoveTextAndTempo(pOperator, pOther->m_measures[i]);
}

void CZAZStaff::Remove(CScoreOperator* pOperator)
{
    if (!m_pLine || !m_pStaff)
        return;
    COperationScope scope(pOperator, kDeleteStaffName);
    const ZAZStaffStorageType& staves = m_pLine->GetStaves();
    const auto self = std::find(staves.begin(), staves.end(), this);
    if (self == staves.end())
        return;
    // The texts and tempos stay in the score on the nearest normal staff of the line.
    CZAZStaff* pHeir = nullptr;
    if (self + 1 != staves.end()) {
        const auto found = std::find_if(self + 1, staves.end(), [](const CZAZStaff* p) { return !p->IsOssia(); });
        pHeir = found != staves.end() ? *found : nullptr;
    } else {
        for (auto it = self; it != staves.begin();) {
            // Stepping back before reading starts the walk at the staff over this one and still
            // reaches the first staff of the line.
            --it;
            if (!(*it)->IsOssia()) {
                pHeir = *it;
                break;
            }
        }
    }
    if (pHeir)
        MoveTextAndTempo(pOperator, pHeir);

    const CSystemManager* pManager = m_pStaff->GetSystemManager();
    // This is the row in the part's grid, which also counts staves the line does not show, so it
    // can differ from the position in the line's list.
    const int row = Number();
    if (pManager && row >= 0) {
        // Rows are reached through the line's systems, not its staves, so an ossia hidden on this
        // line is covered too.
        const auto hideRow = [&](int n) {
            for (const CZAZSystemReferenceData& reference : m_pLine->GetReferences()) {
                if (CMeasure* pMeasure = reference.system->GetMeasureRef(n))
                    pMeasure->RemoveChunksAndHide(pOperator, true);
            }
        };
        // A missing staff counts as normal, which ends the walks below.
        const auto typeOf = [pManager](int n) {
            const CStaff* pStaff = pManager->GetStaffRef(n);
            return pStaff ? pStaff->GetStaffType() : STAFF_NORMAL;
        };
        // Only the unbroken run of ossias next to the row goes with it. For row 2 in normal, ossia
        // above, this, ossia below, normal, the two loops hide rows 1 and 3 and stop at 0 and 4.
        for (int n = row - 1; n >= 0 && typeOf(n) == STAFF_OSSIA_ABOVE; --n)
            hideRow(n);
        for (int n = row + 1; n < pManager->GetNumOfStaffs() && typeOf(n) == STAFF_OSSIA_BELOW; ++n)
            hideRow(n);
    }
    // This has to precede RemoveChunksAndHide, while the signatures are still there to move. Going
    // front to back, a measure's turn comes after the one before it has handed its own on. A
    // measure with no next one is skipped.
    for (CMeasure* pMeasure : m_measures) {
        if (CMeasure* pNext = pMeasure->GetNextMeasure())
            pMeasure->MoveSignaturesTo(pOperator, pNext);
    }
    RemoveChunksAndHide(pOperator);
    if (pManager && pManager->GetNumOfSystems() > 0) {
        // The reordering starts from the part's first system, whichever line the staff was on, and
        // takes one measure for each row of the grid.
        const CSystem* pFirst = pManager->GetSystemRef(0);
        for (size_t n = 0; n < pFirst->GetNumMeasures(); ++n) {
            if (CMeasure* pMeasure = pFirst->GetMeasureRef(static_cast<int>(n)))
                pMeasure->ReorderVoices(pOperator, false, false);
        }
    }
}

bool CZAZStaff::HasLyric() const
{
    return GetNumLyricLines() > 0;
}

int32_t CZAZStaff::GetNumLyricLines() const
{
    // The longest measure decides: counts of 2, 0 and 3 give 3, and a staff without measures gives
    // 0.
    int32_t lines = 0;
    for (const CMeasure* pMeasure : m_measures)
        lines = std::max(lines, pMeasure->GetNumLyricLines());
    return lines;
}

bool CZAZStaff::IsLyricLineEmpty(uint32_t nLine) const
{
    // With no measures every line counts as empty.
    return std::all_of(m_measures.begin(), m_measures.end(),
                       [nLine](const CMeasure* pMeasure) { return pMeasure->IsLyricLineEmpty(nLine); });
}

void CZAZStaff::InsertLyricLine(CScoreOperator* pOperator, uint32_t nLine)
{
    // Each measure gets the same line index, so a lyric line keeps one number along the staff.
    for (CMeasure* pMeasure : m_measures)
        pMeasure->InsertLyricLine(pOperator, nLine);
}

void CZAZStaff::RemoveLyricLine(CScoreOperator* pOperator, uint32_t nLine)
{
    for (CMeasure* pMeasure : m_measures)
        pMeasure->RemoveLyricLine(pOperator, nLine);
}

} // namespace vq
