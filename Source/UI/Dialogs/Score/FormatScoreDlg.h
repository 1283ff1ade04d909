#pragma once
// The format score dialog: five reformatting steps of the current part, each switched on by its
// check box (measures per line, the first system's indent, the spacing over and below staves and
// between systems, a scale with the largest one that fits proposed, the horizontal spacing run
// again), and "Fit to page", which hands the work to the view. The opener fills the members from
// the layout and performs the checked steps after OK.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <array>
#include <cstdint>

namespace vq {

class VQQtDialog;

class CFormatScoreDlg : public CDialog
{
    DECLARE_DYNAMIC(CFormatScoreDlg)

public:
    static constexpr uint32_t kDialogID = 346;
    static constexpr int kIdFitToPage = 10;
    static constexpr int kIdSetMeasures = 1158;
    static constexpr int kIdIndent = 1162;
    static constexpr int kIdOverStaff = 1163;
    static constexpr int kIdBelowStaff = 1164;
    static constexpr int kIdBetweenSystems = 1165;
    static constexpr int kIdMeasuresSpin = 1168;
    static constexpr int kIdScaleSpin = 1169;
    static constexpr int kIdApplyPunctuation = 1182;
    static constexpr int kIdMeasures = 1185;
    static constexpr int kIdScale = 1186;
    static constexpr int kIdSetupIndents = 2008;
    static constexpr int kIdSetupSpacing = 2009;
    static constexpr int kIdScaleScore = 2010;
    static constexpr int kIdFindOptimal = 2012;
    static constexpr int kIdIndentLabel = 2078;
    static constexpr int kIdUnitIndent = 2079;
    static constexpr int kIdUnitOverStaff = 2080;
    static constexpr int kIdUnitBelowStaff = 2081;
    static constexpr int kIdUnitBetweenSystems = 2082;
    static constexpr int kIdOverStaffLabel = 2083;
    static constexpr int kIdBelowStaffLabel = 2084;
    static constexpr int kIdBetweenSystemsLabel = 2085;
    static constexpr int kIdPercent = 2128;
    static constexpr int kIdOpenPageSetup = 2191;
    // A length is taken from 0 up to this many units (inches or centimetres).
    static constexpr double kMaxLength = 100.0;

    explicit CFormatScoreDlg(CWnd* pParent = nullptr);
    ~CFormatScoreDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnChecksChanged();
    virtual void OnScaleOptimal();
    void EnableItems();
    // Checks "Scale entire score" and presses "Find Optimal"; without widgets (the automatic
    // form, which shows nothing) the members take the same values.
    void AutoOptimalScale();
    void OnFitToPage();

    CEdit m_measuresEdit;
    int32_t m_nMeasuresPerSystem = 0;
    int32_t m_nSetMeasures = 0;
    int32_t m_nApplyPunctuation = 0;
    int32_t m_nSetupIndents = 0;
    int32_t m_nSetupSpacing = 0;
    int32_t m_nScaleScore = 0;
    CString m_strUnit{"mm"};
    std::array<CEdit, 5> m_edits;
    CButton m_optimalButton;
    std::array<CStatic, 9> m_labels;
    double m_dBetweenSystems = 0;
    double m_dBelowStaff = 0;
    double m_dOverStaff = 0;
    double m_dIndent = 0;
    int32_t m_nScale = 100;
    int32_t m_nOptimalScale = 100;
    CSpinButtonCtrl m_measuresSpin;
    CSpinButtonCtrl m_scaleSpin;

private:
    VQQtDialog* CreateQtDialog();
    // Each length from 0 to kMaxLength: a negative indent or distance cannot be laid out.
    static void CheckLength(CDataExchange* pDX, int nID, double& dValue);
};

} // namespace vq
