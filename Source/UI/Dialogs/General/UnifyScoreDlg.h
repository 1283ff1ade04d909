#pragma once
// The unify score dialog: the seven unify options (key signatures with their basis, time
// signatures, clef signs, spacing with its basis, parsing for changes) and the check that keeps
// it from running after a recognition.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/PageDialogData.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CUnifyScoreDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 165;
    static constexpr int kIdKeys = 1041;
    static constexpr int kIdTimes = 1042;
    static constexpr int kIdClefs = 1043;
    static constexpr int kIdSpacing = 1044;
    static constexpr int kIdParse = 1045;
    static constexpr int kIdDoNotLaunch = 1046;
    // The basis radios: topmost staff, first measure; active system, first system.
    static constexpr int kIdTopmostStaff = 1058;
    static constexpr int kIdFirstMeasure = 1059;
    static constexpr int kIdActiveSystem = 1060;
    static constexpr int kIdFirstSystem = 1061;

    explicit CUnifyScoreDlg(UnifyScoreDialogData& data, CWnd* pParent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The basis radios are there only for what is unified.
    void UpdateEnabled();

    UnifyScoreDialogData& m_data;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
