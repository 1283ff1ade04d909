#pragma once
// The System Manager: every staff of every part is a row of the list (ossia staves left out);
// the rows of the controller's current part can be edited: whether the current line shows the
// staff ("Active"), its name and abbreviation, the instrument of each voice and which voices
// keep their notes; in "Super", the part's master system, staves are inserted and removed.
// The edits live in working copies until an apply writes them, with the reach of "Apply To",
// as one undo step "System manager changes"; "Apply to New" ends with 6 and the opener applies
// the data to a copy of the part in a new document (ApplyToPart).

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Threads/WeakPtrFactory.h"
#include "UI/SystemDialogs/EMFPrevNextDialog.h"
#include "UI/SystemDialogs/MasterSystemInfo.h"
#include "UI/SystemDialogs/ScrollListBox.h"

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;

namespace vq {

class CPart;
class CScore;
class CScoreOperator;
class CVoices;
class VQQtDialog;

class CEMFSystemDlg : public CEMFPrevNextDialog
{
public:
    static constexpr uint32_t kDialogID = 141;
    static constexpr int kIdList = 1120;
    static constexpr int kIdScrollBar = 1168;
    static constexpr int kIdSpareNumber = 1152;
    static constexpr int kIdAbbr = 1153;
    static constexpr int kIdSpareCombo = 1137;
    static constexpr int kIdVoiceEditor = 1140;
    static constexpr int kIdName = 1139;
    static constexpr int kIdFirstVoiceBox = 1048;
    static constexpr int kIdApplyVisibility = 1052;
    static constexpr int kIdApplyPartNames = 1053;
    static constexpr int kIdApplyVoices = 1054;
    static constexpr int kIdControllingSystem = 1136;
    static constexpr int kIdApplyTo = 1138;
    static constexpr int kIdInsertAbove = 1024;
    static constexpr int kIdInsertBelow = 1025;
    static constexpr int kIdRemove = 1026;
    static constexpr int kIdApplyToNew = 1027;
    static constexpr int kIdApply = 1028;
    static constexpr int kIdInstrumentTemplates = 2012;
    static constexpr int kIdFormatScore = 2187;
    static constexpr int kIdAddPart = 2188;
    // The list's check of row r reports as kFirstCheck + r.
    static constexpr int kFirstCheck = 1040;
    static constexpr int kResultNew = 6;
    static constexpr int kVoices = 4;
    static constexpr int kMaxStaves = 100;
    static constexpr int kTabs = 7;
    static constexpr int kNameLimit = 127;
    static constexpr int kAbbrLimit = 15;
    static constexpr int kInstruments = 128;
    // Row flags.
    static constexpr uint8_t kRowShown = 0x01;
    static constexpr uint8_t kRowOtherPart = 0x10;
    static constexpr uint8_t kRowLocked = 0x20;
    // Levels: the line, the line and the following ones, the part, the master system, the
    // part with the staves not shown removed.
    static constexpr int kLevelSystem = 128;
    static constexpr int kLevelFollowing = 4;
    static constexpr int kLevelPart = 32;
    static constexpr int kLevelSuper = 8;
    static constexpr int kLevelAll = 16;
    static constexpr uint32_t kSystemManagerName = 44113;
    static constexpr uint32_t kCreateStaffName = 44112;
    static constexpr uint32_t kDeleteStaffName = 44004;
    static constexpr uint32_t kScoreVoicesName = 44091;
    static constexpr unsigned int kIdsNoStaffShown = 167;
    static constexpr unsigned int kIdsDataLoss = 47;
    static constexpr unsigned int kIdsOkNew = 24608;
    static constexpr unsigned int kIdsOk = 24604;
    static constexpr unsigned int kIdsHintCaption = 52049;
    static constexpr unsigned int kIdsHint = 52050;
    static constexpr unsigned int kIdsHintCheck = 124;
    static constexpr int kFormatScoreCommand = 32947;
    // A staff named so becomes a percussion staff.
    static constexpr const char* kDrumName = "Drum";
    // Staff-line distance of a former tablature staff (0.05 inch).
    static constexpr int32_t kMelodyLineDistance = 457;

