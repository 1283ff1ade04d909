#pragma once
// The spacing dialog: the top, bottom and staff-line distance of every staff of the controller's
// current line, the line's system spacing and its top offset, in tenths of the page unit (mm or
// tenths of an inch). OK writes what changed on the line as one undo step "Change spacing";
// "Copy" writes the line's values to the following lines or to the whole part, also one step,
// and the dialog stays.

#include <cstdint>

namespace vq {

class CScoreContext;
class CWnd;

class CZAZSpacingDlg
{
public:
    static constexpr int kIdSystemSpacing = 1155;
    static constexpr int kIdTopOffset = 1156;
    static constexpr int kIdCopyScope = 1138;
    static constexpr int kIdCopy = 1028;
    // Copy scopes.
    static constexpr int kCopyNext = 0;
    static constexpr int kCopyAll = 1;
    // Field ids of line staff i: top, bottom, line distance at kFirstStaffField + 3 i + 0..2.
    static constexpr int kFirstStaffField = 3000;
    static constexpr int kTop = 0;
    static constexpr int kBottom = 1;
    static constexpr int kLineDistance = 2;
    static constexpr uint32_t kSpacingName = 44114;

    explicit CZAZSpacingDlg(CWnd* pParent = nullptr) { (void)pParent; }
    int DoModal();

    static int StaffFieldId(int nLineStaff, int nValue) { return kFirstStaffField + nLineStaff * 3 + nValue; }
    // A length in score units as shown, and back (truncated toward zero).
    static double ToShown(int32_t nValue, bool bCentimetres);
    static int32_t FromShown(double dValue, bool bCentimetres);

    CScoreContext* m_pScoreContext = nullptr;
};

} // namespace vq
