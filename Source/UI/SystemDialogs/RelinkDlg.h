#pragma once
// The relink dialog: which staves of the part the staves shown on the controller's current
// line belong to. Every staff of the part (ossia staves left out) is a row with a check; the
// checked rows are the staves the line shows. Checking others, as many as before, and applying
// re-links the line's staves in their order to the checked staves, as one undo step, for the
// line alone or for it and every later system of the part. With "Merge with" the Prev and
// Next System buttons merge the line with its neighbour instead of moving to it.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Threads/WeakPtrFactory.h"
#include "Score/Setup/Voices.h"
#include "UI/SystemDialogs/EMFPrevNextDialog.h"
#include "UI/SystemDialogs/ScrollListBox.h"

#include <cstdint>

namespace vq {

class CZAZSystem;
class VQQtDialog;

class CRelinkDlg : public CEMFPrevNextDialog
{
public:
    static constexpr uint32_t kDialogID = 183;
    static constexpr int kIdMerge = 1165;
    static constexpr int kIdList = 1120;
    static constexpr int kIdScrollBar = 1168;
    static constexpr int kIdScope = 1136;
    static constexpr int kIdStringCombo = 1137;
    static constexpr int kIdStringEdit = 1152;
    static constexpr int kIdApply = 1028;
    // The check of part staff r reports as kFirstCheck + r.
    static constexpr int kFirstCheck = 1040;
    static constexpr int kLastCheck = 1049;
    static constexpr uint32_t kRelinkName = 44102;
    static constexpr uint32_t kMergeName = 44101;
    static constexpr unsigned int kIdsCheckMore = 78;
    static constexpr unsigned int kIdsUncheckSome = 79;
    // Scope 0 "System" reaches the line's systems, 1 "System +" them and every later system.
    static constexpr int kScopeLevels[] = {128, 8};
    static constexpr int kMaxRows = 100;
    static constexpr int kVisibleRows = 10;
    static constexpr int kStringLimit = 127;
    static constexpr int kEditLimit = 15;

    explicit CRelinkDlg(CWnd* pParent = nullptr);
    ~CRelinkDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void DoDataExchange(CDataExchange* pDX) override;
    CString FormatItemString(int nRow) override;
    void OnPrevPart() override;
    void OnPrevPage() override;
    void OnPrevSystem() override;
    void OnNextSystem() override;
    void OnNextPage() override;
    void OnNextPart() override;
    bool PreChangePrevNext() override;
    void PostChangePrevNext() override;
    void OnApply() override;

    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    virtual void OnSetFocusScopeCombo();
    virtual void OnSelChangeStringCombo();
    virtual void OnEditChangeStringCombo();
    virtual void OnRangePartCheck(unsigned int nID);

    void InitData();
    void AdjustTabStops();
    void SetPartCheck(int nTopRow);
    // Re-links the line's staves to the checked rows; false, with a message, when as many
    // rows are not checked as the line has staves.
    bool Apply();
    void RelinkPartsInSystem(CZAZSystem* pLine);
    bool CanSystemBeRelink(CZAZSystem* pLine);
    // Whether the table keeps every staff where it is.
    static bool NoRelink(const int32_t* pTable, int nCount);

    CButton m_checkMerge;
    CCheckScrollListBox m_list;
    CScrollBar m_scrollBar;
    int32_t m_nScope = -1;
    CString m_strString;
    CString m_strEdit;
    int32_t m_anRelink[kMaxRows] = {};
    int32_t m_nLineStaves = 0;
    int32_t m_nPartStaves = 0;
    CVoices m_voices;
    int32_t m_abChecked[kMaxRows] = {};
    int32_t m_nChecked = 0;
    CPoint m_cell{0, 0};

    static inline int m_anTabStops[2] = {86, 140};

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    bool StringEditorShown();
    // A move when the question allows it, or with "Merge with" a merge for the system steps;
    // the checks are read again after either.
    void MoveOrMerge(void (CScoreContext::*pStep)(), bool bSystemStep, bool bNext);
    void MergeWith(bool bNext);

    WeakPtrFactory<CRelinkDlg> m_weakFactory{this};
};

} // namespace vq