    // The permissions by controlling system ("Active", "Super") and column.
    enum Allow
    {
        kAllowVisibility = 0,
        kAllowVoiceBoxes = 1,
        kAllowNames = 2,
        kAllowVoices = 3,
        kAllowLastColumns = 4,
        kAllowInsertAbove = 5,
        kAllowInsertBelow = 6,
        kAllowRemove = 7,
        kAllowApplyVisibility = 9,
        kAllowApplyPartNames = 10,
        kAllowApplyVoices = 11,
        kAllowColumns = 13
    };
    static constexpr int m_anLevels[2] = {kLevelSystem, kLevelSuper};
    static constexpr int m_anApplyLevels[5] = {kLevelSystem, kLevelFollowing, kLevelPart, kLevelSuper, kLevelAll};
    static constexpr uint8_t m_abAllowTable[2][kAllowColumns] = {
        {1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1},
        {0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1},
    };
    static inline int32_t m_anTabStops[kTabs] = {12, 66, 91, 149, 208, 266, 325};

    // Start in the "Super" view; the constructor takes and clears it.
    static inline bool stc_ForceVisMaster = false;

    explicit CEMFSystemDlg(CWnd* pParent = nullptr);
    ~CEMFSystemDlg() override;

    static int MapApplyContextIndex(int nLevel);
    static int MapApplyContextLevel(int nIndex);
    static int MapContextLevel(int nIndex);
    static int MapContextIndex(int nLevel, int nIndex);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void BeginListEdit(CListBox* pList, int nID, const CRect& cell) override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool PreChangePrevNext() override;
    void PostChangePrevNext() override;
    void OnApply() override;
    void OnShowWindow(bool bShow, uint32_t nStatus) override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    bool OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt) override;

    virtual void OnDblclkList();
    virtual void OnInsertAbove();
    virtual void OnInsertBelow();
    virtual void OnRemove();
    virtual void OnOKNew();
    virtual void OnSelChangeScope();
    virtual void OnSelChangeApplyScope();
    virtual void OnSetFocusApplyScope();
    virtual void OnSetFocusScope();
    virtual int64_t OnDialogShown(int64_t, int64_t);
    virtual void OnSelChangeVoice();
    virtual void OnRangePartCheck(unsigned int nID);
    virtual void OnRangeVoiceCheck(unsigned int nID);
    virtual void OnRangeApplyCheck(unsigned int nID);
    virtual void OnAddPart();
    virtual void OnInstrumentTemplates();
    virtual void OnFormatScore();

    // Applies the dialog's data to another part (of a new document) as one operation.
    void ApplyToPart(CScoreOperator* pOperator, CPart* pPart);
    // 1 when applied (or a new document was chosen), 0 when the dialog stays as it is.
    int Apply(bool bAskForNew, int* pResult);

    // Read by tests as the user would see them.
    bool IsListEditMode();
    int GetFirstRow() const { return m_nFirstRow; }
    int GetRowCount() const { return m_nRowCount; }
    uint8_t GetRowFlags(int nRow) const;
    bool GetDataLoss() const { return m_bDataLoss != 0; }
    CCheckScrollListBox& GetList() { return m_list; }
    const CMasterSystemInfo& GetMaster() const { return m_master; }

    void InitData(bool bReloadPart);
    void InitPartChecks();
    int CountPartElements(int& nFirstRow);
    void DisplayAllParts();
    CString FormatItemString(int nStaff, const CMasterSystemInfo* pNames, const CMasterSystemInfo* pIndexes,
                             bool bVoices);
    void ChangeScope();
    void EnableEditControls();
    void EnableApplyControls();
    void EnableApplyButtons();
    void EnableMSButtons();
    void SetPartCheck();
    void DisplayVoiceChecks();
    // The x of the press in the list decides the column.
    void TryToBeginListEdit(int nPressX);
    void EndListEdit(CListBox* pList, int nID, CPoint cell);
    void FillPartCombo(QComboBox* pCombo, CScore* pScore, int nStaff, const CMasterSystemInfo& snapshot);
    void ApplyPartName();
    bool SetClosestComboItem(int nStaff, const CString& strName, CMasterSystemInfo& snapshot, const CVoices& voices);
    static bool IsPartNew(const CMasterSystemInfo& snapshot, int nFirst, int nLast, int nRow);
    void InsertStave(int nStaff);
    void AdjustTabStops();
    void UpdateApplyData();

