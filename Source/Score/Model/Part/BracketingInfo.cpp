/*
 * Copies each staff's flags into a list, lets the insert, connect and correct calls change that
 * list, and writes the result back in SetBracketing. Until that last call only the entries change,
 * never the staves. An inserted entry starts with its staff's own flags, and Fit then replaces
 * them kind by kind according to the adjacent entry. Joining a group at its edge moves the first
 * or last bit from the old edge staff to the new one, while ossia staves follow rules of their
 * own.
 */
#include "Score/Model/Part/BracketingInfo.h"

#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <algorithm>

namespace vq {

namespace {

// Fit recognises the barline kind by comparing pointers, so this table must hold the arrays
// themselves and not copies of them.
const uint32_t* const kBracketKinds[] = {CBracketingInfo::kBarline, CBracketingInfo::kBrace,
                                         CBracketingInfo::kGrandStaff};

} // namespace

bool CBracketingInfoStaff::IsOssia() const
{
    return m_pStaff && m_pStaff->IsOssia();
}

// A null part, or one without a system manager, leaves the list empty.
CBracketingInfo::CBracketingInfo(CPart* pPart) : m_pPart(pPart)
{
    CSystemManager* pManager = pPart ? pPart->GetSystemManager() : nullptr;
    for (int i = 0; pManager && i < pManager->GetNumOfStaffs(); ++i) {
        CStaff* pStaff = pManager->GetStaffRef(i);
        // A null staff still gets an entry, so that entry indices stay equal to staff indices.
        m_entries.push_back({pStaff, pStaff ? pStaff->GetBracketing() : 0});
    }
}

// The index is used unchecked and must be from 0 to GetCount() - 1.
CString CBracketingInfo::GetPartName(int nIndex) const
{
    const CStaff* pStaff = m_entries[static_cast<size_t>(nIndex)].m_pStaff;
    return pStaff ? pStaff->GetName() : CString();
}

void CBracketingInfo::InsertStaffAtPos(int nIndex, CStaff* pStaff)
{
    // Clamps to a valid insertion point: with three entries, -2 becomes 0 and 7 becomes 3. The
    // negative case must be handled before the cast, which would turn it into a huge number and so
    // into the end of the list.
    const size_t at = std::min(static_cast<size_t>(std::max(nIndex, 0)), m_entries.size());
    m_entries.insert(m_entries.begin() + static_cast<ptrdiff_t>(at), {pStaff, pStaff ? pStaff->GetBracketing() : 0});
}

// Without a neighbour the new entry keeps the flags it came with. Otherwise each kind is settled
// separately. Example after a neighbour with barline flags 0x5 (member and last): an ordinary
// staff becomes 0x5 and the neighbour drops to 0x1, so the group grows by one.
void CBracketingInfo::Fit(int nNew, int nNeighbour, bool bAfter)
{
    if (nNeighbour < 0 || nNeighbour >= GetCount())
        return;
    CBracketingInfoStaff& n = GetAt(nNew);
    CBracketingInfoStaff& p = GetAt(nNeighbour);
    for (const uint32_t* kind : kBracketKinds) {
        const uint32_t member = kind[0];
        const uint32_t first = kind[1];
        const uint32_t last = kind[2];
        // The end of the group on the new staff's side.
        const uint32_t end = bAfter ? last : first;
        const bool barline = kind == kBarline;
        const uint32_t all = member | first | last;
        // The neighbour is outside any group of this kind, so the new staff must not carry such
        // bits either.
        if (!(p.m_nFlags & member)) {
            n.m_nFlags &= ~all;
            continue;
        }
        const bool atEnd = (p.m_nFlags & end) != 0;
        n.m_nFlags &= ~all;
        if (!n.IsOssia()) {
            n.m_nFlags |= member;
            if (atEnd) {
                p.m_nFlags &= ~end;
                n.m_nFlags |= end;
            }
        } else if (barline) {
            // At the group's edge an ossia takes 0x7, a barline group of its own, and the
            // neighbour keeps its end bit. For a brace or grand staff it stays outside the group
            // there and joins only in the middle.
            n.m_nFlags |= atEnd ? all : member;
        } else if (!atEnd) {
            n.m_nFlags |= member;
        }
    }
}

void CBracketingInfo::InsertStaffAfter(int nIndex, CStaff* pStaff)
{
    InsertStaffAtPos(nIndex + 1, pStaff);
    Fit(nIndex + 1, nIndex, true);
}

void CBracketingInfo::InsertStaffBefore(int nIndex, CStaff* pStaff)
{
    const int at = std::max(nIndex - 1, 0);
    InsertStaffAtPos(at, pStaff);
    Fit(at, at + 1, false);
}

void CBracketingInfo::InsertStaff(int nIndex, CStaff* pStaff, CStaff* pRelated)
{
    InsertStaffAtPos(nIndex, pStaff);
    if (!pRelated)
        return;
    int related = -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (GetAt(i).m_pStaff == pRelated)
            related = i;
    }
    // The related staff only decides the side; the flags come from the entry directly next to the
    // new one. A related staff that is not in the list leaves -1 and is treated like one below.
    if (related >= 0 && related < nIndex)
        Fit(nIndex, nIndex - 1, true);
    else
        Fit(nIndex, nIndex + 1, false);
}

