#pragma once
// The trill dialog: the permutation level (1..32) on a slider, apply to all trills, and save as
// default, which the dialog stores itself when it closes with OK.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/PropertyDialogs.h"

#include <cstdint>

namespace vq {

class CDataExchange;
class VQQtDialog;

class CTrillPropDlg : public CDialog, public TrillDialogFields
{
public:
    static constexpr uint32_t kDialogID = 341;
    static constexpr int kIdSlider = 1156;
    static constexpr int kIdValue = 1159;
    static constexpr int kIdApplyToAll = 1158;
    static constexpr int kIdSaveAsDefault = 1178;
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 32;

    explicit CTrillPropDlg(CWnd* pParent = nullptr);
    ~CTrillPropDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
