#pragma once
// The bracketing dialog: how the staves of one part are grouped. Three groups live in three
// 3-bit fields of every staff's bracketing word: the barline group (bits 0-2, barlines run
// through the gaps inside it), the brace group (bits 4-6) and the grand-staff group (bits 8-10),
// each field a member bit, a begins-here bit and an ends-here bit. The dialog works on a copy
// of the words (a CBracketingInfo); the opener writes them back after OK.

#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/Rect.h"

#include <cstdint>

namespace vq {

class CBracketingInfo;
class CDC;
class VQQtDialog;

// Checks (nCorrect 0) or repairs (1) the brace and grand-staff groups of the table in one pass
// from the top; the index of a faulty staff (in check mode the first, in correct mode the last
// one repaired) or -1.
int Bracket_VerifyBrackets(CBracketingInfo* pInfo, int nCorrect);

// One column segment of one list row, drawn by its group value: an inner member runs through
// the row, the first member closes the column at its top, the last at its bottom, a one-staff
// group is a closed box.
struct CBracketDrawer
{
    CDC* m_pDC;
    CRect m_rcRow;
    CRect m_rcColumn;
    uint32_t m_clrFill;
    uint32_t m_nValue;

    // 1 when something was drawn.
    int DoDrawing();
};

class CBracketDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 190;
    static constexpr int kIdList = 1120;
    static constexpr int kIdBraceSet = 1024;
    static constexpr int kIdBraceClear = 1025;
    static constexpr int kIdClearSelected = 1026;
    static constexpr int kIdBarlineSet = 1027;
    static constexpr int kIdBarlineClear = 1028;
    static constexpr int kIdGrandStaffSet = 1029;
    static constexpr int kIdGrandStaffClear = 1030;
    static constexpr int kIdGroupsCorrection = 1040;
    static constexpr int kIdByBrackets = 1041;
    static constexpr unsigned int kIdsErrorAtPart = 118;
    // The group kinds ModifyBrackets takes; 0 clears the brace and grand-staff groups together.
    static constexpr unsigned int kKindBarline = 0x1;
    static constexpr unsigned int kKindBrace = 0x10;
    static constexpr unsigned int kKindGrandStaff = 0x100;
    static constexpr unsigned int kKindBraceAndGrandStaff = 0;
    static constexpr int kMaxStaves = 100;
    static constexpr int kRowHeight = 24;

    explicit CBracketDlg(CBracketingInfo* pInfo, CWnd* pParent = nullptr);
    ~CBracketDlg() override;

    virtual void OnGrandStaff();
    virtual void OnBrace();
    virtual void OnBarline();
    virtual void OnClear();
    virtual void OnAutoVerify();
    void OnMeasureItem(int nIDCtl, tagMEASUREITEMSTRUCT* lpMeasureItemStruct) override;
    void OnDrawItem(int nIDCtl, tagDRAWITEMSTRUCT* lpDrawItemStruct) override;
    virtual void OnBreakBarlineByBracket();
    virtual void OnBreakBarlineByStaff();
    virtual void OnSelChangeList();
    virtual void OnClearBarline();
    virtual void OnClearBrace();
    virtual void OnClearGrndStaff();

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Sets or clears a group on the selected staves (or, without bSelectedOnly, on all);
    // the number of staves handled.
    int ModifyBrackets(unsigned int nKind, int bSelectedOnly, int bSet);
    void ModifyItemData(int nIndex, uint32_t nSetBits, uint32_t nClearMask);
    // 1 when the groups pass (or, with nCorrect, after repairing them); else the error box's
    // answer.
    int VerifyBrackets(int nCorrect);
    void BreakBarlines();
    void VerifyBarlines();
    void GrayOut();
    void DrawBrace(CDC* pDC, const CRect& row, uint32_t nWord, bool bSelected);
    void DrawGrStf(CDC* pDC, const CRect& row, uint32_t nWord, bool bSelected);
    void DrawBarline(CDC* pDC, const CRect& row, uint32_t nWord, bool bSelected);
    void DrawPartNum(CDC* pDC, const CRect& row, int nIndex);
    void DrawPartName(CDC* pDC, const CRect& row, int nIndex);

    CBracketingInfo* m_pInfo;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    bool IsChecked(int nID);
    void RepaintList();
    void DrawColumn(CDC* pDC, const CRect& row, const CRect& column, uint32_t nValue, int nRole, bool bSelected);

    CListBox m_list;
};

} // namespace vq
