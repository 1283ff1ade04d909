#pragma once
// The bracketing dialog: the barline, brace and grand-staff group of every staff of a part, as
// a copy of their bracket flags that the opener writes back after OK.

#include <cstdint>

namespace vq {

class CBracketingInfo;
class CWnd;

class CBracketDlg
{
public:
    // The group kinds of a row, each a choice of its own.
    static constexpr int kGrandStaff = 0;
    static constexpr int kBrace = 1;
    static constexpr int kBarline = 2;
    static constexpr int kKinds = 3;
    // Field ids: row r, kind k is kFirstField + r * kKinds + k.
    static constexpr int kFirstField = 2000;
    // The choices in order: no group, inner member, first, last, a group of its own.
    static constexpr uint32_t kGroupValues[] = {0, 1, 3, 5, 7};

    explicit CBracketDlg(CBracketingInfo* pInfo, CWnd* pParent = nullptr) : m_pInfo(pInfo) { (void)pParent; }
    int DoModal();

    static int FieldId(int nRow, int nKind) { return kFirstField + nRow * kKinds + nKind; }

private:
    CBracketingInfo* m_pInfo;
};

} // namespace vq
