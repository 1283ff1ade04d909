#pragma once
// An editable copy of the bracket flags of a part's staves, in staff order: barline, brace and
// grand-staff groups. New staves are fitted into their neighbours' groups with it, missing
// group ends are repaired, and the changes go back to the staves as one operation.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <vector>

namespace vq {

class CPart;
class CScoreOperator;
class CStaff;

struct CBracketingInfoStaff
{
    CStaff* m_pStaff = nullptr;
    uint32_t m_nFlags = 0;

    bool IsOssia() const;
};

class CBracketingInfo
{
public:
    // Member, first and last bit of each kind.
    static constexpr uint32_t kBarline[3] = {0x1, 0x2, 0x4};
    static constexpr uint32_t kBrace[3] = {0x10, 0x20, 0x40};
    static constexpr uint32_t kGrandStaff[3] = {0x100, 0x200, 0x400};
    // "Change bracketing".
    static constexpr uint32_t kIdsChangeBracketing = 44106;

    explicit CBracketingInfo(CPart* pPart);

    CString GetPartName(int nIndex) const;
    void InsertStaffAtPos(int nIndex, CStaff* pStaff);
    void InsertStaffAfter(int nIndex, CStaff* pStaff);
    void InsertStaffBefore(int nIndex, CStaff* pStaff);
    void InsertStaff(int nIndex, CStaff* pStaff, CStaff* pRelated);
    void ConnectStaffToNext(int nIndex, uint32_t nMember, uint32_t nFirst, uint32_t nLast);
    void ConnectStaffToPrev(int nIndex, uint32_t nMember, uint32_t nFirst, uint32_t nLast);
    void Correct(uint32_t nMember, uint32_t nFirst, uint32_t nLast);
    void Correct();
    void SetBracketing(CScoreOperator* pOperator);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CBracketingInfoStaff& GetAt(int nIndex) { return m_entries[static_cast<size_t>(nIndex)]; }

private:
    // The new entry at nNew joins the groups of its neighbour at nNeighbour: the after rules
    // with the neighbour above (its last bit), the before rules with it below (its first bit).
    void Fit(int nNew, int nNeighbour, bool bAfter);

    CPart* m_pPart;
    std::vector<CBracketingInfoStaff> m_entries;
};

} // namespace vq
