#pragma once
// The System Manager: for every staff of the controller's current part (ossia staves left out)
// whether the current line shows it, its name and abbreviation, the instrument of each voice
// and which voices to keep. OK applies what the "Apply" boxes choose, with the reach of "Apply
// To", as one undo step "System manager changes"; "Apply to New" ends with 6, and the opener
// applies the data to a copy of the part in a new document (ApplyToPart).

#include "Mac/MacMFC/String.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vq {

class CPart;
class CScoreContext;
class CScoreOperator;
class CWnd;

class CEMFSystemDlg
{
public:
    static constexpr int kIdApplyVisibility = 1052;
    static constexpr int kIdApplyPartNames = 1053;
    static constexpr int kIdApplyVoices = 1054;
    static constexpr int kIdApplyTo = 1138;
    static constexpr int kIdApplyToNew = 1027;
    static constexpr int kResultNew = 6;
    // "Apply To": "System", "System +", "Score \ Part", "Super System", "All".
    static constexpr int kApplyLevels[] = {128, 4, 32, 8, 16};
    static constexpr int kLevelSystem = 128;
    static constexpr int kLevelFollowing = 4;
    static constexpr int kLevelPart = 32;
    static constexpr int kLevelSuper = 8;
    static constexpr int kLevelAll = 16;
    // The fields of staff row r: kFirstRowField + kRowFields r + one of the offsets below.
    static constexpr int kFirstRowField = 6000;
    static constexpr int kRowFields = 16;
    static constexpr int kShown = 0;
    static constexpr int kName = 1;
    static constexpr int kAbbr = 2;
    static constexpr int kKeepVoice = 3;
    static constexpr int kInstrument = 7;
    static constexpr int kVoices = 4;
    static constexpr int kMaxRows = 100;
    static constexpr uint32_t kSystemManagerName = 44113;
    static constexpr unsigned int kIdsNoStaffShown = 167;
    // A staff named so becomes a percussion staff.
    static constexpr const char* kDrumName = "Drum";
    // Staff-line distance of a former tablature staff (0.05 inch).
    static constexpr int32_t kMelodyLineDistance = 457;

    // Start in the "Super" view; the constructor takes and clears it.
    static inline bool stc_ForceVisMaster = false;

    explicit CEMFSystemDlg(CWnd* pParent = nullptr);
    int DoModal();
    // Applies the dialog's data to another part (of a new document) as one operation.
    void ApplyToPart(CScoreOperator* pOperator, CPart* pPart);

    static int RowFieldId(int nRow, int nField) { return kFirstRowField + nRow * kRowFields + nField; }

    CScoreContext* m_pScoreContext = nullptr;
    bool m_bMasterView = false;

private:
    struct Row
    {
        CString strName;
        CString strAbbr;
        int nTemplateIndex = 0;
        std::array<int, kVoices> instruments{};
        bool bShown = false;
        std::array<bool, kVoices> keep{true, true, true, true};
    };

    bool Apply();
    void ChangeMasterSystem(CPart* pPart, CScoreOperator* pOperator);
    // The voices to keep per staff row of the part, ossia rows (always kept) counted: the
    // model's voice removal counts them.
    void FillKeepTable(CPart* pPart, int (&table)[kMaxRows][kVoices]) const;
    void DeleteVoiceLines(CScoreOperator* pOperator, int nLevel);
    void ChangeSystemAtSystemScope(CScoreOperator* pOperator, bool bFollowing);
    void ChangeSystemAtPartScope(CScoreOperator* pOperator);
    void ChangeSystemAtAllScope(CPart* pPart, CScoreOperator* pOperator);

    std::vector<Row> m_rows;
    bool m_bApplyVisibility = false;
    bool m_bApplyPartNames = false;
    bool m_bApplyVoices = false;
    int m_nApplyTo = 0;
};

} // namespace vq
