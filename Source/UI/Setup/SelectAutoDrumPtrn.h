#pragma once
// The automatic drum-track dialog: the drum patterns found in the built-in, the user and the
// common pattern folders; the score's drum track being edited, as a list of entries that
// patterns and silences are inserted into from a measure, whose selected entry's first and last
// measure can be changed, and which can be reordered, thinned and cleared; and the part that
// plays the track. User patterns are cloned and deleted at once, whatever the dialog's result.
// OK (1) leaves the edited track and part for the caller to apply; "Modify" ends with 2125
// after loading the chosen pattern, "New Pattern" with 2126. Both are hidden when the dialog
// opens.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/ListCtrl.h"
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"
#include "Score/Setup/DrumData.h"
#include "Score/Setup/DrumPatternList.h"

#include <cstdint>
#include <vector>

namespace vq {

class CPart;
class CScore;
class VQQtDialog;

class CSelectAutoDrumPtrn : public CDialog
{
public:
    static constexpr uint32_t kIDD = 275;
    static constexpr int kResultModify = 2125;
    static constexpr int kResultNewPattern = 2126;
    // Control ids.
    static constexpr int kIdPatterns = 1173;
    static constexpr int kIdEntries = 2019;
    static constexpr int kIdInsert = 2012;
    static constexpr int kIdInsertSilents = 2015;
    static constexpr int kIdInsertMeasureEdit = 2022;
    static constexpr int kIdInsertMeasure = 2026;
    static constexpr int kIdBeginEdit = 2027;
    static constexpr int kIdEndEdit = 2028;
    static constexpr int kIdBegin = 2029;
    static constexpr int kIdEnd = 2030;
    static constexpr int kIdSwapPrev = 2016;
    static constexpr int kIdSwapNext = 2017;
    static constexpr int kIdRemove = 3;
    static constexpr int kIdDeleteAll = 1306;
    static constexpr int kIdModify = 2125;
    static constexpr int kIdNewPattern = 2126;
    static constexpr int kIdPart = 2076;
    static constexpr int kIdPartLabel = 2077;
    // Clone and Delete have no control id; the form names them.
    // "%1 could not be saved because access to it was denied. ...": a clone that was not written.
    static constexpr unsigned int kIdsAccessDenied = 61732;
    static constexpr const char* kCloneName = "btnClone";
    static constexpr const char* kDeleteName = "btnDelete";
    static constexpr int kMaxInsertMeasure = 999;

    // The header of one pattern file found.
    struct PatternRecord
    {
        CString strName;
        int nBeats = 0;
        int nMeasures = 0;
        int nStyle = 0;
        bool bBuiltIn = false;
    };

    explicit CSelectAutoDrumPtrn(CScore* pScore, CWnd* pParent = nullptr);
    ~CSelectAutoDrumPtrn() override;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void RebuildSelectionListCtrl(int nOffset);
    void UpdateControllsFromSel();
    void FillListFromDir(const CString& strSearch, bool bBuiltIn);
    void PutListIntoControl();
    void SelectAtBegin(int nMeasure);

    void OnRemove();
    void OnNodrumtrack();
    void OnBnClickedAdd();
    void OnBnClickedAddsilent();
    void OnBnClickedSwapPrev();
    void OnBnClickedSwapNext();
    void OnModifyDrumTrack();
    void OnNewPattern();
    void OnClonePattern();
    void OnDeletePattern();
    void OnPatternSelectionChanged();
    void OnEnChangeCurrBegin();
    void OnEnChangeCurrEnd();
    void OnCbnSelchangePartcombo();
    void OnLbnSelchangeSelectedlist();
    // No signal leads to these: the table sorts itself by its header and every spin change is
    // taken.
    void OnColumnclickDrumtracklist();
    bool OnDeltaposBeginspin();
    void OnLbnSetfocusSelectedlist();

    const std::vector<PatternRecord>& GetRecords() const { return m_records; }

    bool m_bInitialised = false;
    // The drum track being edited; the caller fills it before and reads it after.
    CDrumPatternList m_list;
    CListCtrl m_patternTable;
    CSpinButtonCtrl m_beginSpin;
    CSpinButtonCtrl m_endSpin;
    CListBox m_entryList;
    int m_nInsertMeasure = 1;
    CSpinButtonCtrl m_insertSpin;
    int m_nBegin = 1;
    int m_nEnd = 1;
    // The pattern, with its events, that "Modify" loaded.
    CDrumData m_pattern;
    CComboBox m_partCombo;
    CScore* m_pScore = nullptr;
    // The part to play the track: the score's drum part, else its first part.
    CPart* m_pPart = nullptr;

private:
    VQQtDialog* CreateQtDialog();
    // The name in column 0 of the selected table row; empty when none is selected.
    CString SelectedPatternName() const;
    int SelectedRow() const;
    // The entry of the entry list's selected line, or null.
    CDrumData* SelectedEntry();
    const PatternRecord* FindRecord(const CString& strName) const;
    void AppendRecord(const CString& strFile, bool bBuiltIn);
    void ShowEdit(int nID, bool bShow);

    std::vector<PatternRecord> m_records;
};

} // namespace vq