// Refits an existing entry to the one below it, for one kind. With 0x3 below, an ordinary staff
// takes 0x3 and leaves 0x1 below; an ossia takes 0x7 for barlines and nothing for the other kinds.
// The last entry has nothing below and stays unchanged.
void CBracketingInfo::ConnectStaffToNext(int nIndex, uint32_t nMember, uint32_t nFirst, uint32_t nLast)
{
    if (nIndex < 0 || nIndex + 1 >= GetCount())
        return;
    CBracketingInfoStaff& e = GetAt(nIndex);
    CBracketingInfoStaff& b = GetAt(nIndex + 1);
    const uint32_t all = nMember | nFirst | nLast;
    e.m_nFlags &= ~all;
    if (!(b.m_nFlags & nMember))
        return;
    e.m_nFlags |= nMember;
    if (!(b.m_nFlags & nFirst))
        return;
    if (e.IsOssia()) {
        e.m_nFlags = nMember == kBarline[0] ? (e.m_nFlags | all) : (e.m_nFlags & ~nMember);
    } else {
        b.m_nFlags &= ~nFirst;
        e.m_nFlags |= nFirst;
    }
}

// Mirror of ConnectStaffToNext: the entry above is consulted, and its last bit moves instead of
// the first.
void CBracketingInfo::ConnectStaffToPrev(int nIndex, uint32_t nMember, uint32_t nFirst, uint32_t nLast)
{
    if (nIndex <= 0 || nIndex >= GetCount())
        return;
    CBracketingInfoStaff& e = GetAt(nIndex);
    CBracketingInfoStaff& a = GetAt(nIndex - 1);
    const uint32_t all = nMember | nFirst | nLast;
    e.m_nFlags &= ~all;
    if (!(a.m_nFlags & nMember))
        return;
    e.m_nFlags |= nMember;
    if (!(a.m_nFlags & nLast))
        return;
    if (e.IsOssia()) {
        e.m_nFlags = nMember == kBarline[0] ? (e.m_nFlags | all) : (e.m_nFlags & ~nMember);
    } else {
        a.m_nFlags &= ~nLast;
        e.m_nFlags |= nLast;
    }
}

// Only adds missing end bits and never removes any. Barline flags 0x1, 0x1, 0x1 become 0x3, 0x1,
// 0x5, and a lone 0x1 becomes 0x7. Entries without the member bit are skipped.
void CBracketingInfo::Correct(uint32_t nMember, uint32_t nFirst, uint32_t nLast)
{
    std::vector<uint32_t> before;
    for (const CBracketingInfoStaff& entry : m_entries)
        before.push_back(entry.m_nFlags);
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t& flags = m_entries[i].m_nFlags;
        if (!(flags & nMember))
            continue;
        const bool aboveContinues =
            i > 0 && (m_entries[i - 1].m_nFlags & nMember) && !(m_entries[i - 1].m_nFlags & nLast);
        if (!aboveContinues)
            flags |= nFirst;
        const bool belowContinues = i + 1 < count && (before[i + 1] & nMember) && !(before[i + 1] & nFirst);
        if (!belowContinues)
            flags |= nLast;
    }
}

void CBracketingInfo::Correct()
{
    for (const uint32_t* kind : kBracketKinds)
        Correct(kind[0], kind[1], kind[2]);
}

void CBracketingInfo::SetBracketing(CScoreOperator* pOperator)
{
    if (pOperator)
        pOperator->BeginOperation(kIdsChangeBracketing);
    for (CBracketingInfoStaff& entry : m_entries) {
        // Staves whose flags are unchanged are not written. This also works without an operator,
        // in which case no operation is opened or finished.
        if (entry.m_pStaff && entry.m_pStaff->GetBracketing() != entry.m_nFlags)
            entry.m_pStaff->SetBracketing(pOperator, entry.m_nFlags);
    }
    // Grand-staff groups share their pedal marks, so a changed group changes which marks hold.
    if (CSystemManager* pManager = m_pPart ? m_pPart->GetSystemManager() : nullptr)
        pManager->ChceckPedals();
    if (pOperator)
        pOperator->FinishOperation();
}

} // namespace vq
