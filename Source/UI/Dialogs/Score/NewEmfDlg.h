#pragma once
// The settings of a new score, or of a part added to an open score: titles, the part name, one
// of the built-in system types and, for the custom type, the staves, systems, measures and
// spacings, and the page templates through Page Setup. It changes no score: after OK its opener
// reads the page template, the two set-ups, the page-template set and the template list. The
// last type chosen and the custom values stay in the hidden settings 224 to 230.

#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Setup/ScoreSetup.h"
#include "Score/Setup/SystemSetup.h"

#include <cstdint>

namespace vq {

class CScore;
class VQQtDialog;

class CNewEmfDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 153;
    static constexpr int kTypeCount = 18;
    static constexpr int kCustomType = CScoreSetup::kCustomSystemType;

    // Control ids of the form; a spin box has its own id and that of its paired edit.
    enum ControlID : int
    {
        kIdPageSetup = 1024,
        kIdTempo = 1025,
        kIdInsertClefs = 1040,
        kIdShowTitle = 1050,
        kIdShowComposer = 1051,
        kIdTypeLabel = 1088,
        kIdSystemType = 1136,
        kIdStavesEdit = 1152,
        kIdSystemsEdit = 1153,
        kIdStaffSpacingEdit = 1154,
        kIdSystemSpacingEdit = 1155,
        kIdLineSpacingEdit = 1156,
        kIdMeasuresEdit = 1157,
        kIdTitle = 1162,
        kIdComposer = 1163,
        kIdPartName = 1164,
        kIdStavesSpin = 1168,
        kIdSystemsSpin = 1169,
        kIdStaffSpacingSpin = 1170,
        kIdSystemSpacingSpin = 1171,
        kIdLineSpacingSpin = 1172,
        kIdMeasuresSpin = 1173,
    };

    // Hidden settings: the last type chosen and the custom values.
    static constexpr uint32_t kPropSystemType = 224;
    static constexpr uint32_t kPropCustomStaves = 225;
    static constexpr uint32_t kPropCustomSystems = 226;
    static constexpr uint32_t kPropCustomStaffSpacing = 227;
    static constexpr uint32_t kPropCustomSystemSpacing = 228;
    static constexpr uint32_t kPropCustomLineSpacing = 229;
    static constexpr uint32_t kPropCustomMeasures = 230;

    static constexpr unsigned int kIdsTypeInPart = 0x002A;
    static constexpr unsigned int kIdsNewPartSettings = 0x002B;

    explicit CNewEmfDlg(CWnd* pParent = nullptr);
    ~CNewEmfDlg() override;

    // New-document mode; 1 after OK, 2 after Cancel.
    int DoModal() override;
    // Add-part mode; a given score lends its title and composer.
    int DoPartModal(CScore* pScore);

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnSelChangeScoreType();
    void OnPageSetup();
    void OnTempo();

    void SetDefaults(int nType, int nForce);
    void SetScoreCombo();
    int MapScoreType(int nIndex) const;
    void SetPartControls();
    // Whether the chosen systems fit on the page template; a staff counts four line spacings.
    bool VerifyPageLayout() const;

    CNewScoreTemplates m_templates;
    CSpinButtonCtrl m_spinLineSpacing;
    CSpinButtonCtrl m_spinStaves;
    CSpinButtonCtrl m_spinSystems;
    CSpinButtonCtrl m_spinMeasures;
    CSpinButtonCtrl m_spinStaffSpacing;
    CSpinButtonCtrl m_spinSystemSpacing;
    int32_t m_bNewDocument = 1;
    int32_t m_typeAvailable[kTypeCount] = {};
    CPageInfo m_pageInfo;
    CSystemSetup m_systemSetup;
    CScoreSetup m_scoreSetup;
    CPageInfoManager m_pageTemplates;

private:
    VQQtDialog* CreateQtDialog();
    void ReadCustomValues();
    void EnableCustomControls(bool bEnable);
};

} // namespace vq
