#pragma once
// The automatic drum-track dialog: the drum patterns found in the built-in, the user and the
// common pattern folders; the score's drum track being edited, as a list of entries that
// patterns and silences are inserted into from a measure, whose selected entry's first and last
// measure can be changed, and which can be reordered, thinned and cleared; and the part that
// plays the track. User patterns are cloned and deleted at once, whatever the dialog's result.
// OK (1) leaves the edited track and part for the caller to apply; "Modify" ends with 2125
// after loading the chosen pattern, "New Pattern" with 2126. Both are hidden when the dialog
// opens, as the form has them.

#include "Mac/MacMFC/String.h"
#include "Score/Setup/DrumData.h"
#include "Score/Setup/DrumPatternList.h"

#include <memory>
#include <vector>

namespace vq {

class CPart;
class CScore;
class CWnd;

class CSelectAutoDrumPtrn
{
public:
    static constexpr unsigned int kIDD = 275;
    static constexpr int kResultModify = 2125;
    static constexpr int kResultNewPattern = 2126;
    // Control ids, which name the form's widgets.
    static constexpr int kIdPatterns = 1173;
    static constexpr int kIdEntries = 2019;
    static constexpr int kIdInsert = 2012;
    static constexpr int kIdInsertSilents = 2015;
    static constexpr int kIdInsertMeasure = 2026;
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
    ~CSelectAutoDrumPtrn();
    CSelectAutoDrumPtrn(const CSelectAutoDrumPtrn&) = delete;
    CSelectAutoDrumPtrn& operator=(const CSelectAutoDrumPtrn&) = delete;

    int DoModal();

    // The drum track being edited; the caller fills it before and reads it after.
    CDrumPatternList m_list;
    // The pattern, with its events, that "Modify" loaded.
    CDrumData m_pattern;
    // The part to play the track: the score's drum part, else its first part.
    CPart* m_pPart = nullptr;
    const std::vector<PatternRecord>& GetRecords() const { return m_records; }

private:
    struct Form;

    void OnInitDialog();
    void FillListFromDir(const CString& strFolder, bool bBuiltIn);
    void PutListIntoControl();
    void RebuildSelectionListCtrl(int nOffset);
    void UpdateControllsFromSel();
    void SelectAtBegin(int nMeasure);
    void OnLbnSelchangeSelectedlist();
    void OnEnChangeCurrBegin();
    void OnEnChangeCurrEnd();
    void OnBnClickedAdd();
    void OnBnClickedAddsilent();
    void OnRemove();
    void OnNodrumtrack();
    void OnBnClickedSwapPrev();
    void OnBnClickedSwapNext();
    void OnCbnSelchangePartcombo();
    void OnPatternSelectionChanged();
    void OnClonePattern();
    void OnDeletePattern();
    void OnModifyDrumTrack();
    void OnNewPattern();

    // The entry at a line of the entry list, or null.
    CDrumData* EntryAt(int nLine);
    // The pattern name of the selected table row; empty when none is selected.
    CString SelectedPatternName() const;
    const PatternRecord* FindRecord(const CString& strName) const;
    int InsertionMeasure() const;

    CScore* m_pScore;
    std::vector<PatternRecord> m_records;
    std::unique_ptr<Form> m_pForm;
    bool m_bInitialised = false;
};

} // namespace vq