    void SetMaster(int32_t bMasterView) { m_bMasterView = bMasterView; }
    // The row of the system snapshot that shows the part's staff nStaff, or -1.
    int FindSystemIndexExact(int nStaff) const;
    // The first row of the system snapshot at or after the part's staff nStaff (the row count when none).
    int FindSystemIndexBefore(int nStaff) const;
    // Rebuilds the projected snapshot: the master with the system's staves marked shown.
    void MakeVisSystem(const CMasterSystemInfo* pMaster = nullptr, const CMasterSystemInfo* pSystem = nullptr);
    // False, after telling the user, when visibility is to be applied and no row is shown.
    bool CheckApplyVisibility();
    // A row's flags inserted before nRow / the row's flags removed; rows out of range change nothing.
    void InsertPartVisible(int nRow, uint8_t flags);
    void DeletePartVisible(int nRow);
    void UpdateSystemAndMaster() {}

    void ChangeMasterSystem(CPart* pPart, CScoreOperator* pOperator);
    void DeleteVoiceLines(CScoreOperator* pOperator, int nLevel);
    void ChangeSystemAtSystemScope(CScoreOperator* pOperator, bool bFollowing);
    void ChangeSystemAtPartScope(CScoreOperator* pOperator);
    void ChangeSystemAtAllScope(CPart* pPart, CScoreOperator* pOperator);

    CCheckScrollListBox m_list;
    CScrollBar m_scrollBar;
    int32_t m_nSpareNumber = 1;
    int32_t m_nSpareCombo = -1;
    CString m_strAbbr;
    int32_t m_bApplyVisibility = 0;
    int32_t m_bApplyPartNames = 0;
    int32_t m_bApplyVoices = 0;
    int32_t m_nControllingSystem = -1;
    int32_t m_nApplyTo = -1;
    CString m_strPartName;
    CButton m_voiceBoxes[kVoices];
    int32_t m_anVoiceBoxes[kVoices] = {};
    int32_t m_nEditedControl = 0;
    CMasterSystemInfo m_system;
    CMasterSystemInfo m_projected;
    CMasterSystemInfo m_master;
    int32_t m_nStaffCount = 0;
    int32_t m_abMasterVisibility[kMaxStaves] = {};
    int32_t m_abSystemVisibility[kMaxStaves] = {};
    int32_t m_abKeepVoices[kMaxStaves][kVoices] = {};
    int32_t m_bMasterView = 0;
    int32_t* m_pViewedVisibility = m_abSystemVisibility;
    CMasterSystemInfo* m_pViewed = &m_projected;
    int32_t m_anSystemVoiceUsage[kMaxStaves][kVoices] = {};
    int32_t m_anPartVoiceUsage[kMaxStaves][kVoices] = {};
    int32_t m_bDataLoss = 0;
    int32_t m_nCurrentPart = 0;
    int32_t m_abPermissions[7] = {};
    CPoint m_cell{0, 0};
    std::vector<uint8_t> m_rowFlags;
    int32_t m_nFirstRow = -1;
    int32_t m_nRowCount = 0;
    CWnd* m_pVoiceEditor = nullptr;
    std::array<CString, kInstruments> m_instrumentNames;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    QWidget* Control(int nID);
    bool Checked(int nID);
    void SetCheck(int nID, bool bChecked);
    void EnableControl(int nID, bool bEnable);
    void SetCombo(int nID, int nIndex);
    int ControllingLevel() const;
    int ApplyLevel() const;
    // The staff's usage of the voice in the viewed configuration.
    bool IsUsedVoice(int nStaff, int nVoice) const;
    // The staff's row among all the part's staves, ossia staves counted; -1 when none.
    int StaffPosition(CPart* pPart, int nStaff) const;
    // The voice table by staff row of the part, ossia rows kept.
    void FillKeepTable(CPart* pPart, int (&table)[kMaxStaves][kVoices]) const;
    bool AnyRowShown() const;
    bool CommitEditor();
    // Insert Above (0) or Below (1) the selected row, after the pending edits are applied.
    void InsertBeside(int nBelow);
    void SetTopRow(int nRow);
    void SelectRow(int nRow);

    WeakPtrFactory<CEMFSystemDlg> m_weakFactory{this};
};

} // namespace vq
